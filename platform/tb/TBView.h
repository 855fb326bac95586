// Views: what a toolbar or a popup window shows. A view keeps one viewer per item it shows, lays
// them out, tracks which is hot, selected, pushed or open, and paints them.
//
// A window owns its view and forwards to it, in its own client coordinates:
//   WM_MOUSEMOVE -> MouseMove   WM_LBUTTONDOWN -> MouseDown   WM_LBUTTONUP -> MouseUp
//   WM_MOUSELEAVE -> MouseLeave (the view asks for it)   WM_MOUSEWHEEL -> MouseWheel
//   WM_KEYDOWN -> KeyDown   WM_CAPTURECHANGED, WM_CANCELMODE -> CaptureChanged, CancelCapture
//   WM_SETCURSOR -> GetCursor   CM_HINTSHOW -> HintShow
//   WM_PAINT -> Paint (which paints the whole client, background included, from the view's kept
//   picture: WM_ERASEBKGND erases nothing)
//   a size change -> SetLength (toolbars) or SetMaxHeight (menus), then UpdatePositions
//   its InitiateAction (the application's idle update) -> InitiateActions
// and reads Size after a layout (OnPositionsChanged tells it when one ran) to size itself. The
// window must not capture the mouse itself on a press: the view captures it for a viewer.
// The menu loop drives the views of a menu the same way, and sets InModalLoop on the root view
// while it runs.
#pragma once

#include <optional>
#include <vector>

#include "tb/TBAccessible.h"
#include "tb/TBBackBuffer.h"
#include "tb/TBLayout.h"
#include "tb/TBViewers.h"

namespace tb {

enum TTBViewStyle {
  tbvsToolbar,  // items follow each other along lines
  tbvsMenu      // one row per item
};

// The height of each scroll arrow's band of a menu taller than its room.
constexpr int tbScrollArrowHeight = 12;

enum TTBDoneActionKind { tbdaNone, tbdaClickItem };

// What the root view does once its menu loop ends (at once when there is no loop).
struct TTBDoneAction {
  TTBDoneActionKind Kind = tbdaNone;
  TTBWeakRef<TTBCustomItem> Item;
  bool Sound = false;  // play the system's menu-command sound
};

// Plays one of the system's sounds by its alias ("MenuCommand", "MenuPopup"), without waiting.
void PlaySystemSound(const wchar_t* Alias);

// The largest size the system lets a window have, the bound of every item's measure. Read once:
// asking takes trips to the window server under Wine. DisplayChanged reads it again.
vcl::TSize MaxWindowSize();
void DisplayChanged();

class TTBView : public vcl::TObject, private TTBItemObserver {
 public:
  VCL_CLASS(TTBView)
  // AWindow may be null: a view without a window never paints on its own and answers no
  // messages. AParentItem is the item whose children the view shows.
  TTBView(vcl::TWinControl* AWindow, TTBView* AParentView, TTBCustomItem* AParentItem,
          TTBViewStyle AStyle);
  ~TTBView() override;

  vcl::TWinControl* Window() const { return FWindow; }
  TTBView* ParentView() const { return FParentView; }
  TTBView* RootView();
  TTBCustomItem* ParentItem() const { return FParentItem; }
  bool IsToolbar() const { return FStyle == tbvsToolbar; }
  TTBWeakRef<TTBView> Ref() const { return FLife.Ref(this); }

