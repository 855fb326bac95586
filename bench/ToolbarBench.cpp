// Median times of laying out and painting a docked toolbar of 10, 100 and 1,000 items, beside a
// common controls toolbar of as many buttons, so that the growth with the item count shows.
#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tb/TBToolbar.h"

namespace {

using kova_bench::MedianMs;
using kova_bench::PumpMessages;
using kova_bench::TMemoryDC;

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
  HWND bar = kova_bench::CreateComctlToolbar(Parent);
  std::vector<std::wstring> captions;
  for (int i = 0; i < Count; ++i) captions.push_back(CaptionOf(i));
  std::vector<TBBUTTON> buttons = kova_bench::ComctlButtons(captions);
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
  kova_bench::RunOnDockedForm([](vcl::TForm* form, tb::TTBDock* top) {
    std::printf(
        "Median times (ms) and per-item cost (us) of a docked toolbar's layout and paint\n");
    std::printf("%-12s %6s %11s %10s %15s %14s %9s\n", "toolbar", "items", "layout ms", "paint ms",
                "layout us/item", "paint us/item", "width px");
    for (int count : {10, 100, 1000}) {
      PrintRow("tb", count, MeasureTBToolbar(form, top, count));
      PrintRow("comctl32", count, MeasureComctlToolbar(form->Handle(), count));
    }
  });
  return 0;
}
