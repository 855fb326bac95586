/*
 * Works out where the items of a toolbar or menu go, using only sizes, margins and limits. A
 * toolbar is laid out by a temporary object that hides what does not fit behind the chevron or
 * breaks items into lines, turns the lines into rectangles and, if the wrapped result is too high,
 * shifts the rows into a scrolling band. Each step reads fields the one before it filled, so their
 * order is fixed. A menu is a single column; its layout and the search for a top row that shows a
 * given row share one band calculation, so they agree on how far it scrolls.
 */
#include "tb/TBLayout.h"

#include <algorithm>
#include <climits>

namespace tb {

namespace {

// Flow coordinates: "along" is the direction items follow each other, "across" the other one.
struct TFlowAxes {
  bool Vertical;
  int Along(vcl::TSize s) const { return Vertical ? s.cy : s.cx; }
  int Across(vcl::TSize s) const { return Vertical ? s.cx : s.cy; }
  int StartMargin(const vcl::TRect& m) const { return Vertical ? m.Top : m.Left; }
  int EndMargin(const vcl::TRect& m) const { return Vertical ? m.Bottom : m.Right; }
  int CrossStartMargin(const vcl::TRect& m) const { return Vertical ? m.Left : m.Top; }
  int CrossEndMargin(const vcl::TRect& m) const { return Vertical ? m.Right : m.Bottom; }
  // Takes both start coordinates first, then both ends, so callers need not know which of them is
  // x.
  vcl::TRect Rect(int along0, int across0, int along1, int across1) const {
    return Vertical ? vcl::TRect(across0, along0, across1, along1)
                    : vcl::TRect(along0, across0, along1, across1);
  }
  vcl::TSize Size(int along, int across) const {
    return Vertical ? vcl::TSize{across, along} : vcl::TSize{along, across};
  }
};

struct TLine {
  std::vector<int> Items;   // indices of the items on the line, in order
  int SeparatorAfter = -1;  // the separator turned into a line below this line
};

class TToolbarLayouter {
 public:
  // The parameters and the items are referred to, not copied, so both must outlive Run. Ax has to
  // be declared before Start, which is computed from it.
  TToolbarLayouter(const TTBToolbarLayoutParams& Params, std::span<const TTBLayoutItem> Items)
      : P(Params),
        Items(Items),
        Ax{Params.Orientation == tbvoVertical},
        Wrap(Params.Orientation == tbvoFloating || Params.ShrinkMode == tbsmWrap),
        Start(Ax.StartMargin(Params.ContentMargins)) {
    // ContentEnd is a position, Room a distance: with Length 200 and margins of 4 and 6 they are
    // 194 and 190. Without a Length, Room is INT_MAX and no line ever breaks.
    if (P.Length) ContentEnd = *P.Length - Ax.EndMargin(P.ContentMargins);
    Room = ContentEnd ? *ContentEnd - Start : INT_MAX;
    Hidden.assign(Items.size(), false);
    Out.Viewers.resize(Items.size());
  }

  // Good for one call per object, since the result is moved out at the end.
  TTBToolbarLayout Run() {
    FindChevron();
    if (!Wrap && P.ShrinkMode == tbsmChevron) HideBehindChevron();
    if (Wrap)
      BreakLines();
    else
      OneLine();
    Place();
    if (Wrap && !Ax.Vertical && P.MaxHeight && Out.Size.cy > *P.MaxHeight) Scroll();
    return std::move(Out);
  }

 private:
  int Along(int i) const { return Ax.Along(Items[size_t(i)].Size); }
  int Across(int i) const { return Ax.Across(Items[size_t(i)].Size); }
  bool IsSeparator(int i) const { return Items[size_t(i)].Kind == tblkSeparator; }
  int Count() const { return int(Items.size()); }