  // ---- What is shown: [system-menu slot] + the parent item's children (embedded groups in
  // line, links followed, invisible items left out) + [buttons slot] + [chevron].
  TTBCustomItem* MDISystemMenuItem() const { return FMDISystemMenuItem; }
  void SetMDISystemMenuItem(TTBCustomItem* Value);
  TTBCustomItem* MDIButtonsItem() const { return FMDIButtonsItem; }
  void SetMDIButtonsItem(TTBCustomItem* Value);
  TTBCustomItem* ChevronItem() const { return FChevronItem; }
  void SetChevronItem(TTBCustomItem* Value);  // toolbars only
  int ViewerCount();
  TTBItemViewer* Viewers(int Index);  // EListError out of range
  TTBItemViewer* Find(const TTBCustomItem* Item);
  int IndexOf(const TTBItemViewer* Viewer);
  // Frees every viewer and makes new ones.
  void RecreateAllViewers();
  // The periodic update of the items shown (their InitiateAction), embedded groups and links
  // included, invisible items too.
  void InitiateActions();

  // ---- Layout
  TTBViewOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTBViewOrientation Value);
  TTBShrinkMode ShrinkMode() const { return FShrinkMode; }
  void SetShrinkMode(TTBShrinkMode Value);
  // Toolbars: the client length along the flow that wrapping, the chevron and right alignment
  // work in; none for as long as the items need. A new length places the viewers again with the
  // sizes they last measured, when next needed; only what moves repaints.
  std::optional<int> Length() const { return FLength; }
  void SetLength(std::optional<int> Value);
  // Menus: the tallest client allowed; a taller menu scrolls.
  std::optional<int> MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(std::optional<int> Value);
  int TopRow() const { return FTopRow; }
  void SetTopRow(int Value);
  bool Scrolling() const { return FScrolling; }
  bool CanScrollUp() const { return FScrolling && FTopRow > 0; }
  bool CanScrollDown() const { return FScrolling && FTopRow < FMaxTopRow; }
  const vcl::TRect& ScrollArrowRect(bool Up) const { return Up ? FUpArrowRect : FDownArrowRect; }
  // The view's font; viewers measure and paint with it. Defaults to the system's menu font.
  vcl::TFont* Font() const { return FFont.get(); }
  // The widths between the client edges and the items.
  virtual vcl::TRect GetMargins(TTBViewOrientation AOrientation);

  // Changes between BeginUpdate and EndUpdate lay out once, at the end, and what they repaint is
  // invalidated on the window then, in one call.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  // Marks the layout stale (it is redone when next needed) and repaints the window.
  void InvalidatePositions();
  // Measures every viewer with CalcSize and lays them out now.
  void UpdatePositions();
  // Lays out when the layout is stale: measuring again only when InvalidatePositions (or a
  // change of the list or the orientation) made the measures stale too.
  void ValidatePositions();
  // The client size the last layout takes, margins included.
  vcl::TSize Size() const { return FSize; }
  // Toolbars: the client size the view would take laid out in AOrientation with AShrinkMode and
  // ALength, computed without laying out the view or changing what it shows.
  vcl::TSize SizeFor(TTBViewOrientation AOrientation, TTBShrinkMode AShrinkMode,
                     std::optional<int> ALength);

