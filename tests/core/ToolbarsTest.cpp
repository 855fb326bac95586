/*
 * Checks how themed toolbars look and behave while docked, floating or placed on a plain panel:
 * view type, colours, frame geometry, painting, close-button states, edge snapping, theme switches
 * and sizes. The tests run under the fixture's two recording themes, whose calls and plain fills
 * collect in the shared FrameScript(). A painting test builds a toolbar, pumps the pending
 * messages, clears the records, provokes one paint by a print or a message, and then reads the
 * records and pixels. That order matters, since a paint still pending at the clearing would be
 * counted with the provoked one.
 */
#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/ToolbarRig.h"

namespace kova_test {
namespace {

using namespace kova;

// View types are sets of bits, so a mismatch is easier to read in hex. The cast gives %X the
// unsigned value it requires, and 16 characters leave ample room for the 8 digits of a 32-bit
// number.
std::string Hex(int Value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%X", unsigned(Value));
  return text;
}

// ---- View type ------------------------------------------------------------------------------

enum TPlace { plDocked, plFloating, plOnPanel };

struct ViewTypeCase {
  TPlace Place;
  bool MenuBar, Resizable;
  TKovaItemTransparency Transparency;
  // The whole mask, compared for equality, so a bit too many fails the case just like a missing
  // one.
  int Expected;
};

// The table fixes when VIEW_OPAQUEITEMS appears: with itDisable in all three places, with itEnable
// in none, and with itAuto only on a panel. The plain toolbar with itAuto, for example, gives the
// bare normal type in a dock and normal | VIEW_OPAQUEITEMS on the panel.
TEST_F(ToolbarFixture, TheViewTypeTellsKindPlaceAndItemTransparency) {
  constexpr int normal = VIEW_NORMALTOOLBAR;
  const ViewTypeCase cases[] = {
      {plDocked, false, false, itAuto, normal},
      {plDocked, true, false, itAuto, VIEW_MENUBAR},
      {plDocked, false, true, itAuto, normal | VIEW_RESIZABLE},
      {plDocked, false, false, itEnable, normal},
      {plDocked, false, false, itDisable, normal | VIEW_OPAQUEITEMS},
      {plFloating, false, true, itAuto, normal | VIEW_FLOATING | VIEW_RESIZABLE},
      {plFloating, false, false, itEnable, normal | VIEW_FLOATING},
      {plFloating, true, false, itDisable, VIEW_MENUBAR | VIEW_FLOATING | VIEW_OPAQUEITEMS},
      {plOnPanel, false, false, itAuto, normal | VIEW_OPAQUEITEMS},
      {plOnPanel, true, false, itAuto, VIEW_MENUBAR | VIEW_OPAQUEITEMS},
      {plOnPanel, false, false, itEnable, normal},
      {plOnPanel, false, true, itDisable, normal | VIEW_RESIZABLE | VIEW_OPAQUEITEMS},
  };
  TProbe* panel = AddPanel(vcl::clYellow);
  int index = 0;
  for (const ViewTypeCase& c : cases) {
    TKovaToolbar* toolbar =
        AddToolbar(c.Place == plOnPanel ? static_cast<vcl::TWinControl*>(panel) : TopDock, L"T");
    toolbar->SetMenuBar(c.MenuBar);
    toolbar->SetResizable(c.Resizable);
    toolbar->SetItemTransparency(c.Transparency);
    // The position is set before the toolbar floats, so the window opens there rather than being
    // moved afterwards.
    if (c.Place == plFloating) {
      toolbar->SetFloatingPosition({300, 300});
      toolbar->SetFloating(true);
    }
    EXPECT_EQ(Hex(GetWindowViewType(toolbar)), Hex(c.Expected)) << "case " << index;
    // The viewers ask through the view.
    EXPECT_EQ(Hex(GetViewType(toolbar->View())), Hex(c.Expected)) << "case " << index;
    // The form owns the toolbars and they all take the name "T", so this one has to go before the
    // next round makes its successor.
    delete toolbar;
    ++index;
  }
}

TEST_F(ToolbarFixture, TheContentMarginsAreTheThemesForTheOrientationAskedFor) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  // Docked: the theme's floating margins for the floating orientation only.
  EXPECT_EQ(toolbar->View()->GetMargins(tb::tbvoFloating), TRect(4, 2, 4, 1));
  // The theme fills its margin set as {1, 2, 3, 4}, which is left, right, top, bottom; read as a
  // rectangle of left, top, right, bottom that becomes (1, 3, 2, 4).
  EXPECT_EQ(toolbar->View()->GetMargins(tb::tbvoHorizontal), TRect(1, 3, 2, 4));
  toolbar->SetFloatingPosition({300, 300});
  toolbar->SetFloating(true);
  // The toolbar floats now, yet the vertical question still gets the docked margins: the
  // orientation passed in decides, not the place the toolbar is in.
  EXPECT_EQ(toolbar->View()->GetMargins(tb::tbvoVertical), TRect(1, 3, 2, 4));
  EXPECT_EQ(toolbar->View()->GetMargins(tb::tbvoFloating), TRect(4, 2, 4, 1));
}

// ---- Effective colour -----------------------------------------------------------------------

TEST_F(ToolbarFixture, GetEffectiveColorAsksTheControlBeforeItsColor) {
  EXPECT_EQ(GetEffectiveColor(nullptr), vcl::clBtnFace);
  TProbe* plain = AddPanel(vcl::clRed);
  EXPECT_EQ(GetEffectiveColor(plain), vcl::clRed);

  // An answer with Result 0 does not count; a system colour comes back whole.
  vcl::TColor answer = vcl::clHighlight;
  // The handler captures this and the answer by reference, so changing the variable later changes
  // its reply without installing another handler.
  LRESULT result = 0;
  plain->OnMessage = [&](vcl::TMessage& M) {
    if (M.Msg != KM_GETEFFECTIVECOLOR) return false;
    // The step through uint32_t keeps a system colour, whose high bits are set, from being
    // sign-extended into the upper half of a 64-bit WPARAM.
    M.WParam = WPARAM(uint32_t(answer));
    M.Result = result;
    return true;
  };
  EXPECT_EQ(GetEffectiveColor(plain), vcl::clRed);
  result = 1;
  EXPECT_EQ(GetEffectiveColor(plain), vcl::clHighlight);

  vcl::TForm frame(nullptr);
  frame.SetFormStyle(vcl::fsMDIForm);
  frame.SetColor(vcl::clRed);
  EXPECT_EQ(GetEffectiveColor(&frame), vcl::clBtnFace);
}

TEST_F(ToolbarFixture, TheEffectiveColorFollowsColorPlaceAndTheme) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  // clNone means that the toolbar has no colour of its own and takes one from its place and theme.
  // Setting clNone again further down therefore undoes the red.
  EXPECT_EQ(toolbar->Color(), vcl::clNone);
  EXPECT_EQ(toolbar->EffectiveColor(), Answers().ToolbarColor);
  // Color() is clNone here, so the free function can get the theme's colour only from the
  // toolbar's own answer to it.
  EXPECT_EQ(GetEffectiveColor(toolbar), Answers().ToolbarColor);
  toolbar->SetColor(vcl::clRed);
  EXPECT_EQ(GetEffectiveColor(toolbar), vcl::clRed);
  toolbar->SetColor(vcl::clNone);
  EXPECT_EQ(GetEffectiveColor(toolbar), Answers().ToolbarColor);

