/*
 * Keeps a chain of up to four joints hanging from an anchor. Update pulls each joint, working
 * outward from the anchor, to a fixed segment length from the joint before it, and bends it by a
 * fixed angle while the owner faces across the camera, with a flag per joint for hysteresis.
 * Render turns the joints into the anchor's heading frame and rewrites the first four vertices of
 * each segment model's first mesh part as a tapered quad between two joints. Until Init succeeds,
 * both Update and Render stop early because joints is null.
 */
#include "world/effects/trail_chain.h"

#include "actors/actor.h"
#include "core/alloc.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/rasterizer.h"
#include "world/objects/game_object.h"

namespace {

// The bend: 80 angle units toward the camera's side.
constexpr int32_t kBendAngle = 80;
// Half-extents of the ribbon at each joint (level units), the anchor's first:
// from -across to +along the sideways axis.
constexpr int32_t kCrossSections[kTrailChainMaxSegments + 1][2] = {{2, 3}, {8, 3}, {10, 2}, {15, 2}, {18, 2}};
// Half the ribbon's depth along the chain's forward axis.
constexpr int32_t kRibbonDepth = 2;

// 16.16 to level units rounded toward zero (LevelToFixed's inverse,
// actors/actor.h, rounds down).
int32_t FixedToLevelTowardZero(int32_t v) {
  // The 64-bit product keeps large coordinates from overflowing, and the division truncates toward
  // zero, so -65537 gives -100, not -101.
  return static_cast<int32_t>(static_cast<int64_t>(v) * 100 / 65536);
}

// P + d x length (d a 16.16 unit direction).
FixedVec3 AtLength(const FixedVec3& p, const FixedVec3& d) {
  // With d = (65536, 0, 0), a unit along x, the result is p moved 19660 along x, one segment
  // length; shorter directions give proportionally shorter steps.
  return {p.x + static_cast<int32_t>(static_cast<int64_t>(d.x) * kTrailChainLength / 65536),
          p.y + static_cast<int32_t>(static_cast<int64_t>(d.y) * kTrailChainLength / 65536),
          p.z + static_cast<int32_t>(static_cast<int64_t>(d.z) * kTrailChainLength / 65536)};
}

// (R u) with R's rows in 1/4096.
FixedVec3 Rotate(const Mat34& r, const FixedVec3& u) {
  auto row = [&](int i) {
    // Each output component is one row of R dotted with u and then divided by 4096, so a row of
    // (4096, 0, 0) returns u.x unchanged.
    return static_cast<int32_t>((static_cast<int64_t>(r.At(i, 0)) * u.x +
                                 static_cast<int64_t>(r.At(i, 1)) * u.y +
                                 static_cast<int64_t>(r.At(i, 2)) * u.z) /
                                4096);
  };
  return {row(0), row(1), row(2)};
}

}  // namespace

int32_t TrailChainElevation(const FixedVec3& u, int32_t c) {
  // Picks the horizontal component that lies across the camera's view: x when the camera heading
  // is exactly 0 or 2048, y below 2048 and -y above. Its angle against the vertical component u.z
  // is then offset by 1024 and wrapped.
  const int32_t q = (c == 0 || c == 2048) ? u.x : c < 2048 ? u.y : -u.y;
  return (Atan2(q, u.z) + 1024) & kAngleMask;
}

CTrailChain::CTrailChain(CObjectWorld* world) : world(world) {}

// Releases the segment objects first and then the joint records.
CTrailChain::~CTrailChain() {
  FreeSegments();
  GameFree(joints);
}

void CTrailChain::FreeSegments() {
  for (CGameObject*& segment : segments) {
    GameDelete(segment);
    segment = nullptr;
  }
}

int CTrailChain::Init(int32_t count, int32_t firstModel) {
  // Counts outside 0..4 are clamped, so -3 gives an empty chain and 9 gives four segments.
  if (count < 0) count = 0;
  if (count > kTrailChainMaxSegments) count = kTrailChainMaxSegments;
  // One record more than the segment count is allocated; Update and Render read only the first
  // count of them.
  auto* records = static_cast<FixedVec3*>(GameAlloc(sizeof(FixedVec3) * static_cast<size_t>(count + 1)));
  // On failure nothing has changed yet: the old joints, segments and count all stay as they were.
  if (records == nullptr) return -1001;
  GameFree(joints);
  joints = records;
  // Old segments are deleted only once the new records exist, and their slots are nulled, so a
  // slot whose new object fails stays empty and Render skips it.
  FreeSegments();
  segmentCount = count;
  for (int32_t k = 0; k < count; ++k) {
    CGameObject* segment = GameNew<CGameObject>(world);
    if (segment == nullptr) continue;
    // A segment whose model is missing has nothing to draw: it stays out.
    if (segment->SetModel(firstModel + k) != 0) {
      GameDelete(segment);
      continue;
    }
    segments[k] = segment;
  }
  // Bend flags start cleared in every slot, including slots beyond count.
  for (uint8_t& bend : bends) bend = 0;
  return 0;
}

