// The status bar: layout and hosted controls, painting through the theme, the size grip, panel
// clicks and hints.
#include "panels/KovaStatusBars.h"

#include <windowsx.h>

#include "tb/TBText.h"
#include "vcl/Forms.h"

namespace kova {

using vcl::TMessage;

void KovaStatusBarsInitialize() { vcl::Assert(Nexus != nullptr, L"KovaStatusBars"); }

// The collection is made in the initializer list, so a layout set off by SetBounds or SetAlign in
// the body already finds panels to count.
TKovaCustomStatusBar::TKovaCustomStatusBar(vcl::TComponent* AOwner)
    : vcl::TCustomControl(AOwner), FPanels(std::make_unique<TKovaStatusPanels>(this)) {
  FControlStyle =
      vcl::csAcceptsControls | vcl::csCaptureMouse | vcl::csClickEvents | vcl::csDoubleClicks;
  SetBounds(Left(), Top(), 150, 22);
  SetAlign(vcl::alBottom);
  // The sender is compared with the list in use, so a change in some other list does not repaint
  // the bar.
  FImageChangeLink.OnChange = [this](vcl::TObject* Sender) {
    if (Sender == FImages) Invalidate();
  };
  SetDoubleBuffered(true);
  SubscribeThemeChanges(this);
}

TKovaCustomStatusBar::~TKovaCustomStatusBar() {
  // Marks the bar as being destroyed before anything is taken apart. Each panel that dies in
  // FPanels.reset() leaves its collection, which can call back into UpdateControls, and that
  // returns at once because of this mark.
  Destroying();
  UnsubscribeThemeChanges(this);
  if (FImages) FImages->UnRegisterChanges(&FImageChangeLink);
  FPanels.reset();
}

void TKovaCustomStatusBar::CreateParams(vcl::TCreateParams& Params) {
  vcl::TCustomControl::CreateParams(Params);
  // Resize invalidates the bar itself, so the window class need not ask for a full redraw on each
  // size change.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TKovaCustomStatusBar::CreateWnd() {
  vcl::TCustomControl::CreateWnd();
  // While the bar is still loading, its panels may not have their settings yet; Loaded does the
  // layout in that case.
  if (!HasState(vcl::csLoading)) UpdateControls();
}

void TKovaCustomStatusBar::Loaded() {
  vcl::TCustomControl::Loaded();
  UpdateControls();
}

void TKovaCustomStatusBar::SetImages(vcl::TCustomImageList* Value) {
  if (Value == FImages) return;
  ReplaceImageList(this, FImageChangeLink, FImages, Value);
  Invalidate();
}

void TKovaCustomStatusBar::SetSizeGrip(bool Value) {
  if (Value == FSizeGrip) return;
  FSizeGrip = Value;
  Invalidate();
}

void TKovaCustomStatusBar::SetUseSystemFont(bool Value) {
  if (Value == FUseSystemFont) return;
  FUseSystemFont = Value;
  UpdateControls();
  Invalidate();
}

void TKovaCustomStatusBar::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  vcl::TCustomControl::Notification(AComponent, Operation);
  if (Operation != vcl::opRemove) return;
  if (AComponent == FImages) SetImages(nullptr);
  // Only the pointer to the departing control is cleared here; the panel stays in the collection
  // with its settings.
  if (!HasState(vcl::csDestroying))
    if (TKovaStatusPanel* panel = PanelOf(dynamic_cast<vcl::TControl*>(AComponent)))
      panel->ReleaseControl();
}

TKovaStatusPanel* TKovaCustomStatusBar::PanelOf(const vcl::TControl* Control) const {
  // The null test is more than a guard: panels without a control hold null, so a null argument
  // would match the first of them. Notification relies on this, since its cast gives null for
  // components that are not controls. FPanels is null once the destructor has reset it.
  if (!Control || !FPanels) return nullptr;
  for (int i = 0; i < FPanels->Count(); ++i)
    if (FPanels->Items(i)->Control() == Control) return FPanels->Items(i);
  return nullptr;
}

void TKovaCustomStatusBar::ControlChange(vcl::TControl* Control, bool Inserting) {
  if (Inserting) {
    // A control that a panel already holds is skipped, because SetControl stores the pointer
    // before it parents the control and so arrives here with the panel in place. Controls without
    // a window of their own get no panel.
    if (HasState(vcl::csLoading) || !dynamic_cast<vcl::TWinControl*>(Control) || PanelOf(Control))
      return;
    FPanels->Add()->SetControl(Control);
    return;
  }
  if (TKovaStatusPanel* panel = PanelOf(Control)) {
    // The pointer is cleared before the delete, so that the panel's destructor finds no control
    // and leaves the departing one alone.
    panel->ReleaseControl();
    delete panel;
  }
}

