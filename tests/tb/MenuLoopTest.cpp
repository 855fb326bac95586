// The menu loop driven by scripted input: which menus are open and what is selected after each
// step, which item ran, and why the loop ended.
#include <gtest/gtest.h>

#include "tb/MenuFixture.h"

using namespace tb;
using namespace kova_test;

namespace {

// A menu loop ends when another program takes the foreground, as menus do. The windows of these
// tests live on a desktop of their own, so that test programs running beside them cannot do
// that; the thread must not have a window yet, hence before main.
const bool kOwnDesktop = [] {
  HDESK desktop = CreateDesktopW(L"KovaToolbarTests", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  // SetThreadDesktop is tried only with a valid handle. Either failure ends up as false in the
  // flag, because no test is running yet that could report it.
  return desktop && SetThreadDesktop(desktop);
}();

TEST(MenuDesktop, TheTestsRunOnADesktopOfTheirOwn) { EXPECT_TRUE(kOwnDesktop); }

// File: New, Open, Recent > (Doc1, Doc2), Exit. Edit: Undo (disabled), Redo. Help: About.
class MenuLoop : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    File = Submenu(FRoot.get(), L"&File");
    New = Add(File, L"&New");
    Open = Add(File, L"&Open");
    Recent = Submenu(File, L"&Recent");
    Doc1 = Add(Recent, L"Doc&1");
    Doc2 = Add(Recent, L"Doc&2");
    Exit = Add(File, L"E&xit");
    Edit = Submenu(FRoot.get(), L"&Edit");
    Undo = Add(Edit, L"&Undo");
    Undo->SetEnabled(false);
    Redo = Add(Edit, L"&Redo");
    Help = Submenu(FRoot.get(), L"&Help");
    About = Add(Help, L"&About");
    MakeBar();
  }
  TTBMenuLoopEnd LastEnd() const { return FBar->View()->LastEnd; }
  // The press that opens File starts the loop, and its release is the first scripted step, so the
  // button is up again before the given steps run. In the expected states "-" stands for no
  // selection: "File > -" is an open File menu with nothing selected in it.
  void OpenFileThen(std::vector<TStep> Steps) {
    Steps.insert(Steps.begin(), Release(File, "File > -"));
    RunScript(std::move(Steps), [&] { PressBar(File); });
  }
  // The delay belongs to the running loop, so it is set from a step inside the script and not
  // before RunScript.
  static TStep NoDelay() {
    return Do([] { TTBMenuLoop::Current()->SetShowDelay(0); });
  }

  TTBCustomItem *File, *New, *Open, *Recent, *Doc1, *Doc2, *Exit, *Edit, *Undo, *Redo, *Help,
      *About;
};

TEST_F(MenuLoop, AClickOpensTheMenuAndAClickOnAnItemRunsItAfterTheMenusClosed) {
  std::string stateWhenClicked;
  Open->OnClick = [&](vcl::TObject*) {
    // The state is taken inside the handler, since after RunScript the menus are closed in any
    // case and would tell nothing about the order.
    stateWhenClicked = MenuState();
    FClicked = "Open";
  };
  OpenFileThen({Move(Open, "File > Open"), Press(Open, "File > Open"), Release(Open)});
  EXPECT_EQ(FClicked, "Open");
  EXPECT_EQ(stateWhenClicked, "closed");
  EXPECT_EQ(LastEnd(), tbmeExecuted);
  EXPECT_EQ(FBar->View()->Selected(), nullptr);
  EXPECT_FALSE(FBar->View()->InModalLoop());
}

TEST_F(MenuLoop, DraggingFromTheBarIntoTheMenuAndReleasingRunsTheItem) {
  // OpenFileThen is not used here: it would put a release on File first, while this drag needs the
  // button held from the bar down to Open.
  RunScript({Move(New, "File > New"), Move(Open, "File > Open"), Release(Open)},
            [&] { PressBar(File); });
  EXPECT_EQ(FClicked, "Open");
}

