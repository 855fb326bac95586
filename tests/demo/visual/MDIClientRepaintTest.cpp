// The demo's MDI client moved by a dock that gains or loses a row: once the screen has caught
// up, the child shows what a full repaint shows, nothing of the toolbar that was over it on its
// way into the dock.
#include <gtest/gtest.h>

#include "core/visual/ScreenRig.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "support/TestEnvironment.h"
#include "tb/TBFrame.h"
#include "vcl/ControlProbes.h"
#include "vcl/TestPixels.h"

using vcl::TRect;

namespace {

TRect ClientOnScreen(HWND Wnd) {
  RECT r;
  GetClientRect(Wnd, &r);
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The rows of A and B that differ, as "first-last" ranges.
std::string DifferentRows(vcl::TBitmap& A, vcl::TBitmap& B) {
  std::string rows;
  int first = -1;
  for (int y = 0; y <= A.Height(); ++y) {
    bool differs = false;
    for (int x = 0; y < A.Height() && x < A.Width() && !differs; ++x)
      differs = kova_test::PixelAt(A, x, y) != kova_test::PixelAt(B, x, y);
    if (differs && first < 0) first = y;
    if (!differs && first >= 0) {
      rows += std::to_string(first) + "-" + std::to_string(y - 1) + " ";
      first = -1;
    }
  }
  return rows;
}

// What the screen shows over R once it stops changing: the compositor shows what the windows
// painted a moment after they painted it.
std::unique_ptr<vcl::TBitmap> SettledScreen(const TRect& R) {
  std::unique_ptr<vcl::TBitmap> last = kova_test::CaptureScreenRect(R);
  const DWORD start = GetTickCount();
  for (;;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    kova_test::PumpUntilQuiet();
    std::unique_ptr<vcl::TBitmap> now = kova_test::CaptureScreenRect(R);
    if (DifferentRows(*last, *now).empty() || GetTickCount() - start > 2000) return now;
    last = std::move(now);
  }
}

TEST(DemoMDIClient, ChildrenShowAFullRepaintAfterTheTopDockGainsOrLosesARow) {
  auto* form1 = vcl::Application->CreateForm<demo::TForm1>();
  form1->Show();
  SetForegroundWindow(form1->Handle());
  form1->MakeNewWindow(nullptr);
  kova_test::PumpUntilQuiet();
  ASSERT_EQ(form1->MDIChildCount(), 1);
  auto* child = dynamic_cast<demo::TForm2*>(form1->MDIChildren(0));
  ASSERT_NE(child, nullptr);
  const HWND client = form1->ClientHandle();
  // The memo's caret blinks: out of the pictures.
  SetFocus(nullptr);
  kova_test::PumpUntilQuiet();

  // The navigation bar floats over the child, docks in a new row of the top dock, floats again
  // and goes back into the bottom dock.
  tb::TTBCustomDockableWindow* bar = form1->TBToolbar3;
  tb::TTBDock* const steps[] = {nullptr, form1->TBDock1, nullptr, form1->TBDock4};
  std::string log;
  for (bool maximized : {false, true}) {
    ShowWindow(child->Handle(), maximized ? SW_MAXIMIZE : SW_RESTORE);
    kova_test::PumpUntilQuiet();
    for (tb::TTBDock* dock : steps) {
      const int topBefore = ClientOnScreen(client).Top;
      if (dock) {
        bar->SetDockRow(dock == form1->TBDock1 ? 10 : 0);
        bar->SetCurrentDock(dock);
      } else {
        const TRect over = ClientOnScreen(child->Handle());
        bar->SetFloatingPosition({over.Left + 20, over.Top + 10});
        bar->SetFloating(true);
      }
      kova_test::PumpUntilQuiet();
      // The part of the child the client shows.
      const TRect c = ClientOnScreen(child->Handle()), area = ClientOnScreen(client);
      const TRect shown(std::max(c.Left, area.Left), std::max(c.Top, area.Top),
                        std::min(c.Right, area.Right), std::min(c.Bottom, area.Bottom));
      const std::unique_ptr<vcl::TBitmap> moved = SettledScreen(shown);
      RedrawWindow(client, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      kova_test::PumpUntilQuiet();
      const std::unique_ptr<vcl::TBitmap> repainted = SettledScreen(shown);
      if (const std::string rows = DifferentRows(*moved, *repainted); !rows.empty()) {
        log += std::string(maximized ? "maximized, " : "") + "client top " +
               std::to_string(topBefore) + " -> " + std::to_string(ClientOnScreen(client).Top) +
               ": rows " + rows + "\n";
        moved->SaveToFile(kova_test::OutputPath(L"MDIChildAfterTheDockMoved.bmp"));
        repainted->SaveToFile(kova_test::OutputPath(L"MDIChildRepainted.bmp"));
      }
    }
  }
  EXPECT_EQ(log, "");
  delete form1;
  kova_test::PumpUntilQuiet();
}

}  // namespace
