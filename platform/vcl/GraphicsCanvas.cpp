// The canvas: drawing with lazily selected font, pen and brush.
#include "vcl/Graphics.h"

namespace vcl {

// Polygon and Polyline pass TPoint arrays to GDI as POINT arrays, so the sizes must agree.
static_assert(sizeof(TPoint) == sizeof(POINT));

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()),
      FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {
  // The back pointers let TGraphicsObject::Changed reach ObjectChanged, which deselects an object
  // before its handle goes.
  FFont->FUser = FPen->FUser = FBrush->FUser = this;
}

// Deselects while the font, pen and brush members still exist. A virtual call here would no longer
// reach a derived class, so TBitmapCanvas frees its DC in its own destructor.
TCanvas::~TCanvas() { SetHandle(nullptr); }

// Moves the canvas to another DC, or to none. The old DC gets its original objects back; nothing
// is selected into the new one until RequiredState asks for it.
void TCanvas::SetHandle(HDC Value) {
  if (FHandle == Value) return;
  if (FHandle) Deselect(csFontValid | csPenValid | csBrushValid);
  FHandle = Value;
  FTextMetricsValid = false;
}

// Keeps the DC but forgets the selections, so the next drawing call sets objects, colours and
// modes again, for example after other code has altered the DC.
void TCanvas::Refresh() {
  if (FHandle) Deselect(csFontValid | csPenValid | csBrushValid);
  FTextMetricsValid = false;
}

HDC TCanvas::Handle() { return RequiredState(csFontValid | csPenValid | csBrushValid); }

// Nearly all drawing goes through here. FState records which objects are selected, and only those
// both needed and missing are added: if font and brush are needed and the font is valid, just the
// brush is selected. With Needed 0 the call merely ensures a DC.
HDC TCanvas::RequiredState(unsigned Needed) {
  if (!FHandle) {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation(L"Canvas does not allow drawing");
  }
  unsigned missing = Needed & ~FState;
  if (missing & csFontValid) {
    // The displaced object is kept for Deselect. The valid bit is set last, so if Handle() throws,
    // the next call tries again.
    FOldFont = SelectObject(FHandle, FFont->Handle());
    SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())));
    FState |= csFontValid;
  }
  if (missing & csPenValid) {
    FOldPen = SelectObject(FHandle, FPen->Handle());
    // R2_BLACK is 1 and the other raster operations follow it, so a pen mode's value is its offset
    // from R2_BLACK; the enum must keep that order.
    SetROP2(FHandle, R2_BLACK + FPen->Mode());
    FState |= csPenValid;
  }
  if (missing & csBrushValid) {
    FOldBrush = SelectObject(FHandle, FBrush->Handle());
    // A plain solid brush also supplies the background behind text. With a hatch, clear or bitmap
    // brush, the gaps and the text background let the old picture show through.
    if (FBrush->Style() == bsSolid && !FBrush->Bitmap()) {
      SetBkColor(FHandle, COLORREF(ColorToRGB(FBrush->Color())));
      SetBkMode(FHandle, OPAQUE);
    } else {
      SetBkMode(FHandle, TRANSPARENT);
    }
    FState |= csBrushValid;
  }
  return FHandle;
}

void TCanvas::Deselect(unsigned Which) {
  auto restore = [this](HGDIOBJ& old) {
    // A failed SelectObject left null or HGDI_ERROR here, and neither can be selected back.
    if (old && old != HGDI_ERROR) SelectObject(FHandle, old);
    old = nullptr;
  };
  // Objects that are not selected are skipped, so callers may pass every flag.
  Which &= FState;
  if (Which & csFontValid) restore(FOldFont);
  if (Which & csPenValid) restore(FOldPen);
  if (Which & csBrushValid) restore(FOldBrush);
  FState &= ~Which;
}

// Runs before the object drops its handle, which must not be selected then.
void TCanvas::ObjectChanged(TGraphicsObject* Object) {
  // Done even without a DC, since the cached metrics belong to the old font.
  if (Object == FFont.get()) FTextMetricsValid = false;
  if (!FHandle) return;
  if (Object == FFont.get()) Deselect(csFontValid);
  else if (Object == FPen.get()) Deselect(csPenValid);
  else if (Object == FBrush.get()) Deselect(csBrushValid);
}

const TEXTMETRICW& TCanvas::TextMetrics() {
  HDC dc = RequiredState(csFontValid);
  // If the call fails the flag stays false, and the next request asks again.
  if (!FTextMetricsValid) FTextMetricsValid = GetTextMetricsW(dc, &FTextMetrics) != 0;
  return FTextMetrics;
}

void TCanvas::FillRect(const TRect& R) {
  // The brush is passed explicitly, but the state is still needed: it sets the background mode
  // used in the gaps of a hatch.
  HDC dc = RequiredState(csBrushValid);
  ::FillRect(dc, R.Win(), FBrush->Handle());
}

