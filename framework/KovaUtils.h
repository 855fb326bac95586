// KovaUtils: the colour arithmetic, drawing helpers, image routines and popup shadows that the
// themes share.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "vcl/Colors.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/System.h"

namespace vcl {
class TCustomImageList;
}  // namespace vcl

namespace kova {

using vcl::TColor;
using vcl::TRect;

// Unit start-up: the shared drawing objects and the run-time look-up of UpdateLayeredWindow and
// msimg32's AlphaBlend. Finalize frees both.
void KovaUtilsInitialize();
void KovaUtilsFinalize();

// ---- Colour utilities ------------------------------------------------------------------------
// System colours (negative values) are resolved with the current system colours first; results
// are plain $00BBGGRR values.

// Per channel (c1 * W + c2 * (255 - W)) >> 8, clamped to 0..255 (a negative W gives values past
// C2); W above 255 fails the unit's assertion.
TColor MixColors(TColor C1, TColor C2, int W);
// MixColors, then the nearest colour the screen can show.
TColor MixColorsNearest(TColor C1, TColor C2, int W);
// W below 100 is percent of C1, from 100 on per mille; rounded halves up, masked to 8 bits.
TColor BlendColors(TColor C1, TColor C2, int W);
// Adds Amount to every channel, clamped to 0..255.
TColor LightenColor(TColor C, int Amount);
// Luminance 0..255 with the weights 77/151/28.
int ColorIntensity(TColor C);
// 76R + 150G + 30B below Threshold * 256.
bool IsDarkColor(TColor C, int Threshold);
// Distance in the scaled RGB space (red 195, green 390, blue 65 at most), on the raw bytes.
float ColorDistance(TColor C1, TColor C2);
// A dark base demands up to twice the distance: T below a brightness of 220, scaled up.
float AdjustThreshold(float T, float Brightness);
bool HasContrast(TColor Color, TColor Base, bool Adjust, float T);
// Moves Color along the ray from black (or white) through it until it lies at the adjusted
// distance T from Base.
void AdjustContrast(TColor& Color, TColor Base, float T);
// Resolves both colours and pushes Color away from BaseColor unless it is far enough already.
void SetContrast(TColor& Color, TColor BaseColor, int Threshold);
// Exchanges bits 0-7 and 16-23, clears the top byte: TColor order <-> DIB pixel order.
int SwapRedBlue(int C);

// ---- Shared work objects ---------------------------------------------------------------------
// Made at unit start, remade by ResetWorkObjects (the theme manager calls it whenever it re-reads
// the system). Pointers handed out before a reset are no longer valid after it.

// 32-bit work bitmaps of the image routines, and their monochrome mask.
vcl::TBitmap* WorkBitmapA();
vcl::TBitmap* WorkBitmapB();
vcl::TBitmap* WorkMask();
// An 8x8 bitmap in the screen's format: its canvas measures text and finds displayable colours.
vcl::TBitmap* ScreenBitmap();
// The system's small-caption font (the default font when the system does not tell it).
vcl::TFont* SmallCaptionFont();
// Remakes the objects above and empties the platform's cache of dither patterns.
void ResetWorkObjects();

// ---- Drawing helpers ----------------------------------------------------------------------------
// clNone draws nothing; system colours use the system's cached brushes.

// Fills R in Color; answers whether Color is not clNone.
bool FillRectEx(vcl::TCanvas* Canvas, const TRect& R, TColor Color);
bool FillRectDC(HDC DC, const TRect& R, TColor Color);
// Frames R with a one-pixel border; with Deflate R then shrinks by one pixel on every side, also
// for clNone, so that nested frames step inwards one call each.
bool FrameRectEx(vcl::TCanvas* Canvas, TRect& R, TColor Color, bool Deflate);
// A line in Color (the canvas pen's colour becomes Color); the end point is not drawn.
void DrawLineEx(vcl::TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color);
// A one-pixel frame, top and left in TopLeftColor, bottom and right in BottomRightColor; R
// becomes the rectangle inside it.
void DrawFrame3D(vcl::TCanvas* Canvas, TRect& R, TColor TopLeftColor, TColor BottomRightColor);
// Fills R with the 8x8 checkerboard of the two colours: Color2 where x + y is even in device
// coordinates, Color1 between.
void DitherRect(vcl::TCanvas* Canvas, const TRect& R, TColor Color1, TColor Color2);
// Moves the inverting half-tone drag outline (3 pixels wide at the sides, 2 at top and bottom)
// from OldRect to NewRect; either may be null (nothing drawn yet, or erase only).
void DrawDragFrame(HDC DC, const TRect* NewRect, const TRect* OldRect);
// The client size; for an MDI frame the size of its MDI client window.
void GetClientSizeEx(vcl::TControl* Control, vcl::TPoint& Size);

// ---- Image routines -----------------------------------------------------------------------------
// Each draws image ImageIndex of ImageList at R's top-left corner, clipped to R's size, through
// the shared work bitmaps. Nothing is drawn when the clipped size is empty. A null Canvas or
// ImageList fails the unit's assertion (AssertImageArguments), whatever the size.

// The image routines' precondition, for callers that draw an image list themselves.
void AssertImageArguments(vcl::TCanvas* Canvas, vcl::TCustomImageList* ImageList);

// On a dark background near-white parts turn black and near-black parts white, all brightened
// by 32; otherwise the image is drawn as it is.
void DrawImageAdapted(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                      bool DarkBackground, int ImageIndex);
// The image over the background with opacity Alpha / 256.
void DrawImageTranslucent(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                          uint8_t Alpha, int ImageIndex);
// The image mixed towards Color: Alpha parts image, 255 - Alpha parts Color.
void DrawImageFaded(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                    uint8_t Alpha, TColor Color, int ImageIndex);
// The image as a shading of the background, darkest at Level 0; Level outside 0..2 fails the
// unit's assertion.
void DrawImageShaded(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                     int Level, int ImageIndex);
// The image's dark parts in Color.
void DrawImageSilhouette(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                         TColor Color, int ImageIndex);
// Every pixel the image covers in Color.
void DrawImageShadow(vcl::TCanvas* Canvas, const TRect& R, vcl::TCustomImageList* ImageList,
                     TColor Color, int ImageIndex);

// ---- Popup shadows: geometry and alpha pixels -------------------------------------------------

// Side mask bits of a strip: fade in at its start (left or top), fade out at its end.
constexpr uint8_t SHADOW_FADE_START = 1;
constexpr uint8_t SHADOW_FADE_END = 2;

// The strips of one popup, in the order they are made: V1, H1, V2, H2, V3, H3.
enum TShadowSlot { ssV1, ssH1, ssV2, ssH2, ssV3, ssH3, ShadowSlotCount };

struct TShadowStripPlace {
  bool Vertical = false;
  TRect Bounds;  // screen coordinates
  uint8_t SideMask = 0;
  friend bool operator==(const TShadowStripPlace&, const TShadowStripPlace&) = default;
};

using TShadowLayout = std::array<std::optional<TShadowStripPlace>, ShadowSlotCount>;

// The strips along the right and bottom edges of PopupRect and, when the popup hangs off a
// parent item, of ParentRect, with strip thickness C. Strips without area are left out.
TShadowLayout ShadowStripLayout(const TRect& ParentRect, const TRect& PopupRect, int C);

// 0 solid (no transparency), 1 layered window with per-pixel alpha, 2 alpha-blended painting
// on systems that have AlphaBlend but no layered windows.
enum TShadowBlendMode { sbmSolid, sbmLayered, sbmAlphaBlend };
TShadowBlendMode ShadowBlendMode(bool LowColor, bool LayeredWindows, bool AlphaBlendAvailable);
// Solid strips are half as thick.
int ShadowStripThickness(int Size, TShadowBlendMode Mode);

// Writes (alpha << 24) into the W x H top-down pixels of a strip: the body fades away from the
// popup, the masked ends fade in and out as rounded corners.
void RenderShadowAlpha(uint32_t* Pixels, int W, int H, bool Vertical, uint8_t SideMask);

// What KovaUtilsInitialize found: UpdateLayeredWindow on NT 5 or later, and AlphaBlend.
bool LayeredWindowsAvailable();
bool AlphaBlendAvailable();

// ---- Popup shadows: the strip windows --------------------------------------------------------

// One strip: a borderless top-level window that never takes focus or the mouse. Layered strips
// fade by per-pixel alpha; solid ones show clBtnShadow (layered at full opacity where the system
// has layered windows, so that clicks still pass through); in the alpha-blended mode the strip
// blends its alpha over what lies beneath when it is erased.
class TShadow : public vcl::TCustomControl {
 public:
  VCL_CLASS(TShadow)
  TShadow(const TRect& Bounds, uint8_t SideMask, TShadowBlendMode Mode, uint8_t Alpha);

