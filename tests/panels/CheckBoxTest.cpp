// Check boxes and radio buttons driven by real input: the state each action leads to with the
// exact number of OnChange and OnClick events, radio groups per parent, the glyph's side, the
// click area beside a short caption, and the look while pressed.
#include <gtest/gtest.h>

#include <string>

#include "panels/PanelRig.h"

using namespace kova;
using vcl::TPoint;

namespace kova_test {
namespace {

// Drives check boxes and radio buttons with real mouse and keyboard input, and with direct
// messages or setters where the path from code is meant. The tests compare the resulting state,
// the number and order of events, the hit test answers and the look handed to the probe theme.
// Controls are added to the fixture's Host or to panels in it, and event handlers write to locals
// of the test. After raw input the tests call Settle before they check, so that the messages have
// been handled.
enum TAction { aClick, aSpace, aEnter, aAccel, aSetChecked, aSetState, aCommand };

// One row of the table: the state before, the action, the state after and the exact number of each
// event. For aSetState the To field is also the value that is set.
struct TTransition {
  bool AllowGrayed;
  TCheckBoxState From;
  TAction Action;
  TCheckBoxState To;
  int Changes, Clicks;
};

// Values other than checked and grayed come out as unchecked.
const char* StateName(TCheckBoxState S) {
  return S == cbChecked ? "checked" : S == cbGrayed ? "grayed" : "unchecked";
}

using CheckBoxTransitionTest = PanelTest;

TEST_F(CheckBoxTransitionTest, EachActionLeadsToItsStateWithOneOnChange) {
  // With AllowGrayed a click goes round unchecked, grayed, checked and back to unchecked; without
  // it the state just flips. AllowGrayed limits only that cycle: the SetState row reaches grayed
  // with the flag off.
  const TTransition table[] = {
      {false, cbUnchecked, aClick, cbChecked, 1, 1},
      {false, cbChecked, aClick, cbUnchecked, 1, 1},
      {true, cbUnchecked, aClick, cbGrayed, 1, 1},
      {true, cbGrayed, aClick, cbChecked, 1, 1},
      {true, cbChecked, aClick, cbUnchecked, 1, 1},
      {false, cbUnchecked, aSpace, cbChecked, 1, 1},
      {false, cbChecked, aEnter, cbUnchecked, 1, 1},
      {false, cbUnchecked, aAccel, cbChecked, 1, 1},
      // From code: OnChange as a click gives it, but no OnClick; the same value changes nothing.
      {true, cbGrayed, aSetChecked, cbChecked, 1, 0},
      {false, cbChecked, aSetChecked, cbChecked, 0, 0},
      {false, cbUnchecked, aSetState, cbGrayed, 1, 0},
      {false, cbUnchecked, aCommand, cbChecked, 1, 0},
  };
  // It takes the focus in the accelerator row, so that the key has to work on a box that is not
  // focused.
  auto* other = Add<TKovaCheckBox>(Host, {10, 100, 110, 120}, L"Other");
  for (const TTransition& t : table) {
    auto* box = Add<TKovaCheckBox>(Host, {10, 10, 150, 30}, L"&Box");
    box->SetAllowGrayed(t.AllowGrayed);
    // The starting state is set before the handlers are assigned, so reaching it does not count as
    // a change.
    box->SetState(t.From);
    int changes = 0, clicks = 0;
    box->OnChange = [&](vcl::TObject*) { ++changes; };
    box->OnClick = [&](vcl::TObject*) { ++clicks; };
    if (t.Action == aSpace || t.Action == aEnter) box->SetFocus();
    if (t.Action == aAccel) other->SetFocus();
    switch (t.Action) {
      case aClick:
        ClickAt(box, {20, box->Height() / 2});
        break;
      case aSpace:
        Key(VK_SPACE);
        break;
      case aEnter:
        Key(VK_RETURN);
        break;
      case aAccel:
        // The lower-case letter must match the accelerator in "&Box". The message goes straight to
        // the box; the way through the form has its own test below.
        box->Perform(vcl::CM_DIALOGCHAR, 'b');
        break;
      case aSetChecked:
        box->SetChecked(true);
        break;
      case aSetState:
        box->SetState(t.To);
        break;
      case aCommand:
        // The button notification arrives without any input, and it changes the state without an
        // OnClick.
        box->Perform(vcl::CN_COMMAND, MAKEWPARAM(0, BN_CLICKED));
        break;
    }
    // Making one side a std::string compares the text and not the two pointers.
    EXPECT_EQ(StateName(box->State()), std::string(StateName(t.To)))
        << "row from " << StateName(t.From) << " action " << t.Action;
    EXPECT_EQ(changes, t.Changes) << "row from " << StateName(t.From) << " action " << t.Action;
    EXPECT_EQ(clicks, t.Clicks) << "row from " << StateName(t.From) << " action " << t.Action;
    // The next row puts a new box with the same accelerator in the same place, so the old one has
    // to go first.
    delete box;
  }
}

TEST_F(CheckBoxTransitionTest, AnAcceleratorTypedReachesTheControlThroughTheForm) {
  auto* box = Add<TKovaCheckBox>(Host, {10, 10, 150, 30}, L"&Box");
  auto* other = Add<TKovaCheckBox>(Host, {10, 40, 150, 60}, L"Other");
  other->SetFocus();
  int changes = 0;
  box->OnChange = [&](vcl::TObject*) { ++changes; };
  // Alt is held down while B is typed, which makes it an accelerator and not plain text.
  tb_test::TInput().KeyDown(VK_MENU).Key('B').KeyUp(VK_MENU);
  Settle();
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(changes, 1);
}

using CheckBoxRadioTest = PanelTest;

TEST_F(CheckBoxRadioTest, ClickingTheSecondOfThreeUnchecksTheFirstAndMakesItTheOnlyTabStop) {
  auto* panel = Add<TKovaAlignmentPanel>(Host, {0, 0, 200, 100});
  // The second panel holds a group of its own: its checked button must survive a click in the
  // first panel.
  auto* apart = Add<TKovaAlignmentPanel>(Host, {200, 0, 400, 100});
  std::string log;
  TKovaRadioButton* radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = Add<TKovaRadioButton>(panel, {0, i * 25, 150, i * 25 + 20},
                                      L"Radio " + std::to_wstring(i + 1));
    // The index and the pointer are captured by value, since i changes with the loop; only the log
    // is shared.
    radios[i]->OnChange = [&log, i, r = radios[i]](vcl::TObject*) {
      log += std::to_string(i + 1) + (r->Checked() ? "on " : "off ");
    };
  }
  auto* elsewhere = Add<TKovaRadioButton>(apart, {0, 0, 150, 20}, L"Elsewhere");
  radios[0]->SetChecked(true);
  elsewhere->SetChecked(true);
  // Drops the events of the initial checks, leaving just those of the click.
  log.clear();

