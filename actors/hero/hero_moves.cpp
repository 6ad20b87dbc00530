// Movement routines the hero's state groups share: idle variation, wall
// faces, stepping up, catching ledges, pushing out of enemies, grabbing and
// steering in path zones.
#include "actors/hero/actor_player.h"

void CActorPlayer::PlayIdleAnimation(int32_t) {}

int CActorPlayer::TryStepUp() {
  return 0;
}

int CActorPlayer::CatchLedgeAhead() {
  return 0;
}

int CActorPlayer::CatchLedgeBelow() {
  return 0;
}

int CActorPlayer::TryReverseLedge() {
  return 0;
}

void CActorPlayer::ProbeWallFaces(const int32_t*) {}

void CActorPlayer::PushOutOfEnemies(int32_t*, int32_t*, int32_t) {}

int CActorPlayer::StartGrab() {
  return 0;
}

void CActorPlayer::SteerInPathZone(int32_t*) {}
