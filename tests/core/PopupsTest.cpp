// The themed popup windows: the kind of popup they tell the theme, the theme's border, the
// system's drop shadow or the pack's own strips, the frame on the screen and in WM_PRINT, and the
// popup menu component.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

#include "core/Kova.h"
#include "support/CallCounts.h"
#include "support/GuiObjects.h"
#include "tb/MenuFixture.h"
#include "tb/TBEditItem.h"
#include "themes/KovaDefaultTheme.h"
#include "vcl/TestPixels.h"

using namespace kova;
using namespace kova_test;
using tb::TTBCustomItem;
using tb::TTBMenuLoop;
using tb::TTBPopupWindow;
using tb::TTBView;

namespace {

// What the popup theme answers and what it was asked, per theme name.
struct TPopupScript {
  // A test that does not set the kind gets the theme's own strips.
  int ShadowKind = SHADOW_OWN;
  int BorderExtra = 0;  // added to the border of every kind of popup
  TColor Frame = vcl::RGBColor(200, 0, 0);
  TColor Gap = vcl::RGBColor(0, 160, 0);
  TColor Back = vcl::RGBColor(250, 240, 200);
  std::vector<TPopupDrawInfo> Frames;  // every DrawPopupNonClient, in order
};

// The theme looks its script up here on every question, so a test can change an answer without
// making the theme anew. Asking for an unknown name adds a script with the default answers.
std::map<vcl::String, TPopupScript>& Scripts() {
  static std::map<vcl::String, TPopupScript> scripts;
  return scripts;
}

// A popup's border by its kind, so that the size shows which kind the theme was asked about:
// 1 + extra by 2 + extra for a popup menu, 2 by 3 for a list, 4 by 5 for a tool box, 8 by 9
// for a chevron popup.
vcl::TPoint PopupBorder(int ViewType, int Extra) {
  // The low four bits hold the kind. A popup menu has the kind 1, so with an extra of 2 its border
  // is 3 by 4.
  const int k = ViewType & 0xF;
  return {k + Extra, k + 1 + Extra};
}

// The Default theme with the popup's operations scripted: its frame is one colour with the
// open parent button's gap in the top border drawn in another.
class TPopupTheme : public TKovaDefaultTheme {
 public:
  using TKovaDefaultTheme::TKovaDefaultTheme;
  // Looking up by name lets PopupA and PopupB share this class and still give different answers.
  TPopupScript& Script() { return Scripts()[ThemeName()]; }

