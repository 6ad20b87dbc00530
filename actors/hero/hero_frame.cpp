// The hero's frame: the state change with its entry effects, and the input
// and update steps that run around every state's own case.
#include <cstdlib>
#include <initializer_list>

#include "actors/hero/actor_player.h"
#include "actors/human_body.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/trail_mesh.h"
#include "sound/sound_ids.h"
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/prop.h"
#include "world/objects/trigger_box.h"

namespace {

constexpr int32_t kWallGrabLift = -2621;     // -0.04 m a frame squared
constexpr int32_t kPushAcceleration = 6554;  // 0.1 m a frame squared
constexpr int32_t kKnockPerForce = 10486;    // 0.16 m a frame squared per unit of force
constexpr int32_t kPushZoneWiden = 29491;    // 0.45 m
constexpr int32_t kPushZoneBelow = 117965;   // 1.8 m
constexpr int32_t kLedgeBack = 12779;        // 0.195 m
constexpr int32_t kLedgeAbove = 68157;       // 1.04 m
constexpr int32_t kReprobeHeight = 72089;    // 1.1 m
constexpr int32_t kProbeHeight = 117964;     // 1.8 m
constexpr int32_t kStepDownReach = 103546;   // 1.58 m
// 36044 / 3 is 12014.
constexpr int32_t kWalkStep = 36044 / 3;     // 0.183 m: a third of 0.55 m
constexpr int32_t kRunStep = 18022;          // 0.275 m
constexpr int32_t kHangFloor = 163840;       // 2.5 m
constexpr int32_t kHangFall = 707789;        // 10.8 m
// Threshold on a floor triangle's normal z, checked when he leaves combat for STAND.
constexpr int32_t kFlatFloorNormal = 63300;
constexpr int32_t kTrapHeight = 20;  // cm
// Bit in an object's Kind() that marks a boss for AnswerGrabRequest.
constexpr uint32_t kKindBoss = 0x8000;
// Floor box kinds read in AnswerFloorBox.
constexpr int32_t kBoxKindTimer = 10;
constexpr int32_t kBoxKindBeam = 4;
constexpr int32_t kBoxKindPlatformPad = 12;
constexpr int32_t kPromptTimerGauge = 4096;

// Membership in these three groups drives the frame counters, the speed caps and MovesPhysically.
bool StandingGroup(int32_t s) {
  return StateIn(
      s, {PlayerState::STAND, PlayerState::CROUCH, PlayerState::CARRY_STAND, PlayerState::BLOCK_HOLD});
}
bool WalkingGroup(int32_t s) {
  return StateIn(s, {PlayerState::RUN, PlayerState::DRAW_TO_GUARD, PlayerState::COMBAT_RUN,
                     PlayerState::CARRY_WALK, PlayerState::BLOCK_PUSH, PlayerState::BLOCK_PULL,
                     PlayerState::TIMED_CARRY_TURN, PlayerState::DEVICE_START});
}
bool RunningGroup(int32_t s) {
  return StateIn(s, {PlayerState::SPRINT, PlayerState::SPRINT_SPARE_A, PlayerState::SPRINT_SPARE_B,
                     PlayerState::COMBAT_SPRINT, PlayerState::TIMED_CARRY_RUN});
}

// The states that move physically: standing to running, the bump back, the
// frame-counter groups, combat, and the airborne, hanging and climbing states
// that integrate their motion.
bool MovesPhysically(int32_t s) {
  // The ranges rely on the order of the PlayerState values.
  if ((s >= +PlayerState::STAND && s <= +PlayerState::SPRINT) || s == +PlayerState::BUMPED ||
      (s >= +PlayerState::COMBAT_STANCE && s <= +PlayerState::COMBAT_SPRINT) ||
      (s >= +PlayerState::JUMP && s <= +PlayerState::VAULT))
    return true;
  if (StandingGroup(s) || WalkingGroup(s) || RunningGroup(s)) return true;
  return StateIn(
      s, {PlayerState::ROOT_MOTION_MOVE,  PlayerState::BEAM_BALANCE,    PlayerState::THROWN_UP,
          PlayerState::LADY_BOOST,        PlayerState::FINISHER_LEAP,   PlayerState::SEQUENCE_TO_COMBAT,
          PlayerState::THROWN_BY_ENEMY,   PlayerState::GUARD_DODGE,     PlayerState::BOSS_STRUGGLE,
          PlayerState::ROOT_MOTION_SPARE, PlayerState::POLE_HOLD,       PlayerState::POLE_CLIMB,
          PlayerState::SLIDE_LINE,        PlayerState::GUARD_IDLE,      PlayerState::BLOCK_SHIMMY,
          PlayerState::BLOCK_WALK,        PlayerState::ZONE_CLIMB_MOVE, PlayerState::TOP_HOLD,
          PlayerState::TOP_CLIMB,         PlayerState::BAR_CLIMB,       PlayerState::CEILING_MOVE,
          PlayerState::HANG_PROP_HIT});
}

// States whose velocity comes from the animation's root delta instead of from input. The finisher
// leap counts only during its landing animation.
bool RootMotionState(int32_t s, int32_t animation) {
  return (s == +PlayerState::FINISHER_LEAP && animation == +HeroAnim::FINISHER_LAND) ||
         s == +PlayerState::SEQUENCE_TO_COMBAT || s == +PlayerState::THROWN_BY_ENEMY ||
         s == +PlayerState::GUARD_DODGE ||
         (s >= +PlayerState::EXCHANGE_TO_GUARD && s <= +PlayerState::COUNTER_WINDOW) ||
         s == +PlayerState::ROOT_MOTION_SPARE;
}

bool BoxGone(const CollisionBox* box) {
  return CCollisionWorld::IsBoxDisabled(box);
}

}  // namespace

// Returns the direction key pressed this frame as a quadrant, or -1 for none; only the first of
// left, right, up and down is taken. A control rotation turns the quadrant and rounds it to the
// nearest quarter. Rotation 1024 with left (3) gives ((4096 & 4095) + 512) >> 10 = 0; rotation 600
// with right (1) gives (1624 + 512) >> 10 = 2.
int32_t PressedQuadrant(uint32_t pressed, int32_t controlRotation) {
  int32_t q = -1;
  if ((pressed & GetActionKeys(GAME_ACTION_LEFT, 0)) != 0) {
    q = 3;
  } else if ((pressed & GetActionKeys(GAME_ACTION_RIGHT, 0)) != 0) {
    q = 1;
  } else if ((pressed & GetActionKeys(GAME_ACTION_UP, 0)) != 0) {
    q = 2;
  } else if ((pressed & GetActionKeys(GAME_ACTION_DOWN, 0)) != 0) {
    q = 0;
  }
  if (controlRotation != 0 && q >= 0) q = ((((controlRotation + 1024 * q) & 4095) + 512) >> 10) & 3;
  return q;
}

