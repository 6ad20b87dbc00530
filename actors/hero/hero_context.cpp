// What the hero can act on, the scripted paths he keeps to, the limits of
// barriers and arena gates, and his level-start reset.
#include <cstdlib>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_numbers.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/alloc.h"
#include "core/text_ids.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/trail_mesh.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

// Drop, in physics units, at or beyond which StopBeforeDrop zeroes the step along that axis.
constexpr int32_t kDropLimit = 72089;  // 1.1 m
// The cue posted for most of the actions UpdateContextAction finds; the finisher alternates it
// with kCueFinisher.
constexpr int32_t kCueAction = 23;
// A prop's one animation; the one he may lift stands still at its start.
constexpr int32_t kPropAnimation = 0;
constexpr int32_t kCueRopeTarget = 20;
constexpr int32_t kCueFinisher = 24;
// Level record type of the zones that IsInMoveZone tests.
constexpr int32_t kMoveZoneType = 26;
constexpr int32_t kLiftAcross = 80;     // cm either side of the prop's line
constexpr int32_t kLiftStandOff = 129;  // cm before the prop, per octant step
// Compared with a prop's Kind(), alongside the breakable prop kinds, in FindPropAction.
constexpr uint32_t kBreakableJar = 0x80000;
// Object flag a grab point must carry, besides its enemy waiting dead, to be offered.
constexpr uint32_t kFlagGrabPoint = 1u << 26;

}  // namespace

// Clears every candidate slot on each call, then tries each kind of action in a fixed priority;
// the first that finds something posts its cue and returns, so at most one cue goes out per call.
// The slot filled tells which kind was found: 1 finisher, 2 or 3 marked actor, 4 anchor, 5 rope
// target, 6 unaware actor, 7 quiet guard, 9 or 10 prop, 11 rack, 12 grab point.
void CActorPlayer::UpdateContextAction() {
  for (CGameObject*& candidate : contextCandidates) candidate = nullptr;
  if (world == nullptr) return;
  // A script-marked actor near the hero.
  CGameObject* marked = FindNearestFromSelf(LIST_ACTORS, kFilterScriptMark, 400, 4096, 50, 1);
  if (marked != nullptr) {
    const int64_t dx = int64_t{marked->X()} - x, dy = int64_t{marked->Y()} - y;
    // Slot 2 within 150 in the plane, slot 3 farther: dx 100 and dy 100 give 20000 < 22500, so
    // slot 2.
    contextCandidates[dx * dx + dy * dy < 150 * 150 ? 2 : 3] = marked;
    world->PostCue(kCueAction);
    return;
  }
  // The finisher: the two cues alternate every four frames.
  if ((world->CurrentChapter() >= 2 && state == +PlayerState::STAND) ||
      state == +PlayerState::COMBAT_STANCE) {
    if (FindFinisherTarget()) {
      world->PostCue((world->FrameCounter() & 4) != 0 ? kCueAction : kCueFinisher);
      return;
    }
  }
  CGameObject* ropeAnchorAhead = FindAnchorAhead();
  if (ropeAnchorAhead != nullptr) {
    contextCandidates[4] = ropeAnchorAhead;
    world->PostCue(kCueRopeAnchor);
    return;
  }
  CGameObject* ropeTarget = FindRopeTarget();
  if (ropeTarget != nullptr) {
    contextCandidates[5] = ropeTarget;
    world->PostCue(kCueRopeTarget);
    return;
  }
  // Only while standing, running or sprinting, and the actor found must also report itself
  // unaware.
  if (state == +PlayerState::STAND || state == +PlayerState::RUN || state == +PlayerState::SPRINT) {
    auto* unaware =
        static_cast<CActor*>(FindNearestFromSelf(LIST_ACTORS, kFilterSelect101, 150, 4096, 50, 1));
    if (unaware != nullptr && unaware->IsUnaware()) {
      contextCandidates[6] = unaware;
      world->PostCue(kCueAction);
      return;
    }
  }
  // An unaware guard of kind 4 in a quiet place.
  CGameObject* quiet = FindNearestFromSelf(LIST_ACTORS, 4, 130, 512, 50, 1);
  if (quiet != nullptr && IsInQuietZone(quiet)) {
    contextCandidates[7] = quiet;
    world->PostCue(kCueAction);
    return;
  }
  if (FindPropAction()) {
    world->PostCue(kCueAction);
    return;
  }
  CGameObject* rack = FindUsableRack();
  if (rack != nullptr) {
    contextCandidates[11] = rack;
    world->PostCue(kCueAction);
    return;
  }
  // A grab point is offered only when the world has an enemy at its list index, the point carries
  // kFlagGrabPoint and that enemy waits dead.
  CGameObject* grabPoint = FindNearestFromSelf(LIST_ACTORS, kFilterSelect102, 150, 4096, 4096, 1);
  CEnemyTarget* enemy = grabPoint != nullptr ? world->EnemyAt(grabPoint->ListIndex()) : nullptr;
  if (enemy != nullptr && (grabPoint->Flags() & kFlagGrabPoint) != 0 &&
      static_cast<AIState>(enemy->GetAIState()) == AIState::DEAD_WAITING) {
    contextCandidates[12] = grabPoint;
    world->PostCue(kCueAction);
  }
}

