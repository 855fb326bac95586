// The list viewer: measuring, painting only the rows in view, hot tracking, the keyboard, the
// wheel, dragging with auto-scroll, and the scroll bar beside the rows; and the undo list's
// viewer, whose selection grows while it scrolls.
#include <algorithm>

#include "items/KovaLists.h"
#include "tb/TBView.h"
#include "vcl/GdiHandles.h"

using vcl::TCanvas;

namespace kova {

namespace {

// Auto-scroll when the mouse is dragged Distance pixels beyond the rows.
struct TAutoScrollRate {
  // Rows per tick, and milliseconds between ticks.
  int Step, Interval;
};

// Speed grows with distance: 5 pixels give one row every 150 ms, 50 pixels two rows every 100 ms,
// 51 pixels four.
TAutoScrollRate AutoScrollRate(int Distance) {
  if (Distance < 10) return {1, 150};
  if (Distance < 30) return {1, 100};
  if (Distance <= 50) return {2, 100};
  return {4, 100};
}

}  // namespace

TKovaCustomListViewer::TKovaCustomListViewer(tb::TTBView* AView, tb::TTBCustomItem* AItem)
    : TKovaItemViewer(AView, AItem) {
  TKovaCustomList* list = List();
  FRowCount = list->GetCount();
  const int index = list->ItemIndex();
  if (index >= 0 && index < FRowCount) {
    const int visible = std::min(FRowCount, list->MaxVisibleItems());
    if (index < FFirstVisible) FFirstVisible = index;
    // Scrolls just far enough to make the selected row the last one shown: with 5 rows visible
    // from row 0, index 9 gives first row 5.
    if (index >= FFirstVisible + visible) FFirstVisible = index - visible + 1;
  }
  FHotRow = index < FRowCount ? index : -1;
  // The list keeps track of its viewers, so the destructor has to undo this.
  list->RegisterViewer(this);
}

TKovaCustomListViewer::~TKovaCustomListViewer() { List()->UnregisterViewer(this); }

// ---- Measuring ----------------------------------------------------------------------------------

int TKovaCustomListViewer::MeasureItemHeight(TCanvas* Canvas) {
  int height = Canvas->TextHeight(L"Q") + 2;
  vcl::TCustomImageList* images = List()->ShowImages() ? GetImageList() : nullptr;
  if (images) height = std::max(height, images->Height() + 2);
  // The handler has the last word on the height, after text and image.
  List()->DoMeasureHeight(Canvas, height);
  return height;
}

int TKovaCustomListViewer::MeasureItemWidth(TCanvas* Canvas, int AIndex) {
  String text;
  List()->GetItemText(AIndex, text);
  int width = Canvas->TextWidth(text);
  vcl::TCustomImageList* images = List()->ShowImages() ? GetImageList() : nullptr;
  if (images) {
    width += images->Width();
    // The gap belongs between image and text, so a row without text goes without it. Text 50 wide
    // with an image of 16 measures 50 + 16 + 4 + 8 = 78.
    if (!text.empty()) width += 4;
  }
  width += 8;
  List()->DoMeasureWidth(Canvas, AIndex, width);
  return width;
}

void TKovaCustomListViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  TKovaCustomList* list = List();
  // Must come before the measuring, which depends on the canvas font.
  Canvas->SetFont(View()->Font());
  FRowCount = list->GetCount();
  // A handler may answer 0 or less; rows are at least one pixel high.
  FRowHeight = std::max(1, MeasureItemHeight(Canvas));
  // An empty list still takes up the height of one row.
  FVisibleRows = FRowCount == 0 ? 1 : std::min(FRowCount, list->MaxVisibleItems());
  // Rows removed since the last measure: the last page stays full.
  FFirstVisible = std::max(0, std::min(FFirstVisible, FRowCount - FVisibleRows));
  AHeight = FVisibleRows * FRowHeight;
  int width = 0;
  // Measures the rows out of view too, so the width does not depend on the scroll position.
  for (int i = 0; i < FRowCount; ++i) width = std::max(width, MeasureItemWidth(Canvas, i));
  // A width of 0 stands for "no scroll bar" in painting and mouse handling.
  FScrollBarWidth = FVisibleRows < FRowCount ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  width += FScrollBarWidth;
  width = std::max(width, list->MinWidth());
  // The maximum counts only when it exceeds the minimum; a MaxWidth of 0 with a MinWidth of 100
  // sets no limit.
  if (list->MaxWidth() > list->MinWidth() && width > list->MaxWidth()) width = list->MaxWidth();
  AWidth = width;
}