// ---- Layout -------------------------------------------------------------------------------------

void TKovaCustomStatusBar::UpdatePanels() {
  if (FPanels->Count() == 0) return;
  // Read again at each layout, so a theme change takes effect here; UpdateControls and
  // DoAdjustContentRect both shrink framed panels by this copy.
  CurrentTheme->GetPartMargins(MARGIN_STATUSPANEL, FPanelMargins);
  TRect r = ClientRect();
  // The top two rows stay free of panels: in a client area 22 high they run from 2 to 22.
  r.Top += 2;
  std::vector<TStatusLayoutInput> inputs;
  inputs.reserve(size_t(FPanels->Count()));
  for (int i = 0; i < FPanels->Count(); ++i) {
    const TKovaStatusPanel* p = FPanels->Items(i);
    inputs.push_back({p->Size(), p->MaxSize(), p->StretchPriority(), p->ViewPriority()});
  }
  const std::vector<TStatusLayoutPlace> places = LayoutStatusPanels(inputs, r);
  // The places come back in collection order whatever sorting the layout does, so the index fits.
  // Writing FPlace directly does not go through Changed, which would ask for another layout.
  for (int i = 0; i < FPanels->Count(); ++i) FPanels->Items(i)->FPlace = places[size_t(i)];
}

void TKovaCustomStatusBar::UpdateControls() {
  // Moving a hosted control can make the bar realign its children, and AlignControls calls back
  // here; the flag ends that recursion.
  if (FUpdatingControls || IsDestroying()) return;
  FUpdatingControls = true;
  try {
    Invalidate();
    UpdatePanels();
    for (int i = 0; i < FPanels->Count(); ++i) {
      TKovaStatusPanel* p = FPanels->Items(i);
      if (!p->Control()) continue;
      // A panel that is not shown leaves this rectangle empty, so its control shrinks to nothing
      // while its own visibility setting is not touched.
      TRect r;
      if (p->Shown()) {
        r = p->BoundsRect();
        if (p->Framed()) r = ShrinkRect(r, FPanelMargins.AsRect());
      }
      p->Control()->SetBoundsRect(r);
    }
  } catch (...) {
    // The flag must be cleared on failure too, or every later call would return at the guard and
    // the layout would freeze.
    FUpdatingControls = false;
    throw;
  }
  FUpdatingControls = false;
}

// The bar keeps its controls on their panels; the library's alignment of children is not used.
void TKovaCustomStatusBar::AlignControls(vcl::TControl* AControl, TRect&) {
  if (IsDestroying()) return;
  // A null AControl asks for all children to be realigned. Changes to a child without a window are
  // ignored, since such children get no panel by being inserted.
  if (dynamic_cast<vcl::TWinControl*>(AControl) || (!AControl && FPanels->Count() > 0)) {
    Invalidate();
    UpdateControls();
  }
}

void TKovaCustomStatusBar::Resize() {
  // The layout comes before the inherited Resize, so whatever that sets off finds the panels in
  // their new places.
  UpdateControls();
  Invalidate();
  vcl::TCustomControl::Resize();
}

// ---- Painting -----------------------------------------------------------------------------------

void TKovaCustomStatusBar::DoAdjustContentRect(TKovaStatusPanel* Panel, TRect& ARect) {
  // The frame margins come off first, so the handler receives the inner rectangle and has the last
  // word on it.
  if (Panel->Framed()) ARect = ShrinkRect(ARect, FPanelMargins.AsRect());
  if (OnAdjustContentRect) OnAdjustContentRect(this, Panel, ARect);
}

void TKovaCustomStatusBar::DoAdjustPanelFont(TKovaStatusPanel* Panel, vcl::TFont* AFont) {
  if (OnAdjustPanelFont) OnAdjustPanelFont(this, Panel, AFont);
}

void TKovaCustomStatusBar::DoPanelClick(TKovaStatusPanel* Panel) {
  if (OnPanelClick) OnPanelClick(this, Panel);
}

void TKovaCustomStatusBar::DoPanelDblClick(TKovaStatusPanel* Panel) {
  if (OnPanelDblClick) OnPanelDblClick(this, Panel);
}

