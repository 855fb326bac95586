// What the toolbar, dock and floating-window tests share: a theme that answers the frame metrics
// those windows ask for, paints a little with what it is handed and writes down the records of
// its frame and background calls; a shown form with themed docks; pixels of printed windows; and
// paint counters on windows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemRig.h"
#include "core/Kova.h"
#include "framework/KovaUtils.h"
#include "tb/DockFixture.h"
#include "tb/TBFrame.h"
#include "vcl/ControlProbes.h"
#include "vcl/Forms.h"
#include "vcl/GdiHandles.h"
#include "vcl/TestPixels.h"

namespace kova_test {

// A theme's answers; each registered name has its own.
struct TFrameAnswers {
  vcl::TColor ToolbarColor = vcl::RGBColor(0x40, 0x80, 0xC0);
  vcl::TColor DockColor = vcl::RGBColor(0x30, 0xA0, 0x30);  // what DrawDockBackground fills
  // Columns 100..103 of the dock, and as many from its right edge (which moves with its width).
  vcl::TColor DockStripe = vcl::RGBColor(0xE0, 0x20, 0x20);
  vcl::TPoint DockedBorder{2, 2};
  int FloatingBorder = 3;  // one more when resizable
  bool DockThemed = false;
  bool DockEndStripe = true;  // without it the dock's background stays where it shows over a length change
  bool NcOwnColor = true;
};

struct TToolbarCall {
  vcl::TRect R;
  kova::TToolbarDrawInfo Info;
  vcl::TColor Brush;
  bool Hollow;
};
struct TFloatingCall {
  vcl::TRect R;
  kova::TFloatingDrawInfo Info;
  vcl::TColor Brush;
};
struct TBackgroundCall {
  vcl::TRect DockRect, PaintRect, ClipRect;
  vcl::TColor Color;
  bool Transparent;
  int ViewType;
};
struct TDockCall {
  vcl::TRect ClientRect, PaintRect;
  int Position;
};

struct TFrameScript {
  std::map<vcl::String, TFrameAnswers> Answers;
  std::vector<TToolbarCall> Toolbars;
  std::vector<TFloatingCall> Floatings;
  std::vector<TBackgroundCall> Backgrounds;
  std::vector<TDockCall> Docks;
  void ClearCalls() {
    Toolbars.clear();
    Floatings.clear();
    Backgrounds.clear();
    Docks.clear();
  }
};

inline TFrameScript& FrameScript() {
  static TFrameScript script;
  return script;
}

// The measuring theme of the item tests with frames and backgrounds of its own. Its colours
// are plain fills, so the pixels show who painted what.
class TFrameTheme : public TMeasuringTheme {
 public:
  using TMeasuringTheme::TMeasuringTheme;

  const TFrameAnswers& Answers() const { return FrameScript().Answers[ThemeName()]; }

