// The hero's collision move and the tests of his surroundings that the
// states call.
#include <cstdlib>
#include <initializer_list>

#include "actors/enemy_anims.h"
#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "actors/human_body.h"
#include "actors/steer.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "world/collision/collision_world.h"
#include "world/objects/prop.h"

namespace {

constexpr int32_t kSnapReach = 31457;    // 0.48 m
constexpr int32_t kCornerNudge = 655;    // 0.01 m a frame
constexpr int32_t kSlideMargin = 20971;  // 0.32 m
constexpr int32_t kSlideStep = 2621;     // 0.04 m a frame
constexpr int32_t kSlideMax = 10485;     // 0.16 m a frame
constexpr int32_t kWallReach = 41943;    // 0.64 m
constexpr int32_t kWallLow = 10485;      // 0.16 m
constexpr int32_t kWallHigh = 73400;     // 1.12 m
// The face code TestWallGrab needs at both the low and the high probe.
constexpr int32_t kWallFace = 8;
// A face code that drops SlidePastBox's margin to zero unless he is in a floor trap.
constexpr int32_t kFaceCodeNoTrap = 3;
constexpr int32_t kClimbReach = 34078;  // 0.52 m
constexpr int32_t kDropBack = 36044;    // 0.55 m
constexpr int32_t kLongBox = 144178;    // 2.2 m
constexpr int32_t kLandNear = 108133;   // 1.65 m
constexpr int32_t kLandFar = 180222;    // 2.75 m
constexpr int32_t kFallSpeed = -20971;  // -0.32 m a frame
constexpr int32_t kFallMargin = 21;     // cm

constexpr int32_t kWallAheadReach = 655360;  // 10.0 m
// Normal components smaller than this in size count as flat in IsNotDownhill.
constexpr int32_t kDownhillNormal = 5711;
// The enemy kind that may stand its ground against a narrow sweep.
constexpr uint32_t kKindSweepResistant = 2;

// The midpoint of two values, truncated toward zero.
int32_t Mid(int32_t a, int32_t b) {
  // Summed in 64 bits so that two large values cannot overflow. For example, Mid(-3, 0) is -1.
  return static_cast<int32_t>((int64_t{a} + b) / 2);
}

}  // namespace

// Copies a floor probe into the floor fields. MoveTo calls it only when a move is taken, so a
// fully blocked move keeps the old floor.
void CActorPlayer::StoreFloor(int32_t f, const CollisionHit& hit) {
  floorZ = f;
  floorPoint[0] = hit.x;
  floorPoint[1] = hit.y;
  floorPoint[2] = hit.z;
  floorKind = hit.kind;
  floorTriangle = hit.triangle;
  floorBox = hit.box;
}

// Probes the floor at the four corners ±kCornerReach. Where a corner's floor is more than
// kSnapReach above f, the velocity is nudged away from it on both axes. If the +x +y corner (3) is
// too high, v[0] and v[1] each lose 655. ProbeFloor overwrites probeHit, so it is saved and
// restored.
void CActorPlayer::CornerSlide(int32_t* p, int32_t* v, int32_t f) {
  const int32_t base = f + kSnapReach;
  const CollisionHit kept = probeHit;
  for (int corner = 0; corner < 4; ++corner) {
    const int32_t sx = corner & 1 ? 1 : -1;
    const int32_t sy = corner & 2 ? 1 : -1;
    const int32_t floor = ProbeFloor(p[0] + sx * kCornerReach, p[1] + sy * kCornerReach, p[2] + kProbeRaise);
    if (floor > base) {
      v[0] -= sx * kCornerNudge;
      v[1] -= sy * kCornerNudge;
    }
  }
  probeHit = kept;
}

