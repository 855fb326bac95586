// A view's last painted picture, kept so that a repaint of what did not change (a window that
// was covered and shows again) is one copy from memory. The view marks what changes as stale
// and paints only that into the picture before it copies.
//
// All the pictures together hold at most ByteCap() bytes: the ones used longest ago go first.
// Memory pressure (the system's WM_COMPACTING) and a change of the display's format, the system
// colours or the visual styles free them all (ReleaseAll, from the text layer's watcher); a view
// then paints its whole picture again when next needed.
#pragma once

#include <cstddef>

#include "vcl/GdiHandles.h"

namespace tb {

class TTBBackBuffer {
 public:
  TTBBackBuffer() = default;
  TTBBackBuffer(const TTBBackBuffer&) = delete;
  TTBBackBuffer& operator=(const TTBBackBuffer&) = delete;
  ~TTBBackBuffer() { Release(); }

  // The memory DC that holds a picture of Size, in the screen's format, with its origin at the
  // client's top left corner. A new picture is stale all over. A picture of another size keeps
  // the part both sizes cover (the window keeps it on the screen too); what it gains is stale.
  // Null when a picture of that size cannot be kept (it alone would pass the cap, or the system
  // has no memory for it).
  HDC Prepare(vcl::TSize Size);
  bool Held() const { return bool(FBitmap); }
  // Frees the picture; the next Prepare makes a new one.
  void Release();

  // R (client coordinates) is to be painted again before it is copied.
  void Invalidate(const vcl::TRect& R);
  void InvalidateAll() { FStale = vcl::TRect(0, 0, FSize.cx, FSize.cy); }
  // The stale part that lies within Area, counted as painted from now on. The stale part is kept
  // as one rectangle: what Area leaves of it stays stale.
  vcl::TRect TakeStale(const vcl::TRect& Area);

  // Frees every picture.
  static void ReleaseAll();
  static size_t BytesHeld();
  static size_t ByteCap();
  static void SetByteCap(size_t Bytes);  // frees the oldest pictures that no longer fit

 private:
  static void Trim(const TTBBackBuffer* Keep);

  vcl::UniqueDC FDC;
  vcl::UniqueBitmap FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
  vcl::TSize FSize;
  vcl::TSize FCapacity;  // the bitmap's size: a window that grows a little needs no new one
  size_t FBytes = 0;
  unsigned long long FLastUse = 0;
  vcl::TRect FStale;
};

}  // namespace tb
