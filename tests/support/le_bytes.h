// Little-endian bytes written field by field, for fixtures laid out by hand
// from a file's layout table (independently of the writers in tools/), and
// read back word by word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct Le {
  std::vector<uint8_t> b;
  Le& u8(int v) {
    b.push_back(uint8_t(v));
    return *this;
  }
  Le& u16(int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
    return *this;
  }
  Le& u16s(std::initializer_list<int> vs) {
    for (int v : vs) u16(v);
    return *this;
  }
  Le& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  // The characters and a closing zero byte.
  Le& text(const char* s) {
    chars(s);
    b.push_back(0);
    return *this;
  }
  // The characters alone.
  Le& chars(const char* s) {
    for (; *s != 0; ++s) b.push_back(uint8_t(*s));
    return *this;
  }
  Le& bytes(const std::vector<uint8_t>& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
};

// The little-endian 16-bit and 32-bit words at `at` of the bytes.
inline uint32_t U16At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8;
}
inline uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
