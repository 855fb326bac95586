// The themed items: the toolbar layer's items with per-item font settings, a layout choice,
// minimum sizes, stretching, two paint events and a choice of popup style. Each names the
// pack's viewers, so that everything an item shows goes through the current theme.
#pragma once

#include <functional>
#include <memory>

#include "core/KovaFontSettings.h"
#include "framework/KovaThemes.h"
#include "tb/TBItems.h"
#include "vcl/Controls.h"

namespace kova {

// The state an item is shown in, as handed to its events.
constexpr int STATE_DISABLED = 1;
constexpr int STATE_HOT = 2;  // highlighted by the mouse
constexpr int STATE_PUSHED = 4;
constexpr int STATE_CHECKED = 8;

// Lets a handler change the font an item is measured and painted with.
using TAdjustFontEvent = std::function<void(tb::TTBCustomItem* Item, tb::TTBItemViewer* Viewer,
                                            vcl::TFont* Font, int StateFlags)>;
// Paints over the theme's image of the item; ImageOffset is the theme's shift of the image in
// this state.
using TDrawImageEvent =
    std::function<void(tb::TTBCustomItem* Item, tb::TTBItemViewer* Viewer, vcl::TCanvas* Canvas,
                       const TRect& ImageRect, TPoint ImageOffset, int StateFlags)>;

// Base of the themed command items.
class TKovaCustomItem : public tb::TTBCustomItem {
 public:
  VCL_CLASS(TKovaCustomItem)
  explicit TKovaCustomItem(vcl::TComponent* AOwner);
  ~TKovaCustomItem() override;

  // A popup opened from this item always selects its first item.
  bool AlwaysSelectFirst() const { return FAlwaysSelectFirst; }
  void SetAlwaysSelectFirst(bool Value) { FAlwaysSelectFirst = Value; }
  // Owned, made on the first request; a change re-measures the item.
  TFontSettings* FontSettings() const;
  void SetFontSettings(const TFontSettings* Value) { FontSettings()->Assign(Value); }
  // Applies the font settings to Font (nothing while none were asked for).
  void ApplyFontSettings(vcl::TFont* Font) const {
    if (FFontSettings) FFontSettings->Apply(Font);
  }
  TKovaItemLayout Layout() const { return FLayout; }
  void SetLayout(TKovaItemLayout Value);
  // Lower bounds of the measured size.
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);
  // The item's popup is a tool-box popup (VIEW_TOOLBOXPOPUP): its items are laid out and drawn
  // as buttons.
  bool ToolBoxPopup() const { return FToolBoxPopup; }
  void SetToolBoxPopup(bool Value) { FToolBoxPopup = Value; }
  // The layer's stretch style: the item takes the whole thickness of its line.
  bool Stretch() const { return HasStyle(tb::tbisStretch); }
  void SetStretch(bool Value);

  vcl::TEvent<TAdjustFontEvent> OnAdjustFont;
  vcl::TEvent<TDrawImageEvent> OnDrawImage;

  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
  tb::TTBPopupWindow* CreatePopupWindow(tb::TTBView* ParentView, tb::TTBItemViewer* ParentViewer,
                                        bool PositionAsSubmenu, bool SelectFirst) override;
  // SelectFirst is forced with AlwaysSelectFirst.
  tb::TTBPopupWindow* CreatePopup(tb::TTBView* ParentView, tb::TTBItemViewer* ParentViewer,
                                  bool PositionAsSubmenu, bool SelectFirst) override;
  // The themed overlap (see AdjustPopupPosition); a list popup opens without the menu sound.
  void GetPopupPosition(tb::TTBView* ParentView, tb::TTBPopupWindow* PopupWindow,
                        tb::TTBPopupPositionRec& Rec) override;

