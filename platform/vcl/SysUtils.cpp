/*
 * Compares strings, turns numbers into text, fills format strings, rounds doubles to integers and
 * reads the Windows version. Floating-point output goes through one decimal form: ToDecimal splits
 * the double into digits and an exponent, RoundDigits shortens them, and a layout routine for the
 * chosen format writes them out. FormatArgs runs a parser that walks the format string once, takes
 * arguments in turn and hands floats to FloatToStrF. The separator set by SetDecimalSeparator is
 * shared by all conversions.
 */
#include "vcl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>

namespace vcl {

// ---- Comparison ------------------------------------------------------------------------------

namespace {
wchar_t FoldAsciiUpper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? wchar_t(c - (L'a' - L'A')) : c;
}

int CompareLocale(const String& S1, const String& S2, DWORD Flags) {
  // Explicit lengths let strings with embedded nulls compare in full. CompareStringW returns 1, 2
  // or 3 for less, equal or greater and 0 for failure, so taking off CSTR_EQUAL gives -1, 0 or 1
  // once failure is ruled out.
  int result = CompareStringW(LOCALE_USER_DEFAULT, Flags, S1.data(), int(S1.size()), S2.data(),
                              int(S2.size()));
  Win32Check(result != 0, L"CompareStringW");
  return result - CSTR_EQUAL;
}
}  // namespace

int CompareText(const String& S1, const String& S2) {
  size_t n = std::min(S1.size(), S2.size());
  for (size_t i = 0; i < n; ++i) {
    int diff = int(FoldAsciiUpper(S1[i])) - int(FoldAsciiUpper(S2[i]));
    if (diff != 0) return diff;
  }
  return S1.size() < S2.size() ? -1 : S1.size() > S2.size() ? 1 : 0;
}

