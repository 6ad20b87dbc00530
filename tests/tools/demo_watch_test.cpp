// The second demo level's watch: the archer at the end of the road the jump
// turns to is a plain townsman set up as a bowman as the level starts,
// facing up that road, its bow in hand; its record is the circle it watches.
// The circle that turns the road is held above the floor, so that only a
// jump turns it.
#include "tools/demo_watch.h"

#include <gtest/gtest.h>

#include "actors/enemies/enemy.h"
#include "tests/support/demo_game_fixture.h"
#include "tools/demo_enemies.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace tools {
namespace {

using DemoWatch = DemoGameFixture;

constexpr int16_t kPathZone = 27;

TEST_F(DemoWatch, TheArcherWatchesTheRoadWithItsBow) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->world;
  CEnemy* archer = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    CEnemy* enemy = world->EnemyAt(i);
    if (enemy != nullptr && enemy->x == kDemoArcherX && enemy->y == kDemoArcherY) archer = enemy;
  }
  ASSERT_NE(archer, nullptr);
  EXPECT_NE(archer->flags & kObjectActive, 0u);
  // A bowman (kind 8) of 25 health, in the figure of its own model.
  EXPECT_EQ(archer->kind, 8u);
  EXPECT_EQ(archer->health, 25);
  EXPECT_EQ(archer->meshPartCount, 1);
  // Facing up the road (+y: heading 2048).
  EXPECT_EQ(archer->heading & 4095, 2048);
  // The bow in slot 0 on bone 5.
  ASSERT_NE(archer->attachmentBones, nullptr);
  ASSERT_GE(archer->attachmentCount, 1);
  EXPECT_EQ(archer->attachmentBones[0], 5);
  // Its record: a circle of 3 m round it.
  int32_t count = 0;
  const LevelRecord* records = world->Records(&count);
  ASSERT_GE(archer->recordIndex, 0);
  ASSERT_LT(archer->recordIndex, count);
  const LevelRecord& watched = records[archer->recordIndex];
  EXPECT_EQ(watched.shape, 1);
  EXPECT_EQ(watched.extent1, 300);
  // The road's turn: a circle of path zone 0.4 m to 1.6 m up, ahead of the
  // hero's start (x -600) and before the cut-scene's spot (from x 200).
  int turns = 0;
  for (int32_t i = 0; i < count; ++i) {
    const LevelRecord& r = records[i];
    if (r.type != kPathZone || r.x != kDemoWatchTurnX) continue;
    ++turns;
    EXPECT_EQ(r.z, 100);
    ASSERT_GE(r.paramCount, 1);
    EXPECT_EQ(r.params[0], 60);
    EXPECT_GT(r.x - r.extent1, -600);
    EXPECT_LT(r.x + r.extent1, 200);
  }
  EXPECT_EQ(turns, 1);
  world->Unload(0);
}

}  // namespace
}  // namespace tools
