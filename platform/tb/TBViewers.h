// Viewers: what shows one item in one view. A viewer measures and paints its item and answers the
// view's mouse and keyboard events; the view owns its viewers and places them. The base viewers
// paint with the system's colours and 3D edges, so that the layer works without a theme.
#pragma once

#include "tb/TBItems.h"
#include "vcl/Controls.h"

namespace tb {

// The arrow of a drop-down button, and the separate arrow part of a split button.
constexpr int tbDropdownArrowWidth = 8;
constexpr int tbSplitArrowWidth = 11;
// Length of the chevron button along the flow.
constexpr int tbChevronSize = 13;
// The separator's size along the flow of a toolbar, and its height in a menu.
constexpr int tbToolbarSeparatorSize = 6;
constexpr int tbMenuSeparatorHeight = 8;

enum TTBArrowDirection { tbadUp, tbadDown, tbadRight };

// A small filled arrow centred in R: the drop-down, submenu and scroll arrows.
void DrawArrow(HDC DC, const vcl::TRect& R, TTBArrowDirection Direction, vcl::TColor Color);

class TTBItemViewer : public vcl::TObject {
 public:
  VCL_CLASS(TTBItemViewer)
  TTBItemViewer(TTBView* AView, TTBCustomItem* AItem);

  TTBCustomItem* Item() const { return FItem; }
  TTBView* View() const { return FView; }
  // Where the view placed the viewer, in the view's window's client coordinates; empty while
  // not shown.
  const vcl::TRect& BoundsRect() const { return FBoundsRect; }
  // Placed by the last layout (not hidden behind the chevron or scrolled away).
  bool Shown() const { return FShown; }
  // Placed but cut off by the view's edge.
  bool Clipped() const { return FClipped; }
  // A separator the layout put at a line break: it runs across the view between two lines.
  bool LineSeparator() const { return FLineSeparator; }
  TTBWeakRef<TTBItemViewer> Ref() const { return FLife.Ref(this); }

  // ---- Measuring and painting
  // AWidth and AHeight arrive as 0; Canvas has the view's font.
  virtual void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight);
  // Canvas has its origin at the viewer and already shows the view's background; ClientAreaRect
  // is the viewer's rectangle at (0, 0). IsSelected: the view's selected viewer. IsPushed: held
  // down, or its popup is open. UseDisabledShadow: a disabled look may be engraved (not on a
  // highlighted menu line).
  virtual void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected,
                     bool IsPushed, bool UseDisabledShadow);
  // The caption up to a tab character.
  virtual vcl::String GetCaptionText() const;
  // The caption's text after a tab, or else the text of the item's ShortCut.
  virtual vcl::String GetShortcutText() const;
  // Always in menu style; in toolbar style when the display mode asks for text, otherwise only
  // for an item without an image.
  virtual bool CaptionShown() const;
  // Measured as a button: the view is laid out as a toolbar. In a menu such a viewer keeps its
  // own width instead of spanning the row.
  virtual bool IsToolbarSize() const;
  // Drawn as a button: toolbar size, or the item has tboToolbarStyle.
  virtual bool IsToolbarStyle() const;
  // X, Y relative to the viewer. A plain item is all button; a submenu has none, except a split
  // item left of its arrow part.
  virtual bool IsPtInButtonPart(int X, int Y) const;

  // ---- Input, in coordinates relative to the viewer
  // MouseDownOnMenu arrives True; False means the release neither executes nor closes a menu.
  // The base opens a submenu's popup, or captures the mouse for a button.
  virtual void MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu);
  virtual void MouseMove(int X, int Y);
  // The base asks the view to execute the item: on a button only when the press was on it too.
  virtual void MouseUp(int X, int Y, bool MouseWasDownOnMenu);
  virtual void MouseWheel(int WheelDelta, int X, int Y);
  // Key := 0 consumes the key; otherwise the view goes on with its navigation.
  virtual void KeyDown(WORD& Key, vcl::TShiftState Shift);
  // The viewer becomes the view's selection; OldSelected is the one before, or null.
  virtual void Entering(TTBItemViewer* OldSelected);
  // The view stops capturing the mouse for this viewer (released, or lost).
  virtual void LosingCapture();
  // True with Cursor set to show another cursor than the window's over (X, Y).
  virtual bool GetCursor(int X, int Y, HCURSOR& Cursor);
  // An accessibility role (ROLE_SYSTEM_*).
  virtual int GetAccRole() const;
  // The value accessibility clients read (a field's text, a palette's selected cell); false
  // when the viewer has none.
  virtual bool GetAccValue(vcl::String&) const { return false; }

  // The images the item shows: its own, or else the SubMenuImages of the nearest parent item,
  // walking up the parent views.
  vcl::TCustomImageList* GetImageList() const;

  // CM_HINTSHOW (LParam: vcl::THintInfo*, CursorRect already the viewer's rectangle): the base
  // gives the item's short hint, or in toolbar style its caption when it has none; menus show
  // hints only with tboShowHint.
  void Dispatch(vcl::TMessage& Message) override;

 protected:
  // The caption as painted: accelerator marks stripped while the view hides them.
  vcl::String DisplayText(const vcl::String& Text, UINT& Format) const;
  // The item has an image to show: an index within its image list.
  bool HasImage() const;

 private:
  friend class TTBView;
  // The image is drawn: HasImage, and the display mode shows images here.
  bool ImageShown() const;
  void PaintButton(vcl::TCanvas* Canvas, const vcl::TRect& R, bool IsSelected, bool IsPushed,
                   bool UseDisabledShadow);
  void PaintMenuLine(vcl::TCanvas* Canvas, const vcl::TRect& R, bool IsSelected,
                     bool UseDisabledShadow);

  TTBView* FView;
  TTBCustomItem* FItem;
  vcl::TRect FBoundsRect;
  TTBLifeToken<TTBItemViewer> FLife;
  // Last, so that the flags of derived viewers share their word.
  bool FShown = false, FClipped = false, FLineSeparator = false;
};

class TTBSeparatorItemViewer : public TTBItemViewer {
 public:
  VCL_CLASS(TTBSeparatorItemViewer)
  using TTBItemViewer::TTBItemViewer;
  // tbToolbarSeparatorSize along the flow in a toolbar, tbMenuSeparatorHeight high in a menu.
  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  // An etched line across the flow (along a line break); nothing when Blank.
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
  bool IsPtInButtonPart(int, int) const override { return false; }
  void MouseDown(vcl::TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
  void MouseUp(int, int, bool) override {}
  int GetAccRole() const override;
};

class TTBChevronItemViewer : public TTBItemViewer {
 public:
  VCL_CLASS(TTBChevronItemViewer)
  using TTBItemViewer::TTBItemViewer;
  // tbChevronSize along the flow; the layout gives it the line's thickness.
  void CalcSize(vcl::TCanvas* Canvas, int& AWidth, int& AHeight) override;
  void Paint(vcl::TCanvas* Canvas, const vcl::TRect& ClientAreaRect, bool IsSelected, bool IsPushed,
             bool UseDisabledShadow) override;
};

}  // namespace tb
