// The themed viewers: sizes from the theme's metrics, the state records and rectangles they hand
// the theme, separators and the chevron, input, and the helpers other parts share.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "core/ItemRig.h"

namespace {

using namespace kova;
using kova_test::Describe;
using kova_test::Script;
using kova_test::TItemRig;
using tb::tbvsMenu;
using tb::tbvsToolbar;
using vcl::String;
using vcl::TSize;

// Adds nothing to its base and gives the tests one name. Most tests put items in the view of a
// TItemRig, run their viewers through Measure or Paint and compare the outcome with numbers worked
// out by hand. The theme's drawing calls come back as text such as "Button (0,0,29,22) {...}",
// which the helpers below take apart, and Script() holds the values the theme answers with, so a
// test sets metrics there before it measures.
class Viewers : public kova_test::TMeasuringThemeTest {};

// The first call whose text starts with Operation, or "" when there is none.
std::string Call(const std::vector<std::string>& Calls, const std::string& Operation) {
  // The blank belongs to the comparison, so an operation matches as a whole word: "Menu" does not
  // find "MenuItem (0,0,200,20)".
  for (const std::string& c : Calls)
    if (c.compare(0, Operation.size() + 1, Operation + " ") == 0) return c;
  // An empty result can go straight into InfoOf and RectOf, which both turn "" into "". A missing
  // call therefore shows up as a failed comparison and not as an exception.
  return "";
}

// The record part "{...}" of a call.
std::string InfoOf(const std::string& Call) {
  // The record starts at the first brace of the text, so captions used with this helper must not
  // contain one.
  const size_t open = Call.find('{');
  // The 2 takes off both braces, with the closing one expected as the last character: "X {ab}" has
  // 6 characters and its brace at 2, which gives 2 characters from position 3, "ab".
  return open == std::string::npos ? "" : Call.substr(open + 1, Call.size() - open - 2);
}

// The rectangle of a call: its second word.
std::string RectOf(const std::string& Call) {
  // Without any blank, find returns npos and adding 1 wraps to 0, so the whole text is taken as
  // the second word.
  const size_t start = Call.find(' ') + 1;
  // Works because rectangles are written without blanks: in "Image (3,3,19,19) index=1" the word
  // starts at 6 and the next blank is at 17, which leaves "(3,3,19,19)".
  return Call.substr(start, Call.find(' ', start) - start);
}

// The text's box in the view's font, measured here independently of the viewers.
TSize TextBox(TItemRig& Rig, const String& Text) {
  // The bitmap is there for its canvas, which provides a device context to select the font into.
  // Its size of 1 x 1 does not matter, since nothing is drawn.
  vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
  bitmap.Canvas()->SetFont(Rig.View()->Font());
  RECT r{0, 0, 1, 0};
  // DT_CALCRECT makes DrawTextW write the needed size into r instead of drawing. The rectangle
  // starts at 0,0, so right and bottom are the width and height, and for a single line the initial
  // width of 1 is no limit.
  DrawTextW(bitmap.Canvas()->Handle(), Text.c_str(), int(Text.size()), &r,
            DT_CALCRECT | DT_SINGLELINE);
  return {r.right, r.bottom};
}

// Font metrics for the expectations that depend on more than the text's box: the line height of
// turned captions and the external leading of menu lines.
TEXTMETRICW MetricsOf(vcl::TFont* Font) {
  vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
  bitmap.Canvas()->SetFont(Font);
  TEXTMETRICW tm{};
  GetTextMetricsW(bitmap.Canvas()->Handle(), &tm);
  return tm;
}

// ---- Helpers ---------------------------------------------------------------------------------

TEST_F(Viewers, ViewTypesComeFromTheViewsWindow) {
  // A null view, and below it a view that has no window, both give 0, so callers need no check of
  // their own before they ask for the type.
  EXPECT_EQ(GetViewType(nullptr), 0);
  TKovaRootItem root(nullptr);
  tb::TTBView windowless(nullptr, nullptr, &root, tbvsToolbar);
  EXPECT_EQ(GetViewType(&windowless), 0);
  // The type is a set of flags and comes back whole: the floating bit stays beside the menu bar
  // bit.
  TItemRig menuBar(VIEW_MENUBAR | VIEW_FLOATING, tbvsToolbar);
  EXPECT_EQ(GetViewType(menuBar.View()), VIEW_MENUBAR | VIEW_FLOATING);

  EXPECT_EQ(GetWindowViewType(nullptr), 0);
  kova_test::TViewWindow popup(VIEW_CHEVRONPOPUP);
  EXPECT_EQ(GetWindowViewType(&popup), VIEW_CHEVRONPOPUP);
  // A control that is not a view window has no type to report and gives 0, just like null.
  vcl::TWinControl plain(nullptr);
  EXPECT_EQ(GetWindowViewType(&plain), 0);
}

// Goes from the record to the flags. Disabled is the inverted Enabled field, while pushed and
// checked are added whatever the enabled state is.
TEST_F(Viewers, StateFlagsSumTheStatesOfTheRecord) {
  struct Case {
    bool Enabled, Pushed, Checked;
    uint8_t Hover;
    int Flags;
  };
  const Case cases[] = {
      {true, false, false, HOVER_NONE, 0},
      {false, false, false, HOVER_NONE, STATE_DISABLED},
      {true, false, false, HOVER_MOUSE, STATE_HOT},
      {false, false, false, HOVER_KEYBOARD, STATE_DISABLED},  // keyboard hover is not hot
      {true, true, false, HOVER_MOUSE, STATE_HOT | STATE_PUSHED},
      {true, false, true, HOVER_NONE, STATE_CHECKED},
      {false, true, true, HOVER_NONE, STATE_DISABLED | STATE_PUSHED | STATE_CHECKED},
  };
  for (const Case& c : cases) {
    TItemDrawInfo info;
    info.Enabled = c.Enabled;
    info.Pushed = c.Pushed;
    info.Checked = c.Checked;
    info.HoverKind = c.Hover;
    EXPECT_EQ(GetStateFlags(info), c.Flags) << Describe(info);
  }
}

// Goes the other way from GetStateFlags: the helpers get a flags word and must build the record
// for the theme from it. STATE_HOT becomes hover=2, the mouse's kind, and CONTROL_PANEL changes
// the view type of the caption from 1000 to 4000.
TEST_F(Viewers, ControlHelpersDescribeAToolbarOrPanelItem) {
  struct Case {
    int Flags;
    std::string Caption, Image;
  };
  const Case cases[] = {
      {0, "vt=1000 opt=01 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0",
       "vt=1000 opt=01 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0"},
      {STATE_DISABLED | STATE_CHECKED,
       "vt=1000 opt=01 en=0 pu=0 hover=0 ch=1 img=0:0x0 vert=0 split=0 popup=0 margin=0",
       "vt=1000 opt=01 en=0 pu=0 hover=0 ch=1 img=0:0x0 vert=0 split=0 popup=0 margin=0"},
      // On a panel; images are always drawn as on a toolbar.
      {STATE_HOT | STATE_PUSHED | CONTROL_PANEL,
       "vt=4000 opt=01 en=1 pu=1 hover=2 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0",
       "vt=1000 opt=01 en=1 pu=1 hover=2 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0"},
  };
  vcl::TBitmap bitmap(40, 20, vcl::pf32bit);
  vcl::TCustomImageList images(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.Flags);
    // Empties the recording first, so that the count of two below covers just the caption and the
    // image of this case.
    kova_test::TakeCalls();
    DrawControlCaption(bitmap.Canvas(), {1, 2, 30, 18}, L"Ready", c.Flags, DT_SINGLELINE);
    DrawControlImage(bitmap.Canvas(), {2, 2, 18, 18}, &images, 3, c.Flags);
    const auto calls = kova_test::TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(RectOf(calls[0]), "(1,2,30,18)");
    // The recorder writes the format in hexadecimal: 20 is DT_SINGLELINE, passed on without
    // additions.
    EXPECT_NE(calls[0].find("'Ready' format=20 rotated=0"), std::string::npos) << calls[0];
    EXPECT_EQ(InfoOf(calls[0]), c.Caption);
    EXPECT_EQ(calls[1].substr(0, calls[1].find(" {")), "Image (2,2,18,18) index=3");
    EXPECT_EQ(InfoOf(calls[1]), c.Image);
    // The colour does not vary with the flags here, because the scripted theme answers with one
    // font colour for each of the cases.
    EXPECT_EQ(GetControlTextColor(c.Flags), Script().FontColor);
  }
}

