// Standing, crouching, crawling, running and the bump back from an enemy.
// The running cases serve the fighting stance and the fighting runs as well.
#include <cstdint>
#include <initializer_list>

#include "actors/hero/actor_player.h"
#include "actors/steer.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/prop.h"
#include "world/objects/prop_mechanisms.h"

namespace {

constexpr int32_t kCrawlSpeed = 15728;        // 0.24 m a frame
constexpr int32_t kStopSlideSpeed = 9175;     // 0.14 m a frame
constexpr int32_t kJumpForward = 29491;       // 0.45 m a frame
constexpr int32_t kLedgeJumpForward = 58982;  // 0.9 m a frame
constexpr int32_t kJumpLift = 45875;          // 0.7 m a frame
constexpr int32_t kSlopeForward = 20971;      // 0.32 m a frame
constexpr int32_t kSlopeLift = 44564;         // 0.68 m a frame
constexpr int32_t kJumpUpRise = 76020;        // 1.16 m
constexpr int32_t kWallStandOff = 55705;      // 0.85 m
constexpr int32_t kLeverBack = 65536;         // 1.0 m
constexpr int32_t kLeverBackNear = 39321;     // 0.6 m
constexpr uint32_t kStandingJumpOff = 0x80;
constexpr uint32_t kRawStandKeys = KEY_1 | KEY_3;
constexpr uint32_t kChestKind = 1;
constexpr uint32_t kLeverKind = 512;
constexpr uint32_t kFollowerKind = 12;
// The game's footstep sound (from the level's start); the run plays it and
// the sound after it.
constexpr int32_t kSoundFootstep = 28;
// The lever he pulls.
constexpr int32_t kSoundLever = 32;

// The keys that choose the action modes.
constexpr int32_t kModeKeys[3][2] = {{GAME_ACTION_COMBO_1, ACTION_SPECIAL_SHOT},
                                     {GAME_ACTION_COMBO_3, ACTION_THROWABLE_A},
                                     {GAME_ACTION_COMBO_4, ACTION_THROWABLE_B}};

// Plays the sound unless it is playing already.
void PlayOnce(CPropWorld* world, int32_t id) {
  if (world != nullptr && !world->IsSoundPlaying(id)) world->PlaySound(id);
}

}  // namespace

// --- the weapon and the combat hooks -----------------------------------------------

void CActorPlayer::DrawWeaponForFight() {
  DrawWeapon();
  if (world != nullptr) world->RefreshHud();
  actionMode = ACTION_WEAPON;
}

// The run steers toward the input heading with the Lady's steering, which
// the two characters share.
void CActorPlayer::SteerRun(int32_t h) {
  SteerTo(SteerBody{velocity, acceleration, bodyHeading, &desiredHeading, animSpeed}, h);
}

// Turns the run toward the input heading: 3 or 4 octants turn around on the
// spot, nearer ones keep the speed (halved for 2 octants) along the new
// heading.
void CActorPlayer::TurnRunTo(int32_t h) {
  if (h == desiredHeading) return;
  const int32_t gap = OctantDistance(bodyHeading, h);
  if (gap >= 3) {
    for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
    SetAnimation(+HeroAnim::TURN_AROUND, kLoopFlags);
    turnHeading = h;
    return;
  }
  int32_t speed = HorizontalSpeed(velocity);
  if (gap == 2) speed /= 2;
  AlongHeading(h, speed, velocity);
  desiredHeading = h;
}

// --- shared pieces of the ground inputs --------------------------------------------------

