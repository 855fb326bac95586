// Editing the themed fields with scripted input: the edit control as the item sets it up, typed
// text tracked and committed or restored, the spin keys and wheel, the spin buttons on a toolbar
// and in a menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KovaNexus.h"
#include "items/KovaExtItems.h"
#include "tb/MenuFixture.h"

using namespace kova;
using namespace kova_test;
using vcl::String;
using vcl::TPoint;

namespace {

class FieldInput : public MenuTest {
 protected:
  // Makes an item without an owner, hands it to Parent and records what it accepts. The handler
  // refers to the fixture. The tests add their fields before MakeBar.
  template <class T>
  T* AddField(tb::TTBCustomItem* Parent, const String& Caption) {
    auto* item = new T(nullptr);
    item->SetCaption(Caption);
    // Each accepted text is followed by a semicolon, so one comparison checks the texts, their
    // order and their number. The flag is left as it arrives.
    item->OnAcceptText = [this](tb::TTBEditItem*, String& Text, bool&) {
      Accepted += Narrow(Text) + ";";
    };
    Parent->Add(item);
    return item;
  }
  TKovaEditItemViewer* ViewerOf(tb::TTBCustomItem* Item, tb::TTBView* View) {
    return dynamic_cast<TKovaEditItemViewer*>(View->Find(Item));
  }
  // The screen point of the spin viewer's button strip: its first column, in the upper or lower
  // half.
  static TPoint StripPoint(TKovaEditItemViewer* Viewer, bool Up) {
    // The right and bottom edges of the rectangle are exclusive, so Top + 2 and Bottom - 3 are
    // both the third row from their edge. The result is in screen coordinates; tests that call the
    // view directly convert it back to the bar's.
    const vcl::TRect& r = Viewer->BoundsRect();
    POINT p{r.Right - Viewer->GetIndentAfter(), Up ? r.Top + 2 : r.Bottom - 3};
    ClientToScreen(Viewer->View()->Window()->Handle(), &p);
    return {p.x, p.y};
  }
  // A wheel notch (or part of one) where the focus is, as the system sends it.
  static TStep WheelAtFocus(int Delta) {
    // The focus is read when the step runs, because the edit control does not exist yet while the
    // script is being built. The delta goes into the high word as a signed 16-bit value, so -240
    // travels as 0xFF10.
    return {[=] {
              MSG m{};
              m.hwnd = GetFocus();
              m.message = WM_MOUSEWHEEL;
              m.wParam = MAKEWPARAM(0, WORD(short(Delta)));
              return std::optional<MSG>(m);
            },
            ""};
  }
  // The viewer has an edit control only during an edit. The substitute text makes a comparison
  // fail readably instead of going through a null pointer.
  static String EditText(TKovaEditItemViewer* Viewer) {
    return Viewer->EditControl() ? Viewer->EditControl()->Text() : L"(not editing)";
  }
  std::string Accepted;
};

class ToolbarSpin : public FieldInput {
 protected:
  void SetUp() override {
    FieldInput::SetUp();
    Spin = AddField<TKovaSpinEditItem>(FRoot.get(), L"Spin");
    Spin->SetMaxValue(100);
    Spin->SetValue(5);
    // Attached after the maximum and the starting value are set, so Heard begins empty and holds
    // only what the test itself causes.
    Spin->OnValueChange = [this](TKovaCustomSpinEditItem*, double Value) {
      Heard += std::to_string(int(Value)) + ";";
    };
    MakeBar();
    Viewer = ViewerOf(Spin, FBar->View());
    ASSERT_NE(Viewer, nullptr);
  }
  // The press on the field starts the edit and the steps then act on it. The script has to end the
  // edit, by Enter, Tab, Esc or by removing the item.
  void EditWith(std::vector<TStep> Steps) {
    RunScript(std::move(Steps), [&] { PressBar(Spin); });
  }
  TKovaSpinEditItem* Spin = nullptr;
  TKovaEditItemViewer* Viewer = nullptr;
  std::string Heard;
};

TEST_F(ToolbarSpin, TheEditControlIsRightAlignedOnTheTextAreaWithAllSelected) {
  HWND atBegin = nullptr;
  Spin->OnBeginEdit = [&](tb::TTBEditItem*, tb::TTBEditItemViewer*, vcl::TEdit* Control) {
    atBegin = Control->Handle();
  };
  EditWith({Do([&] {
              auto* edit = dynamic_cast<TKovaEdit*>(Viewer->EditControl());
              ASSERT_NE(edit, nullptr);
              EXPECT_EQ(edit->Handle(), atBegin);  // made with its styles, not recreated
              EXPECT_TRUE(GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_RIGHT);
              EXPECT_EQ(edit->Text(), L"5");
              EXPECT_EQ(edit->SelLength(), 1);
              RECT placed;
              // GetWindowRect answers in screen coordinates. Mapping the two corners from the
              // screen (the null window) to the bar makes them comparable with the viewer's
              // bounds.
              GetWindowRect(edit->Handle(), &placed);
              MapWindowPoints(nullptr, FBar->Handle(), reinterpret_cast<POINT*>(&placed), 2);
              const int x = CurrentTheme->GetIntMetric(METRIC_EDIT_FRAME) +
                            CurrentTheme->GetIntMetric(METRIC_EDIT_TEXT_MARGIN_X);
              const int y = CurrentTheme->GetIntMetric(METRIC_EDIT_FRAME) +
                            CurrentTheme->GetIntMetric(METRIC_EDIT_TEXT_MARGIN_Y);
              const vcl::TRect b = Viewer->BoundsRect();
              EXPECT_EQ(vcl::TRect(placed),
                        vcl::TRect(b.Left + x, b.Top + y, b.Right - x - Viewer->GetIndentAfter(),
                                   b.Bottom - y));
            }),
            Key(VK_ESCAPE)});
}

TEST_F(ToolbarSpin, TypedTextIsTrackedAndEnterCommitsTheLastGoodValue) {
  struct TCase {
    const wchar_t* Typed;
    WORD Commit;
    const wchar_t* Text;
    const char* Heard;
  };
  // The cases share one item and build on each other: the 5 from SetUp comes back in the first,
  // and the 100 left by the third is the text that Esc keeps in the fourth. The edit opens with
  // all its text selected, so the first character typed replaces it. Each character that reads as
  // a number reports a value at once: 200 is heard as 2, 20 and then 100.
  const TCase cases[] = {
      {L"abc", VK_RETURN, L"5", ""},             // does not read: the last good value comes back
      {L"42", VK_TAB, L"42", "4;42;"},           // read as typed
      {L"200", VK_RETURN, L"100", "2;20;100;"},  // clamped while typing
      {L"7", VK_ESCAPE, L"100", "7;"},           // Esc leaves the text, not the tracked value
  };
  for (const TCase& c : cases) {
    Heard.clear();
    std::vector<TStep> steps;
    for (const wchar_t* p = c.Typed; *p; ++p) steps.push_back(Char(*p));
    steps.push_back(Key(c.Commit));
    EditWith(std::move(steps));
    EXPECT_EQ(Spin->Text(), c.Text) << Narrow(c.Typed);
    EXPECT_EQ(Heard, c.Heard) << Narrow(c.Typed);
  }
  // Accepted is not cleared between the cases. It has three texts for four edits because Esc
  // commits nothing, and the first is the restored 5, not abc.
  EXPECT_EQ(Accepted, "5;42;100;");
}

TEST_F(ToolbarSpin, ArrowKeysAndTheWheelStepWhileEditingAndShowTheNewText) {
  // Builds a step that compares the control with the item while the edit is still open. The
  // selection must span the whole text after every step, so typing next would replace it.
  auto expect = [&](const wchar_t* Text) {
    return Do([=, this] {
      EXPECT_EQ(EditText(Viewer), Text);
      EXPECT_EQ(Spin->Text(), Text);
      EXPECT_EQ(Viewer->EditControl()->SelLength(), int(wcslen(Text)));
    });
  };
  // From 5: Up gives 6, two Downs give 4 and a full notch gives 5. The first half notch only adds
  // to a remainder, the second completes it and gives 6. The double notch down takes two separate
  // steps to 4, which is why Heard also lists the 5 between them.
  EditWith({Key(VK_UP), expect(L"6"), Key(VK_DOWN), Key(VK_DOWN), expect(L"4"),
            WheelAtFocus(WHEEL_DELTA), expect(L"5"), WheelAtFocus(WHEEL_DELTA / 2), expect(L"5"),
            WheelAtFocus(WHEEL_DELTA / 2), expect(L"6"), WheelAtFocus(-2 * WHEEL_DELTA),
            expect(L"4"), Key(VK_ESCAPE)});
  EXPECT_EQ(Spin->Text(), L"4");  // the steps set the value as they went
  EXPECT_EQ(Heard, "6;5;4;5;6;5;4;");
}

TEST_F(ToolbarSpin, RemovingTheItemWhileEditingEndsTheEdit) {
  // No closing key follows, so the deletion itself has to end the edit. The pointer is cleared
  // afterwards because the item is gone.
  EditWith({Char(L'9'), Do([&] { delete Spin; })});
  Spin = nullptr;
  EXPECT_EQ(FBar->View()->ViewerCount(), 0);
}

TEST_F(ToolbarSpin, TheButtonsStepOnPressStartTheRepeatAndRunNothingOnRelease) {
  int clicks = 0;
  Spin->OnClick = [&](vcl::TObject*) { ++clicks; };
  auto* spinViewer = static_cast<TKovaSpinEditViewer*>(Viewer);
  const int w = Viewer->BoundsRect().Width(), b = Viewer->GetIndentAfter();
  // The button part is what lies left of the spin strip: it ends at column w - b - 1, and the
  // strip's first column, w - b, is no longer in it.
  EXPECT_TRUE(Viewer->IsPtInButtonPart(w - b - 1, 2));
  EXPECT_FALSE(Viewer->IsPtInButtonPart(w - b, 2));
  for (bool up : {true, false}) {
    TPoint p = StripPoint(Viewer, up);
    POINT client{p.X, p.Y};
    ScreenToClient(FBar->Handle(), &client);
    FBar->View()->MouseDown({}, {client.x, client.y});
    // The pushed part is 1 for the upper button, 2 for the lower and 0 for none. Capture and
    // repeat timer are checked between press and release; the release must drop the timer. One
    // press up and one down take the text from 5 to 6 and back.
    EXPECT_EQ(spinViewer->PushedPart(), up ? 1 : 2);
    ASSERT_NE(spinViewer->RepeatTimer(), nullptr);
    EXPECT_EQ(spinViewer->RepeatTimer()->Interval(), 400u);
    EXPECT_TRUE(spinViewer->RepeatTimer()->Running());
    EXPECT_EQ(FBar->View()->Capture(), Viewer);
    FBar->View()->MouseUp({client.x, client.y});
    EXPECT_EQ(spinViewer->PushedPart(), 0);
    EXPECT_EQ(spinViewer->RepeatTimer(), nullptr);
    EXPECT_EQ(Spin->Text(), up ? L"6" : L"5");
  }
  EXPECT_EQ(clicks, 0);
  // On a disabled item the same press must neither push a button nor change the value.
  Spin->SetEnabled(false);
  TPoint p = StripPoint(Viewer, true);
  POINT client{p.X, p.Y};
  ScreenToClient(FBar->Handle(), &client);
  FBar->View()->MouseDown({}, {client.x, client.y});
  EXPECT_EQ(spinViewer->PushedPart(), 0);
  EXPECT_EQ(Spin->Text(), L"5");
}

TEST_F(ToolbarSpin, TheWheelOverTheFieldStepsOncePerNotch) {
  const vcl::TRect& r = Viewer->BoundsRect();
  const vcl::TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  // The whole notch gives 6. The three thirds add up to one more notch, giving 7 only at the last
  // of them. The final turn of three notches down is taken in single steps through 6, 5 and 4.
  for (int delta :
       {WHEEL_DELTA, WHEEL_DELTA / 3, WHEEL_DELTA / 3, WHEEL_DELTA / 3, -WHEEL_DELTA * 3})
    FBar->View()->MouseWheel(delta, centre);
  EXPECT_EQ(Spin->Text(), L"4");
  EXPECT_EQ(Heard, "6;7;6;5;4;");
}

TEST_F(FieldInput, AMenuSpinStepsOnItsButtonsAndTheMenuStaysOpen) {
  tb::TTBCustomItem* file = Submenu(FRoot.get(), L"&File");
  auto* spin = AddField<TKovaSpinEditItem>(file, L"Spin");
  Add(file, L"E&xit");
  MakeBar();
  // The popup window is looked up when the step runs, since it does not exist while the script is
  // being built. Only the press carries the left button flag; on release the button is already up.
  auto strip = [&](bool Up, UINT Msg) {
    return TStep{[=, this] {
                   tb::TTBView* menu = FBar->View()->OpenPopupWindow()->View();
                   return std::optional<MSG>(MouseAt(Msg, StripPoint(ViewerOf(spin, menu), Up),
                                                     Msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0));
                 },
                 "File > Spin"};
  };
  // Up, down and up again leave the value at 1. The expected trail stays at the spin item after
  // each press and release, which shows that the menu did not close. The first Esc then closes the
  // popup and the second leaves the bar.
  RunScript({Release(file, "File > -"), Move(spin, "File > Spin"), strip(true, WM_LBUTTONDOWN),
             strip(true, WM_LBUTTONUP), strip(false, WM_LBUTTONDOWN), strip(false, WM_LBUTTONUP),
             strip(true, WM_LBUTTONDOWN), strip(true, WM_LBUTTONUP),
             Do([&] { EXPECT_EQ(spin->Text(), L"1"); }, "File > Spin"), Key(VK_ESCAPE, "File"),
             Key(VK_ESCAPE)},
            [&] { PressBar(file); });
  EXPECT_EQ(FClicked, "");
}

class EditField : public FieldInput {
 protected:
  void SetUp() override {
    FieldInput::SetUp();
    Edit = AddField<TKovaEditItem>(FRoot.get(), L"Edit");
    Edit->SetText(L"x");
    MakeBar();
  }
  void EditWith(std::vector<TStep> Steps) {
    RunScript(std::move(Steps), [&] { PressBar(Edit); });
  }
  TKovaEditItem* Edit = nullptr;
};

TEST_F(EditField, TheControlTakesTheItemsMaskAlignmentReadOnlyAndFont) {
  Edit->SetPasswordChar(L'*');
  Edit->SetAlignment(vcl::taCenter);
  Edit->FontSettings()->SetBold(tsTrue);
  HWND atBegin = nullptr;
  // Remembers the window as it was when the edit began. The same handle later shows that mask,
  // alignment and font did not need the control to be made again.
  Edit->OnBeginEdit = [&](tb::TTBEditItem*, tb::TTBEditItemViewer*, vcl::TEdit* Control) {
    atBegin = Control->Handle();
  };
  std::vector<std::string> changes;
  Edit->OnChange = [&](vcl::TObject* Sender, const String& Text) {
    EXPECT_EQ(Sender, Edit);
    changes.push_back(Narrow(Text));
  };
  TKovaEditItemViewer* viewer = ViewerOf(Edit, FBar->View());
  EditWith({Do([&] {
              HWND control = viewer->EditControl()->Handle();
              EXPECT_EQ(control, atBegin);
              const LONG style = GetWindowLongW(control, GWL_STYLE);
              EXPECT_TRUE(style & ES_PASSWORD);
              EXPECT_TRUE(style & ES_CENTER);
              EXPECT_FALSE(style & ES_READONLY);
              EXPECT_EQ(SendMessageW(control, EM_GETPASSWORDCHAR, 0, 0), L'*');
              LOGFONTW font{};
              // WM_GETFONT returns only a handle; GetObject reads the weight behind it.
              GetObjectW(HFONT(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
              EXPECT_GE(font.lfWeight, FW_BOLD);
            }),
            Char(L'a'), Char(L'b'), Key(VK_RETURN)});
  // The first character replaces the selected x, so the changes are a and ab, with no xa.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
  EXPECT_EQ(Edit->Text(), L"ab");

  // The second edit uses the same item and viewer, so read-only must take effect on an item that
  // has been edited before. The typed z is dropped and Enter leaves the text as it was.
  Edit->SetReadOnly(true);
  EditWith({Do([&] {
              EXPECT_TRUE(GetWindowLongW(viewer->EditControl()->Handle(), GWL_STYLE) & ES_READONLY);
            }),
            Char(L'z'), Key(VK_RETURN)});
  EXPECT_EQ(Edit->Text(), L"ab");
}

}  // namespace
