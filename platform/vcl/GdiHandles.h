// Owners of GDI handles: one small move-only type per release function, so that a handle can only
// be given back the way it was obtained (a GetDC handle is never freed with DeleteDC).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

#include "vcl/System.h"

namespace vcl {

// A handle of type H freed by Release when the owner dies. The base of the types below.
template <class H, auto Release>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(H Handle) noexcept : FHandle(Handle) {}
  UniqueHandle(UniqueHandle&& Other) noexcept : FHandle(Other.Detach()) {}
  UniqueHandle& operator=(UniqueHandle&& Other) noexcept {
    if (this != &Other) Reset(Other.Detach());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { Reset(); }

  H Get() const noexcept { return FHandle; }
  explicit operator bool() const noexcept { return FHandle != nullptr; }
  // Frees the handle held so far and takes Handle.
  void Reset(H Handle = nullptr) noexcept {
    H old = std::exchange(FHandle, Handle);
    if (old) Release(old);
  }
  // Gives up ownership without freeing.
  [[nodiscard]] H Detach() noexcept { return std::exchange(FHandle, nullptr); }

 private:
  H FHandle = nullptr;
};

namespace detail {
template <class H>
void DeleteGdiObject(H Object) noexcept {
  DeleteObject(Object);
}
inline void DeleteMemoryDC(HDC DC) noexcept { DeleteDC(DC); }
inline void DestroyIconHandle(HICON Icon) noexcept { DestroyIcon(Icon); }
inline void DestroyImageList(HIMAGELIST List) noexcept { ImageList_Destroy(List); }
}  // namespace detail

// Fonts, brushes, pens, bitmaps and regions: DeleteObject.
template <class H>
using UniqueGdiObject = UniqueHandle<H, detail::DeleteGdiObject<H>>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
using UniquePen = UniqueGdiObject<HPEN>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniqueRegion = UniqueGdiObject<HRGN>;

// A DC made with CreateCompatibleDC or CreateDC: DeleteDC.
using UniqueDC = UniqueHandle<HDC, detail::DeleteMemoryDC>;
// An icon or cursor made by the program: DestroyIcon.
using UniqueIcon = UniqueHandle<HICON, detail::DestroyIconHandle>;
// A comctl32 image list: ImageList_Destroy.
using UniqueImageList = UniqueHandle<HIMAGELIST, detail::DestroyImageList>;

// The client-area DC of a window (GetDC), or its whole-window DC (GetWindowDC): ReleaseDC.
class WindowDC {
 public:
  enum TArea { Client, Whole };
  explicit WindowDC(HWND Wnd, TArea Area = Client) noexcept
      : FWnd(Wnd), FDC(Area == Whole ? GetWindowDC(Wnd) : GetDC(Wnd)) {}
  WindowDC(WindowDC&& Other) noexcept
      : FWnd(std::exchange(Other.FWnd, nullptr)), FDC(std::exchange(Other.FDC, nullptr)) {}
  WindowDC& operator=(WindowDC&& Other) noexcept {
    if (this != &Other) {
      Release();
      FWnd = std::exchange(Other.FWnd, nullptr);
      FDC = std::exchange(Other.FDC, nullptr);
    }
    return *this;
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  ~WindowDC() { Release(); }

  HDC Get() const noexcept { return FDC; }
  explicit operator bool() const noexcept { return FDC != nullptr; }

 private:
  void Release() noexcept {
    if (FDC) ReleaseDC(FWnd, FDC);
    FDC = nullptr;
  }
  HWND FWnd;
  HDC FDC;
};

// The DC of a WM_PAINT answer: BeginPaint in the constructor, EndPaint in the destructor.
class PaintDC {
 public:
  explicit PaintDC(HWND Wnd) noexcept : FWnd(Wnd), FDC(BeginPaint(Wnd, &FPaint)) {}
  PaintDC(PaintDC&& Other) noexcept
      : FWnd(std::exchange(Other.FWnd, nullptr)),
        FPaint(Other.FPaint),
        FDC(std::exchange(Other.FDC, nullptr)) {}
  PaintDC& operator=(PaintDC&&) = delete;
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() {
    if (FWnd) EndPaint(FWnd, &FPaint);
  }

  HDC Get() const noexcept { return FDC; }
  const PAINTSTRUCT& Paint() const noexcept { return FPaint; }
  TRect PaintRect() const noexcept { return FPaint.rcPaint; }

 private:
  HWND FWnd;
  PAINTSTRUCT FPaint{};
  HDC FDC;
};

// Selects an object into a DC and puts the previous one back when it goes.
class [[nodiscard]] SelectGuard {
 public:
  SelectGuard(HDC DC, HGDIOBJ Object) noexcept : FDC(DC), FOld(SelectObject(DC, Object)) {}
  SelectGuard(SelectGuard&& Other) noexcept
      : FDC(std::exchange(Other.FDC, nullptr)), FOld(std::exchange(Other.FOld, nullptr)) {}
  SelectGuard& operator=(SelectGuard&&) = delete;
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;
  ~SelectGuard() {
    if (FDC && FOld && FOld != HGDI_ERROR) SelectObject(FDC, FOld);
  }

  // The object that was selected before (nullptr when the selection failed).
  HGDIOBJ Old() const noexcept { return FOld == HGDI_ERROR ? nullptr : FOld; }

 private:
  HDC FDC;
  HGDIOBJ FOld;
};

// SaveDC now, RestoreDC to exactly that state when it goes: everything a painter changes in
// between (objects, colours, modes, clipping, origins) is undone.
class [[nodiscard]] SavedDC {
 public:
  explicit SavedDC(HDC DC) noexcept : FDC(DC), FState(SaveDC(DC)) {}
  SavedDC(SavedDC&& Other) noexcept
      : FDC(std::exchange(Other.FDC, nullptr)), FState(std::exchange(Other.FState, 0)) {}
  SavedDC& operator=(SavedDC&&) = delete;
  SavedDC(const SavedDC&) = delete;
  SavedDC& operator=(const SavedDC&) = delete;
  ~SavedDC() {
    if (FDC && FState) RestoreDC(FDC, FState);
  }

 private:
  HDC FDC;
  int FState;
};

// Double buffering: an off-screen DC covering Area of Target, addressed in the target's
// coordinates; what is painted into it is copied to the target when the object goes.
class MemoryDC {
 public:
  MemoryDC(HDC Target, const TRect& Area);
  MemoryDC(MemoryDC&&) = delete;
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  ~MemoryDC();

  HDC Get() const noexcept { return FDC.Get(); }
  const TRect& Area() const noexcept { return FArea; }

 private:
  HDC FTarget;
  TRect FArea;
  UniqueDC FDC;
  UniqueBitmap FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
};

}  // namespace vcl