// ATTACK pressed: in the special-shot mode a shot is readied (the input goes
// on); in a throwable mode an item is taken. 1 when an item was taken.
int CActorPlayer::ReadyShotOrTakeItem(const HeroInput& in, bool shotAnimation, const int32_t* shots,
                                      int32_t itemAnimation, int32_t itemState) {
  if (!in.Pressed(GAME_ACTION_ATTACK)) return 0;
  if (actionMode == ACTION_SPECIAL_SHOT && shotCount > 0 && shotAnimation) {
    static const uint8_t kShotFrames[4] = {1, 5, 5, 2};
    int32_t r = world != nullptr ? world->RandomRange(0, 3) : 0;
    if (r < 0 || r > 3) r = 0;
    SetAnimation(shots[r], kLoopFlags);
    specialShotFrame = kShotFrames[r];
    specialShotPending = 1;
    return 0;
  }
  if (actionMode != ACTION_THROWABLE_A && actionMode != ACTION_THROWABLE_B) return 0;
  return TakeItem(itemAnimation, itemState, actionMode == ACTION_THROWABLE_A ? 0 : 1);
}

// Fires a readied special shot once its animation reaches the shot frame.
void CActorPlayer::FireReadiedShot(const int32_t* shots) {
  const int32_t animation = CurrentAnimation(this);
  if (!specialShotPending || anim == nullptr || (anim->time >> 10) < specialShotFrame) return;
  for (int i = 0; i < 4; ++i) {
    if (shots[i] == animation) {
      FireSpecialShot();
      return;
    }
  }
}

void CActorPlayer::SeizeGrabTarget() {
  SetAnimation(+HeroAnim::GRAB_ENEMY, kLoopFlags);
  SetState(PlayerState::GRAB_ENEMY);
  inCombat = 1;
  DrawWeapon();
}

void CActorPlayer::StartFalling(int32_t animation) {
  SetAnimation(animation, kLoopFlags);
  SetState(PlayerState::FALL);
  fallStartZ = physPos[2];
}

// The jump's first choice against a wall: a climbable wall is taken hold of,
// a face he can step up or climb is stepped up or climbed. Against any other
// face (a stone table's side), whose block the jump would only bump into, a
// block lower than 2.75 m with room to stand on is climbed as a step would
// be; anything else (a crate, a high wall) leaves the jump to go on: a
// press of up never does nothing. True when the input ends.
bool CActorPlayer::ClimbFaceAhead() {
  const int32_t before = state;
  ProbeWallFaces(physPos);
  if (state != before) return true;
  if (ledgeProbe[0] == -1 || wallFaceBox == nullptr) return false;
  return TryStepUp() != 0 || ClimbLowObstacle() != 0;
}

// The jump from the spot: a climb onto what is ahead, a hop up a slope or the
// standing jump. 1 when the input ends.
int CActorPlayer::StandingJump() {
  if (ClimbFaceAhead()) return 1;
  if (floorKind == kHitTriangle && floorTriangle != nullptr && floorTriangle->normal.z < kSteepSlope) {
    jumpValueB = 0;
    TakeOff(kSlopeForward, kSlopeLift);
    return 0;
  }
  if ((heroFlags & kStandingJumpOff) == 0) {
    velocity[2] = 0;
    jumpValueA = kJumpLift;
    SetAnimation(+HeroAnim::JUMP, kLoopFlags);
    SetState(PlayerState::JUMP_TAKEOFF);
    jumpKeyLock = 1;
  }
  return 0;
}

void CActorPlayer::TakeOff(int32_t forward, int32_t lift) {
  AddAlong(velocity, forward, bodyHeading);
  velocity[2] += lift;
  onGround = 0;
  ridingBox = nullptr;
  jumpKeyLock = 1;
  SetAnimation(+HeroAnim::JUMP, kLoopFlags);
  SetState(PlayerState::JUMP);
  fallStartZ = physPos[2];
}

void CActorPlayer::JumpUp(const HeroInput& in) {
  if (in.moveInput) bodyHeading = desiredHeading = in.heading;
  physPos[2] += kJumpUpRise;
  PlayVaultAnimation();
  SetState(PlayerState::VAULT);
}

// The chained-jump count of a jump in a chaining window: false when refused.
bool CActorPlayer::CountChainedJump() {
  if (jumpValueB < 0) return false;
  jumpValueB += 1;
  if (jumpValueB > jumpLimit) {
    jumpValueB = -1;
    return false;
  }
  return true;
}

