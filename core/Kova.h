// Unit Kova: the pack's core. Its start-up registers the built-in "Default" theme and makes it
// current through the nexus.
#pragma once

#include "core/KovaDocks.h"
#include "core/KovaFloating.h"
#include "core/KovaFontSettings.h"
#include "core/KovaItems.h"
#include "core/KovaNexus.h"
#include "core/KovaPopups.h"
#include "core/KovaToolbars.h"
#include "core/KovaViewers.h"
#include "core/KovaWindowHelpers.h"

namespace kova {

void KovaInitialize();
void KovaFinalize();

}  // namespace kova
