// Holding on to the level: beams, ledges, ladders and climbable walls, and
// the jump off a wall.
#include <cstdint>

#include "actors/hero/actor_player.h"
#include "actors/hero/hero_numbers.h"
#include "actors/human_body.h"
#include "actors/steer.h"
#include "render/anim_instance.h"

namespace {

// Lengths below are in the fixed-point units of physPos and velocity, 65536 to the metre as the
// paired comments show (34078 / 65536 ≈ 0.52). The frame counts are numbers of update calls,
// counted down in stateTimer.
constexpr int32_t kClimbForward = 34078;    // 0.52 m
constexpr int32_t kBeamBeyond = 44236;      // 0.675 m: the room tested past a beam
constexpr int32_t kBeamOutside = 29491;     // 0.45 m: where the hero goes past it
constexpr int32_t kBeamHop = 41943;         // 0.64 m a frame
constexpr int32_t kBeamHopUp = 44564;       // 0.68 m a frame
constexpr int32_t kBeamRise = 68157;        // 1.04 m
constexpr int32_t kBeamInside = 18022;      // 0.275 m
constexpr int32_t kLowerBack = 23592;       // 0.36 m
constexpr int32_t kShimmyBehind = 12779;    // 0.195 m
constexpr int32_t kLadderSpeed = 11796;     // 0.18 m a frame
constexpr int32_t kLadderBack = 39321;      // 0.6 m
constexpr int32_t kWallJump = 45875;        // 0.7 m a frame
constexpr int32_t kWallJumpUp = 49807;      // 0.76 m a frame
constexpr int32_t kWallStep = 41943;        // 0.64 m
constexpr int32_t kWallLeap = 83886;        // 1.28 m
constexpr int32_t kWallTopReach = 221510;   // 3.38 m
constexpr int32_t kWallOutside = 5242;      // 0.08 m
constexpr int32_t kBalanceJump = 52428;     // 0.8 m a frame
constexpr int32_t kBeamFallAhead = 108134;  // 1.65 m
constexpr int32_t kWobbleDrop = 190053;     // 2.9 m
constexpr int32_t kBeamBalanceFrames = 20;
constexpr int32_t kBeamClimbedFrames = 40;
constexpr int32_t kWobbleFrames = 40;
constexpr int32_t kOffWallSpeed = 52428;  // 0.8 m a frame
constexpr int32_t kOffWallUp = 45875;     // 0.7 m a frame

// The quadrant the held direction points to.
int32_t InputQuadrant(const HeroInput& in) {
  // Headings run 0..4095, with a quarter turn of 1024, so bits 10 and 11 pick the quadrant. For
  // example, a heading of 2500 gives 2500 >> 10 = 2.
  return (in.heading >> 10) & 3;
}

const int32_t* QuarterStep(int32_t q) {
  // Quadrants use only the even entries of kOctantStep: q = 3 reads entry 6, and q = 4 wraps to
  // entry 0. Callers multiply the returned x,y pair by a distance.
  return kOctantStep[(2 * q) & 7];
}

bool IsBeam(const CollisionBox* box) {
  // A null box counts as no beam, so callers can pass ridingBox or floorBox directly without
  // checking them first.
  return box != nullptr && box->kind == kBeamKind;
}

// The box's longer horizontal side runs along x (equal sides count as y).
bool LongAlongX(const CollisionBox& box) {
  // The sides are subtracted in 64 bits, so widths beyond the int32 range cannot overflow. A
  // square box returns false.
  return int64_t{box.maxX} - box.minX > int64_t{box.maxY} - box.minY;
}

bool AlongLongSide(const CollisionBox& box, int32_t quadrant) {
  // True when the quadrant's step moves along x and the box is longer in x, or the step moves
  // along y and the box is longer in y. In both cases the hero faces along the beam's length.
  return (QuarterStep(quadrant)[0] != 0) == LongAlongX(box);
}

}  // namespace

// The climbing states' cases and the steps they share, which work on the
// hero's own data.
struct CActorPlayer::ClimbStates {
  static void SidePoint(const CActorPlayer& hero, const CollisionBox& box, int32_t quadrant, int32_t d,
                        int32_t* out);
  static void MoveAlongQuadrant(CActorPlayer& hero, int32_t quadrant, int32_t distance);
  static void MoveByVelocity(CActorPlayer& hero);
  static void MoveByRootOffset(CActorPlayer& hero);
  static void ClearMotion(CActorPlayer& hero);
  static void JumpOff(CActorPlayer& hero, int32_t animation);
  static void JumpAwayFromWall(CActorPlayer& hero);
  static void LedgeGrabInput(CActorPlayer& hero, const HeroInput& in);
  static void LedgeGrabUpdate(CActorPlayer& hero);
  static void KeepInsideBeam(CActorPlayer& hero, const CollisionBox& beam);
  static void LedgeClimbUpdate(CActorPlayer& hero);
  static void LedgeLowerUpdate(CActorPlayer& hero);
  static void LedgeShimmyUpdate(CActorPlayer& hero);
  static int32_t LadderDirection(const CActorPlayer& hero, const HeroInput& in);
  static void LadderIdleInput(CActorPlayer& hero, const HeroInput& in);
  static void LadderClimbInput(CActorPlayer& hero, const HeroInput& in);
  static void LetGoToFloor(CActorPlayer& hero);
  static void LadderClimbUpdate(CActorPlayer& hero);
  static void LadderMountUpdate(CActorPlayer& hero);
  static int32_t FlipStep(CActorPlayer& hero, int32_t whenOne, int32_t whenZero);
  static void ClimbOverWallTop(CActorPlayer& hero, int32_t facing);
  static void WallSideways(CActorPlayer& hero, const HeroInput& in, int32_t q, int32_t facing,
                           int32_t leapAnimation, int32_t stepAnimation);
  static void WallHoldInput(CActorPlayer& hero, const HeroInput& in);
  static void WallHoldStepUpdate(CActorPlayer& hero);
  static void WallHoldLeapUpdate(CActorPlayer& hero);
  static void WallJumpUpdate(CActorPlayer& hero);
  static const CollisionBox* BeamUnderHero(const CActorPlayer& hero);
  static void BeamStandAnimation(CActorPlayer& hero);
  static void BeamBalanceInput(CActorPlayer& hero, const HeroInput& in);
  static void BeamBalanceUpdate(CActorPlayer& hero);
  static void BeamStumbleUpdate(CActorPlayer& hero);
  static void BeamWobbleUpdate(CActorPlayer& hero);
};