  void GetViewBorderSize(int ViewType, vcl::TPoint& Size) override {
    if (ViewType & kova::VIEW_FLOATING) {
      const int b = Answers().FloatingBorder + ((ViewType & kova::VIEW_RESIZABLE) ? 1 : 0);
      Size = {b, b};
    } else {
      Size = Answers().DockedBorder;
    }
  }
  vcl::TColor GetViewBackColor(int ViewType) override {
    return (ViewType & kova::VIEW_TOOLBAR) ? Answers().ToolbarColor : vcl::clBtnFace;
  }
  // Floating (4, 2, 4, 1), otherwise (1, 3, 2, 4), as Left, Top, Right, Bottom.
  void GetViewContentMargins(int ViewType, kova::TMarginSet& Margins) override {
    if (ViewType & kova::VIEW_FLOATING)
      Margins = {4, 4, 2, 1};
    else
      Margins = {1, 2, 3, 4};
  }
  void DrawBackground(vcl::TCanvas* Canvas, const vcl::TRect& DockRect, const vcl::TRect& R,
                      const vcl::TRect& ClipRect, vcl::TColor Color, bool Transparent,
                      int ViewType) override {
    FrameScript().Backgrounds.push_back({DockRect, R, ClipRect, Color, Transparent, ViewType});
    RECT area{};
    if (!Transparent && IntersectRect(&area, R.Win(), ClipRect.Win()))
      kova::FillRectEx(Canvas, area, Color);
  }
  void DrawDockBackground(vcl::TCanvas* Canvas, const vcl::TRect& ClientRect,
                          const vcl::TRect& PaintRect, int DockPosition) override {
    FrameScript().Docks.push_back({ClientRect, PaintRect, DockPosition});
    kova::FillRectEx(Canvas, PaintRect, Answers().DockColor);
    for (int left : {ClientRect.Left + 100, ClientRect.Right - 104})
      if (left == ClientRect.Left + 100 || Answers().DockEndStripe)
        kova::FillRectEx(Canvas, {left, PaintRect.Top, left + 4, PaintRect.Bottom},
                         Answers().DockStripe);
  }
  // Fills only the drag handle, with the brush it is handed; the rest shows what the caller
  // filled first.
  void DrawToolbarNonClient(vcl::TCanvas* Canvas, const vcl::TRect& R,
                            const kova::TToolbarDrawInfo& Info) override {
    const bool hollow = Canvas->Brush()->Style() == vcl::bsClear;
    FrameScript().Toolbars.push_back({R, Info, Canvas->Brush()->Color(), hollow});
    const int handle = kova::GetDragHandleSize(Info);
    vcl::TRect band = R.Inflated(-Info.BorderSize.X, -Info.BorderSize.Y);
    if (Info.IsVertical)
      band.Bottom = band.Top + handle;
    else
      band.Right = band.Left + handle;
    if (!hollow && handle > 0) Canvas->FillRect(band);
  }
  void DrawFloatingNonClient(vcl::TCanvas* Canvas, const vcl::TRect& R,
                             const kova::TFloatingDrawInfo& Info) override {
    FrameScript().Floatings.push_back({R, Info, Canvas->Brush()->Color()});
    if (Info.RedrawPart & kova::REDRAW_BORDER) Canvas->FillRect(R);
  }
  bool GetBoolMetric(int Index) override {
    if (Index == kova::BOOL_DOCK_THEMED) return Answers().DockThemed;
    if (Index == kova::BOOL_TOOLBAR_NC_OWN_COLOR) return Answers().NcOwnColor;
    return TMeasuringTheme::GetBoolMetric(Index);
  }
};

// Counts the paint messages that reach each watched window, until it goes.
class TPaintCounter {
 public:
  struct TCounts {
    int Paints = 0, NcPaints = 0;
  };
  TPaintCounter() = default;
  TPaintCounter(const TPaintCounter&) = delete;
  TPaintCounter& operator=(const TPaintCounter&) = delete;
  ~TPaintCounter() {
    for (auto& [control, entry] : FEntries) control->WindowProc = entry.Saved;
  }

  void Watch(vcl::TWinControl* Control, const std::string& Name) {
    TEntry& entry = FEntries[Control];
    entry.Name = Name;
    entry.Saved = Control->WindowProc;
    Control->WindowProc = [&entry](vcl::TMessage& M) {
      if (M.Msg == WM_PAINT) ++entry.Counts.Paints;
      if (M.Msg == WM_NCPAINT) ++entry.Counts.NcPaints;
      entry.Saved(M);
    };
  }
  void Reset() {
    for (auto& [control, entry] : FEntries) entry.Counts = {};
  }
  // "name paints/ncpaints; " for every window, by name.
  std::string Report() const {
    std::map<std::string, TCounts> byName;
    for (const auto& [control, entry] : FEntries) byName[entry.Name] = entry.Counts;
    std::string s;
    for (const auto& [name, counts] : byName)
      s +=
          name + " " + std::to_string(counts.Paints) + "/" + std::to_string(counts.NcPaints) + "; ";
    return s;
  }

