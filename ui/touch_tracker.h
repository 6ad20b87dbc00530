// The per-tick view of the stylus: one touch-down and one touch-up per touch,
// however many window messages came between two ticks.
#pragma once

#include <cstdint>

#include "core/input.h"

struct CTouchTracker {
  int16_t x, y;
  int16_t down;
  int16_t state;  // 0 while down, 3 while up
  int16_t previousX, previousY, previousDown, previousState;
  uint32_t phase;  // 0 idle, 1 down this tick, 2 held, 3 lifted this tick

  // One tick: the stylus down or not, at its point.
  void Update(bool stylusDown, TouchPoint at);
};

enum TouchPhase : uint32_t {
  TOUCH_IDLE = 0,
  TOUCH_DOWN = 1,
  TOUCH_HELD = 2,
  TOUCH_UP = 3,
};

// The running game's tracker (CUiGame::TouchTracker); without a game, idle.
uint32_t GetTouchPhase();
bool IsTouchDown();
int32_t GetTouchX();
int32_t GetTouchY();
int32_t GetTouchDeltaX();
int32_t GetTouchDeltaY();