// The point d outside the box's face on the side the hero comes from when
// he faces the quadrant (on the far side for the reverse quadrant).
void CActorPlayer::ClimbStates::SidePoint(const CActorPlayer& hero, const CollisionBox& box, int32_t quadrant,
                                          int32_t d, int32_t* out) {
  // The bounds go in the order minX, maxX, minY, maxY. The quadrant becomes a heading by
  // multiplying it by 1024. out may be hero.physPos itself, as LedgeGrabInput passes it; the three
  // copies then just rewrite the same values before GetBoxSidePoint moves the point.
  const int32_t bounds[4] = {box.minX, box.maxX, box.minY, box.maxY};
  out[0] = hero.physPos[0];
  out[1] = hero.physPos[1];
  out[2] = hero.physPos[2];
  CActorPlayer::GetBoxSidePoint(out, bounds, (quadrant & 3) * 1024, d, 0);
}

void CActorPlayer::ClimbStates::MoveAlongQuadrant(CActorPlayer& hero, int32_t quadrant, int32_t distance) {
  const int32_t* step = QuarterStep(quadrant);
  // Only x and y change. A negative distance moves the hero against the quadrant, as
  // LedgeLowerUpdate and LadderMountUpdate do.
  hero.physPos[0] += step[0] * distance;
  hero.physPos[1] += step[1] * distance;
}

void CActorPlayer::ClimbStates::MoveByVelocity(CActorPlayer& hero) {
  // Adds one frame of velocity on all three axes, with no gravity or collision test here. Callers
  // test the destination themselves before calling.
  for (int i = 0; i < 3; ++i) hero.physPos[i] += hero.velocity[i];
}

// The animation's root offset for the body heading, in the hero's scale.
void CActorPlayer::ClimbStates::MoveByRootOffset(CActorPlayer& hero) {
  int32_t ox = 0, oy = 0;
  hero.GetRotatedRootOffset(&ox, &oy, hero.bodyHeading, hero.actorScale);
  // LevelToFixed turns the animation's offset into physPos units. Z is not moved, so callers add
  // their own height change afterwards.
  hero.physPos[0] += LevelToFixed(ox);
  hero.physPos[1] += LevelToFixed(oy);
}

void CActorPlayer::ClimbStates::ClearMotion(CActorPlayer& hero) {
  // Clears both velocity and acceleration. The inline loops elsewhere clear velocity only.
  for (int i = 0; i < 3; ++i) hero.velocity[i] = hero.acceleration[i] = 0;
}

// Off the level's hold into a jump: the velocity is already set.
void CActorPlayer::ClimbStates::JumpOff(CActorPlayer& hero, int32_t animation) {
  // JumpOff does not touch velocity, so every caller fills it first. Clearing ridingBox stops the
  // hero following the held element. fallStartZ records the take-off height.
  hero.jumpKeyLock = 1;
  hero.desiredHeading = hero.bodyHeading;
  hero.onGround = 0;
  hero.ridingBox = nullptr;
  hero.jumpValueB = 0;
  hero.SetAnimation(animation, kLoopFlags);
  hero.SetState(PlayerState::JUMP);
  hero.fallStartZ = hero.physPos[2];
}

// Turned about and away from a wall or a ladder.
void CActorPlayer::ClimbStates::JumpAwayFromWall(CActorPlayer& hero) {
  // Adds a half turn and wraps, so the hero faces the other way. For example, 3000 + 2048 = 5048,
  // and 5048 & 4095 = 952.
  hero.bodyHeading = (hero.bodyHeading + 2048) & 4095;
  // AlongHeading fills only the two horizontal components, so the upward speed is set separately.
  AlongHeading(hero.bodyHeading, kWallJump, hero.velocity);
  hero.velocity[2] = kWallJumpUp;
  JumpOff(hero, +HeroAnim::JUMP);
}

// --- ledges ----------------------------------------------------------------------

