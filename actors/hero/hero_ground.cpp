// Standing, crouching, crawling, running and the bump back from an enemy.
#include "actors/hero/actor_player.h"

bool CActorPlayer::GroundInput(HeroInput&) {
  return false;
}

bool CActorPlayer::GroundUpdate() {
  return false;
}
