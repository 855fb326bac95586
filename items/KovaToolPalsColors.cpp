// Colour sets, the default set of 8 x 5 named colours, and the colour palette.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "framework/KovaUtils.h"
#include "items/KovaToolPals.h"

namespace kova {

namespace {

// Null until KovaToolPalsInitialize runs and again after KovaToolPalsFinalize. DefaultColorSet
// asserts on it, so a palette can only be constructed between those two calls.
std::unique_ptr<TKovaDefaultColorSet> TheDefaultColorSet;

// The colour's value to compare: a system colour's current one; clNone stays clNone.
TColor ComparableColor(TColor Color) { return vcl::ColorToRGB(Color); }

struct TNamedColor {
  const wchar_t* Name;
  TColor Color;
};

// These bounds size the table, the range check in TKovaDefaultColorSet::GetColorInfo and the grid
// that set announces, so the three stay in step.
constexpr int DefaultCols = 8, DefaultRows = 5;

// By row, then column; values are $BBGGRR.
constexpr TNamedColor DefaultColors[DefaultRows][DefaultCols] = {
    {{L"Black", 0x000000},
     {L"Brown", 0x003399},
     {L"Olive Green", 0x003333},
     {L"Dark Green", 0x003300},
     {L"Dark Teal", 0x663300},
     {L"Dark blue", 0x800000},
     {L"Indigo", 0x993333},
     {L"Gray-80%", 0x333333}},
    {{L"Dark Red", 0x000080},
     {L"Orange", 0x0066FF},
     {L"Dark Yellow", 0x008080},
     {L"Green", 0x008000},
     {L"Teal", 0x808000},
     {L"Blue", 0xFF0000},
     {L"Blue-Gray", 0x996666},
     {L"Gray-50%", 0x808080}},
    {{L"Red", 0x0000FF},
     {L"Light Orange", 0x0099FF},
     {L"Lime", 0x00CC99},
     {L"Sea Green", 0x669933},
     {L"Aqua", 0xCCCC33},
     {L"Light Blue", 0xFF6633},
     {L"Violet", 0x800080},
     {L"Gray-40%", 0x969696}},
    {{L"Pink", 0xFF00FF},
     {L"Gold", 0x00CCFF},
     {L"Yellow", 0x00FFFF},
     {L"Bright Green", 0x00FF00},
     {L"Turquoise", 0xFFFF00},
     {L"Sky Blue", 0xFFCC00},
     {L"Plum", 0x663399},
     {L"Gray-25%", 0xC0C0C0}},
    {{L"Rose", 0xCC99FF},
     {L"Tan", 0x99CCFF},
     {L"Light Yellow", 0x99FFFF},
     {L"Light Green", 0xCCFFCC},
     {L"Light Turquoise", 0xFFFFCC},
     {L"Pale Blue", 0xFFCC99},
     {L"Lavender", 0xFF99CC},
     {L"White", 0xFFFFFF}},
};

}  // namespace

// TColor keeps red in its lowest byte, so the bytes are written from low to high to give the usual
// #RRGGBB order: 0x003399 becomes #993300. A system colour is resolved to its current value first.
String ColorToHexText(TColor Color) {
  const uint32_t rgb = uint32_t(ComparableColor(Color));
  // Holds exactly the hash sign, six digits and the terminating null.
  wchar_t text[8];
  std::swprintf(text, 8, L"#%02X%02X%02X", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  return text;
}

// ---- Colour sets ----------------------------------------------------------------------------

// The palettes drop the set while it is still whole.
TKovaCustomColorSet::~TKovaCustomColorSet() { Destroying(); }

// Stores the new counts before telling the palettes, so a handler that runs during the loop
// already reads the new size from the set. Each palette remeasures only if its own count really
// changes.
void TKovaCustomColorSet::SetGridSize(int ACols, int ARows) {
  FColCount = ACols;
  FRowCount = ARows;
  // A palette may leave the list when its counts change (its handlers run).
  const std::vector<TKovaColorPalette*> palettes = FPalettes;
  for (TKovaColorPalette* palette : palettes) {
    // Looks the pointer up in the live list without dereferencing it, because a palette that left
    // during an earlier step may no longer exist.
    if (std::find(FPalettes.begin(), FPalettes.end(), palette) == FPalettes.end()) continue;
    palette->SetColCount(ACols);
    palette->SetRowCount(ARows);
  }
}

// Searches the cells row by row through the virtual GetColorInfo, so a derived set's own colours
// are found too, and the first match wins. In the default set 0x0066FF gives Orange, while
// 0x123456 matches nothing and gives #563412.
void TKovaCustomColorSet::GetColorName(TColor AColor, String& Name) {
  if (AColor == vcl::clNone) {
    Name = L"None";
    return;
  }
  // Only the three colour bytes take part in the comparison. clNone has to be handled before this
  // mask, since in the VCL its low three bytes are all set and it would pass for white.
  const TColor wanted = ComparableColor(AColor) & 0xFFFFFF;
  for (int row = 0; row < FRowCount; ++row) {
    for (int col = 0; col < FColCount; ++col) {
      String name;
      TColor color = vcl::clNone;
      GetColorInfo(col, row, name, color);
      if (color == vcl::clNone || (ComparableColor(color) & 0xFFFFFF) != wanted) continue;
      // A cell may have a colour but no name; the hex text then stands in for it.
      Name = name.empty() ? ColorToHexText(wanted) : name;
      return;
    }
  }
  Name = ColorToHexText(wanted);
}

// Both outputs are reset before the event, so with no handler, or one that sets nothing, the cell
// counts as empty: clNone and no name.
void TKovaCustomColorSet::GetColorInfo(int ACol, int ARow, String& Name, TColor& Color) {
  Name.clear();
  Color = vcl::clNone;
  if (OnGetColorInfo) OnGetColorInfo(this, ACol, ARow, Name, Color);
}

// The local colour starts uninitialised, so every override of GetColorInfo must assign Color on
// all paths, as the two here do.
TColor TKovaCustomColorSet::ColorAt(int ACol, int ARow) {
  String name;
  TColor color;
  GetColorInfo(ACol, ARow, name, color);
  return color;
}

String TKovaCustomColorSet::NameAt(int ACol, int ARow) {
  String name;
  TColor color;
  GetColorInfo(ACol, ARow, name, color);
  return name;
}

TKovaDefaultColorSet::TKovaDefaultColorSet(vcl::TComponent* AOwner) : TKovaCustomColorSet(AOwner) {
  SetGridSize(DefaultCols, DefaultRows);
}

// Cells outside the table answer clNone instead of failing. A palette grid larger than 8 x 5
// therefore just gets invisible cells.
void TKovaDefaultColorSet::GetColorInfo(int ACol, int ARow, String& Name, TColor& Color) {
  if (ACol < 0 || ACol >= DefaultCols || ARow < 0 || ARow >= DefaultRows) {
    Name.clear();
    Color = vcl::clNone;
    return;
  }
  Name = DefaultColors[ARow][ACol].Name;
  Color = DefaultColors[ARow][ACol].Color;
}

TKovaCustomColorSet* DefaultColorSet() {
  vcl::Assert(TheDefaultColorSet != nullptr, L"KovaToolPals");
  return TheDefaultColorSet.get();
}

void KovaToolPalsInitialize() {
  TheDefaultColorSet = std::make_unique<TKovaDefaultColorSet>(nullptr);
}

// From here on DefaultColorSet asserts, so no palette without a set of its own may ask for colours
// or names any more.
void KovaToolPalsFinalize() { TheDefaultColorSet.reset(); }

// ---- Colour palette -------------------------------------------------------------------------

TKovaColorPalette::TKovaColorPalette(vcl::TComponent* AOwner) : TKovaCustomToolPalette(AOwner) {
  // A new palette has no set of its own and takes the size of the default one, 8 columns by 5
  // rows.
  const TKovaCustomColorSet* set = DefaultColorSet();
  SetColCount(set->ColCount());
  SetRowCount(set->RowCount());
  SetOptions(Options() | tb::tboShowHint);
  // With custom images the viewer neither draws from an image list nor hides cells beyond its end;
  // DoDrawCellImage and DoGetCellVisible below decide both.
  SetPaletteOptions(PaletteOptions() | tpoCustomImages);
}

TKovaColorPalette::~TKovaColorPalette() { LeaveColorSet(); }

// Undoes what SetColorSet set up: the entry in the set's list and the free notification. It does
// not remeasure or signal a change, which lets the destructor use it as well.
void TKovaColorPalette::LeaveColorSet() {
  if (!FColorSet) return;
  auto& list = FColorSet->FPalettes;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  RemoveFreeNotification(FColorSet);
  FColorSet = nullptr;
}

// Passing null returns the palette to the default set, which is used without being registered in
// its FPalettes list.
void TKovaColorPalette::SetColorSet(TKovaCustomColorSet* Value) {
  if (Value == FColorSet) return;
  LeaveColorSet();
  if (Value) {
    FColorSet = Value;
    FreeNotification(Value);
    Value->FPalettes.push_back(this);
  }
  const TKovaCustomColorSet* set = EffectiveColorSet();
  SetColCount(set->ColCount());
  SetRowCount(set->RowCount());
  // Needed even when both counts stay the same, since the new set can have other colours and the
  // setters above do nothing for equal counts.
  Change(true);
}

void TKovaColorPalette::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  TKovaCustomToolPalette::Notification(AComponent, Operation);
  // Reached when the set announces its destruction. The palette falls back to the default set, and
  // LeaveColorSet can still edit the dying set's list because the set's destructor calls
  // Destroying before its members go.
  if (Operation == vcl::opRemove && AComponent && AComponent == FColorSet) SetColorSet(nullptr);
}

TKovaCustomColorSet* TKovaColorPalette::EffectiveColorSet() const {
  return FColorSet ? FColorSet : DefaultColorSet();
}

String TKovaColorPalette::GetColorName(TColor AColor) const {
  String name;
  EffectiveColorSet()->GetColorName(AColor, name);
  return name;
}

TColor TKovaColorPalette::GetCellColor(int ACol, int ARow) {
  return EffectiveColorSet()->ColorAt(ACol, ARow);
}

// Returns the first match by row, or NoCell for clNone and for colours the set lacks. Both sides
// are resolved first, so a system colour finds a cell holding the same current value.
TPoint TKovaColorPalette::FindCell(TColor AColor) {
  const TColor wanted = ComparableColor(AColor);
  if (wanted == vcl::clNone) return NoCell;
  for (int row = 0; row < RowCount(); ++row)
    for (int col = 0; col < ColCount(); ++col) {
      const TColor color = GetCellColor(col, row);
      if (color != vcl::clNone && ComparableColor(color) == wanted) return {col, row};
    }
  return NoCell;
}

void TKovaColorPalette::SetColor(TColor Value) {
  if (Value == FColor) return;
  // Stored before the selection moves, because SetSelectedCell ends in DoChange and an OnChange
  // handler should read the new colour.
  FColor = Value;
  SetSelectedCell(FindCell(Value));
}

void TKovaColorPalette::DoCalcImageSize(vcl::TCanvas*, int& AWidth, int& AHeight) {
  AWidth = AHeight = 12;
}

// Writes the field, not through SetColor: selecting the swatch again would fire OnChange twice.
void TKovaColorPalette::DoChange() {
  const TPoint cell = SelectedCell();
  // With no selected cell the field is left alone. That is how SetColor keeps a colour outside the
  // set: FindCell gives NoCell and FColor stays as assigned.
  if (cell.X >= 0) FColor = GetCellColor(cell.X, cell.Y);
  TKovaCustomToolPalette::DoChange();
}

void TKovaColorPalette::DoDrawCellImage(vcl::TCanvas* Canvas, const TRect& ARect, int ACol,
                                        int ARow, const TItemDrawInfo& Info) {
  TRect r = ARect;
  FrameRectEx(Canvas, r, vcl::clBtnShadow, true);
  // A disabled palette shows only the frames of its swatches.
  if (Info.Enabled) FillRectEx(Canvas, r, GetCellColor(ACol, ARow));
}

void TKovaColorPalette::DoGetCellVisible(int ACol, int ARow, bool& Visible) {
  // Overrides whatever the viewer proposed. Cells without a colour are not painted, cannot be hit
  // by the mouse and stop the arrow keys.
  Visible = GetCellColor(ACol, ARow) != vcl::clNone;
}

void TKovaColorPalette::GetCellHint(int ACol, int ARow, String& HintText) {
  HintText = EffectiveColorSet()->NameAt(ACol, ARow);
}

}  // namespace kova
