// The hero and the things in his hands: lifting, carrying and throwing a
// prop, taking hold of a block and pushing, pulling and letting go of it,
// carrying a timed object from a dispenser until it has to be dropped, and
// the throwable items: aiming, throwing, placing, and taking more from a
// rack.
#include <algorithm>
#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

// Animation times (1024 a key frame).
constexpr int32_t kThrowTime = 3700;
// Time on the timed-object throw animation at which the object leaves his hands: 4601 is frame 4
// plus 505/1024 of the next frame.
constexpr int32_t kTimedThrowTime = 4601;

// Speeds, 16.16 metres a frame.
constexpr int32_t kCarryThrowForward = 29491;  // 0.45
// The initial velocity of a carried prop thrown from the hands. Only the forward part is turned by
// his heading; the upward part is set straight into the prop's z.
constexpr int32_t kCarryThrowUp = 45875;       // 0.7
constexpr int32_t kTimedThrowForward = 62913;  // 0.96
constexpr int32_t kTimedThrowUp = 44564;       // 0.68
constexpr int32_t kItemThrowSpeed = 47184;     // 0.72
constexpr int32_t kItemSpeedLeast = 20971;     // 0.32
// The upward speed given to a thrown item. It is 16.16 like the others, so 44564 / 65536 ≈ 0.68 m
// a frame.
constexpr int32_t kItemUp = 44564;
constexpr int32_t kDropJumpForward = 20971;  // 0.32
constexpr int32_t kJumpForwardSlow = 29491;  // 0.45
constexpr int32_t kJumpUp = 44564;
constexpr int32_t kJumpUpSlow = 45875;
// Extra lift per chained jump. A counter of 2 adds 2 × 6553 = 13106 (about 0.2 m a frame) to the
// jump's upward speed.
constexpr int32_t kJumpCounterLift = 6553;

// Level-unit distances. They are multiplied by the octant step and added to positions in level
// units, then turned into 16.16 with LevelToFixed where physics needs it.
constexpr int32_t kBlockStandOff = 129;    // cm from the block's centre
constexpr int32_t kBlockReach = 208;       // cm
// Unlike its neighbours this is already 16.16: it is added to a LevelToFixed value, so 117964 /
// 65536 = 1.8.
constexpr int32_t kReleaseProbe = 117964;  // 1.8 m
constexpr int32_t kReleaseFallStep = 40;   // cm
constexpr int32_t kLiftProbeBelow = 100;   // cm under the lifted prop
// Frames the hero may hold a timed object, measured against the world's frame counter. At one tick
// a frame, that is 420 updates.
constexpr uint32_t kTimedTicks = 420;
// The timed objects are three props of the prop list from this entry of the
// world's prop pool indices (the entries before it are the thrown props').
constexpr int32_t kTimedPoolEntry = 14;
// Count of consecutive prop-list slots, starting at the pool index, that TimedPickupUpdate
// searches for a free object.
constexpr int32_t kTimedObjects = 3;

// What the racks hold: their kind is the kind of item they give.
constexpr uint32_t kRackThrown = 2048;
// Rack kinds are compared by equality with the object's Kind(), not tested as bits. Any other kind
// counts as full in StartRackUse.
constexpr uint32_t kRackShot = 4096;
constexpr uint32_t kRackBomb = 0x4000000;
constexpr uint32_t kDispenser = 0x2000000;
// Caps applied with std::min after a refill. Throwables and shots gain kRackBatch each visit;
// bombs gain one.
constexpr int32_t kRackMost = 15;
constexpr int32_t kRackBombMost = 5;
constexpr int32_t kRackBatch = 5;

// A floor triangle whose normal z (16.16) is below this counts as a slope in ItemReleaseUpdate.
// Normal x or y components smaller than kNormalSmall in magnitude are treated as zero there.
constexpr int32_t kFlatNormal = 63301;
constexpr int32_t kNormalSmall = 5711;
// The floorKind value under which floorTriangle is read as the floor's collision triangle.
constexpr int32_t kHitFloorTriangle = 1;

// Current animation time in 1024ths of a key frame, or 0 when the object has no animation
// instance. A missing instance therefore never passes a time threshold above zero.
int32_t AnimTime(const CGameObject* o) {
  return o->Anim() != nullptr ? o->Anim()->time : 0;
}

// Downcasts only objects of the props list; anything else, including null, gives null, so callers
// can skip prop-only steps.
CProp* AsProp(CGameObject* object) {
  return object != nullptr && object->ListId() == LIST_PROPS ? static_cast<CProp*>(object) : nullptr;
}

// The throw's speed toward a target at squared distance d2 (cm²).
int32_t ThrowSpeed(int64_t d2) {
  // The cap stops growth at 500 cm and keeps the int64 products below overflow.
  if (d2 > 250000) d2 = 250000;
  // This, with the next line, makes f = (d2 − 2500) / 250000 as a 16.16 fraction, because
  // 1125899907 / 2^44 ≈ 1/15625. Example: d2 = 62500 (250 cm) gives 3750 << 16 = 245760000, and f
  // = 15728 (≈0.24). Targets nearer than 50 cm give a negative f.
  const int64_t scaled = ((d2 - 2500) >> 4) << 16;
  const auto f = static_cast<int32_t>(scaled * 1125899907 >> 44);
  const auto speed = static_cast<int32_t>(int64_t{kItemThrowSpeed} * f >> 16);
  // Continuing the example: 47184 × 15728 >> 16 = 11323, which is below the floor, so 20971 is
  // returned. At the cap, f = 64877 and the speed is about 46709. The floor stops applying near
  // 337 cm.
  return speed < kItemSpeedLeast ? kItemSpeedLeast : speed;
}

}  // namespace

