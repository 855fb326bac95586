// The OfficeXP theme's colour scheme, the selection of colours by item state, and its answers to
// the size and colour questions of the theme interface.
#include <initializer_list>

#include "framework/KovaUtils.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaOfficeXPThemeInternal.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace vcl;  // the colour constants
using namespace oxp;

namespace {

// C pushed away from Base until the two differ enough for the limit.
TColor Raised(TColor C, TColor Base, int Limit) {
  // C is this function's own copy, so SetContrast can change it in place and leave the caller's
  // colour alone.
  SetContrast(C, Base, Limit);
  return C;
}

// The nearest colour the screen can show.
TColor Nearest(TColor C) {
  // A system colour has to be resolved first, as GetNearestColor works on RGB values.
  const COLORREF rgb = COLORREF(ColorToRGB(C));
  const COLORREF nearest = GetNearestColor(ScreenBitmap()->Canvas()->Handle(), rgb);
  // If GDI can't answer, the unrounded RGB is kept. Either way the result is a fixed value that no
  // longer follows the system colours.
  return nearest == CLR_INVALID ? TColor(rgb) : TColor(nearest);
}

// Leaves clNone as it is: it marks a fill or frame that is not painted, and the state lookups
// below compare against it.
void SnapToScreen(TColor& C) {
  if (C != clNone) C = Nearest(C);
}

void SnapToScreen(TFrameColors& F) {
  for (TColor* c : {&F.FrameColor, &F.CaptionColor, &F.CaptionTextColor}) SnapToScreen(*c);
}

void SnapToScreen(TStateColors& S) {
  for (TColor* c : {&S.FillColor, &S.TextColor, &S.FrameColor}) SnapToScreen(*c);
}

// A palette display gets plain system colours only.
TOfficeXPColors LowColorScheme() {
  // These stay symbolic system colours and are not passed through SnapToScreen.
  TOfficeXPColors s;
  s.MenuBarColor = s.ToolbarColor = clBtnFace;
  s.PopupColor = s.DockPanelColor = clWindow;
  s.PopupFrameColor = clBtnText;
  // Both entries get the same colours: DrawFloatingNonClient takes entry 0 for the active window
  // and entry 1 for an inactive one.
  s.FloatingToolbarColors.fill({clBtnShadow, clBtnShadow, clBtnHighlight});
  s.FloatingPanelColors.fill({clBtnShadow, clBtnFace, clBtnText});
  s.MenuItemColors[mcsNormal] = {clNone, clWindowText, clNone};
  s.MenuItemColors[mcsDisabled] = {clNone, clGrayText, clNone};
  s.MenuItemColors[mcsHot] = {clWindow, clWindowText, clHighlight};
  s.MenuItemColors[mcsDisabledHot] = {clWindow, clGrayText, clHighlight};
  s.ButtonColors[bcsNormal] = {clNone, clBtnText, clNone};
  s.ButtonColors[bcsDisabled] = {clNone, clBtnShadow, clNone};
  s.ButtonColors[bcsChecked] = {clWindow, clWindowText, clHighlight};
  s.ButtonColors[bcsPushed] = {clHighlight, clHighlightText, clHighlight};
  s.ButtonColors[bcsHot] = {clWindow, clWindowText, clHighlight};
  s.ButtonColors[bcsDisabledHot] = {clWindow, clBtnShadow, clHighlight};
  s.ButtonColors[bcsCheckedHot] = {clHighlight, clHighlightText, clHighlight};
  s.ButtonColors[bcsPopupParent] = {clBtnFace, clBtnText, clBtnText};
  s.DragHandleColor = clBtnText;
  s.MenuSeparatorColor = s.SeparatorColor = s.StatusPanelFrameColor = clBtnShadow;
  s.ImageShadowColor = clBtnFace;
  return s;
}

// Later steps read what earlier ones left, already raised: the order matters.
TOfficeXPColors DerivedScheme() {
  TOfficeXPColors s;
  s.MenuBarColor = clBtnFace;
  // Needed early, because the hot fill, the button texts, the drag handle and the separators are
  // contrasted against it.
  s.ToolbarColor = BlendColors(clWindow, clBtnFace, 165);
  s.PopupColor = s.DockPanelColor = BlendColors(clBtnFace, clWindow, 143);
  s.PopupFrameColor = Raised(BlendColors(clBtnText, clBtnShadow, 20), s.PopupColor, 100);
  // Shared by the hot and disabled-hot buttons, and the image shadow is blended from it too.
  const TColor hotFill = Raised(BlendColors(clHighlight, clWindow, 30), s.ToolbarColor, 50);
  const TColor shadowTint = BlendColors(clBtnShadow, clWindow, 90);

  const TColor floatingFrame = Raised(BlendColors(clBtnText, clBtnShadow, 15), s.ToolbarColor, 120);
  s.FloatingToolbarColors[0] = {floatingFrame, clBtnShadow,
                                Raised(clBtnHighlight, clBtnShadow, 180)};
  s.FloatingToolbarColors[1] = {floatingFrame, clBtnFace, Raised(shadowTint, clBtnFace, 120)};
  s.FloatingPanelColors[0] = {clBtnShadow, clBtnFace, clBtnText};
  s.FloatingPanelColors[1] = {clBtnShadow, clBtnFace, Raised(shadowTint, clBtnFace, 120)};

  auto& b = s.ButtonColors;
  // A normal button has no fill, so its text must stand out from the toolbar behind it.
  const TColor normalText = Raised(clBtnText, s.ToolbarColor, 180);
  b[bcsNormal] = {clNone, normalText, clNone};
  b[bcsDisabled] = {clNone, Raised(shadowTint, s.ToolbarColor, 80), clNone};
  b[bcsChecked] = {
      Raised(BlendColors(clHighlight, BlendColors(clBtnFace, clWindow, 50), 10), s.ToolbarColor, 5),
      normalText, clHighlight};
  b[bcsPushed] = {BlendColors(clHighlight, clWindow, 50), clHighlightText, clHighlight};
  // The text lies on the hot fill and is contrasted with that, while the frame is contrasted with
  // the toolbar around the button.
  b[bcsHot] = {hotFill, Raised(clMenuText, hotFill, 180), Raised(clHighlight, s.ToolbarColor, 100)};
  b[bcsDisabledHot] = {hotFill, shadowTint, clHighlight};
  const TColor checkedHotFill = Raised(BlendColors(clHighlight, clWindow, 50), s.ToolbarColor, 30);
  b[bcsCheckedHot] = {checkedHotFill, Raised(clHighlightText, checkedHotFill, 180),
                      Raised(clHighlight, checkedHotFill, 100)};
  // Toolbar fill and popup frame colour match what DrawPopupNonClient paints where the popup
  // touches this item, so the two read as one outline.
  b[bcsPopupParent] = {s.ToolbarColor, normalText, s.PopupFrameColor};

  const TColor grayText = BlendColors(clGrayText, clWindow, 70);
  auto& m = s.MenuItemColors;
  // Menu lines lie on the popup, so the text is contrasted with PopupColor instead of
  // ToolbarColor.
  m[mcsNormal] = {clNone, Raised(clWindowText, s.PopupColor, 180), clNone};
  m[mcsDisabled] = {clNone, Raised(grayText, s.PopupColor, 80), clNone};
  // Copies the finished row, so the hot button colours must be set before this line.
  m[mcsHot] = b[bcsHot];
  m[mcsDisabledHot] = {s.PopupColor, grayText, clHighlight};

  s.DragHandleColor = Raised(BlendColors(clBtnShadow, clWindow, 75), s.ToolbarColor, 85);
  // Blended from the hot fill because the shadow is drawn under an image on a hot item.
  s.ImageShadowColor = BlendColors(clBlack, hotFill, 25);
  s.SeparatorColor = Raised(BlendColors(clBtnShadow, clWindow, 70), s.ToolbarColor, 50);
  s.MenuSeparatorColor = s.SeparatorColor;
  // Contrasted with clBtnFace, the colour DrawStatusBarPart fills the bar with.
  s.StatusPanelFrameColor = Raised(BlendColors(clWindow, clBtnFace, 30), clBtnFace, 30);

  // Mapped once here, so painting never has to.
  for (TColor* c :
       {&s.MenuBarColor, &s.ToolbarColor, &s.PopupColor, &s.DockPanelColor, &s.PopupFrameColor})
    SnapToScreen(*c);
  // Rounding comes after the last blend and contrast step, so those work on exact colours and not
  // on already rounded ones.
  for (auto& f : s.FloatingToolbarColors) SnapToScreen(f);
  for (auto& f : s.FloatingPanelColors) SnapToScreen(f);
  for (auto& state : s.ButtonColors) SnapToScreen(state);
  for (auto& state : s.MenuItemColors) SnapToScreen(state);
  for (TColor* c : {&s.DragHandleColor, &s.ImageShadowColor, &s.SeparatorColor,
                    &s.MenuSeparatorColor, &s.StatusPanelFrameColor})
    SnapToScreen(*c);
  return s;
}

TColor RoleOf(const TStateColors& S, TColorRole Role) {
  switch (Role) {
    case crFill:
      return S.FillColor;
    case crText:
      return S.TextColor;
    case crFrame:
      return S.FrameColor;
  }
  // A role outside the three gives clNone, which the callers treat as nothing to paint.
  return clNone;
}

}  // namespace

