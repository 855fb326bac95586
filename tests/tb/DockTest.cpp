// Docks and dockable windows as real windows: the arrangement in rows, full-size windows, rows
// that collapse, the dock's thickness; the non-client frames against the geometry table; the
// close buttons; floating windows; the dock's background.
#include <gtest/gtest.h>

#include <climits>

#include "tb/TBGeometry.h"
#include "tests/tb/DockFixture.h"
#include "vcl/StdCtrls.h"
#include "vcl/TestPixels.h"

using namespace tb;
using tb_test::DockFixture;
using tb_test::TFixedWindow;
using vcl::TRect;

namespace {

// ---- Arrangement --------------------------------------------------------------------------

// A 60 x 20 client docked at the top has the 2 px border and the 9 px double handle: 73 x 24.
TEST_F(DockFixture, WindowsGoInRowsByDockRowAndAlongByDockPos) {
  // Each entry of the text reads name, row and position, left and top, size. C gives row 5, but
  // with rows 1 to 4 empty it comes out in row 1, at y 24. D follows B in row 0: 100 + 73 = 173.
  // Two rows of 24 make the thickness 48.
  TTBDock* top = Dock(dpTop);
  AddWindow(top, L"A", 0, 0);
  AddWindow(top, L"B", 0, 100);
  AddWindow(top, L"C", 5, 10);
  AddWindow(top, L"D", 0, -1);  // no position yet: after the others of its row
  EXPECT_EQ(Arrangement(top),
            "A 0,0 0,0 73x24 | B 0,100 100,0 73x24 | C 1,10 10,24 73x24 | D 0,173 173,0 73x24 | "
            "thickness 48");
}

TEST_F(DockFixture, OverlappingWindowsArePushedAlong) {
  // A covers 10 to 83, so B, which asks for 20, is moved to 83. The position reported for B is the
  // one it got, not the one it asked for.
  TTBDock* top = Dock(dpTop);
  AddWindow(top, L"A", 0, 10);
  AddWindow(top, L"B", 0, 20);
  EXPECT_EQ(Arrangement(top), "A 0,10 10,0 73x24 | B 0,83 83,0 73x24 | thickness 24");
}

TEST_F(DockFixture, AFullSizeWindowSpansTheDockAloneInItsRow) {
  TTBDock* top = Dock(dpTop);
  TFixedWindow* full = AddWindow(top, L"F", 0, 40);
  // Full size overrides the position given above: F starts at 0 instead of 40. A asks for row 0
  // too, but F shares its row with no other window, so A goes to row 1 and keeps its position 50.
  full->SetFullSize(true);
  AddWindow(top, L"A", 0, 50);
  // The width comes from the form, so the expected text is built from it. The guard below leaves
  // room for A at 50, which ends at 123, so that its position is not changed by a narrow dock.
  const int length = top->ClientWidth();
  ASSERT_GT(length, 200);
  EXPECT_EQ(Arrangement(top), "F 0,0 0,0 " + std::to_string(length) + "x24 | A 1,50 50,24 73x24 | "
                                                                        "thickness 48");
}

// Positions past the last row and the dock's end put the window at the end of the last row,
// inside the dock; windows without a position follow the last one without overflowing.
TEST_F(DockFixture, PositionsPastTheLastRowAndTheEndStayInTheDock) {
  TTBDock* top = Dock(dpTop);
  // The last position at which a window 73 wide still fits.
  const int end = top->ClientWidth() - 73;
  AddWindow(top, L"A", 0, 0);
  // The largest int for row and position: adding a row height or a window width to it without a
  // limit first would overflow. B lands in row 1, the one after A's.
  AddWindow(top, L"B", INT_MAX, INT_MAX);
  AddWindow(top, L"C", INT_MAX, -1);
  // B and C share row 1 and both want its end. C has no position and follows B, so C takes the
  // last place and B moves back by one width, to end - 73.
  EXPECT_EQ(Arrangement(top), "A 0,0 0,0 73x24 | B 1," + std::to_string(end - 73) + " " +
                                  std::to_string(end - 73) + ",24 73x24 | C 1," +
                                  std::to_string(end) + " " + std::to_string(end) +
                                  ",24 73x24 | thickness 48");
}

TEST_F(DockFixture, EmptyRowsCollapseAndAnEmptyDockHasNoThickness) {
  TTBDock* top = Dock(dpTop);
  TFixedWindow* a = AddWindow(top, L"A", 0, 0);
  TFixedWindow* c = AddWindow(top, L"C", 1, 30);
  EXPECT_EQ(Arrangement(top), "A 0,0 0,0 73x24 | C 1,30 30,24 73x24 | thickness 48");
  // Hiding A empties row 0, so C's row is renumbered from 1 to 0 and C moves up from y 24 to 0.
  // Its position along the row stays 30.
  a->Hide();
  EXPECT_EQ(Arrangement(top), "C 0,30 30,0 73x24 | thickness 24");
  c->Hide();
  EXPECT_EQ(Arrangement(top), "thickness 0");
  // With FixAlign an empty dock keeps a thickness of 1 instead of 0.
  top->SetFixAlign(true);
  EXPECT_EQ(Arrangement(top), "thickness 1");
  // A comes back to the row and position it had. C is still hidden and is not in the text.
  a->Show();
  EXPECT_EQ(Arrangement(top), "A 0,0 0,0 73x24 | thickness 24");
  // The docks below take the room the dock gives up or needs.
  EXPECT_EQ(Dock(dpLeft)->Top(), 24);
}

TEST_F(DockFixture, AVerticalDockTurnsItsWindowsAndStacksRowsSideBySide) {
  // The client turns from 60 x 20 to 20 x 60 and the handle lies on top, which gives 24 x 73. Rows
  // now go across, so B in row 1 is at x 24, and its position 5 is its y.
  TTBDock* left = Dock(dpLeft);
  AddWindow(left, L"A", 0, 0);
  AddWindow(left, L"B", 1, 5);
  EXPECT_EQ(Arrangement(left), "A 0,0 0,0 24x73 | B 1,5 24,5 24x73 | thickness 48");
  // Turning the dock itself keeps rows and positions and swaps the axes: B goes from (24, 5) to
  // (5, 24).
  left->SetPosition(dpTop);
  EXPECT_EQ(Arrangement(left), "A 0,0 0,0 73x24 | B 1,5 5,24 73x24 | thickness 48");
}

TEST_F(DockFixture, APlainWindowKeepsItsClientSizeWhateverFrameItGets) {
  // This base class is used directly, without the fixed window's turning. The bounds set before it
  // has a parent are its client size, 50 x 20. Docked at the top it adds 2 px on each side and the
  // 9 px handle: 50 + 4 + 9 = 63 by 24.
  auto* w = new TTBCustomDockableWindow(Form);
  w->SetName(L"Plain");
  w->SetBounds(0, 0, 50, 20);
  w->SetParent(Dock(dpTop));
  EXPECT_EQ(Arrangement(Dock(dpTop)), "Plain 0,0 0,0 63x24 | thickness 24");
  // Without dragging there is no handle, so the width is 50 + 4 = 54.
  Dock(dpTop)->SetAllowDrag(false);
  EXPECT_EQ(Arrangement(Dock(dpTop)), "Plain 0,0 0,0 54x24 | thickness 24");
  // Back to exactly 63: the frame changes must not wear away or add to the client size.
  Dock(dpTop)->SetAllowDrag(true);
  EXPECT_EQ(Arrangement(Dock(dpTop)), "Plain 0,0 0,0 63x24 | thickness 24");
  // Floating, the window itself has no frame, so its bounds are the bare client size again.
  w->SetFloating(true);
  EXPECT_EQ(w->BoundsRect(), TRect(0, 0, 50, 20));
  // On a vertical dock the handle takes height instead: 20 + 4 + 9 = 33, and 50 + 4 = 54 wide. The
  // client is not turned, so the dock is as thick as the window is wide.
  w->SetCurrentDock(Dock(dpLeft));
  EXPECT_EQ(Arrangement(Dock(dpLeft)), "Plain 0,0 0,0 54x33 | thickness 54");
}

TEST_F(DockFixture, ADockTakesOnlyDockableWindows) {
  auto* edit = new vcl::TEdit(Form);
  EXPECT_EQ(kova_test::ThrownBy([&] { edit->SetParent(Dock(dpTop)); }),
            "EInvalidOperation: Cannot insert TEdit into TTBDock");
  // The refused insertion must leave both sides as they were: no parent for the edit and no
  // control in the dock.
  EXPECT_EQ(edit->Parent(), nullptr);
  EXPECT_EQ(Dock(dpTop)->ControlCount(), 0);
}

// ---- Frames against the geometry table ----------------------------------------------------

struct DockedFrameCase {
  // One combination of settings. The test gives the same values to a real docked window and to the
  // geometry function, then compares the two.
  TTBDockPosition Position;
  // Set on the dock, while the style and the close button are set on the window.
  bool AllowDrag;
  TTBDragHandleStyle Style;
  bool CloseButton;
};

TEST_F(DockFixture, DockedFramesAreTheGeometryTables) {
  const DockedFrameCase cases[] = {
      {dpTop, true, dhDouble, false},   {dpTop, true, dhSingle, false},
      {dpTop, true, dhNone, false},     {dpTop, true, dhNone, true},
      {dpTop, false, dhDouble, true},   {dpLeft, true, dhDouble, false},
      {dpRight, true, dhSingle, true},  {dpBottom, false, dhSingle, false},
  };
  for (const DockedFrameCase& c : cases) {
    TTBDock* dock = Dock(c.Position);
    // Set for each case, because the cases share docks and the value stays on the dock from one to
    // the next.
    dock->SetAllowDrag(c.AllowDrag);
    TFixedWindow* w = AddWindow(dock, L"W", 0, 0);
    w->SetDragHandleStyle(c.Style);
    w->SetCloseButtonWhenDocked(c.CloseButton);
    // The same case as plain data for the geometry table; nothing is read back from the window, so
    // the two sides stay independent.
    TTBDockedFrame frame;
    frame.Vertical = IsVerticalDock(c.Position);
    frame.AllowDrag = c.AllowDrag;
    frame.DragHandleStyle = c.Style;
    frame.CloseButtonWhenDocked = c.CloseButton;
    // The loop runs the same checks for all cases, so the text says which one failed.
    const std::string name = "position " + std::to_string(c.Position) + " drag " +
                             std::to_string(c.AllowDrag) + " style " + std::to_string(c.Style) +
                             " close " + std::to_string(c.CloseButton);
    EXPECT_EQ(tb_test::MeasuredFrame(w->Handle()), DockedNonClient(frame)) << name;
    // The client area that Windows reports must also agree with the size the window calculates for
    // this dock.
    const TRect client = w->ClientRect();
    EXPECT_EQ(vcl::TSize(client.Width(), client.Height()), w->CalcClientSize(dock, {})) << name;
    // The next case may use the same dock, and a window left there would share its row.
    delete w;
  }
}

TEST_F(DockFixture, DockedHitTestAnswersTheTablesCodes) {
  TFixedWindow* w = AddWindow(Dock(dpTop), L"W", 0, 0);
  w->SetCloseButtonWhenDocked(true);
  kova_test::PumpMessages();
  // WM_NCHITTEST takes screen coordinates, so the points below are offsets from this corner.
  const TRect r = tb::WindowScreenRect(w->Handle());
  auto hit = [&](int x, int y) {
    return SendMessageW(w->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.Left + x, r.Top + y));
  };
  // Handle 14 wide: the close button is 2..14 both ways; the client starts at x 16.
  EXPECT_EQ(hit(8, 8), HT_TB_CLOSE);
  // Under the button but still within the handle, which runs the full height: y 18 is past the
  // button's end at 14.
  EXPECT_EQ(hit(8, 18), HT_TB_BORDER);
  EXPECT_EQ(hit(r.Width() - 1, 10), HT_TB_BORDER);
  EXPECT_EQ(hit(30, 10), HTCLIENT);
  // Taking the handle away makes the window narrower but leaves its corner in place, so r.Left and
  // r.Top still hold while r.Width() no longer does. The border now answers HTNOWHERE, so it gives
  // nothing to drag by.
  Dock(dpTop)->SetAllowDrag(false);
  EXPECT_EQ(SendMessageW(w->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.Left + 1, r.Top + 1)),
            HTNOWHERE);
}

