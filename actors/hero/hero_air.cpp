// The step-up, the jumps, the wall grab and wall climb a jump ends in, falls,
// landings with their damage, the vault, and being thrown up by the Lady.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "sound/sound_ids.h"
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/damage_type.h"

namespace {

constexpr int32_t kBandStart = 524288;      // 8 m: a fall hurts from here
constexpr int32_t kBandWidth = 131072;      // 2 m a band
constexpr int32_t kHardLanding = 262144;    // 4 m
constexpr int32_t kWallStand = 9830;        // 0.15 m from a wall face
constexpr int32_t kClimbHigh = 262144;      // 4 m
constexpr int32_t kClimbLow = 131072;       // 2 m
constexpr int32_t kSlideLimit = 32768;      // 0.5 m a frame
constexpr int32_t kSlideSpeed = -13980;     // -0.2133 m a frame
constexpr int32_t kClimbSpeed = 20971;      // 0.32 m a frame
constexpr int32_t kClimbSpeedFast = 26214;  // 0.4 m a frame
constexpr int32_t kClimbStep = 18350;       // 0.28 m
constexpr int32_t kPushStep = 10485;        // 0.16 m
constexpr int32_t kPushSteps = 64;          // at most 10 m of pushing
constexpr int32_t kHeldUpFrames = 8;        // half a second held up in a fall
constexpr int32_t kEdgeSteps = 7;           // 1.12 m, past the width of his box
constexpr int32_t kFloorNear = 31457;       // 0.48 m: a floor this near his feet takes him
constexpr int32_t kLandingStep = 53739;     // 0.82 m
constexpr int32_t kStandReach = 288356;     // 4.4 m
constexpr int32_t kLadyPush = 20971;        // 0.32 m a frame
constexpr int32_t kLadyLift = 62914;        // 0.96 m a frame
constexpr int32_t kFaceGrab = 3;            // wall face types
constexpr int32_t kFaceClimb = 5;
constexpr int32_t kSoundClimbA = 8;
constexpr int32_t kSoundClimbB = 7;
constexpr int32_t kSoundStepUp = 28;
constexpr int32_t kSoundLadyThrow = 31;

// Fall damage by difficulty (rows) and band (columns).
constexpr int16_t kFallDamage[3][8] = {
    {20, 40, 80, 100, 150, 200, 250, 600},
    {20, 50, 80, 110, 140, 170, 195, 600},
    {10, 20, 30, 40, 50, 60, 80, 600},
};

bool AnyOf(int32_t value, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    if (v == value) return true;
  }
  return false;
}

// The heading's quadrant step scaled by a length (16.16).
void QuadrantOffset(int32_t heading, int32_t length, int32_t* dx, int32_t* dy) {
  const int q = Quadrant(heading);
  *dx = kOctantStep[2 * q][0] * length;
  *dy = kOctantStep[2 * q][1] * length;
}

}  // namespace

int32_t CActorPlayer::FallBand(int32_t drop) {
  if (drop < kBandStart) return -1;
  const int64_t band = (int64_t{drop} - kBandStart) / kBandWidth;
  return band > 7 ? 7 : static_cast<int32_t>(band);
}

Harm CActorPlayer::GetFallDamage(int32_t difficulty, int32_t band) {
  if (band < 0 || band > 7) return Harm{0};
  if (difficulty < 0 || difficulty > 2) difficulty = 0;
  return Harm{kFallDamage[difficulty][band]};
}

// What the air states share: the facing velocity, the start of a fall and
// the hold on a wall face.
struct CActorPlayer::Air {
  CActorPlayer* hero;

