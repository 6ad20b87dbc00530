// The thrower: one actor keeps at throwing distance from the hero. It runs up
// to about 900 from him, throws props at him from 700 to 900, runs off when
// he comes nearer and turns into a soldier when he reaches it. Actors of the
// thrower kind are placed with it.
#pragma once

#include <cstdint>

#include "actors/enemies/ai/ai_brain.h"

// The bands of the hero's distance: run up from the first on, throw from
// the second on, run off from the third on, and below it become a soldier.
constexpr int32_t kThrowerRunUp = 900;
constexpr int32_t kThrowerThrow = 700;
constexpr int32_t kThrowerRunOff = 100;
// Frames after a throw before the next.
constexpr int32_t kThrowerWait = 50;

class CAIBrain12 : public CPooledAIBrain {
 public:
  int32_t GetKind() const override { return AI_BRAIN_THROWER; }
  void Init() override;
  void Think() override;

  // Frames until the next throw may start; below 0 it may.
  int32_t throwTimer = -1;
};
