#include "ui/module_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "render/surface.h"
#include "ui/ui_game.h"
#include "world/game_context.h"

namespace {

CBlitContext g_ownContext = {nullptr, nullptr, build::Current().frameStride * 2, 15, 17};

int32_t g_arenaOffset = 0;

// The part of an oriented source rectangle that lands inside a clip area:
// the first destination pixel and the source pixel it shows.
struct BlitSpan {
  uint16_t* dst;
  ptrdiff_t dstPitch;  // in pixels
  const uint8_t* src;
  ptrdiff_t imageW;  // source row length in pixels
  int32_t cols;
  int32_t rows;
};

// Orientation classes: 0-3 plain and mirrored; 4 shows (r, h-1-c), 5 (r, c),
// 6 (w-1-r, c), 7 (w-1-r, h-1-c) of the source at destination (c, r).
int OrientationKind(uint32_t orientation) {
  orientation &= 15;
  if ((orientation & 12) == 0) return static_cast<int>(orientation & 3);
  if (orientation & 4) return (orientation & 1) ? 5 : 4;
  return (orientation & 1) ? 7 : 6;
}

// Settles clipping before any pixel is touched. False when nothing shows or
// the source rectangle does not lie inside the image.
bool PlaceSpan(BlitSpan& span, const uint8_t* pixels, int32_t bytesPerPixel, int32_t imageW, int32_t imageH,
               int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y, int kind, int32_t cx0,
               int32_t cy0, int32_t cx1, int32_t cy1) {
  const CBlitContext& ctx = CModuleImage::Context();
  if (pixels == nullptr || ctx.target == nullptr || ctx.pixels == nullptr || ctx.pitch < 2) return false;
  if (w < 1 || h < 1 || srcX < 0 || srcY < 0 || int64_t{srcX} + w > imageW || int64_t{srcY} + h > imageH)
    return false;
  const int32_t pitch = ctx.pitch / 2;
  cx0 = std::max(cx0, 0);
  cy0 = std::max(cy0, 0);
  cx1 = std::min({cx1, ctx.target->width, pitch});
  cy1 = std::min(cy1, ctx.target->height);
  const bool rotated = kind >= 4;
  const int64_t dw = rotated ? h : w;
  const int64_t dh = rotated ? w : h;
  const int64_t c0 = std::max<int64_t>(0, int64_t{cx0} - x);
  const int64_t c1 = std::min<int64_t>(dw, int64_t{cx1} - x);
  const int64_t r0 = std::max<int64_t>(0, int64_t{cy0} - y);
  const int64_t r1 = std::min<int64_t>(dh, int64_t{cy1} - y);
  if (c0 >= c1 || r0 >= r1) return false;

  int64_t mx = 0, my = 0;  // source of destination (c0, r0), relative to the rectangle
  const ptrdiff_t iw = imageW;
  switch (kind) {
    case 0:
      mx = c0;
      my = r0;
      break;
    case 1:
      mx = w - 1 - c0;
      my = r0;
      break;
    case 2:
      mx = c0;
      my = h - 1 - r0;
      break;
    case 3:
      mx = w - 1 - c0;
      my = h - 1 - r0;
      break;
    case 4:
      mx = r0;
      my = h - 1 - c0;
      break;
    case 5:
      mx = r0;
      my = c0;
      break;
    case 6:
      mx = w - 1 - r0;
      my = c0;
      break;
    default:
      mx = w - 1 - r0;
      my = h - 1 - c0;
      break;
  }
  span.imageW = iw;
  span.src = pixels + ((srcY + my) * iw + (srcX + mx)) * bytesPerPixel;
  span.dstPitch = pitch;
  span.dst = ctx.pixels + (y + r0) * pitch + (x + c0);
  span.cols = static_cast<int32_t>(c1 - c0);
  span.rows = static_cast<int32_t>(r1 - r0);
  return true;
}

// One loop per orientation class: the steps are fixed at compile time up to
// the image width, and the pixel operation holds the only per-pixel test.
template <int kKind, class Op>
void WalkKind(const BlitSpan& s, Op op) {
  constexpr ptrdiff_t B = Op::kBytes;
  const ptrdiff_t iw = s.imageW;
  constexpr int kColSign = (kKind == 1 || kKind == 3 || kKind == 4 || kKind == 7) ? -1 : 1;
  constexpr int kRowSign = (kKind == 2 || kKind == 3 || kKind == 6 || kKind == 7) ? -1 : 1;
  const ptrdiff_t colStep = (kKind >= 4 ? iw : 1) * kColSign * B;
  const ptrdiff_t rowStep = (kKind >= 4 ? 1 : iw) * kRowSign * B;
  const uint8_t* srcRow = s.src;
  uint16_t* dstRow = s.dst;
  for (int32_t r = 0; r < s.rows; ++r) {
    const uint8_t* src = srcRow;
    uint16_t* dst = dstRow;
    if constexpr (kKind == 0 && requires { op.Row(dst, src, s.cols); })
      op.Row(dst, src, s.cols);  // the operation's own loop over an unturned row
    else
      for (uint16_t* end = dst + s.cols; dst != end; ++dst, src += colStep) op(dst, src);
    srcRow += rowStep;
    dstRow += s.dstPitch;
  }
}

template <class Op>
void Walk(int kind, const BlitSpan& s, Op op) {
  switch (kind) {
    case 0:
      WalkKind<0>(s, op);
      break;
    case 1:
      WalkKind<1>(s, op);
      break;
    case 2:
      WalkKind<2>(s, op);
      break;
    case 3:
      WalkKind<3>(s, op);
      break;
    case 4:
      WalkKind<4>(s, op);
      break;
    case 5:
      WalkKind<5>(s, op);
      break;
    case 6:
      WalkKind<6>(s, op);
      break;
    default:
      WalkKind<7>(s, op);
      break;
  }
}

struct KeyedOp {
  static constexpr int kBytes = 1;
  const uint16_t* palette;
  void operator()(uint16_t* d, const uint8_t* s) const {
    if (*s != 0) *d = palette[*s];
  }
  // An unturned row of n pixels, eight at a time where it can: eight key
  // pixels are passed over and eight others drawn without a test each (the
  // sprites' pictures are mostly whole runs of either).
  void Row(uint16_t* d, const uint8_t* s, int32_t n) const {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t eight;
      std::memcpy(&eight, s + i, sizeof eight);
      if (eight == 0) continue;
      // Set where a byte of the eight is 0 (the key), and only then.
      if (((eight - kOnes) & ~eight & kHighs) == 0) {
        for (int k = 0; k < 8; ++k) d[i + k] = palette[s[i + k]];
      } else {
        for (int k = 0; k < 8; ++k) (*this)(d + i + k, s + i + k);
      }
    }
    for (; i < n; ++i) (*this)(d + i, s + i);
  }
};

