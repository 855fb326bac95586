// The edit item's viewer: which viewer a view gets, sizes from the theme's metrics, the records
// and rectangles handed to the theme, where the edit control goes, and the text it paints
// (masked, disabled, in the item's font colour).
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "core/ItemRig.h"
#include "items/KovaExtItems.h"

namespace {

using namespace kova;
using kova_test::Describe;
using kova_test::Script;
using kova_test::TItemRig;
using tb::tbvsMenu;
using tb::tbvsToolbar;
using vcl::String;
using vcl::TRect;
using vcl::TSize;

// The measuring theme with the edit metrics and the two Boolean answers a test sets.
struct TEditAnswers {
  bool LabelInTextColumn = false;
  bool HeightEven = false;
};
// The theme is registered as a class and the tests never hold its instance, so its answers live in
// one shared object. SetUp resets them for each test, and a change takes effect at the next
// question the theme is asked.
TEditAnswers& EditAnswers() {
  static TEditAnswers answers;
  return answers;
}

class TEditTheme : public kova_test::TMeasuringTheme {
 public:
  using TMeasuringTheme::TMeasuringTheme;
  bool GetBoolMetric(int Index) override {
    if (Index == BOOL_EDIT_LABEL_IN_TEXT_COLUMN) return EditAnswers().LabelInTextColumn;
    if (Index == BOOL_EDIT_HEIGHT_EVEN) return EditAnswers().HeightEven;
    return TMeasuringTheme::GetBoolMetric(Index);
  }
  void DrawItemCaption(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                       const String& Caption, UINT Format, bool Rotated) override {
    // Logged as an entry of its own, ahead of the caption entry, so a test can check the font
    // height without depending on the caption's format.
    Script().Calls.push_back("CaptionFont " + std::to_string(Canvas->Font()->Height()));
    TMeasuringTheme::DrawItemCaption(Canvas, R, Info, Caption, Format, Rotated);
  }
  // Only records, and draws nothing. The entry gives the rectangle, the widths taken off on the
  // left and right, the button's kind and its state in hexadecimal, and then the item's record.
  void DrawEditFrame(vcl::TCanvas*, const TRect& R, const TItemDrawInfo& Info,
                     const TEditDrawInfo& Edit) override {
    char details[96];
    std::snprintf(details, sizeof(details), " indents=%d,%d button=%d:%X", Edit.LeftButtonWidth,
                  Edit.RightButtonWidth, Edit.RightButton.ButtonKind, Edit.RightButton.ButtonState);
    Script().Calls.push_back("EditFrame " + Describe(R) + details + " {" + Describe(Info) + "}");
  }
};

constexpr int kFrame = 2, kMarginX = 1, kMarginY = 1, kLabelGap = 4, kButtonWidth = 11;

class EditViewers : public testing::Test {
 protected:
  // The theme stays registered between tests, so it is registered only when its name is still
  // unknown. It is selected last, when the script has been reset and the metrics are in place.
  void SetUp() override {
    if (!IsThemeRegistered(L"EditMeasuring"))
      RegisterTheme(L"EditMeasuring", KovaThemeClass<TEditTheme>);
    kova_test::ResetScript();
    EditAnswers() = {};
    auto& m = Script().IntMetrics;
    m[METRIC_EDIT_FRAME] = kFrame;
    m[METRIC_EDIT_TEXT_MARGIN_X] = kMarginX;
    m[METRIC_EDIT_TEXT_MARGIN_Y] = kMarginY;
    m[METRIC_EDIT_LABEL_GAP] = kLabelGap;
    m[METRIC_EDIT_BUTTON_WIDTH] = kButtonWidth;
    SelectTheme(L"EditMeasuring");
  }
  // Other tests in the file, such as those that compare pixels, paint with the Default theme and
  // do not select it themselves.
  void TearDown() override { SelectTheme(L"Default"); }

