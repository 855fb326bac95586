// Popup shadows: which strips a popup gets, and the alpha values they are drawn with.
#include <algorithm>
#include <cstdlib>

#include "framework/KovaUtils.h"

namespace kova {

namespace {

// Marks a strip with a corner at both its start and its end.
constexpr uint8_t FadeBoth = SHADOW_FADE_START | SHADOW_FADE_END;

// Strips whose rectangle comes out empty or inverted are dropped here, so callers can pass
// computed edges unchecked; such a slot keeps its default entry.
void Put(TShadowLayout& Layout, TShadowSlot Slot, const TRect& R, uint8_t SideMask) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  const bool vertical = Slot == ssV1 || Slot == ssV2 || Slot == ssV3;
  Layout[Slot] = TShadowStripPlace{vertical, R, SideMask};
}

// The popup and its parent item stand side by side: A on the left, B on the right.
void SideBySide(TShadowLayout& L, const TRect& A, const TRect& B, int c) {
  // Traced with A (0,0,100,200), B (100,50,200,120) and c 4: V1 is (100,4,104,50) beside A above
  // B, V2 (200,54,204,124) right of B, H1 (4,200,100,204) under A, and V3 (100,120,104,204) beside
  // A below B.
  if (A.Top + c < B.Top) Put(L, ssV1, {A.Right, A.Top + c, A.Right + c, B.Top}, SHADOW_FADE_START);
  Put(L, ssV2, {B.Right, B.Top + c, B.Right + c, B.Bottom + c}, FadeBoth);
  Put(L, ssH1, {A.Left + c, A.Bottom, A.Right, A.Bottom + c}, SHADOW_FADE_START);
  if (B.Bottom < A.Bottom) Put(L, ssV3, {A.Right, B.Bottom, A.Right + c, A.Bottom + c}, FadeBoth);
  // When B reaches more than c below A, its bottom strip stands free and starts c further in with
  // a corner. Otherwise the strip runs from B's very edge at full strength.
  if (A.Bottom + c < B.Bottom)
    Put(L, ssH2, {B.Left + c, B.Bottom, B.Right, B.Bottom + c}, SHADOW_FADE_START);
  else
    Put(L, ssH2, {B.Left, B.Bottom, B.Right, B.Bottom + c}, 0);
}

// One above the other: U the upper, D the lower rectangle.
void Stacked(TShadowLayout& L, const TRect& U, const TRect& D, int c) {
  // The same scheme with the axes exchanged: H1 lies under the part of U that sticks out to the
  // left of D, H3 under the part that sticks out to the right.
  if (U.Left + c < D.Left)
    Put(L, ssH1, {U.Left + c, U.Bottom, D.Left, U.Bottom + c}, SHADOW_FADE_START);
  Put(L, ssH2, {D.Left + c, D.Bottom, D.Right + c, D.Bottom + c}, FadeBoth);
  Put(L, ssV1, {U.Right, U.Top + c, U.Right + c, U.Bottom}, SHADOW_FADE_START);
  if (D.Right < U.Right) Put(L, ssH3, {D.Right, U.Bottom, U.Right + c, U.Bottom + c}, FadeBoth);
  if (U.Right + c < D.Right)
    Put(L, ssV2, {D.Right, D.Top + c, D.Right + c, D.Bottom}, SHADOW_FADE_START);
  else
    Put(L, ssV2, {D.Right, D.Top + 1, D.Right + c, D.Bottom}, 0);
}

// Alpha of a rounded corner pixel; A and B are its distances from the corner's inner point.
uint32_t CornerAlpha(int A, int B, int M) {
  // Along an axis this equals the body's gradient, so corner and body join without a step: with M
  // 4, distances 0 and 1 give 255 - 64 = 191, as BodyAlpha(1, 4) does. On the diagonal 1 and 1
  // give 255 - 96 = 159, which rounds the corner.
  const int e = ((std::max(A, B) + A + B) << 7) / M;
  // Far pixels are cut to 0 here; a larger e would wrap round as an unsigned value.
  return e > 254 ? 0 : uint32_t(255 - e);
}

uint32_t BodyAlpha(int I, int Thickness) { return uint32_t(255 - I * 256 / Thickness); }

// Corner lengths at both ends of a strip of length Length whose corners are Thickness long.
void CornerLengths(int Length, int Thickness, uint8_t SideMask, int& Start, int& End) {
  Start = SideMask & SHADOW_FADE_START ? Thickness : 0;
  End = SideMask & SHADOW_FADE_END ? Thickness : 0;
  // A strip too short for its corners shares out what it has: length 5 with two corners of 4 gives
  // 2 and 2 with one body pixel between, and length 3 with one corner of 4 is all corner.
  if (Length >= Start + End) return;
  if (Start && End) {
    Start = End = Length / 2;
  } else if (Start) {
    Start = Length;
  } else {
    End = Length;
  }
}

void RenderHorizontal(uint32_t* Pixels, int W, int H, uint8_t SideMask) {
  int s, e;
  CornerLengths(W, H, SideMask, s, e);
  // The gradient keeps the scale of the full thickness even where a corner was cut short. With W
  // 3, H 4 and a start corner, the columns have distances 3, 2, 1, so the faint outer part is what
  // remains.
  const int ms = std::max(s, H), me = std::max(e, H);
  for (int y = 0; y < H; ++y) {
    uint32_t* row = Pixels + size_t(y) * size_t(W);
    for (int x = 0; x < s; ++x)
      row[x] = CornerAlpha(std::abs(x - ms + 1), std::abs(y + ms - H), ms) << 24;
    const uint32_t body = BodyAlpha(y, H) << 24;
    for (int x = s; x < W - e; ++x) row[x] = body;
    // Mirrors the start corner: the distance is 0 where a full corner meets the body and grows
    // towards the strip's end.
    for (int x = W - e; x < W; ++x) {
      const int lx = x - (W - e);
      row[x] = CornerAlpha(std::abs(lx + me - e), std::abs(y + me - H), me) << 24;
    }
  }
}

// The horizontal case turned: the gradient runs across x, the corners lie at the top and bottom,
// and W is the thickness.
void RenderVertical(uint32_t* Pixels, int W, int H, uint8_t SideMask) {
  int s, e;
  CornerLengths(H, W, SideMask, s, e);
  const int ms = std::max(W, s), me = std::max(W, e);
  for (int y = 0; y < H; ++y) {
    uint32_t* row = Pixels + size_t(y) * size_t(W);
    if (y < s) {
      for (int x = 0; x < W; ++x)
        row[x] = CornerAlpha(std::abs(y - ms + 1), std::abs(x + ms - W), ms) << 24;
    } else if (y < H - e) {
      for (int x = 0; x < W; ++x) row[x] = BodyAlpha(x, W) << 24;
    } else {
      const int ly = y - (H - e);
      for (int x = 0; x < W; ++x)
        row[x] = CornerAlpha(std::abs(x + me - W), std::abs(ly + me - e), me) << 24;
    }
  }
}

}  // namespace