// Opens, pulls or restarts the prop in reach. 1 when ATTACK used it.
int CActorPlayer::UseContextObject(const HeroInput& in) {
  if (!in.Pressed(GAME_ACTION_ATTACK) || !canUse || usableProp == nullptr) return 0;
  CGameObject* prop = usableProp;
  const int o = Octant(bodyHeading);
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  if (prop->Kind() == kChestKind) {
    // The chest opens itself; a prop of the kind that is no chest only plays his move.
    auto* chest = static_cast<CProp*>(prop);
    if (chest->state != PROP_CHEST_OPENING && chest->state != PROP_CHEST_OPENED) {
      if (auto* own = dynamic_cast<CPropChest*>(prop)) own->Open();
      SetAnimation(+HeroAnim::CARRY_WALK, kLoopFlags);
      SetState(PlayerState::CHEST_OPEN);
    }
  } else if (prop->Kind() == kLeverKind) {
    // The lever pulls itself; a prop of the kind that is no lever only plays his move.
    if (auto* lever = dynamic_cast<CPropLever*>(prop)) lever->Use();
    SetAnimation(+HeroAnim::LEVER_PULL, kLoopFlags);
    SetState(PlayerState::LEVER_USE);
    if (world != nullptr) world->PlaySound(kSoundLever);
    const int32_t px = LevelToFixed(prop->X()), py = LevelToFixed(prop->Y());
    if (dx != 0) physPos[0] = px - dx * (dx > 0 ? kLeverBack : kLeverBackNear);
    if (dy != 0) physPos[1] = py - dy * (dy > 0 ? kLeverBack : kLeverBackNear);
  } else if (prop->Kind() == kFollowerKind) {
    // The follower's restart comes with the followers.
    SetAnimation(+HeroAnim::FOLLOWER_START, kLoopFlags);
    SetState(PlayerState::LEVER_USE);
    physPos[0] = LevelToFixed(prop->X()) - dx * kLeverBack;
    physPos[1] = LevelToFixed(prop->Y()) - dy * kLeverBack;
  }
  canUse = 0;
  usableProp = nullptr;
  return 1;
}

// --- the cases ------------------------------------------------------------------------------

bool CActorPlayer::GroundInput(HeroInput& in) {
  switch (state) {
    case +PlayerState::STAND:
    case +PlayerState::COMBAT_STANCE:
      StandInput(in);
      return true;
    case +PlayerState::CROUCH:
      CrouchInput(in);
      return true;
    case +PlayerState::CRAWL:
      return true;
    case +PlayerState::RUN:
    case +PlayerState::COMBAT_RUN:
      RunInput(in);
      return true;
    case +PlayerState::SPRINT:
    case +PlayerState::SPRINT_SPARE_A:
    case +PlayerState::SPRINT_SPARE_B:
    case +PlayerState::COMBAT_SPRINT:
      SprintInput(in);
      return true;
    case +PlayerState::BUMPED:
      BumpedInput(in);
      return true;
    default:
      return false;
  }
}

bool CActorPlayer::GroundUpdate() {
  switch (state) {
    case +PlayerState::STAND:
      StandUpdate();
      return true;
    case +PlayerState::CROUCH:
      if (!onGround) {
        StartFalling();
      } else if (animEnded) {
        SetAnimation(+HeroAnim::CROUCH, kLoopFlags);
      }
      return true;
    case +PlayerState::CRAWL:
      if (!onGround) {
        StartFalling();
      } else if (!animEnded) {
        AlongHeading(bodyHeading, kCrawlSpeed, velocity);
      } else {
        velocity[0] = velocity[1] = 0;
        SetAnimation(+HeroAnim::CROUCH, kLoopFlags);
        SetState(PlayerState::CROUCH);
      }
      return true;
    case +PlayerState::RUN:
      RunUpdate();
      return true;
    case +PlayerState::SPRINT:
    case +PlayerState::SPRINT_SPARE_A:
    case +PlayerState::SPRINT_SPARE_B:
    case +PlayerState::COMBAT_SPRINT:
      SprintUpdate();
      return true;
    case +PlayerState::BUMPED:
      if (animEnded) {
        velocity[0] = velocity[1] = velocity[2] = 0;
        PlayIdleAnimation(+HeroAnim::IDLE);
        SetState(PlayerState::STAND);
      }
      return true;
    default:
      return false;
  }
}