// The object states' cases and the steps they share, which work on the
// hero's own data.
struct CActorPlayer::ObjectStates {
  static void Stop(CActorPlayer& hero);
  static void HandPosition(const CActorPlayer& hero, int32_t* out);
  static bool TimedObjectExpired(CActorPlayer& hero);
  static void DropTimedObject(CActorPlayer& hero);
  static void StandIdle(CActorPlayer& hero);
  // Returns null when the action mode is neither throwable, and ItemReleaseUpdate then skips all
  // counting.
  static int32_t* ItemCount(CActorPlayer& hero);
  static void LiftUpdate(CActorPlayer& hero);
  static void CarryWalkInput(CActorPlayer& hero, const HeroInput& in);
  static void CarryStandInput(CActorPlayer& hero, const HeroInput& in);
  static void CarryThrowUpdate(CActorPlayer& hero);
  static void BlockGrabUpdate(CActorPlayer& hero);
  static void BlockHoldInput(CActorPlayer& hero, const HeroInput& in);
  static void BlockMoveInput(CActorPlayer& hero, const HeroInput& in, bool push);
  static void BlockReleaseUpdate(CActorPlayer& hero);
  static void TimedStandInput(CActorPlayer& hero, const HeroInput& in);
  static void TimedRunInput(CActorPlayer& hero, const HeroInput& in);
  static void TimedRunUpdate(CActorPlayer& hero);
  static void TimedThrowUpdate(CActorPlayer& hero);
  static void TimedPickupUpdate(CActorPlayer& hero);
  static void ItemAimInput(CActorPlayer& hero, const HeroInput& in);
  static void ItemReleaseUpdate(CActorPlayer& hero);
  static void ItemPickupUpdate(CActorPlayer& hero);
};

void CActorPlayer::ObjectStates::Stop(CActorPlayer& hero) {
  // Zeroes all three axes of both velocity and acceleration, so nothing carries over into the next
  // state.
  for (int i = 0; i < 3; ++i) hero.velocity[i] = hero.acceleration[i] = 0;
}

// The hero's hands (level units): his position plus the grip and bone
// offsets turned by his body heading.
void CActorPlayer::ObjectStates::HandPosition(const CActorPlayer& hero, int32_t* out) {
  // The grip and bone offsets are summed per axis before rotating, so both follow the body heading
  // rather than the desired heading.
  int32_t offset[3] = {hero.gripOffset[0] + hero.boneOffset[0], hero.gripOffset[1] + hero.boneOffset[1],
                       hero.gripOffset[2] + hero.boneOffset[2]};
  RotateVector2D(offset, hero.bodyHeading);
  out[0] = hero.X() + offset[0];
  out[1] = hero.Y() + offset[1];
  out[2] = hero.Z() + offset[2];
}

// The ticks since the timed object was taken, across the counter's wrap.
bool CActorPlayer::ObjectStates::TimedObjectExpired(CActorPlayer& hero) {
  if (hero.World() == nullptr) return false;
  // The unsigned subtraction gives the right age even if the counter wrapped. Example: taken at
  // 0xFFFFFF00 and read at 0x000000A4 gives 420, which has expired.
  return static_cast<uint32_t>(hero.World()->FrameCounter()) - hero.timedPickTick >= kTimedTicks;
}

// The timed object falls from his hands as a placed bomb.
void CActorPlayer::ObjectStates::DropTimedObject(CActorPlayer& hero) {
  // heldRef is cleared here by the caller. The callers check heldObject, not heldRef, before
  // dropping.
  hero.ThrowItem(0, 0, 0, 1);
  hero.heldRef = nullptr;
}

void CActorPlayer::ObjectStates::StandIdle(CActorPlayer& hero) {
  hero.PlayIdleAnimation(+HeroAnim::IDLE);
  hero.SetState(PlayerState::STAND);
}

// The item count that a throwable action mode uses.
int32_t* CActorPlayer::ObjectStates::ItemCount(CActorPlayer& hero) {
  // Only two action modes own a counter. Counts for other modes are not tracked through this
  // helper.
  if (hero.actionMode == ACTION_THROWABLE_A) return &hero.itemCountA;
  if (hero.actionMode == ACTION_THROWABLE_B) return &hero.itemCountB;
  return nullptr;
}

// --- carrying -------------------------------------------------------------------------