// Angles run from 0 to 4095 for a full turn. Headings one step apart snap to the target; otherwise
// the midpoint is taken the short way round. For example, 100 and 300 give 200, while 4000 and
// 100, 3900 apart, give (4100 - 4096) / 2 = 2 across the wrap.
int32_t TurnHeading(int32_t body, int32_t desired) {
  // Equal headings are returned unmasked.
  if (body == desired) return body;
  const int32_t b = body & 4095, d = desired & 4095;
  const int32_t diff = std::abs(b - d);
  if (diff == 1 || diff == 4095) return d;
  if (diff < 2048) return (b + d) / 2;
  return ((b + d - 4096) / 2) & 4095;
}

// --- state change ------------------------------------------------------------------

void CActorPlayer::SetState(int32_t newState) {
  // previousState is overwritten even when the new state equals the old one.
  previousState = state;
  state = newState;
  if (newState == +PlayerState::STEP_UP) {
    // PlaceDisplay draws him from this take-off point until the step-up animation ends.
    for (int i = 0; i < 3; ++i) takeOffPos[i] = physPos[i];
  }
  // Without a world, only the fields above change.
  if (world == nullptr) return;
  if (newState == +PlayerState::JUMP) world->PlaySound(SFX_JUMP);
  if (newState == +PlayerState::LANDING) {
    // A landing cuts off a vault sound that is still playing.
    if (world->IsSoundPlaying(kSoundVault)) world->StopSound(kSoundVault);
    world->PlaySound(SFX_LAND);
  }
  if (newState == +PlayerState::JUMP || newState == +PlayerState::LANDING)
    world->SpawnParticles(6, FixedToLevel(physPos[0]), FixedToLevel(physPos[1]), FixedToLevel(physPos[2]));
}

// --- input -------------------------------------------------------------------------

uint32_t CActorPlayer::HandleInput(uint32_t held, uint32_t pressed) {
  // in reads held and pressed through pointers, so masking the jump keys below also hides them
  // from every in.Held and in.Pressed check.
  HeroInput in;
  in.held = &held;
  in.pressed = &pressed;
  // The jump keys while his jump is locked.
  uint32_t taken = 0;

  // 1. A full-screen flash or an inactive hero: he stands still.
  if ((world != nullptr && world->IsScreenFlashRunning()) || (flags & kObjectActive) == 0) {
    // Returns before the jump lock and the states are looked at, with velocity and horizontal
    // acceleration zeroed.
    SetState(PlayerState::STAND);
    for (int32_t& v : velocity) v = 0;
    acceleration[0] = acceleration[1] = 0;
    return taken;
  }
  // 2.
  if (world != nullptr && world->IsSwitchBannerShowing()) return taken;

  // 3. The jump-key lock.
  if (!in.Held(GAME_ACTION_UP) && !in.Held(GAME_ACTION_JUMP_LEFT) && !in.Held(GAME_ACTION_JUMP_RIGHT))
    jumpKeyLock = 0;
  // The lock clears only once none of up and the two jump keys is held, so a key held through a
  // lock stays locked after it. While jumpLimit is -1, an input lock counts down, or he is in a
  // floor trap, the jump keys are removed from input and returned to the caller.
  if (jumpLimit == -1 || (world != nullptr && world->InputLockCountdown() > 0) || trapZone != nullptr) {
    jumpKeyLock = 1;
    taken = GetActionKeys(GAME_ACTION_JUMP_LEFT, 0) | GetActionKeys(GAME_ACTION_JUMP_RIGHT, 0);
    held &= ~taken;
    pressed &= ~taken;
  }
  // 4.
  in.jumpIntent = !jumpKeyLock && (in.Held(GAME_ACTION_UP) || in.Held(GAME_ACTION_JUMP_LEFT) ||
                                   in.Held(GAME_ACTION_JUMP_RIGHT));
  // 5.
  if (StateIn(state, {PlayerState::FINISHER_CLOSE, PlayerState::FINISHER_LEAP, PlayerState::BREAK_OBJECT,
                      PlayerState::LEAVE_COMBAT, PlayerState::DRAW_WEAPON, PlayerState::ITEM_SPARE}))
    return taken;

  // 6. Direction.
  in.moveInput = false;
  // The default direction is the body heading; pathHeading is added to it below.
  int32_t direction = bodyHeading;
  if (held != 0) {
    in.moveInput = true;
    if (in.Held(GAME_ACTION_LEFT) || in.Held(GAME_ACTION_JUMP_LEFT)) {
      // Left and right set the side directions (3072 and 1024, three quarters and one quarter of a
      // turn). Up keeps the last side, but only in stand, sprint and beam slide. Any other key
      // counts as movement only while attacking.
      direction = sideDirection = pathSide = 3072;
    } else if (in.Held(GAME_ACTION_RIGHT) || in.Held(GAME_ACTION_JUMP_RIGHT)) {
      direction = sideDirection = pathSide = 1024;
    } else if (in.Held(GAME_ACTION_UP) &&
               StateIn(state, {PlayerState::STAND, PlayerState::SPRINT, PlayerState::BEAM_SLIDE})) {
      direction = pathSide;
    } else if (state != +PlayerState::ATTACK) {
      in.moveInput = false;
    }
  }
  // 7. Input heading.
  int32_t h = direction + pathHeading;
  // The direction is taken relative to pathHeading, then steered by the path zone and, when path
  // steering is on, by the circle.
  SteerInPathZone(&h);
  if (pathSteering) SteerOnCircle(&h);
  in.heading = h & 4095;
  const int32_t reverse = (bodyHeading + 2048) & 4095;
  // 8.
  if (state >= +PlayerState::BLOCK_PUSH && state <= +PlayerState::BLOCK_HOLD) {
    // While pushing, pulling or holding a block, a heading within 512 (an eighth of a turn) of his
    // facing snaps to it, and the exact reverse is allowed; anything else means no movement. Input
    // 300 with body 4000 gives ((300 - 4000 + 2048) & 4095) - 2048 = 396, so it snaps.
    const int32_t gap = std::abs(((in.heading - bodyHeading + 2048) & 4095) - 2048);
    if (gap <= 512) {
      in.heading = bodyHeading;
    } else if (in.heading != reverse) {
      in.moveInput = false;
    }
  }
  // 9.
  in.pressedQuadrant = PressedQuadrant(pressed, controlRotation);
  // 10. Values for the cases.
  in.jumpUp = in.jumpIntent && IsInMoveZone(1) != 0;
  in.movingJump = in.moveInput && in.jumpIntent;
  in.standingJump = in.jumpIntent && !in.moveInput;
  in.reversedJump = in.movingJump && in.heading == reverse;
  in.moveTest = in.moveInput && IsInMoveZone(8) != 0;
  // The grab target is searched for only on a jump from the standing, walking, running or combat
  // moving states.
  in.grabTarget = in.jumpIntent && StateIn(state, {PlayerState::STAND, PlayerState::RUN, PlayerState::SPRINT,
                                                   PlayerState::COMBAT_STANCE, PlayerState::COMBAT_RUN,
                                                   PlayerState::COMBAT_SPRINT})
                      ? FindGrabTarget()
                      : nullptr;
  // The member keeps the final movement flag for the update steps.
  moveInput = in.moveInput ? 1 : 0;
  // 11., 12. A grab from above.
  GrabFromAbove();
  AnswerGrabRequest();
  // 13. The jump boost out of a floor trap.
  if (trapZone != nullptr && (state == +PlayerState::RUN || state == +PlayerState::SPRINT) &&
      in.Pressed(GAME_ACTION_JUMP)) {
    jumpBoostFrames = 4;
    // Bit 4 of the frame counter picks one of two cues, so the choice alternates every 16 frames.
    if (world != nullptr) world->PostCue((world->FrameCounter() & 4) == 0 ? 24 : 23);
  }
  // 14.
  inputOpposite = ((Quadrant(bodyHeading) - Quadrant(in.heading)) & 3) == 2 ? 1 : 0;
  // Acceleration restarts each frame from gravity alone; pushes, zones and state cases add to it.
  // inputOpposite is set when the input's quadrant is opposite the body's.
  acceleration[0] = acceleration[1] = 0;
  acceleration[2] = kGravity;
  // 15. Drawing the weapon.
  DrawWeaponOnAttack(in);
  // 16.
  if (state == +PlayerState::KNOCKED_DOWN) {
    // attack2Hold counts the frames ATTACK_2 is held while knocked down, and resets in any other
    // state.
    if (in.Held(GAME_ACTION_ATTACK_2)) ++attack2Hold;
  } else {
    attack2Hold = 0;
  }
  // 17.
  if (IsCombatState(state)) CombatInput(in);
  // 18.
  if (in.Pressed(GAME_ACTION_GUARD)) {
    // Pressing GUARD in any state that reaches this step switches to guard idle with the weapon
    // drawn.
    SetAnimation(+HeroAnim::GUARD_IDLE, kLoopFlags);
    SetState(PlayerState::GUARD_IDLE);
    DrawWeapon();
    if (world != nullptr) world->RefreshHud();
    actionMode = ACTION_WEAPON;
  }
  // 19. The state's own case.
  if (state > +PlayerState::BEAM_SLIDE) return taken;
  // Only states up to BEAM_SLIDE reach these cases. Each handler returns whether it took the
  // state, and the first that does ends the chain.
  GroundInput(in) || AirInput(in) || ClimbInput(in) || ObjectInput(in) || PoleInput(in) || StealthInput(in) ||
      SpecialInput(in) || RopeInput(in);
  return taken;
}

