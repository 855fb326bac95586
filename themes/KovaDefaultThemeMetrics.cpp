// The Default theme's colour answers, margins and metrics.
#include <vssym32.h>

#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;

namespace {
// The toolbar style's button margins (TMT_CAPTIONMARGINS is not in every SDK's headers).
constexpr int kCaptionMarginsProperty = 3603;
}  // namespace

// ---- Colours --------------------------------------------------------------------------------

TColor TKovaDefaultTheme::GetViewBackColor(int ViewType) {
  // The first matching bit decides: a toolbar view is answered before the popup kinds are looked
  // at, and a popup of no listed kind gets the face colour.
  if (ViewType & VIEW_TOOLBAR) return FFaceColor;
  if (ViewType & VIEW_POPUP) {
    if (HasViewKind(ViewType, VIEW_POPUPMENU)) return MenuFaceColor;
    if (HasViewKind(ViewType, VIEW_LISTPOPUP)) return vcl::clWindow;
    if (HasViewKind(ViewType, VIEW_TOOLBOXPOPUP)) return FFaceColor;
    if (HasViewKind(ViewType, VIEW_CHEVRONPOPUP)) return MenuFaceColor;
    return FFaceColor;
  }
  if (ViewType & VIEW_DOCKPANEL) return MixColorsNearest(FFaceColor, vcl::clWindow, 64);
  return FFaceColor;
}

TColor TKovaDefaultTheme::GetItemBackColor(const TItemDrawInfo& Info) {
  // Without visual styles, a popup menu line with the pointer or keyboard on it reports the
  // highlight; otherwise an item shares its view's colour.
  if (!UsesVisualStyles() && IsPopupMenuLine(Info) && Info.HoverKind != HOVER_NONE)
    return vcl::clHighlight;
  return GetViewBackColor(Info.ViewType);
}

TColor TKovaDefaultTheme::GetItemFontColor(const TItemDrawInfo& Info) {
  const bool menuBar = IsMenuBar(Info.ViewType);
  const bool inactiveBar = menuBar && !(Info.ItemOptions & ITEM_APPACTIVE);
  if (!Info.Enabled) return vcl::clGrayText;
  // An item on a flat menu bar is coloured like a menu line, because DrawItemButton fills it with
  // clHighlight when hot and the text has to stand out. The gray of an inactive application's bar
  // applies here only without hover.
  if (!IsToolbarStyle(Info) || (menuBar && FlatMenusActive)) {
    if (Info.HoverKind != HOVER_NONE) return vcl::clHighlightText;
    return inactiveBar ? vcl::clGrayText : MenuTextColor;
  }
  return inactiveBar ? vcl::clGrayText : vcl::clBtnText;
}

TColor TKovaDefaultTheme::GetImageBackColor(const TItemDrawInfo& Info) {
  const bool hover = Info.HoverKind != HOVER_NONE;
  // Names the colour that lies under the image: the highlight fill of a flat menu bar item, or the
  // face colour DrawMenuItem puts in the image column. DrawItemImage picks its drawing method by
  // it.
  if (IsMenuBar(Info.ViewType) && FlatMenusActive && hover) return vcl::clHighlight;
  if ((HasViewKind(Info.ViewType, VIEW_CHEVRONPOPUP) && FlatMenusActive) ||
      (IsPopupMenuLine(Info) && FlatMenusActive && hover))
    return FFaceColor;
  return GetViewBackColor(Info.ViewType);
}

// ---- Sizes and margins ------------------------------------------------------------------------

void TKovaDefaultTheme::GetImageShift(vcl::TCanvas*, const TItemDrawInfo& Info,
                                      vcl::TCustomImageList*, TPoint& Shift) {
  // The same one-pixel shift that DrawItemImage applies to a pushed or checked item; the two must
  // agree.
  const int s = (Info.Pushed || Info.Checked) ? 1 : 0;
  Shift = {s, s};
}

