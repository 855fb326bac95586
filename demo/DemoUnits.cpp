#include "demo/DemoUnits.h"

#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "panels/KovaDkPanelsUnit.h"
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
      {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
      {L"Kova", kova::KovaInitialize, kova::KovaFinalize},
      {L"KovaDkPanels", kova::KovaDkPanelsInitialize, kova::KovaDkPanelsFinalize},
      {L"KovaStatusBars", kova::KovaStatusBarsInitialize, nullptr},
      {L"KovaStripesTheme", kova::KovaStripesThemeInitialize, kova::KovaStripesThemeFinalize},
      {L"KovaOfficeXPTheme", kova::KovaOfficeXPThemeInitialize, kova::KovaOfficeXPThemeFinalize},
      {L"Unit2", nullptr, nullptr},
      {L"Unit1", nullptr, nullptr},
  };
  return units;
}

}  // namespace demo
