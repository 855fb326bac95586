// Bitmaps, their canvas, the pattern bitmap cache and icons.
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

namespace {

// Makes an uninitialised image of the given size, which must be positive both ways. Bits gets the
// pixel address for pf32bit alone and null for the other formats, so TBitmap can store it
// unchanged in FBits. A failed GDI call in any branch leaves image empty, and the one check after
// the switch turns that into an exception.
UniqueBitmap CreateImage(int Width, int Height, TPixelFormat Format, uint32_t** Bits) {
  UniqueBitmap image;
  *Bits = nullptr;
  switch (Format) {
    case pf32bit: {
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(info.bmiHeader);
      info.bmiHeader.biWidth = Width;
      // A negative height puts row 0 first in memory, which the address arithmetic in ScanLine
      // relies on.
      info.bmiHeader.biHeight = -Height;  // top-down
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      image.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
      *Bits = static_cast<uint32_t*>(bits);
      break;
    }
    case pf1bit:
      image.Reset(CreateBitmap(Width, Height, 1, 1, nullptr));
      break;
    case pfDevice: {
      // The bitmap must be compatible with the screen DC; a fresh memory DC holds a monochrome
      // bitmap and would give a monochrome result.
      WindowDC screen(nullptr);
      image.Reset(CreateCompatibleBitmap(screen.Get(), Width, Height));
      break;
    }
  }
  if (!image) throw EOutOfResources(L"Cannot create a bitmap of " + std::to_wstring(Width) +
                                    L" x " + std::to_wstring(Height) + L" pixels");
  return image;
}

// Fills To with white and copies the top-left part of From (neither may be selected in a DC).
void CopyPicture(HBITMAP From, int FromWidth, int FromHeight, HBITMAP To, int Width, int Height) {
  UniqueDC target(CreateCompatibleDC(nullptr));
  Win32Check(bool(target), L"CreateCompatibleDC");
  // Declared after the DC, so it is destroyed first, while the DC still exists.
  SelectGuard selectTarget(target.Get(), To);
  // White covers whatever the copy below does not reach. Growing a 10 x 10 picture to 20 x 10
  // leaves its right half white.
  PatBlt(target.Get(), 0, 0, Width, Height, WHITENESS);
  if (!From) return;
  UniqueDC source(CreateCompatibleDC(nullptr));
  Win32Check(bool(source), L"CreateCompatibleDC");
  SelectGuard selectSource(source.Get(), From);
  // Colour to monochrome: white gives set bits; monochrome to colour: set bits give white.
  SetBkColor(source.Get(), RGB(255, 255, 255));
  SetTextColor(target.Get(), RGB(0, 0, 0));
  SetBkColor(target.Get(), RGB(255, 255, 255));
  // The smaller of both sizes is copied, so shrinking crops and nothing is ever stretched.
  BitBlt(target.Get(), 0, 0, std::min(Width, FromWidth), std::min(Height, FromHeight),
         source.Get(), 0, 0, SRCCOPY);
}

}  // namespace

// ---- TBitmap ------------------------------------------------------------------------------------

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight, TPixelFormat AFormat) {
  // The format must be set before SetSize, which hands FPixelFormat on to NewImage.
  FPixelFormat = AFormat;
  SetSize(AWidth, AHeight);
}

TBitmap::~TBitmap() {
  FCanvas.reset();  // its DC lets go of the bitmap before the bitmap is deleted
}

// Every change of size or format comes through here: a new image is made, the old picture is
// copied into it and only then are the fields replaced. If CreateImage throws, the bitmap still
// has its old picture, size and format. A zero width or height drops the image.
void TBitmap::NewImage(int AWidth, int AHeight, TPixelFormat AFormat) {
  if (AWidth < 0 || AHeight < 0)
    throw EInvalidGraphic(L"Invalid bitmap size (" + std::to_wstring(AWidth) + L" x " +
                          std::to_wstring(AHeight) + L")");
  UniqueBitmap image;
  uint32_t* bits = nullptr;
  if (AWidth > 0 && AHeight > 0) {
    image = CreateImage(AWidth, AHeight, AFormat, &bits);
    // CopyPicture selects FHandle into its own DC, and GDI allows a bitmap in just one DC at a
    // time, so the canvas has to let go first.
    if (FCanvas) FCanvas->FreeHandle();
    CopyPicture(FHandle.Get(), FWidth, FHeight, image.Get(), AWidth, AHeight);
  } else if (FCanvas) {
    FCanvas->FreeHandle();
  }
  FHandle = std::move(image);
  FBits = bits;
  // Without an image both sizes become 0, so a request for 0 x 5 ends as 0 x 0.
  FWidth = FHandle ? AWidth : 0;
  FHeight = FHandle ? AHeight : 0;
  FPixelFormat = AFormat;
  Changed();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  // An equal size costs nothing: no new image, no Changed. The picture and any pointer from
  // ScanLine stay valid.
  if (AWidth == FWidth && AHeight == FHeight && (FHandle || AWidth == 0 || AHeight == 0)) return;
  NewImage(AWidth, AHeight, FPixelFormat);
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  NewImage(FWidth, FHeight, Value);
}