  // Neither docked nor floating, it shows its parent's colour, and follows it.
  TProbe* panel = AddPanel(vcl::clYellow);
  toolbar->SetParent(panel);
  EXPECT_EQ(toolbar->EffectiveColor(), vcl::clYellow);
  panel->SetColor(vcl::clAqua);
  EXPECT_EQ(toolbar->EffectiveColor(), vcl::clAqua);
  toolbar->SetParent(TopDock);
  EXPECT_EQ(toolbar->EffectiveColor(), Answers().ToolbarColor);

  SelectTheme(L"FrameB");
  EXPECT_EQ(toolbar->EffectiveColor(), Answers(L"FrameB").ToolbarColor);

  // An MDI frame form shows the MDI client, not its own colour.
  vcl::TForm frame(nullptr);
  frame.SetFormStyle(vcl::fsMDIForm);
  frame.SetColor(vcl::clRed);
  toolbar->SetParent(&frame);
  EXPECT_EQ(toolbar->EffectiveColor(), vcl::clBtnFace);
  // The frame form is a local and is destroyed when the test body ends. The toolbar belongs to the
  // fixture's form, so it moves back to the dock before its parent goes.
  toolbar->SetParent(TopDock);
}

TEST_F(ToolbarFixture, ControlsOnTheToolbarTakeItsEffectiveColor) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  // Unlike the probes made by AddPanel, this one is given no colour, so what it reports is what
  // its parent hands down.
  auto* child = new TProbe(Form);
  child->SetBounds(0, 0, 10, 10);
  child->SetParent(toolbar);
  EXPECT_EQ(child->Color(), Answers().ToolbarColor);
  SelectTheme(L"FrameB");
  EXPECT_EQ(child->Color(), Answers(L"FrameB").ToolbarColor);
  toolbar->SetColor(vcl::clRed);
  EXPECT_EQ(child->Color(), vcl::clRed);

  // On a panel the children follow the panel's colour through the toolbar.
  toolbar->SetColor(vcl::clNone);
  TProbe* panel = AddPanel(vcl::clYellow);
  // The toolbar's red had to be cleared before this move: a colour of its own would win over the
  // panel's, and the yellow would not reach the child.
  toolbar->SetParent(panel);
  EXPECT_EQ(child->Color(), vcl::clYellow);
  panel->SetColor(vcl::clAqua);
  EXPECT_EQ(child->Color(), vcl::clAqua);
}

// ---- The docked frame -----------------------------------------------------------------------

struct DockedFrameCase {
  // Left picks the left dock, where the toolbar stands upright, instead of the top one. AllowDrag
  // is set on the dock, while the fields after it are set on the toolbar.
  bool Left, AllowDrag;
  tb::TTBDragHandleStyle Style;
  bool CloseButton;
  vcl::TFormBorderStyle Border;
};

TEST_F(ToolbarFixture, TheToolbarInfoDescribesTheDockedFrameAndItsGeometry) {
  const DockedFrameCase cases[] = {
      {false, true, tb::dhDouble, false, vcl::bsSingle},
      {false, true, tb::dhSingle, true, vcl::bsNone},
      {true, true, tb::dhNone, false, vcl::bsSingle},
      {true, true, tb::dhNone, true, vcl::bsSingle},
      {false, false, tb::dhDouble, true, vcl::bsSingle},
  };
  int index = 0;
  for (const DockedFrameCase& c : cases) {
    TKovaDock* dock = c.Left ? LeftDock : TopDock;
    dock->SetAllowDrag(c.AllowDrag);
    TKovaToolbar* toolbar = AddToolbar(dock, L"T");
    toolbar->SetDragHandleStyle(c.Style);
    toolbar->SetCloseButtonWhenDocked(c.CloseButton);
    toolbar->SetBorderStyle(c.Border);
    TToolbarDrawInfo info;
    toolbar->GetToolbarInfo(info);
    const std::string name = "case " + std::to_string(index);
    EXPECT_EQ(info.WindowHandle, toolbar->Handle()) << name;
    EXPECT_EQ(info.ViewType, GetWindowViewType(toolbar)) << name;
    EXPECT_EQ(info.IsVertical, c.Left) << name;
    EXPECT_EQ(info.AllowDrag, c.AllowDrag) << name;
    EXPECT_EQ(info.DragHandleStyle, int(c.Style)) << name;
    EXPECT_EQ(info.BorderStyle, c.Border == vcl::bsSingle ? 1 : 0) << name;
    EXPECT_EQ(info.ClientWidth, toolbar->ClientWidth()) << name;
    EXPECT_EQ(info.ClientHeight, toolbar->ClientHeight()) << name;
    // The close button needs both flags. The last case asks for one in a dock that does not allow
    // dragging and gets state 0, while the fourth has it even with the handle style dhNone.
    EXPECT_EQ(info.CloseButtonState, c.AllowDrag && c.CloseButton ? CLOSE_PRESENT : 0u) << name;
    // The record carries the theme's border size whatever the border style: the bsNone case also
    // reads (2, 2), and only BorderStyle tells that no border is drawn.
    EXPECT_EQ(info.BorderSize, Answers().DockedBorder) << name;

    // The frame is the layer's table, which the theme's drag handle size agrees with.
    tb::TTBDockedFrame frame;
    // Filled from the case and not from the record under test, so an error in GetToolbarInfo
    // cannot slip into the expected geometry too.
    frame.Vertical = c.Left;
    frame.AllowDrag = c.AllowDrag;
    frame.DragHandleStyle = c.Style;
    frame.CloseButtonWhenDocked = c.CloseButton;
    EXPECT_EQ(tb_test::MeasuredFrame(toolbar->Handle()), tb::DockedNonClient(frame)) << name;
    EXPECT_EQ(GetDragHandleSize(info), tb::DragHandleSize(frame)) << name;
    delete toolbar;
    // The docks belong to the fixture and are shared by the cases, so the permission is put back
    // for whoever uses this dock next.
    dock->SetAllowDrag(true);
    ++index;
  }
}

