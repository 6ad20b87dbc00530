/*
 * Simulates a rope hanging from a fixed top point as a chain of joints, each stored as an angle
 * and an offset (along, across, down) from the top in fixed point, in a swing plane turned by
 * swingHeading. Every Update turns the heading toward its target, swings the part above
 * heldSegment as one straight line under gravity and damping, lets the joints below trail behind,
 * and on a free rope folds trailing joints back into the line. A character grabs with TryGrab then
 * Attach, climbs with ClimbUp and ClimbDown, and lets go with Release. A rope the hero casts
 * (ownRope) is reserved by AllocSegments and laid from the hero to an anchor by HangFromAnchor or
 * LayOutToAnchor through LayFrom. Render draws the joints as a four-sided coloured tube.
 */
#include "world/objects/rope.h"

#include <cstdlib>

#include "core/alloc.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "world/collision/fixed_vector.h"
#include "world/objects/anchor_point.h"
#include "world/objects/prop.h"

namespace {

// A straight layout step is 5 times the Q12 sine and cosine.
constexpr int32_t kLayoutScale = 5;
// Five times the Q12 one, so Init's straight rope matches LayInLine at angle 0.
constexpr int32_t kStraightStep = 20480;
constexpr int32_t kHandDrop = 117964;     // 1.8 below the joint
constexpr int32_t kGrabRaise = 41943;     // 0.64
constexpr int32_t kGrabReach = 98304;     // 1.5
constexpr int32_t kGrabReachSq = 147456;  // 2.25
constexpr int32_t kWideSwing = 55;        // whole units: the rope swings
constexpr int32_t kClimbSwingLimit = 56;
constexpr int32_t kRestAngle = 4;
constexpr int32_t kHeadingStep = 113;
constexpr int32_t kJoinAngle = 11;
constexpr int32_t kChainTurn = 512;
constexpr int32_t kChainTurnLimit = 1024;
constexpr int32_t kGravity = -192;
constexpr int32_t kMaxSwingAngle = 0x4000000;  // 90 degrees
constexpr int32_t kImpulseAngle = 0x2D0000;    // 45 whole units a unit of speed
constexpr int32_t kImpulseVelocity = 128;
constexpr int32_t kOwnRopeReach = 335536;  // 16 spacings
constexpr int32_t kMinOwnSegments = 4;
constexpr int32_t kPushChance = 10;  // in 101
constexpr int32_t kHalfWidth = 4;    // level units
constexpr uint32_t kFaceColours[4] = {0x73060B, 0xE60D17, 0xAC0911, 0x390305};

// Moves a value one step toward zero; 0 stays 0.
int32_t TowardZero(int32_t v) {
  return v > 0 ? v - 1 : v < 0 ? v + 1 : 0;
}
// Swing angles are 16.16: the integer part is the Sin/Cos angle, and the arithmetic shift floors,
// so -1 gives -1.
int32_t Whole(int32_t angle) {
  return angle >> 16;
}
int32_t MulQ12(int64_t v, int32_t q12) {
  return static_cast<int32_t>((v * q12) >> 12);
}
int64_t SquareFixed(int64_t v) {
  // The square of a 16.16 value, kept in 16.16.
  return (v * v) >> 16;
}
// v * num / den, rounded toward zero.
int32_t Damp(int32_t v, int32_t num, int32_t den) {
  return static_cast<int32_t>(static_cast<int64_t>(v) * num / den);
}

}  // namespace

CRope::CRope(CObjectWorld* world) : CGameObject(world) {}

CRope::~CRope() {
  FreeSegments();
}

void CRope::FreeSegments() {
  // Resets the counts with the pointer so no later call walks freed joints.
  GameFree(segments);
  segments = nullptr;
  capacity = 0;
  segmentCount = 0;
}

