/*
 * Options menu with three rows: sound, language and erase data. OnEnter builds the items and
 * zones, and OnResume centres the rows; Render draws them on the shared menu header. Choosing a
 * row goes through the fade menu's phases before the next screen is pushed, and leaving the menu
 * saves the settings around a stack rebuilt from the main menu.
 */
#include "ui/menus/options_menu.h"

#include "core/string_table.h"
#include "host/file.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/language_menu.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/menu_save.h"
#include "ui/menus/sound_setting.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"

namespace {

constexpr int32_t kOptionTexts[] = {TEXT_OPTION_SOUND, TEXT_OPTION_LANGUAGE, TEXT_OPTION_ERASE};
constexpr int32_t kOptionCount = 3;
// Zones reserved for the three rows, the soft keys and any other zones the menu adds.
constexpr int32_t kOptionZones = 9;

}  // namespace

int32_t COptionsMenu::OnEnter() {
  if (!ReserveZones(kOptionZones)) return -11;
  if (AllocItems(kOptionCount) != 0) return -1;
  for (int32_t i = 0; i < kOptionCount; ++i)
    items[i] = MenuItem{kOptionTexts[i], 0, 0, GetText(kOptionTexts[i])};
  focus = 0;
  for (int32_t i = 0; i < kOptionCount; ++i) AddZone(items[i].id, 0, 0, 0, 0);
  if (!AddSoftKeyZones(-1, ZONE_SOFTKEY_BACK) || FindZone(ZONE_SOFTKEY_BACK) == nullptr) return -20;
  OnResume();
  return 0;
}

void COptionsMenu::OnResume() {
  // The texts are read again because the language may have changed while the language menu was on
  // top.
  focus = 0;
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i) items[i].text = GetText(items[i].id);
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  // The block of rows is centred vertically, each row h + 5 below the last. For example, with h
  // 60, three items and a frame 480 tall, y = (480 - 195 + 5) >> 1 = 145, giving rows at 145, 210
  // and 275.
  int32_t y = (build::FrameHeight() - (h + 5) * itemCount + 5) >> 1;
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i, y += h + 5)
    SetRowZone(*this, items[i].id, (build::FrameWidth() - 480) / 2, y, 486, h);
  CFadeMenu::OnResume();
}

void COptionsMenu::Render() {
  PlayMenuMusic(game, false);
  const int32_t spacing = BeginMenuRender(game, TEXT_OPTIONS_TITLE);
  if (phase == FADE_ACTIVE || phase == FADE_CONFIRMING) {
    for (int32_t i = 0; items != nullptr && i < itemCount; ++i) {
      const TouchZone* zone = FindZone(items[i].id);
      if (zone == nullptr) continue;
      const int32_t cy = zone->y0 + ((zone->y1 - zone->y0 + 1) >> 1);
      const bool focused = i == focus;
      // Every row except sound draws its own text.
      if (items[i].id != TEXT_OPTION_SOUND) {
        DrawMenuRow(game, items[i].text, cy, cy - 1, focused, flashCounter);
        continue;
      }
      // The sound row says whether the sound is on.
      DrawMenuRow(game, nullptr, cy, cy - 1, focused, flashCounter);
      // The sound setting flashes by the same rule DrawMenuRow applies to a focused text.
      if (!focused || flashCounter == 0 || flashCounter == 2 || flashCounter == 4)
        DrawSoundSetting(focused ? kBankFocusFont : kBankItemFont, build::FrameWidth() / 2, cy - 1);
    }
    game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  }
  EndMenuRender(game, spacing);
}

void COptionsMenu::OnZoneReleased(int32_t id, TouchZone* zone) {
  ReleaseInActivePhase(*this, id, zone);
}

// Sound toggles at once, in any phase. Language and erase are handled twice: in the active phase
// the fade menu takes the choice, and a later call in the chosen phase pushes the next screen.
void COptionsMenu::OnItemActivated(int32_t id, uint32_t flags) {
  CUiGame* g = game;
  switch (id) {
    case TEXT_OPTION_SOUND:
      if (g->SoundManager() != nullptr && !g->SoundManager()->soundOn) host::DebugPrint("option menu\n");
      ToggleSound(g);
      return;
    case TEXT_OPTION_LANGUAGE:
    case TEXT_OPTION_ERASE:
      if (phase == FADE_ACTIVE) {
        CFadeMenu::OnItemActivated(id, flags);
      } else if (phase == FADE_CHOSEN) {
        if (id == TEXT_OPTION_LANGUAGE)
          g->PushScreen(new CLanguageMenu(0));
        else
          g->PushScreen(new CEraseDataDialog);
      }
      return;
    default:
      return;
  }
}

// The game is kept in a local because this menu is destroyed by ReturnToMainMenu. The settings are
// prepared before that, and the saving screen is pushed after it so that it sits above the new
// main menu.
void COptionsMenu::OnBack() {
  CUiGame* g = game;
  const SettingsSave step = PrepareSettingsSave(g);
  ReturnToMainMenu(g, MAIN_MENU_ANEW);  // this menu is gone now
  // The saving screen writes the file on its first update, after the restore.
  if (step.writable && g->SavingEnabled()) g->PushScreen(new CSavingScreen(0));
  FinishSettingsSave(step);
}
