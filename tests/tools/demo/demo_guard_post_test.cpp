// The guard post, the demo set's second chapter: both its levels load with
// the hero at his start, nothing fires there, and each level's exit at the
// far end of his road (past the first level's back yard, 34 m on; in the
// gate of the captain's yard's far wall, 18 m on) asks once for the level's
// end towards the next level: the first to the second, the second (once its
// captain has fallen) on to the riding boss's level.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "actors/enemies/bosses/boss35.h"
#include "actors/hero/actor_player.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_flow.h"
#include "world/collision/collision_world.h"
#include "world/world.h"

namespace {

using DemoGuardPost = DemoGameFixture;

// Level units (centimetres) as the collision's 16.16 metres.
int32_t PostMetres(int32_t centimetres) {
  return static_cast<int32_t>(int64_t{centimetres} * 65536 / 100);
}

TEST_F(DemoGuardPost, EachLevelStartsTheHeroBackAlongItsRoadAndItsExitLeadsOn) {
  struct Case {
    int32_t level;
    int32_t startX;
    uint8_t exitChapter, exitLevel;  // the level counted from 0
    int32_t exitHalfY;               // its reach across the road
  };
  const Case cases[] = {{0, -800, 2, 1, 200}, {1, -500, 3, 1, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SetUpDemoLevel(2, c.level);
    CWorld* world = game->World();
    ASSERT_NE(Inside(*world).hero, nullptr);
    EXPECT_EQ(Inside(*world).hero->X(), c.startX);
    EXPECT_EQ(Inside(*world).hero->Y(), 0);
    EXPECT_EQ(Inside(*world).hero->Z(), 0);
    for (int i = 0; i < 2; ++i) world->Update();
    EXPECT_EQ(Inside(*world).exitKind, 0);
    // The yard's exit opens once its captain has fallen (here by a blast).
    if (c.level == 1) {
      auto* captain = dynamic_cast<CActorBoss1*>(world->ObjectAt(LIST_ACTORS, 0));
      ASSERT_NE(captain, nullptr);
      captain->TakeDamage(Harm{Inside(captain).health}, 0);
      for (int i = 0; i < 2; ++i) world->Update();
    }
    // Just short of the exit (120 wide along the road, across it as far as
    // the case says), then in it.
    const tools::DemoFlowZone& exit = tools::kGuardPostExits[c.level];
    EXPECT_EQ(exit.halfX, 60);
    EXPECT_EQ(exit.halfY, c.exitHalfY);
    PlaceHero(exit.x - 70, 0, 0);
    world->Update();
    EXPECT_EQ(Inside(*world).exitKind, 0);
    PlaceHero(exit.x - 50, c.exitHalfY - 50, 0);
    world->Update();
    EXPECT_EQ(Inside(*world).exitKind, 1);
    EXPECT_EQ(Inside(*world).exitChapter, c.exitChapter);
    EXPECT_EQ(Inside(*world).exitLevel, c.exitLevel);
    world->Unload(0);
  }
}

// A crate off the road, where the hero cannot reach it, reads as an item he
// could not get, and the results' items found then seem to miss it. Beside
// the road of the guard post and of the duelling ground (the same ground up
// to its gate), from the hero's start 8 m on, 1 m to 6.5 m off it either
// side, nothing stands as low as a crate: what stands there is scenery at a
// glance, a pillar or a wall at least 2 m high.
TEST_F(DemoGuardPost, NoCrateStandsBesideTheRoadOutOfTheHerosReach) {
  for (const auto& [chapter, level] : {std::pair{2, 0}, std::pair{4, 0}}) {
    SCOPED_TRACE("chapter " + std::to_string(chapter) + " level " + std::to_string(level));
    SetUpDemoLevel(chapter, level);
    CWorld* world = game->World();
    ASSERT_NE(Inside(*world).collision, nullptr);
    int found = 0;
    for (int32_t x = -800; x <= 0; x += 10) {
      for (const int32_t side : {-1, 1}) {
        for (int32_t off = 100; off <= 650; off += 10) {
          const CollisionBox* box =
              Inside(*world).collision->FindBoxAtPoint(PostMetres(x), PostMetres(side * off), PostMetres(50));
          if (box == nullptr) continue;
          ++found;
          EXPECT_GE(box->maxZ, PostMetres(200)) << "at " << x << "," << side * off;
        }
      }
    }
    EXPECT_GT(found, 0);  // the pillar by the road
    world->Unload(0);
  }
}

// Every level of the demo road whose enemies come at the hero gives him his
// weapon as it starts, so that his attack button strikes back: the first
// level's fighting corner, the guard post, the captain's yard, the armed
// boss's ground, the giant's hall and the duellist's ground.
TEST_F(DemoGameFixture, TheHeroHasHisWeaponWhereEnemiesFallOnHim) {
  const std::pair<int32_t, int32_t> levels[] = {{1, 0}, {2, 0}, {2, 1}, {4, 1}, {6, 0}, {6, 1}};
  for (const auto& [chapter, level] : levels) {
    SCOPED_TRACE(std::to_string(chapter) + " " + std::to_string(level));
    SetUpDemoLevel(chapter, level);
    CWorld* world = game->World();
    ASSERT_NE(Inside(*world).hero, nullptr);
    for (int i = 0; i < 2; ++i) world->Update();
    EXPECT_NE(Inside(Inside(*world).hero).weaponUnlocked, 0);
    world->Unload(0);
  }
}

// The guard post's road's helper: the save that puts Continue at the guard
// post's first level (the run sets KARVESSA_GUARD_POST_SAVE to its path).
// Skipped without it.
TEST(GuardPostRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_GUARD_POST_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_GUARD_POST_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildSaveAt(0, 2, 0)));
}

}  // namespace
