// The Lady on the ground, in the air and levitating: standing, running,
// jumping, falling, landing with the fall's damage, levitation, and the
// collision move they share.
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/input.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "world/objects/damage_type.h"

namespace {

// One metre in the 16.16 fixed point used for positions and speeds, so kHover, equal to M, is one
// metre and kFallDamageHeight is eight.
constexpr int32_t M = 65536;
constexpr int32_t kStepLimit = 31457;       // 0.48 m
constexpr int32_t kSlopeStepLimit = 72089;  // 1.1 m
// Compared with the z of a floor normal: below 0.866 the floor tilts more than 30 degrees, and
// below 0.5 (kWallSlope) more than 60 degrees.
constexpr int32_t kMidSlope = 56755;        // 0.866
constexpr int32_t kWallSlope = 32768;       // 0.5
constexpr int32_t kCornerPush = 655;        // 0.01 m
constexpr int32_t kBoxSteer = 2621;         // 0.04 m
constexpr int32_t kBoxSteerCap = 10485;     // 0.16 m
constexpr int32_t kFaceMargin = 20971;      // 0.32 m
// kRunStart and kRunPush are multiplied by animSpeed, so a faster animation also starts and pushes
// the run faster.
constexpr int32_t kRunStart = 20;
constexpr int32_t kRunPush = 10;
constexpr int32_t kHeldLift = 1822;    // 0.0278 m
constexpr int32_t kJumpDrift = 655;    // 0.01 m
constexpr int32_t kLoosen = 5242;      // 0.08 m
constexpr int32_t kHover = 65536;      // 1.0 m
constexpr int32_t kHoverHigh = 76021;  // 1.16 m
constexpr int32_t kHoverLow = 55051;   // 0.84 m
constexpr int32_t kSink = 10485;       // 0.16 m a frame
constexpr int32_t kFly = 20971;        // 0.32 m a frame
constexpr int32_t kFallDamageHeight = 8 * M;

// True when every coordinate differs only in its low eight bits (under 1/256 of a metre). It
// compares bits, not distance: 0x1200 and 0x12FF count as the same, but 0xFF and 0x100 do not,
// although they are one unit apart.
bool SameBeyondLowBits(const int32_t* a, const int32_t* b) {
  for (int i = 0; i < 3; ++i) {
    if ((static_cast<uint32_t>(a[i]) ^ static_cast<uint32_t>(b[i])) >= 256) return false;
  }
  return true;
}

}  // namespace

// Clears floorProbe before anything else, so with no collision world the probe reads as no hit.
// The probe runs downward without limit (INT32_MIN). The result is the floor's z, or kNoFloorBelow
// when nothing was hit.
int32_t CActorLady::ProbeFloorAt(int32_t px, int32_t py, int32_t pz) {
  floorProbe.kind = kHitNone;
  floorProbe.triangle = nullptr;
  floorProbe.box = nullptr;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return kNoFloorBelow;
  collision->ProbeFloor(&floorProbe, px, py, pz, INT32_MIN);
  return floorProbe.kind != kHitNone ? floorProbe.z : kNoFloorBelow;
}