void CTrailChain::Update(int32_t x, int32_t y, int32_t z, int32_t newHeading) {
  anchor = {LevelToFixed(x), LevelToFixed(y), LevelToFixed(z)};
  heading = newHeading;
  // The anchor and heading are stored even before Init, so Render places the chain correctly once
  // joints exist.
  if (joints == nullptr) return;
  // Without a world the camera heading is taken as 0, which also selects rotation about Y below.
  const int32_t c = world != nullptr ? world->CameraHeading() & kAngleMask : 0;
  // s is +80 on one half of the camera's turn and -80 on the other. facing is the owner's heading
  // relative to the camera plus 1024: a heading equal to the camera's gives 1024 and counts as
  // across, as does one 2048 away (3072), while one 3072 away gives 0 and does not.
  const int32_t s = c < 2048 ? kBendAngle : -kBendAngle;
  const int32_t facing = (heading - c + 1024) & kAngleMask;
  const bool across = facing >= 1024 && facing <= 3072;
  FixedVec3 previous = anchor;
  for (int32_t i = 0; i < segmentCount; ++i) {
    FixedVec3& joint = joints[i];
    FixedVec3 u;
    // Follow-the-leader: the joint is pulled along the line from the previous joint to its old
    // position, to exactly one segment length, so the chain trails the anchor's motion.
    FixedNormalize(u, FixedVec3{joint.x - previous.x, joint.y - previous.y, joint.z - previous.z});
    joint = AtLength(previous, u);
    const int32_t e = TrailChainElevation(u, c);
    if (across) {
      uint8_t& flag = bends[i];
      // The flag flips with hysteresis. For facing up to 2048 it sets below 100 and clears above
      // 800; otherwise it sets above 3996 and clears below 3296. Between the thresholds it keeps
      // its value.
      if (facing <= 2048) {
        if (flag == 0 && e < 100) {
          flag = 1;
        } else if (flag == 1 && e > 800) {
          flag = 0;
        }
      } else {
        if (flag == 0 && e > 3996) {
          flag = 1;
        } else if (flag == 1 && e < 3296) {
          flag = 0;
        }
      }
      // An e of exactly 0 gets no bend. Otherwise the bend direction follows the half of the
      // circle e lies in, and it is reversed while the flag is set.
      if (e != 0) {
        const int32_t sign = (e <= 2048 ? 1 : -1) * (flag == 0 ? 1 : -1);
        Mat34 r;
        // Camera heading 0 bends about Y by sign*s; any other heading bends about X with the sign
        // reversed.
        if (c == 0) {
          MatMakeRotateY(r, sign * s);
        } else {
          MatMakeRotateX(r, -sign * s);
        }
        // The bent joint is rebuilt from the previous joint at full length, so bending changes
        // direction but never segment length.
        joint = AtLength(previous, Rotate(r, u));
      }
    }
    // The next joint follows this joint's final, bent position.
    previous = joint;
  }
}

void CTrailChain::Render(CRasterizer* renderer) {
  if (renderer == nullptr || joints == nullptr) return;
  // Nothing is drawn when the matrix stack cannot grow; otherwise this push is matched by the pop
  // at the end.
  Mat34* top = renderer->matrices.Push();
  if (top == nullptr) return;
  // The matrix carries the anchor in level units and the heading, so the joint offsets below are
  // taken relative to the anchor and turned by -heading into that frame.
  MatTranslate(*top, FixedToLevelTowardZero(anchor.x), FixedToLevelTowardZero(anchor.y),
               FixedToLevelTowardZero(anchor.z));
  MatRotateZ(*top, heading);
  // Joint j relative to the anchor, turned into the chain's frame (x
  // sideways, y forward); joint 0 is the anchor itself.
  int32_t local[kTrailChainMaxSegments + 1][3] = {};
  const int32_t cosH = Cos(heading), sinH = Sin(heading);
  for (int32_t j = 1; j <= segmentCount; ++j) {
    const FixedVec3& p = joints[j - 1];
    const int32_t dx = FixedToLevelTowardZero(p.x - anchor.x), dy = FixedToLevelTowardZero(p.y - anchor.y);
    // Rotates (dx, dy) by -heading, with Cos and Sin in 1/4096; the shift floors negative results.
    local[j][0] =
        static_cast<int32_t>((static_cast<int64_t>(dx) * cosH + static_cast<int64_t>(dy) * sinH) >> 12);
    local[j][1] =
        static_cast<int32_t>((static_cast<int64_t>(dy) * cosH - static_cast<int64_t>(dx) * sinH) >> 12);
    local[j][2] = FixedToLevelTowardZero(p.z - anchor.z);
  }
  for (int32_t k = 0; k < segmentCount; ++k) {
    CGameObject* segment = segments[k];
    // A segment without its object, mesh part, mesh or four vertices is skipped, but its joints
    // still serve the neighbouring segments.
    if (segment == nullptr || segment->MeshPartCount() < 1 || segment->MeshParts()[0] == nullptr) continue;
    CMeshInstance* part = segment->MeshParts()[0];
    ProjVertex* v = part->mesh != nullptr ? part->mesh->Vertices() : nullptr;
    if (v == nullptr || part->mesh->vertexCount < 4) continue;
    const int32_t* a = local[k];
    const int32_t* b = local[k + 1];
    const int32_t(&ca)[2] = kCrossSections[k];
    const int32_t(&cb)[2] = kCrossSections[k + 1];
    // Corners in order are near left, near right, far right and far left. For segment 0 the near
    // edge spans -2..+3 across and the far edge -8..+3, with left corners 2 back and right corners
    // 2 ahead along the forward axis, at the joints' heights.
    const int32_t corners[4][3] = {{a[0] - ca[0], a[1] - kRibbonDepth, a[2]},
                                   {a[0] + ca[1], a[1] + kRibbonDepth, a[2]},
                                   {b[0] + cb[1], b[1] + kRibbonDepth, b[2]},
                                   {b[0] - cb[0], b[1] - kRibbonDepth, b[2]}};
    for (int i = 0; i < 4; ++i) {
      v[i].modelX = corners[i][0];
      v[i].modelY = corners[i][1];
      v[i].modelZ = corners[i][2];
    }
    // Only the first four vertices are rewritten, and the part is drawn with back faces culled.
    part->Render(renderer, kDrawCullBack, 0, 0);
  }
  renderer->matrices.Pop();
}
