// Median times of a list item of 100, 10,000 and 100,000 rows in its popup: opening the popup
// until it is painted, one scroll step, one hot-row change; beside a system list box of as many
// rows (filled, scrolled a line, its selection moved). Scrolling and hot rows touch only the rows
// in view, so their cost stays flat; opening measures every row's width, so it grows linearly.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaLists.h"
#include "panels/KovaPackUnits.h"
#include "tb/TBPopup.h"
#include "tb/TBText.h"
#include "themes/KovaDefaultTheme.h"
#include "vcl/Forms.h"
#include "vcl/Units.h"

namespace {

using kova_bench::MedianMs;
using kova_bench::PumpMessages;

struct TTimes {
  double Open, Scroll, Hot;
};

int RunsFor(int Rows) { return Rows <= 100 ? 60 : Rows <= 10000 ? 15 : 5; }
constexpr int kStepRuns = 200;

vcl::String RowText(int Index) { return L"Row " + std::to_wstring(Index); }

// A drop-down button on a toolbar whose popup is a list of Rows rows, opened and painted.
TTimes MeasureList(vcl::TForm* Form, kova::TKovaDock* Dock, int Rows) {
  auto* bar = new kova::TKovaToolbar(Form);
  auto* button = new kova::TKovaSubmenuItem(bar);
  button->SetCaption(L"List");
  auto* list = new kova::TKovaStringList(bar);
  list->Strings()->BeginUpdate();
  for (int i = 0; i < Rows; ++i) list->Strings()->Add(RowText(i));
  list->Strings()->EndUpdate();
  list->SetItemIndex(Rows / 2);
  button->Add(list);
  bar->Items()->Add(button);
  bar->SetCurrentDock(Dock);
  PumpMessages();
  tb::TTBView* view = bar->View();
  tb::TTBItemViewer* opener = view->Find(button);

  std::unique_ptr<tb::TTBPopupWindow> popup;
  const auto open = [&] {
    popup.reset(button->CreatePopup(view, opener, false, false));
    UpdateWindow(popup->Handle());
  };
  TTimes t{};
  t.Open = MedianMs(RunsFor(Rows), open, [&] {
    popup.reset();
    view->PopupClosed();
    PumpMessages();
  });
  auto* viewer = dynamic_cast<kova::TKovaCustomListViewer*>(popup->View()->Find(list));
  kova::TKovaScrollBar* scrollBar = viewer->ScrollBar();
  int step = 1;
  t.Scroll = MedianMs(kStepRuns, [&] {
    scrollBar->SetPositionByUser(scrollBar->Position() + step);
    step = -step;
  });
  const int height = viewer->RowHeight();
  int row = 1;
  t.Hot = MedianMs(kStepRuns, [&] {
    viewer->MouseMove(10, row * height + height / 2);
    row = 3 - row;  // rows 1 and 2 in turn
  });
  popup.reset();
  view->PopupClosed();
  delete bar;
  PumpMessages();
  return t;
}

// A system list box as tall as the list's visible rows: filled, scrolled a line, selection moved.
TTimes MeasureListBox(HWND Parent, int Rows) {
  HWND box = CreateWindowExW(
      0, L"LISTBOX", L"",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, 200,
      80, 120, 8 * 16, Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  TTimes t{};
  t.Open = MedianMs(
      RunsFor(Rows),
      [&] {
        SendMessageW(box, WM_SETREDRAW, FALSE, 0);
        for (int i = 0; i < Rows; ++i)
          SendMessageW(box, LB_ADDSTRING, 0, LPARAM(RowText(i).c_str()));
        SendMessageW(box, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      },
      [&] { SendMessageW(box, LB_RESETCONTENT, 0, 0); });
  SendMessageW(box, LB_SETTOPINDEX, WPARAM(Rows / 2), 0);
  int step = 1;
  t.Scroll = MedianMs(kStepRuns, [&] {
    SendMessageW(box, WM_VSCROLL, step > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    UpdateWindow(box);
    step = -step;
  });
  const int first = int(SendMessageW(box, LB_GETTOPINDEX, 0, 0));
  int row = 1;
  t.Hot = MedianMs(kStepRuns, [&] {
    SendMessageW(box, LB_SETCURSEL, WPARAM(first + row), 0);
    UpdateWindow(box);
    row = 3 - row;
  });
  DestroyWindow(box);
  PumpMessages();
  return t;
}

void PrintRow(const char* Name, int Rows, const TTimes& T) {
  std::printf("%-10s %8d %10.3f %15.2f %10.3f %9.3f\n", Name, Rows, T.Open,
              T.Open * 1000000.0 / Rows, T.Scroll, T.Hot);
}

}  // namespace

int main() {
  vcl::InitApplication();
  tb::TBTextInitialize();
  {
    vcl::TUnitTable units(kova::KovaPackUnits());
    units.Start();
    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(40, 40, 600, 400);
    auto* dock = new kova::TKovaDock(form);
    dock->SetPosition(tb::dpTop);
    dock->SetParent(form);
    form->Show();
    PumpMessages();

    std::printf("Median times (ms) of a list in its popup, beside a system list box\n");
    std::printf("%-10s %8s %10s %15s %10s %9s\n", "list", "rows", "open ms", "open ns/row",
                "scroll ms", "hot ms");
    for (int rows : {100, 10000, 100000}) {
      PrintRow("kova", rows, MeasureList(form, dock, rows));
      PrintRow("listbox", rows, MeasureListBox(form->Handle(), rows));
    }
    std::fflush(stdout);
    delete form;
    PumpMessages();
    vcl::Application->DestroyForms();
  }
  tb::TBTextFinalize();
  vcl::DoneApplication();
  return 0;
}
