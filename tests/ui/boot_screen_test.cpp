// The boot screen's minimum times and endings, the title prompt, and the HUD
// overlay's gauge, banner and panel switch, on the demo data set.
#include "ui/boot_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/data_path.h"
#include "core/game/game.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "sound/sound_manager.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "ui/screen.h"
#include "ui/title_screen.h"
#include "ui/touch_images.h"
#include "world/world.h"

namespace {

TEST_F(DemoGameFixture, FirstRunShowsLogosAndNoticesForTheirTimesThenAsksTheLanguage) {
  struct Run {
    uint32_t step;
    uint32_t startTime;  // game time when the boot starts
  };
  // The last run starts 4 s before the tick count wraps: the waits still hold.
  for (Run run : {Run{10, 0}, Run{230, 0}, Run{10, 0xFFFFFFFFu - 4000}}) {
    const uint32_t step = run.step;
    if (run.startTime != 0) game->SetClockBase(static_cast<uint32_t>(host::GetTickCount() - run.startTime));
    game->PopAllScreens();
    game->Profile()->language = kLanguageNotChosen;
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
    EXPECT_EQ(game->Profile()->language, 0);  // the boot texts in English
  }
}

TEST_F(DemoGameFixture, ASavedLanguageLeadsToTheTitleInThatLanguage) {
  game->Profile()->language = 2;
  game->Profile()->sound = 1;
  auto* boot = new CBootScreen;
  boot->SetOwner(game);
  game->PushScreen(boot);
  RunWhileOnTop(boot, 50, 30000);
  EXPECT_TRUE(game->GetCurrentScreen()->IsType(SCREEN_TITLE));
  EXPECT_EQ(game->StringTable()->language, 2);
  EXPECT_EQ(game->SoundManager()->volume.load(), 200);
  EXPECT_STREQ(GetText(1213), "Touchez pour continuer");
}

// The first run's language question, answered with the language the boot
// already shows (English): the answer is saved all the same, so the next
// start goes straight to the title; and with no sound setting saved yet the
// sound follows the phone's volume, and is saved with it.
TEST_F(DemoGameFixture, TheFirstRunKeepsItsAnswerAndTakesTheSoundFromThePhone) {
  // "data.sav": 8 bytes of file header, 6 of the payload's own, the 8-byte
  // section header, then the profile, whose bytes 41 to 44 hold the
  // difficulty, the control scheme, the language and the sound.
  constexpr size_t kLanguageInFile = 14 + 8 + 43, kSoundInFile = kLanguageInFile + 1;
  struct Case {
    host::DWORD phoneVolume;
    uint8_t soundOn;
    int32_t volume;
  };
  for (Case c : {Case{0xFFFFFFFFu, 1, 200}, Case{0, 0, 0}}) {
    host::headless::SetSystemVolume(c.phoneVolume);
    game->PopAllScreens();
    game->Profile()->language = kLanguageNotChosen;
    auto* boot = new CBootScreen;
    boot->SetOwner(game);
    game->PushScreen(boot);
    RunWhileOnTop(boot, 50, 30000);
    auto* languages = dynamic_cast<CMenuScreen*>(game->GetCurrentScreen());
    ASSERT_STREQ(ScreenName(languages), "CLanguageMenu");
    ASSERT_EQ(languages->focus, 0);
    languages->OnItemActivated(0, 0);
    EXPECT_TRUE(game->GetCurrentScreen()->IsType(SCREEN_TITLE));
    EXPECT_EQ(game->SoundManager()->soundOn, c.soundOn);
    EXPECT_EQ(game->SoundManager()->volume.load(), c.volume);
    ASSERT_TRUE(folder.Exists("data.sav"));
    const tools::Bytes file = folder.ReadAll("data.sav");
    ASSERT_GT(file.size(), kSoundInFile);
    EXPECT_EQ(file[kLanguageInFile], 0);
    EXPECT_EQ(file[kSoundInFile], c.volume);
  }
  host::headless::SetSystemVolume(0xFFFFFFFFu);
}

// The program checks for its data files before start-up and names a missing
// one (below); a boot that still meets a missing file takes the memory-full
// screen.
TEST_F(DemoGameFixture, AMissingSoundFileEndsOnTheMemoryFullScreen) {
  std::filesystem::remove(folder.Path("sounds.bar"));
  auto* boot = new CBootScreen;
  boot->SetOwner(game);
  game->PushScreen(boot);
  RunWhileOnTop(boot, 50, 1000);
  EXPECT_EQ(game->GetCurrentScreen(), reinterpret_cast<CScreen*>(game->MemoryFullScreen()));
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

// The select sound is asked for only when the title music is not playing.
// With the music really playing on its device the main menu keeps it (it
// stops nothing), so a select request would still stand after the hand-over
// and would reach a device at the sound thread's next pass.
TEST_F(DemoGameFixture, TheStartKeyDuringTheMusicGivesNoSelectSound) {
  CSoundManager* sound = game->SoundManager();
  ASSERT_EQ(sound->LoadSounds(), 0);
  sound->volume = 200;
  sound->soundOn = 1;
  auto writes = [&](SoundId id) {
    int n = 0;
    for (const auto& call : host::headless::WaveCallsOf(sound->Channel(id)->device))
      n += call.kind == host::headless::WaveCall::Write;
    return n;
  };
  for (bool musicPlaying : {true, false}) {
    SCOPED_TRACE(musicPlaying);
    game->PopAllScreens();
    sound->StopAll();
    sound->ApplyRequests();
    if (musicPlaying) sound->Play(kTitleMusic);
    sound->ApplyRequests();
    ASSERT_EQ(sound->IsPlaying(kTitleMusic) != 0, musicPlaying);
    auto* title = new CTitleScreen;
    title->SetOwner(game);
    game->PushScreen(title);
    host::headless::ClearLogs();
    title->OnItemActivated(0, 0);
    EXPECT_TRUE(game->GetCurrentScreen()->IsType(SCREEN_MAIN_MENU));
    EXPECT_NE(sound->Channel(SFX_MENU_SELECT)->requested.load(), SOUND_PLAY);
    EXPECT_EQ(sound->Channel(kTitleMusic)->requested.load(), SOUND_PLAY);
    sound->ApplyRequests();  // the sound thread's pass
    EXPECT_EQ(writes(SFX_MENU_SELECT), 0);
    // The music plays on: while it played nothing restarted it; without it,
    // the main menu started it.
    EXPECT_EQ(writes(kTitleMusic), musicPlaying ? 0 : 1);
    EXPECT_TRUE(sound->IsPlaying(kTitleMusic));
  }
}

// --- the HUD -------------------------------------------------------------------

TEST_F(DemoGameFixture, HealthGaugeKeepsAnyHealthVisible) {
  CActorPlayer hero;
  Inside(hero).maxHealth = 100;
  Inside(*game->World()).hero = &hero;
  const struct {
    int32_t health, gauge;
  } cases[] = {{1, 5}, {0, 0}, {100, 120}, {50, 60}, {4, 5}, {5, 6}, {-10, -12}};
  for (const auto& c : cases) {
    Inside(hero).health = c.health;
    game->World()->UpdateHealthGauge();
    EXPECT_EQ(game->HealthGauge(), c.gauge) << c.health;
  }
  Inside(hero).health = 60;
  InsideGame(*game).lossFlash = InsideGame(*game).gainFlash = 0;
  game->World()->UpdateHealthGauge();
  EXPECT_EQ(game->GainFlash(), 16);
  Inside(hero).health = 30;
  game->World()->UpdateHealthGauge();
  EXPECT_EQ(game->LossFlash(), 16);
  Inside(*game->World()).hero = nullptr;
}

TEST_F(DemoGameFixture, SwitchBannerSlidesInWaitsAndSlidesOut) {
  Inside(*game->World()).heroControlled = 1;
  game->StartSwitchBanner();
  EXPECT_TRUE(game->IsSwitchBannerActive());
  game->DrawSwitchBanner();
  EXPECT_EQ(game->BannerX(), 600);
  int steps = 0;
  while (game->SwitchBanner() == kBannerEntering) {
    game->DrawSwitchBanner();
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(game->BannerX(), 270);
  // At rest it names the hero alone for 8 frames (half a second at the
  // phone's pace), then asks for a touch or the weapon key, which it takes
  // once its "Tap to go on" has shown for half a second: 9 frames of 62 ms.
  for (int frame = 0; frame < 8 + 9 + 1; ++frame) {
    game->DrawSwitchBanner();
    host::headless::Advance(kPhoneFrameMs);
  }
  EXPECT_EQ(game->SwitchBanner(), kBannerAtRest);
  game->SetStylusDown(true);
  game->DrawSwitchBanner();
  game->SetStylusDown(false);
  ASSERT_EQ(game->SwitchBanner(), kBannerLeaving);
  steps = 0;
  while (game->SwitchBanner() == kBannerLeaving) {
    game->DrawSwitchBanner();
    ++steps;
  }
  EXPECT_EQ(steps, 7);
  EXPECT_EQ(game->BannerX(), -80);
  EXPECT_FALSE(game->IsSwitchBannerActive());
  EXPECT_EQ(game->CompanionControls(), kCompanionControlsLeaving);  // the hero took control
  EXPECT_EQ(game->StatusPanel(), kPanelToHero);
}

// A player's presses meant for play (a blow struck, a chain of sword taps,
// the pad held) as the banner comes never take it away unread: at rest it
// shows the name alone for 8 frames, then its "Tap to go on", and only a
// touch or the weapon key begun once that prompt has shown for half a second
// (from its first drawn frame) answers it. The pause key, though one of the
// weapon's keys, never does: it opens the pause menu over the banner. Each
// case: the stylus down (S) or up (-), the weapon key (W) or the pause key
// (P) pressed in the frames from its start, 62 ms apart, and the frame
// (counted from 0, the start) that answers it, or -1.
TEST_F(DemoGameFixture, SwitchBannerIsAnsweredOnlyOnceItsPromptHasShownAndByAFreshPress) {
  struct Case {
    const char* what;
    std::string frames;
    int answered;
  };
  // Frames 0 to 7 slide it in (it rests from frame 8), 8 to 15 show the
  // name alone; from frame 16 it asks for the tap, and it has asked for half
  // a second at frame 25 (9 frames, 558 ms): a press of frame 26 or later,
  // begun since, answers it.
  const std::string asking(16, '-'), asked(26, '-');
  const auto repeat = [](const std::string& part, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) whole += part;
    return whole;
  };
  const Case cases[] = {
      {"a touch as it first asks", asking + "S", -1},
      {"a touch as it first asks, held on", asking + std::string(14, 'S'), -1},
      {"a touch once it has asked half a second", asked + "S", 26},
      {"a touch held from before it came", std::string(40, 'S'), -1},
      {"held from before, lifted once it asked, touched again", std::string(18, 'S') + "--------S", 26},
      {"taps in the moment it shows the name", "----------S-S-S-S-S-S-SS", -1},
      {"a tap in that moment still held as it asks", "----------------------SSSS", -1},
      {"the weapon key in that moment", "-------WWW--W----W---W-", -1},
      {"the weapon key as it first asks", asking + "W", -1},
      {"the weapon key in its first half second", asking + "-W--W---W", -1},
      {"the weapon key once it has asked half a second", asked + "W", 26},
      {"the pause key once it has asked", asked + "P-P---P", -1},
      {"a finger's stream of blows", repeat("SSS--", 8), 30},
      {"a hand's chain of sword taps", repeat("SSS---", 7), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Inside(*game->World()).heroControlled = 1;
    game->SetStylusDown(false);
    game->StartSwitchBanner();
    int answered = -1;
    for (size_t frame = 0; frame < c.frames.size() && answered < 0; ++frame) {
      game->SetStylusDown(c.frames[frame] == 'S');
      const uint32_t key = c.frames[frame] == 'W' ? KEY_5 : c.frames[frame] == 'P' ? KEY_SOFT_LEFT : 0;
      if (key != 0) game->PressAction(key);
      game->UpdateInput();
      game->DrawSwitchBanner();
      if (key != 0) game->ReleaseAction(key);
      if (game->SwitchBanner() == kBannerLeaving) answered = static_cast<int>(frame);
      host::headless::Advance(kPhoneFrameMs);
    }
    EXPECT_EQ(answered, c.answered);
    game->SetStylusDown(false);
    game->SetSwitchBanner(kBannerNone);
  }
}

// Back from the background (the Pause key, the window left), the prompt
// asks for its half second again from its first frame drawn after the
// return: the click that brought the game back, a touch a moment after, or
// the weapon key then, does not answer it.
TEST_F(DemoGameFixture, SwitchBannerPromptShowsItsHalfSecondAgainAfterTheBackground) {
  Inside(*game->World()).heroControlled = 0;
  game->SetStylusDown(false);
  game->StartSwitchBanner();
  // In, the name alone, and its prompt asking for a second.
  for (int frame = 0; frame < 8 + 8 + 16; ++frame) {
    game->UpdateInput();
    game->DrawSwitchBanner();
    host::headless::Advance(kPhoneFrameMs);
  }
  ASSERT_EQ(game->SwitchBanner(), kBannerAtRest);
  game->Pause(0);
  host::headless::Advance(3000);
  game->Resume(0);
  // The return's frames: a touch down at once, then the weapon key.
  const std::string frames = "SSS---W--S";
  for (char f : frames) {
    game->SetStylusDown(f == 'S');
    if (f == 'W') game->PressAction(KEY_5);
    game->UpdateInput();
    game->DrawSwitchBanner();
    if (f == 'W') game->ReleaseAction(KEY_5);
    EXPECT_EQ(game->SwitchBanner(), kBannerAtRest) << "a press " << f << " soon after the return";
    host::headless::Advance(kPhoneFrameMs);
  }
  // Half a second from the prompt's first frame after the return, a touch
  // begun then answers it.
  game->SetStylusDown(false);
  for (int frame = 0; frame < 2 && game->SwitchBanner() == kBannerAtRest; ++frame) {
    game->UpdateInput();
    game->DrawSwitchBanner();
    host::headless::Advance(kPhoneFrameMs);
  }
  game->SetStylusDown(true);
  game->UpdateInput();
  game->DrawSwitchBanner();
  game->SetStylusDown(false);
  EXPECT_EQ(game->SwitchBanner(), kBannerLeaving);
  game->SetSwitchBanner(kBannerNone);
}

// Once the banner asks, a look at it finds "Tap to go on" more often than
// not: in any second (16 frames at the phone's pace) of its asking, the
// prompt is drawn in at least 8 frames, in every build.
TEST_F(DemoGameFixture, SwitchBannerPromptShowsAtLeastHalfOfEverySecond) {
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    SCOPED_TRACE(settings->frameWidth);
    SelectBuildFrame(*settings);
    const int32_t W = build::FrameWidth();
    const int32_t promptY = build::FrameHeight() - settings->bannerPromptLift;
    Inside(*game->World()).heroControlled = 0;
    game->SetStylusDown(false);
    game->StartSwitchBanner();
    // In, then the name alone.
    for (int frame = 0; frame < 8 + 8; ++frame) game->DrawSwitchBanner();
    ASSERT_EQ(game->SwitchBanner(), kBannerAtRest);
    std::vector<int> shown;
    for (int frame = 0; frame < 64; ++frame) {
      std::fill(game->FrameBuffer(), game->FrameBuffer() + W * build::FrameHeight(), uint16_t{0});
      game->DrawSwitchBanner();
      bool drawn = false;
      for (int32_t y = promptY - 6; y <= promptY + 6; ++y)
        for (int32_t x = W / 4; x < W * 3 / 4; ++x) drawn = drawn || game->FrameBuffer()[y * W + x] != 0;
      shown.push_back(drawn ? 1 : 0);
    }
    ASSERT_EQ(game->SwitchBanner(), kBannerAtRest);
    for (size_t first = 0; first + 16 <= shown.size(); ++first) {
      int count = 0;
      for (size_t k = first; k < first + 16; ++k) count += shown[k];
      EXPECT_GE(count, 8) << "the second from frame " << first;
    }
    game->SetSwitchBanner(kBannerNone);
  }
  SelectBuildFrame(build::kPlain);
}

// The buttons turn with the panel: while the panels slide, the hero's
// panel in sight never stands over the Lady's buttons, nor hers over his,
// though her controls' own machine asks for her buttons throughout.
TEST_F(DemoGameFixture, StatusPanelSlideNeverShowsOnePanelOverTheOthersButtons) {
  for (int32_t to : {kPanelToCompanion, kPanelToHero}) {
    SCOPED_TRACE(to);
    game->SetStatusPanel(to);
    for (int frame = 0; frame < 25; ++frame) {
      g_heroButtons = 0;  // as her controls leave it each frame before the panel
      game->DrawStatusPanel();
      const bool heroInSight = game->HeroPanelOffset() > game->CompanionPanelOffset();
      const bool herInSight = game->CompanionPanelOffset() > game->HeroPanelOffset();
      if (heroInSight) EXPECT_EQ(g_heroButtons, 1) << "frame " << frame;
      if (herInSight) EXPECT_EQ(g_heroButtons, 0) << "frame " << frame;
    }
  }
}

TEST_F(DemoGameFixture, StatusPanelSwitchTakesTenFramesOutAndTenIn) {
  for (int32_t to : {kPanelToCompanion, kPanelToHero}) {
    const bool toHer = to == kPanelToCompanion;
    game->SetStatusPanel(to);
    game->DrawStatusPanel();
    int frames = 0;
    while (game->StatusPanel() == (toHer ? kPanelSlidingToCompanion : kPanelSlidingToHero) && frames < 100) {
      game->DrawStatusPanel();
      ++frames;
    }
    EXPECT_EQ(frames, 20) << to;
    EXPECT_EQ(game->StatusPanel(), toHer ? kPanelCompanion : kPanelHero);
    EXPECT_EQ(toHer ? game->CompanionPanelOffset() : game->HeroPanelOffset(), 0);
    EXPECT_EQ(toHer ? game->HeroPanelOffset() : game->CompanionPanelOffset(), -50);
  }
}

// --- the stylus builds: the sound question before the title -----------------------

class StylusBootTest : public DemoGameFixture, public ::testing::WithParamInterface<const build::Settings*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build::Select(*GetParam()));
    DemoGameFixture::SetUp();
  }
  void TearDown() override {
    DemoGameFixture::TearDown();
    build::Select(build::kPlain);
  }
  CBootScreen* Boot() {
    auto* boot = new CBootScreen;
    boot->SetOwner(game);
    game->PushScreen(boot);
    return boot;
  }
};