bool CRope::Reserve(int32_t count) {
  // The old joints are freed first, so a failed or empty request leaves the rope with none.
  FreeSegments();
  if (count <= 0) return false;
  segments = static_cast<RopeSegment*>(GameAlloc(sizeof(RopeSegment) * static_cast<size_t>(count)));
  if (segments == nullptr) return false;
  capacity = count;
  return true;
}

int CRope::Init(int32_t px, int32_t py, int32_t pz, int32_t segmentsWanted) {
  x = px;
  y = py;
  z = pz;
  top[0] = LevelToFixed(px);
  top[1] = LevelToFixed(py);
  top[2] = LevelToFixed(pz);
  // The hang height sits 8 above the floor under the top, or at -992 with no world.
  hangHeight = (world != nullptr ? world->GetFloorHeightAt(px, py, pz) : -1000) + 8;
  swingHeading = targetHeading = 0;
  // A failed reservation returns -1 with no joints.
  if (!Reserve(segmentsWanted)) return -1;
  segmentCount = segmentsWanted;
  // Joint k hangs (k + 1) straight steps below the top.
  for (int32_t k = 0; k < segmentCount; ++k) segments[k] = {0, 0, 0, -(k + 1) * kStraightStep};
  // heldSegment equal to the count means every joint is in the straight line and nothing holds the
  // rope.
  heldSegment = segmentCount;
  swingAngle = angularVelocity = 0;
  holder = nullptr;
  regrabDelay = 0;
  ownRope = 0;
  return 0;
}

int CRope::AllocSegments() {
  if (!Reserve(kOwnRopeSegments)) return -1;
  // The joints' contents are set only later by LayFrom.
  segmentCount = kOwnRopeSegments;
  heldSegment = segmentCount;
  return 0;
}

void CRope::LayInLine(int32_t count, int32_t angle) {
  // Each joint lies one more step of 5 times the Q12 sine and cosine along the line, the same
  // angle copied into every joint.
  const int32_t s = Sin(angle) * kLayoutScale;
  const int32_t c = Cos(angle) * kLayoutScale;
  for (int32_t k = 0; k < count && k < segmentCount; ++k) segments[k] = {angle, (k + 1) * s, 0, -(k + 1) * c};
}

int CRope::Update() {
  // The delay counts toward zero from either side; a negative value is used by a cast rope.
  regrabDelay = TowardZero(regrabDelay);

  if (swingHeading != targetHeading) {
    int32_t from = swingHeading;
    int32_t to = targetHeading;
    // Adding 4096 to the lower end takes the short way round: from 4000 toward 100 the gap becomes
    // 196, so one step of 113 gives 4113, masked back into the circle.
    if (to - from > 2048) {
      from += 4096;
    } else if (from - to > 2048) {
      to += 4096;
    }
    const int32_t d = to - from;
    from = std::abs(d) < kHeadingStep ? to : from + (d > 0 ? kHeadingStep : -kHeadingStep);
    swingHeading = from & kAngleMask;
  }

  if (segments == nullptr || segmentCount <= 0) return 0;
  if (heldSegment < 0) heldSegment = 0;
  if (heldSegment > segmentCount) heldSegment = segmentCount;
  // The hand's joint offset is taken before the swing moves it, so TrailBelowHand can see how far
  // it moved this frame.
  const int32_t oldAlongAbove = heldSegment > 0 ? segments[heldSegment - 1].along : 0;
  // A rope at rest with no speed is not stepped, and its joints keep their layout.
  if (swingAngle != 0 || angularVelocity != 0) SwingStep();
  TrailBelowHand(oldAlongAbove);
  // Only a free rope folds its trailing joints back into the line.
  if (holder == nullptr) JoinLine();
  return 0;
}

