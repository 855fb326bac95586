/*
 * Brackets a test run with the application object and the program's units, shut down in the
 * reverse order of their start, and picks the folder for output files.
 */
#include "support/TestEnvironment.h"

#include <windows.h>

#include <memory>

#include "vcl/Forms.h"

namespace kova_test {

namespace {
class UnitsEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    vcl::InitApplication();
    // A test must never wait for a message box.
    vcl::Application->OnException = [](vcl::TObject*, const std::exception& e) {
      ADD_FAILURE() << "exception in a window procedure: " << e.what();
    };
    FTable = std::make_unique<vcl::TUnitTable>(Units());
    FTable->Start();
  }
  void TearDown() override {
    // Forms go first, while the units and the application object still exist.
    vcl::Application->DestroyForms();
    FTable.reset();
    vcl::DoneApplication();
  }

 private:
  std::unique_ptr<vcl::TUnitTable> FTable;
};
}  // namespace

testing::Environment* MakeEnvironment() { return new UnitsEnvironment; }

std::wstring OutputPath(const std::wstring& FileName) {
  wchar_t buffer[MAX_PATH] = L"";
  // Unset gives 0, which selects the current directory.
  DWORD n = GetEnvironmentVariableW(L"KOVA_TEST_OUTPUT_WIN", buffer, MAX_PATH);
  std::wstring dir = n ? std::wstring(buffer) : std::wstring(L".");
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir + L"\\" + FileName;
}

}  // namespace kova_test
