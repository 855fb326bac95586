// The spin edit's texts: writing a number in each value type with its unit texts, reading typed
// text back (unit words, one operation, the exponent limit, hexadecimal, overflow), the unit-text
// rule, and a fuzz run of hostile texts through an item.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "items/KovaExtItems.h"
#include "vcl/SysUtils.h"

using namespace kova;
using vcl::String;

namespace {

// Checks the two pure functions beneath the spin edit, FormatSpinValue and ParseSpinText, and the
// rule for unit texts, mostly through tables of cases. The parser hands each number it reads, with
// the words around it, to an optional conversion before it does the arithmetic, and the tables
// record those calls. The fuzz run at the end feeds random texts both to the parser and to whole
// items and requires the two to agree. Narrow only makes wide texts printable in failure messages.
std::string Narrow(const String& Text) {
  std::string s;
  for (wchar_t c : Text) s += c < 128 ? char(c) : '?';
  return s;
}

// Keeps the decimal separator a test sets from leaking into the next.
class SpinText : public testing::Test {
 protected:
  void SetUp() override { vcl::SetDecimalSeparator(L'.'); }
  void TearDown() override { vcl::SetDecimalSeparator(0); }
};

struct TFormatCase {
  TSEValueType Type;
  int Decimal;
  const wchar_t *Prefix, *Postfix;
  bool SpaceAfterPrefix, SpaceBeforePostfix;
  double Value;
  const wchar_t* Expected;
};

TEST_F(SpinText, FormatsEachValueTypeWithItsUnitTexts) {
  // Rounding comes before the sign is written, so -0.001 at two decimals is "0.00". Whole-number
  // types round halves to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Hexadecimal shows the
  // 64-bit two's complement pattern, so -1 is sixteen Fs. At 1e16 a float switches to exponent
  // form. A blank is written only beside a unit text that is not empty, as the last case shows.
  const TFormatCase cases[] = {
      {evtFloat, 2, L"", L"mm", false, true, 10, L"10.00 mm"},
      {evtFloat, 2, L"", L"", false, false, 0, L"0.00"},
      {evtFloat, 0, L"", L"", false, false, 7.25, L"7"},
      {evtFloat, 3, L"", L"", false, false, -1.5, L"-1.500"},
      {evtFloat, 2, L"", L"", false, false, -0.001, L"0.00"},
      {evtFloat, 2, L"", L"", false, false, 1e16, L"1E16"},
      {evtInteger, 2, L"", L"", false, false, 2.5, L"2"},
      {evtInteger, 2, L"", L"", false, false, 3.5, L"4"},
      {evtInteger, 2, L"", L"", false, false, -2.5, L"-2"},
      {evtInteger, 2, L"", L"", false, false, -0.4, L"0"},
      {evtHex, 2, L"", L"", false, false, 255, L"FF"},
      {evtHex, 2, L"", L"", false, false, 0, L"0"},
      {evtHex, 2, L"", L"", false, false, -1, L"FFFFFFFFFFFFFFFF"},
      {evtHex, 2, L"", L"", false, false, 10.5, L"A"},
      {evtInteger, 2, L"$", L"", true, false, 5, L"$ 5"},
      {evtInteger, 2, L"$", L"pcs", false, false, 5, L"$5pcs"},
      {evtInteger, 2, L"", L"", true, true, 5, L"5"},
  };
  for (const TFormatCase& c : cases) {
    TSpinTextFormat format;
    format.ValueType = c.Type;
    format.Decimal = TDecimal(c.Decimal);
    format.Prefix = c.Prefix;
    format.Postfix = c.Postfix;
    format.SpaceAfterPrefix = c.SpaceAfterPrefix;
    format.SpaceBeforePostfix = c.SpaceBeforePostfix;
    EXPECT_EQ(FormatSpinValue(c.Value, format), c.Expected) << c.Value;
  }
}

TEST_F(SpinText, AWholeNumberPastSixtyFourBitsIsAnErrorNotAWrongText) {
  TSpinTextFormat format;
  for (TSEValueType type : {evtInteger, evtHex}) {
    format.ValueType = type;
    // 1e30 is far above the 64-bit limit of about 9.2e18, and converting such a double, or NaN, to
    // an integer is undefined in C++, so an error must come first.
    EXPECT_THROW(FormatSpinValue(1e30, format), vcl::EInvalidOp);
    EXPECT_THROW(FormatSpinValue(NAN, format), vcl::EInvalidOp);
  }
}

struct TParseCase {
  const wchar_t* Text;
  TSEValueType Type;
  bool Ok;
  // Compared only when Ok is true; a failed read must give 0.
  double Value;
  // The unit texts handed to the conversion, "prefix|postfix;" per number read.
  const char* Affixes;
};

TEST_F(SpinText, ReadsTypedTextWithUnitWordsAndOneOperation) {
  // A sign may stand apart from the first number, but not after an operator: "5 * -2" fails with
  // one number read. A second operation fails too, as in "3 - 1 - 1". Exponents of 5000 and up are
  // refused by size; 1e0004999 passes that check, since leading zeros do not count, but overflows,
  // while 1e-4000 quietly becomes 0. An e without digits is a unit, yet "2e+" is an error.
  // Hexadecimal takes up to sixteen digits after leading zeros, so FFFFFFFFFFFFFFFF is -1.
  const TParseCase cases[] = {
      {L"10 mm", evtInteger, true, 10, "|mm;"},
      {L"10mm", evtInteger, true, 10, "|mm;"},
      {L"$ 10", evtInteger, true, 10, "$|;"},
      {L"- 10 in", evtInteger, true, -10, "|in;"},
      {L"\t+ 7\t", evtInteger, true, 7, "|;"},
      {L"2.5e3", evtFloat, true, 2500, "|;"},
      {L"100 / 4", evtInteger, true, 25, "|;|;"},
      {L"1.5 cm * 2", evtFloat, true, 3, "|cm;|;"},
      {L"10 mm + 2 cm", evtInteger, true, 12, "|mm;|cm;"},
      {L"mm 10 x", evtInteger, true, 10, "mm|x;"},
      {L"10 mm x", evtInteger, false, 0, "|mm;"},
      {L"10 / 0", evtInteger, false, 0, "|;|;"},
      {L"5 * -2", evtInteger, false, 0, "|;"},
      {L"3 - 1 - 1", evtInteger, false, 0, "|;|;"},
      {L"7 +", evtInteger, false, 0, "|;"},
      {L"", evtInteger, false, 0, ""},
      {L"abc", evtInteger, false, 0, ""},
      {L"-", evtInteger, false, 0, ""},
      {L".", evtFloat, false, 0, ""},
      {L"5.", evtFloat, true, 5, "|;"},
      {L".5", evtFloat, true, 0.5, "|;"},
      {L".5", evtInteger, false, 0, ""},
      {L"10.5", evtInteger, false, 0, "|;"},
      {L"1e5000", evtFloat, false, 0, ""},
      {L"1e-5000", evtFloat, false, 0, ""},
      {L"1e0004999", evtFloat, false, 0, ""},  // below the limit, past the range
      {L"1e308", evtFloat, true, 1e308, "|;"},
      {L"1e-4000", evtFloat, true, 0, "|;"},
      {L"2E", evtFloat, true, 2, "|E;"},
      {L"2em", evtFloat, true, 2, "|em;"},
      {L"2e+", evtFloat, false, 0, ""},
      {L"1e5000", evtInteger, false, 0, "|e;"},
      {L"99999999999999999999", evtInteger, false, 0, "|;"},
      {L"99999999999999999999", evtFloat, true, 1e20, "|;"},
      {L"1e300 * 1e300", evtFloat, false, 0, "|;|;"},
      {L"FF", evtHex, true, 255, "|;"},
      {L"ff", evtHex, false, 0, ""},
      {L"x FF h", evtHex, true, 255, "x|h;"},
      {L"FFFFFFFFFFFFFFFF", evtHex, true, -1, "|;"},
      {L"8000000000000000", evtHex, true, -9223372036854775808.0, "|;"},
      {L"0000000000000000FF", evtHex, true, 255, "|;"},
      {L"10000000000000000", evtHex, false, 0, ""},
      {L"\u00b5m 3", evtInteger, true, 3, "\xb5m|;"},
  };
  for (const TParseCase& c : cases) {
    std::string affixes;
    // Records the words and leaves the number alone, which is why "10 mm + 2 cm" adds up to 12.
    // Failing texts may still leave entries, for the numbers read before the failure.
    const TSpinConvert convert = [&](const String& Prefix, const String& Postfix, double&) {
      for (wchar_t ch : Prefix + L"|" + Postfix) affixes += char(ch);
      affixes += ';';
      return true;
    };
    // Starts at a value other than 0, so that the check after a failed read proves the parser
    // wrote the 0.
    double value = -1;
    EXPECT_EQ(ParseSpinText(c.Text, c.Type, convert, value), c.Ok) << Narrow(c.Text);
    EXPECT_EQ(value, c.Ok ? c.Value : 0) << Narrow(c.Text);
    EXPECT_EQ(affixes, c.Affixes) << Narrow(c.Text);
  }
}

TEST_F(SpinText, TheConversionMayChangeOrRefuseEachNumber) {
  // Runs once per number, before the operation: 1 in becomes 25.4, and adding 4.6 gives 30.
  // Returning false refuses the whole text.
  const TSpinConvert inches = [](const String&, const String& Postfix, double& Value) {
    if (Postfix == L"in") Value *= 25.4;
    return Postfix != L"kg";
  };
  double value = 0;
  EXPECT_TRUE(ParseSpinText(L"1 in + 4.6", evtFloat, inches, value));
  EXPECT_DOUBLE_EQ(value, 30);
  EXPECT_FALSE(ParseSpinText(L"10 kg", evtFloat, inches, value));
  // Without a conversion the unit word is accepted and ignored.
  EXPECT_TRUE(ParseSpinText(L"10 kg", evtFloat, nullptr, value));
  EXPECT_EQ(value, 10);
}

TEST_F(SpinText, TheFractionFollowsTheLocalesSeparatorOnly) {
  vcl::SetDecimalSeparator(L',');
  double value = 0;
  EXPECT_TRUE(ParseSpinText(L"1,5", evtFloat, nullptr, value));
  EXPECT_EQ(value, 1.5);
  EXPECT_FALSE(ParseSpinText(L"1.5", evtFloat, nullptr, value));
  TSpinTextFormat format;
  format.ValueType = evtFloat;
  // Two decimals are the format's default; Decimal is not set here.
  EXPECT_EQ(FormatSpinValue(1.5, format), L"1,50");
}

TEST_F(SpinText, AUnitTextHoldsNoNumberCharacter) {
  // ABCDEF passes although the letters are hexadecimal digits: the rule does not depend on the
  // value type.
  for (const wchar_t* valid : {L"", L"mm", L"$", L"%", L"ABCDEF", L"\u00b0C", L"#"})
    EXPECT_TRUE(IsValidSpinAffix(valid)) << Narrow(valid);
  // Digits, blanks and operator signs would make the written text ambiguous to read back. The
  // comma is refused even though the separator is a point here.
  for (const wchar_t* invalid : {L"1st", L" mm", L"mm ", L"a-b", L"x^2", L"m/s", L"a,b", L"\t"})
    EXPECT_FALSE(IsValidSpinAffix(invalid)) << Narrow(invalid);
  // Built with a length, because a plain literal would end at the NUL and test the empty text
  // instead.
  EXPECT_FALSE(IsValidSpinAffix(String(1, L'\0')));
}

// ---- Fuzz ------------------------------------------------------------------------------------

// Random and hostile texts: number-like runs, every Unicode plane and lone surrogates, NUL
// characters, huge exponents, only signs and separators, and now and then 100,000 characters.
class THostileTexts {
 public:
  explicit THostileTexts(uint32_t Seed) : FRandom(Seed) {}

