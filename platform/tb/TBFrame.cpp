/*
 * Supports windows that draw their own frame: it sizes the client area, paints the frame and
 * prints the window with its children. Screen positions become window coordinates by subtracting
 * the window's top left corner. Painting itself is left to a callback, and vcl::SavedDC puts the
 * DC back when its scope ends.
 */
#include "tb/TBFrame.h"

#include <algorithm>

#include "tb/TBTypes.h"
#include "vcl/GdiHandles.h"

namespace tb {

vcl::TRect WindowScreenRect(HWND Wnd) {
  RECT r{};
  GetWindowRect(Wnd, &r);
  return r;
}

void ShrinkByFrame(vcl::TMessage& Message, const vcl::TRect& Edges) {
  // LParam points to NCCALCSIZE_PARAMS when WParam is nonzero, otherwise to a bare RECT. Either
  // way the rectangle is changed in place and becomes the client area.
  RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                           : reinterpret_cast<RECT*>(Message.LParam);
  r->left += Edges.Left;
  r->top += Edges.Top;
  // Compared with the left edge already moved: a window from 0 to 3 with edges of 2 gives left 2
  // and right 2, an empty client.
  r->right = std::max(r->left, r->right - Edges.Right);
  r->bottom = std::max(r->top, r->bottom - Edges.Bottom);
  Message.Result = 0;
}

bool IsOverCloseButton(HWND Wnd, vcl::TPoint ScreenPos) {
  return SendMessageW(Wnd, WM_NCHITTEST, 0, MAKELPARAM(ScreenPos.X, ScreenPos.Y)) == HT_TB_CLOSE;
}

void SelectNCUpdateRgn(HWND Wnd, HDC DC, HRGN Rgn) {
  // 1 is a marker and no region handle, so it must not reach CombineRgn; the DC's clipping stays
  // as it was.
  if (!Rgn || Rgn == HRGN(1)) return;
  const vcl::TRect window = WindowScreenRect(Wnd);
  // The offset is applied to a copy, so the caller's region keeps its screen coordinates.
  vcl::UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  if (CombineRgn(region.Get(), Rgn, nullptr, RGN_COPY) == ERROR) return;
  OffsetRgn(region.Get(), -window.Left, -window.Top);
  SelectClipRgn(DC, region.Get());  // the DC keeps a copy
}

void PaintFrame(HWND Wnd, HDC DC, HRGN Update,
                const std::function<void(HDC DC, const vcl::TRect& R)>& Paint) {
  vcl::Assert(DC != nullptr, L"TBFrame");
  const vcl::TRect window = WindowScreenRect(Wnd);
  vcl::SavedDC saved(DC);
  // Selecting a region replaces the clipping, so this has to come before the client area is
  // excluded.
  SelectNCUpdateRgn(Wnd, DC, Update);
  RECT client{};
  GetClientRect(Wnd, &client);
  POINT origin{0, 0};
  ClientToScreen(Wnd, &origin);
  const int left = origin.x - window.Left, top = origin.y - window.Top;
  ExcludeClipRect(DC, left, top, left + client.right, top + client.bottom);
  Paint(DC, vcl::TRect(0, 0, window.Width(), window.Height()));
}

void PrintWindowWithFrame(HWND Wnd, HDC DC, UINT Flags,
                          const std::function<void(HDC)>& DrawFrame) {
  if ((Flags & PRF_CHECKVISIBLE) && !IsWindowVisible(Wnd)) return;
  const vcl::TRect window = WindowScreenRect(Wnd);
  if (Flags & PRF_NONCLIENT) {
    vcl::SavedDC saved(DC);
    DrawFrame(DC);
  }
  RECT client{};
  GetClientRect(Wnd, &client);
  POINT origin{0, 0};
  ClientToScreen(Wnd, &origin);
  vcl::SavedDC saved(DC);
  // With the window at 100 and its client at 104 the origin moves by -4, so logical 0 lands 4
  // pixels into the window.
  OffsetWindowOrgEx(DC, window.Left - origin.x, window.Top - origin.y, nullptr);
  IntersectClipRect(DC, 0, 0, client.right, client.bottom);
  if (Flags & PRF_ERASEBKGND) SendMessageW(Wnd, WM_ERASEBKGND, WPARAM(DC), 0);
  // The background was erased by the line above, so that flag is not passed on.
  if (Flags & PRF_CLIENT) SendMessageW(Wnd, WM_PRINTCLIENT, WPARAM(DC), Flags & ~PRF_ERASEBKGND);
  if (!(Flags & PRF_CHILDREN)) return;
  // Bottom of the z-order first, so that upper children paint over lower ones.
  for (HWND child = GetWindow(GetWindow(Wnd, GW_CHILD), GW_HWNDLAST); child;
       child = GetWindow(child, GW_HWNDPREV)) {
    if (!IsWindowVisible(child)) continue;
    vcl::TRect r = WindowScreenRect(child);
    vcl::SavedDC childSaved(DC);
    // Relative to the client origin set above; childSaved undoes it before the next sibling.
    OffsetWindowOrgEx(DC, origin.x - r.Left, origin.y - r.Top, nullptr);
    SendMessageW(child, WM_PRINT, WPARAM(DC), Flags | PRF_NONCLIENT);
  }
}

}  // namespace tb