TEST_F(Viewers, PopupMarginWidensWithAFontTallerThanTheImage) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* item = rig.AddWithImage<TKovaItem>(L"Open");
  auto* bare = rig.Add<TKovaItem>(L"Close");  // no image list: 16 x 16
  struct Case {
    int FontHeight, Margin;
  };
  // A = font height + 4, B = 16 + 4: the column is 20 * max(A, B) div B.
  for (const Case& c : {Case{13, 20}, Case{24, 28}, Case{30, 34}}) {
    // The margin is asked for again after each change of the view's font, so it has to follow the
    // current height. Height 13 gives A = 17, below B = 20, and the column stays 20; height 24
    // gives 20 * 28 / 20 = 28; height 30 gives 34.
    rig.View()->Font()->SetHeight(c.FontHeight);
    const TEXTMETRICW tm = MetricsOf(rig.View()->Font());
    // The expected margins assume that the font is exactly as high as requested, leading included.
    // If the system supplies another height, the test stops here instead of blaming the margin.
    ASSERT_EQ(tm.tmHeight + tm.tmExternalLeading, c.FontHeight) << "the font's metrics";
    EXPECT_EQ(GetPopupMargin(rig.ViewerOf(item)), c.Margin) << c.FontHeight;
    EXPECT_EQ(GetPopupMargin(rig.ViewerOf(bare)), c.Margin) << c.FontHeight;
  }
}

// ---- Measuring ---------------------------------------------------------------------------------