struct OpaqueOp {
  static constexpr int kBytes = 1;
  const uint16_t* palette;
  void operator()(uint16_t* d, const uint8_t* s) const { *d = palette[*s]; }
};

struct AlphaOp {
  static constexpr int kBytes = 1;
  const uint16_t* palette;
  int32_t level;
  pixel::Format format;
  void operator()(uint16_t* d, const uint8_t* s) const {
    if (*s != 0) *d = CModuleImage::Blend(format, *d, palette[*s], level);
  }
};

struct RgbaOp {
  static constexpr int kBytes = 4;
  pixel::Format format;
  void operator()(uint16_t* d, const uint8_t* s) const {
    const uint32_t a = s[3];
    if (a == 0) return;
    const uint16_t c = format == pixel::k565 ? pixel::FromChannels<pixel::k565>(s[0], s[1], s[2])
                                             : pixel::FromChannels<pixel::k555>(s[0], s[1], s[2]);
    *d = a == 255 ? c : CModuleImage::Mix(format, *d, c, a);
  }
};

// The surface's clip rectangle, or nothing when no surface is bound.
bool SurfaceClip(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  const CSurface* surface = CModuleImage::Context().target;
  if (surface == nullptr) return false;
  x0 = surface->clipX0;
  y0 = surface->clipY0;
  x1 = surface->clipX1;
  y1 = surface->clipY1;
  return true;
}

}  // namespace