  int32_t Animation() const { return CurrentAnimation(hero); }
  void Play(int32_t animation) const { hero->SetAnimation(animation, kLoopFlags); }
  void Sound(int32_t id) const {
    if (hero->World() != nullptr && !hero->World()->IsSoundPlaying(id)) hero->World()->PlaySound(id);
  }
  // Off the ground into a fresh jump.
  void Jump(int32_t animation) const {
    hero->onGround = 0;
    hero->ridingBox = nullptr;
    hero->jumpValueB = 0;
    Play(animation);
    hero->SetState(PlayerState::JUMP);
    hero->fallStartZ = hero->physPos[2];
  }
  void Along(int32_t heading, int32_t speed) const {
    hero->velocity[0] = static_cast<int32_t>(int64_t{speed} * Sin(heading) >> 12);
    hero->velocity[1] = static_cast<int32_t>(-(int64_t{speed} * Cos(heading)) >> 12);
  }
  void Stop() const {
    for (int i = 0; i < 3; ++i) hero->velocity[i] = hero->acceleration[i] = 0;
  }
  // Rides the element of the recorded wall face, faces it and stands the
  // distance out from it.
  void HoldFace(int32_t distance) const {
    const int32_t face = hero->ledgeProbe[0] & 4095;
    CollisionBox* box = hero->wallFaceBox;
    hero->bodyHeading = hero->desiredHeading = face;
    if (box == nullptr) return;
    hero->ridingBox = box;
    hero->ridingBoxPos[0] = box->minX;
    hero->ridingBoxPos[1] = box->minY;
    hero->ridingBoxPos[2] = box->minZ;
    int32_t dx = 0, dy = 0;
    QuadrantOffset(face, 1, &dx, &dy);
    if (dx > 0) hero->physPos[0] = box->minX - distance;
    if (dx < 0) hero->physPos[0] = box->maxX + distance;
    if (dy > 0) hero->physPos[1] = box->minY - distance;
    if (dy < 0) hero->physPos[1] = box->maxY + distance;
  }
  bool BlockedSideways() const { return hero->blockAxis == BLOCK_Y_KEPT || hero->blockAxis == BLOCK_X_KEPT; }
  // Below the element he clings to: he lets go of it.
  bool LetGoBelowElement() const {
    if (hero->ridingBox == nullptr || hero->physPos[2] >= hero->ridingBox->minZ) return false;
    hero->ridingBox = nullptr;
    hero->StartFalling();
    return true;
  }
  bool WallJump(int32_t animation) const {
    Play(animation);
    hero->SetState(PlayerState::WALL_JUMP);
    return true;
  }
};

void CActorPlayer::HurtInTheAir(int32_t band) {
  TakeDamage(GetFallDamage(Difficulty(), band), DAMAGE_LANDING);
  if (health >= 1) return;
  const int32_t animation = CurrentAnimation(this);
  if (animation == +HeroAnim::IDLE || animation == +HeroAnim::COLLAPSE) {
    EnterDead();
  } else {
    SetAnimation(+HeroAnim::COLLAPSE, kLoopFlags);
    SetState(PlayerState::DYING);
  }
  if (world != nullptr) world->PlaySound(SFX_DEATH);
}

void CActorPlayer::LandFromFall() {
  const int64_t drop = int64_t{fallStartZ} - floorZ;
  if (drop < kBandStart) {
    const int32_t current = CurrentAnimation(this);
    int32_t landing = +HeroAnim::LAND;
    if (AnyOf(current, {+HeroAnim::IDLE, +HeroAnim::FALL_FORWARD, +HeroAnim::COLLAPSE, +HeroAnim::THROWN_UP}))
      landing = +HeroAnim::LAND_MOVING;
    if (current == +HeroAnim::RUN_JUMP_FALL) landing = +HeroAnim::LAND_RUN_ON;
    if (drop > kHardLanding) landing = +HeroAnim::LAND_HARD;
    SetAnimation(landing, kLoopFlags);
    SetState(PlayerState::LANDING);
    return;
  }
  const int32_t band = FallBand(drop > INT32_MAX ? INT32_MAX : static_cast<int32_t>(drop));
  const int32_t hurt = band <= 1   ? +HeroAnim::LAND
                       : band <= 6 ? +HeroAnim::LAND_MOVING
                                   : +HeroAnim::HURT_IN_AIR;
  TakeHit(GetFallDamage(Difficulty(), band), hurt);
}

