// Module images: the pixels of one sprite module (or of a whole sheet bank)
// and the blit routines that copy them into the 2D surface, keyed, opaque,
// blended at a level or mixed by per-pixel alpha, in 16 orientations.
#pragma once

#include <cstdint>

#include "render/surface.h"

// The blit context's blit mode (CBlitContext::blitMode), set around a draw:
// while 2, every module is drawn with CModuleImage::BlitMode2 (the plain
// build's menu backdrop sets it around its banks); while 1, with
// CModuleImage::BlitMode1 (the level backdrop of the half-size 3D pass).
void SetBlitMode(int32_t mode);
int32_t BlitMode();

// Draw flags passed from frames down to modules.
constexpr uint32_t kDrawMirrorX = 1;
constexpr uint32_t kDrawMirrorY = 2;
constexpr uint32_t kDrawClipped = 0x20;
constexpr uint32_t kDrawBlend = 0x800000;
constexpr uint32_t kDrawFast = 0x80000000u;
constexpr uint32_t DrawBlendLevel(int32_t level) {
  return kDrawBlend | (static_cast<uint32_t>(level) & 63) << 16;
}

// Sprite-image arena: room reserved in the game object for module images,
// taken with a bump offset. None of the game's images live there.
constexpr int32_t kSpriteArenaSize = 82432;
void ResetSpriteArena();
int32_t SpriteArenaOffset();

class CModuleImage {
 public:
  using BlitRoutine = void (CModuleImage::*)(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x,
                                             int32_t y, uint32_t orientation);

  BlitRoutine blit;
  const uint8_t* pixels8;  // palette indices, width x height (owned by the bank)
  uint8_t* pixels32;       // R, G, B, A per pixel (owned by the image)
  const uint16_t* palette;
  int32_t arenaPosition;  // -1: not in the arena
  int32_t width;
  int32_t height;
  uint8_t hasKey;
  // A large image without key pixels in its palette's colours, width x height,
  // followed by the colours it was made with (the first colourCount of the
  // palette): the opaque copy then copies rows. Made at its first draw, made
  // again when the palette differs; null until then (owned by the image).
  uint16_t* colours;
  int32_t colourCount;

  void Init();
  void SetPixels(const uint8_t* pixels, int32_t w, int32_t h);
  void SetPalette(const uint16_t* colours) { palette = colours; }
  static void SetTarget(CSurface* surface);
  void SelectBlit(uint32_t flags);
  // 0, or -1 for an unsupported depth or no memory.
  int CreateRgba(const uint8_t* bitmap, int32_t w, int32_t h, int32_t bitsPerPixel);
  void Release();
  // The image in the current palette's colours, or null where it is not kept
  // (small images, images with key pixels, no memory).
  const uint16_t* Colours();

  void Blit(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y, uint32_t orientation);
  void BlitKeyed(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                 uint32_t orientation);
  void BlitOpaque(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                  uint32_t orientation);
  void BlitFastAlpha(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                     uint32_t orientation);
  void BlitAlpha(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                 uint32_t orientation);
  // Opaque copy through the palette, clipped to the target surface.
  void BlitMode1(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                 uint32_t orientation);
  // Opaque copy within the clip rectangle (the plain build), or with index 0
  // left out within the frame (the stylus builds).
  void BlitMode2(int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x, int32_t y,
                 uint32_t orientation);

  // Source colour s over d with alpha 0..255, channel by channel; the 15-bit
  // result has no bit 15.
  static uint16_t Mix(uint16_t d, uint16_t s, uint32_t alpha);
  static uint16_t Mix(pixel::Format format, uint16_t d, uint16_t s, uint32_t alpha);
  // s over d at level 0..32 through the spread form; the 15-bit result has
  // bit 15.
  static uint16_t Blend(uint16_t d, uint16_t s, int32_t level);
  static uint16_t Blend(pixel::Format format, uint16_t d, uint16_t s, int32_t level);

  // The game context's, or the blitters' own while there is no game.
  static CBlitContext& Context();
};
