// The panel object: hover tracking with the shared timer, the pushed state, focus and the
// background; and the margins every text object and alignment panel keeps.
#include "panels/KovaDkPanelsControls.h"

#include "framework/KovaUtils.h"
#include "vcl/Forms.h"

namespace kova {

using vcl::TMessage;

// ---- TKovaControlMargins ----------------------------------------------------------------------

void TKovaControlMargins::Set(int& Field, int Value) {
  // Setting a margin to the value it already has sends no OnChange, so the owner is not made to
  // realign for nothing.
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TKovaControlMargins::Assign(const vcl::TPersistent* Source) {
  // A null source or one of another class fails the cast and goes to the inherited Assign; the
  // margins then stay as they were here.
  auto* other = dynamic_cast<const TKovaControlMargins*>(Source);
  if (!other) {
    vcl::TPersistent::Assign(Source);
    return;
  }
  FLeft = other->FLeft, FTop = other->FTop, FRight = other->FRight, FBottom = other->FBottom;
  // Sent once all four values are in place, so a handler never reads a half-copied set. Unlike
  // Set, it is sent even when nothing differed.
  Changed();
}

TRect ShrinkRect(const TRect& R, const TRect& M) {
  // Nothing is clamped: a width of 0 to 10 less margins of 6 and 6 gives Left 6 and Right 4, an
  // inverted rectangle.
  return {R.Left + M.Left, R.Top + M.Top, R.Right - M.Right, R.Bottom - M.Bottom};
}

void ReplaceImageList(vcl::TComponent* Owner, vcl::TChangeLink& Link, vcl::TCustomImageList*& Field,
                      vcl::TCustomImageList* Value) {
  // The old list must let go of Link and Owner before Field is overwritten, because Field is the
  // only way to reach it here. Either list may be null.
  if (Field) {
    Field->UnRegisterChanges(&Link);
    Field->RemoveFreeNotification(Owner);
  }
  Field = Value;
  if (Field) {
    Field->RegisterChanges(&Link);
    Field->FreeNotification(Owner);
  }
}

// ---- The shared hover state ---------------------------------------------------------------------

namespace {

struct THoverState {
  int Instances = 0;
  std::unique_ptr<vcl::TTimer> Timer;
  TKovaPanelObject* HotObject = nullptr;
};

// The state is built at the first call, so it exists for whichever panel object is constructed
// first.
THoverState& Hover() {
  static THoverState state;
  return state;
}

void StopHoverTimer() {
  // There is no timer before the first panel object or after the finalizer, so the pointer is
  // tested.
  if (Hover().Timer) Hover().Timer->SetEnabled(false);
}

}  // namespace

TKovaPanelObject* TKovaPanelObject::HotObject() { return Hover().HotObject; }
vcl::TTimer* TKovaPanelObject::HoverTimer() { return Hover().Timer.get(); }

void KovaDkPanelsControlsFinalize() {
  // Panel objects may still be destroyed after this: their destructor goes through StopHoverTimer,
  // which tests the pointer, and resetting an empty one does nothing.
  Hover().HotObject = nullptr;
  Hover().Timer.reset();
}

// ---- TKovaPanelObject ---------------------------------------------------------------------------

TKovaPanelObject::TKovaPanelObject(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {
  FControlStyle = (FControlStyle & ~vcl::csOpaque) | vcl::csAcceptsControls | vcl::csClickEvents |
                  vcl::csDoubleClicks;
  ++Hover().Instances;
  // The first instance creates the timer, switched off, and the destructor of the last one frees
  // it. MouseMove switches it on.
  if (!Hover().Timer) {
    Hover().Timer = std::make_unique<vcl::TTimer>(nullptr);
    Hover().Timer->SetEnabled(false);
    Hover().Timer->SetInterval(125);
  }
  SetParentColor(true);
  SetDoubleBuffered(true);
  SubscribeThemeChanges(this);
}

TKovaPanelObject::~TKovaPanelObject() {
  UnsubscribeThemeChanges(this);
  // The timer's handler captured this object, and the next MouseMove elsewhere would call Leave on
  // it. Both ties must be cut before the object is gone.
  if (Hover().HotObject == this) {
    Hover().HotObject = nullptr;
    StopHoverTimer();
  }
  if (--Hover().Instances == 0) Hover().Timer.reset();
}

void TKovaPanelObject::SetPaintOptions(TControlPaintOptions Value) {
  if (Value == FPaintOptions) return;
  FPaintOptions = Value;
  SetDoubleBuffered((Value & cpoDoubleBuffered) != 0);
}

void TKovaPanelObject::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  // Without these class styles a resize does not invalidate the whole window. Descendants that
  // need it for width changes answer true in RedrawOnWidthChange.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
  if (RedrawOnWidthChange()) Params.WindowClass.style |= CS_HREDRAW;
}

void TKovaPanelObject::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TKovaPanelObject::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TKovaPanelObject::Enter() {
  // FMouseInside pairs the notifications: one MouseEnter, then no other until Leave has run. A
  // disabled control does not enter.
  if (!Enabled() || FMouseInside) return;
  FMouseInside = true;
  MouseEnter();
}

void TKovaPanelObject::Leave() {
  if (!Enabled() || !FMouseInside) return;
  // The flag, the timer and the hot object are settled before MouseLeave, so a handler already
  // sees the pointer as outside.
  FMouseInside = false;
  if (Hover().HotObject == this) {
    StopHoverTimer();
    Hover().HotObject = nullptr;
  }
  MouseLeave();
  Invalidate();
}

void TKovaPanelObject::CheckHover() {
  // Runs on each tick while this object is hot. The comparison is with this object alone, so a
  // pointer that moved onto a child control counts as having left.
  if (vcl::FindDragTarget(vcl::MouseCursorPos()) != this) Leave();
}

void TKovaPanelObject::MouseMove(vcl::TShiftState Shift, int X, int Y) {
  vcl::TCustomControl::MouseMove(Shift, X, Y);
  if (vcl::FindDragTarget(vcl::MouseCursorPos()) == this) {
    if (Hover().HotObject == this) return;
    // The previous object's Leave stops the timer and clears the hot object; the lines below then
    // take both over for this one, replacing the handler.
    if (TKovaPanelObject* previous = Hover().HotObject) previous->Leave();
    Hover().HotObject = this;
    Hover().Timer->SetOnTimer([this](vcl::TObject*) { CheckHover(); });
    Hover().Timer->SetEnabled(true);
    Enter();
  } else if (MouseCapture() && FMouseInside) {
    // With the mouse captured, moves keep arriving from outside the control, so leaving is noticed
    // here without waiting for the timer.
    Leave();
  }
}

void TKovaPanelObject::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  Invalidate();
}

void TKovaPanelObject::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
  if (Button == vcl::mbLeft) {
    SetPressed(true);
    if (Enabled()) Enter();
    if (FFocusOnClick && CanFocus() && Parent()) {
      // Only when the focus is already in the same container: a click elsewhere does not pull
      // the keyboard away from, say, an MDI child.
      vcl::TWinControl* focused = vcl::Screen->ActiveControl();
      if (focused && Parent()->ContainsControl(focused)) {
        // SetFocus brings WM_SETFOCUS before it returns, and Dispatch then skips ScrollIntoView,
        // which would move the control from under the pointer. The flag is cleared on an exception
        // too, or later keyboard focus would no longer scroll.
        FFocusingByMouse = true;
        try {
          SetFocus();
        } catch (...) {
          FFocusingByMouse = false;
          throw;
        }
        FFocusingByMouse = false;
      }
    }
  }
  vcl::TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TKovaPanelObject::MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
  if (Button == vcl::mbLeft) {
    FPressed = false;
    Invalidate();
  }
  vcl::TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TKovaPanelObject::KeyDown(WORD& Key, vcl::TShiftState Shift) {
  if (Key == VK_SPACE && FSpaceClicks) {
    // Space only pushes here; the click comes from KeyUp.
    FPressed = true;
    Invalidate();
  }
  vcl::TCustomControl::KeyDown(Key, Shift);
}

void TKovaPanelObject::KeyUp(WORD& Key, vcl::TShiftState Shift) {
  // FPressed is required, so a space pressed in another control and released here does not click.
  // Losing the focus in between clears it and cancels the click.
  if (Key == VK_SPACE && FSpaceClicks && FPressed) {
    FPressed = false;
    Click();
    Invalidate();
  }
  vcl::TCustomControl::KeyUp(Key, Shift);
}

void TKovaPanelObject::ScrollIntoView() {
  for (vcl::TWinControl* p = Parent(); p; p = p->Parent())
    if (auto* scroller = dynamic_cast<TKovaCustomPageScroller*>(p)) {
      // Only the nearest enclosing scroller is asked; scrollers further out do not move.
      scroller->ScrollInView(this);
      return;
    }
}

void TKovaPanelObject::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      // Double-buffered painting erases its buffer with both parameters carrying its DC.
      if (!DoubleBuffered() || Message.WParam == WPARAM(Message.LParam))
        FillRectDC(reinterpret_cast<HDC>(Message.WParam), ClientRect(), Color());
      Message.Result = 1;
      return;
    case vcl::CM_PARENTCOLORCHANGED:
      // A WParam of 0 means that no colour came along. When clNone is involved, the parent's
      // effective colour is filled in before the inherited handling runs, with clBtnFace standing
      // in when there is no parent.
      if (Message.WParam == 0 &&
          (Color() == vcl::clNone || (Parent() && Parent()->Color() == vcl::clNone))) {
        Message.WParam = 1;
        Message.LParam = LPARAM(int32_t(Parent() ? GetEffectiveColor(Parent()) : vcl::clBtnFace));
      }
      vcl::TCustomControl::Dispatch(Message);
      Invalidate();
      return;
    case KM_THEMECHANGE:
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
      return;
    case WM_SETFOCUS:
      vcl::TCustomControl::Dispatch(Message);
      if (!FFocusingByMouse) ScrollIntoView();
      Invalidate();
      return;
    case WM_KILLFOCUS:
      vcl::TCustomControl::Dispatch(Message);
      FPressed = false;
      Invalidate();
      return;
  }
  vcl::TCustomControl::Dispatch(Message);
}

}  // namespace kova
