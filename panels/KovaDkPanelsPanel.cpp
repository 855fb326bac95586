/*
 * Holds the panel's stored sizes, its docked frame, its colours and its message handling. Client
 * sizes are kept apart for docked and floating use, and the setters clamp and store a value, then
 * lay the panel out again if that value is in use. Bounds changed by other means return through
 * SizeChanging, which FInternalSizing silences while the panel is laying itself out. HandleHitTest
 * turns a pointer position into an edge or split code, and a button press carrying such a code
 * starts DockedResize or SplitDrag. The effective colour is cached, so each change of colour,
 * theme or parent has to refresh it before painting and pass it on to the children.
 */
#include <windowsx.h>

#include <algorithm>

#include "framework/KovaUtils.h"
#include "panels/KovaDkPanels.h"
#include "tb/TBFrame.h"
#include "tb/TBPopup.h"
#include "tb/TBPositions.h"
#include "vcl/GdiHandles.h"

namespace kova {

namespace {

// The least value the minimum setters accept: SetMinClientWidth(5) stores 8.
constexpr int kMinClientSize = 8;

// Frame, close button and hit test all take the thickness from here, so the painted bar and the
// area that reacts to the mouse agree.
int CaptionHeight() { return GetSystemMetrics(SM_CYSMCAPTION); }

// Going through int32_t sign-extends a colour whose top bit is set, so it has the same value in a
// 64-bit LPARAM as in a 32-bit one.
LPARAM ColorParam(TColor Color) { return LPARAM(int32_t(Color)); }

bool IsEdgeCode(WPARAM Code) {
  return Code == HTLEFT || Code == HTRIGHT || Code == HTTOP || Code == HTBOTTOM;
}

// A range test, which relies on the four split codes being consecutive, 86 to 89.
bool IsSplitCode(WPARAM Code) { return Code >= HT_SPLITLEFT && Code <= HT_SPLITBOTTOM; }

}  // namespace

TKovaDockablePanel::TKovaDockablePanel(vcl::TComponent* AOwner)
    : tb::TTBCustomDockableWindow(AOwner) {
  SetCloseButtonWhenDocked(true);
  SetDblClickUndock(false);
  SetFullSize(true);
  // With clNone the panel has no colour of its own, and UpdateEffectiveColor asks the theme
  // instead.
  SetColor(vcl::clNone);
  // Set internally, so that this starting size is not recorded by SizeChanging as a docked or
  // floating size.
  SetBoundsInternally(Left(), Top(), 128, 128);
  // Paired with the call in the destructor; without that one the theme code would keep a pointer
  // to a destroyed panel.
  SubscribeThemeChanges(this);
}

TKovaDockablePanel::~TKovaDockablePanel() { UnsubscribeThemeChanges(this); }

// ---- Sizes --------------------------------------------------------------------------------

void TKovaDockablePanel::SetMinClientWidth(int Value) {
  // Sizes already stored are not clamped again here; the new minimum counts from the next call of
  // a size setter.
  FMinClientWidth = std::max(Value, kMinClientSize);
}

void TKovaDockablePanel::SetMinClientHeight(int Value) {
  FMinClientHeight = std::max(Value, kMinClientSize);
}

void TKovaDockablePanel::SetDockedWidth(int Value) {
  // Value is a client width. Only the minimum is enforced here, not FMaxClientWidth.
  Value = std::max(Value, FMinClientWidth);
  if (Value == FDockedWidth) return;
  FDockedWidth = Value;
  tb::TTBDock* dock = CurrentDock();
  // The width is the dock's thickness only in a vertical dock. In a horizontal one the panel's
  // width runs along the dock, so the value is just stored for later.
  if (dock && dock->IsVertical()) {
    // The window is wider than its client area by the frame: a Value of 200 with 4 pixels of frame
    // gives bounds 204 wide.
    SetBoundsInternally(Left(), Top(), Value + NC().X, Height());
    dock->ArrangeToolbars();
  }
}

void TKovaDockablePanel::SetDockedHeight(int Value) {
  Value = std::max(Value, FMinClientHeight);
  if (Value == FDockedHeight) return;
  FDockedHeight = Value;
  tb::TTBDock* dock = CurrentDock();
  if (dock && !dock->IsVertical()) {
    SetBoundsInternally(Left(), Top(), Width(), Value + NC().Y);
    dock->ArrangeToolbars();
  }
}

void TKovaDockablePanel::SetFloatingWidth(int Value) {
  Value = std::max(Value, 0);
  // While the panel does not float, 0 is allowed through: it means no floating width yet, and
  // CalcClientSize fills it in. A floating panel must have a real width, so the minimum applies.
  if (Floating()) Value = std::max(Value, FMinClientWidth);
  if (Value == FFloatingWidth) return;
  FFloatingWidth = Value;
  if (Floating()) {
    // Arrange may change the bounds; the flag keeps SizeChanging from writing them back over the
    // value just stored.
    vcl::TFlagScope sizing(FInternalSizing);
    Arrange();
  }
}

void TKovaDockablePanel::SetFloatingHeight(int Value) {
  Value = std::max(Value, 0);
  if (Floating()) Value = std::max(Value, FMinClientHeight);
  if (Value == FFloatingHeight) return;
  FFloatingHeight = Value;
  if (Floating()) {
    vcl::TFlagScope sizing(FInternalSizing);
    Arrange();
  }
}

// Split sizes are whole window lengths, frame included, unlike the docked and floating sizes,
// which are client sizes. SplitDrag stores here the same number that it gives to SetBounds.
void TKovaDockablePanel::SetSplitWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FSplitWidth) return;
  FSplitWidth = Value;
  auto* dock = dynamic_cast<TKovaMultiDock*>(CurrentDock());
  // The split width is a length along the dock, so only a horizontal multi dock has to be laid out
  // again.
  if (dock && !dock->IsVertical()) dock->ArrangeToolbars();
}

