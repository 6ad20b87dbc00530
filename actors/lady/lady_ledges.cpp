// The Lady on ledges, bars and walls: the ledge and wall probes, the
// catches, hanging, shimmying, climbing up and dropping, the wall grab and
// climb, the wall hug with its steps and leaps, and the back jump.
#include <algorithm>
#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/steer.h"
#include "core/input.h"
#include "render/anim_instance.h"

namespace {

// The codes[0] value that IsBar treats as a bar.
constexpr int32_t kBarTop = 4;
// The face code that TestWallAt and ProbeWallAround require before she can hug a wall.
constexpr int32_t kHugFace = 8;
constexpr int32_t k008 = 5242;
constexpr int32_t k016 = 10485;
constexpr int32_t k0195 = 12780;
constexpr int32_t k0275 = 18022;
constexpr int32_t k028 = 18350;
constexpr int32_t k032 = 20971;
constexpr int32_t k035 = 22937;
constexpr int32_t k036 = 23592;
constexpr int32_t k045 = 29491;
constexpr int32_t k048 = 31457;
constexpr int32_t k052 = 34078;
constexpr int32_t k053 = 34733;
constexpr int32_t k055 = 36044;
constexpr int32_t k06 = 39320;
constexpr int32_t k064 = 41943;
constexpr int32_t k0675 = 44236;
constexpr int32_t k068 = 44564;
constexpr int32_t k07 = 45875;
constexpr int32_t k0825 = 54066;
constexpr int32_t k088 = 57670;
constexpr int32_t k092 = 60292;
constexpr int32_t k096 = 62914;
constexpr int32_t k1 = 65536;
constexpr int32_t k104 = 68158;
constexpr int32_t k112 = 73400;
constexpr int32_t k128 = 83886;
constexpr int32_t k18 = 117964;
constexpr int32_t k2 = 131072;
constexpr int32_t k22 = 144178;
constexpr int32_t k235 = 154008;
constexpr int32_t k284 = 186122;
constexpr int32_t k338 = 221510;
constexpr int32_t kThinBar = 11796;  // 0.18 m
// The least height above the floor at which CatchLedgeBelow takes a plain ledge, unless reverse is
// set.
constexpr int32_t kFreeFall = 8 * 65536;
constexpr int32_t kHugGap = k045 + 1;

// Rounds a heading to the nearest quarter turn: 1500 gives 1024, and 4000 gives 4512 & 3072 = 0.
int32_t Snap(int32_t h) {
  return (h + 512) & 3072;
}
// Returns the kOctantStep row for the heading's quadrant, taken from the even rows.
const int32_t* QuadrantStep(int32_t h) {
  return kOctantStep[2 * Quadrant(h)];
}
bool IsBar(const CollisionBox* box) {
  return box != nullptr && box->codes[0] == kBarTop;
}
// The smaller horizontal size of a box.
int32_t NarrowSide(const CollisionBox* box) {
  // Both sizes are computed in 64 bits, so a box spanning extreme coordinates cannot overflow the
  // subtraction.
  return static_cast<int32_t>(std::min(int64_t{box->maxX} - box->minX, int64_t{box->maxY} - box->minY));
}
// The coordinates of a point `gap` outside the face of the box that one
// facing the heading looks at: x for kHeadingPlusX and kHeadingMinusX, y for
// kHeadingMinusY and kHeadingPlusY.
void OutsideFace(const CollisionBox* box, int32_t h, int32_t gap, int32_t* p) {
  // Only one coordinate changes, picked by the snapped heading; the other coordinate and p[2] stay
  // as they were. Snap yields four values, so default covers the fourth.
  switch (Snap(h)) {
    case kHeadingMinusX:
      p[0] = box->maxX + gap;
      break;
    case kHeadingPlusY:
      p[1] = box->minY - gap;
      break;
    case kHeadingMinusY:
      p[1] = box->maxY + gap;
      break;
    default:
      p[0] = box->minX - gap;
      break;
  }
}

}  // namespace

// --- probes ------------------------------------------------------------------------