struct FloatingFrameCase {
  // Set on the window and copied into the frame data, as in the docked cases.
  bool ShowCaption, CloseButton, Resizable;
};

TEST_F(DockFixture, FloatingFramesAreTheGeometryTables) {
  const FloatingFrameCase cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const FloatingFrameCase& c : cases) {
    TFixedWindow* w = AddWindow(Dock(dpTop), L"W", 0, 0);
    w->SetShowCaption(c.ShowCaption);
    w->SetCloseButton(c.CloseButton);
    w->SetResizable(c.Resizable);
    w->SetFloatingPosition({300, 300});
    w->SetFloating(true);
    TTBFloatingWindowParent* floating = w->FloatingWindowParent();
    // The checks below use this window and its handle, so the test stops here if either is
    // missing.
    ASSERT_TRUE(floating && floating->HandleAllocated());
    TTBFloatingFrame frame;
    // Border and caption sizes depend on the system's settings, so they are asked for and not
    // written as numbers.
    frame.BorderSize = {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
    frame.ShowCaption = c.ShowCaption;
    frame.CloseButton = c.CloseButton;
    frame.Resizable = c.Resizable;
    frame.SmallCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    const std::string name = "caption " + std::to_string(c.ShowCaption) + " close " +
                             std::to_string(c.CloseButton) + " resizable " +
                             std::to_string(c.Resizable);
    EXPECT_EQ(tb_test::MeasuredFrame(floating->Handle()), FloatingNonClient(frame)) << name;
    // The carried window has no frame and fills the floating window's client area.
    EXPECT_EQ(tb_test::MeasuredFrame(w->Handle()), TRect()) << name;
    const TRect client = floating->ClientRect();
    EXPECT_EQ(vcl::TSize(client.Width(), client.Height()), w->Floated) << name;
    EXPECT_EQ(w->BoundsRect(), TRect(0, 0, w->Floated.cx, w->Floated.cy)) << name;

    // The outer rectangle, frame included: the points tested are counted from its corner, not from
    // the client area's.
    const TRect r = tb::WindowScreenRect(floating->Handle());
    auto hit = [&](vcl::TPoint p) {
      return SendMessageW(floating->Handle(), WM_NCHITTEST, 0,
                          MAKELPARAM(r.Left + p.X, r.Top + p.Y));
    };
    const vcl::TSize size{client.Width(), client.Height()};
    // The middle of the right edge, a point near each top corner, and one near the bottom. The
    // expected codes come from FloatingHitTest, so the test holds for other system border sizes
    // and for frames without a caption or button.
    for (vcl::TPoint p : {vcl::TPoint{r.Width() - 1, r.Height() / 2}, vcl::TPoint{8, 8},
                          vcl::TPoint{r.Width() - 8, 8}, vcl::TPoint{20, r.Height() - 10}})
      EXPECT_EQ(hit(p), FloatingHitTest(frame, size, p)) << name << " at " << p.X << ',' << p.Y;
    delete w;
  }
}

