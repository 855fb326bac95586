// The spin edit's texts: how a number is written with its unit texts, and how a typed text is
// read back, with unit words of its own and one arithmetic operation between two numbers. Pure
// functions of their arguments.
#pragma once

#include <cstdint>
#include <functional>

#include "vcl/System.h"

namespace kova {

enum TSEValueType { evtInteger, evtFloat, evtHex };

// Digits after the decimal separator, for evtFloat.
using TDecimal = uint8_t;
constexpr TDecimal MaxDecimal = 10;

struct TSpinTextFormat {
  TSEValueType ValueType = evtInteger;
  TDecimal Decimal = 2;
  vcl::String Prefix, Postfix;
  bool SpaceAfterPrefix = false, SpaceBeforePostfix = false;
};

// Takes a number read with the unit texts typed before and after it and may change it; false
// refuses the text.
using TSpinConvert =
    std::function<bool(const vcl::String& Prefix, const vcl::String& Postfix, double& Value)>;

// Both directions use the decimal separator of vcl::DecimalSeparator.
// evtFloat: fixed point with Decimal digits (15 significant, scientific past 15 integer digits);
// evtInteger: rounded, halves to even; evtHex: rounded, upper-case digits, a negative value as
// its 64-bit two's complement. Then the prefix and the postfix with their blanks. Rounding a
// value outside the 64-bit range raises EInvalidOp.
vcl::String FormatSpinValue(double Value, const TSpinTextFormat& Format);

// Reads [sign] number [op number], each number with its own unit texts around it, handing each
// to Convert (null accepts all). False for anything else, for a division by zero, an exponent of
// 5000 or more, a result that is not finite or, for evtInteger and evtHex, that does not round
// into 64 bits. Value is 0 when the text does not read.
bool ParseSpinText(const vcl::String& Text, TSEValueType ValueType, const TSpinConvert& Convert,
                   double& Value);

// A unit text may hold no blank or control character, none of "*+,-./", no digit and no "^".
bool IsValidSpinAffix(const vcl::String& Affix);

}  // namespace kova
