// The status bar's size grip dragged with the real mouse: the main form grows, the bar stays at
// its bottom.
#include <gtest/gtest.h>

#include <thread>

#include "demo/Unit1.h"
#include "support/TestEnvironment.h"
#include "tb/DockFixture.h"
#include "vcl/ControlProbes.h"

namespace {

// Waits, about ten seconds at most, until Thread is (or is no longer) in a window's size or
// move loop; false when it never got there.
bool WaitForSizeLoop(DWORD Thread, bool Inside) {
  for (int i = 0; i < 1000; ++i) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(Thread, &info) && bool(info.flags & GUI_INMOVESIZE) == Inside) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

TEST(DemoStatusGrip, DraggingTheGripResizesTheMainForm) {
  auto* form = vcl::Application->CreateForm<demo::TForm1>();
  form->Show();
  SetForegroundWindow(form->Handle());
  kova_test::PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
  kova::TKovaStatusBar* bar = form->KovaStatusBar;
  ASSERT_TRUE(bar->SizeGripShown());
  const int width = form->Width(), height = form->Height();
  const vcl::TRect grip = bar->SizeGripRect();
  const vcl::TPoint start = bar->ClientToScreen({grip.Right - 6, grip.Bottom - 6});
  // The system's size loop runs inside this thread's press: the rest of the drag comes from
  // another thread once the loop has started.
  const DWORD self = GetCurrentThreadId();
  bool looped = false;
  std::thread hand([&] {
    tb_test::TInput().MoveTo(start).Down();
    looped = WaitForSizeLoop(self, true);
    tb_test::TInput().MoveTo({start.X + 20, start.Y + 15}).MoveTo({start.X + 40, start.Y + 30});
    tb_test::TInput().Up();
  });
  // The system's size loop may take seconds to start and end on a loaded machine.
  const bool done = kova_test::PumpUntil([&] { return form->Width() == width + 40; }, 20000);
  hand.join();
  EXPECT_TRUE(looped);
  EXPECT_TRUE(done);
  EXPECT_EQ(form->Height(), height + 30);
  EXPECT_EQ(bar->Width(), form->ClientWidth());
  EXPECT_TRUE(bar->SizeGripShown());
  delete form;
}

}  // namespace
