// Popup shadow strips as real windows on a composited screen: where they are, what they look
// like over a white window, and that the mouse passes through them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/KovaUtils.h"
#include "vcl/ControlProbes.h"
#include "vcl/TestPixels.h"

using namespace kova;
using kova_test::PixelAt;

namespace {

std::unique_ptr<vcl::TBitmap> CaptureScreen(const TRect& R) {
  auto shot = std::make_unique<vcl::TBitmap>(R.Width(), R.Height(), vcl::pf32bit);
  vcl::WindowDC screen(nullptr);
  BitBlt(shot->Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen.Get(), R.Left, R.Top,
         SRCCOPY);
  return shot;
}

// Captures R until Shows accepts the picture, for up to two seconds while the windows and the
// compositor catch up; the last capture either way.
std::unique_ptr<vcl::TBitmap> CaptureWhen(const TRect& R,
                                          const std::function<bool(vcl::TBitmap&)>& Shows) {
  std::unique_ptr<vcl::TBitmap> shot = CaptureScreen(R);
  kova_test::PumpUntil(
      [&] {
        shot = CaptureScreen(R);
        return Shows(*shot);
      },
      2000);
  return shot;
}

// A plain top-level window in one colour.
class TPlainWindow {
 public:
  TPlainWindow(const TRect& R, COLORREF Color, DWORD ExStyle) : FBrush(CreateSolidBrush(Color)) {
    static const wchar_t* name = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"KovaShadowTestWindow";
      RegisterClassW(&wc);
      return L"KovaShadowTestWindow";
    }();
    FHandle = CreateWindowExW(ExStyle | WS_EX_TOOLWINDOW, name, L"", WS_POPUP, R.Left, R.Top,
                              R.Width(), R.Height(), nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetClassLongPtrW(FHandle, GCLP_HBRBACKGROUND, LONG_PTR(FBrush.Get()));
    ShowWindow(FHandle, SW_SHOWNOACTIVATE);
    UpdateWindow(FHandle);
  }
  ~TPlainWindow() { DestroyWindow(FHandle); }
  HWND Handle() const { return FHandle; }

 private:
  vcl::UniqueBrush FBrush;
  HWND FHandle;
};

// Test programs share the display: the scene keeps to the lower right, above other windows.
// Coordinates below are relative to its origin.
constexpr int OriginX = 640, OriginY = 440;
constexpr TRect Scene(int L, int T, int R, int B) {
  return {OriginX + L, OriginY + T, OriginX + R, OriginY + B};
}
const TRect BackdropRect = Scene(40, 40, 600, 540);
const TRect PopupRect = Scene(100, 100, 300, 300);

// A pixel of a capture of BackdropRect, at scene coordinates.
TColor ScenePixel(vcl::TBitmap& Shot, int X, int Y) {
  return PixelAt(Shot, OriginX + X - BackdropRect.Left, OriginY + Y - BackdropRect.Top);
}

class ShadowWindows : public testing::Test {
 protected:
  void TearDown() override {
    if (testing::Test::HasFailure()) {
      CaptureScreen(BackdropRect)->SaveToFile(kova_test::OutputPath(L"ShadowWindows.bmp"));
    }
  }
  TPlainWindow FBackdrop{BackdropRect, RGB(255, 255, 255), WS_EX_TOPMOST};
  TPlainWindow FPopup{PopupRect, RGB(0, 0, 255), WS_EX_TOPMOST};
};

TRect WindowRect(HWND Wnd) {
  RECT r;
  GetWindowRect(Wnd, &r);
  return r;
}

// Whether Lower comes after Upper in the z-order.
bool IsBelow(HWND Lower, HWND Upper) {
  for (HWND w = GetWindow(Upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == Lower) return true;
  return false;
}

// Every strip lies between the popup and what is under it: Wine takes the stacking from the
// X server a moment after the windows moved.
bool StripsStacked(const TShadows& Shadows, HWND Popup, HWND Backdrop) {
  for (int slot = 0; slot < ShadowSlotCount; ++slot) {
    TShadow* strip = Shadows.Strip(TShadowSlot(slot));
    if (strip && (!IsBelow(strip->Handle(), Popup) || !IsBelow(Backdrop, strip->Handle())))
      return false;
  }
  return true;
}

// The strips' windows match the layout, never take the mouse or focus, and lie between the
// popup and what is under it.
void ExpectStripWindows(const TShadows& Shadows, const TShadowLayout& Layout, HWND Popup,
                        HWND Backdrop) {
  for (int slot = 0; slot < ShadowSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    TShadow* strip = Shadows.Strip(TShadowSlot(slot));
    ASSERT_EQ(strip != nullptr, Layout[slot].has_value());
    if (!strip) continue;
    HWND w = strip->Handle();
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(WindowRect(w), Layout[slot]->Bounds);
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(w, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CHILD);
    const LONG_PTR wanted = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    EXPECT_EQ(exStyle & wanted, wanted);
    EXPECT_TRUE(GetClassLongPtrW(w, GCL_STYLE) & CS_SAVEBITS) << "saves what it covers";
    EXPECT_TRUE(strip->SaveUnder());
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0,
                           MAKELPARAM(Layout[slot]->Bounds.Left, Layout[slot]->Bounds.Top)),
              HTTRANSPARENT);
    EXPECT_TRUE(IsBelow(w, Popup));
    EXPECT_TRUE(IsBelow(Backdrop, w));
    // A click on the strip reaches the window beneath.
    const TRect& b = Layout[slot]->Bounds;
    EXPECT_EQ(WindowFromPoint(POINT{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}), Backdrop);
  }
}

