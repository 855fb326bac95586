// Unit KovaThemes: the theme interface every theme implements, the registry of theme classes with
// their shared instances, and the theme manager that watches the system's display state.
#pragma once

#include <windows.h>
// After windows.h, which it relies on.
#include <uxtheme.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "vcl/Colors.h"
#include "vcl/System.h"

namespace vcl {
class TCanvas;
class TCustomImageList;
class TStrings;
}  // namespace vcl

namespace kova {

using vcl::String;
using vcl::TColor;
using vcl::TPoint;
using vcl::TRect;

// ---- Pack messages and change codes ---------------------------------------------------------
// Dispatched straight to objects (obj->Dispatch), never posted.

constexpr UINT KM_GETVIEWTYPE = 1261;        // to a view's window; view-type flags in Result
constexpr UINT KM_GETEFFECTIVECOLOR = 1262;  // child -> themed parent; colour in WParam, Result 1
constexpr UINT KM_SYSTEMCHANGE = 1336;       // theme manager -> themes, nexus; code in WParam
constexpr UINT KM_THEMECHANGE = 1338;  // nexus -> components; code in WParam, LParam 1 = switch

constexpr WPARAM TCC_BEGINUPDATE = 1;     // receivers suspend their layout
constexpr WPARAM TCC_RECOMPUTE = 2;       // themes re-derive colours and metrics
constexpr WPARAM TCC_ENDUPDATE = 3;       // receivers re-measure, re-lay-out and repaint
constexpr WPARAM TCC_APPACTIVATED = 4;    // the application became active
constexpr WPARAM TCC_APPDEACTIVATED = 5;  // the application stopped being active

// ---- Enumerations and flags of the theme interface ------------------------------------------

enum TKovaItemLayout { kovalAuto, kovalGlyphLeft, kovalGlyphTop };

// View types: one kind bit, a sub-kind in the low bits, modifiers. A kind with a sub-kind is
// tested with all its bits: (ViewType & X) == X.
constexpr int VIEW_TOOLBAR = 0x1000;
constexpr int VIEW_NORMALTOOLBAR = 0x1001;
constexpr int VIEW_MENUBAR = 0x1002;
constexpr int VIEW_POPUP = 0x2000;
constexpr int VIEW_POPUPMENU = 0x2001;
constexpr int VIEW_LISTPOPUP = 0x2002;
constexpr int VIEW_TOOLBOXPOPUP = 0x2004;
constexpr int VIEW_CHEVRONPOPUP = 0x2008;
constexpr int VIEW_DOCKPANEL = 0x4000;
constexpr int VIEW_NORMALPANEL = 0x4001;
constexpr int VIEW_FLOATING = 0x0800;
constexpr int VIEW_RESIZABLE = 0x0400;
constexpr int VIEW_OPAQUEITEMS = 0x0200;

// A kind with a sub-kind is one kind bit plus sub-kind bits: all of them must be present.
constexpr bool HasViewKind(int ViewType, int Kind) { return (ViewType & Kind) == Kind; }

// TItemDrawInfo::ItemOptions
constexpr uint32_t ITEM_TOOLBARSTYLE = 0x01;
constexpr uint32_t ITEM_SUBMENU = 0x04;
constexpr uint32_t ITEM_SPLIT = 0x08;
constexpr uint32_t ITEM_DESIGNING = 0x10;
constexpr uint32_t ITEM_APPACTIVE = 0x20;

// TItemDrawInfo::HoverKind
constexpr uint8_t HOVER_NONE = 0;
constexpr uint8_t HOVER_KEYBOARD = 1;  // selected, disabled, mouse not over it
constexpr uint8_t HOVER_MOUSE = 2;     // selected and enabled

// TItemDrawInfo::SplitPart
constexpr uint8_t SPLIT_NONE = 0;
constexpr uint8_t SPLIT_DROPDOWN = 1;
constexpr uint8_t SPLIT_MAIN = 2;
constexpr uint8_t SPLIT_ARROW = 3;

// Close-button state bits (floating windows, toolbars, panels)
constexpr unsigned CLOSE_PRESENT = 1;
constexpr unsigned CLOSE_HOT = 2;
constexpr unsigned CLOSE_PUSHED = 4;

// TFloatingDrawInfo::RedrawPart
constexpr unsigned REDRAW_BORDER = 1;
constexpr unsigned REDRAW_CAPTION = 2;
constexpr unsigned REDRAW_CLOSEBUTTON = 4;

// TEditButtonInfo::ButtonKind and ButtonState
constexpr int EDITBTN_DROPDOWN = 1;
constexpr int EDITBTN_SPIN = 2;
constexpr unsigned EBS_DISABLED = 1;
constexpr unsigned EBS_HOT = 2;
constexpr unsigned EBS_PUSHED = 4;      // drop-down pushed, or the upper spin button
constexpr unsigned EBS_DOWNPUSHED = 8;  // the lower spin button

// GetPartMargins kinds
constexpr int MARGIN_TOOLBARITEM = 1;
constexpr int MARGIN_MENUITEM = 2;
constexpr int MARGIN_STATUSPANEL = 3;

// GetShadowKind answers
constexpr int SHADOW_SYSTEM = 1;
constexpr int SHADOW_OWN = 2;
constexpr int SHADOW_OWN_NT5 = 3;

// DrawCheckControl state bits
constexpr unsigned CHECK_CHECKED = 1;
constexpr unsigned CHECK_MIXED = 2;
constexpr unsigned CHECK_DISABLED = 4;
constexpr unsigned CHECK_HOT = 8;
constexpr unsigned CHECK_PUSHED = 16;

// GetIntMetric indices; a theme answers -1 for one it does not define.
constexpr int METRIC_SPLITARROW_WIDTH = 10;
constexpr int METRIC_DROPARROW_WIDTH = 20;
constexpr int METRIC_DROPARROW_MARGIN = 21;
constexpr int METRIC_MENU_IMAGE_MARGIN = 30;
constexpr int METRIC_MENU_MARGIN = 31;
constexpr int METRIC_MENU_IMAGE_GAP = 32;
constexpr int METRIC_MENU_TEXT_GAP = 33;
constexpr int METRIC_MENU_SHORTCUT_GAP = 34;
constexpr int METRIC_MENU_SEPARATOR_SIZE = 35;
constexpr int METRIC_MDIBUTTON_SHRINK_X = 36;
constexpr int METRIC_MDIBUTTON_SHRINK_Y = 37;
constexpr int METRIC_TOOLBAR_SEPARATOR_SIZE = 50;
constexpr int METRIC_EDIT_FRAME = 60;
constexpr int METRIC_EDIT_TEXT_MARGIN_X = 61;
constexpr int METRIC_EDIT_TEXT_MARGIN_Y = 62;
constexpr int METRIC_EDIT_LABEL_GAP = 64;
constexpr int METRIC_EDIT_BUTTON_WIDTH = 65;

// GetBoolMetric indices; a theme answers false for one it does not define.
constexpr int BOOL_POPUP_OVERLAPS_PARENT = 1;
constexpr int BOOL_EDIT_LABEL_IN_TEXT_COLUMN = 3;
constexpr int BOOL_EDIT_HEIGHT_EVEN = 4;
constexpr int BOOL_DOCK_THEMED = 5;
constexpr int BOOL_TOOLBAR_NC_OWN_COLOR = 6;

// ---- Records handed to the theme (built by the caller for one call, zero-filled) ------------

struct TItemDrawInfo {
  int ViewType = 0;
  uint32_t ItemOptions = 0;  // ITEM_*
  bool Enabled = false;      // enabled, or the view is being customized
  bool Pushed = false;
  uint8_t HoverKind = HOVER_NONE;
  bool Checked = false;
  bool ImageShown = false;
  int ImageWidth = 0, ImageHeight = 0;
  bool IsVertical = false;  // vertical view and not a split item
  uint8_t SplitPart = SPLIT_NONE;
  bool IsPopupParent = false;  // the item's submenu is open
  int PopupMargin = 0;         // width of a popup menu's image column
};

// Items of a toolbar that paints them on a background of their own.
constexpr bool HasOpaqueItems(int ViewType) {
  return (ViewType & VIEW_TOOLBAR) && (ViewType & VIEW_OPAQUEITEMS);
}
// A line of a popup menu, not a toolbar-style item in it.
constexpr bool IsPopupMenuLine(const TItemDrawInfo& Info) {
  return HasViewKind(Info.ViewType, VIEW_POPUPMENU) && !(Info.ItemOptions & ITEM_TOOLBARSTYLE);
}

// In the order of the system's visual-style margins.
struct TMarginSet {
  int LeftWidth = 0, RightWidth = 0, TopHeight = 0, BottomHeight = 0;
  TRect AsRect() const { return {LeftWidth, TopHeight, RightWidth, BottomHeight}; }
  friend bool operator==(const TMarginSet&, const TMarginSet&) = default;
};
static_assert(sizeof(TMarginSet) == sizeof(MARGINS));

struct TPopupDrawInfo {
  HWND WindowHandle = nullptr;
  int ViewType = 0;
  TRect ParentRect;  // the open parent item, relative to the popup's top-left; may be empty
  TPoint BorderSize;
};

struct TFloatingDrawInfo {
  HWND ParentHandle = nullptr;  // the floating parent window
  HWND WindowHandle = nullptr;  // the floating toolbar or panel
  int ViewType = 0;
  int ClientWidth = 0, ClientHeight = 0;  // of the floating parent
  bool ShowCaption = false;
  TPoint BorderSize;
  unsigned CloseButtonState = 0;  // CLOSE_*
  unsigned RedrawPart = 0;        // REDRAW_*
  String CaptionText;
  bool IsActive = false;
};

struct TToolbarDrawInfo {
  HWND WindowHandle = nullptr;
  int ViewType = 0;
  bool IsVertical = false;  // docked left or right: the drag handle runs along the top
  bool AllowDrag = false;
  uint8_t BorderStyle = 0;  // 0 none, 1 single
  TPoint BorderSize;
  int ClientWidth = 0, ClientHeight = 0;
  int DragHandleStyle = 0;  // the toolbar layer's dhDouble 0, dhNone 1, dhSingle 2
  unsigned CloseButtonState = 0;
};

struct TPanelDrawInfo {
  HWND WindowHandle = nullptr;
  int ViewType = 0;
  bool IsVertical = false;  // caption bar along the top; false: down the left side
  bool AllowDrag = false;
  uint8_t BorderStyle = 0;
  TPoint BorderSize;
  int ClientWidth = 0, ClientHeight = 0;
  bool ShowCaption = false;  // caption shown while docked
  unsigned CloseButtonState = 0;
  String CaptionText;
};

struct TEditButtonInfo {
  int ButtonKind = 0;        // 0 none, EDITBTN_DROPDOWN, EDITBTN_SPIN
  unsigned ButtonState = 0;  // EBS_*
};

struct TEditDrawInfo {
  int LeftButtonWidth = 0, RightButtonWidth = 0;
  TEditButtonInfo LeftButton, RightButton;
};

// ---- The theme interface --------------------------------------------------------------------

// Base of every theme: a name and 33 operations. The base answers each operation with the
// abstract error, so a theme that forgets one fails loudly. Records and rectangles are the
// caller's and are not changed, except the rectangle of DrawMenuItem.
class TKovaTheme : public vcl::TObject {
 public:
  VCL_CLASS(TKovaTheme)
  explicit TKovaTheme(const String& Name);

