// What the running level does to the rider when it makes him and starts
// the ride. The level calls these rather than writing his fields.
#include "actors/rider/actor_rider.h"
#include "core/profile.h"
#include "world/objects/game_object.h"

void CActorRider::Prepare(int32_t appearanceRow, const int32_t* start, int32_t model) {
  appearance = appearanceRow;
  // He steers within a band around his start.
  if (start != nullptr) {
    home[0] = start[0];
    home[1] = start[1];
    home[2] = start[2];
  }
  if (SetModel(model) != 0 || CreateParts() == 0) LeaveUndrawn();
}

void CActorRider::LeaveUndrawn() {
  flags &= ~kObjectConstructed;
}

void CActorRider::GetReady(const CProfile* profile) {
  ScaleTo(32);
  if (profile != nullptr) maxHealth = profile->GetMaxHealth();
  health = maxHealth;
}