  // ---- State
  TTBItemViewer* Selected() const { return FSelected; }
  // Selected by the mouse, which is over it.
  bool MouseOverSelected() const { return FMouseOverSelected; }
  // Any selectable viewer, disabled ones too; null deselects. Fires the items' OnSelect and
  // the new viewer's Entering; a keyboard selection in a scrolling menu is scrolled into view.
  void Select(TTBItemViewer* Viewer, bool ViaMouse);
  // The next viewer the keyboard can select after From (before it), round the end; from null
  // the first (last). Hidden viewers of a toolbar are skipped, rows and lines scrolled away are
  // not.
  TTBItemViewer* NextSelectable(TTBItemViewer* From, bool GoForward);
  // The viewer whose popup is open, which paints pushed.
  TTBItemViewer* OpenViewer() const { return FOpenViewer; }
  TTBPopupWindow* OpenPopupWindow() const { return FOpenPopupWindow; }
  // Opens Viewer's popup through its item's CreatePopup (Click, OnPopup, the window). A view has
  // one popup open at a time: while one is, the request is ignored (the menu loop closes popups
  // before it opens others). A toolbar view that runs a menu loop replaces it.
  virtual void OpenPopup(TTBItemViewer* Viewer, bool SelectFirst);
  // Told by the popup window when it goes.
  void PopupClosed();
  // The viewer the mouse is captured for (a button held down); null while a popup is open.
  TTBItemViewer* Capture() const { return FCapture; }
  void CaptureMouse(TTBItemViewer* Viewer);
  // Ends the capture (LosingCapture), releasing the window's mouse capture when the view took it.
  void CancelCapture();
  // Pushed: held down with the mouse over it, or its popup open.
  bool IsPushed(const TTBItemViewer* Viewer) const;
  bool InModalLoop() const { return FInModalLoop; }
  void SetInModalLoop(bool Value) { FInModalLoop = Value; }
  bool Customizing() const { return false; }
  // Accelerator underlines stay hidden until the keyboard is used (then ShowingAccelerators).
  bool HideAccelerators() const { return FHideAccelerators; }
  void SetHideAccelerators(bool Value);
  bool ShowingAccelerators() const { return FShowingAccelerators; }
  void SetShowingAccelerators(bool Value);
  // clNone: the window's colour (without a window the system's button face or menu colour).
  vcl::TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(vcl::TColor Value);

  // Records a click of Viewer's item on the root view, to run once when its menu loop ends; a
  // second request replaces the first. Menus ask for the menu-command sound.
  void ExecuteViewer(TTBItemViewer* Viewer);
  const TTBDoneAction& DoneAction() const { return FDoneAction; }
  // Forgets the recorded action: a release that keeps the menu open.
  void ClearDoneAction() { FDoneAction = {}; }
  // The recorded action runs without its sound.
  void MuteDoneAction() { FDoneAction.Sound = false; }
  // Runs the recorded action once and clears it; the item may have gone meanwhile.
  void RunDoneAction();

  // ---- Forwarded input, in the window's client coordinates. A press on a viewer is handled
  // (true) unless the viewer lets clicks pass through; after a release, or a key that executed
  // something, the done action runs at once when no menu loop is running.
  TTBItemViewer* ViewerFromPoint(vcl::TPoint P);
  void MouseMove(vcl::TPoint P);
  bool MouseDown(vcl::TShiftState Shift, vcl::TPoint P);
  void MouseUp(vcl::TPoint P);
  void MouseLeave();
  bool MouseWheel(int WheelDelta, vcl::TPoint P);
  // The selected viewer's KeyDown first; then the arrows along the flow, Home and End, Enter
  // (execute, or open a submenu selecting its first item) and F4 (open).
  bool KeyDown(WORD& Key, vcl::TShiftState Shift);
  // The window's mouse capture changed: a capture the view took and lost ends.
  void CaptureChanged();
  bool GetCursor(vcl::TPoint P, HCURSOR& Cursor);
  // Info.CursorPos in client coordinates; HintStr is cleared, and over a viewer CursorRect
  // becomes its rectangle and the viewer fills in the hint.
  void HintShow(vcl::THintInfo& Info);

  // ---- Painting
  // Paints UpdateRect of the client: the background, the viewers that meet it and a scrolling
  // menu's arrows. A view with a window keeps the picture it painted: what changed since (what
  // the view invalidated, or all after a layout) is painted into it, then the part asked for
  // is copied to DC. A paint that nothing changed for is one copy.
  void Paint(HDC DC, const vcl::TRect& UpdateRect);
  // Repaints one viewer without erasing.
  void Invalidate(TTBItemViewer* Viewer);
  // Repaints R (client coordinates) without erasing: for viewers that repaint a part of
  // themselves.
  void InvalidateArea(const vcl::TRect& R);
  // R was painted on the window directly: the kept picture paints it again when next needed.
  void PaintedOnWindow(const vcl::TRect& R);
  // What the view shows changed in a way it cannot see (the background behind it moved or
  // changed): the next paint paints the whole client. Invalidates nothing on the screen.
  void InvalidatePicture() { FPicture.InvalidateAll(); }
  bool HoldsPicture() const { return FPicture.Held(); }
  // The background under R (client coordinates): OnPaintBackground when assigned, else a fill
  // in BackgroundColor.
  virtual void PaintBackground(HDC DC, const vcl::TRect& R);
  std::function<void(HDC DC, const vcl::TRect& R)> OnPaintBackground;
  // For a window whose background around the viewers is not PaintBackground's: paints it under
  // R and answers true, and each viewer's cell then gets PaintBackground of its own. The base
  // answers false: PaintBackground fills R once.
  virtual bool PaintWindowBackground(HDC, const vcl::TRect&) { return false; }
  // After every layout.
  vcl::TNotifyEvent OnPositionsChanged;