void CActorPlayer::ObjectStates::LiftUpdate(CActorPlayer& hero) {
  const int32_t animation = CurrentAnimation(&hero);
  // Whole key frames: time 4096 is frame 4.
  const int32_t frame = AnimTime(&hero) >> 10;
  // The prop is attached only once, the first update the lift reaches its grab frame. That is
  // frame 4 for the floor lift and frame 3 for the lift from a chest. The heldObject check stops
  // later frames from rebinding it.
  if (hero.heldObject == nullptr && hero.heldRef != nullptr &&
      ((animation == +HeroAnim::LIFT && frame >= 4) ||
       (animation == +HeroAnim::LIFT_FROM_CHEST && frame >= 3))) {
    hero.heldObject = hero.heldRef;
    hero.holdBone = 1;
    // The grip bone depends on which lift animation runs; the hold bone is the same for both.
    hero.gripBone = animation == +HeroAnim::LIFT ? 3 : 13;
  }
  if (!hero.animEnded) return;
  // When the lift ends he stands carrying and halts, so no lift motion carries into the carry
  // states.
  hero.SetAnimation(+HeroAnim::CARRY_STAND, kLoopFlags);
  hero.SetState(PlayerState::CARRY_STAND);
  Stop(hero);
}

void CActorPlayer::ObjectStates::CarryWalkInput(CActorPlayer& hero, const HeroInput& in) {
  // Letting go of the stick stops him at once and returns him to standing with the prop.
  if (!in.moveInput) {
    hero.SetAnimation(+HeroAnim::CARRY_STAND, kLoopFlags);
    hero.SetState(PlayerState::CARRY_STAND);
    Stop(hero);
    return;
  }
  hero.SteerRun(in.heading);
}

void CActorPlayer::ObjectStates::CarryStandInput(CActorPlayer& hero, const HeroInput& in) {
  // Jump throws the carried prop. It takes priority over movement, and CarryThrowUpdate releases
  // the prop later, at kThrowTime.
  if (in.Pressed(GAME_ACTION_JUMP)) {
    hero.SetAnimation(+HeroAnim::CARRY_THROW, kLoopFlags);
    hero.SetState(PlayerState::CARRY_THROW);
    return;
  }
  if (!in.moveInput) return;
  hero.desiredHeading = in.heading;
  // An input two or more octants from his body heading only records desiredHeading and stays
  // standing, with no velocity.
  if (OctantDistance(hero.bodyHeading, in.heading) >= 2) {
    // A turn on the spot.
    hero.SetState(PlayerState::CARRY_WALK);
    hero.SetState(PlayerState::CARRY_STAND);
    Stop(hero);
    return;
  }
  // A small heading change walks at once, at 5 × animSpeed along the input heading.
  AlongHeading(in.heading, 5 * hero.animSpeed, hero.velocity);
  hero.SetAnimation(+HeroAnim::CARRY_WALK, kLoopFlags);
  hero.SetState(PlayerState::CARRY_WALK);
}

void CActorPlayer::ObjectStates::CarryThrowUpdate(CActorPlayer& hero) {
  CProp* prop = AsProp(hero.heldObject);
  // Fires on the first update at or past kThrowTime. Clearing heldObject afterwards keeps it from
  // firing again in the same animation.
  if (AnimTime(&hero) >= kThrowTime && hero.heldObject != nullptr) {
    // A held object that is not a prop is just let go, without being thrown or moved.
    if (prop != nullptr) {
      AlongHeading(hero.bodyHeading, kCarryThrowForward, prop->velocity);
      prop->velocity[2] = kCarryThrowUp;
      prop->TurnToHeading(hero.bodyHeading);
      prop->state = PROP_FLYING;
      int32_t hands[3];
      HandPosition(hero, hands);
      // The prop starts its flight from the hands, not from its carried position.
      prop->SetPosition(hands[0], hands[1], hands[2]);
    }
    hero.heldObject = nullptr;
    hero.heldRef = nullptr;
  }
  if (!hero.animEnded) return;
  Stop(hero);
  hero.moveInput = 0;
  StandIdle(hero);
}

// --- blocks ---------------------------------------------------------------------------

void CActorPlayer::ObjectStates::BlockGrabUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) {
    // Each update from frame 1 on, a share of the gap is added to the root motion. The division
    // truncates: a gap of 30 adds 7 × 16 = 112.
    if ((AnimTime(&hero) >> 10) >= 1) hero.rootTotal[1] += hero.blockGap / 4 * 16;
    return;
  }
  Stop(hero);
  hero.blockGap = 0;
  CGameObject* block = hero.heldRef;
  if (block != nullptr) {
    const int o = Octant(hero.bodyHeading);
    // After the grab he is snapped to exactly kBlockStandOff level units behind the block's centre
    // along his facing axis, on top of the steps above.
    hero.physPos[0] = LevelToFixed(block->X() - kOctantStep[o][0] * kBlockStandOff);
    hero.physPos[1] = LevelToFixed(block->Y() - kOctantStep[o][1] * kBlockStandOff);
    // Attaches the block only if nothing is held yet, so a held object is never replaced.
    if (hero.heldObject == nullptr) {
      hero.heldObject = block;
      hero.holdBone = 1;
      hero.gripBone = 4;
    }
  }
  hero.SetAnimation(+HeroAnim::BLOCK_HOLD, kLoopFlags);
  hero.SetState(PlayerState::BLOCK_HOLD);
}

