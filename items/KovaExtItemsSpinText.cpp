// The spin edit's texts.
#include "items/KovaExtItemsSpinText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "vcl/SysUtils.h"

namespace kova {

using vcl::String;

namespace {

// 2^63: the 64-bit range is [-2^63, 2^63).
constexpr double TwoPow63 = 9223372036854775808.0;
constexpr int ExponentLimit = 5000;
constexpr size_t MaxDigits = 40;

bool IsBlank(wchar_t C) { return C == L'\t' || C == L' '; }
bool IsDigit(wchar_t C) { return C >= L'0' && C <= L'9'; }
bool IsHexLetter(wchar_t C) { return C >= L'A' && C <= L'F'; }

// Control characters and blanks, "*+,-./", the digits and "^" end a unit text; in hexadecimal
// the digits "A".."F" too.
bool IsNumberChar(wchar_t C, bool Hex) {
  return C <= 32 || (C >= 42 && C <= 57) || C == L'^' || (Hex && IsHexLetter(C));
}

bool FitsIn64Bits(double Value) {
  const double rounded = std::nearbyint(Value);
  return rounded >= -TwoPow63 && rounded < TwoPow63;
}

class TSpinReader {
 public:
  TSpinReader(const String& Text, TSEValueType ValueType, const TSpinConvert& Convert)
      : FText(Text), FHex(ValueType == evtHex), FFloat(ValueType == evtFloat), FConvert(Convert) {}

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
          if (m == 0) return false;
          Value /= m;
      }
    }
    if (FPos != FText.size() || !std::isfinite(Value)) return false;
    return FFloat || FitsIn64Bits(Value);
  }

 private:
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
      if (significant > 0 || digit != 0) ++significant;
      value = (value << 4) | digit;
    }
    if (significant > 16) return false;
    N = double(int64_t(value));
    return true;
  }

  // The significant digits read so far (at most MaxDigits: more cannot change a double) and the
  // power of ten they are scaled by.
  struct TDigits {
    std::string Mantissa;
    long Scale = 0;
    size_t Count = 0;
  };

  void ReadRun(TDigits& D, bool Fraction) {
    for (; !AtEnd() && IsDigit(FText[FPos]); ++FPos, ++D.Count) {
      const char c = char(FText[FPos]);
      if (D.Mantissa.empty() && c == '0') {
        if (Fraction) --D.Scale;
      } else if (D.Mantissa.size() < MaxDigits) {
        D.Mantissa += c;
        if (Fraction) --D.Scale;
      } else if (!Fraction) {
        ++D.Scale;
      }
    }
  }

  // The digits go to the C library's conversion as one text, so that the value is rounded once.
  bool ReadDecimal(double& N) {
    if (!FFloat && !IsDigit(Peek())) return false;
    TDigits digits;
    ReadRun(digits, false);
    if (FFloat && !AtEnd() && Peek() == vcl::DecimalSeparator()) {
      ++FPos;
      ReadRun(digits, true);
    }
    if (digits.Count == 0) return false;
    long exponent = 0;
    if (FFloat && (Peek() == L'E' || Peek() == L'e') && FPos + 1 < FText.size()) {
      const wchar_t next = FText[FPos + 1];
      if (next == L'+' || next == L'-' || IsDigit(next)) {
        ++FPos;
        const bool negative = Peek() == L'-';
        if (Peek() == L'+' || Peek() == L'-') ++FPos;
        if (!IsDigit(Peek())) return false;
        for (; !AtEnd() && IsDigit(FText[FPos]); ++FPos)
          exponent = std::min<long>(exponent * 10 + (FText[FPos] - L'0'), ExponentLimit);
        if (exponent >= ExponentLimit) return false;
        if (negative) exponent = -exponent;
      }
    }
    N = 0;
    if (digits.Mantissa.empty()) return true;
    const std::string number = digits.Mantissa + "e" + std::to_string(digits.Scale + exponent);
    N = std::strtod(number.c_str(), nullptr);
    return std::isfinite(N);
  }

  const String& FText;
  const bool FHex, FFloat;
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
  if (!Format.Prefix.empty()) text = Format.Prefix + (Format.SpaceAfterPrefix ? L" " : L"") + text;
  if (!Format.Postfix.empty()) text += (Format.SpaceBeforePostfix ? L" " : L"") + Format.Postfix;
  return text;
}

bool ParseSpinText(const String& Text, TSEValueType ValueType, const TSpinConvert& Convert,
                   double& Value) {
  Value = 0;
  if (Text.empty()) return false;
  double value = 0;
  if (!TSpinReader(Text, ValueType, Convert).Read(value)) return false;
  Value = value;
  return true;
}

bool IsValidSpinAffix(const String& Affix) {
  for (wchar_t c : Affix)
    if (IsNumberChar(c, false)) return false;
  return true;
}

}  // namespace kova