void CRope::SwingStep() {
  const int32_t a = Whole(swingAngle);
  // The pull has the opposite sign to the angle, swinging the rope back toward hanging straight.
  const int32_t g = Sin(a) * kGravity;
  // Half the pull is added to the angle, the full pull to the speed.
  int32_t angle = swingAngle + angularVelocity + (g >> 1);
  int32_t velocity = angularVelocity + g;
  // A held rope loses 1/64 of its speed per frame, a free one 1/32, and the angle is nudged one
  // step toward zero.
  velocity = holder != nullptr ? Damp(velocity, 63, 64) : Damp(velocity, 31, 32);
  angle = TowardZero(angle);
  // Joints are laid from the whole angle only, so a step inside the same whole unit needs no new
  // layout.
  if (Whole(angle) == a) {
    // Within 4 whole units of hanging, the rope stops dead.
    if (a >= -kRestAngle && a <= kRestAngle) {
      swingAngle = angularVelocity = 0;
    } else {
      swingAngle = angle;
      angularVelocity = velocity;
    }
    return;
  }
  const int32_t next = Whole(angle);
  const int32_t s = Sin(next) * kLayoutScale;
  const int32_t c = Cos(next) * kLayoutScale;
  // For a held rope the hand is placed at the new angle first; if the holder cannot stand there,
  // the first blocked frame only stops the speed and keeps the old angle.
  if (holder != nullptr) {
    const int64_t reach = static_cast<int64_t>(heldSegment) * s;
    const int32_t hand[3] = {
        top[0] + MulQ12(reach, Cos(swingHeading)), top[1] + MulQ12(reach, Sin(swingHeading)),
        static_cast<int32_t>(top[2] - static_cast<int64_t>(heldSegment) * c - kHandDrop)};
    if (holder->IsPositionFree(hand) == 0) {
      // blocked is already 1 after Attach or LayFrom, so a blocked position there lets the swing
      // go on.
      const bool justBlocked = blocked == 0;
      blocked = 1;
      if (justBlocked) {
        angularVelocity = 0;
        return;
      }
    } else {
      blocked = 0;
    }
  }
  swingAngle = angle;
  angularVelocity = velocity;
  // Only the joints above the hand are laid in line; TrailBelowHand places the rest.
  LayInLine(heldSegment, next);
}

void CRope::TrailBelowHand(int32_t oldAlongAbove) {
  int32_t prevAngle = 0, prevAlong = 0, prevDown = 0;
  // With no hand joint, trailing starts from the top with angle and offsets 0.
  if (heldSegment > 0) {
    const RopeSegment& hand = segments[heldSegment - 1];
    prevAngle = hand.angle;
    prevAlong = hand.along;
    prevDown = hand.down;
  }
  int32_t prevOldAlong = oldAlongAbove;
  const int32_t handAlong = prevAlong;
  for (int32_t k = heldSegment; k < segmentCount; ++k) {
    RopeSegment& seg = segments[k];
    const int32_t oldAlong = seg.along;
    // A holder's next two joints hang straight down from the hand, standing for the body.
    if (holder != nullptr && k < heldSegment + 2) {
      seg = {0, handAlong, 0, prevDown - kRopeSpacing};
    } else {
      // d is how far the joint above moved along the swing this frame.
      const int32_t d = prevAlong - prevOldAlong;
      const int32_t oldAngle = seg.angle;
      int32_t angle = oldAngle;
      if (d > 0) {
        // The joint leans against that motion, by up to 512 for a move of a full spacing or more,
        // proportionally for less, and never past 1024 either way.
        angle -= d <= kRopeSpacing ? d * kChainTurn / kRopeSpacing : kChainTurn;
        if (angle < -kChainTurnLimit) angle = -kChainTurnLimit;
      } else if (d < 0) {
        angle -= d >= -kRopeSpacing ? d * kChainTurn / kRopeSpacing : -kChainTurn;
        if (angle > kChainTurnLimit) angle = kChainTurnLimit;
      }
      // The new angle blends the joint's old and leaning angles (3/8 each) with the joint above
      // (2/8); a blend of 0 hangs straight down one spacing.
      const int32_t t = ((oldAngle + angle) * 3 + prevAngle * 2) / 8;
      if (t == 0) {
        seg = {0, prevAlong, 0, prevDown - kRopeSpacing};
      } else {
        // Three quarters of the blend is kept and taken 11 closer to zero, so small bends die out
        // over frames.
        int32_t turned = t * 3 / 4;
        if (turned > kJoinAngle) {
          turned -= kJoinAngle;
        } else if (turned < -kJoinAngle) {
          turned += kJoinAngle;
        }
        seg = {turned, prevAlong + Sin(turned) * kLayoutScale, 0, prevDown - Cos(turned) * kLayoutScale};
      }
    }
    prevOldAlong = oldAlong;
    prevAngle = seg.angle;
    prevAlong = seg.along;
    prevDown = seg.down;
  }
}

