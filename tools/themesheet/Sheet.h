// The theme sheet: labelled cells in sections, each painted by one call (or a few) of the theme
// interface, laid out left to right on one large 32-bit bitmap.
#pragma once

#include <functional>
#include <memory>

#include "framework/KovaThemes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/ImgList.h"

namespace sheet {

using kova::TKovaTheme;
using vcl::String;
using vcl::TCanvas;
using vcl::TColor;
using vcl::TRect;

using TPainter = std::function<void(TCanvas* Canvas, const TRect& R)>;

class TSheet {
 public:
  explicit TSheet(int Width);

  // A heading; the next cell starts a new line under it.
  void Section(const String& Title);
  // Continues the section on a new line.
  void NewLine();
  // A W x H cell filled with Background (clNone: the sheet's white), painted by Paint in its own
  // coordinates, Label written under it.
  void Cell(const String& Label, int W, int H, TColor Background, const TPainter& Paint);
  // A labelled colour sample.
  void Swatch(const String& Label, TColor Color);

  // Writes the part of the sheet used so far as a 32-bit .bmp file.
  void SaveToFile(const String& FileName);

 private:
  void Text(const TRect& R, const String& Text, bool Bold, UINT Format);
  void Advance(int CellWidth, int CellHeight);

  std::unique_ptr<vcl::TBitmap> FBitmap;
  std::unique_ptr<vcl::TFont> FLabelFont, FTitleFont;
  int FWidth;
  int FX = 0, FY = 0, FLineHeight = 0, FUsedHeight = 0;
};

// What a toolbar or popup is to its viewers: a window that answers its view type.
class TSheetViewWindow : public vcl::TWinControl {
 public:
  explicit TSheetViewWindow(int ViewType) : TWinControl(nullptr), FViewType(ViewType) {}

 protected:
  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == kova::KM_GETVIEWTYPE) {
      Message.Result = FViewType;
      return;
    }
    TWinControl::Dispatch(Message);
  }

 private:
  int FViewType;
};

// An image list of two 16 x 16 images (a red disc, a green box) for the image cells.
std::unique_ptr<vcl::TImageList> MakeSheetImages();

// The sections, each a run of cells for the theme in use.
void PaintColorSection(TSheet& Sheet, TKovaTheme* Theme);
void PaintButtonSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images);
void PaintMenuSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images);
void PaintEditSections(TSheet& Sheet, TKovaTheme* Theme);
void PaintEditItemSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images);
void PaintListSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images);
void PaintFrameSections(TSheet& Sheet, TKovaTheme* Theme, HWND CaptionWindow);
void PaintControlSections(TSheet& Sheet, TKovaTheme* Theme);
void PaintPaletteSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images);
void PaintPanelSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images);

}  // namespace sheet
