#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "support/TestEnvironment.h"

namespace kova_test {

namespace {
// The framework's units these tests need, in start-up order.
const vcl::TUnitEntry kUnits[] = {
    {L"KovaUtils", kova::KovaUtilsInitialize, kova::KovaUtilsFinalize},
    {L"KovaUxThemes", kova::KovaUxThemesInitialize, kova::KovaUxThemesFinalize},
};
}  // namespace

std::span<const vcl::TUnitEntry> Units() { return kUnits; }

}  // namespace kova_test