bool CActorPlayer::StepOffEdges() {
  const CollisionHit kept = probeHit;
  bool found = false;
  for (const int32_t turn : {0, 2048}) {
    int32_t dx = 0, dy = 0;
    QuadrantOffset((bodyHeading + turn) & 4095, kPushStep, &dx, &dy);
    int32_t at[3] = {physPos[0], physPos[1], physPos[2]};
    for (int step = 0; step < kEdgeSteps && !found; ++step) {
      at[0] += dx;
      at[1] += dy;
      if (!IsPositionFree(at)) break;
      const int32_t floor = ProbeFloor(at[0], at[1], at[2] + kProbeRaise);
      const int32_t lower[3] = {at[0], at[1], at[2] - kPushStep};
      found =
          (floor != kNoFloor && std::llabs(int64_t{floor} - at[2]) <= kFloorNear) || IsPositionFree(lower);
    }
    if (found) {
      physPos[0] = at[0];
      physPos[1] = at[1];
      break;
    }
  }
  probeHit = kept;
  return found;
}

bool CActorPlayer::AirInput(HeroInput& in) {
  const Air air{this};
  const int32_t facingQuadrant = Quadrant(bodyHeading);
  const bool away = in.moveInput && in.heading == ((bodyHeading + 2048) & 4095);
  switch (static_cast<PlayerState>(state)) {
    case PlayerState::STEP_UP:
    case PlayerState::JUMP_TAKEOFF:
    case PlayerState::THROWN_UP:
      return true;

    case PlayerState::JUMP:
      if (velocity[2] < 0) attachedProp = climbProp = nullptr;
      if (pathSteering && in.moveInput && in.heading != desiredHeading) {
        const int64_t vx = velocity[0], vy = velocity[1];
        const int32_t size = static_cast<int32_t>(FixedSqrt((vx * vx + vy * vy) >> 16));
        air.Along(in.heading, size);
        desiredHeading = in.heading;
      }
      OfferRopeThrow(in);
      return true;

    case PlayerState::WALL_GRAB:
      if (air.LetGoBelowElement()) return true;
      if (in.jumpIntent && WallJumpsAllowed()) return air.WallJump(+HeroAnim::WALL_JUMP);
      if (in.moveInput) {
        if (in.pressedQuadrant == facingQuadrant && !inFloorTrap) {
          velocity[0] = velocity[1] = velocity[2] = 0;
          hangHeight = physPos[2] + kClimbLow;
          air.Play(+HeroAnim::WALL_CLIMB);
          SetState(PlayerState::WALL_CLIMB);
        } else if (in.pressedQuadrant == ((facingQuadrant + 2) & 3)) {
          air.WallJump(+HeroAnim::WALL_JUMP);
        }
      }
      return true;

    case PlayerState::FALL:
      if (!in.jumpIntent && away) {
        const int32_t body = bodyHeading, desired = desiredHeading;
        bodyHeading = desiredHeading = (bodyHeading + 2048) & 4095;
        if (!CatchLedgeAhead()) {
          bodyHeading = body;
          desiredHeading = desired;
        }
      }
      // A ledge caught behind him ends the fall's input.
      if (state == +PlayerState::FALL) OfferRopeThrow(in);
      return true;

    case PlayerState::LANDING:
      if (!in.moveInput) {
        const int o = ((bodyHeading + 256) >> 9) & 7;
        if (floorKind == kHitTriangle && floorTriangle != nullptr && floorTriangle->normal.z < kSteepSlope &&
            IsNotDownhill(kOctantStep[o][0], kOctantStep[o][1]) == 0) {
          air.Play(+HeroAnim::RUN);
          SetState(PlayerState::STAND);
        }
        return true;
      }
      air.Along(in.heading, animSpeed * 81);
      velocity[2] = 0;
      desiredHeading = in.heading;
      if (air.Animation() == +HeroAnim::CRAWL) return true;
      air.Play(air.Animation() == +HeroAnim::LAND_RUN_ON ? +HeroAnim::RUN_AFTER_LANDING : +HeroAnim::RUN);
      SetState(PlayerState::SPRINT);
      return true;

    case PlayerState::WALL_CLIMB:
      if (in.reversedJump || away) return air.WallJump(+HeroAnim::WALL_JUMP);
      if (in.standingJump) {
        if (physPos[2] < hangHeight) {
          velocity[2] = kClimbSpeedFast;
          air.Play(+HeroAnim::WALL_CLIMB);
        } else {
          air.WallJump(+HeroAnim::WALL_JUMP);
        }
        return true;
      }
      if ((!in.moveInput || air.Animation() == +HeroAnim::WALL_SLIDE) && air.BlockedSideways() &&
          ledgeProbe[1] == kFaceGrab) {
        stateTimer = 10;
        air.Play(+HeroAnim::WALL_SLIDE);
        SetState(PlayerState::WALL_SLIDE);
        fallStartZ = physPos[2];
        return true;
      }
      velocity[2] = air.Animation() == +HeroAnim::WALL_CLIMB ? kClimbSpeedFast : kClimbSpeed;
      acceleration[0] = acceleration[1] = acceleration[2] = 0;
      return true;

    case PlayerState::WALL_SLIDE: {
      if (stateTimer > 0) --stateTimer;
      const bool atWall = in.moveInput && Quadrant(in.heading) == facingQuadrant;
      if (WallJumpsAllowed() && ((in.jumpIntent && !atWall) || away))
        return air.WallJump(+HeroAnim::WALL_JUMP);
      if (stateTimer > 0) {
        air.Stop();
        return true;
      }
      if (air.LetGoBelowElement()) return true;
      velocity[2] = kSlideSpeed;
      acceleration[0] = acceleration[1] = acceleration[2] = 0;
      return true;
    }

    case PlayerState::VAULT:
      if (!in.jumpUp) {
        velocity[0] /= 3;
        velocity[1] /= 3;
        StartFalling();
        return true;
      }
      air.Along(bodyHeading, animSpeed * 120);
      velocity[2] = 0;
      acceleration[0] = acceleration[1] = acceleration[2] = 0;
      return true;

    case PlayerState::LADY_BOOST:
      if (in.Pressed(GAME_ACTION_ATTACK)) throwRequest = 1;
      return true;

    default:
      return false;
  }
}

