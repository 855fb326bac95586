// The spin edit item: its value and text, limits, value types, stepping with snapping, the five
// events, typed text tracked as it changes, and the settings it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "items/KovaExtItems.h"
#include "vcl/SysUtils.h"

using namespace kova;
using vcl::String;

namespace {

// Drives a spin edit item without a window, through its setters, its steps and HandleEditChange,
// and compares text, value and event order. The item holds two states that can differ: the shown
// text, which is clamped and formatted, and the last good value, which Value() falls back on when
// the text does not read. Most cases turn on which of the two a call changes. The decimal
// separator is shared by the whole process, so it is set before and reset after each test.
class SpinItem : public testing::Test {
 protected:
  void SetUp() override { vcl::SetDecimalSeparator(L'.'); }
  void TearDown() override { vcl::SetDecimalSeparator(0); }
  TKovaSpinEditItem Item{nullptr};
};

TEST_F(SpinItem, ANewItemShowsZeroRightAlignedAndAFloatOneTwoDecimals) {
  EXPECT_EQ(Item.Text(), L"0");
  EXPECT_EQ(Item.Alignment(), vcl::taRightJustify);
  EXPECT_EQ(Item.ValueType(), evtInteger);
  EXPECT_EQ(Item.Increment(), 1);
  EXPECT_TRUE(Item.Snap());
  Item.SetValueType(evtFloat);
  EXPECT_EQ(Item.Text(), L"0.00");
}

TEST_F(SpinItem, EqualLimitsClampNothingAndAClampedTextKeepsTheValueGiven) {
  // With minimum and maximum both 5, a value of 150 still shows as 150: equal limits mean no
  // limits, not a single allowed value.
  Item.SetMinValue(5);
  Item.SetMaxValue(5);
  Item.SetValue(150);
  EXPECT_EQ(Item.Text(), L"150");
  Item.SetMinValue(0);
  Item.SetMaxValue(100);
  Item.SetValue(150);
  EXPECT_EQ(Item.Text(), L"100");
  // Clamping applies to the text and to what is read back from it; the value as given, 150, stays
  // behind as the last good one.
  EXPECT_EQ(Item.LastGoodValue(), 150);
  EXPECT_EQ(Item.Value(), 100);
  Item.SetText(L"abc");  // does not read: the last good value stands in
  EXPECT_EQ(Item.Value(), 150);
}

TEST_F(SpinItem, HexShowsUpperCaseAndLowerCaseLettersAreUnitText) {
  Item.SetValueType(evtHex);
  Item.SetValue(255);
  EXPECT_EQ(Item.Text(), L"FF");
  double value = 0;
  // Only A to F count as hexadecimal digits, so "ff" is a unit word with no number beside it and
  // the read fails.
  EXPECT_FALSE(Item.TextToValue(L"ff", value));
  EXPECT_TRUE(Item.TextToValue(L"FF", value));
  EXPECT_EQ(value, 255);
}

TEST_F(SpinItem, SwitchingTypesRewritesTheValueAndRoundsTheIncrementHalvesToEven) {
  struct TCase {
    double Increment;
    TSEValueType To;
    double Expected;
  };
  // An increment of 0.1 would round to 0, which is not a valid increment, so it becomes 1. The
  // halves go to the even neighbour: 2.5 to 2, 3.5 to 4. The value 26.5 likewise becomes 26, or 1A
  // in hexadecimal.
  for (const TCase& c : {TCase{0.1, evtInteger, 1}, TCase{2.5, evtInteger, 2},
                         TCase{3.5, evtHex, 4}, TCase{0.25, evtFloat, 0.25}}) {
    TKovaSpinEditItem item(nullptr);
    item.SetValueType(evtFloat);
    item.SetIncrement(c.Increment);
    item.SetValue(26.5);
    item.SetValueType(c.To);
    EXPECT_EQ(item.Increment(), c.Expected) << c.Increment;
    EXPECT_EQ(item.Text(), c.To == evtHex ? L"1A" : c.To == evtInteger ? L"26" : L"26.50");
  }
}

TEST_F(SpinItem, DecimalPrefixPostfixAndTheirBlanksRewriteTheText) {
  Item.SetValueType(evtFloat);
  Item.SetValue(10);
  Item.SetPostfix(L"mm");
  EXPECT_EQ(Item.Text(), L"10.00mm");
  Item.SetSpaceBeforePostfix(true);
  EXPECT_EQ(Item.Text(), L"10.00 mm");
  Item.SetPrefix(L"~");
  Item.SetSpaceAfterPrefix(true);
  Item.SetDecimal(1);
  EXPECT_EQ(Item.Text(), L"~ 10.0 mm");
  // Too many decimals are cut to the maximum without an error, unlike the refused settings in the
  // next test.
  Item.SetDecimal(40);
  EXPECT_EQ(Item.Decimal(), MaxDecimal);
}

TEST_F(SpinItem, RefusedSettingsRaiseTheirTextAndChangeNothing) {
  // Start from settings that differ from the defaults, so that a refused call which still reset
  // something would show.
  Item.SetPostfix(L"mm");
  Item.SetIncrement(2);
  struct TCase {
    std::function<void()> Set;
    const wchar_t* Message;
  };
  // NaN needs its own case because every ordered comparison with it is false, so a plain test for
  // zero or less would let it through.
  const TCase cases[] = {
      {[&] { Item.SetIncrement(0); }, L"Increment should be a positive value"},
      {[&] { Item.SetIncrement(-1); }, L"Increment should be a positive value"},
      {[&] { Item.SetIncrement(NAN); }, L"Increment should be a positive value"},
      {[&] { Item.SetPrefix(L"1st"); }, L"Invalid prefix"},
      {[&] { Item.SetPostfix(L" mm"); }, L"Invalid postfix"},
  };
  for (const TCase& c : cases) {
    try {
      c.Set();
      // ADD_FAILURE does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << std::string(c.Message, c.Message + wcslen(c.Message));
    } catch (const vcl::EPropertyError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  EXPECT_EQ(Item.Increment(), 2);
  EXPECT_EQ(Item.Prefix(), L"");
  EXPECT_EQ(Item.Postfix(), L"mm");
  EXPECT_EQ(Item.Text(), L"0mm");
}

TEST_F(SpinItem, StepsSnapToMultiplesOfTheIncrement) {
  struct TCase {
    double Increment, From;
    bool Snap;
    double Up, Down;
  };
  // With snapping, a step goes to the nearest multiple in its direction: 10.05 by 0.1 gives 10.1
  // or 10.0, and -0.5 by 1 gives 0 or -1. A value already on a multiple moves a whole increment, 1
  // by 0.5 to 1.5 or 0.5. Without snapping the increment is simply added, so 10.05 goes to 10.15
  // or 9.95.
  const TCase cases[] = {
      {0.1, 10, true, 10.1, 9.9}, {0.1, 10.05, true, 10.1, 10.0},  {1, 2.5, true, 3, 2},
      {1, -0.5, true, 0, -1},     {10000, 0, true, 10000, -10000}, {0.1, 10.05, false, 10.15, 9.95},
      {0.5, 1, true, 1.5, 0.5},
  };
  for (const TCase& c : cases) {
    for (int direction : {+1, -1}) {
      // A new item for each direction, so that the step down starts from the same value as the
      // step up.
      TKovaSpinEditItem item(nullptr);
      item.SetValueType(evtFloat);
      item.SetDecimal(4);
      item.SetIncrement(c.Increment);
      item.SetSnap(c.Snap);
      item.SetValue(c.From);
      direction > 0 ? item.StepUp() : item.StepDown();
      // Multiples of 0.1 have no exact binary form, hence the tolerance.
      EXPECT_NEAR(item.LastGoodValue(), direction > 0 ? c.Up : c.Down, 1e-9)
          << c.Increment << " from " << c.From << " step " << direction;
    }
  }
}

TEST_F(SpinItem, StepDownToMinusZeroShowsZero) {
  Item.SetValueType(evtFloat);
  Item.SetIncrement(0.5);
  Item.SetValue(0.5);
  Item.StepDown();
  // Ordinary number formatting keeps the sign of a negative zero and would give "-0.00".
  EXPECT_EQ(Item.Text(), L"0.00");
}

TEST_F(SpinItem, StepEventMayMoveTheNewValueAndValueChangeHearsTheShownValue) {
  Item.SetMaxValue(10);
  std::vector<std::string> heard;
  // New is a reference, and the item clamps after the handler returns: 3 steps to 4, the handler
  // makes it 24, the maximum cuts it to 10, and OnValueChange hears 10. The next step then starts
  // from 10, not from 24.
  Item.OnStep = [&](TKovaCustomSpinEditItem*, int Step, double Old, double& New) {
    heard.push_back("step " + std::to_string(Step) + " " + std::to_string(int(Old)) + "->" +
                    std::to_string(int(New)));
    if (Step > 0) New += 20;
  };
  Item.OnValueChange = [&](TKovaCustomSpinEditItem*, double Value) {
    heard.push_back("change " + std::to_string(int(Value)));
  };
  Item.SetValue(3);  // no OnValueChange for a value set
  Item.StepUp();
  Item.StepDown();
  EXPECT_EQ(heard,
            (std::vector<std::string>{"step 1 3->4", "change 10", "step -1 10->9", "change 9"}));
  EXPECT_EQ(Item.Text(), L"9");
}

TEST_F(SpinItem, TextToValueAndValueToTextEventsTakeOverWordsForValues) {
  Item.SetValueType(evtFloat);
  Item.SetPostfix(L"mm");
  Item.SetSpaceBeforePostfix(true);
  // The handler sees the whole text before it is given up as unreadable; setting CanConvert makes
  // its Value count.
  Item.OnTextToValue = [](TKovaCustomSpinEditItem*, const String& Text, double& Value,
                          bool& CanConvert) {
    if (vcl::SameText(Text, L"pi")) {
      Value = 3.14;
      CanConvert = true;
    } else if (vcl::SameText(Text, L"Auto")) {
      Value = 0;
      CanConvert = true;
    }
  };
  double seen = -1;
  Item.OnValueToText = [&](TKovaCustomSpinEditItem*, double Value, String& Text) {
    seen = Value;
    // The handler's text stands as it is: the item shows "Auto", without the mm postfix.
    if (Value <= 0) Text = L"Auto";
  };
  double value = 0;
  EXPECT_TRUE(Item.TextToValue(L"PI", value));
  EXPECT_EQ(value, 3.14);
  Item.SetMinValue(0);
  Item.SetMaxValue(100);
  Item.SetValue(-5);
  EXPECT_EQ(seen, 0);  // the event is handed the clamped value
  EXPECT_EQ(Item.Text(), L"Auto");
  // Value() reads the shown text, so "Auto" goes back through OnTextToValue to become 0.
  EXPECT_EQ(Item.Value(), 0);
  Item.SetValue(0.1);
  Item.SetIncrement(0.1);
  Item.StepDown();
  EXPECT_EQ(Item.Text(), L"Auto");
}

TEST_F(SpinItem, ConvertEventTurnsTypedUnitsIntoTheItemsUnit) {
  Item.SetValueType(evtFloat);
  Item.SetSpaceBeforePostfix(true);
  Item.SetPostfix(L"cm");
  // The conversion goes through millimetres: 2 in becomes 50.8, then 5.08 because the item's own
  // unit is cm. A number typed without a unit is taken in the item's unit, so its two factors
  // cancel out.
  Item.OnConvert = [](TKovaCustomSpinEditItem* Sender, const String&, const String& Postfix,
                      double& Value, bool&) {
    const String unit = Postfix.empty() ? Sender->Postfix() : Postfix;
    if (vcl::SameText(unit, L"in")) Value *= 25.4;
    if (vcl::SameText(unit, L"cm")) Value *= 10;
    if (vcl::SameText(Sender->Postfix(), L"cm")) Value *= 0.1;
  };
  double value = 0;
  ASSERT_TRUE(Item.TextToValue(L"2 in", value));
  EXPECT_NEAR(value, 5.08, 1e-12);
  Item.SetValue(value);
  EXPECT_EQ(Item.Text(), L"5.08 cm");
}

TEST_F(SpinItem, TypedTextThatReadsBecomesTheLastGoodValueClampedOnce) {
  Item.SetMaxValue(100);
  std::vector<std::string> heard;
  Item.OnValueChange = [&](TKovaCustomSpinEditItem*, double Value) {
    heard.push_back("value " + std::to_string(int(Value)));
  };
  Item.OnChange = [&](vcl::TObject*, const String& Text) {
    heard.push_back("text " + std::string(Text.begin(), Text.end()));
  };
  // Each string is the whole edit text after a keystroke. "42x" still reads as 42 with the unit x,
  // so only the text event fires. 420 is clamped to 100 and reported; 4200 clamps to 100 again,
  // which is no change. Where both events fire, the value comes before the text.
  for (const wchar_t* typed : {L"4", L"42", L"42x", L"420", L"4200"})
    Item.HandleEditChange(nullptr, typed);
  EXPECT_EQ(Item.LastGoodValue(), 100);
  EXPECT_EQ(heard, (std::vector<std::string>{"value 4", "text 4", "value 42", "text 42", "text 42x",
                                             "value 100", "text 420", "text 4200"}));
  EXPECT_EQ(Item.Text(), L"0");  // the item's text changes only when the edit is committed
}

TEST_F(SpinItem, SettingsInTheirStoredOrderFormatTheValueOnce) {
  // The order a form applies them in: the value comes last, in the type and units before it.
  Item.SetValueType(evtFloat);
  Item.SetIncrement(0.1);
  Item.SetMaxValue(100);
  Item.SetPostfix(L"mm");
  Item.SetSpaceAfterPrefix(false);
  Item.SetSpaceBeforePostfix(true);
  Item.SetValue(10);
  EXPECT_EQ(Item.Text(), L"10.00 mm");
}

}  // namespace
