// The road from the first screen to the main menu: the save file, the first
// run's language question, the title and the main menu.
#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "tests/support/shared_demo_data.h"
#include "tests/ui/menus/menu_fixture.h"
#include "tools/demo/demo_data.h"
#include "tools/save_file_writer.h"
#include "ui/boot_screen.h"
#include "ui/menus/boot_state.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/main_menu.h"
#include "ui/saving_screen.h"
#include "ui/title_screen.h"
#include "world/world.h"

namespace {

class BootRoadTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // The boot screen's libraries, sprites and sounds; the menu texts stay.
    for (const tools::DemoFile& file : SharedDemoData())
      if (file.name.size() < 4 || file.name.compare(file.name.size() - 4, 4, ".bar") != 0 ||
          file.name.size() > 6)
        folder.Write(file.name, file.bytes);
  }
  // Runs the boot screen through its logos and notices until it hands over.
  void FinishBoot() {
    CScreen* boot = Top();
    for (uint32_t t = 0; t < 30000 && Top() == boot; t += 10) {
      game->Tick();
      host::headless::Advance(10);
    }
  }
};

TEST_F(BootRoadTest, WithoutASaveFileAFreshOneIsWrittenAndTheFirstRunReachesTheMainMenu) {
  ASSERT_FALSE(folder.Exists("data.sav"));
  auto* boot = dynamic_cast<CBootState*>(Top());
  ASSERT_NE(boot, nullptr);
  game->Tick();
  EXPECT_EQ(boot->state, BOOT_SAVE_READ);
  EXPECT_EQ(boot->readResult, -102);
  // The fresh file comes before the logos.
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  game->Tick();
  EXPECT_TRUE(folder.Exists("data.sav"));
  EXPECT_EQ(Top(), boot);
  game->Tick();
  ASSERT_NE(dynamic_cast<CBootScreen*>(Top()), nullptr);
  FinishBoot();
  // No language yet: the first run asks for one; back is refused.
  auto* languages = dynamic_cast<CLanguageMenu*>(Top());
  ASSERT_NE(languages, nullptr);
  EXPECT_EQ(languages->firstRun, 1);
  EXPECT_EQ(languages->focus, 0);
  Ticks(2);
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), languages);
  Tap(GAME_ACTION_MENU_DOWN);
  Tap(GAME_ACTION_MENU_SELECT);
  EXPECT_EQ(game->Profile()->language, 1);
  EXPECT_EQ(game->StringTable()->language, 1);
  ASSERT_NE(dynamic_cast<CTitleScreen*>(Top()), nullptr);
  Ticks(2);  // the title stops the sounds, then waits for the start key
  Tap(GAME_ACTION_BLOCK);
  CScreen* top = Top();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(ScreenTypeOf(top), SCREEN_MAIN_MENU);
  auto* menu = static_cast<CMainMenu*>(top);
  // No saved game: Continue takes no row, the focus is on New game.
  EXPECT_EQ(menu->items[0].flags, kMenuItemDisabled);
  int32_t enabled = 0;
  for (int32_t i = 0; i < menu->itemCount; ++i) enabled += (menu->items[i].flags & kMenuItemDisabled) == 0;
  EXPECT_EQ(enabled, 7);
  EXPECT_EQ(menu->items[menu->focus].id, TEXT_NEW_GAME);
  EXPECT_EQ(game->ScreenAt(0), boot);  // the boot state stays at the bottom
}

TEST_F(BootRoadTest, ASavedProfileIsReadAndALanguageChosenBeforeLeadsToTheTitle) {
  game->Profile()->language = 2;
  game->Profile()->difficulty = 1;
  ASSERT_EQ(game->World()->SaveProgress(), 1);
  ASSERT_EQ(game->SaveData()->WriteFile(), 0);
  game->Profile()->language = kLanguageNotChosen;
  game->Profile()->difficulty = 0;
  // What a save cut off in the last run left beside the file goes at start.
  folder.Write("data.sav.tmp", {'N', '=', 'Z', ' ', 9});
  auto* boot = dynamic_cast<CBootState*>(Top());
  ASSERT_NE(boot, nullptr);
  game->Tick();
  EXPECT_EQ(boot->readResult, 0);
  EXPECT_FALSE(folder.Exists("data.sav.tmp"));
  EXPECT_EQ(game->Profile()->language, 2);
  ASSERT_NE(dynamic_cast<CBootScreen*>(Top()), nullptr);
  FinishBoot();
  EXPECT_NE(dynamic_cast<CTitleScreen*>(Top()), nullptr);
  EXPECT_EQ(game->StringTable()->language, 2);
}

TEST_F(BootRoadTest, ADamagedSaveFileIsKeptAsideAndReplaced) {
  folder.Write("data.sav", {'N', '=', 'Z', ' ', 1, 2, 3});
  game->Tick();
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  game->Tick();
  EXPECT_TRUE(folder.Exists("data.sav.bad"));
  EXPECT_EQ(folder.ReadAll("data.sav.bad").size(), 7u);
  EXPECT_GT(folder.ReadAll("data.sav").size(), 7u);
}

// A damaged save that cannot be set aside stays as it is: the game goes on
// to its logos without saving over it.
TEST_F(BootRoadTest, ADamagedSaveThatCannotBeKeptAsideIsNotOverwritten) {
  const tools::Bytes damaged = {'N', '=', 'Z', ' ', 1, 2, 3};
  folder.Write("data.sav", damaged);
  host::headless::FailFileWrites("data.sav.bad");
  for (int spare = 1; spare <= 9; ++spare)
    host::headless::FailFileWrites("data.sav.bad" + std::to_string(spare));
  ::testing::internal::CaptureStderr();
  game->Tick();
  (void)::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(game->SavingEnabled());
  ASSERT_NE(dynamic_cast<CBootScreen*>(Top()), nullptr);
  FinishBoot();
  EXPECT_EQ(folder.ReadAll("data.sav"), damaged);
}

TEST_F(BootRoadTest, WithSavingOffNoFileIsWrittenAndTheLogosFollowAtOnce) {
  game->StopSaving();
  game->Tick();
  EXPECT_NE(dynamic_cast<CBootScreen*>(Top()), nullptr);
  EXPECT_FALSE(folder.Exists("data.sav"));
}

}  // namespace
