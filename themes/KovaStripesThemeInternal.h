// KovaStripesTheme inside: the shared dot pattern, the state colours and the outline, dot and
// glyph drawing its source files share.
#pragma once

#include <windows.h>

#include "framework/KovaThemes.h"

namespace vcl {
class TBitmap;
class TCanvas;
}  // namespace vcl

namespace kova::stripes {

// The 8 x 8 scratch bitmap DrawDots prepares; exists while an instance of the theme does.
vcl::TBitmap* DotPattern();

// The colour the screen shows for Color.
TColor NearestColor(TColor Color);

// The faces of pushed and hot parts: mixes of the button highlight and face, plain colours on a
// low-colour display.
TColor PushFace();
TColor HotFace();

// A closed one-pixel outline around R (right and bottom edges one pixel inside) whose left
// corners are cut by LeftCut pixels and right corners by RightCut.
void DrawChamfer(vcl::TCanvas* Canvas, const TRect& R, int LeftCut, int RightCut, TColor Color);

// A grip of dots: R filled with Color and, inside it less Margin, a centred area of 4 x 4 cells
// with a light dot and a dark dot below-right of it. With Color clNone the background is kept
// and the dots are the button highlight and shadow.
void DrawDots(vcl::TCanvas* Canvas, const TRect& R, TColor Color, int Margin);

// The panel-close cross centred in R, in the button text colour.
void DrawCloseGlyph(vcl::TCanvas* Canvas, const TRect& R);

}  // namespace kova::stripes
