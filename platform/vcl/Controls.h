// Controls: windowed controls over real Win32 windows, their message chain, alignment,
// colours, fonts, mouse and painting.
#pragma once

#include <memory>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Colors.h"
#include "vcl/Graphics.h"

namespace vcl {

// ---- Control messages (ours; clear of the pack's 1261, 1262, 1336, 1338 and 1578) ----------
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_APPKEYDOWN = CM_BASE + 22;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr UINT CM_WININICHANGE = CM_BASE + 37;
constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
constexpr UINT CM_TIMECHANGE = CM_BASE + 39;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
constexpr UINT CM_UIDEACTIVATE = CM_BASE + 42;
constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 43;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_GETDATALINK = CM_BASE + 45;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
constexpr UINT CM_CHANGED = CM_BASE + 55;
constexpr UINT CM_BORDERCHANGED = CM_BASE + 59;
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;

// Notifications a parent reflects back to the child window that sent them.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;

class TControl;
class TWinControl;
class TPopupMenu;
class TCustomForm;

// CM_HINTSHOW carries a pointer to this in LParam.
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint CursorPos;  // in HintControl's client coordinates
  TRect CursorRect;  // the hint stays while the cursor stays inside
  String HintStr;
  int HideTimeout = 0;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;
TShiftState KeysToShiftState(WPARAM Keys);
TShiftState KeyboardStateToShiftState();

using TControlStyle = unsigned;
constexpr TControlStyle csAcceptsControls = 1, csCaptureMouse = 2, csClickEvents = 4, csFramed = 8,
                        csSetCaption = 16, csOpaque = 32, csDoubleClicks = 64, csFixedWidth = 128,
                        csFixedHeight = 256, csNoStdEvents = 512, csReplicatable = 1024,
                        csParentBackground = 2048;

using TControlState = unsigned;
constexpr TControlState csLButtonDown = 1, csClicked = 2, csFocusing = 4, csCreating = 8,
                        csAlignmentNeeded = 16;

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crNo = -18, crHandPoint = -21, crSizeAll = -22, crHSplit = -14,
                  crVSplit = -15;

struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;  // 0: no limit
};

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, wchar_t& Key)>;
using TWndMethodRef = std::function<void(TMessage&)>;

// A control: position, visibility, colour, font, caption and mouse behaviour. Every concrete
// control of the library is windowed (TWinControl).
class TControl : public TComponent {
 public:
  VCL_CLASS(TControl)
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Hookable entry of every message: Perform and the window procedure enter here. It starts as
  // WndProc; a hook saves it and calls the saved one for what it does not take.
  TWndMethodRef WindowProc;
  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int V) { SetBounds(FLeft, FTop, FWidth, V); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientWidth(int V) { SetClientSize(V, ClientHeight()); }
  void SetClientHeight(int V) { SetClientSize(ClientWidth(), V); }
  virtual void SetClientSize(int W, int H);
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  // Limits SetBounds applies to Width and Height from the next change on.
  TSizeConstraints& Constraints() { return FConstraints; }
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible and every parent up to a top-level window visible.
  virtual bool Showing() const;
  // This control or one of its parents is being destroyed: its events no longer fire, since
  // their handlers usually belong to what is going away.
  bool IsDestroying() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);

  String Caption() const { return GetText(); }
  void SetCaption(const String& Value) { SetText(Value); }
  String Text() const { return GetText(); }
  void SetText(const String& Value);

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);

  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  // Shown on WM_CONTEXTMENU with this control as PopupComponent; forgotten when freed.
  void SetPopupMenu(TPopupMenu* Value);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }

  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  virtual void Invalidate() = 0;
  virtual void Update() = 0;
  void Repaint() {
    Invalidate();
    Update();
  }
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // Called at idle time for every control of every form; items and actions update themselves.
  virtual void InitiateAction() {}
  void Loaded() override;

  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 protected:
  virtual void WndProc(TMessage& Message);
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  virtual String GetText() const { return FText; }
  virtual void SetTextBuffer(const String& Value) { FText = Value; }
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Resize();
  virtual void FontChanged();
  // Asks the parent to realign because this control moved, resized, showed or hid.
  virtual void RequestAlign();
  virtual void VisibleChanging() {}
  virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
  void AdjustSize();
  // Applies Constraints and keeps sizes from going negative.
  void ConstrainSize(int& AWidth, int& AHeight) const;
  void UpdateBoundsFromWindow(const TRect& R);

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TControlState FControlState = 0;
  bool FVisible = true, FEnabled = true;
  TColor FColor = clWindow;

 private:
  void DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift);
  void DoMouseUp(TMessage& Message, TMouseButton Button);
  void FontOnChange();

  TAlign FAlign = alNone;
  TSizeConstraints FConstraints;
  bool FAutoSize = false;
  String FText;
  bool FParentColor = true, FParentFont = true, FShowHint = false, FParentShowHint = true;
  std::unique_ptr<TFont> FFont;
  String FHint;
  TCursor FCursor = crDefault;
  TPopupMenu* FPopupMenu = nullptr;

  friend class TWinControl;
};

