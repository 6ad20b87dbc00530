// The hero on climbing props and in climbing zones: poles, the slide line
// with its balance gauge and the hang at its end, the trap floor he must
// jump off, hanging on and standing on climbable blocks, climbing zones,
// tops and hang bars, the hand-over-hand move under a ceiling and the
// rotating beam. (The jump off a wall has its update with the wall states.)
#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/prop.h"
#include "world/objects/prop_kinds.h"

namespace {

// 16.16 metres (a frame for speeds).
constexpr int32_t kHoldClimbSpeed = 15728;  // 0.24
constexpr int32_t kPoleJump = 45875;        // 0.7
constexpr int32_t kPoleJumpUp = 9961;       // 0.15
constexpr int32_t kPoleSlide = -11796;      // 0.18 down
constexpr int32_t kTopJumpUp = 16602;       // 0.25
constexpr int32_t kTrapJump = 29491;        // 0.45
constexpr int32_t kTrapJumpUp = 22937;      // 0.35
constexpr int32_t kBlockHangDrop = 170393;  // 2.6
constexpr int32_t kVaultLift = 76020;       // 1.16
constexpr int32_t kStraightUp = 15291;      // 0.23
constexpr int32_t kCeilingSpeed = 20316;    // 0.31
constexpr int32_t kCeilingHang = 26214;     // 0.4
constexpr int32_t kCeilingProbe = 117964;   // 1.8
constexpr int32_t kCeilingFall = 117964;    // 1.8
constexpr int32_t kDropForward = 78643;     // 1.2
constexpr int32_t kDropSpeed = 9830;        // 0.15
constexpr int32_t kDropUp = 45875;
constexpr int32_t kTurningBeamJump = 29491;  // 0.45
constexpr int32_t kTurningBeamJumpUp = 45875;
constexpr int32_t kMetreStep = 65536;

// Gauge magnitude at which SlideInput throws him off the line. It lies beyond the ±6000 far-sway
// bands, so the far poses always show before he falls.
constexpr int32_t kSwayFall = 10000;
// PromptTimer value at which the slide-end hang and the trap floor give up and drop him.
constexpr int32_t kPromptGiveUp = 50;
constexpr int32_t kPromptTimerKind = 4096;
constexpr int32_t kPromptIcon = 6;
// The whoosh of a pole slide.
constexpr int32_t kSoundPoleSlide = 12;

// --- the slide line -------------------------------------------------------------------

int32_t SwayAnimation(int32_t g) {
  if (g <= -6000) return +HeroAnim::SWAY_FAR_LEFT;
  if (g > 6000) return +HeroAnim::SWAY_FAR_RIGHT;
  if (g <= -2000) return +HeroAnim::SWAY_LEFT;
  if (g >= 2001) return +HeroAnim::SWAY_RIGHT;
  return +HeroAnim::SWAY_CENTRE;
}

}  // namespace

// The pole, bar, slide and hold states' cases and the steps they share,
// which work on the hero's own data.
struct CActorPlayer::PoleStates {
  static void SetIfOther(CActorPlayer& hero, int32_t animation);
  static void Fall(CActorPlayer& hero);
  static bool Diagonal(const CActorPlayer& hero);
  static void JumpToward(CActorPlayer& hero, int32_t h, int32_t speed, int32_t up);
  static void Vault(CActorPlayer& hero);
  static void PoleHoldInput(CActorPlayer& hero, const HeroInput& in);
  static void Land(CActorPlayer& hero);
  static void PoleHoldUpdate(CActorPlayer& hero);
  static void PoleClimbInput(CActorPlayer& hero, const HeroInput& in);
  static void PoleClimbUpdate(CActorPlayer& hero);
  static void ShowTimerPrompt(CActorPlayer& hero);
  static void ClearPrompt(CActorPlayer& hero);
  static void SlideInput(CActorPlayer& hero, const HeroInput& in);
  static void SlideEndInput(CActorPlayer& hero, const HeroInput& in);
  static void TrapFloorInput(CActorPlayer& hero, const HeroInput& in);
  static bool BlockGivesWay(const CActorPlayer& hero);
  static void BlockHangInput(CActorPlayer& hero, const HeroInput& in);
  static void BlockTopInput(CActorPlayer& hero, const HeroInput& in);
  static void ZoneClimbInput(CActorPlayer& hero, const HeroInput& in);
  static void TopInput(CActorPlayer& hero, const HeroInput& in);
  static void HoldClimbInput(CActorPlayer& hero, const HeroInput& in, bool down);
  static void HoldClimbUpdate(CActorPlayer& hero, int32_t holdState);
  static void BarInput(CActorPlayer& hero, const HeroInput& in);
  static void CeilingMove(CActorPlayer& hero, const HeroInput& in);
  static void CeilingInput(CActorPlayer& hero, const HeroInput& in);
  static void DropOffUpdate(CActorPlayer& hero);
  static void BeamInput(CActorPlayer& hero, const HeroInput& in);
  static void BeamUpdate(CActorPlayer& hero);
  static void Again(CActorPlayer& hero, int32_t animation);
};