TEST_F(MenuLoop, HoveringAnotherBarItemWhileAMenuIsOpenSwitchesToIt) {
  // No button is pressed between the moves. Of the two Escapes, the first closes File's menu and
  // leaves File selected on the bar, the second ends the loop.
  OpenFileThen({Move(Edit, "Edit > -"), Move(Help, "Help > -"), Move(File, "File > -"),
                Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)});
  EXPECT_EQ(LastEnd(), tbmeCancelled);
  EXPECT_EQ(FClicked, "");
}

TEST_F(MenuLoop, ASubmenuOpensAndClosesByHover) {
  // With a delay of 0 the submenu is already open, or closed again, in the state compared right
  // after each move.
  OpenFileThen({NoDelay(), Move(Recent, "File > Recent > -"), Move(Doc2, "File > Recent > Doc2"),
                Move(New, "File > New"), Move(Recent, "File > Recent > -"), Press(Doc1),
                Release(Doc1)});
  EXPECT_EQ(FClicked, "Doc1");
}

TEST_F(MenuLoop, ASubmenuWaitsForTheShowDelay) {
  // Each pause of 400 ms is well past the delay of 100 ms. Closing waits too: "Open[Recent]" is
  // Open selected while Recent's submenu still shows, and only the pause brings it down to "File >
  // Open".
  OpenFileThen({Do([] { TTBMenuLoop::Current()->SetShowDelay(100); }),
                Move(Recent, "File > Recent"), Pause(400, "File > Recent > -"),
                Move(Open, "File > Open[Recent] > -"), Pause(400, "File > Open"),
                Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)});
}

TEST_F(MenuLoop, ArrowsMoveThroughMenusSubmenusAndTheBar) {
  // Covers the wraps and crossings: Up from New, the first item, goes to Exit, the last. Right on
  // Exit, which has no submenu, moves on to Edit and selects its first item even though that is
  // disabled. Left from there returns to File with New selected.
  OpenFileThen({Key(VK_DOWN, "File > New"), Key(VK_UP, "File > Exit"), Key(VK_UP, "File > Recent"),
                Key(VK_RIGHT, "File > Recent > Doc1"), Key(VK_DOWN, "File > Recent > Doc2"),
                Key(VK_LEFT, "File > Recent"), Key(VK_DOWN, "File > Exit"),
                Key(VK_RIGHT, "Edit > Undo"), Key(VK_LEFT, "File > New"),
                Key(VK_HOME, "File > New"), Key(VK_END, "File > Exit"), Key(VK_RETURN)});
  EXPECT_EQ(FClicked, "Exit");
  EXPECT_EQ(LastEnd(), tbmeExecuted);
}

TEST_F(MenuLoop, EscClosesOneLevelAtATime) {
  OpenFileThen({NoDelay(), Move(Recent, "File > Recent > -"), Key(VK_ESCAPE, "File > Recent"),
                Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)});
  EXPECT_EQ(LastEnd(), tbmeCancelled);
}

TEST_F(MenuLoop, APressOutsideEveryMenuClosesThemAllAndIsEaten) {
  int formPresses = 0;
  FForm->OnMouseDown = [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ++formPresses;
  };
  vcl::TPoint outside = FForm->ClientToScreen({250, 300});
  OpenFileThen({NoDelay(), Move(Recent, "File > Recent > -"), PressAt(outside)});
  EXPECT_EQ(LastEnd(), tbmeClickedOutside);
  // A press passed on through the queue would reach the form only now, so the count means
  // something only after the queue has been emptied.
  vcl::Application->ProcessMessages();
  EXPECT_EQ(formPresses, 0);
  EXPECT_EQ(FClicked, "");
}

TEST_F(MenuLoop, ASecondPressOnTheOpenBarItemClosesItsMenu) {
  OpenFileThen({Press(File)});
  // The bar counts as part of the menu, so the reason is a cancel and not tbmeClickedOutside.
  EXPECT_EQ(LastEnd(), tbmeCancelled);
}

TEST_F(MenuLoop, ADisabledItemIsSelectableByKeyboardAndRunsNothing) {
  // Enter, a click and the accelerator are each tried on Undo, and each must leave the loop
  // running with Undo still selected. Down and Enter then run Redo, which shows the loop still
  // works.
  RunScript({Release(Edit, "Edit > -"), Key(VK_DOWN, "Edit > Undo"), Key(VK_RETURN, "Edit > Undo"),
             Press(Undo), Release(Undo, "Edit > Undo"), Char(L'u', "Edit > Undo"),
             Key(VK_DOWN, "Edit > Redo"), Key(VK_RETURN)},
            [&] { PressBar(Edit); });
  EXPECT_EQ(FClicked, "Redo");
}

