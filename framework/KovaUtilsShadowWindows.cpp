// Popup shadow strips as top-level windows.
#include <algorithm>
#include <vector>

#include "framework/KovaUtils.h"
#include "framework/KovaUtilsInternal.h"
#include "vcl/Forms.h"
#include "vcl/GdiHandles.h"

namespace kova {

namespace {

BLENDFUNCTION SourceOver(uint8_t ConstantAlpha) {
  return BLENDFUNCTION{AC_SRC_OVER, 0, ConstantAlpha, AC_SRC_ALPHA};
}

bool IsVertical(const TShadow& Strip) { return dynamic_cast<const TVertShadow*>(&Strip); }

// Hidden strips waiting for the thread's next popup: a popup's shadow then costs a move and new
// pixels, not new windows. The deepest menus the demo opens at once use about eight strips;
// strips beyond that are destroyed when they come back.
class TShadowPool {
 public:
  // The idle strip of that orientation and mode that came back last, or null.
  std::unique_ptr<TShadow> Take(bool Vertical, TShadowBlendMode Mode) {
    // A strip's mode is fixed with its window: strips of another mode were made for a display
    // that has changed since.
    std::erase_if(FIdle, [Mode](const auto& Strip) { return Strip->BlendMode() != Mode; });
    auto it = std::find_if(FIdle.rbegin(), FIdle.rend(), [Vertical](const auto& Strip) {
      return IsVertical(*Strip) == Vertical;
    });
    if (it == FIdle.rend()) return nullptr;
    std::unique_ptr<TShadow> strip = std::move(*it);
    FIdle.erase(std::next(it).base());
    return strip;
  }
  void Keep(std::unique_ptr<TShadow> Strip) {
    if (FIdle.size() < MaxIdle) FIdle.push_back(std::move(Strip));
  }
  int Size() const { return int(FIdle.size()); }

 private:
  static constexpr size_t MaxIdle = 8;
  std::vector<std::unique_ptr<TShadow>> FIdle;
};

// Where each thread keeps its pool, made by the thread's first shadow (its strips are the
// thread's windows). A fiber-local slot's callback frees a thread's pool when the thread ends:
// C++ thread_local destructors would run after the runtime has released the thread's storage.
// Where the system has no such slots, a thread-local slot keeps the pool until FreeShadowPool.
class TPoolSlot {
 public:
  TPoolSlot() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    FFlsAlloc = reinterpret_cast<decltype(&FlsAlloc)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "FlsAlloc")));
    FFlsGetValue = reinterpret_cast<decltype(&FlsGetValue)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "FlsGetValue")));
    FFlsSetValue = reinterpret_cast<decltype(&FlsSetValue)>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "FlsSetValue")));
    if (!FFlsGetValue || !FFlsSetValue) FFlsAlloc = nullptr;
    FIndex = FFlsAlloc ? FFlsAlloc(FreePool) : TlsAlloc();
  }
  TShadowPool* Get() const {
    return static_cast<TShadowPool*>(FFlsAlloc ? FFlsGetValue(FIndex) : TlsGetValue(FIndex));
  }
  void Set(TShadowPool* Pool) const {
    if (FFlsAlloc)
      FFlsSetValue(FIndex, Pool);
    else
      TlsSetValue(FIndex, Pool);
  }

 private:
  static void WINAPI FreePool(void* Pool) { delete static_cast<TShadowPool*>(Pool); }

  decltype(&FlsAlloc) FFlsAlloc;
  decltype(&FlsGetValue) FFlsGetValue;
  decltype(&FlsSetValue) FFlsSetValue;
  DWORD FIndex;
};

const TPoolSlot& PoolSlot() {
  static const TPoolSlot slot;
  return slot;
}

TShadowPool* ThreadPool() { return PoolSlot().Get(); }

std::unique_ptr<TShadow> TakeStrip(const TShadowStripPlace& Place, TShadowBlendMode Mode,
                                   uint8_t Alpha) {
  TShadowPool* pool = ThreadPool();
  if (!pool) PoolSlot().Set(pool = new TShadowPool);
  std::unique_ptr<TShadow> strip = pool->Take(Place.Vertical, Mode);
  if (!strip) {
    if (Place.Vertical)
      strip = std::make_unique<TVertShadow>(Place.Bounds, Place.SideMask, Mode, Alpha);
    else
      strip = std::make_unique<THorzShadow>(Place.Bounds, Place.SideMask, Mode, Alpha);
  }
  strip->Place(Place.Bounds, Place.SideMask, Alpha);
  return strip;
}

void ReturnStrip(std::unique_ptr<TShadow> Strip) {
  if (Strip->HandleAllocated())
    SetWindowPos(Strip->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     SWP_NOOWNERZORDER);
  if (TShadowPool* pool = ThreadPool()) pool->Keep(std::move(Strip));
}

}  // namespace

int IdleShadowStrips() {
  const TShadowPool* pool = ThreadPool();
  return pool ? pool->Size() : 0;
}

void FreeShadowPool() {
  TShadowPool* pool = ThreadPool();
  PoolSlot().Set(nullptr);
  delete pool;
}

