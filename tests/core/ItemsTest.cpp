// The themed items: what their settings do to the views that show them, the visibility toggle,
// the popup request and the themed popup placement.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/ItemRig.h"
#include "tb/TBPopup.h"

namespace {

using namespace kova;
using kova_test::Script;
using kova_test::TItemRig;
using kova_test::TTypedPopup;
using tb::TTBPopupPositionRec;
using vcl::TRect;

// Sets and reads themed items directly and compares what they report with tables of expected
// values, under the measuring theme that the base fixture selects with a fresh script. Item
// settings are judged by how often a rig's view reports new positions. The visibility toggles
// drive a plain window control and are read back before and after an action update. The popup
// tests fill a position record, pass it through the item's GetPopupPosition and compare the edges.
// Fixtures derived from this one run its SetUp first, so a script change made in one test does not
// reach the next.
class Items : public kova_test::TMeasuringThemeTest {};

TEST_F(Items, SettingsThatChangeTheSizeLayTheViewOutAgainOnlyOnAChange) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  auto* item = rig.Add<TKovaItem>(L"Cut");
  int layouts = 0;
  // OnPositionsChanged serves as the layout counter: a setter that makes the view arrange its
  // items again raises it once, and a setter given the value already held leaves it silent.
  rig.View()->OnPositionsChanged = [&](vcl::TObject*) { ++layouts; };
  // Lays the view out once before the steps, so that the narrow width is a measured one and the
  // first step counts only its own layout.
  rig.View()->UpdatePositions();
  const int narrow = rig.ViewerOf(item)->BoundsRect().Width();
  struct Step {
    const char* What;
    std::function<void()> Set;
    int Layouts;
  };
  // The steps build on each other and their order matters: each "again" row expects 0 only because
  // the row before it stored the same value.
  const Step steps[] = {
      {"MinWidth 120", [&] { item->SetMinWidth(120); }, 1},
      {"MinWidth 120 again", [&] { item->SetMinWidth(120); }, 0},
      {"MinHeight 40", [&] { item->SetMinHeight(40); }, 1},
      {"Layout glyph top", [&] { item->SetLayout(kovalGlyphTop); }, 1},
      {"Layout glyph top again", [&] { item->SetLayout(kovalGlyphTop); }, 0},
      {"Stretch", [&] { item->SetStretch(true); }, 1},
      {"Stretch again", [&] { item->SetStretch(true); }, 0},
      {"font size 200%", [&] { item->FontSettings()->SetSize(200); }, 1},
      {"font settings assigned equal",
       [&] {
         // A separate settings object with equal contents: the item has to compare values, not
         // addresses, to find that nothing changed.
         TFontSettings same;
         same.Assign(item->FontSettings());
         item->SetFontSettings(&same);
       },
       0},
  };
  for (const Step& s : steps) {
    layouts = 0;
    s.Set();
    EXPECT_EQ(layouts, s.Layouts) << s.What;
  }
  EXPECT_TRUE(item->Stretch());
  EXPECT_TRUE(item->HasStyle(tb::tbisStretch));
  // The minimum of 120 still decides the width here, even with the caption at 200%. Dropping the
  // minimum to 0 below lets the enlarged caption show, which has to be wider than the one first
  // measured.
  EXPECT_EQ(rig.ViewerOf(item)->BoundsRect().Width(), 120) << "was " << narrow;
  item->SetMinWidth(0);
  EXPECT_GT(rig.ViewerOf(item)->BoundsRect().Width(), narrow) << "the caption at 200%";
}

TEST_F(Items, SubmenuItemsOpenPopupsAndMaySplit) {
  TKovaSubmenuItem item(nullptr);
  EXPECT_TRUE(item.HasStyle(tb::tbisSubmenu));
  EXPECT_TRUE(item.HasStyle(tb::tbisSubitemsEditable));
  EXPECT_TRUE(item.HasStyle(tb::tbisSelectable));
  EXPECT_FALSE(item.DropdownCombo());
  // The combo style is not fixed at construction but follows DropdownCombo both ways, so it is
  // checked after setting and after clearing.
  item.SetDropdownCombo(true);
  EXPECT_TRUE(item.HasStyle(tb::tbisCombo));
  item.SetDropdownCombo(false);
  EXPECT_FALSE(item.HasStyle(tb::tbisCombo));
  EXPECT_FALSE(TKovaItem(nullptr).HasStyle(tb::tbisSubmenu));
}

