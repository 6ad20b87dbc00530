// The frame's pixel formats and how colours, palettes and blends become
// pixels in each:
//   kRgb555  red in bits 0-4, green 5-9, blue 10-14 (bit 15 a flag some
//            writers set);
//   kRgb565  red in bits 11-15, green 5-10, blue 0-4, no flag bit.
// Routines whose inner loops depend on the layout take the format as a
// template parameter; the others ask the build's settings.
#pragma once

#include <cstdint>

#include "core/build_settings.h"

namespace pixel {

using Format = build::PixelFormat;
inline constexpr Format k555 = Format::kRgb555;
inline constexpr Format k565 = Format::kRgb565;

// The format of the build in force.
inline Format Current() {
  return build::Current().pixelFormat;
}

// Blends spread a pixel over 32 bits with this mask, so that the gaps
// between the channels take the carries and one multiply blends all three.
template <Format F>
inline constexpr uint32_t kSpreadMask = F == k565 ? 0x07E0F81Fu : 0x03E07C1Fu;

template <Format F>
constexpr uint32_t Spread(uint32_t p) {
  return (p | p << 16) & kSpreadMask<F>;
}
constexpr uint16_t Join(uint32_t x) {
  return static_cast<uint16_t>(x | x >> 16);
}

// Moves pixel d toward s by f/32 (f 0..32), three channels at once: each
// channel becomes d + floor((s - d) f / 32).
template <Format F>
constexpr uint16_t BlendToward(uint32_t d, uint32_t s, uint32_t f) {
  const uint32_t D = Spread<F>(d), S = Spread<F>(s);
  return Join((D + (((S - D) * f) >> 5)) & kSpreadMask<F>);
}

// The weighted blend of the sprite blits: source weight a, destination
// weight 32 - a.
template <Format F>
constexpr uint16_t BlendWeighted(uint32_t d, uint32_t s, uint32_t a) {
  return Join(((Spread<F>(d) * (32 - a) + Spread<F>(s) * a) >> 5) & kSpreadMask<F>);
}

// The pixel of a colour 0x00RRGGBB: the top bits of each channel.
template <Format F>
constexpr uint16_t FromColour(uint32_t c) {
  if constexpr (F == k565)
    return static_cast<uint16_t>((c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x001F));
  return static_cast<uint16_t>((c >> 19 & 31) | (c >> 11 & 31) << 5 | (c >> 3 & 31) << 10);
}
inline uint16_t FromColour(Format f, uint32_t c) {
  return f == k565 ? FromColour<k565>(c) : FromColour<k555>(c);
}

// The pixel of three 0-255 channels.
template <Format F>
constexpr uint16_t FromChannels(uint32_t r, uint32_t g, uint32_t b) {
  return FromColour<F>((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF));
}

// A 15-bit palette entry of the game's files (red low, bit 15 ignored) as a
// 5-6-5 pixel: green's lowest bit stays clear.
constexpr uint16_t Rgb555To565(uint32_t e) {
  return static_cast<uint16_t>(((((e & 0x03E0) | (e << 10)) << 1) | (e >> 10 & 0x001F)) & 0xFFFF);
}

// The fog colour's two forms: its pixel and the pixel spread for blending.
struct FogForms {
  uint16_t pixel;
  uint32_t spread;
};
inline FogForms FogFormsOf(Format f, uint32_t c) {
  const uint16_t p = FromColour(f, c);
  return {p, f == k565 ? Spread<k565>(p) : Spread<k555>(p)};
}

}  // namespace pixel
