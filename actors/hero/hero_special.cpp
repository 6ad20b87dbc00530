// The hero's special states: dying and dead, the world device, the chest and
// the lever, the guard held while standing, hanging below the Lady while she
// carries him and landing on an enemy's head; and the states on a prop's
// ledge (from which he also throws the Lady), the launch, the two finishers,
// the paired action, breaking an object and the two sequences that lead
// into combat.
#include <cstdlib>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/prop.h"

namespace {

constexpr int32_t kCarriedBelow = 144179;    // 2.2 m below the Lady
constexpr int32_t kGripJumpForward = 41943;  // 0.64 m a frame
constexpr int32_t kGripJumpUp = 31457;       // 0.48 m a frame
constexpr int32_t kLadyHandForward = 20971;  // 0.32 m a frame
constexpr int32_t kLadyThrowSpeed = 41943;   // 0.64 m a frame, forward and up
constexpr int32_t kLeapForward = 83886;      // 1.28 m a frame
constexpr int32_t kLeapUp = 44564;           // 0.68 m a frame
constexpr int32_t kWallHoldDistance = 9830;  // 0.15 m from the face
constexpr int32_t kPairForward = 63570;      // 0.97 m
constexpr int32_t kPairAside = 5243;         // 0.08 m
constexpr int32_t kPairStep = 17039;         // 0.26 m
constexpr int32_t kMusicHold = 815;          // frames without level music
constexpr int32_t kSoundGrip = 31;
constexpr int32_t kWallFaceGrip = 3;
constexpr uint32_t kDevicePropKind = 16;
// The kinds of breakable props the hero smashes.
constexpr uint32_t kSmashKinds[3] = {0x400000, 0x8000000, 0x80000};

}  // namespace

bool CActorPlayer::SpecialInput(HeroInput& in) {
  switch (state) {
    case +PlayerState::DYING:
    case +PlayerState::DEAD:
    case +PlayerState::SCRIPT_DEAD:
    case +PlayerState::DEVICE_START:
    case +PlayerState::DEVICE_ACTIVE:
    case +PlayerState::DEVICE_END:
    case +PlayerState::CHEST_OPEN:
    case +PlayerState::LEVER_USE:
    case +PlayerState::LAUNCHED:
    case +PlayerState::PROP_LEDGE_CATCH:
    case +PlayerState::PROP_LEDGE_THROW:
    case +PlayerState::PAIRED_ACTION:
    case +PlayerState::SEQUENCE_TO_COMBAT:
    case +PlayerState::THROWN_BY_ENEMY:
      return true;

    case +PlayerState::GUARD_IDLE:
      // The guard: he slides to a stop, halving his speed toward zero.
      velocity[0] /= 2;
      velocity[1] /= 2;
      if (!in.Held(GAME_ACTION_GUARD)) {
        SetAnimation(+HeroAnim::IDLE, kLoopFlags);
        SetState(PlayerState::STAND);
      }
      return true;

    case +PlayerState::PROP_GRIP: {
      const auto* prop = attachedProp != nullptr && attachedProp->ListId() == LIST_PROPS
                             ? static_cast<const CProp*>(attachedProp)
                             : nullptr;
      if (prop != nullptr && prop->Kind() == kDevicePropKind && prop->counter != 0) {
        for (int32_t& v : velocity) v = 0;
        // A fall starts where he lets go, as every other fall does.
        StartFalling();
      } else if (in.jumpIntent) {
        jumpKeyLock = 1;
        AddAlong(velocity, kGripJumpForward, bodyHeading);
        velocity[2] += kGripJumpUp;
        bodyHeading = desiredHeading;
        onGround = 0;
        ridingBox = nullptr;
        jumpValueB = 0;
        SetAnimation(+HeroAnim::BUMP, kLoopFlags);
        SetState(PlayerState::JUMP);
        physPos[2] = fallStartZ = propHangPos[2];
      } else if (in.moveInput && in.heading != bodyHeading) {
        bodyHeading = desiredHeading = in.heading;
        SetAnimation(+HeroAnim::PROP_GRIP, kLoopFlags);
      }
      return true;
    }

    case +PlayerState::PROP_LEDGE_HOLD: {
      if (!in.Pressed(GAME_ACTION_ATTACK)) return true;
      const CActorLady* lady = FindLady(world);
      if (lady == nullptr) return true;
      if (lady->InHeroThrow()) return true;
      if (lady->WaitsForHeroHand()) {
        int32_t v[3] = {};
        AddAlong(v, kLadyHandForward, bodyHeading);
        const int32_t a[3] = {0, 0, 0};
        world->LaunchLady(+LadyState::THROW_START, +LadyAnim::THROW_START, bodyHeading, v, a, attachedProp,
                          nullptr);
        return true;
      }
      SetAnimation(+HeroAnim::BEAM_RUN, kLoopFlags);
      SetState(PlayerState::PROP_LEDGE_THROW);
      if (!world->IsSoundPlaying(kSoundGrip)) world->PlaySound(kSoundGrip);
      int32_t v[3] = {0, 0, kLadyThrowSpeed};
      AddAlong(v, kLadyThrowSpeed, bodyHeading);
      const int32_t a[3] = {0, 0, kGravity};
      world->LaunchLady(+LadyState::THROWN, +LadyAnim::THROWN, bodyHeading, v, a, attachedProp, physPos);
      return true;
    }

    default:
      return false;
  }
}

