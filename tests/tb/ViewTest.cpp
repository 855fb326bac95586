// Views on real windows: the viewer list, layout, hot tracking and clicks with real mouse
// messages, the keyboard, split buttons, invalidation and painting.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestBar.h"
#include "support/CallCounts.h"
#include "vcl/TestPixels.h"

using namespace tb;
using tb_test::TSizedItem;
using tb_test::TTestBar;
using vcl::TPoint;
using vcl::TRect;

namespace {

// Copies character by character, with no code page involved, so only ASCII text comes through
// unchanged. The captions compared in these tests are ASCII.
std::string Narrow(const vcl::String& s) { return std::string(s.begin(), s.end()); }

// Gives "left,top-right,bottom". Right and bottom are edges, not last pixels, so a 23 x 22
// rectangle at the origin reads "0,0-23,22" and its right neighbour starts at 23.
std::string RectText(const TRect& r) {
  std::ostringstream s;
  s << r.Left << ',' << r.Top << '-' << r.Right << ',' << r.Bottom;
  return s.str();
}

// Reads the list without asking for a layout, so callers see the order the view holds straight
// after an item changed. Hidden items show up as missing captions.
std::string Captions(TTBView& View) {
  std::string s;
  for (int i = 0; i < View.ViewerCount(); ++i)
    s += (i ? " " : "") + Narrow(View.Viewers(i)->Item()->Caption());
  return s;
}

// Brings positions up to date before reading them. A viewer that is not shown prints "hidden" in
// place of its bounds, so the expected texts do not depend on what rectangle such a viewer keeps.
std::string Layout(TTBView& View) {
  View.UpdatePositions();
  std::ostringstream s;
  for (int i = 0; i < View.ViewerCount(); ++i) {
    const TTBItemViewer* v = View.Viewers(i);
    s << Narrow(v->Item()->Caption()) << ' ' << (v->Shown() ? RectText(v->BoundsRect()) : "hidden")
      << '\n';
  }
  s << "size " << View.Size().cx << 'x' << View.Size().cy;
  return s.str();
}

// Sets the caption before the item joins its parent, and returns the item so that a call can be
// chained or its result kept. The tests never delete what they add this way; they leave that to
// the parent.
TTBCustomItem* Add(TTBCustomItem* Parent, TTBCustomItem* Item, const vcl::String& Caption) {
  Item->SetCaption(Caption);
  Parent->Add(Item);
  return Item;
}

// The new item is added as an ordinary one and becomes an embedded group afterwards. From then on
// a view shows its children in its place, so the group's own caption does not appear in Captions.
TTBCustomItem* Group(TTBCustomItem* Parent, const vcl::String& Caption) {
  TTBCustomItem* group = Add(Parent, new TTBCustomItem(nullptr), Caption);
  group->SetStyleFlag(tbisEmbeddedGroup, true);
  return group;
}

// ---- The viewer list -------------------------------------------------------------------------

TEST(ViewerList, SlotsThenChildrenFlattenedThenChevron) {
  // Locals are destroyed in reverse order, so the views declared further down go before the roots
  // and slot items they point to. Keep the views last.
  TTBRootItem root(nullptr), linked(nullptr), buttons(nullptr);
  Add(&root, new TTBCustomItem(nullptr), L"A");
  TTBCustomItem* group = Group(&root, L"G");
  Add(group, new TTBCustomItem(nullptr), L"G1");
  Add(group, new TTBCustomItem(nullptr), L"G2");
  TTBCustomItem* hiddenInGroup = Add(group, new TTBCustomItem(nullptr), L"G3");
  hiddenInGroup->SetVisible(false);
  TTBCustomItem* hidden = Add(&root, new TTBCustomItem(nullptr), L"H");
  hidden->SetVisible(false);
  Add(&linked, new TTBCustomItem(nullptr), L"L1");
  Group(&root, L"L")->SetLinkSubitems(&linked);
  Group(&root, L"Again")->SetLinkSubitems(&linked);  // the same children once only
  Group(&root, L"Cycle")->SetLinkSubitems(&root);    // a group that holds its own parent
  Add(&root, new TTBCustomItem(nullptr), L"C");
  TTBCustomItem systemMenu(nullptr);
  systemMenu.SetCaption(L"Sys");
  // The slot item is itself an embedded group, so the view lists B1 and B2 in its place instead of
  // one viewer for the slot.
  buttons.SetStyleFlag(tbisEmbeddedGroup, true);
  Add(&buttons, new TTBCustomItem(nullptr), L"B1");
  Add(&buttons, new TTBCustomItem(nullptr), L"B2");
  TTBChevronItem chevron(nullptr);
  chevron.SetCaption(L"More");

  TTBView view(nullptr, nullptr, &root, tbvsToolbar);
  view.SetMDISystemMenuItem(&systemMenu);
  view.SetMDIButtonsItem(&buttons);
  view.SetChevronItem(&chevron);
  // Sys fills the first slot and A follows. G gives way to G1 and G2, since G3 is invisible; H is
  // invisible too. L brings in L1, while Again and Cycle add nothing. After C come the two
  // buttons, and the chevron is last.
  EXPECT_EQ(Captions(view), "Sys A G1 G2 L1 C B1 B2 More");

  // Kept to compare addresses after the list changes: an update has to add and remove single
  // viewers, not build the whole list again.
  TTBItemViewer* first = view.Find(root.Items(0));
  hiddenInGroup->SetVisible(true);
  hidden->SetVisible(true);
  systemMenu.SetVisible(false);
  EXPECT_EQ(Captions(view), "A G1 G2 G3 H L1 C B1 B2 More");
  EXPECT_EQ(view.Find(root.Items(0)), first);  // viewers of items still shown are kept

  view.SetMDIButtonsItem(nullptr);
  EXPECT_EQ(Captions(view), "A G1 G2 G3 H L1 C More");
  TTBView menu(nullptr, nullptr, &linked, tbvsMenu);
  menu.SetChevronItem(&chevron);  // menus have no chevron
  EXPECT_EQ(Captions(menu), "L1");
}

TEST(ViewerList, RecreateAllViewersMakesNewOnes) {
  TTBRootItem root(nullptr);
  Add(&root, new TTBCustomItem(nullptr), L"A");
  TTBView view(nullptr, nullptr, &root, tbvsToolbar);
  // A reference that turns false when its viewer is destroyed. Comparing raw addresses would prove
  // nothing, as the new viewer may be allocated where the old one was.
  const auto old = view.Viewers(0)->Ref();
  // Selecting the viewer first makes the check below meaningful: the selection must be cleared
  // with the old viewer, or it would point to a destroyed object.
  view.Select(view.Viewers(0), false);
  view.RecreateAllViewers();
  EXPECT_FALSE(old);
  EXPECT_EQ(view.Selected(), nullptr);
  EXPECT_EQ(view.ViewerCount(), 1);
}

// ---- Layout ----------------------------------------------------------------------------------

struct LayoutCase {
  // Also becomes the last part of the test's name through the generator below, so it must be
  // unique and hold only letters, digits and underscores.
  const char* Name;
  TTBViewStyle Style;
  TTBViewOrientation Orientation;
  // The room along the flow. With no value nothing limits the line, so nothing shrinks even though
  // the test sets the chevron mode for every case.
  std::optional<int> Length;
  const char* Expected;
};

class ViewLayout : public testing::TestWithParam<LayoutCase> {};

// Four buttons of 23 x 22 with a separator before the last, and a chevron.
TEST_P(ViewLayout, MeasuresAndPlacesEveryViewer) {
  const LayoutCase& c = GetParam();
  TTBRootItem root(nullptr);
  for (const wchar_t* caption : {L"A", L"B", L"C"}) Add(&root, new TSizedItem(), caption);
  Add(&root, new TTBSeparatorItem(nullptr), L"-");
  Add(&root, new TSizedItem(), L"D");
  TTBChevronItem chevron(nullptr);
  chevron.SetCaption(L">>");
  TTBView view(nullptr, nullptr, &root, c.Style);
  view.SetChevronItem(&chevron);
  view.SetOrientation(c.Orientation);
  view.SetShrinkMode(tbsmChevron);
  view.SetLength(c.Length);
  EXPECT_EQ(Layout(view), c.Expected);
}

// Line: 3 * 23 + 6 + 23 = 98. Vertical: 3 * 22 + 6 + 22 = 94. Menu: its separator takes 8, so 96,
// and the chevron is not listed at all. Chevron: 60 - 13 leaves 47 for the items; A and B end at
// 46, C would end at 69, so C and what follows it are hidden. The chevron sits at the far end,
// from 47, not directly after B.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewLayout,
    testing::Values(
        LayoutCase{"Line",
                   tbvsToolbar,
                   tbvoHorizontal,
                   {},
                   "A 0,0-23,22\nB 23,0-46,22\nC 46,0-69,22\n- 69,0-75,22\nD 75,0-98,22\n"
                   ">> hidden\nsize 98x22"},
        LayoutCase{"Vertical",
                   tbvsToolbar,
                   tbvoVertical,
                   {},
                   "A 0,0-23,22\nB 0,22-23,44\nC 0,44-23,66\n- 0,66-23,72\nD 0,72-23,94\n"
                   ">> hidden\nsize 23x94"},
        LayoutCase{"Chevron", tbvsToolbar, tbvoHorizontal, 60,
                   "A 0,0-23,22\nB 23,0-46,22\nC hidden\n- hidden\nD hidden\n>> 47,0-60,22\n"
                   "size 60x22"},
        LayoutCase{"Menu",
                   tbvsMenu,
                   tbvoHorizontal,
                   {},
                   "A 0,0-23,22\nB 0,22-23,44\nC 0,44-23,66\n- 0,66-23,74\nD 0,74-23,96\n"
                   "size 23x96"}),
    [](const testing::TestParamInfo<LayoutCase>& Info) { return Info.param.Name; });

