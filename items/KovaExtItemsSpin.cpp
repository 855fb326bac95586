// The spin edit item and its viewer.
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "core/KovaNexus.h"
#include "items/KovaExtItems.h"
#include "tb/TBView.h"
#include "vcl/SysUtils.h"

namespace kova {

using vcl::String;

namespace {

// The first repeat of a held spin button, then the rest.
constexpr unsigned FirstRepeatMs = 400;
// A button held for one second makes about eight steps: one at the press, one at 400 ms, then one
// every 100 ms.
constexpr unsigned RepeatMs = 100;
// Steps land on multiples of the increment unless this close (in steps) below the next one.
constexpr double SnapTolerance = 0.0001;

}  // namespace

// ---- TKovaCustomSpinEditItem ------------------------------------------------------------------

TKovaCustomSpinEditItem::TKovaCustomSpinEditItem(vcl::TComponent* AOwner) : TKovaEditItem(AOwner) {
  SetAlignment(vcl::taRightJustify);
  SetText(L"0");
}

// Reads the item's text, not what is being typed in an open edit control. Text that does not parse
// yields the last good value instead of an error.
double TKovaCustomSpinEditItem::Value() {
  double value = 0;
  return TextToValue(Text(), value) ? value : FLastGoodValue;
}

void TKovaCustomSpinEditItem::SetValue(double AValue) {
  // While this is set, HandleEditChange returns at once, so a value set from code fires neither
  // OnValueChange nor OnChange.
  FUpdating = true;
  try {
    SetText(ValueToText(AValue));
  } catch (...) {
    // Formatting runs user handlers that may throw. A flag left set would make the item ignore all
    // later typing.
    FUpdating = false;
    throw;
  }
  FUpdating = false;
  FLastGoodValue = AValue;
}

void TKovaCustomSpinEditItem::SetValueType(TSEValueType Value) {
  const TSEValueType old = FFormat.ValueType;
  if (Value == old) return;
  // Must be read before the type changes, because parsing the text depends on the type.
  const double value = this->Value();
  FFormat.ValueType = Value;
  try {
    SetValue(value);
  } catch (...) {
    FFormat.ValueType = old;
    throw;
  }
  // The whole-number types need a whole step of at least 1: 0.25 becomes 1 and 2.6 becomes 3.
  if (Value != evtFloat) FIncrement = std::max(1.0, std::nearbyint(FIncrement));
}

void TKovaCustomSpinEditItem::SetDecimal(int Value) {
  const TDecimal decimal = TDecimal(std::clamp<int>(Value, 0, MaxDecimal));
  if (decimal == FFormat.Decimal) return;
  FFormat.Decimal = decimal;
  Rewrite();
}

void TKovaCustomSpinEditItem::SetIncrement(double Value) {
  // Written as a negation so that NaN is refused along with zero and negatives. Step divides by
  // the increment when snapping.
  if (!(Value > 0)) throw vcl::EPropertyError(L"Increment should be a positive value");
  FIncrement = Value;
}

void TKovaCustomSpinEditItem::SetPrefix(const String& Value) {
  // Checked before anything is stored, so a refused prefix leaves the format and the text as they
  // were.
  if (!IsValidAffix(Value)) throw vcl::EPropertyError(L"Invalid prefix");
  if (Value == FFormat.Prefix) return;
  FFormat.Prefix = Value;
  Rewrite();
}

void TKovaCustomSpinEditItem::SetPostfix(const String& Value) {
  if (!IsValidAffix(Value)) throw vcl::EPropertyError(L"Invalid postfix");
  if (Value == FFormat.Postfix) return;
  FFormat.Postfix = Value;
  Rewrite();
}

void TKovaCustomSpinEditItem::SetSpaceAfterPrefix(bool Value) {
  if (Value == FFormat.SpaceAfterPrefix) return;
  FFormat.SpaceAfterPrefix = Value;
  Rewrite();
}

void TKovaCustomSpinEditItem::SetSpaceBeforePostfix(bool Value) {
  if (Value == FFormat.SpaceBeforePostfix) return;
  FFormat.SpaceBeforePostfix = Value;
  Rewrite();
}

double TKovaCustomSpinEditItem::ClampValue(double Value) const {
  // Equal limits mean no limits. With 1 to 10, a value of 12 becomes 10.
  if (FMaxValue == FMinValue) return Value;
  return Value < FMinValue ? FMinValue : Value > FMaxValue ? FMaxValue : Value;
}

String TKovaCustomSpinEditItem::ValueToText(double Value) {
  const double value = ClampValue(Value);
  String text = FormatSpinValue(value, FFormat);
  // The handler receives the clamped number and the finished text, which it may replace.
  DoValueToText(value, text);
  return text;
}

bool TKovaCustomSpinEditItem::TextToValue(const String& Text, double& AValue) {
  AValue = 0;
  // A handler that claims the text has the final say: an infinite or NaN result fails here and is
  // not retried with the built-in parser.
  if (DoTextToValue(Text, AValue)) return std::isfinite(AValue);
  return ParseSpinText(
      Text, FFormat.ValueType,
      [this](const String& APrefix, const String& APostfix, double& Number) {
        return DoConvert(APrefix, APostfix, Number);
      },
      AValue);
}

void TKovaCustomSpinEditItem::Step(int Direction) {
  const double old = Value();
  double value = old + Direction * FIncrement;
  if (FSnap) {
    const double steps = old / FIncrement;
    // With increment 5, a value of 12 is 2.4 steps: up gives floor(3.4001) = 3, so 15, and down
    // gives ceil(1.3999) = 2, so 10. The tolerance absorbs binary rounding: 0.3 / 0.1 comes out
    // just below 3, and without it a step up would land on 0.3 again.
    value = (Direction > 0 ? std::floor(steps + 1 + SnapTolerance)
                           : std::ceil(steps - 1 - SnapTolerance)) *
            FIncrement;
  }
  // The handler may replace the new value, which has not been clamped yet.
  DoStep(Direction, old, value);
  SetValue(value);
  // SetValue suppresses notifications, so the change is announced here. Reading the value back
  // from the text reports it as clamped and formatted.
  DoValueChange(Value());
}

std::unique_ptr<tb::TTBItemViewer> TKovaCustomSpinEditItem::CreateViewer(tb::TTBView* View) {
  if (!ShowsField(View)) return TKovaEditItem::CreateViewer(View);
  return std::make_unique<TKovaSpinEditViewer>(View, this);
}

void TKovaCustomSpinEditItem::HandleEditChange(vcl::TControl* Sender, const String& Text) {
  if (FUpdating) return;
  double value = 0;
  if (TextToValue(Text, value)) {
    // Only the remembered value is clamped; the typed text stays. With limits 0 to 100, typing 150
    // remembers 1, 15 and then 100. Text that does not parse keeps the previous value, yet
    // OnChange still fires below.
    value = ClampValue(value);
    if (value != FLastGoodValue) {
      FLastGoodValue = value;
      DoValueChange(value);
    }
  }
  TKovaEditItem::HandleEditChange(Sender, Text);
}

bool TKovaCustomSpinEditItem::DoConvert(const String& APrefix, const String& APostfix,
                                        double& AValue) {
  // Without a handler the number is accepted as it is. DoTextToValue defaults to false instead,
  // which sends the text on to the built-in parser.
  bool canConvert = true;
  if (OnConvert) OnConvert(this, APrefix, APostfix, AValue, canConvert);
  return canConvert;
}

void TKovaCustomSpinEditItem::DoStep(int Step, double OldValue, double& NewValue) {
  if (OnStep) OnStep(this, Step, OldValue, NewValue);
}

bool TKovaCustomSpinEditItem::DoTextToValue(const String& AText, double& AValue) {
  bool canConvert = false;
  if (OnTextToValue) OnTextToValue(this, AText, AValue, canConvert);
  return canConvert;
}

void TKovaCustomSpinEditItem::DoValueChange(double AValue) {
  if (OnValueChange) OnValueChange(this, AValue);
}

void TKovaCustomSpinEditItem::DoValueToText(double AValue, String& Text) {
  if (OnValueToText) OnValueToText(this, AValue, Text);
}

// ---- TKovaSpinEditViewer ----------------------------------------------------------------------

int TKovaSpinEditViewer::ButtonStripWidth() const {
  // The text indent, the hit tests and the repainted area all take the strip's width from here, so
  // they cannot drift apart.
  if (IsToolbarStyle()) return CurrentTheme->GetIntMetric(METRIC_EDIT_BUTTON_WIDTH) + 2;
  return GetSystemMetrics(SM_CXMENUCHECK);
}

int TKovaSpinEditViewer::GetIndentAfter() { return ButtonStripWidth(); }

bool TKovaSpinEditViewer::InButtonStrip(int X, int Y) const {
  // X and Y are relative to the item. In an item 100 wide with a strip of 18, the strip covers X
  // from 82 to 99.
  return X >= BoundsRect().Width() - ButtonStripWidth() && X < BoundsRect().Width() && Y >= 0 &&
         Y < BoundsRect().Height();
}

bool TKovaSpinEditViewer::IsPtInButtonPart(int X, int) const {
  return X < BoundsRect().Width() - ButtonStripWidth();
}

// Only where the view's window takes its own input: a menu's press goes through its loop, which
// the edit lets run only once it has ended.
bool TKovaSpinEditViewer::PressKeepsEditing(const MSG& Msg) const {
  vcl::TWinControl* window = View()->Window();
  if (!window || !window->HandleAllocated() || Msg.hwnd != window->Handle()) return false;
  if (View()->RootView()->InModalLoop()) return false;
  if (Msg.message != WM_LBUTTONDOWN && Msg.message != WM_LBUTTONDBLCLK) return false;
  // The message carries the window's client coordinates, so the item's origin is subtracted first.
  return InButtonStrip(GET_X_LPARAM(Msg.lParam) - BoundsRect().Left,
                       GET_Y_LPARAM(Msg.lParam) - BoundsRect().Top);
}

void TKovaSpinEditViewer::StepAndShow(int Direction) {
  TKovaCustomSpinEditItem* item = SpinItem();
  double typed = 0;
  // Takes over what has been typed but not committed, so the step starts from the number on
  // screen: with 5 in the item, 20 typed and increment 1, up gives 21. Unparsable text leaves the
  // item's own value as the start.
  if (EditControl() && item->TextToValue(EditControl()->Text(), typed))
    item->SetValue(item->ClampValue(typed));
  Direction > 0 ? item->StepUp() : item->StepDown();
  ShowItemTextInEdit();
}

int TKovaSpinEditViewer::GetAccRole() const { return ROLE_SYSTEM_SPINBUTTON; }

void TKovaSpinEditViewer::GetEditInfo(TEditDrawInfo& EditInfo, const TItemDrawInfo& ItemInfo) {
  TKovaEditItemViewer::GetEditInfo(EditInfo, ItemInfo);
  EditInfo.RightButton.ButtonKind = EDITBTN_SPIN;
  // The hot state covers both buttons, as it follows the mouse over the item. Pushed part 1 is the
  // upper button and 2 the lower.
  EditInfo.RightButton.ButtonState =
      (ItemInfo.Enabled ? 0 : EBS_DISABLED) | (ItemInfo.HoverKind == HOVER_MOUSE ? EBS_HOT : 0) |
      (FPushedPart == 1 ? EBS_PUSHED : 0) | (FPushedPart == 2 ? EBS_DOWNPUSHED : 0);
}

void TKovaSpinEditViewer::InvalidateButtons() {
  if (!Shown() || BoundsRect().IsEmpty()) return;
  TRect strip = BoundsRect();
  strip.Left = strip.Right - ButtonStripWidth();
  View()->InvalidateArea(strip);
}

void TKovaSpinEditViewer::MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
  if (!Item()->Enabled()) return TKovaEditItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
  FPushedPart = 0;
  if (InButtonStrip(X, Y)) {
    // The halves split by integer division: at height 21, rows 0 to 9 step up and rows 10 to 20
    // step down.
    FPushedPart = Y < BoundsRect().Height() / 2 ? 1 : 2;
    StepAndShow(FPushedPart == 1 ? +1 : -1);
  }
  if (!FPushedPart) return TKovaEditItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
  if (!FRepeatTimer) {
    FRepeatTimer = std::make_unique<vcl::TTimer>(nullptr);
    FRepeatTimer->SetOnTimer([this](vcl::TObject*) { RepeatTick(); });
  }
  // Set on each press, because RepeatTick shortens the interval.
  FRepeatTimer->SetInterval(FirstRepeatMs);
  FRepeatTimer->SetEnabled(true);
  InvalidateButtons();
  TKovaEditItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
  // The release only ends the press: it runs nothing and leaves a menu open.
  MouseDownOnMenu = false;
  // With the capture, a release outside the item still arrives at MouseUp and ends the repeat.
  View()->CaptureMouse(this);
}

