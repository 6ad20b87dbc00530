// Holding on to the level: beams, ledges, ladders and climbable walls.
#include "actors/hero/actor_player.h"

bool CActorPlayer::ClimbInput(HeroInput&) {
  return false;
}

bool CActorPlayer::ClimbUpdate() {
  return false;
}
