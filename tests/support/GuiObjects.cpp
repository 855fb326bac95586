#include "support/GuiObjects.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace kova_test {

namespace {

// Wine answers 0; a real system never does for a process that has a window station.
bool SystemCounts() { return GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS) > 0; }

std::string Line(const char* Kind, UINT_PTR Handle, const wchar_t* Detail = L"") {
  char text[200];
  std::snprintf(text, sizeof text, "%s 0x%04x %ls", Kind, unsigned(Handle), Detail);
  return text;
}

const char* GdiKind(DWORD Type) {
  switch (Type) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return "pen";
    case OBJ_BRUSH:
      return "brush";
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC:
      return "dc";
    case OBJ_PAL:
      return "palette";
    case OBJ_FONT:
      return "font";
    case OBJ_BITMAP:
      return "bitmap";
    case OBJ_REGION:
      return "region";
    default:
      return "gdi";
  }
}

// A GDI handle with a high word of 0 stands for its slot of the table; USER handles are
// 0x20 + 2 x their slot. Each live object is handed to Found once.
template <class TFound>
void ProbeTables(TFound&& Found) {
  for (UINT_PTR h = 1; h <= 0xFFFF; ++h)
    if (DWORD type = GetObjectType(reinterpret_cast<HGDIOBJ>(h))) Found(false, h, GdiKind(type));
  const DWORD self = GetCurrentProcessId();
  for (UINT_PTR h = 0x20; h <= 0xFFFE; h += 2) {
    HWND wnd = reinterpret_cast<HWND>(h);
    DWORD owner = 0;
    if (IsWindow(wnd)) {
      if (GetWindowThreadProcessId(wnd, &owner) && owner == self) Found(true, h, "window");
    } else if (IsMenu(reinterpret_cast<HMENU>(h))) {
      Found(true, h, "menu");
    } else {
      ICONINFO info{};
      if (GetIconInfo(reinterpret_cast<HICON>(h), &info)) {
        // The bitmaps are copies made for the caller.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        Found(true, h, "icon");
      }
    }
  }
}

// What tells one object of a kind from another: a window's class, a font's face and height,
// a bitmap's size and depth, a brush's colour, a region's box.
std::wstring Detail(UINT_PTR Handle, const std::string& Kind) {
  wchar_t text[96] = L"";
  if (Kind == "window") {
    GetClassNameW(reinterpret_cast<HWND>(Handle), text, 96);
  } else if (Kind == "font") {
    LOGFONTW f{};
    if (GetObjectW(reinterpret_cast<HGDIOBJ>(Handle), sizeof f, &f))
      swprintf(text, 96, L"%ls %ld", f.lfFaceName, long(f.lfHeight));
  } else if (Kind == "bitmap") {
    BITMAP b{};
    if (GetObjectW(reinterpret_cast<HGDIOBJ>(Handle), sizeof b, &b))
      swprintf(text, 96, L"%ldx%ldx%d", long(b.bmWidth), long(b.bmHeight), int(b.bmBitsPixel));
  } else if (Kind == "brush") {
    LOGBRUSH b{};
    if (GetObjectW(reinterpret_cast<HGDIOBJ>(Handle), sizeof b, &b))
      swprintf(text, 96, L"style %u colour %06lx", unsigned(b.lbStyle), (unsigned long)b.lbColor);
  } else if (Kind == "region") {
    RECT r{};
    GetRgnBox(reinterpret_cast<HRGN>(Handle), &r);
    swprintf(text, 96, L"%ld,%ld,%ld,%ld", long(r.left), long(r.top), long(r.right),
             long(r.bottom));
  }
  return text;
}

}  // namespace

TGuiObjectCounts CountGuiObjects() {
  TGuiObjectCounts counts;
  if (SystemCounts()) {
    counts.Gdi = int(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    counts.User = int(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    return counts;
  }
  ProbeTables([&](bool User, UINT_PTR, const char*) { ++(User ? counts.User : counts.Gdi); });
  return counts;
}

std::vector<std::string> ListGuiObjects() {
  std::vector<std::string> lines;
  if (SystemCounts()) return lines;
  ProbeTables([&](bool, UINT_PTR Handle, const char* Kind) {
    lines.push_back(Line(Kind, Handle, Detail(Handle, Kind).c_str()));
  });
  return lines;
}

}  // namespace kova_test