  const String& ThemeName() const { return FThemeName; }

  /* 1*/ virtual void GetImageShift(vcl::TCanvas* Canvas, const TItemDrawInfo& Info,
                                    vcl::TCustomImageList* ImageList, TPoint& Shift);
  /* 2*/ virtual TColor GetItemBackColor(const TItemDrawInfo& Info);
  /* 3*/ virtual TColor GetItemFontColor(const TItemDrawInfo& Info);
  /* 4*/ virtual TColor GetImageBackColor(const TItemDrawInfo& Info);
  /* 5*/ virtual void GetPartMargins(int PartKind, TMarginSet& Margins);
  /* 6*/ virtual int GetShadowKind();
  /* 7*/ virtual void GetViewBorderSize(int ViewType, TPoint& Size);
  /* 8*/ virtual TColor GetViewBackColor(int ViewType);
  /* 9*/ virtual void GetViewContentMargins(int ViewType, TMarginSet& Margins);
  /*10*/ virtual void DrawBackground(vcl::TCanvas* Canvas, const TRect& DockRect,
                                     const TRect& PaintRect, const TRect& ClipRect, TColor Color,
                                     bool Transparent, int ViewType);
  /*11*/ virtual void DrawItemButton(vcl::TCanvas* Canvas, const TRect& R,
                                     const TItemDrawInfo& Info);
  /*12*/ virtual void DrawItemCaption(vcl::TCanvas* Canvas, const TRect& R,
                                      const TItemDrawInfo& Info, const String& Caption, UINT Format,
                                      bool Rotated);
  /*13*/ virtual void DrawCheckMark(vcl::TCanvas* Canvas, const TRect& R,
                                    const TItemDrawInfo& Info);
  /*14*/ virtual void DrawChevron(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info);
  /*15*/ virtual void DrawEditFrame(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                    const TEditDrawInfo& EditInfo);
  /*16*/ virtual void DrawEditButton(vcl::TCanvas* Canvas, const TRect& R,
                                     const TItemDrawInfo& Info, const TEditButtonInfo& Button);
  // DockPosition: 1 top, 2 bottom, 3 left, 4 right.
  /*17*/ virtual void DrawDockBackground(vcl::TCanvas* Canvas, const TRect& ClientRect,
                                         const TRect& PaintRect, int DockPosition);
  /*18*/ virtual void DrawPanelNonClient(vcl::TCanvas* Canvas, const TRect& R,
                                         const TPanelDrawInfo& Info);
  /*19*/ virtual void DrawDropDownArrow(vcl::TCanvas* Canvas, const TRect& R,
                                        const TItemDrawInfo& Info);
  /*20*/ virtual void DrawFloatingNonClient(vcl::TCanvas* Canvas, const TRect& R,
                                            const TFloatingDrawInfo& Info);
  /*21*/ virtual void DrawItemFrame(vcl::TCanvas* Canvas, const TRect& R,
                                    const TItemDrawInfo& Info);
  /*22*/ virtual void DrawItemImage(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                    vcl::TCustomImageList* ImageList, int ImageIndex);
  // ButtonKind: 0 close, 1 minimize, 3 restore.
  /*23*/ virtual void DrawMDIButton(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                    UINT ButtonKind);
  // R is in-out: a theme may shrink it; the caller places the text from what is left.
  /*24*/ virtual void DrawMenuItem(vcl::TCanvas* Canvas, TRect& R, const TItemDrawInfo& Info);
  /*25*/ virtual void DrawMenuItemFrame(vcl::TCanvas* Canvas, const TRect& R,
                                        const TItemDrawInfo& Info);
  // Direction: 1 up, 2 down, 3 left, 4 right.
  /*26*/ virtual void DrawScrollButton(vcl::TCanvas* Canvas, const TRect& R, int Direction,
                                       bool Pushed);
  /*27*/ virtual void DrawPopupNonClient(vcl::TCanvas* Canvas, const TRect& R,
                                         const TPopupDrawInfo& Info);
  /*28*/ virtual void DrawSeparator(vcl::TCanvas* Canvas, const TRect& R, const TItemDrawInfo& Info,
                                    bool Horizontal, bool LineSeparator);
  /*29*/ virtual void DrawToolbarNonClient(vcl::TCanvas* Canvas, const TRect& R,
                                           const TToolbarDrawInfo& Info);
  // Kind: 1 check box, 2 radio button; State: CHECK_* bits.
  /*30*/ virtual void DrawCheckControl(vcl::TCanvas* Canvas, const TRect& R, int Kind,
                                       unsigned State);
  // Part: 0 background, 1 panel, 2 last panel, 3 size grip.
  /*31*/ virtual void DrawStatusBarPart(vcl::TCanvas* Canvas, const TRect& R, int Part);
  /*32*/ virtual int GetIntMetric(int Index);
  /*33*/ virtual bool GetBoolMetric(int Index);

