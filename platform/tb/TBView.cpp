/*
 * Keeps a flat list of viewers for the visible items under a root item, measures and places them,
 * paints them and routes mouse and keys to them. The work has three stages, each with its own
 * valid flag: the list, the measures and the positions. A change clears the flags it affects, and
 * the next query or the end of an update redoes what is missing. Handlers called on the way may
 * free items, viewers or the view itself, so weak references are taken before such calls and
 * tested after them. Views of nested popups are chained to a root view, which holds the press
 * state and the pending click.
 */
#include "tb/TBView.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>

#include "tb/TBPopup.h"
#include "tb/TBText.h"

namespace tb {

using vcl::TPoint;
using vcl::TRect;

// SND_ASYNC lets the call return while the sound plays, and SND_NODEFAULT keeps an alias with no
// sound assigned silent instead of playing the default beep.
void PlaySystemSound(const wchar_t* Alias) {
  using TPlaySound = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
  // Looked up on the first call and kept for the life of the process, a null result included:
  // without the library or the function, later calls do nothing and do not try again.
  static const TPlaySound play = [] {
    HMODULE winmm = LoadLibraryW(L"winmm.dll");
    return winmm ? reinterpret_cast<TPlaySound>(
                       reinterpret_cast<void*>(GetProcAddress(winmm, "PlaySoundW")))
                 : nullptr;
  }();
  if (play) play(Alias, nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT);
}

namespace {

// GDI brushes need a real RGB value, while a vcl::TColor may name a system colour such as
// clBtnFace.
COLORREF Rgb(vcl::TColor Color) { return COLORREF(vcl::ColorToRGB(Color)); }

// Brings an offset into 0 to 7, the phase of an 8 pixel brush pattern. The remainder keeps its
// sign in C++, hence the added 8: offset 10 gives -2, then 6; offset -3 gives 3.
int BrushOrigin(int Offset) { return ((-Offset) % 8 + 8) % 8; }

}  // namespace

// What one RebuildList pass shares with AddItem and AddChildrenOf. It lives on that method's stack
// and FCollecting points at it only while items are collected. Items keeps an item from getting
// two viewers, Containers keeps a container from being walked twice, and Observed may hold
// duplicates, which Observe removes.
struct TTBView::TCollecting {
  TTBCustomItem* Excluded = nullptr;
  TTBCustomItem* Cleared = nullptr;  // its children are all leaving it
  std::unordered_set<const TTBCustomItem*> Items, Containers;
  std::vector<TTBCustomItem*> Observed;
};

// ---- Life ----------------------------------------------------------------------------------

TTBView::TTBView(vcl::TWinControl* AWindow, TTBView* AParentView, TTBCustomItem* AParentItem,
                 TTBViewStyle AStyle)
    : FWindow(AWindow),
      FParentView(AParentView),
      FParentItem(AParentItem),
      FStyle(AStyle),
      FFont(std::make_unique<vcl::TFont>()) {
  // The system's menu font, followed when it changes.
  FFont->Assign(MenuFont());
  // Set after the first Assign, so filling in the font during construction invalidates nothing.
  // Later changes void the measures, which depend on the font.
  FFont->OnChange = [this](vcl::TObject*) { InvalidatePositions(); };
  FMenuFontListener = AddMenuFontListener([this] { FFont->Assign(MenuFont()); });
  ObserveNow(FParentItem);
}

// A popup still open goes with the view (and the popups opened from it with the popup).
TTBView::~TTBView() {
  // The listener goes first because its callback captures this view. The viewer pointers are
  // cleared before the popup is deleted, so that whatever its end calls back finds no selection,
  // capture or open viewer here.
  RemoveMenuFontListener(FMenuFontListener);
  FSelected = FCapture = FOpenViewer = nullptr;
  delete std::exchange(FOpenPopupWindow, nullptr);
  ReleaseOwnedCapture();
  for (TTBCustomItem* item : FObserved) item->UnregisterObserver(this);
}

// Climbs to the view without a parent. The done action, the press state and the modal loop test
// are read from that one view, so a popup and the bar it came from agree on them.
TTBView* TTBView::RootView() {
  TTBView* view = this;
  while (view->FParentView) view = view->FParentView;
  return view;
}

// ---- The list of viewers -------------------------------------------------------------------

void TTBView::ObserveNow(TTBCustomItem* Item) {
  // Registers at once instead of at the next rebuild, so that the destruction of an item in a slot
  // is heard even before the list is built. FObserved holds no duplicates, which keeps one
  // registration to one unregistration.
  if (!Item || std::find(FObserved.begin(), FObserved.end(), Item) != FObserved.end()) return;
  Item->RegisterObserver(this);
  FObserved.push_back(Item);
}

// The former item stays observed until the rebuild that ListChanged brings on, where Observe drops
// it unless the list still needs it. The two setters below work the same way.
void TTBView::SetMDISystemMenuItem(TTBCustomItem* Value) {
  if (Value == FMDISystemMenuItem) return;
  FMDISystemMenuItem = Value;
  ObserveNow(Value);
  ListChanged();
}

void TTBView::SetMDIButtonsItem(TTBCustomItem* Value) {
  if (Value == FMDIButtonsItem) return;
  FMDIButtonsItem = Value;
  ObserveNow(Value);
  ListChanged();
}

void TTBView::SetChevronItem(TTBCustomItem* Value) {
  if (Value == FChevronItem) return;
  FChevronItem = Value;
  ObserveNow(Value);
  ListChanged();
}

int TTBView::ViewerCount() {
  ValidateList();
  return int(FViewers.size());
}

// The view keeps ownership of the viewer. The pointer may dangle after the next rebuild, so take a
// Ref before calling code that can change items.
TTBItemViewer* TTBView::Viewers(int Index) {
  ValidateList();
  vcl::CheckIndex(Index, int(FViewers.size()));
  return FViewers[size_t(Index)].get();
}

// Searches the list as it stands, without rebuilding it, so it can be used while a change is being
// announced. Find is the variant that brings the list up to date first.
TTBItemViewer* TTBView::Lookup(const TTBCustomItem* Item) const {
  for (const auto& viewer : FViewers)
    if (viewer->Item() == Item) return viewer.get();
  return nullptr;
}

TTBItemViewer* TTBView::Find(const TTBCustomItem* Item) {
  ValidateList();
  return Lookup(Item);
}

// Compares addresses only and gives -1 for a viewer that is not in the list, null included.
int TTBView::IndexOf(const TTBItemViewer* Viewer) {
  ValidateList();
  for (size_t i = 0; i < FViewers.size(); ++i)
    if (FViewers[i].get() == Viewer) return int(i);
  return -1;
}

void TTBView::ValidateList() {
  if (!FListValid) RebuildList(nullptr);
}

// The order here is the order of the viewers, and so of layout, painting and arrow keys: system
// menu item, children, window buttons, chevron. A view that is not a toolbar leaves the chevron
// out.
void TTBView::CollectItems(std::vector<TTBCustomItem*>& Items) {
  if (FMDISystemMenuItem) AddItem(FMDISystemMenuItem, Items);
  if (FParentItem) AddChildrenOf(FParentItem, Items);
  if (FMDIButtonsItem) AddItem(FMDIButtonsItem, Items);
  if (FChevronItem && IsToolbar()) AddItem(FChevronItem, Items);
}

// An item found among a walked container's children is heard of through the container.
void TTBView::AddItem(TTBCustomItem* Item, std::vector<TTBCustomItem*>& Items) {
  // Works only inside a RebuildList pass, which sets FCollecting. An embedded group gets no viewer
  // of its own: its children are added in its place, to whatever depth groups are nested.
  vcl::Assert(FCollecting != nullptr, L"TBView");
  if (Item == FCollecting->Excluded || !Item->Visible()) return;
  // The children of a container being cleared may still be found through it or through a link to
  // it, so they are left out by their parent.
  if (FCollecting->Cleared && Item->Parent() == FCollecting->Cleared) return;
  if (Item->HasStyle(tbisEmbeddedGroup)) {
    AddChildrenOf(Item, Items);
  } else if (FCollecting->Items.insert(Item).second) {
    Items.push_back(Item);
    if (!Item->Parent() || !FCollecting->Containers.count(Item->Parent()))
      FCollecting->Observed.push_back(Item);
  }
}

void TTBView::AddChildrenOf(TTBCustomItem* Container, std::vector<TTBCustomItem*>& Items) {
  vcl::Assert(FCollecting != nullptr, L"TBView");
  // Every link of the chain is observed, since a change in any one of them can alter which
  // children show here.
  for (TTBCustomItem* link = Container; link; link = link->LinkSubitems())
    FCollecting->Observed.push_back(link);
  TTBCustomItem* source = Container->SubitemsSource();
  // A source walked before adds nothing. This ends a cycle of links or groups, and two groups
  // linked to the same children show them once, at the first place.
  if (!FCollecting->Containers.insert(source).second) return;
  for (int i = 0; i < source->Count(); ++i) AddItem(source->Items(i), Items);
}

// Collects the wanted items, then carries over the viewers of those that stay, so they keep their
// state, and creates viewers for the new ones. Excluded and Cleared name what is on its way out of
// the tree and must not get a viewer again.
void TTBView::RebuildList(TTBCustomItem* Excluded, TTBCustomItem* Cleared) {
  TCollecting collecting;
  collecting.Excluded = Excluded;
  collecting.Cleared = Cleared;
  std::vector<TTBCustomItem*> items;
  FCollecting = &collecting;
  // FCollecting points at a local variable, so it has to be reset on an exception too.
  try {
    CollectItems(items);
  } catch (...) {
    FCollecting = nullptr;
    throw;
  }
  FCollecting = nullptr;

  // Screen readers hear of children that came, went or moved; not of the first list.
  const bool sameChildren = std::equal(
      items.begin(), items.end(), FViewers.begin(), FViewers.end(),
      [](const TTBCustomItem* Item, const auto& Viewer) { return Viewer->Item() == Item; });
  if (FListGeneration > 0 && !sameChildren) FChildrenChanged = true;
  std::unordered_map<const TTBCustomItem*, std::unique_ptr<TTBItemViewer>> old;
  old.reserve(FViewers.size());
  for (auto& viewer : FViewers) old.emplace(viewer->Item(), std::move(viewer));
  FViewers.clear();
  FViewers.reserve(items.size());
  // MeasureInto and Render compare this counter after calling a viewer and stop when it has moved,
  // because their viewer pointers and indexes may no longer hold.
  ++FListGeneration;
  FListValid = true;
  FMeasuresValid = FPositionsValid = false;
  try {
    for (TTBCustomItem* item : items) {
      auto it = old.find(item);
      if (it != old.end()) {
        FViewers.push_back(std::move(it->second));
        old.erase(it);
      } else {
        FViewers.push_back(item->CreateViewer(this));
      }
    }
  } catch (...) {
    // What is left in old is freed as the exception leaves, so the view lets go of it first.
    // Viewers already moved to FViewers stay there, and the cleared flag makes the next query
    // build the list again.
    for (auto& [item, viewer] : old) ForgetViewer(viewer.get());
    FListValid = false;
    throw;
  }
  // These viewers are freed when old goes out of scope at the end of this method. They are still
  // alive here, which ForgetViewer needs to call LosingCapture.
  for (auto& [item, viewer] : old) ForgetViewer(viewer.get());

  // Slots are observed even when their item is hidden and so was not collected; otherwise the view
  // would not hear when it is shown or destroyed.
  for (TTBCustomItem* slot : {FParentItem, FMDISystemMenuItem, FMDIButtonsItem, FChevronItem})
    if (slot) collecting.Observed.push_back(slot);
  Observe(collecting.Observed);
}

// Applies only the difference: an item in both sets keeps its registration, and going through sets
// removes duplicates. The order of FObserved is therefore arbitrary.
void TTBView::Observe(const std::vector<TTBCustomItem*>& Items) {
  const std::unordered_set<TTBCustomItem*> next(Items.begin(), Items.end());
  const std::unordered_set<TTBCustomItem*> previous(FObserved.begin(), FObserved.end());
  for (TTBCustomItem* item : FObserved)
    if (!next.count(item)) item->UnregisterObserver(this);
  FObserved.assign(next.begin(), next.end());
  for (TTBCustomItem* item : FObserved)
    if (!previous.count(item)) item->RegisterObserver(this);
}

// A viewer about to be freed: nothing may point at it afterwards.
void TTBView::ForgetViewer(TTBItemViewer* Viewer) {
  if (FSelected == Viewer) {
    FSelected = nullptr;
    FMouseOverSelected = false;
  }
  // Only the viewer is let go. FOpenPopupWindow stays set, so a popup still open can be closed
  // later.
  if (FOpenViewer == Viewer) FOpenViewer = nullptr;
  if (FCapture == Viewer) {
    // Cleared before the capture is released: releasing makes the system send WM_CAPTURECHANGED,
    // and CaptureChanged then finds nothing to cancel.
    FCapture = nullptr;
    ReleaseOwnedCapture();
    Viewer->LosingCapture();
  }
}

// What a rebuild without Item would make, in one step for a plain item: its one viewer goes,
// searched from the end (owners free the items they made last first).
void TTBView::DropViewerOf(TTBCustomItem* Item) {
  // An embedded group stands for a whole run of viewers and an item in a slot is placed by
  // CollectItems, so both take a full rebuild. Anything else has at most one viewer, which can be
  // cut out of the list.
  const bool inSlot = Item == FMDISystemMenuItem || Item == FMDIButtonsItem || Item == FChevronItem;
  if (Item->HasStyle(tbisEmbeddedGroup) || inSlot) {
    RebuildList(Item);
  } else {
    for (size_t i = FViewers.size(); i-- > 0;) {
      if (FViewers[i]->Item() != Item) continue;
      ForgetViewer(FViewers[i].get());
      FViewers.erase(FViewers.begin() + std::ptrdiff_t(i));
      ++FListGeneration;
      FChildrenChanged = true;
      break;
    }
  }
  // Unlike PositionsChanged this does not lay out now, so an owner freeing a hundred items causes
  // no hundred layouts.
  InvalidatePositions();
}

// RebuildList would reuse the viewers of items that stay. Emptying the list first makes each item
// create its viewer anew.
void TTBView::RecreateAllViewers() {
  for (auto& viewer : FViewers) ForgetViewer(viewer.get());
  FViewers.clear();
  FListValid = false;
  PositionsChanged();
}

void TTBView::ItemNotification(TTBCustomItem* Item, TTBItemChange Change, bool NeedResize) {
  switch (Change) {
    case tbicChanged:
      // Without a change of size only the viewer's own rectangle is repainted. If the list is
      // invalid nothing is looked up, since the layout still to come repaints the whole window.
      if (NeedResize)
        PositionsChanged();
      else if (TTBItemViewer* viewer = FListValid ? Lookup(Item) : nullptr)
        Invalidate(viewer);
      return;
    case tbicListChanged:
      ListChanged();
      return;
    case tbicRemoving:
      // An owner freeing what it owns takes the items one by one: each drops its viewer, and
      // the view lays out once, when next needed.
      if (Item->HasState(vcl::csFreedByOwner)) return DropViewerOf(Item);
      // Rebuilt right away instead of being marked invalid: a viewer refers to its item and has to
      // go before the item does.
      RebuildList(Item);
      PositionsChanged();
      return;
    case tbicClearing:
      RebuildList(nullptr, Item);
      PositionsChanged();
      return;
    case tbicDestroying:
      // The dying item is taken off FObserved before the rebuild, so that Observe does not
      // unregister from it a second time, and out of the slots, so that the rebuild does not
      // observe it again. With its parent item gone the view lives on without those children.
      Item->UnregisterObserver(this);
      FObserved.erase(std::remove(FObserved.begin(), FObserved.end(), Item), FObserved.end());
      for (TTBCustomItem** slot :
           {&FParentItem, &FMDISystemMenuItem, &FMDIButtonsItem, &FChevronItem})
        if (*slot == Item) *slot = nullptr;
      RebuildList(Item);
      PositionsChanged();
      return;
  }
}

void TTBView::ListChanged() {
  FListValid = false;
  PositionsChanged();
}

// Between BeginUpdate and EndUpdate, or while a layout is measuring, the flags are only cleared:
// EndUpdate or the next query does the work, once for however many changes.
void TTBView::PositionsChanged() {
  InvalidatePositions();
  if (FUpdateCount == 0 && !FLayingOut) UpdatePositions();
}

void TTBView::InitiateActions() {
  // One update around the whole walk, so that items changing their captions or visibility bring on
  // one layout at its end. The guard ends the update on an exception as well.
  BeginUpdate();
  struct TEnd {
    TTBView* View;
    ~TEnd() { View->EndUpdate(); }
  } end{this};
  // Shared by the walks below, so a container reached from several places is walked once.
  std::vector<TTBCustomItem*> visited;
  for (TTBCustomItem* slot : {FMDISystemMenuItem, FMDIButtonsItem}) {
    if (!slot) continue;
    // InitiateAction may free the very item it is called on, so its style is read only if it is
    // still there.
    const TTBWeakRef<TTBCustomItem> alive = slot->Ref();
    slot->InitiateAction();
    if (alive && slot->HasStyle(tbisEmbeddedGroup)) InitiateActionsOf(slot, visited);
  }
  if (FParentItem) InitiateActionsOf(FParentItem, visited);
}

// Items may rebuild their siblings or themselves in InitiateAction (a window list): the walk
// rereads the container after each call.
void TTBView::InitiateActionsOf(TTBCustomItem* Container, std::vector<TTBCustomItem*>& Visited) {
  TTBCustomItem* source = Container->SubitemsSource();
  if (std::find(Visited.begin(), Visited.end(), source) != Visited.end()) return;
  Visited.push_back(source);
  // The source may be freed by one of its own children's actions. The loop tests this before it
  // reads the count again.
  const TTBWeakRef<TTBCustomItem> alive = source->Ref();
  for (int i = 0; alive && i < source->Count(); ++i) {
    TTBCustomItem* child = source->Items(i);
    const TTBWeakRef<TTBCustomItem> childAlive = child->Ref();
    child->InitiateAction();
    if (childAlive && child->HasStyle(tbisEmbeddedGroup)) InitiateActionsOf(child, Visited);
  }
}

// ---- Layout --------------------------------------------------------------------------------

void TTBView::SetOrientation(TTBViewOrientation Value) {
  // Viewers read the orientation in CalcSize, so the measures go as well. Shrink mode, length and
  // maximum height only affect the placing and keep them.
  if (Value == FOrientation) return;
  FOrientation = Value;
  InvalidatePositions();
}

void TTBView::SetShrinkMode(TTBShrinkMode Value) {
  if (Value == FShrinkMode) return;
  FShrinkMode = Value;
  PlacementChanged();
  InvalidateWindow();
}

// The window's size change that brings a new length repaints what the new layout moves.
void TTBView::SetLength(std::optional<int> Value) {
  if (Value == FLength) return;
  FLength = Value;
  PlacementChanged();
}

void TTBView::SetMaxHeight(std::optional<int> Value) {
  if (Value == FMaxHeight) return;
  FMaxHeight = Value;
  PlacementChanged();
  InvalidateWindow();
}

void TTBView::SetTopRow(int Value) {
  if (Value == FTopRow) return;
  FTopRow = Value;
  // With no valid layout the new row is only stored and takes effect when the next one is made.
  if (!FPositionsValid) return InvalidatePositions();
  Place();
  DoPositionsChanged();
}

TRect TTBView::GetMargins(TTBViewOrientation) { return {}; }

void TTBView::EndUpdate() {
  vcl::Assert(FUpdateCount > 0, L"TBView");
  // Updates nest, and only the outermost end lays out and repaints.
  if (--FUpdateCount > 0) return;
  // What the layout's handlers do may free the view.
  const TTBWeakRef<TTBView> self = Ref();
  // The areas gathered during the update are invalidated even when the layout throws. Otherwise
  // those parts of the window would keep showing their old content.
  try {
    ValidatePositions();
  } catch (...) {
    if (self) InvalidateUpdatedArea();
    throw;
  }
  if (self) InvalidateUpdatedArea();
}

void TTBView::InvalidatePositions() {
  FMeasuresValid = FPositionsValid = false;
  InvalidateWindow();
}

// Leaves FMeasuresValid alone, so the next ValidatePositions places the viewers again without
// calling CalcSize on each of them. It repaints nothing itself; callers that need that invalidate
// the window.
void TTBView::PlacementChanged() { FPositionsValid = false; }

void TTBView::ValidatePositions() {
  ValidateList();
  if (FPositionsValid) return;
  // Measures count only when there is one for each viewer: DropViewerOf can shorten the list
  // without touching FMeasured.
  if (!FMeasuresValid || FMeasured.size() != FViewers.size()) return UpdatePositions();
  if (FLayingOut) return;
  // Set before placing, so that a change made by a handler of DoPositionsChanged can clear it
  // again and is not lost.
  FPositionsValid = true;
  Place();
  DoPositionsChanged();
}

// A change that arrives while the viewers are measured leaves the layout invalid again.
void TTBView::UpdatePositions() {
  ValidateList();
  if (FLayingOut) return;
  {
    // A viewer's CalcSize may ask the view for positions or sizes. The flag stops that from
    // starting a layout inside the layout. The block ends before the event and the handlers below,
    // so these may lay out again, and the guard resets the flag on an exception too.
    FLayingOut = true;
    struct TDone {
      bool& Flag;
      ~TDone() { Flag = false; }
    } done{FLayingOut};
    FMeasuresValid = FPositionsValid = true;
    // False means the list was rebuilt while measuring. Placing would then pair viewers with the
    // measures of others, so the layout is left for the next query.
    if (!Measure()) {
      FMeasuresValid = FPositionsValid = false;
      return;
    }
    Place(true);
  }
  // Once per layout, however many children an update brought.
  if (std::exchange(FChildrenChanged, false)) NotifyViewEvent(this, EVENT_OBJECT_REORDER);
  DoPositionsChanged();
}

namespace {
vcl::TSize& KnownMaxWindowSize() {
  static vcl::TSize size{};
  return size;
}
}  // namespace

// The answer is kept until DisplayChanged resets it to zero, which stands for not asked yet.
vcl::TSize MaxWindowSize() {
  vcl::TSize& size = KnownMaxWindowSize();
  if (size.cx <= 0 || size.cy <= 0)
    size = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  return size;
}

void DisplayChanged() {
  KnownMaxWindowSize() = {};
  TTBBackBuffer::ReleaseAll();
}

// A viewer's CalcSize may change items; when that rebuilt the list, the measures are void and
// the layout stays invalid for the next time it is needed.
bool TTBView::Measure() {
  // The kept answers were computed from the old contents of FMeasured.
  FSizeAnswers.clear();
  return MeasureInto(FMeasured);
}

// Fills one record per viewer, in list order. A memory DC is enough to measure text, so the window
// needs no handle yet. When the result is false the records are incomplete and must not be used.
bool TTBView::MeasureInto(std::vector<TTBLayoutItem>& Measured) {
  vcl::UniqueDC dc(CreateCompatibleDC(nullptr));
  vcl::TCanvas canvas;
  canvas.SetHandle(dc.Get());
  const unsigned generation = FListGeneration;
  // No item is larger than a window can be: larger answers would overflow the layout's sums.
  const vcl::TSize largest = MaxWindowSize();
  Measured.assign(FViewers.size(), {});
  for (size_t i = 0; i < FViewers.size(); ++i) {
    TTBItemViewer* viewer = FViewers[i].get();
    ResetCanvasFont(&canvas);
    int w = 0, h = 0;
    viewer->CalcSize(&canvas, w, h);
    // Tested before anything else is read: after a rebuild this viewer may have been freed.
    if (generation != FListGeneration) return false;
    w = std::clamp(w, 0, largest.cx);
    h = std::clamp(h, 0, largest.cy);
    const TTBCustomItem* item = viewer->Item();
    TTBLayoutKind kind = tblkItem;
    if (item == FChevronItem)
      kind = tblkChevron;
    else if (dynamic_cast<const TTBSeparatorItem*>(item))
      kind = tblkSeparator;
    Measured[i] = {.Size = {w, h},
                    .Kind = kind,
                    .Stretch = item->HasStyle(tbisStretch),
                    .RightAlign = item->HasStyle(tbisRightAlign),
                    .NoLineBreak = item->HasStyle(tbisNoLineBreak)};
  }
  return true;
}

// Answers how large the view would be under other conditions without changing the current layout.
// ValidateList may still rebuild the list. The maximum height and the scroll position play no part
// in the answer.
vcl::TSize TTBView::SizeFor(TTBViewOrientation AOrientation, TTBShrinkMode AShrinkMode,
                            std::optional<int> ALength) {
  ValidateList();
  std::vector<TTBLayoutItem> other;
  const std::vector<TTBLayoutItem>* measured = &FMeasured;
  if (!FMeasuresValid || FMeasured.size() != FViewers.size() || AOrientation != FOrientation) {
    // Measuring again from within a measurement could recurse without end.
    if (FLayingOut) return FSize;  // asked while measuring: the answer of the last layout
    // The viewers measure as they would stand: they read the view's orientation.
    struct TRestore {
      TTBView* View;
      TTBViewOrientation Orientation;
      ~TRestore() {
        View->FOrientation = Orientation;
        View->FLayingOut = false;
      }
    } restore{this, FOrientation};
    FOrientation = AOrientation;
    FLayingOut = true;
    if (!MeasureInto(other)) return FSize;
    measured = &other;
  }
  const TTBToolbarLayoutParams params{AOrientation, AShrinkMode, GetMargins(AOrientation), ALength};
  // An answer from temporary measures is not kept, because FSizeAnswers belongs to FMeasured and
  // its parameters would later be matched against that.
  if (measured == &other) return LayoutToolbar(params, other).Size;
  for (const TSizeAnswer& answer : FSizeAnswers)
    if (answer.Params == params) return answer.Size;
  constexpr size_t kSizeAnswersKept = 4;
  // The oldest answer makes room: after questions A, B, C and D, a new question E drops A.
  if (FSizeAnswers.size() == kSizeAnswersKept) FSizeAnswers.erase(FSizeAnswers.begin());
  FSizeAnswers.push_back({params, LayoutToolbar(params, FMeasured).Size});
  return FSizeAnswers.back().Size;
}

void TTBView::TakeScrollState(const TTBScrollState& State) {
  FScrolling = State.Scrolling;
  // The row the layout answers with replaces the one it was given, which may differ from what
  // SetTopRow asked for.
  FTopRow = State.TopRow;
  FMaxTopRow = State.MaxTopRow;
  FUpArrowRect = State.UpArrowRect;
  FDownArrowRect = State.DownArrowRect;
  FRowsRect = State.RowsRect;
}

// Runs the layout on the existing measures and hands the results to the viewers. RepaintAll is set
// after a fresh measurement, when a viewer may look different though its rectangle is the same;
// otherwise only what moved is repainted.
void TTBView::Place(bool RepaintAll) {
  const TRect margins = GetMargins(FOrientation);
  const bool wasScrolling = FScrolling;
  const int oldTopRow = FTopRow;
  const TRect oldRows = FRowsRect;
  std::vector<TTBLayoutViewer> placed;
  if (IsToolbar()) {
    TTBToolbarLayout layout = LayoutToolbar(
        {FOrientation, FShrinkMode, margins, FLength, FMaxHeight, tbScrollArrowHeight, FTopRow},
        FMeasured);
    placed = std::move(layout.Viewers);
    FSize = layout.Size;
    TakeScrollState(layout);
    // Keeps the line of each viewer for KeepLineInView. Only toolbars fill it, since a menu
    // scrolls by the index of the viewer.
    FLines.resize(placed.size());
    for (size_t i = 0; i < placed.size(); ++i) FLines[i] = placed[i].Line;
  } else {
    TTBMenuLayout layout =
        LayoutMenu({margins, FMaxHeight, tbScrollArrowHeight, FTopRow}, FMeasured);
    placed = std::move(layout.Viewers);
    FSize = layout.Size;
    TakeScrollState(layout);
    // Buttons in a menu keep their own width; a separator runs across the menu all the same.
    for (size_t i = 0; i < placed.size(); ++i)
      if (placed[i].Placement != tbvpHidden && FViewers[i]->IsToolbarSize() &&
          FMeasured[i].Kind != tblkSeparator)
        placed[i].BoundsRect.Right = placed[i].BoundsRect.Left + FMeasured[i].Size.cx;
  }
  // What a viewer that moves, turns up, goes or changes its kind of line covered before and
  // covers now.
  TRect moved;
  // Old and new rectangles are both gathered: a viewer moving from 10-30 to 40-60 marks 10-60, so
  // its old place is wiped too. A hidden viewer has an empty rectangle.
  for (size_t i = 0; i < placed.size(); ++i) {
    TTBItemViewer& viewer = *FViewers[i];
    const TTBLayoutViewer& p = placed[i];
    const bool shown = p.Placement != tbvpHidden, clipped = p.Placement == tbvpClipped;
    const TRect bounds = shown ? p.BoundsRect : TRect();
    if (shown != viewer.FShown || clipped != viewer.FClipped || bounds != viewer.FBoundsRect ||
        p.LineSeparator != viewer.FLineSeparator) {
      moved = Union(Union(moved, viewer.FBoundsRect), bounds);
    }
    viewer.FShown = shown;
    viewer.FClipped = clipped;
    viewer.FBoundsRect = bounds;
    viewer.FLineSeparator = p.LineSeparator;
  }
  // The scroll arrows and the band between them span the view. Turned captions come out a pixel
  // apart when painted at another place in the paint's buffer: a vertical view repaints whole.
  const bool vertical = IsToolbar() && FOrientation == tbvoVertical;
  if (RepaintAll || FScrolling || wasScrolling != FScrolling || oldTopRow != FTopRow ||
      oldRows != FRowsRect || (vertical && !moved.IsEmpty()))
    InvalidateWindow();
  else if (!moved.IsEmpty()) {
    FPicture.Invalidate(moved);
    InvalidateOnWindow(&moved, true);
  }
}

// ---- Selection, popups, capture -----------------------------------------------------------

void TTBView::Select(TTBItemViewer* Viewer, bool ViaMouse) {
  if (Viewer == FSelected) {
    // The same viewer again: only the way it is held changes. The item is not told a second time,
    // but the keyboard still scrolls it into view.
    if (Viewer && FMouseOverSelected != ViaMouse) {
      FMouseOverSelected = ViaMouse;
      InvalidateHover(Viewer);
    }
    if (Viewer && !ViaMouse) KeepInView(Viewer);
    return;
  }
  TTBItemViewer* old = FSelected;
  FSelected = Viewer;
  // Remembered for MouseOffViewers, which ends a selection made by the mouse and leaves one made
  // by the keyboard.
  FMouseOverSelected = Viewer && ViaMouse;
  if (old) InvalidateHover(old);
  if (Viewer) {
    InvalidateHover(Viewer);
    if (!ViaMouse) KeepInView(Viewer);
    // Outside a menu loop, passing the mouse over a button is mere hovering and is not reported to
    // screen readers as a move of the focus.
    if (!ViaMouse || RootView()->InModalLoop()) NotifyViewEvent(this, EVENT_OBJECT_FOCUS, Viewer);
  }
  // The events may free items and with them viewers, or the view itself.
  const TTBWeakRef<TTBView> self = Ref();
  const TTBWeakRef<TTBItemViewer> oldAlive = old ? old->Ref() : TTBWeakRef<TTBItemViewer>();
  const TTBWeakRef<TTBItemViewer> alive = Viewer ? Viewer->Ref() : TTBWeakRef<TTBItemViewer>();
  // The old item hears first, then the new viewer, then the new item. Each call may free things or
  // select another viewer, in which case that newer selection has run its own course and this one
  // stops. With a null Viewer the alive reference is empty, so it ends after the first call.
  if (old) old->Item()->DoSelect(old, false);
  if (!self || !alive || FSelected != Viewer) return;
  Viewer->Entering(oldAlive.Get());
  if (!self || !alive || FSelected != Viewer) return;
  Viewer->Item()->DoSelect(Viewer, true);
}

TTBItemViewer* TTBView::NextSelectable(TTBItemViewer* From, bool GoForward) {
  ValidatePositions();
  const int count = int(FViewers.size());
  const int start = From ? IndexOf(From) : -1;
  // Tries each viewer once, wrapping at the ends, with From itself last. Of 5 viewers, forward
  // from 4 gives 5 % 5 = 0, and backward from 0 gives -1, then 4. Without From the search starts
  // at the first or the last viewer.
  for (int step = 1; step <= count; ++step) {
    const int i = start < 0 ? (GoForward ? step - 1 : count - step)
                            : ((start + (GoForward ? step : -step)) % count + count) % count;
    TTBItemViewer* viewer = FViewers[size_t(i)].get();
    const TTBCustomItem* item = viewer->Item();
    // A hidden viewer counts in a menu or in a scrolling view, where KeepInView can bring it up.
    // In a toolbar that does not scroll it is passed over.
    if (item->HasStyle(tbisSelectable) && !item->HasStyle(tbisNotKeyboardSelectable) &&
        (viewer->Shown() || !IsToolbar() || FScrolling))
      return viewer;
  }
  return nullptr;
}

void TTBView::KeepInView(TTBItemViewer* Viewer) {
  // Without a valid layout there is nothing to scroll against, and FLines or FMeasured may not
  // match the list.
  if (!FScrolling || !FPositionsValid || FMeasured.size() != FViewers.size()) return;
  const int row = IndexOf(Viewer);
  if (row < 0) return;
  if (IsToolbar()) return KeepLineInView(Viewer, FLines[size_t(row)]);
  const int top = MenuTopRowShowing(
      {GetMargins(FOrientation), FMaxHeight, tbScrollArrowHeight, FTopRow}, FMeasured, row);
  if (top != FTopRow) {
    FTopRow = top;
    Place();
    DoPositionsChanged();
  }
}

// A line above the band becomes the first one shown; a line below it the last one that shows
// whole, or the first when it is taller than the band.
void TTBView::KeepLineInView(TTBItemViewer* Viewer, int Line) {
  if (Viewer->Shown() && !Viewer->Clipped()) return;
  int shownLines = 0;
  for (size_t i = 0; i < FViewers.size(); ++i)
    if (FViewers[i]->Shown() && !FViewers[i]->Clipped())
      shownLines = std::max(shownLines, FLines[i] - FTopRow + 1);
  FTopRow = Line < FTopRow ? Line : std::max(0, Line - std::max(shownLines, 1) + 1);
  Place();
  // Lines may differ in height, so the count is an estimate. If the viewer is still cut off, its
  // line goes to the top.
  if (!Viewer->Shown() || Viewer->Clipped()) {
    FTopRow = Line;
    Place();
  }
  DoPositionsChanged();
}

void TTBView::OpenPopup(TTBItemViewer* Viewer, bool SelectFirst) {
  // One popup at a time: an open one has to be closed through PopupClosed before another can come
  // up.
  if (!Viewer || FOpenViewer) return;
  CancelCapture();
  // Set before the popup is created, so that the viewer already paints as pushed, and so that a
  // second call made meanwhile returns at once.
  FOpenViewer = Viewer;
  Invalidate(Viewer);
  const TTBWeakRef<TTBView> self = Ref();
  TTBPopupWindow* window = nullptr;
  // A failure must not leave FOpenViewer set: the viewer would stay pushed and no popup could open
  // again.
  try {
    window = Viewer->Item()->CreatePopup(this, Viewer, !IsToolbar(), SelectFirst);
  } catch (...) {
    if (self) PopupClosed();
    throw;
  }
  if (!self) return;
  if (window)
    FOpenPopupWindow = window;  // also when the viewer went: the loop closes it
  else
    PopupClosed();
}

// Forgets the popup without freeing its window. The viewer is invalidated while it is still known,
// so that it repaints as not pushed.
void TTBView::PopupClosed() {
  if (FOpenViewer) Invalidate(FOpenViewer);
  FOpenViewer = nullptr;
  FOpenPopupWindow = nullptr;
}

// Gives all mouse input to one viewer until the release or a cancel. Null only ends the present
// capture.
void TTBView::CaptureMouse(TTBItemViewer* Viewer) {
  if (Viewer == FCapture) return;
  CancelCapture();
  if (!Viewer) return;
  FCapture = Viewer;
  FCaptureInside = true;
  Invalidate(Viewer);
  // While a menu loop runs, the system capture is left alone. FOwnsCapture then stays false and
  // ReleaseOwnedCapture does nothing.
  if (FWindow && FWindow->HandleAllocated() && !RootView()->InModalLoop()) {
    SetCapture(FWindow->Handle());
    FOwnsCapture = true;
  }
}

void TTBView::CancelCapture() {
  if (!FCapture) return;
  // Taken out before the system capture is released, so that the WM_CAPTURECHANGED this causes
  // finds FCapture empty. The viewer is told last, when the view holds nothing of the capture any
  // more.
  TTBItemViewer* viewer = std::exchange(FCapture, nullptr);
  FCaptureInside = false;
  Invalidate(viewer);
  ReleaseOwnedCapture();
  viewer->LosingCapture();
}

void TTBView::ReleaseOwnedCapture() {
  if (!FOwnsCapture) return;
  FOwnsCapture = false;
  // Another window may have taken the capture in the meantime, and releasing would take it away
  // from that one.
  if (FWindow && FWindow->HandleAllocated() && GetCapture() == FWindow->Handle()) ReleaseCapture();
}

void TTBView::CaptureChanged() {
  if (!FCapture || !FOwnsCapture) return;
  if (FWindow && FWindow->HandleAllocated() && GetCapture() == FWindow->Handle()) return;
  // The capture is already gone, so CancelCapture must not try to release it.
  FOwnsCapture = false;
  CancelCapture();
}

// A captured viewer looks pushed only while the pointer is over it; the viewer of an open popup
// looks pushed wherever the pointer is.
bool TTBView::IsPushed(const TTBItemViewer* Viewer) const {
  return Viewer && (Viewer == FOpenViewer || (Viewer == FCapture && FCaptureInside));
}

void TTBView::SetHideAccelerators(bool Value) {
  if (Value == FHideAccelerators) return;
  FHideAccelerators = Value;
  InvalidateWindow();
}

void TTBView::SetShowingAccelerators(bool Value) {
  if (Value == FShowingAccelerators) return;
  FShowingAccelerators = Value;
  // While accelerators are not hidden they are drawn either way, so there is nothing to repaint.
  if (FHideAccelerators) InvalidateWindow();
}

void TTBView::SetBackgroundColor(vcl::TColor Value) {
  if (Value == FBackgroundColor) return;
  FBackgroundColor = Value;
  InvalidateWindow();
}

// ---- The done action -------------------------------------------------------------------------

void TTBView::ExecuteViewer(TTBItemViewer* Viewer) {
  // Only records the click, on the root view; RunDoneAction carries it out later. The item is held
  // weakly because it may be freed before then, and the sound is for clicks in menus, not on
  // toolbars.
  RootView()->FDoneAction = {tbdaClickItem, Viewer->Item()->Ref(), !IsToolbar()};
}

void TTBView::RunDoneAction() {
  // Emptied before the click, so that a call from within the click does not run the action again.
  const TTBDoneAction action = std::exchange(FDoneAction, {});
  TTBCustomItem* item = action.Kind == tbdaClickItem ? action.Item.Get() : nullptr;
  if (!item) return;
  if (action.Sound) PlaySystemSound(L"MenuCommand");
  // The last statement on purpose: a click may free the view.
  item->Click();
}

// Inside a menu loop the action stays recorded on the root view, and nothing is clicked while the
// loop is running.
void TTBView::RunDoneActionUnlessLooping() {
  TTBView* root = RootView();
  if (!root->InModalLoop()) root->RunDoneAction();
}

// ---- Input ---------------------------------------------------------------------------------

TPoint TTBView::ToViewer(const TTBItemViewer* Viewer, TPoint P) const {
  return {P.X - Viewer->FBoundsRect.Left, P.Y - Viewer->FBoundsRect.Top};
}

TTBItemViewer* TTBView::ViewerFromPoint(TPoint P) {
  ValidatePositions();
  // A viewer partly scrolled out of the band may reach under an arrow, where a press must not hit
  // it.
  if (FScrolling && !FRowsRect.Contains(P)) return nullptr;
  for (const auto& viewer : FViewers)
    if (viewer->FShown && viewer->FBoundsRect.Contains(P)) return viewer.get();
  return nullptr;
}

// Asked again on every move: the system ends the tracking also when a menu loop takes the leave
// message or the capture, and a view that thought it was still tracked would stay hot.
void TTBView::TrackMouseLeave() {
  if (!FWindow || !FWindow->HandleAllocated()) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FWindow->Handle(), 0};
  TrackMouseEvent(&track);
}