void CRope::JoinLine() {
  if (heldSegment > 0) {
    const int32_t lineAngle = segments[heldSegment - 1].angle;
    // Joints within 11 of the line's angle join it one by one, stopping at the first that differs
    // more.
    while (heldSegment < segmentCount) {
      RopeSegment& seg = segments[heldSegment];
      if (seg.angle <= lineAngle - kJoinAngle || seg.angle >= lineAngle + kJoinAngle) break;
      seg.angle = lineAngle;
      ++heldSegment;
    }
  }
  // A fully joined rope at rest returns its heading to 0.
  if (swingHeading != 0 && heldSegment == segmentCount && angularVelocity == 0 && Whole(swingAngle) == 0) {
    swingHeading = targetHeading = 0;
  }
  if (heldSegment == segmentCount && world != nullptr && world->RandomRange(0, 100) < kPushChance) {
    // With the whole rope in line, a random push adds pushImpulse in the direction of the speed; a
    // speed of 0 is pushed the negative way.
    angularVelocity += angularVelocity > 0 ? pushImpulse : -pushImpulse;
  }
}

int32_t CRope::TryGrab(const int32_t* p) {
  // Returns the joint to hold, or -1; a held rope or a running delay cannot be grabbed.
  if (holder != nullptr || regrabDelay > 0) return -1;
  // Too short to hold anywhere between the second joint and the last but one.
  if (segments == nullptr || segmentCount < 4) return -1;
  const int32_t n = segmentCount;
  const int64_t length = static_cast<int64_t>(n) * kRopeSpacing;
  const int64_t dx = static_cast<int64_t>(p[0]) - top[0];
  const int64_t dy = static_cast<int64_t>(p[1]) - top[1];
  // h is how far p is below the top, less the grab raise.
  const int64_t h = static_cast<int64_t>(top[2]) - p[2] - kGrabRaise;
  const int32_t a = Whole(swingAngle);
  const auto clampIndex = [n](int64_t i) { return static_cast<int32_t>(i < 2 ? 2 : i > n - 2 ? n - 2 : i); };
  // A narrow swing is tested as a vertical column of radius 1.5 round the top, the joint being h
  // over the spacing: h of 5.5 spacings picks joint 5, kept within 2..n-2.
  if (a <= kWideSwing && a >= -kWideSwing) {
    if (dx < -kGrabReach || dx > kGrabReach || dy < -kGrabReach || dy > kGrabReach) return -1;
    if (h < 0 || h > length) return -1;
    if (SquareFixed(dx) + SquareFixed(dy) > kGrabReachSq) return -1;
    return clampIndex(h / kRopeSpacing);
  }
  // A wide swing reaches down only cos(a) of its length; a rope at or above level gives no grab.
  const int64_t extent = static_cast<int64_t>(Cos(a)) * (length >> 12);
  if (extent <= 0) return -1;
  if (dx < -(kGrabReach + length) || dx > length + kGrabReach) return -1;
  if (h < 0 || h > extent) return -1;
  // The joint scales h over that shorter vertical extent, then is kept within 2..n-2.
  const int32_t index = clampIndex(n * h / extent);
  // The joint above the index, turned into the swing plane.
  const RopeSegment& seg = segments[index - 1];
  const int32_t sx = top[0] + MulQ12(seg.along, Cos(swingHeading)) - MulQ12(seg.across, Sin(swingHeading));
  const int32_t sy = top[1] + MulQ12(seg.along, Sin(swingHeading)) + MulQ12(seg.across, Cos(swingHeading));
  if (std::llabs(static_cast<int64_t>(p[0]) - sx) > kGrabReach ||
      std::llabs(static_cast<int64_t>(p[1]) - sy) > kGrabReach) {
    return -1;
  }
  // The rope's end seen from above, and the nearest point to p of the line
  // across the rectangle of the top and the end.
  const int64_t reach = static_cast<int64_t>(Sin(a)) * (length >> 12);
  const int64_t ex = top[0] + ((reach * Cos(swingHeading)) >> 12);
  const int64_t ey = top[1] + ((reach * Sin(swingHeading)) >> 12);
  const int64_t minX = ex < top[0] ? ex : top[0], maxX = ex < top[0] ? top[0] : ex;
  const int64_t minY = ey < top[1] ? ey : top[1], maxY = ey < top[1] ? top[1] : ey;
  const int64_t lx = maxX - minX, ly = maxY - minY;
  const int64_t px = p[0] - minX, py = p[1] - minY;
  const int64_t lengthSq = SquareFixed(lx) + SquareFixed(ly);
  int64_t t = 0;
  // t is the 16.16 fraction along that line, clamped to its ends before the distance test.
  if (lengthSq > 0) t = ((((px * lx) >> 16) + ((py * ly) >> 16)) << 16) / lengthSq;
  int64_t qx = minX, qy = minY;
  if (t > kFixedOne) {
    qx = maxX;
    qy = maxY;
  } else if (t > 0) {
    qx = minX + ((t * lx) >> 16);
    qy = minY + ((t * ly) >> 16);
  }
  if (SquareFixed(p[0] - qx) + SquareFixed(p[1] - qy) > kGrabReachSq) return -1;
  return index;
}

