// Writes ".bar" archives: a u16 count of offsets, the offsets (counted from
// the end of the table), then the entries back to back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

using Bytes = std::vector<uint8_t>;

// An archive holding the entries in order (entries.size() + 1 offsets).
Bytes BuildBarArchive(const std::vector<Bytes>& entries);

// Little-endian appenders shared by the writers.
void PutU8(Bytes& out, uint32_t v);
void PutU16(Bytes& out, uint32_t v);
void PutU32(Bytes& out, uint32_t v);
void PutBytes(Bytes& out, const Bytes& bytes);

// Writes bytes to a file, replacing it. True on success.
bool WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace tools
