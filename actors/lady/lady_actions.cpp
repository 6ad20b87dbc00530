// What the Lady does besides moving: the prop she levitates, the lever, the
// aim and the cast, the grip of a prop and the joint moves with the hero,
// and the path she follows: path zones, their arcs and the axis locks.
#include <algorithm>
#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/objects/level_record.h"
#include "world/objects/prop.h"

namespace {

// Distance limit, in cm, for lifting a placeable prop. kAnyDirection is a full turn of 4096
// heading units, so the search accepts any direction. kAimMax is the aim limit in degrees either
// side of level. kAimReach is 10 m in 16.16.
constexpr int32_t kCarryRange = 400;   // cm
constexpr int32_t kCarryHeight = 250;  // cm
constexpr int32_t kAnyDirection = 4096;
constexpr int32_t kLeverSound = 32;
constexpr int32_t kThrowSound = 31;
constexpr int32_t kAimMax = 44;
constexpr int32_t kAimReach = 10 * 65536;
constexpr int32_t kGripAbove = 58982;   // 0.9 m
constexpr int32_t kThrowSpeed = 41943;  // 0.64 m
constexpr int32_t kThrowLift = 31457;   // 0.48 m
constexpr int32_t kBoostSpeed = 15728;  // 0.24 m
constexpr int32_t kBoostLift = 20971;   // 0.32 m
constexpr int32_t kHopSpeed = 10485;    // 0.16 m
constexpr int32_t kHopLift = 15728;     // 0.24 m
constexpr int16_t kPathZone = 27;
constexpr int32_t kRecordSearch = 4096;

// Adds a quarter turn to the Atan2 result and wraps it into 0..4095, the same range as headings.
int32_t DirectionOf(int32_t dx, int32_t dy) {
  return (Atan2(dx, dy) + 1024) & 4095;
}
// Two directions are apart by more than a zone allows.
bool TurnedAway(int32_t a, int32_t b) {
  // True when the two directions are more than 340 units apart going either way round the circle,
  // since 3756 is 4096 - 340. For example, 100 and 4000 give d = 3900, which is only 196 apart
  // across the wrap, so they count as not turned away.
  const int32_t d = std::abs(a - b);
  return d > 340 && d < 3756;
}
// A missing record, missing params or an index past paramCount all read as 0, and the path search
// treats 0 as "no link".
int16_t Param(const LevelRecord* r, int i) {
  return r != nullptr && r->params != nullptr && i < r->paramCount ? r->params[i] : 0;
}

// The hero is the first object of LIST_HERO. With no world this gives null, and every caller
// checks for that.
CActorPlayer* Hero(CWorldQueries* world) {
  return world != nullptr ? static_cast<CActorPlayer*>(world->ObjectAt(LIST_HERO, 0)) : nullptr;
}

}  // namespace

// --- STAND's actions ---------------------------------------------------------------

