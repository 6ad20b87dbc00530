// Below the demo levels' open edges (the demo chapter's and the guard
// post's): each level's death zone for the enemies,
// and the zone that takes the health of the character under control, so
// that a hero who falls off any level dies a few metres below it.
#include <gtest/gtest.h>

#include <string>

#include "actors/hero/actor_player.h"
#include "core/game/game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

class DemoFall : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    world = game->World();
    BootWorldLibraries(world);
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }

  // The loading screen's stages for the chapter's level; "0" when each passed.
  std::string Load(int chapter, int level) {
    game->SetChapter(chapter);
    game->SetLevel(level);
    if (game->LoadChapterData(chapter) != 0) return "table";
    world->Unload(0);
    for (int s = 0; s < 5; ++s)
      if (world->LoadLevelData(level, s) < 0) return "data" + std::to_string(s);
    for (int s = 0; s < 5; ++s)
      if (world->LoadLevel(s) < 0) return "level" + std::to_string(s);
    world->BuildDeathZones();
    return "0";
  }

  CWorld* world = nullptr;
};

// The yards' floors end 12 m from their centres (the demo chapter's first
// level's 24 m, its second's 18 m); 3 m past the edge along his road (his
// path holds y 0) he stands on nothing. He falls, and the zone from 3 m down
// (11 m on the second level, with the pit) kills him long before the fall
// table's 22 m would.
TEST_F(DemoFall, OffEveryLevelsEdgeTheHeroFallsAndDiesBelowIt) {
  // The demo chapter's two levels and the guard post's, as chapter x 10 +
  // level, and where he stands.
  struct Case {
    int at;
    int32_t x;
    int32_t zoneTop;  // where the zone that kills lies below the floor
  };
  // The second level's zone lies deeper (11 m), under its pit, so that a
  // fall into the pit plays longer in view.
  for (const Case c :
       {Case{10, -2700, -300}, Case{11, -2100, -1100}, Case{20, -1500, -300}, Case{21, -1500, -300}}) {
    const int at = c.at;
    ASSERT_EQ(Load(at / 10, at % 10), "0") << at;
    EXPECT_EQ(Inside(*world).deathZoneCount, 1) << at;
    CActorPlayer* hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    Inside(*hero).x = c.x;
    Inside(hero).physPos[0] = c.x * 65536 / 100;
    int frames = 0;
    while (Inside(hero).state != +PlayerState::DEAD && frames < 100) {
      world->Update();
      ++frames;
    }
    EXPECT_EQ(Inside(hero).state, +PlayerState::DEAD) << at;
    EXPECT_LE(hero->Z(), c.zoneTop) << at;
    EXPECT_GT(hero->Z(), c.zoneTop - 700) << at;
    EXPECT_EQ(Inside(hero).health, 0) << at;
  }
}

// The guard post's first level and the grounds of the duels, the champion
// and the giant close both ends of the hero's road with a wall on the
// floor's edge (12 m from the centre; the guard post's floor reaches 24 m
// farther along +x): the leap of a hero thrown along his road, 4 m from
// either end, which would carry him 6 m on and off the edge, ends against
// the wall, and he comes down on the floor, unhurt.
TEST_F(DemoFall, TheGroundsWallsKeepEveryLeapOnTheFloor) {
  struct Case {
    int at;
    int32_t low, high;  // the floor's ends along his road
  };
  for (const Case c : {Case{20, -1200, 3600}, Case{40, -1200, 1200}, Case{41, -1200, 1200},
                       Case{60, -1200, 1200}, Case{61, -1200, 1200}}) {
    ASSERT_EQ(Load(c.at / 10, c.at % 10), "0") << c.at;
    CActorPlayer* hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    for (const int32_t side : {-1, 1}) {
      SCOPED_TRACE(testing::Message() << c.at << " towards " << side);
      const int32_t end = side > 0 ? c.high : c.low;
      const int32_t x = end - side * 400;
      Inside(*hero).x = x;
      Inside(*hero).y = 0;
      Inside(*hero).z = 0;
      Inside(hero).physPos[0] = x * 65536 / 100;
      Inside(hero).physPos[1] = 0;
      Inside(hero).physPos[2] = 0;
      Inside(hero).bodyHeading = Inside(hero).desiredHeading = side > 0 ? 1024 : 3072;
      Inside(hero).velocity[0] = side * 29491;  // 0.45 m a frame along the road
      Inside(hero).velocity[1] = 0;
      Inside(hero).velocity[2] = 45875;  // and 0.7 m a frame up
      Inside(hero).fallStartZ = 0;
      Inside(hero).onGround = 0;
      hero->SetState(PlayerState::JUMP);
      bool left = false;
      for (int frame = 0; frame < 60; ++frame) {
        world->Update();
        left = left || (hero->X() - end) * side > 0 || hero->Z() < -100;
      }
      EXPECT_FALSE(left);
      EXPECT_EQ(hero->Z(), 0);
      EXPECT_NE(Inside(hero).state, +PlayerState::DEAD);
      EXPECT_EQ(Inside(hero).health, 300);
      EXPECT_GT((hero->X() - x) * side, 100);
    }
  }
}

}  // namespace
