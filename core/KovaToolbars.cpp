/*
 * Gives a toolbar its theme-dependent colour, background, frame and margins, and keeps them
 * current when the theme, the parent or the toolbar's own colour changes. Painting and the child
 * controls share one cached effective colour; code that reacts to such a change refreshes this
 * cache first, then informs the children and repaints. Theme calls need the kind of view, which is
 * asked for with KM_GETVIEWTYPE and answered in Dispatch. A theme change arrives as a begin code
 * that suspends the view's layout and an end code that resumes it and measures again.
 */
#include "core/KovaToolbars.h"

#include <algorithm>

#include "core/KovaDocks.h"
#include "core/KovaFloating.h"
#include "core/KovaItems.h"
#include "core/KovaNexus.h"
#include "core/KovaViewers.h"
#include "core/KovaWindowHelpers.h"
#include "framework/KovaUtils.h"
#include "vcl/GdiHandles.h"

namespace kova {

namespace {

vcl::TRect WindowRectOf(HWND Wnd) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  return r;
}

// Going through int32_t keeps the sign of a negative colour value where LPARAM is 64 bits wide.
LPARAM ColorParam(TColor Color) { return LPARAM(int32_t(Color)); }

constexpr unsigned kAllFrameParts = REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON;

// The part of Wnd's client (client coordinates) that its parents' clients let show.
vcl::TRect ShowingClientRect(HWND Wnd) {
  RECT showing{};
  GetClientRect(Wnd, &showing);
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&showing), 2);
  // Works in screen coordinates and climbs while the window is a child, so the last client
  // intersected is that of the first non-child ancestor. An empty intersection on the way ends the
  // walk with an empty rectangle.
  for (HWND w = Wnd; (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) && GetParent(w);) {
    w = GetParent(w);
    RECT client{};
    GetClientRect(w, &client);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!IntersectRect(&showing, &showing, &client)) return {};
  }
  MapWindowPoints(nullptr, Wnd, reinterpret_cast<POINT*>(&showing), 2);
  return showing;
}

}  // namespace

// ---- View ---------------------------------------------------------------------------------------

TRect TKovaToolbarView::GetMargins(tb::TTBViewOrientation AOrientation) {
  int viewType = GetWindowViewType(Window());
  // Other kinds of view keep their flags, whatever orientation is asked for.
  if (HasViewKind(viewType, VIEW_TOOLBAR) || HasViewKind(viewType, VIEW_DOCKPANEL)) {
    // Asked for another orientation than the current one, the answer is for that one.
    if (AOrientation == tb::tbvoFloating)
      viewType |= VIEW_FLOATING;
    else
      viewType &= ~VIEW_FLOATING;
  }
  TMarginSet margins;
  CurrentTheme->GetViewContentMargins(viewType, margins);
  return margins.AsRect();
}

void TKovaToolbarView::PaintBackground(HDC DC, const TRect& R) {
  if (auto* toolbar = dynamic_cast<TKovaToolbar*>(Toolbar()))
    toolbar->PaintBackground(DC, R);
  else
    tb::TTBToolbarView::PaintBackground(DC, R);
}

// ---- Toolbar ------------------------------------------------------------------------------------

TKovaToolbar::TKovaToolbar(vcl::TComponent* AOwner) : tb::TTBCustomToolbar(AOwner) {
  SubscribeThemeChanges(this);
  FEffectiveColor = Color();
  // The theme paints what lies behind the items: an invalidation must erase.
  SetControlStyle(ControlStyle() & ~vcl::csOpaque);
  SetDblClickUndock(false);
  SetColor(vcl::clNone);  // recomputes the effective colour
}

TKovaToolbar::~TKovaToolbar() { UnsubscribeThemeChanges(this); }

std::unique_ptr<tb::TTBCustomItem> TKovaToolbar::CreateRootItem() {
  return std::make_unique<TKovaRootItem>(nullptr);
}

std::unique_ptr<tb::TTBView> TKovaToolbar::CreateView() {
  return std::make_unique<TKovaToolbarView>(this);
}

std::unique_ptr<tb::TTBCustomItem> TKovaToolbar::CreateChevronItem() {
  return std::make_unique<TKovaChevronItem>(nullptr);
}

std::unique_ptr<tb::TTBFloatingWindowParent> TKovaToolbar::CreateFloatingWindowParent() {
  return std::make_unique<TKovaFloatingWindowParent>(this);
}

void TKovaToolbar::SetItemTransparency(TKovaItemTransparency Value) {
  FItemTransparency = Value;
  Invalidate();
}

