// Counts of the system calls the program's own code makes: the program's import of a function is
// pointed at a counting stub while the object lives.
#pragma once

#include <windows.h>

#include <map>
#include <memory>

namespace kova_test {

// Points this program's import of Dll!Function at Replacement; the original comes back at the end.
class TImportPatch {
 public:
  TImportPatch(const char* Dll, const char* Function, void* Replacement);
  ~TImportPatch();
  TImportPatch(const TImportPatch&) = delete;
  TImportPatch& operator=(const TImportPatch&) = delete;
  void* Original() const { return FOriginal; }

 private:
  void** FSlot = nullptr;
  void* FOriginal = nullptr;
};

// The paints (BeginPaint calls) of each window while the object lives. One at a time.
class TPaintCounts {
 public:
  TPaintCounts();
  ~TPaintCounts();
  int Of(HWND Wnd) const;
  const std::map<HWND, int>& PerWindow() const { return FPaints; }
  void Clear() { FPaints.clear(); }

 private:
  static HDC WINAPI Counting(HWND Wnd, PAINTSTRUCT* Paint);
  std::map<HWND, int> FPaints;
  TImportPatch FPatch;
};

// The rectangles this program's code invalidates (InvalidateRect calls, and InvalidateRgn calls
// by each rectangle of their region) while the object lives.
class TInvalidations {
 public:
  TInvalidations();
  ~TInvalidations();
  // The calls for Wnd whose rectangle lies wholly outside Area (client coordinates).
  int Outside(HWND Wnd, const RECT& Area) const;
  int Of(HWND Wnd) const;
  void Clear() { FCalls.clear(); }

 private:
  static BOOL WINAPI Counting(HWND Wnd, const RECT* R, BOOL Erase);
  static BOOL WINAPI CountingRegion(HWND Wnd, HRGN Region, BOOL Erase);
  std::multimap<HWND, RECT> FCalls;  // a null rectangle or region counts as the whole client
  TImportPatch FPatch;
  std::unique_ptr<TImportPatch> FRegionPatch;  // none where the program never imports it
};

}  // namespace kova_test
