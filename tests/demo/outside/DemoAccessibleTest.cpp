// The running demo read from another process, as a screen reader reads it: its windows found by
// process, then only AccessibleObjectFromWindow and the IAccessible calls (the theme switch and
// closing a menu are a user's input).
#include <gtest/gtest.h>
#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "support/AccessibleProbe.h"

namespace {

using kova_test::ChildId;
using TAcc = kova_test::TAccProbe;

// Waits for Done while this thread's messages (win events) flow; false on time-out.
bool WaitFor(const std::function<bool()>& Done, DWORD Milliseconds = 10000) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (Done()) return true;
    if (GetTickCount() - start > Milliseconds) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

// The demo, started once for all tests and closed at the end.
class DemoOutside : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring command = L"\"" KOVA_DEMO_EXE L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &Process));
    ASSERT_TRUE(WaitFor([] { return (Main = MainWindow()) != nullptr; }, 30000));
    WaitForInputIdle(Process.hProcess, 10000);
  }
  static void TearDownTestSuite() {
    if (Main) PostMessageW(Main, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(Process.hProcess, 10000) != WAIT_OBJECT_0)
      TerminateProcess(Process.hProcess, 1);
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
    CoUninitialize();
  }

  // The demo's visible top-level windows, or the children of Parent.
  struct TCollect {
    DWORD Pid;
    std::vector<HWND> Found;
  };
  static BOOL CALLBACK Collect(HWND Wnd, LPARAM Data) {
    auto* c = reinterpret_cast<TCollect*>(Data);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    if (pid == c->Pid && IsWindowVisible(Wnd)) c->Found.push_back(Wnd);
    return TRUE;
  }
  static std::vector<HWND> Windows(HWND Parent = nullptr) {
    TCollect collect{Process.dwProcessId, {}};
    if (Parent)
      EnumChildWindows(Parent, &Collect, LPARAM(&collect));
    else
      EnumWindows(&Collect, LPARAM(&collect));
    return collect.Found;
  }
  static HWND MainWindow() {
    for (HWND wnd : Windows()) {
      wchar_t title[64] = {};
      GetWindowTextW(wnd, title, 64);
      if (std::wstring(title) == L"Kova Demo") return wnd;
    }
    return nullptr;
  }
  // The first window among Candidates whose object has Role (and Name, when given).
  static HWND WindowWithRole(const std::vector<HWND>& Candidates, long Role,
                             const std::wstring& Name = L"") {
    for (HWND wnd : Candidates) {
      TAcc acc = TAcc::FromWindow(wnd);
      if (acc && acc.Role() == Role && (Name.empty() || acc.Name() == Name)) return wnd;
    }
    return nullptr;
  }
  static HWND MenuBar() { return WindowWithRole(Windows(Main), ROLE_SYSTEM_MENUBAR); }
  static HWND OpenPopup(const std::wstring& Name) {
    return WindowWithRole(Windows(), ROLE_SYSTEM_MENUPOPUP, Name);
  }
  static inline PROCESS_INFORMATION Process{};
  static inline HWND Main = nullptr;
};

TEST_F(DemoOutside, TheMenuBarReadsAsItsFiveMenus) {
  HWND bar = MenuBar();
  ASSERT_NE(bar, nullptr);
  TAcc acc = TAcc::FromWindow(bar);
  ASSERT_TRUE(acc);
  EXPECT_EQ(acc.Name(), L"Menu Bar");
  std::vector<std::wstring> shown;
  for (long id = 1; id <= acc.Count(); ++id) {
    if (acc.State(id) & STATE_SYSTEM_INVISIBLE) continue;
    shown.push_back(acc.Name(id) + L" " + std::to_wstring(acc.Role(id)) + L" " + acc.Shortcut(id));
  }
  const std::wstring role = std::to_wstring(ROLE_SYSTEM_MENUITEM);
  EXPECT_EQ(shown,
            (std::vector<std::wstring>{L"File " + role + L" Alt+F", L"Edit " + role + L" Alt+E",
                                       L"Format " + role + L" Alt+F", L"Long " + role + L" Alt+L",
                                       L"Window " + role + L" Alt+W"}));
}

