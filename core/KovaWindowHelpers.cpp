#include "core/KovaWindowHelpers.h"

#include "framework/KovaUtils.h"
#include "tb/TBDock.h"
#include "vcl/Forms.h"
#include "vcl/GdiHandles.h"

namespace kova {

TColor GetEffectiveColor(vcl::TControl* Control) {
  if (!Control) return vcl::clBtnFace;
  vcl::TMessage message{KM_GETEFFECTIVECOLOR, 0, 0, 0};
  static_cast<vcl::TObject*>(Control)->Dispatch(message);
  // Read back as 32 bits: a system colour's top bit must not turn into a 64-bit value.
  if (message.Result != 0) return TColor(int32_t(message.WParam));
  if (auto* form = dynamic_cast<vcl::TCustomForm*>(Control);
      form && form->FormStyle() == vcl::fsMDIForm)
    return vcl::clBtnFace;
  return Control->Color();
}

void PaintParentBackground(vcl::TControl* Control, HDC DC, const TRect& R) {
  vcl::TWinControl* parent = Control->Parent();
  if (!parent) {
    FillRectDC(DC, R, vcl::clBtnFace);
    return;
  }
  auto* dock = dynamic_cast<tb::TTBDock*>(parent);
  if (!dock) {
    FillRectDC(DC, R, GetEffectiveColor(parent));
    return;
  }
  // The DC's coordinates become the dock's client coordinates, so that R, moved by where the
  // control's client sits in the dock, lines up with the dock's own background.
  const vcl::TPoint own = Control->ClientOrigin(), docks = dock->ClientOrigin();
  const int dx = own.X - docks.X, dy = own.Y - docks.Y;
  vcl::SavedDC saved(DC);
  OffsetWindowOrgEx(DC, dx, dy, nullptr);
  IntersectClipRect(DC, R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy);
  dock->DrawBackground(DC, dock->ClientRect());
}

void RefreshFrame(vcl::TWinControl* Control) {
  if (Control->HandleAllocated()) {
    // The window takes the size its new frame needs around the client it has, in the same
    // move as the frame change: the client never shrinks or grows on the way. The frame is
    // painted with the window's next paint rather than now, so that a theme change paints
    // each window once.
    HWND wnd = Control->Handle();
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    RECT framed = window;
    SendMessageW(wnd, WM_NCCALCSIZE, FALSE, LPARAM(&framed));
    const int width = (window.right - window.left) - (framed.right - framed.left) + client.right;
    const int height = (window.bottom - window.top) - (framed.bottom - framed.top) + client.bottom;
    SetWindowPos(wnd, nullptr, 0, 0, width, height,
                 SWP_FRAMECHANGED | SWP_DEFERERASE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  }
  Control->Invalidate();
}

void RedrawWithFrame(vcl::TWinControl* Control) {
  if (Control->HandleAllocated())
    RedrawWindow(Control->Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
}

}  // namespace kova