// The mouse is over no selectable viewer: a selection made by the mouse ends, except that of a
// viewer whose popup is open; a keyboard selection stays.
void TTBView::MouseOffViewers() {
  if (!FSelected || !FMouseOverSelected) return;
  if (FSelected == FOpenViewer) {
    // From here on it counts like a selection by the keyboard, so further moves off the viewers
    // leave it alone.
    FMouseOverSelected = false;
    InvalidateHover(FSelected);
  } else {
    Select(nullptr, true);
  }
}

void TTBView::MouseMove(TPoint P) {
  ValidatePositions();
  TrackMouseLeave();
  // A press that opened a popup chooses from it only once the pointer has moved.
  TTBView* root = RootView();
  // Compared in screen coordinates, because the press may have come to the bar and the move to its
  // popup, each with its own client coordinates.
  if (!root->FMouseDownOnMenu && root->FPressPending && FWindow &&
      FWindow->ClientToScreen(P) != root->FPressPoint)
    root->FMouseDownOnMenu = true;
  // A captured viewer gets every move, so its local coordinates may be negative or beyond its
  // size. No other viewer becomes hot meanwhile.
  if (FCapture) {
    const bool inside = FCapture->FBoundsRect.Contains(P);
    if (inside != FCaptureInside) {
      FCaptureInside = inside;
      Invalidate(FCapture);
    }
    const TPoint local = ToViewer(FCapture, P);
    FCapture->MouseMove(local.X, local.Y);
    return;
  }
  TTBItemViewer* viewer = ViewerFromPoint(P);
  if (!viewer || !viewer->Item()->HasStyle(tbisSelectable)) {
    MouseOffViewers();
    return;
  }
  const TTBWeakRef<TTBView> self = Ref();
  const TTBWeakRef<TTBItemViewer> alive = viewer->Ref();
  Select(viewer, true);
  if (!self || !alive || FSelected != viewer) return;
  const TPoint local = ToViewer(viewer, P);
  viewer->MouseMove(local.X, local.Y);
}

