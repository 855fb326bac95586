// The sheet's window frames: docked toolbars and panels, floating windows, popups and docks.
// Non-client painters work in window coordinates, so each cell moves the origin to its corner
// and keeps the client area out of the clipping, as the windows do.
#include "Sheet.h"
#include "vcl/GdiHandles.h"

namespace sheet {

using namespace kova;

namespace {

// Around non-client cells: a colour no theme part uses, so that their edges show.
constexpr TColor kNonClientPad = 0xC0F0FF;

// The cell's corner becomes (0, 0) and the clipping is put back when the painting is done.
class TWindowOrigin {
 public:
  // Saves the clipping and the origin before changing either. GetClipRgn copies into a region that
  // already exists, which is why an empty one is created first.
  TWindowOrigin(TCanvas* Canvas, const TRect& R)
      : FDC(Canvas->Handle()), FClip(CreateRectRgn(0, 0, 0, 0)) {
    // GetClipRgn returns 1 only if the device context has a clip region. Otherwise FClip becomes
    // null, and selecting a null region later means no clipping, which is the state found here.
    if (GetClipRgn(FDC, FClip.Get()) != 1) FClip.Reset();
    // From here on, (0, 0) is the cell's corner. The saved region is in device units, so moving
    // the origin does not shift it.
    OffsetViewportOrgEx(FDC, R.Left, R.Top, &FOrigin);
  }
  // Sets the origin to the saved absolute value instead of shifting it back, so the next cell
  // starts from the same place whatever was painted. The region is in device units, so the order
  // of the two calls does not matter.
  ~TWindowOrigin() {
    SetViewportOrgEx(FDC, FOrigin.x, FOrigin.y, nullptr);
    SelectClipRgn(FDC, FClip.Get());
  }
  // Client is in window coordinates, so this relies on the origin having been moved by the
  // constructor. It cuts the rectangle out of the current clipping, and nothing can be painted
  // there until RestoreClip.
  void ExcludeClient(const TRect& Client) {
    ExcludeClipRect(FDC, Client.Left, Client.Top, Client.Right, Client.Bottom);
  }
  // Back to the cell's clipping, the origin still moved.
  void RestoreClip() { SelectClipRgn(FDC, FClip.Get()); }