// The sizes asked for again come from the measures that hold now.
TEST(ViewLayout, SizesAskedForAgainFollowTheItems) {
  TTBRootItem root(nullptr);
  Add(&root, new TSizedItem(), L"A");
  TTBView view(nullptr, nullptr, &root, tbvsToolbar);
  EXPECT_EQ(view.SizeFor(tbvoHorizontal, tbsmNone, {}), vcl::TSize(23, 22));
  EXPECT_EQ(view.SizeFor(tbvoHorizontal, tbsmNone, 100), vcl::TSize(23, 22));
  // Makes the view settle its measures with A alone, so that the sizes asked for after B is added
  // would come out as 23 x 22 if anything were reused.
  view.ValidatePositions();
  Add(&root, new TSizedItem({30, 25}), L"B");
  view.ValidatePositions();
  // Along the flow the widths add up, 23 + 30 = 53; across it the larger height counts, 25.
  EXPECT_EQ(view.SizeFor(tbvoHorizontal, tbsmNone, {}), vcl::TSize(53, 25));
  EXPECT_EQ(view.SizeFor(tbvoHorizontal, tbsmNone, 100), vcl::TSize(53, 25));
  // The orientation is an argument, so the view need not be turned to answer: the larger width is
  // 30 and the heights add up to 22 + 25 = 47.
  EXPECT_EQ(view.SizeFor(tbvoVertical, tbsmNone, {}), vcl::TSize(30, 47));
}