TEST_F(ToolbarFixture, TheDockedCloseButtonIsHotUnderThePointer) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  toolbar->SetCloseButtonWhenDocked(true);
  PumpMessages();
  const TRect r = tb::WindowScreenRect(toolbar->Handle());
  FrameScript().ClearCalls();
  // The hit code in WParam says what the pointer is over; the point, in screen coordinates, is 6
  // pixels in from the window's top left corner, where a toolbar in the top dock has its close
  // button.
  SendMessageW(toolbar->Handle(), WM_NCMOUSEMOVE, tb::HT_TB_CLOSE,
               MAKELPARAM(r.Left + 6, r.Top + 6));
  ASSERT_FALSE(FrameScript().Toolbars.empty());
  // One message may cause more than one paint, so the last record is read: it holds the state the
  // window ends up showing.
  EXPECT_EQ(FrameScript().Toolbars.back().Info.CloseButtonState, CLOSE_PRESENT | CLOSE_HOT);
  // The records are not cleared before this message. If it caused no repaint, the last one would
  // still be the hot one and the next check would fail.
  SendMessageW(toolbar->Handle(), WM_NCMOUSELEAVE, 0, 0);
  EXPECT_EQ(FrameScript().Toolbars.back().Info.CloseButtonState, CLOSE_PRESENT);
}

// What DrawToolbarNonClient is handed and what the frame shows: the toolbar's colour, the
// dock's colour under a theme that does not fill with the toolbar's own, or the dock's
// background under a theme that paints docks.
TEST_F(ToolbarFixture, TheDockedFrameIsPaintedByTheThemeOverTheRightGround) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  PumpMessages();
  const int w = toolbar->Width(), h = toolbar->Height();
  // Sample points: handleX lies 4 pixels past the 2 pixel border, inside the drag handle; borderX
  // is the last column, in the right border; half the height keeps clear of the top and bottom
  // borders.
  const int handleX = 2 + 4, borderX = w - 1, midY = h / 2;

  FrameScript().ClearCalls();
  auto image = PrintWindowImage(toolbar->Handle());
  ASSERT_EQ(FrameScript().Toolbars.size(), 1u);
  // A reference into the recorded vector: the second print adds a record, which may move the
  // others, so it must not be used after that.
  const TToolbarCall& call = FrameScript().Toolbars[0];
  EXPECT_EQ(call.R, TRect(0, 0, w, h));
  EXPECT_EQ(call.Brush, Answers().ToolbarColor);
  EXPECT_FALSE(call.Hollow);
  // The theme fills only the handle. The border pixel therefore shows what the toolbar laid down
  // before calling the theme, and the handle pixel shows the brush it passed.
  EXPECT_EQ(PixelAt(*image, borderX, midY), Answers().ToolbarColor);
  EXPECT_EQ(PixelAt(*image, handleX, midY), Answers().ToolbarColor);
  SaveIfFailed(*image, L"ToolbarFrameOwnColor");

  // The theme looks its answers up again at each call, so the next print sees the change without a
  // theme switch. Only the ground under the frame changes; the brush for the handle keeps the
  // toolbar's colour.
  Answers().NcOwnColor = false;
  image = PrintWindowImage(toolbar->Handle());
  // The dock has no colour of its own: it shows the form's.
  EXPECT_EQ(PixelAt(*image, borderX, midY), Form->Color());
  EXPECT_EQ(PixelAt(*image, handleX, midY), Answers().ToolbarColor);
  SaveIfFailed(*image, L"ToolbarFrameDockColor");
}

TEST_F(ToolbarFixture, ADockBackgroundContinuesUnderTheToolbarsFrameAndClient) {
  Answers().DockThemed = true;
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  toolbar->SetDockPos(80);  // the dock's stripe at x 100..103 runs through the toolbar
  PumpMessages();
  // Without this the stripe could miss the toolbar, and a background that is drawn shifted would
  // go unnoticed.
  ASSERT_GT(toolbar->Left() + toolbar->Width(), 104);
  toolbar->Invalidate();  // painted afresh, not copied from the kept picture
  FrameScript().ClearCalls();
  auto image = PrintWindowImage(toolbar->Handle());
  ASSERT_FALSE(FrameScript().Toolbars.empty());
  // A hollow brush tells the theme not to fill, since a fill would cover the dock's background
  // already lying under the frame.
  EXPECT_TRUE(FrameScript().Toolbars[0].Hollow);
  // The items paint nothing of their own here: the whole window is the dock's background.
  std::string wrong;
  // The three rows cross the top border, the middle and the bottom border, so frame and client are
  // both compared with the dock.
  for (int y : {0, toolbar->Height() / 2, toolbar->Height() - 1})
    for (int x = 0; x < image->Width(); ++x) {
      // Converts an image column to a dock column: with the toolbar at 80, image columns 20 to 23
      // are the dock's 100 to 103 and must show the stripe. Wrong pixels are collected so that a
      // failure lists them together.
      const int dockX = toolbar->Left() + x;
      const vcl::TColor expected =
          dockX >= 100 && dockX < 104 ? Answers().DockStripe : Answers().DockColor;
      if (PixelAt(*image, x, y) != expected)
        wrong += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    }
  EXPECT_EQ(wrong, "");
  SaveIfFailed(*image, L"ToolbarOverDockBackground");
  // The background is drawn transparently over it, told where the dock is.
  ASSERT_FALSE(FrameScript().Backgrounds.empty());
  const TBackgroundCall& background = FrameScript().Backgrounds[0];
  EXPECT_TRUE(background.Transparent);
  // The dock's rectangle is expected in the toolbar's client coordinates. The toolbar's client
  // area starts to the right of and below the dock's origin, so the left and top come out
  // negative.
  const vcl::TPoint own = toolbar->ClientOrigin(), docks = TopDock->ClientOrigin();
  EXPECT_EQ(background.DockRect, vcl::Bounds(docks.X - own.X, docks.Y - own.Y,
                                             TopDock->ClientWidth(), TopDock->ClientHeight()));
}