  // The view's accessible object (TBAccessible.h), made on the first request.
  TTBAccessible* Accessible();
  bool HasAccessible() const { return bool(FAccessible); }

 protected:
  // The items to show, in order. The base takes the slots, the parent item's children and the
  // chevron, through AddItem.
  virtual void CollectItems(std::vector<TTBCustomItem*>& Items);
  // Adds Item, or for a visible embedded group its children in line; the view observes the
  // containers it walks. Each item and each container counts once, which also ends cycles of
  // embedded groups linked to their own ancestors.
  void AddItem(TTBCustomItem* Item, std::vector<TTBCustomItem*>& Items);
  void AddChildrenOf(TTBCustomItem* Container, std::vector<TTBCustomItem*>& Items);
  virtual void DoPositionsChanged() {
    if (OnPositionsChanged) OnPositionsChanged(this);
  }
  // Whether the view keeps its picture between paints; not when what it shows behind the items
  // may change without the view knowing.
  virtual bool KeepsPicture() { return true; }

 private:
  struct TCollecting;  // the state of one CollectItems run

  void ItemNotification(TTBCustomItem* Item, TTBItemChange Change, bool NeedResize) override;
  void ItemAccEvent(TTBCustomItem* Item, DWORD Event) override;
  void ValidateList();
  // Builds the list again, reusing viewers; Excluded (leaving its parent) and the children of
  // Cleared (all leaving it) are left out.
  void RebuildList(TTBCustomItem* Excluded, TTBCustomItem* Cleared = nullptr);
  // Observes exactly Items from now on.
  void Observe(const std::vector<TTBCustomItem*>& Items);
  // Observes Item at once: the view must hear of its end even before the list is built.
  void ObserveNow(TTBCustomItem* Item);
  TTBItemViewer* Lookup(const TTBCustomItem* Item) const;
  void ForgetViewer(TTBItemViewer* Viewer);
  // Item leaves while its owner frees it: its viewer goes, the layout waits.
  void DropViewerOf(TTBCustomItem* Item);
  // An item change: lays out again at once unless updates are suspended.
  void PositionsChanged();
  void ListChanged();
  bool Measure();
  bool MeasureInto(std::vector<TTBLayoutItem>& Measured);
  // The layout is stale, the measures are not.
  void PlacementChanged();
  // Places the viewers by their measures and repaints what moved, or with RepaintAll the whole
  // window.
  void Place(bool RepaintAll = false);
  void TakeScrollState(const TTBScrollState& State);
  void InitiateActionsOf(TTBCustomItem* Container, std::vector<TTBCustomItem*>& Visited);
  void InvalidateWindow();
  // Invalidates R on the window, or the whole client when R is null; inside an update only at
  // its end.
  void InvalidateOnWindow(const vcl::TRect* R, bool Erase);
  // At the end of an update: what its changes left to invalidate.
  void InvalidateUpdatedArea();
  // Paints R (client coordinates) into DC, whose device origin lies at Origin of the client.
  void Render(HDC DC, vcl::TPoint Origin, const vcl::TRect& R);
  void InvalidateHover(TTBItemViewer* Viewer);
  void KeepInView(TTBItemViewer* Viewer);
  void KeepLineInView(TTBItemViewer* Viewer, int Line);
  void TrackMouseLeave();
  void MouseOffViewers();
  void ReleaseOwnedCapture();
  void RunDoneActionUnlessLooping();
  vcl::TPoint ToViewer(const TTBItemViewer* Viewer, vcl::TPoint P) const;
  vcl::TColor EffectiveBackgroundColor() const;
  void ResetCanvasFont(vcl::TCanvas* Canvas) const;

