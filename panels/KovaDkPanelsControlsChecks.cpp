// Check boxes and radio buttons: the theme's glyph beside the caption, the click area, the
// accelerator and Enter, and the state changes with their OnChange.
#include <algorithm>

#include "framework/KovaUtils.h"
#include "panels/KovaDkPanelsControls.h"

namespace kova {

using vcl::TCanvas;
using vcl::TMessage;

// ---- TKovaCheckObject -------------------------------------------------------------------------

TKovaCheckObject::TKovaCheckObject(vcl::TComponent* AOwner) : TKovaTextObject(AOwner) {
  // These switches turn on code in the base classes: the limited click area, taking the focus in
  // MouseDown, and the space key handling of KeyDown and KeyUp.
  FInteractive = true;
  FFocusOnClick = true;
  FSpaceClicks = true;
}

void TKovaCheckObject::MeasureHeight(TCanvas* Canvas, int& AHeight) {
  TKovaTextObject::MeasureHeight(Canvas, AHeight);
  // Even with a small font or no text the height is at least 13 + 4 = 17 pixels, so the glyph
  // fits.
  AHeight = std::max(AHeight, CHECK_GLYPH_SIZE + 4);
}

void TKovaCheckObject::GetTextMargins(TRect& M) const {
  // With taLeftJustify the left margin becomes 2 + 13 + 6 = 21, so the caption starts 8 pixels
  // after the glyph.
  M = {2, 2, 2, 2};
  if (Alignment() != vcl::taLeftJustify)
    M.Right += CHECK_GLYPH_SIZE + 6;
  else
    M.Left += CHECK_GLYPH_SIZE + 6;
}

void TKovaCheckObject::GetFocusRect(const TRect& R, TRect& F) {
  TRect m;
  GetTextMargins(m);
  TRect t = ShrinkRect(R, m);
  // MeasureText changes the rectangle it is given, so the left edge is saved first. The result
  // spans the full height of R and reaches 2 pixels beyond the text: with R at 0 and a margin of
  // 21 it starts at 19.
  const int left = t.Left;
  UINT flags = DT_EXPANDTABS | (Alignment() == vcl::taRightJustify ? DT_RIGHT : 0);
  flags |= Wrapping() == twWrap ? DT_WORDBREAK : WrappingPaintFlags(Wrapping()) | DT_VCENTER;
  MeasureText(ScreenBitmap()->Canvas(), t, flags);
  F = {left - 2, R.Top, t.Right + 2, R.Bottom};
}

// The glyph takes clicks as the caption does.
void TKovaCheckObject::GetClickRect(const TRect& R, TRect& F) {
  GetFocusRect(R, F);
  if (Alignment() != vcl::taLeftJustify)
    F.Right = R.Right;
  else
    F.Left = R.Left;
}

void TKovaCheckObject::Paint() {
  TKovaTextObject::Paint();
  const TRect r = MarginRect();
  TRect g;
  if (Alignment() != vcl::taLeftJustify)
    g.Left = r.Right - CHECK_GLYPH_SIZE, g.Right = r.Right;
  else
    g.Left = r.Left, g.Right = r.Left + CHECK_GLYPH_SIZE;
  // Adding 1 rounds an odd remainder downwards on the screen: in a height of 20 the glyph takes 4
  // to 17.
  g.Top = (r.Top + r.Bottom - CHECK_GLYPH_SIZE + 1) / 2;
  g.Bottom = g.Top + CHECK_GLYPH_SIZE;
  // Disabled, the mark stays (the theme greys it); only the hot and pushed looks go.
  unsigned state = MarkBits();
  // The pushed look needs the pointer inside too: dragging out with the button held shows the
  // glyph released, and the space key alone does not show it pushed.
  if (!Enabled())
    state |= CHECK_DISABLED;
  else if (MouseInside())
    state |= Pressed() ? CHECK_HOT | CHECK_PUSHED : CHECK_HOT;
  CurrentTheme->DrawCheckControl(Canvas(), g, GlyphKind(), state);
}

void TKovaCheckObject::Dispatch(TMessage& Message) {
  if (Message.Msg == vcl::CN_COMMAND) {
    // CommandClick changes the state without going through Click. Other notification codes end
    // here as well and are not passed on.
    if (HIWORD(Message.WParam) == BN_CLICKED) CommandClick();
    return;
  }
  TKovaTextObject::Dispatch(Message);
}

// ---- TKovaCustomCheckBox ------------------------------------------------------------------------

void TKovaCustomCheckBox::SetState(TCheckBoxState Value) {
  // CanChange gets Value by reference, and what it leaves there is stored without another
  // comparison with FState.
  if (Value == FState || !CanChange(Value)) return;
  FState = Value;
  Invalidate();
  DoChange();
}

void TKovaCustomCheckBox::Toggle() {
  // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it a grayed state
  // set by code still moves on to checked.
  switch (FState) {
    case cbUnchecked:
      SetState(FAllowGrayed ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
  }
}

unsigned TKovaCustomCheckBox::MarkBits() const {
  if (FState == cbChecked) return CHECK_CHECKED;
  if (FState == cbGrayed) return CHECK_MIXED;
  return 0;
}

void TKovaCustomCheckBox::Click() {
  // Toggling comes before the inherited Click, so the state is already new when the click is
  // reported.
  Toggle();
  Invalidate();
  TKovaCheckObject::Click();
}

// ---- TKovaCustomRadioButton ---------------------------------------------------------------------

void TKovaCustomRadioButton::SetChecked(bool Value) {
  if (Value == FChecked || !CanChange(Value)) return;
  FChecked = Value;
  SetTabStop(Value);
  // Unchecking the others calls SetChecked(false), which does not enter this loop, so the
  // recursion ends there. Their OnChange comes before this button's own.
  if (Value && Parent())
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TKovaCustomRadioButton*>(Parent()->Controls(i));
          other && other != this)
        other->SetChecked(false);
  Invalidate();
  DoChange();
}

void TKovaCustomRadioButton::Click() {
  // Clicking a checked radio button leaves it checked, but the click is still reported.
  if (!FChecked) SetChecked(true);
  Invalidate();
  TKovaCheckObject::Click();
}

}  // namespace kova
