// Little-endian words in saved records.
#pragma once

#include <cstdint>

// Writes the lowest byte first and returns the position past the word, so calls chain.
inline uint8_t* PutLE32(uint8_t* p, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
  p[2] = static_cast<uint8_t>(u >> 16);
  p[3] = static_cast<uint8_t>(u >> 24);
  return p + 4;
}

inline int32_t GetLE32(const uint8_t*& p) {
  // The top byte is widened before the shift, because an int shifted into bit 31 would overflow.
  uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  p += 4;
  return static_cast<int32_t>(u);
}