void CActorPlayer::ClimbStates::LedgeGrabInput(CActorPlayer& hero, const HeroInput& in) {
  CollisionBox* element = hero.ridingBox;
  // Hanging from a beam has its own moves. Any other held ledge uses the branch further down.
  if (IsBeam(element)) {
    const int32_t facing = Quadrant(hero.bodyHeading);
    if (in.jumpIntent) {
      hero.jumpKeyLock = 1;
      int32_t beyond[3];
      // The reverse of the facing quadrant names the far side of the beam. The hero needs 0.675 m
      // of free room there before he is put 0.45 m out and launched.
      SidePoint(hero, *element, facing + 2, kBeamBeyond, beyond);
      // When the far side is blocked, nothing changes except the key lock.
      if (!hero.IsPositionFree(beyond)) return;
      SidePoint(hero, *element, facing + 2, kBeamOutside, hero.physPos);
      int32_t hop[2];
      AlongHeading(hero.bodyHeading, kBeamHop, hop);
      // The hop is added to the current velocity rather than replacing it.
      hero.velocity[0] += hop[0];
      hero.velocity[1] += hop[1];
      hero.velocity[2] += kBeamHopUp;
      JumpOff(hero, +HeroAnim::JUMP);
      return;
    }
    if (!in.moveInput) return;
    // Direction choices here are measured against desiredHeading, which the reverse move below
    // turns about without turning the body.
    const int32_t toward = Quadrant(hero.desiredHeading);
    if (in.pressedQuadrant == toward) {
      // Climbing up needs both horizontal sides to be at least kNarrowBeam wide, and free space
      // kHangDrop above the hero.
      const bool wide = int64_t{element->maxX} - element->minX >= kNarrowBeam &&
                        int64_t{element->maxY} - element->minY >= kNarrowBeam;
      const int32_t above[3] = {hero.physPos[0], hero.physPos[1], hero.physPos[2] + kHangDrop};
      if (wide && hero.IsPositionFree(above)) {
        hero.physPos[2] += kBodyHeight;
        // The new heading is a quarter turn back from the pressed quadrant. For example, pressing
        // 0 gives (0 - 1024) & 4095 = 3072.
        hero.bodyHeading = hero.desiredHeading = (in.pressedQuadrant * 1024 - 1024) & 4095;
        hero.SetAnimation(+HeroAnim::LEDGE_CLIMB_SIDE, kLoopFlags);
        hero.SetState(PlayerState::LEDGE_CLIMB);
      }
      return;
    }
    if (in.pressedQuadrant == ((toward + 2) & 3)) {
      // Round to the other side of the beam.
      int32_t beyond[3];
      SidePoint(hero, *element, toward + 2, kBeamBeyond, beyond);
      if (hero.IsPositionFree(beyond)) {
        // Only desiredHeading turns about, so later presses are judged from the new side. The body
        // heading is left as it was.
        hero.desiredHeading = (hero.desiredHeading + 2048) & 4095;
        SidePoint(hero, *element, toward + 2, kBeamOutside, hero.physPos);
      }
      return;
    }
    // Sideways moves read the raw input heading's quadrant, not pressedQuadrant. The quadrant one
    // step round passes 1 to StartShimmy, the one three steps round passes 0, and any other
    // quadrant does nothing.
    const int32_t q = InputQuadrant(in);
    if (q == ((toward + 1) & 3)) hero.StartShimmy(q, 1);
    if (q == ((toward + 3) & 3)) hero.StartShimmy(q, 0);
    return;
  }
  const int32_t facing = Quadrant(hero.bodyHeading);
  // On an ordinary ledge, jumping or pushing toward the facing both try to climb up. Only jumping
  // sets the key lock.
  if (in.jumpIntent || (in.moveInput && in.pressedQuadrant == facing)) {
    if (in.jumpIntent) hero.jumpKeyLock = 1;
    hero.TryClimbUp();
    return;
  }
  if (!in.moveInput) return;
  // Pushing away from the ledge lets go of it.
  if (in.pressedQuadrant == ((facing + 2) & 3)) {
    hero.DropFromLedge();
    return;
  }
  const int32_t q = InputQuadrant(in);
  if (q == ((facing + 1) & 3)) hero.StartShimmy(q, 1);
  if (q == ((facing + 3) & 3)) hero.StartShimmy(q, 0);
}

void CActorPlayer::ClimbStates::LedgeGrabUpdate(CActorPlayer& hero) {
  // With the held box gone, the hero drops.
  if (hero.ridingBox == nullptr) {
    hero.DropFromLedge();
    return;
  }
  // A caught ledge is climbed unless this frame's input chose otherwise.
  hero.SetAnimation(+HeroAnim::CLIMB_OVER_HIGH, kLoopFlags);
  hero.SetState(PlayerState::STEP_UP);
}

// Kept 0.275 m inside the long sides of the beam (at its middle when it is
// narrower than that).
void CActorPlayer::ClimbStates::KeepInsideBeam(CActorPlayer& hero, const CollisionBox& beam) {
  const bool alongX = LongAlongX(beam);
  // A beam long in x is clamped across its width on y, and a beam long in y on x.
  const int axis = alongX ? 1 : 0;
  const int32_t lo = alongX ? beam.minY : beam.minX;
  const int32_t hi = alongX ? beam.maxY : beam.maxX;
  // Both limits are computed in 64 bits. For example, lo = 0 and hi = 65536 give inner 18022 and
  // outer 47514, so a position of 5000 is moved to 18022. With hi = 30000, inner 18022 is greater
  // than outer 11978, so the position is set to the middle, 15000.
  const int64_t inner = int64_t{lo} + kBeamInside, outer = int64_t{hi} - kBeamInside;
  int32_t& c = hero.physPos[axis];
  if (inner > outer) {
    c = static_cast<int32_t>((int64_t{lo} + hi) / 2);
  } else if (c < inner) {
    c = static_cast<int32_t>(inner);
  } else if (c > outer) {
    c = static_cast<int32_t>(outer);
  }
}

