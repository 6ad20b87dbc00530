// The humanoid enemy's steps against the collision world: the zone it keeps
// to, the drops and steps it refuses, the hero and the other actors it does
// not walk into, the walls it slides out of, and the ledges it may climb.
// Every refusal a brain could act on is told to the enemy's brain.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/wall_face.h"
#include "actors/human_body.h"
#include "actors/steer.h"
#include "render/fixed_math.h"
#include "world/collision/collision_world.h"

namespace {

// The body box about the feet (16.16): its half width each side, from 0.48 up
// to its height.
constexpr int32_t kBodyLow = 31457;

// A drop of 1.65 metres and more is one the enemy does not walk off; the
// floor ahead is probed from 1.8 metres up.
constexpr int32_t kDropDepth = 108133;
constexpr int32_t kFloorProbeHeight = 117964;

// Rises of 58 to 143 (level units) are steps too high to walk up and too low
// to climb.
constexpr int32_t kStepRiseLow = 58;
constexpr int32_t kStepRiseHigh = 143;

// A box whose size measure is below this is small: its steps are refused.
constexpr int64_t kSmallBox = 500000;

// The walls ahead: probed from 0.16 behind the feet to a metre ahead.
constexpr int32_t kFaceProbeBack = 10485;
constexpr int32_t kFaceProbeReach = 65536;
// The room over a face: tested 1.1 metres ahead, from 1.65 metres up, in
// steps of 1.1 metres.
constexpr int32_t kRoomAhead = 72089;
constexpr int32_t kRoomStart = 108133;
// Small boxes of step height (level units) are walked around.
constexpr int32_t kSmallStepLow = 50;
constexpr int32_t kSmallStepHigh = 150;
// Faces of types 1 and 3 up to 2.75 metres let the step through; type-3
// faces below 4.42 metres are ledges to climb.
constexpr int32_t kFaceLetThrough = 180222;
constexpr int32_t kLedgeClimbable = 289427;

// Out of a wall: six points 50 level units about the feet, a sixth of a turn
// apart.
constexpr int32_t kEscapeDistance = 50;
constexpr int32_t kEscapeTurn = 682;
constexpr int32_t kEscapeTries = 6;

// The ledge probe's reach, and how low under an overhang a hanging enemy's
// room may be looked for.
constexpr int32_t kHumanLedgeReach = 72089;
constexpr int32_t kHangRoomDeep = 144178;
// A hanging enemy's feet behind the edge.
constexpr int32_t kHangOffset = 5242;

// The even octant nearest the heading: a quarter direction.
int Quarter(int32_t heading) {
  return ((heading + 512) >> 9) & 6;
}

// 2 x (depth + width) of the box.
int64_t SizeMeasure(const CollisionBox& box) {
  return 2 * ((int64_t{box.maxY} - box.minY) + (int64_t{box.maxX} - box.minX));
}

bool IsSmallBox(const CollisionBox& box) {
  return SizeMeasure(box) < kSmallBox;
}

int32_t FixedRiseToLevel(int64_t rise) {
  return static_cast<int32_t>((rise * 100) >> 16);
}

}  // namespace

// --- what the brain is told ---------------------------------------------------------

namespace {

// The enemy's brain hears of it with the enemy's member index; an enemy
// without a brain is simply stopped.
void TellAtDrop(CActorHuman& enemy, int32_t drop) {
  if (enemy.Brain() != nullptr) enemy.Brain()->OnMemberAtDrop(enemy.Brain()->IndexOf(&enemy), drop);
}

void TellSendNear(CActorHuman& enemy, int32_t px, int32_t py) {
  if (enemy.Brain() != nullptr) enemy.Brain()->SendMemberNear(enemy.Brain()->IndexOf(&enemy), px, py);
}

void TellBlocked(CActorHuman& enemy, CGameObject* actor) {
  if (enemy.Brain() != nullptr) enemy.Brain()->OnMemberBlockedByActor(enemy.Brain()->IndexOf(&enemy), actor);
}

void TellFacingLedge(CActorHuman& enemy, const CollisionHit& ledge, int32_t faceHeading) {
  if (enemy.Brain() != nullptr)
    enemy.Brain()->OnMemberFacingLedge(enemy.Brain()->IndexOf(&enemy), &ledge, faceHeading);
}

}  // namespace