void CActorPlayer::StandInput(HeroInput& in) {
  if (!onGround) return;
  const int32_t animation = CurrentAnimation(this);
  // 1. The special shot, or an item taken.
  static const int32_t kShots[4] = {+HeroAnim::SPECIAL_SHOT_A, +HeroAnim::SPECIAL_SHOT_B,
                                    +HeroAnim::SPECIAL_SHOT_C, +HeroAnim::SPECIAL_SHOT_D};
  if (ReadyShotOrTakeItem(in, animation == +HeroAnim::IDLE, kShots, +HeroAnim::TAKE_ITEM,
                          +PlayerState::ITEM_PLACE))
    return;
  // 2. The context actions.
  UpdateContextAction();
  if (UseContextObject(in)) return;
  // 3. Crouch or guard.
  if (in.Held(GAME_ACTION_DOWN) && !inFloorTrap) {
    velocity[0] = velocity[1] = velocity[2] = 0;
    SetAnimation(+HeroAnim::CROUCH_DOWN, kLoopFlags);
    SetState(PlayerState::CROUCH);
    ProbeWallFaces(physPos);
    const int32_t type = ledgeProbe[1];
    if ((type == 1 || type == 2 || type == 3) && wallFaceBox != nullptr) {
      int32_t out[3] = {physPos[0], physPos[1], physPos[2]};
      const int32_t box[4] = {wallFaceBox->minX, wallFaceBox->maxX, wallFaceBox->minY, wallFaceBox->maxY};
      GetBoxSidePoint(out, box, ledgeProbe[0], kWallStandOff, 0);
      physPos[0] = out[0];
      physPos[1] = out[1];
    }
  } else if (in.Pressed(GAME_ACTION_GUARD)) {
    SetAnimation(+HeroAnim::GUARD_IDLE, kLoopFlags);
    SetState(PlayerState::GUARD_IDLE);
    DrawWeaponForFight();
  }
  // 4. The use action; with nothing to use, a press of UP's keys goes on to
  // the jump.
  if (in.Pressed(GAME_ACTION_JUMP) && (StartGrab() != 0 || !JumpSharesUpKeys())) return;
  // 5. Drawing the weapon.
  const bool noMode = actionMode > ACTION_THROWABLE_B;
  if (in.Pressed(GAME_ACTION_COMBO_2) ||
      ((in.Pressed(GAME_ACTION_ATTACK) || in.Pressed(GAME_ACTION_SPECIAL)) && noMode && weaponUnlocked)) {
    if (state == +PlayerState::COMBAT_STANCE) return;
    if (actionMode == ACTION_SPECIAL_SHOT) SetActionMode(ACTION_NONE, 1);
    inCombat = 1;
    SetAnimation(+HeroAnim::GUARD_IDLE, kLoopFlags);
    SetState(PlayerState::DRAW_WEAPON);
    SetActionMode(ACTION_WEAPON, 1);
    return;
  }
  if (in.Pressed(GAME_ACTION_SPECIAL) &&
      (actionMode == ACTION_SPECIAL_SHOT || actionMode == ACTION_THROWABLE_A ||
       actionMode == ACTION_THROWABLE_B) &&
      weaponUnlocked > 0) {
    if (state == +PlayerState::COMBAT_STANCE) return;
    inCombat = 1;
    SetActionMode(ACTION_WEAPON, 1);
    SetState(PlayerState::COMBAT_STANCE);
    StartGroundAttack(2, 1);
    return;
  }
  // 6. Choosing the action mode.
  for (const auto& m : kModeKeys) {
    if (in.Pressed(m[0])) {
      SetActionMode(m[1], 1);
      return;
    }
  }
  // 7. Seizing an enemy.
  if (in.grabTarget != nullptr) {
    SeizeGrabTarget();
    return;
  }
  // 8. Up onto what is above.
  if (in.jumpUp) {
    JumpUp(in);
    return;
  }
  // 9. The jump from the spot.
  if (!in.moveInput) {
    if (in.jumpIntent) StandingJump();
    return;
  }
  // 10. Moving off.
  desiredHeading = in.heading;
  if (!in.jumpIntent) {
    if (OctantDistance(bodyHeading, in.heading) >= 2) {
      SetAnimation(+HeroAnim::TURN_ON_THE_SPOT, kLoopFlags);
      turnHeading = in.heading;
      desiredHeading = bodyHeading;
      velocity[0] = velocity[1] = velocity[2] = 0;
    } else {
      SetAnimation(+HeroAnim::RUN, kLoopFlags);
      SetState(PlayerState::SPRINT);
      AlongHeading(in.heading, animSpeed * 81, velocity);
    }
    return;
  }
  if (ClimbFaceAhead()) return;
  if (in.held == nullptr || (*in.held & KEY_UP) == 0) bodyHeading = desiredHeading;
  jumpValueB = 0;
  TakeOff(movingLedge ? kLedgeJumpForward : kJumpForward, kJumpLift);
}