bool SameText(const String& S1, const String& S2) {
  return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

int AnsiCompareText(const String& S1, const String& S2) {
  return CompareLocale(S1, S2, NORM_IGNORECASE);
}

int AnsiCompareStr(const String& S1, const String& S2) { return CompareLocale(S1, S2, 0); }

bool AnsiSameText(const String& S1, const String& S2) { return AnsiCompareText(S1, S2) == 0; }

bool AnsiSameStr(const String& S1, const String& S2) { return AnsiCompareStr(S1, S2) == 0; }

bool AnsiStartsText(const String& SubText, const String& Text) {
  if (SubText.size() > Text.size()) return false;
  return AnsiCompareText(SubText, Text.substr(0, SubText.size())) == 0;
}

// ---- Numbers as text -------------------------------------------------------------------------

String HexDigits(uint64_t Value, int Digits) {
  String result;
  // Digits come out lowest first, hence the insertion at the front. The loop runs once even for
  // zero, which gives "0"; 255 with Digits 4 becomes "FF" and then "00FF".
  do {
    result.insert(result.begin(), L"0123456789ABCDEF"[Value & 15]);
    Value >>= 4;
  } while (Value != 0);
  if (int(result.size()) < Digits) result.insert(0, size_t(Digits) - result.size(), L'0');
  return result;
}

namespace {

wchar_t gDecimalSeparator = 0;

// A finite value as decimal digits: |value| = 0.D1D2D3... * 10^Exponent, without trailing
// zeros; no digits at all for zero.
struct TDecimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

// 18 significant digits, as many as the conversions ever keep.
TDecimal ToDecimal(double Value) {
  TDecimal d;
  d.Negative = std::signbit(Value);
  char buffer[40];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(Value),
                           std::chars_format::scientific, 17)
                 .ptr;
  std::string text(buffer, end);  // d.ddddddddddddddddde+XX
  // Only finite values have an exponent to find here. 12.5 prints as 1.25 with padding zeros and
  // e+01; without the point the digits begin 125, and the exponent becomes 2 because the form is
  // 0.125 * 10^2.
  size_t e = text.find('e');
  d.Digits = text.substr(0, 1) + text.substr(2, e - 2);
  d.Exponent = std::stoi(text.substr(e + 1)) + 1;
  return d;
}

void StripZeros(TDecimal& d) {
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  // Zero gets the default form, without sign or exponent, so the layouts need not tell -0.0 from
  // 0.0.
  if (d.Digits.empty()) d = TDecimal{};
}

// Keeps Count significant digits, rounding half away from zero.
void RoundDigits(TDecimal& d, int Count) {
  // A negative Count means the value is below a tenth of the last place kept: 0.001 to one decimal
  // asks for -2 + 1 = -1 digits and becomes zero.
  if (Count < 0) {
    d = TDecimal{};
    return;
  }
  if (size_t(Count) < d.Digits.size()) {
    bool up = d.Digits[size_t(Count)] >= '5';
    d.Digits.resize(size_t(Count));
    if (up) {
      // Nines turn to zeros up to the first digit that can grow. If all are nines, 999 becomes
      // 1000 with the exponent one higher, and StripZeros leaves 1. With Count 0 no digits remain,
      // and the same branch turns 0.6 into 1.
      size_t i = d.Digits.size();
      while (i > 0 && d.Digits[i - 1] == '9') d.Digits[--i] = '0';
      if (i == 0) {
        d.Digits.insert(d.Digits.begin(), '1');
        ++d.Exponent;
      } else {
        ++d.Digits[i - 1];
      }
    }
  }
  StripZeros(d);
}

// Places outside the stored digits read as zero. This supplies the zeros after the point of a
// small number, where Index is negative, and the padding behind the last digit.
wchar_t DigitAt(const TDecimal& d, int Index) {
  return Index >= 0 && size_t(Index) < d.Digits.size() ? wchar_t(d.Digits[size_t(Index)]) : L'0';
}

String ExponentText(int Exponent, int MinDigits, bool PlusSign) {
  String digits = std::to_wstring(std::abs(Exponent));
  if (int(digits.size()) < MinDigits) digits.insert(0, size_t(MinDigits) - digits.size(), L'0');
  return String(L"E") + (Exponent < 0 ? L"-" : PlusSign ? L"+" : L"") + digits;
}

String Sign(const TDecimal& d) { return d.Negative && !d.Digits.empty() ? L"-" : L""; }

String FormatGeneral(TDecimal d, int Precision, int Digits) {
  RoundDigits(d, Precision);
  if (d.Digits.empty()) return L"0";
  String result = Sign(d);
  int count = int(d.Digits.size());
  // The exponent is one more than that of scientific notation, hence the - 1 below. 0.0001 has -3
  // and is still written plainly, while 0.00001 has -4 and becomes 1E-5. The test follows the
  // rounding, as a carry can raise the exponent.
  if (d.Exponent > Precision || d.Exponent < -3) {
    result += DigitAt(d, 0);
    if (count > 1) {
      result += DecimalSeparator();
      for (int i = 1; i < count; ++i) result += DigitAt(d, i);
    }
    return result + ExponentText(d.Exponent - 1, Digits, false);
  }
  if (d.Exponent <= 0) result += L'0';
  for (int i = 0; i < d.Exponent; ++i) result += DigitAt(d, i);
  if (count > d.Exponent) {
    result += DecimalSeparator();
    for (int i = d.Exponent; i < count; ++i) result += DigitAt(d, i);
  }
  return result;
}

String FormatExponent(TDecimal d, int Precision, int Digits) {
  RoundDigits(d, Precision);
  String result = Sign(d) + DigitAt(d, 0);
  if (Precision > 1) {
    result += DecimalSeparator();
    for (int i = 1; i < Precision; ++i) result += DigitAt(d, i);
  }
  // Zero has no leading digit to count from, so its exponent is written as 0 and not as -1.
  return result + ExponentText(d.Digits.empty() ? 0 : d.Exponent - 1, Digits, true);
}

String FormatFixed(const TDecimal& Value, int Precision, int Digits) {
  TDecimal d = Value;
  // Exponent plus Digits counts the significant digits up to the last decimal: 12.345 with 2
  // decimals keeps 2 + 2 = 4, unless Precision allows fewer. FormatGeneral gets the untouched
  // Value, so that nothing is rounded twice.
  RoundDigits(d, std::min(Precision, d.Exponent + Digits));
  if (d.Exponent > Precision) return FormatGeneral(Value, Precision, 0);
  String result = Sign(d);
  if (d.Exponent <= 0 || d.Digits.empty()) result += L'0';
  for (int i = 0; i < d.Exponent && !d.Digits.empty(); ++i) result += DigitAt(d, i);
  if (Digits > 0) {
    result += DecimalSeparator();
    int first = d.Digits.empty() ? 0 : d.Exponent;
    for (int k = 0; k < Digits; ++k) result += DigitAt(d, first + k);
  }
  return result;
}

}  // namespace

