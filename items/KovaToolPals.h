// Unit KovaToolPals: the tool palette, an item that shows a grid of cells drawn like small toolbar
// buttons, each with an image, of which the user picks one; the colour palette built on it, whose
// cells are the swatches of a colour set; and the colour sets, with the built-in one of 8 x 5
// named colours that every palette without a set of its own shares.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Kova.h"

namespace kova {

// ---- Tool palette -------------------------------------------------------------------------------

// Columns and rows of a palette: 1..100; values outside are clamped.
using TRowColCount = uint8_t;
constexpr int MinRowColCount = 1, MaxRowColCount = 100;

// tpoCustomImages: cells show no image-list images and are not limited to the image count;
// tpoNoAutoSelect: clicking a cell does not select it.
enum TKovaToolPaletteOption : uint8_t { tpoCustomImages = 1, tpoNoAutoSelect = 2 };
using TKovaToolPaletteOptions = uint8_t;

class TKovaCustomToolPalette;

using TTPCalcSize = std::function<void(TKovaCustomToolPalette* Sender, vcl::TCanvas* Canvas,
                                       int& AWidth, int& AHeight)>;
using TTPCellClick =
    std::function<void(TKovaCustomToolPalette* Sender, int& ACol, int& ARow, bool& AllowChange)>;
using TTPDrawCellImage =
    std::function<void(TKovaCustomToolPalette* Sender, vcl::TCanvas* Canvas, const TRect& ARect,
                       int ACol, int ARow, bool Selected, bool Hot, bool Enabled)>;
using TTPGetCellVisible =
    std::function<void(TKovaCustomToolPalette* Sender, int ACol, int ARow, bool& Visible)>;
using TTPGetCellHint =
    std::function<void(TKovaCustomToolPalette* Sender, int ACol, int ARow, String& HintText)>;

// A (column, row) cell; a negative column means none.
inline constexpr TPoint NoCell{-1, 0};

class TKovaCustomToolPalette : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaCustomToolPalette)
  using TKovaCustomItem::TKovaCustomItem;

  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int Value);
  TKovaToolPaletteOptions PaletteOptions() const { return FPaletteOptions; }
  void SetPaletteOptions(TKovaToolPaletteOptions Value);
  bool HasPaletteOption(TKovaToolPaletteOption Option) const {
    return (FPaletteOptions & Option) != 0;
  }
  TPoint SelectedCell() const { return FSelectedCell; }
  // Stores the cell (also an equal one), re-measures and fires DoChange.
  void SetSelectedCell(TPoint Cell);

  TTPCalcSize OnCalcImageSize;
  vcl::TNotifyEvent OnChange;
  TTPCellClick OnCellClick;
  TTPDrawCellImage OnDrawCellImage;
  TTPGetCellVisible OnGetCellVisible;
  TTPGetCellHint OnGetCellHint;

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

  // ---- The palette's operations
  // A hook to change the cell size computed from the image size; does nothing here.
  virtual void DoCalcCellSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight);
  virtual void DoCalcImageSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight);
  // Fires OnCellClick, which may change the cell or refuse it; true when allowed.
  virtual bool DoCellClick(int& ACol, int& ARow);
  virtual void DoChange();
  // ARect: the cell's image rectangle; Info: the cell's state.
  virtual void DoDrawCellImage(vcl::TCanvas* Canvas, const TRect& ARect, int ACol, int ARow,
                               const TItemDrawInfo& Info);
  virtual void DoGetCellVisible(int ACol, int ARow, bool& Visible);
  virtual void GetCellHint(int ACol, int ARow, String& HintText);
  // DoCellClick, then, unless refused or tpoNoAutoSelect, selects the (possibly changed) cell.
  virtual bool HandleCellClick(int ACol, int ARow);

 private:
  template <class T>
  void SetAndRemeasure(T& Field, T Value);

  TRowColCount FColCount = 1;
  TKovaToolPaletteOptions FPaletteOptions = 0;
  TRowColCount FRowCount = 1;
  TPoint FSelectedCell = NoCell;
};

class TKovaToolPalette : public TKovaCustomToolPalette {
 public:
  VCL_CLASS(TKovaToolPalette)
  using TKovaCustomToolPalette::TKovaCustomToolPalette;
};

// Shows a tool palette in one view: measures the grid, paints every existing cell as a button
// through the theme, tracks the hot cell under the mouse and the keyboard, and picks cells.
class TKovaToolViewer : public TKovaItemViewer {
 public:
  VCL_CLASS(TKovaToolViewer)
  TKovaToolViewer(tb::TTBView* AView, tb::TTBCustomItem* AItem);

  TKovaCustomToolPalette* Palette() const;
  // The cell under the mouse or the keyboard; a negative column for none.
  TPoint HotCell() const { return FHotCell; }

  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Entering(tb::TTBItemViewer* OldSelected) override;
  void KeyDown(WORD& Key, vcl::TShiftState Shift) override;
  void MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
  void MouseMove(int X, int Y) override;
  void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
  // A hint of its own for every cell.
  void Dispatch(vcl::TMessage& Message) override;
  // The selected cell's hint: a colour palette's colour name.
  bool GetAccValue(String& Value) const override;