bool CActorPlayer::AirUpdate() {
  const Air air{this};
  switch (static_cast<PlayerState>(state)) {
    case PlayerState::STEP_UP:
      return StepUpUpdate(air);

    case PlayerState::JUMP_TAKEOFF:
      if (animEnded) {
        velocity[2] = jumpValueA;
        air.Jump(+HeroAnim::JUMP_RISE);
      }
      return true;

    case PlayerState::JUMP:
      return JumpUpdate(air);

    case PlayerState::WALL_GRAB:
      return WallGrabUpdate(air);

    case PlayerState::FALL:
      return FallUpdate(air);

    case PlayerState::LANDING:
      return LandingUpdate(air);

    case PlayerState::WALL_CLIMB:
      return WallClimbUpdate(air);

    case PlayerState::WALL_SLIDE:
      if (onGround) LandFromFall();
      return true;

    case PlayerState::VAULT:
      air.Sound(kSoundVault);
      if (animEnded) {
        if (velocity[0] == 0 && velocity[1] == 0) {
          StartFalling();
        } else {
          PlayVaultAnimation();
        }
      }
      return true;

    case PlayerState::THROWN_UP:
      if (animEnded) {
        air.Play(+HeroAnim::FALL);
        SetState(PlayerState::FALL);
      }
      return true;

    case PlayerState::LADY_BOOST:
      return LadyBoostUpdate(air);

    default:
      return false;
  }
}

// Holding on to a wall face: landed when the ground comes, slid down no
// faster than the limit, the grab played again while it holds.
bool CActorPlayer::WallGrabUpdate(const Air& air) {
  if (onGround) {
    velocity[2] = 0;
    air.Play(+HeroAnim::LAND);
    SetState(PlayerState::LANDING);
    return true;
  }
  if (std::abs(velocity[2]) >= kSlideLimit) {
    velocity[2] = -kSlideLimit;
    velocity[0] = velocity[1] = 0;
    acceleration[0] = acceleration[1] = 0;
  }
  if (animEnded || ridingBox == nullptr) {
    // Set again from its start.
    SetAnimation(+HeroAnim::WALL_GRAB, kLoopFlags | ANIM_RESTART);
  }
  return true;
}

// Landing: a fall again where the ground has gone (unless a ledge behind
// him is caught), else standing at the end, a step on after a hurt landing.
bool CActorPlayer::LandingUpdate(const Air& air) {
  if (!onGround) {
    if (!TryReverseLedge()) {
      air.Play(+HeroAnim::FALL_FORWARD);
      SetState(PlayerState::FALL);
    }
    return true;
  }
  if (animEnded) {
    if (air.Animation() == +HeroAnim::HURT_IN_AIR) {
      int32_t dx = 0, dy = 0;
      QuadrantOffset(bodyHeading, kLandingStep, &dx, &dy);
      physPos[0] += dx;
      physPos[1] += dy;
    }
    PlayIdleAnimation(+HeroAnim::IDLE);
    SetState(PlayerState::STAND);
  }
  return true;
}

