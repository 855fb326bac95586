/*
 * Builds, places, shows and paints the windows of submenus, chevron popups and context menus.
 * TTBPopupWindow::Popup creates the view, measures it against the work area, lets the item adjust
 * the placement, shows the window without activating it and reports it to the running menu loop.
 * From then on a layout change in the view comes back through OnPositionsChanged and resizes the
 * window. The window owns its view but holds the parent view, parent viewer and item weakly, so
 * each is looked up again and checked before use. TTBPopupMenu::Popup hands its window over to a
 * new menu loop.
 */
#include "tb/TBPopup.h"

#include <algorithm>

#include "tb/TBFrame.h"
#include "tb/TBMenuLoop.h"
#include "vcl/Forms.h"

namespace tb {

using vcl::TPoint;
using vcl::TRect;

namespace {

bool IsChevron(const TTBCustomItem* Item) {
  return dynamic_cast<const TTBChevronItem*>(Item) != nullptr;
}

bool SystemFlag(UINT Action) {
  BOOL value = FALSE;
  // A query that fails counts as the setting being off.
  return SystemParametersInfoW(Action, 0, &value, 0) && value;
}

// The client area in window coordinates.
TRect ClientInWindow(HWND Wnd) {
  // Both rectangles are taken in screen coordinates and then subtracted: a window at 100,100 whose
  // client begins at 103,103 gives a Left and Top of 3.
  const TRect window = WindowScreenRect(Wnd);
  RECT client;
  GetClientRect(Wnd, &client);
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.Left, -window.Top);
  return client;
}

}  // namespace

// ---- Frame painting ----------------------------------------------------------------------------

void PopupWindowNCPaintProc(HWND Wnd, HDC DC, TTBView* View) {
  vcl::Assert(DC != nullptr, L"TBPopup");
  const TRect window = WindowScreenRect(Wnd);
  TRect r(0, 0, window.Width(), window.Height());
  const TRect client = ClientInWindow(Wnd);
  vcl::SavedDC saved(DC);
  // Without this the fill at the end would paint over the items, since it covers the middle of the
  // window too.
  ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);
  // With the usual 3 pixels from GetNCSize, the flat look is a 1 pixel line and 2 pixels of fill;
  // the raised edge takes 2 pixels and leaves 1.
  if (SystemFlag(SPI_GETFLATMENU)) {
    FrameRect(DC, r.Win(), GetSysColorBrush(COLOR_BTNSHADOW));
    r.Inflate(-1, -1);
  } else {
    // BF_ADJUST shrinks r to the inside of the edge, so the fill below does not cover it.
    DrawEdge(DC, r.Win(), EDGE_RAISED, BF_RECT | BF_ADJUST);
  }
  vcl::TColor color = vcl::clMenu;
  if (View)
    color = View->BackgroundColor() != vcl::clNone ? View->BackgroundColor()
            : View->Window()                       ? View->Window()->Color()
                                                   : vcl::clMenu;
  vcl::UniqueBrush brush(CreateSolidBrush(COLORREF(vcl::ColorToRGB(color))));
  FillRect(DC, r.Win(), brush.Get());
}

// ---- Popup view --------------------------------------------------------------------------------

TTBPopupView::TTBPopupView(TTBPopupWindow* AWindow, TTBView* AParentView,
                           TTBCustomItem* AParentItem)
    : TTBView(AWindow, AParentView, AParentItem, IsChevron(AParentItem) ? tbvsToolbar : tbvsMenu),
      FChevron(IsChevron(AParentItem)) {
  // The chevron's popup is laid out as a toolbar, not as a menu; Popup gives it the length at
  // which it wraps.
  if (FChevron) SetOrientation(tbvoFloating);
}

void TTBPopupView::CollectItems(std::vector<TTBCustomItem*>& Items) {
  if (!FChevron) return TTBView::CollectItems(Items);
  // The items the toolbar could not show.
  TTBView* toolbar = ParentView();
  // With the toolbar gone the popup stays empty.
  if (!toolbar) return;
  for (int i = 0; i < toolbar->ViewerCount(); ++i) {
    TTBItemViewer* viewer = toolbar->Viewers(i);
    // Depends on the toolbar's layout at the time of the call: if the last two of five items do
    // not fit, those two are offered, in toolbar order. The chevron is left out so that it does
    // not list itself.
    if (!viewer->Shown() && viewer->Item() != toolbar->ChevronItem())
      AddItem(viewer->Item(), Items);
  }
}

// ---- Popup window ------------------------------------------------------------------------------

