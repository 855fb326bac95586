// What the screen tests of the core share: pictures of the screen and themed docks on a form.
#pragma once

#include <memory>
#include <string>

#include "core/Kova.h"
#include "support/TestEnvironment.h"
#include "tb/TBFrame.h"
#include "vcl/ControlProbes.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"
#include "vcl/TestPixels.h"

namespace kova_test {

// Lets the windows catch up: until nothing is left to paint.
inline void Settle() {
  PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT | QS_PAINT); }, 2000);
  PumpMessages();
}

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

inline bool SamePixels(vcl::TBitmap& A, vcl::TBitmap& B) {
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x)
      if (PixelAt(A, x, y) != PixelAt(B, x, y)) return false;
  return true;
}

// What the screen shows over R once the windows are done painting and the X server has shown
// what they painted: the same picture on three looks in a row.
inline std::unique_ptr<vcl::TBitmap> SettledScreen(const vcl::TRect& R) {
  Settle();
  auto shot = CaptureScreenRect(R);
  int same = 0;
  PumpUntil(
      [&] {
        auto next = CaptureScreenRect(R);
        same = SamePixels(*shot, *next) ? same + 1 : 0;
        shot = std::move(next);
        return same >= 3;
      },
      2000);
  return shot;
}

// The pixels of Wnd where the screen differs from a repaint of every window from scratch, as
// "N pixels first at X,Y" ("" when none); the two pictures are kept as NameScreen.bmp and
// NameRepainted.bmp then.
inline std::string StaleScreenPixels(HWND Wnd, const std::wstring& Name) {
  const vcl::TRect r = tb::WindowScreenRect(Wnd);
  auto now = SettledScreen(r);
  RedrawWindow(Wnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  auto fresh = SettledScreen(r);
  int count = 0;
  std::string first;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (PixelAt(*now, x, y) != PixelAt(*fresh, x, y) && count++ == 0)
        first = " first at " + std::to_string(x) + "," + std::to_string(y);
  if (count) {
    now->SaveToFile(OutputPath(Name + L"Screen.bmp"));
    fresh->SaveToFile(OutputPath(Name + L"Repainted.bmp"));
  }
  return count ? std::to_string(count) + " pixels" + first : "";
}

}  // namespace kova_test
