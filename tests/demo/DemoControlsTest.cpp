// The demo's status bar and the "Theme" panel driven by real input: panel clicks, hover
// scrolling, the flat-menu radio buttons and the visual-styles check box, and Tab through the
// panel's controls.
#include <gtest/gtest.h>

#include <string>

#include "demo/Unit1.h"
#include "framework/KovaThemes.h"
#include "tb/DockFixture.h"
#include "tb/MenuFixture.h"
#include "tb/TBFrame.h"
#include "vcl/ControlProbes.h"
#include "visual/DemoInput.h"

using namespace vcl;
using kova::TKovaStatusPanel;
using tb_test::TInput;

namespace {

class DemoControls : public testing::Test {
 protected:
  void SetUp() override {
    Form1 = Application->CreateForm<demo::TForm1>();
    Form1->Show();
    SetForegroundWindow(Form1->Handle());
    Settle();
  }
  void TearDown() override {
    while (Form1->MDIChildCount()) delete Form1->MDIChildren(0);
    delete Form1;
    Settle();
  }
  static void Settle() { kova_test::PumpUntilIdle(); }
  void ClickPanel(int Index, int Dx) {
    demo_test::ClickStatusPanel(Form1, Index, Dx);
    Settle();
  }
  std::string Enabled() { return demo_test::StatusPanelsEnabled(Form1); }
  static void Key(WORD K) {
    TInput().Key(K);
    Settle();
  }

