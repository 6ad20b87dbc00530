#include "core/texture_library.h"

#include "core/alloc.h"
#include "core/object_library.h"

CTextureLibrary::~CTextureLibrary() {
  GameFree(positions);
  GameFree(ids);
}

int CTextureLibrary::OpenIndex() {
  GameFree(positions);
  GameFree(ids);
  positions = nullptr;
  ids = nullptr;
  count = 0;
  return ReadLibraryIndex("textureslib.bar", &count, &positions, &ids);
}

// The stand-in reads the whole index when it opens it.
int CTextureLibrary::ReadIndex() {
  return 0;
}
int CTextureLibrary::ReadSizes() {
  return 0;
}