void CActorPlayer::ClimbStates::LedgeClimbUpdate(CActorPlayer& hero) {
  // Nothing happens until the climb animation ends. Then the position jumps to the end pose in one
  // frame.
  if (!hero.animEnded) return;
  if (IsBeam(hero.ridingBox)) {
    MoveByRootOffset(hero);
    // On a beam the hero rises 1.04 m onto its top and gets kBeamClimbedFrames of balance before
    // the wobble starts.
    hero.physPos[2] += kBeamRise;
    KeepInsideBeam(hero, *hero.ridingBox);
    hero.SetAnimation(+HeroAnim::BEAM_STAND, kLoopFlags);
    hero.stateTimer = kBeamClimbedFrames;
    hero.SetState(PlayerState::BEAM_BALANCE);
    return;
  }
  // Ledges, and ladder tops entered from LadderClimbUpdate, move the hero 0.52 m forward and
  // kHangDrop up to stand on the top.
  MoveAlongQuadrant(hero, Quadrant(hero.bodyHeading), kClimbForward);
  hero.physPos[2] += kHangDrop;
  hero.onGround = 1;
  hero.PlayIdleAnimation(+HeroAnim::IDLE);
  hero.SetState(PlayerState::STAND);
}

void CActorPlayer::ClimbStates::LedgeLowerUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  const int32_t animation = CurrentAnimation(hero);
  // Only the lowering and sway animations over a beam use the root offset and restore
  // ledgeHeading. Every other case steps 0.36 m back from the facing.
  if ((animation == +HeroAnim::LEDGE_LOWER || animation == +HeroAnim::SWAY_LEFT) && IsBeam(hero.ridingBox)) {
    MoveByRootOffset(hero);
    hero.physPos[2] -= kHangDrop;
    // The heading he had on the beam; the body keeps it.
    hero.bodyHeading = hero.desiredHeading = hero.ledgeHeading;
  } else {
    MoveAlongQuadrant(hero, Quadrant(hero.bodyHeading), -kLowerBack);
    hero.physPos[2] -= kHangDrop;
  }
  hero.ProbeWallFaces(hero.physPos);
  // A climbable wall found there has taken the hero already.
  if (hero.state != +PlayerState::LEDGE_LOWER) return;
  hero.onGround = 1;
  hero.SetAnimation(+HeroAnim::LEDGE_HANG, kLoopFlags);
  hero.SetState(PlayerState::LEDGE_GRAB);
}

void CActorPlayer::ClimbStates::LedgeShimmyUpdate(CActorPlayer& hero) {
  if (hero.animEnded) {
    hero.SetAnimation(+HeroAnim::LEDGE_HANG, kLoopFlags);
    hero.SetState(PlayerState::LEDGE_GRAB);
    return;
  }
  const int32_t* step = QuarterStep(Quadrant(hero.bodyHeading));
  const int32_t from[3] = {hero.physPos[0] + hero.velocity[0] - kShimmyBehind * step[0],
                           hero.physPos[1] + hero.velocity[1] - kShimmyBehind * step[1],
                           hero.physPos[2] + hero.velocity[2] + kBeamRise};
  BoxContact contact = {};
  // The shimmy goes on only when FindLedge returns 1, the contact is a hit, and a contactBox is
  // set. Otherwise the hero stops and hangs where he is.
  if (hero.FindLedge(from, step[0], step[1], &contact) != 1 || contact.hit != 1 ||
      hero.contactBox == nullptr) {
    for (int32_t& v : hero.velocity) v = 0;
    hero.SetAnimation(+HeroAnim::LEDGE_HANG, kLoopFlags);
    hero.SetState(PlayerState::LEDGE_GRAB);
    return;
  }
  // The ledge held from here on; its corner is where the riding follow
  // measures its moves from.
  hero.ridingBox = hero.contactBox;
  // The min corner is recorded so that later moves of the box can be measured against it.
  hero.ridingBoxPos[0] = hero.contactBox->minX;
  hero.ridingBoxPos[1] = hero.contactBox->minY;
  hero.ridingBoxPos[2] = hero.contactBox->minZ;
  // Velocity is applied only after a ledge has been confirmed ahead.
  MoveByVelocity(hero);
}

// --- ladders ---------------------------------------------------------------------

// +1 up (toward the facing), -1 down (away), 0 sideways.
int32_t CActorPlayer::ClimbStates::LadderDirection(const CActorPlayer& hero, const HeroInput& in) {
  const int32_t facing = Quadrant(hero.bodyHeading);
  const int32_t q = InputQuadrant(in);
  // For example, facing quadrant 1: input 1 gives +1, input 3 gives -1, and inputs 0 or 2 give 0.
  if (q == facing) return 1;
  if (q == ((facing + 2) & 3)) return -1;
  return 0;
}

void CActorPlayer::ClimbStates::LadderIdleInput(CActorPlayer& hero, const HeroInput& in) {
  // Without a world, or with wall jumps disallowed, the jump press falls through to movement.
  if (in.jumpIntent && hero.World() != nullptr && hero.World()->WallJumpsAllowed()) {
    JumpAwayFromWall(hero);
    return;
  }
  if (!in.moveInput) return;
  const int32_t direction = LadderDirection(hero, in);
  if (direction == 0) return;
  // The sign of direction sets climbing up or down, at 0.18 m a frame.
  hero.velocity[2] = direction * kLadderSpeed;
  hero.SetAnimation(+HeroAnim::LADDER_CLIMB, kLoopFlags);
  hero.SetState(PlayerState::LADDER_CLIMB);
}

