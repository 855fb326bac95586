// The spin edit's texts.
#include "items/KovaExtItemsSpinText.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "vcl/SysUtils.h"

namespace kova {

using vcl::String;

namespace {

// 2^63: the 64-bit range is [-2^63, 2^63).
constexpr double TwoPow63 = 9223372036854775808.0;
// ReadDecimal compares the exponent's digits with this before the conversion, without regard to
// its sign, so "1e-5000" is refused just as "1e5000" is.
constexpr int ExponentLimit = 5000;

bool IsBlank(wchar_t C) { return C == L'\t' || C == L' '; }
bool IsDigit(wchar_t C) { return C >= L'0' && C <= L'9'; }
bool IsHexLetter(wchar_t C) { return C >= L'A' && C <= L'F'; }

// Control characters and blanks, "*+,-./", the digits and "^" end a unit text; in hexadecimal
// the digits "A".."F" too.
bool IsNumberChar(wchar_t C, bool Hex) {
  // Only upper-case letters count as hexadecimal digits, so in evtHex "FFh" reads as the number FF
  // with the postfix "h".
  return C <= 32 || (C >= 42 && C <= 57) || C == L'^' || (Hex && IsHexLetter(C));
}

// The bounds differ because -2^63 is a 64-bit integer and 2^63 is one past the largest. The test
// is made on the rounded value, as rounding can carry a number over the edge.
bool FitsIn64Bits(double Value) {
  const double rounded = std::nearbyint(Value);
  return rounded >= -TwoPow63 && rounded < TwoPow63;
}

// A cursor, FPos, moves once over the text from left to right, and each reading method leaves it
// behind what it took. The text and the converter are held by reference, so a reader must not
// outlive them, and it serves for one Read.
class TSpinReader {
 public:
  TSpinReader(const String& Text, TSEValueType ValueType, const TSpinConvert& Convert)
      : FText(Text),
        FHex(ValueType == evtHex),
        FFloat(ValueType == evtFloat),
        FSeparator(vcl::DecimalSeparator()),
        FConvert(Convert) {}

  // The sign is applied after the converter has seen the bare number: "-5 mm * 2" hands 5 and "mm"
  // to FConvert, makes it -5, then multiplies to -10. The second number takes no sign, so "5*-2"
  // fails. Value may already be written when this returns False.
  bool Read(double& Value) {
    SkipBlanks();
    double sign = 1;
    if (Peek() == L'-' || Peek() == L'+') {
      if (Peek() == L'-') sign = -1;
      ++FPos;
      SkipBlanks();
    }
    double n = 0;
    if (!ReadConverted(n)) return false;
    Value = sign * n;
    const wchar_t op = Peek();
    if (op == L'*' || op == L'+' || op == L'-' || op == L'/') {
      ++FPos;
      SkipBlanks();
      double m = 0;
      if (!ReadConverted(m)) return false;
      switch (op) {
        case L'*':
          Value *= m;
          break;
        case L'+':
          Value += m;
          break;
        case L'-':
          Value -= m;
          break;
        default:
          // Tested after the conversion, so a converter that turns the divisor into 0 is caught
          // too.
          if (m == 0) return false;
          Value /= m;
      }
    }
    // Text left over refuses the whole: "1+2+3" stops at the second "+". The finite test catches
    // an overflow in the operation, such as 1e308*10.
    if (FPos != FText.size() || !std::isfinite(Value)) return false;
    // The integer types are checked for range but not rounded here: "5/2" gives 2.5.
    return FFloat || FitsIn64Bits(Value);
  }

 private:
  // The null returned at the end is no digit, sign or operator, so callers can compare without
  // testing for the end first.
  wchar_t Peek() const { return FPos < FText.size() ? FText[FPos] : L'\0'; }
  bool AtEnd() const { return FPos >= FText.size(); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(FText[FPos])) ++FPos;
  }
  String ReadAffix() {
    const size_t start = FPos;
    while (!AtEnd() && !IsNumberChar(FText[FPos], FHex)) ++FPos;
    return FText.substr(start, FPos - start);
  }
  // Appends the run of decimal digits to Digits; the number of digits read.
  size_t ReadDigits(std::string& Digits) {
    const size_t start = FPos;
    while (!AtEnd() && IsDigit(FText[FPos])) Digits += char(FText[FPos++]);
    return FPos - start;
  }

  // Each number is converted before the operation. With a converter that turns inches into
  // millimetres, "1 in + 2 mm" becomes 25.4 + 2 = 27.4.
  bool ReadConverted(double& N) {
    String prefix, postfix;
    if (!ReadNumber(prefix, postfix, N)) return false;
    return !FConvert || FConvert(prefix, postfix, N);
  }