int Channel(TColor C, int Shift) { return (C >> Shift) & 0xFF; }

// White under a shadow pixel of alpha A at opacity 61: 255 * (1 - A * 61 / 255 / 255).
bool Shaded(vcl::TBitmap& Shot, int X, int Y, int Alpha) {
  const int expected = 255 - (Alpha * 61 + 127) / 255;
  const TColor got = ScenePixel(Shot, X, Y);
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(got, shift) - expected) > 2) return false;
  return true;
}
void ExpectShade(vcl::TBitmap& Shot, int X, int Y, int Alpha) {
  EXPECT_TRUE(Shaded(Shot, X, Y, Alpha))
      << "at " << X << "," << Y << " got " << std::hex << ScenePixel(Shot, X, Y) << " for alpha "
      << std::dec << Alpha;
}

// The popup in its blue, painted and composited.
bool PopupShown(vcl::TBitmap& Shot) { return ScenePixel(Shot, 200, 200) == vcl::clBlue; }

TEST_F(ShadowWindows, APopupWithoutAParentItemGetsTwoTranslucentStrips) {
  ASSERT_TRUE(LayeredWindowsAvailable());
  TShadows shadows(TRect(), PopupRect, 4, 61, false);
  shadows.ShowAll(FPopup.Handle());
  auto shot = CaptureWhen(BackdropRect, [&](vcl::TBitmap& Shot) {
    return PopupShown(Shot) && Shaded(Shot, 300, 200, 255) && Shaded(Shot, 200, 300, 255) &&
           StripsStacked(shadows, FPopup.Handle(), FBackdrop.Handle());
  });
  const TShadowLayout layout = ShadowStripLayout(TRect(), PopupRect, 4);
  ExpectStripWindows(shadows, layout, FPopup.Handle(), FBackdrop.Handle());
  EXPECT_EQ(shadows.Strip(ssV1)->BlendMode(), sbmLayered);

  // Right strip (x 300..304): columns fade 255, 191, 127, 63; its top corner fades in.
  ExpectShade(*shot, 300, 200, 255);
  ExpectShade(*shot, 301, 200, 191);
  ExpectShade(*shot, 303, 200, 63);
  ExpectShade(*shot, 304, 200, 0);
  ExpectShade(*shot, 300, 104, 63);  // corner row 0, column 0: alpha 63
  ExpectShade(*shot, 300, 103, 0);
  // Bottom strip (300..304 down, 104..304 across): rows fade, both ends round off.
  ExpectShade(*shot, 200, 300, 255);
  ExpectShade(*shot, 200, 302, 127);
  ExpectShade(*shot, 104, 300, 63);
  ExpectShade(*shot, 303, 303, 0);
  ExpectShade(*shot, 103, 301, 0);
}

