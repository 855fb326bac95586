// The tool palette's viewer: measuring, cell rectangles, hit tests, painting, the keyboard, the
// mouse and the cell hints.
#include "items/KovaToolPals.h"

namespace kova {

using vcl::TCanvas;

namespace {

int Metric(int Index) { return CurrentTheme->GetIntMetric(Index); }

// Keys that move to the first cell while none is current.
bool IsNavigationKey(WORD Key) {
  switch (Key) {
    case VK_RETURN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The assertion backs the unchecked cast in Palette(). The counts are copied so that cell checks
// have a grid to work with before the first Measure.
TKovaToolViewer::TKovaToolViewer(tb::TTBView* AView, tb::TTBCustomItem* AItem)
    : TKovaItemViewer(AView, AItem) {
  vcl::Assert(dynamic_cast<TKovaCustomToolPalette*>(AItem) != nullptr, L"KovaToolPals");
  FColCount = Palette()->ColCount();
  FRowCount = Palette()->RowCount();
}

TKovaCustomToolPalette* TKovaToolViewer::Palette() const {
  return static_cast<TKovaCustomToolPalette*>(Item());
}

// ---- Measuring ------------------------------------------------------------------------------

void TKovaToolViewer::CalcImageSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  if (const vcl::TCustomImageList* images = GetImageList()) {
    AWidth = images->Width();
    AHeight = images->Height();
  } else {
    AWidth = AHeight = 16;
  }
  Palette()->DoCalcImageSize(Canvas, AWidth, AHeight);
}

void TKovaToolViewer::CalcCellSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  CalcImageSize(Canvas, AWidth, AHeight);
  Palette()->DoCalcCellSize(Canvas, AWidth, AHeight);
  // Leaves three pixels on each side of the image, which Paint centres in the cell. A 12-pixel
  // swatch gives an 18-pixel cell, so 8 x 5 swatches take 144 x 90 pixels outside a menu.
  AWidth += 6;
  AHeight += 6;
}

// In a menu the cells start where the captions of the other lines do.
void TKovaToolViewer::Measure(TCanvas* Canvas) {
  FIndent = IsMenu() ? Metric(METRIC_MENU_IMAGE_GAP) + GetPopupMargin(this) +
                           Metric(METRIC_MENU_TEXT_GAP) - 3
                     : 0;
  // The viewer works from its own copy of the counts. Painting, hit tests and keys see a new grid
  // size only after this has run.
  FColCount = Palette()->ColCount();
  FRowCount = Palette()->RowCount();
  CalcCellSize(Canvas, FCellWidth, FCellHeight);
}

void TKovaToolViewer::CalcSize(TCanvas* Canvas, int& AWidth, int& AHeight) {
  Measure(Canvas);
  AWidth = FCellWidth * FColCount + FIndent + (IsMenu() ? Metric(METRIC_MENU_SHORTCUT_GAP) : 0);
  AHeight = FCellHeight * FRowCount;
  AWidth = std::max(AWidth, 8);
  AHeight = std::max(AHeight, 8);
}

// ---- Cells ----------------------------------------------------------------------------------

void TKovaToolViewer::GetCellRect(const TRect& ClientRect, int ACol, int ARow, TRect& R) {
  if (!Palette()->Stretch()) {
    R = vcl::Bounds(ClientRect.Left + FIndent + ACol * FCellWidth,
                    ClientRect.Top + ARow * FCellHeight, FCellWidth, FCellHeight);
    return;
  }
  const int w = ClientRect.Width(), h = ClientRect.Height();
  R.Left = ClientRect.Left + FIndent + w * ACol / FColCount;
  // Multiplying before dividing spreads the leftover pixels and makes each row end where the next
  // begins. A height of 92 with 5 rows gives tops at 0, 18, 36, 55 and 73, and the last bottom at
  // 92.
  R.Top = ClientRect.Top + h * ARow / FRowCount;
  R.Right = ClientRect.Left + w * (ACol + 1) / FColCount;
  R.Bottom = ClientRect.Top + h * (ARow + 1) / FRowCount;
}

// Decides for painting, hit tests and keys alike whether a cell exists. Cells are numbered by row,
// so with 8 columns cell {2, 1} is image 10 and is hidden when the list holds only 10 images. The
// palette has the last word, but only for cells inside the grid.
bool TKovaToolViewer::IsCellVisible(TPoint Cell) {
  if (Cell.X < 0 || Cell.X >= FColCount || Cell.Y < 0 || Cell.Y >= FRowCount) return false;
  bool visible = true;
  if (!Palette()->HasPaletteOption(tpoCustomImages))
    if (const vcl::TCustomImageList* images = GetImageList())
      visible = Cell.X + Cell.Y * FColCount < images->Count();
  Palette()->DoGetCellVisible(Cell.X, Cell.Y, visible);
  return visible;
}

// Takes a point relative to the viewer's top left corner. With 18-pixel cells and no indent, (40,
// 20) is cell {2, 1}. A point to the right of the grid yields a column past the last one, which
// the final visibility check turns into NoCell.
TPoint TKovaToolViewer::CellAt(int X, int Y) {
  TPoint cell{0, 0};
  // Skipped while there is no cell size to divide by; the point then counts as cell {0, 0}.
  if (FCellWidth > 0 && FCellHeight > 0) {
    // Left of the cells, or above them, is no cell (not column or row 0 by truncation).
    if (X < FIndent || Y < 0) return NoCell;
    if (Palette()->Stretch()) {
      const int w = BoundsRect().Width(), h = BoundsRect().Height();
      if (w <= 0 || h <= 0) return NoCell;
      cell = {(X - FIndent) * FColCount / w, Y * FRowCount / h};
    } else {
      cell = {(X - FIndent) / FCellWidth, Y / FCellHeight};
    }
  }
  return IsCellVisible(cell) ? cell : NoCell;
}

// Measures the cell in a rectangle that starts at zero and then moves it to the viewer's place in
// the view, which gives the coordinates InvalidateArea and the hint rectangle use.
TRect TKovaToolViewer::WindowCellRect(TPoint Cell) {
  const TRect bounds = BoundsRect();
  TRect r;
  GetCellRect({0, 0, bounds.Width(), bounds.Height()}, Cell.X, Cell.Y, r);
  r.Offset(bounds.Left, bounds.Top);
  return r;
}

// ---- Painting -------------------------------------------------------------------------------

void TKovaToolViewer::DrawCellImage(TCanvas* Canvas, const TRect& ARect, const TItemDrawInfo& Info,
                                    int ARow, int ACol) {
  TKovaCustomToolPalette* palette = Palette();
  if (!palette->HasPaletteOption(tpoCustomImages)) {
    vcl::TCustomImageList* images = GetImageList();
    // The same numbering by row as in IsCellVisible. The bound is tested again because the palette
    // can declare a cell visible that has no image.
    const int index = ACol + ARow * palette->ColCount();
    if (images && index < images->Count())
      CurrentTheme->DrawItemImage(Canvas, ARect, Info, images, index);
  }
  // Runs after the list image, so the palette's own drawing lies on top of it.
  palette->DoDrawCellImage(Canvas, ARect, ACol, ARow, Info);
}

void TKovaToolViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected,
                            bool IsPushed, bool) {
  TKovaCustomToolPalette* palette = Palette();
  TItemDrawInfo info;
  info.ViewType = GetViewType(View());
  info.ItemOptions = palette->HasState(vcl::csDesigning) ? ITEM_DESIGNING : 0;
  // While the view is being customized the cells are drawn as enabled even if the palette is not.
  info.Enabled = palette->Enabled() || View()->Customizing();
  info.ImageShown = true;
  CalcImageSize(Canvas, info.ImageWidth, info.ImageHeight);
  if (IsMenu()) {
    info.PopupMargin = GetPopupMargin(this);
    CurrentTheme->DrawMenuItemFrame(Canvas, ClientAreaRect, info);
  }
  // Refreshes the indent, counts and cell size that GetCellRect and the loops below depend on, so
  // it has to come before them.
  Measure(Canvas);

  // A disabled palette shows where the keyboard is, not where the mouse is.
  uint8_t hover = HOVER_NONE;
  if (IsSelected)
    hover =
        info.Enabled ? HOVER_MOUSE : (View()->MouseOverSelected() ? HOVER_NONE : HOVER_KEYBOARD);
  const TPoint selected = palette->SelectedCell();
  for (int row = 0; row < FRowCount; ++row) {
    for (int col = 0; col < FColCount; ++col) {
      const TPoint cell{col, row};
      if (!IsCellVisible(cell)) continue;
      // Each cell starts from a fresh copy, so the hot, pushed and checked state of one cell
      // cannot carry over to the next.
      TItemDrawInfo cellInfo = info;
      const bool hot = hover != HOVER_NONE && cell == FHotCell;
      cellInfo.HoverKind = hot ? hover : HOVER_NONE;
      cellInfo.Pushed = hot && IsPushed;
      cellInfo.Checked = cell == selected;
      TRect r;
      GetCellRect(ClientAreaRect, col, row, r);
      CurrentTheme->DrawItemButton(Canvas, r, cellInfo);
      const TRect image =
          vcl::Bounds((r.Left + r.Right - info.ImageWidth) / 2,
                      (r.Top + r.Bottom - info.ImageHeight) / 2, info.ImageWidth, info.ImageHeight);
      DrawCellImage(Canvas, image, cellInfo, row, col);
    }
  }
}

// ---- Keyboard -------------------------------------------------------------------------------

// Arriving by keyboard in a menu: from below the last existing cell is hot, from above the first.
void TKovaToolViewer::Entering(tb::TTBItemViewer* OldSelected) {
  FHotCell = NoCell;
  if (OldSelected && !View()->MouseOverSelected() && HasViewKind(GetViewType(View()), VIEW_POPUP)) {
    if (View()->IndexOf(OldSelected) > View()->IndexOf(this)) {
      // Walks backwards by row until a cell exists. With 8 x 5 cells and 34 images it starts at
      // {7, 4}, number 39, and stops at {1, 4}, number 33. The walk ends at {0, 0} even if that
      // cell is hidden.
      TPoint cell{FColCount - 1, FRowCount - 1};
      while ((cell.X > 0 || cell.Y > 0) && !IsCellVisible(cell))
        cell = cell.X > 0 ? TPoint{cell.X - 1, cell.Y} : TPoint{FColCount - 1, cell.Y - 1};
      FHotCell = cell;
    } else {
      FHotCell = {0, 0};
    }
  }
  TKovaItemViewer::Entering(OldSelected);
}

// Moves from the hot cell, or from the selected one if no cell is hot. With neither, a navigation
// key goes to the first cell, and other keys go to the inherited handler.
void TKovaToolViewer::KeyDown(WORD& Key, vcl::TShiftState Shift) {
  TPoint current = NoCell;
  if (IsCellVisible(FHotCell))
    current = FHotCell;
  else if (IsCellVisible(Palette()->SelectedCell()))
    current = Palette()->SelectedCell();

  TPoint target;
  if (current.X < 0) {
    if (!IsNavigationKey(Key)) return TKovaItemViewer::KeyDown(Key, Shift);
    target = {0, 0};
  } else {
    const int c = current.X, r = current.Y;
    switch (Key) {
      case VK_RETURN:
        // The view then runs the item, which closes the menu.
        if (IsCellVisible(FHotCell)) Palette()->HandleCellClick(FHotCell.X, FHotCell.Y);
        return;
      case VK_PRIOR:
        target = {c, 0};
        break;
      case VK_NEXT:
        target = {c, FRowCount - 1};
        break;
      case VK_HOME:
        target = {0, r};
        break;
      case VK_END:
        target = {FColCount - 1, r};
        break;
      case VK_LEFT:
        // Left and Right wrap between rows. With 8 columns, Left from {0, 1} goes to {7, 0}; from
        // {0, 0} it gives row -1, which the visibility check below rejects.
        target = c > 0 ? TPoint{c - 1, r} : TPoint{FColCount - 1, r - 1};
        break;
      case VK_RIGHT:
        target = c < FColCount - 1 ? TPoint{c + 1, r} : TPoint{0, r + 1};
        break;
      case VK_UP:
        target = {c, r - 1};
        break;
      case VK_DOWN:
        target = {c, r + 1};
        break;
      default:
        return TKovaItemViewer::KeyDown(Key, Shift);
    }
  }
  // Past the edge of the grid the key is left to the view, which moves to the next item.
  if (target == current || !IsCellVisible(target)) return;
  // Zero marks the key as handled, so the view does not also move to another item.
  Key = 0;
  FHotCell = target;
  // Only the highlight moved, so the change is reported without asking for a new layout.
  Item()->Change(false);
}

// ---- Mouse ----------------------------------------------------------------------------------

void TKovaToolViewer::SetHotCell(TPoint Cell) {
  if (Cell == FHotCell) return;
  const TPoint old = FHotCell;
  FHotCell = Cell;
  if (!Shown() || BoundsRect().IsEmpty()) return;
  for (const TPoint cell : {old, Cell})
    if (cell.X >= 0) View()->InvalidateArea(WindowCellRect(cell));
}

void TKovaToolViewer::MouseMove(int X, int Y) { SetHotCell(CellAt(X, Y)); }

void TKovaToolViewer::MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
  // Makes the cell under the pointer hot before the press is handled, so Paint shows that cell as
  // pushed.
  MouseMove(X, Y);
  TKovaItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
  View()->CaptureMouse(this);
}

