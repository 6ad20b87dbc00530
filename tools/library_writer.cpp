/*
 * Assembles indexed library archives. BuildLibraryIndex lays out a count, one offset and id record
 * per entry plus an end record, and then the entries' bytes. The texture and object builders
 * LZMA-encode each item first and keep the caller's order and ids.
 */
#include "tools/library_writer.h"

#include "tools/lzma_entry_writer.h"

namespace tools {

Bytes BuildLibraryIndex(const std::vector<LibraryEntry>& entries, uint16_t endId) {
  Bytes out;
  // The count includes the end record, so two entries give 3.
  PutU16(out, static_cast<uint32_t>(entries.size() + 1));
  uint32_t offset = 0;
  for (const LibraryEntry& entry : entries) {
    PutU32(out, offset);
    PutU16(out, entry.id);
    offset += static_cast<uint32_t>(entry.data.size());
  }
  // The end record's offset is the total data size: entries of 10 and 20 bytes give records at
  // offsets 0, 10 and 30.
  PutU32(out, offset);
  PutU16(out, endId);
  for (const LibraryEntry& entry : entries) PutBytes(out, entry.data);
  return out;
}

Bytes BuildTextureLibrary(const std::vector<std::pair<uint16_t, TextureRecord>>& textures) {
  std::vector<LibraryEntry> entries;
  for (const auto& [id, record] : textures)
    entries.push_back({id, EncodeLzmaEntry(WriteTextureRecord(record))});
  return BuildLibraryIndex(entries);
}

Bytes BuildObjectLibrary(const std::vector<std::pair<uint16_t, Bytes>>& models) {
  std::vector<LibraryEntry> entries;
  for (const auto& [id, data] : models) entries.push_back({id, EncodeLzmaEntry(data)});
  return BuildLibraryIndex(entries);
}

}  // namespace tools
