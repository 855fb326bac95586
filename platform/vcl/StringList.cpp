/*
 * Keeps strings with an object beside each one and tells listeners about changes. The base class
 * builds adding, copying, searching and text conversion on a few virtual primitives, which
 * TStringList supplies over a vector. Each change to the items runs between Changing and Changed,
 * which stay silent while the update counter is above zero. A sorted list finds places by binary
 * search, so its items must stay in the order of CompareStrings, and inserting or replacing at a
 * chosen index is refused.
 */
#include "vcl/StringList.h"

#include <algorithm>

#include "vcl/SysUtils.h"

namespace vcl {

namespace {
// Ends an update on every way out, so that a throwing copy leaves the list announcing again.
class TUpdateScope {
 public:
  explicit TUpdateScope(TStrings& List) : FList(List) { FList.BeginUpdate(); }
  ~TUpdateScope() { FList.EndUpdate(); }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  TStrings& FList;
};
}  // namespace

// ---- TStrings --------------------------------------------------------------------------------

void TStrings::SetStrings(int Index, const String& S) {
  // The object is read first, because after Delete another item may stand at Index. Inside the
  // scope the two steps count as one change.
  TObject* object = Objects(Index);
  TUpdateScope update(*this);
  Delete(Index);
  InsertObject(Index, S, object);
}

TObject* TStrings::Objects(int Index) const {
  CheckIndex(Index, Count());
  return nullptr;
}

void TStrings::SetObjects(int Index, TObject*) { CheckIndex(Index, Count()); }

int TStrings::AddObject(const String& S, TObject* AObject) {
  int index = Count();
  InsertObject(index, S, AObject);
  return index;
}

void TStrings::AddStrings(const TStrings* Strings) {
  TUpdateScope update(*this);
  // The count is read once: adding an unsorted list to itself doubles it, 3 strings becoming 6,
  // instead of chasing its own growing end.
  for (int i = 0, n = Strings->Count(); i < n; ++i)
    AddObject(Strings->Strings(i), Strings->Objects(i));
}

int TStrings::IndexOf(const String& S) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (CompareStrings(Strings(i), S) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Objects(i) == AObject) return i;
  return -1;
}

void TStrings::Assign(const TPersistent* Source) {
  if (auto* source = dynamic_cast<const TStrings*>(Source)) {
    // Clearing first would lose the very strings to be copied.
    if (source == this) return;
    TUpdateScope update(*this);
    Clear();
    // The target's own order and duplicate settings decide what arrives: a sorted list that
    // ignores duplicates can end up shorter than the source.
    AddStrings(source);
    return;
  }
  TPersistent::Assign(Source);
}

String TStrings::Text() const {
  String result;
  for (int i = 0, n = Count(); i < n; ++i) {
    result += Strings(i);
    result += L"\r\n";
  }
  return result;
}

void TStrings::SetText(const String& Value) {
  TUpdateScope update(*this);
  Clear();
  size_t start = 0;
  while (start < Value.size()) {
    size_t end = Value.find_first_of(L"\r\n", start);
    if (end == String::npos) end = Value.size();
    Add(Value.substr(start, end - start));
    start = end;
    // CR LF is skipped as one break, so "a" CR LF CR LF "b" gives "a", an empty string and "b". A
    // break at the very end adds no empty string, which lets Text and SetText round-trip.
    if (start < Value.size() && Value[start] == L'\r') ++start;
    if (start < Value.size() && Value[start] == L'\n') ++start;
  }
}

void TStrings::BeginUpdate() {
  // The counter is already 1 when OnChanging fires, so changes made by the handler stay silent.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An unbalanced EndUpdate must not leave the list silent for good.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool Updating) {
  // Calls DoChanging directly, since the counter has already left zero when an update starts and
  // Changing would do nothing.
  if (Updating)
    DoChanging();
  else
    DoChange();
}

void TStrings::Changing() {
  if (FUpdateCount == 0) DoChanging();
}

void TStrings::Changed() {
  if (FUpdateCount == 0) DoChange();
}

void TStrings::DoChanging() {
  if (OnChanging) OnChanging(this);
}

void TStrings::DoChange() {
  if (OnChange) OnChange(this);
}

int TStrings::CompareStrings(const String& S1, const String& S2) const {
  return AnsiCompareText(S1, S2);
}

// ---- TStringList -----------------------------------------------------------------------------

String TStringList::Strings(int Index) const {
  CheckIndex(Index, Count());
  return FItems[size_t(Index)].S;
}

void TStringList::SetStrings(int Index, const String& S) {
  CheckUnsorted();
  CheckIndex(Index, Count());
  Changing();
  FItems[size_t(Index)].S = S;
  Changed();
}

TObject* TStringList::Objects(int Index) const {
  CheckIndex(Index, Count());
  return FItems[size_t(Index)].Object;
}

void TStringList::SetObjects(int Index, TObject* AObject) {
  CheckIndex(Index, Count());
  Changing();
  FItems[size_t(Index)].Object = AObject;
  Changed();
}

int TStringList::AddObject(const String& S, TObject* AObject) {
  int index = Count();
  // Find leaves in index the place that keeps the order: with "a" and "c" stored, "b" gets 1. On a
  // match dupIgnore returns the existing index and drops AObject, while dupAccept inserts before
  // the equal strings.
  if (FSorted && Find(S, index)) {
    if (FDuplicates == dupIgnore) return index;
    if (FDuplicates == dupError) throw EListError(L"Duplicates not allowed");
  }
  InsertItem(index, S, AObject);
  return index;
}

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
  CheckUnsorted();
  CheckIndex(Index, Count() + 1);
  InsertItem(Index, S, AObject);
}

// Does no checks: callers must pass an index from 0 to Count and, in a sorted list, the place Find
// gave.
void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
  Changing();
  FItems.insert(FItems.begin() + Index, TItem{S, AObject});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count());
  Changing();
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  if (FItems.empty()) return;
  Changing();
  FItems.clear();
  Changed();
}

int TStringList::IndexOf(const String& S) const {
  if (!FSorted) return TStrings::IndexOf(S);
  int index = -1;
  return Find(S, index) ? index : -1;
}

bool TStringList::Find(const String& S, int& Index) const {
  if (!FSorted) throw EListError(L"Operation not allowed on an unsorted list");
  // Finds the first item not less than S, or the end, so Index can equal Count when nothing
  // matches.
  auto first = std::lower_bound(
      FItems.begin(), FItems.end(), S,
      [this](const TItem& item, const String& s) { return CompareStrings(item.S, s) < 0; });
  Index = int(first - FItems.begin());
  return first != FItems.end() && CompareStrings(first->S, S) == 0;
}

void TStringList::Sort() {
  Changing();
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const TItem& a, const TItem& b) { return CompareStrings(a.S, b.S) < 0; });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  if (Value) Sort();
}

void TStringList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  // CompareStrings reads the flag, so it changes before the sort. Without sorting again, Find
  // would search in an order that no longer fits.
  FCaseSensitive = Value;
  if (FSorted) Sort();
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
  return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::CheckUnsorted() const {
  if (FSorted) throw EListError(L"Operation not allowed on sorted list");
}

}  // namespace vcl
