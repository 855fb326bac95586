// Unit KovaDkPanels, its small controls: the panel object (hover, pressed state, focus,
// background), the text object (margins, alignment, wrapping, automatic height), labels, links,
// check boxes, radio buttons, the alignment panel and the page scroller.
#pragma once

#include <memory>

#include "core/Kova.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

namespace kova {

enum TTextWrapping { twNone, twEndEllipsis, twPathEllipsis, twWrap };

using TControlPaintOptions = unsigned;
constexpr TControlPaintOptions cpoDoubleBuffered = 1;

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The side of a text object's alignment: taLeftJustify or taRightJustify.
using TLeftRight = vcl::TAlignment;

// The 13-pixel box or circle of check boxes and radio buttons.
constexpr int CHECK_GLYPH_SIZE = 13;

// Four margins with a change notification for their owner.
class TKovaControlMargins : public vcl::TPersistent {
 public:
  VCL_CLASS(TKovaControlMargins)
  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Right() const { return FRight; }
  int Bottom() const { return FBottom; }
  void SetLeft(int Value) { Set(FLeft, Value); }
  void SetTop(int Value) { Set(FTop, Value); }
  void SetRight(int Value) { Set(FRight, Value); }
  void SetBottom(int Value) { Set(FBottom, Value); }
  // As Left, Top, Right, Bottom.
  TRect AsRect() const { return {FLeft, FTop, FRight, FBottom}; }
  // From another TKovaControlMargins: the four values, one notification.
  void Assign(const vcl::TPersistent* Source) override;

  vcl::TNotifyEvent OnChange;

 private:
  void Set(int& Field, int Value);
  void Changed() {
    if (OnChange) OnChange(this);
  }
  int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

// R less the margins M (Left, Top, Right, Bottom).
TRect ShrinkRect(const TRect& R, const TRect& M);

// Moves Link (and Owner's free notification) from the image list in Field to Value.
void ReplaceImageList(vcl::TComponent* Owner, vcl::TChangeLink& Link, vcl::TCustomImageList*& Field,
                      vcl::TCustomImageList* Value);

// Base of the pack's small controls: hover tracking with one shared timer, the pushed state of
// mouse and space key, focus rules and background painting in the parent's effective colour.
class TKovaPanelObject : public vcl::TCustomControl {
 public:
  VCL_CLASS(TKovaPanelObject)
  explicit TKovaPanelObject(vcl::TComponent* AOwner);
  ~TKovaPanelObject() override;

  TControlPaintOptions PaintOptions() const { return FPaintOptions; }
  void SetPaintOptions(TControlPaintOptions Value);
  bool MouseInside() const { return FMouseInside; }
  bool Pressed() const { return FPressed; }

  // What containers that align the object to their client area ask.
  virtual int GetMinHeight() { return Height(); }
  virtual int GetMinWidth() { return Width(); }

  // The panel object the pointer was last found over, and the timer shared by all of them that
  // notices the pointer leaving through a gap (125 ms, disabled when idle).
  static TKovaPanelObject* HotObject();
  static vcl::TTimer* HoverTimer();

  vcl::TNotifyEvent OnMouseEnter, OnMouseLeave;

  void Dispatch(vcl::TMessage& Message) override;

 protected:
  virtual void MouseEnter();
  virtual void MouseLeave();

  void CreateParams(vcl::TCreateParams& Params) override;
  void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
  void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, vcl::TShiftState Shift) override;
  void KeyUp(WORD& Key, vcl::TShiftState Shift) override;
  // Keeps CS_HREDRAW in the window class (text objects redraw fully when their width changes).
  virtual bool RedrawOnWidthChange() const { return false; }

  bool FFocusingByMouse = false;
  bool FFocusOnClick = false;
  bool FSpaceClicks = false;

 private:
  void Enter();
  void Leave();
  void CheckHover();
  void SetPressed(bool Value);
  void ScrollIntoView();