void CRope::AddImpulse(int32_t impulse) {
  int64_t angle = swingAngle + ((static_cast<int64_t>(impulse) * kImpulseAngle) >> 16);
  // Only the upper end of the angle and the speed is capped.
  if (angle > kMaxSwingAngle) angle = kMaxSwingAngle;
  swingAngle = static_cast<int32_t>(angle);
  int64_t velocity = angularVelocity + static_cast<int64_t>(impulse) * kImpulseVelocity;
  if (velocity > kRopeMaxVelocity) velocity = kRopeMaxVelocity;
  angularVelocity = static_cast<int32_t>(velocity);
}

void CRope::Attach(CGameObject* who, int32_t segment, int32_t impulse) {
  blocked = 1;
  holder = who;
  // A joint the rope does not have holds its nearest end.
  heldSegment = segment < 1 ? 1 : segment > segmentCount ? segmentCount : segment;
  // The holder's facing picks heading 0 or a half turn.
  const int32_t base = who != nullptr && who->Heading() >= 2048 ? 2048 : 0;
  const int32_t a = Whole(swingAngle);
  // A wide swing keeps its plane: one octant off realigns it to the facing, 3 to 5 octants off
  // mirrors angle, speed and heading so the swing faces the holder, and 2 or 6 leave it; from
  // heading 2048 to facing 0 the angle is negated and the heading set to 0.
  if (a < -kWideSwing || a > kWideSwing) {
    const int32_t o = ((base + 256) >> 9) & 7;
    const int32_t r = ((swingHeading + 256) >> 9) & 7;
    const int32_t turn = (r - o) & 7;
    if (turn == 1 || turn == 7) {
      swingHeading = targetHeading = base;
    } else if (turn >= 3 && turn <= 5) {
      angularVelocity = -angularVelocity;
      swingAngle = -swingAngle;
      swingHeading = targetHeading = ((r - 4) & 7) * 512;
    }
  } else {
    swingHeading = targetHeading = base;
  }
  AddImpulse(impulse);
  regrabDelay = kRopeAttachDelay;
  // Updating at once places the joints and hand for this frame.
  Update();
}

