// What the benchmarks share: medians of timed runs, the message pump and a memory DC.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline double Milliseconds(LONGLONG Ticks) {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return double(Ticks) * 1000.0 / double(frequency);
}

// The median of Runs timings of Measured; Prepare runs untimed before each.
inline double MedianMs(int Runs, const std::function<void()>& Measured,
                       const std::function<void()>& Prepare = {}) {
  std::vector<double> times;
  times.reserve(size_t(Runs));
  for (int i = 0; i < Runs; ++i) {
    if (Prepare) Prepare();
    LARGE_INTEGER start, stop;
    QueryPerformanceCounter(&start);
    Measured();
    QueryPerformanceCounter(&stop);
    times.push_back(Milliseconds(stop.QuadPart - start.QuadPart));
  }
  std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
  return times[size_t(Runs / 2)];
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

}  // namespace bench