TEST_F(DemoOutside, EditOpensByItsDefaultActionWithCheckedAndUnavailableEntries) {
  HWND bar = MenuBar();
  ASSERT_NE(bar, nullptr);
  TAcc acc = TAcc::FromWindow(bar);
  ASSERT_TRUE(acc);
  const long edit = acc.Find(L"Edit");
  ASSERT_NE(edit, 0);
  EXPECT_EQ(acc->accDoDefaultAction(ChildId(edit)), S_OK);
  HWND popupWnd = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (popupWnd = OpenPopup(L"Edit")) != nullptr; }));
  TAcc popup = TAcc::FromWindow(popupWnd);
  ASSERT_TRUE(popup);
  EXPECT_NE(acc.State(edit) & STATE_SYSTEM_PRESSED, 0);

  struct TCase {
    const wchar_t* Name;
    long Role;
    bool Checked, Unavailable;
  };
  const long item = ROLE_SYSTEM_MENUITEM;
  for (const TCase& c :
       {TCase{L"Cut", item, false, false}, TCase{L"Paste", item, false, true},
        TCase{L"Checked", item, true, false}, TCase{L"Checked Disabled", item, true, true},
        TCase{L"Redo", ROLE_SYSTEM_BUTTONDROPDOWNGRID, false, true}}) {
    SCOPED_TRACE(testing::Message() << std::string(c.Name, c.Name + wcslen(c.Name)));
    const long id = popup.Find(c.Name);
    ASSERT_NE(id, 0);
    EXPECT_EQ(popup.Role(id), c.Role);
    EXPECT_EQ((popup.State(id) & STATE_SYSTEM_CHECKED) != 0, c.Checked);
    EXPECT_EQ((popup.State(id) & STATE_SYSTEM_UNAVAILABLE) != 0, c.Unavailable);
  }
  EXPECT_EQ(popup.Shortcut(popup.Find(L"Cut")), L"Ctrl+X");
  // Esc closes the menu, and Esc again leaves the bar.
  PostMessageW(bar, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitFor([] { return !OpenPopup(L"Edit"); }));
  PostMessageW(bar, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitFor([&] { return !(acc.State(edit) & STATE_SYSTEM_FOCUSED); }));
  // The popup's object outlives its window: calls fail cleanly.
  long count = 0;
  EXPECT_EQ(popup->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
}

// The screen's pixels in R.
std::vector<DWORD> Capture(const RECT& R) {
  const int w = R.right - R.left, h = R.bottom - R.top;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, R.left, R.top, SRCCOPY);
  std::vector<DWORD> pixels(static_cast<const DWORD*>(bits),
                            static_cast<const DWORD*>(bits) + w * h);
  for (DWORD& p : pixels) p &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The bounds of the pixels that differ between two captures of Area, on the screen; empty when
// none does.
RECT ChangedBounds(const RECT& Area, const std::vector<DWORD>& A, const std::vector<DWORD>& B) {
  RECT changed{};
  const int w = Area.right - Area.left;
  for (size_t i = 0; i < A.size(); ++i) {
    if (A[i] == B[i]) continue;
    const RECT pixel{Area.left + int(i) % w, Area.top + int(i) / w, 0, 0};
    const RECT one{pixel.left, pixel.top, pixel.left + 1, pixel.top + 1};
    UnionRect(&changed, &changed, &one);
  }
  return changed;
}

