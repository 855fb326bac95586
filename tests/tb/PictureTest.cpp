// The picture a view keeps between paints: an expose copies it, a change repaints only what
// changed into it, and what the view cannot follow drops it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "TestBar.h"
#include "tb/TBBackBuffer.h"
#include "tb/TBText.h"
#include "vcl/TestPixels.h"

using namespace tb;
using tb_test::TSizedViewer;
using tb_test::TTestBar;
using vcl::TRect;

namespace {

// Items whose viewers write their caption to a log each time they paint.
class TLoggedViewer : public TSizedViewer {
 public:
  TLoggedViewer(TTBView* View, TTBCustomItem* Item, std::string& Log)
      : TSizedViewer(View, Item, {23, 22}), FLog(Log) {}
  void Paint(vcl::TCanvas* Canvas, const TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override {
    FLog += std::string(Item()->Caption().begin(), Item()->Caption().end());
    TSizedViewer::Paint(Canvas, ClientAreaRect, IsSelected, IsPushed, UseDisabledShadow);
  }

 private:
  std::string& FLog;
};

class TLoggedItem : public TTBCustomItem {
 public:
  TLoggedItem(const vcl::String& Caption, std::string& Log) : TTBCustomItem(nullptr), FLog(Log) {
    SetCaption(Caption);
  }
  std::unique_ptr<TTBItemViewer> CreateViewer(TTBView* View) override {
    return std::make_unique<TLoggedViewer>(View, this, FLog);
  }

 private:
  std::string& FLog;
};

bool SamePixels(vcl::TBitmap& A, vcl::TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x)
      if (kova_test::PixelAt(A, x, y) != kova_test::PixelAt(B, x, y)) return false;
  return true;
}

// A bar of three items "A", "B", "C", shown and painted once.
class KeptPicture : public testing::Test {
 protected:
  KeptPicture() {
    for (const wchar_t* caption : {L"A", L"B", L"C"}) Root.Add(new TLoggedItem(caption, Log));
    Bar.Fit();
    UpdateWindow(Bar.Handle());
    Log.clear();
  }
  // The viewers the pending paint paints.
  std::string Update() {
    UpdateWindow(Bar.Handle());
    return std::exchange(Log, "");
  }
  // The viewers a paint of the whole client paints, as the system asks for one when the window
  // shows again after it was covered.
  std::string Expose() {
    InvalidateRect(Bar.Handle(), nullptr, TRUE);
    return Update();
  }
  // The client as the view gives it now.
  std::unique_ptr<vcl::TBitmap> Shown() {
    auto bitmap =
        std::make_unique<vcl::TBitmap>(Bar.ClientWidth(), Bar.ClientHeight(), vcl::pf32bit);
    SendMessageW(Bar.Handle(), WM_PRINTCLIENT, WPARAM(bitmap->Canvas()->Handle()), PRF_CLIENT);
    Log.clear();
    return bitmap;
  }
  // The client painted afresh, nothing kept.
  std::unique_ptr<vcl::TBitmap> PaintedAfresh() {
    Bar.View().InvalidatePicture();
    return Shown();
  }
  TTBItemViewer* Viewer(int Index) { return Bar.View().Viewers(Index); }