  int GetShadowKind() override { return Script().ShadowKind; }
  void GetViewBorderSize(int ViewType, TPoint& Size) override {
    if (HasViewKind(ViewType, VIEW_POPUP))
      Size = PopupBorder(ViewType, Script().BorderExtra);
    else
      TKovaDefaultTheme::GetViewBorderSize(ViewType, Size);
  }
  TColor GetViewBackColor(int ViewType) override {
    return HasViewKind(ViewType, VIEW_POPUP) ? Script().Back
                                             : TKovaDefaultTheme::GetViewBackColor(ViewType);
  }
  void DrawPopupNonClient(vcl::TCanvas* Canvas, const TRect& R,
                          const TPopupDrawInfo& Info) override {
    // The call is recorded before any painting, so frames without a gap are in the list too.
    Script().Frames.push_back(Info);
    Canvas->Brush()->SetColor(Script().Frame);
    Canvas->FillRect(R);
    if (Info.ParentRect.IsEmpty()) return;
    Canvas->Brush()->SetColor(Script().Gap);
    // Only the left and right of the parent rectangle are used, because the button lies outside
    // the popup. The gap is as high as the top border: 2 pixels for a popup menu without extra.
    Canvas->FillRect({Info.ParentRect.Left, 0, Info.ParentRect.Right, Info.BorderSize.Y});
  }
};

// Stands for the list items of the extended items.
class TTestList : public TKovaCustomItem {
 public:
  VCL_CLASS(TTestList)
  using TKovaCustomItem::TKovaCustomItem;
};

// A null item gives false, as dynamic_cast of null is null. The fixture installs this function as
// the test for list items.
bool IsTestList(const TTBCustomItem* Item) { return dynamic_cast<const TTestList*>(Item); }

TRect WindowBounds(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return r;
}

// The frame's width at the sides and height at the top and bottom.
vcl::TPoint FrameSize(HWND Wnd) {
  // Halving assumes equal borders on opposite sides. A window 104 wide with a client area of 102
  // gives 1 at each side.
  const TRect window = WindowBounds(Wnd);
  RECT client;
  GetClientRect(Wnd, &client);
  return {(window.Width() - client.right) / 2, (window.Height() - client.bottom) / 2};
}

vcl::String WindowClassName(HWND Wnd) {
  // The buffer starts out empty, so a failed call gives an empty name that matches no expected
  // class.
  wchar_t name[64] = L"";
  GetClassNameW(Wnd, name, 64);
  return name;
}

// The viewer's rectangle is relative to the view's window. MapWindowPoints with no target window
// turns it into screen coordinates, as two points: the top left and bottom right corners. The item
// must have a viewer in this view.
TRect ScreenRectOf(TTBView* View, TTBCustomItem* Item) {
  TRect r = View->Find(Item)->BoundsRect();
  MapWindowPoints(View->Window()->Handle(), nullptr, reinterpret_cast<POINT*>(r.Win()), 2);
  return r;
}

// Posted messages (the popup-shown message) and paints.
void Settle() { vcl::Application->ProcessMessages(); }

// The thickness of the strips: halved where they are solid.
int StripSize() {
  // The condition is the whole "or": a low-colour display gives 2, and so does one where neither
  // layered windows nor alpha blending is available. Otherwise the strips are 4 thick.
  return LowColorDisplay || !(LayeredWindowsAvailable() || AlphaBlendAvailable()) ? 2 : 4;
}

std::string Describe(const TRect& R) {
  return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
         std::to_string(R.Right) + "," + std::to_string(R.Bottom) + ")";
}

// Indexed by TShadowSlot, so the order must stay that of the slots, with one name for every slot.
const char* const SlotNames[] = {"V1", "H1", "V2", "H2", "V3", "H3"};

// The strip windows of a popup as text: "V1 (l,t,r,b) H1 (...)", where they really are.
std::string Strips(TTBPopupWindow* Popup) {
  // A popup that is not a themed one and a themed one without shadows both give "none". Slots
  // without a strip are left out, so a comparison with the full text also proves that no other
  // strip exists.
  auto* themed = dynamic_cast<TKovaPopupWindow*>(Popup);
  if (!themed || !themed->Shadows()) return "none";
  std::string text;
  for (int slot = 0; slot < ShadowSlotCount; ++slot) {
    TShadow* strip = themed->Shadows()->Strip(TShadowSlot(slot));
    if (!strip) continue;
    if (!text.empty()) text += ' ';
    text += std::string(SlotNames[slot]) + ' ' + Describe(WindowBounds(strip->Handle()));
  }
  return text;
}

BOOL CALLBACK CountVisibleStrip(HWND Wnd, LPARAM Count) {
  const vcl::String name = WindowClassName(Wnd);
  // Strips are recognised by their window class. Idle ones still exist as windows, so visibility
  // is what tells whether they are on the screen.
  if ((name == L"THorzShadow" || name == L"TVertShadow") && IsWindowVisible(Wnd))
    ++*reinterpret_cast<int*>(Count);
  // TRUE keeps the enumeration going through the rest of the thread's windows.
  return TRUE;
}

// The strip windows of the thread that are on the screen, idle ones in the pool included.
int VisibleStrips() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountVisibleStrip, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::vector<HWND> StripHandles(TTBPopupWindow* Popup) {
  std::vector<HWND> handles;
  auto* themed = dynamic_cast<TKovaPopupWindow*>(Popup);
  for (int slot = 0; themed && themed->Shadows() && slot < ShadowSlotCount; ++slot)
    if (TShadow* strip = themed->Shadows()->Strip(TShadowSlot(slot)))
      handles.push_back(strip->Handle());
  // Sorted, so that two lists are equal when they hold the same windows, whichever slot each one
  // serves.
  std::sort(handles.begin(), handles.end());
  return handles;
}

// What a popup alone casts: a strip down its right side that fades in at the top, and one
// along its bottom.
std::string StripsOfPopupAlone(const TRect& P) {
  // With strips 4 thick, a popup at (300,200,400,300) gives V1 (400,204,404,300) and H1
  // (304,300,404,304). The corner at the bottom right belongs to the bottom strip.
  const int c = StripSize();
  return "V1 " + Describe({P.Right, P.Top + c, P.Right + c, P.Bottom}) + " H1 " +
         Describe({P.Left + c, P.Bottom, P.Right + c, P.Bottom + c});
}

// The screen pixels of the whole window, as the window's DC gives them back.
std::unique_ptr<vcl::TBitmap> CaptureWindow(HWND Wnd) {
  const TRect r = WindowBounds(Wnd);
  auto shot = std::make_unique<vcl::TBitmap>(r.Width(), r.Height(), vcl::pf32bit);
  // The DC covers the frame as well as the client area, so pixel 0,0 of the picture is the
  // window's corner and coordinates match those of Print.
  vcl::WindowDC dc(Wnd, vcl::WindowDC::Whole);
  BitBlt(shot->Canvas()->Handle(), 0, 0, r.Width(), r.Height(), dc.Get(), 0, 0, SRCCOPY);
  return shot;
}

// Differs from the colours in the scripts, so a pixel that still has it was not painted.
constexpr TColor Untouched = 0x030201;

// WM_PRINT with Flags into a bitmap of the window's size that starts out Untouched.
std::unique_ptr<vcl::TBitmap> Print(HWND Wnd, LPARAM Flags) {
  // The bitmap has the size of the whole window, since WM_PRINT paints the frame at its place in
  // the window and not relative to the client area.
  const TRect r = WindowBounds(Wnd);
  auto picture = std::make_unique<vcl::TBitmap>(r.Width(), r.Height(), vcl::pf32bit);
  picture->Canvas()->Brush()->SetColor(Untouched);
  picture->Canvas()->FillRect({0, 0, r.Width(), r.Height()});
  SendMessageW(Wnd, WM_PRINT, WPARAM(picture->Canvas()->Handle()), Flags);
  return picture;
}

// The last frame the current theme painted for Wnd.
const TPopupDrawInfo* LastFrameOf(HWND Wnd) {
  // Searched from the newest frame back. The result points into the vector, so it holds only until
  // the next frame is recorded; null means the current theme painted none for this window.
  const auto& frames = Scripts()[CurrentThemeName()].Frames;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if (it->WindowHandle == Wnd) return &*it;
  return nullptr;
}

class PopupWindows : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    FRoot = std::make_unique<TKovaRootItem>(nullptr);
    for (const wchar_t* name : {L"PopupA", L"PopupB"})
      if (!IsThemeRegistered(name)) RegisterTheme(name, KovaThemeClass<TPopupTheme>);
    // Scripts outlive a test. Clearing them drops recorded frames and changed answers, and PopupA
    // gets its defaults before it is selected.
    Scripts().clear();
    Scripts()[L"PopupA"] = {};
    SetListItemTest(IsTestList);
    SelectTheme(L"PopupA");
    ASSERT_EQ(CurrentThemeName(), L"PopupA");
  }
  void TearDown() override {
    MenuTest::TearDown();
    // The list test is set for the whole program, so it is taken back for the tests that follow.
    SetListItemTest(nullptr);
    SelectTheme(L"Default");
  }

  // Follows the current theme: after a switch to PopupB it returns PopupB's script, no longer
  // PopupA's.
  TPopupScript& Script() { return Scripts()[CurrentThemeName()]; }

  TKovaItem* Item(TTBCustomItem* Parent, const vcl::String& Caption) {
    auto* item = new TKovaItem(nullptr);
    item->SetCaption(Caption);
    const std::string name = Narrow(vcl::StripHotkey(Caption));
    // The handler keeps its own copy of the name without the hotkey mark. Clicks add up in
    // FClicked, separated by spaces, so an item that runs twice shows as two words.
    item->OnClick = [this, name](vcl::TObject*) {
      FClicked += (FClicked.empty() ? "" : " ") + name;
    };
    Parent->Add(item);
    return item;
  }
  TKovaSubmenuItem* Sub(TTBCustomItem* Parent, const vcl::String& Caption) {
    auto* item = new TKovaSubmenuItem(nullptr);
    item->SetCaption(Caption);
    Parent->Add(item);
    return item;
  }
  // Opener's popup at a screen point, outside any menu loop, once it has been shown.
  std::unique_ptr<TTBPopupWindow> OpenAt(TTBCustomItem* Opener, vcl::TPoint At = {300, 200}) {
    // The caller holds the only owning pointer, so the popup lives as long as the returned value.
    std::unique_ptr<TTBPopupWindow> popup(Opener->CreatePopupWindow(nullptr, nullptr, false, false));
    popup->Popup(At);
    // Own strips appear when the popup-shown message is handled. Without this step a test would
    // find none.
    Settle();
    return popup;
  }
  // The bar's File menu: New, Recent > Doc1, Exit.
  void MakeFileMenu() {
    File = Sub(FRoot.get(), L"&File");
    Item(File, L"&New");
    Recent = Sub(File, L"&Recent");
    Item(Recent, L"Doc&1");
    Item(File, L"E&xit");
    // The bar is made last, when the File menu already has its entries.
    MakeBar();
  }
  TTBPopupWindow* OpenPopupOf(TTBView* View) { return View->OpenPopupWindow(); }
  // The second theme: a border 2 pixels wider, own strips, other colours.
  static TPopupScript ScriptPopupB() {
    TPopupScript next;
    next.ShadowKind = SHADOW_OWN;
    next.BorderExtra = 2;
    next.Frame = vcl::RGBColor(0, 0, 220);
    next.Back = vcl::RGBColor(210, 255, 210);
    // Stored before PopupB is selected, so the theme has its answers from the start. The caller
    // gets a copy to compare with; the gap colour stays at its default.
    return Scripts()[L"PopupB"] = next;
  }

  TKovaSubmenuItem *File = nullptr, *Recent = nullptr;
};

