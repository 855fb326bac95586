// Fonts, pens and brushes: descriptions whose GDI handle is made when first asked for and dropped
// at every change.
#include <mutex>
#include <string>
#include <unordered_map>

#include "vcl/Graphics.h"

namespace vcl {

namespace {

// Font handles shared by every TFont of one description: a font is created once per distinct
// setting and kept, so that restyling a canvas font for each item of a paint makes no GDI font.
class TFontHandleCache {
 public:
  // Looks the description up by its raw bytes, so unused bytes must be equal too; LogFont zeroes
  // the structure for that reason. The returned shared pointer keeps the font alive even if the
  // cache drops its entry.
  std::shared_ptr<const UniqueFont> Find(const LOGFONTW& Font) {
    std::string key(reinterpret_cast<const char*>(&Font), sizeof(Font));
    std::lock_guard lock(FLock);
    // Inserts an empty entry for a new key. If font creation throws, the entry stays empty and the
    // next call tries again.
    auto& entry = FFonts[key];
    if (!entry) {
      auto handle = std::make_shared<UniqueFont>(CreateFontIndirectW(&Font));
      Win32Check(bool(*handle), L"CreateFontIndirect");
      ++FCreated;
      // Settings seen once and no longer used go when the cache grows large.
      if (FFonts.size() > MaxKept)
        std::erase_if(FFonts, [](const auto& f) { return f.second && f.second.use_count() == 1; });
      // The entry is filled only after the purge, which skips empty entries; otherwise the new
      // font, with a use count of 1, would be erased and this reference would dangle.
      entry = std::move(handle);
    }
    return entry;
  }
  // Counts every font ever created, including those purged since.
  int Created() {
    std::lock_guard lock(FLock);
    return FCreated;
  }