 private:
  HDC FDC;
  // Null when the device context had no clipping at the start.
  vcl::UniqueRegion FClip;
  POINT FOrigin{};
};

// Last step of a window cell. The client area is still excluded at this point, so the clipping
// must be restored before the fill or nothing would show. The origin stays moved, so Client is the
// same rectangle that was given to ExcludeClient.
void FillClient(TCanvas* Canvas, TKovaTheme* Theme, const TRect& Client, TColor Color,
                TWindowOrigin& Origin) {
  Origin.RestoreClip();
  Theme->DrawBackground(Canvas, Client, Client, Client, Color, false, 0);
}

struct TToolbarCase {
  const wchar_t* Name;
  bool Vertical;
  int HandleStyle;  // dhDouble 0, dhNone 1, dhSingle 2
  // CLOSE_ bits; 0 draws the bar without a close button, and the hot and pushed bits are added to
  // CLOSE_PRESENT.
  unsigned Close;
  uint8_t Border;
};

// Each cell plays a small docked window: fill in the draw info, work out the client rectangle,
// exclude it, paint the non-client part over the whole window, then fill the client. The other
// window helpers below follow the same order.
void DockedToolbars(TSheet& Sheet, TKovaTheme* Theme) {
  const TToolbarCase cases[] = {
      {L"double", false, 0, 0, 0},
      {L"single", false, 2, 0, 0},
      {L"no handle", false, 1, 0, 0},
      {L"single border", false, 0, 0, 1},
      {L"close", false, 0, CLOSE_PRESENT, 0},
      {L"close hot", false, 2, CLOSE_PRESENT | CLOSE_HOT, 0},
      {L"close pushed", false, 1, CLOSE_PRESENT | CLOSE_PUSHED, 1},
      {L"vertical double", true, 0, 0, 0},
      {L"vertical single", true, 2, 0, 1},
      {L"vertical close", true, 0, CLOSE_PRESENT, 0},
      {L"vertical close hot", true, 2, CLOSE_PRESENT | CLOSE_HOT, 0},
      {L"vertical close pushed", true, 0, CLOSE_PRESENT | CLOSE_PUSHED, 0},
  };
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALTOOLBAR);
  for (const TToolbarCase& c : cases) {
    // A vertical bar is narrow and tall, so that its handle lies across the top instead of down
    // the left side.
    const int w = c.Vertical ? 34 : 110, h = c.Vertical ? 90 : 30;
    Sheet.Cell(c.Name, w, h, kNonClientPad, [&](TCanvas* C, const TRect& R) {
      TWindowOrigin origin(C, R);
      TToolbarDrawInfo info;
      info.ViewType = VIEW_NORMALTOOLBAR;
      info.IsVertical = c.Vertical;
      info.AllowDrag = true;
      info.BorderStyle = c.Border;
      Theme->GetViewBorderSize(VIEW_NORMALTOOLBAR, info.BorderSize);
      info.DragHandleStyle = c.HandleStyle;
      info.CloseButtonState = c.Close;
      // The size is worked out from the info itself, so the orientation, drag, handle and close
      // fields are filled in before this call.
      const int handle = GetDragHandleSize(info);
      const TPoint b = info.BorderSize;
      // The handle takes room at the top of a vertical bar and at the left of a horizontal one.
      // With a border of 2 and a handle of 10, the 110 by 30 bar has its client from (12, 2) to
      // (108, 28), which is 96 by 26.
      TRect client = c.Vertical ? TRect(b.X, b.Y + handle, w - b.X, h - b.Y)
                                : TRect(b.X + handle, b.Y, w - b.X, h - b.Y);
      info.ClientWidth = client.Width();
      info.ClientHeight = client.Height();
      // The painter below is given the whole window, and this keeps it off the client area.
      origin.ExcludeClient(client);
      C->Brush()->SetColor(back);
      Theme->DrawToolbarNonClient(C, {0, 0, w, h}, info);
      FillClient(C, Theme, client, back, origin);
    });
  }
}

// Panels with the caption on top, at the left, or absent. The caption's thickness is the system's
// small caption height in both directions.
void DockedPanels(TSheet& Sheet, TKovaTheme* Theme) {
  struct TPanelCase {
    const wchar_t* Name;
    bool Top, Caption;
    unsigned Close;
  };
  const TPanelCase cases[] = {
      {L"caption", true, true, 0},
      {L"close", true, true, CLOSE_PRESENT},
      {L"close hot", true, true, CLOSE_PRESENT | CLOSE_HOT},
      {L"close pushed", true, true, CLOSE_PRESENT | CLOSE_PUSHED | CLOSE_HOT},
      {L"left caption, close", false, true, CLOSE_PRESENT},
      {L"left, close pushed", false, true, CLOSE_PRESENT | CLOSE_PUSHED},
      {L"no caption", true, false, 0},
  };
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALPANEL);
  const int captionHeight = GetSystemMetrics(SM_CYSMCAPTION);
  for (const TPanelCase& c : cases) {
    const int w = 130, h = 80;
    Sheet.Cell(c.Name, w, h, kNonClientPad, [&](TCanvas* C, const TRect& R) {
      TWindowOrigin origin(C, R);
      TPanelDrawInfo info;
      info.ViewType = VIEW_NORMALPANEL;
      // Set when the caption is on top and clear when it runs down the left side; the client
      // rectangle below must follow the same choice.
      info.IsVertical = c.Top;
      info.AllowDrag = true;
      Theme->GetViewBorderSize(VIEW_NORMALPANEL, info.BorderSize);
      info.ShowCaption = c.Caption;
      info.CloseButtonState = c.Close;
      info.CaptionText = L"Panel caption";
      const TPoint b = info.BorderSize;
      TRect client(b.X, b.Y, w - b.X, h - b.Y);
      // Moves one edge of the client to make room for the caption. With a border of 2 and a
      // caption of 15, a top caption leaves (2, 17) to (128, 78), and a left one (17, 2) to (128,
      // 78). Without a caption only the border is taken off.
      if (c.Caption) (c.Top ? client.Top : client.Left) += captionHeight;
      info.ClientWidth = client.Width();
      info.ClientHeight = client.Height();
      origin.ExcludeClient(client);
      C->Brush()->SetColor(back);
      Theme->DrawPanelNonClient(C, {0, 0, w, h}, info);
      FillClient(C, Theme, client, back, origin);
    });
  }
}

