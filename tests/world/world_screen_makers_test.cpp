// What the world keeps as seams: the front end's screen makers, handed down
// on the game. The frame steps the real stimulus list and pickups itself.
#include "world/world_screen_makers.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/results_screen.h"
#include "ui/menus/video_state.h"
#include "ui/menus/yes_no_dialog.h"
#include "world/stimulus_list.h"
#include "world/world.h"

namespace {

class DefaultSeams : public ::testing::Test {
 protected:
  // Each test builds its own world with no game around it; this call on the allocator runs before
  // anything is made.
  void SetUp() override { GameAllocFailAfter(-1); }
  void TearDown() override {
    // The stimulus list is made inside a test by CreateStimulusList, so teardown deletes it and
    // clears the pointer before the world itself goes.
    GameDelete(Inside(world).stimuli);
    Inside(world).stimuli = nullptr;
  }
  CWorld world;
};

TEST_F(DefaultSeams, TheFrameStepsTheStimulusListAndItsAlarm) {
  world.Update();  // no list: nothing to step
  Inside(world).stimuli = CreateStimulusList();
  ASSERT_NE(Inside(world).stimuli, nullptr);
  Inside(world).stimuli->RaiseAlarm();
  Inside(world).stimuli->Post(3, 1, 2, 3);
  EXPECT_EQ(Inside(world).stimuli->GetAlarmPercent(), 100);
  // One frame both decays the alarm and steps the list, so the stimulus posted above is gone after
  // it.
  world.Update();
  // One frame's decay of 10 from the full 240: 230 / 240 = 95 %.
  EXPECT_EQ(Inside(world).stimuli->GetAlarmPercent(), 95);
  EXPECT_EQ(Inside(world).stimuli->Count(), 0);
}

TEST_F(DefaultSeams, WithoutAPickupManagerTheFrameStepsAndDrawsNoPickups) {
  ASSERT_EQ(Inside(world).pickups, nullptr);
  world.Update();
  // No expectations follow: the test passes when neither the frame nor the drawing touches the
  // missing pickup manager.
  world.Render();
}

class DefaultScreens : public MenuFixture {};

TEST_F(DefaultScreens, TheLevelEndScreensAreTheFrontEndsOwn) {
  CScreen* retry = world_screens::RetryDialog(game);
  CScreen* results = world_screens::ResultsScreen(game);
  CScreen* complete = world_screens::GameCompleteScreen(game);
  // The base name and both numbers are passed through to the video state unchanged, as the checks
  // below show.
  CScreen* video = world_screens::VideoState(game, "outro", 11, 44);
  EXPECT_NE(dynamic_cast<CRetryDialog*>(retry), nullptr);
  EXPECT_NE(dynamic_cast<CResultsScreen*>(results), nullptr);
  EXPECT_NE(dynamic_cast<CGameCompleteScreen*>(complete), nullptr);
  auto* state = dynamic_cast<CVideoState*>(video);
  ASSERT_NE(state, nullptr);
  EXPECT_STREQ(state->baseName, "outro");
  EXPECT_EQ(state->value1, 11);
  EXPECT_EQ(state->value2, 44);
  // Each maker returns a new screen that the caller owns, so the test deletes all four through the
  // base type.
  for (CScreen* screen : {retry, results, complete, video}) delete screen;
}

TEST_F(DefaultScreens, WithoutTheFrontEndsMakersTheScreensAreMissing) {
  // The makers handed to the game are kept here so they can be put back before the fixture tears
  // the game down.
  const CWorldScreenMakers* handed = game->ScreenMakers();
  ASSERT_NE(handed, nullptr);
  // With no makers, every screen function returns null instead of building a screen.
  game->UseScreenMakers(nullptr);
  EXPECT_EQ(world_screens::RetryDialog(game), nullptr);
  EXPECT_EQ(world_screens::ResultsScreen(game), nullptr);
  EXPECT_EQ(world_screens::GameCompleteScreen(game), nullptr);
  EXPECT_EQ(world_screens::VideoState(game, "outro", 11, 44), nullptr);
  EXPECT_EQ(world_screens::ChestOpenedScreen(game, 1024), nullptr);
  game->UseScreenMakers(handed);
  EXPECT_EQ(world_screens::RetryDialog(nullptr), nullptr);  // no game: nothing to ask
}

}  // namespace
