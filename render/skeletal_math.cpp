/*
 * Fixed-point maths for skeletal animation. A Mat34 holds nine rotation words in Q14, where words
 * 0-2, 3-5 and 6-8 are the images of the x, y and z axes, then words 9-11 hold the translation.
 * MatConcatQ14 applies n after m by rotating all four columns of m with n and adding n's
 * translation. Track lookups clamp to the first and last key, then search linearly for the
 * bracketing pair and mix with a 16-bit weight.
 */
#include "render/skeletal_math.h"

namespace {

// Products of Q14 matrix words with positions can pass 2^31 for the level
// geometry's coordinates, so the three-term sums are taken in 64 bits.
inline int32_t Dot3(int32_t a0, int32_t b0, int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
  int64_t sum = int64_t{a0} * b0 + int64_t{a1} * b1 + int64_t{a2} * b2;
  return static_cast<int32_t>(sum >> 14);
}

// Doubles the Q14 product: (a * b) >> 13 is 2ab in Q14, which gives the doubled terms of the
// quaternion rotation formula.
inline int32_t P13(int32_t a, int32_t b) {
  return static_cast<int32_t>((int64_t{a} * b) >> 13);
}

template <class Key>
int FindSpan(const Key* keys, int count, uint32_t clock) {
  int i = 1;
  while (i < count - 1 && keys[i].clock < clock) ++i;
  return i;
}

inline uint32_t Weight(uint32_t clock, uint32_t c0, uint32_t c1) {
  // Gives the fraction of the way from c0 to c1 in 1/65536 steps. Example: c0 100, c1 300, clock
  // 150 give (50 << 16) / 200 = 16384. With sorted keys, FindSpan's pair always has c1 greater
  // than c0.
  return ((clock - c0) << 16) / (c1 - c0);
}

inline int32_t Mix(int32_t v0, int32_t v1, uint32_t w) {
  // Example: v0 0, v1 128 and w 16384 give 32.
  return v0 + ((static_cast<int32_t>(w) * (v1 - v0)) >> 16);
}

}  // namespace

void MatIdentityQ14(Mat34& m) {
  m = Mat34{};
  m.m[0] = m.m[4] = m.m[8] = kOneQ14;
}

void QuatToMatrixQ14(Mat34& m, int32_t x, int32_t y, int32_t z, int32_t w, int shift) {
  // The shift is applied before the products, so shift 2 turns a Q12 quaternion into Q14. A
  // non-unit quaternion, such as a blended pose, also scales the rotation.
  int32_t X = x << shift, Y = y << shift, Z = z << shift, W = w << shift;
  m.m[0] = kOneQ14 - P13(Z, Z) - P13(Y, Y);
  m.m[1] = P13(X, Y) - P13(Z, W);
  m.m[2] = P13(X, Z) + P13(Y, W);
  m.m[3] = P13(X, Y) + P13(Z, W);
  m.m[4] = kOneQ14 - P13(Z, Z) - P13(X, X);
  m.m[5] = P13(Y, Z) - P13(X, W);
  m.m[6] = P13(X, Z) - P13(Y, W);
  m.m[7] = P13(Y, Z) + P13(X, W);
  m.m[8] = kOneQ14 - P13(Y, Y) - P13(X, X);
  m.m[9] = m.m[10] = m.m[11] = 0;
}

void MatAddTranslation(Mat34& m, int32_t x, int32_t y, int32_t z) {
  m.m[9] += x;
  m.m[10] += y;
  m.m[11] += z;
}

void MatRotateByQ14(Mat34& m, const Mat34& n) {
  Mat34 r;
  // Builds into the temporary r so the result never reads words it has already changed. Column 3
  // is rotated too, which carries m's translation into n's frame.
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 3; ++row) {
      r.m[3 * c + row] =
          Dot3(n.m[row], m.m[3 * c], n.m[3 + row], m.m[3 * c + 1], n.m[6 + row], m.m[3 * c + 2]);
    }
  }
  m = r;
}

void MatConcatQ14(Mat34& m, const Mat34& n) {
  MatRotateByQ14(m, n);
  MatAddTranslation(m, n.m[9], n.m[10], n.m[11]);
}

Vec3 MatTransformQ14(const Vec3& p, const Mat34& m) {
  return {Dot3(m.m[0], p.x, m.m[3], p.y, m.m[6], p.z) + m.m[9],
          Dot3(m.m[1], p.x, m.m[4], p.y, m.m[7], p.z) + m.m[10],
          Dot3(m.m[2], p.x, m.m[5], p.y, m.m[8], p.z) + m.m[11]};
}

int32_t KeyOffset(const uint32_t masks[2], int bone) {
  int32_t offset = 0;
  // Bone 0 has no key in a frame block, since the root track supplies its rotation. Example: bone
  // 1 full and bone 2 delta put bone 3's key at 8 + 4 = 12.
  for (int b = 1; b < bone; ++b) offset += BoneKeyIsFull(masks, b) ? 8 : 4;
  return offset;
}

