// The themed toolbar: the toolbar layer's toolbar with its colour, background, border and drag
// handle given to the current theme. It keeps the colour it really shows, tells the theme what
// kind of view it is, and follows theme changes: it stops laying out when one begins and
// re-measures, re-lays-out and repaints once when it ends.
#pragma once

#include <memory>

#include "framework/KovaThemes.h"
#include "tb/TBToolbar.h"

namespace kova {

// Whether the theme draws the toolbar's items with a fill and an outline of their own
// (VIEW_OPAQUEITEMS): itAuto on a toolbar that neither docks nor floats, itDisable always,
// itEnable never.
enum TKovaItemTransparency { itAuto, itEnable, itDisable };

class TKovaToolbar;

// The view of a themed toolbar: its content margins come from the theme, and the background
// under each viewer is the toolbar's themed background.
class TKovaToolbarView : public tb::TTBToolbarView {
 public:
  VCL_CLASS(TKovaToolbarView)
  using tb::TTBToolbarView::TTBToolbarView;
  TRect GetMargins(tb::TTBViewOrientation AOrientation) override;
  void PaintBackground(HDC DC, const TRect& R) override;

 protected:
  // Not while the toolbar shows its parent's background, which changes without telling it.
  bool KeepsPicture() override;
};

class TKovaToolbar : public tb::TTBCustomToolbar {
 public:
  VCL_CLASS(TKovaToolbar)
  explicit TKovaToolbar(vcl::TComponent* AOwner);
  ~TKovaToolbar() override;

  // The colour the toolbar paints with: its Color; with Color clNone, the parent's effective
  // colour when it neither docks nor floats, else the theme's colour for its view type.
  TColor EffectiveColor() const { return FEffectiveColor; }
  TKovaItemTransparency ItemTransparency() const { return FItemTransparency; }
  // Stores the value and repaints, also when it is unchanged.
  void SetItemTransparency(TKovaItemTransparency Value);
  // Passed to the floating window: moved within this many pixels of the work area's edges, it
  // snaps onto them. Negative values are stored as 0.
  int SnapDistance() const { return FSnapDistance; }
  void SetSnapDistance(int Value);

  // The record the theme paints the docked frame from.
  virtual void GetToolbarInfo(TToolbarDrawInfo& Info);
  // Paints the background over ClipRect (client coordinates) on DC: the dock's background or
  // the parent's where they show through, then the theme's background in the effective colour.
  void PaintBackground(HDC DC, const TRect& ClipRect);

  vcl::TPoint GetFloatingBorderSize() override;
  void SetParent(vcl::TWinControl* AParent) override;

 protected:
  std::unique_ptr<tb::TTBCustomItem> CreateRootItem() override;
  std::unique_ptr<tb::TTBView> CreateView() override;
  std::unique_ptr<tb::TTBCustomItem> CreateChevronItem() override;
  std::unique_ptr<tb::TTBFloatingWindowParent> CreateFloatingWindowParent() override;

  void Dispatch(vcl::TMessage& Message) override;
  void PaintNCArea(HDC DC, const TRect& R) override;

 private:
  friend class TKovaDock;

  // Answers whether the effective colour changed.
  bool UpdateEffectiveColor();
  int ViewTypeFlags();
  // KM_THEMECHANGE code 3.
  void ThemeChanged();
  // CM_PARENTCOLORCHANGED with the effective colour to the child controls.
  void NotifyChildrenOfColor();
  // Repaints what shows of the client after the dock's background changed under it (and the
  // frame, with WithFrame).
  void RepaintBackground(bool WithFrame);
  // The dock's client rectangle in the toolbar's client coordinates.
  TRect DockRectInClient(tb::TTBDock* Dock) const;

  TColor FEffectiveColor = vcl::clBtnFace;
  TKovaItemTransparency FItemTransparency = itAuto;
  int FSnapDistance = 0;
  bool FThemeUpdating = false;  // the view's updates are suspended by a theme change
  bool FThemeLayingOut = false;  // the theme change lays out the viewers
};

}  // namespace kova