// ---- The client background ------------------------------------------------------------------

TEST_F(ToolbarFixture, TheBackgroundIsTheThemesInTheEffectiveColor) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  PumpMessages();
  toolbar->Invalidate();  // painted afresh, not copied from the kept picture
  FrameScript().ClearCalls();
  auto image = PrintWindowImage(toolbar->Handle());
  const TRect client = toolbar->ClientRect();
  // Once over the whole client, not per item; the erase paints nothing.
  ASSERT_EQ(FrameScript().Backgrounds.size(), 1u);
  const TBackgroundCall& background = FrameScript().Backgrounds[0];
  EXPECT_EQ(background.PaintRect, client);
  EXPECT_EQ(background.ClipRect, client);
  EXPECT_EQ(background.Color, Answers().ToolbarColor);
  EXPECT_FALSE(background.Transparent);
  EXPECT_EQ(background.ViewType, GetWindowViewType(toolbar));
  const TRect first = toolbar->View()->Viewers(0)->BoundsRect();
  // Under the first item (which paints nothing itself) and beyond the last one.
  const TRect frame = tb_test::MeasuredFrame(toolbar->Handle());
  // The image starts at the window's corner and viewer bounds at the client's, so the frame's left
  // and top are added to get from one to the other.
  EXPECT_EQ(PixelAt(*image, frame.Left + first.Left + 1, frame.Top + 1), Answers().ToolbarColor);
  // The right border takes the last two columns, so Width() - 3 is the last column of the client
  // area, beyond the items.
  EXPECT_EQ(PixelAt(*image, image->Width() - 3, frame.Top + 1), Answers().ToolbarColor);
  SaveIfFailed(*image, L"ToolbarBackground");
}

// Each item restyles the canvas font (bold for the default item): a font is made once per
// setting, never again in a later paint.
TEST_F(ToolbarFixture, ARepaintMakesNoFonts) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T", 4);
  // Makes the second of the four items the default one, so a paint has to change to bold and back
  // between items.
  toolbar->Items()->Items(1)->SetOptions(toolbar->Items()->Items(1)->Options() | tb::tboDefault);
  PumpMessages();
  // The first print may still create the fonts it needs. The count is taken after it, so the three
  // prints that follow have to manage with the existing ones.
  PrintWindowImage(toolbar->Handle());
  const int created = vcl::FontHandlesCreated();
  for (int i = 0; i < 3; ++i) PrintWindowImage(toolbar->Handle());
  EXPECT_EQ(vcl::FontHandlesCreated(), created);
}

TEST_F(ToolbarFixture, OnAPanelTheToolbarShowsThePanelBehindItsItems) {
  TProbe* panel = AddPanel(vcl::clYellow);
  TKovaToolbar* toolbar = AddToolbar(panel, L"T");
  PumpMessages();
  // Outside a dock the toolbar has no frame at all, so image and client coordinates coincide and
  // the pixel checks below need no offset.
  EXPECT_EQ(tb_test::MeasuredFrame(toolbar->Handle()), TRect());
  FrameScript().ClearCalls();
  auto image = PrintWindowImage(toolbar->Handle());
  ASSERT_FALSE(FrameScript().Backgrounds.empty());
  EXPECT_TRUE(FrameScript().Backgrounds[0].Transparent);
  // There is no dock to describe, which the theme is told by an empty rectangle.
  EXPECT_EQ(FrameScript().Backgrounds[0].DockRect, TRect());
  EXPECT_EQ(PixelAt(*image, 0, 0), vcl::clYellow);
  EXPECT_EQ(PixelAt(*image, image->Width() - 1, image->Height() - 1), vcl::clYellow);
  const TRect first = toolbar->View()->Viewers(0)->BoundsRect();
  EXPECT_EQ(PixelAt(*image, first.Left + 1, first.Top + 1), vcl::clYellow);
  SaveIfFailed(*image, L"ToolbarOnPanel");
}

// ---- The floating window -------------------------------------------------------------------

struct FloatingFrameCase {
  bool ShowCaption, CloseButton, Resizable;
};

TEST_F(ToolbarFixture, TheFloatingFrameIsTheLayersGeometryWithTheThemesBorder) {
  const FloatingFrameCase cases[] = {{true, true, true}, {true, false, false}, {false, true, true}};
  int index = 0;
  for (const FloatingFrameCase& c : cases) {
    TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
    toolbar->SetShowCaption(c.ShowCaption);
    toolbar->SetCloseButton(c.CloseButton);
    toolbar->SetResizable(c.Resizable);
    toolbar->SetFloatingPosition({300, 300});
    toolbar->SetFloating(true);
    tb::TTBFloatingWindowParent* floating = toolbar->FloatingWindowParent();
    // Later tests reach this class by static_cast, which checks nothing; here it is established
    // that a themed toolbar floats in a themed window.
    ASSERT_TRUE(dynamic_cast<TKovaFloatingWindowParent*>(floating));
    // The theme's border for the floating view type: 3, and 4 when resizable.
    const int border = Answers().FloatingBorder + (c.Resizable ? 1 : 0);
    EXPECT_EQ(toolbar->GetFloatingBorderSize(), vcl::TPoint(border, border)) << "case " << index;
    // The expected frame comes from the layer's own calculation, fed with the theme's border and
    // the case's flags. The caption height is read from the system, because it depends on the
    // user's settings.
    tb::TTBFloatingFrame frame;
    frame.BorderSize = {border, border};
    frame.ShowCaption = c.ShowCaption;
    frame.CloseButton = c.CloseButton;
    frame.Resizable = c.Resizable;
    frame.SmallCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    EXPECT_EQ(tb_test::MeasuredFrame(floating->Handle()), tb::FloatingNonClient(frame))
        << "case " << index;
    delete toolbar;
    ++index;
  }
}

