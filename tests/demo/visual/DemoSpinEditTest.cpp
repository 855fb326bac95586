// The demo's spin edit under real input: words and units typed into it, the down button
// stepping to the word for zero.
#include <gtest/gtest.h>

#include "demo/Unit1.h"
#include "items/FieldScript.h"

using namespace kova_test;

namespace {

// Each test gets a freshly created and shown demo form, so the edit starts at 10.00 mm whatever an
// earlier test typed. Input goes through Viewer, the item's on-screen side, and results are read
// from Spin.
class DemoSpinEdit : public testing::Test {
 protected:
  void SetUp() override {
    Form1 = vcl::Application->CreateForm<demo::TForm1>();
    Form1->Show();
    SetForegroundWindow(Form1->Handle());
    Settle();
    Spin = Form1->KovaSpinEditItem1;
    Viewer = dynamic_cast<kova::TKovaEditItemViewer*>(Form1->KovaToolbar2->View()->Find(Spin));
    ASSERT_NE(Viewer, nullptr);
  }
  // Runs even when the assertion in SetUp fails, which skips only the test body.
  void TearDown() override {
    delete Form1;
    Settle();
    ForgetLiveScripts();
  }
  demo::TForm1* Form1 = nullptr;
  kova::TKovaSpinEditItem* Spin = nullptr;
  kova::TKovaEditItemViewer* Viewer = nullptr;
};

// Compares text of two decimals, so 3.14159 would pass as well.
TEST_F(DemoSpinEdit, PiIsReadAsThreePointOneFourMillimetres) {
  EXPECT_EQ(Spin->Text(), L"10.00 mm");
  EditLive(Viewer, {TypeKeys("pi"), PressKey(VK_RETURN)});
  EXPECT_EQ(Spin->Text(), L"3.14 mm");
}

// One click must cover the whole way from 0.1 to 0; the text is polled because the click arrives
// through the message queue.
TEST_F(DemoSpinEdit, SteppingDownToZeroShowsAuto) {
  Spin->SetValue(0.1);
  tb_test::TInput().MoveTo(FieldOnScreen(Viewer, fsDownButton)).Click();
  EXPECT_TRUE(PumpUntil([&] { return Spin->Text() == L"Auto"; }, 3000)) << Narrow(Spin->Text());
  EXPECT_EQ(Spin->Value(), 0);
}

TEST_F(DemoSpinEdit, InchesTypedIntoACentimetreFieldAreConverted) {
  Spin->SetPostfix(L"cm");
  EXPECT_EQ(Spin->Text(), L"1.00 cm");  // the 10 mm it showed
  EditLive(Viewer, {TypeKeys("2 in"), PressKey(VK_RETURN)});
  EXPECT_EQ(Spin->Text(), L"5.08 cm");
  EXPECT_NEAR(Spin->Value(), 5.08, 1e-9);
}

}  // namespace