void TKovaToolbar::SetSnapDistance(int Value) {
  // Stored even while the toolbar is docked; SetParent hands the value on when the parent becomes
  // a floating window.
  FSnapDistance = std::max(Value, 0);
  if (auto* floating = dynamic_cast<TKovaFloatingWindowParent*>(Parent()))
    floating->SetSnapDistance(FSnapDistance);
}

void TKovaToolbar::SetParent(vcl::TWinControl* AParent) {
  // The base class moves the toolbar first, because the floating parent, the dock and the colour
  // are read from the new place below.
  tb::TTBCustomToolbar::SetParent(AParent);
  if (HasState(vcl::csDestroying)) return;
  if (auto* floating = dynamic_cast<TKovaFloatingWindowParent*>(Parent()))
    floating->SetSnapDistance(FSnapDistance);
  // Docked, floating or on a control, the toolbar shows a colour from somewhere else.
  if (UpdateEffectiveColor()) {
    NotifyChildrenOfColor();
    Invalidate();
  }
}

// The answer to KM_GETVIEWTYPE. With itAuto, a toolbar placed straight on a form has no dock and
// does not float, so it gets VIEW_OPAQUEITEMS; the same toolbar in a dock does not.
int TKovaToolbar::ViewTypeFlags() {
  int viewType = MenuBar() ? VIEW_MENUBAR : VIEW_NORMALTOOLBAR;
  if (Floating()) viewType |= VIEW_FLOATING;
  if (Resizable()) viewType |= VIEW_RESIZABLE;
  const bool placedOnControl = !CurrentDock() && !Floating();
  if (FItemTransparency == itDisable || (FItemTransparency == itAuto && placedOnControl))
    viewType |= VIEW_OPAQUEITEMS;
  return viewType;
}

// The toolbar's own Color wins, then the parent's colour for one that sits on a control, then the
// theme's. The result depends on the dock, the parent and the view type, so it goes stale when one
// of them changes until this runs again.
bool TKovaToolbar::UpdateEffectiveColor() {
  const TColor old = FEffectiveColor;
  if (Color() != vcl::clNone)
    FEffectiveColor = Color();
  else if (!CurrentDock() && !Floating() && Parent())
    FEffectiveColor = GetEffectiveColor(Parent());
  else
    FEffectiveColor = CurrentTheme->GetViewBackColor(GetWindowViewType(this));
  return FEffectiveColor != old;
}

void TKovaToolbar::NotifyChildrenOfColor() {
  // WParam 1 marks LParam as carrying the colour, the same form that the CM_PARENTCOLORCHANGED
  // case below gives to a message that arrives with 0.
  vcl::TMessage message{vcl::CM_PARENTCOLORCHANGED, 1, ColorParam(FEffectiveColor), 0};
  Broadcast(message);
}

vcl::TPoint TKovaToolbar::GetFloatingBorderSize() {
  TPoint size;
  // The floating flag is added because the size may be asked for while the toolbar is still
  // docked.
  CurrentTheme->GetViewBorderSize(GetWindowViewType(this) | VIEW_FLOATING, size);
  return size;
}

void TKovaToolbar::GetToolbarInfo(TToolbarDrawInfo& Info) {
  Info = {};
  tb::TTBDock* dock = CurrentDock();
  // Reading the handle without this test could create the window just to fill in a record.
  Info.WindowHandle = HandleAllocated() ? Handle() : nullptr;
  Info.ViewType = GetWindowViewType(this);
  Info.IsVertical = dock && dock->IsVertical();
  Info.AllowDrag = dock && dock->AllowDrag();
  Info.DragHandleStyle = int(DragHandleStyle());
  Info.ClientWidth = ClientWidth();
  Info.ClientHeight = ClientHeight();
  // The close button is reported only where the toolbar can be dragged in its dock. Pressed takes
  // precedence over hovered, so the two flags are not set together.
  if (Info.AllowDrag && CloseButtonWhenDocked()) {
    Info.CloseButtonState = CLOSE_PRESENT;
    if (CloseButtonDown())
      Info.CloseButtonState |= CLOSE_PUSHED;
    else if (CloseButtonHover())
      Info.CloseButtonState |= CLOSE_HOT;
  }
  Info.BorderStyle = BorderStyle() == vcl::bsSingle ? 1 : 0;
  CurrentTheme->GetViewBorderSize(Info.ViewType, Info.BorderSize);
}

