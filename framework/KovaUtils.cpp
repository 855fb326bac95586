// KovaUtils start-up and shut-down, and the shared work objects.
#include "framework/KovaUtils.h"

#include <cstddef>
#include <memory>

#include "framework/KovaUtilsInternal.h"
#include "vcl/GdiHandles.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace kova {

namespace {

// Owns the shared drawing objects and the two system functions looked up at run time.
// KovaUtilsInitialize sets up both; ResetWorkObjects can later replace the drawing objects as a
// set, while the function pointers stay until KovaUtilsFinalize clears them. The accessors hand
// out raw pointers to objects that FWork still owns, and assert when the object is not there, so
// they need start-up to have run and shut-down not yet. A function that was not found stays null,
// and the availability queries report that.
struct TWorkObjects {
  std::unique_ptr<vcl::TBitmap> A, B, Mask, Screen;
  std::unique_ptr<vcl::TFont> SmallCaption;
};

TWorkObjects FWork;
detail::TUpdateLayeredWindow FUpdateLayeredWindow = nullptr;
HMODULE FMsimg32 = nullptr;
detail::TAlphaBlend FAlphaBlend = nullptr;

std::unique_ptr<vcl::TFont> MakeSmallCaptionFont() {
  auto font = std::make_unique<vcl::TFont>();
  // The wide structure without the trailing padded-border field: the size every system since
  // XP accepts.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    vcl::UniqueFont handle(CreateFontIndirectW(&metrics.lfSmCaptionFont));
    if (handle) font->SetHandle(handle.Get());
  }
  return font;
}

// A missing module or export gives null, which the availability queries read as not supported.
template <class T>
T Resolve(HMODULE Module, const char* Name) {
  if (!Module) return nullptr;
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(Module, Name)));
}

vcl::TBitmap* Required(const std::unique_ptr<vcl::TBitmap>& Bitmap) {
  vcl::Assert(Bitmap != nullptr, L"KovaUtils");
  return Bitmap.get();
}

}  // namespace

namespace detail {
TUpdateLayeredWindow UpdateLayeredWindowFunction() { return FUpdateLayeredWindow; }
TAlphaBlend AlphaBlendFunction() { return FAlphaBlend; }
}  // namespace detail

void KovaUtilsInitialize() {
  ResetWorkObjects();
  // GetModuleHandleW takes no reference on the module, so unlike msimg32.dll it needs no
  // FreeLibrary at shut-down.
  FUpdateLayeredWindow = Resolve<detail::TUpdateLayeredWindow>(GetModuleHandleW(L"user32.dll"),
                                                               "UpdateLayeredWindow");
  FMsimg32 = LoadLibraryW(L"msimg32.dll");
  FAlphaBlend = Resolve<detail::TAlphaBlend>(FMsimg32, "AlphaBlend");
}

void KovaUtilsFinalize() {
  FreeShadowPool();
  // Cleared before the library is freed, so the pointer never refers to unloaded code.
  FAlphaBlend = nullptr;
  if (FMsimg32) FreeLibrary(FMsimg32);
  FMsimg32 = nullptr;
  FUpdateLayeredWindow = nullptr;
  FWork = {};
}

void ResetWorkObjects() {
  // Built aside and moved in at the end: if making one of the objects throws, FWork keeps its
  // complete old set.
  TWorkObjects work;
  work.A = std::make_unique<vcl::TBitmap>(0, 0, vcl::pf32bit);
  work.B = std::make_unique<vcl::TBitmap>(0, 0, vcl::pf32bit);
  work.Mask = std::make_unique<vcl::TBitmap>(0, 0, vcl::pf1bit);
  work.Screen = std::make_unique<vcl::TBitmap>(8, 8, vcl::pfDevice);
  work.SmallCaption = MakeSmallCaptionFont();
  FWork = std::move(work);
  // The dither patterns go too: one per colour pair seen since the last reset, not per pair ever.
  vcl::ResetPatternCache();
}

vcl::TBitmap* WorkBitmapA() { return Required(FWork.A); }
vcl::TBitmap* WorkBitmapB() { return Required(FWork.B); }
vcl::TBitmap* WorkMask() { return Required(FWork.Mask); }
vcl::TBitmap* ScreenBitmap() { return Required(FWork.Screen); }

vcl::TFont* SmallCaptionFont() {
  vcl::Assert(FWork.SmallCaption != nullptr, L"KovaUtils");
  return FWork.SmallCaption.get();
}

bool LayeredWindowsAvailable() {
  return FUpdateLayeredWindow && vcl::CheckWin32Version(5, 0);
}

bool AlphaBlendAvailable() { return FAlphaBlend != nullptr; }

TColor MixColorsNearest(TColor C1, TColor C2, int W) {
  const TColor mixed = MixColors(C1, C2, W);
  const COLORREF nearest = GetNearestColor(ScreenBitmap()->Canvas()->Handle(), COLORREF(mixed));
  // When the system finds no nearest colour, the exact mix is returned instead of the error value.
  return nearest == CLR_INVALID ? mixed : TColor(nearest);
}

}  // namespace kova