void TCanvas::FrameRect(const TRect& R) {
  HDC dc = RequiredState(csBrushValid);
  ::FrameRect(dc, R.Win(), FBrush->Handle());
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  ::Rectangle(RequiredState(csPenValid | csBrushValid), X1, Y1, X2, Y2);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  ::Ellipse(RequiredState(csPenValid | csBrushValid), X1, Y1, X2, Y2);
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  ::RoundRect(RequiredState(csPenValid | csBrushValid), X1, Y1, X2, Y2, X3, Y3);
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
  // Null or empty input draws nothing and does not even create a DC.
  if (!Points || Count <= 0) return;
  ::Polygon(RequiredState(csPenValid | csBrushValid), reinterpret_cast<const POINT*>(Points),
            Count);
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
  if (!Points || Count <= 0) return;
  ::Polyline(RequiredState(csPenValid), reinterpret_cast<const POINT*>(Points), Count);
}

void TCanvas::MoveTo(int X, int Y) { MoveToEx(RequiredState(0), X, Y, nullptr); }

void TCanvas::LineTo(int X, int Y) { ::LineTo(RequiredState(csPenValid), X, Y); }

TPoint TCanvas::PenPos() {
  POINT p{};
  GetCurrentPositionEx(RequiredState(0), &p);
  return {p.x, p.y};
}

TColor TCanvas::Pixels(int X, int Y) {
  COLORREF c = GetPixel(RequiredState(0), X, Y);
  // GetPixel reports CLR_INVALID for a point outside the clipping region; callers see clNone.
  return c == CLR_INVALID ? clNone : TColor(c);
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  SetPixelV(RequiredState(0), X, Y, COLORREF(ColorToRGB(Value)));
}

TSize TCanvas::TextExtent(const String& Text) {
  SIZE size{};
  GetTextExtentPoint32W(RequiredState(csFontValid), Text.c_str(), int(Text.size()), &size);
  return {size.cx, size.cy};
}

// Leaves the pen position at the end of the text: text 42 wide drawn at X = 10 moves it to 52,
// where a following piece can start.
void TCanvas::TextOut(int X, int Y, const String& Text) {
  HDC dc = RequiredState(csFontValid | csBrushValid);
  ExtTextOutW(dc, X, Y, 0, nullptr, Text.c_str(), UINT(Text.size()), nullptr);
  MoveTo(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const String& Text) {
  HDC dc = RequiredState(csFontValid | csBrushValid);
  UINT options = ETO_CLIPPED;
  // A solid brush fills the whole rectangle with its colour, not just the area behind the letters;
  // other brushes leave it as it was. Unlike TextOut, this does not move the pen.
  if (FBrush->Style() == bsSolid && !FBrush->Bitmap()) options |= ETO_OPAQUE;
  ExtTextOutW(dc, X, Y, options, R.Win(), Text.c_str(), UINT(Text.size()), nullptr);
}

// The frame is drawn with XOR, so a second call with the same rectangle removes it.
void TCanvas::DrawFocusRect(const TRect& R) {
  ::DrawFocusRect(RequiredState(csBrushValid), R.Win());
}

void TCanvas::DrawBitmap(const TRect& R, TBitmap* Graphic) {
  HDC dc = RequiredState(0);
  // Selects the graphic's bitmap into its own canvas's DC. Until the copy is done nothing may call
  // Graphic->Handle(), which would free that DC.
  HDC source = Graphic->Canvas()->RequiredState(0);
  // A monochrome source takes the destination's text and background colours: show it as it is.
  COLORREF oldText = 0, oldBack = 0;
  if (Graphic->Monochrome()) {
    oldText = SetTextColor(dc, RGB(0, 0, 0));
    oldBack = SetBkColor(dc, RGB(255, 255, 255));
  }
  if (R.Width() == Graphic->Width() && R.Height() == Graphic->Height()) {
    BitBlt(dc, R.Left, R.Top, R.Width(), R.Height(), source, 0, 0, FCopyMode);
  } else {
    // COLORONCOLOR drops surplus rows and columns when shrinking, where the default mode would
    // combine their colours.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, R.Left, R.Top, R.Width(), R.Height(), source, 0, 0, Graphic->Width(),
               Graphic->Height(), FCopyMode);
    SetStretchBltMode(dc, oldMode);
  }
  // The colours must be put back because FState still marks font and brush as valid, so
  // RequiredState would not set them again.
  if (Graphic->Monochrome()) {
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  }
}

void TCanvas::Draw(int X, int Y, TBitmap* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  DrawBitmap(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::Draw(int X, int Y, TIcon* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  // With zero sizes and no DI_DEFAULTSIZE, the icon is drawn at its actual size.
  DrawIconEx(RequiredState(0), X, Y, Graphic->Handle(), 0, 0, 0, nullptr, DI_NORMAL);
}

void TCanvas::StretchDraw(const TRect& R, TBitmap* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  DrawBitmap(R, Graphic);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  if (!Source) throw EInvalidOperation(L"CopyRect needs a source canvas");
  // The font is needed although no text is drawn: a monochrome source takes its colours from the
  // text and background colours of this DC. DrawBitmap uses fixed black and white instead.
  HDC dc = RequiredState(csFontValid | csBrushValid);
  HDC source = Source->RequiredState(0);
  int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), source, SourceRect.Left,
             SourceRect.Top, SourceRect.Width(), SourceRect.Height(), FCopyMode);
  SetStretchBltMode(dc, oldMode);
}

// Gives the bounding box of the clipping region; a region that is not rectangular is smaller than
// the result.
TRect TCanvas::ClipRect() {
  RECT r{};
  GetClipBox(RequiredState(0), &r);
  return r;
}

}  // namespace vcl