void CActorPlayer::SlidePastBox(const int32_t* p, int32_t* v, const CollisionBox* box) {
  // Heading runs 4096 to a circle. Adding 256 and shifting by 9 rounds to the nearest of eight
  // 512-wide octants; heading 700 gives (956 >> 9) = octant 1.
  const int o = ((bodyHeading + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  // Moving along x against the box's x face, he is eased along y toward the nearer edge when
  // within margin of it. With minY 0, maxY 100000 and margin 20971, p[1] = 90000 lies past the
  // middle and past 79029, so v[1] grows by kSlideStep while it is under kSlideMax.
  if (dx != 0) {
    const int32_t code = box->codes[dx > 0 ? 2 : 3];
    const int32_t margin = code == kFaceCodeNoTrap && !inFloorTrap ? 0 : kSlideMargin;
    const int32_t middle = Mid(box->minY, box->maxY);
    if (p[1] > middle && p[1] > box->maxY - margin) {
      if (v[1] < kSlideMax) v[1] += kSlideStep;
    } else if (p[1] < middle && p[1] < box->minY + margin) {
      if (v[1] > -kSlideMax) v[1] -= kSlideStep;
    }
  }
  if (dy != 0) {
    const int32_t code = box->codes[dy > 0 ? 4 : 5];
    const int32_t margin = code == kFaceCodeNoTrap && !inFloorTrap ? 0 : kSlideMargin;
    const int32_t middle = Mid(box->minX, box->maxX);
    if (p[0] > middle && p[0] > box->maxX - margin) {
      if (v[0] < kSlideMax) v[0] += kSlideStep;
    } else if (p[0] < middle && p[0] < box->minX + margin) {
      if (v[0] > -kSlideMax) v[0] -= kSlideStep;
    }
  }
}

// Returns 0 when the move, maybe cut down, is taken into physPos and velocity. It returns 1 when
// no candidate was free. blockAxis tells callers which case happened.
int CActorPlayer::MoveTo(int32_t* p, int32_t* v) {
  blockAxis = BLOCK_FREE;
  const int32_t f = ProbeFloor(p[0], p[1], p[2] + kProbeRaise);
  const CollisionHit floorHit = probeHit;

  // With no floor below there is nothing to stand on: he falls on.
  if (p[2] <= physPos[2] && f != kNoFloor) {
    // This only runs when moving down or level. The target snaps to the floor if the floor lies
    // between the new and current heights, or within kSnapReach of the current one. With current
    // 100000, target 90000 and floor 95000, p[2] becomes 95000 and v[2] becomes 0.
    const int32_t current = physPos[2];
    const bool between = f >= p[2] && f <= current;
    const bool near = std::llabs(int64_t{f} - current) <= kSnapReach;
    if (between || near) {
      p[2] = f;
      v[2] = 0;
    }
  }

  // Masking the low 8 bits treats a move inside the same 256-unit cell as no move, so collision
  // tests are skipped. 0x1234 and 0x12FF match, but 0x12FF and 0x1300 do not.
  if ((p[0] & ~0xFF) == (physPos[0] & ~0xFF) && (p[1] & ~0xFF) == (physPos[1] & ~0xFF) &&
      (p[2] & ~0xFF) == (physPos[2] & ~0xFF)) {
    StoreFloor(f, floorHit);
    for (int i = 0; i < 3; ++i) {
      physPos[i] = p[i];
      velocity[i] = v[i];
    }
    return 0;
  }

  // Corner nudges apply only when standing, running, sprinting or falling.
  if (state == +PlayerState::STAND || state == +PlayerState::RUN || state == +PlayerState::SPRINT ||
      state == +PlayerState::FALL)
    CornerSlide(p, v, f);

  // In CEILING_MOVE and HANG_PROP_HIT a blocked target is still taken as it is.
  if (!IsPositionFree(p) && state != +PlayerState::CEILING_MOVE && state != +PlayerState::HANG_PROP_HIT) {
    CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
    // The collision world's last hit is read right after the IsPositionFree call, and a box hit
    // adds a sideways slide to v before the retries.
    if (collision != nullptr && collision->lastHitKind == kHitBox && collision->lastBox != nullptr) {
      SlidePastBox(p, v, collision->lastBox);
    }
    blockAxis = BLOCK_BLOCKED;
    const int32_t* c = physPos;
    const int32_t m[3] = {Mid(p[0], c[0]), Mid(p[1], c[1]), Mid(p[2], c[2])};
    struct Try {
      int32_t pos[3];
      int axisKept;  // the velocity component cleared
      int32_t answer;
    };
    // Candidates are tried in order: the new x with the old y, the old x with the new y, the same
    // pair with halfway values, then the old z and a halfway z. The first free one wins and clears
    // the velocity part named in axisKept.
    const Try tries[6] = {
        {{p[0], c[1], p[2]}, 1, BLOCK_Y_KEPT}, {{c[0], p[1], p[2]}, 0, BLOCK_X_KEPT},
        {{p[0], m[1], p[2]}, 1, BLOCK_Y_KEPT}, {{m[0], p[1], p[2]}, 0, BLOCK_X_KEPT},
        {{p[0], p[1], c[2]}, 2, BLOCK_Z_KEPT}, {{p[0], p[1], m[2]}, 2, BLOCK_Z_KEPT},
    };
    bool found = false;
    for (const Try& t : tries) {
      if (IsPositionFree(t.pos)) {
        for (int i = 0; i < 3; ++i) p[i] = t.pos[i];
        v[t.axisKept] = 0;
        blockAxis = t.answer;
        found = true;
        break;
      }
    }
    // When nothing is free, the velocity member is zeroed and he moves to the full midpoint only
    // if it is free. p, v and the floor are not stored.
    if (!found) {
      blockAxis = BLOCK_STOPPED;
      for (int32_t& w : velocity) w = 0;
      if (IsPositionFree(m)) {
        for (int i = 0; i < 3; ++i) physPos[i] = m[i];
      }
      return 1;
    }
  }

  StoreFloor(f, floorHit);
  for (int i = 0; i < 3; ++i) {
    physPos[i] = p[i];
    velocity[i] = v[i];
  }
  return 0;
}

int CActorPlayer::CanBePushedOut() const {
  // The ranges rely on the order of PlayerState's values. Inserting a state inside one of them
  // changes who can be pushed out.
  const int32_t s = state;
  if ((s >= +PlayerState::STAND && s <= +PlayerState::SPRINT) ||
      (s >= +PlayerState::JUMP_TAKEOFF && s <= +PlayerState::WALL_SLIDE) ||
      (s >= +PlayerState::SPRINT_SPARE_A && s <= +PlayerState::DRAW_TO_GUARD) ||
      (s >= +PlayerState::BLOCK_PUSH && s <= +PlayerState::BLOCK_HOLD))
    return 1;
  return StateIn(s, {PlayerState::BEAM_BALANCE, PlayerState::FINISHER_LEAP, PlayerState::SEQUENCE_TO_COMBAT,
                     PlayerState::THROWN_BY_ENEMY, PlayerState::GUARD_DODGE, PlayerState::COMBAT_RUN,
                     PlayerState::COMBAT_SPRINT, PlayerState::CARRY_WALK, PlayerState::CARRY_STAND,
                     PlayerState::TIMED_CARRY_TURN, PlayerState::TIMED_CARRY_RUN,
                     PlayerState::ROOT_MOTION_SPARE, PlayerState::DEVICE_START, PlayerState::POLE_CLIMB})
             ? 1
             : 0;
}

// The probe runs from back behind the point to forward ahead of it, on the octant's x step first.
// A diagonal octant falls back to y when x finds no box. The result is the box's code for that
// face, 2 to 5, or -1 with no world or no box. contact is filled only on a hit.
int CActorPlayer::GetWallFaceCode(int32_t faceHeading, int32_t px, int32_t py, int32_t pz, int32_t back,
                                  CollisionHit* contact, int32_t forward) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return -1;
  const int o = ((faceHeading + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  CollisionHit hit = {};
  auto answer = [&](int face) -> int {
    if (hit.kind != kHitBox || hit.box == nullptr) return -1;
    if (contact != nullptr) *contact = hit;
    return hit.box->codes[face];
  };
  if (dx > 0) {
    collision->ProbeBoxesPosX(&hit, px - back, py, pz, px + forward);
    const int code = answer(2);
    if (code != -1) return code;
  } else if (dx < 0) {
    collision->ProbeBoxesNegX(&hit, px + back, py, pz, px - forward);
    const int code = answer(3);
    if (code != -1) return code;
  }
  hit = {};
  if (dy > 0) {
    collision->ProbeBoxesPosY(&hit, px, py - back, pz, py + forward);
    return answer(4);
  }
  if (dy < 0) {
    collision->ProbeBoxesNegY(&hit, px, py + back, pz, py - forward);
    return answer(5);
  }
  return -1;
}

// Returns 0 on success, -1 if the low probe misses the grab face, -2 if the high one misses, and
// -3 if the point itself is not free. With store set, the wall box and its min corner become what
// he rides.
int CActorPlayer::TestWallGrab(int32_t faceHeading, int32_t px, int32_t py, int32_t pz, int32_t store) {
  CollisionHit contact = {};
  if (GetWallFaceCode(faceHeading, px, py, pz + kWallLow, 0, &contact, kWallReach) != kWallFace) return -1;
  if (GetWallFaceCode(faceHeading, px, py, pz + kWallHigh, 0, nullptr, kWallReach) != kWallFace) return -2;
  const int32_t point[3] = {px, py, pz};
  if (!IsPositionFree(point)) return -3;
  if (store && contact.box != nullptr) {
    ridingBox = contact.box;
    ridingBoxPos[0] = contact.box->minX;
    ridingBoxPos[1] = contact.box->minY;
    ridingBoxPos[2] = contact.box->minZ;
  }
  return 0;
}

int CActorPlayer::TryGrabWall(int32_t animation) {
  // The test uses where he will be next frame, physPos plus velocity.
  if (TestWallGrab(bodyHeading, physPos[0] + velocity[0], physPos[1] + velocity[1], physPos[2] + velocity[2],
                   1) != 0) {
    return 0;
  }
  SetAnimation(animation, kLoopFlags);
  SetState(PlayerState::WALL_HOLD_STEP);
  return 1;
}

int CActorPlayer::TryClimbUp() {
  // (bodyHeading + 512) >> 10 & 3 rounds to the nearest quarter, and 2·q picks its straight
  // octant. Heading 1100 gives 1612 >> 10 = 1, so octant 2.
  const int q = ((bodyHeading + 512) >> 10) & 3;
  const int32_t dx = kOctantStep[2 * q][0], dy = kOctantStep[2 * q][1];
  const int32_t point[3] = {physPos[0] + kClimbReach * dx, physPos[1] + kClimbReach * dy,
                            physPos[2] + kHangDrop};
  if (!IsPositionFree(point)) return 0;
  SetAnimation(+HeroAnim::CLIMB_OVER_HIGH, kLoopFlags);
  SetState(PlayerState::LEDGE_CLIMB);
  return 1;
}

// He steps kDropBack against his facing and falls from there. The state is written directly with
// the old one saved, and the result is always 1.
int CActorPlayer::DropFromLedge() {
  const int q = ((bodyHeading + 512) >> 10) & 3;
  physPos[0] -= kDropBack * kOctantStep[2 * q][0];
  physPos[1] -= kDropBack * kOctantStep[2 * q][1];
  for (int32_t& w : velocity) w = 0;
  SetAnimation(+HeroAnim::FALL, kLoopFlags);
  previousState = state;
  fallStartZ = physPos[2];
  state = +PlayerState::FALL;
  return 1;
}

void CActorPlayer::StartShimmy(int32_t quadrant, int32_t alternate) {
  // Doubling maps quadrants 0 to 3 onto the straight octants, and & 7 wraps quadrant 4 back to 0.
  const int o = (2 * quadrant) & 7;
  velocity[0] = kOctantStep[o][0] * kShimmySpeed;
  velocity[1] = kOctantStep[o][1] * kShimmySpeed;
  velocity[2] = 0;
  SetAnimation(alternate ? +HeroAnim::FALL : +HeroAnim::FALL_FORWARD, kLoopFlags);
  SetState(PlayerState::LEDGE_SHIMMY);
}

CGameObject* CActorPlayer::FindEnemyAt(const int32_t* point) {
  if (world == nullptr || world->NoTargeting()) return nullptr;
  // Only the nearest active actor is checked. If it does not hold the point, the result is null
  // even when a farther one does; FindEnemiesAt checks them all.
  CGameObject* found = world->FindNearestInList(this, LIST_ACTORS, -1, 300, 90001, nullptr);
  if (found == nullptr || !found->IsTargetable()) return nullptr;
  CEnemyTarget* enemy = world->EnemyAt(found->ListIndex());
  if (enemy != nullptr && enemy->IsDead()) return nullptr;
  if (found->ContainsPoint(point, 40)) return found;
  // With a chest or liftable in hand, the grip point is also tested: the bone and grip offsets are
  // turned by bodyHeading and added to his level position.
  if (heldObject != nullptr && (heldObject->Kind() == kHeldChest || heldObject->Kind() == kHeldLiftable)) {
    int32_t offset[3] = {boneOffset[0] + gripOffset[0], boneOffset[1] + gripOffset[1], 0};
    RotateVector2D(offset, bodyHeading);
    const int32_t held[3] = {x + offset[0], y + offset[1], z + boneOffset[2] + gripOffset[2]};
    if (found->ContainsPoint(held, 40)) return found;
  }
  return nullptr;
}

int32_t CActorPlayer::FindEnemiesAt(const int32_t* point, CGameObject** out, int32_t capacity) {
  if (world == nullptr || world->NoTargeting()) return 0;
  int64_t distance[16];
  // At most 16 results, since distance has 16 slots. A capacity of 0 or less finds nothing.
  if (capacity > 16) capacity = 16;
  int32_t found = 0;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count && capacity > 0; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    if (actor == nullptr || actor == this || (actor->Flags() & kObjectActive) == 0) continue;
    const int64_t dx = std::llabs(int64_t{actor->X()} - x), dy = std::llabs(int64_t{actor->Y()} - y);
    // The actor is kept only when both axis gaps are under 300 and the squared distance is under
    // 90001.
    if (dx >= 300 || dy >= 300 || dx * dx + dy * dy >= 90001) continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    if ((enemy != nullptr && enemy->IsDead()) || !actor->IsTargetable()) continue;
    bool holds = actor->ContainsPoint(point, 40) != 0;
    if (!holds && heldObject != nullptr &&
        (heldObject->Kind() == kHeldChest || heldObject->Kind() == kHeldLiftable)) {
      int32_t offset[3] = {boneOffset[0] + gripOffset[0], boneOffset[1] + gripOffset[1], 0};
      RotateVector2D(offset, bodyHeading);
      const int32_t held[3] = {x + offset[0], y + offset[1], z + boneOffset[2] + gripOffset[2]};
      holds = actor->ContainsPoint(held, 40) != 0;
    }
    if (!holds) continue;
    // Nearest first; past the capacity the farthest drop out.
    const int64_t squared = dx * dx + dy * dy;
    // Insertion by squared distance. With capacity 2 holding A at 100 and B at 400, C at 200
    // starts at slot 1, beats 400, stops behind A's 100, and replaces B.
    int32_t at = found < capacity ? found : capacity - 1;
    if (found == capacity && squared >= distance[at]) continue;
    while (at > 0 && distance[at - 1] > squared) {
      out[at] = out[at - 1];
      distance[at] = distance[at - 1];
      --at;
    }
    out[at] = actor;
    distance[at] = squared;
    if (found < capacity) ++found;
  }
  return found;
}

void CActorPlayer::GetBoxSidePoint(int32_t* out, const int32_t* box, int32_t side, int32_t distance,
                                   int32_t centre) {
  // box is {min x, max x, min y, max y}. The point is placed distance out from the side named, and
  // centre moves the other coordinate to the middle of that side. Any other side leaves out as it
  // was.
  const int32_t minX = box[0], maxX = box[1], minY = box[2], maxY = box[3];
  switch (side) {
    case kHeadingMinusY:
      out[1] = maxY + distance;
      if (centre) out[0] = Mid(minX, maxX);
      break;
    case kHeadingPlusY:
      out[1] = minY - distance;
      if (centre) out[0] = Mid(minX, maxX);
      break;
    case kHeadingPlusX:
      out[0] = minX - distance;
      if (centre) out[1] = Mid(minY, maxY);
      break;
    case kHeadingMinusX:
      out[0] = maxX + distance;
      if (centre) out[1] = Mid(minY, maxY);
      break;
    default:
      break;
  }
}

int CActorPlayer::TestLandingBeyondBox(const int32_t* box, int32_t sx, int32_t sy) {
  // box: {min x, max x, min y, max y, ...}
  auto axis = [&](int32_t sign, int32_t lo, int32_t hi, bool onX) -> int {
    if (sign == 0) return -1;
    if (int64_t{hi} - lo >= kLongBox) return 0;
    const int32_t from = sign > 0 ? lo : hi;
    const int32_t step = sign > 0 ? 1 : -1;
    int32_t nearPoint[3] = {physPos[0], physPos[1], physPos[2]};
    int32_t farPoint[3] = {physPos[0], physPos[1], physPos[2]};
    nearPoint[onX ? 0 : 1] = from + step * kLandNear;
    farPoint[onX ? 0 : 1] = from + step * kLandFar;
    if (!IsPositionFree(nearPoint)) return 0;
    return IsPositionFree(farPoint) ? 2 : 1;
  };
  const int rx = axis(sx, box[0], box[1], true);
  const int ry = axis(sy, box[2], box[3], false);
  // The stricter axis wins. For example, rx 2 with ry 1 gives 1, and an axis with no movement
  // defers to the other.
  if (rx == -1) return ry;
  if (ry == -1) return rx;
  return rx < ry ? rx : ry;
}

void CActorPlayer::SetActionMode(int32_t mode, int32_t enable) {
  // Any enable of 0 stores ACTION_NONE, and the HUD is refreshed each time.
  actionMode = static_cast<uint8_t>(enable ? mode : ACTION_NONE);
  if (world != nullptr) world->RefreshHud();
}

int CActorPlayer::IsVulnerableAnimation(int32_t animation) {
  // Any animation in this list answers 1, by a linear search.
  static const HeroAnim kVulnerable[] = {HeroAnim::IDLE,
                                         HeroAnim::COLLAPSE,
                                         HeroAnim::KNOCKED_OUT,
                                         HeroAnim::KNOCKED_OFF_FEET,
                                         HeroAnim::RUN_JUMP,
                                         HeroAnim::STRUCK_DEATH_BLOW,
                                         HeroAnim::STRUCK_LOW,
                                         HeroAnim::STRUCK_QUICK,
                                         HeroAnim::STRUCK_SPECIAL_FROM_SECOND,
                                         HeroAnim::STRUCK_SWEEP,
                                         HeroAnim::THROWN_UP,
                                         HeroAnim::DAZED_FALL,
                                         HeroAnim::DAZED,
                                         HeroAnim::DAZED_END,
                                         HeroAnim::STRUCK_KIND_NINE,
                                         HeroAnim::HELD_BY_GRABBER};
  for (HeroAnim a : kVulnerable) {
    if (+a == animation) return 1;
  }
  return 0;
}

int CActorPlayer::StartFallIfAboveFloor(int32_t animation) {
  // Without a world the floor is taken as z, so he never falls. The floor is probed from 180 above
  // him.
  const int32_t floor = world != nullptr ? world->GetFloorHeightAt(x, y, z + 180) : z;
  // He falls only when at least kFallMargin above the floor: at z 500 with the floor at 470 the
  // gap is 30, so he falls. A finisher leap never starts a fall here.
  if (int64_t{z} - floor < kFallMargin || state == +PlayerState::FINISHER_LEAP) return 0;
  velocity[0] = 0;
  velocity[1] = 0;
  velocity[2] = kFallSpeed;
  // An animation below IDLE's value keeps the current one.
  if (animation >= +HeroAnim::IDLE) SetAnimation(animation, kLoopFlags);
  previousState = state;
  fallStartZ = physPos[2];
  state = +PlayerState::FALL;
  return 1;
}

CGameObject* CActorPlayer::FindEnemyInFront(int32_t minDistance, int32_t maxDistance, int32_t* angleOut,
                                            int32_t height) {
  if (world == nullptr) return nullptr;
  CGameObject* best = nullptr;
  // Starting at 500000 means an actor at that squared distance or more is never chosen, even
  // inside maxDistance.
  int64_t bestSquared = 500000;
  int32_t bestAngle = 0;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0 || (actor->Flags() & kObjectBroken) != 0)
      continue;
    // Only kinds sharing a bit with the mask 1402 are considered.
    if ((actor->Kind() & 1402) == 0) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    if (std::llabs(dz) > height || std::llabs(dx) > maxDistance || std::llabs(dy) > maxDistance) continue;
    const int64_t squared = dx * dx + dy * dy;
    if (squared < int64_t{minDistance} * minDistance || squared > int64_t{maxDistance} * maxDistance)
      continue;
    const int32_t angle = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), heading);
    // Kept when within 1024 heading units, a quarter circle, either side of heading.
    if (std::abs(angle) >= 1025) continue;
    if (squared < bestSquared) {
      bestSquared = squared;
      best = actor;
      bestAngle = angle;
    }
  }
  if (best != nullptr && angleOut != nullptr) *angleOut = bestAngle;
  return best;
}

