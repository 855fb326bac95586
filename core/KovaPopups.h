// The themed popup windows and the popup menu component. The toolbar layer keeps all menu logic
// (keyboard, mouse, positioning, closing); these windows hand their border, background and
// shadow to the current theme and tell it which kind of popup they are: an ordinary menu, a
// list, a tool box or a chevron menu.
#pragma once

#include <memory>

#include "framework/KovaUtils.h"
#include "tb/TBPopup.h"

namespace kova {

// Whether an item is a list item (rows drawn inside the popup itself). The list items' unit
// installs its test at start-up; until then no item is one. Null puts the default back.
using TListItemTest = bool (*)(const tb::TTBCustomItem* Item);
void SetListItemTest(TListItemTest Test);
bool IsListItem(const tb::TTBCustomItem* Item);

// The themed frame of a popup on a DC of the whole window: the theme's DrawPopupNonClient with
// the client area clipped away, and the open parent button's rectangle for the gap. What
// WM_NCPAINT and WM_PRINT draw. EAssertionFailed for a null DC.
void KovaPopupNCPaintProc(HWND Wnd, HDC DC, tb::TTBView* View);

// The view of a themed popup: around the items its background is the theme's for the
// popup's kind.
class TKovaPopupView : public tb::TTBPopupView {
 public:
  VCL_CLASS(TKovaPopupView)
  using tb::TTBPopupView::TTBPopupView;
  bool PaintWindowBackground(HDC DC, const TRect& R) override;
};

class TKovaPopupWindow : public tb::TTBPopupWindow {
 public:
  VCL_CLASS(TKovaPopupWindow)
  TKovaPopupWindow(tb::TTBView* AParentView, tb::TTBItemViewer* AParentViewer,
                   tb::TTBCustomItem* AItem, bool APositionAsSubmenu, bool ASelectFirst);
  ~TKovaPopupWindow() override;

  // The popup's own shadow strips while it is shown and the theme draws them; else null.
  TShadows* Shadows() const { return FShadows.get(); }

  // Builds the strips for where the popup stands now (replacing any it has), when the theme's
  // shadow kind asks for them.
  virtual void CreateShadow();
  virtual void DestroyShadow();
  // List popups never get a shadow.
  virtual bool CanHaveShadow();

 protected:
  std::unique_ptr<tb::TTBPopupView> CreateView() override;
  // The theme's border for this kind of popup.
  void GetNCSize(vcl::TPoint& Size) override;
  // The system's drop shadow goes with a window class of its own, named with an "S".
  void CreateParams(vcl::TCreateParams& Params) override;
  // KM_GETVIEWTYPE, KM_THEMECHANGE (frame, size, colour and shadow follow at once), WM_NCPAINT,
  // WM_PRINT, WM_ERASEBKGND, CM_HINTSHOW, the popup-shown message and WM_WINDOWPOSCHANGED (the
  // strips follow a move or resize and go when it hides).
  void Dispatch(vcl::TMessage& Message) override;

 private:
  int ViewType();
  void ThemeChanged();

  std::unique_ptr<TShadows> FShadows;
  TRect FShadowPopupRect;  // where the popup stood when its strips were made
};

// The popup of a themed toolbar's chevron: its class alone makes it a chevron popup.
class TKovaChevronPopupWindow : public TKovaPopupWindow {
 public:
  VCL_CLASS(TKovaChevronPopupWindow)
  using TKovaPopupWindow::TKovaPopupWindow;
};

// A context menu whose items open in themed popups.
class TKovaPopupMenu : public tb::TTBPopupMenu {
 public:
  VCL_CLASS(TKovaPopupMenu)
  using tb::TTBPopupMenu::TTBPopupMenu;
  // KM_GETVIEWTYPE: VIEW_POPUPMENU.
  void Dispatch(vcl::TMessage& Message) override;

 protected:
  tb::TTBRootItem* CreateRootItem() override;
};

}  // namespace kova
