// What a docked panel hands the theme to paint its frame, and how it follows a theme switch:
// the record of the caption, close button and sizes, the arrangement held back during the
// switch, and the new theme's colour passed to the child controls.
#include "panels/DockRig.h"

#include "themes/KovaDefaultTheme.h"

using namespace kova;
using kova_test::PanelRig;

namespace {

// The Default theme with a colour of its own for docked panels, keeping the last panel frame it
// was asked to paint.
class TPanelRecordingTheme : public TKovaDefaultTheme {
 public:
  using TKovaDefaultTheme::TKovaDefaultTheme;
  static inline const TColor PanelColor = vcl::RGBColor(0x20, 0x60, 0xA0);
  static inline TPanelDrawInfo Last;
  static inline TRect LastRect;
  static inline int Calls = 0;

  TColor GetViewBackColor(int ViewType) override {
    return HasViewKind(ViewType, VIEW_DOCKPANEL) ? PanelColor
                                                 : TKovaDefaultTheme::GetViewBackColor(ViewType);
  }
  void DrawPanelNonClient(vcl::TCanvas* Canvas, const TRect& R,
                          const TPanelDrawInfo& Info) override {
    Last = Info;
    LastRect = R;
    ++Calls;
    TKovaDefaultTheme::DrawPanelNonClient(Canvas, R, Info);
  }
};

class DockablePanelFrame : public PanelRig {
 protected:
  void SetUp() override {
    PanelRig::SetUp();
    if (!IsThemeRegistered(L"PanelRecorder"))
      RegisterTheme(L"PanelRecorder", KovaThemeClass<TPanelRecordingTheme>);
  }
  void TearDown() override {
    SelectTheme(L"Default");
    PanelRig::TearDown();
  }
  // The frame painted now, as the theme was handed it.
  static const TPanelDrawInfo& Painted(TKovaDockablePanel* P) {
    TPanelRecordingTheme::Calls = 0;
    RedrawWindow(P->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(TPanelRecordingTheme::Calls, 0);
    return TPanelRecordingTheme::Last;
  }
};

TEST_F(DockablePanelFrame, TheThemeGetsTheCaptionCloseButtonAndSizes) {
  TKovaDockablePanel* p = AddPanel(Dock(tb::dpLeft), L"Tools");
  SelectTheme(L"PanelRecorder");
  Settle();
  const TPanelDrawInfo& info = Painted(p);
  EXPECT_EQ(info.WindowHandle, p->Handle());
  EXPECT_EQ(info.ViewType, VIEW_NORMALPANEL | VIEW_RESIZABLE);
  EXPECT_TRUE(info.IsVertical) << "a horizontal caption bar along the top";
  EXPECT_TRUE(info.AllowDrag);
  EXPECT_EQ(info.BorderStyle, 1);
  EXPECT_EQ(info.BorderSize, vcl::TPoint(2, 2));
  EXPECT_EQ(info.ClientWidth, p->ClientWidth());
  EXPECT_EQ(info.ClientHeight, p->ClientHeight());
  EXPECT_TRUE(info.ShowCaption);
  EXPECT_EQ(info.CloseButtonState, unsigned(CLOSE_PRESENT));
  EXPECT_EQ(info.CaptionText, L"Tools");
  EXPECT_EQ(TPanelRecordingTheme::LastRect, TRect(0, 0, p->Width(), p->Height()));

  p->SetCurrentDock(Dock(tb::dpTop));
  EXPECT_FALSE(Painted(p).IsVertical) << "the caption turned down the left side";
  p->SetCloseButtonWhenDocked(false);
  EXPECT_EQ(Painted(p).CloseButtonState, 0u);
  p->SetCaption(L"Other");
  EXPECT_EQ(Painted(p).CaptionText, L"Other");
}

TEST_F(DockablePanelFrame, ASwitchGivesThePanelAndItsChildrenTheNewThemesColour) {
  TKovaMultiDock* dock = Dock(tb::dpRight);
  TKovaDockablePanel* p = AddPanel(dock, L"A");
  auto* list = new vcl::TListBox(Form);
  list->SetParentColor(true);
  list->SetParent(p);
  const TColor before = p->EffectiveColor();
  SelectTheme(L"PanelRecorder");
  Settle();
  EXPECT_NE(before, TPanelRecordingTheme::PanelColor);
  EXPECT_EQ(p->EffectiveColor(), TPanelRecordingTheme::PanelColor);
  EXPECT_EQ(list->Color(), TPanelRecordingTheme::PanelColor);
  EXPECT_EQ(dock->UpdateCount(), 0) << "the arrangement resumed after the switch";
  vcl::TMessage answer{KM_GETEFFECTIVECOLOR, 0, 0, 0};
  p->WindowProc(answer);
  EXPECT_EQ(answer.Result, 1);
  EXPECT_EQ(TColor(int32_t(answer.WParam)), TPanelRecordingTheme::PanelColor);
  // A colour of its own wins over the theme's.
  p->SetColor(vcl::clRed);
  EXPECT_EQ(p->EffectiveColor(), vcl::clRed);
  EXPECT_EQ(list->Color(), vcl::clRed);
}

}  // namespace
