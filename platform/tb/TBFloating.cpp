/*
 * Implements the window that carries a dockable window while it floats, drawing and hit-testing a
 * frame of its own in place of the system's. Dispatch is the way in: it answers the frame, mouse
 * and activation messages itself and leaves the others to the base class. Layout, painting,
 * hit-testing and resizing all start from the carried window's FloatingFrame; after a change to
 * that, RecalcFrame must run so that the client area follows. The carried window is referenced,
 * not owned, and must still exist when this one is destroyed.
 */
#include "tb/TBFloating.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <cstddef>

#include "tb/TBDock.h"
#include "tb/TBFrame.h"
#include "tb/TBMouseLoop.h"
#include "tb/TBPopup.h"
#include "vcl/GdiHandles.h"

namespace tb {

namespace {

vcl::UniqueFont SmallCaptionFont() {
  NONCLIENTMETRICSW metrics{};
  // The size stops short of iPaddedBorderWidth, a later addition to the structure: systems without
  // that field refuse the full size, while newer ones accept the short one.
  metrics.cbSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
    return vcl::UniqueFont(nullptr);
  return vcl::UniqueFont(CreateFontIndirectW(&metrics.lfSmCaptionFont));
}

// These four tests overlap at the corners: HTTOPLEFT moves both the left and the top edge.
bool MovesLeft(int Hit) { return Hit == HTLEFT || Hit == HTTOPLEFT || Hit == HTBOTTOMLEFT; }
bool MovesRight(int Hit) { return Hit == HTRIGHT || Hit == HTTOPRIGHT || Hit == HTBOTTOMRIGHT; }
bool MovesTop(int Hit) { return Hit == HTTOP || Hit == HTTOPLEFT || Hit == HTTOPRIGHT; }
bool MovesBottom(int Hit) { return Hit == HTBOTTOM || Hit == HTBOTTOMLEFT || Hit == HTBOTTOMRIGHT; }

// The length between Min and Max (0: no limit), moving only the edge that is dragged.
void ClampEdges(int& Low, int& High, bool MoveLow, int Min, int Max) {
  // std::max keeps the upper bound from falling below Min, which std::clamp does not allow. With
  // Low 100, High 130 and Min 50 the length becomes 50: Low moves to 80 if MoveLow is set,
  // otherwise High moves to 150.
  const int length = std::clamp(High - Low, Min, Max > 0 ? std::max(Max, Min) : INT_MAX);
  if (MoveLow)
    Low = High - length;
  else
    High = Low + length;
}

constexpr TTBRedrawParts kAllParts = tbrpBorder | tbrpCaption | tbrpCloseButton;

// Posted to itself after a press on its form, once the press is handled.
constexpr UINT kKeepAboveOwner = WM_APP + 0x7B0;

bool IsPress(UINT Msg) {
  switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      return true;
  }
  return false;
}

}  // namespace

TTBFloatingWindowParent::TTBFloatingWindowParent(TTBCustomDockableWindow* Window)
    : vcl::TCustomControl(nullptr), FDockableWindow(Window) {
  vcl::Assert(Window != nullptr, L"TBFloating");
  // Starts hidden; UpdateVisibility shows it once the carried window is floating and visible.
  FVisible = false;
  // What the carried window shows when it takes its parent's colour.
  SetColor(vcl::clBtnFace);
  // A window made while the application is in the background starts with the inactive caption;
  // WM_ACTIVATEAPP keeps it right from then on.
  FInactiveCaption = vcl::Application && !vcl::Application->Active();
}

TTBFloatingWindowParent::~TTBFloatingWindowParent() {
  // Must come first: it sets csDestroying, which stops SetParentForm below from creating the
  // window handle anew.
  Destroying();
  // The hook captures this, so it may not outlive the object.
  if (FOwnerPressHook && vcl::Application) vcl::Application->RemoveMessageHook(FOwnerPressHook);
  // The window is not ours to free: the floating window only carries it.
  if (FDockableWindow->Parent() == this) RemoveControl(FDockableWindow);
  SetParentForm(nullptr);
}

void TTBFloatingWindowParent::SetParentForm(vcl::TCustomForm* Value) {
  if (Value == FParentForm) return;
  if (FParentForm) RemoveFreeNotification(FParentForm);
  FParentForm = Value;
  if (Value) FreeNotification(Value);
  // CreateParams sets the owner when the handle is made, so a new form takes a new handle.
  if (HandleAllocated() && !HasState(vcl::csDestroying)) RecreateWnd();
}

void TTBFloatingWindowParent::Notification(vcl::TComponent* AComponent,
                                           vcl::TOperation Operation) {
  vcl::TCustomControl::Notification(AComponent, Operation);
  // Only the pointer is dropped. Going through SetParentForm would recreate the window while the
  // form is being destroyed.
  if (Operation == vcl::opRemove && AComponent == FParentForm) FParentForm = nullptr;
}