TEST_F(ToolbarFixture, ASwitchWhileFloatingGivesTheFloatingWindowTheNewBorderAtOnce) {
  TKovaToolbar* toolbar = AddFloatingToolbar(L"T");
  tb::TTBFloatingWindowParent* floating = toolbar->FloatingWindowParent();
  const vcl::TSize client{toolbar->ClientWidth(), toolbar->ClientHeight()};
  // The floating toolbar is resizable by default, which adds one to the theme's border: 3 + 1 = 4
  // under FrameA and 6 + 1 = 7 under FrameB.
  EXPECT_EQ(tb_test::MeasuredFrame(floating->Handle()).Left, 4);
  SelectTheme(L"FrameB");
  // Measured without pumping messages first: the new frame has to be in place when SelectTheme
  // returns.
  EXPECT_EQ(tb_test::MeasuredFrame(floating->Handle()).Left, 7);
  EXPECT_EQ(tb_test::MeasuredFrame(floating->Handle()).Bottom, 7);
  // The window grows around its contents: the wider border is added outside, and the client area
  // keeps the size it had before the switch.
  EXPECT_EQ(vcl::TSize(floating->ClientWidth(), floating->ClientHeight()), client);
}

TEST_F(ToolbarFixture, TheFloatingFrameIsPaintedByTheThemeFromItsRecord) {
  TKovaToolbar* toolbar = AddFloatingToolbar(L"Float");
  auto* floating = static_cast<TKovaFloatingWindowParent*>(toolbar->FloatingWindowParent());
  FrameScript().ClearCalls();
  auto image = PrintWindowImage(floating->Handle());
  ASSERT_EQ(FrameScript().Floatings.size(), 1u);
  const TFloatingCall& call = FrameScript().Floatings[0];
  const TFloatingDrawInfo& info = call.Info;
  EXPECT_EQ(call.R, TRect(0, 0, floating->Width(), floating->Height()));
  EXPECT_EQ(info.ParentHandle, floating->Handle());
  EXPECT_EQ(info.WindowHandle, toolbar->Handle());
  EXPECT_EQ(Hex(info.ViewType), Hex(VIEW_NORMALTOOLBAR | VIEW_FLOATING | VIEW_RESIZABLE));
  EXPECT_EQ(info.ClientWidth, floating->ClientWidth());
  EXPECT_EQ(info.ClientHeight, floating->ClientHeight());
  EXPECT_TRUE(info.ShowCaption);
  EXPECT_EQ(info.BorderSize, vcl::TPoint(4, 4));
  EXPECT_EQ(info.CloseButtonState, CLOSE_PRESENT);
  // A full paint asks for all three parts in one call. The theme here fills only when the border
  // is among them, so the pixel checks below rely on that bit.
  EXPECT_EQ(info.RedrawPart, REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON);
  EXPECT_EQ(info.CaptionText, L"Float");
  EXPECT_EQ(info.IsActive, !floating->InactiveCaption());
  // The brush holds the toolbar's colour; the theme here fills the frame with it.
  EXPECT_EQ(call.Brush, toolbar->EffectiveColor());
  EXPECT_EQ(PixelAt(*image, 1, image->Height() / 2), toolbar->EffectiveColor());
  EXPECT_EQ(PixelAt(*image, image->Width() - 1, image->Height() - 1), toolbar->EffectiveColor());
  SaveIfFailed(*image, L"FloatingFrame");

  toolbar->SetShowCaption(false);
  // This empties the vector that call and info refer into, so neither may be used from here on.
  FrameScript().ClearCalls();
  PrintWindowImage(floating->Handle());
  ASSERT_EQ(FrameScript().Floatings.size(), 1u);
  EXPECT_FALSE(FrameScript().Floatings[0].Info.ShowCaption);
  // The button sits in the caption, so hiding the caption takes it away too, though CloseButton
  // itself was not touched.
  EXPECT_EQ(FrameScript().Floatings[0].Info.CloseButtonState, 0u);
}

