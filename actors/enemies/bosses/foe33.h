// The riding foe (record type 33): the creature that attacks the rider in
// the riding levels. Its variant (the record's first parameter) picks its
// way: variant 1 crosses the track to the rider, runs alongside him and
// leaps at him; variant 0 rises from the ground and runs off across the
// track; variant 2 lurks unseen until the rider passes, comes up beside
// him and pounces. The rider's orbs kill variants 0 and 1; his slash kills
// the foe that is his target. Felled, it plays its fall in sight of him: one
// the orbs fell comes back toward him at a quarter of his pace (at his pace it
// would stay hidden straight ahead of him), a pouncer his slash strikes is
// thrown on ahead of him. It has no set-up of its own and no use for the
// base's perception; damage reaches it as a plain humanoid's.
#pragma once

#include <cstdint>

#include "actors/enemies/bosses/boss.h"

class CActorRider;
class CRasterizer;

// The foe's machine.
enum RiderFoeState : int32_t {
  FOE_WAITING = 0,
  FOE_RUNNING_OFF = 3,  // variant 0
  FOE_EMERGING = 4,     // variant 0
  FOE_CROSSING = 5,     // variant 1
  FOE_LEAPING = 6,      // variant 1
  FOE_FALLING = 8,      // killed by an orb
  FOE_LURKING = 9,      // variant 2
  FOE_AIMING = 12,      // variant 2
  FOE_POUNCING = 13,    // variant 2
  FOE_STRUCK = 15,      // killed by the rider's slash, or by an orb while running off
};
// It starts waiting.
static_assert(FOE_WAITING == kBossFirstState);

enum RiderFoeVariant : int32_t {
  FOE_RUNNER = 0,
  FOE_LEAPER = 1,
  FOE_POUNCER = 2,
};

// Its animations.
enum RiderFoeAnimation : int32_t {
  FOE_ANIM_POISED = 0,
  FOE_ANIM_RUN = 3,
  FOE_ANIM_EMERGE = 4,
  FOE_ANIM_CROSS = 5,
  FOE_ANIM_LEAP = 6,
  FOE_ANIM_FALL = 8,
  FOE_ANIM_STRUCK = 9,
};

// It wakes when it stands less than this ahead of the rider (y).
constexpr int32_t kFoeWakeDistance = 2000;
// Its sideways run, a frame.
constexpr int32_t kFoeRunStep = 40;
// Its pounce, a frame.
constexpr int32_t kFoePounceSpeed = 100;
// Below this y a leaping or pouncing foe has passed and leaves play.
constexpr int32_t kFoePassedY = -1200;

class CActorRiderFoe : public CActorBoss {
 public:
  explicit CActorRiderFoe(CObjectWorld* owner = nullptr);
  ~CActorRiderFoe() override = default;

  // Slot 8: 0.
  int Update() override;
  // Slot 5: nothing once it has left play; no health bar.
  void Render(CRasterizer* renderer) override;

  // Its work value: frames.
  int32_t& bossTimer = work[0];

  int32_t speed[3] = {};  // level units a frame
  int32_t yaw = 0;        // its drawn turn about z (a quarter turn more is added)
  int32_t leap[3] = {};   // the pounce, a frame
  // The record's first parameter; the world reads it as the riding phase.
  int32_t& foeVariant = ridingPhase;
  // The level places it as the variant its record names.
  void TakeVariant(int32_t variant) { foeVariant = variant; }
  int32_t fromLeft = 0;  // it came up from the side of smaller x

 private:
  void StepWaiting(const CActorRider& rider);
  void StepCrossing(CActorRider& rider);
  void StepLurking(const CActorRider& rider);
  // The rider is hurt when his reach at the foe's position finds an actor.
  void StrikeRider(CActorRider& rider);
  // In its aim and pounce it becomes the rider's target when he has none or
  // when it stands nearer to him than his target.
  void ClaimTarget(const CActorRider& rider);
  // The first orb that reached it this frame kills it.
  void TakeOrbHits(const CActorRider& rider);
  void Start(int32_t animation, RiderFoeState state);
};
