// KovaDefaultTheme inside: the readings of an item's state, the glyphs and the drawing steps its
// source files share.
#pragma once

#include <uxtheme.h>
#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "framework/KovaThemes.h"

namespace vcl {
class TCanvas;
}

namespace kova::detail {

// Selected: enabled with the pointer or keyboard on it, or disabled and reached by keyboard.
inline bool IsHot(const TItemDrawInfo& P) {
  return P.Enabled ? P.HoverKind != HOVER_NONE : P.HoverKind == HOVER_KEYBOARD;
}
inline bool IsMenuBar(int ViewType) { return (ViewType & VIEW_MENUBAR) == VIEW_MENUBAR; }
inline bool IsToolbarStyle(const TItemDrawInfo& P) { return P.ItemOptions & ITEM_TOOLBARSTYLE; }

// One-bit glyphs, 8 pixels wide, one byte per row, the leftmost pixel in the top bit.
struct TGlyph {
  const uint8_t* Rows;
  int Width, Height;
};
extern const TGlyph AcrossChevronGlyph;  // 8 x 5
extern const TGlyph DownChevronGlyph;    // 5 x 8
extern const TGlyph PanelCloseGlyph;     // 7 x 6
extern const TGlyph ToolbarCloseGlyph;   // 7 x 7

// Paints the glyph's set pixels at (X, Y) in the system colour SysColorIndex; the others keep
// what is there.
void PaintGlyph(HDC DC, const TGlyph& Glyph, int X, int Y, int SysColorIndex);

// A one-pixel polyline in Color (the last point is not drawn). Like every step here it leaves
// the canvas's pen and brush alone.
void DrawPolyline(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color);
// A filled polygon, outline included, in Color.
void FillPolygon(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color);
// Enabled: the polygon in Color. Disabled: engraved, at (+1, +1) in clBtnHighlight and then in
// clBtnShadow.
void FillArrow(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, bool Enabled,
               TColor Color);

// The filled arrow of a page-scroller button (Direction 1 up, 2 down, 3 left, 4 right), sized by
// R's smaller half and centred in it.
void DrawScrollArrow(vcl::TCanvas* Canvas, const TRect& R, int Direction, TColor Color);

// DrawEdge on R, which BF_ADJUST moves inside the edge.
void Edge(vcl::TCanvas* Canvas, TRect& R, UINT EdgeKind, UINT Flags);

// The visual-style calls, made only where the binding resolved them and the handle is open.
// Answer whether they drew.
bool StyleBackground(HTHEME Theme, HDC DC, int Part, int State, const TRect& R,
                     const TRect* Clip = nullptr);
bool StyleEdge(HTHEME Theme, HDC DC, int Part, int State, TRect& R, UINT EdgeKind, UINT Flags);

// Text in Color over what is there, in the DC's font, with the toolbar layer's text drawing
// (hidden prefixes kept hidden); Rotated runs it downwards, glyph tops to the right.
void DrawTextIn(HDC DC, const String& Text, const TRect& R, UINT Format, TColor Color,
                bool Rotated);

}  // namespace kova::detail