// Climbing a wall face: sliding once above the hold's height or blocked,
// else the climb's sounds and its steps up.
bool CActorPlayer::WallClimbUpdate(const Air& air) {
  if (physPos[2] > hangHeight || blockAxis != BLOCK_FREE) {
    const bool fromJump = previousState == +PlayerState::JUMP;
    stateTimer = fromJump ? 5 : 10;
    air.Play(fromJump ? +HeroAnim::WALL_GRAB : +HeroAnim::WALL_SLIDE);
    SetState(PlayerState::WALL_SLIDE);
    fallStartZ = physPos[2];
    return true;
  }
  if (anim != nullptr) {
    const int32_t frame = anim->time >> 10;
    if (frame == 0) air.Sound(kSoundClimbA);
    if (frame == 4) air.Sound(kSoundClimbB);
  }
  if (animEnded && air.Animation() == +HeroAnim::WALL_CLIMB) {
    physPos[2] += kClimbStep;
    air.Play(+HeroAnim::WALL_SLIDE);
  }
  return true;
}

// Climbing or vaulting onto what is ahead: he moves with the animation to
// the floor found there, and stands or falls at its end.
bool CActorPlayer::StepUpUpdate(const Air& air) {
  air.Stop();
  const int32_t animation = air.Animation();
  if (!animEnded) {
    int32_t forward = 0, probe = 0;
    bool probed = true;
    if (AnyOf(animation, {+HeroAnim::CLIMB_OVER_HIGH, +HeroAnim::CLIMB_OVER_TOP})) {
      forward = 72089, probe = 216268;  // 1.1 m, from 3.3 m above
    } else if (animation == +HeroAnim::CLIMB_ONTO) {
      forward = 72089, probe = 72089;
    } else if (animation == +HeroAnim::CLIMB_ONTO_MID) {
      forward = 72089, probe = 144179;
    } else if (AnyOf(animation, {+HeroAnim::VAULT_OVER, +HeroAnim::VAULT_OVER_HIGH})) {
      forward = 144179;
    } else if (animation == +HeroAnim::CLIMB_ONTO_FAR) {
      forward = 216268;
    } else {
      probed = false;
    }
    if (!probed) return true;
    if (movingLedge) forward /= 2;
    int32_t dx = 0, dy = 0;
    QuadrantOffset(bodyHeading, forward, &dx, &dy);
    int32_t rise = 216268;
    if (previousState != +PlayerState::SLIDE_END_HANG) {
      const int32_t f = ProbeFloor(takeOffPos[0] + dx, takeOffPos[1] + dy, takeOffPos[2] + probe);
      // No floor at the destination: no rise.
      rise = f == kNoFloor ? 0 : f - takeOffPos[2];
    }
    const int32_t frames = anim != nullptr ? anim->GetLastFrameTime() >> 10 : 0;
    if (frames < 1) {
      // An animation of one key frame: the whole way at once.
      physPos[0] = takeOffPos[0] + dx;
      physPos[1] = takeOffPos[1] + dy;
      physPos[2] = takeOffPos[2] + rise;
    } else {
      physPos[0] += dx / frames;
      physPos[1] += dy / frames;
      physPos[2] += rise / frames;
    }
    return true;
  }
  air.Sound(kSoundStepUp);
  if (previousState == +PlayerState::SLIDE_END_HANG) {
    // The launch velocity and position that state 155 stored come back
    // with the climbing states.
    jumpKeyLock = 1;
    air.Jump(+HeroAnim::LEAP);
    return true;
  }
  const int32_t f = ProbeFloor(physPos[0], physPos[1], physPos[2] + kStandReach);
  if (f != kNoFloor && std::llabs(int64_t{f} - physPos[2]) <= kStandReach) {
    physPos[2] = f;
    PlayIdleAnimation(+HeroAnim::IDLE);
    SetState(PlayerState::STAND);
    if (build::Current().stepUpFacesBody) desiredHeading = bodyHeading;
  } else {
    StartFalling();
  }
  return true;
}