void CActorPlayer::ObjectStates::BlockHoldInput(CActorPlayer& hero, const HeroInput& in) {
  // Input is ignored while a hold-entry or stop animation still plays, and is accepted only in the
  // looping hold.
  if (CurrentAnimation(&hero) != +HeroAnim::BLOCK_HOLD) return;
  if (in.Pressed(GAME_ACTION_JUMP)) {
    hero.SetAnimation(+HeroAnim::BLOCK_RELEASE, kLoopFlags);
    hero.SetState(PlayerState::BLOCK_RELEASE);
    return;
  }
  if (!in.moveInput) return;
  // A pull starts with the same step along the body; the pull's own input
  // then draws him back from the block.
  AlongHeading(hero.bodyHeading, 5 * hero.animSpeed, hero.velocity);
  // Only the exact body heading pushes. Every other input heading, sideways included, starts a
  // pull, and BlockMoveInput then accepts only the reverse heading.
  if (in.heading == hero.bodyHeading) {
    hero.SetAnimation(+HeroAnim::BLOCK_PUSH, kLoopFlags);
    hero.SetState(PlayerState::BLOCK_PUSH);
  } else {
    hero.SetAnimation(+HeroAnim::BLOCK_PULL_START, kLoopFlags);
    hero.SetState(PlayerState::BLOCK_PULL);
  }
}

void CActorPlayer::ObjectStates::BlockMoveInput(CActorPlayer& hero, const HeroInput& in, bool push) {
  // A pull wants the opposite direction. Example: body heading 1024 gives (1024 + 2048) & 4095 =
  // 3072.
  const int32_t want = push ? hero.bodyHeading : (hero.bodyHeading + 2048) & 4095;
  if (in.moveInput && in.heading == want) {
    int32_t a[2];
    // While the wanted direction is held, acceleration, not velocity, moves him with the block.
    // Vertical velocity is zeroed every update.
    AlongHeading(in.heading, 5 * hero.animSpeed, a);
    hero.acceleration[0] = a[0];
    hero.acceleration[1] = a[1];
    hero.velocity[2] = 0;
    return;
  }
  // Any other input, or none, returns to BLOCK_HOLD with no motion. A push plays the hold loop,
  // while a pull first plays BLOCK_STOP, which BlockHoldInput waits out.
  hero.SetAnimation(push ? +HeroAnim::BLOCK_HOLD : +HeroAnim::BLOCK_STOP, kLoopFlags);
  hero.SetState(PlayerState::BLOCK_HOLD);
  Stop(hero);
}

void CActorPlayer::ObjectStates::BlockReleaseUpdate(CActorPlayer& hero) {
  if (hero.heldObject != nullptr) {
    CProp* block = AsProp(hero.heldObject);
    if (block != nullptr) {
      // The block is put down from his hands with no velocity, facing his heading.
      block->velocity[0] = block->velocity[1] = block->velocity[2] = 0;
      block->TurnToHeading(hero.bodyHeading);
      int32_t hands[3];
      HandPosition(hero, hands);
      block->SetPosition(hands[0], hands[1], hands[2]);
      block->state = PROP_PUT_DOWN;
      // The floor is probed from 1.8 m above the block's own position. A floor found below the
      // block's z means the spot has no support.
      const int32_t floor = hero.ProbeFloor(LevelToFixed(block->X()), LevelToFixed(block->Y()),
                                            LevelToFixed(block->Z()) + kReleaseProbe);
      if (floor < LevelToFixed(block->Z())) {
        // Nothing under it: it goes on over the drop and falls.
        const int o = Octant(hero.bodyHeading);
        // The unsupported block is moved kReleaseFallStep further along his facing octant and set
        // flying, which takes it off the edge.
        block->SetPosition(block->X() + kOctantStep[o][0] * kReleaseFallStep,
                           block->Y() + kOctantStep[o][1] * kReleaseFallStep, block->Z());
        block->state = PROP_FLYING;
      }
    }
    hero.heldObject = nullptr;
    hero.heldRef = nullptr;
  }
  if (!hero.animEnded) return;
  // After the release animation, the root offset for his heading and scale is added to his physics
  // position in 16.16, before he idles.
  int32_t ox = 0, oy = 0;
  hero.GetRotatedRootOffset(&ox, &oy, hero.bodyHeading, hero.actorScale);
  hero.physPos[0] += LevelToFixed(ox);
  hero.physPos[1] += LevelToFixed(oy);
  Stop(hero);
  hero.moveInput = 0;
  StandIdle(hero);
}

// --- timed objects --------------------------------------------------------------------

