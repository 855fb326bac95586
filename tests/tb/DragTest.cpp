// The docking drag driven by real mouse and keyboard input: from dock to dock (turning), along a
// row and to a new row, to floating and back by a double click on the caption, Ctrl forcing
// floating, the docks a window may not go to, and Esc putting everything back.
#include <gtest/gtest.h>

#include "tests/tb/DockFixture.h"

using namespace tb;
using tb_test::DockFixture;
using tb_test::TFixedWindow;
using tb_test::TInput;
using vcl::TPoint;
using vcl::TRect;

namespace {

// W at 20 and O at 200 in the top dock's first row; W is dragged by its handle, 5 across and
// 12 down from its corner.
class DragTest : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    W = AddWindow(Dock(dpTop), L"W", 0, 20);
    O = AddWindow(Dock(dpTop), L"O", 0, 200);
    kova_test::PumpMessages();
    Handle = At(W->Handle(), kGrab.X, kGrab.Y);
  }

  // Presses on W's handle, moves through Via to To, and lets go there.
  void Drag(TPoint Via, TPoint To) { TInput().MoveTo(Handle).Down().MoveTo(Via).MoveTo(To).Up(); }

  TPoint ClientPointOf(TTBDock* D, int X, int Y) const { return D->ClientToScreen({X, Y}); }
  // A point well inside the form's client area, away from every dock.
  TPoint Middle() const {
    const TRect r = tb::WindowScreenRect(Form->Handle());
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  static constexpr TPoint kGrab{5, 12};
  TFixedWindow* W = nullptr;
  TFixedWindow* O = nullptr;
  TPoint Handle;
};

class SmoothOrOutline : public DragTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DragTest::SetUp();
    W->SetSmoothDrag(GetParam());
  }
};

TEST_P(SmoothOrOutline, DroppedOnTheLeftDockItTurnsVertical) {
  TTBDock* left = Dock(dpLeft);
  const TPoint target = ClientPointOf(left, 5, 100);
  Drag({target.X + 60, target.Y}, target);
  Settle();
  EXPECT_EQ(W->CurrentDock(), left);
  EXPECT_EQ(W->LastDock(), left);
  // Its turned docked size: 20 x 60 with the handle on top.
  EXPECT_EQ(vcl::TSize(W->Width(), W->Height()), vcl::TSize(24, 73));
  // The drop is committed: the row and the position it was dropped at (pointer less the grab).
  EXPECT_EQ(W->DockRow(), 0);
  EXPECT_EQ(W->DockPos(), 100 - kGrab.Y);
  EXPECT_EQ(Arrangement(left), "W 0,88 0,88 24x73 | thickness 24");
  EXPECT_EQ(Arrangement(Dock(dpTop)), "O 0,200 200,0 73x24 | thickness 24");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_P(SmoothOrOutline, EscPutsEverythingBack) {
  const TPoint target = ClientPointOf(Dock(dpLeft), 5, 100);
  TInput().MoveTo(Handle).Down().MoveTo({target.X + 60, target.Y}).MoveTo(target).Key(VK_ESCAPE).Up();
  Settle();
  EXPECT_EQ(W->CurrentDock(), Dock(dpTop));
  EXPECT_EQ(Arrangement(Dock(dpTop)), "W 0,20 20,0 73x24 | O 0,200 200,0 73x24 | thickness 24");
  EXPECT_EQ(Arrangement(Dock(dpLeft)), "thickness 0");
  EXPECT_EQ(W->DockPos(), 20);
  EXPECT_EQ(GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drag, SmoothOrOutline, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Smooth" : "Outline";
                         });

TEST_F(DragTest, APressWithoutMovingChangesNothing) {
  TInput().MoveTo(Handle).Down().Up();
  Settle();
  EXPECT_EQ(Arrangement(Dock(dpTop)), "W 0,20 20,0 73x24 | O 0,200 200,0 73x24 | thickness 24");
}

TEST_F(DragTest, AlongTheRowAndIntoANewRowBelowIt) {
  TTBDock* top = Dock(dpTop);
  const TPoint along = ClientPointOf(top, 100 + kGrab.X, kGrab.Y);
  Drag({along.X - 30, along.Y}, along);
  Settle();
  EXPECT_EQ(Arrangement(top), "W 0,100 100,0 73x24 | O 0,200 200,0 73x24 | thickness 24");
  // Below the dock, within the distance at which it still catches the pointer.
  Handle = At(W->Handle(), kGrab.X, kGrab.Y);
  const TPoint below = ClientPointOf(top, 50 + kGrab.X, 24 + 10);
  Drag({below.X, below.Y - 5}, below);
  Settle();
  // The commit also puts the dock's list in row order.
  EXPECT_EQ(Arrangement(top), "O 0,200 200,0 73x24 | W 1,50 50,24 73x24 | thickness 48");
  EXPECT_EQ(W->DockRow(), 1);
  EXPECT_EQ(O->DockRow(), 0);
}

// What a dock that arranges in its own way reads while a window moves live over it.
TEST_F(DragTest, ALiveDragTellsTheDockWhichWindowMovesAndWhetherAlongItsRow) {
  TTBDock* top = Dock(dpTop);
  // One letter per live move: A along its row, X across to another, N not told.
  std::string seen;
  W->OnMove = [&](vcl::TObject*) {
    seen += top->DraggingWindow() == W ? (top->DragMovingAlongRow() ? 'A' : 'X') : 'N';
  };
  const TPoint along = ClientPointOf(top, 100 + kGrab.X, kGrab.Y);
  Drag({along.X - 30, along.Y}, along);
  Settle();
  // The system may fold the moves into one.
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen, std::string(seen.size(), 'A'));
  EXPECT_EQ(top->DraggingWindow(), nullptr);
  seen.clear();
  Handle = At(W->Handle(), kGrab.X, kGrab.Y);
  const TPoint below = ClientPointOf(top, 100 + kGrab.X, 24 + 10);
  Drag({below.X, below.Y - 5}, below);
  Settle();
  EXPECT_FALSE(seen.empty());
  EXPECT_EQ(seen, std::string(seen.size(), 'X'));
}

