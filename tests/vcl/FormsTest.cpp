// Forms: loading without form files, destruction, closing, sizes and places, and MDI frames
// with their children, window list and client area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/ControlProbes.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace vcl;
using kova_test::PumpMessages;
using kova_test::TProbe;

namespace {

// Tests forms against real windows: a test builds a form, drives it with calls or window messages,
// and compares a log or the window's state with the expected result. The probes write into a
// vector that belongs to the test, so the vector must outlive them. Joining the entries into one
// string lets a single comparison check both what happened and in which order. The MDI tests share
// a fixture that creates the frame through Application and frees it afterwards. Where a form frees
// itself on closing, the test has to pump messages before that shows.
std::string Narrow(const String& s) { return std::string(s.begin(), s.end()); }

// The separator is added once `out` holds text, so {"a", "b"} gives "a, b" and an empty list gives
// "", which a test can compare to show that nothing was logged.
std::string Join(const std::vector<std::string>& Parts) {
  std::string out;
  for (auto& p : Parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// Gives "LR" while both flags are set and "-" when neither is, so three finished components logged
// in a row read "---".
std::string StateOf(const TComponent* C) {
  std::string s;
  if (C->HasState(csLoading)) s += "L";
  if (C->HasState(csReading)) s += "R";
  return s.empty() ? "-" : s;
}

// ---- Loading --------------------------------------------------------------------------------

class TLoadProbe : public TComponent {
 public:
  VCL_CLASS(TLoadProbe)
  TLoadProbe(TComponent* AOwner, std::vector<std::string>& Log) : TComponent(AOwner), FLog(Log) {}
  // The value is ignored; what counts is the state at the moment a property is set.
  void SetValue(int) { FLog.push_back(Narrow(Name()) + " set " + StateOf(this)); }
  // Logs before the inherited call, so the entry shows the flags as they were on entry.
  void Loaded() override {
    FLog.push_back(Narrow(Name()) + " loaded " + StateOf(this));
    TComponent::Loaded();
  }

 private:
  std::vector<std::string>& FLog;
};

class TLoadingForm : public TForm {
 public:
  VCL_CLASS(TLoadingForm)
  explicit TLoadingForm(std::vector<std::string>& Log) : TForm(nullptr), FLog(Log) {
    // From here to EndLoad the form behaves as if it were being read from a form file. Components
    // created in between with this form as owner are marked too, which is why A already logs "LR"
    // in SetValue.
    BeginLoad();
    SetName(L"F");
    SetBounds(100, 100, 300, 200);
    // Must not show the form yet: OnCreate below still expects no window.
    SetVisible(true);
    A = new TLoadProbe(this, Log);
    A->SetName(L"A");
    A->SetValue(1);
    B = new TProbe(this);
    B->SetName(L"B");
    B->SetBounds(0, 0, 50, 20);
    B->SetAlign(alTop);
    // The log expects this notification after both Loaded calls and with B's state back to "-", so
    // it is held back during loading and not sent at SetParent.
    B->OnMessage = [this](TMessage& m) {
      if (m.Msg == CM_PARENTCOLORCHANGED) FLog.push_back("B parent colour " + StateOf(B));
      return false;
    };
    B->SetParent(this);
    // B asked for alTop before it had a parent. A width still at 50 shows that alignment waits for
    // the end of loading.
    FLog.push_back("B parented, " + std::string(B->Width() == 50 ? "not aligned" : "aligned"));
    // Has to be assigned before EndLoad, because the event fires inside that call.
    OnCreate = [this](TObject*) {
      FLog.push_back("OnCreate " + StateOf(this) + StateOf(A) + StateOf(B) +
                     (HandleAllocated() ? " window" : " no window"));
    };
    EndLoad();
  }
  void Loaded() override {
    FLog.push_back("F loaded " + StateOf(this));
    TForm::Loaded();
  }
  TLoadProbe* A = nullptr;
  TProbe* B = nullptr;

 private:
  std::vector<std::string>& FLog;
};

TEST(FormLoading, MarkedWhileSetThenLoadedInCreationOrderThenOnCreateThenShown) {
  std::vector<std::string> log;
  auto* form = new TLoadingForm(log);
  EXPECT_EQ(Join(log),
            "A set LR, B parented, not aligned, F loaded LR, A loaded LR, B parent colour -, "
            "OnCreate --- no window");
  // OnCreate logged "no window", so this handle was made after the event and still inside the
  // constructor.
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  // alTop stretched B from 50 to the client width once loading ended, and kept its height of 20.
  EXPECT_EQ(form->B->BoundsRect(), Bounds(0, 0, form->ClientWidth(), 20));
  delete form;
}

// ---- Destruction ----------------------------------------------------------------------------

class TFreeLogger : public TComponent {
 public:
  VCL_CLASS(TFreeLogger)
  TFreeLogger(TComponent* AOwner, const String& AName, std::vector<std::string>& Log)
      : TComponent(AOwner), FLog(Log) {
    SetName(AName);
  }
  // Destroying() is called while the object is still a TFreeLogger; in the base destructor virtual
  // calls would no longer reach the override of Notification.
  ~TFreeLogger() override {
    Destroying();
    FLog.push_back("free " + Narrow(Name()));
  }
  // Compared by address only and not owned. It limits the log to one component, so that siblings
  // going away add no entries.
  TComponent* Watched = nullptr;

 protected:
  // Reads the name of the component that is going away, so the notice has to arrive while that
  // name is still intact.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Watched)
      FLog.push_back(Narrow(Name()) + " forgets " + Narrow(AComponent->Name()));
  }

 private:
  std::vector<std::string>& FLog;
};

TEST(FormDestruction, NotificationsThenOnDestroyThenParentedControlsThenOwnedLastFirst) {
  std::vector<std::string> log;
  // Screen is shared by the whole test program, so the count is compared with this starting value
  // and not with zero.
  int forms = Screen->FormCount();
  auto* form = new TForm(nullptr);
  form->SetName(L"F");
  new TFreeLogger(form, L"X", log);
  auto* p = new TProbe(form);
  p->SetName(L"P");
  p->SetParent(form);
  p->OnFree = [&log](TProbe*) { log.push_back("free P"); };
  new TFreeLogger(form, L"Y", log);
  // Declared after `log`, so it is destroyed first and its own "free W" entry still has a vector
  // to go to.
  TFreeLogger watcher(nullptr, L"W", log);
  watcher.Watched = form;
  // The watcher neither owns the form nor is owned by it, so it has to ask to be told.
  form->FreeNotification(&watcher);
  form->OnDestroy = [&log](TObject* f) {
    log.push_back(std::string("OnDestroy") +
                  (static_cast<TComponent*>(f)->HasState(csDestroying) ? " destroying" : ""));
  };
  form->Show();
  EXPECT_EQ(Screen->FormCount(), forms + 1);
  delete form;
  // Creation order was X, P, Y. P goes first because it is a parented control; the rest follow in
  // reverse order, Y before X.
  EXPECT_EQ(Join(log), "W forgets F, OnDestroy destroying, free P, free Y, free X");
  EXPECT_EQ(Screen->FormCount(), forms);
}

TEST(FormDestruction, NoEventFiresOnAFormThatIsBeingDestroyed) {
  std::vector<std::string> fired;
  auto* form = new TForm(nullptr);
  form->SetBounds(50, 50, 200, 100);
  auto* edit = new TEdit(form);
  edit->SetAlign(alTop);
  edit->SetParent(form);
  form->Show();
  SetForegroundWindow(form->Handle());
  edit->SetFocus();
  // Without the focus, a missing OnExit would prove nothing.
  ASSERT_TRUE(edit->Focused());
  // The inner lambda copies the pointer `name`, which stays valid because the callers pass string
  // literals.
  auto record = [&fired](const char* name) {
    return [&fired, name](TObject*) { fired.push_back(name); };
  };
  // Attached after showing and focusing, so that events from the set-up are not recorded.
  form->OnDeactivate = record("deactivate");
  form->OnActivate = record("activate");
  form->OnHide = record("hide");
  form->OnResize = record("resize");
  edit->OnExit = record("exit");
  edit->OnResize = record("edit resize");
  delete form;
  EXPECT_EQ(Join(fired), "");
}

// ---- Closing, sizes, places -----------------------------------------------------------------

TEST(FormClosing, TheCloseActionDecidesWhatHappensToAShownForm) {
  // With SetAction false the handler leaves the action as it came, so the caNone in the first row
  // is not used and the default caHide decides.
  struct Case {
    const char* Title;
    bool CanClose;
    bool SetAction;
    TCloseAction Action;
    const char* Outcome;
  };
  const Case cases[] = {
      {"by default a form hides", true, false, caNone, "hidden"},
      {"caFree frees it after the message", true, true, caFree, "freed"},
      {"caNone keeps it", true, true, caNone, "shown"},
      {"caMinimize minimises it", true, true, caMinimize, "minimised"},
      {"CloseQuery can refuse", false, true, caFree, "shown, no OnClose"},
  };
  for (const Case& c : cases) {
    bool freed = false, closeCalled = false;
    // On the heap because the caFree row makes the form delete itself.
    auto* form = new TForm(nullptr);
    std::vector<std::string> log;
    new TFreeLogger(form, L"T", log);  // says when the form frees what it owns
    form->SetBounds(50, 50, 200, 100);
    form->OnCloseQuery = [&](TObject*, bool& can) { can = c.CanClose; };
    form->OnClose = [&](TObject*, TCloseAction& action) {
      closeCalled = true;
      EXPECT_EQ(action, caHide) << c.Title;
      if (c.SetAction) action = c.Action;
    };
    form->Show();
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    // SendMessageW has returned, so an entry in the log now would mean the form was freed while
    // still handling WM_CLOSE. The log is asked because the form pointer may already dangle.
    bool stillThere = log.empty();
    PumpMessages();
    freed = !log.empty();
    std::string outcome;
    if (freed) {
      outcome = "freed";
      EXPECT_TRUE(stillThere) << c.Title << ": freed inside its own message";
    } else if (IsIconic(form->Handle())) {
      outcome = "minimised";
    } else {
      outcome = IsWindowVisible(form->Handle()) ? "shown" : "hidden";
      EXPECT_EQ(form->Visible(), outcome == "shown") << c.Title;
    }
    if (!closeCalled) outcome += ", no OnClose";
    EXPECT_EQ(outcome, c.Outcome) << c.Title;
    // `log` is still alive here, as the logger owned by the form writes to it on the way out.
    if (!freed) delete form;
  }
}

TEST(FormSizes, AClientSizeSetBeforeTheWindowExistsIsTheWindowsClientSize) {
  for (TFormBorderStyle style :
       {bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin}) {
    TForm form(nullptr);
    form.SetBorderStyle(style);
    form.SetClientSize(301, 203);
    form.Show();
    // The left and top of a client rectangle are 0, so right and bottom are its width and height.
    RECT r;
    GetClientRect(form.Handle(), &r);
    EXPECT_EQ(r.right, 301) << "border style " << style;
    EXPECT_EQ(r.bottom, 203) << "border style " << style;
    EXPECT_EQ(form.ClientWidth(), 301);
  }
}

TEST(FormSizes, ScreenCentreIsTheMiddleOfTheWorkArea) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  form.SetPosition(poScreenCenter);
  form.Show();
  TRect work = Screen->WorkAreaRect();
  // In a work area of 1920 by 1040 at 0, 0 the form lands at (1920 - 200) / 2 = 860 and (1040 -
  // 100) / 2 = 470.
  EXPECT_EQ(form.BoundsRect(), Bounds(work.Left + (work.Width() - 200) / 2,
                                      work.Top + (work.Height() - 100) / 2, 200, 100));
}

TEST(FormErrors, BadCallsRaiseAndChangeNothing) {
  TForm form(nullptr);
  form.Show();
  // Counted with the form shown, so valid indexes end at forms - 1 and `forms` is the first bad
  // one.
  int forms = Screen->FormCount();
  struct Case {
    const char* Call;
    std::function<void()> Run;
    std::string Error;
  };
  const Case cases[] = {
      {"form style of a shown form", [&] { form.SetFormStyle(fsMDIForm); },
       "EInvalidOperation: Cannot change the form style of a shown form"},
      {"MDI children of a plain form", [&] { form.MDIChildren(0); },
       "EListError: List index out of bounds (0)"},
      {"Screen forms past the end", [&] { Screen->Forms(forms); },
       "EListError: List index out of bounds (" + std::to_string(forms) + ")"},
      {"an MDI child without an MDI main form",
       [&] {
         // A local form, so the exception from Show destroys it on the way out and the form count
         // checked below must be unchanged.
         TForm child(nullptr);
         child.SetFormStyle(fsMDIChild);
         child.Show();
       },
       "EInvalidOperation: Cannot create form. No MDI forms are currently active"},
  };
  for (const Case& k : cases) EXPECT_EQ(kova_test::ThrownBy(k.Run), k.Error) << k.Call;
  EXPECT_EQ(form.FormStyle(), fsNormal);
  EXPECT_EQ(Screen->FormCount(), forms);
  EXPECT_EQ(form.ActiveMDIChild(), nullptr);
  EXPECT_EQ(form.MDIChildCount(), 0);
}

// ---- MDI ------------------------------------------------------------------------------------

class TFrame : public TForm {
 public:
  VCL_CLASS(TFrame)
  explicit TFrame(TComponent* AOwner) : TForm(AOwner) {
    BeginLoad();
    SetFormStyle(fsMDIForm);
    SetBounds(50, 50, 500, 400);
    // Handed over before the frame has a window, which is one of the two ways of setting the
    // window menu that are tested below.
    WindowList = new TMenuItem(this);
    SetWindowMenu(WindowList);
    EndLoad();
  }
  TMenuItem* WindowList = nullptr;
};

class TChild : public TForm {
 public:
  VCL_CLASS(TChild)
  TChild(TComponent* AOwner, const String& ACaption, bool* Freed = nullptr)
      : TForm(AOwner), FFreed(Freed) {
    BeginLoad();
    SetFormStyle(fsMDIChild);
    SetCaption(ACaption);
    SetBounds(0, 0, 200, 150);
    // The tests call no Show: right after construction the child must have its window and be the
    // active one.
    EndLoad();
  }
  ~TChild() override {
    if (FFreed) *FFreed = true;
  }