bool CActorLady::StandActions(LadyInput& in) {
  // 1. The prop she levitates: thrown, or lifted when one rests near.
  if (in.Pressed(GAME_ACTION_ATTACK)) {
    // A press while carrying throws the prop through the world and returns her to an idle STAND.
    if (carriedProp != nullptr) {
      if (world != nullptr) world->LaunchPlaceableProp(carriedProp);
      carriedProp = nullptr;
      SetAnimation(+LadyAnim::IDLE, kLoopFlags);
      SetState(LadyState::STAND);
    } else {
      // Looks for the nearest placeable prop within 400 cm and 250 cm of height, in any direction.
      // She only takes it if it is resting.
      CGameObject* prop =
          FindNearestFromSelf(LIST_PROPS, PROP_PLACEABLE, kCarryRange, kAnyDirection, kCarryHeight, 1);
      if (prop != nullptr && world != nullptr && world->IsPlaceablePropResting(prop)) carriedProp = prop;
    }
  }
  // 2. The lever in reach.
  if (in.Pressed(GAME_ACTION_ATTACK) && canUse && carriedProp == nullptr) {
    CGameObject* lever = usableProp;
    const int32_t before =
        lever != nullptr && lever->Kind() == PROP_LEVER && world != nullptr ? world->PullLever(lever) : -1;
    if (before >= 0) {
      // A PullLever result of 2 picks the pull-back animation, and any other non-negative result
      // picks the plain pull.
      SetAnimation(before == 2 ? +LadyAnim::LEVER_PULL_BACK : +LadyAnim::LEVER_PULL, kLoopFlags);
      // Rounds her heading to the nearest eighth of a turn. For example, heading 1024 gives (1280
      // >> 9) & 7 = 2.
      const int o = ((heading + 256) >> 9) & 7;
      const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
      // She is placed at a fixed level-unit offset from the lever on the side her octant step
      // faces. Only x and y change, and z stays where it was.
      const int32_t lx = dx == 1 ? lever->X() - 100 : dx == -1 ? lever->X() + 60 : lever->X();
      const int32_t ly = dy == 1 ? lever->Y() - 50 : dy == -1 ? lever->Y() + 100 : lever->Y();
      physPos[0] = LevelToFixed(lx);
      physPos[1] = LevelToFixed(ly);
      world->PlaySound(kLeverSound);
      SetState(LadyState::PULL_LEVER);
    }
    canUse = 0;
    return true;
  }
  // 3. Aiming.
  if (in.Pressed(GAME_ACTION_GUARD) && carriedProp == nullptr) {
    // Aiming always starts level and with her motion stopped. UpdateAim then gives the line its
    // first start and end at once.
    SetAnimation(+LadyAnim::AIM_LEVEL, kLoopFlags);
    SetState(LadyState::AIM);
    for (int32_t& v : velocity) v = 0;
    aiming = 1;
    aimAngle = 0;
    UpdateAim();
    return true;
  }
  return false;
}

void CActorLady::UpdateAim() {
  int32_t node[3] = {};
  // The start is her level position plus bone 1's offset turned by her heading, converted to
  // 16.16.
  GetBonePosition(1, node);
  RotateVector2D(node, heading);
  const int32_t at[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) aimStart[i] = LevelToFixed(at[i] + node[i]);
  // Converts degrees to heading units. At the limit, 44 * 4096 / 360 = 500.
  const int32_t pitch = aimAngle * 4096 / 360;
  // Using an even octant snaps the line's horizontal direction to the quadrant she faces, so the
  // aim never goes diagonally.
  const int32_t* q = kOctantStep[2 * Quadrant(heading)];
  // Cos and Sin scale by 4096, so the shift by 12 leaves 10 m times the cosine along the ground
  // and times the sine upward.
  const int64_t along = int64_t{kAimReach} * Cos(pitch) >> 12;
  aimEnd[0] = aimStart[0] + static_cast<int32_t>(q[0] * along);
  aimEnd[1] = aimStart[1] + static_cast<int32_t>(q[1] * along);
  aimEnd[2] = aimStart[2] + static_cast<int32_t>(int64_t{kAimReach} * Sin(pitch) >> 12);
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return;
  CollisionHit hit = {};
  const FixedVec3 from{aimStart[0], aimStart[1], aimStart[2]};
  const FixedVec3 to{aimEnd[0], aimEnd[1], aimEnd[2]};
  // The ray shortens the line to the first surface it meets. Without a collision world the end
  // stays at the full 10 m.
  collision->RayCast(from, to, &hit);
  if (hit.kind != kHitNone) {
    aimEnd[0] = hit.x;
    aimEnd[1] = hit.y;
    aimEnd[2] = hit.z;
  }
}

