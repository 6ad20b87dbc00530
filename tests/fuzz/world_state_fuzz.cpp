// The world section of the saved game read back onto a small running level:
// the hero, two props and three level records.
#include <cstdint>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/world_lists.h"
#include "tests/support/world_test_access.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace {

// Builds one small running level and saves it at a checkpoint, so that the saved bytes become the
// seed from which fuzz inputs are made.
struct Level {
  CGame game{};
  CProfile profile;
  CSaveData* save = nullptr;
  CWorld* world = nullptr;
  // The world keeps a raw pointer into this vector and its size of 3, so the vector must not be
  // resized after the constructor runs.
  std::vector<LevelRecord> records = std::vector<LevelRecord>(3);
  tools::Bytes seed;

  Level() {
    save = GameNew<CSaveData>();
    (void)save->Init();
    game.UseSaveData(save);
    game.UseProfile(&profile);
    game.SetChapter(1);
    game.SetLevel(0);
    SetRunningGame(&game);
    world = GameNew<CWorld>();
    Inside(*world).game = &game;
    Inside(*world).collision = GameNew<CCollisionWorld>();
    auto* hero = GameNew<CActorPlayer>(world);
    Place(LIST_HERO, 0, 1, hero);
    Inside(*world).hero = hero;
    Inside(*world).controlled = hero;
    for (int i = 0; i < 2; ++i) {
      auto* prop = GameNew<CProp>(world);
      Place(LIST_PROPS, i, 2, prop);
      // The first argument is 0 for the first prop and 100 for the second; the first prop is
      // PROP_BREAKABLE and the second PROP_LEDGE.
      prop->Init(100 * i, 50, 0, 0, 0, 0, i == 0 ? PROP_BREAKABLE : PROP_LEDGE, 0, -1, 0);
    }
    Inside(*world).scripts.records = records.data();
    Inside(*world).scripts.recordCount = static_cast<int32_t>(records.size());
    // The camera follows the second prop, in slot 1 of the props list.
    Inside(*world).cameraObject = Inside(*world).objectLists[LIST_PROPS][1];
    (void)world->SaveCheckpoint(0, 1);
    const int32_t length = save->GetRecordLength(0);
    // The seed holds record 0's length of bytes, copied from the start of the data stream.
    seed.assign(save->dataStream->base, save->dataStream->base + length);
  }
  void Place(int32_t list, int32_t slot, int32_t size, CGameObject* object) {
    PlaceInList(world, list, slot, size, object);
  }
};

}  // namespace

KARVESSA_FUZZ_TARGET(world_state_fuzz) {
  // Made once and kept: libFuzzer may end the process without destructors.
  static Level* level = new Level();
  const tools::Bytes input = fuzz::MakeInput(data, size, level->seed);
  // The same save and world serve every run, so whatever LoadState changes in the world carries
  // over into the next input.
  CSaveData* save = level->save;
  save->Clear();
  CMemStream* stream = save->GetDataStream();
  // Inputs longer than 0xFFFF bytes are cut to that length rather than refused.
  stream->Write(input.data(), static_cast<int32_t>(std::min<size_t>(input.size(), 0xFFFF)));
  save->EndWrite();
  (void)level->world->LoadState();
  (void)level->world->ReadSavedProfile();
  return 0;
}