// A grab asked for: a boss is seized by its grab point, any other enemy
// landed on and told that it is held.
void CActorPlayer::AnswerGrabRequest() {
  // The request is answered on every frame it is set; it is not cleared here.
  if (grabRequest) {
    // A boss grab also enters combat and draws the weapon.
    if (grabTarget != nullptr && (grabTarget->Kind() & kKindBoss) != 0) {
      SetAnimation(+HeroAnim::SEIZE_GRAB_POINT, kLoopFlags);
      SetState(PlayerState::SEIZE_GRAB_POINT);
      inCombat = 1;
      DrawWeapon();
    } else {
      // The enemy landed on is told it is held.
      if (grabTarget != nullptr && grabTarget->ListId() == LIST_ACTORS && world != nullptr)
        world->EnemyHeldByHero(grabTarget->ListIndex());
      SetAnimation(+HeroAnim::WALL_HOLD_STEP_B, kLoopFlags);
      SetState(PlayerState::LAND_ON_ENEMY);
    }
  }
}

// Drawing the weapon: ATTACK or SPECIAL in a standing, running or fighting
// state with nothing in reach to use, the weapon unlocked, and no action
// mode that takes those keys.
void CActorPlayer::DrawWeaponOnAttack(const HeroInput& in) {
  bool contextInReach = false;
  // True when any candidate slot is filled.
  for (const CGameObject* c : contextCandidates) contextInReach = contextInReach || c != nullptr;
  // A chest or lever that offers its use is in reach too: ATTACK uses it.
  contextInReach = contextInReach || (canUse != 0 && usableProp != nullptr);
  if (StateIn(state, {PlayerState::STAND, PlayerState::RUN, PlayerState::SPRINT, PlayerState::COMBAT_STANCE,
                      PlayerState::COMBAT_RUN, PlayerState::COMBAT_SPRINT}) &&
      !contextInReach && (in.Pressed(GAME_ACTION_ATTACK) || in.Pressed(GAME_ACTION_SPECIAL)) &&
      !In(actionMode, {0, 1, 3, 4}) && weaponUnlocked) {
    // In the combat states the weapon is drawn with no state change. From stand, run and sprint,
    // the animation switches while keeping its time, so the motion does not restart.
    inCombat = 1;
    if (state == +PlayerState::STAND) {
      SetAnimationKeepTime(+HeroAnim::IDLE, kLoopFlags);
      SetState(PlayerState::COMBAT_STANCE);
    } else if (state == +PlayerState::RUN) {
      SetAnimationKeepTime(+HeroAnim::COMBAT_RUN, kLoopFlags);
      SetState(PlayerState::COMBAT_RUN);
    } else if (state == +PlayerState::SPRINT) {
      SetAnimationKeepTime(+HeroAnim::RUN, kLoopFlags);
      SetState(PlayerState::COMBAT_SPRINT);
    }
    DrawWeapon();
    if (world != nullptr) world->RefreshHud();
    actionMode = ACTION_WEAPON;
  }
}

// --- update ------------------------------------------------------------------------

void CActorPlayer::ReprobeFloor() {
  // Probing from 1.1 m above the feet finds a floor slightly above them. The probe's hit is then
  // copied into the floor fields.
  floorZ = ProbeFloor(physPos[0], physPos[1], physPos[2] + kReprobeHeight);
  floorKind = probeHit.kind;
  floorTriangle = probeHit.triangle;
  floorBox = probeHit.box;
  onGround = OnFloor() ? 1 : 0;
}

