// Where a dock puts its windows: rows by DockRow (rows left empty take no room), positions along
// a row by DockPos, windows that overlap pushed along, a full-size window alone in its row, and
// on overflow chevron and wrapping toolbars giving up length. A pure function of the windows'
// size answers; the dock applies the result.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "tb/TBTypes.h"

namespace tb {

struct TTBDockLayoutParams {
  TTBDockPosition Position = dpTop;
  int Length = 0;         // the dock's client length: the width of a top or bottom dock
  bool FixAlign = false;  // an empty dock keeps a thickness of 1, holding its place in alignment
};

// A window's whole size (non-client included, in its own coordinates) when it may be at most
// MaxLength long along the dock; none for its natural size.
using TTBDockedSizeQuery = std::function<vcl::TSize(std::optional<int> MaxLength)>;

struct TTBDockLayoutWindow {
  int DockRow = 0;
  int DockPos = 0;
  bool FullSize = false;                // spans the dock, alone in its row
  TTBShrinkMode ShrinkMode = tbsmNone;  // chevron and wrap toolbars shrink when a row overflows
  TTBDockedSizeQuery SizeFor{};
};

struct TTBDockedPlacement {
  vcl::TRect BoundsRect{};  // dock client coordinates
  int Row = 0;              // the effective row: rows counted from 0 without gaps
  int Pos = 0;              // the effective position along the row
  bool Shrunk = false;      // shorter than its natural length: it lays out for BoundsRect's length
};

struct TTBDockLayout {
  std::vector<TTBDockedPlacement> Windows;  // one per window, same order
  int Thickness = 0;                        // the sum of the rows; an empty dock 0 (1 FixAlign)
  int RowCount = 0;
};

// Windows are the dock's shown windows in its list order, which breaks ties of DockPos. When a
// row is too long, windows first slide back towards its start; if it is still too long, the
// shrinkable windows give up length from the last one backwards; what still does not fit runs
// past the dock's end. Committing a drop writes Row and Pos back to DockRow and DockPos.
TTBDockLayout ArrangeDock(const TTBDockLayoutParams& Params,
                          std::span<const TTBDockLayoutWindow> Windows);

}  // namespace tb
