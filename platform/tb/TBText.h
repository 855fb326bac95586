// Text services of the toolbar layer: the system's menu font, text turned to run downwards, and
// accelerator prefixes that stay hidden everywhere (the system ignores DT_HIDEPREFIX in places).
#pragma once

#include <functional>

#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"

namespace tb {

// The system's non-client menu font: the default font of views, edit items and status bars.
// Read on first use; TBTextInitialize starts a watcher that reads it again after a settings
// change (the font object then fires its OnChange). The watcher also frees the views' kept
// pictures when memory runs short or the display's format, colours or visual styles change.
vcl::TFont* MenuFont();
// Reads the system's setting again; true when the font changed.
bool RefreshMenuFont();
// Who follows the font (every view) is told after each change; the id removes the listener.
int AddMenuFontListener(std::function<void()> Listener);
void RemoveMenuFontListener(int Id);
void TBTextInitialize();
void TBTextFinalize();

// A copy of Font turned to run downwards (escapement and orientation 2700).
vcl::UniqueFont CreateRotatedFont(HFONT Font);

// Text and format as DrawText must get them: with DT_HIDEPREFIX (and no DT_NOPREFIX) the
// accelerator marks are taken out of Text and the format asks for no prefix processing.
void ResolveHiddenPrefix(vcl::String& Text, UINT& Format);

// Text as DrawText lays it out (lines broken at CR and LF unless DT_SINGLELINE; DT_CENTER,
// DT_RIGHT; DT_VCENTER and DT_BOTTOM for a single line; DT_END_ELLIPSIS; DT_CALCRECT; clipped to R
// unless DT_NOCLIP; accelerator marks underlined unless DT_NOPREFIX or DT_HIDEPREFIX), but each
// line measured by the ink the system draws for it, which may reach past the extent its measuring
// calls give: what DT_CALCRECT measures is a box that holds all of the text's ink. Other formats
// go to DrawTextW after ResolveHiddenPrefix. Returns the text's height.
int TBDrawText(HDC DC, vcl::String Text, vcl::TRect& R, UINT Format);

// The width of Text in the DC's font as drawn with Format, as TBDrawText measures a line (its ink):
// accelerator marks are not counted unless DT_NOPREFIX.
int PrefixTextWidth(HDC DC, const vcl::String& Text, UINT Format = 0);

// Text turned by 270 degrees in the DC's (unturned) font and colour, reading downwards with the
// glyph tops facing right. Along the run (vertically) DT_CENTER centres and DT_RIGHT moves to the
// bottom; across it DT_VCENTER centres and DT_BOTTOM moves to the left. DT_END_ELLIPSIS shortens
// a run longer than R; the accelerator character is underlined unless DT_NOPREFIX or
// DT_HIDEPREFIX. Always a single line; clipped to R unless DT_NOCLIP.
void DrawRotatedText(HDC DC, const vcl::String& Text, const vcl::TRect& R, UINT Format);

// The box such text takes: cx = the font's tmHeight, cy = the prefix-aware width.
vcl::TSize RotatedTextSize(HDC DC, const vcl::String& Text, UINT Format = 0);

}  // namespace tb
