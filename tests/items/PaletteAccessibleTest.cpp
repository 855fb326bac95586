// A palette read by a screen reader: its value is the selected cell's name (a colour palette's
// colour name), announced when the selection changes; no cell, no value.
#include <gtest/gtest.h>

#include "core/Kova.h"
#include "items/KovaToolPals.h"
#include "support/AccessibleProbe.h"
#include "vcl/ControlProbes.h"

using namespace kova;
using namespace kova_test;

namespace {

// Puts a colour palette and a tool palette on a toolbar and checks what an accessibility client
// gets from them. The order of adding gives the child ids the tests use: 1 for the colour palette,
// 2 for the tool palette. One test reads values through the probe, the other collects value-change
// events.
class PaletteAccessible : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Toolbar = new TKovaToolbar(Host);
    Colors = new TKovaColorPalette(Host);
    Toolbar->Items()->Add(Colors);
    Tools = new TKovaToolPalette(Host);
    Tools->SetColCount(2);
    // The hint serves as the cell's accessible name. The row is ignored, so cell {1, 0} reads as
    // Brush.
    Tools->OnGetCellHint = [](TKovaCustomToolPalette*, int Col, int, String& Hint) {
      Hint = Col == 0 ? L"Pencil" : L"Brush";
    };
    Toolbar->Items()->Add(Tools);
    Toolbar->SetParent(Host);
    PumpMessages();
  }
  void TearDown() override {
    HostTest::TearDown();
    CoUninitialize();
  }

  TKovaToolbar* Toolbar = nullptr;
  TKovaColorPalette* Colors = nullptr;
  TKovaToolPalette* Tools = nullptr;
};

TEST_F(PaletteAccessible, TheValueIsTheSelectedCellsName) {
  TAccProbe acc = TAccProbe::FromWindow(Toolbar->Handle());
  ASSERT_TRUE(acc);
  EXPECT_EQ(acc.Value(1), L"<error>");  // no colour picked yet
  // Red is the low byte of a colour value, so 0x0000FF is red, not blue.
  Colors->SetColor(0x0000FF);
  EXPECT_EQ(acc.Value(1), L"Red");
  Tools->SetSelectedCell({1, 0});
  EXPECT_EQ(acc.Value(2), L"Brush");
}

// A WinEvent callback gets no user pointer, so the running test lends its list through this
// global; while it is null, events are dropped.
std::vector<LONG>* GChanged = nullptr;

void CALLBACK ValueChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG Child, DWORD, DWORD) {
  if (GChanged) GChanged->push_back(Child);
}

TEST_F(PaletteAccessible, ANewSelectionIsAnnouncedAsAValueChange) {
  std::vector<LONG> changed;
  GChanged = &changed;
  // Out-of-context events arrive through this thread's message loop, so nothing is recorded until
  // PumpUntil runs.
  HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &ValueChanged,
                      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  Tools->SetSelectedCell({0, 0});
  Colors->SetColor(0x00FF00);
  PumpUntil([&] { return changed.size() >= 2; }, 2000);
  UnhookWinEvent(hook);
  GChanged = nullptr;
  EXPECT_EQ(changed, (std::vector<LONG>{2, 1}));
}

}  // namespace
