// KovaOfficeXPTheme inside: readings of view types and item records, and the mask stamping its
// painting files share.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>

#include "framework/KovaThemes.h"
#include "themes/KovaThemeGlyphs.h"

namespace vcl {
class TCanvas;
}

namespace kova::oxp {

// One-colour masks: a picture in a DC, and the glyphs of the list the themes share.
using detail::StampGlyph;
using detail::StampMask;
// Color wherever a mask given as rows of one byte, the leftmost pixel in the top bit, is set;
// only the W x H top-left part of it is copied.
void StampRows(HDC DC, std::initializer_list<uint8_t> Rows, int X, int Y, int W, int H,
               TColor Color);

// A polygon outlined and filled in Color: the canvas pen and brush take the colour.
void FillPolygon(vcl::TCanvas* Canvas, std::initializer_list<TPoint> Points, TColor Color);

}  // namespace kova::oxp