String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
  // NaN and the infinities must leave here, because ToDecimal can only take apart a number with an
  // exponent.
  if (std::isnan(Value)) return L"NAN";
  if (std::isinf(Value)) return Value < 0 ? L"-INF" : L"INF";
  Precision = std::clamp(Precision, 1, 18);
  TDecimal d = ToDecimal(Value);
  switch (Format) {
    case ffExponent:
      return FormatExponent(d, Precision, std::clamp(Digits, 0, 4));
    case ffFixed:
      return FormatFixed(d, Precision, std::clamp(Digits, 0, 18));
    case ffGeneral:
      break;
  }
  return FormatGeneral(d, Precision, std::clamp(Digits, 0, 4));
}

wchar_t DecimalSeparator() {
  if (gDecimalSeparator) return gDecimalSeparator;
  wchar_t buffer[8] = {};
  // The returned length includes the terminating null, so more than 1 means there is a character
  // to use.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 1) return buffer[0];
  return L'.';
}

void SetDecimalSeparator(wchar_t Value) { gDecimalSeparator = Value; }

// ---- Format ----------------------------------------------------------------------------------

namespace {

// FPos is the next character to read and FArgIndex the next argument to take. The format and the
// arguments are only referred to, so both must outlive the object.
class TFormatter {
 public:
  TFormatter(const String& Fmt, std::span<const TFormatArg> Args) : FFmt(Fmt), FArgs(Args) {}

  String Run() {
    String result;
    while (FPos < FFmt.size()) {
      size_t percent = FFmt.find(L'%', FPos);
      if (percent == String::npos) percent = FFmt.size();
      result.append(FFmt, FPos, percent - FPos);
      FPos = percent;
      if (FPos < FFmt.size()) result += Specifier();
    }
    return result;
  }

 private:
  [[noreturn]] void Invalid() const {
    throw EConvertError(L"Format '" + FFmt + L"' invalid or incompatible with argument");
  }

  wchar_t Peek() const { return FPos < FFmt.size() ? FFmt[FPos] : L'\0'; }

  const TFormatArg& NextArg() {
    if (FArgIndex >= FArgs.size()) throw EConvertError(L"No argument for format '" + FFmt + L"'");
    return FArgs[FArgIndex++];
  }

  // Digits, "*" (an integer argument) or nothing (-1).
  int Number() {
    if (Peek() == L'*') {
      ++FPos;
      const TFormatArg& arg = NextArg();
      if (!arg.IsInteger() || arg.Int() < 0 || arg.Int() > 0xFFFF) Invalid();
      return int(arg.Int());
    }
    if (Peek() < L'0' || Peek() > L'9') return -1;
    int value = 0;
    while (Peek() >= L'0' && Peek() <= L'9') {
      value = value * 10 + (Peek() - L'0');
      if (value > 0xFFFF) Invalid();
      ++FPos;
    }
    return value;
  }

  String Specifier() {
    ++FPos;  // '%'
    if (Peek() == L'%') {
      ++FPos;
      return L"%";
    }
    // The first number can be an index or a width, and only a following colon tells which. In
    // "%1:5d" the 1 moves FArgIndex, a fresh width 5 is read, and later specifiers go on from
    // argument 2.
    int width = Number();
    if (Peek() == L':') {
      if (width < 0) Invalid();
      ++FPos;
      FArgIndex = size_t(width);
      width = -1;
    }
    bool left = false;
    if (width < 0) {
      if (Peek() == L'-') {
        left = true;
        ++FPos;
      }
      width = Number();
    }
    int precision = -1;
    if (Peek() == L'.') {
      ++FPos;
      // A point without a number means precision 0, unlike no point at all, which leaves -1 and
      // the type's default.
      precision = std::max(Number(), 0);
    }
    wchar_t type = Peek();
    if (type == L'\0') Invalid();
    ++FPos;
    String text = Convert(wchar_t(towlower(type)), NextArg(), precision);
    if (width > int(text.size())) {
      size_t pad = size_t(width) - text.size();
      if (left)
        text.append(pad, L' ');
      else
        text.insert(0, pad, L' ');
    }
    return text;
  }

