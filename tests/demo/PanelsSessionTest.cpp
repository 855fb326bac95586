// The demo's panels and bars driven with real mouse input, and their positions kept between
// runs: the "Theme" panel's outer edge, the split between "DP1" and "DP2", "DP3" floated by its
// caption and docked back, and a store that round-trips, is missing or is damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "demo/Unit1.h"
#include "framework/KovaUtils.h"
#include "support/TestEnvironment.h"
#include "tb/DockFixture.h"
#include "tb/TBFloating.h"

using namespace vcl;
using kova::TKovaDockablePanel;
using tb_test::TInput;

namespace {


// Drives the demo's main form with mouse input and checks where its panels and bars end up, after
// a drag or after the form is closed and made again. The file named here carries a layout from one
// form to the next: SetUp deletes it and gives its path to the demo before the first form exists,
// Exit runs the close handler, and the next Open has to bring the layout back. Places turns a
// layout into text, so that two can be compared whole.
String TempStore() {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return String(dir) + L"KovaDemoPanelsTest.ini";
}

// Where each dockable window of the form is: its dock or "floating", and its frame on screen.
std::map<std::string, std::string> Places(demo::TForm1* Form) {
  std::map<std::string, std::string> places;
  for (int i = 0; i < Form->ComponentCount(); ++i) {
    auto* w = dynamic_cast<tb::TTBCustomDockableWindow*>(Form->Components(i));
    if (!w || !w->HandleAllocated()) continue;
    // A floating window is measured by the parent that frames it, a docked one by its own window.
    const HWND frame = w->Floating() ? w->FloatingWindowParent()->Handle() : w->Handle();
    const TRect r = tb::WindowScreenRect(frame);
    // A toolbar placed on a control (the embedded one) has no dock.
    const String where = w->Floating()      ? String(L"floating")
                         : w->CurrentDock() ? w->CurrentDock()->Name()
                                            : String(L"embedded");
    places[std::string(w->Name().begin(), w->Name().end())] =
        std::string(where.begin(), where.end()) + " " + std::to_string(r.Left) + "," +
        std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" + std::to_string(r.Height());
  }
  return places;
}

class PanelsSession : public testing::Test {
 protected:
  // The old file must go before Open, or a layout left by an earlier run would replace the
  // defaults the tests start from.
  void SetUp() override {
    DeleteFileW(TempStore().c_str());
    demo::PositionsFile = TempStore();
    Open();
  }
  // After an Exit without an Open, Form1 is null and the delete does nothing. The close handler is
  // not called here, and the file is deleted last, once the form is gone.
  void TearDown() override {
    delete Form1;
    kova_test::PumpUntilQuiet();
    demo::PositionsFile.clear();
    DeleteFileW(TempStore().c_str());
  }
  void Open() {
    Form1 = Application->CreateForm<demo::TForm1>();
    Form1->Show();
    SetForegroundWindow(Form1->Handle());
    kova_test::PumpUntilQuiet();
  }
  // The program's exit: the main form's close handler, then the form goes.
  void Exit() {
    // Deleting a form does not raise OnClose, so the handler is called by hand before the delete.
    TCloseAction action = caFree;
    Form1->OnClose(Form1, action);
    delete Form1;
    Form1 = nullptr;
    kova_test::PumpUntilQuiet();
  }
  // X and Y count from the window's outer top left corner, borders and caption included, not from
  // its client area.
  static vcl::TPoint At(tb::TTBCustomDockableWindow* W, int X, int Y) {
    const TRect r = tb::WindowScreenRect(W->Handle());
    return {r.Left + X, r.Top + Y};
  }
  int MdiClientWidth() const {
    RECT r{};
    GetClientRect(Form1->ClientHandle(), &r);
    return r.right;
  }

