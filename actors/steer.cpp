// Steering shared by the playable characters.
#include "actors/steer.h"

#include <cstdlib>

#include "render/fixed_math.h"
#include "world/collision/fixed_vector.h"

namespace {

// With animSpeed 256 the push is 1280 along the heading.
constexpr int32_t kSteerPush = 5;  // acceleration per unit of animation speed

}  // namespace

void AlongHeading(int32_t h, int32_t amount, int32_t* out) {
  // The shift by 12 drops the sine's and cosine's fixed-point scale, so out keeps amount's 16.16
  // units.
  out[0] = static_cast<int32_t>(int64_t{Sin(h)} * amount >> 12);
  out[1] = static_cast<int32_t>(-int64_t{Cos(h)} * amount >> 12);
}

int32_t HeadingTo(int32_t dx, int32_t dy) {
  // Adds a quarter turn (1024 of 4096), and the mask wraps the result into 0 to 4095.
  return (Atan2(dx, dy) + 1024) & 4095;
}

int32_t OctantDistance(int32_t a, int32_t b) {
  const int32_t d = std::abs(Octant(a) - Octant(b));
  // Going the short way round: octants 7 and 1 differ by 6, giving 2.
  return d > 4 ? 8 - d : d;
}

int32_t HorizontalSpeed(const int32_t* velocity) {
  const int64_t vx = velocity[0], vy = velocity[1];
  // The 32.32 squares are shifted back to 16.16 before the root.
  return static_cast<int32_t>(FixedSqrt((vx * vx + vy * vy) >> 16));
}

int32_t PlanarDistance(int64_t dx, int64_t dy) {
  const int64_t squared = dx * dx + dy * dy;
  // Squares above 32 bits are clamped, so the result never exceeds 65535.
  return static_cast<int32_t>(IntSqrt(squared > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(squared)));
}

void SteerTo(const SteerBody& body, int32_t h) {
  int32_t push[2];
  AlongHeading(h, body.animSpeed * kSteerPush, push);
  body.acceleration[0] += push[0];
  body.acceleration[1] += push[1];
  *body.targetHeading = h;
  // The acceleration push above happens even when already facing h.
  if (body.heading == h) {
    body.velocity[2] = 0;
    return;
  }
  const int32_t d = OctantDistance(body.heading, h);
  if (d < 3) {
    int32_t speed = HorizontalSpeed(body.velocity);
    if (d == 2) speed /= 2;
    AlongHeading(h, speed, body.velocity);
    body.velocity[2] = 0;
    return;
  }
  // Three or four octants away, the whole velocity is zeroed.
  for (int i = 0; i < 3; ++i) body.velocity[i] = 0;
}
