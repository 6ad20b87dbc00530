// The 2D surface: fills, outlines and lines straight into the frame.
#include "render/surface.h"

#include <climits>
#include <cstdlib>

#include "core/build_settings.h"

namespace {

// The logical frame of the build in force.
int32_t W() {
  return build::FrameWidth();
}
int32_t H() {
  return build::FrameHeight();
}

// Outcode bits of the line clipper.
constexpr int kOutLeft = 8;
constexpr int kOutRight = 4;
constexpr int kOutTop = 2;
constexpr int kOutBottom = 1;

int OutCode(int32_t x, int32_t y) {
  int code = 0;
  if (x < 0) code |= kOutLeft;
  if (x > W() - 1) code |= kOutRight;
  if (y < 0) code |= kOutTop;
  if (y > H() - 1) code |= kOutBottom;
  return code;
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// Signed division truncating toward zero, wrapping like the rest of the
// game's arithmetic: the one quotient that does not fit (INT_MIN / -1) wraps
// instead of stopping the program.
int32_t WrapDiv(int32_t n, int32_t d) {
  return d == -1 ? static_cast<int32_t>(0u - static_cast<uint32_t>(n)) : n / d;
}

// 32-bit product, wrapping.
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Moves one end point onto the frame edge named by the first bit of its
// outcode (left, right, top, bottom in that order).
void MoveToEdge(int code, int32_t& x, int32_t& y, int32_t m, int32_t k) {
  if (code & kOutLeft) {
    y += WrapMul(-x, m) >> 16;
    x = 0;
  } else if (code & kOutRight) {
    y += WrapMul(W() - 1 - x, m) >> 16;
    x = W() - 1;
  } else if (code & kOutTop) {
    x += WrapMul(-y, k) >> 16;
    y = 0;
  } else if (code & kOutBottom) {
    x += WrapMul(H() - 1 - y, k) >> 16;
    y = H() - 1;
  }
}

// Both end points reach the frame in at most three rounds while the slopes
// fit their 16.16 form; a segment that has not settled after this many (only
// far-off coordinates whose slopes wrapped do that) counts as not visible.
constexpr int kMaxClipRounds = 16;

}  // namespace

void CSurface::Reset() {
  pixels = nullptr;
  width = 0;
  height = 0;
  clipX0 = clipY0 = clipX1 = clipY1 = clipW = clipH = 0;
  colour = 0;
  pixel = 0;
}

void CSurface::SetTarget(uint16_t* target, int32_t w, int32_t h) {
  pixels = target;
  width = w;
  height = h;
  if (w >= 1 && h >= 1) {
    clipX0 = 0;
    clipY0 = 0;
    clipX1 = w;
    clipY1 = h;
    clipW = w;
    clipH = h;
  } else {
    clipX0 = clipY0 = clipX1 = clipY1 = clipW = clipH = 0;
  }
}

void CSurface::SetColor(uint32_t rgb) {
  colour = rgb;
  pixel = ColorToPixel(pixel::Current(), rgb);
}

void CSurface::SetClip(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (x < 0) {
    w += x;
    x = 0;
  }
  if (y < 0) {
    h += y;
    y = 0;
  }
  // x + w > width, asked so that a huge size cannot wrap past the check and
  // leave a clip rectangle reaching off the buffer.
  if (w > width - x) w = width - x;
  if (h > height - y) h = height - y;
  if (w >= 1 && h >= 1) {
    clipX0 = x;
    clipY0 = y;
    clipX1 = x + w;
    clipY1 = y + h;
    clipW = w;
    clipH = h;
  } else {
    clipX0 = clipY0 = clipX1 = clipY1 = clipW = clipH = 0;
  }
}

bool CSurface::CanDraw() const {
  return pixels != nullptr && width >= W() && height >= H();
}

void CSurface::FillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!CanDraw()) return;
  if (x < 0 || y < 0 || w < 0 || h < 0) return;
  // x + w > W, asked so that a huge size cannot wrap back into the frame.
  if (w > W() - x || h > H() - y) return;
  const uint16_t p = pixel;
  uint16_t* row = pixels + y * width + x;
  for (int32_t j = 0; j < h; ++j, row += width) {
    uint16_t* out = row;
    for (int32_t i = 0; i < w; ++i) *out++ = p;
  }
}

