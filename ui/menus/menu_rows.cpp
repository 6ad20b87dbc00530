/*
 * Holds shared helpers for the menu screens: sprite-bank lookups, sounds, and the scrolling row
 * window. The window lives in the game context as menuFirstRow and menuVisibleRows. ShownRows
 * walks the items from menuFirstRow, wrapping past the end, and collects the enabled ones that
 * fit; PlaceRows, FocusInWindow and the focus movers use the same walk, so the rows drawn, the
 * rows touchable and the rows scrolled to agree. Disabled items never take a row or the focus. A
 * render brackets its drawing with BeginMenuRender and EndMenuRender, passing the spacing the
 * first returns to the second.
 */
#include "ui/menus/menu_rows.h"

#include <algorithm>

#include "core/string_table.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/game_context.h"

CSprite* MenuBank(CUiGame* game, int bank) {
  if (game == nullptr || game->SpriteBanks() == nullptr || bank < 0 || bank >= kSpriteBankCount)
    return nullptr;
  return game->SpriteBanks()[bank];
}

int32_t FrameHeight(CUiGame* game, int bank, int32_t frame) {
  CSprite* sprite = MenuBank(game, bank);
  // A missing bank gives a height of 0.
  if (sprite == nullptr) return 0;
  int32_t rect[4];
  sprite->GetFrameRect(rect, frame, 0, 0, 0);
  return rect[3] - rect[1];
}

int32_t MenuHeaderHeight(CUiGame* game, int32_t fallback) {
  return MenuBank(game, kBankBackdrop) != nullptr ? FrameHeight(game, kBankMenuFrame, 1) : fallback;
}

void PlaySound(CUiGame* game, int32_t id) {
  if (game->SoundManager() != nullptr) game->SoundManager()->Play(id);
}

void StopSounds(CUiGame* game) {
  if (game->SoundManager() != nullptr) game->SoundManager()->StopAll();
}

void PlayMenuMusic(CUiGame* game, bool stopFirst) {
  CSoundManager* sound = game->SoundManager();
  // Music that is already playing is left alone, so calling this on every render neither restarts
  // it nor stops other sounds.
  if (sound == nullptr || sound->IsPlaying(SND_MENU_MUSIC)) return;
  if (stopFirst) sound->StopAll();
  sound->Play(SND_MENU_MUSIC);
}

bool IsItemEnabled(const CMenuScreen& menu, int32_t index) {
  return menu.items != nullptr && index >= 0 && index < menu.itemCount &&
         (menu.items[index].flags & kMenuItemDisabled) == 0;
}

int32_t FirstEnabledItem(const CMenuScreen& menu) {
  for (int32_t i = 0; i < menu.itemCount; ++i)
    if (IsItemEnabled(menu, i)) return i;
  return -1;
}

int32_t LastEnabledItem(const CMenuScreen& menu) {
  for (int32_t i = menu.itemCount - 1; i >= 0; --i)
    if (IsItemEnabled(menu, i)) return i;
  return -1;
}

int32_t EnabledItemCount(const CMenuScreen& menu) {
  int32_t n = 0;
  for (int32_t i = 0; i < menu.itemCount; ++i) n += IsItemEnabled(menu, i) ? 1 : 0;
  return n;
}

int32_t ItemIndexOf(const CMenuScreen& menu, int32_t id) {
  for (int32_t i = 0; menu.items != nullptr && i < menu.itemCount; ++i)
    if (menu.items[i].id == id) return i;
  return -1;
}

void PressPlainItem(CMenuScreen& menu, int32_t id) {
  const int32_t index = ItemIndexOf(menu, id);
  // Only an item whose flags are all clear takes the focus and the press as its index; otherwise
  // pressed receives the id itself.
  if (index >= 0 && menu.items[index].flags == 0) {
    menu.focus = menu.pressed = index;
    return;
  }
  menu.pressed = id;
}

bool FocusInWindow(const CMenuScreen& menu, int32_t first, int32_t rows) {
  // An empty menu counts as showing its focus, so ScrollToFocus stops at once.
  if (menu.itemCount < 1) return true;
  int32_t index = first;
  int32_t counted = 0;
  // With eight enabled items, first 6 and rows 4, the walk sees 6, 7, 0 and 1, so a focus on 0 is
  // in the window.
  for (int32_t step = 0; step < menu.itemCount && counted < rows; ++step) {
    if (index < 0 || index >= menu.itemCount) index = 0;
    if (IsItemEnabled(menu, index)) {
      if (index == menu.focus) return true;
      ++counted;
    }
    ++index;
  }
  return false;
}

namespace {

// The window scrolls by one row at a time until the focus shows; a window
// that can never show it (no rows) gives up after one turn.
void ScrollToFocus(CMenuScreen& menu, int32_t step) {
  CGameContext* context = menu.game->Context();
  const int32_t count = menu.itemCount;
  // Takes at most itemCount steps, each one wrapping menuFirstRow back into 0..count-1.
  for (int32_t n = 0; n < count && !FocusInWindow(menu, context->menuFirstRow, context->menuVisibleRows);
       ++n) {
    context->menuFirstRow += step;
    if (context->menuFirstRow < 0) context->menuFirstRow += count;
    if (context->menuFirstRow >= count) context->menuFirstRow -= count;
  }
}

}  // namespace

