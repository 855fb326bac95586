// Fonts, pens, brushes, canvases, bitmaps and icons over GDI.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "vcl/Classes.h"
#include "vcl/Colors.h"
#include "vcl/GdiHandles.h"

namespace vcl {

VCL_EXCEPTION(EResNotFound, Exception);

class TCanvas;
class TBitmap;

// Base of fonts, pens, brushes, bitmaps and icons. OnChange fires after every change.
class TGraphicsObject : public TPersistent {
 public:
  VCL_CLASS(TGraphicsObject)
  TNotifyEvent OnChange;

 protected:
  // Lets the canvas that uses this object let go of its handle, drops the handle, then fires
  // OnChange.
  void Changed();
  virtual void FreeResource() {}
  virtual void DoChange() {
    if (OnChange) OnChange(this);
  }

 private:
  friend class TCanvas;
  TCanvas* FUser = nullptr;  // the canvas that selects this object's handle, if any
};

// ---- Fonts ------------------------------------------------------------------------------------

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };

// The pixels per inch of the screen (LOGPIXELSY), read once.
int ScreenPixelsPerInch();

// Height is in pixels: negative is the character height, positive the cell height. Size is in
// points, Size = -MulDiv(Height, 72, PixelsPerInch), so a negative Size names a cell height.
class TFont : public TGraphicsObject {
 public:
  VCL_CLASS(TFont)
  TFont();

  const String& Name() const { return FName; }
  void SetName(const String& Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  int Size() const;
  void SetSize(int Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  BYTE Charset() const { return FCharset; }
  void SetCharset(BYTE Value);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality Value);
  // Angle of the text in tenths of a degree, counter-clockwise.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int Value);
  // Changing it keeps Height; Size reads differently.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  // The font, made when first asked for and shared by every font of the same description.
  HFONT Handle();
  bool HandleAllocated() const { return bool(FHandle); }
  // Takes the description of a foreign font (the handle stays its owner's).
  void SetHandle(HFONT Value);
  LOGFONTW LogFont() const;

  void Assign(const TPersistent* Source) override;

 protected:
  void FreeResource() override { FHandle.reset(); }

 private:
  template <class T>
  void Set(T& Field, T Value);

  String FName;
  int FHeight;
  TFontStyles FStyle = 0;
  TColor FColor = clWindowText;
  BYTE FCharset = DEFAULT_CHARSET;
  TFontQuality FQuality = fqDefault;
  int FOrientation = 0;
  int FPixelsPerInch;
  std::shared_ptr<const UniqueFont> FHandle;  // shared with every font of the same description
};

// How many font handles the process has made: one per distinct font setting in use.
int FontHandlesCreated();

// ---- Pens and brushes ---------------------------------------------------------------------------

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// The binary raster operations of SetROP2, in their order.
enum TPenMode {
  pmBlack, pmNotMerge, pmMaskNotPen, pmNotCopy, pmMaskPenNot, pmNot, pmXor, pmNotMask, pmMask,
  pmNotXor, pmNop, pmMergeNotPen, pmCopy, pmMergePenNot, pmMerge, pmWhite
};

class TPen : public TGraphicsObject {
 public:
  VCL_CLASS(TPen)

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);  // negative widths fail with EInvalidOperation
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);

  HPEN Handle();
  void Assign(const TPersistent* Source) override;

 protected:
  void FreeResource() override { FHandle.Reset(); }

 private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  UniquePen FHandle;
};

enum TBrushStyle {
  bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

// A solid, hatched or clear brush, or a pattern brush when Bitmap is set. The pattern is copied
// when Bitmap is set: later changes to the bitmap, or its destruction, do not reach the brush.
class TBrush : public TGraphicsObject {
 public:
  VCL_CLASS(TBrush)

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);  // a clear brush becomes solid: asking for a colour means painting
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);  // bsClear drops the pattern
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);

  HBRUSH Handle();
  void Assign(const TPersistent* Source) override;

 protected:
  void FreeResource() override { FHandle.Reset(); }

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
  UniqueBitmap FPattern;  // the brush's own copy of FBitmap
  UniqueBrush FHandle;
};

// ---- Canvas -------------------------------------------------------------------------------------

class TIcon;