void TKovaDockablePanel::SetSplitHeight(int Value) {
  Value = std::max(Value, 0);
  if (Value == FSplitHeight) return;
  FSplitHeight = Value;
  auto* dock = dynamic_cast<TKovaMultiDock*>(CurrentDock());
  if (dock && dock->IsVertical()) dock->ArrangeToolbars();
}

vcl::TSizeConstraints TKovaDockablePanel::SizeConstraints() const {
  // The limits are stored for the client area but a window is constrained as a whole, so the frame
  // is added: a maximum of 300 with 4 pixels of frame becomes 304. A limit of 0 leaves the field
  // at its default.
  const vcl::TPoint nc = NC();
  vcl::TSizeConstraints c;
  if (FMinClientWidth > 0) c.MinWidth = FMinClientWidth + nc.X;
  if (FMinClientHeight > 0) c.MinHeight = FMinClientHeight + nc.Y;
  if (FMaxClientWidth > 0) c.MaxWidth = FMaxClientWidth + nc.X;
  if (FMaxClientHeight > 0) c.MaxHeight = FMaxClientHeight + nc.Y;
  return c;
}

vcl::TSize TKovaDockablePanel::CalcClientSize(tb::TTBDock* Dock, std::optional<int>) {
  if (Dock) {
    // Measured for the dock that is asked about, which need not be the one the panel is in now.
    const vcl::TPoint nc = NonClientSize(Dock);
    // Across the dock the stored size counts; along it the panel fills the dock less its own
    // frame. A dock 400 high with 22 pixels of frame gives a client height of 378, and a dock
    // smaller than the frame gives 0.
    if (Dock->IsVertical()) return {FDockedWidth, std::max(0, Dock->ClientHeight() - nc.Y)};
    return {std::max(0, Dock->ClientWidth() - nc.X), FDockedHeight};
  }
  // The first time the panel floats it takes the size it has docked.
  tb::TTBDock* current = CurrentDock();
  // In a horizontal dock the real width runs along the dock and is not in FDockedWidth, so it is
  // taken from the window, less the frame. The result is stored, so later calls return it
  // unchanged.
  if (FFloatingWidth == 0)
    FFloatingWidth = current && !current->IsVertical() ? Width() - NC().X : FDockedWidth;
  if (FFloatingHeight == 0)
    FFloatingHeight = current && current->IsVertical() ? Height() - NC().Y : FDockedHeight;
  return {FFloatingWidth, FFloatingHeight};
}