TEST_F(Items, AlwaysSelectFirstOpensThePopupWithItsFirstItemSelected) {
  // Selected is expected when either the item's own setting or the caller's request asks for it:
  // false with false selects nothing, and either one alone selects the first item.
  struct Case {
    bool Always, Asked, Selected;
  };
  for (const Case& c :
       {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "AlwaysSelectFirst " << c.Always << ", asked " << c.Asked);
    TKovaSubmenuItem item(nullptr);
    auto* first = new TKovaItem(nullptr);
    first->SetCaption(L"&First");
    item.Add(first);
    item.Add(new TKovaItem(nullptr));
    item.SetAlwaysSelectFirst(c.Always);
    int popups = 0;
    item.OnPopup = [&](vcl::TObject*) { ++popups; };
    // CreatePopup itself raises OnPopup, hence the count of one without the popup being shown. The
    // pointer is declared after the item, so the popup is destroyed while its item still exists.
    std::unique_ptr<tb::TTBPopupWindow> popup(item.CreatePopup(nullptr, nullptr, false, c.Asked));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popups, 1);
    tb::TTBItemViewer* selected = popup->View()->Selected();
    EXPECT_EQ(selected ? selected->Item() : nullptr, c.Selected ? first : nullptr);
  }
}

TEST_F(Items, SeparatorSizeKeepsMinusOneAsItsLowestValue) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  auto* separator = rig.Add<TKovaSeparatorItem>();
  EXPECT_EQ(separator->Size(), -1);
  int layouts = 0;
  rig.View()->OnPositionsChanged = [&](vcl::TObject*) { ++layouts; };
  struct Step {
    int Set, Stored, Layouts;
  };
  // The value is clamped before it is compared with the stored one. From the initial -1, setting
  // -5 gives -1 again and no layout; from 7, setting -100 also gives -1, but that is a change and
  // costs one layout.
  const Step steps[] = {{-5, -1, 0}, {0, 0, 1}, {7, 7, 1}, {7, 7, 0}, {-100, -1, 1}, {-1, -1, 0}};
  for (const Step& s : steps) {
    layouts = 0;
    separator->SetSize(s.Set);
    EXPECT_EQ(separator->Size(), s.Stored) << "Size := " << s.Set;
    EXPECT_EQ(layouts, s.Layouts) << "Size := " << s.Set;
  }
}

// ---- Visibility toggle -------------------------------------------------------------------------

class VisibilityToggle : public Items {
 protected:
  void SetUp() override {
    Items::SetUp();
    FPanel.SetCaption(L"Theme");
  }
  // A fixture member, so it outlives the items that the test bodies create on the stack.
  vcl::TWinControl FPanel{nullptr};
};

TEST_F(VisibilityToggle, TakesTheControlsCaptionWhenItHasNone) {
  TKovaVisibilityToggleItem untitled(nullptr), titled(nullptr);
  titled.SetCaption(L"Theme &list");
  untitled.SetControl(&FPanel);
  titled.SetControl(&FPanel);
  // The caption and the check mark are both taken within SetControl; no action update has run yet.
  EXPECT_EQ(untitled.Caption(), L"Theme");
  EXPECT_EQ(titled.Caption(), L"Theme &list");
  EXPECT_TRUE(untitled.Checked());
  EXPECT_TRUE(titled.Checked());
}

TEST_F(VisibilityToggle, FollowsTheControlAtTheNextActionUpdate) {
  TKovaVisibilityToggleItem item(nullptr);
  item.SetControl(&FPanel);
  ASSERT_TRUE(item.Checked());
  FPanel.SetVisible(false);  // hidden by other means
  // Hiding the control does not notify the item, so the check mark stays stale until
  // InitiateAction reads the visibility again.
  EXPECT_TRUE(item.Checked());
  item.InitiateAction();
  EXPECT_FALSE(item.Checked());
  FPanel.SetVisible(true);
  item.InitiateAction();
  EXPECT_TRUE(item.Checked());
}

TEST_F(VisibilityToggle, AClickTogglesTheControlThenClicksAsAnyItem) {
  TKovaVisibilityToggleItem item(nullptr);
  item.SetControl(&FPanel);
  std::vector<bool> visibleAtClick;
  // Records the visibility as the handler sees it. The control starts visible and is toggled
  // before the handler runs, so two clicks record false, then true.
  item.OnClick = [&](vcl::TObject*) { visibleAtClick.push_back(FPanel.Visible()); };
  item.Click();
  item.InitiateAction();
  EXPECT_FALSE(item.Checked());
  item.Click();
  item.InitiateAction();
  EXPECT_TRUE(item.Checked());
  EXPECT_EQ(visibleAtClick, (std::vector<bool>{false, true}));
}

