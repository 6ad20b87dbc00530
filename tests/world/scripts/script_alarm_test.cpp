// Script opcodes of the alarm, the enemies' targeting and the time scale.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game/game.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/game_context.h"
#include "world/stimulus_list.h"

namespace script_test {
namespace {

// Fixture that hands the world a stimulus list it owns, so the alarm opcodes have a list to write
// to. TearDown detaches the list before the base teardown, so the world is not left pointing at a
// destroyed member.
class ScriptAlarmTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    Inside(world).stimuli = &stimuli;
  }
  void TearDown() override {
    Inside(world).stimuli = nullptr;
    ScriptWorld::TearDown();
  }
  // Frees the world's scripts before each Run, so every call starts from the single step it is
  // given.
  void RunOne(tools::BlobStep step) {
    Inside(world).scripts.Free();
    Run({step});
  }
  CStimulusList stimuli;
};

TEST_F(ScriptAlarmTest, AlarmRaisedAndCalmed) {
  RunOne({683, {}});
  EXPECT_EQ(stimuli.GetAlarmPercent(), 100);
  // The countdown is set to a nonzero value first, so a 0 after opcode 682 shows that the opcode
  // cleared it.
  Inside(world).musicCountdown = 400;
  RunOne({682, {}});
  EXPECT_EQ(stimuli.GetAlarmPercent(), 0);
  EXPECT_EQ(Inside(world).musicCountdown, 0);
}

TEST_F(ScriptAlarmTest, AlarmScriptAndTargeting) {
  // The arguments are script 6, 90 and 2. The test expects the countdown and the reload both to
  // take the 90, and the flag to be stored as 1.
  RunOne({689, {6, 90, 2}});
  EXPECT_EQ(Inside(world).alarmScript, 6);
  EXPECT_EQ(Inside(world).alarmCountdown, 90);
  EXPECT_EQ(Inside(world).alarmReload, 90);
  EXPECT_EQ(Inside(world).alarmFlag, 1);
  // A script of -1 turns the flag off. The 5 given here is never checked.
  RunOne({689, {Neg(-1), 5, 0}});
  EXPECT_EQ(Inside(world).alarmScript, -1);
  EXPECT_EQ(Inside(world).alarmFlag, 0);
  // Only 1 turns the target searches off.
  for (auto [a0, off] : {std::pair<uint16_t, int>{1, 1}, {2, 0}, {0, 0}}) {
    // Setting 7 before each run shows that 327 writes 0 or 1 instead of leaving the old value in
    // place.
    Inside(world).noTargeting = 7;
    RunOne({327, {a0}});
    EXPECT_EQ(Inside(world).noTargeting, off) << a0;
  }
}

TEST_F(ScriptAlarmTest, TimeScaleTarget) {
  // The game is zero-filled by calloc and never constructed. Only UseContext and the world's
  // pointer touch it, and it is released with free.
  CGame* game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
  CGameContext context;
  context.timeScale = context.timeScaleTarget = 930;  // normal speed
  game->UseContext(&context);
  Inside(world).game = game;
  // The new target is 50 percent of 930, which is 465. The current scale stays at 930, so the
  // opcode sets only the target, and the scale is left to approach it.
  RunOne({688, {50, 0}});  // eased toward half speed
  EXPECT_EQ(context.timeScaleTarget, 465);
  EXPECT_EQ(context.timeScale, 930);
  RunOne({688, {100, 1}});
  EXPECT_EQ(context.timeScaleTarget, 930);
  // The world's pointer is cleared before the game is freed, so the world never holds a freed
  // pointer.
  Inside(world).game = nullptr;
  std::free(game);
}

}  // namespace
}  // namespace script_test
