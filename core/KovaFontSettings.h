// Per-item font overrides: three-state style bits, a size in percent, a colour and a face name,
// applied on top of the font a view hands its items.
#pragma once

#include <cstdint>

#include "vcl/Classes.h"
#include "vcl/Colors.h"
#include "vcl/Graphics.h"

namespace kova {

// tsDefault leaves a style bit as the base font has it; tsTrue sets it, tsFalse clears it.
enum TTriState { tsDefault, tsTrue, tsFalse };

// Percent of the base font's size.
using TFontSize = uint16_t;
constexpr TFontSize MinFontSize = 25, MaxFontSize = 1000;

class TFontSettings : public vcl::TPersistent {
 public:
  VCL_CLASS(TFontSettings)

  TTriState Bold() const { return FBold; }
  void SetBold(TTriState Value) { Set(FBold, Value); }
  TTriState Italic() const { return FItalic; }
  void SetItalic(TTriState Value) { Set(FItalic, Value); }
  TTriState Underline() const { return FUnderline; }
  void SetUnderline(TTriState Value) { Set(FUnderline, Value); }
  TTriState StrikeOut() const { return FStrikeOut; }
  void SetStrikeOut(TTriState Value) { Set(FStrikeOut, Value); }
  TFontSize Size() const { return FSize; }
  // EPropertyError outside MinFontSize..MaxFontSize.
  void SetSize(int Value);
  vcl::TColor Color() const { return FColor; }  // clNone: the base font's colour
  void SetColor(vcl::TColor Value) { Set(FColor, Value); }
  const vcl::String& Name() const { return FName; }  // empty: the base font's face
  void SetName(const vcl::String& Value) { Set(FName, Value); }

  // Size ((points x percent + 50) div 100, so a negative size rounds towards zero), colour, face
  // name, then the style bits, each only where the settings say so.
  void Apply(vcl::TFont* Font) const;

  // From another TFontSettings: copies all seven values and fires OnChange once, or does nothing
  // when they are equal already. Anything else fails in the inherited Assign.
  void Assign(const vcl::TPersistent* Source) override;

  // Set by the owner: fired after every change.
  vcl::TNotifyEvent OnChange;

 protected:
  virtual void DoChange() {
    if (OnChange) OnChange(this);
  }

 private:
  bool SameValues(const TFontSettings& Other) const;
  template <class T>
  void Set(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    DoChange();
  }

  TTriState FBold = tsDefault, FItalic = tsDefault, FUnderline = tsDefault, FStrikeOut = tsDefault;
  TFontSize FSize = 100;
  vcl::TColor FColor = vcl::clNone;
  vcl::String FName;
};

}  // namespace kova
