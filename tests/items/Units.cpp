/*
 * Supplies the table of units these tests run with, pairing each unit's name with its initialize
 * and finalize functions. Units returns a view of the table and runs none of the functions itself.
 */
#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaExtItems.h"
#include "items/KovaLists.h"
#include "items/KovaToolPals.h"
#include "support/TestEnvironment.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"

namespace kova_test {

// The pack's units up to the extra items, and the other two themes.
std::span<const vcl::TUnitEntry> Units() {
  // The table is static because the returned span only points at it and would dangle over a local
  // array. KovaExtItems has null for both functions, so code that walks the table must allow for
  // that.
  static const vcl::TUnitEntry units[] = {
      {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
      {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
      {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
      {L"KovaLists", kova::KovaListsInitialize, kova::KovaListsFinalize},
      {L"KovaExtItems", nullptr, nullptr},
      {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
      {L"Kova", kova::KovaInitialize, kova::KovaFinalize},
      {L"KovaToolPals", kova::KovaToolPalsInitialize, kova::KovaToolPalsFinalize},
      {L"KovaStripesTheme", kova::KovaStripesThemeInitialize, kova::KovaStripesThemeFinalize},
      {L"KovaOfficeXPTheme", kova::KovaOfficeXPThemeInitialize, kova::KovaOfficeXPThemeFinalize},
  };
  return units;
}

}  // namespace kova_test