// p and v are the proposed position and velocity, and the caller's arrays are adjusted in place.
// They are written to physPos and velocity only at the commit. Returns 1 only when every escape
// from a blocked spot failed; the early stop on a wall-steep slope returns 0 without committing.
int CActorLady::MoveWithCollision(int32_t* p, int32_t* v) {
  const int32_t o[3] = {physPos[0], physPos[1], physPos[2]};
  // 1.
  moveResult = 0;
  // The floor under the target point, probed from kProbeRaise above it so a floor just over her
  // feet is still found.
  int32_t f = ProbeFloorAt(p[0], p[1], p[2] + kProbeRaise);
  // The corner probes below overwrite floorProbe, so the floor that counts is kept here and
  // restored at the commit.
  CollisionHit remembered = floorProbe;
  const CollisionTriangle* slope =
      onGround && standingFloor.kind == kHitTriangle ? standingFloor.triangle : nullptr;
  // Standing on anything other than a triangle counts as flat ground (nz equals M).
  const int32_t nz = slope != nullptr ? slope->normal.z : M;
  // 2. With no floor below there is nothing to stand on: she falls on.
  if (p[2] <= o[2] && f != kNoFloorBelow) {
    // The floor is at or above her current height, so she steps up. Normally the step may be up to
    // 0.48 m; on a steep slope the move is first shortened and the allowed step rises to 1.1 m.
    if (f >= o[2]) {
      int32_t limit = kStepLimit;
      if (nz < kSteepSlope) {
        // Steeper than 60 degrees: the member velocity is zeroed and she stays where she was.
        if (nz < kWallSlope) {
          for (int32_t& w : velocity) w = 0;
          return 0;
        }
        for (int i = 0; i < 3; ++i) {
          // The move along each axis is scaled by nz, and halved again on slopes steeper than 30
          // degrees, so she climbs steep slopes more slowly.
          int32_t d = Mul(p[i] - o[i], nz);
          if (nz < kMidSlope) d /= 2;
          p[i] = o[i] + d;
        }
        f = ProbeFloorAt(p[0], p[1], p[2] + kProbeRaise);
        remembered = floorProbe;
        limit = kSlopeStepLimit;
      }
      // Done in 64 bits so that a large gap cannot overflow. A rise beyond the limit leaves p as
      // proposed, and the free-space test below deals with it.
      if (int64_t{f} - o[2] <= limit) {
        p[2] = f;
        v[2] = 0;
      }
    } else if (nz < kSteepSlope) {
      for (int i = 0; i < 3; ++i) p[i] = o[i] + Mul(p[i] - o[i], nz);
      f = ProbeFloorAt(p[0], p[1], p[2] + kProbeRaise);
      remembered = floorProbe;
      // On a steep slope going down, she sticks to the floor unless it is under her and more than
      // 1.1 m below where she was.
      if (!(f <= p[2] && int64_t{o[2]} - f > kSlopeStepLimit)) {
        p[2] = f;
        v[2] = 0;
      }
    } else if (f > p[2]) {
      p[2] = f;
      v[2] = 0;
    } else if (int64_t{o[2]} - f <= kStepLimit) {
      p[2] = f;
      v[2] = 0;
    }
  }
  // 3.
  if (!SameBeyondLowBits(p, o)) {
    // 4. Floors higher than a step at the four corners push her away.
    if (state == +LadyState::STAND || state == +LadyState::RUN || state == +LadyState::FALL) {
      // Only floors more than a step above her own floor push her. The push changes v and not p,
      // so it takes effect on the next move, sliding her away from the high corner; for example, a
      // high corner at +x pushes v[0] down by 655.
      const int64_t c = int64_t{f} + kStepLimit;
      for (int sx = -1; sx <= 1; sx += 2) {
        for (int sy = -1; sy <= 1; sy += 2) {
          const int32_t corner =
              ProbeFloorAt(p[0] + sx * kCornerReach, p[1] + sy * kCornerReach, p[2] + kProbeRaise);
          if (corner > c) {
            v[0] -= sx * kCornerPush;
            v[1] -= sy * kCornerPush;
          }
        }
      }
    }
    // 5.
    if (!IsPositionFree(p)) {
      CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
      const CollisionBox* box =
          collision != nullptr && collision->lastHitKind == kHitBox ? collision->lastBox : nullptr;
      if (box != nullptr) {
        // heading runs over 4096 per turn (the level masks it with 4095). Adding 256 and shifting
        // by 9 rounds to the nearest of eight 512-wide octants: heading 1000 gives 1256 >> 9 = 2.
        const int o8 = ((heading + 256) >> 9) & 7;
        const int32_t dx = kOctantStep[o8][0], dy = kOctantStep[o8][1];
        // Around the corners of boxes.
        auto steer = [](int32_t at, int32_t lo, int32_t hi, int32_t margin, int32_t& speed) {
          const int32_t mid = static_cast<int32_t>((int64_t{lo} + hi) / 2);
          if (at <= mid && int64_t{at} < int64_t{lo} + margin) {
            if (speed > -kBoxSteerCap) speed -= kBoxSteer;
          } else if (at > mid && int64_t{at} > int64_t{hi} - margin) {
            if (speed < kBoxSteerCap) speed += kBoxSteer;
          }
        };
        if (dx != 0) {
          const int32_t code = box->codes[dx > 0 ? 2 : 3];
          steer(p[1], box->minY, box->maxY, code == 3 ? 0 : kFaceMargin, v[1]);
        }
        if (dy != 0) {
          const int32_t code = box->codes[dy > 0 ? 4 : 5];
          steer(p[0], box->minX, box->maxX, code == 3 ? 0 : kFaceMargin, v[0]);
        }
      }
      // The point halfway between where she was and where she would go, used by the gentler tries.
      const int32_t q[3] = {static_cast<int32_t>((int64_t{p[0]} + o[0]) / 2),
                            static_cast<int32_t>((int64_t{p[1]} + o[1]) / 2),
                            static_cast<int32_t>((int64_t{p[2]} + o[2]) / 2)};
      struct Try {
        int32_t pos[3];
        int axis;  // the velocity component cleared
        int32_t result;
      };
      // The tries run in order and the first free one wins. The first four undo all or half of the
      // y or x move and clear that axis's speed (result 2 or 3); the last two undo all or half of
      // the z move (result 4). JumpUpdate reads 2 and 3 as hitting a wall; FALL reads 4 as being
      // held up.
      const Try tries[6] = {
          {{p[0], o[1], p[2]}, 1, 2}, {{o[0], p[1], p[2]}, 0, 3}, {{p[0], q[1], p[2]}, 1, 2},
          {{q[0], p[1], p[2]}, 0, 3}, {{p[0], p[1], o[2]}, 2, 4}, {{p[0], p[1], q[2]}, 2, 4},
      };
      bool found = false;
      for (const Try& t : tries) {
        if (IsPositionFree(t.pos)) {
          for (int i = 0; i < 3; ++i) p[i] = t.pos[i];
          v[t.axis] = 0;
          moveResult = t.result;
          found = true;
          break;
        }
      }
      // Nowhere is free. She keeps her position, or takes the halfway point if that is free, and
      // the floor fields and v are not committed.
      if (!found) {
        moveResult = 5;
        for (int32_t& w : velocity) w = 0;
        if (IsPositionFree(q)) {
          for (int i = 0; i < 3; ++i) physPos[i] = q[i];
        }
        return 1;
      }
    }
  }
  // 7. Commit.
  floorProbe = remembered;
  // The floor of the target point, not the floor under her last corner probe, becomes the floor
  // she stands on.
  standingFloor = remembered;
  floorHeight = f;
  for (int i = 0; i < 3; ++i) {
    physPos[i] = p[i];
    velocity[i] = v[i];
  }
  return 0;
}