  void FindChevron() {
    for (int i = 0; i < Count(); ++i) {
      if (Items[size_t(i)].Kind != tblkChevron) continue;
      vcl::Assert(Chevron < 0, L"TBLayout");  // a view has one chevron
      Chevron = i;
      // The chevron starts hidden; only HideBehindChevron brings it back, once the items turn out
      // too long.
      Hidden[size_t(i)] = true;
    }
  }

  // Hides items from the end until the rest and the chevron fit, then any separator that would
  // be left hanging before the chevron.
  void HideBehindChevron() {
    if (Chevron < 0 || !ContentEnd) return;
    int total = 0;
    for (int i = 0; i < Count(); ++i)
      if (i != Chevron) total += Along(i);
    // Compared with the full Room, as the chevron takes no space while everything fits.
    if (total <= Room) return;
    Out.ChevronNeeded = true;
    Hidden[size_t(Chevron)] = false;
    // With Room 100, a chevron of 10 and three items of 40, the total of 120 is over the budget of
    // 90; hiding the last item leaves 80 and the loop stops.
    const int budget = Room - Along(Chevron);
    for (int i = Count() - 1; i >= 0 && total > budget; --i) {
      if (i == Chevron) continue;
      Hidden[size_t(i)] = true;
      total -= Along(i);
    }
    // Walks back over hidden items and stops at the first visible one that is not a separator, so
    // separators further left stay.
    for (int i = Count() - 1; i >= 0; --i) {
      if (i == Chevron || Hidden[size_t(i)]) continue;
      if (!IsSeparator(i)) break;
      Hidden[size_t(i)] = true;
    }
  }

  // The chevron is left out of the line because Place puts it at the end by itself.
  void OneLine() {
    Lines.emplace_back();
    for (int i = 0; i < Count(); ++i)
      if (!Hidden[size_t(i)] && i != Chevron) Lines.back().Items.push_back(i);
  }

  // Greedy wrapping. A break never goes before a no-line-break item: the break moves back to
  // the start of the chain that item ends, and a chain filling a whole line overflows it.
  void BreakLines() {
    Lines.emplace_back();
    int used = 0;
    for (int i = 0; i < Count(); ++i) {
      if (Hidden[size_t(i)] || i == Chevron) continue;
      // This reference dies when Lines grows, so each branch finishes with the line before adding
      // another and then continues.
      TLine& line = Lines.back();
      if (!line.Items.empty() && used + Along(i) > Room) {
        if (IsSeparator(i) && !Items[size_t(i)].NoLineBreak) {
          line.SeparatorAfter = i;
          Lines.emplace_back();
          used = 0;
          continue;
        }
        // With Room 100 and items A, B, C of 40, where C is no-line-break, C does not fit; k goes
        // from 2 to 1, A stays and B and C move down together. If k reaches 0 the line is one
        // chain, and the item is added to it although it overflows.
        size_t k = line.Items.size();  // the break goes before line.Items[k], or before i
        auto itemAt = [&](size_t at) { return at == line.Items.size() ? i : line.Items[at]; };
        while (k > 0 && Items[size_t(itemAt(k))].NoLineBreak) --k;
        if (k > 0) {
          std::vector<int> moved(line.Items.begin() + std::ptrdiff_t(k), line.Items.end());
          moved.push_back(i);
          line.Items.resize(k);
          // A separator at either side of the break becomes the line between the two rows. The
          // size test keeps the upper row from being left empty.
          if (line.Items.size() > 1 && IsSeparator(line.Items.back())) {
            line.SeparatorAfter = line.Items.back();
            line.Items.pop_back();
          } else if (IsSeparator(moved.front())) {
            line.SeparatorAfter = moved.front();
            moved.erase(moved.begin());
          }
          used = 0;
          // The moved items already take room on the new line, so the count restarts from their
          // sum, not from zero.
          for (int m : moved) used += Along(m);
          Lines.push_back({std::move(moved)});
          continue;
        }
      }
      line.Items.push_back(i);
      used += Along(i);
    }
    // A separator that broke off the last items separates nothing.
    if (Lines.size() > 1 && Lines.back().Items.empty()) {
      Lines.pop_back();
      Hidden[size_t(Lines.back().SeparatorAfter)] = true;
      Lines.back().SeparatorAfter = -1;
    }
  }

