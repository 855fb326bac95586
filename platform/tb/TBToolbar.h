// Toolbars: a dockable window that shows a view of its root item's children. Docked it lays
// its items out along the dock (vertically in a left or right dock), floating it wraps them to
// its width, and placed on an ordinary control it takes the size its items need. A menu bar
// opens its submenus in the menu loop and takes Alt, F10 and Alt+letter.
#pragma once

#include <memory>

#include "tb/TBDockable.h"
#include "tb/TBItems.h"
#include "tb/TBMenuLoop.h"
#include "tb/TBView.h"

namespace tb {

class TTBCustomToolbar;

// The view of a toolbar: opening a popup outside a menu loop starts one.
class TTBToolbarView : public TTBView {
 public:
  VCL_CLASS(TTBToolbarView)
  explicit TTBToolbarView(TTBCustomToolbar* AToolbar);
  TTBCustomToolbar* Toolbar() const { return FToolbar; }
  void OpenPopup(TTBItemViewer* Viewer, bool SelectFirst) override;

 private:
  TTBCustomToolbar* FToolbar;
};

class TTBCustomToolbar : public TTBCustomDockableWindow {
 public:
  VCL_CLASS(TTBCustomToolbar)
  explicit TTBCustomToolbar(vcl::TComponent* AOwner);
  ~TTBCustomToolbar() override;

  // The root item, the view and the chevron come from the factories the first time they are
  // needed, so that a derived toolbar's factories are the ones used.
  TTBCustomItem* Items();
  TTBView* View();
  TTBCustomItem* ChevronItem();

  bool MenuBar() const { return FMenuBar; }
  void SetMenuBar(bool Value);
  bool ProcessShortCuts() const { return FProcessShortCuts; }
  void SetProcessShortCuts(bool Value);
  TTBShrinkMode ShrinkMode() const { return FShrinkMode; }
  void SetShrinkMode(TTBShrinkMode Value);
  // The images of the items that have none of their own.
  vcl::TCustomImageList* Images() { return Items()->SubMenuImages(); }
  void SetImages(vcl::TCustomImageList* Value) { Items()->SetSubMenuImages(Value); }

  // The client width a floating toolbar wraps its items at (set by resizing it by its edges);
  // none for one line.
  std::optional<int> FloatingWidth() const { return FFloatingWidth; }
  void SetFloatingWidth(std::optional<int> Value);

  vcl::TSize CalcClientSize(TTBDock* Dock, std::optional<int> MaxLength = std::nullopt) override;
  vcl::TSize ResizeFloating(vcl::TSize Wanted) override;
  // The floating width goes with the positions ("FloatWidth"), when there is one.
  void ReadPositionData(TTBPositionStorage& Storage) override;
  void WritePositionData(TTBPositionStorage& Storage) override;
  TTBShrinkMode DockedShrinkMode() override { return FShrinkMode; }
  void GetMinMaxSize(vcl::TSize& MinClient, vcl::TSize& MaxClient) override;
  void InitiateAction() override;
  void SetParent(vcl::TWinControl* AParent) override;
  // Repaints the whole client afresh: the view's kept picture goes too.
  void Invalidate() override;

 protected:
  virtual std::unique_ptr<TTBCustomItem> CreateRootItem();
  virtual std::unique_ptr<TTBView> CreateView();
  virtual std::unique_ptr<TTBCustomItem> CreateChevronItem();

  void Dispatch(vcl::TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  // The orientation the view takes where the toolbar now is.
  TTBViewOrientation CurrentOrientation();

 private:
  void UpdateKeyboardHook();
  void ViewPositionsChanged();

  std::unique_ptr<TTBCustomItem> FItems;
  std::unique_ptr<TTBCustomItem> FChevronItem;
  std::unique_ptr<TTBView> FView;
  std::unique_ptr<TTBKeyboardHook> FKeyboardHook;
  bool FMenuBar = false, FProcessShortCuts = false;
  TTBShrinkMode FShrinkMode = tbsmChevron;
  std::optional<int> FFloatingWidth;
  bool FSizing = false;  // the view lays out for the size the toolbar was given
};

}  // namespace tb
