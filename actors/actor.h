// The playable characters.
// Stand-in: the fields and calls the platform shell uses; states, movement,
// combat and saving come with the characters.
#pragma once

#include <cstdint>

#include "world/objects/game_object.h"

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

// Rows of the characters' appearance table: a leading 0, the first mesh part,
// the part count, the variant, and a texture swap (from, to).
constexpr int32_t kAppearanceRows = 46;
extern const int32_t kActorAppearance[kAppearanceRows][6];

class CActorPlayer : public CActor {
 public:
  // Stand-in: the idle animations come with the hero, and so does the state
  // machine behind SetState.
  void PlayIdleAnimation(int32_t) {}
  void SetState(int32_t newState) { state = newState; }

  int32_t appearance = 0;
  uint8_t appearanceBytes[2] = {0, 0};  // first mesh part, end of the parts
  CActor* grabTarget = nullptr;
};

class CActorLady : public CActor {};

// Read for its position in world units (the CGameObject position).
class CActorRider : public CActor {};
