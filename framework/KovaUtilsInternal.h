// KovaUtils inside: what its source files share and nobody else needs.
#pragma once

#include <windows.h>

#include <cstdint>

namespace kova::detail {

// Per channel (c1 * W + c2 * (255 - W)) >> 8 on $00XXYYZZ values; W 0..255. Red and blue share
// one product: 255 * 255 never carries into the neighbouring channel.
inline uint32_t MixPixels(uint32_t C1, uint32_t C2, uint32_t W) {
  const uint32_t v = 255 - W;
  const uint32_t outer = (((C1 & 0xFF00FF) * W + (C2 & 0xFF00FF) * v) >> 8) & 0xFF00FF;
  const uint32_t green = (((C1 & 0xFF00) * W + (C2 & 0xFF00) * v) >> 8) & 0xFF00;
  return outer | green;
}

using TUpdateLayeredWindow = decltype(&::UpdateLayeredWindow);
using TAlphaBlend = decltype(&::AlphaBlend);
// Null when the system lacks them.
TUpdateLayeredWindow UpdateLayeredWindowFunction();
TAlphaBlend AlphaBlendFunction();

}  // namespace kova::detail