// Replaces the whole scheme at once. The derived colours are stored as fixed RGB values, so a
// change of system colours or colour depth shows only after this has run again.
void TKovaOfficeXPTheme::RefreshColors() {
  FColors = LowColorDisplay ? LowColorScheme() : DerivedScheme();
}

// ---- Colour by state -------------------------------------------------------------------------

TButtonColorState TKovaOfficeXPTheme::ButtonState(const TItemDrawInfo& Info) {
  // The first matching test wins, in the order disabled, open popup, pushed, checked. An item that
  // is both checked and pushed gives bcsPushed, and hovering makes no difference to it.
  const bool hover = Info.HoverKind != HOVER_NONE;
  // A disabled item reacts only to keyboard hover. Under the mouse it stays bcsDisabled, even when
  // it is checked or pushed as well.
  if (!Info.Enabled) return Info.HoverKind == HOVER_KEYBOARD ? bcsDisabledHot : bcsDisabled;
  // Tested before Pushed, so an item held down with its popup open keeps the popup parent look.
  if (Info.IsPopupParent) return bcsPopupParent;
  if (Info.Pushed) return bcsPushed;
  if (Info.Checked) return hover ? bcsCheckedHot : bcsChecked;
  return hover ? bcsHot : bcsNormal;
}

// The menu table has no pushed or checked rows. A checked line gets its mark from DrawMenuItem,
// which takes the box colours from the button table.
TMenuColorState TKovaOfficeXPTheme::MenuState(const TItemDrawInfo& Info) {
  if (!Info.Enabled) return Info.HoverKind == HOVER_KEYBOARD ? mcsDisabledHot : mcsDisabled;
  return Info.HoverKind != HOVER_NONE ? mcsHot : mcsNormal;
}

