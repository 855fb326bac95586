// Themed popups on a composited screen: the OfficeXP theme's own shadow strips fall beside the
// popup and its toolbar button, follow the popup, and leave nothing behind when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Kova.h"
#include "tb/MenuFixture.h"
#include "vcl/ControlProbes.h"
#include "vcl/TestPixels.h"

using namespace kova;
using namespace kova_test;

namespace {

TRect WindowBounds(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return r;
}

// The screen under R.
std::unique_ptr<vcl::TBitmap> CaptureScreen(const TRect& R) {
  auto shot = std::make_unique<vcl::TBitmap>(R.Width(), R.Height(), vcl::pf32bit);
  vcl::WindowDC screen(nullptr);
  BitBlt(shot->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen.Get(), R.Left, R.Top,
         SRCCOPY);
  return shot;
}

int Brightness(TColor C) { return (C & 0xFF) + ((C >> 8) & 0xFF) + ((C >> 16) & 0xFF); }

// Screen pixels of the form's area, before and while the menu is open, at screen points.
class TScene {
 public:
  explicit TScene(const TRect& Area) : FArea(Area), FBefore(CaptureScreen(Area)) {}
  void Capture() { FNow = CaptureScreen(FArea); }
  TColor Before(vcl::TPoint P) { return PixelAt(*FBefore, P.X - FArea.Left, P.Y - FArea.Top); }
  TColor Now(vcl::TPoint P) { return PixelAt(*FNow, P.X - FArea.Left, P.Y - FArea.Top); }
  // Darkened as by a translucent shadow: clearly darker, but not covered by something opaque.
  bool Shaded(vcl::TPoint P) {
    const int before = Brightness(Before(P)), now = Brightness(Now(P));
    return now < before - 60 && now > before / 3;
  }
  void Save(const std::wstring& Name) {
    if (FNow) FNow->SaveToFile(OutputPath(Name + L".bmp"));
  }

 private:
  TRect FArea;
  std::unique_ptr<vcl::TBitmap> FBefore, FNow;
};

class ThemedPopupsOnScreen : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    SelectTheme(L"OfficeXP");
    ASSERT_EQ(CurrentTheme->GetShadowKind(), SHADOW_OWN);
    FRoot = std::make_unique<TKovaRootItem>(nullptr);
    File = new TKovaSubmenuItem(nullptr);
    File->SetCaption(L"&File");
    FRoot->Add(File);
    for (const wchar_t* caption : {L"&New", L"&Open...", L"&Save", L"E&xit"}) {
      auto* item = new TKovaItem(nullptr);
      item->SetCaption(caption);
      File->Add(item);
    }
    Edit = new TKovaSubmenuItem(nullptr);
    Edit->SetCaption(L"&Edit");
    FRoot->Add(Edit);
    for (int i = 0; i < 9; ++i) {
      auto* item = new TKovaItem(nullptr);
      item->SetCaption(L"A line much longer than those of the File menu " + std::to_wstring(i));
      Edit->Add(item);
    }
    MakeBar();
    vcl::Application->ProcessMessages();
  }
  void TearDown() override {
    MenuTest::TearDown();
    SelectTheme(L"Default");
  }
  // Where the open popup and its opener's button are on the screen; false while none is open.
  bool OpenRects(TKovaSubmenuItem* Opener, TRect& Button, TRect& Popup) {
    tb::TTBView* bar = FBar->View();
    if (!bar->OpenPopupWindow()) return false;
    Button = bar->Find(Opener)->BoundsRect();
    MapWindowPoints(FBar->Handle(), nullptr, reinterpret_cast<POINT*>(Button.Win()), 2);
    Popup = WindowBounds(bar->OpenPopupWindow()->Handle());
    return true;
  }
  TKovaSubmenuItem *File = nullptr, *Edit = nullptr;
};

