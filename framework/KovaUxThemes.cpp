/*
 * Binds the visual-styles functions at run time and releases them again. One macro list defines
 * the pointers, resolves them and clears them, so the three steps cannot drift apart. All of it
 * hangs on a single module handle, which is set before the names are resolved and reset together
 * with the pointers.
 */
#include "framework/KovaUxThemes.h"

namespace kova {

#define KOVA_UXTHEME_DEFINE(Name) decltype(&::Name) Name = nullptr;
KOVA_UXTHEME_ENTRY_POINTS(KOVA_UXTHEME_DEFINE)
#undef KOVA_UXTHEME_DEFINE

namespace {
HMODULE FLibrary = nullptr;

template <typename F>
void Resolve(F& EntryPoint, const char* Name) {
  EntryPoint = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(FLibrary, Name)));
}
}  // namespace

void KovaUxThemesInitialize() {}

void KovaUxThemesFinalize() { UnloadVisualStyles(); }

bool LoadVisualStyles() { return LoadVisualStylesFrom(L"uxtheme.dll"); }

bool LoadVisualStylesFrom(const wchar_t* FileName) {
  // Loads are not counted: a repeated call keeps the library already loaded, whatever the file
  // name, and one unload frees it.
  if (FLibrary) return true;
  FLibrary = LoadLibraryW(FileName);
  if (!FLibrary) return false;
#define KOVA_UXTHEME_RESOLVE(Name) Resolve(Name, #Name);
  KOVA_UXTHEME_ENTRY_POINTS(KOVA_UXTHEME_RESOLVE)
#undef KOVA_UXTHEME_RESOLVE
  return true;
}

void UnloadVisualStyles() {
  if (!FLibrary) return;
  FreeLibrary(FLibrary);
  FLibrary = nullptr;
#define KOVA_UXTHEME_CLEAR(Name) Name = nullptr;
  KOVA_UXTHEME_ENTRY_POINTS(KOVA_UXTHEME_CLEAR)
#undef KOVA_UXTHEME_CLEAR
}

bool VisualStylesAvailable() {
  // The pointers are tested before the calls because a loaded library may still lack either name.
  return FLibrary && IsAppThemed && IsThemeActive && IsAppThemed() && IsThemeActive();
}

HMODULE VisualStylesLibrary() { return FLibrary; }

}  // namespace kova
