// MDI integration: the maximised child's system menu and caption buttons on the menu bar, kept
// up to date by the CBT hook, and the window list mirroring the frame's MDI window menu.
#include <gtest/gtest.h>

#include <string>

#include "core/KovaMDI.h"
#include "core/ToolbarRig.h"
#include "support/ObjectLeaks.h"

namespace kova_test {
namespace {

using namespace kova;
using B = TKovaMDIButtonItem;

// Runs the MDI integration against a real frame window: an MDI form with a dock, a menu bar and a
// handler that links the two. The fixture shows the frame first, then attaches the handler to its
// bar and pumps messages. The tests create children, drive them with ShowWindow or by clicking
// items, and read the outcome from the bar, the handler's items or the child's window state. Dock,
// bar, handler and children are owned by the frame, so deleting it ends a test.
class TFrame : public vcl::TForm {
 public:
  VCL_CLASS(TFrame)
  explicit TFrame(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    BeginLoad();
    SetFormStyle(vcl::fsMDIForm);
    SetBounds(40, 40, 640, 480);
    EndLoad();
    Dock = new TKovaDock(this);
    Dock->SetParent(this);
    MenuBar = new TKovaToolbar(this);
    MenuBar->SetMenuBar(true);
    auto* file = new TKovaSubmenuItem(nullptr);
    file->SetCaption(L"&File");
    MenuBar->Items()->Add(file);
    // The bar gets its parent last, so it joins the dock already marked as a menu bar and holding
    // its File item.
    MenuBar->SetParent(Dock);
  }
  TKovaDock* Dock;
  TKovaToolbar* MenuBar;
};

class TChild : public vcl::TForm {
 public:
  VCL_CLASS(TChild)
  TChild(vcl::TComponent* AOwner, const vcl::String& ACaption, bool MinimizeBox = true)
      : vcl::TForm(AOwner) {
    BeginLoad();
    SetFormStyle(vcl::fsMDIChild);
    SetCaption(ACaption);
    SetBounds(0, 0, 200, 150);
    EndLoad();
    // The style bit is cleared on the child's existing window, after loading has ended; the other
    // style bits are kept.
    if (!MinimizeBox)
      SetWindowLongPtrW(Handle(), GWL_STYLE,
                        GetWindowLongPtrW(Handle(), GWL_STYLE) & ~LONG_PTR(WS_MINIMIZEBOX));
  }
};

class MDI : public testing::Test {
 protected:
  void SetUp() override {
    // Registration outlasts a test, so a second registration under the same name is skipped. Only
    // the selection is undone in TearDown.
    if (!IsThemeRegistered(L"FrameA")) RegisterTheme(L"FrameA", KovaThemeClass<TFrameTheme>);
    ResetScript();
    FrameScript() = {};
    FrameScript().Answers[L"FrameA"] = {};
    SelectTheme(L"FrameA");
    // The first form made through CreateForm becomes the main form. A main form left by an earlier
    // test would take that role from this frame, so the set-up stops here; TearDown then deletes a
    // null Frame, which does nothing.
    ASSERT_EQ(vcl::Application->MainForm(), nullptr);
    Frame = vcl::Application->CreateForm<TFrame>();
    Frame->Show();
    Handler = new TKovaMDIHandler(Frame);
    Handler->SetToolbar(Frame->MenuBar);
    PumpMessages();
  }
  void TearDown() override {
    // The handler, the bar and any children left go with the frame that owns them. Messages still
    // queued are handled before the theme is switched back.
    delete Frame;
    PumpMessages();
    SelectTheme(L"Default");
  }
  // What the menu bar shows, as captions; the system-menu item is "Sys" and the buttons "_",
  // "R", "X" ("-" disabled).
  std::string Shown() {
    std::string out;
    tb::TTBView* view = Frame->MenuBar->View();
    // Words come out in the order of the viewers. The system-menu item is known by identity and
    // the buttons by type, and a disabled button becomes "-" whatever its kind, so its place in
    // the text tells which one it is.
    for (int i = 0; i < view->ViewerCount(); ++i) {
      tb::TTBCustomItem* item = view->Viewers(i)->Item();
      std::string word;
      if (item == Handler->SystemMenuItem()) word = "Sys";
      else if (auto* button = dynamic_cast<B*>(item))
        word = !item->Enabled() ? "-" : button->CaptionButton() == B::cbMinimize ? "_"
                                    : button->CaptionButton() == B::cbRestore    ? "R"
                                                                                 : "X";
      else if (dynamic_cast<TKovaMDISepItem*>(item) || dynamic_cast<tb::TTBChevronItem*>(item))
        continue;
      else word = Narrow(item->Caption());
      // The space goes before every word but the first, so the text has none at either end and can
      // be compared whole.
      out += (out.empty() ? "" : " ") + word;
    }
    return out;
  }
  TFrame* Frame = nullptr;
  TKovaMDIHandler* Handler = nullptr;
};

TEST_F(MDI, TheButtonsShowExactlyWhileAChildIsMaximised) {
  auto* a = new TChild(Frame, L"A");
  auto* b = new TChild(Frame, L"B");
  struct Step {
    std::function<void()> Action;
    const char* Shown;
  };
  // The steps build on each other: each starts from the window states the one before left.
  // Deleting a at step 6 leaves the text unchanged because b is maximised in its place; deleting b
  // at step 7 leaves no child, so only File remains.
  const Step steps[] = {
      {[] {}, "&File"},
      {[&] { ShowWindow(b->Handle(), SW_MAXIMIZE); }, "Sys &File _ R X"},
      {[&] { ShowWindow(b->Handle(), SW_MINIMIZE); }, "&File"},
      // Restored from minimised, a child that was maximised before is maximised again.
      {[&] { ShowWindow(b->Handle(), SW_RESTORE); }, "Sys &File _ R X"},
      {[&] { ShowWindow(b->Handle(), SW_RESTORE); }, "&File"},
      {[&] { ShowWindow(a->Handle(), SW_MAXIMIZE); }, "Sys &File _ R X"},
      // The client maximises the next child when a maximised one goes.
      {[&] { delete a; }, "Sys &File _ R X"},
      {[&] { delete b; }, "&File"},
  };
  int index = 0;
  for (const Step& step : steps) {
    step.Action();
    // Several steps expect the same text, so the index is what tells a failing one apart.
    EXPECT_EQ(Shown(), step.Shown) << "step " << index;
    ++index;
  }
}

TEST_F(MDI, AChildWithoutMinimiseBoxGetsADisabledMinimiseButton) {
  auto* child = new TChild(Frame, L"A", false);
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  // The button stays in its place and is greyed, so the bar still has five words, with "-" where
  // "_" would stand.
  EXPECT_EQ(Shown(), "Sys &File - R X");
}

TEST_F(MDI, TheCaptionButtonsSendTheirCommandsToTheActiveChild) {
  auto* child = new TChild(Frame, L"A");
  struct Step {
    B::TCaptionButton Button;
    bool Zoomed, Iconic;
  };
  for (Step step : {Step{B::cbRestore, false, false}, Step{B::cbMinimize, false, true}}) {
    // The buttons are on the bar only while a child is maximised, so each round maximises first.
    // The restore at the end takes the child out of the minimised state before the next command.
    ShowWindow(child->Handle(), SW_MAXIMIZE);
    Handler->ButtonsItem()->Button(step.Button)->Click();
    EXPECT_EQ(IsZoomed(child->Handle()) != 0, step.Zoomed);
    EXPECT_EQ(IsIconic(child->Handle()) != 0, step.Iconic);
    ShowWindow(child->Handle(), SW_RESTORE);
  }
  bool closed = false;
  // The child is destroyed while messages are pumped, and its pointer is no use after that. The
  // flag lives in the test and tells when it is gone.
  child->OnDestroy = [&](vcl::TObject*) { closed = true; };
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  Handler->ButtonsItem()->Button(B::cbClose)->Click();
  EXPECT_TRUE(PumpUntil([&] { return closed; }, 5000));
  EXPECT_EQ(Shown(), "&File");
}

TEST_F(MDI, TheSystemMenuItemMirrorsTheChildsSystemMenu) {
  auto* child = new TChild(Frame, L"A");
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  TKovaMDISystemMenuItem* sys = Handler->SystemMenuItem();
  // The click is what fills the item from the active child's menu, so it has to come before
  // anything is counted.
  sys->Click();
  // FALSE asks for the menu the window has now; TRUE would reset it to the default.
  HMENU menu = GetSystemMenu(child->Handle(), FALSE);
  // The loop uses one index for both menus, so unequal counts must stop the test here.
  ASSERT_EQ(sys->Count(), GetMenuItemCount(menu));
  tb::TTBCustomItem* close = nullptr;
  for (int i = 0; i < sys->Count(); ++i) {
    tb::TTBCustomItem* item = sys->Items(i);
    const UINT id = GetMenuItemID(menu, i);
    // A separator has the id 0, and -1 is returned where there is no command id. Both have to
    // appear as separator items.
    if (id == UINT(-1) || id == 0) {
      EXPECT_TRUE(dynamic_cast<TKovaSeparatorItem*>(item)) << i;
      continue;
    }
    EXPECT_EQ(UINT(item->Tag()), id) << i;
    EXPECT_EQ(item->Enabled(), !(GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED)) << i;
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF060
    // and 0xF063 both count as SC_CLOSE.
    if ((id & 0xFFF0) == SC_CLOSE) close = item;
  }
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->HasOption(tb::tboDefault));
  EXPECT_EQ(close->ImageIndex(), 0);
  EXPECT_EQ(sys->SubMenuImages()->Count(), 4);
  // Opened again, it is rebuilt, not appended to.
  const int closeIndex = sys->IndexOf(close);
  sys->Click();
  EXPECT_EQ(sys->Count(), GetMenuItemCount(menu));
  bool closed = false;
  child->OnDestroy = [&](vcl::TObject*) { closed = true; };
  // The Close item is reached by its index because the pointer found earlier belongs to the
  // entries before the rebuild.
  sys->Items(closeIndex)->Click();
  EXPECT_TRUE(PumpUntil([&] { return closed; }, 5000));
}

TEST_F(MDI, TheWindowListMirrorsTheChildrenWithTheActiveOneChecked) {
  auto* list = new TKovaMDIWindowItem(Frame);
  EXPECT_EQ(list->Form(), Frame);
  for (const wchar_t* caption : {L"One", L"Two", L"Three"}) new TChild(Frame, caption);
  list->InitiateAction();
  ASSERT_EQ(list->Count(), 3);
  std::string entries;
  for (int i = 0; i < list->Count(); ++i)
    entries += Narrow(list->Items(i)->Caption()) + (list->Items(i)->Checked() ? "*" : "") + " ";
  // The child made last is the active one, so Three has the star. Every entry adds a trailing
  // space, hence the one at the end.
  EXPECT_EQ(entries, "&1 One &2 Two &3 Three* ");

  list->Items(0)->Click();
  EXPECT_TRUE(PumpUntil([&] { return Frame->ActiveMDIChild()->Caption() == L"One"; }, 2000));
  // The check marks are brought up to date when the list is filled again, so this must follow the
  // wait for the activation.
  list->InitiateAction();
  EXPECT_TRUE(list->Items(0)->Checked());
  EXPECT_FALSE(list->Items(2)->Checked());

  // Set through the base class, as code holding any item sets it.
  static_cast<tb::TTBCustomItem*>(list)->SetEnabled(false);
  EXPECT_FALSE(list->Items(1)->Enabled());
  // The active child is One, so Two and Three are left and the list shrinks from three entries to
  // two.
  delete Frame->ActiveMDIChild();
  list->InitiateAction();
  EXPECT_EQ(list->Count(), 2);
  EXPECT_FALSE(list->Items(1)->Enabled());  // new and kept entries follow the item
}

TEST_F(MDI, HandlersComeAndGoWithoutLeavingTheHookBehind) {
  auto* child = new TChild(Frame, L"A");
  // A second handler on another bar, then the first one gone: the hook serves the rest.
  auto* other = new TKovaToolbar(Frame);
  other->SetParent(Frame->Dock);
  auto* second = new TKovaMDIHandler(Frame);
  second->SetToolbar(other);
  delete Handler;
  // The fixture's pointer moves to the handler that is still alive, so that it does not point at
  // the deleted one.
  Handler = second;
  EXPECT_EQ(Frame->MenuBar->View()->MDIButtonsItem(), nullptr);
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  EXPECT_TRUE(second->SystemMenuItem()->Visible());
  // A handler whose toolbar is freed forgets it.
  delete other;
  EXPECT_EQ(second->Toolbar(), nullptr);
  ShowWindow(child->Handle(), SW_RESTORE);
  // Without a toolbar the handler still follows the child: its item is hidden on restore and shown
  // again on the next maximise.
  EXPECT_FALSE(second->SystemMenuItem()->Visible());
  // These handlers have neither form nor toolbar. Making and freeing them must not take the hook
  // away from the second handler, which the next maximise checks.
  for (int i = 0; i < 200; ++i) delete new TKovaMDIHandler(nullptr);
  ShowWindow(child->Handle(), SW_MAXIMIZE);
  EXPECT_TRUE(second->SystemMenuItem()->Visible());
}

// Frames with a handler made and freed many times leave no window, hook-kept object or GDI
// object behind: what one cycle warms up (cursors, cached DCs) is there before counting.
TEST_F(MDI, FramesWithAHandlerComeAndGoWithoutLeavingObjects) {
  delete Frame;
  // TearDown deletes Frame again, which does nothing on null. The handler went with the frame, so
  // Shown() cannot be used in this test.
  Frame = nullptr;
  auto cycle = [] {
    auto* frame = vcl::Application->CreateForm<TFrame>();
    frame->Show();
    auto* handler = new TKovaMDIHandler(frame);
    handler->SetToolbar(frame->MenuBar);
    ShowWindow((new TChild(frame, L"A"))->Handle(), SW_MAXIMIZE);
    PumpMessages();
    delete frame;
    // Messages posted while the frame was going are handled within the cycle, so they are not
    // counted as something left behind.
    PumpMessages();
  };
  ExpectCyclesLeaveNoObjects(cycle, 200);
}

}  // namespace
}  // namespace kova_test
