// The playable characters.
// Stand-in: the fields and calls the platform shell uses; states, movement,
// combat and saving come with the characters.
#pragma once

#include <cstdint>

#include "world/game_object.h"

class CActor : public CGameObject {
 public:
  virtual int32_t GetMaxHealth() const { return maxHealth; }
  virtual void AddHealth(int32_t delta) {
    health += delta;
    if (health < 0) health = 0;
    if (health > GetMaxHealth()) health = GetMaxHealth();
  }
  virtual void ApplyAppearance() {}

  int32_t health = 0;
  int32_t maxHealth = 1;
  // Position in metres, 16.16 fixed point (the physics' units, not world units).
  int32_t metreX = 0, metreY = 0, metreZ = 0;
  int32_t state = 0;
};

class CActorPlayer : public CActor {};

class CActorLady : public CActor {};

// Read for its position in world units (the CGameObject position).
class CActorRider : public CActor {};