TEST_F(Viewers, ToolbarItemsMeasureWithTheThemesArrowWidths) {
  // The two widths differ from each other, so a viewer that took the wrong metric for its kind of
  // arrow would miss the expected size by 4 pixels.
  Script().IntMetrics[METRIC_SPLITARROW_WIDTH] = 13;
  Script().IntMetrics[METRIC_DROPARROW_WIDTH] = 9;
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  // Measured without the ampersand, since the prefix character takes no room in the caption.
  const TSize text = TextBox(rig, L"Cut");
  auto* captionOnly = rig.Add<TKovaItem>(L"&Cut");
  auto* imageOnly = rig.AddWithImage<TKovaItem>(L"&Cut");
  auto* glyphLeft = rig.AddWithImage<TKovaItem>(L"&Cut");
  glyphLeft->SetDisplayMode(tb::nbdmImageAndText);
  auto* glyphTop = rig.AddWithImage<TKovaItem>(L"&Cut");
  glyphTop->SetDisplayMode(tb::nbdmImageAndText);
  glyphTop->SetLayout(kovalGlyphTop);
  auto* dropDown = rig.Add<TKovaSubmenuItem>(L"&Cut");
  dropDown->SetOptions(tb::tboDropdownArrow);
  auto* split = rig.Add<TKovaSubmenuItem>(L"&Cut");
  split->SetDropdownCombo(true);
  auto* tall = rig.Add<TKovaItem>(L"&Cut");
  // Both minimums are larger than the caption's natural size, so they decide the result alone.
  tall->SetMinWidth(120);
  tall->SetMinHeight(40);
  struct Case {
    const char* What;
    tb::TTBCustomItem* Item;
    TSize Size;
  };
  // For a text of 20 x 13 these come to 30 x 19 for the caption, 23 x 22 for the image, 47 x 22
  // for the image on the left, 30 x 35 for the image above, 39 x 19 with the drop-down arrow and
  // 43 x 19 with the split arrow. Side by side the widths add up and the larger height wins;
  // stacked it is the other way round.
  const Case cases[] = {
      {"caption", captionOnly, {6 + text.cx + 4, 6 + text.cy}},
      {"image", imageOnly, {6 + 16 + 1, 6 + 16}},
      {"image left of the caption",
       glyphLeft,
       {6 + text.cx + 4 + 16 + 1, std::max(6 + text.cy, 16 + 6)}},
      {"image above the caption", glyphTop, {std::max(6 + text.cx + 4, 16 + 7), 6 + text.cy + 16}},
      {"drop-down", dropDown, {6 + text.cx + 4 + 9, 6 + text.cy}},
      {"split", split, {6 + text.cx + 4 + 13, 6 + text.cy}},
      {"minimum size", tall, {120, 40}},
  };
  for (const Case& c : cases) EXPECT_EQ(rig.Measure(c.Item), c.Size) << c.What;

  // A wide viewer adds one pixel beside the image. Without it the text of 20 gives 46 instead of
  // 47.
  static_cast<TKovaItemViewer*>(rig.ViewerOf(glyphLeft))->SetWide(false);
  EXPECT_EQ(rig.Measure(glyphLeft).cx, 6 + text.cx + 4 + 16) << "not wide";
}

TEST_F(Viewers, VerticalToolbarsTurnTheCaptionOfAutomaticItems) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar, tb::tbvoVertical);
  auto* automatic = rig.Add<TKovaItem>(L"&Paste");
  auto* glyphLeft = rig.Add<TKovaItem>(L"&Paste");
  // Naming a layout, even one for an image the item does not have, takes the item out of the
  // automatic choice and keeps its caption upright. The option for an image above the caption does
  // the same for the next item.
  glyphLeft->SetLayout(kovalGlyphLeft);
  auto* above = rig.Add<TKovaItem>(L"&Paste");
  above->SetOptions(tb::tboImageAboveCaption);
  const TSize text = TextBox(rig, L"Paste");
  const int fontHeight = MetricsOf(rig.View()->Font()).tmHeight;
  struct Case {
    const char* What;
    tb::TTBCustomItem* Item;
    bool Rotated;
    TSize Size;
  };
  // Turning swaps the axes: the height of the font gives the width and the length of the text
  // gives the height. With a text of 32 x 13 and a font height of 13 the turned item is 19 x 42
  // and the upright ones are 42 x 19.
  const Case cases[] = {
      {"automatic layout", automatic, true, {6 + fontHeight, 6 + text.cx + 4}},
      {"image left", glyphLeft, false, {6 + text.cx + 4, 6 + text.cy}},
      {"image above", above, false, {6 + text.cx + 4, 6 + text.cy}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TSize size = rig.Measure(c.Item);
    EXPECT_EQ(size, c.Size);
    // Painted at the size just measured, so that measuring and painting are shown to agree on
    // whether the caption is turned.
    const std::string caption = Call(rig.Paint(c.Item, size, false, false), "Caption");
    EXPECT_NE(caption.find(c.Rotated ? "rotated=1" : "rotated=0"), std::string::npos) << caption;
  }
}

TEST_F(Viewers, MenuLinesMeasureTheirColumnsAndShortcut) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* plain = rig.Add<TKovaItem>(L"&Save");
  auto* withImage = rig.AddWithImage<TKovaItem>(L"&Save");
  auto* withShortcut = rig.Add<TKovaItem>(L"&Save");
  withShortcut->SetShortCut(vcl::ShortCut('S', vcl::ssCtrl));
  // The part after the tab is measured as a shortcut, in the same way as one set through
  // SetShortCut.
  auto* tabbed = rig.Add<TKovaItem>(L"&Save\tF2");
  const TSize text = TextBox(rig, L"Save");
  const int leading = MetricsOf(rig.View()->Font()).tmExternalLeading;
  // Margins 1 + 1, gaps 1 + 2 + 3, the image column 20, the arrow square as high as the line.
  const int height = std::max(4 + text.cy + leading, 4 + 16);
  // With a text of 26 x 13 and no leading, the height is max(17, 20) = 20 and the width 2 + 26 + 1
  // + 20 + 2 + 3 + 20 = 74.
  const int width = 2 + text.cx + 1 + 20 + 2 + 3 + height;
  EXPECT_EQ(rig.Measure(plain), TSize(width, height)) << "measured as with a 16 x 16 image";
  EXPECT_EQ(rig.Measure(withImage), TSize(width, height));
  // A shortcut adds its own width and a gap that depends on the line's height. A shortcut of 34 in
  // a line of 20 adds 34 + 20 - 6 = 48.
  EXPECT_EQ(rig.Measure(withShortcut).cx, width + TextBox(rig, L"Ctrl+S").cx + height - 6);
  EXPECT_EQ(rig.Measure(tabbed).cx, width + TextBox(rig, L"F2").cx + height - 6);
}

// ---- State records
// --------------------------------------------------------------------------------

