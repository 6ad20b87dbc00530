#include "tools/save_file_writer.h"

#include <lzma.h>

namespace tools {

uint32_t SaveCrc32(const Bytes& bytes) {
  return lzma_crc32(bytes.data(), bytes.size(), 0);
}

Bytes BuildSavePayload(const Bytes& saveData) {
  Bytes out;
  PutU8(out, 43);
  PutU8(out, 0);
  PutU16(out, static_cast<uint32_t>(saveData.size() + 6));
  PutU16(out, static_cast<uint32_t>(saveData.size()));
  PutBytes(out, saveData);
  return out;
}

Bytes BuildSaveFile(const Bytes& payload) {
  Bytes out = {'N', '=', 'Z', ' '};
  PutU32(out, SaveCrc32(payload));
  PutBytes(out, payload);
  return out;
}

}  // namespace tools
