/*
 * Packs a key code and its modifiers into 16 bits, converts such values to menu text and back, and
 * reads the accelerator marks of captions. Both directions share KeyName: parsing strips the
 * modifiers, then names one key code after another until the text matches. No state is kept, but
 * names outside the fixed ones depend on the keyboard layout.
 */
#include "vcl/ShortCuts.h"

#include "vcl/Controls.h"
#include "vcl/SysUtils.h"

namespace vcl {

TShortCut ShortCut(unsigned Key, TShiftState Shift) {
  // A larger code would spill into the modifier bits. Within range, 'S' (0x53) with ssCtrl gives
  // 0x4053.
  if (Key > 0xFF) return scNone;
  TShortCut result = TShortCut(Key);
  if (Shift & ssShift) result |= scShift;
  if (Shift & ssCtrl) result |= scCtrl;
  if (Shift & ssAlt) result |= scAlt;
  return result;
}

namespace {
String KeyName(unsigned Key) {
  switch (Key) {
    case VK_BACK:
      return L"BkSp";
    case VK_TAB:
      return L"Tab";
    case VK_RETURN:
      return L"Enter";
    case VK_ESCAPE:
      return L"Esc";
    case VK_SPACE:
      return L"Space";
    case VK_PRIOR:
      return L"PgUp";
    case VK_NEXT:
      return L"PgDn";
    case VK_END:
      return L"End";
    case VK_HOME:
      return L"Home";
    case VK_LEFT:
      return L"Left";
    case VK_UP:
      return L"Up";
    case VK_RIGHT:
      return L"Right";
    case VK_DOWN:
      return L"Down";
    case VK_INSERT:
      return L"Ins";
    case VK_DELETE:
      return L"Del";
  }
  // Virtual-key codes of digits and letters equal their character codes.
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return String(1, wchar_t(Key));
  if (Key >= VK_F1 && Key <= VK_F24) return L"F" + std::to_wstring(Key - VK_F1 + 1);
  // Everything else is named by the keyboard layout.
  UINT scanCode = MapVirtualKeyW(Key, MAPVK_VK_TO_VSC);
  if (scanCode == 0) return {};
  wchar_t name[64] = {};
  // GetKeyNameTextW expects the scan code from bit 16 up, as in a key message's LParam.
  int length = GetKeyNameTextW(LONG(scanCode << 16), name, 64);
  return String(name, size_t(length > 0 ? length : 0));
}

// Removes Prefix from the front of Text when it is there, ignoring case.
bool TakePrefix(String& Text, const wchar_t* Prefix) {
  String prefix = Prefix;
  if (!AnsiStartsText(prefix, Text)) return false;
  Text.erase(0, prefix.size());
  return true;
}
}  // namespace

String ShortCutToText(TShortCut ShortCut) {
  String name = KeyName(ShortCut & 0xFF);
  if (name.empty()) return {};
  String result;
  if (ShortCut & scShift) result += L"Shift+";
  if (ShortCut & scCtrl) result += L"Ctrl+";
  if (ShortCut & scAlt) result += L"Alt+";
  return result + name;
}

TShortCut TextToShortCut(const String& Text) {
  String rest = Text;
  TShortCut modifiers = 0;
  for (;;) {
    if (TakePrefix(rest, L"Shift+"))
      modifiers |= scShift;
    else if (TakePrefix(rest, L"Ctrl+"))
      modifiers |= scCtrl;
    else if (TakePrefix(rest, L"Alt+"))
      modifiers |= scAlt;
    else
      break;
  }
  // Must come before the search, because KeyName returns an empty string for nameless keys and
  // would match an empty rest.
  if (rest.empty()) return scNone;
  // The lowest code wins when names coincide. "ctrl+shift+f4" leaves "f4", found at 0x73, and
  // yields 0x6073.
  for (unsigned key = 1; key <= 0xFF; ++key)
    if (AnsiSameText(rest, KeyName(key))) return TShortCut(key | modifiers);
  return scNone;
}

String StripHotkey(const String& Text) {
  String result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    // The character after a mark is copied unexamined: "Save && E&xit" becomes "Save & Exit". A
    // lone mark at the very end is dropped.
    if (Text[i] != L'&')
      result += Text[i];
    else if (i + 1 < Text.size())
      result += Text[++i];
  }
  return result;
}

String GetHotkey(const String& Text) {
  String result;
  for (size_t i = 0; i + 1 < Text.size(); ++i) {
    if (Text[i] != L'&') continue;
    // Stepping over the marked character keeps the second half of "&&" from starting a new mark.
    ++i;
    if (Text[i] != L'&') result = String(1, Text[i]);
  }
  return result;
}

bool IsAccel(unsigned Key, const String& Caption) {
  if (Key == 0 || Key > 0xFFFF) return false;
  String hotkey = GetHotkey(Caption);
  return !hotkey.empty() && AnsiSameText(String(1, wchar_t(Key)), hotkey);
}

}  // namespace vcl