// CaptionWindow goes to the painter as the parent handle in every cell; nothing else here uses it.
void FloatingWindows(TSheet& Sheet, TKovaTheme* Theme, HWND CaptionWindow) {
  struct TFloatingCase {
    const wchar_t* Name;
    bool Active, Caption;
    unsigned Close;
    bool CloseOnlyRedraw;  // painted whole with a plain button, then only the button again
  };
  const TFloatingCase cases[] = {
      {L"active", true, true, 0, false},
      {L"inactive", false, true, 0, false},
      {L"close", true, true, CLOSE_PRESENT, false},
      {L"close hot", true, true, CLOSE_PRESENT | CLOSE_HOT, false},
      {L"close pushed", true, true, CLOSE_PRESENT | CLOSE_PUSHED, false},
      {L"inactive, close", false, true, CLOSE_PRESENT, false},
      {L"hot, button redrawn", true, true, CLOSE_PRESENT | CLOSE_HOT, true},
      {L"no caption", true, false, 0, false},
  };
  // The floating flag is part of the view type wherever the theme is asked, so colour, border size
  // and painting all refer to the same kind of window.
  const int viewType = VIEW_NORMALTOOLBAR | VIEW_FLOATING;
  const TColor back = Theme->GetViewBackColor(viewType);
  const int captionHeight = GetSystemMetrics(SM_CYSMCAPTION);
  for (const TFloatingCase& c : cases) {
    const int w = 150, h = 64;
    Sheet.Cell(c.Name, w, h, kNonClientPad, [&](TCanvas* C, const TRect& R) {
      TWindowOrigin origin(C, R);
      TFloatingDrawInfo info;
      info.ParentHandle = CaptionWindow;
      info.ViewType = viewType;
      info.ShowCaption = c.Caption;
      Theme->GetViewBorderSize(viewType, info.BorderSize);
      info.CaptionText = L"&Floating window";
      info.IsActive = c.Active;
      const TPoint b = info.BorderSize;
      // With a border of 3 and a caption of 15, the client starts at y = 18; without a caption it
      // starts at 3.
      TRect client(b.X, b.Y + (c.Caption ? captionHeight : 0), w - b.X, h - b.Y);
      info.ClientWidth = client.Width();
      info.ClientHeight = client.Height();
      origin.ExcludeClient(client);
      C->Brush()->SetColor(back);
      info.RedrawPart = REDRAW_BORDER | REDRAW_CAPTION | REDRAW_CLOSEBUTTON;
      // The redraw case starts with a plain button, so that the hot look can come only from the
      // second pass.
      info.CloseButtonState = c.CloseOnlyRedraw ? CLOSE_PRESENT : c.Close;
      Theme->DrawFloatingNonClient(C, {0, 0, w, h}, info);
      // Asks for the button alone, over the border and caption already painted, as when the mouse
      // moves onto it. The info is otherwise unchanged, so both passes work from the same
      // geometry. The cell can be compared with "close hot", which is painted in one pass.
      if (c.CloseOnlyRedraw) {
        info.RedrawPart = REDRAW_CLOSEBUTTON;
        info.CloseButtonState = c.Close;
        Theme->DrawFloatingNonClient(C, {0, 0, w, h}, info);
      }
      FillClient(C, Theme, client, back, origin);
    });
  }
}

