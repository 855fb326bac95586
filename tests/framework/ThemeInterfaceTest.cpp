// The theme interface: the base class leaves every operation to the themes, and the geometry
// helpers that themes and windows share for captions, drag handles and close buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/KovaThemes.h"

namespace {

using namespace kova;
using vcl::TRect;

TEST(ThemeInterface, KeepsTheNameItWasMadeWith) {
  // The theme name belongs to the instance and comes back exactly as passed in, while the class
  // name is that of the type and does not follow the constructor argument.
  TKovaTheme theme(L"OfficeXP");
  EXPECT_EQ(theme.ThemeName(), L"OfficeXP");
  EXPECT_EQ(theme.ClassName(), L"TKovaTheme");
}

TEST(ThemeInterface, EveryOperationOfTheBaseIsAnAbstractError) {
  TKovaTheme theme(L"Base");
  TItemDrawInfo item;
  TRect r(0, 0, 10, 10);
  // DrawMenuItem gets this copy instead of r, so that r stays as the reference value for the
  // comparison after the loop.
  TRect inOut = r;
  TPoint point;
  TMarginSet margins;
  // Each call is wrapped in a lambda so that nothing runs while the list is built; the loop below
  // makes the calls one at a time and catches each error separately. The lambdas capture by
  // reference, so the locals above must outlive the list. Null canvases are enough because the
  // call is expected to throw before it draws.
  const std::vector<std::function<void()>> operations = {
      /* 1*/ [&] { theme.GetImageShift(nullptr, item, nullptr, point); },
      /* 2*/ [&] { theme.GetItemBackColor(item); },
      /* 3*/ [&] { theme.GetItemFontColor(item); },
      /* 4*/ [&] { theme.GetImageBackColor(item); },
      /* 5*/ [&] { theme.GetPartMargins(MARGIN_TOOLBARITEM, margins); },
      /* 6*/ [&] { theme.GetShadowKind(); },
      /* 7*/ [&] { theme.GetViewBorderSize(VIEW_POPUPMENU, point); },
      /* 8*/ [&] { theme.GetViewBackColor(VIEW_NORMALTOOLBAR); },
      /* 9*/ [&] { theme.GetViewContentMargins(VIEW_NORMALTOOLBAR, margins); },
      /*10*/ [&] { theme.DrawBackground(nullptr, r, r, r, vcl::clBtnFace, false, VIEW_POPUPMENU); },
      /*11*/ [&] { theme.DrawItemButton(nullptr, r, item); },
      /*12*/ [&] { theme.DrawItemCaption(nullptr, r, item, L"&File", DT_SINGLELINE, false); },
      /*13*/ [&] { theme.DrawCheckMark(nullptr, r, item); },
      /*14*/ [&] { theme.DrawChevron(nullptr, r, item); },
      /*15*/ [&] { theme.DrawEditFrame(nullptr, r, item, TEditDrawInfo{}); },
      /*16*/ [&] { theme.DrawEditButton(nullptr, r, item, TEditButtonInfo{}); },
      /*17*/ [&] { theme.DrawDockBackground(nullptr, r, r, 1); },
      /*18*/ [&] { theme.DrawPanelNonClient(nullptr, r, TPanelDrawInfo{}); },
      /*19*/ [&] { theme.DrawDropDownArrow(nullptr, r, item); },
      /*20*/ [&] { theme.DrawFloatingNonClient(nullptr, r, TFloatingDrawInfo{}); },
      /*21*/ [&] { theme.DrawItemFrame(nullptr, r, item); },
      /*22*/ [&] { theme.DrawItemImage(nullptr, r, item, nullptr, 0); },
      /*23*/ [&] { theme.DrawMDIButton(nullptr, r, item, 0); },
      /*24*/ [&] { theme.DrawMenuItem(nullptr, inOut, item); },
      /*25*/ [&] { theme.DrawMenuItemFrame(nullptr, r, item); },
      /*26*/ [&] { theme.DrawScrollButton(nullptr, r, 1, false); },
      /*27*/ [&] { theme.DrawPopupNonClient(nullptr, r, TPopupDrawInfo{}); },
      /*28*/ [&] { theme.DrawSeparator(nullptr, r, item, true, false); },
      /*29*/ [&] { theme.DrawToolbarNonClient(nullptr, r, TToolbarDrawInfo{}); },
      /*30*/ [&] { theme.DrawCheckControl(nullptr, r, 1, CHECK_CHECKED); },
      /*31*/ [&] { theme.DrawStatusBarPart(nullptr, r, 0); },
      /*32*/ [&] { theme.GetIntMetric(METRIC_EDIT_FRAME); },
      /*33*/ [&] { theme.GetBoolMetric(BOOL_DOCK_THEMED); },
  };
  // Ties the list to its numbering: a new operation needs a new entry and a new count here. The
  // trace prints i + 1, so a failure names the number in the margin of the list.
  ASSERT_EQ(operations.size(), 33u);
  for (size_t i = 0; i < operations.size(); ++i) {
    SCOPED_TRACE("operation " + std::to_string(i + 1));
    try {
      operations[i]();
      // Reached only when the call returned normally. The failure is recorded without leaving the
      // loop, so the remaining operations are still tried.
      ADD_FAILURE() << "no error";
    } catch (const vcl::EAbstractError& e) {
      EXPECT_EQ(e.Message(), L"Abstract Error");
    }
  }
  // The operation that was handed this rectangle must throw before it changes it.
  EXPECT_EQ(inOut, r);
}

TEST(ThemeInterface, RecordsStartZeroFilled) {
  // Declared without an initializer, so the zeros must come from the record type itself and not
  // from the way a caller creates it.
  TItemDrawInfo item;
  EXPECT_EQ(item.ViewType, 0);
  EXPECT_EQ(item.ItemOptions, 0u);
  EXPECT_FALSE(item.Enabled || item.Pushed || item.Checked || item.ImageShown || item.IsVertical ||
               item.IsPopupParent);
  EXPECT_EQ(item.HoverKind, HOVER_NONE);
  EXPECT_EQ(item.SplitPart, SPLIT_NONE);
  EXPECT_EQ(item.ImageWidth + item.ImageHeight + item.PopupMargin, 0);
  TToolbarDrawInfo toolbar;
  EXPECT_EQ(toolbar.WindowHandle, nullptr);
  // Zero is dhDouble, not dhNone, so a fresh record on which only AllowDrag is set already has a
  // double handle.
  EXPECT_EQ(toolbar.DragHandleStyle, 0);
  EXPECT_EQ(toolbar.CloseButtonState, 0u);
  EXPECT_TRUE(TFloatingDrawInfo{}.CaptionText.empty());
}

TEST(ThemeInterface, MarginSetBecomesARectangleSideBySide) {
  TMarginSet m{1, 2, 3, 4};  // left, right, top, bottom
  // The two types order their sides differently: the set lists left 1, right 2, top 3, bottom 4,
  // while the rectangle takes left, top, right, bottom, hence 1, 3, 2, 4.
  EXPECT_EQ(m.AsRect(), TRect(1, 3, 2, 4));
}

// ---- Floating captions -------------------------------------------------------------------------

TEST(FloatingGeometry, CaptionAndCloseButtonFollowTheSmallCaptionHeight) {
  // Read from the system so that the expected values hold under any display setting; the caption
  // is one pixel lower than the metric.
  const int h = GetSystemMetrics(SM_CYSMCAPTION) - 1;
  TFloatingDrawInfo info;
  info.ClientWidth = 120;
  // Different horizontal and vertical borders, so that a mix-up of the axes shows in the offset
  // cases.
  info.BorderSize = {3, 4};
  struct Case {
    bool Offset, WithClose;
    TRect Caption;
  };
  // Offset shifts the caption by the border, so its right edge becomes 3 + 120 = 123; a close
  // button then takes a square of side h off that end. With a metric of 20, h is 19 and the
  // unshifted caption ends at 120 - 19 = 101.
  const Case cases[] = {
      {false, false, {0, 0, 120, h}},
      {false, true, {0, 0, 120 - h, h}},
      {true, false, {3, 4, 123, 4 + h}},
      {true, true, {3, 4, 123 - h, 4 + h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.Offset << " close " << c.WithClose);
    EXPECT_EQ(GetFloatingCaptionRect(info, c.Offset, c.WithClose), c.Caption);
  }
  // The close button is the square that the caption gives up.
  EXPECT_EQ(GetFloatingCloseButtonRect(info, false), TRect(120 - h, 0, 120, h));
  EXPECT_EQ(GetFloatingCloseButtonRect(info, true), TRect(123 - h, 4, 123, 4 + h));
  // The right edge is exclusive, so equal values mean that caption and button meet without a gap
  // or an overlap.
  EXPECT_EQ(GetFloatingCloseButtonRect(info, true).Left,
            GetFloatingCaptionRect(info, true, true).Right);
}

// ---- Drag handles and toolbar close buttons ----------------------------------------------------

TEST(ToolbarGeometry, DragHandleSizeByStyleAndCloseButton) {
  struct Case {
    bool AllowDrag;
    int Style;  // dhDouble 0, dhNone 1, dhSingle 2
    unsigned Close;
    int Size;
  };
  // AllowDrag decides first: without it the size is 0 even with a close button. Next,
  // CLOSE_PRESENT gives 14 whatever the style, even for dhNone, which has no width of its own.
  // Only then does the style count.
  const Case cases[] = {
      {true, 0, 0, 9},
      {true, 1, 0, 0},
      {true, 2, 0, 6},
      {true, 0, CLOSE_PRESENT, 14},
      {true, 1, CLOSE_PRESENT, 14},
      {true, 2, CLOSE_PRESENT | CLOSE_HOT, 14},
      {true, 2, CLOSE_HOT, 6},  // hot without a button is no button
      {false, 0, 0, 0},
      {false, 2, CLOSE_PRESENT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "drag " << c.AllowDrag << " style " << c.Style << " close " << c.Close);
    // A fresh record for each case, so no field carries over from the one before.
    TToolbarDrawInfo info;
    info.AllowDrag = c.AllowDrag;
    info.DragHandleStyle = c.Style;
    info.CloseButtonState = c.Close;
    EXPECT_EQ(GetDragHandleSize(info), c.Size);
  }
}

TEST(ToolbarGeometry, CloseButtonSitsInTheDragHandle) {
  TToolbarDrawInfo info;
  info.AllowDrag = true;
  info.CloseButtonState = CLOSE_PRESENT;
  // With these borders the horizontal square runs from 2 to 2 + 13 = 15 both ways; its side is one
  // less than the handle size of 14.
  info.BorderSize = {2, 2};
  info.ClientWidth = 40;
  info.ClientHeight = 100;
  // Horizontal: the handle runs down the left side; the square sits at its top.
  EXPECT_EQ(GetToolbarCloseButtonRect(info), TRect(2, 2, 15, 15));
  // Vertical: the handle runs along the top; the square sits at its right end.
  info.IsVertical = true;
  // The client area ends at 2 + 40 = 42, so the square starts at 42 - 13 = 29.
  EXPECT_EQ(GetToolbarCloseButtonRect(info), TRect(29, 2, 42, 15));
  // Without a drag handle there is no room for it: an empty square, never an inverted one.
  info.AllowDrag = false;
  // CLOSE_PRESENT is still set here, but the handle size is now 0. A side of one less would be -1,
  // which the width and height checks rule out.
  TRect none = GetToolbarCloseButtonRect(info);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_GE(none.Width(), 0);
  EXPECT_GE(none.Height(), 0);
}

}  // namespace
