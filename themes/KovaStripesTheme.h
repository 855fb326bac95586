// Unit KovaStripesTheme: a light variant of the Default theme. Toolbars and menu highlights are
// filled with fine embossed horizontal stripes, buttons get chamfered one-pixel outlines and
// checkerboard faces, grips and captions carry dots, and popups get the pack's own shadow. It
// never paints with the system's visual styles.
#pragma once

#include "themes/KovaDefaultTheme.h"

namespace kova {

class TKovaStripesTheme : public TKovaDefaultTheme {
 public:
  VCL_CLASS(TKovaStripesTheme)
  // Takes a share of the glyph list and the dot pattern, and reads its colours.
  explicit TKovaStripesTheme(const String& Name);
  ~TKovaStripesTheme() override;

  // Colours and metrics (KovaStripesTheme.cpp).
  TColor GetItemFontColor(const TItemDrawInfo& Info) override;
  int GetShadowKind() override;
  void GetViewBorderSize(int ViewType, TPoint& Size) override;
  TColor GetViewBackColor(int ViewType) override;
  int GetIntMetric(int Index) override;
  bool GetBoolMetric(int Index) override;

  // Items (KovaStripesThemeItems.cpp).
  void DrawBackground(vcl::TCanvas* Canvas, const TRect& DockRect, const TRect& PaintRect,
                      const TRect& ClipRect, TColor Color, bool Transparent, int ViewType) override;
  void DrawItemButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawItemCaption(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                       const String& Caption, UINT Format, bool Rotated) override;
  void DrawDropDownArrow(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawItemImage(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     vcl::TCustomImageList* ImageList, int ImageIndex) override;
  void DrawMDIButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     UINT ButtonKind) override;
  void DrawMenuItem(vcl::TCanvas* Canvas, TRect& R, const TItemDrawInfo& Info) override;
  void DrawMenuItemFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawSeparator(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     bool Horizontal, bool LineSeparator) override;

  // Edit-like fields (KovaStripesThemeEdits.cpp).
  void DrawItemFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawEditFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     const TEditDrawInfo& EditInfo) override;
  void DrawEditButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                      const TEditButtonInfo& Button) override;

  // Window frames (KovaStripesThemeFrames.cpp).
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

  // Controls outside toolbars (KovaStripesThemeControls.cpp).
  void DrawScrollButton(vcl::TCanvas* Canvas, const TRect& R, int Direction, bool Pushed) override;
  void DrawCheckControl(vcl::TCanvas* Canvas, const TRect& R, int Kind, unsigned State) override;
  void DrawStatusBarPart(vcl::TCanvas* Canvas, const TRect& R, int Part) override;

  // The face is always the button face; the panel and line colours are mixed from it.
  void RefreshColors() override;
  // Background of dockable panels.
  TColor PanelColor() const { return FPanelColor; }
  // Outlines, separators and disabled text.
  TColor LineColor() const { return FLineColor; }

  // How many instances hold the unit's dot pattern (and a share of the glyph list).
  static int SharedResourceUsers();

 protected:
  // The answers inherited from the Default theme are its classic ones, whatever the switch.
  bool UsesVisualStyles() const override;

 private:
  // The unit's shared glyph list and dot pattern, held for the instance's life.
  class TSharedResources {
   public:
    TSharedResources();
    ~TSharedResources();
    TSharedResources(const TSharedResources&) = delete;
    TSharedResources& operator=(const TSharedResources&) = delete;
  };

  TSharedResources FShared;
  TColor FPanelColor = vcl::clBtnFace;
  TColor FLineColor = vcl::clBtnShadow;
};

// Registers "Stripes".
void KovaStripesThemeInitialize();
void KovaStripesThemeFinalize();

}  // namespace kova