TEST(ViewLayoutChevron, HiddenViewersAreNotHit) {
  TTBRootItem root(nullptr);
  for (const wchar_t* caption : {L"A", L"B", L"C"}) Add(&root, new TSizedItem(), caption);
  TTBChevronItem chevron(nullptr);
  TTBView view(nullptr, nullptr, &root, tbvsToolbar);
  view.SetChevronItem(&chevron);
  view.SetShrinkMode(tbsmChevron);
  view.SetLength(40);
  // B would run from 23 to 46, past the length of 40, so it is hidden and the chevron takes the
  // end of the line. No layout is asked for first: the hit test has to work on current positions
  // by itself.
  EXPECT_EQ(view.ViewerFromPoint({30, 10})->Item(), &chevron);  // where B would be
  EXPECT_EQ(view.ViewerFromPoint({10, 10})->Item(), root.Items(0));
}

TEST(BaseViewers, MeasureButtonsSeparatorsAndChevrons) {
  vcl::TImageList images(nullptr);
  vcl::TBitmap glyph(16, 16);
  images.Add(&glyph, nullptr);
  TTBRootItem root(nullptr);
  // The image list is set on the parent and the button holds only an index into it. The list is
  // declared before the root, so it outlives the items that use it.
  root.SetSubMenuImages(&images);
  TTBCustomItem* button = Add(&root, new TTBCustomItem(nullptr), L"&Open");
  button->SetImageIndex(0);
  Add(&root, new TTBSeparatorItem(nullptr), L"-");
  TTBChevronItem chevron(nullptr);
  chevron.SetCaption(L">>");
  TTBView toolbar(nullptr, nullptr, &root, tbvsToolbar);
  toolbar.SetChevronItem(&chevron);
  toolbar.SetShrinkMode(tbsmChevron);
  // The chevron takes 13 of the 25, which leaves 12. The button needs 23, so both items are hidden
  // and the chevron starts at 12.
  toolbar.SetLength(25);
  // An image-only button 16 + 7 by 16 + 6; the separator 6 along the flow; the chevron 13.
  EXPECT_EQ(Layout(toolbar), "&Open hidden\n- hidden\n>> 12,0-25,22\nsize 25x22");
  toolbar.SetLength({});
  EXPECT_EQ(Layout(toolbar), "&Open 0,0-23,22\n- 23,0-29,22\n>> hidden\nsize 29x22");
  TTBView menu(nullptr, nullptr, &root, tbvsMenu);
  menu.UpdatePositions();
  EXPECT_EQ(menu.Viewers(1)->BoundsRect().Height(), 8);
  EXPECT_GT(menu.Viewers(0)->BoundsRect().Height(), 16);  // the image and a margin
}

// ---- Mouse ---------------------------------------------------------------------------------

class MouseBar : public testing::Test {
 protected:
  // Each click appends the item's caption to Clicks, so one string shows which items were clicked,
  // in what order and how often. The bar is fitted last, once both items are there to be measured.
  MouseBar() {
    for (const wchar_t* caption : {L"A", L"B"}) {
      TTBCustomItem* item = Add(&Root, new TSizedItem(), caption);
      item->OnClick = [this](vcl::TObject* Sender) {
        Clicks += Narrow(static_cast<TTBCustomItem*>(Sender)->Caption());
      };
    }
    Bar.Fit();
  }
  TTBItemViewer* Viewer(int Index) { return Bar.View().Viewers(Index); }
  // Client coordinates from the present layout, worked out anew at each call, so a test may change
  // the items between two messages.
  TPoint At(int Index) { return TTestBar::Centre(Viewer(Index)); }
  std::string Name(const TTBItemViewer* V) { return V ? Narrow(V->Item()->Caption()) : "-"; }
  // Puts all that a mouse message can change into one line. Every pushed viewer is listed, so two
  // at once would read "AB". The view's capture and the window's are read separately, which shows
  // when one is released without the other.
  std::string State() {
    TTBView& view = Bar.View();
    std::string pushed;
    for (int i = 0; i < view.ViewerCount(); ++i)
      if (view.IsPushed(Viewer(i))) pushed += Name(Viewer(i));
    return "selected " + Name(view.Selected()) + (view.MouseOverSelected() ? " (mouse)" : "") +
           ", pushed " + (pushed.empty() ? "-" : pushed) + ", capture " + Name(view.Capture()) +
           (GetCapture() == Bar.Handle() ? " (window)" : "") + ", clicks " +
           (Clicks.empty() ? "-" : Clicks);
  }