 private:
  struct TEntry {
    std::string Name;
    vcl::TWndMethodRef Saved;
    TCounts Counts;
  };
  std::map<vcl::TWinControl*, TEntry> FEntries;
};

// The window as WM_PRINT paints it, frame and children included, over a magenta ground.
inline std::unique_ptr<vcl::TBitmap> PrintWindowImage(HWND Wnd) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  auto bitmap = std::make_unique<vcl::TBitmap>(r.right - r.left, r.bottom - r.top, vcl::pf32bit);
  bitmap->Canvas()->Brush()->SetColor(vcl::clFuchsia);
  bitmap->Canvas()->FillRect({0, 0, bitmap->Width(), bitmap->Height()});
  SendMessageW(Wnd, WM_PRINT, WPARAM(bitmap->Canvas()->Handle()),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  return bitmap;
}

// A shown form at (100, 100), 640 x 480, with themed docks at the top and the left, under the
// theme "FrameA" ("FrameB" is the other one to switch to). Everything on the form goes before
// the start-up theme, which paints nothing, is current again.
class ToolbarFixture : public testing::Test {
 protected:
  void SetUp() override {
    for (const wchar_t* name : {L"FrameA", L"FrameB"})
      if (!kova::IsThemeRegistered(name))
        kova::RegisterTheme(name, kova::KovaThemeClass<TFrameTheme>);
    ResetScript();
    FrameScript() = {};
    FrameScript().Answers[L"FrameA"] = {};
    TFrameAnswers b;
    b.ToolbarColor = vcl::RGBColor(0xC0, 0x90, 0x50);
    b.FloatingBorder = 6;
    FrameScript().Answers[L"FrameB"] = b;
    kova::SelectTheme(L"FrameA");
    ASSERT_EQ(kova::CurrentThemeName(), L"FrameA");

    Form = new vcl::TForm(nullptr);
    Form->SetBounds(100, 100, 640, 480);
    Form->SetColor(vcl::RGBColor(0x80, 0x80, 0x80));
    TopDock = AddDock(tb::dpTop, L"TopDock");
    LeftDock = AddDock(tb::dpLeft, L"LeftDock");
    Form->Show();
    PumpMessages();
  }
  void TearDown() override {
    delete Form;
    PumpMessages();
    kova::SelectTheme(L"Default");
  }

  TFrameAnswers& Answers(const vcl::String& Theme = L"FrameA") {
    return FrameScript().Answers[Theme];
  }

  kova::TKovaDock* AddDock(tb::TTBDockPosition Position, const vcl::String& Name) {
    auto* dock = new kova::TKovaDock(Form);
    dock->SetName(Name);
    dock->SetPosition(Position);
    dock->SetParent(Form);
    return dock;
  }

  // A toolbar with Items themed items "One", "Two", ... on Parent.
  kova::TKovaToolbar* AddToolbar(vcl::TWinControl* Parent, const vcl::String& Name, int Items = 2) {
    auto* toolbar = new kova::TKovaToolbar(Form);
    toolbar->SetName(Name);
    toolbar->SetCaption(Name);
    static const wchar_t* const kCaptions[] = {L"One", L"Two", L"Three", L"Four"};
    for (int i = 0; i < Items; ++i) {
      auto* item = new kova::TKovaItem(nullptr);
      item->SetCaption(kCaptions[i % 4]);
      toolbar->Items()->Add(item);
    }
    toolbar->SetParent(Parent);
    return toolbar;
  }

  // A toolbar floating at (300, 300).
  kova::TKovaToolbar* AddFloatingToolbar(const vcl::String& Name) {
    kova::TKovaToolbar* toolbar = AddToolbar(TopDock, Name);
    toolbar->SetFloatingPosition({300, 300});
    toolbar->SetFloating(true);
    PumpMessages();
    return toolbar;
  }

  // A control on the form (not in a dock) of a colour of its own.
  TProbe* AddPanel(vcl::TColor Color) {
    auto* panel = new TProbe(Form);
    panel->SetBounds(200, 200, 300, 150);
    panel->SetColor(Color);
    panel->SetParent(Form);
    return panel;
  }

  vcl::TForm* Form = nullptr;
  kova::TKovaDock* TopDock = nullptr;
  kova::TKovaDock* LeftDock = nullptr;
};

}  // namespace kova_test