TRect TKovaToolbar::DockRectInClient(tb::TTBDock* Dock) const {
  // Both origins are in screen coordinates, so their difference is the dock's place as seen from
  // the toolbar. With the toolbar at (110, 60) and the dock at (100, 50) the rectangle starts at
  // (-10, -10) and has the dock's size.
  const vcl::TPoint own = ClientOrigin(), docks = Dock->ClientOrigin();
  return vcl::Bounds(docks.X - own.X, docks.Y - own.Y, Dock->ClientWidth(), Dock->ClientHeight());
}

void TKovaToolbar::PaintBackground(HDC DC, const TRect& ClipRect) {
  const TRect r = ClientRect();
  tb::TTBDock* dock = CurrentDock();
  bool transparent = false;
  // A toolbar with a Color of its own skips this and stays opaque. Otherwise the dock or the
  // parent paints first, and the transparent flag tells the theme that there is already a
  // background under it.
  if (Color() == vcl::clNone) {
    if (dock && dock->UsingBackground() && dock->BackgroundOnToolbars()) {
      dock->DrawBackground(DC, DockRectInClient(dock));
      transparent = true;
    } else if (!dock && !Floating()) {
      RECT area{};
      if (IntersectRect(&area, r.Win(), ClipRect.Win())) PaintParentBackground(this, DC, area);
      transparent = true;
    }
  }
  const TRect dockRect = dock ? DockRectInClient(dock) : TRect();
  vcl::SavedDC saved(DC);
  // Declared after the saved DC, so the canvas is destroyed first and the DC's state is put back
  // last.
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  CurrentTheme->DrawBackground(&canvas, dockRect, r, ClipRect, FEffectiveColor, transparent,
                               GetWindowViewType(this));
}

// Needs a current dock, which supplies the background or the colour behind the frame. Coordinates
// here count from the window's top left corner, not the client's, which is why the dock's origin
// is taken relative to the window rectangle.
void TKovaToolbar::PaintNCArea(HDC DC, const TRect& R) {
  tb::TTBDock* dock = CurrentDock();
  TToolbarDrawInfo info;
  GetToolbarInfo(info);
  const vcl::TRect window = WindowRectOf(Handle());
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  if (dock->UsingBackground()) {
    canvas.Brush()->SetColor(FEffectiveColor);
    const vcl::TPoint docks = dock->ClientOrigin();
    dock->DrawBackground(DC, vcl::Bounds(docks.X - window.Left, docks.Y - window.Top,
                                         dock->ClientWidth(), dock->ClientHeight()));
    // With a clear brush, a theme that fills with it leaves the dock's background just drawn
    // visible in the frame.
    if (Color() == vcl::clNone && dock->BackgroundOnToolbars())
      canvas.Brush()->SetStyle(vcl::bsClear);
  } else {
    // The metric decides whose colour lies behind the frame: the toolbar's own or the dock's.
    if (CurrentTheme->GetBoolMetric(BOOL_TOOLBAR_NC_OWN_COLOR))
      FillRectDC(DC, R, FEffectiveColor);
    else
      FillRectDC(DC, R, GetEffectiveColor(dock));
    canvas.Brush()->SetColor(FEffectiveColor);
  }
  CurrentTheme->DrawToolbarNonClient(&canvas, R, info);
}

void TKovaToolbar::RepaintBackground(bool WithFrame) {
  if (!HandleAllocated()) return;
  HWND wnd = Handle();
  tb::TTBView* view = View();
  // Only the viewers that can show: a dock's size change costs what is on the screen. They
  // paint at once without erasing, invalidated as one region; the rest is erased afterwards.
  const TRect showing = ShowingClientRect(wnd);
  // Both regions start empty; each showing viewer's rectangle is added to the first by way of the
  // second.
  vcl::UniqueRegion painted(CreateRectRgn(0, 0, 0, 0)), cell(CreateRectRgn(0, 0, 0, 0));
  for (int i = 0; i < view->ViewerCount(); ++i) {
    tb::TTBItemViewer* viewer = view->Viewers(i);
    RECT common{};
    if (!viewer->Shown() || !IntersectRect(&common, viewer->BoundsRect().Win(), showing.Win()))
      continue;
    const TRect& r = viewer->BoundsRect();
    SetRectRgn(cell.Get(), r.Left, r.Top, r.Right, r.Bottom);
    CombineRgn(painted.Get(), painted.Get(), cell.Get(), RGN_OR);
  }
  // UpdateWindow sends the paint message now, while just the viewers are invalid, so they go from
  // old picture to new without an erase between.
  InvalidateRgn(wnd, painted.Get(), FALSE);
  UpdateWindow(wnd);
  if (WithFrame)
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
  else
    InvalidateRect(wnd, nullptr, TRUE);
  // Takes the viewers back out of the invalid area. Without this they would be erased and drawn a
  // second time, and would flicker.
  ValidateRgn(wnd, painted.Get());
}

