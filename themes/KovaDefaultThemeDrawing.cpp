// The Default theme's drawing steps: glyphs, filled arrows, edges, visual-style parts and text.
#include "framework/KovaUxThemes.h"
#include "tb/TBText.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace kova::detail {

namespace {
// Supplies the GDI and visual-style steps that the Default theme paints with. The glyph tables
// hold one byte per row and reach the screen through PaintGlyph; filled arrows go through
// FillPolygon, which FillArrow calls twice for the disabled look. Functions that change pens,
// brushes or text colours do so under a SavedDC. StyleBackground and StyleEdge report whether the
// style painted, so a caller can fall back to a classic edge.
const uint8_t kAcrossChevron[] = {0xCC, 0x66, 0x33, 0x66, 0xCC};
const uint8_t kDownChevron[] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
const uint8_t kPanelClose[] = {0xC6, 0x6C, 0x38, 0x38, 0x6C, 0xC6};
const uint8_t kToolbarClose[] = {0x00, 0xCC, 0x78, 0x30, 0x78, 0xCC, 0x00};

// ((destination xor brush) and source) xor destination: white source pixels take the brush,
// black ones leave the destination.
constexpr DWORD kRopBrushWhereSourceSet = 0x00E20746;
}  // namespace

const TGlyph AcrossChevronGlyph{kAcrossChevron, 8, 5};
const TGlyph DownChevronGlyph{kDownChevron, 5, 8};
const TGlyph PanelCloseGlyph{kPanelClose, 7, 6};
const TGlyph ToolbarCloseGlyph{kToolbarClose, 7, 7};

// Copies the row bytes into an 8-pixel-wide one-bit bitmap and blits its leftmost Width columns,
// so that set bits take the system brush and the rest of the destination stays.
void PaintGlyph(HDC DC, const TGlyph& Glyph, int X, int Y, int SysColorIndex) {
  // Monochrome scan lines are padded to 16 bits.
  uint8_t bits[16] = {};
  // The buffer holds eight rows: row 7 lands in bits[14], so a taller glyph would write past the
  // end.
  for (int row = 0; row < Glyph.Height; ++row) bits[row * 2] = Glyph.Rows[row];
  vcl::UniqueBitmap bitmap(CreateBitmap(8, Glyph.Height, 1, 1, bits));
  vcl::UniqueDC source(CreateCompatibleDC(DC));
  if (!bitmap || !source) return;
  // Declared after the bitmap and the source, so it is destroyed before them; GDI can't delete a
  // bitmap that is still selected into a device context.
  vcl::SelectGuard selectBitmap(source.Get(), bitmap.Get());
  vcl::SavedDC saved(DC);
  SelectObject(DC, GetSysColorBrush(SysColorIndex));
  // A set bit comes out of the one-bit source as the background colour.
  SetTextColor(DC, RGB(0, 0, 0));
  SetBkColor(DC, RGB(255, 255, 255));
  BitBlt(DC, X, Y, Glyph.Width, Glyph.Height, source.Get(), 0, 0, kRopBrushWhereSourceSet);
}

void DrawPolyline(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color) {
  HDC dc = Canvas->Handle();
  vcl::SavedDC saved(dc);
  SelectObject(dc, GetStockObject(DC_PEN));
  SetDCPenColor(dc, COLORREF(vcl::ColorToRGB(Color)));
  Polyline(dc, reinterpret_cast<const POINT*>(Points.begin()), int(Points.size()));
}

// The outline takes the fill colour too, because the fill alone leaves out the right and bottom
// edge pixels, which shows in arrows this small.
void FillPolygon(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color) {
  HDC dc = Canvas->Handle();
  vcl::SavedDC saved(dc);
  const COLORREF rgb = COLORREF(vcl::ColorToRGB(Color));
  SelectObject(dc, GetStockObject(DC_PEN));
  SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCPenColor(dc, rgb);
  SetDCBrushColor(dc, rgb);
  Polygon(dc, reinterpret_cast<const POINT*>(Points.begin()), int(Points.size()));
}

// A disabled arrow ignores Color. Its highlight copy goes first, so that the shadow copy covers it
// where the two overlap.
void FillArrow(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, bool Enabled,
               TColor Color) {
  if (Enabled) return FillPolygon(Canvas, Points, Color);
  HDC dc = Canvas->Handle();
  {
    vcl::SavedDC saved(dc);
    // The highlight copy one pixel down and right: the same points in a shifted view.
    OffsetViewportOrgEx(dc, 1, 1, nullptr);
    FillPolygon(Canvas, Points, vcl::clBtnHighlight);
  }
  FillPolygon(Canvas, Points, vcl::clBtnShadow);
}

void Edge(vcl::TCanvas* Canvas, TRect& R, UINT EdgeKind, UINT Flags) {
  DrawEdge(Canvas->Handle(), R.Win(), EdgeKind, Flags);
}

bool StyleBackground(HTHEME Theme, HDC DC, int Part, int State, const TRect& R, const TRect* Clip) {
  if (!Theme || !DrawThemeBackground) return false;
  return SUCCEEDED(
      DrawThemeBackground(Theme, DC, Part, State, R.Win(), Clip ? Clip->Win() : nullptr));
}

// R changes only on success and with BF_ADJUST, so after a failure the caller can draw a classic
// edge in the same rectangle.
bool StyleEdge(HTHEME Theme, HDC DC, int Part, int State, TRect& R, UINT EdgeKind, UINT Flags) {
  if (!Theme || !DrawThemeEdge) return false;
  RECT content = R;
  if (FAILED(DrawThemeEdge(Theme, DC, Part, State, R.Win(), EdgeKind, Flags, &content)))
    return false;
  if (Flags & BF_ADJUST) R = content;
  return true;
}

// Uses the font already selected into DC, so the caller has to select it first.
void DrawTextIn(HDC DC, const String& Text, const TRect& R, UINT Format, TColor Color,
                bool Rotated) {
  vcl::SavedDC saved(DC);
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, COLORREF(vcl::ColorToRGB(Color)));
  if (Rotated) return tb::DrawRotatedText(DC, Text, R, Format);
  TRect r = R;
  tb::TBDrawText(DC, Text, r, Format);
}

}  // namespace kova::detail
