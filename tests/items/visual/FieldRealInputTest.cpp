// The edit and spin edit items on a real toolbar under real mouse and keyboard input: clicking
// into the field, typing, Enter and Esc; holding a spin button, timed by the repeat timer's own
// messages; the wheel while editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Kova.h"
#include "items/FieldScript.h"
#include "items/KovaExtItems.h"
#include "support/TestEnvironment.h"
#include "vcl/Forms.h"

using namespace kova;
using namespace kova_test;
using tb_test::TInput;
using vcl::TPoint;

namespace {

class FieldRealInput : public testing::Test {
 protected:
  void SetUp() override {
    Form = new vcl::TForm(nullptr);
    Form->SetBounds(100, 100, 640, 480);
    auto* dock = new TKovaDock(Form);
    dock->SetPosition(tb::dpTop);
    dock->SetParent(Form);
    Toolbar = new TKovaToolbar(Form);
    Edit = new TKovaEditItem(nullptr);
    Edit->SetText(L"x");
    Toolbar->Items()->Add(Edit);
    Spin = new TKovaSpinEditItem(nullptr);
    Spin->SetEditWidth(80);
    Spin->SetValue(5);
    Toolbar->Items()->Add(Spin);
    Toolbar->SetParent(dock);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Settle();
  }
  void TearDown() override {
    delete Form;
    Settle();
    ForgetLiveScripts();
  }

  TKovaEditItemViewer* ViewerOf(tb::TTBCustomItem* Item) const {
    return dynamic_cast<TKovaEditItemViewer*>(Toolbar->View()->Find(Item));
  }

  vcl::TForm* Form = nullptr;
  TKovaToolbar* Toolbar = nullptr;
  TKovaEditItem* Edit = nullptr;
  TKovaSpinEditItem* Spin = nullptr;
};

TEST_F(FieldRealInput, AClickEditsTheFieldEnterCommitsAndEscRestores) {
  TKovaEditItemViewer* edit = ViewerOf(Edit);
  EditLive(edit, {ExpectEditText(edit, L"x"), TypeKeys("ab"), ExpectEditText(edit, L"ab"),
                  PressKey(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"ab");
  EditLive(edit, {TypeKeys("zz"), PressKey(VK_ESCAPE)});
  EXPECT_EQ(Edit->Text(), L"ab");
}

TEST_F(FieldRealInput, ASpinTakesTypedNumbersAndEnterPutsBackTheLastGoodOne) {
  TKovaEditItemViewer* spin = ViewerOf(Spin);
  EditLive(spin, {TypeKeys("42"), PressKey(VK_RETURN)});
  EXPECT_EQ(Spin->Text(), L"42");
  EditLive(spin, {TypeKeys("abc"), ExpectEditText(spin, L"abc"), PressKey(VK_RETURN)});
  EXPECT_EQ(Spin->Text(), L"42");
  EditLive(spin, {TypeKeys("7"), PressKey(VK_ESCAPE)});
  EXPECT_EQ(Spin->Text(), L"42");
}

TEST_F(FieldRealInput, TheWheelStepsOncePerNotchWhileEditing) {
  TKovaEditItemViewer* spin = ViewerOf(Spin);
  EditLive(spin, {WheelNotches(WHEEL_DELTA), ExpectEditText(spin, L"6"), WheelNotches(-WHEEL_DELTA),
                  WheelNotches(-WHEEL_DELTA), ExpectEditText(spin, L"4"), PressKey(VK_ESCAPE)});
  EXPECT_EQ(Spin->Text(), L"4");
}

// The steps' message times: the press, then the repeat timer's own messages.
TEST_F(FieldRealInput, HoldingTheUpButtonStepsAtOnceThenAfter400ThenEvery100Ms) {
  std::vector<LONG> times;
  Spin->OnStep = [&](TKovaCustomSpinEditItem*, int Step, double, double&) {
    EXPECT_EQ(Step, 1);
    times.push_back(GetMessageTime());
  };
  auto* viewer = static_cast<TKovaSpinEditViewer*>(ViewerOf(Spin));
  TInput().MoveTo(FieldOnScreen(viewer, fsUpButton)).Down();
  EXPECT_TRUE(kova_test::PumpUntil([&] { return times.size() >= 4; }, 5000));
  TInput().Up();
  EXPECT_TRUE(kova_test::PumpUntil([&] { return viewer->PushedPart() == 0; }, 2000));
  EXPECT_EQ(viewer->RepeatTimer(), nullptr);
  ASSERT_GE(times.size(), 4u);
  // One tick of tolerance: never early by more than the timer's resolution, late by at most one
  // repeat.
  const LONG expected[] = {400, 100, 100};
  for (size_t i = 0; i < 3; ++i) {
    const LONG gap = times[i + 1] - times[i];
    EXPECT_GE(gap, expected[i] - 16) << "step " << i + 1;
    EXPECT_LE(gap, expected[i] + 100) << "step " << i + 1;
  }
  EXPECT_EQ(Spin->Text(), std::to_wstring(5 + times.size()));
}

}  // namespace
