// Accessibility of toolbars, menu bars and their menus, read as a screen reader reads them: only
// through AccessibleObjectFromWindow and the IAccessible calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AccessibleProbe.h"
#include "tb/TBToolbar.h"
#include "tests/tb/DockFixture.h"
#include "tests/tb/MenuFixture.h"
#include "tests/tb/TestBar.h"

using namespace tb;
using kova_test::ChildId;
using kova_test::Do;
using kova_test::TAccProbe;
using tb_test::DockFixture;
using tb_test::TSizedItem;

namespace {

// Puts one toolbar on the dock fixture's form and records each click by the item's caption. Items
// are added first; Show then docks the bar and returns a probe of its window.
class AccessibleToolbar : public DockFixture {
 protected:
  void SetUp() override {
    DockFixture::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Bar = new TTBCustomToolbar(Form);
    Bar->SetCaption(L"Standard");
  }
  void TearDown() override {
    // The base tear-down runs first, so COM is still initialised on this thread while it works.
    DockFixture::TearDown();
    CoUninitialize();
  }
  TSizedItem* Add(const vcl::String& Caption) {
    auto* item = new TSizedItem({23, 22}, Caption);
    // The caption is stored as it was set, ampersand included, so a click on "&New" is recorded as
    // "&New" although its accessible name is "New".
    item->OnClick = [this, item](vcl::TObject*) { Clicks.push_back(item->Caption()); };
    Bar->Items()->Add(item);
    return item;
  }
  // Captions count from 0 and child ids from 1, so on a fresh toolbar child 2 reads "Item 1".
  void AddItems(int Count) {
    for (int i = 0; i < Count; ++i) Add(L"Item " + std::to_wstring(i));
  }
  // Docks the toolbar and reads it.
  TAccProbe Show() {
    // Pumping lets the messages that docking has posted run before the window is asked for its
    // object.
    Bar->SetParent(Dock(dpTop));
    kova_test::PumpMessages();
    return TAccProbe::FromWindow(Bar->Handle());
  }