void TKovaToolbar::ThemeChanged() {
  // Balances the BeginUpdate made for the begin code. An end code that had no begin leaves the
  // view's update count alone.
  if (FThemeUpdating) {
    FThemeUpdating = false;
    View()->EndUpdate();
  }
  // Comes before the repainting and the message to the children, which both use the new colour.
  UpdateEffectiveColor();
  if (Floating())
    RefreshFrame(FloatingWindowParent());
  else
    RefreshFrame(this);
  Invalidate();
  // The viewers measure again with the new theme's metrics, now rather than when painted; the
  // layout makes the dock or the floating window take the size they now need. The whole window
  // is to be painted already: a size change meanwhile repaints nothing of its own.
  {
    // While this flag is set, a WM_SIZE caused by the new layout does not call RepaintBackground.
    vcl::TFlagScope layingOut(FThemeLayingOut);
    View()->InvalidatePositions();
    View()->ValidatePositions();
  }
  NotifyChildrenOfColor();
}

void TKovaToolbar::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case KM_GETVIEWTYPE:
      Message.Result = ViewTypeFlags();
      return;
    case KM_GETEFFECTIVECOLOR:
      // The colour travels back in WParam; Result 1 tells the sender that the control has
      // answered.
      Message.WParam = WPARAM(int32_t(FEffectiveColor));
      Message.Result = 1;
      return;
    case KM_THEMECHANGE:
      switch (Message.WParam) {
        case TCC_BEGINUPDATE:
          // A second begin code before the end must not nest another BeginUpdate, since the end
          // code undoes one.
          if (!FThemeUpdating) {
            FThemeUpdating = true;
            View()->BeginUpdate();
          }
          break;
        case TCC_ENDUPDATE:
          ThemeChanged();
          break;
        case TCC_APPACTIVATED:
        case TCC_APPDEACTIVATED:
          if (MenuBar()) Invalidate();
          break;
      }
      return;
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(Message.WParam), ClientRect());
      Message.Result = 1;
      return;
    case WM_SIZE: {
      // The base class handles the new size first, so that the viewers repainted below already
      // have their new places.
      tb::TTBCustomToolbar::Dispatch(Message);
      auto* dock = dynamic_cast<TKovaDock*>(CurrentDock());
      if (dock && !dock->Resizing() && !FThemeLayingOut && dock->UsingBackground() &&
          dock->BackgroundOnToolbars())
        RepaintBackground(false);
      return;
    }
    case vcl::CM_COLORCHANGED:
      // The base class does not get this message: the colour, the frame, the children and the
      // client are dealt with here.
      UpdateEffectiveColor();
      if (CurrentDock() && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
      // The floating window's frame shows the toolbar's colour too.
      if (Floating()) FloatingWindowParent()->RedrawNCArea(kAllFrameParts);
      NotifyChildrenOfColor();
      Invalidate();
      return;
    case vcl::CM_CONTROLCHANGE:
      tb::TTBCustomToolbar::Dispatch(Message);
      // LParam is nonzero when a control is being added rather than removed. The newcomer is told
      // the colour at once, as it missed earlier notifications.
      if (Message.LParam && Color() == vcl::clNone)
        reinterpret_cast<vcl::TControl*>(Message.WParam)
            ->Perform(vcl::CM_PARENTCOLORCHANGED, 1, ColorParam(FEffectiveColor));
      return;
    case vcl::CM_PARENTCOLORCHANGED:
      // Docked, floating or with its own Color, the toolbar does not take the parent's colour, so
      // the message passes on unchanged.
      if (!CurrentDock() && !Floating() && Color() == vcl::clNone) {
        // The controls on the toolbar see the colour it shows, which is now the parent's.
        if (UpdateEffectiveColor()) NotifyChildrenOfColor();
        // The base class then receives the colour the toolbar shows, where the message had none.
        if (Message.WParam == 0) {
          Message.WParam = 1;
          Message.LParam = ColorParam(FEffectiveColor);
        }
      }
      tb::TTBCustomToolbar::Dispatch(Message);
      Invalidate();
      return;
  }
  tb::TTBCustomToolbar::Dispatch(Message);
}

}  // namespace kova
