// The sheet's colour samples, toolbar and menu-bar buttons, split items, chevrons, arrows,
// check marks, menu lines, separators and MDI buttons.
#include <algorithm>
#include <string>

#include "Sheet.h"

namespace sheet {

using namespace kova;

namespace {

// Draws the colour samples, buttons, menu lines, separators and MDI buttons by filling item draw
// infos by hand and passing them to the theme's painters. One table of states, kButtonStates,
// serves nearly all of it: the helpers pick its rows by index, Info turns a row into a draw info,
// and the helper then adds what its own item needs. The Paint functions at the end open the
// sections and call the helpers in the order shown on the sheet. Callbacks refer to loop
// variables, so a cell has to be painted before the loop moves on.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

struct TItemState {
  const wchar_t* Name;
  bool Enabled;
  uint8_t Hover;
  bool Pushed, Checked;
  // Extra ITEM_ bits of the state itself, added by Info to those of the item.
  uint32_t Options;
};

// Other helpers use these rows by number: 0 normal, 1 hot, 2 pushed, 3 checked, 4 checked hot, 5
// disabled, 6 disabled with keyboard hover. A new row belongs at the end, since one put in between
// would silently change what those cells show. ToolbarButtons walks the whole table and picks up a
// new row by itself.
const TItemState kButtonStates[] = {
    {L"normal", true, HOVER_NONE, false, false, 0},
    {L"hot", true, HOVER_MOUSE, false, false, 0},
    {L"pushed", true, HOVER_MOUSE, true, false, 0},
    {L"checked", true, HOVER_NONE, false, true, 0},
    {L"checked hot", true, HOVER_MOUSE, false, true, 0},
    {L"disabled", false, HOVER_NONE, false, false, 0},
    {L"disabled, keys", false, HOVER_KEYBOARD, false, false, 0},
    {L"designing", true, HOVER_NONE, false, false, ITEM_DESIGNING},
};

// Joins the item's options with the state's and marks the application as active; callers that want
// the inactive look clear that bit afterwards. Fields not set here, such as IsVertical, SplitPart
// and the image size, keep the struct's defaults until the caller fills them in.
TItemDrawInfo Info(int ViewType, uint32_t Options, const TItemState& State) {
  TItemDrawInfo p;
  p.ViewType = ViewType;
  p.ItemOptions = Options | State.Options | ITEM_APPACTIVE;
  p.Enabled = State.Enabled;
  p.HoverKind = State.Hover;
  p.Pushed = State.Pushed;
  p.Checked = State.Checked;
  return p;
}

// Only tells the painters that there is a 16 by 16 image; the image itself is drawn by a separate
// DrawItemImage call, which has to use the same size.
void WithImage(TItemDrawInfo& P) {
  P.ImageShown = true;
  P.ImageWidth = P.ImageHeight = 16;
}

// Paints in layers: button first, then image and caption on top of it. ViewType lets the same row
// be shown with and without opaque items.
void ToolbarButtons(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images, int ViewType) {
  const TColor back = Theme->GetViewBackColor(ViewType);
  for (const TItemState& state : kButtonStates) {
    Sheet.Cell(state.Name, 58, 22, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo p = Info(ViewType, ITEM_TOOLBARSTYLE, state);
      WithImage(p);
      Theme->DrawItemButton(C, R, p);
      // Three pixels above and below the 16-pixel image make up the height of 22. The image ends
      // at 19, and the caption starts at 22.
      Theme->DrawItemImage(C, vcl::Bounds(R.Left + 3, R.Top + 3, 16, 16), p, Images, 0);
      Theme->DrawItemCaption(C, {R.Left + 22, R.Top, R.Right, R.Bottom}, p, L"&File",
                             kCaptionFormat, false);
    });
  }
}

// The horizontal button turned on its side: 22 by 58, with the caption below the image instead of
// beside it.
void VerticalButtons(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALTOOLBAR);
  // Normal, hot, pushed and disabled rows of kButtonStates.
  for (int i : {0, 1, 2, 5}) {
    const TItemState& state = kButtonStates[i];
    Sheet.Cell(String(L"vertical ") + state.Name, 22, 58, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo p = Info(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, state);
      WithImage(p);
      p.IsVertical = true;
      Theme->DrawItemButton(C, R, p);
      Theme->DrawItemImage(C, vcl::Bounds(R.Left + 3, R.Top + 3, 16, 16), p, Images, 0);
      // The last argument is true here and false for the horizontal captions, in step with
      // IsVertical.
      Theme->DrawItemCaption(C, {R.Left, R.Top + 22, R.Right, R.Bottom}, p, L"&File",
                             DT_SINGLELINE | DT_VCENTER, true);
    });
  }
}

