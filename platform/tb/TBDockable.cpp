/*
 * Gives a toolbar-like window its two homes, a dock or a floating parent window, and moves it
 * between them. Which one it is in is read from Parent(), so the moves go through SetParent, which
 * raises the dock events around the change. Sizes start from CalcClientSize: WindowSizeIn adds the
 * docked frame for the dock's layout, while MoveToFloating and UpdateFloatingParentBounds add the
 * floating frame to the parent instead. Arrange sends a change of size to whichever home applies.
 * Dispatch handles the docked frame: its hit testing, painting, drag handle and close button.
 */
#include "tb/TBDockable.h"

#include <windowsx.h>

#include <algorithm>

#include "tb/TBDock.h"
#include "tb/TBFloating.h"
#include "tb/TBFrame.h"
#include "tb/TBMouseLoop.h"
#include "tb/TBPopup.h"
#include "vcl/GdiHandles.h"

namespace tb {

namespace {

// While the pointer is over the docked close button, a poll catches it leaving: Wine seldom
// sends WM_NCMOUSELEAVE.
constexpr UINT_PTR kHoverPollTimer = 0x7B01;
constexpr UINT kHoverPollInterval = 125;

// The GET_X and GET_Y macros keep the sign. Coordinates are negative on a monitor left of or above
// the primary one, where LOWORD would turn -5 into 65531.
vcl::TPoint ScreenPointOf(LPARAM LParam) { return {GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)}; }

// Keeps a rectangle on the work area of the monitor nearest to it.
vcl::TRect OnWorkArea(vcl::TRect R) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromRect(R.Win(), MONITOR_DEFAULTTONEAREST), &info)) return R;
  const vcl::TRect work = info.rcWork;
  // The outer max wins when both limits cannot be met, so a rectangle wider than the work area
  // keeps its left edge visible. With a work area from 0 to 1920, a 300 wide window at 1800 moves
  // to 1620.
  const int left = std::max(work.Left, std::min(R.Left, work.Right - R.Width()));
  const int top = std::max(work.Top, std::min(R.Top, work.Bottom - R.Height()));
  R.Offset(left - R.Left, top - R.Top);
  return R;
}

}  // namespace

TTBCustomDockableWindow::TTBCustomDockableWindow(vcl::TComponent* AOwner)
    : vcl::TCustomControl(AOwner) {}

TTBCustomDockableWindow::~TTBCustomDockableWindow() {
  // Sets the destroying state first, so the SetParent below raises no dock events.
  Destroying();
  // Leave the dock while the window is still whole: the dock re-arranges without it.
  if (Parent()) SetParent(nullptr);
  // Released after the window has left it, so the floating parent is not destroyed while it still
  // holds this window as a child.
  FFloatingParent.reset();
}

// ---- Where the window is ------------------------------------------------------------------

TTBDock* TTBCustomDockableWindow::CurrentDock() const { return dynamic_cast<TTBDock*>(Parent()); }

// Compares parents because the floating parent is kept after the window docks again; its existence
// alone proves nothing.
bool TTBCustomDockableWindow::Floating() const {
  return FFloatingParent && Parent() == FFloatingParent.get();
}

void TTBCustomDockableWindow::SetCurrentDock(TTBDock* Value) {
  if (Value)
    MoveToDock(Value);
  else
    SetFloating(true);
}

void TTBCustomDockableWindow::SetFloating(bool Value) {
  if (HasState(vcl::csLoading)) {
    // The dock or form may not be ready during loading, so the wish is stored and Loaded carries
    // it out.
    FFloatWhenLoaded = Value;
    return;
  }
  if (Value == Floating()) return;
  if (!Value) {
    // The last dock goes first if its use is enabled, then the default dock. With neither, the
    // call throws and the window stays floating.
    TTBDock* dock = FUseLastDock && FLastDock ? FLastDock : FDefaultDock;
    if (!dock) throw vcl::EInvalidOperation(L"'" + Name() + L"' has no dock to return to");
    MoveToDock(dock);
    return;
  }
  // Without a chosen position the window floats where it is now: at its screen rectangle, or
  // computed through the form when it has no handle yet. MoveToFloating sets the flag, so later
  // calls reuse the stored position.
  if (!FFloatingPositionSet) {
    if (HandleAllocated())
      FFloatingPosition = WindowScreenRect(Handle()).TopLeft();
    else if (vcl::TCustomForm* form = DockForm())
      FFloatingPosition = form->ClientToScreen({Left(), Top()});
  }
  MoveToFloating(FFloatingPosition);
  if (FFloatingParent->HandleAllocated()) {
    // Asked for by the program rather than dropped by the user: keep it reachable.
    const vcl::TRect r = OnWorkArea(FFloatingParent->BoundsRect());
    FFloatingParent->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }
}