// Setting an animation restarts it, so per-frame callers use this to leave a running loop alone
// and switch only on a real change.
void CActorPlayer::PoleStates::SetIfOther(CActorPlayer& hero, int32_t animation) {
  if (CurrentAnimation(&hero) != animation) hero.SetAnimation(animation, kLoopFlags);
}

// Zeroing velocity first means StartFalling begins from rest rather than carrying the hold's climb
// or slide speed.
void CActorPlayer::PoleStates::Fall(CActorPlayer& hero) {
  for (int32_t& v : hero.velocity) v = 0;
  hero.StartFalling();
}

// A missing world counts as no diagonal, so the branches that test it fall back to the
// straight-input case.
bool CActorPlayer::PoleStates::Diagonal(const CActorPlayer& hero) {
  return hero.World() != nullptr && hero.World()->PadDiagonalHeld();
}

// Off a hold toward the input heading at a speed, with a lift.
void CActorPlayer::PoleStates::JumpToward(CActorPlayer& hero, int32_t h, int32_t speed, int32_t up) {
  // Both headings are set so the body faces the jump at once. AlongHeading fills only the
  // horizontal part, and the lift then overwrites velocity[2].
  hero.bodyHeading = hero.desiredHeading = h;
  AlongHeading(h, speed, hero.velocity);
  hero.velocity[2] = up;
  hero.LeaveHold(+HeroAnim::JUMP, false);
}

void CActorPlayer::PoleStates::Vault(CActorPlayer& hero) {
  // Raised by kVaultLift before the vault animation starts, so the vault plays from above the edge
  // he was at.
  hero.physPos[2] += kVaultLift;
  hero.PlayVaultAnimation();
  hero.SetState(PlayerState::VAULT);
}

// --- poles ----------------------------------------------------------------------------

void CActorPlayer::PoleStates::PoleHoldInput(CActorPlayer& hero, const HeroInput& in) {
  // Velocity and acceleration are cleared every frame, so a pole holds him still with no gravity.
  // Only the branches below give him motion for this frame.
  for (int i = 0; i < 3; ++i) hero.velocity[i] = hero.acceleration[i] = 0;
  if (in.moveInput) {
    JumpToward(hero, in.heading, kPoleJump, kPoleJumpUp);
    return;
  }
  const int32_t animation = CurrentAnimation(&hero);
  // The range test relies on the grab-to-slide-end animations having consecutive values. While any
  // of them plays he slides down at a fixed rate and input is ignored.
  if (animation >= +HeroAnim::POLE_GRAB && animation <= +HeroAnim::POLE_SLIDE_END) {
    // The whoosh starts only on an animation's first frame and only if not already playing, so it
    // is not stacked every frame.
    if (hero.Anim() != nullptr && hero.Anim()->time == 0 && hero.World() != nullptr &&
        !hero.World()->IsSoundPlaying(kSoundPoleSlide))
      hero.World()->PlaySound(kSoundPoleSlide);
    hero.velocity[2] = kPoleSlide;
    return;
  }
  // Up or down is checked only after the jump and the slide, so climbing never interrupts them.
  if (in.Held(GAME_ACTION_UP) || in.Held(GAME_ACTION_DOWN)) {
    hero.velocity[2] = in.Held(GAME_ACTION_UP) ? kHoldClimbSpeed : -kHoldClimbSpeed;
    hero.SetAnimation(+HeroAnim::POLE_CLIMB, kLoopFlags);
    hero.SetState(PlayerState::POLE_CLIMB);
  }
}

void CActorPlayer::PoleStates::Land(CActorPlayer& hero) {
  hero.velocity[2] = 0;
  hero.SetAnimation(+HeroAnim::LAND, kLoopFlags);
  hero.SetState(PlayerState::LANDING);
}

void CActorPlayer::PoleStates::PoleHoldUpdate(CActorPlayer& hero) {
  // Reaching the ground ends the hold from any animation, before the animation-end check.
  if (hero.onGround) {
    Land(hero);
    return;
  }
  if (!hero.animEnded) return;
  const int32_t animation = CurrentAnimation(&hero);
  // The default steps to the next animation value, so grab, slide and slide-end play in order. The
  // branches below override it to loop POLE_HOLD. When the pole is free they keep the hold looping
  // after slide-end or hold. When he is below the hang point he goes straight to the hold.
  // Otherwise slide-end wraps back to POLE_GRAB, so on a non-free pole above the hang point the
  // slide sequence repeats.
  int32_t next = animation + 1;
  if (hero.poleFree) {
    if (animation == +HeroAnim::POLE_SLIDE_END || animation == +HeroAnim::POLE_HOLD)
      next = +HeroAnim::POLE_HOLD;
  } else if (hero.physPos[2] < hero.propHangPos[2]) {
    next = +HeroAnim::POLE_HOLD;
  } else if (animation == +HeroAnim::POLE_SLIDE_END) {
    next = +HeroAnim::POLE_GRAB;
  } else if (animation == +HeroAnim::POLE_HOLD) {
    next = +HeroAnim::POLE_HOLD;
  }
  hero.SetAnimation(next, kLoopFlags);
}

