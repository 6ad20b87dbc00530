// Steering shared by the playable characters: the run turns of the hero and
// the Lady, and the small direction and fixed-point helpers the characters use.
#pragma once

#include <cstdint>

// The hero's and the Lady's fall: -0.1073 m a frame squared (16.16).
constexpr int32_t kGravity = -7034;
// Their ledges and slopes (16.16): the reach to a ledge (0.55 m), a corner
// (0.24 m), the shimmy along a ledge (0.06 m a frame), the floor normal's z
// below which a slope is steep (0.966), and the fall height of the fall
// table's last band (22 m).
constexpr int32_t kLedgeReach = 36044;
constexpr int32_t kCornerReach = 15728;
constexpr int32_t kShimmySpeed = 3932;
constexpr int32_t kSteepSlope = 63301;
constexpr int32_t kEndlessFall = 1441792;
// A path zone's heading within this of an axis (30 degrees) holds them on
// the line along that axis.
constexpr int32_t kLockBand = 341;

// The quarter (0 to 3) and the eighth (0 to 7) of the turn nearest heading h.
inline int32_t Quadrant(int32_t h) {
  return ((h + 512) >> 10) & 3;
}
inline int32_t Octant(int32_t h) {
  return ((h + 256) >> 9) & 7;
}
// 1, -1 or 0 by the sign of v.
inline int32_t Sign(int32_t v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}
// a * b in 16.16.
inline int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>((int64_t{a} * b) >> 16);
}
// The square of a horizontal distance: of (dx, dy), or from (bx, by) to (ax, ay).
inline int64_t FlatSquared(int64_t dx, int64_t dy) {
  return dx * dx + dy * dy;
}
inline int64_t FlatSquared(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  const int64_t dx = ax - bx, dy = ay - by;
  return dx * dx + dy * dy;
}

// Distance between two headings on the circle, 0 to 2048.
inline int32_t HeadingGap(int32_t a, int32_t b) {
  const int32_t d = (a - b) & 4095;
  return d > 2048 ? 4096 - d : d;
}

// out[0], out[1] := amount (16.16) along heading h, which faces (sin h, -cos h).
void AlongHeading(int32_t h, int32_t amount, int32_t* out);
// v[0], v[1] += amount (16.16) along heading h.
inline void AddAlong(int32_t* v, int32_t amount, int32_t h) {
  int32_t along[2];
  AlongHeading(h, amount, along);
  v[0] += along[0];
  v[1] += along[1];
}
// The heading that faces (dx, dy), 0 to 4095.
int32_t HeadingTo(int32_t dx, int32_t dy);
// Octants apart of two headings on the circle, 0 to 4.
int32_t OctantDistance(int32_t a, int32_t b);
// The length of the x and y of a 16.16 velocity.
int32_t HorizontalSpeed(const int32_t* velocity);
// The length of (dx, dy), its square held to 32 bits (at most 65535).
int32_t PlanarDistance(int64_t dx, int64_t dy);

// What the steering reads and writes of a character.
struct SteerBody {
  int32_t* velocity;       // three, 16.16 a frame
  int32_t* acceleration;   // three
  int32_t heading;         // where the body faces
  int32_t* targetHeading;  // where it turns to
  int32_t animSpeed;       // 256 normal
};

// Steers toward h: the acceleration gains animSpeed x 5 along h and the
// target heading becomes h. Facing h already, only the z velocity is
// cleared; within two octants the horizontal speed turns to h (halved at
// two octants) and z stops; three or four octants away the character stops.
void SteerTo(const SteerBody& body, int32_t h);