  demo::TForm1* Form1 = nullptr;
};

TEST_F(DemoControls, ClickingAbcEnablesItAndAgainDisablesIt) {
  ASSERT_TRUE(Form1->KovaStatusBar->Panels()->Items(4)->Shown());
  EXPECT_EQ(Enabled(), "111101");
  ClickPanel(4, 10);
  EXPECT_EQ(Enabled(), "111111");
  ClickPanel(4, 25);
  EXPECT_EQ(Enabled(), "111101");
  ClickPanel(0, 10);
  ClickPanel(1, 10);
  EXPECT_EQ(Enabled(), "111101");
  // The path panel toggles too.
  ClickPanel(2, 10);
  EXPECT_EQ(Enabled(), "110101");
  EXPECT_EQ(Form1->Edit1->Parent(), Form1->KovaStatusBar);
  EXPECT_EQ(Form1->Edit1->BoundsRect(), Form1->KovaStatusBar->Panels()->Items(3)->BoundsRect());
}

// The text of the shown hint window of this thread, or empty.
BOOL CALLBACK TakeShownHint(HWND Wnd, LPARAM Out) {
  wchar_t name[64] = {};
  GetClassNameW(Wnd, name, 64);
  if (std::wstring(name) != L"THintWindow" || !IsWindowVisible(Wnd)) return TRUE;
  wchar_t caption[256] = {};
  GetWindowTextW(Wnd, caption, 256);
  *reinterpret_cast<std::wstring*>(Out) = caption;
  return FALSE;
}

// The text of the shown hint window of this thread, or empty. Idle processing runs first: it is
// what shows and hides hints.
std::wstring ShownHint() {
  Application->Idle();
  std::wstring text;
  EnumThreadWindows(GetCurrentThreadId(), TakeShownHint, LPARAM(&text));
  return text;
}

TEST_F(DemoControls, TheHintPanelShowsItsOwnHint) {
  const TRect r = Form1->KovaStatusBar->Panels()->Items(1)->BoundsRect();
  TInput().MoveTo(Form1->KovaStatusBar->ClientToScreen({r.Left + 10, r.Top + 8}));
  EXPECT_TRUE(
      kova_test::PumpUntil([] { return ShownHint() == L"This panel has its own hint"; }, 3000));
  // The next panel has none: the hint goes.
  TInput().MoveTo(Form1->KovaStatusBar->ClientToScreen({r.Left - 30, r.Top + 8}));
  EXPECT_TRUE(kova_test::PumpUntil([] { return ShownHint().empty(); }, 3000));
}

TEST_F(DemoControls, TheThemePanelScrollsWhileThePointerRestsOnItsBottomButton) {
  Form1->SetClientSize(587, 400);
  Settle();
  kova::TKovaPageScroller* scroller = Form1->ThemeScroller;
  ASSERT_EQ(scroller->Buttons(), 2u)
      << "range " << scroller->Range() << " height " << scroller->Height();
  const TRect window = tb::WindowScreenRect(scroller->Handle());
  TInput().MoveTo({window.Left + 40, window.Bottom - 3});
  Settle();
  EXPECT_EQ(scroller->Direction(), 1);
  ASSERT_TRUE(kova_test::PumpUntil([&] { return scroller->Position() >= 10; }, 3000));
  EXPECT_GE(scroller->Step(), 4);
  TInput().MoveTo({window.Left + 40, window.Top + 60});
  Settle();
  EXPECT_EQ(scroller->Direction(), 0);
  EXPECT_EQ(scroller->Step(), 0);
}

TEST_F(DemoControls, TheRadioButtonsAndTheCheckBoxSetTheFlatMenusAndTheVisualStyles) {
  auto click = [&](TWinControl* Control) {
    TInput().MoveTo(Control->ClientToScreen({8, Control->Height() / 2})).Click();
    Settle();
  };
  Form1->SetClientSize(587, 600);
  Settle();
  ASSERT_TRUE(kova::VisualStylesActive);
  click(Form1->KovaRadioButton2);
  EXPECT_EQ(kova::ThemeManager->FlatMenuMode(), 2);
  EXPECT_FALSE(Form1->KovaRadioButton1->Checked());
  click(Form1->KovaRadioButton3);
  EXPECT_EQ(kova::ThemeManager->FlatMenuMode(), 1);
  click(Form1->KovaRadioButton1);
  EXPECT_EQ(kova::ThemeManager->FlatMenuMode(), 0);

  click(Form1->KovaCheckBox1);
  EXPECT_FALSE(Form1->KovaCheckBox1->Checked());
  EXPECT_FALSE(kova::VisualStylesActive);
  click(Form1->KovaCheckBox1);
  EXPECT_TRUE(kova::VisualStylesActive);
}

// The formatting toolbar's first button shows and hides the "Theme" panel, checked while it shows.
TEST_F(DemoControls, TheFormattingButtonHidesAndShowsTheThemePanel) {
  tb::TTBCustomItem* toggle = Form1->KovaToolbar3->Items()->Items(0);
  ASSERT_EQ(toggle, Form1->KovaVisibilityToggleItem1);
  EXPECT_EQ(toggle->Caption(), L"Formatting");
  EXPECT_EQ(toggle->ImageIndex(), 56);
  EXPECT_TRUE(toggle->Checked());
  for (bool shown : {false, true}) {
    TInput().MoveTo(kova_test::ScreenCentreOf(toggle, Form1->KovaToolbar3->View())).Click();
    Settle();
    Application->Idle();  // the running program's idle update, which checks the button
    EXPECT_EQ(Form1->DockablePanel->Visible(), shown);
    EXPECT_EQ(toggle->Checked(), shown);
  }
}

// DP1's radio buttons set its caption rotation; the other panels and the mouse switches follow
// DP2's check boxes.
TEST_F(DemoControls, DP1AndDP2SetTheCaptionRotationAndTheMouseBehaviour) {
  auto click = [&](TWinControl* Control) {
    TInput().MoveTo(Control->ClientToScreen({8, Control->Height() / 2})).Click();
    Settle();
  };
  Form1->SetClientSize(587, 600);
  Settle();
  const struct {
    int Button;
    kova::TDPCaptionRotation Rotation;
  } steps[] = {{2, kova::dpcrAlwaysVert}, {1, kova::dpcrAlwaysHorz}, {0, kova::dpcrAuto}};
  for (const auto& step : steps) {
    click(Form1->CaptionRotationButtons[size_t(step.Button)]);
    EXPECT_EQ(Form1->KovaDockablePanel1->CaptionRotation(), step.Rotation) << step.Button;
    EXPECT_TRUE(Form1->CaptionRotationButtons[size_t(step.Button)]->Checked());
  }
  click(Form1->KovaCheckBox3);
  click(Form1->KovaCheckBox4);
  for (kova::TKovaDockablePanel* panel : {Form1->DockablePanel, Form1->KovaDockablePanel1,
                                          Form1->KovaDockablePanel2, Form1->KovaDockablePanel3}) {
    EXPECT_FALSE(panel->SmoothDrag());
    EXPECT_FALSE(panel->SmoothDockedResize());
  }
}

TEST_F(DemoControls, TabWalksThroughThePanelsControlsAndScrollsThemIntoView) {
  Form1->SetClientSize(587, 400);
  Settle();
  Form1->KovaCheckBox1->SetFocus();
  const TWinControl* expected[] = {Form1->KovaRadioButton1, Form1->ListBox1, Form1->KovaCheckBox2,
                                   Form1->KovaLink1};
  for (const TWinControl* next : expected) {
    Key(VK_TAB);
    EXPECT_EQ(Screen->ActiveControl(), next)
        << std::string(next->Name().begin(), next->Name().end());
  }
  // The focused link lies inside the scroller's window.
  const TRect shown = tb::WindowScreenRect(Form1->ThemeScroller->Handle());
  const TRect link = tb::WindowScreenRect(Form1->KovaLink1->Handle());
  EXPECT_GE(link.Top, shown.Top);
  EXPECT_LE(link.Bottom, shown.Bottom);
  TInput().KeyDown(VK_SHIFT).Key(VK_TAB).KeyUp(VK_SHIFT);
  Settle();
  EXPECT_EQ(Screen->ActiveControl(), Form1->KovaCheckBox2);
  // Space on the focused three-state box: grayed goes to checked.
  Key(VK_SPACE);
  EXPECT_EQ(Form1->KovaCheckBox2->State(), kova::cbChecked);
}

}  // namespace