// Hovering the middle of each button as its location says makes that very button hot in the
// demo's own hit testing, and what changes on the screen lies within that location.
TEST_F(DemoOutside, StandardToolbarButtonsAreWhereTheyArePainted) {
  HWND standard = WindowWithRole(Windows(Main), ROLE_SYSTEM_TOOLBAR, L"Standard");
  ASSERT_NE(standard, nullptr);
  TAcc acc = TAcc::FromWindow(standard);
  ASSERT_TRUE(acc);
  RECT client;
  GetClientRect(standard, &client);
  MapWindowPoints(standard, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // With the pointer off the toolbar and no button hot, once two captures agree.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  EXPECT_TRUE(WaitFor([&] {
    for (long id = 1; id <= acc.Count(); ++id)
      if (acc.State(id) & STATE_SYSTEM_HOTTRACKED) return false;
    return true;
  }));
  std::vector<DWORD> before = Capture(client);
  EXPECT_TRUE(WaitFor([&] { return std::exchange(before, Capture(client)) == before; }));
  int checked = 0;
  for (const wchar_t* name : {L"New", L"Open", L"Print", L"Cut", L"Copy", L"Paste"}) {
    SCOPED_TRACE(testing::Message() << std::string(name, name + wcslen(name)));
    const long id = acc.Find(name);
    ASSERT_NE(id, 0);
    const RECT r = acc.Location(id);
    EXPECT_GE(r.left, client.left);
    EXPECT_LE(r.right, client.right);
    EXPECT_GT(r.right - r.left, 8);
    // Off the toolbar, it looks as it did before any button was hot.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    EXPECT_TRUE(WaitFor([&] { return Capture(client) == before; }, 3000));
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(WaitFor([&] { return (acc.State(id) & STATE_SYSTEM_HOTTRACKED) != 0; }, 3000));
    EXPECT_EQ(acc.HitTest((r.left + r.right) / 2, (r.top + r.bottom) / 2), id);
    RECT changed{};
    EXPECT_TRUE(WaitFor(
        [&] { return !IsRectEmpty(&(changed = ChangedBounds(client, before, Capture(client)))); },
        3000));
    RECT inside;
    IntersectRect(&inside, &changed, &r);
    EXPECT_TRUE(EqualRect(&inside, &changed))
        << "changed " << changed.left << "," << changed.top << "-" << changed.right << ","
        << changed.bottom << " outside " << r.left << "," << r.top << "-" << r.right << ","
        << r.bottom;
    ++checked;
  }
  EXPECT_EQ(checked, 6);
}

TEST_F(DemoOutside, ObjectsStayValidAcrossAThemeSwitch) {
  HWND standard = WindowWithRole(Windows(Main), ROLE_SYSTEM_TOOLBAR, L"Standard");
  ASSERT_NE(standard, nullptr);
  TAcc before = TAcc::FromWindow(standard);
  ASSERT_TRUE(before);
  const long count = before.Count();
  RECT client;
  GetClientRect(standard, &client);
  MapWindowPoints(standard, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const std::vector<DWORD> painted = Capture(client);
  // The user picks the last theme of the list.
  HWND list = nullptr;
  for (HWND wnd : Windows(Main)) {
    wchar_t cls[32] = {};
    GetClassNameW(wnd, cls, 32);
    CharLowerW(cls);
    if (wcsstr(cls, L"listbox")) list = wnd;
  }
  ASSERT_NE(list, nullptr);
  const int last = int(SendMessageW(list, LB_GETCOUNT, 0, 0)) - 1;
  ASSERT_GE(last, 1);
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, WPARAM(last), LPARAM(&item));
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
  SetCursorPos((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == last; }));
  // The toolbar repaints in the new theme.
  EXPECT_TRUE(WaitFor([&] { return Capture(client) != painted; }));
  // The object held from before answers as the new one does.
  TAcc after = TAcc::FromWindow(standard);
  ASSERT_TRUE(after);
  EXPECT_EQ(before.Count(), count);
  EXPECT_EQ(before.Count(), after.Count());
  for (long id = 1; id <= after.Count(); ++id) {
    EXPECT_EQ(before.Name(id), after.Name(id));
    const RECT a = before.Location(id), b = after.Location(id);
    EXPECT_TRUE(EqualRect(&a, &b)) << id;
  }
  EXPECT_EQ(before.Name(count + 1), L"<error>");
}