void ResetSpriteArena() {
  g_arenaOffset = 0;
}
int32_t SpriteArenaOffset() {
  return g_arenaOffset;
}

void SetBlitMode(int32_t mode) {
  CModuleImage::Context().blitMode = mode;
}

int32_t BlitMode() {
  return CModuleImage::Context().blitMode;
}

CBlitContext& CModuleImage::Context() {
  return RunningUiGame() != nullptr && RunningUiGame()->Context() != nullptr
             ? RunningUiGame()->Context()->blitContext
             : g_ownContext;
}

void CModuleImage::Init() {
  blit = &CModuleImage::Blit;
  pixels8 = nullptr;
  pixels32 = nullptr;
  palette = nullptr;
  arenaPosition = -1;
  width = 0;
  height = 0;
  hasKey = 0;
  colours = nullptr;
  colourCount = 0;
  CModuleImage::Context().pitch = build::Current().frameStride * 2;
}

void CModuleImage::SetPixels(const uint8_t* pixels, int32_t w, int32_t h) {
  std::free(colours);
  colours = nullptr;
  pixels8 = pixels;
  width = w;
  height = h;
  hasKey = 0;
  if (pixels == nullptr || w < 1 || h < 1) return;
  hasKey = std::find(pixels, pixels + static_cast<ptrdiff_t>(w) * h, uint8_t{0}) !=
           pixels + static_cast<ptrdiff_t>(w) * h;
}

void CModuleImage::SetTarget(CSurface* surface) {
  CBlitContext& ctx = CModuleImage::Context();
  ctx.target = surface;
  ctx.pixels = surface != nullptr ? surface->pixels : nullptr;
  ctx.pitch = surface != nullptr ? surface->width * 2 : 0;
}

void CModuleImage::SelectBlit(uint32_t flags) {
  CBlitContext& ctx = CModuleImage::Context();
  ctx.alpha = 15;
  if (ctx.blitMode == 2) {
    blit = &CModuleImage::BlitMode2;
  } else if (ctx.blitMode == 1) {
    blit = &CModuleImage::BlitMode1;
  } else if (flags & kDrawBlend) {
    ctx.alpha = static_cast<int32_t>((flags >> 16) & 63);
    ctx.alphaInverse = 32 - ctx.alpha;
    blit = (flags & kDrawFast) ? &CModuleImage::BlitFastAlpha : &CModuleImage::BlitAlpha;
  } else if (flags & kDrawFast) {
    blit = hasKey ? &CModuleImage::BlitKeyed : &CModuleImage::BlitOpaque;
  } else {
    blit = &CModuleImage::Blit;
  }
}

int CModuleImage::CreateRgba(const uint8_t* bitmap, int32_t w, int32_t h, int32_t bitsPerPixel) {
  if (bitsPerPixel != 24 && bitsPerPixel != 32 && bitsPerPixel < 33) return -1;
  if (bitmap == nullptr || w < 0 || h < 0) return -1;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  uint8_t* out = static_cast<uint8_t*>(GameAlloc(count * 4));
  if (out == nullptr) return -1;
  for (size_t i = 0; i < count; ++i) {
    uint8_t* o = out + i * 4;
    if (bitsPerPixel == 24) {
      const uint8_t* p = bitmap + i * 3;
      o[0] = p[2];
      o[1] = p[1];
      o[2] = p[0];
      o[3] = (p[2] == 255 && p[1] == 0 && p[0] == 255) ? 0 : 255;  // magenta is the key
    } else if (bitsPerPixel == 32) {
      const uint8_t* p = bitmap + i * 4;
      o[0] = p[2];
      o[1] = p[1];
      o[2] = p[0];
      o[3] = p[3];
    } else {
      std::copy(bitmap + i * 4, bitmap + i * 4 + 4, o);
    }
  }
  GameFree(pixels32);
  pixels32 = out;
  width = w;
  height = h;
  hasKey = 0;
  return 0;
}

void CModuleImage::Release() {
  if (arenaPosition != -1) {
    const int32_t p = arenaPosition - 512;
    if (p >= 0 && p < g_arenaOffset) g_arenaOffset = p;
    arenaPosition = -1;
  }
  GameFree(pixels32);
  pixels32 = nullptr;
  std::free(colours);
  colours = nullptr;
}

