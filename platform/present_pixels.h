// The presentation's pixels and sizes: a 15-bit frame pixel as a 5-6-5
// screen pixel, the averages the enlargement by one half blends with, and the
// sizes of the frame and of the picture shown. The presentation, its fast
// routines and their plain twins all work with these.
#pragma once

#include <cstdint>

#include "core/build_settings.h"

// ---------------------------------------------------------------------------
// Pixels

// Frame pixel (red bits 0-4, green 5-9, blue 10-14, bit 15 ignored) to screen
// pixel (red 11-15, green 6-10 with bit 5 clear, blue 0-4).
constexpr uint16_t FrameToScreen(uint32_t p) {
  return static_cast<uint16_t>(((p & 0x7C00) >> 10) | (((p & 0x03E0) | (p << 10)) << 1));
}

// Channel averages of screen pixels: the low bits of every channel are cleared
// before the sum and taken from the inputs afterwards, so equal inputs stay
// exactly what they are.
constexpr uint16_t Avg2(uint32_t p, uint32_t q) {
  return static_cast<uint16_t>(((p | q) & 0x0821) | (((p & 0xF7DF) + (q & 0xF7DF)) >> 1));
}
constexpr uint16_t Avg4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return static_cast<uint16_t>(((a | b | c | d) & 0x1863) |
                               (((a & 0xE79F) + (b & 0xE79F) + (c & 0xE79F) + (d & 0xE79F)) >> 2));
}

// One 2 x 2 block (a b over c d) becomes 3 x 3 pixels on three output rows.
inline void UpscaleBlock(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint16_t* top, uint16_t* middle,
                         uint16_t* bottom) {
  top[0] = static_cast<uint16_t>(a);
  top[1] = Avg2(a, b);
  top[2] = static_cast<uint16_t>(b);
  middle[0] = Avg2(a, c);
  middle[1] = Avg4(a, b, c, d);
  middle[2] = Avg2(b, d);
  bottom[0] = static_cast<uint16_t>(c);
  bottom[1] = Avg2(c, d);
  bottom[2] = static_cast<uint16_t>(d);
}

// ---------------------------------------------------------------------------
// Sizes

// The frame the game draws (the build's): its width and height, and the
// pixels from one of its rows to the next.
struct FrameSize {
  int32_t width, height, stride;
};
inline FrameSize CurrentFrameSize() {
  const build::Settings& s = build::Current();
  return {s.frameWidth, s.frameHeight, s.frameStride};
}

// The picture shown: three screen pixels for every two frame pixels each way.
inline int32_t ShowWidth() {
  return build::Current().frameWidth * 3 / 2;
}
inline int32_t ShowHeight() {
  return build::Current().frameHeight * 3 / 2;
}

// The presentation takes the frame in 2 x 2 blocks and runs of 64 columns,
// turns it in 20 x 20 tiles, unrolls five column pairs and lays the turned
// frame in a grid of 10 x 10 tiles of whole blocks.
constexpr int32_t kMinPresentedSide = 64;
constexpr bool FitsPresentation(int32_t width, int32_t height) {
  return width >= kMinPresentedSide && height >= kMinPresentedSide && width % 20 == 0 && height % 20 == 0 &&
         (width / 2) % 5 == 0;
}

// Geometry of the portrait upscaler: the turned frame in a 10 x 10 grid of
// tiles, each taken in 2 x 2 blocks.
struct UpscaleGeometry {
  int32_t sourceWidth, sourceHeight;      // the turned frame
  int32_t outWidth, outHeight;            // the portrait picture
  int32_t tilesAcross, tilesDown;         // the grid
  int32_t tileColumnPairs, tileRowPairs;  // 2 x 2 blocks of one source tile
  int32_t outTileWidth, outTileHeight;    // pixels of one output tile
  int32_t sourceTileStride;               // source pixels from one tile row to the next
  int32_t outTileStride;                  // output pixels from one tile row to the next
};

constexpr UpscaleGeometry MakeUpscaleGeometry(int32_t frameWidth, int32_t frameHeight) {
  constexpr int32_t kGrid = 10;
  const int32_t sw = frameHeight, sh = frameWidth;
  const int32_t ow = 3 * sw / 2, oh = 3 * sh / 2;
  return {sw,
          sh,
          ow,
          oh,
          kGrid,
          kGrid,
          sw / kGrid / 2,
          sh / kGrid / 2,
          ow / kGrid,
          oh / kGrid,
          sh / kGrid * sw,
          oh / kGrid * ow};
}

// The build's frame's.
inline UpscaleGeometry CurrentUpscaleGeometry() {
  return MakeUpscaleGeometry(build::Current().frameWidth, build::Current().frameHeight);
}