void CActorPlayer::ObjectStates::TimedStandInput(CActorPlayer& hero, const HeroInput& in) {
  // Expiry is checked before any input, so a timed-out object is dropped even while a button is
  // pressed.
  if (TimedObjectExpired(hero)) {
    DropTimedObject(hero);
    StandIdle(hero);
    return;
  }
  if (in.Pressed(GAME_ACTION_JUMP)) {
    // Jump starts the timed throw; TimedThrowUpdate releases the object at kTimedThrowTime.
    hero.SetAnimation(+HeroAnim::WALL_HOLD, kLoopFlags);
    hero.SetState(PlayerState::TIMED_THROW);
    return;
  }
  if (!in.moveInput) return;
  hero.desiredHeading = in.heading;
  // As with the carried prop, a large turn only changes state and heading, with no movement.
  if (OctantDistance(hero.bodyHeading, in.heading) >= 2) {
    hero.SetState(PlayerState::TIMED_CARRY_TURN);
    hero.SetState(PlayerState::TIMED_CARRY_STAND);
    hero.velocity[0] = hero.velocity[1] = hero.velocity[2] = 0;
    return;
  }
  // A jump while moving drops the object first. He then takes off along the desired heading, and
  // fallStartZ marks the take-off height.
  if (in.jumpIntent) {
    DropTimedObject(hero);
    hero.bodyHeading = hero.desiredHeading;
    int32_t v[2];
    AlongHeading(hero.bodyHeading, kDropJumpForward, v);
    hero.velocity[0] += v[0];
    hero.velocity[1] += v[1];
    hero.velocity[2] += kJumpUp;
    hero.onGround = 0;
    hero.SetAnimation(+HeroAnim::JUMP, kLoopFlags);
    hero.SetState(PlayerState::JUMP);
    hero.fallStartZ = hero.physPos[2];
    return;
  }
  hero.SetAnimation(+HeroAnim::TIMED_CARRY_RUN, kLoopFlags);
  hero.SetState(PlayerState::TIMED_CARRY_RUN);
  // Otherwise he runs, at 20 × animSpeed, which is four times the carry walk.
  AlongHeading(in.heading, 20 * hero.animSpeed, hero.velocity);
  hero.velocity[2] = 0;
}

void CActorPlayer::ObjectStates::TimedRunInput(CActorPlayer& hero, const HeroInput& in) {
  if (TimedObjectExpired(hero)) {
    DropTimedObject(hero);
    StandIdle(hero);
    return;
  }
  // All input is ignored in the air, but the expiry check above still runs there.
  if (!hero.onGround) return;
  if (in.jumpIntent) {
    DropTimedObject(hero);
    // The running jump's chain counter, as the sprint keeps it.
    if (CurrentAnimation(&hero) == +HeroAnim::LAND_MOVING) {
      // When he lands from a run, CountChainedJump decides whether the jump goes ahead. If it
      // refuses, the object has already been dropped and he stays on the ground.
      if (!hero.CountChainedJump()) return;
    } else {
      hero.jumpValueB = 0;
    }
    const int32_t counter = hero.jumpValueB;
    // Fast means at least 40 × animSpeed horizontally. A fast run takes the lower forward and
    // upward speeds.
    const bool fast = HorizontalSpeed(hero.velocity) >= 40 * hero.animSpeed;
    int32_t v[2];
    AlongHeading(hero.bodyHeading, fast ? kDropJumpForward : kJumpForwardSlow, v);
    hero.velocity[0] += v[0];
    hero.velocity[1] += v[1];
    hero.velocity[2] += counter * kJumpCounterLift + (fast ? kJumpUp : kJumpUpSlow);
    hero.onGround = 0;
    // Chain counts outside 0 to 2 change state to JUMP but keep the current animation.
    if (counter >= 0 && counter <= 2) hero.SetAnimation(+HeroAnim::JUMP, kLoopFlags);
    hero.SetState(PlayerState::JUMP);
    hero.fallStartZ = hero.physPos[2];
    return;
  }
  if (in.moveInput) {
    int32_t a[2];
    AlongHeading(in.heading, 20 * hero.animSpeed, a);
    hero.acceleration[0] = a[0];
    hero.acceleration[1] = a[1];
    // Turning keeps the speed within one octant, halves it at two octants, and stops him dead with
    // the stop animation at three or more. desiredHeading then takes the new input, so the
    // adjustment runs once per direction change.
    if (in.heading != hero.desiredHeading) {
      const int32_t d = OctantDistance(hero.bodyHeading, in.heading);
      if (d < 3) {
        int32_t speed = HorizontalSpeed(hero.velocity);
        if (d == 2) speed /= 2;
        AlongHeading(in.heading, speed, hero.velocity);
      } else {
        hero.velocity[0] = hero.velocity[1] = 0;
        hero.SetAnimation(+HeroAnim::TIMED_CARRY_STOP, kLoopFlags);
      }
      hero.desiredHeading = in.heading;
    }
    hero.velocity[2] = 0;
    return;
  }
  // With no input he loses half his horizontal speed and stands. The speed is not zeroed, so he
  // slides a little.
  hero.velocity[0] /= 2;
  hero.velocity[1] /= 2;
  hero.velocity[2] = 0;
  hero.SetAnimation(+HeroAnim::TIMED_CARRY_STAND, kLoopFlags);
  hero.SetState(PlayerState::TIMED_CARRY_STAND);
}

void CActorPlayer::ObjectStates::TimedRunUpdate(CActorPlayer& hero) {
  // A ledge ahead: he drops the object first, then climbs it as the sprint
  // does.
  const int32_t type = hero.ledgeProbe[1];
  // Needs a ledge probe of type 1 or 3, a probe hit that is not −1, and a wall face box. The
  // object is dropped before the climb is tried, even if TryStepUp then fails.
  if ((type == 1 || type == 3) && hero.ledgeProbe[0] != -1 && hero.wallFaceBox != nullptr) {
    if (hero.heldObject != nullptr) DropTimedObject(hero);
    if (hero.TryStepUp()) return;
  }
  // The run animation restarts only on the ground, after the current one ends.
  if (!hero.onGround || !hero.animEnded) return;
  hero.SetAnimation(+HeroAnim::TIMED_CARRY_RUN, kLoopFlags);
}

