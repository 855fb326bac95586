/*
 * Plays a seeded stream of input events at a program's own windows and keeps it moving through the
 * modal loops those events open. Run handles messages until the queue is quiet, then PlayNext
 * takes the event at FNext, aims it at the windows shown at that moment and injects it. While a
 * toolbar menu loop has the thread, the same stepping continues in Get, which Run installs as the
 * message source. Loops that take their messages elsewhere are ended from a timer callback, which
 * measures the time since the last Touch.
 */
#include "SoakDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/KovaNexus.h"
#include "framework/KovaThemes.h"
#include "tb/MenuFixture.h"
#include "tb/TBFrame.h"
#include "tb/TBToolbar.h"
#include "vcl/ShortCuts.h"
#include "vcl/StringList.h"

using vcl::TPoint;
using vcl::TRect;

namespace kova_test {

namespace {

constexpr DWORD kQuietMs = 3;       // no message for this long: the last event is handled
constexpr DWORD kBusyMs = 5000;     // the queue never quiet for this long: go on anyway
constexpr DWORD kForeignMs = 100;   // no call from our loops: a foreign modal loop runs
constexpr DWORD kCaptureMs = 3000;  // ... and holds the mouse: take it back
constexpr DWORD kHangMs = 30000;    // ... and never ends
constexpr int kMaxChildren = 10;

// A window counts as the demo's when the calling thread created it. A null handle, which
// WindowFromPoint and GetForegroundWindow can return, gives false.
bool OwnWindow(HWND Wnd) {
  return Wnd && GetWindowThreadProcessId(Wnd, nullptr) == GetCurrentThreadId();
}

TRect ClientScreenRect(HWND Wnd) {
  RECT r;
  GetClientRect(Wnd, &r);
  // The two corners are mapped as a pair of points, which turns the client rectangle from client
  // into screen coordinates.
  MapWindowPoints(Wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// Rectangles that do not meet give an inverted result: 0..10 and 20..30 give Left 20, Right 10.
// Further intersections cannot turn it back, so one IsEmpty test at the end is enough.
TRect Intersect(const TRect& A, const TRect& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

// The view a window shows, where it is a toolbar or a popup of the toolbar layer.
tb::TTBView* ViewOf(HWND Wnd) {
  // The casts pass a null control on as null, so a window of neither class gives null and is
  // listed without items.
  vcl::TWinControl* control = vcl::TWinControl::FromHandle(Wnd);
  if (auto* bar = dynamic_cast<tb::TTBCustomToolbar*>(control)) return bar->View();
  if (auto* popup = dynamic_cast<tb::TTBPopupWindow*>(control)) return popup->View();
  return nullptr;
}

// "E&xit" would end the program.
bool EndsTheRun(const tb::TTBItemViewer* Viewer) {
  // The match is exact once the hotkey mark is gone, so a new caption for that item must be
  // entered here too.
  return vcl::StripHotkey(Viewer->Item()->Caption()) == L"Exit";
}

std::string WindowName(HWND Wnd) {
  wchar_t name[64] = L"";
  GetClassNameW(Wnd, name, 64);
  return Narrow(name);
}

// Carries two values through the single LPARAM of EnumThreadWindows. It lives on the stack of
// SoakTargets, which is enough because the enumeration ends before that function returns.
struct TWindowsOfThread {
  HWND Frame;
  std::vector<TSoakTarget>* Out;
};

// Adds the window as a whole, then its items clipped to the visible part. Item bounds are relative
// to the client area: an item at 10..60 in a client area that starts at 300 lies at 310..360, and
// a Visible that ends at 340 cuts it to 310..340.
void AddWindow(HWND Wnd, const TRect& Visible, std::vector<TSoakTarget>& Out) {
  if (Visible.IsEmpty()) return;
  const std::string name = WindowName(Wnd);
  Out.push_back({Wnd, Visible, name});
  tb::TTBView* view = ViewOf(Wnd);
  if (!view) return;
  POINT origin{0, 0};
  ClientToScreen(Wnd, &origin);
  for (int i = 0; i < view->ViewerCount(); ++i) {
    tb::TTBItemViewer* viewer = view->Viewers(i);
    if (!viewer->Shown() || EndsTheRun(viewer)) continue;
    const TRect r = Intersect(viewer->BoundsRect().Offsetted(origin.x, origin.y), Visible);
    if (!r.IsEmpty())
      Out.push_back({Wnd, r, name + ":" + Narrow(vcl::StripHotkey(viewer->Item()->Caption()))});
  }
}

BOOL CALLBACK AddChild(HWND Wnd, LPARAM Param) {
  if (!IsWindowVisible(Wnd)) return TRUE;
  // Only the part inside every ancestor's client area shows.
  TRect visible = tb::WindowScreenRect(Wnd);
  // The walk stops after the first ancestor without WS_CHILD. For such a window GetParent can
  // return an owner, which does not clip what it owns.
  for (HWND p = GetParent(Wnd); p; p = GetParent(p)) {
    visible = Intersect(visible, ClientScreenRect(p));
    if (!(GetWindowLongW(p, GWL_STYLE) & WS_CHILD)) break;
  }
  AddWindow(Wnd, visible, *reinterpret_cast<std::vector<TSoakTarget>*>(Param));
  return TRUE;
}

BOOL CALLBACK AddTopLevel(HWND Wnd, LPARAM Param) {
  auto* what = reinterpret_cast<TWindowsOfThread*>(Param);
  const LONG exStyle = GetWindowLongW(Wnd, GWL_EXSTYLE);
  // Shadow strips let clicks through.
  if (!IsWindowVisible(Wnd) || (exStyle & WS_EX_TRANSPARENT)) return TRUE;
  // The frame's own border, caption and buttons stay out: they move, size and close it.
  AddWindow(Wnd, Wnd == what->Frame ? ClientScreenRect(Wnd) : tb::WindowScreenRect(Wnd),
            *what->Out);
  // EnumChildWindows descends to grandchildren by itself, so AddChild does not recurse.
  EnumChildWindows(Wnd, AddChild, reinterpret_cast<LPARAM>(what->Out));
  return TRUE;
}

// ---- Real input ---------------------------------------------------------------------------------

void Send(INPUT In) { SendInput(1, &In, sizeof(INPUT)); }

// Absolute input runs from 0 to 65535 over the primary screen. Adding 32768 aims at the middle of
// the pixel, so rounding cannot land on its neighbour: X 960 of 1920 gives 32785, which maps back
// to 960.49.
void MouseTo(TPoint P) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = LONG((int64_t(P.X) * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN));
  in.mi.dy = LONG((int64_t(P.Y) * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN));
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send(in);
}

// Buttons and wheel act where the cursor already is, so callers use MouseTo first. A negative
// wheel delta keeps its bits in the DWORD and is read back as signed.
void Mouse(DWORD Flags, DWORD Data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = Flags;
  in.mi.mouseData = Data;
  Send(in);
}

void Key(WORD VirtualKey, bool Up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = VirtualKey;
  in.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  Send(in);
}

void Tap(WORD VirtualKey) {
  Key(VirtualKey, false);
  Key(VirtualKey, true);
}

WORD VirtualKeyOf(const TSoakEvent& Event) {
  switch (Event.Key) {
    case TSoakKey::Letter:
      // The virtual key codes of letters equal the capitals 'A' to 'Z', so the value needs no
      // table.
      return WORD(Event.Value);
    case TSoakKey::Alt:
      return VK_MENU;
    case TSoakKey::F10:
      return VK_F10;
    case TSoakKey::Esc:
      return VK_ESCAPE;
    case TSoakKey::Left:
      return VK_LEFT;
    case TSoakKey::Right:
      return VK_RIGHT;
    case TSoakKey::Up:
      return VK_UP;
    case TSoakKey::Down:
      return VK_DOWN;
    case TSoakKey::Enter:
      return VK_RETURN;
    // Only the letter is returned; Play holds Ctrl down around the tap.
    case TSoakKey::CtrlN:
      return 'N';
    case TSoakKey::F4:
      return VK_F4;
    case TSoakKey::Del:
      return VK_DELETE;
  }
  return 0;
}

// A dialog box of the thread on the screen.
BOOL CALLBACK FindShown(HWND Wnd, LPARAM Found) {
  auto* what = reinterpret_cast<std::pair<const wchar_t*, HWND>*>(Found);
  // A longer class name is cut to 15 characters and still cannot equal the six-character names
  // that are searched for.
  wchar_t name[16];
  GetClassNameW(Wnd, name, 16);
  if (!IsWindowVisible(Wnd) || std::wstring(name) != what->first) return TRUE;
  what->second = Wnd;
  return FALSE;
}

HWND ShownOfClass(const wchar_t* ClassName) {
  std::pair<const wchar_t*, HWND> found{ClassName, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindShown, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

}  // namespace

std::vector<TSoakTarget> SoakTargets(HWND Frame) {
  std::vector<TSoakTarget> targets;
  TWindowsOfThread what{Frame, &targets};
  EnumThreadWindows(GetCurrentThreadId(), AddTopLevel, reinterpret_cast<LPARAM>(&what));
  return targets;
}

// ---- The driver ---------------------------------------------------------------------------------

TSoakDriver::TSoakDriver(vcl::TCustomForm* Frame, uint64_t Seed, uint64_t Count)
    : FFrame(Frame), FSeed(Seed), FCount(Count) {
  // Both handlers capture this and stand in for the old ones without calling them; the destructor
  // puts the old ones back. The frame must therefore outlive the driver. PlayNext advances FNext
  // before it plays, so FNext - 1 is the event during which an exception arrived.
  FOldOnException = vcl::Application->OnException;
  vcl::Application->OnException = [this](vcl::TObject*, const std::exception& E) {
    FExceptions.push_back("event " + std::to_string(FNext ? FNext - 1 : 0) + ": " + E.what());
  };
  FOldOnCloseQuery = FFrame->OnCloseQuery;
  FFrame->OnCloseQuery = [this](vcl::TObject*, bool& CanClose) {
    CanClose = false;
    ++FCounts.CloseRefused;
  };
}

TSoakDriver::~TSoakDriver() {
  // Run undoes the timer, Current and the message source at its end. These checks cover a Run that
  // was left early by an exception.
  if (FWatchTimer) KillTimer(nullptr, FWatchTimer);
  if (Current == this) Current = nullptr;
  if (&tb::MessageSource() == this) tb::SetMessageSource(nullptr);
  vcl::Application->OnException = FOldOnException;
  FFrame->OnCloseQuery = FOldOnCloseQuery;
}

// FNext is kept between calls: Run(100) and then Run(200) play events 0 to 99 and 100 to 199.
// FHung is not reset, so after a hang a further Run plays nothing.
void TSoakDriver::Run(uint64_t Until) {
  FUntil = std::min(Until, FCount);
  Current = this;
  tb::SetMessageSource(this);
  Touch();
  FWatchTimer = SetTimer(nullptr, 0, 50, Watch);
  while (FNext < FUntil && !FHung)
    if (QuietNow()) PlayNext();
  // What the last event started runs out.
  for (DWORD start = GetTickCount(); GetTickCount() - start < 2000 && !FHung;)
    if (QuietNow()) break;
  KillTimer(nullptr, FWatchTimer);
  FWatchTimer = 0;
  tb::SetMessageSource(nullptr);
  Current = nullptr;
}

// Handles at most one message per call. Touch comes first, so if that message enters a foreign
// modal loop, FLastActivity stays at the moment it began and the timer can measure the stall.
bool TSoakDriver::QuietNow() {
  Touch();
  if (vcl::Application->ProcessMessage()) {
    // Read after the message: it may have run a whole menu loop.
    const DWORD now = GetTickCount();
    // Zero means no busy spell is running. The first message starts one, and only a quiet queue or
    // the timeout ends it, so a steady flow of messages cannot stop the run.
    if (!FBusySince) FBusySince = now;
    if (now - FBusySince < kBusyMs) return false;
    ++FCounts.Busy;
    FBusySince = 0;
    return true;
  }
  vcl::Application->Idle();
  if (MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT) != WAIT_TIMEOUT)
    return false;
  if (int(FPauseUntil - GetTickCount()) > 0) return false;
  FBusySince = 0;
  // Control is back in Run's own loop, so the attempts to end a nested loop start again from zero.
  FEndTries = 0;
  return true;
}

// Returns one message to the loop that asked. As long as there is none, it plays further events,
// whose input then arrives as messages for that same loop. When the queue stays busy too long, the
// next event is injected before the waiting message is returned.
void TSoakDriver::Get(MSG& Msg) {
  for (;;) {
    Touch();
    const DWORD now = GetTickCount();
    if (PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!FBusySince) FBusySince = now;
      if (now - FBusySince >= kBusyMs && FNext < FUntil) {
        ++FCounts.Busy;
        FBusySince = 0;
        PlayNext();
      }
      return;
    }
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT) != WAIT_TIMEOUT)
      continue;
    if (int(FPauseUntil - GetTickCount()) > 0) continue;
    FBusySince = 0;
    if (FNext < FUntil && !FHung) {
      PlayNext();
      continue;
    }
    // The events are played: Esc closes what is open, then the loop is told to end.
    ++FEndTries;
    // Each try needs a quiet queue first. Tries 1 to 10 send Esc, which closes nested menus level
    // by level; tries 11 to 20 tell the current menu loop to end; after that, or with no such
    // loop, the test fails and WM_QUIT is returned.
    if (FEndTries <= 10) {
      Tap(VK_ESCAPE);
      continue;
    }
    Msg = MSG{};
    if (tb::TTBMenuLoop* loop = tb::TTBMenuLoop::Current(); loop && FEndTries <= 20) {
      loop->End(tb::tbmeCancelled);
      return;  // WM_NULL: the loop looks at its end
    }
    ADD_FAILURE() << "a loop does not end after the last event:\n" << RecentEvents();
    Msg.message = WM_QUIT;
    return;
  }
}

void TSoakDriver::PlayNext() {
  // The index is taken and logged before the event is played: Landing appends the target's name to
  // the last line of FRecent, and a failure during Play must find its event there.
  const uint64_t index = FNext++;
  const TSoakEvent event = SoakEvent(FSeed, index);
  FRecent.push_back(Describe(index, event));
  if (FRecent.size() > 12) FRecent.pop_front();
  KeepChildrenFew();
  Play(event);
  ++FCounts.Played;
  Touch();
  if (FCounts.Played % 10000 == 0) {
    std::printf("soak: %llu events played\n", (unsigned long long)FCounts.Played);
    std::fflush(stdout);
  }
}

void TSoakDriver::KeepChildrenFew() {
  // The maximum is taken before the trimming, so it can exceed kMaxChildren when children were
  // opened from within a menu loop.
  FCounts.MaxChildren = std::max<uint64_t>(FCounts.MaxChildren, FFrame->MDIChildCount());
  // Children are freed only between menus: a user cannot free one while a menu is open.
  if (tb::TTBMenuLoop::Current()) return;
  while (FFrame->MDIChildCount() > kMaxChildren)
    delete FFrame->MDIChildren(FFrame->MDIChildCount() - 1);
}

// Judges the window really on top at the point, since another may cover the target that was aimed
// at. On the frame only the client area passes.
bool TSoakDriver::Allowed(TPoint Point) const {
  HWND wnd = WindowFromPoint(POINT{Point.X, Point.Y});
  if (!OwnWindow(wnd)) return false;
  const LRESULT hit = SendMessageW(wnd, WM_NCHITTEST, 0, MAKELPARAM(Point.X, Point.Y));
  if (wnd == FFrame->Handle()) return hit == HTCLIENT;
  // A floating window's close button hides it for good; an MDI child's may close it.
  if (hit == HTCLOSE && !(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD)) return false;
  if (tb::TTBView* view = ViewOf(wnd)) {
    POINT p{Point.X, Point.Y};
    ScreenToClient(wnd, &p);
    for (int i = 0; i < view->ViewerCount(); ++i) {
      tb::TTBItemViewer* viewer = view->Viewers(i);
      if (viewer->Shown() && viewer->BoundsRect().Contains({p.x, p.y}) && EndsTheRun(viewer))
        return false;
    }
  }
  return true;
}

bool TSoakDriver::Landing(const TSoakAim& Aim, TPoint& Point) {
  const std::vector<TSoakTarget> targets = SoakTargets(FFrame->Handle());
  if (targets.empty()) return false;
  // The modulo fits any draw to the current list, so the target depends on which windows are open.
  // X and Y are fractions of 65536: in a width of 200, 32768 gives 100 and 65535 gives 199, never
  // the excluded right edge.
  const TSoakTarget& t = targets[Aim.Target % targets.size()];
  Point = {t.Rect.Left + int(int64_t(Aim.X) * t.Rect.Width() / 65536),
           t.Rect.Top + int(int64_t(Aim.Y) * t.Rect.Height() / 65536)};
  FRecent.back() += " (" + t.Name + ")";
  return true;
}

void TSoakDriver::Play(const TSoakEvent& Event) {
  TPoint at;
  // Relies on the order of TSoakKind, where the kinds that need a screen point come first and end
  // with Wheel.
  const bool mouse = Event.Kind <= TSoakKind::Wheel;
  if (mouse && !(Landing(Event.At, at) && Allowed(at))) {
    // A skipped event still counts as played, because PlayNext counts it after this return.
    ++FCounts.Skipped;
    return;
  }
  switch (Event.Kind) {
    case TSoakKind::Move:
      MouseTo(at);
      break;
    case TSoakKind::Click:
    case TSoakKind::DoubleClick:
      MouseTo(at);
      for (int i = Event.Kind == TSoakKind::Click ? 1 : 2; i > 0; --i) {
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Mouse(MOUSEEVENTF_LEFTUP);
      }
      break;
    case TSoakKind::RightClick:
      MouseTo(at);
      Mouse(MOUSEEVENTF_RIGHTDOWN);
      Mouse(MOUSEEVENTF_RIGHTUP);
      break;
    case TSoakKind::Drag: {
      // The end stays inside the frame's client area: nothing is dragged off the desktop.
      TPoint to = at;
      // Landing leaves the point alone when it finds no target, so the drag then ends where it
      // began, apart from the clamping.
      Landing(Event.To, to);
      const TRect client = ClientScreenRect(FFrame->Handle());
      to = {std::clamp(to.X, client.Left, client.Right - 1),
            std::clamp(to.Y, client.Top, client.Bottom - 1)};
      MouseTo(at);
      Mouse(MOUSEEVENTF_LEFTDOWN);
      if (Event.Value) Key(VK_CONTROL, false);
      // Intermediate moves let the program see a drag and not a jump: from 100 to 200 the cursor
      // passes 125, 150 and 175. Ctrl stays down until after the drop.
      for (int step = 1; step <= 4; ++step)
        MouseTo({at.X + (to.X - at.X) * step / 4, at.Y + (to.Y - at.Y) * step / 4});
      Mouse(MOUSEEVENTF_LEFTUP);
      if (Event.Value) Key(VK_CONTROL, true);
      break;
    }
    case TSoakKind::Wheel:
      MouseTo(at);
      Mouse(MOUSEEVENTF_WHEEL, DWORD(Event.Value));
      break;
    case TSoakKind::Key:
      // Keys go to the demo, never to another program.
      if (!OwnWindow(GetForegroundWindow())) SetForegroundWindow(FFrame->Handle());
      if (Event.Key == TSoakKey::CtrlN) Key(VK_CONTROL, false);
      Tap(VirtualKeyOf(Event));
      if (Event.Key == TSoakKey::CtrlN) Key(VK_CONTROL, true);
      break;
    case TSoakKind::Pause:
      // Nothing sleeps here. QuietNow and Get hold back the next event until this time and go on
      // handling messages.
      FPauseUntil = GetTickCount() + DWORD(Event.Value);
      break;
    case TSoakKind::Theme: {
      vcl::TStringList names;
      kova::ListThemes(&names);
      kova::SelectTheme(names.Strings(Event.Value % names.Count()));
      break;
    }
    case TSoakKind::FlatMenus:
      kova::SetThemeParameter(1, Event.Value);
      break;
    case TSoakKind::VisualStyles:
      kova::SetThemeParameter(2, Event.Value);
      break;
  }
}

std::string TSoakDriver::RecentEvents() const {
  std::string text;
  for (const std::string& line : FRecent) text += "  " + line + "\n";
  return text;
}

void CALLBACK TSoakDriver::Watch(HWND, UINT, UINT_PTR, DWORD) {
  if (Current) Current->EndForeignLoops();
}

// Runs from the timer while a modal loop that is not ours has the thread.
void TSoakDriver::EndForeignLoops() {
  const DWORD stalled = GetTickCount() - FLastActivity;
  if (stalled < kForeignMs) return;
  if (HWND dialog = ShownOfClass(L"#32770")) {
    // Posted, so the dialog's own loop handles the cancel after this callback has returned. Touch
    // then gives it another kForeignMs before the next attempt.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, LPARAM(GetDlgItem(dialog, IDCANCEL)));
    ++FCounts.DialogsClosed;
    Touch();
    return;
  }
  if (ShownOfClass(L"#32768")) {
    EndMenu();
    ++FCounts.MenusEnded;
    Touch();
    return;
  }
  // No Touch follows this step, so the stall goes on counting towards kHangMs, and FCaptureTaken
  // keeps the step from repeating until one of our loops runs again.
  if (stalled >= kCaptureMs && GetCapture() && !FCaptureTaken) {
    FCaptureTaken = true;
    std::printf("soak: %s kept the mouse for %lu ms after:\n%s", WindowName(GetCapture()).c_str(),
                (unsigned long)stalled, RecentEvents().c_str());
    SendMessageW(GetCapture(), WM_CANCELMODE, 0, 0);
    ReleaseCapture();
    ++FCounts.CapturesCancelled;
    return;
  }
  if (stalled >= kHangMs && !FHung) {
    // Set before the quit message, so that Run stops playing once the stuck loop gives the thread
    // back.
    FHung = true;
    ADD_FAILURE() << "the demo hangs in a loop of its own after:\n" << RecentEvents();
    PostQuitMessage(0);
  }
}

}  // namespace kova_test
