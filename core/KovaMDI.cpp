/*
 * Puts a maximised MDI child's system menu, icon and caption buttons on a toolbar, and mirrors the
 * frame's window menu as toolbar items. The handler owns the system-menu item and the buttons
 * group and plugs both into a toolbar's view. Live groups register in a shared list, and one CBT
 * hook on the thread passes them maximise, restore, destroy and focus events of MDI children.
 * Clicks travel the other way, as system commands sent to the active child. The window list works
 * apart from the hook: it lends a hidden menu to the form and copies its entries on each action
 * update.
 */
#include "core/KovaMDI.h"

#include <algorithm>
#include <vector>

#include "core/KovaNexus.h"
#include "vcl/UtilityWindow.h"

namespace kova {

using tb::TTBCustomItem;
using vcl::TCanvas;
using vcl::TCustomForm;

namespace {

const wchar_t kSystemMenuImages[] = L"KOVASYSMENUIMAGES";
constexpr int kSystemMenuImageSize = 16;
// Positions in the image strip, used directly as image indexes, so the order must match the
// bitmap.
enum { kImageClose, kImageMaximize, kImageMinimize, kImageRestore };
constexpr size_t kMenuTextLength = 1024;

// Every live buttons group, and the one hook that keeps them up to date.
std::vector<TKovaMDIButtonsItem*> gButtonsItems;
// Set by the first group and cleared by the last one, or by KovaMDIFinalize.
HHOOK gHook = nullptr;

TCustomForm* MainForm() { return vcl::Application ? vcl::Application->MainForm() : nullptr; }

TCustomForm* ActiveChild() {
  TCustomForm* main = MainForm();
  return main ? main->ActiveMDIChild() : nullptr;
}

// A window the hook looks at: an MDI child of the main form that has a window.
bool IsMainFormChild(HWND Window) {
  TCustomForm* main = MainForm();
  if (!main || !main->ClientHandle() || !Window) return false;
  // An MDI child's parent window is the frame's client window, not the frame itself.
  if (GetParent(Window) != main->ClientHandle()) return false;
  auto* form = dynamic_cast<TCustomForm*>(vcl::TWinControl::FromHandle(Window));
  return form && form->FormStyle() == vcl::fsMDIChild;
}

// Sent, not posted, so the child has handled the command when this returns. WM_SYSCOMMAND expects
// the cursor's screen position in LParam. Without an active child nothing happens.
void SendSystemCommand(UINT Command) {
  if (TCustomForm* child = ActiveChild())
    SendMessageW(child->Handle(), WM_SYSCOMMAND, Command, LPARAM(GetMessagePos()));
}

// The text of a menu entry, empty when it cannot be read.
vcl::String MenuText(HMENU Menu, int Position) {
  wchar_t text[kMenuTextLength] = {};
  // The copy is cut to the buffer, so at most 1023 characters plus the terminator come back.
  if (GetMenuStringW(Menu, Position, text, int(kMenuTextLength), MF_BYPOSITION) <= 0) return {};
  return text;
}

void HandleHookCode(int Code, HWND Window, LPARAM LParam) {
  if (!IsMainFormChild(Window)) return;
  switch (Code) {
    // The hook runs before the window changes state, so IsZoomed still gives the old answer here.
    // The coming state is worked out from the show command and handed to the groups.
    case HCBT_MINMAX: {
      const int command = LOWORD(LParam);
      if (command != SW_SHOWNORMAL && command != SW_SHOWMAXIMIZED && command != SW_MINIMIZE &&
          command != SW_RESTORE)
        return;
      bool maximized = command == SW_SHOWMAXIMIZED;
      // Restoring a minimised child may bring it back maximised. For a child minimised from the
      // maximised state, IsZoomed is false but WPF_RESTORETOMAXIMIZED is set, so maximized becomes
      // true and the buttons are shown. A child that is zoomed now restores to normal size, so the
      // flag is not consulted.
      if (command == SW_RESTORE && !IsZoomed(Window)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        maximized = GetWindowPlacement(Window, &placement) &&
                    (placement.flags & WPF_RESTORETOMAXIMIZED);
      }
      // Walks a copy, so the loop's iterators stay valid if an update adds or removes a group.
      for (TKovaMDIButtonsItem* item : std::vector(gButtonsItems))
        item->UpdateButtons(Window, maximized);
      return;
    }
    // The dying window still exists and may still be zoomed. Passing false stops it from keeping
    // the buttons visible.
    case HCBT_DESTROYWND:
      for (TKovaMDIButtonsItem* item : std::vector(gButtonsItems))
        item->UpdateButtons(Window, false);
      return;
    case HCBT_SETFOCUS:
      // The system-menu item shows the active child's icon.
      for (TKovaMDIButtonsItem* item : gButtonsItems) item->InvalidateSystemMenuItem();
      return;
  }
}

// Windows requires negative codes to be passed on unprocessed. The result is that of the next
// hook, so this one never vetoes an operation itself. Being noexcept, an exception that got out of
// here would end the program.
LRESULT CALLBACK MDIHookProc(int Code, WPARAM WParam, LPARAM LParam) noexcept {
  if (Code >= 0)
    vcl::RunGuarded([&] { HandleHookCode(Code, reinterpret_cast<HWND>(WParam), LParam); });
  return CallNextHookEx(gHook, Code, WParam, LParam);
}

}  // namespace

// ---- System menu --------------------------------------------------------------------------

TKovaMDISystemMenuItem::TKovaMDISystemMenuItem(vcl::TComponent* AOwner)
    : TKovaCustomItem(AOwner), FSystemMenuImages(std::make_unique<vcl::TImageList>(nullptr)) {
  SetItemStyle(ItemStyle() | tb::tbisSubmenu | tb::tbisPopupNoSelectFirst |
               tb::tbisNoRedrawOnHover);
  // The ampersand makes the hyphen the access key, in line with Alt+Hyphen, the Windows shortcut
  // for an MDI child's system menu.
  SetCaption(L"&-");
  FSystemMenuImages->LoadResourceMasked(GetModuleHandleW(nullptr), kSystemMenuImages,
                                        kSystemMenuImageSize, vcl::clSilver);
  SetSubMenuImages(FSystemMenuImages.get());
}

// The image list is a member and dies before the base class does, so the base must let go of its
// pointer first.
TKovaMDISystemMenuItem::~TKovaMDISystemMenuItem() { SetSubMenuImages(nullptr); }

std::unique_ptr<tb::TTBItemViewer> TKovaMDISystemMenuItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaMDISystemMenuItemViewer>(View, this);
}

