// Writes the indexed archives of the object and texture libraries
// ("objectslib.bar", "textureslib.bar"): a u16 record count n, n records of
// u32 offset (counted from the end of the records) and u16 id, then the
// entries back to back. The last record marks the end of the data.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/texture_writer.h"

namespace tools {

struct LibraryEntry {
  uint16_t id = 0;
  Bytes data;  // the entry as stored (an LZMA entry)
};

// The index and the entries in order; endId is the id of the end record.
Bytes BuildLibraryIndex(const std::vector<LibraryEntry>& entries, uint16_t endId = 0xFFFF);

// A texture library: each record LZMA-encoded under its id (ids ascending).
Bytes BuildTextureLibrary(const std::vector<std::pair<uint16_t, TextureRecord>>& textures);

// An object library: each model entry's decoded bytes LZMA-encoded under its id.
Bytes BuildObjectLibrary(const std::vector<std::pair<uint16_t, Bytes>>& models);

}  // namespace tools
