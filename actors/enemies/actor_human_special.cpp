// The enemy's reactions and special actions, a state at a time: hit and
// knocked down, taunting, knocked off a ledge, climbing and hanging, thrown
// down, held and dropped by the hero, throwing, the bow, grabbing the hero,
// changing into a soldier, and the creatures that the prowling and grabbing
// brains lead. Each step runs once a frame inside the enemy's frame.
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/enemy_numbers.h"
#include "actors/enemies/wall_face.h"
#include "actors/hero/hero_states.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "world/collision/collision_world.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

// Knock-downs: the lying pose of each animation, and how long it lasts.
constexpr int32_t kKnockDownLieTime = 7440;
constexpr int32_t kKnockDownFarLieTime = 4640;
// Once the fall animation has passed its lying time, LieDown puts this many frames on
// knockdownTimer. StepKnockedDown takes one off each frame while the enemy lies still.
constexpr int32_t kLieFrames = 15;
// A sliding enemy first holds still through this many frames of stateTimer. Its knockdownTimer is
// then only 1, so it lies for 40 frames plus the one that ends the count.
constexpr int32_t kSlideLieFrames = 40;
constexpr int32_t kSlideSideStep = -9;  // sixteenths, to the enemy's own -x
constexpr int32_t kStimulusAlarming = 4;

// Climbing: 0.32 m a frame up the wall; the ledge's top 283 above the hands
// and 0.52 m (34,078 x 100) ahead.
constexpr int32_t kClimbRise = 20971 * 100 >> 16;
constexpr int32_t kLedgeRise = 283;
// StepOntoLedge multiplies an octant table entry by this value and shifts the result down by 16
// bits, so the size of the step comes from the table.
constexpr int32_t kLedgeStep = 3407800;
// Hanging: 0.18 m a frame up the box; the body is 1.8 m tall.
constexpr int32_t kHangClimb = 11796;
constexpr int32_t kBodyTall = 117964;

// HELD_DROPPED counts stateTimer from 32 down to 0 and moves on in the frame after that, so the
// enemy lies dropped for 33 frames.
constexpr int32_t kHeldDroppedFrames = 32;

// Throws and shots.
constexpr int32_t kHumanThrowFrame = 8;
constexpr int32_t kShotFrame = 3;
constexpr int32_t kTargetThrowFrame = 5;
constexpr int32_t kAimRaise = 120;
constexpr int32_t kTrapAimRaise = 40;
constexpr int32_t kArrowBone = 7;
constexpr int32_t kArrowSpeed = 196608;  // 3.0 m a frame
constexpr int32_t kBowHandBone = 1;
constexpr int32_t kBowBackBone = 5;
// Past this animation time of BOW_LOWER, attachment slot 0 moves from the hand bone to the back
// bone.
constexpr int32_t kBowLowerTime = 4096;
// A bit in the enemy's own level record. When it is set and the hero stands on a floor trap, the
// arrow goes at the trap and not at the hero.
constexpr uint16_t kRecordFlagTrapShot = 4;
constexpr int32_t kShotVoiceFirst = -145, kShotVoiceLast = -147;
constexpr int32_t kTrailPlain = 0;
constexpr int32_t kTrailTrapShot = 4;
// A thrown prop: one metre a frame forward and a quarter upward.
constexpr int32_t kThrowLift = 16384;

// Grabs.
constexpr int32_t kGrabCone = 682;
constexpr Harm kGrabDamage{30};

// Changing into a soldier.
constexpr int32_t kSoldierRecord = 0;
constexpr int32_t kBowmanSoldierVariant = 8;
// The stimulus point is the offset (0, -50) rotated by the enemy's heading.
constexpr int32_t kTransformAhead = -50;

// The creatures' strikes.
constexpr int32_t kCreatureStrikeReach = 300;
constexpr Harm kRoarDamage{40};
constexpr Harm kKickDamage{30};
// The hero's z may differ from the enemy's by at most this much. The horizontal test is made from
// a point kKickBehind away, turned by the heading, and must come out under kKickReach.
constexpr int32_t kKickHeight = 179;
constexpr int32_t kKickBehind = 100;
constexpr int32_t kKickReach = 150;
constexpr Harm kStruckDamage{100};

