/*
 * Turns a seed and an index into one input event, and an event into a line of text. SoakEvent
 * keeps no state between calls: it starts a fresh TDraws from the two numbers, picks the kind by
 * weight and then draws only the values that kind uses. Any single event can therefore be made
 * again without those before it.
 */
#include "SoakEvents.h"

#include <cstdio>

namespace kova_test {

namespace {

// SplitMix64: a fixed, portable mixer (the standard distributions differ between libraries).
uint64_t Mix(uint64_t X) {
  // The addition keeps an input of 0 from mixing to 0. Every step can be undone, so different
  // inputs give different results.
  X += 0x9E3779B97F4A7C15ull;
  X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
  X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
  return X ^ (X >> 31);
}

class TDraws {
 public:
  // The index is mixed on its own so that neighbouring events start far apart. With a plain seed
  // plus index, event 6 would begin with the second draw of event 5.
  TDraws(uint64_t Seed, uint64_t Index) : FState(Mix(Seed) ^ Mix(Index ^ 0x5DEECE66Dull)) {}
  uint64_t Next() { return Mix(FState++); }
  // 0..N-1; the bias of the modulo is far below anything a soak run could notice.
  int Below(int N) { return int(Next() % uint64_t(N)); }
  TSoakAim Aim() {
    // One draw fills all three fields from separate bits: the low 32, the next 16 and the top 16.
    const uint64_t r = Next();
    return {uint32_t(r), uint16_t(r >> 32), uint16_t(r >> 48)};
  }

 private:
  uint64_t FState;
};

// How often each kind comes, in parts of the whole.
struct TWeight {
  TSoakKind Kind;
  int Parts;
};
constexpr TWeight kMix[] = {
    {TSoakKind::Move, 10},      {TSoakKind::Click, 26},      {TSoakKind::DoubleClick, 4},
    {TSoakKind::RightClick, 4}, {TSoakKind::Drag, 7},        {TSoakKind::Wheel, 6},
    {TSoakKind::Key, 38},       {TSoakKind::Pause, 1},       {TSoakKind::Theme, 2},
    {TSoakKind::FlatMenus, 1},  {TSoakKind::VisualStyles, 1}};

// Walks the table and takes off each weight until the pick falls inside one. The weights add up to
// 100: a pick of 37 loses 10 for Move and 26 for Click, and the 1 left is below 4, so it is a
// DoubleClick.
TSoakKind PickKind(TDraws& D) {
  int total = 0;
  for (const TWeight& w : kMix) total += w.Parts;
  int pick = D.Below(total);
  for (const TWeight& w : kMix) {
    if (pick < w.Parts) return w.Kind;
    pick -= w.Parts;
  }
  return TSoakKind::Move;
}

// Letters half the time: they are the accelerators of menus and the text of edits.
TSoakKey PickKey(TDraws& D) {
  if (D.Below(2) == 0) return TSoakKey::Letter;
  // Adding 1 steps over Letter, so each of the other 11 keys comes once in 22 key events on
  // average.
  return TSoakKey(1 + D.Below(int(TSoakKey::Del)));
}

const char* KeyName(TSoakKey Key) {
  static const char* const names[] = {"letter", "alt",  "f10",   "esc",    "left", "right",
                                      "up",     "down", "enter", "ctrl+n", "f4",   "del"};
  // Indexed by the enum value, so the names must stay in the order of TSoakKey.
  return names[int(Key)];
}

const char* KindName(TSoakKind Kind) {
  static const char* const names[] = {"move",  "click",      "double-click", "right-click",
                                      "drag",  "wheel",      "key",          "pause",
                                      "theme", "flat-menus", "visual-styles"};
  return names[int(Kind)];
}

}  // namespace

TSoakEvent SoakEvent(uint64_t Seed, uint64_t Index) {
  TDraws d(Seed, Index);
  TSoakEvent e;
  // The order of draws is part of the result: a changed weight or an extra draw changes the events
  // an existing seed gives.
  e.Kind = PickKind(d);
  switch (e.Kind) {
    case TSoakKind::Move:
    case TSoakKind::Click:
    case TSoakKind::DoubleClick:
    case TSoakKind::RightClick:
      e.At = d.Aim();
      break;
    case TSoakKind::Drag:
      e.At = d.Aim();
      e.To = d.Aim();
      e.Value = d.Below(4) == 0 ? 1 : 0;
      break;
    case TSoakKind::Wheel: {
      // Whole notches and fractions of one, as high-resolution wheels send them.
      static const int deltas[] = {120, -120, 240, -240, 40, -40};
      e.At = d.Aim();
      e.Value = deltas[d.Below(6)];
      break;
    }
    case TSoakKind::Key:
      e.Key = PickKey(d);
      if (e.Key == TSoakKey::Letter) e.Value = 'A' + d.Below(26);
      break;
    case TSoakKind::Pause:
      // Gives 50 to 300 milliseconds in steps of 50.
      e.Value = 50 + 50 * d.Below(6);
      break;
    case TSoakKind::Theme:
      // A wide draw, because the number of themes is not known here; Play reduces it with a
      // modulo.
      e.Value = d.Below(1 << 16);
      break;
    case TSoakKind::FlatMenus:
      e.Value = d.Below(3);
      break;
    case TSoakKind::VisualStyles:
      e.Value = d.Below(2);
      break;
  }
  return e;
}

std::string Describe(uint64_t Index, const TSoakEvent& Event) {
  char line[160];
  const auto aim = [](const TSoakAim& A, char* Out, size_t Size) {
    // Shows the target as drawn, before the modulo over the live windows, and the position as a
    // fraction: X 16384 prints as 0.250.
    std::snprintf(Out, Size, "target %u at %.3f,%.3f", unsigned(A.Target), A.X / 65536.0,
                  A.Y / 65536.0);
  };
  char at[64], to[64];
  aim(Event.At, at, sizeof at);
  aim(Event.To, to, sizeof to);
  const unsigned long long n = Index;
  switch (Event.Kind) {
    case TSoakKind::Move:
    case TSoakKind::Click:
    case TSoakKind::DoubleClick:
    case TSoakKind::RightClick:
      std::snprintf(line, sizeof line, "%llu %s %s", n, KindName(Event.Kind), at);
      break;
    case TSoakKind::Drag:
      std::snprintf(line, sizeof line, "%llu drag%s %s to %s", n, Event.Value ? " with ctrl" : "",
                    at, to);
      break;
    case TSoakKind::Wheel:
      std::snprintf(line, sizeof line, "%llu wheel %d %s", n, Event.Value, at);
      break;
    case TSoakKind::Key:
      if (Event.Key == TSoakKey::Letter)
        std::snprintf(line, sizeof line, "%llu key %c", n, char(Event.Value));
      else
        std::snprintf(line, sizeof line, "%llu key %s", n, KeyName(Event.Key));
      break;
    default:
      std::snprintf(line, sizeof line, "%llu %s %d", n, KindName(Event.Kind), Event.Value);
      break;
  }
  return line;
}

}  // namespace kova_test