void CActorPlayer::ObjectStates::TimedThrowUpdate(CActorPlayer& hero) {
  if (AnimTime(&hero) >= kTimedThrowTime && hero.heldObject != nullptr) {
    // The forward value is passed negated; ThrowItem's sign convention decides the direction.
    hero.ThrowItem(0, -kTimedThrowForward, kTimedThrowUp, 0);
    hero.heldRef = nullptr;
  }
  if (hero.animEnded) StandIdle(hero);
}

void CActorPlayer::ObjectStates::TimedPickupUpdate(CActorPlayer& hero) {
  // Runs every update from kThrowTime until an object is taken. It finds none if all three slots
  // are active or the pool index is negative.
  if (AnimTime(&hero) >= kThrowTime && hero.heldObject == nullptr && hero.World() != nullptr) {
    const int32_t first = hero.World()->PropPoolIndex(kTimedPoolEntry);
    for (int32_t i = 0; first >= 0 && i < kTimedObjects; ++i) {
      CGameObject* object = hero.World()->ObjectAt(LIST_PROPS, first + i);
      if (object == nullptr || (object->Flags() & kObjectActive) != 0) continue;
      // The pickup tick is stored before activation and starts the kTimedTicks countdown checked
      // by TimedObjectExpired.
      hero.timedPickTick = static_cast<uint32_t>(hero.World()->FrameCounter());
      object->EnterPlay();
      // heldRef, heldObject and itemInHand all point at the same object, which ThrowItem and
      // DropTimedObject rely on later.
      hero.heldRef = hero.heldObject = hero.itemInHand = object;
      hero.holdBone = 2;
      break;
    }
  }
  if (!hero.animEnded) return;
  if (hero.heldObject != nullptr) {
    hero.SetAnimation(+HeroAnim::TIMED_CARRY_STAND, kLoopFlags);
    hero.SetState(PlayerState::TIMED_CARRY_STAND);
  } else {
    // All three timed objects are out: he gives up.
    StandIdle(hero);
  }
}

// --- throwable items ------------------------------------------------------------------

void CActorPlayer::ObjectStates::ItemAimInput(CActorPlayer& hero, const HeroInput& in) {
  hero.desiredHeading = in.heading;
  // While attack is held he keeps aiming and turns toward the stick. Releasing it picks the throw
  // target.
  if (in.Held(GAME_ACTION_ATTACK)) return;
  int32_t angle = 0;
  hero.heldRef = hero.FindEnemyInFront(300, 700, &angle, 150);
  // A found enemy turns the desired heading by the returned angle from his body heading. With no
  // target the stick heading stays.
  if (hero.heldRef != nullptr) hero.desiredHeading = (hero.bodyHeading + angle) & 4095;
  hero.SetAnimation(+HeroAnim::ITEM_THROW, kLoopFlags);
  hero.SetState(PlayerState::ITEM_THROW);
}

void CActorPlayer::ObjectStates::ItemReleaseUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  int32_t* count = ItemCount(hero);
  if (count != nullptr) {
    CProp* item = AsProp(hero.itemInHand);
    // A throw uses a speed from the squared distance to the target; without a target it uses
    // kItemThrowSpeed. ITEM_PLACE instead sets a countdown and starts the world's gauge timer.
    if (hero.state == +PlayerState::ITEM_THROW) {
      int32_t speed = kItemThrowSpeed;
      if (hero.heldRef != nullptr) {
        const int64_t dx = int64_t{hero.heldRef->X()} - hero.X(), dy = int64_t{hero.heldRef->Y()} - hero.Y();
        speed = ThrowSpeed(dx * dx + dy * dy);
      }
      if (item != nullptr) item->countdown = 0;
      hero.ThrowItem(0, -speed, kItemUp, 0);
    } else {
      const bool second = hero.actionMode == ACTION_THROWABLE_B;
      if (item != nullptr) item->countdown = second ? 1 : 70;
      if (hero.World() != nullptr) hero.World()->StartGaugeTimer(second ? 130 : 70);
      hero.ThrowItem(0, 0, 0, 1);
    }
    // Once the count reaches zero or less the throwable mode is left. The count itself is not
    // changed here.
    if (*count <= 0) hero.SetActionMode(ACTION_NONE, 1);
  }
  // With no movement input he idles; otherwise he runs straight into a sprint along his body
  // heading.
  if (!hero.moveInput) {
    StandIdle(hero);
    return;
  }
  int32_t speed = 20 * hero.animSpeed;
  const CollisionTriangle* floor = hero.floorTriangle;
  // On a slope, the speed becomes 81 × animSpeed when neither filtered normal component has the
  // same sign as the heading's octant step. Otherwise it is 0, so he sprints in place.
  if (hero.floorKind == kHitFloorTriangle && floor != nullptr && floor->normal.z < kFlatNormal) {
    const int o = Octant(hero.bodyHeading);
    const int32_t nx = std::abs(floor->normal.x) < kNormalSmall ? 0 : floor->normal.x;
    const int32_t ny = std::abs(floor->normal.y) < kNormalSmall ? 0 : floor->normal.y;
    const bool downhill = nx * kOctantStep[o][0] <= 0 && ny * kOctantStep[o][1] <= 0;
    speed = downhill ? 81 * hero.animSpeed : 0;
  }
  hero.SetAnimation(+HeroAnim::RUN, kLoopFlags);
  hero.SetState(PlayerState::SPRINT);
  AlongHeading(hero.bodyHeading, speed, hero.velocity);
}