// Popups have neither caption nor handle, so the client is simply the window less its border on
// all four sides.
void Popups(TSheet& Sheet, TKovaTheme* Theme) {
  struct TPopupCase {
    const wchar_t* Name;
    int ViewType;
  };
  for (const TPopupCase& c :
       {TPopupCase{L"popup menu", VIEW_POPUPMENU}, TPopupCase{L"list popup", VIEW_LISTPOPUP},
        TPopupCase{L"tool box", VIEW_TOOLBOXPOPUP},
        TPopupCase{L"chevron popup", VIEW_CHEVRONPOPUP}}) {
    const int w = 90, h = 50;
    Sheet.Cell(c.Name, w, h, kNonClientPad, [&](TCanvas* C, const TRect& R) {
      TWindowOrigin origin(C, R);
      TPopupDrawInfo info;
      info.ViewType = c.ViewType;
      Theme->GetViewBorderSize(c.ViewType, info.BorderSize);
      // A negative inflation shrinks the rectangle: a border of 3 turns 90 by 50 into (3, 3) to
      // (87, 47).
      const TRect client = TRect(0, 0, w, h).Inflated(-info.BorderSize.X, -info.BorderSize.Y);
      origin.ExcludeClient(client);
      Theme->DrawPopupNonClient(C, {0, 0, w, h}, info);
      FillClient(C, Theme, client, Theme->GetViewBackColor(c.ViewType), origin);
    });
  }
}

// These painters work in the cell's own coordinates, so no origin is moved and no client area
// excluded.
void Docks(TSheet& Sheet, TKovaTheme* Theme) {
  struct TDockCase {
    const wchar_t* Name;
    // Position counts top, bottom, left and right from 1 to 4. The side docks are drawn tall, the
    // others wide.
    int Position, W, H;
  };
  for (const TDockCase& c :
       {TDockCase{L"top dock", 1, 120, 26}, TDockCase{L"bottom dock", 2, 120, 26},
        TDockCase{L"left dock", 3, 26, 60}, TDockCase{L"right dock", 4, 26, 60}}) {
    Sheet.Cell(c.Name, c.W, c.H, vcl::clBtnFace,
               [&](TCanvas* C, const TRect& R) { Theme->DrawDockBackground(C, R, R, c.Position); });
  }
  Sheet.Cell(L"toolbar background", 60, 26, vcl::clNone, [&](TCanvas* C, const TRect& R) {
    Theme->DrawBackground(C, R, R, R, Theme->GetViewBackColor(VIEW_NORMALTOOLBAR), false,
                          VIEW_NORMALTOOLBAR);
  });
  // Same call as the cell before, but with the transparent argument true and black as the colour,
  // so black showing up here would mean that the colour was used.
  Sheet.Cell(L"transparent", 60, 26, vcl::clNone, [&](TCanvas* C, const TRect& R) {
    Theme->DrawBackground(C, R, R, R, vcl::clBlack, true, VIEW_NORMALTOOLBAR);
  });
}

}  // namespace

// Adds the five frame sections in their order on the sheet. CaptionWindow is needed by the
// floating windows only.
void PaintFrameSections(TSheet& Sheet, TKovaTheme* Theme, HWND CaptionWindow) {
  Sheet.Section(L"Docked toolbars (border, drag handle, close button)");
  DockedToolbars(Sheet, Theme);
  Sheet.Section(L"Docked panels");
  DockedPanels(Sheet, Theme);
  Sheet.Section(L"Floating windows");
  FloatingWindows(Sheet, Theme, CaptionWindow);
  Sheet.Section(L"Popups");
  Popups(Sheet, Theme);
  Sheet.Section(L"Docks and backgrounds");
  Docks(Sheet, Theme);
}

}  // namespace sheet