  TShadowBlendMode BlendMode() const { return FBlendMode; }
  uint8_t PeakAlpha() const { return FPeakAlpha; }
  uint8_t SideMask() const { return FSideMask; }
  // Whether the strip's window class has the save-bits style (it is registered with it).
  bool SaveUnder();

  // Hands a layered strip its pixels (does nothing for the other modes).
  void PrepareLayered();
  // Moves and reshapes a hidden strip for another popup and gives it its pixels.
  void Place(const TRect& Bounds, uint8_t SideMask, uint8_t Alpha);
  // Shows the strip right behind Window in z-order, without activating it.
  void ShowAfter(HWND Window);

 protected:
  // Writes (alpha << 24) for every pixel of the W x H strip.
  virtual void RenderPixels(uint32_t* Pixels, int W, int H) = 0;
  void CreateParams(vcl::TCreateParams& Params) override;
  void Dispatch(vcl::TMessage& Message) override;

 private:
  bool Layered() const;
  void EraseBackground(vcl::TMessage& Message);

  TShadowBlendMode FBlendMode;
  uint8_t FPeakAlpha;
  uint8_t FSideMask;
};

class THorzShadow : public TShadow {
 public:
  VCL_CLASS(THorzShadow)
  using TShadow::TShadow;

 protected:
  void RenderPixels(uint32_t* Pixels, int W, int H) override;
};

class TVertShadow : public TShadow {
 public:
  VCL_CLASS(TVertShadow)
  using TShadow::TShadow;

 protected:
  void RenderPixels(uint32_t* Pixels, int W, int H) override;
};

// The strips of one popup. ParentRect is the open parent item's screen rectangle, or empty.
// Size is the strip thickness, halved for solid strips (LowColor, or no translucency). The
// strips come hidden from the thread's pool of idle strips (new ones only when it has none of
// the kind) and go back to it hidden when the set is freed.
class TShadows : public vcl::TObject {
 public:
  VCL_CLASS(TShadows)
  TShadows(const TRect& ParentRect, const TRect& PopupRect, int Size, uint8_t Alpha,
           bool LowColor);
  ~TShadows() override;

  // Every strip right behind Window.
  void ShowAll(HWND Window);
  // Every strip saves what it covers.
  bool SaveUnder() const;
  // The strip of a slot, or null.
  TShadow* Strip(TShadowSlot Slot) const { return FStrips[Slot].get(); }

 private:
  std::array<std::unique_ptr<TShadow>, ShadowSlotCount> FStrips;
};

// The idle strips the calling thread keeps for its next popups, and freeing them. Unit end frees
// the pool of the thread that ends the unit; any other thread's pool goes when the thread ends.
int IdleShadowStrips();
void FreeShadowPool();

}  // namespace kova
