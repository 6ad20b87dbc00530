#include "ui/menus/main_menu.h"

#include <algorithm>

#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_manager.h"
#include "ui/credits.h"
#include "ui/font.h"
#include "ui/menus/difficulty_menu.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/menu_save.h"
#include "ui/menus/options_menu.h"
#include "ui/menus/records_screen.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

constexpr int32_t kItemTexts[kMainMenuItems] = {TEXT_CONTINUE, TEXT_NEW_GAME, TEXT_LEVEL_SELECT, TEXT_OPTIONS,
                                                TEXT_HELP,     TEXT_RECORDS,  TEXT_CREDITS,      TEXT_QUIT};
constexpr int32_t kRowWidth = 480;
constexpr int32_t kArrowZoneWidth = 80;
int32_t ArrowZoneHeight() {
  return build::Current().smallMenus ? 40 : 60;
}
int32_t UpZoneAbove() {
  return build::Current().smallMenus ? 46 : 60;
}
int32_t DownZoneBelow() {
  return build::Current().smallMenus ? 7 : 0;
}

void SetContinueState(CMenuScreen& menu) {
  if (menu.items != nullptr) menu.items[0].flags = CanContinueGame(menu.game) ? 0 : kMenuItemDisabled;
}

// The saved game holds a checkpoint to go on from: its flag is set and the
// level's state follows the section header and the profile (a save that
// only names its level with the flag set holds none).
bool HasCheckpointToContinue(CUiGame* game) {
  constexpr int32_t kSectionHeaderBytes = 8;
  return game->Profile()->HasSavedCheckpoint() && game->SaveData() != nullptr &&
         game->SaveData()->GetRecordLength(0) > kSectionHeaderBytes + kProfileRecordSize;
}

}  // namespace

int32_t CMainMenu::OnEnter() {
  game->Context()->menuVisibleRows = build::Current().mainMenuRows;
  game->Context()->menuFirstRow = 0;
  if (AllocItems(kMainMenuItems) != 0) return -1;
  for (int32_t i = 0; i < kMainMenuItems; ++i) {
    items[i].id = kItemTexts[i];
    items[i].text = GetText(kItemTexts[i]);
  }
  SetContinueState(*this);
  for (int32_t i = 0; i < kMainMenuItems; ++i) AddZone(items[i].id, 0, 0, 0, 0);
  AddZone(ZONE_ARROW_UP, 0, 0, 0, 0);
  AddZone(ZONE_ARROW_DOWN, 0, 0, 0, 0);
  focus = FirstEnabledItem(*this);
  game->Context()->menuFirstRow = focus;
  Render();
  return 0;
}

void CMainMenu::OnResume() {
  game->Context()->menuVisibleRows = build::Current().mainMenuRows;
  game->Context()->menuFirstRow = 0;
  // The language may have changed meanwhile.
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i) items[i].text = GetText(items[i].id);
  SetContinueState(*this);
  focus = FirstEnabledItem(*this);
  CFadeMenu::OnResume();
  if (game->SoundManager() != nullptr) {
    game->SoundManager()->StopAll();
    game->SoundManager()->ResumeAll();
  }
}

void CMainMenu::Update() {
  if (!game->BankWanted(kBankBackdrop)) {
    // Back from a level: the menu banks come back.
    for (int bank = 13; bank <= 17; ++bank) game->WantBank(bank, 1);
    (void)game->LoadSpriteBanks();  // a bank that fails to load is drawn as nothing
  }
  CFadeMenu::Update();
}

void CMainMenu::LayoutItems() {
  CGameContext* context = game->Context();
  if (context->menuFirstRow == -1) context->menuFirstRow = FirstEnabledItem(*this);
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  const int32_t n = std::min(EnabledItemCount(*this), context->menuVisibleRows);
  const int32_t header = MenuHeaderHeight(game);
  PlaceRows(*this, (build::FrameHeight() - (h + 5) * n + header + 5) >> 1,
            (build::FrameWidth() - kRowWidth) / 2, kRowWidth, h, h + 5);
}