void TTBView::MouseLeave() {
  if (!FCapture) MouseOffViewers();
}

// True means the press was used here. False lets the caller handle it further, which includes
// presses on viewers that let clicks pass through.
bool TTBView::MouseDown(vcl::TShiftState Shift, TPoint P) {
  TTBItemViewer* viewer = ViewerFromPoint(P);
  if (!viewer || viewer->Item()->HasStyle(tbisClicksPassThrough)) {
    RootView()->FMouseDownOnMenu = false;
    return false;
  }
  const TTBWeakRef<TTBView> self = Ref();
  const TTBWeakRef<TTBItemViewer> alive = viewer->Ref();
  if (viewer->Item()->HasStyle(tbisSelectable)) Select(viewer, true);
  if (!self || !alive) return true;
  bool mouseDownOnMenu = true;
  const TPoint local = ToViewer(viewer, P);
  // A popup this press opens may come up under the pointer: until the pointer moves, the release
  // of the same press chooses nothing in it.
  TTBView* root = RootView();
  // Set before the viewer is called, since its MouseDown may open a popup and run a whole menu
  // loop before it returns.
  root->FMouseDownOnMenu = false;
  root->FPressPending = FWindow != nullptr;
  if (FWindow) root->FPressPoint = FWindow->ClientToScreen(P);
  viewer->MouseDown(Shift, local.X, local.Y, mouseDownOnMenu);
  if (self) {
    // The viewer may have changed mouseDownOnMenu through the reference. This is written only if
    // the view outlived the press.
    RootView()->FMouseDownOnMenu = mouseDownOnMenu;
    RootView()->FPressPending = false;
  }
  return true;
}

