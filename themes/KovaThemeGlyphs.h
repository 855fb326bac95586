// The themes' shared glyphs: the KOVAGLYPHS image list (close, maximize, minimize, restore) that
// the OfficeXP and Stripes themes paint as one-colour masks. Every instance of those themes
// holds a share; the first share loads the list and the last one frees it.
#pragma once

#include <windows.h>

#include "vcl/Colors.h"

namespace vcl {
class TCustomImageList;
}

namespace kova::detail {

void AcquireGlyphImages();
void ReleaseGlyphImages();
// The list while a share exists, else null.
vcl::TCustomImageList* GlyphImages();
int GlyphImagesShares();

// Paints Color wherever the W x H one-bit picture in MaskDC (from its top-left corner) has a set
// pixel, at (X, Y) of DC; every other pixel keeps what is there.
void StampMask(HDC DC, HDC MaskDC, int X, int Y, int W, int H, vcl::TColor Color);
// Glyph Index of the shared list (16 x 16) in Color at (X, Y); nothing while no share exists.
void StampGlyph(HDC DC, int Index, int X, int Y, vcl::TColor Color);

}  // namespace kova::detail
