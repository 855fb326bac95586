// The main form's multi docks and dockable panels, and keeping where every toolbar and panel is
// in an INI file between runs.
#include <cwchar>
#include <vector>

#include "demo/Unit1.h"
#include "tb/TBPositions.h"

using namespace vcl;
using namespace kova;

namespace demo {

String PositionsFile;

namespace {

// Positions kept in an INI file: a section per window, a key per value. The file is read whole
// and checked before anything is used, so a damaged file changes nothing; writes go through to
// the file at once.
class TIniPositionStorage : public tb::TTBMemoryPositionStorage {
 public:
  explicit TIniPositionStorage(String FileName) : FFileName(std::move(FileName)) {}

  // False when the file is missing, empty or holds a value that is not what its key keeps.
  bool Load() {
    Clear();
    const std::vector<String> sections = Split(ReadSectionNames());
    if (sections.empty()) return false;
    for (const String& section : sections) {
      std::vector<wchar_t> buffer(32768);
      const DWORD length = GetPrivateProfileSectionW(section.c_str(), buffer.data(),
                                                     DWORD(buffer.size()), FFileName.c_str());
      for (const String& line : Split(String(buffer.data(), length))) {
        const size_t equals = line.find(L'=');
        if (equals == String::npos) return Fail();
        const String key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == L"DockedTo") {
          TTBMemoryPositionStorage::WriteString(section, key, value);
          continue;
        }
        int number = 0;
        if (!ParseInt(value, number)) return Fail();
        TTBMemoryPositionStorage::WriteInt(section, key, number);
      }
    }
    return true;
  }
  // Starts the file afresh.
  void Erase() {
    Clear();
    DeleteFileW(FFileName.c_str());
  }

  void WriteInt(const String& WindowName, const String& Key, int Value) override {
    TTBMemoryPositionStorage::WriteInt(WindowName, Key, Value);
    WritePrivateProfileStringW(WindowName.c_str(), Key.c_str(), std::to_wstring(Value).c_str(),
                               FFileName.c_str());
  }
  void WriteString(const String& WindowName, const String& Key, const String& Value) override {
    TTBMemoryPositionStorage::WriteString(WindowName, Key, Value);
    WritePrivateProfileStringW(WindowName.c_str(), Key.c_str(), Value.c_str(), FFileName.c_str());
  }

 private:
  String ReadSectionNames() const {
    std::vector<wchar_t> buffer(32768);
    const DWORD length =
        GetPrivateProfileSectionNamesW(buffer.data(), DWORD(buffer.size()), FFileName.c_str());
    return String(buffer.data(), length);
  }
  // The parts of a list of texts each ended by a null character.
  static std::vector<String> Split(const String& List) {
    std::vector<String> parts;
    for (size_t start = 0; start < List.size();) {
      const size_t end = List.find(L'\0', start);
      const size_t stop = end == String::npos ? List.size() : end;
      if (stop > start) parts.push_back(List.substr(start, stop - start));
      start = stop + 1;
    }
    return parts;
  }
  static bool ParseInt(const String& Text, int& Value) {
    if (Text.empty() || Text.size() > 11) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long parsed = std::wcstol(Text.c_str(), &end, 10);
    if (errno != 0 || *end != L'\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    Value = int(parsed);
    return true;
  }
  bool Fail() {
    Clear();
    return false;
  }

  String FFileName;
};

}  // namespace

TKovaMultiDock* TForm1::AddMultiDock(const String& AName, tb::TTBDockPosition Position) {
  auto* dock = new TKovaMultiDock(this);
  dock->SetName(AName);
  dock->SetPosition(Position);
  dock->SetFixAlign(true);
  dock->SetParent(this);
  return dock;
}

TKovaDockablePanel* TForm1::AddPanel(const String& AName, const String& Caption,
                                     TKovaMultiDock* Dock) {
  auto* panel = new TKovaDockablePanel(this);
  panel->SetName(AName);
  panel->SetCaption(Caption);
  panel->SetSupportedDocks(dkMultiDock);
  panel->SetDefaultDock(Dock);
  panel->SetCurrentDock(Dock);
  return panel;
}

void TForm1::CreatePanels() {
  KovaMultiDock1 = AddMultiDock(L"KovaMultiDock1", tb::dpTop);
  KovaMultiDock2 = AddMultiDock(L"KovaMultiDock2", tb::dpLeft);
  KovaMultiDock3 = AddMultiDock(L"KovaMultiDock3", tb::dpRight);
  KovaMultiDock4 = AddMultiDock(L"KovaMultiDock4", tb::dpBottom);

  DockablePanel = AddPanel(L"DockablePanel", L"Theme", KovaMultiDock2);
  DockablePanel->SetMinClientWidth(80);
  DockablePanel->SetMinClientHeight(64);
  DockablePanel->SetDockedWidth(162);
  DockablePanel->SetFloatingWidth(160);
  DockablePanel->SetFloatingHeight(320);
  KovaVisibilityToggleItem1->SetControl(DockablePanel);

  ListBox1 = new TListBox(this);
  ListBox1->SetName(L"ListBox1");
  ListBox1->SetAlign(alClient);
  ListBox1->Constraints().MinHeight = 60;
  ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
  ListBox1->SetParent(DockablePanel);

  KovaDockablePanel1 = AddPanel(L"KovaDockablePanel1", L"DP1", KovaMultiDock3);
  KovaDockablePanel1->SetBorderSize(8);
  KovaDockablePanel2 = AddPanel(L"KovaDockablePanel2", L"DP2", KovaMultiDock3);
  KovaDockablePanel2->SetBorderSize(8);
  KovaDockablePanel3 = AddPanel(L"KovaDockablePanel3", L"DP3", KovaMultiDock3);
}

// Every stored dock names a dock of the form that takes the window.
bool TForm1::StoredDocksFit(tb::TTBPositionStorage& Storage) {
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* window = dynamic_cast<tb::TTBCustomDockableWindow*>(Components(i));
    if (!window || window->Name().empty()) continue;
    const String name = Storage.ReadString(window->Name(), L"DockedTo", String());
    if (name.empty()) continue;
    auto* dock = dynamic_cast<tb::TTBDock*>(FindComponent(name));
    if (!dock || !dock->Accepts(window) || !window->CanDockTo(dock)) return false;
  }
  return true;
}

bool TForm1::LoadPositions(const String& FileName) {
  TIniPositionStorage storage(FileName);
  if (!storage.Load() || !StoredDocksFit(storage)) return false;
  tb::TBLoadPositions(this, storage);
  return true;
}

void TForm1::SavePositions(const String& FileName) {
  TIniPositionStorage storage(FileName);
  storage.Erase();
  tb::TBSavePositions(this, storage);
}

}  // namespace demo