  TTBCustomToolbar* Bar = nullptr;
  std::vector<vcl::String> Clicks;
};

TEST_F(AccessibleToolbar, ItsButtonsReadWithNameRoleStateShortcutAndAction) {
  Add(L"&New")->SetShortCut(vcl::TextToShortCut(L"Ctrl+N"));
  Add(L"&Open")->SetEnabled(false);
  Add(L"Bold")->SetChecked(true);
  // Without a caption the name has to come from the hint: the part before the bar is the name,
  // "Save", and the part after it the description.
  Add(L"")->SetHint(L"Save|Saves the document");
  Bar->Items()->Add(new TTBSeparatorItem(nullptr));
  TSizedItem* recent = Add(L"&Recent");
  recent->SetItemStyle(recent->ItemStyle() | tbisSubmenu);
  // Docked by hand here, because Show would also ask for the accessible object and the next check
  // needs the moment before that.
  Bar->SetParent(Dock(dpTop));
  kova_test::PumpMessages();
  // Nothing is made for accessibility before a client asks.
  EXPECT_FALSE(Bar->View()->HasAccessible());
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  EXPECT_TRUE(Bar->View()->HasAccessible());

  EXPECT_EQ(acc.Role(), ROLE_SYSTEM_TOOLBAR);
  IDispatch* parent = nullptr;
  EXPECT_EQ(acc->get_accParent(&parent), S_OK);  // the system's object of the window
  ASSERT_NE(parent, nullptr);
  // The call handed over a reference, which the test has to release.
  parent->Release();
  EXPECT_EQ(acc.Name(), L"Standard");
  EXPECT_EQ(acc.Count(), Bar->View()->ViewerCount());  // the chevron too
  // An Action of "<error>" is the probe's text for a failed call, as a separator has no default
  // action. An empty Shortcut means that the call succeeded but gave no text.
  struct TExpected {
    const wchar_t* Name;
    long Role, State;
    const wchar_t* Shortcut;
    const wchar_t* Action;
  };
  const long focusable = STATE_SYSTEM_FOCUSABLE;
  const TExpected expected[] = {
      {L"New", ROLE_SYSTEM_PUSHBUTTON, focusable, L"Ctrl+N", L"Press"},
      {L"Open", ROLE_SYSTEM_PUSHBUTTON, focusable | STATE_SYSTEM_UNAVAILABLE, L"", L"Press"},
      {L"Bold", ROLE_SYSTEM_PUSHBUTTON, focusable | STATE_SYSTEM_CHECKED, L"", L"Press"},
      {L"Save", ROLE_SYSTEM_PUSHBUTTON, focusable, L"", L"Press"},
      {L"", ROLE_SYSTEM_SEPARATOR, 0, L"", L"<error>"},
      {L"Recent", ROLE_SYSTEM_BUTTONMENU, focusable | STATE_SYSTEM_HASPOPUP, L"", L"Open"},
  };
  // Ids 1 to 6 are the six items in the order they were added. The chevron is a further child and
  // has no row in the table.
  for (long id = 1; id <= 6; ++id) {
    const TExpected& e = expected[id - 1];
    SCOPED_TRACE(id);
    EXPECT_EQ(acc.Name(id), e.Name);
    EXPECT_EQ(acc.Role(id), e.Role);
    EXPECT_EQ(acc.State(id), e.State);
    EXPECT_EQ(acc.Shortcut(id), e.Shortcut);
    EXPECT_EQ(acc.Action(id), e.Action);
  }
  EXPECT_EQ(acc.Description(4), L"Saves the document");
  EXPECT_EQ(acc.Value(1), L"<error>");  // a button has no value
}

TEST_F(AccessibleToolbar, LocationsAndHitTestsAreTheButtonsOnTheScreen) {
  AddItems(5);
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  for (long id = 1; id <= 5; ++id) {
    SCOPED_TRACE(id);
    // Viewers are indexed from 0 and child ids start at 1. The bounds are in client coordinates,
    // so the corner is converted before it is compared with the screen rectangle.
    const vcl::TRect r = Bar->View()->Viewers(id - 1)->BoundsRect();
    const vcl::TPoint topLeft = Bar->ClientToScreen({r.Left, r.Top});
    const RECT location = acc.Location(id);
    EXPECT_EQ(
        std::vector<long>({location.left, location.top, location.right, location.bottom}),
        std::vector<long>({topLeft.X, topLeft.Y, topLeft.X + r.Width(), topLeft.Y + r.Height()}));
    EXPECT_EQ(acc.HitTest(location.left, location.top), id);
    // Right and bottom lie just outside the button: one that is 23 wide with its left at 100 has
    // its right at 123, and 122 is the last column that hits it.
    EXPECT_EQ(acc.HitTest(location.right - 1, location.bottom - 1), id);
  }
  const vcl::TPoint origin = Bar->ClientToScreen({0, 0});
  EXPECT_EQ(acc.HitTest(origin.X - 5, origin.Y - 5), -1);  // off the window
}

TEST_F(AccessibleToolbar, NavigationGoesAlongTheButtonsAndStopsAtTheEnds) {
  AddItems(3);
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  // Folds the answer into one number: the child id reached, 0 for S_FALSE (nothing in that
  // direction), -1 for an error or a result that is no child id. The result is read after S_OK
  // alone, since it is not initialised.
  auto navigate = [&](long Direction, long From) {
    VARIANT to;
    const HRESULT hr = acc->accNavigate(Direction, ChildId(From), &to);
    return hr == S_OK && to.vt == VT_I4 ? to.lVal : hr == S_FALSE ? 0 : -1;
  };
  EXPECT_EQ(navigate(NAVDIR_RIGHT, 2), 3);
  EXPECT_EQ(navigate(NAVDIR_LEFT, 2), 1);
  EXPECT_EQ(navigate(NAVDIR_LEFT, 1), 0);
  // The buttons of this top-docked bar lie side by side, so up leads nowhere. That is an answer of
  // 0, not an error.
  EXPECT_EQ(navigate(NAVDIR_UP, 1), 0);
  EXPECT_EQ(navigate(NAVDIR_NEXT, 1), 2);
  EXPECT_EQ(navigate(NAVDIR_PREVIOUS, 1), 0);
  EXPECT_EQ(navigate(NAVDIR_FIRSTCHILD, CHILDID_SELF), 1);
  // The chevron is a child too, so the last child is not the third item.
  EXPECT_EQ(navigate(NAVDIR_LASTCHILD, CHILDID_SELF), Bar->View()->ViewerCount());
  // A button has no children, and 99 is no direction: both are refused with an error, unlike a
  // step past either end.
  EXPECT_EQ(navigate(NAVDIR_FIRSTCHILD, 1), -1);
  EXPECT_EQ(navigate(99, 1), -1);
}

TEST_F(AccessibleToolbar, ButtonsHiddenBehindTheChevronAreInvisible) {
  // Forty buttons of 23 pixels need 920, more than the dock is expected to have, so the last ones
  // go behind the chevron while the first stays in view.
  AddItems(40);
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  EXPECT_EQ(acc.State(1) & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_NE(acc.State(40) & STATE_SYSTEM_INVISIBLE, 0);
  long x, y, w, h;
  // Called directly because the probe turns every result other than S_OK into an empty rectangle,
  // which would hide the exact code.
  EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, ChildId(40)), S_FALSE);
}

