// The theme manager: a hidden window that hears about system changes, the probe of the display
// state into the unit's globals, and the two user switches.
#include <vssym32.h>

#include <utility>

#include "framework/KovaThemes.h"
#include "framework/KovaUtils.h"
#include "framework/KovaUxThemes.h"
#include "vcl/GdiHandles.h"
#include "vcl/SysUtils.h"
#include "vcl/UtilityWindow.h"

namespace kova {

// Keeps one manager object whose hidden window receives system messages and turns them into fresh
// values for the globals below. A system change and a changed user switch take the same path:
// ProbeSystem rewrites the globals, then NotifyChange tells the subscribers, which therefore see
// the new values. Theme handles are closed and reopened on each probe, so a copy of one must not
// be kept across it. KovaThemesInitialize has to run before anyone subscribes or uses the theme
// parameters, because those functions assert that the manager exists.
TKovaThemeManager* ThemeManager = nullptr;

bool LowColorDisplay = false;
bool WhiteFaceColor = false;
TColor ToolbarFaceColor = vcl::clBtnFace;
TColor ToolbarTextColor = vcl::clBtnText;
bool FlatMenusActive = false;
TColor MenuFaceColor = vcl::clMenu;
TColor MenuTextColor = vcl::clMenuText;
bool VisualStylesActive = false;
HTHEME VsButton = nullptr, VsScrollBar = nullptr, VsRebar = nullptr, VsToolbar = nullptr,
       VsWindow = nullptr, VsComboBox = nullptr, VsExplorerBar = nullptr, VsStatus = nullptr,
       VsSpin = nullptr;

namespace {

const wchar_t kUnit[] = L"KovaThemes";

struct TStyleHandle {
  HTHEME* Handle;
  const wchar_t* ClassList;
};

// Opened and closed in this order.
const TStyleHandle kStyleHandles[] = {
    {&VsButton, L"BUTTON"},           {&VsScrollBar, L"SCROLLBAR"}, {&VsRebar, L"REBAR"},
    {&VsToolbar, L"TOOLBAR"},         {&VsWindow, L"WINDOW"},       {&VsComboBox, L"COMBOBOX"},
    {&VsExplorerBar, L"EXPLORERBAR"}, {&VsStatus, L"STATUS"},       {&VsSpin, L"SPIN"},
};

// Visual styles and flat menus came with Windows NT 5.1.
bool HasVisualStylesAndFlatMenus() { return vcl::CheckWin32Version(5, 1); }

// Color is left alone when the function is missing or the query fails, so the caller stores its
// default there first.
void ReadToolbarColor(int Property, TColor& Color) {
  COLORREF value = 0;
  if (GetThemeColor && SUCCEEDED(GetThemeColor(VsToolbar, 0, 0, Property, &value)))
    Color = TColor(value);
}

}  // namespace

// Mode 1 matters only on a flat system, where it turns flat menus off; mode 2 matters only on a
// system that is not flat, where it turns them on. Other combinations follow the system: mode 2 on
// a flat system still gives clMenu, not clWindow.
TMenuLook DecideMenuLook(bool SystemFlat, int FlatMenuMode, TColor ToolbarFace,
                         TColor ToolbarText) {
  if (SystemFlat) {
    if (FlatMenuMode == 1) return {false, ToolbarFace, ToolbarText};
    return {true, vcl::clMenu, vcl::clMenuText};
  }
  if (FlatMenuMode == 2) return {true, vcl::clWindow, vcl::clWindowText};
  return {false, vcl::clMenu, vcl::clMenuText};
}

TKovaThemeManager::TKovaThemeManager() {
  FHandle = vcl::AllocateHWnd([this](vcl::TMessage& Message) {
    Dispatch(Message);
    return false;  // every message goes on to DefWindowProc
  });
  try {
    ProbeSystem();
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the theme handles and
    // the window are given back here.
    CloseVisualStyles();
    vcl::DeallocateHWnd(FHandle);
    throw;
  }
}

TKovaThemeManager::~TKovaThemeManager() {
  CloseVisualStyles();
  vcl::DeallocateHWnd(FHandle);
}

void TKovaThemeManager::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED:
      ProbeSystem();
      NotifyChange();
      break;
    case WM_ACTIVATEAPP:
      FSubscribers.Broadcast(KM_SYSTEMCHANGE,
                             Message.WParam ? TCC_APPACTIVATED : TCC_APPDEACTIVATED, 0);
      break;
  }
  TObject::Dispatch(Message);
}