  bool FMouseInside = false;
  TControlPaintOptions FPaintOptions = cpoDoubleBuffered;
  bool FPressed = false;
};

// Text with margins, alignment and wrapping; its height follows the text while AutoSize is set.
class TKovaTextObject : public TKovaPanelObject {
 public:
  VCL_CLASS(TKovaTextObject)
  explicit TKovaTextObject(vcl::TComponent* AOwner);

  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);
  TKovaControlMargins* Margins() const { return FMargins.get(); }
  void SetMargins(const TKovaControlMargins* Value) { FMargins->Assign(Value); }
  TTextWrapping Wrapping() const { return FWrapping; }
  void SetWrapping(TTextWrapping Value);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Loaded() override;
  void Dispatch(vcl::TMessage& Message) override;

 protected:
  virtual void AdjustFont(vcl::TFont*) {}
  virtual void MeasureHeight(vcl::TCanvas* Canvas, int& AHeight);
  // Draws (or with DT_CALCRECT measures) the caption in R; answers the text's height.
  virtual int DoDrawText(vcl::TCanvas* Canvas, const TRect& R, UINT Flags);
  virtual void TextChanged();
  virtual void GetFocusRect(const TRect& R, TRect& F);
  virtual TLeftRight GetTextAlignment() const { return FAlignment; }
  // As Left, Top, Right, Bottom.
  virtual void GetTextMargins(TRect& M) const { M = {}; }
  // What takes clicks of an interactive text object: the focus rectangle unless widened.
  virtual void GetClickRect(const TRect& R, TRect& F) { GetFocusRect(R, F); }
  // Whether Enter clicks the focused object.
  virtual bool EnterClicks() const { return false; }
  void MouseEnter() override;
  void MouseLeave() override;

  // Links, check boxes and radio buttons: they take clicks only on what GetClickRect covers,
  // answer their caption's accelerator and repaint as the pointer comes and goes.
  bool FInteractive = false;

  void AdjustHeight();
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;
  void CreateWnd() override;
  void Paint() override;
  bool RedrawOnWidthChange() const override { return true; }
  // The canvas set up as DoDrawText draws: the control's font, adjusted.
  void PrepareCanvas(vcl::TCanvas* Canvas);
  // DT_CALCRECT of the caption in R with Flags; R's right and bottom move to the text's.
  void MeasureText(vcl::TCanvas* Canvas, TRect& R, UINT Flags);
  // The client rectangle less Margins.
  TRect MarginRect() const { return ShrinkRect(ClientRect(), FMargins->AsRect()); }

 private:
  bool CanMeasure() const;
  int MeasuredHeight();

  TLeftRight FAlignment = vcl::taLeftJustify;
  std::unique_ptr<TKovaControlMargins> FMargins;
  TTextWrapping FWrapping = twNone;
  bool FAutoSizing = false;
};

// DrawText flags of a wrapping mode for painting (single-line unless wrapped).
UINT WrappingPaintFlags(TTextWrapping Wrapping);

class TKovaCustomLabel : public TKovaTextObject {
 public:
  VCL_CLASS(TKovaCustomLabel)
  explicit TKovaCustomLabel(vcl::TComponent* AOwner);

  bool Underline() const { return FUnderline; }
  void SetUnderline(bool Value);
  TColor UnderlineColor() const { return FUnderlineColor; }
  void SetUnderlineColor(TColor Value);

 protected:
  void GetTextMargins(TRect& M) const override;
  void Paint() override;

 private:
  bool FUnderline = false;
  TColor FUnderlineColor = vcl::clBtnShadow;
};

class TKovaLabel : public TKovaCustomLabel {
 public:
  VCL_CLASS(TKovaLabel)
  using TKovaCustomLabel::TKovaCustomLabel;
};

// A hyperlink-like text with an optional image; it underlines while the pointer is over it and
// takes clicks only on its image and text.
class TKovaCustomLink : public TKovaTextObject {
 public:
  VCL_CLASS(TKovaCustomLink)
  explicit TKovaCustomLink(vcl::TComponent* AOwner);
  ~TKovaCustomLink() override;

  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  vcl::TCustomImageList* Images() const { return FImages; }
  void SetImages(vcl::TCustomImageList* Value);