// Tests a single axis. GrabHero calls it once per axis, which makes a box, and only then does the
// round-distance test.
bool StoodInBox(int32_t value, int32_t reach) {
  return std::abs(value) <= reach;
}

}  // namespace

// Clears the low bits of anim->time with a mask built from kAnimFrameTime, then compares the
// result with the frame's start. It stays true from that frame to the end of the animation, so
// callers need their own once-only flag. It is false without an animation.
bool CActorHuman::FrameReached(int32_t frame) const {
  return anim != nullptr && (anim->time & ~(kAnimFrameTime - 1)) >= frame * kAnimFrameTime;
}

// A slot outside the attachment list, or a list that is absent, is ignored without any change.
void CActorHuman::SetAttachmentBone(int32_t slotIndex, int32_t bone) {
  if (attachmentBones == nullptr || slotIndex < 0 || slotIndex >= attachmentCount) return;
  attachmentBones[slotIndex] = bone;
}

// Only props carry a trail. The trail starts where the prop stands now and is turned to the
// enemy's heading, not to the projectile's.
void CActorHuman::GiveTrail(CGameObject* projectile, int32_t style) {
  auto* prop = dynamic_cast<CProp*>(projectile);
  if (prop == nullptr || world == nullptr) return;
  const int32_t at[3] = {prop->X(), prop->Y(), prop->Z()};
  prop->trail = world->AcquireTrail(heading, at, style);
}