void CActorPlayer::ClimbStates::LadderClimbInput(CActorPlayer& hero, const HeroInput& in) {
  if (in.moveInput) {
    const int32_t direction = LadderDirection(hero, in);
    // Sideways input keeps whatever vertical speed the hero already had.
    if (direction != 0) hero.velocity[2] = direction * kLadderSpeed;
    return;
  }
  // With no input, the hero stops only when the current cycle ends, so a climb animation is never
  // cut off halfway.
  if (hero.animEnded) {
    for (int32_t& v : hero.velocity) v = 0;
    hero.SetState(PlayerState::LADDER_IDLE);
    hero.SetAnimation(+HeroAnim::LADDER_IDLE, kLoopFlags);
  }
}

// Off the wall or the ladder to the floor below: never under it.
void CActorPlayer::ClimbStates::LetGoToFloor(CActorPlayer& hero) {
  ClearMotion(hero);
  // The floor is probed from the top of the body. The hero is only ever raised onto it, never
  // lowered.
  const int32_t floor = hero.ProbeFloor(hero.physPos[0], hero.physPos[1], hero.physPos[2] + kBodyHeight);
  if (hero.physPos[2] < floor) hero.physPos[2] = floor;
  hero.StartFalling(+HeroAnim::LAND);
}

void CActorPlayer::ClimbStates::LadderClimbUpdate(CActorPlayer& hero) {
  const CollisionBox* ladder = hero.ridingBox;
  // The next height is formed in 64 bits so adding the velocity cannot overflow.
  const int64_t next = int64_t{hero.physPos[2]} + hero.velocity[2];
  // The top test comes before the bottom test, so a ladder shorter than kBodyHeight always ends at
  // its top. LEDGE_CLIMB then finishes the move through LedgeClimbUpdate.
  if (ladder != nullptr && next + kBodyHeight >= ladder->maxZ) {
    ClearMotion(hero);
    hero.SetAnimation(+HeroAnim::LADDER_TOP, kLoopFlags);
    hero.SetState(PlayerState::LEDGE_CLIMB);
    return;
  }
  // Below the bottom, or with the ladder gone, he drops off it.
  if (ladder == nullptr || next < ladder->minZ) {
    LetGoToFloor(hero);
    return;
  }
  // The climb animation restarts whenever it ends, so it loops while the hero moves.
  if (hero.animEnded) hero.SetAnimation(+HeroAnim::LADDER_CLIMB, kLoopFlags);
  MoveByVelocity(hero);
}

void CActorPlayer::ClimbStates::LadderMountUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  // After mounting, the hero is set 0.6 m back from the facing and kHangDrop lower, at rest.
  MoveAlongQuadrant(hero, Quadrant(hero.bodyHeading), -kLadderBack);
  hero.physPos[2] -= kHangDrop;
  for (int32_t& v : hero.velocity) v = 0;
  hero.SetAnimation(+HeroAnim::LADDER_IDLE, kLoopFlags);
  hero.SetState(PlayerState::LADDER_IDLE);
}

// --- climbable walls -------------------------------------------------------------

// The state timer flips between 0 and 1; the climbing animation follows it.
int32_t CActorPlayer::ClimbStates::FlipStep(CActorPlayer& hero, int32_t whenOne, int32_t whenZero) {
  // For example, a timer of 0 becomes 1 and returns whenOne. On the next call it becomes 0 and
  // returns whenZero. The flip happens even when the caller's move then fails.
  hero.stateTimer = hero.stateTimer == 0 ? 1 : 0;
  return hero.stateTimer == 1 ? whenOne : whenZero;
}

// Near the top of the wall he climbs over it.
void CActorPlayer::ClimbStates::ClimbOverWallTop(CActorPlayer& hero, int32_t facing) {
  const CollisionBox* wall = hero.ridingBox;
  // Only within 3.38 m below the wall's top, measured in 64 bits. A null wall does nothing.
  if (wall == nullptr || int64_t{wall->maxZ} - hero.physPos[2] >= kWallTopReach) return;
  int32_t side[3];
  SidePoint(hero, *wall, facing, kWallOutside, side);
  const int32_t* step = QuarterStep(facing);
  // The test point is 0.52 m past the face, at the top's height. Both it and the final position
  // use the spot 0.08 m outside the face.
  const int32_t over[3] = {side[0] + kClimbForward * step[0], side[1] + kClimbForward * step[1], wall->maxZ};
  if (!hero.IsPositionFree(over)) return;
  hero.physPos[0] = side[0];
  hero.physPos[1] = side[1];
  // The hero is hung kHangDrop below the top so that TryClimbUp starts from a hanging pose.
  hero.physPos[2] = wall->maxZ - kHangDrop;
  hero.velocity[2] = 0;
  hero.TryClimbUp();
}

