// Level scripts from arbitrary blobs run against a small level: every script
// from its start, every record's trigger test and the timeline from every
// record. Whatever the steps name, nothing is read or written outside the
// level's records, lists and pools.
#include <cstdint>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/level_script_writer.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace {

// Each opcode here becomes one step of the seed's first script, all with the same arguments {1, 2,
// 3, 1, 1}.
constexpr uint16_t kAll[] = {9,   80,  99,  101, 102, 104, 107, 112, 162, 163, 164, 165, 166,
                             167, 168, 218, 306, 309, 310, 314, 316, 318, 320, 321, 323, 324,
                             325, 326, 329, 331, 332, 333, 334, 335, 336, 339, 341, 342, 343,
                             344, 345, 346, 347, 501, 507, 508, 509, 510, 674, 675, 676, 677,
                             678, 679, 680, 700, 701, 703, 706, 707, 90,  95,  2,   515, 687};

// Four records (a zone, a path of two legs, a prop place) and one script
// with every opcode, its arguments naming records 0..3.
const tools::Bytes& Seed() {
  // Record 0 (the zone) runs script 0 and record 1 (the leg) runs script 1. The leg links to
  // record 2, and the place (id 3) links back to record 1.
  static const tools::Bytes seed = [] {
    tools::LevelScriptBlob blob;
    tools::BlobRecord zone;
    zone.type = 4;
    zone.script = 0;
    zone.flags = 0x44;
    zone.shape = 1;
    zone.extent1 = 100;
    zone.params = {1, 0, 200};
    tools::BlobRecord leg;
    leg.id = 1;
    leg.script = 1;
    leg.params = {1, 5};
    leg.links = {2};
    leg.slots = {{2, 0, 0, 0}};
    tools::BlobRecord end;
    end.id = 2;
    end.x = 100;
    end.params = {0, 0};
    tools::BlobRecord place;
    place.id = 3;
    place.type = 8;
    place.params = {2, 3};
    place.links = {1};
    blob.records = {zone, leg, end, place};
    tools::BlobScript all;
    for (uint16_t op : kAll) all.steps.push_back({op, {1, 2, 3, 1, 1}});
    tools::BlobScript path;
    // The second script has three steps, with the arguments 1, 3 and 0.
    path.steps = {{90, {1}}, {90, {3}}, {95, {0}}};
    blob.scripts = {all, path};
    tools::BlobSequence sequence;
    sequence.mainTrack = {{40, 1, 1, 0, 5, {1, 2, 3}}};
    blob.sequences = {sequence};
    return tools::WriteLevelScriptBlob(blob);
  }();
  return seed;
}

// The world points at the hero and at two arrays inside this struct, so a Level must stay where it
// was built. It lives on the heap for the whole run.
struct Level {
  CWorld world;
  CActorPlayer hero;
  EnemyDouble actors[3] = {{1, 0, 0}, {2, 50, 0}, {256, 0, 50}};
  CProp props[2];
  CGameObject* actorList[3];
  CGameObject* propList[2];

  // The three actors take record indices 0 to 2, and both props take record 3, so the records that
  // scripts name resolve to these objects.
  Level() {
    Inside(world).hero = &hero;
    Inside(world).controlled = &hero;
    Inside(world).heroControlled = 1;
    for (int i = 0; i < 3; ++i) {
      Inside(actors[i]).recordIndex = i;
      Inside(actors[i]).listId = LIST_ACTORS;
      Inside(actors[i]).listIndex = i;
      actorList[i] = &actors[i];
    }
    Inside(actors[2]).flags = 0;
    for (int i = 0; i < 2; ++i) {
      Inside(props[i]).recordIndex = 3;
      Inside(props[i]).listId = LIST_PROPS;
      Inside(props[i]).listIndex = i;
      propList[i] = &props[i];
    }
    Inside(world).objectLists[LIST_ACTORS] = actorList;
    Inside(world).objectCounts[LIST_ACTORS] = 3;
    Inside(world).objectLists[LIST_PROPS] = propList;
    Inside(world).objectCounts[LIST_PROPS] = 2;
  }
};

}  // namespace

KARVESSA_FUZZ_TARGET(script_run_fuzz) {
  fuzz::WriteFile("blob.bin", fuzz::MakeInput(data, size, Seed()));
  CDataStream* stream = CDataStream::Open("blob.bin", 0);
  if (stream == nullptr) return 0;
  // The Level is built once and shared by every input. Each input loads its blob into the world's
  // scripts and frees them before returning.
  static Level* level = new Level();
  CWorld& w = level->world;
  const int result = Inside(w).scripts.Load(stream);
  CDataStream::Close(&stream);
  if (result != 0) return 0;
  // At most 16 scripts and 16 records are exercised per input, which keeps blobs with huge counts
  // quick.
  const int32_t scripts = Inside(w).scripts.scriptCount < 16 ? Inside(w).scripts.scriptCount : 16;
  const int32_t records = Inside(w).scripts.recordCount < 16 ? Inside(w).scripts.recordCount : 16;
  for (int32_t s = 0; s < scripts; ++s) {
    // Script s runs against record s % records, or -1 when there are none. For example, with 5
    // scripts and 3 records, scripts 3 and 4 run against records 0 and 1. A result above 1 traps.
    const int32_t r = w.ExecuteScript(s, records > 0 ? s % records : -1, 0);
    if (r > 1) __builtin_trap();
  }
  for (int32_t r = 0; r < records; ++r) {
    (void)w.TestTriggerZone(r);
    (void)w.IsInZone(&Inside(w).scripts.records[r], 10, 10, 5, 10);
    // Every record starts the timeline in turn, and it runs four updates from each one.
    w.StartTimeline(r);
    for (int i = 0; i < 4; ++i) w.UpdateTimeline();
  }
  // The timeline, the cut-scene flag and the blob are reset on the shared world, so the next input
  // starts without them.
  w.FreeTimeline();
  Inside(w).cutScene = 0;
  Inside(w).scripts.Free();
  return 0;
}