// With the language chosen the boot ends on the question, in that language,
// the profile's sound setting not applied: the sounds are loaded at volume
// 200 and stay off until the answer.
TEST_P(StylusBootTest, ASavedLanguageLeadsToTheSoundQuestion) {
  game->Profile()->language = 1;
  game->Profile()->sound = 200;
  CBootScreen* boot = Boot();
  RunWhileOnTop(boot, 50, 30000);
  EXPECT_STREQ(ScreenName(game->GetCurrentScreen()), "CSoundQuestionDialog");
  EXPECT_EQ(game->TopScreenIndex(), 0);  // in the boot screen's place
  EXPECT_EQ(game->StringTable()->language, 1);
  EXPECT_STREQ(GetText(6), "Mit Ton spielen?");
  EXPECT_EQ(game->SoundManager()->volume.load(), 200);
  EXPECT_EQ(game->SoundManager()->soundOn, 0);
}

// The first run asks the language first; the language chosen, the question
// takes the language menu's place.
TEST_P(StylusBootTest, TheFirstRunAsksTheLanguageThenTheSound) {
  game->Profile()->language = kLanguageNotChosen;
  CBootScreen* boot = Boot();
  RunWhileOnTop(boot, 50, 30000);
  CScreen* languages = game->GetCurrentScreen();
  ASSERT_STREQ(ScreenName(languages), "CLanguageMenu");
  static_cast<CMenuScreen*>(languages)->OnItemActivated(0, 0);
  EXPECT_STREQ(ScreenName(game->GetCurrentScreen()), "CSoundQuestionDialog");
}

INSTANTIATE_TEST_SUITE_P(StylusBuilds, StylusBootTest, ::testing::Values(&build::kWide, &build::kPortrait),
                         [](const auto& info) {
                           return std::string(info.param == &build::kWide ? "Wide" : "Portrait");
                         });

}  // namespace
