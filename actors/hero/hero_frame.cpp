// The hero's frame: the state change with its entry effects, and the input
// and update steps that run around every state's own case.
#include "actors/hero/actor_player.h"

void CActorPlayer::SetState(int32_t newState) {
  previousState = state;
  state = newState;
}

// Stand-in until the frame lands: the state cases are not run yet.
void CActorPlayer::HandleInput(uint32_t* held, uint32_t* pressed) {
  CActor::HandleInput(held, pressed);
}

int CActorPlayer::Update() {
  return CActor::Update();
}
