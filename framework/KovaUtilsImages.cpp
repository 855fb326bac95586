// Image routines: an image-list entry drawn adapted, translucent, faded, shaded, as a silhouette
// or as a shadow, by working on the 32-bit pixels of the shared work bitmaps. Only the W x H
// area is touched; pixels are read as 24-bit values (the alpha byte is dropped before any
// comparison and written as 0). Each routine first prepares the work bitmaps with GDI alone
// (copies, fills, the image), then flushes once and works on the pixels, then copies out.
#include <algorithm>

#include "framework/KovaUtils.h"
#include "framework/KovaUtilsInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

namespace kova {

namespace {

// Written into a work bitmap before the image so that untouched pixels can be recognised.
constexpr uint32_t KeyPixel = 0x203241;
constexpr uint32_t WhitePixel = 0xFFFFFF, BlackPixel = 0;
constexpr uint32_t Rgb24 = 0xFFFFFF;

int Red(uint32_t P) { return int((P >> 16) & 0xFF); }
int Green(uint32_t P) { return int((P >> 8) & 0xFF); }
int Blue(uint32_t P) { return int(P & 0xFF); }
int Grey(uint32_t P) { return 76 * Red(P) + 150 * Green(P) + 29 * Blue(P); }

// The area an image routine works on: the image size clipped to R.
struct TWorkArea {
  vcl::TCanvas* Canvas;
  TRect R;
  int W, H;
  vcl::TBitmap* A;
  vcl::TBitmap* B;
};

bool Prepare(TWorkArea& Area, vcl::TCanvas* Canvas, const TRect& R,
             vcl::TCustomImageList* ImageList) {
  AssertImageArguments(Canvas, ImageList);
  Area.Canvas = Canvas;
  Area.R = R;
  Area.W = std::min(ImageList->Width(), R.Width());
  Area.H = std::min(ImageList->Height(), R.Height());
  if (Area.W <= 0 || Area.H <= 0) return false;
  Area.A = WorkBitmapA();
  Area.B = WorkBitmapB();
  Area.A->SetSize(Area.W, Area.H);
  Area.B->SetSize(Area.W, Area.H);
  return true;
}

void CopyFromCanvas(const TWorkArea& Area, vcl::TBitmap* Target) {
  BitBlt(Target->Canvas()->Handle(), 0, 0, Area.W, Area.H, Area.Canvas->Handle(), Area.R.Left,
         Area.R.Top, SRCCOPY);
}

void CopyToCanvas(const TWorkArea& Area, vcl::TBitmap* Source) {
  BitBlt(Area.Canvas->Handle(), Area.R.Left, Area.R.Top, Area.W, Area.H,
         Source->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// Every pixel of Target's area becomes Pixel, alpha 0 (a solid fill of a 32-bit DIB writes the
// colour as it is).
void Fill(const TWorkArea& Area, vcl::TBitmap* Target, uint32_t Pixel) {
  HDC dc = Target->Canvas()->Handle();
  SetDCBrushColor(dc, RGB(Pixel >> 16, (Pixel >> 8) & 0xFF, Pixel & 0xFF));
  const RECT r{0, 0, Area.W, Area.H};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void DrawImage(vcl::TCustomImageList* ImageList, vcl::TBitmap* Target, int ImageIndex) {
  ImageList->Draw(Target->Canvas(), 0, 0, ImageIndex, true);
}

// The pixels of the work bitmaps, once the GDI drawing into them is done: the routine's one
// flush. Both bitmaps are W words wide.
struct TPixels {
  uint32_t* A;
  uint32_t* B;
};

TPixels FlushedPixels(const TWorkArea& Area) {
  GdiFlush();
  return {Area.A->Bits(), Area.B->Bits()};
}

// Calls Op(background A, image B) for every pixel the image changed in B, a copy of A.
template <class Op>
void ForChangedPixels(const TWorkArea& Area, Op op) {
  const TPixels pixels = FlushedPixels(Area);
  const size_t count = size_t(Area.W) * size_t(Area.H);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t background = pixels.A[i] & Rgb24, image = pixels.B[i] & Rgb24;
    if (image != background) pixels.A[i] = op(background, image);
  }
}

// Calls Op(background A, image B) for every pixel of B that is not the key.
template <class Op>
void ForImagePixels(const TWorkArea& Area, Op op) {
  const TPixels pixels = FlushedPixels(Area);
  const size_t count = size_t(Area.W) * size_t(Area.H);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t image = pixels.B[i] & Rgb24;
    if (image != KeyPixel) pixels.A[i] = op(pixels.A[i] & Rgb24, image);
  }
}

// Turns every pixel of B into black or white by Op(pixel without alpha).
template <class Op>
void MakeMask(const TWorkArea& Area, Op op) {
  uint32_t* b = FlushedPixels(Area).B;
  const size_t count = size_t(Area.W) * size_t(Area.H);
  for (size_t i = 0; i < count; ++i) b[i] = op(b[i] & Rgb24) ? BlackPixel : WhitePixel;
}

// B holds the image in black on white: Color goes where B is black, the canvas stays elsewhere.
void PaintMask(const TWorkArea& Area, TColor Color) {
  vcl::TBitmap* mask = WorkMask();
  mask->SetSize(Area.W, Area.H);
  HDC source = Area.B->Canvas()->Handle();
  SetBkColor(source, RGB(255, 255, 255));  // white becomes 1 in the mask
  BitBlt(mask->Canvas()->Handle(), 0, 0, Area.W, Area.H, source, 0, 0, SRCCOPY);

  vcl::TBrush* brush = Area.Canvas->Brush();
  brush->SetColor(Color);
  brush->SetStyle(vcl::bsSolid);
  HDC target = Area.Canvas->Handle();
  vcl::SavedDC saved(target);
  SetTextColor(target, RGB(255, 255, 255));
  SetBkColor(target, RGB(0, 0, 0));
  // destination := ((destination xor brush) and source) xor destination
  BitBlt(target, Area.R.Left, Area.R.Top, Area.W, Area.H, mask->Canvas()->Handle(), 0, 0,
         0xE20746);
}

}  // namespace

void AssertImageArguments(vcl::TCanvas* Canvas, vcl::TCustomImageList* ImageList) {
  vcl::Assert(Canvas && ImageList, L"KovaUtils");
}

void DrawImageAdapted(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                      bool DarkBackground, int ImageIndex) {
  if (!DarkBackground) {
    AssertImageArguments(Canvas, ImageList);
    ImageList->Draw(Canvas, R.Left, R.Top, ImageIndex, true);
    return;
  }
  TWorkArea area;
  if (!Prepare(area, Canvas, R, ImageList)) return;
  CopyFromCanvas(area, area.A);
  Fill(area, area.B, KeyPixel);
  DrawImage(ImageList, area.B, ImageIndex);
  ForImagePixels(area, [](uint32_t, uint32_t image) {
    const int grey = Grey(image);
    if (grey > 0xFD00)
      image = BlackPixel;
    else if (grey < 0x6400)
      image = WhitePixel;
    // The same amount on every channel: the pixel order does not matter.
    return uint32_t(LightenColor(TColor(image), 32));
  });
  CopyToCanvas(area, area.A);
}

void DrawImageTranslucent(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                          uint8_t Alpha, int ImageIndex) {
  TWorkArea area;
  if (!Prepare(area, Canvas, R, ImageList)) return;
  CopyFromCanvas(area, area.A);
  CopyFromCanvas(area, area.B);
  DrawImage(ImageList, area.B, ImageIndex);
  ForChangedPixels(area, [Alpha](uint32_t background, uint32_t image) {
    return detail::MixPixels(image, background, Alpha);
  });
  CopyToCanvas(area, area.A);
}

void DrawImageFaded(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                    uint8_t Alpha, TColor Color, int ImageIndex) {
  TWorkArea area;
  if (!Prepare(area, Canvas, R, ImageList)) return;
  CopyFromCanvas(area, area.A);
  Fill(area, area.B, KeyPixel);
  DrawImage(ImageList, area.B, ImageIndex);
  const uint32_t color = uint32_t(SwapRedBlue(vcl::ColorToRGB(Color)));
  ForImagePixels(area, [Alpha, color](uint32_t, uint32_t image) {
    return detail::MixPixels(image, color, Alpha);
  });
  CopyToCanvas(area, area.A);
}

void DrawImageShaded(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                     int Level, int ImageIndex) {
  vcl::Assert(Level >= 0 && Level <= 2, L"KovaUtils");
  static constexpr int Divisor[3] = {3, 8, 20}, Base[3] = {170, 224, 243};
  TWorkArea area;
  if (!Prepare(area, Canvas, R, ImageList)) return;
  CopyFromCanvas(area, area.A);
  CopyFromCanvas(area, area.B);
  DrawImage(ImageList, area.B, ImageIndex);
  const int divisor = Divisor[Level], base = Base[Level];
  ForChangedPixels(area, [divisor, base](uint32_t background, uint32_t image) {
    const uint32_t f = uint32_t((Grey(image) >> 8) / divisor + base);
    const uint32_t outer = (((background & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    const uint32_t green = (((background & 0xFF00) * f) >> 8) & 0xFF00;
    return outer | green;
  });
  CopyToCanvas(area, area.A);
}

void DrawImageSilhouette(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                         TColor Color, int ImageIndex) {
  TWorkArea area;
  if (!Prepare(area, Canvas, R, ImageList)) return;
  Fill(area, area.B, WhitePixel);
  DrawImage(ImageList, area.B, ImageIndex);
  MakeMask(area, [](uint32_t P) { return P == BlackPixel || Grey(P) < 46081; });
  PaintMask(area, Color);
}

void DrawImageShadow(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                     TColor Color, int ImageIndex) {
  TWorkArea area;
  if (!Prepare(area, Canvas, R, ImageList)) return;
  Fill(area, area.B, KeyPixel);
  DrawImage(ImageList, area.B, ImageIndex);
  MakeMask(area, [](uint32_t P) { return P != KeyPixel; });
  PaintMask(area, Color);
}

}  // namespace kova
