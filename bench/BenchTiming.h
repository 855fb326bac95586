// What the benchmarks share: median timings and pumping the thread's messages.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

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
