// The shared run steering: the push along the new heading and how much of
// the speed survives the turn.
#include "actors/steer.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t M = 65536;

TEST(SteerTest, TurnsKeepHalveOrStopTheSpeed) {
  // The speed (0.1875, 0.25) m a frame is 0.3125 m (20480) long.
  struct Case {
    int32_t heading, target, animSpeed;
    int32_t velocity[3];
    int32_t expectVelocity[3];
    int32_t expectPush[2];
  };
  const Case cases[] = {
      // Facing the target already: only z stops; x and y stay as they were.
      {1024, 1024, 256, {12288, 16384, 500}, {12288, 16384, 0}, {1280, 0}},
      // One octant (1024 to 1536): the whole speed along 1536, whose steps
      // are sin 2896 and -cos 2896 of 4096.
      {1024, 1536, 256, {12288, 16384, 500}, {14480, 14480, 0}, {905, 905}},
      // Two octants: half the speed, 10240, along +y.
      {1024, 2048, 256, {12288, 16384, 500}, {0, 10240, 0}, {0, 1280}},
      // Three and four octants: a stop.
      {1024, 2560, 256, {12288, 16384, 500}, {0, 0, 0}, {-905, 905}},
      {1024, 3072, 256, {12288, 16384, 500}, {0, 0, 0}, {-1280, 0}},
      // Across the wrap: octants 0 and 7 lie one apart.
      {0, 3584, 256, {0, -20480, 0}, {-14480, -14480, 0}, {-905, -905}},
      // Slowed to half speed, the push is half as strong.
      {0, 0, 128, {0, -M / 4, 0}, {0, -M / 4, 0}, {0, -640}},
  };
  for (const Case& c : cases) {
    int32_t velocity[3] = {c.velocity[0], c.velocity[1], c.velocity[2]};
    int32_t acceleration[3] = {7, -7, -7034};
    int32_t target = -1;
    SteerTo({velocity, acceleration, c.heading, &target, c.animSpeed}, c.target);
    EXPECT_EQ(target, c.target);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(velocity[i], c.expectVelocity[i]) << c.heading << "->" << c.target;
    EXPECT_EQ(acceleration[0], 7 + c.expectPush[0]) << c.target;
    EXPECT_EQ(acceleration[1], -7 + c.expectPush[1]) << c.target;
    EXPECT_EQ(acceleration[2], -7034);  // gravity is not the steering's
  }
}

TEST(SteerTest, OctantDistanceIsCircular) {
  EXPECT_EQ(OctantDistance(0, 0), 0);
  EXPECT_EQ(OctantDistance(4095, 1), 0);  // both round to octant 0
  EXPECT_EQ(OctantDistance(0, 3584), 1);
  EXPECT_EQ(OctantDistance(255, 256), 1);  // 256 rounds up to octant 1
  EXPECT_EQ(OctantDistance(1024, 3072), 4);
  EXPECT_EQ(OctantDistance(512, 3072), 3);
}

TEST(SteerTest, HorizontalSpeedOfExactSquares) {
  const int32_t v[3] = {12288, -16384, 99999};
  EXPECT_EQ(HorizontalSpeed(v), 20480);  // z is not counted
  const int32_t metre[3] = {0, M, 0};
  EXPECT_EQ(HorizontalSpeed(metre), M);
}

}  // namespace
