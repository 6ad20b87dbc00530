// What the prop kinds, the chests, levers and platforms and the world device
// ask of the running level: the hero's and the controlled character's part,
// the delivered object, the boss at a trap, the gameplay camera under a
// rising flood, the chest screen and the device's waypoints.
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "render/anim_instance.h"
#include "world/game_camera.h"
#include "world/objects/damage_type.h"
#include "world/objects/prop_hero_link.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_screen_makers.h"

class CWorld::WorldHeroLink final : public CPropHeroLink {
 public:
  void OfferUse(CGameObject* prop) override {
    if (world->controlled != nullptr) world->controlled->OfferUse(prop);
  }
  void WithdrawUse(CGameObject* prop) override {
    if (world->controlled != nullptr) world->controlled->WithdrawUse(prop);
  }
  void ClearUse() override {
    if (hero() != nullptr) hero()->NothingToUse();
  }
  CGameObject* AttachedProp() override { return hero() != nullptr ? hero()->AttachedProp() : nullptr; }
  void SetMoveLimits(int32_t xLimit, int32_t yLimit, uint8_t side) override {
    if (hero() != nullptr) hero()->LimitMoves(xLimit, yLimit, side);
  }
  // Without a hero the gates set and count the spare ones and read them back.
  int32_t ArenaLimit(int32_t which) override {
    return hero() != nullptr ? hero()->ArenaLimit(which) : spareLimits[which];
  }
  void SetArenaSpan(int32_t lowLimit, int32_t low, int32_t high) override {
    if (hero() != nullptr) {
      hero()->SetArenaSpan(lowLimit, low, high);
      return;
    }
    spareLimits[lowLimit] = low;
    spareLimits[lowLimit + 1] = high;
  }
  void CountGateUp() override {
    if (hero() != nullptr) {
      hero()->CountGateUp();
    } else {
      ++spareCount;
    }
  }
  void CountGateDown() override {
    if (hero() != nullptr) {
      hero()->CountGateDown();
    } else {
      --spareCount;
    }
  }
  int32_t GateCount() override { return hero() != nullptr ? hero()->GateCount() : spareCount; }
  int32_t ArenaEnemy() override {
    const CActor* enemy = hero() != nullptr ? hero()->ArenaEnemy() : nullptr;
    return enemy != nullptr && enemy->ListId() == LIST_ACTORS ? enemy->ListIndex() : -1;
  }
  void SetArenaEnemy(int32_t actorIndex) override {
    if (hero() != nullptr) hero()->MeetInArena(world->EnemyAt(actorIndex));
  }
  CGameObject* BeamObject() override { return world->heroBeam; }
  void SetBeamObject(CGameObject* beam) override { world->heroBeam = beam; }
  void Velocity(int32_t* out) override {
    for (int i = 0; i < 3; ++i) out[i] = hero() != nullptr ? hero()->Velocity()[i] : 0;
  }
  void SetVelocity(const int32_t* v) override {
    if (hero() != nullptr) hero()->TakeVelocity(v);
  }
  void SetPhysicsPosition(const int32_t* p) override {
    if (hero() != nullptr) hero()->SetPhysicsPosition(p);
  }
  int32_t CurrentAnimation() override {
    return hero() != nullptr && hero()->Anim() != nullptr ? hero()->Anim()->animation : -1;
  }
  void SetFallStart(int32_t z16) override {
    if (hero() != nullptr) hero()->StartFallFrom(z16);
  }
  void SetHeading(int32_t heading) override {
    if (hero() != nullptr) hero()->TurnBodyTo(heading);
  }
  int32_t SpeedValue() override { return hero() != nullptr ? hero()->AnimSpeed() : 0; }

  CActorPlayer* hero() const { return world->hero; }
  CWorld* world = nullptr;
  int32_t spareLimits[4] = {};
  int32_t spareCount = 0;
};

CPropHeroLink* CWorld::HeroLink() {
  static WorldHeroLink link;
  link.world = this;
  return &link;
}

void CWorld::SetDeliveredObject(const CGameObject* prop) {
  deliveredProp =
      prop != nullptr && prop->ListId() == LIST_PROPS && ObjectAt(LIST_PROPS, prop->ListIndex()) == prop
          ? prop->ListIndex()
          : -1;
}

// The trap's blow goes through the boss's own damage, so that a boss it
// kills dies through its own machine.
int32_t CWorld::HurtBossByTrap(int32_t actorIndex) {
  CEnemy* boss = ObjectAt(LIST_ACTORS, actorIndex) != nullptr ? EnemyAt(actorIndex) : nullptr;
  if (boss == nullptr) return 1;
  boss->TakeDamage(Harm{boss->GetMaxHealth() / 3 + 1}, DAMAGE_GENERIC);
  return boss->Health();
}

// Only a boss dies in a boss trap: it counts as a defeated boss.
void CWorld::CountTrapKill() {
  CountBossKill();
}

bool CWorld::CameraRise(CameraRiseLink* out) {
  if (gameCamera == nullptr || out == nullptr) return false;
  out->fixedSide = &gameCamera->fixedSide;
  out->offsetGoalZ = &gameCamera->offsetGoal[2];
  out->offsetZ = &gameCamera->offset[2];
  out->offsetSpeed = &gameCamera->offsetSpeed;
  out->offsetOnTarget = &gameCamera->offsetOnTarget;
  return true;
}

void CWorld::ShowChestOpened(int32_t heading) {
  // A screen that cannot be made is pushed as none: the memory-full screen.
  if (game != nullptr) game->PushScreen(world_screens::ChestOpenedScreen(game, heading));
}

void CWorld::MarkChestBit(int32_t chestIndex) {
  // Eight chests a level have a bit.
  if (chestIndex >= 0 && chestIndex < 8)
    chestOpenedBits = static_cast<uint8_t>(chestOpenedBits | 1u << chestIndex);
}

int CWorld::PlaceGateEnemy(int32_t actorIndex, int32_t recordIndex) {
  CEnemy* enemy = EnemyAt(actorIndex);
  if (enemy == nullptr) return -1;
  const int32_t result = PlaceActor(enemy, 0, -1, recordIndex, -1, -1);
  if (result != 0) return -1;
  enemy->LetQueriesFind();
  enemy->ShowAttachment(0, 2);
  return 0;
}

int32_t CWorld::ScriptFirstArgs(int32_t script, int32_t* out, int32_t capacity) {
  if (script < 0 || script >= scripts.scriptCount || scripts.scripts == nullptr || out == nullptr) return 0;
  const ScriptHeader& header = scripts.scripts[script];
  int32_t n = 0;
  for (int32_t i = 0; i < header.stepCount && header.steps != nullptr && n < capacity; ++i) {
    const ScriptStep& step = header.steps[i];
    if (step.argCount > 0 && step.args != nullptr) out[n++] = step.args[0];
  }
  return n;
}