// --- the step -----------------------------------------------------------------------

namespace {

// The floor under (x, y) probed down from z (16.16), with the probe's
// contact: kNoFloorHeight where nothing lies below.
int32_t ProbeFloor(CObjectWorld* world, int32_t px, int32_t py, int32_t pz, CollisionHit* contact) {
  *contact = {px, py, pz, kHitNone, nullptr, nullptr};
  if (world == nullptr) return kNoFloorHeight;
  CCollisionWorld* collision = world->Collision();
  if (collision == nullptr) return world->GetFloorHeight(px, py, pz);
  collision->ProbeFloor(contact, px, py, pz, INT32_MIN);
  return contact->kind != kHitNone ? contact->z : kNoFloorHeight;
}

}  // namespace

WallFace FindWallFace(CCollisionWorld* collision, int32_t px, int32_t py, int32_t pz, int octant,
                      bool* lastProbeHit) {
  WallFace face;
  *lastProbeHit = false;
  if (collision == nullptr) return face;
  const int32_t ox = kOctantX[octant], oy = kOctantY[octant];
  CollisionHit hit = {};
  auto take = [&](int codeIndex, int32_t faceHeading) {
    *lastProbeHit = hit.kind == kHitBox;
    if (!*lastProbeHit) return;
    face.found = true;
    face.type = hit.box->codes[codeIndex];
    face.heading = faceHeading;
    face.contact = hit;
  };
  if (ox > 0) {
    collision->ProbeBoxesPosX(&hit, px - kFaceProbeBack, py, pz, px + kFaceProbeReach);
    take(2, 1024);
  } else if (ox < 0) {
    collision->ProbeBoxesNegX(&hit, px + kFaceProbeBack, py, pz, px - kFaceProbeReach);
    take(3, 3072);
  }
  if (oy > 0) {
    collision->ProbeBoxesPosY(&hit, px, py - kFaceProbeBack, pz, py + kFaceProbeReach);
    take(4, 2048);
  } else if (oy < 0) {
    collision->ProbeBoxesNegY(&hit, px, py + kFaceProbeBack, pz, py - kFaceProbeReach);
    take(5, 0);
  }
  return face;
}

