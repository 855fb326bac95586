// Unit KovaStatusBars: the themed status bar with its panels. Panels have a preferred size, a
// cap for stretching, a stretch priority (who gets spare width) and a view priority (who is
// dropped first when the bar is narrow); they show a caption, an image, or host a control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/Kova.h"
#include "panels/KovaDkPanelsControls.h"
#include "vcl/Collection.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace kova {

// 0..100.
using TPercent = uint8_t;
// twNone, twEndEllipsis or twPathEllipsis.
using TTextTruncation = TTextWrapping;

// ---- The layout as a pure function ------------------------------------------------------------

struct TStatusLayoutInput {
  int Size = 50;
  int MaxSize = 0;
  TPercent StretchPriority = 0;
  TPercent ViewPriority = 100;
};

struct TStatusLayoutPlace {
  TRect Bounds;  // empty (0, 0, 0, 0) when not shown
  int Width = 0;
  bool Shown = false;
  bool ReachesRightEdge = false;
  friend bool operator==(const TStatusLayoutPlace&, const TStatusLayoutPlace&) = default;
};

// Places the panels along Area from its left edge: the lowest view priorities are dropped while
// the sizes do not fit (never below one panel, never priority 100), spare width goes to the
// highest stretch priorities up to their caps, and a panel starting beyond the edge is hidden.
std::vector<TStatusLayoutPlace> LayoutStatusPanels(std::span<const TStatusLayoutInput> Panels,
                                                   const TRect& Area);

// ---- Panels -------------------------------------------------------------------------------------

class TKovaCustomStatusBar;

class TKovaStatusPanel : public vcl::TCollectionItem {
 public:
  VCL_CLASS(TKovaStatusPanel)
  TKovaStatusPanel();
  ~TKovaStatusPanel() override;

  vcl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
  const vcl::String& Caption() const { return FCaption; }
  void SetCaption(const vcl::String& Value);
  vcl::TControl* Control() const { return FControl; }
  // Puts Control on this panel (taking it from another panel); EInvalidOperation "Can't insert
  // own parent" for the bar or one of its parents.
  void SetControl(vcl::TControl* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool Framed() const { return FFramed; }
  void SetFramed(bool Value);
  TFontSettings* FontSettings() const { return FFontSettings.get(); }
  void SetFontSettings(const TFontSettings* Value) { FFontSettings->Assign(Value); }
  const vcl::String& Hint() const { return FHint; }
  void SetHint(const vcl::String& Value) { FHint = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int MaxSize() const { return FMaxSize; }
  void SetMaxSize(int Value);
  int Size() const { return FSize; }
  void SetSize(int Value);
  TPercent StretchPriority() const { return FStretchPriority; }
  void SetStretchPriority(int Value);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }
  TTextTruncation TextTruncation() const { return FTextTruncation; }
  void SetTextTruncation(TTextTruncation Value);
  TPercent ViewPriority() const { return FViewPriority; }
  void SetViewPriority(int Value);

  // Computed by the layout.
  const TRect& BoundsRect() const { return FPlace.Bounds; }
  int CachedSize() const { return FPlace.Width; }
  bool Shown() const { return FPlace.Shown; }
  bool ReachesRightEdge() const { return FPlace.ReachesRightEdge; }

  TKovaCustomStatusBar* StatusBar() const;
  vcl::String DisplayName() const override;
  // Every published setting; the control is the one of the same name among the components of
  // this bar's owner (none when the source has none).
  void Assign(const vcl::TPersistent* Source) override;

 private:
  friend class TKovaCustomStatusBar;
  void ReleaseControl();

  vcl::TAlignment FAlignment = vcl::taLeftJustify;
  vcl::String FCaption;
  vcl::TControl* FControl = nullptr;
  bool FEnabled = true;
  bool FFramed = true;
  std::unique_ptr<TFontSettings> FFontSettings;
  vcl::String FHint;
  int FImageIndex = -1;
  int FMaxSize = 0;
  int FSize = 50;
  TPercent FStretchPriority = 0;
  intptr_t FTag = 0;
  TTextTruncation FTextTruncation = twNone;
  TPercent FViewPriority = 100;
  TStatusLayoutPlace FPlace;
};

class TKovaStatusPanels : public vcl::TCollection {
 public:
  VCL_CLASS(TKovaStatusPanels)
  explicit TKovaStatusPanels(TKovaCustomStatusBar* AStatusBar);

