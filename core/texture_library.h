// The texture library: the index of "textureslib.bar", each entry one texture
// record named by a 16-bit id.
// Stand-in: reads the index only (sizes, usage marks, loading and unloading
// come with the libraries).
#pragma once

#include <cstdint>

class CTextureLibrary {
 public:
  ~CTextureLibrary();
  // 0, or -1 without the file or with a damaged index, -2 without memory.
  int OpenIndex();
  int ReadIndex();
  int ReadSizes();

  int32_t count = 0;
  uint32_t* positions = nullptr;
  uint16_t* ids = nullptr;
};
