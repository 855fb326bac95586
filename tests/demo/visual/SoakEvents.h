// The random input of a soak run: event number N of a seed is a pure function of the two, so a
// seed replays the same events in the same order on every build and every compiler.
#pragma once

#include <cstdint>
#include <string>

namespace kova_test {

enum class TSoakKind {
  Move,   // the pointer goes to a point
  Click,  // left button
  DoubleClick,
  RightClick,
  Drag,         // left button down at one point, moved in steps to another, up; Ctrl held or not
  Wheel,        // over a point
  Key,          // one key or chord of TSoakKey
  Pause,        // timers (hover, show delay, hints) get their time
  Theme,        // a theme picked from the registered ones
  FlatMenus,    // the flat-menu mode
  VisualStyles  // visual styles on or off
};

enum class TSoakKey { Letter, Alt, F10, Esc, Left, Right, Up, Down, Enter, CtrlN, F4, Del };

// Where an event aims: one of the live targets (its index taken modulo their number) and a
// point in it, in 1/65536 of its width and height. The demo's windows decide what they are.
struct TSoakAim {
  uint32_t Target = 0;
  uint16_t X = 0, Y = 0;
  bool operator==(const TSoakAim&) const = default;
};

struct TSoakEvent {
  TSoakKind Kind = TSoakKind::Move;
  TSoakAim At;  // mouse events: the point; Drag: where it starts
  TSoakAim To;  // Drag: where it ends
  TSoakKey Key = TSoakKey::Letter;
  // Letter: 'A'..'Z'; Wheel: the delta; Pause: milliseconds; Theme: the pick among the themes;
  // FlatMenus: the mode 0..2; VisualStyles: 0 on, 1 off; Drag: 1 with Ctrl held.
  int Value = 0;
  bool operator==(const TSoakEvent&) const = default;
};

TSoakEvent SoakEvent(uint64_t Seed, uint64_t Index);
// One line, for the log of a run and for failures: "1234 click target 17 at 0.25,0.50".
std::string Describe(uint64_t Index, const TSoakEvent& Event);

}  // namespace kova_test
