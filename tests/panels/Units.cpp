/*
 * Supplies the test program's units as a table of names with start and finish functions, which
 * Units() returns as a span. The order of entries is the start-up order: the default theme comes
 * before the probe, whose theme derives from it. PanelTest can select "Probe" only after that last
 * entry has run.
 */
#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "panels/KovaDkPanels.h"
#include "panels/KovaStatusBars.h"
#include "panels/PanelRig.h"
#include "support/TestEnvironment.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"

namespace kova_test {

namespace {
// The name must match the one PanelTest passes to SelectTheme.
void RegisterProbeTheme() { kova::RegisterTheme(L"Probe", kova::KovaThemeClass<TProbeTheme>); }
}  // namespace

// The units up to the panels' units in start-up order, the other two themes, and the probe.
std::span<const vcl::TUnitEntry> Units() {
  // Static because the returned span only points at the table.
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
      {L"Probe", RegisterProbeTheme, nullptr},
  };
  return units;
}

}  // namespace kova_test
