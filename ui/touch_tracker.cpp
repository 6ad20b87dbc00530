/*
 * Steps the stylus tracker once a tick and answers the touch queries from the running game's
 * tracker, or from a zero-filled idle one when no game runs.
 */
#include "ui/touch_tracker.h"

#include "ui/ui_game.h"

namespace {

const CTouchTracker kIdle{};

const CTouchTracker& Tracker() {
  const CUiGame* game = RunningUiGame();
  return game != nullptr ? game->TouchTracker() : kIdle;
}

}  // namespace

void CTouchTracker::Update(bool stylusDown, TouchPoint at) {
  previousX = x;
  previousY = y;
  previousDown = down;
  previousState = state;
  down = stylusDown ? 1 : 0;
  if (down) {
    x = at.x;
    y = at.y;
    state = 0;
  } else {
    state = 3;
  }
  // A touch reads DOWN for one tick, HELD while it stays down, UP for the tick it lifts, then
  // IDLE.
  if (phase == TOUCH_IDLE || phase == TOUCH_UP) {
    phase = down ? TOUCH_DOWN : TOUCH_IDLE;
  } else {
    phase = down ? TOUCH_HELD : TOUCH_UP;
  }
}

uint32_t GetTouchPhase() {
  return Tracker().phase;
}
bool IsTouchDown() {
  return Tracker().down == 1;
}
int32_t GetTouchX() {
  const CTouchTracker& t = Tracker();
  // Position reads 0 while lifted.
  return t.down ? t.x : 0;
}
int32_t GetTouchY() {
  const CTouchTracker& t = Tracker();
  return t.down ? t.y : 0;
}
int32_t GetTouchDeltaX() {
  const CTouchTracker& t = Tracker();
  return t.down ? t.x - t.previousX : 0;
}
int32_t GetTouchDeltaY() {
  const CTouchTracker& t = Tracker();
  return t.down ? t.y - t.previousY : 0;
}
