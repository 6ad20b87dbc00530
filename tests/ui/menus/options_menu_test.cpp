// The options menu: its sound switch, the way back with the settings save
// (only the settings bytes of a stored saved game change), and the language
// choice that saves only a new language.
#include "ui/menus/options_menu.h"

#include <gtest/gtest.h>

#include "core/profile.h"
#include "core/save_data.h"
#include "sound/sound_manager.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/saving_screen.h"
#include "world/world.h"

namespace {

// "data.sav": magic (4), CRC-32 (4), then the payload: 6 bytes of its own
// header, then the save data: the 8-byte section header and the profile
// record, whose bytes 41 to 44 are difficulty, control scheme, language and
// sound.
constexpr size_t kFileCrc = 4;
constexpr size_t kFileData = 8 + 6;
constexpr size_t kSettingsInData = 8 + 41;

class OptionsMenuTest : public MenuFixture {
 protected:
  COptionsMenu* Open() {
    ClearStack();
    Push(new CMainMenu);
    auto* menu = Push(new COptionsMenu);
    game->Tick();  // opening -> active
    EXPECT_EQ(menu->phase, FADE_ACTIVE);
    return menu;
  }
};

TEST_F(OptionsMenuTest, ItemsAndZonesAsListed) {
  COptionsMenu* menu = Open();
  ASSERT_EQ(menu->itemCount, 3);
  EXPECT_EQ(menu->items[0].id, 1043);
  EXPECT_EQ(menu->items[1].id, 1056);
  EXPECT_EQ(menu->items[2].id, 1066);
  EXPECT_EQ(ScreenTypeOf(menu), SCREEN_OPTIONS);
  // Rows of 40 and 5 apart, centred: (320 - 45 x 3 + 5) / 2 = 95.
  const TouchZone* first = menu->FindZone(1043);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x0, 30);
  EXPECT_EQ(first->y0, 95);
  EXPECT_EQ(first->x1 - first->x0 + 1, 486);
  EXPECT_EQ(menu->FindZone(1066)->y0, 185);
  EXPECT_NE(menu->FindZone(ZONE_SOFTKEY_BACK), nullptr);
}

TEST_F(OptionsMenuTest, LeavingWithASavedGameChangesOnlyTheSettingsBytes) {
  StoreSavedGame(3, 1, 300);
  ASSERT_EQ(game->SaveData()->WriteFile(), kSaveOk);
  const tools::Bytes before = folder.ReadAll("data.sav");
  ASSERT_EQ(before.size(), kFileData + 8 + kProfileRecordSize + 300);

  COptionsMenu* menu = Open();
  Inside(*game->World()).nextChapter = 1;  // the world now stands elsewhere: not saved
  Inside(*game->World()).nextLevel = 0;
  game->Profile()->difficulty = 2;
  game->SetControlScheme(8);
  game->Profile()->language = 3;
  game->Profile()->sound = 200;
  Touch(menu, ZONE_SOFTKEY_BACK);
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  EXPECT_EQ(ScreenTypeOf(game->GetPreviousScreen()), SCREEN_MAIN_MENU);
  EXPECT_EQ(game->TopScreenIndex(), 1);
  game->Tick();  // the saving screen writes and leaves
  EXPECT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);

  const tools::Bytes after = folder.ReadAll("data.sav");
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    const bool crc = i >= kFileCrc && i < kFileCrc + 4;
    const bool settings = i >= kFileData + kSettingsInData && i < kFileData + kSettingsInData + 4;
    if (!crc && !settings) EXPECT_EQ(after[i], before[i]) << "byte " << i;
  }
  EXPECT_EQ(after[kFileData + kSettingsInData + 0], 2);    // difficulty
  EXPECT_EQ(after[kFileData + kSettingsInData + 1], 8);    // control scheme
  EXPECT_EQ(after[kFileData + kSettingsInData + 2], 3);    // language
  EXPECT_EQ(after[kFileData + kSettingsInData + 3], 200);  // sound
}

