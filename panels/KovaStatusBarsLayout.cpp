// The status-bar layout by view priority (dropping) and stretch priority (spare width).
#include <algorithm>

#include "panels/KovaStatusBars.h"

namespace kova {

std::vector<TStatusLayoutPlace> LayoutStatusPanels(std::span<const TStatusLayoutInput> Panels,
                                                   const TRect& Area) {
  const int count = int(Panels.size());
  // Results stay in input order; only the list of indices in candidates is sorted.
  std::vector<TStatusLayoutPlace> places(Panels.size());
  if (count == 0) return places;
  const int available = Area.Width();
  std::vector<int> candidates;
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    // View priority 0 hides a panel however much room there is.
    if (Panels[size_t(i)].ViewPriority == 0) continue;
    places[size_t(i)].Width = Panels[size_t(i)].Size;
    places[size_t(i)].Shown = true;
    candidates.push_back(i);
    sum += Panels[size_t(i)].Size;
  }
  auto view = [&](int i) { return Panels[size_t(i)].ViewPriority; };
  auto stretch = [&](int i) { return Panels[size_t(i)].StretchPriority; };

  // Equal priorities keep their collection order: the later one is dropped (and served) first.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](int a, int b) { return view(a) > view(b); });
  // With sizes 50, 60, 70, view priorities 100, 20, 50 and 130 available, the sum is 180; the
  // second panel goes, 120 fits, and 10 is left to spare.
  while (sum > available && candidates.size() >= 2 && view(candidates.back()) < 100) {
    places[size_t(candidates.back())].Shown = false;
    sum -= Panels[size_t(candidates.back())].Size;
    candidates.pop_back();
  }

  int spare = available - sum;
  if (spare > 0) {
    std::erase_if(candidates, [&](int i) { return stretch(i) == 0; });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](int a, int b) { return stretch(a) < stretch(b); });
    while (!candidates.empty() && spare > 0) {
      TStatusLayoutPlace& c = places[size_t(candidates.back())];
      const int cap = Panels[size_t(candidates.back())].MaxSize;
      candidates.pop_back();
      int width = c.Width + spare;
      // A cap not above the present width, such as the default 0, means no cap, and the panel
      // takes all that is left. With 100 to spare, a panel of 50 capped at 80 takes 30 and passes
      // 70 on to the next.
      if (c.Width < cap && cap < width) {
        spare -= cap - c.Width;
        width = cap;
      } else {
        spare = 0;
      }
      c.Width = width;
    }
  }

  int x = 0;
  for (TStatusLayoutPlace& p : places) {
    // A panel that starts inside the area but runs past it keeps its full width; only those
    // starting at or beyond the edge are hidden. With 100 available, a panel at 60 stays and one
    // at 120 goes.
    if (p.Shown && x >= available) p.Shown = false;
    if (!p.Shown) {
      p.Bounds = {};
      continue;
    }
    p.Bounds = {Area.Left + x, Area.Top, Area.Left + x + p.Width, Area.Bottom};
    x += p.Width;
    p.ReachesRightEdge = x == available;
  }
  return places;
}

}  // namespace kova
