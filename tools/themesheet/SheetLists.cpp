// The sheet's lists, labels, colour items and drop-down fields as their viewers paint them: lists
// with and without a scroll bar and with a hot row, the undo list, labels in menus and on
// toolbars (turned in a vertical one), colour swatches, and drop-down and combo box fields.
#include <functional>

#include "Sheet.h"
#include "items/KovaExtItems.h"
#include "items/KovaLists.h"
#include "tb/TBView.h"

namespace sheet {

using namespace kova;

namespace {

// Each cell below starts with a freshly made item that ItemCell puts into a temporary view, whose
// viewer is first measured and then painted into the sheet. A TPlace describes the surroundings:
// its view type goes to the window and to the theme's back colour, while its style and orientation
// shape the view. The Make functions return items without an owner, and the root in ItemCell takes
// them over, so an item serves for one cell only.
struct TPlace {
  int ViewType;
  tb::TTBViewStyle Style;
  tb::TTBViewOrientation Orientation = tb::tbvoHorizontal;
};
constexpr TPlace kMenu{VIEW_POPUPMENU, tb::tbvsMenu};
// This place and kToolBox share the menu style, so what sets them apart from kMenu is the view
// type.
constexpr TPlace kListPopup{VIEW_LISTPOPUP, tb::tbvsMenu};
constexpr TPlace kToolBox{VIEW_TOOLBOXPOPUP, tb::tbvsMenu};
constexpr TPlace kToolbar{VIEW_NORMALTOOLBAR, tb::tbvsToolbar};
constexpr TPlace kVerticalToolbar{VIEW_NORMALTOOLBAR, tb::tbvsToolbar, tb::tbvoVertical};

// Item alone in a view at Place; the cell is its viewer painted at its measured size (a menu line
// a little wider, as its menu would make it).
void ItemCell(TSheet& Sheet, TKovaTheme* Theme, const TPlace& Place, const String& Label,
              tb::TTBCustomItem* Item, bool Hot = false) {
  // The order of these locals matters: they are destroyed in reverse, so the view goes before the
  // root and the window it points to.
  TSheetViewWindow window(Place.ViewType);
  TKovaRootItem root(nullptr);
  root.Add(Item);
  tb::TTBView view(&window, nullptr, &root, Place.Style);
  view.SetOrientation(Place.Orientation);
  tb::TTBItemViewer* viewer = view.Find(Item);
  // CalcSize needs a canvas before the cell exists, so one pixel is enough here. The font must be
  // the one set again for painting, or the text would not fit the measured size.
  vcl::TBitmap measure(1, 1, vcl::pf32bit);
  measure.Canvas()->SetFont(view.Font());
  int w = 0, h = 0;
  viewer->CalcSize(measure.Canvas(), w, h);
  // List viewers keep their measured width although their places have the menu style too. Another
  // viewer that measures 90 wide in a menu gets a cell of 130.
  if (Place.Style == tb::tbvsMenu && !dynamic_cast<TKovaCustomListViewer*>(viewer)) w += 40;
  // The lambda holds references to locals of this function, so it must not be called after
  // ItemCell returns.
  Sheet.Cell(Label, w, h, Theme->GetViewBackColor(Place.ViewType), [&](TCanvas* C, const TRect& R) {
    C->SetFont(view.Font());
    viewer->Paint(C, R, Hot, false, true);
  });
}

// Captions count from 1 but ItemIndex from 0, so MakeList(5, 2) picks "Row 3". An index of -1
// picks no row, and 0 rows leave the list empty.
template <class T>
T* MakeList(int Rows, int ItemIndex) {
  auto* list = new T(nullptr);
  for (int i = 1; i <= Rows; ++i) list->Strings()->Add(L"Row " + std::to_wstring(i));
  list->SetItemIndex(ItemIndex);
  return list;
}

TKovaLabelItem* MakeLabel(const String& Caption, int Margin, bool Enabled = true) {
  auto* label = new TKovaLabelItem(nullptr);
  label->SetCaption(Caption);
  label->SetMargin(Margin);
  label->SetEnabled(Enabled);
  return label;
}

TKovaColorItem* MakeColorItem(TColor Color, bool Enabled = true) {
  auto* item = new TKovaColorItem(nullptr);
  item->SetCaption(L"Color");
  item->SetColor(Color);
  item->SetEnabled(Enabled);
  return item;
}

TKovaComboBoxItem* MakeCombo(bool DropDownList, bool Enabled, vcl::TCustomImageList* Images) {
  auto* combo = new TKovaComboBoxItem(nullptr);
  for (const wchar_t* unit : {L"mm", L"cm", L"in"}) combo->Strings()->Add(unit);
  combo->SetText(L"cm");
  combo->SetEditWidth(80);
  combo->SetDropDownList(DropDownList);
  combo->SetEnabled(Enabled);
  // Index 1 is "cm" among the strings added above, so it agrees with the text already set. Without
  // images no index is set.
  if (Images) {
    combo->SetImages(Images);
    combo->SetShowImage(true);
    combo->SetItemIndex(1);
  }
  return combo;
}

}  // namespace

void PaintListSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  Sheet.Section(L"Lists");
  // Hot keeps its default of false here: the hot row comes from the item index.
  ItemCell(Sheet, Theme, kListPopup, L"5 rows, row 3 hot", MakeList<TKovaStringList>(5, 2));
  ItemCell(Sheet, Theme, kListPopup, L"20 rows, scrolled to 15", MakeList<TKovaStringList>(20, 14));
  ItemCell(Sheet, Theme, kListPopup, L"empty", MakeList<TKovaStringList>(0, -1));
  // The pointer is good for settings only until ItemCell has taken the item over.
  TKovaStringList* withImages = MakeList<TKovaStringList>(2, 0);
  withImages->SetImages(Images);
  withImages->SetShowImages(true);
  ItemCell(Sheet, Theme, kListPopup, L"with images", withImages);
  TKovaStringList* disabled = MakeList<TKovaStringList>(2, -1);
  disabled->SetImages(Images);
  disabled->SetShowImages(true);
  disabled->SetEnabled(false);
  ItemCell(Sheet, Theme, kListPopup, L"disabled, images", disabled);
  ItemCell(Sheet, Theme, kToolBox, L"undo list, row 4 hot", MakeList<TKovaUndoList>(10, 3));

