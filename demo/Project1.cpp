// Entry of "Kova Demo": the units start, the application creates the main form and the first
// MDI child, runs until the main form closes, frees the forms, and the units stop in reverse.
#include "demo/DemoUnits.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "tb/TBText.h"

using namespace vcl;

namespace {

// "KovaDemo.ini" in the program's own folder.
String PositionsFileBesideProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  String file(path, length);
  return file.substr(0, file.find_last_of(L"\\/") + 1) + L"KovaDemo.ini";
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The platform first: the class library, then the toolbar layer, which follows the system's
  // menu font.
  InitApplication();
  tb::TBTextInitialize();
  int exitCode = 0;
  {
    TUnitTable units(demo::DemoUnits());
    try {
      units.Start();
      Application->Initialize();
      Application->SetTitle(L"Kova Demo");
      demo::PositionsFile = PositionsFileBesideProgram();
      Application->CreateForm<demo::TForm1>();
      Application->CreateForm<demo::TForm2>();
      Application->Run();
    } catch (const std::exception& e) {
      Application->HandleException(e);
      exitCode = 1;
    }
    // Also after an error: the forms go while the units they use are still there.
    Application->DestroyForms();
  }
  tb::TBTextFinalize();
  DoneApplication();
  return exitCode;
}
