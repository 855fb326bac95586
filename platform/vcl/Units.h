// The start-up table of a program: each unit's Initialize in order, each Finalize in reverse.
// Static initialisation order is not used for anything that matters.
#pragma once

#include <span>
#include <vector>

namespace vcl {

struct TUnitEntry {
  const wchar_t* Name;
  void (*Initialize)();
  void (*Finalize)();
};

class TUnitTable {
 public:
  explicit TUnitTable(std::span<const TUnitEntry> Units) : FUnits(Units) {}
  TUnitTable(const TUnitTable&) = delete;
  TUnitTable& operator=(const TUnitTable&) = delete;
  ~TUnitTable() { Stop(); }

  // Starts every unit; when one fails, those already started stop again and the error goes on.
  void Start();
  // Stops the started units, last first.
  void Stop();

 private:
  std::span<const TUnitEntry> FUnits;
  size_t FStarted = 0;
};

}  // namespace vcl