void CActorPlayer::EndTurnOnTheSpot(int32_t endedAnimation) {
  if (endedAnimation == +HeroAnim::TURN_ON_THE_SPOT) bodyHeading = desiredHeading = turnHeading;
}

void CActorPlayer::StandUpdate() {
  if (!onGround) {
    StartFalling();
    return;
  }
  const int32_t animation = CurrentAnimation(this);
  static const int32_t kShots[4] = {+HeroAnim::SPECIAL_SHOT_A, +HeroAnim::SPECIAL_SHOT_B,
                                    +HeroAnim::SPECIAL_SHOT_C, +HeroAnim::SPECIAL_SHOT_D};
  FireReadiedShot(kShots);
  if (forceFlag) {
    PlayIdleAnimation(+HeroAnim::VAULT_SHORT);
  } else if (animEnded) {
    EndTurnOnTheSpot(animation);
    PlayIdleAnimation(+HeroAnim::IDLE);
  } else if ((animation == +HeroAnim::RUN && floorKind != kHitTriangle) ||
             animation == +HeroAnim::RUN_SLOPE) {
    PlayIdleAnimation(+HeroAnim::IDLE);
  }
}

void CActorPlayer::CrouchInput(HeroInput& in) {
  if (in.Pressed(GAME_ACTION_UP) || (in.held != nullptr && (*in.held & kRawStandKeys) != 0)) {
    // The standing box must fit where he crouches.
    const int32_t kept = state;
    state = +PlayerState::STAND;
    const int free = IsPositionFree(physPos);
    state = kept;
    if (free) {
      jumpKeyLock = 1;
      SetAnimation(+HeroAnim::STAND_UP, kLoopFlags);
      SetState(PlayerState::STAND);
    }
    return;
  }
  if (!in.moveInput) return;
  desiredHeading = in.heading;
  if (bodyHeading == in.heading) {
    AlongHeading(in.heading, kCrawlSpeed, velocity);
    velocity[2] = 0;
    SetAnimation(+HeroAnim::CRAWL, kLoopFlags);
    SetState(PlayerState::CRAWL);
  }
}