void LerpVec3(Vec3& v, int32_t x, int32_t y, int32_t z, int32_t t) {
  v.x = (v.x * (1024 - t) + x * t) >> 10;
  v.y = (v.y * (1024 - t) + y * t) >> 10;
  v.z = (v.z * (1024 - t) + z * t) >> 10;
}

Quat16 QuatBlend(const Quat16& a, const Quat16& b, int32_t wa, int32_t wb) {
  // The dot product wraps in 32 bits as the game's does.
  int32_t dot =
      static_cast<int32_t>(int64_t{a.x} * b.x + int64_t{a.y} * b.y + int64_t{a.z} * b.z + int64_t{a.w} * b.w);
  // A negative dot product flips b, so the mix takes the shorter way. Example: weights 768 and 256
  // give 3/4 of a plus 1/4 of b, divided by 1024.
  int32_t sign = dot >= 0 ? 1 : -1;
  Quat16 out;
  out.x = static_cast<int16_t>((a.x * wa + sign * b.x * wb) >> 10);
  out.y = static_cast<int16_t>((a.y * wa + sign * b.y * wb) >> 10);
  out.z = static_cast<int16_t>((a.z * wa + sign * b.z * wb) >> 10);
  out.w = static_cast<int16_t>((a.w * wa + sign * b.w * wb) >> 10);
  return out;
}

void QuatLerpToward(Quat16& q, const Quat16& p, int32_t t) {
  q = QuatBlend(q, p, 1024 - t, t);
}

void QuatLerpPose(Quat16* dst, const Quat16* src, int32_t t, int count) {
  for (int i = 0; i < count; ++i) QuatLerpToward(dst[i], src[i], t);
}

Vec3 SkinVertex(const BoneInfluence* influences, int count, const Mat34* bones) {
  // The sums wrap in 32 bits as the game's do.
  uint32_t sx = 0, sy = 0, sz = 0;
  for (int i = 0; i < count; ++i) {
    const BoneInfluence& in = influences[i];
    // Each influence's bone-space position goes through its own bone's posed matrix before
    // weighting.
    Vec3 p = MatTransformQ14({in.x, in.y, in.z}, bones[in.bone]);
    sx += static_cast<uint32_t>(p.x) * static_cast<uint32_t>(in.weight);
    sy += static_cast<uint32_t>(p.y) * static_cast<uint32_t>(in.weight);
    sz += static_cast<uint32_t>(p.z) * static_cast<uint32_t>(in.weight);
  }
  return {static_cast<int32_t>(sx) >> 17, static_cast<int32_t>(sy) >> 17, static_cast<int32_t>(sz) >> 17};
}

bool LookupAlphaKey(const AlphaKey* keys, int count, uint32_t clock, int32_t& alpha) {
  if (count <= 0) return false;
  int32_t value;
  if (clock <= keys[0].clock) {
    value = keys[0].alpha;
  } else if (clock > keys[count - 1].clock) {
    value = keys[count - 1].alpha;
  } else {
    int i = FindSpan(keys, count, clock);
    value = Mix(keys[i - 1].alpha, keys[i].alpha, Weight(clock, keys[i - 1].clock, keys[i].clock));
  }
  // The result is clamped to 0..128 in both the end cases and the mixed case.
  alpha = value < 0 ? 0 : value > 128 ? 128 : value;
  return true;
}

bool LookupScrollKey(const ScrollKey* keys, int count, uint32_t clock, int32_t& u, int32_t& v) {
  if (count <= 0) return false;
  if (clock <= keys[0].clock) {
    u = keys[0].u;
    v = keys[0].v;
  } else if (clock > keys[count - 1].clock) {
    u = keys[count - 1].u;
    v = keys[count - 1].v;
  } else {
    int i = FindSpan(keys, count, clock);
    uint32_t w = Weight(clock, keys[i - 1].clock, keys[i].clock);
    u = Mix(keys[i - 1].u, keys[i].u, w);
    v = Mix(keys[i - 1].v, keys[i].v, w);
  }
  return true;
}

bool LookupColourKey(const ColourKey* keys, int count, uint32_t clock, int32_t& c0, int32_t& c1,
                     int32_t& c2) {
  if (count <= 0) return false;
  int32_t out[3];
  if (clock <= keys[0].clock || clock > keys[count - 1].clock) {
    uint32_t colour = clock <= keys[0].clock ? keys[0].colour : keys[count - 1].colour;
    // Channel c is byte c of the colour, so the end values need no clamp.
    for (int c = 0; c < 3; ++c) out[c] = (colour >> (8 * c)) & 0xFF;
  } else {
    int i = FindSpan(keys, count, clock);
    uint32_t w = Weight(clock, keys[i - 1].clock, keys[i].clock);
    for (int c = 0; c < 3; ++c) {
      int32_t v = Mix((keys[i - 1].colour >> (8 * c)) & 0xFF, (keys[i].colour >> (8 * c)) & 0xFF, w);
      // Each byte channel is mixed on its own, then kept within 0..255.
      out[c] = v < 0 ? 0 : v > 255 ? 255 : v;
    }
  }
  c0 = out[0];
  c1 = out[1];
  c2 = out[2];
  return true;
}
