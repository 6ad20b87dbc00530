// What hurts the hero: damage by type, hits with their reaction, and death.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "actors/hero/actor_player.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "sound/sound_ids.h"
#include "world/objects/damage_type.h"
#include "world/objects/prop.h"
#include "world/objects/rope.h"

namespace {

constexpr int32_t kParticlesHurt = 2;
constexpr int32_t kFastFall = -83886;  // -1.28 m a frame
constexpr int32_t kKnockDrop = 72089;  // 1.1 m
constexpr int32_t kRopeHitSwingLoss = 1048576;
constexpr int32_t kFlingSpeed = 29491;    // 0.45 m a frame
constexpr int32_t kFlingRise = 45875;     // 0.7 m a frame
constexpr int32_t kPutDownStep = 40;      // cm
constexpr int32_t kPutDownProbe = 180;    // cm above the prop
constexpr int32_t kItemSpeed = 47185;     // 0.72 m a frame
constexpr int32_t kItemSpeedLow = 20971;  // 0.32 m a frame
constexpr int32_t kItemRise = 44564;      // 0.68 m a frame
constexpr int64_t kItemReachSquared = 250000;

// Clamps a 64-bit value into the int32 range instead of letting it wrap. For example, a change of
// INT32_MIN doubled by the difficulty stays INT32_MIN.
int32_t Saturate(int64_t v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

// Returns the difficulty as a shift count from 0 to 2. No world, no profile, or a stored value
// outside 0..2 all give 0, so a health change is scaled by at most four.
int32_t CActorPlayer::Difficulty() {
  CProfile* profile = world != nullptr ? world->Profile() : nullptr;
  const int32_t d = profile != nullptr ? profile->difficulty : 0;
  return d >= 0 && d <= 2 ? d : 0;
}

// Final death: the dead timer, the collapse loop and the DEAD state. When there is a world, its
// clock is stored as the moment of death.
void CActorPlayer::EnterDead() {
  stateTimer = kDeadTimer;
  SetAnimation(+HeroAnim::COLLAPSE, kLoopFlags);
  SetState(PlayerState::DEAD);
  if (world != nullptr) world->SetDeathTime(world->GameClock());
}

// The Harm is reduced to its health change. The type still picks the effects, the sounds and the
// reaction downstream.
void CActorPlayer::TakeDamage(Harm harm, int32_t type) {
  TakeScriptedHealthChange(harm.HealthChange(), type);
}

// While grabbing an enemy, held by a boss, or attacking with hitKind 4, the change is dropped
// whole, with no effect or sound. Otherwise it is multiplied by 2 to the power of the difficulty:
// a change of -3 at difficulty 2 becomes -12.
void CActorPlayer::TakeScriptedHealthChange(int32_t amount, int32_t type) {
  if (state == +PlayerState::GRAB_ENEMY || state == +PlayerState::GRABBED_BY_BOSS) return;
  if (state == +PlayerState::ATTACK && hitKind == 4) return;
  amount = Saturate(int64_t{amount} * (int64_t{1} << Difficulty()));

  // Health is changed here only while it is above zero beforehand. Further blows on a hero at zero
  // health neither move it nor show the hurt effects.
  if (health > 0) {
    AddHealth(amount);
    if (world != nullptr) {
      world->FlashHurtVignette();
      // The hurt effects sit midway between bones 3 and 4. Bones at (10, 0, 100) and (30, 0, 120)
      // give (20, 0, 110) in the pose, which is turned to the body heading and added to the
      // display position.
      int32_t a[3] = {}, b[3] = {};
      GetBonePosition(3, a);
      GetBonePosition(4, b);
      int32_t mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
      RotateVector2D(mid, bodyHeading);
      const int32_t at[3] = {x + mid[0], y + mid[1], z + mid[2]};
      world->SpawnParticles(kParticlesHurt, at[0], at[1], at[2]);
      // Landing and heavy-projectile damage get particles but no effect object. Other types get
      // the effect object picked by RandomRange(0, 2), turned a quarter turn (1024 of 4096) back
      // from the body heading.
      if (type != DAMAGE_LANDING && type != DAMAGE_HEAVY_PROJECTILE) {
        world->ShowEffectObject(world->RandomRange(0, 2), at, (bodyHeading - 1024) & 4095);
      }
    }
  }
  // Health is read again here, after AddHealth. If he is still alive he gives the hurt cry, with
  // the landing sound before it when he was falling or for landing damage; both may play.
  if (world != nullptr) {
    if (health > 0) {
      if (state == +PlayerState::FALL) world->PlaySound(SFX_LAND);
      if (type == DAMAGE_LANDING) world->PlaySound(SFX_LAND);
      world->PlaySound(SFX_HURT);
    } else if (velocity[2] >= kFastFall) {
      world->PlaySound(SFX_DEATH);
    }
  }

  // If he is already in the dying range, the sounds above have played, but neither a reaction nor
  // a second death animation starts.
  if (StateBetween(state, PlayerState::DYING, PlayerState::SCRIPT_DEAD)) return;
  if (health > 0) {
    HitReaction(amount, type);
    return;
  }

  // Killed: the death animation by state. A scripted blow in the knocked
  // down states takes the general rule, so the hero never stays there with
  // no health left.
  const int32_t s = state;
  const bool knockedDown =
      StateBetween(s, PlayerState::KNOCKED_DOWN, PlayerState::HIT_SPARE_A) || s == +PlayerState::DAZED;
  // Dazed, he dies on the spot. In the other knocked-down states the knock-out animation runs
  // first and DIE follows it.
  if (knockedDown && type != DAMAGE_SCRIPTED) {
    if (s == +PlayerState::DAZED) {
      SetAnimation(+HeroAnim::DIE, kLoopFlags);
    } else {
      StartSequence(+HeroAnim::KNOCKED_OUT, +HeroAnim::DIE, -1, -1);
    }
  } else if (StateIn(s, {PlayerState::STAND, PlayerState::RUN, PlayerState::SPRINT, PlayerState::HIT_SPARE_B,
                         PlayerState::COMBAT_RUN, PlayerState::STEALTH_HOLD, PlayerState::STEALTH_HOLD_ALT,
                         PlayerState::COUNTER_WINDOW, PlayerState::COMBAT_SPRINT}) ||
             StateBetween(s, PlayerState::LEAVE_COMBAT, PlayerState::GUARD_DODGE)) {
    // Standing, moving and combat states die upright with DIE. Every other state, airborne and
    // hanging ones included, collapses.
    SetAnimation(+HeroAnim::DIE, kLoopFlags);
  } else {
    SetAnimation(+HeroAnim::COLLAPSE, kLoopFlags);
  }
  SetState(PlayerState::DYING);
}

// A hit that also sets the hurt animation. The damage is typed as landing, so no effect object is
// shown and the landing sound plays.
void CActorPlayer::TakeHit(Harm harm, int32_t hurtAnimation) {
  TakeDamage(harm, DAMAGE_LANDING);
  if (health > 0) {
    // Alive, he plays the caller's hurt animation and passes into LANDING, whose damping in
    // DampAndCapSpeed slows him.
    SetAnimation(hurtAnimation, kLoopFlags);
    SetState(PlayerState::LANDING);
    return;
  }
  // Killed, he goes straight to DEAD from IDLE or COLLAPSE, and collapses into DYING first from
  // any other animation. This branch also runs for a hero already at zero health, whose health the
  // damage call left unchanged.
  const int32_t current = CurrentAnimation(this);
  if (current == +HeroAnim::IDLE || current == +HeroAnim::COLLAPSE) {
    EnterDead();
  } else {
    SetAnimation(+HeroAnim::COLLAPSE, kLoopFlags);
    SetState(PlayerState::DYING);
  }
  if (world != nullptr) world->PlaySound(SFX_DEATH);
}

// Gives the world position of the hold bone: its pose offset turned to the body heading, plus the
// display position. out takes three values.
void CActorPlayer::HandPoint(int32_t* out) {
  int32_t bone[3] = {};
  GetBonePosition(holdBone, bone);
  RotateVector2D(bone, bodyHeading);
  out[0] = x + bone[0];
  out[1] = y + bone[1];
  out[2] = z + bone[2];
}

// Called after a blow that left him alive, and by push zones. The amount is not used; only the
// state and the damage type pick the reaction. States with no branch are left as they were.
void CActorPlayer::HitReaction(int32_t, int32_t type) {
  if (health <= 0) return;
  const int32_t s = state;
  // Plays the HURT idle animation, then moves to the given state.
  auto idle = [this](PlayerState next) {
    PlayIdleAnimation(+HeroAnim::HURT);
    SetState(next);
  };
  // The held object counts as a prop only when it is in the props list. Otherwise prop stays null
  // and the carry branches just let go.
  auto* prop =
      static_cast<CProp*>(heldObject != nullptr && heldObject->ListId() == LIST_PROPS ? heldObject : nullptr);

  // On the ground he only flinches: the animation changes, but the state does not.
  if (s == +PlayerState::STAND || s == +PlayerState::SPRINT) {
    SetAnimation(+HeroAnim::HURT, kLoopFlags);
  } else if (s == +PlayerState::CROUCH) {
    SetAnimation(+HeroAnim::HURT_HEAVY, kLoopFlags);
  } else if (s == +PlayerState::RUN) {
    SetAnimation(+HeroAnim::HURT_KNOCKED_BACK, kLoopFlags);
  } else if (s == +PlayerState::JUMP_TAKEOFF) {
    idle(PlayerState::STAND);
  } else if ((s == +PlayerState::JUMP && previousState != +PlayerState::WALL_GRAB) ||
             s == +PlayerState::WALL_CLIMB ||
             StateBetween(s, PlayerState::LEDGE_GRAB, PlayerState::TIMED_HANG_ALT) ||
             s == +PlayerState::FINISHER_LEAP) {
    KnockedOff();
  } else if (s == +PlayerState::ROPE_SWING) {
    KnockedOff();
    // The rope loses swing and is let go, so that it can be grabbed again.
    if (auto* rope = dynamic_cast<CRope*>(heldRope)) {
      rope->angularVelocity -= kRopeHitSwingLoss;
      rope->Release();
    }
    // The hold fields are cleared even when heldRope was not a CRope. The body snaps to the
    // desired heading instead of turning to it.
    heldRope = nullptr;
    ropeShowTimer = 0;
    bodyHeading = desiredHeading;
    onGround = 0;
    ridingBox = nullptr;
    jumpValueB = 0;
  } else if (StateBetween(s, PlayerState::LEAVE_COMBAT, PlayerState::GUARD_DODGE) ||
             StateIn(s, {PlayerState::HIT_SPARE_B, PlayerState::COMBAT_RUN, PlayerState::COUNTER_WINDOW,
                         PlayerState::COMBAT_SPRINT})) {
    // In combat, a duel blow knocks him out. Generic, scripted and light blows leave the state
    // unchanged, and any other type knocks him down.
    if (type == DAMAGE_DUEL) {
      StartSequence(+HeroAnim::KNOCKED_OUT, -1, -1, -1);
      SetState(PlayerState::KNOCKED_OUT);
    } else if (type != DAMAGE_GENERIC && type != DAMAGE_SCRIPTED && type != DAMAGE_LIGHT) {
      StartSequence(+HeroAnim::RECOIL, -1, -1, -1);
      SetState(PlayerState::KNOCKED_DOWN);
    }
  } else if (s == +PlayerState::KNOCKED_DOWN || s == +PlayerState::HIT_SPARE_A) {
    // Once he is already down, only a duel blow takes him further, to knocked out.
    if (type == DAMAGE_DUEL) {
      StartSequence(+HeroAnim::KNOCKED_OUT, -1, -1, -1);
      SetState(PlayerState::KNOCKED_OUT);
    }
  } else if (s == +PlayerState::KNOCKED_OUT || s == +PlayerState::DAZED) {
    if (type == DAMAGE_DUEL) StartSequence(+HeroAnim::DAZED, +HeroAnim::DAZED_END, -1, -1);
  } else if (s == +PlayerState::STEALTH_HOLD || s == +PlayerState::STEALTH_HOLD_ALT) {
    SetAnimation(+HeroAnim::STEALTH_BROKEN, kLoopFlags);
    SetState(PlayerState::STEALTH_BROKEN);
  } else if (s == +PlayerState::LIFT_OBJECT || s == +PlayerState::BLOCK_GRAB) {
    // Lifting or gripping with nothing yet in hand, he drops the reference and stands. With an
    // object in hand the hit is ignored.
    if (heldObject == nullptr) {
      heldRef = nullptr;
      SetAnimation(+HeroAnim::HURT, kLoopFlags);
      SetState(PlayerState::STAND);
    }
  } else if (StateBetween(s, PlayerState::CARRY_WALK, PlayerState::CARRY_THROW)) {
    if (prop != nullptr) {
      int32_t hand[3];
      HandPoint(hand);
      prop->SetPosition(hand[0], hand[1], hand[2]);
      // The prop is flung from his hand along his heading at 0.45 m a frame while rising 0.7 m a
      // frame. At heading 0 the sine is zero, so all the speed goes into y, negated. The shift by
      // 12 removes the scale of Sin and Cos.
      prop->velocity[0] = static_cast<int32_t>(int64_t{kFlingSpeed} * Sin(bodyHeading) >> 12);
      prop->velocity[1] = static_cast<int32_t>(-(int64_t{kFlingSpeed} * Cos(bodyHeading)) >> 12);
      prop->velocity[2] = kFlingRise;
      prop->state = PROP_FLYING;
      prop->TurnToHeading(bodyHeading);
    }
    // The carry ends whether or not the held object was a prop.
    heldObject = nullptr;
    heldRef = nullptr;
    idle(PlayerState::STAND);
  } else if (StateBetween(s, PlayerState::BLOCK_PUSH, PlayerState::BLOCK_HOLD)) {
    if (prop != nullptr) {
      int32_t hand[3];
      HandPoint(hand);
      prop->SetPosition(hand[0], hand[1], hand[2]);
      prop->state = PROP_PUT_DOWN;
      prop->velocity[0] = prop->velocity[1] = prop->velocity[2] = 0;
      // The floor is probed from above the prop, so that a floor above its
      // bottom is found.
      const int32_t floor =
          world != nullptr ? world->GetFloorHeightAt(prop->X(), prop->Y(), prop->Z() + kPutDownProbe) : -1000;
      // A floor above the prop's bottom means it was set down inside a step. It is shifted 40
      // toward the heading's octant and left flying to settle. For example, heading 1024 gives
      // octant (1280 >> 9) & 7 = 2.
      if (floor > prop->Z()) {
        const int o = ((bodyHeading + 256) >> 9) & 7;
        prop->SetPosition(prop->X() + kOctantStep[o][0] * kPutDownStep,
                          prop->Y() + kOctantStep[o][1] * kPutDownStep, prop->Z());
        prop->state = PROP_FLYING;
      }
    }
    heldObject = nullptr;
    heldRef = nullptr;
    idle(PlayerState::STAND);
  } else if (s == +PlayerState::BLOCK_RELEASE) {
    if (heldObject == nullptr) {
      int32_t ox = 0, oy = 0;
      // The animation's root offset is moved into the physical position before the idle animation
      // replaces it, so he stays where he was drawn.
      GetRotatedRootOffset(&ox, &oy, bodyHeading, 32);
      physPos[0] += LevelToFixed(ox);
      physPos[1] += LevelToFixed(oy);
      idle(PlayerState::STAND);
    }
  } else if (s == +PlayerState::TIMED_CARRY_TURN) {
    // Timed carries drop their item (last argument 1) and pick a state that matches the motion:
    // the turn goes to RUN, the stand and throw go to STAND, and the run goes to SPRINT with its
    // animation unchanged.
    ThrowItem(0, 0, 0, 1);
    SetState(PlayerState::RUN);
    SetAnimation(+HeroAnim::HURT_KNOCKED_BACK, kLoopFlags);
  } else if (s == +PlayerState::TIMED_CARRY_STAND || s == +PlayerState::TIMED_THROW) {
    ThrowItem(0, 0, 0, 1);
    SetState(PlayerState::STAND);
    SetAnimation(+HeroAnim::HURT, kLoopFlags);
  } else if (s == +PlayerState::TIMED_CARRY_RUN) {
    ThrowItem(0, 0, 0, 1);
    SetState(PlayerState::SPRINT);
  } else if (StateBetween(s, PlayerState::ITEM_AIM, PlayerState::ITEM_PLACE)) {
    ThrowItemWhenHit(s);
    SetState(PlayerState::STAND);
  }
}

// Knocked off a hold or out of a jump: he falls from a little lower.
void CActorPlayer::KnockedOff() {
  SetAnimation(+HeroAnim::FALL, kLoopFlags);
  // Knocked from a hold he drops 1.1 m clear of it; knocked in a jump just
  // above the ground that would put him under the floor he jumped from,
  // and he would fall on through it: he drops no lower than that floor.
  // The frame's own floor probe stays as it was.
  const CollisionHit kept = probeHit;
  const int32_t floor = ProbeFloor(physPos[0], physPos[1], physPos[2]);
  probeHit = kept;
  const int32_t dropped = physPos[2] - kKnockDrop;
  // The floor limit applies only when a floor was found at or below him. From 200000 with a floor
  // at 150000, he drops to max(127911, 150000) = 150000. With no floor, or a floor above him, the
  // full 1.1 m drop applies.
  physPos[2] = floor != kNoFloor && floor <= physPos[2] ? std::max(dropped, floor) : dropped;
  // The fall is counted from the lowered height.
  fallStartZ = physPos[2];
  SetState(PlayerState::FALL);
}

// Hit while aiming, throwing or placing an item of the throwable modes: the
// item leaves his hand, thrown ahead or dropped with its countdown.
void CActorPlayer::ThrowItemWhenHit(int32_t s) {
  if ((actionMode == ACTION_THROWABLE_A || actionMode == ACTION_THROWABLE_B) && itemInHand != nullptr) {
    int32_t speed = kItemSpeed;
    // With a heldRef, the speed follows the squared horizontal distance to it, capped at
    // kItemReachSquared.
    if (heldRef != nullptr) {
      const int64_t dx = int64_t{heldRef->X()} - x, dy = int64_t{heldRef->Y()} - y;
      int64_t d = dx * dx + dy * dy;
      if (d > kItemReachSquared) d = kItemReachSquared;
      // ((d - 2500) >> 4) / 15625 as a 16.16 fraction.
      const int64_t f = (((d - 2500) >> 4) << 16) / 15625;
      speed = static_cast<int32_t>(int64_t{kItemSpeed} * f >> 16);
    }
    if (speed < kItemSpeedLow) speed = kItemSpeedLow;
    auto* item = static_cast<CProp*>(itemInHand->ListId() == LIST_PROPS ? itemInHand : nullptr);
    // In the throw state, the item's countdown is zeroed and it is thrown with -speed and
    // kItemRise. While aiming or placing, it is dropped with countdown 1 in mode B or 70
    // otherwise, and the gauge timer starts at 130 or 70 to match.
    if (s == +PlayerState::ITEM_THROW) {
      if (item != nullptr) item->countdown = 0;
      ThrowItem(0, -speed, kItemRise, 0);
    } else {
      const bool modeB = actionMode == ACTION_THROWABLE_B;
      if (item != nullptr) item->countdown = modeB ? 1 : 70;
      if (world != nullptr) world->StartGaugeTimer(modeB ? 130 : 70);
      ThrowItem(0, 0, 0, 1);
    }
  }
}
