// Script opcodes of the level's flow: the level exit, checkpoints, the
// timeline and the camera block's word.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game/game.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/scripts/movers.h"

namespace script_test {
namespace {

class ScriptFlowTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    Inside(world).game = game;
  }
  void TearDown() override {
    Inside(world).game = nullptr;
    std::free(game);
    ScriptWorld::TearDown();
  }
  CGame* game = nullptr;
};

// Both exits: chapter, level - 1 as bytes, countdown 15, a fade out, the kind.
TEST_F(ScriptFlowTest, LevelExits) {
  struct Case {
    tools::BlobStep step;
    uint8_t kind, chapter, level;
    bool exitStep;
  };
  const Case cases[] = {
      {{300, {3, 2}}, 1, 3, 1, false},
      {{300, {255, 1}}, 1, 255, 0, false},  // the end of the game
      {{300, {2, 0}}, 1, 2, 255, false},    // level 0 wraps as a byte
      {{413, {40, 7, 5, 1, 9}}, 2, 5, 0, true},
  };
  for (const Case& c : cases) {
    Inside(world).scripts.Free();
    Inside(world).exitKind = 0;
    Inside(world).exitStep = nullptr;
    InsideGame(*game).fadeMode = 0;
    Run({c.step});
    EXPECT_EQ(Inside(world).exitKind, c.kind) << c.step.opcode;
    EXPECT_EQ(Inside(world).exitChapter, c.chapter);
    EXPECT_EQ(Inside(world).exitLevel, c.level);
    EXPECT_EQ(Inside(world).exitCountdown, 15);
    EXPECT_EQ(game->CurrentFade(), 1);
    EXPECT_EQ(game->FadeLevel(), 0);
    EXPECT_EQ(game->FadePeriod(), 1);
    EXPECT_EQ(InsideGame(*game).fadeNext, 0);
    if (c.exitStep) {
      ASSERT_NE(Inside(world).exitStep, nullptr);
      EXPECT_EQ(Inside(world).exitStep, &Inside(world).scripts.scripts[0].steps[0]);
      EXPECT_EQ(Inside(world).exitStep->args[0], 40);
    } else {
      EXPECT_EQ(Inside(world).exitStep, nullptr);
    }
  }
}

TEST_F(ScriptFlowTest, CameraWord) {
  Run({{143, {Neg(-7)}}});
  EXPECT_EQ(Inside(world).cameraWord, -7);
}

// Records: 0 stays 5 updates and links to 1; 1 stays 0 and has no link;
// 2 stays 4 and has no link.
TEST_F(ScriptFlowTest, TimelineStartsMovesAndEnds) {
  AddRecord().params = {5};
  blob.records.back().links = {1};
  AddRecord().params = {0};
  AddRecord().params = {4};
  const uint16_t start = AddScript({{90, {0}}});
  const uint16_t toTwo = AddScript({{95, {2}}});
  const uint16_t stay = AddScript({{95, {Neg(-1)}}});
  const uint16_t toOne = AddScript({{95, {1}}});
  const uint16_t past = AddScript({{95, {9}}});
  Load();
  world.ExecuteScript(start, -1, 0);
  ASSERT_NE(Inside(world).timeline, nullptr);
  EXPECT_EQ(Inside(world).timeline->record, &Record(0));
  EXPECT_EQ(Inside(world).timeline->duration, 5);
  world.ExecuteScript(toTwo, -1, 0);
  ASSERT_NE(Inside(world).timeline, nullptr);
  EXPECT_EQ(Inside(world).timeline->record, &Record(2));
  EXPECT_EQ(Inside(world).timeline->counter, 0);
  EXPECT_EQ(Inside(world).timeline->duration, 4);
  world.ExecuteScript(stay, -1, 0);  // has time: stays
  ASSERT_NE(Inside(world).timeline, nullptr);
  world.ExecuteScript(past, -1, 0);  // no such record: nothing
  ASSERT_NE(Inside(world).timeline, nullptr);
  EXPECT_EQ(Inside(world).timeline->record, &Record(2));
  world.ExecuteScript(toOne, -1, 0);  // no link, no time: ends
  EXPECT_EQ(Inside(world).timeline, nullptr);
  world.ExecuteScript(toOne, -1, 0);  // no timeline: nothing
  EXPECT_EQ(Inside(world).timeline, nullptr);
}

// Without the hero under control neither checkpoint opcode saves; this
// world has no save image, so the steps after them are what is seen.
TEST_F(ScriptFlowTest, CheckpointsRunOnlyUnderTheHerosControl) {
  AddRecord();
  Inside(world).heroControlled = 0;
  EXPECT_EQ(Run({{140, {}}, {684, {0}}, {143, {3}}}), 0);
  EXPECT_EQ(Inside(world).cameraWord, 3);
}

}  // namespace
}  // namespace script_test