TEST_F(ShadowWindows, OnALowColourDisplayTheStripsAreSolidAndHalfAsThick) {
  TShadows shadows(TRect(), PopupRect, 4, 61, true);
  shadows.ShowAll(FPopup.Handle());
  const TColor shadow = TColor(GetSysColor(COLOR_BTNSHADOW));
  auto shot = CaptureWhen(BackdropRect, [&](vcl::TBitmap& Shot) {
    return PopupShown(Shot) && ScenePixel(Shot, 300, 200) == shadow &&
           ScenePixel(Shot, 200, 300) == shadow &&
           StripsStacked(shadows, FPopup.Handle(), FBackdrop.Handle());
  });
  const TShadowLayout layout = ShadowStripLayout(TRect(), PopupRect, 2);
  ExpectStripWindows(shadows, layout, FPopup.Handle(), FBackdrop.Handle());
  EXPECT_EQ(shadows.Strip(ssH1)->BlendMode(), sbmSolid);

  for (const vcl::TPoint p :
       {vcl::Point(300, 102), vcl::Point(301, 299), vcl::Point(102, 300), vcl::Point(301, 301)})
    EXPECT_EQ(ScenePixel(*shot, p.X, p.Y), shadow) << p.X << "," << p.Y;
  EXPECT_EQ(ScenePixel(*shot, 302, 200), vcl::clWhite);
  EXPECT_EQ(ScenePixel(*shot, 101, 300), vcl::clWhite);
}

