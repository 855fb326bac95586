// Saving and restoring where dockable windows are: the keys each window writes and their order,
// a round trip through the in-memory storage, what is left alone, and a window's extra data.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tb/TBPositions.h"
#include "tb/TBToolbar.h"
#include "tests/tb/TestBar.h"
#include "tests/tb/DockFixture.h"

using namespace tb;
using tb_test::DockFixture;
using tb_test::TFixedWindow;
using vcl::String;

namespace {

// Keeps its floating size with the positions, as a resizable panel would.
class TSizedWindow : public TFixedWindow {
 public:
  using TFixedWindow::TFixedWindow;
  void WritePositionData(TTBPositionStorage& Storage) override {
    Storage.WriteInt(Name(), L"FloatWidth", Floated.cx);
    Storage.WriteInt(Name(), L"FloatHeight", Floated.cy);
  }
  void ReadPositionData(TTBPositionStorage& Storage) override {
    Floated = {Storage.ReadInt(Name(), L"FloatWidth", Floated.cx),
               Storage.ReadInt(Name(), L"FloatHeight", Floated.cy)};
  }
};

// Records the order of the writes.
class TRecordingStorage : public TTBMemoryPositionStorage {
 public:
  void WriteInt(const String& WindowName, const String& Key, int Value) override {
    Keys.push_back(WindowName + L"." + Key);
    TTBMemoryPositionStorage::WriteInt(WindowName, Key, Value);
  }
  void WriteString(const String& WindowName, const String& Key, const String& Value) override {
    Keys.push_back(WindowName + L"." + Key);
    TTBMemoryPositionStorage::WriteString(WindowName, Key, Value);
  }
  std::vector<String> Keys;
};

class PositionsTest : public DockFixture {
 protected:
  TSizedWindow* AddSized(const String& Name) {
    auto* w = new TSizedWindow(Form);
    w->SetName(Name);
    return w;
  }
  vcl::TPoint FloatingCorner(TTBCustomDockableWindow* W) {
    return tb::WindowScreenRect(W->FloatingWindowParent()->Handle()).TopLeft();
  }
};

TEST_F(PositionsTest, EachWindowWritesItsKeysThenItsExtraData) {
  TSizedWindow* w = AddSized(L"Sized");
  w->SetDockRow(2);
  w->SetDockPos(40);
  w->SetParent(Dock(dpBottom));
  w->SetFloatingPosition({310, 320});
  TRecordingStorage storage;
  TBSavePositions(Form, storage);
  const std::vector<String> expected = {
      L"Sized.Visible",   L"Sized.Floating",  L"Sized.DockedTo",  L"Sized.DockRow",
      L"Sized.DockPos",   L"Sized.FloatLeft", L"Sized.FloatTop",  L"Sized.FloatWidth",
      L"Sized.FloatHeight"};
  EXPECT_EQ(storage.Keys, expected);
  EXPECT_EQ(storage.ReadString(L"Sized", L"DockedTo", L"?"), L"Bottom");
  EXPECT_EQ(storage.ReadInt(L"Sized", L"DockRow", -1), 2);
  EXPECT_EQ(storage.ReadInt(L"Sized", L"DockPos", -1), 40);
  EXPECT_EQ(storage.ReadInt(L"Sized", L"FloatLeft", -1), 310);
  EXPECT_EQ(storage.ReadInt(L"Sized", L"Visible", -1), 1);
}

TEST_F(PositionsTest, LoadingPutsTheWindowsBackAsTheyWereSaved) {
  TFixedWindow* a = AddWindow(Dock(dpTop), L"A", 0, 30);
  TFixedWindow* b = AddWindow(Dock(dpLeft), L"B", 0, 10);
  TSizedWindow* c = AddSized(L"C");
  c->Floated = {120, 40};
  c->SetFloatingPosition({300, 320});
  c->SetFloating(true);
  TFixedWindow* d = AddWindow(Dock(dpBottom), L"D", 0, 0);
  d->Hide();
  TTBMemoryPositionStorage storage;
  TBSavePositions(Form, storage);

  a->SetCurrentDock(Dock(dpBottom));
  b->SetFloating(true);
  c->Floated = {50, 50};
  c->SetCurrentDock(Dock(dpRight));
  d->Show();
  TBLoadPositions(Form, storage);

  EXPECT_EQ(Arrangement(Dock(dpTop)), "A 0,30 30,0 73x24 | thickness 24");
  EXPECT_EQ(Arrangement(Dock(dpLeft)), "B 0,10 0,10 24x73 | thickness 24");
  EXPECT_EQ(Arrangement(Dock(dpRight)), "thickness 0");
  EXPECT_EQ(Arrangement(Dock(dpBottom)), "thickness 0");
  ASSERT_TRUE(c->Floating());
  EXPECT_EQ(FloatingCorner(c), vcl::TPoint(300, 320));
  // The extra data was read before the window floated: it floats at its stored size.
  const vcl::TRect client = c->FloatingWindowParent()->ClientRect();
  EXPECT_EQ(vcl::TSize(client.Width(), client.Height()), vcl::TSize(120, 40));
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(d->CurrentDock(), Dock(dpBottom));
}

TEST_F(PositionsTest, WindowsWithNothingStoredOrNoNameStayWhereTheyAre) {
  TFixedWindow* a = AddWindow(Dock(dpTop), L"A", 0, 30);
  TFixedWindow* unnamed = AddWindow(Dock(dpTop), L"", 0, 150);
  TTBMemoryPositionStorage storage;
  TBSavePositions(Form, storage);
  EXPECT_EQ(storage.Count(), 5);  // A's keys only; it never floated: no floating position
  storage.Clear();
  TBLoadPositions(Form, storage);
  EXPECT_EQ(a->CurrentDock(), Dock(dpTop));
  EXPECT_EQ(unnamed->CurrentDock(), Dock(dpTop));
  EXPECT_EQ(a->DockPos(), 30);
}

TEST_F(PositionsTest, AStoredFloatingPlaceOffTheScreenComesBackOntoIt) {
  TFixedWindow* a = AddWindow(Dock(dpTop), L"A", 0, 0);
  TTBMemoryPositionStorage storage;
  TBSavePositions(Form, storage);
  storage.WriteInt(L"A", L"Floating", 1);
  storage.WriteInt(L"A", L"FloatLeft", -30000);
  storage.WriteInt(L"A", L"FloatTop", 30000);
  TBLoadPositions(Form, storage);
  ASSERT_TRUE(a->Floating());
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const vcl::TRect r = tb::WindowScreenRect(a->FloatingWindowParent()->Handle());
  EXPECT_EQ(r.Left, work.left);
  EXPECT_EQ(r.Bottom, work.bottom);
}

TEST_F(PositionsTest, AStoredDockThatIsGoneLeavesTheWindowDocked) {
  TFixedWindow* a = AddWindow(Dock(dpTop), L"A", 0, 0);
  TTBMemoryPositionStorage storage;
  TBSavePositions(Form, storage);
  storage.WriteString(L"A", L"DockedTo", L"Gone");
  TBLoadPositions(Form, storage);
  EXPECT_EQ(a->CurrentDock(), Dock(dpTop));
}

// Everything a storage holds, one "window.key=value" a line, in key order.
class TListingStorage : public TTBMemoryPositionStorage {
 public:
  void WriteInt(const String& WindowName, const String& Key, int Value) override {
    Entries[WindowName + L"." + Key] = std::to_wstring(Value);
    TTBMemoryPositionStorage::WriteInt(WindowName, Key, Value);
  }
  void WriteString(const String& WindowName, const String& Key, const String& Value) override {
    Entries[WindowName + L"." + Key] = L"'" + Value + L"'";
    TTBMemoryPositionStorage::WriteString(WindowName, Key, Value);
  }
  String Listing() const {
    String s;
    for (const auto& [key, value] : Entries) s += key + L"=" + value + L"\n";
    return s;
  }
  std::map<String, String> Entries;
};

// Where each window and floating window is on the screen, and whether it shows.
std::string Rectangles(vcl::TComponent* Owner) {
  std::ostringstream s;
  for (int i = 0; i < Owner->ComponentCount(); ++i) {
    auto* w = dynamic_cast<TTBCustomDockableWindow*>(Owner->Components(i));
    if (!w) continue;
    const vcl::String& name = w->Name();
    s << std::string(name.begin(), name.end());
    HWND shown = w->Floating() ? w->FloatingWindowParent()->Handle() : w->Handle();
    const vcl::TRect r = WindowScreenRect(shown);
    s << (w->Floating() ? " floating " : " docked ") << r.Left << ',' << r.Top << ' '
      << r.Width() << 'x' << r.Height() << (IsWindowVisible(shown) ? "" : " hidden") << "; ";
  }
  return s.str();
}

// Saved, loaded and saved again, the store is the same; loaded over other places, the windows
// go back to the very rectangles they had. A toolbar keeps the shape it was resized to.
TEST_F(PositionsTest, SaveLoadSaveGivesTheSameStoreAndTheSameRectangles) {
  auto* bar = new TTBCustomToolbar(Form);
  bar->SetName(L"Bar");
  for (int i = 0; i < 8; ++i) bar->Items()->Add(new tb_test::TSizedItem({23, 22}));
  bar->SetParent(Dock(dpTop));
  bar->SetFloatingPosition({200, 150});
  bar->SetFloating(true);
  bar->SetFloatingWidth(3 * 23 + 4);  // three items a line
  kova_test::PumpMessages();
  AddWindow(Dock(dpTop), L"Top0", 0, 10);
  AddWindow(Dock(dpTop), L"Top1", 1, 120);
  TFixedWindow* hidden = AddWindow(Dock(dpLeft), L"Hidden", 0, 0);
  hidden->Hide();
  kova_test::PumpMessages();
  const std::string before = Rectangles(Form);

  TListingStorage first;
  TBSavePositions(Form, first);
  // Never floated: no floating position is stored for it.
  EXPECT_FALSE(first.Contains(L"Top0", L"FloatLeft"));

  // Everything elsewhere, the toolbar one line long.
  bar->SetFloatingWidth(std::nullopt);
  bar->SetCurrentDock(Dock(dpBottom));
  for (const wchar_t* name : {L"Top0", L"Top1", L"Hidden"}) {
    auto* w = static_cast<TTBCustomDockableWindow*>(Form->FindComponent(name));
    w->SetDockRow(3);
    w->SetCurrentDock(Dock(dpRight));
    w->Show();
  }
  kova_test::PumpMessages();
  TBLoadPositions(Form, first);
  kova_test::PumpMessages();
  EXPECT_EQ(Rectangles(Form), before);
  auto* top0 = static_cast<TTBCustomDockableWindow*>(Form->FindComponent(L"Top0"));
  EXPECT_FALSE(top0->FloatingPositionSet());

  TListingStorage second;
  TBSavePositions(Form, second);
  EXPECT_EQ(second.Listing(), first.Listing());
}

// A window that never floated floats where it is docked, also after its positions were loaded.
TEST_F(PositionsTest, ALoadedWindowThatNeverFloatedFloatsWhereItIs) {
  TFixedWindow* a = AddWindow(Dock(dpBottom), L"A", 0, 200);
  TTBMemoryPositionStorage storage;
  TBSavePositions(Form, storage);
  TBLoadPositions(Form, storage);
  kova_test::PumpMessages();
  const vcl::TPoint docked = WindowScreenRect(a->Handle()).TopLeft();
  a->SetFloating(true);
  EXPECT_EQ(FloatingCorner(a), docked);
}

}  // namespace
