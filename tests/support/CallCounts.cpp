/*
 * Diverts chosen imports of the program to counting stubs by overwriting entries of its own import
 * address table. A patch object finds the slot, keeps the pointer it held and writes it back when
 * destroyed. The two counters own such patches, and their static stubs record a call before
 * passing it on to the saved original. The stubs get no object argument, so they reach the live
 * counter through a file-level pointer, which allows one counter of each type at a time.
 */
#include "support/CallCounts.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace kova_test {

namespace {

// PE headers store offsets from the load address, so the module base is added to each.
template <class T>
T* At(BYTE* Base, DWORD Offset) {
  return reinterpret_cast<T*>(Base + Offset);
}

// The program's import address slot of Dll!Function; null when it does not import it.
void** ImportSlotOrNull(const char* Dll, const char* Function) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = At<IMAGE_NT_HEADERS>(base, DWORD(dos->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // The descriptor array carries no count; an entry whose Name is 0 ends it.
  for (auto* d = At<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress); d->Name; ++d) {
    if (_stricmp(At<char>(base, d->Name), Dll) != 0) continue;
    // The two arrays run in parallel: the first still holds the names, while the loader has put
    // the addresses in the second, so a name's index is also its slot's index.
    auto* names = At<IMAGE_THUNK_DATA>(base, d->OriginalFirstThunk);
    auto* slots = At<IMAGE_THUNK_DATA>(base, d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = At<IMAGE_IMPORT_BY_NAME>(base, DWORD(names->u1.AddressOfData));
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), Function) == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

void** ImportSlot(const char* Dll, const char* Function) {
  if (void** slot = ImportSlotOrNull(Dll, Function)) return slot;
  throw std::runtime_error(std::string("the program does not import ") + Function);
}

// The table's page may be read-only once loaded, so it is made writable for the store and then
// gets its old protection back.
void WriteSlot(void** Slot, void* Value) {
  DWORD old = 0;
  VirtualProtect(Slot, sizeof(void*), PAGE_READWRITE, &old);
  *Slot = Value;
  VirtualProtect(Slot, sizeof(void*), old, &old);
}

TPaintCounts* PaintCounts = nullptr;
TInvalidations* InvalidationCounts = nullptr;

}  // namespace

// A missing import throws before anything has been written.
TImportPatch::TImportPatch(const char* Dll, const char* Function, void* Replacement)
    : FSlot(ImportSlot(Dll, Function)), FOriginal(*FSlot) {
  WriteSlot(FSlot, Replacement);
}

TImportPatch::~TImportPatch() { WriteSlot(FSlot, FOriginal); }

TPaintCounts::TPaintCounts()
    : FPatch("user32.dll", "BeginPaint", reinterpret_cast<void*>(&Counting)) {
  PaintCounts = this;
}

TPaintCounts::~TPaintCounts() { PaintCounts = nullptr; }

int TPaintCounts::Of(HWND Wnd) const {
  auto it = FPaints.find(Wnd);
  return it == FPaints.end() ? 0 : it->second;
}

HDC WINAPI TPaintCounts::Counting(HWND Wnd, PAINTSTRUCT* Paint) {
  ++PaintCounts->FPaints[Wnd];
  return reinterpret_cast<decltype(&BeginPaint)>(PaintCounts->FPatch.Original())(Wnd, Paint);
}

TInvalidations::TInvalidations()
    : FPatch("user32.dll", "InvalidateRect", reinterpret_cast<void*>(&Counting)) {
  // TImportPatch throws for a function that is not imported, so this optional one is looked up
  // first.
  if (ImportSlotOrNull("user32.dll", "InvalidateRgn"))
    FRegionPatch = std::make_unique<TImportPatch>("user32.dll", "InvalidateRgn",
                                                  reinterpret_cast<void*>(&CountingRegion));
  InvalidationCounts = this;
}

TInvalidations::~TInvalidations() { InvalidationCounts = nullptr; }

BOOL WINAPI TInvalidations::Counting(HWND Wnd, const RECT* R, BOOL Erase) {
  RECT r{};
  if (R)
    r = *R;
  else
    GetClientRect(Wnd, &r);
  InvalidationCounts->FCalls.emplace(Wnd, r);
  return reinterpret_cast<decltype(&InvalidateRect)>(InvalidationCounts->FPatch.Original())(Wnd, R,
                                                                                            Erase);
}

BOOL WINAPI TInvalidations::CountingRegion(HWND Wnd, HRGN Region, BOOL Erase) {
  // The call without a buffer asks for the size; a null region gives 0 and takes the whole-client
  // branch.
  const DWORD size = Region ? GetRegionData(Region, 0, nullptr) : 0;
  std::vector<BYTE> data(std::max<DWORD>(size, sizeof(RGNDATAHEADER)));
  auto* region = reinterpret_cast<RGNDATA*>(data.data());
  if (size && GetRegionData(Region, size, region)) {
    const auto* rects = reinterpret_cast<const RECT*>(region->Buffer);
    for (DWORD i = 0; i < region->rdh.nCount; ++i)
      InvalidationCounts->FCalls.emplace(Wnd, rects[i]);
  } else {
    RECT r{};
    GetClientRect(Wnd, &r);
    InvalidationCounts->FCalls.emplace(Wnd, r);
  }
  return reinterpret_cast<decltype(&InvalidateRgn)>(InvalidationCounts->FRegionPatch->Original())(
      Wnd, Region, Erase);
}

int TInvalidations::Of(HWND Wnd) const { return int(FCalls.count(Wnd)); }

int TInvalidations::Outside(HWND Wnd, const RECT& Area) const {
  int outside = 0;
  auto [first, last] = FCalls.equal_range(Wnd);
  for (auto it = first; it != last; ++it) {
    RECT common{};
    // IntersectRect also fails for an empty rectangle, which therefore counts as outside.
    if (!IntersectRect(&common, &it->second, &Area)) ++outside;
  }
  return outside;
}

}  // namespace kova_test
