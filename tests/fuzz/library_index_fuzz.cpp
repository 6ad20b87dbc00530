// Library indexes of "objectslib.bar" and "textureslib.bar" from arbitrary
// bytes: the indexes read or fail, and every marked texture loads or fails,
// without touching memory outside the library's arrays.
#include <cstdint>
#include <vector>

#include "render/object_library.h"
#include "render/texture.h"
#include "render/texture_library.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/library_writer.h"

namespace {

// The library has three records with ids 3, 1500 and 40000. Record b is 8×8 with 64 texels, and a
// is 16×8 with 128; both carry the same two palettes.
const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::TextureRecord a;
    a.width = 16;
    a.height = 8;
    a.coloursByte = 2;
    a.palettes = {1, 2};
    a.texels.assign(128, 1);
    tools::TextureRecord b = a;
    b.width = 8;
    b.texels.assign(64, 0);
    return tools::BuildTextureLibrary({{3, a}, {1500, b}, {40000, a}});
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(library_index_fuzz) {
  // One arena buffer lasts the whole run. It is bound before the texture library is used and
  // unbound after.
  static std::vector<uint8_t> region(kTextureArenaBytes);
  const tools::Bytes input = fuzz::MakeInput(data, size, Seed());
  // Both libraries get the same bytes, so one input exercises both index readers.
  fuzz::WriteFile("objectslib.bar", input);
  fuzz::WriteFile("textureslib.bar", input);

  CObjectLibrary objects;
  // Ids are marked and the first one loaded only after the index reads; with no ids, id 0 is
  // tried.
  if (objects.LoadIndex() == 0) {
    for (int32_t i = 0; i < objects.count; ++i) objects.MarkUsed(objects.ids[i], 1);
    (void)objects.LoadById(objects.count > 0 ? objects.ids[0] : 0);
  }
  objects.Destroy();

  BindTextureArenas(region.data());
  CTextureLibrary textures;
  // Each index step runs only when the one before it returned 0. Destroy runs either way.
  if (textures.OpenIndex() == 0 && textures.ReadIndex() == 0 && textures.ReadSizes() == 0) {
    for (int32_t i = 0; i < textures.count; ++i) textures.MarkUsed(textures.ids[i], kTextureNeeded);
    (void)textures.LoadMarked();
    textures.Unload(2);
  }
  textures.Destroy();
  BindTextureArenas(nullptr);
  return 0;
}