// A repaint of part of a frame, as the system asks for one when a covered part of a window
// shows again: that part gets the theme's frame, the rest keeps what the screen showed.
TEST_F(ToolbarFixture, APartialFrameRepaintPaintsThatPartOfTheFrameAndNoMore) {
  TKovaToolbar* docked = AddToolbar(TopDock, L"Docked");
  TKovaToolbar* floats = AddFloatingToolbar(L"Floats");
  PumpMessages();
  // Black is a colour neither frame uses, so a pixel that is still black was not repainted.
  const vcl::TColor spoiled = vcl::RGBColor(0, 0, 0);
  for (HWND wnd : {docked->Handle(), floats->FloatingWindowParent()->Handle()}) {
    const TRect window = tb::WindowScreenRect(wnd);
    const int w = window.Width(), h = window.Height();
    {
      // The device context covers the whole window, frame included, and the inner block gives it
      // up before the repaint is asked for.
      vcl::WindowDC dc(wnd, vcl::WindowDC::Whole);
      FillRect(dc.Get(), TRect(0, 0, w, h).Win(), HBRUSH(GetStockObject(BLACK_BRUSH)));
    }
    // The right half of the window, in client coordinates as RedrawWindow takes it.
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    const int ox = origin.x - window.Left, oy = origin.y - window.Top;
    // Subtracting the frame's offset turns window coordinates into client ones, so parts of the
    // frame lie outside the client's range. With a left border of 4 and a window 104 wide, the
    // right half runs from 48 to 100, and the top is minus the height of the upper frame.
    const RECT part{w / 2 - ox, -oy, w - ox, h - oy};
    // RDW_FRAME brings the non-client area into the repaint and works only together with
    // RDW_INVALIDATE. RDW_UPDATENOW has the painting done before the call returns, so the image
    // can be taken at once.
    RedrawWindow(wnd, &part, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // Taken from what the window shows. PrintWindowImage would have the whole frame drawn anew and
    // so hide which part the repaint had left alone.
    auto image = ScreenImage(wnd);
    const bool isDocked = wnd == docked->Handle();
    const vcl::TColor frame = isDocked ? Answers().ToolbarColor : floats->EffectiveColor();
    const char* name = isDocked ? "docked" : "floating";
    EXPECT_EQ(PixelAt(*image, w - 1, h / 2), frame) << name << ": the right border";
    EXPECT_EQ(PixelAt(*image, w - 1, h - 1), frame) << name << ": the bottom right corner";
    EXPECT_EQ(PixelAt(*image, 0, h / 2), spoiled) << name << ": the left border";
    SaveIfFailed(*image, isDocked ? L"PartialFrameDocked" : L"PartialFrameFloating");
  }
}

// Each step: the message, then the close-button state of the repaint it caused ("" for none).
TEST_F(ToolbarFixture, TheFloatingCloseButtonIsHotUnderThePointerAndRepaintsAlone) {
  TKovaToolbar* toolbar = AddFloatingToolbar(L"T");
  auto* floating = static_cast<TKovaFloatingWindowParent*>(toolbar->FloatingWindowParent());
  const TRect r = tb::WindowScreenRect(floating->Handle());
  // The same point goes with all the steps; for the non-client moves it is the hit code in WParam
  // that says whether the pointer is on the button.
  const LPARAM overButton = MAKELPARAM(r.Right - 6, r.Top + 6);
  struct Step {
    UINT Msg;
    WPARAM WParam;
    const char* Repaint;
  };
  // "4:3" is RedrawPart 4 with button state 3, the hot button, and "4:1" the same part with the
  // button cool again. The second step repeats the first and must paint nothing, and the later
  // ones try the different ways in which the button loses the pointer.
  const Step steps[] = {
      {WM_NCMOUSEMOVE, WPARAM(tb::HT_TB_CLOSE), "4:3"},
      {WM_NCMOUSEMOVE, WPARAM(tb::HT_TB_CLOSE), ""},
      {WM_NCMOUSEMOVE, WPARAM(tb::HT_TB_BORDER), "4:1"},
      {WM_NCMOUSEMOVE, WPARAM(tb::HT_TB_CLOSE), "4:3"},
      {WM_NCMOUSELEAVE, 0, "4:1"},
      {WM_NCMOUSEMOVE, WPARAM(tb::HT_TB_CLOSE), "4:3"},
      {WM_CAPTURECHANGED, 0, "4:1"},
      {WM_NCMOUSEMOVE, WPARAM(tb::HT_TB_CLOSE), "4:3"},
      {WM_MOUSEMOVE, 0, "4:1"},
  };
  int index = 0;
  for (const Step& step : steps) {
    FrameScript().ClearCalls();
    SendMessageW(floating->Handle(), step.Msg, step.WParam, overButton);
    std::string repaint;
    // The records are strung together, so a second paint in one step would give "4:34:3" and fail
    // the comparison.
    for (const TFloatingCall& call : FrameScript().Floatings)
      repaint +=
          std::to_string(call.Info.RedrawPart) + ":" + std::to_string(call.Info.CloseButtonState);
    EXPECT_EQ(repaint, step.Repaint) << "step " << index;
    ++index;
  }
}

// A press on the close button paints it pushed, over hot, until the pointer leaves it; the
// release away from it closes nothing.
TEST_F(ToolbarFixture, AHeldCloseButtonPaintsPushedOverHot) {
  TKovaToolbar* docked = AddToolbar(TopDock, L"Docked");
  docked->SetCloseButtonWhenDocked(true);
  TKovaToolbar* toolbar = AddFloatingToolbar(L"T");
  auto* floating = static_cast<TKovaFloatingWindowParent*>(toolbar->FloatingWindowParent());
  PumpMessages();
  const vcl::TPoint away{5, 5};
  auto press = [&](HWND Wnd, vcl::TPoint Button) {
    // Makes the button hot first, as a real pointer would; the paint this causes is dropped by the
    // clearing on the next line.
    SendMessageW(Wnd, WM_NCMOUSEMOVE, tb::HT_TB_CLOSE, MAKELPARAM(Button.X, Button.Y));
    FrameScript().ClearCalls();
    // The release is posted before the press is sent. A press that waits for the button to come up
    // finds it in the queue, whereas after SendMessageW it would be too late to supply it.
    PostMessageW(Wnd, WM_NCLBUTTONUP, HTNOWHERE, MAKELPARAM(away.X, away.Y));
    SendMessageW(Wnd, WM_NCLBUTTONDOWN, tb::HT_TB_CLOSE, MAKELPARAM(Button.X, Button.Y));
  };

  const TRect f = tb::WindowScreenRect(floating->Handle());
  press(floating->Handle(), {f.Right - 6, f.Top + 6});
  std::string states;
  for (const TFloatingCall& call : FrameScript().Floatings)
    states += std::to_string(call.Info.CloseButtonState) + " ";
  // The first paint must show 5, which is the 1 of a present button plus 4 for pushed, without the
  // 2 that marks it hot.
  EXPECT_EQ(states.substr(0, 2), "5 ");
  // The last paint no longer has the pushed bit, since the pointer ended at (5, 5), off the
  // button.
  EXPECT_EQ(FrameScript().Floatings.back().Info.CloseButtonState & CLOSE_PUSHED, 0u);
  EXPECT_TRUE(toolbar->Visible());

  const TRect d = tb::WindowScreenRect(docked->Handle());
  // A docked toolbar has its button at the left end and the floating window at the right end of
  // its caption, hence the different corner.
  press(docked->Handle(), {d.Left + 6, d.Top + 6});
  states.clear();
  for (const TToolbarCall& call : FrameScript().Toolbars)
    states += std::to_string(call.Info.CloseButtonState) + " ";
  EXPECT_EQ(states.substr(0, 2), "5 ");
  EXPECT_EQ(FrameScript().Toolbars.back().Info.CloseButtonState & CLOSE_PUSHED, 0u);
  EXPECT_TRUE(docked->Visible());
}

TEST_F(ToolbarFixture, TheHotCloseButtonCoolsWhenThePointerLeavesWithoutTellingIt) {
  TKovaToolbar* toolbar = AddFloatingToolbar(L"T");
  auto* floating = static_cast<TKovaFloatingWindowParent*>(toolbar->FloatingWindowParent());
  const TRect r = tb::WindowScreenRect(floating->Handle());
  // The real pointer is put outside the window, while the message below claims that it is over the
  // button.
  SetCursorPos(r.Right + 50, r.Bottom + 50);
  SendMessageW(floating->Handle(), WM_NCMOUSEMOVE, tb::HT_TB_CLOSE,
               MAKELPARAM(r.Right - 6, r.Top + 6));
  ASSERT_TRUE(floating->CloseButtonHover());
  // No leave message is sent. The window has to find out by itself, while messages are pumped,
  // that the pointer is elsewhere; the limit keeps a failure from hanging the run.
  EXPECT_TRUE(PumpUntil([&] { return !floating->CloseButtonHover(); }, 2000));
}

TEST_F(ToolbarFixture, SnapDistanceGoesToTheFloatingWindowAndIsNeverNegative) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  toolbar->SetSnapDistance(-5);
  EXPECT_EQ(toolbar->SnapDistance(), 0);
  toolbar->SetSnapDistance(12);
  toolbar->SetFloatingPosition({300, 300});
  toolbar->SetFloating(true);
  auto* floating = static_cast<TKovaFloatingWindowParent*>(toolbar->FloatingWindowParent());
  // The distance was set while the toolbar was still docked, so this shows that it is handed over
  // when the toolbar floats.
  EXPECT_EQ(floating->SnapDistance(), 12);
  toolbar->SetSnapDistance(7);
  EXPECT_EQ(floating->SnapDistance(), 7);
  // Docked, the floating window kept for later is left alone.
  toolbar->SetFloating(false);
  toolbar->SetSnapDistance(3);
  EXPECT_EQ(floating->SnapDistance(), 7);
  toolbar->SetFloating(true);
  // The pointer from before is still good because the toolbar floats again in the same window,
  // which now receives the 3 set while it was docked.
  EXPECT_EQ(floating->SnapDistance(), 3);
}