bool CActorLady::ActionInput(LadyInput& in) {
  switch (static_cast<LadyState>(state)) {
    case LadyState::AIM: {
      // GUARD pressed again leaves the aim, and ATTACK starts the cast. Only when neither is
      // pressed does the angle move.
      if (in.Pressed(GAME_ACTION_GUARD)) {
        PlayIdle();
        SetState(LadyState::STAND);
        aiming = 0;
      } else if (in.Pressed(GAME_ACTION_ATTACK)) {
        SetState(LadyState::CAST);
        SetAnimation(+LadyAnim::CAST, kLoopFlags);
      } else {
        bool changed = false;
        // UP, or the touch pad's upward diagonals, raise the aim.
        if (in.Held(GAME_ACTION_UP) || (world != nullptr && world->PadDiagonalHeld())) {
          // Steps of 2 from 0 keep the angle even. UP stops at 44, and DOWN stops at -44, because
          // -44 fails the >= -43 test.
          if (aimAngle < kAimMax) {
            aimAngle += 2;
            changed = true;
          }
        } else if (in.Held(GAME_ACTION_DOWN) && aimAngle >= -(kAimMax - 1)) {
          aimAngle -= 2;
          changed = true;
        }
        // Picks one of five animations from AIM_LOW. For example, -44 gives (1) / 18 = 0
        // (AIM_LOW), 0 gives 45 / 18 = 2 (AIM_LEVEL), and 44 gives 89 / 18 = 4.
        if (changed) SetAnimation(+LadyAnim::AIM_LOW + std::min(4, (aimAngle + 45) / 18), kLoopFlags);
      }
      // This also runs on the frame the cast starts, so the CAST update uses a line refreshed this
      // frame.
      UpdateAim();
      return true;
    }
    case LadyState::THROW_START:
      // While waiting to be thrown she has no acceleration, and the input is consumed.
      for (int32_t& a : acceleration) a = 0;
      return true;
    default:
      return false;
  }
}

// --- joint moves -------------------------------------------------------------------

void CActorLady::StartHangPickThrow() {
  SetAnimation(+LadyAnim::HANG_PICK, kLoopFlags);
  state = +LadyState::HANG_PICK_THROW;
}

void CActorLady::Launch() {
  CActorPlayer* hero = Hero(world);
  if (hero != nullptr) {
    hero->SetAnimation(+HeroAnim::THROW_LADY, kLoopFlags);
    hero->SetState(PlayerState::PROP_LEDGE_THROW);
    // She takes the hero's body heading, his attached prop and his physics position, so the flight
    // starts from him.
    heading = hero->BodyHeading();
    interactionProp = hero->AttachedProp();
    for (int i = 0; i < 3; ++i) physPos[i] = hero->PhysicsPosition()[i];
  }
  // The throw sound is not restarted if it is still playing.
  if (world != nullptr && !world->IsSoundPlaying(kThrowSound)) world->PlaySound(kThrowSound);
  SetAnimation(+LadyAnim::THROWN, kLoopFlags);
  SetState(LadyState::THROWN);
  // Flight: 0.64 m along her heading and 0.48 m up as velocity, with gravity only on z.
  AlongHeading(heading, kThrowSpeed, velocity);
  velocity[2] = kThrowLift;
  acceleration[0] = acceleration[1] = 0;
  acceleration[2] = kGravity;
}

int CActorLady::CatchPropGrip() {
  if (world == nullptr) return 0;
  // Tests a point 0.9 m above her feet against each prop in turn, skipping the one she is already
  // acting from. The first prop whose ledge test accepts it wins.
  const int32_t point[3] = {physPos[0], physPos[1], physPos[2] + kGripAbove};
  CProp* found = nullptr;
  const int32_t count = world->ObjectCount(LIST_PROPS);
  for (int32_t i = 0; i < count && found == nullptr; ++i) {
    auto* prop = static_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
    if (prop == nullptr || prop == interactionProp) continue;
    if (prop->TestLedge(point)) found = prop;
  }
  if (found == nullptr) return 0;
  interactionProp = found;
  // For a prop facing plus or minus Y, the grip takes the prop's x and keeps her y. Otherwise it
  // keeps her x and takes the prop's y. The height always comes from the prop.
  if (found->Heading() == kHeadingMinusY || found->Heading() == kHeadingPlusY) {
    grabPoint[0] = LevelToFixed(found->X());
    grabPoint[1] = physPos[1];
  } else {
    grabPoint[0] = physPos[0];
    grabPoint[1] = LevelToFixed(found->Y());
  }
  grabPoint[2] = LevelToFixed(found->Z());
  // Props other than ledges and devices are only activated, and her state does not change.
  if (found->Kind() != PROP_LEDGE && found->Kind() != PROP_DEVICE) {
    found->Activate();
    return 1;
  }
  // On a ledge or device she stops and holds, and the hero is boosted with 0.24 m speed and 0.32 m
  // lift.
  for (int32_t& v : velocity) v = 0;
  SetAnimation(+LadyAnim::HOLD_PROP, kLoopFlags);
  SetState(LadyState::HOLD_PROP);
  CActorPlayer* hero = Hero(world);
  if (hero != nullptr) {
    hero->BoostedByLady(kBoostSpeed, kBoostLift);
  }
  found->Activate();
  return 1;
}

