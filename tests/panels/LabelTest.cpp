// Labels and links: heights that follow the text, the disabled and underlined looks, the click
// area of a link, hover enter and leave with the shared timer, and the focus a click takes.
#include <gtest/gtest.h>

#include <windowsx.h>

#include <string>

#include "panels/PanelRig.h"
#include "vcl/StdCtrls.h"

using namespace kova;
using vcl::TPoint;
using vcl::TRect;

namespace kova_test {
namespace {

// Height of Text drawn with Label's font at Width, as DrawText measures it.
int TextHeight(TKovaLabel* Label, const vcl::String& Text, int Width, UINT Flags) {
  // The bitmap only supplies a canvas to measure on. DT_CALCRECT draws nothing, and DrawText
  // returns the text height; Width matters only when Flags include DT_WORDBREAK.
  vcl::TBitmap b(1, 1);
  b.Canvas()->SetFont(Label->Font());
  RECT r{0, 0, Width, 1};
  return DrawTextW(b.Canvas()->Handle(), Text.c_str(), -1, &r, Flags | DT_CALCRECT);
}

using LabelHeightTest = PanelTest;

// All cases run on one label, so each sets all five properties and nothing carries over from the
// case before. An empty caption and a lone "&" still take one line of height.
TEST_F(LabelHeightTest, FollowsTheTextItsMarginsAndItsUnderline) {
  const vcl::String longText = L"A caption long enough to wrap over several lines";
  struct TCase {
    const wchar_t* Caption;
    TTextWrapping Wrapping;
    int MarginTop, MarginBottom;
    bool Underline;
  };
  const TCase cases[] = {
      {L"", twWrap, 0, 0, false},
      {L"&", twWrap, 0, 0, false},
      {L"Short", twWrap, 0, 0, false},
      {longText.c_str(), twWrap, 0, 0, false},
      {longText.c_str(), twNone, 0, 0, false},
      {longText.c_str(), twWrap, 5, 2, false},
      {L"Short", twWrap, 0, 0, true},
  };
  auto* label = Add<TKovaLabel>(Host, {10, 10, 90, 30});
  const int line = TextHeight(label, L" ", 80, 0);
  const int wrapped = TextHeight(label, longText, 80, DT_WORDBREAK);
  // Makes sure the long text really wraps at 80 pixels; if it fitted on one line, the wrapped and
  // unwrapped cases could not be told apart.
  ASSERT_GT(wrapped, 2 * line);
  for (const TCase& c : cases) {
    label->SetCaption(c.Caption);
    label->SetWrapping(c.Wrapping);
    label->Margins()->SetTop(c.MarginTop);
    label->Margins()->SetBottom(c.MarginBottom);
    label->SetUnderline(c.Underline);
    // Only the long caption with wrapping on takes several lines. With margins 5 and 2 the
    // expected height is then wrapped + 7, and an underline adds one pixel more.
    const int text = c.Wrapping == twWrap && c.Caption == longText ? wrapped : line;
    EXPECT_EQ(label->Height(), text + c.MarginTop + c.MarginBottom + (c.Underline ? 1 : 0))
        << "caption \"" << Narrow(c.Caption) << "\" wrapping " << c.Wrapping << " margins "
        << c.MarginTop << "/" << c.MarginBottom;
    // Automatic sizing changes the height alone; the width stays 90 - 10 = 80.
    EXPECT_EQ(label->Width(), 80);
  }
  // A narrower label wraps into more lines.
  label->SetUnderline(false);
  label->Margins()->SetTop(5);
  label->Margins()->SetBottom(2);
  label->SetCaption(longText);
  label->SetWidth(40);
  // The 7 is the top margin of 5 plus the bottom margin of 2.
  EXPECT_EQ(label->Height(), TextHeight(label, longText, 40, DT_WORDBREAK) + 7);
}

// Bounding box of the pixels of one colour.
TRect ColourBox(vcl::TBitmap& B, vcl::TColor C) {
  // Starts inside out, so a colour that never occurs leaves an empty rectangle. Right and bottom
  // are exclusive: a single pixel at 4,6 gives 4,6,5,7.
  TRect box{B.Width(), B.Height(), -1, -1};
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      if (PixelAt(B, x, y) == C) {
        box.Left = std::min(box.Left, x), box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1), box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box;
}

using LabelPaintTest = PanelTest;

TEST_F(LabelPaintTest, ADisabledLabelIsEmbossedAndAnUnderlinedOneHasItsLine) {
  auto* label = Add<TKovaLabel>(Host, {10, 10, 110, 30}, L"Wg");
  // Without antialiasing the glyphs are painted in the pure font colour, which the exact pixel
  // comparisons rely on.
  label->Font()->SetQuality(vcl::fqNonAntialiased);
  label->Font()->SetColor(vcl::clBlack);
  // Room below the text for the highlight copy.
  label->SetAutoSize(false);
  label->SetHeight(30);
  // System colours are resolved to RGB values first, since those are what the painted pixels hold.
  const vcl::TColor shadow = vcl::ColorToRGB(vcl::clBtnShadow);
  const vcl::TColor highlight = vcl::ColorToRGB(vcl::clBtnHighlight);
  ASSERT_NE(shadow, highlight);
  vcl::TBitmap picture(1, 1);
  PrintClient(label, picture);
  // The enabled label must show no shadow colour, so that finding it after disabling proves the
  // embossing.
  EXPECT_TRUE(ColourBox(picture, shadow).IsEmpty());
  label->SetEnabled(false);
  PrintClient(label, picture);
  const TRect dark = ColourBox(picture, shadow), light = ColourBox(picture, highlight);
  ASSERT_FALSE(dark.IsEmpty());
  // The highlight copy lies one pixel to the right and below the dark one, so its box ends one
  // pixel further both ways.
  EXPECT_EQ(light.Right, dark.Right + 1);
  EXPECT_EQ(light.Bottom, dark.Bottom + 1);
  SaveIfFailed(picture, L"LabelDisabled");

  label->SetEnabled(true);
  label->SetAutoSize(true);
  label->SetUnderline(true);
  label->SetUnderlineColor(vcl::clRed);
  label->Margins()->SetLeft(3);
  label->Margins()->SetBottom(2);
  PrintClient(label, picture);
  // The underline takes the last row above the bottom margin: the height less the margin of 2,
  // less 1 because rows count from 0.
  const int row = label->Height() - 2 - 1;
  // The line starts at the left margin of 3 and runs to the right edge of the label, past the end
  // of the text.
  for (int x = 0; x < picture.Width(); ++x)
    EXPECT_EQ(PixelAt(picture, x, row) == vcl::clRed, x >= 3) << "x " << x;
  // The row above is free of red at this point, so the line is one pixel thick there.
  EXPECT_NE(PixelAt(picture, 5, row - 1), vcl::clRed);
  SaveIfFailed(picture, L"LabelUnderline");
}

// ---- Links ------------------------------------------------------------------------------------

LRESULT HitAt(vcl::TWinControl* Control, TPoint P) {
  // The point is in client coordinates, while WM_NCHITTEST takes screen coordinates.
  const TPoint s = Control->ClientToScreen(P);
  return SendMessageW(Control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(s.X, s.Y));
}

using LinkTest = PanelTest;

// HTTRANSPARENT makes Windows offer the mouse to the window beneath, so the blank part of a link
// behaves as if it were not there. The positions depend on the measured width of "Go", not on a
// fixed font size.
TEST_F(LinkTest, TakesClicksOnlyOnItsImageAndText) {
  vcl::TImageList images(nullptr);
  // 32 by 16 pixels fill two images of the list's default size of 16 by 16.
  vcl::TBitmap strip(32, 16);
  strip.Canvas()->Brush()->SetColor(vcl::clRed);
  strip.Canvas()->FillRect({0, 0, 32, 16});
  images.Add(&strip, nullptr);
  auto* link = Add<TKovaLink>(Host, {10, 10, 210, 30}, L"Go");
  vcl::TBitmap measure(1, 1);
  measure.Canvas()->SetFont(link->Font());
  // With an image on the left the text starts at 18 + 5 = 23, so 23 + text + 1 still falls in the
  // focus margin after it.
  const int text = measure.Canvas()->TextWidth(L"Go");
  struct TCase {
    bool Image;
    TLeftRight Side;
    int X;
    LRESULT Hit;
  };
  // Text from 2 (4 with its focus margin), image from 2 to 18 and the text 5 after it.
  const TCase cases[] = {
      {false, vcl::taLeftJustify, 3, HTCLIENT},
      {false, vcl::taLeftJustify, 2 + text + 1, HTCLIENT},
      {false, vcl::taLeftJustify, 2 + text + 3, HTTRANSPARENT},
      {false, vcl::taLeftJustify, 150, HTTRANSPARENT},
      {true, vcl::taLeftJustify, 1, HTCLIENT},
      {true, vcl::taLeftJustify, 23 + text + 1, HTCLIENT},
      {true, vcl::taLeftJustify, 150, HTTRANSPARENT},
      {true, vcl::taRightJustify, 195, HTCLIENT},
      // An image on the right takes in all between it and the text.
      {true, vcl::taRightJustify, 100, HTCLIENT},
  };
  for (const TCase& c : cases) {
    link->SetImages(c.Image ? &images : nullptr);
    link->SetImageIndex(0);
    link->SetAlignment(c.Side);
    EXPECT_EQ(HitAt(link, {c.X, link->Height() / 2}), c.Hit)
        << "image " << c.Image << " side " << c.Side << " x " << c.X;
  }
  // Back to text alone, so x 150 lies beyond the click area and x 4 inside it. This also detaches
  // the link from the local image list before that is destroyed.
  link->SetImages(nullptr);
  int clicks = 0;
  link->OnClick = [&](vcl::TObject*) { ++clicks; };
  ClickAt(link, {150, link->Height() / 2});
  EXPECT_EQ(clicks, 0);
  ClickAt(link, {4, link->Height() / 2});
  EXPECT_EQ(clicks, 1);
}

// One log takes the events of both links, so their order can be checked as well as their number.
// The links touch at x 70, which lets the pointer pass from one straight to the other.
TEST_F(LinkTest, LeavesTheFirstBeforeTheSecondEntersAndNoticesAGapByTheTimer) {
  std::string log;
  auto add = [&](const char* Name, int Left) {
    auto* link = Add<TKovaLink>(Host, {Left, 10, Left + 60, 30}, L"Link text");
    link->OnMouseEnter = [&log, Name](vcl::TObject*) { log += std::string("+") + Name; };
    link->OnMouseLeave = [&log, Name](vcl::TObject*) { log += std::string("-") + Name; };
    return link;
  };
  TKovaLink* a = add("A", 10);
  TKovaLink* b = add("B", 70);
  a->Font()->SetQuality(vcl::fqNonAntialiased);
  a->Font()->SetColor(vcl::clBlack);
  // Counts the pure black pixels of link A as painted now. The underline is seen as a rise in that
  // count, which needs the font without antialiasing.
  auto inked = [&] {
    vcl::TBitmap picture(1, 1);
    PrintClient(a, picture);
    int n = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) n += PixelAt(picture, x, y) == vcl::clBlack;
    return n;
  };
  const int plain = inked();
  MoveTo(a, {10, 8});
  EXPECT_EQ(log, "+A");
  // Underlined while the pointer is over it.
  EXPECT_GT(inked(), plain);
  EXPECT_TRUE(a->MouseInside());
  // The hot object and the hover timer are shared by all links, so at most one link is hot at a
  // time.
  EXPECT_EQ(TKovaPanelObject::HotObject(), a);
  EXPECT_TRUE(TKovaPanelObject::HoverTimer()->Enabled());
  MoveTo(b, {10, 8});
  // A's leave must come before B's enter, or both would count as hovered for a moment.
  EXPECT_EQ(log, "+A-A+B");
  EXPECT_FALSE(a->MouseInside());
  EXPECT_EQ(TKovaPanelObject::HotObject(), b);