// ---- Painting -----------------------------------------------------------------------------------

void TKovaCustomListViewer::PaintRows(TCanvas* Canvas, int First, int Last, bool FillBelow) {
  const int rowsWidth = FClientWidth - FScrollBarWidth;
  const int top = FLastClientRect.Top;
  const HDC dc = Canvas->Handle();
  int bottom = top;
  for (int row = FFirstVisible; row < FRowCount; ++row) {
    const TRect strip(FLastClientRect.Left, top + (row - FFirstVisible) * FRowHeight,
                      FLastClientRect.Left + rowsWidth,
                      top + (row - FFirstVisible + 1) * FRowHeight);
    // A row that would not fit completely is left out; its space counts as the area below the
    // rows.
    if (strip.Bottom > top + FClientHeight) break;
    // Noted before the First test, so that skipped rows still move the start of the fill down.
    bottom = strip.Bottom;
    if (row < First) continue;
    if (row > Last) break;
    // Saves drawing rows that lie wholly outside the clip region.
    if (!RectVisible(dc, strip.Win())) continue;
    // Set again for each row, since drawing the previous one may have changed the canvas font.
    Canvas->SetFont(View()->Font());
    List()->DrawItem(Canvas, this, FHotRow, row, strip);
  }
  // Only right when the loop ran to the last row: stopping at Last would leave bottom one row
  // further down, over rows still to be kept. Partial repaints therefore pass false.
  if (FillBelow && bottom < top + FClientHeight) {
    Canvas->Brush()->SetColor(vcl::clWindow);
    Canvas->FillRect(
        {FLastClientRect.Left, bottom, FLastClientRect.Left + rowsWidth, top + FClientHeight});
  }
}

void TKovaCustomListViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool, bool,
                                  bool) {
  // Remembered for the direct repaints and the mouse handling, which get no client rectangle of
  // their own.
  FLastClientRect = ClientAreaRect;
  FClientWidth = ClientAreaRect.Width();
  FClientHeight = ClientAreaRect.Height();
  PaintRows(Canvas, FFirstVisible, FRowCount - 1, true);
  if (FScrollBarWidth <= 0) return;
  // Created by the first paint that needs it, so the other methods have to reckon with a null
  // FScrollBar.
  if (!FScrollBar) CreateScrollBar();
  PlaceScrollBar();
  FScrollBar->Paint(Canvas);
}