void CRope::Release() {
  holder = nullptr;
  // TryGrab refuses while the delay runs, so the holder cannot catch the rope again at once.
  regrabDelay = kRopeRegrabDelay;
}

int CRope::ClimbUp() {
  // Each climb attempt damps the swing, even when it fails.
  angularVelocity = Damp(angularVelocity, 31, 32);
  swingAngle = TowardZero(swingAngle);
  // -1 on a cast rope or within two joints of the top; -2 while swinging wider than 56 whole
  // units; otherwise the hand moves two joints.
  if (ownRope != 0 || heldSegment - 2 < 2) return -1;
  if (std::abs(Whole(swingAngle)) > kClimbSwingLimit) return -2;
  heldSegment -= 2;
  return 0;
}

int CRope::ClimbDown() {
  angularVelocity = Damp(angularVelocity, 31, 32);
  swingAngle = TowardZero(swingAngle);
  // With 10 joints the hand may go no lower than joint 8.
  if (ownRope != 0 || heldSegment + 2 > segmentCount - 2) return -1;
  if (std::abs(Whole(swingAngle)) > kClimbSwingLimit) return -2;
  heldSegment += 2;
  return 0;
}

void CRope::PushForward() {
  const int64_t v = static_cast<int64_t>(angularVelocity) + kRopePushImpulse;
  angularVelocity = static_cast<int32_t>(v > kRopeMaxVelocity ? kRopeMaxVelocity : v);
}

void CRope::PushBack() {
  const int64_t v = static_cast<int64_t>(angularVelocity) - kRopePushImpulse;
  angularVelocity = static_cast<int32_t>(v < -kRopeMaxVelocity ? -kRopeMaxVelocity : v);
}

void CRope::GetHoldPosition(int32_t* point) {
  RopeSegment seg = {0, 0, 0, 0};
  if (segments != nullptr && segmentCount > 0) {
    // The hand is the joint above heldSegment, kept inside the array; an empty rope uses the top
    // itself.
    const int32_t i = heldSegment < 1 ? 0 : heldSegment > segmentCount ? segmentCount - 1 : heldSegment - 1;
    seg = segments[i];
  }
  const int32_t c = Cos(swingHeading), s = Sin(swingHeading);
  const int32_t hand[3] = {
      static_cast<int32_t>(
          top[0] + ((static_cast<int64_t>(seg.along) * c - static_cast<int64_t>(seg.across) * s) >> 12)),
      static_cast<int32_t>(
          top[1] + ((static_cast<int64_t>(seg.along) * s + static_cast<int64_t>(seg.across) * c) >> 12)),
      static_cast<int32_t>(static_cast<int64_t>(top[2]) + seg.down - kHandDrop)};
  for (int i = 0; i < 3; ++i) {
    // A delay of 0 or more snaps point to the hand; a negative delay eases point 5/8 of the way
    // from its value on entry, so from 0 to a hand at 800 gives 500 with an offset of -300.
    if (regrabDelay >= 0) {
      point[i] = hand[i];
      holdOffset[i] = 0;
    } else {
      point[i] =
          static_cast<int32_t>((3 * static_cast<int64_t>(point[i]) + 5 * static_cast<int64_t>(hand[i])) / 8);
      holdOffset[i] = point[i] - hand[i];
    }
  }
  // A cast rope's own position follows its top shifted by that lag.
  if (ownRope != 0) {
    x = FixedToLevel(top[0] + holdOffset[0]);
    y = FixedToLevel(top[1] + holdOffset[1]);
    z = FixedToLevel(top[2] + holdOffset[2]);
  }
}

