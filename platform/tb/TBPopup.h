// Popup windows (submenus, drop-downs, chevron menus, context menus), their views, and the popup
// menu component. A popup is a top-level tool window owned by the form, on top of everything,
// never activated (except while an edit item in it is editing); the menu loop drives it.
#pragma once

#include <memory>
#include <optional>

#include "tb/TBFrame.h"
#include "tb/TBView.h"
#include "vcl/Menus.h"

namespace tb {

class TTBPopupWindow;

// Paints a popup's frame on a DC of the whole window (window coordinates): what WM_NCPAINT and
// WM_PRINT draw. View may be null.
using TTBPopupNCPaintProc = void (*)(HWND Wnd, HDC DC, TTBView* View);

// The frame without a theme: a 1-pixel shadow line with flat menus, a raised edge otherwise,
// and the menu colour between it and the client.
void PopupWindowNCPaintProc(HWND Wnd, HDC DC, TTBView* View);

// The view of a popup: one row per item; a chevron's popup is a wrapped toolbar of the items its
// toolbar had to hide, all of them toolbar style.
class TTBPopupView : public TTBView {
 public:
  VCL_CLASS(TTBPopupView)
  TTBPopupView(TTBPopupWindow* AWindow, TTBView* AParentView, TTBCustomItem* AParentItem);
  bool IsChevronPopup() const { return FChevron; }

 protected:
  void CollectItems(std::vector<TTBCustomItem*>& Items) override;

 private:
  bool FChevron;
};

class TTBPopupWindow : public vcl::TCustomControl {
 public:
  VCL_CLASS(TTBPopupWindow)
  // Item is the opener: its children (or those it links to) are shown. ParentView is null for
  // a context menu.
  TTBPopupWindow(TTBView* AParentView, TTBItemViewer* AParentViewer, TTBCustomItem* AItem,
                 bool APositionAsSubmenu, bool ASelectFirst);
  // Closes the popups opened from this one first, then tells the parent view.
  ~TTBPopupWindow() override;

  // Builds the view, places the popup beside or below its parent item (below At when given),
  // and shows it without activating it. Called once, after construction, so that the virtual
  // factories of derived windows take part.
  void Popup(std::optional<vcl::TPoint> At = {});

  TTBView* View() const { return FView.get(); }
  TTBView* ParentView() const { return FParentView.Get(); }
  TTBCustomItem* Item() const { return FItem.Get(); }
  bool PositionAsSubmenu() const { return FPositionAsSubmenu; }
  // Set from the start of the destructor on: the window is going and must not start anything.
  bool BeingDestroyed() const { return FBeingDestroyed; }
  // Popups show without animation, so there is never one to end.
  void EndAnimation() {}
  // The frame's width at the sides (X) and its height at the top and bottom (Y).
  vcl::TPoint NCSize() const { return FNCSize; }
  // The frame's size or look or the items' sizes changed (another theme): the open popup
  // measures both again, takes its new size where it stands, within the work area, and paints
  // its frame again.
  void UpdateFrame();
  TTBWeakRef<TTBPopupWindow> Ref() const { return FLife.Ref(this); }

 protected:
  // The view factory.
  virtual std::unique_ptr<TTBPopupView> CreateView();
  // The frame's size; the base takes the system's edge plus one.
  virtual void GetNCSize(vcl::TPoint& Size);
  // The window that owns the popup: the form of the root view's window, else the application's.
  virtual HWND OwnerWindow() const;

  // WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, owned by OwnerWindow. With the system's drop
  // shadow on, the class style gets CS_DROPSHADOW and the class name an "S", so that popups
  // with and without it use separate window classes.
  void CreateParams(vcl::TCreateParams& Params) override;
  // WM_NCCALCSIZE, WM_NCPAINT, WM_PRINT, WM_ERASEBKGND, WM_MOUSEACTIVATE (never activated),
  // CM_HINTSHOW; WM_WINDOWPOSCHANGED passes on for derived windows. The first TBM_POPUPSHOWN
  // starts the menu sound when the position record asked for it.
  void Dispatch(vcl::TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  // WM_PRINT: the frame through NCPaintProc, then the client.
  void PrintPopup(HDC DC, LPARAM Flags, TTBPopupNCPaintProc NCPaintProc);

 private:
  void ViewPositionsChanged();
  // Takes the view's size plus the frame where the popup stands, within the work area.
  void FitToView(bool FrameChanged);
  vcl::TRect ParentItemScreenRect(std::optional<vcl::TPoint> At) const;
  void SelectFirstItem();

  TTBWeakRef<TTBView> FParentView;
  TTBWeakRef<TTBItemViewer> FParentViewer;
  TTBWeakRef<TTBCustomItem> FItem;
  bool FPositionAsSubmenu, FSelectFirst;
  std::unique_ptr<TTBPopupView> FView;
  vcl::TPoint FNCSize{};
  vcl::TRect FWorkArea{};
  bool FShown = false;
  bool FSoundPending = false;
  bool FBeingDestroyed = false;
  TTBLifeToken<TTBPopupWindow> FLife;
};

// A context menu whose items are an item tree: Popup runs the menu loop.
class TTBPopupMenu : public vcl::TPopupMenu {
 public:
  VCL_CLASS(TTBPopupMenu)
  explicit TTBPopupMenu(vcl::TComponent* AOwner);
  ~TTBPopupMenu() override;

  // The root of the tree, made by CreateRootItem on first use.
  TTBRootItem* Items();
  // The images of the items that have none of their own (the root's SubMenuImages).
  vcl::TCustomImageList* Images() { return Items()->SubMenuImages(); }
  void SetImages(vcl::TCustomImageList* Value) { Items()->SetSubMenuImages(Value); }
  // Fires OnPopup, opens the root's popup at the screen point (X, Y) and runs the menu loop
  // until it ends; the chosen item's Click runs after the menu has closed.
  void Popup(int X, int Y) override;

 protected:
  // The root item factory.
  virtual TTBRootItem* CreateRootItem();

 private:
  TTBRootItem* FItems = nullptr;  // owned as a component
};

}  // namespace tb
