// A themed toolbar's kept picture: an expose asks nothing of the theme, and the picture follows
// the theme and what the toolbar shows of its dock's background.
#include <gtest/gtest.h>

#include <string>

#include "core/ToolbarRig.h"

namespace kova_test {
namespace {

using kova::TKovaToolbar;
using vcl::TRect;

// The pixels of the toolbar's client and frame (as WM_PRINT gives them) that are not the dock's
// themed background at their place: the items of these tests paint nothing of their own.
std::string WrongDockPixels(TKovaToolbar* Toolbar, tb::TTBDock* Dock,
                            const TFrameAnswers& Answers) {
  auto image = PrintWindowImage(Toolbar->Handle());
  const int dockWidth = Dock->ClientWidth();
  std::string wrong;
  for (int y : {0, image->Height() / 2, image->Height() - 1})
    for (int x = 0; x < image->Width(); ++x) {
      const int dockX = Toolbar->Left() + x;
      const bool stripe = (dockX >= 100 && dockX < 104) ||
                          (dockX >= dockWidth - 104 && dockX < dockWidth - 100);
      if (PixelAt(*image, x, y) != (stripe ? Answers.DockStripe : Answers.DockColor))
        wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    }
  if (!wrong.empty()) image->SaveToFile(OutputPath(L"KeptPictureDock.bmp"));
  return wrong;
}

TEST_F(ToolbarFixture, AnExposeAsksTheThemeForNothing) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  PumpMessages();
  FrameScript().ClearCalls();
  InvalidateRect(toolbar->Handle(), nullptr, TRUE);
  UpdateWindow(toolbar->Handle());
  EXPECT_TRUE(FrameScript().Backgrounds.empty());
  EXPECT_TRUE(FrameScript().Docks.empty());
}

TEST_F(ToolbarFixture, AThemeSwitchRepaintsTheWholePictureInTheNewTheme) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  PumpMessages();
  kova::SelectTheme(L"FrameB");
  PumpMessages();
  ASSERT_FALSE(FrameScript().Backgrounds.empty());
  auto image = PrintWindowImage(toolbar->Handle());
  const TRect frame = tb_test::MeasuredFrame(toolbar->Handle());
  const TRect first = toolbar->View()->Viewers(0)->BoundsRect();
  EXPECT_EQ(PixelAt(*image, frame.Left + first.Left + 1, frame.Top + 1),
            Answers(L"FrameB").ToolbarColor);
  EXPECT_EQ(PixelAt(*image, image->Width() - 3, frame.Top + 1), Answers(L"FrameB").ToolbarColor);
  SaveIfFailed(*image, L"KeptPictureThemeSwitch");
}

// Moved along its dock, or left where it is while the dock's width (and with it the stripe near
// its right edge) changes, the toolbar shows the background at its new place.
struct TDockChange {
  const char* Name;
  void (*Change)(TKovaToolbar* Toolbar, vcl::TForm* Form);
};

class KeptPictureOnADock : public ToolbarFixture, public testing::WithParamInterface<TDockChange> {
};

TEST_P(KeptPictureOnADock, ShowsTheDocksBackgroundWhereItNowIs) {
  Answers().DockThemed = true;
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  toolbar->SetDockPos(TopDock->ClientWidth() - 150);
  PumpMessages();
  ASSERT_GT(toolbar->Left() + toolbar->Width(), TopDock->ClientWidth() - 100);
  EXPECT_EQ(WrongDockPixels(toolbar, TopDock, Answers()), "");
  const int left = toolbar->Left();
  GetParam().Change(toolbar, Form);
  PumpMessages();
  EXPECT_EQ(toolbar->Left() != left, std::string(GetParam().Name) == "Moved");
  EXPECT_EQ(WrongDockPixels(toolbar, TopDock, Answers()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Toolbars, KeptPictureOnADock,
    testing::Values(TDockChange{"Moved",
                                [](TKovaToolbar* Toolbar, vcl::TForm*) {
                                  Toolbar->SetDockPos(Toolbar->DockPos() - 60);
                                }},
                    TDockChange{"DockNarrower",
                                [](TKovaToolbar*, vcl::TForm* Form) {
                                  Form->SetWidth(Form->Width() - 20);
                                }}),
    [](const testing::TestParamInfo<TDockChange>& Info) { return Info.param.Name; });

}  // namespace
}  // namespace kova_test