// Offsets from the work area's edges; the size change, if any; where the window ends up.
struct SnapCase {
  int DX, DY;  // from the left and top edges (negative: right and bottom edges)
  int Grow;
  // Same convention as above, except that a negative value only says which edge: the window is
  // then expected flush with the far edge, whatever the number.
  int ExpectedDX, ExpectedDY;
  const char* Name;
};

TEST_F(ToolbarFixture, AFloatingWindowMovedNearTheWorkAreasEdgesSnapsOntoThem) {
  TKovaToolbar* toolbar = AddFloatingToolbar(L"T");
  toolbar->SetSnapDistance(10);
  tb::TTBFloatingWindowParent* floating = toolbar->FloatingWindowParent();
  MONITORINFO monitor{};
  // GetMonitorInfoW fails unless the structure's size is filled in beforehand.
  monitor.cbSize = sizeof(monitor);
  const TRect start = tb::WindowScreenRect(floating->Handle());
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(start.Win(), MONITOR_DEFAULTTONEAREST), &monitor));
  const TRect work = monitor.rcWork;
  const int w = start.Width(), h = start.Height();
  // With a distance of 10, an offset of 9 snaps and 10 does not, so the limit itself is outside.
  // The "resized" case is as near as the first one but also grows by 20, and a change of size must
  // not snap.
  const SnapCase cases[] = {
      {6, 200, 0, 0, 200, "6 from the left"},
      {9, 200, 0, 0, 200, "9 from the left"},
      {10, 200, 0, 10, 200, "10 from the left"},
      {200, 6, 0, 200, 0, "6 from the top"},
      {-6, -6, 0, -1, -1, "6 from the right and the bottom"},
      {6, 200, 20, 6, 200, "resized"},
      {200, 200, 0, 200, 200, "far"},
  };
  for (const SnapCase& c : cases) {
    // A negative offset places the window's far edge that far inside the far edge.
    auto place = [](int Offset, int Low, int High, int Size) {
      // For -6 this gives High - Size - 6, which leaves the far edge 6 pixels short of the work
      // area's. Low is added because a work area need not begin at 0.
      return Offset >= 0 ? Low + Offset : High - Size + Offset;
    };
    auto expect = [](int Offset, int Low, int High, int Size) {
      return Offset >= 0 ? Low + Offset : High - Size;
    };
    floating->SetBounds(place(c.DX, work.Left, work.Right, w),
                        place(c.DY, work.Top, work.Bottom, h), w + c.Grow, h);
    const TRect r = tb::WindowScreenRect(floating->Handle());
    EXPECT_EQ(r.Left, expect(c.ExpectedDX, work.Left, work.Right, w)) << c.Name;
    EXPECT_EQ(r.Top, expect(c.ExpectedDY, work.Top, work.Bottom, h)) << c.Name;
    // Back to the starting place and size, so the next case again begins as a plain move, except
    // where it asks to grow.
    floating->SetBounds(start.Left, start.Top, w, h);
  }

  // The left edge wins over the right one when both are near.
  floating->SetBounds(work.Left + 3, start.Top, work.Width() - 5, h);
  // The call above changed the width and so did not snap; this one only moves. The window is 5
  // narrower than the work area and 2 from its left edge, which leaves 3 on the right, so both
  // edges are within the distance of 10.
  floating->SetBounds(work.Left + 2, start.Top, work.Width() - 5, h);
  EXPECT_EQ(tb::WindowScreenRect(floating->Handle()).Left, work.Left);
}

// ---- Theme changes --------------------------------------------------------------------------