TEST_F(MenuLoop, AcceleratorsRunOrOpenTheOnlyMatchAndCycleThroughSeveral) {
  Add(File, L"&Save");
  Add(File, L"&Set up");
  // R has one match, a submenu, so it opens with its first item selected. S matches Save and Set
  // up, so it only moves between them, in either letter case. Q matches nothing and keeps the
  // selection, and O has one plain match, which runs.
  OpenFileThen({Char(L'r', "File > Recent > Doc1"), Key(VK_ESCAPE, "File > Recent"),
                Char(L's', "File > Save"), Char(L'S', "File > Set up"), Char(L's', "File > Save"),
                Char(L'q', "File > Save"), Char(L'o')});
  EXPECT_EQ(FClicked, "Open");
}

TEST_F(MenuLoop, UnderlinesStayHiddenUntilTheKeyboardIsUsed) {
  FBar->View()->SetHideAccelerators(true);
  // Per open view: "h" hidden, "S" shown after the keyboard was used.
  auto underlines = [] {
    // One character per open view: with the bar and File's menu open the result has two, so "SS"
    // means that one key press in the menu revealed the underlines on the bar as well.
    std::string s;
    for (TTBView* view : TTBMenuLoop::Current()->OpenViews())
      s += !view->HideAccelerators() ? "-" : view->ShowingAccelerators() ? "S" : "h";
    return s;
  };
  std::string before, after;
  OpenFileThen({Do([&] { before = underlines(); }), Key(VK_DOWN, "File > New"),
                Do([&] { after = underlines(); }), Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)});
  EXPECT_EQ(before, "hh");
  EXPECT_EQ(after, "SS");
  EXPECT_FALSE(FBar->View()->ShowingAccelerators());
}

// Why a loop ends, whatever is open at the time.
struct EndCase {
  const char* Name;
  // Either causes the event itself and returns nothing, or returns a message for the script to
  // give to the loop.
  std::function<std::optional<MSG>(vcl::TForm* Form, HWND Bar)> Input;
  TTBMenuLoopEnd Reason;
};

// GoogleTest finds this by argument lookup and prints the case by name instead of as raw bytes.
void PrintTo(const EndCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

class MenuLoopEnds : public MenuLoop, public testing::WithParamInterface<EndCase> {};

TEST_P(MenuLoopEnds, ForItsReasonWithEveryMenuClosed) {
  const EndCase& c = GetParam();
  // The input comes with a submenu open, so two popups have to close, not just one.
  OpenFileThen({NoDelay(),
                Move(Recent, "File > Recent > -"),
                {[&] { return c.Input(FForm, FBar->Handle()); }, ""}});
  EXPECT_EQ(LastEnd(), c.Reason);
  // Only the bar must have lost the capture: in the CaptureTaken case the form rightly holds it,
  // and the release below keeps it from reaching the next test.
  EXPECT_NE(GetCapture(), FBar->Handle());
  ReleaseCapture();
  EXPECT_FALSE(FBar->View()->InModalLoop());
  EXPECT_EQ(FBar->View()->OpenPopupWindow(), nullptr);
  if (c.Reason == tbmeQuit) {
    MSG quit{};
    // The loop has to put the quit message back for the application's outer loop, with its exit
    // code, the 7 from the case. Removing it here also keeps it from ending a later test's loop.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
  }
}

// The window has handled the message by the time this returns, so there is nothing left for the
// loop to take.
std::optional<MSG> Sent(HWND Wnd, UINT Msg, WPARAM WParam) {
  SendMessageW(Wnd, Msg, WParam, 0);
  return std::nullopt;
}

std::optional<MSG> Queued(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  MSG m{};
  m.hwnd = Wnd;
  m.message = Msg;
  m.wParam = WParam;
  m.lParam = LParam;
  return m;
}

// clang-format off
const EndCase kEndCases[] = {
    {"CancelMode", [](vcl::TForm*, HWND Bar) { return Sent(Bar, WM_CANCELMODE, 0); },
     tbmeCaptureLost},
    {"CaptureTaken",
     [](vcl::TForm* Form, HWND) { SetCapture(Form->Handle()); return std::optional<MSG>(); },
     tbmeCaptureLost},
    {"Deactivated",
     [](vcl::TForm* Form, HWND) { return Sent(Form->Handle(), WM_ACTIVATEAPP, FALSE); },
     tbmeDeactivated},
    {"Quit", [](vcl::TForm*, HWND) { return Queued(nullptr, WM_QUIT, 7, 0); },
     tbmeQuit},
    {"Alt",
     [](vcl::TForm*, HWND Bar) { return Queued(Bar, WM_SYSKEYDOWN, VK_MENU, 1 | (1 << 29)); },
     tbmeCancelled},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, MenuLoopEnds, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& Info) {
                           // GoogleTest allows only letters, digits and underscores here, and each
                           // name must be unique, so a new case's Name has to keep to that.
                           return std::string(Info.param.Name);
                         });

