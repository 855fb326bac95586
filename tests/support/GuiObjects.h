// The GDI and USER objects the process holds, counted from inside it: the system's own count
// where it gives one, else (Wine, whose GetGuiResources answers 0) by probing the handle tables.
#pragma once

#include <string>
#include <vector>

namespace kova_test {

struct TGuiObjectCounts {
  int Gdi = 0;
  int User = 0;
  bool operator==(const TGuiObjectCounts&) const = default;
};

// Where the tables are probed, Lines (when given) takes what ListGuiObjects answers, from the
// same probe.
TGuiObjectCounts CountGuiObjects(std::vector<std::string>* Lines = nullptr);

// Where the tables are probed, one line per live object ("bitmap 0x1a2b", "window 0x3c
// TKovaPopupWindow"), for telling what a difference of counts is made of; empty where the
// system counts.
std::vector<std::string> ListGuiObjects();

// The lines of After missing from Before ("  new ...") and of Before missing from After
// ("  gone ..."), one a line.
std::string GuiObjectsDifference(const std::vector<std::string>& Before,
                                 const std::vector<std::string>& After);

}  // namespace kova_test
