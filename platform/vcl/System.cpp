/*
 * Builds the library's exceptions, with a UTF-8 copy of each message for what(), and throws them
 * from the checks for system errors and indexes.
 */
#include "vcl/System.h"

#include <vector>

namespace vcl {

namespace {
std::string ToUtf8(const String& s) {
  if (s.empty()) return {};
  // The first call measures and the second fills. With an explicit length no terminating null is
  // counted.
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}
}  // namespace

// FMessage is declared before FNarrow and so is ready when ToUtf8 reads it; the parameter has been
// moved from by then.
Exception::Exception(String Message) : FMessage(std::move(Message)), FNarrow(ToUtf8(FMessage)) {}

void AssertionFailed(const wchar_t* UnitName) {
  throw EAssertionFailed(String(L"Assertion failure (") + UnitName + L")");
}

void AbstractError() { throw EAbstractError(L"Abstract Error"); }

void Win32Check(bool Ok, const wchar_t* What) {
  if (Ok) return;
  // Read first, as a later system call could overwrite the code.
  DWORD code = GetLastError();
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  String message = String(What) + L" failed (error " + std::to_wstring(code) + L")";
  // text stays null if the system has no message for the code; otherwise FormatMessageW allocated
  // it and LocalFree must release it.
  if (text) {
    String sys = text;
    while (!sys.empty() && (sys.back() == L'\n' || sys.back() == L'\r')) sys.pop_back();
    message += L": " + sys;
    LocalFree(text);
  }
  throw EOSError(message);
}

void CheckIndex(int Index, int Count) {
  if (Index < 0 || Index >= Count)
    throw EListError(L"List index out of bounds (" + std::to_wstring(Index) + L")");
}

}  // namespace vcl
