#include "tb/TBToolbar.h"

#include <windowsx.h>

#include "tb/TBDock.h"
#include "tb/TBFloating.h"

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
  TTBView* view = View();
  // A null dock asks for the floating size, unless the toolbar sits on an ordinary control.
  bool embedded = !Dock && !CurrentDock() && !Floating() && Parent();
  TTBViewOrientation orientation = Dock ? (Dock->IsVertical() ? tbvoVertical : tbvoHorizontal)
                                   : embedded ? tbvoHorizontal
                                              : tbvoFloating;
  std::optional<int> length = MaxLength;
  if (orientation == tbvoFloating && !length && Floating()) length = ClientWidth();

  // Asking about another place must not leave the view laid out for it.
  TTBViewOrientation oldOrientation = view->Orientation();
  TTBShrinkMode oldShrink = view->ShrinkMode();
  std::optional<int> oldLength = view->Length();
  FSizing = true;
  view->BeginUpdate();
  view->SetOrientation(orientation);
  view->SetShrinkMode(Dock ? FShrinkMode : tbsmNone);
  view->SetLength(length);
  view->EndUpdate();
  view->UpdatePositions();
  vcl::TSize size = view->Size();
  bool here = (Dock == CurrentDock()) && (Dock || Floating() || embedded);
  if (!here) {
    view->BeginUpdate();
    view->SetOrientation(oldOrientation);
    view->SetShrinkMode(oldShrink);
    view->SetLength(oldLength);
    view->EndUpdate();
    view->UpdatePositions();
  }
  FSizing = false;
  return size;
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
  // The items need another size: the dock, the floating window or the toolbar itself follows.
  if (View()->Size() != vcl::TSize{ClientWidth(), ClientHeight()}) Arrange();
}

void TTBCustomToolbar::SetParent(vcl::TWinControl* AParent) {
  TTBCustomDockableWindow::SetParent(AParent);
  // Placed on a control, the toolbar takes the size its items need at once (a dock or the
  // floating window sizes it on its own).
  if (Parent() && !CurrentDock() && !Floating() && !HasState(vcl::csDestroying)) Arrange();
}

void TTBCustomToolbar::InitiateAction() {
  TTBCustomDockableWindow::InitiateAction();
  if (FView) FView->InitiateActions();
}

void TTBCustomToolbar::PaintWindow(HDC DC) {
  RECT clip;
  if (GetClipBox(DC, &clip) == NULLREGION) return;
  View()->Paint(DC, clip);
}

void TTBCustomToolbar::Dispatch(vcl::TMessage& Message) {
  auto point = [&] { return vcl::TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}; };
  switch (Message.Msg) {
    case WM_GETOBJECT:
    case TBM_ACCDEFAULTACTION:
      if (HandleAccessibleMessage(View(), Message)) return;
      break;
    case WM_ERASEBKGND: {
      // The view paints the background under each viewer itself; the client around them is
      // filled here, so that the viewers do not flicker.
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      vcl::SavedDC saved(dc);
      View()->ValidatePositions();
      for (int i = 0; i < View()->ViewerCount(); ++i) {
        const TTBItemViewer* viewer = View()->Viewers(i);
        if (!viewer->Shown()) continue;
        const vcl::TRect& r = viewer->BoundsRect();
        ExcludeClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
      }
      View()->PaintBackground(dc, vcl::TRect(0, 0, ClientWidth(), ClientHeight()));
      Message.Result = 1;
      return;
    }
    case WM_MOUSEMOVE:
      View()->MouseMove(point());
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (View()->MouseDown(vcl::KeysToShiftState(Message.WParam), point())) return;
      break;
    case WM_LBUTTONUP:
      View()->MouseUp(point());
      break;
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
      if (View()->KeyDown(key, vcl::KeyboardStateToShiftState()) || key == 0) return;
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
        FView->EndUpdate();
        FView->UpdatePositions();
        FSizing = false;
        Invalidate();
      }
      return;
  }
  TTBCustomDockableWindow::Dispatch(Message);
}

}  // namespace tb