void TTBFloatingWindowParent::UpdateVisibility() {
  const bool show =
      FDockableWindow->Floating() && FDockableWindow->Visible() && !FHiddenWithApplication;
  // The handle is there before the hook below can post to it.
  if (show) HandleNeeded();
  SetVisible(show);
  // The hook is installed exactly while the window is to be shown. When both already agree nothing
  // is done, so repeated calls neither add a second hook nor remove one twice.
  if (show == (FOwnerPressHook != 0) || !vcl::Application) return;
  if (show) {
    FOwnerPressHook = vcl::Application->AddMessageHook([this](MSG& Msg) {
      // Concerns presses anywhere in the owner form, child controls included. The hook runs before
      // the press is handled, so it posts a message to raise the window afterwards, and it returns
      // false to let the press go on.
      if (IsPress(Msg.message) && FParentForm && FParentForm->HandleAllocated() &&
          GetAncestor(Msg.hwnd, GA_ROOT) == FParentForm->Handle())
        PostMessageW(Handle(), kKeepAboveOwner, 0, 0);
      return false;
    });
  } else {
    vcl::Application->RemoveMessageHook(FOwnerPressHook);
    FOwnerPressHook = 0;
  }
}

void TTBFloatingWindowParent::KeepAboveOwner() {
  // A window in the topmost band is left out, because the round trip below would end by taking it
  // out of that band.
  if (!IsWindowVisible(Handle()) || FDockableWindow->FloatingMode() == fmOnTopOfAllForms) return;
  // Through the topmost band and back: the window goes to the top of the ordinary windows,
  // above its form, also where the window system keeps an order of its own beside the
  // system's one (Wine without a window manager raises a clicked form over its owned windows).
  constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

void TTBFloatingWindowParent::RecalcFrame() {
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTBFloatingWindowParent::SetInactiveCaption(bool Value) {
  if (Value == FInactiveCaption) return;
  FInactiveCaption = Value;
  RedrawNCArea(tbrpCaption | tbrpCloseButton);
}

void TTBFloatingWindowParent::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (Params.Style & WS_VISIBLE);
  Params.ExStyle = WS_EX_TOOLWINDOW;
  if (FDockableWindow->FloatingMode() == fmOnTopOfAllForms) Params.ExStyle |= WS_EX_TOPMOST;
  // For a WS_POPUP window this is the owner, not a parent: the window stays above the form and is
  // hidden when the form is minimized.
  Params.WndParent = FParentForm               ? FParentForm->Handle()
                     : vcl::Application ? vcl::Application->Handle()
                                               : nullptr;
  // Without the two redraw styles a change of size does not invalidate the whole client area,
  // which would flicker at each step of TrackResize.
  Params.WindowClass.style = (Params.WindowClass.style | CS_DBLCLKS) & ~(CS_HREDRAW | CS_VREDRAW);
}

// ---- Painting -----------------------------------------------------------------------------

void TTBFloatingWindowParent::RedrawNCArea(TTBRedrawParts Parts) {
  if (!HandleAllocated()) return;
  vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
  DrawNCArea(false, dc.Get(), nullptr, Parts);
}

void TTBFloatingWindowParent::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip,
                                         TTBRedrawParts RedrawWhat) {
  if (!HandleAllocated()) return;
  // The clip region belongs to painting on the screen; it is dropped when the frame is drawn into
  // a caller's DC.
  PaintFrame(Handle(), DC, DrawToDC ? nullptr : Clip,
             [&](HDC dc, const vcl::TRect& r) { PaintNCArea(dc, r, RedrawWhat); });
}

