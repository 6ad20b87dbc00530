// Writes LZMA entries: the classic 13-byte header (properties, dictionary
// size, the real decoded size as u64) and raw LZMA data without an end marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

constexpr uint32_t kEntryDictionary = 32768;
constexpr size_t kChunkBytes = 0x20000;

// One entry decoding to exactly `data`. lc/lp/pb default to 3/0/2.
Bytes EncodeLzmaEntry(const uint8_t* data, size_t size, uint32_t dictionary = kEntryDictionary);
Bytes EncodeLzmaEntry(const Bytes& data);

// A run of entries of 128 KB decoded bytes each (the last one shorter), for
// data read in chunks.
std::vector<Bytes> EncodeLzmaChunks(const Bytes& data);

// A bare 13-byte header with the given fields (for damaged-header fixtures).
Bytes LzmaHeader(uint8_t properties, uint32_t dictionary, uint64_t decodedSize);

}  // namespace tools
