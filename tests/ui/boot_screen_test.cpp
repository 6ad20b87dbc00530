// The boot screen's minimum times and endings, the title prompt, and the HUD
// overlay's gauge, banner and panel switch, on the demo data set.
#include "ui/boot_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/actor.h"
#include "core/data_path.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "sound/sound_manager.h"
#include "tests/support/demo_game_fixture.h"
#include "ui/screen.h"
#include "ui/title_screen.h"
#include "world/world.h"

namespace {

TEST_F(DemoGameFixture, FirstRunShowsLogosAndNoticesForTheirTimesThenAsksTheLanguage) {
  for (uint32_t step : {10u, 230u}) {
    game->PopAllScreens();
    game->profile->language = kLanguageNotChosen;
    auto* boot = new CBootScreen;
    boot->SetOwner(game);
    game->PushScreen(boot);
    const uint32_t start = game->GameTime();
    // The time each step was first seen.
    uint32_t seen[15] = {};
    for (uint32_t t = 0; t < 30000 && game->GetCurrentScreen() == boot; t += step) {
      game->Tick();
      if (game->GetCurrentScreen() == boot && boot->step >= 0 && boot->step <= 14 && seen[boot->step] == 0)
        seen[boot->step] = game->GameTime();
      host::headless::Advance(step);
    }
    ASSERT_EQ(ScreenTypeOf(game->GetCurrentScreen()), 0) << step;
    EXPECT_STREQ(ScreenName(game->GetCurrentScreen()), "CLanguageMenu") << step;
    EXPECT_GE(seen[9] - seen[1], 3000u) << step;    // the first logo
    EXPECT_GE(seen[11] - seen[9], 4000u) << step;   // the second logo
    EXPECT_GE(seen[13] - seen[11], 4000u) << step;  // the first notice
    EXPECT_GE(game->GameTime() - start, 15000u) << step;
    // Each wait and each loading step may overshoot by one tick.
    EXPECT_LT(game->GameTime() - start, 15000u + 10 * step) << step;
    EXPECT_EQ(game->profile->language, 0);  // the boot texts in English
  }
}

TEST_F(DemoGameFixture, ASavedLanguageLeadsToTheTitleInThatLanguage) {
  game->profile->language = 2;
  game->profile->sound = 1;
  auto* boot = new CBootScreen;
  boot->SetOwner(game);
  game->PushScreen(boot);
  RunWhileOnTop(boot, 50, 30000);
  EXPECT_TRUE(game->GetCurrentScreen()->IsType(SCREEN_TITLE));
  EXPECT_EQ(game->stringTable->language, 2);
  EXPECT_EQ(game->soundManager->volume.load(), 200);
  EXPECT_STREQ(GetText(1213), "Touchez pour jouer");
}

TEST_F(DemoGameFixture, AMissingSoundFileEndsOnTheMemoryFullScreen) {
  std::filesystem::remove(folder.Path("sounds.bar"));
  auto* boot = new CBootScreen;
  boot->SetOwner(game);
  game->PushScreen(boot);
  RunWhileOnTop(boot, 50, 1000);
  EXPECT_EQ(game->GetCurrentScreen(), reinterpret_cast<CScreen*>(game->memoryFullScreen));
}

TEST_F(DemoGameFixture, MissingDataFilesAreNamedInOrder) {
  EXPECT_EQ(FindMissingDataFile(), nullptr);
  std::filesystem::remove(folder.Path("bbms.bar"));
  std::filesystem::remove(folder.Path("textureslib.bar"));
  EXPECT_STREQ(FindMissingDataFile(), "bbms.bar");
  EXPECT_TRUE(ReportMissingDataFile());
  EXPECT_NE(host::headless::DebugText().find("\"bbms.bar\" is missing"), std::string::npos);
}

TEST_F(DemoGameFixture, TitlePromptShowsForOneAndAHalfSecondsOfEveryTwo) {
  auto* title = new CTitleScreen;
  title->SetOwner(game);
  game->PushScreen(title);
  int shown = 0, ticks = 0;
  for (uint32_t t = 0; t < 8000; t += 10) {
    game->Tick();
    if (t >= 2000 && title->state == 2) {
      ++ticks;
      shown += title->PromptVisible();
    }
    host::headless::Advance(10);
  }
  ASSERT_EQ(ticks, 600);
  EXPECT_NEAR(shown, 450, 3);
  EXPECT_LE(title->blinkFrame, 14);
}

TEST_F(DemoGameFixture, TheStartKeyDuringTheMusicGivesNoSelectSound) {
  CSoundManager* sound = game->soundManager;
  ASSERT_EQ(sound->LoadSounds(), 0);
  sound->volume = 200;
  sound->soundOn = 1;
  for (bool musicPlaying : {true, false}) {
    game->PopAllScreens();
    sound->StopAll();
    sound->ApplyRequests();
    if (musicPlaying) sound->Play(kTitleMusic);
    sound->ApplyRequests();
    ASSERT_EQ(sound->IsPlaying(kTitleMusic) != 0, musicPlaying);
    auto* title = new CTitleScreen;
    title->SetOwner(game);
    game->PushScreen(title);
    title->OnItemActivated(0, 0);
    EXPECT_TRUE(game->GetCurrentScreen()->IsType(SCREEN_MAIN_MENU));
    // Without the music the select sound is asked for, but the main menu's
    // first render stops every channel before starting the music, so the
    // request is already a stop when the hand-over returns.
    EXPECT_NE(sound->Channel(kSoundMenuSelect)->requested.load(), SOUND_PLAY);
    EXPECT_TRUE(sound->Channel(kTitleMusic)->requested.load() == SOUND_PLAY);
  }
}

// --- the HUD -------------------------------------------------------------------

TEST_F(DemoGameFixture, HealthGaugeKeepsAnyHealthVisible) {
  CActorPlayer hero;
  hero.maxHealth = 100;
  game->world->hero = &hero;
  const struct {
    int32_t health, gauge;
  } cases[] = {{1, 5}, {0, 0}, {100, 120}, {50, 60}, {4, 5}, {5, 6}, {-10, -12}};
  for (const auto& c : cases) {
    hero.health = c.health;
    game->UpdateHealthGauge();
    EXPECT_EQ(game->healthGauge, c.gauge) << c.health;
  }
  hero.health = 60;
  game->lossFlash = game->gainFlash = 0;
  game->UpdateHealthGauge();
  EXPECT_EQ(game->gainFlash, 16);
  hero.health = 30;
  game->UpdateHealthGauge();
  EXPECT_EQ(game->lossFlash, 16);
  game->world->hero = nullptr;
}

TEST_F(DemoGameFixture, SwitchBannerSlidesInWaitsAndSlidesOut) {
  game->world->heroControlled = 1;
  game->StartSwitchBanner();
  EXPECT_TRUE(game->IsSwitchBannerActive());
  game->DrawSwitchBanner();
  EXPECT_EQ(game->bannerX, 600);
  int steps = 0;
  while (game->switchBannerState == 2) {
    game->DrawSwitchBanner();
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(game->bannerX, 270);
  game->DrawSwitchBanner();
  EXPECT_EQ(game->switchBannerState, 3);  // waits for a touch or the weapon key
  game->stylusDown = 1;
  game->DrawSwitchBanner();
  game->stylusDown = 0;
  ASSERT_EQ(game->switchBannerState, 4);
  steps = 0;
  while (game->switchBannerState == 4) {
    game->DrawSwitchBanner();
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(game->bannerX, -80);
  EXPECT_FALSE(game->IsSwitchBannerActive());
  EXPECT_EQ(game->companionControlsState, 3);  // the hero took control
  EXPECT_EQ(game->statusPanelState, 4);
}

TEST_F(DemoGameFixture, StatusPanelSwitchTakesTenFramesOutAndTenIn) {
  for (int32_t to : {3, 4}) {
    game->statusPanelState = to;
    game->DrawStatusPanel();
    int frames = 0;
    while (game->statusPanelState == to + 2 && frames < 100) {
      game->DrawStatusPanel();
      ++frames;
    }
    EXPECT_EQ(frames, 20) << to;
    EXPECT_EQ(game->statusPanelState, to == 3 ? 1 : 2);
    EXPECT_EQ(to == 3 ? game->companionPanelOffset : game->heroPanelOffset, 0);
    EXPECT_EQ(to == 3 ? game->heroPanelOffset : game->companionPanelOffset, -50);
  }
}

}  // namespace