  std::string Log;
  TTBRootItem Root{nullptr};
  TTestBar Bar{&Root, tbvsToolbar};
};

TEST_F(KeptPicture, AnExposeCopiesThePictureAndPaintsNoItem) {
  auto before = Shown();
  EXPECT_TRUE(Bar.View().HoldsPicture());
  EXPECT_EQ(Expose(), "");
  EXPECT_EQ(Expose(), "");
  auto after = Shown();
  EXPECT_TRUE(SamePixels(*before, *after));
  kova_test::SaveIfFailed(*after, L"KeptPictureExpose");
}

// Each change paints its own viewer into the picture, and the picture is then what a paint of
// everything gives.
TEST_F(KeptPicture, AnItemChangeRepaintsOnlyItsViewerAndTheResultIsAFullPaints) {
  auto normal = Shown();
  Root.Items(1)->SetChecked(true);
  EXPECT_EQ(Update(), "B");
  auto checked = Shown();
  EXPECT_FALSE(SamePixels(*normal, *checked));
  Bar.Send(WM_MOUSEMOVE, TTestBar::Centre(Viewer(2)));
  EXPECT_EQ(Update(), "C");  // hot
  Bar.Send(WM_LBUTTONDOWN, TTestBar::Centre(Viewer(2)), MK_LBUTTON);
  EXPECT_EQ(Update(), "C");  // pushed
  auto pushed = Shown();
  EXPECT_EQ(Expose(), "");
  auto afresh = PaintedAfresh();
  EXPECT_TRUE(SamePixels(*pushed, *afresh));
  kova_test::SaveIfFailed(*pushed, L"KeptPictureChanged");
  kova_test::SaveIfFailed(*afresh, L"KeptPictureAfresh");
  Bar.View().CancelCapture();
}

TEST_F(KeptPicture, APartOfAViewerRepaintsThatViewer) {
  TRect part = Viewer(2)->BoundsRect();
  part.Left = part.Right - 5;
  Bar.View().InvalidateArea(part);
  EXPECT_EQ(Update(), "C");
  // Painted on the window past the picture: the picture paints it again at the next expose.
  Bar.View().PaintedOnWindow(Viewer(0)->BoundsRect());
  EXPECT_EQ(Update(), "");
  EXPECT_EQ(Expose(), "A");
  EXPECT_EQ(Expose(), "");
}

// After a change the view cannot follow piece by piece, the next paint paints everything.
struct TDropCase {
  const char* Name;
  void (*Drop)(TTestBar& Bar);
};

class PictureDrops : public KeptPicture, public testing::WithParamInterface<TDropCase> {};

TEST_P(PictureDrops, TheNextPaintIsWholeAndRight) {
  GetParam().Drop(Bar);
  // The paint the change asks for, or else the next expose.
  std::string next = Update();
  if (next.empty()) next = Expose();
  EXPECT_EQ(next, "ABC");
  EXPECT_TRUE(Bar.View().HoldsPicture());
  EXPECT_EQ(Expose(), "");
  auto kept = Shown();
  auto afresh = PaintedAfresh();
  EXPECT_TRUE(SamePixels(*kept, *afresh));
  kova_test::SaveIfFailed(
      *kept,
      L"PictureDrop" + vcl::String(GetParam().Name, GetParam().Name + strlen(GetParam().Name)));
}

BOOL CALLBACK SendToWindow(HWND Wnd, LPARAM Msg) {
  SendMessageW(Wnd, UINT(Msg), 0, 0);
  return TRUE;
}

// As the system sends its broadcasts: to each top-level window, the text layer's watcher among
// them.
void SystemBroadcast(UINT Msg) {
  TBTextInitialize();
  EnumThreadWindows(GetCurrentThreadId(), SendToWindow, LPARAM(Msg));
  TBTextFinalize();
}

INSTANTIATE_TEST_SUITE_P(
    Views, PictureDrops,
    testing::Values(
        TDropCase{"Layout", [](TTestBar& Bar) { Bar.View().ParentItem()->Items(0)->Change(true); }},
        TDropCase{"Font",
                  [](TTestBar& Bar) { Bar.View().Font()->SetSize(Bar.View().Font()->Size() + 4); }},
        TDropCase{"Resize",
                  [](TTestBar& Bar) {
                    Bar.SetBounds(Bar.Left(), Bar.Top(), Bar.Width() + 9, Bar.Height());
                  }},
        TDropCase{"Colour", [](TTestBar& Bar) { Bar.View().SetBackgroundColor(vcl::clRed); }},
        TDropCase{"MemoryPressure", [](TTestBar&) { SystemBroadcast(WM_COMPACTING); }},
        TDropCase{"SystemColours", [](TTestBar&) { SystemBroadcast(WM_SYSCOLORCHANGE); }},
        TDropCase{"Released", [](TTestBar&) { TTBBackBuffer::ReleaseAll(); }}),
    [](const testing::TestParamInfo<TDropCase>& Info) { return Info.param.Name; });

// All pictures together stay under the cap: the one painted longest ago goes first, and one
// that alone passes it is never kept, yet painted right.
TEST_F(KeptPicture, ThePicturesStayUnderTheCap) {
  std::string otherLog;
  TTBRootItem otherRoot(nullptr);
  otherRoot.Add(new TLoggedItem(L"X", otherLog));
  TTestBar other(&otherRoot, tbvsToolbar, {40, 120});
  other.Fit();
  UpdateWindow(other.Handle());
  ASSERT_TRUE(Bar.View().HoldsPicture());
  ASSERT_TRUE(other.View().HoldsPicture());
  const size_t cap = TTBBackBuffer::ByteCap();
  const size_t held = TTBBackBuffer::BytesHeld();
  TTBBackBuffer::SetByteCap(held - 1);
  EXPECT_FALSE(Bar.View().HoldsPicture());  // painted before the other one
  EXPECT_TRUE(other.View().HoldsPicture());
  EXPECT_LT(TTBBackBuffer::BytesHeld(), held);

  TTBBackBuffer::SetByteCap(1);
  EXPECT_FALSE(other.View().HoldsPicture());
  EXPECT_EQ(Expose(), "ABC");
  EXPECT_EQ(Expose(), "ABC");
  EXPECT_FALSE(Bar.View().HoldsPicture());
  auto uncapped = Shown();
  TTBBackBuffer::SetByteCap(cap);
  auto kept = PaintedAfresh();
  EXPECT_TRUE(SamePixels(*uncapped, *kept));
  EXPECT_EQ(TTBBackBuffer::ByteCap(), cap);
}

}  // namespace