void CActorPlayer::PoleStates::PoleClimbInput(CActorPlayer& hero, const HeroInput& in) {
  // Nothing pressed leaves vertical velocity at zero, so he stops on the pole. PoleClimbUpdate
  // returns him to POLE_HOLD when the climb animation ends.
  for (int i = 0; i < 3; ++i) hero.velocity[i] = hero.acceleration[i] = 0;
  if (in.Held(GAME_ACTION_UP)) {
    hero.velocity[2] = kHoldClimbSpeed;
  } else if (in.Held(GAME_ACTION_DOWN)) {
    hero.velocity[2] = -kHoldClimbSpeed;
  }
}

void CActorPlayer::PoleStates::PoleClimbUpdate(CActorPlayer& hero) {
  if (hero.onGround) {
    hero.SetAnimation(+HeroAnim::LAND, kLoopFlags);
    hero.SetState(PlayerState::LANDING);
    return;
  }
  if (!hero.animEnded) return;
  // Each climb animation moves him one step. At its end the speed is cleared and he is back in
  // POLE_HOLD, so holding up again starts the next step.
  for (int32_t& v : hero.velocity) v = 0;
  hero.SetState(PlayerState::POLE_HOLD);
  hero.SetAnimation(+HeroAnim::POLE_HOLD, kLoopFlags);
}

void CActorPlayer::PoleStates::ShowTimerPrompt(CActorPlayer& hero) {
  CCharacterWorld* w = hero.World();
  // The prompt is placed as a 200-wide box centred across the frame, a quarter of the way down.
  // For a 640×480 frame this gives x = 220, y = 120.
  if (w != nullptr)
    w->ShowPrompt((w->FrameWidth() - 200) / 2, w->FrameHeight() / 4, kPromptTimerKind, kPromptIcon);
}

void CActorPlayer::PoleStates::ClearPrompt(CActorPlayer& hero) {
  if (hero.World() != nullptr) hero.World()->ClearPrompt();
}

void CActorPlayer::PoleStates::SlideInput(CActorPlayer& hero, const HeroInput& in) {
  // Without a world the gauge reads 0, so he stays balanced and the centre sway plays.
  const int32_t g = hero.World() != nullptr ? hero.World()->PromptSway() : 0;
  if (std::abs(g) >= kSwayFall) {
    Fall(hero);
    // Disarming the scripted target and clearing the prompt when he falls stops the slide line
    // from steering him later.
    hero.scriptedArmed = 0;
    ClearPrompt(hero);
    return;
  }
  SetIfOther(hero, SwayAnimation(g));
  // He counts as near the line's end if the scripted flag is already set. Otherwise
  // CheckScriptedTarget gets a chance to set it, and the straight-line distance to scriptedTarget
  // is tested against animSpeed*486.
  bool near = hero.scriptedBytes[1] != 0;
  if (!near) {
    hero.CheckScriptedTarget();
    int64_t squared = 0;
    for (int i = 0; i < 3; ++i) {
      const int64_t d = int64_t{hero.physPos[i]} - hero.scriptedTarget[i];
      // Each squared 16.16 term is shifted down by 16 so the sum stays in 16.16 and cannot
      // overflow 64 bits for in-world distances.
      squared += d * d >> 16;
    }
    near = hero.scriptedBytes[1] != 0 || FixedSqrt(squared) < int64_t{hero.animSpeed} * 486;
  }
  if (!near) {
    int64_t d[3], squared = 0;
    for (int i = 0; i < 3; ++i) {
      // The slide direction is the whole line, start to target, not the hero's current offset.
      // Dividing each component by the line's length keeps only the direction, and multiplying by
      // speed sets the magnitude. For example, a line of (3, 4, 0) metres has length 5, so he
      // moves at 0.6 and 0.8 of speed. A zero-length line gives no motion rather than a division
      // by zero.
      d[i] = int64_t{hero.scriptedTarget[i]} - hero.scriptedStart[i];
      squared += d[i] * d[i] >> 16;
    }
    const int64_t length = FixedSqrt(squared);
    const int64_t speed = int64_t{hero.animSpeed} * 81;
    for (int i = 0; i < 3; ++i) {
      hero.acceleration[i] = 0;
      hero.velocity[i] = length > 0 ? static_cast<int32_t>(d[i] * speed / length) : 0;
    }
    return;
  }
  // stateTimer counts the frames he may spend near the end. Starting from 3 it reaches -1 on the
  // fourth such frame, and he then hangs at the end. A standing jump before then leaps him off.
  --hero.stateTimer;
  if (hero.stateTimer < 0) {
    for (int32_t& v : hero.velocity) v = 0;
    hero.SetAnimation(+HeroAnim::SLIDE_END_HANG, kLoopFlags);
    hero.SetState(PlayerState::SLIDE_END_HANG);
    hero.scriptedArmed = 0;
    ShowTimerPrompt(hero);
    // Only x and y snap to the target. Height is left where the slide brought him.
    hero.physPos[0] = hero.scriptedTarget[0];
    hero.physPos[1] = hero.scriptedTarget[1];
    return;
  }
  if (in.standingJump) {
    for (int i = 0; i < 3; ++i) {
      // The leap launches with propPoint as its velocity, starting from the line's end point
      // wherever he was.
      hero.velocity[i] = hero.propPoint[i];
      hero.physPos[i] = hero.scriptedTarget[i];
    }
    hero.scriptedArmed = 0;
    hero.LeaveHold(+HeroAnim::LEAP, false);
  }
}