void CActorPlayer::RunInput(HeroInput& in) {
  if (!onGround) return;
  const int32_t animation = CurrentAnimation(this);
  if (in.Pressed(GAME_ACTION_COMBO_2) && actionMode == ACTION_WEAPON) weaponRequest = 1;
  if (in.Pressed(GAME_ACTION_ATTACK) &&
      (actionMode == ACTION_THROWABLE_A || actionMode == ACTION_THROWABLE_B)) {
    if (TakeItem(+HeroAnim::RUN, +PlayerState::ITEM_AIM, actionMode == ACTION_THROWABLE_A ? 0 : 1)) return;
  }
  UpdateContextAction();
  if (in.Held(GAME_ACTION_DOWN) && !inFloorTrap) {
    velocity[0] = velocity[1] = velocity[2] = 0;
    SetAnimation(+HeroAnim::CROUCH_DOWN, kLoopFlags);
    SetState(PlayerState::CROUCH);
    return;
  }
  if (in.Pressed(GAME_ACTION_JUMP) && (StartGrab() != 0 || !JumpSharesUpKeys())) return;
  if (in.jumpUp) {
    JumpUp(in);
    return;
  }
  if (in.jumpIntent) {
    if (animation == +HeroAnim::LAND) {
      if (!CountChainedJump()) return;
    } else {
      jumpValueB = 0;
    }
    if (in.moveInput) desiredHeading = in.heading;
    bodyHeading = desiredHeading;
    TakeOff(kJumpForward, kJumpLift);
    return;
  }
  if (in.moveInput) {
    SteerRun(in.heading);
    return;
  }
  PlayIdleAnimation(animation == +HeroAnim::RUN ? +HeroAnim::IDLE : +HeroAnim::STOP);
  SetState(PlayerState::STAND);
}

void CActorPlayer::RunUpdate() {
  if (!onGround) {
    StartFalling();
    return;
  }
  if (floorKind == kHitTriangle && floorTriangle != nullptr && floorTriangle->normal.z <= kSteepSlope) {
    // On a slope he keeps starting the run, with a step's sound where the
    // build has footsteps.
    SetAnimation(+HeroAnim::RUN, kLoopFlags);
    SetState(PlayerState::RUN);
    if (build::Current().heroFootsteps) PlayOnce(world, kSoundFootstep);
    return;
  }
  SetState(PlayerState::SPRINT);
  SetAnimation(floorTrap != nullptr && jumpBoostFrames > 0 ? +HeroAnim::RUN_TRAP_BOOST : +HeroAnim::RUN,
               kLoopFlags);
  TryStepUp();
}

void CActorPlayer::SprintInput(HeroInput& in) {
  if (!onGround) return;
  const int32_t animation = CurrentAnimation(this);
  // 1. The action modes toggle.
  for (const auto& m : kModeKeys) {
    if (in.Pressed(m[0])) SetActionMode(m[1], actionMode != m[1]);
  }
  // 2. The running special shot, or an item taken.
  static const int32_t kShots[4] = {+HeroAnim::RUNNING_SHOT_A, +HeroAnim::RUNNING_SHOT_B,
                                    +HeroAnim::RUNNING_SHOT_C, +HeroAnim::RUNNING_SHOT_D};
  if (ReadyShotOrTakeItem(in, animation == +HeroAnim::RUN, kShots, +HeroAnim::TAKE_ITEM_RUNNING,
                          +PlayerState::ITEM_AIM))
    return;
  // 3. The context actions; nothing more during the turn-around.
  UpdateContextAction();
  if (animation == +HeroAnim::TURN_AROUND) return;
  // 4. Into a crawl.
  if (in.Held(GAME_ACTION_DOWN) && !inFloorTrap) {
    AlongHeading(bodyHeading, kCrawlSpeed, velocity);
    SetAnimation(+HeroAnim::CRAWL, kLoopFlags);
    SetState(PlayerState::CRAWL);
    return;
  }
  // 5. The use action.
  // Whatever the use action or the seizing starts ends the input.
  const int32_t before = state;
  if (in.Pressed(GAME_ACTION_JUMP)) {
    if (inFloorTrap) return;
    StartGrab();
    if (state != before) return;
  }
  // 6. Seizing an enemy.
  if (in.grabTarget != nullptr) {
    velocity[0] = velocity[1] = velocity[2] = 0;
    SeizeGrabTarget();
    return;
  }
  // 7. Up onto what is above.
  if (in.jumpUp) {
    JumpUp(in);
    return;
  }
  // 8. The running jump; pressed against a block, the climb onto it.
  if (in.jumpIntent) {
    if ((blockAxis == BLOCK_Y_KEPT || blockAxis == BLOCK_X_KEPT) && ClimbFaceAhead()) return;
    if (jumpGrace == 0 && animation != +HeroAnim::LAND_MOVING) {
      jumpValueB = 0;
    } else {
      jumpGrace = 0;
      if (!CountChainedJump()) return;
    }
    const int64_t speed2 = int64_t{velocity[0]} * velocity[0] + int64_t{velocity[1]} * velocity[1];
    const int64_t slow = int64_t{animSpeed} * 40;
    if (in.moveInput) desiredHeading = in.heading;
    bodyHeading = desiredHeading;
    AlongHeading(bodyHeading, kJumpForward, velocity);
    velocity[2] = kJumpLift;
    onGround = 0;
    ridingBox = nullptr;
    jumpKeyLock = 1;
    if (jumpValueB == 0) {
      SetAnimation(speed2 < slow * slow ? +HeroAnim::JUMP : +HeroAnim::RUN_JUMP, kLoopFlags);
    } else if (jumpValueB <= 2) {
      SetAnimation(+HeroAnim::RUN_JUMP, kLoopFlags);
    }
    SetState(PlayerState::JUMP);
    fallStartZ = physPos[2];
    return;
  }
  // 9. Letting go: a dead stop after a short run, a short slide after a long one.
  if (!in.moveInput) {
    if (runFrames <= 8) {
      velocity[0] = velocity[1] = velocity[2] = 0;
      PlayIdleAnimation(+HeroAnim::IDLE);
    } else {
      AlongHeading(bodyHeading, kStopSlideSpeed, velocity);
      PlayIdleAnimation(+HeroAnim::STOP);
    }
    SetState(PlayerState::STAND);
    return;
  }
  // 10. Running on, turning toward the input.
  AddAlong(acceleration, animSpeed * 20, in.heading);
  TurnRunTo(in.heading);
  velocity[2] = 0;
}