void CActorPlayer::ChooseBeamAnimation(int32_t floorKindValue, const CollisionBox* box) {
  int32_t animation = +HeroAnim::BEAM_STAND;
  // On a box floor, facing along the box's longer side gives BEAM_STAND, and facing across gives
  // BEAM_STAND_ACROSS. Any other floor gives BEAM_STAND.
  if (floorKindValue == kHitBox && box != nullptr) {
    const int q = ((bodyHeading + 512) >> 10) & 3;
    const bool alongX = kOctantStep[2 * q][0] != 0;
    const bool longerInX = int64_t{box->maxX} - box->minX > int64_t{box->maxY} - box->minY;
    animation = alongX == longerInX ? +HeroAnim::BEAM_STAND : +HeroAnim::BEAM_STAND_ACROSS;
  }
  SetAnimation(animation, kLoopFlags);
}

int CActorPlayer::IsNotDownhill(int32_t dx, int32_t dy) {
  // With no floor triangle every step counts as not downhill. A step gives 0 when it shares a sign
  // with a normal part above the threshold; for example, nx 8000 with dx 1 gives 0.
  if (floorTriangle == nullptr) return 1;
  int32_t nx = floorTriangle->normal.x, ny = floorTriangle->normal.y;
  if (std::abs(nx) < kDownhillNormal) nx = 0;
  if (std::abs(ny) < kDownhillNormal) ny = 0;
  return int64_t{nx} * dx > 0 || int64_t{ny} * dy > 0 ? 0 : 1;
}

