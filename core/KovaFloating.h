// The themed floating window: the toolbar layer's floating window with its border, caption and
// close button painted by the current theme, a hot close button, and snapping to the edges of
// the monitor's work area while it is moved.
#pragma once

#include "framework/KovaThemes.h"
#include "tb/TBFloating.h"

namespace kova {

class TKovaFloatingWindowParent : public tb::TTBFloatingWindowParent {
 public:
  VCL_CLASS(TKovaFloatingWindowParent)
  explicit TKovaFloatingWindowParent(tb::TTBCustomDockableWindow* Window);

  // Moved within this many pixels of an edge of the work area, the window goes onto the edge;
  // 0 turns snapping off. Copied from the toolbar it carries.
  int SnapDistance() const { return FSnapDistance; }
  void SetSnapDistance(int Value) { FSnapDistance = Value; }
  // The mouse pointer is over the caption's close button.
  bool CloseButtonHover() const { return FCloseButtonHover; }

  // The record the theme paints the frame from; RedrawPart as asked for.
  TFloatingDrawInfo GetFloatingInfo(unsigned RedrawPart);

 protected:
  void Dispatch(vcl::TMessage& Message) override;
  void PaintNCArea(HDC DC, const TRect& R, tb::TTBRedrawParts RedrawWhat) override;

 private:
  void SetCloseButtonHover(bool Value);
  // Puts a window that is moved (not resized) onto the work area's edges it came near.
  void Snap(WINDOWPOS& Pos);

  int FSnapDistance = 0;
  bool FCloseButtonHover = false;
};

}  // namespace kova