namespace {

// Images of at least this many pixels keep their colours.
constexpr int64_t kColoursKeptFrom = 4096;

}  // namespace

const uint16_t* CModuleImage::Colours() {
  if (pixels8 == nullptr || palette == nullptr || hasKey || int64_t{width} * height < kColoursKeptFrom)
    return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (colours == nullptr) {
    // Room for the colours of the image and of every palette entry it uses;
    // without the memory the image is drawn pixel by pixel.
    colourCount = *std::max_element(pixels8, pixels8 + count) + 1;
    colours =
        static_cast<uint16_t*>(std::malloc((count + static_cast<size_t>(colourCount)) * sizeof(uint16_t)));
    if (colours == nullptr) return nullptr;
  } else if (std::memcmp(colours + count, palette, static_cast<size_t>(colourCount) * sizeof(uint16_t)) ==
             0) {
    return colours;
  }
  for (size_t i = 0; i < count; ++i) colours[i] = palette[pixels8[i]];
  std::memcpy(colours + count, palette, static_cast<size_t>(colourCount) * sizeof(uint16_t));
  return colours;
}

uint16_t CModuleImage::Mix(uint16_t d, uint16_t s, uint32_t alpha) {
  return Mix(pixel::k555, d, s, alpha);
}

uint16_t CModuleImage::Mix(pixel::Format format, uint16_t d, uint16_t s, uint32_t alpha) {
  const bool rgb565 = format == pixel::k565;
  if (alpha >= 255) return rgb565 ? s : static_cast<uint16_t>(s & 0x7FFF);
  if (alpha == 0) return d;
  // Each channel in its place, by its mask.
  static constexpr uint32_t k555Masks[] = {0x001F, 0x03E0, 0x7C00};
  static constexpr uint32_t k565Masks[] = {0x001F, 0x07E0, 0xF800};
  uint32_t out = 0;
  for (uint32_t mask : rgb565 ? k565Masks : k555Masks)
    out |= (((d & mask) * (255 - alpha) + (s & mask) * alpha) >> 8) & mask;
  return static_cast<uint16_t>(out);
}

uint16_t CModuleImage::Blend(uint16_t d, uint16_t s, int32_t level) {
  return Blend(pixel::k555, d, s, level);
}

uint16_t CModuleImage::Blend(pixel::Format format, uint16_t d, uint16_t s, int32_t level) {
  // The 15-bit frame's blended pixels carry the flag bit.
  if (format == pixel::k565) return pixel::BlendWeighted<pixel::k565>(d, s, static_cast<uint32_t>(level));
  return static_cast<uint16_t>(pixel::BlendWeighted<pixel::k555>(d, s, static_cast<uint32_t>(level)) |
                               0x8000);
}

namespace {

// Draws the image's palette indices (or, for RGBA, its colours) clipped to the
// surface's clip rectangle.
template <class Op>
void BlitClipped(const uint8_t* pixels, int32_t bytesPerPixel, int32_t imageW, int32_t imageH, int32_t srcX,
                 int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y, int kind, Op op) {
  int32_t cx0, cy0, cx1, cy1;
  BlitSpan span;
  if (SurfaceClip(cx0, cy0, cx1, cy1) && PlaceSpan(span, pixels, bytesPerPixel, imageW, imageH, srcX, srcY, w,
                                                   h, x, y, kind, cx0, cy0, cx1, cy1))
    Walk(kind, span, op);
}

// The rows of an image already in the frame's colours, unturned, clipped to
// the surface's clip rectangle.
void CopyRows(const uint8_t* pixels, int32_t imageW, int32_t imageH, int32_t srcX, int32_t srcY, int32_t w,
              int32_t h, int32_t x, int32_t y) {
  int32_t cx0, cy0, cx1, cy1;
  BlitSpan span;
  if (!SurfaceClip(cx0, cy0, cx1, cy1) ||
      !PlaceSpan(span, pixels, 2, imageW, imageH, srcX, srcY, w, h, x, y, 0, cx0, cy0, cx1, cy1))
    return;
  const uint8_t* src = span.src;
  uint16_t* dst = span.dst;
  for (int32_t r = 0; r < span.rows; ++r, src += span.imageW * 2, dst += span.dstPitch)
    std::memcpy(dst, src, static_cast<size_t>(span.cols) * sizeof(uint16_t));
}

}  // namespace

