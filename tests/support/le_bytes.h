// Little-endian bytes written field by field, for fixtures laid out by hand
// from a file's layout table (independently of the writers in tools/).
#pragma once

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