// Fills slot 9 with the first heavy prop he can lift and slot 10 with the first breakable prop in
// front of him, skipping inactive or broken props, and returns 1 when either slot is filled. Heavy
// props are tested against heading, breakables against bodyHeading with a wider first range.
int CActorPlayer::FindPropAction() {
  const int32_t here[3] = {x, y, z};
  const int32_t count = world->ObjectCount(LIST_PROPS);
  for (int32_t i = 0; i < count; ++i) {
    auto* prop = static_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
    if (prop == nullptr || (prop->Flags() & kObjectActive) == 0 || (prop->Flags() & kObjectBroken) != 0)
      continue;
    const int32_t at[3] = {prop->X(), prop->Y(), prop->Z()};
    if (prop->Kind() == PROP_HEAVY) {
      // Once a heavy prop is chosen, or slot 8 holds one, later heavy props are skipped; a heavy
      // prop must also be idle.
      if (contextCandidates[8] != nullptr || contextCandidates[9] != nullptr || prop->state != PROP_IDLE)
        continue;
      if (!IsInRangeAndCone(at, here, heading, 512, 150, 50)) continue;
      // Facing the prop square along an axis, with the other coordinate close.
      int32_t across = 0;
      // Lifting needs bodyHeading exactly on one of the four axis headings with the hero on the
      // near side; across is then the offset along the other axis, e.g. facing minus Y from a
      // larger y, across = x - prop x, where 80 passes and 81 fails.
      if (bodyHeading == kHeadingMinusY && y > prop->Y()) {
        across = x - prop->X();
      } else if (bodyHeading == kHeadingPlusY && y < prop->Y()) {
        across = x - prop->X();
      } else if (bodyHeading == kHeadingPlusX && x < prop->X()) {
        across = y - prop->Y();
      } else if (bodyHeading == kHeadingMinusX && x > prop->X()) {
        across = y - prop->Y();
      } else {
        continue;
      }
      if (std::abs(across) > kLiftAcross) continue;
      // The floor where he would stand to lift it is not below him.
      const int32_t* step = kOctantStep[bodyHeading >> 9];
      const int32_t floor =
          world->GetFloorHeight(LevelToFixed(prop->X() - kLiftStandOff * step[0]),
                                LevelToFixed(prop->Y() - kLiftStandOff * step[1]), physPos[2]);
      // A floor at the stand-off point lower than his physics height rules the prop out.
      if (floor < physPos[2]) continue;
      contextCandidates[9] = prop;
      prop->SetInUse();
      prop->SetAnimation(kPropAnimation, 0);
    } else if (prop->Kind() == PROP_BREAKABLE || prop->Kind() == PROP_BLAST_BREAKABLE ||
               prop->Kind() == kBreakableJar) {
      if (contextCandidates[10] != nullptr) continue;
      if (IsInRangeAndCone(at, here, bodyHeading, 682, 150, 50)) contextCandidates[10] = prop;
    }
  }
  return contextCandidates[9] != nullptr || contextCandidates[10] != nullptr ? 1 : 0;
}

