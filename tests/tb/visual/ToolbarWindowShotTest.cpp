// Toolbars on a real screen: a form with a top and a left dock, a toolbar in each, and a third
// toolbar floating beside the form; the picture of both is kept in the test output.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "tb/TBDock.h"
#include "tb/TBFloating.h"
#include "tb/TBFrame.h"
#include "tb/TBToolbar.h"
#include "support/TestEnvironment.h"
#include "vcl/ControlProbes.h"

using namespace tb;
using vcl::TRect;

namespace {

// Edges may coincide: a rectangle counts as inside itself.
bool Inside(const TRect& Inner, const TRect& Outer) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

// The comparisons are strict because Right and Bottom lie one past the last pixel: rectangles that
// only share an edge do not meet.
bool Meet(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

COLORREF ScreenPixel(vcl::TPoint P) {
  vcl::WindowDC screen(nullptr);
  return GetPixel(screen.Get(), P.X, P.Y);
}

// Copies what the screen shows at R, so anything lying over the windows is in the picture too. R
// is in screen coordinates, and its top left corner becomes pixel (0, 0) of the bitmap.
void SaveScreen(const TRect& R, const std::wstring& FileName) {
  vcl::TBitmap picture(R.Width(), R.Height(), vcl::pf32bit);
  vcl::WindowDC screen(nullptr);
  BitBlt(picture.Canvas()->Handle(), 0, 0, R.Width(), R.Height(), screen.Get(), R.Left, R.Top,
         SRCCOPY);
  picture.SaveToFile(kova_test::OutputPath(FileName));
}

// Each test starts with a hidden form holding two empty docks. A test adds its toolbars, gives
// each a dock or floats it, then shows the form and calls Settle before it reads rectangles or
// pixels.
class ToolbarWindowShot : public testing::Test {
 protected:
  void SetUp() override {
    Form = new vcl::TForm(nullptr);
    Form->SetCaption(L"Toolbars");
    Form->SetBounds(60, 60, 420, 260);
    Top = AddDock(dpTop);
    Left = AddDock(dpLeft);
  }
  void TearDown() override {
    // The form has no owner, so it is deleted here. The docks and toolbars were created with the
    // form as their owner and go with it.
    delete Form;
    kova_test::PumpMessages();
  }

  TTBDock* AddDock(TTBDockPosition Position) {
    auto* dock = new TTBDock(Form);
    dock->SetPosition(Position);
    dock->SetParent(Form);
    return dock;
  }

  // The toolbar comes back owned by the form but without a parent: the caller docks it with
  // SetParent or makes it float.
  TTBCustomToolbar* AddToolbar(const vcl::String& Caption, std::initializer_list<const wchar_t*> Items) {
    auto* bar = new TTBCustomToolbar(Form);
    bar->SetCaption(Caption);
    for (const wchar_t* caption : Items) {
      auto* item = new TTBCustomItem(nullptr);
      item->SetCaption(caption);
      bar->Items()->Add(item);
    }
    return bar;
  }

  // Lets the windows paint and the compositor show them.
  static void Settle() {
    // The condition holds only once 500 ms have passed, so messages are pumped for that long even
    // when nothing is left to paint.
    const DWORD end = GetTickCount() + 500;
    kova_test::PumpUntil([end] { return GetTickCount() >= end; }, 1000);
  }

  vcl::TForm* Form = nullptr;
  TTBDock* Top = nullptr;
  TTBDock* Left = nullptr;
};

TEST_F(ToolbarWindowShot, TwoDockedToolbarsAndAFloatingOne) {
  TTBCustomToolbar* standard = AddToolbar(L"Standard", {L"New", L"Open", L"Save"});
  standard->SetParent(Top);
  TTBCustomToolbar* format = AddToolbar(L"Format", {L"Bold", L"Italic", L"Under"});
  format->SetParent(Left);
  TTBCustomToolbar* tools = AddToolbar(L"Tools", {L"Find", L"Replace", L"Spell"});
  // The form spans 60 to 480 across, so a window starting at 520 leaves a gap of 40 pixels beside
  // it.
  tools->SetFloatingPosition({520, 90});
  tools->SetFloating(true);
  Form->Show();
  Settle();

  TTBFloatingWindowParent* floating = tools->FloatingWindowParent();
  // Fatal, because the lines below use the pointer.
  ASSERT_NE(floating, nullptr);
  ASSERT_TRUE(IsWindowVisible(floating->Handle()));
  EXPECT_TRUE(IsWindowVisible(tools->Handle()));
  const TRect floatingRect = WindowScreenRect(floating->Handle());
  const TRect formRect = WindowScreenRect(Form->Handle());
  const TRect topRect = WindowScreenRect(Top->Handle());
  const TRect leftRect = WindowScreenRect(Left->Handle());
  EXPECT_FALSE(Meet(floatingRect, topRect));
  EXPECT_FALSE(Meet(floatingRect, leftRect));
  EXPECT_FALSE(Meet(floatingRect, formRect));
  EXPECT_EQ(tools->CurrentDock(), nullptr);

  EXPECT_EQ(standard->CurrentDock(), Top);
  EXPECT_EQ(format->CurrentDock(), Left);
  EXPECT_TRUE(IsWindowVisible(standard->Handle()));
  EXPECT_TRUE(IsWindowVisible(format->Handle()));
  EXPECT_TRUE(Inside(WindowScreenRect(standard->Handle()), topRect));
  EXPECT_TRUE(Inside(WindowScreenRect(format->Handle()), leftRect));
  // The left dock lays its toolbar down its length, and begins below the top dock.
  EXPECT_GT(format->Height(), format->Width());
  EXPECT_GE(leftRect.Top, topRect.Bottom);

  // The smallest rectangle around both windows: with left edges at 60 and 520 it starts at 60 and
  // runs to the farther right edge.
  const TRect shot{std::min(formRect.Left, floatingRect.Left), std::min(formRect.Top, floatingRect.Top),
                   std::max(formRect.Right, floatingRect.Right),
                   std::max(formRect.Bottom, floatingRect.Bottom)};
  SaveScreen(shot, L"ToolbarWindowShot.bmp");
}

// Down a left dock the toolbar is as wide as its widest item: the client beside a narrower one
// shows the toolbar's background, as the item does.
TEST_F(ToolbarWindowShot, TheClientBesideANarrowItemIsPainted) {
  // The captions differ in length on purpose: the longer one sets the width and leaves a strip
  // beside the shorter.
  TTBCustomToolbar* format = AddToolbar(L"Format", {L"Bold", L"Underline"});
  format->SetParent(Left);
  Form->Show();
  Settle();
  const TRect bold = format->View()->Viewers(0)->BoundsRect();
  // Without a free strip the second sample would not fall on bare client area, and the comparison
  // would prove nothing.
  ASSERT_LT(bold.Right + 1, format->ClientWidth()) << "the item spans the client";
  const COLORREF inside = ScreenPixel(format->ClientToScreen({bold.Left + 1, bold.Top + 1}));
  // Right is exclusive, so this is the first column past the item, at half its height.
  const COLORREF beside = ScreenPixel(format->ClientToScreen({bold.Right, (bold.Top + bold.Bottom) / 2}));
  EXPECT_EQ(beside, inside);
}

}  // namespace
