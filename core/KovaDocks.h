// The themed dock: the toolbar layer's dock whose background, when it has no bitmap and no
// colour of its own, is painted by the current theme (where the theme paints docks), or shows
// its parent's background.
#pragma once

#include <memory>
#include <optional>

#include "framework/KovaThemes.h"
#include "tb/TBDock.h"

namespace kova {

// Whether two 32-bit pictures show the same colours over the part both cover (from their top
// left corners).
bool SameOverCommonPart(const vcl::TBitmap& A, const vcl::TBitmap& B);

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
  // Whether a change of the dock's length alone leaves its background as it is wherever it still
  // shows: a tiled bitmap does; the theme's is painted at two lengths to find out, and the
  // answer kept for the side, the thickness and lengths up to the shorter one until the theme
  // or the system changes.
  bool BackgroundKeepsOverLength();

  // True while the dock handles its own move or size message.
  bool Moving() const { return FMoving; }
  bool Resizing() const { return FResizing; }
  // The theme's code of the dock's side: top 1, bottom 2, left 3, right 4.
  int ThemeDockPosition() const { return int(Position()) + 1; }

 protected:
  void Dispatch(vcl::TMessage& Message) override;
  void Resize() override;

 private:
  struct TLengthProbe {
    tb::TTBDockPosition Position;
    int Thickness;
    int Length;  // the shorter of the two painted
    bool Keeps;
  };

  void DrawThemedBackground(HDC DC, const TRect& Client);
  void PaintThemedBackground(HDC DC, const TRect& Client);
  bool ThemedBackgroundKeepsOverLength();

  bool FUseParentBackground = false;
  bool FMoving = false, FResizing = false;
  std::optional<TLengthProbe> FLengthProbe;
  std::unique_ptr<vcl::TBitmap> FBackgroundPicture;  // the longer probe, while it stays valid
  vcl::TSize FResizedClient{-1, -1};  // the client's size when Resize last ran
};

}  // namespace kova
