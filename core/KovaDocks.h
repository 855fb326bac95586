// The themed dock: the toolbar layer's dock whose background, when it has no bitmap and no
// colour of its own, is painted by the current theme (where the theme paints docks), or shows
// its parent's background.
#pragma once

#include "framework/KovaThemes.h"
#include "tb/TBDock.h"

namespace kova {

class TKovaDock : public tb::TTBDock {
 public:
  VCL_CLASS(TKovaDock)
  explicit TKovaDock(vcl::TComponent* AOwner);
  ~TKovaDock() override;

  // The dock shows its parent's background instead of its own.
  bool UseParentBackground() const { return FUseParentBackground; }
  void SetUseParentBackground(bool Value);

  // No background bitmap, Color clNone, and a theme that paints docks (BOOL_DOCK_THEMED).
  virtual bool IsThemedBackground();
  bool UsingBackground() override;
  void DrawBackground(HDC DC, const TRect& DrawRect) override;

  // True while the dock handles its own move or size message.
  bool Moving() const { return FMoving; }
  bool Resizing() const { return FResizing; }
  // The theme's code of the dock's side: top 1, bottom 2, left 3, right 4.
  int ThemeDockPosition() const { return int(Position()) + 1; }

 protected:
  void Dispatch(vcl::TMessage& Message) override;
  void Resize() override;

 private:
  bool FUseParentBackground = false;
  bool FMoving = false, FResizing = false;
};

}  // namespace kova
