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

TGuiObjectCounts CountGuiObjects();

// Where the tables are probed, one line per live object ("bitmap 0x1a2b", "window 0x3c
// TKovaPopupWindow"), for telling what a difference of counts is made of; empty where the
// system counts.
std::vector<std::string> ListGuiObjects();

}  // namespace kova_test
