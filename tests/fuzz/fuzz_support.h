// Shared by the loader fuzz targets: a private data folder, and inputs that
// either stand alone or patch a valid seed built in memory (so that short
// runs still reach deep into the loaders).
#pragma once

#include <errno.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/data_path.h"
#include "core/data_stream.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/temp_path.h"
#include "tools/bar_writer.h"

namespace fuzz {

// One folder per fuzz target in the temporary folder (a fresh one for each
// run of the tests), reused by every input (libFuzzer may end the process
// without running destructors).
inline const std::string& DataFolder() {
  static const std::string folder = [] {
    std::string target = TargetName();
    auto dir = PrivateTempPath("karvessa_" + target);
    std::filesystem::create_directories(dir);
    std::string path = dir.string() + "/";
    std::memset(g_dataFolder, 0, sizeof g_dataFolder);
    std::memcpy(g_dataFolder, path.data(), std::min(path.size(), sizeof g_dataFolder - 1));
    return path;
  }();
  return folder;
}

// First byte even: the rest is the file. Odd: the rest is a list of
// (u24 position, byte) patches applied to the seed, then the remainder is
// appended or, when the patch list is short, the seed is cut to its length.
inline tools::Bytes MakeInput(const uint8_t* data, size_t size, const tools::Bytes& seed) {
  if (size == 0) return {};
  if ((data[0] & 1) == 0) return tools::Bytes(data + 1, data + size);
  tools::Bytes out = seed;
  size_t i = 1;
  for (; i + 4 <= size && !out.empty(); i += 4) {
    size_t at = (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % out.size();
    out[at] ^= data[i + 3];
  }
  if (data[0] & 2) out.insert(out.end(), data + i, data + size);
  if ((data[0] & 4) && !out.empty()) out.resize(out.size() - (data[0] >> 3) * out.size() / 32);
  return out;
}

inline void WriteFile(const std::string& name, const tools::Bytes& bytes) {
  tools::WriteBytes(DataFolder() + name, bytes);
}

// A stream standing in a decoded entry that holds the bytes (at most the
// decoder's buffer), as a loader meets a level entry's parts; null when the
// stand-in file cannot be opened. *size receives the bytes held.
inline CDataStream* DecodedStream(const tools::Bytes& bytes, size_t* size) {
  static bool ready = [] {
    WriteFile("any.bin", tools::Bytes(16, 0));
    return true;
  }();
  (void)ready;
  CDataStream* stream = CDataStream::Open("any.bin", 0);
  if (stream == nullptr) return nullptr;
  const size_t n = std::min<size_t>(bytes.size(), kDecodeBufferSize);
  if (n > 0) std::memcpy(CDataStream::Shared().decodeBuffer, bytes.data(), n);
  stream->decoded = 1;
  stream->bufferOffset = 0;
  stream->position = 0;
  stream->decodedBytes = static_cast<uint32_t>(n);
  *size = n;
  return stream;
}

}  // namespace fuzz