 private:
  String FThemeName;
};

// A theme class: makes an instance under the name it was registered with.
using TKovaThemeClass = std::unique_ptr<TKovaTheme> (*)(const String& Name);

// The class reference of a theme type T, for RegisterTheme(L"Name", KovaThemeClass<T>).
template <class T>
constexpr TKovaThemeClass KovaThemeClass =
    [](const String& Name) -> std::unique_ptr<TKovaTheme> { return std::make_unique<T>(Name); };

// ---- Geometry shared by the themes and the windows that hit-test their close buttons -------

// (0, 0, ClientWidth, small-caption height - 1), without the close square when asked, moved by
// BorderSize when Offset.
TRect GetFloatingCaptionRect(const TFloatingDrawInfo& Info, bool Offset, bool WithCloseButton);
// The square at the right end of the caption.
TRect GetFloatingCloseButtonRect(const TFloatingDrawInfo& Info, bool Offset);
// 0 without AllowDrag; else 9, 0, 6 for dhDouble, dhNone, dhSingle, or 14 with a close button.
int GetDragHandleSize(const TToolbarDrawInfo& Info);
// The close square in the drag handle; empty when there is no drag handle.
TRect GetToolbarCloseButtonRect(const TToolbarDrawInfo& Info);

// ---- Registry --------------------------------------------------------------------------------
// Theme classes under names (at most 255 characters, compared with CompareText), in
// registration order, each with one shared, reference-counted instance.

constexpr size_t MaxThemeNameLength = 255;

void RegisterTheme(const String& Name, TKovaThemeClass ThemeClass);
int FindTheme(const String& Name);  // -1 when not registered
bool IsThemeRegistered(const String& Name);
void ListThemes(vcl::TStrings* List);  // appends the names in registration order
// The shared instance; the first holder creates it under the registered name.
TKovaTheme* AcquireTheme(const String& Name);
// Drops one reference; the last frees the instance and sets Theme to nullptr.
void ReleaseTheme(TKovaTheme*& Theme);
// Frees every entry and instance; the unit's shut-down.
void ClearThemeRegistry();

// ---- Subscriber lists ------------------------------------------------------------------------

// Receivers of a pack message, visited in subscription order. A broadcast, or the three phases
// of a change, visits those present when it started and skips the ones that left meanwhile;
// every receiver gets the message even when an earlier one throws, and the first exception is
// rethrown once all were visited.
class TKovaSubscriberList {
 public:
  explicit TKovaSubscriberList(bool AllowDuplicates) : FAllowDuplicates(AllowDuplicates) {}
  TKovaSubscriberList(const TKovaSubscriberList&) = delete;
  TKovaSubscriberList& operator=(const TKovaSubscriberList&) = delete;

