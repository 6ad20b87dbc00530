// The duellist's ground (chapter 4, level 2): the level makes the duellist
// of record type 0 at its record, the start script brings it into play, it
// comes at the hero along his road, and its fall ends the level, and the
// game.
#include "tools/demo/demo_duelist.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/enemies/bosses/duelist.h"
#include "core/profile.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "world/world.h"

namespace {

class DemoDuelist : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    SetUpDemoLevel(tools::kDuelistChapter, tools::kDuelistLevel);
    world = game->World();
    for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
      auto* found = dynamic_cast<CActorBossT0*>(world->ObjectAt(LIST_ACTORS, i));
      if (found == nullptr) continue;
      duelist = found;
      ++duelists;
    }
  }
  void TearDown() override {
    world->Unload(0);
    DemoGameFixture::TearDown();
  }
  // Updates until the duellist plays `move`, at most `limit` frames; the
  // frames it took, or -1.
  int FramesUntil(DuelistMove move, int limit) {
    for (int i = 1; i <= limit; ++i) {
      world->Update();
      if (duelist->Move() == move) return i;
    }
    return -1;
  }

  CWorld* world = nullptr;
  CActorBossT0* duelist = nullptr;
  int duelists = 0;
};

TEST_F(DemoDuelist, TheGroundHoldsTheDuellistWhoComesAtTheHero) {
  ASSERT_EQ(duelists, 1);
  EXPECT_EQ(duelist->X(), tools::kDemoDuelistX);
  EXPECT_EQ(duelist->Y(), tools::kDemoDuelistY);
  // Record type 0's set-up: a soldier's kind, the game's 80 health.
  EXPECT_EQ(duelist->Kind(), 2u);
  EXPECT_EQ(Inside(duelist).health, 80);
  EXPECT_EQ(duelist->Move(), DuelistMove::SPAWN);

  // Brought into play by the start script; the hero, 8 m back along the
  // road, is seen and out of reach on level floor: it comes at him.
  world->Update();
  EXPECT_NE(duelist->Flags() & kObjectActive, 0u);
  // The render pass, which wakes the enemies near the character under
  // control, does not run here: the duellist is near him.
  Inside(duelist).inRange = 1;
  ASSERT_GT(FramesUntil(DuelistMove::CHASE, 60), 0);
  const int32_t from = duelist->X();
  for (int i = 0; i < 5; ++i) world->Update();
  EXPECT_LT(duelist->X(), from);  // toward the hero, along -x
  EXPECT_EQ(duelist->Y(), tools::kDemoDuelistY);
}

TEST_F(DemoDuelist, TheDuellistsFallEndsTheGame) {
  world->Update();
  Inside(duelist).inRange = 1;
  // Past the duellist, at the road's far end: the level goes on, wherever
  // on the ground the duellist stands, up against the wall across the
  // road's end or in a corner of the walled floor (24 m square) as well.
  PlaceHero(1100, 0, 0);
  struct Spot {
    int32_t x, y;
  };
  for (const Spot at : {Spot{1170, 0}, Spot{1160, 1150}, Spot{-1170, -1150}, Spot{tools::kDemoDuelistX, 0}}) {
    Inside(*duelist).x = at.x, Inside(*duelist).y = at.y;
    Inside(duelist).anchor[0] = at.x, Inside(duelist).anchor[1] = at.y;
    for (int i = 0; i < 3; ++i) world->Update();
  }
  // A watch that lost sight of it would end the level once the fall it
  // waits for had had its time.
  for (int i = 0; i < tools::kFallFrames + 5; ++i) world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 0);

  // Back at his start, he fells it in its opening: it dies through its animation and
  // leaves play, counted, and then the level ends: the game is complete (no
  // next chapter).
  PlaceHero(-800, 0, 0);
  Inside(duelist).health = 20;
  duelist->dodged = 1;                               // no slipping this blow
  duelist->SetAnimation(+DuelistMove::RECOVER, 17);  // spent after its strike: open
  ASSERT_EQ(duelist->ReduceHealth(20), 1);
  EXPECT_EQ(duelist->Move(), DuelistMove::DYING);
  int frames = 0;
  for (; frames < 40 && duelist->Move() == DuelistMove::DYING; ++frames) {
    world->Update();
    EXPECT_EQ(Inside(*world).exitKind, 0);
  }
  // Its fall plays for a second and a half or more (16 frames a second),
  // and it lies where it fell, still drawn, until the level ends.
  EXPECT_GE(frames, 24);
  ASSERT_EQ(duelist->Move(), DuelistMove::STILL_E);
  EXPECT_NE(duelist->Flags() & kObjectActive, 0u);
  EXPECT_EQ(world->Profile()->levelKills, 1u);
  for (; frames < 60 && Inside(*world).exitKind == 0; ++frames) world->Update();
  EXPECT_EQ(Inside(*world).exitKind, 1) << frames;
  EXPECT_EQ(Inside(*world).exitChapter, 255);
}

// The duellist road's helper: the save that puts Continue at the duellist's
// ground (the run sets KARVESSA_DUELIST_SAVE to its path). Skipped without it.
TEST(DuelistRoad, WriteSave) {
  const char* path = RunSavePath("KARVESSA_DUELIST_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_DUELIST_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildDuelistSave(0)));
}

// The same at the normal difficulty, for the blind plays' battery (the run
// sets KARVESSA_DUELIST_NORMAL_SAVE). Skipped without it.
TEST(DuelistRoad, WriteNormalSave) {
  const char* path = RunSavePath("KARVESSA_DUELIST_NORMAL_SAVE");
  if (path == nullptr) GTEST_SKIP() << "KARVESSA_DUELIST_NORMAL_SAVE is not set";
  ASSERT_TRUE(WriteRunSave(path, tools::BuildDuelistSave(0, 1)));
}

}  // namespace
