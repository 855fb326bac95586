// Unit KovaOfficeXPTheme: the flat look. Toolbars lighter than the button face, nearly white
// menus with the image column in the toolbar colour, hot items filled with a pale highlight tint
// and framed in the highlight colour. Every colour is derived from the system colours once per
// system change and cached.
#pragma once

#include <array>

#include "framework/KovaThemes.h"

namespace vcl {
class TCustomImageList;
}

namespace kova {

// The colours of a floating window's frame and caption.
struct TFrameColors {
  TColor FrameColor = vcl::clNone;        // the border ring
  TColor CaptionColor = vcl::clNone;      // the caption bar
  TColor CaptionTextColor = vcl::clNone;  // caption text, and the close glyph where it has no fill
  friend bool operator==(const TFrameColors&, const TFrameColors&) = default;
};

// The colours of an item in one state; clNone: that part is not painted.
struct TStateColors {
  TColor FillColor = vcl::clNone;
  TColor TextColor = vcl::clNone;
  TColor FrameColor = vcl::clNone;
  friend bool operator==(const TStateColors&, const TStateColors&) = default;
};

enum TColorRole { crFill, crText, crFrame };

enum TButtonColorState {
  bcsNormal,
  bcsDisabled,
  bcsChecked,
  bcsPushed,
  bcsHot,
  bcsDisabledHot,
  bcsCheckedHot,
  bcsPopupParent
};
constexpr int ButtonColorStateCount = 8;

enum TMenuColorState { mcsNormal, mcsDisabled, mcsHot, mcsDisabledHot };
constexpr int MenuColorStateCount = 4;

// The cache the theme paints from.
struct TOfficeXPColors {
  TColor MenuBarColor = vcl::clNone;
  TColor ToolbarColor = vcl::clNone;  // also the image column of menus and the popup joint
  TColor PopupColor = vcl::clNone;
  TColor DockPanelColor = vcl::clNone;
  TColor PopupFrameColor = vcl::clNone;
  std::array<TFrameColors, 2> FloatingToolbarColors;  // [0] active, [1] inactive
  std::array<TFrameColors, 2> FloatingPanelColors;
  std::array<TStateColors, MenuColorStateCount> MenuItemColors;  // items in popup-menu style
  std::array<TStateColors, ButtonColorStateCount> ButtonColors;  // toolbar style, close buttons
  TColor DragHandleColor = vcl::clNone;
  TColor MenuSeparatorColor = vcl::clNone;  // also the split edge of split menu items
  TColor SeparatorColor = vcl::clNone;
  TColor ImageShadowColor = vcl::clNone;
  TColor StatusPanelFrameColor = vcl::clNone;
};

class TKovaOfficeXPTheme : public TKovaTheme {
 public:
  VCL_CLASS(TKovaOfficeXPTheme)
  // Takes a share of the glyph list, subscribes to system changes and derives the colours.
  explicit TKovaOfficeXPTheme(const String& Name);
  ~TKovaOfficeXPTheme() override;

  // Queries (KovaOfficeXPThemeColors.cpp).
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

  // Items (KovaOfficeXPThemeItems.cpp).
  void DrawItemButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawItemCaption(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                       const String& Caption, UINT Format, bool Rotated) override;
  void DrawCheckMark(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawChevron(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawDropDownArrow(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawItemImage(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     vcl::TCustomImageList* ImageList, int ImageIndex) override;
  void DrawMDIButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     UINT ButtonKind) override;
  void DrawMenuItem(vcl::TCanvas* Canvas, TRect& R, const TItemDrawInfo& Info) override;
  void DrawMenuItemFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawSeparator(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     bool Horizontal, bool LineSeparator) override;
  void DrawScrollButton(vcl::TCanvas* Canvas, const TRect& R, int Direction, bool Pushed) override;
  void DrawCheckControl(vcl::TCanvas* Canvas, const TRect& R, int Kind, unsigned State) override;

  // Edit-like fields (KovaOfficeXPThemeEdits.cpp).
  void DrawItemFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info) override;
  void DrawEditFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                     const TEditDrawInfo& EditInfo) override;
  void DrawEditButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                      const TEditButtonInfo& Button) override;

  // Backgrounds, window frames and bars (KovaOfficeXPThemeFrames.cpp).
  void DrawBackground(vcl::TCanvas* Canvas, const TRect& DockRect, const TRect& PaintRect,
                      const TRect& ClipRect, TColor Color, bool Transparent, int ViewType) override;
  void DrawDockBackground(vcl::TCanvas* Canvas, const TRect& ClientRect, const TRect& PaintRect,
                          int DockPosition) override;
  void DrawFloatingNonClient(vcl::TCanvas* Canvas, const TRect& R,
                             const TFloatingDrawInfo& Info) override;
  void DrawPanelNonClient(vcl::TCanvas* Canvas, const TRect& R,
                          const TPanelDrawInfo& Info) override;
  void DrawPopupNonClient(vcl::TCanvas* Canvas, const TRect& R,
                          const TPopupDrawInfo& Info) override;
  void DrawToolbarNonClient(vcl::TCanvas* Canvas, const TRect& R,
                            const TToolbarDrawInfo& Info) override;
  void DrawStatusBarPart(vcl::TCanvas* Canvas, const TRect& R, int Part) override;

  // Derives every colour of the cache from the system colours and the display state.
  virtual void RefreshColors();
  const TOfficeXPColors& Colors() const { return FColors; }

  // The state of an item for the button table, and for the menu-item table.
  static TButtonColorState ButtonState(const TItemDrawInfo& Info);
  static TMenuColorState MenuState(const TItemDrawInfo& Info);
  // The button-table colour of the item's state; on a toolbar with opaque items a missing fill
  // becomes the toolbar colour and the frame the shadow colour (the window frame colour when
  // checked).
  TColor ButtonStateColor(const TItemDrawInfo& Info, TColorRole Role) const;
  // The menu-item table for items in popup-menu style, the button table otherwise; on a toolbar
  // with opaque items a missing fill or frame is filled in as above (without the checked rule).
  TColor ItemStateColor(const TItemDrawInfo& Info, TColorRole Role) const;

  // The close, maximize, minimize and restore glyphs, shared by the instances of the themes that
  // paint them; null while none exists.
  static vcl::TCustomImageList* GlyphList();
  // How many OfficeXP themes are alive, each holding a share of that list.
  static int GlyphListUsers();

  // KM_SYSTEMCHANGE: the colours are derived again on TCC_RECOMPUTE.
  void Dispatch(vcl::TMessage& Message) override;

 private:
  TOfficeXPColors FColors;
};

// Registers "OfficeXP".
void KovaOfficeXPThemeInitialize();
void KovaOfficeXPThemeFinalize();

}  // namespace kova
