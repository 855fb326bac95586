// Text comparison, number formatting, rounding, version checks, shortcut texts and events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vcl/Controls.h"
#include "vcl/ShortCuts.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not its size; 7
// gives 1 - 0 = 1.
int SignOf(int Value) { return (Value > 0) - (Value < 0); }

// Sign is the expected order of S1 relative to S2. A zero also means that the matching Same
// function must return true.
struct TCompareCase {
  const wchar_t* S1;
  const wchar_t* S2;
  int Sign;
};

// Folding decides the case of "Z" and "a": it compares 90 with 65 and gives 1, where the raw codes
// 90 and 97 would give -1.
TEST(Compare, CompareTextFoldsOnlyAsciiLettersOrdinally) {
  const TCompareCase cases[] = {
      {L"abc", L"ABC", 0},
      {L"a", L"b", -1},
      {L"ab", L"abc", -1},
      {L"Z", L"a", 1},
      // Ordinal after folding to upper case: '[' (91) lies above 'A' (65), below 'a' (97).
      {L"[", L"a", 1},
      {L"\u00E4", L"\u00C4", 1},  // a-umlaut is not folded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.S1 << "' vs '" << c.S2 << "'");
    EXPECT_EQ(SignOf(CompareText(c.S1, c.S2)), c.Sign);
    EXPECT_EQ(SameText(c.S1, c.S2), c.Sign == 0);
  }
}

TEST(Compare, AnsiCompareTextUsesTheLocaleIgnoringCase) {
  const TCompareCase cases[] = {
      {L"\u00E4", L"\u00C4", 0},
      {L"apple", L"BANANA", -1},
      // The locale sorts a-umlaut among the a's; ordinally it lies above every ASCII letter.
      {L"\u00C4rger", L"bar", -1},
      {L"abc", L"ab", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.S1 << "' vs '" << c.S2 << "'");
    EXPECT_EQ(SignOf(AnsiCompareText(c.S1, c.S2)), c.Sign);
    EXPECT_EQ(AnsiSameText(c.S1, c.S2), c.Sign == 0);
  }
  // The Str variants respect case, unlike the Text variants above.
  EXPECT_NE(AnsiCompareStr(L"a", L"A"), 0);
  EXPECT_TRUE(AnsiSameStr(L"a\u00E4", L"a\u00E4"));
}