void CActorPlayer::ObjectStates::ItemPickupUpdate(CActorPlayer& hero) {
  CGameObject* rack = hero.heldRef;
  // Acts on the first update with time ≥ 1 and then clears heldRef, so a rack refills only once
  // per use. Example: throwCount 12 gives min(17, 15) = 15.
  if (AnimTime(&hero) >= 1 && rack != nullptr) {
    if (rack->Kind() == kRackThrown) {
      hero.throwCount = std::min(hero.throwCount + kRackBatch, kRackMost);
    } else if (rack->Kind() == kRackShot) {
      hero.shotCount = std::min(hero.shotCount + kRackBatch, kRackMost);
    } else if (rack->Kind() == kRackBomb) {
      hero.itemCountA = std::min(hero.itemCountA + 1, kRackBombMost);
    }
    if (hero.World() != nullptr) {
      hero.World()->ShowMessage(-1, 0, 10, 1, 1);
      int32_t count = 0;
      LevelRecord* records = hero.World()->Records(&count);
      // The record index is range-checked against the world's record count before params[1] is
      // decreased. A value of −1 is never decreased.
      if (records != nullptr && rack->RecordIndex() >= 0 && rack->RecordIndex() < count) {
        LevelRecord& r = records[rack->RecordIndex()];
        if (r.params != nullptr && r.paramCount >= 2 && r.params[1] != -1) --r.params[1];
      }
    }
    hero.heldRef = nullptr;
  }
  if (hero.animEnded) StandIdle(hero);
}

// --- entries --------------------------------------------------------------------------

int CActorPlayer::StartLift(CGameObject* prop) {
  // A null prop refuses the lift and leaves state unchanged. A non-prop object is lifted without
  // removing any collision box.
  if (prop == nullptr) return 0;
  heldRef = prop;
  if (CProp* p = AsProp(prop)) p->RemoveCollisionBox();
  // A chest close under the spot it is lifted from takes the low lift.
  const int32_t below[3] = {prop->X(), prop->Y(), prop->Z() - kLiftProbeBelow};
  // A chest found near a point kLiftProbeBelow under the prop chooses LIFT_FROM_CHEST. The choice
  // also changes the grip bone in LiftUpdate.
  const bool chestBelow =
      prop->FindNearest(below, 0, LIST_PROPS, static_cast<int32_t>(PROP_CHEST), 40, 4096, 50, 1) != nullptr;
  SetState(PlayerState::LIFT_OBJECT);
  SetAnimation(chestBelow ? +HeroAnim::LIFT_FROM_CHEST : +HeroAnim::LIFT, kLoopFlags);
  return 1;
}

int CActorPlayer::StartBlockGrab(CGameObject* block) {
  // Only headings that are multiples of 1024 can grab, so the step has one zero axis. Example:
  // 1024 is accepted, 1536 refused.
  if (block == nullptr || (bodyHeading & 1023) != 0) return 0;
  const int o = Octant(bodyHeading);
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  int32_t along = 0;
  // His sideways coordinate is set to the block's, and along is the signed distance to it along
  // his facing axis.
  if (dx != 0) {
    physPos[1] = LevelToFixed(block->Y());
    along = (block->X() - x) * dx;
  } else {
    physPos[0] = LevelToFixed(block->X());
    along = (block->Y() - y) * dy;
  }
  // Example: a block 180 units ahead gives a gap of 28, which BlockGrabUpdate closes during the
  // grab.
  blockGap = kBlockReach - along;
  heldRef = block;
  if (CProp* p = AsProp(block)) p->RemoveCollisionBox();
  SetState(PlayerState::BLOCK_GRAB);
  SetAnimation(+HeroAnim::BLOCK_GRAB, kLoopFlags);
  return 1;
}

int CActorPlayer::StartRackUse(CGameObject* rack) {
  if (rack == nullptr) return 0;
  // A dispenser always starts the timed pickup, with no fullness check. TimedPickupUpdate then
  // gives up if no object is free.
  if (rack->Kind() == kDispenser) {
    SetState(PlayerState::TIMED_PICKUP);
    SetAnimation(+HeroAnim::ITEM_SOCKET, kLoopFlags);
    return 1;
  }
  // Any rack kind not listed stays full, so it is refused.
  bool full = true;
  if (rack->Kind() == kRackThrown) full = throwCount >= kRackMost;
  if (rack->Kind() == kRackShot) full = shotCount >= kRackMost;
  if (rack->Kind() == kRackBomb) full = itemCountA >= kRackBombMost;
  if (full) return 0;
  heldRef = rack;
  SetState(PlayerState::ITEM_PICKUP);
  SetAnimation(+HeroAnim::TAKE_FROM_DISPENSER, kLoopFlags);
  return 1;
}