TEST_F(AccessibleToolbar, TheDefaultActionClicksOnceTheCallHasReturned) {
  Add(L"&New");
  Add(L"Off")->SetEnabled(false);
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  EXPECT_EQ(acc->accDoDefaultAction(ChildId(1)), S_OK);
  // S_OK means that the click is accepted, not done: it arrives through the message loop, so a
  // client is not held up by whatever the handler does.
  EXPECT_TRUE(Clicks.empty());
  EXPECT_TRUE(kova_test::PumpUntil([&] { return !Clicks.empty(); }, 2000));
  EXPECT_EQ(Clicks, std::vector<vcl::String>{L"&New"});
  // A disabled button declines with S_FALSE, while the toolbar itself has no default action and
  // gives an error.
  EXPECT_EQ(acc->accDoDefaultAction(ChildId(2)), S_FALSE);
  EXPECT_EQ(acc->accDoDefaultAction(ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  // Pumps once more, so that a click wrongly queued by one of the two refused calls would show in
  // the count.
  kova_test::PumpMessages();
  EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(AccessibleToolbar, SelectingAButtonGivesItTheFocus) {
  AddItems(3);
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  EXPECT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS, ChildId(2)), S_OK);
  // Child id 2 is the viewer at index 1, and the focus is then read back as the child id again.
  EXPECT_EQ(Bar->View()->Selected(), Bar->View()->Viewers(1));
  VARIANT focus;
  EXPECT_EQ(acc->get_accFocus(&focus), S_OK);
  EXPECT_EQ(focus.lVal, 2);
  EXPECT_NE(acc.State(2) & STATE_SYSTEM_FOCUSED, 0);
  // Taking the focus is supported; extending a selection is refused as an invalid argument.
  EXPECT_EQ(acc->accSelect(SELFLAG_ADDSELECTION, ChildId(2)), E_INVALIDARG);
}

TEST_F(AccessibleToolbar, AFloatingToolbarAnswersAsADockedOne) {
  AddItems(3);
  TAccProbe docked = Show();
  ASSERT_TRUE(docked);
  Bar->SetFloating(true);
  kova_test::PumpMessages();
  TAccProbe floating = TAccProbe::FromWindow(Bar->Handle());
  ASSERT_TRUE(floating);
  EXPECT_EQ(floating.Name(2), L"Item 1");
  const vcl::TRect r = Bar->View()->Viewers(1)->BoundsRect();
  EXPECT_EQ(floating.Location(2).left, Bar->ClientToScreen({r.Left, r.Top}).X);
  // The probe taken before the move is still connected and follows the toolbar: it gives the
  // floating position, not the old one in the dock.
  EXPECT_EQ(docked.Location(2).left, floating.Location(2).left);
}

TEST_F(AccessibleToolbar, GoneItemsAndViewsAnswerWithErrorsNotCrashes) {
  AddItems(3);
  TAccProbe acc = Show();
  ASSERT_TRUE(acc);
  EXPECT_EQ(TAccProbe::FromWindow(Bar->Handle()).operator->(), acc.operator->());  // one object
  // A default action asked for, then its item goes before it runs: nothing runs.
  EXPECT_EQ(acc->accDoDefaultAction(ChildId(3)), S_OK);
  // Index 2 is the item of child id 3, whose action is still waiting in the message queue.
  Bar->Items()->Delete(2);
  kova_test::PumpMessages();
  EXPECT_TRUE(Clicks.empty());
  // The count is read after the deletion, so this id is the first one past the end.
  EXPECT_EQ(acc.Name(Bar->View()->ViewerCount() + 1), L"<error>");
  VARIANT v;
  EXPECT_EQ(acc->get_accRole(ChildId(Bar->View()->ViewerCount() + 1), &v), E_INVALIDARG);
  EXPECT_EQ(acc.Name(2), L"Item 1");

  // The probe keeps its reference beyond the toolbar's life. The object must therefore outlive the
  // view and answer each call below with CO_E_OBJNOTCONNECTED instead of touching freed memory.
  delete Bar;
  long count = 0;
  EXPECT_EQ(acc->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc->get_accRole(ChildId(1), &v), CO_E_OBJNOTCONNECTED);
  long x, y, w, h;
  EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, ChildId(CHILDID_SELF)), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc->accHitTest(0, 0, &v), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc->accDoDefaultAction(ChildId(1)), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc->accSelect(SELFLAG_TAKEFOCUS, ChildId(1)), CO_E_OBJNOTCONNECTED);
}

