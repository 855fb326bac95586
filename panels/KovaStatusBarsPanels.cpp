// Status panels and their collection: settings that re-lay out the bar or repaint a panel, the
// hosted control, copying one panel from another.
#include <algorithm>

#include "panels/KovaStatusBars.h"
#include "vcl/Forms.h"

namespace kova {

namespace {
// Clamps before narrowing: 300 becomes 100, where a bare cast to a byte would give 44.
TPercent Percent(int Value) { return TPercent(std::clamp(Value, 0, 100)); }
}  // namespace

TKovaStatusPanel::TKovaStatusPanel() : FFontSettings(std::make_unique<TFontSettings>()) {
  FFontSettings->OnChange = [this](vcl::TObject*) { Changed(false); };
}

TKovaStatusPanel::~TKovaStatusPanel() {
  // Out of the collection first, so that the bar lays out without this panel.
  TKovaCustomStatusBar* bar = StatusBar();
  // The bar and the control are both noted before the panel leaves the collection, since
  // StatusBar() finds the bar through it and FControl is cleared for the layout that follows.
  vcl::TControl* control = FControl;
  FControl = nullptr;
  SetCollection(nullptr);
  // Nothing more is done when the bar or the control is itself being destroyed.
  if (!control || !bar || bar->HasState(vcl::csDestroying) || control->HasState(vcl::csDestroying))
    return;
  control->RemoveFreeNotification(bar);
  // The control is neither freed nor given another parent here. It comes to the front and is told
  // to check again whether it should show.
  if (auto* w = dynamic_cast<vcl::TWinControl*>(control); w && w->HandleAllocated()) {
    w->BringToFront();
    w->Perform(vcl::CM_SHOWINGCHANGED);
  }
}

TKovaCustomStatusBar* TKovaStatusPanel::StatusBar() const {
  auto* panels = dynamic_cast<TKovaStatusPanels*>(Collection());
  return panels ? panels->StatusBar() : nullptr;
}

void TKovaStatusPanel::SetAlignment(vcl::TAlignment Value) {
  FAlignment = Value;
  Changed(false);
}

void TKovaStatusPanel::SetCaption(const vcl::String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Changed(false);
}

void TKovaStatusPanel::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed(false);
}

void TKovaStatusPanel::SetFramed(bool Value) {
  if (Value == FFramed) return;
  FFramed = Value;
  Changed(false);
}

void TKovaStatusPanel::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  // Without an image list the index has no visible effect, so no update is asked for.
  if (StatusBar() && StatusBar()->Images()) Changed(false);
}

void TKovaStatusPanel::SetMaxSize(int Value) {
  if (Value == FMaxSize) return;
  FMaxSize = Value;
  Changed(true);
}

void TKovaStatusPanel::SetSize(int Value) {
  if (Value == FSize) return;
  FSize = Value;
  Changed(true);
}

void TKovaStatusPanel::SetStretchPriority(int Value) {
  // Compares the clamped value, so setting 150 on a panel already at 100 changes nothing.
  if (Percent(Value) == FStretchPriority) return;
  FStretchPriority = Percent(Value);
  Changed(true);
}

void TKovaStatusPanel::SetViewPriority(int Value) {
  if (Percent(Value) == FViewPriority) return;
  FViewPriority = Percent(Value);
  Changed(true);
}

void TKovaStatusPanel::SetTextTruncation(TTextTruncation Value) {
  // Captions are drawn on a single line, so wrapping is stored as no truncation.
  FTextTruncation = Value == twWrap ? twNone : Value;
  Changed(false);
}

void TKovaStatusPanel::SetControl(vcl::TControl* Value) {
  if (Value == FControl) return;
  TKovaCustomStatusBar* bar = StatusBar();
  // Both checks come before any field changes, so a refused control leaves this panel and the
  // previous holder as they were.
  if (Value && bar) {
    if (Value == bar) throw vcl::EInvalidOperation(L"Can't insert own parent");
    if (auto* w = dynamic_cast<vcl::TWinControl*>(Value); w && w->ContainsControl(bar))
      throw vcl::EInvalidOperation(L"Can't insert own parent");
  }
  vcl::TControl* previous = FControl;
  // The other panel's field is cleared directly, without an update of its own; the Changed call
  // below lays out the whole bar once for both.
  if (bar && Value)
    if (TKovaStatusPanel* holder = bar->PanelOf(Value)) holder->FControl = nullptr;
  // Held before it is parented, so that the bar does not make a panel of its own for it.
  FControl = Value;
  // A panel outside a bar only stores the pointer. The free notification lets the bar clear it
  // when the control is destroyed.
  if (bar && Value) {
    Value->SetParent(bar);
    Value->FreeNotification(bar);
  }
  Changed(true);
  if (previous) previous->Perform(vcl::CM_SHOWINGCHANGED);
}

// Asks for no update, so it can be called while the control is on its way out.
void TKovaStatusPanel::ReleaseControl() { FControl = nullptr; }

vcl::String TKovaStatusPanel::DisplayName() const {
  if (!FCaption.empty()) return FCaption;
  // A panel without a caption that holds a control named Edit1 is listed as "[ Edit1 ]".
  if (FControl) return L"[ " + FControl->Name() + L" ]";
  return vcl::TCollectionItem::DisplayName();
}

void TKovaStatusPanel::Assign(const vcl::TPersistent* Source) {
  auto* other = dynamic_cast<const TKovaStatusPanel*>(Source);
  if (!other) {
    vcl::TCollectionItem::Assign(Source);
    return;
  }
  vcl::TControl* control = nullptr;
  // The name is looked up in this bar's owner, so a panel copied from another form gets its own
  // form's control. Within one form the same control is found, and SetControl moves it here from
  // the source panel.
  if (other->FControl && StatusBar() && StatusBar()->Owner())
    control =
        dynamic_cast<vcl::TControl*>(StatusBar()->Owner()->FindComponent(other->FControl->Name()));
  auto* panels = dynamic_cast<TKovaStatusPanels*>(Collection());
  // Holds back the updates of the setters, so the bar is laid out once at the end instead of after
  // each changed setting.
  if (panels) panels->BeginUpdate();
  try {
    SetAlignment(other->FAlignment);
    SetCaption(other->FCaption);
    SetEnabled(other->FEnabled);
    SetFramed(other->FFramed);
    SetFontSettings(other->FFontSettings.get());
    SetHint(other->FHint);
    SetImageIndex(other->FImageIndex);
    SetMaxSize(other->FMaxSize);
    SetSize(other->FSize);
    SetStretchPriority(other->FStretchPriority);
    SetTag(other->FTag);
    SetTextTruncation(other->FTextTruncation);
    SetViewPriority(other->FViewPriority);
    SetControl(control);
  } catch (...) {
    // The update count must be balanced on failure too, or the collection would go on holding back
    // its updates.
    if (panels) panels->EndUpdate();
    throw;
  }
  if (panels) panels->EndUpdate();
}

// ---- TKovaStatusPanels --------------------------------------------------------------------------

TKovaStatusPanels::TKovaStatusPanels(TKovaCustomStatusBar* AStatusBar)
    : vcl::TCollection(ItemClass<TKovaStatusPanel>()), FStatusBar(AStatusBar) {}

vcl::TPersistent* TKovaStatusPanels::GetOwner() const { return FStatusBar; }

// The item is ignored, so a change to one panel lays out the whole bar just as a change to all
// does; Changed(false) and Changed(true) have the same effect here.
void TKovaStatusPanels::Update(vcl::TCollectionItem*) { FStatusBar->UpdateControls(); }

}  // namespace kova