 protected:
  void AdjustFont(vcl::TFont* AFont) override;
  void MeasureHeight(vcl::TCanvas* Canvas, int& AHeight) override;
  void GetFocusRect(const TRect& R, TRect& F) override;
  TLeftRight GetTextAlignment() const override { return vcl::taLeftJustify; }
  void GetTextMargins(TRect& M) const override;
  bool EnterClicks() const override { return true; }
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  void Paint() override;

 private:
  bool HasValidImage() const;
  void ImageListChange();

  vcl::TChangeLink FImageChangeLink;
  int FImageIndex = -1;
  vcl::TCustomImageList* FImages = nullptr;
};

class TKovaLink : public TKovaCustomLink {
 public:
  VCL_CLASS(TKovaLink)
  using TKovaCustomLink::TKovaCustomLink;
};

// What check boxes and radio buttons share: the glyph beside the caption, painted by the theme,
// the click area limited to glyph and caption, and the accelerator.
class TKovaCheckObject : public TKovaTextObject {
 public:
  VCL_CLASS(TKovaCheckObject)
  explicit TKovaCheckObject(vcl::TComponent* AOwner);

  vcl::TNotifyEvent OnChange;

  void Dispatch(vcl::TMessage& Message) override;

 protected:
  virtual void DoChange() {
    if (OnChange) OnChange(this);
  }
  // 1 check box, 2 radio button.
  virtual int GlyphKind() const = 0;
  // The CHECK_CHECKED and CHECK_MIXED bits of the state.
  virtual unsigned MarkBits() const = 0;
  // What a BN_CLICKED command does: toggling without OnClick.
  virtual void CommandClick() = 0;

  void MeasureHeight(vcl::TCanvas* Canvas, int& AHeight) override;
  TLeftRight GetTextAlignment() const override { return vcl::taLeftJustify; }
  void GetTextMargins(TRect& M) const override;
  void GetFocusRect(const TRect& R, TRect& F) override;
  void GetClickRect(const TRect& R, TRect& F) override;
  void Paint() override;
};

class TKovaCustomCheckBox : public TKovaCheckObject {
 public:
  VCL_CLASS(TKovaCustomCheckBox)
  using TKovaCheckObject::TKovaCheckObject;

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState Value);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }

 protected:
  // A hook that may veto (false) or alter a change.
  virtual bool CanChange(TCheckBoxState&) { return true; }
  virtual void Toggle();
  void Click() override;
  int GlyphKind() const override { return 1; }
  unsigned MarkBits() const override;
  void CommandClick() override { Toggle(); }
  bool EnterClicks() const override { return true; }

 private:
  bool FAllowGrayed = false;
  TCheckBoxState FState = cbUnchecked;
};

class TKovaCheckBox : public TKovaCustomCheckBox {
 public:
  VCL_CLASS(TKovaCheckBox)
  using TKovaCustomCheckBox::TKovaCustomCheckBox;
};

// Radio buttons with the same parent exclude each other; only the checked one is a tab stop.
class TKovaCustomRadioButton : public TKovaCheckObject {
 public:
  VCL_CLASS(TKovaCustomRadioButton)
  using TKovaCheckObject::TKovaCheckObject;

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

 protected:
  virtual bool CanChange(bool&) { return true; }
  void Click() override;
  int GlyphKind() const override { return 2; }
  unsigned MarkBits() const override { return FChecked ? CHECK_CHECKED : 0; }
  void CommandClick() override { SetChecked(!FChecked); }

 private:
  bool FChecked = false;
};

class TKovaRadioButton : public TKovaCustomRadioButton {
 public:
  VCL_CLASS(TKovaRadioButton)
  using TKovaCustomRadioButton::TKovaCustomRadioButton;
};

// A panel object that only adds inner margins around its aligned children and tells how small
// it can be.
class TKovaAlignmentPanel : public TKovaPanelObject {
 public:
  VCL_CLASS(TKovaAlignmentPanel)
  explicit TKovaAlignmentPanel(vcl::TComponent* AOwner);

  TKovaControlMargins* Margins() const { return FMargins.get(); }
  void SetMargins(const TKovaControlMargins* Value) { FMargins->Assign(Value); }

  int GetMinHeight() override;
  int GetMinWidth() override;

 protected:
  void AdjustClientRect(TRect& Rect) const override;
  void Paint() override;