  // Each text depends on all the draws before it, not just on Index, so repeating one means
  // running the sequence from the start with the same seed. Index only decides when a long text is
  // due: 50 times in a million.
  String Next(uint64_t Index) {
    if (Index % 20000 == 19999) return Long();
    switch (Pick(6)) {
      case 0:
        return FromAlphabet(L"0123456789.,+-*/^eE \tABCDFabmx$\u00b5", Pick(24));
      case 1:
        return AnyUnits(Pick(16));
      case 2: {
        String s = FromAlphabet(L"0123456789", 1 + Pick(4)) + (Pick(2) ? L"e" : L"E");
        if (Pick(2)) s += Pick(2) ? L"-" : L"+";
        return s + FromAlphabet(L"0123456789", 1 + Pick(30)) + FromAlphabet(L" *+-/e9", Pick(4));
      }
      case 3:
        return FromAlphabet(L"+-*/.,^ \t", Pick(12));
      case 4:
        return FromAlphabet(String(L"1.e-+ \0\0F", 9), Pick(12));
      // The explicit length of 9 keeps the two NULs and the F after them in the alphabet.
      default:
        return FromAlphabet(L"0123456789ABCDEF", Pick(24)) + FromAlphabet(L" +-*/Fh", Pick(3)) +
               FromAlphabet(L"0123456789ABCDEF", Pick(20));
    }
  }