// ---- Kinds of popup ---------------------------------------------------------------------------

TEST_F(PopupWindows, EachKindOfPopupTellsItsViewTypeAndGetsTheThemesBorderForIt) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&One");
  Item(plain, L"&Two");
  TKovaSubmenuItem* list = Sub(FRoot.get(), L"&List");
  // A single list item and nothing else makes the popup a list. The next submenu has a label
  // beside it and stays a popup menu.
  list->Add(new TTestList(nullptr));
  TKovaSubmenuItem* undo = Sub(FRoot.get(), L"&Undo");  // a list and a label
  undo->Add(new TTestList(nullptr));
  Item(undo, L"Undo 1 action");
  TKovaSubmenuItem* palette = Sub(FRoot.get(), L"P&alette");
  palette->SetToolBoxPopup(true);
  Item(palette, L"Red");
  TKovaSubmenuItem* zoom = Sub(FRoot.get(), L"&Zoom");  // a tool box holding only a list
  // The list decides here: the tool box flag is set, yet the expected kind is a list popup.
  zoom->SetToolBoxPopup(true);
  zoom->Add(new TTestList(nullptr));
  auto* edit = new tb::TTBEditItem(nullptr);
  FRoot->Add(edit);
  Item(edit, L"Recent entry");
  // With links the opener decides the tool box, the children it shows decide the list.
  TKovaSubmenuItem* toPalette = Sub(FRoot.get(), L"To palette");
  // The flag sits on the palette and not on this opener, so the popup showing the palette's items
  // is a plain popup menu.
  toPalette->SetLinkSubitems(palette);
  TKovaSubmenuItem* toolBoxToPlain = Sub(FRoot.get(), L"Tool box to plain");
  toolBoxToPlain->SetToolBoxPopup(true);
  // The other way round: the opener has the flag, so the items of a plain menu appear in a tool
  // box popup.
  toolBoxToPlain->SetLinkSubitems(plain);
  TKovaSubmenuItem* toList = Sub(FRoot.get(), L"To list");
  toList->SetLinkSubitems(list);
  TKovaChevronItem chevron(nullptr);

  struct {
    const char* Name;
    TTBCustomItem* Opener;
    int ViewType;
    const wchar_t* WindowClass;
  } cases[] = {
      {"submenu", plain, VIEW_POPUPMENU, L"TKovaPopupWindow"},
      {"context menu", FRoot.get(), VIEW_POPUPMENU, L"TKovaPopupWindow"},
      {"one list item", list, VIEW_LISTPOPUP, L"TKovaPopupWindow"},
      {"a list and a label", undo, VIEW_POPUPMENU, L"TKovaPopupWindow"},
      {"tool box", palette, VIEW_TOOLBOXPOPUP, L"TKovaPopupWindow"},
      {"tool box of one list", zoom, VIEW_LISTPOPUP, L"TKovaPopupWindow"},
      {"edit item", edit, VIEW_TOOLBOXPOPUP, L"TKovaPopupWindow"},
      {"linked to a tool box", toPalette, VIEW_POPUPMENU, L"TKovaPopupWindow"},
      {"tool box linked to a menu", toolBoxToPlain, VIEW_TOOLBOXPOPUP, L"TKovaPopupWindow"},
      {"linked to a list", toList, VIEW_LISTPOPUP, L"TKovaPopupWindow"},
      {"chevron", &chevron, VIEW_CHEVRONPOPUP, L"TKovaChevronPopupWindow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The layer's edit item opens the layer's window; the themed edit items open this one.
    std::unique_ptr<TTBPopupWindow> popup =
        c.Opener == edit ? std::make_unique<TKovaPopupWindow>(nullptr, nullptr, edit, false, false)
                         : std::unique_ptr<TTBPopupWindow>(
                               c.Opener->CreatePopupWindow(nullptr, nullptr, false, false));
    popup->Popup(vcl::TPoint{300, 200});
    EXPECT_EQ(popup->ClassName(), c.WindowClass);
    EXPECT_EQ(GetViewType(popup->View()), c.ViewType);
    const vcl::TPoint border = PopupBorder(c.ViewType, 0);
    // The first check measures the real window, the second asks the popup for the size it works
    // with. Both must match the border for the kind, such as 8 by 9 for the chevron.
    EXPECT_EQ(FrameSize(popup->Handle()), border);
    EXPECT_EQ(popup->NCSize(), border);
  }
}

