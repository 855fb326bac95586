/*
 * Keeps a list of docked windows, has ArrangeDock work out their rows and sizes, and applies the
 * result to the windows and to the dock's own thickness. Windows join and leave through
 * CM_CONTROLCHANGE, and most property changes end in ArrangeToolbars, which either runs
 * PlaceWindows or, while suspended, loading or being destroyed, just notes that an arrangement is
 * due. Moving windows sends notifications back to the dock, so the update count stays raised
 * during an arrangement to stop it from nesting. Painting is separate: DrawBackground tiles the
 * bitmap for the dock and, with an offset rectangle, for the docked windows.
 */
#include "tb/TBDock.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "tb/TBDockable.h"
#include "vcl/GdiHandles.h"

namespace tb {

TTBDock::TTBDock(vcl::TComponent* AOwner)
    : vcl::TCustomControl(AOwner), FBackground(std::make_unique<vcl::TBitmap>()) {
  // Catches edits made to the bitmap directly through Background(), which do not pass through
  // SetBackground.
  FBackground->OnChange = [this](vcl::TObject*) {
    Invalidate();
    InvalidateDockedWindows();
  };
  UpdateAlign();
}

// Marks the dock as being destroyed while it is still a whole TTBDock, so that windows removed
// from here on find csDestroying set and start no arrangement.
TTBDock::~TTBDock() { Destroying(); }

void TTBDock::UpdateAlign() {
  // Indexed by FPosition, so the entries must stand in the order of the TTBDockPosition values.
  // The range check in SetPosition keeps the index inside the table.
  static constexpr vcl::TAlign kAligns[] = {vcl::alTop, vcl::alBottom, vcl::alLeft, vcl::alRight};
  SetAlign(kAligns[FPosition]);
}

void TTBDock::SetPosition(TTBDockPosition Value) {
  if (Value == FPosition) return;
  if (Value < dpTop || Value > dpRight) throw vcl::EInvalidOperation(L"Invalid dock position");
  // Read before FPosition changes: Thickness() picks width or height by the current direction. A
  // top dock 52 high that becomes a left dock must come out 52 wide, not as wide as the form.
  const int thickness = Thickness();
  FPosition = Value;
  // The dock turns: its thickness now runs the other way.
  if (IsVertical())
    SetBounds(Left(), Top(), thickness + NonClientThickness(), Height());
  else
    SetBounds(Left(), Top(), Width(), thickness + NonClientThickness());
  UpdateAlign();
  // DockedFrame takes its direction from the dock, so the windows' non-client areas change along
  // with their places.
  FramesChanged();
  ArrangeToolbars();
}

void TTBDock::SetAllowDrag(bool Value) {
  if (Value == FAllowDrag) return;
  FAllowDrag = Value;
  // Whether dragging is allowed is part of the docked frame, so the frames are recalculated before
  // the windows are placed again.
  FramesChanged();
  ArrangeToolbars();
}

void TTBDock::SetBackgroundOnToolbars(bool Value) {
  if (Value == FBackgroundOnToolbars) return;
  FBackgroundOnToolbars = Value;
  InvalidateDockedWindows();
}

void TTBDock::SetBackground(const vcl::TBitmap* Value) {
  FBackground->Assign(Value);
  Invalidate();
  InvalidateDockedWindows();
}

void TTBDock::SetFixAlign(bool Value) {
  if (Value == FFixAlign) return;
  FFixAlign = Value;
  ArrangeToolbars();
}

bool TTBDock::UsingBackground() { return !FBackground->Empty(); }

void TTBDock::DrawBackground(HDC DC, const vcl::TRect& DrawRect) {
  if (FBackground->Empty()) return;
  const int w = FBackground->Width(), h = FBackground->Height();
  // Only the tiles that reach into the part of DrawRect that can show.
  RECT clip{};
  // Narrowed to the clip box below, while DrawRect itself stays untouched as the origin of the
  // tiling.
  vcl::TRect area = DrawRect;
  const int clipKind = GetClipBox(DC, &clip);
  // Nothing can show in an empty clip region. On ERROR the clip box is unknown, and the whole of
  // DrawRect is painted instead.
  if (clipKind == NULLREGION) return;
  if (clipKind != ERROR) {
    area.Left = std::max(area.Left, int(clip.left));
    area.Top = std::max(area.Top, int(clip.top));
    area.Right = std::min(area.Right, int(clip.right));
    area.Bottom = std::min(area.Bottom, int(clip.bottom));
  }
  if (area.IsEmpty()) return;
  vcl::UniqueDC source(CreateCompatibleDC(DC));
  vcl::SelectGuard select(source.Get(), FBackground->Handle());
  vcl::SavedDC saved(DC);
  IntersectClipRect(DC, DrawRect.Left, DrawRect.Top, DrawRect.Right, DrawRect.Bottom);
  // Steps back to the start of the tile that covers the area's edge, so the pattern stays anchored
  // at DrawRect however little is repainted. With DrawRect.Left -30, a tile width of 16 and the
  // area starting at 0, firstX is -30 + 30 / 16 * 16 = -14.
  const int firstX = DrawRect.Left + (area.Left - DrawRect.Left) / w * w;
  const int firstY = DrawRect.Top + (area.Top - DrawRect.Top) / h * h;
  for (int y = firstY; y < area.Bottom; y += h)
    for (int x = firstX; x < area.Right; x += w) BitBlt(DC, x, y, w, h, source.Get(), 0, 0, SRCCOPY);
}

bool TTBDock::Accepts(TTBCustomDockableWindow*) { return true; }

void TTBDock::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// Refuses controls other than dockable windows, because the arrangement places nothing else.
// Components that are not controls pass.
void TTBDock::ValidateInsert(vcl::TComponent* AComponent) {
  vcl::TCustomControl::ValidateInsert(AComponent);
  auto* control = dynamic_cast<vcl::TControl*>(AComponent);
  if (control && !dynamic_cast<TTBCustomDockableWindow*>(control))
    throw vcl::EInvalidOperation(L"Cannot insert " + control->ClassName() + L" into " +
                                 ClassName());
}

// ---- The window list ----------------------------------------------------------------------

bool TTBDock::IsShown(const TTBCustomDockableWindow* Window) const {
  return Window->Parent() == this && Window->Visible() && !Window->HasState(vcl::csDestroying);
}

// Keeps the order of FDockList, which the layout uses to break ties between equal positions.
std::vector<TTBCustomDockableWindow*> TTBDock::ShownWindows() const {
  std::vector<TTBCustomDockableWindow*> shown;
  for (TTBCustomDockableWindow* w : FDockList)
    if (IsShown(w)) shown.push_back(w);
  return shown;
}

// Does not list a window twice. The dock is recorded as the window's last dock before the
// arrangement, so SetFloating(false) can later bring the window back here.
void TTBDock::WindowInserted(TTBCustomDockableWindow* Window) {
  if (std::find(FDockList.begin(), FDockList.end(), Window) == FDockList.end())
    FDockList.push_back(Window);
  Window->SetLastDockFromDocking(this);
  ArrangeToolbars();
}

// Takes a plain TControl and compares addresses, so a control that was never listed is ignored and
// no downcast of a departing control is needed.
void TTBDock::WindowRemoved(vcl::TControl* Control) {
  const auto it = std::find_if(FDockList.begin(), FDockList.end(), [&](TTBCustomDockableWindow* w) {
    return static_cast<vcl::TControl*>(w) == Control;
  });
  if (it == FDockList.end()) return;
  FDockList.erase(it);
  // A drag must not keep pointing at a window that has left the dock.
  if (static_cast<vcl::TControl*>(FDraggingWindow) == Control) SetDragState(nullptr, false);
  if (!HasState(vcl::csDestroying)) ArrangeToolbars();
}

void TTBDock::SetDragState(TTBCustomDockableWindow* Window, bool MovingAlongRow) {
  FDraggingWindow = Window;
  FDragMovingAlongRow = Window && MovingAlongRow;
}

// ---- Arrangement --------------------------------------------------------------------------

void TTBDock::BeginUpdate() { ++FUpdateCount; }

void TTBDock::EndUpdate() {
  // A surplus EndUpdate leaves the count at zero rather than making it negative, which would upset
  // later pairs.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0 && FArrangeNeeded) ArrangeToolbars();
}

void TTBDock::ArrangeToolbars() {
  if (FUpdateCount > 0 || HasState(vcl::csLoading | vcl::csDestroying)) {
    FArrangeNeeded = true;
    return;
  }
  // Sizes set below come back here through the windows' and the dock's own notifications. The
  // windows moved paint once afterwards, not once for every window moved after them.
  vcl::TFlagScope deferErase(FChildMovesDeferErase);
  // Raised for the length of PlaceWindows: a nested call sees a count above zero, sets
  // FArrangeNeeded and returns instead of recursing.
  BeginUpdate();
  try {
    PlaceWindows();
  } catch (...) {
    // Lowers the count without EndUpdate, which could start another arrangement while the
    // exception is on its way out. The commit flag is left set, so a requested commit stays
    // pending.
    --FUpdateCount;
    throw;
  }
  // Requests raised by the moves themselves are answered by the arrangement just done. They are
  // dropped before the count falls, or the next EndUpdate would arrange again for nothing.
  FArrangeNeeded = false;
  FCommitNewPositions = false;
  --FUpdateCount;
}

// Works in three steps: give unplaced windows a position, let ArrangeDock compute the layout, then
// apply it window by window. The vectors shown, windows and layout.Windows share their indexes, so
// their order must not change in between.
void TTBDock::PlaceWindows() {
  const std::vector<TTBCustomDockableWindow*> shown = ShownWindows();
  // A window without a position goes after the others of its row.
  std::map<int, int> lastPos;
  for (const TTBCustomDockableWindow* w : shown)
    if (w->DockPos() >= 0) lastPos[w->DockRow()] = std::max(lastPos[w->DockRow()], w->DockPos());
  std::vector<TTBDockLayoutWindow> windows;
  windows.reserve(shown.size());
  for (TTBCustomDockableWindow* w : shown) {
    const auto last = lastPos.find(w->DockRow());
    // One past the greatest position in the row, or 0 when the row has none; INT_MAX is kept as it
    // is because adding 1 would overflow. With windows at 0 and 120, an unplaced one is given 121.
    // Several unplaced ones share the number and keep their list order.
    const int after = last == lastPos.end()     ? 0
                      : last->second < INT_MAX ? last->second + 1
                                               : INT_MAX;
    const int pos = w->DockPos() >= 0 ? w->DockPos() : after;
    windows.push_back({w->DockRow(), pos, w->FullSize(), w->DockedShrinkMode(),
                       [this, w](std::optional<int> MaxLength) {
                         return w->WindowSizeIn(this, MaxLength);
                       }});
  }
  const TTBDockLayout layout = ArrangeDock({FPosition, ClientLength(), FFixAlign}, windows);
  const bool vertical = IsVertical();
  for (size_t i = 0; i < shown.size(); ++i) {
    const TTBDockedPlacement& placed = layout.Windows[i];
    const vcl::TRect& r = placed.BoundsRect;
    TTBCustomDockableWindow* w = shown[i];
    const bool moved = w->Left() != r.Left || w->Top() != r.Top;
    // Recorded before SetBounds, so that code reached from the resize already reads the new row
    // and position.
    w->SetEffectivePlacement(placed.Row, placed.Pos, vertical ? r.Height() : r.Width());
    w->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    // What moved with it may be a picture of what was over it: it paints afresh.
    if (moved && w->HandleAllocated())
      RedrawWindow(w->Handle(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  // Reads the effective placements stored in the loop above, so it has to follow the loop.
  if (FCommitNewPositions) CommitPositions(shown);
  // Comes last and still under the raised count, so the dock's own resize cannot start a second
  // arrangement.
  SetThickness(layout.Thickness);
}

void TTBDock::CommitPositions(const std::vector<TTBCustomDockableWindow*>& Shown) {
  for (TTBCustomDockableWindow* w : Shown) {
    // Written to the fields directly: SetDockRow and SetDockPos would each ask the dock for an
    // arrangement.
    w->FDockRow = w->EffectiveDockRow();
    w->FDockPos = w->EffectiveDockPos();
  }
  // The shown windows take their places in the list in row and position order; hidden ones
  // keep theirs.
  std::vector<TTBCustomDockableWindow*> sorted = Shown;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
    if (a->DockRow() != b->DockRow()) return a->DockRow() < b->DockRow();
    return a->DockPos() < b->DockPos();
  });
  // Refills the slots of shown windows one after another. With a list of A (hidden), B (row 1) and
  // C (row 0), sorted is C, B and the list becomes A, C, B. IsShown tests the old occupant before
  // the slot is overwritten, so slots and sorted windows match in number.
  auto next = sorted.begin();
  for (TTBCustomDockableWindow*& w : FDockList)
    if (IsShown(w)) w = *next++;
}

int TTBDock::NonClientLength() const {
  return IsVertical() ? Height() - ClientHeight() : Width() - ClientWidth();
}

int TTBDock::NonClientThickness() const {
  return IsVertical() ? Width() - ClientWidth() : Height() - ClientHeight();
}

// Clamped at zero, so the layout is not handed a negative length.
int TTBDock::ClientLength() const { return std::max(0, IsVertical() ? ClientHeight() : ClientWidth()); }

int TTBDock::Thickness() const { return IsVertical() ? ClientWidth() : ClientHeight(); }

void TTBDock::SetThickness(int Value) {
  // Ends the exchange between arranging and resizing: an unchanged thickness sets no bounds and
  // repaints nothing.
  if (Value == Thickness()) return;
  if (IsVertical())
    SetBounds(Left(), Top(), NonClientThickness() + Value, Height());
  else
    SetBounds(Left(), Top(), Width(), NonClientThickness() + Value);
  // The controls aligned beside the dock moved (an MDI client with its children among them):
  // the bits the system moved with them may hold what was on the screen over them, such as a
  // floating window on its way into the dock. They are painted afresh.
  if (Parent() && Parent()->HandleAllocated())
    RedrawWindow(Parent()->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TTBDock::Resize() {
  vcl::TCustomControl::Resize();
  const int length = ClientLength();
  // The thickness follows from the arrangement, so a change of thickness alone needs no new one.
  // FLastLength starts at -1, which ClientLength cannot return, so the first resize gets through.
  if (length == FLastLength) return;
  FLastLength = length;
  ArrangeToolbars();
}

void TTBDock::Loaded() {
  vcl::TCustomControl::Loaded();
  // Makes up for the arrangements put off while csLoading was set.
  ArrangeToolbars();
}

void TTBDock::FramesChanged() {
  for (TTBCustomDockableWindow* w : FDockList) w->RecalcNCArea();
}

void TTBDock::InvalidateDockedWindows() {
  for (TTBCustomDockableWindow* w : FDockList) {
    if (!w->HandleAllocated()) continue;
    // Windows without a handle were skipped above, since there is nothing on the screen to
    // repaint.
    w->Invalidate();  // what they show of the dock's background changed, not only the screen
    RedrawWindow(w->Handle(), nullptr, nullptr,
                 RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

// ---- Messages -----------------------------------------------------------------------------

void TTBDock::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case vcl::CM_CONTROLCHANGE: {
      auto* control = reinterpret_cast<vcl::TControl*>(Message.WParam);
      if (Message.LParam) {
        // LParam tells insertion from removal. After either one the message still goes on to the
        // inherited handler below.
        if (auto* window = dynamic_cast<TTBCustomDockableWindow*>(control)) WindowInserted(window);
      } else {
        WindowRemoved(control);
      }
      break;
    }
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(Message.WParam);
      const vcl::TRect client = ClientRect();
      if (UsingBackground())
        DrawBackground(dc, client);
      else
        FillRect(dc, client.Win(), Brush()->Handle());
      // Tells the system that the background is painted, so it does not erase again.
      Message.Result = 1;
      return;
    }
    case WM_MOVE:
      DefaultHandler(Message);
      // What shows behind the windows may depend on where the dock is.
      if (UsingBackground()) InvalidateDockedWindows();
      return;
    case vcl::CM_COLORCHANGED:
      // The inherited handling comes first, so the windows are invalidated after the dock has
      // dealt with its new colour.
      vcl::TCustomControl::Dispatch(Message);
      InvalidateDockedWindows();
      return;
  }
  vcl::TCustomControl::Dispatch(Message);
}

// Searches below Form without testing Form itself; a null Form gives an empty list.
std::vector<TTBDock*> FindDocks(vcl::TWinControl* Form) {
  std::vector<TTBDock*> docks;
  if (!Form) return docks;
  // Held in a std::function so that the lambda can call itself. It also descends into docks it has
  // found, so a dock nested inside a docked window is listed after the outer one.
  std::function<void(vcl::TWinControl*)> walk = [&](vcl::TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* child = dynamic_cast<vcl::TWinControl*>(parent->Controls(i));
      if (!child) continue;
      if (auto* dock = dynamic_cast<TTBDock*>(child)) docks.push_back(dock);
      walk(child);
    }
  };
  walk(Form);
  return docks;
}

}  // namespace tb
