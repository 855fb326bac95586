#include "demo/DemoUnits.h"

#include "core/Kova.h"
#include "core/KovaMDI.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaLists.h"
#include "items/KovaToolPals.h"
#include "panels/KovaDkPanels.h"
#include "panels/KovaStatusBars.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"

namespace demo {

// The pack's units that exist so far, then the demo's; the rest join in their places as they
// are written.
std::span<const vcl::TUnitEntry> DemoUnits() {
  static const vcl::TUnitEntry units[] = {
      {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
      {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
      {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
      {L"KovaLists", kova::KovaListsInitialize, kova::KovaListsFinalize},
      {L"KovaExtItems", nullptr, nullptr},
      {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
      {L"Kova", kova::KovaInitialize, kova::KovaFinalize},
      {L"KovaMDI", nullptr, kova::KovaMDIFinalize},
      {L"KovaSwitcher", nullptr, nullptr},
      {L"KovaDkPanels", kova::KovaDkPanelsInitialize, kova::KovaDkPanelsFinalize},
      {L"KovaToolPals", kova::KovaToolPalsInitialize, kova::KovaToolPalsFinalize},
      {L"KovaStatusBars", kova::KovaStatusBarsInitialize, nullptr},
      {L"KovaStripesTheme", kova::KovaStripesThemeInitialize, kova::KovaStripesThemeFinalize},
      {L"KovaOfficeXPTheme", kova::KovaOfficeXPThemeInitialize, kova::KovaOfficeXPThemeFinalize},
      {L"Unit2", nullptr, nullptr},
      {L"Unit1", nullptr, nullptr},
  };
  return units;
}

}  // namespace demo
