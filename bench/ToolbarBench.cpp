// Kova beside the common controls in one process: a docked toolbar against a comctl32 toolbar of
// as many buttons, a popup menu against TrackPopupMenu, for 10 to 10,000 items in every theme.
// Each figure is the median of interleaved rounds (one Kova sample, then one native sample), with
// the spread (interquartile range over the median) printed as noise.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/KovaDocks.h"
#include "core/KovaItems.h"
#include "core/KovaNexus.h"
#include "core/KovaPopups.h"
#include "core/KovaToolbars.h"
#include "demo/DemoUnits.h"
#include "demo/Unit1.h"
#include "support/CallCounts.h"
#include "support/GuiObjects.h"
#include "support/KeepingForm.h"
#include "tb/TBMenuLoop.h"
#include "tb/TBText.h"
#include "vcl/Forms.h"

namespace {

using kova_bench::Interleaved;
using kova_bench::NowMs;
using kova_bench::PumpMessages;
using kova_bench::StatsOf;
using kova_bench::TimeMs;
using kova_bench::TStats;

int Rounds(int Count) { return Count <= 100 ? 31 : Count <= 1000 ? 15 : 9; }

void PrintRow(const char* Theme, const char* Figure, int Count, const TStats& Kova,
              const TStats& Native) {
  if (Native.Median > 0)
    std::printf("%-9s %-28s %6d %10.3f %10.3f %7.2fx %6.0f%% %6.0f%%\n", Theme, Figure, Count,
                Kova.Median, Native.Median, Kova.Median / Native.Median, Kova.Noise, Native.Noise);
  else
    std::printf("%-9s %-28s %6d %10.3f %10s %8s %6.0f%%\n", Theme, Figure, Count, Kova.Median, "-",
                "-", Kova.Noise);
  std::fflush(stdout);
}

vcl::String CaptionOf(int Index) { return std::to_wstring(Index); }

// The bytes the heaps of the process hold in use.
size_t HeapBytesInUse() {
  HANDLE heaps[64];
  const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
  size_t used = 0;
  for (DWORD i = 0; i < count; ++i) {
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heaps[i]);
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) used += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return used;
}

// ---- The two toolbars -----------------------------------------------------------------------

constexpr int kWidth = 800, kHeight = 200;

// A Kova toolbar of Count items in the top dock of a form of its own.
struct TKovaSide {
  vcl::TForm* Form;
  kova::TKovaDock* Dock;
  kova::TKovaToolbar* Bar;

  explicit TKovaSide(int Count) {
    // Its window class, like the native side's host, keeps what its client shows over a size
    // change: a resize costs what the dock and the toolbar repaint, not the whole form's.
    Form = new kova_test::TKeepingForm(nullptr);
    Form->SetBounds(20, 20, kWidth, kHeight);
    Dock = new kova::TKovaDock(Form);
    Dock->SetPosition(tb::dpTop);
    Dock->SetParent(Form);
    Bar = new kova::TKovaToolbar(Form);
    Bar->View()->BeginUpdate();
    for (int i = 0; i < Count; ++i) {
      auto* item = new kova::TKovaItem(nullptr);
      item->SetCaption(CaptionOf(i));
      Bar->Items()->Add(item);
    }
    Bar->View()->EndUpdate();
    Bar->SetParent(Dock);
    Form->Show();
    PumpMessages();
  }
  ~TKovaSide() {
    delete Form;
    PumpMessages();
  }
};

