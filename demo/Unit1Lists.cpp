// The main form's lists, labels and combo boxes: the undo list with its label, the zoom list,
// the spin edit's unit list, the font and size lists of the formatting toolbar, and the current
// colour entry of the Edit menu.
#include "demo/Unit1.h"

#include "vcl/SysUtils.h"

using namespace vcl;
using namespace kova;

namespace demo {

namespace {

// Both texts start with a space because UndoListChange appends them directly to the number.
const wchar_t* const SAction = L" Action";
const wchar_t* const SActions = L" Actions";

// Appends in the order given without clearing first, so rows already in Strings stay ahead of the
// new ones.
void AddStrings(TStrings* Strings, std::initializer_list<const wchar_t*> Rows) {
  for (const wchar_t* row : Rows) Strings->Add(row);
}

// Looks only at Parent's direct items and returns the first match. The comparison is exact, so
// case and the accelerator ampersand count: "&Undo" is found, "Undo" is not. Returns nullptr when
// no caption matches.
tb::TTBCustomItem* FindByCaption(tb::TTBCustomItem* Parent, const String& Caption) {
  for (int i = 0; i < Parent->Count(); ++i)
    if (Parent->Items(i)->Caption() == Caption) return Parent->Items(i);
  return nullptr;
}

}  // namespace

void TForm1::AddColorMenuItem() {
  mnEdit->Add(new TKovaSeparatorItem(this));
  bColorItem = new TKovaColorItem(this);
  bColorItem->SetName(L"bColorItem");
  bColorItem->SetCaption(L"Current Color: Default Color");
  bColorItem->SetColor(clNone);
  mnEdit->Add(bColorItem);
  // Linked to the colour drop-down once the formatting toolbar has made it.
  LinkToColors = new TKovaSubmenuItem(this);
  LinkToColors->SetCaption(L"Link to Colors");
  mnEdit->Add(LinkToColors);
}

// Fills mnUndoItems with the list and, below it, the label that UndoListChange keeps in step with
// the chosen row. The Edit menu needs its "&Undo" item before this runs; otherwise the link at the
// end is skipped silently.
void TForm1::AddUndoItems() {
  UndoList = new TKovaUndoList(this);
  UndoList->SetName(L"UndoList");
  UndoList->SetMinWidth(120);
  UndoList->OnChange = [this](TObject* s) { UndoListChange(s); };
  AddStrings(UndoList->Strings(),
             {L"First Action", L"Second Action", L"Third Action", L"Fourth Action", L"Fith Action",
              L"Sixth Action", L"Seventh Action", L"a", L"b", L"c"});
  mnUndoItems->Add(UndoList);
  UndoLabel = new TKovaLabelItem(this);
  UndoLabel->SetName(L"UndoLabel");
  // Matches what UndoListChange builds for index 0, the row that mnUndoItemsPopup selects.
  UndoLabel->SetCaption(L"Undo 1 Action");
  UndoLabel->SetMargin(4);
  mnUndoItems->Add(UndoLabel);
  mnUndoItems->OnPopup = [this](TObject* s) { mnUndoItemsPopup(s); };
  // The Edit menu's "&Undo" offers the same list.
  if (tb::TTBCustomItem* undo = FindByCaption(mnEdit, L"&Undo")) undo->SetLinkSubitems(mnUndoItems);
}

void TForm1::AddZoomList(tb::TTBCustomItem* Zoom) {
  auto* zoomList = new TKovaStringList(this);
  AddStrings(zoomList->Strings(), {L"25%", L"50%", L"75%", L"100%", L"125%", L"150%", L"200%"});
  // Indices start at 0, so 6 is the seventh row, "200%". Inserting or removing rows before it
  // shifts the selection.
  zoomList->SetItemIndex(6);
  Zoom->Add(zoomList);
}

// The rows double as unit names: KovaComboList3Change hands the chosen text to the spin edit as
// its postfix, and KovaSpinEditItem1Convert compares postfixes with "in" and "cm". Renaming a row
// here without changing that method would leave its values unscaled.
void TForm1::AddUnitList(tb::TTBCustomItem* Bar) {
  KovaComboList3 = new TKovaComboBoxItem(this);
  KovaComboList3->SetName(L"KovaComboList3");
  KovaComboList3->SetDropDownList(true);
  // The same unit the spin edit is given as its postfix in AddSpinEditItem, so both start out in
  // agreement.
  KovaComboList3->SetText(L"mm");
  KovaComboList3->SetImages(ImageList2);
  KovaComboList3->SetSubMenuImages(ImageList2);  // the list's rows
  KovaComboList3->SetShowImage(true);
  KovaComboList3->SetShowListImages(true);
  AddStrings(KovaComboList3->Strings(), {L"mm", L"cm", L"in"});
  KovaComboList3->OnChange = [this](TObject* s, const String& Text) {
    KovaComboList3Change(s, Text);
  };
  Bar->Add(KovaComboList3);
}

void TForm1::AddFontFields(tb::TTBCustomItem* Bar) {
  auto* label = new TKovaLabelItem(this);
  label->SetCaption(L" Formatting:");
  Bar->Add(label);

  lstFonts = new TKovaComboBoxItem(this);
  lstFonts->SetName(L"lstFonts");
  lstFonts->SetCaption(L"Fonts");
  lstFonts->SetImageIndex(4);
  lstFonts->SetEditWidth(128);
  lstFonts->SetText(L"Times New Roman");
  lstFonts->SetMinListWidth(128);
  lstFonts->SetMaxListWidth(256);
  lstFonts->SetMaxVisibleItems(14);
  // These handlers go on the inner list, not the combo item: one picks each row's font, the other
  // makes the rows taller to suit.
  lstFonts->List()->OnDrawItem = [this](TKovaCustomList* Sender, TCanvas* ACanvas,
                                        const TRect& ARect, int AIndex, int AHoverIndex,
                                        bool& DrawDefault) {
    lstFontsDrawItem(Sender, ACanvas, ARect, AIndex, AHoverIndex, DrawDefault);
  };
  lstFonts->List()->OnMeasureHeight = [this](TKovaCustomList* Sender, TCanvas* ACanvas,
                                             int& AHeight) {
    lstFontsMeasureHeight(Sender, ACanvas, AHeight);
  };
  Bar->Add(lstFonts);

  KovaComboList1 = new TKovaComboBoxItem(this);
  KovaComboList1->SetName(L"KovaComboList1");
  KovaComboList1->SetCaption(L"Sizes");
  KovaComboList1->SetEditWidth(40);
  KovaComboList1->SetText(L"12");
  KovaComboList1->SetMinListWidth(38);
  KovaComboList1->SetMaxListWidth(64);
  KovaComboList1->SetMaxVisibleItems(10);
  AddStrings(KovaComboList1->Strings(), {L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"14", L"16",
                                         L"18", L"20", L"22", L"24", L"26", L"28", L"36", L"72"});
  Bar->Add(KovaComboList1);
}

// Each opening starts again at the first row, whatever was chosen the last time.
void TForm1::mnUndoItemsPopup(TObject*) { UndoList->SetItemIndex(0); }

void TForm1::UndoListChange(TObject*) {
  const int index = UndoList->ItemIndex();
  // The index starts at 0 while the label counts actions: index 0 gives "Undo 1 Action", index 2
  // gives "Undo 3 Actions".
  UndoLabel->UpdateCaption(L"Undo " + IntToStr(index + 1) + (index == 0 ? SAction : SActions));
}

void TForm1::KovaComboList3Change(TObject*, const String& Text) {
  // The unit list can exist without the spin edit, in which case a change of unit does nothing.
  if (KovaSpinEditItem1) KovaSpinEditItem1->SetPostfix(Text);
}

// Paints nothing itself and leaves DrawDefault as it came; it only sets the canvas font, so that a
// row's text can appear in the typeface it names.
void TForm1::lstFontsDrawItem(TKovaCustomList* Sender, TCanvas* ACanvas, const TRect&, int AIndex,
                              int, bool&) {
  String name;
  Sender->GetItemText(AIndex, name);
  ACanvas->Font()->SetSize(12);
  ACanvas->Font()->SetName(name);
}

void TForm1::lstFontsMeasureHeight(TKovaCustomList*, TCanvas*, int& AHeight) {
  // Half as high again as the height passed in. Multiplying before dividing matters in integers:
  // 13 becomes 39, then 19, whereas 3 / 2 taken first would be 1 and change nothing.
  AHeight = AHeight * 3 / 2;
}

}  // namespace demo