  TTBRootItem Root{nullptr};
  // Declared after Root because it takes Root's address: it is built later and destroyed first.
  TTestBar Bar{&Root, tbvsToolbar};
  std::string Clicks;
};

// One message and the state expected right after it. The steps build on each other, so a step
// cannot be moved or left out without changing the ones that follow.
struct MouseStep {
  UINT Msg;
  int Over;  // the viewer the pointer is over; -1 outside every viewer
  const char* Expected;
};

TEST_F(MouseBar, HotTrackingPushingAndClicking) {
  // A press captures A. While it is held, moving to B only lifts A: the selection stays, and
  // coming back pushes A again. Releasing over A clicks it; releasing over B clicks nothing and
  // makes B hot. A press outside every viewer starts nothing, so the release over B that ends the
  // table has no effect.
  const MouseStep steps[] = {
      {WM_MOUSEMOVE, 0, "selected A (mouse), pushed -, capture -, clicks -"},
      {WM_MOUSEMOVE, 1, "selected B (mouse), pushed -, capture -, clicks -"},
      {WM_LBUTTONDOWN, 0, "selected A (mouse), pushed A, capture A (window), clicks -"},
      {WM_MOUSEMOVE, 1, "selected A (mouse), pushed -, capture A (window), clicks -"},
      {WM_MOUSEMOVE, 0, "selected A (mouse), pushed A, capture A (window), clicks -"},
      {WM_LBUTTONUP, 0, "selected A (mouse), pushed -, capture -, clicks A"},
      {WM_LBUTTONDOWN, 0, "selected A (mouse), pushed A, capture A (window), clicks A"},
      {WM_MOUSEMOVE, 1, "selected A (mouse), pushed -, capture A (window), clicks A"},
      {WM_LBUTTONUP, 1, "selected B (mouse), pushed -, capture -, clicks A"},
      {WM_MOUSEMOVE, 1, "selected B (mouse), pushed -, capture -, clicks A"},
      {WM_MOUSEMOVE, -1, "selected -, pushed -, capture -, clicks A"},
      {WM_LBUTTONDOWN, -1, "selected -, pushed -, capture -, clicks A"},
      {WM_LBUTTONUP, 1, "selected -, pushed -, capture -, clicks A"},
  };
  for (const MouseStep& step : steps) {
    const TPoint p = step.Over < 0 ? TPoint{Bar.Width() + 5, 5} : At(step.Over);
    // The moves carry no button flag even between a press and its release, so the expected states
    // rest on the view's capture and not on the message's key state.
    Bar.Send(step.Msg, p, step.Msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0);
    EXPECT_EQ(State(), step.Expected) << "after message " << step.Msg << " over " << step.Over;
  }
}

TEST_F(MouseBar, LeavingTheWindowEndsTheHotState) {
  Bar.Send(WM_MOUSEMOVE, At(1));
  Bar.Send(WM_MOUSELEAVE, {});
  EXPECT_EQ(State(), "selected -, pushed -, capture -, clicks -");
}

TEST_F(MouseBar, LosingTheCaptureEndsThePress) {
  Bar.Send(WM_LBUTTONDOWN, At(0), MK_LBUTTON);
  // Windows tells the window at once that it lost the capture, so the press has ended before the
  // next line runs. The item stays hot, but the release that follows has no press to complete.
  ReleaseCapture();
  EXPECT_EQ(State(), "selected A (mouse), pushed -, capture -, clicks -");
  Bar.Send(WM_LBUTTONUP, At(0));
  EXPECT_EQ(Clicks, "");
}

TEST_F(MouseBar, DisabledItemsAreNeitherPushedNorClicked) {
  Root.Items(0)->SetEnabled(false);
  // The disabled item still becomes the selected one, so hot tracking and pushing are decided
  // separately.
  Bar.Send(WM_LBUTTONDOWN, At(0), MK_LBUTTON);
  Bar.Send(WM_LBUTTONUP, At(0));
  EXPECT_EQ(State(), "selected A (mouse), pushed -, capture -, clicks -");
}

// Inside a menu loop a click is recorded on the root view and runs once when the loop ends.
TEST_F(MouseBar, InAMenuLoopTheClickWaitsForTheLoopToEnd) {
  // Only the flag is set; no loop runs here. That lets the test look at the recorded action and
  // choose when to run it.
  Bar.View().SetInModalLoop(true);
  Bar.Send(WM_LBUTTONDOWN, At(1), MK_LBUTTON);
  Bar.Send(WM_LBUTTONUP, At(1));
  EXPECT_EQ(Clicks, "");
  EXPECT_EQ(Bar.View().DoneAction().Kind, tbdaClickItem);
  EXPECT_EQ(Bar.View().DoneAction().Item.Get(), Root.Items(1));
  Bar.View().RunDoneAction();
  // The second call must find nothing left to do: if running did not clear the action, Clicks
  // would read "BB".
  Bar.View().RunDoneAction();
  EXPECT_EQ(Clicks, "B");

  Bar.Send(WM_LBUTTONDOWN, At(0), MK_LBUTTON);
  Bar.Send(WM_LBUTTONUP, At(0));
  // The recorded action must not reach an item that has been destroyed. Running it then does
  // nothing, and Clicks stays "B".
  Root.Delete(0);  // the item goes before the loop ends
  Bar.View().RunDoneAction();
  EXPECT_EQ(Clicks, "B");
}