 private:
  std::unique_ptr<TKovaControlMargins> FMargins;
};

// The smallest height (width) Control can be given when aligned to a client area.
int ControlMinHeight(vcl::TControl* Control);
int ControlMinWidth(vcl::TControl* Control);

enum TKovaPageScrollerOrientation { tpsoVertical, tpsoHorizontal };

// Hit-test codes of the page scroller's arrow buttons.
constexpr int HT_SCROLL_START = 30;
constexpr int HT_SCROLL_END = 31;

// Shows taller (or wider) contents than fit with an offset; two arrow buttons in its frame,
// shown only when there is more content their way, scroll while the pointer rests on them.
class TKovaCustomPageScroller : public vcl::TWinControl {
 public:
  VCL_CLASS(TKovaCustomPageScroller)
  explicit TKovaCustomPageScroller(vcl::TComponent* AOwner);
  ~TKovaCustomPageScroller() override;

  bool AutoRange() const { return FAutoRange; }
  void SetAutoRange(bool Value);
  int ButtonSize() const { return FButtonSize; }
  void SetButtonSize(int Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value) { FMargin = Value; }
  TKovaPageScrollerOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TKovaPageScrollerOrientation Value);
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  int PositionLimit() const { return FPositionLimit; }
  int Range() const { return FRange; }
  // Turns AutoRange off.
  void SetRange(int Value);
  bool HoverScrolling() const { return FHoverScrolling; }
  void SetHoverScrolling(bool Value) { FHoverScrolling = Value; }
  // Bit 1: the start button (top or left) is shown; bit 2: the end button.
  unsigned Buttons() const { return FButtons; }
  // -1 while scrolling towards the start, +1 towards the end, 0 when idle.
  int Direction() const { return FDirection; }
  int Step() const { return FStep; }

  // Scrolls so that Control, which lies inside, comes to the middle.
  void ScrollInView(vcl::TControl* Control);
  void UpdateRange();
  void Loaded() override;

 protected:
  virtual void SetRangeInternal(int Value);
  virtual bool AutoRangeAllowed() const { return !AutoSize(); }
  // Runs after the inherited size handling; nothing here.
  virtual void Resized() {}

  void CreateParams(vcl::TCreateParams& Params) override;
  void Dispatch(vcl::TMessage& Message) override;
  void AlignControls(vcl::TControl* AControl, TRect& Rect) override;
  void AdjustClientRect(TRect& Rect) const override;
  bool CanAutoSize(int& NewWidth, int& NewHeight) override;

 private:
  bool Vertical() const { return FOrientation == tpsoVertical; }
  int Length() const { return Vertical() ? Height() : Width(); }
  int EffectiveOffset(int APosition) const { return APosition > 0 ? APosition + FButtonSize : 0; }
  void UpdateScrollButtons();
  void StopScrolling();
  void TimerTick();
  void RedrawButtons();
  // The two strips in window coordinates of a window W x H.
  TRect StartStrip(int W, int H) const;
  TRect EndStrip(int W, int H) const;
  void PaintButtons(HDC DC, int W, int H);
  void NCPaint(HRGN Region);
  void NCHitTest(vcl::TMessage& Message);
  void NCMouseMove(vcl::TMessage& Message);

  int FSizeLock = 0;
  bool FAutoRange = false;
  bool FHoverScrolling = true;
  int FButtonSize = 10;
  int FMargin = 0;
  TKovaPageScrollerOrientation FOrientation = tpsoVertical;
  int FPosition = 0;
  int FPositionLimit = 0;
  int FRange = 0;
  int FDirection = 0;
  int FStep = 0;
  bool FFirstTick = false;
  vcl::TTimer* FTimer;
  bool FUpdating = false;
  unsigned FButtons = 0;
};

class TKovaPageScroller : public TKovaCustomPageScroller {
 public:
  VCL_CLASS(TKovaPageScroller)
  using TKovaCustomPageScroller::TKovaCustomPageScroller;
};

// The controls' part of the unit's shut-down: frees the shared hover timer should panel objects
// outlive the unit.
void KovaDkPanelsControlsFinalize();

}  // namespace kova