// Returns true for every state handled here. All other states go to RunCreatureStep, which returns
// false for a state it does not know, so the caller can tell when no special step ran.
bool CActorHuman::RunSpecialStep() {
  switch (State()) {
    case AIState::HIT:
      // Across these steps, a nonzero result from AdvanceAnimation is treated as the end of the
      // current animation.
      if (AdvanceAnimation(0, 0) != 0) CmdIdle(1);
      return true;
    case AIState::KNOCKED_DOWN:
      StepKnockedDown();
      return true;
    case AIState::TAUNT:
      if (AdvanceAnimation(0, 0) != 0) CmdIdle(1);
      TurnToHeroUnreduced();
      return true;
    case AIState::FALL_OFF:
      // fallLanded stops GET_UP from being set again on later frames. FlightStep still runs every
      // frame, so the enemy keeps moving while it stands up.
      if (fallLanded == 0 && AdvanceAnimation(0, 0) != 0) {
        SetAnimation(+EnemyAnim::GET_UP, kLoopFlags);
        fallLanded = 1;
      }
      FlightStep();
      return true;
    case AIState::FALL_OFF_LANDING:
      if (AdvanceAnimation(0, 0) != 0) {
        // There are two stages. When the landing animation ends, GET_UP is started; when GET_UP
        // ends, the enemy goes idle.
        if (CurrentAnimation() == +EnemyAnim::GET_UP) {
          CmdIdle(1);
        } else {
          SetAnimation(+EnemyAnim::GET_UP, kLoopFlags);
        }
      }
      return true;
    case AIState::CLIMB_UP:
      StepClimbUp();
      return true;
    case AIState::CLIMB_PULL_UP:
      StepClimbPullUp();
      return true;
    case AIState::CLIMB_FINISH:
    case AIState::HANG_CLIMB_OVER:
      if (AdvanceAnimation(0, 0) != 0) StepOntoLedge();
      return true;
    case AIState::HANG:
      StepHang();
      return true;
    case AIState::THROWN_DOWN:
      if (AdvanceAnimation(1, 0) != 0 && CurrentAnimation() != +EnemyAnim::THROWN_DOWN_LIE) {
        // When THROWN_DOWN ends, the heading is turned half a turn (2048 of 4096) and the lying
        // pose starts. Nothing in this state leaves the lying pose.
        if (CurrentAnimation() == +EnemyAnim::THROWN_DOWN) heading = (heading - 2048) & 4095;
        SetAnimation(+EnemyAnim::THROWN_DOWN_LIE, kLoopFlags);
      }
      return true;
    case AIState::HELD:
      if (AdvanceAnimation(0, 0) != 0) {
        SetAIState(AIState::HELD_DROPPED);
        SetAnimation(+EnemyAnim::HELD_DROPPED, kLoopFlags);
        stateTimer = kHeldDroppedFrames;
      } else {
        ApplyRootMotion();
      }
      return true;
    case AIState::HELD_DROPPED:
      if (stateTimer > 0) {
        --stateTimer;
      } else {
        SetAIState(AIState::RECOVER);
        SetAnimation(+EnemyAnim::RECOVER, kLoopFlags);
      }
      return true;
    case AIState::RECOVER:
      StepRecover();
      return true;
    case AIState::WAIT_FINISHER:
      if (Hero() != nullptr) {
        (void)AdvanceAnimation(1, 0);
        // Without a hero the animation does not advance. With one, the enemy waits only while the
        // hero is in the finisher leap.
        if (HeroState() != static_cast<int32_t>(PlayerState::FINISHER_LEAP)) CmdIdle(1);
      }
      return true;
    case AIState::THROW:
      StepThrow();
      return true;
    case AIState::BOW_AIM:
      (void)AdvanceAnimation(1, 0);
      return true;
    case AIState::BOW_RAISE:
      if (AdvanceAnimation(1, 0) != 0) {
        SetAnimation(+EnemyAnim::BOW_AIM, kLoopFlags);
        SetAIState(AIState::BOW_AIM);
        SetAttachmentBone(0, kBowHandBone);
      }
      return true;
    case AIState::BOW_LOWER:
      // This is checked before advancing, so the switch to the back bone happens in the frame
      // after the time passes kBowLowerTime.
      if (anim != nullptr && anim->time > kBowLowerTime) SetAttachmentBone(0, kBowBackBone);
      if (AdvanceAnimation(1, 0) != 0) {
        SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
        SetAIState(AIState::IDLE);
      }
      return true;
    case AIState::BOW_SHOOT:
      StepBowShoot();
      return true;
    case AIState::BOW_RELOAD:
      StepBowReload();
      return true;
    case AIState::AWAIT_TARGET:
      StepAwaitTarget();
      return true;
    case AIState::THROW_AT_TARGET:
      StepThrowAtTarget();
      return true;
    case AIState::THROW_PROP:
      StepThrowProp();
      return true;
    case AIState::BECOME_SOLDIER:
      StepBecomeSoldier();
      return true;
    case AIState::SHOOT_AIM_POINT:
      // FrameReached stays true to the end of the animation, so aimDone keeps the shot to one per
      // animation.
      if (aimDone == 0 && FrameReached(kTargetThrowFrame)) {
        (void)ShootAtAimPoint();
        aimDone = 1;
      }
      if (AdvanceAnimation(1, 0) != 0) SetAIState(AIState::IDLE);
      return true;
    case AIState::GRAB_ATTACK:
      StepGrabAttack();
      return true;
    case AIState::TRANSFORM:
      StepTransform();
      return true;
    default:
      return RunCreatureStep();
  }
}

// --- knocked down -----------------------------------------------------------------

void CActorHuman::StepKnockedDown() {
  // Set every frame while knocked down and cleared only when the animation ends, just before
  // CmdTaunt.
  commandLock = 1;
  if (emitsStimuli != 0) EmitStimulus(kStimulusAlarming, x, y, z);
  // The slide moves the enemy in every phase until LieDown turns slideOn off.
  if (slideOn != 0) MoveWithCollision(heading, kSlideSideStep, slideSpeed, kMoveFall, kMoveShift);

  if (knockdownTimer <= 0) {
    // Falling, or getting up from the lying pose.
    if (AdvanceAnimation(0, 0) != 0) {
      knockdownTimer = 0;
      stateTimer = 0;
      commandLock = 0;
      CmdTaunt();
    }
    if (knockdownTimer != 0 || anim == nullptr) return;
    const int32_t current = CurrentAnimation();
    // The lying check runs only in the falling phase. AdvanceAnimation is not called while lying,
    // so the pose stays frozen in place.
    if ((current == +EnemyAnim::KNOCKED_DOWN && anim->time > kKnockDownLieTime) ||
        (current == +EnemyAnim::KNOCKED_OVER && anim->time > kKnockDownFarLieTime))
      LieDown();
    return;
  }

  // Lying still.
  if (stateTimer != 0) {
    --stateTimer;
    return;
  }
  const int32_t at[3] = {x, y, z};
  // While the enemy's point lies on the hero, the lying count starts over each frame, so the enemy
  // does not get up there.
  if (IsPointOnHero(at)) {
    LieDown();
    return;
  }
  if (--knockdownTimer == 0) knockdownTimer = -1;
}

