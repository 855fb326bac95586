// The program's resources, loaded from its own module as the themes, the MDI menu and the demo
// load them: sizes and bit depths, the glyph pixels, their masks in image lists, the manifest.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/DemoResources.h"
#include "resources/KovaResources.h"
#include "vcl/GdiHandles.h"

namespace {

HINSTANCE Module() { return GetModuleHandleW(nullptr); }

struct TShape {
  int Width = 0, Height = 0, BitsPerPixel = 0;
  bool operator==(const TShape&) const = default;
};

void PrintTo(const TShape& S, std::ostream* Out) {
  *Out << S.Width << " x " << S.Height << " at " << S.BitsPerPixel << " bpp";
}

// A DIB section keeps the bit depth that the resource stores.
vcl::UniqueBitmap LoadDib(const wchar_t* Name) {
  return vcl::UniqueBitmap(static_cast<HBITMAP>(
      LoadImageW(Module(), Name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

TShape DibShape(HBITMAP Bitmap) {
  DIBSECTION dib{};
  if (GetObjectW(Bitmap, sizeof dib, &dib) != sizeof dib) return {};
  return {dib.dsBm.bmWidth, std::abs(dib.dsBm.bmHeight), dib.dsBmih.biBitCount};
}

// The pixels of any bitmap as 0xRRGGBB, top row first.
std::vector<uint32_t> Pixels(HBITMAP Bitmap, int Width, int Height) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint32_t> pixels(static_cast<size_t>(Width) * Height);
  vcl::UniqueDC dc(CreateCompatibleDC(nullptr));
  if (GetDIBits(dc.Get(), Bitmap, 0, Height, pixels.data(), &info, DIB_RGB_COLORS) != Height)
    return {};
  for (auto& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// One 16 x 16 cell of a pixel array as text: '#' where IsSet, '.' elsewhere.
using TPicture = std::vector<std::string>;
template <class F>
TPicture Cell(const std::vector<uint32_t>& Pixels, int StripWidth, int Left, int Top, F IsSet) {
  TPicture rows(16, std::string(16, '.'));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      rows[y][x] = IsSet(Pixels[static_cast<size_t>(Top + y) * StripWidth + Left + x]);
  return rows;
}

// A glyph as runs of set pixels: row, first and last column.
struct TRun {
  int Row, First, Last;
};
TPicture Draw(std::initializer_list<TRun> Runs) {
  TPicture rows(16, std::string(16, '.'));
  for (const TRun& r : Runs)
    for (int x = r.First; x <= r.Last; ++x) rows[r.Row][x] = '#';
  return rows;
}

const TPicture CloseGlyph = Draw({{5, 4, 5}, {5, 10, 11}, {6, 5, 6}, {6, 9, 10}, {7, 6, 9},
                                  {8, 7, 8}, {9, 6, 9}, {10, 5, 6}, {10, 9, 10}, {11, 4, 5},
                                  {11, 10, 11}});
const TPicture MaximizeGlyph =
    Draw({{4, 3, 11}, {5, 3, 11}, {6, 3, 3}, {6, 11, 11}, {7, 3, 3}, {7, 11, 11}, {8, 3, 3},
          {8, 11, 11}, {9, 3, 3}, {9, 11, 11}, {10, 3, 3}, {10, 11, 11}, {11, 3, 3}, {11, 11, 11},
          {12, 3, 11}});
const TPicture RestoreGlyph =
    Draw({{4, 5, 11}, {5, 5, 11}, {6, 5, 5}, {6, 11, 11}, {7, 3, 9}, {7, 11, 11}, {8, 3, 9},
          {8, 11, 11}, {9, 3, 3}, {9, 9, 11}, {10, 3, 3}, {10, 9, 9}, {11, 3, 3}, {11, 9, 9},
          {12, 3, 9}});
const std::vector<TPicture> ThemeGlyphs = {CloseGlyph, MaximizeGlyph,
                                           Draw({{11, 4, 9}, {12, 4, 9}}), RestoreGlyph};
const std::vector<TPicture> SysMenuGlyphs = {CloseGlyph, MaximizeGlyph,
                                             Draw({{11, 4, 10}, {12, 4, 10}}), RestoreGlyph};

TPicture Inverted(TPicture Picture) {
  for (auto& row : Picture)
    for (auto& c : row) c = c == '#' ? '.' : '#';
  return Picture;
}

struct TBitmapCase {
  const wchar_t* Name;
  TShape Shape;
};
const TBitmapCase BitmapCases[] = {
    {kova::KovaGlyphsResource, {64, 16, 1}},
    {kova::KovaSysMenuImagesResource, {64, 16, 4}},
    {demo::ImageList1Resource, {demo::ImageList1Count * demo::DemoImageSize, 16, 24}},
    {demo::ImageList2Resource, {demo::ImageList2Count * demo::DemoImageSize, 16, 24}},
};

TEST(ResourceBitmaps, HaveTheirSizeAndBitDepth) {
  static_assert(demo::ImageList1Count >= 58 && demo::ImageList2Count >= 6);
  for (const auto& c : BitmapCases) {
    SCOPED_TRACE(testing::Message() << "resource " << std::wstring(c.Name).c_str());
    auto dib = LoadDib(c.Name);
    ASSERT_TRUE(dib) << "LoadImageW failed, error " << GetLastError();
    EXPECT_EQ(DibShape(dib.Get()), c.Shape);

    // LoadBitmapW turns it into a bitmap of the display's format, of the same size.
    vcl::UniqueBitmap ddb(LoadBitmapW(Module(), c.Name));
    ASSERT_TRUE(ddb) << "LoadBitmapW failed, error " << GetLastError();
    BITMAP bm{};
    ASSERT_EQ(GetObjectW(ddb.Get(), sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, c.Shape.Width);
    EXPECT_EQ(bm.bmHeight, c.Shape.Height);
  }
}

TEST(ResourceBitmaps, PackGlyphsAreTheDrawnShapes) {
  struct TCase {
    const wchar_t* Name;
    uint32_t GlyphColor, BackColor;
    const std::vector<TPicture>& Glyphs;
  };
  for (const TCase& c : {TCase{kova::KovaGlyphsResource, 0xFFFFFF, 0x000000, ThemeGlyphs},
                         TCase{kova::KovaSysMenuImagesResource, 0x000000, 0xC0C0C0, SysMenuGlyphs}}) {
    auto dib = LoadDib(c.Name);
    ASSERT_TRUE(dib);
    auto pixels = Pixels(dib.Get(), 64, 16);
    ASSERT_FALSE(pixels.empty());
    for (int g = 0; g < kova::KovaGlyphCount; ++g) {
      auto actual = Cell(pixels, 64, g * 16, 0, [&](uint32_t p) {
        return p == c.GlyphColor ? '#' : p == c.BackColor ? '.' : '?';
      });
      EXPECT_EQ(actual, c.Glyphs[g]) << std::wstring(c.Name).c_str() << " glyph " << g;
    }
  }
}

// The image lists that the themes, the MDI menu and the demo make of the strips: the mask colour
// leaves exactly the glyph (pack lists) or the glyph's surroundings (the others) transparent.
struct TListCase {
  const wchar_t* Name;
  COLORREF MaskColor;
  int Count;
};

vcl::UniqueImageList LoadList(const TListCase& C) {
  return vcl::UniqueImageList(ImageList_LoadImageW(Module(), C.Name, 16, 0, C.MaskColor,
                                                   IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

// The list's mask of image Index: '#' transparent, '.' opaque.
TPicture MaskOf(HIMAGELIST List, int Index) {
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(List, Index, &info)) return {};
  BITMAP bm{};
  GetObjectW(info.hbmMask, sizeof bm, &bm);
  auto pixels = Pixels(info.hbmMask, bm.bmWidth, bm.bmHeight);
  if (pixels.empty()) return {};
  return Cell(pixels, bm.bmWidth, info.rcImage.left, info.rcImage.top,
              [](uint32_t p) { return p == 0xFFFFFF ? '#' : '.'; });
}

TEST(ResourceImageLists, PackGlyphMasksAreTheGlyphs) {
  // White glyphs masked out: the mask is the glyph, as the themes paint it in one colour.
  // Silver surroundings masked out: the system-menu glyphs stay, black.
  struct TCase {
    TListCase List;
    bool GlyphIsTransparent;
    const std::vector<TPicture>& Glyphs;
  };
  const TCase cases[] = {
      {{kova::KovaGlyphsResource, RGB(255, 255, 255), 4}, true, ThemeGlyphs},
      {{kova::KovaSysMenuImagesResource, RGB(192, 192, 192), 4}, false, SysMenuGlyphs},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "resource " << std::wstring(c.List.Name).c_str());
    auto list = LoadList(c.List);
    ASSERT_TRUE(list);
    ASSERT_EQ(ImageList_GetImageCount(list.Get()), c.List.Count);
    for (int g = 0; g < c.List.Count; ++g)
      EXPECT_EQ(MaskOf(list.Get(), g), c.GlyphIsTransparent ? c.Glyphs[g] : Inverted(c.Glyphs[g]))
          << "glyph " << g;
  }
}

TEST(ResourceImageLists, DemoGlyphsAreMaskedPictures) {
  const TListCase cases[] = {
      {demo::ImageList1Resource, RGB(255, 0, 255), demo::ImageList1Count},
      {demo::ImageList2Resource, RGB(255, 0, 255), demo::ImageList2Count},
  };
  static_assert(demo::DemoImageMaskColor == 0xFF00FF);
  for (const TListCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "resource " << std::wstring(c.Name).c_str());
    auto list = LoadList(c);
    ASSERT_TRUE(list);
    ASSERT_EQ(ImageList_GetImageCount(list.Get()), c.Count);
    // No cell is empty; most glyphs are not square, so a wrong mask colour, which leaves every
    // pixel opaque, shows too.
    int withTransparency = 0;
    for (int i = 0; i < c.Count; ++i) {
      int opaque = 0;
      for (const auto& row : MaskOf(list.Get(), i))
        for (char m : row) opaque += m == '.';
      EXPECT_GE(opaque, 16) << "image " << i;
      withTransparency += opaque < 256;
    }
    EXPECT_GT(withTransparency, c.Count / 2);
  }
}

TEST(Manifest, AsksForCommonControls6) {
  HRSRC info = FindResourceW(Module(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(info, nullptr);
  const char* text = static_cast<const char*>(LockResource(LoadResource(Module(), info)));
  ASSERT_NE(text, nullptr);
  std::string manifest(text, SizeofResource(Module(), info));
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
}

// The process's activation context sends comctl32.dll to the side-by-side assembly of version 6.
TEST(Manifest, ProcessLoadsCommonControls6) {
  ACTCTX_SECTION_KEYED_DATA data{};
  data.cbSize = sizeof data;
  ASSERT_TRUE(FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                       ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                       &data))
      << "comctl32.dll is not redirected, error " << GetLastError();
  DWORD index = data.ulAssemblyRosterIndex;
  SIZE_T size = 0;
  QueryActCtxW(0, data.hActCtx, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0,
               &size);
  std::vector<char> buffer(size);
  BOOL queried = QueryActCtxW(0, data.hActCtx, &index, AssemblyDetailedInformationInActivationContext,
                              buffer.data(), buffer.size(), &size);
  ReleaseActCtx(data.hActCtx);
  ASSERT_TRUE(queried);
  std::wstring identity =
      reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data())
          ->lpAssemblyEncodedAssemblyIdentity;
  EXPECT_EQ(identity.rfind(L"Microsoft.Windows.Common-Controls,", 0), 0u) << identity.c_str();
  EXPECT_NE(identity.find(L"version=\"6."), std::wstring::npos) << identity.c_str();
}

}  // namespace