// A menu executes on the release, also when the press came from elsewhere (the mouse dragged in
// from the menu bar), but not after a press that was not on a menu item.
TEST(MenuMouse, ExecutesOnReleaseUnlessThePressWasOffTheItems) {
  TTBRootItem root(nullptr);
  int clicks = 0;
  TTBCustomItem* item = Add(&root, new TSizedItem({60, 20}), L"Item");
  item->OnClick = [&](vcl::TObject*) { ++clicks; };
  Add(&root, new TTBSeparatorItem(nullptr), L"-");
  TTestBar menu(&root, tbvsMenu);
  menu.Fit();
  const TPoint onItem = TTestBar::Centre(menu.View().Viewers(0));
  const TPoint onSeparator = TTestBar::Centre(menu.View().Viewers(1));
  // No press came before this release, as when the button went down in another window, and it
  // still executes.
  menu.Send(WM_LBUTTONUP, onItem);
  EXPECT_EQ(clicks, 1);
  // A press on the separator spoils the next release, so the count stays at 1. The later press on
  // the item itself ends that state, and its release brings the count to 2.
  menu.Send(WM_LBUTTONDOWN, onSeparator, MK_LBUTTON);
  menu.Send(WM_LBUTTONUP, onItem);
  EXPECT_EQ(clicks, 1);
  menu.Send(WM_LBUTTONDOWN, onItem, MK_LBUTTON);
  EXPECT_EQ(menu.View().Capture(), nullptr);  // menu lines do not capture
  menu.Send(WM_LBUTTONUP, onItem);
  EXPECT_EQ(clicks, 2);
}

// ---- Keyboard ------------------------------------------------------------------------------

TEST(ViewKeyboard, SelectsDisabledItemsAndSkipsWhatTheKeyboardCannotSelect) {
  TTBRootItem root(nullptr);
  std::string clicks;
  for (const wchar_t* caption : {L"A", L"D", L"N", L"-", L"E"}) {
    TTBCustomItem* item =
        Add(&root,
            caption[0] == L'-' ? static_cast<TTBCustomItem*>(new TTBSeparatorItem(nullptr))
                               : new TSizedItem(),
            caption);
    item->OnClick = [&clicks](vcl::TObject* Sender) {
      clicks += Narrow(static_cast<TTBCustomItem*>(Sender)->Caption());
    };
  }
  root.Items(1)->SetEnabled(false);
  root.Items(2)->SetStyleFlag(tbisNotKeyboardSelectable, true);
  TTestBar bar(&root, tbvsToolbar);
  bar.Fit();
  TTBView& view = bar.View();
  // Sends the key as a window message, so it takes the same way as a real one, and returns the
  // caption selected afterwards, or "-" for none.
  auto press = [&](WORD key) {
    bar.Send(WM_KEYDOWN, {}, key);
    return view.Selected() ? Narrow(view.Selected()->Item()->Caption()) : std::string("-");
  };
  std::string path;
  // Starting with no selection, Right gives A, then D although it is disabled, then E past N and
  // the separator, then round to A. Left goes round to E, Home gives A and End gives E.
  for (WORD key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_HOME, VK_END, VK_DOWN})
    path += press(key);
  EXPECT_EQ(path, "ADEAEAEE");  // Down goes nowhere in a horizontal toolbar
  EXPECT_FALSE(view.MouseOverSelected());
  // Return on D must neither click nor drop the selection: the next Right goes on from D to E, and
  // only E is clicked.
  press(VK_HOME);
  press(VK_RIGHT);
  press(VK_RETURN);  // D is disabled
  press(VK_RIGHT);
  press(VK_RETURN);
  EXPECT_EQ(clicks, "E");
}

TEST(ViewKeyboard, ScrollingMenuKeepsTheSelectionInView) {
  TTBRootItem root(nullptr);
  for (int i = 0; i < 10; ++i) Add(&root, new TSizedItem({80, 20}), std::to_wstring(i));
  TTBView view(nullptr, nullptr, &root, tbvsMenu);
  view.SetMaxHeight(100);  // room for 3 rows between the arrows
  view.UpdatePositions();
  ASSERT_TRUE(view.Scrolling());
  EXPECT_FALSE(view.Viewers(9)->Shown());
  // KeyDown takes the key by reference and sets it to 0 once handled, as the F4 test checks. That
  // is why it needs a variable, which is set again before the second call.
  WORD key = VK_END;
  view.KeyDown(key, 0);
  EXPECT_EQ(view.Selected(), view.Viewers(9));
  EXPECT_TRUE(view.Viewers(9)->Shown());
  EXPECT_FALSE(view.Viewers(0)->Shown());
  EXPECT_TRUE(view.CanScrollUp());
  EXPECT_EQ(view.ViewerFromPoint(TTestBar::Centre(view.Viewers(9))), view.Viewers(9));
  EXPECT_EQ(view.ViewerFromPoint({10, 2}), nullptr);  // the up arrow's band
  key = VK_DOWN;                                      // round to the first row
  view.KeyDown(key, 0);
  EXPECT_EQ(view.TopRow(), 0);
  EXPECT_TRUE(view.Viewers(0)->Shown());
}

