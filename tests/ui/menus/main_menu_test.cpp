// The main menu: its rows, the scroll window, focus moves without wrap, the
// flash of a choice, and quitting.
#include "ui/menus/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/profile.h"
#include "core/save_data.h"
#include "sound/sound_manager.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "tools/sounds_bar_writer.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/yes_no_dialog.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

class MainMenuTest : public MenuFixture {
 protected:
  // A main menu with all eight items enabled (or Continue off), active.
  CMainMenu* OpenMenu(bool canContinue) {
    ClearStack();
    Inside(*game->World()).nextChapter = canContinue ? 2 : 1;
    game->World()->SaveProgress();
    auto* menu = Push(new CMainMenu);
    game->Tick();  // opening -> active
    EXPECT_EQ(menu->phase, FADE_ACTIVE);
    return menu;
  }
  int32_t FocusId(CMainMenu* menu) const { return menu->items[menu->focus].id; }
};

TEST_F(MainMenuTest, FocusMovesWithoutWrapAndTheWindowScrolls) {
  CMainMenu* menu = OpenMenu(true);
  EXPECT_EQ(menu->items[0].flags, 0u);
  EXPECT_EQ(menu->focus, 0);
  // The first row's arrow is hidden; the down arrow shows.
  EXPECT_EQ(menu->upArrowY, -1);
  EXPECT_GT(menu->downArrowY, 0);
  Tap(GAME_ACTION_MENU_UP);
  EXPECT_EQ(menu->focus, 0);
  EXPECT_EQ(game->Context()->menuFirstRow, 0);
  for (int i = 1; i <= 4; ++i) {
    Tap(GAME_ACTION_MENU_DOWN);
    EXPECT_EQ(menu->focus, i);
    EXPECT_EQ(game->Context()->menuFirstRow, 0);
  }
  Tap(GAME_ACTION_MENU_DOWN);  // past the fifth row: the window moves by one
  EXPECT_EQ(menu->focus, 5);
  EXPECT_EQ(game->Context()->menuFirstRow, 1);
  EXPECT_GT(menu->upArrowY, 0);
  Tap(GAME_ACTION_MENU_DOWN);
  Tap(GAME_ACTION_MENU_DOWN);
  EXPECT_EQ(menu->focus, 7);
  EXPECT_EQ(game->Context()->menuFirstRow, 3);
  EXPECT_EQ(menu->downArrowY, -1);
  Tap(GAME_ACTION_MENU_DOWN);  // the last item: nothing moves
  EXPECT_EQ(menu->focus, 7);
  EXPECT_EQ(game->Context()->menuFirstRow, 3);
  // Five rows are laid out, from the first row on, 45 pixels apart; the
  // others have no zone.
  const TouchZone* quit = menu->FindZone(TEXT_QUIT);
  const TouchZone* first = menu->FindZone(TEXT_OPTIONS);
  EXPECT_EQ(quit->y0 - first->y0, 4 * (kTestRowHeight + 5));
  EXPECT_EQ(quit->x1 - quit->x0 + 1, 480);
  EXPECT_EQ(menu->FindZone(TEXT_LEVEL_SELECT)->x1, 0);
  // Back up to the top: the window follows.
  for (int i = 0; i < 7; ++i) Tap(GAME_ACTION_MENU_UP);
  EXPECT_EQ(menu->focus, 0);
  EXPECT_EQ(game->Context()->menuFirstRow, 0);
  // The main menu has nothing to go back to.
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), menu);
}

TEST_F(MainMenuTest, WithoutAGameToContinueSevenRowsFromNewGame) {
  CMainMenu* menu = OpenMenu(false);
  EXPECT_EQ(menu->items[0].flags, kMenuItemDisabled);
  EXPECT_EQ(FocusId(menu), TEXT_NEW_GAME);
  EXPECT_EQ(menu->FindZone(TEXT_CONTINUE)->x1, 0);  // no row
  Tap(GAME_ACTION_MENU_UP);                         // the disabled item is never focused
  EXPECT_EQ(FocusId(menu), TEXT_NEW_GAME);
  // A press on the disabled item is only recorded.
  menu->OnZonePressed(TEXT_CONTINUE, 1);
  EXPECT_EQ(menu->pressed, TEXT_CONTINUE);
  EXPECT_EQ(FocusId(menu), TEXT_NEW_GAME);
}

