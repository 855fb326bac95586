// The themed popup windows and the popup menu component.
#include "core/KovaPopups.h"

#include "core/KovaItems.h"
#include "core/KovaNexus.h"
#include "core/KovaViewers.h"
#include "tb/TBEditItem.h"
#include "vcl/SysUtils.h"

namespace kova {

using tb::TTBCustomItem;
using tb::TTBItemViewer;
using tb::TTBView;

namespace {

TListItemTest ListItemTest = nullptr;

// Strips the size of the theme's shadow, at the theme's opacity.
constexpr int ShadowSize = 4;
constexpr uint8_t ShadowAlpha = 61;

bool IsChevronPopup(const vcl::TControl* Window) {
  return dynamic_cast<const TKovaChevronPopupWindow*>(Window) != nullptr;
}

// The button or menu line whose popup View is: its parent view's open viewer.
TTBItemViewer* OpenParentViewer(TTBView* View) {
  TTBView* parent = View ? View->ParentView() : nullptr;
  return parent ? parent->OpenViewer() : nullptr;
}

TRect ScreenBoundsOf(TTBItemViewer* Viewer) {
  TRect r = Viewer->BoundsRect();
  vcl::TWinControl* window = Viewer->View()->Window();
  if (window && window->HandleAllocated())
    MapWindowPoints(window->Handle(), nullptr, reinterpret_cast<POINT*>(r.Win()), 2);
  return r;
}

TRect WindowBounds(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return r;
}

}  // namespace

void SetListItemTest(TListItemTest Test) { ListItemTest = Test; }

bool IsListItem(const TTBCustomItem* Item) { return Item && ListItemTest && ListItemTest(Item); }

// ---- The frame ----------------------------------------------------------------------------------

void KovaPopupNCPaintProc(HWND Wnd, HDC DC, TTBView* View) {
  vcl::Assert(DC != nullptr, L"KovaPopupNCPaintProc");
  TPopupDrawInfo info;
  info.WindowHandle = Wnd;
  info.ViewType = GetViewType(View);
  const TRect window = WindowBounds(Wnd);
  // The open parent button's rectangle, where a theme leaves a gap in the border.
  if (TTBItemViewer* opener = OpenParentViewer(View)) {
    const bool themed =
        dynamic_cast<TKovaItemViewer*>(opener) || (View && IsChevronPopup(View->Window()));
    if (themed && opener->IsToolbarStyle())
      info.ParentRect = ScreenBoundsOf(opener).Offsetted(-window.Left, -window.Top);
  }
  const TRect r(0, 0, window.Width(), window.Height());
  CurrentTheme->GetViewBorderSize(info.ViewType, info.BorderSize);

  vcl::SavedDC saved(DC);
  const TRect client = r.Inflated(-info.BorderSize.X, -info.BorderSize.Y);
  ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  CurrentTheme->DrawPopupNonClient(&canvas, r, info);
}

// ---- TKovaPopupWindow ---------------------------------------------------------------------------

// An open popup follows a theme switch at once.
TKovaPopupWindow::TKovaPopupWindow(tb::TTBView* AParentView, tb::TTBItemViewer* AParentViewer,
                                   tb::TTBCustomItem* AItem, bool APositionAsSubmenu,
                                   bool ASelectFirst)
    : TTBPopupWindow(AParentView, AParentViewer, AItem, APositionAsSubmenu, ASelectFirst) {
  SubscribeThemeChanges(this);
}

TKovaPopupWindow::~TKovaPopupWindow() {
  UnsubscribeThemeChanges(this);
  DestroyShadow();
}

bool TKovaPopupView::PaintWindowBackground(HDC DC, const TRect& R) {
  vcl::TWinControl* window = Window();
  if (!window) return false;
  const int viewType = GetWindowViewType(window);
  const TRect client = window->ClientRect();
  vcl::SavedDC saved(DC);
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  CurrentTheme->DrawBackground(&canvas, client, client, R, CurrentTheme->GetViewBackColor(viewType),
                               false, viewType);
  return true;
}

void TKovaPopupWindow::ThemeChanged() {
  if (BeingDestroyed() || !View()) return;
  View()->SetBackgroundColor(CurrentTheme->GetViewBackColor(GetWindowViewType(this)));
  UpdateFrame();
  if (HandleAllocated() && IsWindowVisible(Handle()))
    CreateShadow();
  else
    DestroyShadow();
}

// Answers KM_GETVIEWTYPE. The opener decides whether it opens a tool box, also when it shows
// the children of an item it links to; the children shown decide whether it is a list.
int TKovaPopupWindow::ViewType() {
  if (IsChevronPopup(this)) return VIEW_CHEVRONPOPUP;
  TTBCustomItem* opener = View() ? View()->ParentItem() : Item();
  if (!opener) return VIEW_POPUPMENU;
  const TTBCustomItem* shown = opener->SubitemsSource();
  if (shown->Count() == 1 && IsListItem(shown->Items(0))) return VIEW_LISTPOPUP;
  if (dynamic_cast<tb::TTBEditItem*>(opener)) return VIEW_TOOLBOXPOPUP;
  if (auto* item = dynamic_cast<TKovaCustomItem*>(opener); item && item->ToolBoxPopup())
    return VIEW_TOOLBOXPOPUP;
  return VIEW_POPUPMENU;
}

bool TKovaPopupWindow::CanHaveShadow() {
  return !HasViewKind(GetWindowViewType(this), VIEW_LISTPOPUP);
}

std::unique_ptr<tb::TTBPopupView> TKovaPopupWindow::CreateView() {
  auto view = std::make_unique<TKovaPopupView>(this, ParentView(), Item());
  // The items' background from the first paint on; erasing sets the same colour again.
  view->SetBackgroundColor(CurrentTheme->GetViewBackColor(GetWindowViewType(this)));
  return view;
}

void TKovaPopupWindow::GetNCSize(vcl::TPoint& Size) {
  TTBPopupWindow::GetNCSize(Size);
  CurrentTheme->GetViewBorderSize(GetWindowViewType(this), Size);
}

void TKovaPopupWindow::CreateParams(vcl::TCreateParams& Params) {
  TTBPopupWindow::CreateParams(Params);
  Params.WindowClass.style &= ~UINT(CS_DROPSHADOW | CS_DBLCLKS);
  // A window class has one class style: popups with the system's shadow need a class of their
  // own, so the name tells the two apart.
  Params.WinClassName = ClassName();
  if (CanHaveShadow() && CurrentTheme->GetShadowKind() == SHADOW_SYSTEM &&
      vcl::CheckWin32Version(5, 1)) {
    Params.WindowClass.style |= CS_DROPSHADOW;
    Params.WinClassName += L"S";
  }
}

void TKovaPopupWindow::CreateShadow() {
  DestroyShadow();
  if (!HandleAllocated() || !CanHaveShadow()) return;
  const int kind = CurrentTheme->GetShadowKind();
  if (kind != SHADOW_OWN && kind != SHADOW_OWN_NT5) return;
  if (kind == SHADOW_OWN_NT5 && !vcl::CheckWin32Version(5, 0)) return;
  // A drop-down from a toolbar button leaves the button unshadowed; a submenu's strips run
  // along the popup alone.
  TRect parentRect(0, 0, 0, 0);
  if (kind == SHADOW_OWN) {
    if (TTBItemViewer* opener = OpenParentViewer(View())) {
      const bool chevron = IsChevronPopup(this);
      if ((dynamic_cast<TKovaItemViewer*>(opener) || chevron) &&
          (chevron || !HasViewKind(GetViewType(opener->View()), VIEW_POPUPMENU)))
        parentRect = ScreenBoundsOf(opener);
    }
  }
  FShadowPopupRect = WindowBounds(Handle());
  FShadows = std::make_unique<TShadows>(parentRect, FShadowPopupRect, ShadowSize, ShadowAlpha,
                                        LowColorDisplay);
  FShadows->ShowAll(Handle());
}

void TKovaPopupWindow::DestroyShadow() { FShadows.reset(); }

void TKovaPopupWindow::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case KM_GETVIEWTYPE:
      Message.Result = ViewType();
      return;
    case KM_THEMECHANGE:
      if (Message.WParam == TCC_ENDUPDATE) ThemeChanged();
      return;
    case WM_NCPAINT: {
      vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
      vcl::Assert(bool(dc), L"TKovaPopupWindow.WMNCPaint");
      tb::SelectNCUpdateRgn(Handle(), dc.Get(), reinterpret_cast<HRGN>(Message.WParam));
      KovaPopupNCPaintProc(Handle(), dc.Get(), View());
      Message.Result = 0;
      return;
    }
    case WM_PRINT:
      PrintPopup(reinterpret_cast<HDC>(Message.WParam), Message.LParam, KovaPopupNCPaintProc);
      return;
    case WM_ERASEBKGND:
      // The view paints the whole client, its background too.
      EndAnimation();
      if (View())
        View()->SetBackgroundColor(CurrentTheme->GetViewBackColor(GetWindowViewType(this)));
      Message.Result = 1;
      return;
    case vcl::CM_HINTSHOW: {
      auto& info = *reinterpret_cast<vcl::THintInfo*>(Message.LParam);
      info.HintStr.clear();
      if (TTBItemViewer* selected = View() ? View()->Selected() : nullptr) {
        info.CursorRect = selected->BoundsRect();
        selected->Dispatch(Message);
      }
      return;
    }
    case tb::TBM_POPUPSHOWN:
      if ((Message.WParam == tb::tbpsAnimationFinished ||
           Message.WParam == tb::tbpsShownWithoutAnimation) &&
          !BeingDestroyed() && IsWindowVisible(Handle())) {
        // The popup paints first: its shadow is never a reason to wait.
        UpdateWindow(Handle());
        CreateShadow();
      }
      break;  // the layer's sound
    case WM_WINDOWPOSCHANGED: {
      TTBPopupWindow::Dispatch(Message);
      const auto& pos = *reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      if (pos.flags & SWP_HIDEWINDOW)
        DestroyShadow();
      else if (FShadows && !(pos.flags & SWP_SHOWWINDOW) &&
               WindowBounds(Handle()) != FShadowPopupRect)
        CreateShadow();  // the strips follow a moved or resized popup
      return;
    }
  }
  TTBPopupWindow::Dispatch(Message);
}

// ---- TKovaPopupMenu -----------------------------------------------------------------------------

void TKovaPopupMenu::Dispatch(vcl::TMessage& Message) {
  if (Message.Msg == KM_GETVIEWTYPE) {
    Message.Result = VIEW_POPUPMENU;
    return;
  }
  TTBPopupMenu::Dispatch(Message);
}

tb::TTBRootItem* TKovaPopupMenu::CreateRootItem() { return new TKovaRootItem(this); }

}  // namespace kova