TShadowLayout ShadowStripLayout(const TRect& ParentRect, const TRect& PopupRect, int C) {
  TShadowLayout layout;
  const bool hasParent = !ParentRect.IsEmpty(), hasPopup = !PopupRect.IsEmpty();
  if (!hasParent && !hasPopup) return layout;
  if (hasParent != hasPopup) {
    const TRect& r = hasPopup ? PopupRect : ParentRect;
    // The right strip stops at the rectangle's bottom, and the bottom strip runs C past its right
    // edge to fill the square between them.
    Put(layout, ssV1, {r.Right, r.Top + C, r.Right + C, r.Bottom}, SHADOW_FADE_START);
    Put(layout, ssH1, {r.Left + C, r.Bottom, r.Right + C, r.Bottom + C}, FadeBoth);
    return layout;
  }
  const TRect& p = PopupRect;
  const TRect& q = ParentRect;
  // An overlap of up to two pixels counts as none, so a popup that covers its parent's border
  // still counts as adjacent: top 98 against bottom 100 takes the stacked branch.
  const bool overlapVert = p.Top + 2 < q.Bottom && q.Top < p.Bottom - 2;
  if (overlapVert) {
    const bool overlapHorz = p.Left + 2 < q.Right && q.Left < p.Right - 2;
    // Rectangles that overlap both ways have no shared edge to follow, so the layout stays empty.
    if (overlapHorz) return layout;
    if (p.Left <= q.Left)
      SideBySide(layout, p, q, C);
    else
      SideBySide(layout, q, p, C);
  } else if (p.Top <= q.Top) {
    Stacked(layout, p, q, C);
  } else {
    Stacked(layout, q, p, C);
  }
  return layout;
}

TShadowBlendMode ShadowBlendMode(bool LowColor, bool LayeredWindows, bool AlphaBlendAvailable) {
  if (LowColor) return sbmSolid;
  if (LayeredWindows) return sbmLayered;
  return AlphaBlendAvailable ? sbmAlphaBlend : sbmSolid;
}

int ShadowStripThickness(int Size, TShadowBlendMode Mode) {
  return Mode == sbmSolid ? Size / 2 : Size;
}

// Fills W * H pixels, row after row without padding, so the buffer must hold that many. Alpha goes
// in the top byte and the colour bytes stay zero.
void RenderShadowAlpha(uint32_t* Pixels, int W, int H, bool Vertical, uint8_t SideMask) {
  if (W <= 0 || H <= 0) return;
  if (Vertical)
    RenderVertical(Pixels, W, H, SideMask);
  else
    RenderHorizontal(Pixels, W, H, SideMask);
}

}  // namespace kova
