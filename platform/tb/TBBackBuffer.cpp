#include "tb/TBBackBuffer.h"

#include <algorithm>
#include <vector>

namespace tb {

namespace {

// The pictures held now; every view paints on the one user-interface thread.
struct TPictures {
  std::vector<TTBBackBuffer*> Buffers;
  size_t Bytes = 0;
  size_t Cap = 32 << 20;
  unsigned long long Clock = 0;
};

TPictures& Pictures() {
  static TPictures held;
  return held;
}

// Whether a bitmap Capacity long serves a picture Length long without wasting much.
bool Fits(int Length, int Capacity) { return Length <= Capacity && Capacity <= Length + Length / 2; }

// A new bitmap's length: a length that grows past the old bitmap gets room to grow on.
int NewCapacity(int Length, int OldCapacity) {
  return OldCapacity > 0 && Length > OldCapacity ? Length + Length / 4 : Length;
}

}  // namespace

HDC TTBBackBuffer::Prepare(vcl::TSize Size) {
  TPictures& held = Pictures();
  FLastUse = ++held.Clock;
  if (FBitmap && Size == FSize) return FDC.Get();
  if (FBitmap && Fits(Size.cx, FCapacity.cx) && Fits(Size.cy, FCapacity.cy)) {
    // The part both sizes cover stays; the strips the picture gains are stale.
    const vcl::TSize old = FSize;
    FSize = Size;
    FStale = vcl::Intersection(FStale, vcl::TRect(0, 0, Size.cx, Size.cy));
    if (Size.cx > old.cx) Invalidate(vcl::TRect(old.cx, 0, Size.cx, Size.cy));
    if (Size.cy > old.cy) Invalidate(vcl::TRect(0, old.cy, Size.cx, Size.cy));
    return FDC.Get();
  }
  const vcl::TSize capacity{NewCapacity(Size.cx, FCapacity.cx), NewCapacity(Size.cy, FCapacity.cy)};
  Release();
  if (Size.cx <= 0 || Size.cy <= 0) return nullptr;
  vcl::WindowDC screen(nullptr);
  const int bitsPerPixel =
      GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
  const size_t bytes =
      size_t(capacity.cx) * size_t(capacity.cy) * size_t(std::max(bitsPerPixel, 8)) / 8;
  if (bytes > held.Cap) return nullptr;
  vcl::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), capacity.cx, capacity.cy));
  vcl::UniqueDC dc(CreateCompatibleDC(screen.Get()));
  if (!bitmap || !dc) return nullptr;
  FOldBitmap = SelectObject(dc.Get(), bitmap.Get());
  FBitmap = std::move(bitmap);
  FDC = std::move(dc);
  FSize = Size;
  FCapacity = capacity;
  FBytes = bytes;
  held.Buffers.push_back(this);
  held.Bytes += bytes;
  InvalidateAll();
  Trim(this);
  return FDC.Get();
}

void TTBBackBuffer::Release() {
  if (!FBitmap) return;
  SelectObject(FDC.Get(), FOldBitmap);
  FDC.Reset();
  FBitmap.Reset();
  TPictures& held = Pictures();
  held.Buffers.erase(std::find(held.Buffers.begin(), held.Buffers.end(), this));
  held.Bytes -= FBytes;
  FBytes = 0;
  FSize = {};
  FCapacity = {};
  FStale = {};
}

void TTBBackBuffer::Invalidate(const vcl::TRect& R) {
  FStale = vcl::Union(FStale, vcl::Intersection(R, vcl::TRect(0, 0, FSize.cx, FSize.cy)));
}

vcl::TRect TTBBackBuffer::TakeStale(const vcl::TRect& Area) {
  const vcl::TRect taken = vcl::Intersection(FStale, Area);
  if (taken.IsEmpty()) return {};
  // What is left is a rectangle when Area spans the stale part one way and holds one of its
  // ends the other way; otherwise the whole stays stale (painted once more, never missed).
  if (taken.Left == FStale.Left && taken.Right == FStale.Right) {
    if (taken.Top == FStale.Top)
      FStale.Top = taken.Bottom;
    else if (taken.Bottom == FStale.Bottom)
      FStale.Bottom = taken.Top;
  } else if (taken.Top == FStale.Top && taken.Bottom == FStale.Bottom) {
    if (taken.Left == FStale.Left)
      FStale.Left = taken.Right;
    else if (taken.Right == FStale.Right)
      FStale.Right = taken.Left;
  }
  if (FStale.IsEmpty()) FStale = {};
  return taken;
}

void TTBBackBuffer::ReleaseAll() {
  TPictures& held = Pictures();
  while (!held.Buffers.empty()) held.Buffers.back()->Release();
}

size_t TTBBackBuffer::BytesHeld() { return Pictures().Bytes; }

size_t TTBBackBuffer::ByteCap() { return Pictures().Cap; }

void TTBBackBuffer::SetByteCap(size_t Bytes) {
  Pictures().Cap = Bytes;
  Trim(nullptr);
}

// Frees the pictures used longest ago until the rest fit under the cap; Keep stays.
void TTBBackBuffer::Trim(const TTBBackBuffer* Keep) {
  TPictures& held = Pictures();
  while (held.Bytes > held.Cap) {
    TTBBackBuffer* oldest = nullptr;
    for (TTBBackBuffer* b : held.Buffers)
      if (b != Keep && (!oldest || b->FLastUse < oldest->FLastUse)) oldest = b;
    if (!oldest) return;
    oldest->Release();
  }
}

}  // namespace tb