// A step or a leap sideways along the wall, toward quadrant q.
void CActorPlayer::ClimbStates::WallSideways(CActorPlayer& hero, const HeroInput& in, int32_t q,
                                             int32_t facing, int32_t leapAnimation, int32_t stepAnimation) {
  const int32_t* step = QuarterStep(q);
  if (in.jumpIntent) {
    hero.jumpKeyLock = 1;
    const int32_t* wall = QuarterStep(facing);
    // A leap needs free room 1.28 m along the wall and 0.45 m back from its face, level with the
    // hero.
    const int32_t room[3] = {hero.physPos[0] + kWallLeap * step[0] - kBeamOutside * wall[0],
                             hero.physPos[1] + kWallLeap * step[1] - kBeamOutside * wall[1], hero.physPos[2]};
    if (!hero.IsPositionFree(room)) return;
    // A nonzero result from TestWallGrab at the landing spot ends the leap with only the key lock
    // set. WallHoldLeapUpdate treats 0 as still on the wall.
    if (hero.TestWallGrab(hero.bodyHeading, hero.physPos[0] + kWallLeap * step[0],
                          hero.physPos[1] + kWallLeap * step[1], hero.physPos[2] + hero.velocity[2],
                          1) != 0) {
      return;
    }
    // The leap only sets velocity here. WallHoldLeapUpdate applies it once, when the animation
    // ends.
    hero.velocity[0] = kWallLeap * step[0];
    hero.velocity[1] = kWallLeap * step[1];
    hero.SetAnimation(leapAnimation, kLoopFlags);
    hero.SetState(PlayerState::WALL_HOLD_LEAP);
    return;
  }
  hero.velocity[0] = kWallStep * step[0];
  hero.velocity[1] = kWallStep * step[1];
  // TryGrabWall's result is not used here. A failed sideways step simply leaves the hero holding.
  hero.TryGrabWall(stepAnimation);
}

void CActorPlayer::ClimbStates::WallHoldInput(CActorPlayer& hero, const HeroInput& in) {
  if (!in.moveInput) {
    // Jumping without a direction pushes off the wall, but only in a world that allows it.
    if (in.jumpIntent && hero.World() != nullptr && hero.World()->WallJumpsAllowed()) JumpAwayFromWall(hero);
    return;
  }
  // Velocity is cleared on each press, so only the chosen axis moves.
  for (int32_t& v : hero.velocity) v = 0;
  const int32_t facing = Quadrant(hero.bodyHeading);
  const int32_t q = InputQuadrant(in);
  if (q == facing) {
    hero.velocity[2] = kWallStep;
    // Climbing up alternates between two animations through FlipStep. If the grab fails, the hero
    // tries to climb over the top instead.
    if (!hero.TryGrabWall(FlipStep(hero, +HeroAnim::WALL_HOLD_UP_B, +HeroAnim::WALL_HOLD_UP_A)))
      ClimbOverWallTop(hero, facing);
  } else if (q == ((facing + 2) & 3)) {
    // Jumping while pushing down lets go at once.
    if (in.jumpIntent) {
      hero.jumpKeyLock = 1;
      LetGoToFloor(hero);
      return;
    }
    hero.velocity[2] = -kWallStep;
    // A failed step down also lets go, onto the floor below.
    if (!hero.TryGrabWall(FlipStep(hero, +HeroAnim::WALL_HOLD_STEP_A, +HeroAnim::WALL_HOLD_STEP_B)))
      LetGoToFloor(hero);
  } else if (q == ((facing + 1) & 3)) {
    // The quadrant one step round from the facing is the right-hand side. The only quadrant left
    // for the else branch is three steps round, the left.
    WallSideways(hero, in, q, facing, +HeroAnim::WALL_LEAP_RIGHT, +HeroAnim::WALL_STEP_RIGHT);
  } else {
    WallSideways(hero, in, q, facing, +HeroAnim::WALL_LEAP_LEFT, +HeroAnim::WALL_STEP_LEFT);
  }
}

void CActorPlayer::ClimbStates::WallHoldStepUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  // The whole step is applied in one frame at the animation's end.
  MoveByVelocity(hero);
  hero.SetAnimation(+HeroAnim::WALL_HOLD_IDLE, kLoopFlags);
  hero.SetState(PlayerState::WALL_HOLD);
}

void CActorPlayer::ClimbStates::WallHoldLeapUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  MoveByVelocity(hero);
  // At the new position, the hero keeps hold only if the grab test returns 0. Otherwise he falls
  // with no velocity.
  if (hero.TestWallGrab(hero.bodyHeading, hero.physPos[0], hero.physPos[1], hero.physPos[2], 1) == 0) {
    hero.SetAnimation(+HeroAnim::WALL_HOLD_IDLE, kLoopFlags);
    hero.SetState(PlayerState::WALL_HOLD);
    return;
  }
  for (int32_t& v : hero.velocity) v = 0;
  hero.StartFalling();
}

// The jump off a wall at the end of its take-off animation.
void CActorPlayer::ClimbStates::WallJumpUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  hero.bodyHeading = (hero.bodyHeading + 2048) & 4095;
  // sideDirection is taken from pathSide turned about, not from the old sideDirection.
  hero.sideDirection = (hero.pathSide + 2048) & 4095;
  AlongHeading(hero.bodyHeading, kOffWallSpeed, hero.velocity);
  hero.velocity[2] = kOffWallUp;
  JumpOff(hero, +HeroAnim::WALL_PUSH_OFF);
}

// --- beams -----------------------------------------------------------------------

// The beam the hero is on: the ridden element, else the floor's box.
const CollisionBox* CActorPlayer::ClimbStates::BeamUnderHero(const CActorPlayer& hero) {
  // The ridden element wins over the floor's box when both are beams.
  if (IsBeam(hero.ridingBox)) return hero.ridingBox;
  return IsBeam(hero.floorBox) ? hero.floorBox : nullptr;
}

