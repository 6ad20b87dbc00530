// A level entry's decoded bytes from arbitrary input, read as the level
// set-up reads them: the inner table of three entries, the collision block,
// the geometry node list and the script blob. The read succeeds or fails with
// one of its codes, and the world frees whatever it made.
#include <cstdint>
#include <cstring>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/world_test_access.h"
#include "tools/collision_writer.h"
#include "tools/level_entry_writer.h"
#include "tools/synthetic_level.h"
#include "world/world.h"

namespace {

const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    const tools::SyntheticLevel level = tools::MakeSyntheticLevel();
    return tools::BuildBarArchive({tools::BuildCollisionBlock(tools::SyntheticCollision(level)),
                                   tools::WriteGeometryNodeList(level.nodes),
                                   tools::WriteLevelScriptBlob(level.script)});
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(level_entry_fuzz) {
  const tools::Bytes entry = fuzz::MakeInput(data, size, Seed());
  size_t n = 0;
  CDataStream* stream = fuzz::DecodedStream(entry, &n);
  if (stream == nullptr) return 0;
  CWorld* world = GameNew<CWorld>();
  const int result = world->ReadLevelEntryParts(stream, static_cast<int32_t>(n));
  CDataStream::Close(&stream);
  if (result != 0 && result != -2 && result != -6 && result != -7 && result != -11 && result != -50 &&
      result != -51)
    __builtin_trap();
  if (result == 0 && (Inside(*world).collision == nullptr || Inside(*world).scripts.allocation == nullptr))
    __builtin_trap();
  world->Destroy();
  if (Inside(*world).levelNodeCount != 0 || Inside(*world).collision != nullptr) __builtin_trap();
  GameDelete(world);
  return 0;
}