void TTBCustomDockableWindow::SetFloatingPosition(vcl::TPoint Value) {
  FFloatingPosition = Value;
  // From now on SetFloating uses this position instead of deriving one from where the window is.
  FFloatingPositionSet = true;
  if (Floating())
    FFloatingParent->SetBounds(Value.X, Value.Y, FFloatingParent->Width(),
                               FFloatingParent->Height());
}

// Tries the current home first, then the general parent chain, then the docks the window
// remembers, and last its owner. A window without a parent can thus still find a form to float
// over. The result may be null.
vcl::TCustomForm* TTBCustomDockableWindow::DockForm() const {
  if (TTBDock* dock = CurrentDock()) return vcl::GetParentForm(dock);
  if (Floating() && FFloatingParent->ParentForm()) return FFloatingParent->ParentForm();
  if (vcl::TCustomForm* form = vcl::GetParentForm(this)) return form;
  for (TTBDock* dock : {FLastDock, FDefaultDock})
    if (dock)
      if (vcl::TCustomForm* form = vcl::GetParentForm(dock)) return form;
  return dynamic_cast<vcl::TCustomForm*>(Owner());
}

void TTBCustomDockableWindow::SetDockReference(TTBDock*& Field, TTBDock* Value) {
  if (Field == Value) return;
  TTBDock* old = Field;
  Field = Value;
  // Both fields may name the same dock, so the notification is given up when neither refers to the
  // old one any more. The test works because Field already holds the new value.
  if (old && old != FDefaultDock && old != FLastDock) old->RemoveFreeNotification(this);
  // Asks to be told when the dock is destroyed, so that Notification can clear the pointer before
  // it dangles.
  if (Value) Value->FreeNotification(this);
}

void TTBCustomDockableWindow::SetDefaultDock(TTBDock* Value) { SetDockReference(FDefaultDock, Value); }

void TTBCustomDockableWindow::SetLastDock(TTBDock* Value) { SetDockReference(FLastDock, Value); }

void TTBCustomDockableWindow::SetLastDockFromDocking(TTBDock* Dock) {
  if (FUseLastDock) SetLastDock(Dock);
}

void TTBCustomDockableWindow::Notification(vcl::TComponent* AComponent,
                                           vcl::TOperation Operation) {
  vcl::TCustomControl::Notification(AComponent, Operation);
  if (Operation != vcl::opRemove) return;
  // Two separate tests, as one dock can be both the default and the last.
  if (AComponent == FDefaultDock) FDefaultDock = nullptr;
  if (AComponent == FLastDock) FLastDock = nullptr;
}

void TTBCustomDockableWindow::SetDockRow(int Value) {
  if (Value == FDockRow) return;
  FDockRow = Value;
  if (TTBDock* dock = CurrentDock()) dock->ArrangeToolbars();
}