void TKovaThemeManager::SetEnableVisualStyles(bool Value) {
  if (Value == FEnableVisualStyles) return;
  FEnableVisualStyles = Value;
  ProbeSystem();
  NotifyChange();
}

// Values outside 0 to 2 and the current value are dropped without a probe or a notification.
void TKovaThemeManager::SetFlatMenuMode(int Value) {
  if (Value < 0 || Value > 2 || Value == FFlatMenuMode) return;
  FFlatMenuMode = Value;
  ProbeSystem();
  NotifyChange();
}

void TKovaThemeManager::ProbeSystem() {
  ResetWorkObjects();
  {
    vcl::WindowDC screen(nullptr);
    // Bits per pixel over all planes: 8 bits on 1 plane give 8 and count as low colour, 16 bits do
    // not.
    LowColorDisplay =
        GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES) < 12;
  }
  WhiteFaceColor = GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;

  // The old handles have to go first, as opening overwrites the slots without closing what they
  // hold.
  CloseVisualStyles();
  OpenVisualStyles();

  ToolbarFaceColor = vcl::clBtnFace;
  ToolbarTextColor = vcl::clBtnText;
  if (VisualStylesActive) {
    ReadToolbarColor(TMT_FILLCOLOR, ToolbarFaceColor);
    ReadToolbarColor(TMT_TEXTCOLOR, ToolbarTextColor);
  }

  BOOL systemFlat = FALSE;  // kept when the query fails
  if (HasVisualStylesAndFlatMenus()) SystemParametersInfoW(SPI_GETFLATMENU, 0, &systemFlat, 0);
  // Decided last, since mode 1 on a flat system uses the toolbar colours read above.
  TMenuLook look =
      DecideMenuLook(systemFlat != FALSE, FFlatMenuMode, ToolbarFaceColor, ToolbarTextColor);
  FlatMenusActive = look.FlatMenusActive;
  MenuFaceColor = look.MenuFaceColor;
  MenuTextColor = look.MenuTextColor;
}

void TKovaThemeManager::OpenVisualStyles() {
  VisualStylesActive = false;
  if (!HasVisualStylesAndFlatMenus() || !FEnableVisualStyles) return;
  try {
    bool loaded = LoadVisualStyles();
    VisualStylesActive = VisualStylesAvailable();
    // Opened even when styles are off: the system then answers null.
    if (loaded && OpenThemeData)
      for (const TStyleHandle& style : kStyleHandles)
        *style.Handle = OpenThemeData(FHandle, style.ClassList);
  } catch (...) {
    // The program goes on without visual styles.
    CloseVisualStyles();
  }
}

void TKovaThemeManager::CloseVisualStyles() {
  // Every open handle is closed, whatever VisualStylesActive says.
  for (const TStyleHandle& style : kStyleHandles) {
    // The slot is emptied before the close, so a repeated call finds null and closes nothing
    // twice.
    HTHEME handle = std::exchange(*style.Handle, nullptr);
    if (handle && CloseThemeData) CloseThemeData(handle);
  }
  VisualStylesActive = false;
  UnloadVisualStyles();
}

void SubscribeSystemChanges(vcl::TObject* Obj) {
  vcl::Assert(ThemeManager != nullptr, kUnit);
  ThemeManager->Subscribe(Obj);
}

// KovaThemesFinalize sets the pointer to null before it destroys the manager and the themes, so a
// call made from their destructors does nothing.
void UnsubscribeSystemChanges(vcl::TObject* Obj) {
  if (ThemeManager) ThemeManager->Unsubscribe(Obj);
}

void SetThemeParameter(int Kind, int Value) {
  vcl::Assert(ThemeManager != nullptr, kUnit);
  switch (Kind) {
    case 1:
      ThemeManager->SetFlatMenuMode(Value);
      break;
    case 2:
      // Kind 2 counts the other way round: 0 enables visual styles and any other value disables
      // them. GetThemeParameter reports 2 for disabled, which gives the same state when passed
      // back here.
      ThemeManager->SetEnableVisualStyles(Value == 0);
      break;
  }
}

int GetThemeParameter(int Kind) {
  vcl::Assert(ThemeManager != nullptr, kUnit);
  switch (Kind) {
    case 1:
      return ThemeManager->FlatMenuMode();
    case 2:
      return ThemeManager->EnableVisualStyles() ? 0 : 2;
  }
  return -1;
}

void KovaThemesInitialize() {
  if (!ThemeManager) ThemeManager = new TKovaThemeManager;
}

void KovaThemesFinalize() {
  delete std::exchange(ThemeManager, nullptr);
  ClearThemeRegistry();
}

}  // namespace kova