// ---- Events -------------------------------------------------------------------------------------

// The object events of one window, as "event child" lines.
class TEventLog {
 public:
  // The hook's callback gets no user argument and finds its log through GCurrent, so one log can
  // live at a time. The pointer is set before the hook is placed and cleared after it is removed.
  explicit TEventLog(HWND Wnd) : FWnd(Wnd) {
    GCurrent = this;
    // Out-of-context events are delivered through this thread's message loop, so Lines grows only
    // while messages are pumped.
    FHook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, &OnEvent,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  }
  ~TEventLog() {
    UnhookWinEvent(FHook);
    GCurrent = nullptr;
  }
  std::vector<std::string> Lines;

 private:
  static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD Event, HWND Wnd, LONG, LONG Child, DWORD,
                               DWORD) {
    // The hook covers the whole process, so events of other windows are dropped here.
    if (!GCurrent || Wnd != GCurrent->FWnd) return;
    const char* name = Event == EVENT_OBJECT_SHOW          ? "show"
                       : Event == EVENT_OBJECT_HIDE        ? "hide"
                       : Event == EVENT_OBJECT_STATECHANGE ? "state"
                       : Event == EVENT_OBJECT_NAMECHANGE  ? "name"
                       : Event == EVENT_OBJECT_FOCUS       ? "focus"
                       : Event == EVENT_OBJECT_REORDER     ? "reorder"
                                                           : nullptr;
    // The number is the child id, with 0 for the toolbar itself: checking the second button logs
    // "state 2", a new layout "reorder 0".
    if (name) GCurrent->Lines.push_back(std::string(name) + " " + std::to_string(Child));
  }
  static inline TEventLog* GCurrent = nullptr;
  HWND FWnd;
  HWINEVENTHOOK FHook;
};

TEST_F(AccessibleToolbar, ChangesOfItemsAreAnnouncedForTheirButtons) {
  AddItems(3);
  TAccProbe acc = Show();
  // Started after Show, so the events of docking are not in the log.
  TEventLog log(Bar->Handle());
  TTBCustomItem* second = Bar->Items()->Items(1);
  second->SetChecked(true);
  second->SetCaption(L"Renamed");
  second->SetEnabled(false);
  second->SetVisible(false);
  second->SetVisible(true);
  Bar->View()->Select(Bar->View()->Viewers(2), false);
  // Stops at the eight expected lines or gives up after the time limit; the comparison then shows
  // what is missing. "state 2" comes twice, for checking and for disabling. Hide is logged before
  // its reorder and show after it, so the 2 names the same button both times.
  kova_test::PumpUntil([&] { return log.Lines.size() >= 8; }, 2000);
  // A hidden item's button goes: the buttons after it move up.
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"state 2", "name 2", "state 2", "hide 2",
                                                 "reorder 0", "reorder 0", "show 2", "focus 3"}));
  EXPECT_EQ(acc.Name(2), L"Renamed");
}

// However many items an update brings or takes, the toolbar announces that its buttons changed
// once; outside an update each change is announced.
TEST_F(AccessibleToolbar, ItemsThatComeAndGoAreAnnouncedOncePerLayout) {
  AddItems(2);
  TAccProbe acc = Show();
  TEventLog log(Bar->Handle());
  // Everything up to EndUpdate, 40 items added and one deleted, must give a single line. Add and
  // Clear after it give one each, which makes three.
  Bar->View()->BeginUpdate();
  AddItems(40);
  Bar->Items()->Delete(0);
  Bar->View()->EndUpdate();
  Add(L"Last");
  Bar->Items()->Clear();
  kova_test::PumpUntil([&] { return log.Lines.size() >= 3; }, 2000);
  // The wait ends at the third line, so this further round lets a surplus fourth one arrive and
  // fail the comparison.
  kova_test::PumpMessages();
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"reorder 0", "reorder 0", "reorder 0"}));
}

