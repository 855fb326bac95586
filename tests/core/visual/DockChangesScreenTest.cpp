// An MDI frame with themed docks on the screen: after a toolbar docks or floats, what the screen
// shows is what a repaint of every window from scratch shows (nothing left over from where
// windows were), and a floating toolbar stays above its frame when the frame is clicked.
#include <gtest/gtest.h>

#include <string>

#include "core/Kova.h"
#include "core/visual/ScreenRig.h"
#include "tb/DockFixture.h"
#include "vcl/StdCtrls.h"
#include "vcl/ControlProbes.h"
#include "vcl/GdiHandles.h"
#include "vcl/TestPixels.h"

using namespace kova;
using namespace kova_test;

namespace {

std::string Narrow(const vcl::String& Text) { return std::string(Text.begin(), Text.end()); }

class TFrameForm : public vcl::TForm {
 public:
  VCL_CLASS(TFrameForm)
  explicit TFrameForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    BeginLoad();
    SetFormStyle(vcl::fsMDIForm);
    SetBounds(40, 40, 700, 500);
    EndLoad();
  }
};

class TChildForm : public vcl::TForm {
 public:
  VCL_CLASS(TChildForm)
  explicit TChildForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    BeginLoad();
    SetFormStyle(vcl::fsMDIChild);
    SetCaption(L"Child");
    SetBounds(10, 10, 360, 250);
    EndLoad();
  }
};

class DockChangesOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    Frame = vcl::Application->CreateForm<TFrameForm>();
    Top = AddThemedDock(Frame, tb::dpTop);
    Left = AddThemedDock(Frame, tb::dpLeft);
    Standard = AddToolbar(Top, L"Standard", 0);
    Formatting = AddToolbar(Top, L"Formatting", 1);
    Frame->Show();
    new TChildForm(Frame);
    Settle();
  }
  void TearDown() override {
    delete Frame;
    PumpMessages();
    SelectTheme(L"Default");
  }

  TKovaToolbar* AddToolbar(TKovaDock* Dock, const vcl::String& Name, int Row) {
    auto* toolbar = new TKovaToolbar(Frame);
    toolbar->SetName(Name);
    toolbar->SetCaption(Name);
    for (const wchar_t* caption : {L"&New", L"&Open", L"&Save", L"Cu&t", L"&Copy"}) {
      auto* item = new TKovaItem(nullptr);
      item->SetCaption(caption);
      toolbar->Items()->Add(item);
    }
    toolbar->SetDockRow(Row);
    toolbar->SetParent(Dock);
    return toolbar;
  }
  // Floats Standard over the child's caption.
  void FloatOverTheChild() {
    RECT child{};
    GetWindowRect(Frame->ActiveMDIChild()->Handle(), &child);
    Standard->SetFloatingPosition({child.left + 40, child.top + 2});
    Standard->SetFloating(true);
    Settle();
  }
  // The pixels of the frame where the screen differs from a repaint of every window.
  std::string StalePixels(const std::wstring& Name) {
    return StaleScreenPixels(Frame->Handle(), Name);
  }

  TFrameForm* Frame = nullptr;
  TKovaDock *Top = nullptr, *Left = nullptr;
  TKovaToolbar *Standard = nullptr, *Formatting = nullptr;
};

TEST_F(DockChangesOnScreen, DockingInANewTopRowLeavesNoCopyOverTheChild) {
  FloatOverTheChild();
  Standard->SetDockRow(2);
  Standard->SetCurrentDock(Top);
  EXPECT_EQ(StalePixels(L"DockedTop"), "");
}

TEST_F(DockChangesOnScreen, DockingInTheLeftDockRepaintsTheShiftedMDIArea) {
  FloatOverTheChild();
  Standard->SetCurrentDock(Left);
  EXPECT_EQ(StalePixels(L"DockedLeft"), "");
}

TEST_F(DockChangesOnScreen, FloatingFromTheFirstRowRepaintsTheRowsThatMoved) {
  Standard->SetFloatingPosition({500, 400});
  Standard->SetFloating(true);
  EXPECT_EQ(StalePixels(L"FloatedFromRow"), "");
}

// The pixels of Window's rectangle where the screen does not show what the window paints.
int PixelsCovered(HWND Window) {
  const vcl::TRect r = tb::WindowScreenRect(Window);
  auto painted = std::make_unique<vcl::TBitmap>(r.Width(), r.Height(), vcl::pf32bit);
  SendMessageW(Window, WM_PRINT, WPARAM(painted->Canvas()->Handle()),
               PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  auto screen = CaptureScreenRect(r);
  int covered = 0;
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x)
      if (PixelAt(*painted, x, y) != PixelAt(*screen, x, y)) ++covered;
  return covered;
}

// The themes are picked from a list on the frame by clicks, as the demo's user picks them.
TEST_F(DockChangesOnScreen, AFloatingToolbarStaysAboveItsFrameWhileThemesArePickedOnIt) {
  auto* list = new vcl::TListBox(Frame);
  list->SetAlign(vcl::alLeft);
  list->SetWidth(100);
  list->SetParent(Frame);
  ListThemes(list->Items());
  list->OnClick = [list](vcl::TObject*) {
    if (list->ItemIndex() >= 0) SelectTheme(list->Items()->Strings(list->ItemIndex()));
  };
  const vcl::TRect frame = tb::WindowScreenRect(Frame->Handle());
  Standard->SetFloatingPosition({frame.Right - 80, frame.Top + 120});
  Standard->SetFloating(true);
  Settle();
  HWND floating = Standard->FloatingWindowParent()->Handle();
  ASSERT_EQ(PixelsCovered(floating), 0);
  tb_test::TInput().MoveTo(list->ClientToScreen({20, 200})).Click();
  Settle();
  EXPECT_EQ(PixelsCovered(floating), 0) << "after a click on the list";
  const int rowHeight = int(SendMessageW(list->Handle(), LB_GETITEMHEIGHT, 0, 0));
  for (int pass = 0; pass < 2; ++pass)
    for (int row = 0; row < list->Items()->Count(); ++row) {
      const vcl::TPoint p = list->ClientToScreen({20, row * rowHeight + rowHeight / 2});
      tb_test::TInput().MoveTo(p).Click();
      Settle();
      EXPECT_EQ(PixelsCovered(floating), 0) << "after picking " << Narrow(CurrentThemeName());
    }
}

}  // namespace