TEST_F(MainMenuTest, AChoiceFlashesForEightUpdatesThenActs) {
  CMainMenu* menu = OpenMenu(true);
  for (int i = 0; i < 4; ++i) Tap(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(FocusId(menu), TEXT_HELP);
  const TouchZone* row = menu->FindZone(TEXT_HELP);
  const int32_t y0 = row->y0, y1 = row->y1;
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(menu->phase, FADE_CONFIRMING);
  std::vector<int32_t> shown;
  EXPECT_TRUE(RowsDrawn(y0, y1));  // count 0
  // No backdrop is loaded here, so nothing covers the last frame: start each
  // update on black.
  auto clearFrame = [&] { std::fill_n(game->FrameBuffer(), build::FrameWidth() * build::FrameHeight(), 0); };
  for (int count = 1; count < 8; ++count) {
    clearFrame();
    game->Tick();
    ASSERT_EQ(menu->flashCounter, count);
    if (RowsDrawn(y0, y1)) shown.push_back(count);
    // Input is not read while the choice flashes.
    Press(GAME_ACTION_MENU_DOWN);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(FocusId(menu), TEXT_HELP);
  clearFrame();
  game->Tick();  // count 8: chosen, no rows drawn
  EXPECT_EQ(menu->phase, FADE_CHOSEN);
  EXPECT_FALSE(RowsDrawn(y0, y1));
  game->Tick();
  EXPECT_NE(dynamic_cast<CHelpMenu*>(Top()), nullptr);
  // Back from the help menu: the main menu opens again on its first item.
  game->Tick();
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), menu);
  EXPECT_EQ(menu->phase, FADE_OPENING);
  EXPECT_EQ(menu->focus, 0);
}

TEST_F(MainMenuTest, ATouchReleaseChoosesOnlyWhileActive) {
  CMainMenu* menu = OpenMenu(true);
  Touch(menu, TEXT_OPTIONS);
  EXPECT_EQ(FocusId(menu), TEXT_OPTIONS);
  EXPECT_EQ(menu->phase, FADE_CONFIRMING);
  // A press during the flash moves no focus: the chosen item's action runs.
  Touch(menu, TEXT_HELP);
  EXPECT_EQ(FocusId(menu), TEXT_OPTIONS);
  Ticks(9);
  EXPECT_NE(dynamic_cast<COptionsMenu*>(Top()), nullptr);
}