void CActorPlayer::ClimbStates::BeamStandAnimation(CActorPlayer& hero) {
  // The hit kind tells ChooseBeamAnimation whether a box is given.
  hero.ChooseBeamAnimation(hero.ridingBox != nullptr ? kHitBox : kHitNone, hero.ridingBox);
}

void CActorPlayer::ClimbStates::BeamBalanceInput(CActorPlayer& hero, const HeroInput& in) {
  if (in.Pressed(GAME_ACTION_COMBO_1)) hero.SetActionMode(ACTION_SPECIAL_SHOT, hero.actionMode != 0);
  const CollisionBox* beam = hero.ridingBox;
  // A beam narrower than kNarrowBeam on either side zeroes the timer. BeamBalanceUpdate then
  // counts it to -1 and starts the wobble on the same update.
  if (beam != nullptr &&
      (int64_t{beam->maxX} - beam->minX < kNarrowBeam || int64_t{beam->maxY} - beam->minY < kNarrowBeam)) {
    hero.stateTimer = 0;
  }
  // A rope throw, when offered, takes the input before the jump does.
  if (hero.OfferRopeThrow(in)) return;
  if (in.jumpIntent) {
    int32_t push[2];
    // This jump adds 0.8 m forward and kBeamHopUp to the current velocity.
    AlongHeading(hero.bodyHeading, kBalanceJump, push);
    hero.velocity[0] += push[0];
    hero.velocity[1] += push[1];
    hero.velocity[2] += kBeamHopUp;
    JumpOff(hero, +HeroAnim::JUMP);
    return;
  }
  const int32_t animation = CurrentAnimation(hero);
  // A special shot needs shot mode, at least one shot, and a standing, turning or across-standing
  // animation. The shot itself fires later, in BeamBalanceUpdate.
  if (in.Pressed(GAME_ACTION_ATTACK) && hero.actionMode == ACTION_SPECIAL_SHOT && hero.shotCount > 0 &&
      (animation == +HeroAnim::BEAM_STAND || animation == +HeroAnim::BEAM_TURN ||
       animation == +HeroAnim::BEAM_STAND_ACROSS)) {
    hero.specialShotPending = 1;
    hero.specialShotFrame = 1;
    hero.SetAnimation(in.moveInput ? +HeroAnim::BEAM_SHOT_MOVING : +HeroAnim::BEAM_SHOT, kLoopFlags);
  }
  if (in.moveInput) {
    // Any move input zeroes the timer as well, so the next update turns walking into the wobble.
    hero.stateTimer = 0;
    return;
  }
  for (int32_t& v : hero.velocity) v = 0;
  // The running animation is left alone while it plays, the heading is unchanged, and no turn is
  // showing.
  if (!hero.animEnded && hero.desiredHeading == in.heading && CurrentAnimation(hero) != +HeroAnim::BEAM_TURN)
    return;
  BeamStandAnimation(hero);
}

void CActorPlayer::ClimbStates::BeamBalanceUpdate(CActorPlayer& hero) {
  const int32_t animation = CurrentAnimation(hero);
  if (hero.specialShotPending &&
      (animation == +HeroAnim::BEAM_SHOT_MOVING || animation == +HeroAnim::BEAM_SHOT ||
       animation == +HeroAnim::BEAM_STAND_ACROSS) &&
      hero.Anim() != nullptr && (hero.Anim()->time >> 10) >= hero.specialShotFrame) {
    hero.FireSpecialShot();
  }
  // The countdown starts at kBeamBalanceFrames after stepping on and at kBeamClimbedFrames after
  // climbing up. The wobble starts at 0 or below.
  hero.stateTimer -= 1;
  if (hero.stateTimer <= 0) {
    for (int32_t& v : hero.velocity) v = 0;
    hero.SetAnimation(+HeroAnim::BEAM_WOBBLE, kLoopFlags);
    hero.SetState(PlayerState::BEAM_WOBBLE);
    hero.stateTimer = kWobbleFrames;
    return;
  }
  if (!hero.onGround) {
    // Off the ground, the hero is moved 1.65 m ahead before he falls, so he clears the beam.
    MoveAlongQuadrant(hero, Quadrant(hero.bodyHeading), kBeamFallAhead);
    hero.StartFalling();
    return;
  }
  // This reads the hero's own moveInput field, not a HeroInput. The animation is chosen again when
  // it ends or when a turn is wanted.
  if (!hero.moveInput && (hero.animEnded || hero.desiredHeading != hero.bodyHeading)) {
    hero.ChooseBeamAnimation(hero.floorKind, hero.floorBox);
  }
}

void CActorPlayer::ClimbStates::BeamStumbleUpdate(CActorPlayer& hero) {
  if (!hero.animEnded) return;
  MoveByRootOffset(hero);
  // After the stumble, the root offset is applied and the hero drops a body height before falling.
  hero.physPos[2] -= kBodyHeight;
  hero.StartFalling();
}

void CActorPlayer::ClimbStates::BeamWobbleUpdate(CActorPlayer& hero) {
  hero.stateTimer -= 1;
  // The wobble ends at whichever comes first: the timer running out or the animation ending.
  if (hero.stateTimer > 0 && !hero.animEnded) return;
  for (int32_t& v : hero.velocity) v = 0;
  // He falls off sideways: facing across the beam.
  int32_t heading = Quadrant(hero.bodyHeading) * 1024;
  const CollisionBox* beam = BeamUnderHero(hero);
  // A heading along the beam's long side is turned a quarter. One that already crosses the beam is
  // kept.
  if (beam != nullptr && AlongLongSide(*beam, heading >> 10)) heading += 1024;
  hero.bodyHeading = hero.desiredHeading = heading & 4095;
  // The beam is released and the hero is put 2.9 m lower before the fall.
  hero.ridingBox = nullptr;
  hero.physPos[2] -= kWobbleDrop;
  hero.StartFalling();
}

