// The inverting half-tone outline that shows where a dragged or resized window will go.
#pragma once

#include <windows.h>

#include "vcl/System.h"

namespace tb {

// Inverts, through an 8x8 half-tone pattern, the frame of NewRect (NewSize.cx pixels wide at the
// left and right, NewSize.cy at the top and bottom) and un-inverts that of OldRect, in one pass:
// pixels that both frames cover are left alone, so a moving outline does not flicker. Either
// rectangle may be null: no outline shown yet, or the last one to be erased. Drawing the same
// outline twice leaves the DC as it was.
void DrawHalftoneInvertRect(HDC DC, const vcl::TRect* NewRect, const vcl::TRect* OldRect,
                            vcl::TSize NewSize, vcl::TSize OldSize);

}  // namespace tb