TEST_F(Viewers, ToolbarButtonsHandTheThemeTheirState) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  auto* item = rig.AddWithImage<TKovaItem>(L"&Cut");
  item->SetDisplayMode(tb::nbdmImageAndText);
  // No sum of state flags is -1, so the first case, which expects 0, fails if the event has not
  // run by then.
  int flags = -1;
  item->OnAdjustFont = [&](tb::TTBCustomItem*, tb::TTBItemViewer*, vcl::TFont*, int StateFlags) {
    flags = StateFlags;
  };
  const TSize size = rig.Measure(item);
  struct Case {
    const char* What;
    bool Enabled, Checked, Selected, ViaMouse, Pushed;
    std::string Info;
    int Flags;
  };
  const std::string rest = " img=1:16x16 vert=0 split=0 popup=0 margin=20";
  // Hover depends on both the enabled state and the way of selection. An enabled item is hot
  // whether mouse or keyboard selected it; a disabled one reports hover=1 for the keyboard, which
  // adds no STATE_HOT, and no hover at all under the mouse.
  const Case cases[] = {
      {"plain", true, false, false, false, false, "en=1 pu=0 hover=0 ch=0", 0},
      {"hot", true, false, true, true, false, "en=1 pu=0 hover=2 ch=0", STATE_HOT},
      {"pushed", true, false, true, true, true, "en=1 pu=1 hover=2 ch=0", STATE_HOT | STATE_PUSHED},
      {"checked", true, true, false, false, false, "en=1 pu=0 hover=0 ch=1", STATE_CHECKED},
      {"selected by keyboard", true, false, true, false, false, "en=1 pu=0 hover=2 ch=0",
       STATE_HOT},
      {"disabled", false, false, false, false, false, "en=0 pu=0 hover=0 ch=0", STATE_DISABLED},
      {"disabled, selected by keyboard", false, false, true, false, false, "en=0 pu=0 hover=1 ch=0",
       STATE_DISABLED},
      {"disabled under the mouse", false, true, true, true, false, "en=0 pu=0 hover=0 ch=1",
       STATE_DISABLED | STATE_CHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    item->SetEnabled(c.Enabled);
    item->SetChecked(c.Checked);
    // The selection is made on the view before painting, because Paint receives the selected state
    // but not whether the mouse caused it.
    rig.View()->Select(c.Selected ? rig.ViewerOf(item) : nullptr, c.ViaMouse);
    const auto calls = rig.Paint(item, size, c.Selected, c.Pushed);
    EXPECT_EQ(InfoOf(Call(calls, "Button")), "vt=1001 opt=01 " + c.Info + rest);
    // Every call of one paint gets the same record.
    for (const std::string& call : calls) EXPECT_EQ(InfoOf(call), InfoOf(calls[0])) << call;
    EXPECT_EQ(flags, c.Flags);
  }
}

TEST_F(Viewers, SplitButtonsPaintTheirTwoParts) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar, tb::tbvoVertical);
  auto* item = rig.Add<TKovaSubmenuItem>(L"&Undo");
  item->SetDropdownCombo(true);
  item->SetChecked(true);
  // The main part gets 40 - 11 = 29 pixels and the arrow part the remaining 11. The parts lie side
  // by side although the toolbar is vertical.
  const TSize size{40, 22};
  const std::string common = "vt=1001 opt=0D en=1 ";
  const std::string tail = " img=0:0x0 vert=0 split=";
  struct Case {
    const char* What;
    bool CaptureFirst;  // the main part is held down: the view has the mouse captured
    std::string Main, Arrow;
  };
  // The pushed state belongs to one part at a time: to the arrow while the drop-down is open, to
  // the main part while it is held. The checked state appears in the main part alone, and split=2
  // and split=3 tell the two parts apart.
  const Case cases[] = {
      {"drop-down open", false, common + "pu=0 hover=2 ch=1" + tail + "2 popup=1 margin=20",
       common + "pu=1 hover=2 ch=0" + tail + "3 popup=1 margin=20"},
      {"main part held", true, common + "pu=1 hover=2 ch=1" + tail + "2 popup=0 margin=20",
       common + "pu=0 hover=2 ch=0" + tail + "3 popup=0 margin=20"},
  };
  rig.View()->UpdatePositions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    rig.View()->Select(rig.ViewerOf(item), true);
    // Both cases paint with the same arguments, selected and pushed, so the capture is what tells
    // a held main part from an open drop-down.
    if (c.CaptureFirst) rig.View()->CaptureMouse(rig.ViewerOf(item));
    const auto calls = rig.Paint(item, size, true, true);
    // Released before the assertion, which may leave the test, and before the next case.
    rig.View()->CancelCapture();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].substr(0, calls[0].find(" {")), "Button (0,0,29,22)");
    EXPECT_EQ(InfoOf(calls[0]), c.Main);
    EXPECT_EQ(calls[1].substr(0, calls[1].find(" {")), "Button (29,0,40,22)");
    EXPECT_EQ(InfoOf(calls[1]), c.Arrow);
    EXPECT_EQ(Call(calls, "Arrow"), "") << "the arrow part draws its own arrow";
  }
}

