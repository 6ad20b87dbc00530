// What the rider asks of the running level: the camera's roll, the frame's
// keys, his target, the enemies his orbs go for and the flight of a fired
// orb, and the run log's line.
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/enemies/enemy.h"
#include "host/file.h"
#include "world/game_camera.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

// The riding foe's phase in which no orb goes for it.
constexpr int32_t kFoeOrbProofPhase = 2;

}  // namespace

int32_t CWorld::CameraRoll() {
  return gameCamera != nullptr ? gameCamera->roll : 0;
}

void CWorld::SetCameraRoll(int32_t roll) {
  if (gameCamera != nullptr) gameCamera->roll = roll;
}

void CWorld::FrameKeys(uint32_t* held, uint32_t* pressed) {
  *held = game != nullptr ? game->Held() : 0;
  *pressed = game != nullptr ? game->Pressed() : 0;
}

void CWorld::RequestBossState(CGameObject* actor, int32_t state) {
  // Only an object that really stands in the actor list is an enemy.
  if (actor == nullptr || actor->ListId() != LIST_ACTORS ||
      ObjectAt(LIST_ACTORS, actor->ListIndex()) != actor)
    return;
  EnemyAt(actor->ListIndex())->RequestState(state);
}

bool CWorld::OrbMayChoose(int32_t index) {
  const CEnemy* enemy = ObjectAt(LIST_ACTORS, index) != nullptr ? EnemyAt(index) : nullptr;
  if (enemy == nullptr || enemy->OrbChosen()) return false;
  return enemy->Kind() != kEnemyKindRidingFoe || enemy->RidingPhase() != kFoeOrbProofPhase;
}

void CWorld::MarkOrbChosen(int32_t index) {
  if (ObjectAt(LIST_ACTORS, index) != nullptr) EnemyAt(index)->MarkOrbChosen();
}

void CWorld::LogRider(int32_t animation, int32_t x, int32_t y, int32_t z) {
  host::RunLog("rider %d %d %d %d", animation, x, y, z);
}

void CWorld::LaunchHomingOrb(CGameObject* orb, CGameObject* target) {
  // Only an orb of the level's own orb list flies.
  if (orb == nullptr || orb->ListId() != LIST_ORBS || ObjectAt(LIST_ORBS, orb->ListIndex()) != orb) return;
  auto* homing = dynamic_cast<CHomingOrb*>(orb);
  if (homing != nullptr) homing->Launch(target);
}
