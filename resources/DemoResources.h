// Names and shapes of the demo's image-list bitmaps (DemoResources.rc, CMake target
// kova_demo_resources). Which glyph sits at which index is listed in DemoImages.txt.
#pragma once

#include <cstdint>

namespace demo {

// Strips of 16 x 16 glyphs, 24 bits per pixel, fuchsia being transparent.
inline constexpr const wchar_t* ImageList1Resource = L"IMAGELIST1";
inline constexpr const wchar_t* ImageList2Resource = L"IMAGELIST2";

inline constexpr int DemoImageSize = 16;
inline constexpr int ImageList1Count = 58;
inline constexpr int ImageList2Count = 6;
// The mask colour as a TColor (clFuchsia; the same value as a COLORREF).
inline constexpr int32_t DemoImageMaskColor = 0xFF00FF;

}  // namespace demo
