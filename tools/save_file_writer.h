// Writes "data.sav": magic "N=Z ", the CRC-32 of the payload, the payload
// (43, 0, s16 payload size, u16 data length, the save data).
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"

namespace tools {

// The payload around the save data.
Bytes BuildSavePayload(const Bytes& saveData);
// The file around a payload (any bytes, for damaged fixtures).
Bytes BuildSaveFile(const Bytes& payload);
// The IEEE CRC-32 as zlib computes it.
uint32_t SaveCrc32(const Bytes& bytes);

}  // namespace tools
