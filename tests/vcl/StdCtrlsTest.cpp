// The system's edit, memo and list box as the library's controls: OnChange, styles, selection,
// the list box's entries in memory and in the window, and clicks from the user's selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/ControlProbes.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using kova_test::HostTest;

namespace {

// Asks the window itself, not the control, so a test can compare the two. The buffer has one
// character more than the text for the terminator that GetWindowTextW writes, and the returned
// count leaves it out, so an empty window gives a buffer of one and the result L"".
String WindowText(HWND Wnd) {
  String s(size_t(GetWindowTextLengthW(Wnd)) + 1, L'\0');
  s.resize(size_t(GetWindowTextW(Wnd, s.data(), int(s.size()))));
  return s;
}

// ---- Edits ----------------------------------------------------------------------------------

TEST_F(HostTest, SettingTextFiresOnChangeOnceBeforeItReturns) {
  // Four passes: edit and memo, each with and without a parent, all held to the same counts.
  for (bool memo : {false, true})
    for (bool window : {false, true}) {
      TCustomEdit* edit = memo ? static_cast<TCustomEdit*>(new TMemo(Host)) : new TEdit(Host);
      if (window) edit->SetParent(Host);
      int changes = 0;
      edit->OnChange = [&](TObject*) { ++changes; };
      const char* what = memo ? (window ? "memo" : "memo without window")
                              : (window ? "edit" : "edit without window");
      edit->SetText(L"one");
      // One event in all four passes, though the system helps in only one of them: a single-line
      // EDIT sends EN_CHANGE for WM_SETTEXT, a multi-line one does not, and without a window
      // nobody sends anything.
      EXPECT_EQ(changes, 1) << what;
      EXPECT_EQ(edit->Text(), L"one") << what;
      edit->SetText(L"one");
      EXPECT_EQ(changes, 1) << what << ": the same text";
      edit->SetText(L"");
      EXPECT_EQ(changes, 2) << what;
      if (window) {
        EXPECT_EQ(WindowText(edit->Handle()), L"") << what;
      }
      // Freed within the pass, because OnChange refers to this pass's changes.
      delete edit;
    }
}

TEST_F(HostTest, TypingFiresOnChangeUnlessReadOnly) {
  auto* edit = new TEdit(Host);
  edit->SetParent(Host);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  // Sent straight to the window procedure, so the edit needs no focus and the character is in
  // place when the call returns.
  SendMessageW(edit->Handle(), WM_CHAR, L'a', 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit->Text(), L"a");
  edit->SetReadOnly(true);
  // The EDIT drops typed characters while it is read-only, so neither the count nor the text
  // moves.
  SendMessageW(edit->Handle(), WM_CHAR, L'b', 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit->Text(), L"a");
}

TEST_F(HostTest, SelectionAndLimitsAreTheSystemEdits) {
  auto* edit = new TEdit(Host);
  edit->SetParent(Host);
  edit->SetText(L"abcdef");
  // The length counts from the start: start 2 and length 3 select "cde", which EM_GETSEL reports
  // as 2 and 5, the end lying just past the last selected character.
  edit->SetSelStart(2);
  edit->SetSelLength(3);
  DWORD start = 0, end = 0;
  edit->Perform(EM_GETSEL, WPARAM(&start), LPARAM(&end));  // the default handler is the EDIT's
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(edit->SelStart(), 2);
  EXPECT_EQ(edit->SelLength(), 3);
  edit->SelectAll();
  EXPECT_EQ(edit->SelLength(), 6);
  // The limit equals the six characters already there. The caret then goes to the end because
  // SelectAll left everything selected, and an "x" typed over that selection would fit the limit.
  edit->SetMaxLength(6);
  edit->SetSelStart(6);
  SendMessageW(edit->Handle(), WM_CHAR, L'x', 0);
  EXPECT_EQ(edit->Text(), L"abcdef");
  edit->SetMaxLength(-1);  // no negative limit: none at all
  EXPECT_EQ(edit->MaxLength(), 0);
}

// Each property is set once before the edit has a parent and once after, and both ways must give
// the same style and text, also after the window has been made anew.
TEST_F(HostTest, EditPropertiesBecomeWindowStylesAndKeepTheText) {
  struct Case {
    const char* Property;
    std::function<void(TEdit*)> Set;
    DWORD Style;
    // What Text returns in the end for the "Typed" put into the window; the case styles convert
    // it, so ES_UPPERCASE gives "TYPED".
    const wchar_t* Kept;
  };
  const Case cases[] = {
      {"ReadOnly", [](TEdit* e) { e->SetReadOnly(true); }, ES_READONLY, L"Typed"},
      {"upper case", [](TEdit* e) { e->SetCharCase(ecUpperCase); }, ES_UPPERCASE, L"TYPED"},
      {"lower case", [](TEdit* e) { e->SetCharCase(ecLowerCase); }, ES_LOWERCASE, L"typed"},
      {"right aligned", [](TEdit* e) { e->SetAlignment(taRightJustify); }, ES_RIGHT, L"Typed"},
      {"centred", [](TEdit* e) { e->SetAlignment(taCenter); }, ES_CENTER, L"Typed"},
      {"password", [](TEdit* e) { e->SetPasswordChar(L'*'); }, ES_PASSWORD, L"Typed"},
  };
  for (bool before : {true, false})
    for (const Case& c : cases) {
      auto* edit = new TEdit(Host);
      if (!before) edit->SetParent(Host);
      edit->SetText(L"Kept");
      c.Set(edit);
      if (before) edit->SetParent(Host);
      // Goes past SetText, so the control learns of it only from the window. If the recreation
      // below restored the text set earlier, "Kept" would come back.
      SetWindowTextW(edit->Handle(), L"Typed");  // as the user leaves it
      EXPECT_TRUE(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & c.Style)
          << c.Property << " " << before;
      // The style bit does not tell which character is shown, so that is asked for separately.
      if (c.Style == ES_PASSWORD) {
        EXPECT_EQ(SendMessageW(edit->Handle(), EM_GETPASSWORDCHAR, 0, 0), L'*') << before;
      }
      // Handle() is called again after this line, since a handle fetched earlier would name a
      // destroyed window.
      edit->SetBorderStyleSingle(false);  // recreates the window
      EXPECT_FALSE(GetWindowLongPtrW(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
      EXPECT_TRUE(GetWindowLongPtrW(edit->Handle(), GWL_STYLE) & c.Style)
          << c.Property << " " << before;
      EXPECT_EQ(edit->Text(), c.Kept) << c.Property << " " << before;
      delete edit;
    }
}

TEST_F(HostTest, MemoLinesAndTextAreTheSame) {
  for (bool window : {false, true}) {
    auto* memo = new TMemo(Host);
    if (window) memo->SetParent(Host);
    memo->Lines()->Add(L"one");
    memo->Lines()->Add(L"two");
    // Line breaks stand only between the lines here, unlike the Text of a TStringList, which ends
    // the last line with one too.
    EXPECT_EQ(memo->Text(), L"one\r\ntwo");
    memo->SetText(L"a\r\nb\r\nc");
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(2), L"c");
    if (window) {
      // Each line break counts as two characters: "a" is at 0, "b" at 3 and "c" at 6, so 7 is the
      // end of the text and the "d" typed there makes the last line "cd".
      SendMessageW(memo->Handle(), EM_SETSEL, 7, 7);
      SendMessageW(memo->Handle(), WM_CHAR, L'd', 0);
      EXPECT_EQ(memo->Lines()->Strings(2), L"cd");
    }
    delete memo;
  }
}

// ---- List boxes -----------------------------------------------------------------------------

std::vector<String> WindowItems(TListBox* List) {
  std::vector<String> items;
  HWND wnd = List->Handle();
  for (int i = 0, n = int(SendMessageW(wnd, LB_GETCOUNT, 0, 0)); i < n; ++i) {
    String s(size_t(SendMessageW(wnd, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
    s.resize(size_t(SendMessageW(wnd, LB_GETTEXT, WPARAM(i), LPARAM(s.data()))));
    items.push_back(s);
  }
  return items;
}

std::vector<String> MemoryItems(TStrings* Items) {
  std::vector<String> items;
  for (int i = 0; i < Items->Count(); ++i) items.push_back(Items->Strings(i));
  return items;
}

TEST_F(HostTest, ListBoxEntriesAreMirroredIntoTheWindowChangeByChange) {
  auto* list = new TListBox(Host);
  list->SetParent(Host);
  TStrings* items = list->Items();
  int announced = 0;
  items->OnChange = [&](TObject*) { ++announced; };  // the program's own handler still works
  TStringList other;
  other.SetText(L"p\nq");
  struct Step {
    const char* Change;
    std::function<void()> Run;
    std::vector<String> Expected;
  };
  // The steps build on one another: Delete takes "a" from the a, x, b, c that Insert left, so a
  // step moved or removed changes what the later ones must expect.
  const Step steps[] = {
      {"Add", [&] { items->Add(L"a"), items->Add(L"b"), items->Add(L"c"); }, {L"a", L"b", L"c"}},
      {"Insert", [&] { items->Insert(1, L"x"); }, {L"a", L"x", L"b", L"c"}},
      {"Delete", [&] { items->Delete(0); }, {L"x", L"b", L"c"}},
      {"Strings set", [&] { items->SetStrings(0, L"y"); }, {L"y", L"b", L"c"}},
      {"Assign", [&] { items->Assign(&other); }, {L"p", L"q"}},
      {"Text", [&] { items->SetText(L"1\n2\n3"); }, {L"1", L"2", L"3"}},
      {"Clear", [&] { items->Clear(); }, {}},
      {"an update",
       [&] {
         // Both sides are compared only after EndUpdate, so nothing is said about the window while
         // the update is open.
         items->BeginUpdate();
         items->Add(L"u");
         items->Add(L"v");
         items->EndUpdate();
       },
       {L"u", L"v"}},
  };
  for (const Step& s : steps) {
    s.Run();
    EXPECT_EQ(MemoryItems(items), s.Expected) << s.Change;
    EXPECT_EQ(WindowItems(list), s.Expected) << s.Change;
  }
  // Asks only that the program's handler ran beside the mirroring, not how often.
  EXPECT_GT(announced, 0);
  // "u" and "v" are left from the last step, so a sorted "m" must go in front of them in the
  // window too instead of at the end.
  list->SetSorted(true);
  items->Add(L"m");
  EXPECT_EQ(WindowItems(list), (std::vector<String>{L"m", L"u", L"v"}));
}

TEST_F(HostTest, ListBoxKeepsEntriesAndSelectionWithoutAWindow) {
  auto* list = new TListBox(Host);
  list->Items()->SetText(L"c\na\nb");
  list->SetItemIndex(2);
  EXPECT_EQ(list->ItemIndex(), 2);
  // The selection follows the entry, not the number: c, a, b becomes a, b, c, and "b" goes from 2
  // to 1.
  list->SetSorted(true);  // the selected "b" moves
  EXPECT_EQ(list->ItemIndex(), 1);
  // The window gets both the entries and the selection that were set before it had a parent.
  list->SetParent(Host);
  EXPECT_EQ(WindowItems(list), (std::vector<String>{L"a", L"b", L"c"}));
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(list->Perform(LB_GETCOUNT), 3);  // the default handler is the LISTBOX's

  auto* other = new TListBox(Host);
  other->Items()->SetText(L"a\nb\nc");
  other->SetItemIndex(2);
  // Deleting the selected entry leaves nothing selected; the selection does not pass to a
  // neighbour.
  other->Items()->Delete(2);
  EXPECT_EQ(other->ItemIndex(), -1);
}

TEST_F(HostTest, ListBoxClicksComeFromTheUsersSelectionNotFromTheProgram) {
  auto* list = new TListBox(Host);
  list->SetBounds(10, 10, 100, 100);
  list->Items()->SetText(L"zero\none\ntwo");
  list->SetParent(Host);
  std::vector<int> clicks;
  int doubleClicks = 0, mouseDowns = 0;
  // Records ItemIndex as the handler sees it, which shows that the new selection is already in
  // place when OnClick runs.
  list->OnClick = [&](TObject*) { clicks.push_back(list->ItemIndex()); };
  list->OnDblClick = [&](TObject*) { ++doubleClicks; };
  list->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseDowns; };
  // The selection changes here, but by the program, so no click may be recorded.
  list->SetItemIndex(0);
  EXPECT_TRUE(clicks.empty());

  // The LISTBOX is asked where row 1 lies, so the click hits "one" whatever the height of a row.
  RECT row;
  SendMessageW(list->Handle(), LB_GETITEMRECT, 1, LPARAM(&row));
  LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
  SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The release belongs to the click: the LISTBOX holds the mouse capture from the press until
  // then.
  SendMessageW(list->Handle(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_EQ(mouseDowns, 1);
  // The arrow key moves the selection from 1 to 2, and a selection by keyboard counts as a click
  // as well.
  SendMessageW(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(list->Handle(), WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(clicks, (std::vector<int>{1, 2}));
  // Sent as a message of its own, because the system makes double clicks only from real mouse
  // input, not from two presses sent by a program.
  SendMessageW(list->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(list->Handle(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(HostTest, ListBoxBadIndexesRaiseAndChangeNothing) {
  auto* list = new TListBox(Host);
  list->Items()->SetText(L"a\nb\nc");
  list->SetItemIndex(1);
  // The second pass gives the same list its window, so the errors must read the same with and
  // without one.
  for (bool window : {false, true}) {
    if (window) list->SetParent(Host);
    EXPECT_EQ(kova_test::ThrownBy([&] { list->SetItemIndex(3); }),
              "EListError: List index out of bounds (3)");
    // Uses -2 because -1 is a valid ItemIndex meaning no selection, as the end of the test shows;
    // for Strings, -1 is already out of range.
    EXPECT_EQ(kova_test::ThrownBy([&] { list->SetItemIndex(-2); }),
              "EListError: List index out of bounds (-2)");
    EXPECT_EQ(kova_test::ThrownBy([&] { list->Items()->Delete(3); }),
              "EListError: List index out of bounds (3)");
    EXPECT_EQ(kova_test::ThrownBy([&] { list->Items()->Strings(-1); }),
              "EListError: List index out of bounds (-1)");
    // "b" is still selected and all three entries are there after four refused calls.
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items()->Count(), 3);
  }
  EXPECT_EQ(WindowItems(list), (std::vector<String>{L"a", L"b", L"c"}));
  list->SetItemIndex(-1);
  EXPECT_EQ(list->ItemIndex(), -1);
}

}  // namespace