TEST_F(MainMenuTest, QuitYesEndsTheRunAfterSeventeenUpdatesAndSilenceAndSaves) {
  CMainMenu* menu = OpenMenu(true);
  for (int i = 0; i < 7; ++i) Tap(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(FocusId(menu), TEXT_QUIT);
  Tap(GAME_ACTION_MENU_SELECT);
  Ticks(9);
  auto* quit = dynamic_cast<CQuitDialog*>(Top());
  ASSERT_NE(quit, nullptr);
  game->SoundManager()->volume = 200;
  Touch(quit, TEXT_YES);
  EXPECT_EQ(quit->answerState, 0);
  EXPECT_EQ(game->SoundManager()->volume.load(), 0);
  Ticks(16);
  EXPECT_FALSE(game->QuitRequested());
  EXPECT_FALSE(folder.Exists("data.sav"));
  game->Tick();
  EXPECT_TRUE(game->QuitRequested());
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(Top(), menu);  // the written file popped the dialog
}

// Continue goes on from a saved checkpoint: the saved level is loaded with
// the checkpoint put over it (the world's mode 1), the save image left as it
// is for the load to read. A save of header and profile only, also one
// whose checkpoint flag is set without a level's state after the profile,
// starts the saved level afresh (mode 0).
TEST_F(MainMenuTest, ContinueGoesOnFromASavedCheckpoint) {
  struct Case {
    bool flag;
    int32_t levelBytes;
    int32_t mode;
  };
  for (const Case& c : {Case{true, 40, 1}, Case{true, 0, 0}, Case{false, 0, 0}}) {
    SCOPED_TRACE(c.levelBytes);
    CMainMenu* menu = OpenMenu(true);
    Inside(*game->World()).mode = 7;
    if (c.flag) {
      StoreSavedGame(3, 1, c.levelBytes);
    } else {
      Inside(*game->World()).nextChapter = 3;
      Inside(*game->World()).nextLevel = 1;
      ASSERT_EQ(game->World()->SaveProgress(), 1);
    }
    const int32_t length = game->SaveData()->GetRecordLength(0);
    Inside(*game->World()).nextChapter = 1;  // as the boot leaves it
    Inside(*game->World()).nextLevel = 0;
    menu->SetFocus(0);
    ASSERT_EQ(FocusId(menu), TEXT_CONTINUE);
    Tap(GAME_ACTION_MENU_SELECT);
    Ticks(9);
    EXPECT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
    EXPECT_EQ(game->Chapter(), 3);
    EXPECT_EQ(game->Level(), 1);
    EXPECT_EQ(game->Continuing(), 1u);
    EXPECT_EQ(Inside(*game->World()).mode, c.mode);
    EXPECT_EQ(Inside(*game->World()).nextChapter, 3);
    EXPECT_EQ(Inside(*game->World()).nextLevel, 1);
    if (c.mode == 1) {
      EXPECT_TRUE(game->Profile()->HasSavedCheckpoint());
      EXPECT_EQ(game->SaveData()->GetRecordLength(0), length);
    }
  }
}

// Retries counted in the play before (the last level's, left for this menu
// from its results) are not the continued level's: its results count its
// retries from none, with a checkpoint to go on from or without one.
TEST_F(MainMenuTest, ContinueCountsTheLevelsRetriesFromNone) {
  for (const int32_t levelBytes : {40, 0}) {
    SCOPED_TRACE(levelBytes);
    CMainMenu* menu = OpenMenu(true);
    StoreSavedGame(3, 1, levelBytes);
    game->Profile()->levelSpare = 3;
    menu->SetFocus(0);
    ASSERT_EQ(FocusId(menu), TEXT_CONTINUE);
    Tap(GAME_ACTION_MENU_SELECT);
    Ticks(9);
    ASSERT_NE(dynamic_cast<CLoadingScreen*>(Top()), nullptr);
    EXPECT_EQ(game->Profile()->levelSpare, 0u);
  }
}

// After Yes the quit dialog shows for 17 updates and then waits, on the
// virtual clock, until no sound is asked to play any more: a sound asked for
// again and again holds it until the requests end. Ticks come every 40 ms.
TEST_F(MainMenuTest, QuitWaitsForSilenceOnTheVirtualClock) {
  LoadSounds();
  CSoundManager* sound = game->SoundManager();
  constexpr uint64_t kTick = 40;
  struct Case {
    uint64_t soundUntil;  // ms after Yes
    uint64_t quitAt;
  };
  // Without a request the 17th update (at 16 ticks) acts; a request still
  // standing then is stopped and the dialog acts one update later; requests
  // made after that hold it until the first update that finds none.
  for (const Case& c : {Case{0, 16 * kTick}, Case{300, 17 * kTick}, Case{1000, 1000}, Case{1010, 1040}}) {
    SCOPED_TRACE(c.soundUntil);
    game->ClearQuitRequest();
    sound->volume = 200;
    CMainMenu* menu = OpenMenu(true);
    EXPECT_EQ(sound->Channel(SND_MENU_MUSIC)->requested.load(), SOUND_PLAY);  // the menu's music
    for (int i = 0; i < 7; ++i) Tap(GAME_ACTION_MENU_DOWN);
    Tap(GAME_ACTION_MENU_SELECT);
    Ticks(9);
    auto* quit = dynamic_cast<CQuitDialog*>(Top());
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(sound->IsSilent());  // the quit item stopped every sound
    sound->Play(SFX_MENU_MOVE);
    Touch(quit, TEXT_YES);
    EXPECT_TRUE(sound->IsSilent());  // so does Yes, and nothing more is heard
    EXPECT_EQ(sound->volume.load(), 0);
    // The phone's volume key may turn the sound up again while the dialog
    // counts down; sounds asked for then are waited for.
    sound->volume = 200;
    const uint64_t answered = host::headless::Now();
    uint64_t quitAt = 0;
    while (quitAt == 0 && host::headless::Now() - answered < 3000) {
      if (host::headless::Now() - answered < c.soundUntil) sound->Play(SFX_MENU_MOVE);
      game->Tick();
      if (game->QuitRequested()) quitAt = host::headless::Now() - answered;
      host::headless::Advance(kTick);
    }
    EXPECT_EQ(quitAt, c.quitAt);
    EXPECT_EQ(Top(), menu);  // the written file popped the dialog
  }
}

// The move sound comes with a move only: the arrow taps (the plain build's
// way of moving) at either end of the list move nothing and sound nothing.
TEST_F(MainMenuTest, TheMoveSoundOnlyWhenTheFocusMoves) {
  LoadSounds();
  CSoundManager* sound = game->SoundManager();
  CMainMenu* menu = OpenMenu(true);
  auto moveSounded = [&](auto give) {
    sound->StopAll();
    give();
    return sound->channels[SFX_MENU_MOVE]->requested.load() == SOUND_PLAY;
  };
  auto arrow = [&](int32_t zone) { return [menu, zone] { Touch(menu, zone); }; };
  EXPECT_FALSE(moveSounded(arrow(ZONE_ARROW_UP)));
  EXPECT_EQ(menu->focus, 0);
  for (int i = 1; i <= 7; ++i) EXPECT_TRUE(moveSounded(arrow(ZONE_ARROW_DOWN))) << i;
  EXPECT_EQ(menu->focus, 7);
  EXPECT_FALSE(moveSounded(arrow(ZONE_ARROW_DOWN)));
  EXPECT_EQ(menu->focus, 7);
}

TEST_F(MainMenuTest, TheScrollArrowsHideAtTheEndsOfTheFiveRowWindow) {
  // Rows 24 high: five rows and both arrows fit the frame.
  // Bank 11 with a 20 x 10 up arrow (frame 0) and down arrow (frame 1) in
  // colour 31, centred on their point.
  for (auto [bank, made] :
       {std::pair{11, BlockFrames(2, 20, 10, -10, -5, 31)}, std::pair{12, RowFrames(24)}}) {
    if (game->SpriteBanks()[bank] != nullptr) GameDelete(game->SpriteBanks()[bank]);
    game->SpriteBanks()[bank] = GameNew<CSprite>();
    ASSERT_EQ(LoadTestBank(folder, *game->SpriteBanks()[bank], made), 0);
  }
  CMainMenu* menu = OpenMenu(true);
  const int32_t cx = build::FrameWidth() / 2;
  // The arrow's colour at its centre column in rows y - 8 .. y + 8 (0 when
  // none is drawn); each update starts on black.
  auto arrowAt = [&](int32_t y) -> uint16_t {
    for (int32_t row = std::max(y - 8, 0); row <= y + 8 && row < build::FrameHeight(); ++row)
      if (uint16_t pixel = game->FrameBuffer()[row * build::FrameWidth() + cx] & 0x7FFF) return pixel;
    return 0;
  };
  // The first row of the arrow near y (-1 when none).
  auto arrowTop = [&](int32_t y) -> int32_t {
    for (int32_t row = std::max(y - 8, 0); row <= y + 8 && row < build::FrameHeight(); ++row)
      if (game->FrameBuffer()[row * build::FrameWidth() + cx] & 0x7FFF) return row;
    return -1;
  };
  auto step = [&](int action) {
    std::fill_n(game->FrameBuffer(), build::FrameWidth() * build::FrameHeight(), 0);
    Tap(action);
  };
  auto firstTop = [&] {
    int32_t shown[kMaxMenuItems];
    ShownRows(*menu, shown);
    return menu->FindZone(menu->items[shown[0]].id)->y0;
  };
  step(GAME_ACTION_MENU_UP);  // at the first item: only the down arrow
  const int32_t up = firstTop() - 20;
  const int32_t down = up + 20 + 5 * 24 + 4 * 5 + 20;
  EXPECT_EQ(menu->upArrowY, -1);
  EXPECT_EQ(menu->downArrowY, down);
  EXPECT_EQ(arrowAt(up), 0);
  const uint16_t lit = arrowAt(down);  // the up action lit only the up arrow
  EXPECT_NE(lit, 0);
  step(GAME_ACTION_MENU_DOWN);  // the down action lights the down arrow
  EXPECT_EQ(arrowAt(down), TestColour(31));
  EXPECT_NE(lit, TestColour(31));  // dimmed while not lit
  for (int i = 0; i < 3; ++i) step(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(menu->focus, 4);
  EXPECT_NE(arrowAt(up), 0);  // between the ends: both
  EXPECT_NE(arrowAt(down), 0);
  for (int i = 0; i < 3; ++i) step(GAME_ACTION_MENU_DOWN);
  ASSERT_EQ(menu->focus, 7);
  EXPECT_EQ(firstTop() - 20, up);  // the window moved, the rows stay in place
  EXPECT_EQ(menu->downArrowY, -1);
  EXPECT_EQ(arrowAt(down), 0);
  EXPECT_NE(arrowAt(up), 0);
  // The arrows bob by 0 to 3 pixels, the up arrow down and the down arrow up.
  for (int i = 0; i < 3; ++i) step(GAME_ACTION_MENU_UP);
  std::set<int32_t> bobs;
  for (int i = 0; i < 12; ++i) {
    std::fill_n(game->FrameBuffer(), build::FrameWidth() * build::FrameHeight(), 0);
    game->Tick();
    const int32_t upBob = arrowTop(up) - (up - 5);
    const int32_t downBob = (down - 5) - arrowTop(down);
    EXPECT_EQ(upBob, downBob);
    bobs.insert(upBob);
  }
  EXPECT_EQ(bobs, (std::set<int32_t>{0, 1, 2, 3}));
}

}  // namespace

// The landscape and portrait builds' settings run in this same test program:
// their main menus show all eight rows at once, with no scroll arrows.
TEST_F(MainMenuTest, EachBuildShowsItsOwnNumberOfRows) {
  struct Case {
    const build::Settings* settings;
    int32_t rows;
  };
  for (const Case& c : {Case{&build::kPlain, 5}, Case{&build::kWide, 8}, Case{&build::kPortrait, 8}}) {
    SCOPED_TRACE(c.settings->programName);
    ASSERT_TRUE(build::Select(*c.settings));
    CMainMenu* menu = OpenMenu(true);
    EXPECT_EQ(game->Context()->menuVisibleRows, c.rows);
    // With all eight items the down arrow shows unless every row fits.
    EXPECT_EQ(menu->downArrowY > 0, c.rows < kMainMenuItems);
  }
  build::Select(build::kPlain);
}
