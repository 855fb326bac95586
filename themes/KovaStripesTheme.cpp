// The Stripes theme's life (its shares of the glyph list and the dot pattern), its colours and
// metrics, and the unit's registration.
#include "themes/KovaStripesTheme.h"

#include <memory>

#include "framework/KovaUtils.h"
#include "themes/KovaDefaultThemeInternal.h"
#include "themes/KovaStripesThemeInternal.h"
#include "themes/KovaThemeGlyphs.h"
#include "vcl/Graphics.h"

namespace kova {

using namespace detail;

namespace {
// Keeps one dot bitmap and one user count for all live Stripes themes, and answers their colour
// and metric queries. Each instance takes its share through its FShared member, which is built
// after the base class and before the constructor body runs RefreshColors. That call stores the
// mixed colours the getters hand out later. Queries without a Stripes answer go on to the Default
// theme.
std::unique_ptr<vcl::TBitmap> FDotPattern;
int FSharedUsers = 0;
}  // namespace

namespace stripes {

// The bitmap stays owned here and exists only while an instance lives, so callers must not keep or
// free the pointer. Its pixels are repainted by every coloured DrawDots call.
vcl::TBitmap* DotPattern() {
  vcl::Assert(FDotPattern != nullptr, L"KovaStripesTheme");
  return FDotPattern.get();
}

TColor PushFace() {
  return LowColorDisplay ? vcl::clBtnHighlight
                         : MixColors(vcl::clBtnHighlight, vcl::clBtnFace, 126);
}

TColor HotFace() {
  return LowColorDisplay ? vcl::clBtnFace : MixColors(vcl::clBtnHighlight, vcl::clBtnFace, 192);
}

}  // namespace stripes

TKovaStripesTheme::TSharedResources::TSharedResources() {
  AcquireGlyphImages();
  if (FSharedUsers == 0) {
    try {
      // If this throws, the destructor of the half-built object will not run, so the handler gives
      // back the glyph share itself.
      FDotPattern = std::make_unique<vcl::TBitmap>(8, 8, vcl::pfDevice);
    } catch (...) {
      ReleaseGlyphImages();
      throw;
    }
  }
  // Counted last, so a failed first construction leaves 0 and the next instance tries the bitmap
  // again.
  ++FSharedUsers;
}

TKovaStripesTheme::TSharedResources::~TSharedResources() {
  // With two instances, the first to go takes the count from 2 to 1 and the bitmap stays; the
  // second reaches 0 and frees it.
  if (--FSharedUsers == 0) FDotPattern.reset();
  ReleaseGlyphImages();
}

int TKovaStripesTheme::SharedResourceUsers() { return FSharedUsers; }

// The base constructor ran its own RefreshColors: this one reads the Stripes colours.
TKovaStripesTheme::TKovaStripesTheme(const String& Name) : TKovaDefaultTheme(Name) {
  RefreshColors();
}

TKovaStripesTheme::~TKovaStripesTheme() = default;

// The mixes are stored, not worked out per call, so this must run again when the system colours or
// LowColorDisplay change.
void TKovaStripesTheme::RefreshColors() {
  FFaceColor = vcl::clBtnFace;
  FPanelColor = MixColorsNearest(vcl::clBtnFace, vcl::clWindow, 64);
  FLineColor =
      LowColorDisplay ? vcl::clBtnShadow : MixColors(vcl::clBtnShadow, vcl::clBtnFace, 210);
}

bool TKovaStripesTheme::UsesVisualStyles() const { return false; }

// ---- Colours --------------------------------------------------------------------------------

TColor TKovaStripesTheme::GetViewBackColor(int ViewType) {
  // The first matching bit wins: a view with both the toolbar and popup bits gets the button face.
  if (ViewType & VIEW_TOOLBAR) return vcl::clBtnFace;
  if (ViewType & VIEW_POPUP) return TKovaDefaultTheme::GetViewBackColor(ViewType);
  if (ViewType & VIEW_DOCKPANEL) return FPanelColor;
  return FFaceColor;
}

TColor TKovaStripesTheme::GetItemFontColor(const TItemDrawInfo& Info) {
  const bool menuBar = IsMenuBar(Info.ViewType);
  if (!Info.Enabled)
    return !IsToolbarStyle(Info) && Info.HoverKind == HOVER_KEYBOARD ? vcl::clBtnShadow
                                                                     : FLineColor;
  // Toolbar items outside a menu bar keep this colour even when hot; menu bar items go on to the
  // highlight test.
  if (IsToolbarStyle(Info) && !menuBar) return vcl::clBtnText;
  if (Info.HoverKind != HOVER_NONE) return vcl::clHighlightText;
  // Tested after the hover, so a hot menu bar item keeps the highlight text even without
  // ITEM_APPACTIVE.
  if (menuBar && !(Info.ItemOptions & ITEM_APPACTIVE)) return vcl::clGrayText;
  return vcl::clMenuText;
}

// ---- Sizes ------------------------------------------------------------------------------------

int TKovaStripesTheme::GetShadowKind() { return SHADOW_OWN_NT5; }

void TKovaStripesTheme::GetViewBorderSize(int ViewType, TPoint& Size) {
  const bool bar = ViewType & (VIEW_TOOLBAR | VIEW_DOCKPANEL);
  if (bar && (ViewType & VIEW_FLOATING))
    return TKovaDefaultTheme::GetViewBorderSize(ViewType, Size);
  // List popups are tested ahead of VIEW_POPUP, so a view matching both gets 2, not 3.
  if (bar || HasViewKind(ViewType, VIEW_LISTPOPUP))
    Size = {2, 2};
  else if (ViewType & VIEW_POPUP)
    Size = {3, 3};
  else
    Size = {0, 0};
}

int TKovaStripesTheme::GetIntMetric(int Index) {
  switch (Index) {
    case METRIC_SPLITARROW_WIDTH:
      return 12;
    case METRIC_MENU_IMAGE_MARGIN:
    case METRIC_MDIBUTTON_SHRINK_Y:
    case METRIC_EDIT_TEXT_MARGIN_X:
    case METRIC_EDIT_TEXT_MARGIN_Y:
      return 2;
    case METRIC_MDIBUTTON_SHRINK_X:
    case METRIC_EDIT_FRAME:
      return 1;
    case METRIC_EDIT_BUTTON_WIDTH:
      return 14;
    default:
      return TKovaDefaultTheme::GetIntMetric(Index);
  }
}

bool TKovaStripesTheme::GetBoolMetric(int Index) {
  switch (Index) {
    case BOOL_EDIT_HEIGHT_EVEN:
    case BOOL_DOCK_THEMED:
      return false;
    case BOOL_TOOLBAR_NC_OWN_COLOR:
      return true;
    default:
      return TKovaDefaultTheme::GetBoolMetric(Index);
  }
}

void KovaStripesThemeInitialize() { RegisterTheme(L"Stripes", KovaThemeClass<TKovaStripesTheme>); }

// The registry entry goes when the theme unit empties the registry; the shared resources go with
// the last instance.
void KovaStripesThemeFinalize() {}

}  // namespace kova