// Drawing on a DC. The font (with its text colour), pen and brush are selected lazily: reading
// Handle selects whichever of them is not selected yet; a change to one of them deselects only
// that one. A solid brush makes text backgrounds opaque in its colour; any other brush makes them
// transparent. The objects a DC had before are put back when the canvas lets go of it.
class TCanvas : public TPersistent {
 public:
  VCL_CLASS(TCanvas)
  TCanvas();
  ~TCanvas() override;

  // The DC with the canvas's objects selected; asks CreateHandle for one when none is set.
  // Fails with EInvalidOperation when there is still none.
  HDC Handle();
  // Draws on a DC owned by someone else; nullptr lets go of the current one.
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Puts the DC's own objects back; the next Handle read selects ours again.
  void Refresh();

  TFont* Font() const { return FFont.get(); }
  TPen* Pen() const { return FPen.get(); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetFont(const TFont* Value) { FFont->Assign(Value); }
  void SetPen(const TPen* Value) { FPen->Assign(Value); }
  void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }
  // Raster operation of Draw, StretchDraw and CopyRect (SRCCOPY by default).
  DWORD CopyMode() const { return FCopyMode; }
  void SetCopyMode(DWORD Value) { FCopyMode = Value; }

  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void Polygon(const TPoint* Points, int Count);
  void Polygon(std::initializer_list<TPoint> Points) { Polygon(Points.begin(), int(Points.size())); }
  void Polyline(const TPoint* Points, int Count);
  void Polyline(std::initializer_list<TPoint> Points) { Polyline(Points.begin(), int(Points.size())); }
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  TColor Pixels(int X, int Y);  // clNone outside the DC's surface or clipping
  void SetPixels(int X, int Y, TColor Value);

  TSize TextExtent(const String& Text);
  // The metrics of the canvas's font on its DC, asked of the system once until the font or the
  // DC changes.
  const TEXTMETRICW& TextMetrics();
  int TextWidth(const String& Text) { return TextExtent(Text).cx; }
  int TextHeight(const String& Text) { return TextExtent(Text).cy; }
  // Text at (X, Y); the pen position moves to the end of the text.
  void TextOut(int X, int Y, const String& Text);
  // Text at (X, Y), clipped to R; a solid brush fills R behind it.
  void TextRect(const TRect& R, int X, int Y, const String& Text);
  void DrawFocusRect(const TRect& R);

  // Copies Graphic with CopyMode; a nil or empty graphic draws nothing. A monochrome bitmap is
  // drawn black on white.
  void Draw(int X, int Y, TBitmap* Graphic);
  void Draw(int X, int Y, TIcon* Graphic);
  void StretchDraw(const TRect& R, TBitmap* Graphic);
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  TRect ClipRect();

 protected:
  // Called when Handle is read and no DC is set: a derived canvas gets its DC here and hands it
  // to SetHandle. The base has none to give.
  virtual void CreateHandle() {}
  // Lets go of the DC: deselects the canvas's objects and forgets the handle. A derived canvas
  // that made its DC overrides it to release the DC after calling the inherited one, and calls
  // it from its own destructor (the base destructor only deselects).
  virtual void FreeHandle() { SetHandle(nullptr); }

 private:
  enum TState : unsigned { csFontValid = 1, csPenValid = 2, csBrushValid = 4 };
  friend class TGraphicsObject;
  // Makes the DC exist and the objects in Needed selected.
  HDC RequiredState(unsigned Needed);
  void Deselect(unsigned Which);
  void ObjectChanged(TGraphicsObject* Object);
  void DrawBitmap(const TRect& R, TBitmap* Graphic);

  HDC FHandle = nullptr;
  unsigned FState = 0;
  HGDIOBJ FOldFont = nullptr, FOldPen = nullptr, FOldBrush = nullptr;
  TEXTMETRICW FTextMetrics{};
  bool FTextMetricsValid = false;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
  DWORD FCopyMode = SRCCOPY;
};

// ---- Bitmaps ------------------------------------------------------------------------------------

// pfDevice: the screen's format. pf1bit: monochrome. pf32bit: a top-down DIB section whose scan
// lines are $00RRGGBB words (blue in the low byte).
enum TPixelFormat { pfDevice, pf1bit, pf32bit };

