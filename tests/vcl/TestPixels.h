// Pixel checks on 32-bit bitmaps, and the picture of a failing test kept for a look.
#pragma once

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "vcl/Graphics.h"

namespace kova_test {

// The colour of a pixel of a pf32bit bitmap, alpha masked, as a TColor ($00BBGGRR).
inline vcl::TColor PixelAt(vcl::TBitmap& Bitmap, int X, int Y) {
  uint32_t p = Bitmap.ScanLine(Y)[X];
  return vcl::RGBColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Writes Bitmap to the test output folder when the running test has failed.
inline void SaveIfFailed(vcl::TBitmap& Bitmap, const std::wstring& Name) {
  if (testing::Test::HasFailure()) Bitmap.SaveToFile(OutputPath(Name + L".bmp"));
}

}  // namespace kova_test