// The old entries go even when no child is active; the popup is then empty.
void TKovaMDISystemMenuItem::Click() {
  TKovaCustomItem::Click();
  Clear();
  if (TCustomForm* child = ActiveChild()) RebuildFromSystemMenu(child->Handle());
}

void TKovaMDISystemMenuItem::RebuildFromSystemMenu(HWND Child) {
  // FALSE asks for the window's own menu, which stays the window's property and must not be
  // destroyed here. A null menu, or a count of -1 on failure, leaves the loop without a pass.
  HMENU menu = GetSystemMenu(Child, FALSE);
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info)) continue;
    if (info.fType & MFT_SEPARATOR) {
      Add(new TKovaSeparatorItem(this));
      continue;
    }
    auto* item = new TKovaCustomItem(this);
    item->SetEnabled(!(info.fState & MFS_GRAYED));
    item->SetCaption(MenuText(menu, i));
    // The command travels in the tag, so the click handler needs no captures. The full identifier
    // is kept; only the image choice below masks it.
    item->SetTag(intptr_t(info.wID));
    item->OnClick = [](vcl::TObject* Sender) {
      SendSystemCommand(UINT(static_cast<TTBCustomItem*>(Sender)->Tag()));
    };
    // Windows uses the low four bits of system commands internally, so they are masked off before
    // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
    switch (info.wID & 0xFFF0) {
      case SC_MINIMIZE: item->SetImageIndex(kImageMinimize); break;
      case SC_MAXIMIZE: item->SetImageIndex(kImageMaximize); break;
      case SC_RESTORE: item->SetImageIndex(kImageRestore); break;
      case SC_CLOSE:
        item->SetImageIndex(kImageClose);
        item->SetOptions(item->Options() | tb::tboDefault);
        break;
    }
    Add(item);
  }
}

