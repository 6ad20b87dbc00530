// The riding boss's bomb: thrown at the rider or dropped in his lane, it
// flies until it meets him or passes below y 0, bursts on him and is gone.
// Bombs stand in no world list: the boss that made them updates, draws and
// frees them.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

class CActorBoss3;
class CActorRider;

// The bomb's model and its animations.
constexpr int32_t kBombModel = 281;
enum BombAnimation : int32_t {
  BOMB_THROWN = 0,
  BOMB_DROPPED = 1,
  BOMB_FLYING = 2,
  BOMB_BURSTING = 3,
};
// Half the side of the bomb's box, level units.
constexpr int32_t kBombHalfSize = 20;

class CActorBoss3Boom : public CGameObject {
 public:
  CActorBoss3Boom(CObjectWorld* world, CActorBoss3* owner);
  ~CActorBoss3Boom() override = default;

  // Slot 8: one frame of flight. A bomb that is done asks its owner to free
  // it and touches nothing of itself afterwards. 0.
  int Update() override;

  CActorBoss3* owner = nullptr;
  int32_t velocity[3] = {};  // level units a frame

 private:
  // The rider's box and the bomb's (the bomb's position +- 20) meet.
  bool TouchesRider(const CActorRider& rider) const;
};
