/*
 * Produces LZMA entries that decode to exactly the given bytes: a 13-byte header from LzmaHeader
 * followed by raw LZMA1 data from a per-thread liblzma stream, which is set up again for each
 * entry. EncodeLzmaChunks splits larger data into kChunkBytes pieces, each its own entry.
 */
#include "tools/lzma_entry_writer.h"

#include <lzma.h>

#include <algorithm>
#include <stdexcept>

namespace tools {

Bytes LzmaHeader(uint8_t properties, uint32_t dictionary, uint64_t decodedSize) {
  Bytes out;
  PutU8(out, properties);
  PutU32(out, dictionary);
  // The 64-bit decoded size goes out as two u32 words, low word first.
  PutU32(out, static_cast<uint32_t>(decodedSize));
  PutU32(out, static_cast<uint32_t>(decodedSize >> 32));
  return out;
}

namespace {

// One encoder for every entry: starting it again over the same stream reuses
// its tables, where a fresh one would allocate and clear them for each of
// the many small entries a data set has.
class Encoder {
 public:
  ~Encoder() { lzma_end(&stream); }
  lzma_stream stream = LZMA_STREAM_INIT;
};

// thread_local gives each thread its own stream, and the destructor ends it when the thread exits.
lzma_stream& SharedStream() {
  static thread_local Encoder encoder;
  return encoder.stream;
}

}  // namespace

Bytes EncodeLzmaEntry(const uint8_t* data, size_t size, uint32_t dictionary) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("lzma preset");
  options.dict_size = dictionary;
  options.ext_flags = 0;
  // Passing the exact size lets the encoder stop without an end marker, which matches the size
  // field in the header.
  options.ext_size_low = static_cast<uint32_t>(size);
  options.ext_size_high = 0;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

  lzma_stream& stream = SharedStream();
  if (lzma_raw_encoder(&stream, filters) != LZMA_OK) throw std::runtime_error("lzma encoder");
  // With the preset's lc 3, lp 0 and pb 2 this is (2 * 5 + 0) * 9 + 3 = 93.
  uint8_t properties = static_cast<uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
  Bytes out = LzmaHeader(properties, dictionary, size);

  stream.next_in = data;
  stream.avail_in = size;
  uint8_t buffer[65536];
  lzma_ret ret;
  // LZMA_FINISH is repeated with the 64 KB buffer emptied each time while the encoder returns
  // LZMA_OK. Only LZMA_STREAM_END means all output has been taken.
  do {
    stream.next_out = buffer;
    stream.avail_out = sizeof buffer;
    ret = lzma_code(&stream, LZMA_FINISH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
  } while (ret == LZMA_OK);
  if (ret != LZMA_STREAM_END) throw std::runtime_error("lzma encoding failed");
  return out;
}

Bytes EncodeLzmaEntry(const Bytes& data) {
  return EncodeLzmaEntry(data.data(), data.size());
}

std::vector<Bytes> EncodeLzmaChunks(const Bytes& data) {
  std::vector<Bytes> entries;
  // Empty data gives no entries. 300000 bytes give entries of 131072, 131072 and 37856 decoded
  // bytes.
  for (size_t start = 0; start < data.size(); start += kChunkBytes) {
    size_t n = std::min(kChunkBytes, data.size() - start);
    entries.push_back(EncodeLzmaEntry(data.data() + start, n));
  }
  return entries;
}

}  // namespace tools
