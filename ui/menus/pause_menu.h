// The in-game pause menu: resume, restart, help, sound, back to the menu and
// quit. It freezes the game's sounds while it is open.
#pragma once

#include "ui/menus/fade_menu.h"

class CUiGame;

enum PauseMenuText : int32_t {
  TEXT_RESUME = 1073,
  TEXT_RESTART = 1074,
  TEXT_PAUSE_HELP = 1069,
  TEXT_SOUND = 1043,
  TEXT_SOUND_ON = 1044,
  TEXT_SOUND_OFF = 1045,
  TEXT_BACK_TO_MENU = 1077,
  TEXT_PAUSE_QUIT = 1078,
  TEXT_PAUSE_TITLE = 13,
};

// Set while opening the menu has paused the sound devices; its first update
// restarts them.
extern uint8_t g_devicesPaused;

// Draws the sound item ("Sound On" / "Sound Off") centred at (x, y) in the
// given font bank.
void DrawSoundSetting(int32_t fontBank, int32_t x, int32_t y);
// Switches the sound off (every sound stops) or on (the selection sound
// plays), at once; the setting goes into the profile and the save image.
void ToggleSound(CUiGame* game);

class CPauseMenu : public CFadeMenu {
 public:
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void OnZonePressed(int32_t id, int32_t onPress) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;
  // Leaves the menu and play goes on.
  void OnBack() override;

  void LayoutItems();

  int32_t visibleRows = 0;
};
