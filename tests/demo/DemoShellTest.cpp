// The demo's shell: the main form as an MDI frame, the numbering of the child windows, closing a
// child from its system menu, and the order in which the units start and stop.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoUnits.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "tb/DockFixture.h"

using namespace vcl;

namespace {

void PumpMessages() { Application->ProcessMessages(); }

// The main form for each test, as the program creates it; the children a test makes go with it.
class DemoShell : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Application->MainForm(), nullptr);
    Form1 = Application->CreateForm<demo::TForm1>();
  }
  void TearDown() override {
    for (TCustomForm* child : FChildren) delete child;
    delete Form1;
    PumpMessages();
  }
  demo::TForm2* NewChild() {
    auto* child = Application->CreateForm<demo::TForm2>();
    FChildren.push_back(child);
    return child;
  }
  void Forget(TCustomForm* Child) { std::erase(FChildren, Child); }

  demo::TForm1* Form1 = nullptr;

 private:
  std::vector<TCustomForm*> FChildren;
};

// Runs first: no child has been made before in this program.
TEST_F(DemoShell, TheFirstChildIsNumberOneAndOpensVisibleWithTheAboutText) {
  EXPECT_EQ(demo::WindowCounter, 1);
  demo::TForm2* child = NewChild();
  EXPECT_EQ(child->Caption(), L"MDI Child Window 1");
  EXPECT_EQ(child->FormStyle(), fsMDIChild);
  EXPECT_TRUE(IsWindowVisible(child->Handle()));
  EXPECT_EQ(Form1->ActiveMDIChild(), child);
  EXPECT_EQ(child->Memo1->Lines()->Strings(0), L"Kova Package");
  EXPECT_EQ(child->Memo1->Align(), alClient);
  EXPECT_TRUE(child->ControlStyle() & csOpaque);
}

TEST_F(DemoShell, TheMainFormIsTheKovaDemoMdiFrame) {
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(Form1->Caption(), L"Kova Demo");
  EXPECT_EQ(Form1->FormStyle(), fsMDIForm);
  EXPECT_NE(Form1->ClientHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  RECT client;
  GetClientRect(Form1->Handle(), &client);
  EXPECT_EQ(client.right, 587);
  EXPECT_EQ(client.bottom, 482);
  TRect work = Screen->WorkAreaRect();
  EXPECT_EQ(Form1->Left(), work.Left + (work.Width() - Form1->Width()) / 2);
  EXPECT_EQ(Form1->Color(), clAppWorkSpace);
  EXPECT_EQ(Form1->Font()->Name(), L"Tahoma");
  EXPECT_EQ(Form1->Font()->Height(), -11);
}

TEST_F(DemoShell, EveryNewChildTakesTheNextNumberHoweverItIsMade) {
  int32_t first = demo::WindowCounter;
  auto number = [](int32_t n) { return L"MDI Child Window " + std::to_wstring(n); };
  demo::TForm2* made = NewChild();
  Form1->MakeNewWindow(Form1);
  auto* fromHandler = dynamic_cast<demo::TForm2*>(Form1->ActiveMDIChild());
  ASSERT_NE(fromHandler, nullptr);
  ASSERT_NE(fromHandler, made);
  auto* direct = new demo::TForm2(Application);
  Forget(direct);
  EXPECT_EQ(made->Caption(), number(first));
  EXPECT_EQ(fromHandler->Caption(), number(first + 1));
  EXPECT_EQ(direct->Caption(), number(first + 2));
  EXPECT_EQ(demo::WindowCounter, first + 3);
  EXPECT_EQ(Form1->MDIChildCount(), 3);
  EXPECT_EQ(fromHandler->Owner(), Form1);
  delete direct;
  // A freed child's number is not given again.
  EXPECT_EQ(NewChild()->Caption(), number(first + 3));
}

// Tells when the component it watches is freed.
class TFreeWatcher : public TComponent {
 public:
  explicit TFreeWatcher(TComponent* Watched) : TComponent(nullptr), FWatched(Watched) {
    Watched->FreeNotification(this);
  }
  bool Freed() const { return FWatched == nullptr; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
  }

 private:
  TComponent* FWatched;
};

TEST_F(DemoShell, AChildClosedFromItsSystemMenuIsFreed) {
  demo::TForm2* child = NewChild();
  NewChild();
  TFreeWatcher watcher(child);
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpMessages();
  ASSERT_TRUE(watcher.Freed());
  Forget(child);
  EXPECT_EQ(Form1->MDIChildCount(), 1);
}

// The menu bar has a shortcut on Del ("&Contents"): in the child's memo Del still edits.
TEST_F(DemoShell, DelTypedInTheChildsMemoDeletesACharacter) {
  demo::TForm2* child = NewChild();
  Form1->Show();
  SetForegroundWindow(Form1->Handle());
  SetFocus(child->Memo1->Handle());
  kova_test::PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
  ASSERT_EQ(GetFocus(), child->Memo1->Handle());
  child->Memo1->SetSelStart(0);
  tb_test::TInput().Key(VK_DELETE);
  kova_test::PumpUntil([] { return !GetQueueStatus(QS_ALLINPUT); }, 2000);
  EXPECT_EQ(child->Memo1->Lines()->Strings(0), L"ova Package");
}

// ---- The unit table -------------------------------------------------------------------------

std::vector<std::wstring> gLog;
std::span<const TUnitEntry> gUnits;

template <size_t I>
void Started() {
  gLog.push_back(L"start " + std::wstring(gUnits[I].Name));
}
template <size_t I>
void Stopped() {
  gLog.push_back(L"stop " + std::wstring(gUnits[I].Name));
}

constexpr size_t kMaxUnits = 32;

// The program's table with each unit's start and stop recorded.
template <size_t... I>
std::array<TUnitEntry, kMaxUnits> Recording(std::index_sequence<I...>) {
  return {TUnitEntry{I < gUnits.size() ? gUnits[I].Name : L"", Started<I>, Stopped<I>}...};
}

TEST(DemoUnits, StartUpRunsInTheProgramsOrderAndShutDownInReverse) {
  gUnits = demo::DemoUnits();
  ASSERT_LE(gUnits.size(), kMaxUnits);
  auto entries = Recording(std::make_index_sequence<kMaxUnits>());
  std::vector<std::wstring> names;
  for (const TUnitEntry& u : gUnits) names.push_back(u.Name);

  // The whole table, in the program's start-up order: the pack's units, then the demo's. A unit
  // added to the program gets its line here, in its place.
  const std::vector<std::wstring> order = {
      L"KovaUtils",          // framework
      L"KovaUxThemes",       // framework
      L"KovaThemes",         // framework
      L"KovaLists",          // items
      L"KovaExtItems",       // items
      L"KovaDefaultTheme",   // themes
      L"Kova",               // core
      L"KovaMDI",            // core
      L"KovaSwitcher",       // core
      L"KovaDkPanels",       // panels
      L"KovaToolPals",       // items
      L"KovaStatusBars",     // panels
      L"KovaStripesTheme",   // themes
      L"KovaOfficeXPTheme",  // themes
      L"Unit2",              // demo
      L"Unit1",              // demo
  };
  EXPECT_EQ(names, order);

  gLog.clear();
  {
    TUnitTable table(std::span<const TUnitEntry>(entries.data(), gUnits.size()));
    table.Start();
  }
  std::vector<std::wstring> expected;
  for (auto& n : names) expected.push_back(L"start " + n);
  for (auto n = names.rbegin(); n != names.rend(); ++n) expected.push_back(L"stop " + *n);
  EXPECT_EQ(gLog, expected);
}

}  // namespace