// An empty prefix matches, a prefix longer than the text does not, and a match further inside the
// text does not count.
TEST(Compare, AnsiStartsTextComparesThePrefixIgnoringCase) {
  struct {
    const wchar_t* Sub;
    const wchar_t* Text;
    bool Starts;
  } const cases[] = {
      {L"ar", L"Arial", true},  {L"\u00E4b", L"\u00C4BC", true}, {L"", L"x", true},
      {L"Arial", L"Ar", false}, {L"ri", L"Arial", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AnsiStartsText(c.Sub, c.Text), c.Starts) << c.Sub << " in " << c.Text;
}

// The digit count given to IntToHex is a minimum: 0x12345 keeps its five digits when 2 are asked
// for, and 0 still gives one digit. Negative values show the two's complement of the argument's
// own type, 8 digits for int and 16 for int64_t.
TEST(Numbers, IntToStrAndIntToHexFollowTheArgumentsWidth) {
  EXPECT_EQ(IntToStr(std::numeric_limits<int>::min()), L"-2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<uint64_t>::max()), L"18446744073709551615");
  EXPECT_EQ(IntToHex(255, 4), L"00FF");
  EXPECT_EQ(IntToHex(0x12345, 2), L"12345");
  EXPECT_EQ(IntToHex(0, 0), L"0");
  EXPECT_EQ(IntToHex(-1, 1), L"FFFFFFFF");
  EXPECT_EQ(IntToHex(int64_t(-2), 1), L"FFFFFFFFFFFFFFFE");
}

// Sets the decimal separator for one scope. The destructor resets it with 0, also when a failed
// assertion leaves the test early, so the setting does not leak into later tests.
class DecimalSeparatorScope {
 public:
  explicit DecimalSeparatorScope(wchar_t c) { SetDecimalSeparator(c); }
  ~DecimalSeparatorScope() { SetDecimalSeparator(0); }
};

// Rounding may carry into a new integer digit, as 999.9996 does. 1e14 / 3 has 14 integer digits,
// which leaves one significant decimal before the zeros start. The largest integer part written in
// fixed form has 15 digits. The expected texts use a point, so they hold while that is the
// separator in force.
TEST(Numbers, FloatToStrFFixedRoundsTo15SignificantDigits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double Value;
    int Decimals;
    const wchar_t* Text;
  } const cases[] = {
      {1.5, 2, L"1.50"},
      {0.125, 2, L"0.13"},  // decimal halves go away from zero
      {2.5, 0, L"3"},
      {-1.005, 2, L"-1.00"},  // the double lies below -1.005
      {-0.001, 2, L"0.00"},   // no "-0.00"
      {0.0, 0, L"0"},
      {999.9996, 3, L"1000.000"},
      {1.0 / 3, 10, L"0.3333333333"},
      {1e14 / 3, 4, L"33333333333333.3000"},  // digits past the 15th are zeros
      {123456789012345.0, 2, L"123456789012345.00"},
      {1e15, 2, L"1E15"},  // 16 integer digits: scientific
      {-1.5e20, 2, L"-1.5E20"},
      {nan, 2, L"NAN"},
      {-inf, 2, L"-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStrF(c.Value, ffFixed, 15, c.Decimals), c.Text)
        << c.Value << " with " << c.Decimals;
}

TEST(Numbers, FloatFormatsUseTheDecimalSeparator) {
  wchar_t locale[8] = {};
  // The returned length includes the terminating null, so more than 1 means there is at least one
  // character to compare.
  ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, locale, 8), 1);
  EXPECT_EQ(DecimalSeparator(), locale[0]);
  DecimalSeparatorScope comma(L',');
  EXPECT_EQ(FloatToStrF(-12.345, ffFixed, 15, 2), L"-12,35");
  EXPECT_EQ(FloatToStrF(0.5, ffGeneral, 15, 0), L"0,5");
  EXPECT_EQ(Format(L"%.1f", 2.25), L"2,3");
}

// For ffExponent the third argument counts significant digits, 15 giving one before the separator
// and 14 after it, and the last is the minimum number of exponent digits, so 3 gives E+003 and 0
// gives E+0. ffGeneral drops trailing zeros and turns to scientific form for 1e20 and for 0.00001,
// but not yet for 0.0001.
TEST(Numbers, FloatToStrFExponentAndGeneral) {
  EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 15, 3), L"1.23450000000000E+003");
  EXPECT_EQ(FloatToStrF(0.00012, ffExponent, 3, 2), L"1.20E-04");
  EXPECT_EQ(FloatToStrF(0.0, ffExponent, 3, 0), L"0.00E+0");
  EXPECT_EQ(FloatToStrF(1e20, ffGeneral, 15, 0), L"1E20");
  EXPECT_EQ(FloatToStrF(0.0001, ffGeneral, 15, 0), L"0.0001");
  EXPECT_EQ(FloatToStrF(0.00001, ffGeneral, 15, 0), L"1E-5");
  EXPECT_EQ(FloatToStrF(-2.50, ffGeneral, 15, 0), L"-2.5");
  // The sum is slightly above 0.3 as a double; the difference lies beyond the 15th digit and
  // rounds away.
  EXPECT_EQ(FloatToStrF(0.1 + 0.2, ffGeneral, 15, 0), L"0.3");
}

