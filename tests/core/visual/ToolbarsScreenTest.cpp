// Themed toolbars, docks and a floating toolbar on the screen under the real themes: what shows
// behind the items and in the frames, and a theme switch that repaints every window once.
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>

#include "core/Kova.h"
#include "core/visual/ScreenRig.h"
#include "vcl/ControlProbes.h"
#include "vcl/GdiHandles.h"
#include "vcl/TestPixels.h"

using namespace kova;
using namespace kova_test;

namespace {

class ToolbarsOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    Form = new vcl::TForm(nullptr);
    Form->SetBounds(60, 60, 560, 300);
    Top = AddDock(tb::dpTop);
    Left = AddDock(tb::dpLeft);
    TopBar = AddToolbar(Top, L"TopBar");
    AddToolbar(Top, L"SecondBar")->SetDockPos(200);
    LeftBar = AddToolbar(Left, L"LeftBar");
    auto* panel = new TProbe(Form);
    panel->SetBounds(300, 150, 200, 60);
    panel->SetColor(vcl::clInfoBk);
    panel->SetParent(Form);
    PanelBar = AddToolbar(panel, L"PanelBar");
    PanelBar->SetItemTransparency(itEnable);
    Form->Show();
    Floating = AddToolbar(Top, L"Floating");
    Floating->SetFloatingPosition({200, 250});
    Floating->SetFloating(true);
    Settle();
  }
  void TearDown() override {
    delete Form;
    PumpMessages();
    SelectTheme(L"Default");
  }

  TKovaDock* AddDock(tb::TTBDockPosition Position) { return AddThemedDock(Form, Position); }
  TKovaToolbar* AddToolbar(vcl::TWinControl* Parent, const vcl::String& Name) {
    auto* toolbar = new TKovaToolbar(Form);
    toolbar->SetName(Name);
    toolbar->SetCaption(Name);
    for (const wchar_t* caption : {L"&File", L"&Edit", L"&View"}) {
      auto* item = new TKovaItem(nullptr);
      item->SetCaption(caption);
      toolbar->Items()->Add(item);
    }
    // Wider than its caption: beside the caption only the background shows.
    auto* wide = new TKovaItem(nullptr);
    wide->SetCaption(L"W");
    wide->SetMinWidth(60);
    toolbar->Items()->Add(wide);
    toolbar->SetParent(Parent);
    return toolbar;
  }
  static void Settle() { PumpUntilQuiet(); }

  vcl::TForm* Form = nullptr;
  TKovaDock *Top = nullptr, *Left = nullptr;
  TKovaToolbar *TopBar = nullptr, *LeftBar = nullptr, *PanelBar = nullptr, *Floating = nullptr;
};

// Inside the wide last item, right of its caption, in window coordinates.
vcl::TPoint BesideTheItems(TKovaToolbar* Toolbar) {
  const TRect wide = Toolbar->View()->Viewers(3)->BoundsRect();
  POINT client{wide.Right - 4, wide.Top + 2};
  MapWindowPoints(Toolbar->Handle(), nullptr, &client, 1);
  RECT window{};
  GetWindowRect(Toolbar->Handle(), &window);
  return {client.x - window.left, client.y - window.top};
}

TEST_F(ToolbarsOnScreen, EachThemeShowsItsToolbarColourOrTheDockBehindTheItems) {
  for (const wchar_t* theme : {L"Default", L"OfficeXP"}) {
    SelectTheme(theme);
    Settle();
    const std::wstring name(theme);
    // Docked: under a theme that paints docks the dock's background runs on under the items;
    // otherwise the toolbar's own colour shows. On a panel, the panel's colour.
    struct TShown {
      TColor Beside, Expected, OnPanel;
    };
    auto look = [&] {
      auto top = CaptureWindow(TopBar->Handle());
      const vcl::TPoint beside = BesideTheItems(TopBar);
      TColor expected = vcl::ColorToRGB(TopBar->EffectiveColor());
      if (Top->IsThemedBackground())
        expected = PixelAt(*CaptureWindow(Top->Handle()), TopBar->Left() + beside.X, beside.Y);
      const vcl::TPoint p = BesideTheItems(PanelBar);
      return TShown{PixelAt(*top, beside.X, beside.Y), expected,
                    PixelAt(*CaptureWindow(PanelBar->Handle()), p.X, p.Y)};
    };
    // The compositor shows what the windows painted a moment later.
    TShown shown = look();
    PumpUntil(
        [&] {
          shown = look();
          return shown.Beside == shown.Expected && shown.OnPanel == vcl::ColorToRGB(vcl::clInfoBk);
        },
        2000);
    CaptureWindow(Form->Handle())->SaveToFile(OutputPath(L"Toolbars" + name + L".bmp"));
    CaptureWindow(Floating->FloatingWindowParent()->Handle())
        ->SaveToFile(OutputPath(L"Floating" + name + L".bmp"));
    EXPECT_EQ(shown.Beside, shown.Expected) << "theme " << std::string(name.begin(), name.end());
    EXPECT_EQ(shown.OnPanel, vcl::ColorToRGB(vcl::clInfoBk));
  }
}

TEST_F(ToolbarsOnScreen, SwitchingRealThemesRepaintsEachWindowOnce) {
  std::map<std::string, std::pair<int, int>> counts;
  std::map<vcl::TWinControl*, vcl::TWndMethodRef> saved;
  auto watch = [&](vcl::TWinControl* Control, const std::string& Name) {
    saved[Control] = Control->WindowProc;
    Control->WindowProc = [&counts, Name, old = Control->WindowProc](vcl::TMessage& M) {
      if (M.Msg == WM_PAINT) ++counts[Name].first;
      if (M.Msg == WM_NCPAINT) ++counts[Name].second;
      old(M);
    };
  };
  watch(Top, "Top");
  watch(Left, "Left");
  watch(TopBar, "TopBar");
  watch(LeftBar, "LeftBar");
  watch(PanelBar, "PanelBar");
  watch(Floating, "Floating");
  watch(Floating->FloatingWindowParent(), "FloatingWindow");
  for (const wchar_t* theme : {L"OfficeXP", L"Default"}) {
    Settle();
    counts.clear();
    SelectTheme(theme);
    Settle();
    // Windows without a frame may be sent frame paints while the floating window takes its
    // new size; they paint nothing.
    std::string report;
    for (const auto& [name, c] : counts) {
      const bool framed = name == "FloatingWindow" || name == "LeftBar" || name == "TopBar";
      report += name + " " + std::to_string(c.first) +
                (framed ? "/" + std::to_string(c.second) : std::string()) + "; ";
    }
    EXPECT_EQ(
        report,
        "Floating 1; FloatingWindow 1/1; Left 1; LeftBar 1/1; PanelBar 1; Top 1; TopBar 1/1; ")
        << "to " << std::string(theme, theme + std::wcslen(theme));
  }
  for (auto& [control, proc] : saved) control->WindowProc = proc;
}

}  // namespace