class TBitmapCanvas;

class TBitmap : public TGraphicsObject {
 public:
  VCL_CLASS(TBitmap)
  TBitmap();
  TBitmap(int AWidth, int AHeight, TPixelFormat AFormat = pf32bit);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Keeps the picture in the part that remains; new parts are black (white when monochrome).
  // A negative size fails with EInvalidGraphic.
  void SetSize(int AWidth, int AHeight);
  void SetWidth(int Value) { SetSize(Value, FHeight); }
  void SetHeight(int Value) { SetSize(FWidth, Value); }
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);  // converts the picture
  bool Monochrome() const { return FPixelFormat == pf1bit; }
  void SetMonochrome(bool Value);

  // Row Row of a 32-bit bitmap, Width words; EInvalidGraphic for another format or a row
  // outside the bitmap. Pending GDI drawing is flushed first.
  uint32_t* ScanLine(int Row);
  // All rows of a 32-bit bitmap at once (top-down, Width words each), or null for another
  // format or an empty bitmap. Nothing is flushed: a caller that drew on the bitmap with GDI
  // calls GdiFlush once before touching the pixels.
  uint32_t* Bits() const { return FBits; }

  // A canvas drawing on the bitmap, made when first asked for.
  TCanvas* Canvas();
  // The bitmap, owned by this object (nullptr while empty). Releases the canvas's DC first, so
  // that the handle can be selected elsewhere (an image list, a pattern brush).
  HBITMAP Handle();
  // Takes ownership of Value (nullptr empties the bitmap).
  void SetHandle(HBITMAP Value);
  // Gives up ownership of the bitmap, which becomes empty.
  [[nodiscard]] HBITMAP ReleaseHandle();

  void LoadFromResourceName(HINSTANCE Instance, const String& ResName);
  // Writes a 32-bit .bmp file; EOSError when it cannot.
  void SaveToFile(const String& FileName);

  // Copies another bitmap's picture and format; nil empties this one.
  void Assign(const TPersistent* Source) override;

 private:
  friend class TBitmapCanvas;
  // Replaces the bitmap by a new one of the given size and format, copying what fits.
  void NewImage(int AWidth, int AHeight, TPixelFormat AFormat);
  void TakeHandle(HBITMAP Value);

  int FWidth = 0, FHeight = 0;
  TPixelFormat FPixelFormat = pfDevice;
  UniqueBitmap FHandle;
  uint32_t* FBits = nullptr;  // pf32bit pixels
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

// The canvas of a bitmap: a memory DC with the bitmap selected, made when needed.
class TBitmapCanvas : public TCanvas {
 public:
  VCL_CLASS(TBitmapCanvas)
  explicit TBitmapCanvas(TBitmap* ABitmap) : FBitmap(ABitmap) {}
  ~TBitmapCanvas() override;

 protected:
  void CreateHandle() override;
  void FreeHandle() override;

 private:
  friend class TBitmap;
  TBitmap* FBitmap;
  UniqueDC FDC;
  HGDIOBJ FOldBitmap = nullptr;
};

// An 8x8 checkerboard of the two colours, (0, 0) in Foreground, its neighbours in Background.
// Bitmaps are cached per pair and owned by the cache; a system colour is read again each time.
TBitmap* AllocPatternBitmap(TColor Background, TColor Foreground);
// Frees every cached pattern bitmap (pointers handed out before become invalid).
void ResetPatternCache();
// How many colour pairs the cache holds.
size_t PatternCacheSize();

// ---- Icons --------------------------------------------------------------------------------------

class TIcon : public TGraphicsObject {
 public:
  VCL_CLASS(TIcon)

  HICON Handle() const { return FHandle.Get(); }
  // Takes ownership of Value.
  void SetHandle(HICON Value);
  [[nodiscard]] HICON ReleaseHandle();
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return !FHandle; }
  // Loads the icon at Size pixels (0: the system's large icon size).
  void LoadFromResourceName(HINSTANCE Instance, const String& ResName, int Size = 0);

  void Assign(const TPersistent* Source) override;

 private:
  UniqueIcon FHandle;
  int FWidth = 0, FHeight = 0;
};

}  // namespace vcl
