// Active Accessibility for views: the object a toolbar, menu bar or popup window answers
// WM_GETOBJECT with, so that screen readers and automation tools can read and operate it. The
// view is the object (CHILDID_SELF) and its viewers are its simple children, child id = the
// viewer's index + 1. Nothing is built before the first request; the object is dropped with the
// view, and a client that still holds it then gets CO_E_OBJNOTCONNECTED.
//
// What a child answers:
//   name        the caption up to a tab, accelerator marks taken out; the hint when it has none
//   role        the viewer's GetAccRole
//   state       unavailable, checked, hot-tracked, focused, pressed, has popup, invisible
//               (hidden behind the chevron), focusable
//   value       the viewer's GetAccValue, when it has one
//   location    the viewer's rectangle on the screen
//   shortcut    the item's shortcut ("Ctrl+N"); else on a menu bar "Alt+" and the accelerator
//               ("Alt+F"), in a menu the accelerator alone
//   action      "Open" (a submenu), "Execute" (a menu command), "Press" (a button); doing it is
//               what a click does, run after the call returns so that no menu loop runs
//               inside a COM call
// When the children change (items come, go or move), the view raises EVENT_OBJECT_REORDER for
// itself once, with the layout that follows: once for all the items an update brings.
#pragma once

#include <windows.h>

#include <memory>

namespace vcl {
struct TMessage;
}

namespace tb {

class TTBView;
class TTBItemViewer;
class TTBAccessible;

// What a view holds its object by: releasing it disconnects the object from the view.
struct TTBAccessibleRelease {
  void operator()(TTBAccessible* Accessible) const;
};
using TTBAccessibleHolder = std::unique_ptr<TTBAccessible, TTBAccessibleRelease>;

// Posted to a view's window to run a default action asked for by a client.
constexpr UINT TBM_ACCDEFAULTACTION = 1579;

// For a view's window: WM_GETOBJECT for OBJID_CLIENT is answered with the view's object (made
// now on the first request), and TBM_ACCDEFAULTACTION runs the action asked for; true when the
// message was handled. Other object ids are left to the system.
bool HandleAccessibleMessage(TTBView* View, vcl::TMessage& Message);

// Raises a system accessibility event for View's window: for Viewer (a child id) or, when it is
// null, for the view itself. Nothing for a view without a window handle; EVENT_OBJECT_FOCUS
// only while the window is visible.
void NotifyViewEvent(TTBView* View, DWORD Event, TTBItemViewer* Viewer = nullptr);

// A popup has been shown: EVENT_SYSTEM_MENUPOPUPSTART, then the focus on its selection.
void NotifyPopupShown(TTBView* View);

// The view is a menu bar's: its items read as menu items.
bool IsMenuBarView(TTBView* View);

// The name a viewer's item is read by: its caption up to a tab without accelerator marks, or
// its hint when there is no caption.
std::wstring AccessibleItemName(const TTBItemViewer* Viewer);

}  // namespace tb