void CSurface::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!CanDraw()) return;
  const uint16_t p = pixel;
  // The far edges wrap round like the rest of the game's arithmetic; an edge
  // is only walked when its end lies beyond its start.
  const int32_t right = x + w;
  const int32_t bottom = y + h;

  // Horizontal edges: columns max(x, 0) to min(x + w + 1, W) - 1.
  const int32_t colStart = x > 0 ? x : 0;
  const int32_t colEnd = right + 1 < W() ? right + 1 : W();
  const auto hline = [&](int32_t row) {
    if (row < 0 || row >= H() || colEnd <= colStart) return;
    uint16_t* out = pixels + row * width + colStart;
    for (int32_t n = colEnd - colStart; n > 0; --n) *out++ = p;
  };
  // Vertical edges: rows max(y, 0) to min(y + h + 1, H) - 1.
  const int32_t rowStart = y > 0 ? y : 0;
  const int32_t rowEnd = bottom + 1 < H() ? bottom + 1 : H();
  const auto vline = [&](int32_t col) {
    if (col < 0 || col >= W() || rowEnd <= rowStart) return;
    uint16_t* out = pixels + rowStart * width + col;
    for (int32_t n = rowEnd - rowStart; n > 0; --n, out += width) *out = p;
  };

  hline(y);
  hline(bottom);
  vline(x);
  vline(right);
}

int CSurface::ClipLine(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  int code0 = OutCode(x0, y0);
  int code1 = OutCode(x1, y1);
  if (code0 & code1) return 0;
  if (x0 == x1) {
    y0 = Clamp(y0, 0, H() - 1);
    y1 = Clamp(y1, 0, H() - 1);
    return 1;
  }
  if (y0 == y1) {
    x0 = Clamp(x0, 0, W() - 1);
    x1 = Clamp(x1, 0, W() - 1);
    return 1;
  }
  // Slopes in 16.16 from the unclipped end points.
  const int32_t dx = static_cast<int32_t>(static_cast<uint32_t>(x1) - static_cast<uint32_t>(x0));
  const int32_t dy = static_cast<int32_t>(static_cast<uint32_t>(y1) - static_cast<uint32_t>(y0));
  const int32_t m = WrapDiv(static_cast<int32_t>(static_cast<uint32_t>(dy) << 16), dx);
  const int32_t k = WrapDiv(static_cast<int32_t>(static_cast<uint32_t>(dx) << 16), dy);
  if (code0 == 0 && code1 == 0) return 1;

  for (int round = 0; round < kMaxClipRounds; ++round) {
    code0 = OutCode(x0, y0);
    code1 = OutCode(x1, y1);
    if (code0 & code1) return 0;
    MoveToEdge(code0, x0, y0, m, k);
    code0 = OutCode(x0, y0);
    if (code0 & code1) return 0;
    MoveToEdge(code1, x1, y1, m, k);
    // The truncated slopes can leave a segment that became straight one step
    // beside the frame; it is not visible and must not be drawn off the frame.
    if (x0 == x1) {
      if (x0 < 0 || x0 > W() - 1) return 0;
      y0 = Clamp(y0, 0, H() - 1);
      y1 = Clamp(y1, 0, H() - 1);
      return 1;
    }
    if (y0 == y1) {
      if (y0 < 0 || y0 > H() - 1) return 0;
      x0 = Clamp(x0, 0, W() - 1);
      x1 = Clamp(x1, 0, W() - 1);
      return 1;
    }
    if (code1 == 0 && code0 == 0) return 1;
  }
  return 0;
}

void CSurface::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!CanDraw()) return;
  if (!ClipLine(x0, y0, x1, y1)) return;
  if (x0 == x1 && y0 == y1) return;

  const int32_t dx = x1 - x0;
  const int32_t dy = y1 - y0;
  const int32_t adx = std::abs(dx);
  const int32_t ady = std::abs(dy);
  const int32_t sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  const int32_t sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
  const uint16_t p = pixel;
  // Index of the current pixel; both end points lie on the frame, so every
  // written pixel does too.
  int32_t at = y0 * width + x0;
  int32_t error = 0;

  if (ady >= adx) {
    // Steps along y; a tie goes to y.
    const int32_t stepMajor = sy * width;
    for (int32_t n = ady; n > 0; --n) {
      pixels[at] = p;
      at += stepMajor;
      error += 2 * adx;
      if (error > ady) {
        error -= 2 * ady;
        at += sx;
      }
    }
  } else {
    const int32_t stepMinor = sy * width;
    for (int32_t n = adx; n > 0; --n) {
      pixels[at] = p;
      at += sx;
      error += 2 * ady;
      if (error > adx) {
        error -= 2 * adx;
        at += stepMinor;
      }
    }
  }
}
