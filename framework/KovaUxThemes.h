// KovaUxThemes: the system's visual-styles library, bound at run time so that the program also
// starts where it is missing. Every entry point is resolved by name and stays null when the
// system lacks it.
#pragma once

#include <windows.h>
#include <uxtheme.h>

namespace kova {

// Unit start-up does nothing; shut-down releases the library if it is still loaded.
void KovaUxThemesInitialize();
void KovaUxThemesFinalize();

// The entry points, in the order they are resolved.
#define KOVA_UXTHEME_ENTRY_POINTS(X)                                                         \
  X(OpenThemeData) X(CloseThemeData) X(DrawThemeBackground) X(DrawThemeText)                 \
  X(GetThemeBackgroundContentRect) X(GetThemePartSize) X(GetThemeTextExtent)                 \
  X(GetThemeTextMetrics) X(GetThemeBackgroundRegion) X(HitTestThemeBackground)               \
  X(DrawThemeEdge) X(DrawThemeIcon) X(IsThemePartDefined)                                    \
  X(IsThemeBackgroundPartiallyTransparent) X(GetThemeColor) X(GetThemeMetric)                \
  X(GetThemeString) X(GetThemeBool) X(GetThemeInt) X(GetThemeEnumValue) X(GetThemePosition)  \
  X(GetThemeFont) X(GetThemeRect) X(GetThemeMargins) X(GetThemeIntList)                      \
  X(GetThemePropertyOrigin) X(SetWindowTheme) X(GetThemeFilename) X(GetThemeSysColor)        \
  X(GetThemeSysColorBrush) X(GetThemeSysBool) X(GetThemeSysSize) X(GetThemeSysFont)          \
  X(GetThemeSysString) X(GetThemeSysInt) X(IsThemeActive) X(IsAppThemed) X(GetWindowTheme)   \
  X(EnableThemeDialogTexture) X(IsThemeDialogTextureEnabled) X(GetThemeAppProperties)        \
  X(SetThemeAppProperties) X(GetCurrentThemeName) X(GetThemeDocumentationProperty)           \
  X(DrawThemeParentBackground) X(EnableTheming)

// One variable per entry point, null until the library is loaded. Inside namespace kova the
// unqualified names call through these, never the import library.
#define KOVA_UXTHEME_DECLARE(Name) extern decltype(&::Name) Name;
KOVA_UXTHEME_ENTRY_POINTS(KOVA_UXTHEME_DECLARE)
#undef KOVA_UXTHEME_DECLARE

constexpr int UxThemeEntryPointCount = 46;

// True at once when loaded; otherwise loads "uxtheme.dll" and resolves every entry point.
// Answers whether the library is loaded.
bool LoadVisualStyles();
// The same for a library of another file name (a system without the real one behaves like a
// library that lacks the entry points).
bool LoadVisualStylesFrom(const wchar_t* FileName);
// Frees the library and sets the handle and every entry point back to null.
void UnloadVisualStyles();
// Loaded, and both IsAppThemed and IsThemeActive answer non-zero.
bool VisualStylesAvailable();
// The library handle, null when not loaded.
HMODULE VisualStylesLibrary();

}  // namespace kova