  ClickAt(radios[1], {8, radios[1]->Height() / 2});
  // The old button reports off before the new one reports on.
  EXPECT_EQ(log, "1off 2on ");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(radios[i]->Checked(), i == 1) << i;
    EXPECT_EQ(radios[i]->TabStop(), i == 1) << i;
  }
  EXPECT_TRUE(elsewhere->Checked());
  // A radio button is not unchecked by a click on it.
  log.clear();
  ClickAt(radios[1], {8, radios[1]->Height() / 2});
  EXPECT_EQ(log, "");
  EXPECT_TRUE(radios[1]->Checked());
}

// The hit test message takes screen coordinates, hence the conversion. It is sent directly, so the
// mouse does not have to move.
LRESULT HitAt(vcl::TWinControl* Control, TPoint P) {
  const TPoint s = Control->ClientToScreen(P);
  return SendMessageW(Control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(s.X, s.Y));
}

using CheckBoxLayoutTest = PanelTest;

TEST_F(CheckBoxLayoutTest, TheGlyphSideAndTheClickAreaBesideAShortCaption) {
  auto* box = Add<TKovaCheckBox>(Host, {10, 10, 210, 30}, L"Ok");
  box->Margins()->SetRight(4);
  // The one-pixel bitmap is there only for its canvas, which measures the caption in the box's own
  // font.
  vcl::TBitmap measure(1, 1);
  measure.Canvas()->SetFont(box->Font());
  const int text = measure.Canvas()->TextWidth(L"Ok");
  const int mid = box->Height() / 2;
  ASSERT_EQ(box->Height(), std::max(CHECK_GLYPH_SIZE + 4, box->Height()));

  // Painting fills the probe log that the next lines read, so it has to be repeated after the
  // alignment changes.
  PaintedState(box);
  ASSERT_FALSE(ProbeLog().Checks.empty());
  EXPECT_EQ(ProbeLog().Checks.back().R.Left, 0);
  EXPECT_EQ(ProbeLog().Checks.back().R.Width(), CHECK_GLYPH_SIZE);
  EXPECT_EQ(ProbeLog().Checks.back().Kind, 1);
  // Glyph, gap and caption take clicks; the rest lets them through.
  EXPECT_EQ(HitAt(box, {1, mid}), HTCLIENT);
  // The caption starts 21 pixels in. If it were 12 wide, x = 34 would still take the click and x =
  // 37 would not.
  EXPECT_EQ(HitAt(box, {21 + text + 1, mid}), HTCLIENT);
  EXPECT_EQ(HitAt(box, {21 + text + 4, mid}), HTTRANSPARENT);
  EXPECT_EQ(HitAt(box, {190, mid}), HTTRANSPARENT);

  box->SetAlignment(vcl::taRightJustify);
  PaintedState(box);
  // The box is 200 wide with a right margin of 4, so the glyph ends at 196: x = 195 is its last
  // pixel and x = 199 lies in the margin.
  EXPECT_EQ(ProbeLog().Checks.back().R.Right, 200 - 4);
  EXPECT_EQ(HitAt(box, {195, mid}), HTCLIENT);
  EXPECT_EQ(HitAt(box, {100, mid}), HTCLIENT);       // between the caption and the glyph
  EXPECT_EQ(HitAt(box, {3, mid}), HTCLIENT);         // the caption stays on the left
  EXPECT_EQ(HitAt(box, {199, mid}), HTTRANSPARENT);  // the right margin
}