bool CActorLady::ActionUpdate() {
  switch (static_cast<LadyState>(state)) {
    case LadyState::PULL_LEVER:
      // Each case here waits for the current animation to end before moving on. The chain
      // THROW_START, Launch, THROWN, THROWN_END and then a fall is driven entirely by these ends.
      if (animEnded) {
        PlayIdle();
        SetState(LadyState::STAND);
      }
      return true;
    case LadyState::CAST:
      if (animEnded) {
        // The first slider of the level flies along the aim.
        const int32_t count = world != nullptr ? world->ObjectCount(LIST_PROPS) : 0;
        // Only the first slider in the props list is cast. If there is none, the cast just ends.
        for (int32_t i = 0; i < count; ++i) {
          CGameObject* prop = world->ObjectAt(LIST_PROPS, i);
          if (prop != nullptr && prop->Kind() == PROP_SLIDER) {
            world->CastSlider(prop, aimStart, aimEnd);
            break;
          }
        }
        aiming = 0;
        PlayIdle();
        SetState(LadyState::STAND);
      }
      return true;
    case LadyState::HANG_PICK_THROW:
      if (animEnded) {
        SetAnimation(+LadyAnim::HANG, kLoopFlags);
        SetState(LadyState::HANG_WAIT);
      }
      return true;
    case LadyState::THROW_START:
      if (animEnded) Launch();
      return true;
    case LadyState::THROWN:
      if (animEnded) {
        SetAnimation(+LadyAnim::THROWN_END, kLoopFlags);
        SetState(LadyState::THROWN_END);
      }
      return true;
    case LadyState::THROWN_END:
      if (animEnded) {
        // At the end of the throw she falls, and the hero hops off with 0.16 m speed and 0.24 m
        // lift.
        StartFall();
        CActorPlayer* hero = Hero(world);
        if (hero != nullptr) {
          hero->HoppedOffLady(kHopSpeed, kHopLift);
        }
      }
      return true;
    default:
      return false;
  }
}

// --- path zones, arcs and axis locks ------------------------------------------------

void CActorLady::LockPathAxis() {
  const int32_t h = pathHeading & 4095;
  // A path running near x-constant headings (1024, 3072) locks x where she stands, and one near 0
  // or 2048 locks y. Other headings leave both locks as they were.
  if (HeadingGap(h, 1024) < kLockBand || HeadingGap(h, 3072) < kLockBand) {
    axisLockX = x;
    axisLockY = kLadyNoLock;
  } else if (HeadingGap(h, 0) < kLockBand || HeadingGap(h, 2048) < kLockBand) {
    axisLockX = kLadyNoLock;
    axisLockY = y;
  }
}

void CActorLady::UnlockPathAxis() {
  // kLadyNoLock, -10000 m, stands for "unlocked" on each axis.
  axisLockX = axisLockY = kLadyNoLock;
}

namespace {

// The record with this id, or null.
LevelRecord* FindRecordById(CWorldQueries* world, int32_t id) {
  int32_t count = 0;
  LevelRecord* records = world != nullptr ? world->Records(&count) : nullptr;
  for (int32_t i = 0; records != nullptr && i < count; ++i) {
    if (records[i].id == id) return &records[i];
  }
  return nullptr;
}

}  // namespace

