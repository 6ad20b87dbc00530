// The step-up, the jumps, the wall grab and wall climb a jump ends in, falls,
// landings with their damage, the vault, and being thrown up by the Lady.
#include "actors/hero/actor_player.h"

bool CActorPlayer::AirInput(HeroInput&) {
  return false;
}

bool CActorPlayer::AirUpdate() {
  return false;
}

void CActorPlayer::LandFromFall() {}
