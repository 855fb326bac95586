#include "core/KovaNexus.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "framework/ThemeRecorders.h"
#include "support/TestEnvironment.h"

namespace kova_test {

namespace {
// The core unit's start-up with a recording theme in the place of the built-in one.
void StartCore() {
  kova::KovaNexusInitialize({{L"Default", kova::KovaThemeClass<TRecordingTheme>}});
}

// The units up to the core unit, in start-up order.
const vcl::TUnitEntry kUnits[] = {
    {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
    {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
    {L"KovaThemes", kova::KovaThemesInitialize, kova::KovaThemesFinalize},
    {L"Kova", StartCore, kova::KovaNexusFinalize},
};
}  // namespace

std::span<const vcl::TUnitEntry> Units() { return kUnits; }

}  // namespace kova_test