// Reads the button table even for a popup menu line, which is what check boxes and images in menus
// need. ItemStateColor switches to the menu table for such lines.
TColor TKovaOfficeXPTheme::ButtonStateColor(const TItemDrawInfo& Info, TColorRole Role) const {
  const TColor c = RoleOf(FColors.ButtonColors[ButtonState(Info)], Role);
  if (!HasOpaqueItems(Info.ViewType)) return c;
  if (Role == crFill && c == clNone) return FColors.ToolbarColor;
  if (Role == crFrame) {
    // In opaque views a checked item gets this frame whatever the table says, so the test must
    // come before the clNone fallback.
    if (Info.Checked) return clWindowFrame;
    if (c == clNone) return clBtnShadow;
  }
  return c;
}

TColor TKovaOfficeXPTheme::ItemStateColor(const TItemDrawInfo& Info, TColorRole Role) const {
  // Popup menu lines return here and never get the opaque fallbacks below, so clNone can come back
  // for them.
  if (IsPopupMenuLine(Info)) return RoleOf(FColors.MenuItemColors[MenuState(Info)], Role);
  const TColor c = RoleOf(FColors.ButtonColors[ButtonState(Info)], Role);
  // Only a missing colour in an opaque view is replaced; a colour found in the table is kept, also
  // for checked items.
  if (c != clNone || !HasOpaqueItems(Info.ViewType)) return c;
  if (Role == crFill) return FColors.ToolbarColor;
  if (Role == crFrame) return clBtnShadow;
  return c;
}

// ---- Queries ---------------------------------------------------------------------------------

void TKovaOfficeXPTheme::GetImageShift(TCanvas*, const TItemDrawInfo& Info, TCustomImageList*,
                                       TPoint& Shift) {
  // A hot image rises over its shadow.
  const bool rises = Info.Enabled && Info.HoverKind != HOVER_NONE && !Info.Checked &&
                     (!Info.Pushed || Info.IsPopupParent);
  // Pressing a hovered item drops the image back to {0, 0}, unless its popup is open, in which
  // case it stays at {-1, -1}.
  Shift = rises ? TPoint{-1, -1} : TPoint{0, 0};
}

// An item without a fill shows the view behind it, so the view's colour is the answer then.
TColor TKovaOfficeXPTheme::GetItemBackColor(const TItemDrawInfo& Info) {
  const TColor c = ItemStateColor(Info, crFill);
  return c == clNone ? GetViewBackColor(Info.ViewType) : c;
}