TEST_F(Viewers, DropDownArrowsGoToTheFarEndOrBesideTheImage) {
  TItemRig horizontal(VIEW_NORMALTOOLBAR, tbvsToolbar);
  TItemRig vertical(VIEW_NORMALTOOLBAR, tbvsToolbar, tb::tbvoVertical);
  auto dropDown = [](TItemRig& Rig) {
    auto* item = Rig.AddWithImage<TKovaSubmenuItem>(L"&Back");
    item->SetOptions(tb::tboDropdownArrow);
    return item;
  };
  // The arrow keeps 3 pixels from the end: 40 - 3 - 8 = 29 up to 37. The row applies this to x and
  // the column to y, and across the flow the arrow fills the item.
  auto* inRow = dropDown(horizontal);
  auto* inColumn = dropDown(vertical);
  auto* above = dropDown(horizontal);
  above->SetOptions(tb::tboDropdownArrow | tb::tboImageAboveCaption);
  above->SetDisplayMode(tb::nbdmImageAndText);

  // D 8, margin 3, at the far end along the flow.
  EXPECT_EQ(RectOf(Call(horizontal.Paint(inRow, {40, 22}, false, false), "Arrow")), "(29,0,37,22)");
  EXPECT_EQ(RectOf(Call(vertical.Paint(inColumn, {30, 40}, false, false), "Arrow")),
            "(0,29,30,37)");

  // Beside the image: over the rows the image takes, right of it.
  const TSize size = horizontal.Measure(above);
  // This item's size depends on the font, so the rectangles are read back as numbers and compared
  // with each other instead of with fixed text.
  const auto calls = horizontal.Paint(above, size, false, false);
  int il, it, ir, ib, al, at, ar, ab;
  // sscanf must deliver four numbers before they are used. If the call is missing, RectOf returns
  // "" and the test ends here, before the unset variables are read.
  ASSERT_EQ(std::sscanf(RectOf(Call(calls, "Image")).c_str(), "(%d,%d,%d,%d)", &il, &it, &ir, &ib),
            4);
  ASSERT_EQ(std::sscanf(RectOf(Call(calls, "Arrow")).c_str(), "(%d,%d,%d,%d)", &al, &at, &ar, &ab),
            4);
  EXPECT_EQ(at, it);
  EXPECT_EQ(ab, ib);
  EXPECT_GE(al, ir);
  EXPECT_LE(ar, size.cx);
}

TEST_F(Viewers, MenuLinesPlaceTextAfterTheThemesRectangle) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* item = rig.Add<TKovaItem>(L"&Word wrap\tCtrl+W");
  item->SetChecked(true);
  const TSize size{200, 20};
  const auto calls = rig.Paint(item, size, false, false);
  // The order is part of the expectation: the line's background, the caption, the shortcut and
  // then the check mark. The checks below rely on these positions.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].substr(0, calls[0].find(" {")), "MenuItem (0,0,200,20)");
  EXPECT_EQ(InfoOf(calls[0]),
            "vt=2001 opt=00 en=1 pu=0 hover=0 ch=1 img=0:0x0 vert=0 split=0 popup=0 margin=20");
  // The theme left (1,1,199,19); the text starts after the column (20), the margin (1) and the
  // gaps (1 + 2), and is as wide as the caption.
  int l, t, r, b;
  ASSERT_EQ(std::sscanf(RectOf(calls[1]).c_str(), "(%d,%d,%d,%d)", &l, &t, &r, &b), 4);
  EXPECT_EQ(l, 1 + 20 + 1 + 1 + 2);
  // The part after the tab is not counted in the caption's width, and neither is the ampersand,
  // although the theme receives the caption with it.
  EXPECT_EQ(r - l, TextBox(rig, L"Word wrap").cx);
  EXPECT_NE(calls[1].find("'&Word wrap'"), std::string::npos) << calls[1];
  char color[32];
  // Formats the scripted colour in hexadecimal, as the recorder does, so that the text can be
  // searched for it.
  std::snprintf(color, sizeof(color), "color=%X", unsigned(Script().FontColor));
  EXPECT_NE(calls[1].find(color), std::string::npos) << calls[1];
  // The shortcut ends where the arrow square begins: client less the margin, less its height.
  ASSERT_EQ(std::sscanf(RectOf(calls[2]).c_str(), "(%d,%d,%d,%d)", &l, &t, &r, &b), 4);
  EXPECT_NE(calls[2].find("'Ctrl+W'"), std::string::npos) << calls[2];
  // The right end is 199 - 20 = 179, so a shortcut 38 pixels wide starts at 141.
  EXPECT_EQ(l, 199 - 20 - TextBox(rig, L"Ctrl+W").cx);
  // No image: the check mark in the square column after the margin.
  EXPECT_EQ(calls[3].substr(0, calls[3].find(" {")), "CheckMark (1,0,21,20)");
}

TEST_F(Viewers, ImagesBeyondTheListAreNeitherDrawnNorHandedToTheEvent) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  auto* shown = rig.AddWithImage<TKovaItem>(L"", 1);
  // Index 2 is past the end of the rig's list, while index 1 is still drawn.
  auto* beyond = rig.AddWithImage<TKovaItem>(L"", 2);
  std::vector<std::string> events;
  auto record = [&](tb::TTBCustomItem* Item, tb::TTBItemViewer*, vcl::TCanvas*, const vcl::TRect& R,
                    vcl::TPoint Offset, int StateFlags) {
    events.push_back(kova_test::Narrow(Item == shown ? L"shown" : L"beyond") + " " + Describe(R) +
                     " offset=" + std::to_string(Offset.X) + "," + std::to_string(Offset.Y) +
                     " flags=" + std::to_string(StateFlags));
  };
  shown->OnDrawImage = record;
  beyond->OnDrawImage = record;
  shown->SetChecked(true);
  rig.View()->Select(rig.ViewerOf(shown), true);
  // The size of 23 x 22 is that of an image-only button, so the 16 x 16 image starts at 3,3 and
  // ends at 19,19.
  const auto calls = rig.Paint(shown, {23, 22}, true, false);
  EXPECT_EQ(Call(calls, "Image").substr(0, Call(calls, "Image").find(" {")),
            "Image (3,3,19,19) index=1");
  EXPECT_EQ(Call(rig.Paint(beyond, {23, 22}, false, false), "Image"), "");
  // A single entry proves that the event did not run for the index beyond the list. The flags are
  // in decimal, and 10 is the sum of the hot and checked states set above.
  EXPECT_EQ(events, (std::vector<std::string>{"shown (3,3,19,19) offset=1,2 flags=10"}));
}