void TKovaDockablePanel::SizeChanging(int AWidth, int AHeight) {
  // During internal sizing the setters have stored the value already, and bounds that come from
  // arranging must not replace it.
  if (FInternalSizing) return;
  const vcl::TPoint nc = NC();
  tb::TTBDock* dock = CurrentDock();
  // A docked panel records only its size across the dock, since the length along it is dealt out
  // by the dock. A floating panel records both. The sizes arrive with the frame, which is taken
  // off.
  if (dock && dock->IsVertical())
    FDockedWidth = AWidth - nc.X;
  else if (Floating())
    FFloatingWidth = AWidth - nc.X;
  if (dock && !dock->IsVertical())
    FDockedHeight = AHeight - nc.Y;
  else if (Floating())
    FFloatingHeight = AHeight - nc.Y;
}

void TKovaDockablePanel::SetBoundsInternally(int ALeft, int ATop, int AWidth, int AHeight) {
  vcl::TFlagScope sizing(FInternalSizing);
  SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TKovaDockablePanel::GetMinMaxSize(vcl::TSize& MinClient, vcl::TSize& MaxClient) {
  MinClient = {FMinClientWidth, FMinClientHeight};
  MaxClient = {FMaxClientWidth, FMaxClientHeight};
}

// ---- Frame --------------------------------------------------------------------------------

bool TKovaDockablePanel::IsCaptionVertical() const {
  tb::TTBDock* dock = CurrentDock();
  // The member of the same name hides the free function, so the call has to be qualified or it
  // would not find it.
  return dock && kova::IsCaptionVertical(FCaptionRotation, dock->Position());
}

vcl::TRect TKovaDockablePanel::NonClientEdges(tb::TTBDock* Dock) const {
  // A floating panel has no frame of its own; its floating parent window draws one.
  if (!Dock) return {};
  return DockedPanelEdges(FShowCaptionWhenDocked,
                          kova::IsCaptionVertical(FCaptionRotation, Dock->Position()),
                          CaptionHeight());
}

vcl::TRect TKovaDockablePanel::GetDockedCloseButtonRect(bool) {
  // Placed by the caption's orientation alone, as the hit test and the painting place it.
  return DockedPanelCloseButton(IsCaptionVertical(), {ClientWidth(), ClientHeight()},
                                CaptionHeight());
}

vcl::TPoint TKovaDockablePanel::GetFloatingBorderSize() {
  TPoint size;
  // VIEW_FLOATING is added whatever the present state, so the theme gives the floating border even
  // when asked while the panel is docked.
  CurrentTheme->GetViewBorderSize(ViewTypeFlags() | VIEW_FLOATING, size);
  return size;
}

int TKovaDockablePanel::ViewTypeFlags() const {
  int viewType = VIEW_NORMALPANEL;
  if (Floating()) viewType |= VIEW_FLOATING;
  if (Resizable()) viewType |= VIEW_RESIZABLE;
  return viewType;
}

void TKovaDockablePanel::DockedFrameChanged() {
  tb::TTBDock* dock = CurrentDock();
  if (!dock || !HandleAllocated()) return;
  RecalcNCArea();
  // The frame's widths changed: the dock's thickness follows them.
  dock->ArrangeToolbars();
}

void TKovaDockablePanel::SetCaptionRotation(TDPCaptionRotation Value) {
  if (Value == FCaptionRotation) return;
  FCaptionRotation = Value;
  DockedFrameChanged();
}

void TKovaDockablePanel::SetShowCaptionWhenDocked(bool Value) {
  if (Value == FShowCaptionWhenDocked) return;
  FShowCaptionWhenDocked = Value;
  DockedFrameChanged();
}

void TKovaDockablePanel::SetSnapDistance(int Value) {
  FSnapDistance = std::max(Value, 0);
  // A floating parent that comes later gets the stored distance from SetParent.
  if (auto* floating = dynamic_cast<TKovaFloatingWindowParent*>(Parent()))
    floating->SetSnapDistance(FSnapDistance);
}

void TKovaDockablePanel::SetBorderSize(int Value) {
  if (Value == FBorderSize) return;
  FBorderSize = Value;
  Realign();
}

void TKovaDockablePanel::AdjustClientRect(vcl::TRect& Rect) const {
  // The incoming rectangle is ignored. With a border of 5, a client area of 200 by 100 leaves 190
  // by 90 for the children.
  Rect = ClientRect();
  Rect.Inflate(-FBorderSize, -FBorderSize);
}

bool TKovaDockablePanel::CanDockTo(tb::TTBDock* Dock) {
  if (!tb::TTBCustomDockableWindow::CanDockTo(Dock)) return false;
  // The kinds are bits of FSupportedDocks, so one panel can accept both. The base class may refuse
  // a dock before this is looked at.
  const TDockKinds kind = dynamic_cast<TKovaMultiDock*>(Dock) ? dkMultiDock : dkStandardDock;
  return (FSupportedDocks & kind) != 0;
}

void TKovaDockablePanel::SplitEdges(bool& Leading, bool& Trailing) const {
  Leading = Trailing = false;
  auto* dock = dynamic_cast<TKovaMultiDock*>(CurrentDock());
  if (!dock || !HandleAllocated()) return;
  // A split lies between two neighbours: the first panel has no leading one and the last shown
  // panel no trailing one. Outside a multi dock, or before the window exists, there is neither.
  Leading = EffectiveDockPos() > 0;
  const std::vector<TKovaDockablePanel*> panels = dock->ShownPanels();
  Trailing = !panels.empty() && panels.back() != this;
}

bool TKovaDockablePanel::IsSplitEdge(int SplitCode) const {
  tb::TTBDock* dock = CurrentDock();
  if (!dock) return false;
  bool leading, trailing;
  SplitEdges(leading, trailing);
  const bool vertical = dock->IsVertical();
  // Only codes that match the dock's direction can be true: HT_SPLITLEFT in a vertical dock gives
  // false.
  if (SplitCode == (vertical ? HT_SPLITTOP : HT_SPLITLEFT)) return leading;
  return SplitCode == (vertical ? HT_SPLITBOTTOM : HT_SPLITRIGHT) && trailing;
}

std::unique_ptr<tb::TTBFloatingWindowParent> TKovaDockablePanel::CreateFloatingWindowParent() {
  return std::make_unique<TKovaFloatingWindowParent>(this);
}

void TKovaDockablePanel::SetParent(vcl::TWinControl* AParent) {
  // The base goes first, so that Parent() and Floating() below already describe the new place.
  tb::TTBCustomDockableWindow::SetParent(AParent);
  if (HasState(vcl::csDestroying)) return;
  if (auto* floating = dynamic_cast<TKovaFloatingWindowParent*>(Parent()))
    floating->SetSnapDistance(FSnapDistance);
  // Floating or docked, the theme's colour for the panel may differ.
  const TColor old = FEffectiveColor;
  UpdateEffectiveColor();
  if (FEffectiveColor != old) {
    NotifyChildrenOfColor();
    Invalidate();
  }
}

// ---- Position storage ---------------------------------------------------------------------

void TKovaDockablePanel::WritePositionData(tb::TTBPositionStorage& Storage) {
  const vcl::String& name = Name();
  // ReadPositionData looks the values up by these same names, so a name has to be changed in both
  // places or saved sizes are lost.
  Storage.WriteInt(name, L"DPDockedWidth", FDockedWidth);
  Storage.WriteInt(name, L"DPDockedHeight", FDockedHeight);
  Storage.WriteInt(name, L"DPFloatingWidth", FFloatingWidth);
  Storage.WriteInt(name, L"DPFloatingHeight", FFloatingHeight);
  Storage.WriteInt(name, L"DPSplitWidth", FSplitWidth);
  Storage.WriteInt(name, L"DPSplitHeight", FSplitHeight);
}

void TKovaDockablePanel::ReadPositionData(tb::TTBPositionStorage& Storage) {
  // Through the setters, so a stored value outside the limits is clamped like any other.
  const vcl::String& name = Name();
  // The current value is the default, so an entry missing from the storage leaves that size as it
  // is.
  SetDockedWidth(Storage.ReadInt(name, L"DPDockedWidth", FDockedWidth));
  SetDockedHeight(Storage.ReadInt(name, L"DPDockedHeight", FDockedHeight));
  SetFloatingWidth(Storage.ReadInt(name, L"DPFloatingWidth", FFloatingWidth));
  SetFloatingHeight(Storage.ReadInt(name, L"DPFloatingHeight", FFloatingHeight));
  SetSplitWidth(Storage.ReadInt(name, L"DPSplitWidth", FSplitWidth));
  SetSplitHeight(Storage.ReadInt(name, L"DPSplitHeight", FSplitHeight));
}

// ---- Colour and theme ---------------------------------------------------------------------

void TKovaDockablePanel::UpdateEffectiveColor() {
  // The view flags depend on whether the panel floats and can be resized, so the theme's answer
  // holds only for the present state.
  FEffectiveColor =
      Color() != vcl::clNone ? Color() : CurrentTheme->GetViewBackColor(ViewTypeFlags());
}

void TKovaDockablePanel::NotifyChildrenOfColor() {
  // WParam 1 tells the children that LParam carries the colour. They need the effective one,
  // because Color() itself may be clNone.
  vcl::TMessage message{vcl::CM_PARENTCOLORCHANGED, 1, ColorParam(FEffectiveColor), 0};
  Broadcast(message);
}

void TKovaDockablePanel::ThemeChanged() {
  if (FThemeSuspendedDock) {
    // Ends the update on the dock that was suspended, even if the panel has moved since. The
    // pointer is cleared before the call, so the update cannot be ended twice.
    std::exchange(FThemeSuspendedDock, nullptr)->EndUpdate();
  }
  UpdateEffectiveColor();
  // While floating, the visible frame belongs to the parent window, so that is the one to refresh.
  if (Floating() && FloatingWindowParent()->HandleAllocated() && !HasState(vcl::csDestroying))
    RefreshFrame(FloatingWindowParent());
  else
    RefreshFrame(this);
  Invalidate();
  NotifyChildrenOfColor();
}

// ---- Messages -----------------------------------------------------------------------------

void TKovaDockablePanel::HandleHitTest(vcl::TMessage& Message) {
  // The dock is used without a check; Dispatch calls this only for a docked panel.
  tb::TTBDock* dock = CurrentDock();
  TDPHitFrame frame;
  frame.DockPosition = dock->Position();
  frame.Resizable = Resizable();
  bool leading, trailing;
  SplitEdges(leading, trailing);
  // Splits run across the dock: top and bottom edges in a vertical one.
  const bool vertical = dock->IsVertical();
  frame.SplitLeft = leading && !vertical;
  frame.SplitTop = leading && vertical;
  frame.SplitRight = trailing && !vertical;
  frame.SplitBottom = trailing && vertical;
  frame.ShowCaption = FShowCaptionWhenDocked;
  frame.CloseButton = CloseButtonWhenDocked();
  frame.CaptionVertical = IsCaptionVertical();
  frame.Designing = HasState(vcl::csDesigning);
  frame.CaptionHeight = CaptionHeight();
  // The pointer arrives in screen coordinates, which are negative on a monitor left of or above
  // the primary one; the GET_ macros keep the sign.
  Message.Result = DockedPanelHitTest(frame, tb::WindowScreenRect(Handle()),
                                      {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
}

bool TKovaDockablePanel::HandleSetCursor(vcl::TMessage& Message) {
  tb::TTBDock* dock = CurrentDock();
  // WParam is the window under the pointer. A child's message passes through here too, and its
  // cursor is left to the base.
  if (!dock || !dock->AllowDrag() || reinterpret_cast<HWND>(Message.WParam) != Handle())
    return false;
  // The low word is a signed hit code; the cast restores negative ones such as HTTRANSPARENT,
  // which is -1.
  const int hit = int(int16_t(LOWORD(Message.LParam)));
  const wchar_t* cursor = nullptr;
  if (hit == tb::HT_TB_BORDER && FShowCaptionWhenDocked)
    cursor = IDC_ARROW;
  else if (hit == HT_SPLITLEFT || hit == HT_SPLITRIGHT)
    cursor = IDC_SIZEWE;
  else if (hit == HT_SPLITTOP || hit == HT_SPLITBOTTOM)
    cursor = IDC_SIZENS;
  if (!cursor) return false;
  ::SetCursor(LoadCursorW(nullptr, cursor));
  // A nonzero result stops further processing, which could otherwise set another cursor.
  Message.Result = 1;
  return true;
}

void TKovaDockablePanel::Dispatch(vcl::TMessage& Message) {
  // A case that returns has answered the message fully; one that breaks leaves it to the base
  // class at the end.
  switch (Message.Msg) {
    case KM_GETVIEWTYPE:
      Message.Result = ViewTypeFlags();
      return;
    case KM_GETEFFECTIVECOLOR:
      Message.WParam = WPARAM(int32_t(FEffectiveColor));
      Message.Result = 1;
      return;
    case KM_THEMECHANGE:
      // Only one BeginUpdate may be outstanding, since ThemeChanged ends just one; a repeated
      // begin is ignored.
      if (Message.WParam == TCC_BEGINUPDATE && !FThemeSuspendedDock && CurrentDock()) {
        FThemeSuspendedDock = CurrentDock();
        FThemeSuspendedDock->BeginUpdate();
      } else if (Message.WParam == TCC_ENDUPDATE) {
        ThemeChanged();
      }
      return;
    case vcl::CM_COLORCHANGED:
      // Must come before the redraw below: RDW_UPDATENOW paints at once, and the background is
      // filled from FEffectiveColor.
      UpdateEffectiveColor();
      tb::TTBCustomDockableWindow::Dispatch(Message);
      if (CurrentDock() && HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
      Invalidate();
      NotifyChildrenOfColor();
      return;
    case vcl::CM_CONTROLCHANGE:
      tb::TTBCustomDockableWindow::Dispatch(Message);
      // LParam is nonzero when a child is being inserted. With no colour set on the panel, the new
      // child is handed the theme's colour directly.
      if (Message.LParam && Color() == vcl::clNone)
        reinterpret_cast<vcl::TControl*>(Message.WParam)
            ->Perform(vcl::CM_PARENTCOLORCHANGED, 1, ColorParam(FEffectiveColor));
      return;
    case vcl::CM_TEXTCHANGED:
      // The base passes the text to the floating window's caption.
      tb::TTBCustomDockableWindow::Dispatch(Message);
      // The docked caption is painted in the non-client area, which a text change does not repaint
      // by itself.
      RedrawNCArea();
      return;
    case WM_ERASEBKGND:
      FillRectDC(reinterpret_cast<HDC>(Message.WParam), ClientRect(), FEffectiveColor);
      // Nonzero reports the background as erased, so no default brush is painted over it.
      Message.Result = 1;
      return;
    case WM_WINDOWPOSCHANGED: {
      tb::TTBCustomDockableWindow::Dispatch(Message);
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      // What a new size exposes the system repaints; the children take their new places.
      if (!(pos->flags & SWP_NOSIZE)) Realign();
      if (pos->flags & SWP_SHOWWINDOW) {
        UpdateEffectiveColor();
        NotifyChildrenOfColor();
      }
      return;
    }
    case WM_NCHITTEST:
      if (!CurrentDock()) break;
      HandleHitTest(Message);
      return;
    case WM_NCLBUTTONDOWN:
      // WParam is the code that the hit test returned. The press is not passed on, so no default
      // sizing starts; the call runs its own mouse loop and returns when the drag is over.
      if (CurrentDock() && IsEdgeCode(Message.WParam)) {
        DockedResize(int(Message.WParam),
                     {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        return;
      }
      if (CurrentDock() && IsSplitCode(Message.WParam)) {
        SplitDrag(int(Message.WParam),
                  {GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        return;
      }
      break;
    case WM_SETCURSOR:
      if (HandleSetCursor(Message)) return;
      break;
  }
  tb::TTBCustomDockableWindow::Dispatch(Message);
}

// ---- Non-client painting ------------------------------------------------------------------

void TKovaDockablePanel::PaintNCArea(HDC DC, const TRect& R) {
  // Must be called only while docked, as the dock is read below without a check.
  tb::TTBDock* dock = CurrentDock();
  TPanelDrawInfo info;
  info.WindowHandle = Handle();
  info.ViewType = ViewTypeFlags();
  // The theme's flag is the opposite of the caption's direction: it is true when the caption lies
  // across the top.
  info.IsVertical = !IsCaptionVertical();
  info.AllowDrag = dock->AllowDrag();
  info.BorderStyle = BorderStyle() == vcl::bsSingle ? 1 : 0;
  CurrentTheme->GetViewBorderSize(info.ViewType, info.BorderSize);
  info.ClientWidth = ClientWidth();
  info.ClientHeight = ClientHeight();
  info.ShowCaption = FShowCaptionWhenDocked;
  // The button sits in the caption bar, so without a caption there is none. The state bits add up:
  // a button held down under the pointer is present, pushed and hot.
  if (FShowCaptionWhenDocked && CloseButtonWhenDocked()) {
    info.CloseButtonState = CLOSE_PRESENT;
    if (CloseButtonDown()) info.CloseButtonState |= CLOSE_PUSHED;
    if (CloseButtonHover()) info.CloseButtonState |= CLOSE_HOT;
  }
  info.CaptionText = Caption();
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  canvas.Brush()->SetColor(FEffectiveColor);
  CurrentTheme->DrawPanelNonClient(&canvas, R, info);
}

}  // namespace kova