// A negative position means none has been chosen: the dock then puts the window after the placed
// ones in its row.
void TTBCustomDockableWindow::SetDockPos(int Value) {
  if (Value == FDockPos) return;
  FDockPos = Value;
  if (TTBDock* dock = CurrentDock()) dock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetFloatingMode(TTBFloatingMode Value) {
  if (Value == FFloatingMode) return;
  FFloatingMode = Value;
  // The existing window is rebuilt for the new mode, and its visibility is then brought up to
  // date.
  if (FFloatingParent && FFloatingParent->HandleAllocated()) {
    FFloatingParent->RecreateWnd();
    FFloatingParent->UpdateVisibility();
  }
}

// The result of the arrangement is stored apart from FDockRow and FDockPos, which hold the wanted
// place. A window pushed aside can so return to it when room appears, unless the dock commits the
// new positions.
void TTBCustomDockableWindow::SetEffectivePlacement(int Row, int Pos, int Size) {
  FEffectiveDockRow = Row;
  FEffectiveDockPos = Pos;
  FCurrentSize = Size;
}

// The one point through which docking, floating and leaving a dock pass. The OnDockChanging event
// sees the old parent and OnDockChanged the new one; moves that alter neither the dock nor the
// floating state raise neither.
void TTBCustomDockableWindow::SetParent(vcl::TWinControl* AParent) {
  if (AParent == Parent()) return;
  TTBDock* newDock = dynamic_cast<TTBDock*>(AParent);
  const bool newFloating = AParent && FFloatingParent && AParent == FFloatingParent.get();
  // Worked out before the inherited call, because CurrentDock and Floating read the parent that it
  // replaces.
  const bool changing = !HasState(vcl::csDestroying) &&
                        (newDock != CurrentDock() || newFloating != Floating());
  if (changing) DoDockChanging(newFloating, newDock);
  vcl::TCustomControl::SetParent(AParent);
  // Called for moves in either direction, so the floating parent also follows when the window has
  // just left it.
  if (FFloatingParent) FFloatingParent->UpdateVisibility();
  if (changing) DoDockChanged();
}

void TTBCustomDockableWindow::MoveToDock(TTBDock* Dock) {
  if (CurrentDock() == Dock) {
    // Already there: no change of parent and no events, just a fresh arrangement.
    Dock->ArrangeToolbars();
    return;
  }
  SetParent(Dock);
}

// Made on first use and kept until the destructor, so a window that never floats needs none.
TTBFloatingWindowParent* TTBCustomDockableWindow::NeedFloatingParent() {
  if (!FFloatingParent) {
    FFloatingParent = CreateFloatingWindowParent();
    vcl::Assert(FFloatingParent != nullptr, L"TBDockable");
  }
  return FFloatingParent.get();
}

void TTBCustomDockableWindow::MoveToFloating(vcl::TPoint WindowPos) {
  // Asked while the window is still in its old place, from which DockForm finds the form.
  vcl::TCustomForm* form = DockForm();
  TTBFloatingWindowParent* floating = NeedFloatingParent();
  FFloatingPosition = WindowPos;
  FFloatingPositionSet = true;
  floating->SetParentForm(form);
  const vcl::TSize client = CalcClientSize(nullptr);
  const vcl::TRect nc = FloatingNonClient(FloatingFrame());
  // The parent's outer size is the client plus the frame edges: a client of 200 by 50 with edges
  // of 4, 22, 4 and 4 makes 208 by 76.
  floating->SetBounds(WindowPos.X, WindowPos.Y, nc.Left + client.cx + nc.Right,
                      nc.Top + client.cy + nc.Bottom);
  // The parent has its form, its bounds and a handle before the window moves in.
  floating->HandleNeeded();
  SetParent(floating);
  // The window fills the parent's client area from its corner. It has no frame of its own while
  // floating.
  SetBounds(0, 0, client.cx, client.cy);
  floating->UpdateVisibility();
}

// Fits the floating parent around the current client size and leaves its top-left corner in place.
void TTBCustomDockableWindow::UpdateFloatingParentBounds() {
  if (!Floating()) return;
  const vcl::TSize client = CalcClientSize(nullptr);
  const vcl::TRect nc = FloatingNonClient(FloatingFrame());
  FFloatingParent->SetBounds(FFloatingParent->Left(), FFloatingParent->Top(),
                             nc.Left + client.cx + nc.Right, nc.Top + client.cy + nc.Bottom);
  SetBounds(0, 0, client.cx, client.cy);
}

// ---- Appearance ---------------------------------------------------------------------------

void TTBCustomDockableWindow::SetBorderStyle(vcl::TFormBorderStyle Value) {
  // Checked before anything is stored, so a refused value leaves the window as it was.
  if (Value != vcl::bsNone && Value != vcl::bsSingle)
    throw vcl::EInvalidOperation(L"A dockable window's border style is bsNone or bsSingle");
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // A repaint is enough: DockedFrame does not include the border style, so no size depends on it.
  RedrawNCArea();
}

void TTBCustomDockableWindow::SetDragHandleStyle(TTBDragHandleStyle Value) {
  if (Value < dhDouble || Value > dhSingle)
    throw vcl::EInvalidOperation(L"Invalid drag handle style");
  if (Value == FDragHandleStyle) return;
  FDragHandleStyle = Value;
  if (CurrentDock()) {
    // The handle's width is part of the docked frame. The system is made to compute the client
    // area again, then the dock gives the window its new size.
    RecalcNCArea();
    Arrange();
  }
}

void TTBCustomDockableWindow::SetCloseButton(bool Value) {
  if (Value == FCloseButton) return;
  FCloseButton = Value;
  // This button belongs to the floating caption; the docked one has its own property below.
  if (Floating()) FFloatingParent->RedrawNCArea(tbrpCaption | tbrpCloseButton);
}

void TTBCustomDockableWindow::SetCloseButtonWhenDocked(bool Value) {
  if (Value == FCloseButtonWhenDocked) return;
  FCloseButtonWhenDocked = Value;
  if (CurrentDock()) {
    RecalcNCArea();
    Arrange();
  }
}

void TTBCustomDockableWindow::SetShowCaption(bool Value) {
  if (Value == FShowCaption) return;
  FShowCaption = Value;
  if (Floating()) {
    // The caption is part of the floating frame, so the parent is resized to leave the client size
    // as it was.
    FFloatingParent->RecalcFrame();
    UpdateFloatingParentBounds();
  }
}

void TTBCustomDockableWindow::SetResizable(bool Value) {
  if (Value == FResizable) return;
  FResizable = Value;
  if (Floating()) FFloatingParent->RedrawNCArea(tbrpBorder);
}

void TTBCustomDockableWindow::SetFullSize(bool Value) {
  if (Value == FFullSize) return;
  FFullSize = Value;
  if (TTBDock* dock = CurrentDock()) dock->ArrangeToolbars();
}

void TTBCustomDockableWindow::SetAutoResize(bool Value) {
  if (Value == FAutoResize) return;
  FAutoResize = Value;
  Arrange();
}

// ---- Sizes --------------------------------------------------------------------------------

vcl::TSize TTBCustomDockableWindow::CalcClientSize(TTBDock*, std::optional<int>) {
  // The base class keeps its client size whatever the dock or the limit. An override that honours
  // the limit lets the window shrink in a crowded row.
  return FClientSize;
}

// Turns a client size into the whole size that the dock's layout works with.
vcl::TSize TTBCustomDockableWindow::WindowSizeIn(TTBDock* Dock, std::optional<int> MaxLength) {
  const vcl::TPoint nc = NonClientSize(Dock);
  // The limit covers the whole window, so the frame comes off first: 100 with a frame of 12 leaves
  // 88 for the client, and an answer of 80 gives 92. It can fall below zero when the frame alone
  // is longer, which overrides must expect.
  if (MaxLength && Dock) *MaxLength -= Dock->IsVertical() ? nc.Y : nc.X;
  const vcl::TSize client = CalcClientSize(Dock, MaxLength);
  return {client.cx + nc.X, client.cy + nc.Y};
}

vcl::TRect TTBCustomDockableWindow::NonClientEdges(TTBDock* Dock) const {
  // Without a dock there are no edges, because the frame around a floating window is its parent's.
  return Dock ? DockedNonClient(DockedFrame(Dock)) : vcl::TRect{};
}

vcl::TPoint TTBCustomDockableWindow::NonClientSize(TTBDock* Dock) const {
  const vcl::TRect e = NonClientEdges(Dock);
  return {e.Left + e.Right, e.Top + e.Bottom};
}

TTBDockedFrame TTBCustomDockableWindow::DockedFrame(TTBDock* Dock) const {
  TTBDockedFrame frame;
  frame.Vertical = Dock && Dock->IsVertical();
  // Without a dock, dragging counts as allowed.
  frame.AllowDrag = !Dock || Dock->AllowDrag();
  frame.DragHandleStyle = FDragHandleStyle;
  frame.CloseButtonWhenDocked = FCloseButtonWhenDocked;
  return frame;
}

TTBFloatingFrame TTBCustomDockableWindow::FloatingFrame() {
  TTBFloatingFrame frame;
  frame.BorderSize = GetFloatingBorderSize();
  frame.ShowCaption = FShowCaption;
  frame.CloseButton = FCloseButton;
  frame.Resizable = FResizable;
  frame.SmallCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
  return frame;
}

vcl::TPoint TTBCustomDockableWindow::GetFloatingBorderSize() {
  return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
}

vcl::TRect TTBCustomDockableWindow::GetDockedCloseButtonRect(bool LeftRight) {
  TTBDockedFrame frame = DockedFrame(CurrentDock());
  // The caller's direction replaces the dock's, so the rectangle can be asked for either layout.
  frame.Vertical = LeftRight;
  const vcl::TPoint nc = NonClientSize(CurrentDock());
  return DockedCloseButtonRect(frame, Width() - nc.X);
}

vcl::TSize TTBCustomDockableWindow::ResizeFloating(vcl::TSize Wanted) { return Wanted; }

void TTBCustomDockableWindow::GetMinMaxSize(vcl::TSize& MinClient, vcl::TSize& MaxClient) {
  MinClient = {};
  MaxClient = {};
}

bool TTBCustomDockableWindow::IsAutoResized() { return FAutoResize || CurrentDock() || Floating(); }

bool TTBCustomDockableWindow::CanDockTo(TTBDock*) { return true; }

void TTBCustomDockableWindow::SizeChanging(int, int) {}

// Calls SizeChanging before the new size is stored, so an override can still compare it with
// Width() and Height().
void TTBCustomDockableWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (AWidth != Width() || AHeight != Height()) SizeChanging(AWidth, AHeight);
  // Kept apart from the window's size, which a change of frame alone would alter.
  const vcl::TPoint nc = NonClientSize(CurrentDock());
  // This is what the base CalcClientSize returns. A docked window set to 112 with a frame of 12
  // stores 100, and WindowSizeIn makes 112 of it again. If the whole size were stored, the window
  // would grow by its frame at each arrangement.
  FClientSize = {std::max(0, AWidth - nc.X), std::max(0, AHeight - nc.Y)};
  vcl::TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// A docked window leaves its size to the dock, since its neighbours may have to move. A floating
// one resizes its parent around itself. Under another parent it resizes itself, if it is
// auto-resized.
void TTBCustomDockableWindow::Arrange() {
  if (TTBDock* dock = CurrentDock()) {
    dock->ArrangeToolbars();
  } else if (Floating()) {
    UpdateFloatingParentBounds();
  } else if (Parent() && IsAutoResized()) {
    const vcl::TSize size = CalcClientSize(nullptr);
    SetBounds(Left(), Top(), size.cx, size.cy);
  }
}

void TTBCustomDockableWindow::RecalcNCArea() {
  // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE although neither size nor position
  // changes, and Dispatch answers with the current edges.
  if (HandleAllocated())
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TTBCustomDockableWindow::RedrawNCArea() {
  // While floating, the visible frame is the parent's and is redrawn there.
  if (!HandleAllocated() || !CurrentDock()) return;
  vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
  DrawNCArea(false, dc.Get(), nullptr);
}

std::unique_ptr<TTBFloatingWindowParent> TTBCustomDockableWindow::CreateFloatingWindowParent() {
  return std::make_unique<TTBFloatingWindowParent>(this);
}

// ---- Actions ------------------------------------------------------------------------------

void TTBCustomDockableWindow::Close() {
  // Stays true without an OnCloseQuery handler, so closing is allowed by default.
  bool canClose = true;
  DoCloseQuery(canClose);
  if (!canClose) return;
  // Closing hides the window and does not destroy it. OnClose runs afterwards, when the window is
  // already hidden.
  SetVisible(false);
  DoClose();
}

void TTBCustomDockableWindow::TrackCloseButton() {
  // The window's own hit test says where the button is, so a derived frame is followed too.
  bool inside = true;
  FCloseButtonDown = true;
  RedrawNCArea();
  // Redraws when the pointer crosses the button's edge, not on each move. The press began on the
  // button, which is why inside starts as true.
  const TTBTrackResult result = TrackMouse([&](vcl::TPoint p) {
    if (IsOverCloseButton(Handle(), p) == inside) return;
    inside = !inside;
    FCloseButtonDown = inside;
    RedrawNCArea();
  });
  // The button is drawn released before Close runs, as its handlers may take their time.
  FCloseButtonDown = false;
  RedrawNCArea();
  // Releasing outside the button, or a tracking loop that ends in another way, leaves the window
  // open.
  if (result == TTBTrackResult::Released && inside) Close();
}

// Ties the poll timer to the hover state, so it runs while the pointer is on the button and stops
// afterwards. Repeated calls with the same value do not restart it.
void TTBCustomDockableWindow::SetCloseButtonHover(bool Value) {
  if (Value == FCloseButtonHover) return;
  FCloseButtonHover = Value;
  if (!HandleAllocated()) return;
  if (Value)
    SetTimer(Handle(), kHoverPollTimer, kHoverPollInterval, nullptr);
  else
    KillTimer(Handle(), kHoverPollTimer);
  RedrawNCArea();
}

void TTBCustomDockableWindow::ReadPositionData(TTBPositionStorage&) {}

void TTBCustomDockableWindow::WritePositionData(TTBPositionStorage&) {}

void TTBCustomDockableWindow::Loaded() {
  // The inherited call ends the loading state. Before it, SetFloating would merely store the wish
  // once more.
  vcl::TCustomControl::Loaded();
  if (FFloatWhenLoaded) {
    FFloatWhenLoaded = false;
    SetFloating(true);
  }
}

// ---- Events -------------------------------------------------------------------------------

void TTBCustomDockableWindow::DoClose() {
  if (OnClose) OnClose(this);
}

void TTBCustomDockableWindow::DoCloseQuery(bool& CanClose) {
  if (OnCloseQuery) OnCloseQuery(this, CanClose);
}

void TTBCustomDockableWindow::DoDockChanging(bool AFloating, TTBDock* DockingTo) {
  if (OnDockChanging) OnDockChanging(this, AFloating, DockingTo);
}

void TTBCustomDockableWindow::DoDockChanged() {
  if (OnDockChanged) OnDockChanged(this);
}

void TTBCustomDockableWindow::DoMove() {
  if (OnMove) OnMove(this);
}

void TTBCustomDockableWindow::DoVisibleChanged() {
  if (OnVisibleChanged) OnVisibleChanged(this);
}

// ---- Messages -----------------------------------------------------------------------------

void TTBCustomDockableWindow::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  // The frame is redrawn on its own; a size change need not repaint the whole client.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TTBCustomDockableWindow::HandleNCHitTest(vcl::TMessage& Message) {
  TTBDock* dock = CurrentDock();
  if (!dock) {
    vcl::TCustomControl::Dispatch(Message);
    return;
  }
  const vcl::TRect window = WindowScreenRect(Handle());
  const vcl::TPoint s = ScreenPointOf(Message.LParam);
  // From screen to window coordinates, frame included: a pointer at 530, 210 over a window at 500,
  // 200 is at 30, 10.
  const vcl::TPoint p{s.X - window.Left, s.Y - window.Top};
  const TTBDockedFrame frame = DockedFrame(dock);
  const vcl::TRect client = ClientRect();
  int hit = DockedHitTest(frame, {client.Width(), client.Height()}, p);
  // GetDockedCloseButtonRect has the last word on the button. A close answer from the general test
  // first falls back to border, and the rectangle then decides.
  if (hit == HT_TB_CLOSE) hit = HT_TB_BORDER;
  if (HasCloseButton(frame) && GetDockedCloseButtonRect(frame.Vertical).Contains(p))
    hit = HT_TB_CLOSE;
  Message.Result = hit;
}

void TTBCustomDockableWindow::HandleEraseBackground(vcl::TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  TTBDock* dock = CurrentDock();
  if (dock && dock->BackgroundOnToolbars() && dock->UsingBackground()) {
    const vcl::TPoint own = ClientOrigin(), docks = dock->ClientOrigin();
    // Lines the tiles up with the dock's. With the window's client at 20, 40 and the dock's at 8,
    // 30 on the screen, the offset is -12, -10, so drawing starts at the dock's corner and the
    // pattern runs through without a seam.
    const vcl::TPoint offset{docks.X - own.X, docks.Y - own.Y};
    dock->DrawBackground(dc, vcl::Bounds(offset.X, offset.Y, dock->ClientWidth(),
                                         dock->ClientHeight()));
  } else {
    const vcl::TRect r = ClientRect();
    FillRect(dc, r.Win(), Brush()->Handle());
  }
  Message.Result = 1;
}

void TTBCustomDockableWindow::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // Without a dock the edges are zero and the client area takes the whole window.
      ShrinkByFrame(Message, NonClientEdges(CurrentDock()));
      return;
    case WM_NCPAINT: {
      if (!CurrentDock()) break;
      vcl::WindowDC dc(Handle(), vcl::WindowDC::Whole);
      DrawNCArea(false, dc.Get(), reinterpret_cast<HRGN>(Message.WParam));
      Message.Result = 0;
      return;
    }
    case WM_PRINT:
      PrintWindowWithFrame(Handle(), reinterpret_cast<HDC>(Message.WParam), UINT(Message.LParam),
                           [this](HDC dc) {
                             // True for DrawToDC makes the frame paint whole, without a clip
                             // region, since the target is the caller's device context.
                             if (CurrentDock()) DrawNCArea(true, dc, nullptr);
                           });
      return;
    case WM_NCHITTEST:
      HandleNCHitTest(Message);
      return;
    case WM_NCLBUTTONDOWN:
      if (TTBDock* dock = CurrentDock()) {
        // A press on the border of a dock that forbids dragging falls through to the inherited
        // handling.
        if (Message.WParam == HT_TB_BORDER && dock->AllowDrag()) {
          BeginMoving(ScreenPointOf(Message.LParam));
          return;
        }
        if (Message.WParam == HT_TB_CLOSE) {
          TrackCloseButton();
          return;
        }
      }
      break;
    case WM_NCLBUTTONDBLCLK:
      if (CurrentDock()) {
        if (Message.WParam == HT_TB_BORDER && FDblClickUndock && FDockMode == dmCanFloat) {
          SetFloating(true);
          return;
        }
        // The second of two quick presses arrives as a double click, and the button has to answer
        // it like a first press.
        if (Message.WParam == HT_TB_CLOSE) {
          TrackCloseButton();
          return;
        }
      }
      break;
    case WM_NCMOUSEMOVE:
      DefaultHandler(Message);
      if (CurrentDock() && Message.WParam == HT_TB_CLOSE) {
        // TrackMouseEvent reports a leave once and then has to be armed again, so this is done on
        // each move over the button.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE | TME_NONCLIENT, Handle(), 0};
        TrackMouseEvent(&track);
        SetCloseButtonHover(true);
      } else {
        SetCloseButtonHover(false);
      }
      return;
    // Each of these means that the pointer is no longer on the frame's button: it left the frame,
    // entered the client area, or left the control.
    case WM_NCMOUSELEAVE:
    case WM_MOUSEMOVE:
    case vcl::CM_MOUSELEAVE:
      SetCloseButtonHover(false);
      break;
    case WM_TIMER:
      if (Message.WParam == kHoverPollTimer) {
        const vcl::TPoint p = vcl::MouseCursorPos();
        // Both tests are needed: another window may cover the button while the pointer is still
        // within its rectangle.
        if (WindowFromPoint({p.X, p.Y}) != Handle() || !IsOverCloseButton(Handle(), p))
          SetCloseButtonHover(false);
        return;
      }
      break;
    case WM_SETCURSOR:
      // The message also arrives for child controls, whose own cursors must stay; WParam names the
      // window under the pointer.
      if (reinterpret_cast<HWND>(Message.WParam) == Handle() && CurrentDock()) {
        const int hit = LOWORD(Message.LParam);
        if (hit == HT_TB_BORDER || hit == HT_TB_CLOSE) {
          ::SetCursor(LoadCursorW(nullptr, hit == HT_TB_BORDER ? IDC_SIZEALL : IDC_ARROW));
          Message.Result = 1;
          return;
        }
      }
      break;
    case WM_ERASEBKGND:
      HandleEraseBackground(Message);
      return;
    case WM_WINDOWPOSCHANGED: {
      // The inherited handling goes first, so an OnMove handler runs after the control has
      // processed the new position.
      vcl::TCustomControl::Dispatch(Message);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      if (!(pos->flags & SWP_NOMOVE) && CurrentDock()) DoMove();
      return;
    }
    case vcl::CM_TEXTCHANGED:
      vcl::TCustomControl::Dispatch(Message);
      if (Floating()) {
        // The floating parent shows the caption, so its text has to follow this window's.
        FFloatingParent->SetText(Caption());
        FFloatingParent->RedrawNCArea(tbrpCaption);
      }
      return;
    case vcl::CM_COLORCHANGED:
      vcl::TCustomControl::Dispatch(Message);
      RedrawNCArea();
      if (Floating()) FFloatingParent->RedrawNCArea(tbrpBorder | tbrpCaption | tbrpCloseButton);
      return;
    case vcl::CM_VISIBLECHANGED:
      vcl::TCustomControl::Dispatch(Message);
      // The dock closes or opens the gap and the floating parent follows before OnVisibleChanged
      // runs, so its handler meets the settled layout.
      if (TTBDock* dock = CurrentDock()) dock->ArrangeToolbars();
      if (FFloatingParent) FFloatingParent->UpdateVisibility();
      DoVisibleChanged();
      return;
  }
  vcl::TCustomControl::Dispatch(Message);
}

