// Movement routines the hero's state groups share: idle variation, wall
// faces, stepping up, catching ledges, pushing out of enemies, grabbing and
// steering in path zones.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_numbers.h"
#include "actors/human_body.h"
#include "actors/steer.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

// The face probes start 0.48 m above his feet. Each probe begins 0.16 m behind him, so a face he
// already touches is still met, and reaches 1.0 m ahead.
constexpr int32_t kFaceRaise = 31457;   // 0.48 m
constexpr int32_t kFaceBehind = 10485;  // 0.16 m
constexpr int32_t kFaceReach = 65536;   // 1.0 m
// Just clear of the face: outside his own 0.45 m box, where his position
// test can pass.
constexpr int32_t kWallOut = kBodyHalf + 1;
// Only a face whose stored code equals this value makes ProbeWallFaces try a wall hold.
constexpr int32_t kWallHoldFace = 8;
// The step-up: obstacle bands and the heights the hero starts below the top.
constexpr int32_t kStepAhead = 72089;   // 1.1 m
constexpr int32_t kStepSearch = 36044;  // 0.55 m
// Hundredths of a metre scaled to 65536 units per metre: 165 gives 108134, or 1.65 m. StepOnto
// climbs one step under 1.65 m and two under 2.75 m. Under 3.85 m TryStepUp still hands the
// obstacle to StepOnto.
constexpr int32_t kStepLow = 165 * 65536 / 100;
constexpr int32_t kStepMid = 275 * 65536 / 100;
constexpr int32_t kStepHigh = 385 * 65536 / 100;
constexpr int32_t kOneStep = 72089;          // 1.1 m
constexpr int32_t kTwoSteps = 144179;        // 2.2 m
constexpr int32_t kThreeSteps = 216268;      // 3.3 m
constexpr int32_t kStepUpHangAbove = 45875;  // 0.7 m
constexpr int32_t kClimbTall = 262144;       // 4.0 m
constexpr int32_t kFaceTouch = 46;           // 0.0007 m outside the face
constexpr int32_t kSearchSteps = 8;          // the free height is looked for up to 8.8 m
// A bit of heroFlags; while it is set, TryStepUp starts no tall climb.
constexpr uint32_t kSlowed = 8;
// Ledges.
constexpr int32_t kHangLedgeBack = 5242;  // 0.08 m
constexpr int32_t kLedgeOut = 13107;      // 0.2 m
// CatchLedgeBelow needs the spot 0.45 m back and 2.2 m under the ledge top to be free.
constexpr int32_t kBelowBack = 29491;     // 0.45 m
constexpr int32_t kBelowDrop = 144179;    // 2.2 m
constexpr int32_t kReverseReach = 54066;  // 0.825 m
constexpr int32_t kMovingLedgeKind = 6;
// Enemies in the way.
constexpr int32_t kPushCooldown = 20;
constexpr int32_t kFaceCooldown = 80;
// Enemies the hero runs into at once, at most.
constexpr int32_t kEnemiesInWay = 8;
// An enemy that cannot be hit is passed by nudging his new position up to 16 times by 0.16 m, so
// 2.56 m at most.
constexpr int32_t kNudge = 10485;  // 0.16 m
constexpr int32_t kNudgeSteps = 16;
// A bit mask of enemy kinds that TrackEnemyAhead never tells to face him.
constexpr uint32_t kNoTurnKinds = 0x470;
// Grabbing.
constexpr int32_t kSeizeDistance = 40;    // cm
constexpr int32_t kPartnerDistance = 64;  // cm
// Path zones.
constexpr int32_t kPathZoneType = 27;
// A heading tolerance out of the 4096-unit circle, about 30 degrees either side of the path.
constexpr int32_t kPathBand = 341;
// FindPathZone scans at most this many records, whatever count the world reports.
constexpr int32_t kMaxRecords = 4096;

// Packs min X, max X, min Y and max Y in the order GetBoxSidePoint takes.
void BoxSides(const CollisionBox* box, int32_t* out) {
  out[0] = box->minX;
  out[1] = box->maxX;
  out[2] = box->minY;
  out[3] = box->maxY;
}

bool IsMovingLedge(const CollisionBox* box) {
  // The moving ledges carry their kind in the top code and again in the
  // stored code.
  return box->kind == kMovingLedgeKind && box->codes[1] == kMovingLedgeKind;
}

// A linear scan of the list; it returns false when the list is empty.
bool InStates(int32_t s, std::initializer_list<int32_t> states) {
  for (int32_t v : states) {
    if (v == s) return true;
  }
  return false;
}

}  // namespace

// --- idle ---------------------------------------------------------------------------