TEST_F(Viewers, FontsAreTheViewsWithBoldDefaultsAndTheItemsSettings) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* item = rig.Add<TKovaItem>(L"&Open");
  std::vector<vcl::TFontStyles> styles;
  item->OnAdjustFont = [&](tb::TTBCustomItem*, tb::TTBItemViewer*, vcl::TFont* Font, int) {
    styles.push_back(Font->Style());
  };
  struct Case {
    const char* What;
    tb::TTBItemOptions Options;
    TTriState Bold, Italic;
  };
  // Bold starts from the default item's option, and a setting other than tsDefault overrules it.
  // In the last case tsFalse removes the bold and tsTrue adds italic, which leaves fsItalic alone.
  const Case cases[] = {{"plain", 0, tsDefault, tsDefault},
                        {"default item", tb::tboDefault, tsDefault, tsDefault},
                        {"default item, bold off", tb::tboDefault, tsFalse, tsTrue}};
  // Runs parallel to the cases by index, so a new case needs its style added at the same place.
  const vcl::TFontStyles expected[] = {0, vcl::fsBold, vcl::fsItalic};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].What);
    item->SetOptions(cases[i].Options);
    item->FontSettings()->SetBold(cases[i].Bold);
    item->FontSettings()->SetItalic(cases[i].Italic);
    // Drops styles noted before this paint, such as those of the previous case.
    styles.clear();
    rig.Paint(item, {120, 20}, false, false);
    ASSERT_FALSE(styles.empty());
    // The event may run more than once in a paint, and each run has to see the same style.
    for (vcl::TFontStyles s : styles) EXPECT_EQ(s, expected[i]);
  }
  // A colour of the settings wins over the theme's.
  item->FontSettings()->SetColor(0x00AA00);
  // The recorder leaves out leading zeros, so 0x00AA00 appears as AA00.
  EXPECT_NE(Call(rig.Paint(item, {120, 20}, false, false), "Caption").find("color=AA00"),
            std::string::npos);
}

TEST_F(Viewers, HiddenAcceleratorsAskForHiddenPrefixes) {
  // The setting is system-wide, so the user's value is kept for restoring. With the cues switched
  // on in the system, accelerators would be underlined permanently and the hidden case could not
  // be seen.
  BOOL cues = TRUE;
  SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0);
  // Here the value itself travels in the pointer argument, while the query above writes through a
  // real pointer. The last 0 keeps the change out of the user's profile and sends no notification.
  SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(FALSE), 0);
  TItemRig rig(VIEW_MENUBAR, tbvsToolbar);
  auto* item = rig.Add<TKovaSubmenuItem>(L"&File");
  auto format = [&] {
    const std::string caption = Call(rig.Paint(item, {40, 22}, false, false), "Caption");
    // Cuts the word from "format=" up to the next blank out of the caption call.
    return caption.substr(caption.find("format="),
                          caption.find(' ', caption.find("format=")) - caption.find("format="));
  };
  const std::string shown = format();
  rig.View()->SetHideAccelerators(true);
  const std::string hidden = format();
  // Hiding stays switched on, which shows that accelerators in use take precedence over it.
  rig.View()->SetShowingAccelerators(true);
  const std::string keyboardUsed = format();
  // Restored before the expectations, so the three formats are collected first and compared
  // afterwards.
  SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(INT_PTR(cues)), 0);
  EXPECT_EQ(shown, "format=5");  // centred both ways
  // DT_HIDEPREFIX is 0x100000 and is added to the 5 made of DT_CENTER, 1, and DT_VCENTER, 4.
  EXPECT_EQ(hidden, "format=100005");
  EXPECT_EQ(keyboardUsed, "format=5");
}

// ---- Separators and the chevron
// ---------------------------------------------------------------------