// ---- Menu bars and their menus
// --------------------------------------------------------------------

class AccessibleMenu : public kova_test::MenuTest {
 protected:
  // Builds a bar with File and Help. The rows of File each stand for one thing to read: New a
  // shortcut, Open the disabled state, Wrap the checked state and Recent a submenu.
  void SetUp() override {
    MenuTest::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Bar = new TTBCustomToolbar(FForm);
    Bar->SetCaption(L"Menu Bar");
    Bar->SetMenuBar(true);
    File = Submenu(Bar->Items(), L"&File");
    Add(File, L"&New")->SetShortCut(vcl::TextToShortCut(L"Ctrl+N"));
    Add(File, L"&Open")->SetEnabled(false);
    Add(File, L"&Wrap")->SetChecked(true);
    Submenu(File, L"&Recent");
    Submenu(Bar->Items(), L"&Help");
    // Placed on the form itself: an embedded toolbar.
    Bar->SetParent(FForm);
    kova_test::PumpMessages();
  }
  void TearDown() override {
    MenuTest::TearDown();
    CoUninitialize();
  }
  // The object of the popup open from the bar's child Id.
  static TAccProbe PopupOf(const TAccProbe& Bar, long Id) {
    IDispatch* dispatch = nullptr;
    // S_FALSE means that no popup is open from this child, which gives an empty probe.
    if (Bar->get_accChild(ChildId(Id), &dispatch) != S_OK || !dispatch) return {};
    IAccessible* acc = nullptr;
    // The query adds a reference of its own, so the dispatch pointer is released and the probe
    // owns the other one. If the query fails, acc stays null and the probe is empty.
    dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&acc));
    dispatch->Release();
    return TAccProbe(acc);
  }

  TTBCustomToolbar* Bar = nullptr;
  TTBCustomItem* File = nullptr;
};

TEST_F(AccessibleMenu, TheBarReadsAsMenusWithAltShortcuts) {
  TAccProbe bar = TAccProbe::FromWindow(Bar->Handle());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar.Role(), ROLE_SYSTEM_MENUBAR);
  // Alt+F is derived from the ampersand in "&File". The name itself is read without it.
  EXPECT_EQ(bar.Name(1) + L" " + bar.Shortcut(1) + L" " + bar.Action(1), L"File Alt+F Open");
  EXPECT_EQ(bar.Name(2) + L" " + bar.Shortcut(2), L"Help Alt+H");
  EXPECT_EQ(bar.Role(1), ROLE_SYSTEM_MENUITEM);
  EXPECT_EQ(bar.State(1), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP);
  IDispatch* none = nullptr;
  EXPECT_EQ(bar->get_accChild(ChildId(1), &none), S_FALSE);  // no popup open
}

