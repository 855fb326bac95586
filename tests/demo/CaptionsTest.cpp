// The demo's toolbar captions are whole in every theme, visual styles on and off: each caption's
// ink lies inside the text box its item hands the theme, and that box inside the item ("Favorites"
// and "Everything" in the navigation toolbar's smaller font lost their last pixels once).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/KovaNexus.h"
#include "demo/Unit1.h"
#include "framework/KovaThemes.h"
#include "tb/TBText.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"
#include "vcl/SysUtils.h"
#include "vcl/TestPixels.h"

using namespace kova;
using vcl::String;
using vcl::TRect;

namespace {

// Paints the demo's toolbars through probe themes and checks where their captions land. A probe
// derives from a real theme, notes the text box of each caption it is asked to draw and the pixels
// that caption takes, then lets the real theme paint. The notes go into one list shared by the
// probes, which the test empties before it prints a toolbar and then matches to the toolbar's
// items by caption text. The fixture has to register the probes before it can select one.
std::string Narrow(const String& Text) { return std::string(Text.begin(), Text.end()); }

struct TCaptionCall {
  String Caption;
  TRect Box;  // in the item's own coordinates
  TRect Ink;  // where the same call draws the caption's pixels, unclipped
};

// Built on first use and kept for the whole run, so calls pile up until the test clears them.
std::vector<TCaptionCall>& CaptionCalls() {
  static std::vector<TCaptionCall> calls;
  return calls;
}

// The pixels Caption takes when drawn in R by the theme's text calls, with nothing clipped.
TRect InkOf(vcl::TCanvas* Canvas, const TRect& R, const String& Caption, UINT Format,
            bool Rotated) {
  // Room for text that runs past the right or bottom edge: a box ending at 50,18 gets a bitmap of
  // 90 x 58, so the overrun leaves pixels to count.
  const int margin = 40;
  vcl::TBitmap scratch(R.Right + margin, R.Bottom + margin, vcl::pf32bit);
  vcl::TCanvas* canvas = scratch.Canvas();
  canvas->Brush()->SetColor(vcl::clWhite);
  canvas->FillRect({0, 0, scratch.Width(), scratch.Height()});
  // The measurement holds only for the font the item is really drawn with, so it is taken from the
  // caller's canvas. The colour is then forced to black, to stand out from the white ground
  // whatever the theme uses.
  canvas->Font()->Assign(Canvas->Font());
  canvas->Font()->SetColor(vcl::clBlack);
  HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  if (Rotated) {
    tb::DrawRotatedText(dc, Caption, R, Format | DT_NOCLIP);
  } else {
    TRect r = R;
    tb::TBDrawText(dc, Caption, r, Format | DT_NOCLIP);
  }
  // Starts inside out, so the first inked pixel sets all four edges. Right and bottom are
  // exclusive: ink in columns 5 to 47 gives 5 and 48. A caption that draws nothing keeps the
  // inverted rectangle.
  TRect ink(scratch.Width(), scratch.Height(), 0, 0);
  for (int y = 0; y < scratch.Height(); ++y)
    for (int x = 0; x < scratch.Width(); ++x)
      if (kova_test::PixelAt(scratch, x, y) != vcl::clWhite) {
        ink.Left = std::min(ink.Left, x);
        ink.Top = std::min(ink.Top, y);
        ink.Right = std::max(ink.Right, x + 1);
        ink.Bottom = std::max(ink.Bottom, y + 1);
      }
  return ink;
}

// A theme that paints as Base and writes down every caption it is handed.
template <class Base>
class TCaptionProbe : public Base {
 public:
  using Base::Base;
  void DrawItemCaption(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                       const String& Caption, UINT Format, bool Rotated) override {
    // Measured before the base theme paints, while the canvas still has the font it was handed
    // over with.
    CaptionCalls().push_back({Caption, R, InkOf(Canvas, R, Caption, Format, Rotated)});
    Base::DrawItemCaption(Canvas, R, Info, Caption, Format, Rotated);
  }
};

String ProbeName(const std::string& Theme) {
  return L"Caption probe " + String(Theme.begin(), Theme.end());
}

void RegisterProbes() {
  // The fixture calls this for each case, but the themes stay registered; the three are added
  // together, so looking for one is enough.
  if (IsThemeRegistered(ProbeName("Default"))) return;
  RegisterTheme(ProbeName("Default"), KovaThemeClass<TCaptionProbe<TKovaDefaultTheme>>);
  RegisterTheme(ProbeName("Stripes"), KovaThemeClass<TCaptionProbe<TKovaStripesTheme>>);
  RegisterTheme(ProbeName("OfficeXP"), KovaThemeClass<TCaptionProbe<TKovaOfficeXPTheme>>);
}

class DemoCaptions : public testing::TestWithParam<std::tuple<std::string, bool>> {
 protected:
  void SetUp() override {
    RegisterProbes();
    // A true parameter passes 0 and names the case Styles, false passes 1 and names it Classic.
    // TearDown puts 0 back for the tests that follow.
    SetThemeParameter(2, std::get<1>(GetParam()) ? 0 : 1);
    // After the form: its switcher selects the theme it stores.
    Form1 = vcl::Application->CreateForm<demo::TForm1>();
    SelectTheme(ProbeName(std::get<0>(GetParam())));
  }
  void TearDown() override {
    delete Form1;
    SelectTheme(L"Default");
    SetThemeParameter(2, 0);
    vcl::Application->ProcessMessages();
  }
  demo::TForm1* Form1 = nullptr;
};

TEST_P(DemoCaptions, AreWholeInEveryToolbar) {
  for (TKovaToolbar* bar :
       {Form1->TBToolbar1, Form1->KovaToolbar2, Form1->KovaToolbar3, Form1->TBToolbar3}) {
    SCOPED_TRACE(testing::Message() << Narrow(bar->Caption()));
    // Drops the calls of the previous toolbar and of any painting before this one, which could
    // otherwise match a caption here.
    CaptionCalls().clear();
    vcl::TBitmap picture(bar->Width(), bar->Height(), vcl::pf32bit);
    // SendMessage returns only after the toolbar has handled the print request, so the calls are
    // complete when the loop below reads them. The picture itself is not looked at.
    SendMessageW(bar->Handle(), WM_PRINT, WPARAM(picture.Canvas()->Handle()),
                 PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    int shown = 0;
    tb::TTBView* view = bar->View();
    for (int i = 0; i < view->ViewerCount(); ++i) {
      tb::TTBItemViewer* viewer = view->Viewers(i);
      if (!viewer->Shown() || viewer->Item()->Caption().empty()) continue;
      const String caption = viewer->GetCaptionText();
      // Matching goes by text alone, so items with equal captions are each checked against all
      // calls with that text.
      for (const TCaptionCall& call : CaptionCalls()) {
        if (call.Caption != caption) continue;
        ++shown;
        SCOPED_TRACE(Narrow(vcl::StripHotkey(caption)));
        const TRect& b = call.Box;
        // The item's bounds are moved to the origin to fit the box's coordinates: an item at
        // 120,2,180,24 becomes 0,0,60,22.
        const TRect item(0, 0, viewer->BoundsRect().Width(), viewer->BoundsRect().Height());
        EXPECT_TRUE(b.Left >= item.Left && b.Top >= item.Top && b.Right <= item.Right &&
                    b.Bottom <= item.Bottom)
            << "text box " << b.Left << "," << b.Top << "," << b.Right << "," << b.Bottom
            << " in an item of " << item.Right << " x " << item.Bottom;
        const TRect& ink = call.Ink;
        // Both right edges are exclusive, so with a box ending at 54 a last inked column of 53
        // passes and 54 fails.
        EXPECT_TRUE(ink.Left >= b.Left && ink.Top >= b.Top && ink.Right <= b.Right &&
                    ink.Bottom <= b.Bottom)
            << "ink " << ink.Left << "," << ink.Top << "," << ink.Right << "," << ink.Bottom
            << " in a text box of " << b.Left << "," << b.Top << "," << b.Right << "," << b.Bottom;
      }
    }
    // Without a single match the checks above would never run and the toolbar would pass unseen.
    EXPECT_GT(shown, 0) << "no caption painted";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, DemoCaptions,
                         testing::Combine(testing::Values("Default", "Stripes", "OfficeXP"),
                                          testing::Bool()),
                         [](const auto& Info) {
                           // Three themes times two settings make six cases, with names such as
                           // OfficeXPClassic.
                           return std::get<0>(Info.param) +
                                  (std::get<1>(Info.param) ? "Styles" : "Classic");
                         });

}  // namespace
