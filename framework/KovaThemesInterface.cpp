// The base theme's operations and the geometry helpers shared by themes and windows.
#include <algorithm>

#include "framework/KovaThemes.h"

namespace kova {

using vcl::AbstractError;
using vcl::TCanvas;
using vcl::TCustomImageList;

// Gives the base theme's operations bodies that only call AbstractError, so a derived theme has to
// override whatever its callers use. The stubs that return a value have no return statement and so
// rely on AbstractError not coming back. The free functions at the end work out caption,
// drag-handle and close-button geometry and keep no state. The close-button rectangles are built
// from the caption rectangle and from the drag-handle size, so a change to either of those moves
// or resizes a button too.
TKovaTheme::TKovaTheme(const String& Name) : FThemeName(Name) {}

// Every operation is left to the themes.
void TKovaTheme::GetImageShift(TCanvas*, const TItemDrawInfo&, TCustomImageList*, TPoint&) {
  AbstractError();
}
TColor TKovaTheme::GetItemBackColor(const TItemDrawInfo&) { AbstractError(); }
TColor TKovaTheme::GetItemFontColor(const TItemDrawInfo&) { AbstractError(); }
TColor TKovaTheme::GetImageBackColor(const TItemDrawInfo&) { AbstractError(); }
void TKovaTheme::GetPartMargins(int, TMarginSet&) { AbstractError(); }
int TKovaTheme::GetShadowKind() { AbstractError(); }
void TKovaTheme::GetViewBorderSize(int, TPoint&) { AbstractError(); }
TColor TKovaTheme::GetViewBackColor(int) { AbstractError(); }
void TKovaTheme::GetViewContentMargins(int, TMarginSet&) { AbstractError(); }
void TKovaTheme::DrawBackground(TCanvas*, const TRect&, const TRect&, const TRect&, TColor, bool,
                                int) {
  AbstractError();
}
void TKovaTheme::DrawItemButton(TCanvas*, const TRect&, const TItemDrawInfo&) { AbstractError(); }
void TKovaTheme::DrawItemCaption(TCanvas*, const TRect&, const TItemDrawInfo&, const String&, UINT,
                                 bool) {
  AbstractError();
}
void TKovaTheme::DrawCheckMark(TCanvas*, const TRect&, const TItemDrawInfo&) { AbstractError(); }
void TKovaTheme::DrawChevron(TCanvas*, const TRect&, const TItemDrawInfo&) { AbstractError(); }
void TKovaTheme::DrawEditFrame(TCanvas*, const TRect&, const TItemDrawInfo&, const TEditDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawEditButton(TCanvas*, const TRect&, const TItemDrawInfo&,
                                const TEditButtonInfo&) {
  AbstractError();
}
void TKovaTheme::DrawDockBackground(TCanvas*, const TRect&, const TRect&, int) { AbstractError(); }
void TKovaTheme::DrawPanelNonClient(TCanvas*, const TRect&, const TPanelDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawDropDownArrow(TCanvas*, const TRect&, const TItemDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawFloatingNonClient(TCanvas*, const TRect&, const TFloatingDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawItemFrame(TCanvas*, const TRect&, const TItemDrawInfo&) { AbstractError(); }
void TKovaTheme::DrawItemImage(TCanvas*, const TRect&, const TItemDrawInfo&, TCustomImageList*,
                               int) {
  AbstractError();
}
void TKovaTheme::DrawMDIButton(TCanvas*, const TRect&, const TItemDrawInfo&, UINT) {
  AbstractError();
}
void TKovaTheme::DrawMenuItem(TCanvas*, TRect&, const TItemDrawInfo&) { AbstractError(); }
void TKovaTheme::DrawMenuItemFrame(TCanvas*, const TRect&, const TItemDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawScrollButton(TCanvas*, const TRect&, int, bool) { AbstractError(); }
void TKovaTheme::DrawPopupNonClient(TCanvas*, const TRect&, const TPopupDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawSeparator(TCanvas*, const TRect&, const TItemDrawInfo&, bool, bool) {
  AbstractError();
}
void TKovaTheme::DrawToolbarNonClient(TCanvas*, const TRect&, const TToolbarDrawInfo&) {
  AbstractError();
}
void TKovaTheme::DrawCheckControl(TCanvas*, const TRect&, int, unsigned) { AbstractError(); }
void TKovaTheme::DrawStatusBarPart(TCanvas*, const TRect&, int) { AbstractError(); }
int TKovaTheme::GetIntMetric(int) { AbstractError(); }
bool TKovaTheme::GetBoolMetric(int) { AbstractError(); }

// The caption is one pixel lower than SM_CYSMCAPTION and starts at the client origin unless Offset
// adds the border. With ClientWidth 100, a metric of 20 and a border of 3 by 3, both flags set
// give (3, 3, 84, 22).
TRect GetFloatingCaptionRect(const TFloatingDrawInfo& Info, bool Offset, bool WithCloseButton) {
  TRect r(0, 0, Info.ClientWidth, GetSystemMetrics(SM_CYSMCAPTION) - 1);
  // Has to come before the offset: Bottom equals the caption height only while Top is 0, and that
  // height is the width of the square left for the button.
  if (WithCloseButton) r.Right -= r.Bottom;
  if (Offset) r.Offset(Info.BorderSize.X, Info.BorderSize.Y);
  return r;
}

TRect GetFloatingCloseButtonRect(const TFloatingDrawInfo& Info, bool Offset) {
  TRect r = GetFloatingCaptionRect(Info, Offset, false);
  // Right minus the height, in a form that holds with or without the offset. For the caption (3,
  // 3, 103, 22) Left becomes 84, just where the caption shortened for the button ends.
  r.Left = r.Right + r.Top - r.Bottom;
  return r;
}

int GetDragHandleSize(const TToolbarDrawInfo& Info) {
  if (!Info.AllowDrag) return 0;
  // A close button fixes the size at 14 whatever the style; DragHandleStyle counts only without
  // one.
  if (Info.CloseButtonState & CLOSE_PRESENT) return 14;
  // By the toolbar layer's drag-handle style: dhDouble, dhNone, dhSingle.
  static constexpr int kWithoutClose[] = {9, 0, 6};
  // The style is an array index below, so values outside 0 to 2 are caught here and count as no
  // handle.
  if (Info.DragHandleStyle < 0 || Info.DragHandleStyle > 2) return 0;
  return kWithoutClose[Info.DragHandleStyle];
}

TRect GetToolbarCloseButtonRect(const TToolbarDrawInfo& Info) {
  // Without a drag handle there is no room: an empty square rather than an inverted one.
  int w = std::max(GetDragHandleSize(Info) - 1, 0);
  // A vertical toolbar has the square at its right end, a horizontal one at its left. With
  // ClientWidth 50, a border of 2 and a close button, w is 13 and left is 39, so the square ends
  // at 52, the client's right edge.
  int left = Info.IsVertical ? Info.ClientWidth + Info.BorderSize.X - w : Info.BorderSize.X;
  return vcl::Bounds(left, Info.BorderSize.Y, w, w);
}

}  // namespace kova
