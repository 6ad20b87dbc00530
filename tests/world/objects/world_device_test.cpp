// The two-model world device: its prompt by height and distance, the jump
// that starts the hero's walk, the first waypoint out of sight of the hero
// never chosen, the hero placed at the spot when no waypoint can be seen, and
// the five orbs thrown in one frame.
#include "world/objects/world_device.h"

#include <gtest/gtest.h>

#include "core/input.h"
#include "render/fixed_math.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/kinds_test_world.h"
#include "world/collision/collision_world.h"
#include "world/objects/pickup_manager.h"

namespace {

using kinds_test::KindsWorld;

class WorldDeviceTest : public ::testing::Test {
 protected:
  WorldDeviceTest() {
    hero = world.AddKindHero(0, 0, 0);
    Inside(device).x = 0;
    Inside(device).y = 0;
    Inside(device).z = 0;
    device.record.script = 0;
  }
  KindsWorld world;
  kinds_test::KindHero* hero = nullptr;
  CWorldDevice device{&world};
};

// The prompt starts at dz 19 but not 20, and at d below 400.
TEST_F(WorldDeviceTest, PromptByHeightAndDistance) {
  const struct {
    int32_t hx, hz;
    bool prompt;
  } cases[] = {{0, 19, true},    {0, 20, false}, {0, -99, true},
               {0, -100, false}, {399, 0, true}, {400, 0, false}};
  for (const auto& c : cases) {
    CWorldDevice d(&world);
    hero->Place(c.hx, 0, c.hz);
    const int32_t closed = world.messagesClosed;
    d.Update();
    EXPECT_EQ(d.deviceState == DEVICE_PROMPTING, c.prompt) << c.hx << " " << c.hz;
    // Starting the prompt closes an open message box.
    EXPECT_EQ(world.messagesClosed - closed, c.prompt ? 1 : 0);
  }
}

// Jump 501 away does nothing: the device falls back to idle and clears the
// cue; at 500 it takes the hero into his walk.
TEST_F(WorldDeviceTest, JumpWithinReachOnly) {
  hero->Place(300, 0, 0);
  device.Update();
  ASSERT_EQ(device.deviceState, DEVICE_PROMPTING);
  world.pressedAction = GAME_ACTION_JUMP;
  hero->Place(501, 0, 0);
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_IDLE);
  EXPECT_EQ(world.cues.back(), -1);
  EXPECT_EQ(hero->heroState, +PlayerState::STAND);
  hero->Place(300, 0, 0);
  device.Update();
  hero->Place(500, 0, 0);
  world.pressedAction = -1;
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_PROMPTING);
  world.pressedAction = GAME_ACTION_JUMP;
  world.link.velocity[0] = 99;
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_WALKING);
  EXPECT_EQ(hero->heroState, kHeroDeviceStart);
  EXPECT_EQ(hero->animation, kHeroDeviceWalkAnimation);
  EXPECT_EQ(world.link.velocity[0], 0);
}

// A waypoint behind a wall is never the first one; the nearest one in sight
// is, and the hero turns and walks toward it.
TEST_F(WorldDeviceTest, HiddenWaypointIsNotChosen) {
  object_test::TestNode hidden;  // near, behind the wall
  hidden.x = 200;
  hidden.y = 0;
  object_test::TestNode seen;  // farther, in the clear
  seen.x = 0;
  seen.y = 400;
  world.SetNodes({hidden, seen});
  world.waypointArgs = {0, 1, 17};  // 17: no such record
  CollisionBox wall{};
  wall.minX = LevelToFixed(90);
  wall.maxX = LevelToFixed(110);
  wall.minY = LevelToFixed(-100);
  wall.maxY = LevelToFixed(100);
  wall.minZ = LevelToFixed(-100);
  wall.maxZ = LevelToFixed(300);
  for (int32_t& code : wall.codes) code = 1;
  world.collision.AddBox(&wall);
  hero->Place(0, 0, 0);
  device.deviceState = DEVICE_WALKING;
  device.Update();
  ASSERT_NE(device.waypoint, nullptr);
  EXPECT_EQ(device.waypoint, &world.records[1]);
  EXPECT_EQ(world.link.heading, 2048);  // toward +y
  EXPECT_EQ(world.link.velocity[0], 0);
  EXPECT_EQ(world.link.velocity[1], (4096 * 640 * 256) >> 16);
  world.collision.RemoveBox(&wall);
}