void TTBView::MouseUp(TPoint P) {
  ValidatePositions();
  const TTBWeakRef<TTBView> self = Ref();
  // The flag is read and put back to true, so a false left by a press affects just the one release
  // that follows it.
  const bool mouseWasDownOnMenu = std::exchange(RootView()->FMouseDownOnMenu, true);
  const bool captured = FCapture != nullptr;
  // A captured viewer gets the release wherever it happens and has to judge from the coordinates
  // whether it counts as a click.
  if (TTBItemViewer* viewer = FCapture ? FCapture : ViewerFromPoint(P)) {
    const TPoint local = ToViewer(viewer, P);
    viewer->MouseUp(local.X, local.Y, mouseWasDownOnMenu);
    if (!self) return;
  }
  CancelCapture();
  if (!self) return;
  // While the button was held the hover stood still: released elsewhere, it follows the
  // pointer now (off the view, no window tells it).
  if (captured) MouseMove(P);
  // Comes last, with the capture gone and the hover settled, because the click may run any code.
  if (self) RunDoneActionUnlessLooping();
}

bool TTBView::MouseWheel(int WheelDelta, TPoint P) {
  ValidatePositions();
  if (FScrolling) {
    // One row per notch; a touchpad's small deltas add up to one.
    if ((FWheelRemainder < 0) != (WheelDelta < 0)) FWheelRemainder = 0;
    // With WHEEL_DELTA at 120, three deltas of 50 add up to 150: one row is scrolled and 30 is
    // kept. A turn the other way drops the remainder first. Positive deltas move towards the first
    // row, and the row stops at 0.
    FWheelRemainder += WheelDelta;
    const int rows = FWheelRemainder / WHEEL_DELTA;
    FWheelRemainder -= rows * WHEEL_DELTA;
    if (rows) SetTopRow(std::max(0, FTopRow - rows));
    return true;
  }
  TTBItemViewer* viewer = ViewerFromPoint(P);
  if (!viewer) return false;
  const TPoint local = ToViewer(viewer, P);
  viewer->MouseWheel(WheelDelta, local.X, local.Y);
  return true;
}