// ---- Close buttons ------------------------------------------------------------------------

class CloseButtonTest : public DockFixture {
 protected:
  void SetUp() override {
    // The base sets up the form and docks first; Dock() below needs them.
    DockFixture::SetUp();
    W = AddWindow(Dock(dpTop), L"W", 0, 0);
    W->SetCloseButtonWhenDocked(true);
    W->OnClose = [this](vcl::TObject*) { ++Closed; };
    kova_test::PumpMessages();
    const TRect button = W->GetDockedCloseButtonRect(false);
    // The middle of the button, turned from window to screen coordinates, because the tests move
    // the real pointer there. It holds for the docked window at this place.
    Button = At(W->Handle(), (button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
  }
  TFixedWindow* W = nullptr;
  vcl::TPoint Button;
  // How many times OnClose ran, so a test can tell a single close from none or a repeated one.
  int Closed = 0;
};

TEST_F(CloseButtonTest, AReleaseOnTheButtonClosesTheWindow) {
  tb_test::TInput().MoveTo(Button).Down().Up();
  Settle();
  // Closing hides the window and does not destroy it, so W can still be asked about its state
  // below.
  EXPECT_FALSE(W->Visible());
  EXPECT_FALSE(IsWindowVisible(W->Handle()));
  EXPECT_EQ(Closed, 1);
  // W was the dock's one window, so its row collapses.
  EXPECT_EQ(Dock(dpTop)->Thickness(), 0);
  EXPECT_FALSE(W->CloseButtonDown());
}

TEST_F(CloseButtonTest, AReleaseElsewhereLeavesItOpen) {
  // The button is 12 wide, so 40 px to the right of its middle is well outside it.
  tb_test::TInput().MoveTo(Button).Down().MoveTo({Button.X + 40, Button.Y}).Up();
  Settle();
  EXPECT_TRUE(W->Visible());
  EXPECT_EQ(Closed, 0);
  // The release has to end the mouse capture even when nothing is closed, or later mouse input
  // would still go to this window.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CloseButtonTest, ThePointerOverTheButtonMakesItHot) {
  tb_test::TInput().MoveTo(Button);
  Settle();
  EXPECT_TRUE(W->CloseButtonHover());
  // No button is pressed here: hovering follows the pointer alone and has to end when it leaves.
  tb_test::TInput().MoveTo({Button.X + 30, Button.Y});
  Settle();
  EXPECT_FALSE(W->CloseButtonHover());
}

TEST_F(CloseButtonTest, CloseQueryCanRefuse) {
  // The query comes before the close. Setting CanClose to false keeps the window visible, and
  // OnClose does not run.
  W->OnCloseQuery = [](vcl::TObject*, bool& CanClose) { CanClose = false; };
  tb_test::TInput().MoveTo(Button).Down().Up();
  Settle();
  EXPECT_TRUE(W->Visible());
  EXPECT_EQ(Closed, 0);
}

TEST_F(CloseButtonTest, TheFloatingCaptionsButtonClosesTooAndTheFloatingWindowHides) {
  W->SetFloatingPosition({300, 300});
  W->SetFloating(true);
  TTBFloatingWindowParent* floating = W->FloatingWindowParent();
  kova_test::PumpMessages();
  // Button from SetUp belongs to the docked frame; the caption's button has its own place, worked
  // out from the floating frame and the client width.
  const TRect r = FloatingCloseButtonRect(W->FloatingFrame(), floating->ClientWidth());
  tb_test::TInput()
      .MoveTo(At(floating->Handle(), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2))
      .Down()
      .Up();
  Settle();
  EXPECT_FALSE(W->Visible());
  EXPECT_EQ(Closed, 1);
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
  // Showing the carried window also brings back the floating window around it.
  W->Show();
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
}

// ---- Floating and docking by program ------------------------------------------------------

TEST_F(DockFixture, TheFloatingWindowIsAToolWindowOwnedByTheForm) {
  TFixedWindow* w = AddWindow(Dock(dpTop), L"W", 0, 0);
  w->SetFloatingPosition({250, 260});
  w->SetFloating(true);
  TTBFloatingWindowParent* floating = w->FloatingWindowParent();
  EXPECT_TRUE(w->Floating());
  EXPECT_EQ(w->CurrentDock(), nullptr);
  EXPECT_EQ(floating->DockableWindow(), w);
  // An owned window stays above its owner in the z-order, and Windows destroys it along with the
  // owner.
  EXPECT_EQ(GetWindow(floating->Handle(), GW_OWNER), Form->Handle());
  EXPECT_TRUE(GetWindowLongPtrW(floating->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  // The floating position is the corner of the outer frame, not of the client area.
  EXPECT_EQ(tb::WindowScreenRect(floating->Handle()).TopLeft(), vcl::TPoint(250, 260));
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
  EXPECT_EQ(Dock(dpTop)->Thickness(), 0);
  w->Hide();
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
  w->Show();
  // The application going inactive hides it; coming back shows it again.
  SendMessageW(floating->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(floating->Handle()));
  // Only the floating window is hidden; W still counts as visible, which tells this case apart
  // from Hide() above.
  EXPECT_TRUE(w->Visible());
  SendMessageW(floating->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(floating->Handle()));
}

TEST_F(DockFixture, DockingAgainGoesToTheLastDockOrTheDefaultDock) {
  TFixedWindow* w = AddWindow(Dock(dpLeft), L"W", 0, 0);
  EXPECT_EQ(w->LastDock(), Dock(dpLeft));
  w->SetFloating(true);
  // Ending the floating state without naming a dock returns W to its last dock.
  w->SetFloating(false);
  EXPECT_EQ(w->CurrentDock(), Dock(dpLeft));
  // From here the default dock is taken, although W last sat in the left one.
  w->SetUseLastDock(false);
  w->SetDefaultDock(Dock(dpBottom));
  w->SetFloating(true);
  w->SetFloating(false);
  EXPECT_EQ(w->CurrentDock(), Dock(dpBottom));
  // W turns back to 73 x 24 on the horizontal dock.
  EXPECT_EQ(Arrangement(Dock(dpBottom)), "W 0,0 0,0 73x24 | thickness 24");
}

TEST_F(DockFixture, AWindowWithNoDockToGoBackToSaysSo) {
  // Never put in a dock and given no default one, so there is nowhere to go.
  auto* w = new TFixedWindow(Form);
  w->SetName(L"Loose");
  w->SetFloating(true);
  EXPECT_EQ(kova_test::ThrownBy([&] { w->SetFloating(false); }),
            "EInvalidOperation: 'Loose' has no dock to return to");
  // The failed call must leave the window floating, not halfway between two states.
  EXPECT_TRUE(w->Floating());
}

TEST_F(DockFixture, DockChangesAreAnnouncedBeforeAndAfter) {
  TFixedWindow* w = AddWindow(Dock(dpTop), L"W", 0, 0);
  std::string events;
  w->OnDockChanging = [&](vcl::TObject*, bool Floating, TTBDock* To) {
    // Floating is tested first, because To has a meaning here only when the window is going to a
    // dock.
    events += std::string("changing ") + (Floating ? "floating" : To ? "docked" : "none") + "; ";
  };
  w->OnDockChanged = [&](vcl::TObject* Sender) {
    // The handler reads the state from the sender, which shows that the new state is already in
    // place when OnDockChanged runs.
    auto* self = static_cast<TTBCustomDockableWindow*>(Sender);
    events += std::string("changed ") + (self->Floating() ? "floating" : "docked") + "; ";
  };
  w->SetFloating(true);
  w->SetCurrentDock(Dock(dpRight));
  // One pair for each change, with the announcement before the result.
  EXPECT_EQ(events, "changing floating; changed floating; changing docked; changed docked; ");
}

// ---- Printing -----------------------------------------------------------------------------

TEST_F(DockFixture, PrintingGivesTheFrameAndTheClientAsTheScreenHasThem) {
  TFixedWindow* w = AddWindow(Dock(dpTop), L"W", 0, 0);
  w->SetColor(vcl::clYellow);
  // As large as the whole window, frame included, because WM_PRINT with PRF_NONCLIENT draws from
  // the window's outer corner.
  vcl::TBitmap picture(w->Width(), w->Height());
  SendMessageW(w->Handle(), WM_PRINT, WPARAM(picture.Canvas()->Handle()),
               PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
  const vcl::TColor highlight = vcl::TColor(GetSysColor(COLOR_BTNHIGHLIGHT));
  const vcl::TColor shadow = vcl::TColor(GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(kova_test::PixelAt(picture, 0, 0), highlight);  // the raised border
  // The opposite corner has the dark edge of the same raised border.
  EXPECT_EQ(kova_test::PixelAt(picture, w->Width() - 1, w->Height() - 1), shadow);
  EXPECT_EQ(kova_test::PixelAt(picture, 12, 12), vcl::clYellow);  // the client starts at 11
  EXPECT_EQ(kova_test::PixelAt(picture, 10, 12), vcl::clYellow);  // the frame has its colour
  EXPECT_EQ(kova_test::PixelAt(picture, 3, 3), highlight);        // a grip line's light edge
  kova_test::SaveIfFailed(picture, L"PrintedDockedWindow");

  w->SetFloatingPosition({300, 300});
  w->SetFloating(true);
  TTBFloatingWindowParent* floating = w->FloatingWindowParent();
  vcl::TBitmap floated(floating->Width(), floating->Height());
  // PRF_CHILDREN is needed here: the yellow client belongs to W, a child of the floating window.
  SendMessageW(floating->Handle(), WM_PRINT, WPARAM(floated.Canvas()->Handle()),
               PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN);
  const TTBFloatingFrame frame = w->FloatingFrame();
  const TRect caption = FloatingCaptionRect(frame, floating->ClientWidth(), true);
  // Whether the window is active depends on the desktop at that moment, so the expected colour
  // follows the window's own state.
  const int captionColor = floating->InactiveCaption() ? COLOR_INACTIVECAPTION : COLOR_ACTIVECAPTION;
  EXPECT_EQ(kova_test::PixelAt(floated, caption.Right - 2, caption.Bottom - 1),
            vcl::TColor(GetSysColor(captionColor)));
  // Left and Top are the thickness of the frame on those sides, so the point below is 5 px inside
  // the client area.
  const TRect nc = FloatingNonClient(frame);
  EXPECT_EQ(kova_test::PixelAt(floated, nc.Left + 5, nc.Top + 5), vcl::clYellow);
  kova_test::SaveIfFailed(floated, L"PrintedFloatingWindow");
}

// ---- Background ---------------------------------------------------------------------------

// A 2 x 2 bitmap: red, green on top; blue, white below.
std::unique_ptr<vcl::TBitmap> Checker() {
  auto bitmap = std::make_unique<vcl::TBitmap>(2, 2);
  bitmap->Canvas()->SetPixels(0, 0, vcl::clRed);
  bitmap->Canvas()->SetPixels(1, 0, vcl::clLime);
  bitmap->Canvas()->SetPixels(0, 1, vcl::clBlue);
  bitmap->Canvas()->SetPixels(1, 1, vcl::clWhite);
  return bitmap;
}

TEST_F(DockFixture, TheBackgroundIsTiledFromTheDocksCorner) {
  TTBDock* top = Dock(dpTop);
  EXPECT_FALSE(top->UsingBackground());
  // The temporary bitmap is destroyed at the end of this statement, so the drawing below cannot be
  // reading from it.
  top->SetBackground(Checker().get());
  EXPECT_TRUE(top->UsingBackground());
  vcl::TBitmap target(6, 6);
  // The dock's client rectangle one pixel up and left of the bitmap.
  top->DrawBackground(target.Canvas()->Handle(), vcl::Bounds(-1, -1, 7, 7));
  // With the offset, target (x, y) is dock (x + 1, y + 1), and the tile repeats every 2 px. So (0,
  // 0) is tile (1, 1), white; (1, 0) is dock (2, 1), tile (0, 1), blue; (5, 5) is dock (6, 6),
  // tile (0, 0), red.
  EXPECT_EQ(kova_test::PixelAt(target, 0, 0), vcl::clWhite);
  EXPECT_EQ(kova_test::PixelAt(target, 1, 0), vcl::clBlue);
  EXPECT_EQ(kova_test::PixelAt(target, 0, 1), vcl::clLime);
  EXPECT_EQ(kova_test::PixelAt(target, 1, 1), vcl::clRed);
  EXPECT_EQ(kova_test::PixelAt(target, 5, 5), vcl::clRed);
  kova_test::SaveIfFailed(target, L"DockBackgroundTiles");
}

TEST_F(DockFixture, DockedWindowsShowTheBackgroundWhereItIsBehindThem) {
  TTBDock* top = Dock(dpTop);
  // Position 1 plus the 11 px of border and handle makes x 12. With both coordinates even, the
  // client's first pixel falls on the tile's first pixel, red.
  TFixedWindow* w = AddWindow(top, L"W", 0, 1);  // client at dock (12, 2): even, even
  top->SetBackground(Checker().get());
  vcl::TBitmap target(4, 4);
  SendMessageW(w->Handle(), WM_ERASEBKGND, WPARAM(target.Canvas()->Handle()), 0);
  EXPECT_EQ(kova_test::PixelAt(target, 0, 0), vcl::clRed);
  EXPECT_EQ(kova_test::PixelAt(target, 1, 1), vcl::clWhite);
  // The dock keeps its bitmap, but its windows now erase with their own colour.
  top->SetBackgroundOnToolbars(false);
  w->SetColor(vcl::clYellow);
  SendMessageW(w->Handle(), WM_ERASEBKGND, WPARAM(target.Canvas()->Handle()), 0);
  EXPECT_EQ(kova_test::PixelAt(target, 0, 0), vcl::clYellow);
  kova_test::SaveIfFailed(target, L"DockedWindowBackground");
}

}  // namespace
