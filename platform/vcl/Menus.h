// Menus of the library: a window menu that is only an HMENU (the MDI client fills it) and the
// base of popup menus, whose Popup the toolbar layer replaces.
#pragma once

#include "vcl/Classes.h"

namespace vcl {

// A menu item that is no more than a system menu handle.
class TMenuItem : public TComponent {
 public:
  VCL_CLASS(TMenuItem)
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;
  HMENU Handle() const { return FHandle; }

 private:
  HMENU FHandle;
};

class TPopupMenu : public TComponent {
 public:
  VCL_CLASS(TPopupMenu)
  explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}
  // Shows the menu at a screen point; the toolbar layer's popup menus run their menu loop.
  virtual void Popup(int X, int Y) = 0;
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  TNotifyEvent OnPopup;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void DoPopup(TObject* Sender) {
    if (OnPopup) OnPopup(Sender);
  }

 private:
  TComponent* FPopupComponent = nullptr;
};

}  // namespace vcl