// Menu-bar items have a caption and no image. The cells carry their own names, as a pushed item
// here stands for one whose menu is open.
void MenuBarButtons(TSheet& Sheet, TKovaTheme* Theme) {
  const TColor back = Theme->GetViewBackColor(VIEW_MENUBAR);
  struct TBarState {
    const wchar_t* Name;
    TItemState State;
    // False shows the item as it looks while another application is active.
    bool Active;
  };
  const TBarState states[] = {
      {L"normal", kButtonStates[0], true},         {L"hot", kButtonStates[1], true},
      {L"open", kButtonStates[2], true},           {L"disabled", kButtonStates[5], true},
      {L"disabled, keys", kButtonStates[6], true}, {L"app inactive", kButtonStates[0], false},
  };
  for (const TBarState& s : states) {
    Sheet.Cell(s.Name, 40, 20, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo p = Info(VIEW_MENUBAR, ITEM_TOOLBARSTYLE, s.State);
      // Only the "open" row is pushed, so only that one is drawn as the parent of an open popup.
      p.IsPopupParent = s.State.Pushed;
      // Info always sets this bit, so the inactive look is made by taking it out again.
      if (!s.Active) p.ItemOptions &= ~ITEM_APPACTIVE;
      Theme->DrawItemButton(C, R, p);
      // DT_LEFT is 0, so adding DT_CENTER to the common format is enough to centre the text.
      Theme->DrawItemCaption(C, R, p, L"&Edit", kCaptionFormat | DT_CENTER, false);
    });
  }
}

// One button with an image and an arrow inside it, in contrast to the split items below, which are
// painted as two buttons.
void DropDownButtons(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALTOOLBAR);
  const int arrowWidth = Theme->GetIntMetric(METRIC_DROPARROW_WIDTH);
  const int arrowMargin = Theme->GetIntMetric(METRIC_DROPARROW_MARGIN);
  for (int i : {0, 1, 2, 5}) {
    const TItemState& state = kButtonStates[i];
    Sheet.Cell(String(L"drop-down ") + state.Name, 34, 22, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo p = Info(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, state);
      WithImage(p);
      p.SplitPart = SPLIT_DROPDOWN;
      Theme->DrawItemButton(C, R, p);
      Theme->DrawItemImage(C, vcl::Bounds(R.Left + 3, R.Top + 3, 16, 16), p, Images, 1);
      // The arrow is placed from the right edge. With a width of 8 and a margin of 3, it covers 23
      // to 31 in the 34-pixel cell, clear of the image that ends at 19.
      Theme->DrawDropDownArrow(
          C, {R.Right - arrowMargin - arrowWidth, R.Top, R.Right - arrowMargin, R.Bottom}, p);
    });
  }
}

// A split item is two buttons side by side, each painted from its own draw info, so every row
// holds a state for the main part and one for the arrow.
void SplitButtons(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images, int ViewType,
                  const String& Prefix) {
  const TColor back = Theme->GetViewBackColor(ViewType);
  const int arrowWidth = Theme->GetIntMetric(METRIC_SPLITARROW_WIDTH);
  struct TSplitState {
    const wchar_t* Name;
    TItemState Main, Arrow;
    // Marks the arrow part alone as the parent of an open popup; the main part never gets it.
    bool Open;
  };
  // Pushing one part leaves the other hot, since the mouse is over the item as a whole. Only the
  // main part shows the check.
  const TSplitState states[] = {
      {L"normal", kButtonStates[0], kButtonStates[0], false},
      {L"hot", kButtonStates[1], kButtonStates[1], false},
      {L"main pushed", kButtonStates[2], kButtonStates[1], false},
      {L"arrow pushed", kButtonStates[1], kButtonStates[2], true},
      {L"checked", kButtonStates[3], kButtonStates[0], false},
      {L"disabled", kButtonStates[5], kButtonStates[5], false},
  };
  for (const TSplitState& s : states) {
    Sheet.Cell(Prefix + s.Name, 24 + arrowWidth, 22, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo main = Info(ViewType, ITEM_TOOLBARSTYLE | ITEM_SPLIT, s.Main);
      WithImage(main);
      main.SplitPart = SPLIT_MAIN;
      TItemDrawInfo arrow = Info(ViewType, ITEM_TOOLBARSTYLE | ITEM_SPLIT, s.Arrow);
      arrow.SplitPart = SPLIT_ARROW;
      arrow.IsPopupParent = s.Open;
      // Both parts meet at this edge without gap or overlap. The cell is 24 pixels plus the arrow
      // wide, so the main part has 24 whatever the metric is.
      const int split = R.Right - arrowWidth;
      Theme->DrawItemButton(C, {R.Left, R.Top, split, R.Bottom}, main);
      Theme->DrawItemButton(C, {split, R.Top, R.Right, R.Bottom}, arrow);
      // Drawn after both buttons. Four pixels on each side of the 16-pixel image fill the 24 of
      // the main part.
      Theme->DrawItemImage(C, vcl::Bounds(R.Left + 4, R.Top + 3, 16, 16), main, Images, 1);
    });
  }
}