// ---- Non-client painting ------------------------------------------------------------------

void TTBCustomDockableWindow::DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip) {
  // Called from painting, printing and direct redraws alike, so the test for a dock and a handle
  // stands here once.
  if (!CurrentDock() || !HandleAllocated()) return;
  PaintFrame(Handle(), DC, DrawToDC ? nullptr : Clip,
             [this](HDC dc, const vcl::TRect& r) { PaintNCArea(dc, r); });
}

// Paints in layers: background, border, close button, then the grip lines in what is left of the
// handle band. Later layers rely on the earlier ones.
void TTBCustomDockableWindow::PaintNCArea(HDC DC, const vcl::TRect& R) {
  const TTBDockedFrame frame = DockedFrame(CurrentDock());
  vcl::TRect r = R;  // DrawEdge takes a writable rectangle
  FillRect(DC, r.Win(), Brush()->Handle());
  if (FBorderStyle == vcl::bsSingle) DrawEdge(DC, r.Win(), BDR_RAISEDINNER, BF_RECT);
  const int handle = DragHandleSize(frame);
  // Without a handle area there is no room for a close button either, so painting ends with the
  // border.
  if (handle == 0) return;
  const vcl::TPoint b = frame.BorderSize;
  // The band, along which the grip lines run (across the toolbar's own flow).
  vcl::TRect band = frame.Vertical ? vcl::Rect(b.X, b.Y, r.Right - b.X, b.Y + handle)
                                   : vcl::Rect(b.X, b.Y, b.X + handle, r.Bottom - b.Y);
  if (HasCloseButton(frame)) {
    vcl::TRect button = GetDockedCloseButtonRect(frame.Vertical);
    DrawFrameControl(DC, button.Win(), DFC_CAPTION,
                     DFCS_CAPTIONCLOSE | DFCS_FLAT | (FCloseButtonDown ? DFCS_PUSHED : 0));
    // Keeps the grip lines one pixel clear of the button, which sits at the right end of a
    // horizontal band and at the top of an upright one.
    if (frame.Vertical)
      band.Right = button.Left - 1;
    else
      band.Top = button.Bottom + 1;
  }
  const int lines = FDragHandleStyle == dhDouble ? 2 : FDragHandleStyle == dhSingle ? 1 : 0;
  constexpr int kLineWidth = 3;
  for (int i = 0; i < lines; ++i) {
    vcl::TRect line;
    if (frame.Vertical) {
      // Centres the lines as a group. In a band 10 high, two lines take 6, leaving (10 - 6) / 2 =
      // 2 above, so they start at 2 and 5.
      const int top = band.Top + (band.Height() - lines * kLineWidth) / 2 + i * kLineWidth;
      line = vcl::Rect(band.Left + 1, top, band.Right - 1, top + kLineWidth);
    } else {
      const int left = band.Left + (band.Width() - lines * kLineWidth) / 2 + i * kLineWidth;
      line = vcl::Rect(left, band.Top + 1, left + kLineWidth, band.Bottom - 1);
    }
    // A band cut short by the button may leave no length for a line, and an empty rectangle is not
    // drawn.
    if (!line.IsEmpty()) DrawEdge(DC, line.Win(), BDR_RAISEDINNER, BF_RECT);
  }
}

}  // namespace tb
