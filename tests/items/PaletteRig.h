// What the palette tests share: cells as text and image lists of a given length.
#pragma once

#include <string>

#include "items/KovaToolPals.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

namespace kova_test {

// "col,row", or "none" for no cell.
inline std::string Cell(kova::TPoint P) {
  return P.X < 0 ? "none" : std::to_string(P.X) + "," + std::to_string(P.Y);
}

// An image list of Count 16 x 16 images.
class TImages : public vcl::TCustomImageList {
 public:
  explicit TImages(int Count) : vcl::TCustomImageList(nullptr) {
    SetSize(16, 16);
    vcl::TBitmap strip(16 * Count, 16, vcl::pf32bit);
    strip.Canvas()->Brush()->SetColor(vcl::clBlue);
    strip.Canvas()->FillRect({0, 0, 16 * Count, 16});
    AddMasked(&strip, vcl::clFuchsia);
  }
};

}  // namespace kova_test