// Returns the nearest static, by squared plane distance, within range and cone of heading whose
// level record still allows use; null when there is no record table or nothing qualifies.
CGameObject* CActorPlayer::FindUsableRack() {
  int32_t recordCount = 0;
  LevelRecord* records = world->Records(&recordCount);
  const int32_t here[3] = {x, y, z};
  CGameObject* best = nullptr;
  int64_t bestSquared = 0;
  const int32_t count = world->ObjectCount(LIST_STATICS);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* rack = world->ObjectAt(LIST_STATICS, i);
    if (rack == nullptr || records == nullptr || rack->RecordIndex() < 0 ||
        rack->RecordIndex() >= recordCount)
      continue;
    const LevelRecord& r = records[rack->RecordIndex()];
    if (r.params == nullptr || r.paramCount < 2) continue;
    // A value of -1, or 1 and above, passes; 0 and other negatives rule the rack out.
    const int32_t usesLeft = r.params[1];
    if (usesLeft != -1 && usesLeft < 1) continue;
    const int32_t at[3] = {rack->X(), rack->Y(), rack->Z()};
    if (!IsInRangeAndCone(at, here, heading, 512, 120, 50)) continue;
    const int64_t dx = int64_t{rack->X()} - x, dy = int64_t{rack->Y()} - y;
    if (best == nullptr || dx * dx + dy * dy < bestSquared) {
      best = rack;
      bestSquared = dx * dx + dy * dy;
    }
  }
  return best;
}

// Returns 1 only when the object lies inside the circle (radius extent1, edge included) of some
// type 3 record with flag bit 4, and no other active actor is within 300 of it in the plane, edge
// included; the record scan stops at the first circle that holds it.
int CActorPlayer::IsInQuietZone(const CGameObject* object) {
  if (world == nullptr || object == nullptr) return 0;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  bool inside = false;
  for (int32_t i = 0; records != nullptr && i < count && !inside; ++i) {
    const LevelRecord& r = records[i];
    if (r.type != 3 || (r.flags & 4) == 0) continue;
    const int64_t dx = int64_t{object->X()} - r.x, dy = int64_t{object->Y()} - r.y;
    inside = dx * dx + dy * dy <= int64_t{r.extent1} * r.extent1;
  }
  if (!inside) return 0;
  const int32_t actors = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    CGameObject* other = world->ObjectAt(LIST_ACTORS, i);
    if (other == nullptr || other == object || (other->Flags() & kObjectActive) == 0) continue;
    const int64_t dx = int64_t{other->X()} - object->X(), dy = int64_t{other->Y()} - object->Y();
    if (dx * dx + dy * dy <= 300 * 300) return 0;
  }
  return 1;
}

// Picks the nearest eligible actor for a finisher, stores it in slot 1 (null when none) and
// returns whether one was found.
int CActorPlayer::FindFinisherTarget() {
  if (world == nullptr) return 0;
  CGameObject* best = nullptr;
  // Starts just above 170 squared (28900), so the pick lies within 170 in the plane, edge
  // included, on top of the box test below.
  int64_t bestSquared = 28901;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    auto* actor = static_cast<CActor*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0 || (actor->Flags() & kObjectBroken) != 0)
      continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    if (enemy != nullptr && enemy->IsDead()) continue;
    if ((actor->Kind() & (2 | 8)) == 0 && (actor->Flags() & 0x80000) == 0) continue;
    if ((actor->Flags() & 0x10000000) != 0) continue;
    // An actor without an enemy record counts as SPAWNED and passes the AI state test.
    const AIState ai = enemy != nullptr ? static_cast<AIState>(enemy->GetAIState()) : AIState::SPAWNED;
    if (ai == AIState::DEAD_WAITING || ai == AIState::HELD || ai == AIState::HELD_DROPPED ||
        ai == AIState::RECOVER || actor->IsHunting())
      continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    if (std::llabs(dz) > 30 || std::llabs(dx) > 170 || std::llabs(dy) > 170) continue;
    const int64_t squared = dx * dx + dy * dy;
    if (squared >= bestSquared) continue;
    // With diff = bodyHeading - actor heading, diff 0 gives (-1024) & 2048 = 2048 and is kept,
    // diff 2048 gives 1024 & 2048 = 0 and is skipped; kept headings differ by less than a quarter
    // turn either way.
    if (((bodyHeading - actor->Heading() - 1024) & 2048) == 0) continue;  // bit 11: the same way
    // The actor must also lie within a quarter turn of where he faces.
    if (std::abs(HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), bodyHeading)) >= 1025)
      continue;
    best = actor;
    bestSquared = squared;
  }
  contextCandidates[1] = best;
  return best != nullptr ? 1 : 0;
}

