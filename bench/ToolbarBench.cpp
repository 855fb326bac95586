// Median times of laying out and painting a docked toolbar of 10, 100 and 1,000 items, beside a
// common controls toolbar of as many buttons, so that the growth with the item count shows.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "tb/TBDock.h"
#include "tb/TBToolbar.h"
#include "vcl/Forms.h"

namespace {

// A memory DC with a bitmap of the given size, compatible with the screen.
class TMemoryDC {
 public:
  TMemoryDC(int Width, int Height) {
    HDC screen = GetDC(nullptr);
    FDC = CreateCompatibleDC(screen);
    FBitmap = CreateCompatibleBitmap(screen, std::max(Width, 1), std::max(Height, 1));
    ReleaseDC(nullptr, screen);
    FOld = SelectObject(FDC, FBitmap);
  }
  ~TMemoryDC() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Handle() const { return FDC; }

 private:
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
};

struct TTimes {
  double Layout, Paint;
  int PaintedWidth;  // the painted client's width: all items lie in it
};

int RunsFor(int Count) { return Count <= 10 ? 200 : Count <= 100 ? 60 : 15; }

// Short captions keep 1,000 items within the 32,767 px a window can be wide.
vcl::String CaptionOf(int Index) { return std::to_wstring(Index); }

// A toolbar in the form's top dock, laid out whole (no chevron) so that every item is shown.
TTimes MeasureTBToolbar(vcl::TForm* Form, tb::TTBDock* Dock, int Count) {
  auto* bar = new tb::TTBCustomToolbar(Form);
  bar->SetShrinkMode(tb::tbsmNone);
  bar->View()->BeginUpdate();
  for (int i = 0; i < Count; ++i) {
    auto* item = new tb::TTBCustomItem(nullptr);
    item->SetCaption(CaptionOf(i));
    bar->Items()->Add(item);
  }
  bar->View()->EndUpdate();
  bar->SetParent(Dock);
  PumpMessages();
  tb::TTBView* view = bar->View();
  TTimes t{};
  t.Layout = MedianMs(RunsFor(Count), [&] {
    view->InvalidatePositions();
    view->UpdatePositions();
  });
  const vcl::TRect client{0, 0, bar->ClientWidth(), bar->ClientHeight()};
  t.PaintedWidth = client.Width();
  TMemoryDC dc(client.Width(), client.Height());
  t.Paint = MedianMs(RunsFor(Count), [&] { view->Paint(dc.Handle(), client); });
  PumpMessages();
  delete bar;
  PumpMessages();
  return t;
}

// A common controls toolbar of as many text buttons: TB_ADDBUTTONS then TB_AUTOSIZE on an empty
// toolbar, and WM_PRINTCLIENT of all its buttons.
TTimes MeasureComctlToolbar(HWND Parent, int Count) {
  HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER |
                                 CCS_NOPARENTALIGN | CCS_NORESIZE,
                             0, 0, 100, 30, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  std::vector<std::wstring> captions;
  std::vector<TBBUTTON> buttons(static_cast<size_t>(Count));
  captions.reserve(size_t(Count));
  for (int i = 0; i < Count; ++i) {
    captions.push_back(CaptionOf(i));
    TBBUTTON& b = buttons[size_t(i)];
    b.iBitmap = I_IMAGENONE;
    b.idCommand = 1000 + i;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    b.iString = INT_PTR(captions.back().c_str());
  }
  TTimes t{};
  t.Layout = MedianMs(
      RunsFor(Count),
      [&] {
        SendMessageW(bar, TB_ADDBUTTONS, WPARAM(Count), LPARAM(buttons.data()));
        SendMessageW(bar, TB_AUTOSIZE, 0, 0);
      },
      [&] {
        for (int i = int(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0)) - 1; i >= 0; --i)
          SendMessageW(bar, TB_DELETEBUTTON, WPARAM(i), 0);
      });
  SIZE extent{};
  SendMessageW(bar, TB_GETMAXSIZE, 0, LPARAM(&extent));
  SetWindowPos(bar, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  PumpMessages();
  RECT client{};
  GetClientRect(bar, &client);
  t.PaintedWidth = int(client.right);
  TMemoryDC dc(client.right, client.bottom);
  t.Paint = MedianMs(RunsFor(Count), [&] {
    SendMessageW(bar, WM_PRINTCLIENT, WPARAM(dc.Handle()), PRF_CLIENT | PRF_ERASEBKGND);
  });
  DestroyWindow(bar);
  PumpMessages();
  return t;
}

void PrintRow(const char* Name, int Count, const TTimes& T) {
  std::printf("%-12s %6d %11.3f %10.3f %15.2f %14.2f %9d\n", Name, Count, T.Layout, T.Paint,
              T.Layout * 1000.0 / Count, T.Paint * 1000.0 / Count, T.PaintedWidth);
}

}  // namespace

int main() {
  vcl::InitApplication();
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  {
    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(40, 40, 800, 200);
    auto* top = new tb::TTBDock(form);
    top->SetPosition(tb::dpTop);
    top->SetParent(form);
    form->Show();
    PumpMessages();

    std::printf("Median times (ms) and per-item cost (us) of a docked toolbar's layout and paint\n");
    std::printf("%-12s %6s %11s %10s %15s %14s %9s\n", "toolbar", "items", "layout ms", "paint ms",
                "layout us/item", "paint us/item", "width px");
    for (int count : {10, 100, 1000}) {
      PrintRow("tb", count, MeasureTBToolbar(form, top, count));
      PrintRow("comctl32", count, MeasureComctlToolbar(form->Handle(), count));
    }
    std::fflush(stdout);
    delete form;
    PumpMessages();
  }
  vcl::Application->DestroyForms();
  vcl::DoneApplication();
  return 0;
}
