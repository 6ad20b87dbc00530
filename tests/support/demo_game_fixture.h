// A game object on the headless phone over the demo data set, with a frame
// buffer and an empty screen stack.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/level_files.h"
#include "tests/support/run_save.h"
#include "tests/support/shared_demo_data.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_data.h"
#include "world/world.h"

class DemoGameFixture : public GameFixture {
 protected:
  static constexpr uint32_t kPhoneFrameMs = 62;

  void SetUp() override {
    for (const tools::DemoFile& file : SharedDemoData()) folder.Write(file.name, file.bytes);
    GameFixture::SetUp();
    ASSERT_TRUE(game->CreateFrameBuffer());
    game->PopAllScreens();
  }
  // Ticks every `step` ms until the top screen is no longer `screen` or
  // `limit` ms have passed; the game time at the change.
  uint32_t RunWhileOnTop(CScreen* screen, uint32_t step, uint32_t limit) {
    for (uint32_t t = 0; t < limit && game->GetCurrentScreen() == screen; t += step) {
      game->Tick();
      host::headless::Advance(step);
    }
    return game->GameTime();
  }

  // Selects the build and makes the game's frame for it.
  void SelectBuildFrame(const build::Settings& settings) {
    ASSERT_TRUE(build::Select(settings));
    GameFree(game->FrameBuffer());
    game->UseFrameBuffer(nullptr);
    ASSERT_TRUE(game->CreateFrameBuffer());
  }

  // Game ticks at the phone's pace.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->Tick();
      host::headless::Advance(kPhoneFrameMs);
    }
  }

  // Sets up the demo chapter's level as the loading screen does, stage by
  // stage; the test unloads it.
  void SetUpDemoLevel(int32_t chapter, int32_t level) {
    CWorld* world = game->World();
    BootWorldLibraries(world);
    game->SetChapter(chapter);
    game->SetLevel(level);
    ASSERT_EQ(game->LoadChapterData(chapter), 0);
    world->Unload(0);
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevelData(level, s), 0) << s;
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevel(s), 0) << s;
  }

  // The running level's hero put at (x, y, z) in level units, as a script
  // puts him.
  void PlaceHero(int32_t x, int32_t y, int32_t z) {
    CActorPlayer* hero = Inside(*game->World()).hero;
    Inside(*hero).x = x;
    Inside(*hero).y = y;
    Inside(*hero).z = z;
    Inside(hero).physPos[0] = x * 65536 / 100;
    Inside(hero).physPos[1] = y * 65536 / 100;
    Inside(hero).physPos[2] = z * 65536 / 100;
  }

  TestDataFolder folder;
};