TEST_F(ThemedPopupsOnScreen, ADropDownCastsItsShadowBesideItAndItsButtonAndTakesItAlong) {
  TScene scene(WindowBounds(FForm->Handle()));
  TRect button, popup;
  vcl::TPoint rightOfButton, rightOfPopup, underPopup, clearOfStrips;
  // Where the open popup and its button are now; false while no popup is open.
  auto place = [&] {
    if (!OpenRects(File, button, popup)) return false;
    rightOfButton = {button.Right + 1, (button.Top + button.Bottom) / 2 + 2};
    rightOfPopup = {popup.Right + 1, (popup.Top + popup.Bottom) / 2};
    underPopup = {(popup.Left + popup.Right) / 2, popup.Bottom + 1};
    clearOfStrips = {popup.Right + 8, (popup.Top + popup.Bottom) / 2};
    return true;
  };
  // The compositor shows the strips a moment after they were made or moved.
  auto shadowsShown = [&] {
    if (!place()) return false;
    scene.Capture();
    return scene.Shaded(rightOfButton) && scene.Shaded(rightOfPopup) && scene.Shaded(underPopup);
  };
  vcl::TPoint moved;  // right of the popup once it has moved
  bool hasMoved = false;
  RunScript({Release(File, "File > -"), WaitFor(shadowsShown), Do([&] {
               ASSERT_TRUE(place());
               scene.Capture();
               scene.Save(L"ThemedDropDown");
               EXPECT_TRUE(scene.Shaded(rightOfButton));
               EXPECT_TRUE(scene.Shaded(rightOfPopup));
               EXPECT_TRUE(scene.Shaded(underPopup));
               EXPECT_EQ(scene.Now(clearOfStrips), scene.Before(clearOfStrips));
               // The popup moves (as the layer moves a popup that grows): the strips follow.
               moved = {rightOfPopup.X + 30, rightOfPopup.Y};
               hasMoved = true;
               SetWindowPos(FBar->View()->OpenPopupWindow()->Handle(), nullptr, popup.Left + 30,
                            popup.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
             }),
             WaitFor([&] {
               scene.Capture();
               return hasMoved && scene.Shaded(moved);
             }),
             Do([&] {
               scene.Capture();
               scene.Save(L"ThemedDropDownMoved");
               const vcl::TPoint beyond{moved.X + 8, moved.Y};
               EXPECT_TRUE(scene.Shaded(moved));
               EXPECT_EQ(scene.Now(beyond), scene.Before(beyond));
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(File); });
  // Closed: the strips go, and the compositor shows what they covered again.
  auto uncovered = [&] {
    scene.Capture();
    for (const vcl::TPoint p : {rightOfButton, rightOfPopup, underPopup})
      if (scene.Now(p) != scene.Before(p)) return false;
    return true;
  };
  PumpUntil(uncovered, 2000);
  for (const vcl::TPoint p : {rightOfButton, rightOfPopup, underPopup})
    EXPECT_EQ(scene.Now(p), scene.Before(p)) << p.X << "," << p.Y;
}

// The strips the File menu left serve the larger Edit menu, also over a window shown since
// they were made: they shade its edges and its button's side over their whole length.
TEST_F(ThemedPopupsOnScreen, AMenuOfAnotherSizeOpenedNextIsShadowedAlongItsWholeEdges) {
  RunScript({Release(File, "File > -"), Key(VK_ESCAPE), Key(VK_ESCAPE)}, [&] { PressBar(File); });
  vcl::Application->ProcessMessages();
  const TRect area = WindowBounds(FForm->Handle());
  vcl::TForm cover(nullptr);
  cover.SetBoundsRect(area);
  SetWindowPos(cover.Handle(), HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  vcl::Application->ProcessMessages();
  TScene scene(area);
  TRect button, popup;
  std::vector<vcl::TPoint> shaded;  // along the strips, near both ends of each
  auto shadowsShown = [&] {
    if (!OpenRects(Edit, button, popup)) return false;
    shaded = {{button.Right + 1, button.Top + 6},    {button.Right + 1, button.Bottom - 2},
              {popup.Right + 1, popup.Top + 8},      {popup.Right + 1, popup.Bottom - 4},
              {popup.Left + 8, popup.Bottom + 1},    {popup.Right - 4, popup.Bottom + 1}};
    scene.Capture();
    return std::all_of(shaded.begin(), shaded.end(), [&](auto P) { return scene.Shaded(P); });
  };
  RunScript({Release(Edit, "Edit > -"), WaitFor(shadowsShown), Do([&] {
               scene.Capture();
               scene.Save(L"ThemedDropDownReopened");
               for (const vcl::TPoint p : shaded) EXPECT_TRUE(scene.Shaded(p)) << p.X << "," << p.Y;
               const vcl::TPoint beyond{popup.Right + 8, popup.Top + 8};
               EXPECT_EQ(scene.Now(beyond), scene.Before(beyond));
             }),
             Key(VK_ESCAPE), Key(VK_ESCAPE)},
            [&] { PressBar(Edit); });
}

}  // namespace
