// The toolbar layer's shared types: item options and styles, view and dock kinds, the popup
// position record, and the message, hit-test and redraw numbers other code relies on.
#pragma once

#include "vcl/System.h"

namespace tb {

// ---- Items --------------------------------------------------------------------------------

using TTBItemOptions = unsigned;
constexpr TTBItemOptions tboDefault = 1,  // caption drawn bold: the default command
    tboDropdownArrow = 2,                 // a submenu button shows a drop-down arrow
    tboImageAboveCaption = 4,             // toolbar style: image over the caption
    tboShowHint = 8,                      // the hint shows in menus too
    tboToolbarStyle = 16;                 // drawn and sized as a button even in a menu

using TTBEditItemOptions = unsigned;
constexpr TTBEditItemOptions tboUseEditWhenVertical = 1;  // keep the edit field on vertical bars

enum TTBDisplayMode { nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText };

// What an item is and how views treat it; an item class sets these for its role.
using TTBItemStyle = unsigned;
constexpr TTBItemStyle tbisSubmenu = 0x0001,  // opens a popup of its children
    tbisCombo = 0x0002,                       // split: a button part and an arrow part
    tbisSubitemsEditable = 0x0004,            // children may be edited at design time
    tbisStretch = 0x0008,                     // takes the whole thickness of its line
    tbisEmbeddedGroup = 0x0010,               // its children appear in line, in its place
    tbisNoLineBreak = 0x0020,                 // never starts a line: wraps with the item before
    tbisRightAlign = 0x0040,                  // packed at the far end of its line
    tbisSelectable = 0x0080,                  // can be hot or selected
    tbisNotKeyboardSelectable = 0x0100,       // skipped by arrow-key navigation
    tbisClicksPassThrough = 0x0200,           // mouse clicks reach the window beneath
    tbisSkippedBySelectFirst = 0x0400,        // a menu that selects its first item skips it
    tbisPopupNoSelectFirst = 0x0800,          // its own popup opens with nothing selected
    tbisNoRedrawOnHover = 0x1000;             // hot tracking does not repaint it

// ---- Views --------------------------------------------------------------------------------

enum TTBViewOrientation { tbvoHorizontal, tbvoVertical, tbvoFloating };

// What a docked toolbar does when its row is too short: nothing (items are cut off), wrap onto
// more lines, or hide trailing items behind a chevron button.
enum TTBShrinkMode { tbsmNone, tbsmWrap, tbsmChevron };

// ---- Docks and dockable windows -----------------------------------------------------------

enum TTBDockPosition { dpTop, dpBottom, dpLeft, dpRight };

// The docks a window may be dropped on: one bit per position.
using TTBDockableTo = unsigned;
constexpr TTBDockableTo DockableBit(TTBDockPosition Position) { return 1u << unsigned(Position); }
constexpr TTBDockableTo tbDockableToAll = 15;

constexpr bool IsVerticalDock(TTBDockPosition Position) {
  return Position == dpLeft || Position == dpRight;
}

// The ordinals are part of the theme interface: keep them.
enum TTBDragHandleStyle { dhDouble = 0, dhNone = 1, dhSingle = 2 };

enum TTBDockMode { dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks };

enum TTBFloatingMode { fmOnTopOfParentForm, fmOnTopOfAllForms };

// ---- Popups -------------------------------------------------------------------------------

// Where a popup goes. The base fills in the default placement; items may edit it before the
// popup is flipped and clamped to the work area, and again after.
struct TTBPopupPositionRec {
  bool PositionAsSubmenu = false;  // beside the parent item rather than below it
  vcl::TRect ParentItemRect{};     // the opening item, in screen coordinates
  int NCSizeX = 0, NCSizeY = 0;    // the popup's non-client border
  int X = 0, Y = 0, W = 0, H = 0;  // the popup's bounds, in screen coordinates
  bool PlaySound = true;
};

// Posted to a popup window once it is on the screen; WParam is one of the codes below.
constexpr UINT TBM_POPUPSHOWN = 1578;
enum TTBPopupShownCode {
  tbpsAnimationStarting = 1,
  tbpsAnimationFinished = 2,
  tbpsShownWithoutAnimation = 3
};

// Non-client hit-test answers of dockable and floating windows.
constexpr int HT_TB_BORDER = 2000;  // border or drag handle: a press starts a docking drag
constexpr int HT_TB_CLOSE = 2001;   // the close button

// The parts of a floating window's frame that a non-client repaint asks for.
using TTBRedrawParts = unsigned;
constexpr TTBRedrawParts tbrpBorder = 1, tbrpCaption = 2, tbrpCloseButton = 4;

}  // namespace tb
