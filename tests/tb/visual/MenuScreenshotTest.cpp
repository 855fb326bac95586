// Menus on a real screen: a menu bar with a menu and a submenu open and an edit item editing,
// checked on the screen's pixels and kept as a picture in the test output.
#include <gtest/gtest.h>

#include "tb/MenuFixture.h"
#include "tb/TBText.h"
#include "vcl/TestPixels.h"

using namespace tb;
using namespace kova_test;

namespace {

class MenuScreen : public MenuTest {};

TEST_F(MenuScreen, AMenuBarWithASubmenuOpenAndAnEditItemEditing) {
  TTBCustomItem* file = Submenu(FRoot.get(), L"&File");
  Submenu(FRoot.get(), L"&Edit");
  Submenu(FRoot.get(), L"&View");
  Add(file, L"&New");
  Add(file, L"&Open...");
  TTBCustomItem* recent = Submenu(file, L"&Recent files");
  Add(file, L"E&xit");
  Add(recent, L"Report.txt");
  Add(recent, L"Notes.txt");
  auto* find = new TTBEditItem(nullptr);
  find->SetCaption(L"&Find");
  find->SetEditCaption(L"&Find:");
  find->SetText(L"notes");
  find->SetEditWidth(90);
  recent->Add(find);
  FForm->SetBounds(40, 40, 460, 300);
  MakeBar();

  RunScript(
      {Release(file, "File > -"), Do([] { TTBMenuLoop::Current()->SetShowDelay(0); }),
       Move(recent, "File > Recent files > -"), Move(find, "File > Recent files > Find"),
       Press(find), Char(L'm'), Char(L'e'), Char(L'n'), Char(L'u'), Do([&] {
         vcl::Application->ProcessMessages();
         UpdateWindow(FForm->Handle());
         // Rotated text on the form, beside the menus.
         HDC dc = GetDC(FForm->Handle());
         SelectObject(dc, MenuFont()->Handle());
         SetBkMode(dc, TRANSPARENT);
         DrawRotatedText(dc, L"&Rotated caption", {400, 40, 440, 250}, DT_CENTER | DT_VCENTER);
         ReleaseDC(FForm->Handle(), dc);
         // Wine hands a window's drawing to the X server when the thread looks at its
         // messages; the compositor shows it a moment later.
         MSG none;
         PeekMessageW(&none, nullptr, 0, 0, PM_NOREMOVE);
         Sleep(200);

         TTBPopupWindow* menu = FBar->View()->OpenPopupWindow();
         TTBPopupWindow* submenu = menu->View()->OpenPopupWindow();
         auto* viewer = dynamic_cast<TTBEditItemViewer*>(submenu->View()->Find(find));
         ASSERT_TRUE(viewer && viewer->Editing());
         HWND control = viewer->EditControl()->Handle();
         EXPECT_EQ(viewer->EditControl()->Text(), L"menu");
         RECT r;
         GetWindowRect(control, &r);
         const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
         EXPECT_EQ(WindowFromPoint(centre), control);
         // The open menu's item under the pointer is highlighted; the submenu's frame is
         // the system's.
         vcl::TRect opener = menu->View()->Find(recent)->BoundsRect();
         POINT p{opener.Left + 3, (opener.Top + opener.Bottom) / 2};
         ClientToScreen(menu->Handle(), &p);
         EXPECT_EQ(ScreenPixel({p.x, p.y}), vcl::ColorToRGB(vcl::clHighlight));
         RECT frame;
         GetWindowRect(submenu->Handle(), &frame);
         BOOL flat = FALSE;
         SystemParametersInfoW(SPI_GETFLATMENU, 0, &flat, 0);
         EXPECT_EQ(ScreenPixel({frame.left, frame.top + 10}),
                   vcl::ColorToRGB(flat ? vcl::clBtnShadow : vcl::cl3DLight));

         RECT all;
         GetWindowRect(FForm->Handle(), &all);
         UnionRect(&all, &all, &frame);
         SaveScreen(all, L"MenuScreenshot");
       }),
       Key(VK_ESCAPE, "File > Recent files > Find"), Key(VK_ESCAPE, "File > Recent files"),
       Key(VK_ESCAPE, "File"), Key(VK_ESCAPE)},
      [&] { PressBar(file); });
  EXPECT_EQ(find->Text(), L"notes");
}

}  // namespace