TEST_F(Viewers, SeparatorSizesComeFromTheItemTheThemeOrTheLayer) {
  TItemRig toolbar(VIEW_NORMALTOOLBAR, tbvsToolbar);
  TItemRig menu(VIEW_POPUPMENU, tbvsMenu);
  struct Case {
    const char* What;
    int Size, ThemeToolbar, ThemeMenu;
    TSize InToolbar, InMenu;
  };
  // A size of -1 means not set and passes the choice on, from the item to the theme and from there
  // to the layer. 0 is a real size, so the last case ignores the theme's 5 and 9. In a menu the
  // item's own size and the layer's apply to the height alone, while the theme's metric gives both
  // dimensions.
  const Case cases[] = {
      {"the layer's", -1, -1, -1, {6, 6}, {0, 8}},
      {"the theme's", -1, 5, 9, {5, 5}, {9, 9}},
      {"its own", 4, 5, 9, {4, 4}, {0, 4}},
      {"none", 0, 5, 9, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Script().IntMetrics[METRIC_TOOLBAR_SEPARATOR_SIZE] = c.ThemeToolbar;
    Script().IntMetrics[METRIC_MENU_SEPARATOR_SIZE] = c.ThemeMenu;
    auto* a = toolbar.Add<TKovaSeparatorItem>();
    auto* b = menu.Add<TKovaSeparatorItem>();
    a->SetSize(c.Size);
    b->SetSize(c.Size);
    EXPECT_EQ(toolbar.Measure(a), c.InToolbar);
    EXPECT_EQ(menu.Measure(b), c.InMenu);
  }
}

TEST_F(Viewers, SeparatorsRunAcrossTheFlowExceptInMenusAndAtLineBreaks) {
  struct Case {
    const char* What;
    int ViewType;
    tb::TTBViewStyle Style;
    tb::TTBViewOrientation Orientation;
    std::string Info;
    int Horizontal;
  };
  // In a toolbar the line stands across the flow: upright in a row, lying in a column. Popup menus
  // and tool-box popups stack their items and get a lying line, while a chevron popup behaves like
  // a toolbar row.
  const Case cases[] = {
      {"toolbar", VIEW_NORMALTOOLBAR, tbvsToolbar, tb::tbvoHorizontal,
       "vt=1001 opt=01 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0", 0},
      {"vertical toolbar", VIEW_NORMALTOOLBAR, tbvsToolbar, tb::tbvoVertical,
       "vt=1001 opt=01 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=1 split=0 popup=0 margin=0", 1},
      {"popup menu", VIEW_POPUPMENU, tbvsMenu, tb::tbvoHorizontal,
       "vt=2001 opt=00 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=20", 1},
      {"chevron popup", VIEW_CHEVRONPOPUP, tbvsToolbar, tb::tbvoHorizontal,
       "vt=2008 opt=01 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0", 0},
      {"tool-box popup", VIEW_TOOLBOXPOPUP, tbvsToolbar, tb::tbvoHorizontal,
       "vt=2004 opt=01 en=1 pu=0 hover=0 ch=0 img=0:0x0 vert=0 split=0 popup=0 margin=0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TItemRig rig(c.ViewType, c.Style, c.Orientation);
    auto* separator = rig.Add<TKovaSeparatorItem>();
    const auto calls = rig.Paint(separator, {6, 20}, false, false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].substr(0, calls[0].find(" {")),
              "Separator (0,0,6,20) horizontal=" + std::to_string(c.Horizontal) + " line=0");
    EXPECT_EQ(InfoOf(calls[0]), c.Info);
    // A blank separator still reaches the theme, marked by en=0 in its record, whereas size 0
    // below stops the call altogether.
    separator->SetBlank(true);
    EXPECT_NE(InfoOf(rig.Paint(separator, {6, 20}, false, false)[0]).find("en=0"),
              std::string::npos);
    separator->SetSize(0);
    EXPECT_TRUE(rig.Paint(separator, {6, 20}, false, false).empty()) << "size 0 paints nothing";
  }
}

TEST_F(Viewers, ASeparatorAtAWrapRunsAlongTheToolbar) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  rig.View()->SetShrinkMode(tb::tbsmWrap);
  // Two items of at least 40 pixels cannot share a line of 60, so the view has to wrap where the
  // separator stands. The minimum widths keep this independent of the font.
  rig.View()->SetLength(60);
  rig.Add<TKovaItem>(L"A")->SetMinWidth(40);
  auto* separator = rig.Add<TKovaSeparatorItem>();
  rig.Add<TKovaItem>(L"B")->SetMinWidth(40);
  rig.View()->UpdatePositions();
  // Checks that the layout really produced a wrap at the separator, without which the painted
  // result would say nothing about this case.
  ASSERT_TRUE(rig.ViewerOf(separator)->LineSeparator());
  const auto calls = rig.Paint(separator, {60, 6}, false, false);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find("horizontal=1 line=1"), std::string::npos) << calls[0];
}

TEST_F(Viewers, TheChevronIsPaintedByTheTheme) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar, tb::tbvoVertical);
  // The test owns the chevron item, and the view is merely pointed at it.
  auto chevron = std::make_unique<TKovaChevronItem>(nullptr);
  rig.View()->SetChevronItem(chevron.get());
  rig.View()->Select(rig.ViewerOf(chevron.get()), true);
  const auto calls = rig.Paint(chevron.get(), {22, 13}, true, true);
  // Detached before the assertion, which may leave the test: the chevron is declared after the rig
  // and is therefore destroyed first, and the view must not keep a pointer to it.
  rig.View()->SetChevronItem(nullptr);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0],
            "Chevron (0,0,22,13) {vt=1001 opt=01 en=1 pu=1 hover=2 ch=0 img=0:0x0 vert=1 split=0 "
            "popup=1 margin=0}");
}

// ---- Hit tests and input
// ------------------------------------------------------------------------------

TEST_F(Viewers, TheButtonPartOfASplitItemEndsAtTheThemesArrow) {
  TItemRig toolbar(VIEW_NORMALTOOLBAR, tbvsToolbar);
  TItemRig menu(VIEW_POPUPMENU, tbvsMenu);
  auto split = [](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaSubmenuItem>(L"&Redo");
    item->SetDropdownCombo(true);
    item->SetMinWidth(60);
    return item;
  };
  auto* inToolbar = split(toolbar);
  auto* inMenu = split(menu);
  auto* plain = toolbar.Add<TKovaItem>(L"&Cut");
  auto* submenu = toolbar.Add<TKovaSubmenuItem>(L"&Edit");
  toolbar.View()->UpdatePositions();
  menu.View()->UpdatePositions();
  const int toolbarWidth = toolbar.ViewerOf(inToolbar)->BoundsRect().Width();
  // The arrow takes the last 11 pixels. In an item 60 wide, x = 48 still belongs to the button and
  // x = 49 to the arrow.
  EXPECT_TRUE(toolbar.ViewerOf(inToolbar)->IsPtInButtonPart(toolbarWidth - 12, 5));
  EXPECT_FALSE(toolbar.ViewerOf(inToolbar)->IsPtInButtonPart(toolbarWidth - 11, 5));
  const int menuWidth = menu.ViewerOf(inMenu)->BoundsRect().Width();
  // In a menu the border follows the system's check mark width and not the theme's arrow. With a
  // width of 80 and a check mark of 15, x = 64 is the button and x = 65 is not.
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  EXPECT_TRUE(menu.ViewerOf(inMenu)->IsPtInButtonPart(menuWidth - check - 1, 5));
  EXPECT_FALSE(menu.ViewerOf(inMenu)->IsPtInButtonPart(menuWidth - check, 5));
  EXPECT_TRUE(toolbar.ViewerOf(plain)->IsPtInButtonPart(0, 0));
  // A submenu without the split option has no button part, even at its origin, whereas a plain
  // item counts as button there.
  EXPECT_FALSE(toolbar.ViewerOf(submenu)->IsPtInButtonPart(0, 0));
}