  String Convert(wchar_t Type, const TFormatArg& Arg, int Precision) {
    switch (Type) {
      case L'd':
      case L'u':
        if (!Arg.IsInteger()) Invalid();
        return Decimal(Arg, Type == L'u', Precision);
      case L'x': {
        if (!Arg.IsInteger()) Invalid();
        // Int holds 64 bits with the sign extended. Cutting a 32-bit kind back keeps -1 at
        // FFFFFFFF instead of sixteen Fs.
        bool wide = Arg.Kind() == TFormatArg::fkInt64 || Arg.Kind() == TFormatArg::fkUInt64;
        uint64_t bits = uint64_t(Arg.Int());
        return HexDigits(wide ? bits : uint32_t(bits), Precision);
      }
      case L's': {
        if (Arg.Kind() != TFormatArg::fkString) Invalid();
        std::wstring_view text = Arg.Text();
        if (Precision >= 0 && size_t(Precision) < text.size())
          text = text.substr(0, size_t(Precision));
        return String(text);
      }
      case L'f':
        if (Arg.Kind() != TFormatArg::fkFloat) Invalid();
        return FloatToStrF(Arg.Float(), ffFixed, 15, Precision < 0 ? 2 : Precision);
      case L'e':
        if (Arg.Kind() != TFormatArg::fkFloat) Invalid();
        return FloatToStrF(Arg.Float(), ffExponent, Precision < 0 ? 15 : Precision, 3);
      default:
        Invalid();
    }
  }

  static String Decimal(const TFormatArg& Arg, bool AsUnsigned, int Precision) {
    bool negative = false;
    uint64_t magnitude = 0;
    switch (Arg.Kind()) {
      case TFormatArg::fkInt32:
        if (AsUnsigned) {
          magnitude = uint32_t(Arg.Int());
          break;
        }
        [[fallthrough]];
      case TFormatArg::fkInt64:
        negative = !AsUnsigned && Arg.Int() < 0;
        // Negating as unsigned also works for the lowest 64-bit value, whose magnitude
        // 9223372036854775808 does not fit int64_t.
        magnitude = negative ? 0 - uint64_t(Arg.Int()) : uint64_t(Arg.Int());
        break;
      default:
        magnitude = uint64_t(Arg.Int());
        break;
    }
    String digits = std::to_wstring(magnitude);
    if (int(digits.size()) < Precision) digits.insert(0, size_t(Precision) - digits.size(), L'0');
    return negative ? L"-" + digits : digits;
  }

  const String& FFmt;
  std::span<const TFormatArg> FArgs;
  size_t FPos = 0;
  size_t FArgIndex = 0;
};

}  // namespace

String FormatArgs(const String& Fmt, std::span<const TFormatArg> Args) {
  return TFormatter(Fmt, Args).Run();
}

// ---- Rounding --------------------------------------------------------------------------------

namespace {
[[noreturn]] void InvalidOp() { throw EInvalidOp(L"Invalid floating point operation"); }

// The upper bound is exclusive because the largest int64_t has no exact double: the nearest one is
// 2^63, which is already too big.
int64_t ToInt64(double Whole) {
  // NaN fails both comparisons.
  if (!(Whole >= -9223372036854775808.0 && Whole < 9223372036854775808.0)) InvalidOp();
  return int64_t(Whole);
}

int ToInt32(double Whole) {
  // Both limits are exact doubles, so here they are inclusive.
  if (!(Whole >= -2147483648.0 && Whole <= 2147483647.0)) InvalidOp();
  return int(Whole);
}
}  // namespace

int64_t Round(double Value) { return ToInt64(std::nearbyint(Value)); }
int64_t Trunc(double Value) { return ToInt64(std::trunc(Value)); }
int Floor(double Value) { return ToInt32(std::floor(Value)); }
int Ceil(double Value) { return ToInt32(std::ceil(Value)); }

// ---- Platform --------------------------------------------------------------------------------

namespace {
// RtlGetVersion tells the real version; GetVersionEx answers what the manifest declares.
const OSVERSIONINFOW& SystemVersion() {
  static const OSVERSIONINFOW info = [] {
    OSVERSIONINFOW v = {};
    // The size must be set before either call, as it tells the system which structure it gets.
    v.dwOSVersionInfoSize = sizeof v;
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    FARPROC proc = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
    auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(reinterpret_cast<void (*)()>(proc));
    if (!rtlGetVersion || rtlGetVersion(&v) != 0) GetVersionExW(&v);
    return v;
  }();
  return info;
}
}  // namespace

int Win32Platform() { return int(SystemVersion().dwPlatformId); }
int Win32MajorVersion() { return int(SystemVersion().dwMajorVersion); }
int Win32MinorVersion() { return int(SystemVersion().dwMinorVersion); }

bool CheckWin32Version(int Major, int Minor) {
  if (Win32Platform() != VER_PLATFORM_WIN32_NT) return false;
  // The minor number counts only when the majors are equal: 10.0 passes a check for 6.1 though 0
  // is below 1.
  return Win32MajorVersion() > Major ||
         (Win32MajorVersion() == Major && Win32MinorVersion() >= Minor);
}

}  // namespace vcl