void CActorPlayer::PlayIdleAnimation(int32_t animation) {
  const int32_t maximum = GetMaxHealth();
  // The plain idle turns tired below a fifth of maximum health. With health 19 and maximum 100, 95
  // < 100 and he is tired. The 64-bit product cannot overflow.
  if (animation == +HeroAnim::IDLE && int64_t{health} * 5 < maximum) animation = +HeroAnim::IDLE_TIRED;
  const uint32_t frame = world != nullptr ? static_cast<uint32_t>(world->FrameCounter()) : 0;
  // Fidgets play only in 10 frames of every 40 and only after more than 50 standing frames. With
  // no world the frame is 0, so that window is open.
  if (frame % 40 < 10 && standFrames > 50) {
    // A drawn weapon is put away and combat cleared before a fidget starts.
    if (IsWeaponDrawn()) {
      HolsterWeapon();
      inCombat = 0;
      SetActionMode(ACTION_NONE, 1);
    }
    static const int32_t kIdles[3] = {+HeroAnim::IDLE_FIDGET_A, +HeroAnim::IDLE_FIDGET_B,
                                      +HeroAnim::IDLE_FIDGET_C};
    int32_t r = world != nullptr ? world->RandomRange(0, 2) : 0;
    // The random pick is clamped to 0..2 so it can index kIdles. If it matches the current
    // animation it moves on: current B (r 1) becomes C (r 2).
    if (r < 0 || r > 2) r = 0;
    const int32_t current = CurrentAnimation(this);
    if (kIdles[r] == current) r = (r + 1) % 3;
    SetAnimation(kIdles[r], kLoopFlags);
    return;
  }
  SetAnimation(animation, kLoopFlags);
}

// --- wall faces and the step up ---------------------------------------------------------