void CActorHuman::LieDown() {
  if (slideOn != 0) {
    stateTimer = kSlideLieFrames;
    slideSpeed = 0;
    knockdownTimer = 1;
    slideOn = 0;
  } else {
    knockdownTimer = kLieFrames;
  }
}

// --- climbing and hanging ------------------------------------------------------------

void CActorHuman::StepClimbUp() {
  // The rise comes before SnapToLedge, so the ledge test sees the raised z. A result of 1 moves
  // the climb on to the pull-up.
  z += kClimbRise;
  if (AdvanceAnimation(0, 0) != 0) PlayUnlessPlaying(+EnemyAnim::CLIMB);
  if (SnapToLedge() == 1) {
    SetAnimation(+EnemyAnim::PULL_UP, kLoopFlags);
    SetAIState(AIState::CLIMB_PULL_UP);
  }
}

void CActorHuman::StepClimbPullUp() {
  if (AdvanceAnimation(0, 0) == 0) return;
  PlayUnlessPlaying(+EnemyAnim::PULL_UP);
  // The brain is told which of its members finished. This step sets no new state itself.
  if (brain != nullptr) brain->OnMemberClimbDone(brain->IndexOf(this));
}

void CActorHuman::StepOntoLedge() {
  z += kLedgeRise;
  // Rounds the heading to the nearest of eight directions, 512 units each. Heading 700 gives (956
  // >> 9) & 7 = 1. Heading 4000 gives 4256 >> 9 = 8, which wraps to 0.
  const int32_t octant = ((heading + 256) >> 9) & 7;
  x += static_cast<int32_t>(int64_t{kOctantX[octant]} * kLedgeStep >> 16);
  y += static_cast<int32_t>(int64_t{kOctantY[octant]} * kLedgeStep >> 16);
  CmdIdle(0);
}

void CActorHuman::StepHang() {
  (void)AdvanceAnimation(0, 0);
  // A hang without a ledge to hold has nothing to climb: the enemy drops.
  if (ledgeBox == nullptr) {
    SetAIState(AIState::IDLE);
    CmdFall();
    return;
  }
  // h is the hand height after this frame's climb, in fixed units. Trace: if LevelToFixed(z) is
  // 100,000, then h is 111,796 and h plus the body is 229,760. Against a box maxZ of 200,000 the
  // enemy climbs over. Below minZ it falls. Otherwise h is written back to z.
  const int32_t h = LevelToFixed(z) + kHangClimb;
  if (h + kBodyTall > ledgeBox->maxZ) {
    SetAnimation(+EnemyAnim::HANG_OVER, kLoopFlags);
    SetAIState(AIState::HANG_CLIMB_OVER);
  } else if (h < ledgeBox->minZ) {
    SetAIState(AIState::IDLE);
    CmdFall();
  } else {
    PlayUnlessPlaying(+EnemyAnim::HANG);
    z = FixedToLevel(h);
  }
}

// --- held and dropped by the hero ------------------------------------------------------

void CActorHuman::StepRecover() {
  if (AdvanceAnimation(0, 0) == 0) {
    ApplyRootMotion();
    return;
  }
  if (CActor* hero = Hero()) heading = HeadingDelta(hero->X() - x, hero->Y() - y, 0);
  SetAIState(AIState::IDLE);
  SetAnimation(+EnemyAnim::ARMED_IDLE, kLoopFlags);
  // Only a bowman changes here. Its kind, flag, attachment 0 and brain all switch together to the
  // hunting soldier.
  if (kind != ENEMY_KIND_BOWMAN) return;
  // A bowman that got up joins the hunt as a soldier.
  flags |= kObjectTurnedSoldier;
  kind = ENEMY_KIND_SOLDIER;
  HideAttachment(0);
  SetBrain(AI_BRAIN_HUNT);
}