TEST_F(ToolbarFixture, AThemeChangeSuspendsTheLayoutUntilItEnds) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  const int width = toolbar->Width();
  // The two phases are sent by hand because SelectTheme would run through both, leaving no moment
  // between them to look at the layout.
  vcl::TMessage begin{KM_THEMECHANGE, TCC_BEGINUPDATE, 1, 0};
  vcl::TMessage end{KM_THEMECHANGE, TCC_ENDUPDATE, 1, 0};
  static_cast<vcl::TObject*>(toolbar)->Dispatch(begin);
  static_cast<vcl::TObject*>(toolbar)->Dispatch(begin);  // told twice, resumed once
  auto* item = new TKovaItem(nullptr);
  item->SetCaption(L"Three");
  toolbar->Items()->Add(item);
  // The item is already in the list, but the suspended layout has not made room for it.
  EXPECT_EQ(toolbar->Width(), width);
  static_cast<vcl::TObject*>(toolbar)->Dispatch(end);
  const int grown = toolbar->Width();
  EXPECT_GT(grown, width);
  // Resumed: the next change lays out at once; an end without a beginning is harmless.
  toolbar->Items()->Delete(toolbar->Items()->IndexOf(item));
  EXPECT_EQ(toolbar->Width(), width);
  static_cast<vcl::TObject*>(toolbar)->Dispatch(end);
  EXPECT_EQ(toolbar->Width(), width);
}

TEST_F(ToolbarFixture, ItemTransparencyRepaintsEvenWhenUnchanged) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T");
  PumpMessages();
  // Establishes that nothing waits to be painted, so the update region found below can only come
  // from the setter. GetUpdateRect merely asks here and validates nothing.
  ASSERT_FALSE(GetUpdateRect(toolbar->Handle(), nullptr, FALSE));
  // itAuto is the value the toolbar already has, so the repaint cannot depend on a change.
  toolbar->SetItemTransparency(itAuto);
  EXPECT_TRUE(GetUpdateRect(toolbar->Handle(), nullptr, FALSE));
}

// A switch between two themes paints every toolbar, dock and floating window once, frames
// included; a theme with another floating border resizes the floating window meanwhile.
TEST_F(ToolbarFixture, AThemeSwitchRepaintsEachWindowOnce) {
  TKovaToolbar* top1 = AddToolbar(TopDock, L"Top1");
  TKovaToolbar* top2 = AddToolbar(TopDock, L"Top2", 3);
  TKovaToolbar* left = AddToolbar(LeftDock, L"Left");
  TKovaToolbar* floating = AddFloatingToolbar(L"Floating");
  TProbe* panel = AddPanel(vcl::clYellow);
  TKovaToolbar* onPanel = AddToolbar(panel, L"OnPanel");
  PumpMessages();
  // The counter replaces the window procedures of the controls it watches and restores them when
  // it is destroyed. It is a local, so that happens before TearDown deletes the form and the
  // controls with it.
  TPaintCounter counter;
  counter.Watch(top1, "Top1");
  counter.Watch(top2, "Top2");
  counter.Watch(left, "Left");
  counter.Watch(floating, "Floating");
  counter.Watch(floating->FloatingWindowParent(), "FloatingWindow");
  counter.Watch(onPanel, "OnPanel");
  counter.Watch(TopDock, "TopDock");
  counter.Watch(LeftDock, "LeftDock");
  // FrameA is current at the start, so this goes there and back: the floating border grows in the
  // first switch and shrinks in the second.
  for (const wchar_t* theme : {L"FrameB", L"FrameA"}) {
    // Paints left over from the setup or the previous round are worked off before the counts
    // return to zero.
    PumpMessages();
    counter.Reset();
    SelectTheme(theme);
    PumpMessages();
    // Paints/frame paints, sorted by name. A docked toolbar has a frame to paint, but the floating
    // one leaves that to its window and the one on the panel has none, hence their 0; the docks
    // get no frame paint either.
    EXPECT_EQ(counter.Report(),
              "Floating 1/0; FloatingWindow 1/1; Left 1/1; LeftDock 1/0; OnPanel 1/0; Top1 1/1; "
              "Top2 1/1; TopDock 1/0; ")
        << "to " << Narrow(theme);
  }
}

// ---- Sizes that change at run time ----------------------------------------------------------

// A caption that gets longer re-measures its item: the docked toolbar grows in its row rather
// than pushing items behind its chevron.
TEST_F(ToolbarFixture, ADockedToolbarGrowsWhenACaptionGetsLonger) {
  TKovaToolbar* toolbar = AddToolbar(TopDock, L"T", 3);
  PumpMessages();
  const int width = toolbar->Width();
  toolbar->Items()->Items(0)->SetCaption(L"A much longer caption");
  PumpMessages();
  EXPECT_GT(toolbar->Width(), width);
  for (int i = 0; i < toolbar->View()->ViewerCount(); ++i) {
    const tb::TTBItemViewer* v = toolbar->View()->Viewers(i);
    // Only the chevron may be hidden: that proves both that no item was moved behind it and that
    // it is not needed.
    EXPECT_EQ(v->Shown(), v->Item() != toolbar->ChevronItem()) << "viewer " << i;
  }
}

// Minimum sizes beyond what a window can be are bounded by it, in a toolbar and in its dock.
TEST_F(ToolbarFixture, HugeMinimumItemSizesAreBoundedByTheLargestWindow) {
  const int maxWidth = GetSystemMetrics(SM_CXMAXTRACK), maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  // 100000 is merely too large, while INT_MAX would overflow as soon as a margin or border were
  // added to it before the bounding.
  for (int huge : {100000, INT_MAX}) {
    TKovaToolbar* toolbar = AddToolbar(TopDock, L"Huge", 1);
    toolbar->SetShrinkMode(tb::tbsmNone);  // runs past the dock's end rather than hiding it
    auto* item = static_cast<TKovaItem*>(toolbar->Items()->Items(0));
    item->SetMinWidth(huge);
    item->SetMinHeight(huge);
    PumpMessages();
    const TRect r = toolbar->View()->Viewers(0)->BoundsRect();
    EXPECT_EQ(r.Width(), maxWidth) << huge;
    EXPECT_EQ(r.Height(), maxHeight) << huge;
    EXPECT_GE(TopDock->Height(), maxHeight) << huge;
    // The dock adds the toolbar's borders to the bounded item, so its height is a little above the
    // maximum; the 20 leaves room for that but not for a size that escaped the bound.
    EXPECT_LT(TopDock->Height(), maxHeight + 20) << huge;
    // The next round reuses the name, and its dock height must come from its own toolbar alone.
    delete toolbar;
  }
}

}  // namespace
}  // namespace kova_test
