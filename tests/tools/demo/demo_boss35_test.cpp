// The guard post's captain: the captain's yard (chapter 2, level 1) makes the
// boss of record type 35 at his record, its start script brings him in, and
// from its first frames he fights the hero who comes along his road.
#include "tools/demo/demo_boss35.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actors/enemies/bosses/boss35.h"
#include "core/profile.h"
#include "tests/support/demo_game_fixture.h"
#include "world/objects/prop_kinds.h"
#include "world/world.h"

namespace {

using DemoBoss35 = DemoGameFixture;

TEST_F(DemoBoss35, TheCaptainsYardHoldsTheBossAndHeFights) {
  SetUpDemoLevel(2, 1);
  CWorld* world = game->world;
  CActorBoss1* boss = nullptr;
  int32_t bosses = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* found = dynamic_cast<CActorBoss1*>(world->ObjectAt(LIST_ACTORS, i));
    if (found == nullptr) continue;
    boss = found;
    ++bosses;
  }
  ASSERT_EQ(bosses, 1);
  EXPECT_EQ(boss->x, tools::kDemoBoss35X);
  EXPECT_EQ(boss->y, tools::kDemoBoss35Y);
  // The start script has made him the demo's lesser captain.
  EXPECT_EQ(boss->health, tools::kDemoBoss35Health);
  EXPECT_EQ(boss->maxHealth, tools::kDemoBoss35Health);
  EXPECT_EQ(boss->kind, 8192u);
  // Set up: its crusher made, its weapon in slot 3.
  ASSERT_NE(boss->crusher, nullptr);
  ASSERT_NE(boss->attachments, nullptr);
  EXPECT_NE(boss->attachments[3], nullptr);

  // Brought in by the start script; the hero, 10 m back along the road, is
  // in sight: the boss bar shows him and the crusher comes down on the hero.
  for (int i = 0; i < 3; ++i) world->Update();
  EXPECT_NE(boss->flags & kObjectActive, 0u);
  EXPECT_EQ(world->bossBarHolder, boss);
  EXPECT_EQ(boss->bossState, +Boss35State::SUMMON);
  EXPECT_NE(boss->crusher->flags & kObjectActive, 0u);
  EXPECT_EQ(boss->crusher->x, world->hero->x);
  EXPECT_EQ(world->Profile()->levelKills, 0u);
  // He keeps to his yard, the square within its four pillars.
  ASSERT_NE(boss->zone, nullptr);
  EXPECT_EQ(boss->zone->x, tools::kDemoCaptainsYardX);
  EXPECT_EQ(boss->zone->y, tools::kDemoCaptainsYardY);
  EXPECT_EQ(boss->zone->extent1, tools::kDemoCaptainsYardHalfX);
  EXPECT_EQ(boss->zone->extent2, tools::kDemoCaptainsYardHalfY);
  EXPECT_FALSE(boss->IsOutsideZone());
}

// The boss road's helper: the save that puts Continue at the captain's yard
// (the run sets KARVESSA_BOSS35_SAVE to its path). Skipped without it.
TEST(Boss35Road, WriteSave) {
  const char* path = RunSavePath("KARVESSA_BOSS35_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS35_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss35Save(0)));
}

// The same at the normal difficulty, for the captain fought by hand (the run
// sets KARVESSA_BOSS35_NORMAL_SAVE). Skipped without it.
TEST(Boss35Road, WriteNormalSave) {
  const char* path = RunSavePath("KARVESSA_BOSS35_NORMAL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_BOSS35_NORMAL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildBoss35Save(0, 1)));
}

}  // namespace