  // The rig's font's text height, as the viewers measure it.
  static int TextHeight(TItemRig& Rig) {
    // The bitmap only supplies a canvas to measure on; its size does not matter.
    vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
    bitmap.Canvas()->SetFont(Rig.View()->Font());
    return bitmap.Canvas()->TextHeight(L"Wg");
  }
  static int CaptionWidth(TItemRig& Rig, const String& Text) {
    vcl::TBitmap bitmap(1, 1, vcl::pf32bit);
    bitmap.Canvas()->SetFont(Rig.View()->Font());
    return bitmap.Canvas()->TextWidth(Text);
  }
};

// Returns the first entry that starts with Operation, or an empty text if there is none, so
// comparing with "" tests for presence. The space after Operation keeps "Caption" from finding
// "CaptionFont". Operation may include arguments, as long as it ends where a space follows in the
// entry.
std::string Call(const std::vector<std::string>& Calls, const std::string& Operation) {
  for (const std::string& c : Calls)
    if (c.compare(0, Operation.size() + 1, Operation + " ") == 0) return c;
  return "";
}

TEST_F(EditViewers, AVerticalViewShowsAPlainItemUnlessTheEditIsWanted) {
  for (tb::TTBViewOrientation orientation : {tb::tbvoHorizontal, tb::tbvoVertical}) {
    TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar, orientation);
    auto* edit = rig.Add<TKovaEditItem>(L"Edit");
    auto* spin = rig.Add<TKovaSpinEditItem>(L"Spin");
    auto* wanted = rig.Add<TKovaSpinEditItem>(L"Wanted");
    // The kind of viewer is chosen when the viewer is made, so the viewers must be made again
    // after this option is set.
    wanted->SetEditOptions(tb::tboUseEditWhenVertical);
    rig.View()->RecreateAllViewers();
    const bool vertical = orientation == tb::tbvoVertical;
    EXPECT_EQ(dynamic_cast<TKovaEditItemViewer*>(rig.ViewerOf(edit)) == nullptr, vertical);
    EXPECT_EQ(dynamic_cast<TKovaItemViewer*>(rig.ViewerOf(edit)) != nullptr, vertical);
    EXPECT_EQ(dynamic_cast<TKovaSpinEditViewer*>(rig.ViewerOf(spin)) == nullptr, vertical);
    EXPECT_NE(dynamic_cast<TKovaSpinEditViewer*>(rig.ViewerOf(wanted)), nullptr);
    if (!vertical) {
      EXPECT_EQ(rig.ViewerOf(edit)->GetAccRole(), ROLE_SYSTEM_TEXT);
      EXPECT_EQ(rig.ViewerOf(spin)->GetAccRole(), ROLE_SYSTEM_SPINBUTTON);
    }
  }
}

TEST_F(EditViewers, ToolbarFieldsAreTheEditWidthByTheTextHeightWithFrame) {
  for (bool even : {false, true}) {
    EditAnswers().HeightEven = even;
    TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
    auto* edit = rig.Add<TKovaEditItem>();
    edit->SetEditWidth(90);
    const int text = TextHeight(rig) + 1;
    // With a text height of 16, text is 17 and the field is 2 + 17 + 4 = 23 pixels high. The odd
    // rule keeps 23 and the even rule raises it to 24; neither ever lowers the height.
    int height = std::max(text + 2 * kFrame, 2 * kMarginY + text + 2 * kFrame);
    height = even ? height + (height & 1) : height | 1;
    EXPECT_EQ(rig.Measure(edit), (TSize{90, height})) << even;
    EXPECT_EQ(rig.Measure(edit).cy % 2, even ? 0 : 1);
  }
}

TEST_F(EditViewers, MenuFieldsMakeRoomForTheCaptionAndAQuarterMoreHeight) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* edit = rig.Add<TKovaEditItem>();
  edit->SetEditCaption(L"&Name:");
  const int text = TextHeight(rig) + 1;
  // Measured without the ampersand, which marks the access key and takes no room.
  const int caption = CaptionWidth(rig, L"Name:");
  const TSize size = rig.Measure(edit);
  // The label column from the left edge: the text gap, the label, its gap and the shortcut gap.
  EXPECT_EQ(size.cx, 64 + 2 + caption + kLabelGap + 3);
  // The quarter is rounded up. For a text of 25 it is 7, so 32 beats the 31 of the margins and
  // frame, and the odd rule makes it 33. For 17 it is 22 against 23, and 23 stays.
  EXPECT_EQ(size.cy, std::max(text + (text + 3) / 4, 2 * kMarginY + text + 2 * kFrame) | 1);
  EditAnswers().LabelInTextColumn = true;
  EXPECT_EQ(rig.Measure(edit).cx,
            64 + 1 + GetPopupMargin(rig.ViewerOf(edit)) + caption + kLabelGap + 3);
}

TEST_F(EditViewers, AMenuFieldWithoutCaptionStartsAtTheLeftEdgeAndPaintsNoCaptionFrame) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* edit = rig.Add<TKovaEditItem>();
  // Without a caption the field gets the whole 120 x 21 rectangle.
  const auto calls = rig.Paint(edit, {120, 21}, false, false);
  EXPECT_EQ(Call(calls, "MenuItemFrame"), "");
  EXPECT_EQ(Call(calls, "Caption"), "");
  EXPECT_NE(Call(calls, "EditFrame (0,0,120,21)"), "");
}