void CActorLady::FollowPathZones(int32_t* desired) {
  if (world == nullptr) return;
  const int32_t px = FixedToLevel(physPos[0]), py = FixedToLevel(physPos[1]), pz = FixedToLevel(physPos[2]);
  const int32_t direction = (pathHeading + sideDirection) & 4095;
  LevelRecord*& zone = pathRecords[0];
  // 1.
  if (zone != nullptr && !zoneLeft) {
    // She has left the zone only when she is within its vertical band (param 2) but outside its
    // area. Outside the band, the zone is kept.
    const bool inBand = std::abs(int64_t{pz} - zone->z) < Param(zone, 2);
    if (inBand && world->IsInZone(zone, px, py, 0) == 0) {
      zoneLeft = 1;
    } else if (pathRecords[2] != nullptr) {
      const int32_t s = DirectionOf(zone->x - pathRecords[2]->x, zone->y - pathRecords[2]->y);
      // Heading away from the zone's direction from its second point drops the arc and locks the
      // axis. She then reverses that direction and rebuilds pathHeading so that pathHeading plus
      // sideDirection gives the new desired heading.
      if (TurnedAway(direction, s)) {
        onArc = 0;
        LockPathAxis();
        *desired = (s - 2048) & 4095;
        pathHeading = (*desired - sideDirection) & 4095;
        zone = nullptr;
      } else {
        onArc = 1;
      }
    }
  }
  // 2.
  if (zoneLeft || zone == nullptr) {
    int32_t count = 0;
    LevelRecord* records = world->Records(&count);
    const int32_t limit = std::min(count, kRecordSearch);
    for (int32_t i = 0; records != nullptr && i < limit; ++i) {
      LevelRecord* r = &records[i];
      // Only flagged type-27 records with both link params set qualify, and she must be inside the
      // band and the area. The scan is capped at 4096 records.
      if (r->type != kPathZone || (r->flags & 1) == 0 || Param(r, 0) == 0 || Param(r, 1) == 0) continue;
      if (std::abs(int64_t{pz} - r->z) >= Param(r, 2) || world->IsInZone(r, px, py, 0) != 1) continue;
      zone = r;
      zoneLeft = 0;
      LevelRecord* a = FindRecordById(world, Param(r, 0));
      LevelRecord* b = FindRecordById(world, Param(r, 1));
      // The flagged endpoint becomes the first point and the other becomes the second. The third
      // is the first point's own neighbour, found through its param 0 or param 1.
      if (a != nullptr && (a->flags & 1) != 0) {
        pathRecords[1] = a;
        pathRecords[2] = b;
        pathRecords[3] = FindRecordById(world, Param(a, 0));
      } else if (b != nullptr && (b->flags & 1) != 0) {
        pathRecords[1] = b;
        pathRecords[2] = a;
        pathRecords[3] = FindRecordById(world, Param(b, 1));
      }
      const LevelRecord* second = pathRecords[2];
      const int32_t s = second != nullptr ? DirectionOf(r->x - second->x, r->y - second->y) : direction;
      // Entering a new zone while on an arc, or while turned away, ends the arc, so arcs and
      // straight stretches alternate.
      if (onArc || TurnedAway(direction, s)) {
        onArc = 0;
        LockPathAxis();
      } else {
        onArc = 1;
      }
      break;
    }
  }
  // 3.
  if (!onArc) {
    // -1 marks that no circle has been built. Returns below also leave it at -1, so the circle is
    // tried again next frame.
    arcRadius = -1;
    if (zoneLeft) zone = nullptr;
    return;
  }
  if (arcRadius != -1) return;
  const LevelRecord* first = pathRecords[1];
  const LevelRecord* second = pathRecords[2];
  const LevelRecord* third = pathRecords[3];
  if (zone == nullptr || first == nullptr || second == nullptr || third == nullptr) return;
  const int32_t s1 = DirectionOf(zone->x - second->x, zone->y - second->y);
  const int32_t s2 = DirectionOf(third->x - first->x, third->y - first->y);
  const int32_t t = std::abs(s2 - s1);
  const int64_t lx = int64_t{zone->x} - first->x, ly = int64_t{zone->y} - first->y;
  const int64_t squared = std::min<int64_t>(lx * lx + ly * ly, UINT32_MAX);
  const int64_t l = IntSqrt(static_cast<uint32_t>(squared));
  // This is the sine of half the turn. For a quarter turn, t = 1024 gives Sin(512), about 2896, so
  // a zone 1000 units from the first point yields radius 1000 * 4096 / 5792 = 707.
  const int32_t half = Sin(1024 - (2048 - t) / 2);
  // Segments in one line make no turn, and no arc.
  if (half <= 0) return;
  const int64_t radius = l * 4096 / (2 * int64_t{half});
  // Perpendicular to the first-to-third chord. It is flipped when it lies within 113 units of s1,
  // then normalised, and the division by 4096 treats it as 4096 long.
  int32_t n[3] = {third->y - first->y, -(third->x - first->x), 0};
  const int32_t nd = (DirectionOf(n[0], n[1]) - s1) & 4095;
  if (nd < 113 || nd > 3983) {
    n[0] = -n[0];
    n[1] = -n[1];
  }
  NormalizeVector(n);
  arcCentre[0] = first->x + static_cast<int32_t>(radius * n[0] / 4096);
  arcCentre[1] = first->y + static_cast<int32_t>(radius * n[1] / 4096);
  arcCentre[2] = first->z;
  arcRadius = static_cast<int32_t>(std::min<int64_t>(radius, INT32_MAX));
}

