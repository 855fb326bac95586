// The main form's docks, menu bar, toolbars and context menu, made as a stored form would load
// them: each component with its settings, then its place.
#include "demo/Unit1.h"

#include "resources/DemoResources.h"
#include "vcl/ShortCuts.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace kova;

namespace demo {

namespace {

// An aggregate whose defaults let a call list only what differs: {L"&Close"} has no image and no
// shortcut and is enabled, while {L"&Paste", 32, 0, false} must write the 0 to reach Enabled. The
// order of the fields is therefore part of every such list.
struct TEntry {
  // Borrowed, not copied: the text must live until AddItem has read it, which the string literals
  // used here do.
  const wchar_t* Caption;
  int ImageIndex = -1;
  TShortCut ShortCut = 0;
  bool Enabled = true;
};

// Key must be a capital letter, since virtual-key codes for letters equal their capitals. 'N' is
// 0x4E, the N key, but 'n' is 0x6E, the decimal key of the number pad.
TShortCut Ctrl(wchar_t Key) { return ShortCut(Key, ssCtrl); }

// Owner and Parent play different parts: Owner frees the item, Parent shows it. The item is fully
// set up before Add, and is returned so that callers can attach a handler or set what TEntry has
// no field for.
TKovaItem* AddItem(TComponent* Owner, tb::TTBCustomItem* Parent, const TEntry& E) {
  auto* item = new TKovaItem(Owner);
  item->SetCaption(E.Caption);
  item->SetImageIndex(E.ImageIndex);
  item->SetShortCut(E.ShortCut);
  item->SetEnabled(E.Enabled);
  Parent->Add(item);
  return item;
}

// The returned item is the Parent for the entries beneath it, which is how the nested menus are
// built. An ImageIndex left at -1 means no image.
TKovaSubmenuItem* AddSubmenu(TComponent* Owner, tb::TTBCustomItem* Parent, const String& Caption,
                             int ImageIndex = -1) {
  auto* item = new TKovaSubmenuItem(Owner);
  item->SetCaption(Caption);
  item->SetImageIndex(ImageIndex);
  Parent->Add(item);
  return item;
}

void AddSeparator(TComponent* Owner, tb::TTBCustomItem* Parent) {
  Parent->Add(new TKovaSeparatorItem(Owner));
}

}  // namespace

// Position and alignment are settled before SetParent puts the dock on the form, so it is never
// laid out on a wrong side first.
TKovaDock* TForm1::AddDock(const String& AName, tb::TTBDockPosition Position, bool FixAlign) {
  auto* dock = new TKovaDock(this);
  dock->SetName(AName);
  dock->SetPosition(Position);
  dock->SetFixAlign(FixAlign);
  dock->SetParent(this);
  return dock;
}

// The bar starts in its default dock. Docking comes last, after name and images are set; the row
// and position within the dock are left to the caller.
TKovaToolbar* TForm1::AddToolbar(const String& AName, const String& Caption, TKovaDock* Dock,
                                 TCustomImageList* Images) {
  auto* bar = new TKovaToolbar(this);
  bar->SetName(AName);
  bar->SetCaption(Caption);
  bar->SetImages(Images);
  bar->SetDefaultDock(Dock);
  bar->SetCurrentDock(Dock);
  return bar;
}

void TForm1::CreateImageLists() {
  // A null name yields the handle of the running executable, so both image resources must be
  // linked into the program itself and not into a library it loads.
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ImageList1 = new TImageList(this);
  ImageList1->SetName(L"ImageList1");
  ImageList1->LoadResourceMasked(instance, ImageList1Resource, DemoImageSize, DemoImageMaskColor);
  ImageList2 = new TImageList(this);
  ImageList2->SetName(L"ImageList2");
  ImageList2->LoadResourceMasked(instance, ImageList2Resource, DemoImageSize, DemoImageMaskColor);
}

// Needs TBDock1 and ImageList1. Entries appear in the order they are added, so moving a call moves
// the entry on screen.
void TForm1::CreateMenuBar() {
  TBToolbar1 = AddToolbar(L"TBToolbar1", L"Menu Bar", TBDock1, ImageList1);
  TBToolbar1->SetCloseButton(false);
  TBToolbar1->SetFullSize(true);
  TBToolbar1->SetMenuBar(true);
  // The shortcuts are given to the menu's items alone; the matching "Standard" buttons, such as
  // New and Open, have none, so a key combination is not claimed twice.
  TBToolbar1->SetProcessShortCuts(true);
  TBToolbar1->SetShrinkMode(tb::tbsmWrap);
  tb::TTBCustomItem* bar = TBToolbar1->Items();

  TKovaSubmenuItem* file = AddSubmenu(this, bar, L"&File");
  TKovaItem* fileNew = AddItem(this, file, {L"&New", 28, Ctrl('N')});
  fileNew->OnClick = [this](TObject* s) { MakeNewWindow(s); };
  AddItem(this, file, {L"&Open", 29, Ctrl('O')});
  AddItem(this, file, {L"&Close"});
  AddSeparator(this, file);
  AddItem(this, file, {L"&Save", 40, Ctrl('S'), false});
  AddItem(this, file, {L"Save &As..."});
  AddSeparator(this, file);
  AddItem(this, file, {L"Page Set&up..."});
  AddItem(this, file, {L"Print Pre&view", 34});
  AddItem(this, file, {L"&Print", 33, Ctrl('P')});
  AddSeparator(this, file);
  AddItem(this, file, {L"E&xit"});

  mnEdit = AddSubmenu(this, bar, L"&Edit");
  mnEdit->SetName(L"mnEdit");
  TKovaSubmenuItem* undo = AddSubmenu(this, mnEdit, L"&Undo", 45);
  undo->SetDropdownCombo(true);
  undo->SetShortCut(Ctrl('Z'));
  undo->SetToolBoxPopup(true);
  TKovaSubmenuItem* redo = AddSubmenu(this, mnEdit, L"&Redo", 37);
  redo->SetDropdownCombo(true);
  // Built with ShortCut directly because Ctrl() cannot add Shift; without it Redo would share
  // Ctrl+Z with Undo.
  redo->SetShortCut(ShortCut('Z', ssCtrl | ssShift));
  redo->SetEnabled(false);
  redo->SetToolBoxPopup(true);
  AddSeparator(this, mnEdit);
  AddItem(this, mnEdit, {L"&Cut", 10, Ctrl('X')});
  AddItem(this, mnEdit, {L"&Copy", 9, Ctrl('C')});
  AddItem(this, mnEdit, {L"&Paste", 32, 0, false});
  AddSeparator(this, mnEdit);
  TKovaSubmenuItem* clear = AddSubmenu(this, mnEdit, L"Cle&ar");
  AddItem(this, clear, {L"&Formats"});
  // The -1 fills the image field to reach the shortcut, which is the Delete key with no modifier.
  AddItem(this, clear, {L"&Contents", -1, ShortCut(VK_DELETE, 0)});
  AddItem(this, mnEdit, {L"Select A&ll"});
  AddSeparator(this, mnEdit);
  AddItem(this, mnEdit, {L"&Find...", 15, Ctrl('F')});
  AddItem(this, mnEdit, {L"R&eplace", -1, Ctrl('H')});
  AddItem(this, mnEdit, {L"&Go To...", -1, Ctrl('G')});
  // TEntry has no checked state, so it is set on the item AddItem returns.
  AddItem(this, mnEdit, {L"Checked"})->SetChecked(true);
  AddItem(this, mnEdit, {L"Checked image", 1})->SetChecked(true);
  AddItem(this, mnEdit, {L"Disabled image", 7, 0, false});
  TKovaItem* checkedDisabled = AddItem(this, mnEdit, {L"Checked Disabled", -1, 0, false});
  checkedDisabled->SetChecked(true);
  checkedDisabled->FontSettings()->SetColor(clFuchsia);
  AddItem(this, mnEdit, {L"Checked Disabled image", 27, 0, false})->SetChecked(true);
  AddColorMenuItem();
  AddEditMenuItem();

  TKovaSubmenuItem* format = AddSubmenu(this, bar, L"&Format");
  AddItem(this, format, {L"&Font...", 17});
  AddItem(this, format, {L"&Paragraph"});
  AddItem(this, format, {L"&Bullets", 5});
  AddItem(this, format, {L"&Numbering", 6});
  AddSeparator(this, format);
  AddItem(this, format, {L"&Columns"});
  AddItem(this, format, {L"&Tabs"});
  AddSeparator(this, format);
  AddItem(this, format, {L"&Object", 7, 0, false});

  // Left without entries here, but stored in the member so that FillLongMenu can find it later.
  mnLong = AddSubmenu(this, bar, L"&Long");
  mnLong->SetName(L"mnLong");

  TKovaSubmenuItem* window = AddSubmenu(this, bar, L"&Window");
  AddItem(this, window, {L"&Cascade", 46})->OnClick = [this](TObject* s) { KovaItem23Click(s); };
  AddItem(this, window, {L"&Tile", 53})->OnClick = [this](TObject* s) { KovaItem26Click(s); };
  AddSeparator(this, window);
  KovaMDIWindowItem1 = new kova::TKovaMDIWindowItem(this);
  KovaMDIWindowItem1->SetName(L"KovaMDIWindowItem1");
  window->Add(KovaMDIWindowItem1);
}

// These buttons are separate items from the menu entries of the same meaning. Save is disabled in
// both places, and enabling one does not enable the other, so state changes have to be made twice.
void TForm1::CreateStandardToolbar() {
  KovaToolbar2 = AddToolbar(L"KovaToolbar2", L"Standard", TBDock1, ImageList1);
  // Row 1 keeps this bar off the menu bar's row in the shared TBDock1; "Formatting" follows in row
  // 3.
  KovaToolbar2->SetDockRow(1);
  tb::TTBCustomItem* bar = KovaToolbar2->Items();
  AddItem(this, bar, {L"New", 28})->OnClick = [this](TObject* s) { MakeNewWindow(s); };
  AddItem(this, bar, {L"Open", 29});
  AddItem(this, bar, {L"Save", 40, 0, false});
  AddSeparator(this, bar);
  AddItem(this, bar, {L"Print", 33});
  AddItem(this, bar, {L"Print Preview", 34});
  AddSeparator(this, bar);
  AddItem(this, bar, {L"Cut", 10});
  AddItem(this, bar, {L"Copy", 9});
  AddItem(this, bar, {L"Paste", 32})->SetDisplayMode(tb::nbdmImageAndText);
  AddSeparator(this, bar);
  mnUndoItems = AddSubmenu(this, bar, L"Undo", 45);
  mnUndoItems->SetName(L"mnUndoItems");
  mnUndoItems->SetDropdownCombo(true);
  mnUndoItems->SetAlwaysSelectFirst(true);
  mnUndoItems->SetToolBoxPopup(true);
  AddUndoItems();
  TKovaSubmenuItem* redo = AddSubmenu(this, bar, L"Redo", 37);
  redo->SetDropdownCombo(true);
  redo->SetEnabled(false);
  redo->SetToolBoxPopup(true);
  AddSeparator(this, bar);
  TKovaSubmenuItem* zoom = AddSubmenu(this, bar, L"Zoom", 34);
  zoom->SetDropdownCombo(true);
  // The flag is added to the options already set; passing tboDropdownArrow alone would clear the
  // others.
  zoom->SetOptions(zoom->Options() | tb::tboDropdownArrow);
  zoom->SetToolBoxPopup(true);
  AddZoomList(zoom);
  AddSeparator(this, bar);
  AddSpinEditItem(bar);
  AddUnitList(bar);
}

// The order at the end matters: ColorCombo is created, filled by AddColorEntries and then linked
// to. LinkToColors is dereferenced without a check, so an earlier step must have created it.
void TForm1::CreateFormattingToolbar() {
  KovaToolbar3 = AddToolbar(L"KovaToolbar3", L"Formatting", TBDock1, ImageList1);
  KovaToolbar3->SetDockRow(3);
  KovaToolbar3->SetDockPos(4);
  KovaToolbar3->SetShowHint(true);
  tb::TTBCustomItem* bar = KovaToolbar3->Items();
  // Bound to the "Theme" panel once the panels exist.
  KovaVisibilityToggleItem1 = new TKovaVisibilityToggleItem(this);
  KovaVisibilityToggleItem1->SetName(L"KovaVisibilityToggleItem1");
  KovaVisibilityToggleItem1->SetCaption(L"Formatting");
  KovaVisibilityToggleItem1->SetImageIndex(56);
  bar->Add(KovaVisibilityToggleItem1);
  AddFontFields(bar);
  AddSeparator(this, bar);
  AddItem(this, bar, {L"Bold", 4})->SetDisplayMode(tb::nbdmImageAndText);
  AddItem(this, bar, {L"Italic", 26});
  AddSeparator(this, bar);
  // The three buttons form group 1, so checking one releases the others. Image 2 comes first and
  // starts checked; 54 and 3 start unchecked. The group is set before the check so that the check
  // already counts within it.
  for (int image : {2, 54, 3}) {
    TKovaItem* align = AddItem(this, bar, {L"", image});
    align->SetGroupIndex(1);
    align->OnClick = [this](TObject* s) { KovaItem31Click(s); };
    if (image == 2) align->SetChecked(true);
  }
  AddSeparator(this, bar);
  TKovaSubmenuItem* tools = AddSubmenu(this, bar, L"Tools", 36);
  tools->SetDisplayMode(tb::nbdmImageAndText);
  tools->SetAlwaysSelectFirst(true);
  tools->SetOptions(tools->Options() | tb::tboDropdownArrow | tb::tboToolbarStyle);
  tools->SetToolBoxPopup(true);
  AddToolPalette(tools);
  bColorButton = AddSubmenu(this, bar, L"Color Button", 57);
  bColorButton->SetName(L"bColorButton");
  bColorButton->SetDisplayMode(tb::nbdmImageAndText);
  bColorButton->SetOptions(bColorButton->Options() | tb::tboDropdownArrow);
  bColorButton->SetToolBoxPopup(true);
  // The drawing code reads ColorPalette, which does not exist until AddColorEntries runs further
  // down, so the button must not be painted before then.
  bColorButton->OnDrawImage = [this](tb::TTBCustomItem* Item, tb::TTBItemViewer* Viewer,
                                     TCanvas* Canvas, const TRect& ImageRect, TPoint ImageOffset,
                                     int StateFlags) {
    bColorButtonDrawImage(Item, Viewer, Canvas, ImageRect, ImageOffset, StateFlags);
  };
  AddSeparator(this, bar);
  ColorCombo = new TKovaDropDownItem(this);
  ColorCombo->SetName(L"ColorCombo");
  ColorCombo->SetCaption(L"Colors");
  ColorCombo->SetEditWidth(96);
  // Written by hand, because ColorPaletteChange sets this text only when the palette's colour
  // changes.
  ColorCombo->SetText(L"Default Color");
  ColorCombo->SetAlwaysSelectFirst(false);
  ColorCombo->SetDropDownList(true);
  bar->Add(ColorCombo);
  AddColorEntries(ColorCombo);
  // Both submenus show the combo's own entries, so a colour picked through either one changes the
  // same ColorPalette and the same check mark.
  bColorButton->SetLinkSubitems(ColorCombo);
  LinkToColors->SetLinkSubitems(ColorCombo);
}

void TForm1::CreateNavigationToolbar() {
  TBToolbar3 = AddToolbar(L"TBToolbar3", L"Navigation Controls", TBDock4, ImageList2);
  tb::TTBCustomItem* bar = TBToolbar3->Items();
  // Gives the bar's large buttons their common look and returns the item for further settings. It
  // captures by reference, which suits it because it is called only within this method.
  auto button = [&](const wchar_t* Caption, int ImageIndex, bool Enabled = true) {
    auto* item = new TKovaSubmenuItem(this);
    item->SetCaption(Caption);
    item->SetImageIndex(ImageIndex);
    item->SetEnabled(Enabled);
    item->SetDisplayMode(tb::nbdmImageAndText);
    item->FontSettings()->SetSize(90);
    item->SetLayout(kovalGlyphTop);
    item->SetStretch(true);
    bar->Add(item);
    return item;
  };
  TKovaSubmenuItem* be1 = button(L"Step\r\nBack", 0);
  be1->SetDropdownCombo(true);
  for (const wchar_t* caption : {L"1. One", L"2. Two", L"3. Three"}) AddItem(this, be1, {caption});
  button(L"Step\r\nForward", 1, false)->SetDropdownCombo(true);
  button(L" Stop \r\n That ", 2);
  button(L"Refresh\r\nEverything", 3, false);
  AddSeparator(this, bar);
  button(L"Search\r\nfor Files", 4, false);
  button(L"My\r\nFavorites", 5);
  TKovaSubmenuItem* be7 = button(L"Change\r\nOptions", 36);
  // Overrides the bar's ImageList2 for this one button: 36 is an index into ImageList1, the same
  // image that "Tools" uses.
  be7->SetImages(ImageList1);
  be7->SetOptions(be7->Options() | tb::tboDropdownArrow);
  for (const wchar_t* caption : {L"One", L"Two"}) {
    TKovaItem* choice = AddItem(this, be7, {caption});
    choice->SetGroupIndex(1);
    choice->OnClick = [this](TObject* s) { KovaItem27Click(s); };
    // Picks "Two" by its second letter: "One" has 'n' there and "Two" has 'w'. A further caption
    // with 'w' in that place would be checked as well.
    if (caption[1] == L'w') choice->SetChecked(true);
  }
}

void TForm1::CreateContextMenu() {
  KovaPopupMenu1 = new TKovaPopupMenu(this);
  KovaPopupMenu1->SetName(L"KovaPopupMenu1");
  for (const wchar_t* caption : {L"dsfghdfg", L"dfghdfhg"}) AddItem(this, KovaPopupMenu1->Items(), {caption});
  SetPopupMenu(KovaPopupMenu1);
}

// Image lists and docks come first because AddToolbar receives their pointers by value; a bar made
// earlier would be given null. The menu bar must also exist before KovaMDIHandler1 is attached to
// it.
void TForm1::CreateBars() {
  CreateImageLists();
  TBDock1 = AddDock(L"TBDock1", tb::dpTop, false);
  TBDock2 = AddDock(L"TBDock2", tb::dpLeft, false);
  TBDock3 = AddDock(L"TBDock3", tb::dpRight, true);
  TBDock4 = AddDock(L"TBDock4", tb::dpBottom, true);
  CreateMenuBar();
  CreateStandardToolbar();
  CreateFormattingToolbar();
  CreateNavigationToolbar();
  CreateContextMenu();
  KovaMDIHandler1 = new kova::TKovaMDIHandler(this);
  KovaMDIHandler1->SetName(L"KovaMDIHandler1");
  KovaMDIHandler1->SetToolbar(TBToolbar1);
  KovaSwitcher = new kova::TKovaSwitcher(this);
  KovaSwitcher->SetName(L"KovaSwitcher");
  KovaSwitcher->SetTheme(L"Default");
}

void TForm1::KovaItem23Click(TObject*) { Cascade(); }
void TForm1::KovaItem26Click(TObject*) { Tile(); }

void TForm1::KovaItem27Click(TObject* Sender) {
  // A Sender that is not a toolbar item, or is null, gives a null pointer and nothing happens.
  // Checking an item releases the rest of its group, so no code here unchecks the previous choice.
  if (auto* item = dynamic_cast<tb::TTBCustomItem*>(Sender)) item->SetChecked(true);
}

void TForm1::KovaItem31Click(TObject* Sender) { KovaItem27Click(Sender); }

// The 80 entries of "&Long": one popup taller than the screen, which scrolls.
void TForm1::FillLongMenu() {
  // Both ends are included, giving "Item 1" to "Item 80". The items have no handler and are
  // reachable only through mnLong and their owner.
  for (int n = 1; n <= 80; ++n) {
    auto* item = new TKovaItem(this);
    item->SetCaption(L"Item " + IntToStr(n));
    mnLong->Add(item);
  }
}

}  // namespace demo
