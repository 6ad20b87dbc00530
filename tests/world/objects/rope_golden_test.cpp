// Golden frames of a rope drawn over simple geometry (a grey floor under a sky
// colour): a still rope and one swinging at a known angle, each pinned by a
// checksum of every pixel and depth word. The checksums are regression pins
// printed from the code's own output (KARVESSA_PRINT_GOLDEN): they only say
// that the frame has not changed. What holds the frames to the game's rules
// are the pixel checks worked out by hand in each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/matrix.h"
#include "tests/render/golden_frame.h"
#include "tests/render/polygon_fixture.h"
#include "tests/world/objects/object_test_world.h"
#include "world/objects/rope.h"

namespace {

using Frame = std::vector<uint16_t>;
constexpr int kWidth = polygon_test::Context::kWidth;
constexpr int kHeight = polygon_test::Context::kHeight;
constexpr int kPixels = kWidth * kHeight;

constexpr uint16_t kSky = 0x2108;    // (8, 8, 8)
constexpr uint16_t kFloor = 0x318C;  // 96 grey: (12, 12, 12)
// The rope's four face colours in the frame's 5-bit channels (blue high):
// 0x73060B (14, 0, 1), 0xE60D17 (28, 1, 2), 0xAC0911 (21, 1, 2) and
// 0x390305 (7, 0, 0).
constexpr uint16_t kFaceColours[4] = {0x040E, 0x083C, 0x0835, 0x0007};

// The camera stands at (0, -kDistance, kHeightAbove) looking along +y; the
// rope of 12 joints hangs from (0, 0, 480): its joints lie 31.25 apart, the
// last 375 below the top (z 105). Its face toward the camera lies at y = -4.
constexpr int32_t kDistance = 1000;
constexpr int32_t kEye = 250;
constexpr int32_t kTopZ = 480;
constexpr int32_t kJoints = 12;
constexpr int32_t kFrontDepth = kDistance - 4;

enum Scene { kStill, kSwinging, kSceneCount };
const char* const kSceneNames[kSceneCount] = {"still rope", "swinging rope"};
// Regression pins printed from the code's own output (KARVESSA_PRINT_GOLDEN),
// not worked out by hand: they catch a change; the pixel checks in the tests
// are what hold the frames to the rules.
const uint64_t kGolden[kSceneCount] = {
    0x757a66b2e77705b3ull,  // still rope
    0xf9cac57102acb16eull,  // swinging rope
};

// A world whose random draw never pushes an idle rope.
class StillWorld : public object_test::TestWorld {
 public:
  int32_t RandomRange(int32_t, int32_t) override { return 100; }
};

class RopeGolden : public ::testing::Test {
 protected:
  void SetUp() override { GameAllocFailAfter(-1); }

  // A fresh frame from the camera, the floor from y -500 on.
  void Begin() { polygon_test::BeginFloorFrame(ctx_, kSky, kDistance, kEye, -500); }
  void Draw(CRope& rope) {
    rope.Render(&ctx_.r);
    ctx_.r.FlushDeferred();
  }
  // Where a point of the rope's front face (level x and z, y = -4) lands on
  // the screen, to the pixel.
  int ScreenX(int32_t x) const { return kWidth / 2 + x * ctx_.r.focalLength / kFrontDepth; }
  int ScreenY(int32_t z) const { return kHeight / 2 - (z - kEye) * ctx_.r.focalLength / kFrontDepth; }
  uint16_t At(const Frame& f, int x, int y) const { return f[size_t(y) * kWidth + x]; }
  void Pin(Scene scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    const uint64_t sum = golden::FrameChecksum(ctx_.frame.data(), ctx_.r.depthBuffer, kPixels);
    if (golden::Printing()) {
      std::printf("0x%016llxull,  // %s\n", static_cast<unsigned long long>(sum), kSceneNames[scene]);
    } else {
      EXPECT_EQ(sum, kGolden[scene]);
    }
  }

  StillWorld world_;
  polygon_test::Context ctx_;
};

// A still rope of 12 joints hangs straight down from z 480 to z 105 as a
// tube 8 wide: the camera sees only its face toward it, flat 0x73060B, from
// the top's row to the bottom's, over the sky above the horizon and over the
// floor below it; beside it, above it and below it the frame stays as the
// geometry left it.
TEST_F(RopeGolden, AStillRopeOverSkyAndFloor) {
  ASSERT_TRUE(ctx_.ready);
  CRope rope{&world_};
  ASSERT_EQ(rope.Init(0, 0, kTopZ, kJoints), 0);
  Begin();
  const Frame geometry = ctx_.frame;
  const int centre = ScreenX(0), top = ScreenY(kTopZ), bottom = ScreenY(kTopZ - 375);
  const int half = ScreenX(4) - centre;  // 2 pixels at this distance
  ASSERT_EQ(half, 2);
  // The rope's rows cover both the sky and the floor behind it.
  ASSERT_EQ(At(geometry, centre, top + 2), kSky);
  ASSERT_EQ(At(geometry, centre, bottom - 2), kFloor);

  Draw(rope);
  for (int y = top + 2; y <= bottom - 2; ++y) {
    EXPECT_EQ(At(ctx_.frame, centre, y), kFaceColours[0]) << y;
    EXPECT_EQ(At(ctx_.frame, centre - half + 1, y), kFaceColours[0]) << y;
    EXPECT_EQ(At(ctx_.frame, centre + half - 1, y), kFaceColours[0]) << y;
    EXPECT_NE(ctx_.Depth(centre, y), 0u) << y;
  }
  int changed = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (At(ctx_.frame, x, y) == At(geometry, x, y)) continue;
      ++changed;
      EXPECT_EQ(At(ctx_.frame, x, y), kFaceColours[0]) << x << "," << y;
      EXPECT_TRUE(x >= centre - half - 1 && x <= centre + half + 1 && y >= top - 1 && y <= bottom + 1)
          << x << "," << y;
    }
  }
  // About 5 pixels across by the 225 rows from top to bottom.
  EXPECT_GE(changed, 4 * (bottom - top));
  EXPECT_LE(changed, 6 * (bottom - top + 3));
  Pin(kStill);
}

