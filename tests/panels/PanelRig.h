// What the panel-control tests share: a theme that writes down the glyphs, scroll buttons and
// status-bar parts it is asked to paint (painting them as the Default theme does), a host form
// with that theme current, real input, and the client area of a control as a picture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KovaNexus.h"
#include "panels/KovaDkPanelsControls.h"
#include "panels/KovaStatusBars.h"
#include "tb/DockFixture.h"
#include "themes/KovaDefaultTheme.h"
#include "vcl/ControlProbes.h"
#include "vcl/TestPixels.h"

namespace kova_test {

struct TCheckCall {
  vcl::TRect R;
  int Kind;
  unsigned State;
};
struct TPartCall {
  vcl::TRect R;
  int Part;  // status-bar part, or scroll-button direction
  bool Pushed;
};

struct TProbeLog {
  std::vector<TCheckCall> Checks;
  std::vector<TPartCall> StatusParts, ScrollButtons;
  void Clear() {
    Checks.clear();
    StatusParts.clear();
    ScrollButtons.clear();
  }
};

inline TProbeLog& ProbeLog() {
  static TProbeLog log;
  return log;
}

// Status panels keep margins of 1, 3, 2, 1 (left, top, right, bottom) in this theme.
class TProbeTheme : public kova::TKovaDefaultTheme {
 public:
  using TKovaDefaultTheme::TKovaDefaultTheme;
  void DrawCheckControl(vcl::TCanvas* Canvas, const vcl::TRect& R, int Kind,
                        unsigned State) override {
    ProbeLog().Checks.push_back({R, Kind, State});
    TKovaDefaultTheme::DrawCheckControl(Canvas, R, Kind, State);
  }
  void DrawScrollButton(vcl::TCanvas* Canvas, const vcl::TRect& R, int Direction,
                        bool Pushed) override {
    ProbeLog().ScrollButtons.push_back({R, Direction, Pushed});
    TKovaDefaultTheme::DrawScrollButton(Canvas, R, Direction, Pushed);
  }
  void DrawStatusBarPart(vcl::TCanvas* Canvas, const vcl::TRect& R, int Part) override {
    ProbeLog().StatusParts.push_back({R, Part, false});
    TKovaDefaultTheme::DrawStatusBarPart(Canvas, R, Part);
  }
  void GetPartMargins(int PartKind, kova::TMarginSet& Margins) override {
    if (PartKind == kova::MARGIN_STATUSPANEL)
      Margins = {1, 2, 3, 1};
    else
      TKovaDefaultTheme::GetPartMargins(PartKind, Margins);
  }
};

// The host form of HostTest with the probe theme current; the theme goes back to "Default".
class PanelTest : public HostTest {
 protected:
  void SetUp() override {
    kova::SelectTheme(L"Probe");
    HostTest::SetUp();
    Host->SetColor(vcl::clBtnFace);
    SetForegroundWindow(Host->Handle());
    ProbeLog().Clear();
  }
  void TearDown() override {
    HostTest::TearDown();
    kova::SelectTheme(L"Default");
  }

  template <class T>
  T* Add(vcl::TWinControl* Parent, const vcl::TRect& Bounds, const vcl::String& Caption = L"") {
    auto* control = new T(Host);
    control->SetBoundsRect(Bounds);
    if constexpr (requires { control->SetCaption(Caption); }) control->SetCaption(Caption);
    control->SetParent(Parent);
    return control;
  }

  // Moves the real cursor to P in Control's client coordinates, then handles what it caused.
  static void MoveTo(vcl::TControl* Control, vcl::TPoint P) {
    tb_test::TInput().MoveTo(Control->ClientToScreen(P));
    Settle();
  }
  static void ClickAt(vcl::TControl* Control, vcl::TPoint P) {
    tb_test::TInput().MoveTo(Control->ClientToScreen(P)).Click();
    Settle();
  }
  static void Key(WORD K) {
    tb_test::TInput().Key(K);
    Settle();
  }
  // Handles the queue until it has been empty for a moment.
  static void Settle() { kova_test::PumpUntilIdle(); }
  // The last glyph state painted, after the control repainted.
  static unsigned PaintedState(vcl::TWinControl* Control) {
    ProbeLog().Checks.clear();
    RedrawWindow(Control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return ProbeLog().Checks.empty() ? ~0u : ProbeLog().Checks.back().State;
  }
};

// The client area of Control as it paints it, erase included.
inline void PrintClient(vcl::TWinControl* Control, vcl::TBitmap& Picture) {
  Picture.SetSize(Control->ClientWidth(), Control->ClientHeight());
  HDC dc = Picture.Canvas()->Handle();
  Control->Perform(WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
}

inline std::string Narrow(const vcl::String& S) { return std::string(S.begin(), S.end()); }

}  // namespace kova_test
