// A byte source and sink for render tests: Read copies what is left (0, or -1
// when short), Write appends.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

struct MemoryStream {
  std::vector<uint8_t> bytes;
  size_t position = 0;

  int Read(void* dst, uint32_t n) {
    size_t available = bytes.size() - position;
    size_t take = n < available ? n : available;
    if (take) std::memcpy(dst, bytes.data() + position, take);
    position += take;
    return take == n ? 0 : -1;
  }
  void Write(const void* src, uint32_t n) {
    auto* p = static_cast<const uint8_t*>(src);
    bytes.insert(bytes.end(), p, p + n);
  }
};
