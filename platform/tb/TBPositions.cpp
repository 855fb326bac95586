/*
 * Moves the placement of dockable windows between the live components and a key/value storage,
 * keyed by window name. Saving walks the owner's windows and writes each one's state straight out.
 * Loading works per window in steps: a snapshot of the stored place is read first, then the
 * window's extra data, and only then is the snapshot applied. The docks are held in an update for
 * the whole pass, and windows that end up floating are arranged after the docks are released.
 */
#include "tb/TBPositions.h"

#include <climits>
#include <vector>

#include "tb/TBDock.h"
#include "tb/TBDockable.h"

namespace tb {

int TTBMemoryPositionStorage::ReadInt(const vcl::String& WindowName, const vcl::String& Key,
                                      int Default) {
  const auto it = FInts.find({WindowName, Key});
  // Looks up with find, so reading a missing key does not add an entry and Count stays the same.
  return it == FInts.end() ? Default : it->second;
}

void TTBMemoryPositionStorage::WriteInt(const vcl::String& WindowName, const vcl::String& Key,
                                        int Value) {
  FInts[{WindowName, Key}] = Value;
}

vcl::String TTBMemoryPositionStorage::ReadString(const vcl::String& WindowName,
                                                 const vcl::String& Key,
                                                 const vcl::String& Default) {
  const auto it = FStrings.find({WindowName, Key});
  return it == FStrings.end() ? Default : it->second;
}

void TTBMemoryPositionStorage::WriteString(const vcl::String& WindowName, const vcl::String& Key,
                                           const vcl::String& Value) {
  FStrings[{WindowName, Key}] = Value;
}

// Numbers and texts live in separate maps, so a key counts as present when either one holds it.
bool TTBMemoryPositionStorage::Contains(const vcl::String& WindowName,
                                        const vcl::String& Key) const {
  const TKey key{WindowName, Key};
  return FInts.count(key) != 0 || FStrings.count(key) != 0;
}

void TTBMemoryPositionStorage::Clear() {
  FInts.clear();
  FStrings.clear();
}

std::optional<int> ReadStoredInt(TTBPositionStorage& Storage, const vcl::String& WindowName,
                                 const vcl::String& Key) {
  // The storage answers a default for what it lacks: one that is no real value tells.
  constexpr int kMissing = INT_MIN;
  const int value = Storage.ReadInt(WindowName, Key, kMissing);
  return value == kMissing ? std::nullopt : std::optional<int>(value);
}

namespace {

// Returns a separate vector of the components Owner lists directly, in its order, so callers do
// not iterate Owner's own list while they change windows.
template <class T>
std::vector<T*> OwnedOfType(vcl::TComponent* Owner) {
  std::vector<T*> found;
  for (int i = 0; i < Owner->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<T*>(Owner->Components(i))) found.push_back(c);
  return found;
}

// A window's place as stored. Missing keys keep what the window has.
struct TStoredPlace {
  bool Visible, Floating;
  vcl::String DockedTo;
  int DockRow, DockPos;
  std::optional<vcl::TPoint> FloatingPosition;  // none: the window keeps its own
};

// Reads everything before the window is touched, so the defaults reflect its state before loading.
TStoredPlace ReadPlace(TTBCustomDockableWindow* W, TTBPositionStorage& Storage, bool Visible) {
  const vcl::String& name = W->Name();
  const TTBDock* dock = W->CurrentDock();
  TStoredPlace place;
  place.Visible = Visible;
  place.Floating = Storage.ReadInt(name, L"Floating", W->Floating()) != 0;
  place.DockedTo = Storage.ReadString(name, L"DockedTo", dock ? dock->Name() : vcl::String());
  place.DockRow = Storage.ReadInt(name, L"DockRow", W->DockRow());
  place.DockPos = Storage.ReadInt(name, L"DockPos", W->DockPos());
  const std::optional<int> left = ReadStoredInt(Storage, name, L"FloatLeft");
  const std::optional<int> top = ReadStoredInt(Storage, name, L"FloatTop");
  // A lone coordinate is ignored: a stored FloatLeft of 40 without FloatTop leaves no floating
  // position.
  if (left && top) place.FloatingPosition = vcl::TPoint{*left, *top};
  return place;
}

void ApplyPlace(TTBCustomDockableWindow* W, vcl::TComponent* Owner, const TStoredPlace& Place) {
  // Applied to windows that will be docked too.
  if (Place.FloatingPosition) W->SetFloatingPosition(*Place.FloatingPosition);
  if (Place.Floating) {
    // A window in another dock mode stays where it is, and its stored row and position are not
    // applied either.
    if (W->DockMode() == dmCanFloat) W->SetFloating(true);
  } else if (auto* dock = dynamic_cast<TTBDock*>(Owner->FindComponent(Place.DockedTo))) {
    // Set before the dock, so the window already carries its row and position when it joins. An
    // unknown dock name skips all three calls.
    W->SetDockRow(Place.DockRow);
    W->SetDockPos(Place.DockPos);
    W->SetCurrentDock(dock);
  }
  W->SetVisible(Place.Visible);
}

}  // namespace

void TBSavePositions(vcl::TComponent* OwnerComponent, TTBPositionStorage& Storage) {
  for (TTBCustomDockableWindow* w : OwnedOfType<TTBCustomDockableWindow>(OwnerComponent)) {
    const vcl::String& name = w->Name();
    // The name is the storage key, so unnamed windows would overwrite one another's entries.
    if (name.empty()) continue;
    const TTBDock* dock = w->CurrentDock();
    Storage.WriteInt(name, L"Visible", w->Visible());
    Storage.WriteInt(name, L"Floating", w->Floating());
    Storage.WriteString(name, L"DockedTo", dock ? dock->Name() : vcl::String());
    Storage.WriteInt(name, L"DockRow", w->DockRow());
    Storage.WriteInt(name, L"DockPos", w->DockPos());
    if (w->FloatingPositionSet()) {
      Storage.WriteInt(name, L"FloatLeft", w->FloatingPosition().X);
      Storage.WriteInt(name, L"FloatTop", w->FloatingPosition().Y);
    }
    w->WritePositionData(Storage);
  }
}

void TBLoadPositions(vcl::TComponent* OwnerComponent, TTBPositionStorage& Storage) {
  const std::vector<TTBDock*> docks = OwnedOfType<TTBDock>(OwnerComponent);
  std::vector<TTBCustomDockableWindow*> floating;
  for (TTBDock* dock : docks) dock->BeginUpdate();
  try {
    for (TTBCustomDockableWindow* w : OwnedOfType<TTBCustomDockableWindow>(OwnerComponent)) {
      if (w->Name().empty()) continue;
      const int visible = Storage.ReadInt(w->Name(), L"Visible", -1);
      // "Visible" marks a stored window: 0 goes on and hides it, while a missing key gives -1 and
      // skips it.
      if (visible < 0) continue;
      const TStoredPlace place = ReadPlace(w, Storage, visible != 0);
      // The extra data first: the sizes it restores decide how the window docks or floats.
      w->ReadPositionData(Storage);
      ApplyPlace(w, OwnerComponent, place);
      // Asks the window rather than the stored flag, since ApplyPlace may have left it docked.
      if (w->Floating()) floating.push_back(w);
    }
  } catch (...) {
    // Balances each BeginUpdate before the exception goes on, or the docks would stay in their
    // update.
    for (TTBDock* dock : docks) dock->EndUpdate();
    throw;
  }
  for (TTBDock* dock : docks) dock->EndUpdate();
  for (TTBCustomDockableWindow* w : floating) w->Arrange();
}

}  // namespace tb