// The small icon plus a pixel on each side, which Paint takes off again: a 16 by 16 icon gives an
// item of 18 by 18.
void TKovaMDISystemMenuItemViewer::CalcSize(TCanvas*, int& AWidth, int& AHeight) {
  AWidth = GetSystemMetrics(SM_CXSMICON) + 2;
  AHeight = GetSystemMetrics(SM_CYSMICON) + 2;
}

void TKovaMDISystemMenuItemViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool,
                                         bool, bool) {
  const vcl::TRect r = ClientAreaRect.Inflated(-1, -1);
  HICON icon = nullptr;
  if (TCustomForm* child = ActiveChild())
    icon = reinterpret_cast<HICON>(SendMessageW(child->Handle(), WM_GETICON, ICON_SMALL, 0));
  if (!icon && MainForm())
    icon = reinterpret_cast<HICON>(GetClassLongPtrW(MainForm()->Handle(), GCLP_HICONSM));
  if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  // The icons found above belong to the window, its class or the system and must not be destroyed.
  // The copy is scaled to the rectangle and is ours, hence the DestroyIcon after drawing.
  HICON copy = reinterpret_cast<HICON>(
      CopyImage(icon, IMAGE_ICON, r.Width(), r.Height(), LR_COPYFROMRESOURCE));
  if (!copy) return;
  DrawIconEx(Canvas->Handle(), r.Left, r.Top, copy, 0, 0, 0, nullptr, DI_NORMAL);
  DestroyIcon(copy);
}

// ---- Caption buttons ----------------------------------------------------------------------

TKovaMDIButtonItem::TKovaMDIButtonItem(vcl::TComponent* AOwner, TCaptionButton Button)
    : TTBCustomItem(AOwner), FCaptionButton(Button) {
  SetItemStyle((ItemStyle() | tb::tbisRightAlign | tb::tbisNotKeyboardSelectable));
}

void TKovaMDIButtonItem::Click() {
  // Indexed by TCaptionButton, so the order must follow that enum: cbRestore is 1 and picks
  // SC_RESTORE.
  static constexpr UINT kCommands[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};
  TTBCustomItem::Click();
  // Comes last because the command runs to its end inside this call, and the hook may update this
  // very button meanwhile.
  SendSystemCommand(kCommands[FCaptionButton]);
}

std::unique_ptr<tb::TTBItemViewer> TKovaMDIButtonItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaMDIButtonItemViewer>(View, this);
}

void TKovaMDIButtonItemViewer::CalcSize(TCanvas*, int& AWidth, int& AHeight) {
  // A theme may shrink the system's menu button size, but never below zero: 19 less 2 gives 17,
  // while 19 less 25 gives 0.
  AWidth = std::max(0, GetSystemMetrics(SM_CXMENUSIZE) -
                           CurrentTheme->GetIntMetric(METRIC_MDIBUTTON_SHRINK_X));
  AHeight = std::max(0, GetSystemMetrics(SM_CYMENUSIZE) -
                            CurrentTheme->GetIntMetric(METRIC_MDIBUTTON_SHRINK_Y));
}

void TKovaMDIButtonItemViewer::Paint(TCanvas* Canvas, const vcl::TRect& ClientAreaRect,
                                     bool IsSelected, bool IsPushed, bool) {
  // Translates TCaptionButton into the theme's numbering, so cbRestore, value 1, is drawn as kind
  // 3. Reordering the enum means reordering this table too.
  static constexpr UINT kKinds[] = {1, 3, 0};  // minimise, restore, close
  TItemDrawInfo info;
  info.ViewType = VIEW_NORMALTOOLBAR;
  info.ItemOptions = ITEM_TOOLBARSTYLE | (Item()->HasState(vcl::csDesigning) ? ITEM_DESIGNING : 0);
  info.Enabled = Item()->Enabled();
  info.Pushed = IsPushed;
  info.HoverKind = HoverKindOf(IsSelected, info.Enabled, View()->MouseOverSelected());
  info.IsVertical = View()->Orientation() == tb::tbvoVertical;
  CurrentTheme->DrawMDIButton(Canvas, ClientAreaRect, info,
                              kKinds[static_cast<TKovaMDIButtonItem*>(Item())->CaptionButton()]);
}

