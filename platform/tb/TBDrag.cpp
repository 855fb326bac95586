// The docking drag: where a dragged window would go (a dock, a row, a position, or floating),
// the feedback (a half-tone outline, or the window itself moving live), the drop and Esc.
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "tb/TBDock.h"
#include "tb/TBDockable.h"
#include "tb/TBDragOutline.h"
#include "tb/TBFloating.h"
#include "tb/TBFrame.h"
#include "tb/TBMouseLoop.h"

namespace tb {

namespace {

// A dock catches the pointer this far outside it, across the dock.
constexpr int kDockCatchDistance = 20;
// The outline's frame: thinner for a docked place than for a floating one.
constexpr vcl::TSize kDockedOutline{2, 2}, kFloatingOutline{3, 3};

// The grab point kept inside a window of the given size (it may be smaller across).
vcl::TPoint GrabWithin(vcl::TPoint Grab, vcl::TSize Size) {
  return {std::clamp(Grab.X, 0, std::max(0, Size.cx - 1)),
          std::clamp(Grab.Y, 0, std::max(0, Size.cy - 1))};
}

// A row of a dock as its windows show it: from where it starts to where it ends across the
// dock, in the dock's client coordinates.
struct TRowBand {
  int Row = 0;  // the windows' effective row
  int Start = INT_MAX, End = INT_MIN;
};

// The rows the dock's arrangement made, in order, read from its windows' effective rows and
// bounds (whichever arrangement made them).
std::vector<TRowBand> RowBandsOf(const TTBDock* Dock) {
  std::vector<TRowBand> bands;
  const bool vertical = Dock->IsVertical();
  for (const TTBCustomDockableWindow* w : Dock->ShownWindows()) {
    const size_t row = size_t(std::max(0, w->EffectiveDockRow()));
    while (row >= bands.size()) bands.push_back({int(bands.size())});
    const vcl::TRect r = w->BoundsRect();
    bands[row].Start = std::min(bands[row].Start, vertical ? r.Left : r.Top);
    bands[row].End = std::max(bands[row].End, vertical ? r.Right : r.Bottom);
  }
  // Rows without windows (an arrangement may number with gaps) take no room.
  std::erase_if(bands, [](const TRowBand& b) { return b.Start > b.End; });
  return bands;
}

// The half-tone outline on the screen.
class TScreenOutline {
 public:
  TScreenOutline() = default;
  TScreenOutline(const TScreenOutline&) = delete;
  TScreenOutline& operator=(const TScreenOutline&) = delete;
  ~TScreenOutline() { Hide(); }

  void Show(const vcl::TRect& R, vcl::TSize Frame) {
    if (FShown && R == FRect && Frame == FFrame) return;
    Draw(&R, FShown ? &FRect : nullptr, Frame, FFrame);
    FRect = R;
    FFrame = Frame;
    FShown = true;
  }
  void Hide() {
    if (!FShown) return;
    Draw(nullptr, &FRect, {}, FFrame);
    FShown = false;
  }

 private:
  static void Draw(const vcl::TRect* New, const vcl::TRect* Old, vcl::TSize NewFrame,
                   vcl::TSize OldFrame) {
    HDC dc = GetDCEx(nullptr, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!dc) return;
    DrawHalftoneInvertRect(dc, New, Old, NewFrame, OldFrame);
    ReleaseDC(nullptr, dc);
  }

  bool FShown = false;
  vcl::TRect FRect;
  vcl::TSize FFrame;
};

}  // namespace

// Where the window would go.
struct TTBDropTarget {
  TTBDock* Dock = nullptr;  // null: floating
  int Row = 0;              // an effective row of the dock, or with NewRow the boundary before it
  bool NewRow = false;
  int Pos = 0;              // along the dock, client coordinates
  vcl::TRect Rect;          // the window's place on the screen
  friend bool operator==(const TTBDropTarget&, const TTBDropTarget&) = default;
};

class TTBDockingDrag {
 public:
  TTBDockingDrag(TTBCustomDockableWindow* Window, vcl::TPoint Start);
  void Run();

