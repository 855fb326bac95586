// Unit KovaDkPanels: its start-up and shut-down.
#pragma once

namespace kova {

// The panels need the core unit's nexus; shut-down lets go of the controls' shared objects.
void KovaDkPanelsInitialize();
void KovaDkPanelsFinalize();

}  // namespace kova