// True means the key was handled. A handled key is usually set to 0 as well, the sign by which a
// selected viewer reports that it used the key itself.
bool TTBView::KeyDown(WORD& Key, vcl::TShiftState Shift) {
  ValidatePositions();
  const TTBWeakRef<TTBView> self = Ref();
  if (FSelected) {
    FSelected->KeyDown(Key, Shift);
    if (!self || Key == 0) return true;
  }
  // Menus and vertical bars move with Up and Down, horizontal and floating ones with Left and
  // Right. The other pair stays unhandled and goes back to the caller.
  const bool vertical = !IsToolbar() || FOrientation == tbvoVertical;
  int direction = 0;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
      if (!vertical) direction = Key == VK_RIGHT ? 1 : -1;
      break;
    case VK_UP:
    case VK_DOWN:
      if (vertical) direction = Key == VK_DOWN ? 1 : -1;
      break;
    case VK_HOME:
    case VK_END: {
      const bool first = Key == VK_HOME;
      Key = 0;
      // Without a starting viewer the search begins at the matching end. If nothing can be
      // selected this clears the selection.
      Select(NextSelectable(nullptr, first), false);
      return true;
    }
    case VK_RETURN:
    case VK_F4: {
      TTBItemViewer* viewer = FSelected;
      if (!viewer) return false;
      const bool submenu = viewer->Item()->HasStyle(tbisSubmenu);
      if (Key == VK_F4 && !submenu) return false;
      // F4 opens whatever has a submenu. Enter opens a plain submenu but executes a split item,
      // whose button part has an action of its own.
      const bool open = Key == VK_F4 || (submenu && !viewer->Item()->HasStyle(tbisCombo));
      Key = 0;
      // A disabled item still uses up the key, so the caller does not act on it.
      if (!viewer->Item()->Enabled()) return true;
      if (open) {
        OpenPopup(viewer, true);
      } else {
        ExecuteViewer(viewer);
        RunDoneActionUnlessLooping();
      }
      return true;
    }
  }
  if (direction == 0) return false;
  Key = 0;
  if (TTBItemViewer* next = NextSelectable(FSelected, direction > 0)) Select(next, false);
  return true;
}

