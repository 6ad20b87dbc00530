// A save file that cannot be written for a while, on the game's own wiring:
// the demo's first level played through the game's ticks, the gameplay
// screen on the stack, the level's own checkpoint zone and exit. The player
// is told, saving stays on, and the saves that follow keep everything.
#include <gtest/gtest.h>

#include <string>

#include "core/build_settings.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "tests/support/demo_game_fixture.h"
#include "ui/gameplay_screen.h"
#include "ui/menus/results_screen.h"
#include "ui/message_screens.h"
#include "world/world.h"

namespace {

class SaveFailureRoad : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    ASSERT_GE(game->LoadSpriteBanks(), 0);
    ASSERT_EQ(game->LoadDefaultTexts(), 0);
  }
  void TearDown() override {
    game->world->Unload(0);
    DemoGameFixture::TearDown();
  }
  CScreen* Top() const { return game->GetCurrentScreen(); }
  // Frames until the top screen is of type T (at most `limit`); null if never.
  template <class T>
  T* FramesUntil(int limit) {
    for (int i = 0; i < limit && dynamic_cast<T*>(Top()) == nullptr; ++i) Frames(1);
    return dynamic_cast<T*>(Top());
  }
  // The saved section's header as "data.sav" holds it now: level, chapter,
  // full and header-only bytes.
  std::string SavedHeader() {
    if (game->saveData->ReadFile() != kSaveOk) return "unreadable";
    const uint8_t* d = game->saveData->GetDataStream()->base;
    return std::to_string(d[4]) + " " + std::to_string(d[5]) + " " + std::to_string(d[6]) + " " +
           std::to_string(d[7]);
  }
};

TEST_F(SaveFailureRoad, ACheckpointThatCannotBeWrittenIsToldAndTheLaterSavesKeepEverything) {
  SetUpDemoLevel(1, 0);
  auto* play = new CGameplayScreen(1);
  game->PushScreen(play);
  Frames(3);
  ASSERT_EQ(Top(), play);
  ASSERT_FALSE(folder.Exists("data.sav"));

  // The level's checkpoint past the block: its write and the retry are refused.
  host::headless::FailNextFileWrites("data.sav.tmp", 2);
  PlaceHero(710, 0, 0);
  ::testing::internal::CaptureStderr();
  auto* told = FramesUntil<CSaveFailedScreen>(3);
  const std::string console = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(told, nullptr);
  EXPECT_NE(console.find("data.sav\" could not be written"), std::string::npos) << console;
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_EQ(game->savingEnabled, 1);
  // The language pack's text, centred on a black frame.
  EXPECT_STREQ(told->text, "Saving failed.");
  Frames(1);
  const int W = build::FrameWidth(), H = build::FrameHeight();
  int ink = 0, inkOffMiddle = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool drawn = (game->frameBuffer[y * W + x] & 0x7FFF) != 0;
      ink += drawn ? 1 : 0;
      inkOffMiddle += drawn && (y < H / 2 - 20 || y > H / 2 + 20 || x < W / 4 || x > 3 * W / 4) ? 1 : 0;
    }
  EXPECT_GT(ink, 50);
  EXPECT_EQ(inkOffMiddle, 0);

  // Play goes on by itself after 2.5 s.
  const uint32_t shownAt = told->shownAt;
  EXPECT_LE(RunWhileOnTop(told, kPhoneFrameMs, 10000) - shownAt, 2500 + 2 * kPhoneFrameMs);
  ASSERT_EQ(Top(), play);

  // The next checkpoint the level asks for (as its script does) is written,
  // with the running level in it.
  ASSERT_EQ(game->world->SaveScriptCheckpoint(false, 0), 1);
  Frames(1);
  EXPECT_EQ(Top(), play);
  EXPECT_EQ(SavedHeader(), "0 1 1 0");

  // The level finished: the results screen's save leads Continue to the
  // next level.
  PlaceHero(1150, -3500, 100);
  ASSERT_NE(FramesUntil<CResultsScreen>(400), nullptr);
  EXPECT_EQ(SavedHeader(), "1 1 0 1");
  EXPECT_TRUE(game->profile->HasSavedGame());
}

}  // namespace