void CActorLady::StartRun() {
  SetAnimation(carriedProp != nullptr ? +LadyAnim::RUN_CARRYING : +LadyAnim::RUN, kLoopFlags);
}

void CActorLady::PlayIdle() {
  SetAnimation(carriedProp != nullptr ? +LadyAnim::IDLE_CARRYING : +LadyAnim::IDLE, kLoopFlags);
}

// Passes her own velocity, acceleration and heading to the shared steering, which may update
// targetHeading.
void CActorLady::SteerTo(int32_t h) {
  ::SteerTo(SteerBody{velocity, acceleration, heading, &targetHeading, animSpeed}, h);
}

void CActorLady::PlayLevitateAnimation() {
  const int32_t camera = world != nullptr ? world->CameraHeading() : 0;
  // Her heading relative to the camera: quadrants 0 and 3 choose the facing animation, the others
  // the one facing away.
  const int32_t q = Quadrant(heading - camera);
  SetAnimation(q == 0 || q == 3 ? +LadyAnim::LEVITATE_FACING : +LadyAnim::LEVITATE_AWAY, kLoopFlags);
}

void CActorLady::StartLevitation() {
  PlayLevitateAnimation();
  SetState(LadyState::LEVITATE);
}

void CActorLady::StartFall() {
  SetAnimation(+LadyAnim::FALL, kLoopFlags);
  SetState(LadyState::FALL);
  // Land measures the fall's drop from this height.
  fallStartZ = physPos[2];
}

void CActorLady::Land() {
  // Computed in 64 bits because fallStartZ and floorHeight may lie far apart. For example, a fall
  // from 10M to 1M drops 9M, at least 8M, so it does damage.
  const int64_t drop = int64_t{fallStartZ} - floorHeight;
  if (drop >= kFallDamageHeight) {
    CProfile* profile = world != nullptr ? world->Profile() : nullptr;
    // With no profile, the damage uses difficulty 0. The drop is clamped to int32 before it is
    // banded.
    const int32_t difficulty = profile != nullptr ? profile->difficulty : 0;
    const int32_t band = CActorPlayer::FallBand(drop > INT32_MAX ? INT32_MAX : static_cast<int32_t>(drop));
    ApplyLandingDamage(CActorPlayer::GetFallDamage(difficulty, band));
    return;
  }
  // Below the damage height, the landing animation follows what was playing when she landed.
  const int32_t playing = CurrentAnimation(this);
  int32_t next = +LadyAnim::LAND;
  if (playing == +LadyAnim::WALL_SLIDE) {
    next = +LadyAnim::FALL;
  } else if (playing == +LadyAnim::JUMP_TOP) {
    next = +LadyAnim::WALL_JUMP_LAND;
  } else if (playing == +LadyAnim::FALL_HURT || playing == +LadyAnim::THROWN_UP) {
    next = +LadyAnim::GET_UP;
  }
  SetAnimation(next, kLoopFlags);
  SetState(LadyState::LAND);
}

