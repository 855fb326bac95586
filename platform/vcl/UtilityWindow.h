// Hidden top-level windows that only receive messages: the theme manager's system watcher,
// timers. Not message-only windows, which miss the broadcasts of system changes.
#pragma once

#include <functional>
#include <utility>

#include "vcl/System.h"

namespace vcl {

// Returns true when it answered the message (in Result); the rest goes to DefWindowProc.
using TWndMethod = std::function<bool(TMessage&)>;

// Creates the window; Method receives every message. Exceptions thrown by Method are handed to
// the application's exception handling, never through Win32.
HWND AllocateHWnd(TWndMethod Method);
void DeallocateHWnd(HWND Wnd);

// The hook every window procedure and callback of the library ends in when code throws.
// The application installs its handler; without one the exception's text goes to the debugger.
using TExceptionHandler = std::function<void(const std::exception&)>;
void SetCallbackExceptionHandler(TExceptionHandler Handler);
void HandleCallbackException() noexcept;  // call only inside a catch block

// The one guard on every way from a window message, a timer, a hook or the application's own
// loop (its message hooks, idle updates) into user code: runs Code and hands what it throws to
// the handler above, so that the program goes on. False when Code threw.
template <class F>
bool RunGuarded(F&& Code) noexcept {
  try {
    std::forward<F>(Code)();
    return true;
  } catch (...) {
    HandleCallbackException();
    return false;
  }
}

}  // namespace vcl
