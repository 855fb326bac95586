/*
 * Ties a menu item to the lifetime of its system menu, and clears a popup menu's component pointer
 * when that component is removed.
 */
#include "vcl/Menus.h"

namespace vcl {

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FHandle(CreatePopupMenu()) {
  Win32Check(FHandle != nullptr, L"CreatePopupMenu");
}

TMenuItem::~TMenuItem() { DestroyMenu(FHandle); }

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == FPopupComponent) return;
  if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  // The free notification is what lets Notification clear the pointer in time.
  if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

}  // namespace vcl