void TTBFloatingWindowParent::PaintNCArea(HDC DC, const vcl::TRect& R, TTBRedrawParts RedrawWhat) {
  const TTBFloatingFrame frame = FDockableWindow->FloatingFrame();
  const int clientWidth = ClientWidth();
  const vcl::TRect caption = FloatingCaptionRect(frame, clientWidth, false);
  const bool active = !FInactiveCaption;
  HBRUSH captionBrush = GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  if (RedrawWhat & tbrpBorder) {
    // Ends with this block, so that the caption excluded from the clip here can be painted further
    // down.
    vcl::SavedDC border(DC);
    // Keeps the border fill off the caption strip, which matters when the caption is not among the
    // parts to redraw.
    if (frame.ShowCaption) ExcludeClipRect(DC, caption.Left, caption.Top, caption.Right, caption.Bottom);
    vcl::TRect r = R;  // DrawEdge takes a writable rectangle
    FillRect(DC, r.Win(), FDockableWindow->Brush()->Handle());
    DrawEdge(DC, r.Win(), EDGE_RAISED, BF_RECT);
  }
  if (!frame.ShowCaption) return;
  if (RedrawWhat & tbrpCaption) {
    vcl::TRect text = FloatingCaptionRect(frame, clientWidth, HasCloseButton(frame));
    FillRect(DC, text.Win(), captionBrush);
    vcl::UniqueFont font = SmallCaptionFont();
    // Declared after the font, so the font is selected out before it is deleted.
    vcl::SelectGuard select(DC, font ? font.Get() : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    text.Inflate(-2, 0);
    const vcl::String title = FDockableWindow->Caption();
    DrawTextW(DC, title.c_str(), int(title.size()), text.Win(),
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  if ((RedrawWhat & tbrpCloseButton) && HasCloseButton(frame)) {
    vcl::TRect button = FloatingCloseButtonRect(frame, clientWidth);
    FillRect(DC, button.Win(), captionBrush);
    button.Inflate(-2, -2);
    // In a very low caption the margin of 2 on each side can leave nothing to draw.
    if (!button.IsEmpty())
      DrawFrameControl(DC, button.Win(), DFC_CAPTION,
                       DFCS_CAPTIONCLOSE | (FCloseButtonDown ? DFCS_PUSHED : 0));
  }
}

// ---- Mouse --------------------------------------------------------------------------------

void TTBFloatingWindowParent::TrackCloseButton() {
  bool inside = true;
  FCloseButtonDown = true;
  RedrawNCArea(tbrpCloseButton);
  const TTBTrackResult result = TrackMouse([&](vcl::TPoint p) {
    // Repaints only when the pointer crosses the button's edge, not at each mouse move.
    if (IsOverCloseButton(Handle(), p) == inside) return;
    inside = !inside;
    FCloseButtonDown = inside;
    RedrawNCArea(tbrpCloseButton);
  });
  FCloseButtonDown = false;
  RedrawNCArea(tbrpCloseButton);
  // Closes only on a release over the button; a release outside or a cancelled track leaves the
  // window open.
  if (result == TTBTrackResult::Released && inside) FDockableWindow->Close();
}

void TTBFloatingWindowParent::TrackResize(int HitCode, vcl::TPoint Start) {
  const vcl::TRect start = BoundsRect();
  const vcl::TRect nc = FloatingNonClient(FDockableWindow->FloatingFrame());
  vcl::TSize minClient, maxClient;
  FDockableWindow->GetMinMaxSize(minClient, maxClient);
  // The limits are for the client area, so the frame's share is added before they are compared
  // with the outer size.
  const int ncX = nc.Left + nc.Right, ncY = nc.Top + nc.Bottom;
  const TTBTrackResult result = TrackMouse([&](vcl::TPoint p) {
    // Each step works from the bounds at the press, not from the current ones, so clamping in one
    // step does not shift the next.
    vcl::TRect r = start;
    if (MovesLeft(HitCode)) r.Left += p.X - Start.X;
    if (MovesRight(HitCode)) r.Right += p.X - Start.X;
    if (MovesTop(HitCode)) r.Top += p.Y - Start.Y;
    if (MovesBottom(HitCode)) r.Bottom += p.Y - Start.Y;
    // With ncX 8 and a minimum client width of 100 the window is at least 108 wide. Dragging the
    // left edge of a window from 200 to 400 right by 150 would leave 50; Left is set to 292
    // instead and Right stays at 400.
    ClampEdges(r.Left, r.Right, MovesLeft(HitCode), ncX + std::max(minClient.cx, 0),
               maxClient.cx > 0 ? ncX + maxClient.cx : 0);
    ClampEdges(r.Top, r.Bottom, MovesTop(HitCode), ncY + std::max(minClient.cy, 0),
               maxClient.cy > 0 ? ncY + maxClient.cy : 0);
    // The window decides the size it takes (a toolbar wraps its items to the width); the edges
    // that are not dragged stay where they are.
    const vcl::TSize client = FDockableWindow->ResizeFloating({r.Width() - ncX, r.Height() - ncY});
    // Equal bounds force the exact length: offered 100, a window that takes 92 ends up 92 + 8 =
    // 100 wide, with the edge opposite the dragged one in place.
    ClampEdges(r.Left, r.Right, MovesLeft(HitCode), client.cx + ncX, client.cx + ncX);
    ClampEdges(r.Top, r.Bottom, MovesTop(HitCode), client.cy + ncY, client.cy + ncY);
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
  });
  if (result == TTBTrackResult::Cancelled) {
    // The steps resized the carried window as they went, so a cancel must restore its size as well
    // as the outer bounds.
    FDockableWindow->ResizeFloating({start.Width() - ncX, start.Height() - ncY});
    SetBounds(start.Left, start.Top, start.Width(), start.Height());
  }
}

// ---- Messages -----------------------------------------------------------------------------

void TTBFloatingWindowParent::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // Leaves the client area as the window less the frame; the hit test and the painting count
      // on this same division.
      ShrinkByFrame(Message, FloatingNonClient(FDockableWindow->FloatingFrame()));
      return;
    case WM_NCPAINT: {
      vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
      DrawNCArea(false, dc.Get(), reinterpret_cast<HRGN>(Message.WParam), kAllParts);
      Message.Result = 0;
      return;
    }
    case WM_PRINT:
      PrintWindowWithFrame(Handle(), reinterpret_cast<HDC>(Message.WParam), UINT(Message.LParam),
                           [this](HDC dc) { DrawNCArea(true, dc, nullptr, kAllParts); });
      return;
    // For a deactivation TRUE also means that the change may go ahead.
    case WM_NCACTIVATE:
      // The frame is ours: the system draws no caption over it.
      Message.Result = TRUE;
      return;
    case WM_NCHITTEST: {
      const vcl::TRect window = WindowScreenRect(Handle());
      // Taken relative to the window's corner, not the client's. The GET_ macros keep the sign,
      // which is needed on monitors left of or above the primary one.
      const vcl::TPoint p{GET_X_LPARAM(Message.LParam) - window.Left,
                          GET_Y_LPARAM(Message.LParam) - window.Top};
      const vcl::TRect client = ClientRect();
      Message.Result = FloatingHitTest(FDockableWindow->FloatingFrame(),
                                       {client.Width(), client.Height()}, p);
      return;
    }
    case WM_NCLBUTTONDOWN: {
      const int hit = int(Message.WParam);
      const vcl::TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      if (hit == HT_TB_BORDER) {
        FDockableWindow->BeginMoving(p);
        return;
      }
      if (hit == HT_TB_CLOSE) {
        TrackCloseButton();
        return;
      }
      // The eight sizing codes are consecutive, so this range covers the four edges and the four
      // corners. When the window is not resizable the press goes to the base class.
      if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && FDockableWindow->Resizable()) {
        TrackResize(hit, p);
        return;
      }
      break;
    }
    case WM_NCLBUTTONDBLCLK:
      if (Message.WParam == HT_TB_BORDER) {
        TTBCustomDockableWindow* w = FDockableWindow;
        // Docks only if there is a dock to go to; otherwise the double click does nothing.
        if ((w->UseLastDock() && w->LastDock()) || w->DefaultDock()) w->SetFloating(false);
        return;
      }
      // The second of two quick presses arrives as a double click and is tracked like a single
      // one.
      if (Message.WParam == HT_TB_CLOSE) {
        TrackCloseButton();
        return;
      }
      break;
    case WM_MOUSEACTIVATE:
      if (FDockableWindow->ActivateParent()) {
        // The press is still delivered, but this window does not become the active one.
        Message.Result = MA_NOACTIVATE;
        return;
      }
      break;
    case WM_ACTIVATEAPP:
      SetInactiveCaption(!Message.WParam);
      // Set before UpdateVisibility, which reads it. On return to the application it becomes false
      // and the window shows again if it is still floating and visible.
      FHiddenWithApplication = !Message.WParam && FDockableWindow->HideWhenInactive();
      UpdateVisibility();
      break;
    case WM_CLOSE:
      // Left to the default handling, the message would destroy this window; the carried window
      // decides instead.
      FDockableWindow->Close();
      return;
    case kKeepAboveOwner:
      KeepAboveOwner();
      return;
    case WM_ERASEBKGND: {
      const vcl::TRect client = ClientRect();
      FillRect(reinterpret_cast<HDC>(Message.WParam), client.Win(),
               FDockableWindow->Brush()->Handle());
      Message.Result = 1;
      return;
    }
    case WM_SIZE:
      // The base class goes first, so that the new size is known before the carried window is
      // fitted to it.
      vcl::TCustomControl::Dispatch(Message);
      // Checked because the carried window may have another parent, such as a dock, when the
      // message arrives.
      if (FDockableWindow->Parent() == this)
        FDockableWindow->SetBounds(0, 0, ClientWidth(), ClientHeight());
      return;
    case WM_WINDOWPOSCHANGED: {
      vcl::TCustomControl::Dispatch(Message);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      // Changes of size or order alone, such as those from KeepAboveOwner, are not moves and leave
      // the stored position untouched.
      if (!(pos->flags & SWP_NOMOVE) && FDockableWindow->Parent() == this) {
        FDockableWindow->FFloatingPosition = {Left(), Top()};
        FDockableWindow->DoMove();
      }
      return;
    }
  }
  vcl::TCustomControl::Dispatch(Message);
}

}  // namespace tb