TKovaMDISepItem::TKovaMDISepItem(vcl::TComponent* AOwner) : tb::TTBSeparatorItem(AOwner) {
  SetBlank(true);
  SetItemStyle(ItemStyle() | tb::tbisNoLineBreak | tb::tbisRightAlign);
}

std::unique_ptr<tb::TTBItemViewer> TKovaMDISepItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaMDISepItemViewer>(View, this);
}

// The gap is 2 pixels along the toolbar and 6 across it, so the two swap with the orientation.
void TKovaMDISepItemViewer::CalcSize(TCanvas*, int& AWidth, int& AHeight) {
  const bool vertical = View()->Orientation() == tb::tbvoVertical;
  AWidth = vertical ? 6 : 2;
  AHeight = vertical ? 2 : 6;
}

// ---- The buttons group --------------------------------------------------------------------

TKovaMDIButtonsItem::TKovaMDIButtonsItem(TKovaMDIHandler* Handler)
    : TTBCustomItem(nullptr), FHandler(Handler) {
  SetItemStyle(ItemStyle() | tb::tbisEmbeddedGroup);
  using B = TKovaMDIButtonItem;
  FSep1 = new TKovaMDISepItem(this);
  FSep2 = new TKovaMDISepItem(this);
  for (B::TCaptionButton which : {B::cbMinimize, B::cbRestore, B::cbClose})
    FButtons[which] = new B(this, which);
  // The order of adding is the order of the items in the group, with the second gap setting close
  // apart from the other two.
  for (TTBCustomItem* item : std::initializer_list<TTBCustomItem*>{
           FSep1, FButtons[B::cbMinimize], FButtons[B::cbRestore], FSep2, FButtons[B::cbClose]})
    Add(item);
  // Needs the buttons and gaps created above and the handler's system-menu item. No child has a
  // null window, so each one is asked for its own state.
  UpdateButtons(nullptr, false);
  gButtonsItems.push_back(this);
  // Limited to the current thread, so groups must be created on the thread that runs the MDI
  // windows. If the call fails, gHook stays null and the next group tries again.
  if (!gHook) gHook = SetWindowsHookExW(WH_CBT, MDIHookProc, nullptr, GetCurrentThreadId());
}

// The group leaves the list before anything else, so the hook cannot reach it any more. The hook
// itself goes only with the last group.
TKovaMDIButtonsItem::~TKovaMDIButtonsItem() {
  std::erase(gButtonsItems, this);
  if (gButtonsItems.empty() && gHook) {
    UnhookWindowsHookEx(gHook);
    gHook = nullptr;
  }
}

void TKovaMDIButtonsItem::UpdateButtons(HWND Window, bool Maximized) {
  bool show = false;
  TCustomForm* main = MainForm();
  const int children = main ? main->MDIChildCount() : 0;
  for (int i = 0; i < children && !show; ++i) {
    TCustomForm* child = main->MDIChildren(i);
    // Handle() would create a missing window as a side effect; a child without one cannot be
    // maximised anyway.
    if (!child->HandleAllocated()) continue;
    HWND wnd = child->Handle();
    // One maximised child is enough. If Window is leaving that state while another child is still
    // zoomed, show ends up true and the buttons stay.
    show = wnd == Window ? Maximized : IsZoomed(wnd) != FALSE;
  }
  TCustomForm* active = ActiveChild();
  const bool canMinimize =
      !active || (GetWindowLongPtrW(active->Handle(), GWL_STYLE) & WS_MINIMIZEBOX);
  bool changed = false;
  auto apply = [&](TTBCustomItem* Item, bool Enabled) {
    // Items already in the wanted state are left alone, so the toolbar is laid out again only
    // after a real change, and then once for the whole group.
    if (!Item || (Item->Visible() == show && Item->Enabled() == Enabled)) return;
    Item->SetVisible(show);
    Item->SetEnabled(Enabled);
    changed = true;
  };
  using B = TKovaMDIButtonItem;
  // This item belongs to the handler, not to the group, yet it must appear and vanish together
  // with the buttons.
  apply(FHandler->SystemMenuItem(), true);
  apply(FSep1, true);
  apply(FButtons[B::cbMinimize], canMinimize);
  apply(FButtons[B::cbRestore], true);
  apply(FSep2, true);
  apply(FButtons[B::cbClose], true);
  if (changed && FHandler->Toolbar()) FHandler->Toolbar()->View()->InvalidatePositions();
}