// Returns 1 only when it moved him. The held object's box is tried when his own finds nothing,
// provided its first two values are not both zero. Only the smallest nonzero push is applied, on
// its own axis: a push of (0, 5, -20) moves him 5 along y, and only if the pushed spot is free.
int CActorPlayer::PushOutOfBoxes() {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  int32_t push[3] = {};
  int32_t box[6];
  GetCollisionBox(box, physPos[0], physPos[1], physPos[2]);
  int found = collision->BoxPushOut(box, &push[0], &push[1], &push[2]);
  if (!found) {
    GetHeldObjectBox(box, physPos[0], physPos[1], physPos[2]);
    if (box[0] != 0 || box[1] != 0) found = collision->BoxPushOut(box, &push[0], &push[1], &push[2]);
  }
  if (!found) return 0;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (push[i] != 0 && (axis < 0 || std::abs(push[i]) < std::abs(push[axis]))) axis = i;
  }
  if (axis < 0) return 0;
  int32_t pushed[3] = {physPos[0], physPos[1], physPos[2]};
  pushed[axis] += push[axis];
  if (!IsPositionFree(pushed)) return 0;
  for (int i = 0; i < 3; ++i) physPos[i] = pushed[i];
  return 1;
}

// Carries him by the frame's movement of the box he rides, measured at its minimum corner.
// onPlatform is set only on frames when the box moved.
void CActorPlayer::StepRidingBox() {
  onPlatform = 0;
  if (ridingBox == nullptr) return;
  CollisionBox* box = ridingBox;
  // A disabled box ends the ride. In the states from BEAM_STUMBLE to LEDGE_SHIMMY he falls, and
  // from LEDGE_GRAB on he is lowered by kHangDrop first.
  if (BoxGone(box)) {
    ridingBox = nullptr;
    if (state >= +PlayerState::BEAM_STUMBLE && state <= +PlayerState::LEDGE_SHIMMY) {
      if (state >= +PlayerState::LEDGE_GRAB) physPos[2] -= kHangDrop;
      StartFalling();
    }
    return;
  }
  const int32_t offset[3] = {box->minX - ridingBoxPos[0], box->minY - ridingBoxPos[1],
                             box->minZ - ridingBoxPos[2]};
  if (offset[0] == 0 && offset[1] == 0 && offset[2] == 0) return;
  onPlatform = 1;
  ridingBoxPos[0] = box->minX;
  ridingBoxPos[1] = box->minY;
  ridingBoxPos[2] = box->minZ;
  const int32_t before[3] = {physPos[0], physPos[1], physPos[2]};
  // On a moving ledge the position is not carried; the ledge checks below decide instead.
  if (!movingLedge) {
    for (int i = 0; i < 3; ++i) physPos[i] += offset[i];
  }
  // When he may not be pushed out, the step-up start point moves with the box and a moving ledge
  // drops him. A ledge grab is rechecked 0.195 m behind and 1.04 m above him; if the ledge is
  // lost, he is put back where he was and dropped.
  if (!CanBePushedOut()) {
    if (state == +PlayerState::STEP_UP) {
      for (int i = 0; i < 3; ++i) takeOffPos[i] += offset[i];
    }
    if (movingLedge) {
      DropFromLedge();
    } else if (state == +PlayerState::LEDGE_GRAB) {
      const int q = Quadrant(bodyHeading);
      const int32_t dx = kOctantStep[2 * q][0], dy = kOctantStep[2 * q][1];
      const int32_t point[3] = {physPos[0] - dx * kLedgeBack, physPos[1] - dy * kLedgeBack,
                                physPos[2] + kLedgeAbove};
      BoxContact contact = {};
      if (!FindLedge(point, dx, dy, &contact) || contact.hit != 1) {
        for (int i = 0; i < 3; ++i) physPos[i] = before[i];
        DropFromLedge();
      }
    }
    return;
  }
  // Otherwise, a carried position inside geometry is pushed out and the floor is probed again.
  if (!IsPositionFree(physPos) && PushOutOfBoxes()) ReprobeFloor();
}

// Finds the first armed floor trap within 20 of his height whose level record's zone holds him.
// Traps whose record index falls outside the list are skipped.
void CActorPlayer::StepFloorTraps() {
  CFloorTrapTarget* found = nullptr;
  CGameObject* foundObject = nullptr;
  int32_t recordCount = 0;
  LevelRecord* records = world != nullptr ? world->Records(&recordCount) : nullptr;
  const int32_t traps = world != nullptr ? world->FloorTrapCount() : 0;
  for (int32_t i = 0; i < traps && found == nullptr; ++i) {
    CFloorTrapTarget* trap = world->FloorTrapAt(i);
    if (trap == nullptr || !trap->IsArmed() || std::abs(int64_t{trap->TrapZ()} - z) > kTrapHeight) continue;
    const int32_t r = trap->TrapRecord();
    if (records == nullptr || r < 0 || r >= recordCount || !world->IsInZone(&records[r], x, y, 0)) continue;
    found = trap;
    foundObject = dynamic_cast<CGameObject*>(trap);
  }
  // Entering and leaving each change the footprints, the animation speed (128 inside, 256 outside)
  // and bit 8 of heroFlags once, on the frame he crosses.
  if (found != nullptr && trapZone == nullptr) {
    if (world != nullptr) world->SetFootprintStyle(-1, 158, 30);
    animSpeed = 128;
    heroFlags |= 8;
    inFloorTrap = 1;
  } else if (found == nullptr && trapZone != nullptr) {
    if (world != nullptr) world->SetFootprintStyle(30, 159, 10);
    animSpeed = 256;
    heroFlags &= ~8u;
    inFloorTrap = 0;
  }
  trapZone = found;
  floorTrap = foundObject;
  if (found == nullptr) return;
  // A sprung trap holsters a drawn weapon and deals 2 on every frame it stays sprung.
  if (found->IsSprung()) {
    if (actionMode == ACTION_WEAPON) {
      SetState(PlayerState::STAND);
      HolsterWeapon();
      if (world != nullptr) world->RefreshHud();
      actionMode = ACTION_NONE;
      inCombat = 0;
    }
    TakeDamage(Harm{2}, DAMAGE_FLOOR_TRAP);
  }
  // Inside a trap, the trap speed is set again each frame. While boost frames remain, he runs at
  // 204 with the trap bit cleared, using up one frame each time. The speed also feeds the caps:
  // 128 gives a default cap of 20864.
  if (jumpBoostFrames > 0) {
    animSpeed = 204;
    heroFlags &= ~8u;
    inFloorTrap = 0;
    --jumpBoostFrames;
  } else {
    animSpeed = 128;
    heroFlags |= 8;
    inFloorTrap = 1;
  }
}

