// Fixed-point maths of skeletal animation: Q14 bone matrices (16384 = 1.0)
// in the Mat34 word order, Q12 pose quaternions (4096 = 1.0), key offsets
// inside a compressed key frame, pose blending, skinning and the material
// key lookups shared by the skeletal and the node-animated models.
#pragma once

#include <cstdint>

#include "render/matrix.h"

constexpr int32_t kOneQ14 = 16384;
constexpr int kMaxBones = 64;

// Pose quaternions are Quat16 (matrix.h) read as Q12: 4096 = 1.0. Blended
// poses are not normalised.

void MatIdentityQ14(Mat34& m);
// Rotation of the quaternion with every component shifted left by `shift`
// first (2 turns a Q12 quaternion into Q14); translation 0.
void QuatToMatrixQ14(Mat34& m, int32_t x, int32_t y, int32_t z, int32_t w, int shift);
void MatAddTranslation(Mat34& m, int32_t x, int32_t y, int32_t z);
// m = n x m (n applied after m), rotation and translation.
void MatConcatQ14(Mat34& m, const Mat34& n);
// m = rotation of n x m, without n's translation.
void MatRotateByQ14(Mat34& m, const Mat34& n);
// out = m's rotation x p + m's translation.
Vec3 MatTransformQ14(const Vec3& p, const Mat34& m);

// Whether bone b (1 to 63) has a full key in a key frame with these masks:
// bits 1-31 of the second word mark bones 1-31, bits 0-31 of the first word
// bones 32-63.
inline bool BoneKeyIsFull(const uint32_t masks[2], int bone) {
  return bone < 32 ? ((masks[1] >> bone) & 1) != 0 : ((masks[0] >> (bone - 32)) & 1) != 0;
}
// Byte offset of a bone's key inside a key frame block: 8 for every earlier
// bone (from 1) with a full key, 4 for every one with a delta key.
int32_t KeyOffset(const uint32_t masks[2], int bone);

// v = (v x (1024 - t) + (x, y, z) x t) >> 10.
void LerpVec3(Vec3& v, int32_t x, int32_t y, int32_t z, int32_t t);
// Weighted sum of two quaternions out of 1024, b negated when the two point
// into opposite half-spaces.
Quat16 QuatBlend(const Quat16& a, const Quat16& b, int32_t wa, int32_t wb);
// q moves t/1024 of the way toward p.
void QuatLerpToward(Quat16& q, const Quat16& p, int32_t t);
void QuatLerpPose(Quat16* dst, const Quat16* src, int32_t t, int count);

// One weighted part of a skinned vertex: the vertex's position in the space
// of one bone.
struct BoneInfluence {
  int16_t bone = 0;
  int16_t weight = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t z = 0;
};

// Sum of the influences' bone transforms times their weights, in 32-bit sums,
// shifted right by 17. Bones are taken as they are: the loader checked them.
Vec3 SkinVertex(const BoneInfluence* influences, int count, const Mat34* bones);

// Material track keys: a u32 clock and the value(s) at that clock.
struct AlphaKey {
  uint32_t clock = 0;
  int16_t alpha = 0;
};
struct ScrollKey {
  uint32_t clock = 0;
  int16_t u = 0;
  int16_t v = 0;
};
struct ColourKey {
  uint32_t clock = 0;
  uint32_t colour = 0;  // 24-bit: three channel bytes, low to high
};

// The value of a track of keys (sorted by clock, compared unsigned) at a
// clock: the first key's values up to its clock, the last key's after its
// clock, else the linear mix of the two keys around it in 1/65536 steps.
// False (outputs untouched) when the track has no keys.
bool LookupAlphaKey(const AlphaKey* keys, int count, uint32_t clock, int32_t& alpha);
bool LookupScrollKey(const ScrollKey* keys, int count, uint32_t clock, int32_t& u, int32_t& v);
bool LookupColourKey(const ColourKey* keys, int count, uint32_t clock, int32_t& c0, int32_t& c1, int32_t& c2);