bool TTBView::GetCursor(TPoint P, HCURSOR& Cursor) {
  TTBItemViewer* viewer = ViewerFromPoint(P);
  if (!viewer) return false;
  const TPoint local = ToViewer(viewer, P);
  return viewer->GetCursor(local.X, local.Y, Cursor);
}

// The text is cleared first, so a point over no viewer shows no hint. Elsewhere the viewer fills
// it in through the message, and its rectangle is the area the hint stays valid for.
void TTBView::HintShow(vcl::THintInfo& Info) {
  Info.HintStr.clear();
  TTBItemViewer* viewer = ViewerFromPoint(Info.CursorPos);
  if (!viewer) return;
  Info.CursorRect = viewer->BoundsRect();
  vcl::TMessage message{vcl::CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&Info), 0};
  viewer->Dispatch(message);
}

// ---- Painting ------------------------------------------------------------------------------

void TTBView::InvalidateWindow() {
  // The picture has to go stale together with the window, or the next paint would copy the old
  // content back.
  FPicture.InvalidateAll();
  InvalidateOnWindow(nullptr, true);
}

void TTBView::InvalidateOnWindow(const TRect* R, bool Erase) {
  // During an update nothing reaches the window. Rectangles are joined into one, and a null R
  // means the whole client.
  if (FUpdateCount > 0) {
    if (R)
      FUpdateInvalidArea = Union(FUpdateInvalidArea, *R);
    else
      FUpdateInvalidatesAll = true;
    FUpdateErases = FUpdateErases || Erase;
    return;
  }
  // The whole client covers what an update left to invalidate (the layout at its end does that).
  if (!R && (Erase || !FUpdateErases)) {
    FUpdateInvalidatesAll = FUpdateErases = false;
    FUpdateInvalidArea = TRect();
  }
  if (FWindow && FWindow->HandleAllocated())
    InvalidateRect(FWindow->Handle(), R ? R->Win() : nullptr, Erase);
}