void CActorPlayer::SprintUpdate() {
  const int32_t animation = CurrentAnimation(this);
  static const int32_t kShots[4] = {+HeroAnim::RUNNING_SHOT_A, +HeroAnim::RUNNING_SHOT_B,
                                    +HeroAnim::RUNNING_SHOT_C, +HeroAnim::RUNNING_SHOT_D};
  FireReadiedShot(kShots);
  if (inCombat) {
    HolsterWeapon();
    SetActionMode(ACTION_NONE, 1);
    inCombat = 0;
  }
  TryStepUp();
  if (state != +PlayerState::SPRINT && state != +PlayerState::SPRINT_SPARE_A &&
      state != +PlayerState::SPRINT_SPARE_B && state != +PlayerState::COMBAT_SPRINT)
    return;  // stepping up
  if (!onGround) {
    velocity[0] >>= 2;
    velocity[1] >>= 2;
    StartFalling();
    return;
  }
  // Footsteps at frames 2 and 6 of the run, where the build has them.
  if (build::Current().heroFootsteps &&
      (animation == +HeroAnim::RUN || animation == +HeroAnim::FOOTSTEP_WALK) && anim != nullptr &&
      world != nullptr) {
    const int32_t frame = anim->time >> 10;
    if (frame == 2) PlayOnce(world, kSoundFootstep);
    if (frame == 6) PlayOnce(world, kSoundFootstep + 1);
  }
  if (animEnded) {
    if (animation == +HeroAnim::TURN_AROUND) bodyHeading = desiredHeading = turnHeading;
    SetAnimation(+HeroAnim::RUN, kLoopFlags);
  }
}

void CActorPlayer::BumpedInput(HeroInput& in) {
  if (!in.moveInput) return;
  int32_t a = in.heading & 4095, b = bumpHeading & 4095;
  // The difference is taken across the wrap.
  if (a < 1024 && b > 3072) a += 4096;
  if (b < 1024 && a > 3072) b += 4096;
  const int32_t d = a > b ? a - b : b - a;
  if (d <= 1536) return;
  AlongHeading(in.heading, animSpeed * 20, velocity);
  desiredHeading = in.heading;
  SetAnimation(+HeroAnim::RUN, kLoopFlags);
  SetState(PlayerState::SPRINT);
}
