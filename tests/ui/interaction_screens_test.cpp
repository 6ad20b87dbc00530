// The interaction and grab screens: the level music stops, the picture stays,
// the pause key opens the pause menu, and a grab screen is rebuilt after a
// change of control scheme.
#include "ui/interaction_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/game/game.h"
#include "core/input.h"
#include "sound/sound_manager.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/plain_frame.h"
#include "tests/support/world_test_access.h"
#include "ui/menus/pause_menu.h"
#include "world/world.h"

namespace {

constexpr SoundId kLevelMusic = 3;

// Characters that count the animation steps they are given.
template <typename Base>
class Stepped : public Base {
 public:
  int AdvanceAnimation(int32_t spare, int32_t rootMotion) override {
    ++steps;
    EXPECT_EQ(spare, 1);
    EXPECT_EQ(rootMotion, 0);
    return Base::AdvanceAnimation(spare, rootMotion);
  }
  int32_t steps = 0;
};

class InteractionScreensTest : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    ASSERT_EQ(game->SoundManager()->LoadSounds(), 0);
    game->SoundManager()->soundOn = 1;
    // Chapter 2, level 1 plays sound 3 as its music.
    game->SetChapter(2);
    game->SetLevel(1);
    CChapterData* data = GameNew<CChapterData>();
    data->levelCount = 2;
    for (auto& words : data->levelWords) std::fill(std::begin(words), std::end(words), -1);
    data->levelWords[1][0] = kLevelMusic;
    InsideGame(*game).chapterData[2] = data;
    Inside(*game->World()).hero = &hero;
    Inside(hero).grabTarget = &held;
    below = PushProbe("play");
  }
  void TearDown() override {
    Inside(*game->World()).hero = nullptr;
    DemoGameFixture::TearDown();
  }
  uint32_t MusicRequest() const { return game->SoundManager()->Channel(kLevelMusic)->requested.load(); }
  // Presses the pause key for one Update of the top screen.
  void PauseKey() {
    InsideGame(*game).pressed = GetActionKeys(GAME_ACTION_PAUSE, game->ControlScheme());
    game->GetCurrentScreen()->Update();
    InsideGame(*game).pressed = 0;
  }

  Stepped<CActorPlayer> hero;
  Stepped<CActor> held;
  ProbeScreen* below = nullptr;
};

TEST_F(InteractionScreensTest, BothStopTheLevelMusicOnEntry) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    game->SoundManager()->Play(kLevelMusic);
    ASSERT_EQ(MusicRequest(), SOUND_PLAY);
    CScreen* screen = which == 0 ? static_cast<CScreen*>(new CInteractionScreen(1))
                                 : new CGrabScreen(6, 4, &held, &hero, W, 1);
    EXPECT_EQ(screen->IsType(SCREEN_INTERACTION), 1);
    EXPECT_EQ(screen->IsType(SCREEN_GAMEPLAY), 0);
    game->PushScreen(screen);
    EXPECT_EQ(MusicRequest(), SOUND_STOP);
    game->PopScreen();
  }
  // Without chapter data, or with no music (-1), nothing is stopped.
  game->SoundManager()->Play(kLevelMusic);
  game->ChapterData(2)->levelWords[1][0] = -1;
  game->PushScreen(new CInteractionScreen(0));
  EXPECT_EQ(MusicRequest(), SOUND_PLAY);
  game->PopScreen();
  game->SetChapter(4);
  game->PushScreen(new CInteractionScreen(0));
  EXPECT_EQ(MusicRequest(), SOUND_PLAY);
}