// With every waypoint out of sight (or none), the hero is placed at the spot,
// turned toward the facing point, and starts working the device.
TEST_F(WorldDeviceTest, NoWaypointPlacesTheHeroAtTheSpot) {
  hero->Place(70, 80, 0);
  Inside(device).x = 300;
  Inside(device).y = 400;
  device.ComputeSpot();
  EXPECT_EQ(device.spot[0], 300);
  device.deviceState = DEVICE_WALKING;
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_OPERATING);
  EXPECT_EQ(hero->phys[0], LevelToFixed(300));
  EXPECT_EQ(hero->phys[1], LevelToFixed(400));
  EXPECT_EQ(hero->heroState, kHeroDeviceActive);
  EXPECT_EQ(hero->animation, kHeroDeviceAnimation);
  // The spot faces along -y without a posed device node.
  EXPECT_EQ(world.link.heading, (Atan2(0, -62) + 1024) & 4095);
}

// A waypoint reached (within 50) without links ends the walk; one with a link
// hands over to the linked record.
TEST_F(WorldDeviceTest, WaypointChainEndsAtTheSpot) {
  object_test::TestNode first;
  first.x = 30;
  first.links = {1};
  object_test::TestNode last;
  last.x = 300;
  world.SetNodes({first, last});
  world.waypointArgs = {0};
  device.deviceState = DEVICE_WALKING;
  device.Update();
  EXPECT_EQ(device.waypoint, &world.records[1]);
  EXPECT_EQ(device.deviceState, DEVICE_WALKING);
  hero->Place(251, 0, 0);
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_OPERATING);
}

// When the hero has finished, the device answers, sends him back to standing
// and throws its five orbs in one frame toward 2048, 2560, 3072, 3584 and
// 4096, 150 out and 100 up.
TEST_F(WorldDeviceTest, FiveOrbsInOneFrame) {
  CPickupManager pickups(&world);
  ASSERT_EQ(pickups.Init(), 0);
  world.pickups = &pickups;
  Inside(device).x = 1000;
  Inside(device).y = 2000;
  Inside(device).z = 300;
  device.deviceState = DEVICE_OPERATING;
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_OPERATING);
  hero->heroState = kHeroDeviceEnd;
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_ANSWERING);
  world.clock = 500;
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_THROWING);
  EXPECT_EQ(device.answerEnd, 1700u);
  EXPECT_EQ(device.counter, kDeviceOrbs);
  EXPECT_EQ(hero->heroState, +PlayerState::STAND);
  EXPECT_EQ(hero->animation, +HeroAnim::IDLE);
  device.Update();
  EXPECT_EQ(device.counter, 0);
  std::vector<std::vector<int32_t>> velocities;
  for (const CProp& entry : Inside(pickups).entries) {
    if ((entry.Flags() & kObjectActive) == 0) continue;
    velocities.push_back({entry.velocity[0], entry.velocity[1], entry.velocity[2]});
  }
  ASSERT_EQ(velocities.size(), 5u);
  const int32_t angles[5] = {2048, 2560, 3072, 3584, 4096};
  for (int i = 0; i < 5; ++i) {
    const int32_t tx = 1000 + ((Cos(angles[i]) * 150) >> 12);
    const int32_t ty = 2000 + ((Sin(angles[i]) * 150) >> 12);
    const int32_t expected[3] = {(LevelToFixed(tx) - LevelToFixed(1000)) / 10,
                                 (LevelToFixed(ty) - LevelToFixed(2000)) / 10,
                                 (LevelToFixed(400) - LevelToFixed(300)) / 10};
    EXPECT_EQ(velocities[i], (std::vector<int32_t>{expected[0], expected[1], expected[2]})) << angles[i];
  }
  // 2048 and 4096 throw straight along -x and +x.
  EXPECT_EQ(velocities[0][0], (LevelToFixed(850) - LevelToFixed(1000)) / 10);
  EXPECT_EQ(velocities[4][0], (LevelToFixed(1150) - LevelToFixed(1000)) / 10);
  device.Update();
  EXPECT_EQ(device.deviceState, DEVICE_SPENT);
  world.pickups = nullptr;
}

// A device whose models are missing reports which: -2 for the device model.
TEST_F(WorldDeviceTest, InitReportsAMissingModel) {
  LevelRecord r{};
  r.x = 10;
  r.y = 20;
  r.z = 30;
  CWorldDevice d(&world);
  EXPECT_EQ(d.Init(r), -2);
  EXPECT_EQ(d.X(), 10);
  EXPECT_EQ(d.Z(), 30);
  EXPECT_EQ(d.device, nullptr);
}

}  // namespace