void TTBView::InvalidateUpdatedArea() {
  // The fields are emptied before the window is invalidated, so nothing is left over for the next
  // update.
  const bool erase = std::exchange(FUpdateErases, false);
  const TRect area = std::exchange(FUpdateInvalidArea, TRect());
  if (std::exchange(FUpdateInvalidatesAll, false))
    InvalidateOnWindow(nullptr, erase);
  else if (!area.IsEmpty())
    InvalidateOnWindow(&area, erase);
}

void TTBView::Invalidate(TTBItemViewer* Viewer) {
  if (!Viewer || !Viewer->FShown) return;
  InvalidateArea(Viewer->FBoundsRect);
}

void TTBView::InvalidateArea(const TRect& R) {
  FPicture.Invalidate(R);
  InvalidateOnWindow(&R, false);
}

// Marks only the kept picture as stale. The window itself is not invalidated, so what was painted
// on it directly stays visible for now.
void TTBView::PaintedOnWindow(const TRect& R) { FPicture.Invalidate(R); }

void TTBView::InvalidateHover(TTBItemViewer* Viewer) {
  if (!Viewer->Item()->HasStyle(tbisNoRedrawOnHover)) Invalidate(Viewer);
}

vcl::TColor TTBView::EffectiveBackgroundColor() const {
  if (FBackgroundColor != vcl::clNone) return FBackgroundColor;
  if (FWindow) return FWindow->Color();
  return IsToolbar() ? vcl::clBtnFace : vcl::clMenu;
}