void CActorLady::ApplyLandingDamage(Harm harm) {
  TakeDamage(harm, DAMAGE_LANDING);
  // If she survives, she lands normally. If she dies while FALL_HURT is playing, neither animation
  // nor state is changed here.
  if (health > 0) {
    SetAnimation(+LadyAnim::LAND, kLoopFlags);
    SetState(LadyState::LAND);
  } else if (anim == nullptr || anim->animation != +LadyAnim::FALL_HURT) {
    SetAnimation(+LadyAnim::LAND, kLoopFlags);
    SetState(LadyState::DYING);
  }
}

// --- input -------------------------------------------------------------------------

bool CActorLady::MovementInput(LadyInput& in) {
  const bool carrying = carriedProp != nullptr;
  const int32_t s = animSpeed;
  switch (static_cast<LadyState>(state)) {
    case LadyState::STAND:
      if (!onGround) return true;
      if (StandActions(in)) return true;
      if (moveInput) {
        targetHeading = in.desired;
        // Asked to turn two or more octants from where she faces, she stops where she stands and
        // only her target heading changes.
        if (in.desired != heading && !in.jumpIntent && OctantDistance(heading, in.desired) >= 2) {
          SetState(LadyState::STAND);
          for (int32_t& w : velocity) w = 0;
        } else if (in.jumpIntent && !carrying) {
          StartLevitation();
        } else {
          StartRun();
          SetState(LadyState::RUN);
          // The run starts at animSpeed times 20 along the desired heading, with no vertical
          // speed.
          AlongHeading(in.desired, s * kRunStart, velocity);
          velocity[2] = 0;
        }
      } else if (in.jumpIntent && !carrying) {
        StartLevitation();
      }
      return true;

    case LadyState::RUN:
      if (!onGround) return true;
      if (in.jumpIntent && !carrying) {
        StartLevitation();
      } else if (!moveInput) {
        // Letting go of the stick halves her sideways speed, so the stop animation slides a
        // little.
        velocity[0] /= 2;
        velocity[1] /= 2;
        velocity[2] = 0;
        SetAnimation(carrying ? +LadyAnim::IDLE_CARRYING : +LadyAnim::STOP, kLoopFlags);
        SetState(LadyState::STAND);
      } else {
        int32_t push[2];
        AlongHeading(in.desired, s * kRunPush, push);
        acceleration[0] += push[0];
        acceleration[1] += push[1];
        if (targetHeading != in.desired) {
          const int32_t d = OctantDistance(heading, in.desired);
          // A turn of under three octants keeps her speed along the new heading; a turn of two
          // octants halves it (2000 becomes 1000). A near reversal stops her and restarts the run
          // animation from its first frame.
          if (d < 3) {
            int32_t speed = HorizontalSpeed(velocity);
            if (d == 2) speed /= 2;
            AlongHeading(in.desired, speed, velocity);
          } else {
            for (int32_t& w : velocity) w = 0;
            StartRun();
            if (anim != nullptr) anim->SetTime(0);
          }
          targetHeading = in.desired;
        }
        velocity[2] = 0;
      }
      return true;

    case LadyState::JUMP:
      // Holding up while rising adds lift to both velocity and acceleration, so the jump goes
      // higher. Once she falls, holding up does nothing.
      if (in.Held(GAME_ACTION_UP) && velocity[2] >= 0) {
        velocity[2] += kHeldLift;
        acceleration[2] += kHeldLift;
      }
      if (moveInput) {
        int32_t drift[2];
        AlongHeading(in.desired, kJumpDrift, drift);
        for (int i = 0; i < 2; ++i) {
          velocity[i] += drift[i];
          acceleration[i] += drift[i];
        }
      }
      return true;

    case LadyState::LEVITATE:
      LevitateInput(in);
      return true;

    default:
      return false;
  }
}

