// The object library: the index of "objectslib.bar", each entry one model
// named by a 16-bit id.
// Stand-in: reads the index only; loading, usage marks and unloading come with
// the libraries.
#pragma once

#include <cstdint>

class CObjectLibrary {
 public:
  ~CObjectLibrary();
  // 0, or -1 without the file or with a damaged index, -2 without memory.
  int LoadIndex();

  int32_t count = 0;              // entries (records - 1)
  uint32_t* positions = nullptr;  // count + 1 file positions
  uint16_t* ids = nullptr;        // count + 1 ids
};

// Reads a library index (u16 n, n records of u32 offset and u16 id) from the
// named file: positions become file positions. 0, -1 bad or missing file, -2
// without memory. Shared by both libraries.
int ReadLibraryIndex(const char* name, int32_t* count, uint32_t** positions, uint16_t** ids);
