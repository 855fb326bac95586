// The windowless scroll bar of the list items: geometry, presses that repeat, the thumb drag,
// the auto-scroll timer and painting.
#include <algorithm>
#include <cmath>

#include "framework/KovaThemes.h"
#include "framework/KovaUxThemes.h"
#include "items/KovaLists.h"
#include "vcl/GdiHandles.h"
#include "vcl/UtilityWindow.h"

namespace kova {

namespace {

// ScrollBarZones and ScrollBarDragUnits both depend on this minimum. They must agree on it, or a
// dragged thumb would drift away from the mouse.
constexpr int kMinThumb = 8;
constexpr int kMinTrackForThumb = 12;
// Milliseconds: a held button or page zone acts at once on the press, again after 500, and from
// then on every 100.
constexpr int kFirstRepeat = 500;
constexpr int kNextRepeat = 100;

// Halves to even.
int RoundEven(double Value) { return int(std::nearbyint(Value)); }

// Right = -1 marks a zone that is absent in the current layout; ZoneShown tests for it.
constexpr TRect kNoZone{0, 0, -1, 0};

// A span along the axis, across the whole thickness.
TRect AxisRect(TKovaScrollBarKind Kind, int Start, int End, int Thickness) {
  return Kind == kovasbVertical ? TRect(0, Start, Thickness, End) : TRect(Start, 0, End, Thickness);
}

// The empty test matters too: at position 0 the previous-page zone exists but has no length.
bool ZoneShown(const TRect& R) { return R.Right != -1 && !R.IsEmpty(); }

}  // namespace

// ---- Geometry -----------------------------------------------------------------------------------

TKovaScrollBarZones ScrollBarZones(TKovaScrollBarKind Kind, int Width, int Height, int Range,
                                   int PageLength, int Position) {
  const int length = Kind == kovasbVertical ? Height : Width;
  const int thickness = Kind == kovasbVertical ? Width : Height;
  int button = thickness;
  // Buttons are square until the bar gets too short for two of them. With thickness 17 and length
  // 30, each button shrinks to 14, leaving a track of 2.
  if (2 * thickness >= length - 2) button = (length - 2) / 2;
  TKovaScrollBarZones zones;
  zones.fill(kNoZone);
  zones[kszPrevButton] = AxisRect(Kind, 0, button, thickness);
  zones[kszNextButton] = AxisRect(Kind, length - button, length, thickness);
  const int track = length - 2 * button;
  // Either the thumb and its two page zones are filled in, or the empty track alone. A track of 12
  // pixels or less shows no thumb even when there is something to scroll.
  if (PageLength < Range && track > kMinTrackForThumb) {
    // Range 100, page 20 and track 66 give a thumb of 13 pixels; at position 40 it starts 26
    // pixels into the track.
    int size = RoundEven(double(PageLength) * track / Range);
    int start;
    if (size < kMinThumb) {
      size = kMinThumb;
      // The enlarged thumb has less room to travel, so the position is scaled to what remains.
      // With track 66, range 1000 and page 10, the last position 990 gives 58, and 58 + 8 ends
      // exactly at the track's end. The proportional formula below would give 65 and push the
      // thumb over the button.
      start = RoundEven(double(track - kMinThumb) * Position / (Range - PageLength));
    } else {
      start = RoundEven(double(track) * Position / Range);
    }
    start += button;
    zones[kszThumb] = AxisRect(Kind, start, start + size, thickness);
    zones[kszPrevPage] = AxisRect(Kind, button, start, thickness);
    zones[kszNextPage] = AxisRect(Kind, start + size, length - button, thickness);
  } else {
    zones[kszEmptyTrack] = AxisRect(Kind, button, length - button, thickness);
  }
  return zones;
}

// P is relative to the bar's own top left corner, as the zones are.
TKovaScrollZone ScrollBarHitTest(const TKovaScrollBarZones& Zones, TPoint P) {
  for (int zone = kszPrevButton; zone <= kszNextButton; ++zone)
    if (Zones[zone].Contains(P)) return TKovaScrollZone(zone);
  return kszNone;
}

int ScrollBarDragUnits(int Distance, int Track, int Range, int PageLength) {
  if (Track <= 0 || Range <= 0) return 0;
  // The inverse of the thumb placement in ScrollBarZones, with the same rounding to tell which of
  // its two formulas applied. Track 66, range 100, page 20: 33 pixels are 50 units. With range
  // 1000 and page 10 the thumb has its minimum size, and 29 pixels are 29 * 990 / 58 = 495 units.
  if (RoundEven(double(Track) * PageLength / Range) > kMinThumb - 1)
    return RoundEven(double(Distance) * Range / Track);
  // Without room for the thumb to travel, the division below would be by zero or by a negative
  // number.
  if (Track <= kMinThumb) return 0;
  return RoundEven(double(Distance) * (Range - PageLength) / (Track - kMinThumb));
}

// ---- State --------------------------------------------------------------------------------------

TKovaScrollBar::~TKovaScrollBar() {
  // The window's handler captures this object, so the window must not outlive it.
  if (FTimerWindow) vcl::DeallocateHWnd(FTimerWindow);
}

int TKovaScrollBar::Length() const {
  return FKind == kovasbVertical ? FBounds.Height() : FBounds.Width();
}

// Without a page of its own the bar takes its length in pixels as the page, so range and position
// then count pixels.
int TKovaScrollBar::PageLength() const { return FPage > 0 ? FPage : Length(); }

bool TKovaScrollBar::Scrollable() const { return PageLength() < FRange; }

void TKovaScrollBar::UpdateGeometry() {
  FZones =
      ScrollBarZones(FKind, FBounds.Width(), FBounds.Height(), FRange, PageLength(), FPosition);
}

void TKovaScrollBar::SetBounds(const TRect& Value) {
  FBounds = Value;
  UpdateGeometry();
}

void TKovaScrollBar::SetKind(TKovaScrollBarKind Value) {
  FKind = Value;
  UpdateGeometry();
}

void TKovaScrollBar::SetRange(int Value) {
  Value = std::max(0, Value);
  if (Value == FRange) return;
  FRange = Value;
  RedrawRequest();
  // Clamps the old position to the new range: with page 20, position 80 becomes 30 when the range
  // drops from 100 to 50.
  SetPosition(FPosition);
}

void TKovaScrollBar::SetPage(int Value) {
  if (Value == FPage) return;
  FPage = Value;
  SetPosition(FPosition);
}

void TKovaScrollBar::SetPosition(int Value) {
  // The lower limit is applied last, so a range smaller than the page gives 0 and not a negative
  // position.
  Value = std::max(0, std::min(Value, FRange - PageLength()));
  if (Value == FPosition) return;
  FPosition = Value;
  UpdateGeometry();
  // Only changes that come through SetPositionByUser are redrawn and announced here. An owner can
  // copy its own position into the bar without being called back.
  if (FUserChange) {
    RedrawRequest();
    DoChange();
  }
}

void TKovaScrollBar::SetPositionByUser(int Value) {
  // The previous value is put back instead of false, so a nested call made from a change handler
  // does not end the outer user change early. The catch block does the same when a handler throws.
  const bool old = std::exchange(FUserChange, true);
  try {
    SetPosition(Value);
  } catch (...) {
    FUserChange = old;
    throw;
  }
  FUserChange = old;
}

void TKovaScrollBar::RedrawRequest() {
  if (OnRedrawRequest) OnRedrawRequest(this);
}

// ---- Input
// ----------------------------------------------------------------------------------------

void TKovaScrollBar::Step(TKovaScrollZone Zone) {
  // Targets may lie outside the range, since SetPosition clamps them. The thumb and the empty
  // track do not step.
  switch (Zone) {
    case kszPrevButton:
      return SetPositionByUser(FPosition - FIncrement);
    case kszPrevPage:
      return SetPositionByUser(FPosition - PageLength());
    case kszNextPage:
      return SetPositionByUser(FPosition + PageLength());
    case kszNextButton:
      return SetPositionByUser(FPosition + FIncrement);
    default:
      return;
  }
}

void TKovaScrollBar::MouseDown(vcl::TMouseButton Button, int X, int Y) {
  if (Button != vcl::mbLeft) return;
  // SetRange and SetPage leave the zones alone when the position stays the same, so they are
  // worked out afresh before the hit test.
  UpdateGeometry();
  FPressedZone = ScrollBarHitTest(FZones, {X, Y});
  FPressPoint = FLastMousePoint = {X, Y};
  // A drag is measured from the press and not from the previous move, so rounding does not add up
  // and moving the mouse back restores the position.
  FPressPosition = FPosition;
  if (FPressedZone != kszNone && FPressedZone != kszThumb) {
    Step(FPressedZone);
    StartTimer(kRepeatTimer, kFirstRepeat);
  }
  RedrawRequest();
}

void TKovaScrollBar::MouseMove(int X, int Y) {
  // Kept up to date outside a thumb drag as well, because the repeat timer compares it with the
  // page zones.
  FLastMousePoint = {X, Y};
  if (FPressedZone != kszThumb) return;
  const bool vertical = FKind == kovasbVertical;
  const int distance = vertical ? Y - FPressPoint.Y : X - FPressPoint.X;
  const TRect& prev = FZones[kszPrevPage];
  const TRect& next = FZones[kszNextPage];
  // The two page zones and the thumb between them span the whole track, so their outer edges give
  // its length.
  const int track = vertical ? next.Bottom - prev.Top : next.Right - prev.Left;
  const int position = FPressPosition + ScrollBarDragUnits(distance, track, FRange, PageLength());
  if (position != FPosition) SetPositionByUser(position);
}

void TKovaScrollBar::MouseUp(vcl::TMouseButton Button, int, int) {
  StopTimer(kRepeatTimer);
  if (Button != vcl::mbLeft) return;
  FPressedZone = kszNone;
  RedrawRequest();
}

// ---- Timers -------------------------------------------------------------------------------------

void TKovaScrollBar::TimerTick(int TimerId, int& NextInterval) {
  if (TimerId == kRepeatTimer) {
    // The answer for the early returns: TimerMessage stops the timer when the interval is below 1.
    NextInterval = 0;
    if (FPressedZone == kszNone) return;
    if (FPressedZone == kszPrevPage || FPressedZone == kszNextPage) {
      // Each page step moves the thumb, so the zones are refreshed before asking whether the mouse
      // is still in the pressed one. Without this test, paging would run on past the mouse.
      UpdateGeometry();
      // The thumb has reached the mouse.
      if (ScrollBarHitTest(FZones, FLastMousePoint) != FPressedZone) return;
    }
    Step(FPressedZone);
    NextInterval = kNextRepeat;
  } else if (TimerId == kAutoScrollTimer) {
    NextInterval = 0;
    if (!FAutoScrolling) return;
    NextInterval = FAutoScrollInterval;
    SetPositionByUser(FPosition + FAutoScrollStep);
    // Tested after the move, so a scroll that starts at one end can leave it, while reaching
    // either end makes this the last tick.
    if (FPosition == 0 || FPosition + PageLength() == FRange) NextInterval = 0;
    // Called after the move, on the last tick too, so the handler sees the new position. An
    // interval it changes takes effect one tick later, as NextInterval is already set.
    if (OnAutoScroll) OnAutoScroll(this, FAutoScrollStep, FAutoScrollInterval);
    // Cleared at the end of the range, so that a later StartAutoScroll starts the timer anew.
    FAutoScrolling = NextInterval > 0;
  }
}

void TKovaScrollBar::StartAutoScroll(int Step, int Interval) {
  if (Step == 0) return;
  FAutoScrollStep = Step;
  FAutoScrollInterval = Interval;
  // A running timer only takes over the new step and interval. Restarting it on every mouse move
  // would keep putting off the next tick.
  if (FAutoScrolling) return;
  FAutoScrolling = true;
  StartTimer(kAutoScrollTimer, Interval);
}

void TKovaScrollBar::StopAutoScroll() {
  if (!FAutoScrolling) return;
  FAutoScrolling = false;
  StopTimer(kAutoScrollTimer);
}

void TKovaScrollBar::StartTimer(int TimerId, int Interval) {
  if (!FTimerWindow)
    FTimerWindow =
        vcl::AllocateHWnd([this](vcl::TMessage& Message) { return TimerMessage(Message); });
  // The bar has no window of its own, so a helper window, created on first use, receives the
  // ticks. Setting a timer id that is already running replaces its interval.
  SetTimer(FTimerWindow, UINT_PTR(TimerId), UINT(std::max(1, Interval)), nullptr);
}

void TKovaScrollBar::StopTimer(int TimerId) {
  if (FTimerWindow) KillTimer(FTimerWindow, UINT_PTR(TimerId));
}

bool TKovaScrollBar::TimerMessage(vcl::TMessage& Message) {
  if (Message.Msg != WM_TIMER) return false;
  const int timerId = int(Message.WParam);
  int next = 0;
  try {
    TimerTick(timerId, next);
  } catch (...) {
    // Otherwise the timer would go on firing and could raise the same exception at every tick.
    StopTimer(timerId);
    throw;
  }
  if (next < 1)
    StopTimer(timerId);
  else
    StartTimer(timerId, next);
  return true;
}

// ---- Painting -----------------------------------------------------------------------------------

namespace {

// Moves the DC's origin by Offset for as long as it lives.
class OriginGuard {
 public:
  OriginGuard(HDC DC, TPoint Offset) : FDC(DC) {
    // Adds to the origin already in force, so the bar can be painted inside a canvas whose origin
    // its owner has moved.
    OffsetViewportOrgEx(DC, Offset.X, Offset.Y, &FOld);
  }
  ~OriginGuard() { SetViewportOrgEx(FDC, FOld.x, FOld.y, nullptr); }
  // A copy would restore the origin a second time.
  OriginGuard(const OriginGuard&) = delete;
  OriginGuard& operator=(const OriginGuard&) = delete;