TEST_F(OptionsMenuTest, LeavingWithoutSaveDataWritesHeaderAndProfile) {
  game->SaveData()->Clear();
  Inside(*game->World()).nextChapter = 2;
  Inside(*game->World()).nextLevel = 1;
  COptionsMenu* menu = Open();
  Tap(GAME_ACTION_MENU_BACK);
  (void)menu;  // gone with the whole stack
  ASSERT_NE(dynamic_cast<CSavingScreen*>(Top()), nullptr);
  game->Tick();
  const tools::Bytes file = folder.ReadAll("data.sav");
  // Header and profile, and a checkpoint's three end markers.
  ASSERT_EQ(file.size(), kFileData + 8 + kProfileRecordSize + 12);
  EXPECT_EQ(file[kFileData + 4], 1);  // level
  EXPECT_EQ(file[kFileData + 5], 2);  // chapter
}

TEST_F(OptionsMenuTest, WithSavingOffTheSettingsReachOnlyTheImage) {
  StoreSavedGame(3, 1, 10);
  game->StopSaving();
  COptionsMenu* menu = Open();
  game->Profile()->language = 4;
  menu->OnBack();
  EXPECT_EQ(game->TopScreenIndex(), 0);
  EXPECT_EQ(ScreenTypeOf(Top()), SCREEN_MAIN_MENU);
  EXPECT_FALSE(folder.Exists("data.sav"));
  EXPECT_EQ(game->SaveData()->GetDataStream()->base[kSettingsInData + 2], 4);
  EXPECT_EQ(game->SaveData()->GetRecordLength(0), 8 + kProfileRecordSize + 10);
}

TEST_F(OptionsMenuTest, SoundOffStopsEverythingAndOnPlaysTheSelectionSound) {
  LoadSounds();
  COptionsMenu* menu = Open();
  CSoundManager* sound = game->SoundManager();
  sound->Play(SND_MENU_MUSIC);
  Touch(menu, 1043);
  EXPECT_EQ(sound->soundOn, 0);
  EXPECT_EQ(sound->volume, 0);
  EXPECT_TRUE(sound->IsSilent());
  EXPECT_EQ(game->Profile()->sound, 0);
  Touch(menu, 1043);
  EXPECT_EQ(sound->soundOn, 1);
  EXPECT_EQ(sound->volume, 200);
  EXPECT_FALSE(sound->IsSilent());
  EXPECT_EQ(menu->phase, FADE_ACTIVE);  // at once, without the flash
}

TEST_F(OptionsMenuTest, BackIsReadOnlyWhileActive) {
  COptionsMenu* menu = Open();
  Touch(menu, 1066);  // the erase item flashes
  ASSERT_EQ(menu->phase, FADE_CONFIRMING);
  Touch(menu, ZONE_SOFTKEY_BACK);
  EXPECT_EQ(Top(), menu);
  Tap(GAME_ACTION_MENU_BACK);
  EXPECT_EQ(Top(), menu);
  Ticks(8);  // the flash ends; the question opens
  EXPECT_NE(dynamic_cast<CEraseDataDialog*>(Top()), nullptr);
}

TEST_F(OptionsMenuTest, ChoosingTheCurrentLanguageSavesNothing) {
  COptionsMenu* menu = Open();
  Touch(menu, 1056);
  Ticks(9);
  auto* languages = dynamic_cast<CLanguageMenu*>(Top());
  ASSERT_NE(languages, nullptr);
  languages->focus = game->Profile()->language = 0;
  languages->OnItemActivated(0, 0);
  EXPECT_FALSE(folder.Exists("data.sav"));
  languages->focus = 2;
  languages->OnItemActivated(2, 0);
  EXPECT_TRUE(folder.Exists("data.sav"));
}

TEST_F(OptionsMenuTest, WithoutItemsNothingIsLaidOutOrDrawn) {
  ClearStack();
  Push(new CMainMenu);
  auto* menu = new COptionsMenu;
  menu->SetOwner(game);
  ASSERT_TRUE(menu->ReserveZones(9));
  GameAllocFailAfter(0);
  EXPECT_EQ(menu->OnEnter(), -1);
  GameAllocFailAfter(-1);
  EXPECT_EQ(menu->itemCount, 0);
  menu->phase = FADE_ACTIVE;
  menu->Render();
  menu->OnResume();
  delete menu;
}

}  // namespace