 private:
  // Gives 0 to N - 1, so N must not be 0. The slight bias of the remainder does not matter here.
  unsigned Pick(unsigned N) { return unsigned(FRandom() % N); }
  String FromAlphabet(const String& Alphabet, unsigned Length) {
    String s(Length, L' ');
    for (wchar_t& c : s) c = Alphabet[Pick(unsigned(Alphabet.size()))];
    return s;
  }
  // Code points of every plane, as surrogate pairs above the first, with lone halves between.
  String AnyUnits(unsigned Length) {
    String s;
    for (unsigned i = 0; i < Length; ++i) {
      const uint32_t plane = Pick(17), point = (plane << 16) | Pick(0x10000);
      if (Pick(8) == 0)
        s += wchar_t(0xD800 + Pick(0x800));  // a lone surrogate
      else if (point < 0x10000)
        s += wchar_t(point);
      else {
        // Splits the 20 bits above 0x10000 into two halves of 10. For U+1F600 the rest is 0xF600,
        // giving 0xD83D and 0xDE00.
        s += wchar_t(0xD800 + ((point - 0x10000) >> 10));
        s += wchar_t(0xDC00 + ((point - 0x10000) & 0x3FF));
      }
    }
    return s;
  }
  String Long() {
    switch (Pick(3)) {
      case 0:
        return FromAlphabet(L"0123456789", 100000);
      case 1:
        // Two characters plus 99,998 digits keep the length at 100,000.
        return L"1." + FromAlphabet(L"0123456789", 99998);
      default:
        return FromAlphabet(L"m0 +", 100000);
    }
  }
  std::mt19937 FRandom;
};

TEST(SpinTextFuzz, AMillionHostileTextsNeverLoseTheLastGoodValue) {
  constexpr uint32_t kSeed = 20261221;
  constexpr uint64_t kTexts = 1000000;
  THostileTexts texts(kSeed);
  TKovaSpinEditItem integer(nullptr), real(nullptr), hex(nullptr);
  real.SetValueType(evtFloat);
  hex.SetValueType(evtHex);
  // Only this item is given limits, so that many of its typed numbers must be clamped.
  integer.SetMinValue(-1000);
  integer.SetMaxValue(1000);
  TKovaSpinEditItem* items[] = {&integer, &real, &hex};
  for (uint64_t i = 0; i < kTexts; ++i) {
    const String text = texts.Next(i);
    // Neither 20,000 nor 4,096 is divisible by 3, so the long texts and the periodic rewrite below
    // also reach all three items in turn.
    TKovaSpinEditItem& item = *items[i % 3];
    const double before = item.LastGoodValue();
    double parsed = 0;
    // The items have no conversion handler, so parsing with nullptr gives the number the item
    // should have read.
    const bool ok = ParseSpinText(text, item.ValueType(), nullptr, parsed);
    item.HandleEditChange(nullptr, text);
    const double after = item.LastGoodValue();
    // A text that reads must leave its clamped number behind; one that does not must leave the old
    // value untouched.
    const double expected = ok ? item.ClampValue(parsed) : before;
    // The values are compared exactly, since both sides come from the same parse and clamp.
    if (!std::isfinite(after) || after != expected || (ok && !std::isfinite(parsed))) {
      // Stops at the first mismatch; the seed and index are what is needed to reach the same text
      // again.
      FAIL() << "seed " << kSeed << ", text " << i << " (" << text.size() << " units, \""
             << Narrow(text.substr(0, 60)) << "\"): ok " << ok << ", last good " << before << " -> "
             << after;
    }
    // What Enter does with it: the last good value is written again, and reads back.
    if (i % 4096 == 0) item.SetValue(item.LastGoodValue());
  }
}

}  // namespace
