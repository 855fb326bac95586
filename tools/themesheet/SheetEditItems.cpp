// The sheet's edit and spin edit items as their viewers paint them through the theme: on a
// toolbar and in a menu, normal, hot, disabled, with an image and masked.
#include <memory>

#include "Sheet.h"
#include "core/KovaItems.h"
#include "items/KovaExtItems.h"
#include "tb/TBView.h"

namespace sheet {

using namespace kova;

namespace {

enum TItemCase { icNormal, icHot, icDisabled, icImage, icPassword };

struct TRow {
  const wchar_t* Name;
  TItemCase Case;
};
constexpr TRow kRows[] = {{L"", icNormal},
                          {L" hot", icHot},
                          {L" disabled", icDisabled},
                          {L" image", icImage},
                          {L" password", icPassword}};

// One item per case in a view of ViewType; each cell is its viewer painted at its measured size.
template <class T>
void ItemRow(TSheet& Sheet, TKovaTheme* Theme, int ViewType, tb::TTBViewStyle Style,
             vcl::TCustomImageList* Images, const String& Label,
             void (*Setup)(T* Item, bool InMenu)) {
  TSheetViewWindow window(ViewType);
  TKovaRootItem root(nullptr);
  const bool inMenu = Style == tb::tbvsMenu;
  for (const TRow& row : kRows) {
    auto* item = new T(nullptr);
    Setup(item, inMenu);
    item->SetImages(Images);
    item->SetImageIndex(0);
    item->SetShowImage(row.Case == icImage);
    item->SetEnabled(row.Case != icDisabled);
    if (row.Case == icPassword) item->SetPasswordChar(L'*');
    root.Add(item);
  }
  tb::TTBView view(&window, nullptr, &root, Style);
  const TColor back = Theme->GetViewBackColor(ViewType);
  vcl::TBitmap measure(1, 1, vcl::pf32bit);
  for (int i = 0; i < root.Count(); ++i) {
    tb::TTBItemViewer* viewer = view.Find(root.Items(i));
    measure.Canvas()->SetFont(view.Font());
    int w = 0, h = 0;
    viewer->CalcSize(measure.Canvas(), w, h);
    if (inMenu) w += 40;  // a menu line is as wide as its menu
    const bool hot = kRows[i].Case == icHot;
    Sheet.Cell(Label + kRows[i].Name, w, h, back, [&](TCanvas* C, const TRect& R) {
      C->SetFont(view.Font());
      viewer->Paint(C, R, hot, false, true);
    });
  }
}

void SetupEdit(TKovaEditItem* Item, bool InMenu) {
  Item->SetEditWidth(80);
  Item->SetText(L"Text");
  if (InMenu) Item->SetEditCaption(L"&Name:");
}

void SetupSpin(TKovaSpinEditItem* Item, bool InMenu) {
  Item->SetEditWidth(100);
  Item->SetValueType(evtFloat);
  Item->SetPostfix(L"mm");
  Item->SetSpaceBeforePostfix(true);
  Item->SetValue(12.5);
  if (InMenu) Item->SetEditCaption(L"&Size:");
}

}  // namespace

void PaintEditItemSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  Sheet.Section(L"Edit and spin edit items on a toolbar");
  ItemRow<TKovaEditItem>(Sheet, Theme, VIEW_NORMALTOOLBAR, tb::tbvsToolbar, Images, L"edit",
                         SetupEdit);
  Sheet.NewLine();
  ItemRow<TKovaSpinEditItem>(Sheet, Theme, VIEW_NORMALTOOLBAR, tb::tbvsToolbar, Images, L"spin",
                             SetupSpin);
  Sheet.Section(L"Edit and spin edit items in a menu");
  ItemRow<TKovaEditItem>(Sheet, Theme, VIEW_POPUPMENU, tb::tbvsMenu, Images, L"edit", SetupEdit);
  Sheet.NewLine();
  ItemRow<TKovaSpinEditItem>(Sheet, Theme, VIEW_POPUPMENU, tb::tbvsMenu, Images, L"spin",
                             SetupSpin);
}

}  // namespace sheet
