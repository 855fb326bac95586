// Unit KovaSwitcher: the pack's global theme settings as one component that a form can hold.
#pragma once

#include "core/KovaNexus.h"
#include "vcl/Classes.h"

namespace kova {

enum TFlatMenuStyle { fmsAuto, fmsEnable, fmsDisable };

// Keeps no state of its own: each property reads and writes the current theme and the theme
// manager, so every switcher of a program shows the same settings.
class TKovaSwitcher : public vcl::TComponent {
 public:
  VCL_CLASS(TKovaSwitcher)
  explicit TKovaSwitcher(vcl::TComponent* AOwner);
  ~TKovaSwitcher() override;

  String Theme() const { return CurrentThemeName(); }
  // An unregistered name changes nothing. A registered one is selected even when it is current,
  // so that loading a form with a switcher always remakes its theme.
  void SetTheme(const String& Value) { SelectTheme(Value); }
  bool EnableXPStyles() const;
  void SetEnableXPStyles(bool Value);
  TFlatMenuStyle FlatMenuStyle() const;
  void SetFlatMenuStyle(TFlatMenuStyle Value);

  // Fires for every change code: three times for a theme switch or system change, once for each
  // activation or deactivation of the application.
  vcl::TNotifyEvent OnThemeChange;

  void Dispatch(vcl::TMessage& Message) override;

 protected:
  virtual void DoThemeChange();
};

}  // namespace kova
