// Where the demo's parts are on the screen, for real input aimed at them, and what the screen
// shows of them: the rows of an open list, the cells of an open palette, the status panels and
// the colour button's bar.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/Unit1.h"
#include "tb/DockFixture.h"
#include "tb/TBMenuLoop.h"
#include "vcl/ControlProbes.h"

namespace demo_test {

inline vcl::TPoint OnScreen(tb::TTBView* View, vcl::TPoint P) {
  POINT p{P.X, P.Y};
  ClientToScreen(View->Window()->Handle(), &p);
  return {p.x, p.y};
}

// The arrow part at the right edge of a split or drop-down item's viewer.
inline vcl::TPoint ArrowOf(tb::TTBView* View, tb::TTBCustomItem* Item) {
  const vcl::TRect& r = View->Find(Item)->BoundsRect();
  return OnScreen(View, {r.Right - 4, (r.Top + r.Bottom) / 2});
}

// The viewer of List in the open popup of Bar's view.
inline kova::TKovaCustomListViewer* OpenList(kova::TKovaToolbar* Bar, kova::TKovaCustomList* List) {
  tb::TTBPopupWindow* popup = Bar->View()->OpenPopupWindow();
  if (!popup) return nullptr;
  return dynamic_cast<kova::TKovaCustomListViewer*>(popup->View()->Find(List));
}

// The centre of Row of an open list viewer, on screen.
inline vcl::TPoint RowOnScreen(kova::TKovaCustomListViewer* Viewer, int Row) {
  const vcl::TRect& r = Viewer->BoundsRect();
  const int y =
      r.Top + (Row - Viewer->FirstVisibleRow()) * Viewer->RowHeight() + Viewer->RowHeight() / 2;
  return OnScreen(Viewer->View(), {r.Left + 20, y});
}

// The centre of a cell of an open palette (tool-box popups show cells of the image size + 6).
inline vcl::TPoint CellOfOpenPalette(tb::TTBCustomItem* Palette, int Col, int Row, int CellSize) {
  for (tb::TTBView* view : tb::TTBMenuLoop::Current()->OpenViews()) {
    tb::TTBItemViewer* viewer = view->Find(Palette);
    if (!viewer) continue;
    const vcl::TRect r = viewer->BoundsRect();
    return view->Window()->ClientToScreen(
        {r.Left + Col * CellSize + CellSize / 2, r.Top + Row * CellSize + CellSize / 2});
  }
  ADD_FAILURE() << "the palette is not open";
  return {};
}

// A click on the status bar's panel Index, Dx pixels right of its left edge; clicks at different
// places make no double click.
inline void ClickStatusPanel(demo::TForm1* Form, int Index, int Dx) {
  kova::TKovaStatusPanel* panel = Form->KovaStatusBar->Panels()->Items(Index);
  const vcl::TRect r = panel->BoundsRect();
  tb_test::TInput()
      .MoveTo(Form->KovaStatusBar->ClientToScreen({r.Left + Dx, (r.Top + r.Bottom) / 2}))
      .Click();
}

// "1" for each enabled status panel, "0" for each disabled one, in order.
inline std::string StatusPanelsEnabled(demo::TForm1* Form) {
  std::string s;
  kova::TKovaStatusPanels* panels = Form->KovaStatusBar->Panels();
  for (int i = 0; i < panels->Count(); ++i) s += panels->Items(i)->Enabled() ? '1' : '0';
  return s;
}

// The bar the colour button's handler draws under its image: where the handler last drew it,
// and what the screen shows there.
class TColorBar {
 public:
  explicit TColorBar(demo::TForm1* Form) : FForm(Form), FRect(std::make_shared<vcl::TRect>()) {
    kova::TKovaSubmenuItem* button = Form->bColorButton;
    button->OnDrawImage = [rect = FRect, handler = button->OnDrawImage](
                              tb::TTBCustomItem* Item, tb::TTBItemViewer* Viewer,
                              vcl::TCanvas* Canvas, const vcl::TRect& R, vcl::TPoint Offset,
                              int Flags) {
      *rect = R.Offsetted(Offset.X, Offset.Y);
      rect->Top = rect->Bottom - 4;
      handler(Item, Viewer, Canvas, R, Offset, Flags);
    };
    Form->KovaToolbar3->Invalidate();
    kova_test::PumpUntilQuiet();
  }
  // In the button's own coordinates.
  const vcl::TRect& Rect() const { return *FRect; }

  // Four pixels one inside the bar's frame, then the frame's corner.
  std::vector<vcl::TColor> Pixels() const {
    tb::TTBItemViewer* viewer = FForm->KovaToolbar3->View()->Find(FForm->bColorButton);
    const vcl::TPoint at = FForm->KovaToolbar3->ClientToScreen(
        {viewer->BoundsRect().Left + FRect->Left, viewer->BoundsRect().Top + FRect->Top});
    HDC screen = GetDC(nullptr);
    std::vector<vcl::TColor> pixels;
    for (int x = 0; x < 4; ++x)
      pixels.push_back(vcl::TColor(GetPixel(screen, at.X + 2 + x, at.Y + 1)));
    pixels.push_back(vcl::TColor(GetPixel(screen, at.X, at.Y)));
    ReleaseDC(nullptr, screen);
    return pixels;
  }
  // Waits for the screen to show the bar as Wanted says (the X server shows drawing a moment
  // after Wine hands it over).
  bool Shows(const std::function<bool(const std::vector<vcl::TColor>&)>& Wanted) const {
    return kova_test::PumpUntil([&] { return Wanted(Pixels()); }, 3000);
  }
  bool ShowsFilled(vcl::TColor Color) const {
    return Shows([Color](const std::vector<vcl::TColor>& Pixels) {
      for (vcl::TColor p : Pixels)
        if (p != Color) return false;
      return true;
    });
  }
  // A shadow frame around face and shadow pixels in turn.
  bool ShowsDithered() const {
    const vcl::TColor face = vcl::ColorToRGB(vcl::clBtnFace);
    const vcl::TColor shadow = vcl::ColorToRGB(vcl::clBtnShadow);
    return Shows([&](const std::vector<vcl::TColor>& Pixels) {
      for (size_t x = 0; x < 3; ++x)
        if ((Pixels[x] != face && Pixels[x] != shadow) || Pixels[x] == Pixels[x + 1]) return false;
      return Pixels[4] == shadow;
    });
  }

 private:
  demo::TForm1* FForm;
  std::shared_ptr<vcl::TRect> FRect;
};

}  // namespace demo_test
