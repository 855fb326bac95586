// One session of the demo as a user has it, with real mouse and keyboard input in one running
// main form: the long menu walked to its end, units typed into the spin edit, the status panels,
// the undo list, the default colour and DP1's caption rotation; then each theme picked while a
// menu, a drop-down, the colour palette and a floating panel are open, each checked against a
// fresh paint of itself; then the form closed as a user closes it. No exception reaches the
// application's handler, and the GDI and USER objects of the process are back where they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoInput.h"
#include "core/KovaNexus.h"
#include "core/KovaViewers.h"
#include "demo/Unit1.h"
#include "demo/Unit2.h"
#include "framework/KovaUtils.h"
#include "items/FieldScript.h"
#include "support/GuiObjects.h"
#include "tb/TBGeometry.h"
#include "vcl/TestPixels.h"

using namespace kova_test;
using demo_test::TColorBar;
using tb_test::TInput;
using vcl::TPoint;
using vcl::TRect;

namespace {

constexpr const wchar_t* kThemes[] = {L"Stripes", L"OfficeXP", L"Default"};

// The window on the screen, then as it paints itself now, frame included. The system's own
// controls in it (Unchecked) are blanked in both: Wine prints their frames unlike it paints them.
struct TShownAndPainted {
  TShownAndPainted(HWND Wnd, const std::vector<HWND>& Unchecked) {
    const TRect r = tb::WindowScreenRect(Wnd);
    Painted = Printed(Wnd);
    Shown = ScreenPicture(r);
    for (HWND control : Unchecked) {
      const TRect c = tb::WindowScreenRect(control).Offsetted(-r.Left, -r.Top);
      for (vcl::TBitmap* picture : {Shown.get(), Painted.get()})
        PatBlt(picture->Canvas()->Handle(), c.Left, c.Top, c.Width(), c.Height(), BLACKNESS);
    }
  }
  int Differing() { return DifferentPixels(*Shown, *Painted); }
  std::unique_ptr<vcl::TBitmap> Shown, Painted;
};

// Both pictures stay in the test output.
void ReportStalePixels(HWND Wnd, const std::vector<HWND>& Unchecked, const std::wstring& Name) {
  TShownAndPainted pictures(Wnd, Unchecked);
  ADD_FAILURE() << Narrow(Name) << ": " << pictures.Differing()
                << " pixels on the screen are not what the window paints";
  pictures.Shown->SaveToFile(OutputPath(Name + L"Screen.bmp"));
  pictures.Painted->SaveToFile(OutputPath(Name + L"Printed.bmp"));
}

// The screen shows the window as it paints itself now: nothing stale of an earlier paint. The
// compositor shows a window a moment after it painted.
void ExpectShownAsItPaints(HWND Wnd, const std::wstring& Name,
                           const std::vector<HWND>& Unchecked = {}) {
  if (!PumpUntil([&] { return TShownAndPainted(Wnd, Unchecked).Differing() == 0; }, 3000))
    ReportStalePixels(Wnd, Unchecked, Name);
}

// The same inside a loop of a live script: asked again at its quiet moments.
TLiveScript::TStepFn ShownAsItPaints(std::function<HWND()> Window, std::wstring Name) {
  return [=, tries = 0]() mutable {
    const HWND wnd = Window();
    if (!wnd) {
      ADD_FAILURE() << Narrow(Name) << ": the window is gone";
      return true;
    }
    if (TShownAndPainted(wnd, {}).Differing() == 0) return true;
    if (++tries < 50) return false;
    ReportStalePixels(wnd, {}, Name);
    return true;
  };
}

// A popup's frame is the theme's border for its view, and the window fits the view inside it.
void ExpectPopupFramedByTheTheme(tb::TTBPopupWindow* Popup) {
  TPoint border;
  kova::CurrentTheme->GetViewBorderSize(kova::GetViewType(Popup->View()), border);
  const HWND wnd = Popup->Handle();
  EXPECT_EQ(tb_test::MeasuredFrame(wnd), TRect(border.X, border.Y, border.X, border.Y));
  const TRect r = tb::WindowScreenRect(wnd);
  EXPECT_EQ(r.Width(), Popup->View()->Size().cx + 2 * border.X);
  EXPECT_EQ(r.Height(), Popup->View()->Size().cy + 2 * border.Y);
}

class DemoScriptedSession : public testing::Test {
 protected:
  void TearDown() override {
    // A session that stopped half-way leaves its forms.
    if (Form1) {
      while (Form1->MDIChildCount()) delete Form1->MDIChildren(0);
      delete Form1;
    }
    kova::SelectTheme(L"Default");
    Settle();
    ForgetLiveScripts();
  }