// --- throwing and shooting -------------------------------------------------------------

void CActorHuman::StepThrow() {
  const int ended = AdvanceAnimation(1, 0);
  // Uses aimPoint as it stands when the state began. The return skips the end check in the
  // throwing frame, so going idle waits for a later frame.
  if (aimDone == 0 && FrameReached(kHumanThrowFrame)) {
    FaceTowards(aimPoint[0], aimPoint[1]);
    if (CGameObject* thrown = ThrowProjectile(aimPoint)) GiveTrail(thrown, kTrailPlain);
    aimDone = 1;
    return;
  }
  if (ended != 0) {
    SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
    CmdIdle(1);
  }
}

void CActorHuman::StepBowShoot() {
  // The point is refreshed from aimTarget every frame. At the shot frame, UpdateAimPoint replaces
  // it with the hero's led point, or it returns 0 and no arrow flies.
  if (aimTarget != nullptr) {
    aimPoint[0] = aimTarget->X();
    aimPoint[1] = aimTarget->Y();
    aimPoint[2] = aimTarget->Z() + kAimRaise;
    FaceTowards(aimPoint[0], aimPoint[1]);
  }
  if (FrameReached(kShotFrame)) {
    // Only the hero is shot at, led by his run; another target, or none,
    // gets no arrow.
    if (UpdateAimPoint(kArrowSpeed) != 0) {
      CHeroTarget* target = world != nullptr ? world->HeroTarget() : nullptr;
      CGameObject* trap = target != nullptr ? target->StandingFloorTrap() : nullptr;
      int32_t recordCount = 0;
      const LevelRecord* records = world != nullptr ? world->Records(&recordCount) : nullptr;
      // A trap shot needs all three: a trap under the hero, a valid recordIndex, and the record's
      // trap bit. The arrow then goes 40 above the trap and is marked in use.
      const bool trapShot = trap != nullptr && records != nullptr && recordIndex >= 0 &&
                            recordIndex < recordCount &&
                            (records[recordIndex].flags & kRecordFlagTrapShot) != 0;
      if (trapShot) {
        aimPoint[0] = trap->X();
        aimPoint[1] = trap->Y();
        aimPoint[2] = trap->Z() + kTrapAimRaise;
        CGameObject* arrow = LaunchProjectile(aimPoint, kProjectileThrown, kArrowBone);
        if (auto* prop = dynamic_cast<CProp*>(arrow)) {
          prop->SetInUse();
          GiveTrail(prop, kTrailTrapShot);
        }
      } else if (CGameObject* arrow = LaunchProjectile(aimPoint, kProjectileThrown, kArrowBone)) {
        GiveTrail(arrow, kTrailPlain);
      }
    }
    // The voice and the switch to BOW_RELOAD happen even when no arrow left. The state change
    // stops FrameReached from firing again, and StepBowReload still runs in this frame.
    RequestVoice(kShotVoiceFirst, kShotVoiceLast);
    SetAIState(AIState::BOW_RELOAD);
  }
  StepBowReload();
}

void CActorHuman::StepBowReload() {
  if (AdvanceAnimation(1, 0) == 0) return;
  const int32_t current = CurrentAnimation();
  // Reload runs SHOOT, then BOW_RELOAD_END, then back to BOW_AIM. Any other animation ending
  // leaves the state as it is.
  if (current == +EnemyAnim::SHOOT) {
    SetAnimation(+EnemyAnim::BOW_RELOAD_END, kLoopFlags);
  } else if (current == +EnemyAnim::BOW_RELOAD_END) {
    SetAnimation(+EnemyAnim::BOW_AIM, kLoopFlags);
    SetAIState(AIState::BOW_AIM);
  }
}

