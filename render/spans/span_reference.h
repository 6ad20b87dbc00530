// Plain reference forms of the span routines: each follows the pixel rule
// word for word, with the texture size read from the texture at every pixel,
// the pixel addresses worked out from row and column, and u and v kept as
// separate words. They are what the tests hold the sized routines to, and
// what the benchmarks measure them against; the game never draws with them.
#pragma once

#include <cstdint>

#include "render/pixel_format.h"
#include "render/spans/light_tables.h"
#include "render/texture.h"

namespace spans::reference {

inline int32_t Column(int32_t x) {
  return int16_t(uint32_t(x) >> 16);
}

inline bool RowIsDrawn(int32_t left, int32_t right, int32_t clipWidth) {
  return right >= 0 && left < clipWidth && left < right;
}

template <class R>
uint16_t* ColourAt(R& r, int32_t y, int32_t column) {
  return r.colorOrigin + y * r.pitch + column;
}
template <class R>
uint32_t* DepthAt(R& r, int32_t y, int32_t column) {
  return r.depthBuffer + y * r.pitch + column;
}

// Texel number of texture coordinates u, v (low 16 bits used).
template <class T>
uint32_t TexelNumber(const T& texture, uint32_t u, uint32_t v) {
  const uint32_t a = texture.log2Width;
  const uint32_t b = texture.log2Height;
  const uint32_t fu = u & 0xFFFF;
  const uint32_t fv = v & 0xFFFF;
  return ((fv >> (16 - b)) << a) + (fu >> (16 - a));
}

template <class E>
void StepEdge(E& left, const E& step, bool textured, bool coloured) {
  left.x += step.x;
  left.z += step.z;
  if (textured) {
    left.u += step.u;
    left.v += step.v;
  }
  if (coloured) {
    left.red += step.red;
    left.green += step.green;
    left.blue += step.blue;
  }
}

// Gouraud colour word: below zero it is drawn as 0 and the word becomes 0.
inline int32_t Channel(int32_t& word) {
  if (word < 0) word = 0;
  return word >> 16;
}

// A drawn Gouraud pixel of the 5-6-5 frame: it first clamps its colour words
// in place by v & ~(v >> 17); the opaque pixel packs the top bits of the
// words, the blended one takes (colour + 24 x five-bit channel) >> 5, and
// (colour + 12 x six-bit green) >> 4.
inline void Gouraud565Pixel(uint16_t* pixel, uint32_t* depth, uint32_t z, int32_t& red, int32_t& green,
                            int32_t& blue, bool blended) {
  red &= ~(red >> 17);
  green &= ~(green >> 17);
  blue &= ~(blue >> 17);
  if (blended) {
    const int32_t dr = *pixel >> 11, dg = (*pixel >> 5) & 63, db = *pixel & 31;
    const int32_t nr = (((red >> 16) + 24 * dr) >> 5) & 31;
    const int32_t ng = (((green >> 16) + 12 * dg) >> 4) & 63;
    const int32_t nb = (((blue >> 16) + 24 * db) >> 5) & 31;
    *pixel = uint16_t(nr << 11 | ng << 5 | nb);
  } else {
    *pixel = uint16_t((red >> 8 & 0xF800) | (green >> 13 & 0x07E0) | (blue >> 19 & 0x001F));
    *depth = z;
  }
}

template <class R, class E>
void Gouraud(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep,
             bool blended, pixel::Format format = pixel::k555) {
  for (int32_t row = 0; row < rows; ++row, ++y) {
    const int32_t lo = Column(left.x);
    const int32_t hi = Column(rightX);
    if (RowIsDrawn(lo, hi, r.clipWidth)) {
      uint32_t z = left.z;
      int32_t red = left.red, green = left.green, blue = left.blue;
      for (int32_t c = lo; c < hi; ++c) {
        uint16_t* pixel = ColourAt(r, y, c);
        uint32_t* depth = DepthAt(r, y, c);
        if (*depth < z && format == pixel::k565) {
          Gouraud565Pixel(pixel, depth, z, red, green, blue, blended);
        } else if (*depth < z) {
          const int32_t R5 = (Channel(red) >> 3) & 31;
          const int32_t G5 = (Channel(green) >> 3) & 31;
          const int32_t B5 = (Channel(blue) >> 3) & 31;
          if (blended) {
            const int32_t dr = *pixel & 31, dg = (*pixel >> 5) & 31, db = (*pixel >> 10) & 31;
            const int32_t nr = ((24 * dr + (red >> 16)) >> 5) & 31;
            const int32_t ng = ((24 * dg + (green >> 16)) >> 5) & 31;
            const int32_t nb = ((24 * db + (blue >> 16)) >> 5) & 31;
            *pixel = uint16_t(nb << 10 | ng << 5 | nr);
          } else {
            *pixel = uint16_t(B5 << 10 | G5 << 5 | R5);
            *depth = z;
          }
        }
        z += r.dzdx;
        red += r.drdx;
        green += r.dgdx;
        blue += r.dbdx;
      }
    }
    StepEdge(left, step, false, true);
    rightX += rightXStep;
  }
}

// One keyed or unkeyed opaque pixel at (y, c).
template <class R>
void TexturedPixel(R& r, int32_t y, int32_t c, uint32_t z, uint32_t u, uint32_t v, bool keyed) {
  uint32_t* depth = DepthAt(r, y, c);
  if (!(*depth < z)) return;
  const auto& texture = *r.currentTexture;
  const uint8_t texel = texture.texels[TexelNumber(texture, u, v)];
  if (keyed && texel == 0) return;
  *ColourAt(r, y, c) = texture.palette[texel];
  *depth = z;
}

template <class R, class E>
void Textured(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep,
              bool keyed) {
  for (int32_t row = 0; row < rows; ++row, ++y) {
    const int32_t lo = Column(left.x);
    const int32_t hi = Column(rightX);
    if (RowIsDrawn(lo, hi, r.clipWidth)) {
      uint32_t z = left.z, u = left.u, v = left.v;
      for (int32_t c = lo; c < hi; ++c) {
        TexturedPixel(r, y, c, z, u, v, keyed);
        z += r.dzdx;
        u += r.dudx;
        v += r.dvdx;
      }
    }
    StepEdge(left, step, true, false);
    rightX += rightXStep;
  }
}

template <class R, class E>
void TexturedKeyPaired(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                       int32_t rightXStep) {
  for (int32_t row = 0; row < rows; ++row, ++y) {
    const int32_t lo = Column(left.x);
    const int32_t hi = Column(rightX);
    if (RowIsDrawn(lo, hi, r.clipWidth)) {
      const int32_t n = hi - lo;
      uint32_t z = left.z, u = left.u, v = left.v;
      int32_t c = lo;
      for (int32_t block = 0; block < n / 4; ++block) {
        TexturedPixel(r, y, c + 0, z, u, v, true);
        TexturedPixel(r, y, c + 1, z, u, v, true);
        TexturedPixel(r, y, c + 2, z + 2 * r.dzdx, u + 2 * r.dudx, v + 2 * r.dvdx, true);
        TexturedPixel(r, y, c + 3, z + 2 * r.dzdx, u + 2 * r.dudx, v + 2 * r.dvdx, true);
        z += 4 * r.dzdx;
        u += 4 * r.dudx;
        v += 4 * r.dvdx;
        c += 4;
      }
      for (int32_t k = 0; k < n % 4; ++k)
        TexturedPixel(r, y, c + k, z + k * r.dzdx, u + k * r.dudx, v + k * r.dvdx, true);
    }
    StepEdge(left, step, true, false);
    rightX += rightXStep;
  }
}

// Lit rows: depth and light once per block of four, texture per pixel; the
// light level of a word is word >> 14, held to 0 to 1023.
template <class R, class E>
void TexturedLit(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  auto level = [](int32_t word) {
    const int32_t l = word >> 14;
    return l < 0 ? 0 : l > 1023 ? 1023 : l;
  };
  for (int32_t row = 0; row < rows; ++row, ++y) {
    const int32_t lo = Column(left.x);
    const int32_t hi = Column(rightX);
    if (RowIsDrawn(lo, hi, r.clipWidth)) {
      const int32_t n = hi - lo;
      uint32_t z = left.z, u = left.u, v = left.v;
      int32_t red = left.red, green = left.green, blue = left.blue;
      const auto& texture = *r.currentTexture;
      for (int32_t p = 0; p < n; ++p) {
        // A new block of four takes the light and depth it has reached.
        const bool tail = p >= n / 4 * 4;
        uint32_t* depth = DepthAt(r, y, lo + p);
        if (*depth < z) {
          const uint16_t c = texture.palette[texture.texels[TexelNumber(texture, u, v)]];
          const int32_t lr = level(red), lg = level(green), lb = level(blue);
          *ColourAt(r, y, lo + p) =
              uint16_t(g_lightTableRed[lr * 32 + (c & 31)] | g_lightTableGreen[lg * 32 + ((c >> 5) & 31)] |
                       g_lightTableBlue[lb * 32 + ((c >> 10) & 31)]);
          *depth = z;
        }
        u += r.dudx;
        v += r.dvdx;
        if (!tail && p % 4 == 3) {
          z += 4 * r.dzdx;
          red += 4 * r.drdx;
          green += 4 * r.dgdx;
          blue += 4 * r.dbdx;
        }
      }
    }
    StepEdge(left, step, true, true);
    rightX += rightXStep;
  }
}

// Translucent rows: every pixel nearer than what is stored moves toward its
// texel's palette colour by f = (polygon alpha x texel alpha) >> 5, with the
// alpha and index of the texture's format and a one-entry cache of the last
// alpha a row; the depth buffer is left as it is. `coloured` rows also move
// the edge's colour words down.
template <class R, class E>
void TexturedAlpha(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep,
                   bool keyed, bool coloured, pixel::Format format = pixel::k555) {
  for (int32_t row = 0; row < rows; ++row, ++y) {
    const int32_t lo = Column(left.x);
    const int32_t hi = Column(rightX);
    if (RowIsDrawn(lo, hi, r.clipWidth)) {
      uint32_t z = left.z, u = left.u, v = left.v;
      const auto& texture = *r.currentTexture;
      bool cached = false;
      uint32_t cachedAlpha = 0, f = 0;
      for (int32_t c = lo; c < hi; ++c, z += r.dzdx, u += r.dudx, v += r.dvdx) {
        if (!(*DepthAt(r, y, c) < z)) continue;
        const uint32_t t = texture.texels[TexelNumber(texture, u, v)];
        if (keyed && t == 0) continue;
        uint32_t a = 31, index = t;
        if (texture.format == TEXFMT_A5I3) {
          a = t >> 3;
          index = t & 7;
        } else if (texture.format == TEXFMT_A3I5) {
          a = (t >> 5) * 4;
          index = t & 31;
        }
        if (!cached || a != cachedAlpha) {
          cached = true;
          cachedAlpha = a;
          f = (r.polygonAlpha * a) >> 5;
        }
        if (a <= 2) continue;
        const uint32_t kMask = format == pixel::k565 ? 0x07E0F81F : 0x03E07C1F;
        uint16_t* pixel = ColourAt(r, y, c);
        const uint32_t s = texture.palette[index], d = *pixel;
        const uint32_t S = (s | s << 16) & kMask, D = (d | d << 16) & kMask;
        const uint32_t out = (D + (((S - D) * f) >> 5)) & kMask;
        *pixel = uint16_t((out | out >> 16) & 0xFFFF);
      }
    }
    StepEdge(left, step, true, coloured);
    rightX += rightXStep;
  }
}

// Lit rows of one light a block: at the start of every block of four (and of
// the last one to three pixels) the light words reached are handed to
// light(colour, red, green, blue) with every pixel of the block; depth is
// held for a block, u and v step every pixel, the light words step with the
// blocks (32-bit wrap-around, no clamp).
template <class R, class E, class Light>
void TexturedLitBlocks(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                       int32_t rightXStep, Light light) {
  for (int32_t row = 0; row < rows; ++row, ++y) {
    const int32_t lo = Column(left.x);
    const int32_t hi = Column(rightX);
    if (RowIsDrawn(lo, hi, r.clipWidth)) {
      const int32_t n = hi - lo;
      uint32_t z = left.z, u = left.u, v = left.v;
      int32_t red = left.red, green = left.green, blue = left.blue;
      const auto& texture = *r.currentTexture;
      const uint32_t a = texture.log2Width, b = texture.log2Height;
      for (int32_t p = 0; p < n; ++p) {
        uint32_t* depth = DepthAt(r, y, lo + p);
        if (*depth < z) {
          const uint32_t U = u << 16, V = v << 16;
          const uint32_t index = (V >> (32 - b)) * (1u << a) + (U >> (32 - a));
          *ColourAt(r, y, lo + p) = light(texture.palette[texture.texels[index]], red, green, blue);
          *depth = z;
        }
        u += r.dudx;
        v += r.dvdx;
        if (p % 4 == 3 && p < n / 4 * 4) {
          z += 4 * r.dzdx;
          red = int32_t(uint32_t(red) + 4 * uint32_t(r.drdx));
          green = int32_t(uint32_t(green) + 4 * uint32_t(r.dgdx));
          blue = int32_t(uint32_t(blue) + 4 * uint32_t(r.dbdx));
        }
      }
    }
    StepEdge(left, step, true, true);
    rightX += rightXStep;
  }
}

// The 5-6-5 frame's lit rows: one light intensity L = green word >> 14,
// which scales every channel of the texel's colour: (channel x L) >> 10.
template <class R, class E>
void TexturedLitGreen(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                      int32_t rightXStep) {
  TexturedLitBlocks(r, left, step, y, rows, rightX, rightXStep,
                    [](int32_t c, int32_t, int32_t green, int32_t) {
                      const int32_t level = green >> 14;
                      const int32_t nb = (((c & 31) * level) >> 10) & 31;
                      const int32_t ng = ((((c >> 5) & 63) * level) >> 10) & 63;
                      const int32_t nr = (((c >> 11) * level) >> 10) & 31;
                      return uint16_t(nr << 11 | ng << 5 | nb);
                    });
}

// The second build's lit rows: each channel c of the 15-bit colour scaled by
// its own intensity L = its light word >> 14: (c x L) >> 10, kept to five
// bits; bit 15 is dropped.
template <class R, class E>
void TexturedLitMultiplied(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                           int32_t rightXStep) {
  TexturedLitBlocks(r, left, step, y, rows, rightX, rightXStep,
                    [](int32_t c, int32_t red, int32_t green, int32_t blue) {
                      const int32_t nr = (((c & 31) * (red >> 14)) >> 10) & 31;
                      const int32_t ng = ((((c >> 5) & 31) * (green >> 14)) >> 10) & 31;
                      const int32_t nb = ((((c >> 10) & 31) * (blue >> 14)) >> 10) & 31;
                      return uint16_t(nr | ng << 5 | nb << 10);
                    });
}

// The reference forms with the span routines' own arguments.
template <bool kBlended, class R, class E>
void GouraudFill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX, int32_t rightXStep) {
  Gouraud(r, left, step, y, rows, rightX, rightXStep, kBlended);
}
template <bool kBlended, class R, class E>
void Gouraud565Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                    int32_t rightXStep) {
  Gouraud(r, left, step, y, rows, rightX, rightXStep, kBlended, pixel::k565);
}
template <bool kKeyed, class R, class E>
void TexturedFill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                  int32_t rightXStep) {
  Textured(r, left, step, y, rows, rightX, rightXStep, kKeyed);
}

template <bool kKeyed, bool kColoured, class R, class E>
void TexturedAlphaFill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                       int32_t rightXStep) {
  TexturedAlpha(r, left, step, y, rows, rightX, rightXStep, kKeyed, kColoured);
}
template <bool kKeyed, bool kColoured, class R, class E>
void TexturedAlpha565Fill(R& r, E& left, const E& step, int32_t y, int32_t rows, int32_t& rightX,
                          int32_t rightXStep) {
  TexturedAlpha(r, left, step, y, rows, rightX, rightXStep, kKeyed, kColoured, pixel::k565);
}

}  // namespace spans::reference
