// The nexus of the core unit: the current theme, switching it by name, and telling the
// subscribed components about theme switches and system changes.
#pragma once

#include <initializer_list>

#include "framework/KovaThemes.h"

namespace kova {

// Holds the subscribers of KM_THEMECHANGE (without duplicates) and forwards the theme manager's
// system changes to them.
class TKovaNexus : public vcl::TObject {
 public:
  VCL_CLASS(TKovaNexus)
  // Makes InitialTheme current, then subscribes to the manager's system changes.
  explicit TKovaNexus(const String& InitialTheme);
  ~TKovaNexus() override;

  void Subscribe(vcl::TObject* Component) { FSubscribers.Add(Component); }
  void Unsubscribe(vcl::TObject* Component) { FSubscribers.Remove(Component); }
  int SubscriberCount() const { return FSubscribers.Count(); }

  // Releases the current theme, acquires Name and broadcasts codes 1, 2, 3 with LParam 1.
  // Called during a broadcast, it runs once that broadcast has ended.
  void SelectTheme(const String& Name);

  // KM_SYSTEMCHANGE: forwarded to the subscribers as KM_THEMECHANGE, LParam 0.
  void Dispatch(vcl::TMessage& Message) override;

 private:
  void RunPendingSelection();

  TKovaSubscriberList FSubscribers{false};
  String FPendingTheme;
  bool FSelectionPending = false;
};

extern TKovaNexus* Nexus;
// Never null between the core unit's start-up and shut-down. Read it at every use: a switch
// frees the instance.
extern TKovaTheme* CurrentTheme;

// Does nothing for a name that is not registered.
void SelectTheme(const String& Name);
String CurrentThemeName();
void SubscribeThemeChanges(vcl::TObject* Component);
void UnsubscribeThemeChanges(vcl::TObject* Component);  // does nothing once the nexus is gone

// A theme the core unit registers at start.
struct TBuiltInTheme {
  const wchar_t* Name;
  TKovaThemeClass ThemeClass;
};

// The core unit's start-up: registers BuiltInThemes in order and creates the nexus with the
// first of them current. Shut-down frees the nexus, which releases the current theme.
void KovaNexusInitialize(std::initializer_list<TBuiltInTheme> BuiltInThemes);
void KovaNexusFinalize();

}  // namespace kova