 private:
  struct TWindowPlace {
    TTBCustomDockableWindow* Window;
    int DockRow, DockPos;
  };
  struct TDockState {
    TTBDock* Dock;
    std::vector<TWindowPlace> Windows;  // in the dock's list order
  };

  bool Eligible(TTBDock* Dock) const;
  TTBDropTarget TargetAt(vcl::TPoint P);
  TTBDropTarget DockTarget(TTBDock* Dock, vcl::TPoint P) const;
  TTBDropTarget FloatingTarget(vcl::TPoint P) const;
  void Move(vcl::TPoint P);
  void Apply(const TTBDropTarget& Target, bool Drop);
  void ClearDragState(TTBDock* Except);
  void Restore();

  TTBCustomDockableWindow* W;
  vcl::TPoint FGrab;
  std::vector<TTBDock*> FDocks;
  std::vector<TDockState> FStart;
  TTBDock* FStartDock;
  bool FStartFloating;
  vcl::TWinControl* FStartParent;  // a window placed on another control goes back there
  vcl::TRect FStartBounds;
  vcl::TRect FStartRect;
  vcl::TPoint FLastPos{};
  std::optional<TTBDropTarget> FTarget, FApplied, FLastDocked;
  TScreenOutline FOutline;
};

TTBDockingDrag::TTBDockingDrag(TTBCustomDockableWindow* Window, vcl::TPoint Start)
    : W(Window),
      FStartDock(Window->CurrentDock()),
      FStartFloating(Window->Floating()),
      FStartParent(Window->Parent()),
      FStartBounds(Window->BoundsRect()) {
  HWND frame = FStartFloating ? W->FloatingWindowParent()->Handle() : W->Handle();
  FStartRect = WindowScreenRect(frame);
  FGrab = {Start.X - FStartRect.Left, Start.Y - FStartRect.Top};
  FDocks = FindDocks(W->DockForm());
  for (TTBDock* dock : FDocks) {
    TDockState state{dock, {}};
    for (TTBCustomDockableWindow* w : dock->DockList())
      state.Windows.push_back({w, w->DockRow(), w->DockPos()});
    FStart.push_back(std::move(state));
  }
  if (FStartDock) FLastDocked = DockTarget(FStartDock, Start);
}

bool TTBDockingDrag::Eligible(TTBDock* Dock) const {
  if (!Dock->AllowDrag() || !Dock->HandleAllocated() || !IsWindowVisible(Dock->Handle()))
    return false;
  if (!(W->DockableTo() & DockableBit(Dock->Position()))) return false;
  if (W->DockMode() == dmCannotFloatOrChangeDocks && Dock != FStartDock) return false;
  return Dock->Accepts(W) && W->CanDockTo(Dock);
}

TTBDropTarget TTBDockingDrag::TargetAt(vcl::TPoint P) {
  const bool canFloat = W->DockMode() == dmCanFloat;
  if (canFloat && GetKeyState(VK_CONTROL) < 0) return FloatingTarget(P);
  for (TTBDock* dock : FDocks) {
    if (!Eligible(dock)) continue;
    vcl::TRect catchArea = WindowScreenRect(dock->Handle());
    if (dock->IsVertical())
      catchArea.Inflate(kDockCatchDistance, 0);
    else
      catchArea.Inflate(0, kDockCatchDistance);
    if (catchArea.Contains(P)) {
      FLastDocked = DockTarget(dock, P);
      return *FLastDocked;
    }
  }
  // A window that may not float keeps to the dock it was last over.
  if (!canFloat && FLastDocked) return DockTarget(FLastDocked->Dock, P);
  return FloatingTarget(P);
}

TTBDropTarget TTBDockingDrag::DockTarget(TTBDock* Dock, vcl::TPoint P) const {
  const bool vertical = Dock->IsVertical();
  const int length = Dock->ClientLength();
  vcl::TSize size = W->WindowSizeIn(Dock);
  int& along = vertical ? size.cy : size.cx;
  const int across = vertical ? size.cx : size.cy;
  if (W->FullSize()) along = std::max(along, length);
  const vcl::TPoint grab = GrabWithin(FGrab, size);
  const vcl::TPoint origin = Dock->ClientOrigin();
  const int pointerAcross = vertical ? P.X - origin.X : P.Y - origin.Y;

  TTBDropTarget t;
  t.Dock = Dock;
  // Inside a row: that row; near a row's edge, or outside all rows: a new row there.
  const std::vector<TRowBand> bands = RowBandsOf(Dock);
  t.NewRow = true;
  t.Row = 0;
  int acrossStart = 0;  // where the window's row starts across the dock
  if (!bands.empty()) {
    t.Row = bands.back().Row + 1;
    acrossStart = bands.back().End;
  }
  for (const TRowBand& band : bands) {
    if (pointerAcross >= band.End) continue;
    const int margin = std::max(1, (band.End - band.Start) / 4);
    t.Row = band.Row;
    acrossStart = band.Start;
    if (pointerAcross >= band.End - margin) {
      t.Row = band.Row + 1;
      acrossStart = band.End;
    } else if (pointerAcross >= band.Start + margin) {
      t.NewRow = false;
    }
    break;
  }
  // A bottom or right dock grows towards the form's client area: its rows move up (left).
  if (t.NewRow && (Dock->Position() == dpBottom || Dock->Position() == dpRight))
    acrossStart -= across;
  const int pointerAlong = vertical ? P.Y - grab.Y - origin.Y : P.X - grab.X - origin.X;
  // A full-size window spans the dock wherever it goes; where the pointer is still orders it
  // among the others of a dock that shares its length (a multi dock).
  t.Pos = std::clamp(pointerAlong, 0, std::max(0, W->FullSize() ? length - 1 : length - along));
  const int shownAt = W->FullSize() ? 0 : t.Pos;
  t.Rect = vertical ? vcl::Bounds(origin.X + acrossStart, origin.Y + shownAt, size.cx, size.cy)
                    : vcl::Bounds(origin.X + shownAt, origin.Y + acrossStart, size.cx, size.cy);
  return t;
}

TTBDropTarget TTBDockingDrag::FloatingTarget(vcl::TPoint P) const {
  const vcl::TSize client = W->CalcClientSize(nullptr);
  const vcl::TRect nc = FloatingNonClient(W->FloatingFrame());
  const vcl::TSize size{nc.Left + client.cx + nc.Right, nc.Top + client.cy + nc.Bottom};
  const vcl::TPoint grab = GrabWithin(FGrab, size);
  TTBDropTarget t;
  t.Rect = vcl::Bounds(P.X - grab.X, P.Y - grab.Y, size.cx, size.cy);
  return t;
}

void TTBDockingDrag::ClearDragState(TTBDock* Except) {
  for (TTBDock* dock : FDocks)
    if (dock != Except) dock->SetDragState(nullptr, false);
}

void TTBDockingDrag::Apply(const TTBDropTarget& Target, bool Drop) {
  if (!Target.Dock) {
    ClearDragState(nullptr);
    if (W->Floating()) {
      W->FloatingWindowParent()->SetBounds(Target.Rect.Left, Target.Rect.Top,
                                           Target.Rect.Width(), Target.Rect.Height());
    } else {
      W->MoveToFloating(Target.Rect.TopLeft());
    }
    return;
  }
  TTBDock* dock = Target.Dock;
  ClearDragState(dock);
  const bool alongRow =
      W->CurrentDock() == dock && !Target.NewRow && Target.Row == W->EffectiveDockRow();
  dock->SetDragState(Drop ? nullptr : W, alongRow);
  dock->BeginUpdate();
  try {
    // The rows as they show, with room made for a new one.
    for (TTBCustomDockableWindow* other : dock->ShownWindows()) {
      if (other == W) continue;
      const int row = other->EffectiveDockRow();
      other->FDockRow = Target.NewRow && row >= Target.Row ? row + 1 : row;
    }
    W->FDockRow = Target.Row;
    W->FDockPos = Target.Pos;
    if (W->CurrentDock() != dock) W->MoveToDock(dock);
    if (Drop) dock->SetCommitNewPositions(true);
    dock->ArrangeToolbars();
  } catch (...) {
    dock->EndUpdate();
    throw;
  }
  dock->EndUpdate();
}

void TTBDockingDrag::Restore() {
  ClearDragState(nullptr);
  if (FStartFloating) {
    if (W->Floating())
      W->FloatingWindowParent()->SetBounds(FStartRect.Left, FStartRect.Top, FStartRect.Width(),
                                           FStartRect.Height());
    else
      W->MoveToFloating(FStartRect.TopLeft());
    // Rows written on the way are put back below as well.
  }
  for (TDockState& state : FStart) state.Dock->BeginUpdate();
  try {
    for (TDockState& state : FStart)
      for (const TWindowPlace& place : state.Windows) {
        place.Window->FDockRow = place.DockRow;
        place.Window->FDockPos = place.DockPos;
      }
    if (FStartDock && W->CurrentDock() != FStartDock) W->MoveToDock(FStartDock);
    if (!FStartDock && !FStartFloating && W->Parent() != FStartParent) {
      W->SetParent(FStartParent);
      W->SetBoundsRect(FStartBounds);
    }
    for (TDockState& state : FStart) {
      // Back in the list order the dock had; windows that came meanwhile stay at the end.
      std::vector<TTBCustomDockableWindow*>& list = state.Dock->FDockList;
      std::vector<TTBCustomDockableWindow*> order;
      for (const TWindowPlace& place : state.Windows)
        if (std::find(list.begin(), list.end(), place.Window) != list.end())
          order.push_back(place.Window);
      for (TTBCustomDockableWindow* w : list)
        if (std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
      list = std::move(order);
      state.Dock->ArrangeToolbars();
    }
  } catch (...) {
    for (TDockState& state : FStart) state.Dock->EndUpdate();
    throw;
  }
  for (TDockState& state : FStart) state.Dock->EndUpdate();
}

void TTBDockingDrag::Move(vcl::TPoint P) {
  FLastPos = P;
  const TTBDropTarget target = TargetAt(P);
  FTarget = target;
  if (W->SmoothDrag()) {
    FOutline.Hide();
    if (FApplied != target) {
      Apply(target, false);
      FApplied = target;
    }
    return;
  }
  FOutline.Show(target.Rect, target.Dock ? kDockedOutline : kFloatingOutline);
}

void TTBDockingDrag::Run() {
  bool moved = false;
  const vcl::TPoint start{FStartRect.Left + FGrab.X, FStartRect.Top + FGrab.Y};
  const TTBTrackResult result = TrackMouse(
      [&](vcl::TPoint p) {
        // The press itself is no move.
        if (!moved && p == start) return;
        moved = true;
        Move(p);
      },
      [&] {
        if (moved) Move(FLastPos);
      },
      LoadCursorW(nullptr, IDC_SIZEALL));
  FOutline.Hide();
  if (!moved || !FTarget) return;
  if (result == TTBTrackResult::Cancelled) {
    if (W->SmoothDrag()) Restore();
    return;
  }
  Apply(*FTarget, true);
}

void TTBCustomDockableWindow::BeginMoving(vcl::TPoint ScreenPos) {
  TTBDockingDrag(this, ScreenPos).Run();
}

}  // namespace tb