void CActorLady::LevitateInput(const LadyInput& in) {
  const int32_t f = ProbeFloorAt(physPos[0], physPos[1], physPos[2]);
  // Over no floor she is as high as can be: she sinks and never settles.
  const int64_t h = f == kNoFloorBelow ? INT64_MAX / 2 : int64_t{physPos[2]} - f;
  if (!moveInput && !in.jumpIntent) {
    // Down within a metre of the floor drops her into a fall. Down held higher up descends at kFly
    // instead.
    if (in.Held(GAME_ACTION_DOWN) && h <= kHover) {
      // She drops from here; the frame's gravity stays.
      for (int32_t& w : velocity) w = 0;
      ledgeElement = nullptr;
      StartFall();
      return;
    }
    for (int32_t& a : acceleration) a = 0;
    if (in.Held(GAME_ACTION_DOWN)) {
      velocity[0] = velocity[1] = 0;
      velocity[2] = -kFly;
    } else {
      velocity[0] = velocity[1] = 0;
      // Hover band: above 1.16 m she sinks 0.16 m a frame, below 0.84 m she rises by the same, and
      // between them she holds. For example, h = 0.9M gives 0.
      velocity[2] = h > kHoverHigh ? -kSink : h >= kHoverLow ? 0 : kSink;
    }
  } else if (moveInput) {
    for (int32_t& a : acceleration) a = 0;
    // On an arc she keeps her current speed and only changes its direction.
    if (onArc) {
      if (targetHeading != in.desired) {
        AlongHeading(in.desired, HorizontalSpeed(velocity), velocity);
        targetHeading = in.desired;
      }
    } else {
      targetHeading = in.desired;
      AlongHeading(in.desired, kFly, velocity);
      velocity[2] = -kSink;
    }
    if (in.desired != heading) {
      heading = targetHeading;
      PlayLevitateAnimation();
    }
    if (!in.jumpIntent) {
      // Stops the sink where it would take her under a metre, and lifts her when she is already
      // under it. For example, h = 1.1M: 1.1M minus 0.16M is under M, so vertical speed is 0.
      if (h - kSink < kHover) velocity[2] = 0;
      if (h < kHover) velocity[2] = kSink;
    } else {
      velocity[2] = kFly;
    }
  } else {
    velocity[0] = velocity[1] = 0;
    velocity[2] = kFly;
    for (int32_t& a : acceleration) a = 0;
  }
  CHeroTarget* hero = world != nullptr ? world->HeroTarget() : nullptr;
  if (hero != nullptr && hero->State() == +PlayerState::CARRIED_BY_LADY) {
    // Carrying the hero slows every axis to two-thirds, in integers: -10485 becomes -6990.
    for (int32_t& w : velocity) w = 2 * w / 3;
  }
}

// --- update ------------------------------------------------------------------------

bool CActorLady::MovementUpdate() {
  // Runs each frame after the move. Returns false for states not handled here.
  switch (static_cast<LadyState>(state)) {
    case LadyState::STAND:
      if (onGround) {
        if (animEnded) PlayIdle();
      } else {
        StartFall();
      }
      return true;

    case LadyState::RUN:
      if (onGround) {
        if (animEnded) StartRun();
      } else {
        // Running off an edge keeps a quarter of her sideways speed.
        velocity[0] >>= 2;
        velocity[1] >>= 2;
        StartFall();
      }
      return true;

    case LadyState::JUMP:
      JumpUpdate();
      return true;

    case LadyState::FALL: {
      // A fall held up (blocked vertically or stopped) with no sideways speed
      // is shaken loose. The speed that counts is the one she can move by:
      // the path's axis lock sets her back on its line after every move, so
      // a speed across the line moves her nowhere, and a shake that gave her
      // only that would leave her hanging on the edge that holds her.
      const bool acrossX = axisLockX != kLadyNoLock;
      // Only one lock counts; when both are set, the X lock decides.
      const bool acrossY = !acrossX && axisLockY != kLadyNoLock;
      const bool drifting = (!acrossX && velocity[0] != 0) || (!acrossY && velocity[1] != 0);
      if ((moveResult == 4 || moveResult == 5) && !drifting && world != nullptr) {
        velocity[0] = world->RandomRange(-1, 1) * kLoosen;
        velocity[1] = world->RandomRange(-1, 1) * kLoosen;
      }
      // After a jump she reaches forward by kLedgeReach along her heading snapped to a quarter
      // turn, and is put back if no ledge is caught.
      if (!onGround && previousState == +LadyState::JUMP) {
        int32_t step[2];
        AlongHeading(Quadrant(heading) * 1024, kLedgeReach, step);
        physPos[0] += step[0];
        physPos[1] += step[1];
        if (!CatchLedgeAhead()) {
          physPos[0] -= step[0];
          physPos[1] -= step[1];
        }
      }
      // The state check is needed because catching a ledge may have left FALL.
      if (onGround && state == +LadyState::FALL) Land();
      // No floor below her: once she has fallen as far as the table's last
      // band, she takes that band's damage as a landing would, and the fall
      // is measured again from here (a death zone of the level usually ends
      // it first).
      if (!onGround && floorHeight == kNoFloorBelow && int64_t{fallStartZ} - physPos[2] >= kEndlessFall) {
        fallStartZ = physPos[2];
        CProfile* profile = world != nullptr ? world->Profile() : nullptr;
        const int32_t difficulty = profile != nullptr ? profile->difficulty : 0;
        TakeDamage(CActorPlayer::GetFallDamage(difficulty, CActorPlayer::FallBand(kEndlessFall)),
                   DAMAGE_LANDING);
      }
      return true;
    }

    case LadyState::LAND:
      if (!onGround) {
        // Leaving the ground while landing tries to catch the edge behind her before falling.
        if (!CatchEdgeBehind()) StartFall();
      } else if (animEnded) {
        PlayIdle();
        SetState(LadyState::STAND);
      }
      return true;

    case LadyState::LEVITATE:
      if (animEnded) PlayLevitateAnimation();
      return true;

    case LadyState::DYING:
      // Dead when the animation ends, with the time of death.
      if (animEnded) StartDying();
      return true;

    default:
      return false;
  }
}