void CActorPlayer::ComputeTurnFlags(int32_t from, int32_t to, int32_t* turn, int32_t* standTurn) {
  // turn is set when the x steps of the two octants are opposite or either is zero, since their
  // product is then below 1. standTurn also needs STAND, an x part in the new octant, and no
  // platform.
  const int a = ((from + 256) >> 9) & 7, b = ((to + 256) >> 9) & 7;
  *turn = kOctantStep[a][0] * kOctantStep[b][0] < 1 ? 1 : 0;
  *standTurn = state == +PlayerState::STAND && kOctantStep[b][0] != 0 && !onPlatform ? 1 : 0;
}

int CActorPlayer::IsWallAhead() {
  // Only an octant whose y step is -1 is tested.
  const int o = ((bodyHeading + 256) >> 9) & 7;
  if (kOctantStep[o][1] != -1) return 0;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  // The test box reaches kWallAheadReach toward -y, 29491 behind and to each side, and spans
  // kSnapReach to kProbeRaise above his feet.
  const int32_t box[6] = {physPos[0] - 29491, physPos[0] + 29491,      physPos[1] - kWallAheadReach,
                          physPos[1] + 29491, physPos[2] + kSnapReach, physPos[2] + kProbeRaise};
  return collision->TestBox(box) != 0 ? 1 : 0;
}