TColor TKovaOfficeXPTheme::GetItemFontColor(const TItemDrawInfo& Info) {
  return ItemStateColor(Info, crText);
}

// Uses the button table where GetItemBackColor uses the menu table. For a checked menu line this
// gives the fill of the check box behind the image.
TColor TKovaOfficeXPTheme::GetImageBackColor(const TItemDrawInfo& Info) {
  const TColor c = ButtonStateColor(Info, crFill);
  return c == clNone ? GetViewBackColor(Info.ViewType) : c;
}

void TKovaOfficeXPTheme::GetPartMargins(int PartKind, TMarginSet& Margins) {
  switch (PartKind) {
    case MARGIN_TOOLBARITEM:
      Margins = {2, 2, 2, 2};
      break;
    case MARGIN_STATUSPANEL:
      Margins = {1, 3, 1, 1};
      break;
    default:
      // Margins is an output, so unknown parts clear it instead of leaving the caller's old
      // values.
      Margins = {};
  }
}

int TKovaOfficeXPTheme::GetShadowKind() { return SHADOW_OWN; }

void TKovaOfficeXPTheme::GetViewBorderSize(int ViewType, TPoint& Size) {
  if (ViewType & (VIEW_TOOLBAR | VIEW_DOCKPANEL)) {
    if (!(ViewType & VIEW_FLOATING)) {
      Size = {2, 2};
    } else if (ViewType & VIEW_RESIZABLE) {
      // One pixel less than the system frame: a system width of 4 gives 3.
      Size = {GetSystemMetrics(SM_CXSIZEFRAME) - 1, GetSystemMetrics(SM_CYSIZEFRAME) - 1};
    } else {
      Size = {GetSystemMetrics(SM_CXFIXEDFRAME) - 1, GetSystemMetrics(SM_CYFIXEDFRAME) - 1};
    }
  } else if (ViewType & VIEW_POPUP) {
    // Popup menus get a side border of 1 and other popups 2; the top and bottom are 2 for both.
    Size = {HasViewKind(ViewType, VIEW_POPUPMENU) ? 1 : 2, 2};
  } else {
    Size = {0, 0};
  }
}

TColor TKovaOfficeXPTheme::GetViewBackColor(int ViewType) {
  if (ViewType & VIEW_TOOLBAR)
    return HasViewKind(ViewType, VIEW_MENUBAR) ? FColors.MenuBarColor : FColors.ToolbarColor;
  // Reached only when VIEW_TOOLBAR is not set, as the toolbar test comes first.
  if (ViewType & VIEW_POPUP)
    return HasViewKind(ViewType, VIEW_LISTPOPUP) ? clWindow : FColors.PopupColor;
  if (ViewType & VIEW_DOCKPANEL) return FColors.DockPanelColor;
  return clBtnFace;
}

void TKovaOfficeXPTheme::GetViewContentMargins(int, TMarginSet& Margins) { Margins = {}; }

int TKovaOfficeXPTheme::GetIntMetric(int Index) {
  switch (Index) {
    case METRIC_SPLITARROW_WIDTH:
      return 12;
    case METRIC_DROPARROW_WIDTH:
      return 8;
    case METRIC_DROPARROW_MARGIN:
      return 3;
    case METRIC_MENU_IMAGE_MARGIN:
      return 3;
    case METRIC_MENU_MARGIN:
      return 1;
    case METRIC_MENU_IMAGE_GAP:
      return 0;
    case METRIC_MENU_TEXT_GAP:
      return 8;
    case METRIC_MENU_SHORTCUT_GAP:
      return 3;
    case METRIC_MENU_SEPARATOR_SIZE:
      return 3;
    case METRIC_MDIBUTTON_SHRINK_X:
      return 2;
    case METRIC_MDIBUTTON_SHRINK_Y:
      return 2;
    // DrawEditFrame reads this back as the inset between the item frame and the field.
    case METRIC_EDIT_FRAME:
      return 1;
    case METRIC_EDIT_TEXT_MARGIN_X:
      return 2;
    case METRIC_EDIT_TEXT_MARGIN_Y:
      return 2;
    case METRIC_EDIT_LABEL_GAP:
      return 0;
    case METRIC_EDIT_BUTTON_WIDTH:
      return 14;
    default:
      return -1;  // METRIC_TOOLBAR_SEPARATOR_SIZE too: the default separator size
  }
}

// Any other index answers false.
bool TKovaOfficeXPTheme::GetBoolMetric(int Index) {
  return Index == BOOL_POPUP_OVERLAPS_PARENT || Index == BOOL_EDIT_LABEL_IN_TEXT_COLUMN;
}

}  // namespace kova
