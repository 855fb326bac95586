// Per-item font overrides.
#include "core/KovaFontSettings.h"

#include "vcl/SysUtils.h"

namespace kova {

namespace {
// Neither test matches tsDefault, so the base font's bit passes through unchanged.
void ApplyStyle(vcl::TFontStyles& Style, vcl::TFontStyles Bit, TTriState State) {
  if (State == tsTrue) Style |= Bit;
  if (State == tsFalse) Style &= ~Bit;
}
}  // namespace

void TFontSettings::SetSize(int Value) {
  // Checked while still an int: narrowed first, 65636 would wrap to 100 in the 16-bit field and
  // pass.
  if (Value < MinFontSize || Value > MaxFontSize)
    throw vcl::EPropertyError(
        vcl::Format(L"Value must be between %d and %d", int(MinFontSize), int(MaxFontSize)));
  Set(FSize, TFontSize(Value));
}

void TFontSettings::Apply(vcl::TFont* Font) const {
  // 9 points at 150 percent give (1350 + 50) / 100 = 14. Skipping 100 percent matters for negative
  // sizes: -9 would otherwise come out as -850 / 100 = -8.
  if (FSize != 100) Font->SetSize((Font->Size() * FSize + 50) / 100);
  if (FColor != vcl::clNone) Font->SetColor(FColor);
  if (!FName.empty()) Font->SetName(FName);
  vcl::TFontStyles style = Font->Style();
  ApplyStyle(style, vcl::fsBold, FBold);
  ApplyStyle(style, vcl::fsItalic, FItalic);
  ApplyStyle(style, vcl::fsUnderline, FUnderline);
  ApplyStyle(style, vcl::fsStrikeOut, FStrikeOut);
  Font->SetStyle(style);
}

bool TFontSettings::SameValues(const TFontSettings& Other) const {
  return FBold == Other.FBold && FItalic == Other.FItalic && FUnderline == Other.FUnderline &&
         FStrikeOut == Other.FStrikeOut && FSize == Other.FSize && FColor == Other.FColor &&
         FName == Other.FName;
}

void TFontSettings::Assign(const vcl::TPersistent* Source) {
  auto* settings = dynamic_cast<const TFontSettings*>(Source);
  // A null Source also ends up here, since the cast yields null for it.
  if (!settings) return TPersistent::Assign(Source);
  if (SameValues(*settings)) return;
  // The fields are written directly because each setter would fire OnChange by itself, letting a
  // handler see a half-copied mixture. A new setting has to be added here and in SameValues.
  FBold = settings->FBold;
  FItalic = settings->FItalic;
  FUnderline = settings->FUnderline;
  FStrikeOut = settings->FStrikeOut;
  FSize = settings->FSize;
  FColor = settings->FColor;
  FName = settings->FName;
  DoChange();
}

}  // namespace kova