// Draws at once, outside the window's normal painting, for hot-row changes and scrolling. Painter
// gets a canvas clipped to the viewer, with its origin at the viewer's top left. Nothing is drawn
// while the window has no handle or the viewer is not shown.
template <class F>
void TKovaCustomListViewer::PaintOnWindow(F&& Painter) {
  vcl::TWinControl* window = View()->Window();
  if (!window || !window->HandleAllocated() || !Shown()) return;
  const vcl::WindowDC dc(window->Handle());
  if (!dc) return;
  const vcl::SavedDC saved(dc.Get());
  const TRect& bounds = BoundsRect();
  // Clipping comes before the origin moves: the bounds are in window coordinates and would
  // otherwise be shifted twice.
  IntersectClipRect(dc.Get(), bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
  SetViewportOrgEx(dc.Get(), bounds.Left, bounds.Top, nullptr);
  TCanvas canvas;
  canvas.SetHandle(dc.Get());
  try {
    Painter(&canvas);
  } catch (...) {
    // The canvas must let go of the DC before the DC is released, on this path as on the normal
    // one.
    canvas.SetHandle(nullptr);
    throw;
  }
  canvas.SetHandle(nullptr);
  View()->PaintedOnWindow(bounds);
}

void TKovaCustomListViewer::RepaintRows(int First, int Last) {
  // SetHotRow passes the old and new rows in either order.
  if (First > Last) std::swap(First, Last);
  PaintOnWindow([&](TCanvas* Canvas) { PaintRows(Canvas, First, Last, false); });
}

void TKovaCustomListViewer::CreateScrollBar() {
  FScrollBar = std::make_unique<TKovaScrollBar>();
  FScrollBar->SetKind(kovasbVertical);
  FScrollBar->OnRedrawRequest = [this](vcl::TObject*) {
    PaintOnWindow([&](TCanvas* Canvas) { FScrollBar->Paint(Canvas); });
  };
  // The bar leads and the rows follow: user scrolling changes the bar's position first, and this
  // copies it into FFirstVisible.
  FScrollBar->OnChange = [this](vcl::TObject*) {
    FFirstVisible = FScrollBar->Position();
    RepaintAllRows();
  };
  FScrollBar->OnAutoScroll = [this](vcl::TObject*, int& Step, int& Interval) {
    HandleAutoScroll(Step, Interval);
  };
}

void TKovaCustomListViewer::PlaceScrollBar() {
  FScrollBar->SetBounds({FLastClientRect.Left + FClientWidth - FScrollBarWidth, FLastClientRect.Top,
                         FLastClientRect.Left + FClientWidth, FLastClientRect.Top + FClientHeight});
  // Range and page go first, because SetPosition clamps against them; a new bar would otherwise
  // cut the position down to its old limits. All three count rows.
  FScrollBar->SetRange(FRowCount);
  FScrollBar->SetPage(FVisibleRows);
  FScrollBar->SetPosition(FFirstVisible);
}

// ---- Rows and selection -------------------------------------------------------------------------

int TKovaCustomListViewer::RowAt(int X, int Y) const {
  if (X < 0 || X >= FClientWidth - FScrollBarWidth) return -1;
  // Needs the row height from CalcSize, which is at least 1. With first row 5 and height 15, Y =
  // 40 gives 5 + 2 = 7.
  const int row = FFirstVisible + Y / FRowHeight;
  if (row < FFirstVisible || row >= FFirstVisible + FVisibleRows || row >= FRowCount) return -1;
  return row;
}

void TKovaCustomListViewer::SetHotRow(int AIndex) {
  const int old = std::exchange(FHotRow, AIndex);
  // A -1 on one side is replaced by the other row, so going from none to row 4 repaints only row
  // 4. Going from 2 to 5 repaints all of 2 to 5.
  RepaintRows(old < 0 ? AIndex : old, AIndex < 0 ? old : AIndex);
}

void TKovaCustomListViewer::SelectionChanged(int AIndex) {
  // FChanging stops a second entry while HoverChanged or the scrolling below is still running.
  if (FChanging || AIndex == FHotRow) return;
  FChanging = true;
  try {
    FHotRow = AIndex;
    List()->HoverChanged(AIndex);
    MakeVisible(AIndex);
    FFirstVisible = FScrollBar ? FScrollBar->Position() : 0;
    // Needed even when nothing scrolled, since the highlight has moved.
    RepaintAllRows();
  } catch (...) {
    FChanging = false;
    throw;
  }
  FChanging = false;
}

void TKovaCustomListViewer::MakeVisible(int AIndex) {
  if (AIndex < 0 || AIndex >= FRowCount || !FScrollBar) return;
  if (AIndex >= FFirstVisible && AIndex < FFirstVisible + FVisibleRows) return;
  // Scrolls by the least amount: with rows 0 to 4 in view, row 7 makes 3 the first row, so 3 to 7
  // are shown.
  FScrollBar->SetPositionByUser(AIndex < FFirstVisible ? AIndex : AIndex - FVisibleRows + 1);
}

// ---- Keyboard -----------------------------------------------------------------------------------

void TKovaCustomListViewer::KeyDown(WORD& Key, vcl::TShiftState) {
  // Also keeps the clamp at the end valid, which needs an upper bound of at least 0.
  if (FRowCount == 0) return;
  int row = FHotRow;
  switch (Key) {
    case VK_RETURN:
      // Return leaves Key as it is, while the movement keys set it to 0 to mark it as used.
      List()->SetItemIndex(FHotRow);
      return;
    case VK_PRIOR:
      row -= FVisibleRows;
      break;
    case VK_NEXT:
      row += FVisibleRows;
      break;
    case VK_END:
      row = FRowCount - 1;
      break;
    case VK_HOME:
      row = 0;
      break;
    case VK_UP:
      --row;
      break;
    case VK_DOWN:
      ++row;
      break;
    default:
      return;
  }
  Key = 0;
  // Clamping lets the cases above overshoot. Page Down from row 3 with 5 visible of 7 rows gives
  // 8, which becomes 6; Down with no hot row gives 0.
  List()->SetItemIndex(std::clamp(row, 0, FRowCount - 1));
}

// ---- Mouse --------------------------------------------------------------------------------------

void TKovaCustomListViewer::MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
  const int barLeft = FClientWidth - FScrollBarWidth;
  // The width is checked as well, because the bar object stays after the rows have come to fit
  // without it.
  if (FScrollBar && FScrollBarWidth > 0 && X >= barLeft) {
    FDraggingInScrollBar = true;
    FScrollBar->MouseDown(vcl::mbLeft, X - barLeft, Y);
    MouseDownOnMenu = false;
  } else {
    FDragging = true;
    // Makes the pressed row hot at once, without waiting for the mouse to move.
    MouseMove(X, Y);
  }
  TKovaItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
  // With the capture, moves and the release outside the viewer still arrive here, which dragging
  // and auto-scroll need.
  View()->CaptureMouse(this);
}