// A release that ends no press of this menu (the one that opened it) picks nothing.
void TKovaToolViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
  if (MouseWasDownOnMenu) {
    // The click runs the palette's handlers, which may destroy this viewer. The weak reference
    // tells afterwards whether members may still be touched.
    const tb::TTBWeakRef<tb::TTBItemViewer> alive = Ref();
    const TPoint cell = CellAt(X, Y);
    if (cell.X >= 0) Palette()->HandleCellClick(cell.X, cell.Y);
    if (!alive) return;
    View()->ExecuteViewer(this);
  }
  TKovaItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
}

// ---- Hints ----------------------------------------------------------------------------------

void TKovaToolViewer::Dispatch(vcl::TMessage& Message) {
  if (Message.Msg != vcl::CM_HINTSHOW) return TKovaItemViewer::Dispatch(Message);
  auto& info = *reinterpret_cast<vcl::THintInfo*>(Message.LParam);
  // Emptied first, so a point on no cell, or a cell without hint text, shows no hint.
  info.HintStr.clear();
  const TPoint cell =
      CellAt(info.CursorPos.X - BoundsRect().Left, info.CursorPos.Y - BoundsRect().Top);
  if (cell.X < 0) return;
  // The hint follows the pointer from cell to cell.
  info.CursorRect = WindowCellRect(cell);
  Palette()->GetCellHint(cell.X, cell.Y, info.HintStr);
}

// Reports the selected cell's hint text as the accessible value, for a colour palette the colour's
// name. It changes along with the event SetSelectedCell raises. Without a selection it returns
// false and leaves Value untouched.
bool TKovaToolViewer::GetAccValue(String& Value) const {
  const TPoint cell = Palette()->SelectedCell();
  if (cell.X < 0) return false;
  Value.clear();
  Palette()->GetCellHint(cell.X, cell.Y, Value);
  return true;
}

}  // namespace kova
