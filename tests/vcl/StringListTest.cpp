// String lists: order, lookups, duplicates, objects, copying, text and change events.
#include <gtest/gtest.h>

#include <vector>

#include "vcl/StringList.h"

using namespace vcl;

namespace {

std::vector<String> Contents(const TStrings& List) {
  std::vector<String> result;
  for (int i = 0; i < List.Count(); ++i) result.push_back(List.Strings(i));
  return result;
}

using Names = std::vector<String>;

// Records the change events of a list.
struct TEventLog {
  // Takes the place of handlers set before. They hold a pointer to this log, so it must stay where
  // it is, and the list must not change after the log is gone. A single change reads "<>".
  explicit TEventLog(TStrings& List) {
    List.OnChanging = [this](TObject*) { Events += L"<"; };
    List.OnChange = [this](TObject*) { Events += L">"; };
  }
  String Events;
};

TEST(StringList, UnsortedAddAppendsAndIndexOfFindsTheFirstMatchIgnoringCase) {
  TStringList list;
  // Add returns the index of the new entry, which in an unsorted list is the old Count.
  EXPECT_EQ(list.Add(L"b"), 0);
  EXPECT_EQ(list.Add(L"A"), 1);
  EXPECT_EQ(list.Add(L"a"), 2);
  EXPECT_EQ(list.Add(L"\u00E4"), 3);
  EXPECT_EQ(Contents(list), (Names{L"b", L"A", L"a", L"\u00E4"}));
  // "A" at 1 comes before "a" at 2, so ignoring case finds 1; the case-sensitive search at the end
  // passes over it and finds 2.
  EXPECT_EQ(list.IndexOf(L"a"), 1);
  // Ignoring case goes beyond ASCII: the capital letter finds the small one at 3.
  EXPECT_EQ(list.IndexOf(L"\u00C4"), 3);
  EXPECT_EQ(list.IndexOf(L"c"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(L"a"), 2);
}

TEST(StringList, ObjectsTravelWithTheirStringsAndAreNotOwned) {
  // These live on the stack and outlast the list in the inner block, so a list that deleted its
  // objects would fail here.
  TObject first, second;
  {
    TStringList list;
    list.AddObject(L"one", &first);
    list.Add(L"two");
    // Inserting at 0 moves "one" to index 1, and its object must move with it.
    list.InsertObject(0, L"zero", &second);
    EXPECT_EQ(list.Objects(0), &second);
    EXPECT_EQ(list.Objects(1), &first);
    EXPECT_EQ(list.Objects(2), nullptr);
    EXPECT_EQ(list.IndexOfObject(&first), 1);
    // A new string at an index leaves the object there alone.
    list.SetStrings(1, L"uno");
    EXPECT_EQ(list.Objects(1), &first);
    list.Delete(1);
    EXPECT_EQ(list.IndexOfObject(&first), -1);
  }
  EXPECT_EQ(first.ClassName(), L"TObject");  // the list freed neither object
}

TEST(StringList, IndexesOutOfRangeRaiseListError) {
  TStringList list;
  list.SetText(L"a\nb\nc");
  // Insert is tried with 4 where the others use 3, since it accepts one index more: 0 to Count,
  // against 0 to Count - 1.
  const std::function<void()> calls[] = {
      [&] { list.Strings(3); },          [&] { list.Objects(-1); },
      [&] { list.SetStrings(3, L"x"); }, [&] { list.SetObjects(3, nullptr); },
      [&] { list.Delete(3); },           [&] { list.Insert(4, L"x"); },
  };
  for (const auto& call : calls) EXPECT_THROW(call(), EListError);
  try {
    list.Strings(3);
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), L"List index out of bounds (3)");
  }
  list.Insert(3, L"d");  // Count itself appends
  EXPECT_EQ(Contents(list), (Names{L"a", L"b", L"c", L"d"}));
}

TEST(StringList, SortedListKeepsLocaleOrder) {
  TStringList list;
  list.SetSorted(true);
  for (const wchar_t* s : {L"b", L"\u00E4", L"C", L"a"}) list.Add(s);
  EXPECT_EQ(Contents(list), (Names{L"a", L"\u00E4", L"b", L"C"}));
  int index = -1;
  EXPECT_TRUE(list.Find(L"B", index));
  EXPECT_EQ(index, 2);
  // When nothing matches, index is the place where the string would go: "bb" belongs between "b"
  // at 2 and "C" at 3, which gives 3.
  EXPECT_FALSE(list.Find(L"bb", index));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(list.IndexOf(L"\u00C4"), 1);
  // The order decides the places in a sorted list, so calls that name one are refused, even for a
  // valid index.
  EXPECT_THROW(list.Insert(0, L"z"), EListError);
  EXPECT_THROW(list.SetStrings(0, L"z"), EListError);
}

