// The theme registry: classes under names, each with one shared, reference-counted instance.
#include <algorithm>
#include <vector>

#include "framework/KovaThemes.h"
#include "vcl/Forms.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

namespace kova {

namespace {

const wchar_t kUnit[] = L"KovaThemes";

struct TThemeEntry {
  String Name;
  TKovaThemeClass ThemeClass = nullptr;
  std::unique_ptr<TKovaTheme> Instance;
  int RefCount = 0;
};

// Entries are never removed while the program runs; a theme's constructor may register another
// theme, so entries are reached by index across calls into theme code.
std::vector<TThemeEntry>& ThemeRegistry() {
  static std::vector<TThemeEntry> registry;
  return registry;
}

String CutName(const String& Name) { return Name.substr(0, MaxThemeNameLength); }

}  // namespace

void RegisterTheme(const String& Name, TKovaThemeClass ThemeClass) {
  if (Name.empty() || !ThemeClass) throw vcl::Exception(L"Cannot register theme");
  String name = CutName(Name);
  if (FindTheme(name) >= 0) throw vcl::Exception(L"Theme " + name + L" is already registered");
  ThemeRegistry().push_back({name, ThemeClass, nullptr, 0});
}

int FindTheme(const String& Name) {
  String name = CutName(Name);
  const auto& registry = ThemeRegistry();
  for (size_t i = 0; i < registry.size(); ++i)
    if (vcl::SameText(registry[i].Name, name)) return int(i);
  return -1;
}

bool IsThemeRegistered(const String& Name) { return FindTheme(Name) >= 0; }

void ListThemes(vcl::TStrings* List) {
  vcl::Assert(List != nullptr, kUnit);
  for (const auto& entry : ThemeRegistry()) List->Add(entry.Name);
}

TKovaTheme* AcquireTheme(const String& Name) {
  int index = FindTheme(Name);
  if (index < 0) throw vcl::Exception(L"Unknown theme " + Name);
  if (ThemeRegistry()[size_t(index)].RefCount == 0) {
    vcl::Assert(!ThemeRegistry()[size_t(index)].Instance, kUnit);
    // Copies: the constructor may register further themes, which moves the entries.
    const String name = ThemeRegistry()[size_t(index)].Name;
    const TKovaThemeClass themeClass = ThemeRegistry()[size_t(index)].ThemeClass;
    std::unique_ptr<TKovaTheme> theme = themeClass(name);
    // The new instance learns whether the application is active. Should it throw, the
    // instance goes with the exception and the entry stays unused.
    const bool active = vcl::Application && vcl::Application->Active();
    vcl::TMessage message{KM_SYSTEMCHANGE, WPARAM(active ? 1 : 0), 0, 0};
    theme->Dispatch(message);
    ThemeRegistry()[size_t(index)].Instance = std::move(theme);
  }
  TThemeEntry& entry = ThemeRegistry()[size_t(index)];
  ++entry.RefCount;
  return entry.Instance.get();
}

void ReleaseTheme(TKovaTheme*& Theme) {
  auto& registry = ThemeRegistry();
  auto it = Theme ? std::find_if(registry.begin(), registry.end(),
                                 [&](const TThemeEntry& e) { return e.Instance.get() == Theme; })
                  : registry.end();
  if (it == registry.end()) throw vcl::Exception(L"Cannot release theme");
  if (it->RefCount < 1) throw vcl::Exception(L"Cannot release theme " + it->Name);
  if (--it->RefCount > 0) return;
  // The entry no longer names the instance while its destructor runs.
  std::unique_ptr<TKovaTheme> dying = std::move(it->Instance);
  Theme = nullptr;
  dying.reset();
}

void ClearThemeRegistry() {
  // Instances are freed before their entries go, so that their destructors still find the
  // registry consistent.
  auto& registry = ThemeRegistry();
  for (size_t i = 0; i < registry.size(); ++i) {
    registry[i].RefCount = 0;
    std::unique_ptr<TKovaTheme> dying = std::move(registry[i].Instance);
  }
  ThemeRegistry().clear();
}

}  // namespace kova
