// The arithmetic of dockable panels, as pure functions: how panels share a multi dock's length,
// how dragging the split between two of them moves length, how far a docked resize may go,
// where the caption bar and the close button sit, and what lies under the pointer.
#pragma once

#include <span>
#include <vector>

#include "tb/TBTypes.h"

namespace kova {

enum TDPCaptionRotation { dpcrAuto, dpcrAlwaysHorz, dpcrAlwaysVert };

// The hit codes of the split edges between two panels of a multi dock.
constexpr int HT_SPLITLEFT = 86, HT_SPLITRIGHT = 87, HT_SPLITTOP = 88, HT_SPLITBOTTOM = 89;
// The bottom row of the form's client area that a docked resize always leaves.
constexpr int DOCKED_RESIZE_RESERVE = 32;

// A panel's length along a multi dock: the length it asks for and its limits there.
struct TDPLength {
  int Size = 0;
  int Min = 0;
  int Max = 0;  // below Min: no limit
};

// The upper limit used along a dock Avail long: Max, or Avail when Max is below Min, and never
// below Min.
int EffectiveMaximum(int Min, int Max, int Avail);

// The lengths the panels get in a dock Avail long. Each asks for its Size within its limits; a
// total that differs from Avail is made good: all at their minima when even those do not fit,
// all at their maxima when even those do not fill it, else the difference is shared among the
// panels that can still move, in parts that sum to it exactly.
std::vector<int> ShareDockLength(int Avail, std::span<const TDPLength> Panels);

// A panel's length along the dock when a split drag starts, and its limits (Max effective).
struct TDPSplitPanel {
  int Size = 0;
  int Min = 0;
  int Max = 0;
};

// A split drag can move length only when the panels' limits allow them to fill Avail exactly.
bool CanDragSplit(int Avail, std::span<const TDPSplitPanel> Panels);

// The lengths after the trailing edge of panel Index moved by Delta: the panels before the edge
// grow (or shrink) from Index backwards, those after it give (or take) from Index + 1 onwards;
// what the followers cannot give is taken back from the panels before the edge.
std::vector<int> DragSplit(std::span<const TDPSplitPanel> Panels, int Index, int Delta);

// The whole size a docked resize asks for, dragging the edge HitCode (HTLEFT, HTRIGHT, HTTOP or
// HTBOTTOM) of a panel whose bounds were Start from the pointer's start StartPos to Pos.
int DockedResizeRequest(int HitCode, const vcl::TRect& Start, vcl::TPoint StartPos,
                        vcl::TPoint Pos);

// The size a docked resize may give: it leaves DOCKED_RESIZE_RESERVE pixels of the form's client
// length (FormClient, with the panel at Current), and its client part (less NonClient) stays
// within MinClient and MaxClient; MaxClient not above MinClient means no upper limit.
int ConstrainDockedSize(int NewSize, int FormClient, int Current, int NonClient, int MinClient,
                        int MaxClient);

// Whether a docked panel's caption bar runs down its left side with the text turned: always
// with dpcrAlwaysVert, in top and bottom docks with dpcrAuto, never with dpcrAlwaysHorz.
bool IsCaptionVertical(TDPCaptionRotation Rotation, tb::TTBDockPosition DockPosition);

// The docked frame: a border of 2 on every side and the caption bar, CaptionHeight thick, on the
// left (vertical caption) or on top. Left, Top, Right, Bottom widths.
vcl::TRect DockedPanelEdges(bool ShowCaption, bool CaptionVertical, int CaptionHeight);

// The docked close button in window coordinates, at the caption bar's far end: a square of
// CaptionHeight - 1 at the right of a horizontal caption, at the bottom of a vertical one.
vcl::TRect DockedPanelCloseButton(bool CaptionVertical, vcl::TSize ClientSize, int CaptionHeight);

// What the hit test of a docked panel knows.
struct TDPHitFrame {
  tb::TTBDockPosition DockPosition = tb::dpLeft;
  bool Resizable = true;
  bool SplitLeft = false, SplitTop = false, SplitRight = false, SplitBottom = false;
  bool ShowCaption = true;
  bool CloseButton = true;
  bool CaptionVertical = false;
  bool Designing = false;
  int CaptionHeight = 0;
};

// The hit code at P (screen) over a docked panel whose window is Window (screen): HTCLIENT over
// the client area; the resize code of the edge facing the form's client area; a split code;
// HT_TB_CLOSE over the close button, HT_TB_BORDER over the rest of the caption and border;
// HTNOWHERE outside.
int DockedPanelHitTest(const TDPHitFrame& Frame, const vcl::TRect& Window, vcl::TPoint P);

}  // namespace kova