void ScrollFocusPrevious(CMenuScreen& menu) {
  const int32_t first = FirstEnabledItem(menu);
  // The focus moves back one item at a time past disabled ones, never before the first enabled
  // item; the move sound plays only when it lands on an enabled one.
  for (int32_t n = 0; n < menu.itemCount && menu.focus > first; ++n) {
    --menu.focus;
    if (IsItemEnabled(menu, menu.focus)) {
      PlaySound(menu.game, SFX_MENU_MOVE);
      break;
    }
  }
  ScrollToFocus(menu, -1);
}

void ScrollFocusNext(CMenuScreen& menu) {
  const int32_t last = LastEnabledItem(menu);
  for (int32_t n = 0; n < menu.itemCount && menu.focus < last; ++n) {
    ++menu.focus;
    if (IsItemEnabled(menu, menu.focus)) {
      PlaySound(menu.game, SFX_MENU_MOVE);
      break;
    }
  }
  ScrollToFocus(menu, 1);
}

int32_t ShownRows(const CMenuScreen& menu, int32_t* shown) {
  const CGameContext* context = menu.game->Context();
  const int32_t rows = std::min(EnabledItemCount(menu), context->menuVisibleRows);
  int32_t count = 0;
  int32_t index = context->menuFirstRow;
  // The shown array holds at most kMaxMenuItems entries, so the walk stops there too.
  for (int32_t step = 0; count < rows && step < menu.itemCount && count < kMaxMenuItems; ++step, ++index) {
    if (index < 0 || index >= menu.itemCount) index = 0;
    if (IsItemEnabled(menu, index)) shown[count++] = index;
  }
  return count;
}

void PlaceRows(CMenuScreen& menu, int32_t y, int32_t x, int32_t width, int32_t height, int32_t step) {
  // Every item's zone is cleared first, keeping its id, so rows scrolled out of the window cannot
  // be touched.
  for (int32_t i = 0; i < menu.itemCount; ++i)
    if (TouchZone* zone = menu.FindZone(menu.items[i].id)) *zone = TouchZone{0, 0, 0, 0, zone->id};
  int32_t shown[kMaxMenuItems];
  const int32_t n = ShownRows(menu, shown);
  for (int32_t k = 0; k < n; ++k, y += step) SetRowZone(menu, menu.items[shown[k]].id, x, y, width, height);
}

void SetRowZone(CMenuScreen& menu, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (CSprite* frames = MenuBank(menu.game, kBankSoftKeys)) {
    int32_t box[4];
    // The zone is narrowed to the focused row frame, placed where DrawMenuRow draws frames; if the
    // two do not overlap, the given width is kept.
    frames->GetFrameDrawnRect(box, FocusedRowFrame(), build::FrameWidth() / 2 + 4, y, 17);
    const int32_t left = std::max(x, box[0]), right = std::min(x + width, box[2]);
    if (right > left) {
      x = left;
      width = right - left;
    }
  }
  menu.SetZoneRect(id, x, y, width, height);
}

int32_t WidenItemFonts(CUiGame* game) {
  CSprite* itemFont = MenuBank(game, kBankItemFont);
  const int32_t saved = itemFont != nullptr ? itemFont->charSpacing : 0;
  if (itemFont != nullptr) itemFont->charSpacing = 2;
  // Only the item font's old spacing is returned, for EndMenuRender to put back.
  if (CSprite* focusFont = MenuBank(game, kBankFocusFont)) focusFont->charSpacing = 2;
  return saved;
}

int32_t BeginMenuRender(CUiGame* game, int32_t titleText) {
  game->DrawMenuBackground(1);
  if (CSprite* title = MenuBank(game, kBankTitleFont))
    title->DrawString(GetText(titleText), build::FrameWidth() / 2, 30, kAlignCentre | kAlignMiddle, 0);
  return WidenItemFonts(game);
}

void EndMenuRender(CUiGame* game, int32_t itemFontSpacing) {
  if (CSprite* itemFont = MenuBank(game, kBankItemFont)) itemFont->charSpacing = itemFontSpacing;
}

void DrawMenuRow(CUiGame* game, const char* text, int32_t frameY, int32_t textY, bool focused,
                 int32_t flashCounter) {
  if (CSprite* frames = MenuBank(game, kBankSoftKeys)) {
    const int32_t frame = focused ? FocusedRowFrame() : PlainRowFrame();
    if (frame >= 0) frames->DrawFrame(frame, build::FrameWidth() / 2 + 4, frameY, 17);
  }
  if (text == nullptr) return;
  // While a choice flashes, the focused text shows only when flashCounter is 0, 2 or 4; its frame
  // is still drawn.
  if (focused && flashCounter != 0 && flashCounter != 2 && flashCounter != 4) return;
  if (CSprite* font = MenuBank(game, focused ? kBankFocusFont : kBankItemFont))
    font->DrawString(text, build::FrameWidth() / 2, textY, kAlignCentre | kAlignMiddle, 0);
}
