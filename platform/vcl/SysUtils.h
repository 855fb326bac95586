// Run-time helpers: text comparison, number formatting, rounding and the platform's version.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cwchar>
#include <span>
#include <string_view>
#include <type_traits>

#include "vcl/System.h"

namespace vcl {

VCL_EXCEPTION(EInvalidOp, Exception);

// ---- Comparison ------------------------------------------------------------------------------

// Ordinal comparison that folds only the letters a-z onto A-Z: <0, 0 or >0.
int CompareText(const String& S1, const String& S2);
bool SameText(const String& S1, const String& S2);
// The user locale's comparison (CompareStringW); Text ignores case, Str does not.
int AnsiCompareText(const String& S1, const String& S2);
int AnsiCompareStr(const String& S1, const String& S2);
bool AnsiSameText(const String& S1, const String& S2);
bool AnsiSameStr(const String& S1, const String& S2);
// True when Text begins with SubText, compared as AnsiCompareText does.
bool AnsiStartsText(const String& SubText, const String& Text);

// ---- Numbers as text -------------------------------------------------------------------------

template <class T>
concept FormatInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                        !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                        !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <FormatInteger T>
String IntToStr(T Value) {
  return std::to_wstring(Value);
}

// Upper-case hexadecimal with at least Digits digits. A negative value is written as its two's
// complement in 32 bits, or in 64 bits for a 64-bit type.
String HexDigits(uint64_t Value, int Digits);
template <FormatInteger T>
String IntToHex(T Value, int Digits) {
  if constexpr (sizeof(T) <= 4)
    return HexDigits(uint32_t(Value), Digits);
  else
    return HexDigits(uint64_t(Value), Digits);
}

enum TFloatFormat { ffGeneral, ffExponent, ffFixed };

// ffFixed: Digits decimals (0..18) of the value rounded to Precision significant digits; a value
// with more than Precision digits before the point is written as ffGeneral would.
// ffExponent: "d.dddE+ddd" with Precision digits and at least Digits (0..4) exponent digits.
// ffGeneral: Precision significant digits without trailing zeros, in scientific notation ("1E20")
// past Precision integer digits or below 0.0001.
// Precision is 1..18. Decimal digits are rounded half away from zero; NaN gives "NAN" and the
// infinities "INF" and "-INF"; a value that rounds to zero has no minus sign.
String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);

// The user locale's decimal separator, unless one was set; SetDecimalSeparator(0) returns to the
// locale's.
wchar_t DecimalSeparator();
void SetDecimalSeparator(wchar_t Value);

// ---- Format ----------------------------------------------------------------------------------

// One argument of Format, as the format routine sees it: a string, a signed or unsigned integer
// of 32 or 64 bits, or a double. It only refers to string arguments, which outlive the call.
class TFormatArg {
 public:
  enum TKind { fkString, fkInt32, fkInt64, fkUInt32, fkUInt64, fkFloat };

  TFormatArg(const String& Value) : FKind(fkString), FText(Value.data()), FLength(Value.size()) {}
  TFormatArg(const wchar_t* Value)
      : FKind(fkString), FText(Value ? Value : L""), FLength(std::wcslen(FText)) {}
  TFormatArg(wchar_t Value) : FKind(fkString), FChar(Value), FText(&FChar), FLength(1) {}
  template <FormatInteger T>
  TFormatArg(T Value) {
    if constexpr (std::is_signed_v<T>) {
      FKind = sizeof(T) <= 4 ? fkInt32 : fkInt64;
      FInt = int64_t(Value);
    } else {
      FKind = sizeof(T) <= 4 ? fkUInt32 : fkUInt64;
      FInt = int64_t(uint64_t(Value));
    }
  }
  template <std::floating_point T>
  TFormatArg(T Value) : FKind(fkFloat), FFloat(double(Value)) {}
  TFormatArg(const TFormatArg& Other) = delete;
  TFormatArg& operator=(const TFormatArg&) = delete;

  TKind Kind() const { return FKind; }
  bool IsInteger() const { return FKind != fkString && FKind != fkFloat; }
  std::wstring_view Text() const { return {FText, FLength}; }
  int64_t Int() const { return FInt; }
  double Float() const { return FFloat; }

 private:
  TKind FKind = fkInt32;
  wchar_t FChar = 0;
  const wchar_t* FText = nullptr;
  size_t FLength = 0;
  int64_t FInt = 0;
  double FFloat = 0;
};

String FormatArgs(const String& Fmt, std::span<const TFormatArg> Args);

// Delphi-style formatting: "%" [index ":"] ["-"] [width] ["." precision] type, where width and
// precision may be "*" (taken from an integer argument) and type is one of
//   d  decimal integer (precision: least digits)      u  unsigned decimal
//   x  upper-case hexadecimal (precision: least digits)
//   s  string (precision: most characters)
//   f  fixed-point (precision: decimals, default 2)  e  scientific (precision: digits, default 15)
// and "%%" writes "%". An argument of the wrong kind, a bad specifier or a missing argument
// raises EConvertError.
template <class... Args>
String Format(const String& Fmt, const Args&... args) {
  const std::array<TFormatArg, sizeof...(Args)> values{TFormatArg(args)...};
  return FormatArgs(Fmt, values);
}

// ---- Rounding --------------------------------------------------------------------------------

// Round halves to even; every conversion raises EInvalidOp "Invalid floating point operation"
// for NaN, an infinity or a result outside its integer type.
int64_t Round(double Value);
int64_t Trunc(double Value);
int Floor(double Value);
int Ceil(double Value);

// ---- Platform --------------------------------------------------------------------------------

// The running system's platform id (VER_PLATFORM_WIN32_NT) and version, as the system reports it
// regardless of the program's manifest. Read once, on first use.
int Win32Platform();
int Win32MajorVersion();
int Win32MinorVersion();
// True on the Windows NT platform at version Major.Minor or later: the one version check.
bool CheckWin32Version(int Major, int Minor = 0);

}  // namespace vcl
