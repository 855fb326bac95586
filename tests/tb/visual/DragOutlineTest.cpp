// The drag outline on a real screen: it shows while a window is dragged without SmoothDrag, at
// the place the window would go, and leaves nothing behind when the drag ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include "tests/tb/DockFixture.h"
#include "vcl/TestPixels.h"

using namespace tb;
using tb_test::DockFixture;
using tb_test::TInput;
using vcl::TPoint;
using vcl::TRect;

namespace {

std::unique_ptr<vcl::TBitmap> CaptureScreen(const TRect& R) {
  auto shot = std::make_unique<vcl::TBitmap>(R.Width(), R.Height(), vcl::pf32bit);
  vcl::WindowDC screen(nullptr);
  BitBlt(shot->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen.Get(), R.Left, R.Top,
         SRCCOPY);
  return shot;
}

int DifferingPixels(vcl::TBitmap& A, vcl::TBitmap& B, const TRect& Area) {
  int n = 0;
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x)
      if (kova_test::PixelAt(A, x, y) != kova_test::PixelAt(B, x, y)) ++n;
  return n;
}

// Lets the windows and the compositor catch up.
void Wait(int Milliseconds) {
  const DWORD end = GetTickCount() + DWORD(Milliseconds);
  while (GetTickCount() < end) {
    kova_test::PumpMessages();
    Sleep(10);
  }
}

// Runs Check once, from inside the drag loop, after the queued moves were handled.
std::function<void()> PendingCheck;
void CALLBACK RunCheck(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  if (PendingCheck) std::exchange(PendingCheck, nullptr)();
}

struct OutlineCase {
  const char* Name;
  bool ToLeftDock;  // else into the middle of the form: floating
  bool Drop;        // else Esc
};

class DragOutline : public DockFixture, public testing::WithParamInterface<OutlineCase> {};

TEST_P(DragOutline, ShowsWhereTheWindowGoesAndLeavesNoTrail) {
  const OutlineCase& c = GetParam();
  tb_test::TFixedWindow* w = AddWindow(Dock(dpTop), L"W", 0, 40);
  w->SetSmoothDrag(false);
  Wait(300);
  const TRect area = tb::WindowScreenRect(Form->Handle());
  const std::unique_ptr<vcl::TBitmap> before = CaptureScreen(area);
  const TPoint grab{5, 12};
  TPoint target;
  TRect expected;
  if (c.ToLeftDock) {
    target = Dock(dpLeft)->ClientToScreen({5, 100});
    expected = vcl::Bounds(target.X - 5, target.Y - grab.Y, 24, 73);
  } else {
    target = {(area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2};
    const TRect nc = FloatingNonClient(w->FloatingFrame());
    expected = vcl::Bounds(target.X - grab.X, target.Y - grab.Y, nc.Left + 90 + nc.Right,
                           nc.Top + 30 + nc.Bottom);
  }
  expected.Offset(-area.Left, -area.Top);
  const TRect strip(expected.Left, expected.Top + 4, expected.Left + 2, expected.Bottom - 4);
  const TRect inside = expected.Inflated(-4, -4);
  int inverted = -1, changedInside = -1;
  std::unique_ptr<vcl::TBitmap> during;
  PendingCheck = [&] {
    Sleep(200);
    during = CaptureScreen(area);
    inverted = DifferingPixels(*during, *before, strip);
    changedInside = DifferingPixels(*during, *before, inside);
    if (c.Drop)
      TInput().Up();
    else
      TInput().Key(VK_ESCAPE).Up();
  };
  SetTimer(nullptr, 0, 300, RunCheck);
  TInput().MoveTo(At(w->Handle(), grab.X, grab.Y)).Down().MoveTo({target.X + 30, target.Y}).MoveTo(target);
  ASSERT_TRUE(kova_test::PumpUntil([] { return !PendingCheck; }, 5000));
  Wait(300);

  // The half-tone frame inverts every other pixel of its strips; inside it nothing changes.
  EXPECT_GE(inverted, strip.Width() * strip.Height() / 3) << c.Name;
  EXPECT_EQ(changedInside, 0) << c.Name;
  EXPECT_EQ(w->CurrentDock(), c.Drop ? (c.ToLeftDock ? Dock(dpLeft) : nullptr) : Dock(dpTop));
  // What shows afterwards is what the windows paint anew: the outline left nothing behind.
  const std::unique_ptr<vcl::TBitmap> after = CaptureScreen(area);
  RedrawWindow(Form->Handle(), nullptr, nullptr,
               RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Wait(300);
  const std::unique_ptr<vcl::TBitmap> repainted = CaptureScreen(area);
  EXPECT_EQ(DifferingPixels(*after, *repainted, TRect(0, 0, area.Width(), area.Height())), 0)
      << c.Name;
  const std::wstring name(c.Name, c.Name + strlen(c.Name));
  if (during) kova_test::SaveIfFailed(*during, L"DragOutline-" + name + L"-during");
  kova_test::SaveIfFailed(*after, L"DragOutline-" + name + L"-after");
}

INSTANTIATE_TEST_SUITE_P(Outline, DragOutline,
                         testing::Values(OutlineCase{"DockedDrop", true, true},
                                         OutlineCase{"DockedEsc", true, false},
                                         OutlineCase{"FloatingDrop", false, true},
                                         OutlineCase{"FloatingEsc", false, false}),
                         [](const testing::TestParamInfo<OutlineCase>& Info) {
                           return std::string(Info.param.Name);
                         });

}  // namespace
