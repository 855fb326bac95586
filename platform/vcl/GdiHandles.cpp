#include "vcl/GdiHandles.h"

namespace vcl {

MemoryDC::MemoryDC(HDC Target, const TRect& Area)
    : FTarget(Target), FArea(Area), FDC(CreateCompatibleDC(Target)) {
  Win32Check(bool(FDC), L"CreateCompatibleDC");
  // An empty area still gets a DC (painting into it is harmless); nothing is copied back.
  if (!FArea.IsEmpty()) {
    FBitmap.Reset(CreateCompatibleBitmap(Target, FArea.Width(), FArea.Height()));
    Win32Check(bool(FBitmap), L"CreateCompatibleBitmap");
    FOldBitmap = SelectObject(FDC.Get(), FBitmap.Get());
  }
  SetWindowOrgEx(FDC.Get(), FArea.Left, FArea.Top, nullptr);
}

MemoryDC::~MemoryDC() {
  if (!FBitmap) return;
  BitBlt(FTarget, FArea.Left, FArea.Top, FArea.Width(), FArea.Height(), FDC.Get(), FArea.Left,
         FArea.Top, SRCCOPY);
  SelectObject(FDC.Get(), FOldBitmap);
}

}  // namespace vcl