TEST_F(PopupWindows, ThePopupMenuComponentIsAPopupMenuAndRunsTheChosenItemOnce) {
  TKovaPopupMenu menu(nullptr);
  Item(menu.Items(), L"&Cut");
  TKovaItem* copy = Item(menu.Items(), L"C&opy");
  // The result starts at 0, so the view type can come only from the component's own answer to the
  // message.
  vcl::TMessage message{KM_GETVIEWTYPE, 0, 0, 0};
  menu.Dispatch(message);
  EXPECT_EQ(message.Result, VIEW_POPUPMENU);
  RunScript({Do([&] {
               // Looked at from inside the loop, because the menu's window exists only while it is
               // open.
               TTBView* root = TTBMenuLoop::Current()->RootView();
               EXPECT_NE(dynamic_cast<TKovaPopupWindow*>(root->Window()), nullptr);
               EXPECT_EQ(GetViewType(root), VIEW_POPUPMENU);
             }, "-"),
             Move(copy, "Copy"), Press(copy), Release(copy)},
            [&] { menu.Popup(300, 200); });
  // One word proves one run; a second run would give "Copy Copy".
  EXPECT_EQ(FClicked, "Copy");
  // Another time, closed without a choice: nothing more runs.
  RunScript({Key(VK_DOWN, "Cut"), Key(VK_ESCAPE)}, [&] { menu.Popup(300, 200); });
  EXPECT_EQ(FClicked, "Copy");
}

// ---- Shadows ----------------------------------------------------------------------------------

TEST_F(PopupWindows, TheThemesShadowKindPicksTheSystemShadowOrOwnStrips) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&One");
  TKovaSubmenuItem* list = Sub(FRoot.get(), L"&List");
  list->Add(new TTestList(nullptr));
  TKovaChevronItem chevron(nullptr);
  // List popups get no shadow of either sort. A system shadow shows in the window class, whose
  // name ends in S and which has the drop-shadow style; own strips go with the class without it.
  struct {
    const char* Name;
    int ShadowKind;
    TTBCustomItem* Opener;
    const wchar_t* WindowClass;
    bool DropShadow, Strips;
  } cases[] = {
      {"system", SHADOW_SYSTEM, plain, L"TKovaPopupWindowS", true, false},
      {"system, chevron", SHADOW_SYSTEM, &chevron, L"TKovaChevronPopupWindowS", true, false},
      {"system, list", SHADOW_SYSTEM, list, L"TKovaPopupWindow", false, false},
      {"own", SHADOW_OWN, plain, L"TKovaPopupWindow", false, true},
      {"own on NT 5 and later", SHADOW_OWN_NT5, plain, L"TKovaPopupWindow", false, true},
      {"own, list", SHADOW_OWN, list, L"TKovaPopupWindow", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Set before the popup is made, because the window class is picked by the shadow kind.
    Script().ShadowKind = c.ShadowKind;
    std::unique_ptr<TTBPopupWindow> popup = OpenAt(c.Opener);
    const HWND wnd = popup->Handle();
    EXPECT_EQ(WindowClassName(wnd), c.WindowClass);
    EXPECT_EQ((GetClassLongPtrW(wnd, GCL_STYLE) & CS_DROPSHADOW) != 0, c.DropShadow);
    EXPECT_EQ(GetClassLongPtrW(wnd, GCL_STYLE) & CS_DBLCLKS, 0u);
    // Reading the strips as text also proves that a popup with the system shadow does not get
    // strips on top of it.
    EXPECT_EQ(Strips(popup.get()), c.Strips ? StripsOfPopupAlone(WindowBounds(wnd)) : "none");
  }
}