void CActorPlayer::ProbeWallFaces(const int32_t* position) {
  // A -1 in ledgeProbe[0] means no face was found; ClimbLowObstacle and TryStepUp test for it
  // before using wallFaceBox.
  ledgeProbe[0] = ledgeProbe[1] = -1;
  wallFaceBox = nullptr;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return;
  // Rounds the heading to the nearest of eight 512-unit octants: 1024 gives 2, and 4000 gives 4256
  // >> 9 = 8, which wraps to 0.
  const int o = ((desiredHeading + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  const int32_t px = position[0], py = position[1], pz = position[2] + kFaceRaise;
  // Only a box hit is kept. It stores the heading that points at the face, that face's code from
  // the box, and the hit point. A later kept hit overwrites an earlier one.
  auto keep = [&](const CollisionHit& hit, int32_t faceHeading, int face) {
    if (hit.kind != kHitBox || hit.box == nullptr) return;
    ledgeProbe[0] = faceHeading;
    ledgeProbe[1] = hit.box->codes[face];
    ledgeProbe[2] = hit.x;
    ledgeProbe[3] = hit.y;
    ledgeProbe[4] = hit.z;
    wallFaceBox = hit.box;
  };
  CollisionHit hit = {};
  // A heading with both x and y steps probes both axes. A box met on the Y axis then replaces the
  // X axis result.
  if (dx < 0) {
    collision->ProbeBoxesNegX(&hit, px + kFaceBehind, py, pz, px - kFaceReach);
    keep(hit, 3072, 3);
  } else if (dx > 0) {
    collision->ProbeBoxesPosX(&hit, px - kFaceBehind, py, pz, px + kFaceReach);
    keep(hit, 1024, 2);
  }
  // Cleared so that a Y probe that meets nothing does not re-record the X hit with the Y face's
  // heading and code.
  hit = {};
  if (dy > 0) {
    collision->ProbeBoxesPosY(&hit, px, py - kFaceBehind, pz, py + kFaceReach);
    keep(hit, 2048, 4);
  } else if (dy < 0) {
    collision->ProbeBoxesNegY(&hit, px, py + kFaceBehind, pz, py - kFaceReach);
    keep(hit, 0, 5);
  }
  // Only the wall-hold face goes on. He is placed kWallOut from the face, and TestWallGrab must
  // return zero at that point.
  if (ledgeProbe[1] != kWallHoldFace || wallFaceBox == nullptr) return;
  int32_t at[3] = {px, py, position[2]};
  int32_t sides[4];
  BoxSides(wallFaceBox, sides);
  GetBoxSidePoint(at, sides, ledgeProbe[0], kWallOut, 0);
  if (TestWallGrab(ledgeProbe[0], at[0], at[1], at[2], 1) != 0) return;
  // The hold starts still: snapped to the point, with velocity and acceleration cleared.
  for (int i = 0; i < 3; ++i) {
    physPos[i] = at[i];
    velocity[i] = acceleration[i] = 0;
  }
  bodyHeading = desiredHeading = ledgeProbe[0];
  SetAnimation(+HeroAnim::WALL_HOLD, kLoopFlags);
  SetState(PlayerState::WALL_HOLD);
}

// Needs wallFaceBox and ledgeProbe[0] set by ProbeWallFaces; both callers check them first. He
// rides the box, and its min corner is stored alongside it.
void CActorPlayer::StepOnto(int32_t h, int32_t top) {
  CollisionBox* box = wallFaceBox;
  const int32_t faceHeading = ledgeProbe[0];
  ridingBox = box;
  ridingBoxPos[0] = box->minX;
  ridingBoxPos[1] = box->minY;
  ridingBoxPos[2] = box->minZ;
  bodyHeading = desiredHeading = faceHeading;
  int32_t sides[4];
  BoxSides(box, sides);
  // Put just 0.0007 m outside the face, turned toward it.
  GetBoxSidePoint(physPos, sides, faceHeading, kFaceTouch, 0);
  const int o = ((faceHeading + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  // Heights under 2.75 m climb one step (under 1.65 m) or two, starting that rise below the top.
  // For example, top 5.0 m and h 1.2 m: low, start 3.9 m.
  if (h < kStepLow || h < kStepMid) {
    const bool low = h < kStepLow;
    const int32_t rise = low ? kOneStep : kTwoSteps;
    const int32_t ownZ = physPos[2];
    physPos[2] = top - rise;
    const int32_t bounds[6] = {box->minX, box->maxX, box->minY, box->maxY, box->minZ, box->maxZ};
    // A nonzero landing result turns the climb into a vault. A low climb that returns 2 checks the
    // floor 3.3 m ahead. If that floor lies no more than one step below the start height, he
    // climbs onto the far side instead.
    const int depth = TestLandingBeyondBox(bounds, dx, dy);
    int32_t animation = low ? +HeroAnim::CLIMB_ONTO : +HeroAnim::CLIMB_ONTO_MID;
    if (depth != 0) {
      animation = low ? +HeroAnim::VAULT_OVER : +HeroAnim::VAULT_OVER_HIGH;
      if (low && depth == 2) {
        const int32_t floor =
            ProbeFloor(physPos[0] + kThreeSteps * dx, physPos[1] + kThreeSteps * dy, top + kFaceRaise);
        if (int64_t{physPos[2]} - floor <= kOneStep) animation = +HeroAnim::CLIMB_ONTO_FAR;
      }
      // In a vault over an obstacle lower than the rise, starting the rise below the top would
      // drop him below his feet. With h 0.9 m and rise 1.1 m that would be 0.2 m lower, so he
      // keeps his own height.
      if (h < rise) physPos[2] = ownZ;
    }
    SetAnimation(animation, kLoopFlags);
    SetState(PlayerState::STEP_UP);
    return;
  }
  // Taller obstacles start a wall climb 3.3 m below the top, with the hang height 0.7 m above it.
  hangHeight = top + kStepUpHangAbove;
  physPos[2] = top - kThreeSteps;
  SetAnimation(+HeroAnim::WALL_CLIMB, kLoopFlags);
  SetState(PlayerState::WALL_CLIMB);
}

// The top of the obstacle whose face the last probe found: the first free
// height 1.1 m ahead along the face, searched upwards from 0.55 m in steps of
// 1.1 m, the floor there, or the face's box top when that is higher.
int32_t CActorPlayer::ObstacleTop() {
  // Needs wallFaceBox set. If no free height is found within eight tries, the search stops 8.8 m
  // above the start. Example: free on the third test, so 0.55 + 2.2 = 2.75 m above his feet.
  const int o = ((ledgeProbe[0] + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  const int32_t ax = physPos[0] + kStepAhead * dx, ay = physPos[1] + kStepAhead * dy;
  int32_t free[3] = {ax, ay, physPos[2] + kStepSearch};
  for (int i = 0; i < kSearchSteps && !IsPositionFree(free); ++i) free[2] += kOneStep;
  const int32_t floor = ProbeFloor(ax, ay, free[2] + kFaceRaise);
  return floor > wallFaceBox->maxZ ? floor : wallFaceBox->maxZ;
}

int CActorPlayer::ClimbLowObstacle() {
  if (ledgeProbe[0] == -1 || wallFaceBox == nullptr) return 0;
  // Only a block with room to stand on (2.2 m or more along the way he
  // faces, where a step up climbs onto the top rather than over it); a
  // thinner one, a crate, is left to the jump.
  const int o = ((ledgeProbe[0] + 256) >> 9) & 7;
  const CollisionBox* box = wallFaceBox;
  // The depth counts along X when the face octant has an x step, else along Y.
  const int64_t depth =
      kOctantStep[o][0] != 0 ? int64_t{box->maxX} - box->minX : int64_t{box->maxY} - box->minY;
  if (depth < kTwoSteps) return 0;
  const int32_t top = ObstacleTop();
  const int32_t h = static_cast<int32_t>(int64_t{top} - physPos[2]);
  // Only heights above zero and under 2.75 m, so StepOnto always takes its one- or two-step branch
  // here.
  if (h <= 0 || h >= kStepMid) return 0;
  StepOnto(h, top);
  // One press, one climb: up held on does not jump on from the top.
  jumpKeyLock = 1;
  return 1;
}

int CActorPlayer::TryStepUp() {
  const int32_t type = ledgeProbe[1];
  if (ledgeProbe[0] == -1 || wallFaceBox == nullptr) return 0;
  // Only face codes 1, 2, 3 and 5 can be stepped or climbed.
  if (type != 1 && type != 2 && type != 3 && type != 5) return 0;
  const int32_t top = ObstacleTop();
  const int32_t h = static_cast<int32_t>(int64_t{top} - physPos[2]);
  // Under 3.85 m StepOnto decides; from 2.75 m it starts a wall climb 3.3 m below the top.
  if (h < kStepHigh) {
    StepOnto(h, top);
    return 1;
  }
  // Taller faces with codes 3 or 5 start a climb 0.55 m out from the face, hanging 4.0 m above his
  // feet, unless he is slowed.
  if ((type != 3 && type != 5) || (heroFlags & kSlowed) != 0) return 0;
  CollisionBox* box = wallFaceBox;
  ridingBox = box;
  ridingBoxPos[0] = box->minX;
  ridingBoxPos[1] = box->minY;
  ridingBoxPos[2] = box->minZ;
  bodyHeading = desiredHeading = ledgeProbe[0];
  int32_t sides[4];
  BoxSides(box, sides);
  GetBoxSidePoint(physPos, sides, ledgeProbe[0], kStepSearch, 0);
  hangHeight = physPos[2] + kClimbTall;
  for (int32_t& v : velocity) v = 0;
  SetAnimation(+HeroAnim::WALL_CLIMB, kLoopFlags);
  SetState(PlayerState::WALL_CLIMB);
  return 1;
}

// --- ledges --------------------------------------------------------------------------------

void CActorPlayer::HangFromLedge(const BoxContact& contact, int keepMovingLedge) {
  // The quadrant q gives both the snapped heading q*1024 and the octant 2q used for the steps.
  CollisionBox* box = contact.box;
  const int32_t q = Quadrant(bodyHeading);
  const int32_t dx = kOctantStep[2 * q][0], dy = kOctantStep[2 * q][1];
  ridingBox = box;
  ridingBoxPos[0] = box->minX;
  ridingBoxPos[1] = box->minY;
  ridingBoxPos[2] = box->minZ;
  physPos[0] = contact.x - kHangLedgeBack * dx;
  physPos[1] = contact.y - kHangLedgeBack * dy;
  bodyHeading = desiredHeading = q * 1024;
  int32_t sides[4];
  BoxSides(box, sides);
  GetBoxSidePoint(physPos, sides, bodyHeading, kLedgeOut, 0);
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  // Hangs a fixed kHangDrop under the box top, whatever height he came from.
  physPos[2] = box->maxZ - kHangDrop;
  // With the flag set, movingLedge keeps its earlier value. Otherwise it follows the box's codes.
  if (!keepMovingLedge) movingLedge = IsMovingLedge(box) ? 1 : 0;
  SetAnimation(+HeroAnim::LEDGE_HANG, kLoopFlags);
  SetState(PlayerState::LEDGE_GRAB);
}

int CActorPlayer::CatchLedgeAhead() {
  const int32_t q = Quadrant(bodyHeading);
  BoxContact contact = {};
  // Both FindLedge's result and the contact's hit must be 1 for a hang.
  if (FindLedge(physPos, kOctantStep[2 * q][0], kOctantStep[2 * q][1], &contact) != 1) return 0;
  if (contact.hit != 1 || contact.box == nullptr) return 0;
  HangFromLedge(contact, 0);
  return 1;
}

int CActorPlayer::CatchLedgeBelow() {
  const int32_t q = Quadrant(bodyHeading);
  const int32_t dx = kOctantStep[2 * q][0], dy = kOctantStep[2 * q][1];
  BoxContact contact = {};
  // A ledge below his hands is caught whether or not there is room on its
  // top: only the contact counts, and the hanging place below it. The
  // contact must be the ledge's edge: the query also meets the side of a
  // ledge box whose top is far above him, and hanging from that top would
  // lift him up the wall.
  (void)CanClimbOntoLedge(physPos, dx, dy, &contact);
  if (contact.hit != 1 || contact.box == nullptr || !IsLedgeEdge(contact, dx, dy)) return 0;
  const CollisionBox* box = contact.box;
  const int32_t below[3] = {physPos[0] - kBelowBack * dx, physPos[1] - kBelowBack * dy,
                            box->maxZ - kBelowDrop};
  if (!IsPositionFree(below)) return 0;
  // The smaller of the box's X and Y extents. A beam narrower than kNarrowBeam hangs with
  // movingLedge left unchanged.
  const int32_t width =
      box->maxX - box->minX < box->maxY - box->minY ? box->maxX - box->minX : box->maxY - box->minY;
  HangFromLedge(contact, box->kind == kBeamKind && width < kNarrowBeam);
  return 1;
}

int CActorPlayer::TryReverseLedge() {
  // The opposite input is cleared whether or not a ledge behind him is grabbed. Quadrant of
  // heading+2048 is the one behind him.
  if (!inputOpposite) return 0;
  const int32_t q = Quadrant(bodyHeading + 2048);
  const int result = GrabLedgeAt(q * 1024, kOctantStep[2 * q][0], kOctantStep[2 * q][1], kReverseReach);
  inputOpposite = 0;
  return result;
}

// --- enemies in the way ------------------------------------------------------------------------

bool CActorPlayer::PushEnemy(CGameObject* enemy, int32_t* newPos, int32_t* newVelocity, int32_t speed) {
  // Returns true when he goes on through this enemy; false ends the pass in PushOutOfEnemies.
  auto* actor = static_cast<CActor*>(enemy);
  const bool holdsLiftable =
      heldObject != nullptr && (heldObject->Kind() == kHeldChest || heldObject->Kind() == kHeldLiftable);
  const int32_t toward = HeadingTo(enemy->X() - x, enemy->Y() - y);
  auto stop = [&]() {
    for (int i = 0; i < 3; ++i) newPos[i] = physPos[i];
    newVelocity[0] = newVelocity[1] = 0;
  };
  // A hunting enemy blocks him unless he holds a chest or liftable. In a jump or fall, outside a
  // vulnerable animation, he is knocked out onto the floor; otherwise he bumps.
  if (actor->IsHunting() && !holdsLiftable) {
    stop();
    bumpHeading = toward;
    if ((state == +PlayerState::JUMP || state == +PlayerState::FALL) &&
        !IsVulnerableAnimation(CurrentAnimation(this))) {
      newPos[2] = floorZ;
      SetAnimation(+HeroAnim::KNOCKED_OUT, kLoopFlags);
      SetState(PlayerState::KNOCKED_OUT);
    } else {
      SetAnimation(+HeroAnim::BUMP, kOnceFlags);
      SetState(PlayerState::BUMPED);
    }
    return false;
  }
  // Pushing a block while holding a liftable, with the enemy within 512 units (45 degrees) of his
  // facing, turns the push into a block hold.
  if (heldObject != nullptr && heldObject->Kind() == kHeldLiftable && state == +PlayerState::BLOCK_PUSH &&
      HeadingGap(bodyHeading, toward) <= 512) {
    stop();
    newVelocity[2] = 0;
    for (int32_t& a : acceleration) a = 0;
    SetState(PlayerState::BLOCK_HOLD);
    SetAnimation(+HeroAnim::BLOCK_HOLD, kLoopFlags);
    return false;
  }
  pushTimer = kPushCooldown;
  // On foot he just stops. In a jump or fall he is nudged along his heading's octant until
  // FindEnemyAt no longer returns this enemy at the new spot, or 16 steps pass.
  if (!enemy->CanBeHit()) {
    if (state != +PlayerState::JUMP && state != +PlayerState::FALL) {
      stop();
      return false;
    }
    const int32_t o = ((bodyHeading + 256) >> 9) & 7;
    for (int i = 0; i < kNudgeSteps; ++i) {
      const int32_t cm[3] = {FixedToLevel(newPos[0]), FixedToLevel(newPos[1]), FixedToLevel(newPos[2])};
      if (FindEnemyAt(cm) != enemy) break;
      newPos[0] += kOctantStep[o][0] * kNudge;
      newPos[1] += kOctantStep[o][1] * kNudge;
    }
    return false;
  }
  // A hittable enemy is knocked over from behind, pushed aside, or knocked
  // down when it does not give way.
  CEnemyTarget* target = world != nullptr ? world->EnemyAt(enemy->ListIndex()) : nullptr;
  // From behind means the enemy faces within 1024 units of his own heading. With no world the roll
  // is 100, so it is never knocked over.
  const bool fromBehind = HeadingGap(bodyHeading, enemy->Heading()) < 1024;
  const int32_t roll = world != nullptr ? world->RandomRange(0, 100) : 100;
  const int32_t side = HeadingDelta(enemy->X() - x, enemy->Y() - y, bodyHeading) > 0 ? 1 : 0;
  if (fromBehind && roll < 20) {
    SetAnimation(+HeroAnim::SHOVE_DOWN, kLoopFlags);
    if (target != nullptr) target->KnockOver(bodyHeading);
    return true;
  }
  const int pushed = enemy->OnHit(bodyHeading, side, 10, state == +PlayerState::JUMP ? 1 : 0);
  // An enemy whose OnHit returns zero does not give way and is knocked down toward him.
  if (!pushed) {
    SetAnimation(+HeroAnim::SHOVE_DOWN, kLoopFlags);
    if (target != nullptr) target->KnockDown(toward);
    return true;
  }
  const bool downed =
      target != nullptr && static_cast<AIState>(target->GetAIState()) == AIState::KNOCKED_DOWN;
  // A hard shove when speed tops animSpeed*40, so above 120 when animSpeed is 3, or when the enemy
  // is already down.
  if (speed > animSpeed * 40 || downed) {
    SetAnimation(+HeroAnim::SHOVE_HARD, kLoopFlags);
  } else {
    SetAnimation(side ? +HeroAnim::SHOVE_OTHER_SIDE : +HeroAnim::SHOVE, kLoopFlags);
  }
  return true;
}

void CActorPlayer::TrackEnemyAhead() {
  // Runs only after 16 running or 11 walking frames, and only once the push cooldown has run out.
  if ((runFrames < 16 && walkFrames < 11) || pushTimer > 0 || world == nullptr) return;
  CGameObject* best = nullptr;
  int64_t bestSquared = 0;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    auto* actor = static_cast<CActor*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor == nullptr || actor == this || (actor->Flags() & kObjectActive) == 0 || actor->IsHunting())
      continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (enemy == nullptr || enemy->IsDead()) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y;
    const int64_t squared = dx * dx + dy * dy;
    // Only actors within 300 level units count: the squared distance must be 90000 or less.
    if (squared > 90000) continue;
    if (best == nullptr || squared < bestSquared) {
      best = actor;
      bestSquared = squared;
    }
  }
  if (best == nullptr) {
    pushState[0] = -1;
    pushState[1] = 0;
    return;
  }
  // pushState[0] is the nearest enemy's list index. pushState[1] counts the consecutive calls it
  // stayed nearest, and restarts at 1 when a different enemy is nearest.
  if (pushState[0] == best->ListIndex()) {
    pushState[1] += 1;
  } else {
    pushState[0] = best->ListIndex();
    pushState[1] = 1;
  }
  // He is faced only on the first six calls, and only at squared distance 7001 to 59999, about 84
  // to 245 units.
  if (pushState[1] >= 7 || bestSquared < 7001 || bestSquared > 59999) return;
  if (HeadingGap(bodyHeading, best->Heading()) <= 1536 || (best->Kind() & kNoTurnKinds) != 0) return;
  CEnemyTarget* enemy = world->EnemyAt(best->ListIndex());
  if (enemy != nullptr) enemy->CmdFacePlayer();
  const int32_t roll = world->RandomRange(0, 100);
  // A 10% chance running, 30% otherwise, that the 80-call cooldown starts and stops further turns
  // for a while.
  if (roll < (state == +PlayerState::RUN ? 10 : 30)) pushTimer = kFaceCooldown;
}

void CActorPlayer::PushOutOfEnemies(int32_t* newPos, int32_t* newVelocity, int32_t speed) {
  // These states skip all pushing, and the push cooldown does not count down while he is in them.
  if (state == +PlayerState::FINISHER_LEAP || state == +PlayerState::SEQUENCE_TO_COMBAT ||
      state == +PlayerState::THROWN_BY_ENEMY ||
      (state >= +PlayerState::EXCHANGE_TO_GUARD && state <= +PlayerState::COUNTER_WINDOW))
    return;
  if (pushTimer > 0) --pushTimer;
  const int32_t cm[3] = {FixedToLevel(newPos[0]), FixedToLevel(newPos[1]), FixedToLevel(newPos[2])};
  CGameObject* inWay[kEnemiesInWay];
  const int32_t count = FindEnemiesAt(cm, inWay, kEnemiesInWay);
  const bool combat = IsCombatState(state) != 0;
  bool met = false;
  // Every enemy at the new position in turn, the nearest first, while the
  // hero goes on through them.
  for (int32_t n = 0; n < count; ++n) {
    CGameObject* enemy = inWay[n];
    // During combat, a grab partner is passed through when hitKind is one of these.
    if (combat && enemy == grabPartner && InStates(hitKind, {11, 15, 17, 18})) continue;
    met = true;
    const int64_t ex = LevelToFixed(enemy->X()), ey = LevelToFixed(enemy->Y());
    const int64_t nowX = physPos[0] - ex, nowY = physPos[1] - ey;
    const int64_t newX = newPos[0] - ex, newY = newPos[1] - ey;
    // If the new position is farther from this enemy than the current one, the whole pass ends.
    // TrackEnemyAhead is then not run.
    if (newX * newX + newY * newY > nowX * nowX + nowY * nowY) return;  // moving away
    if (enemy->Kind() == 2 && world != nullptr) world->PostStimulus(0, enemy->X(), enemy->Y(), enemy->Z());
    // In combat he is held where he is, with horizontal velocity and acceleration cleared.
    if (combat) {
      for (int i = 0; i < 3; ++i) newPos[i] = physPos[i];
      newVelocity[0] = newVelocity[1] = 0;
      acceleration[0] = acceleration[1] = 0;
      return;
    }
    if (!PushEnemy(enemy, newPos, newVelocity, speed)) return;
  }
  // Only when no enemy was counted at the new position does he look for one ahead to turn.
  if (!met) TrackEnemyAhead();
}

// --- the use action ---------------------------------------------------------------------------

bool JumpSharesUpKeys() {
  // Nonzero when some key is bound to both jump and up, since the key masks share a bit.
  return (GetActionKeys(GAME_ACTION_JUMP, 0) & GetActionKeys(GAME_ACTION_UP, 0)) != 0;
}

int CActorPlayer::StartGrab() {
  // Set on every call, even when nothing is started and the result is 0.
  grabFlag = 1;
  CGameObject** c = contextCandidates;
  // Candidate slots are tried in a fixed priority. The finisher slots come first; the second
  // argument is 1 when only slot 3 is filled.
  if (c[2] != nullptr || c[3] != nullptr) {
    StartFinisher(static_cast<CActor*>(c[2] != nullptr ? c[2] : c[3]), c[2] == nullptr ? 1 : 0);
    return 1;
  }
  if (c[1] != nullptr) {
    CGameObject* enemy = c[1];
    seizedEnemy = static_cast<CActor*>(enemy);
    SetState(PlayerState::STEALTH_GRAB);
    SetAnimation(+HeroAnim::SEIZE, kLoopFlags);
    CEnemyTarget* target = world != nullptr ? world->EnemyAt(enemy->ListIndex()) : nullptr;
    if (target != nullptr) {
      target->SetAIState(+AIState::HELD);
      target->CmdPlayAnimation(+EnemyAnim::LONG_DEATH, kLoopFlags);
    }
    FaceEachOther(enemy);
    // He stands 40 cm behind the enemy along his heading, with forward taken as (Sin, -Cos) and
    // the >>12 removing their scale.
    physPos[0] = LevelToFixed(enemy->X()) -
                 static_cast<int32_t>(int64_t{LevelToFixed(kSeizeDistance)} * Sin(bodyHeading) >> 12);
    physPos[1] = LevelToFixed(enemy->Y()) +
                 static_cast<int32_t>(int64_t{LevelToFixed(kSeizeDistance)} * Cos(bodyHeading) >> 12);
    return 1;
  }
  if (ThrowRope()) return 1;
  // The grab screen comes with the interaction screens.
  if (c[7] != nullptr) {
    CGameObject* partner = c[7];
    // Tested before FaceEachOther turns them. The partner facing within 1024 of his heading is
    // taken from behind.
    const bool facesAway = HeadingGap(bodyHeading, partner->Heading()) < 1024;
    FaceEachOther(partner);
    partner->StandAt(x + (kPartnerDistance * Sin(bodyHeading) >> 12),
                     y - (kPartnerDistance * Cos(bodyHeading) >> 12), partner->Z());
    SetAnimation(facesAway ? +HeroAnim::PAIRED_BEHIND : +HeroAnim::PAIRED_FRONT, kLoopFlags);
    CEnemyTarget* target = world != nullptr ? world->EnemyAt(partner->ListIndex()) : nullptr;
    if (target != nullptr) {
      target->CmdPlayAnimation(facesAway ? +EnemyAnim::THROWN_DOWN_FROM_BEHIND : +EnemyAnim::THROWN_DOWN,
                               kLoopFlags);
      target->SetAIState(+AIState::THROWN_DOWN);
    }
    SetState(PlayerState::PAIRED_ACTION);
    return 1;
  }
  if (c[9] != nullptr) return StartLift(c[9]);
  if (c[8] != nullptr) return StartBlockGrab(c[8]);
  if (c[10] != nullptr) {
    SetState(PlayerState::BREAK_OBJECT);
    SetAnimation(c[10]->Kind() == 0x80000 ? +HeroAnim::BREAK_LOW_OBJECT : +HeroAnim::BREAK_OBJECT,
                 kLoopFlags);
    return 1;
  }
  if (c[11] != nullptr) return StartRackUse(c[11]);
  // The swing at nothing needs a jump key of its own: on UP's keys the press
  // is the jump.
  const int32_t animation = CurrentAnimation(this);
  // The swing needs him standing or in stance, playing the plain idle.
  if ((state == +PlayerState::STAND || state == +PlayerState::COMBAT_STANCE) &&
      animation == +HeroAnim::IDLE && !JumpSharesUpKeys()) {
    SetState(PlayerState::BREAK_OBJECT);
    SetAnimation(+HeroAnim::BREAK_OBJECT, kLoopFlags);
    return 1;
  }
  return 0;
}

// --- path zones ---------------------------------------------------------------------------------

LevelRecord* CActorPlayer::FindPathZone() {
  if (world == nullptr) return nullptr;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  if (records == nullptr) return nullptr;
  if (count > kMaxRecords) count = kMaxRecords;
  for (int32_t i = 0; i < count; ++i) {
    LevelRecord& r = records[i];
    // The first record of the path type with flag bit 0 set wins. That record must lie within
    // params[0] of his height, where no params gives 0 and so needs the exact height, and must
    // contain his x and y.
    if (r.type != kPathZoneType || (r.flags & 1) == 0) continue;
    const int32_t band = r.paramCount > 0 && r.params != nullptr ? r.params[0] : 0;
    if (std::llabs(int64_t{z} - r.z) > band) continue;
    if (world->IsInZone(&r, x, y, 0)) return &r;
  }
  return nullptr;
}

void CActorPlayer::SteerInPathZone(int32_t* heading) {
  if (world == nullptr) return;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  auto linked = [&](const LevelRecord* r, int32_t n) -> LevelRecord* {
    if (r == nullptr || records == nullptr || r->links == nullptr || n >= r->linkCount) return nullptr;
    const int32_t index = r->links[n];
    return index >= 0 && index < count ? &records[index] : nullptr;
  };
  // pathRecords holds the zone, the two path nodes and the node after the second one. A stored
  // zone is dropped once he leaves its height band or area.
  LevelRecord* zone = pathRecords[0];
  if (zone != nullptr) {
    const int32_t band = zone->paramCount > 0 && zone->params != nullptr ? zone->params[0] : 0;
    if (std::llabs(int64_t{z} - zone->z) > band || !world->IsInZone(zone, x, y, 0)) {
      for (LevelRecord*& r : pathRecords) r = nullptr;
      pathFlag = 1;
      zone = nullptr;
    }
  }
  if (zone == nullptr) {
    zone = FindPathZone();
    LevelRecord* a = linked(zone, 0);
    LevelRecord* b = linked(zone, 1);
    if (a == nullptr || b == nullptr) return;
    // The flagged node is put first when only the second one has flag bit 0.
    if ((b->flags & 1) != 0 && (a->flags & 1) == 0) std::swap(a, b);
    pathRecords[0] = zone;
    pathRecords[1] = a;
    pathRecords[2] = b;
    pathRecords[3] = linked(b, 0);
    pathFlag = 0;
    // -1 in pathWords[1] marks the corner circle as not yet worked out; it is worked out once per
    // path.
    pathWords[1] = -1;
    UnlockPathAxis();
  }
  LevelRecord* a = pathRecords[1];
  LevelRecord* b = pathRecords[2];
  if (a == nullptr || b == nullptr) return;
  const int32_t path = HeadingTo(b->x - a->x, b->y - a->y);
  const int32_t h = *heading & 4095;
  // Off the path both ways: with path 1024 and heading 2048, both gaps are 1024 > 341. He then
  // turns to 3072, and pathHeading gains 1024.
  if (HeadingGap(h, path) > kPathBand && HeadingGap(h, (path + 2048) & 4095) > kPathBand) {
    // Across the path: he stops following and keeps to its axis.
    for (LevelRecord*& r : pathRecords) r = nullptr;
    pathFlag = 1;
    LockPathAxis();
    const int32_t reverse = (path + 2048) & 4095;
    pathHeading = (pathHeading + reverse - h) & 4095;
    *heading = reverse;
    return;
  }
  LevelRecord* c = pathRecords[3];
  if (pathWords[1] != -1 || c == nullptr) return;
  // The turning circle for the corner at the second node.
  const int32_t out = HeadingTo(c->x - b->x, c->y - b->y);
  // The signed turn in -2048..2047: out 1536 and path 1024 give 512.
  const int32_t turn = ((out - path + 2048) & 4095) - 2048;
  if (turn == 0) return;
  const int64_t ddx = int64_t{b->x} - zone->x, ddy = int64_t{b->y} - zone->y;
  const int64_t squared = ddx * ddx + ddy * ddy;
  // The squared distance from zone to node is clamped to 32 bits before the integer root.
  const int32_t d =
      static_cast<int32_t>(IntSqrt(squared > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(squared)));
  const int32_t sine = Sin(1024 - (2048 - std::abs(turn)) / 2);
  if (sine == 0) return;
  // The radius grows with the node's distance from the zone and shrinks with the sine: d 1000 with
  // sine 2048 gives 1000.
  const int64_t radius = int64_t{d} * 4096 / (2 * int64_t{sine});
  // The inner side of the first segment: its normal toward the turn.
  const int32_t normal = (path + (turn > 0 ? 1024 : 3072)) & 4095;
  pathWords[1] = static_cast<int32_t>(radius);
  // The centre lies radius along the normal from the second node, and pathSteering switches on the
  // corner steering.
  pathWords[2] = b->x + static_cast<int32_t>(radius * Sin(normal) >> 12);
  pathWords[3] = b->y - static_cast<int32_t>(radius * Cos(normal) >> 12);
  pathWords[4] = b->z;
  pathSteering = 1;
}
