// Unit KovaMDI: an MDI frame's menu bar shows the maximised child's system menu and caption
// buttons, and a window list mirrors the frame's MDI window menu.
#pragma once

#include <memory>

#include "core/KovaItems.h"
#include "core/KovaViewers.h"
#include "tb/TBToolbar.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

namespace kova {

class TKovaMDIHandler;

// The active child's icon on the menu bar; its popup is the child's own system menu, rebuilt as
// themed items each time it opens.
class TKovaMDISystemMenuItem : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaMDISystemMenuItem)
  explicit TKovaMDISystemMenuItem(vcl::TComponent* AOwner);
  ~TKovaMDISystemMenuItem() override;

  // Runs as the popup opens: the children become the active child's system menu.
  void Click() override;
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

 private:
  void RebuildFromSystemMenu(HWND Child);
  std::unique_ptr<vcl::TImageList> FSystemMenuImages;  // close, maximise, minimise, restore
};

class TKovaMDISystemMenuItemViewer : public tb::TTBItemViewer {
 public:
  VCL_CLASS(TKovaMDISystemMenuItemViewer)
  using tb::TTBItemViewer::TTBItemViewer;
  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  // The active child's icon, else the application's, else the system's.
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
};

// Minimise, restore and close of the maximised child, at the right end of the menu bar.
class TKovaMDIButtonItem : public tb::TTBCustomItem {
 public:
  VCL_CLASS(TKovaMDIButtonItem)
  enum TCaptionButton { cbMinimize, cbRestore, cbClose };
  TKovaMDIButtonItem(vcl::TComponent* AOwner, TCaptionButton Button);
  TCaptionButton CaptionButton() const { return FCaptionButton; }
  // Sends the button's system command to the main form's active child.
  void Click() override;
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;

 private:
  TCaptionButton FCaptionButton;
};

class TKovaMDIButtonItemViewer : public tb::TTBItemViewer {
 public:
  VCL_CLASS(TKovaMDIButtonItemViewer)
  using tb::TTBItemViewer::TTBItemViewer;
  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
};

// The blank gaps of the buttons group.
class TKovaMDISepItem : public tb::TTBSeparatorItem {
 public:
  VCL_CLASS(TKovaMDISepItem)
  explicit TKovaMDISepItem(vcl::TComponent* AOwner);
  std::unique_ptr<tb::TTBItemViewer> CreateViewer(tb::TTBView* View) override;
};

class TKovaMDISepItemViewer : public tb::TTBSeparatorItemViewer {
 public:
  VCL_CLASS(TKovaMDISepItemViewer)
  using tb::TTBSeparatorItemViewer::TTBSeparatorItemViewer;
  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
};

// The embedded group of the caption buttons, shown exactly while some child of the main form is
// maximised. Every live group is kept up to date by one thread-wide CBT hook.
class TKovaMDIButtonsItem : public tb::TTBCustomItem {
 public:
  VCL_CLASS(TKovaMDIButtonsItem)
  TKovaMDIButtonsItem(TKovaMDIHandler* Handler);
  ~TKovaMDIButtonsItem() override;

  TKovaMDIButtonItem* Button(TKovaMDIButtonItem::TCaptionButton Which) const {
    return FButtons[Which];
  }
  // Window is being maximised (Maximized) or leaves that state; other children are asked for
  // their own state.
  void UpdateButtons(HWND Window, bool Maximized);
  // The system-menu item repaints, to show the icon of a newly active child.
  void InvalidateSystemMenuItem();

 private:
  TKovaMDIHandler* FHandler;
  TKovaMDISepItem *FSep1, *FSep2;
  TKovaMDIButtonItem* FButtons[3];
};

// Gives a toolbar (normally the menu bar) the system-menu item and the caption buttons.
class TKovaMDIHandler : public vcl::TComponent {
 public:
  VCL_CLASS(TKovaMDIHandler)
  explicit TKovaMDIHandler(vcl::TComponent* AOwner);
  ~TKovaMDIHandler() override;

  tb::TTBCustomToolbar* Toolbar() const { return FToolbar; }
  void SetToolbar(tb::TTBCustomToolbar* Value);
  bool StretchButtons() const { return FStretchButtons; }
  void SetStretchButtons(bool Value);

  TKovaMDISystemMenuItem* SystemMenuItem() const { return FSystemMenuItem.get(); }
  TKovaMDIButtonsItem* ButtonsItem() const { return FButtonsItem.get(); }

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

 private:
  tb::TTBCustomToolbar* FToolbar = nullptr;
  bool FStretchButtons = false;
  std::unique_ptr<TKovaMDISystemMenuItem> FSystemMenuItem;
  std::unique_ptr<TKovaMDIButtonsItem> FButtonsItem;
};

// An embedded group whose children mirror the MDI window menu of Form: one entry per child, the
// active one checked. Rebuilt on every action update.
class TKovaMDIWindowItem : public TKovaCustomItem {
 public:
  VCL_CLASS(TKovaMDIWindowItem)
  explicit TKovaMDIWindowItem(vcl::TComponent* AOwner);
  ~TKovaMDIWindowItem() override;

  vcl::TCustomForm* Form() const { return FForm; }
  // Form takes this item's hidden menu as its MDI window menu.
  void SetForm(vcl::TCustomForm* Value);
  // Enables or disables the generated entries with the item.
  void SetEnabled(bool Value) override;

  void InitiateAction() override;
  vcl::TNotifyEvent OnUpdate;

 protected:
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  virtual void DoUpdate();

 private:
  void Rebuild();
  vcl::TCustomForm* FForm = nullptr;
  std::unique_ptr<vcl::TMenuItem> FWindowMenu;
};

// Removes the hook should a handler outlive the program's forms.
void KovaMDIFinalize();

}  // namespace kova
