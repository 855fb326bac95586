/*
 * Start-up asserts that the nexus already exists; shut-down hands over to the finalizer of the
 * panel controls.
 */
#include "panels/KovaDkPanelsUnit.h"

#include "core/KovaNexus.h"
#include "panels/KovaDkPanelsControls.h"

namespace kova {

void KovaDkPanelsInitialize() { vcl::Assert(Nexus != nullptr, L"KovaDkPanels"); }

void KovaDkPanelsFinalize() { KovaDkPanelsControlsFinalize(); }

}  // namespace kova
