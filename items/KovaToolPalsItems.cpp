// The tool palette item: its grid, options, selected cell and events.
#include <algorithm>

#include "items/KovaToolPals.h"

namespace kova {

namespace {
TRowColCount ClampRowColCount(int Value) {
  return TRowColCount(std::clamp(Value, MinRowColCount, MaxRowColCount));
}
}  // namespace

// Shared by the setters whose value affects the layout. The change is signalled only for a real
// difference, so a count that clamps to the current one has no effect.
template <class T>
void TKovaCustomToolPalette::SetAndRemeasure(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  Change(true);
}

void TKovaCustomToolPalette::SetColCount(int Value) {
  SetAndRemeasure(FColCount, ClampRowColCount(Value));
}

void TKovaCustomToolPalette::SetRowCount(int Value) {
  SetAndRemeasure(FRowCount, ClampRowColCount(Value));
}

void TKovaCustomToolPalette::SetPaletteOptions(TKovaToolPaletteOptions Value) {
  SetAndRemeasure(FPaletteOptions, Value);
}

// Does not test for the same cell, so choosing it again repeats the accessibility event and
// OnChange. The cell is stored first because DoChange overrides read it back; NoCell clears the
// selection.
void TKovaCustomToolPalette::SetSelectedCell(TPoint Cell) {
  FSelectedCell = Cell;
  Change(true);
  NotifyAccEvent(EVENT_OBJECT_VALUECHANGE);
  DoChange();
}

std::unique_ptr<tb::TTBItemViewer> TKovaCustomToolPalette::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaToolViewer>(View, this);
}

// Leaves the size as the viewer computed it; an override changes it before the viewer adds its
// margin.
void TKovaCustomToolPalette::DoCalcCellSize(vcl::TCanvas*, int&, int&) {}

void TKovaCustomToolPalette::DoCalcImageSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) {
  if (OnCalcImageSize) OnCalcImageSize(this, Canvas, AWidth, AHeight);
}

// The cell is passed by reference, so an override can redirect the click: HandleCellClick selects
// whatever cell comes back. Without a handler the click is allowed.
bool TKovaCustomToolPalette::DoCellClick(int& ACol, int& ARow) {
  bool allowChange = true;
  if (OnCellClick) OnCellClick(this, ACol, ARow, allowChange);
  return allowChange;
}

void TKovaCustomToolPalette::DoChange() {
  if (OnChange) OnChange(this);
}

void TKovaCustomToolPalette::DoDrawCellImage(vcl::TCanvas* Canvas, const TRect& ARect, int ACol,
                                             int ARow, const TItemDrawInfo& Info) {
  if (OnDrawCellImage)
    OnDrawCellImage(this, Canvas, ARect, ACol, ARow, Info.Checked, Info.HoverKind != HOVER_NONE,
                    Info.Enabled);
}

// Visible arrives holding the viewer's own answer, which stands when no handler is assigned.
void TKovaCustomToolPalette::DoGetCellVisible(int ACol, int ARow, bool& Visible) {
  if (OnGetCellVisible) OnGetCellVisible(this, ACol, ARow, Visible);
}

void TKovaCustomToolPalette::GetCellHint(int ACol, int ARow, String& HintText) {
  if (OnGetCellHint) OnGetCellHint(this, ACol, ARow, HintText);
}

// Called by the viewer for a mouse release on a cell and for Return on the hot cell. With
// tpoNoAutoSelect an allowed click still returns true but leaves the selection to the handler.
bool TKovaCustomToolPalette::HandleCellClick(int ACol, int ARow) {
  const bool allowed = DoCellClick(ACol, ARow);
  if (allowed && !HasPaletteOption(tpoNoAutoSelect)) SetSelectedCell({ACol, ARow});
  return allowed;
}

}  // namespace kova
