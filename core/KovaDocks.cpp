#include "core/KovaDocks.h"

#include <algorithm>
#include <utility>

#include "core/KovaNexus.h"
#include "core/KovaToolbars.h"
#include "core/KovaWindowHelpers.h"
#include "framework/KovaUtils.h"
#include "tb/TBDockable.h"
#include "vcl/GdiHandles.h"

namespace kova {

bool SameOverCommonPart(const vcl::TBitmap& A, const vcl::TBitmap& B) {
  const int width = std::min(A.Width(), B.Width()), height = std::min(A.Height(), B.Height());
  if (width <= 0 || height <= 0) return true;
  const uint32_t *a = A.Bits(), *b = B.Bits();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((a[size_t(y) * A.Width() + x] ^ b[size_t(y) * B.Width() + x]) & 0xFFFFFF) return false;
  return true;
}

TKovaDock::TKovaDock(vcl::TComponent* AOwner) : tb::TTBDock(AOwner) {
  SetColor(vcl::clNone);
  SubscribeThemeChanges(this);
}

TKovaDock::~TKovaDock() { UnsubscribeThemeChanges(this); }

void TKovaDock::SetUseParentBackground(bool Value) {
  if (Value == FUseParentBackground) return;
  FUseParentBackground = Value;
  if (!HandleAllocated()) return;
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  InvalidateDockedWindows();
}

bool TKovaDock::IsThemedBackground() {
  return Background()->Empty() && Color() == vcl::clNone &&
         CurrentTheme->GetBoolMetric(BOOL_DOCK_THEMED);
}

bool TKovaDock::UsingBackground() {
  // A themed background does not depend on where the dock is: a move need not repaint the
  // docked windows.
  return FUseParentBackground || (IsThemedBackground() && !FMoving) ||
         tb::TTBDock::UsingBackground();
}

void TKovaDock::DrawBackground(HDC DC, const TRect& DrawRect) {
  if (FUseParentBackground || IsThemedBackground()) {
    // DrawRect is the client rectangle in DC's coordinates: make them the dock's own.
    vcl::SavedDC saved(DC);
    OffsetWindowOrgEx(DC, -DrawRect.Left, -DrawRect.Top, nullptr);
    const TRect client(0, 0, DrawRect.Width(), DrawRect.Height());
    if (FUseParentBackground)
      PaintParentBackground(this, DC, client);
    else
      DrawThemedBackground(DC, client);
    return;
  }
  tb::TTBDock::DrawBackground(DC, DrawRect);
}

void TKovaDock::DrawThemedBackground(HDC DC, const TRect& Client) {
  // A background that stays where it shows is the same over any shorter length: one copy of
  // the picture the probe painted, in place of the theme painting the whole dock again.
  const int length = IsVertical() ? Client.Height() : Client.Width();
  const int thickness = IsVertical() ? Client.Width() : Client.Height();
  if (thickness == Thickness() && ThemedBackgroundKeepsOverLength() && FBackgroundPicture &&
      length <= FLengthProbe->Length) {
    BitBlt(DC, Client.Left, Client.Top, Client.Width(), Client.Height(),
           FBackgroundPicture->Canvas()->Handle(), 0, 0, SRCCOPY);
    return;
  }
  PaintThemedBackground(DC, Client);
}

void TKovaDock::PaintThemedBackground(HDC DC, const TRect& Client) {
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  CurrentTheme->DrawDockBackground(&canvas, Client, Client, ThemeDockPosition());
}

bool TKovaDock::BackgroundKeepsOverLength() {
  if (FUseParentBackground) return false;  // the parent's may follow its own size
  if (IsThemedBackground()) return ThemedBackgroundKeepsOverLength();
  return true;  // tiled from the top left corner, or none
}

bool TKovaDock::ThemedBackgroundKeepsOverLength() {
  const int thickness = Thickness();
  // What a background shows near its ends may reach further in than a shorter probe saw.
  if (FLengthProbe && FLengthProbe->Position == Position() &&
      FLengthProbe->Thickness == thickness && ClientLength() <= FLengthProbe->Length)
    return FLengthProbe->Keeps;
  auto paintedAt = [&](int Length) {
    const int w = IsVertical() ? thickness : Length, h = IsVertical() ? Length : thickness;
    auto picture = std::make_unique<vcl::TBitmap>(w, h, vcl::pf32bit);
    PaintThemedBackground(picture->Canvas()->Handle(), TRect(0, 0, w, h));
    return picture;
  };
  const int length = std::max(ClientLength(), 64);
  auto shorter = paintedAt(length), longer = paintedAt(length + length / 2);
  GdiFlush();
  FLengthProbe = TLengthProbe{Position(), thickness, length, SameOverCommonPart(*shorter, *longer)};
  if (FLengthProbe->Keeps && thickness > 0)
    FBackgroundPicture = std::move(longer);
  else
    FBackgroundPicture.reset();
  return FLengthProbe->Keeps;
}

void TKovaDock::Resize() {
  const vcl::TSize old = std::exchange(FResizedClient, vcl::TSize{ClientWidth(), ClientHeight()});
  tb::TTBDock::Resize();
  if (!UsingBackground() || !HandleAllocated()) return;
  // Only the length changed, under a background that stays where it shows: what the dock gains
  // is painted by the system, the rest and the docked windows (which repaint what moves in them
  // themselves) stay as they are.
  const bool sameThickness = IsVertical() ? old.cx == ClientWidth() : old.cy == ClientHeight();
  if (sameThickness && BackgroundKeepsOverLength()) return;
  // The background follows the dock's size: it shows anew behind every docked window.
  Invalidate();
  for (tb::TTBCustomDockableWindow* window : DockList()) {
    if (!window->HandleAllocated()) continue;
    if (auto* toolbar = dynamic_cast<TKovaToolbar*>(window))
      toolbar->RepaintBackground(true);
    else
      RedrawWithFrame(window);
  }
}

void TKovaDock::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      const TRect client = ClientRect();
      if (UsingBackground())
        DrawBackground(dc, client);
      else
        FillRectDC(dc, client, Color() != vcl::clNone ? Color() : GetEffectiveColor(Parent()));
      Message.Result = 1;
      return;
    }
    case WM_MOVE: {
      vcl::TFlagScope moving(FMoving);
      tb::TTBDock::Dispatch(Message);
      return;
    }
    case WM_SIZE: {
      vcl::TFlagScope resizing(FResizing);
      tb::TTBDock::Dispatch(Message);
      return;
    }
    case vcl::CM_COLORCHANGED:
      tb::TTBDock::Dispatch(Message);
      for (int i = 0; i < ControlCount(); ++i)
        if (auto* child = dynamic_cast<vcl::TWinControl*>(Controls(i))) RedrawWithFrame(child);
      return;
    case KM_GETEFFECTIVECOLOR: {
      // Without a parent, GetEffectiveColor answers clBtnFace.
      const TColor color = Color() != vcl::clNone ? Color() : GetEffectiveColor(Parent());
      Message.WParam = WPARAM(int32_t(color));
      Message.Result = 1;
      return;
    }
    case KM_THEMECHANGE:
      if (Message.WParam == TCC_ENDUPDATE) {
        FLengthProbe.reset();
        FBackgroundPicture.reset();
        Invalidate();
      }
      return;
  }
  tb::TTBDock::Dispatch(Message);
}

}  // namespace kova
