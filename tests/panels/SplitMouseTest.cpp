// Docked resizing and split drags with real mouse input: the outer edge of a panel in a right
// multi dock, the split between two of three panels, live and with the inverted bar, Esc in
// the middle of a drag, and the veto of the resizing event at each stage.
#include "panels/DockRig.h"

#include <functional>

using namespace kova;
using kova_test::PanelRig;
using tb_test::TInput;
using vcl::TPoint;

namespace {

// The parameter is passed to SetSmoothDockedResize: true resizes live during the drag, false shows
// a bar, and both must end in the same sizes.
class SplitMouse : public PanelRig, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PanelRig::SetUp();
    Form->SetClientSize(400, 300);
    for (const wchar_t* name : {L"A", L"B", L"C"})
      Panels.push_back(AddPanel(Dock(tb::dpRight), name));
    for (TKovaDockablePanel* p : Panels) p->SetSmoothDockedResize(GetParam());
    Settle();
  }
  // Presses at From, moves by (DX, DY) in two steps, runs Between, releases.
  static void Drag(TPoint From, int DX, int DY, const std::function<void(TInput&)>& Between = {}) {
    TInput input;
    input.MoveTo(From)
        .Down()
        .MoveTo({From.X + DX / 2, From.Y + DY / 2})
        .MoveTo({From.X + DX, From.Y + DY});
    if (Between) Between(input);
    input.Up();
    Settle();
  }
  // Each height is followed by a space, the last one too, so expected strings need that trailing
  // space.
  std::string Heights() const {
    std::string s;
    for (const TKovaDockablePanel* p : Panels) s += std::to_string(p->Height()) + " ";
    return s;
  }

  std::vector<TKovaDockablePanel*> Panels;
};

// Moving the left edge 10 outwards adds 11, the extra pixel that DockedResizeRequest gives for
// left and top edges. DockedWidth is 4 less than the panel's width, and the other panels in the
// dock take the same new width.
TEST_P(SplitMouse, TheLeftEdgeDraggedTenToTheLeftWidensTheDockByEleven) {
  TKovaDockablePanel* b = Panels[1];
  const int width = b->Width();
  Drag(At(b->Handle(), 0, b->Height() / 2), -10, 0);
  EXPECT_EQ(b->Width(), width + 11);
  EXPECT_EQ(b->DockedWidth(), width + 11 - 4);
  EXPECT_EQ(Dock(tb::dpRight)->Thickness(), width + 11);
  for (TKovaDockablePanel* p : Panels) EXPECT_EQ(p->Width(), width + 11);
}

TEST_P(SplitMouse, TheSplitBetweenTheFirstTwoMovesLengthBetweenThem) {
  TKovaDockablePanel *a = Panels[0], *b = Panels[1], *c = Panels[2];
  const int ha = a->Height(), hb = b->Height(), hc = c->Height();
  // The press is on the last pixel row of the first panel. Unlike the outer edge, a split adds no
  // extra pixel: 20 down is exactly 20 more for A and 20 less for B, and C is untouched.
  Drag(At(a->Handle(), a->Width() / 2, a->Height() - 1), 0, 20);
  EXPECT_EQ(Heights(), std::to_string(ha + 20) + " " + std::to_string(hb - 20) + " " +
                           std::to_string(hc) + " ");
  EXPECT_EQ(a->SplitHeight(), ha + 20);
  EXPECT_EQ(b->Top(), ha + 20);
  // The lengths stay with the panels at the next arrangement.
  Dock(tb::dpRight)->ArrangeToolbars();
  EXPECT_EQ(a->Height(), ha + 20);
}

TEST_P(SplitMouse, EscEndsASplitDragKeepingTheSizesReached) {
  TKovaDockablePanel *a = Panels[0], *b = Panels[1];
  const int ha = a->Height(), hb = b->Height();
  const TPoint from = At(b->Handle(), b->Width() / 2, 0);  // B's top edge is the same split
  // The move to 40 above the start comes after Esc with the button still down; it must not count,
  // so the 16 pixels reached before Esc remain.
  Drag(from, 0, -16, [&](TInput& input) { input.Key(VK_ESCAPE).MoveTo({from.X, from.Y - 40}); });
  EXPECT_EQ(a->Height(), ha - 16);
  EXPECT_EQ(b->Height(), hb + 16);
}

TEST_P(SplitMouse, EscEndsAnEdgeDragKeepingTheSizeReached) {
  TKovaDockablePanel* a = Panels[0];
  const int width = a->Width();
  const TPoint from = At(a->Handle(), 0, a->Height() / 2);
  // The 20 pixels before Esc give 21 more in width, and the later move to 50 is ignored.
  Drag(from, -20, 0, [&](TInput& input) { input.Key(VK_ESCAPE).MoveTo({from.X - 50, from.Y}); });
  EXPECT_EQ(a->Width(), width + 21);
}

// A timer callback gets no pointer of the caller's, so the test and its two callbacks share these
// globals. The test sets both before a drag starts.
HWND Taker = nullptr;
bool ReleasedLate = false;

// The timer is killed first so that it fires only once. SetCapture then takes the mouse from the
// window being dragged, which is told of the loss by WM_CAPTURECHANGED.
void CALLBACK TakeCapture(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  SetCapture(Taker);
}

