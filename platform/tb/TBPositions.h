// Saving and restoring where the dockable windows of a form are: their dock, row and position,
// their floating position and whether they show, kept per window name in a storage that reads
// and writes numbers and texts (an in-memory one here; a program may keep them elsewhere).
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "vcl/Classes.h"

namespace tb {

class TTBPositionStorage {
 public:
  virtual ~TTBPositionStorage() = default;
  virtual int ReadInt(const vcl::String& WindowName, const vcl::String& Key, int Default) = 0;
  virtual void WriteInt(const vcl::String& WindowName, const vcl::String& Key, int Value) = 0;
  virtual vcl::String ReadString(const vcl::String& WindowName, const vcl::String& Key,
                                 const vcl::String& Default) = 0;
  virtual void WriteString(const vcl::String& WindowName, const vcl::String& Key,
                           const vcl::String& Value) = 0;
};

class TTBMemoryPositionStorage : public TTBPositionStorage {
 public:
  int ReadInt(const vcl::String& WindowName, const vcl::String& Key, int Default) override;
  void WriteInt(const vcl::String& WindowName, const vcl::String& Key, int Value) override;
  vcl::String ReadString(const vcl::String& WindowName, const vcl::String& Key,
                         const vcl::String& Default) override;
  void WriteString(const vcl::String& WindowName, const vcl::String& Key,
                   const vcl::String& Value) override;
  bool Contains(const vcl::String& WindowName, const vcl::String& Key) const;
  int Count() const { return int(FInts.size() + FStrings.size()); }
  void Clear();

 private:
  // Keys compare as stored: window names are component names, which the program chose.
  using TKey = std::pair<vcl::String, vcl::String>;
  std::map<TKey, int> FInts;
  std::map<TKey, vcl::String> FStrings;
};

// The number stored under Key, or none when there is none.
std::optional<int> ReadStoredInt(TTBPositionStorage& Storage, const vcl::String& WindowName,
                                 const vcl::String& Key);

// Writes, for each named dockable window that OwnerComponent owns: "Visible", "Floating",
// "DockedTo" (the dock's name; empty when not docked), "DockRow", "DockPos", and "FloatLeft",
// "FloatTop" once it has a floating position; then the window's own extra data.
void TBSavePositions(vcl::TComponent* OwnerComponent, TTBPositionStorage& Storage);
// Puts the windows back as stored: each reads its extra data, then goes to its dock (found by
// name among OwnerComponent's components) or floats, and shows or hides. Windows with nothing
// stored stay as they are; the docks arrange once at the end.
void TBLoadPositions(vcl::TComponent* OwnerComponent, TTBPositionStorage& Storage);

}  // namespace tb
