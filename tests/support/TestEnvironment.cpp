#include "support/TestEnvironment.h"

#include <windows.h>

#include <cstdlib>

namespace kova_test {

namespace {
class UnitsEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    FUnits = Units();
    for (auto& u : FUnits)
      if (u.Initialize) u.Initialize();
  }
  void TearDown() override {
    for (auto it = FUnits.rbegin(); it != FUnits.rend(); ++it)
      if (it->Finalize) it->Finalize();
  }

 private:
  std::vector<TestUnit> FUnits;
};
}  // namespace

testing::Environment* MakeEnvironment() { return new UnitsEnvironment; }

std::wstring OutputPath(const std::wstring& FileName) {
  wchar_t buffer[MAX_PATH] = L"";
  DWORD n = GetEnvironmentVariableW(L"KOVA_TEST_OUTPUT_WIN", buffer, MAX_PATH);
  std::wstring dir = n ? std::wstring(buffer) : std::wstring(L".");
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir + L"\\" + FileName;
}

}  // namespace kova_test
