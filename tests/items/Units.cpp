#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaToolPals.h"
#include "support/TestEnvironment.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"

namespace kova_test {

namespace {
// The pack's units the extended items use, in start-up order.
const vcl::TUnitEntry kUnits[] = {
    {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
    {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
    {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
    {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
    {L"Kova", kova::KovaInitialize, kova::KovaFinalize},
    {L"KovaToolPals", kova::KovaToolPalsInitialize, kova::KovaToolPalsFinalize},
    {L"KovaStripesTheme", kova::KovaStripesThemeInitialize, kova::KovaStripesThemeFinalize},
    {L"KovaOfficeXPTheme", kova::KovaOfficeXPThemeInitialize, kova::KovaOfficeXPThemeFinalize},
};
}  // namespace

std::span<const vcl::TUnitEntry> Units() { return kUnits; }

}  // namespace kova_test
