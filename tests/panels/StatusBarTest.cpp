// The status bar: the layout as text for the cases that matter, controls kept on their panels,
// the size grip, panel clicks by real input, hints and copying panels.
#include <gtest/gtest.h>

#include <string>

#include "panels/PanelRig.h"
#include "vcl/StdCtrls.h"

using namespace kova;
using vcl::TPoint;
using vcl::TRect;

namespace kova_test {
namespace {

// "left-right" per panel, "-" when hidden, "|" after the one that reaches the right edge.
std::string Dump(const std::vector<TStatusLayoutInput>& Panels, int Width) {
  std::string text;
  // The panels' area is 20 high and starts at Y 2, so a shown place must have 2 as its top.
  for (const TStatusLayoutPlace& p : LayoutStatusPanels(Panels, {0, 2, Width, 22})) {
    if (!text.empty()) text += ' ';
    text += p.Shown ? std::to_string(p.Bounds.Left) + "-" + std::to_string(p.Bounds.Right) : "-";
    if (p.ReachesRightEdge) text += "|";
    if (p.Shown) {
      EXPECT_EQ(p.Bounds.Top, 2);
    }
  }
  return text;
}

// The demo's panels: Size, MaxSize, StretchPriority, ViewPriority.
const std::vector<TStatusLayoutInput> kDemo = {{120, 150, 0, 100},  {40, 40, 0, 100},
                                               {80, 200, 100, 100}, {80, 0, 0, 100},
                                               {40, 0, 0, 30},      {50, 0, 1, 100}};

// At 587 the sizes add up to 410, leaving 177. The third panel, with the highest stretch priority,
// takes 120 up to its maximum of 200, and the last takes the other 57. At 380 the panel with view
// priority 30 goes, leaving 370, and the spare 10 goes to the third.
TEST(StatusBarLayoutTest, DropsByViewPriorityAndStretchesByStretchPriority) {
  struct TCase {
    const char* Name;
    std::vector<TStatusLayoutInput> Panels;
    int Width;
    const char* Expected;
  };
  // Panels with view priority 100 are not dropped for lack of room, but one that starts at or past
  // the right edge is hidden: with 70 pixels for three of 50, the second runs to 100 and the third
  // is gone. A panel cut off by the edge gets no "|".
  const TCase cases[] = {
      {"demo, wide", kDemo, 587, "0-120 120-160 160-360 360-440 440-480 480-587|"},
      {"demo, the lowest priority goes first", kDemo, 380,
       "0-120 120-160 160-250 250-330 - 330-380|"},
      {"demo, narrow: priority 100 stays, beyond the edge hidden", kDemo, 200,
       "0-120 120-160 160-240 - - -"},
      {"narrower than one panel: the highest priority stays, clipped",
       {{120, 0, 0, 50}, {100, 0, 0, 80}},
       60,
       "- 0-100"},
      {"all priority 100 on a narrow bar", {{50}, {50}, {50}}, 70, "0-50 50-100 -"},
      {"two stretching without a cap: the higher takes all",
       {{50, 0, 10, 100}, {50, 0, 20, 100}},
       300,
       "0-50 50-300|"},
      {"a cap passes the rest on", {{50, 80, 20, 100}, {50, 0, 10, 100}}, 300, "0-80 80-300|"},
      {"a cap not above the size is none",
       {{50, 40, 20, 100}, {50, 0, 10, 100}},
       300,
       "0-250 250-300|"},
      {"priority 0 is never shown", {{50, 0, 0, 0}, {50, 0, 1, 100}}, 300, "- 0-300|"},
      {"no panels", {}, 300, ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Dump(c.Panels, c.Width), c.Expected) << c.Name;
}

// A bar 400 wide at the bottom of the host form.
class StatusBarTest : public PanelTest {
 protected:
  // The base class creates the host, so the bar can only be made after it. The rectangles in the
  // tests depend on the client width of 400 set here.
  void SetUp() override {
    PanelTest::SetUp();
    Bar = new TKovaStatusBar(Host);
    Bar->SetParent(Host);
    Host->SetClientSize(400, 300);
    Settle();
  }
  // The bar's collection creates the panel, and the caller gets a pointer to set it up further.
  TKovaStatusPanel* AddPanel(int Size, const vcl::String& Caption = L"") {
    TKovaStatusPanel* p = Bar->Panels()->Add();
    p->SetSize(Size);
    p->SetCaption(Caption);
    return p;
  }
  TKovaStatusBar* Bar = nullptr;
};

TEST_F(StatusBarTest, ControlsStayOnTheirPanels) {
  ASSERT_EQ(Bar->Width(), 400);
  AddPanel(100);
  TKovaStatusPanel* framed = AddPanel(100);
  TKovaStatusPanel* plain = AddPanel(100);
  plain->SetFramed(false);
  auto* edit = new vcl::TEdit(Host);
  // The second panel spans 100 to 200 and 2 to 22, so its margins leave 101 to 198 and 5 to 21.
  // Giving it a control makes the bar the control's parent but adds no panel.
  framed->SetControl(edit);
  EXPECT_EQ(edit->Parent(), Bar);
  EXPECT_EQ(Bar->Panels()->Count(), 3);
  // Framed: less the theme's panel margins (1, 3, 2, 1).
  EXPECT_EQ(edit->BoundsRect(), TRect(101, 5, 198, 21));
  // A control belongs to one panel at a time, so the framed panel loses it. Without a frame there
  // are no margins and the control fills the panel.
  plain->SetControl(edit);
  EXPECT_EQ(framed->Control(), nullptr);
  EXPECT_EQ(edit->BoundsRect(), TRect(200, 2, 300, 22));
  // Widening the panel before it by 50 moves the control by 50; hiding its own panel then shrinks
  // it to an empty rectangle.
  framed->SetSize(150);
  EXPECT_EQ(edit->BoundsRect(), TRect(250, 2, 350, 22));
  plain->SetViewPriority(0);
  EXPECT_EQ(edit->BoundsRect(), TRect(0, 0, 0, 0));

  // Neither the bar nor the form that holds it may become a panel's control. A refused call must
  // leave both panels' controls as they were.
  EXPECT_EQ(ThrownBy([&] { framed->SetControl(Host); }),
            "EInvalidOperation: Can't insert own parent");
  EXPECT_EQ(ThrownBy([&] { framed->SetControl(Bar); }),
            "EInvalidOperation: Can't insert own parent");
  EXPECT_EQ(framed->Control(), nullptr);
  EXPECT_EQ(plain->Control(), edit);

  // A windowed control put on the bar gets a panel of its own, which goes with it.
  auto* other = new vcl::TEdit(Host);
  other->SetParent(Bar);
  ASSERT_EQ(Bar->Panels()->Count(), 4);
  EXPECT_EQ(Bar->Panels()->Items(3)->Control(), other);
  EXPECT_EQ(Bar->Panels()->Items(3)->DisplayName(), L"[  ]");
  other->SetParent(nullptr);
  EXPECT_EQ(Bar->Panels()->Count(), 3);
  delete other;
  // Deleting the control must clear the panel's pointer to it, or the panel would go on using
  // freed memory.
  delete edit;
  EXPECT_EQ(plain->Control(), nullptr);
}

TEST_F(StatusBarTest, TheSizeGripShowsOnlyInTheCornerOfANormalForm) {
  AddPanel(100);
  ProbeLog().Clear();
  Bar->Repaint();
  ASSERT_TRUE(Bar->SizeGripShown());
  ASSERT_FALSE(ProbeLog().StatusParts.empty());
  // The background, part 0, is painted first and the grip, part 3, last, so the grip lies on top
  // of the panels.
  EXPECT_EQ(ProbeLog().StatusParts.front().Part, 0);
  EXPECT_EQ(ProbeLog().StatusParts.back().Part, 3);
  EXPECT_EQ(ProbeLog().StatusParts.back().R,
            TRect(400 - GetSystemMetrics(SM_CXVSCROLL), 3, 400, 22));
  const TPoint corner = Bar->ClientToScreen({398, 20});
  // Answering HTBOTTOMRIGHT marks the spot as the lower right sizing corner.
  EXPECT_EQ(SendMessageW(Bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.X, corner.Y)),
            HTBOTTOMRIGHT);

  Host->SetWindowState(vcl::wsMaximized);
  Settle();
  EXPECT_FALSE(Bar->SizeGripShown());
  ProbeLog().Clear();
  Bar->Repaint();
  for (const TPartCall& c : ProbeLog().StatusParts) EXPECT_NE(c.Part, 3);
  // The form goes back to normal before the bar moves to the top, so the second loss of the grip
  // can only come from the alignment.
  Host->SetWindowState(vcl::wsNormal);
  Settle();
  Bar->SetAlign(vcl::alTop);
  EXPECT_FALSE(Bar->SizeGripShown());
}

// The form's own sizing loop takes it from there; here the form only notes what reaches it.
TEST_F(StatusBarTest, APressOnTheGripGoesToTheFormToSizeIt) {
  AddPanel(100);
  std::vector<WPARAM> reached;
  vcl::TWndMethodRef formProc = Host->WindowProc;
  // The message is noted and not passed on, because the form's own handling would start the
  // system's sizing loop and hold up the test.
  Host->WindowProc = [&](vcl::TMessage& M) {
    if (M.Msg == WM_NCLBUTTONDOWN) {
      reached.push_back(M.WParam);
      return;
    }
    formProc(M);
  };
  const TRect grip = Bar->SizeGripRect();
  ClickAt(Bar, {grip.Left + 8, grip.Top + 10});
  ClickAt(Bar, {50, 10});
  // The handler refers to locals of this test, so the old one must be back before they go out of
  // scope.
  Host->WindowProc = formProc;
  // The second click, on the panel at 50, must add nothing, so a single entry is expected.
  EXPECT_EQ(reached, (std::vector<WPARAM>{HTBOTTOMRIGHT}));
}

TEST_F(StatusBarTest, PanelsAreFramedAndTheLastReachingTheEdgeAsTheLast) {
  AddPanel(100)->SetStretchPriority(1);
  AddPanel(100)->SetFramed(false);
  AddPanel(100);
  Bar->SetSizeGrip(false);
  ProbeLog().Clear();
  Bar->Repaint();
  std::string parts;
  for (const TPartCall& c : ProbeLog().StatusParts)
    parts += std::to_string(c.Part) + ":" + std::to_string(c.R.Left) + " ";
  // The first panel stretches over the spare 100 pixels to 0-200. The unframed one at 200-300 gets
  // no part, and the third at 300-400 reaches the edge and is painted as part 2.
  EXPECT_EQ(parts, "0:0 1:0 2:300 ");
}

TEST_F(StatusBarTest, AClickNamesThePanelUnderThePointer) {
  AddPanel(100, L"one");
  AddPanel(100, L"two");
  TKovaStatusPanel* hidden = AddPanel(100, L"hidden");
  hidden->SetViewPriority(0);
  std::vector<int> clicked;
  Bar->OnPanelClick = [&](TKovaCustomStatusBar* Sender, TKovaStatusPanel* Panel) {
    EXPECT_EQ(Sender, Bar);
    clicked.push_back(Panel->Index());
  };
  // The shown panels cover 0-100 and 100-200, and the second is clicked first, so the indexes must
  // come in the order 1, 0.
  ClickAt(Bar, {150, 12});
  ClickAt(Bar, {20, 12});
  ClickAt(Bar, {250, 12});  // nothing is shown there
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

TEST_F(StatusBarTest, AHintOverAPanelIsThePanels) {
  AddPanel(100)->SetHint(L"first");
  AddPanel(100);
  Bar->SetHint(L"bar");
  vcl::THintInfo info;
  info.HintControl = Bar;
  info.CursorPos = {50, 10};
  info.HintStr = Bar->Hint();
  // The hint starts as the bar's own and the panel must replace it. CursorRect is narrowed to the
  // panel, so that the hint is asked for anew once the pointer leaves it.
  Bar->Perform(vcl::CM_HINTSHOW, 0, LPARAM(&info));
  EXPECT_EQ(info.HintStr, L"first");
  EXPECT_EQ(info.CursorRect, TRect(0, 2, 100, 22));
  info.CursorPos = {300, 10};
  // The record still holds the first answer, so hint and rectangle are reset. At 300 the pointer
  // is past both panels, which end at 200, and the bar's hint must stand.
  info.HintStr = Bar->Hint();
  info.CursorRect = {};
  Bar->Perform(vcl::CM_HINTSHOW, 0, LPARAM(&info));
  EXPECT_EQ(info.HintStr, L"bar");
}

TEST_F(StatusBarTest, AssigningAPanelCopiesEverySettingAndFindsTheControlByName) {
  auto* edit = new vcl::TEdit(Host);
  edit->SetName(L"Edit1");
  TKovaStatusPanel* source = AddPanel(70, L"Source");
  source->SetAlignment(vcl::taRightJustify);
  source->SetEnabled(false);
  source->SetFramed(false);
  source->SetHint(L"hint");
  source->SetImageIndex(2);
  source->SetMaxSize(90);
  source->SetStretchPriority(5);
  source->SetTag(7);
  source->SetTextTruncation(twPathEllipsis);
  source->SetViewPriority(40);
  source->FontSettings()->SetBold(tsTrue);
  source->SetControl(edit);
  // The copy starts with size 10 and no caption, so the values checked below can only have come
  // from Assign.
  TKovaStatusPanel* copy = AddPanel(10);
  copy->Assign(source);
  EXPECT_EQ(copy->Caption(), L"Source");
  EXPECT_EQ(copy->Alignment(), vcl::taRightJustify);
  EXPECT_FALSE(copy->Enabled());
  EXPECT_FALSE(copy->Framed());
  EXPECT_EQ(copy->Hint(), L"hint");
  EXPECT_EQ(copy->ImageIndex(), 2);
  EXPECT_EQ(copy->MaxSize(), 90);
  EXPECT_EQ(copy->Size(), 70);
  EXPECT_EQ(copy->StretchPriority(), 5);
  EXPECT_EQ(copy->Tag(), 7);
  EXPECT_EQ(copy->TextTruncation(), twPathEllipsis);
  EXPECT_EQ(copy->ViewPriority(), 40);
  EXPECT_EQ(copy->FontSettings()->Bold(), tsTrue);
  // One control, one panel: it moved.
  EXPECT_EQ(copy->Control(), edit);
  EXPECT_EQ(source->Control(), nullptr);
  EXPECT_EQ(copy->DisplayName(), L"Source");
}

}  // namespace
}  // namespace kova_test