void CActorPlayer::PoleStates::SlideEndInput(CActorPlayer& hero, const HeroInput& in) {
  // Without a world the timer reads 0, so the hang never gives up on its own.
  const int32_t timer = hero.World() != nullptr ? hero.World()->PromptTimer() : 0;
  if (timer >= kPromptGiveUp) {
    Fall(hero);
    ClearPrompt(hero);
    return;
  }
  if (!in.jumpIntent) return;
  // A jump from the slide's end hang climbs him up and over into STEP_UP, and the prompt is
  // cleared.
  hero.SetAnimation(+HeroAnim::CLIMB_OVER_HIGH, kLoopFlags);
  hero.SetState(PlayerState::STEP_UP);
  ClearPrompt(hero);
}

void CActorPlayer::PoleStates::TrapFloorInput(CActorPlayer& hero, const HeroInput& in) {
  const int32_t timer = hero.World() != nullptr ? hero.World()->PromptTimer() : 0;
  if (timer >= kPromptGiveUp) {
    Fall(hero);
    // Headings run from 0 to 4095. Adding 512 and shifting by 10 rounds to the nearest quarter
    // turn, and &3 wraps 4096 back to 0. For example, heading 1000 gives q = 1 and heading 3600
    // gives q = 0. Using the even octant entry then shifts him one metre that way, off the trap
    // floor, as he falls.
    const int q = ((hero.bodyHeading + 512) >> 10) & 3;
    hero.physPos[0] += kOctantStep[2 * q][0] * kMetreStep;
    hero.physPos[1] += kOctantStep[2 * q][1] * kMetreStep;
    ClearPrompt(hero);
    return;
  }
  if (!in.jumpIntent) return;
  int32_t v[2];
  AlongHeading(hero.bodyHeading, kTrapJump, v);
  // The jump adds to his current velocity rather than replacing it. The jump animation depends on
  // which trap-floor pose was playing.
  hero.velocity[0] += v[0];
  hero.velocity[1] += v[1];
  hero.velocity[2] += kTrapJumpUp;
  hero.LeaveHold(CurrentAnimation(&hero) == +HeroAnim::TRAP_FLOOR ? +HeroAnim::TRAP_FLOOR_JUMP
                                                                  : +HeroAnim::TRAP_FLOOR_JUMP_AWAY,
                 false);
  ClearPrompt(hero);
}

// --- climbable blocks -----------------------------------------------------------------

// The block he hangs on or stands on is a timed floor (only its stand box
// catches him): it gives way when its own collapse state has passed its
// countdown, whatever the prop's state says.
bool CActorPlayer::PoleStates::BlockGivesWay(const CActorPlayer& hero) {
  // The cast yields null for a missing prop or any other kind of prop, so only a timed floor can
  // give way. The test relies on collapse states at or past COLLAPSE_FALLING meaning the floor is
  // dropping.
  const auto* block = dynamic_cast<const CPropTimedFloor*>(hero.climbProp);
  return block != nullptr && block->floorState >= COLLAPSE_FALLING;
}

void CActorPlayer::PoleStates::BlockHangInput(CActorPlayer& hero, const HeroInput& in) {
  if (BlockGivesWay(hero)) {
    Fall(hero);
    return;
  }
  const bool diagonal = Diagonal(hero);
  // Diagonal input is ignored for moves and climbs on the block. Depending on the branch it either
  // does nothing or falls through to the up/vault step.
  if (in.moveInput && !diagonal) {
    hero.bodyHeading = hero.desiredHeading = in.heading;
    // While still on the climb prop, a move shimmies along the edge with no vertical speed and no
    // gravity. Off the prop, he either settles back into the hang or, if he also wants to jump,
    // vaults.
    if (hero.IsOnClimbProp()) {
      hero.SetAnimation(+HeroAnim::BLOCK_SHIMMY, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_SHIMMY);
      AlongHeading(in.heading, kHoldClimbSpeed, hero.velocity);
      hero.velocity[2] = 0;
      for (int32_t& a : hero.acceleration) a = 0;
    } else if (!in.jumpIntent) {
      hero.SetAnimation(+HeroAnim::BLOCK_HANG, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_HANG);
      for (int i = 0; i < 3; ++i) hero.velocity[i] = hero.acceleration[i] = 0;
    } else {
      Vault(hero);
    }
    return;
  }
  if (!in.standingJump && !diagonal) {
    // A fresh down press lets go. Releasing the stick during a shimmy returns him to the still
    // hang.
    if (in.Pressed(GAME_ACTION_DOWN)) {
      Fall(hero);
    } else if (hero.state == +PlayerState::BLOCK_SHIMMY) {
      hero.SetAnimation(+HeroAnim::BLOCK_HANG, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_HANG);
    }
    return;
  }
  if (hero.IsOnClimbProp()) {
    hero.SetAnimation(+HeroAnim::BLOCK_CLIMB_UP, kLoopFlags);
    hero.SetState(PlayerState::BLOCK_CLIMB_UP);
    // He is raised by kBlockHangDrop here. The end of BLOCK_CLIMB_DOWN in PoleUpdate lowers him by
    // the same amount, so hang height and stand height stay paired.
    hero.physPos[2] += kBlockHangDrop;
  } else {
    Vault(hero);
  }
}