// Parameters of the window a control creates, decided per instance before creation.
struct TCreateParams {
  String Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSW WindowClass{};
  String WinClassName;
};

class TWinControl : public TControl {
 public:
  VCL_CLASS(TWinControl)
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  void RecreateWnd();
  // Parents a control without a parent control to a foreign window.
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);

  int ControlCount() const { return int(FControls.size()); }
  TControl* Controls(int Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* AControl) const;

  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  void Realign();
  // Realigns with AControl as the control being moved: it wins ties within its group.
  void AlignControl(TControl* AControl);
  bool AlignDisabled() const { return FAlignLevel > 0; }

  // Sends Message to each child until one answers non-zero.
  void Broadcast(TMessage& Message);
  // Sends Msg (0, 0) to every child.
  void NotifyControls(UINT Msg);

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetClientSize(int W, int H) override;
  bool Showing() const override;

  void Invalidate() override;
  void Update() override;
  void ScrollBy(int DeltaX, int DeltaY);

  // The brush of the control's colour, which erases its background.
  TBrush* Brush();
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;

  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter, OnExit;

  // The library's control behind a window, or null.
  static TWinControl* FromHandle(HWND Wnd);

 protected:
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  // Saves what lives in the window (its text), then DestroyWindowHandle.
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  virtual void CreateHandle();
  // Destroys the windows of the windowed children first, then this control's window.
  virtual void DestroyHandle();
  // Subclasses a system class (EDIT, LISTBOX, MDICLIENT...): our class takes its attributes and
  // the original window procedure becomes the default handler.
  void CreateSubClass(TCreateParams& Params, const wchar_t* ControlClassName);

  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void WndProc(TMessage& Message) override;

  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect) const { Rect = ClientRect(); }
  // Paints the client area on DC: one path for WM_PAINT, WM_PRINTCLIENT and WM_PRINT.
  virtual void PaintWindow(HDC DC);
  virtual void PaintHandler(TMessage& Message);
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(wchar_t& Key);
  String GetText() const override;
  void SetTextBuffer(const String& Value) override;
  void FontChanged() override;

  WNDPROC FDefWndProc = nullptr;  // the subclassed system procedure, or null for DefWindowProc
  // While set, the windowed children's size and position changes leave the erasing of what they
  // uncover to the next paint: an arrangement that moves several children paints each once.
  bool FChildMovesDeferErase = false;

 private:
  static LRESULT CALLBACK InitWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept;
  static LRESULT CALLBACK MainWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) noexcept;
  void ReflectToChild(TMessage& Message, HWND Child, UINT Reflected);
  void DoAlign();

  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  std::vector<TControl*> FControls;
  TControl* FAligningControl = nullptr;  // the control being moved, which wins ties
  TControl* FPlacingControl = nullptr;   // the control the running pass is placing
  std::unique_ptr<TBrush> FBrush;
  int FAlignLevel = 0;
  bool FDoubleBuffered = false;
  bool FTabStop = false;
  bool FDestroyingHandle = false;

  friend class TControl;
};

// The canvas of a control's client area: takes a DC of the window when none was handed to it.
class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TWinControl* Control) : FControl(Control) {}
  ~TControlCanvas() override;
  void FreeHandle() override;

 protected:
  void CreateHandle() override;

 private:
  TWinControl* FControl;
  HWND FWindowDCOwner = nullptr;
  HDC FWindowDC = nullptr;
};

// A windowed control that paints itself through Paint on its Canvas.
class TCustomControl : public TWinControl {
 public:
  VCL_CLASS(TCustomControl)
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// The form that holds Control, or null.
TCustomForm* GetParentForm(const TControl* Control);
// The cursor position on the screen.
TPoint MouseCursorPos();
// The control of the library under a screen point, or null.
TWinControl* FindDragTarget(TPoint ScreenPos);
TWinControl* FindControl(HWND Wnd);

}  // namespace vcl
