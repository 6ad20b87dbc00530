/*
 * Each frame steps one bomb: a just thrown or dropped bomb turns to flying, a flying bomb bursts
 * on touching the rider, and a finished bomb is handed to its owner's RemoveBomb, after which
 * Update returns at once.
 */
#include "actors/enemies/bosses/boss_bomb.h"

#include <cstdio>

#include "actors/actor.h"
#include "actors/enemies/bosses/boss37.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"

namespace {}  // namespace

CActorBoss3Boom::CActorBoss3Boom(CObjectWorld* w, CActorBoss3* boss) : CGameObject(w), owner(boss) {}

// Boxes that share a face meet.
bool CActorBoss3Boom::TouchesRider(const CActorRider& rider) const {
  const int32_t centre[3] = {x, y, z};
  for (int axis = 0; axis < 3; ++axis) {
    // The rider's HitBox holds a low then a high value per axis (indices 2*axis and 2*axis+1); a
    // gap on any one axis rules out contact. For centre 100 the bomb spans 80..120 before
    // conversion.
    const int32_t low = LevelToFixed(centre[axis] - kBombHalfSize);
    const int32_t high = LevelToFixed(centre[axis] + kBombHalfSize);
    if (high < rider.HitBox()[2 * axis] || rider.HitBox()[2 * axis + 1] < low) return false;
  }
  return true;
}

int CActorBoss3Boom::Update() {
  if (build::Current().bombUpdatePrinted) std::fputs("CActorBoss3Boom::Update\n", stdout);
  const int ended = AdvanceAnimation(1, 0);
  CActorRider* rider = owner != nullptr ? owner->Rider() : nullptr;
  switch (CurrentAnimation(this)) {
    case BOMB_THROWN:
    case BOMB_DROPPED:
      // The thrown or dropped animation lasts only until this first update, but the velocity below
      // still applies on this frame.
      SetAnimation(BOMB_FLYING, kLoopFlags);
      break;
    case BOMB_FLYING:
      if (rider != nullptr && TouchesRider(*rider)) {
        rider->TakeHit();
        SetAnimation(BOMB_BURSTING, kLoopFlags);
        // Zeroed so the burst stays where it met the rider.
        velocity[0] = velocity[1] = velocity[2] = 0;
      }
      if (y < 0 && owner != nullptr) {
        // Freed now: nothing of the bomb may be touched after this.
        owner->RemoveBomb(this);
        return 0;
      }
      break;
    case BOMB_BURSTING:
      if ((ended != 0 || y < 0) && owner != nullptr) {
        owner->RemoveBomb(this);
        return 0;
      }
      break;
    default:
      break;
  }
  // Only bombs not freed this frame get here, including one that burst just now.
  x += velocity[0];
  y += velocity[1];
  z += velocity[2];
  return 0;
}