// Paints from back to front: the bar's background, then each panel's frame and content, and the
// grip last, so that it lies over a panel reaching into the corner.
void TKovaCustomStatusBar::Paint() {
  vcl::TCanvas* canvas = Canvas();
  CurrentTheme->DrawStatusBarPart(canvas, ClientRect(), 0);
  const int count = FPanels->Count();
  for (int i = 0; i < count; ++i) {
    TKovaStatusPanel* panel = FPanels->Items(i);
    TRect p = panel->BoundsRect();
    // Panels outside the region being repainted are skipped, along with their font and content
    // handlers, so a handler cannot count on being called for each panel in every paint.
    if (!panel->Shown() || !RectVisible(canvas->Handle(), p.Win())) continue;
    if (panel->Framed())
      CurrentTheme->DrawStatusBarPart(canvas, p, panel->ReachesRightEdge() ? 2 : 1);
    // The font is set afresh for each panel, so that one panel's changes do not leak into the
    // next. Later steps win: the theme's text colour, then the panel's font settings, then the
    // handler.
    canvas->SetFont(FUseSystemFont ? tb::MenuFont() : Font());
    canvas->Font()->SetColor(GetControlTextColor(panel->Enabled() ? 0 : STATE_DISABLED));
    panel->FontSettings()->Apply(canvas->Font());
    DoAdjustPanelFont(panel, canvas->Font());
    DoAdjustContentRect(panel, p);
    // The last argument goes by position in the collection, so it is true for the final panel even
    // when that one is followed by empty space.
    PaintPanel(p, panel, i == count - 1);
  }
  if (SizeGripShown()) CurrentTheme->DrawStatusBarPart(canvas, SizeGripRect(), 3);
}

void TKovaCustomStatusBar::PaintPanel(const TRect& ARect, TKovaStatusPanel* Panel, bool) {
  vcl::TCanvas* canvas = Canvas();
  // One pixel is kept free at each side. For a panel from 0 to 100 the content runs from 1 to 99;
  // a left-aligned image 16 wide is drawn at 1 and the text starts at 21, while a right-aligned
  // one is drawn at 83 and the text ends at 79.
  TRect r(ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Bottom);
  const int flags = Panel->Enabled() ? 0 : STATE_DISABLED;
  if (Panel->ImageIndex() >= 0 && FImages) {
    const int w = FImages->Width(), h = FImages->Height();
    const int y = (r.Top + r.Bottom - h) / 2;
    int x = (r.Left + r.Right - w) / 2;
    if (Panel->Alignment() == vcl::taLeftJustify) {
      x = r.Left;
      r.Left += w + 4;
    } else if (Panel->Alignment() == vcl::taRightJustify) {
      x = r.Right - w;
      r.Right -= w + 4;
    }
    if (Panel->Enabled())
      FImages->Draw(canvas, x, y, Panel->ImageIndex());
    else
      DrawControlImage(canvas, vcl::Bounds(x, y, w, h), FImages, Panel->ImageIndex(), flags);
  }
  // DT_VCENTER works only together with DT_SINGLELINE. Left alignment needs no flag, because
  // DT_LEFT is zero.
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (Panel->Alignment() == vcl::taRightJustify) format |= DT_RIGHT;
  if (Panel->Alignment() == vcl::taCenter) format |= DT_CENTER;
  if (Panel->TextTruncation() == twEndEllipsis) format |= DT_END_ELLIPSIS;
  if (Panel->TextTruncation() == twPathEllipsis) format |= DT_PATH_ELLIPSIS;
  // With a clear brush the caption does not fill its background over the theme's painting; the
  // solid style is put back afterwards for the next user of the canvas.
  canvas->Brush()->SetStyle(vcl::bsClear);
  DrawControlCaption(canvas, r, Panel->Caption(), flags, format);
  canvas->Brush()->SetStyle(vcl::bsSolid);
}

// ---- Size grip, mouse, hints --------------------------------------------------------------------

bool TKovaCustomStatusBar::MirrorsFormCorner() const {
  vcl::TCustomForm* form = vcl::GetParentForm(this);
  // Screen positions need real windows, so without both handles the answer is no.
  if (!form || !form->HandleAllocated() || !HandleAllocated()) return false;
  const TRect own = ClientRect(), forms = form->ClientRect();
  // Holds only while the bar fills the form's bottom right corner. A control docked below the bar
  // moves its corner up, and the grip goes away.
  return ClientToScreen(own.BottomRight()) == form->ClientToScreen(forms.BottomRight());
}

