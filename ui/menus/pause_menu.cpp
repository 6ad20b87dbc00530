/*
 * In-game pause menu over a scrolling list of six items. Opening it stops all sounds and pauses
 * the sound devices, and the first Update restarts the devices. Each Render copies the menu's row
 * count into the game context, then LayoutItems fixes the window's first row and places the zones.
 * ShownRows then picks the rows to draw, and the scroll arrows get zones only while they show.
 * Choices pass through the fade phases before a dialog or the help menu is pushed, and OnBack
 * hands control back to play.
 */
#include "ui/menus/pause_menu.h"

#include <algorithm>

#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/help_menu.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

constexpr int32_t kPauseItems = 6;
constexpr int32_t kPauseItemTexts[kPauseItems] = {TEXT_RESUME, TEXT_RESTART,      TEXT_PAUSE_HELP,
                                                  TEXT_SOUND,  TEXT_BACK_TO_MENU, TEXT_PAUSE_QUIT};
constexpr int32_t kSoundItem = 3;
constexpr int32_t kPauseZones = 12;
constexpr int32_t kNoZones = -432;
constexpr int32_t kDefaultHeader = 70;
constexpr int32_t kPostMenuUpdates = 5;

// Control scheme 1 uses the touch row count; every other scheme uses the keypad count.
int32_t PauseRows(const CUiGame* game) {
  const build::Settings& settings = build::Current();
  return game->ControlScheme() == 1 ? settings.pauseRowsTouch : settings.pauseRowsKeypad;
}

// Leaves the zone in place but gives it a degenerate rectangle, so a later SetZoneRect can bring
// it back.
void ClearZone(CScreen& screen, int32_t id) {
  if (TouchZone* zone = screen.FindZone(id)) *zone = TouchZone{0, 0, -1, -1, id};
}

}  // namespace

// Returns kNoZones without zone room and -1 without items. The Render at the end places every zone
// before the first input arrives.
int32_t CPauseMenu::OnEnter() {
  if (!ReserveZones(kPauseZones)) return kNoZones;
  if (AllocItems(kPauseItems) != 0) return -1;
  for (int32_t i = 0; i < kPauseItems; ++i) {
    items[i].id = kPauseItemTexts[i];
    items[i].text = GetText(kPauseItemTexts[i]);
    AddZone(items[i].id, 0, 0, 0, 0);
  }
  AddZone(ZONE_ARROW_UP, 0, 0, 0, 0);
  AddZone(ZONE_ARROW_DOWN, 0, 0, 0, 0);
  visibleRows = PauseRows(game);
  // The context holds the window that the scroll helpers and ShownRows read.
  game->Context()->menuVisibleRows = visibleRows;
  focus = FirstEnabledItem(*this);
  game->Context()->menuFirstRow = focus;
  // devicesPaused is set even without a sound manager, so the first Update always clears it.
  if (game->SoundManager() != nullptr) {
    game->SoundManager()->StopAll();
    game->SoundManager()->PauseDevices();
  }
  devicesPaused = true;
  Render();
  return 0;
}

void CPauseMenu::Update() {
  if (devicesPaused) {
    if (game->SoundManager() != nullptr) game->SoundManager()->RestartDevices();
    devicesPaused = false;
  }
  CFadeMenu::Update();
}

// Fixes the window's first row, then lays out the rows. k is the index of the item that fills the
// last visible row, or itemCount when fewer items are enabled.
void CPauseMenu::LayoutItems() {
  CGameContext* context = game->Context();
  if (context->menuFirstRow == -1) context->menuFirstRow = FirstEnabledItem(*this);
  // A focus beyond the first window (as after a resume) opens the window on it.
  int32_t k = itemCount;
  for (int32_t i = 0, enabled = 0; i < itemCount; ++i) {
    if (IsItemEnabled(*this, i) && ++enabled == context->menuVisibleRows) {
      k = i;
      break;
    }
  }
  // Example: with six enabled items, four rows and focus 5, k is 3, so the first row becomes 5.
  if (context->menuFirstRow == 0 && focus > k) context->menuFirstRow = focus;
  // The window is pulled back until it is full. In the same example, 6 - 5 = 1 < 4, so the first
  // row falls to 2 and rows 2 to 5 show.
  while (context->menuFirstRow > 0 && itemCount - context->menuFirstRow < context->menuVisibleRows)
    --context->menuFirstRow;

  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  const int32_t n = std::min(EnabledItemCount(*this), context->menuVisibleRows);
  const int32_t header = MenuHeaderHeight(game, kDefaultHeader);
  // Centres n rows of step h + 5 in the frame, pushed down by half the header height.
  PlaceRows(*this, (build::FrameHeight() - (h + 5) * n + header + 5) >> 1, (build::FrameWidth() - 480) / 2,
            480, h, h + 5);
}

