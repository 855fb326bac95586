// Forms (top-level windows, MDI frames and children), the application and the screen.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/StringList.h"

namespace vcl {

class TMenuItem;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A form's components are made in its constructor between BeginLoad and EndLoad, as a stored
// form would be loaded: each is marked loading while its properties are set; EndLoad calls
// Loaded in creation order, clears the marks, runs OnCreate and shows the form when visible.
class TCustomForm : public TWinControl {
 public:
  VCL_CLASS(TCustomForm)
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState Value);

  // MDI frame.
  HWND ClientHandle() const { return FClientHandle; }
  TCustomForm* ActiveMDIChild() const;
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int Index) const;
  void Cascade();
  void Tile();
  void ArrangeIcons();
  // The menu whose window list the MDI client keeps.
  TMenuItem* WindowMenu() const { return FWindowMenu; }
  void SetWindowMenu(TMenuItem* Value);

  // Before the window exists the frame is worked out from the window's styles.
  void SetClientSize(int W, int H) override;

  void Show();
  void Close();
  // Moves the focus to the next (or previous) tab stop after Current in the tab order: the
  // windowed controls in the order they were inserted, depth first. False when none takes it.
  bool SelectNext(TWinControl* Current, bool GoForward);
  // Frees the form once the messages being handled are done.
  void Release();
  bool Active() const { return FActive; }

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void BeginLoad();
  void EndLoad();
  virtual void DoCreate();
  virtual void DoClose(TCloseAction& Action);
  virtual bool CloseQuery();

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void DestroyWindowHandle() override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void CreateClientWindow();
  void PlaceOnScreen();

  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TWindowState FInitialState = wsNormal;
  HWND FClientHandle = nullptr;
  TMenuItem* FWindowMenu = nullptr;
  std::vector<TComponent*> FLoading;
  bool FActive = false;
};

class TForm : public TCustomForm {
 public:
  VCL_CLASS(TForm)
  using TCustomForm::TCustomForm;
};

// A hint window: a plain top-level tool window that shows a text near the cursor.
class THintWindow : public TCustomControl {
 public:
  VCL_CLASS(THintWindow)
  explicit THintWindow(TComponent* AOwner);
  void ActivateHint(TRect R, const String& AHint);
  void ReleaseHandle();
  TRect CalcHintRect(int MaxWidth, const String& AHint);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Dispatch(TMessage& Message) override;
};

using TMessageHook = std::function<bool(MSG& Msg)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  VCL_CLASS(TApplication)
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize();
  // Creates a form owned by the application; the first one becomes the main form.
  template <class T>
  T* CreateForm() {
    auto* form = new T(this);
    if (!FMainForm) FMainForm = form;
    return form;
  }
  TCustomForm* MainForm() const { return FMainForm; }
  void Run();
  void Terminate();
  // Frees the forms (and whatever else the application owns) ahead of the units' shut-down.
  void DestroyForms() { DestroyComponents(); }
  bool Terminated() const { return FTerminated; }
  // Handles one queued message; false when the queue was empty.
  bool ProcessMessage();
  void ProcessMessages();
  // What the loop does when the queue is empty: action updates, mouse enter/leave, hints.
  void Idle();

  HWND Handle() const { return FHandle; }
  bool Active() const { return FActive; }
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  void HandleException(const std::exception& E);
  TExceptionEvent OnException;

  // Filters that see each message before it is translated; true means it was handled.
  // The toolbar layer hooks its shortcuts and menu-bar keys in here.
  int AddMessageHook(TMessageHook Hook);
  void RemoveMessageHook(int Id);

  // Hints.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  int HintPause() const { return FHintPause; }
  void SetHintPause(int Value) { FHintPause = std::max(Value, 0); }
  void CancelHint();
  // The control under the cursor as idle processing last saw it.
  TControl* MouseControl() const { return FMouseControl; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  bool IsHooked(MSG& Msg);
  // Tab and Enter for the focused control's form (CM_DIALOGKEY), and accelerator characters
  // (CM_DIALOGCHAR) where the focused window does not take them itself.
  bool IsDialogMessage(MSG& Msg);
  void TrackMouse();
  void UpdateActions(TWinControl* Control);
  void ShowHintFor(TControl* Control);

  HWND FHandle = nullptr;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FActive = false;
  String FTitle;
  std::vector<std::pair<int, TMessageHook>> FHooks;
  int FNextHookId = 1;
  TControl* FMouseControl = nullptr;
  bool FShowHint = true;
  int FHintPause = 500;
  THintWindow* FHintWindow = nullptr;
  TControl* FHintControl = nullptr;
  TRect FHintCursorRect;
  DWORD FHintArmedAt = 0;
  bool FHintShown = false;

  friend class TCustomForm;
};

class TScreen : public TComponent {
 public:
  VCL_CLASS(TScreen)
  explicit TScreen(TComponent* AOwner);
  ~TScreen() override;

  // The system's font families, sorted, without duplicates.
  TStrings* Fonts();
  int FormCount() const { return int(FForms.size()); }
  TCustomForm* Forms(int Index) const;
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  int PixelsPerInch() const { return FPixelsPerInch; }
  TWinControl* ActiveControl() const { return TWinControl::FromHandle(GetFocus()); }
  TCustomForm* ActiveForm() const;
  HCURSOR Cursors(TCursor Index) const;
  void SetCursors(TCursor Index, HCURSOR Handle);
  TRect WorkAreaRect() const;

 private:
  void AddForm(TCustomForm* Form) { FForms.push_back(Form); }
  void RemoveForm(TCustomForm* Form);

  std::unique_ptr<TStringList> FFonts;
  std::vector<TCustomForm*> FForms;
  std::vector<std::pair<TCursor, HCURSOR>> FCursors;
  int FPixelsPerInch = 96;

  friend class TCustomForm;
};

// Exist from InitApplication to DoneApplication: before the first unit of the pack starts and
// after the last one stopped.
extern TApplication* Application;
extern TScreen* Screen;
void InitApplication();
void DoneApplication();

}  // namespace vcl
