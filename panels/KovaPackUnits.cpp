/*
 * Builds one constant table that pairs each unit name with its start and stop functions, and hands
 * it out as a span. The order of the rows matters: KovaDkPanels and KovaStatusBars assert at
 * start-up that the core nexus exists, so the Kova row has to stay above them. A null function
 * stands where a unit has nothing to run at that stage, as with KovaMDI, which only has a stop
 * function.
 */
#include "panels/KovaPackUnits.h"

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

namespace kova {

std::span<const vcl::TUnitEntry> KovaPackUnits() {
  // Static storage keeps the rows alive after the return; a span over a local array would dangle.
  static const vcl::TUnitEntry units[] = {
      {L"KovaUtils", KovaUtilsInitialize, KovaUtilsFinalize},
      {L"KovaUxThemes", KovaUxThemesInitialize, KovaUxThemesFinalize},
      {L"KovaThemes", KovaThemesInitialize, KovaThemesFinalize},
      {L"KovaLists", KovaListsInitialize, KovaListsFinalize},
      {L"KovaExtItems", nullptr, nullptr},
      {L"KovaDefaultTheme", KovaDefaultThemeInitialize, KovaDefaultThemeFinalize},
      {L"Kova", KovaInitialize, KovaFinalize},
      {L"KovaMDI", nullptr, KovaMDIFinalize},
      {L"KovaSwitcher", nullptr, nullptr},
      {L"KovaDkPanels", KovaDkPanelsInitialize, KovaDkPanelsFinalize},
      {L"KovaToolPals", KovaToolPalsInitialize, KovaToolPalsFinalize},
      {L"KovaStatusBars", KovaStatusBarsInitialize, nullptr},
      {L"KovaStripesTheme", KovaStripesThemeInitialize, KovaStripesThemeFinalize},
      {L"KovaOfficeXPTheme", KovaOfficeXPThemeInitialize, KovaOfficeXPThemeFinalize},
  };
  return units;
}

}  // namespace kova
