#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaLists.h"
#include "support/TestEnvironment.h"
#include "themes/KovaDefaultTheme.h"

namespace kova_test {

// The units up to the core unit, in start-up order, with the built-in theme current.
std::span<const vcl::TUnitEntry> Units() {
  static const vcl::TUnitEntry units[] = {
      {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
      {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
      {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
      {L"KovaLists", kova::KovaListsInitialize, kova::KovaListsFinalize},
      {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
      {L"Kova", kova::KovaInitialize, kova::KovaFinalize},
  };
  return units;
}

}  // namespace kova_test