void CActorHuman::MoveWithCollision(int32_t moveHeading, int32_t dx, int32_t dy, int32_t dz, int32_t shift) {
  const int s = 12 + shift;
  const int64_t sine = Sin(moveHeading), cosine = Cos(moveHeading);
  int32_t mx = static_cast<int32_t>((cosine * dx) >> s) - static_cast<int32_t>((sine * dy) >> s);
  int32_t my = static_cast<int32_t>((sine * dx) >> s) + static_cast<int32_t>((cosine * dy) >> s);
  int32_t nx = x + mx, ny = y + my;

  // The zone: a step that leaves it toward a target outside it is refused,
  // and the target becomes the place the enemy stands.
  if (zone != nullptr && IsPointOutsideZone(targetPoint[0], targetPoint[1]) && IsPointOutsideZone(nx, ny)) {
    targetPoint[0] = x;
    targetPoint[1] = y;
    targetPoint[2] = z;
    return;
  }

  const bool dying = IsDead();
  // A brain told of a drop may already have changed the state.
  auto knockedDown = [this] { return State() == AIState::KNOCKED_DOWN; };

  // The floor ahead.
  const int32_t zf = LevelToFixed(z);
  CollisionHit floorContact;
  int32_t floor =
      ProbeFloor(world, LevelToFixed(nx), LevelToFixed(ny), zf + kFloorProbeHeight, &floorContact);
  if (int64_t{zf} - floor >= kDropDepth && brain != nullptr) {
    if (zone == nullptr && !knockedDown()) TellAtDrop(*this, zf - floor);
    const AIState now = State();
    if (now != AIState::JUMP && now != AIState::AIRBORNE && now != AIState::FALL_OFF) {
      if (ClampStepToFacingAxis(&mx, &my) == 0) {
        if (!dying) TellSendNear(*this, nx, ny);
        return;
      }
      nx = x + mx;
      ny = y + my;
      floor = ProbeFloor(world, LevelToFixed(nx), LevelToFixed(ny), zf + kFloorProbeHeight, &floorContact);
    }
  }
  const int32_t rise = FixedRiseToLevel(int64_t{floor} - zf);
  if (rise >= kStepRiseLow && rise <= kStepRiseHigh &&
      (floorContact.kind != kHitBox || IsSmallBox(*floorContact.box))) {
    if (!dying) TellSendNear(*this, nx, ny);
    return;
  }
  int32_t nz = z + dz;
  if (LevelToFixed(nz) < floor) nz = FixedToLevel(floor);
  const int32_t candidate[3] = {nx, ny, nz};

  // The hero.
  if (IsPointOnHero(candidate)) {
    if (dying) return;
    if (knockedDown()) {
      slideSpeed = 0;
      return;
    }
    TellBlocked(*this, Hero());
    return;
  }

  // The other actors: one the enemy already stands in does not hold it back.
  const int32_t here[3] = {x, y, z};
  if (CGameObject* inside = FindActorAtPoint(here)) {
    if (dying) return;
    TellBlocked(*this, inside);
  } else if (CGameObject* ahead = FindActorAtPoint(candidate)) {
    if (knockedDown()) {
      slideSpeed = 0;
      return;
    }
    if (dying) return;
    TellBlocked(*this, ahead);
    return;
  }

  // The walls.
  const int32_t candidateFixed[3] = {LevelToFixed(nx), LevelToFixed(ny), LevelToFixed(nz)};
  if (IsPositionFree(candidateFixed)) {
    x = nx;
    y = ny;
    z = nz;
    return;
  }
  const int32_t hereFixed[3] = {LevelToFixed(x), LevelToFixed(y), zf};
  if (!IsPositionFree(hereFixed)) {
    // Stuck in a wall: the first free point of six about the feet.
    int32_t offset[2] = {0, -kEscapeDistance};
    for (int i = 0; i < kEscapeTries; ++i) {
      const int32_t escape[3] = {LevelToFixed(x + offset[0]), LevelToFixed(y + offset[1]), zf};
      if (IsPositionFree(escape)) {
        x += offset[0];
        y += offset[1];
        break;
      }
      RotateVector2D(offset, kEscapeTurn);
    }
  }
  if (knockedDown()) {
    slideSpeed = 0;
    return;
  }

  // The face ahead, and how high the wall rises over it.
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  const int octant = Octant(moveHeading);
  const int32_t fx = LevelToFixed(x), fy = LevelToFixed(y), fz = LevelToFixed(z);
  bool lastProbeHit = false;
  const WallFace face = FindWallFace(collision, fx, fy, candidateFixed[2] + kBodyLow, octant, &lastProbeHit);
  int64_t wallRise = 0;
  if (face.found) {
    const int64_t size = lastProbeHit ? SizeMeasure(*face.contact.box) : 0;
    const int32_t ax = fx + kOctantX[octant] * kRoomAhead, ay = fy + kOctantY[octant] * kRoomAhead;
    int32_t height = fz + kRoomStart;
    for (;;) {
      const int32_t room[3] = {ax, ay, height};
      if (IsPositionFree(room) || height > INT32_MAX - kRoomAhead - kBodyHeight) break;
      height += kRoomAhead;
    }
    CollisionHit topContact;
    int64_t top = ProbeFloor(world, ax, ay, height + kBodyLow, &topContact);
    if (face.contact.box->maxZ > top) top = face.contact.box->maxZ;
    wallRise = top - fz;
    const int32_t levelRise = FixedRiseToLevel(wallRise);
    if (size < kSmallBox && levelRise >= kSmallStepLow && levelRise <= kSmallStepHigh) {
      if (!dying) TellSendNear(*this, nx, ny);
      return;
    }
  }
  if (dying) return;
  if (face.type != kFaceLow && face.type != kFaceLedge) {
    TellSendNear(*this, nx, ny);
    return;
  }
  if (wallRise <= kFaceLetThrough) {
    x = nx;
    y = ny;
    z = nz;
    return;
  }
  if (face.type == kFaceLedge && wallRise < kLedgeClimbable && zone == nullptr) {
    TellFacingLedge(*this, face.contact, face.heading);
    return;
  }
  TellSendNear(*this, nx, ny);
}

