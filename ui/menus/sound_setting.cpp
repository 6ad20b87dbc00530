/*
 * Draws the sound row's text from the sound manager's on flag and flips that flag, with the volume
 * going to 0 or 200 to match; without a sound manager the row reads as off and the switch does
 * nothing.
 */
#include "ui/menus/sound_setting.h"

#include <cstdio>

#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/menu_rows.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"

namespace {

constexpr int32_t kSoundVolume = 200;

}  // namespace

void DrawSoundSetting(int32_t fontBank, int32_t x, int32_t y) {
  CUiGame* game = RunningUiGame();
  CSprite* font = MenuBank(game, fontBank);
  if (font == nullptr) return;
  const bool on = game->SoundManager() != nullptr && game->SoundManager()->soundOn != 0;
  char text[160];
  std::snprintf(text, sizeof text, "%s %s", GetText(TEXT_SOUND),
                GetText(on ? TEXT_SOUND_ON : TEXT_SOUND_OFF));
  font->DrawString(text, x, y, kAlignCentre | kAlignMiddle, 0);
}

void ToggleSound(CUiGame* game) {
  CSoundManager* sound = game->SoundManager();
  if (sound == nullptr) return;
  if (sound->soundOn) {
    sound->soundOn = 0;
    // Off: every sound stops first, then the zero volume goes to the channels.
    sound->StopAll();
    sound->volume = 0;
    sound->SetVolume();
  } else {
    sound->soundOn = 1;
    sound->volume = kSoundVolume;
    // On: the volume reaches the channels before the selection sound plays, so that sound is heard
    // at 200.
    sound->SetVolume();
    sound->Play(SFX_MENU_SELECT);
  }
}
