/*
 * Drives the view camera from six independently tweened Q10 channels: three for position and three
 * for angles. SetTarget prepares a channel either to snap, to step linearly, or to follow a cubic
 * curve through its previous start, its current start and the goal. Update steps every channel
 * once, records whether any is still moving, and rebuilds the view matrix from the current values.
 * WriteRecord and ReadRecord save and restore the matrix, the changed flag and every channel word
 * as little-endian 32-bit values in one fixed order.
 */
#include "render/view_camera.h"

#include <initializer_list>

#include "render/le_bytes.h"

namespace {
int32_t Abs(int32_t v) {
  return v < 0 ? -v : v;
}
}  // namespace

void CameraChannel::SetTarget(int32_t v, int32_t newFlags, int32_t rate) {
  int32_t goal = v << 10;
  // A snap jumps the value now and leaves the channel idle; the previous value is kept for one
  // frame.
  moving = (newFlags & CAMERA_SNAP) ? 0 : 1;
  if (newFlags & CAMERA_SNAP) {
    previous = value;
    value = goal;
  }
  // The old start becomes the spline's first control point, so successive spline targets join
  // smoothly.
  priorStart = start;
  start = value;
  target = targetCopy = goal;
  flags = newFlags;
  if (newFlags & CAMERA_LINEAR) {
    // Goals less than 2 units away are reached at once.
    if (Abs(goal - value) < 2048) start = value = goal;
    if (rate == 0) rate = 64;
    // The step divides by 1024 / rate: a rate outside 1 to 1024 is clamped.
    if (rate < 1) rate = 1;
    if (rate > 1024) rate = 1024;
    // For example, start 0, goal 10 units (10240) and rate 64 give a divisor of 16 and a speed of
    // 640, so 16 steps.
    speed = (goal - start) / (1024 / rate);
  } else if (newFlags & CAMERA_SPLINE) {
    int32_t p0 = priorStart, p1 = start, p2 = goal;
    // Coefficients come from the points before, at and after the start. They are shifted to plain
    // units so that multiplying by the Q10 t gives a Q10 value, while coeffD stays Q10.
    coeffC = ((p2 - p0) / 2) >> 10;
    coeffB = ((3 * p2 + 2 * p0 - 5 * p1) / 2) >> 10;
    coeffA = ((3 * p1 - 2 * p2 - p0) / 2) >> 10;
    coeffD = p1;
    t = 0;
    tStep = rate;
  }
}

int32_t CameraChannel::Step() {
  if (flags & CAMERA_SNAP) return 0;
  previous = value;
  if (flags & CAMERA_LINEAR) {
    if (moving) {
      // Moves a full step while at least one step remains, otherwise lands exactly on the target.
      if (Abs(value - target) >= Abs(speed)) {
        value += speed;
      } else {
        value = target;
      }
      if (value == target) moving = 0;
    }
    return moving;
  }
  if (flags & CAMERA_SPLINE) {
    if (moving) {
      // The curve ends after ceil(1024/tStep) steps and then lands exactly on the target.
      t += tStep;
      if (t >= 1024) {
        t = 1024;
        moving = 0;
        value = target;
        return 0;
      }
      // t squared and t cubed are kept in Q10 by shifting after each multiply.
      int32_t t2 = (t * t) >> 10;
      value = ((t * t2) >> 10) * coeffA + t * coeffC + t2 * coeffB + coeffD;
    }
    return moving;
  }
  return moving;
}

int32_t NearestAngle(int32_t c, int32_t a) {
  // Angles use 4096 per turn. For example, current 100 and target 4000 give distances 3900, 196
  // and 8092, so -96 is returned; on a tie the target itself wins.
  int32_t d0 = Abs(a - c), dm = Abs(a - c - 4096), dp = Abs(a - c + 4096);
  if (d0 <= (dm < dp ? dm : dp)) return a;
  return dm < dp ? a - 4096 : a + 4096;
}

void CViewCamera::SetPosition(int32_t px, int32_t py, int32_t pz, int32_t flags, int32_t rate) {
  x.SetTarget(px, flags, rate);
  y.SetTarget(py, flags, rate);
  z.SetTarget(pz, flags, rate);
}

void CViewCamera::SetAngle(CameraChannel& channel, int32_t angle, int32_t flags, int32_t rate) {
  constexpr int32_t kTurnQ10 = 4096 << 10;
  // Takes whole turns off both the target and the current value together, while both lie beyond
  // one turn, so the channel's range stays bounded without changing its direction.
  while (angle > 4096 && (channel.value & ~1023) > kTurnQ10) {
    angle -= 4096;
    channel.value -= kTurnQ10;
  }
  while (angle < -4096 && (channel.value & ~1023) < -kTurnQ10) {
    angle += 4096;
    channel.value += kTurnQ10;
  }
  // Compares in plain units, as the channel value is Q10.
  channel.SetTarget(NearestAngle(channel.value >> 10, angle), flags, rate);
}