  // As the program starts: the main form, then the first child window.
  void Start() {
    ASSERT_EQ(vcl::Application->MainForm(), nullptr);
    Form1 = vcl::Application->CreateForm<demo::TForm1>();
    vcl::Application->CreateForm<demo::TForm2>();
    Form1->Show();
    SetForegroundWindow(Form1->Handle());
    // At the demo's own width the colour button sits behind the formatting toolbar's chevron.
    Form1->SetClientSize(800, Form1->ClientHeight());
    Settle();
    Bar = std::make_unique<TColorBar>(Form1);
  }

  void LongMenuInOrder();
  void UnitsOfTheSpinEdit();
  void StatusPanels();
  void UndoRows();
  void DefaultColour();
  void CaptionRotation();
  void ThemesWithAMenuOpen();
  void ThemesWithADropDownOpen();
  void ThemesWithThePaletteOpen();
  void ThemesWithAFloatingPanel();
  void Exit();
  void Session();

  // Steps that pick each theme in turn through the demo's switcher while the popup of Toolbar
  // stays open, each checked in that popup, then close it.
  std::vector<TLiveScript::TStepFn> ThemesInOpenPopup(kova::TKovaToolbar* Toolbar,
                                                      const std::wstring& What);
  kova::TKovaEditItemViewer* SpinViewer() const {
    return dynamic_cast<kova::TKovaEditItemViewer*>(
        Form1->KovaToolbar2->View()->Find(Form1->KovaSpinEditItem1));
  }
  // Picks Row of the spin edit's unit list by real clicks.
  void PickUnit(int Row);
  TPoint OnFormattingBar(tb::TTBCustomItem* Item) const {
    return ScreenCentreOf(Item, Form1->KovaToolbar3->View());
  }

