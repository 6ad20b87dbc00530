// Golden frames: a checksum of every pixel and depth word of a frame, and the
// switch that prints fresh checksums instead of comparing them (set
// KARVESSA_PRINT_GOLDEN and paste the output into the test's .inc file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

inline bool Printing() {
  return std::getenv("KARVESSA_PRINT_GOLDEN") != nullptr;
}

}  // namespace golden