TShadow::TShadow(const TRect& Bounds, uint8_t SideMask, TShadowBlendMode Mode, uint8_t Alpha)
    : TCustomControl(nullptr), FBlendMode(Mode), FPeakAlpha(Alpha), FSideMask(SideMask) {
  SetVisible(false);
  if (vcl::Application) SetParentWindow(vcl::Application->Handle());
  SetBoundsRect(Bounds);
  SetColor(vcl::clBtnShadow);
}

bool TShadow::Layered() const {
  // Without layered windows a strip is a plain window in its colour.
  return FBlendMode != sbmAlphaBlend && LayeredWindowsAvailable();
}

void TShadow::CreateParams(vcl::TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE;
  if (Layered()) Params.ExStyle |= WS_EX_LAYERED;
  // Save-under belongs to the class: set on a window that exists, it would change nothing.
  Params.WindowClass.style = (Params.WindowClass.style & ~UINT(CS_DBLCLKS)) | CS_SAVEBITS;
}

bool TShadow::SaveUnder() { return (GetClassLongPtrW(Handle(), GCL_STYLE) & CS_SAVEBITS) != 0; }

void TShadow::PrepareLayered() {
  if (!Layered()) return;
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  vcl::TBitmap pixels(w, h, vcl::pf32bit);
  uint32_t* bits = pixels.ScanLine(0);
  uint8_t constantAlpha = FPeakAlpha;
  if (FBlendMode == sbmLayered) {
    RenderPixels(bits, w, h);
  } else {
    const uint32_t color = uint32_t(SwapRedBlue(vcl::ColorToRGB(Color())));
    std::fill_n(bits, size_t(w) * size_t(h), 0xFF000000u | color);
    constantAlpha = 255;
  }
  POINT position{Left(), Top()};
  SIZE size{w, h};
  POINT origin{0, 0};
  BLENDFUNCTION blend = SourceOver(constantAlpha);
  vcl::WindowDC screen(nullptr);
  detail::UpdateLayeredWindowFunction()(Handle(), screen.Get(), &position, &size,
                                        pixels.Canvas()->Handle(), &origin, 0, &blend,
                                        ULW_ALPHA);
}

void TShadow::Place(const TRect& Bounds, uint8_t SideMask, uint8_t Alpha) {
  FSideMask = SideMask;
  FPeakAlpha = Alpha;
  SetBoundsRect(Bounds);
  PrepareLayered();
}

void TShadow::ShowAfter(HWND Window) {
  constexpr UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW |
                         SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;
  // A strip from the pool is older than the windows made since it was last shown. Wine stacks
  // its window over them only when it comes first in z-order: first on top, then behind Window.
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, flags);
  SetWindowPos(Handle(), Window, 0, 0, 0, 0, flags);
}

void TShadow::Dispatch(vcl::TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST:
      Message.Result = HTTRANSPARENT;
      return;
    case WM_ERASEBKGND:
      if (FBlendMode == sbmAlphaBlend && AlphaBlendAvailable()) {
        EraseBackground(Message);
        return;
      }
      break;
  }
  TCustomControl::Dispatch(Message);
}

void TShadow::EraseBackground(vcl::TMessage& Message) {
  // What lies beneath must be painted before it is blended over.
  MSG pending;
  while (PeekMessageW(&pending, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
    DispatchMessageW(&pending);
  const int w = Width(), h = Height();
  if (w > 0 && h > 0) {
    vcl::TBitmap pixels(w, h, vcl::pf32bit);
    RenderPixels(pixels.ScanLine(0), w, h);
    detail::AlphaBlendFunction()(reinterpret_cast<HDC>(Message.WParam), 0, 0, w, h,
                                 pixels.Canvas()->Handle(), 0, 0, w, h, SourceOver(FPeakAlpha));
  }
  Message.Result = 1;
}

void THorzShadow::RenderPixels(uint32_t* Pixels, int W, int H) {
  RenderShadowAlpha(Pixels, W, H, false, SideMask());
}

void TVertShadow::RenderPixels(uint32_t* Pixels, int W, int H) {
  RenderShadowAlpha(Pixels, W, H, true, SideMask());
}

TShadows::TShadows(const TRect& ParentRect, const TRect& PopupRect, int Size, uint8_t Alpha,
                   bool LowColor) {
  const TShadowBlendMode mode =
      ShadowBlendMode(LowColor, LayeredWindowsAvailable(), AlphaBlendAvailable());
  const TShadowLayout layout =
      ShadowStripLayout(ParentRect, PopupRect, ShadowStripThickness(Size, mode));
  for (int slot = 0; slot < ShadowSlotCount; ++slot)
    if (layout[slot]) FStrips[slot] = TakeStrip(*layout[slot], mode, Alpha);
}

TShadows::~TShadows() {
  // Last made first: H3, V3, H2, V2, H1, V1.
  for (int slot = ShadowSlotCount - 1; slot >= 0; --slot)
    if (FStrips[slot]) ReturnStrip(std::move(FStrips[slot]));
}

bool TShadows::SaveUnder() const {
  return std::all_of(FStrips.begin(), FStrips.end(),
                     [](const auto& Strip) { return !Strip || Strip->SaveUnder(); });
}

void TShadows::ShowAll(HWND Window) {
  for (auto& strip : FStrips)
    if (strip) strip->ShowAfter(Window);
}

}  // namespace kova
