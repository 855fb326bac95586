// The keyboard ways into a menu bar (Alt, F10, Alt+letter) and item shortcuts, through the
// application's message hook.
#include <gtest/gtest.h>

#include "tb/MenuFixture.h"
#include "vcl/StdCtrls.h"

using namespace tb;
using namespace kova_test;

namespace {

// File: New (Ctrl+N), Open. Edit: Undo, Redo. A plain "&Go" button on the bar. A focused edit.
class MenuKeyboard : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    File = Submenu(FRoot.get(), L"&File");
    New = Add(File, L"&New");
    New->SetShortCut(vcl::ShortCut('N', vcl::ssCtrl));
    Add(File, L"&Open");
    Edit = Submenu(FRoot.get(), L"&Edit");
    Add(Edit, L"&Undo");
    Add(Edit, L"&Redo");
    Add(FRoot.get(), L"&Go");
    MakeBar();
    Hook = std::make_unique<TTBKeyboardHook>(FBar->View());
    Hook->SetMenuBar(true);
    Hook->SetProcessShortCuts(true);
    Field = new vcl::TEdit(FForm);
    Field->SetParent(FForm);
    Field->SetBounds(10, 100, 100, 24);
    Field->OnKeyDown = [this](vcl::TObject*, WORD&, vcl::TShiftState) { ++FieldKeys; };
    Field->SetFocus();
  }
  void TearDown() override {
    Hook.reset();
    SetKeyState(VK_CONTROL, false);
    MenuTest::TearDown();
  }
  static void SetKeyState(int Key, bool Down) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[Key] = Down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // Posts the messages to the focused edit, then lets the application's loop take them.
  void Post(std::vector<std::pair<UINT, WPARAM>> Messages) {
    for (auto [msg, wp] : Messages) {
      LPARAM lp = 1;
      if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP || msg == WM_SYSCHAR) lp |= LPARAM(1) << 29;
      if (msg == WM_SYSKEYUP || msg == WM_KEYUP) lp |= LPARAM(3) << 30;
      PostMessageW(Field->Handle(), msg, wp, lp);
    }
    vcl::Application->ProcessMessages();
  }

  TTBCustomItem *File, *New, *Edit;
  std::unique_ptr<TTBKeyboardHook> Hook;
  vcl::TEdit* Field = nullptr;
  int FieldKeys = 0;
};

TEST_F(MenuKeyboard, AltPressedAndReleasedAloneSelectsTheFirstBarItem) {
  RunScript(
      {Do([] {}, "File"), Do([&] { EXPECT_TRUE(FBar->View()->ShowingAccelerators()); }),
       Key(VK_RIGHT, "Edit"), Key(VK_DOWN, "Edit > Undo"), Key(VK_ESCAPE, "Edit"), Key(VK_ESCAPE)},
      [&] {
        Post({{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}});
      });
  EXPECT_FALSE(FBar->View()->ShowingAccelerators());
}

TEST_F(MenuKeyboard, AltWithAnotherKeyInBetweenEntersNothing) {
  RunScript({}, [&] {
    Post({{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'Q'}, {WM_SYSKEYUP, VK_MENU}});
  });
  EXPECT_FALSE(FBar->View()->ShowingAccelerators());
}

// The system's own menu mode (the frame's system menu, holding the mouse and the keys) must not
// start when Alt ends the menu bar's loop and is let go.
TEST_F(MenuKeyboard, AltThatLeavesTheMenuBarIsNotAlsoTheSystemsMenuKey) {
  int keyMenus = 0;
  FForm->WindowProc = [own = FForm->WindowProc, &keyMenus](vcl::TMessage& Message) {
    if (Message.Msg == WM_SYSCOMMAND && (Message.WParam & 0xFFF0) == SC_KEYMENU) {
      ++keyMenus;
      return;
    }
    own(Message);
  };
  for (WORD leave : {VK_MENU, VK_F10}) {
    RunScript({Do([] {}, "File"), Key(leave, "", WM_SYSKEYDOWN)}, [&] {
      Post({{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}});
    });
    Post({{WM_SYSKEYUP, leave}});
  }
  EXPECT_EQ(keyMenus, 0);
}

TEST_F(MenuKeyboard, F10ThenArrowsAndEnter) {
  RunScript(
      {Do([] {}, "File"), Key(VK_DOWN, "File > New"), Key(VK_DOWN, "File > Open"), Key(VK_RETURN)},
      [&] {
        Post({{WM_SYSKEYDOWN, VK_F10}});
      });
  EXPECT_EQ(FClicked, "Open");
}

TEST_F(MenuKeyboard, AltLetterOpensItsMenuOrRunsAPlainBarItem) {
  RunScript({Do([] {}, "Edit > Undo"), Key(VK_ESCAPE, "Edit"), Key(VK_ESCAPE)}, [&] {
    Post({{WM_SYSCHAR, 'e'}});
  });
  RunScript({}, [&] { Post({{WM_SYSCHAR, 'g'}}); });
  EXPECT_EQ(FClicked, "Go");
  RunScript({}, [&] { Post({{WM_SYSCHAR, 'z'}}); });  // no such accelerator: nothing opens
}

TEST_F(MenuKeyboard, AShortCutRunsItsItemOnceAndGoesNoFurther) {
  // A second bar that shows File's items through a link and also processes shortcuts.
  auto* link = Submenu(FRoot.get(), L"&Linked");
  link->SetLinkSubitems(File);
  TTBKeyboardHook second(FBar->View());
  second.SetProcessShortCuts(true);
  SetKeyState(VK_CONTROL, true);
  Post({{WM_KEYDOWN, 'N'}});
  EXPECT_EQ(FClicked, "New");
  EXPECT_EQ(FieldKeys, 0);
}

TEST_F(MenuKeyboard, ADisabledItemsShortCutPassesTheKeyOn) {
  New->SetEnabled(false);
  SetKeyState(VK_CONTROL, true);
  Post({{WM_KEYDOWN, 'N'}});
  EXPECT_EQ(FClicked, "");
  EXPECT_EQ(FieldKeys, 1);
}

TEST_F(MenuKeyboard, KeysForAnotherFormAreNotTaken) {
  vcl::TForm other(nullptr);
  other.SetBounds(50, 50, 200, 100);
  other.Show();
  SetKeyState(VK_CONTROL, true);
  PostMessageW(other.Handle(), WM_KEYDOWN, 'N', 1);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(FClicked, "");
}

}  // namespace
