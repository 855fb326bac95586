#include "core/KovaDocks.h"

#include "core/KovaNexus.h"
#include "core/KovaToolbars.h"
#include "core/KovaWindowHelpers.h"
#include "framework/KovaUtils.h"
#include "tb/TBDockable.h"
#include "vcl/GdiHandles.h"

namespace kova {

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
    if (FUseParentBackground) {
      PaintParentBackground(this, DC, client);
    } else {
      vcl::TCanvas canvas;
      canvas.SetHandle(DC);
      CurrentTheme->DrawDockBackground(&canvas, client, client, ThemeDockPosition());
    }
    return;
  }
  tb::TTBDock::DrawBackground(DC, DrawRect);
}

void TKovaDock::Resize() {
  tb::TTBDock::Resize();
  if (!UsingBackground() || !HandleAllocated()) return;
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
      if (Message.WParam == TCC_ENDUPDATE) Invalidate();
      return;
  }
  tb::TTBDock::Dispatch(Message);
}

}  // namespace kova
