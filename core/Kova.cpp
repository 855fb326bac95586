// The core unit's start-up and shut-down.
#include "core/Kova.h"

#include "themes/KovaDefaultTheme.h"

namespace kova {

void KovaInitialize() { KovaNexusInitialize({{L"Default", KovaThemeClass<TKovaDefaultTheme>}}); }

void KovaFinalize() { KovaNexusFinalize(); }

}  // namespace kova