// The pushes add to acceleration, then position and velocity are integrated. Props and caps adjust
// the result, enemies push him, and then the collision move runs, followed by the floor and edge
// checks.
void CActorPlayer::StepMotion() {
  ApplyPushZones();
  ApplyPendingPush();
  // In a wall grab, gravity is replaced: kWallGrabLift while stateTimer is under 21, and nothing
  // after that.
  if (state == +PlayerState::WALL_GRAB) acceleration[2] = stateTimer < 21 ? kWallGrabLift : 0;
  // Integration.
  const int32_t dt = world != nullptr ? world->GetTimeScale() : kMetre;
  int32_t p[3], v[3];
  for (int i = 0; i < 3; ++i) {
    const int32_t adt = Mul(acceleration[i], dt);
    // Constant-acceleration step: the position moves by v dt + a dt²/2, and the velocity by a dt.
    p[i] = physPos[i] + Mul(velocity[i], dt) + Mul(adt, dt) / 2;
    v[i] = velocity[i] + adt;
  }
  HoldOnProps(p, v);
  int32_t cap = DampAndCapSpeed(p, v);
  // The cap just computed is handed to the enemy push-out.
  if (state != +PlayerState::STAND && state != +PlayerState::ROOT_MOTION_MOVE) PushOutOfEnemies(p, v, cap);
  // The collision move.
  const int32_t old[3] = {physPos[0], physPos[1], physPos[2]};
  MoveTo(p, v);
  onGround = OnFloor() ? 1 : 0;
  HoldAtEdge(old);
  RideFloorBox();
  AnswerFloorBox(old);
  // Wall faces.
  ledgeProbe[0] = ledgeProbe[1] = -1;
  if (blockAxis == BLOCK_Y_KEPT || blockAxis == BLOCK_X_KEPT) ProbeWallFaces(physPos);
}

// Push zones: every active trigger box whose zone, widened by 0.45 m across
// and 1.8 m downwards, holds him pushes him along its direction.
void CActorPlayer::ApplyPushZones() {
  // Every active zone that holds him adds its push, so overlapping zones sum. A zone with nonzero
  // strength also calls HitReaction and sets forceFlag.
  forceFlag = 0;
  for (int32_t i = 0, n = world != nullptr ? world->ObjectCount(LIST_TRIGGERS) : 0; i < n; ++i) {
    const auto* box = static_cast<const CTriggerBox*>(world->ObjectAt(LIST_TRIGGERS, i));
    if (box == nullptr || (box->Flags() & kObjectActive) == 0) continue;
    const int32_t* zone = box->zone;
    // zone holds min and max pairs for x, y and z. The test widens x and y both ways but only
    // lowers the bottom, so nothing above the top catches him.
    if (physPos[0] < zone[0] - kPushZoneWiden || physPos[0] > zone[1] + kPushZoneWiden ||
        physPos[1] < zone[2] - kPushZoneWiden || physPos[1] > zone[3] + kPushZoneWiden ||
        physPos[2] < zone[4] - kPushZoneBelow || physPos[2] > zone[5])
      continue;
    const int32_t d = box->direction & 4095;
    acceleration[0] += static_cast<int32_t>(int64_t{Sin(d)} * box->strength >> 12);
    acceleration[1] -= static_cast<int32_t>(int64_t{Cos(d)} * box->strength >> 12);
    if (box->strength != 0) {
      HitReaction(0, 0);
      forceFlag = 1;
    }
  }
}

// A pending push turns him to face where it came from and pushes him away.
void CActorPlayer::ApplyPendingPush() {
  // -1 means no push. A push is used once, then cleared, and he turns to face the reverse of its
  // direction.
  if (pushDirection != -1) {
    const int32_t d = pushDirection & 4095;
    bodyHeading = desiredHeading = (d + 2048) & 4095;
    acceleration[0] += Sin(d) * kPushAcceleration >> 12;
    acceleration[1] -= Cos(d) * kPushAcceleration >> 12;
    pushDirection = -1;
  }
}

// Hanging from props: he keeps his height beyond the pole's or bar's ends,
// and drops from a top hold that has sunk too far below the hand point.
void CActorPlayer::HoldOnProps(int32_t (&p)[3], int32_t (&v)[3]) {
  if ((state == +PlayerState::POLE_CLIMB || state == +PlayerState::BAR_CLIMB) && attachedProp != nullptr &&
      attachedProp->ListId() == LIST_PROPS) {
    const auto* prop = static_cast<const CProp*>(attachedProp);
    // On a pole or bar the new height is kept only while it stays below the top and his 1.8 m span
    // reaches above the bottom. Outside that range he stays at the old height.
    if (!(p[2] < prop->topZ && int64_t{p[2]} + kProbeHeight > prop->bottomZ)) p[2] = physPos[2];
  }
  if (state == +PlayerState::TOP_HOLD || state == +PlayerState::TOP_CLIMB) {
    // below is how far the new position sits under the hang point. Under 2.5 m he keeps his old
    // height; at 10.8 m or more he falls with velocity zeroed and lets go of the prop.
    const int64_t below = int64_t{propHangPos[2]} - p[2];
    if (below < kHangFloor) p[2] = physPos[2];
    if (below >= kHangFall) {
      for (int32_t& w : v) w = 0;
      SetAnimation(+HeroAnim::FALL, kLoopFlags);
      SetState(PlayerState::FALL);
      fallStartZ = p[2];
      attachedProp = nullptr;
    }
  }
}

