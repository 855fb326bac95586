// The shared glyph list and its painting as one-colour masks.
#include "themes/KovaThemeGlyphs.h"

// After windows.h, which it relies on.
#include <commctrl.h>

#include <memory>

#include "resources/KovaResources.h"
#include "vcl/GdiHandles.h"
#include "vcl/ImgList.h"

namespace kova::detail {

namespace {
std::unique_ptr<vcl::TCustomImageList> FGlyphImages;
int FShares = 0;

// ((destination xor brush) and source) xor destination: white source pixels take the brush,
// black ones keep the destination.
constexpr DWORD kRopDSPDxax = 0x00E20746;
}  // namespace

void AcquireGlyphImages() {
  if (FShares == 0) {
    // White is the mask colour: drawn as a mask, glyph pixels come out set.
    auto list = std::make_unique<vcl::TCustomImageList>(nullptr);
    list->LoadResourceMasked(GetModuleHandleW(nullptr), KovaGlyphsResource, KovaGlyphSize,
                             KovaGlyphsMaskColor);
    FGlyphImages = std::move(list);
  }
  ++FShares;
}

void ReleaseGlyphImages() {
  if (FShares > 0 && --FShares == 0) FGlyphImages.reset();
}

vcl::TCustomImageList* GlyphImages() { return FGlyphImages.get(); }

int GlyphImagesShares() { return FShares; }

void StampMask(HDC DC, HDC MaskDC, int X, int Y, int W, int H, vcl::TColor Color) {
  vcl::UniqueBrush brush(CreateSolidBrush(COLORREF(vcl::ColorToRGB(Color))));
  vcl::SavedDC saved(DC);
  SelectObject(DC, brush.Get());
  // A set bit of a one-bit source comes out as the background colour.
  SetTextColor(DC, RGB(0, 0, 0));
  SetBkColor(DC, RGB(255, 255, 255));
  BitBlt(DC, X, Y, W, H, MaskDC, 0, 0, kRopDSPDxax);
}

void StampGlyph(HDC DC, int Index, int X, int Y, vcl::TColor Color) {
  vcl::TCustomImageList* glyphs = FGlyphImages.get();
  if (!glyphs || Index < 0 || Index >= glyphs->Count()) return;
  const int w = glyphs->Width(), h = glyphs->Height();
  vcl::UniqueBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
  vcl::UniqueDC maskDC(CreateCompatibleDC(DC));
  if (!mask || !maskDC) return;
  vcl::SelectGuard select(maskDC.Get(), mask.Get());
  // The list's mask is set where the image shows its mask colour, white: the glyph pixels. It is
  // combined with what is there (on white it comes out as it is).
  PatBlt(maskDC.Get(), 0, 0, w, h, WHITENESS);
  ImageList_Draw(glyphs->Handle(), Index, maskDC.Get(), 0, 0, ILD_MASK);
  StampMask(DC, maskDC.Get(), X, Y, w, h, Color);
}

}  // namespace kova::detail