  // As thick as the thickest item; separators and the chevron adapt and count only when there
  // is nothing else.
  int Thickness(const std::vector<int>& indices) const {
    int items = 0, others = 0;
    for (int i : indices) {
      if (Items[size_t(i)].Kind == tblkItem)
        items = std::max(items, Across(i));
      else
        others = std::max(others, Across(i));
    }
    return items > 0 ? items : others;
  }

  void PlaceAt(int i, int along, int lineAcross, int thickness) {
    const TTBLayoutItem& item = Items[size_t(i)];
    // Stretched items, separators and the chevron fill the line's thickness; others are centred,
    // so an item of 18 on a line of 24 starts 3 in.
    const bool full = item.Stretch || item.Kind != tblkItem;
    const int across0 = full ? lineAcross : lineAcross + (thickness - Across(i)) / 2;
    const int across1 = full ? lineAcross + thickness : across0 + Across(i);
    TTBLayoutViewer& v = Out.Viewers[size_t(i)];
    // The line's start must already be in LineStarts, or the index would be that of the line
    // before.
    v.Line = int(LineStarts.size()) - 1;
    v.BoundsRect = Ax.Rect(along, across0, along + Along(i), across1);
    // Measured against the whole Length, so an item that only reaches into the end margin still
    // counts as shown.
    v.Placement = P.Length && along + Along(i) > *P.Length ? tbvpClipped : tbvpShown;
    AlongExtent = std::max(AlongExtent, along + Along(i));
  }

  void Place() {
    // A single line keeps the thickness of all its items, hidden ones too, so that hiding items
    // behind the chevron does not make the bar thinner.
    int singleLineThickness = 0;
    if (!Wrap) {
      std::vector<int> all;
      for (int i = 0; i < Count(); ++i)
        if (i != Chevron) all.push_back(i);
      singleLineThickness = Thickness(all);
    }
    // With no lines the size is just the margins. An empty line stays if the chevron needs it.
    if (Lines.size() == 1 && Lines[0].Items.empty() && !Out.ChevronNeeded) Lines.clear();
    int across = Ax.CrossStartMargin(P.ContentMargins);
    for (const TLine& line : Lines) {
      LineStarts.push_back(across);
      const int thickness = Wrap ? Thickness(line.Items) : singleLineThickness;
      const bool chevronHere = Out.ChevronNeeded;  // only a single line has a chevron
      const int chevronAlong = chevronHere ? Along(Chevron) : 0;
      int p = Start, rightTotal = 0;
      for (int i : line.Items) {
        if (Items[size_t(i)].RightAlign) {
          rightTotal += Along(i);
          continue;
        }
        PlaceAt(i, p, across, thickness);
        p += Along(i);
      }
      // Right-aligned items end at the chevron or the content's end, but never overlap the others:
      // with an end of 200 and 50 of them they start at 150, or at 170 if the rest reach that far.
      if (ContentEnd) p = std::max(p, *ContentEnd - chevronAlong - rightTotal);
      for (int i : line.Items) {
        if (!Items[size_t(i)].RightAlign) continue;
        PlaceAt(i, p, across, thickness);
        p += Along(i);
      }
      if (chevronHere) PlaceAt(Chevron, std::max(p, *ContentEnd - chevronAlong), across, thickness);
      across += thickness;
      if (line.SeparatorAfter >= 0) {
        const int s = line.SeparatorAfter;  // only a bounded length wraps: ContentEnd is set
        TTBLayoutViewer& v = Out.Viewers[size_t(s)];
        v.BoundsRect = Ax.Rect(Start, across, *ContentEnd, across + Across(s));
        v.Placement = tbvpShown;
        v.LineSeparator = true;
        v.Line = int(LineStarts.size()) - 1;
        AlongExtent = std::max(AlongExtent, *ContentEnd);
        across += Across(s);
      }
    }
    Out.LineCount = int(Lines.size());
    // This extra entry lets Scroll get the height of any run of lines, separators between them
    // included, by subtraction.
    LineStarts.push_back(across);  // where the last line ends
    Out.Size = Ax.Size(AlongExtent + Ax.EndMargin(P.ContentMargins),
                       across + Ax.CrossEndMargin(P.ContentMargins));
  }