// Speed caps and the states' damping of the new velocity; the cap.
int32_t CActorPlayer::DampAndCapSpeed(const int32_t (&p)[3], int32_t (&v)[3]) {
  // Caps scale with animSpeed. At 256 they are 41728 by default, 20736 running, 10240 walking or
  // on a beam, and 2560 holding a block.
  int32_t cap = animSpeed * 163;
  if (RunningGroup(state)) cap = animSpeed * 81;
  if (WalkingGroup(state) || state == +PlayerState::BEAM_BALANCE) cap = animSpeed * 40;
  if (state == +PlayerState::BLOCK_HOLD) cap = animSpeed * 10;
  const int32_t animation = CurrentAnimation(this);
  switch (state) {
    case +PlayerState::STAND:
    case +PlayerState::GUARD_DODGE:
    case +PlayerState::ROOT_MOTION_SPARE:
      // Standing and these root-motion states zero the integrated velocity.
      v[0] = v[1] = v[2] = 0;
      break;
    case +PlayerState::CARRY_STAND:
      v[0] /= 2;
      v[1] /= 2;
      break;
    case +PlayerState::JUMP:
      // The jump keeps fallStartZ at the highest point reached and loses a sixteenth of its
      // horizontal speed each frame.
      if (p[2] > fallStartZ) fallStartZ = p[2];
      v[0] = v[0] * 15 / 16;
      v[1] = v[1] * 15 / 16;
      break;
    case +PlayerState::LANDING:
      if (animation == +HeroAnim::LAND_MOVING) {
        v[0] /= 2;
        v[1] /= 2;
      } else if (animation == +HeroAnim::CRAWL) {
        v[0] = v[0] * 3 / 4;
        v[1] = v[1] * 3 / 4;
      } else {
        // Other landings stop him. A moving landing keeps half its speed, a crawl three quarters.
        v[0] = v[1] = 0;
      }
      v[2] = 0;
      break;
    case +PlayerState::BUMPED:
      v[0] = v[0] * 3 / 4;
      v[1] = v[1] * 3 / 4;
      break;
    default:
      break;
  }
  // Only horizontal speed is capped. The direction is kept, with both components scaled by cap
  // over speed.
  const int64_t speed2 = int64_t{v[0]} * v[0] + int64_t{v[1]} * v[1];
  if (cap >= 0 && speed2 > int64_t{cap} * cap) {
    // The root of the full square: dropping its low bits first would make the
    // speed come out short and leave the scaled speed above the cap.
    const int64_t speed = FixedSqrt(speed2) >> 8;
    if (speed > 0) {
      v[0] = static_cast<int32_t>(int64_t{v[0]} * cap / speed);
      v[1] = static_cast<int32_t>(int64_t{v[1]} * cap / speed);
    }
  }
  return cap;
}

// The edge hold: running or walking off an edge he steps down onto a floor
// near below ahead, or, running, is held back at the edge twice; carrying or
// pushing he stays where he was.
void CActorPlayer::HoldAtEdge(const int32_t (&old)[3]) {
  // The edge hold applies only when the move left him off the ground.
  if (!onGround) {
    const bool walking = state == +PlayerState::RUN || state == +PlayerState::COMBAT_RUN;
    const bool running = RunningGroup(state) && state != +PlayerState::TIMED_CARRY_RUN;
    if (walking || running) {
      const int q = Quadrant(bodyHeading);
      // The spot ahead is 0.183 m walking or 0.275 m running, along his quadrant. A floor found
      // from 1.8 m above that spot, no more than 1.58 m below his feet, takes him there along with
      // its floor fields.
      const int32_t step = walking ? kWalkStep : kRunStep;
      const int32_t ax = physPos[0] + kOctantStep[2 * q][0] * step;
      const int32_t ay = physPos[1] + kOctantStep[2 * q][1] * step;
      const int32_t f = ProbeFloor(ax, ay, physPos[2] + kProbeHeight);
      if (f != kNoFloor && int64_t{physPos[2]} - f <= kStepDownReach) {
        physPos[0] = ax;
        physPos[1] = ay;
        physPos[2] = f;
        floorZ = f;
        floorKind = probeHit.kind;
        floorTriangle = probeHit.triangle;
        floorBox = probeHit.box;
        onGround = 1;
      } else if (running) {
        // Running off with no floor, he is held at the old position while stepDownCount is 1 or 2.
        // When it reaches 3 the count resets and he goes over.
        ++stepDownCount;
        if (stepDownCount <= 2) {
          for (int i = 0; i < 3; ++i) physPos[i] = old[i];
          floorZ = physPos[2];
          floorKind = kHitNone;
          floorTriangle = nullptr;
          floorBox = nullptr;
          onGround = 1;
        } else {
          stepDownCount = 0;
        }
      }
    } else if (state == +PlayerState::CARRY_WALK || state == +PlayerState::BLOCK_PUSH ||
               state == +PlayerState::BLOCK_PULL) {
      for (int i = 0; i < 3; ++i) physPos[i] = old[i];
    }
  }
}

// The ridden element follows what he stands on: a box element, or none once
// he stands on the level's own ground (a moving platform he has stepped off
// carries him no more).
void CActorPlayer::RideFloorBox() {
  if (state != +PlayerState::WALL_GRAB && state != +PlayerState::WALL_CLIMB &&
      state != +PlayerState::WALL_SLIDE && onGround) {
    // A new box element stores its minimum corner as the baseline StepRidingBox measures from.
    // Staying on the same box keeps the old baseline.
    if (floorKind == kHitBox && floorBox != nullptr && ridingBox != floorBox) {
      ridingBox = floorBox;
      ridingBoxPos[0] = floorBox->minX;
      ridingBoxPos[1] = floorBox->minY;
      ridingBoxPos[2] = floorBox->minZ;
    } else if (floorKind == kHitTriangle) {
      ridingBox = nullptr;
    }
  }
}

// What the box element he stands on asks: the timed floor traps him, a beam
// takes him (or holds him back while he carries or pushes).
void CActorPlayer::AnswerFloorBox(const int32_t (&old)[3]) {
  if (onGround && floorKind == kHitBox && floorBox != nullptr) {
    const int32_t boxKind = floorBox->kind;
    // The timer floor traps him once. On entry the velocity and timer are cleared, and a prompt is
    // centred for a width of 200 at a quarter of the frame height. Nothing repeats while he is
    // already trapped.
    if (boxKind == kBoxKindTimer) {
      if (state != +PlayerState::TRAP_FLOOR) {
        stateTimer = 0;
        for (int32_t& w : velocity) w = 0;
        SetAnimation(CurrentAnimation(this) == +HeroAnim::TRAP_FLOOR_JUMP ? +HeroAnim::TRAP_FLOOR_SHAKE
                                                                          : +HeroAnim::TRAP_FLOOR,
                     kLoopFlags);
        SetState(PlayerState::TRAP_FLOOR);
        if (world != nullptr)
          world->ShowPrompt((world->FrameWidth() - 200) / 2, world->FrameHeight() / 4, kPromptTimerGauge, 0);
      }
    } else if (boxKind == kBoxKindBeam) {
      if (state == +PlayerState::CARRY_WALK || state == +PlayerState::BLOCK_PUSH ||
          state == +PlayerState::BLOCK_PULL) {
        for (int i = 0; i < 3; ++i) physPos[i] = old[i];
      } else {
        StepOnBeam(floorBox);
      }
    } else if (boxKind == kBoxKindPlatformPad) {
      // The moving platforms' pads come with the platform props; none is in
      // reach until then.
      nearPlatform = nullptr;
    }
    // On any other floor an active platform would stop here; the moving
    // platforms come with their props.
    if (boxKind != kBoxKindBeam) StepOnBeam(floorBox);
  } else if (onGround) {
    // On ground that is not a box element, StepOnBeam gets null.
    StepOnBeam(nullptr);
  }
}

