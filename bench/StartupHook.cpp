// Loaded into a program by the start-up benchmark's message hook on its main thread: signals the
// named event "KovaStartupPainted-<process id>" once a window with a caption is shown and neither
// it nor any other visible window of the thread has anything left to paint.
//
// WM_PAINT is dispatched, not sent, so no window-procedure hook sees it. The hook sees it taken
// from the queue instead and posts itself a marker; posted messages come before paint messages,
// so the marker arrives right after that paint, and only then are the update regions looked at.
#include <windows.h>

#include <string>

namespace {

bool FMarkerPending = false;
bool FSignalled = false;

UINT MarkerMessage() {
  static const UINT marker = RegisterWindowMessageW(L"KovaStartupPaintCheck");
  return marker;
}

struct TPaintScan {
  bool FrameShown = false;
  bool PaintPending = false;
};

bool NeedsPaint(HWND Window) {
  return IsWindowVisible(Window) && GetUpdateRect(Window, nullptr, FALSE);
}

BOOL CALLBACK ScanChild(HWND Window, LPARAM Scan) {
  auto* scan = reinterpret_cast<TPaintScan*>(Scan);
  scan->PaintPending = NeedsPaint(Window);
  return !scan->PaintPending;
}

BOOL CALLBACK ScanTopLevel(HWND Window, LPARAM Scan) {
  auto* scan = reinterpret_cast<TPaintScan*>(Scan);
  if (!IsWindowVisible(Window)) return TRUE;
  if ((GetWindowLongPtrW(Window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) scan->FrameShown = true;
  scan->PaintPending = NeedsPaint(Window);
  if (!scan->PaintPending) EnumChildWindows(Window, ScanChild, Scan);
  return !scan->PaintPending;
}

bool EverythingPainted() {
  // The queue's paint flag is cheap and says whether any window of the thread needs painting;
  // the windows are looked at only once it is clear.
  if (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) return false;
  TPaintScan scan;
  EnumThreadWindows(GetCurrentThreadId(), ScanTopLevel, reinterpret_cast<LPARAM>(&scan));
  return scan.FrameShown && !scan.PaintPending;
}

void Signal() {
  const std::wstring name = L"KovaStartupPainted-" + std::to_wstring(GetCurrentProcessId());
  if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str())) {
    SetEvent(event);
    CloseHandle(event);
  }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    KovaStartupGetMessageHook(int Code, WPARAM Removal, LPARAM Message) {
  if (Code == HC_ACTION && Removal == PM_REMOVE && !FSignalled) {
    auto* msg = reinterpret_cast<MSG*>(Message);
    if (msg->message == WM_PAINT && !FMarkerPending) {
      FMarkerPending = PostThreadMessageW(GetCurrentThreadId(), MarkerMessage(), 0, 0);
    } else if (msg->message == MarkerMessage() && msg->hwnd == nullptr) {
      FMarkerPending = false;
      msg->message = WM_NULL;  // the program never sees the marker
      if (EverythingPainted()) {
        FSignalled = true;
        Signal();
      }
    }
  }
  return CallNextHookEx(nullptr, Code, Removal, Message);
}
