/*
 * Builds the two-row help menu on top of CFadeMenu. OnEnter creates one item and zone for each
 * help text. LayoutItems places the rows using the game context's visible-row and first-row
 * fields. Render draws rows, arrows and soft keys only while active or confirming. OnItemActivated
 * starts the flash in the active phase; on the later chosen-phase call it pushes the paged help
 * screen for the chosen text.
 */
#include "ui/menus/help_menu.h"

#include <algorithm>

#include "core/string_table.h"
#include "ui/font.h"
#include "ui/help_pages.h"
#include "ui/menus/menu_rows.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/game_context.h"

namespace {
constexpr int32_t kHelpRows = 2;
constexpr int32_t kHelpItems[kHelpRows] = {TEXT_HELP_CONTROLS, TEXT_HELP_GAME};
}  // namespace

int32_t CHelpMenu::OnEnter() {
  // The row window lives in the shared game context, so it is set before any layout reads it.
  game->Context()->menuVisibleRows = kHelpRows;
  game->Context()->menuFirstRow = 0;
  // A nonzero result from AllocItems means failure, and no zones are added.
  if (AllocItems(kHelpRows) != 0) return -1;
  for (int32_t i = 0; i < kHelpRows; ++i) {
    items[i].id = kHelpItems[i];
    items[i].text = GetText(kHelpItems[i]);
    AddZone(items[i].id, 0, 0, 0, 0);
  }
  focus = FirstEnabledItem(*this);
  game->Context()->menuFirstRow = focus;
  Render();
  return 0;
}

void CHelpMenu::OnResume() {
  // Each row's text is fetched again from its id, so the rows show what GetText returns at this
  // moment.
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i) items[i].text = GetText(items[i].id);
  CFadeMenu::OnResume();
}

void CHelpMenu::LayoutItems() {
  CGameContext* context = game->Context();
  // A first row of -1 restarts the window at the first enabled item.
  if (context->menuFirstRow == -1) context->menuFirstRow = FirstEnabledItem(*this);
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  // n is capped at the visible rows. The top centres a block of height (h+5)*n-5; for example,
  // h=40, n=2 and a frame height of 640 give (640-90+5)/2 = 277.
  const int32_t n = std::min(EnabledItemCount(*this), context->menuVisibleRows);
  // No header term, and the rows touch.
  PlaceRows(*this, (build::FrameHeight() - (h + 5) * n + 5) / 2, (build::FrameWidth() - 480) / 2 - 3, 486, h,
            h);
}

void CHelpMenu::Render() {
  // When the menu was opened from the pause menu, the music is not touched.
  if (!game->HelpFromPause()) PlayMenuMusic(game, false);
  const int32_t spacing = BeginMenuRender(game, TEXT_HELP_TITLE);
  LayoutItems();
  int32_t shown[kMaxMenuItems];
  const int32_t n = ShownRows(*this, shown);
  // Phases 0 and 3 show the title alone: no rows, arrows or soft keys.
  const bool active = phase == FADE_ACTIVE || phase == FADE_CONFIRMING;
  if (active && n > 0) {
    for (int32_t k = 0; k < n; ++k) {
      const TouchZone* zone = FindZone(items[shown[k]].id);
      // For example, a zone with y0=100 and y1=139 gives a centre of 100+41/2 = 120.
      const int32_t centre = zone->y0 + (zone->y1 - zone->y0 + 2) / 2;
      DrawMenuRow(game, items[shown[k]].text, centre, centre - 1, shown[k] == focus, flashCounter);
    }
    // Arrows appear only when there are more enabled items than visible rows; -1 hides the arrow
    // at each end of the list.
    if (EnabledItemCount(*this) > game->Context()->menuVisibleRows)
      DrawScrollArrows(focus == FirstEnabledItem(*this) ? -1 : FindZone(items[shown[0]].id)->y0 - 7,
                       focus == LastEnabledItem(*this) ? -1 : FindZone(items[shown[n - 1]].id)->y1 + 1 + 7);
  }
  if (active) game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  EndMenuRender(game, spacing);
}

void CHelpMenu::FocusPrevious() {
  ScrollFocusPrevious(*this);
}
void CHelpMenu::FocusNext() {
  ScrollFocusNext(*this);
}

void CHelpMenu::OnItemActivated(int32_t id, uint32_t flags) {
  // The flag is cleared on every activation, including ids this menu ignores.
  game->SetStartingNewGame(false);
  if (id != TEXT_HELP_CONTROLS && id != TEXT_HELP_GAME) return;
  if (phase == FADE_ACTIVE) {
    CFadeMenu::OnItemActivated(id, flags);
  } else if (phase == FADE_CHOSEN) {
    // The pages screen is pushed over this menu, which takes the menu off the top, so the chosen
    // phase runs this branch once.
    game->PushScreen(new CHelpPagesScreen(id));
  }
}