void CViewCamera::SetRoll(int32_t angle, int32_t flags, int32_t rate) {
  SetAngle(rollAngle, angle, flags, rate);
}

void CViewCamera::SetYaw(int32_t angle, int32_t flags, int32_t rate) {
  SetAngle(yawAngle, angle, flags, rate);
}

void CViewCamera::LookAt(int32_t px, int32_t py, int32_t pz, int32_t flags, int32_t rate) {
  // Offsets are taken from the current position in plain units, not from its target.
  int32_t dx = px - (x.value >> 10), dy = py - (y.value >> 10), dz = pz - (z.value >> 10);
  int32_t h = static_cast<int32_t>(IntSqrt(static_cast<uint32_t>(dx) * static_cast<uint32_t>(dx) +
                                           static_cast<uint32_t>(dy) * static_cast<uint32_t>(dy)));
  // Pitch comes from the horizontal distance against dz, and yaw from dx against dy; each is
  // offset by 1024 angle units.
  pitchAngle.SetTarget(Atan2(h, dz) + 1024, flags, rate);
  yawAngle.SetTarget(Atan2(dx, dy) - 1024, flags, rate);
}

void CViewCamera::Update() {
  int32_t moved = 0;
  // Every channel is stepped each frame; changed is 1 if any of them is still moving.
  for (CameraChannel* c : {&x, &y, &z, &pitchAngle, &rollAngle, &yawAngle}) moved |= c->Step();
  changed = moved ? 1 : 0;
  // Builds the rotations in the order pitch about x, yaw about z, then roll about y, followed by
  // the negated position, so the matrix maps world points into view space.
  MatMakeRotateX(view, -(pitchAngle.value >> 10));
  MatRotateZ(view, -(yawAngle.value >> 10));
  MatRotateY(view, -(rollAngle.value >> 10));
  MatTranslate(view, -(x.value >> 10), -(y.value >> 10), -(z.value >> 10));
}

void CViewCamera::PointAlongView(int32_t distance, Vec3& out) const {
  // Elements 2, 5 and 8 are scaled by distance and shifted down by 12 before being added to the
  // position.
  out.x = (x.value >> 10) + ((view.m[2] * distance) >> 12);
  out.y = (y.value >> 10) + ((view.m[5] * distance) >> 12);
  out.z = (z.value >> 10) + ((view.m[8] * distance) >> 12);
}

void CViewCamera::GetViewAxis(Vec3& out, int32_t scale) const {
  // Gives the same axis as PointAlongView, without the camera position.
  out.x = (view.m[2] * scale) >> 12;
  out.y = (view.m[5] * scale) >> 12;
  out.z = (view.m[8] * scale) >> 12;
}

namespace {

// The channel's words in their saved order.
constexpr int32_t CameraChannel::*kChannelWords[CameraChannel::kWords] = {
    &CameraChannel::value,      &CameraChannel::previous, &CameraChannel::flags,  &CameraChannel::moving,
    &CameraChannel::start,      &CameraChannel::target,   &CameraChannel::speed,  &CameraChannel::priorStart,
    &CameraChannel::targetCopy, &CameraChannel::coeffD,   &CameraChannel::coeffC, &CameraChannel::coeffB,
    &CameraChannel::coeffA,     &CameraChannel::t,        &CameraChannel::tStep};

}  // namespace

void CViewCamera::WriteRecord(uint8_t (&out)[kRecordBytes]) const {
  uint8_t* p = out;
  for (int32_t w : view.m) p = PutLE32(p, w);
  *p++ = changed;
  for (const CameraChannel* c : {&x, &y, &z, &pitchAngle, &rollAngle, &yawAngle}) {
    // Six channels of 15 words at 4 bytes each make 360 bytes, plus one byte for changed. The
    // order of kChannelWords fixes the layout, so reordering it breaks existing records.
    for (auto word : kChannelWords) p = PutLE32(p, c->*word);
  }
}

void CViewCamera::ReadRecord(const uint8_t (&in)[kRecordBytes]) {
  const uint8_t* p = in;
  // Reads back in exactly the order WriteRecord used.
  for (int32_t& w : view.m) w = GetLE32(p);
  changed = *p++;
  for (CameraChannel* c : {&x, &y, &z, &pitchAngle, &rollAngle, &yawAngle}) {
    for (auto word : kChannelWords) c->*word = GetLE32(p);
  }
}
