// What hurts the hero: damage by type, hits with their reaction, and death.
#include "actors/hero/actor_player.h"

void CActorPlayer::TakeDamage(int32_t, int32_t) {}

void CActorPlayer::TakeHit(int32_t, int32_t) {}

void CActorPlayer::HitReaction(int32_t, int32_t) {}
