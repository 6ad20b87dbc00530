// The riding chapter's way on: the riding level ends on time and leads to the
// riding boss's level; that level ends once the boss has fallen and the rider
// runs on into the zone ahead, and leads to the duelling ground.
#include <gtest/gtest.h>

#include "actors/enemies/bosses/boss37.h"
#include "actors/rider/actor_rider.h"
#include "tests/support/demo_game_fixture.h"
#include "tools/demo_flow.h"
#include "world/world.h"

namespace {

class DemoRidingFlow : public DemoGameFixture {
 protected:
  void Load(int32_t level) {
    game->world->riding = 1;  // as the game prepares the riding chapter
    SetUpDemoLevel(3, level);
    world = game->world;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Update();
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }

  CWorld* world = nullptr;
};

TEST_F(DemoRidingFlow, TheRidingLevelEndsOnItsTwelveHundredAndNinetiethFrameTowardsTheBossLevel) {
  Load(0);
  ASSERT_NE(world->rider, nullptr);
  // The count starts at 1288 and falls by one a frame: 0 after frame 1288,
  // below 0 after frame 1289, so the zone fires on frame 1290 (80 s).
  Frames(1289);
  EXPECT_EQ(world->exitKind, 0);
  EXPECT_EQ(world->rider->y, 0);  // he held his place all along
  Frames(1);
  EXPECT_EQ(world->exitKind, 1);
  EXPECT_EQ(world->exitChapter, 3);  // the riding chapter's second level
  EXPECT_EQ(world->exitLevel, 1);
}

TEST_F(DemoRidingFlow, TheBossLevelEndsOnlyAfterTheBossHasFallenAndLeadsToTheDuellingGround) {
  Load(1);
  ASSERT_NE(world->rider, nullptr);
  CActorBoss3* boss = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS) && boss == nullptr; ++i)
    boss = dynamic_cast<CActorBoss3*>(world->ObjectAt(LIST_ACTORS, i));
  ASSERT_NE(boss, nullptr);
  // While it stands he does not ride on, and the zone ahead, its near side
  // 1 from him, never comes.
  Frames(60);
  EXPECT_EQ(world->rider->forwardSpeed, 0);
  EXPECT_EQ(world->exitKind, 0);
  // It falls: once its dying has played he may run on at 100 a frame.
  boss->TakeDamage(boss->health, 0);
  int frames = 0;
  while (world->rider->forwardSpeed == 0 && frames < 100) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(world->rider->forwardSpeed, 100);
  ASSERT_EQ(world->exitKind, 0);
  // The next frame moves the zone by his 100 before the zones are tested:
  // its centre 30001 - 100 = 29901 from him, within its half depth 30000.
  Frames(1);
  EXPECT_EQ(world->exitKind, 1);
  EXPECT_EQ(world->exitChapter, 4);  // the duelling ground
  EXPECT_EQ(world->exitLevel, 0);
}

}  // namespace
