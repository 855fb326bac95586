// The themed items.
#include "core/KovaItems.h"

#include "core/KovaNexus.h"
#include "core/KovaPopups.h"
#include "core/KovaViewers.h"
#include "tb/TBPopup.h"

namespace kova {

using tb::TTBPopupPositionRec;
using tb::TTBPopupWindow;

// ---- Popup position ---------------------------------------------------------------------------

namespace {
// One axis of a drop-down: the parent's far edge moves in by one, so a popup that starts at that
// edge starts one pixel earlier and one that ends at its near edge ends one later; the popup is
// one pixel smaller while the layer places it.
void OverlapParentEdge(int& Pos, int& Size, int ParentStart, int& ParentEnd) {
  const int oldEnd = ParentEnd--;
  if (Pos == oldEnd) --Pos;
  if (Pos + Size <= ParentStart) ++Pos;
  --Size;
}
}  // namespace

void AdjustPopupPosition(TTBPopupPositionRec& Rec, const std::function<void()>& Compute) {
  if (!CurrentTheme->GetBoolMetric(BOOL_POPUP_OVERLAPS_PARENT)) return Compute();
  if (Rec.PositionAsSubmenu) {
    // The border lines up with the parent menu's instead of the first row with its row.
    Rec.X += Rec.NCSizeX;
    Rec.Y += Rec.NCSizeY;
    Rec.NCSizeX = Rec.NCSizeY = 0;
    return Compute();
  }
  Rec.NCSizeX = Rec.NCSizeY = 0;
  OverlapParentEdge(Rec.X, Rec.W, Rec.ParentItemRect.Left, Rec.ParentItemRect.Right);
  OverlapParentEdge(Rec.Y, Rec.H, Rec.ParentItemRect.Top, Rec.ParentItemRect.Bottom);
  Compute();
  ++Rec.W;
  ++Rec.H;
  // Placed with one pixel less, a popup at the far edge of the work area would run past it.
  const TRect area = tb::PopupWorkArea(Rec.ParentItemRect);
  Rec.X = std::max(area.Left, std::min(Rec.X, area.Right - Rec.W));
  Rec.Y = std::max(area.Top, std::min(Rec.Y, area.Bottom - Rec.H));
}

// ---- TKovaCustomItem --------------------------------------------------------------------------

TKovaCustomItem::TKovaCustomItem(vcl::TComponent* AOwner) : TTBCustomItem(AOwner) {}

// Most items keep the view's font: their settings are made only when asked for.
TFontSettings* TKovaCustomItem::FontSettings() const {
  if (!FFontSettings) {
    FFontSettings = std::make_unique<TFontSettings>();
    auto* self = const_cast<TKovaCustomItem*>(this);
    FFontSettings->OnChange = [self](vcl::TObject*) { self->Change(true); };
  }
  return FFontSettings.get();
}

// Leaves the tree while still whole, so that no view measures the item once its font settings
// are gone.
TKovaCustomItem::~TKovaCustomItem() {
  Destroying();
  if (Parent()) Parent()->Remove(this);
}

void TKovaCustomItem::SetLayout(TKovaItemLayout Value) { SetAndRemeasure(FLayout, Value); }
void TKovaCustomItem::SetMinHeight(int Value) { SetAndRemeasure(FMinHeight, Value); }
void TKovaCustomItem::SetMinWidth(int Value) { SetAndRemeasure(FMinWidth, Value); }

// The layer's style setter re-measures on a change.
void TKovaCustomItem::SetStretch(bool Value) { SetStyleFlag(tb::tbisStretch, Value); }

std::unique_ptr<tb::TTBItemViewer> TKovaCustomItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaItemViewer>(View, this);
}

TTBPopupWindow* TKovaCustomItem::CreatePopupWindow(tb::TTBView* ParentView,
                                                   tb::TTBItemViewer* ParentViewer,
                                                   bool PositionAsSubmenu, bool SelectFirst) {
  return new TKovaPopupWindow(ParentView, ParentViewer, this, PositionAsSubmenu, SelectFirst);
}

TTBPopupWindow* TKovaCustomItem::CreatePopup(tb::TTBView* ParentView,
                                             tb::TTBItemViewer* ParentViewer,
                                             bool PositionAsSubmenu, bool SelectFirst) {
  return TTBCustomItem::CreatePopup(ParentView, ParentViewer, PositionAsSubmenu,
                                    SelectFirst || FAlwaysSelectFirst);
}

