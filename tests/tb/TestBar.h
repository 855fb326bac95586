// A small real window that owns a view and forwards its mouse, keyboard and paint messages to it,
// as toolbars and popup windows do; and items whose viewers have a fixed size.
#pragma once

#include <windowsx.h>

#include <memory>

#include "tb/TBView.h"
#include "vcl/Controls.h"

namespace tb_test {

class TTestBar : public vcl::TCustomControl {
 public:
  TTestBar(tb::TTBCustomItem* Root, tb::TTBViewStyle Style, vcl::TPoint Origin = {40, 40})
      : vcl::TCustomControl(nullptr),
        FView(std::make_unique<tb::TTBView>(this, nullptr, Root, Style)) {
    SetControlStyle(ControlStyle() & ~vcl::csCaptureMouse);  // the view captures for viewers
    SetColor(vcl::clBtnFace);
    SetBounds(Origin.X, Origin.Y, 10, 10);
    FView->OnPositionsChanged = [this](vcl::TObject*) { ++Layouts; };
  }
  ~TTestBar() override {
    DestroyHandle();
    FView.reset();
  }

  tb::TTBView& View() { return *FView; }
  // Lays out and takes the size the view asks for.
  void Fit() {
    HandleNeeded();
    FView->UpdatePositions();
    SetBounds(Left(), Top(), std::max(FView->Size().cx, 1), std::max(FView->Size().cy, 1));
  }
  LRESULT Send(UINT Msg, vcl::TPoint P, WPARAM Keys = 0) {
    return SendMessageW(Handle(), Msg, Keys, MAKELPARAM(P.X, P.Y));
  }
  // The centre of a viewer, in client coordinates.
  static vcl::TPoint Centre(const tb::TTBItemViewer* Viewer) {
    const vcl::TRect& r = Viewer->BoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }

  int Layouts = 0;
  int Erases = 0;

 protected:
  void CreateParams(vcl::TCreateParams& Params) override {
    vcl::TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_VISIBLE;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
  }
  void Dispatch(vcl::TMessage& M) override {
    const vcl::TPoint p{GET_X_LPARAM(M.LParam), GET_Y_LPARAM(M.LParam)};
    switch (M.Msg) {
      case WM_MOUSEMOVE:
        FView->MouseMove(p);
        return;
      case WM_LBUTTONDOWN:
        FView->MouseDown(vcl::KeysToShiftState(M.WParam), p);
        return;
      case WM_LBUTTONUP:
        FView->MouseUp(p);
        return;
      case WM_MOUSELEAVE:
        FView->MouseLeave();
        return;
      case WM_CAPTURECHANGED:
        if (FView) FView->CaptureChanged();
        return;
      case WM_KEYDOWN: {
        WORD key = WORD(M.WParam);
        FView->KeyDown(key, vcl::KeyboardStateToShiftState());
        return;
      }
      case WM_ERASEBKGND: {
        ++Erases;
        FView->PaintBackground(reinterpret_cast<HDC>(M.WParam), ClientRect());
        M.Result = 1;
        return;
      }
    }
    vcl::TCustomControl::Dispatch(M);
  }
  void Paint() override { FView->Paint(Canvas()->Handle(), Canvas()->ClipRect()); }

 private:
  std::unique_ptr<tb::TTBView> FView;
};

class TSizedViewer : public tb::TTBItemViewer {
 public:
  TSizedViewer(tb::TTBView* View, tb::TTBCustomItem* Item, vcl::TSize Size)
      : tb::TTBItemViewer(View, Item), FSize(Size) {}
  void CalcSize(vcl::TCanvas*, int& W, int& H) override {
    W = FSize.cx;
    H = FSize.cy;
  }

 private:
  vcl::TSize FSize;
};

// An item measured at a fixed size, so that layouts do not depend on fonts.
class TSizedItem : public tb::TTBCustomItem {
 public:
  explicit TSizedItem(vcl::TSize Size = {23, 22}, const vcl::String& Caption = L"")
      : tb::TTBCustomItem(nullptr), FSize(Size) {
    SetCaption(Caption);
  }
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override {
    return std::make_unique<TSizedViewer>(View, this, FSize);
  }

 private:
  vcl::TSize FSize;
};

}  // namespace tb_test
