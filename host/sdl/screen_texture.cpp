#include "host/sdl/screen_texture.h"

#include <SDL.h>

#include <bit>

namespace host::sdl {

namespace {

typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint16_t U16x16 __attribute__((vector_size(32)));

// One channel of eight pixels widened to eight bits in the low byte of its
// lane (red with `kRed`, else blue), and the green one in the high byte.
template <bool kRed>
[[gnu::always_inline]] inline U16x8 Byte(U16x8 p) {
  if constexpr (kRed) return ((p >> 8) & 0x00F8) | (p >> 13);
  return ((p << 3) & 0x00F8) | ((p >> 2) & 0x0007);
}
[[gnu::always_inline]] inline U16x8 GreenByte(U16x8 p) {
  return ((p << 5) & 0xFC00) | ((p >> 1) & 0x0300);
}

// Eight pixels at a time: the low halves of the 32-bit pixels (green and the
// low channel) and the high halves (alpha and the other one) side by side,
// then interleaved.
template <bool kRedLow>
void WidenRuns(const uint16_t* from, uint32_t* to, size_t count) {
  for (size_t i = 0; i + 8 <= count; i += 8) {
    U16x8 p;
    __builtin_memcpy(&p, from + i, sizeof p);
    const U16x8 low = GreenByte(p) | Byte<kRedLow>(p);
    const U16x8 high = 0xFF00 | Byte<!kRedLow>(p);
    const U16x16 pixels =
        __builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15);
    __builtin_memcpy(to + i, &pixels, sizeof pixels);
  }
}

}  // namespace

void WidenRgb565(const uint16_t* from, uint32_t* to, size_t count, bool redLow) {
  size_t done = 0;
  // The runs lay the two halves of each pixel in memory order.
  if constexpr (std::endian::native == std::endian::little) {
    done = count / 8 * 8;
    if (redLow)
      WidenRuns<true>(from, to, done);
    else
      WidenRuns<false>(from, to, done);
  }
  const int redShift = redLow ? 0 : 16, blueShift = redLow ? 16 : 0;
  for (size_t i = done; i < count; ++i) {
    const uint32_t p = from[i];
    const uint32_t r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    to[i] = 0xFF000000u | (((r << 3) | (r >> 2)) << redShift) | (((g << 2) | (g >> 4)) << 8) |
            (((b << 3) | (b >> 2)) << blueShift);
  }
}

namespace {

// The 32-bit formats WidenRgb565 writes, and where each keeps red.
bool Widenable(Uint32 format, bool* redLow) {
  switch (format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
      *redLow = false;
      return true;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
      *redLow = true;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool ScreenTexture::Make(SDL_Renderer* renderer, int width, int height, bool asItIs) {
  Destroy();
  if (renderer == nullptr || width <= 0 || height <= 0) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) info.num_texture_formats = 0;
  // 5-6-5 as it is whenever the renderer lists it; else the first of its
  // formats (its own order of preference) the pixels can be widened to.
  Uint32 format = SDL_PIXELFORMAT_RGB565;
  Upload upload = Upload::kBySdl;
  bool redLow = false;
  for (Uint32 i = 0; i < info.num_texture_formats && i < SDL_arraysize(info.texture_formats); ++i) {
    if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565 && asItIs) {
      format = SDL_PIXELFORMAT_RGB565;
      upload = Upload::kAsItIs;
      break;
    }
    if (upload == Upload::kBySdl && Widenable(info.texture_formats[i], &redLow)) {
      format = info.texture_formats[i];
      upload = Upload::kWidened;
    }
  }
  texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture_ == nullptr && upload == Upload::kWidened) {
    upload = Upload::kBySdl;
    texture_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (texture_ == nullptr) return false;
  upload_ = upload;
  redLow_ = redLow;
  width_ = width;
  height_ = height;
  return true;
}

void ScreenTexture::Destroy() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  upload_ = Upload::kNone;
  width_ = height_ = 0;
}

bool ScreenTexture::Put(int x, int y, int width, int height, const uint16_t* pixels, int pitch) {
  if (texture_ == nullptr || pixels == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
      width > width_ - x || height > height_ - y || pitch < width) {
    return false;
  }
  const SDL_Rect rect{x, y, width, height};
  if (upload_ != Upload::kWidened) return SDL_UpdateTexture(texture_, &rect, pixels, pitch * 2) == 0;
  // Widened row by row into the texture's own memory: the only copy.
  void* locked = nullptr;
  int lockedPitch = 0;
  if (SDL_LockTexture(texture_, &rect, &locked, &lockedPitch) != 0) return false;
  auto* to = static_cast<uint8_t*>(locked);
  for (int row = 0; row < height; ++row) {
    WidenRgb565(pixels + ptrdiff_t(row) * pitch,
                reinterpret_cast<uint32_t*>(to + ptrdiff_t(row) * lockedPitch), size_t(width), redLow_);
  }
  SDL_UnlockTexture(texture_);
  return true;
}

}  // namespace host::sdl