// A host keeps its child toolbar sized to it, or its child container as wide as itself.
LRESULT CALLBACK HostProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_SIZE)
    if (HWND child = GetWindow(Wnd, GW_CHILD)) {
      wchar_t name[32] = {};
      GetClassNameW(child, name, 32);
      if (wcscmp(name, TOOLBARCLASSNAMEW) == 0) {
        SendMessageW(child, TB_AUTOSIZE, 0, 0);
      } else {
        RECT r;
        GetWindowRect(child, &r);
        SetWindowPos(child, nullptr, 0, 0, LOWORD(LParam), r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

// A comctl32 toolbar of Count text buttons at the top of a window of its own; InContainer puts it
// in a child window as tall as it and as wide as the host, as a dock holds a toolbar.
struct TNativeSide {
  HWND Host, Container = nullptr, Bar;
  std::vector<std::wstring> Captions;
  std::vector<TBBUTTON> Buttons;

  explicit TNativeSide(int Count, bool InContainer = false) {
    static const ATOM host = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = HostProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
      wc.lpszClassName = L"KovaBenchHost";
      return RegisterClassW(&wc);
    }();
    (void)host;
    Host =
        CreateWindowExW(0, L"KovaBenchHost", L"native", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 240,
                        kWidth, kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (InContainer)
      Container = CreateWindowExW(0, L"KovaBenchHost", L"",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                  kWidth, 0, Host, nullptr, GetModuleHandleW(nullptr), nullptr);
    CreateBar();
    Captions.reserve(size_t(Count));
    Buttons.resize(size_t(Count));
    for (int i = 0; i < Count; ++i) {
      Captions.push_back(CaptionOf(i));
      TBBUTTON& b = Buttons[size_t(i)];
      b.iBitmap = I_IMAGENONE;
      b.idCommand = 1000 + i;
      b.fsState = TBSTATE_ENABLED;
      b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
      b.iString = INT_PTR(Captions.back().c_str());
    }
    AddButtons();
    if (Container) {
      RECT r;
      GetWindowRect(Bar, &r);
      RECT host;
      GetClientRect(Host, &host);
      SetWindowPos(Container, nullptr, 0, 0, host.right, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PumpMessages();
  }
  ~TNativeSide() {
    DestroyWindow(Host);
    PumpMessages();
  }
  void CreateBar() {
    Bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                          WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER, 0, 0,
                          0, 0, Container ? Container : Host, nullptr, GetModuleHandleW(nullptr),
                          nullptr);
    SendMessageW(Bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(Bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  }
  void AddButtons() {
    SendMessageW(Bar, TB_ADDBUTTONS, WPARAM(Buttons.size()), LPARAM(Buttons.data()));
    SendMessageW(Bar, TB_AUTOSIZE, 0, 0);
  }
};

double Repaint(HWND Wnd) {
  return TimeMs([&] {
    InvalidateRect(Wnd, nullptr, TRUE);
    UpdateWindow(Wnd);
    GdiFlush();
  });
}

double PrintWhole(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  vcl::TBitmap picture(r.right - r.left, r.bottom - r.top);
  HDC dc = picture.Canvas()->Handle();
  return TimeMs([&] {
    SendMessageW(Wnd, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
  });
}

// One copy of the window's client from memory: what any repaint costs at the least.
double BitBltFloor(HWND Wnd) {
  RECT r;
  GetClientRect(Wnd, &r);
  HDC dc = GetDC(Wnd);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bitmap =
      CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1));
  HGDIOBJ old = SelectObject(mem, bitmap);
  const double t = TimeMs([&] {
    BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    GdiFlush();
  });
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(Wnd, dc);
  return t;
}

// The form (and with it the dock) or the native host made 16 px narrower and wider in turn.
void DockResizeRow(const char* Theme, const char* Figure, int Count, TKovaSide& Kova,
                   TNativeSide& Native) {
  int step = 0;
  auto [k, n] = Interleaved(
      Rounds(Count),
      [&] {
        const int w = kWidth - (++step % 2) * 16;
        return TimeMs([&] {
          Kova.Form->SetWidth(w);
          PumpMessages();
        });
      },
      [&] {
        const int w = kWidth - (step % 2) * 16;
        return TimeMs([&] {
          SetWindowPos(Native.Host, nullptr, 0, 0, w, kHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
          PumpMessages();
        });
      });
  PrintRow(Theme, Figure, Count, k, n);
}

void ToolbarRows(const char* Theme, int Count, TKovaSide& Kova, TNativeSide& Native) {
  const int rounds = Rounds(Count);
  auto row = [&](const char* Figure, const std::function<double()>& K,
                 const std::function<double()>& N) {
    auto [k, n] = Interleaved(rounds, K, N);
    PrintRow(Theme, Figure, Count, k, n);
  };
  row(
      "toolbar repaint", [&] { return Repaint(Kova.Bar->Handle()); },
      [&] { return Repaint(Native.Bar); });
  row(
      "BitBlt floor", [&] { return BitBltFloor(Kova.Bar->Handle()); },
      [&] { return BitBltFloor(Native.Bar); });
  row(
      "full paint (WM_PRINT)", [&] { return PrintWhole(Kova.Bar->Handle()); },
      [&] { return PrintWhole(Native.Bar); });
  row(
      "forced layout",
      [&] {
        return TimeMs([&] {
          Kova.Bar->View()->InvalidatePositions();
          Kova.Bar->View()->UpdatePositions();
        });
      },
      [&] {
        // A font assignment makes the toolbar measure and place every button again.
        HFONT font = HFONT(SendMessageW(Native.Bar, WM_GETFONT, 0, 0));
        return TimeMs([&] {
          SendMessageW(Native.Bar, WM_SETFONT, WPARAM(font), FALSE);
          SendMessageW(Native.Bar, TB_AUTOSIZE, 0, 0);
        });
      });
  int flip = 0;
  row(
      "caption change until idle",
      [&] {
        tb::TTBCustomItem* item = Kova.Bar->Items()->Items(0);
        return TimeMs([&] {
          item->SetCaption(++flip % 2 ? L"Caption" : L"0");
          PumpMessages();
        });
      },
      [&] {
        TBBUTTONINFOW info{};
        info.cbSize = sizeof(info);
        info.dwMask = TBIF_TEXT;
        wchar_t text[16];
        wcscpy(text, ++flip % 2 ? L"Caption" : L"0");
        info.pszText = text;
        return TimeMs([&] {
          SendMessageW(Native.Bar, TB_SETBUTTONINFOW, 1000, LPARAM(&info));
          PumpMessages();
        });
      });
}

// ---- Expose ---------------------------------------------------------------------------------

// A window whose paint is one BitBlt of its client from memory: what an expose costs at the least
// with the system's invalidation and paint messages around it.
LRESULT CALLBACK BlitWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(Wnd, &paint);
      RECT r;
      GetClientRect(Wnd, &r);
      HDC mem = reinterpret_cast<HDC>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
      BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
      EndPaint(Wnd, &paint);
      return 0;
    }
  }
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

struct TBlitWindow {
  HWND Wnd;
  HDC Mem;
  HBITMAP Bitmap, Old;

  TBlitWindow(HWND Parent, int Width, int Height) {
    static const ATOM blit = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = BlitWindowProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"KovaBenchBlit";
      return RegisterClassW(&wc);
    }();
    (void)blit;
    Wnd = CreateWindowExW(0, L"KovaBenchBlit", L"", WS_CHILD | WS_VISIBLE, 0, 60, Width, Height,
                          Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    HDC dc = GetDC(Wnd);
    Mem = CreateCompatibleDC(dc);
    Bitmap = CreateCompatibleBitmap(dc, std::max(Width, 1), std::max(Height, 1));
    ReleaseDC(Wnd, dc);
    Old = HBITMAP(SelectObject(Mem, Bitmap));
    SetWindowLongPtrW(Wnd, GWLP_USERDATA, LONG_PTR(Mem));
    PumpMessages();
  }
  ~TBlitWindow() {
    DestroyWindow(Wnd);
    SelectObject(Mem, Old);
    DeleteObject(Bitmap);
    DeleteDC(Mem);
  }
};

// The client painted into memory (WM_PRINTCLIENT): the toolbar's own part of a repaint.
double PaintIntoMemory(HWND Wnd) {
  RECT r;
  GetClientRect(Wnd, &r);
  vcl::TBitmap picture(std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1));
  HDC dc = picture.Canvas()->Handle();
  return TimeMs([&] {
    SendMessageW(Wnd, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
    GdiFlush();
  });
}

// The time a window's own code takes in its paints, from the return of BeginPaint (which erases)
// to the call of EndPaint, while the object lives: what a paint costs beyond the system's paint
// messages. Sees the program's own windows (its import of the two calls).
struct TPaintSpans {
  static inline double Begun = 0, Spent = 0;
  static inline kova_test::TImportPatch *BeginPatch = nullptr, *EndPatch = nullptr;
  kova_test::TImportPatch Begin{"user32.dll", "BeginPaint", reinterpret_cast<void*>(&Begins)};
  kova_test::TImportPatch End{"user32.dll", "EndPaint", reinterpret_cast<void*>(&Ends)};

  TPaintSpans() {
    BeginPatch = &Begin;
    EndPatch = &End;
  }
  // The span of the paints that Measured brings about.
  static double Of(const std::function<void()>& Measured) {
    Spent = 0;
    Measured();
    return Spent;
  }
  static HDC WINAPI Begins(HWND Wnd, PAINTSTRUCT* Paint) {
    HDC dc = reinterpret_cast<decltype(&BeginPaint)>(BeginPatch->Original())(Wnd, Paint);
    Begun = NowMs();
    return dc;
  }
  static BOOL WINAPI Ends(HWND Wnd, const PAINTSTRUCT* Paint) {
    Spent += NowMs() - Begun;
    return reinterpret_cast<decltype(&EndPaint)>(EndPatch->Original())(Wnd, Paint);
  }
};

// The repaint of an unchanged toolbar (an expose: the system asks for the whole client and
// nothing in it changed), as medians' ratios, each side against its own floor; the samples of a
// round are taken one after the other. Over one BitBlt of the client; over the expose of a window
// of the Kova toolbar's size whose paint is one BitBlt (what the system's invalidation and paint
// messages cost, the same for every window); the paint's own part (from BeginPaint to EndPaint)
// over one BitBlt, where the native column is the BitBlt window's own part; and the toolbar's
// own paint into memory over one BitBlt.
void ExposeRows(const char* Theme, int Count) {
  TKovaSide kova(Count);
  TNativeSide native(Count);
  TBlitWindow blit(native.Host, kova.Bar->ClientWidth(), kova.Bar->ClientHeight());
  const HWND bars[] = {kova.Bar->Handle(), native.Bar};
  std::vector<double> exposes[2], floors[2], paints[2], blitExposes, spans[2];
  for (HWND bar : bars) Repaint(bar);  // warm up
  Repaint(blit.Wnd);
  for (int i = 0; i < Rounds(Count); ++i) {
    for (int side = 0; side < 2; ++side) {
      exposes[side].push_back(Repaint(bars[side]));
      floors[side].push_back(BitBltFloor(bars[side]));
      paints[side].push_back(PaintIntoMemory(bars[side]));
    }
    blitExposes.push_back(Repaint(blit.Wnd));
    TPaintSpans watch;
    spans[0].push_back(TPaintSpans::Of([&] { Repaint(bars[0]); }));
    spans[1].push_back(TPaintSpans::Of([&] { Repaint(blit.Wnd); }));
  }
  auto median = [](const std::vector<double>& Samples) { return StatsOf(Samples).Median; };
  auto row = [&](const char* Figure, double Kova, double Native, double NoiseK, double NoiseN) {
    std::printf("%-9s %-28s %6d %9.2fx %9.2fx %8s %6.0f%% %6.0f%%\n", Theme, Figure, Count, Kova,
                Native, "", NoiseK, NoiseN);
  };
  const TStats k = StatsOf(exposes[0]), n = StatsOf(exposes[1]);
  row("expose over one BitBlt", k.Median / median(floors[0]), n.Median / median(floors[1]),
      k.Noise, n.Noise);
  row("expose over BitBlt window's", k.Median / median(blitExposes),
      n.Median / median(blitExposes), k.Noise, StatsOf(blitExposes).Noise);
  const TStats ks = StatsOf(spans[0]), bs = StatsOf(spans[1]);
  row("expose's own part / BitBlt", ks.Median / median(floors[0]), bs.Median / median(floors[0]),
      ks.Noise, bs.Noise);
  const TStats kp = StatsOf(paints[0]), np = StatsOf(paints[1]);
  row("own paint over one BitBlt", kp.Median / median(floors[0]), np.Median / median(floors[1]),
      kp.Noise, np.Noise);
  std::fflush(stdout);
}

// ---- Memory ---------------------------------------------------------------------------------

// What a toolbar of Count items holds: the heap bytes and GDI objects that go when it goes.
struct THeld {
  double Bytes;
  int GdiObjects;
};

THeld HeldBy(HWND Bar, const std::function<void()>& Free) {
  Repaint(Bar);
  PumpMessages();
  const size_t bytes = HeapBytesInUse();
  const int objects = kova_test::CountGuiObjects().Gdi;
  Free();
  PumpMessages();
  return {double(bytes - HeapBytesInUse()), objects - kova_test::CountGuiObjects().Gdi};
}

THeld KovaHeld(int Count) {
  TKovaSide kova(Count);
  return HeldBy(kova.Bar->Handle(), [&] { delete kova.Bar; });
}

THeld NativeHeld(int Count) {
  TNativeSide native(Count);
  return HeldBy(native.Bar, [&] { DestroyWindow(native.Bar); });
}

// Heap bytes per item: what a toolbar of Count items holds beyond an empty one, over Count; the
// empty toolbar's own bytes are a row of their own.
void MemoryRows(const char* Theme, const std::vector<int>& Counts) {
  const THeld kovaEmpty = KovaHeld(0), nativeEmpty = NativeHeld(0);
  std::printf("%-9s %-28s %6d %10.0f %10.0f %7.2fx\n", Theme, "heap bytes per toolbar", 0,
              kovaEmpty.Bytes, nativeEmpty.Bytes, kovaEmpty.Bytes / nativeEmpty.Bytes);
  for (int count : Counts) {
    const THeld kova = KovaHeld(count), native = NativeHeld(count);
    const double kovaBytes = (kova.Bytes - kovaEmpty.Bytes) / count;
    const double nativeBytes = (native.Bytes - nativeEmpty.Bytes) / count;
    std::printf("%-9s %-28s %6d %10.0f %10.0f %7.2fx\n", Theme, "heap bytes per item", count,
                kovaBytes, nativeBytes, kovaBytes / nativeBytes);
    std::printf("%-9s %-28s %6d %10d %10d\n", Theme, "GDI objects per toolbar", count,
                kova.GdiObjects, native.GdiObjects);
  }
  std::fflush(stdout);
}

// ---- Popups ---------------------------------------------------------------------------------

// The time from the call that opens a popup to the return of its first WM_PAINT, seen by a hook
// on the thread's window procedures (the paints that are sent) and, for Kova's popups, by the
// program's import of EndPaint (the paints that are dispatched); the popup is then closed.
struct TPopupWatch {
  static inline double Start = 0, FirstPaint = 0;
  static inline bool Native = false;
  static inline kova_test::TImportPatch* EndPaintPatch = nullptr;
  static void Painted() {
    if (FirstPaint != 0) return;
    FirstPaint = NowMs();
    if (Native)
      EndMenu();
    else if (tb::TTBMenuLoop* loop = tb::TTBMenuLoop::Current())
      loop->End(tb::tbmeCancelled);
  }
  static LRESULT CALLBACK Hook(int Code, WPARAM WParam, LPARAM LParam) {
    auto* msg = reinterpret_cast<CWPRETSTRUCT*>(LParam);
    if (Code == HC_ACTION && msg->message == WM_PAINT) Painted();
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }
  static BOOL WINAPI EndPaintWatched(HWND Wnd, const PAINTSTRUCT* Paint) {
    const BOOL result =
        reinterpret_cast<decltype(&EndPaint)>(EndPaintPatch->Original())(Wnd, Paint);
    if (GetWindowLongW(Wnd, GWL_STYLE) & WS_POPUP) Painted();
    return result;
  }
};

double OpenUntilPainted(const std::function<void()>& Open, bool Native) {
  TPopupWatch::Native = Native;
  TPopupWatch::FirstPaint = 0;
  kova_test::TImportPatch endPaint("user32.dll", "EndPaint",
                                   reinterpret_cast<void*>(&TPopupWatch::EndPaintWatched));
  TPopupWatch::EndPaintPatch = &endPaint;
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROCRET, TPopupWatch::Hook, nullptr, GetCurrentThreadId());
  TPopupWatch::Start = NowMs();
  Open();
  UnhookWindowsHookEx(hook);
  PumpMessages();
  return TPopupWatch::FirstPaint > 0 ? TPopupWatch::FirstPaint - TPopupWatch::Start : -1;
}

// The part of opening a Kova popup that comes before its window is made: building the view and
// measuring its items. A WH_CBT hook sees the window's creation. Kova alone: the system makes its
// menu window before it measures the items.
struct TWindowMadeWatch {
  static inline double Made = 0;
  static LRESULT CALLBACK Hook(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_CREATEWND && Made == 0) Made = NowMs();
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }
};

void PopupBuildRow(const char* Theme, int Count, kova::TKovaPopupMenu& Menu) {
  auto [k, n] = Interleaved(
      Rounds(Count),
      [&] {
        TWindowMadeWatch::Made = 0;
        HHOOK hook =
            SetWindowsHookExW(WH_CBT, TWindowMadeWatch::Hook, nullptr, GetCurrentThreadId());
        const double start = NowMs();
        OpenUntilPainted([&] { Menu.Popup(100, 100); }, false);
        UnhookWindowsHookEx(hook);
        return TWindowMadeWatch::Made - start;
      },
      {});
  PrintRow(Theme, "popup built before window", Count, k, n);
}

void PopupRows(const char* Theme, int Count, HWND Owner) {
  kova::TKovaPopupMenu kova(nullptr);
  for (int i = 0; i < Count; ++i) {
    auto* item = new kova::TKovaItem(nullptr);
    item->SetCaption(L"Item " + CaptionOf(i));
    kova.Items()->Add(item);
  }
  HMENU native = CreatePopupMenu();
  for (int i = 0; i < Count; ++i)
    AppendMenuW(native, MF_STRING, UINT_PTR(1000 + i), (L"Item " + CaptionOf(i)).c_str());
  auto [k, n] = Interleaved(
      Rounds(Count), [&] { return OpenUntilPainted([&] { kova.Popup(100, 100); }, false); },
      [&] {
        return OpenUntilPainted(
            [&] {
              TrackPopupMenu(native, TPM_LEFTALIGN | TPM_TOPALIGN, 100, 100, 0, Owner, nullptr);
            },
            true);
      });
  DestroyMenu(native);
  PrintRow(Theme, "popup open until first paint", Count, k, n);
  PopupBuildRow(Theme, Count, kova);
}

// ---- Adding and clearing -------------------------------------------------------------------

// Count items owned by a form, added to a popup menu, to a submenu on a shown toolbar and to the
// toolbar itself (between its view's BeginUpdate and EndUpdate: it keeps a viewer for each and
// lays out once), then cleared; on the toolbar also with captions no layout measured before.
// Native: a popup menu's AppendMenu and DeleteMenu for both menus, a comctl32 toolbar's
// TB_ADDBUTTONS.
void AddAndClearRows(const char* Theme, int Count) {
  // A Prefix never used before gives captions no layout measured.
  auto fill = [&](vcl::TForm* Form, tb::TTBCustomItem* Root, const vcl::String& Prefix = L"Item ") {
    return TimeMs([&] {
      for (int i = 0; i < Count; ++i) {
        auto* item = new kova::TKovaItem(Form);
        item->SetCaption(Prefix + CaptionOf(i));
        Root->Add(item);
      }
    });
  };
  auto clear = [&](tb::TTBCustomItem* Root) { return TimeMs([&] { Root->Clear(); }); };
  std::vector<std::wstring> captions;
  for (int i = 0; i < Count; ++i) captions.push_back(L"Item " + CaptionOf(i));
  const int rounds = Count <= 1000 ? 5 : 3;
  std::vector<double> nativeMenuAdd, nativeMenuClear;
  {
    vcl::TForm form(nullptr);
    auto* menu = new kova::TKovaPopupMenu(&form);
    HMENU native = CreatePopupMenu();
    std::vector<double> kovaAdd, kovaClear;
    for (int r = 0; r < rounds; ++r) {
      kovaAdd.push_back(fill(&form, menu->Items()));
      kovaClear.push_back(clear(menu->Items()));
      nativeMenuAdd.push_back(TimeMs([&] {
        for (int i = 0; i < Count; ++i)
          AppendMenuW(native, MF_STRING, UINT_PTR(1000 + i), captions[size_t(i)].c_str());
      }));
      nativeMenuClear.push_back(TimeMs([&] {
        for (int i = Count; i-- > 0;) DeleteMenu(native, UINT(i), MF_BYPOSITION);
      }));
    }
    DestroyMenu(native);
    PrintRow(Theme, "popup menu items added", Count, StatsOf(kovaAdd), StatsOf(nativeMenuAdd));
    PrintRow(Theme, "popup menu items cleared", Count, StatsOf(kovaClear),
             StatsOf(nativeMenuClear));
  }
  {
    // A submenu on a shown toolbar, as a menu bar's menus are.
    TKovaSide bar(0);
    auto* submenu = new kova::TKovaSubmenuItem(bar.Form);
    submenu->SetCaption(L"Menu");
    bar.Bar->Items()->Add(submenu);
    PumpMessages();
    std::vector<double> kovaAdd, kovaClear;
    for (int r = 0; r < rounds; ++r) {
      kovaAdd.push_back(fill(bar.Form, submenu));
      PumpMessages();
      kovaClear.push_back(clear(submenu));
      PumpMessages();
    }
    PrintRow(Theme, "toolbar submenu items added", Count, StatsOf(kovaAdd), StatsOf(nativeMenuAdd));
    PrintRow(Theme, "toolbar submenu items cleared", Count, StatsOf(kovaClear),
             StatsOf(nativeMenuClear));
  }
  TKovaSide kova(0);
  TNativeSide native(0);
  std::vector<TBBUTTON> buttons(static_cast<size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    TBBUTTON& b = buttons[size_t(i)];
    b.iBitmap = I_IMAGENONE;
    b.idCommand = 1000 + i;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
    b.iString = INT_PTR(captions[size_t(i)].c_str());
  }
  std::vector<double> kovaAdd, kovaAddNew, kovaClear, nativeAdd;
  static int fresh = 0;
  for (int r = 0; r < rounds; ++r) {
    for (const bool newCaptions : {false, true}) {
      (newCaptions ? kovaAddNew : kovaAdd).push_back(TimeMs([&] {
        kova.Bar->View()->BeginUpdate();
        if (newCaptions)
          fill(kova.Form, kova.Bar->Items(), L"New " + CaptionOf(++fresh) + L" ");
        else
          fill(kova.Form, kova.Bar->Items());
        kova.Bar->View()->EndUpdate();
      }));
      PumpMessages();
      const double cleared = clear(kova.Bar->Items());
      if (!newCaptions) kovaClear.push_back(cleared);
      PumpMessages();
    }
    nativeAdd.push_back(TimeMs([&] {
      SendMessageW(native.Bar, TB_ADDBUTTONS, WPARAM(Count), LPARAM(buttons.data()));
      SendMessageW(native.Bar, TB_AUTOSIZE, 0, 0);
    }));
    PumpMessages();
    // The toolbar has no message that deletes all buttons; deleting them one by one takes
    // seconds per thousand under Wine: the window goes instead.
    DestroyWindow(native.Bar);
    native.CreateBar();
    PumpMessages();
  }
  PrintRow(Theme, "toolbar items added", Count, StatsOf(kovaAdd), StatsOf(nativeAdd));
  PrintRow(Theme, "toolbar new captions added", Count, StatsOf(kovaAddNew), StatsOf(nativeAdd));
  PrintRow(Theme, "toolbar items cleared", Count, StatsOf(kovaClear), TStats{});
}

// ---- Theme switch ---------------------------------------------------------------------------

void ThemeSwitchRows() {
  auto* form = vcl::Application->CreateForm<demo::TForm1>();
  PumpMessages();
  for (const wchar_t* theme : {L"Stripes", L"OfficeXP", L"Default"}) {
    kova_test::TPaintCounts paints;
    kova::SelectTheme(theme);
    PumpMessages();
    int least = INT_MAX, most = 0;
    for (const auto& [wnd, count] : paints.PerWindow()) {
      least = std::min(least, count);
      most = std::max(most, count);
    }
    std::printf("%-9ls %-28s %6zu windows, paints per window %d to %d\n", theme,
                "theme switch to it", paints.PerWindow().size(), least, most);
    std::fflush(stdout);
  }
  delete form;
  PumpMessages();
}

}  // namespace

// With arguments only the groups they name run: themes, toolbar, dock, expose, popup, memory, add.
int main(int argc, char** argv) {
  std::vector<std::string> only(argv + 1, argv + argc);
  auto runs = [&](const char* Group) {
    return only.empty() || std::find(only.begin(), only.end(), Group) != only.end();
  };
  vcl::InitApplication();
  tb::TBTextInitialize();
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  {
    vcl::TUnitTable units(demo::DemoUnits());
    units.Start();
    std::printf(
        "Kova beside the native control, median ms of interleaved rounds; noise is the "
        "interquartile range over the median\n");
    std::printf("%-9s %-28s %6s %10s %10s %8s %7s %7s\n", "theme", "figure", "items", "Kova",
                "native", "ratio", "noise K", "noise N");
    std::fflush(stdout);
    if (runs("themes")) ThemeSwitchRows();
    vcl::TForm owner(nullptr);
    owner.SetBounds(0, 0, 100, 100);
    owner.Show();
    for (const wchar_t* theme : {L"Default", L"Stripes", L"OfficeXP"}) {
      kova::SelectTheme(theme);
      PumpMessages();
      char name[16];
      std::snprintf(name, sizeof(name), "%ls", theme);
      for (int count : {10, 80, 1000, 10000}) {
        if (!runs("toolbar") && !runs("dock")) break;
        TKovaSide kova(count);
        TNativeSide native(count);
        if (runs("toolbar")) ToolbarRows(name, count, kova, native);
        if (runs("dock")) {
          DockResizeRow(name, "dock 16 px resize until idle", count, kova, native);
          // The same windows natively: the toolbar in a window of its own, as in a dock.
          TNativeSide nested(count, true);
          DockResizeRow(name, "dock resize, native in a dock", count, kova, nested);
        }
      }
      if (runs("expose"))
        for (int count : {10, 80, 1000, 10000}) ExposeRows(name, count);
      if (runs("popup"))
        for (int count : {10, 80, 1000}) PopupRows(name, count, owner.Handle());
      if (runs("memory")) MemoryRows(name, {10, 80, 1000, 10000});
      if (runs("add"))
        for (int count : {1000, 5000}) AddAndClearRows(name, count);
    }
    vcl::Application->DestroyForms();
  }
  tb::TBTextFinalize();
  vcl::DoneApplication();
  return 0;
}