bool CActorPlayer::SpecialUpdate() {
  const int32_t animation = CurrentAnimation(this);
  switch (state) {
    case +PlayerState::DYING:
      if (animEnded) EnterDead();
      return true;

    case +PlayerState::DEAD:
    case +PlayerState::SCRIPT_DEAD:
    case +PlayerState::DEVICE_START:
      return true;

    case +PlayerState::DEVICE_ACTIVE:
      if (animEnded) {
        SetState(PlayerState::DEVICE_END);
        SetAnimation(+HeroAnim::DEVICE_END, kLoopFlags);
      }
      return true;

    case +PlayerState::DEVICE_END:
    case +PlayerState::CHEST_OPEN:
    case +PlayerState::LEVER_USE:
      if (animEnded) {
        PlayIdleAnimation(+HeroAnim::IDLE);
        SetState(PlayerState::STAND);
      }
      return true;

    case +PlayerState::GUARD_IDLE:
      if (animEnded) SetAnimation(+HeroAnim::GUARD_IDLE, kLoopFlags);
      return true;

    case +PlayerState::CARRIED_BY_LADY:
      FollowCarryingLady();
      return true;

    case +PlayerState::LAND_ON_ENEMY:
      if (animEnded) {
        SetAnimation(+HeroAnim::IDLE, kLoopFlags);
        SetState(PlayerState::STAND);
      }
      return true;

    case +PlayerState::PROP_GRIP:
      if (world != nullptr && !world->IsSoundPlaying(kSoundGrip)) world->PlaySound(kSoundGrip);
      if (animEnded) SetAnimation(+HeroAnim::PROP_GRIP, kLoopFlags);
      return true;

    case +PlayerState::LAUNCHED:
      LeaveLaunchingProp();
      return true;

    case +PlayerState::PROP_LEDGE_CATCH:
    case +PlayerState::PROP_LEDGE_THROW:
      if (animEnded) {
        SetAnimation(+HeroAnim::PROP_LEDGE_HOLD, kLoopFlags);
        SetState(PlayerState::PROP_LEDGE_HOLD);
      }
      return true;

    case +PlayerState::PROP_LEDGE_HOLD:
      return true;

    case +PlayerState::FINISHER_CLOSE:
      FinisherCloseUpdate(animation);
      return true;

    case +PlayerState::FINISHER_LEAP:
      UpdateFinisherLeap();
      return true;

    case +PlayerState::PAIRED_ACTION:
      PairedActionUpdate(animation);
      return true;

    case +PlayerState::BREAK_OBJECT:
      BreakObjectUpdate();
      return true;

    case +PlayerState::SEQUENCE_TO_COMBAT:
      if (AdvanceSequence(animEnded)) {
        SetAnimation(+HeroAnim::IDLE, kLoopFlags);
        SetState(PlayerState::COMBAT_STANCE);
      }
      return true;

    case +PlayerState::THROWN_BY_ENEMY:
      if (AdvanceSequence(animEnded)) {
        SetAnimation(+HeroAnim::DAZED, kLoopFlags);
        SetState(PlayerState::DAZED);  // down for the state timer
        stateTimer = 40;
      }
      return true;

    default:
      return false;
  }
}

