#include "world/level_seams.h"

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "world/effects/effects_manager.h"
#include "world/effects/footprints.h"
#include "world/game_camera.h"
#include "world/objects/pickup_manager.h"
#include "world/stimulus_list.h"
#include "world/world.h"
#include "world/world_game.h"

namespace level_seams {

namespace {
constexpr int32_t kLadyModel = 7;
}  // namespace

int MakeEffects(CWorld* world, CEffectsManager** out) {
  *out = GameNew<CEffectsManager>(world);
  return *out != nullptr ? 0 : -1;
}
void FreeEffects(CEffectsManager* effects) {
  GameDelete(effects);
}

int MakeFootprints(CWorld* world, CFootprints** out) {
  *out = GameNew<CFootprints>(world, world->hero);
  return *out != nullptr ? 0 : -1;
}
void FreeFootprints(CFootprints* footprints) {
  GameDelete(footprints);
}

int MakePickups(CWorld* world, CPickupManager** out) {
  *out = GameNew<CPickupManager>(world);
  if (*out == nullptr) return -1;
  if ((*out)->Init() != 0) {
    GameDelete(*out);
    *out = nullptr;
    return -1;
  }
  return 0;
}
void FreePickups(CPickupManager* pickups) {
  GameDelete(pickups);
}

int MakeStimuli(CWorld*, CStimulusList** out) {
  *out = CreateStimulusList();
  return *out != nullptr ? 0 : -1;
}
void FreeStimuli(CStimulusList* stimuli) {
  GameDelete(stimuli);
}

int MakeGameCamera(CWorld* world, CGameCamera** out) {
  *out = GameNew<CGameCamera>(world);
  return *out != nullptr ? 0 : -1;
}
void StartGameCamera(CGameCamera* camera) {
  if (camera != nullptr) camera->Reset();
}
void FreeGameCamera(CGameCamera* camera) {
  GameDelete(camera);
}

int MakeHero(CWorld* world, CActorPlayer** out) {
  const int32_t chapter = world->game != nullptr ? world->game->chapter : 0;
  const int32_t level = world->game != nullptr ? world->game->level : 0;
  if (CreateHero(world, chapter, level, out) != 0) return -1;
  CActorPlayer* hero = *out;
  hero->nextNode = -1;
  // What he carries: the sheathed sword, the sword in his hand, the bow and
  // the three charms.
  struct Carried {
    int32_t model, slot, bone;
  };
  static constexpr Carried kCarried[] = {{17, 3, -1},  {21, 7, 7},   {42, 0, -1},
                                         {148, 4, -1}, {147, 5, -1}, {146, 6, -1}};
  for (const Carried& c : kCarried) {
    if (hero->AttachModel(c.model, c.slot, c.bone) != 0) {
      GameDelete(hero);
      *out = nullptr;
      return -1;
    }
  }
  return 0;
}

void HeroReadyForPlay(CActorPlayer*) {}

int MakeLady(CWorld* world, CActorLady** out) {
  *out = GameNew<CActorLady>(world);
  if (*out == nullptr) return -1;
  CActorLady* lady = *out;
  lady->nextNode = -1;
  if (lady->Reset() != 0 || lady->SetModel(kLadyModel) != 0) {
    GameDelete(lady);
    *out = nullptr;
    return -1;
  }
  return 0;
}

int MakeRider(CWorld* world, CActorRider** out) {
  constexpr int32_t kRiderStartRecord = 32;
  CActorRider* rider = GameNew<CActorRider>(world);
  *out = rider;
  if (rider == nullptr) return -1;
  rider->appearance = kRiderAppearance;
  // He steers within a band around his start.
  const int32_t start = world->FindRecordOfType(kRiderStartRecord);
  if (start >= 0) {
    const LevelRecord& record = world->scripts.records[start];
    rider->home[0] = record.x;
    rider->home[1] = record.y;
    rider->home[2] = record.z;
  }
  // Without his model or his parts he is not drawn; the level goes on.
  if (rider->SetModel(kRiderModel) != 0 || rider->CreateParts() == 0) rider->flags &= ~kObjectConstructed;
  return 0;
}

int SpawnObjects(CWorld* world) {
  return world->SpawnObjects();
}

int RunScript(CWorld* world, int32_t script, int32_t recordIndex, int32_t step) {
  return world->ExecuteScript(script, recordIndex, step);
}

int LoadWorldState(CWorld* world) {
  return world->LoadState();
}

CAIBrain* TakeZoneBrain(CWorld*, int32_t, LevelRecord*) {
  return nullptr;
}

void FreeAllBrains(CWorld*) {}

}  // namespace level_seams
