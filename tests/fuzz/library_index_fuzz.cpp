// "objectslib.bar" and "textureslib.bar": the library indexes.
#include <cstdint>

#include "core/object_library.h"
#include "core/texture_library.h"
#include "host/headless.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/demo_data.h"

namespace {

const tools::Bytes& Seed() {
  static const tools::Bytes seed = tools::BuildLibrary({3, 7, 1000}, {{1, 2, 3}, {4, 5}, {6}});
  return seed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::headless::Reset();
  const tools::Bytes input = fuzz::MakeInput(data, size, Seed());
  fuzz::WriteFile("objectslib.bar", input);
  fuzz::WriteFile("textureslib.bar", input);
  CObjectLibrary objects;
  if (objects.LoadIndex() == 0 && objects.count >= 0) {
    // The positions of an accepted index never run backwards.
    for (int32_t i = 0; i < objects.count; ++i)
      if (objects.positions[i + 1] < objects.positions[i]) __builtin_trap();
  }
  CTextureLibrary textures;
  if (textures.OpenIndex() == 0) {
    textures.ReadIndex();
    textures.ReadSizes();
  }
  return 0;
}
