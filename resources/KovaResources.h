// Names and shapes of the pack's own resources (KovaResources.rc). A program gets them by linking
// the CMake target kova_resources.
#pragma once

#include <cstdint>

namespace kova {

// Four 16 x 16 one-bit glyphs, glyph pixels white on black: load with white as the mask colour.
inline constexpr const wchar_t* KovaGlyphsResource = L"KOVAGLYPHS";
// Four 16 x 16 glyphs at 4 bits per pixel, black on silver: silver ($C0C0C0) is transparent.
inline constexpr const wchar_t* KovaSysMenuImagesResource = L"KOVASYSMENUIMAGES";

// Mask colours as TColor values (the same as COLORREF for these two).
inline constexpr int32_t KovaGlyphsMaskColor = 0xFFFFFF;         // clWhite
inline constexpr int32_t KovaSysMenuImagesMaskColor = 0xC0C0C0;  // clSilver

inline constexpr int KovaGlyphSize = 16;
inline constexpr int KovaGlyphCount = 4;

// Image indexes in KOVAGLYPHS.
inline constexpr int GlyphClose = 0;
inline constexpr int GlyphMaximize = 1;
inline constexpr int GlyphMinimize = 2;
inline constexpr int GlyphRestore = 3;

// Image indexes in KOVASYSMENUIMAGES.
inline constexpr int SysMenuImageClose = 0;
inline constexpr int SysMenuImageMaximize = 1;
inline constexpr int SysMenuImageMinimize = 2;
inline constexpr int SysMenuImageRestore = 3;

}  // namespace kova