TEST_F(CheckBoxLayoutTest, PressingAndMovingOffDropsTheHotAndPushedLooks) {
  auto* box = Add<TKovaCheckBox>(Host, {10, 10, 150, 30}, L"Box");
  int changes = 0;
  box->OnChange = [&](vcl::TObject*) { ++changes; };
  const TPoint on{6, box->Height() / 2};
  MoveTo(box, on);
  EXPECT_EQ(PaintedState(box), CHECK_HOT);
  tb_test::TInput().Down();
  Settle();
  EXPECT_EQ(PaintedState(box), CHECK_HOT | CHECK_PUSHED);
  // This point is 30 pixels below the box. The looks follow the pointer and vanish, while Pressed
  // follows the held button and stays true until it is released.
  MoveTo(box, {on.X, box->Height() + 30});
  EXPECT_EQ(PaintedState(box), 0u);
  EXPECT_TRUE(box->Pressed());
  tb_test::TInput().Up();
  Settle();
  // Releasing the button outside the box cancels the click, so the state does not change.
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(box->Pressed());
}

// A disabled control shows its mark greyed, never as if it were clear, and no hot look under
// the mouse.
TEST_F(CheckBoxLayoutTest, ADisabledControlKeepsItsMarkAndLosesTheHotLook) {
  auto* box = Add<TKovaCheckBox>(Host, {10, 10, 150, 30}, L"Box");
  auto* radio = Add<TKovaRadioButton>(Host, {10, 40, 150, 60}, L"Radio");
  box->SetAllowGrayed(true);
  const TPoint on{6, box->Height() / 2};
  // The pointer is put on the box before it is disabled, so a hot look would show if disabling did
  // not remove it.
  MoveTo(box, on);
  box->SetEnabled(false);
  radio->SetEnabled(false);
  const struct {
    TCheckBoxState State;
    unsigned Painted;
  } cases[] = {{cbUnchecked, CHECK_DISABLED},
               {cbChecked, CHECK_DISABLED | CHECK_CHECKED},
               {cbGrayed, CHECK_DISABLED | CHECK_MIXED}};
  for (const auto& c : cases) {
    // SetState still works on a disabled control; disabling changes only how the state is painted.
    box->SetState(c.State);
    EXPECT_EQ(PaintedState(box), c.Painted) << StateName(c.State);
  }
  EXPECT_EQ(PaintedState(radio), CHECK_DISABLED);
  radio->SetChecked(true);
  EXPECT_EQ(PaintedState(radio), CHECK_DISABLED | CHECK_CHECKED);
}

}  // namespace
}  // namespace kova_test
