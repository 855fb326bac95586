// A flag of a dockable panel set for the length of a scope (sizing, resizing).
#pragma once

namespace kova {

class TDPFlagGuard {
 public:
  explicit TDPFlagGuard(bool& Flag) : FFlag(Flag), FOld(Flag) { Flag = true; }
  ~TDPFlagGuard() { FFlag = FOld; }
  TDPFlagGuard(const TDPFlagGuard&) = delete;
  TDPFlagGuard& operator=(const TDPFlagGuard&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

}  // namespace kova
