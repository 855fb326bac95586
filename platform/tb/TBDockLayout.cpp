/*
 * Computes the rows, positions and sizes of a dock's windows without touching any window, asking
 * for sizes through each entry's SizeFor. Run sorts the windows by row and position, gathers them
 * into rows and hands each row to Flush, which measures it, shrinks it if it is too long, and
 * fixes the bounds. Out.Thickness and Out.RowCount grow with each flushed row and give the next
 * one its offset and number, so rows must be flushed in order.
 */
#include "tb/TBDockLayout.h"

#include <algorithm>
#include <numeric>

namespace tb {

namespace {

// A window's size in the dock's own directions, so that the row code need not distinguish
// horizontal from vertical docks.
struct TRowEntry {
  int Window;  // index into the windows
  int Along = 0, Across = 0;
};

class TDockArranger {
 public:
  // Params and the windows are referred to, not copied, so both must outlive the arranger.
  // ArrangeDock uses it within a single expression.
  TDockArranger(const TTBDockLayoutParams& Params, std::span<const TTBDockLayoutWindow> Windows)
      : P(Params), Windows(Windows), Vertical(IsVerticalDock(Params.Position)) {
    Out.Windows.resize(Windows.size());
  }

  TTBDockLayout Run() {
    for (const TTBDockLayoutWindow& w : Windows) vcl::Assert(bool(w.SizeFor), L"TBDockLayout");
    if (Windows.empty()) {
      Out.Thickness = P.FixAlign ? 1 : 0;
      return std::move(Out);
    }
    std::vector<int> order(Windows.size());
    std::iota(order.begin(), order.end(), 0);
    // Must be stable: windows with equal row and position keep the order of the dock's list.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const TTBDockLayoutWindow &wa = Window(a), &wb = Window(b);
      return wa.DockRow != wb.DockRow ? wa.DockRow < wb.DockRow : wa.DockPos < wb.DockPos;
    });
    std::vector<int> row;
    for (size_t k = 0; k < order.size(); ++k) {
      const int i = order[k];
      if (!row.empty() && Window(row.back()).DockRow != Window(i).DockRow) Flush(row);
      if (Window(i).FullSize) {
        // Closes the row so far, then gives the full-size window one of its own. A, F (full size)
        // and B with the same DockRow end up in rows 0, 1 and 2.
        Flush(row);
        row.push_back(i);
        Flush(row);
        continue;
      }
      row.push_back(i);
    }
    Flush(row);
    // Moves the result out, so an arranger can run just once.
    return std::move(Out);
  }

 private:
  const TTBDockLayoutWindow& Window(int i) const { return Windows[size_t(i)]; }

  TRowEntry Measure(int i, std::optional<int> MaxLength) const {
    const vcl::TSize s = Window(i).SizeFor(MaxLength);
    return Vertical ? TRowEntry{i, s.cy, s.cx} : TRowEntry{i, s.cx, s.cy};
  }

  void Flush(std::vector<int>& row) {
    if (row.empty()) return;
    std::vector<TRowEntry> entries;
    std::vector<int> pos;
    if (Window(row.front()).FullSize) {
      TRowEntry e = Measure(row.front(), P.Length);
      // A full-size window fills the dock even when its own answer is shorter.
      e.Along = std::max(e.Along, P.Length);
      entries.push_back(e);
      pos.push_back(0);
    } else {
      for (int i : row) entries.push_back(Measure(i, std::nullopt));
      Shrink(entries);
      pos = Positions(entries);
    }
    int thickness = 0;
    for (const TRowEntry& e : entries) thickness = std::max(thickness, e.Across);
    for (size_t k = 0; k < entries.size(); ++k) {
      const TRowEntry& e = entries[k];
      TTBDockedPlacement& placed = Out.Windows[size_t(e.Window)];
      // Counted rather than taken from DockRow, which closes gaps: DockRow values 2 and 5 become
      // rows 0 and 1.
      placed.Row = Out.RowCount;
      placed.Pos = pos[k];
      placed.BoundsRect = Vertical ? vcl::Bounds(Out.Thickness, pos[k], e.Across, e.Along)
                                   : vcl::Bounds(pos[k], Out.Thickness, e.Along, e.Across);
    }
    Out.Thickness += thickness;
    ++Out.RowCount;
    row.clear();
  }

  // Takes the excess off the shrinkable windows, the last one first.
  void Shrink(std::vector<TRowEntry>& entries) {
    int excess = -P.Length;
    for (const TRowEntry& e : entries) excess += e.Along;
    for (size_t k = entries.size(); k-- > 0 && excess > 0;) {
      TRowEntry& e = entries[k];
      if (Window(e.Window).ShrinkMode == tbsmNone) continue;
      // With Length 300 and windows of 200 and 180 the excess is 80, so the last is asked for at
      // most 100. If it answers 120, 20 remain and the first is asked for at most 180.
      const TRowEntry shrunk = Measure(e.Window, std::max(0, e.Along - excess));
      // An answer that saves nothing is discarded, and the window keeps its natural size.
      if (shrunk.Along >= e.Along) continue;
      excess -= e.Along - shrunk.Along;
      e = shrunk;
      Out.Windows[size_t(e.Window)].Shrunk = true;
    }
  }

  // Each window at its DockPos, pushed along past the one before; then, when the row runs past
  // the dock's end, slid back as far as needed and as the row's start allows.
  std::vector<int> Positions(const std::vector<TRowEntry>& entries) const {
    std::vector<int> pos(entries.size());
    int end = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
      // A wanted position past the dock's end means its end: the sums below cannot overflow.
      const int wanted = std::clamp(Window(entries[k].Window).DockPos, 0, std::max(P.Length, 0));
      pos[k] = std::max(wanted, end);
      end = pos[k] + entries[k].Along;
    }
    if (end <= P.Length) return pos;
    int limit = P.Length;
    for (size_t k = entries.size(); k-- > 0;) {
      // With Length 300 and two windows 100 long at 0 and 250, the first pass ends at 350. Here
      // the second moves back to 200 and the first stays at 0.
      pos[k] = std::min(pos[k], limit - entries[k].Along);
      limit = pos[k];
    }
    // The backward pass can push windows below 0 when the row is too long as a whole. This pass
    // moves them forward again, so the surplus runs past the dock's end instead of its start.
    end = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
      pos[k] = std::max(pos[k], end);
      end = pos[k] + entries[k].Along;
    }
    return pos;
  }

  const TTBDockLayoutParams& P;
  std::span<const TTBDockLayoutWindow> Windows;
  const bool Vertical;
  TTBDockLayout Out;
};

}  // namespace

TTBDockLayout ArrangeDock(const TTBDockLayoutParams& Params,
                          std::span<const TTBDockLayoutWindow> Windows) {
  return TDockArranger(Params, Windows).Run();
}

}  // namespace tb
