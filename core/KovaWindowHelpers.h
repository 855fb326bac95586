// The window helpers of the core unit: the colour a control really shows, painting what lies
// behind a control, and recomputing or repainting a window's frame.
#pragma once

#include "framework/KovaThemes.h"
#include "vcl/Controls.h"

namespace kova {

// The colour Control really shows: its answer to KM_GETEFFECTIVECOLOR; otherwise clBtnFace for
// an MDI frame form (the MDI client covers its colour) and the control's Color for any other.
// clBtnFace for nil.
TColor GetEffectiveColor(vcl::TControl* Control);

// Paints over R (Control's client coordinates on DC) what Control's parent shows behind it: a
// dock's background, lined up with the dock, or else the parent's effective colour. Without a
// parent, clBtnFace.
void PaintParentBackground(vcl::TControl* Control, HDC DC, const TRect& R);

// Recomputes the frame of Control's window and repaints it; the window keeps its client size
// and grows or shrinks with the frame.
void RefreshFrame(vcl::TWinControl* Control);

// Invalidates Control's window with its frame and erase; nothing without a window.
void RedrawWithFrame(vcl::TWinControl* Control);

}  // namespace kova
