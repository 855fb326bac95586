// Text objects: margins, alignment, wrapping, the automatic height and the text drawing; labels
// with their underline and links with their image.
#include <windowsx.h>

#include <algorithm>

#include "framework/KovaUtils.h"
#include "panels/KovaDkPanelsControls.h"
#include "vcl/ShortCuts.h"

namespace kova {

using vcl::TCanvas;
using vcl::TMessage;

namespace {

// DrawText flags of a wrapping mode for measuring the height.
UINT WrappingMeasureFlags(TTextWrapping Wrapping) {
  switch (Wrapping) {
    case twEndEllipsis:
      return DT_END_ELLIPSIS;
    case twPathEllipsis:
      return DT_PATH_ELLIPSIS;
    case twWrap:
      return DT_WORDBREAK;
    default:
      return 0;
  }
}

// Both arguments hold one width per side, not positions, so each side is summed on its own.
TRect AddMargins(const TRect& A, const TRect& B) {
  return {A.Left + B.Left, A.Top + B.Top, A.Right + B.Right, A.Bottom + B.Bottom};
}

}  // namespace

// twWrap is the one mode without DT_SINGLELINE, because DrawText does not break lines while that
// flag is set.
UINT WrappingPaintFlags(TTextWrapping Wrapping) {
  switch (Wrapping) {
    case twEndEllipsis:
      return DT_END_ELLIPSIS | DT_SINGLELINE;
    case twPathEllipsis:
      return DT_PATH_ELLIPSIS | DT_SINGLELINE;
    case twWrap:
      return DT_WORDBREAK;
    default:
      return DT_SINGLELINE;
  }
}

// ---- TKovaTextObject ----------------------------------------------------------------------------

TKovaTextObject::TKovaTextObject(vcl::TComponent* AOwner)
    : TKovaPanelObject(AOwner), FMargins(std::make_unique<TKovaControlMargins>()) {
  FControlStyle = (FControlStyle & ~vcl::csDoubleClicks) | vcl::csSetCaption;
  // FMargins is owned by this object, so the captured pointer stays valid for as long as the
  // handler exists. Margins are part of the measured height, hence the same path as a text change.
  FMargins->OnChange = [this](vcl::TObject*) { TextChanged(); };
  SetPaintOptions(cpoDoubleBuffered);
  SetAutoSize(true);
  SetWidth(100);
}

void TKovaTextObject::SetAlignment(TLeftRight Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TKovaTextObject::SetWrapping(TTextWrapping Value) {
  if (Value == FWrapping) return;
  FWrapping = Value;
  AdjustHeight();
}

void TKovaTextObject::TextChanged() {
  Invalidate();
  AdjustHeight();
}

// Measuring needs a window, properties that are no longer being read in, and automatic sizing
// switched on. FAutoSizing shuts out nested calls while AdjustHeight sets the bounds. Requests
// refused here are caught up by CreateWnd and Loaded.
bool TKovaTextObject::CanMeasure() const {
  return HandleAllocated() && !HasState(vcl::csLoading | vcl::csReading) && AutoSize() &&
         !FAutoSizing;
}

int TKovaTextObject::MeasuredHeight() {
  int h = Height();
  MeasureHeight(ScreenBitmap()->Canvas(), h);
  return h;
}

// Calls the inherited SetBounds directly, with FAutoSizing still set, so that neither the width
// check in SetBounds nor CanAutoSize starts another measurement. The flag has to be cleared on an
// exception too, or CanMeasure would refuse from then on.
void TKovaTextObject::AdjustHeight() {
  if (!CanMeasure()) return;
  FAutoSizing = true;
  try {
    const int h = MeasuredHeight();
    TKovaPanelObject::SetBounds(Left(), Top(), Width(), h);
  } catch (...) {
    FAutoSizing = false;
    throw;
  }
  FAutoSizing = false;
}

// The width is never proposed. On false, NewHeight is left as the caller passed it.
bool TKovaTextObject::CanAutoSize(int&, int& NewHeight) {
  if (!CanMeasure()) return false;
  NewHeight = MeasuredHeight();
  return true;
}

void TKovaTextObject::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Kept so that the check afterwards compares with the width in force after the inherited call,
  // not with the requested AWidth.
  const int oldWidth = Width();
  TKovaPanelObject::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Wrapped text takes another height at another width.
  if (Width() != oldWidth) AdjustHeight();
}

void TKovaTextObject::CreateWnd() {
  TKovaPanelObject::CreateWnd();
  AdjustHeight();
}

void TKovaTextObject::Loaded() {
  TKovaPanelObject::Loaded();
  AdjustHeight();
}

void TKovaTextObject::MouseEnter() {
  TKovaPanelObject::MouseEnter();
  if (FInteractive) Invalidate();
}

void TKovaTextObject::MouseLeave() {
  TKovaPanelObject::MouseLeave();
  if (FInteractive) Invalidate();
}

void TKovaTextObject::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case vcl::CM_FONTCHANGED:
    case vcl::CM_TEXTCHANGED:
      TKovaPanelObject::Dispatch(Message);
      AdjustHeight();
      return;
    case WM_NCHITTEST: {
      TKovaPanelObject::Dispatch(Message);
      if (!FInteractive || Message.Result != HTCLIENT) return;
      // An interactive object takes the mouse only inside its click rectangle; HTTRANSPARENT
      // passes it on to a window of the same thread underneath. LParam holds screen coordinates,
      // and the macros keep their sign, which matters on monitors left of or above the primary
      // one.
      TRect f;
      GetClickRect(MarginRect(), f);
      const vcl::TPoint p =
          ScreenToClient({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      if (!f.Contains(p)) Message.Result = HTTRANSPARENT;
      return;
    }
    case vcl::CM_DIALOGCHAR:
      if (FInteractive && vcl::IsAccel(unsigned(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
      }
      return;
    case vcl::CM_DIALOGKEY:
      // Enter clicks the focused object only while Shift, Ctrl and Alt are all up; the result 1
      // reports the key as used.
      if (EnterClicks() && Message.WParam == VK_RETURN && Focused() &&
          !(vcl::KeyboardStateToShiftState() & (vcl::ssShift | vcl::ssCtrl | vcl::ssAlt))) {
        Click();
        Message.Result = 1;
      }
      return;
  }
  TKovaPanelObject::Dispatch(Message);
}

// The text is measured in the width left by both kinds of margins, then their top and bottom are
// added back. A 13 pixel line with FMargins of 3 above and below and a text margin of 1 below
// gives 13 + 3 + 4 = 20.
void TKovaTextObject::MeasureHeight(TCanvas* Canvas, int& AHeight) {
  TRect m;
  GetTextMargins(m);
  m = AddMargins(m, FMargins->AsRect());
  const TRect r = ShrinkRect(ClientRect(), m);
  const int h =
      DoDrawText(Canvas, r, WrappingMeasureFlags(FWrapping) | DT_CALCRECT | DT_EXPANDTABS);
  AHeight = h + m.Top + m.Bottom;
}

void TKovaTextObject::PrepareCanvas(TCanvas* Canvas) {
  Canvas->SetFont(Font());
  // Has to follow SetFont, which would otherwise replace the change, such as the underline of a
  // link under the mouse.
  AdjustFont(Canvas->Font());
}

void TKovaTextObject::MeasureText(TCanvas* Canvas, TRect& R, UINT Flags) {
  vcl::String text = Caption();
  // A lone ampersand is a prefix character that draws nothing, so it gets a space just like an
  // empty caption.
  if (text.empty() || text == L"&") text += L" ";
  PrepareCanvas(Canvas);
  DrawTextW(Canvas->Handle(), text.c_str(), int(text.size()), R.Win(), Flags | DT_CALCRECT);
}

// Serves both passes: with DT_CALCRECT it returns the height without drawing, otherwise it draws.
// DrawText works on a copy, so R stays unchanged for the caller.
int TKovaTextObject::DoDrawText(TCanvas* Canvas, const TRect& R, UINT Flags) {
  vcl::String text = Caption();
  if (Flags & DT_CALCRECT) {
    // An empty caption measures one line.
    if (text.empty() || text == L"&") text += L" ";
    PrepareCanvas(Canvas);
    // One pixel of height is enough, because DT_CALCRECT moves the bottom to fit. DT_VCENTER is
    // masked out since DrawText would then return an offset from the top rather than the text
    // height.
    TRect r(R.Left, R.Top, R.Right, R.Top + 1);
    return DrawTextW(Canvas->Handle(), text.c_str(), int(text.size()), r.Win(),
                     Flags & ~DT_VCENTER);
  }
  PrepareCanvas(Canvas);
  HDC dc = Canvas->Handle();
  if (Enabled()) {
    TRect r = R;
    return DrawTextW(dc, text.c_str(), int(text.size()), r.Win(), Flags);
  }
  // Embossed: the highlight one pixel down and right, the shadow on top.
  const COLORREF old = GetTextColor(dc);
  TRect r = R.Offsetted(1, 1);
  SetTextColor(dc, COLORREF(vcl::ColorToRGB(vcl::clBtnHighlight)));
  DrawTextW(dc, text.c_str(), int(text.size()), r.Win(), Flags);
  r = R;
  SetTextColor(dc, COLORREF(vcl::ColorToRGB(vcl::clBtnShadow)));
  const int h = DrawTextW(dc, text.c_str(), int(text.size()), r.Win(), Flags);
  SetTextColor(dc, old);
  return h;
}

// An empty rectangle here means no visible focus frame; the link supplies a real one.
void TKovaTextObject::GetFocusRect(const TRect&, TRect& F) { F = {}; }

void TKovaTextObject::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = MarginRect();
  if (Focused()) {
    TRect f;
    GetFocusRect(r, f);
    HDC dc = canvas->Handle();
    // DrawFocusRect depends on the text and background colours of the device context, so they are
    // fixed for the call and put back afterwards.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, f.Win());
    SetTextColor(dc, text);
    SetBkColor(dc, back);
  }
  const UINT flags =
      vcl::DrawTextAlignment(GetTextAlignment()) | WrappingPaintFlags(FWrapping) | DT_EXPANDTABS;
  canvas->Brush()->SetStyle(vcl::bsClear);
  TRect m;
  GetTextMargins(m);
  r = ShrinkRect(r, m);
  // Measured first and centred by hand, because DT_VCENTER works for single lines only. With r
  // from 0 to 30 and a height of 13, the text runs from 8 to 21.
  const int h = DoDrawText(canvas, r, flags | DT_CALCRECT);
  r.Top = (r.Top + r.Bottom - h) / 2;
  r.Bottom = r.Top + h;
  DoDrawText(canvas, r, flags);
  canvas->Brush()->SetStyle(vcl::bsSolid);
}

// ---- TKovaCustomLabel ---------------------------------------------------------------------------

TKovaCustomLabel::TKovaCustomLabel(vcl::TComponent* AOwner) : TKovaTextObject(AOwner) {
  SetTabStop(false);
  SetWrapping(twWrap);
}

void TKovaCustomLabel::SetUnderline(bool Value) {
  if (Value == FUnderline) return;
  FUnderline = Value;
  Invalidate();
  // The underline takes a pixel of bottom margin, so switching it changes the height.
  AdjustHeight();
}

void TKovaCustomLabel::SetUnderlineColor(TColor Value) {
  if (Value == FUnderlineColor) return;
  FUnderlineColor = Value;
  Invalidate();
}

void TKovaCustomLabel::GetTextMargins(TRect& M) const { M = {0, 0, 0, FUnderline ? 1 : 0}; }

void TKovaCustomLabel::Paint() {
  TKovaTextObject::Paint();
  if (!FUnderline) return;
  TRect m;
  GetTextMargins(m);
  const TRect r = ShrinkRect(MarginRect(), m);
  // r.Bottom is the row that the bottom margin kept free: with a margin rectangle ending at 20,
  // the text area ends at 19 and the line lies on row 19.
  DrawLineEx(Canvas(), r.Left, r.Bottom, r.Right, r.Bottom, FUnderlineColor);
}

// ---- TKovaCustomLink ----------------------------------------------------------------------------

TKovaCustomLink::TKovaCustomLink(vcl::TComponent* AOwner) : TKovaTextObject(AOwner) {
  // This flag switches on the hover repaint, the click rectangle test and the accelerator of the
  // base class.
  FInteractive = true;
  FFocusOnClick = true;
  FSpaceClicks = true;
  SetCursor(vcl::crHandPoint);
  FImageChangeLink.OnChange = [this](vcl::TObject*) { ImageListChange(); };
}

TKovaCustomLink::~TKovaCustomLink() {
  // Without this, a list that outlives the link would still notify a destroyed FImageChangeLink.
  if (FImages) FImages->UnRegisterChanges(&FImageChangeLink);
}

void TKovaCustomLink::ImageListChange() {
  Invalidate();
  AdjustHeight();
}

void TKovaCustomLink::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  // No new height is needed: margins and height depend on the list's image size, not on the index.
  if (FImages) Invalidate();
}

void TKovaCustomLink::SetImages(vcl::TCustomImageList* Value) {
  if (Value == FImages) return;
  ReplaceImageList(this, FImageChangeLink, FImages, Value);
  Invalidate();
  AdjustHeight();
}

void TKovaCustomLink::Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) {
  TKovaTextObject::Notification(AComponent, Operation);
  // Drops the pointer while the list is being removed, so that later painting or measuring does
  // not use it.
  if (Operation == vcl::opRemove && AComponent == FImages) SetImages(nullptr);
}

