// The page scroller: which arrow buttons show at which position, the 3 x ButtonSize rule, the
// automatic range, focus scrolling, the alignment panel's minimum sizes, and hover scrolling
// driven by the real pointer.
#include <gtest/gtest.h>

#include <string>

#include "panels/PanelRig.h"
#include "tb/TBFrame.h"
#include "vcl/StdCtrls.h"

using namespace kova;
using vcl::TPoint;
using vcl::TRect;

namespace kova_test {
namespace {

using ScrollerButtonsTest = PanelTest;

// Buttons() is a bit set: 1 is the button at the start, 2 the one at the end, 3 both. A shown
// button takes 10 pixels from the client height, so 100 high at position 100 leaves 80. At 30 high
// there is no button even with content left over, while 31 shows two and keeps 11.
TEST_F(ScrollerButtonsTest, ShowOnlyWhereThereIsMoreContent) {
  struct TCase {
    int Height, Position;
    unsigned Buttons;
    int ClientHeight;
  };
  const TCase cases[] = {
      {100, 0, 2, 90},
      {100, 100, 3, 80},
      {100, 200, 1, 90},
      {100, 500, 1, 90},
      // No more than three buttons high: never a button.
      {30, 0, 0, 30},
      {30, 100, 0, 30},
      {31, 100, 3, 11},
  };
  for (const TCase& c : cases) {
    auto* scroller = Add<TKovaPageScroller>(Host, {0, 0, 100, c.Height});
    scroller->SetRange(300);
    scroller->SetPosition(c.Position);
    EXPECT_EQ(scroller->Buttons(), c.Buttons) << "height " << c.Height << " at " << c.Position;
    EXPECT_EQ(scroller->ClientHeight(), c.ClientHeight)
        << "height " << c.Height << " at " << c.Position;
    // The limit is the range less the whole height, without deducting buttons: 500 becomes 300 -
    // 100 = 200, although the client area is then 90 high.
    EXPECT_EQ(scroller->Position(), std::min(c.Position, std::max(0, 300 - c.Height)));
    delete scroller;
  }
}

TEST_F(ScrollerButtonsTest, TheFramePaintsTheButtonsThroughTheTheme) {
  auto* scroller = Add<TKovaPageScroller>(Host, {0, 0, 100, 100});
  scroller->SetRange(300);
  scroller->SetPosition(100);
  ProbeLog().Clear();
  // The buttons lie outside the client area, so RDW_FRAME is needed to have them painted;
  // RDW_UPDATENOW paints before the call returns, so the log can be read at once.
  RedrawWindow(scroller->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_EQ(ProbeLog().ScrollButtons.size(), 2u);
  EXPECT_EQ(ProbeLog().ScrollButtons[0].Part, 1);
  EXPECT_EQ(ProbeLog().ScrollButtons[0].R, TRect(0, 0, 100, 10));
  EXPECT_EQ(ProbeLog().ScrollButtons[1].Part, 2);
  EXPECT_EQ(ProbeLog().ScrollButtons[1].R, TRect(0, 90, 100, 100));
  // The start button pushes the client origin 10 pixels below the window's top. Client Y -5 is
  // therefore window Y 5, inside the start button, and 85 is 95, inside the end button.
  const TPoint origin = scroller->ClientToScreen({0, 0});
  auto hit = [&](int Y) {
    return SendMessageW(scroller->Handle(), WM_NCHITTEST, 0,
                        MAKELPARAM(origin.X + 5, origin.Y + Y));
  };
  EXPECT_EQ(hit(-5), HT_SCROLL_START);
  EXPECT_EQ(hit(40), HTCLIENT);
  EXPECT_EQ(hit(85), HT_SCROLL_END);
  // A theme switch repaints them.
  ProbeLog().Clear();
  // The theme chosen is already the current one, and the buttons must still be painted again.
  SelectTheme(L"Probe");
  UpdateWindow(scroller->Handle());
  EXPECT_EQ(ProbeLog().ScrollButtons.size(), 2u);
}

using ScrollerRangeTest = PanelTest;

// The range is the stacked heights plus the margin: 100 + 150 + 10 = 260. Top alignment also
// stretches the panels to the scroller's width and closes the gap between them.
TEST_F(ScrollerRangeTest, AutoRangeAddsTheStackAndTheMarginAndSettingARangeEndsIt) {
  auto* scroller = Add<TKovaPageScroller>(Host, {0, 0, 120, 100});
  scroller->SetMargin(10);
  scroller->SetAutoRange(true);
  auto* first = Add<TKovaAlignmentPanel>(scroller, {0, 0, 50, 100});
  first->SetAlign(vcl::alTop);
  auto* second = Add<TKovaAlignmentPanel>(scroller, {0, 200, 50, 350});
  second->SetAlign(vcl::alTop);
  EXPECT_EQ(scroller->Range(), 260);
  EXPECT_EQ(second->Width(), 120);
  EXPECT_EQ(second->Top(), 100);
  // Bottom-aligned and client-aligned children add their heights and minimum heights.
  auto* bottom = Add<TKovaAlignmentPanel>(scroller, {0, 0, 50, 30});
  bottom->SetAlign(vcl::alBottom);
  auto* client = Add<TKovaAlignmentPanel>(scroller, {0, 0, 50, 30});
  client->Margins()->SetTop(5);
  client->Margins()->SetBottom(7);
  auto* list = Add<vcl::TListBox>(client, {0, 0, 50, 50});
  list->Constraints().MinHeight = 40;
  list->SetAlign(vcl::alClient);
  client->SetAlign(vcl::alClient);
  // The list's minimum height of 40 plus the panel's margins of 5 and 7 gives 52, which counts for
  // the range in place of the panel's own height.
  EXPECT_EQ(client->GetMinHeight(), 52);
  EXPECT_EQ(scroller->Range(), 260 + 30 + 52);
  EXPECT_EQ(bottom->Top() + bottom->Height(), scroller->Range());

  scroller->SetRange(50);
  EXPECT_FALSE(scroller->AutoRange());
  EXPECT_EQ(scroller->Range(), 50);
  EXPECT_EQ(scroller->Buttons(), 0u);
}

TEST_F(ScrollerRangeTest, FocusScrollsAControlBelowToTheMiddle) {
  auto* scroller = Add<TKovaPageScroller>(Host, {0, 0, 150, 100});
  scroller->SetAutoRange(true);
  std::vector<TKovaCheckBox*> boxes;
  // The tops are 100 apart so that a new box starts below those already stacked, which keeps the
  // boxes in index order once they are aligned.
  for (int i = 0; i < 12; ++i) {
    auto* box =
        Add<TKovaCheckBox>(scroller, {0, i * 100, 150, i * 100 + 20}, L"Box " + std::to_wstring(i));
    box->SetAlign(vcl::alTop);
    boxes.push_back(box);
  }
  ASSERT_EQ(scroller->Range(), 12 * boxes[0]->Height());
  boxes[8]->SetFocus();
  Settle();
  const TRect window = tb::WindowScreenRect(scroller->Handle());
  const TPoint centre = boxes[8]->ClientToScreen({0, boxes[8]->Height() / 2});
  EXPECT_GT(scroller->Position(), 0);
  // Both points are in screen coordinates, and the box may miss the middle of the window by up to
  // one button's size.
  EXPECT_LE(std::abs(centre.Y - (window.Top + window.Bottom) / 2), scroller->ButtonSize());
  // Focus given by a click does not scroll.
  const int position = scroller->Position();
  // Box 7 sits directly above the centred box 8, so it is in view and can be clicked without
  // scrolling first.
  ClickAt(boxes[7], {8, 4});
  EXPECT_TRUE(boxes[7]->Focused());
  EXPECT_EQ(scroller->Position(), position);
}

using ScrollerHoverTest = PanelTest;

TEST_F(ScrollerHoverTest, TheEndButtonScrollsFasterAndFasterUntilThePointerEntersTheContent) {
  auto* scroller = Add<TKovaPageScroller>(Host, {20, 20, 120, 120});
  auto* content = Add<TKovaLabel>(scroller, {0, 0, 100, 300}, L"Content");
  content->SetAutoSize(false);
  content->SetHeight(300);
  scroller->SetRange(300);
  ASSERT_EQ(scroller->Buttons(), 2u);
  const TRect window = tb::WindowScreenRect(scroller->Handle());
  // Four pixels above the window's bottom is within the 10-pixel end button; no mouse button is
  // pressed, as resting there is enough to scroll.
  tb_test::TInput().MoveTo({window.Left + 50, window.Bottom - 4});
  Settle();
  EXPECT_EQ(scroller->Direction(), 1);
  // 1, 2, 3 ... pixels a tick: six pixels take three ticks.
  ASSERT_TRUE(PumpUntil([&] { return scroller->Position() >= 6; }, 3000));
  EXPECT_GE(scroller->Step(), 3);
  EXPECT_EQ(scroller->Buttons(), 3u);
  tb_test::TInput().MoveTo({window.Left + 50, window.Top + 50});
  Settle();
  EXPECT_EQ(scroller->Direction(), 0);
  EXPECT_EQ(scroller->Step(), 0);
  // The content moved with the position.
  EXPECT_EQ(content->Top(), -scroller->Position() - scroller->ButtonSize());
}

// A range of 115 in a height of 100 leaves 15 pixels to scroll. At the limit only the start button
// remains, and hovering over it runs the position back to 0.
TEST_F(ScrollerHoverTest, StopsAtTheEnd) {
  auto* scroller = Add<TKovaPageScroller>(Host, {20, 20, 120, 120});
  scroller->SetRange(115);
  const TRect window = tb::WindowScreenRect(scroller->Handle());
  tb_test::TInput().MoveTo({window.Left + 50, window.Bottom - 4});
  ASSERT_TRUE(PumpUntil([&] { return scroller->Position() == scroller->PositionLimit(); }, 3000));
  EXPECT_EQ(scroller->Buttons(), 1u);
  tb_test::TInput().MoveTo({window.Left + 50, window.Top + 4});
  ASSERT_TRUE(PumpUntil([&] { return scroller->Position() == 0; }, 3000));
  EXPECT_EQ(scroller->Buttons(), 2u);
}

}  // namespace
}  // namespace kova_test
