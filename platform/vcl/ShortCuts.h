// Keyboard shortcuts as menu texts show them, and the accelerator characters of captions.
#pragma once

#include <cstdint>

#include "vcl/System.h"

namespace vcl {

// The modifier and button bits of an input event; ssShift, ssCtrl and ssAlt are in Controls.h.
using TShiftState = unsigned;

// A virtual-key code in the low byte plus the modifier bits.
using TShortCut = uint16_t;
constexpr TShortCut scNone = 0, scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

// The shortcut of Key with the modifiers of Shift; scNone for a key code above 255.
TShortCut ShortCut(unsigned Key, TShiftState Shift);
// "Shift+", "Ctrl+", "Alt+" (in that order) and the key's name; empty for a key without a name.
String ShortCutToText(TShortCut ShortCut);
// The reverse of ShortCutToText (modifiers in any order, names ignoring case); scNone when Text
// names no key.
TShortCut TextToShortCut(const String& Text);

// The caption without its accelerator marks: a single "&" goes, "&&" becomes "&".
String StripHotkey(const String& Text);
// The accelerator character of a caption (after its last single "&"), or empty.
String GetHotkey(const String& Text);
// True when the character Key is the caption's accelerator, ignoring case.
bool IsAccel(unsigned Key, const String& Caption);

}  // namespace vcl