 private:
  // May be null. Otherwise the flag belongs to the test and has to outlive the child, whose
  // destructor writes to it.
  bool* FFreed;
};

class Mdi : public testing::Test {
 protected:
  void SetUp() override {
    // A main form left over from an earlier test would stop the frame from taking that place.
    ASSERT_EQ(Application->MainForm(), nullptr);
    Frame = Application->CreateForm<TFrame>();
    Frame->Show();
  }
  void TearDown() override {
    // Null after the test that deletes the frame itself, and then this does nothing.
    delete Frame;
    PumpMessages();
  }
  std::vector<String> MenuTexts(HMENU Menu) {
    std::vector<String> texts;
    // GetMenuItemCount gives -1 on failure, so a bad menu yields an empty list. Items without
    // text, such as separators, are skipped.
    for (int i = 0, n = GetMenuItemCount(Menu); i < n; ++i) {
      wchar_t text[64] = L"";
      GetMenuStringW(Menu, UINT(i), text, 64, MF_BYPOSITION);
      if (text[0]) texts.push_back(text);
    }
    return texts;
  }
  TFrame* Frame = nullptr;
};

TEST_F(Mdi, TheWindowMenuListsTheChildrenAndItsClicksReachDefFrameProc) {
  auto* a = new TChild(Frame, L"Child A");
  auto* b = new TChild(Frame, L"Child B");
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  EXPECT_EQ(Frame->ActiveMDIChild(), b);
  // Given before the frame had a window: through CLIENTCREATESTRUCT.
  EXPECT_EQ(MenuTexts(Frame->WindowList->Handle()),
            (std::vector<String>{L"&1 Child A", L"&2 Child B"}));
  // A click in the list is a WM_COMMAND without a control.
  SendMessageW(Frame->Handle(), WM_COMMAND, 0xFF00, 0);
  EXPECT_EQ(Frame->ActiveMDIChild(), a);
  // Given to a frame that has its window: through WM_MDISETMENU.
  auto* other = new TMenuItem(Frame);
  Frame->SetWindowMenu(other);
  SendMessageW(Frame->ClientHandle(), WM_MDIACTIVATE, WPARAM(b->Handle()), 0);
  EXPECT_EQ(MenuTexts(other->Handle()), (std::vector<String>{L"&1 Child A", L"&2 Child B"}));
  EXPECT_EQ(Frame->ActiveMDIChild(), b);
}

TEST_F(Mdi, ChildrenAreCountedListedAndArrangedThroughTheClient) {
  auto* a = new TChild(Frame, L"A");
  // Owned by Application, to show that the frame counts its MDI children and not the forms it
  // owns.
  auto* b = new TChild(Application, L"B");
  ASSERT_EQ(Frame->MDIChildCount(), 2);
  std::vector<TCustomForm*> listed{Frame->MDIChildren(0), Frame->MDIChildren(1)};
  // Both are searched for, so the test does not depend on the order of the list.
  EXPECT_NE(std::find(listed.begin(), listed.end(), a), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), b), listed.end());
  Frame->Tile();
  TRect ra = a->BoundsRect(), rb = b->BoundsRect();
  RECT overlap;
  // IntersectRect returns FALSE for an empty intersection, so tiles that merely share an edge
  // pass.
  EXPECT_FALSE(IntersectRect(&overlap, ra.Win(), rb.Win()));
  Frame->Cascade();
  EXPECT_NE(a->BoundsRect().TopLeft(), b->BoundsRect().TopLeft());
  delete b;
  EXPECT_EQ(Frame->MDIChildCount(), 1);
}

