#include "tb/TBToolbar.h"

#include <windowsx.h>

#include "tb/TBDock.h"
#include "tb/TBFloating.h"
#include "tb/TBPositions.h"

namespace tb {

TTBToolbarView::TTBToolbarView(TTBCustomToolbar* AToolbar)
    : TTBView(AToolbar, nullptr, AToolbar->Items(), tbvsToolbar), FToolbar(AToolbar) {}

void TTBToolbarView::OpenPopup(TTBItemViewer* Viewer, bool SelectFirst) {
  OpenPopupOrRunLoop(this, Viewer, SelectFirst);
}

TTBCustomToolbar::TTBCustomToolbar(vcl::TComponent* AOwner) : TTBCustomDockableWindow(AOwner) {
  // The view captures the mouse for the viewer that is pressed.
  SetControlStyle(ControlStyle() & ~(vcl::csCaptureMouse | vcl::csClickEvents));
}

TTBCustomToolbar::~TTBCustomToolbar() {
  Destroying();
  FKeyboardHook.reset();
  DestroyHandle();
  FView.reset();
  FChevronItem.reset();
  FItems.reset();
}

std::unique_ptr<TTBCustomItem> TTBCustomToolbar::CreateRootItem() {
  return std::make_unique<TTBRootItem>(nullptr);
}

std::unique_ptr<TTBView> TTBCustomToolbar::CreateView() {
  return std::make_unique<TTBToolbarView>(this);
}

std::unique_ptr<TTBCustomItem> TTBCustomToolbar::CreateChevronItem() {
  return std::make_unique<TTBChevronItem>(nullptr);
}

TTBCustomItem* TTBCustomToolbar::Items() {
  if (!FItems) FItems = CreateRootItem();
  return FItems.get();
}

TTBCustomItem* TTBCustomToolbar::ChevronItem() {
  if (!FChevronItem) FChevronItem = CreateChevronItem();
  return FChevronItem.get();
}

TTBView* TTBCustomToolbar::View() {
  if (!FView) {
    Items();
    FView = CreateView();
    FView->SetShrinkMode(FShrinkMode);
    FView->SetChevronItem(ChevronItem());
    FView->OnPositionsChanged = [this](vcl::TObject*) { ViewPositionsChanged(); };
    UpdateKeyboardHook();
  }
  return FView.get();
}

void TTBCustomToolbar::SetMenuBar(bool Value) {
  if (Value == FMenuBar) return;
  FMenuBar = Value;
  if (Value) {
    SetCloseButton(false);
    SetFullSize(true);
    SetShrinkMode(tbsmWrap);
    View()->SetHideAccelerators(!KeyboardCuesAlwaysShown());
  } else {
    View()->SetHideAccelerators(false);
  }
  UpdateKeyboardHook();
  View()->InvalidatePositions();
}

void TTBCustomToolbar::SetProcessShortCuts(bool Value) {
  if (Value == FProcessShortCuts) return;
  FProcessShortCuts = Value;
  UpdateKeyboardHook();
}

void TTBCustomToolbar::UpdateKeyboardHook() {
  if (!FView) return;  // made with the view
  if (!FMenuBar && !FProcessShortCuts) {
    FKeyboardHook.reset();
    return;
  }
  if (!FKeyboardHook) FKeyboardHook = std::make_unique<TTBKeyboardHook>(FView.get());
  FKeyboardHook->SetMenuBar(FMenuBar);
  FKeyboardHook->SetProcessShortCuts(FProcessShortCuts);
}

void TTBCustomToolbar::SetShrinkMode(TTBShrinkMode Value) {
  if (Value == FShrinkMode) return;
  FShrinkMode = Value;
  if (FView) FView->SetShrinkMode(CurrentDock() ? Value : tbsmNone);
  Arrange();
}

TTBViewOrientation TTBCustomToolbar::CurrentOrientation() {
  if (TTBDock* dock = CurrentDock()) return dock->IsVertical() ? tbvoVertical : tbvoHorizontal;
  return Floating() ? tbvoFloating : tbvoHorizontal;
}

vcl::TSize TTBCustomToolbar::CalcClientSize(TTBDock* Dock, std::optional<int> MaxLength) {
  // A null dock asks for the floating size, unless the toolbar sits on an ordinary control.
  const bool embedded = !Dock && !CurrentDock() && !Floating() && Parent();
  const TTBViewOrientation orientation = Dock ? (Dock->IsVertical() ? tbvoVertical : tbvoHorizontal)
                                         : embedded ? tbvoHorizontal
                                                    : tbvoFloating;
  std::optional<int> length = MaxLength;
  if (orientation == tbvoFloating && !length) length = FFloatingWidth;
  return View()->SizeFor(orientation, Dock ? FShrinkMode : tbsmNone, length);
}

vcl::TSize TTBCustomToolbar::ResizeFloating(vcl::TSize Wanted) {
  if (Wanted.cx == ClientWidth() && Wanted.cy != ClientHeight()) {
    // Only the height is dragged: the narrowest wrapping no taller than that (the height only
    // grows as the width shrinks), so that the edge stops at the last whole line it passed.
    vcl::TSize minClient, maxClient;
    GetMinMaxSize(minClient, maxClient);
    int narrow = std::max(minClient.cx, 0);
    int wide = std::max(narrow, View()->SizeFor(tbvoFloating, tbsmNone, std::nullopt).cx);
    while (narrow < wide) {
      const int middle = narrow + (wide - narrow) / 2;
      if (View()->SizeFor(tbvoFloating, tbsmNone, middle).cy <= Wanted.cy)
        wide = middle;
      else
        narrow = middle + 1;
    }
    FFloatingWidth = narrow;
  } else {
    FFloatingWidth = Wanted.cx;
  }
  return CalcClientSize(nullptr);
}

void TTBCustomToolbar::SetFloatingWidth(std::optional<int> Value) {
  if (Value == FFloatingWidth) return;
  FFloatingWidth = Value;
  if (Floating()) Arrange();
}

void TTBCustomToolbar::ReadPositionData(TTBPositionStorage& Storage) {
  TTBCustomDockableWindow::ReadPositionData(Storage);
  SetFloatingWidth(ReadStoredInt(Storage, Name(), L"FloatWidth"));
}

void TTBCustomToolbar::WritePositionData(TTBPositionStorage& Storage) {
  TTBCustomDockableWindow::WritePositionData(Storage);
  if (FFloatingWidth) Storage.WriteInt(Name(), L"FloatWidth", *FFloatingWidth);
}

void TTBCustomToolbar::GetMinMaxSize(vcl::TSize& MinClient, vcl::TSize& MaxClient) {
  TTBCustomDockableWindow::GetMinMaxSize(MinClient, MaxClient);
  // Floating, the toolbar is never narrower than its widest item.
  TTBView* view = View();
  int widest = 0;
  for (int i = 0; i < view->ViewerCount(); ++i) {
    TTBItemViewer* v = view->Viewers(i);
    if (v->Shown()) widest = std::max(widest, v->BoundsRect().Width());
  }
  vcl::TRect margins = view->GetMargins(tbvoFloating);
  MinClient.cx = std::max(MinClient.cx, widest + margins.Left + margins.Right);
}

void TTBCustomToolbar::ViewPositionsChanged() {
  if (FSizing || HasState(vcl::csLoading | vcl::csDestroying)) return;
  // The items were measured again: the dock, the floating window or the toolbar itself asks
  // for the size they now need (a docked toolbar cut short by its chevron may grow).
  Arrange();
}

void TTBCustomToolbar::SetParent(vcl::TWinControl* AParent) {
  if (FView) FView->InvalidatePicture();  // another background shows behind the items
  TTBCustomDockableWindow::SetParent(AParent);
  // Placed on a control, the toolbar takes the size its items need at once (a dock or the
  // floating window sizes it on its own).
  if (Parent() && !CurrentDock() && !Floating() && !HasState(vcl::csDestroying)) Arrange();
}

void TTBCustomToolbar::InitiateAction() {
  TTBCustomDockableWindow::InitiateAction();
  if (FView) FView->InitiateActions();
}

void TTBCustomToolbar::Invalidate() {
  if (FView) FView->InvalidatePicture();
  TTBCustomDockableWindow::Invalidate();
}

void TTBCustomToolbar::PaintWindow(HDC DC) {
  RECT clip;
  if (GetClipBox(DC, &clip) == NULLREGION) return;
  View()->Paint(DC, clip);
}

void TTBCustomToolbar::Dispatch(vcl::TMessage& Message) {
  auto point = [&] { return vcl::TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}; };
  // A click or a key may free the toolbar, and its view with it: nothing of it is touched then.
  const TTBWeakRef<TTBView> alive = View()->Ref();
  switch (Message.Msg) {
    case WM_GETOBJECT:
    case TBM_ACCDEFAULTACTION:
      if (HandleAccessibleMessage(View(), Message)) return;
      break;
    case WM_ERASEBKGND:
      // The view paints the whole client, its background too.
      Message.Result = 1;
      return;
    case WM_MOVE:
      // What shows behind the items may depend on where the toolbar stands.
      if (FView) FView->InvalidatePicture();
      break;
    case WM_MOUSEMOVE: {
      View()->MouseMove(point());
      if (!alive) return;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (View()->MouseDown(vcl::KeysToShiftState(Message.WParam), point()) || !alive) return;
      break;
    }
    case WM_LBUTTONUP: {
      View()->MouseUp(point());
      if (!alive) return;
      break;
    }
    case WM_MOUSELEAVE:
      View()->MouseLeave();
      return;
    case WM_MOUSEWHEEL: {
      POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      ::ScreenToClient(Handle(), &p);
      if (View()->MouseWheel(GET_WHEEL_DELTA_WPARAM(Message.WParam), {p.x, p.y})) return;
      break;
    }
    case WM_KEYDOWN: {
      WORD key = WORD(Message.WParam);
      if (View()->KeyDown(key, vcl::KeyboardStateToShiftState()) || key == 0 || !alive) return;
      break;
    }
    case WM_CAPTURECHANGED:
      View()->CaptureChanged();
      break;
    case WM_CANCELMODE:
      View()->CancelCapture();
      break;
    case WM_SETCURSOR:
      if (LOWORD(Message.LParam) == HTCLIENT && reinterpret_cast<HWND>(Message.WParam) == Handle()) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(Handle(), &p);
        HCURSOR cursor = nullptr;
        if (View()->GetCursor({p.x, p.y}, cursor) && cursor) {
          ::SetCursor(cursor);
          Message.Result = 1;
          return;
        }
      }
      break;
    case vcl::CM_HINTSHOW:
      View()->HintShow(*reinterpret_cast<vcl::THintInfo*>(Message.LParam));
      return;
    case WM_SIZE:
      TTBCustomDockableWindow::Dispatch(Message);
      if (FView && !FSizing && IsAutoResized()) {
        // A dock or a floating window that gives the toolbar another length: lay out in it.
        TTBViewOrientation orientation = CurrentOrientation();
        FSizing = true;
        FView->BeginUpdate();
        FView->SetOrientation(orientation);
        FView->SetShrinkMode(CurrentDock() ? FShrinkMode : tbsmNone);
        bool sized = CurrentDock() || Floating();
        FView->SetLength(sized ? std::optional<int>(orientation == tbvoVertical ? ClientHeight()
                                                                                : ClientWidth())
                               : std::nullopt);
        // The measures stay: only the viewers that move repaint (the system repaints what
        // the window gains).
        FView->EndUpdate();
        FView->ValidatePositions();
        FSizing = false;
      }
      return;
  }
  TTBCustomDockableWindow::Dispatch(Message);
}

}  // namespace tb
