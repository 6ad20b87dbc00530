// The demo chapter's flow on the demo data set: the first level's checkpoint
// zone saves the running level, and each level's exit zone asks once for the
// level's end towards the next level.
#include "tools/demo/demo_flow.h"

#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "core/game/game.h"
#include "core/save_data.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/level_files.h"
#include "tests/support/world_test_access.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace {

// A progress save: magic, four bytes, the profile.
constexpr int kHeaderOnlyBytes = 4 + 4 + 1145;

class DemoFlow : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    world = game->World();
    BootWorldLibraries(world);
  }

  // The loading screen's stages for chapter 1's level; "0" when each passed.
  std::string Load(int level) {
    game->SetChapter(1);
    game->SetLevel(level);
    if (game->LoadChapterData(1) != 0) return "table";
    world->Unload(0);
    for (int s = 0; s < 5; ++s)
      if (int r = world->LoadLevelData(level, s); r < 0) return "data" + std::to_string(s);
    for (int s = 0; s < 5; ++s)
      if (int r = world->LoadLevel(s); r < 0) return "level" + std::to_string(s);
    return "0";
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Update();
  }

  CWorld* world = nullptr;
};

TEST_F(DemoFlow, TheFirstLevelsCheckpointSavesTheLevelAndItsExitLeadsToTheSecondLevel) {
  ASSERT_EQ(Load(0), "0");
  ASSERT_NE(Inside(*world).hero, nullptr);
  Frames(2);  // where he starts, nothing fires
  EXPECT_EQ(Inside(*world).exitKind, 0);
  game->SaveData()->Clear();
  EXPECT_EQ(game->SaveData()->GetRecordLength(0), 0);

  // Landed past the block, 10 cm into the checkpoint (x 700..800).
  PlaceHero(710, 0, 0);
  Frames(1);
  EXPECT_GT(game->SaveData()->GetRecordLength(0), kHeaderOnlyBytes);  // the whole level
  EXPECT_EQ(Inside(*world).exitKind, 0);
  game->SaveData()->Clear();
  Frames(3);  // it fired once
  EXPECT_EQ(game->SaveData()->GetRecordLength(0), 0);

  // Into the exit (x 1040..1240, y -3550..-3450), 1 m up as he comes down.
  PlaceHero(1150, -3500, 100);
  Frames(1);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, 1);
  EXPECT_EQ(Inside(*world).exitLevel, 1);
  // Asked once: the countdown runs down while he stays in the zone.
  Frames(15);
  EXPECT_EQ(Inside(*world).exitCountdown, 0);
  EXPECT_EQ(Inside(*world).letterboxState, 0);
  EXPECT_EQ(Inside(*world).nextChapter, 1);
  EXPECT_EQ(Inside(*world).nextLevel, 1);
}

TEST_F(DemoFlow, ZonesFireOnlyInsideTheirRectangle) {
  ASSERT_EQ(Load(0), "0");
  // The exit's zone: the trigger area that stands at (1140, -3500).
  LevelRecord* exit = nullptr;
  for (int32_t i = 0; i < Inside(*world).scripts.recordCount; ++i)
    if (Inside(*world).scripts.records[i].type == 4 && Inside(*world).scripts.records[i].x == 1140 &&
        Inside(*world).scripts.records[i].y == -3500)
      exit = &Inside(*world).scripts.records[i];
  ASSERT_NE(exit, nullptr);
  struct Case {
    int32_t x, y, z;
    uint8_t exits;
  };
  // The exit spans x 1040..1240, y -3550..-3450, from the floor to 2 m.
  const Case cases[] = {{1039, -3500, 0, 0},   {1041, -3500, 0, 1},  {1239, -3500, 0, 1}, {1241, -3500, 0, 0},
                        {1140, -3451, 0, 1},   {1140, -3449, 0, 0},  {1140, -3549, 0, 1}, {1140, -3551, 0, 0},
                        {1140, -3500, 200, 1}, {1140, -3500, 201, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z));
    exit->flags &= ~1u;  // enabled again after the last case's firing
    Inside(*world).exitKind = Inside(*world).exitCountdown = 0;
    PlaceHero(c.x, c.y, c.z);
    Frames(1);
    EXPECT_EQ(Inside(*world).exitKind, c.exits);
    EXPECT_EQ(exit->flags & 1u, c.exits);  // a zone that fired is disabled
  }
}

TEST_F(DemoFlow, TheSecondLevelsExitLeadsToTheRidingLevelAndItHasNoCheckpointZone) {
  ASSERT_EQ(Load(1), "0");
  ASSERT_NE(Inside(*world).hero, nullptr);
  game->SaveData()->Clear();
  PlaceHero(750, 150, 0);  // where the first level's checkpoint stands, beside this one's cut-scene spot
  Frames(1);
  EXPECT_EQ(game->SaveData()->GetRecordLength(0), 0);
  EXPECT_EQ(Inside(*world).exitKind, 0);
  PlaceHero(2050, -150, 0);  // in the exit at the road's end, under the platform (x 2000 to 2100)
  Frames(1);
  EXPECT_EQ(Inside(*world).exitKind, 1);
  EXPECT_EQ(Inside(*world).exitChapter, 3);  // the riding level, chapter 3's first
  EXPECT_EQ(Inside(*world).exitLevel, 0);
}

}  // namespace