TEST_F(Viewers, ToolBoxPopupsShowButtonsThatRunOnRelease) {
  TItemRig rig(VIEW_TOOLBOXPOPUP, tbvsMenu);
  auto* red = rig.Add<TKovaItem>(L"Red");
  auto* grey = rig.Add<TKovaItem>(L"Grey");
  grey->SetEnabled(false);
  std::vector<std::string> clicks;
  red->OnClick = [&](vcl::TObject*) { clicks.push_back("red"); };
  grey->OnClick = [&](vcl::TObject*) { clicks.push_back("grey"); };
  rig.View()->UpdatePositions();
  // The view is created with the menu style, so it is the tool-box type that makes its items
  // behave as toolbar buttons.
  ASSERT_TRUE(rig.ViewerOf(red)->IsToolbarStyle());
  EXPECT_EQ(rig.ViewerOf(red)->BoundsRect().Width(), rig.Measure(red).cx) << "keeps its width";
  auto centre = [&](tb::TTBCustomItem* Item) {
    const vcl::TRect r = rig.ViewerOf(Item)->BoundsRect();
    return vcl::TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  // Released over a button the press did not start on (a drag from the parent): it runs.
  rig.View()->MouseMove(centre(red));
  rig.View()->MouseUp(centre(red));
  // The disabled button gets the same move and release, and its handler must stay silent.
  rig.View()->MouseMove(centre(grey));
  rig.View()->MouseUp(centre(grey));
  EXPECT_EQ(clicks, (std::vector<std::string>{"red"}));
}

TEST_F(Viewers, ASeparatorInAToolBoxPopupRunsAcrossIt) {
  TItemRig rig(VIEW_TOOLBOXPOPUP, tbvsMenu);
  auto* wide = rig.Add<TKovaItem>(L"More Colors...");
  auto* gap = rig.Add<TKovaSeparatorItem>(L"");
  gap->SetSize(8);
  rig.Add<TKovaItem>(L"X");
  rig.View()->UpdatePositions();
  const vcl::TRect button = rig.ViewerOf(wide)->BoundsRect(),
                   line = rig.ViewerOf(gap)->BoundsRect();
  EXPECT_EQ(line.Left, button.Left);
  // In this popup the separator's size sets just its height, and its width comes from the layout.
  // The third item is narrower than the first, so the first button gives the width to compare
  // with.
  EXPECT_EQ(line.Right, button.Right) << "as wide as the widest button, not its own 8 pixels";
  EXPECT_EQ(line.Height(), 8);
}

TEST_F(Viewers, AButtonLeftBeforeTheReleaseDoesNotRun) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  auto* item = rig.Add<TKovaItem>(L"&Copy");
  int clicks = 0;
  item->OnClick = [&](vcl::TObject*) { ++clicks; };
  rig.View()->UpdatePositions();
  const vcl::TRect r = rig.ViewerOf(item)->BoundsRect();
  // The outside point lies 20 pixels past the right edge at the same height, so the pointer leaves
  // the button sideways while it is held.
  const vcl::TPoint inside{r.Left + 3, r.Top + 3}, outside{r.Right + 20, r.Top + 3};
  rig.View()->MouseMove(inside);
  rig.View()->MouseDown(0, inside);
  rig.View()->MouseMove(outside);
  rig.View()->MouseUp(outside);
  EXPECT_EQ(clicks, 0);
  // The complete click follows on the same item, which shows that the abandoned press neither
  // counted later nor blocked the next one.
  rig.View()->MouseMove(inside);
  rig.View()->MouseDown(0, inside);
  rig.View()->MouseUp(inside);
  EXPECT_EQ(clicks, 1) << "one request per release";
}

TEST_F(Viewers, ToolBoxSubmenusAreDropDownGrids) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  auto* palette = rig.Add<TKovaSubmenuItem>(L"Colour");
  auto* plain = rig.Add<TKovaSubmenuItem>(L"Edit");
  palette->SetToolBoxPopup(true);
  // Accessibility clients learn from the role what opens: a grid for a tool-box popup, a menu for
  // an ordinary submenu.
  EXPECT_EQ(rig.ViewerOf(palette)->GetAccRole(), ROLE_SYSTEM_BUTTONDROPDOWNGRID);
  EXPECT_EQ(rig.ViewerOf(plain)->GetAccRole(), ROLE_SYSTEM_BUTTONMENU);
  EXPECT_EQ(static_cast<TKovaItemViewer*>(rig.ViewerOf(plain))->GetItemKind(), 1);
  TItemRig menu(VIEW_POPUPMENU, tbvsMenu);
  // The kind follows the view and not the item's class: 2 in a popup menu, against 1 on the
  // toolbar above.
  EXPECT_EQ(static_cast<TKovaItemViewer*>(menu.ViewerOf(menu.Add<TKovaItem>(L"x")))->GetItemKind(),
            2);
}

}  // namespace
