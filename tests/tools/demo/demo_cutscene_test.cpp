// The cut-scene's place in the demo chapter: on the second level only, its
// spot on the hero's road between his start and the exit and clear of the
// other roads' zones (the Lady's switch at his start, the rope's pit, the
// exit), its door and posts beside the road, clear of the pillars (y 200)
// and of the Lady's yard (from y 650); its line is there when the level is
// played after the first.
#include "tools/demo/demo_cutscene.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/game/game.h"
#include "core/string_table.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/level_files.h"
#include "tools/demo/demo_flow.h"
#include "world/world.h"

namespace {

TEST(DemoCutscene, OnlyTheSecondLevelGetsIt) {
  tools::DemoLevel first;
  first.index = 0;
  tools::AddCutscene(first);
  EXPECT_TRUE(first.level.script.records.empty());
  EXPECT_TRUE(first.level.script.sequences.empty());
  EXPECT_TRUE(first.coded.empty());

  tools::DemoLevel second;
  second.index = 1;
  tools::AddCutscene(second);
  EXPECT_EQ(second.level.script.sequences.size(), 1u);
  // The spot: the circle on the road that fires as he comes into it
  // (flags 0x4), not once he has stood in it a count of frames (0x40): the
  // scene shows at once.
  const tools::BlobRecord* spot = nullptr;
  for (const tools::BlobRecord& r : second.level.script.records)
    if (r.type == 4 && (r.flags & 0x4) != 0 && r.shape == 1) spot = &r;  // a circle
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->flags & 0x40, 0);
  EXPECT_EQ(spot->y, 0);
  const int32_t radius = spot->extent1;
  // Clear of the Lady's switch zone at his start (-600, radius 150) and the
  // pit (to x -650), and before the exit's rectangle.
  EXPECT_GT(spot->x - radius, -600 + 150);
  EXPECT_LT(spot->x + radius, tools::kDemoExit1.x - tools::kDemoExit1.halfX);
  // The door and its posts: boxes beside the road, between the pillars and
  // the Lady's yard.
  ASSERT_EQ(second.coded.size(), 3u);
  for (const tools::DemoLevel::Coded& c : second.coded) {
    EXPECT_GT(c.box.minY, 250);
    EXPECT_LT(c.box.maxY, 650);
  }
}

class DemoCutsceneLevel : public DemoGameFixture {};

// Leaving a level frees the texts of the menus' banks; the line is one of
// the second level's own, loaded with it.
TEST_F(DemoCutsceneLevel, ItsLineIsLoadedWithTheSecondLevelAfterTheFirst) {
  CWorld* world = game->World();
  BootWorldLibraries(world);
  game->SetChapter(1);
  ASSERT_EQ(game->LoadChapterData(1), 0);
  for (int level = 0; level < 2; ++level) {
    game->SetLevel(level);
    world->Unload(0);
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevelData(level, s), 0) << s;
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevel(s), 0) << s;
  }
  EXPECT_STRNE(GetText(tools::kCutsceneText), "!!NOT LOADED!!");
  world->Unload(0);
}

}  // namespace