 private:
  HDC FDC;
  POINT FOld{};
};

// Visual-style part and state of a scroll-bar part.
void StyledPart(TKovaScrollZone Zone, bool Vertical, bool Enabled, bool Pressed, int& Part,
                int& State) {
  // Disabled takes precedence over pressed, here and for the buttons below.
  const int flat = !Enabled ? 4 : Pressed ? 3 : 1;
  switch (Zone) {
    case kszPrevButton:
    case kszNextButton: {
      Part = 1;
      const bool prev = Zone == kszPrevButton;
      // The arrow states come in fours for up, down, left and right. A pressed down button is 5 +
      // 2 = 7, a disabled left button 9 + 3 = 12.
      const int base = Vertical ? (prev ? 1 : 5) : (prev ? 9 : 13);
      State = base + (!Enabled ? 3 : Pressed ? 2 : 0);
      return;
    }
    case kszThumb:
      Part = Vertical ? 3 : 2;
      break;
    case kszPrevPage:
      Part = Vertical ? 6 : 4;
      break;
    default:
      Part = Vertical ? 7 : 5;
      break;
  }
  State = flat;
}

}  // namespace

void TKovaScrollBar::PaintPart(vcl::TCanvas* Canvas, TKovaScrollZone Zone, bool Enabled) {
  const TRect& zone = FZones[Zone];
  if (!ZoneShown(zone)) return;
  const bool pressed = FPressedZone == Zone;
  const bool vertical = FKind == kovasbVertical;
  HDC dc = Canvas->Handle();
  RECT r = zone;
  // Falls back to classic drawing when styles are off, the theme is not open or the theme function
  // is not available.
  if (VisualStylesActive && VsScrollBar && DrawThemeBackground) {
    int part, state;
    StyledPart(Zone, vertical, Enabled, pressed, part, state);
    DrawThemeBackground(VsScrollBar, dc, part, state, &r, nullptr);
    return;
  }
  switch (Zone) {
    case kszPrevButton:
    case kszNextButton: {
      UINT flags = Zone == kszPrevButton ? (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT)
                                         : (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
      if (!Enabled) flags |= DFCS_INACTIVE;
      if (pressed) flags |= DFCS_PUSHED | DFCS_FLAT;
      DrawFrameControl(dc, &r, DFC_SCROLL, flags);
      return;
    }
    case kszThumb:
      // BF_ADJUST shrinks r to the inside of the edge, so the fill below leaves the edge standing.
      DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      Canvas->Brush()->SetColor(vcl::clBtnFace);
      Canvas->FillRect(r);
      return;
    default:
      if (pressed) {
        Canvas->Brush()->SetColor(vcl::cl3DDkShadow);
      } else {
        Canvas->Brush()->SetBitmap(vcl::AllocPatternBitmap(vcl::clBtnHighlight, vcl::clScrollBar));
      }
      Canvas->FillRect(zone);
      // Takes the pattern off again, so that later fills on this canvas do not use it.
      Canvas->Brush()->SetBitmap(nullptr);
      return;
  }
}

void TKovaScrollBar::Paint(vcl::TCanvas* Canvas) {
  UpdateGeometry();
  // The zones start at 0, 0, so the origin moves to the bar's corner while the parts are drawn.
  const OriginGuard origin(Canvas->Handle(), FBounds.TopLeft());
  const bool enabled = Scrollable();
  PaintPart(Canvas, kszPrevButton, enabled);
  PaintPart(Canvas, kszNextButton, enabled);
  // Drawn here as a plain area, because PaintPart would give it the look of a page zone.
  if (ZoneShown(FZones[kszEmptyTrack])) {
    Canvas->Brush()->SetColor(vcl::clScrollBar);
    Canvas->FillRect(FZones[kszEmptyTrack]);
  }
  PaintPart(Canvas, kszPrevPage, enabled);
  PaintPart(Canvas, kszNextPage, enabled);
  PaintPart(Canvas, kszThumb, enabled);
}

}  // namespace kova