// Does nothing unless SetScriptedTarget armed it; only the physics position is set to
// scriptedStart, and the prompt is placed centred for a 200-wide box a quarter of the way down the
// frame.
void CActorPlayer::StartScriptedSequence() {
  if (!scriptedArmed) return;
  SetAnimation(+HeroAnim::SLIDE, kLoopFlags);
  SetState(PlayerState::SLIDE_LINE);
  for (int i = 0; i < 3; ++i) physPos[i] = scriptedStart[i];
  scriptedBytes[1] = 0;
  stateTimer = 5;
  scriptedWords[1] = 0;
  // The prop's script point comes with the props.
  if (world != nullptr) {
    world->ShowPrompt((world->FrameWidth() - 200) / 2, world->FrameHeight() / 4, 0x10000, 6);
  }
}

// Without a lady nothing changes; otherwise he takes her heading and hangs below her physics
// position.
void CActorPlayer::StartCarriedByLady() {
  const CActorLady* lady = FindLady(world);
  if (lady == nullptr) return;
  constexpr int32_t kCarriedBelow = 170393;  // 2.6 m
  physPos[0] = lady->PhysicsPosition()[0];
  physPos[1] = lady->PhysicsPosition()[1];
  physPos[2] = lady->PhysicsPosition()[2] - kCarriedBelow;
  bodyHeading = lady->Heading();
  SetState(PlayerState::CARRIED_BY_LADY);
  SetAnimation(+HeroAnim::SLIDE_END_HANG, kLoopFlags);
}

// Probes the floor one velocity step ahead along each axis on its own, from kProbeRaise above him,
// so a diagonal step toward an edge loses only the axis that would drop him; at height 100000 a
// floor at 20000 lies 80000 below, past kDropLimit, and that axis stops.
void CActorPlayer::StopBeforeDrop() {
  if (world == nullptr) return;
  const int32_t top = physPos[2] + kProbeRaise;
  const int32_t fx = world->GetFloorHeight(physPos[0] + velocity[0], physPos[1], top);
  const int32_t fy = world->GetFloorHeight(physPos[0], physPos[1] + velocity[1], top);
  if (int64_t{physPos[2]} - fx >= kDropLimit) velocity[0] = 0;
  if (int64_t{physPos[2]} - fy >= kDropLimit) velocity[1] = 0;
}

// Returns 1 when he is inside the plane shape of a kMoveZoneType record with any flag in mask and
// z runs from the record's z to z plus params[0], both ends included; a record without params has
// height 0 and holds him only at exactly its z.
int CActorPlayer::IsInMoveZone(uint32_t mask) {
  if (world == nullptr) return 0;
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  for (int32_t i = 0; records != nullptr && i < count; ++i) {
    const LevelRecord& r = records[i];
    if (r.type != kMoveZoneType || (r.flags & mask) == 0) continue;
    if (!world->IsInZone(&r, x, y, 0)) continue;
    const int32_t height = r.paramCount > 0 && r.params != nullptr ? r.params[0] : 0;
    if (z >= r.z && z <= r.z + height) return 1;
  }
  return 0;
}

// The flag is kept in a byte; any nonzero value lets StartScriptedSequence run.
void CActorPlayer::SetScriptedTarget(int32_t flag, CGameObject* prop) {
  scriptedArmed = static_cast<uint8_t>(flag);
  scriptedProp = prop;
}

// Within 162 times animSpeed of the target he has arrived (byte set, returns 1); from there to 486
// times animSpeed the prompt is cleared; farther, nothing changes. At animSpeed 256 the bounds are
// 41472 and 124416.
int CActorPlayer::CheckScriptedTarget() {
  int64_t squared = 0;
  for (int i = 0; i < 3; ++i) {
    const int64_t d = int64_t{physPos[i]} - scriptedTarget[i];
    squared += d * d >> 16;
  }
  const int64_t distance = FixedSqrt(squared);
  if (distance < int64_t{animSpeed} * 162) {
    scriptedBytes[1] = 1;
    return 1;
  }
  if (distance >= int64_t{animSpeed} * 486) return 0;
  if (world != nullptr) world->ClearPrompt();
  return 0;
}