void CActorLady::SteerAlongArc(int32_t* desired) {
  // Without a turning circle there is nothing to steer along.
  if (arcRadius <= 0) return;
  const int64_t vx = velocity[0], vy = velocity[1];
  const int64_t squared = std::min<int64_t>(vx * vx + vy * vy, UINT32_MAX);
  // Her ground speed converted from 16.16 m to cm, the level unit used for the radius.
  const int64_t v = int64_t{IntSqrt(static_cast<uint32_t>(squared))} * 100 >> 16;
  // Speed over radius, clamped to 1 (4096). ArcSin of that gives the angle she leads the tangent
  // by, so faster motion on a tighter circle turns her further inward.
  const int32_t ratio = static_cast<int32_t>(std::min<int64_t>(v * 4096 / arcRadius, 4096));
  const int32_t a = ArcSin(ratio);
  const int32_t theta =
      DirectionOf(FixedToLevel(physPos[0]) - arcCentre[0], FixedToLevel(physPos[1]) - arcCentre[1]);
  const int32_t camera = world != nullptr ? world->CameraHeading() : 0;
  const int32_t c = (camera - 2048) & 4095;
  const int32_t d = std::abs(theta - c);
  // Whether she sits on the side of the centre facing away from the camera. Together with
  // sideDirection, this picks which quarter turn from theta is forward.
  const bool near = d < 341 || d > 3755;
  const bool back = sideDirection == 1024 ? near : !near;
  const int32_t tangent = (back ? theta - 1024 : theta + 1024) & 4095;
  *desired = tangent + a;
  pathHeading = (*desired - sideDirection) & 4095;
}

void CActorLady::SnapToArc() {
  const LevelRecord* first = pathRecords[1];
  if (first == nullptr || arcRadius <= 0) return;
  int32_t f[2] = {first->x - arcCentre[0], first->y - arcCentre[1]};
  const int32_t hx = FixedToLevel(physPos[0]) - arcCentre[0], hy = FixedToLevel(physPos[1]) - arcCentre[1];
  // Turns the centre-to-first-point vector onto her direction from the centre. This puts her at
  // the first point's distance from the centre, the radius, with her level and physics x and y set
  // together and z left alone.
  RotateVector2D(f, Atan2(hx, hy) - Atan2(f[0], f[1]));
  x = arcCentre[0] + f[0];
  y = arcCentre[1] + f[1];
  physPos[0] = LevelToFixed(x);
  physPos[1] = LevelToFixed(y);
}