  void Add(vcl::TObject* Obj);
  void Remove(vcl::TObject* Obj);  // the first occurrence
  bool Contains(const vcl::TObject* Obj) const;
  int Count() const;
  bool Broadcasting() const { return FBroadcastDepth > 0; }

  void Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam);
  // A change in its three phases (begin, recompute, end); the end is sent also when a receiver
  // of the earlier phases threw.
  void NotifyChange(UINT Msg, LPARAM LParam);

 private:
  // Dispatches to the first End slots; returns the first exception a receiver threw.
  std::exception_ptr Deliver(UINT Msg, WPARAM WParam, LPARAM LParam, size_t End);
  void EndBroadcast();

  std::vector<vcl::TObject*> FItems;  // nullptr: left during a broadcast, dropped after it
  int FBroadcastDepth = 0;
  bool FAllowDuplicates;
};

// ---- Theme manager ---------------------------------------------------------------------------

// Watches the system through a hidden top-level window, republishes the display state in the
// globals below and tells its subscribers (themes, the nexus) about every change.
class TKovaThemeManager : public vcl::TObject {
 public:
  VCL_CLASS(TKovaThemeManager)
  TKovaThemeManager();
  ~TKovaThemeManager() override;

  HWND Handle() const { return FHandle; }

  bool EnableVisualStyles() const { return FEnableVisualStyles; }
  void SetEnableVisualStyles(bool Value);
  // 0 follow the system, 1 never flat, 2 always flat; other values are ignored.
  int FlatMenuMode() const { return FFlatMenuMode; }
  void SetFlatMenuMode(int Value);