// Width and height change places for the vertical chevron, 13 by 22 against 22 by 13, and
// IsVertical must agree with that.
void Chevrons(TSheet& Sheet, TKovaTheme* Theme) {
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALTOOLBAR);
  for (bool vertical : {false, true}) {
    for (int i : {0, 1, 2, 5}) {
      const TItemState& state = kButtonStates[i];
      const String name = String(vertical ? L"down " : L"across ") + state.Name;
      Sheet.Cell(name, vertical ? 22 : 13, vertical ? 13 : 22, back,
                 [&](TCanvas* C, const TRect& R) {
                   TItemDrawInfo p = Info(VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, state);
                   p.IsVertical = vertical;
                   Theme->DrawChevron(C, R, p);
                 });
    }
  }
}

// The drop-down arrow alone, without the button behind it, so each cell takes the back colour of
// the view the arrow belongs to.
void Arrows(TSheet& Sheet, TKovaTheme* Theme) {
  struct TArrow {
    const wchar_t* Name;
    int ViewType;
    uint32_t Options;
    TItemState State;
    bool Vertical;
  };
  const TArrow arrows[] = {
      {L"toolbar", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, kButtonStates[0], false},
      {L"pushed", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, kButtonStates[2], false},
      {L"disabled", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, kButtonStates[5], false},
      {L"vertical", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, kButtonStates[0], true},
      {L"menu", VIEW_POPUPMENU, 0, kButtonStates[0], false},
  };
  for (const TArrow& a : arrows) {
    Sheet.Cell(a.Name, 12, 12, Theme->GetViewBackColor(a.ViewType),
               [&](TCanvas* C, const TRect& R) {
                 TItemDrawInfo p = Info(a.ViewType, a.Options, a.State);
                 p.IsVertical = a.Vertical;
                 Theme->DrawDropDownArrow(C, R, p);
               });
  }
}

void CheckMarks(TSheet& Sheet, TKovaTheme* Theme) {
  const TColor back = Theme->GetViewBackColor(VIEW_POPUPMENU);
  for (bool enabled : {true, false}) {
    Sheet.Cell(enabled ? L"check mark" : L"disabled", 20, 20, back,
               [&](TCanvas* C, const TRect& R) {
                 TItemDrawInfo p = Info(VIEW_POPUPMENU, 0, kButtonStates[enabled ? 3 : 5]);
                 // Row 3 is checked already but row 5, the disabled one, is not, so the flag is
                 // set for both.
                 p.Checked = true;
                 Theme->DrawCheckMark(C, R, p);
               });
  }
}

struct TMenuLine {
  const wchar_t* Name;
  TItemState State;
  // Whether the line has an image, which then takes the place of the check mark.
  bool Image;
  // ITEM_SUBMENU also leaves out the shortcut text.
  uint32_t Options;
};

