// Edit items: the text and its rules, and editing with a real edit control in a toolbar and in a
// menu, driven by scripted input.
#include <gtest/gtest.h>

#include "tb/MenuFixture.h"

using namespace tb;
using namespace kova_test;

namespace {

// Checks an edit item first on its own, with an observer counting its change signals, and then in
// real windows. The fixtures build an item tree, put a bar over it and play scripted keys and
// presses while the edit runs. The outcome is read from the item's text and from two string logs,
// one written when a text is offered for acceptance and one when an item is clicked, so a test can
// tell a commit from a click. Text and logs carry over from one edit to the next within a test.
class TChangeCounter : public TTBItemObserver {
 public:
  void ItemNotification(TTBCustomItem*, TTBItemChange Change, bool) override {
    if (Change == tbicChanged) ++Changes;
  }
  int Changes = 0;
};

TEST(EditItemText, TakesTheCharCaseAndSignalsOnlyARealChange) {
  TTBEditItem item(nullptr);
  TChangeCounter counter;
  item.RegisterObserver(&counter);
  item.SetText(L"abc");
  EXPECT_EQ(counter.Changes, 1);
  // The case is applied to the text already held, so this alone turns "abc" into "ABC" and signals
  // the second change.
  item.SetCharCase(vcl::ecUpperCase);
  EXPECT_EQ(item.Text(), L"ABC");
  EXPECT_EQ(counter.Changes, 2);
  item.SetText(L"abc");  // the same text once in upper case
  EXPECT_EQ(counter.Changes, 2);
  item.SetCharCase(vcl::ecLowerCase);
  EXPECT_EQ(item.Text(), L"abc");
  // No width was set on this item, so 64 is the default.
  EXPECT_EQ(item.EditWidth(), 64);
  // The counter is declared after the item and so destroyed before it; without this call the item
  // would still have a dead observer registered.
  item.UnregisterObserver(&counter);
}

class EditItems : public MenuTest {
 protected:
  TTBEditItem* AddEdit(TTBCustomItem* Parent, const vcl::String& EditCaption) {
    auto* edit = new TTBEditItem(nullptr);
    edit->SetCaption(L"&Name");
    edit->SetEditCaption(EditCaption);
    edit->SetText(L"x");
    // The log is shared with the other items of the tree, so clicks on two items read in order, as
    // in "Name Opt2".
    edit->OnClick = [this](vcl::TObject*) { FClicked += FClicked.empty() ? "Name" : " Name"; };
    // Leaves the acceptance flag as it was handed in and only logs the text, so by default an
    // edit's text goes through unchanged.
    edit->OnAcceptText = [this](TTBEditItem*, vcl::String& Text, bool&) {
      Accepted += Narrow(Text) + ";";
    };
    Parent->Add(edit);
    return edit;
  }
  // Gives null both when the view has no viewer for the item and when the viewer is of another
  // class; the test of the vertical view relies on the second.
  TTBEditItemViewer* ViewerOf(TTBEditItem* Edit, TTBView* View) {
    return dynamic_cast<TTBEditItemViewer*>(View->Find(Edit));
  }
  std::string Accepted;
};

class ToolbarEdit : public EditItems {
 protected:
  void SetUp() override {
    EditItems::SetUp();
    Edit = AddEdit(FRoot.get(), L"");
    Edit->SetEditWidth(80);
    Edit->SetMaxLength(5);
    MakeBar();
  }
  // The press on the item is what starts the edit, and the steps play against it. Tests check the
  // committed text after this returns.
  void EditWith(std::vector<TStep> Steps) {
    RunScript(std::move(Steps), [&] { PressBar(Edit); });
  }
  TTBEditItem* Edit = nullptr;
};

TEST_F(ToolbarEdit, APressEditsInARealControlOnTheFieldAndEnterCommits) {
  TTBEditItemViewer* viewer = ViewerOf(Edit, FBar->View());
  ASSERT_NE(viewer, nullptr);
  EditWith({Do([&] {
              // A failed ASSERT leaves only this lambda, not the test; the remaining steps and the
              // checks after the script still run.
              ASSERT_TRUE(viewer->Editing());
              HWND control = viewer->EditControl()->Handle();
              EXPECT_EQ(GetFocus(), control);
              EXPECT_EQ(GetParent(control), FBar->Handle());
              vcl::TRect field = viewer->BoundsRect();
              RECT placed;
              GetWindowRect(control, &placed);
              // A RECT is passed as two points, hence the count of 2; the null source window means
              // screen coordinates. Afterwards both rectangles are in the bar's client coordinates
              // and can be compared.
              MapWindowPoints(nullptr, FBar->Handle(), reinterpret_cast<POINT*>(&placed), 2);
              EXPECT_EQ(vcl::TRect(placed), field.Inflated(-tbEditFieldInset, -tbEditFieldInset));
              DWORD from = 0, to = 0;
              SendMessageW(control, EM_GETSEL, WPARAM(&from), LPARAM(&to));
              // The selection 0 to 1 covers the whole old text "x", so the first typed character
              // replaces it and the result is "ab", not "xab".
              EXPECT_EQ(from, 0u);
              EXPECT_EQ(to, 1u);
              EXPECT_EQ(SendMessageW(control, EM_GETLIMITTEXT, 0, 0), 5);
            }),
            Char(L'a'), Char(L'b'), Key(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"ab");
  EXPECT_EQ(Accepted, "ab;");
  EXPECT_EQ(FClicked, "Name");
  EXPECT_FALSE(viewer->Editing());
}

// Both edits type the same character, so only the closing key differs. Esc never reaches
// OnAcceptText, while Tab stores the text but leaves the click log empty.
TEST_F(ToolbarEdit, EscRestoresTheTextAndTabCommitsWithoutAClick) {
  EditWith({Char(L'z'), Key(VK_ESCAPE)});
  EXPECT_EQ(Edit->Text(), L"x");
  EXPECT_EQ(Accepted, "");
  EditWith({Char(L'z'), Key(VK_TAB)});
  EXPECT_EQ(Edit->Text(), L"z");
  EXPECT_EQ(FClicked, "");
}

TEST_F(ToolbarEdit, OnAcceptTextMayChangeOrRefuseTheText) {
  Edit->OnAcceptText = [](TTBEditItem*, vcl::String& Text, bool& Accept) {
    // Must come before the text is rewritten: "no" becomes "[no]" on the next line and would then
    // pass the comparison.
    Accept = Text != L"no";
    Text = L"[" + Text + L"]";
  };
  EditWith({Char(L'o'), Char(L'k'), Key(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"[ok]");
  EditWith({Char(L'n'), Char(L'o'), Key(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"[ok]");
  EXPECT_EQ(FClicked, "Name");  // a refused text runs nothing
}

TEST_F(ToolbarEdit, LosingTheFocusCommitsOnlyWithExtendedAccept) {
  const vcl::TPoint elsewhere = FForm->ClientToScreen({200, 200});
  for (bool extended : {false, true}) {
    // Puts the old text back so that each round can tell "q" committed from "x" kept.
    Edit->SetText(L"x");
    Edit->SetExtendedAccept(extended);
    EditWith({Char(L'q'), PressAt(elsewhere)});
    EXPECT_EQ(Edit->Text(), extended ? L"q" : L"x") << extended;
    // Also empties the queue between rounds, so a press left over from the first cannot disturb
    // the second edit.
    vcl::Application->ProcessMessages();  // the press goes where it was meant
  }
  EXPECT_EQ(FClicked, "");
}

// Alt and F10 leave the field for the menu bar, as a press elsewhere does: the edit ends as on
// a loss of focus and the key goes on to the window that has the focus back, never into the
// system's menu mode from the edit control.
TEST_F(ToolbarEdit, AltAndF10EndTheEditAndGoOnToTheFocusGivenBack) {
  // F10 is tried under both messages because Windows itself reports it as a system key. With the
  // two settings of extended accept this makes six rounds.
  const struct {
    WORD Key;
    UINT Msg;
  } keys[] = {{VK_MENU, WM_SYSKEYDOWN}, {VK_F10, WM_SYSKEYDOWN}, {VK_F10, WM_KEYDOWN}};
  TTBEditItemViewer* viewer = ViewerOf(Edit, FBar->View());
  for (bool extended : {false, true})
    for (const auto& k : keys) {
      Edit->SetText(L"x");
      Edit->SetExtendedAccept(extended);
      // Fixes which window has the focus before the edit, since that is the one the key is
      // expected to reach afterwards.
      SetFocus(FForm->Handle());
      EditWith({Char(L'q'), Key(k.Key, "", k.Msg)});
      EXPECT_FALSE(viewer->Editing());
      EXPECT_EQ(Edit->Text(), extended ? L"q" : L"x") << extended;
      MSG m{};
      // The filter admits just this one message. Removing it proves that the key was queued and
      // keeps it out of the next round.
      EXPECT_TRUE(PeekMessageW(&m, nullptr, k.Msg, k.Msg, PM_REMOVE)) << k.Key << " " << k.Msg;
      EXPECT_EQ(m.hwnd, FForm->Handle());
      EXPECT_EQ(m.wParam, k.Key);
    }
  EXPECT_EQ(FClicked, "");
}

TEST_F(ToolbarEdit, AHookSetInOnBeginEditSeesTheKeysBeforeTheCommit) {
  int returns = 0;
  vcl::String textAtBegin;
  Edit->OnBeginEdit = [&](TTBEditItem*, TTBEditItemViewer*, vcl::TEdit* Control) {
    textAtBegin = Control->Text();
    // The capture copies the old window procedure before the new one is assigned, so own leads to
    // the control's former handling and not back into this hook. Enter is counted and swallowed
    // here, which is why the edit is still running at the next step; Esc is passed on and ends it.
    Control->WindowProc = [&returns, own = Control->WindowProc](vcl::TMessage& Message) {
      if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_RETURN) {
        ++returns;
        return;
      }
      own(Message);
    };
  };
  TTBEditItemViewer* viewer = ViewerOf(Edit, FBar->View());
  EditWith(
      {Char(L'a'), Key(VK_RETURN), Do([&] { EXPECT_TRUE(viewer->Editing()); }), Key(VK_ESCAPE)});
  EXPECT_EQ(textAtBegin, L"x");
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(Edit->Text(), L"x");
}

// Extended accept is not switched on here, so it is F4 itself that commits "y" before the popup
// opens. The choice of Opt2 then leaves that text alone.
TEST_F(ToolbarEdit, F4EndsTheEditAndOpensTheItemsPopup) {
  Edit->SetStyleFlag(tbisSubmenu, true);
  Edit->SetStyleFlag(tbisCombo, true);
  Add(Edit, L"Opt&1");
  Add(Edit, L"Opt&2");
  EditWith({Char(L'y'), Key(VK_F4, "Name > Opt1"), Key(VK_DOWN, "Name > Opt2"), Key(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"y");
  EXPECT_EQ(FClicked, "Name Opt2");  // a submenu's popup opens with its item's click
}

TEST_F(ToolbarEdit, AVerticalViewShowsAPlainItemUnlessTheEditIsWanted) {
  FBar->View()->SetOrientation(tbvoVertical);
  // An existing viewer cannot change its class, so new viewers are made after the orientation is
  // set, and again after the option.
  FBar->View()->RecreateAllViewers();
  EXPECT_EQ(ViewerOf(Edit, FBar->View()), nullptr);
  Edit->SetEditOptions(tboUseEditWhenVertical);
  FBar->View()->RecreateAllViewers();
  EXPECT_NE(ViewerOf(Edit, FBar->View()), nullptr);
}

class MenuEdit : public EditItems {
 protected:
  void SetUp() override {
    EditItems::SetUp();
    File = Submenu(FRoot.get(), L"&File");
    Edit = AddEdit(File, L"&Name:");
    Add(File, L"E&xit");
    MakeBar();
  }
  // Puts the release of the opening press in front, so a test lists only what happens once the
  // menu is open.
  void InMenu(std::vector<TStep> Steps) {
    Steps.insert(Steps.begin(), Release(File, "File > -"));
    RunScript(std::move(Steps), [&] { PressBar(File); });
  }
  TTBCustomItem* File = nullptr;
  TTBEditItem* Edit = nullptr;
};

TEST_F(MenuEdit, EditingInAMenuAndEnterCommitsAndClosesTheMenu) {
  InMenu({Move(Edit, "File > Name"), Press(Edit, "File > Name"), Do([&] {
            // The popup window is looked up inside the step because it exists only while the menu
            // is open. The edit control must be a child of that window and not of the bar.
            TTBView* menu = FBar->View()->OpenPopupWindow()->View();
            TTBEditItemViewer* viewer = ViewerOf(Edit, menu);
            ASSERT_TRUE(viewer && viewer->Editing());
            EXPECT_EQ(GetParent(viewer->EditControl()->Handle()), menu->Window()->Handle());
            EXPECT_EQ(GetFocus(), viewer->EditControl()->Handle());
          }),
          Char(L'k'), Key(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"k");
  EXPECT_EQ(FClicked, "Name");
  EXPECT_EQ(FBar->View()->LastEnd, tbmeExecuted);
  EXPECT_EQ(GetActiveWindow(), FForm->Handle());
}

// The first Enter opens the edit instead of running the item, and the first Esc ends just the
// edit. The bar still holding the mouse capture shows that the menu goes on; Down then moves to
// the next item, and two more Esc presses leave the popup and then the bar.
TEST_F(MenuEdit, EnterOnTheSelectedItemStartsEditingAndEscLeavesTheMenuOpen) {
  InMenu({Key(VK_DOWN, "File > Name"), Key(VK_RETURN, "File > Name"), Char(L'k'),
          Key(VK_ESCAPE, "File > Name"), Do([&] { EXPECT_EQ(GetCapture(), FBar->Handle()); }),
          Key(VK_DOWN, "File > Exit"), Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)});
  EXPECT_EQ(Edit->Text(), L"x");
  EXPECT_EQ(FClicked, "");
}

}  // namespace