void CActorPlayer::SweepStrike(int32_t wide) {
  if (anim == nullptr || world == nullptr) return;
  const int32_t current = anim->animation;
  // The frame is anim time >> 10. The narrow sweep uses frames 5 to 9 within 150. The wide one
  // uses 10 to n + 6 within 300, and counts the other animation's frames after n so the two
  // animations form one window.
  int32_t f = anim->time >> 10;
  int32_t start = 5, end = 9, range = 150;
  if (wide) {
    const int32_t n = anim->model != nullptr ? (anim->model->GetFrameCount(240) - 1) : 0;
    start = 10;
    end = n + 6;
    range = 300;
    if (current != +HeroAnim::SWEEP_STRIKE_A) f += n;
  }
  // An empty window sweeps nothing.
  if (end <= start || f < start || f > end) return;
  // The arc turns step per frame from bodyHeading + 1024, half a circle over the window. In the
  // narrow case step is 512, so frame 7 gives bodyHeading itself, with half-width 256.
  const int32_t step = 2048 / (end - start);
  const int32_t sweep = bodyHeading + 1024 - (f - start) * step;
  const int32_t halfWidth = step / 2;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    auto* actor = static_cast<CActor*>(world->ObjectAt(LIST_ACTORS, i));
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0) continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    // The wide sweep passes over his grab partner, actors with flag 0x10000000 set, and dead
    // enemies.
    if (wide && (actor == grabPartner || (actor->Flags() & 0x10000000) != 0 || (enemy && enemy->IsDead()))) {
      continue;
    }
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y, dz = int64_t{actor->Z()} - z;
    if (std::llabs(dz) > 50 || std::llabs(dx) > range || std::llabs(dy) > range) continue;
    if (dx * dx + dy * dy > int64_t{range} * range) continue;
    const int32_t direction = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), 0);
    if (AngleDistance(direction & 4095, sweep & 4095) > halfWidth) continue;
    if (wide) {
      if (!actor->IsHunting() && !actor->CanBeHit()) continue;
    } else {
      // The narrow sweep lets this kind resist when a roll of 0 to 1000 beats its SweepChance.
      // Blocked sight or an actor that cannot be hit are also skipped.
      if (actor->Kind() == kKindSweepResistant && world->RandomRange(0, 1000) > actor->SweepChance())
        continue;
      if (IsLineOfSightBlocked(actor, 150) == 1) continue;
      if (!actor->CanBeHit()) continue;
    }
    world->PostStimulus(4, x, y, z);
    actor->FaceTowards(x, y);
    // Kinds 2, 4 and 8 are launched by a wide sweep when idle or moving, or always for kind 8, and
    // otherwise recoil. An enemy of kind 1 is knocked down along the direction from him.
    if ((actor->Kind() & (2 | 4 | 8)) != 0) {
      if (wide && (actor->IsIdleOrMoving() || actor->Kind() == 8)) {
        // Swept off his feet.
        if (enemy != nullptr) {
          enemy->SetAIState(+AIState::LAUNCHED);
          enemy->CmdPlayAnimation(+EnemyAnim::SWEPT_OFF_FEET, kLoopFlags);
        }
        actor->PlayPairedMove(actor->CombatLevel() == 2 ? 7 : 8);
      } else {
        if (enemy != nullptr) enemy->SetAIState(+AIState::RECOIL);
        actor->StartSequence(+EnemyAnim::RECOIL, -1, -1, -1);
      }
    } else if (actor->Kind() == 1 && enemy != nullptr) {
      enemy->KnockDown(HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), 0) & 4095);
    }
  }
}

