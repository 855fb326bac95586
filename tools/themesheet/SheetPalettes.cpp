// The sheet's tool palettes and colour palettes, on a toolbar and in a popup menu, in the states
// a user sees: painted by their own viewers, so that the cells show what the theme makes of them.
#include <memory>

#include "Sheet.h"
#include "core/Kova.h"
#include "items/KovaToolPals.h"

namespace sheet {

using namespace kova;

namespace {

// Stands for a toolbar or a popup window: it answers its view type.
class TSheetViewWindow : public vcl::TWinControl {
 public:
  explicit TSheetViewWindow(int ViewType) : vcl::TWinControl(nullptr), FViewType(ViewType) {}

 protected:
  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == KM_GETVIEWTYPE) {
      Message.Result = FViewType;
      return;
    }
    vcl::TWinControl::Dispatch(Message);
  }

 private:
  int FViewType;
};

enum THot { hotNone, hotMouse, hotKeyboard };

struct TPaletteState {
  const wchar_t* Name;
  bool Enabled;
  THot Hot;
  bool Pushed, Selected;
  TPoint HotCell;
};

// The selected cell is always (1, 0).
const TPaletteState kStates[] = {
    {L"normal", true, hotNone, false, false, NoCell},
    {L"hot", true, hotMouse, false, false, {0, 0}},
    {L"pushed", true, hotMouse, true, false, {0, 0}},
    {L"selected", true, hotNone, false, true, NoCell},
    {L"selected hot", true, hotMouse, false, true, {1, 0}},
    {L"disabled", false, hotNone, false, true, NoCell},
    {L"disabled, keys", false, hotKeyboard, false, true, {0, 0}},
};

// One palette in a view of its own, as a toolbar or popup window shows it.
class TPaletteHost {
 public:
  TPaletteHost(int ViewType, tb::TTBViewStyle Style, TKovaCustomToolPalette* Palette)
      : FWindow(ViewType),
        FView(std::make_unique<tb::TTBView>(&FWindow, nullptr, &FRoot, Style)),
        FPalette(Palette) {
    FRoot.Add(Palette);
    FView->UpdatePositions();
  }
  TKovaToolViewer* Viewer() const { return static_cast<TKovaToolViewer*>(FView->Find(FPalette)); }
  vcl::TSize Size() const {
    const TRect r = Viewer()->BoundsRect();
    return {r.Width(), r.Height()};
  }

  void Show(const TPaletteState& State) {
    FPalette->SetEnabled(State.Enabled);
    if (State.Selected) FPalette->SetSelectedCell({1, 0});
    FView->UpdatePositions();
    TKovaToolViewer* viewer = Viewer();
    if (State.Hot == hotMouse) {
      FView->Select(viewer, true);
      TRect cell;
      const vcl::TSize size = Size();
      viewer->GetCellRect({0, 0, size.cx, size.cy}, State.HotCell.X, State.HotCell.Y, cell);
      viewer->MouseMove((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    } else if (State.Hot == hotKeyboard) {
      FView->Select(viewer, false);
      WORD key = VK_HOME;  // from no cell to the first
      viewer->KeyDown(key, 0);
    }
  }

  // Paints the viewer with its top left corner at R's.
  void Paint(TCanvas* Canvas, const TRect& R, bool Pushed) {
    HDC dc = Canvas->Handle();
    POINT old;
    SetViewportOrgEx(dc, R.Left, R.Top, &old);
    Canvas->SetFont(FView->Font());
    const vcl::TSize size = Size();
    TKovaToolViewer* viewer = Viewer();
    viewer->Paint(Canvas, {0, 0, size.cx, size.cy}, FView->Selected() == viewer, Pushed, true);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }

 private:
  TSheetViewWindow FWindow;
  TKovaRootItem FRoot{nullptr};  // frees the palette, after the view
  std::unique_ptr<tb::TTBView> FView;
  TKovaCustomToolPalette* FPalette;
};

using TPaletteFactory = std::function<TKovaCustomToolPalette*()>;

void PaletteCells(TSheet& Sheet, TKovaTheme* Theme, int ViewType, tb::TTBViewStyle Style,
                  const TPaletteFactory& MakePalette) {
  for (const TPaletteState& state : kStates) {
    TPaletteHost host(ViewType, Style, MakePalette());
    host.Show(state);
    const vcl::TSize size = host.Size();
    Sheet.Cell(state.Name, size.cx, size.cy, Theme->GetViewBackColor(ViewType),
               [&](TCanvas* C, const TRect& R) { host.Paint(C, R, state.Pushed); });
  }
}

}  // namespace

void PaintPaletteSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  const auto toolPalette = [Images] {
    auto* palette = new TKovaToolPalette(nullptr);
    palette->SetColCount(2);
    palette->SetImages(Images);
    return palette;
  };
  const auto colorPalette = [] { return new TKovaColorPalette(nullptr); };
  Sheet.Section(L"Tool palette (2 x 1 images): toolbar, then popup menu");
  PaletteCells(Sheet, Theme, VIEW_NORMALTOOLBAR, tb::tbvsToolbar, toolPalette);
  Sheet.NewLine();
  PaletteCells(Sheet, Theme, VIEW_POPUPMENU, tb::tbvsMenu, toolPalette);
  Sheet.Section(L"Colour palette (the default set; hot (0, 0), selected (1, 0)): toolbar");
  PaletteCells(Sheet, Theme, VIEW_NORMALTOOLBAR, tb::tbvsToolbar, colorPalette);
  Sheet.Section(L"Colour palette: popup menu");
  PaletteCells(Sheet, Theme, VIEW_POPUPMENU, tb::tbvsMenu, colorPalette);
}

}  // namespace sheet