void CModuleImage::Blit(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                        uint32_t orientation) {
  const int kind = OrientationKind(orientation);
  if (pixels32 != nullptr)
    BlitClipped(pixels32, 4, width, height, srcX, srcY, w, h, x, y, kind, RgbaOp{pixel::Current()});
  else if (hasKey)
    BlitKeyed(srcX, srcY, w, h, x, y, orientation);
  else
    BlitOpaque(srcX, srcY, w, h, x, y, orientation);  // no key pixel to skip: the same picture
}

void CModuleImage::BlitKeyed(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                             uint32_t orientation) {
  if (palette != nullptr)
    BlitClipped(pixels8, 1, width, height, srcX, srcY, w, h, x, y, OrientationKind(orientation),
                KeyedOp{palette});
}

void CModuleImage::BlitOpaque(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                              uint32_t orientation) {
  if (palette == nullptr) return;
  const int kind = OrientationKind(orientation);
  const uint16_t* kept = kind == 0 ? Colours() : nullptr;
  if (kept != nullptr)
    CopyRows(reinterpret_cast<const uint8_t*>(kept), width, height, srcX, srcY, w, h, x, y);
  else
    BlitClipped(pixels8, 1, width, height, srcX, srcY, w, h, x, y, kind, OpaqueOp{palette});
}

void CModuleImage::BlitFastAlpha(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                                 uint32_t orientation) {
  if (hasKey)
    BlitKeyed(srcX, srcY, w, h, x, y, orientation);
  else
    BlitOpaque(srcX, srcY, w, h, x, y, orientation);
}

void CModuleImage::BlitAlpha(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                             uint32_t orientation) {
  const int32_t level = CModuleImage::Context().alpha;
  if (level == 0) return;
  if (level == 32) {
    Blit(srcX, srcY, w, h, x, y, orientation);
    return;
  }
  if (palette == nullptr) return;
  const int kind = OrientationKind(orientation & 3);  // mirrors only
  // The whole frame, never past the buffer bound.
  const CSurface* target = CModuleImage::Context().target;
  const int32_t right =
      target != nullptr ? std::min(build::FrameWidth(), target->width) : build::FrameWidth();
  const int32_t bottom =
      target != nullptr ? std::min(build::FrameHeight(), target->height) : build::FrameHeight();
  BlitSpan span;
  if (PlaceSpan(span, pixels8, 1, width, height, srcX, srcY, w, h, x, y, kind, 0, 0, right, bottom))
    Walk(kind, span, AlphaOp{palette, level, pixel::Current()});
}

void CModuleImage::BlitMode1(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                             uint32_t) {
  // The level backdrop, copied whole: clipped to the target surface itself,
  // never past its last row or the end of a row.
  if (pixels8 == nullptr || palette == nullptr) return;
  BlitSpan span;
  if (PlaceSpan(span, pixels8, 1, width, height, srcX, srcY, w, h, x, y, 0, 0, 0, INT32_MAX, INT32_MAX))
    Walk(0, span, OpaqueOp{palette});
}

void CModuleImage::BlitMode2(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                             uint32_t) {
  if (palette == nullptr) return;
  if (!build::Current().blitMode2Keyed) {
    const uint16_t* kept = Colours();
    if (kept != nullptr)
      CopyRows(reinterpret_cast<const uint8_t*>(kept), width, height, srcX, srcY, w, h, x, y);
    else
      BlitClipped(pixels8, 1, width, height, srcX, srcY, w, h, x, y, 0, OpaqueOp{palette});
    return;
  }
  // Index 0 shows what lies beneath; the frame bounds it, not the clip
  // rectangle.
  BlitSpan span;
  if (PlaceSpan(span, pixels8, 1, width, height, srcX, srcY, w, h, x, y, 0, 0, 0, build::FrameWidth(),
                build::FrameHeight()))
    Walk(0, span, KeyedOp{palette});
}
