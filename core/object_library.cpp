/*
 * Reads the object library's index into position and id arrays: a u16 record count, then a u32
 * offset and a u16 id per record, each offset turned into a file position. LoadIndex empties the
 * library before reading, so a failed read leaves it with no entries and null arrays.
 */
#include "core/object_library.h"

#include "core/alloc.h"
#include "core/data_stream.h"

int ReadLibraryIndex(const char* name, int32_t* count, uint32_t** positions, uint16_t** ids) {
  CDataStream* stream = CDataStream::Open(name, 0);
  if (stream == nullptr) return -1;
  const int32_t n = stream->ReadU16() & 0xFFFF;
  int result = n < 1 ? -1 : 0;
  if (result == 0) {
    *positions = static_cast<uint32_t*>(GameAlloc(sizeof(uint32_t) * n));
    *ids = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * n));
    if (*positions == nullptr || *ids == nullptr) result = -2;
  }
  // Offsets count from the end of the index, which takes 2 bytes of count plus 6 per record, so
  // with n = 3 an offset of 0 becomes position 20.
  for (int32_t i = 0; result == 0 && i < n; ++i) {
    (*positions)[i] = stream->ReadU32() + 6u * static_cast<uint32_t>(n) + 2u;
    (*ids)[i] = static_cast<uint16_t>(stream->ReadU16());
    // Entries follow one another; a table that runs backwards is damaged.
    if (i > 0 && (*positions)[i] < (*positions)[i - 1]) result = -1;
  }
  CDataStream::Close(&stream);
  if (result != 0) {
    GameFree(*positions);
    GameFree(*ids);
    *positions = nullptr;
    *ids = nullptr;
    return result;
  }
  *count = n - 1;
  return 0;
}

CObjectLibrary::~CObjectLibrary() {
  GameFree(positions);
  GameFree(ids);
}

int CObjectLibrary::LoadIndex() {
  GameFree(positions);
  GameFree(ids);
  positions = nullptr;
  ids = nullptr;
  count = 0;
  return ReadLibraryIndex("objectslib.bar", &count, &positions, &ids);
}