void CActorPlayer::CheckHeldCeiling() {
  if ((state != +PlayerState::BLOCK_PUSH && state != +PlayerState::BLOCK_HOLD) || heldObject == nullptr)
    return;
  int32_t box[6];
  GetHeldObjectBox(box, physPos[0], physPos[1], physPos[2]);
  // A box height of zero skips the test. Otherwise the top of the held box is compared with the
  // ceiling above his position.
  if (box[5] == 0) return;
  const int32_t top = physPos[2] + box[5];
  if (ProbeCeiling(physPos[0], physPos[1], physPos[2]) >= top) return;
  // A ceiling lower than the held box's top forces a release.
  SetAnimation(+HeroAnim::BLOCK_RELEASE, kLoopFlags);
  SetState(PlayerState::BLOCK_RELEASE);
}

// --- the group's cases ----------------------------------------------------------------

bool CActorPlayer::ObjectInput(HeroInput& in) {
  // Each case handles the state's input and claims it by returning true.
  switch (state) {
    case +PlayerState::CARRY_WALK:
      ObjectStates::CarryWalkInput(*this, in);
      return true;
    case +PlayerState::CARRY_STAND:
      ObjectStates::CarryStandInput(*this, in);
      return true;
    case +PlayerState::BLOCK_PUSH:
      ObjectStates::BlockMoveInput(*this, in, true);
      return true;
    case +PlayerState::BLOCK_PULL:
      ObjectStates::BlockMoveInput(*this, in, false);
      return true;
    case +PlayerState::BLOCK_HOLD:
      ObjectStates::BlockHoldInput(*this, in);
      return true;
    case +PlayerState::TIMED_CARRY_STAND:
      ObjectStates::TimedStandInput(*this, in);
      return true;
    case +PlayerState::TIMED_CARRY_RUN:
      ObjectStates::TimedRunInput(*this, in);
      return true;
    case +PlayerState::ITEM_AIM:
      ObjectStates::ItemAimInput(*this, in);
      return true;
    default:
      // States in the group's two enum ranges that have no case still return true, so they are
      // claimed without handling here. All other states return false.
      return (state >= +PlayerState::LIFT_OBJECT && state <= +PlayerState::TIMED_THROW) ||
             (state >= +PlayerState::ITEM_AIM && state <= +PlayerState::TIMED_PICKUP);
  }
}

bool CActorPlayer::ObjectUpdate() {
  // Per-frame steps. The looping states only restart their animation when it ends; the others run
  // their update helper.
  switch (state) {
    case +PlayerState::LIFT_OBJECT:
      ObjectStates::LiftUpdate(*this);
      return true;
    case +PlayerState::CARRY_STAND:
      if (animEnded) SetAnimation(+HeroAnim::CARRY_STAND, kLoopFlags);
      return true;
    case +PlayerState::CARRY_THROW:
      ObjectStates::CarryThrowUpdate(*this);
      return true;
    case +PlayerState::BLOCK_GRAB:
      ObjectStates::BlockGrabUpdate(*this);
      return true;
    case +PlayerState::BLOCK_PUSH:
      if (animEnded) SetAnimation(+HeroAnim::BLOCK_PUSH, kLoopFlags);
      return true;
    case +PlayerState::BLOCK_PULL:
      if (animEnded) SetAnimation(+HeroAnim::BLOCK_PULL, kLoopFlags);
      return true;
    case +PlayerState::BLOCK_HOLD:
      if (animEnded) SetAnimation(+HeroAnim::BLOCK_HOLD, kLoopFlags);
      return true;
    case +PlayerState::BLOCK_RELEASE:
      ObjectStates::BlockReleaseUpdate(*this);
      return true;
    case +PlayerState::TIMED_CARRY_STAND:
      if (animEnded) SetAnimation(+HeroAnim::TIMED_CARRY_STAND, kLoopFlags);
      return true;
    case +PlayerState::TIMED_CARRY_RUN:
      ObjectStates::TimedRunUpdate(*this);
      return true;
    case +PlayerState::TIMED_THROW:
      ObjectStates::TimedThrowUpdate(*this);
      return true;
    case +PlayerState::ITEM_AIM:
      if (animEnded) SetAnimation(+HeroAnim::ITEM_AIM, kLoopFlags);
      return true;
    case +PlayerState::ITEM_THROW:
    case +PlayerState::ITEM_PLACE:
      ObjectStates::ItemReleaseUpdate(*this);
      return true;
    case +PlayerState::ITEM_PICKUP:
      ObjectStates::ItemPickupUpdate(*this);
      return true;
    case +PlayerState::TIMED_PICKUP:
      ObjectStates::TimedPickupUpdate(*this);
      return true;
    default:
      return (state >= +PlayerState::LIFT_OBJECT && state <= +PlayerState::TIMED_THROW) ||
             (state >= +PlayerState::ITEM_AIM && state <= +PlayerState::TIMED_PICKUP);
  }
}
