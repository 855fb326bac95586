#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "support/TestEnvironment.h"
#include "themes/KovaDefaultTheme.h"

namespace kova_test {

namespace {
// The units up to the panels unit, in start-up order, with the built-in theme.
const vcl::TUnitEntry kUnits[] = {
    {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
    {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
    {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
    {L"KovaDefaultTheme", kova::KovaDefaultThemeInitialize, kova::KovaDefaultThemeFinalize},
    {L"Kova", kova::KovaInitialize, kova::KovaFinalize},
};
}  // namespace

std::span<const vcl::TUnitEntry> Units() { return kUnits; }

}  // namespace kova_test