// Steers about the centre (pathWords[2], pathWords[3]) on radius pathWords[1]: b is the heading
// from the centre to him turned a quarter turn, a is ArcSin of speed times 4096 over the radius,
// clamped, and the desired heading is b turned a quarter turn one way or the other plus a.
// pathHeading keeps desired minus pathSide.
void CActorPlayer::SteerOnCircle(int32_t* desired) {
  const int32_t radius = pathWords[1];
  // No turning circle: no steering.
  if (radius <= 0) return;
  // Velocity is scaled by 100 and shifted right 16, so 65536 becomes 100; squares past 32 bits are
  // clamped for IntSqrt.
  const int64_t vx = int64_t{velocity[0]} * 100 >> 16, vy = int64_t{velocity[1]} * 100 >> 16;
  const int64_t squared = vx * vx + vy * vy;
  const int32_t s =
      static_cast<int32_t>(IntSqrt(squared > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(squared)));
  int64_t sine = int64_t{s} * 4096 / radius;
  if (sine > 4096) sine = 4096;
  if (sine < -4096) sine = -4096;
  const int32_t a = ArcSin(static_cast<int32_t>(sine));
  const int32_t b = (Atan2(x - pathWords[2], y - pathWords[3]) + 1024) & 4095;
  const int32_t cameraHeading = world != nullptr ? world->CameraHeading() : 0;
  int32_t d = (b - ((cameraHeading - 2048) & 4095)) & 4095;
  // d below 341 or from 3756 up means within 341 units either side of the camera heading turned
  // about (4096 - 340 = 3756); a pathSide other than 1024 flips the way.
  bool oneWay = d < 341 || d >= 3756;
  if (pathSide != 1024) oneWay = !oneWay;
  *desired = oneWay ? ((b - 1024) & 4095) + a : ((b + 1024) & 4095) + a;
  pathHeading = (*desired - pathSide) & 4095;
}

// A path heading within kLockBand of 0 or 2048 holds y at its current value, within the band of
// 1024 or 3072 holds x; between the bands both locks stay as they were.
void CActorPlayer::LockPathAxis() {
  const int32_t h = pathHeading & 4095;
  if (HeadingGap(h, 0) < kLockBand || HeadingGap(h, 2048) < kLockBand) {
    axisLockY = y;
    axisLockX = kNoLimit;
  } else if (HeadingGap(h, 1024) < kLockBand || HeadingGap(h, 3072) < kLockBand) {
    axisLockX = x;
    axisLockY = kNoLimit;
  }
}

void CActorPlayer::UnlockPathAxis() {
  if (axisLockX != kNoLimit || axisLockY != kNoLimit) {
    axisLockX = kNoLimit;
    axisLockY = kNoLimit;
  }
}

// Keeps the level coordinate and its physics counterpart in step for one axis (0 x, 1 y, 2 z).
void CActorPlayer::SetPhysAxis(int axis, int32_t levelValue) {
  int32_t* level[3] = {&x, &y, &z};
  *level[axis] = levelValue;
  physPos[axis] = LevelToFixed(levelValue);
}

void CActorPlayer::HoldOnLine(int axis, int32_t levelValue) {
  // Something solid across the line (a box that reaches in from beside it):
  // he stays where the move left him, beside it, and the line takes him
  // back once he is past it. Put inside it he would be pushed out of it by
  // the shortest way, up off the ground as often as not.
  int32_t onLine[3] = {physPos[0], physPos[1], physPos[2]};
  onLine[axis] = LevelToFixed(levelValue);
  // He is left off the line only when the line point is blocked while his own spot is free; with
  // both blocked he is still put on the line.
  if (!IsPositionFree(onLine) && IsPositionFree(physPos)) return;
  SetPhysAxis(axis, levelValue);
}

