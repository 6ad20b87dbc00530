#include "ui/menus/help_menu.h"

#include <algorithm>

#include "core/game.h"
#include "core/game_context.h"
#include "core/string_table.h"
#include "ui/font.h"
#include "ui/help_pages.h"
#include "ui/menus/menu_rows.h"
#include "ui/sprite.h"

uint8_t g_helpFromPause = 0;

namespace {
constexpr int32_t kHelpRows = 2;
constexpr int32_t kHelpItems[kHelpRows] = {TEXT_HELP_CONTROLS, TEXT_HELP_GAME};
}  // namespace

int32_t CHelpMenu::OnEnter() {
  game->context->menuVisibleRows = kHelpRows;
  game->context->menuFirstRow = 0;
  if (AllocItems(kHelpRows) != 0) return -1;
  for (int32_t i = 0; i < kHelpRows; ++i) {
    items[i].id = kHelpItems[i];
    items[i].text = GetText(kHelpItems[i]);
    AddZone(items[i].id, 0, 0, 0, 0);
  }
  focus = FirstEnabledItem(*this);
  game->context->menuFirstRow = focus;
  Render();
  return 0;
}

void CHelpMenu::OnResume() {
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i) items[i].text = GetText(items[i].id);
  CFadeMenu::OnResume();
}

void CHelpMenu::LayoutItems() {
  CGameContext* context = game->context;
  if (context->menuFirstRow == -1) context->menuFirstRow = FirstEnabledItem(*this);
  for (int32_t i = 0; i < itemCount; ++i)
    if (TouchZone* zone = FindZone(items[i].id)) *zone = TouchZone{0, 0, 0, 0, zone->id};
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  const int32_t n = std::min(EnabledItemCount(*this), context->menuVisibleRows);
  int32_t y = (kScreenH - (h + 5) * n + 5) / 2;
  int32_t index = context->menuFirstRow;
  for (int32_t placed = 0, step = 0; placed < n && step < itemCount; ++step, ++index) {
    if (index < 0 || index >= itemCount) index = 0;
    if (!IsItemEnabled(*this, index)) continue;
    SetZoneRect(items[index].id, (kScreenW - 480) / 2 - 3, y, 486, h);
    y += h;  // the rows touch
    ++placed;
  }
}

void CHelpMenu::Render() {
  if (!g_helpFromPause) PlayMenuMusic(game, false);
  game->DrawMenuBackground();
  if (CSprite* title = MenuBank(game, kBankTitleFont))
    title->DrawString(GetText(TEXT_HELP_TITLE), kScreenW / 2, 30, kAlignCentre | kAlignMiddle, 0);
  CSprite* itemFont = MenuBank(game, kBankItemFont);
  const int32_t savedSpacing = itemFont != nullptr ? itemFont->charSpacing : 0;
  if (itemFont != nullptr) itemFont->charSpacing = 2;
  if (CSprite* focusFont = MenuBank(game, kBankFocusFont)) focusFont->charSpacing = 2;
  LayoutItems();
  if (phase == FADE_ACTIVE || phase == FADE_CONFIRMING) {
    TouchZone* firstZone = nullptr;
    TouchZone* lastZone = nullptr;
    for (int32_t i = 0; i < itemCount; ++i) {
      TouchZone* zone = FindZone(items[i].id);
      if (zone == nullptr || !IsItemEnabled(*this, i)) continue;
      const int32_t centre = zone->y0 + (zone->y1 - zone->y0 + 2) / 2;
      DrawMenuRow(game, items[i].text, centre, centre - 1, i == focus, flashCounter);
      if (firstZone == nullptr) firstZone = zone;
      lastZone = zone;
    }
    if (EnabledItemCount(*this) > game->context->menuVisibleRows && firstZone != nullptr)
      DrawScrollArrows(focus == FirstEnabledItem(*this) ? -1 : firstZone->y0 - 7,
                       focus == LastEnabledItem(*this) ? -1 : lastZone->y1 + 1 + 7);
  }
  game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  if (itemFont != nullptr) itemFont->charSpacing = savedSpacing;
}

void CHelpMenu::FocusPrevious() { ScrollFocusPrevious(*this); }
void CHelpMenu::FocusNext() { ScrollFocusNext(*this); }

void CHelpMenu::OnItemActivated(int32_t id, uint32_t flags) {
  game->newGame = 0;
  if (id != TEXT_HELP_CONTROLS && id != TEXT_HELP_GAME) return;
  if (phase == FADE_ACTIVE) {
    CFadeMenu::OnItemActivated(id, flags);
  } else if (phase == FADE_CHOSEN) {
    game->PushScreen(new CHelpPagesScreen(id));
  }
}
