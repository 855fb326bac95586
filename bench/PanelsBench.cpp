// Median times of one arrangement of a multi dock holding 2, 10 and 50 dockable panels, of one
// step of a docked resize (the outer edge moved by a pixel: the stored width, then the
// arrangement) and of one step of a split drag (the new lengths, then applying them), so that
// the growth with the panel count shows; beside them, the same windows resized by the system
// alone. The panels show no caption, so that 50 fit the dock.
#include <cstdio>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "panels/KovaDkPanels.h"
#include "panels/KovaPackUnits.h"
#include "themes/KovaDefaultTheme.h"
#include "vcl/Forms.h"
#include "vcl/Units.h"

namespace {

using kova_bench::MedianMs;
using kova_bench::PumpMessages;

struct TTimes {
  double Arrange = 0, ResizeStep = 0, SplitStep = 0, WindowsOnly = 0;
};

TTimes Measure(vcl::TForm* Form, int Count) {
  auto* dock = new kova::TKovaMultiDock(Form);
  dock->SetPosition(tb::dpLeft);
  dock->SetParent(Form);
  std::vector<kova::TKovaDockablePanel*> panels;
  for (int i = 0; i < Count; ++i) {
    auto* p = new kova::TKovaDockablePanel(Form);
    p->SetMinClientHeight(8);
    // Without a caption 50 panels fit the dock at their minimum.
    p->SetShowCaptionWhenDocked(false);
    p->SetCurrentDock(dock);
    panels.push_back(p);
  }
  PumpMessages();
  const int runs = 41;
  TTimes t;
  t.Arrange = MedianMs(runs, [&] { dock->ArrangeToolbars(); });
  int width = panels[0]->DockedWidth();
  t.ResizeStep = MedianMs(runs, [&] {
    dock->BeginUpdate();
    panels[0]->SetDockedWidth(++width);
    dock->EndUpdate();
    dock->ArrangeToolbars();
  });
  // The floor: the same windows made a pixel wider by the system alone.
  int rawWidth = 400;
  t.WindowsOnly = MedianMs(runs, [&] {
    ++rawWidth;
    for (kova::TKovaDockablePanel* p : panels)
      SetWindowPos(p->Handle(), nullptr, 0, p->Top(), rawWidth, p->Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
  });
  std::vector<kova::TDPSplitPanel> limits;
  for (kova::TKovaDockablePanel* p : panels)
    limits.push_back({p->Height(), p->SizeConstraints().MinHeight, dock->ClientLength()});
  int delta = 0;
  t.SplitStep = MedianMs(runs, [&] {
    const std::vector<int> sizes = kova::DragSplit(limits, 0, ++delta % 7);
    dock->BeginUpdate();
    for (size_t i = 0; i < panels.size(); ++i) panels[i]->SetSplitHeight(sizes[i]);
    dock->EndUpdate();
  });
  for (kova::TKovaDockablePanel* p : panels) delete p;
  delete dock;
  PumpMessages();
  return t;
}

}  // namespace

int main() {
  vcl::InitApplication();
  {
    vcl::TUnitTable units(kova::KovaPackUnits());
    units.Start();
    auto* form = new vcl::TForm(nullptr);
    form->SetBounds(40, 40, 800, 1000);
    form->Show();
    PumpMessages();
    std::printf("Median times (ms) and per-panel cost (us) of a multi dock\n");
    std::printf("%6s %11s %10s %10s %14s %14s %16s\n", "panels", "arrange ms", "resize ms",
                "split ms", "arrange us/p", "resize us/p", "SetWindowPos ms");
    for (int count : {2, 10, 50}) {
      const TTimes t = Measure(form, count);
      std::printf("%6d %11.3f %10.3f %10.3f %14.2f %14.2f %16.3f\n", count, t.Arrange, t.ResizeStep,
                  t.SplitStep, t.Arrange * 1000.0 / count, t.ResizeStep * 1000.0 / count,
                  t.WindowsOnly);
    }
    std::fflush(stdout);
    delete form;
    PumpMessages();
  }
  vcl::Application->DestroyForms();
  vcl::DoneApplication();
  return 0;
}
