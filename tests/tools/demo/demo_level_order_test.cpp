// The demo road in the game's own order: from the demo chapter's first
// level every level's exit leads to the next level of the order the game
// numbers its levels in, so that the loading screen's "Level N" counts up
// one by one as he plays, the last level's exit completes the game, and the
// progress each exit records lists in Levels only the levels he has reached.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "core/game/game.h"
#include "core/profile.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "ui/menus/level_order.h"
#include "ui/menus/loading_screen.h"
#include "world/world.h"

namespace {

constexpr int16_t kOpNextLevel = 300;       // chapter, level counted from 1
constexpr int16_t kOpVideoThenLevel = 413;  // a video, then chapter a2, level a3
constexpr int32_t kNoNextChapter = 255;     // the game is complete

class DemoLevelOrder : public DemoGameFixture {
 protected:
  void TearDown() override {
    game->World()->Unload(0);
    DemoGameFixture::TearDown();
  }

  // Where the exits of the level at (chapter, level counted from 1) lead, as
  // the game sets the level up; each (chapter, level counted from 1).
  std::set<std::pair<int32_t, int32_t>> ExitsOf(int32_t chapter, int32_t level) {
    game->SetChapter(chapter);
    game->SetLevel(level - 1);
    game->PrepareLevel(0, 0);  // the riding flag of the riding chapters
    SetUpDemoLevel(chapter, level - 1);
    std::set<std::pair<int32_t, int32_t>> exits;
    const CLevelScript& scripts = Inside(*game->World()).scripts;
    for (int32_t s = 0; s < scripts.scriptCount; ++s) {
      const ScriptHeader& script = scripts.scripts[s];
      for (int32_t i = 0; i < script.stepCount; ++i) {
        const ScriptStep& step = script.steps[i];
        if (step.opcode == kOpNextLevel) exits.insert({StepArg(step, 0), StepArg(step, 1)});
        if (step.opcode == kOpVideoThenLevel) exits.insert({StepArg(step, 2), StepArg(step, 3)});
      }
    }
    return exits;
  }
};

// New game: progress 1, the first level. Each level he reaches is the next
// of the order and shows its place in it as its number; Levels (which lists
// the positions below the progress stage) lists the levels up to it, no
// further; its exit records the next one. The last level's exit brings the
// progress to 12, which opens the next difficulty.
TEST_F(DemoLevelOrder, TheExitsLeadThroughTheLevelsInTheGamesOrderToTheEnd) {
  CProfile* profile = game->Profile();
  profile->Reset(true);
  std::pair<int32_t, int32_t> at = {1, 1};
  int32_t played = 0;
  for (; played < kOrderedLevels; ++played) {
    const std::string where = std::to_string(at.first) + "." + std::to_string(at.second);
    SCOPED_TRACE(where);
    EXPECT_EQ(at.first, LevelOrder[played].chapter);
    EXPECT_EQ(at.second, LevelOrder[played].level);
    EXPECT_EQ(DisplayedLevelNumber(at.first, at.second - 1), played + 1);
    EXPECT_EQ(profile->GetProgress(), played + 1);  // Levels lists positions 1 to here

    const auto exits = ExitsOf(at.first, at.second);
    ASSERT_EQ(exits.size(), 1u) << "one way on from " << where;
    const std::pair<int32_t, int32_t> next = *exits.begin();
    profile->RecordLevelReached(next.first, next.second - 1);
    profile->UpdateProgress(next.first, next.second - 1);
    if (next.first == kNoNextChapter) {
      ++played;
      break;
    }
    at = next;
  }
  EXPECT_EQ(played, kOrderedLevels);  // every level of the order, the last one ending the game
  EXPECT_EQ(profile->GetProgress(), 12);
  profile->UnlockNextDifficulty(99);
  EXPECT_EQ(profile->highestDifficulty, 1);
}

// Every level of the road places orbs to find, so that its results count
// items found against a total of its own and the Levels list shows a share
// once it is finished, never a level with nothing to find.
TEST_F(DemoLevelOrder, EveryLevelPlacesOrbsToFind) {
  for (const LevelPosition& position : LevelOrder) {
    SCOPED_TRACE(std::to_string(position.chapter) + "." + std::to_string(position.level));
    ExitsOf(position.chapter, position.level);
    EXPECT_GT(Inside(*game->World()).levelOrbTotal, 0);
    game->World()->Unload(0);
  }
}

}  // namespace
