#include "ui/touch_tracker.h"

#include "ui/ui_game.h"

CTouchTracker g_touchTracker;

void ResetTouchTracker() {
  g_touchTracker = CTouchTracker{};
}

void CTouchTracker::Update() {
  previousX = x;
  previousY = y;
  previousDown = down;
  previousState = state;
  const CUiGame* game = RunningUiGame();
  down = game != nullptr ? static_cast<int16_t>(game->StylusIsDown() ? 1 : 0) : 0;
  if (down) {
    x = game->StylusPoint().x;
    y = game->StylusPoint().y;
    state = 0;
  } else {
    state = 3;
  }
  if (phase == TOUCH_IDLE || phase == TOUCH_UP) {
    phase = down ? TOUCH_DOWN : TOUCH_IDLE;
  } else {
    phase = down ? TOUCH_HELD : TOUCH_UP;
  }
}

uint32_t GetTouchPhase() {
  return g_touchTracker.phase;
}
bool IsTouchDown() {
  return g_touchTracker.down == 1;
}
int32_t GetTouchX() {
  return g_touchTracker.down ? g_touchTracker.x : 0;
}
int32_t GetTouchY() {
  return g_touchTracker.down ? g_touchTracker.y : 0;
}
int32_t GetTouchDeltaX() {
  return g_touchTracker.down ? g_touchTracker.x - g_touchTracker.previousX : 0;
}
int32_t GetTouchDeltaY() {
  return g_touchTracker.down ? g_touchTracker.y - g_touchTracker.previousY : 0;
}