// ---- Split buttons -------------------------------------------------------------------------

// A split button whose popup records what the view shows while it opens.
class TSplitItem : public TSizedItem {
 public:
  // The width leaves room for two parts: the tests use x 5 and 10 for the main part and x 28 and
  // 30 for the arrow part.
  TSplitItem() : TSizedItem({34, 22}, L"Split") {
    SetItemStyle(ItemStyle() | tbisSubmenu | tbisCombo);
  }
  // Records the view's state during the call, because it is gone by the time the message returns.
  // Returning null means that no window opened, so the view has to take its open state back by
  // itself. OnOpening runs after the records are made.
  TTBPopupWindow* CreatePopupWindow(TTBView* ParentView, TTBItemViewer* Viewer, bool,
                                    bool SelectFirst) override {
    ++Popups;
    OpenWhileOpening = ParentView->OpenViewer() == Viewer;
    PushedWhileOpening = ParentView->IsPushed(Viewer);
    CaptureWhileOpening = ParentView->Capture();
    SelectFirstAsked = SelectFirst;
    if (OnOpening) OnOpening(ParentView);
    return nullptr;
  }
  int Popups = 0;
  bool OpenWhileOpening = false, PushedWhileOpening = false, SelectFirstAsked = false;
  // Null from the start, so a null here tells something only when Popups shows that the call took
  // place.
  TTBItemViewer* CaptureWhileOpening = nullptr;
  // Lets a test act while the view still counts the popup as opening, for instance to paint it in
  // that state.
  std::function<void(TTBView*)> OnOpening;
};

TEST(SplitButton, ThePressInTheButtonPartExecutesElsewhereItOpensThePopup) {
  TTBRootItem root(nullptr);
  auto* split = new TSplitItem;
  root.Add(split);
  int clicks = 0;
  split->OnClick = [&](vcl::TObject*) { ++clicks; };
  TTestBar bar(&root, tbvsToolbar);
  bar.Fit();
  bar.Send(WM_LBUTTONDOWN, {5, 10}, MK_LBUTTON);
  EXPECT_EQ(bar.View().Capture(), bar.View().Viewers(0));
  bar.Send(WM_LBUTTONUP, {5, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(split->Popups, 0);

  // A press at x 30 falls in the arrow part. It opens the popup without holding the capture,
  // unlike the press at x 5.
  bar.Send(WM_LBUTTONDOWN, {30, 10}, MK_LBUTTON);
  bar.Send(WM_LBUTTONUP, {30, 10});
  EXPECT_EQ(split->Popups, 1);
  EXPECT_EQ(clicks, 2);  // opening a popup clicks the item first
  EXPECT_TRUE(split->OpenWhileOpening);
  EXPECT_TRUE(split->PushedWhileOpening);
  EXPECT_EQ(split->CaptureWhileOpening, nullptr);
  EXPECT_FALSE(split->SelectFirstAsked);
  EXPECT_EQ(bar.View().OpenViewer(), nullptr);  // no window came: nothing stays open
}

TEST(SplitButton, F4OpensThePopupSelectingTheFirstItem) {
  TTBRootItem root(nullptr);
  auto* split = new TSplitItem;
  root.Add(split);
  TTBView view(nullptr, nullptr, &root, tbvsToolbar);
  // F4 acts on the selected viewer, so one has to be selected first. The view has no window here;
  // the key goes to it directly.
  view.Select(view.Viewers(0), false);
  WORD key = VK_F4;
  view.KeyDown(key, 0);
  EXPECT_EQ(split->Popups, 1);
  EXPECT_TRUE(split->SelectFirstAsked);
  EXPECT_EQ(key, 0);
}

// ---- Invalidation --------------------------------------------------------------------------

TEST_F(MouseBar, ChangeRepaintsOneViewerWithoutErasing) {
  // Paints whatever is still pending, so the update rectangle read below comes from the change
  // alone. The erase counter is reset after this for the same reason.
  UpdateWindow(Bar.Handle());
  Bar.Erases = 0;
  Root.Items(1)->Change(false);
  RECT update{};
  // FALSE keeps the query from sending an erase message itself, which would upset the count of
  // erases.
  ASSERT_TRUE(GetUpdateRect(Bar.Handle(), &update, FALSE));
  EXPECT_EQ(TRect(update), Viewer(1)->BoundsRect());
  UpdateWindow(Bar.Handle());
  EXPECT_EQ(Bar.Erases, 0);

  // With true the change may affect the layout, so the whole client area is invalidated and
  // erased, not just the item's own rectangle.
  Root.Items(1)->Change(true);
  ASSERT_TRUE(GetUpdateRect(Bar.Handle(), &update, FALSE));
  EXPECT_EQ(TRect(update), Bar.ClientRect());
  UpdateWindow(Bar.Handle());
  EXPECT_EQ(Bar.Erases, 1);
}

// Changes inside an update reach the window at its end in one call, however many items they
// bring; outside an update each one invalidates at once.
TEST_F(MouseBar, AnUpdateInvalidatesTheWindowOnceAtItsEnd) {
  // Two very different counts show that the number of invalidations does not grow with the number
  // of items. The items of the first pass stay for the second.
  for (int count : {5, 50}) {
    UpdateWindow(Bar.Handle());
    // Made anew in each pass and after the pending painting is done, so it counts only what the
    // update causes.
    kova_test::TInvalidations invalidations;
    Bar.View().BeginUpdate();
    for (int i = 0; i < count; ++i) Add(&Root, new TSizedItem(), L"N");
    Root.Items(1)->Change(false);
    EXPECT_EQ(invalidations.Of(Bar.Handle()), 0) << count;
    Bar.View().EndUpdate();
    EXPECT_EQ(invalidations.Of(Bar.Handle()), 1) << count;
    RECT update{};
    ASSERT_TRUE(GetUpdateRect(Bar.Handle(), &update, FALSE));
    EXPECT_EQ(TRect(update), Bar.ClientRect());
  }
  UpdateWindow(Bar.Handle());
  Add(&Root, new TSizedItem(), L"Outside");
  EXPECT_TRUE(GetUpdateRect(Bar.Handle(), nullptr, FALSE));
  // New items go to the end, so the last index is the one just added: 2 + 5 + 50 + 1 items make it
  // 57.
  EXPECT_TRUE(Bar.View().Find(Root.Items(Root.Count() - 1))->Shown());
}

TEST_F(MouseBar, ViewerChangesInsideAnUpdateRepaintTheirUnionWithoutErasing) {
  UpdateWindow(Bar.Handle());
  Bar.Erases = 0;
  kova_test::TInvalidations invalidations;
  Bar.View().BeginUpdate();
  Root.Items(0)->Change(false);
  Root.Items(1)->Change(false);
  // Nothing may reach the window before EndUpdate. Then both rectangles arrive as one, 0,0-46,22,
  // and without an erase, since neither change touches the layout.
  EXPECT_FALSE(GetUpdateRect(Bar.Handle(), nullptr, FALSE));
  Bar.View().EndUpdate();
  EXPECT_EQ(invalidations.Of(Bar.Handle()), 1);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(Bar.Handle(), &update, FALSE));
  EXPECT_EQ(TRect(update), vcl::Union(Viewer(0)->BoundsRect(), Viewer(1)->BoundsRect()));
  UpdateWindow(Bar.Handle());
  EXPECT_EQ(Bar.Erases, 0);
}

TEST_F(MouseBar, HotTrackingRepaintsTheViewersItMovesBetween) {
  Bar.Send(WM_MOUSEMOVE, At(0));
  // Clears the repaint of A becoming hot, so the next rectangle shows only the move from A to B:
  // both are repainted, A to lose its edges and B to gain them.
  UpdateWindow(Bar.Handle());
  Bar.Send(WM_MOUSEMOVE, At(1));
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(Bar.Handle(), &update, FALSE));
  EXPECT_EQ(TRect(update),
            TRect(Viewer(0)->BoundsRect().Left, 0, Viewer(1)->BoundsRect().Right, 22));
  UpdateWindow(Bar.Handle());
  // Setting the flag may itself invalidate, hence the second UpdateWindow. Moving back to A then
  // repaints A alone, because B no longer redraws when it stops being hot.
  Root.Items(1)->SetStyleFlag(tbisNoRedrawOnHover, true);
  UpdateWindow(Bar.Handle());
  Bar.Send(WM_MOUSEMOVE, At(0));
  ASSERT_TRUE(GetUpdateRect(Bar.Handle(), &update, FALSE));
  EXPECT_EQ(TRect(update), Viewer(0)->BoundsRect());
}

