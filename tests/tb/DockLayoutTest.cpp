// Dock arrangement, compared as text: each window's row, position and bounds, then the dock's
// thickness.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tb/TBDockLayout.h"
#include "tb/TBGeometry.h"
#include "tb/TBLayout.h"

using namespace tb;

namespace {

std::string Dump(const TTBDockLayout& l) {
  std::ostringstream s;
  for (size_t i = 0; i < l.Windows.size(); ++i) {
    const TTBDockedPlacement& w = l.Windows[i];
    const vcl::TRect& r = w.BoundsRect;
    s << i << " row " << w.Row << " pos " << w.Pos << ' ' << r.Left << ',' << r.Top << '-'
      << r.Right << ',' << r.Bottom << (w.Shrunk ? " shrunk" : "") << '\n';
  }
  s << "thickness " << l.Thickness << " rows " << l.RowCount;
  return s.str();
}

// A window that always has the same size.
TTBDockLayoutWindow Fixed(int Row, int Pos, vcl::TSize Size) {
  return {Row, Pos, false, tbsmNone, [Size](std::optional<int>) { return Size; }};
}

// A chevron toolbar: it takes the length it is offered, between its shortest and natural one.
TTBDockLayoutWindow ChevronBar(int Row, int Pos, int Natural, int Shortest, int Thickness,
                               bool Vertical = false) {
  return {Row, Pos, false, tbsmChevron, [=](std::optional<int> max) {
            const int length = std::clamp(max.value_or(Natural), Shortest, Natural);
            return Vertical ? vcl::TSize{Thickness, length} : vcl::TSize{length, Thickness};
          }};
}

// A wrapping toolbar of equal cells: as many cells on a line as fit.
TTBDockLayoutWindow WrapBar(int Row, int Pos, int Cells, vcl::TSize Cell) {
  return {Row, Pos, false, tbsmWrap, [=](std::optional<int> max) {
            const int perLine = max ? std::clamp(*max / Cell.cx, 1, Cells) : Cells;
            const int lines = (Cells + perLine - 1) / perLine;
            return vcl::TSize{perLine * Cell.cx, lines * Cell.cy};
          }};
}

TTBDockLayoutWindow FullSize(TTBDockLayoutWindow w) {
  w.FullSize = true;
  return w;
}

std::string Arrange(TTBDockLayoutParams Params, const std::vector<TTBDockLayoutWindow>& Windows) {
  return Dump(ArrangeDock(Params, Windows));
}

TEST(DockLayout, AnEmptyDockHasNoThicknessUnlessItKeepsItsAlignment) {
  EXPECT_EQ(Arrange({dpTop, 200, false}, {}), "thickness 0 rows 0");
  EXPECT_EQ(Arrange({dpBottom, 200, true}, {}), "thickness 1 rows 0");
}

TEST(DockLayout, RowsFollowDockRowAndEmptyRowsCollapse) {
  EXPECT_EQ(
      Arrange({dpTop, 200}, {Fixed(3, 0, {50, 20}), Fixed(0, 0, {60, 26}), Fixed(1, 10, {40, 22})}),
      "0 row 2 pos 0 0,48-50,68\n"
      "1 row 0 pos 0 0,0-60,26\n"
      "2 row 1 pos 10 10,26-50,48\n"
      "thickness 68 rows 3");
}

// Along a row by DockPos, ties in list order; a window overlapping the one before is pushed
// past it. Each keeps its own thickness; the row is as thick as the thickest.
TEST(DockLayout, PositionsFollowDockPosAndOverlapsArePushedAlong) {
  EXPECT_EQ(Arrange({dpTop, 200}, {Fixed(0, 10, {50, 22}), Fixed(0, 30, {40, 26}),
                                   Fixed(0, 150, {30, 22}), Fixed(0, 30, {20, 22})}),
            "0 row 0 pos 10 10,0-60,22\n"
            "1 row 0 pos 60 60,0-100,26\n"
            "2 row 0 pos 150 150,0-180,22\n"
            "3 row 0 pos 100 100,0-120,22\n"
            "thickness 26 rows 1");
}

TEST(DockLayout, ARowPastTheEndSlidesBack) {
  EXPECT_EQ(Arrange({dpTop, 200},
                    {Fixed(0, 0, {40, 20}), Fixed(0, 100, {60, 20}), Fixed(0, 180, {50, 20})}),
            "0 row 0 pos 0 0,0-40,20\n"
            "1 row 0 pos 90 90,0-150,20\n"
            "2 row 0 pos 150 150,0-200,20\n"
            "thickness 20 rows 1");
}

TEST(DockLayout, AFullSizeWindowIsAloneInItsRowAndSpansTheDock) {
  EXPECT_EQ(Arrange({dpTop, 200}, {Fixed(0, 0, {40, 20}), FullSize(Fixed(0, 50, {80, 24})),
                                   Fixed(0, 100, {30, 20}), Fixed(1, 0, {30, 20})}),
            "0 row 0 pos 0 0,0-40,20\n"
            "1 row 1 pos 0 0,20-200,44\n"
            "2 row 2 pos 100 100,44-130,64\n"
            "3 row 3 pos 0 0,64-30,84\n"
            "thickness 84 rows 4");
}

TEST(DockLayout, OnOverflowChevronBarsShrinkLastFirst) {
  EXPECT_EQ(Arrange({dpTop, 200}, {Fixed(0, 0, {100, 22}), ChevronBar(0, 100, 80, 20, 22),
                                   ChevronBar(0, 180, 80, 30, 22)}),
            "0 row 0 pos 0 0,0-100,22\n"
            "1 row 0 pos 100 100,0-170,22 shrunk\n"
            "2 row 0 pos 170 170,0-200,22 shrunk\n"
            "thickness 22 rows 1");
}

TEST(DockLayout, OnOverflowWrapBarsWrapAndThickenTheirRow) {
  EXPECT_EQ(Arrange({dpTop, 100}, {Fixed(0, 0, {60, 22}), WrapBar(0, 60, 4, {20, 22})}),
            "0 row 0 pos 0 0,0-60,22\n"
            "1 row 0 pos 60 60,0-100,44 shrunk\n"
            "thickness 44 rows 1");
}

TEST(DockLayout, WhatCannotShrinkRunsPastTheEnd) {
  EXPECT_EQ(Arrange({dpTop, 100},
                    {Fixed(0, 0, {70, 22}), ChevronBar(0, 0, 20, 20, 22), Fixed(0, 0, {50, 22})}),
            "0 row 0 pos 0 0,0-70,22\n"
            "1 row 0 pos 70 70,0-90,22\n"
            "2 row 0 pos 90 90,0-140,22\n"
            "thickness 22 rows 1");
}

TEST(DockLayout, AVerticalDockIsTransposed) {
  EXPECT_EQ(Arrange({dpLeft, 150}, {Fixed(0, 10, {26, 60}), Fixed(0, 40, {22, 50}),
                                    Fixed(1, 0, {30, 40}), ChevronBar(1, 30, 150, 20, 24, true)}),
            "0 row 0 pos 10 0,10-26,70\n"
            "1 row 0 pos 70 0,70-22,120\n"
            "2 row 1 pos 0 26,0-56,40\n"
            "3 row 1 pos 40 26,40-50,150 shrunk\n"
            "thickness 56 rows 2");
}

TEST(DockLayout, AWindowWithoutASizeQueryIsRefused) {
  const std::vector<TTBDockLayoutWindow> windows{TTBDockLayoutWindow{}};
  EXPECT_THROW(ArrangeDock({dpTop, 100}, windows), vcl::EAssertionFailed);
}

// Real toolbars: their size is their layout plus the docked frame (double drag handle).
TTBDockLayoutWindow Toolbar(int Row, int Pos, TTBShrinkMode Mode,
                            std::vector<TTBLayoutItem> Items) {
  return {Row, Pos, false, Mode, [Mode, Items](std::optional<int> max) {
            const vcl::TRect nc = DockedNonClient(TTBDockedFrame{});
            const int frameLength = nc.Left + nc.Right;
            TTBToolbarLayoutParams params{tbvoHorizontal, Mode, {}, std::nullopt};
            if (max) params.Length = *max - frameLength;
            const vcl::TSize client = LayoutToolbar(params, Items).Size;
            return vcl::TSize{client.cx + frameLength, client.cy + nc.Top + nc.Bottom};
          }};
}

// The demo's top dock, narrowed: a full-size wrapping menu bar, a chevron toolbar in row 1 that
// is one pixel too long, and a toolbar in row 3 at position 4.
TEST(DockLayout, TheMenuBarWrapsAndTheToolbarBelowShowsItsChevron) {
  const TTBLayoutItem caption{.Size = {40, 20}}, button{.Size = {23, 22}};
  const TTBLayoutItem chevron{.Size = {13, 13}, .Kind = tblkChevron};
  const std::vector<TTBDockLayoutWindow> windows{
      FullSize(Toolbar(0, 0, tbsmWrap, std::vector<TTBLayoutItem>(5, caption))),
      Toolbar(1, 0, tbsmChevron, {button, button, button, button, button, button, chevron}),
      Toolbar(3, 4, tbsmNone, {button, button, button}),
  };
  EXPECT_EQ(Arrange({dpTop, 150}, windows),
            "0 row 0 pos 0 0,0-150,44\n"
            "1 row 1 pos 0 0,44-150,70 shrunk\n"
            "2 row 2 pos 4 4,70-86,96\n"
            "thickness 96 rows 3");
  // At full width the menu bar takes one line and the chevron is not needed.
  EXPECT_EQ(Arrange({dpTop, 300}, windows),
            "0 row 0 pos 0 0,0-300,24\n"
            "1 row 1 pos 0 0,24-151,50\n"
            "2 row 2 pos 4 4,50-86,76\n"
            "thickness 76 rows 3");
}

}  // namespace