void CActorPlayer::StepCatches() {
  const int32_t s = state;
  // A ledge below is tried only when none is caught ahead.
  if (s == +PlayerState::JUMP || s == +PlayerState::WALL_CLIMB || s == +PlayerState::FINISHER_LEAP) {
    if (!CatchLedgeAhead()) CatchLedgeBelow();
  }
  if (s == +PlayerState::JUMP || s == +PlayerState::FALL || s == +PlayerState::VAULT ||
      s == +PlayerState::THROWN_UP) {
    // Each grab attempt runs in turn in the same frame. The climb zone, checked last, switches him
    // to ZONE_CLIMB_IDLE.
    TryGrabRope();
    TryGrabProp();
    StartScriptedSequence();
    TryGrabClimbProp();
    if (IsInMoveZone(2)) {
      SetAnimation(+HeroAnim::CLIMB_IDLE, kLoopFlags);
      SetState(PlayerState::ZONE_CLIMB_IDLE);
    }
  }
}

// Remembers the last free position and heading. When he is blocked and a push-out is allowed, he
// is pushed out or put back at the last free spot. Then the heading, floor, ridden box and block
// axis are reset to match.
void CActorPlayer::StepFreePosition() {
  if (IsPositionFree(physPos)) {
    for (int i = 0; i < 3; ++i) lastFreePos[i] = physPos[i];
    lastFreeHeading = bodyHeading;
    return;
  }
  if (!CanBePushedOut()) return;
  if (PushOutOfBoxes() && IsPositionFree(physPos)) {
    for (int i = 0; i < 3; ++i) lastFreePos[i] = physPos[i];
    lastFreeHeading = bodyHeading;
  } else {
    for (int i = 0; i < 3; ++i) physPos[i] = lastFreePos[i];
    bodyHeading = lastFreeHeading;
  }
  desiredHeading = bodyHeading;
  ReprobeFloor();
  if (state != +PlayerState::WALL_GRAB && state != +PlayerState::WALL_CLIMB &&
      state != +PlayerState::WALL_SLIDE)
    ridingBox = onGround && floorKind == kHitBox ? floorBox : nullptr;
  blockAxis = BLOCK_FREE;
}

// Sets the display position in level units: the physical position plus the animation's root offset
// turned to the heading, except where noRoot keeps him on the physical spot.
void CActorPlayer::PlaceDisplay() {
  const int32_t animation = CurrentAnimation(this);
  int32_t ox = 0, oy = 0, oz = 0;
  GetRotatedRootOffset(&ox, &oy, bodyHeading, 32);
  const bool noRoot = animation == +HeroAnim::BEAM_STAND || animation == +HeroAnim::SWAY_CENTRE ||
                      animation == +HeroAnim::IN_PLACE || state == +PlayerState::CRAWL ||
                      state == +PlayerState::DEAD || state == +PlayerState::SCRIPT_DEAD ||
                      (state >= +PlayerState::ITEM_AIM && state <= +PlayerState::ITEM_PLACE) ||
                      rootMotionFrame;
  if (noRoot) ox = oy = 0;
  int32_t base[3] = {physPos[0], physPos[1], physPos[2]};
  if (state == +PlayerState::STEP_UP && !animEnded) {
    for (int i = 0; i < 3; ++i) base[i] = takeOffPos[i];
  }
  // A bone's offset: its position in the pose (model space, centimetres)
  // turned to the body's heading.
  int32_t bone[3] = {};
  // Bone 10 is used for the turn-around, and bone 2 on props and poles. The bone's turned offset
  // is subtracted, so that bone stays on the anchor: the hang point for props, and its x and y for
  // poles.
  const int32_t boneNumber =
      animation == +HeroAnim::TURN_AROUND ? 10
      : (state >= +PlayerState::PROP_GRIP && state <= +PlayerState::PROP_LEDGE_THROW) ||
              state == +PlayerState::POLE_HOLD || state == +PlayerState::POLE_CLIMB
          ? 2
          : -1;
  const bool boneFound = boneNumber >= 0 && GetBonePosition(boneNumber, bone);
  if (boneFound) RotateVector2D(bone, bodyHeading);
  if (animation == +HeroAnim::TURN_AROUND && boneFound) {
    ox = -bone[0];
    oy = -bone[1];
  } else if (state >= +PlayerState::PROP_GRIP && state <= +PlayerState::PROP_LEDGE_THROW && boneFound) {
    for (int i = 0; i < 3; ++i) base[i] = propHangPos[i];
    ox = -bone[0];
    oy = -bone[1];
    oz = -bone[2];
  } else if ((state == +PlayerState::POLE_HOLD || state == +PlayerState::POLE_CLIMB) && boneFound) {
    base[0] = propHangPos[0];
    base[1] = propHangPos[1];
    ox = -bone[0];
    oy = -bone[1];
  } else if (animation == +HeroAnim::TOP_CLIMB || animation == +HeroAnim::BAR_HANG) {
    // Top climb and bar hang pull him back 135 on the axis the octant step does not move along.
    const int o = (bodyHeading + 256) >> 9 & 7;
    if (kOctantStep[o][0] == 0) {
      ox -= 135;
    } else {
      oy -= 135;
    }
  }
  x = FixedToLevel(base[0]) + ox;
  y = FixedToLevel(base[1]) + oy;
  z = FixedToLevel(base[2]) + oz;
}

