// What the list and label tests share: a shown form with a window that hosts a view of a themed
// root item's children (a popup menu's view type, or another), forwards the window's input to
// it as a toolbar or popup does, and reads back which rows are painted highlighted.
#pragma once

#include <gtest/gtest.h>
#include <windowsx.h>

#include <memory>
#include <string>
#include <utility>

#include "core/Kova.h"
#include "items/KovaLists.h"
#include "tb/TBView.h"
#include "vcl/Forms.h"
#include "vcl/TestPixels.h"

namespace kova_test {

class TListHost : public vcl::TCustomControl {
 public:
  TListHost(vcl::TWinControl* AParent, tb::TTBCustomItem* Root, int ViewType,
            tb::TTBViewStyle Style)
      : vcl::TCustomControl(nullptr), FViewType(ViewType) {
    SetColor(vcl::clMenu);
    FView = std::make_unique<tb::TTBView>(this, nullptr, Root, Style);
    FView->OnPositionsChanged = [this](vcl::TObject*) { FitToView(); };
    SetParent(AParent);
    FView->UpdatePositions();
    FitToView();
  }
  ~TListHost() override { FView.reset(); }
  tb::TTBView* View() const { return FView.get(); }

 protected:
  void Dispatch(vcl::TMessage& Message) override {
    if (FView) {
      const vcl::TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      switch (Message.Msg) {
        case kova::KM_GETVIEWTYPE:
          Message.Result = FViewType;
          return;
        case WM_MOUSEMOVE:
          return FView->MouseMove(p);
        case WM_LBUTTONDOWN:
          FView->MouseDown(vcl::KeysToShiftState(Message.WParam), p);
          return;
        case WM_LBUTTONUP:
          return FView->MouseUp(p);
        case WM_CAPTURECHANGED:
          FView->CaptureChanged();
          break;
        case WM_ERASEBKGND:
          Message.Result = 1;
          return;
      }
    }
    vcl::TCustomControl::Dispatch(Message);
  }
  void PaintWindow(HDC DC) override {
    RECT clip;
    if (GetClipBox(DC, &clip) == ERROR) GetClientRect(Handle(), &clip);
    if (FView) FView->Paint(DC, clip);
  }

 private:
  void FitToView() {
    const vcl::TSize size = FView->Size();
    SetBounds(10, 10, std::max(size.cx, 1), std::max(size.cy, 1));
  }
  int FViewType;
  std::unique_ptr<tb::TTBView> FView;
};

class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    // These tests feed the view its mouse events themselves: the real pointer, which other
    // tests leave anywhere, must not move over the list meanwhile.
    SetCursorPos(900, 900);
    FForm = new vcl::TForm(nullptr);
    FForm->SetBounds(100, 100, 500, 500);
    FForm->Show();
    FRoot = std::make_unique<kova::TKovaRootItem>(nullptr);
  }
  void TearDown() override {
    delete std::exchange(FHost, nullptr);
    delete std::exchange(FForm, nullptr);
    FRoot.reset();
  }

  // A list of Count rows "Row 0", "Row 1", ... in the root (which frees it).
  template <class T = kova::TKovaStringList>
  T* AddList(int Count) {
    auto* list = new T(nullptr);
    list->Strings()->BeginUpdate();
    for (int i = 0; i < Count; ++i) list->Strings()->Add(L"Row " + std::to_wstring(i));
    list->Strings()->EndUpdate();
    FRoot->Add(list);
    return list;
  }
  // Shows the root's items; call after adding them.
  void Show(int ViewType = kova::VIEW_POPUPMENU, tb::TTBViewStyle Style = tb::tbvsMenu) {
    FHost = new TListHost(FForm, FRoot.get(), ViewType, Style);
    PaintView();
  }
  // Paints the whole view, as a WM_PAINT would, into a bitmap of its size.
  std::unique_ptr<vcl::TBitmap> PaintView() {
    const vcl::TSize size = FHost->View()->Size();
    auto bitmap = std::make_unique<vcl::TBitmap>(size.cx, size.cy, vcl::pf32bit);
    FHost->View()->Paint(bitmap->Canvas()->Handle(), {0, 0, size.cx, size.cy});
    return bitmap;
  }
  kova::TKovaCustomListViewer* ViewerOf(const tb::TTBCustomItem* Item) const {
    return dynamic_cast<kova::TKovaCustomListViewer*>(FHost->View()->Find(Item));
  }
  // Mouse input at a point relative to Item's viewer, through the host window.
  vcl::TPoint At(const tb::TTBCustomItem* Item, int X, int Y) const {
    const vcl::TRect& r = FHost->View()->Find(Item)->BoundsRect();
    return {r.Left + X, r.Top + Y};
  }
  void Move(const tb::TTBCustomItem* Item, int X, int Y) {
    FHost->View()->MouseMove(At(Item, X, Y));
  }
  void Press(const tb::TTBCustomItem* Item, int X, int Y) {
    FHost->View()->MouseDown(vcl::ssLeft, At(Item, X, Y));
  }
  void Release(const tb::TTBCustomItem* Item, int X, int Y) {
    FHost->View()->MouseUp(At(Item, X, Y));
  }
  void Key(WORD VirtualKey) {
    WORD key = VirtualKey;
    FHost->View()->KeyDown(key, 0);
  }

  // The rows of the list as the view paints them now: 'H' for a highlighted row, '.' for
  // another, one character per visible row.
  std::string PaintedRows(const tb::TTBCustomItem* Item) {
    kova::TKovaCustomListViewer* viewer = ViewerOf(Item);
    const std::unique_ptr<vcl::TBitmap> painted = PaintView();
    vcl::TBitmap& bitmap = *painted;
    const vcl::TColor highlight = vcl::ColorToRGB(vcl::clHighlight);
    const vcl::TRect& r = viewer->BoundsRect();
    std::string rows;
    for (int i = 0; i < viewer->VisibleRows(); ++i) {
      const int y = r.Top + i * viewer->RowHeight() + viewer->RowHeight() / 2;
      rows += PixelAt(bitmap, r.Left + 1, y) == highlight ? 'H' : '.';
    }
    SaveIfFailed(bitmap, L"list-rows");
    return rows;
  }

  vcl::TForm* FForm = nullptr;
  std::unique_ptr<kova::TKovaRootItem> FRoot;
  TListHost* FHost = nullptr;
};

}  // namespace kova_test