void TKovaDefaultTheme::GetPartMargins(int PartKind, TMarginSet& Margins) {
  switch (PartKind) {
    case MARGIN_TOOLBARITEM: {
      // The fallback is set first and replaced only if the style call succeeds. The order is left,
      // right, top, bottom.
      Margins = {2, 2, 2, 2};
      MARGINS style{};
      if (UsesVisualStyles() && VsToolbar && GetThemeMargins &&
          SUCCEEDED(GetThemeMargins(VsToolbar, WorkBitmapA()->Canvas()->Handle(), TP_BUTTON, TS_HOT,
                                    kCaptionMarginsProperty, nullptr, &style)))
        Margins = {style.cxLeftWidth, style.cxRightWidth, style.cyTopHeight, style.cyBottomHeight};
      break;
    }
    case MARGIN_STATUSPANEL: {
      Margins = {1, 3, 1, 1};
      // The style answers with a content rectangle, not margins, so a 100 by 100 box is measured:
      // content from (2, 2) to (97, 98) yields left 2, right 3, top 2 and bottom 2.
      const RECT bounds{0, 0, 100, 100};
      RECT content{};
      if (UsesVisualStyles() && VsStatus && GetThemeBackgroundContentRect &&
          SUCCEEDED(GetThemeBackgroundContentRect(VsStatus, WorkBitmapA()->Canvas()->Handle(),
                                                  SP_PANE, 0, &bounds, &content)))
        Margins = {int(content.left), int(100 - content.right), int(content.top),
                   int(100 - content.bottom)};
      break;
    }
    default:
      Margins = {};
  }
}

int TKovaDefaultTheme::GetShadowKind() { return SHADOW_SYSTEM; }

void TKovaDefaultTheme::GetViewBorderSize(int ViewType, TPoint& Size) {
  // Popups and remaining views are settled here, so the floating and resizable bits below matter
  // only for toolbars and dock panels.
  if (!(ViewType & (VIEW_TOOLBAR | VIEW_DOCKPANEL))) {
    if (!(ViewType & VIEW_POPUP))
      Size = {0, 0};
    else if (HasViewKind(ViewType, VIEW_LISTPOPUP))
      Size = {1, 1};
    else
      Size = {3, 3};
    return;
  }
  if (!(ViewType & VIEW_FLOATING)) {
    Size = {2, 2};
    return;
  }
  // Floating windows take the thickness of the system's own sizing or fixed frame, read again on
  // each call.
  if (ViewType & VIEW_RESIZABLE)
    Size = {GetSystemMetrics(SM_CXSIZEFRAME), GetSystemMetrics(SM_CYSIZEFRAME)};
  else
    Size = {GetSystemMetrics(SM_CXFIXEDFRAME), GetSystemMetrics(SM_CYFIXEDFRAME)};
}

void TKovaDefaultTheme::GetViewContentMargins(int ViewType, TMarginSet& Margins) {
  if ((ViewType & VIEW_TOOLBAR) && (ViewType & VIEW_FLOATING))
    Margins = {4, 4, 2, 1};
  else
    Margins = {};
}

int TKovaDefaultTheme::GetIntMetric(int Index) {
  switch (Index) {
    case METRIC_SPLITARROW_WIDTH: {
      SIZE size{};
      // The style's true width plus two pixels, so 13 gives 15; without a style, or when the call
      // fails, the width is 11.
      if (UsesVisualStyles() && VsToolbar && GetThemePartSize &&
          SUCCEEDED(GetThemePartSize(VsToolbar, ScreenBitmap()->Canvas()->Handle(),
                                     TP_SPLITBUTTONDROPDOWN, TS_NORMAL, nullptr, TS_TRUE, &size)))
        return size.cx + 2;
      return 11;
    }
    case METRIC_DROPARROW_WIDTH:
      return 8;
    case METRIC_DROPARROW_MARGIN:
      return 3;
    case METRIC_MENU_IMAGE_MARGIN:
      return 2;
    case METRIC_MENU_MARGIN:
      return 0;
    // DrawMenuItem adds this to PopupMargin to place its highlight, so a change here moves the
    // highlight as well.
    case METRIC_MENU_IMAGE_GAP:
      return 1;
    case METRIC_MENU_TEXT_GAP:
      return 2;
    case METRIC_MENU_SHORTCUT_GAP:
      return 3;
    case METRIC_MDIBUTTON_SHRINK_X:
      return 2;
    case METRIC_MDIBUTTON_SHRINK_Y:
      return 4;
    case METRIC_EDIT_FRAME:
      return 2;
    case METRIC_EDIT_TEXT_MARGIN_X:
      return 2;
    case METRIC_EDIT_TEXT_MARGIN_Y:
      return 1;
    case METRIC_EDIT_LABEL_GAP:
      return 4;
    case METRIC_EDIT_BUTTON_WIDTH:
      return 13;
    default:
      return -1;  // separator sizes too: the callers' defaults serve
  }
}

bool TKovaDefaultTheme::GetBoolMetric(int Index) {
  switch (Index) {
    case BOOL_EDIT_LABEL_IN_TEXT_COLUMN:
    case BOOL_TOOLBAR_NC_OWN_COLOR:
      return true;
    // Asked afresh on each call, so the answer follows a switch of the visual styles.
    case BOOL_DOCK_THEMED:
      return UsesVisualStyles();
    default:
      return false;
  }
}

}  // namespace kova
