// A save file that cannot be written for a while, on the game's own wiring:
// the demo's first level played through the game's ticks, the gameplay
// screen on the stack, the level's own checkpoint zone and exit. The player
// is told over the running level, play going on under the message, saving
// stays on, and the saves that follow keep everything.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "render/anim_instance.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_flow.h"
#include "ui/gameplay_screen.h"
#include "ui/menus/results_screen.h"
#include "ui/message_screens.h"
#include "world/world.h"

namespace {

// Frames of play recorded past the checkpoint: more than the message's
// 2.5 s (41 frames of 62 ms).
constexpr int kRecordedFrames = 60;
// The hero is put this far short of the checkpoint zone and runs into it
// with right held for this many frames, then lets go.
constexpr int32_t kShortOfCheckpoint = 60;
constexpr int kRunFrames = 12;

class SaveFailureRoad : public DemoGameFixture {
 protected:
  void SetUp() override {
    DemoGameFixture::SetUp();
    ASSERT_GE(game->LoadSpriteBanks(), 0);
    ASSERT_EQ(game->LoadDefaultTexts(), 0);
  }
  void TearDown() override {
    game->World()->Unload(0);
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
    if (game->SaveData()->ReadFile() != kSaveOk) return "unreadable";
    const uint8_t* d = game->SaveData()->GetDataStream()->base;
    return std::to_string(d[4]) + " " + std::to_string(d[5]) + " " + std::to_string(d[6]) + " " +
           std::to_string(d[7]);
  }

  // What a stretch of play leaves to compare, frame by frame: the hero's
  // place, state and animation, the picture, and whether the top screen was
  // still play.
  struct Stretch {
    std::vector<std::array<int32_t, 6>> hero;
    std::vector<std::vector<uint16_t>> pictures;
    std::vector<bool> playOnTop;
    std::string console;
  };

  // The demo's first level set up afresh with the same luck, play on the
  // stack, the hero put short of the level's checkpoint, where he runs in
  // and stops; the save file's next `refused` writes are refused.
  Stretch PlayIntoTheCheckpoint(int refused) {
    Stretch s;
    game->PopAllScreens();
    std::remove(folder.Path("data.sav").c_str());
    SetUpDemoLevel(1, 0);
    game->SeedRandom(1);
    play = new CGameplayScreen(1);
    game->PushScreen(play);
    Frames(3);
    host::headless::FailNextFileWrites("data.sav.tmp", refused);
    PlaceHero(tools::kDemoCheckpoint.x - tools::kDemoCheckpoint.halfX - kShortOfCheckpoint, 0, 0);
    const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0) & KEY_RIGHT;
    game->PressAction(right);
    ::testing::internal::CaptureStderr();
    const size_t pixels = static_cast<size_t>(build::FrameWidth()) * build::FrameHeight();
    for (int i = 0; i < kRecordedFrames; ++i) {
      if (i == kRunFrames) game->ReleaseAction(right);
      Frames(1);
      const CActorPlayer* hero = Inside(*game->World()).hero;
      s.hero.push_back({hero->X(), hero->Y(), hero->Z(), Inside(hero).state, CurrentAnimation(hero),
                        hero->Anim() != nullptr ? hero->Anim()->time : -1});
      s.pictures.emplace_back(game->FrameBuffer(), game->FrameBuffer() + pixels);
      s.playOnTop.push_back(Top() == play);
    }
    s.console = ::testing::internal::GetCapturedStderr();
    return s;
  }

  CGameplayScreen* play = nullptr;
};

// The same stretch of play twice: the save written, then the checkpoint's
// write and its retry refused. Play goes on under the message as if the
// save had worked: the hero's every frame is the same, and so is every
// picture but for the message, shown in the middle of the view for 2.5 s
// of play and then gone.
TEST_F(SaveFailureRoad, ACheckpointThatCannotBeWrittenIsToldOverTheRunningLevel) {
  const Stretch written = PlayIntoTheCheckpoint(0);
  ASSERT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(written.console.find("could not be written"), std::string::npos);
  const Stretch refused = PlayIntoTheCheckpoint(2);
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_NE(refused.console.find("data.sav\" could not be written"), std::string::npos) << refused.console;
  EXPECT_TRUE(game->SavingEnabled());

  const int W = build::FrameWidth(), H = build::FrameHeight();
  const auto inMiddle = [&](int x, int y) {
    return y >= H / 2 - 20 && y <= H / 2 + 20 && x >= W / 4 && x <= 3 * W / 4;
  };
  int firstTold = -1, lastTold = -1;
  for (int i = 0; i < kRecordedFrames; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(refused.playOnTop[i]);
    ASSERT_EQ(refused.hero[i], written.hero[i]);
    int drawnAround = 0, changedAround = 0, changedInMiddle = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint16_t was = written.pictures[i][y * W + x], is = refused.pictures[i][y * W + x];
        if (inMiddle(x, y)) {
          changedInMiddle += was != is ? 1 : 0;
        } else {
          changedAround += was != is ? 1 : 0;
          drawnAround += (was & 0x7FFF) != 0 ? 1 : 0;
        }
      }
    EXPECT_GT(drawnAround, W * H / 2);  // the view, not a black frame
    EXPECT_EQ(changedAround, 0);
    if (changedInMiddle > 50) {
      if (firstTold < 0) firstTold = i;
      lastTold = i;
    }
  }
  // Told as the hero comes into the zone, for 2.5 s of play.
  ASSERT_GE(firstTold, 0);
  EXPECT_LT(firstTold, kRunFrames);
  const int toldFrames = lastTold - firstTold + 1;
  EXPECT_LT((toldFrames - 1) * static_cast<int>(kPhoneFrameMs), 2500);
  EXPECT_GE(toldFrames * static_cast<int>(kPhoneFrameMs), 2500);

  // The next checkpoint the level asks for (as its script does) is written,
  // with the running level in it.
  ASSERT_EQ(game->World()->SaveScriptCheckpoint(false, 0), 1);
  Frames(1);
  EXPECT_EQ(Top(), play);
  EXPECT_EQ(SavedHeader(), "0 1 1 0");

  // The level finished: the results screen's save leads Continue to the
  // next level.
  PlaceHero(1150, -3500, 100);
  ASSERT_NE(FramesUntil<CResultsScreen>(400), nullptr);
  EXPECT_EQ(SavedHeader(), "1 1 0 1");
  EXPECT_TRUE(game->Profile()->HasSavedGame());
}

}  // namespace