TTBPopupWindow::TTBPopupWindow(TTBView* AParentView, TTBItemViewer* AParentViewer,
                               TTBCustomItem* AItem, bool APositionAsSubmenu, bool ASelectFirst)
    : vcl::TCustomControl(nullptr),
      FParentView(AParentView ? AParentView->Ref() : TTBWeakRef<TTBView>()),
      FParentViewer(AParentViewer ? AParentViewer->Ref() : TTBWeakRef<TTBItemViewer>()),
      FItem(AItem->Ref()),
      FPositionAsSubmenu(APositionAsSubmenu),
      FSelectFirst(ASelectFirst) {
  SetVisible(false);
  // PopupWindowNCPaintProc falls back to this colour when the view has no background of its own.
  SetColor(IsChevron(AItem) ? vcl::clBtnFace : vcl::clMenu);
}

TTBPopupWindow::~TTBPopupWindow() {
  // From here on ViewPositionsChanged and UpdateFrame do nothing, so tearing down cannot resize or
  // repaint the window.
  FBeingDestroyed = true;
  if (FView) {
    FView->OnPositionsChanged = nullptr;
    // The deeper popup goes first, while FView is alive: its destructor may call PopupClosed on
    // the view it was opened from. Deleting null is harmless when none is open.
    delete FView->OpenPopupWindow();
  }
  // Only a popup that got as far as being shown reports its end, and it does so while the view can
  // still be named in the event.
  if (FShown && FView) NotifyViewEvent(FView.get(), EVENT_SYSTEM_MENUPOPUPEND);
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  FView.reset();
  // The parent is told only if it still counts this window as its open popup; it may be gone or
  // have another one by now.
  if (TTBView* parent = FParentView.Get(); parent && parent->OpenPopupWindow() == this)
    parent->PopupClosed();
}

std::unique_ptr<TTBPopupView> TTBPopupWindow::CreateView() {
  return std::make_unique<TTBPopupView>(this, ParentView(), Item());
}

void TTBPopupWindow::GetNCSize(TPoint& Size) {
  // The width of one side, so callers add it twice: at the usual edge of 2 a side is 3, and a view
  // 100 wide needs a window 106 wide.
  Size = {GetSystemMetrics(SM_CXEDGE) + 1, GetSystemMetrics(SM_CYEDGE) + 1};
}

HWND TTBPopupWindow::OwnerWindow() const {
  if (TTBView* parent = ParentView();
      parent && parent->Window() && parent->Window()->HandleAllocated())
    return GetAncestor(parent->Window()->Handle(), GA_ROOT);
  // A context menu: the window that was clicked, else the main form.
  if (HWND active = GetActiveWindow()) return active;
  if (vcl::Application->MainForm() && vcl::Application->MainForm()->HandleAllocated())
    return vcl::Application->MainForm()->Handle();
  return vcl::Application->Handle();
}

void TTBPopupWindow::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.WndParent = OwnerWindow();
  Params.WindowClass.style |= CS_SAVEBITS;
  if (SystemFlag(SPI_GETDROPSHADOW)) {
    Params.WindowClass.style |= CS_DROPSHADOW;
    // CS_DROPSHADOW belongs to the window class, and a registered class keeps its style, so the
    // variant with a shadow needs a name of its own.
    Params.WinClassName += L"S";
  }
}

TRect TTBPopupWindow::ParentItemScreenRect(std::optional<TPoint> At) const {
  // A given point becomes an empty rectangle, so the placement treats it as an item without size.
  if (At) return {At->X, At->Y, At->X, At->Y};
  TTBView* parent = ParentView();
  TTBItemViewer* viewer = FParentViewer.Get();
  if (parent && viewer && parent->Window() && parent->Window()->HandleAllocated()) {
    TRect r = viewer->BoundsRect();
    MapWindowPoints(parent->Window()->Handle(), nullptr, reinterpret_cast<POINT*>(r.Win()), 2);
    return r;
  }
  // With no usable parent or viewer the popup opens at the mouse pointer.
  const TPoint cursor = vcl::MouseCursorPos();
  return {cursor.X, cursor.Y, cursor.X, cursor.Y};
}