void CActorLady::JumpUpdate() {
  // Once she starts coming down, the prop that launched her is no longer hers to interact with.
  if (velocity[2] < 0) interactionProp = nullptr;
  if (moveResult == 2 || moveResult == 3) {
    if (wallHeading != -1 && wallFaceKind == 3) {
      StartWallGrab();
    } else {
      StartFall();
    }
    return;
  }
  // Held up from above: she waits for the next frame without changing animation.
  if (moveResult == 4) return;
  const int32_t playing = CurrentAnimation(this);
  if (onGround) {
    // Landing picks the landing that matches the airborne animation. Others keep playing, but the
    // state still becomes LAND.
    int32_t next = playing;
    if (playing == +LadyAnim::FALL_START) {
      next = +LadyAnim::FALL;
    } else if (playing == +LadyAnim::WALL_JUMP || playing == +LadyAnim::WALL_JUMP_FLIGHT) {
      next = +LadyAnim::WALL_JUMP_LAND;
    } else if (playing == +LadyAnim::JUMP || playing == +LadyAnim::JUMP_FROM_HANG ||
               playing == +LadyAnim::JUMP_DESCENT) {
      next = +LadyAnim::LAND;
    } else if (playing == +LadyAnim::RUN_JUMP || playing == +LadyAnim::RUN_JUMP_DESCENT) {
      next = +LadyAnim::RUN_JUMP_LAND;
    } else if (playing == +LadyAnim::LONG_JUMP || playing == +LadyAnim::LONG_JUMP_DESCENT) {
      next = +LadyAnim::LONG_JUMP_LAND;
    }
    if (next != playing) SetAnimation(next, kLoopFlags);
    SetState(LadyState::LAND);
    return;
  }
  // In the air, each phase chains to its next one only when it ends; the descent phases go on into
  // a fall.
  if (!animEnded) return;
  switch (playing) {
    case +LadyAnim::FALL_START:
    case +LadyAnim::WALL_JUMP_FLIGHT:
    case +LadyAnim::JUMP_DESCENT:
    case +LadyAnim::RUN_JUMP_DESCENT:
    case +LadyAnim::LONG_JUMP_DESCENT:
      StartFall();
      return;
    case +LadyAnim::WALL_JUMP:
      SetAnimation(+LadyAnim::WALL_JUMP_FLIGHT, kLoopFlags);
      return;
    case +LadyAnim::JUMP:
    case +LadyAnim::JUMP_FROM_HANG:
      SetAnimation(+LadyAnim::JUMP_DESCENT, kLoopFlags);
      return;
    case +LadyAnim::LEAP_OFF:
    case +LadyAnim::RUN_JUMP:
      SetAnimation(+LadyAnim::RUN_JUMP_DESCENT, kLoopFlags);
      return;
    case +LadyAnim::LONG_JUMP:
      SetAnimation(+LadyAnim::LONG_JUMP_DESCENT, kLoopFlags);
      return;
    default:
      SetAnimation(+LadyAnim::JUMP_DESCENT, kLoopFlags);
      return;
  }
}