  demo::TForm1* Form1 = nullptr;
};

TEST_F(PanelsSession, ThePanelsAreWhereTheDemoPutsThem) {
  EXPECT_EQ(Form1->DockablePanel->CurrentDock(), Form1->KovaMultiDock2);
  EXPECT_EQ(Form1->DockablePanel->Caption(), L"Theme");
  EXPECT_EQ(Form1->DockablePanel->ClientWidth(), 162);
  // IsChild accepts a descendant at any depth, so the list need not be a direct child of the
  // panel.
  EXPECT_TRUE(IsChild(Form1->DockablePanel->Handle(), Form1->ListBox1->Handle()));
  EXPECT_EQ(Form1->ListBox1->Items()->Count(), 3) << "the theme list";
  for (TKovaDockablePanel* p :
       {Form1->KovaDockablePanel1, Form1->KovaDockablePanel2, Form1->KovaDockablePanel3})
    EXPECT_EQ(p->CurrentDock(), Form1->KovaMultiDock3);
  EXPECT_EQ(Form1->KovaDockablePanel1->BorderSize(), 8);
  EXPECT_EQ(Form1->KovaMultiDock1->Thickness(), 1) << "an empty multi dock with FixAlign";
}

TEST_F(PanelsSession, TheThemePanelsOuterEdgeResizesAndLeavesTheFormThirtyTwoPixels) {
  TKovaDockablePanel* theme = Form1->DockablePanel;
  const int width = theme->Width();
  // Column width - 1 is the last one inside the panel, so the press lands on its outer edge.
  const vcl::TPoint edge = At(theme, width - 1, theme->Height() / 2);
  TInput().MoveTo(edge).Down().MoveTo({edge.X + 30, edge.Y}).Up();
  kova_test::PumpUntilQuiet();
  EXPECT_EQ(theme->Width(), width + 30);
  // DockedWidth leaves out the non-client part, which Width includes.
  EXPECT_EQ(theme->DockedWidth(), width + 30 - theme->NC().X);
  // Far to the right, still over the form (the capture sees no move outside it under Wine).
  const vcl::TPoint now = At(theme, theme->Width() - 1, theme->Height() / 2);
  const TRect form = tb::WindowScreenRect(Form1->Handle());
  // This asks for far more width than the form can give; the panel has to stop while the MDI
  // client area still has 32 pixels.
  TInput().MoveTo(now).Down().MoveTo({form.Right - 4, now.Y}).Up();
  kova_test::PumpUntilQuiet();
  EXPECT_EQ(MdiClientWidth(), 32);
}

TEST_F(PanelsSession, TheSplitBetweenDP1AndDP2MovesWithThePointer) {
  TKovaDockablePanel *dp1 = Form1->KovaDockablePanel1, *dp2 = Form1->KovaDockablePanel2;
  const int h1 = dp1->Height(), h2 = dp2->Height();
  // The split is grabbed on the last pixel row of "DP1". What "DP1" gains "DP2" loses: 25 pixels
  // down gives h1 + 25 and h2 - 25, with no gap between them.
  const vcl::TPoint split = At(dp1, dp1->Width() / 2, dp1->Height() - 1);
  TInput().MoveTo(split).Down().MoveTo({split.X, split.Y + 25}).Up();
  kova_test::PumpUntilQuiet();
  EXPECT_EQ(dp1->Height(), h1 + 25);
  EXPECT_EQ(dp2->Height(), h2 - 25);
  EXPECT_EQ(dp2->Top(), dp1->Top() + h1 + 25);
}

TEST_F(PanelsSession, DP3FloatsByItsCaptionAndDocksBack) {
  TKovaDockablePanel* dp3 = Form1->KovaDockablePanel3;
  // Half a small caption's height, plus 2 for the edge above it, is the caption's middle row: with
  // a metric of 17 that is 2 + 8 = 10.
  const vcl::TPoint caption = At(dp3, 20, 2 + GetSystemMetrics(SM_CYSMCAPTION) / 2);
  const TRect form = tb::WindowScreenRect(Form1->Handle());
  const vcl::TPoint middle{(form.Left + form.Right) / 2, (form.Top + form.Bottom) / 2};
  TInput().MoveTo(caption).Down().MoveTo({caption.X - 40, caption.Y}).MoveTo(middle).Up();
  kova_test::PumpUntilQuiet();
  ASSERT_TRUE(dp3->Floating());
  EXPECT_EQ(dp3->ClientWidth(), dp3->FloatingWidth());
  EXPECT_EQ(Form1->KovaMultiDock3->ShownPanels().size(), 2u);

  const TRect floating = tb::WindowScreenRect(dp3->FloatingWindowParent()->Handle());
  // The grip lies 4 pixels below the sizing frame, in the caption; on the frame itself the press
  // would resize the window instead of moving it.
  const vcl::TPoint grip{floating.Left + 20, floating.Top + GetSystemMetrics(SM_CYFRAME) + 4};
  const TRect dock = tb::WindowScreenRect(Form1->KovaMultiDock3->Handle());
  const vcl::TPoint target{(dock.Left + dock.Right) / 2, dock.Bottom - 20};
  TInput().MoveTo(grip).Down().MoveTo({grip.X + 30, grip.Y}).MoveTo(target).Up();
  kova_test::PumpUntilQuiet();
  EXPECT_EQ(dp3->CurrentDock(), Form1->KovaMultiDock3);
  ASSERT_EQ(Form1->KovaMultiDock3->ShownPanels().size(), 3u);
  EXPECT_EQ(Form1->KovaMultiDock3->ShownPanels().back(), dp3) << "dropped at the dock's end";
}

// Dropped low over "DP1", the panel goes between "DP1" and "DP2".
TEST_F(PanelsSession, APanelDroppedIntoAMultiDockTakesItsPlaceByThePointer) {
  TKovaDockablePanel* dp3 = Form1->KovaDockablePanel3;
  dp3->SetFloating(true);
  kova_test::PumpUntilQuiet();
  const TRect floating = tb::WindowScreenRect(dp3->FloatingWindowParent()->Handle());
  const vcl::TPoint grip{floating.Left + 20, floating.Top + GetSystemMetrics(SM_CYFRAME) + 4};
  // Measured only now, because "DP1" may have changed its size when "DP3" left the dock.
  const TRect dp1 = tb::WindowScreenRect(Form1->KovaDockablePanel1->Handle());
  const vcl::TPoint target{(dp1.Left + dp1.Right) / 2, dp1.Bottom - 20};
  TInput().MoveTo(grip).Down().MoveTo({grip.X + 30, grip.Y}).MoveTo(target).Up();
  kova_test::PumpUntilQuiet();
  ASSERT_EQ(dp3->CurrentDock(), Form1->KovaMultiDock3);
  const std::vector<TKovaDockablePanel*> order = Form1->KovaMultiDock3->ShownPanels();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], Form1->KovaDockablePanel1);
  EXPECT_EQ(order[1], dp3);
  EXPECT_EQ(order[2], Form1->KovaDockablePanel2);
}

