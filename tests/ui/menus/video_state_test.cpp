// The cut-scene screen: the recorded request, the speakers' portraits, the
// skip as the only way on, and the game-complete screen back to the menus.
#include "ui/menus/video_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/profile.h"
#include "core/string_table.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu.h"
#include "ui/saving_screen.h"
#include "world/world.h"

namespace {

class VideoStateTest : public MenuFixture {
 protected:
  // Puts the video where play was, over a main menu, with chapter 1, level 1 just finished and
  // nextChapter as the position that follows; 255 takes the game-complete road instead.
  CVideoState* Open(int32_t nextChapter) {
    ClearStack();
    mainMenu = Push(new CMainMenu);
    PushProbe("play", SCREEN_GAMEPLAY);
    game->SetChapter(1);
    game->SetLevel(1);
    Inside(*game->World()).nextChapter = nextChapter;
    Inside(*game->World()).nextLevel = 0;
    auto* screen = new CVideoState("intro", 7, 8);
    game->ReplaceScreen(screen);
    return screen;
  }
  CMainMenu* mainMenu = nullptr;
};

TEST_F(VideoStateTest, SpeakerPortraitsByChapterAndLevel) {
  struct Case {
    int32_t chapter, level;
    uint16_t slots[3];
  };
  const Case cases[] = {
      {1, 2, {49, 52, 41}},         {13, 0, {70, 49, 0xFFFF}},
      {13, 5, {70, 49, 0xFFFF}},    {8, 3, {0xFFFF, 0xFFFF, 0xFFFF}},
      {2, 1, {59, 0xFFFF, 0xFFFF}},
  };
  for (const Case& c : cases) {
    // The slots start at 1, 2, 3, so each case shows that all three are written, including any
    // that end up as 0xFFFF.
    uint16_t slots[3] = {1, 2, 3};
    SpeakerPortraits(CutSceneEvents(c.chapter, c.level), slots);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(slots[i], c.slots[i]) << c.chapter << "," << c.level << " slot " << i;
  }
}

TEST_F(VideoStateTest, TheRequestIsRecordedAndCancelledWithTheScreen) {
  CVideoState* screen = Open(2);
  EXPECT_EQ(ScreenTypeOf(screen), SCREEN_VIDEO);
  EXPECT_EQ(game->VideoStateNow(), kVideoAsked);
  EXPECT_STREQ(game->VideoName(), "intro.mp4");
  EXPECT_EQ(game->HudMark(0), 59);  // chapter 1, level 1: the other list
  ASSERT_NE(screen->video, nullptr);
  // The 240 x 176 video is centred on the 540 x 320 screen, at x = 150, y = 72.
  EXPECT_EQ(screen->video->x, (540 - 240) / 2);
  EXPECT_EQ(screen->video->y, (320 - 176) / 2);
  EXPECT_EQ(screen->video->frameRate, 20);
  game->PopScreen();
  EXPECT_EQ(game->VideoStateNow(), kVideoNone);
}

TEST_F(VideoStateTest, OnlyTheSkipEndsItThenTheNextLevelLoads) {
  CVideoState* screen = Open(2);
  // Two hundred ticks pass without the video ending on its own; only the block action, the skip,
  // moves on.
  Ticks(200);
  EXPECT_EQ(Top(), screen);
  EXPECT_EQ(screen->drawFlags, 6u);
  Tap(GAME_ACTION_BLOCK);
  EXPECT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->Chapter(), 2);
  EXPECT_EQ(game->Level(), 0);
  // The profile's furthest position stays at the finished 1, 1, not at the chapter 2, level 0 that
  // is being loaded.
  EXPECT_EQ(game->Profile()->furthestChapter, 1);
  EXPECT_EQ(game->Profile()->furthestLevel, 1);
}

TEST_F(VideoStateTest, AfterTheLastLevelTheGameCompleteScreenLeadsToTheMainMenuBelow) {
  Open(255);
  game->Tick();  // the video screen shows
  Tap(GAME_ACTION_BLOCK);
  auto* complete = dynamic_cast<CGameCompleteScreen*>(Top());
  ASSERT_NE(complete, nullptr);
  Ticks(5);
  EXPECT_EQ(Top(), complete);
  // The focus is moved elsewhere first, so reading 1 afterwards shows that the tap puts it back on
  // New game.
  mainMenu->SetFocus(4);
  complete->OnZoneReleased(-1, nullptr);  // any tap
  EXPECT_NE(game->Profile()->unlockMask & kUnlockCompletedBit, 0u);
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  EXPECT_EQ(game->GetPreviousScreen(), mainMenu);
  EXPECT_EQ(mainMenu->focus, 1);
}

// The game-complete screen draws the video screen's picture (the black
// video area, 240 x 176 in the middle) with its line in it, every frame.
TEST_F(VideoStateTest, TheGameCompleteScreenShowsItsLineInTheVideoArea) {
  ClearStack();
  mainMenu = Push(new CMainMenu);
  auto* complete = Push(new CGameCompleteScreen);
  // The video area's top is 72. The corner check reads pixel (74, 152) and the bottom-right check
  // reads (247, 389); masking with 0x7FFF ignores each pixel's top bit.
  const int32_t top = (320 - 176) / 2;
  for (int frame = 0; frame < 2; ++frame) {
    // Each frame starts from a buffer filled with 0x7FFF, so a 0 proves the screen drew that pixel
    // on that frame, and two frames show it draws them every frame.
    std::fill_n(game->FrameBuffer(), 540 * 320, 0x7FFF);
    game->Tick();
    ASSERT_EQ(Top(), complete);
    EXPECT_EQ(game->FrameBuffer()[(top + 2) * 540 + 150 + 2] & 0x7FFF, 0) << "the video area's corner";
    EXPECT_EQ(game->FrameBuffer()[(top + 175) * 540 + 389] & 0x7FFF, 0);
    bool lit = false;  // the line, in the area's middle rows
    // Rows 140 to 179 lie inside the area's rows 72 to 247, and columns 150 to 389 span its full
    // width.
    for (int32_t y = 140; y < 180; ++y)
      for (int32_t x = 150; x < 390; ++x) lit = lit || (game->FrameBuffer()[y * 540 + x] & 0x7FFF) != 0;
    EXPECT_TRUE(lit) << "the line";
  }
  EXPECT_STREQ(GetText(TEXT_GAME_COMPLETE), "t1214");
}

TEST_F(VideoStateTest, WithoutAMainMenuANewOneIsBuiltAndSavingOffPushesNothing) {
  ClearStack();
  game->StopSaving();
  auto* complete = new CGameCompleteScreen;
  game->PushScreen(complete);
  game->Tick();  // it shows
  // With no main menu below, the change-weapon action leaves a newly built main menu alone on the
  // stack with New game focused; with saving off, no saving screen is pushed first.
  Tap(GAME_ACTION_CHANGE_WEAPON);
  EXPECT_EQ(game->TopScreenIndex(), 0);
  ASSERT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);
  EXPECT_EQ(static_cast<CMenuScreen*>(Top())->focus, 1);
}

}  // namespace