  // ---- The viewer's operations
  // The image size, the item's hook, then 6 more each way for the button's frame.
  virtual void CalcCellSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight);
  // The image list's size, or 16 x 16 without one; then the item's DoCalcImageSize.
  virtual void CalcImageSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight);
  virtual void GetCellRect(const TRect& ClientRect, int ACol, int ARow, TRect& R);
  virtual void DrawCellImage(vcl::TCanvas* Canvas, const TRect& ARect, const TItemDrawInfo& Info,
                             int ARow, int ACol);
  // Inside the grid, and without tpoCustomImages within the image count; then the item's say.
  virtual bool IsCellVisible(TPoint Cell);

  // The visible cell at (X, Y) relative to the viewer, or none.
  TPoint CellAt(int X, int Y);

 private:
  bool IsMenu() const { return !IsToolbarStyle(); }
  // Copies the grid size from the item, measures the cell and works out the indent.
  void Measure(vcl::TCanvas* Canvas);
  void SetHotCell(TPoint Cell);
  // The cell's rectangle in the view's window.
  TRect WindowCellRect(TPoint Cell);

  int FCellHeight = 0, FCellWidth = 0;
  int FColCount = 1, FRowCount = 1;
  TPoint FHotCell = NoCell;
  int FIndent = 0;  // room before the first column
};

// ---- Colour sets
// ----------------------------------------------------------------------------------

class TKovaColorPalette;

using TColorInfoEvent =
    std::function<void(vcl::TObject* Sender, int ACol, int ARow, String& Name, TColor& Color)>;

// A grid of named colours. Palettes that show a set join its list, follow its grid size and
// drop it when it is freed.
class TKovaCustomColorSet : public vcl::TComponent {
 public:
  VCL_CLASS(TKovaCustomColorSet)
  using vcl::TComponent::TComponent;
  ~TKovaCustomColorSet() override;

  int ColCount() const { return FColCount; }
  int RowCount() const { return FRowCount; }
  // Supplies the cells of a set that does not answer GetColorInfo itself.
  TColorInfoEvent OnGetColorInfo;

  // Stores the grid size and gives it to every palette that shows the set.
  virtual void SetGridSize(int ACols, int ARows);
  // "None" for clNone; the name of the first cell of the colour (system colours compared by
  // their current value), or "#RRGGBB" for a colour in no cell or in a cell without a name.
  virtual void GetColorName(TColor AColor, String& Name);
  // Name empty and Color clNone, then OnGetColorInfo.
  virtual void GetColorInfo(int ACol, int ARow, String& Name, TColor& Color);

  TColor ColorAt(int ACol, int ARow);
  String NameAt(int ACol, int ARow);

 private:
  friend class TKovaColorPalette;
  std::vector<TKovaColorPalette*> FPalettes;
  int FColCount = 0, FRowCount = 0;
};

// 8 x 5 colours from black to white, with their names.
class TKovaDefaultColorSet : public TKovaCustomColorSet {
 public:
  VCL_CLASS(TKovaDefaultColorSet)
  explicit TKovaDefaultColorSet(vcl::TComponent* AOwner);
  void GetColorInfo(int ACol, int ARow, String& Name, TColor& Color) override;
};

// The set every palette without a ColorSet shows; it lives while the unit is started.
TKovaCustomColorSet* DefaultColorSet();

// "#" and the colour's red, green and blue as two upper-case hexadecimal digits each.
String ColorToHexText(TColor Color);

// ---- Colour palette
// -------------------------------------------------------------------------------

// A tool palette of colour swatches from a colour set, the names as hints. Picking a swatch
// sets Color; setting Color selects its swatch.
class TKovaColorPalette : public TKovaCustomToolPalette {
 public:
  VCL_CLASS(TKovaColorPalette)
  explicit TKovaColorPalette(vcl::TComponent* AOwner);
  ~TKovaColorPalette() override;

  TColor Color() const { return FColor; }
  // Selects the first swatch of the colour (none for a colour in no swatch) and fires OnChange.
  void SetColor(TColor Value);
  TKovaCustomColorSet* ColorSet() const { return FColorSet; }
  // Null shows the default set.
  void SetColorSet(TKovaCustomColorSet* Value);

  // The set shown: ColorSet, or the default set.
  TKovaCustomColorSet* EffectiveColorSet() const;
  String GetColorName(TColor AColor) const;
  virtual TColor GetCellColor(int ACol, int ARow);
  // The first visible swatch of the colour, compared by its value; none for clNone.
  TPoint FindCell(TColor AColor);

  // Always 12 x 12: swatches of 18 x 18.
  void DoCalcImageSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  // Color takes the selected swatch's colour.
  void DoChange() override;
  // A shadow frame around the swatch's colour; a disabled palette shows empty frames.
  void DoDrawCellImage(vcl::TCanvas* Canvas, const TRect& ARect, int ACol, int ARow,
                       const TItemDrawInfo& Info) override;
  // A swatch exists where the set has a colour.
  void DoGetCellVisible(int ACol, int ARow, bool& Visible) override;
  void GetCellHint(int ACol, int ARow, String& HintText) override;

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  void LeaveColorSet();

  TColor FColor = vcl::clNone;
  TKovaCustomColorSet* FColorSet = nullptr;
};

// ---- The unit
// -------------------------------------------------------------------------------------

// Creates the shared default colour set; the finalisation frees it.
void KovaToolPalsInitialize();
void KovaToolPalsFinalize();

}  // namespace kova
