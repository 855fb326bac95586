// Items: the tree of commands that toolbars and menus show. An item is a component that owns and
// frees its children; views show an item's children through viewers and hear of every change
// through the observer interface below. Also the root, separator and chevron items, and where a
// popup goes on the screen.
#pragma once

#include <memory>
#include <vector>

#include "tb/TBTypes.h"
#include "vcl/ImgList.h"
#include "vcl/ShortCuts.h"

namespace tb {

class TTBCustomItem;
class TTBItemViewer;
class TTBView;
class TTBPopupWindow;  // the window a submenu opens in

// ---- Weak references ----------------------------------------------------------------------

// A pointer that reads null once its object has died: what is held across calls that may free
// items, viewers or views (click handlers, menus that rebuild themselves).
template <class T>
class TTBWeakRef {
 public:
  TTBWeakRef() = default;
  T* Get() const {
    auto alive = FAlive.lock();
    return alive ? *alive : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  template <class>
  friend class TTBLifeToken;
  explicit TTBWeakRef(std::weak_ptr<T*> Alive) : FAlive(std::move(Alive)) {}
  std::weak_ptr<T*> FAlive;
};

// Held by an object for its whole life; the references it hands out expire with it.
template <class T>
class TTBLifeToken {
 public:
  TTBLifeToken() = default;
  TTBLifeToken(const TTBLifeToken&) = delete;
  TTBLifeToken& operator=(const TTBLifeToken&) = delete;
  // Self: the object that holds the token (not kept in it: items and viewers come by the
  // thousand).
  TTBWeakRef<T> Ref(const T* Self) const {
    if (!FAlive) FAlive = std::make_shared<T*>(const_cast<T*>(Self));
    return TTBWeakRef<T>(FAlive);
  }

 private:
  mutable std::shared_ptr<T*> FAlive;  // made on the first Ref: most objects are never asked
};

// ---- Change notifications -----------------------------------------------------------------

enum TTBItemChange {
  tbicChanged,      // the item's look changed; NeedResize when its size may have changed too
  tbicListChanged,  // what a view shows changed: children added, visibility, links, grouping
  tbicRemoving,     // the item is leaving its parent (told to the parent's observers): views
                    // drop its viewers now
  tbicClearing,     // all the item's children are leaving it at once (told to its observers):
                    // views drop their viewers now
  tbicDestroying    // the item is being destroyed: forget it
};

// Views register with the items whose children they show (and with items they show in a slot),
// not with every item they show: an item tells its own observers and its parent's observers of
// its changes, each observer once; children that join or leave are told to the parent's
// observers only.
class TTBItemObserver {
 public:
  virtual void ItemNotification(TTBCustomItem* Item, TTBItemChange Change, bool NeedResize) = 0;
  // A system accessibility event (EVENT_OBJECT_*) for the item's viewers.
  virtual void ItemAccEvent(TTBCustomItem*, DWORD) {}

 protected:
  ~TTBItemObserver() = default;
};

// ---- Items ---------------------------------------------------------------------------------

// Fired with the item as Sender when a view's selection enters (Selecting) or leaves it.
using TTBSelectEvent =
    std::function<void(TTBCustomItem* Sender, TTBItemViewer* Viewer, bool Selecting)>;

class TTBCustomItem : public vcl::TComponent {
 public:
  VCL_CLASS(TTBCustomItem)
  explicit TTBCustomItem(vcl::TComponent* AOwner);
  ~TTBCustomItem() override;

  // ---- The tree. Children are owned: Delete and Clear free them, Remove only detaches.
  TTBCustomItem* Parent() const { return FParent; }
  int Count() const { return FMore ? int(FMore->Items.size()) : 0; }
  TTBCustomItem* Items(int Index) const;  // EListError out of range
  int IndexOf(const TTBCustomItem* Item) const;
  // EInvalidOperation for an item that has a parent already, or for this item or one of its
  // ancestors (an item cannot contain itself).
  void Add(TTBCustomItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TTBCustomItem* Item);
  void Remove(TTBCustomItem* Item);
  void Delete(int Index);
  // Frees every child; the views showing them rebuild and lay out once.
  void Clear();