int CActorLady::QueryLedgeAhead(const int32_t* p, int32_t dx, int32_t dy, BoxContact* contact) {
  // contactElement is cleared first, then set to any contact found, even when the tests below
  // reject that contact.
  contactElement = nullptr;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  // The search box is centred k0275 ahead along (dx, dy), stretched by k055 along the axis of
  // travel, and spans from k07 to k235 above p.
  const int32_t cx = p[0] + k0275 * dx, cy = p[1] + k0275 * dy;
  const int32_t hx = k045 + k055 * std::abs(dx), hy = k045 + k055 * std::abs(dy);
  const int32_t box[6] = {cx - hx, cx + hx, cy - hy, cy + hy, p[2] + k07, p[2] + k235};
  if (collision->QueryBoxContact(dx, dy, -1, box, contact) == 0) return 0;
  contactElement = contact->box;
  // The contact must face up and back toward her, with normal signs opposite to the step; any
  // other contact is rejected.
  if (contact->normalZ < 1 || Sign(contact->normalX) != -dx || Sign(contact->normalY) != -dy) return 0;
  // A body-sized box k053 back from the lip and k18 deep below it must be empty for her to hang
  // there; 1 means both checks passed.
  const int32_t bx = contact->x - k053 * dx, by = contact->y - k053 * dy;
  const int32_t body[6] = {bx - k045, bx + k045, by - k045, by + k045, contact->z - k18, contact->z};
  return collision->TestBox(body) == 0 ? 1 : 0;
}

int CActorLady::QueryWallTop(const int32_t* p, int32_t dx, int32_t dy, BoxContact* contact) {
  contactElement = nullptr;
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  const int32_t cx = p[0] + k0275 * dx, cy = p[1] + k0275 * dy;
  const int32_t hx = k045 + k055 * std::abs(dx), hy = k045 + k055 * std::abs(dy);
  // This box starts at her own height and reaches k22 up. Instead of room to hang, the check asks
  // that the point k055 beyond the lip on top is free.
  const int32_t box[6] = {cx - hx, cx + hx, cy - hy, cy + hy, p[2], p[2] + k22};
  if (collision->QueryBoxContact(dx, dy, -1, box, contact) == 0) return 0;
  contactElement = contact->box;
  if (contact->normalZ < 1 || Sign(contact->normalX) != -dx || Sign(contact->normalY) != -dy) return 0;
  const int32_t top[3] = {contact->x + k055 * dx, contact->y + k055 * dy, contact->z};
  return IsPositionFree(top);
}