// Puts a menu line together as a menu would: the item's background, then an image or check mark in
// the left column, then caption and shortcut.
void MenuLines(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  const TColor back = Theme->GetViewBackColor(VIEW_POPUPMENU);
  const int checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
  constexpr int kPopupMargin = 22;
  const TMenuLine lines[] = {
      {L"plain", kButtonStates[0], false, 0},
      {L"hot", kButtonStates[1], false, 0},
      {L"image", kButtonStates[0], true, 0},
      {L"image, hot", kButtonStates[1], true, 0},
      {L"checked", kButtonStates[3], false, 0},
      {L"checked, hot", kButtonStates[4], false, 0},
      {L"checked image", kButtonStates[3], true, 0},
      {L"checked image, hot", kButtonStates[4], true, 0},
      {L"disabled", kButtonStates[5], true, 0},
      {L"disabled, keys", kButtonStates[6], true, 0},
      {L"submenu", kButtonStates[0], false, ITEM_SUBMENU},
      {L"submenu, hot", kButtonStates[1], false, ITEM_SUBMENU},
      {L"submenu, disabled", kButtonStates[5], false, ITEM_SUBMENU},
      {L"split", kButtonStates[0], true, ITEM_SPLIT | ITEM_SUBMENU},
      {L"split, hot", kButtonStates[1], true, ITEM_SPLIT | ITEM_SUBMENU},
      {L"split, disabled", kButtonStates[5], true, ITEM_SPLIT | ITEM_SUBMENU},
  };
  for (const TMenuLine& line : lines) {
    Sheet.Cell(line.Name, 180, 22, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo p = Info(VIEW_POPUPMENU, line.Options, line.State);
      if (line.Image) WithImage(p);
      p.PopupMargin = kPopupMargin;
      // DrawMenuItem is given this copy, and the text is placed from it afterwards, while the
      // image column is measured from the cell itself.
      TRect r = R;
      Theme->DrawMenuItem(C, r, p);
      const TRect column(R.Left, R.Top, R.Left + kPopupMargin, R.Bottom);
      // A checked line with an image gets no separate check mark; its checked state reaches the
      // theme through p alone.
      if (line.Image)
        Theme->DrawItemImage(C, vcl::Bounds(column.Left + 3, column.Top + 3, 16, 16), p, Images, 1);
      else if (p.Checked)
        Theme->DrawCheckMark(C, column, p);
      // The text starts after the column and two gaps: with gaps of 3 and 5, that is 22 + 3 + 5 =
      // 30 from the left.
      const int textLeft = r.Left + kPopupMargin + Theme->GetIntMetric(METRIC_MENU_IMAGE_GAP) +
                           Theme->GetIntMetric(METRIC_MENU_TEXT_GAP);
      // Room for a check mark's width and 2 pixels is kept free at the right on every line, so the
      // texts line up with and without a submenu. With a width of 15, the text ends at 163 of 180.
      const TRect text(textLeft, r.Top, r.Right - checkWidth - 2, r.Bottom);
      Theme->DrawItemCaption(C, text, p, L"&Save as", kCaptionFormat, false);
      // The shortcut shares the caption's rectangle and is kept apart from it only by being
      // aligned to the right.
      if (!(line.Options & ITEM_SUBMENU))
        Theme->DrawItemCaption(C, text, p, L"Ctrl+S",
                               DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX, false);
    });
  }
}

// One cell per kind of separator, sized to suit its direction.
void Separators(TSheet& Sheet, TKovaTheme* Theme) {
  struct TSeparator {
    const wchar_t* Name;
    int ViewType;
    uint32_t Options;
    int W, H;
    // Horizontal is the direction of the separator and not of its bar: the vertical toolbar has a
    // horizontal one, 22 wide and 8 high. Line marks the line-break kind.
    bool Horizontal, Line, Enabled;
  };
  const TSeparator separators[] = {
      {L"toolbar", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, 8, 22, false, false, true},
      {L"vertical toolbar", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, 22, 8, true, false, true},
      {L"line break", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, 60, 8, true, true, true},
      {L"line break, floating", VIEW_NORMALTOOLBAR | VIEW_FLOATING, ITEM_TOOLBARSTYLE, 60, 8, true,
       true, true},
      {L"menu", VIEW_POPUPMENU, 0, 100, 8, true, false, true},
      {L"blank", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, 8, 22, false, false, false},
  };
  for (const TSeparator& s : separators) {
    Sheet.Cell(s.Name, s.W, s.H, Theme->GetViewBackColor(s.ViewType),
               [&](TCanvas* C, const TRect& R) {
                 // The "blank" row is an ordinary toolbar separator in the disabled state.
                 TItemDrawInfo p = Info(s.ViewType, s.Options, kButtonStates[s.Enabled ? 0 : 5]);
                 Theme->DrawSeparator(C, R, p, s.Horizontal, s.Line);
               });
  }
}

// Nine cells: close, minimize and restore, each normal, hot and pushed. Their size comes from the
// system's menu button size less the theme's shrink metrics.
void MDIButtons(TSheet& Sheet, TKovaTheme* Theme) {
  const TColor back = Theme->GetViewBackColor(VIEW_MENUBAR);
  // Never below 0, even if the metric is larger than the system size: 19 less 2 gives 17, while 19
  // less 25 gives 0 and not -6.
  const int w =
      std::max(GetSystemMetrics(SM_CXMENUSIZE) - Theme->GetIntMetric(METRIC_MDIBUTTON_SHRINK_X), 0);
  const int h =
      std::max(GetSystemMetrics(SM_CYMENUSIZE) - Theme->GetIntMetric(METRIC_MDIBUTTON_SHRINK_Y), 0);
  struct TKind {
    const wchar_t* Name;
    UINT Kind;
  };
  // The kind numbers are passed on as they are and are not consecutive, so they cannot be replaced
  // by a loop index.
  for (const TKind& kind : {TKind{L"close", 0}, TKind{L"minimize", 1}, TKind{L"restore", 3}}) {
    for (int i : {0, 1, 2}) {
      const TItemState& state = kButtonStates[i];
      Sheet.Cell(
          String(kind.Name) + L" " + state.Name, w, h, back, [&](TCanvas* C, const TRect& R) {
            Theme->DrawMDIButton(C, R, Info(VIEW_MENUBAR, ITEM_TOOLBARSTYLE, state), kind.Kind);
          });
    }
  }
}

}  // namespace