int32_t CRope::HiddenSegments() const {
  // During a cast rope's negative delay, count times -delay over 5 joints are hidden: with 10
  // joints and delay -2, four.
  return ownRope != 0 && regrabDelay < 0 ? -segmentCount * regrabDelay / 5 : 0;
}

int32_t CRope::GetSwingHeading() const {
  // The swing plane's heading turned a quarter circle.
  return (swingHeading + 1024) & kAngleMask;
}

void CRope::AddSwingVelocity(int32_t* velocity) const {
  const int32_t a = Whole(swingAngle);
  // The hand's speed is the angular speed times its radius, heldSegment spacings, split by the
  // swing angle into velocity[1] and velocity[2].
  const int64_t v =
      ((static_cast<int64_t>(angularVelocity >> 10)) * (static_cast<int64_t>(heldSegment) * kRopeSpacing)) >>
      28;
  velocity[1] = static_cast<int32_t>(velocity[1] - Cos(a) * v);
  velocity[2] = static_cast<int32_t>(velocity[2] + Sin(a) * v);
}

void CRope::LayFrom(const int32_t* from, CAnchorPoint* toAnchor, bool floorLimit) {
  for (int i = 0; i < 3; ++i) top[i] = toAnchor->pos[i];
  hangHeight = toAnchor->hangHeight;
  anchor = toAnchor;
  x = toAnchor->X();
  y = toAnchor->Y();
  z = toAnchor->Z();
  const int64_t d[3] = {static_cast<int64_t>(top[0]) - from[0], static_cast<int64_t>(top[1]) - from[1],
                        static_cast<int64_t>(top[2]) - from[2]};
  // The swing plane points from the hero to the anchor, while the target heading snaps to 0 or a
  // half turn along the larger horizontal gap.
  swingHeading = Atan2(static_cast<int32_t>(d[0]), static_cast<int32_t>(d[1])) & kAngleMask;
  if (std::llabs(d[0]) < std::llabs(d[1])) {
    targetHeading = d[1] < 0 ? 0 : 2048;
  } else {
    targetHeading = d[0] < 0 ? 2048 : 0;
  }
  blocked = 1;
  const int64_t flat = FixedSqrt(SquareFixed(d[0]) + SquareFixed(d[1]));
  const int64_t distance = FixedSqrt(SquareFixed(d[0]) + SquareFixed(d[1]) + SquareFixed(d[2]));
  // One joint per spacing of distance, up to kOwnRopeSegments; under a floor limit only as many as
  // fit between the anchor and the floor less the hand drop.
  int64_t n = distance < kOwnRopeReach ? distance / kRopeSpacing : kOwnRopeSegments;
  if (floorLimit && world != nullptr) {
    const int64_t floor = world->GetFloorHeight(top[0], top[1], top[2]);
    const int64_t room = (top[2] - floor - kHandDrop) / kRopeSpacing;
    if (n > room) n = room;
  }
  // At least four joints, but never more than were reserved.
  if (n < kMinOwnSegments) n = kMinOwnSegments;
  if (n > capacity) n = capacity;
  segmentCount = static_cast<int32_t>(n);
  // The hand holds two joints above the end.
  heldSegment = segmentCount - 2;
  if (heldSegment < 0) heldSegment = 0;
  // The angle is the slope from the hero to the anchor, a quarter turn taken off, in 16.16.
  swingAngle = static_cast<int32_t>(
      static_cast<uint32_t>(Atan2(static_cast<int32_t>(flat), static_cast<int32_t>(d[2])) - 1024) << 16);
  angularVelocity = 0;
  LayInLine(segmentCount, Whole(swingAngle));
}

void CRope::HangFromAnchor(CGameObject* hero, const int32_t* heroPos, CAnchorPoint* toAnchor,
                           int32_t impulse) {
  // Joints must be reserved first (AllocSegments), or nothing happens.
  if (toAnchor == nullptr || heroPos == nullptr || segments == nullptr) return;
  LayFrom(heroPos, toAnchor, true);
  holder = hero;
  AddImpulse(impulse);
  regrabDelay = kRopeAttachDelay;
  ownRope = 1;
  Update();
}