// Items rebuild their children as their popup opens (a system menu, a window list): the click
// comes first, then OnPopup, then the popup's viewers.
class TRebuildingItem : public TTBCustomItem {
 public:
  using TTBCustomItem::TTBCustomItem;
  void Click() override {
    TTBCustomItem::Click();
    // Without this the second opening would have four children, and the log in the test below
    // would end in "popup(4)".
    Clear();
    // The number goes into the captions, so a selection of "Alpha2" proves that the children come
    // from the second Click and not the first.
    ++Generation;
    for (const wchar_t* caption : {L"&Alpha", L"&Beta"}) {
      auto* child = new TTBCustomItem(nullptr);
      child->SetCaption(caption + std::to_wstring(Generation));
      child->OnClick = [this](vcl::TObject* Sender) {
        Chosen = static_cast<TTBCustomItem*>(Sender)->Caption();
      };
      Add(child);
    }
  }
  int Generation = 0;
  vcl::String Chosen;
};

TEST_F(MenuLoop, AnItemThatRebuildsItsChildrenInClickOpensWithTheNewOnes) {
  auto* rebuilding = new TRebuildingItem(nullptr);
  rebuilding->SetCaption(L"&Window");
  // It has no children until its first Click, so the flag is what marks it as a submenu before
  // that.
  rebuilding->SetStyleFlag(tbisSubmenu, true);
  std::string order;
  rebuilding->OnPopup = [&](vcl::TObject*) {
    order += "popup(" + std::to_string(rebuilding->Count()) + ")";
  };
  FRoot->Add(rebuilding);
  RunScript(
      {Release(rebuilding, "Window > -"), Key(VK_DOWN, "Window > Alpha1"), Key(VK_ESCAPE, "Window"),
       Key(VK_DOWN, "Window > Alpha2"), Key(VK_DOWN, "Window > Beta2"), Key(VK_RETURN)},
      [&] { PressBar(rebuilding); });
  // Two openings, each with both new children in place before OnPopup. A popup event ahead of
  // Click would have logged a count of 0 first.
  EXPECT_EQ(order, "popup(2)popup(2)");
  EXPECT_EQ(rebuilding->Chosen, L"&Beta2");
}

TEST_F(MenuLoop, AMenuWhoseOpenerIsDeletedClosesAndNothingOfItIsTouched) {
  // Recent is deleted while its submenu is open and Doc1 in it is selected. The state falls back
  // to File with no selection, and Down then starts at New.
  OpenFileThen({NoDelay(), Move(Recent, "File > Recent > -"), Move(Doc1, "File > Recent > Doc1"),
                Do([&] { delete Recent; }, "File > -"), Key(VK_DOWN, "File > New"),
                Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)});
  EXPECT_EQ(File->Count(), 3);
}

TEST_F(MenuLoop, TheBarGoingAwayEndsTheLoop) {
  OpenFileThen({NoDelay(), Move(Recent, "File > Recent > -"), Do([&] {
                  // The bar goes with its form in the middle of a step, so both pointers are
                  // cleared. No view is left to ask for LastEnd, which leaves the mouse capture as
                  // the thing to check.
                  delete FForm;
                  FForm = nullptr;
                  FBar = nullptr;
                })});
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