void CActorHuman::StepAwaitTarget() {
  CGameObject* target = world != nullptr ? world->ThrowTarget() : nullptr;
  // When the world offers a target, the request is cleared and the enemy turns to the target. The
  // animation still advances in that same frame.
  if (target != nullptr) {
    SetAnimation(+EnemyAnim::THROW_AT_TARGET, kLoopFlags);
    SetAIState(AIState::THROW_AT_TARGET);
    world->ClearThrowTargetRequest();
    FaceTowards(target->X(), target->Y());
  }
  (void)AdvanceAnimation(1, 0);
}

void CActorHuman::StepThrowAtTarget() {
  if (world != nullptr && world->ThrowTarget() != nullptr && FrameReached(kTargetThrowFrame)) {
    (void)ThrowAtTarget();
    // Clearing the target makes later frames of this animation skip the throw, so only one
    // projectile leaves.
    world->SetThrowTarget(nullptr);
  }
  if (AdvanceAnimation(1, 0) != 0) CmdAwaitTarget();
}

void CActorHuman::StepThrowProp() {
  auto* prop = dynamic_cast<CProp*>(heldObject);
  if (heldObject != nullptr && FrameReached(kHumanThrowFrame)) {
    const int32_t h = heading;
    // Sin(h + 1024) is a quarter turn ahead, so it serves as the cosine. The velocity is 16 times
    // the sine pair, and the lift is fixed.
    const int64_t s = Sin(h), c = Sin(h + 1024);
    if (prop != nullptr) {
      prop->counter = 0;
      prop->velocity[0] = static_cast<int32_t>(s * 16);
      prop->velocity[1] = static_cast<int32_t>(-c * 16);
      prop->velocity[2] = kThrowLift;
      prop->state = PROP_FLYING;
      prop->owner = this;
    }
    heldObject->EnterPlay();
    heldObject->TurnToHeading(h);
    // Let go where the holding bone is in this pose, turned by the heading.
    Mat34 bone;
    GetBoneMatrix(holdBone, &bone);
    const int64_t tx = bone.m[9] >> 8, ty = bone.m[10] >> 8, tz = bone.m[11] >> 8;
    // The bone's x and y offset, shifted down by 8 bits, is rotated by the heading: times 16 times
    // sine or cosine, then shifted right by 16, with the sine peaking at 4096. Its z is added
    // unrotated.
    const int32_t px = x + static_cast<int32_t>(((tx * 16 * c) >> 16) - ((ty * 16 * s) >> 16));
    const int32_t py = y + static_cast<int32_t>(((tx * 16 * s) >> 16) + ((ty * 16 * c) >> 16));
    const int32_t pz = z + static_cast<int32_t>(tz);
    if (prop != nullptr) {
      prop->SetPosition(px, py, pz);
    } else {
      heldObject->StandAt(px, py, pz);
    }
    // Dropping the held object stops later frames from throwing again. FrameReached would
    // otherwise stay true.
    heldObject = nullptr;
  }
  if (AdvanceAnimation(1, 0) != 0) CmdIdle(1);
}

// --- grabbing the hero, changing into a soldier ------------------------------------------

void CActorHuman::StepGrabAttack() {
  if (AdvanceAnimation(0, 0) == 0) return;
  const int32_t current = CurrentAnimation();
  // The grab is tried once, when GRAB ends. When GRAB_END ends, the enemy idles and lets go.
  if (current == +EnemyAnim::GRAB) {
    GrabHero();
    SetAnimation(+EnemyAnim::GRAB_END, kLoopFlags);
  } else if (current == +EnemyAnim::GRAB_END) {
    CmdIdle(1);
    ReleaseGrab();
  }
}