void TTBView::PaintBackground(HDC DC, const TRect& R) {
  if (OnPaintBackground) {
    OnPaintBackground(DC, R);
    return;
  }
  const COLORREF color = Rgb(EffectiveBackgroundColor());
  // The brush is kept while the resolved colour is the same. Comparing RGB values also catches a
  // system colour that changed under the same name.
  if (!FBackgroundBrush || color != FBackgroundBrushColor) {
    FBackgroundBrush.Reset(CreateSolidBrush(color));
    FBackgroundBrushColor = color;
  }
  FillRect(DC, R.Win(), FBackgroundBrush.Get());
}

// Viewers may change the canvas font for their own text; each one gets the view's font again.
void TTBView::ResetCanvasFont(vcl::TCanvas* Canvas) const {
  // Compared first because Assign makes the canvas create and select a font again, which would
  // otherwise happen for each viewer in every paint.
  const vcl::TFont* font = Canvas->Font();
  if (font->Name() != FFont->Name() || font->Height() != FFont->Height() ||
      font->Style() != FFont->Style() || font->Charset() != FFont->Charset() ||
      font->Color() != FFont->Color())
    Canvas->Font()->Assign(FFont.get());
}

void TTBView::Paint(HDC DC, const TRect& UpdateRect) {
  ValidatePositions();
  const bool windowed = FWindow && FWindow->HandleAllocated();
  const TRect area = windowed ? Intersection(UpdateRect, FWindow->ClientRect()) : UpdateRect;
  if (area.IsEmpty()) return;
  HDC picture = nullptr;
  // A kept picture has the size of the client, so its coordinates are those of the window. It may
  // be refused, and then the paint goes through a temporary buffer.
  if (windowed && KeepsPicture())
    picture = FPicture.Prepare({FWindow->ClientWidth(), FWindow->ClientHeight()});
  else
    FPicture.Release();
  if (picture) {
    // Only the stale part is drawn again; the rest of the area is copied from the picture as it
    // is.
    const TRect stale = FPicture.TakeStale(area);
    try {
      if (!stale.IsEmpty()) Render(picture, {0, 0}, stale);
    } catch (...) {
      FPicture.Invalidate(stale);  // half painted
      throw;
    }
    BitBlt(DC, area.Left, area.Top, area.Width(), area.Height(), picture, area.Left, area.Top,
           SRCCOPY);
    return;
  }
  // Nothing kept: a picture of the area for this paint alone.
  vcl::UniqueDC buffer(CreateCompatibleDC(DC));
  vcl::UniqueBitmap bitmap(CreateCompatibleBitmap(DC, area.Width(), area.Height()));
  // Declared after the bitmap and so undone before it: a bitmap cannot be deleted while it is
  // selected into a DC.
  vcl::SelectGuard selected(buffer.Get(), bitmap.Get());
  // The buffer is only as large as the area, so its pixel 0,0 stands for the area's top left
  // corner.
  Render(buffer.Get(), {area.Left, area.Top}, area);
  BitBlt(DC, area.Left, area.Top, area.Width(), area.Height(), buffer.Get(), 0, 0, SRCCOPY);
}

void TTBView::Render(HDC DC, TPoint Origin, const TRect& R) {
  // Without scrolling the band is practically unlimited. Halving the limits keeps the width in
  // range: INT_MAX / 2 - INT_MIN / 2 is exactly INT_MAX, while the full limits would overflow.
  const TRect band =
      FScrolling ? FRowsRect : TRect(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
  const TRect all(INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2);
  // The background is painted once over R (or the window's own, with PaintBackground under each
  // cell), then each viewer paints clipped to its cell with the origin at its top left corner.
  vcl::SavedDC saved(DC);
  SetWindowOrgEx(DC, Origin.X, Origin.Y, nullptr);
  // Keeps patterns in step with the window wherever the buffer begins. With Origin.X at 10 the
  // brush starts at 6, so pixel 0 shows column 2 of the pattern, the same as window pixel 10.
  SetBrushOrgEx(DC, BrushOrigin(Origin.X), BrushOrigin(Origin.Y), nullptr);
  bool cellBackgrounds = false;
  {
    vcl::SavedDC background(DC);
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    cellBackgrounds = PaintWindowBackground(DC, R);
    if (!cellBackgrounds) PaintBackground(DC, R);
  }
  vcl::TCanvas canvas;
  canvas.SetHandle(DC);
  auto paintCell = [&](const TRect& Bounds, const TRect& Clip, auto&& PaintContent) {
    const TRect visible = Intersection(Intersection(Bounds, Clip), R);
    if (visible.IsEmpty()) return;
    // The canvas lets go of the font, pen and brush it has selected, because saving and restoring
    // the DC changes the selection behind its back.
    canvas.Refresh();
    vcl::SavedDC cell(DC);
    IntersectClipRect(DC, visible.Left, visible.Top, visible.Right, visible.Bottom);
    if (cellBackgrounds) {
      vcl::SavedDC background(DC);
      PaintBackground(DC, visible);
    }
    // Moves the origin to the cell: in a picture with Origin 0, a cell at 40 sets -40, so the
    // viewer's 0 lands on pixel 40.
    SetWindowOrgEx(DC, Origin.X - Bounds.Left, Origin.Y - Bounds.Top, nullptr);
    SetBrushOrgEx(DC, Bounds.Left - Origin.X, Bounds.Top - Origin.Y, nullptr);
    ResetCanvasFont(&canvas);
    PaintContent(TRect(0, 0, Bounds.Width(), Bounds.Height()));
    canvas.Refresh();
  };
  // A viewer's Paint may change items. Once the list is rebuilt the loop ends, since its index and
  // pointers belong to the old list.
  const unsigned generation = FListGeneration;
  for (size_t i = 0; i < FViewers.size() && generation == FListGeneration; ++i) {
    TTBItemViewer* viewer = FViewers[i].get();
    if (!viewer->FShown) continue;
    paintCell(viewer->FBoundsRect, band, [&](const TRect& Client) {
      const bool selected = viewer == FSelected;
      viewer->Paint(&canvas, Client, selected, IsPushed(viewer),
                    !(selected && !viewer->IsToolbarStyle()));
    });
  }
  // Painted after the viewers and clipped to their own cells only, as the arrows lie outside the
  // band of rows. An arrow turns grey when there is nothing more to scroll to on its side.
  if (FScrolling) {
    paintCell(FUpArrowRect, all, [&](const TRect& Client) {
      DrawArrow(DC, Client, tbadUp, CanScrollUp() ? vcl::clMenuText : vcl::clGrayText);
    });
    paintCell(FDownArrowRect, all, [&](const TRect& Client) {
      DrawArrow(DC, Client, tbadDown, CanScrollDown() ? vcl::clMenuText : vcl::clGrayText);
    });
  }
}

}  // namespace tb
