/*
 * Dispatch turns mouse, capture and timer messages into one hover flag. A change of that flag
 * starts or stops the poll timer and asks for a repaint of the close button, and GetFloatingInfo
 * reads the flag back when PaintNCArea builds the record for the theme. Position changes go
 * through Snap before the base class handles them, so it sees the adjusted coordinates.
 */
#include "core/KovaFloating.h"

#include <cstdlib>

#include "core/KovaNexus.h"
#include "core/KovaViewers.h"
#include "core/KovaWindowHelpers.h"
#include "vcl/GdiHandles.h"
#include "vcl/SysUtils.h"

namespace kova {

namespace {

// While the pointer is over the close button, a poll catches it leaving: Wine seldom sends
// WM_NCMOUSELEAVE.
constexpr UINT_PTR kHoverPollTimer = 0x7B02;
constexpr UINT kHoverPollInterval = 125;

constexpr unsigned kAllParts = REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON;

}  // namespace

TKovaFloatingWindowParent::TKovaFloatingWindowParent(tb::TTBCustomDockableWindow* Window)
    : tb::TTBFloatingWindowParent(Window) {}

TFloatingDrawInfo TKovaFloatingWindowParent::GetFloatingInfo(unsigned RedrawPart) {
  tb::TTBCustomDockableWindow* window = DockableWindow();
  TFloatingDrawInfo info;
  // Either window may not have its handle yet; the record then carries null for it.
  info.ParentHandle = HandleAllocated() ? Handle() : nullptr;
  info.WindowHandle = window->HandleAllocated() ? window->Handle() : nullptr;
  info.ViewType = GetWindowViewType(window);
  info.ClientWidth = ClientWidth();
  info.ClientHeight = ClientHeight();
  info.ShowCaption = window->ShowCaption();
  info.BorderSize = window->GetFloatingBorderSize();
  // The button exists only together with the caption. Pushed is tested before hover, so a pressed
  // button under the pointer is reported as pushed and not as hot as well.
  if (window->CloseButton() && window->ShowCaption()) {
    info.CloseButtonState = CLOSE_PRESENT;
    if (CloseButtonDown())
      info.CloseButtonState |= CLOSE_PUSHED;
    else if (FCloseButtonHover)
      info.CloseButtonState |= CLOSE_HOT;
  }
  info.RedrawPart = RedrawPart;
  info.CaptionText = window->Caption();
  info.IsActive = !InactiveCaption();
  return info;
}

void TKovaFloatingWindowParent::PaintNCArea(HDC DC, const TRect& R,
                                            tb::TTBRedrawParts RedrawWhat) {
  const TFloatingDrawInfo info = GetFloatingInfo(RedrawWhat);
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.Brush()->SetColor(GetEffectiveColor(DockableWindow()));
  CurrentTheme->DrawFloatingNonClient(&canvas, R, info);
}

void TKovaFloatingWindowParent::SetCloseButtonHover(bool Value) {
  // Mouse moves call this repeatedly with the same value; returning here keeps them from
  // restarting the timer and repainting each time.
  if (Value == FCloseButtonHover) return;
  FCloseButtonHover = Value;
  if (!HandleAllocated()) return;
  if (Value)
    SetTimer(Handle(), kHoverPollTimer, kHoverPollInterval, nullptr);
  else
    KillTimer(Handle(), kHoverPollTimer);
  if (IsWindowVisible(Handle())) RedrawNCArea(REDRAW_CLOSEBUTTON);
}

void TKovaFloatingWindowParent::Snap(WINDOWPOS& Pos) {
  if (FSnapDistance <= 0 || (Pos.flags & SWP_NOMOVE)) return;
  // Only a move snaps: a window resized by its left or top edge moves too. The size is the
  // window's own: the control's bounds already hold the one asked for.
  RECT current{};
  GetWindowRect(Handle(), &current);
  const int width = current.right - current.left, height = current.bottom - current.top;
  if (!(Pos.flags & SWP_NOSIZE) && (Pos.cx != width || Pos.cy != height)) return;
  // The monitor is looked up from the position asked for, not the current one, so a window dragged
  // to another monitor snaps to that one's work area.
  const RECT wanted{Pos.x, Pos.y, Pos.x + width, Pos.y + height};
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  // Left and top come last, so they win over right and bottom.
  if (std::abs(Pos.x + width - work.right) < FSnapDistance) Pos.x = work.right - width;
  // With a snap distance of 10, a height of 300 and a work area ending at 1040, a top of 733 puts
  // the bottom at 1033, 7 pixels short, so the top becomes 740.
  if (std::abs(Pos.y + height - work.bottom) < FSnapDistance) Pos.y = work.bottom - height;
  if (std::abs(Pos.x - work.left) < FSnapDistance) Pos.x = work.left;
  if (std::abs(Pos.y - work.top) < FSnapDistance) Pos.y = work.top;
}

void TKovaFloatingWindowParent::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      // The carried window covers the client area.
      Message.Result = 1;
      return;
    case WM_NCMOUSEMOVE:
      tb::TTBFloatingWindowParent::Dispatch(Message);
      if (vcl::CheckWin32Version(4, 10)) {
        // A tracking request ends once its leave message is sent, so each move asks again.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, Handle(), 0};
        TrackMouseEvent(&track);
      }
      SetCloseButtonHover(Message.WParam == tb::HT_TB_CLOSE);
      return;
    case WM_NCMOUSELEAVE:
      // While the mouse is captured the hover stays; WM_CAPTURECHANGED clears it later.
      if (!GetCapture()) SetCloseButtonHover(false);
      return;
    case WM_MOUSEMOVE:
    case WM_CAPTURECHANGED:
    case vcl::CM_MOUSELEAVE:
      SetCloseButtonHover(false);
      break;
    case WM_TIMER:
      if (Message.WParam == kHoverPollTimer) {
        const vcl::TPoint p = vcl::MouseCursorPos();
        const LRESULT hit = SendMessageW(Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.X, p.Y));
        // The hit test knows only this window's own geometry; WindowFromPoint also notices another
        // window lying over the button.
        if (hit != tb::HT_TB_CLOSE || WindowFromPoint({p.X, p.Y}) != Handle())
          SetCloseButtonHover(false);
        return;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      Snap(*reinterpret_cast<WINDOWPOS*>(Message.LParam));
      break;
  }
  tb::TTBFloatingWindowParent::Dispatch(Message);
}

}  // namespace kova
