// The main form's tool palette and colour menu: the "Tools" grid, the default colour, the colour
// palette, "More Colors..." with the system's colour dialog, and the colour button whose image
// shows the chosen colour as a bar.
#include "demo/Unit1.h"

#include "framework/KovaUtils.h"

using namespace vcl;
using namespace kova;

namespace demo {

void TForm1::AddToolPalette(tb::TTBCustomItem* Parent) {
  ToolPalette = new TKovaToolPalette(this);
  ToolPalette->SetName(L"ToolPalette");
  ToolPalette->SetColCount(6);
  ToolPalette->SetRowCount(6);
  ToolPalette->SetImages(ImageList1);
  ToolPalette->SetOptions(tb::tboToolbarStyle);
  Parent->Add(ToolPalette);
}

// The entries of the colour menu: "Default", a blank separator, the palette, a separator of 8
// pixels and "More Colors...".
void TForm1::AddColorEntries(tb::TTBCustomItem* Parent) {
  ColorDialog = new TColorDialog(this);
  ColorDialog->SetName(L"ColorDialog");

  ClrDefault = new TKovaColorItem(this);
  ClrDefault->SetName(L"ClrDefault");
  ClrDefault->SetCaption(L"Default");
  ClrDefault->SetColor(clNone);
  ClrDefault->SetGroupIndex(99);
  ClrDefault->SetHint(L"Default Color");
  ClrDefault->SetOptions(tb::tboShowHint);
  ClrDefault->OnClick = [this](TObject* s) { ClrDefaultClick(s); };
  Parent->Add(ClrDefault);

  auto* blank = new TKovaSeparatorItem(this);
  blank->SetBlank(true);
  Parent->Add(blank);

  ColorPalette = new TKovaColorPalette(this);
  ColorPalette->SetName(L"ColorPalette");
  ColorPalette->OnChange = [this](TObject* s) { ColorPaletteChange(s); };
  Parent->Add(ColorPalette);

  auto* gap = new TKovaSeparatorItem(this);
  gap->SetSize(8);
  Parent->Add(gap);

  MoreColors = new TKovaItem(this);
  MoreColors->SetName(L"MoreColors");
  MoreColors->SetCaption(L"More Colors...");
  MoreColors->OnClick = [this](TObject* s) { MoreColorsClick(s); };
  Parent->Add(MoreColors);
}

void TForm1::ColorPaletteChange(TObject*) {
  const TColor color = ColorPalette->Color();
  const String name = ColorPalette->GetColorName(color);
  ClrDefault->SetChecked(color == clNone);
  ColorCombo->SetText(name);
  bColorItem->SetColor(color);
  bColorItem->SetCaption(L"Current Color: " + name);
  bColorButton->Change(false);  // its image shows the colour
}

void TForm1::ClrDefaultClick(TObject*) {
  ColorPalette->SetColor(clNone);
  ClrDefault->SetChecked(true);
}

// A cancelled dialog changes nothing.
void TForm1::MoreColorsClick(TObject*) {
  ColorDialog->SetColor(ColorPalette->Color());
  if (ColorDialog->Execute()) ColorPalette->SetColor(ColorDialog->Color());
}

// A bar 4 pixels high along the bottom of the image in the palette's colour; without a colour a
// dithered bar in a shadow frame.
void TForm1::bColorButtonDrawImage(tb::TTBCustomItem*, tb::TTBItemViewer*, TCanvas* Canvas,
                                   const TRect& ImageRect, TPoint ImageOffset, int StateFlags) {
  if (StateFlags & STATE_DISABLED) return;
  TRect r = ImageRect.Offsetted(ImageOffset.X, ImageOffset.Y);
  r.Top = r.Bottom - 4;
  const TColor color = ColorPalette->Color();
  if (color == clNone) {
    FrameRectEx(Canvas, r, clBtnShadow, true);
    DitherRect(Canvas, r, clBtnFace, clBtnShadow);
  } else {
    FillRectEx(Canvas, r, color);
  }
}

}  // namespace demo