 private:
  // A threshold, not a hard limit: the 257th entry starts a purge, but fonts still held by a TFont
  // stay.
  static constexpr size_t MaxKept = 256;
  std::mutex FLock;
  std::unordered_map<std::string, std::shared_ptr<const UniqueFont>> FFonts;
  int FCreated = 0;
};

// Never destroyed: fonts may be asked for while other statics go at exit.
TFontHandleCache& FontHandleCache() {
  static auto* cache = new TFontHandleCache;
  return *cache;
}

}  // namespace

int FontHandlesCreated() { return FontHandleCache().Created(); }

void TGraphicsObject::Changed() {
  // The order matters: the canvas deselects the object while its old handle still exists, then the
  // handle is dropped, then listeners are told. FUser is null for an object that belongs to no
  // canvas.
  if (FUser) FUser->ObjectChanged(this);
  FreeResource();
  DoChange();
}

int ScreenPixelsPerInch() {
  // Read once and kept for the life of the process; 96 stands in when the screen gives no usable
  // value.
  static const int ppi = [] {
    HDC screen = GetDC(nullptr);
    int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return ppi;
}

// ---- TFont --------------------------------------------------------------------------------------

TFont::TFont() : FName(L"Tahoma"), FPixelsPerInch(ScreenPixelsPerInch()) {
  // Eight points at 96 pixels per inch: 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11. A
  // negative height means character height, without internal leading.
  FHeight = -MulDiv(8, FPixelsPerInch, 72);
}

template <class T>
void TFont::Set(T& Field, T Value) {
  // An unchanged value stops here, so the GDI font and its selection in the canvas survive.
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TFont::SetName(const String& Value) { Set(FName, Value); }
void TFont::SetHeight(int Value) { Set(FHeight, Value); }
// The reverse of SetSize: -11 at 96 pixels per inch gives 8.25, rounded to 8. A positive FHeight,
// a cell height, gives a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }
void TFont::SetStyle(TFontStyles Value) { Set(FStyle, Value & (fsBold | fsItalic | fsUnderline | fsStrikeOut)); }
// Colour is not part of the GDI font, but Changed is still needed so that the canvas sets its text
// colour again. Handle() then finds the same font in the cache.
void TFont::SetColor(TColor Value) { Set(FColor, Value); }
void TFont::SetCharset(BYTE Value) { Set(FCharset, Value); }
void TFont::SetQuality(TFontQuality Value) { Set(FQuality, Value); }
void TFont::SetOrientation(int Value) { Set(FOrientation, Value); }

// FHeight stays, so Size() reads differently afterwards: a height of -16 is 12 points at 96 and 6
// points at 192. Zero is refused because Size() and Assign divide by this value.
void TFont::SetPixelsPerInch(int Value) {
  if (Value <= 0)
    throw EInvalidOperation(L"PixelsPerInch must be positive (" + std::to_wstring(Value) + L")");
  FPixelsPerInch = Value;  // the font itself does not change
}

LOGFONTW TFont::LogFont() const {
  // Indexed by FQuality, so the order must match TFontQuality.
  static constexpr BYTE qualities[] = {DEFAULT_QUALITY,     DRAFT_QUALITY,       PROOF_QUALITY,
                                       NONANTIALIASED_QUALITY, ANTIALIASED_QUALITY, CLEARTYPE_QUALITY};
  LOGFONTW lf{};
  lf.lfHeight = FHeight;
  // Both angles are set alike, in tenths of a degree: 900 makes the text run upwards. GDI's
  // default graphics mode expects them to be equal.
  lf.lfEscapement = lf.lfOrientation = FOrientation;
  lf.lfWeight = (FStyle & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (FStyle & fsItalic) != 0;
  lf.lfUnderline = (FStyle & fsUnderline) != 0;
  lf.lfStrikeOut = (FStyle & fsStrikeOut) != 0;
  lf.lfCharSet = FCharset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = qualities[FQuality];
  lf.lfPitchAndFamily = DEFAULT_PITCH;
  // At most 31 characters are copied, and the zeroed structure supplies the terminator. A longer
  // name is cut.
  FName.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

// The GDI font may be shared with other TFont objects of the same description, so callers must not
// delete it.
HFONT TFont::Handle() {
  if (!FHandle) FHandle = FontHandleCache().Find(LogFont());
  return FHandle->Get();
}

// Copies the description out of Value and does not keep the handle, which remains the caller's.
// Handle() later returns a font from the cache. The colour is unchanged, since a GDI font has
// none.
void TFont::SetHandle(HFONT Value) {
  LOGFONTW lf{};
  if (!Value || GetObjectW(Value, sizeof(lf), &lf) != sizeof(lf))
    throw EInvalidGraphic(L"Invalid font handle");
  FName = lf.lfFaceName;
  FHeight = lf.lfHeight;
  // Weight is reduced to bold or normal: 700 and above count as bold, while 600 becomes normal.
  FStyle = (lf.lfWeight >= FW_BOLD ? fsBold : 0) | (lf.lfItalic ? fsItalic : 0) |
           (lf.lfUnderline ? fsUnderline : 0) | (lf.lfStrikeOut ? fsStrikeOut : 0);
  FCharset = lf.lfCharSet;
  FOrientation = lf.lfEscapement;
  switch (lf.lfQuality) {
    case DRAFT_QUALITY: FQuality = fqDraft; break;
    case PROOF_QUALITY: FQuality = fqProof; break;
    case NONANTIALIASED_QUALITY: FQuality = fqNonAntialiased; break;
    case ANTIALIASED_QUALITY: FQuality = fqAntialiased; break;
    case CLEARTYPE_QUALITY: FQuality = fqClearType; break;
    // Any quality without a counterpart in TFontQuality falls back to the default.
    default: FQuality = fqDefault;
  }
  Changed();
}

void TFont::Assign(const TPersistent* Source) {
  auto* font = dynamic_cast<const TFont*>(Source);
  // A null Source also ends up here, since dynamic_cast of null gives null.
  if (!font) return TGraphicsObject::Assign(Source);
  if (font == this) return;
  // The same Size at this font's resolution.
  const int height = MulDiv(font->FHeight, FPixelsPerInch, font->FPixelsPerInch);
  // Compared after scaling, so assigning an equal font repeatedly causes no Changed and no
  // reselection.
  if (FName == font->FName && FHeight == height && FStyle == font->FStyle &&
      FColor == font->FColor && FCharset == font->FCharset && FQuality == font->FQuality &&
      FOrientation == font->FOrientation)
    return;
  FName = font->FName;
  // A height of -12 at 96 pixels per inch becomes -18 in a font at 144. FPixelsPerInch itself is
  // not copied.
  FHeight = height;
  FStyle = font->FStyle;
  FColor = font->FColor;
  FCharset = font->FCharset;
  FQuality = font->FQuality;
  FOrientation = font->FOrientation;
  Changed();
}

// ---- TPen ---------------------------------------------------------------------------------------

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // Zero is allowed: GDI then draws a line one pixel wide whatever the mapping mode.
  if (Value < 0)
    throw EInvalidOperation(L"Pen width must not be negative (" + std::to_wstring(Value) + L")");
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  // The mode is not part of the GDI pen, yet the pen must be deselected so that RequiredState
  // calls SetROP2 again.
  Changed();
}

// Creates the pen on first use and keeps it until Changed. A system colour is resolved at that
// moment, so a later change of it shows only once the pen is created anew.
HPEN TPen::Handle() {
  if (!FHandle) {
    int style = PS_SOLID;
    switch (FStyle) {
      case psSolid: style = PS_SOLID; break;
      case psDash: style = PS_DASH; break;
      case psDot: style = PS_DOT; break;
      case psDashDot: style = PS_DASHDOT; break;
      case psDashDotDot: style = PS_DASHDOTDOT; break;
      case psClear: style = PS_NULL; break;
      case psInsideFrame: style = PS_INSIDEFRAME; break;
    }
    FHandle.Reset(CreatePen(style, FWidth, COLORREF(ColorToRGB(FColor))));
    Win32Check(bool(FHandle), L"CreatePen");
  }
  return FHandle.Get();
}

void TPen::Assign(const TPersistent* Source) {
  auto* pen = dynamic_cast<const TPen*>(Source);
  if (!pen) return TGraphicsObject::Assign(Source);
  if (pen == this) return;
  FColor = pen->FColor;
  FWidth = pen->FWidth;
  FStyle = pen->FStyle;
  FMode = pen->FMode;
  Changed();
}

// ---- TBrush -------------------------------------------------------------------------------------

void TBrush::SetColor(TColor Value) {
  // Setting a colour makes a clear brush solid, so for a clear brush even an equal colour counts
  // as a change.
  if (FColor == Value && FStyle != bsClear) return;
  FColor = Value;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // A clear brush must lose its pattern, because Handle() prefers a pattern to the style. Other
  // styles leave the pattern in force.
  if (Value == bsClear) {
    FBitmap = nullptr;
    FPattern.Reset();
  }
  Changed();
}

// The brush paints with its own copy of the picture, so later drawing on Value shows only after
// another SetBitmap. FBitmap merely remembers which bitmap was given. The copy comes first: if it
// fails, the brush is unchanged. Null or an empty bitmap removes the pattern.
void TBrush::SetBitmap(TBitmap* Value) {
  UniqueBitmap pattern;
  if (Value && !Value->Empty()) {
    pattern.Reset(HBITMAP(CopyImage(Value->Handle(), IMAGE_BITMAP, 0, 0, 0)));
    Win32Check(bool(pattern), L"CopyImage");
  }
  FBitmap = Value;
  FPattern = std::move(pattern);
  if (FPattern && FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

HBRUSH TBrush::Handle() {
  if (!FHandle) {
    LOGBRUSH lb{BS_SOLID, COLORREF(ColorToRGB(FColor)), 0};
    // The pattern comes first, then clear, then hatches; a solid brush keeps the initial values.
    if (FPattern) {
      lb.lbStyle = BS_PATTERN;
      lb.lbHatch = ULONG_PTR(FPattern.Get());
    } else if (FStyle == bsClear) {
      lb.lbStyle = BS_HOLLOW;
    } else if (FStyle != bsSolid) {
      static constexpr int hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL,
                                        HS_BDIAGONAL,  HS_CROSS,    HS_DIAGCROSS};
      lb.lbStyle = BS_HATCHED;
      // bsHorizontal gives index 0; the other five hatch styles must follow it in the order of the
      // table.
      lb.lbHatch = ULONG_PTR(hatches[FStyle - bsHorizontal]);
    }
    FHandle.Reset(CreateBrushIndirect(&lb));
    Win32Check(bool(FHandle), L"CreateBrushIndirect");
  }
  return FHandle.Get();
}

void TBrush::Assign(const TPersistent* Source) {
  auto* brush = dynamic_cast<const TBrush*>(Source);
  if (!brush) return TGraphicsObject::Assign(Source);
  if (brush == this) return;
  // Each brush owns its pattern, so it is duplicated, and before any field changes. The FBitmap
  // pointer is simply shared.
  UniqueBitmap pattern;
  if (brush->FPattern) {
    pattern.Reset(HBITMAP(CopyImage(brush->FPattern.Get(), IMAGE_BITMAP, 0, 0, 0)));
    Win32Check(bool(pattern), L"CopyImage");
  }
  FColor = brush->FColor;
  FStyle = brush->FStyle;
  FBitmap = brush->FBitmap;
  FPattern = std::move(pattern);
  Changed();
}

}  // namespace vcl
