// The demo chapter's levels as the game sets them up and steps them: the
// cut-scene of the second level started from its spot's script, skipped with
// the back key on its message, saved while it plays and loaded again; the
// next level starting clean after a level left during a sequence; each
// level's own total of items to find; the characters' frozen animations
// released by the frame.
#include <gtest/gtest.h>

#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "actors/lady/actor_lady.h"
#include "core/game/game.h"
#include "core/input.h"
#include "host/host.h"
#include "tests/support/character_test_access.h"
#include "tests/support/default_bindings.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_cutscene.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace {

// The play timer holds while a sequence runs (kSequenceTimerBit).
constexpr int32_t kSpotX = tools::kCutsceneSpotX;  // the cut-scene's spot on the second level's road (y 0)

class DemoLevelSequence : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    world = game->World();
    SetUpDemoLevel(1, 1);
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }

  // Sets the chapter's level up again, stage by stage, as the loading screen
  // does after the last one.
  void SetUpAgain(int32_t level) {
    game->SetLevel(level);
    world->Unload(0);
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevelData(level, s), 0) << s;
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevel(s), 0) << s;
  }

  // The cut-scene's spot runs its script, as the trigger scan does when the
  // hero comes onto it: the script plays the sequence and waits for its end.
  void StartCutscene() {
    int32_t spot = -1;
    for (int32_t i = 0; i < Inside(*world).scripts.recordCount && spot < 0; ++i) {
      const LevelRecord& r = Inside(*world).scripts.records[i];
      if (r.type == 4 && r.x == kSpotX && r.y == 0) spot = i;
    }
    ASSERT_GE(spot, 0);
    world->ExecuteScript(Inside(*world).scripts.records[spot].script, spot, 0);
    ASSERT_EQ(Inside(*world).sequencer.running, 1);
    ASSERT_EQ(Inside(*world).suspendedRecord, spot);
  }

  CWorld* world = nullptr;
  DefaultBindings bindings;
};

// The hero's leaping finisher freezes his animation; the next frame lets
// him and the Lady play on.
TEST_F(DemoLevelSequence, TheFrameReleasesTheCharactersFrozenAnimations) {
  CActorPlayer* hero = Inside(*world).hero;
  CActorLady* lady = Inside(*world).companion;
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(lady, nullptr);
  hero->SetAnimation(+HeroAnim::FINISHER_LAND, 0x11);
  ASSERT_EQ(Inside(hero).animFrozen, 1);
  Inside(lady).animFrozen = 1;
  world->Update();
  EXPECT_EQ(Inside(hero).animFrozen, 0);
  EXPECT_EQ(Inside(lady).animFrozen, 0);
}

// A video asked for during the sequence leaves the level with the sequence
// still running; the next level starts with none.
TEST_F(DemoLevelSequence, TheNextLevelStartsWithoutTheSequenceTheLastOneLeftRunning) {
  StartCutscene();
  Inside(*world).exitKind = 2;
  Inside(*world).sequencer.Finish();  // held: the level is being left
  ASSERT_EQ(Inside(*world).sequencer.running, 1);
  world->Unload(0);  // as the video's exit does
  SetUpAgain(0);
  EXPECT_EQ(Inside(*world).sequencer.running, 0);
  EXPECT_EQ(Inside(*world).cutScene, 0u);
  EXPECT_EQ(game->InGameMenu() & kSequenceTimerBit, 0u);
  // Its first frame is a frame of play: the camera step takes the
  // sequence-ended flag that a sequence's frame would have set.
  world->Update();
  EXPECT_EQ(Inside(*world).sequenceEnded, 0);
}

// Each level counts its own items to find as it is set up, whichever level
// the world held before. The first level places one orb (in its fighting
// corner) and one crate the hero breaks, whose drop holds one orb at most:
// 2. The second places the orb on its road 3 m from his start and nothing
// else that holds one (the lever, the two casks that blasts break, the
// chest, the sinking platform and the crusher): 1.
TEST_F(DemoLevelSequence, EachLevelCountsItsOwnItemsToFind) {
  EXPECT_EQ(Inside(*world).levelOrbTotal, 1);  // the second level, set up first
  struct Case {
    int32_t level, total;
  };
  for (const Case& c : {Case{0, 2}, Case{1, 1}, Case{0, 2}}) {
    SetUpAgain(c.level);
    EXPECT_EQ(Inside(*world).levelOrbTotal, c.total) << c.level;
  }
}

// The back key on the sequence's message ends the sequence.
TEST_F(DemoLevelSequence, TheBackKeyOnTheMessageSkipsTheSequence) {
  StartCutscene();
  for (int frame = 0; frame < 300 && Inside(*world).messageState <= 0; ++frame) world->Update();
  ASSERT_GT(Inside(*world).messageState, 0);
  world->UpdateMessageBox();        // its first frame
  host::Sleep(kReadBeforePressMs);  // and once it could be read
  InsideGame(*game).pressed = GetActionKeys(GAME_ACTION_MENU_BACK, 0);
  world->UpdateMessageBox();
  InsideGame(*game).pressed = 0;
  EXPECT_EQ(Inside(*world).messageState, 0);
  EXPECT_EQ(Inside(*world).sequencer.running, 0);
  EXPECT_EQ(Inside(*world).cutScene, 0u);
  EXPECT_EQ(game->InGameMenu() & kSequenceTimerBit, 0u);
  EXPECT_EQ(Inside(*world).sequenceEnded, 1);

  // A box drawn after a skip while the hero lies dead ends his wait.
  Inside(Inside(*world).hero).state = +PlayerState::DEAD;
  Inside(Inside(*world).hero).stateTimer = 100;
  Inside(*world).messageState = 1;
  Inside(*world).messageSkip = 1;
  world->UpdateMessageBox();
  EXPECT_EQ(Inside(Inside(*world).hero).stateTimer, 0);
}

// A checkpoint taken while the sequence plays plays it again from its start
// when it is loaded; the spot's script still waits for its end.
TEST_F(DemoLevelSequence, ACheckpointTakenInTheSequencePlaysItAgainOnLoading) {
  StartCutscene();
  const int32_t record = Inside(*world).suspendedRecord, step = Inside(*world).suspendedStep;
  const int32_t startValue = Inside(*world).sequencer.startValue;
  ASSERT_EQ(world->SaveCheckpoint(0, 1), 1);
  Inside(*world).mode = 1;  // continue from the checkpoint
  SetUpAgain(1);
  EXPECT_EQ(Inside(*world).sequencer.running, 1);
  ASSERT_GT(Inside(*world).scripts.sequenceCount, 0);
  EXPECT_EQ(Inside(*world).sequencer.sequence, &Inside(*world).scripts.sequences[0]);
  EXPECT_EQ(Inside(*world).sequencer.startValue, startValue);
  EXPECT_EQ(Inside(*world).sequencer.frame, 0);
  EXPECT_EQ(Inside(*world).suspendedRecord, record);
  EXPECT_EQ(Inside(*world).suspendedStep, step);
  EXPECT_EQ(Inside(*world).cutScene, 1u);
  EXPECT_NE(game->InGameMenu() & kSequenceTimerBit, 0u);
  Inside(*world).mode = 0;
}

}  // namespace