  // The lines from TopRow on move up into the band between the arrows; lines outside it hide.
  void Scroll() {
    const vcl::TRect& m = P.ContentMargins;
    const int bandTop = m.Top + P.ScrollArrowHeight;
    const int bandBottom = std::max(bandTop, *P.MaxHeight - m.Bottom - P.ScrollArrowHeight);
    const int lines = Out.LineCount;
    // Finds the earliest line from which all the rest fit. With starts 2, 22, 42, 62 and a band of
    // 45, the last two lines take 40 and all three 60, so MaxTopRow is 1. If not even the last
    // line fits, the clamp still lets it be the top.
    int first = lines;
    while (first > 0 && LineStarts[size_t(lines)] - LineStarts[size_t(first - 1)] <= bandBottom - bandTop)
      --first;
    Out.Scrolling = true;
    Out.MaxTopRow = std::clamp(first, 0, std::max(0, lines - 1));
    Out.TopRow = std::clamp(P.TopRow, 0, Out.MaxTopRow);
    const int shift = LineStarts[size_t(Out.TopRow)] - bandTop;
    for (TTBLayoutViewer& v : Out.Viewers) {
      if (v.Placement == tbvpHidden) continue;
      v.BoundsRect.Offset(0, -shift);
      if (v.BoundsRect.Top < bandTop || v.BoundsRect.Top >= bandBottom) {
        v.BoundsRect = {};
        v.Placement = tbvpHidden;
      } else if (v.BoundsRect.Bottom > bandBottom) {
        v.Placement = tbvpClipped;
      }
    }
    const int left = m.Left, right = Out.Size.cx - m.Right;
    Out.UpArrowRect = vcl::TRect(left, m.Top, right, bandTop);
    Out.DownArrowRect = vcl::TRect(left, bandBottom, right, bandBottom + P.ScrollArrowHeight);
    Out.RowsRect = vcl::TRect(left, bandTop, right, bandBottom);
    Out.Size.cy = Out.DownArrowRect.Bottom + m.Bottom;
  }