// What a screen reader hears while a menu is opened with Alt+E and walked down with the arrows:
// the menu starts on the bar, the focus goes to "Edit", its popup starts, the focus moves from
// row to row (a disabled one too, separators skipped), and everything ends in order.
class TEventListener {
 public:
  explicit TEventListener(DWORD Pid) {
    GCurrent = this;
    FHook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &TEventListener::OnEvent, Pid, 0,
                            WINEVENT_OUTOFCONTEXT);
  }
  ~TEventListener() {
    if (FHook) UnhookWinEvent(FHook);
    GCurrent = nullptr;
  }
  bool Hooked() const { return FHook != nullptr; }
  std::vector<std::wstring> Heard;

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD Event, HWND Wnd, LONG Object, LONG Child, DWORD,
                               DWORD) {
    const wchar_t* kind = nullptr;
    switch (Event) {
      case EVENT_SYSTEM_MENUSTART:
        kind = L"menu start";
        break;
      case EVENT_SYSTEM_MENUEND:
        kind = L"menu end";
        break;
      case EVENT_SYSTEM_MENUPOPUPSTART:
        kind = L"popup start";
        break;
      case EVENT_SYSTEM_MENUPOPUPEND:
        kind = L"popup end";
        break;
      case EVENT_OBJECT_FOCUS:
        kind = L"focus";
        break;
      default:
        return;
    }
    if (!GCurrent) return;
    // Taken down first: reading the name calls into the demo, and events heard meanwhile come
    // after this one.
    const size_t index = GCurrent->Heard.size();
    GCurrent->Heard.push_back(kind);
    if (Event == EVENT_SYSTEM_MENUPOPUPEND || Event == EVENT_SYSTEM_MENUEND) return;
    IAccessible* acc = nullptr;
    VARIANT child;
    VariantInit(&child);
    if (FAILED(AccessibleObjectFromEvent(Wnd, DWORD(Object), DWORD(Child), &acc, &child))) return;
    BSTR name = nullptr;
    if (acc->get_accName(child, &name) == S_OK && name && GCurrent)
      GCurrent->Heard[index] += L" " + std::wstring(name);
    SysFreeString(name);
    acc->Release();
  }

  static inline TEventListener* GCurrent = nullptr;
  HWINEVENTHOOK FHook = nullptr;
};

void Keys(std::initializer_list<std::pair<WORD, bool>> Strokes) {
  for (auto [key, down] : Strokes) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
  }
}

TEST_F(DemoOutside, AKeyboardMenuIsHeardInTheOrderScreenReadersExpect) {
  HWND bar = MenuBar();
  ASSERT_NE(bar, nullptr);
  // The pointer rests off the menu, which would otherwise select what it is over.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  TEventListener listener(Process.dwProcessId);
  ASSERT_TRUE(listener.Hooked());
  SetForegroundWindow(Main);
  WaitFor([] { return GetForegroundWindow() == Main; }, 3000);
  Keys({{VK_MENU, true}, {'E', true}, {'E', false}, {VK_MENU, false}});
  ASSERT_TRUE(WaitFor([] { return OpenPopup(L"Edit") != nullptr; }));
  Keys({{VK_DOWN, true}, {VK_DOWN, false}, {VK_DOWN, true}, {VK_DOWN, false}});
  WaitFor([&] { return listener.Heard.size() >= 6; }, 5000);
  Keys({{VK_ESCAPE, true}, {VK_ESCAPE, false}, {VK_ESCAPE, true}, {VK_ESCAPE, false}});
  const std::vector<std::wstring> expected{
      L"menu start Menu Bar", L"focus Edit", L"popup start Edit", L"focus Undo",
      L"focus Redo",          L"focus Cut",  L"popup end",        L"menu end"};
  EXPECT_TRUE(WaitFor([&] { return listener.Heard.size() >= expected.size(); }, 5000));
  EXPECT_EQ(listener.Heard, expected);
  EXPECT_EQ(OpenPopup(L"Edit"), nullptr);
}

}  // namespace