// Paints no items but asks the theme for its colours and shows them as swatches: one for each of
// seven views, then text, back and image colour for each of seven... items in the second table.
void PaintColorSection(TSheet& Sheet, TKovaTheme* Theme) {
  Sheet.Section(L"View colours");
  struct TView {
    const wchar_t* Name;
    int ViewType;
  };
  for (const TView& v :
       {TView{L"toolbar", VIEW_NORMALTOOLBAR}, TView{L"menu bar", VIEW_MENUBAR},
        TView{L"popup menu", VIEW_POPUPMENU}, TView{L"list popup", VIEW_LISTPOPUP},
        TView{L"tool box", VIEW_TOOLBOXPOPUP}, TView{L"chevron popup", VIEW_CHEVRONPOPUP},
        TView{L"dock panel", VIEW_NORMALPANEL}})
    Sheet.Swatch(v.Name, Theme->GetViewBackColor(v.ViewType));

  Sheet.Section(L"Item colours (text, item background, image background)");
  struct TItem {
    const wchar_t* Name;
    int ViewType;
    uint32_t Options;
    TItemState State;
    bool Active;
  };
  const TItem items[] = {
      {L"toolbar", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, kButtonStates[0], true},
      {L"toolbar disabled", VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, kButtonStates[5], true},
      {L"menu", VIEW_POPUPMENU, 0, kButtonStates[0], true},
      {L"menu hot", VIEW_POPUPMENU, 0, kButtonStates[1], true},
      {L"menu bar hot", VIEW_MENUBAR, ITEM_TOOLBARSTYLE, kButtonStates[1], true},
      {L"menu bar inactive", VIEW_MENUBAR, ITEM_TOOLBARSTYLE, kButtonStates[0], false},
  };
  for (const TItem& item : items) {
    TItemDrawInfo p = Info(item.ViewType, item.Options, item.State);
    // Must come before the colours are asked for, as the three calls below all read p.
    if (!item.Active) p.ItemOptions &= ~ITEM_APPACTIVE;
    Sheet.Swatch(String(L"text: ") + item.Name, Theme->GetItemFontColor(p));
    Sheet.Swatch(String(L"back: ") + item.Name, Theme->GetItemBackColor(p));
    Sheet.Swatch(String(L"image: ") + item.Name, Theme->GetImageBackColor(p));
  }
}

// NewLine separates rows within a section, so that cells of different shape, such as the upright
// buttons, do not run on from the row before. The same Images list is passed on to every helper
// that draws images.
void PaintButtonSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  Sheet.Section(L"Toolbar buttons (button, image, caption)");
  ToolbarButtons(Sheet, Theme, Images, VIEW_NORMALTOOLBAR);
  Sheet.NewLine();
  VerticalButtons(Sheet, Theme, Images);
  Sheet.Section(L"Toolbar buttons, opaque items");
  // The same states as in the first section, with only the opaque flag added to the view type, so
  // the two rows can be compared cell by cell.
  ToolbarButtons(Sheet, Theme, Images, VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS);
  Sheet.Section(L"Menu bar");
  MenuBarButtons(Sheet, Theme);
  Sheet.Section(L"Drop-down and split items");
  DropDownButtons(Sheet, Theme, Images);
  Sheet.NewLine();
  SplitButtons(Sheet, Theme, Images, VIEW_NORMALTOOLBAR, L"split ");
  Sheet.NewLine();
  SplitButtons(Sheet, Theme, Images, VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS, L"opaque ");
  Sheet.Section(L"Chevrons, drop-down arrows, check marks, separators");
  Chevrons(Sheet, Theme);
  Sheet.NewLine();
  Arrows(Sheet, Theme);
  CheckMarks(Sheet, Theme);
  Sheet.NewLine();
  Separators(Sheet, Theme);
  Sheet.Section(L"MDI buttons");
  MDIButtons(Sheet, Theme);
}

void PaintMenuSections(TSheet& Sheet, TKovaTheme* Theme, vcl::TCustomImageList* Images) {
  Sheet.Section(L"Menu lines");
  MenuLines(Sheet, Theme, Images);
}

}  // namespace sheet
