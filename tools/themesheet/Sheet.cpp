// The sheet's layout, labels and file, and the images it shows.
#include "Sheet.h"

#include <algorithm>

#include "vcl/GdiHandles.h"

namespace sheet {

namespace {
// Lays out labelled sample cells from left to right on one tall bitmap and saves the part that was
// used. FX and FY hold the place of the next cell, FLineHeight the tallest cell of the current
// line, and FUsedHeight how far down the sheet is filled. Cell paints a cell and then calls
// Advance to move on; NewLine drops below the tallest cell. SaveToFile relies on FUsedHeight, so
// whatever adds content must keep it up to date.
constexpr int kMargin = 10;
constexpr int kPad = 4;  // between a cell's frame and its painted area
constexpr int kLabelHeight = 14;
constexpr int kTitleHeight = 20;
constexpr int kMaxHeight = 4000;  // the sheet is cut to what was used when saved
constexpr TColor kSheetColor = vcl::clWhite;
constexpr TColor kFrameColor = 0xC8C8C8;

std::unique_ptr<vcl::TFont> MakeFont(bool Bold) {
  auto font = std::make_unique<vcl::TFont>();
  font->SetName(L"Tahoma");
  font->SetHeight(Bold ? -13 : -11);
  font->SetStyle(Bold ? vcl::fsBold : 0);
  font->SetColor(vcl::clBlack);
  return font;
}
}  // namespace

TSheet::TSheet(int Width)
    : FBitmap(std::make_unique<vcl::TBitmap>(Width, kMaxHeight, vcl::pf32bit)),
      FLabelFont(MakeFont(false)),
      FTitleFont(MakeFont(true)),
      FWidth(Width) {
  TCanvas* canvas = FBitmap->Canvas();
  canvas->Brush()->SetColor(kSheetColor);
  canvas->FillRect({0, 0, Width, kMaxHeight});
  FY = kMargin;
}

void TSheet::Text(const TRect& R, const String& Text, bool Bold, UINT Format) {
  TCanvas* canvas = FBitmap->Canvas();
  canvas->SetFont(Bold ? FTitleFont.get() : FLabelFont.get());
  HDC dc = canvas->Handle();
  vcl::SavedDC saved(dc);
  SetBkMode(dc, TRANSPARENT);
  RECT r = R;
  // DT_NOPREFIX shows an ampersand in a label as it is, and DT_VCENTER works only together with
  // DT_SINGLELINE.
  DrawTextW(dc, Text.c_str(), int(Text.size()), &r, Format | DT_NOPREFIX | DT_SINGLELINE);
}

void TSheet::NewLine() {
  // An empty line adds no height, so Section can call this without checking whether a cell was
  // placed.
  if (FX == 0) return;
  FY += FLineHeight;
  FX = 0;
  FLineHeight = 0;
}

void TSheet::Section(const String& Title) {
  NewLine();
  FY += 6;
  Text({kMargin, FY, FWidth - kMargin, FY + kTitleHeight}, Title, true, DT_LEFT | DT_VCENTER);
  FY += kTitleHeight;
  FUsedHeight = std::max(FUsedHeight, FY);
}

void TSheet::Advance(int CellWidth, int CellHeight) {
  FX += CellWidth;
  FLineHeight = std::max(FLineHeight, CellHeight);
  FUsedHeight = std::max(FUsedHeight, FY + FLineHeight + kMargin);
}

void TSheet::Cell(const String& Label, int W, int H, TColor Background, const TPainter& Paint) {
  TCanvas* canvas = FBitmap->Canvas();
  canvas->SetFont(FLabelFont.get());
  const int labelWidth = canvas->TextWidth(Label);
  const int boxWidth = W + 2 * kPad;
  // The wider of box and label sets the width. With W 36 the box is 44; a label of 60 makes the
  // cell 68 wide, and the box is centred 12 pixels in.
  const int cellWidth = std::max(boxWidth, labelWidth) + 8;
  const int cellHeight = H + 2 * kPad + kLabelHeight + 4;
  // With FWidth 1000, FX 900 and a cell of 100, 1010 exceeds 990 and the line wraps. The test for
  // FX > 0 lets a cell wider than the sheet stay at the start of its line.
  if (FX > 0 && kMargin + FX + cellWidth > FWidth - kMargin) NewLine();
  const int left = kMargin + FX;
  const TRect box = vcl::Bounds(left + (cellWidth - boxWidth) / 2, FY, boxWidth, H + 2 * kPad);

  canvas->Brush()->SetColor(kFrameColor);
  canvas->FrameRect(box);
  canvas->Brush()->SetColor(Background == vcl::clNone ? kSheetColor : Background);
  canvas->FillRect(box.Inflated(-1, -1));
  canvas->Pen()->SetColor(vcl::clBlack);
  canvas->Brush()->SetColor(vcl::clWhite);
  canvas->Font()->SetColor(vcl::clNone);  // captions take the theme's colour
  // The cell's painting stays inside its box; what strays from its rectangle still shows in the
  // padding. A clipping region, not SaveDC: the painters change the canvas's objects.
  HDC dc = canvas->Handle();
  vcl::UniqueRegion clip(CreateRectRgn(box.Left, box.Top, box.Right, box.Bottom));
  SelectClipRgn(dc, clip.Get());
  Paint(canvas, vcl::Bounds(box.Left + kPad, box.Top + kPad, W, H));
  // The label lies below the box, so the clipping must be lifted before Text draws it.
  SelectClipRgn(canvas->Handle(), nullptr);
  Text({left, box.Bottom + 2, left + cellWidth, box.Bottom + 2 + kLabelHeight}, Label, false,
       DT_CENTER | DT_TOP);
  Advance(cellWidth, cellHeight);
}

void TSheet::Swatch(const String& Label, TColor Color) {
  Cell(Label, 36, 18, vcl::clNone, [Color](TCanvas* Canvas, const TRect& R) {
    Canvas->Brush()->SetColor(vcl::clBlack);
    Canvas->FrameRect(R);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(R.Inflated(-1, -1));
  });
}

void TSheet::SaveToFile(const String& FileName) {
  vcl::TBitmap used(FWidth, FUsedHeight, vcl::pf32bit);
  used.Canvas()->CopyRect({0, 0, FWidth, FUsedHeight}, FBitmap->Canvas(),
                          {0, 0, FWidth, FUsedHeight});
  used.SaveToFile(FileName);
}

std::unique_ptr<vcl::TImageList> MakeSheetImages() {
  constexpr TColor kMask = vcl::clFuchsia;
  vcl::TBitmap strip(32, 16, vcl::pf32bit);
  TCanvas* canvas = strip.Canvas();
  canvas->Brush()->SetColor(kMask);
  canvas->FillRect({0, 0, 32, 16});
  canvas->Pen()->SetColor(0x000080);
  canvas->Brush()->SetColor(0x2020E0);
  canvas->Ellipse(1, 1, 15, 15);
  canvas->Brush()->SetColor(vcl::clWhite);
  canvas->FillRect({5, 4, 8, 7});
  canvas->Pen()->SetColor(0x006000);
  canvas->Brush()->SetColor(0x30C030);
  canvas->Rectangle(17, 2, 31, 14);
  canvas->Pen()->SetColor(0x00E0F0);
  canvas->MoveTo(19, 11);
  canvas->LineTo(29, 5);
  auto images = std::make_unique<vcl::TImageList>(nullptr);
  images->SetSize(16, 16);
  // The size is set before the strip is added, so that its 32 pixels are cut into two images.
  // Pixels in the mask colour become transparent, so the drawings must not use it.
  images->AddMasked(&strip, kMask);
  return images;
}

}  // namespace sheet