  vcl::TWinControl* FWindow;
  TTBView* FParentView;
  TTBCustomItem* FParentItem;
  TTBViewStyle FStyle;
  TTBCustomItem* FMDISystemMenuItem = nullptr;
  TTBCustomItem* FMDIButtonsItem = nullptr;
  TTBCustomItem* FChevronItem = nullptr;

  std::vector<std::unique_ptr<TTBItemViewer>> FViewers;
  std::vector<TTBCustomItem*> FObserved;
  TCollecting* FCollecting = nullptr;
  bool FListValid = false;
  unsigned FListGeneration = 0;   // counts rebuilds: who walks the viewers sees one happen
  bool FChildrenChanged = false;  // since the last layout, for screen readers

  TTBViewOrientation FOrientation = tbvoHorizontal;
  TTBShrinkMode FShrinkMode = tbsmNone;
  std::optional<int> FLength, FMaxHeight;
  std::unique_ptr<vcl::TFont> FFont;
  int FMenuFontListener = 0;
  std::vector<TTBLayoutItem> FMeasured;  // the last CalcSize answers, one per viewer
  // The last sizes SizeFor worked out from them: a dock asks for the same ones each time it
  // arranges (the size the items need, and the size at its length).
  struct TSizeAnswer {
    TTBToolbarLayoutParams Params;
    vcl::TSize Size;
  };
  std::vector<TSizeAnswer> FSizeAnswers;
  bool FMeasuresValid = false;           // they hold for the list, orientation, font and theme
  bool FPositionsValid = false;
  bool FLayingOut = false;
  int FUpdateCount = 0;
  // What the changes of an update invalidated, for the window when it ends.
  bool FUpdateInvalidatesAll = false, FUpdateErases = false;
  vcl::TRect FUpdateInvalidArea;
  vcl::TSize FSize;
  int FTopRow = 0, FMaxTopRow = 0;
  int FWheelRemainder = 0;  // wheel delta short of a notch, kept for the next one
  bool FScrolling = false;
  vcl::TRect FUpArrowRect, FDownArrowRect, FRowsRect;
  std::vector<int> FLines;  // toolbars: the line of each viewer

  TTBItemViewer* FSelected = nullptr;
  bool FMouseOverSelected = false;
  TTBItemViewer* FOpenViewer = nullptr;
  TTBPopupWindow* FOpenPopupWindow = nullptr;
  TTBItemViewer* FCapture = nullptr;
  bool FCaptureInside = false;   // the mouse is over the captured viewer: it paints pushed
  bool FOwnsCapture = false;     // the view took the window's mouse capture
  bool FMouseDownOnMenu = true;  // the root's record of the last press, for the release
  bool FPressPending = false;    // a press is being handled (its popup's loop may be running)
  vcl::TPoint FPressPoint;       // where it was, on the screen
  bool FInModalLoop = false;
  bool FHideAccelerators = false, FShowingAccelerators = false;
  vcl::TColor FBackgroundColor = vcl::clNone;
  vcl::UniqueBrush FBackgroundBrush;
  COLORREF FBackgroundBrushColor = 0;
  TTBDoneAction FDoneAction;
  TTBBackBuffer FPicture;
  TTBAccessibleHolder FAccessible;
  TTBLifeToken<TTBView> FLife;
};

}  // namespace tb