TEST_F(InteractionScreensTest, InteractionKeepsThePictureAndStepsBothCharacters) {
  auto* interaction = new CInteractionScreen(0);
  game->PushScreen(interaction);
  std::fill(game->FrameBuffer(), game->FrameBuffer() + W * H, 0x1234);
  const int updates = Inside(*game->World()).frameCount;
  for (int t = 0; t < 3; ++t) game->Tick();
  EXPECT_EQ(hero.steps, 3);
  EXPECT_EQ(held.steps, 3);
  EXPECT_EQ(Inside(*game->World()).frameCount, updates);  // the world stands still
  EXPECT_TRUE(
      std::all_of(game->FrameBuffer(), game->FrameBuffer() + W * H, [](uint16_t p) { return p == 0x1234; }));

  // The pause key opens the pause menu instead of a step.
  PauseKey();
  EXPECT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  EXPECT_EQ(hero.steps, 3);
  game->PopScreen();

  // So does a pause request of the game, which is cleared.
  game->RequestPauseMenu();
  interaction->Update();
  EXPECT_FALSE(game->PauseRequested());
  EXPECT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  EXPECT_EQ(hero.steps, 3);
}

TEST_F(InteractionScreensTest, GrabIsRebuiltOnlyAfterASchemeChange) {
  game->SetControlScheme(1);
  auto* grab = new CGrabScreen(6, 4, &held, &hero, W, 1);
  EXPECT_EQ(grab->builtForScheme, 1);
  game->PushScreen(grab);
  for (int t = 0; t < 3; ++t) game->Tick();
  EXPECT_EQ(game->GetCurrentScreen(), grab);
  EXPECT_EQ(hero.steps, 0);  // the grab screen moves nobody

  // The scheme changes in the pause menu; back on the grab screen it is rebuilt.
  PauseKey();
  ASSERT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  game->SetControlScheme(2);
  game->PopScreen();
  EXPECT_EQ(game->GetCurrentScreen(), grab);
  game->Tick();
  auto* rebuilt = dynamic_cast<CGrabScreen*>(game->GetCurrentScreen());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(static_cast<CScreen*>(rebuilt), static_cast<CScreen*>(grab));
  EXPECT_EQ(rebuilt->builtForScheme, 2);
  EXPECT_EQ(rebuilt->kind, 6);
  EXPECT_EQ(rebuilt->mode, 4);
  EXPECT_EQ(rebuilt->target, nullptr);
  EXPECT_EQ(rebuilt->hero, nullptr);
  EXPECT_EQ(rebuilt->width, W);
  EXPECT_EQ(rebuilt->flag, 0);
  EXPECT_EQ(game->GetPreviousScreen(), below);

  // Without a further change it stays.
  for (int t = 0; t < 3; ++t) game->Tick();
  EXPECT_EQ(game->GetCurrentScreen(), rebuilt);
}

// The tick in which the grab screen rebuilds itself still runs the pause
// check, on the game, after the old screen is gone. (Its music step has no
// channel to act on here.)
TEST_F(InteractionScreensTest, TheRebuildingTickStillRunsThePauseCheck) {
  game->SetControlScheme(1);
  auto* grab = new CGrabScreen(6, 4, &held, &hero, W, 1);
  game->PushScreen(grab);
  game->SetControlScheme(2);
  grab->Update();  // replaces itself
  auto* rebuilt = dynamic_cast<CGrabScreen*>(game->GetCurrentScreen());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->builtForScheme, 2);

  // With the pause key down in that tick the pause menu opens over the new screen.
  game->SetControlScheme(0);
  PauseKey();
  ASSERT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  auto* below = dynamic_cast<CGrabScreen*>(game->GetPreviousScreen());
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->builtForScheme, 0);
  game->PopScreen();

  // So does a pause request, which is cleared.
  game->SetControlScheme(1);
  game->RequestPauseMenu();
  game->GetCurrentScreen()->Update();
  EXPECT_FALSE(game->PauseRequested());
  ASSERT_NE(dynamic_cast<CPauseMenu*>(game->GetCurrentScreen()), nullptr);
  below = dynamic_cast<CGrabScreen*>(game->GetPreviousScreen());
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(below->builtForScheme, 1);
}

}  // namespace
