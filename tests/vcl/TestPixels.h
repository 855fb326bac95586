// Pixel checks on 32-bit bitmaps and on the screen, windows as they paint themselves, and the
// picture of a failing test kept for a look.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/TestEnvironment.h"
#include "vcl/GdiHandles.h"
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

// The pixel of the screen at P.
inline vcl::TColor ScreenPixel(vcl::TPoint P) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, P.X, P.Y);
  ReleaseDC(nullptr, screen);
  return vcl::TColor(c);
}

// The part R of the screen.
inline std::unique_ptr<vcl::TBitmap> ScreenPicture(const vcl::TRect& R) {
  auto picture = std::make_unique<vcl::TBitmap>(R.Width(), R.Height(), vcl::pf32bit);
  HDC screen = GetDC(nullptr);
  BitBlt(picture->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen, R.Left, R.Top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  return picture;
}

// The window as the screen shows it now, frame included (read through its own DC, which serves
// without a display too).
inline std::unique_ptr<vcl::TBitmap> ScreenImage(HWND Wnd) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  auto bitmap = std::make_unique<vcl::TBitmap>(r.right - r.left, r.bottom - r.top, vcl::pf32bit);
  vcl::WindowDC dc(Wnd, vcl::WindowDC::Whole);
  BitBlt(bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(), dc.Get(), 0, 0,
         SRCCOPY);
  return bitmap;
}

// The part R of the screen, kept as a picture in the test output.
inline void SaveScreen(const vcl::TRect& R, const std::wstring& Name) {
  ScreenPicture(R)->SaveToFile(OutputPath(Name + L".bmp"));
}

// Wnd as it paints itself now, frame included, at its place from Origin (a screen point), then
// its visible children, each the same way, clipped to its client area: WM_PRINT leaves the
// children out under Wine.
inline void PrintWindowTree(HWND Wnd, HDC DC, POINT Origin) {
  RECT r;
  GetWindowRect(Wnd, &r);
  const int own = SaveDC(DC);
  SetViewportOrgEx(DC, r.left - Origin.x, r.top - Origin.y, nullptr);
  SendMessageW(Wnd, WM_PRINT, WPARAM(DC), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  RestoreDC(DC, own);
  RECT client;
  GetClientRect(Wnd, &client);
  POINT at{0, 0};
  ClientToScreen(Wnd, &at);
  const int children = SaveDC(DC);
  IntersectClipRect(DC, at.x - Origin.x, at.y - Origin.y, at.x - Origin.x + client.right,
                    at.y - Origin.y + client.bottom);
  // Bottom of the z-order first, so that upper children paint over lower ones.
  for (HWND child = GetWindow(GetWindow(Wnd, GW_CHILD), GW_HWNDLAST); child;
       child = GetWindow(child, GW_HWNDPREV))
    if (IsWindowVisible(child)) PrintWindowTree(child, DC, Origin);
  RestoreDC(DC, children);
}

// The window as it paints itself now, frame and child windows included.
inline std::unique_ptr<vcl::TBitmap> Printed(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  auto picture = std::make_unique<vcl::TBitmap>(r.right - r.left, r.bottom - r.top, vcl::pf32bit);
  PrintWindowTree(Wnd, picture->Canvas()->Handle(), {r.left, r.top});
  return picture;
}

// How many pixels of two pictures of one size differ.
inline int DifferentPixels(vcl::TBitmap& A, vcl::TBitmap& B) {
  int n = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) n += PixelAt(A, x, y) != PixelAt(B, x, y);
  return n;
}

}  // namespace kova_test