  demo::TForm1* Form1 = nullptr;
  std::unique_ptr<TColorBar> Bar;
};

// ---- The main form's parts -------------------------------------------------------------------

void DemoScriptedSession::LongMenuInOrder() {
  SCOPED_TRACE("the Long menu");
  tb::TTBCustomItem* last = Form1->mnLong->Items(79);
  auto lastShown = [&] {
    tb::TTBPopupWindow* popup = Form1->TBToolbar1->View()->OpenPopupWindow();
    tb::TTBItemViewer* viewer = popup ? popup->View()->Find(last) : nullptr;
    if (!viewer || !viewer->Shown()) return false;
    RECT client;
    GetClientRect(popup->Handle(), &client);
    return viewer->BoundsRect().Bottom <= client.bottom;
  };
  RunLive({live::Expect("Long > Item 1"), live::Do([&] {
             tb::TTBView* view = Form1->TBToolbar1->View()->OpenPopupWindow()->View();
             ASSERT_EQ(view->ViewerCount(), 80);
             for (int i = 0; i < 80; ++i)
               EXPECT_EQ(view->Viewers(i)->Item()->Caption(), L"Item " + std::to_wstring(i + 1));
             EXPECT_FALSE(lastShown());
             // Down through every entry, in order, to the last.
             for (int i = 1; i < 80; ++i) TInput().Key(VK_DOWN);
           }),
           live::Until([&] { return MenuState() == "Long > Item 80" && lastShown(); },
                       "walked down to Item 80"),
           live::Do([] { TInput().Key(VK_ESCAPE).Key(VK_ESCAPE); })},
          [] { TInput().KeyDown(VK_MENU).Key('L').KeyUp(VK_MENU); });
}

void DemoScriptedSession::PickUnit(int Row) {
  kova::TKovaComboBoxItem* units = Form1->KovaComboList3;
  tb::TTBView* bar = Form1->KovaToolbar2->View();
  RunLive({live::Do([=, this] {
            kova::TKovaCustomListViewer* viewer =
                demo_test::OpenList(Form1->KovaToolbar2, units->List());
            ASSERT_NE(viewer, nullptr);
            TInput().MoveTo(demo_test::RowOnScreen(viewer, Row)).Click();
          })},
          [&] {
            const TRect& r = bar->Find(units)->BoundsRect();
            TInput().MoveTo(demo_test::OnScreen(bar, {r.Left + 10, r.Top + 8})).Click();
          });
}

void DemoScriptedSession::UnitsOfTheSpinEdit() {
  SCOPED_TRACE("the spin edit and its units");
  kova::TKovaSpinEditItem* spin = Form1->KovaSpinEditItem1;
  EXPECT_EQ(spin->Text(), L"10.00 mm");
  PickUnit(1);
  EXPECT_EQ(Form1->KovaComboList3->Text(), L"cm");
  EXPECT_EQ(spin->Postfix(), L"cm");
  EditLive(SpinViewer(), {TypeKeys("2 in"), PressKey(VK_RETURN)});
  EXPECT_EQ(spin->Text(), L"5.08 cm");

  PickUnit(0);
  EXPECT_EQ(spin->Postfix(), L"mm");
  EXPECT_EQ(spin->Text(), L"50.80 mm");
  EditLive(SpinViewer(), {TypeKeys("pi"), PressKey(VK_RETURN)});
  EXPECT_EQ(spin->Text(), L"3.14 mm");
  EXPECT_NEAR(spin->Value(), 3.14, 1e-9);

  // Stepped down from 0.2 by the down button: 0.1, then the word for zero.
  EditLive(SpinViewer(), {TypeKeys("0.2"), PressKey(VK_RETURN)});
  EXPECT_EQ(spin->Text(), L"0.20 mm");
  for (const wchar_t* shown : {L"0.10 mm", L"Auto"}) {
    TInput().MoveTo(FieldOnScreen(SpinViewer(), fsDownButton)).Click();
    EXPECT_TRUE(PumpUntil([&] { return spin->Text() == shown; }, 3000))
        << Narrow(spin->Text()) << " in place of " << Narrow(shown);
  }
  EXPECT_EQ(spin->Value(), 0);
}

void DemoScriptedSession::StatusPanels() {
  SCOPED_TRACE("the status panels");
  ASSERT_TRUE(Form1->KovaStatusBar->Panels()->Items(4)->Shown());
  EXPECT_EQ(demo_test::StatusPanelsEnabled(Form1), "111101");
  demo_test::ClickStatusPanel(Form1, 4, 10);
  EXPECT_TRUE(PumpUntil([&] { return demo_test::StatusPanelsEnabled(Form1) == "111111"; }, 3000))
      << demo_test::StatusPanelsEnabled(Form1);
  demo_test::ClickStatusPanel(Form1, 4, 25);
  EXPECT_TRUE(PumpUntil([&] { return demo_test::StatusPanelsEnabled(Form1) == "111101"; }, 3000))
      << demo_test::StatusPanelsEnabled(Form1);
  // The first two panels and the empty last one take clicks without a change.
  for (int panel : {0, 1, 5}) {
    ASSERT_GT(Form1->KovaStatusBar->Panels()->Items(panel)->BoundsRect().Width(), 20) << panel;
    demo_test::ClickStatusPanel(Form1, panel, 10);
  }
  Settle();
  EXPECT_EQ(demo_test::StatusPanelsEnabled(Form1), "111101");
}

void DemoScriptedSession::UndoRows() {
  SCOPED_TRACE("the undo list");
  const TPoint arrow = demo_test::ArrowOf(Form1->KovaToolbar2->View(), Form1->mnUndoItems);
  RunLive({live::Do([this] { EXPECT_EQ(Form1->UndoLabel->Caption(), L"Undo 1 Action"); }),
           live::Do([this] {
             kova::TKovaCustomListViewer* viewer =
                 demo_test::OpenList(Form1->KovaToolbar2, Form1->UndoList);
             ASSERT_NE(viewer, nullptr);
             TInput().MoveTo(demo_test::RowOnScreen(viewer, 2));
           }),
           live::Until([this] { return Form1->UndoLabel->Caption() == L"Undo 3 Actions"; },
                       "read Undo 3 Actions"),
           live::Do([] { TInput().Key(VK_ESCAPE).Key(VK_ESCAPE); })},
          [&] { TInput().MoveTo(arrow).Click(); });
  EXPECT_EQ(Form1->UndoLabel->Caption(), L"Undo 3 Actions");
  RunLive({live::Do([this] { EXPECT_EQ(Form1->UndoLabel->Caption(), L"Undo 1 Action"); }),
           live::Do([] { TInput().Key(VK_ESCAPE).Key(VK_ESCAPE); })},
          [&] { TInput().MoveTo(arrow).Click(); });
}

void DemoScriptedSession::DefaultColour() {
  SCOPED_TRACE("the colour drop-down");
  const TPoint button = OnFormattingBar(Form1->bColorButton);
  // Red first, so that choosing Default changes something.
  RunLive({live::Do([this] {
            TInput().MoveTo(demo_test::CellOfOpenPalette(Form1->ColorPalette, 0, 2, 18)).Click();
          })},
          [&] { TInput().MoveTo(button).Click(); });
  EXPECT_EQ(Form1->ColorPalette->Color(), vcl::clRed);
  EXPECT_FALSE(Form1->ClrDefault->Checked());
  EXPECT_TRUE(Bar->ShowsFilled(vcl::clRed)) << "the bar is not red";

  RunLive({live::Do([this] { TInput().MoveTo(ScreenCentreOf(Form1->ClrDefault)).Click(); })},
          [&] { TInput().MoveTo(button).Click(); });
  EXPECT_TRUE(Form1->ClrDefault->Checked());
  EXPECT_EQ(Form1->ColorPalette->Color(), vcl::clNone);
  EXPECT_EQ(Form1->bColorItem->Caption(),
            L"Current Color: " + Form1->ColorPalette->GetColorName(vcl::clNone));
  EXPECT_EQ(Form1->ColorCombo->Text(), Form1->ColorPalette->GetColorName(vcl::clNone));
  EXPECT_TRUE(Bar->ShowsDithered()) << "the bar is not dithered";
}

void DemoScriptedSession::CaptionRotation() {
  SCOPED_TRACE("DP1's caption rotation");
  kova::TKovaDockablePanel* dp1 = Form1->KovaDockablePanel1;
  // In the right dock the caption runs along the top.
  TRect frame = tb_test::MeasuredFrame(dp1->Handle());
  EXPECT_GT(frame.Top, frame.Left);
  kova::TKovaRadioButton* vert = Form1->CaptionRotationButtons[2];
  ASSERT_EQ(vert->Caption(), L"dpcrAlwaysVert");
  TInput().MoveTo(vert->ClientToScreen({8, vert->Height() / 2})).Click();
  EXPECT_TRUE(PumpUntil([&] { return dp1->CaptionRotation() == kova::dpcrAlwaysVert; }, 3000));
  Settle();
  EXPECT_TRUE(vert->Checked());
  EXPECT_FALSE(Form1->CaptionRotationButtons[0]->Checked());
  EXPECT_TRUE(dp1->IsCaptionVertical());
  // Turned: it runs down the left side.
  frame = tb_test::MeasuredFrame(dp1->Handle());
  EXPECT_GT(frame.Left, frame.Top);
  ExpectShownAsItPaints(dp1->Handle(), L"SessionDP1Vertical");
}

// ---- Theme switches with something open ------------------------------------------------------

std::vector<TLiveScript::TStepFn> DemoScriptedSession::ThemesInOpenPopup(
    kova::TKovaToolbar* Toolbar, const std::wstring& What) {
  std::vector<TLiveScript::TStepFn> steps;
  for (const wchar_t* theme : kThemes) {
    steps.push_back(live::Do([=, this] {
      ASSERT_NE(Toolbar->View()->OpenPopupWindow(), nullptr);
      Form1->KovaSwitcher->SetTheme(theme);
      EXPECT_EQ(kova::CurrentThemeName(), theme);
    }));
    steps.push_back(live::Do([=] {
      tb::TTBPopupWindow* popup = Toolbar->View()->OpenPopupWindow();
      ASSERT_NE(popup, nullptr) << "the theme switch closed the popup";
      ExpectPopupFramedByTheTheme(popup);
    }));
    steps.push_back(ShownAsItPaints(
        [=]() -> HWND {
          tb::TTBPopupWindow* popup = Toolbar->View()->OpenPopupWindow();
          return popup ? popup->Handle() : nullptr;
        },
        L"Session" + What + theme));
  }
  steps.push_back(live::Do([] { TInput().Key(VK_ESCAPE).Key(VK_ESCAPE); }));
  return steps;
}

void DemoScriptedSession::ThemesWithAMenuOpen() {
  SCOPED_TRACE("themes with the Edit menu open");
  std::vector<TLiveScript::TStepFn> steps = ThemesInOpenPopup(Form1->TBToolbar1, L"EditMenu");
  steps.insert(steps.begin(), live::Expect("Edit > -"));
  const TPoint edit = ScreenCentreOf(Form1->mnEdit, Form1->TBToolbar1->View());
  RunLive(std::move(steps), [&] { TInput().MoveTo(edit).Click(); });
}

void DemoScriptedSession::ThemesWithADropDownOpen() {
  SCOPED_TRACE("themes with the font list open");
  const TPoint arrow = demo_test::ArrowOf(Form1->KovaToolbar3->View(), Form1->lstFonts);
  RunLive(ThemesInOpenPopup(Form1->KovaToolbar3, L"FontList"),
          [&] { TInput().MoveTo(arrow).Click(); });
}

void DemoScriptedSession::ThemesWithThePaletteOpen() {
  SCOPED_TRACE("themes with the colour palette open");
  const TPoint button = OnFormattingBar(Form1->bColorButton);
  RunLive(ThemesInOpenPopup(Form1->KovaToolbar3, L"Colors"),
          [&] { TInput().MoveTo(button).Click(); });
}

void DemoScriptedSession::ThemesWithAFloatingPanel() {
  SCOPED_TRACE("themes picked in the list with DP3 floating");
  kova::TKovaDockablePanel* dp3 = Form1->KovaDockablePanel3;
  // Dragged by its caption into the middle of the form.
  const TRect panel = tb::WindowScreenRect(dp3->Handle());
  const TPoint caption{panel.Left + 20, panel.Top + 2 + GetSystemMetrics(SM_CYSMCAPTION) / 2};
  const TRect form = tb::WindowScreenRect(Form1->Handle());
  const TPoint middle{(form.Left + form.Right) / 2, (form.Top + form.Bottom) / 2};
  TInput().MoveTo(caption).Down().MoveTo({caption.X - 40, caption.Y}).MoveTo(middle).Up();
  ASSERT_TRUE(PumpUntil([&] { return dp3->Floating(); }, 3000)) << "DP3 did not float";
  Settle();
  vcl::TListBox* list = Form1->ListBox1;
  for (const wchar_t* theme : kThemes) {
    const int index = list->Items()->IndexOf(theme);
    ASSERT_GE(index, 0);
    RECT row;
    ASSERT_NE(SendMessageW(list->Handle(), LB_GETITEMRECT, WPARAM(index), LPARAM(&row)), LB_ERR);
    TInput().MoveTo(list->ClientToScreen({row.left + 10, (row.top + row.bottom) / 2})).Click();
    ASSERT_TRUE(PumpUntil([&] { return kova::CurrentThemeName() == theme; }, 3000))
        << "the click on " << Narrow(theme) << " picked no theme";
    Settle();
    ASSERT_TRUE(dp3->Floating());
    const HWND floating = dp3->FloatingWindowParent()->Handle();
    EXPECT_EQ(tb_test::MeasuredFrame(floating), tb::FloatingNonClient(dp3->FloatingFrame()));
    RECT client;
    GetClientRect(floating, &client);
    EXPECT_EQ(client.right, dp3->Width());
    EXPECT_EQ(client.bottom, dp3->Height());
    EXPECT_EQ(dp3->ClientWidth(), dp3->FloatingWidth());
    EXPECT_EQ(dp3->ClientHeight(), dp3->FloatingHeight());
    ExpectShownAsItPaints(floating, std::wstring(L"SessionFloatingDP3") + theme);
    // And each bar and panel of the form, docked or floating, with the status bar.
    for (int i = 0; i < Form1->ComponentCount(); ++i)
      if (auto* bar = dynamic_cast<tb::TTBCustomDockableWindow*>(Form1->Components(i));
          bar && bar->HandleAllocated() && IsWindowVisible(bar->Handle()))
        ExpectShownAsItPaints(bar->Handle(), L"Session" + bar->Name() + theme,
                              {Form1->ListBox1->Handle()});
    ExpectShownAsItPaints(Form1->KovaStatusBar->Handle(), std::wstring(L"SessionStatusBar") + theme,
                          {Form1->Edit1->Handle()});
  }
}

// ---- Exit --------------------------------------------------------------------------------------

void DemoScriptedSession::Exit() {
  SCOPED_TRACE("the exit");
  // Alt+F4, as a user closes the program; the main form's close ends the application.
  bool closed = false;
  vcl::TCloseAction action = vcl::caNone;
  Form1->OnClose = [&, handler = Form1->OnClose](vcl::TObject* Sender, vcl::TCloseAction& Action) {
    if (handler) handler(Sender, Action);
    closed = true;
    action = Action;
  };
  SetForegroundWindow(Form1->Handle());
  TInput().KeyDown(VK_MENU).Key(VK_F4).KeyUp(VK_MENU);
  EXPECT_TRUE(PumpUntil([&] { return closed; }, 5000)) << "Alt+F4 did not close the main form";
  EXPECT_EQ(action, vcl::caFree);
  EXPECT_TRUE(vcl::Application->Terminated());
  // Then the program frees the forms.
  while (Form1->MDIChildCount()) delete Form1->MDIChildren(0);
  delete Form1;
  Form1 = nullptr;
  Bar.reset();
  Settle();
  ForgetLiveScripts();  // the quit message of the close
}

// The whole session, from the program's start to its exit.
void DemoScriptedSession::Session() {
  Start();
  if (HasFatalFailure()) return;
  ASSERT_EQ(vcl::Application->MainForm(), Form1);
  LongMenuInOrder();
  UnitsOfTheSpinEdit();
  StatusPanels();
  UndoRows();
  DefaultColour();
  CaptionRotation();
  ThemesWithAMenuOpen();
  ThemesWithADropDownOpen();
  ThemesWithThePaletteOpen();
  ThemesWithAFloatingPanel();
  EXPECT_EQ(kova::CurrentThemeName(), L"Default");
  Exit();
  // The shared work bitmaps take their size at first use after a reset, which a setting change
  // makes: every count sees them fresh.
  kova::ResetWorkObjects();
  Settle();
}

TEST_F(DemoScriptedSession, WalksTheMainFormThenEachThemeWithSomethingOpenThenExits) {
  TExceptionCatcher exceptions;
  Session();
  ASSERT_FALSE(HasFailure());
  // What the system and the pack make once and keep (cached device contexts and fonts, the
  // visual styles' bitmaps, shared cursors) is there after the first session. The program
  // started again for the same session ends with the objects where the first one left them.
  std::vector<std::string> objectsBefore;
  const TGuiObjectCounts before = CountGuiObjects(&objectsBefore);
  Session();

  std::string thrown;
  for (const std::string& e : exceptions.Messages) thrown += "  " + e + "\n";
  EXPECT_TRUE(exceptions.Messages.empty()) << "exceptions reached the application:\n" << thrown;
  const TGuiObjectCounts after = CountGuiObjects();
  // Under Wine a count may also fall: a device context cached for a window that is gone now is
  // freed with its pen, brush, font and regions.
  EXPECT_TRUE(after.Gdi <= before.Gdi && after.User <= before.User)
      << "GDI " << before.Gdi << " -> " << after.Gdi << ", USER " << before.User << " -> "
      << after.User << ", objects that differ:\n"
      << GuiObjectsDifference(objectsBefore, ListGuiObjects());
}

}  // namespace