  // The events' dispatchers, fired only when assigned.
  virtual void DoAdjustFont(tb::TTBItemViewer* Viewer, vcl::TFont* Font, int StateFlags);
  virtual void DoDrawImage(tb::TTBItemViewer* Viewer, vcl::TCanvas* Canvas, const TRect& ImageRect,
                           TPoint ImageOffset, int StateFlags);

 protected:
  // Stores a setting that changes the item's size and re-measures, only on a change.
  template <class T>
  void SetAndRemeasure(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    Change(true);
  }

 private:
  mutable std::unique_ptr<TFontSettings> FFontSettings;
  int FMinHeight = 0, FMinWidth = 0;
  TKovaItemLayout FLayout = kovalAuto;
  bool FAlwaysSelectFirst = false;
  bool FToolBoxPopup = false;
};

class TKovaItem : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaItem)
  using TKovaCustomItem::TKovaCustomItem;
};

// An item with a popup of its children; as a split button (DropdownCombo) a main part that runs
// the item and an arrow part that opens the popup.
class TKovaSubmenuItem : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaSubmenuItem)
  explicit TKovaSubmenuItem(vcl::TComponent* AOwner);
  bool DropdownCombo() const { return HasStyle(tb::tbisCombo); }
  void SetDropdownCombo(bool Value);
};

class TKovaSeparatorItem : public tb::TTBSeparatorItem {
 public:
  VCL_CLASS(TKovaSeparatorItem)
  using tb::TTBSeparatorItem::TTBSeparatorItem;
  // -1: the theme's separator size; 0: an invisible separator that takes no room. Values below
  // -1 are stored as -1.
  int Size() const { return FSize; }
  void SetSize(int Value);
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

 private:
  int FSize = -1;
};

// Shows and hides a control; checked while the control is visible.
class TKovaVisibilityToggleItem : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaVisibilityToggleItem)
  using TKovaCustomItem::TKovaCustomItem;

  // An item without a caption takes the control's text (not while loading).
  vcl::TControl* Control() const { return FControl; }
  void SetControl(vcl::TControl* Value);

  // Toggles the control's visibility, then clicks as any item does.
  void Click() override;
  // Follows visibility changes made elsewhere.
  void InitiateAction() override;
  void Loaded() override;

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  // Checked := the control is assigned and visible; not while loading, destroying or designing.
  void UpdateChecked();

  vcl::TControl* FControl = nullptr;
};

// The root of the themed toolbars and popup menus.
class TKovaRootItem : public tb::TTBRootItem {
 public:
  VCL_CLASS(TKovaRootItem)
  using tb::TTBRootItem::TTBRootItem;
  tb::TTBPopupWindow* CreatePopupWindow(tb::TTBView* ParentView, tb::TTBItemViewer* ParentViewer,
                                        bool PositionAsSubmenu, bool SelectFirst) override;
};

// The chevron button of a themed toolbar.
class TKovaChevronItem : public tb::TTBChevronItem {
 public:
  VCL_CLASS(TKovaChevronItem)
  using tb::TTBChevronItem::TTBChevronItem;
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
  tb::TTBPopupWindow* CreatePopupWindow(tb::TTBView* ParentView, tb::TTBItemViewer* ParentViewer,
                                        bool PositionAsSubmenu, bool SelectFirst) override;
  // The themed overlap, keeping the sound flag as it is.
  void GetPopupPosition(tb::TTBView* ParentView, tb::TTBPopupWindow* PopupWindow,
                        tb::TTBPopupPositionRec& Rec) override;
};

// Where a popup goes when the current theme lets popups overlap their parent
// (BOOL_POPUP_OVERLAPS_PARENT): a submenu's border lines up with its parent menu, a drop-down's
// border overlaps the parent button's bottom (or right) edge by one pixel. Compute is the
// layer's flipping and clamping, run between the two adjustments; without the overlap it runs
// alone.
void AdjustPopupPosition(tb::TTBPopupPositionRec& Rec, const std::function<void()>& Compute);

}  // namespace kova
