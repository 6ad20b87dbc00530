// The grabbing creature's brain. It leads one large creature that rests,
// prowls toward the hero as the prowling creature does, stamps the ground
// now and then, swats a hero who stands open in front of it, and, when the
// hero has kept busy close to it for a while, seizes him and throws him; the
// throw hurts him when it ends.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_prowler.h"

// A hero never seen open for this long (game clock milliseconds) is seized.
constexpr int32_t kGrabWait = 2800;

class CAIBrain8 : public CRoamingAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_GRABBER; }
  void Init() override;
  void Think() override;
  // The creature turns on the hero and, when he is within 200, takes hold of
  // him and starts the throw: 1. Farther off the grab misses: 0.
  int SeizeHero();

  // The last time the hero was seen in an open animation.
  int32_t lastOpenTime = 0;
  // Each grab attempt sets or clears it, half and half; it allows one swat.
  uint8_t swatReady = 0;

 private:
  // The hero plays an animation in which he stands open.
  bool IsHeroOpen() const;
  void ThinkResting(const Sight& sight, bool open);
  void ThinkProwling(const Sight& sight);
  // The states the brain plays to their end: stamping, seizing, the miss,
  // the throw, the swat and being finished.
  void ThinkAction(CActorHuman* member, bool open);
};