TEST_F(EditViewers, MenuCaptionsGoLeftOfTheFieldOrIntoTheTextColumn) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* edit = rig.Add<TKovaEditItem>();
  edit->SetEditCaption(L"Name:");
  const int w = CaptionWidth(rig, L"Name:");
  // From the left edge: frame over the text gap, the caption and the shortcut gap; the field
  // after the label gap.
  auto calls = rig.Paint(edit, {200, 21}, true, false);
  // With a caption 30 wide, the frame runs from 0 to 35, the caption from 2 to 35 and the field
  // from 39, after the label gap of 4, to the right edge.
  EXPECT_NE(Call(calls, "MenuItemFrame " + Describe(TRect{0, 0, 2 + w + 3, 21})), "");
  EXPECT_NE(Call(calls, "Caption " + Describe(TRect{2, 0, 2 + w + 3, 21}) + " 'Name:' format=24"),
            "");
  EXPECT_NE(Call(calls, "EditFrame " + Describe(TRect{2 + w + 3 + kLabelGap, 0, 200, 21})), "");
  EXPECT_NE(Call(calls, "EditFrame").find("hover=2"), std::string::npos);

  // In the text column: past the image column, the field up to the menu margin.
  EditAnswers().LabelInTextColumn = true;
  const int margin = GetPopupMargin(rig.ViewerOf(edit));
  // With a margin of 20 and a caption 30 wide, indent is 24 and right is 58. The frame then ends
  // at 58, the caption runs from 24 to 55, and the field starts at 55, over the frame's last 3
  // pixels, and stops one pixel before the right edge.
  const int indent = 2 + margin + 1 + 1;
  const int right = indent + 1 + 3 + w;
  calls = rig.Paint(edit, {200, 21}, false, false);
  EXPECT_NE(Call(calls, "MenuItemFrame " + Describe(TRect{0, 0, right, 21})), "");
  EXPECT_NE(Call(calls, "Caption " + Describe(TRect{indent, 0, right - 3, 21})), "");
  EXPECT_NE(Call(calls, "EditFrame " + Describe(TRect{right - 3, 0, 199, 21})), "");
}

TEST_F(EditViewers, TheCaptionTakesTheFontSettingsOnceOverTheThemesColour) {
  TItemRig rig(VIEW_POPUPMENU, tbvsMenu);
  auto* edit = rig.Add<TKovaEditItem>();
  edit->SetEditCaption(L"Name:");
  edit->FontSettings()->SetSize(200);
  vcl::TFont expected;
  expected.Assign(rig.View()->Font());
  // Applies the settings a single time to a copy of the view's font; the caption has to be painted
  // at exactly this height. While the settings name no colour, the theme's own must come through.
  edit->FontSettings()->Apply(&expected);
  auto calls = rig.Paint(edit, {300, 40}, false, false);
  EXPECT_EQ(Call(calls, "CaptionFont"), "CaptionFont " + std::to_string(expected.Height()));
  EXPECT_NE(Call(calls, "Caption").find("color=123456"), std::string::npos);  // the theme's
  edit->FontSettings()->SetColor(vcl::clRed);
  calls = rig.Paint(edit, {300, 40}, false, false);
  EXPECT_NE(Call(calls, "Caption").find("color=FF"), std::string::npos);
}

TEST_F(EditViewers, TheFieldRecordCarriesTheIndentsAndTheSpinButtonsState) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
  auto* spin = rig.AddWithImage<TKovaSpinEditItem>(L"");
  spin->SetShowImage(true);
  auto calls = rig.Paint(spin, {80, 21}, true, false);
  // The left indent of 18 makes room for the image and the right one of 13 for the spin buttons.
  // The state after the colon is 2 under the pointer, 1 when disabled and, in the menu below, 0 at
  // rest.
  EXPECT_NE(Call(calls, "EditFrame (0,0,80,21) indents=18,13 button=2:2"), "");
  spin->SetEnabled(false);
  calls = rig.Paint(spin, {80, 21}, false, false);
  EXPECT_NE(Call(calls, "EditFrame (0,0,80,21) indents=18,13 button=2:1"), "");
  // A disabled image is the theme's.
  EXPECT_NE(Call(calls, "Image"), "");

  TItemRig menu(VIEW_POPUPMENU, tbvsMenu);
  auto* inMenu = menu.Add<TKovaSpinEditItem>();
  calls = menu.Paint(inMenu, {80, 21}, false, false);
  // In a menu the strip is as wide as the system's menu check mark instead of following the
  // theme's button width, and without an image the left indent is 0.
  EXPECT_NE(Call(calls, "EditFrame (0,0,80,21) indents=0," +
                            std::to_string(GetSystemMetrics(SM_CXMENUCHECK)) + " button=2:0"),
            "");
}