  const TTBToolbarLayoutParams& P;
  std::span<const TTBLayoutItem> Items;
  const TFlowAxes Ax;
  const bool Wrap;
  const int Start;
  std::optional<int> ContentEnd;  // where the items must end along the flow
  int Room = 0;                   // the length between the margins
  int Chevron = -1;
  std::vector<bool> Hidden;
  std::vector<TLine> Lines;
  std::vector<int> LineStarts;  // across, one per line and where the last one ends
  // Begins at the start margin so that an empty bar still gets both margins.
  int AlongExtent = Start;
  TTBToolbarLayout Out;
};

// The rows' band of a menu and how far it can scroll.
struct TMenuBand {
  bool Scrolling = false;
  int Top = 0, Bottom = 0;
  int MaxTopRow = 0;
};

// If all rows fit, the band is exactly their height. Otherwise arrows take room at both ends: five
// rows of 20, margins of 2, arrows of 10 and MaxHeight 80 give a band from 12 to 68, which holds
// the last two rows, so MaxTopRow is 3.
TMenuBand MenuBand(const TTBMenuLayoutParams& Params, std::span<const TTBLayoutItem> Items) {
  const vcl::TRect& m = Params.ContentMargins;
  int total = 0;
  for (const TTBLayoutItem& item : Items) total += item.Size.cy;
  TMenuBand band;
  band.Top = m.Top;
  band.Bottom = m.Top + total;
  if (!Params.MaxHeight || m.Top + total + m.Bottom <= *Params.MaxHeight) return band;
  band.Scrolling = true;
  band.Top = m.Top + Params.ScrollArrowHeight;
  band.Bottom = std::max(band.Top, *Params.MaxHeight - m.Bottom - Params.ScrollArrowHeight);
  const int height = band.Bottom - band.Top;
  int first = int(Items.size()), sum = 0;
  while (first > 0 && sum + Items[size_t(first - 1)].Size.cy <= height)
    sum += Items[size_t(--first)].Size.cy;
  band.MaxTopRow = std::clamp(first, 0, std::max(0, int(Items.size()) - 1));
  return band;
}

}  // namespace

TTBToolbarLayout LayoutToolbar(const TTBToolbarLayoutParams& Params,
                               std::span<const TTBLayoutItem> Items) {
  return TToolbarLayouter(Params, Items).Run();
}

TTBMenuLayout LayoutMenu(const TTBMenuLayoutParams& Params, std::span<const TTBLayoutItem> Items) {
  const vcl::TRect& m = Params.ContentMargins;
  int widest = 0;
  // Rows scrolled out of sight count too, so the menu keeps its width while scrolling.
  for (const TTBLayoutItem& item : Items) widest = std::max(widest, item.Size.cx);
  const TMenuBand band = MenuBand(Params, Items);

  TTBMenuLayout out;
  out.Viewers.resize(Items.size());
  out.Scrolling = band.Scrolling;
  out.MaxTopRow = band.MaxTopRow;
  out.TopRow = band.Scrolling ? std::clamp(Params.TopRow, 0, band.MaxTopRow) : 0;
  const int left = m.Left, right = m.Left + widest;
  int y = band.Top;
  // Rows before TopRow or past the band are not visited and keep their default entry.
  for (size_t i = size_t(out.TopRow); i < Items.size() && y < band.Bottom; ++i) {
    const int h = Items[i].Size.cy;
    out.Viewers[i].BoundsRect = vcl::TRect(left, y, right, y + h);
    out.Viewers[i].Placement = y + h > band.Bottom ? tbvpClipped : tbvpShown;
    y += h;
  }
  int bottom = band.Bottom;
  if (band.Scrolling) {
    out.UpArrowRect = vcl::TRect(left, m.Top, right, band.Top);
    out.DownArrowRect =
        vcl::TRect(left, band.Bottom, right, band.Bottom + Params.ScrollArrowHeight);
    out.RowsRect = vcl::TRect(left, band.Top, right, band.Bottom);
    bottom = out.DownArrowRect.Bottom;
  }
  out.Size = {right + m.Right, bottom + m.Bottom};
  return out;
}

// Moves the top row no further than needed: a row above the top becomes the top, one already in
// view changes nothing. In a band of 56 with rows of 20 and top 0, showing row 3 sums to 80, and
// dropping rows 0 and 1 leaves 40, so the top is 2. A row taller than the band ends up as the top
// itself.
int MenuTopRowShowing(const TTBMenuLayoutParams& Params, std::span<const TTBLayoutItem> Items,
                      int Row) {
  vcl::CheckIndex(Row, int(Items.size()));
  const TMenuBand band = MenuBand(Params, Items);
  if (!band.Scrolling) return 0;
  int top = std::clamp(Params.TopRow, 0, band.MaxTopRow);
  if (Row < top) return Row;
  int sum = 0;
  for (int i = top; i <= Row; ++i) sum += Items[size_t(i)].Size.cy;
  while (sum > band.Bottom - band.Top && top < Row) sum -= Items[size_t(top++)].Size.cy;
  return std::min(top, band.MaxTopRow);
}

}  // namespace tb
