// Humanoid enemies.
// Stand-in: the fields and calls that tap picking and the combat-event screen
// use; AI, combat and dying come with the enemies.
#pragma once

#include <cstdint>

#include "actors/actor.h"

class CActorHuman : public CActor {
 public:
  // Dying or dead: no health left, or the AI in states 13 to 18.
  bool IsDead() const { return health < 1 || (aiState >= 13 && aiState <= 18); }
  // Stand-in: the AI goes to its first dead state; removing the body and the
  // other dying states come with the enemies.
  void SetDead(int32_t, int32_t) { aiState = 13; }

  uint8_t selectable[2] = {0, 0};  // both set: a tap may pick it
  int32_t bossPhase = 0;
  int32_t aiState = 0;
};
