// Dockable panels: their stored sizes and limits, the caption's place by rotation and dock
// side, the hit codes of the docked frame, the first floating size, the view type and the
// position storage keys.
#include "panels/DockRig.h"

#include "tb/TBPositions.h"

using namespace kova;
using kova_test::PanelRig;
using vcl::TPoint;

namespace {

// Exercises dockable panels in the multi docks of a shown form and reads the outcome back through
// getters, hit-test messages and measured window frames. A test usually docks a panel with
// AddPanel, changes one property and checks that the size, frame or hit code followed at once.
// Sizes recur as a client size plus a frame of 2 pixels on each side, with the caption height
// added along one axis. HitAt and the close button's rectangle both count from the window's outer
// corner, so frame pixels can be addressed directly.
class DockablePanel : public PanelRig {
 protected:
  // WM_NCHITTEST expects screen coordinates packed into lParam, so the point is converted first. X
  // and Y include the frame: 0 is the outermost pixel, not the first client pixel.
  static int HitAt(TKovaDockablePanel* P, int X, int Y) {
    const TPoint s = At(P->Handle(), X, Y);
    return int(SendMessageW(P->Handle(), WM_NCHITTEST, 0, MAKELPARAM(s.X, s.Y)));
  }
};

// Docked sizes are held to the current minimum, so the order matters: width 4 rises to the floor
// of 8, while height 10 rises to the 50 set just before. In a left dock the width is the
// thickness, hence 8 plus the two 2-pixel borders.
TEST_F(DockablePanel, MinimaBelowEightAreStoredAsEightAndDockedSizesKeepThem) {
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"A");
  p->SetMinClientWidth(3);
  EXPECT_EQ(p->MinClientWidth(), 8);
  p->SetMinClientHeight(50);
  EXPECT_EQ(p->MinClientHeight(), 50);
  p->SetDockedWidth(4);
  EXPECT_EQ(p->DockedWidth(), 8);
  EXPECT_EQ(p->Width(), 8 + 4);
  p->SetDockedHeight(10);
  EXPECT_EQ(p->DockedHeight(), 50);
  // Split sizes and the snap distance have a floor of 0 instead of 8.
  p->SetSplitWidth(-5);
  EXPECT_EQ(p->SplitWidth(), 0);
  p->SetSnapDistance(-1);
  EXPECT_EQ(p->SnapDistance(), 0);
}

// One row of the table: a rotation setting, the side docked on, and whether IsCaptionVertical must
// then be true.
struct TCaptionCase {
  TDPCaptionRotation Rotation;
  tb::TTBDockPosition Side;
  bool Vertical;
};

// With dpcrAuto the side decides: top and bottom docks turn the caption, left and right docks
// leave it along the top. The other two settings override the side.
TEST_F(DockablePanel, TheCaptionRunsDownTheLeftSideByRotationAndDockSide) {
  const TCaptionCase cases[] = {
      {dpcrAuto, tb::dpTop, true},        {dpcrAuto, tb::dpBottom, true},
      {dpcrAuto, tb::dpLeft, false},      {dpcrAuto, tb::dpRight, false},
      {dpcrAlwaysVert, tb::dpLeft, true}, {dpcrAlwaysVert, tb::dpTop, true},
      {dpcrAlwaysHorz, tb::dpTop, false}, {dpcrAlwaysHorz, tb::dpRight, false},
  };
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpTop), L"A");
  const int c = CaptionHeight();
  for (const TCaptionCase& k : cases) {
    p->SetCaptionRotation(k.Rotation);
    p->SetCurrentDock(Dock(k.Side));
    kova_test::PumpMessages();
    EXPECT_EQ(p->IsCaptionVertical(), k.Vertical) << k.Rotation << " in " << k.Side;
    // The rectangle holds frame widths per edge, not a position. The caption height c is added to
    // the left edge when the caption is vertical and to the top edge otherwise; the other three
    // stay at 2.
    const vcl::TRect expected =
        k.Vertical ? vcl::TRect(2 + c, 2, 2, 2) : vcl::TRect(2, 2 + c, 2, 2);
    EXPECT_EQ(tb_test::MeasuredFrame(p->Handle()), expected) << k.Rotation << " in " << k.Side;
  }
  p->SetShowCaptionWhenDocked(false);
  EXPECT_EQ(tb_test::MeasuredFrame(p->Handle()), vcl::TRect(2, 2, 2, 2));
  // NC is what the docked frame adds to the client size, so it drops to zero once the panel
  // floats.
  p->SetFloating(true);
  EXPECT_EQ(p->NC(), TPoint(0, 0));
  EXPECT_FALSE(p->IsCaptionVertical());
}