TEST_F(AccessibleMenu, TheDefaultActionOpensAMenuWhoseRowsExecute) {
  TAccProbe bar = TAccProbe::FromWindow(Bar->Handle());
  ASSERT_TRUE(bar);
  // Declared outside the steps because the second step and the checks after the menu has closed
  // use the same object.
  TAccProbe menu;
  RunScript({Do(
                 [&] {
                   EXPECT_NE(bar.State(1) & STATE_SYSTEM_PRESSED, 0);
                   // A failed ASSERT in here leaves this lambda but not the test, which is why the
                   // probe is asserted again after the script.
                   menu = PopupOf(bar, 1);
                   ASSERT_TRUE(menu);
                   EXPECT_EQ(menu.Role(), ROLE_SYSTEM_MENUPOPUP);
                   EXPECT_EQ(menu.Name(), L"File");
                   EXPECT_EQ(menu.Count(), 4);
                   EXPECT_EQ(menu.Name(1) + L" " + menu.Shortcut(1) + L" " + menu.Action(1),
                             L"New Ctrl+N Execute");
                   // Open has no shortcut set, so its access letter is given, without Alt as it is
                   // inside a menu; New gives its Ctrl+N instead.
                   EXPECT_EQ(menu.Shortcut(2), L"O");
                   EXPECT_EQ(menu.State(2) & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);
                   EXPECT_EQ(menu.State(3) & STATE_SYSTEM_CHECKED, STATE_SYSTEM_CHECKED);
                   EXPECT_EQ(menu.Role(4), ROLE_SYSTEM_MENUITEM);
                   EXPECT_EQ(menu.Action(4), L"Open");
                   // Nothing opens or runs inside the call.
                   EXPECT_EQ(menu->accDoDefaultAction(ChildId(4)), S_OK);
                   EXPECT_EQ(kova_test::MenuState(), "File > -");
                 },
                 "File > Recent > -"),
             Do([&] { EXPECT_EQ(menu->accDoDefaultAction(ChildId(1)), S_OK); }, "")},
            [&] {
              // The call returns with the menu still closed. Pumping the messages is what opens
              // it, and the steps above then work on the open menu.
              EXPECT_EQ(bar->accDoDefaultAction(ChildId(1)), S_OK);
              EXPECT_EQ(kova_test::MenuState(), "closed");
              kova_test::PumpMessages();
            });
  // The click is the one from row 1 in the second step; opening Recent before it counted as no
  // click.
  EXPECT_EQ(FClicked, "New");
  // The menu's window is gone; its object is not, and says so.
  ASSERT_TRUE(menu);
  long count = 0;
  EXPECT_EQ(menu->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(menu.Name(1), L"<error>");
}

// The chevron's popup reads as a menu of the buttons the toolbar had to hide, each pressed as on
// the toolbar.
TEST_F(AccessibleMenu, TheChevronOpensAMenuOfTheHiddenButtons) {
  // A second toolbar in a dock of its own, with more buttons than fit, next to the menu bar that
  // the fixture made.
  auto* dock = new TTBDock(FForm);
  dock->SetPosition(dpBottom);
  dock->SetParent(FForm);
  auto* standard = new TTBCustomToolbar(FForm);
  for (int i = 0; i < 40; ++i) Add(standard->Items(), L"Item " + std::to_wstring(i));
  standard->SetParent(dock);
  kova_test::PumpMessages();
  TAccProbe bar = TAccProbe::FromWindow(standard->Handle());
  ASSERT_TRUE(bar);
  // The chevron is the last child, so its id equals the child count.
  const long chevron = bar.Count();
  EXPECT_EQ(bar.Name(chevron), L"More Buttons");
  EXPECT_EQ(bar.Role(chevron), ROLE_SYSTEM_BUTTONMENU);
  EXPECT_EQ(bar.Action(chevron), L"Open");
  long hidden = 0;
  // Counts the buttons that the toolbar reports as invisible; the popup must have exactly as many
  // rows.
  for (long id = 1; id < chevron; ++id)
    if (bar.State(id) & STATE_SYSTEM_INVISIBLE) ++hidden;
  ASSERT_GT(hidden, 0);
  RunScript({Do(
                [&] {
                  TAccProbe menu = PopupOf(bar, chevron);
                  ASSERT_TRUE(menu);
                  EXPECT_EQ(menu.Role(), ROLE_SYSTEM_MENUPOPUP);
                  EXPECT_EQ(menu.Count(), hidden);
                  // The hidden buttons are the last ones before the chevron. With the chevron at
                  // 41 and 10 hidden they are ids 31 to 40, so the first row is 41 - 10 = 31.
                  EXPECT_EQ(menu.Name(1), bar.Name(chevron - hidden));
                  // Unlike the rows of a menu bar's popup, these keep the role and the action of
                  // toolbar buttons.
                  EXPECT_EQ(menu.Role(1), ROLE_SYSTEM_PUSHBUTTON);
                  EXPECT_EQ(menu.Action(1), L"Press");
                  EXPECT_EQ(menu->accDoDefaultAction(ChildId(menu.Count())), S_OK);
                },
                "")},
            [&] {
              EXPECT_EQ(bar->accDoDefaultAction(ChildId(chevron)), S_OK);
              kova_test::PumpMessages();
            });
  // The last row is the last of the 40 items, numbered from 0, so the click reached the hidden
  // button itself.
  EXPECT_EQ(FClicked, "Item 39");
}

}  // namespace
