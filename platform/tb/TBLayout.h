// Where the viewers of a view go: toolbars (one line, wrapped lines, or a line cut short by a
// chevron) and menus (one row per item, scrolling when taller than the screen). Pure functions
// of measured sizes; the views measure, call these and apply the result.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "tb/TBTypes.h"

namespace tb {

enum TTBLayoutKind {
  tblkItem,
  tblkSeparator,  // takes the line's thickness; at a wrap it becomes a line between two lines
  tblkChevron     // shown at the far end only when items had to be hidden
};

// One viewer, in the view's order (embedded groups already flattened, invisible items left
// out), with the size its CalcSize gave, in view coordinates: a vertical view's viewers are
// measured as they stand in it.
struct TTBLayoutItem {
  vcl::TSize Size{};
  TTBLayoutKind Kind = tblkItem;
  bool Stretch = false;      // takes the whole thickness of its line instead of being centred
  bool RightAlign = false;   // packed at the far end of its line
  bool NoLineBreak = false;  // never starts a line: it wraps together with the item before it
};

enum TTBViewerPlacement {
  tbvpShown,    // wholly inside the view
  tbvpClipped,  // placed, but cut off by the view's edge
  tbvpHidden    // not placed: behind the chevron, scrolled away, or a chevron not needed
};

struct TTBLayoutViewer {
  vcl::TRect BoundsRect{};  // view coordinates; empty when hidden
  TTBViewerPlacement Placement = tbvpHidden;
  bool LineSeparator = false;  // a separator placed at a line break, spanning the view
  int Line = 0;                // toolbars: the line it is on, also when scrolled away
};

struct TTBToolbarLayoutParams {
  TTBViewOrientation Orientation = tbvoHorizontal;
  TTBShrinkMode ShrinkMode = tbsmNone;  // a floating view always wraps
  vcl::TRect ContentMargins{};          // widths between the client edges and the items
  // The client's length along the flow (width, or height when vertical), margins included; none
  // for as long as the items need. Wrapping, the chevron and right alignment need a length.
  std::optional<int> Length{};
  // Wrapped horizontal lines taller than this (the client, margins included) scroll as a menu's
  // rows do: TopRow is the first line shown between the two arrow bands.
  std::optional<int> MaxHeight{};
  int ScrollArrowHeight = 0;
  int TopRow = 0;
  friend bool operator==(const TTBToolbarLayoutParams&, const TTBToolbarLayoutParams&) = default;
};

// A layout taller than its room scrolls: the arrow bands at both ends and the band between
// them, in which the rows (a toolbar's lines) from TopRow on show.
struct TTBScrollState {
  bool Scrolling = false;
  vcl::TRect UpArrowRect{}, DownArrowRect{}, RowsRect{};
  int TopRow = 0;     // the requested first row, kept within 0..MaxTopRow
  int MaxTopRow = 0;  // the last first row that still fills the band
  bool CanScrollUp() const { return TopRow > 0; }
  bool CanScrollDown() const { return TopRow < MaxTopRow; }
};

struct TTBToolbarLayout : TTBScrollState {
  std::vector<TTBLayoutViewer> Viewers;  // one per item, same order
  vcl::TSize Size{};                     // the client size the layout takes, margins included
  int LineCount = 0;
  bool ChevronNeeded = false;  // items are hidden: the chevron is shown and offers them
};

// Items follow each other along the flow inside the margins; a line is as thick as its thickest
// item; stretched items, separators and the chevron take the line's thickness, the others are
// centred across it; right-aligned items go to the far end. Wrapping starts a new line when the
// next item does not fit; a separator at the break becomes a line separator. The chevron mode
// hides items from the end until the rest and the chevron fit. Vertical is the same transposed.
TTBToolbarLayout LayoutToolbar(const TTBToolbarLayoutParams& Params,
                               std::span<const TTBLayoutItem> Items);

struct TTBMenuLayoutParams {
  vcl::TRect ContentMargins{};
  // The tallest client the popup may have (the work area less the popup's border); none for
  // no limit. A menu taller than this scrolls.
  std::optional<int> MaxHeight{};
  int ScrollArrowHeight = 0;  // each scroll arrow's band, when scrolling
  int TopRow = 0;             // the first row shown, when scrolling
};

struct TTBMenuLayout : TTBScrollState {
  std::vector<TTBLayoutViewer> Viewers;
  vcl::TSize Size{};
};

// One full-width row per item, as wide as the widest item. When the rows are taller than
// MaxHeight the client takes MaxHeight and the rows from TopRow on show between two arrow bands;
// rows outside the band are hidden, a row cut by its end is clipped.
TTBMenuLayout LayoutMenu(const TTBMenuLayoutParams& Params, std::span<const TTBLayoutItem> Items);

// The first row to show so that Row is wholly visible, moving as little as possible from
// Params.TopRow: what keeps the keyboard's selection in sight.
int MenuTopRowShowing(const TTBMenuLayoutParams& Params, std::span<const TTBLayoutItem> Items,
                      int Row);

}  // namespace tb
