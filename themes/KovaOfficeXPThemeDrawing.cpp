// The OfficeXP theme's drawing steps: one-colour masks from row patterns, and filled polygons.
#include <windows.h>

#include "themes/KovaOfficeXPThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova::oxp {

void StampRows(HDC DC, std::initializer_list<uint8_t> Rows, int X, int Y, int W, int H,
               TColor Color) {
  // Monochrome scan lines are padded to 16 bits.
  uint8_t bits[2 * 8] = {};
  int row = 0;
  for (uint8_t r : Rows) {
    if (row == 8) break;
    bits[2 * row++] = r;
  }
  vcl::UniqueBitmap mask(CreateBitmap(8, 8, 1, 1, bits));
  vcl::UniqueDC maskDC(CreateCompatibleDC(DC));
  if (!mask || !maskDC) return;
  vcl::SelectGuard select(maskDC.Get(), mask.Get());
  StampMask(DC, maskDC.Get(), X, Y, W, H, Color);
}

void FillPolygon(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color) {
  vcl::TBrush* brush = Canvas->Brush();
  if (brush->Bitmap()) brush->SetBitmap(nullptr);
  brush->SetColor(Color);
  Canvas->Pen()->SetColor(Color);
  Canvas->Polygon(Points);
}

}  // namespace kova::oxp
