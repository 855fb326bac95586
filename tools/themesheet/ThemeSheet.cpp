// kova-themesheet: paints every drawing operation of a theme, in the states that matter, into one
// labelled picture for theme authors.
//   kova-themesheet [--classic] THEME OUTPUT.bmp
//       the sheet of THEME (--classic: with the manager's visual styles off)
//   kova-themesheet --list
//       the registered themes, one a line
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sheet.h"
#include "core/Kova.h"
#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaLists.h"
#include "items/KovaToolPals.h"
#include "panels/KovaDkPanels.h"
#include "panels/KovaPackUnits.h"
#include "panels/KovaStatusBars.h"
#include "themes/KovaDefaultTheme.h"
#include "themes/KovaOfficeXPTheme.h"
#include "themes/KovaStripesTheme.h"
#include "vcl/Forms.h"
#include "vcl/StringList.h"
#include "vcl/Units.h"

namespace {

// The program starts the library's units, then either lists the themes or selects one and lets the
// section painters fill a single page, which is saved at the end. Failures travel as exceptions up
// to main, which prints them to standard output and returns 1, while wrong usage returns 2 without
// an exception. Text from Run goes out as UTF-8, one line a call.
void Print(const std::wstring& Text) {
  // The first call only counts the bytes, the second fills the buffer. The length is passed
  // explicitly, so no closing zero is counted: "é" gives 2 bytes. For empty text the count is 0
  // and just the line feed is written.
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), int(Text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.c_str(), int(Text.size()), utf8.data(), n, nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
}

std::vector<std::wstring> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  // The program's own name in argv[0] is skipped. The strings are copied before LocalFree releases
  // the whole array in one go.
  std::vector<std::wstring> args(argv + 1, argv + count);
  LocalFree(argv);
  return args;
}

// A hidden window whose text the classic floating caption shows (the system draws it from the
// window).
class TCaptionWindow {
 public:
  explicit TCaptionWindow(const wchar_t* Text)
      : FHandle(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", Text, WS_POPUP, 0, 0, 100, 20, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~TCaptionWindow() {
    if (FHandle) DestroyWindow(FHandle);
  }
  HWND Handle() const { return FHandle; }

 private:
  HWND FHandle;
};

void WriteSheet(const std::wstring& ThemeName, const std::wstring& FileName) {
  // Checked before the selection, so that an unknown name ends in a message and no sheet.
  if (!kova::IsThemeRegistered(ThemeName))
    throw vcl::Exception(L"Theme " + ThemeName + L" is not registered");
  kova::SelectTheme(ThemeName);
  // Read after SelectTheme, since the global pointer stands for the theme selected at that moment.
  kova::TKovaTheme* theme = kova::CurrentTheme;
  auto images = sheet::MakeSheetImages();
  TCaptionWindow caption(L"Floating window");
  sheet::TSheet page(1180);
  page.Section(L"Theme \"" + theme->ThemeName() + L"\", visual styles " +
               (kova::VisualStylesActive ? L"on" : L"off") + L", flat menus " +
               (kova::FlatMenusActive ? L"on" : L"off"));
  sheet::PaintColorSection(page, theme);
  sheet::PaintButtonSections(page, theme, images.get());
  sheet::PaintMenuSections(page, theme, images.get());
  sheet::PaintEditSections(page, theme);
  sheet::PaintEditItemSections(page, theme, images.get());
  sheet::PaintListSections(page, theme, images.get());
  sheet::PaintFrameSections(page, theme, caption.Handle());
  sheet::PaintControlSections(page, theme);
  sheet::PaintPaletteSections(page, theme, images.get());
  sheet::PaintPanelSections(page, theme, images.get());
  // Nothing is written before this point, so an exception in a painter leaves no half-made
  // picture.
  page.SaveToFile(FileName);
}

int Run(const std::vector<std::wstring>& Args) {
  // The option counts only as the sole argument.
  if (Args.size() == 1 && Args[0] == L"--list") {
    vcl::TStringList names;
    kova::ListThemes(&names);
    for (int i = 0; i < names.Count(); ++i) Print(names.Strings(i));
    return 0;
  }
  std::vector<std::wstring> positional;
  bool classic = false;
  for (const std::wstring& arg : Args) {
    if (arg == L"--classic")
      classic = true;
    else
      positional.push_back(arg);
  }
  if (positional.size() != 2) {
    Print(L"usage: kova-themesheet [--classic] THEME OUTPUT.bmp | kova-themesheet --list");
    return 2;
  }
  // Set before WriteSheet selects the theme and paints with it.
  if (classic) kova::SetThemeParameter(2, 1);
  WriteSheet(positional[0], positional[1]);
  return 0;
}

}  // namespace

int main() {
  vcl::InitApplication();
  // Stays 1 unless Run returns, so each caught exception ends in a failure code.
  int exitCode = 1;
  try {
    // The table lives inside the try block, so it is destroyed before DoneApplication, also when
    // an exception is thrown.
    vcl::TUnitTable units(kova::KovaPackUnits());
    units.Start();
    exitCode = Run(Arguments());
  } catch (const vcl::Exception& e) {
    Print(L"kova-themesheet: " + e.Message());
  } catch (const std::exception& e) {
    std::fprintf(stdout, "kova-themesheet: %s\n", e.what());
  }
  vcl::DoneApplication();
  return exitCode;
}
