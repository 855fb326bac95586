// What the benchmarks share: high-resolution timing, medians of repeated or interleaved runs with
// their noise, pumping the thread's messages between them, a memory DC, and the common controls
// toolbar they compare with.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tb/TBDock.h"
#include "vcl/Forms.h"

namespace kova_bench {

inline double Milliseconds(LONGLONG Ticks) {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return double(Ticks) * 1000.0 / double(frequency);
}

// Now, in milliseconds from an arbitrary start.
inline double NowMs() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return Milliseconds(t.QuadPart);
}

// The time one call of Measured takes.
inline double TimeMs(const std::function<void()>& Measured) {
  const double start = NowMs();
  Measured();
  return NowMs() - start;
}

// The median of Runs timings of Measured; Prepare runs untimed before each.
inline double MedianMs(int Runs, const std::function<void()>& Measured,
                       const std::function<void()>& Prepare = {}) {
  std::vector<double> times;
  times.reserve(size_t(Runs));
  for (int i = 0; i < Runs; ++i) {
    if (Prepare) Prepare();
    times.push_back(TimeMs(Measured));
  }
  std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
  return times[size_t(Runs / 2)];
}

// A median with its noise: the interquartile range over the median, in per cent.
struct TStats {
  double Median, Noise;  // ms; per cent
};

inline TStats StatsOf(std::vector<double> Samples) {
  std::sort(Samples.begin(), Samples.end());
  const size_t n = Samples.size();
  const double median = Samples[n / 2];
  const double iqr = Samples[(3 * n) / 4] - Samples[n / 4];
  return {median, median > 0 ? 100.0 * iqr / median : 0.0};
}

// Kova and native, interleaved: each round takes one sample of each, after one warm-up of both.
inline std::pair<TStats, TStats> Interleaved(int RoundCount, const std::function<double()>& Kova,
                                             const std::function<double()>& Native) {
  std::vector<double> kova, native;
  Kova();
  if (Native) Native();
  for (int i = 0; i < RoundCount; ++i) {
    kova.push_back(Kova());
    if (Native) native.push_back(Native());
  }
  return {StatsOf(kova), native.empty() ? TStats{} : StatsOf(native)};
}

inline void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A memory DC with a bitmap of the given size, compatible with the screen.
class TMemoryDC {
 public:
  TMemoryDC(int Width, int Height) {
    HDC screen = GetDC(nullptr);
    FDC = CreateCompatibleDC(screen);
    FBitmap = CreateCompatibleBitmap(screen, std::max(Width, 1), std::max(Height, 1));
    ReleaseDC(nullptr, screen);
    FOld = SelectObject(FDC, FBitmap);
  }
  ~TMemoryDC() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Handle() const { return FDC; }

 private:
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
};

// An empty common controls toolbar of text buttons, flat, laid out in a list.
inline HWND CreateComctlToolbar(HWND Parent) {
  HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER |
                                 CCS_NOPARENTALIGN | CCS_NORESIZE,
                             0, 0, 100, 30, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  return bar;
}

// One enabled text button per caption; the captions must outlive the buttons.
inline std::vector<TBBUTTON> ComctlButtons(const std::vector<std::wstring>& Captions) {
  std::vector<TBBUTTON> buttons(Captions.size());
  for (size_t i = 0; i < Captions.size(); ++i) {
    TBBUTTON& b = buttons[i];
    b.iBitmap = I_IMAGENONE;
    b.idCommand = int(1000 + i);
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    b.iString = INT_PTR(Captions[i].c_str());
  }
  return buttons;
}

// Runs Body with the application started and a shown form at (40, 40), 800 x 200, that has a
// top dock; everything is freed afterwards.
inline void RunOnDockedForm(const std::function<void(vcl::TForm*, tb::TTBDock*)>& Body) {
  vcl::InitApplication();
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  auto* form = new vcl::TForm(nullptr);
  form->SetBounds(40, 40, 800, 200);
  auto* top = new tb::TTBDock(form);
  top->SetPosition(tb::dpTop);
  top->SetParent(form);
  form->Show();
  PumpMessages();
  Body(form, top);
  std::fflush(stdout);
  delete form;
  PumpMessages();
  vcl::Application->DestroyForms();
  vcl::DoneApplication();
}

}  // namespace kova_bench
