// The sound setting, a row of both the options and the pause menu: its text
// and its switch.
#pragma once

#include <cstdint>

#include "core/text_ids.h"

class CUiGame;

enum SoundSettingText : int32_t {
  TEXT_SOUND = texts::kTextSound,
  TEXT_SOUND_ON = texts::kTextOn,
  TEXT_SOUND_OFF = texts::kTextOff,
};

// Draws the sound item ("Sound On" / "Sound Off") centred at (x, y) in the
// given font bank.
void DrawSoundSetting(int32_t fontBank, int32_t x, int32_t y);
// Switches the sound off (every sound stops) or on (the selection sound
// plays), at once; the setting goes into the profile and the save image.
void ToggleSound(CUiGame* game);