// Applies in order the path axis lock (x before y), the one-sided limit (limitX before limitY;
// limitSide true forbids values above it, false below), then the arena limits, and last records
// the result in limitedPos for the next call's crossing test.
void CActorPlayer::ApplyMovementLimits() {
  if (axisLockX != kNoLimit) {
    HoldOnLine(0, axisLockX);
  } else if (axisLockY != kNoLimit) {
    HoldOnLine(1, axisLockY);
  }
  if (limitX != kNoLimit) {
    if (limitSide ? x > limitX : x < limitX) SetPhysAxis(0, limitX);
  } else if (limitY != kNoLimit) {
    if (limitSide ? y > limitY : y < limitY) SetPhysAxis(1, limitY);
  }
  const int32_t cameraHeading = world != nullptr ? world->CameraHeading() & 4095 : 0;
  // A camera facing plus or minus Y limits x; any other heading limits y.
  const int axis = cameraHeading == kHeadingMinusY || cameraHeading == kHeadingPlusY ? 0 : 1;
  const int32_t c = axis == 0 ? x : y;
  const int32_t p = limitedPos[axis];
  const int32_t low1 = arenaLimits[0], high1 = arenaLimits[1], low2 = arenaLimits[2];
  // With low1 and low2 apart he is kept strictly between high1 and low2: high1 100, low2 500 and c
  // 90 put him at 101.
  if (low1 != low2) {
    if (c <= high1) {
      SetPhysAxis(axis, high1 + 1);
    } else if (c >= low2) {
      SetPhysAxis(axis, low2 - 1);
    }
  } else if (low1 != kNoLimit || high1 != kNoLimit) {
    // Otherwise a move that crossed low1 or high1 since the last call sets him to low1 - 1 when p
    // was below low1, else to high1 + 1: low1 200, high1 300, p 150 and c 250 give 199.
    const bool crossesLow = (p > low1 && low1 >= c) || (p < low1 && low1 <= c);
    const bool crossesHigh = (p > high1 && high1 >= c) || (p < high1 && high1 <= c);
    if (crossesLow || crossesHigh) SetPhysAxis(axis, p < low1 ? low1 - 1 : high1 + 1);
  }
  limitedPos[0] = x;
  limitedPos[1] = y;
  limitedPos[2] = z;
}

// Runs only while airborne and not already landing on an enemy; grabRequest is cleared on every
// call and set again only by a grab.
void CActorPlayer::GrabFromAbove() {
  grabRequest = 0;
  if (onGround || state == +PlayerState::LAND_ON_ENEMY || world == nullptr) return;
  auto tryGrab = [&](CGameObject* target, int32_t above) -> bool {
    if (target == nullptr) return false;
    // A grab needs the target at least 100 below him and velocity[2] at or below -(162 times
    // animSpeed); it then stops him and snaps him onto the target, above higher, in both
    // coordinate sets.
    if (int64_t{z} - target->Z() < 100 || velocity[2] > -(animSpeed * 162)) return false;
    for (int i = 0; i < 3; ++i) acceleration[i] = velocity[i] = 0;
    grabTarget = static_cast<CActor*>(target);
    grabRequest = 1;
    x = target->X();
    y = target->Y();
    z = target->Z() + above;
    physPos[0] = LevelToFixed(x);
    physPos[1] = LevelToFixed(y);
    physPos[2] = LevelToFixed(z);
    return true;
  };
  // The filter-2 search is tried first, the filter-2048 one only when it finds nothing.
  CGameObject* target = FindNearestFromSelf(LIST_ACTORS, 2, 100, 4096, 250, 1);
  if (target == nullptr) target = FindNearestFromSelf(LIST_ACTORS, 2048, 150, 4096, 300, 1);
  if (tryGrab(target, 100)) return;
  const int32_t animation = CurrentAnimation(this);
  // The boss grab is skipped while on a grab point or in the guard animation.
  if (state == +PlayerState::HOLD_GRAB_POINT || state == +PlayerState::SEIZE_GRAB_POINT ||
      animation == +HeroAnim::GUARD_STANCE)
    return;
  auto* boss = static_cast<CActor*>(FindNearestFromSelf(LIST_ACTORS, 32768, 100, 4096, 300, 1));
  if (boss == nullptr || boss->Health() <= 0) return;
  const int32_t bossAnimation = CurrentAnimation(boss);
  // Only a living boss in its STUNNED animation can be grabbed, from 400 above.
  if (bossAnimation == +Boss38Anim::STUNNED) tryGrab(boss, 400);
}