// A jump: caught by a wall face he meets, landed on the ground, or led on
// from one animation of the jump to the next.
bool CActorPlayer::JumpUpdate(const Air& air) {
  const int32_t animation = air.Animation();
  if (air.BlockedSideways()) {
    if (ledgeProbe[1] == kFaceGrab && ledgeProbe[0] != -1) {
      air.HoldFace(kWallStand);
      velocity[0] = velocity[1] = velocity[2] = 0;
      stateTimer = 0;
      air.Play(+HeroAnim::WALL_GRAB);
      SetState(PlayerState::WALL_GRAB);
    } else if (ledgeProbe[1] == kFaceClimb && ledgeProbe[0] != -1 && animation != +HeroAnim::WALL_JUMP &&
               animation != +HeroAnim::WALL_JUMP_FLIGHT) {
      hangHeight = physPos[2] + kClimbHigh;
      air.HoldFace(kWallStand);
      velocity[0] = velocity[1] = velocity[2] = 0;
      air.Play(+HeroAnim::WALL_CLIMB);
      SetState(PlayerState::WALL_CLIMB);
    } else {
      StartFalling();
    }
    return true;
  }
  if (blockAxis != BLOCK_Z_KEPT && onGround) {
    if (AnyOf(animation, {+HeroAnim::WALL_JUMP, +HeroAnim::WALL_JUMP_FLIGHT, +HeroAnim::FAR_JUMP,
                          +HeroAnim::FAR_JUMP_RISE, +HeroAnim::FAR_JUMP_TOP, +HeroAnim::FAR_JUMP_DESCENT})) {
      air.Play(+HeroAnim::LAND_MOVING);
    } else if (AnyOf(animation,
                     {+HeroAnim::JUMP, +HeroAnim::JUMP_RISE, +HeroAnim::JUMP_TOP, +HeroAnim::FALL})) {
      air.Play(+HeroAnim::LAND);
    } else if (AnyOf(animation, {+HeroAnim::RUN_JUMP, +HeroAnim::RUN_JUMP_RISE, +HeroAnim::RUN_JUMP_TOP})) {
      air.Play(+HeroAnim::LAND_RUN_ON);
    }
    SetState(PlayerState::LANDING);
    return true;
  }
  if (!animEnded) return true;
  struct Chain {
    HeroAnim from, to;
    bool falls;
  };
  static constexpr Chain kChain[] = {
      {HeroAnim::WALL_JUMP, HeroAnim::WALL_JUMP_FLIGHT, false},
      {HeroAnim::WALL_JUMP_FLIGHT, HeroAnim::FALL, true},
      {HeroAnim::JUMP, HeroAnim::JUMP_RISE, false},
      {HeroAnim::JUMP_RISE, HeroAnim::JUMP_TOP, false},
      {HeroAnim::JUMP_TOP, HeroAnim::FALL, true},
      {HeroAnim::FAR_JUMP, HeroAnim::FAR_JUMP_RISE, false},
      {HeroAnim::FAR_JUMP_RISE, HeroAnim::FAR_JUMP_TOP, false},
      {HeroAnim::FAR_JUMP_TOP, HeroAnim::FAR_JUMP_DESCENT, false},
      {HeroAnim::FAR_JUMP_DESCENT, HeroAnim::FALL_FORWARD, true},
      {HeroAnim::LEAP_OFF, HeroAnim::FAR_JUMP_RISE, false},
      {HeroAnim::WALL_PUSH_OFF, HeroAnim::FALL, true},
      {HeroAnim::RUN_JUMP, HeroAnim::RUN_JUMP_RISE, false},
      {HeroAnim::RUN_JUMP_RISE, HeroAnim::RUN_JUMP_TOP, false},
      {HeroAnim::RUN_JUMP_TOP, HeroAnim::RUN_JUMP_FALL, true},
  };
  if (animation == +HeroAnim::TRAP_FLOOR_JUMP || animation == +HeroAnim::TRAP_FLOOR_JUMP_AWAY) return true;
  for (const Chain& c : kChain) {
    if (+c.from != animation) continue;
    air.Play(+c.to);
    if (c.falls) SetState(PlayerState::FALL);
    return true;
  }
  air.Play(+HeroAnim::FAR_JUMP_RISE);
  return true;
}