// Turning monochrome off affects only a pf1bit bitmap; a pf32bit one keeps its format.
void TBitmap::SetMonochrome(bool Value) {
  if (Value) SetPixelFormat(pf1bit);
  else if (FPixelFormat == pf1bit) SetPixelFormat(pfDevice);
}

// Gives direct access to a row of pixels, row 0 being the top one. The pointer lasts only until
// the image is replaced, for instance by SetSize or Assign.
uint32_t* TBitmap::ScanLine(int Row) {
  if (FPixelFormat != pf32bit) throw EInvalidGraphic(L"Scan lines need a 32-bit bitmap");
  if (Row < 0 || Row >= FHeight)
    throw EInvalidGraphic(L"Scan line index out of range (" + std::to_wstring(Row) + L")");
  // GDI batches drawing calls; without the flush the memory could still lack what was just drawn
  // on the canvas.
  GdiFlush();
  // 32-bit rows have no padding, so the stride is FWidth pixels. In a bitmap 100 wide, row 2
  // starts 200 pixels in.
  return FBits + size_t(Row) * size_t(FWidth);
}

// The canvas is made on first use and kept; it gets its DC later, when something is drawn.
TCanvas* TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(this);
  return FCanvas.get();
}

// Takes the bitmap out of the canvas's DC so the caller can select it elsewhere. The canvas makes
// a new DC at its next drawing call. The bitmap stays the owner of the handle, which is null when
// it is empty.
HBITMAP TBitmap::Handle() {
  if (FCanvas) FCanvas->FreeHandle();
  return FHandle.Get();
}

// Takes ownership of Value even on failure: a handle that is no bitmap is passed to DeleteObject
// before the throw. The old picture is untouched in that case.
void TBitmap::TakeHandle(HBITMAP Value) {
  DIBSECTION dib{};
  int size = Value ? GetObjectW(Value, sizeof(dib), &dib) : 0;
  // GetObject fills a whole DIBSECTION for a DIB section and just the leading BITMAP for a device
  // bitmap, so the returned size tells the two apart.
  if (size != sizeof(BITMAP) && size != sizeof(DIBSECTION)) {
    if (Value) DeleteObject(Value);
    throw EInvalidGraphic(L"Invalid bitmap handle");
  }
  if (FCanvas) FCanvas->FreeHandle();
  FHandle.Reset(Value);
  FWidth = dib.dsBm.bmWidth;
  FHeight = std::abs(dib.dsBm.bmHeight);
  FBits = nullptr;
  bool isDib = size == sizeof(DIBSECTION);
  // Only this layout fits ScanLine: 32 bits, uncompressed, first row on top. It is adopted without
  // copying, and FBits points into it.
  if (isDib && dib.dsBm.bmBitsPixel == 32 && dib.dsBmih.biHeight < 0 &&
      dib.dsBmih.biCompression == BI_RGB) {
    FPixelFormat = pf32bit;
    FBits = static_cast<uint32_t*>(dib.dsBm.bmBits);
    Changed();
  } else if (isDib) {
    // Other DIBs become our own formats: a monochrome one a monochrome device bitmap (whose set
    // bits follow the DC's colours), the rest top-down 32-bit.
    FPixelFormat = pfDevice;
    NewImage(FWidth, FHeight, dib.dsBm.bmBitsPixel == 1 ? pf1bit : pf32bit);
  } else {
    FPixelFormat = dib.dsBm.bmBitsPixel == 1 ? pf1bit : pfDevice;
    Changed();
  }
}

void TBitmap::SetHandle(HBITMAP Value) {
  if (!Value) {
    NewImage(0, 0, FPixelFormat);
    return;
  }
  TakeHandle(Value);
}

// Hands the bitmap to the caller, who must delete it. The canvas's DC releases it first, and this
// object is left empty with its pixel format kept.
HBITMAP TBitmap::ReleaseHandle() {
  if (FCanvas) FCanvas->FreeHandle();
  HBITMAP handle = FHandle.Detach();
  FBits = nullptr;
  FWidth = FHeight = 0;
  Changed();
  return handle;
}