TEST_F(EditViewers, ToolBoxPopupsShowTheFieldAsOnAToolbar) {
  TItemRig rig(VIEW_TOOLBOXPOPUP, tbvsMenu);
  auto* edit = rig.Add<TKovaEditItem>();
  EXPECT_TRUE(rig.ViewerOf(edit)->IsToolbarStyle());
  EXPECT_TRUE(rig.ViewerOf(edit)->IsToolbarSize());
  // The default width of 64, with nothing added for a caption as in a menu.
  EXPECT_EQ(rig.Measure(edit).cx, 64);
}

// ---- The painted text, in pixels ------------------------------------------------------------

class EditText : public testing::Test {
 protected:
  // The item painted alone on a toolbar under the Default theme, in a large plain font.
  static std::unique_ptr<vcl::TBitmap> PaintText(TKovaEditItem* (*Make)(TItemRig&)) {
    TItemRig rig(VIEW_NORMALTOOLBAR, tbvsToolbar);
    // A negative height asks for a character height of 24 pixels. At that size the strokes are
    // thick enough to hold pixels of the pure text colour, which Count needs. The font is set
    // before the item is made and measured, so the bitmap's size follows from it.
    rig.View()->Font()->SetHeight(-24);
    rig.View()->Font()->SetName(L"Courier New");
    TKovaEditItem* item = Make(rig);
    item->SetEditWidth(200);
    const TSize size = rig.Measure(item);
    auto bitmap = std::make_unique<vcl::TBitmap>(size.cx, size.cy, vcl::pf32bit);
    bitmap->Canvas()->SetFont(rig.View()->Font());
    rig.ViewerOf(item)->Paint(bitmap->Canvas(), {0, 0, size.cx, size.cy}, false, false, true);
    return bitmap;
  }
  static int Count(vcl::TBitmap& Bitmap, vcl::TColor Color) {
    const uint32_t rgb = uint32_t(vcl::ColorToRGB(Color));
    // A TColor has red in the low byte, while a 32-bit bitmap pixel has it in the third, so the
    // two are swapped: red, 0x0000FF, is looked for as 0xFF0000. The fourth byte is masked off
    // below, and blended edge pixels do not count.
    const uint32_t want = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < Bitmap.Height(); ++y) {
      const auto* row = static_cast<const uint32_t*>(Bitmap.ScanLine(y));
      for (int x = 0; x < Bitmap.Width(); ++x) n += (row[x] & 0xFFFFFF) == want;
    }
    return n;
  }
  static bool Same(vcl::TBitmap& A, vcl::TBitmap& B) {
    // Bitmaps of different sizes are unequal; this check must come first, since the row comparison
    // uses A's width for both.
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int y = 0; y < A.Height(); ++y)
      if (memcmp(A.ScanLine(y), B.ScanLine(y), size_t(A.Width()) * 4) != 0) return false;
    return true;
  }
};

TEST_F(EditText, APasswordCharacterIsPaintedOncePerCharacter) {
  auto masked = PaintText([](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaEditItem>();
    item->SetText(L"abcde");
    item->SetPasswordChar(L'*');
    return item;
  });
  auto stars = PaintText([](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaEditItem>();
    item->SetText(L"*****");
    return item;
  });
  auto four = PaintText([](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaEditItem>();
    item->SetText(L"****");
    return item;
  });
  EXPECT_TRUE(Same(*masked, *stars));
  // Four stars must look different, which shows that the match above depends on the number of
  // characters.
  EXPECT_FALSE(Same(*masked, *four));
}

TEST_F(EditText, DisabledTextIsGreyAndEnabledTextTakesTheItemsFontColour) {
  auto disabled = PaintText([](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaEditItem>();
    item->SetText(L"WWWW");
    item->SetEnabled(false);
    return item;
  });
  // The limit of 20 is well above zero but leaves room for smoothed edges, whose pixels are not
  // the exact colour. The plain item at the end shows that the same text is found in the window
  // text colour when nothing overrides it.
  EXPECT_GT(Count(*disabled, vcl::clGrayText), 20);
  EXPECT_EQ(Count(*disabled, vcl::clWindowText), 0);
  auto red = PaintText([](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaEditItem>();
    item->SetText(L"WWWW");
    item->FontSettings()->SetColor(vcl::clRed);
    return item;
  });
  EXPECT_GT(Count(*red, vcl::clRed), 20);
  auto plain = PaintText([](TItemRig& Rig) {
    auto* item = Rig.Add<TKovaEditItem>();
    item->SetText(L"WWWW");
    return item;
  });
  EXPECT_GT(Count(*plain, vcl::clWindowText), 20);
}

}  // namespace