void TKovaCustomItem::GetPopupPosition(tb::TTBView* ParentView, TTBPopupWindow* PopupWindow,
                                       TTBPopupPositionRec& Rec) {
  AdjustPopupPosition(Rec, [&] { TTBCustomItem::GetPopupPosition(ParentView, PopupWindow, Rec); });
  // A drop-down list opens without the menu sound, whatever the theme.
  Rec.PlaySound = !HasViewKind(GetWindowViewType(PopupWindow), VIEW_LISTPOPUP);
}

void TKovaCustomItem::DoAdjustFont(tb::TTBItemViewer* Viewer, vcl::TFont* Font, int StateFlags) {
  if (OnAdjustFont) OnAdjustFont(this, Viewer, Font, StateFlags);
}

void TKovaCustomItem::DoDrawImage(tb::TTBItemViewer* Viewer, vcl::TCanvas* Canvas,
                                  const TRect& ImageRect, TPoint ImageOffset, int StateFlags) {
  if (OnDrawImage) OnDrawImage(this, Viewer, Canvas, ImageRect, ImageOffset, StateFlags);
}

// ---- Submenu and separator items --------------------------------------------------------------

TKovaSubmenuItem::TKovaSubmenuItem(vcl::TComponent* AOwner) : TKovaCustomItem(AOwner) {
  SetItemStyle(ItemStyle() | tb::tbisSubmenu | tb::tbisSubitemsEditable);
}

void TKovaSubmenuItem::SetDropdownCombo(bool Value) { SetStyleFlag(tb::tbisCombo, Value); }

void TKovaSeparatorItem::SetSize(int Value) {
  if (Value < -1) Value = -1;
  if (Value == FSize) return;
  FSize = Value;
  Change(true);
}

std::unique_ptr<tb::TTBItemViewer> TKovaSeparatorItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaSeparatorItemViewer>(View, this);
}

// ---- TKovaVisibilityToggleItem ----------------------------------------------------------------

void TKovaVisibilityToggleItem::SetControl(vcl::TControl* Value) {
  if (Value == FControl) return;
  FControl = Value;
  if (FControl) {
    FControl->FreeNotification(this);
    if (Caption().empty() && !HasState(vcl::csLoading)) SetCaption(FControl->Caption());
  }
  UpdateChecked();
}

void TKovaVisibilityToggleItem::UpdateChecked() {
  if (HasState(vcl::csLoading | vcl::csDestroying | vcl::csDesigning)) return;
  SetChecked(FControl && FControl->Visible());
}

void TKovaVisibilityToggleItem::Click() {
  if (FControl) FControl->SetVisible(!FControl->Visible());
  TKovaCustomItem::Click();
}

void TKovaVisibilityToggleItem::InitiateAction() {
  TKovaCustomItem::InitiateAction();
  UpdateChecked();
}

// Loading skipped the synchronisation; the loaded control's visibility shows now.
void TKovaVisibilityToggleItem::Loaded() {
  TKovaCustomItem::Loaded();
  UpdateChecked();
}

void TKovaVisibilityToggleItem::Notification(vcl::TComponent* AComponent,
                                             vcl::TOperation Operation) {
  TKovaCustomItem::Notification(AComponent, Operation);
  if (Operation == vcl::opRemove && AComponent == FControl) SetControl(nullptr);
}

// ---- Root and chevron items -------------------------------------------------------------------

TTBPopupWindow* TKovaRootItem::CreatePopupWindow(tb::TTBView* ParentView,
                                                 tb::TTBItemViewer* ParentViewer,
                                                 bool PositionAsSubmenu, bool SelectFirst) {
  return new TKovaPopupWindow(ParentView, ParentViewer, this, PositionAsSubmenu, SelectFirst);
}

std::unique_ptr<tb::TTBItemViewer> TKovaChevronItem::CreateViewer(tb::TTBView* View) {
  return std::make_unique<TKovaChevronItemViewer>(View, this);
}

TTBPopupWindow* TKovaChevronItem::CreatePopupWindow(tb::TTBView* ParentView,
                                                    tb::TTBItemViewer* ParentViewer,
                                                    bool PositionAsSubmenu, bool SelectFirst) {
  return new TKovaChevronPopupWindow(ParentView, ParentViewer, this, PositionAsSubmenu,
                                     SelectFirst);
}

void TKovaChevronItem::GetPopupPosition(tb::TTBView* ParentView, TTBPopupWindow* PopupWindow,
                                        TTBPopupPositionRec& Rec) {
  AdjustPopupPosition(Rec, [&] { TTBChevronItem::GetPopupPosition(ParentView, PopupWindow, Rec); });
}

}  // namespace kova