  // Away from the program without a message to the link: only the timer can tell.
  SetCursorPos(Host->Left() + Host->Width() + 50, Host->Top() + Host->Height() + 50);
  // Messages must be pumped for the timer to fire; waiting ends as soon as B is left, or after
  // 2000 ms.
  EXPECT_TRUE(PumpUntil([&] { return !b->MouseInside(); }, 2000));
  EXPECT_EQ(log, "+A-A+B-B");
  EXPECT_EQ(TKovaPanelObject::HotObject(), nullptr);
  // With nothing hot the timer stops, so it does not keep ticking while the pointer is elsewhere.
  EXPECT_FALSE(TKovaPanelObject::HoverTimer()->Enabled());
}

// The link shares its container with one edit, while the other edit sits in a second panel. A
// click may move the focus within the container but must not pull it out of another.
TEST_F(LinkTest, AClickFocusesItOnlyWhenTheFocusIsInTheSameContainer) {
  auto* own = Add<TKovaAlignmentPanel>(Host, {0, 0, 200, 100});
  auto* other = Add<TKovaAlignmentPanel>(Host, {200, 0, 400, 100});
  auto* link = Add<TKovaLink>(own, {10, 10, 110, 30}, L"Link");
  auto* inside = Add<vcl::TEdit>(own, {10, 50, 110, 70});
  auto* outside = Add<vcl::TEdit>(other, {10, 50, 110, 70});
  outside->SetFocus();
  ClickAt(link, {5, 5});
  EXPECT_TRUE(outside->Focused());
  inside->SetFocus();
  ClickAt(link, {5, 5});
  EXPECT_TRUE(link->Focused());
  // Enter clicks the focused link.
  int clicks = 0;
  // Attached only after the two mouse clicks, so the count of 1 comes from the Enter key alone.
  // The key needs the focus that the second click gave the link.
  link->OnClick = [&](vcl::TObject*) { ++clicks; };
  Key(VK_RETURN);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kova_test
