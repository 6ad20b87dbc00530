// Golden frames: a checksum of every pixel and depth word of a frame, and the
// switch that prints fresh checksums instead of comparing them (set
// KARVESSA_PRINT_GOLDEN and paste the output into the test's .inc file).
//
// The checksums are regression pins: they were printed from the code's own
// output, so they only say that a frame has not changed since, not that it
// is right. What the frames are held to is the pixel-for-pixel comparison in
// each test with the reference span routines or with triangles set up by
// hand; a change that passes those comparisons may print new checksums.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/texture.h"

namespace golden {

inline uint64_t FrameChecksum(const uint16_t* frame, const uint32_t* depth, size_t pixels) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t word) {
    h ^= word;
    h *= 1099511628211ull;
  };
  for (size_t i = 0; i < pixels; ++i) mix(frame[i]);
  for (size_t i = 0; i < pixels; ++i) mix(depth[i]);
  return h;
}

// A four-colour checker on the default texture's 8x8 texels.
inline void MakeChecker(CTexture* texture) {
  EXPECT_EQ(texture->MakeDefault(), 0);
  const uint16_t colours[4] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
  for (int i = 0; i < 4; ++i) texture->palette[i] = colours[i];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) texture->texels[y * 8 + x] = static_cast<uint8_t>((x ^ y) & 3);
  }
}

inline bool Printing() {
  return std::getenv("KARVESSA_PRINT_GOLDEN") != nullptr;
}

}  // namespace golden