TEST_F(Mdi, AChildClosedFromItsSystemMenuIsFreedAfterTheMessage) {
  bool freed = false;
  auto* child = new TChild(Frame, L"Closing", &freed);
  // Starts at a value other than the expected one, so a handler that did not run is noticed.
  TCloseAction given = caNone;
  child->OnClose = [&](TObject*, TCloseAction& action) { given = action; };
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(given, caFree);
  EXPECT_FALSE(freed);
  PumpMessages();
  EXPECT_TRUE(freed);
  EXPECT_EQ(Frame->MDIChildCount(), 0);
  EXPECT_EQ(Frame->ActiveMDIChild(), nullptr);
}

TEST_F(Mdi, AChildCanRefuseToBeFreed) {
  bool freed = false;
  auto* child = new TChild(Frame, L"Staying", &freed);
  child->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
  SendMessageW(child->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpMessages();
  EXPECT_FALSE(freed);
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  delete child;  // before `freed` goes out of scope
}

TEST_F(Mdi, TheChildsDefaultHandlerIsDefMDIChildProc) {
  auto* a = new TChild(Frame, L"A");
  auto* b = new TChild(Frame, L"B");
  ASSERT_EQ(Frame->ActiveMDIChild(), b);
  // SC_NEXTWINDOW is an MDI command that DefWindowProc would not carry out. With two children, the
  // one after b is a.
  SendMessageW(b->Handle(), WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_EQ(Frame->ActiveMDIChild(), a);
  SendMessageW(a->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  BOOL maximized = FALSE;
  SendMessageW(Frame->ClientHandle(), WM_MDIGETACTIVE, 0, LPARAM(&maximized));
  EXPECT_TRUE(maximized);
  EXPECT_EQ(a->WindowState(), wsMaximized);
}

TEST_F(Mdi, TheClientTakesWhatTheAlignedControlsLeave) {
  auto* top = new TProbe(Frame);
  top->SetBounds(0, 0, 10, 30);
  top->SetAlign(alTop);
  top->SetParent(Frame);
  auto* left = new TProbe(Frame);
  left->SetBounds(0, 0, 40, 10);
  left->SetAlign(alLeft);
  left->SetParent(Frame);
  // Turns the screen rectangle into the frame's client coordinates; the 2 is there because a RECT
  // is mapped as two points.
  auto clientArea = [&] {
    RECT r;
    GetWindowRect(Frame->ClientHandle(), &r);
    MapWindowPoints(nullptr, Frame->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return TRect(r);
  };
  EXPECT_EQ(clientArea(), Rect(40, 30, Frame->ClientWidth(), Frame->ClientHeight()));
  Frame->SetBounds(Frame->Left(), Frame->Top(), 420, 350);
  EXPECT_EQ(clientArea(), Rect(40, 30, Frame->ClientWidth(), Frame->ClientHeight()));
  top->Hide();
  // The hidden control gives back its 30 pixels at the top, while the left one still takes 40.
  EXPECT_EQ(clientArea(), Rect(40, 0, Frame->ClientWidth(), Frame->ClientHeight()));
}

TEST_F(Mdi, AChildsBoundsAreInTheClientsCoordinatesAndFollowItsWindow) {
  auto* child = new TChild(Frame, L"Moving");
  // Moves the window behind the form's back, so the form must learn its bounds from the window;
  // SetBounds below tests the other direction.
  MoveWindow(child->Handle(), 10, 20, 150, 100, TRUE);
  EXPECT_EQ(child->BoundsRect(), Bounds(10, 20, 150, 100));
  child->SetBounds(30, 40, 160, 110);
  RECT r;
  GetWindowRect(child->Handle(), &r);
  MapWindowPoints(nullptr, Frame->ClientHandle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(TRect(r), Bounds(30, 40, 160, 110));
}

TEST_F(Mdi, FreeingTheFrameTakesTheChildrenItOwns) {
  bool freed = false;
  new TChild(Frame, L"Owned", &freed);
  bool otherFreed = false;
  auto* other = new TChild(Application, L"Not owned", &otherFreed);
  delete Frame;
  // Keeps TearDown from deleting the frame a second time.
  Frame = nullptr;
  EXPECT_TRUE(freed);
  EXPECT_FALSE(otherFreed);
  EXPECT_FALSE(other->HandleAllocated());  // its window went with the client
  // Application owns this form, so it must go here, before `otherFreed` leaves scope.
  delete other;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
