// Colour arithmetic. The mixing functions run per pixel: integer maths only. Distances and
// contrast run in single precision, every step stored as float, so that 32- and 64-bit builds
// give the same bits.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/KovaUtils.h"
#include "framework/KovaUtilsInternal.h"

namespace kova {

namespace {

constexpr float ScaleR = 0.764706f, ScaleG = 1.52941f, ScaleB = 0.254902f;
constexpr float MaxR = 195.0f, MaxG = 390.0f, MaxB = 65.0f;
// About the distance from black to white in the scaled space.
constexpr float MaxDistance = 442.0f;

uint32_t Resolved(TColor C) { return uint32_t(vcl::ColorToRGB(C)) & 0xFFFFFF; }

int Red(uint32_t C) { return int(C & 0xFF); }
int Green(uint32_t C) { return int((C >> 8) & 0xFF); }
int Blue(uint32_t C) { return int((C >> 16) & 0xFF); }

TColor FromChannels(int R, int G, int B) { return TColor(R | (G << 8) | (B << 16)); }

struct TScaled {
  float X, Y, Z;
};

TScaled Scaled(uint32_t C) {
  return {float(Red(C)) * ScaleR, float(Green(C)) * ScaleG, float(Blue(C)) * ScaleB};
}

TScaled Mirrored(TScaled P) { return {MaxR - P.X, MaxG - P.Y, MaxB - P.Z}; }

float Length(float X, float Y, float Z) {
  float sum = X * X;
  sum = sum + Y * Y;
  sum = sum + Z * Z;
  return std::sqrt(sum);
}

float ClampScaled(float V, float Max) {
  if (std::isnan(V)) return 0.0f;
  return std::clamp(V, 0.0f, Max);
}

int ToChannel(float V, float Scale) {
  const float inverse = 1.0f / Scale;
  const float channel = V * inverse + 0.5f;
  return std::clamp(int(channel), 0, 255);
}

}  // namespace

TColor MixColors(TColor C1, TColor C2, int W) {
  vcl::Assert(W < 256, L"KovaUtils");
  const uint32_t a = Resolved(C1), b = Resolved(C2);
  if (W >= 0) return TColor(detail::MixPixels(a, b, uint32_t(W)));
  // A negative weight pushes past C2, away from C1: the channels leave 0..255 and are clamped.
  const int64_t w = W, v = 255 - w;
  auto channel = [&](int c1, int c2) {
    return int(std::clamp<int64_t>((c1 * w + c2 * v) >> 8, 0, 255));
  };
  return FromChannels(channel(Red(a), Red(b)), channel(Green(a), Green(b)),
                      channel(Blue(a), Blue(b)));
}

TColor BlendColors(TColor C1, TColor C2, int W) {
  const uint32_t a = Resolved(C1), b = Resolved(C2);
  const int64_t scale = W < 100 ? 100 : 1000;
  const int64_t w = W;
  auto channel = [&](int c1, int c2) {
    return int(((int64_t(c1) * w + int64_t(c2) * (scale - w) + scale / 2) / scale) & 0xFF);
  };
  return FromChannels(channel(Red(a), Red(b)), channel(Green(a), Green(b)),
                      channel(Blue(a), Blue(b)));
}

TColor LightenColor(TColor C, int Amount) {
  const uint32_t c = Resolved(C);
  // Past +-255 every channel saturates anyway; clamping first keeps the sums in range.
  const int amount = std::clamp(Amount, -255, 255);
  auto channel = [&](int v) { return std::clamp(v + amount, 0, 255); };
  return FromChannels(channel(Red(c)), channel(Green(c)), channel(Blue(c)));
}

int ColorIntensity(TColor C) {
  const uint32_t c = Resolved(C);
  return (77 * Red(c) + 151 * Green(c) + 28 * Blue(c)) >> 8;
}

bool IsDarkColor(TColor C, int Threshold) {
  const uint32_t c = Resolved(C);
  return int64_t(76 * Red(c) + 150 * Green(c) + 30 * Blue(c)) < int64_t(Threshold) * 256;
}

float ColorDistance(TColor C1, TColor C2) {
  const uint32_t a = uint32_t(C1), b = uint32_t(C2);
  const float dR = float(Red(a) - Red(b)) * ScaleR;
  const float dG = float(Green(a) - Green(b)) * ScaleG;
  const float dB = float(Blue(a) - Blue(b)) * ScaleB;
  return Length(dR, dG, dB);
}

float AdjustThreshold(float T, float Brightness) {
  if (Brightness >= 220.0f) return T;
  const float factor = 2.0f - Brightness / 220.0f;
  return factor * T;
}

bool HasContrast(TColor Color, TColor Base, bool Adjust, float T) {
  if (Adjust) T = AdjustThreshold(T, ColorDistance(Base, vcl::clBlack));
  return ColorDistance(Base, Color) > T;
}

void AdjustContrast(TColor& Color, TColor Base, float T) {
  const float lc = ColorDistance(Color, vcl::clBlack);
  const float lb = ColorDistance(Base, vcl::clBlack);
  const float d = AdjustThreshold(T, lb);
  // Mirrored, the ray starts at white: the colour is pushed towards white.
  const bool mirror = lc > lb ? MaxDistance - d > lb : lb < d;

  TScaled c = Scaled(uint32_t(Color)), b = Scaled(uint32_t(Base));
  if (mirror) {
    c = Mirrored(c);
    b = Mirrored(b);
  }
  const float length = Length(c.X, c.Y, c.Z);
  const float e = length < 0.01f ? 0.01f : length;
  // Projection of the base onto the ray, and the base's offset from the ray.
  float f = c.X * b.X;
  f = f + c.Y * b.Y;
  f = f + c.Z * b.Z;
  f = f / e;
  const float px = c.X * f / e - b.X;
  const float py = c.Y * f / e - b.Y;
  const float pz = c.Z * f / e - b.Z;
  // The nearer point of the ray at distance d from the base. Rounding may take the radicand a
  // hair below zero when the colour already lies at distance d.
  float radicand = d * d;
  radicand = radicand - px * px;
  radicand = radicand - py * py;
  radicand = radicand - pz * pz;
  f = f - std::sqrt(std::max(radicand, 0.0f));

  TScaled n{c.X * f / e, c.Y * f / e, c.Z * f / e};
  if (mirror) n = Mirrored(n);
  n = {ClampScaled(n.X, MaxR), ClampScaled(n.Y, MaxG), ClampScaled(n.Z, MaxB)};
  Color = FromChannels(ToChannel(n.X, ScaleR), ToChannel(n.Y, ScaleG), ToChannel(n.Z, ScaleB));
}

void SetContrast(TColor& Color, TColor BaseColor, int Threshold) {
  Color = TColor(Resolved(Color));
  const TColor base = TColor(Resolved(BaseColor));
  const float t = float(Threshold);
  if (!HasContrast(Color, base, true, t)) AdjustContrast(Color, base, t);
}

int SwapRedBlue(int C) {
  const uint32_t c = uint32_t(C);
  return int(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

}  // namespace kova