void CActorHuman::GrabHero() {
  CActor* hero = Hero();
  if (hero == nullptr) return;
  // The order is: a box on each axis, then a circle of radius kGrabReach, then the facing cone.
  // Any failed test leaves the hero untouched.
  const int64_t dx = int64_t{hero->X()} - x, dy = int64_t{hero->Y()} - y, dz = int64_t{hero->Z()} - z;
  if (!StoodInBox(static_cast<int32_t>(dz), kGrabHeight) ||
      !StoodInBox(static_cast<int32_t>(dx), kGrabReach) || !StoodInBox(static_cast<int32_t>(dy), kGrabReach))
    return;
  if (dx * dx + dy * dy >= int64_t{kGrabReach} * kGrabReach) return;
  const int32_t ix = static_cast<int32_t>(dx), iy = static_cast<int32_t>(dy);
  if (std::abs(HeadingDelta(ix, iy, heading)) >= kGrabCone) return;
  CHeroTarget* target = world->HeroTarget();
  if (target != nullptr) {
    // The hero faces back along the line from the enemy to him, half a turn from the direction of
    // that line, so he faces the enemy.
    target->FaceHeading((HeadingDelta(ix, iy, 0) - 2048) & 4095);
    target->SetState(static_cast<int32_t>(PlayerState::KNOCKED_OUT));
  }
  hero->StartSequence(+HeroAnim::KNOCKED_OUT, -1, -1, -1);
  if (target != nullptr) target->TakeDamage(kGrabDamage, DAMAGE_GENERIC);
}

void CActorHuman::StepTransform() {
  if (AdvanceAnimation(0, 0) == 0) {
    ApplyRootMotion();
    return;
  }
  // Slot 2 is hidden before Setup rebuilds the enemy from the soldier record. The stimulus is only
  // sent when emitsStimuli is set, but the watchers are always alerted.
  HideAttachment(2);
  (void)Setup(kSoldierRecord, 0);
  if (emitsStimuli != 0) {
    int32_t ahead[2] = {0, kTransformAhead};
    RotateVector2D(ahead, heading);
    EmitStimulus(kStimulusAlarming, x + ahead[0], y + ahead[1], z);
  }
  AlertWatchers(x, y, z);
  SetAnimation(+EnemyAnim::GET_UP, kLoopFlags);
  SetAIState(AIState::IDLE);
}

void CActorHuman::StepBecomeSoldier() {
  if (AdvanceAnimation(0, 0) == 0) return;
  (void)Setup(kSoldierRecord, kBowmanSoldierVariant);
  SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
  SetAIState(AIState::IDLE);
  SetBrain(AI_BRAIN_HUNT);
  CmdDrawWeapon();
}

// --- the creatures of the prowling and grabbing brains -------------------------------------

bool CActorHuman::RunCreatureStep() {
  switch (State()) {
    case AIState::DUEL_AWAIT:  // resting
      if (AdvanceAnimation(1, 0) != 0) SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
      return true;
    case AIState::CREATURE_ROAR:
      if (AdvanceAnimation(1, 0) != 0) {
        SetAnimation(+EnemyAnim::CREATURE_ROAR, kLoopFlags);
        SetAIState(AIState::CREATURE_ROAR_END);
        RoarAtHero();
      }
      return true;
    case AIState::CREATURE_ROAR_END:
      if (AdvanceAnimation(1, 0) != 0) {
        SetAnimation(+EnemyAnim::CREATURE_REST, kLoopFlags);
        SetAIState(AIState::DUEL_AWAIT);
        RoarAtHero();
      }
      return true;
    case AIState::CREATURE_AFTER_STRIKE:
      if (AdvanceAnimation(1, 0) != 0) SetAnimation(+EnemyAnim::CREATURE_WAIT, kLoopFlags);
      // duelTimer drops every frame. Until it reaches 0, each frame tests for a kick. At 0 the
      // creature turns and rests.
      if (--duelTimer == 0) {
        SetAnimation(+EnemyAnim::CREATURE_TURN, kLoopFlags);
        SetAIState(AIState::DUEL_AWAIT);
      } else {
        KickTest();
      }
      return true;
    case AIState::CREATURE_KICK:
      StepKickBack();
      return true;
    case AIState::CREATURE_STRUCK:
      StepStruck();
      return true;
    case AIState::GRAB_AWAIT:  // resting, the grabbing kind
      if (AdvanceAnimation(1, 0) != 0) SetAnimation(+EnemyAnim::GRABBER_REST, kLoopFlags);
      return true;
    default:
      return false;
  }
}

