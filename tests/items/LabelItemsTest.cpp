// Label items (measuring in menus and tool-box popups, turned text, the tab rule, captions that
// change without a new layout) and colour items (the swatch, its empty and disabled looks).
#include <gtest/gtest.h>

#include <string>

#include "items/KovaExtItemsLabels.h"
#include "items/ListRig.h"
#include "tb/TBText.h"

namespace kova_test {
namespace {

using kova::TKovaColorItem;
using kova::TKovaLabelItem;

// Checks the sizes label viewers report and the pixels colour viewers paint. A test adds its items
// to the root, then calls Show, which builds the view; Measure, Extent and LineHeight take their
// font from that view, so they only work after Show. Expected sizes are built from the same font
// plus the margin formula of the view type, which keeps them independent of the machine's menu
// font. The colour test paints straight into a bitmap and reads single pixels back.
class LabelTest : public ListTest {
 protected:
  TKovaLabelItem* AddLabel(const vcl::String& Caption, int Margin) {
    auto* label = new TKovaLabelItem(nullptr);
    label->SetCaption(Caption);
    label->SetMargin(Margin);
    FRoot->Add(label);
    return label;
  }
  // The viewer's CalcSize on a canvas with the view's font, as the view measures.
  vcl::TSize Measure(const tb::TTBCustomItem* Item) {
    // One pixel is enough: the bitmap only supplies a device context for the font, and measuring
    // draws nothing.
    vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
    bitmap.Canvas()->SetFont(FHost->View()->Font());
    int w = 0, h = 0;
    FHost->View()->Find(Item)->CalcSize(bitmap.Canvas(), w, h);
    return {w, h};
  }
  // Text measures in the view's font.
  vcl::TSize Extent(const vcl::String& Text) {
    vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
    bitmap.Canvas()->SetFont(FHost->View()->Font());
    return bitmap.Canvas()->TextExtent(Text);
  }
  // The font's full cell height, which does not depend on a text. Tool-box popup labels are
  // compared with this, menu labels with the extent of their own text.
  int LineHeight() {
    vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
    bitmap.Canvas()->SetFont(FHost->View()->Font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(bitmap.Canvas()->Handle(), &metrics);
    return metrics.tmHeight;
  }
};

// With margin 4 both axes grow by 2 * 4 + 1 = 9; with margin 0 only the 1 remains, as the empty
// and the tabbed label show.
TEST_F(LabelTest, InAMenuMeasuresTheTextExtentAndTwiceTheMarginPlusOne) {
  TKovaLabelItem* undo = AddLabel(L"Undo 1 Action", 4);
  TKovaLabelItem* empty = AddLabel(L"", 0);
  TKovaLabelItem* tabbed = AddLabel(L"Bold\tCtrl+B", 0);
  Show(kova::VIEW_POPUPMENU);
  const vcl::TSize text = Extent(L"Undo 1 Action");
  EXPECT_EQ(Measure(undo), vcl::TSize(text.cx + 9, text.cy + 9));
  // An empty label keeps the height of a line of "0".
  EXPECT_EQ(Measure(empty).cy, Extent(L"0").cy + 1);
  // Only the part before the tab shows.
  EXPECT_EQ(FHost->View()->Find(tabbed)->GetCaptionText(), L"Bold");
  EXPECT_EQ(Measure(tabbed), vcl::TSize(Extent(L"Bold").cx + 1, Extent(L"Bold").cy + 1));
}

// Margin 4 adds 3 * 4 + 1 = 13 and margin 2 adds 3 * 2 + 1 = 7. Turning the label swaps the axes:
// the line height becomes the width and the text's length the height.
TEST_F(LabelTest, InAToolBoxPopupCountsTheMarginThreeTimesAndCanBeTurned) {
  TKovaLabelItem* label = AddLabel(L"&Undo 3 Actions", 4);
  TKovaLabelItem* turned = AddLabel(L"Formatting", 2);
  turned->SetOrientation(kova::kovaoVertical);
  Show(kova::VIEW_TOOLBOXPOPUP);
  // The accelerator mark is not measured.
  EXPECT_EQ(Measure(label), vcl::TSize(Extent(L"Undo 3 Actions").cx + 13, LineHeight() + 13));
  EXPECT_EQ(Measure(turned), vcl::TSize(LineHeight() + 7, Extent(L"Formatting").cx + 7));
  EXPECT_TRUE(FHost->View()->Find(label)->IsToolbarStyle());
}

TEST_F(LabelTest, UpdateCaptionRepaintsWithoutANewLayout) {
  TKovaLabelItem* label = AddLabel(L"Undo 1 Action", 4);
  Show(kova::VIEW_TOOLBOXPOPUP);
  const vcl::TSize before = FHost->View()->Size();
  label->UpdateCaption(L"Undo 10 Actions and more");
  // Would carry out a pending layout, so an unchanged size afterwards shows that UpdateCaption
  // asked for none, although the new text is longer.
  FHost->View()->ValidatePositions();
  EXPECT_EQ(FHost->View()->Size(), before);
  EXPECT_EQ(label->Caption(), L"Undo 10 Actions and more");
  // The counterpart: SetCaption with a longer text does widen the view, which proves that the size
  // check above can notice a new layout.
  label->SetCaption(L"Undo 10 Actions and even more");
  FHost->View()->ValidatePositions();
  EXPECT_GT(FHost->View()->Size().cx, before.cx);
}

TEST_F(LabelTest, LabelsCannotBeSelectedAndLetClicksThrough) {
  TKovaLabelItem* label = AddLabel(L"Formatting:", 0);
  Show();
  Move(label, 3, 3);
  EXPECT_EQ(FHost->View()->Selected(), nullptr);
  // False tells the caller that the label did not take the click.
  EXPECT_FALSE(FHost->View()->MouseDown(vcl::ssLeft, At(label, 3, 3)));
}

TEST_F(LabelTest, FontSettingsAndOnAdjustFontReachTheMeasure) {
  TKovaLabelItem* label = AddLabel(L"Formatting:", 0);
  int calls = 0;
  label->OnAdjustFont = [&](tb::TTBCustomItem*, tb::TTBItemViewer*, vcl::TFont* Font, int) {
    ++calls;
    // Doubling works for either sign of a font height, as Windows fonts use negative heights for
    // character height and positive ones for cell height.
    Font->SetHeight(Font->Height() * 2);
  };
  Show();
  const vcl::TSize doubled = Measure(label);
  // Without the handler the second measure depends on the font settings alone.
  label->OnAdjustFont = nullptr;
  label->FontSettings()->SetSize(50);
  FHost->View()->ValidatePositions();
  EXPECT_GT(calls, 0);
  // The first height comes from a doubled font, so the setting must bring the label below roughly
  // two thirds of its plain height to pass.
  EXPECT_GT(doubled.cy, Measure(label).cy * 3);
}

// The swatch painted into a 20 x 20 bitmap of a known colour, in the image rectangle (2, 2, 18,
// 18) (toolbar style: (4, 4, 16, 16)).
struct TSwatchCase {
  const char* Name;
  bool Enabled, ToolbarStyle;
  vcl::TColor Color;
  // In bitmap coordinates, not relative to the image rectangle.
  vcl::TPoint Probe;
  vcl::TColor Expected;
};

TEST_F(LabelTest, ColorItemsPaintASwatchAnEmptyAreaOrAnEtchedSquare) {
  auto* item = new TKovaColorItem(nullptr);
  FRoot->Add(item);
  Show();
  auto* viewer = dynamic_cast<kova::TKovaColorItemViewer*>(FHost->View()->Find(item));
  // Ends the test here on a wrong viewer type, before the pointer is used.
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetImageSize(), vcl::TSize(16, 16));
  const vcl::TColor back = vcl::RGBColor(0x10, 0x80, 0x10);
  const vcl::TColor red = vcl::RGBColor(0xFF, 0, 0);
  // System colours are resolved to plain RGB so that they can be compared with pixels read back.
  const vcl::TColor shadow = vcl::ColorToRGB(vcl::clBtnShadow);
  const vcl::TColor highlight = vcl::ColorToRGB(vcl::clBtnHighlight);
  // In a menu the swatch sits 2 pixels inside (2, 2, 18, 18): frame at 4 and 15, colour from 5 to
  // 14. The disabled look pairs a shadow square at 2 with a highlight one shifted by a pixel,
  // which therefore reaches 18, just outside the rectangle, and leaves the centre unfilled even
  // though a colour is set.
  const TSwatchCase cases[] = {
      {"menu: 2 pixels in, framed", true, false, red, {3, 3}, back},
      {"menu: frame", true, false, red, {4, 4}, shadow},
      {"menu: colour", true, false, red, {10, 10}, red},
      {"menu: last colour pixel", true, false, red, {14, 14}, red},
      {"menu: frame's far side", true, false, red, {15, 15}, shadow},
      {"toolbar: frame at the edge", true, true, red, {4, 4}, shadow},
      {"toolbar: colour", true, true, red, {5, 5}, red},
      {"no colour: nothing", true, false, vcl::clNone, {4, 4}, back},
      {"no colour: empty centre", true, false, vcl::clNone, {10, 10}, back},
      {"disabled: etched outside", false, false, red, {2, 2}, shadow},
      {"disabled: etched inside", false, false, red, {3, 3}, highlight},
      {"disabled: one pixel larger", false, false, red, {18, 18}, highlight},
      {"disabled: no colour", false, false, red, {10, 10}, back},
  };
  for (const TSwatchCase& c : cases) {
    item->SetColor(c.Color);
    // A fresh bitmap for each case, so that a pixel expected to be background cannot keep paint
    // from the case before.
    vcl::TBitmap bitmap(20, 20, vcl::pf32bit);
    bitmap.Canvas()->Brush()->SetColor(back);
    bitmap.Canvas()->FillRect({0, 0, 20, 20});
    kova::TItemDrawInfo info;
    info.Enabled = c.Enabled;
    info.ItemOptions = c.ToolbarStyle ? kova::ITEM_TOOLBARSTYLE : 0;
    // The toolbar rectangle is already 2 pixels smaller on each side and gets no further inset, so
    // the frame starts at (4, 4) in both styles.
    const vcl::TRect r = c.ToolbarStyle ? vcl::TRect(4, 4, 16, 16) : vcl::TRect(2, 2, 18, 18);
    viewer->PaintItemImage(bitmap.Canvas(), r, info);
    EXPECT_EQ(PixelAt(bitmap, c.Probe.X, c.Probe.Y), c.Expected) << c.Name;
    SaveIfFailed(bitmap, L"color-swatch");
  }
}

}  // namespace
}  // namespace kova_test
