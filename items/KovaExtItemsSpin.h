// The spin edit item: a number shown in an edit item's field with a strip of two spin buttons,
// in one of three value types, with optional limits, an increment with snapping, and unit texts
// before and after the number. Typed text is read back as it changes.
#pragma once

#include <functional>
#include <memory>

#include "items/KovaExtItemsEdit.h"
#include "items/KovaExtItemsSpinText.h"
#include "vcl/ExtCtrls.h"

namespace kova {

class TKovaCustomSpinEditItem;

// CanConvert arrives True; False refuses the text.
using TSEConvertEvent =
    std::function<void(TKovaCustomSpinEditItem* Sender, const vcl::String& APrefix,
                       const vcl::String& APostfix, double& AValue, bool& CanConvert)>;
// CanConvert arrives False; True takes AValue as what the text means.
using TSETextToValueEvent = std::function<void(
    TKovaCustomSpinEditItem* Sender, const vcl::String& AText, double& AValue, bool& CanConvert)>;
// Text arrives as the item writes AValue.
using TSEValueToTextEvent =
    std::function<void(TKovaCustomSpinEditItem* Sender, double AValue, vcl::String& Text)>;
// Step: +1 up, -1 down.
using TSEStepEvent = std::function<void(TKovaCustomSpinEditItem* Sender, int Step, double OldValue,
                                        double& NewValue)>;
using TSEChangeEvent = std::function<void(TKovaCustomSpinEditItem* Sender, double AValue)>;

class TKovaCustomSpinEditItem : public TKovaEditItem {
 public:
  VCL_CLASS(TKovaCustomSpinEditItem)
  // Right-aligned, showing "0".
  explicit TKovaCustomSpinEditItem(vcl::TComponent* AOwner);

  // The number the text reads as, unclamped; LastGoodValue when it does not parse. Setting it
  // writes the clamped value's text and keeps the value given as LastGoodValue; no
  // OnValueChange.
  double Value();
  void SetValue(double AValue);
  // The last value set, or that typed text read as (clamped).
  double LastGoodValue() const { return FLastGoodValue; }

  TSEValueType ValueType() const { return FFormat.ValueType; }
  // The value is written again in the new type; the integer types round Increment to a whole
  // step of at least 1.
  void SetValueType(TSEValueType Value);
  TDecimal Decimal() const { return FFormat.Decimal; }
  // At most MaxDecimal.
  void SetDecimal(int Value);
  // EPropertyError "Increment should be a positive value" unless > 0.
  double Increment() const { return FIncrement; }
  void SetIncrement(double Value);
  // No limit at all while MinValue equals MaxValue.
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double Value) { FMaxValue = Value; }
  double MinValue() const { return FMinValue; }
  void SetMinValue(double Value) { FMinValue = Value; }
  // Unit texts (see IsValidAffix): EPropertyError "Invalid prefix" / "Invalid postfix".
  const vcl::String& Prefix() const { return FFormat.Prefix; }
  void SetPrefix(const vcl::String& Value);
  const vcl::String& Postfix() const { return FFormat.Postfix; }
  void SetPostfix(const vcl::String& Value);
  bool SpaceAfterPrefix() const { return FFormat.SpaceAfterPrefix; }
  void SetSpaceAfterPrefix(bool Value);
  bool SpaceBeforePostfix() const { return FFormat.SpaceBeforePostfix; }
  void SetSpaceBeforePostfix(bool Value);
  // Steps land on multiples of Increment.
  bool Snap() const { return FSnap; }
  void SetSnap(bool Value) { FSnap = Value; }

  double ClampValue(double Value) const;
  // The clamped value's text, through OnValueToText.
  vcl::String ValueToText(double Value);
  // Through OnTextToValue, else the item's own reading with OnConvert for the unit texts.
  bool TextToValue(const vcl::String& Text, double& AValue);
  void StepUp() { Step(+1); }
  void StepDown() { Step(-1); }
  static bool IsValidAffix(const vcl::String& Affix) { return IsValidSpinAffix(Affix); }

  TSEConvertEvent OnConvert;
  TSETextToValueEvent OnTextToValue;
  TSEValueToTextEvent OnValueToText;
  TSEStepEvent OnStep;
  TSEChangeEvent OnValueChange;

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
  // Typed text that reads as a number becomes LastGoodValue (clamped), with OnValueChange when
  // that changed; then OnChange. Nothing while the item writes its own text.
  void HandleEditChange(vcl::TControl* Sender, const vcl::String& Text) override;

  // ---- The events' dispatchers
  virtual bool DoConvert(const vcl::String& APrefix, const vcl::String& APostfix, double& AValue);
  virtual void DoStep(int Step, double OldValue, double& NewValue);
  virtual bool DoTextToValue(const vcl::String& AText, double& AValue);
  virtual void DoValueChange(double AValue);
  virtual void DoValueToText(double AValue, vcl::String& Text);

 private:
  void Step(int Direction);
  // Value := Value, after a setting that changes how it is written.
  void Rewrite() { SetValue(Value()); }

  bool FUpdating = false;  // the item writes its own text
  TSpinTextFormat FFormat;
  double FLastGoodValue = 0;
  double FMaxValue = 0, FMinValue = 0;
  double FIncrement = 1;
  bool FSnap = true;
};

// The spin edit item as a form stores it. Its settings are applied in this order when a form
// is loaded: ValueType, Alignment, Decimal, Increment, MaxValue, MinValue, Postfix, Prefix,
// Snap, SpaceAfterPrefix, SpaceBeforePostfix, Value.
class TKovaSpinEditItem : public TKovaCustomSpinEditItem {
 public:
  VCL_CLASS(TKovaSpinEditItem)
  using TKovaCustomSpinEditItem::TKovaCustomSpinEditItem;
};

class TKovaSpinEditViewer : public TKovaEditItemViewer {
 public:
  VCL_CLASS(TKovaSpinEditViewer)
  using TKovaEditItemViewer::TKovaEditItemViewer;

  TKovaCustomSpinEditItem* SpinItem() const {
    return static_cast<TKovaCustomSpinEditItem*>(Item());
  }
  // 0 none, 1 the up button, 2 the down button, held by the mouse.
  uint8_t PushedPart() const { return FPushedPart; }
  // The auto-repeat while a button is held; null otherwise.
  vcl::TTimer* RepeatTimer() const { return FRepeatTimer.get(); }

  // The field left of the button strip.
  bool IsPtInButtonPart(int X, int Y) const override;
  void LosingCapture() override;
  // On a button: one step at once, then after 400 ms, then every 100 ms until the release.
  void MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
  void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
  // One step per notch.
  void MouseWheel(int WheelDelta, int X, int Y) override;
  int GetAccRole() const override;

  // Tab and Enter put back the last good value before the commit; Up and Down step; the wheel
  // steps once per notch.
  bool HandleEditMessage(vcl::TMessage& Message) override;
  void GetEditInfo(TEditDrawInfo& EditInfo, const TItemDrawInfo& ItemInfo) override;
  // The button strip's width.
  int GetIndentAfter() override;

 private:
  int ButtonStripWidth() const;
  void RepeatTick();
  void InvalidateButtons();
  // Steps by whole notches of the wheel; a remainder waits for the next delta.
  void WheelSteps(int WheelDelta);

  uint8_t FPushedPart = 0;
  std::unique_ptr<vcl::TTimer> FRepeatTimer;
  int FWheelRemainder = 0;
};

}  // namespace kova
