/*
 * Encodes bytes as bare LZMA1 data with liblzma's raw encoder. It starts from preset 6 and applies
 * the literal, position and dictionary settings the caller gives, then hands over the uncompressed
 * size through the LZMA1EXT filter so the data can end without an end marker. It runs one
 * LZMA_FINISH pass into a buffer and returns only the bytes written. Any library failure throws
 * std::runtime_error.
 */
#include "tests/support/raw_lzma.h"

#include <lzma.h>

#include <stdexcept>

std::vector<uint8_t> RawLzma(const std::vector<uint8_t>& data, uint32_t lc, uint32_t lp, uint32_t pb,
                             uint32_t dictionary) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("lzma preset");
  options.lc = lc;
  options.lp = lp;
  options.pb = pb;
  options.dict_size = dictionary;
  options.ext_flags = 0;
  options.ext_size_low = static_cast<uint32_t>(data.size());
  options.ext_size_high = 0;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_raw_encoder(&stream, filters) != LZMA_OK) throw std::runtime_error("lzma encoder");
  // The buffer has 1024 bytes of room beyond the input, so empty input still gets 1024. If the
  // output does not fit, lzma_code does not reach LZMA_STREAM_END and the function throws rather
  // than returning cut-off data.
  std::vector<uint8_t> out(data.size() + 1024);
  stream.next_in = data.data();
  stream.avail_in = data.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  const lzma_ret ret = lzma_code(&stream, LZMA_FINISH);
  out.resize(out.size() - stream.avail_out);
  lzma_end(&stream);
  if (ret != LZMA_STREAM_END) throw std::runtime_error("lzma encoding failed");
  return out;
}