void CRope::LayOutToAnchor(int32_t px, int32_t py, int32_t pz, CAnchorPoint* toAnchor) {
  if (toAnchor == nullptr || segments == nullptr) return;
  const int32_t from[3] = {px, py, pz};
  LayFrom(from, toAnchor, false);
  // A rope laid this way is left free and not marked as cast.
  holder = nullptr;
}

void CRope::Render(CRasterizer* renderer) {
  if (renderer == nullptr || segments == nullptr || segmentCount <= 0) return;
  const int32_t hidden = HiddenSegments();
  // Nothing is drawn while every joint is hidden, before any matrix is pushed.
  if (hidden >= segmentCount) return;
  Mat34* matrix = renderer->matrices.Push();
  MatTranslate(*matrix, x, y, z);
  MatRotateZ(*matrix, swingHeading);
  // The heading's quarter rotates which colour each face gets.
  const int32_t quadrant = swingHeading < 1024 ? 0 : swingHeading < 2048 ? 1 : swingHeading < 3072 ? 2 : 3;
  // A ring of the tube around a joint (level units): flat for a steep
  // segment, upright for a wide one.
  const auto ring = [](int32_t* out, int32_t jx, int32_t jy, int32_t jz, const RopeSegment& seg) {
    // Each ring is a square 4 units from the joint: across x and y for a steep joint, across y and
    // z for a wide one.
    const bool flat = std::abs(seg.down) > std::abs(seg.along);
    static const int32_t kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int c = 0; c < 4; ++c) {
      out[c * 3 + 0] = jx + (flat ? kCorner[c][0] * kHalfWidth : 0);
      out[c * 3 + 1] = jy + kCorner[c][flat ? 1 : 0] * kHalfWidth;
      out[c * 3 + 2] = jz + (flat ? 0 : kCorner[c][1] * kHalfWidth);
    }
  };
  int32_t upper[12];
  int32_t lower[12];
  // The first ring sits at the top, so the first drawn face joins the top to joint 0.
  ring(upper, 0, 0, 0, segments[0]);
  for (int32_t k = 0; k < segmentCount; ++k) {
    const RopeSegment& seg = segments[k];
    ring(lower, FixedToLevel(seg.along), FixedToLevel(seg.across), FixedToLevel(seg.down), seg);
    // Hidden joints still build their rings so the first shown face starts at the right joint.
    if (k >= hidden) {
      for (int f = 0; f < 4; ++f) {
        const uint32_t colour = kFaceColours[(f + quadrant) & 3];
        const uint8_t red = colour >> 16 & 0xFF, green = colour >> 8 & 0xFF, blue = colour & 0xFF;
        const int32_t* a = &upper[f * 3];
        const int32_t* b = &upper[((f + 1) & 3) * 3];
        const int32_t* c = &lower[((f + 1) & 3) * 3];
        const int32_t* d = &lower[f * 3];
        ProjVertex va = TransformPoint(renderer, a[0], a[1], a[2]);
        ProjVertex vb = TransformPoint(renderer, b[0], b[1], b[2]);
        ProjVertex vc = TransformPoint(renderer, c[0], c[1], c[2]);
        renderer->DrawColoredTriangle(&va, &vb, &vc, red, green, blue, 0);
        va = TransformPoint(renderer, a[0], a[1], a[2]);
        vc = TransformPoint(renderer, c[0], c[1], c[2]);
        ProjVertex vd = TransformPoint(renderer, d[0], d[1], d[2]);
        renderer->DrawColoredTriangle(&va, &vc, &vd, red, green, blue, 0);
      }
    }
    // This joint's ring becomes the upper ring of the next face.
    for (int i = 0; i < 12; ++i) upper[i] = lower[i];
  }
  renderer->matrices.Pop();
}