bool TKovaCustomLink::HasValidImage() const {
  return FImages && FImageIndex >= 0 && FImageIndex < FImages->Count();
}

void TKovaCustomLink::AdjustFont(vcl::TFont* AFont) {
  if (MouseInside()) AFont->SetStyle(AFont->Style() | vcl::fsUnderline);
}

// Space for the image is reserved as soon as a list is set, even if the index is invalid, so the
// text does not shift with the index. A left-aligned link with 16 pixel images has a left margin
// of 2 + 16 + 5 = 23.
void TKovaCustomLink::GetTextMargins(TRect& M) const {
  M = {2, 1, 2, 1};
  if (!FImages) return;
  if (Alignment() == vcl::taLeftJustify)
    M.Left += FImages->Width() + 5;
  else
    M.Right += FImages->Width() + 5;
}

void TKovaCustomLink::MeasureHeight(TCanvas* Canvas, int& AHeight) {
  TKovaTextObject::MeasureHeight(Canvas, AHeight);
  if (FImages) AHeight = std::max(AHeight, FImages->Height() + 4);
}

// Takes the width from the measured text but the full height from R, and stretches to the image's
// side if one is shown. For R from 4 to 200, left alignment, a 16 pixel image and text 60 wide,
// the text spans 27 to 87 and F spans 2 to 89.
void TKovaCustomLink::GetFocusRect(const TRect& R, TRect& F) {
  TRect m;
  GetTextMargins(m);
  TRect t = ShrinkRect(R, m);
  const UINT flags = Wrapping() == twWrap
                         ? DT_WORDBREAK | DT_EXPANDTABS
                         : WrappingPaintFlags(Wrapping()) | DT_VCENTER | DT_EXPANDTABS;
  MeasureText(ScreenBitmap()->Canvas(), t, flags);
  F = {t.Left, R.Top, t.Right, R.Bottom};
  if (HasValidImage()) {
    if (Alignment() == vcl::taLeftJustify)
      F.Left = R.Left;
    else
      F.Right = R.Right;
  }
  F.Left -= 2;
  F.Right += 2;
}

void TKovaCustomLink::Paint() {
  TKovaTextObject::Paint();
  if (!HasValidImage()) return;
  const TRect r = MarginRect();
  const int w = FImages->Width(), h = FImages->Height();
  const int x = Alignment() == vcl::taLeftJustify ? r.Left + 2 : r.Right - w - 2;
  const int y = (r.Top + r.Bottom - h) / 2;
  if (Enabled())
    FImages->Draw(Canvas(), x, y, FImageIndex);
  else
    DrawControlImage(Canvas(), vcl::Bounds(x, y, w, h), FImages, FImageIndex, STATE_DISABLED);
}

}  // namespace kova