// --- the body and the ledges ----------------------------------------------------------

int CActorHuman::IsPositionFree(const int32_t* point) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 1;
  const int32_t box[6] = {point[0] - kBodyHalf, point[0] + kBodyHalf, point[1] - kBodyHalf,
                          point[1] + kBodyHalf, point[2] + kBodyLow,  point[2] + kBodyHeight};
  return collision->TestBox(box) == 0 ? 1 : 0;
}

int CActorHuman::ClampStepToFacingAxis(int32_t* dx, int32_t* dy) {
  const int q = Quarter(heading);
  const int32_t zf = LevelToFixed(z);
  CollisionHit contact;
  auto noDrop = [&](int32_t px, int32_t py) {
    const int32_t floor =
        ProbeFloor(world, LevelToFixed(px), LevelToFixed(py), zf + kFloorProbeHeight, &contact);
    return int64_t{zf} - floor < kDropDepth;
  };
  if (kOctantX[q] != 0 && noDrop(x + *dx, y)) {
    *dy = 0;
    return 1;
  }
  if (kOctantY[q] != 0 && noDrop(x, y + *dy)) {
    *dx = 0;
    return 1;
  }
  return 0;
}

int CActorHuman::ProbeLedgeAhead(const int32_t* point, int32_t dx, int32_t dy, BoxContact* contact) {
  ledgeProbeKind = 0;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  const int32_t cx = point[0] + dx * kHumanLedgeReach / 4, cy = point[1] + dy * kHumanLedgeReach / 4;
  const int32_t hx = std::abs(dx) * kHumanLedgeReach / 2 + kBodyHalf;
  const int32_t hy = std::abs(dy) * kHumanLedgeReach / 2 + kBodyHalf;
  const int32_t query[6] = {cx - hx, cx + hx, cy - hy, cy + hy, point[2] + kLedgeLow, point[2] + kLedgeHigh};
  if (collision->QueryBoxContact(dx, dy, -1, query, contact) == 0) return 0;
  ledgeProbeKind = contact->hit;
  // The contact counts its faces in its up word; the edge must face the enemy.
  if (contact->normalZ < 1 || Sign(contact->normalX) != -dx || Sign(contact->normalY) != -dy) return 0;
  const int32_t bx = contact->x - dx * kHangBack, by = contact->y - dy * kHangBack;
  int32_t room[6] = {bx - kBodyHalf, bx + kBodyHalf,           by - kBodyHalf,
                     by + kBodyHalf, contact->z - kBodyHeight, contact->z};
  if (collision->TestBox(room) == 0) return 1;
  // The same room lower down: the enemy hangs lower under an overhang.
  room[kBoundMinZ] = contact->z - kHangRoomDeep;
  room[kBoundMaxZ] = room[kBoundMinZ] + kBodyHeight;
  if (collision->TestBox(room) != 0) return 0;
  contact->hit = 2;
  return 1;
}

int CActorHuman::SnapToLedge() {
  const int q = Quarter(heading);
  const int32_t ax = kOctantX[q], ay = kOctantY[q];
  const int32_t here[3] = {LevelToFixed(x), LevelToFixed(y), LevelToFixed(z)};
  BoxContact contact = {};
  if (ProbeLedgeAhead(here, ax, ay, &contact) == 0 || (contact.hit != 1 && contact.hit != 2)) return 0;
  x = FixedToLevel(contact.x - ax * kHangOffset);
  y = FixedToLevel(contact.y - ay * kHangOffset);
  z = FixedToLevel(contact.z - kHangDrop);
  heading = (heading + 512) & 3072;
  return 1;
}