// --- ledges ----------------------------------------------------------------------

namespace {

constexpr int32_t kLedgeAhead = 18022;       // 0.275 m
constexpr int32_t kLedgeSpread = 36044;      // 0.55 m
constexpr int32_t kClimbTop = 144178;        // 2.2 m
constexpr int32_t kHangForward = 18350;      // 0.28 m
constexpr int32_t kFreeFallHeight = 524288;  // 8.0 m
// A top-face code that marks a ledge as open in GrabLedgeAt.
constexpr int32_t kOpenLedgeTop = 4;

// The query box ahead of the point: 0.275 m along (dx, dy), as wide as the
// step allows, from z + low to z + high.
void LedgeQueryBox(int32_t* box, const int32_t* point, int32_t dx, int32_t dy, bool narrow, int32_t low,
                   int32_t high) {
  // For dx 1 and dy 0 the wide box is kLedgeSpread + kBodyHalf across x and kBodyHalf across y.
  // The narrow one is kBodyHalf both ways.
  const int32_t cx = point[0] + kLedgeAhead * dx, cy = point[1] + kLedgeAhead * dy;
  const int32_t hx = narrow ? kBodyHalf : std::abs(dx) * kLedgeSpread + kBodyHalf;
  const int32_t hy = narrow ? kBodyHalf : std::abs(dy) * kLedgeSpread + kBodyHalf;
  box[kBoundMinX] = cx - hx;
  box[kBoundMaxX] = cx + hx;
  box[kBoundMinY] = cy - hy;
  box[kBoundMaxY] = cy + hy;
  box[kBoundMinZ] = point[2] + low;
  box[kBoundMaxZ] = point[2] + high;
}

}  // namespace

