// The flight: a frightened townsman runs away from the hero while the alarm
// is up, and goes back to his patrol once all is calm. The patrol gives it to
// townsfolk who see the hero during an alarm.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

class CWorldQueries;

// Frames between two flee points while the hero is not close.
constexpr int32_t kFleeRepick = 20;

// The squared horizontal distance between two objects. The bands of the
// hero's distance are whole units, so the distance's whole part is measured
// against them exactly through its square (at 700 the hero is 700 away).
int64_t FlatSquaredTo(const CGameObject& a, const CGameObject& b);
constexpr int64_t Squared(int64_t v) {
  return v * v;
}

// The actor runs off at its own height to a point 100 to the side away from
// the hero, spread by -50..50 across and -130..130 along y (the across draw
// first).
void RunAwayFromHero(CActorHuman* actor, const CGameObject& hero, CWorldQueries* world);

class CAIBrain9 : public CPooledAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_FLEE; }
  void Init() override;
  void Think() override;

  // Frames until the next flee point.
  int32_t timer = 0;
};