TEST_F(PanelsSession, PositionsComeBackAfterAnExitAndAStart) {
  const std::map<std::string, std::string> defaults = Places(Form1);
  Form1->KovaDockablePanel3->SetFloatingPosition({300, 250});
  Form1->KovaDockablePanel3->SetFloating(true);
  Form1->DockablePanel->SetDockedWidth(190);
  Form1->KovaDockablePanel1->SetSplitHeight(140);
  Form1->KovaToolbar3->SetCurrentDock(Form1->TBDock3);
  Form1->KovaToolbar2->SetFloatingPosition({420, 330});
  Form1->KovaToolbar2->SetFloating(true);
  kova_test::PumpUntilQuiet();
  const std::map<std::string, std::string> moved = Places(Form1);
  // Without this check the test would also pass if none of the changes above had taken effect.
  ASSERT_NE(moved, defaults);
  Exit();
  Open();
  EXPECT_EQ(Places(Form1), moved);
}

class DamagedStore : public PanelsSession, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedStore, GivesTheDefaultLayoutWithoutAWord) {
  const std::map<std::string, std::string> defaults = Places(Form1);
  EXPECT_FALSE(Form1->LoadPositions(TempStore())) << "no store yet";
  // Deleted without the close handler, unlike Exit, so that the form opened next meets only the
  // text written below.
  delete Form1;
  {
    // The inner block closes the stream, which flushes the text to disk before Open reads the
    // file.
    const String file = TempStore();
    std::ofstream damaged(std::string(file.begin(), file.end()));
    damaged << GetParam();
  }
  Open();
  EXPECT_EQ(Places(Form1), defaults);
  EXPECT_FALSE(Form1->LoadPositions(TempStore()));
}

// The first store has a bad number, "12x", ahead of a section with a valid width of 400; the
// default layout is still expected, so one bad value rejects the whole store. In the second,
// 99999999999 is beyond a 32-bit integer, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStore,
    testing::Values("[KovaDockablePanel3]\nVisible=1\nFloating=1\nFloatLeft=12x\n"
                    "[DockablePanel]\nDPDockedWidth=400\n",
                    "[DockablePanel]\nVisible=1\nDPDockedWidth=99999999999\n",
                    "[KovaDockablePanel3]\nVisible=1\nFloating=0\nDockedTo=TBDock1\n",
                    "[KovaToolbar2]\nVisible=1\nDockedTo=NoSuchDock\n", "garbage\n"));

}  // namespace