int CActorPlayer::Update() {
  // 1.
  for (int i = 0; i < 3; ++i) framePos[i] = physPos[i];
  // 2.
  if (state != +PlayerState::FINISHER_LEAP && state != +PlayerState::COUNTER_WINDOW && world != nullptr)
    world->SetTimeScale(100, 1);
  // 3.
  if (weaponRequest == 1 && !IsWeaponDrawn()) weaponRequest = 0;
  nearPlatform = nullptr;
  HideAttachment(0);
  // 4. The rope the hero lays out.
  StepLaidRope();
  // 5.
  if (health < 1 && !StateIn(state, {PlayerState::KNOCKED_OUT, PlayerState::DYING, PlayerState::DEAD,
                                     PlayerState::SCRIPT_DEAD})) {
    // With no health left outside these states he dies: on the ground through DYING with DIE, in
    // the air straight to DEAD.
    if (onGround) {
      SetAnimation(+HeroAnim::DIE, kLoopFlags);
      SetState(PlayerState::DYING);
    } else {
      EnterDead();
    }
  }
  // 6.
  if (state == +PlayerState::JUMP) {
    // jumpGrace holds 15 while he jumps and counts down afterwards, so it shows how recently the
    // jump ended.
    jumpGrace = 15;
  } else if (jumpGrace > 0) {
    --jumpGrace;
  }
  // 7.
  animEnded = AdvanceAnimation(1, 0) != 0 ? 1 : 0;
  // 8.
  StepRidingBox();
  // 9.
  if (IsCombatState(previousState) && state == +PlayerState::STAND &&
      (!onGround || floorKind != kHitTriangle ||
       (floorTriangle != nullptr && floorTriangle->normal.z > kFlatFloorNormal))) {
    // On leaving combat for STAND, velocity is zeroed unless he stands on a level triangle whose
    // normal z is at most kFlatFloorNormal.
    for (int32_t& w : velocity) w = 0;
  }
  // 10.
  CombatUpdate();
  // 11. Root motion.
  rootMotionFrame = 0;
  // Root-motion states replace velocity with the root delta turned to the heading and clear
  // acceleration. StopBeforeDrop then runs on that velocity.
  if (RootMotionState(state, CurrentAnimation(this))) {
    int32_t rx = 0, ry = 0;
    RotateScaleOffset(&rx, &ry, bodyHeading, rootDelta[0], rootDelta[1], 32);
    velocity[0] = LevelToFixed(rx);
    velocity[1] = LevelToFixed(ry);
    velocity[2] = 0;
    for (int32_t& a : acceleration) a = 0;
    rootMotionFrame = 1;
    StopBeforeDrop();
  }
  // 12. A knock-back turns him away from its source and pushes him along
  // that heading by the source's force (a blade's strength) x 0.16.
  if (knockPending) {
    if (knockSource != nullptr) {
      bodyHeading = desiredHeading = (knockSource->Heading() + 2048) & 4095;
      const auto* blade = dynamic_cast<const CPendulumBlade*>(knockSource);
      // Only a pendulum blade carries a force; other sources turn him without pushing.
      const int64_t push = blade != nullptr ? int64_t{blade->strength} * kKnockPerForce : 0;
      acceleration[0] += static_cast<int32_t>(push * Sin(bodyHeading) >> 12);
      acceleration[1] -= static_cast<int32_t>(push * Cos(bodyHeading) >> 12);
    }
    knockPending = 0;
    knockSource = nullptr;
  }
  // 13.
  CheckHeldCeiling();
  // 14.
  StepFloorTraps();
  // 15.
  standFrames = StandingGroup(state) ? standFrames + 1 : 0;
  // Each counter counts the consecutive frames in its group and drops to zero on leaving it.
  walkFrames = WalkingGroup(state) ? walkFrames + 1 : 0;
  runFrames = RunningGroup(state) ? runFrames + 1 : 0;
  // 16.
  if (MovesPhysically(state)) StepMotion();
  // 17.
  StepCatches();
  // 18. The body turns to the midpoint of its heading and the desired one.
  bodyHeading = TurnHeading(bodyHeading, desiredHeading);
  // 19.
  StepFreePosition();

  // Each state's own update. The first handler that takes the state ends the chain.
  GroundUpdate() || AirUpdate() || ClimbUpdate() || ObjectUpdate() || PoleUpdate() || BossUpdate() ||
      SpecialUpdate() || RopeUpdate();

  // After the state's case: the display position, limits, shadow, heading.
  PlaceDisplay();
  // Placed after the state's case, so the display follows whatever state it left.
  ApplyMovementLimits();
  if (world != nullptr) {
    const int32_t animation = CurrentAnimation(this);
    // The shadow is placed from 180 above his display height, except in the sway animations.
    const int32_t from =
        animation >= +HeroAnim::SWAY_RIGHT && animation <= +HeroAnim::SWAY_CENTRE ? z : z + 180;
    PlaceShadow(x, y, from);
  }
  const int32_t animation = CurrentAnimation(this);
  if ((state >= +PlayerState::BLOCK_HANG && state <= +PlayerState::BLOCK_WALK) ||
      In(animation,
         {+HeroAnim::CLIMB_IDLE, +HeroAnim::CLIMB_MOVE, +HeroAnim::TOP_CLIMB, +HeroAnim::BAR_HANG})) {
    // Climbing and block states face a quarter turn from the camera heading; all others face the
    // body heading.
    heading = ((world != nullptr ? world->CameraHeading() : 0) + 1024) & 4095;
  } else {
    heading = bodyHeading;
  }
  // KeepOnCircle runs only while he moves horizontally on a steered path.
  if (pathSteering && (velocity[0] != 0 || velocity[1] != 0)) KeepOnCircle();
  // The weapon trail follows the blade while an attack animation plays.
  AddWeaponTrailEdge();
  // The glows by state, and the two trails at bones 4 and 3.
  if (world != nullptr) {
    const int32_t camera = world->CameraHeading();
    // The vault animations pick glow 1 or 0. A wall grab with the body a quarter or three quarters
    // of a turn from the camera picks 2 or 3. Anything else stops the glow.
    if (state == +PlayerState::VAULT &&
        (animation == +HeroAnim::VAULT || animation == +HeroAnim::VAULT_SHORT)) {
      world->StartGlow(animation == +HeroAnim::VAULT ? 1 : 0, this);
    } else if (state == +PlayerState::WALL_GRAB && bodyHeading == ((camera + 1024) & 4095)) {
      world->StartGlow(2, this);
    } else if (state == +PlayerState::WALL_GRAB && bodyHeading == ((camera + 3072) & 4095)) {
      world->StartGlow(3, this);
    } else {
      world->StopGlow();
    }
    int32_t bone[3];
    GetBonePosition(4, bone);
    world->UpdateTrailA(bone[0], bone[1], bone[2], heading);
    GetBonePosition(3, bone);
    world->UpdateTrailB(bone[0], bone[1], bone[2], heading);
  }
  // State and health go to the log only when they change.
  if (state != loggedState) {
    loggedState = state;
    if (world != nullptr) world->LogHeroState(state, x, y, z);
  }
  if (health != loggedHealth) {
    loggedHealth = health;
    if (world != nullptr) world->LogHeroHealth(health);
  }
  return 0;
}