void CActorHuman::KnockOutHero() {
  CHeroTarget* target = world != nullptr ? world->HeroTarget() : nullptr;
  if (target == nullptr) return;
  target->SetState(static_cast<int32_t>(PlayerState::KNOCKED_OUT));
  CActor* hero = Hero();
  // The knocked-out animation is only started when the hero is not already playing it, so a
  // playing knock-out is not restarted.
  if (hero == nullptr || hero->Anim() == nullptr || hero->Anim()->animation != +HeroAnim::KNOCKED_OUT)
    target->PlayAnimation(+HeroAnim::KNOCKED_OUT, kLoopFlags);
}

void CActorHuman::RoarAtHero() {
  // Whether the hero stands in the strike's square in front, without harm.
  if (HitHeroInFront(Harm{0}, DAMAGE_DUEL, kCreatureStrikeReach) == 0) return;
  const int32_t state = HeroState();
  if (state == static_cast<int32_t>(PlayerState::GUARD_STANCE) ||
      state == static_cast<int32_t>(PlayerState::GUARD_HIT)) {
    world->HeroTarget()->SetState(static_cast<int32_t>(PlayerState::GUARD_HIT));
    if (CActor* hero = Hero()) hero->StartSequence(+HeroAnim::GUARD_HIT, +HeroAnim::GUARD_RECOVER, -1, -1);
    return;
  }
  (void)HitHeroInFront(kRoarDamage, DAMAGE_DUEL, kCreatureStrikeReach);
  KnockOutHero();
}

void CActorHuman::KickTest() {
  CActor* hero = Hero();
  if (hero == nullptr || std::llabs(int64_t{z} - hero->Z()) > kKickHeight) return;
  int32_t behind[2] = {0, kKickBehind};
  RotateVector2D(behind, heading);
  // Trace: a hero right at the offset point is at distance 0 and gets kicked. A hero 120 to the
  // side and 100 further has 14,400 + 10,000 = 24,400, which is not under 22,500, so no kick.
  const int64_t dx = int64_t{hero->X()} - (x + behind[0]), dy = int64_t{hero->Y()} - (y + behind[1]);
  if (dx * dx + dy * dy >= int64_t{kKickReach} * kKickReach) return;
  SetAnimation(+EnemyAnim::CREATURE_KICK, kLoopFlags);
  SetAIState(AIState::CREATURE_KICK);
  // The world's weapon capture flag is set with the kick. StepKickBack clears only
  // grabEffectState.
  grabEffectState = GrabEffectState::CAPTURE_STARTED;
  if (world != nullptr) {
    if (uint8_t* capture = world->WeaponCaptureFlag()) *capture = 1;
  }
}

void CActorHuman::StepKickBack() {
  if (AdvanceAnimation(1, 0) == 0) return;
  SetAnimation(+EnemyAnim::CREATURE_WAIT, kLoopFlags);
  SetAIState(AIState::CREATURE_AFTER_STRIKE);
  const int32_t facing = heading;
  // The heading is turned half a turn only for the hit test, so the strike area lies on the other
  // side. The saved heading is restored straight after.
  heading = (heading - 2048) & 4095;
  const bool landed = HitHeroInFront(kKickDamage, DAMAGE_DUEL, kCreatureStrikeReach) != 0;
  heading = facing;
  if (landed) KnockOutHero();
  grabEffectState = GrabEffectState::NONE;
  SetAttachmentBone(1, 1);
}

void CActorHuman::StepStruck() {
  if (AdvanceAnimation(1, 0) == 0) return;
  // After damage, a state still in CREATURE_STRUCK gets up and rests. A state changed by the
  // damage instead clears attachment slot 1 to bone -1.
  TakeDamage(kStruckDamage, DAMAGE_FINISHER);
  if (State() == AIState::CREATURE_STRUCK) {
    SetAnimation(+EnemyAnim::GET_UP, kLoopFlags);
    SetAIState(AIState::DUEL_AWAIT);
  } else {
    SetAttachmentBone(1, -1);
  }
}