void TBitmap::LoadFromResourceName(HINSTANCE Instance, const String& ResName) {
  auto handle = HBITMAP(LoadImageW(Instance, ResName.c_str(), IMAGE_BITMAP, 0, 0,
                                   LR_CREATEDIBSECTION));
  if (!handle) throw EResNotFound(L"Resource " + ResName + L" not found");
  TakeHandle(handle);
}

// Writes a 32-bit file whatever the bitmap's own format. For 10 x 10 pixels the headers take 14 +
// 40 = 54 bytes and the pixels 400, so bfSize is 454.
void TBitmap::SaveToFile(const String& FileName) {
  if (Empty()) throw EInvalidGraphic(L"Cannot save an empty bitmap");
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = FWidth;
  header.biHeight = FHeight;  // bottom-up, as most readers expect
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(size_t(FWidth) * size_t(FHeight));
  {
    WindowDC screen(nullptr);
    // GetDIBits needs a bitmap that is not selected in a DC, which Handle() ensures. It also
    // converts the pixels to the layout given in header.
    GetDIBits(screen.Get(), Handle(), 0, UINT(FHeight), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  }
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = DWORD(file.bfOffBits + pixels.size() * sizeof(uint32_t));
  HANDLE out = CreateFileW(FileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  Win32Check(out != INVALID_HANDLE_VALUE, L"CreateFile");
  DWORD written = 0;
  bool ok = WriteFile(out, &file, sizeof(file), &written, nullptr) &&
            WriteFile(out, &header, sizeof(header), &written, nullptr) &&
            WriteFile(out, pixels.data(), DWORD(pixels.size() * sizeof(uint32_t)), &written,
                      nullptr);
  // The file is closed before the result is checked, so the handle is not left open when
  // Win32Check throws.
  CloseHandle(out);
  Win32Check(ok, L"WriteFile");
}

// Makes an independent copy with the source's size and format; null empties this bitmap but keeps
// its format. The copy is finished before any field changes, so an exception leaves the old
// picture in place.
void TBitmap::Assign(const TPersistent* Source) {
  if (!Source) {
    NewImage(0, 0, FPixelFormat);
    return;
  }
  auto* source = dynamic_cast<const TBitmap*>(Source);
  if (!source) return TGraphicsObject::Assign(Source);
  if (source == this) return;
  // The source's bitmap must leave its canvas's DC to be copied.
  HBITMAP from = const_cast<TBitmap*>(source)->Handle();
  UniqueBitmap image;
  uint32_t* bits = nullptr;
  if (from) {
    image = CreateImage(source->FWidth, source->FHeight, source->FPixelFormat, &bits);
    CopyPicture(from, source->FWidth, source->FHeight, image.Get(), source->FWidth,
                source->FHeight);
  }
  if (FCanvas) FCanvas->FreeHandle();
  FHandle = std::move(image);
  FBits = bits;
  FWidth = source->FWidth;
  FHeight = source->FHeight;
  FPixelFormat = source->FPixelFormat;
  Changed();
}

// ---- TBitmapCanvas ------------------------------------------------------------------------------

TBitmapCanvas::~TBitmapCanvas() { FreeHandle(); }

// Called by RequiredState when there is no DC yet. The displaced bitmap is remembered, since
// FreeHandle must select it back before the DC is deleted. An empty TBitmap selects nothing.
void TBitmapCanvas::CreateHandle() {
  FDC.Reset(CreateCompatibleDC(nullptr));
  Win32Check(bool(FDC), L"CreateCompatibleDC");
  if (FBitmap->FHandle) FOldBitmap = SelectObject(FDC.Get(), FBitmap->FHandle.Get());
  SetHandle(FDC.Get());
}

// Undoes CreateHandle in reverse. The base class goes first because deselecting font, pen and
// brush needs a live DC; then the bitmap is released and the DC deleted. A second call does
// nothing.
void TBitmapCanvas::FreeHandle() {
  if (!FDC) return;
  TCanvas::FreeHandle();
  if (FOldBitmap) SelectObject(FDC.Get(), FOldBitmap);
  FOldBitmap = nullptr;
  FDC.Reset();
}

// ---- Pattern bitmaps ----------------------------------------------------------------------------

namespace {
struct TPatternEntry {
  // The RGB values last painted. They are compared with the current ones, because the key holds
  // the TColor values as given and does not change when a system colour does.
  COLORREF PaintedBackground = 0, PaintedForeground = 0;
  std::unique_ptr<TBitmap> Bitmap;
};

// Keyed by the colour pair: Background in the high half, Foreground in the low one.
using TPatternCache = std::unordered_map<uint64_t, TPatternEntry>;

TPatternCache& PatternCache() {
  static TPatternCache cache;
  return cache;
}

// Resolves a system colour to its present RGB value and keeps the low 24 bits, so comparisons
// ignore the top byte.
COLORREF PatternRGB(TColor Color) { return COLORREF(ColorToRGB(Color)) & 0xFFFFFF; }

// Paints a checkerboard: pixels with an even x + y, such as (0,0) and (1,1), get the foreground
// and the others the background.
void PaintPattern(TPatternEntry& Entry, TColor Background, TColor Foreground) {
  Entry.PaintedBackground = PatternRGB(Background);
  Entry.PaintedForeground = PatternRGB(Foreground);
  HDC dc = Entry.Bitmap->Canvas()->Handle();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      SetPixelV(dc, x, y, (x + y) % 2 == 0 ? Entry.PaintedForeground : Entry.PaintedBackground);
}
}  // namespace

// Returns an 8 x 8 bitmap that the cache owns: callers must not delete it, and ResetPatternCache
// invalidates it. Equal colour pairs share one bitmap, which is repainted in place, so the pointer
// stays the same.
TBitmap* AllocPatternBitmap(TColor Background, TColor Foreground) {
  // Background 0xFFFFFF with foreground 0 gives 0x00FFFFFF00000000. The casts through uint32_t
  // stop a negative TColor from spreading its sign bits into the other half.
  const uint64_t key = (uint64_t(uint32_t(Background)) << 32) | uint32_t(Foreground);
  auto [it, made] = PatternCache().try_emplace(key);
  TPatternEntry& entry = it->second;
  if (made) {
    entry.Bitmap = std::make_unique<TBitmap>(8, 8, pfDevice);
    PaintPattern(entry, Background, Foreground);
  } else if (entry.PaintedBackground != PatternRGB(Background) ||
             entry.PaintedForeground != PatternRGB(Foreground)) {
    // A system colour has changed since the pattern was painted.
    PaintPattern(entry, Background, Foreground);
  }
  return entry.Bitmap.get();
}

size_t PatternCacheSize() { return PatternCache().size(); }

void ResetPatternCache() { PatternCache().clear(); }

// ---- TIcon --------------------------------------------------------------------------------------

void TIcon::SetHandle(HICON Value) {
  int width = 0, height = 0;
  if (Value) {
    // Reads the size from the icon's bitmaps. An invalid handle throws before any field changes.
    ICONINFO info{};
    if (!GetIconInfo(Value, &info)) throw EInvalidGraphic(L"Invalid icon handle");
    BITMAP bm{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
    width = bm.bmWidth;
    // A 32 x 32 mask-only icon therefore has a mask 64 high.
    height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;  // a mask-only icon stacks AND and XOR
    // GetIconInfo makes new bitmaps for the caller, so they must be deleted here or each call
    // would leak GDI objects.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  FHandle.Reset(Value);
  FWidth = width;
  FHeight = height;
  Changed();
}

// The caller becomes the owner of the icon and must destroy it.
HICON TIcon::ReleaseHandle() {
  HICON handle = FHandle.Detach();
  FWidth = FHeight = 0;
  Changed();
  return handle;
}

// Size 0 asks for the system's default icon size; any other value gives a square of that size.
void TIcon::LoadFromResourceName(HINSTANCE Instance, const String& ResName, int Size) {
  auto handle = HICON(LoadImageW(Instance, ResName.c_str(), IMAGE_ICON, Size, Size,
                                 Size ? 0 : LR_DEFAULTSIZE));
  if (!handle) throw EResNotFound(L"Resource " + ResName + L" not found");
  SetHandle(handle);
}

void TIcon::Assign(const TPersistent* Source) {
  if (!Source) {
    SetHandle(nullptr);
    return;
  }
  auto* icon = dynamic_cast<const TIcon*>(Source);
  if (!icon) return TGraphicsObject::Assign(Source);
  if (icon == this) return;
  // The icon is duplicated because each TIcon owns its handle. If CopyIcon fails, the exception
  // comes before SetHandle and the old icon stays.
  HICON copy = nullptr;
  if (icon->FHandle) {
    copy = CopyIcon(icon->FHandle.Get());
    Win32Check(copy != nullptr, L"CopyIcon");
  }
  SetHandle(copy);
}

}  // namespace vcl