// ---- Painting ------------------------------------------------------------------------------

vcl::TColor Sys(int Index) { return vcl::TColor(GetSysColor(Index)); }

// Has to differ from the system colours of the edges; otherwise a button without edges could not
// be told from one with them.
const vcl::TColor kBackground = vcl::RGBColor(10, 200, 30);

struct EdgeCase {
  const char* Name;
  bool Hot, Pushed, Checked;
  int TopLeft, BottomRight;  // system colour indexes of the edges; -1: the background
};

class ButtonEdges : public testing::TestWithParam<EdgeCase> {};

// One 23 x 22 button painted into a 32-bit bitmap over a background of the view's own colour:
// the middle of each edge shows the state.
TEST_P(ButtonEdges, ShowTheButtonsState) {
  const EdgeCase& c = GetParam();
  TTBRootItem root(nullptr);
  TTBCustomItem* item = Add(&root, new TSizedItem(), L"");
  item->SetChecked(c.Checked);
  TTestBar bar(&root, tbvsToolbar);
  bar.Fit();
  TTBView& view = bar.View();
  view.SetBackgroundColor(kBackground);
  TTBItemViewer* viewer = view.Viewers(0);
  // The states are set directly on the view, without mouse messages. Capturing the viewer is what
  // pushes it.
  if (c.Hot) view.Select(viewer, true);
  if (c.Pushed) view.CaptureMouse(viewer);

  vcl::TBitmap bitmap(23, 22);
  view.Paint(bitmap.Canvas()->Handle(), TRect(0, 0, 23, 22));
  auto expect = [&](int Index) { return Index < 0 ? kBackground : Sys(Index); };
  // Column 11 and row 11 are the middles of the 23 x 22 button, away from the corners where two
  // edges meet. The last column is 22 and the last row 21.
  EXPECT_EQ(kova_test::PixelAt(bitmap, 11, 0), expect(c.TopLeft));
  EXPECT_EQ(kova_test::PixelAt(bitmap, 0, 11), expect(c.TopLeft));
  EXPECT_EQ(kova_test::PixelAt(bitmap, 11, 21), expect(c.BottomRight));
  EXPECT_EQ(kova_test::PixelAt(bitmap, 22, 11), expect(c.BottomRight));
  kova_test::SaveIfFailed(
      bitmap, L"ButtonEdges" + vcl::String(c.Name, c.Name + std::string(c.Name).size()));
  // Capturing a viewer also captures the mouse for the window, so this gives it back before the
  // bar goes and the next case starts.
  view.CancelCapture();
}