  Sheet.Section(L"Labels and colour items");
  ItemCell(Sheet, Theme, kMenu, L"label in a menu", MakeLabel(L"Undo 1 Action", 4));
  ItemCell(Sheet, Theme, kToolBox, L"label in a tool box", MakeLabel(L"Undo 3 Actions", 4));
  ItemCell(Sheet, Theme, kToolbar, L"label on a toolbar", MakeLabel(L" Formatting:", 0));
  ItemCell(Sheet, Theme, kVerticalToolbar, L"turned", MakeLabel(L"Formatting", 2));
  ItemCell(Sheet, Theme, kToolbar, L"label disabled", MakeLabel(L"Disabled", 0, false));
  ItemCell(Sheet, Theme, kMenu, L"colour in a menu", MakeColorItem(vcl::clRed));
  ItemCell(Sheet, Theme, kMenu, L"colour hot", MakeColorItem(vcl::clBlue), true);
  ItemCell(Sheet, Theme, kMenu, L"no colour", MakeColorItem(vcl::clNone));
  ItemCell(Sheet, Theme, kMenu, L"colour disabled", MakeColorItem(vcl::clRed, false));
  ItemCell(Sheet, Theme, kToolbar, L"colour on a toolbar", MakeColorItem(vcl::clLime));

  Sheet.Section(L"Drop-down and combo box fields");
  // Each place gets the same five fields, and each field is a new item because the cell before it
  // used up its own.
  for (const TPlace& place : {kToolbar, kMenu}) {
    const String where = place.Style == tb::tbvsMenu ? L" (menu)" : L"";
    ItemCell(Sheet, Theme, place, L"combo" + where, MakeCombo(false, true, nullptr));
    ItemCell(Sheet, Theme, place, L"combo hot" + where, MakeCombo(false, true, nullptr), true);
    ItemCell(Sheet, Theme, place, L"combo disabled" + where, MakeCombo(false, false, nullptr));
    ItemCell(Sheet, Theme, place, L"drop-down list" + where, MakeCombo(true, true, nullptr));
    ItemCell(Sheet, Theme, place, L"image" + where, MakeCombo(true, true, Images));
    Sheet.NewLine();
  }
}

}  // namespace sheet
