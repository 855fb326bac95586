// The sheet's edit fields with their buttons, check boxes and radio buttons, status bars and
// page-scroller buttons.
#include "Sheet.h"

namespace sheet {

using namespace kova;

namespace {

// Draws sample cells for edit fields, check and radio marks, status bars and page-scroller buttons
// by calling the theme's painters directly, with each state set by hand. PaintEditSections and
// PaintControlSections are the ways in: they open a titled section, then call a helper that adds
// one sheet cell per state. The painting callbacks take the helpers' locals by reference, so they
// have to run while the helper is still in its loop. Helpers that colour the canvas font put
// clNone back before the cell ends.
struct TEditCase {
  const wchar_t* Name;
  int Kind;  // 0 none, EDITBTN_DROPDOWN, EDITBTN_SPIN
  bool Enabled;
  uint8_t Hover;
  bool Pushed;
  // Reaches only the button through the edit info; Pushed above is the state of the item as a
  // whole. An open drop-down sets both, while a spin with one half pressed leaves Pushed false.
  unsigned ButtonState;
};

// Options tells a toolbar field from a menu field: without ITEM_TOOLBARSTYLE a hovered row also
// gets a menu frame. Prefix goes before each row's name.
void EditFields(TSheet& Sheet, TKovaTheme* Theme, int ViewType, uint32_t Options,
                const String& Prefix) {
  const TEditCase cases[] = {
      {L"field", 0, true, HOVER_NONE, false, 0},
      {L"field hot", 0, true, HOVER_MOUSE, false, EBS_HOT},
      {L"field disabled", 0, false, HOVER_NONE, false, EBS_DISABLED},
      {L"drop-down", EDITBTN_DROPDOWN, true, HOVER_NONE, false, 0},
      {L"drop-down hot", EDITBTN_DROPDOWN, true, HOVER_MOUSE, false, EBS_HOT},
      {L"drop-down open", EDITBTN_DROPDOWN, true, HOVER_MOUSE, true, EBS_HOT | EBS_PUSHED},
      {L"drop-down disabled", EDITBTN_DROPDOWN, false, HOVER_NONE, false, EBS_DISABLED},
      {L"spin", EDITBTN_SPIN, true, HOVER_NONE, false, 0},
      {L"spin hot", EDITBTN_SPIN, true, HOVER_MOUSE, false, EBS_HOT},
      {L"spin up pushed", EDITBTN_SPIN, true, HOVER_MOUSE, false, EBS_HOT | EBS_PUSHED},
      {L"spin down pushed", EDITBTN_SPIN, true, HOVER_MOUSE, false, EBS_HOT | EBS_DOWNPUSHED},
      {L"spin disabled", EDITBTN_SPIN, false, HOVER_NONE, false, EBS_DISABLED},
  };
  const TColor back = Theme->GetViewBackColor(ViewType);
  const int buttonWidth = Theme->GetIntMetric(METRIC_EDIT_BUTTON_WIDTH);
  for (const TEditCase& c : cases) {
    Sheet.Cell(Prefix + c.Name, 80, 21, back, [&](TCanvas* C, const TRect& R) {
      TItemDrawInfo p;
      p.ViewType = ViewType;
      p.ItemOptions = Options | ITEM_APPACTIVE;
      p.Enabled = c.Enabled;
      p.HoverKind = c.Hover;
      p.Pushed = c.Pushed;
      TEditDrawInfo edit;
      edit.RightButton = {c.Kind, c.ButtonState};
      // Kind 0 leaves the width at the struct's default, and the caption below subtracts it all
      // the same. With a metric of 13, a drop-down takes 13 pixels and a spin 15.
      if (c.Kind == EDITBTN_DROPDOWN) edit.RightButtonWidth = buttonWidth;
      if (c.Kind == EDITBTN_SPIN) edit.RightButtonWidth = buttonWidth + 2;
      // The menu frame goes first because the edit frame lies on top of it. The disabled rows have
      // HOVER_NONE, so they get none.
      if (!(Options & ITEM_TOOLBARSTYLE) && c.Hover) Theme->DrawMenuItemFrame(C, R, p);
      Theme->DrawEditFrame(C, R, p, edit);
      // The text starts inside both the border and the text margin: a frame of 2 and a margin of 2
      // put it 4 pixels from the cell's left edge.
      const int frame =
          Theme->GetIntMetric(METRIC_EDIT_FRAME) + Theme->GetIntMetric(METRIC_EDIT_TEXT_MARGIN_X);
      C->Font()->SetColor(c.Enabled ? vcl::clWindowText : vcl::clGrayText);
      Theme->DrawItemCaption(C, {R.Left + frame, R.Top, R.Right - edit.RightButtonWidth, R.Bottom},
                             p, L"12 mm", DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, false);
      // Otherwise this cell's text colour would stay in the canvas font.
      C->Font()->SetColor(vcl::clNone);
    });
  }
}

// Combines each mark with each state: 3 marks by 4 states give 12 boxes, and 2 by 4 give 8 radio
// buttons.
void CheckControls(TSheet& Sheet, TKovaTheme* Theme) {
  struct TLook {
    const wchar_t* Name;
    unsigned Bits;
  };
  // The names end in a space because the state's name follows directly, as in "box mixed hot".
  const TLook marks[] = {{L"", 0}, {L"checked ", CHECK_CHECKED}, {L"mixed ", CHECK_MIXED}};
  const TLook states[] = {{L"normal", 0},
                          {L"hot", CHECK_HOT},
                          {L"pushed", CHECK_HOT | CHECK_PUSHED},
                          {L"disabled", CHECK_DISABLED}};
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALPANEL);
  for (int kind : {1, 2}) {
    for (const TLook& mark : marks) {
      // A radio button is either on or off, so the mixed row is for boxes only.
      if (kind == 2 && mark.Bits == CHECK_MIXED) continue;
      for (const TLook& state : states) {
        const String name = String(kind == 1 ? L"box " : L"radio ") + mark.Name + state.Name;
        Sheet.Cell(name, 13, 13, back, [&](TCanvas* C, const TRect& R) {
          // Mark and state are separate bits: "box checked pushed" passes CHECK_CHECKED, CHECK_HOT
          // and CHECK_PUSHED together.
          Theme->DrawCheckControl(C, R, kind, mark.Bits | state.Bits);
        });
      }
    }
    Sheet.NewLine();
  }
}

// Builds one whole bar from its parts, then shows parts 1 to 3 each in a cell of its own.
void StatusBars(TSheet& Sheet, TKovaTheme* Theme) {
  Sheet.Cell(
      L"status bar: background, two panels, last panel, grip", 320, 22, vcl::clNone,
      [&](TCanvas* C, const TRect& R) {
        // Part 0 is the bar's background and must come first, as the panels and the grip are
        // painted over it.
        Theme->DrawStatusBarPart(C, R, 0);
        TMarginSet margins;
        Theme->GetPartMargins(MARGIN_STATUSPANEL, margins);
        const int grip = GetSystemMetrics(SM_CXVSCROLL);
        // Four edges bound three panels. In a cell 320 wide they are 100, 100 and 120 pixels, and
        // the third is drawn as part 2, the last panel.
        const int edges[] = {R.Left, R.Left + 100, R.Left + 200, R.Right};
        for (int i = 0; i < 3; ++i)
          Theme->DrawStatusBarPart(C, {edges[i], R.Top, edges[i + 1], R.Bottom}, i < 2 ? 1 : 2);
        // The grip covers the right end of the last panel, so it has to be painted after it.
        Theme->DrawStatusBarPart(C, {R.Right - grip, R.Top, R.Right, R.Bottom}, 3);
        C->Font()->SetColor(vcl::clBtnText);
        for (int i = 0; i < 3; ++i) {
          // With a left margin of 2, the second panel's text starts at 100 + 2 + 2 = 104 from the
          // cell's left edge.
          const TRect text(edges[i] + margins.LeftWidth + 2, R.Top + margins.TopHeight,
                           edges[i + 1] - margins.RightWidth, R.Bottom - margins.BottomHeight);
          HDC dc = C->Handle();
          SetBkMode(dc, TRANSPARENT);
          // DrawTextW wants a rectangle it may write to, and text is const.
          RECT r = text;
          DrawTextW(dc, L"Panel", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        C->Font()->SetColor(vcl::clNone);
      });
  for (int part = 1; part <= 3; ++part) {
    // The empty first name keeps the index equal to the part number, as the loop starts at 1.
    static const wchar_t* const kNames[] = {L"", L"panel", L"last panel", L"grip"};
    Sheet.Cell(kNames[part], part == 3 ? 18 : 60, part == 3 ? 18 : 22, vcl::clBtnFace,
               [&](TCanvas* C, const TRect& R) { Theme->DrawStatusBarPart(C, R, part); });
  }
}

// Directions count from 1 (up, down, left, right), hence the minus one when the name is looked up.
// The four normal buttons come before the four pushed ones.
void ScrollButtons(TSheet& Sheet, TKovaTheme* Theme) {
  static const wchar_t* const kDirections[] = {L"up", L"down", L"left", L"right"};
  const TColor back = Theme->GetViewBackColor(VIEW_NORMALPANEL);
  for (bool pushed : {false, true})
    for (int direction = 1; direction <= 4; ++direction)
      Sheet.Cell(
          String(kDirections[direction - 1]) + (pushed ? L" pushed" : L""), 16, 16, back,
          [&](TCanvas* C, const TRect& R) { Theme->DrawScrollButton(C, R, direction, pushed); });
}

}  // namespace

void PaintEditSections(TSheet& Sheet, TKovaTheme* Theme) {
  Sheet.Section(L"Edit fields on a toolbar");
  EditFields(Sheet, Theme, VIEW_NORMALTOOLBAR, ITEM_TOOLBARSTYLE, L"");
  Sheet.Section(L"Edit fields on a toolbar with opaque items");
  // Same rows and options as above; only the view type differs, and with it the back colour asked
  // of the theme.
  EditFields(Sheet, Theme, VIEW_NORMALTOOLBAR | VIEW_OPAQUEITEMS, ITEM_TOOLBARSTYLE, L"");
  Sheet.Section(L"Edit fields in a menu");
  // Options of 0 make these menu fields, which brings in the menu frame behind the hot rows.
  EditFields(Sheet, Theme, VIEW_POPUPMENU, 0, L"");
}

void PaintControlSections(TSheet& Sheet, TKovaTheme* Theme) {
  Sheet.Section(L"Check boxes and radio buttons");
  CheckControls(Sheet, Theme);
  Sheet.Section(L"Status bar");
  StatusBars(Sheet, Theme);
  Sheet.Section(L"Page-scroller buttons");
  ScrollButtons(Sheet, Theme);
}

}  // namespace sheet