  // ---- Look and behaviour
  const vcl::String& Caption() const { return FCaption; }
  void SetCaption(const vcl::String& Value);
  const vcl::String& Hint() const;
  void SetHint(const vcl::String& Value);
  int HelpContext() const { return FMore ? FMore->HelpContext : 0; }
  void SetHelpContext(int Value);
  bool Checked() const { return FChecked; }
  // Checking an item of a group (GroupIndex not 0) unchecks its siblings of the same group.
  void SetChecked(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  // A click toggles Checked; in a group it checks the item.
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  bool Enabled() const { return FEnabled; }
  // Virtual: an item that owns generated entries enables them with itself.
  virtual void SetEnabled(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  vcl::TCustomImageList* Images() const { return FImageLinks ? FImageLinks->Images : nullptr; }
  void SetImages(vcl::TCustomImageList* Value);
  // The images of the children that have no Images of their own.
  vcl::TCustomImageList* SubMenuImages() const {
    return FImageLinks ? FImageLinks->SubMenuImages : nullptr;
  }
  void SetSubMenuImages(vcl::TCustomImageList* Value);
  vcl::TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(vcl::TShortCut Value);
  TTBDisplayMode DisplayMode() const { return TTBDisplayMode(FDisplayMode); }
  void SetDisplayMode(TTBDisplayMode Value);

  // Options and inheritance: the effective options are Options plus, with InheritOptions, the
  // parent's effective options less the parent's MaskOptions.
  TTBItemOptions Options() const { return FOptions; }
  void SetOptions(TTBItemOptions Value);
  TTBItemOptions MaskOptions() const { return FMore ? FMore->MaskOptions : 0; }
  void SetMaskOptions(TTBItemOptions Value);
  bool InheritOptions() const { return FInheritOptions; }
  void SetInheritOptions(bool Value);
  TTBItemOptions EffectiveOptions() const;
  bool HasOption(TTBItemOptions Option) const { return (EffectiveOptions() & Option) != 0; }

  // What the item is to views (tbis* flags); item classes set them for their role.
  TTBItemStyle ItemStyle() const { return FItemStyle; }
  void SetItemStyle(TTBItemStyle Value);
  bool HasStyle(TTBItemStyle Flag) const { return (FItemStyle & Flag) != 0; }
  void SetStyleFlag(TTBItemStyle Flag, bool On);

  // Shows the children of another item in place of its own (an "&Edit" button on a toolbar
  // linked to the Edit menu). Links may chain; EInvalidOperation for a link that would lead
  // back to this item.
  TTBCustomItem* LinkSubitems() const { return FMore ? FMore->LinkSubitems : nullptr; }
  void SetLinkSubitems(TTBCustomItem* Value);
  // The item whose children this one shows: the end of its chain of links.
  TTBCustomItem* SubitemsSource();

  // ---- Notifications
  // Tells every view showing the item: repaint it, and with NeedResize measure and lay out
  // again.
  void Change(bool NeedResize);
  void RegisterObserver(TTBItemObserver* Observer);
  void UnregisterObserver(TTBItemObserver* Observer);
  TTBWeakRef<TTBCustomItem> Ref() const { return FLife.Ref(this); }
  // Has every view that shows the item raise the system's accessibility event for its viewer
  // (EVENT_OBJECT_STATECHANGE, NAMECHANGE, VALUECHANGE, SHOW, HIDE).
  void NotifyAccEvent(DWORD Event);

  // ---- Virtual operations
  // The viewer that shows this item in View.
  virtual std::unique_ptr<TTBItemViewer> CreateViewer(TTBView* View);
  // The window this item's children open in (made, not yet shown): a TTBPopupWindow.
  virtual TTBPopupWindow* CreatePopupWindow(TTBView* ParentView, TTBItemViewer* ParentViewer,
                                            bool PositionAsSubmenu, bool SelectFirst);
  // Opens the item's popup: Click, then OnPopup, then the popup window, shown, whose view builds
  // its viewers only now (a click may rebuild the children). Null when the item went meanwhile
  // or the factory made no window; the caller owns the window.
  virtual TTBPopupWindow* CreatePopup(TTBView* ParentView, TTBItemViewer* ParentViewer,
                                      bool PositionAsSubmenu, bool SelectFirst);
  // Rec arrives with the default placement (DefaultPopupPlacement); the base flips and clamps it
  // to the work area of the parent item's monitor.
  virtual void GetPopupPosition(TTBView* ParentView, TTBPopupWindow* PopupWindow,
                                TTBPopupPositionRec& Rec);
  // AutoCheck, then OnClick.
  virtual void Click();
  // The periodic update at idle time and before a popup measures: items that follow some
  // other state refresh themselves here.
  virtual void InitiateAction() {}
  // Fired when the item's popup is about to be built.
  virtual void DoPopup() {
    if (OnPopup) OnPopup(this);
  }
  virtual void DoSelect(TTBItemViewer* Viewer, bool Selecting) {
    if (OnSelect) OnSelect(this, Viewer, Selecting);
  }

 protected:
  // Items hear only of the components they asked free notification for (csFreeNotificationsOnly),
  // not of every other component their owner makes or frees.
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  virtual void DoClick() {
    if (OnClick) OnClick(this);
  }

 private:
  // What most items never have: children, observers, a hint, links; kept out of line, made
  // when first needed.
  struct TMore {
    std::vector<TTBCustomItem*> Items;
    std::vector<TTBItemObserver*> Observers;
    vcl::String Hint;
    int HelpContext = 0;
    TTBItemOptions MaskOptions = 0;
    TTBCustomItem* LinkSubitems = nullptr;
  };
  // The image lists and the links that hear of their changes, made when a list is set.
  struct TImageLinks {
    vcl::TCustomImageList* Images = nullptr;
    vcl::TCustomImageList* SubMenuImages = nullptr;
    vcl::TChangeLink ImagesLink, SubMenuImagesLink;
  };
  TMore& More();
  TImageLinks& ImageLinks();
  const std::vector<TTBCustomItem*>& Children() const;

  bool Observes(const TTBItemObserver* Observer) const;
  // Tells the observers of Item and of its parent about Item, each once.
  static void NotifyWithParent(TTBCustomItem* Item, TTBItemChange Change, bool NeedResize);
  // Tells this item's observers about Subject: this item or one of its children.
  void Notify(TTBCustomItem* Subject, TTBItemChange Change, bool NeedResize);
  // Tells the views of this item and of every item below it to measure again: what changes
  // with inherited options or images.
  void NotifySubtree();
  void ListChanged();
  void Detach(size_t Index);
  void SetImageList(bool SubMenu, vcl::TCustomImageList* Value);

  // In this order (the events last) the fields pack without gaps behind the component's.
  int FGroupIndex = 0;
  TTBCustomItem* FParent = nullptr;
  std::unique_ptr<TMore> FMore;
  std::unique_ptr<TImageLinks> FImageLinks;
  vcl::String FCaption;
  TTBLifeToken<TTBCustomItem> FLife;
  int FImageIndex = -1;
  TTBItemOptions FOptions = 0;
  TTBItemStyle FItemStyle = tbisSelectable;
  vcl::TShortCut FShortCut = vcl::scNone;
  uint8_t FDisplayMode = nbdmDefault;
  bool FChecked : 1 = false;
  bool FAutoCheck : 1 = false;
  bool FEnabled : 1 = true;
  bool FVisible : 1 = true;
  bool FInheritOptions : 1 = true;

 public:
  vcl::TEvent<vcl::TNotifyEvent> OnClick;
  vcl::TEvent<vcl::TNotifyEvent> OnPopup;
  vcl::TEvent<TTBSelectEvent> OnSelect;
};

// The item at the top of a toolbar's or popup menu's tree: never shown itself.
class TTBRootItem : public TTBCustomItem {
 public:
  VCL_CLASS(TTBRootItem)
  using TTBCustomItem::TTBCustomItem;
};

// A line between items; Blank keeps the room but draws nothing. Separators are not selectable.
class TTBSeparatorItem : public TTBCustomItem {
 public:
  VCL_CLASS(TTBSeparatorItem)
  explicit TTBSeparatorItem(vcl::TComponent* AOwner);
  bool Blank() const { return FBlank; }
  void SetBlank(bool Value);
  std::unique_ptr<TTBItemViewer> CreateViewer(TTBView* View) override;

 private:
  bool FBlank = false;
};

// The button at the end of a toolbar whose items do not all fit; its popup offers the hidden
// ones. Its hint, "More Buttons", is its tooltip and the name screen readers say.
class TTBChevronItem : public TTBCustomItem {
 public:
  VCL_CLASS(TTBChevronItem)
  explicit TTBChevronItem(vcl::TComponent* AOwner);
  std::unique_ptr<TTBItemViewer> CreateViewer(TTBView* View) override;
};

// ---- Popup placement -------------------------------------------------------------------------

// Fills in X and Y from the other fields: a submenu beside its parent item (at its right edge
// and top, less the popup's border so that the first row lines up), a drop-down below it, or to
// its right when the parent view is vertical.
void DefaultPopupPlacement(TTBPopupPositionRec& Rec, bool VerticalParent);

// Keeps the popup on the work area: a submenu that has no room on the right goes to the left of
// its parent, a drop-down without room below goes above it (left of it when the parent view is
// vertical), whichever side has more room when neither fits; then the bounds are clamped, the
// top left corner winning when the popup is bigger than the work area.
void FitPopupToWorkArea(TTBPopupPositionRec& Rec, const vcl::TRect& WorkArea, bool VerticalParent);

// The work area of the monitor nearest to a popup's parent item (screen coordinates).
vcl::TRect PopupWorkArea(const vcl::TRect& ParentItemRect);

}  // namespace tb
