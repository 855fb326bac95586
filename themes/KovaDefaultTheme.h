// Unit KovaDefaultTheme: the look of the system's own menus and toolbars. System colours and
// classic 3D edges and frame controls, or the system's visual-style parts while the theme
// manager has visual styles on.
#pragma once

#include "framework/KovaThemes.h"

namespace vcl {
class TFont;
}

namespace kova {

class TKovaDefaultTheme : public TKovaTheme {
 public:
  VCL_CLASS(TKovaDefaultTheme)
  // Subscribes to the theme manager's system changes and reads the face colour.
  explicit TKovaDefaultTheme(const String& Name);
  ~TKovaDefaultTheme() override;

  // Colours and metrics (KovaDefaultThemeMetrics.cpp).
  void GetImageShift(vcl::TCanvas* Canvas, const TItemDrawInfo& Info,
                     vcl::TCustomImageList* ImageList, TPoint& Shift) override;
  TColor GetItemBackColor(const TItemDrawInfo& Info) override;
  TColor GetItemFontColor(const TItemDrawInfo& Info) override;
  TColor GetImageBackColor(const TItemDrawInfo& Info) override;
  void GetPartMargins(int PartKind, TMarginSet& Margins) override;
  int GetShadowKind() override;
  void GetViewBorderSize(int ViewType, TPoint& Size) override;
  TColor GetViewBackColor(int ViewType) override;
  void GetViewContentMargins(int ViewType, TMarginSet& Margins) override;
  int GetIntMetric(int Index) override;
  bool GetBoolMetric(int Index) override;

  // Items (KovaDefaultThemeItems.cpp).
  void DrawBackground(vcl::TCanvas* Canvas, const TRect& DockRect, const TRect& PaintRect,
                      const TRect& ClipRect, TColor Color, bool Transparent, int ViewType) override;
  void DrawItemButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawItemCaption(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                       const String& Caption, UINT Format, bool Rotated) override;
  void DrawCheckMark(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawChevron(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawDropDownArrow(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawItemImage(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     vcl::TCustomImageList* ImageList, int ImageIndex) override;
  void DrawMenuItem(vcl::TCanvas* Canvas, TRect& R, const TItemDrawInfo& Info) override;
  void DrawMenuItemFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawSeparator(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     bool Horizontal, bool LineSeparator) override;
  void DrawMDIButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     UINT ButtonKind) override;

  // Edit-like fields (KovaDefaultThemeEdits.cpp).
  void DrawItemFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawEditFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     const TEditDrawInfo& EditInfo) override;
  void DrawEditButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                      const TEditButtonInfo& Button) override;

  // Window frames (KovaDefaultThemeFrames.cpp).
  void DrawDockBackground(vcl::TCanvas* Canvas, const TRect& ClientRect, const TRect& PaintRect,
                          int DockPosition) override;
  void DrawPanelNonClient(vcl::TCanvas* Canvas, const TRect& R,
                          const TPanelDrawInfo& Info) override;
  void DrawFloatingNonClient(vcl::TCanvas* Canvas, const TRect& R,
                             const TFloatingDrawInfo& Info) override;
  void DrawPopupNonClient(vcl::TCanvas* Canvas, const TRect& R,
                          const TPopupDrawInfo& Info) override;
  void DrawToolbarNonClient(vcl::TCanvas* Canvas, const TRect& R,
                            const TToolbarDrawInfo& Info) override;

  // Controls outside toolbars (KovaDefaultThemeControls.cpp).
  void DrawScrollButton(vcl::TCanvas* Canvas, const TRect& R, int Direction, bool Pushed) override;
  void DrawCheckControl(vcl::TCanvas* Canvas, const TRect& R, int Kind, unsigned State) override;
  void DrawStatusBarPart(vcl::TCanvas* Canvas, const TRect& R, int Part) override;

  // Re-reads the face colour from the theme manager.
  virtual void RefreshColors();
  TColor FaceColor() const { return FFaceColor; }

  // KM_SYSTEMCHANGE: the colours are re-read on TCC_RECOMPUTE.
  void Dispatch(vcl::TMessage& Message) override;

 protected:
  // Whether this theme paints and measures with the system's visual styles: the manager's
  // switch (VisualStylesActive); a derived theme may never use them.
  virtual bool UsesVisualStyles() const;

  TColor FFaceColor = vcl::clBtnFace;
};

// The system's small-caption font, for floating and panel captions; exists between the unit's
// start-up and shut-down.
vcl::TFont* DefaultCaptionFont();

void KovaDefaultThemeInitialize();
void KovaDefaultThemeFinalize();

}  // namespace kova