// Of three panels stacked in a right dock only the middle one has a neighbour at both ends. The
// first panel's top and the last one's bottom must not offer a split, as there is nothing to share
// length with.
TEST_F(DockablePanel, SplitCodesShowOnlyBetweenNeighbours) {
  Form->SetClientSize(400, 300);
  TKovaMultiDock* dock = Dock(tb::dpRight);
  TKovaDockablePanel* a = AddPanel(dock, L"A");
  TKovaDockablePanel* b = AddPanel(dock, L"B");
  TKovaDockablePanel* c = AddPanel(dock, L"C");
  kova_test::PumpMessages();
  const int mid = b->Width() / 2;
  EXPECT_EQ(HitAt(b, mid, 0), HT_SPLITTOP);
  EXPECT_EQ(HitAt(b, mid, b->Height() - 1), HT_SPLITBOTTOM);
  // Height minus 2 is the inner of the two border pixels, so the split zone covers the whole
  // border.
  EXPECT_EQ(HitAt(a, mid, a->Height() - 2), HT_SPLITBOTTOM);
  EXPECT_NE(HitAt(a, mid, 0), HT_SPLITTOP);
  EXPECT_NE(HitAt(c, mid, c->Height() - 1), HT_SPLITBOTTOM);
  // The edge facing the form's client area resizes; the client answers for itself.
  EXPECT_EQ(HitAt(b, 0, b->Height() / 2), HTLEFT);
  EXPECT_EQ(HitAt(b, 1, b->Height() / 2), HTLEFT);
  // The right edge of a right dock lies against the form's side, so there is nothing to resize
  // there.
  EXPECT_EQ(HitAt(b, b->Width() - 1, b->Height() / 2), HTNOWHERE);
  EXPECT_EQ(HitAt(b, mid, 2 + CaptionHeight() + 5), HTCLIENT);
  b->SetResizable(false);
  EXPECT_EQ(HitAt(b, 0, b->Height() / 2), HTNOWHERE);
}

// The button's right and bottom are exclusive: Right - 1 is the last pixel that closes, and Left -
// 1 already belongs to the draggable caption.
TEST_F(DockablePanel, TheCaptionDragsAndTheCloseButtonAnswersInsideItsSquare) {
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"A");
  kova_test::PumpMessages();
  const vcl::TRect button = p->GetDockedCloseButtonRect(true);
  EXPECT_EQ(button.Right, p->Width() - 2);
  EXPECT_EQ(button.Top, 2);
  EXPECT_EQ(button.Width(), CaptionHeight() - 1);
  EXPECT_EQ(HitAt(p, button.Left, button.Top), tb::HT_TB_CLOSE);
  EXPECT_EQ(HitAt(p, button.Right - 1, button.Bottom - 1), tb::HT_TB_CLOSE);
  EXPECT_EQ(HitAt(p, button.Left - 1, button.Top), tb::HT_TB_BORDER);
  EXPECT_EQ(HitAt(p, 10, 2 + CaptionHeight() / 2), tb::HT_TB_BORDER);
  // Without the button its square becomes part of the drag area again.
  p->SetCloseButtonWhenDocked(false);
  EXPECT_EQ(HitAt(p, button.Left + 1, button.Top + 1), tb::HT_TB_BORDER);
  // Turned, the button sits at the bottom of the caption bar.
  p->SetCaptionRotation(dpcrAlwaysVert);
  p->SetCloseButtonWhenDocked(true);
  const vcl::TRect turned = p->GetDockedCloseButtonRect(true);
  EXPECT_EQ(turned.Left, 2);
  EXPECT_EQ(turned.Bottom, p->Height() - 2);
  EXPECT_EQ(HitAt(p, turned.Left + 1, turned.Top + 1), tb::HT_TB_CLOSE);
}