void TKovaMDIButtonsItem::InvalidateSystemMenuItem() {
  if (!FHandler->Toolbar()) return;
  tb::TTBView* view = FHandler->Toolbar()->View();
  if (tb::TTBItemViewer* viewer = view->Find(FHandler->SystemMenuItem())) view->Invalidate(viewer);
}

// ---- Handler ------------------------------------------------------------------------------

TKovaMDIHandler::TKovaMDIHandler(vcl::TComponent* AOwner)
    : vcl::TComponent(AOwner), FSystemMenuItem(std::make_unique<TKovaMDISystemMenuItem>(nullptr)) {
  // After the system-menu item: the buttons group shows and hides it with the buttons.
  FButtonsItem = std::make_unique<TKovaMDIButtonsItem>(this);
}

// The view must drop both items before they are freed. The group goes before the system-menu item,
// because the hook can call it until it is gone and UpdateButtons reaches that item through the
// handler.
TKovaMDIHandler::~TKovaMDIHandler() {
  SetToolbar(nullptr);
  FButtonsItem.reset();
}

void TKovaMDIHandler::SetToolbar(tb::TTBCustomToolbar* Value) {
  if (Value == FToolbar) return;
  if (FToolbar) {
    tb::TTBView* view = FToolbar->View();
    bool removed = false;
    // The slots are cleared only if they still hold this handler's items, so items that another
    // handler has put there since are left in place.
    if (view->MDIButtonsItem() == FButtonsItem.get()) view->SetMDIButtonsItem(nullptr), removed = true;
    if (view->MDISystemMenuItem() == FSystemMenuItem.get())
      view->SetMDISystemMenuItem(nullptr), removed = true;
    if (removed) view->RecreateAllViewers();
    FToolbar->RemoveFreeNotification(this);
  }
  FToolbar = Value;
  if (FToolbar) {
    // Makes the toolbar's destruction reach Notification, which then drops the pointer.
    FToolbar->FreeNotification(this);
    tb::TTBView* view = FToolbar->View();
    view->SetMDISystemMenuItem(FSystemMenuItem.get());
    view->SetMDIButtonsItem(FButtonsItem.get());
    view->RecreateAllViewers();
  }
}

void TKovaMDIHandler::SetStretchButtons(bool Value) {
  if (Value == FStretchButtons) return;
  FStretchButtons = Value;
  for (auto which : {TKovaMDIButtonItem::cbMinimize, TKovaMDIButtonItem::cbRestore,
                     TKovaMDIButtonItem::cbClose})
    FButtonsItem->Button(which)->SetStyleFlag(tb::tbisStretch, Value);
}

void TKovaMDIHandler::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TComponent::Notification(AComponent, Operation);
  // The toolbar is already being destroyed, so its view is not touched as it would be in
  // SetToolbar.
  if (Operation == vcl::opRemove && AComponent == FToolbar) FToolbar = nullptr;
}

// ---- Window list --------------------------------------------------------------------------

TKovaMDIWindowItem::TKovaMDIWindowItem(vcl::TComponent* AOwner)
    : TKovaCustomItem(AOwner), FWindowMenu(std::make_unique<vcl::TMenuItem>(nullptr)) {
  SetItemStyle(ItemStyle() | tb::tbisEmbeddedGroup);
  SetCaption(L"(Window List)");
  if (HasState(vcl::csDesigning)) return;
  TCustomForm* form = MainForm();
  // The item may be created before the main form is known. The first form on the screen stands in,
  // and Rebuild moves to the main form later.
  if (!form && vcl::Screen && vcl::Screen->FormCount() > 0) form = vcl::Screen->Forms(0);
  SetForm(form);
}