bool IsLedgeEdge(const BoxContact& contact, int32_t dx, int32_t dy) {
  // The contact's normal must lean up and oppose the step on each axis. For dx 1 and dy 0, normalX
  // must be negative and normalY zero.
  return contact.normalZ >= 1 && Sign(contact.normalX) == -dx && Sign(contact.normalY) == -dy;
}

int CActorPlayer::FindLedge(const int32_t* point, int32_t dx, int32_t dy, BoxContact* contact) {
  // contactBox is cleared first, so it is null on any early return. It is then set once a contact
  // is found, even if that contact is not an edge.
  contactBox = nullptr;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  int32_t box[6];
  // States BEAM_BALANCE to LEDGE_CROUCH search with the narrow box.
  LedgeQueryBox(box, point, dx, dy,
                state >= +PlayerState::BEAM_BALANCE && state <= +PlayerState::LEDGE_CROUCH, kLedgeLow,
                kLedgeHigh);
  if (collision->QueryBoxContact(dx, dy, -1, box, contact) == 0) return 0;
  contactBox = contact->box;
  if (!IsLedgeEdge(*contact, dx, dy)) return 0;
  // The edge counts only if a body-sized box, kHangBack behind the edge and from kBodyHeight below
  // it up to it, is empty.
  const int32_t bx = contact->x - kHangBack * dx, by = contact->y - kHangBack * dy;
  const int32_t body[6] = {bx - kBodyHalf, bx + kBodyHalf,           by - kBodyHalf,
                           by + kBodyHalf, contact->z - kBodyHeight, contact->z};
  return collision->TestBox(body) == 0 ? 1 : 0;
}

int CActorPlayer::CanClimbOntoLedge(const int32_t* point, int32_t dx, int32_t dy, BoxContact* contact) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  int32_t box[6];
  LedgeQueryBox(box, point, dx, dy, false, 0, kClimbTop);
  if (collision->QueryBoxContact(dx, dy, -1, box, contact) == 0) return 0;
  if (!IsLedgeEdge(*contact, dx, dy)) return 0;
  // The answer is whether the point kLedgeSpread past the edge, at its height, is free.
  const int32_t beyond[3] = {contact->x + kLedgeSpread * dx, contact->y + kLedgeSpread * dy, contact->z};
  return IsPositionFree(beyond);
}

int CActorPlayer::GrabLedgeAt(int32_t faceHeading, int32_t dx, int32_t dy, int32_t reach) {
  // The search point sits reach + kLedgeAhead behind him and kBodyHeight down. After
  // LedgeQueryBox's own kLedgeAhead shift, the box is centred reach behind him.
  const int32_t from[3] = {physPos[0] - (reach + kLedgeAhead) * dx, physPos[1] - (reach + kLedgeAhead) * dy,
                           physPos[2] - kBodyHeight};
  BoxContact contact = {};
  if (FindLedge(from, dx, dy, &contact) != 1 || contact.hit != 1 || contactBox == nullptr) return 0;
  const bool open = contactBox->codes[0] == kOpenLedgeTop;
  // A ledge that is not open is caught only when he is at least kFreeFallHeight above floorZ or
  // inputOpposite is set.
  if (!open && int64_t{physPos[2]} - floorZ < kFreeFallHeight && !inputOpposite) return 0;
  // He hangs kHangForward past the contact along the step. An open ledge keeps his heading and
  // animation.
  physPos[0] = contact.x + kHangForward * dx;
  physPos[1] = contact.y + kHangForward * dy;
  physPos[2] = contact.z;
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  if (!open) {
    bodyHeading = desiredHeading = ledgeHeading = faceHeading;
    SetAnimation(+HeroAnim::LEDGE_CATCH, kLoopFlags);
  }
  ridingBox = contactBox;
  ridingBoxPos[0] = contactBox->minX;
  ridingBoxPos[1] = contactBox->minY;
  ridingBoxPos[2] = contactBox->minZ;
  SetState(PlayerState::LEDGE_LOWER);
  return 1;
}