TEST_F(DragTest, AboveTheFirstRowIsANewFirstRow) {
  TTBDock* top = Dock(dpTop);
  W->SetDockRow(1);  // W alone in the second row: dragged to the top edge it goes first
  kova_test::PumpMessages();
  Handle = At(W->Handle(), kGrab.X, kGrab.Y);
  const TPoint above = ClientPointOf(top, 20 + kGrab.X, 1);
  Drag({above.X + 10, above.Y}, above);
  Settle();
  EXPECT_EQ(Arrangement(top), "W 0,20 20,0 73x24 | O 1,200 200,24 73x24 | thickness 48");
}

TEST_F(DragTest, AwayFromTheDocksItFloatsAndADoubleClickOnTheCaptionDocksItAgain) {
  const TPoint p = Middle();
  Drag({p.X - 20, p.Y}, p);
  Settle();
  ASSERT_TRUE(W->Floating());
  TTBFloatingWindowParent* floating = W->FloatingWindowParent();
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
  EXPECT_EQ(tb::WindowScreenRect(floating->Handle()).TopLeft(),
            TPoint(p.X - kGrab.X, p.Y - kGrab.Y));
  EXPECT_EQ(W->FloatingPosition(), TPoint(p.X - kGrab.X, p.Y - kGrab.Y));
  const TRect client = floating->ClientRect();
  EXPECT_EQ(vcl::TSize(client.Width(), client.Height()), W->Floated);
  EXPECT_EQ(Arrangement(Dock(dpTop)), "O 0,200 200,0 73x24 | thickness 24");

  const TTBFloatingFrame frame = W->FloatingFrame();
  const TPoint caption = At(floating->Handle(), frame.BorderSize.X + 20, frame.BorderSize.Y + 4);
  TInput().MoveTo(caption).Click().Click();
  Settle();
  EXPECT_EQ(W->CurrentDock(), Dock(dpTop));
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
  // Back at the row and position it had: those stay while it floats.
  EXPECT_EQ(Arrangement(Dock(dpTop)), "O 0,200 200,0 73x24 | W 0,20 20,0 73x24 | thickness 24");
}

TEST_F(DragTest, DraggingTheFloatingCaptionDocksIt) {
  W->SetFloatingPosition({300, 300});
  W->SetFloating(true);
  TTBFloatingWindowParent* floating = W->FloatingWindowParent();
  kova_test::PumpMessages();
  const TTBFloatingFrame frame = W->FloatingFrame();
  const TPoint caption = At(floating->Handle(), frame.BorderSize.X + 10, frame.BorderSize.Y + 4);
  const TPoint target = ClientPointOf(Dock(dpRight), -3, 60);
  TInput().MoveTo(caption).Down().MoveTo({target.X - 50, target.Y}).MoveTo(target).Up();
  Settle();
  EXPECT_EQ(W->CurrentDock(), Dock(dpRight));
  EXPECT_EQ(vcl::TSize(W->Width(), W->Height()), vcl::TSize(24, 73));
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
}

TEST_F(DragTest, CtrlForcesFloatingOverADock) {
  const TPoint target = ClientPointOf(Dock(dpLeft), 5, 100);
  TInput().KeyDown(VK_CONTROL).MoveTo(Handle).Down().MoveTo({target.X + 60, target.Y}).MoveTo(target).Up().KeyUp(VK_CONTROL);
  Settle();
  EXPECT_TRUE(W->Floating());
}

TEST_F(DragTest, ADockTheWindowMayNotGoToIsPassedOver) {
  W->SetDockableTo(DockableBit(dpTop) | DockableBit(dpBottom));
  const TPoint target = ClientPointOf(Dock(dpLeft), 5, 100);
  Drag({target.X + 60, target.Y}, target);
  Settle();
  EXPECT_TRUE(W->Floating());
  EXPECT_EQ(Arrangement(Dock(dpLeft)), "thickness 0");
}