// Raised means a light top left and a dark bottom right. Pushed and checked swap the two, and a
// button at rest has no edges at all.
INSTANTIATE_TEST_SUITE_P(
    Views, ButtonEdges,
    testing::Values(EdgeCase{"Normal", false, false, false, -1, -1},
                    EdgeCase{"Hot", true, false, false, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                    EdgeCase{"Pushed", true, true, false, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
                    EdgeCase{"Checked", false, false, true, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}),
    [](const testing::TestParamInfo<EdgeCase>& Info) { return Info.param.Name; });

// While a split button's popup opens, its main part is drawn raised and its arrow part sunken.
TEST(SplitButton, PaintsItsArrowPartPushedWhileThePopupIsOpen) {
  TTBRootItem root(nullptr);
  auto* split = new TSplitItem;
  root.Add(split);
  TTestBar bar(&root, tbvsToolbar);
  bar.Fit();
  vcl::TBitmap bitmap(34, 22);
  // The painting has to happen inside the callback: once Send returns, no popup is open and both
  // parts would be drawn alike.
  split->OnOpening = [&](TTBView* View) {
    View->Paint(bitmap.Canvas()->Handle(), TRect(0, 0, 34, 22));
  };
  bar.Send(WM_LBUTTONDOWN, {30, 10}, MK_LBUTTON);
  EXPECT_EQ(kova_test::PixelAt(bitmap, 10, 0), Sys(COLOR_BTNHIGHLIGHT));  // main part, raised
  EXPECT_EQ(kova_test::PixelAt(bitmap, 28, 0), Sys(COLOR_BTNSHADOW));     // arrow part, sunken
  EXPECT_EQ(kova_test::PixelAt(bitmap, 28, 21), Sys(COLOR_BTNHIGHLIGHT));
  kova_test::SaveIfFailed(bitmap, L"SplitButtonOpen");
}

// Only the viewers that meet the update rectangle are painted, each over the background the
// view's painter gives for its rectangle in client coordinates.
TEST_F(MouseBar, PaintsOnlyViewersInTheUpdateRectangle) {
  std::vector<TRect> backgrounds;
  Bar.View().OnPaintBackground = [&](HDC DC, const TRect& R) {
    backgrounds.push_back(R);
    vcl::UniqueBrush brush(CreateSolidBrush(COLORREF(kBackground)));
    FillRect(DC, R.Win(), brush.Get());
  };
  // A colour that nothing here paints with, so a pixel that still has it was never drawn on.
  const vcl::TColor untouched = vcl::RGBColor(255, 0, 255);
  vcl::TBitmap bitmap(46, 22);
  bitmap.Canvas()->Brush()->SetColor(untouched);
  bitmap.Canvas()->FillRect(TRect(0, 0, 46, 22));
  // The bitmap has room for both buttons, but the update rectangle is B's alone, from 23 to 46.
  // The pixel at x 2 therefore keeps its colour, and the painter is called just once.
  Bar.View().Paint(bitmap.Canvas()->Handle(), Viewer(1)->BoundsRect());
  EXPECT_EQ(backgrounds, std::vector<TRect>{Viewer(1)->BoundsRect()});
  EXPECT_EQ(kova_test::PixelAt(bitmap, 2, 2), untouched);
  EXPECT_EQ(kova_test::PixelAt(bitmap, 25, 2), kBackground);
  kova_test::SaveIfFailed(bitmap, L"PartialPaint");
}

// ---- Hints ---------------------------------------------------------------------------------

TEST_F(MouseBar, HintsComeFromTheViewerUnderTheCursor) {
  // The text before the bar is the short hint, which is what the hint window shows; the rest is
  // the long form.
  Root.Items(0)->SetHint(L"Open|Opens a file");
  vcl::THintInfo info;
  info.CursorPos = At(0);
  // Old text shows that each call writes the hint itself, down to the last case, where the point
  // lies outside the viewers and the text must end up empty.
  info.HintStr = L"stale";
  Bar.View().HintShow(info);
  EXPECT_EQ(info.HintStr, L"Open");
  EXPECT_EQ(info.CursorRect, Viewer(0)->BoundsRect());
  info.CursorPos = At(1);  // no hint: a button shows its caption
  Bar.View().HintShow(info);
  EXPECT_EQ(info.HintStr, L"B");
  info.CursorPos = {Bar.Width() + 3, 3};
  Bar.View().HintShow(info);
  EXPECT_EQ(info.HintStr, L"");
}

}  // namespace
