// The alignment panel and the page scroller: inner margins and minimum sizes; the scroller's
// range, its arrow buttons in the frame and the hover scrolling.
#include <windowsx.h>

#include <algorithm>

#include "framework/KovaUtils.h"
#include "panels/KovaDkPanelsControls.h"
#include "tb/TBFrame.h"
#include "vcl/Forms.h"
#include "vcl/GdiHandles.h"

namespace kova {

using vcl::TControl;
using vcl::TMessage;

namespace {
constexpr unsigned kStartButton = 1, kEndButton = 2;
// Milliseconds between timer ticks. The longer first delay lets the pointer cross a button without
// scrolling.
constexpr unsigned kFirstDelay = 250, kRepeatDelay = 75;
}  // namespace

// ---- Minimum sizes ------------------------------------------------------------------------------

int ControlMinHeight(TControl* Control) {
  // The current height of a client-aligned control is just the space it was given, so it says
  // nothing about its need. A panel object is asked instead, and other controls answer with their
  // constraint.
  if (Control->Align() != vcl::alClient) return Control->Height();
  if (auto* object = dynamic_cast<TKovaPanelObject*>(Control)) return object->GetMinHeight();
  return Control->Constraints().MinHeight;
}

int ControlMinWidth(TControl* Control) {
  if (Control->Align() != vcl::alClient) return Control->Width();
  if (auto* object = dynamic_cast<TKovaPanelObject*>(Control)) return object->GetMinWidth();
  return Control->Constraints().MinWidth;
}

// ---- TKovaAlignmentPanel ------------------------------------------------------------------------

TKovaAlignmentPanel::TKovaAlignmentPanel(vcl::TComponent* AOwner)
    : TKovaPanelObject(AOwner), FMargins(std::make_unique<TKovaControlMargins>()) {
  // Children are placed inside the margins by AdjustClientRect, so a changed margin must realign
  // them as well as repaint.
  FMargins->OnChange = [this](vcl::TObject*) {
    Realign();
    Invalidate();
  };
}

void TKovaAlignmentPanel::AdjustClientRect(TRect& Rect) const {
  TKovaPanelObject::AdjustClientRect(Rect);
  Rect = ShrinkRect(Rect, FMargins->AsRect());
}

int TKovaAlignmentPanel::GetMinHeight() {
  // Only what stacks vertically counts: margins of 4 and 4, a top child of 20 and a client child
  // needing 50 give 78. Left- and right-aligned children do not add to it. A nested alignment
  // panel is asked in turn through ControlMinHeight.
  int h = FMargins->Top() + FMargins->Bottom();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() == vcl::alTop || c->Align() == vcl::alBottom)
      h += c->Height();
    else if (c->Align() == vcl::alClient)
      h += ControlMinHeight(c);
  }
  return h;
}

int TKovaAlignmentPanel::GetMinWidth() {
  int w = FMargins->Left() + FMargins->Right();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible()) continue;
    if (c->Align() == vcl::alLeft || c->Align() == vcl::alRight)
      w += c->Width();
    else if (c->Align() == vcl::alClient)
      w += ControlMinWidth(c);
  }
  return w;
}

// The frame a designer would see is the only thing the panel paints of its own.
void TKovaAlignmentPanel::Paint() {
  if (HasState(vcl::csDesigning)) {
    TRect r;
    AdjustClientRect(r);
    FrameRectEx(Canvas(), r, MixColors(vcl::clBtnFace, vcl::clBtnShadow, 128), false);
  }
}

// ---- TKovaCustomPageScroller: settings
// ------------------------------------------------------------

TKovaCustomPageScroller::TKovaCustomPageScroller(vcl::TComponent* AOwner)
    : vcl::TWinControl(AOwner), FTimer(new vcl::TTimer(this)) {
  FControlStyle |= vcl::csAcceptsControls | vcl::csClickEvents | vcl::csDoubleClicks;
  // The scroller owns the timer as a component, so the destructor does not free it. NCMouseMove
  // sets its own interval before it switches the timer on.
  FTimer->SetEnabled(false);
  FTimer->SetInterval(60);
  FTimer->SetOnTimer([this](vcl::TObject*) { TimerTick(); });
  SetBounds(Left(), Top(), 64, 64);
  // The theme paints the buttons: a switch repaints them.
  SubscribeThemeChanges(this);
}

TKovaCustomPageScroller::~TKovaCustomPageScroller() { UnsubscribeThemeChanges(this); }