// Ends a drag loop that outlived the loss of capture, so that the test fails on ReleasedLate and
// does not hang.
void CALLBACK ReleaseLate(HWND, UINT, UINT_PTR Id, DWORD) {
  KillTimer(nullptr, Id);
  ReleasedLate = true;
  TInput().Up();
}

// Another window takes the capture in the middle of the drag (from a timer the loop dispatches);
// a late release stands by in case the loss did not end the loop.
TEST_P(SplitMouse, LosingTheCaptureEndsADragLikeARelease) {
  TKovaDockablePanel *a = Panels[0], *b = Panels[1];
  const int ha = a->Height(), width = a->Width();
  Taker = Form->Handle();
  ReleasedLate = false;
  // The timers are set before the press because the drag runs its own message loop, which has to
  // dispatch them. Afterwards the form gives up the capture, and the mouse button, still down, is
  // released unless ReleaseLate has done so.
  auto dragAndLoseCapture = [](TPoint From, TPoint To) {
    const UINT_PTR take = SetTimer(nullptr, 0, 50, TakeCapture);
    const UINT_PTR late = SetTimer(nullptr, 0, 3000, ReleaseLate);
    TInput().MoveTo(From).Down().MoveTo(To);
    Settle();
    KillTimer(nullptr, take);
    KillTimer(nullptr, late);
    ReleaseCapture();
    if (!ReleasedLate) TInput().Up();
    Settle();
  };
  const TPoint split = At(a->Handle(), a->Width() / 2, a->Height() - 1);
  dragAndLoseCapture(split, {split.X, split.Y + 12});
  EXPECT_FALSE(ReleasedLate);
  EXPECT_EQ(a->Height(), ha + 12);
  EXPECT_EQ(b->Top(), ha + 12);

  const TPoint edge = At(b->Handle(), 0, b->Height() / 2);
  // Six pixels outwards on the left edge make the width grow by 7, and the panel must no longer
  // consider itself in a resize.
  dragAndLoseCapture(edge, {edge.X - 6, edge.Y});
  EXPECT_FALSE(ReleasedLate);
  EXPECT_EQ(b->Width(), width + 7);
  EXPECT_FALSE(b->InDockedResize());
}

// Stage is where the handler refuses, and -1 matches no stage, so nothing is refused. Changes
// tells whether the new width is expected to stay.
struct TVetoCase {
  const char* Name;
  TKovaResizingStage Stage;
  bool Smooth;
  bool Changes;
  const char* Stages;  // the stages the event saw
};

class DockedResizeVeto : public PanelRig, public testing::WithParamInterface<TVetoCase> {};

TEST_P(DockedResizeVeto, StopsTheResizeAtItsStage) {
  const TVetoCase& c = GetParam();
  Form->SetClientSize(400, 300);
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpRight), L"A");
  TKovaDockablePanel* other = AddPanel(Dock(tb::dpRight), L"B");
  p->SetSmoothDockedResize(c.Smooth);
  Settle();
  std::string stages;
  p->OnDockedResizing = [&](vcl::TObject*, bool Vertical, int&, TKovaResizingStage Stage,
                            bool& Allow) {
    EXPECT_FALSE(Vertical);
    static const char kNames[] = {'B', 'R', 'E'};
    // Repeated steps are noted once, so two moves still read "BRE". The letters are indexed by the
    // stage's value, which must run from 0 to 2 in the order begin, resizing, end.
    if (stages.empty() || stages.back() != kNames[Stage]) stages += kNames[Stage];
    if (Stage == c.Stage) Allow = false;
  };
  const int width = p->Width();
  const TPoint from = At(p->Handle(), 0, p->Height() / 2);
  TInput().MoveTo(from).Down().MoveTo({from.X - 15, from.Y}).MoveTo({from.X - 30, from.Y}).Up();
  Settle();
  EXPECT_EQ(stages, c.Stages);
  // Thirty pixels outwards make 31 more when nothing is refused; otherwise the old width stands.
  EXPECT_EQ(p->Width(), c.Changes ? width + 31 : width);
  EXPECT_EQ(other->Width(), p->Width());
  EXPECT_EQ(p->DockedWidth(), p->Width() - 4);
}

// Refusing the beginning stops everything, so only B is seen, while refusing the steps still leads
// to the end stage. Refusing the end restores the old width even when resizing live with the steps
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Stages, DockedResizeVeto,
    testing::Values(TVetoCase{"Begin", rsBeginResizing, true, false, "B"},
                    TVetoCase{"EveryStep", rsResizing, true, false, "BRE"},
                    TVetoCase{"EndSmooth", rsEndResizing, true, false, "BRE"},
                    TVetoCase{"EndWithBar", rsEndResizing, false, false, "BRE"},
                    TVetoCase{"NoneSmooth", TKovaResizingStage(-1), true, true, "BRE"},
                    TVetoCase{"NoneWithBar", TKovaResizingStage(-1), false, true, "BRE"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Feedback, SplitMouse, testing::Values(true, false),
                         [](const auto& Info) { return Info.param ? "Live" : "WithBar"; });

}  // namespace
