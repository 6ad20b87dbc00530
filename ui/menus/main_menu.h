// The main menu: continue, new game, level select, options, help, records,
// credits and quit, in a scrolling window under the title.
#pragma once

#include "core/build_settings.h"
#include "core/text_ids.h"
#include "ui/menus/fade_menu.h"

constexpr int32_t kMainMenuItems = 8;

enum MainMenuText : int32_t {
  TEXT_CONTINUE = texts::kTextContinue,
  TEXT_NEW_GAME = texts::kTextNewGame,
  TEXT_LEVEL_SELECT = texts::kTextLevels,
  TEXT_OPTIONS = texts::kTextOptions,
  TEXT_HELP = texts::kTextHelp,
  TEXT_RECORDS = texts::kTextRecords,
  TEXT_CREDITS = texts::kTextCreditsRow,
  TEXT_QUIT = texts::kTextQuit,
  TEXT_MAIN_TITLE = texts::kTextMainMenu,
};

class CMainMenu : public CFadeMenu {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_MAIN_MENU; }
  int32_t OnEnter() override;
  void Update() override;
  void Render() override;
  void OnResume() override;
  void PressZone(int32_t id, int32_t onPress) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void FocusPrevious() override;
  void FocusNext() override;
  void OnBack() override {}  // the main menu has nowhere to go back to

  // Places the rows of the window (every render does).
  void LayoutItems();

  int32_t mainItemCount = kMainMenuItems;
  // Heights of the scroll arrows at the last render (-1 hidden or none).
  int32_t upArrowY = -1;
  int32_t downArrowY = -1;
};
