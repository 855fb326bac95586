// What the screen tests of the core share: pictures of the screen and themed docks on a form.
#pragma once

#include <memory>

#include "core/Kova.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova_test {

// What the screen shows over R.
inline std::unique_ptr<vcl::TBitmap> CaptureScreenRect(const vcl::TRect& R) {
  auto shot = std::make_unique<vcl::TBitmap>(R.Width(), R.Height(), vcl::pf32bit);
  vcl::WindowDC screen(nullptr);
  BitBlt(shot->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen.Get(), R.Left, R.Top,
         SRCCOPY);
  return shot;
}

// What the screen shows of a window, its frame included.
inline std::unique_ptr<vcl::TBitmap> CaptureWindow(HWND Wnd) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  return CaptureScreenRect(r);
}

inline kova::TKovaDock* AddThemedDock(vcl::TWinControl* Form, tb::TTBDockPosition Position) {
  auto* dock = new kova::TKovaDock(Form);
  dock->SetPosition(Position);
  dock->SetParent(Form);
  return dock;
}

}  // namespace kova_test