// Let go at 512 (45 degrees) toward +x and at rest, the rope's first step
// by hand: g = S(512) x -192 = 2896 x -192 = -556032, A' = A + g / 2 =
// 33554432 - 278016 = 33276416, one raw unit toward 0 = 33276415, whose whole
// part is 507; so all 12 joints lie in line at 507: joint k at along
// (k + 1) x 5 S(507), down -(k + 1) x 5 C(507), about 22 level units out
// and 22 down a joint. The drawn rope follows that diagonal down and to the
// right from the top, its front face 0x73060B; the side at -x of the tube
// now faces down and to the left, toward the camera, and shows as a sliver
// of 0x390305 along the rope's lower left edge; the side at +x and the back
// face away. Where the still rope hung, and left of the top, the frame stays
// as the geometry left it.
TEST_F(RopeGolden, ASwingingRopeAtAKnownAngle) {
  ASSERT_TRUE(ctx_.ready);
  CRope rope{&world_};
  ASSERT_EQ(rope.Init(0, 0, kTopZ, kJoints), 0);
  ASSERT_EQ(Sin(512), 2896);
  rope.swingAngle = 512 << 16;
  rope.Update();
  ASSERT_EQ(rope.swingAngle, 33276415);
  ASSERT_EQ(rope.angularVelocity, -556032 * 31 / 32);
  ASSERT_EQ(rope.heldSegment, kJoints);
  const int32_t step = 5 * Sin(507), drop = 5 * Cos(507);
  for (int k = 0; k < kJoints; ++k) {
    EXPECT_EQ(rope.segments[k].along, (k + 1) * step) << k;
    EXPECT_EQ(rope.segments[k].down, -(k + 1) * drop) << k;
  }

  Begin();
  const Frame geometry = ctx_.frame;
  Draw(rope);
  // The middle of each piece of the tube, between joints k - 1 and k (level
  // units), shows the front colour on its row within 3 pixels of where it
  // projects (the face is 5 pixels wide).
  int32_t lastX = 0, lastZ = kTopZ;
  for (int k = 0; k < kJoints; ++k) {
    const int32_t jx = (k + 1) * step * 100 / 65536, jz = kTopZ - (k + 1) * drop * 100 / 65536;
    const int sx = ScreenX((lastX + jx) / 2), sy = ScreenY((lastZ + jz) / 2);
    int hits = 0;
    for (int x = sx - 3; x <= sx + 3; ++x) hits += At(ctx_.frame, x, sy) == kFaceColours[0];
    EXPECT_GE(hits, 3) << k;
    lastX = jx;
    lastZ = jz;
  }
  const int centre = ScreenX(0), top = ScreenY(kTopZ), end = ScreenX(lastX), bottom = ScreenY(lastZ);
  int changed = 0, sliver = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint16_t p = At(ctx_.frame, x, y);
      if (p == At(geometry, x, y)) continue;
      ++changed;
      EXPECT_TRUE(p == kFaceColours[0] || p == kFaceColours[3]) << x << "," << y;
      if (p == kFaceColours[3]) {
        ++sliver;
        // The side's sliver lies left of the front face on its row.
        EXPECT_TRUE(At(ctx_.frame, x + 1, y) == kFaceColours[0] ||
                    At(ctx_.frame, x + 1, y) == kFaceColours[3])
            << x << "," << y;
      }
      // Only within the diagonal's box, and never left of the top.
      EXPECT_TRUE(x >= centre - 3 && x <= end + 3 && y >= top - 3 && y <= bottom + 3) << x << "," << y;
    }
  }
  // Where the still rope hung, a third of the way down and lower, is back to
  // the geometry.
  for (int y = top + (bottom - top) / 3; y < kHeight; ++y) {
    EXPECT_EQ(At(ctx_.frame, centre, y), At(geometry, centre, y)) << y;
  }
  // About 5 pixels across each of the 160 rows from top to bottom.
  EXPECT_GE(changed, 4 * (bottom - top));
  EXPECT_LE(changed, 7 * (bottom - top + 6));
  EXPECT_GT(sliver, 0);
  EXPECT_LT(sliver * 4, changed);
  Pin(kSwinging);
}

}  // namespace