TEST_F(DockablePanel, FirstFloatsAtItsDockedSizeAndComesBackToIt) {
  Form->SetClientSize(400, 300);
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"A");
  p->SetDockedWidth(150);
  // NC().Y is the frame and caption share of the height, so this is the client height the first
  // floating window should take over.
  const int dockedHeight = p->Height() - p->NC().Y;
  EXPECT_EQ(SendMessageW(p->Handle(), kova::KM_GETVIEWTYPE, 0, 0),
            VIEW_NORMALPANEL | VIEW_RESIZABLE);
  p->SetFloating(true);
  EXPECT_EQ(p->FloatingWidth(), 150);
  EXPECT_EQ(p->FloatingHeight(), dockedHeight);
  EXPECT_EQ(p->ClientWidth(), 150);
  EXPECT_EQ(SendMessageW(p->Handle(), kova::KM_GETVIEWTYPE, 0, 0),
            VIEW_NORMALPANEL | VIEW_RESIZABLE | VIEW_FLOATING);
  p->SetFloatingWidth(190);
  EXPECT_EQ(p->ClientWidth(), 190);
  EXPECT_EQ(p->DockedWidth(), 150) << "floating keeps the docked size";
  // Docking again restores 150 + 4 = 154, while the floating width of 190 is kept for the next
  // time.
  p->SetFloating(false);
  EXPECT_EQ(p->Width(), 154);
  EXPECT_EQ(p->FloatingWidth(), 190);
}

TEST_F(DockablePanel, DocksOnlyInTheKindsItSupports) {
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"A");
  auto* standard = new kova::TKovaDock(Form);
  standard->SetParent(Form);
  EXPECT_TRUE(p->CanDockTo(standard));
  // The supported kinds limit CanDockTo for later docks; the panel stays in the multi dock it
  // already has.
  p->SetSupportedDocks(dkMultiDock);
  EXPECT_FALSE(p->CanDockTo(standard));
  EXPECT_TRUE(p->CanDockTo(Dock(tb::dpRight)));
  p->SetSupportedDocks(dkStandardDock);
  EXPECT_FALSE(p->CanDockTo(Dock(tb::dpRight)));
}

TEST_F(DockablePanel, StoresItsSixSizesAndRestoresThemWithinItsLimits) {
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"Panel");
  p->SetDockedWidth(140);
  p->SetDockedHeight(90);
  p->SetFloatingWidth(170);
  p->SetFloatingHeight(210);
  p->SetSplitWidth(60);
  p->SetSplitHeight(75);
  tb::TTBMemoryPositionStorage storage;
  tb::TBSavePositions(Form, storage);
  const std::pair<const wchar_t*, int> stored[] = {
      {L"DPDockedWidth", 140},    {L"DPDockedHeight", 90}, {L"DPFloatingWidth", 170},
      {L"DPFloatingHeight", 210}, {L"DPSplitWidth", 60},   {L"DPSplitHeight", 75}};
  for (const auto& [key, value] : stored) EXPECT_EQ(storage.ReadInt(L"Panel", key, -1), value);

  // Values are changed after saving so that the load has something to restore; otherwise the
  // checks for 140 and 75 would pass without it.
  p->SetDockedWidth(100);
  p->SetSplitHeight(0);
  // A damaged value passes through the same clamping as any other.
  storage.WriteInt(L"Panel", L"DPDockedHeight", 2);
  storage.WriteInt(L"Panel", L"DPSplitWidth", -7);
  tb::TBLoadPositions(Form, storage);
  EXPECT_EQ(p->DockedWidth(), 140);
  EXPECT_EQ(p->Width(), 144);
  EXPECT_EQ(p->SplitHeight(), 75);
  // The stored 2 is raised to the minimum height and the stored -7 to 0.
  EXPECT_EQ(p->DockedHeight(), p->MinClientHeight());
  EXPECT_EQ(p->SplitWidth(), 0);
}

TEST_F(DockablePanel, BorderSizeInsetsTheAlignedChildren) {
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"A");
  auto* list = new vcl::TListBox(Form);
  list->SetAlign(vcl::alClient);
  list->SetParent(p);
  // Set after the list is aligned, so the panel has to realign its children by itself.
  p->SetBorderSize(8);
  EXPECT_EQ(list->BoundsRect(), vcl::TRect(8, 8, p->ClientWidth() - 8, p->ClientHeight() - 8));
}

}  // namespace
