// The world's and the front end's view of the game object: the game object
// hands itself down to both, the front end hands the world its door on it,
// and a game without the door does nothing when the world asks and answers 0.
#include "world/world_game.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game/game.h"
#include "tests/support/game_test_access.h"
#include "ui/ui_game.h"

namespace {

class WorldGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    InsideGame(*game).topScreen = -1;
    SetRunningGame(game);
  }
  void TearDown() override {
    SetRunningGame(nullptr);
    std::free(game);
  }
  CGame* game = nullptr;
};

TEST_F(WorldGameTest, OperationsReachTheGameObject) {
  CWorldGame* world = game;
  CUiGame* ui = game;
  EXPECT_EQ(RunningWorldGame(), world);
  EXPECT_EQ(RunningUiGame(), ui);

  // One step of the game's generator from 5000: 5000 * 1664525 + 1013904223
  // = 746594631 (mod 2^32), whose top half 11392 falls inside 0..65535.
  game->SeedRandom(5000);
  EXPECT_EQ(world->Random(0, 0xFFFF), 11392);
  EXPECT_EQ(game->RandomState(), 746594631u);

  world->StartFade(1, -3, 4, 2);
  EXPECT_EQ(game->CurrentFade(), 1);
  EXPECT_EQ(game->FadeLevel(), -3);
  EXPECT_EQ(game->FadePeriod(), 4);
  EXPECT_EQ(InsideGame(*game).fadeNext, 2);

  // Chapters 0..2 hold 0, 2 and 2 levels: level 1 of chapter 3 is number 5.
  EXPECT_EQ(world->GetLevelNumber(3, 1), 5);
  EXPECT_EQ(ui->GetCurrentScreen(), nullptr);  // the stack is empty
}

TEST_F(WorldGameTest, TheWorldAsksTheFrontEndThroughTheDoorItWasHanded) {
  CWorldGame* world = game;
  ASSERT_NE(game->FrontEnd(), nullptr);
  world->StartSwitchBanner();
  EXPECT_EQ(game->SwitchBanner(), kBannerAsked);
  EXPECT_TRUE(world->IsSwitchBannerActive());

  game->UseFrontEnd(nullptr);
  game->SetSwitchBanner(kBannerNone);
  world->StartSwitchBanner();
  EXPECT_EQ(game->SwitchBanner(), kBannerNone);
  EXPECT_FALSE(world->IsSwitchBannerActive());
  EXPECT_EQ(world->LoadSpriteBanks(), 0);

  SetRunningGame(nullptr);
  EXPECT_EQ(RunningWorldGame(), nullptr);
  EXPECT_EQ(RunningUiGame(), nullptr);
  SetRunningGame(game);
  EXPECT_EQ(RunningWorldGame(), world);
  EXPECT_NE(game->FrontEnd(), nullptr);
}

}  // namespace