TEST_F(VisibilityToggle, WaitsForTheEndOfLoading) {
  TKovaVisibilityToggleItem item(nullptr);
  FPanel.SetVisible(true);
  // While loading, neither SetControl nor InitiateAction touches the item. Loaded then brings the
  // check mark up to date but leaves the caption empty, although the panel's caption is "Theme".
  item.BeginLoading();
  item.SetControl(&FPanel);
  item.InitiateAction();
  EXPECT_EQ(item.Caption(), L"");
  EXPECT_FALSE(item.Checked());
  item.Loaded();
  EXPECT_TRUE(item.Checked());
  EXPECT_EQ(item.Caption(), L"");
}

TEST_F(VisibilityToggle, ForgetsAControlThatIsFreed) {
  TKovaVisibilityToggleItem item(nullptr);
  auto panel = std::make_unique<vcl::TWinControl>(nullptr);
  item.SetControl(panel.get());
  ASSERT_TRUE(item.Checked());
  // Freeing the control clears the item's reference and its check mark at once, with no action
  // update in between.
  panel.reset();
  EXPECT_EQ(item.Control(), nullptr);
  EXPECT_FALSE(item.Checked());
  item.Click();  // no control: a plain click
  item.InitiateAction();
  EXPECT_FALSE(item.Checked());
}

// ---- Popup position
// ------------------------------------------------------------------------------

class PopupPosition : public Items {
 protected:
  void SetUp() override {
    Items::SetUp();
    MONITORINFO monitor{};
    // GetMonitorInfoW requires the structure's size to be filled in before the call.
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area need not start at (0, 0), for instance with a taskbar on the left or top, so
    // the tests place and compare relative to its corner.
    FWorkArea = monitor.rcWork;
  }
  // A 40 x 22 parent item at (X, Y) of the work area and a 100 x 80 popup with a 3-pixel border,
  // placed by Item over ParentView.
  TTBPopupPositionRec Place(tb::TTBCustomItem& Item, tb::TTBView* ParentView, bool Submenu, int X,
                            int Y) {
    TTBPopupPositionRec rec;
    rec.PositionAsSubmenu = Submenu;
    rec.ParentItemRect = vcl::Bounds(FWorkArea.Left + X, FWorkArea.Top + Y, 40, 22);
    rec.NCSizeX = rec.NCSizeY = 3;
    rec.W = 100;
    rec.H = 80;
    rec.PlaySound = false;
    // The default placement has to come first: the item adjusts the position already in the
    // record. Without a parent view the placement counts as horizontal.
    tb::DefaultPopupPlacement(rec, ParentView && ParentView->Orientation() == tb::tbvoVertical);
    Item.GetPopupPosition(ParentView, nullptr, rec);
    return rec;
  }
  TRect FWorkArea;
};

