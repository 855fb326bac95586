// Start-up of Kova Demo beside a plain Win32 window with a native menu and a comctl32 toolbar:
// the time from the process's start to the first complete paint of its frame. Both programs run as
// processes of their own, in interleaved rounds. The message hook of kova-bench-startup-hook.dll,
// set on the program's main thread before it runs, signals when the frame is shown and every
// visible window of the thread is painted; the program is closed after each sample.
//   kova-bench-startup [DEMO.exe [NATIVE.exe]]
// Without arguments the programs are found beside this one (the native window) and in ../demo.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/BenchSupport.h"

namespace {

using kova_bench::NowMs;

constexpr int RoundCount = 11;
constexpr DWORD PaintTimeoutMs = 60000;
constexpr DWORD CloseTimeoutMs = 10000;

std::wstring FolderOfThisProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) throw std::runtime_error("program path too long");
  const std::wstring file(path, length);
  return file.substr(0, file.find_last_of(L"\\/") + 1);
}

std::string Narrow(const std::wstring& Text) { return std::string(Text.begin(), Text.end()); }

struct THook {
  HMODULE Module;
  HOOKPROC Proc;
};

THook LoadHook(const std::wstring& Folder) {
  const std::wstring path = Folder + L"kova-bench-startup-hook.dll";
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) throw std::runtime_error("cannot load " + Narrow(path));
  auto proc = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void*>(GetProcAddress(module, "KovaStartupGetMessageHook")));
  if (!proc) throw std::runtime_error("the start-up hook has no KovaStartupGetMessageHook");
  return {module, proc};
}

BOOL CALLBACK CloseFrame(HWND Window, LPARAM) {
  if (IsWindowVisible(Window) && (GetWindowLongPtrW(Window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
    PostMessageW(Window, WM_CLOSE, 0, 0);
  return TRUE;
}

// Closes the program as a user would, and ends it when it does not go.
void Close(const PROCESS_INFORMATION& Process) {
  EnumThreadWindows(Process.dwThreadId, CloseFrame, 0);
  if (WaitForSingleObject(Process.hProcess, CloseTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(Process.hProcess, 1);
    WaitForSingleObject(Process.hProcess, CloseTimeoutMs);
  }
}

// One start of Program: milliseconds from creating its process to its first complete paint.
double StartUntilPainted(const THook& Hook, const std::wstring& Program) {
  const std::wstring folder = Program.substr(0, Program.find_last_of(L"\\/") + 1);
  std::wstring commandLine = L"\"" + Program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  const double start = NowMs();
  if (!CreateProcessW(Program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED, nullptr, folder.empty() ? nullptr : folder.c_str(),
                      &startup, &process))
    throw std::runtime_error("cannot start " + Narrow(Program));
  const std::wstring eventName = L"KovaStartupPainted-" + std::to_wstring(process.dwProcessId);
  HANDLE painted = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, Hook.Proc, Hook.Module, process.dwThreadId);
  ResumeThread(process.hThread);
  const HANDLE ends[] = {painted, process.hProcess};
  const DWORD which =
      painted && hook ? WaitForMultipleObjects(2, ends, FALSE, PaintTimeoutMs) : WAIT_FAILED;
  const double elapsed = NowMs() - start;
  if (hook) UnhookWindowsHookEx(hook);
  Close(process);
  if (painted) CloseHandle(painted);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (which != WAIT_OBJECT_0)
    throw std::runtime_error(Narrow(Program) + (which == WAIT_OBJECT_0 + 1
                                                    ? " ended before its first complete paint"
                                                    : " was not painted in time"));
  return elapsed;
}

}  // namespace

int wmain(int ArgCount, wchar_t** Args) {
  try {
    const std::wstring folder = FolderOfThisProgram();
    const std::wstring demo = ArgCount > 1 ? Args[1] : folder + L"..\\demo\\KovaDemo.exe";
    const std::wstring native = ArgCount > 2 ? Args[2] : folder + L"kova-bench-native-window.exe";
    const THook hook = LoadHook(folder);
    auto [kova, plain] = kova_bench::Interleaved(
        RoundCount, [&] { return StartUntilPainted(hook, demo); },
        [&] { return StartUntilPainted(hook, native); });
    std::printf(
        "Start-up: process start to the first complete paint of the frame, median ms of %d "
        "interleaved rounds; noise is the interquartile range over the median.\n",
        RoundCount);
    std::printf("%-44s %10s %7s\n", "program", "ms", "noise");
    std::printf("%-44s %10.1f %6.0f%%\n", "Kova Demo", kova.Median, kova.Noise);
    std::printf("%-44s %10.1f %6.0f%%\n", "Win32 window, native menu, comctl32 toolbar",
                plain.Median, plain.Noise);
    std::printf("%-44s %9.2fx\n", "ratio", kova.Median / plain.Median);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kova-bench-startup: %s\n", e.what());
    return 1;
  }
}
