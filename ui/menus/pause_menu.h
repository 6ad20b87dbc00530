// The in-game pause menu: resume, restart, help, sound, back to the menu and
// quit. It freezes the game's sounds while it is open.
#pragma once

#include "core/text_ids.h"
#include "ui/menus/fade_menu.h"
#include "ui/menus/sound_setting.h"

enum PauseMenuText : int32_t {
  TEXT_RESUME = texts::kTextResume,
  TEXT_RESTART = texts::kTextRestartLevel,
  TEXT_PAUSE_HELP = texts::kTextHelp,
  TEXT_BACK_TO_MENU = texts::kTextMainMenu,
  TEXT_PAUSE_QUIT = texts::kTextQuit,
  TEXT_PAUSE_TITLE = texts::kTextPausedTitle,
};

class CPauseMenu : public CFadeMenu {
 public:
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void PressZone(int32_t id, int32_t onPress) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;
  // Leaves the menu and play goes on.
  void OnBack() override;

  void LayoutItems();

  int32_t visibleRows = 0;
  // Opening the menu paused the sound devices; its first update restarts
  // them.
  bool DevicesPaused() const { return devicesPaused; }

 private:
  bool devicesPaused = false;
};
