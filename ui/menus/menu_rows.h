// What the front-end menus share: their sounds, the rows of a vertical list
// and the scroll window kept in the game context.
#pragma once

#include <cstdint>

#include "core/build_settings.h"
#include "ui/screen.h"

class CUiGame;
class CSprite;

constexpr int32_t SND_MENU_MUSIC = 2;

// A next chapter above this means the last level was finished: the game was
// completed.
constexpr int32_t kLastChapterMark = 50;

// Sprite banks of the menus.
constexpr int kBankSoftKeys = 12;  // row frames, buttons, soft keys
constexpr int kBankTitleFont = 8;
constexpr int kBankItemFont = 5;
constexpr int kBankFocusFont = 7;
constexpr int kBankBodyFont = 9;
constexpr int kBankMenuFrame = 17;
constexpr int kBankBackdrop = 13;

// Row frames of bank 12: the focused row's and the others' (-1: none).
inline int32_t FocusedRowFrame() {
  return build::Current().smallMenus ? 24 : 0;
}
inline int32_t PlainRowFrame() {
  return build::Current().smallMenus ? 23 : -1;
}

// The bank, or null while it is not loaded.
CSprite* MenuBank(CUiGame* game, int bank);
// Height of a frame of a bank (0 while the bank is not loaded).
int32_t FrameHeight(CUiGame* game, int bank, int32_t frame);
// Height of the menu frame's header: its first frame's while the menu
// backdrop is loaded, else `fallback`.
int32_t MenuHeaderHeight(CUiGame* game, int32_t fallback = 85);

void PlaySound(CUiGame* game, int32_t id);
// Silences every sound.
void StopSounds(CUiGame* game);
// Starts the menu music unless it plays already; `stopFirst` silences every
// other sound before.
void PlayMenuMusic(CUiGame* game, bool stopFirst);

bool IsItemEnabled(const CMenuScreen& menu, int32_t index);
int32_t FirstEnabledItem(const CMenuScreen& menu);  // -1 when none
int32_t LastEnabledItem(const CMenuScreen& menu);
int32_t EnabledItemCount(const CMenuScreen& menu);
int32_t ItemIndexOf(const CMenuScreen& menu, int32_t id);  // -1 when none

// Handles a press on a menu whose items are all plain: an item without any
// flag becomes focused and pressed; anything else is kept as the pressed id.
void PressPlainItem(CMenuScreen& menu, int32_t id);

// Focus moves of the scrolling menus: one enabled item up (down), never past
// the first (last) enabled item, with the move sound only when the focus
// moved; then the window of the game context scrolls until the focus shows.
void ScrollFocusPrevious(CMenuScreen& menu);
void ScrollFocusNext(CMenuScreen& menu);
// Whether the focus is among the first `rows` enabled items from `first`.
bool FocusInWindow(const CMenuScreen& menu, int32_t first, int32_t rows);

// The items shown in the window of the game context, in row order: from the
// first row, wrapping, the enabled items up to the visible row count. Fills
// `shown` (room for the item count) and returns how many.
int32_t ShownRows(const CMenuScreen& menu, int32_t* shown);
constexpr int32_t kMaxMenuItems = 16;

// Lays the window's rows out from top y: every item zone is cleared first,
// then the shown items get rows of the given x, width and height, each `step`
// below the one before.
void PlaceRows(CMenuScreen& menu, int32_t y, int32_t x, int32_t width, int32_t height, int32_t step);
// Gives a row's zone the rectangle laid out for it, cut to the width its
// lit frame covers where DrawMenuRow draws it: a row answers only a tap
// within its drawn box (the rows' frames are narrower than their lines),
// never one beside it, where a button of play stood before the menu came.
void SetRowZone(CMenuScreen& menu, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height);

// The header every menu draws: the backdrop, the title in the title font, and
// letter spacing 2 for the item fonts. Returns the item font's spacing, which
// EndMenuRender puts back.
int32_t BeginMenuRender(CUiGame* game, int32_t titleText);
void EndMenuRender(CUiGame* game, int32_t itemFontSpacing);
// Sets the item fonts' letter spacing to 2 and returns the item font's own.
int32_t WidenItemFonts(CUiGame* game);

// Draws one row: its frame at (centre x + 4, frameY) and its text at (centre
// x, textY); the focused row in the focus font, its text only on the flash
// counts 0, 2 and 4.
void DrawMenuRow(CUiGame* game, const char* text, int32_t frameY, int32_t textY, bool focused,
                 int32_t flashCounter);
