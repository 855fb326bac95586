/*
 * Translates a form component's properties to and from two numbered parameters of the theme
 * manager, and turns the theme messages it subscribes to into an event. Between construction and
 * destruction KM_THEMECHANGE arrives in Dispatch, which raises OnThemeChange through
 * DoThemeChange.
 */
#include "core/KovaSwitcher.h"

namespace kova {

namespace {
// The theme manager's parameters and their values.
constexpr int kFlatMenuParameter = 1, kVisualStylesParameter = 2;
constexpr int kFlatMenuFollowSystem = 0, kFlatMenuNever = 1, kFlatMenuAlways = 2;
constexpr int kVisualStylesOn = 0, kVisualStylesOff = 2;

}  // namespace

TKovaSwitcher::TKovaSwitcher(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
  SubscribeThemeChanges(this);
}

TKovaSwitcher::~TKovaSwitcher() { UnsubscribeThemeChanges(this); }

bool TKovaSwitcher::EnableXPStyles() const {
  // A stored value other than 0 reads as off.
  return GetThemeParameter(kVisualStylesParameter) == kVisualStylesOn;
}

void TKovaSwitcher::SetEnableXPStyles(bool Value) {
  SetThemeParameter(kVisualStylesParameter, Value ? kVisualStylesOn : kVisualStylesOff);
}

TFlatMenuStyle TKovaSwitcher::FlatMenuStyle() const {
  switch (GetThemeParameter(kFlatMenuParameter)) {
    case kFlatMenuAlways: return fmsEnable;
    case kFlatMenuNever: return fmsDisable;
    default: return fmsAuto;
  }
}

void TKovaSwitcher::SetFlatMenuStyle(TFlatMenuStyle Value) {
  // Indexed by the enum's order, which differs from the parameter's numbering: fmsEnable is 1 but
  // stores 2, fmsDisable is 2 but stores 1.
  static constexpr int kModes[] = {kFlatMenuFollowSystem, kFlatMenuAlways, kFlatMenuNever};
  SetThemeParameter(kFlatMenuParameter, kModes[Value]);
}

void TKovaSwitcher::DoThemeChange() {
  if (OnThemeChange) OnThemeChange(this);
}

void TKovaSwitcher::Dispatch(vcl::TMessage& Message) {
  if (Message.Msg == KM_THEMECHANGE) {
    DoThemeChange();
    return;
  }
  vcl::TComponent::Dispatch(Message);
}

}  // namespace kova