TEST_F(DragTest, AWindowThatMayNotFloatStaysWithTheLastDockItWasOver) {
  W->SetDockMode(dmCannotFloat);
  const TPoint p = Middle();
  Drag({p.X - 20, p.Y}, p);
  Settle();
  EXPECT_EQ(W->CurrentDock(), Dock(dpTop));
  EXPECT_FALSE(W->Floating());
}

TEST_F(DragTest, AWindowThatMayNotChangeDocksOnlyMovesInItsOwn) {
  W->SetDockMode(dmCannotFloatOrChangeDocks);
  const TPoint target = ClientPointOf(Dock(dpLeft), 5, 100);
  Drag({target.X + 60, target.Y}, target);
  Settle();
  EXPECT_EQ(W->CurrentDock(), Dock(dpTop));
  EXPECT_EQ(Arrangement(Dock(dpLeft)), "thickness 0");
}

TEST_F(DragTest, ADoubleClickOnTheHandleFloatsTheWindowUnlessTurnedOff) {
  W->SetDblClickUndock(false);
  TInput().MoveTo(Handle).Click().Click();
  Settle();
  EXPECT_EQ(W->CurrentDock(), Dock(dpTop));
  W->SetDblClickUndock(true);
  // Far enough in time from the clicks before.
  Sleep(GetDoubleClickTime() + 50);
  TInput().MoveTo(Handle).Click().Click();
  Settle();
  EXPECT_TRUE(W->Floating());
}

// A window that keeps the floating size it is given, as resizable panels do.
class TResizableWindow : public TFixedWindow {
 public:
  using TFixedWindow::TFixedWindow;
  vcl::TSize MinClient{40, 16};

 protected:
  void SizeChanging(int AWidth, int AHeight) override {
    if (Floating()) Floated = {AWidth, AHeight};
  }
  void GetMinMaxSize(vcl::TSize& Min, vcl::TSize& Max) override {
    Min = MinClient;
    Max = {};
  }
};

class FloatingResizeTest : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    W = new TResizableWindow(Form);
    W->SetParent(Dock(dpTop));
    W->SetFloatingPosition({300, 300});
    W->SetFloating(true);
    Floating = W->FloatingWindowParent();
    kova_test::PumpMessages();
    Start = tb::WindowScreenRect(Floating->Handle());
  }
  // The middle of the right edge, and the bottom-left corner.
  TPoint RightEdge() const { return {Start.Right - 1, (Start.Top + Start.Bottom) / 2}; }
  TPoint BottomLeft() const { return {Start.Left, Start.Bottom - 1}; }
  vcl::TSize ClientSize() const {
    const TRect r = Floating->ClientRect();
    return {r.Width(), r.Height()};
  }
  TResizableWindow* W = nullptr;
  TTBFloatingWindowParent* Floating = nullptr;
  TRect Start;
};

TEST_F(FloatingResizeTest, TheEdgesResizeAndTheWindowFollows) {
  TInput().MoveTo(RightEdge()).Down().MoveTo({RightEdge().X + 30, RightEdge().Y}).Up();
  Settle();
  EXPECT_EQ(tb::WindowScreenRect(Floating->Handle()), TRect(Start.Left, Start.Top, Start.Right + 30, Start.Bottom));
  EXPECT_EQ(ClientSize(), vcl::TSize(120, 30));
  EXPECT_EQ(W->BoundsRect(), TRect(0, 0, 120, 30));
  EXPECT_EQ(W->Floated, vcl::TSize(120, 30));
}

TEST_F(FloatingResizeTest, AMovedEdgeStopsAtTheSmallestSizeAndTheOtherEdgeStays) {
  TInput().MoveTo(BottomLeft()).Down().MoveTo({BottomLeft().X + 200, BottomLeft().Y - 200}).Up();
  Settle();
  EXPECT_EQ(ClientSize(), W->MinClient);
  const TRect r = tb::WindowScreenRect(Floating->Handle());
  EXPECT_EQ(r.Right, Start.Right);
  EXPECT_EQ(r.Top, Start.Top);
}

TEST_F(FloatingResizeTest, EscGivesTheSizeBackAndAFixedWindowHasNoEdges) {
  TInput().MoveTo(RightEdge()).Down().MoveTo({RightEdge().X + 30, RightEdge().Y}).Key(VK_ESCAPE).Up();
  Settle();
  EXPECT_EQ(tb::WindowScreenRect(Floating->Handle()), Start);
  W->SetResizable(false);
  EXPECT_EQ(SendMessageW(Floating->Handle(), WM_NCHITTEST, 0, MAKELPARAM(RightEdge().X, RightEdge().Y)),
            HT_TB_BORDER);
}

}  // namespace