void CActorPlayer::PoleStates::BlockTopInput(CActorPlayer& hero, const HeroInput& in) {
  if (BlockGivesWay(hero)) {
    Fall(hero);
    return;
  }
  const bool diagonal = Diagonal(hero);
  if (in.moveInput && !diagonal) {
    hero.bodyHeading = hero.desiredHeading = in.heading;
    // On top of the block a move walks him across it at climb speed. Vertical velocity is left as
    // it was.
    if (hero.IsOnClimbProp()) {
      hero.SetAnimation(+HeroAnim::SHOVE_OTHER_SIDE, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_WALK);
      AlongHeading(in.heading, kHoldClimbSpeed, hero.velocity);
    } else if (!in.jumpIntent) {
      hero.SetAnimation(+HeroAnim::CLIMB_IDLE, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_STAND);
      for (int32_t& v : hero.velocity) v = 0;
    } else {
      Vault(hero);
    }
    return;
  }
  if (!in.standingJump && !diagonal) {
    // Down climbs him back down to the hang. PoleUpdate finishes that move when the animation
    // ends.
    if (in.Pressed(GAME_ACTION_DOWN)) {
      hero.SetAnimation(+HeroAnim::BLOCK_CLIMB_DOWN, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_CLIMB_DOWN);
    } else if (hero.state == +PlayerState::BLOCK_WALK) {
      hero.SetAnimation(+HeroAnim::CLIMB_IDLE, kLoopFlags);
      hero.SetState(PlayerState::BLOCK_STAND);
    }
    return;
  }
  if (hero.IsOnClimbProp()) {
    // A jump from the top goes straight up with keepCounter set, so jumpValueB is not reset.
    hero.velocity[0] = hero.velocity[1] = 0;
    hero.velocity[2] = kStraightUp;
    hero.LeaveHold(+HeroAnim::CLIMB_MOVE, true);
  } else {
    Vault(hero);
  }
}

// --- climbing zones, tops, bars and ceilings --------------------------------------------

void CActorPlayer::PoleStates::ZoneClimbInput(CActorPlayer& hero, const HeroInput& in) {
  // Leaving the move zone of kind 2 drops him, whatever the input.
  if (!hero.IsInMoveZone(2)) {
    Fall(hero);
    return;
  }
  // Climbing holds him: no gravity while he climbs.
  for (int32_t& a : hero.acceleration) a = 0;
  // With no jump and no diagonal input, down or a move slide him along the zone at climb speed.
  // Releasing everything idles him. A jump or diagonal input instead climbs him up at the end of
  // the function.
  if (!in.standingJump && !Diagonal(hero)) {
    if (in.Held(GAME_ACTION_DOWN)) {
      hero.SetAnimation(+HeroAnim::CLIMB_MOVE, kLoopFlags);
      hero.SetState(PlayerState::ZONE_CLIMB_MOVE);
      hero.velocity[0] = hero.velocity[1] = 0;
      hero.velocity[2] = -kHoldClimbSpeed;
    } else if (in.moveInput) {
      hero.SetAnimation(+HeroAnim::CLIMB_MOVE, kLoopFlags);
      hero.SetState(PlayerState::ZONE_CLIMB_MOVE);
      AlongHeading(in.heading, kHoldClimbSpeed, hero.velocity);
      hero.velocity[2] = 0;
    } else if (hero.state == +PlayerState::ZONE_CLIMB_MOVE) {
      hero.SetAnimation(+HeroAnim::CLIMB_IDLE, kLoopFlags);
      hero.SetState(PlayerState::ZONE_CLIMB_IDLE);
    }
    return;
  }
  hero.SetAnimation(+HeroAnim::CLIMB_MOVE, kLoopFlags);
  hero.SetState(PlayerState::ZONE_CLIMB_MOVE);
  hero.velocity[2] = kHoldClimbSpeed;
}