  bool ReadNumber(String& Prefix, String& Postfix, double& N) {
    Prefix = ReadAffix();
    SkipBlanks();
    if (!(FHex ? ReadHex(N) : ReadDecimal(N))) return false;
    SkipBlanks();
    Postfix = ReadAffix();
    SkipBlanks();
    return true;
  }

  // Up to 16 significant digits into 64 bits, read as two's complement; more overflow.
  bool ReadHex(double& N) {
    if (!IsDigit(Peek()) && !IsHexLetter(Peek())) return false;
    uint64_t value = 0;
    int significant = 0;
    for (; !AtEnd() && (IsDigit(FText[FPos]) || IsHexLetter(FText[FPos])); ++FPos) {
      const wchar_t c = FText[FPos];
      const unsigned digit = IsDigit(c) ? unsigned(c - L'0') : unsigned(c - L'A' + 10);
      // Leading zeros do not count towards the 16 digits; more digits only shift the top bits out
      // of the unsigned value, and the check after the loop refuses them.
      if (significant > 0 || digit != 0) ++significant;
      value = (value << 4) | digit;
    }
    if (significant > 16) return false;
    // The signed cast makes sixteen "F" digits read as -1, the counterpart of how FormatSpinValue
    // writes -1.
    N = double(int64_t(value));
    return true;
  }

  // The digits go to the C library's conversion as one text, so that long runs and exponents
  // are rounded once.
  bool ReadDecimal(double& N) {
    if (!FFloat && !IsDigit(Peek())) return false;
    std::string number;
    size_t digits = ReadDigits(number);
    // The separator becomes "." for strtod whatever FSeparator is. Digits may be absent on one
    // side of it (".5" and "5." both read), but a separator alone leaves digits at 0 and fails.
    if (FFloat && Peek() == FSeparator) {
      ++FPos;
      number += '.';
      digits += ReadDigits(number);
    }
    if (digits == 0) return false;
    // An "e" is an exponent only when a sign or digit follows; otherwise it is left for the
    // postfix, so "5em" is 5 with "em". Once a sign is taken there is no way back: "5e+" fails.
    if (FFloat && (Peek() == L'E' || Peek() == L'e') && FPos + 1 < FText.size()) {
      const wchar_t next = FText[FPos + 1];
      if (next == L'+' || next == L'-' || IsDigit(next)) {
        FPos += 1;
        number += 'e';
        if (Peek() == L'+' || Peek() == L'-') number += char(FText[FPos++]);
        std::string exponent;
        if (ReadDigits(exponent) == 0) return false;
        // Leading zeros are skipped, so "1e00005" is 1e5. The length is tested first, which keeps
        // std::stoi from throwing on a long run of digits.
        const size_t first = exponent.find_first_not_of('0');
        if (first != std::string::npos &&
            (exponent.size() - first > 4 || std::stoi(exponent.substr(first)) >= ExponentLimit))
          return false;
        number += exponent;
      }
    }
    N = std::strtod(number.c_str(), nullptr);
    return std::isfinite(N);
  }

  const String& FText;
  const bool FHex, FFloat;
  const wchar_t FSeparator;
  const TSpinConvert& FConvert;
  size_t FPos = 0;
};

}  // namespace

String FormatSpinValue(double Value, const TSpinTextFormat& Format) {
  String text;
  switch (Format.ValueType) {
    case evtFloat:
      text = vcl::FloatToStrF(Value, vcl::ffFixed, 15, Format.Decimal);
      break;
    case evtHex:
      text = vcl::IntToHex(vcl::Round(Value), 1);
      break;
    case evtInteger:
      text = vcl::IntToStr(vcl::Round(Value));
      break;
  }
  // The blank belongs to the unit text: with no prefix, SpaceAfterPrefix adds nothing. The same
  // holds for the postfix below.
  if (!Format.Prefix.empty()) text = Format.Prefix + (Format.SpaceAfterPrefix ? L" " : L"") + text;
  if (!Format.Postfix.empty()) text += (Format.SpaceBeforePostfix ? L" " : L"") + Format.Postfix;
  return text;
}

bool ParseSpinText(const String& Text, TSEValueType ValueType, const TSpinConvert& Convert,
                   double& Value) {
  Value = 0;
  if (Text.empty()) return false;
  double value = 0;
  // Read works on a local because it can fail after storing a partial result: "5/0" leaves 5
  // there, while the caller still gets 0.
  if (!TSpinReader(Text, ValueType, Convert).Read(value)) return false;
  Value = value;
  return true;
}

// An empty text passes; FormatSpinValue then writes no unit.
bool IsValidSpinAffix(const String& Affix) {
  for (wchar_t c : Affix)
    if (IsNumberChar(c, false)) return false;
  return true;
}

}  // namespace kova