// The argument's type decides how wide an integer is, so %x of -1 has 8 or 16 digits. Precision
// means minimum digits for integers, not counting the sign, but a maximum length for strings. An
// index such as %0:s also moves the position for what follows: after it the plain %s takes
// argument 1, hence "b a b". With %*d the width 4 is itself taken from the arguments, before the
// value 7.
TEST(Format, WritesEachKindOfSpecifier) {
  const uint64_t big = std::numeric_limits<uint64_t>::max();
  const String b = L"b";
  struct {
    String Got;
    const wchar_t* Want;
  } const cases[] = {
      {Format(L"%d items", 5), L"5 items"},
      {Format(L"[%5d|%-5d]", 42, 42), L"[   42|42   ]"},
      {Format(L"%.3d", -5), L"-005"},
      {Format(L"%d", big), L"18446744073709551615"},
      {Format(L"%u", -1), L"4294967295"},
      {Format(L"%x", -1), L"FFFFFFFF"},
      {Format(L"%x", int64_t(-1)), L"FFFFFFFFFFFFFFFF"},
      {Format(L"%.4x", 255u), L"00FF"},
      {Format(L"%s and %s", L"a", b), L"a and b"},
      {Format(L"%s", L'x'), L"x"},
      {Format(L"%.2s|%4s", L"abc", L"ab"), L"ab|  ab"},
      {Format(L"%1:s %0:s %s", L"a", L"b", L"c"), L"b a b"},
      {Format(L"%*d", 4, 7), L"   7"},
      {Format(L"%f", 1.0), L"1.00"},
      {Format(L"%.1f", 2.25), L"2.3"},
      {Format(L"%.0f", 0.5f), L"1"},
      {Format(L"%e", 1234.5), L"1.23450000000000E+003"},
      {Format(L"100%%"), L"100%"},
      {Format(L"Cannot insert %s into TKovaMultiDock", L"TEdit"),
       L"Cannot insert TEdit into TKovaMultiDock"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Got, c.Want);
}

// Arguments are not converted between kinds: %f refuses the integer 5 and %d refuses 1.5. A format
// ending in a lone percent sign is an error as well. Running out of arguments has its own message,
// and both messages quote the entire format.
TEST(Format, BadFormatsAndMismatchedArgumentsRaiseConvertError) {
  // Returns the message of the error raised. If nothing is raised, the text "no error" makes the
  // comparison fail and shows why.
  auto messageOf = [](auto&& call) -> String {
    try {
      call();
    } catch (const EConvertError& e) {
      return e.Message();
    }
    return L"no error";
  };
  EXPECT_EQ(messageOf([] { Format(L"%d", L"x"); }),
            L"Format '%d' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"n=%s", 5); }),
            L"Format 'n=%s' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"%f", 5); }),
            L"Format '%f' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"%d", 1.5); }),
            L"Format '%d' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"%q", 5); }),
            L"Format '%q' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"50%", 5); }),
            L"Format '50%' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"%*d", L"4", 7); }),
            L"Format '%*d' invalid or incompatible with argument");
  EXPECT_EQ(messageOf([] { Format(L"%d %d", 1); }), L"No argument for format '%d %d'");
}

// Round sends a half to the even neighbour, so 1.5 and 2.5 both give 2. Trunc cuts towards zero,
// Floor goes down and Ceil goes up, which is why -1.5 gives -1, -2 and -1 in that order.
TEST(Rounding, RoundHalvesToEvenAndConversionsCheckTheirRange) {
  struct {
    double Value;
    int64_t Rounded, Truncated;
    int Floored, Ceiled;
  } const cases[] = {
      {0.5, 0, 0, 0, 1},      {1.5, 2, 1, 1, 2},      {2.5, 2, 2, 2, 3},    {-0.5, 0, 0, -1, 0},
      {-1.5, -2, -1, -2, -1}, {-2.6, -3, -2, -3, -2}, {2.4999, 2, 2, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(Round(c.Value), c.Rounded);
    EXPECT_EQ(Trunc(c.Value), c.Truncated);
    EXPECT_EQ(Floor(c.Value), c.Floored);
    EXPECT_EQ(Ceil(c.Value), c.Ceiled);
  }
  // This is 2^52 + 1, where doubles are exactly 1 apart. Rounding by adding 0.5 first would
  // produce a tie and end at 4503599627370498.
  EXPECT_EQ(Round(4503599627370497.0), 4503599627370497);
  // The range check applies to the result, not the input: 2147483647.5 still fits after Floor, but
  // Ceil would make it 2147483648, one past the largest int.
  EXPECT_EQ(Floor(2147483647.5), 2147483647);
  EXPECT_EQ(Ceil(-2147483648.5), -2147483647 - 1);
  EXPECT_THROW(Ceil(2147483647.5), EInvalidOp);
  EXPECT_THROW(Floor(-2147483648.5), EInvalidOp);
  EXPECT_THROW(Trunc(1e19), EInvalidOp);
  EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
  // Caught by hand because the message is checked too; FAIL covers the case where nothing is
  // raised.
  try {
    Round(std::numeric_limits<double>::infinity());
    FAIL();
  } catch (const EInvalidOp& e) {
    EXPECT_EQ(e.Message(), L"Invalid floating point operation");
  }
}

TEST(Platform, CheckWin32VersionComparesMajorThenMinor) {
  EXPECT_EQ(Win32Platform(), VER_PLATFORM_WIN32_NT);
  const int major = Win32MajorVersion(), minor = Win32MinorVersion();
  EXPECT_GE(major, 5);
  EXPECT_TRUE(CheckWin32Version(major, minor));
  // The minor version counts only when the major versions are equal, so an older major passes even
  // with a minor of 99.
  EXPECT_TRUE(CheckWin32Version(major - 1, 99));
  EXPECT_TRUE(CheckWin32Version(5, 1));
  EXPECT_FALSE(CheckWin32Version(major, minor + 1));
  EXPECT_FALSE(CheckWin32Version(major + 1, 0));
}

// ---- Shortcuts -------------------------------------------------------------------------------

TEST(ShortCuts, TextNamesModifiersInOrderAndTheKey) {
  // The modifiers are written as Shift, Ctrl, Alt, whatever order the flags were combined in. Each
  // row is checked in both directions, so a text must also parse back to the same shortcut.
  struct {
    unsigned Key;
    TShiftState Shift;
    const wchar_t* Text;
  } const cases[] = {
      {'Z', ssCtrl | ssShift, L"Shift+Ctrl+Z"},
      {'N', ssCtrl, L"Ctrl+N"},
      {VK_F4, ssAlt, L"Alt+F4"},
      {'A', ssAlt | ssCtrl | ssShift, L"Shift+Ctrl+Alt+A"},
      {'7', 0, L"7"},
      {VK_BACK, 0, L"BkSp"},
      {VK_TAB, 0, L"Tab"},
      {VK_ESCAPE, 0, L"Esc"},
      {VK_RETURN, 0, L"Enter"},
      {VK_SPACE, 0, L"Space"},
      {VK_PRIOR, 0, L"PgUp"},
      {VK_NEXT, 0, L"PgDn"},
      {VK_END, 0, L"End"},
      {VK_HOME, 0, L"Home"},
      {VK_LEFT, 0, L"Left"},
      {VK_UP, 0, L"Up"},
      {VK_RIGHT, 0, L"Right"},
      {VK_DOWN, ssShift, L"Shift+Down"},
      {VK_INSERT, 0, L"Ins"},
      {VK_DELETE, 0, L"Del"},
      {VK_F1, 0, L"F1"},
      {VK_F12, ssCtrl, L"Ctrl+F12"},
  };
  for (const auto& c : cases) {
    TShortCut shortCut = ShortCut(c.Key, c.Shift);
    EXPECT_EQ(ShortCutToText(shortCut), c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), shortCut) << c.Text;
  }
  // A shortcut is the key code with the modifier bits added to it.
  EXPECT_EQ(ShortCut('Z', ssCtrl | ssShift), TShortCut('Z' | scCtrl | scShift));
  // Parsing is more lenient than writing: neither the case nor the order of the modifiers matters.
  EXPECT_EQ(TextToShortCut(L"ctrl+SHIFT+z"), ShortCut('Z', ssCtrl | ssShift));
}

TEST(ShortCuts, OtherKeysAreNamedByTheKeyboardLayout) {
  UINT scanCode = MapVirtualKeyW(VK_MULTIPLY, MAPVK_VK_TO_VSC);
  ASSERT_NE(scanCode, 0u);
  wchar_t name[64] = {};
  // The function expects the scan code from bit 16 upwards, as in a key message. The name depends
  // on the keyboard layout, so the expected text is asked of the system and not written out here.
  ASSERT_GT(GetKeyNameTextW(LONG(scanCode << 16), name, 64), 0);
  EXPECT_EQ(ShortCutToText(ShortCut(VK_MULTIPLY, ssCtrl)), String(L"Ctrl+") + name);
}

TEST(ShortCuts, KeysWithoutANameGiveNoText) {
  EXPECT_EQ(ShortCutToText(scCtrl | scShift), L"");
  // 0x141 does not fit in a byte. Cutting it down would leave 0x41, the code of 'A', and silently
  // yield Ctrl+A.
  EXPECT_EQ(ShortCut(0x141, ssCtrl), scNone);
  EXPECT_EQ(TextToShortCut(L"Ctrl+"), scNone);
  EXPECT_EQ(TextToShortCut(L"Ctrl+Bogus"), scNone);
}

// Pairs are taken from the left, so in "&&&x" the first two characters give a literal ampersand
// and the third marks x. With several marks the last one wins, and an ampersand at the end is
// dropped without marking anything.
TEST(Hotkeys, StripAndFindTheAcceleratorCharacter) {
  struct {
    const wchar_t* Caption;
    const wchar_t* Stripped;
    const wchar_t* Hotkey;
  } const cases[] = {
      {L"&File", L"File", L"F"},
      {L"Save &As...", L"Save As...", L"A"},
      {L"Fish && Chips", L"Fish & Chips", L""},
      {L"&&&x", L"&x", L"x"},
      {L"&a&b", L"ab", L"b"},
      {L"end&", L"end", L""},
      {L"", L"", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripHotkey(c.Caption), c.Stripped) << c.Caption;
    EXPECT_EQ(GetHotkey(c.Caption), c.Hotkey) << c.Caption;
  }
}

TEST(Hotkeys, IsAccelMatchesTheHotkeyIgnoringCase) {
  EXPECT_TRUE(IsAccel(L'f', L"&File"));
  EXPECT_TRUE(IsAccel(L'F', L"&File"));
  // The case folding must reach beyond ASCII: 0xE4 is the small a-umlaut, while the caption marks
  // the capital.
  EXPECT_TRUE(IsAccel(0xE4, L"&\u00C4nderung"));
  EXPECT_FALSE(IsAccel(L'i', L"&File"));
  EXPECT_FALSE(IsAccel(L'&', L"Fish && Chips"));
  EXPECT_FALSE(IsAccel(L'c', L"Fish && Chips"));
  // 0x10041 has a bit above the 16 of a wchar_t; cut to that size it would be 'A' and match by
  // mistake.
  EXPECT_FALSE(IsAccel(0x10041, L"&A"));
}

// An event holds its handler only while one is set; copies are copies of the handler.
TEST(Events, AssignTestCallCopyAndClear) {
  TEvent<std::function<int(int)>> event;
  EXPECT_FALSE(event);
  EXPECT_THROW(event(1), std::bad_function_call);
  int calls = 0;
  // The handler captures calls by reference, so the event and its copy advance the same counter:
  // the first call gives 10 + 1 = 11, and the copy's call later gives 10 + 2 = 12.
  event = [&](int Value) { return Value + ++calls; };
  ASSERT_TRUE(event);
  EXPECT_EQ(event(10), 11);
  TEvent<std::function<int(int)>> copy = event;
  // Clearing the original must not affect the copy, which is called again below.
  event = nullptr;
  EXPECT_FALSE(event);
  EXPECT_EQ(copy(10), 12);
  copy = std::function<int(int)>();  // an empty function clears too
  EXPECT_FALSE(copy);
  // An event takes the space of one pointer, so a class with many events that are not set stays
  // small.
  EXPECT_EQ(sizeof(event), sizeof(void*));
}

}  // namespace