void CActorPlayer::PoleStates::TopInput(CActorPlayer& hero, const HeroInput& in) {
  for (int32_t& a : hero.acceleration) a = 0;
  const bool diagonal = Diagonal(hero);
  if (in.moveInput && !diagonal) {
    JumpToward(hero, in.heading, kPoleJump, kTopJumpUp);
    return;
  }
  if (!in.standingJump && !diagonal) {
    hero.velocity[0] = hero.velocity[1] = 0;
    // With nothing pressed he slips down at a speed tied to animSpeed. Horizontal speed is
    // cleared.
    hero.velocity[2] = -(20 * hero.animSpeed);
    return;
  }
  // A standing jump or diagonal input climbs up. HoldClimbUpdate later returns him to TOP_HOLD.
  hero.velocity[2] = kHoldClimbSpeed;
  hero.SetAnimation(+HeroAnim::TOP_CLIMB, kLoopFlags);
  hero.SetState(PlayerState::TOP_CLIMB);
}

void CActorPlayer::PoleStates::HoldClimbInput(CActorPlayer& hero, const HeroInput& in, bool down) {
  // Gravity is cut, but velocity is not cleared, so with no key held the climb keeps its speed
  // until the animation ends. The down flag lets only the bar climb move downward.
  for (int32_t& a : hero.acceleration) a = 0;
  if (in.Held(GAME_ACTION_UP)) {
    hero.velocity[2] = kHoldClimbSpeed;
  } else if (down && in.Held(GAME_ACTION_DOWN)) {
    hero.velocity[2] = -kHoldClimbSpeed;
  }
}

void CActorPlayer::PoleStates::HoldClimbUpdate(CActorPlayer& hero, int32_t holdState) {
  // The same hang animation follows both the top climb and the bar climb. Only the state returned
  // to differs.
  if (!hero.animEnded) return;
  for (int32_t& v : hero.velocity) v = 0;
  hero.SetState(holdState);
  hero.SetAnimation(+HeroAnim::BAR_HANG, kLoopFlags);
}

void CActorPlayer::PoleStates::BarInput(CActorPlayer& hero, const HeroInput& in) {
  for (int32_t& a : hero.acceleration) a = 0;
  const bool diagonal = Diagonal(hero);
  // moveTest is checked first and starts the hand-over-hand move. Clearing jumpKeyLock keeps the
  // lock from carrying into that move.
  if (in.moveTest) {
    hero.bodyHeading = hero.desiredHeading = in.heading;
    hero.SetAnimation(+HeroAnim::CEILING_MOVE, kLoopFlags);
    hero.SetState(PlayerState::CEILING_MOVE);
    hero.jumpKeyLock = 0;
    return;
  }
  if (in.moveInput && !diagonal) {
    JumpToward(hero, in.heading, kPoleJump, kPoleJumpUp);
    return;
  }
  if (!in.standingJump && !diagonal) {
    // Holding down climbs down the bar. Otherwise all speed is cleared so he hangs still.
    if (in.Held(GAME_ACTION_DOWN)) {
      hero.velocity[2] = -kHoldClimbSpeed;
      hero.SetAnimation(+HeroAnim::TOP_CLIMB, kLoopFlags);
      hero.SetState(PlayerState::BAR_CLIMB);
    } else {
      for (int32_t& v : hero.velocity) v = 0;
    }
    return;
  }
  hero.velocity[2] = kHoldClimbSpeed;
  hero.SetAnimation(+HeroAnim::TOP_CLIMB, kLoopFlags);
  hero.SetState(PlayerState::BAR_CLIMB);
}

// The hand-over-hand move: along the path zone's heading, or straight on.
void CActorPlayer::PoleStates::CeilingMove(CActorPlayer& hero, const HeroInput& in) {
  for (int32_t& a : hero.acceleration) a = 0;
  // Inside a path zone the current horizontal speed is only re-aimed when the input heading
  // changes, and vertical velocity is left untouched. Outside one he moves at a fixed speed along
  // his body heading, level.
  if (hero.FindPathZone() != nullptr) {
    if (in.heading != hero.desiredHeading) {
      AlongHeading(in.heading, HorizontalSpeed(hero.velocity), hero.velocity);
      hero.desiredHeading = in.heading;
    }
    return;
  }
  AlongHeading(hero.bodyHeading, kCeilingSpeed, hero.velocity);
  hero.velocity[2] = 0;
}

void CActorPlayer::PoleStates::CeilingInput(CActorPlayer& hero, const HeroInput& in) {
  // Once the move condition is gone he drops. He is lowered by kCeilingFall first, and fallStartZ
  // is taken after that, so fall height counts from the lowered point.
  if (!in.moveTest) {
    for (int i = 0; i < 3; ++i) hero.velocity[i] = hero.acceleration[i] = 0;
    hero.SetAnimation(+HeroAnim::FALL, kLoopFlags);
    hero.SetState(PlayerState::FALL);
    hero.physPos[2] -= kCeilingFall;
    hero.fallStartZ = hero.physPos[2];
    return;
  }
  CeilingMove(hero, in);
  // The ceiling is probed from kCeilingProbe below him. If one is found he is set to hang
  // kCeilingHang under it, which keeps his height tied to the ceiling as he moves.
  const int32_t ceiling =
      hero.ProbeCeiling(hero.physPos[0], hero.physPos[1], hero.physPos[2] - kCeilingProbe);
  if (ceiling != kNoCeiling) hero.physPos[2] = ceiling - kCeilingHang;
}