void CMainMenu::Render() {
  PlayMenuMusic(game, true);
  const int32_t spacing = BeginMenuRender(game, TEXT_MAIN_TITLE);
  LayoutItems();
  upArrowY = downArrowY = -1;
  int32_t shown[kMaxMenuItems];
  const int32_t n = ShownRows(*this, shown);
  // Rows show only while the menu is active or flashing a choice; the arrow
  // zones are placed in every phase, so that the render of OnEnter sets them.
  if (phase == FADE_ACTIVE || phase == FADE_CONFIRMING) {
    for (int32_t k = 0; k < n; ++k) {
      const TouchZone* zone = FindZone(items[shown[k]].id);
      const int32_t cy = zone->y0 + (zone->y1 - zone->y0 + 2) / 2 - 1;
      DrawMenuRow(game, items[shown[k]].text, cy, cy, shown[k] == focus, flashCounter);
    }
  }
  if (n > 0 && EnabledItemCount(*this) > game->Context()->menuVisibleRows) {
    const int32_t x = (build::FrameWidth() - kArrowZoneWidth) / 2;
    const int32_t top = FindZone(items[shown[0]].id)->y0;
    const int32_t bottom = FindZone(items[shown[n - 1]].id)->y1 + 1;
    SetZoneRect(ZONE_ARROW_UP, x, top - UpZoneAbove(), kArrowZoneWidth, ArrowZoneHeight());
    SetZoneRect(ZONE_ARROW_DOWN, x, bottom + DownZoneBelow(), kArrowZoneWidth, ArrowZoneHeight());
    upArrowY = focus == FirstEnabledItem(*this) ? -1 : top - 20;
    downArrowY = focus == LastEnabledItem(*this) ? -1 : bottom + 20;
    DrawScrollArrows(upArrowY, downArrowY);
  }
  EndMenuRender(game, spacing);
}

void CMainMenu::FocusPrevious() {
  ScrollFocusPrevious(*this);
}
void CMainMenu::FocusNext() {
  ScrollFocusNext(*this);
}

void CMainMenu::PressZone(int32_t id, int32_t) {
  PressPlainItem(*this, id);
}

void CMainMenu::OnItemActivated(int32_t id, uint32_t flags) {
  if (phase == FADE_ACTIVE) {
    CFadeMenu::OnItemActivated(id, flags);
    return;
  }
  CUiGame* g = game;
  g->SetStartingNewGame(false);
  g->SetContinuing(0);
  switch (id) {
    case TEXT_CONTINUE:
      g->SetChapter(g->Profile()->GetSavedChapter());
      g->SetLevel(g->Profile()->GetSavedLevel());
      g->SetContinuing(1);
      // The level goes on counting its retries from none, as its time counts
      // from now: those of the play before it (another level, reached again
      // through this menu) are not this play's.
      g->Profile()->levelSpare = 0;
      if (g->World() != nullptr) {
        g->World()->GoOnAt(g->Chapter(), g->Level());
      }
      // A saved checkpoint is where the game goes on (the level loads and
      // the checkpoint is put over it, as after a retry); a save of header
      // and profile only starts the saved level from its beginning.
      if (HasCheckpointToContinue(g))
        g->RestartFromCheckpoint(0);
      else
        g->RestartLevel();
      g->PushScreen(new CLoadingScreen(1, 0, 0));
      break;
    case TEXT_NEW_GAME:
      g->PushScreen(new CDifficultyMenu(texts::kTextDifficultyTitle));
      g->SetStartingNewGame(true);
      break;
    case TEXT_LEVEL_SELECT:
      g->PushScreen(new CDifficultyMenu(texts::kTextDifficultyTitle));
      break;
    case TEXT_OPTIONS:
      g->PushScreen(new COptionsMenu);
      break;
    case TEXT_HELP:
      g->PushScreen(new CHelpMenu);
      break;
    case TEXT_RECORDS:
      g->PushScreen(new CRecordsScreen);
      break;
    case TEXT_CREDITS:
      g->PushScreen(new CCreditsScreen);
      break;
    case TEXT_QUIT:
      if (g->SoundManager() != nullptr) g->SoundManager()->StopAll();
      g->PushScreen(new CQuitDialog);
      break;
    default:
      break;
  }
}