void TKovaCustomPageScroller::CreateParams(vcl::TCreateParams& Params) {
  vcl::TWinControl::CreateParams(Params);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TKovaCustomPageScroller::SetRangeInternal(int Value) {
  // A negative range becomes 0. The position limit and the buttons depend on the range, so they
  // are worked out again at once.
  FRange = std::max(0, Value);
  UpdateScrollButtons();
}

void TKovaCustomPageScroller::SetRange(int Value) {
  // Left on, the next UpdateRange would overwrite the value given here.
  FAutoRange = false;
  SetRangeInternal(Value);
}

void TKovaCustomPageScroller::SetAutoRange(bool Value) {
  if (Value == FAutoRange) return;
  FAutoRange = Value;
  // Switching it off leaves a range of 0, so the position limit becomes 0 and the contents return
  // to their start.
  if (Value)
    UpdateRange();
  else
    SetRangeInternal(0);
}

void TKovaCustomPageScroller::SetButtonSize(int Value) {
  if (Value == FButtonSize) return;
  FButtonSize = Value;
  UpdateScrollButtons();
}

void TKovaCustomPageScroller::SetOrientation(TKovaPageScrollerOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  // Realigning also recalculates range and buttons, as AlignControls does both along the new
  // direction.
  Realign();
}

void TKovaCustomPageScroller::Loaded() {
  vcl::TWinControl::Loaded();
  // A position read from the stream was stored unchecked; this brings it within the limit,
  // provided the window exists.
  UpdateScrollButtons();
}

bool TKovaCustomPageScroller::CanAutoSize(int&, int& NewHeight) {
  // The same threshold as for showing the buttons: with a button size of 10 a height of 31 is
  // accepted and 30 is refused.
  return FButtonSize * 3 < NewHeight;
}

// ---- Range, buttons, position
// ---------------------------------------------------------------------

void TKovaCustomPageScroller::UpdateRange() {
  // While WM_SIZE is being handled the lock holds this back, and one calculation follows when the
  // lock is released.
  if (FSizeLock > 0 || !FAutoRange) return;
  if (!AutoRangeAllowed()) {
    SetRangeInternal(0);
    return;
  }
  // Once scrolled, a child's Top counts from a client area that begins after the start button.
  // Adding the position and the button size gives its place in the contents: with position 20 and
  // button size 10, a child at 100 has Top 70, and 70 + 20 + 10 is 100 again.
  const int b = FPosition > 0 ? FButtonSize : 0;
  const TRect client = ClientRect();
  int max = 0, sum = 0;
  // Setting sizes below would otherwise start an alignment for each child, and alignment calls
  // this method. Each way out of the loop has its matching EnableAlign.
  DisableAlign();
  try {
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (!c->Visible()) continue;
      const vcl::TAlign align = c->Align();
      if (Vertical()) {
        // The width is set before the height is read, because wrapped text changes its height with
        // its width.
        if (align == vcl::alTop || align == vcl::alBottom || align == vcl::alClient)
          c->SetWidth(client.Width());
        // Top-aligned and free children count by where they end, so the furthest one decides.
        // Bottom and client children are placed after them and count by their size.
        if (align == vcl::alTop || align == vcl::alNone)
          max = std::max(max, FPosition + c->Top() + c->Height() + b);
        else if (align == vcl::alBottom)
          sum += c->Height();
        else if (align == vcl::alClient)
          sum += ControlMinHeight(c);
      } else {
        if (align == vcl::alLeft || align == vcl::alRight || align == vcl::alClient)
          c->SetHeight(client.Height());
        if (align == vcl::alLeft || align == vcl::alNone)
          max = std::max(max, FPosition + c->Left() + c->Width() + b);
        else if (align == vcl::alRight)
          sum += c->Width();
        else if (align == vcl::alClient)
          sum += ControlMinWidth(c);
      }
    }
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
  // For example, top children ending at 120, a bottom child of 30, a client child needing 50 and a
  // margin of 5 give a range of 205.
  SetRangeInternal(max + sum + FMargin);
}

void TKovaCustomPageScroller::UpdateScrollButtons() {
  // The SetWindowPos below sends messages that lead back here; the flag stops that second entry.
  // Without a window there is no frame to change.
  if (FUpdating || !HandleAllocated()) return;
  FUpdating = true;
  bool realign = false;
  try {
    const int size = Length();
    const unsigned old = FButtons;
    FButtons = 0;
    // The limit is measured against the whole window, buttons included: a range of 300 in a window
    // of 100 allows positions 0 to 200. A position beyond a limit that has shrunk is pulled back.
    FPositionLimit = std::max(0, FRange - size);
    if (FPosition > FPositionLimit) {
      FPosition = FPositionLimit;
      realign = true;
    }
    // A window no longer than three buttons shows none. Otherwise each button depends on content
    // left its way: at position 200 of the example above, 300 - 200 is no more than 100 and the
    // end button goes.
    if (FButtonSize * 3 < size) {
      if (FPosition > 0) FButtons |= kStartButton;
      if (size < FRange - FPosition) FButtons |= kEndButton;
    }
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again, which is where the client area
    // gives way to the buttons. Without it they would have no room in the frame.
    if (FButtons != old) {
      SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
      realign = true;
    }
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
  // Realigning waits until FUpdating is cleared, because AlignControls calls this method again and
  // that call has to do its work.
  if (realign) Realign();
}

void TKovaCustomPageScroller::SetPosition(int Value) {
  // While the component is being read, range and limit may not be known yet, and clamping could
  // lose the stored value. Loaded brings it into bounds.
  if (HasState(vcl::csReading)) {
    FPosition = Value;
    return;
  }
  Value = std::clamp(Value, 0, FPositionLimit);
  if (Value == FPosition) return;
  // Showing the start button shifts the client area too, so the children must make up for it. From
  // 0 to 15 with button size 10 the delta is 0 - 25 = -25; from 15 to 30 it is only 25 - 40 = -15.
  const int delta = EffectiveOffset(FPosition) - EffectiveOffset(Value);
  FPosition = Value;
  if (Vertical())
    ScrollBy(0, delta);
  else
    ScrollBy(delta, 0);
  UpdateScrollButtons();
}

void TKovaCustomPageScroller::ScrollInView(TControl* Control) {
  if (!Control || !ContainsControl(Control)) return;
  // The control may sit several parents deep, so its place is found by way of the screen, not from
  // its Left and Top.
  const vcl::TPoint origin = ScreenToClient(Control->ClientOrigin());
  const TRect r = vcl::Bounds(origin.X, origin.Y, Control->ClientWidth(), Control->ClientHeight());
  if (Vertical()) {
    // A control centred at 250 in the client area, with position 40 and window height 100, asks
    // for 250 + 40 - 50 = 240, which SetPosition clamps. A control at least as high as the range
    // uses its top edge instead.
    const int t = r.Height() < FRange ? (r.Top + r.Bottom) / 2 : r.Top;
    SetPosition(t + FPosition - Height() / 2);
  } else {
    const int t = r.Width() < FRange ? (r.Left + r.Right) / 2 : r.Left;
    SetPosition(t + FPosition - Width() / 2);
  }
}

void TKovaCustomPageScroller::AlignControls(TControl* AControl, TRect& Rect) {
  // Range and buttons come first because AdjustClientRect builds the rectangle for the children
  // from them.
  UpdateRange();
  UpdateScrollButtons();
  AdjustClientRect(Rect);
  vcl::TWinControl::AlignControls(AControl, Rect);
  // The range was taken from where the children were before this pass placed them.
  UpdateRange();
}

void TKovaCustomPageScroller::AdjustClientRect(TRect& Rect) const {
  // The incoming rectangle is replaced. The result is the whole content area in client
  // coordinates: a client height of 80 between two buttons of 10, position 20 and range 300 give
  // -10 to 90, then -30 to 70, and finally -30 to 270.
  Rect = ClientRect();
  if (Vertical()) {
    if (FButtons & kStartButton) Rect.Top -= FButtonSize;
    if (FButtons & kEndButton) Rect.Bottom += FButtonSize;
    Rect.Offset(0, -FPosition);
    if (Rect.Height() < FRange) Rect.Bottom = Rect.Top + FRange;
  } else {
    if (FButtons & kStartButton) Rect.Left -= FButtonSize;
    if (FButtons & kEndButton) Rect.Right += FButtonSize;
    Rect.Offset(-FPosition, 0);
    if (Rect.Width() < FRange) Rect.Right = Rect.Left + FRange;
  }
}

// ---- The frame: buttons, hit test, painting
// -------------------------------------------------------

TRect TKovaCustomPageScroller::StartStrip(int W, int H) const {
  return Vertical() ? TRect(0, 0, W, FButtonSize) : TRect(0, 0, FButtonSize, H);
}

TRect TKovaCustomPageScroller::EndStrip(int W, int H) const {
  return Vertical() ? TRect(0, H - FButtonSize, W, H) : TRect(W - FButtonSize, 0, W, H);
}

void TKovaCustomPageScroller::PaintButtons(HDC DC, int W, int H) {
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  FillRectEx(&canvas, {0, 0, W, H}, Color());
  // The number picks the arrow: 1 and 2 for the top and bottom strips, 3 and 4 for the left and
  // right ones. The last argument marks the button that is scrolling now.
  if (FButtons & kStartButton)
    CurrentTheme->DrawScrollButton(&canvas, StartStrip(W, H), Vertical() ? 1 : 3, FDirection < 0);
  if (FButtons & kEndButton)
    CurrentTheme->DrawScrollButton(&canvas, EndStrip(W, H), Vertical() ? 2 : 4, FDirection > 0);
  // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
  canvas.SetHandle(nullptr);
}

void TKovaCustomPageScroller::NCPaint(HRGN Region) {
  if (!FButtons) return;
  const TRect window = tb::WindowScreenRect(Handle());
  const int w = window.Width(), h = window.Height();
  vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
  vcl::SavedDC saved(dc.Get());
  // A region value of 1 is the Windows convention for the entire frame, not a real handle.
  if (Region && Region != HRGN(1)) {
    // The update region comes in screen coordinates.
    vcl::UniqueRegion local(CreateRectRgn(0, 0, 0, 0));
    // The region passed in is not ours to change, so a copy is moved to window coordinates.
    CombineRgn(local.Get(), Region, nullptr, RGN_COPY);
    OffsetRgn(local.Get(), -window.Left, -window.Top);
    ExtSelectClipRgn(dc.Get(), local.Get(), RGN_AND);
  }
  TRect client = {0, 0, w, h};
  if (FButtons & kStartButton) (Vertical() ? client.Top : client.Left) += FButtonSize;
  if (FButtons & kEndButton) (Vertical() ? client.Bottom : client.Right) -= FButtonSize;
  // PaintButtons fills the whole window rectangle, so the client part is cut out first, or the
  // contents would be painted over.
  ExcludeClipRect(dc.Get(), client.Left, client.Top, client.Right, client.Bottom);
  PaintButtons(dc.Get(), w, h);
}

void TKovaCustomPageScroller::RedrawButtons() {
  if (HandleAllocated() && FButtons)
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void TKovaCustomPageScroller::NCHitTest(TMessage& Message) {
  vcl::TWinControl::Dispatch(Message);
  if (Message.Result == HTCLIENT) return;
  const TRect window = tb::WindowScreenRect(Handle());
  // The signed macros matter: on a monitor left of or above the main one the coordinates are
  // negative.
  const vcl::TPoint p{GET_X_LPARAM(Message.LParam) - window.Left,
                      GET_Y_LPARAM(Message.LParam) - window.Top};
  if (!TRect(0, 0, window.Width(), window.Height()).Contains(p)) return;
  // In a window 100 high with both buttons of size 10, offsets 0 to 9 hit the start button and 90
  // to 99 the end button.
  const int along = Vertical() ? p.Y : p.X;
  if ((FButtons & kStartButton) && along < FButtonSize)
    Message.Result = HT_SCROLL_START;
  else if ((FButtons & kEndButton) && along >= Length() - FButtonSize)
    Message.Result = HT_SCROLL_END;
}

// ---- Hover scrolling
// ------------------------------------------------------------------------------

void TKovaCustomPageScroller::NCMouseMove(TMessage& Message) {
  // Windows cancels the tracking after each leave message, so it is asked for again on every move.
  // WM_NCMOUSELEAVE then stops the scrolling.
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, Handle(), 0};
  TrackMouseEvent(&track);
  const int hit = int(Message.WParam);
  if (FHoverScrolling && (hit == HT_SCROLL_START || hit == HT_SCROLL_END)) {
    const int direction = hit == HT_SCROLL_START ? -1 : 1;
    // Further moves over the same button must not restart the first delay, or a trembling pointer
    // would never scroll.
    if (direction == FDirection) return;
    FDirection = direction;
    FStep = 0;
    FFirstTick = true;
    FTimer->SetInterval(kFirstDelay);
    FTimer->SetEnabled(true);
    RedrawButtons();
    return;
  }
  StopScrolling();
  vcl::TWinControl::Dispatch(Message);
}

void TKovaCustomPageScroller::StopScrolling() {
  // This is called for every mouse move over the client area, so the idle case returns without a
  // repaint.
  if (FDirection == 0 && FStep == 0 && !FTimer->Enabled()) return;
  FDirection = 0;
  FStep = 0;
  FTimer->SetEnabled(false);
  if (Showing()) RedrawButtons();
}

void TKovaCustomPageScroller::TimerTick() {
  // The pointer may have left through a child window, which tells this window nothing.
  const vcl::TPoint cursor = vcl::MouseCursorPos();
  // WindowFromPoint rules out child windows and other windows lying on top; then the scroller's
  // own hit test tells whether the pointer is still on a button.
  const LRESULT hit = WindowFromPoint(POINT{cursor.X, cursor.Y}) == Handle()
                          ? SendMessageW(Handle(), WM_NCHITTEST, 0, MAKELPARAM(cursor.X, cursor.Y))
                          : HTNOWHERE;
  if (hit != HT_SCROLL_START && hit != HT_SCROLL_END) {
    StopScrolling();
    return;
  }
  if (FDirection == 0) {
    FTimer->SetEnabled(false);
    FStep = 0;
    return;
  }
  // After a change of direction the step starts again from 0. It then grows by one per tick, so
  // the scrolling speeds up: four ticks move 1 + 2 + 3 + 4 = 10 pixels.
  if ((FStep < 0) != (FDirection < 0)) FStep = 0;
  FStep += FDirection;
  const int old = FPosition;
  SetPosition(FPosition + FStep);
  // SetPosition clamps, so an unchanged position means the end is reached and the timer can rest.
  if (FPosition == old) {
    FTimer->SetEnabled(false);
    RedrawButtons();
  } else if (FFirstTick) {
    RedrawButtons();
  }
  if (FFirstTick) {
    FFirstTick = false;
    FTimer->SetInterval(kRepeatDelay);
  }
}

// ---- Messages
// -------------------------------------------------------------------------------------

void TKovaCustomPageScroller::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      // With WParam set, LParam points to a structure whose first rectangle is the proposed
      // window; otherwise it points to a plain rectangle. Either is shrunk in place through the
      // references below.
      RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                               : reinterpret_cast<RECT*>(Message.LParam);
      LONG& start = Vertical() ? r->top : r->left;
      LONG& end = Vertical() ? r->bottom : r->right;
      if (FButtons & kStartButton) start += FButtonSize;
      if (FButtons & kEndButton) end -= FButtonSize;
      // Keeps the client area from turning inside out when the window is shorter than its buttons.
      end = std::max(start, end);
      Message.Result = 0;
      return;
    }
    case WM_NCHITTEST:
      NCHitTest(Message);
      return;
    case WM_NCPAINT:
      NCPaint(reinterpret_cast<HRGN>(Message.WParam));
      Message.Result = 0;
      return;
    case WM_PRINT:
      tb::PrintWindowWithFrame(Handle(), reinterpret_cast<HDC>(Message.WParam),
                               UINT(Message.LParam), [this](HDC DC) {
                                 if (FButtons) PaintButtons(DC, Width(), Height());
                               });
      return;
    case WM_NCMOUSEMOVE:
      NCMouseMove(Message);
      return;
    case WM_NCMOUSELEAVE:
    case WM_MOUSEMOVE:
    case vcl::CM_MOUSELEAVE:
      // The pointer is over the contents or gone; the message itself still gets its inherited
      // handling.
      StopScrolling();
      break;
    case WM_SETCURSOR:
      // The pointer moved on over a child: the content, not a button.
      if (HIWORD(Message.LParam) == WM_MOUSEMOVE && HWND(Message.WParam) != Handle())
        StopScrolling();
      break;
    case KM_THEMECHANGE:
      // Repaints once when the theme change is complete, not for the other notifications.
      if (Message.WParam == TCC_ENDUPDATE) RedrawButtons();
      return;
    case vcl::CM_PARENTCOLORCHANGED:
      if (Message.WParam == 0) {
        Message.WParam = 1;
        Message.LParam = LPARAM(int32_t(GetEffectiveColor(Parent())));
      }
      break;
    case WM_SIZE:
      // During UpdateScrollButtons this message comes from its own frame change. The range is
      // taken before the lock goes up, so the alignment below works with a current one.
      if (FUpdating) UpdateRange();
      // A counter, not a flag, because size messages can nest; the range stays untouched until the
      // outermost has finished. An exception lowers it too, or the range would stay frozen.
      ++FSizeLock;
      try {
        vcl::TWinControl::Dispatch(Message);
        Resized();
      } catch (...) {
        --FSizeLock;
        throw;
      }
      --FSizeLock;
      // Wrapped children took new heights at the new width: the range follows them.
      UpdateRange();
      return;
  }
  vcl::TWinControl::Dispatch(Message);
}

}  // namespace kova