// Carried by the Lady: he hangs below her, facing as she faces.
void CActorPlayer::FollowCarryingLady() {
  if (const CActorLady* lady = FindLady(world)) {
    physPos[0] = lady->PhysicsPosition()[0];
    physPos[1] = lady->PhysicsPosition()[1];
    physPos[2] = lady->PhysicsPosition()[2] - kCarriedBelow;
    // The Lady's body faces where her object faces.
    bodyHeading = lady->Heading();
  }
  if (animEnded) SetAnimation(+HeroAnim::SLIDE_END_HANG, kLoopFlags);
}

// Launched by a prop: at the end of its animation he leaves it at the
// velocity it gave him, facing the octant it points to.
void CActorPlayer::LeaveLaunchingProp() {
  if (animEnded) {
    for (int i = 0; i < 3; ++i) velocity[i] = propPoint[i];
    // The heading of the octant the velocity's signs point to.
    const int32_t sx = Sign(velocity[0]), sy = Sign(velocity[1]);
    for (int32_t o = 0; o < 8; ++o) {
      if (kOctantStep[o][0] == sx && kOctantStep[o][1] == sy && (sx != 0 || sy != 0)) {
        bodyHeading = desiredHeading = o * 512;
      }
    }
    onGround = 0;
    SetAnimation(+HeroAnim::JUMP_FROM_PROP, kLoopFlags);
    SetState(PlayerState::JUMP);
    fallStartZ = physPos[2];
  }
}

// The close finisher: the music holds at its key frame, and the seizure
// goes on into the stealth kill.
void CActorPlayer::FinisherCloseUpdate(int32_t animation) {
  if ((animation == +HeroAnim::FINISHER_A || animation == +HeroAnim::FINISHER_B ||
       animation == +HeroAnim::VAULT) &&
      IsAtKeyFrame(9) && world != nullptr) {
    world->SetMusicCountdown(kMusicHold);
  }
  if (animEnded) {
    if (animation == +HeroAnim::SEIZE) {
      SetAnimation(+HeroAnim::STEALTH_KILL, kLoopFlags);
      if (world != nullptr) world->SetMusicCountdown(kMusicHold);
    } else {
      PlayIdleAnimation(+HeroAnim::IDLE);
      SetState(PlayerState::STAND);
    }
  }
}

// A paired action: at its end he steps ahead (from the front, aside as well
// and turned about) and the interaction's screen is put up.
void CActorPlayer::PairedActionUpdate(int32_t animation) {
  if (animEnded && animation != +HeroAnim::INTERACT) {
    int32_t step[2] = {};
    if (animation == +HeroAnim::PAIRED_FRONT) {
      AlongHeading(bodyHeading, kPairForward, step);
      int32_t aside[2] = {};
      // Aside means to his right.
      AlongHeading(bodyHeading + 1024, kPairAside, aside);
      step[0] += aside[0];
      step[1] += aside[1];
      bodyHeading = desiredHeading = (bodyHeading + 2048) & 4095;
    } else {
      AlongHeading(bodyHeading, kPairStep, step);
    }
    physPos[0] += step[0];
    physPos[1] += step[1];
    SetAnimation(+HeroAnim::INTERACT, kLoopFlags);
    if (world != nullptr) world->PushInteractionScreen();
  }
}

// Breaking an object: the sweep strikes, the held prop of a kind that smashes
// breaks, and he stands at the end.
void CActorPlayer::BreakObjectUpdate() {
  SweepStrike(0);
  if (itemInHand != nullptr && itemInHand->ListId() == LIST_PROPS &&
      (itemInHand->Flags() & kObjectBroken) == 0) {
    auto* prop = static_cast<CProp*>(itemInHand);
    for (uint32_t k : kSmashKinds) {
      if (prop->Kind() == k) {
        prop->Break();
        itemInHand = nullptr;
        break;
      }
    }
  }
  if (animEnded) {
    PlayIdleAnimation(+HeroAnim::IDLE);
    SetState(PlayerState::STAND);
  }
}

