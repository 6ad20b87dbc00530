#include "world/level_seams.h"

namespace level_seams {

int MakeEffects(CWorld*, CEffectsManager** out) {
  *out = nullptr;
  return 0;
}
void FreeEffects(CEffectsManager*) {}

int MakeFootprints(CWorld*, CFootprints** out) {
  *out = nullptr;
  return 0;
}
void FreeFootprints(CFootprints*) {}

int MakePickups(CWorld*, CPickupManager** out) {
  *out = nullptr;
  return 0;
}
void FreePickups(CPickupManager*) {}

int MakeStimuli(CWorld*, CStimulusList** out) {
  *out = nullptr;
  return 0;
}
void FreeStimuli(CStimulusList*) {}

int MakeGameCamera(CWorld*, CGameCamera** out) {
  *out = nullptr;
  return 0;
}
void StartGameCamera(CGameCamera*) {}
void FreeGameCamera(CGameCamera*) {}

int MakeHero(CWorld*, CActorPlayer** out) {
  *out = nullptr;
  return 0;
}

void HeroReadyForPlay(CActorPlayer*) {}

int MakeLady(CWorld*, CActorLady** out) {
  *out = nullptr;
  return 0;
}

int MakeRider(CWorld*, CActorRider** out) {
  *out = nullptr;
  return 0;
}

int SpawnObjects(CWorld*) {
  return 0;
}

int RunScript(CWorld*, int32_t, int32_t, int32_t) {
  return 0;
}

int LoadWorldState(CWorld*) {
  return 0;
}

CAIBrain* TakeZoneBrain(CWorld*, int32_t, LevelRecord*) {
  return nullptr;
}

void FreeAllBrains(CWorld*) {}

}  // namespace level_seams