int TKovaCustomListViewer::UpdateAutoScroll(int Y) {
  if (!FDragging || (Y >= 0 && Y < FClientHeight)) {
    FScrollBar->StopAutoScroll();
    return 0;
  }
  const bool above = Y < 0;
  // Distance past the nearest row edge: with a height of 75, Y = 84 is 84 - 74 = 10 pixels below,
  // so one row every 100 ms.
  const TAutoScrollRate rate = AutoScrollRate(above ? -Y : Y - (FClientHeight - 1));
  const int step = (above ? -1 : 1) * rate.Step;
  const bool room = above ? FFirstVisible > 0 : FFirstVisible + FVisibleRows < FRowCount;
  if (room)
    FScrollBar->StartAutoScroll(step, rate.Interval);
  else
    FScrollBar->StopAutoScroll();
  // Returned even when there is no room left to scroll, so the caller still adjusts the hover row
  // at the end of the list.
  return step;
}

void TKovaCustomListViewer::MouseMove(int X, int Y) {
  if (FDraggingInScrollBar) {
    FScrollBar->MouseMove(X + FScrollBarWidth - FClientWidth, Y);
    return;
  }
  // The button went down elsewhere and the mouse was dragged in here; the viewer takes over that
  // drag.
  if (View()->Capture() != this && (GetKeyState(VK_LBUTTON) & 0x8000) != 0) {
    View()->CaptureMouse(this);
    FDragging = true;
  }
  int row = RowAt(X, Y);
  if (FScrollBar)
    if (const int step = UpdateAutoScroll(Y)) AdjustAutoScrollHover(row, step);
  // During a drag, leaving the rows clears the hot row; in plain hovering the last hot row stays.
  if ((FDragging || row != -1) && row != FHotRow) {
    SetHotRow(row);
    List()->HoverChanged(row);
  }
}

void TKovaCustomListViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
  if (FScrollBar) FScrollBar->StopAutoScroll();
  if (FDraggingInScrollBar) {
    TKovaItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
    FScrollBar->MouseUp(vcl::mbLeft, X + FScrollBarWidth - FClientWidth, Y);
    View()->RootView()->ClearDoneAction();
    FDraggingInScrollBar = false;
    return;
  }
  if (!FDragging) return;
  FDragging = false;
  // Released away from every row: nothing is chosen and the menu stays open.
  if (FHotRow < 0) return;
  // Choosing an item can run handlers that destroy this viewer, so the weak reference is checked
  // before members are used again, and once more after the inherited MouseUp.
  const tb::TTBWeakRef<tb::TTBItemViewer> self = Ref();
  List()->SetItemIndex(FHotRow);
  if (!self) return;
  TKovaItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
  if (self) View()->RootView()->MuteDoneAction();
}

void TKovaCustomListViewer::MouseWheel(int WheelDelta, int, int) {
  if (!FScrollBar) return;
  // Collects partial turns from fine-grained wheels: two deltas of 60 make one notch of 120. A
  // delta of -300 scrolls two rows down and keeps -60 for the next message.
  FWheelRemainder += WheelDelta;
  while (std::abs(FWheelRemainder) >= WHEEL_DELTA) {
    const int notch = FWheelRemainder > 0 ? 1 : -1;
    FWheelRemainder -= notch * WHEEL_DELTA;
    FScrollBar->SetPositionByUser(FScrollBar->Position() - notch);
  }
}

// ---- Auto-scroll ------------------------------------------------------------------------------

void TKovaCustomListViewer::AdjustAutoScrollHover(int& AIndex, int) { AIndex = -1; }

void TKovaCustomListViewer::HandleAutoScroll(int&, int&) {}

void TKovaUndoListViewer::AdjustAutoScrollHover(int& AIndex, int Direction) {
  // Takes the row at the edge towards which the list scrolls, so the selection reaches as far as
  // the rows in view.
  if (Direction < 0) AIndex = FirstVisibleRow();
  if (Direction > 0) AIndex = FirstVisibleRow() + VisibleRows() - 1;
}

void TKovaUndoListViewer::HandleAutoScroll(int& Direction, int&) {
  // Runs after each auto-scroll move, when the first visible row is already updated, so the hot
  // row advances with the list even if the mouse stands still.
  int row = HotRow();
  AdjustAutoScrollHover(row, Direction);
  SetHotRow(row);
  List()->HoverChanged(row);
}

}  // namespace kova