bool TKovaCustomStatusBar::SizeGripShown() const {
  if (!FSizeGrip) return false;
  vcl::TCustomForm* form = vcl::GetParentForm(this);
  // A maximized or minimized form offers no grip, as there is nothing to drag.
  return form && form->WindowState() == vcl::wsNormal && MirrorsFormCorner();
}

TRect TKovaCustomStatusBar::SizeGripRect() const {
  TRect r = ClientRect();
  r.Top += 3;
  // As wide as a vertical scroll bar: with 17 pixels and a client area of 150 by 22, the grip
  // spans 133 to 150 across and 3 to 22 down.
  r.Left = r.Right - GetSystemMetrics(SM_CXVSCROLL);
  return r;
}

TKovaStatusPanel* TKovaCustomStatusBar::PanelAt(vcl::TPoint P) const {
  for (int i = 0; i < FPanels->Count(); ++i) {
    TKovaStatusPanel* panel = FPanels->Items(i);
    if (panel->Shown() && panel->BoundsRect().Contains(P)) return panel;
  }
  return nullptr;
}

// The panel is found from where the pointer is now, so a click set off by code also goes to the
// panel under the mouse, or to none.
void TKovaCustomStatusBar::Click() {
  vcl::TCustomControl::Click();
  if (TKovaStatusPanel* panel = PanelAt(ScreenToClient(vcl::MouseCursorPos()))) DoPanelClick(panel);
}

void TKovaCustomStatusBar::DblClick() {
  vcl::TCustomControl::DblClick();
  if (TKovaStatusPanel* panel = PanelAt(ScreenToClient(vcl::MouseCursorPos())))
    DoPanelDblClick(panel);
}

void TKovaCustomStatusBar::HintShow(vcl::THintInfo& Info) {
  if (TKovaStatusPanel* panel = PanelAt(Info.CursorPos)) {
    Info.HintStr = panel->Hint();
    // Limits the hint to this panel's area, so that moving on to the next panel asks for a new
    // hint.
    Info.CursorRect = panel->BoundsRect();
  }
}

void TKovaCustomStatusBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND:
      Message.Result = 1;  // the paint covers everything
      return;
    case WM_NCHITTEST: {
      // The inherited answer comes first and only a plain client hit is replaced. Calling the grip
      // a bottom right border makes Windows send the next press as WM_NCLBUTTONDOWN, which is
      // handled below. The coordinates are signed, as screens left of or above the main one have
      // negative ones.
      vcl::TCustomControl::Dispatch(Message);
      const vcl::TPoint p =
          ScreenToClient({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      if (Message.Result == HTCLIENT && SizeGripShown() && SizeGripRect().Contains(p))
        Message.Result = HTBOTTOMRIGHT;
      return;
    }
    case WM_NCLBUTTONDOWN:
      // The grip sizes the form, not the bar.
      if (Message.WParam == HTBOTTOMRIGHT)
        if (vcl::TCustomForm* form = vcl::GetParentForm(this)) {
          Message.Result =
              SendMessageW(form->Handle(), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, Message.LParam);
          // Returning here keeps the press from the inherited handling, which would start sizing
          // the bar as well.
          return;
        }
      break;
    case vcl::CM_CONTROLCHANGE:
      vcl::TCustomControl::Dispatch(Message);
      ControlChange(reinterpret_cast<vcl::TControl*>(Message.WParam), Message.LParam != 0);
      return;
    case vcl::CM_HINTSHOW:
      vcl::TCustomControl::Dispatch(Message);
      HintShow(*reinterpret_cast<vcl::THintInfo*>(Message.LParam));
      return;
    case vcl::CM_FONTCHANGED:
      vcl::TCustomControl::Dispatch(Message);
      UpdateControls();
      Invalidate();
      return;
    case vcl::CM_VISIBLECHANGED:
      // Below the other bottom-aligned controls.
      if (Message.WParam && FFixAlign && Parent()) SetTop(Parent()->ClientHeight());
      break;
    case KM_THEMECHANGE:
      // Only the closing step of a theme change leads to a layout, since the margins may differ
      // then; the other steps are swallowed.
      if (Message.WParam == TCC_ENDUPDATE) {
        UpdateControls();
        Invalidate();
      }
      return;
  }
  vcl::TCustomControl::Dispatch(Message);
}

}  // namespace kova
