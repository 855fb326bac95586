/*
 * Puts the start and stop functions of the library's units, each pair with the unit's name, into
 * one table and hands it out as a span for a caller to walk.
 */
#include "support/TestEnvironment.h"

#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"

namespace kova_test {
std::span<const vcl::TUnitEntry> Units() {
  // The span owns nothing, so the table is static and outlives the call.
  static const vcl::TUnitEntry units[] = {
      {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
      {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
      {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
      {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
      {L"KovaStripesTheme", kova::KovaStripesThemeInitialize, kova::KovaStripesThemeFinalize},
      {L"KovaOfficeXPTheme", kova::KovaOfficeXPThemeInitialize, kova::KovaOfficeXPThemeFinalize},
  };
  return units;
}
}  // namespace kova_test