TEST_F(ShadowWindows, ADropDownLeavesItsParentButtonUnshadowed) {
  const TRect button = Scene(100, 70, 150, 100);
  TPlainWindow item(button, RGB(255, 0, 0), WS_EX_TOPMOST);
  SetWindowPos(FPopup.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TShadows shadows(button, PopupRect, 4, 61, false);
  shadows.ShowAll(FPopup.Handle());
  auto shot = CaptureWhen(BackdropRect, [&](vcl::TBitmap& Shot) {
    return PopupShown(Shot) && ScenePixel(Shot, 120, 80) == vcl::clRed &&
           Shaded(Shot, 150, 90, 255) && Shaded(Shot, 200, 300, 255) &&
           StripsStacked(shadows, FPopup.Handle(), FBackdrop.Handle());
  });
  const TShadowLayout layout = ShadowStripLayout(button, PopupRect, 4);
  ASSERT_TRUE(layout[ssV1] && layout[ssV2] && layout[ssH2]);
  ExpectStripWindows(shadows, layout, FPopup.Handle(), FBackdrop.Handle());

  ExpectShade(*shot, 150, 90, 255);   // right of the button
  ExpectShade(*shot, 300, 200, 255);  // right of the popup
  ExpectShade(*shot, 200, 300, 255);  // under the popup
  // Nothing falls on the button itself.
  EXPECT_EQ(ScenePixel(*shot, 149, 99), vcl::clRed);
}

TEST_F(ShadowWindows, FreeingTheSetHidesItsStripsForTheNextOneAndFreeingThePoolDestroysThem) {
  FreeShadowPool();
  std::vector<HWND> windows;
  {
    TShadows shadows(Scene(100, 70, 150, 100), PopupRect, 4, 61, false);
    shadows.ShowAll(FPopup.Handle());
    for (int slot = 0; slot < ShadowSlotCount; ++slot)
      if (TShadow* s = shadows.Strip(TShadowSlot(slot))) windows.push_back(s->Handle());
    EXPECT_TRUE(shadows.SaveUnder());
  }
  ASSERT_EQ(windows.size(), 3u);
  for (HWND w : windows) EXPECT_TRUE(IsWindow(w) && !IsWindowVisible(w));
  EXPECT_EQ(IdleShadowStrips(), 3);
  FreeShadowPool();
  for (HWND w : windows) EXPECT_FALSE(IsWindow(w));
}

// Without layered windows (only AlphaBlend) a strip blends its alpha over what its DC shows
// when it is erased.
TEST(ShadowAlphaBlendMode, EraseBlendsThePixelsOverTheBackground) {
  ASSERT_TRUE(AlphaBlendAvailable());
  THorzShadow strip({100, 300, 110, 304}, SHADOW_FADE_START | SHADOW_FADE_END, sbmAlphaBlend, 61);
  EXPECT_FALSE(GetWindowLongPtrW(strip.Handle(), GWL_EXSTYLE) & WS_EX_LAYERED);
  vcl::TBitmap target(10, 4, vcl::pf32bit);
  target.Canvas()->Brush()->SetColor(vcl::clWhite);
  target.Canvas()->FillRect({0, 0, 10, 4});
  EXPECT_EQ(SendMessageW(strip.Handle(), WM_ERASEBKGND, WPARAM(target.Canvas()->Handle()), 0), 1);
  // The alphas of a 10 x 4 strip with both corners (see the pixel tests).
  const int alpha[4][10] = {{63, 127, 191, 255, 255, 255, 255, 191, 127, 63},
                            {31, 95, 159, 191, 191, 191, 191, 159, 95, 31},
                            {0, 63, 95, 127, 127, 127, 127, 95, 63, 0},
                            {0, 0, 31, 63, 63, 63, 63, 31, 0, 0}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 10; ++x) {
      const int expected = 255 - (alpha[y][x] * 61 + 127) / 255;
      EXPECT_LE(std::abs(Channel(PixelAt(target, x, y), 0) - expected), 1) << x << "," << y;
    }
}

// Whether the drag outline can be drawn straight on the screen: drawn and erased again over a
// window, it must leave the window's pixels as they were.
TEST_F(ShadowWindows, DrawDragFrameOnTheScreenLeavesNoTrails) {
  const TRect area = Scene(60, 320, 600, 520);
  auto white = [](vcl::TBitmap& Shot) {
    return PopupShown(Shot) && ScenePixel(Shot, 80, 340) == vcl::clWhite &&
           ScenePixel(Shot, 81, 340) == vcl::clWhite;
  };
  auto before = CaptureWhen(BackdropRect, white);
  ASSERT_TRUE(white(*before)) << "the backdrop never showed";
  auto trails = [&](vcl::TBitmap& Shot) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (PixelAt(Shot, x - BackdropRect.Left, y - BackdropRect.Top) !=
            PixelAt(*before, x - BackdropRect.Left, y - BackdropRect.Top))
          ++count;
    return count;
  };
  {
    vcl::WindowDC screen(nullptr);
    const TRect first = Scene(80, 340, 300, 480), second = Scene(120, 360, 340, 500);
    DrawDragFrame(screen.Get(), &first, nullptr);
    // Every other pixel of the band is inverted: (81, 340) is, (80, 340) is not.
    auto outlined = [](vcl::TBitmap& Shot) {
      return ScenePixel(Shot, 81, 340) != ScenePixel(Shot, 80, 340);
    };
    EXPECT_TRUE(outlined(*CaptureWhen(BackdropRect, outlined)))
        << "the outline shows on the screen";
    DrawDragFrame(screen.Get(), &second, &first);
    DrawDragFrame(screen.Get(), nullptr, &second);
  }
  auto after = CaptureWhen(BackdropRect, [&](vcl::TBitmap& Shot) { return trails(Shot) == 0; });
  EXPECT_EQ(trails(*after), 0);
}

}  // namespace