TEST_F(PopupWindows, OwnStripsLeaveTheOpenToolbarButtonFreeButNotAMenuLine) {
  MakeFileMenu();
  const int c = StripSize();
  RunScript({Release(File, "File > -"), Do([&] {
               TTBPopupWindow* popup = OpenPopupOf(FBar->View());
               // The expected strips follow the outline of button and popup together. With a
               // button (10,10,50,30), a popup (10,30,150,120) and strips 4 thick: V1 is
               // (50,14,54,30), V2 (150,34,154,120) and H2 (14,120,154,124).
               const TRect b = ScreenRectOf(FBar->View(), File), p = WindowBounds(popup->Handle());
               // Below the button, starting at its left, wider than it.
               ASSERT_EQ(p.Top, b.Bottom);
               ASSERT_EQ(p.Left, b.Left);
               // The expected text holds only if the popup sticks out past the button by more than
               // a strip, so this stops the check when fonts or captions make it narrower.
               ASSERT_GT(p.Right, b.Right + c);
               EXPECT_EQ(Strips(popup),
                         "V1 " + Describe({b.Right, b.Top + c, b.Right + c, b.Bottom}) + " V2 " +
                             Describe({p.Right, p.Top + c, p.Right + c, p.Bottom}) + " H2 " +
                             Describe({p.Left + c, p.Bottom, p.Right + c, p.Bottom + c}));
             }),
             Key(VK_DOWN, "File > New"), Key(VK_DOWN, "File > Recent"),
             Key(VK_RIGHT, "File > Recent > Doc1"), Do([&] {
               // The submenu is the popup opened from the File popup's view. Its opener is a menu
               // line, so it casts the shadow of a popup standing alone.
               TTBPopupWindow* submenu = OpenPopupOf(OpenPopupOf(FBar->View())->View());
               EXPECT_EQ(Strips(submenu), StripsOfPopupAlone(WindowBounds(submenu->Handle())));
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(PopupWindows, OwnStripsOnNT5AndLaterNeverLeaveTheButtonFree) {
  MakeFileMenu();
  // The kind has to be set before the bar opens the menu. The button is in the same place as in
  // the test before, but the strips take no notice of it.
  Script().ShadowKind = SHADOW_OWN_NT5;
  RunScript({Release(File, "File > -"), Do([&] {
               TTBPopupWindow* popup = OpenPopupOf(FBar->View());
               EXPECT_EQ(Strips(popup), StripsOfPopupAlone(WindowBounds(popup->Handle())));
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(PopupWindows, StripsFollowAMovedOrResizedPopupStayOtherwiseAndHideWithIt) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&One");
  std::unique_ptr<TTBPopupWindow> popup = OpenAt(plain);
  const HWND wnd = popup->Handle();
  auto* themed = static_cast<TKovaPopupWindow*>(popup.get());
  ASSERT_NE(themed->Shadows(), nullptr);
  // Kept to tell a strip that was moved from one that was made anew at the new place.
  const HWND firstStrip = themed->Shadows()->Strip(ssV1)->Handle();

  const TRect before = WindowBounds(wnd);
  SetWindowPos(wnd, nullptr, before.Left + 10, before.Top + 5, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The expected place is worked out from the old bounds, so this also proves that the popup
  // itself moved by 10 and 5.
  EXPECT_EQ(Strips(popup.get()), StripsOfPopupAlone(before.Offsetted(10, 5)));
  EXPECT_EQ(themed->Shadows()->Strip(ssV1)->Handle(), firstStrip) << "moved, not made anew";

  SetWindowPos(wnd, nullptr, 0, 0, before.Width() + 20, before.Height(),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Strips(popup.get()), StripsOfPopupAlone(WindowBounds(wnd)));

  // A change that neither moves nor resizes keeps the strips.
  const HWND strip = themed->Shadows()->Strip(ssV1)->Handle();
  // SWP_FRAMECHANGED makes Windows send the position messages although place and size stay the
  // same, which is the case that must not rebuild the strips.
  SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_NE(themed->Shadows(), nullptr);
  EXPECT_EQ(themed->Shadows()->Strip(ssV1)->Handle(), strip);

  ShowWindow(wnd, SW_HIDE);
  // Hiding takes the strips from the popup at once, without waiting for a message to be handled.
  EXPECT_EQ(themed->Shadows(), nullptr);
  EXPECT_FALSE(IsWindowVisible(strip));
  // A popup-shown message that comes late finds the popup hidden: no strips of their own.
  SendMessageW(wnd, tb::TBM_POPUPSHOWN, tb::tbpsShownWithoutAnimation, 0);
  EXPECT_EQ(themed->Shadows(), nullptr);
  // Shown again by others, it gets no strips until the layer says it has shown it.
  ShowWindow(wnd, SW_SHOWNA);
  Settle();
  EXPECT_EQ(themed->Shadows(), nullptr);

  // While the animation is still running the popup is not fully there, so the strips wait for the
  // message that it has finished.
  SendMessageW(wnd, tb::TBM_POPUPSHOWN, tb::tbpsAnimationStarting, 0);
  EXPECT_EQ(themed->Shadows(), nullptr);
  SendMessageW(wnd, tb::TBM_POPUPSHOWN, tb::tbpsAnimationFinished, 0);
  ASSERT_NE(themed->Shadows(), nullptr);
  const HWND last = themed->Shadows()->Strip(ssV1)->Handle();
  popup.reset();
  // Gone from the screen is all that is asked here: the window may still exist, waiting for the
  // next popup.
  EXPECT_FALSE(IsWindowVisible(last));
}

// The visible strips when a themed popup window begins its first paint.
struct TFirstPaintWatch {
  // -1 means that no themed popup has begun to paint. These are static because BeginPaint's
  // signature leaves no room to pass an object.
  static inline int StripsAtFirstPaint = -1;
  static inline TImportPatch* Patch = nullptr;
  static HDC WINAPI BeginPaintWatched(HWND Wnd, PAINTSTRUCT* Paint) {
    // Only the first paint is recorded; later ones, when strips are rightly visible, must not
    // overwrite it.
    if (StripsAtFirstPaint < 0 && WindowClassName(Wnd) == L"TKovaPopupWindow")
      StripsAtFirstPaint = VisibleStrips();
    // The real BeginPaint must still run, or the window would get no DC and stay invalid.
    return reinterpret_cast<decltype(&BeginPaint)>(Patch->Original())(Wnd, Paint);
  }
};

TEST_F(PopupWindows, StripsShowOnlyAfterThePopupHasPainted) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&One");
  TImportPatch patch("user32.dll", "BeginPaint",
                     reinterpret_cast<void*>(&TFirstPaintWatch::BeginPaintWatched));
  // Set before any popup is shown, because the replacement function reaches the original through
  // this pointer.
  TFirstPaintWatch::Patch = &patch;
  TFirstPaintWatch::StripsAtFirstPaint = -1;
  // Not made with OpenAt, which handles the waiting messages at once and would skip the moment
  // between showing and painting.
  std::unique_ptr<TTBPopupWindow> popup(FRoot->Items(0)->CreatePopupWindow(nullptr, nullptr,
                                                                           false, false));
  popup->Popup(vcl::TPoint{300, 200});
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  EXPECT_EQ(VisibleStrips(), 0) << "shown, not yet painted";
  Settle();
  // 0 proves both that the popup painted and that no strip was visible when it began; without a
  // paint the value would still be -1.
  EXPECT_EQ(TFirstPaintWatch::StripsAtFirstPaint, 0);
  EXPECT_EQ(VisibleStrips(), 2);
  EXPECT_EQ(Strips(popup.get()), StripsOfPopupAlone(WindowBounds(popup->Handle())));
}

TEST_F(PopupWindows, TheThreadKeepsItsStripWindowsForTheNextPopupsAndFreesThemWithItsPool) {
  TKovaSubmenuItem* small = Sub(FRoot.get(), L"&Small");
  Item(small, L"&One");
  TKovaSubmenuItem* large = Sub(FRoot.get(), L"&Large");
  for (const wchar_t* caption : {L"&One", L"&Two", L"A much longer line", L"&Four"})
    Item(large, caption);
  // What a first popup leaves for all later ones (kept fonts, window classes) is not the pool's.
  Script().ShadowKind = 0;
  // Opened and closed once without a shadow, so that lasting objects exist before the count and no
  // strips are made along the way.
  OpenAt(small).reset();
  Script().ShadowKind = SHADOW_OWN;
  // The count starts from an empty pool, which is what makes the later difference exactly the two
  // idle strips.
  FreeShadowPool();
  Settle();
  const TGuiObjectCounts before = CountGuiObjects();

  // The popup is a temporary: its handles are read while it is open, and it is destroyed at the
  // end of this statement, which returns its strips to the pool.
  std::vector<HWND> first = StripHandles(OpenAt(small).get());
  ASSERT_EQ(first.size(), 2u);
  Settle();
  EXPECT_EQ(IdleShadowStrips(), 2);
  EXPECT_EQ(VisibleStrips(), 0);

  // Another size at another place: the same windows, moved and reshaped.
  {
    std::unique_ptr<TTBPopupWindow> popup = OpenAt(large, {120, 90});
    // The larger popup needs two strips as well, so it takes both idle ones and the pool is empty
    // while it is open.
    EXPECT_EQ(StripHandles(popup.get()), first);
    EXPECT_EQ(Strips(popup.get()), StripsOfPopupAlone(WindowBounds(popup->Handle())));
    for (TShadowSlot slot : {ssV1, ssH1}) {
      TShadow* strip = static_cast<TKovaPopupWindow*>(popup.get())->Shadows()->Strip(slot);
      // Compares what the strip object believes its bounds are with its window's real ones, since
      // a reused strip must have both updated.
      EXPECT_EQ(strip->BoundsRect(), WindowBounds(strip->Handle())) << "the control knows";
    }
    EXPECT_EQ(IdleShadowStrips(), 0);
  }
  Settle();
  // Closed, the popups leave the two idle strip windows and nothing else.
  const TGuiObjectCounts kept = CountGuiObjects();
  EXPECT_EQ(kept.Gdi, before.Gdi);
  // One window for the right side and one for the bottom; more would mean that a popup left
  // something of its own.
  EXPECT_EQ(kept.User, before.User + 2);

  FreeShadowPool();
  EXPECT_EQ(IdleShadowStrips(), 0);
  for (HWND strip : first) EXPECT_FALSE(IsWindow(strip));
  EXPECT_EQ(CountGuiObjects(), before);
}

// Strip windows belong to their thread: a thread keeps its own idle strips, and they go with it.
TEST_F(PopupWindows, AThreadsIdleStripsAreItsOwnAndGoWhenItEnds) {
  const int idleHere = IdleShadowStrips();
  HWND strip = nullptr;
  int idleThere = -1;
  std::thread([&] {
    {
      TShadows shadows({}, {100, 100, 200, 200}, 4, 61, false);
      // The inner block ends the shadows before the idle strips are counted. The handle is kept so
      // that it can be checked after the thread has ended.
      strip = shadows.Strip(ssV1)->Handle();
    }
    idleThere = IdleShadowStrips();
  }).join();
  // Read after join, when the thread has finished writing. Its two strips were idle in its own
  // pool, and this thread's count has not changed.
  EXPECT_EQ(idleThere, 2);
  EXPECT_FALSE(IsWindow(strip));
  EXPECT_EQ(IdleShadowStrips(), idleHere);
}

// ---- The frame and the background -------------------------------------------------------------

TEST_F(PopupWindows, TheFrameIsToldOfTheOpenButtonOnlyForAToolbarStyleOpener) {
  MakeFileMenu();
  RunScript({Release(File, "File > -"), Do([&] {
               const HWND wnd = OpenPopupOf(FBar->View())->Handle();
               const TPopupDrawInfo* frame = LastFrameOf(wnd);
               ASSERT_NE(frame, nullptr);
               const TRect p = WindowBounds(wnd);
               EXPECT_EQ(frame->ViewType, VIEW_POPUPMENU);
               EXPECT_EQ(frame->BorderSize, PopupBorder(VIEW_POPUPMENU, 0));
               // The button is given relative to the popup's corner. A button (10,10,50,30) over a
               // popup at (10,30) becomes (0,-20,40,0), so it lies above the window and its sides
               // mark the gap.
               EXPECT_EQ(frame->ParentRect,
                         ScreenRectOf(FBar->View(), File).Offsetted(-p.Left, -p.Top));
             }),
             Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT, "File > Recent > Doc1"), Do([&] {
               const HWND wnd = OpenPopupOf(OpenPopupOf(FBar->View())->View())->Handle();
               const TPopupDrawInfo* frame = LastFrameOf(wnd);
               ASSERT_NE(frame, nullptr);
               // The submenu was opened from a menu line, so its frame is closed all round and has
               // no gap.
               EXPECT_TRUE(frame->ParentRect.IsEmpty());
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(PopupWindows, PrintingTheFrameGivesWhatTheScreenShows) {
  MakeFileMenu();
  RunScript({Release(File, "File > -"), Do([&] {
               const HWND wnd = OpenPopupOf(FBar->View())->Handle();
               // Repaints the frame at once, so the capture shows finished pixels and not
               // something still waiting to be painted.
               RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
               std::unique_ptr<vcl::TBitmap> screen = CaptureWindow(wnd);
               std::unique_ptr<vcl::TBitmap> printed = Print(wnd, PRF_NONCLIENT);
               const vcl::TPoint b = PopupBorder(VIEW_POPUPMENU, 0);
               const int w = screen->Width(), h = screen->Height();
               const int button = ScreenRectOf(FBar->View(), File).Width();
               int differing = 0;
               for (int y = 0; y < h; ++y)
                 for (int x = 0; x < w; ++x) {
                   // With a border of 1 by 2 these are the outermost column at each side and the
                   // two outermost rows at the top and bottom. The client area is left out because
                   // PRF_NONCLIENT does not paint it.
                   const bool frame = x < b.X || x >= w - b.X || y < b.Y || y >= h - b.Y;
                   if (frame && PixelAt(*screen, x, y) != PixelAt(*printed, x, y)) ++differing;
                 }
               EXPECT_EQ(differing, 0);
               // The gap under the button, the frame beside it, and the client left alone.
               EXPECT_EQ(PixelAt(*printed, button / 2, 0), Script().Gap);
               // The popup starts at the button's left, so the gap runs from 0 to the button's
               // width and this pixel lies just past it.
               EXPECT_EQ(PixelAt(*printed, button + 2, 0), Script().Frame);
               EXPECT_EQ(PixelAt(*printed, 0, h - 1), Script().Frame);
               EXPECT_EQ(PixelAt(*printed, w / 2, h / 2), Untouched);
               SaveIfFailed(*screen, L"PopupFrameScreen");
               SaveIfFailed(*printed, L"PopupFramePrinted");
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(PopupWindows, TheBackgroundIsTheThemesColourForThePopupsKind) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&One");
  std::unique_ptr<TTBPopupWindow> popup = OpenAt(plain);
  EXPECT_EQ(popup->View()->BackgroundColor(), Script().Back);
  RECT client;
  GetClientRect(popup->Handle(), &client);
  vcl::TBitmap painted(client.right, client.bottom, vcl::pf32bit);
  // Asks for the background and the client area in a bitmap, so what lies over the window on the
  // screen cannot affect the result.
  SendMessageW(popup->Handle(), WM_PRINTCLIENT, WPARAM(painted.Canvas()->Handle()),
               PRF_CLIENT | PRF_ERASEBKGND);
  for (const vcl::TPoint p :
       {vcl::TPoint{0, 0}, vcl::TPoint{int(client.right) - 1, int(client.bottom) - 1},
        vcl::TPoint{int(client.right) / 2, int(client.bottom) / 2}})
    EXPECT_EQ(PixelAt(painted, p.X, p.Y), Script().Back) << p.X << "," << p.Y;
  SaveIfFailed(painted, L"PopupBackground");
}

TEST_F(PopupWindows, AHintComesFromTheSelectedItemOverItsRectangle) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&Open");
  TKovaItem* save = Item(plain, L"&Save");
  save->SetHint(L"Save the file|Saves the active document");
  save->SetOptions(tb::tboShowHint);
  std::unique_ptr<TTBPopupWindow> popup = OpenAt(plain);
  auto hint = [&] {
    vcl::THintInfo info;
    info.HintControl = popup.get();
    // Starts with a wrong text, so an empty hint proves that the popup cleared it and did not
    // merely leave it alone.
    info.HintStr = L"stale";
    vcl::TMessage message{vcl::CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info), 0};
    static_cast<vcl::TObject*>(popup.get())->Dispatch(message);
    return info;
  };
  // Nothing is selected yet, so there is no item to give a hint.
  EXPECT_EQ(hint().HintStr, L"");
  tb::TTBItemViewer* viewer = popup->View()->Find(save);
  popup->View()->Select(viewer, false);
  const vcl::THintInfo info = hint();
  // Of the two parts of the hint the one before the bar is shown. The rectangle is the viewer's,
  // so the hint belongs to that item alone.
  EXPECT_EQ(info.HintStr, L"Save the file");
  EXPECT_EQ(info.CursorRect, viewer->BoundsRect());
}

TEST_F(PopupWindows, AThemeSwitchWhileClosedGivesTheNextPopupTheNewThemesFrame) {
  TKovaSubmenuItem* plain = Sub(FRoot.get(), L"&Plain");
  Item(plain, L"&One");
  Script().ShadowKind = SHADOW_SYSTEM;
  {
    std::unique_ptr<TTBPopupWindow> popup = OpenAt(plain);
    EXPECT_EQ(FrameSize(popup->Handle()), PopupBorder(VIEW_POPUPMENU, 0));
    // This popup has no button above it, so there is no gap and the top left corner has the
    // frame's colour.
    EXPECT_EQ(PixelAt(*Print(popup->Handle(), PRF_NONCLIENT), 0, 0), Script().Frame);
    EXPECT_EQ(WindowClassName(popup->Handle()), L"TKovaPopupWindowS");
  }
  const TPopupScript next = ScriptPopupB();
  // The first popup was closed at the end of the block above, and PopupB's script is in place
  // before the switch.
  SelectTheme(L"PopupB");
  ASSERT_EQ(CurrentThemeName(), L"PopupB");
  std::unique_ptr<TTBPopupWindow> popup = OpenAt(plain);
  EXPECT_EQ(FrameSize(popup->Handle()), PopupBorder(VIEW_POPUPMENU, 2));
  EXPECT_EQ(PixelAt(*Print(popup->Handle(), PRF_NONCLIENT), 0, 0), next.Frame);
  EXPECT_EQ(popup->View()->BackgroundColor(), next.Back);
  // PopupB asks for own strips, so the class without the drop shadow is used again and the strips
  // appear.
  EXPECT_EQ(WindowClassName(popup->Handle()), L"TKovaPopupWindow");
  EXPECT_EQ(Strips(popup.get()), StripsOfPopupAlone(WindowBounds(popup->Handle())));
}

TEST_F(PopupWindows, AThemeSwitchWithAMenuOpenGivesItTheNewThemesFrameAtOnce) {
  MakeFileMenu();
  Script().ShadowKind = 0;  // no shadow
  const TPopupScript next = ScriptPopupB();
  // Kept outside the steps so that a later one can check that the same window is still open after
  // the switch.
  TTBPopupWindow* popup = nullptr;
  RunScript({Release(File, "File > -"), Do([&] {
               popup = OpenPopupOf(FBar->View());
               ASSERT_EQ(FrameSize(popup->Handle()), PopupBorder(VIEW_POPUPMENU, 0));
               EXPECT_EQ(Strips(popup), "none");
             }),
             Do([] { SelectTheme(L"PopupB"); }, "File > -"), Do([&] {
               ASSERT_EQ(OpenPopupOf(FBar->View()), popup);
               const vcl::TPoint border = PopupBorder(VIEW_POPUPMENU, 2);
               EXPECT_EQ(FrameSize(popup->Handle()), border);
               EXPECT_EQ(popup->NCSize(), border);
               const TRect r = WindowBounds(popup->Handle());
               // The window has to grow with its border, not merely repaint. At 3 by 4 it is 6
               // wider and 8 higher than the view.
               EXPECT_EQ(r.Width(), popup->View()->Size().cx + 2 * border.X);
               EXPECT_EQ(r.Height(), popup->View()->Size().cy + 2 * border.Y);
               // The bottom left corner: the top border has the open button's gap.
               EXPECT_EQ(PixelAt(*Print(popup->Handle(), PRF_NONCLIENT), 0, r.Height() - 1),
                         next.Frame);
               EXPECT_EQ(popup->View()->BackgroundColor(), next.Back);
               // PopupA had no shadow and PopupB uses own strips, so an open popup must get them
               // without being shown again.
               EXPECT_NE(Strips(popup), "none");
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
}

TEST_F(PopupWindows, TheFramePainterNeedsADC) {
  try {
    // The null DC has to end in an assertion that names the function. A quiet return would reach
    // FAIL, and any other exception would not be caught here.
    KovaPopupNCPaintProc(nullptr, nullptr, nullptr);
    FAIL() << "no assertion";
  } catch (const vcl::EAssertionFailed& e) {
    EXPECT_NE(e.Message().find(L"Assertion failure"), vcl::String::npos);
    EXPECT_NE(e.Message().find(L"KovaPopupNCPaintProc"), vcl::String::npos);
  }
}

}  // namespace