void CPauseMenu::Render() {
  CGameContext* context = game->Context();
  // The context's row count is shared with other menus, such as the records screen, so this menu's
  // own count is restored on every frame.
  context->menuVisibleRows = visibleRows;
  const int32_t spacing = BeginMenuRender(game, TEXT_PAUSE_TITLE);
  LayoutItems();
  int32_t shown[kMaxMenuItems];
  const int32_t n = ShownRows(*this, shown);
  // Phases 0 and 3 show the title alone: no rows, arrows or soft keys.
  const bool active = phase == FADE_ACTIVE || phase == FADE_CONFIRMING;
  if (active && n > 0) {
    for (int32_t k = 0; k < n; ++k) {
      const int32_t index = shown[k];
      const TouchZone* zone = FindZone(items[index].id);
      // A row's centre is taken from its zone, so a change to the layout moves the text with it.
      const int32_t centre = zone->y0 + (zone->y1 - zone->y0 + 2) / 2;
      const bool focused = index == focus;
      DrawMenuRow(game, index == kSoundItem ? nullptr : items[index].text, centre, centre - 1, focused,
                  flashCounter);
      const bool textShown = !focused || flashCounter == 0 || flashCounter == 2 || flashCounter == 4;
      if (index == kSoundItem && textShown)
        DrawSoundSetting(focused ? kBankFocusFont : kBankItemFont, build::FrameWidth() / 2, centre - 1);
    }
    // Scroll arrows appear only when there are more items than visible rows.
    if (itemCount > context->menuVisibleRows) {
      // An arrow hides (-1) when the focus already sits on the first or last enabled item.
      // Otherwise it sits 20 above the top row or 20 below the bottom row.
      const int32_t up = focus == FirstEnabledItem(*this) ? -1 : FindZone(items[shown[0]].id)->y0 - 20;
      const int32_t down =
          focus == LastEnabledItem(*this) ? -1 : FindZone(items[shown[n - 1]].id)->y1 + 1 + 20;
      // A hidden arrow takes no taps.
      if (up > 0)
        SetZoneRect(ZONE_ARROW_UP, (build::FrameWidth() - 80) / 2, up - 40, 80, 60);
      else
        ClearZone(*this, ZONE_ARROW_UP);
      if (down > 0)
        SetZoneRect(ZONE_ARROW_DOWN, (build::FrameWidth() - 80) / 2, down - 20, 80, 60);
      else
        ClearZone(*this, ZONE_ARROW_DOWN);
      DrawScrollArrows(up, down);
    }
  }
  if (active) game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  EndMenuRender(game, spacing);
}

void CPauseMenu::PressZone(int32_t id, int32_t) {
  PressPlainItem(*this, id);
}
void CPauseMenu::FocusPrevious() {
  ScrollFocusPrevious(*this);
}
void CPauseMenu::FocusNext() {
  ScrollFocusNext(*this);
}

// Resume, help, restart, back to menu and quit each act twice: in the active phase the fade menu
// takes the choice, and in the chosen phase the follow-up runs.
void CPauseMenu::OnItemActivated(int32_t id, uint32_t flags) {
  CUiGame* g = game;
  CSoundManager* sound = g->SoundManager();
  switch (id) {
    case TEXT_RESUME:
      if (phase == FADE_ACTIVE) {
        CFadeMenu::OnItemActivated(id, flags);
        g->ResetInput(0, 0);
      } else if (phase == FADE_CHOSEN) {
        g->ClearMenuFlags();
        OnBack();
      }
      return;
    case TEXT_PAUSE_HELP:
      // Help notes that it came from the pause menu, then takes the same path as the dialogs.
      g->NoteHelpFromPause(true);
      [[fallthrough]];
    case TEXT_RESTART:
    case TEXT_BACK_TO_MENU:
    case TEXT_PAUSE_QUIT:
      if (phase == FADE_ACTIVE) {
        // Sounds stop as soon as the choice starts, before the fade.
        if (sound != nullptr) sound->StopAll();
        CFadeMenu::OnItemActivated(id, flags);
      } else if (phase == FADE_CHOSEN) {
        // Restart, back to menu and quit each get their dialog; help is the only remaining case.
        CScreen* next = id == TEXT_RESTART        ? static_cast<CScreen*>(new CRestartLevelDialog)
                        : id == TEXT_BACK_TO_MENU ? static_cast<CScreen*>(new CBackToMenuDialog)
                        : id == TEXT_PAUSE_QUIT   ? static_cast<CScreen*>(new CQuitDialog)
                                                  : static_cast<CScreen*>(new CHelpMenu);
        g->PushScreen(next);
      }
      return;
    case TEXT_SOUND:
      // At once, without the flash.
      ToggleSound(g);
      return;
    default:
      return;
  }
}

// The game is held in a local because the base OnBack removes this menu; nothing after it touches
// members.
void CPauseMenu::OnBack() {
  CUiGame* g = game;
  CFadeMenu::OnBack();  // the menu is gone now
  // Play time counts again, whichever way the menu was left.
  g->ClearMenuFlags();
  // The world runs kPostMenuUpdates countdown updates before play resumes.
  if (g->World() != nullptr) g->World()->CountDownAfterMenu(kPostMenuUpdates);
  g->ResetInput(0, 0);
  // Stores the game time times 1000 minus the time recorded for the pause menu.
  g->KeepPauseMenuTime(static_cast<uint64_t>(g->GameTime()) * 1000 - g->PauseMenuTime());
  if (g->SoundManager() != nullptr) g->SoundManager()->ResumeAll();
}
