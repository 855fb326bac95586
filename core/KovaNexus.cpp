// The nexus: the current theme, theme switches by name, and the components' notifications.
#include "core/KovaNexus.h"

#include <exception>
#include <functional>
#include <utility>

namespace kova {

TKovaNexus* Nexus = nullptr;
TKovaTheme* CurrentTheme = nullptr;

namespace {
const wchar_t kUnit[] = L"Kova";
// Made current when a switch fails and the previous theme cannot be made again either.
const wchar_t kFallbackTheme[] = L"Default";

// Runs Broadcast, then the selection asked for during it; the broadcast's failure wins.
void BroadcastThenSelect(const std::function<void()>& Broadcast,
                         const std::function<void()>& RunPendingSelection) {
  std::exception_ptr failure;
  try {
    Broadcast();
  } catch (...) {
    failure = std::current_exception();
  }
  RunPendingSelection();
  if (failure) std::rethrow_exception(failure);
}
}  // namespace

TKovaNexus::TKovaNexus(const String& InitialTheme) {
  CurrentTheme = AcquireTheme(InitialTheme);
  try {
    // After the theme, so that its instance stands before the nexus in the manager's list and
    // has recomputed before the components hear of a change.
    SubscribeSystemChanges(this);
  } catch (...) {
    ReleaseTheme(CurrentTheme);
    throw;
  }
}

TKovaNexus::~TKovaNexus() {
  UnsubscribeSystemChanges(this);
  if (!CurrentTheme) return;
  try {
    ReleaseTheme(CurrentTheme);
  } catch (const vcl::Exception&) {
    // The registry no longer knows the instance: nothing is left to release.
  }
  CurrentTheme = nullptr;
}

void TKovaNexus::SelectTheme(const String& Name) {
  if (!IsThemeRegistered(Name)) return;
  if (FSubscribers.Broadcasting()) {
    // Receivers are in the middle of a change; the switch follows when it has ended.
    FPendingTheme = Name;
    FSelectionPending = true;
    return;
  }
  const String previous = CurrentTheme ? CurrentTheme->ThemeName() : String();
  // Frees the instance when the nexus was its only holder (CurrentTheme then becomes null).
  if (CurrentTheme) ReleaseTheme(CurrentTheme);
  try {
    CurrentTheme = AcquireTheme(Name);
  } catch (...) {
    // Never leave the program without a theme: make the previous one again, else the default,
    // and tell nobody, since nothing changed for them.
    for (const String& fallback : {previous, String(kFallbackTheme)}) {
      if (!IsThemeRegistered(fallback)) continue;
      try {
        CurrentTheme = AcquireTheme(fallback);
        break;
      } catch (...) {
      }
    }
    throw;
  }
  BroadcastThenSelect([this] { FSubscribers.NotifyChange(KM_THEMECHANGE, 1); },
                      [this] { RunPendingSelection(); });
}

void TKovaNexus::RunPendingSelection() {
  if (!FSelectionPending) return;
  FSelectionPending = false;
  SelectTheme(std::exchange(FPendingTheme, String()));
}

void TKovaNexus::Dispatch(vcl::TMessage& Message) {
  if (Message.Msg != KM_SYSTEMCHANGE) {
    TObject::Dispatch(Message);
    return;
  }
  const WPARAM code = Message.WParam;
  BroadcastThenSelect([this, code] { FSubscribers.Broadcast(KM_THEMECHANGE, code, 0); },
                      [this] { RunPendingSelection(); });
}

void SelectTheme(const String& Name) {
  if (!IsThemeRegistered(Name)) return;
  vcl::Assert(Nexus != nullptr, kUnit);
  Nexus->SelectTheme(Name);
}

String CurrentThemeName() { return CurrentTheme ? CurrentTheme->ThemeName() : String(); }

void SubscribeThemeChanges(vcl::TObject* Component) {
  vcl::Assert(Nexus != nullptr, kUnit);
  Nexus->Subscribe(Component);
}

void UnsubscribeThemeChanges(vcl::TObject* Component) {
  if (Nexus) Nexus->Unsubscribe(Component);
}

void KovaNexusInitialize(std::initializer_list<TBuiltInTheme> BuiltInThemes) {
  vcl::Assert(BuiltInThemes.size() > 0 && !Nexus, kUnit);
  CurrentTheme = nullptr;
  for (const TBuiltInTheme& theme : BuiltInThemes) RegisterTheme(theme.Name, theme.ThemeClass);
  Nexus = new TKovaNexus(BuiltInThemes.begin()->Name);
}

void KovaNexusFinalize() { delete std::exchange(Nexus, nullptr); }

}  // namespace kova