void TTBPopupWindow::Popup(std::optional<TPoint> At) {
  // A window pops up once; a second call would replace a view that is in use.
  vcl::Assert(!FView, L"TBPopup");
  TTBCustomItem* item = Item();
  // The item is held weakly and may be gone, in which case nothing is created or shown.
  if (!item) return;
  TTBView* parent = ParentView();
  FView = CreateView();
  if (parent) {
    FView->SetHideAccelerators(parent->HideAccelerators());
    FView->SetShowingAccelerators(parent->ShowingAccelerators());
  } else {
    FView->SetHideAccelerators(!KeyboardCuesAlwaysShown());
  }
  GetNCSize(FNCSize);
  const TRect parentRect = ParentItemScreenRect(At);
  FWorkArea = PopupWorkArea(parentRect);

  // A menu is measured once: its height limit is known before the update that lays it out.
  const int maxHeight = FWorkArea.Height() - 2 * FNCSize.Y;
  // In a work area 1040 high with a frame of 3, the view may take 1034. A toolbar view gets the
  // same limit further down, once its length is known.
  if (!FView->IsToolbar()) FView->SetMaxHeight(maxHeight);
  // Items that follow other state (window lists, action links) bring themselves up to date
  // before they are measured.
  FView->InitiateActions();
  if (FView->IsToolbar()) {
    // A chevron's items wrap at the toolbar's length, never narrower than the widest of them.
    FView->SetLength(std::nullopt);
    // This first pass has no length limit and only yields the natural size and the widest item;
    // the final layout follows in ValidatePositions.
    FView->UpdatePositions();
    int widest = 0;
    for (int i = 0; i < FView->ViewerCount(); ++i)
      widest = std::max(widest, FView->Viewers(i)->BoundsRect().Width());
    const TRect margins = FView->GetMargins(FView->Orientation());
    int length = FView->Size().cx;
    if (parent) {
      const vcl::TSize toolbar = parent->Size();
      length = std::min(length, parent->Orientation() == tbvoVertical ? toolbar.cy : toolbar.cx);
    }
    // With a natural length of 300, a toolbar of 200, a widest item of 120 and margins of 2 and 2,
    // the result is 200; for a toolbar of 80 it is 124, so that item still fits.
    FView->SetLength(std::max(length, widest + margins.Left + margins.Right));
    FView->SetMaxHeight(maxHeight);
  }
  FView->ValidatePositions();

  TTBPopupPositionRec rec;
  rec.PositionAsSubmenu = FPositionAsSubmenu;
  rec.ParentItemRect = parentRect;
  rec.NCSizeX = FNCSize.X;
  rec.NCSizeY = FNCSize.Y;
  rec.W = FView->Size().cx + 2 * FNCSize.X;
  rec.H = FView->Size().cy + 2 * FNCSize.Y;
  const bool verticalParent = parent && parent->Orientation() == tbvoVertical;
  DefaultPopupPlacement(rec, verticalParent);
  // The item sees the default placement and can change it: position, size and sound are read from
  // the record only afterwards.
  item->GetPopupPosition(parent, this, rec);

  SetBounds(rec.X, rec.Y, rec.W, rec.H);
  HandleNeeded();
  FView->OnPositionsChanged = [this](vcl::TObject*) { ViewPositionsChanged(); };
  // Done before the window is shown, so that it appears with its selection in place.
  if (FSelectFirst) SelectFirstItem();
  // The sound starts once the popup is on the screen: starting it (the sound library makes a
  // thread) is no reason for the popup to wait.
  FSoundPending = rec.PlaySound;
  // Shown without activation: the form has to stay active, as losing it ends the menu loop.
  SetWindowPos(Handle(), HWND_TOPMOST, rec.X, rec.Y, rec.W, rec.H, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Shown already: SetVisible would show it a second time.
  FVisible = true;
  // Lets ViewPositionsChanged resize the window from now on, and makes the destructor report the
  // popup's end.
  FShown = true;
  NotifyPopupShown(FView.get());
  TTBMenuLoop::PopupOpened(this);
  PostMessageW(Handle(), TBM_POPUPSHOWN, tbpsShownWithoutAnimation, 0);
}

void TTBPopupWindow::SelectFirstItem() {
  TTBCustomItem* item = Item();
  if (!item || item->HasStyle(tbisPopupNoSelectFirst)) return;
  TTBItemViewer* first = FView->NextSelectable(nullptr, true);
  // Passes over items marked as skipped. Coming back round to the first one means that all were,
  // and then nothing is selected.
  for (TTBItemViewer* viewer = first; viewer;) {
    if (!viewer->Item()->HasStyle(tbisSkippedBySelectFirst)) {
      FView->Select(viewer, false);
      return;
    }
    viewer = FView->NextSelectable(viewer, true);
    if (viewer == first) return;
  }
}

// The items changed while the popup is open: it takes the new size where it stands, within the
// work area.
void TTBPopupWindow::ViewPositionsChanged() {
  if (FShown && !FBeingDestroyed && HandleAllocated()) FitToView(false);
}

void TTBPopupWindow::FitToView(bool FrameChanged) {
  const int w = FView->Size().cx + 2 * FNCSize.X, h = FView->Size().cy + 2 * FNCSize.Y;
  if (!FrameChanged && w == Width() && h == Height()) return;
  // In a work area from 0 to 1920, a popup at 1800 that grows to 200 wide moves to 1720. If it is
  // wider than the work area, the outer max wins and its left edge stays visible.
  const int x = std::max(FWorkArea.Left, std::min(Left(), FWorkArea.Right - w));
  const int y = std::max(FWorkArea.Top, std::min(Top(), FWorkArea.Bottom - h));
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, without which the client area
  // would keep the old frame widths.
  SetWindowPos(Handle(), nullptr, x, y, w, h,
               SWP_NOACTIVATE | SWP_NOZORDER | (FrameChanged ? SWP_FRAMECHANGED : 0));
  RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

void TTBPopupWindow::UpdateFrame() {
  if (!FView || FBeingDestroyed) return;
  const TPoint oldNCSize = FNCSize;
  // Must precede the height limit and the new layout, as both that limit and FitToView use the new
  // widths.
  GetNCSize(FNCSize);
  if (!FView->IsToolbar()) FView->SetMaxHeight(FWorkArea.Height() - 2 * FNCSize.Y);
  FView->InvalidatePositions();
  FView->UpdatePositions();  // resizes the window when the items' size changed
  if (!FShown || !HandleAllocated()) return;
  // Needed even if the layout has already resized the window, because that path does not ask for
  // the frame to be recalculated.
  if (FNCSize != oldNCSize)
    FitToView(true);
  else  // the same widths in another look
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void TTBPopupWindow::PaintWindow(HDC DC) {
  if (!FView) return;
  RECT clip;
  // If the clip box cannot be read, the whole client area is painted.
  if (GetClipBox(DC, &clip) == ERROR) GetClientRect(Handle(), &clip);
  FView->Paint(DC, clip);
}

void TTBPopupWindow::PrintPopup(HDC DC, LPARAM Flags, TTBPopupNCPaintProc NCPaintProc) {
  PrintWindowWithFrame(Handle(), DC, UINT(Flags),
                       [&](HDC FrameDC) { NCPaintProc(Handle(), FrameDC, View()); });
}

void TTBPopupWindow::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // Reads FNCSize, which Popup therefore sets before it creates the handle.
      return ShrinkByFrame(Message, {FNCSize.X, FNCSize.Y, FNCSize.X, FNCSize.Y});
    case WM_NCPAINT: {
      vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
      vcl::Assert(bool(dc), L"TBPopup");
      // The DC covers the whole window, so painting is limited here to the part of the frame that
      // needs it.
      SelectNCUpdateRgn(Handle(), dc.Get(), reinterpret_cast<HRGN>(Message.WParam));
      PopupWindowNCPaintProc(Handle(), dc.Get(), View());
      Message.Result = 0;
      return;
    }
    case WM_PRINT:
      PrintPopup(reinterpret_cast<HDC>(Message.WParam), Message.LParam, PopupWindowNCPaintProc);
      return;
    case WM_ERASEBKGND:
      // The view paints the whole client, its background too.
      EndAnimation();
      Message.Result = 1;
      return;
    case WM_MOUSEACTIVATE:
      // A click on the popup must not take the activation from the form.
      Message.Result = MA_NOACTIVATE;
      return;
    case vcl::CM_HINTSHOW:
      if (FView) FView->HintShow(*reinterpret_cast<vcl::THintInfo*>(Message.LParam));
      return;
    case TBM_POPUPSHOWN:
      // Cleared before playing, so a repeated message makes no second sound.
      if (FSoundPending) {
        FSoundPending = false;
        PlaySystemSound(L"MenuPopup");
      }
      return;
    case WM_GETOBJECT:
    case TBM_ACCDEFAULTACTION:
      // Requests that are not handled here go on to the inherited Dispatch.
      if (FView && HandleAccessibleMessage(FView.get(), Message)) return;
      break;
  }
  vcl::TCustomControl::Dispatch(Message);
}

// ---- Popup menu --------------------------------------------------------------------------------

TTBPopupMenu::TTBPopupMenu(vcl::TComponent* AOwner) : vcl::TPopupMenu(AOwner) {}

TTBPopupMenu::~TTBPopupMenu() { Destroying(); }

TTBRootItem* TTBPopupMenu::Items() {
  // Created at first use and kept, so later calls return the same root.
  if (!FItems) FItems = CreateRootItem();
  return FItems;
}

TTBRootItem* TTBPopupMenu::CreateRootItem() { return new TTBRootItem(this); }

void TTBPopupMenu::Popup(int X, int Y) {
  // Comes before the window is built, so that items changed by it are the ones shown.
  DoPopup(this);
  std::unique_ptr<TTBPopupWindow> window(
      Items()->CreatePopupWindow(nullptr, nullptr, false, false));
  if (!window) return;  // the factory declined: there is nothing to show
  window->Popup(TPoint{X, Y});
  TTBMenuLoopStart start;
  // The loop takes over the window and closes it; RunMenuLoop returns only when the menus are
  // closed and a chosen item's click has run.
  start.RootPopup = std::move(window);
  RunMenuLoop(std::move(start));
}

}  // namespace tb