// --- the special shot and items -------------------------------------------------------

void CActorPlayer::FireSpecialShot() {
  // Picks the nearest active actor within 1600 on x, x alone being checked, and within ±44 degrees
  // of bodyHeading. turn·360 >> 12 turns heading units into degrees, so 500 gives 43 and is kept,
  // while 512 gives 45 and is skipped.
  if (world == nullptr) return;
  CGameObject* best = nullptr;
  int64_t bestSquared = 0;
  const int32_t count = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CGameObject* actor = world->ObjectAt(LIST_ACTORS, i);
    if (actor == nullptr || (actor->Flags() & kObjectActive) == 0) continue;
    const int64_t dx = int64_t{actor->X()} - x, dy = int64_t{actor->Y()} - y;
    if (std::llabs(dx) > 1600) continue;
    const int32_t turn = HeadingDelta(static_cast<int32_t>(dx), static_cast<int32_t>(dy), bodyHeading);
    const int32_t degrees = turn * 360 >> 12;
    if (degrees < -44 || degrees > 44) continue;
    const int64_t squared = dx * dx + dy * dy;
    if (best == nullptr || squared < bestSquared) {
      best = actor;
      bestSquared = squared;
    }
  }
  if (best != nullptr) FaceEachOther(best);
  constexpr int32_t kShotReach = 29491;
  const int32_t target[3] = {x + static_cast<int32_t>(int64_t{Sin(bodyHeading)} * kShotReach >> 12),
                             y - static_cast<int32_t>(int64_t{Cos(bodyHeading)} * kShotReach >> 12), z};
  // The shot's trail ribbon is taken from the world's pool by the projectile
  // props, which carry it.
  LaunchProjectile(target, kProjectileShot, 2);
  specialShotPending = 0;
  const int32_t before = shotCount;
  shotCount -= 1;
  // When the count was 1 before this shot, the action mode is set to ACTION_NONE.
  if (before == 1) SetActionMode(ACTION_NONE, 1);
  world->PostStimulus(4, x, y, z);
}

int CActorPlayer::TakeItem(int32_t animation, int32_t newState, int32_t which) {
  if (world == nullptr) return 0;
  // Refused when the chosen count is 0 or less, or when any pooled prop at entries 6, 8, 10 or 12
  // is active. Which 0 uses entry 6 and itemCountA; any other value uses entry 8 and itemCountB.
  if ((which == 0 ? itemCountA : itemCountB) <= 0) return 0;
  for (int32_t entry : {6, 8, 10, 12}) {
    CGameObject* pooled = world->ObjectAt(LIST_PROPS, world->PropPoolIndex(entry));
    if (pooled != nullptr && (pooled->Flags() & kObjectActive) != 0) return 0;
  }
  auto* item = dynamic_cast<CProp*>(world->ObjectAt(LIST_PROPS, world->PropPoolIndex(which == 0 ? 6 : 8)));
  if (item == nullptr) return 0;
  SetState(newState);
  SetAnimation(animation, kLoopFlags);
  heldRef = nullptr;
  velocity[0] = velocity[1] = 0;
  // In his hand the item is in use, and he is its launcher.
  item->EnterPlay();
  item->SetInUse();
  item->owner = this;
  itemInHand = heldObject = item;
  holdBone = 1;
  (which == 0 ? itemCountA : itemCountB) -= 1;
  return 1;
}

void CActorPlayer::StartFinisher(CActor* target, int32_t leap) {
  if (target == nullptr) return;
  velocity[0] = velocity[1] = velocity[2] = 0;
  acceleration[0] = acceleration[1] = 0;
  knockSource = target;
  // He turns fully toward the target before either branch.
  const int32_t toward = HeadingDelta(target->X() - x, target->Y() - y, 0) & 4095;
  heading = bodyHeading = desiredHeading = toward;
  if (leap) {
    SetState(PlayerState::FINISHER_LEAP);
    SetAnimation(+HeroAnim::FINISHER_WIND_UP, kLoopFlags);
    if (world != nullptr) world->SetTimeScale(50, 0);
    return;
  }
  SetState(PlayerState::FINISHER_CLOSE);
  // The pair of animations by how the two stand to each other.
  static const int32_t kPairs[4][2] = {{+EnemyAnim::DEATH, +HeroAnim::FINISHER_A},
                                       {+EnemyAnim::DEATH_FINISHED_B, +HeroAnim::FINISHER_B},
                                       {+EnemyAnim::LONG_DEATH, +HeroAnim::SEIZE},
                                       {+EnemyAnim::DEATH_FINISHED_C, +HeroAnim::FINISHER_C}};
  // Picks a quarter from the two headings. With both at 0, -1536 & 3072 gives 2048, so r is 2:
  // LONG_DEATH with SEIZE. With his heading 0 and the target's 2048, -3584 & 3072 gives 0, so r is
  // 0: DEATH with FINISHER_A.
  const int32_t r = ((heading - target->Heading() - 1536) & 3072) >> 10;
  target->Die(kPairs[r][0]);
  target->SetHealth(0);
  SetAnimation(kPairs[r][1], kLoopFlags);
}