void CActorPlayer::PoleStates::DropOffUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  // Adding 256 and shifting by 9 rounds the heading to the nearest eighth turn, with &7 wrapping.
  // For example, heading 300 gives octant 1. He is moved forward that way, lowered a metre, then
  // turned half a turn (2048 of 4096) and launched backward with keepCounter set.
  const int o = ((hero.bodyHeading + 256) >> 9) & 7;
  hero.physPos[0] += kOctantStep[o][0] * kDropForward;
  hero.physPos[1] += kOctantStep[o][1] * kDropForward;
  hero.physPos[2] -= kMetreStep;
  hero.bodyHeading = hero.desiredHeading = (hero.bodyHeading + 2048) & 4095;
  AlongHeading(hero.bodyHeading, kDropSpeed, hero.velocity);
  hero.velocity[2] = kDropUp;
  hero.LeaveHold(+HeroAnim::JUMP, true);
}

// --- the rotating beam ----------------------------------------------------------------

void CActorPlayer::PoleStates::BeamInput(CActorPlayer& hero, const HeroInput& in) {
  // A jump while moving adds to the velocity he has from the beam, then faces the last desired
  // heading.
  if (in.moveInput && in.jumpIntent) {
    int32_t v[2];
    AlongHeading(hero.bodyHeading, kTurningBeamJump, v);
    hero.velocity[0] += v[0];
    hero.velocity[1] += v[1];
    hero.velocity[2] += kTurningBeamJumpUp;
    hero.bodyHeading = hero.desiredHeading;
    hero.LeaveHold(+HeroAnim::JUMP, false);
    return;
  }
  if (in.moveInput) {
    // Walking speed scales with animSpeed, and desiredHeading follows the input.
    AlongHeading(in.heading, 20 * hero.animSpeed, hero.velocity);
    hero.velocity[2] = 0;
    hero.desiredHeading = in.heading;
    SetIfOther(hero, +HeroAnim::RUN);
    return;
  }
  // A moving landing is left to finish. Once another animation is playing, idling clears all
  // speed.
  if (CurrentAnimation(&hero) == +HeroAnim::LAND_MOVING) return;
  SetIfOther(hero, +HeroAnim::IDLE);
  for (int32_t& v : hero.velocity) v = 0;
}

void CActorPlayer::PoleStates::BeamUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  // When an animation ends on the beam, a run restarts as a run and anything else becomes the
  // idle.
  hero.SetAnimation(CurrentAnimation(&hero) == +HeroAnim::RUN ? +HeroAnim::RUN : +HeroAnim::IDLE, kLoopFlags);
}

void CActorPlayer::PoleStates::Again(CActorPlayer& hero, int32_t animation) {
  // Restarts the given loop only when the current animation has ended, so looping states keep
  // cycling.
  if (hero.animEnded) hero.SetAnimation(animation, kLoopFlags);
}

void CActorPlayer::LeaveHold(int32_t animation, bool keepCounter) {
  // onGround is cleared and the riding box dropped so nothing pins him to the hold. jumpKeyLock is
  // set, and fallStartZ starts at his current height for the coming fall.
  onGround = 0;
  ridingBox = nullptr;
  jumpKeyLock = 1;
  // jumpValueB is reset unless the caller asks to keep it. The straight-up climb off a block, the
  // ceiling drop-off and the zone jump keep it.
  if (!keepCounter) jumpValueB = 0;
  SetAnimation(animation, kLoopFlags);
  SetState(PlayerState::JUMP);
  fallStartZ = physPos[2];
}

bool CActorPlayer::PoleInput(HeroInput& in) {
  // Handles input for every pole, bar, slide and hold state and returns true. Two states share
  // each handler where the behaviour matches, as with hang and shimmy, or stand and walk.
  switch (state) {
    case +PlayerState::POLE_HOLD:
      PoleStates::PoleHoldInput(*this, in);
      return true;
    case +PlayerState::POLE_CLIMB:
      PoleStates::PoleClimbInput(*this, in);
      return true;
    case +PlayerState::SLIDE_LINE:
      PoleStates::SlideInput(*this, in);
      return true;
    case +PlayerState::BLOCK_HANG:
    case +PlayerState::BLOCK_SHIMMY:
      PoleStates::BlockHangInput(*this, in);
      return true;
    case +PlayerState::BLOCK_STAND:
    case +PlayerState::BLOCK_WALK:
      PoleStates::BlockTopInput(*this, in);
      return true;
    case +PlayerState::ZONE_CLIMB_IDLE:
    case +PlayerState::ZONE_CLIMB_MOVE:
      PoleStates::ZoneClimbInput(*this, in);
      return true;
    case +PlayerState::TRAP_FLOOR:
      PoleStates::TrapFloorInput(*this, in);
      return true;
    case +PlayerState::SLIDE_END_HANG:
      PoleStates::SlideEndInput(*this, in);
      return true;
    case +PlayerState::TOP_HOLD:
      PoleStates::TopInput(*this, in);
      return true;
    case +PlayerState::TOP_CLIMB:
      PoleStates::HoldClimbInput(*this, in, false);
      return true;
    case +PlayerState::BAR_HANG:
      PoleStates::BarInput(*this, in);
      return true;
    case +PlayerState::BAR_CLIMB:
      PoleStates::HoldClimbInput(*this, in, true);
      return true;
    case +PlayerState::CEILING_MOVE:
      PoleStates::CeilingInput(*this, in);
      return true;
    case +PlayerState::HANG_PROP_HIT:
      PoleStates::CeilingMove(*this, in);
      return true;
    case +PlayerState::BEAM_SLIDE:
      PoleStates::BeamInput(*this, in);
      return true;
    default:
      // 147, 148, 162 and the wall jump have no input of their own.
      return state == +PlayerState::POLE_HOLD ||
             (state >= +PlayerState::POLE_CLIMB && state <= +PlayerState::BEAM_SLIDE &&
              state != +PlayerState::CHEST_OPEN && state != +PlayerState::LEVER_USE &&
              state != +PlayerState::GUARD_IDLE && state != +PlayerState::CLIMB_SPARE);
  }
}

