// Per-call times of accHitTest and accLocation, 10,000 of each, on a docked toolbar of 1,000
// items read through AccessibleObjectFromWindow, beside the system's object of a common controls
// toolbar of as many buttons. Prints the median, the 99th percentile and the slowest call.
#include "bench/BenchSupport.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tb/TBToolbar.h"

namespace {

using kova_bench::PumpMessages;
using kova_bench::TimeMs;

// Puts two toolbars of equal size through the same two loops, one after the other on the same
// form. Each toolbar's function builds its buttons, lets the queue drain, works out every button's
// centre in screen coordinates and fetches the window's client object for MeasureObject to time.
// The object is released before its toolbar is destroyed. RunOnDockedForm supplies the form and
// dock, and COM stays initialised around the whole run.
constexpr int kItems = 1000;
constexpr int kCalls = 10000;

struct TCallTimes {
  double Median, P99, Max;
  long Hits;  // calls that found a button: the answers were real
};

// Takes the samples by value, so sorting leaves the caller's vector in call order. With 10,000
// samples the median is the element at 5000 and P99 the one at 9900. An empty vector would be read
// out of range.
TCallTimes Summarise(std::vector<double> Times, long Hits) {
  std::sort(Times.begin(), Times.end());
  return {Times[Times.size() / 2], Times[Times.size() * 99 / 100], Times.back(), Hits};
}

// Hit tests at the centre of each button in turn, and the location of each button in turn.
void MeasureObject(const char* Name, IAccessible* Acc, const std::vector<POINT>& Centres) {
  std::vector<double> times;
  times.reserve(kCalls);
  long hits = 0;
  for (int i = 0; i < kCalls; ++i) {
    // Ten passes over 1,000 centres make the 10,000 calls; an empty vector would divide by zero
    // here.
    const POINT p = Centres[size_t(i) % Centres.size()];
    VARIANT child;
    VariantInit(&child);
    // The lambda becomes a std::function before the clock starts, so only its indirect call is
    // added to the time, equally for both toolbars.
    times.push_back(TimeMs([&] { Acc->accHitTest(p.x, p.y, &child); }));
    // A point on the toolbar but on no button answers CHILDID_SELF, and one outside it VT_EMPTY;
    // neither is a hit.
    if (child.vt == VT_I4 && child.lVal != CHILDID_SELF) ++hits;
  }
  const TCallTimes hitTest = Summarise(times, hits);
  times.clear();
  hits = 0;
  for (int i = 0; i < kCalls; ++i) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    // Child ids count from 1, as 0 is CHILDID_SELF: call 999 asks for child 1000 and call 1000 for
    // child 1 again.
    child.lVal = i % kItems + 1;
    long x = 0, y = 0, w = 0, h = 0;
    HRESULT hr = S_OK;
    times.push_back(TimeMs([&] { hr = Acc->accLocation(&x, &y, &w, &h, child); }));
    if (hr == S_OK && w > 0) ++hits;
  }
  const TCallTimes location = Summarise(times, hits);
  // Samples are in milliseconds; the factor of 1000 prints microseconds.
  for (auto [call, t] : {std::pair{"accHitTest", hitTest}, std::pair{"accLocation", location}})
    std::printf("%-22s %-12s %10.2f %10.2f %10.2f %8ld\n", Name, call, t.Median * 1000.0,
                t.P99 * 1000.0, t.Max * 1000.0, t.Hits);
}

// Returns null when the window gives no object; otherwise the caller owns a reference and must
// release it.
IAccessible* ObjectOf(HWND Wnd) {
  IAccessible* acc = nullptr;
  AccessibleObjectFromWindow(Wnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                             reinterpret_cast<void**>(&acc));
  return acc;
}

void MeasureTBToolbar(vcl::TForm* Form, tb::TTBDock* Dock) {
  auto* bar = new tb::TTBCustomToolbar(Form);
  bar->SetShrinkMode(tb::tbsmNone);
  bar->View()->BeginUpdate();
  for (int i = 0; i < kItems; ++i) {
    auto* item = new tb::TTBCustomItem(nullptr);
    item->SetCaption(std::to_wstring(i));
    bar->Items()->Add(item);
  }
  bar->View()->EndUpdate();
  bar->SetParent(Dock);
  PumpMessages();
  std::vector<POINT> centres;
  for (int i = 0; i < kItems; ++i) {
    const vcl::TRect r = bar->View()->Viewers(i)->BoundsRect();
    // Viewer bounds are relative to the toolbar, while accHitTest expects screen coordinates.
    const vcl::TPoint p = bar->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    centres.push_back({p.X, p.Y});
  }
  if (IAccessible* acc = ObjectOf(bar->Handle())) {
    MeasureObject("tb", acc, centres);
    acc->Release();
  }
  delete bar;
  PumpMessages();
}

void MeasureComctlToolbar(HWND Parent) {
  HWND bar = kova_bench::CreateComctlToolbar(Parent);
  std::vector<std::wstring> captions;
  for (int i = 0; i < kItems; ++i) captions.push_back(std::to_wstring(i));
  std::vector<TBBUTTON> buttons = kova_bench::ComctlButtons(captions);
  SendMessageW(bar, TB_ADDBUTTONS, WPARAM(kItems), LPARAM(buttons.data()));
  SIZE extent{};
  // The bar is created 100 x 30 with CCS_NORESIZE, so it must be given the full extent of its
  // buttons by hand.
  SendMessageW(bar, TB_GETMAXSIZE, 0, LPARAM(&extent));
  SetWindowPos(bar, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
  std::vector<POINT> centres;
  for (int i = 0; i < kItems; ++i) {
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, WPARAM(i), LPARAM(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(bar, &p);
    centres.push_back(p);
  }
  if (IAccessible* acc = ObjectOf(bar)) {
    MeasureObject("comctl32 (system's)", acc, centres);
    acc->Release();
  }
  DestroyWindow(bar);
  PumpMessages();
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kova_bench::RunOnDockedForm([](vcl::TForm* form, tb::TTBDock* top) {
    std::printf("Per-call times (us) of %d calls on a toolbar of %d items\n", kCalls, kItems);
    std::printf("%-22s %-12s %10s %10s %10s %8s\n", "toolbar", "call", "median", "p99", "max",
                "found");
    MeasureTBToolbar(form, top);
    MeasureComctlToolbar(form->Handle());
  });
  CoUninitialize();
  return 0;
}