TEST_F(PopupPosition, OverlappingThemesMoveTheBorderOntoTheParent) {
  TItemRig horizontal(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  TItemRig vertical(VIEW_NORMALTOOLBAR, tb::tbvsToolbar, tb::tbvoVertical);
  struct Case {
    const char* What;
    bool Overlaps, Submenu;
    tb::TTBView* Parent;
    int X, Y;                       // where the parent item is, in the work area
    int PopupX, PopupY;             // the popup's top left, relative to the parent item's
    int NCSize;                     // what is left of the border sizes
    int ParentRight, ParentBottom;  // the parent item's far edges as the record leaves them
  };
  // Overlapping moves the popup one pixel onto the parent item, 22 to 21 below it and 40 to 39
  // beside it, and zeroes the border sizes. A submenu goes from (37, -3) with a 3-pixel border to
  // (40, 0) with none, so its content stays put. In the flipped rows the item's top is 30 pixels
  // above the work area's bottom; its height of 22 leaves 8, too few for a popup of 80.
  const Case cases[] = {
      {"drop-down", false, false, horizontal.View(), 200, 200, 0, 22, 3, 40, 22},
      {"drop-down, overlapping", true, false, horizontal.View(), 200, 200, 0, 21, 0, 39, 21},
      {"submenu", false, true, nullptr, 200, 200, 37, -3, 3, 40, 22},
      {"submenu, overlapping", true, true, nullptr, 200, 200, 40, 0, 0, 40, 22},
      {"beside a vertical bar", false, false, vertical.View(), 200, 200, 40, 0, 3, 40, 22},
      {"beside a vertical bar, overlapping", true, false, vertical.View(), 200, 200, 39, 0, 0, 39,
       21},
      // No room below: above the parent, the border on its top edge.
      {"drop-down flipped", false, false, horizontal.View(), 200, FWorkArea.Height() - 30, 0, -80,
       3, 40, 22},
      {"drop-down flipped, overlapping", true, false, horizontal.View(), 200,
       FWorkArea.Height() - 30, 0, -79, 0, 39, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The theme reads this flag when asked for the metric, so it has to be set before the item
    // places the popup.
    Script().PopupOverlapsParent = c.Overlaps;
    TKovaSubmenuItem item(nullptr);
    const TTBPopupPositionRec rec = Place(item, c.Parent, c.Submenu, c.X, c.Y);
    const int left = FWorkArea.Left + c.X, top = FWorkArea.Top + c.Y;
    EXPECT_EQ(rec.X - left, c.PopupX);
    EXPECT_EQ(rec.Y - top, c.PopupY);
    EXPECT_EQ(rec.W, 100);
    EXPECT_EQ(rec.H, 80);
    EXPECT_EQ(rec.NCSizeX, c.NCSize);
    EXPECT_EQ(rec.NCSizeY, c.NCSize);
    EXPECT_EQ(rec.ParentItemRect.Right - left, c.ParentRight);
    EXPECT_EQ(rec.ParentItemRect.Bottom - top, c.ParentBottom);
  }
}

TEST_F(PopupPosition, DropDownListsOpenWithoutTheMenuSound) {
  TKovaSubmenuItem item(nullptr);
  struct Case {
    int ViewType;
    bool Sound;
  };
  // View type 0 stands for no popup window at all: the call below then passes null, and the sound
  // is expected.
  const Case cases[] = {{0, true},
                        {VIEW_POPUPMENU, true},
                        {VIEW_TOOLBOXPOPUP, true},
                        {VIEW_CHEVRONPOPUP, true},
                        {VIEW_LISTPOPUP, false}};
  for (bool overlaps : {false, true}) {
    Script().PopupOverlapsParent = overlaps;
    for (const Case& c : cases) {
      TTypedPopup popup(&item, c.ViewType);
      TTBPopupPositionRec rec;
      rec.ParentItemRect = vcl::Bounds(FWorkArea.Left + 100, FWorkArea.Top + 100, 40, 22);
      rec.W = rec.H = 50;
      // Starts from the opposite of the expected answer, so the check passes only if
      // GetPopupPosition writes the field itself.
      rec.PlaySound = !c.Sound;
      item.GetPopupPosition(nullptr, c.ViewType ? &popup : nullptr, rec);
      EXPECT_EQ(rec.PlaySound, c.Sound)
          << "view type " << std::hex << c.ViewType << " overlaps " << overlaps;
    }
  }
}

TEST_F(PopupPosition, APopupAsTallOrWideAsTheWorkAreaStaysInsideIt) {
  TItemRig horizontal(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  for (bool overlaps : {false, true}) {
    SCOPED_TRACE(overlaps ? "overlapping" : "plain");
    Script().PopupOverlapsParent = overlaps;
    TKovaSubmenuItem item(nullptr);
    TTBPopupPositionRec rec;
    // The item is 40 wide but starts 30 pixels before the right edge, so it reaches 10 pixels past
    // it. The popup must still cover the work area exactly, without the one-pixel overlap pushing
    // it out.
    rec.ParentItemRect = vcl::Bounds(FWorkArea.Right - 30, FWorkArea.Top + 200, 40, 22);
    rec.W = FWorkArea.Width();
    rec.H = FWorkArea.Height();
    tb::DefaultPopupPlacement(rec, false);
    item.GetPopupPosition(horizontal.View(), nullptr, rec);
    EXPECT_EQ(TRect(rec.X, rec.Y, rec.X + rec.W, rec.Y + rec.H), FWorkArea);
  }
}

TEST_F(PopupPosition, TheChevronOverlapsAlikeAndLeavesTheSoundAlone) {
  TItemRig rig(VIEW_NORMALTOOLBAR, tb::tbvsToolbar);
  Script().PopupOverlapsParent = true;
  TKovaChevronItem chevron(nullptr);
  const TTBPopupPositionRec rec = Place(chevron, rig.View(), false, 200, 200);
  EXPECT_EQ(rec.Y - (FWorkArea.Top + 200), 21);
  EXPECT_EQ(rec.H, 80);
  // Place sets the sound to false and passes no popup window. A submenu item would turn it on in
  // that case, while the chevron keeps the value it was given.
  EXPECT_FALSE(rec.PlaySound);
}

}  // namespace