// Takes the hidden menu back from the form before FWindowMenu is freed.
TKovaMDIWindowItem::~TKovaMDIWindowItem() { SetForm(nullptr); }

void TKovaMDIWindowItem::SetForm(TCustomForm* Value) {
  if (Value != FForm) {
    if (FForm) {
      if (FForm->WindowMenu() == FWindowMenu.get()) FForm->SetWindowMenu(nullptr);
      FForm->RemoveFreeNotification(this);
    }
    FForm = Value;
    if (FForm) FForm->FreeNotification(this);
  }
  // Outside the test on purpose of repeated calls: setting the same form again restores the hidden
  // menu if the form's window menu was changed in between.
  if (FForm) FForm->SetWindowMenu(FWindowMenu.get());
}

void TKovaMDIWindowItem::SetEnabled(bool Value) {
  TKovaCustomItem::SetEnabled(Value);
  // Covers the entries that exist now; Rebuild gives new ones the item's current state.
  for (int i = 0; i < Count(); ++i) Items(i)->SetEnabled(Value);
}

void TKovaMDIWindowItem::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  TKovaCustomItem::Notification(AComponent, Operation);
  if (Operation == vcl::opRemove && AComponent == FForm) FForm = nullptr;
}

void TKovaMDIWindowItem::InitiateAction() {
  TKovaCustomItem::InitiateAction();
  if (!HasState(vcl::csDesigning)) Rebuild();
}

void TKovaMDIWindowItem::Rebuild() {
  if (TCustomForm* main = MainForm()) SetForm(main);
  // Has the MDI client bring the window menu up to date before it is read below.
  if (FForm && FForm->ClientHandle()) SendMessageW(FForm->ClientHandle(), WM_MDIREFRESHMENU, 0, 0);
  HMENU menu = FWindowMenu->Handle();
  // Entry 0 is the separator the MDI client puts before the children.
  const int wanted = std::max(0, GetMenuItemCount(menu) - 1);
  // Entries are reused and only the difference is added or deleted. A menu of 4 entries, the
  // separator and three children, gives wanted 3, and Items(0) mirrors position 1. An empty or
  // failing menu gives 0.
  while (Count() < wanted) {
    auto* item = new TKovaCustomItem(this);
    item->SetEnabled(Enabled());
    // Posts the entry's menu command to the frame, as a real menu would. It is handled after the
    // click has returned, so a rebuild it causes does not run inside this handler.
    item->OnClick = [](vcl::TObject* Sender) {
      if (TCustomForm* main = MainForm())
        PostMessageW(main->Handle(), WM_COMMAND,
                     WPARAM(static_cast<TTBCustomItem*>(Sender)->Tag()), 0);
    };
    Add(item);
  }
  while (Count() > wanted) Delete(Count() - 1);
  // Runs over old and new entries alike, since identifiers, captions and the check mark shift as
  // children come, go or become active. The cast relies on the group holding only entries made
  // above.
  for (int i = 0; i < Count(); ++i) {
    auto* item = static_cast<TKovaCustomItem*>(Items(i));
    item->SetTag(intptr_t(GetMenuItemID(menu, i + 1)));
    item->SetCaption(MenuText(menu, i + 1));
    item->SetChecked((GetMenuState(menu, i + 1, MF_BYPOSITION) & MF_CHECKED) != 0);
    item->SetFontSettings(FontSettings());
  }
  DoUpdate();
}

void TKovaMDIWindowItem::DoUpdate() {
  if (OnUpdate) OnUpdate(this);
}

void KovaMDIFinalize() {
  // A program that forgot a handler still leaves no hook behind.
  if (gHook) UnhookWindowsHookEx(gHook);
  // A group destroyed later then finds no hook and does not remove it a second time.
  gHook = nullptr;
}

}  // namespace kova
