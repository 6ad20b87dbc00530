// The seams every world starts with: they reach the stimulus list, the
// message box and the pickups, and the front end's screens.
#include "world/update_seams.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/results_screen.h"
#include "ui/menus/video_state.h"
#include "ui/menus/yes_no_dialog.h"
#include "world/stimulus_list.h"
#include "world/world.h"

namespace {

// Checks the seams returned by DefaultWorldSeams. The alarm percent and the frame step go through
// the world's stimulus list and do nothing harmful when it is null, and the message flag is read
// straight from the world. The screen factories hand the work to whatever CWorldScreenMakers are
// installed. DefaultSeams owns only a bare world whose list it frees after each test, while
// DefaultScreens runs on the menu fixture, where makers are installed.
class DefaultSeams : public ::testing::Test {
 protected:
  void SetUp() override { GameAllocFailAfter(-1); }
  void TearDown() override {
    // Tests create the list on the bare world, so it is freed here and the pointer cleared so the
    // world keeps no dangling list.
    GameDelete(world.stimuli);
    world.stimuli = nullptr;
  }
  CWorld world;
  CWorldSeams& seams = *DefaultWorldSeams();
};

TEST_F(DefaultSeams, TheAlarmAndTheFrameStepComeFromTheStimulusList) {
  EXPECT_EQ(seams.AlarmPercent(world), 0);  // no list
  seams.StepStimuli(world);                 // no list: nothing to step
  world.stimuli = CreateStimulusList();
  ASSERT_NE(world.stimuli, nullptr);
  world.stimuli->RaiseAlarm();
  world.stimuli->Post(3, 1, 2, 3);
  EXPECT_EQ(seams.AlarmPercent(world), 100);
  seams.StepStimuli(world);
  // One frame's decay of 10 from the full 240: 230 / 240 = 95 %.
  EXPECT_EQ(seams.AlarmPercent(world), 95);
  // The step runs the list's frame start, which also clears the stimulus posted above.
  EXPECT_EQ(world.stimuli->Count(), 0);
}

TEST_F(DefaultSeams, TheMessageIsReadyWithItsFlag) {
  world.messageReady = 0;
  EXPECT_FALSE(seams.MessageReady(world));
  world.messageReady = 1;
  EXPECT_TRUE(seams.MessageReady(world));
}

TEST_F(DefaultSeams, WithoutAPickupManagerThePickupsStepAndDrawNothing) {
  ASSERT_EQ(world.pickups, nullptr);
  seams.UpdatePickups(world);
  seams.RenderPickups(world);
}

class DefaultScreens : public MenuFixture {};

TEST_F(DefaultScreens, TheLevelEndScreensAreTheFrontEndsOwn) {
  CWorldSeams& seams = *DefaultWorldSeams();
  CScreen* retry = seams.NewRetryDialog();
  CScreen* results = seams.NewResultsScreen();
  CScreen* complete = seams.NewGameCompleteScreen();
  CScreen* video = seams.NewVideoState("outro", 11, 44);
  EXPECT_NE(dynamic_cast<CRetryDialog*>(retry), nullptr);
  EXPECT_NE(dynamic_cast<CResultsScreen*>(results), nullptr);
  EXPECT_NE(dynamic_cast<CGameCompleteScreen*>(complete), nullptr);
  auto* state = dynamic_cast<CVideoState*>(video);
  ASSERT_NE(state, nullptr);
  EXPECT_STREQ(state->baseName, "outro");
  EXPECT_EQ(state->value1, 11);
  EXPECT_EQ(state->value2, 44);
  // Each factory returns a new screen, and these are deleted here.
  for (CScreen* screen : {retry, results, complete, video}) delete screen;
}

TEST_F(DefaultScreens, WithoutTheFrontEndsMakersTheScreensAreMissing) {
  const CWorldScreenMakers* installed = WorldScreenMakers();
  ASSERT_NE(installed, nullptr);
  // With no makers installed, every factory returns nullptr instead of a screen; the saved makers
  // are restored at the end so later tests still get real screens.
  SetWorldScreenMakers(nullptr);
  CWorldSeams& seams = *DefaultWorldSeams();
  EXPECT_EQ(seams.NewRetryDialog(), nullptr);
  EXPECT_EQ(seams.NewResultsScreen(), nullptr);
  EXPECT_EQ(seams.NewGameCompleteScreen(), nullptr);
  EXPECT_EQ(seams.NewVideoState("outro", 11, 44), nullptr);
  EXPECT_EQ(seams.NewChestOpenedScreen(1024), nullptr);
  SetWorldScreenMakers(installed);
}

}  // namespace