  void Subscribe(vcl::TObject* Obj) { FSubscribers.Add(Obj); }
  void Unsubscribe(vcl::TObject* Obj) { FSubscribers.Remove(Obj); }

  // Re-reads the display state into the globals and reopens the visual-style handles.
  void ProbeSystem();
  // KM_SYSTEMCHANGE with codes 1, 2, 3 to the subscribers.
  void NotifyChange() { FSubscribers.NotifyChange(KM_SYSTEMCHANGE, 0); }

  // The hidden window's messages: system changes start a probe and a notification.
  void Dispatch(vcl::TMessage& Message) override;

 private:
  void OpenVisualStyles();
  void CloseVisualStyles();

  bool FEnableVisualStyles = true;
  int FFlatMenuMode = 0;
  TKovaSubscriberList FSubscribers{true};
  HWND FHandle = nullptr;
};

extern TKovaThemeManager* ThemeManager;

void SubscribeSystemChanges(vcl::TObject* Obj);
void UnsubscribeSystemChanges(vcl::TObject* Obj);  // does nothing once the manager is gone
// Kind 1: flat-menu mode; kind 2: visual styles (value 0 enables them). Other kinds: ignored
// by the setter, -1 from the getter.
void SetThemeParameter(int Kind, int Value);
int GetThemeParameter(int Kind);

// The menu look for the system's flat-menu setting and the manager's flat-menu mode.
struct TMenuLook {
  bool FlatMenusActive;
  TColor MenuFaceColor, MenuTextColor;
};
TMenuLook DecideMenuLook(bool SystemFlat, int FlatMenuMode, TColor ToolbarFace, TColor ToolbarText);

// The display state, kept up to date by the manager.
extern bool LowColorDisplay;                       // bits per pixel x planes < 12
extern bool WhiteFaceColor;                        // COLOR_BTNFACE is exactly white
extern TColor ToolbarFaceColor, ToolbarTextColor;  // the toolbar visual style's, or the system's
extern bool FlatMenusActive;
extern TColor MenuFaceColor, MenuTextColor;
extern bool VisualStylesActive;
extern HTHEME VsButton, VsScrollBar, VsRebar, VsToolbar, VsWindow, VsComboBox, VsExplorerBar,
    VsStatus, VsSpin;

// Unit start-up and shut-down: creates and frees the manager; shut-down also empties the registry.
void KovaThemesInitialize();
void KovaThemesFinalize();

}  // namespace kova
