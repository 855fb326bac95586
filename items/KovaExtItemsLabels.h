// Unit KovaExtItems, its label and colour items: a text that cannot be selected (a heading in
// front of a field, the line under an undo list), drawn turned in vertical toolbars; and a
// themed item whose image is a colour swatch.
#pragma once

#include "core/Kova.h"

namespace kova {

enum TKovaLabelOrientation { kovaoAuto, kovaoHorizontal, kovaoVertical };

class TKovaLabelItem : public tb::TTBCustomItem {
 public:
  VCL_CLASS(TKovaLabelItem)
  explicit TKovaLabelItem(vcl::TComponent* AOwner);
  ~TKovaLabelItem() override;

  // Only the part before the first tab character is shown.
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Owned; a change re-measures.
  TFontSettings* FontSettings() const { return FFontSettings.get(); }
  void SetFontSettings(const TFontSettings* Value) { FFontSettings->Assign(Value); }
  // Space around the text.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  TKovaLabelOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TKovaLabelOrientation Value);
  // A new caption that repaints without measuring the bar again (a label rewritten while its
  // menu is open).
  void UpdateCaption(const String& Value);

  // The last word on the font before measuring and painting.
  TAdjustFontEvent OnAdjustFont;

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

 private:
  String FCaption;
  std::unique_ptr<TFontSettings> FFontSettings;
  int FMargin = 0;
  TKovaLabelOrientation FOrientation = kovaoAuto;
};

class TKovaLabelItemViewer : public tb::TTBItemViewer {
 public:
  VCL_CLASS(TKovaLabelItemViewer)
  using tb::TTBItemViewer::TTBItemViewer;

  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  String GetCaptionText() const override;
  // Also in a tool-box popup.
  bool IsToolbarSize() const override;
  bool IsToolbarStyle() const override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;

  // ---- The pack's operations
  // kovaoAuto follows the view: horizontal unless the view is vertical.
  virtual bool IsHorizontal() const;
  // The label's font settings, then its OnAdjustFont.
  virtual void DoAdjustFont(vcl::TFont* Font, int StateFlags);
};

// A themed item whose image is a swatch of Color; clNone shows an empty swatch.
class TKovaColorItem : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaColorItem)
  using TKovaCustomItem::TKovaCustomItem;

  TColor Color() const { return FColor; }
  // Repaints without re-measuring.
  void SetColor(TColor Value);

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

 private:
  TColor FColor = vcl::clWhite;
};

class TKovaColorItemViewer : public TKovaItemViewer {
 public:
  VCL_CLASS(TKovaColorItemViewer)
  TKovaColorItemViewer(tb::TTBView* AView, tb::TTBCustomItem* AItem);

  // 12 x 12 in toolbar style, 16 x 16 otherwise, whatever image list there is.
  vcl::TSize GetImageSize() const override;
  // The swatch needs no image index.
  bool IsImageShown() const override;
  // Centred in a tool-box popup.
  void DoPaintCaption(vcl::TCanvas* Canvas, const TRect& ClientAreaRect, TRect& CaptionRect,
                      bool IsTextRotated, bool& PaintDefault) override;
  // The swatch; an etched empty square when disabled.
  void PaintItemImage(vcl::TCanvas* Canvas, const TRect& ARect, const TItemDrawInfo& Info) override;
};

}  // namespace kova