// Stops rather than frees the timer: this runs inside the timer's own notification.
void TKovaSpinEditViewer::RepeatTick() {
  FRepeatTimer->SetInterval(RepeatMs);
  if (FPushedPart == 1 || FPushedPart == 2)
    StepAndShow(FPushedPart == 1 ? +1 : -1);
  else
    FRepeatTimer->SetEnabled(false);
}

void TKovaSpinEditViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
  if (FPushedPart) {
    FPushedPart = 0;
    FRepeatTimer.reset();
    InvalidateButtons();
  }
  TKovaEditItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
}

void TKovaSpinEditViewer::LosingCapture() {
  // Without the capture the release may never arrive, so the repeat has to stop here. After
  // MouseUp the timer is already gone and the reset does nothing.
  FRepeatTimer.reset();
  TKovaEditItemViewer::LosingCapture();
}

void TKovaSpinEditViewer::WheelSteps(int WheelDelta) {
  // Fine-grained wheels send parts of WHEEL_DELTA (120). Three turns of 40 add up to one step, a
  // single 240 makes two, and the rest is kept for the next message.
  FWheelRemainder += WheelDelta;
  for (; FWheelRemainder >= WHEEL_DELTA; FWheelRemainder -= WHEEL_DELTA) StepAndShow(+1);
  for (; FWheelRemainder <= -WHEEL_DELTA; FWheelRemainder += WHEEL_DELTA) StepAndShow(-1);
}

void TKovaSpinEditViewer::MouseWheel(int WheelDelta, int, int) {
  if (Item()->Enabled()) WheelSteps(WheelDelta);
}

// The layer commits on the key-down of Enter and Tab, so the last good value goes in there.
bool TKovaSpinEditViewer::HandleEditMessage(vcl::TMessage& Message) {
  TKovaCustomSpinEditItem* item = SpinItem();
  switch (Message.Msg) {
    case WM_KEYDOWN:
      if (Message.WParam == VK_RETURN || Message.WParam == VK_TAB) {
        // Text that does not parse is replaced by the last good value before the commit. Returning
        // false lets the key travel on, so the commit still happens.
        item->SetValue(item->LastGoodValue());
        ShowItemTextInEdit();
        return false;
      }
      if (Message.WParam == VK_UP || Message.WParam == VK_DOWN) {
        StepAndShow(Message.WParam == VK_UP ? +1 : -1);
        // Consumed, so the edit control does not also move its caret.
        return true;
      }
      break;
    case WM_MOUSEWHEEL:
      WheelSteps(GET_WHEEL_DELTA_WPARAM(Message.WParam));
      return true;
  }
  return TKovaEditItemViewer::HandleEditMessage(Message);
}

}  // namespace kova