void CActorPlayer::StepOnBeam(const CollisionBox* floorElement) {
  // Leaving beams ends balancing by returning to STAND. Other states are left alone.
  if (!IsBeam(floorElement)) {
    if (state == +PlayerState::BEAM_BALANCE) SetState(PlayerState::STAND);
    return;
  }
  // A hero already balancing, or falling, is not restarted by landing on a beam again.
  if (state == +PlayerState::BEAM_BALANCE || state == +PlayerState::FALL) return;
  // Running onto a beam snaps the heading to its quadrant. Along the beam, the hero stumbles with
  // BEAM_RUN. Across it, he stops and wobbles for kWobbleFrames.
  if (state == +PlayerState::SPRINT && CurrentAnimation(*this) == +HeroAnim::RUN) {
    const int32_t q = Quadrant(bodyHeading);
    bodyHeading = desiredHeading = q * 1024;
    if (AlongLongSide(*floorElement, q)) {
      stateTimer = 0;
      SetAnimation(+HeroAnim::BEAM_RUN, kLoopFlags);
      SetState(PlayerState::BEAM_STUMBLE);
    } else {
      for (int32_t& v : velocity) v = 0;
      stateTimer = kWobbleFrames;
      SetAnimation(+HeroAnim::BEAM_WOBBLE, kLoopFlags);
      SetState(PlayerState::BEAM_WOBBLE);
    }
    return;
  }
  // Any other arrival balances, with kBeamBalanceFrames before the wobble.
  stateTimer = kBeamBalanceFrames;
  ChooseBeamAnimation(kHitBox, floorElement);
  SetState(PlayerState::BEAM_BALANCE);
}

bool CActorPlayer::ClimbInput(HeroInput& in) {
  // Returns true when the state is a climbing one, so the caller skips its own input handling.
  // Only five states read input here.
  switch (state) {
    case +PlayerState::BEAM_BALANCE:
      ClimbStates::BeamBalanceInput(*this, in);
      return true;
    case +PlayerState::LEDGE_GRAB:
      ClimbStates::LedgeGrabInput(*this, in);
      return true;
    case +PlayerState::LADDER_IDLE:
      ClimbStates::LadderIdleInput(*this, in);
      return true;
    case +PlayerState::LADDER_CLIMB:
      ClimbStates::LadderClimbInput(*this, in);
      return true;
    case +PlayerState::WALL_HOLD:
      ClimbStates::WallHoldInput(*this, in);
      return true;
    default:
      // 14, 16, 18, 19, 21-23, 26, 28-31: no input of their own.
      return state == +PlayerState::STEP_ONTO ||
             (state >= +PlayerState::BEAM_STUMBLE && state <= +PlayerState::TIMED_HANG_ALT);
  }
}

bool CActorPlayer::ClimbUpdate() {
  // Returns true for the same states as ClimbInput, and runs the per-frame step for those that
  // have one.
  switch (state) {
    case +PlayerState::BEAM_STUMBLE:
      ClimbStates::BeamStumbleUpdate(*this);
      return true;
    case +PlayerState::BEAM_BALANCE:
      ClimbStates::BeamBalanceUpdate(*this);
      return true;
    case +PlayerState::BEAM_WOBBLE:
      ClimbStates::BeamWobbleUpdate(*this);
      return true;
    case +PlayerState::LEDGE_GRAB:
      ClimbStates::LedgeGrabUpdate(*this);
      return true;
    case +PlayerState::LEDGE_CLIMB:
      ClimbStates::LedgeClimbUpdate(*this);
      return true;
    case +PlayerState::LEDGE_LOWER:
      ClimbStates::LedgeLowerUpdate(*this);
      return true;
    case +PlayerState::LEDGE_SHIMMY:
      ClimbStates::LedgeShimmyUpdate(*this);
      return true;
    case +PlayerState::LADDER_CLIMB:
      ClimbStates::LadderClimbUpdate(*this);
      return true;
    case +PlayerState::LADDER_MOUNT:
      ClimbStates::LadderMountUpdate(*this);
      return true;
    case +PlayerState::WALL_HOLD:
      // Holding a wall only restarts its idle animation when it ends.
      if (animEnded) SetAnimation(+HeroAnim::WALL_HOLD_IDLE, kLoopFlags);
      return true;
    case +PlayerState::WALL_HOLD_STEP:
      ClimbStates::WallHoldStepUpdate(*this);
      return true;
    case +PlayerState::WALL_HOLD_LEAP:
      ClimbStates::WallHoldLeapUpdate(*this);
      return true;
    case +PlayerState::WALL_JUMP:
      // The jump off a wall belongs with the climbing moves' group, but its
      // update is the wall's own and lives here.
      ClimbStates::WallJumpUpdate(*this);
      return true;
    default:
      // 14, 19, 24, 30, 31: no update of their own.
      return state == +PlayerState::STEP_ONTO ||
             (state >= +PlayerState::BEAM_STUMBLE && state <= +PlayerState::TIMED_HANG_ALT);
  }
}