// Runs the per-frame update for these states and returns true when the state was handled. Most
// cases only act once the current animation has ended.
bool CActorPlayer::PoleUpdate() {
  switch (state) {
    case +PlayerState::POLE_HOLD:
      PoleStates::PoleHoldUpdate(*this);
      return true;
    case +PlayerState::POLE_CLIMB:
      PoleStates::PoleClimbUpdate(*this);
      return true;
    case +PlayerState::SLIDE_LINE:
      // At the end of each slide-line animation the idle for the current pose is played, so the
      // sway pose from SlideInput keeps looping.
      if (animEnded) PlayIdleAnimation(CurrentAnimation(this));
      return true;
    case +PlayerState::BLOCK_HANG:
      PoleStates::Again(*this, +HeroAnim::BLOCK_HANG);
      return true;
    case +PlayerState::BLOCK_SHIMMY:
      PoleStates::Again(*this, +HeroAnim::BLOCK_SHIMMY);
      return true;
    case +PlayerState::BLOCK_CLIMB_UP:
      if (animEnded) {
        SetAnimation(+HeroAnim::CLIMB_IDLE, kLoopFlags);
        SetState(PlayerState::BLOCK_STAND);
      }
      return true;
    case +PlayerState::BLOCK_CLIMB_DOWN:
      // Finishing the climb down leaves him hanging, lowered by kBlockHangDrop to undo the lift
      // from BlockHangInput.
      if (animEnded) {
        SetAnimation(+HeroAnim::BLOCK_HANG, kLoopFlags);
        SetState(PlayerState::BLOCK_HANG);
        physPos[2] -= kBlockHangDrop;
      }
      return true;
    case +PlayerState::BLOCK_STAND:
    case +PlayerState::ZONE_CLIMB_IDLE:
      PoleStates::Again(*this, +HeroAnim::CLIMB_IDLE);
      return true;
    case +PlayerState::BLOCK_WALK:
      PoleStates::Again(*this, +HeroAnim::BLOCK_WALK);
      return true;
    case +PlayerState::ZONE_CLIMB_MOVE:
      PoleStates::Again(*this, +HeroAnim::CLIMB_MOVE);
      return true;
    case +PlayerState::TOP_CLIMB:
      PoleStates::HoldClimbUpdate(*this, +PlayerState::TOP_HOLD);
      return true;
    case +PlayerState::BAR_HANG:
      // Each time the bar hang loop ends, the ceiling variant is chosen while he is in a move zone
      // of kind 8.
      if (animEnded)
        SetAnimation(IsInMoveZone(8) ? +HeroAnim::BAR_HANG_CEILING : +HeroAnim::BAR_HANG, kLoopFlags);
      return true;
    case +PlayerState::BAR_CLIMB:
      PoleStates::HoldClimbUpdate(*this, +PlayerState::BAR_HANG);
      return true;
    case +PlayerState::CEILING_MOVE:
      PoleStates::Again(*this, +HeroAnim::CEILING_MOVE);
      return true;
    case +PlayerState::HANG_PROP_HIT:
      // Once the hit reaction ends he goes back to the hand-over-hand move.
      if (animEnded) {
        SetAnimation(+HeroAnim::CEILING_MOVE, kLoopFlags);
        SetState(PlayerState::CEILING_MOVE);
      }
      return true;
    case +PlayerState::HANG_PROP_DROP:
      PoleStates::DropOffUpdate(*this);
      return true;
    case +PlayerState::BEAM_SLIDE:
      PoleStates::BeamUpdate(*this);
      return true;
    default:
      // The trap floor, the slide's end, the top hold: no update of their own.
      return state == +PlayerState::TRAP_FLOOR || state == +PlayerState::SLIDE_END_HANG ||
             state == +PlayerState::TOP_HOLD || state == +PlayerState::WALL_JUMP;
  }
}
