/*
 * FStarted counts the units that started without throwing, so a failing one is never finalized and
 * Stop may run twice.
 */
#include "vcl/Units.h"

namespace vcl {

void TUnitTable::Start() {
  try {
    for (; FStarted < FUnits.size(); ++FStarted)
      if (FUnits[FStarted].Initialize) FUnits[FStarted].Initialize();
  } catch (...) {
    Stop();
    throw;
  }
}

void TUnitTable::Stop() {
  while (FStarted > 0) {
    const TUnitEntry& unit = FUnits[--FStarted];
    if (unit.Finalize) unit.Finalize();
  }
}

}  // namespace vcl
