// The themed viewers: they measure items with the current theme's metrics, describe each item's
// state to the theme in a TItemDrawInfo built for every call, and let the theme paint frames,
// captions, images, check marks, arrows, separators and the chevron. Also the helpers that tell
// a view's kind, the width of a popup menu's image column and an item's state flags, and those
// that let controls that are not items paint like items.
#pragma once

#include "core/KovaItems.h"
#include "framework/KovaThemes.h"
#include "tb/TBView.h"
#include "tb/TBViewers.h"

namespace kova {

// ---- Shared helpers -------------------------------------------------------------------------

// The view-type flags the view's window answers to KM_GETVIEWTYPE; 0 for no view or a view
// without a window.
int GetViewType(tb::TTBView* View);
// The same message sent to the control itself; 0 for nil.
int GetWindowViewType(vcl::TControl* Control);
// The width of a popup menu's image column: the image size plus its margins, widened in
// proportion when the view's font is taller than the image.
int GetPopupMargin(tb::TTBItemViewer* Viewer);
// The STATE_* bits of the state Info describes.
int GetStateFlags(const TItemDrawInfo& Info);
// A disabled item selected by the keyboard still shows where the selection is; under the mouse
// it shows nothing.
uint8_t HoverKindOf(bool IsSelected, bool Enabled, bool MouseOverSelected);

// For controls that are not items (status-bar panels, list rows, panel captions). Flags: the
// STATE_* bits, plus CONTROL_PANEL on a dockable panel (otherwise they paint as on a toolbar).
constexpr int CONTROL_PANEL = 16;
TColor GetControlTextColor(int Flags);
void DrawControlCaption(vcl::TCanvas* Canvas, const TRect& R, const String& Caption, int Flags,
                        UINT Format);
// Always drawn as on a toolbar.
void DrawControlImage(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                      int ImageIndex, int Flags);

// ---- Viewers --------------------------------------------------------------------------------

class TKovaItemViewer : public tb::TTBItemViewer {
 public:
  VCL_CLASS(TKovaItemViewer)
  using tb::TTBItemViewer::TTBItemViewer;

  // A toolbar-style item with its image left of the caption is measured one pixel wider.
  bool Wide() const { return FWide; }
  void SetWide(bool Value) { FWide = Value; }

  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
  // A tool-box popup lays out its items as buttons, and so draws them as buttons too.
  bool IsToolbarSize() const override;
  // A split item's button part ends where the theme's arrow part begins.
  bool IsPtInButtonPart(int X, int Y) const override;
  // Also executes an enabled item released under the mouse, where the press did not start on it
  // (buttons in tool-box popups and palettes).
  void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
  int GetAccRole() const override;

  // ---- The pack's operations
  // A descendant may paint the caption itself and clear PaintDefault, or move CaptionRect.
  virtual void DoPaintCaption(vcl::TCanvas* Canvas, const TRect& ClientAreaRect, TRect& CaptionRect,
                              bool IsTextRotated, bool& PaintDefault);
  // 1 in toolbar style, 2 in menu style.
  virtual int GetItemKind() const;
  // The theme's image, then the item's OnDrawImage over it.
  virtual void PaintItemImage(vcl::TCanvas* Canvas, const TRect& ARect, const TItemDrawInfo& Info);
  // Bold for the default item, then the item's font settings and its OnAdjustFont.
  virtual void DoAdjustFont(vcl::TFont* Font, int StateFlags);
  // An image index is set and the display mode shows images here.
  virtual bool IsImageShown() const;

  // The image list's size; (0, 0) without one.
  virtual vcl::TSize GetImageSize() const;
  // DT_HIDEPREFIX while the view hides accelerators and the system does not always show them.
  virtual UINT GetTextFlags() const;
  // The caption's size in the view's font adjusted for StateFlags; a rotated caption's is
  // (the font's height, the text's width).
  virtual vcl::TSize GetTextSize(vcl::TCanvas* Canvas, const String& Text, int StateFlags,
                                 bool Rotated, UINT TextFlags);

 protected:
  // The layout the item is measured and painted with: kovalAuto resolves to kovalGlyphTop with
  // tboImageAboveCaption or in a vertical view, else kovalGlyphLeft.
  TKovaItemLayout EffectiveLayout() const;
  // The item's own layout; kovalAuto for items that are not themed items.
  TKovaItemLayout ItemLayout() const;
  // The display mode shows an image in this view's style.
  bool DisplayModeShowsImage() const;
  // A split button: a submenu item with the combo style.
  bool IsSplit() const;
  // The caption runs downwards: a toolbar-style item of a vertical view whose own layout is
  // kovalAuto and that has no tboImageAboveCaption.
  bool IsRotated() const;

 private:
  struct TCaption {
    bool Shown = false, Rotated = false;
    String Text;
    UINT Flags = 0;
    vcl::TSize Size;
  };
  TCaption MeasureCaption(vcl::TCanvas* Canvas, int StateFlags, UINT TextFlags);
  void CalcToolbarSize(const TCaption& Caption, const vcl::TSize& Image, int& AWidth,
                       int& AHeight) const;
  void CalcMenuSize(vcl::TCanvas* Canvas, const TCaption& Caption, vcl::TSize Image, int& AWidth,
                    int& AHeight);
  TItemDrawInfo BuildDrawInfo(bool IsSelected, bool IsPushed, bool DropPushed,
                              const vcl::TSize& Image);
  void PaintButtonFace(vcl::TCanvas* Canvas, TRect& R, TItemDrawInfo& Info, bool HasArrow,
                       bool ArrowBesideImage, bool DropPushed, const vcl::TSize& TextSize,
                       const vcl::TSize& Image);
  // The font colour, DoPaintCaption, then unless it painted the text, the theme's caption.
  void PaintText(vcl::TCanvas* Canvas, const TRect& ClientAreaRect, TRect TextRect,
                 const TItemDrawInfo& Info, const String& Text, UINT TextFlags, bool Rotated,
                 TColor TextColor);

  bool FWide = true;
};

class TKovaSeparatorItemViewer : public tb::TTBSeparatorItemViewer {
 public:
  VCL_CLASS(TKovaSeparatorItemViewer)
  using tb::TTBSeparatorItemViewer::TTBSeparatorItemViewer;
  // The item's Size, else the theme's separator size, else the layer's.
  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
  bool IsToolbarSize() const override;
};

class TKovaChevronItemViewer : public tb::TTBChevronItemViewer {
 public:
  VCL_CLASS(TKovaChevronItemViewer)
  using tb::TTBChevronItemViewer::TTBChevronItemViewer;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
};

}  // namespace kova
