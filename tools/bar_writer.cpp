/*
 * Builds a ".bar" archive in memory from little-endian appenders layered on PutU8, then writes any
 * byte buffer to a file.
 */
#include "tools/bar_writer.h"

#include <cstdio>

namespace tools {

void PutU8(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
}

void PutU16(Bytes& out, uint32_t v) {
  PutU8(out, v);
  PutU8(out, v >> 8);
}

void PutU32(Bytes& out, uint32_t v) {
  PutU16(out, v);
  PutU16(out, v >> 16);
}

void PutBytes(Bytes& out, const Bytes& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

Bytes BuildBarArchive(const std::vector<Bytes>& entries) {
  Bytes out;
  // One offset more than entries, so each entry's end is the next offset.
  PutU16(out, static_cast<uint32_t>(entries.size() + 1));
  uint32_t offset = 0;
  // Offsets are running totals from zero: entries of 3 and 5 bytes give 0, 3, 8.
  PutU32(out, offset);
  for (const Bytes& entry : entries) {
    offset += static_cast<uint32_t>(entry.size());
    PutU32(out, offset);
  }
  for (const Bytes& entry : entries) PutBytes(out, entry);
  return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // An empty buffer skips fwrite; a failed close still reports failure.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

}  // namespace tools