int CActorLady::TestWallAt(int32_t h, int32_t px, int32_t py, int32_t pz, int32_t keep) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return -1;
  // Rounds the heading to the nearest of eight directions. For example, 300 gives (556>>9)&7 = 1.
  const int o = ((h + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  // The code of the face ahead at the height, -1 for none.
  auto faceAt = [&](int32_t height, CollisionHit* hit) -> int32_t {
    *hit = {};
    // The x probe runs first and returns on a box hit, so on a diagonal a y face is used only when
    // no x box lies within k064. Each direction reads its own face code, from codes[2] to
    // codes[5].
    if (dx > 0) {
      collision->ProbeBoxesPosX(hit, px, py, height, px + k064);
      if (hit->kind == kHitBox && hit->box != nullptr) return hit->box->codes[2];
    } else if (dx < 0) {
      collision->ProbeBoxesNegX(hit, px, py, height, px - k064);
      if (hit->kind == kHitBox && hit->box != nullptr) return hit->box->codes[3];
    }
    *hit = {};
    if (dy > 0) {
      collision->ProbeBoxesPosY(hit, px, py, height, py + k064);
      if (hit->kind == kHitBox && hit->box != nullptr) return hit->box->codes[4];
    } else if (dy < 0) {
      collision->ProbeBoxesNegY(hit, px, py, height, py - k064);
      if (hit->kind == kHitBox && hit->box != nullptr) return hit->box->codes[5];
    }
    return -1;
  };
  // The results are: -1 for no hug face at the low height, -2 for none at the high one, -3 when
  // the spot itself is blocked, and 0 for a wall she can hug. With keep set, the low hit's box
  // becomes her ledge element.
  CollisionHit low = {}, high = {};
  if (faceAt(pz + k016, &low) != kHugFace) return -1;
  if (faceAt(pz + k112, &high) != kHugFace) return -2;
  const int32_t point[3] = {px, py, pz};
  if (!IsPositionFree(point)) return -3;
  if (keep) ledgeElement = low.box;
  return 0;
}

int CActorLady::ProbeWallAround(const int32_t* point) {
  CCollisionWorld* collision = world != nullptr ? world->Collision() : nullptr;
  if (collision == nullptr) return 0;
  // The target heading's octant is used. Each axis probe starts k016 behind the point and reaches
  // k1 beyond it.
  const int o = ((targetHeading + 256) >> 9) & 7;
  const int32_t dx = kOctantStep[o][0], dy = kOctantStep[o][1];
  const int32_t px = point[0], py = point[1], pz = point[2] + k048;
  // Each hit overwrites the wall fields, so on a diagonal a y hit replaces the x one. wallHeading
  // is the heading that looks into the probed direction, for example 3072 for the -x probe.
  auto take = [&](const CollisionHit& hit, int32_t faceHeading, int face) {
    if (hit.kind != kHitBox || hit.box == nullptr) return;
    wallProbe = hit;
    wallHeading = faceHeading;
    wallFaceKind = hit.box->codes[face];
  };
  CollisionHit hit = {};
  if (dx < 0) {
    collision->ProbeBoxesNegX(&hit, px + k016, py, pz, px - k1);
    take(hit, 3072, 3);
  } else if (dx > 0) {
    collision->ProbeBoxesPosX(&hit, px - k016, py, pz, px + k1);
    take(hit, 1024, 2);
  }
  hit = {};
  if (dy > 0) {
    collision->ProbeBoxesPosY(&hit, px, py - k016, pz, py + k1);
    take(hit, 2048, 4);
  } else if (dy < 0) {
    collision->ProbeBoxesNegY(&hit, px, py + k016, pz, py - k1);
    take(hit, 0, 5);
  }
  if (wallFaceKind != kHugFace || wallProbe.box == nullptr) return 0;
  // She hugs the wall just clear of it: nearer, her own box would touch the
  // face and the position test below could never pass.
  int32_t at[3] = {point[0], point[1], point[2]};
  OutsideFace(wallProbe.box, wallHeading, kHugGap, at);
  if (TestWallAt(wallHeading, at[0], at[1], at[2], 1) != 0) return 0;
  // On success she faces the wall, stops and starts hugging it.
  heading = targetHeading = wallHeading;
  for (int i = 0; i < 3; ++i) {
    velocity[i] = acceleration[i] = 0;
    physPos[i] = at[i];
  }
  SetAnimation(+LadyAnim::WALL_HUG, kLoopFlags);
  SetState(LadyState::WALL_HUG);
  return 1;
}

// --- catches -----------------------------------------------------------------------

int CActorLady::CatchLedgeAhead() {
  const int32_t* q = QuadrantStep(heading);
  BoxContact contact = {};
  if (QueryLedgeAhead(physPos, q[0], q[1], &contact) != 1) return 0;
  ledgeElement = contactElement;
  // She is set k008 short of the lip and k284 below its top, facing the snapped heading.
  physPos[0] = contact.x - k008 * q[0];
  physPos[1] = contact.y - k008 * q[1];
  physPos[2] = contact.z - k284;
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  heading = targetHeading = Snap(heading);
  // Update calls this only in JUMP or WALL_CLIMB, and those states pick the catch animation; HANG
  // covers any other state.
  SetAnimation(state == +LadyState::WALL_CLIMB ? +LadyAnim::WALL_GRAB
               : state == +LadyState::JUMP     ? +LadyAnim::WALL_GRAB_FROM_JUMP
                                               : +LadyAnim::HANG,
               kLoopFlags);
  SetState(LadyState::HANG);
  return 1;
}

int CActorLady::CatchLedgeHigh() {
  const int32_t* q = QuadrantStep(heading);
  BoxContact contact = {};
  // contactElement is checked as well because the contact may carry no box.
  if (QueryWallTop(physPos, q[0], q[1], &contact) != 1 || contactElement == nullptr) return 0;
  const int32_t top = contactElement->maxZ;
  // She also needs free room k045 behind her and k22 below the top.
  const int32_t below[3] = {physPos[0] - k045 * q[0], physPos[1] - k045 * q[1], top - k22};
  if (!IsPositionFree(below)) return 0;
  ledgeElement = contactElement;
  heading = targetHeading = Snap(heading);
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  // She is placed k045 outside the face she looks at.
  OutsideFace(ledgeElement, heading, k045, physPos);
  // A bar narrower than kThinBar is gripped straight into a hang. Anything else plays the catch
  // from time 2048, with her k22 below the top, and LedgeUpdate lowers her to hang height when it
  // ends.
  if (IsBar(ledgeElement) && NarrowSide(ledgeElement) < kThinBar) {
    physPos[2] = top - k284;
    SetAnimation(+LadyAnim::HANG, kLoopFlags);
    SetState(LadyState::HANG);
  } else {
    physPos[2] = top - k22;
    SetAnimation(+LadyAnim::CATCH_LEDGE, kLoopFlags);
    if (anim != nullptr) anim->SetTime(2048);
    SetState(LadyState::CATCH_LEDGE);
  }
  return 1;
}

int CActorLady::CatchEdgeBehind() {
  // The catch is tried only when reverse is set, and reverse is cleared afterwards whatever the
  // result, so each setting gives one try.
  if (!reverse) return 0;
  const int32_t h = Snap(heading + 2048);
  const int32_t* q = QuadrantStep(h);
  const int result = CatchLedgeBelow(h, q[0], q[1], k0825);
  reverse = 0;
  return result;
}

int CActorLady::CatchLedgeBelow(int32_t h, int32_t dx, int32_t dy, int32_t back) {
  // The start point lies back + k0275 against (dx, dy) and k18 below her, so the ledge query,
  // which looks along (dx, dy), searches back toward her.
  int32_t point[3] = {physPos[0] - (back + k0275) * dx, physPos[1] - (back + k0275) * dy, physPos[2] - k18};
  // On a bar, the start point is moved just outside the bar's long side, and her octant picks
  // which side.
  if (IsBar(ledgeElement)) {
    const CollisionBox* bar = ledgeElement;
    const int o = ((heading + 256) >> 9) & 7;
    const int32_t ox = kOctantStep[o][0], oy = kOctantStep[o][1];
    if (int64_t{bar->maxY} - bar->minY > int64_t{bar->maxX} - bar->minX) {
      if (oy == 1) {
        point[0] = bar->maxX + k0275;
      } else if (oy == -1) {
        point[0] = bar->minX - k0275;
      } else {
        point[0] = ox == 1 ? bar->minX - k0275 : bar->maxX + k0275;
      }
    } else if (ox == 1) {
      point[1] = bar->minY - k0275;
    } else if (ox == -1) {
      point[1] = bar->maxY + k0275;
    } else {
      point[1] = oy == 1 ? bar->minY - k0275 : bar->maxY + k0275;
    }
  }
  BoxContact contact = {};
  if (QueryLedgeAhead(point, dx, dy, &contact) != 1) return 0;
  const bool bar = IsBar(contactElement);
  // A plain ledge is taken only from kFreeFall or more above the floor, or with reverse set.
  // CatchEdgeBehind still has reverse set at this point, so its catches skip the height test.
  if (!bar && int64_t{physPos[2]} - floorHeight < kFreeFall && !reverse) return 0;
  // She ends k028 beyond the lip along (dx, dy), level with its top.
  physPos[0] = contact.x + k028 * dx;
  physPos[1] = contact.y + k028 * dy;
  physPos[2] = contact.z;
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  // Only a plain ledge turns her to h and plays HANG_BAR; on a bar, her heading and animation stay
  // as they were.
  if (!bar) {
    heading = targetHeading = hangHeading = h;
    SetAnimation(+LadyAnim::HANG_BAR, kLoopFlags);
  }
  ledgeElement = contactElement;
  // LedgeUpdate finishes this state under HANG_TURN.
  SetState(LadyState::HANG_TURN);
  return 1;
}

int CActorLady::ClimbUpFromHang() {
  const int32_t* q = QuadrantStep(heading);
  // This checks the spot LedgeUpdate moves her to when the climb ends, k052 ahead and k284 up.
  // When that spot is blocked, it returns 0 and changes nothing.
  const int32_t above[3] = {physPos[0] + k052 * q[0], physPos[1] + k052 * q[1], physPos[2] + k284};
  if (!IsPositionFree(above)) return 0;
  SetAnimation(+LadyAnim::CLIMB_UP, kLoopFlags);
  SetState(LadyState::CLIMB_UP);
  return 1;
}

void CActorLady::DropFromHang() {
  const int32_t* q = QuadrantStep(heading);
  // She is moved k055 back from the wall before the fall starts.
  physPos[0] -= k055 * q[0];
  physPos[1] -= k055 * q[1];
  for (int32_t& v : velocity) v = 0;
  StartFall();
}

void CActorLady::StartShimmy(int32_t quadrant, int32_t right) {
  // The velocity is a per-frame step along the quadrant, which LedgeUpdate applies only while a
  // ledge stays ahead.
  const int32_t* s = kOctantStep[2 * (quadrant & 3)];
  velocity[0] = kShimmySpeed * s[0];
  velocity[1] = kShimmySpeed * s[1];
  velocity[2] = 0;
  SetAnimation(right == 1 ? +LadyAnim::SHIMMY_RIGHT : +LadyAnim::SHIMMY_LEFT, kLoopFlags);
  SetState(LadyState::SHIMMY);
}

int CActorLady::StartWallStep(int32_t animation) {
  // The wall is tested at the spot the step will reach; LedgeUpdate adds the velocity when the
  // animation ends. On failure it returns 0 and leaves her state as it was.
  if (TestWallAt(heading, physPos[0] + velocity[0], physPos[1] + velocity[1], physPos[2] + velocity[2], 1) !=
      0) {
    return 0;
  }
  SetAnimation(animation, kLoopFlags);
  SetState(LadyState::WALL_STEP);
  return 1;
}

void CActorLady::StartWallGrab() {
  ledgeElement = wallProbe.box;
  heading = targetHeading = wallHeading;
  // She hangs k035 outside the wall face.
  if (ledgeElement != nullptr) OutsideFace(ledgeElement, wallHeading, k035, physPos);
  for (int32_t& v : velocity) v = 0;
  // The grab lasts 30 frames: LedgeUpdate counts this down and makes her fall at 0, and StepMotion
  // sinks her once the count is below 21.
  stateTimer = 30;
  SetAnimation(+LadyAnim::WALL_HANG, kLoopFlags);
  SetState(LadyState::WALL_GRAB);
}

int CActorLady::BackJump() {
  // Without a world, the jump is allowed.
  if (world != nullptr && !world->WallJumpsAllowed()) return 0;
  const bool offWall = state == +LadyState::WALL_GRAB || state == +LadyState::WALL_HUG;
  // Off a wall grab or hug the jump is slower outward but faster upward (k06 and k092) than
  // otherwise (k096 and k088).
  const int32_t speed = offWall ? k06 : k096;
  heading = (heading + 2048) & 4095;
  // She turns half round, and the jump keys stay locked until they are released.
  jumpKeyLock = 1;
  AlongHeading(heading, speed, velocity);
  velocity[2] = offWall ? k092 : k088;
  targetHeading = heading;
  onGround = 0;
  ledgeElement = nullptr;
  SetAnimation(+LadyAnim::JUMP, kLoopFlags);
  SetState(LadyState::JUMP);
  fallStartZ = physPos[2];
  return 1;
}

// --- input -------------------------------------------------------------------------

void CActorLady::LetGoOfWall() {
  for (int i = 0; i < 3; ++i) velocity[i] = acceleration[i] = 0;
  // The floor is probed from k18 above her, and she is lifted onto it if she is below it.
  const int32_t f = ProbeFloorAt(physPos[0], physPos[1], physPos[2] + k18);
  if (physPos[2] < f) physPos[2] = f;
  standingFloor = floorProbe;
  floorHeight = f;
  StartFall();
}

bool CActorLady::LedgeInput(LadyInput& in) {
  const int32_t q0 = Quadrant(heading);
  // opposite is the turn from heading to desired, and 2048 means straight away.
  const int32_t opposite = (in.desired - heading) & 4095;
  switch (static_cast<LadyState>(state)) {
    case LadyState::WALL_GRAB:
      if (in.jumpIntent && BackJump()) return true;
      if (moveInput) {
        // Pressing toward the wall starts a climb that may rise k2; pressing away drops her. The
        // case returns true even when nothing happens, so no other handler sees this state.
        if (in.pressedQuadrant == q0) {
          for (int32_t& v : velocity) v = 0;
          climbTarget = physPos[2] + k2;
          SetAnimation(+LadyAnim::WALL_CLIMB, kLoopFlags);
          SetState(LadyState::WALL_CLIMB);
        } else if (in.pressedQuadrant >= 0 && in.pressedQuadrant == ((q0 + 2) & 3)) {
          DropFromHang();
        }
      }
      return true;

    case LadyState::WALL_CLIMB:
    case LadyState::WALL_SLIDE: {
      const bool sliding = state == +LadyState::WALL_SLIDE;
      if (sliding) --stateTimer;
      // She jumps off on a jump intent unless she is also steering straight into the wall, and she
      // also jumps off whenever she steers straight away.
      const bool away = (in.jumpIntent && !(moveInput && in.desired == heading)) || opposite == 2048;
      if (away && BackJump()) return true;
      // A slide holds her still while stateTimer, counted down in this handler, stays positive,
      // then sinks her at k016 a frame.
      if (sliding) {
        for (int32_t& a : acceleration) a = 0;
        if (stateTimer >= 1) {
          for (int32_t& v : velocity) v = 0;
        } else {
          velocity[0] = velocity[1] = 0;
          velocity[2] = -k016;
        }
      } else if (!moveInput) {
        stateTimer = 20;
        SetAnimation(+LadyAnim::WALL_SLIDE, kLoopFlags);
        SetState(LadyState::WALL_SLIDE);
        fallStartZ = physPos[2];
      } else {
        for (int32_t& a : acceleration) a = 0;
        velocity[0] = velocity[1] = 0;
        velocity[2] = k032;
      }
      return true;
    }

    case LadyState::HANG:
      // HANG and WALL_HUG delegate to their own input handlers.
      HangInput(in);
      return true;

    case LadyState::WALL_HUG:
      WallHugInput(in);
      return true;

    default:
      return false;
  }
}

void CActorLady::HangInput(LadyInput& in) {
  const int32_t q0 = Quadrant(heading);
  const int32_t ds = Quadrant(in.desired);
  // On a plain ledge, a jump or a press toward the ledge climbs, a press away drops, and steering
  // to quadrant q0+1 or q0+3 shimmies right or left.
  if (!IsBar(ledgeElement)) {
    if (in.jumpIntent) {
      jumpKeyLock = 1;
      (void)ClimbUpFromHang();
    } else if (moveInput) {
      if (in.pressedQuadrant == q0) {
        (void)ClimbUpFromHang();
      } else if (in.pressedQuadrant >= 0 && in.pressedQuadrant == ((q0 + 2) & 3)) {
        DropFromHang();
      } else if (ds == ((q0 + 1) & 3)) {
        StartShimmy(ds, 1);
      } else if (ds == ((q0 + 3) & 3)) {
        StartShimmy(ds, 0);
      }
    }
    return;
  }
  const CollisionBox* bar = ledgeElement;
  // A point `gap` beyond the bar on the side the heading looks to.
  auto beyond = [&](int32_t h, int32_t gap, int32_t* p) {
    const int32_t* s = QuadrantStep(h);
    if (s[0] == 1) p[0] = bar->maxX + gap;
    if (s[0] == -1) p[0] = bar->minX - gap;
    if (s[1] == 1) p[1] = bar->maxY + gap;
    if (s[1] == -1) p[1] = bar->minY - gap;
  };
  // The vault needs the point k0675 beyond the bar to be free. She is then put k045 beyond it and
  // pushed k064 along her heading and k068 up, on top of her current velocity.
  if (in.jumpIntent) {
    // She vaults over the bar.
    jumpKeyLock = 1;
    int32_t far[3] = {physPos[0], physPos[1], physPos[2]};
    beyond(heading, k0675, far);
    if (!IsPositionFree(far)) return;
    beyond(heading, k045, physPos);
    int32_t push[2];
    AlongHeading(heading, k064, push);
    velocity[0] += push[0];
    velocity[1] += push[1];
    velocity[2] += k068;
    targetHeading = heading;
    onGround = 0;
    ledgeElement = nullptr;
    SetAnimation(+LadyAnim::JUMP_FROM_HANG, kLoopFlags);
    SetState(LadyState::JUMP);
    fallStartZ = physPos[2];
    return;
  }
  if (!moveInput) return;
  // On a bar, the press and shimmy tests use the target heading's quadrant, because a swing
  // changes only targetHeading and Update turns her over later frames.
  const int32_t tq = Quadrant(targetHeading);
  if (in.pressedQuadrant == tq) {
    const int32_t above[3] = {physPos[0], physPos[1], physPos[2] + k284};
    // Climbing onto the bar needs a bar at least kThinBar wide and room k284 above. She rises k18
    // and faces three quarter turns past the pressed quadrant, so pressed 1 gives 4096 & 4095 = 0.
    if (NarrowSide(bar) < kThinBar || !IsPositionFree(above)) return;
    physPos[2] += k18;
    heading = targetHeading = ((in.pressedQuadrant + 3) * 1024) & 4095;
    SetAnimation(+LadyAnim::CLIMB_UP_SIDE, kLoopFlags);
    SetState(LadyState::CLIMB_UP);
  } else if (in.pressedQuadrant >= 0 && in.pressedQuadrant == ((tq + 2) & 3)) {
    // She swings round to the other side and faces the bar.
    int32_t far[3] = {physPos[0], physPos[1], physPos[2]};
    // The swing needs room k0675 beyond the bar on her current side. She then moves k045 beyond
    // it, and targetHeading flips to face the bar.
    beyond(targetHeading, k0675, far);
    if (!IsPositionFree(far)) return;
    const int32_t old = targetHeading;
    targetHeading = (targetHeading + 2048) & 4095;
    beyond(old, k045, physPos);
  } else if (ds == ((tq + 1) & 3)) {
    StartShimmy(ds, 1);
  } else if (ds == ((tq + 3) & 3)) {
    StartShimmy(ds, 0);
  }
}

void CActorLady::WallHugInput(LadyInput& in) {
  if (!moveInput) {
    if (in.jumpIntent) (void)BackJump();
    return;
  }
  // Every hug move starts from zero velocity, and the chosen step is then written into velocity
  // for StartWallStep to test.
  for (int32_t& v : velocity) v = 0;
  const int32_t s = Quadrant(in.desired);
  const int32_t q0 = Quadrant(heading);
  const int32_t* q = kOctantStep[2 * q0];
  const int32_t* sv = kOctantStep[2 * s];
  if (s == q0) {
    // stateTimer flips between 0 and 1 so that the A and B step animations alternate.
    const int32_t animation = stateTimer != 0 ? +LadyAnim::WALL_STEP_UP_A : +LadyAnim::WALL_STEP_UP_B;
    stateTimer = stateTimer != 0 ? 0 : 1;
    velocity[2] = k064;
    if (StartWallStep(animation)) return;
    // When the step up fails, she may climb over the top instead, but only when the ledge top is
    // less than k338 above her.
    if (ledgeElement == nullptr || int64_t{ledgeElement->maxZ} - physPos[2] >= k338) return;
    const int32_t top = ledgeElement->maxZ;
    int32_t at[3] = {physPos[0], physPos[1], physPos[2]};
    // She is placed k008 outside the face, at hang height below the top, so ClimbUpFromHang checks
    // the same k052-ahead spot as the test below.
    OutsideFace(ledgeElement, heading, k008, at);
    const int32_t onTop[3] = {at[0] + k052 * q[0], at[1] + k052 * q[1], top};
    if (!IsPositionFree(onTop)) return;
    physPos[0] = at[0];
    physPos[1] = at[1];
    physPos[2] = top - k284;
    velocity[2] = 0;
    (void)ClimbUpFromHang();
  } else if (s == ((q0 + 2) & 3)) {
    // A step down works the same way. When the step fails, or when jump is held, she lets go of
    // the wall.
    if (!in.jumpIntent) {
      const int32_t animation = stateTimer != 0 ? +LadyAnim::WALL_STEP_DOWN_A : +LadyAnim::WALL_STEP_DOWN_B;
      stateTimer = stateTimer != 0 ? 0 : 1;
      velocity[2] = -k064;
      if (StartWallStep(animation)) return;
    } else {
      jumpKeyLock = 1;
    }
    LetGoOfWall();
  } else {
    const bool right = s == ((q0 + 1) & 3);
    // A sideways move without jump is a k064 step. With jump it is a k128 leap, which needs the
    // landing spot k045 out from the wall to be free and the wall to be huggable there.
    if (!in.jumpIntent) {
      velocity[0] = k064 * sv[0];
      velocity[1] = k064 * sv[1];
      (void)StartWallStep(right ? +LadyAnim::WALL_STEP_RIGHT : +LadyAnim::WALL_STEP_LEFT);
      return;
    }
    jumpKeyLock = 1;
    const int32_t landing[3] = {physPos[0] + k128 * sv[0] - k045 * q[0],
                                physPos[1] + k128 * sv[1] - k045 * q[1], physPos[2]};
    if (!IsPositionFree(landing) ||
        TestWallAt(heading, physPos[0] + k128 * sv[0], physPos[1] + k128 * sv[1], physPos[2], 1) != 0) {
      return;
    }
    velocity[0] = k128 * sv[0];
    velocity[1] = k128 * sv[1];
    SetAnimation(right ? +LadyAnim::WALL_LEAP_RIGHT : +LadyAnim::WALL_LEAP_LEFT, kLoopFlags);
    SetState(LadyState::WALL_LEAP);
  }
}

// --- update ------------------------------------------------------------------------

bool CActorLady::LedgeUpdate() {
  switch (static_cast<LadyState>(state)) {
    case LadyState::WALL_GRAB:
      // Reaching the floor ends the grab as a landing. Running out of time or losing the ledge
      // makes her fall; otherwise the animation restarts, tired or fresh according to the timer.
      if (onGround) {
        velocity[2] = 0;
        SetAnimation(+LadyAnim::FALL, kLoopFlags);
        SetState(LadyState::LAND);
      } else if (--stateTimer <= 0 || ledgeElement == nullptr) {
        velocity[2] = 0;
        StartFall();
      } else if (animEnded) {
        SetAnimation(stateTimer < 21 ? +LadyAnim::WALL_HANG_TIRED : +LadyAnim::WALL_HANG, kLoopFlags);
      }
      return true;

    case LadyState::WALL_CLIMB:
      // The climb ends in a slide when the move was blocked, the ledge is gone or she has passed
      // climbTarget.
      if (moveResult != 0 || ledgeElement == nullptr || physPos[2] > climbTarget) {
        stateTimer = 20;
        SetAnimation(+LadyAnim::WALL_SLIDE, kLoopFlags);
        SetState(LadyState::WALL_SLIDE);
        fallStartZ = physPos[2];
      } else if (animEnded) {
        SetAnimation(+LadyAnim::WALL_CLIMB, kLoopFlags);
      }
      return true;

    case LadyState::WALL_SLIDE:
      if (onGround) Land();
      return true;

    case LadyState::CATCH_LEDGE:
      // At the end of the catch she hangs from the ledge.
      if (animEnded) {
        // Hang height is k284 below the ledge top, the same as in CatchLedgeAhead.
        if (ledgeElement != nullptr) physPos[2] = ledgeElement->maxZ - k284;
        SetAnimation(+LadyAnim::HANG, kLoopFlags);
        SetState(LadyState::HANG);
      }
      return true;

    case LadyState::HANG:
      if (ledgeElement == nullptr) {
        // A hang with no ledge element drops her.
        DropFromHang();
      } else if (animEnded) {
        SetAnimation(+LadyAnim::HANG, kLoopFlags);
      }
      return true;

    case LadyState::CLIMB_UP:
      // At the end of the climb she stands on the top: a ledge is 0.52 m
      // ahead and 2.84 m up, a bar's top right above her.
      if (animEnded) {
        if (anim != nullptr && anim->animation == +LadyAnim::CLIMB_UP_SIDE) {
          if (ledgeElement != nullptr) physPos[2] = ledgeElement->maxZ;
        } else {
          const int32_t* q = QuadrantStep(heading);
          physPos[0] += k052 * q[0];
          physPos[1] += k052 * q[1];
          physPos[2] += k284;
        }
        for (int32_t& v : velocity) v = 0;
        PlayIdle();
        SetState(LadyState::STAND);
      }
      return true;

    case LadyState::HANG_TURN:
      // After the turn she moves k036 back along her octant and k284 down. A huggable wall there
      // takes over; otherwise she hangs.
      if (animEnded) {
        const int o = ((heading + 256) >> 9) & 7;
        physPos[0] -= k036 * kOctantStep[o][0];
        physPos[1] -= k036 * kOctantStep[o][1];
        physPos[2] -= k284;
        const int32_t at[3] = {physPos[0], physPos[1], physPos[2]};
        if (!ProbeWallAround(at)) {
          onGround = 1;
          SetAnimation(+LadyAnim::HANG, kLoopFlags);
          SetState(LadyState::HANG);
        }
      }
      return true;

    case LadyState::SHIMMY: {
      if (animEnded) {
        SetAnimation(+LadyAnim::HANG, kLoopFlags);
        SetState(LadyState::HANG);
        return true;
      }
      // The ledge is tested at next frame's position, k0195 back toward her and k104 up, before
      // she moves, so she stops at the ledge's end instead of passing it.
      const int32_t* q = QuadrantStep(heading);
      const int32_t probe[3] = {physPos[0] + velocity[0] - k0195 * q[0],
                                physPos[1] + velocity[1] - k0195 * q[1], physPos[2] + velocity[2] + k104};
      BoxContact contact = {};
      if (QueryLedgeAhead(probe, q[0], q[1], &contact) == 1) {
        ledgeElement = contactElement;
        for (int i = 0; i < 3; ++i) physPos[i] += velocity[i];
      } else {
        for (int32_t& v : velocity) v = 0;
        SetAnimation(+LadyAnim::HANG, kLoopFlags);
        SetState(LadyState::HANG);
      }
      return true;
    }

    case LadyState::WALL_HUG:
      if (animEnded) SetAnimation(+LadyAnim::WALL_HUG, kLoopFlags);
      return true;

    case LadyState::WALL_STEP:
      if (animEnded) {
        // The step's velocity is applied once, when the animation ends.
        for (int i = 0; i < 3; ++i) physPos[i] += velocity[i];
        SetAnimation(+LadyAnim::WALL_HUG, kLoopFlags);
        SetState(LadyState::WALL_HUG);
      }
      return true;

    case LadyState::WALL_LEAP:
      if (animEnded) {
        // After a leap the wall is tested again, and if it is gone she falls.
        for (int i = 0; i < 3; ++i) physPos[i] += velocity[i];
        if (TestWallAt(heading, physPos[0], physPos[1], physPos[2], 1) == 0) {
          SetAnimation(+LadyAnim::WALL_HUG, kLoopFlags);
          SetState(LadyState::WALL_HUG);
        } else {
          for (int32_t& v : velocity) v = 0;
          StartFall();
        }
      }
      return true;

    default:
      return false;
  }
}
