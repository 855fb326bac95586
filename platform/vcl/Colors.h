// Colours: a non-negative TColor is $00BBGGRR; one with the top bit set names a system colour by
// its low byte; clNone means "no colour of its own".
#pragma once

#include <cstdint>

#include "vcl/System.h"

namespace vcl {

using TColor = int32_t;

// The top bit makes the value negative, which is how ColorToRGB tells it from a plain colour:
// index 5 gives 0x80000005. The bits are joined as unsigned because the constant does not fit a
// signed int.
constexpr TColor SysColor(int index) { return TColor(0x80000000u | unsigned(index)); }

// These hold an index, not a colour, so they follow the user's current scheme but have to pass
// through ColorToRGB before they serve as a COLORREF.
constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
constexpr TColor clHotLight = SysColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SysColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SysColor(COLOR_MENUBAR);

// Blue is the high byte and red the low one, the reverse of HTML notation. clLtGray equals
// clSilver and clDkGray equals clGray, so a value cannot be turned back into one name.
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000,
                 clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00,
                 clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF,
                 clAqua = 0xFFFF00, clLtGray = 0xC0C0C0, clDkGray = 0x808080,
                 clWhite = 0xFFFFFF;
// This and clDefault lie above 0xFFFFFF, out of reach of a real colour, yet are positive:
// ColorToRGB returns them unchanged, so a caller has to test for them first.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The colour as $00BBGGRR, a system colour read from the system's current colours.
inline TColor ColorToRGB(TColor Color) {
  if (Color < 0) return TColor(GetSysColor(Color & 0xFF));
  return Color;
}

// The parts must be 0 to 255, as nothing is clamped: 255, 128, 0 gives 0x0080FF, but a g of 256
// would spill into blue as 0x010000.
inline TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

}  // namespace vcl
