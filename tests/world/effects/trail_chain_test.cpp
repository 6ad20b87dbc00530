// The trail chain: joints 0.3 world units apart behind the anchor, the side
// the camera sees, and the bend while the owner faces across the camera.
#include "world/effects/trail_chain.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/world/effects/effects_test_world.h"

namespace {

using effects_test::EffectsWorld;

int64_t Distance(const FixedVec3& a, const FixedVec3& b) {
  const int64_t dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  int64_t r = 0;
  while ((r + 1) * (r + 1) <= dx * dx + dy * dy + dz * dz) ++r;
  return r;
}

class TrailChainTest : public ::testing::Test {
 protected:
  TrailChainTest() { EXPECT_EQ(chain.Init(4, 100), 0); }
  EffectsWorld world;
  CTrailChain chain{&world};
};

// The segments' models are not in the (empty) library: they are left out,
// and the chain still moves.
TEST_F(TrailChainTest, SegmentsWithoutModelsAreLeftOut) {
  EXPECT_EQ(chain.segmentCount, 4);
  for (CGameObject* segment : chain.segments) EXPECT_EQ(segment, nullptr);
}

// An anchor 200 units over the joints' start: each joint hangs 0.3 (19660,
// within the unit vector's rounding) below the one before, and stays so frame
// after frame, also while the owner faces across the camera (a chain hanging
// straight down is not bent).
TEST_F(TrailChainTest, AStillOwnersChainSettlesHangingDown0Point3Apart) {
  // The first frame pulls the joints up from where they were made; from the
  // second on, they stay.
  chain.Update(0, 0, 200, 1024);
  chain.Update(0, 0, 200, 1024);
  EXPECT_EQ(chain.anchor.z, 131072);
  FixedVec3 settled[4];
  int32_t above = chain.anchor.z;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(chain.joints[i].x, 0);
    EXPECT_EQ(chain.joints[i].y, 0);
    EXPECT_NEAR(above - chain.joints[i].z, 19660, 3) << i;
    above = chain.joints[i].z;
    settled[i] = chain.joints[i];
  }
  for (int32_t heading : {1024, 2048, 0}) {
    for (int frame = 0; frame < 5; ++frame) {
      chain.Update(0, 0, 200, heading);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chain.joints[i].x, 0);
        EXPECT_EQ(chain.joints[i].y, 0);
        EXPECT_EQ(chain.joints[i].z, settled[i].z) << heading << " " << i;
      }
    }
  }
}

// A moving anchor drags the joints, each 0.3 from the one before.
TEST_F(TrailChainTest, AMovingAnchorDragsTheJointsAtTheirLength) {
  world.cameraHeading = 512;
  for (int frame = 0; frame < 30; ++frame) {
    chain.Update(frame * 7, frame * 3, 200 + frame, 300 + frame * 40);
    FixedVec3 previous = chain.anchor;
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(Distance(chain.joints[i], previous), 19660, 3) << frame << " " << i;
      previous = chain.joints[i];
    }
  }
}

// The elevation toward the camera's side: 0 hanging down, 1024 level toward
// the side; the side is x with the camera at 0 or 2048, y below 2048, -y above.
TEST_F(TrailChainTest, TheElevationLooksAtTheCamerasSide) {
  struct Case {
    FixedVec3 u;
    int32_t camera, elevation;
  } cases[] = {
      {{0, 0, -65536}, 0, 0},      {{65536, 0, 0}, 0, 1024},    {{65536, 0, 0}, 2048, 1024},
      {{0, 65536, 0}, 1000, 1024}, {{0, 65536, 0}, 3000, 3072}, {{0, 0, 65536}, 0, 2048},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TrailChainElevation(c.u, c.camera), c.elevation) << c.camera << " " << c.u.x << " " << c.u.y;
}

// A joint off the vertical is bent only while the owner faces across the
// camera (facing 1024..3072); facing the camera or away, it stays on the
// line from the joint before.
TEST_F(TrailChainTest, JointsBendOnlyWhileTheOwnerFacesAcross) {
  struct Case {
    int32_t heading;
    bool bends;
  } cases[] = {{3072, false}, {0, true}, {1024, true}, {2048, true}, {2047 + 1024 + 2, false}};
  for (const Case& c : cases) {
    CTrailChain one(&world);
    ASSERT_EQ(one.Init(1, 100), 0);
    one.Update(0, 0, 200, 3072);  // hanging straight down
    const FixedVec3 start = one.joints[0];
    one.Update(30, 0, 200, c.heading);  // the anchor steps 30 units along x
    // Unbent, the joint lies on the line from the old joint to the anchor.
    FixedVec3 u;
    FixedNormalize(u, FixedVec3{start.x - one.anchor.x, start.y - one.anchor.y, start.z - one.anchor.z});
    const FixedVec3 straight{one.anchor.x + static_cast<int32_t>(int64_t{u.x} * 19660 / 65536),
                             one.anchor.y + static_cast<int32_t>(int64_t{u.y} * 19660 / 65536),
                             one.anchor.z + static_cast<int32_t>(int64_t{u.z} * 19660 / 65536)};
    const bool bent = one.joints[0].x != straight.x || one.joints[0].z != straight.z;
    EXPECT_EQ(bent, c.bends) << c.heading;
    EXPECT_NEAR(Distance(one.joints[0], one.anchor), 19660, 3) << c.heading;
  }
}

}  // namespace