TEST(StringList, SortingAnUnsortedListOrdersItWithItsObjects) {
  TObject x;
  TStringList list;
  list.Add(L"pear");
  list.AddObject(L"Apple", &x);
  list.Add(L"fig");
  list.SetSorted(true);
  EXPECT_EQ(Contents(list), (Names{L"Apple", L"fig", L"pear"}));
  // The object came in with "Apple" at index 1 and must follow it to 0.
  EXPECT_EQ(list.Objects(0), &x);
  int index = 0;
  // Find depends on the order, so an unsorted list raises instead of searching.
  EXPECT_THROW(TStringList().Find(L"a", index), EListError);
}

TEST(StringList, DuplicatesInASortedList) {
  TObject first, second;
  struct {
    TDuplicates Duplicates;
    Names Expected;
  } const cases[] = {
      {dupIgnore, {L"a", L"b"}},
      {dupAccept, {L"a", L"B", L"b"}},
      {dupError, {L"a", L"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Duplicates));
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.Duplicates);
    list.Add(L"a");
    list.AddObject(L"b", &first);
    // Attached after the set-up, so it hears only the third string being added.
    TEventLog log(list);
    if (c.Duplicates == dupError) {
      try {
        list.AddObject(L"B", &second);
        FAIL();
      } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), L"Duplicates not allowed");
      }
      // The duplicate is refused before OnChanging, so there is no "<" without its ">".
      EXPECT_EQ(log.Events, L"");
    } else {
      // The same 1 for two reasons: dupIgnore returns the index of the "b" already there,
      // dupAccept the place of the new "B" in front of it.
      EXPECT_EQ(list.AddObject(L"B", &second), 1);
    }
    EXPECT_EQ(Contents(list), c.Expected);
    // The last entry is the first "b" in all three cases, at index 2 with dupAccept and at 1
    // otherwise.
    EXPECT_EQ(list.Objects(list.Count() - 1), &first);  // an ignored duplicate keeps the old object
  }
}

TEST(StringList, AssignClearsThenCopiesStringsAndObjects) {
  TObject x;
  TStringList source, dest;
  source.AddObject(L"one", &x);
  source.Add(L"two");
  dest.Add(L"old");
  TEventLog log(dest);
  dest.Assign(&source);
  EXPECT_EQ(Contents(dest), (Names{L"one", L"two"}));
  EXPECT_EQ(dest.Objects(0), &x);
  EXPECT_EQ(log.Events, L"<>");  // one announcement for the whole copy
  // Assigning a list to itself must do nothing, since clearing the target first would also empty
  // the source.
  dest.Assign(&dest);
  EXPECT_EQ(Contents(dest), (Names{L"one", L"two"}));
  TComponent foreign(nullptr);
  try {
    dest.Assign(&foreign);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), L"Cannot assign a TComponent to a TStringList");
  }
}

TEST(StringList, AFailedAssignLeavesTheListAnnouncingChanges) {
  TStringList source, dest;
  // Equal when case is ignored, so dest takes the first and raises at the second, in the middle of
  // the copy.
  source.Add(L"a");
  source.Add(L"A");
  dest.SetSorted(true);
  dest.SetDuplicates(dupError);
  EXPECT_THROW(dest.Assign(&source), EListError);
  // The update opened for the copy must be closed when the exception leaves; a count above 0 would
  // keep back the events of the Add below.
  EXPECT_EQ(dest.UpdateCount(), 0);
  TEventLog log(dest);
  dest.Add(L"b");
  EXPECT_EQ(log.Events, L"<>");
}

TEST(StringList, TextJoinsWithLineBreaksAndSplitsAtAnyOfThem) {
  // "\r\n" is one break, and so is "\n" or "\r" alone. A break ends a line and does not begin
  // another, so "\n" is one empty line while an empty text has none.
  struct {
    const wchar_t* Text;
    Names Lines;
  } const cases[] = {
      {L"a\r\nb", {L"a", L"b"}},
      {L"a\nb\rc", {L"a", L"b", L"c"}},
      {L"a\r\n\r\nb\r\n", {L"a", L"", L"b"}},
      {L"\n", {L""}},
      {L"", {}},
  };
  TStringList list;
  for (const auto& c : cases) {
    list.SetText(c.Text);
    EXPECT_EQ(Contents(list), c.Lines) << c.Text;
  }
  list.SetText(L"x\ny");
  EXPECT_EQ(list.Text(), L"x\r\ny\r\n");
}

TEST(StringList, UpdatesAnnounceOnceAtTheOutermostEnd) {
  TStringList list;
  TEventLog log(list);
  list.Add(L"a");
  EXPECT_EQ(log.Events, L"<>");
  log.Events.clear();
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add(L"b");
  list.Delete(0);
  list.EndUpdate();
  // Only OnChanging has been heard so far: the inner pair, the Add and the Delete announce nothing
  // of their own.
  EXPECT_EQ(log.Events, L"<");
  list.EndUpdate();
  EXPECT_EQ(log.Events, L"<>");
  // An unbalanced EndUpdate does not silence the list.
  list.EndUpdate();
  log.Events.clear();
  list.Clear();
  EXPECT_EQ(log.Events, L"<>");
  EXPECT_EQ(list.UpdateCount(), 0);
}

}  // namespace