void CActorPlayer::UpdateFinisherLeap() {
  const int32_t animation = CurrentAnimation(this);
  if (animation == +HeroAnim::FINISHER_LAND) {
    if (!animEnded) return;
    previousState = state = +PlayerState::STAND;
    if (world != nullptr) {
      const int32_t at[3] = {x, y, z};
      world->RefocusCamera(at, 5);
    }
    PlayIdleAnimation(+HeroAnim::IDLE);
    SetState(PlayerState::STAND);
    for (int32_t& v : velocity) v = 0;
    acceleration[0] = acceleration[1] = 0;
    SayFinisherLine();
    return;
  }
  if (animation == +HeroAnim::FINISHER_LEAP || animation == +HeroAnim::FINISHER_FLIGHT) {
    auto* target = dynamic_cast<CActor*>(knockSource);
    CEnemyTarget* enemy = target != nullptr && world != nullptr && target->ListId() == LIST_ACTORS
                              ? world->EnemyAt(target->ListIndex())
                              : nullptr;
    const bool alive = target != nullptr && (enemy != nullptr ? !enemy->IsDead() : target->Health() > 0);
    if (alive) {
      const int64_t dx = int64_t{target->X()} - x, dy = int64_t{target->Y()} - y;
      const int64_t squared = dx * dx + dy * dy;
      if (squared < 90000) {
        if (enemy != nullptr) {
          enemy->SetAIState(+AIState::WAIT_FINISHER);
          enemy->CmdPlayAnimation(+EnemyAnim::FROZEN_A, kOnceFlags);
        }
        target->TurnToHeading(HeadingDelta(static_cast<int32_t>(-dx), static_cast<int32_t>(-dy), 0) & 4095);
      }
      if (squared < 10000) {
        if (world != nullptr) world->SetTimeScale(100, 1);
        for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
        const int32_t f = ProbeFloor(physPos[0], physPos[1], physPos[2]);
        if (f != kNoFloor) {
          physPos[2] = floorZ = f;
          onGround = 1;
        }
        SetAnimation(+HeroAnim::FINISHER_LAND, kLoopFlags);
        if (world != nullptr) world->SetMusicCountdown(kMusicHold);
        target->Die(+EnemyAnim::FROZEN_B);
        target->SetHealth(0);
        return;
      }
    }
  } else if (animation == +HeroAnim::FINISHER_WIND_UP) {
    if (animEnded) {
      SetAnimation(+HeroAnim::BLOCK_SHIMMY, kLoopFlags);
      leapLaunched = 0;
    }
  } else if (animation == +HeroAnim::BLOCK_SHIMMY) {
    if (!leapLaunched && anim != nullptr && (anim->time >> 10) >= 1) {
      leapLaunched = 1;
      AddAlong(velocity, kLeapForward, bodyHeading);
      velocity[2] = kLeapUp;
      onGround = 0;
    }
    if (animEnded) SetAnimation(+HeroAnim::FINISHER_FLIGHT, kLoopFlags);
  }
  // Until the target is reached: a wall beside him or the floor ends the leap.
  if (state != +PlayerState::FINISHER_LEAP) return;
  const bool sideways = blockAxis == BLOCK_Y_KEPT || blockAxis == BLOCK_X_KEPT;
  bool ended = false;
  if (sideways && ledgeProbe[1] == kWallFaceGrip) {
    const int32_t face = ledgeProbe[0] & 4095;
    bodyHeading = desiredHeading = face;
    if (CollisionBox* box = wallFaceBox) {
      // He rides the wall's element, the distance out from its face.
      ridingBox = box;
      ridingBoxPos[0] = box->minX;
      ridingBoxPos[1] = box->minY;
      ridingBoxPos[2] = box->minZ;
      const int32_t q = ((face + 512) >> 10) & 3;
      const int32_t dx = kOctantStep[2 * q][0], dy = kOctantStep[2 * q][1];
      if (dx > 0) physPos[0] = box->minX - kWallHoldDistance;
      if (dx < 0) physPos[0] = box->maxX + kWallHoldDistance;
      if (dy > 0) physPos[1] = box->minY - kWallHoldDistance;
      if (dy < 0) physPos[1] = box->maxY + kWallHoldDistance;
    }
    SetAnimation(+HeroAnim::WALL_GRAB, kLoopFlags);
    SetState(PlayerState::WALL_GRAB);
    ended = true;
  } else if (sideways) {
    StartFalling();
    ended = true;
  } else if (blockAxis != BLOCK_Z_KEPT && onGround) {
    SetAnimation(+HeroAnim::LAND_MOVING, kLoopFlags);
    SetState(PlayerState::JUMP);
    ended = true;
  }
  if (ended && world != nullptr) world->SetMusicCountdown(kMusicHold);
}
