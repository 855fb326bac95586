// Popup windows: what kind of window they are, where they go, their frame, scrolling menus,
// chevron popups and the popup menu component.
#include <gtest/gtest.h>

#include "tb/MenuFixture.h"
#include "vcl/TestPixels.h"

using namespace tb;
using namespace kova_test;
using vcl::TRect;

namespace {

// Gives the whole window in screen coordinates, frame included, so results compare directly with
// those of ScreenRectOf and WorkArea. The size without the frame has to come from GetClientRect.
TRect WindowRect(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return r;
}

// BoundsRect is relative to the client area of the view's window. Passing two points converts both
// corners in one call. The item must have a viewer in this view, because the result of Find is
// used without a check.
TRect ScreenRectOf(TTBView* View, TTBCustomItem* Item) {
  TRect r = View->Find(Item)->BoundsRect();
  MapWindowPoints(View->Window()->Handle(), nullptr, reinterpret_cast<POINT*>(r.Win()), 2);
  return r;
}

// SPI_GETWORKAREA reports the primary monitor without the taskbar, so tests that compare with it
// need their popups on that monitor.
TRect WorkArea() {
  RECT r;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// A popup window class of its own: a wider frame, and a record of the popup-shown codes.
class TRecordingPopup : public TTBPopupWindow {
 public:
  VCL_CLASS(TRecordingPopup)
  using TTBPopupWindow::TTBPopupWindow;
  // Holds one entry for each TBM_POPUPSHOWN, in order of arrival. Comparing it with a one-element
  // vector therefore also proves that the message came only once.
  std::vector<WPARAM> Shown;

 protected:
  // The frame takes this much on each side: 5 left and right, 4 top and bottom. The window is then
  // 10 wider and 8 higher than its client area.
  void GetNCSize(vcl::TPoint& Size) override { Size = {5, 4}; }
  void Dispatch(vcl::TMessage& Message) override {
    // Only notes the code; the message still goes on to the base, as all others do.
    if (Message.Msg == TBM_POPUPSHOWN) Shown.push_back(Message.WParam);
    TTBPopupWindow::Dispatch(Message);
  }
};

// Opens its popup in a TRecordingPopup, and moves it before and after the base's placement.
class TAdjustingItem : public TTBCustomItem {
 public:
  using TTBCustomItem::TTBCustomItem;
  TTBPopupWindow* CreatePopupWindow(TTBView* ParentView, TTBItemViewer* ParentViewer,
                                    bool PositionAsSubmenu, bool SelectFirst) override {
    // Passes this item on as the parent item, so the window built here asks this same item for its
    // position.
    return new TRecordingPopup(ParentView, ParentViewer, this, PositionAsSubmenu, SelectFirst);
  }
  void GetPopupPosition(TTBView* ParentView, TTBPopupWindow* Popup,
                        TTBPopupPositionRec& Rec) override {
    // The copy has to be taken before anything is changed, as it is what the test compares with
    // the default placement. Rec is a reference, so the 7 added before the base call and the 3
    // added after it both reach the caller and show up in the window's final Left and Top.
    Received = Rec;
    Rec.X += 7;
    TTBCustomItem::GetPopupPosition(ParentView, Popup, Rec);
    Rec.Y += 3;
  }
  TTBPopupPositionRec Received;
};

class Popups : public MenuTest {
 protected:
  // Builds File with New, Recent and Exit, and Recent with Doc1. That gives the tests a drop-down
  // and one submenu below it.
  void SetUp() override {
    MenuTest::SetUp();
    File = Submenu(FRoot.get(), L"&File");
    Add(File, L"&New");
    Recent = Submenu(File, L"&Recent");
    Add(Recent, L"Doc&1");
    Add(File, L"E&xit");
  }
  // Goes one level down. Applied to the bar's view it gives the drop-down, and applied to that
  // popup's view it gives the submenu. The tests use the result at once, so it has to be called in
  // a step that runs while that level is open.
  TTBPopupWindow* PopupOf(TTBView* View) { return View->OpenPopupWindow(); }
  // The bar, three items long, with Chevron offering the items that do not fit.
  TTBView* MakeChevronBar(TTBChevronItem* Chevron) {
    MakeBar();
    TTBView* bar = FBar->View();
    bar->SetChevronItem(Chevron);
    bar->SetShrinkMode(tbsmChevron);
    // The first item's width stands in for all of them. Captions differ in width, so the number of
    // items that fit is only roughly three, and tests should look up which ones are hidden.
    bar->SetLength(bar->Viewers(0)->BoundsRect().Width() * 3);
    // Lays the bar out at its new length, so that a test can read Shown of each viewer before the
    // menu opens.
    bar->UpdatePositions();
    return bar;
  }
  // This is a step and not a direct call because the delay belongs to the running menu loop, and
  // there is no current loop while the script is being built. Put it before the Move that is to
  // open a submenu.
  TStep NoDelay() {
    return Do([] { TTBMenuLoop::Current()->SetShowDelay(0); });
  }
  TTBCustomItem *File, *Recent;
};

// The popup exists only while the menu is open, so the checks sit in a step between the release
// that opens it and the Escapes that leave the popup and then the bar.
TEST_F(Popups, APopupIsATopmostToolWindowOwnedByTheFormThatIsNeverActivated) {
  MakeBar();
  RunScript({Release(File, "File > -"), Do([&] {
               const HWND popup = PopupOf(FBar->View())->Handle();
               wchar_t name[64] = L"";
               GetClassNameW(popup, name, 64);
               BOOL shadow = FALSE;
               SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &shadow, 0);
               // CS_DROPSHADOW is a style of the window class, not of a single window, so popups
               // with and without a shadow need two classes. Which one is used follows the user's
               // setting, so the test reads that setting and doesn't assume it.
               EXPECT_EQ(vcl::String(name), shadow ? L"TTBPopupWindowS" : L"TTBPopupWindow");
               EXPECT_EQ((GetClassLongW(popup, GCL_STYLE) & CS_DROPSHADOW) != 0, shadow != FALSE);
               EXPECT_TRUE(GetWindowLongW(popup, GWL_STYLE) & WS_POPUP);
               const LONG ex = GetWindowLongW(popup, GWL_EXSTYLE);
               EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
               EXPECT_TRUE(ex & WS_EX_TOPMOST);
               EXPECT_EQ(GetWindow(popup, GW_OWNER), FForm->Handle());
               EXPECT_TRUE(IsWindowVisible(popup));
               // The form is still the active window with the popup visible, so showing the popup
               // did not take activation away from it.
               EXPECT_EQ(GetActiveWindow(), FForm->Handle());
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(Popups, ADerivedWindowGivesItsFrameAndHearsThatItWasShownWithoutAnimation) {
  auto* item = new TAdjustingItem(nullptr);
  item->SetCaption(L"&Tools");
  // This item isn't made by the Submenu helper, so it has to be marked as a submenu here.
  item->SetStyleFlag(tbisSubmenu, true);
  Add(item, L"&Options");
  FRoot->Add(item);
  MakeBar();
  RunScript({Release(item, "Tools > -"), Do([&] {
               auto* popup = dynamic_cast<TRecordingPopup*>(PopupOf(FBar->View()));
               // A failed ASSERT leaves only this lambda. The Escape steps after it still belong
               // to the script and close the menu.
               ASSERT_NE(popup, nullptr);
               EXPECT_EQ(popup->Shown, std::vector<WPARAM>{tbpsShownWithoutAnimation});
               const TRect window = WindowRect(popup->Handle());
               RECT client;
               GetClientRect(popup->Handle(), &client);
               // 10 and 8 are twice the 5 and 4 from GetNCSize, one frame width for each side.
               EXPECT_EQ(client.right, window.Width() - 10);
               EXPECT_EQ(client.bottom, window.Height() - 8);
               EXPECT_EQ(client.right, popup->View()->Size().cx);
               // The item saw the default placement (below the button, less nothing for a
               // drop-down) and its changes before and after the base's stand.
               const TRect button = ScreenRectOf(FBar->View(), item);
               EXPECT_EQ(item->Received.ParentItemRect, button);
               EXPECT_FALSE(item->Received.PositionAsSubmenu);
               EXPECT_EQ(item->Received.NCSizeX, 5);
               EXPECT_EQ(item->Received.X, button.Left);
               EXPECT_EQ(item->Received.Y, button.Bottom);
               EXPECT_EQ(window.Left, button.Left + 7);
               EXPECT_EQ(window.Top, button.Bottom + 3);
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(item); });
}

TEST_F(Popups, DropDownsGoBelowTheirButtonAndSubmenusBesideTheirItem) {
  MakeBar();
  RunScript(
      {Release(File, "File > -"), NoDelay(), Move(Recent, "File > Recent > -"), Do([&] {
         TTBPopupWindow* menu = PopupOf(FBar->View());
         const TRect button = ScreenRectOf(FBar->View(), File);
         EXPECT_EQ(WindowRect(menu->Handle()).TopLeft(), vcl::Point(button.Left, button.Bottom));
         TTBPopupWindow* submenu = PopupOf(menu->View());
         const TRect item = ScreenRectOf(menu->View(), Recent);
         // The submenu overlaps its item by the frame's size. With a frame of 3 and an item whose
         // Right is 200 and Top is 50, the window starts at 197, 47, so its client area starts at
         // 200, 50, level with the item.
         EXPECT_EQ(WindowRect(submenu->Handle()).TopLeft(),
                   vcl::Point(item.Right - submenu->NCSize().X, item.Top - submenu->NCSize().Y));
       }),
       Key(VK_ESCAPE), Key(VK_ESCAPE), Key(VK_ESCAPE)},
      [&] { PressBar(File); });
}

TEST_F(Popups, ASubmenuWithoutRoomOnTheRightGoesToTheLeft) {
  const TRect work = WorkArea();
  // The form is 120 wide and ends at the work area's right edge, which leaves a submenu no room on
  // that side.
  FForm->SetBounds(work.Right - 120, work.Top + 50, 120, 200);
  MakeBar();
  RunScript({Release(File, "File > -"), NoDelay(), Move(Recent, "File > Recent > -"), Do([&] {
               TTBPopupWindow* menu = PopupOf(FBar->View());
               TTBPopupWindow* submenu = PopupOf(menu->View());
               const TRect item = ScreenRectOf(menu->View(), Recent);
               const TRect placed = WindowRect(submenu->Handle());
               // The overlap is mirrored: the submenu's right edge reaches one frame width past
               // the item's left edge.
               EXPECT_EQ(placed.Right, item.Left + submenu->NCSize().X);
               EXPECT_LE(WindowRect(menu->Handle()).Right, work.Right);
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(Popups, TheFrameIsPaintedForWmPrintToo) {
  MakeBar();
  RunScript({Release(File, "File > -"), Do([&] {
               TTBPopupWindow* popup = PopupOf(FBar->View());
               const TRect r = WindowRect(popup->Handle());
               // The bitmap has the size of the whole window, not the client area, because
               // PRF_NONCLIENT draws the frame too.
               vcl::TBitmap bitmap(r.Width(), r.Height(), vcl::pf32bit);
               SendMessageW(popup->Handle(), WM_PRINT, WPARAM(bitmap.Canvas()->Handle()),
                            PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
               BOOL flat = FALSE;
               SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
               const vcl::TColor menu = vcl::ColorToRGB(vcl::clMenu);
               // With flat menus, opposite corners have the same colour. Otherwise the frame is
               // raised, light at the top left and dark at the bottom right, so both corners are
               // looked at.
               EXPECT_EQ(PixelAt(bitmap, 0, 0),
                         vcl::ColorToRGB(flat ? vcl::clBtnShadow : vcl::cl3DLight));
               EXPECT_EQ(PixelAt(bitmap, r.Width() - 1, r.Height() - 1),
                         vcl::ColorToRGB(flat ? vcl::clBtnShadow : vcl::cl3DDkShadow));
               // Two pixels in from the edge the border lines have ended and the menu colour is
               // expected.
               EXPECT_EQ(PixelAt(bitmap, 2, r.Height() / 2), menu);
               EXPECT_EQ(PixelAt(bitmap, r.Width() - 3, 2), menu);
               SaveIfFailed(bitmap, L"PopupFrame");
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(Popups, AChevronShowsTheHiddenItemsAsToolbarButtons) {
  for (const wchar_t* caption : {L"&One", L"&Two", L"T&hree", L"&Four", L"Fi&ve"})
    Add(FRoot.get(), caption);
  auto chevron = std::make_unique<TTBChevronItem>(nullptr);
  TTBView* bar = MakeChevronBar(chevron.get());
  std::vector<vcl::String> hidden;
  // The chevron has a viewer in the bar as well. It is left out because the popup lists the hidden
  // items and not the chevron itself.
  for (int i = 0; i < bar->ViewerCount(); ++i)
    if (!bar->Viewers(i)->Shown() && bar->Viewers(i)->Item() != chevron.get())
      hidden.push_back(bar->Viewers(i)->Item()->Caption());
  ASSERT_GE(hidden.size(), 2u);
  TTBCustomItem* last = FRoot->Items(FRoot->Count() - 1);
  RunScript({Release(chevron.get()), Do([&] {
               TTBView* popup = PopupOf(bar)->View();
               EXPECT_TRUE(popup->IsToolbar());
               std::vector<vcl::String> shown;
               for (int i = 0; i < popup->ViewerCount(); ++i) {
                 shown.push_back(popup->Viewers(i)->Item()->Caption());
                 EXPECT_TRUE(popup->Viewers(i)->IsToolbarStyle());
               }
               // Comparing whole vectors checks the order of the items as well as which ones are
               // there.
               EXPECT_EQ(shown, hidden);
             }),
             Move(last), Press(last), Release(last)},
            [&] { PressBar(chevron.get()); });
  EXPECT_EQ(FClicked, "Five");
  delete FForm;  // the view goes before the chevron item
  FForm = nullptr;
}

// A chevron offering more items than the work area holds scrolls its lines as a tall menu
// scrolls its rows: by the wheel and by the keyboard's selection.
TEST_F(Popups, AChevronOfFiveThousandItemsScrollsItsLines) {
  std::vector<TTBCustomItem*> items;
  for (int i = 1; i <= 5000; ++i) items.push_back(Add(FRoot.get(), L"Item " + std::to_wstring(i)));
  auto chevron = std::make_unique<TTBChevronItem>(nullptr);
  TTBView* bar = MakeChevronBar(chevron.get());
  const TRect work = WorkArea();
  // Looks the popup up on each call, since it doesn't exist yet when the script is built.
  auto popup = [&] { return PopupOf(bar)->View(); };
  RunScript({Release(chevron.get()), Do([&] {
               EXPECT_TRUE(popup()->Scrolling());
               const TRect r = WindowRect(PopupOf(bar)->Handle());
               EXPECT_GE(r.Top, work.Top);
               EXPECT_LE(r.Bottom, work.Bottom);
               EXPECT_EQ(popup()->TopRow(), 0);
               EXPECT_FALSE(popup()->Find(items.back())->Shown());
             }),
             Wheel(items[4], -2 * WHEEL_DELTA), Do([&] { EXPECT_EQ(popup()->TopRow(), 2); }),
             Key(VK_END, "Item 5000"), Do([&] {
               EXPECT_FALSE(popup()->CanScrollDown());
               EXPECT_TRUE(popup()->Find(items.back())->Shown());
               // An item can be shown yet cut off at the edge, so End must also have brought the
               // last line fully into view.
               EXPECT_FALSE(popup()->Find(items.back())->Clipped());
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(chevron.get()); });
  delete FForm;  // the view goes before the chevron item
  FForm = nullptr;
}

// ---- Scrolling menus and the popup menu component -----------------------------------------------

class PopupMenus : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Menu = std::make_unique<TTBPopupMenu>(nullptr);
  }
  // The menu is made after the base's SetUp and so is freed before the base's TearDown. Left to
  // the member's destructor, it would outlive that.
  void TearDown() override {
    Menu.reset();
    MenuTest::TearDown();
  }
  // Works only inside a step, as there is a current loop only while a menu runs.
  TTBView* Root() { return TTBMenuLoop::Current()->RootView(); }
  std::unique_ptr<TTBPopupMenu> Menu;
};

TEST_F(PopupMenus, PopupShowsTheItemsAtThePointAndRunsTheChosenOneAfterClosing) {
  Add(Menu->Items(), L"&Cut");
  TTBCustomItem* copy = Add(Menu->Items(), L"C&opy");
  std::string log;
  Menu->OnPopup = [&](vcl::TObject*) { log += "popup "; };
  // MenuState is read at the moment of the click. The "closed" in the final log therefore shows
  // that the menu had gone before OnClick ran.
  copy->OnClick = [&](vcl::TObject*) { log += "copy " + MenuState(); };
  const vcl::TPoint at = FForm->ClientToScreen({40, 60});
  RunScript({Do(
                 [&] {
                   const TRect r = WindowRect(Root()->Window()->Handle());
                   EXPECT_EQ(r.TopLeft(), at);
                   EXPECT_EQ(log, "popup ");
                 },
                 "-"),
             Move(copy, "Copy"), Press(copy), Release(copy)},
            [&] { Menu->Popup(at.X, at.Y); });
  EXPECT_EQ(log, "popup copy closed");
  // Both class names are looked for, because the shadow setting decides which one the popup had.
  EXPECT_EQ(FindWindowW(L"TTBPopupWindow", nullptr), nullptr);
  EXPECT_EQ(FindWindowW(L"TTBPopupWindowS", nullptr), nullptr);
}

TEST_F(PopupMenus, TheFormsPopupMenuOpensOnWmContextMenu) {
  Add(Menu->Items(), L"&Paste");
  FForm->SetPopupMenu(Menu.get());
  const vcl::TPoint at = FForm->ClientToScreen({30, 30});
  RunScript({Do(
                 [&] {
                   EXPECT_EQ(WindowRect(Root()->Window()->Handle()).TopLeft(), at);
                   EXPECT_EQ(Menu->PopupComponent(), FForm);
                 },
                 "-"),
             Key(VK_DOWN, "Paste"), Key(VK_RETURN)},
            [&] {
              // WM_CONTEXTMENU carries screen coordinates, hence the conversion of the point
              // above.
              SendMessageW(FForm->Handle(), WM_CONTEXTMENU, WPARAM(FForm->Handle()),
                           MAKELPARAM(at.X, at.Y));
            });
  EXPECT_EQ(FClicked, "Paste");
}

TEST_F(PopupMenus, AThousandItemsScrollByWheelKeyboardAndHoveredArrow) {
  std::vector<TTBCustomItem*> items;
  for (int i = 1; i <= 1000; ++i)
    items.push_back(Add(Menu->Items(), L"Item " + std::to_wstring(i)));
  const TRect work = WorkArea();
  auto arrow = [&](bool Up) {
    // Up is captured by value because the step runs after arrow has returned. The arrow's
    // rectangle is worked out inside the step, when the window exists, and its centre is turned
    // into screen coordinates.
    return TStep{[&, Up] {
                   TTBView* view = Root();
                   TRect r = view->ScrollArrowRect(Up);
                   POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
                   ClientToScreen(view->Window()->Handle(), &p);
                   return std::optional<MSG>(MouseAt(WM_MOUSEMOVE, {p.x, p.y}));
                 },
                 ""};
  };
  RunScript({Do([&] {
               EXPECT_TRUE(Root()->Scrolling());
               const TRect r = WindowRect(Root()->Window()->Handle());
               EXPECT_GE(r.Top, work.Top);
               EXPECT_LE(r.Bottom, work.Bottom);
               EXPECT_EQ(Root()->TopRow(), 0);
             }),
             Wheel(items[2], -3 * WHEEL_DELTA), Do([&] { EXPECT_EQ(Root()->TopRow(), 3); }),
             Wheel(items[5], WHEEL_DELTA), Do([&] { EXPECT_EQ(Root()->TopRow(), 2); }),
             Key(VK_END, "Item 1000"), Do([&] {
               EXPECT_FALSE(Root()->CanScrollDown());
               EXPECT_TRUE(Root()->Find(items.back())->Shown());
             }),
             Key(VK_HOME, "Item 1"), Do([&] { EXPECT_EQ(Root()->TopRow(), 0); }),
             Key(VK_UP, "Item 1000"), arrow(true), Pause(450), Do([&] {
               // Up from the first item wrapped round to the last, which put the list at its end.
               // Being able to scroll down again shows that hovering over the arrow moved it, and
               // being able to scroll up shows that it hasn't reached the top yet.
               EXPECT_TRUE(Root()->CanScrollDown());
               EXPECT_TRUE(Root()->CanScrollUp());
             }),
             Key(VK_ESCAPE)},
            [&] { Menu->Popup(work.Left + 20, work.Top + 20); });
  EXPECT_EQ(FClicked, "");
}

// A touchpad's or a fine wheel's deltas below a notch add up to one row.
TEST_F(PopupMenus, WheelDeltasBelowANotchAddUpToARow) {
  std::vector<TTBCustomItem*> items;
  for (int i = 1; i <= 200; ++i) items.push_back(Add(Menu->Items(), L"Item " + std::to_wstring(i)));
  const TRect work = WorkArea();
  // WHEEL_DELTA is 120, so fine is 40. Two steps give 80 and no row, and the third makes 120 and
  // row 1. The next 280 are two rows with 40 left over, so row 3. Turning back drops those 40: 80
  // moves nothing, and 40 more make 120 and row 2. Had the 40 been kept, the last step would reach
  // only 80 and the row would stay 3.
  const int fine = WHEEL_DELTA / 3;
  RunScript({Do([&] { ASSERT_TRUE(Root()->Scrolling()); }), Wheel(items[2], -fine),
             Wheel(items[2], -fine), Do([&] { EXPECT_EQ(Root()->TopRow(), 0); }),
             Wheel(items[2], -fine), Do([&] { EXPECT_EQ(Root()->TopRow(), 1); }),
             Wheel(items[2], -2 * WHEEL_DELTA - fine), Do([&] { EXPECT_EQ(Root()->TopRow(), 3); }),
             // Turning back starts a new count.
             Wheel(items[5], 2 * fine), Do([&] { EXPECT_EQ(Root()->TopRow(), 3); }),
             Wheel(items[5], fine), Do([&] { EXPECT_EQ(Root()->TopRow(), 2); }), Key(VK_ESCAPE)},
            [&] { Menu->Popup(work.Left + 20, work.Top + 20); });
}

// A popup menu whose root's factory makes no window.
class TWindowlessRoot : public TTBRootItem {
 public:
  using TTBRootItem::TTBRootItem;
  TTBPopupWindow* CreatePopupWindow(TTBView*, TTBItemViewer*, bool, bool) override {
    return nullptr;
  }
};

class TWindowlessPopupMenu : public TTBPopupMenu {
 public:
  using TTBPopupMenu::TTBPopupMenu;

 protected:
  // A virtual call from a base constructor doesn't reach an override, so this takes effect only if
  // the root is asked for after construction.
  TTBRootItem* CreateRootItem() override { return new TWindowlessRoot(this); }
};

TEST(PopupMenuFactory, AFactoryThatMakesNoWindowOpensNothing) {
  TWindowlessPopupMenu menu(nullptr);
  // With one item in the menu, being empty can't be the reason that nothing opens.
  menu.Items()->Add(new TTBCustomItem(nullptr));
  menu.Popup(100, 100);
  EXPECT_EQ(TTBMenuLoop::Current(), nullptr);
}

}  // namespace