// A fall: pushed free of what holds him, set down where he hangs held up,
// landed, hurt by a fall without end, catching a ledge after a jump, or hurt
// on the element he falls onto.
bool CActorPlayer::FallUpdate(const Air& air) {
  if (blockAxis == BLOCK_Z_KEPT || blockAxis == BLOCK_STOPPED) {
    int32_t dx = 0, dy = 0;
    QuadrantOffset(bodyHeading, kPushStep, &dx, &dy);
    const int32_t from[3] = {physPos[0], physPos[1], physPos[2]};
    int steps = 0;
    while (!IsPositionFree(physPos) && steps++ < kPushSteps) {
      physPos[0] += dx;
      physPos[1] += dy;
    }
    // Nowhere free within reach: he stays where he was.
    if (!IsPositionFree(physPos)) {
      for (int i = 0; i < 3; ++i) physPos[i] = from[i];
    }
  }
  // Held up while nothing holds him inside a box: his box rests on the
  // top edges either side of a gap too narrow for it, the floor far
  // under his feet; the corner slide nudges him back and forth between
  // them, and nothing else in a fall moves him. Once held a while he is
  // set where he can stand or fall on.
  if (blockAxis == BLOCK_Z_KEPT && !onGround) {
    if (heldUpFrames < kHeldUpFrames) ++heldUpFrames;
    if (heldUpFrames >= kHeldUpFrames && StepOffEdges()) heldUpFrames = 0;
  } else {
    heldUpFrames = 0;
  }
  if (onGround) {
    LandFromFall();
    return true;
  }
  // No floor below him: once he has fallen as far as the table's last
  // band, he takes that band's damage as a landing would, and the fall is
  // measured again from here (a death zone of the level usually ends it
  // first).
  if (floorZ == kNoFloor && int64_t{fallStartZ} - physPos[2] >= kEndlessFall) {
    fallStartZ = physPos[2];
    HurtInTheAir(FallBand(kEndlessFall));
    if (state != +PlayerState::FALL) return true;
  }
  if (previousState == +PlayerState::JUMP) {
    int32_t dx = 0, dy = 0;
    QuadrantOffset(bodyHeading, kLedgeReach, &dx, &dy);
    physPos[0] += dx;
    physPos[1] += dy;
    if (CatchLedgeAhead()) return true;
    if (air.BlockedSideways() && ledgeProbe[1] == kFaceGrab && ledgeProbe[0] != -1) {
      air.HoldFace(kWallStand);
      air.Play(+HeroAnim::WALL_GRAB);
      SetState(PlayerState::WALL_GRAB);
      return true;
    }
    physPos[0] -= dx;
    physPos[1] -= dy;
    return true;
  }
  if (ridingBox != nullptr) {
    const int32_t band = FallBand(static_cast<int32_t>(
        std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, int64_t{fallStartZ} - ridingBox->maxZ))));
    if (band < 0) return true;
    // The fall is measured again from the element's top, so that it
    // hurts once.
    fallStartZ = ridingBox->maxZ;
    HurtInTheAir(band);
  }
  return true;
}

// The Lady's throw: at the end of its animation he leaves her hands upward
// with the prop whose grip she holds.
bool CActorPlayer::LadyBoostUpdate(const Air& air) {
  if (!animEnded) return true;
  CActorLady* lady = FindLady(world);
  if (lady != nullptr) {
    for (int i = 0; i < 3; ++i) physPos[i] = lady->PhysicsPosition()[i];
  }
  air.Play(+HeroAnim::BEAM_STAND);
  SetState(PlayerState::THROWN_UP);
  int32_t vx = 0, vy = 0;
  vx = static_cast<int32_t>(int64_t{kLadyPush} * Sin(bodyHeading) >> 12);
  vy = static_cast<int32_t>(-(int64_t{kLadyPush} * Cos(bodyHeading)) >> 12);
  velocity[0] += vx;
  velocity[1] += vy;
  velocity[2] += kLadyLift;
  // He goes up with the prop whose grip the Lady holds.
  if (lady != nullptr) {
    attachedProp = lady->InteractionProp();
    lady->StartHangPickThrow();
  }
  air.Sound(kSoundLadyThrow);
  throwRequest = 0;
  return true;
}
