/*
 * Creates hidden windows whose messages go to a std::function. AllocateHWnd hands a heap-held
 * reference to CreateWindowExW, UtilityProc stores it in the window's user data at WM_NCCREATE and
 * deletes it at WM_NCDESTROY. What a method throws ends in HandleCallbackException, which calls
 * the one installed handler or writes to the debugger.
 */
#include "vcl/UtilityWindow.h"

#include <memory>

namespace vcl {

namespace {

TExceptionHandler& ExceptionHandler() {
  static TExceptionHandler handler;
  return handler;
}

const wchar_t kUtilityClass[] = L"TKovaUtilityWindow";

// The window holds one reference to its method; each call holds another, so that a method may
// deallocate its own window (a timer freed in its OnTimer).
using TMethodRef = std::shared_ptr<TWndMethod>;

LRESULT CALLBACK UtilityProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* held = reinterpret_cast<TMethodRef*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE has stored the reference find null here and get the default
  // processing.
  if (!held) return DefWindowProcW(wnd, msg, wp, lp);
  TMethodRef method = *held;
  TMessage m{msg, wp, lp, 0};
  bool handled = false;
  RunGuarded([&] { handled = (*method)(m); });
  // A method that throws leaves handled false, so the message still reaches DefWindowProcW.
  if (!handled) m.Result = DefWindowProcW(wnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    delete held;
  }
  return m.Result;
}

void RegisterUtilityClass() {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = UtilityProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kUtilityClass;
    return RegisterClassW(&wc) != 0;
  }();
  Win32Check(registered, L"RegisterClass(TKovaUtilityWindow)");
}

}  // namespace

HWND AllocateHWnd(TWndMethod Method) {
  if (!Method) throw EInvalidOperation(L"Cannot allocate a window without a method");
  RegisterUtilityClass();
  auto owned = std::make_unique<TMethodRef>(std::make_shared<TWndMethod>(std::move(Method)));
  HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, kUtilityClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                             nullptr, GetModuleHandleW(nullptr), owned.get());
  Win32Check(wnd != nullptr, L"CreateWindowEx(utility window)");
  owned.release();  // freed at WM_NCDESTROY
  return wnd;
}

void DeallocateHWnd(HWND Wnd) {
  if (Wnd) DestroyWindow(Wnd);
}

void SetCallbackExceptionHandler(TExceptionHandler Handler) {
  ExceptionHandler() = std::move(Handler);
}

void HandleCallbackException() noexcept {
  try {
    // Rethrows the exception in flight to sort it by type; with none in flight this would end the
    // program.
    throw;
  } catch (const std::exception& e) {
    // A handler that throws must not leave this noexcept function; the first exception's text then
    // goes to the debugger.
    try {
      if (ExceptionHandler()) {
        ExceptionHandler()(e);
        return;
      }
    } catch (...) {
    }
    OutputDebugStringA(e.what());
  } catch (...) {
    OutputDebugStringA("unknown exception in a window procedure");
  }
}

}  // namespace vcl