  TKovaStatusPanel* Add() { return static_cast<TKovaStatusPanel*>(vcl::TCollection::Add()); }
  TKovaStatusPanel* Items(int Index) const {
    return static_cast<TKovaStatusPanel*>(vcl::TCollection::Items(Index));
  }
  TKovaCustomStatusBar* StatusBar() const { return FStatusBar; }
  vcl::TPersistent* GetOwner() const override;

 protected:
  void Update(vcl::TCollectionItem* Item) override;

 private:
  TKovaCustomStatusBar* FStatusBar;
};

using TSBAdjustContentRect =
    std::function<void(TKovaCustomStatusBar* Sender, TKovaStatusPanel* Panel, TRect& ARect)>;
using TSBAdjustFont =
    std::function<void(TKovaCustomStatusBar* Sender, TKovaStatusPanel* Panel, vcl::TFont* Font)>;
using TSBPanelEvent = std::function<void(TKovaCustomStatusBar* Sender, TKovaStatusPanel* Panel)>;

// ---- The bar ------------------------------------------------------------------------------------

class TKovaCustomStatusBar : public vcl::TCustomControl {
 public:
  VCL_CLASS(TKovaCustomStatusBar)
  explicit TKovaCustomStatusBar(vcl::TComponent* AOwner);
  ~TKovaCustomStatusBar() override;

  TKovaStatusPanels* Panels() const { return FPanels.get(); }
  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool Value);
  bool FixAlign() const { return FFixAlign; }
  void SetFixAlign(bool Value) { FFixAlign = Value; }
  // The theme's panel margins as the last layout read them.
  const TMarginSet& PanelMargins() const { return FPanelMargins; }

  // Whether the grip is shown now, and where.
  bool SizeGripShown() const;
  TRect SizeGripRect() const;
  // The first shown panel whose bounds hold P (client coordinates), or null.
  TKovaStatusPanel* PanelAt(vcl::TPoint P) const;

  // Invalidates, lays out, then keeps every control on its panel.
  virtual void UpdateControls();

  TSBAdjustContentRect OnAdjustContentRect;
  TSBAdjustFont OnAdjustPanelFont;
  TSBPanelEvent OnPanelClick, OnPanelDblClick;

  void Dispatch(vcl::TMessage& Message) override;
  void Loaded() override;

 protected:
  virtual void DoAdjustContentRect(TKovaStatusPanel* Panel, TRect& ARect);
  virtual void DoAdjustPanelFont(TKovaStatusPanel* Panel, vcl::TFont* AFont);
  virtual void DoPanelClick(TKovaStatusPanel* Panel);
  virtual void DoPanelDblClick(TKovaStatusPanel* Panel);
  virtual void PaintPanel(const TRect& ARect, TKovaStatusPanel* Panel, bool IsLastInCollection);
  virtual void UpdatePanels();

  void AlignControls(vcl::TControl* AControl, TRect& Rect) override;
  void Click() override;
  void CreateParams(vcl::TCreateParams& Params) override;
  void CreateWnd() override;
  void DblClick() override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void Paint() override;
  void Resize() override;

 private:
  friend class TKovaStatusPanel;
  TKovaStatusPanel* PanelOf(const vcl::TControl* Control) const;
  void ControlChange(vcl::TControl* Control, bool Inserting);
  void HintShow(vcl::THintInfo& Info);
  bool MirrorsFormCorner() const;

  std::unique_ptr<TKovaStatusPanels> FPanels;
  vcl::TChangeLink FImageChangeLink;
  vcl::TCustomImageList* FImages = nullptr;
  bool FSizeGrip = true;
  bool FUseSystemFont = false;
  bool FFixAlign = false;
  TMarginSet FPanelMargins;
  bool FUpdatingControls = false;
};

class TKovaStatusBar : public TKovaCustomStatusBar {
 public:
  VCL_CLASS(TKovaStatusBar)
  using TKovaCustomStatusBar::TKovaCustomStatusBar;
};

// The unit's start-up: the status bars need the core unit's nexus.
void KovaStatusBarsInitialize();

}  // namespace kova