// Returns 0, or -1 when a hard reset fails to allocate the rope, its segments, the attachments,
// the weapon trail or the hero effects; such a failure returns before the fields from queuedAttack
// on are reset. A soft reset keeps health, allocations and item counts.
int CActorPlayer::Reset(int32_t soft) {
  physPos[0] = 0;
  physPos[1] = 0;
  physPos[2] = kMetre;
  x = 0;
  y = 0;
  z = 100;
  for (int32_t& c : lightColour) c = 255;
  bodyHeading = sideDirection = desiredHeading = 1024;
  lastFreePos[0] = 0;
  lastFreePos[1] = 0;
  lastFreePos[2] = kMetre;
  lastFreeHeading = 1024;
  heading = 1024;
  rootMotionFrame = 0;
  appearance = 0;
  shadowFollow = 0;
  jumpValueB = 0;
  jumpGrace = 0;
  if (!soft) SetHealth(GetMaxHealth());
  if (world != nullptr) world->ClearLevelStartBytes();
  if (!soft) {
    if (ownRope == nullptr) {
      ownRope = GameNew<CRope>(world);
      if (ownRope == nullptr) return -1;
    }
    if (ownRope->AllocSegments() != 0) return -1;
    if (AllocAttachments(kHeroAttachmentSlots) != 0) return -1;
    if (weaponTrail == nullptr) {
      // Rope and trail are created only when absent, so later hard resets reuse them; a trail
      // whose Setup returns 0 is deleted and cleared, and the next hard reset creates it again.
      weaponTrail = GameNew<CTrailMesh>(static_cast<int16_t>(0));
      if (weaponTrail == nullptr) return -1;
      if (weaponTrail->Setup(50, 10, 45, 3, 2, 31, 511) == 0) {
        GameDelete(weaponTrail);
        weaponTrail = nullptr;
        return -1;
      }
    }
    if (world != nullptr && world->CreateHeroEffects() != 0) return -1;
  }
  queuedAttack = 1;
  comboLevel = -1;
  if (!soft) shotCount = throwCount = weaponUnlocked = itemCountA = itemCountB = 0;
  controlRotation = 0;
  // pathWords[1] of -1 keeps SteerOnCircle from steering, and pathSide 1024 leaves its way
  // unflipped.
  pathWords[0] = -1;
  pathWords[1] = -1;
  pathSteering = 0;
  pathHeading = 0;
  pathSide = 1024;
  pathFlag = 1;
  for (LevelRecord*& record : pathRecords) record = nullptr;
  gateCount = 0;
  arenaEnemy = nullptr;
  return 0;
}

void CActorPlayer::SayFinisherLine() {
  if (world == nullptr) return;
  const int32_t index = world->RandomRange(0, texts::kTextFinisherLines.count - 1);
  // The message box's ready flag is the message box's own to clear.
  const bool inRun = index >= 0 && index < texts::kTextFinisherLines.count;
  // An index outside the run falls back to the first line.
  world->ShowMessage(texts::kTextFinisherLines.At(inRun ? index : 0), 1, 0, 1, 1);
}

// Outside the two vaults and KNOCKED_OUT it only starts KNOCKED_OUT; otherwise it picks the vault
// by his heading against the camera.
void CActorPlayer::PlayVaultAnimation() {
  const int32_t current = CurrentAnimation(this);
  if (current != +HeroAnim::VAULT_SHORT && current != +HeroAnim::VAULT && current != +HeroAnim::KNOCKED_OUT) {
    SetAnimation(+HeroAnim::KNOCKED_OUT, kLoopFlags);
    return;
  }
  const int32_t cameraHeading = world != nullptr ? world->CameraHeading() : 0;
  // Rounds the heading relative to the camera to a quarter turn: relative 0 gives r 0, 1000 gives
  // (1512 >> 10) & 3 = 1; the short vault is chosen when both components of octant step 2r are
  // below 1.
  const int r = ((bodyHeading - cameraHeading + 512) >> 10) & 3;
  SetAnimation(
      kOctantStep[2 * r][0] < 1 && kOctantStep[2 * r][1] < 1 ? +HeroAnim::VAULT_SHORT : +HeroAnim::VAULT,
      kLoopFlags);
}

// Puts him on the circle through the mark pathRecords[2] about (pathWords[2], pathWords[3]): the
// mark's offset is rotated by the angle from the mark to him, so he keeps his own angle about the
// centre at the mark's radius; z is untouched, and nothing happens without a mark.
void CActorPlayer::KeepOnCircle() {
  const LevelRecord* record = pathRecords[2];
  if (record == nullptr) return;
  const int32_t cx = pathWords[2], cy = pathWords[3];
  const int32_t hero = Atan2(x - cx, y - cy) + 1024;
  const int32_t mark = Atan2(record->x - cx, record->y - cy) + 1024;
  const int32_t turn = hero - mark;
  const int64_t ox = int64_t{record->x} - cx, oy = int64_t{record->y} - cy;
  const int32_t s = Sin(turn), c = Cos(turn);
  // Sin and Cos scale by 4096 here, hence the shift right 12.
  x = cx + static_cast<int32_t>((ox * c - oy * s) >> 12);
  y = cy + static_cast<int32_t>((ox * s + oy * c) >> 12);
  physPos[0] = LevelToFixed(x);
  physPos[1] = LevelToFixed(y);
}
