/*
 * Shows the best score of every ordered level for one difficulty, as a scrolling list of name and
 * score rows. OnEnter builds a label and an item per level, and RefreshScores rebuilds the score
 * texts whenever the difficulty changes. Both text tables are indexed by chapter * 5 + level - 1
 * and freed in the destructor. The scroll window lives in the game context: the focus stays 0 and
 * only menuFirstRow moves. Each Render lays out, draws and places the arrow zones, then ends by
 * running the base menu update, since Update itself only lights arrows.
 */
#include "ui/menus/records_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/alloc.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_ids.h"
#include "ui/font.h"
#include "ui/menus/menu_rows.h"
#include "ui/sprite.h"
#include "ui/touch_tracker.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/line_breaks.h"

namespace {

// Rows are placed 40 apart and are 35 tall, leaving a gap of 5.
constexpr int32_t kRowStep = 40;
constexpr int32_t kRowHeight = 35;
constexpr int32_t kLeftArrowFrame = 2;
constexpr int32_t kRightArrowFrame = 3;

int32_t VisibleRows() {
  return build::Current().recordsRows;
}

}  // namespace

// The n % 3 leading digits are copied first. Each following group of three gets a comma before it
// unless nothing was written yet. So "1234567" gives "1,234,567", "-1234" gives "-1,234" and "123"
// gives "123". The bounds leave the buffer's last byte unwritten.
char* CRecordsScreen::FormatThousands(const char* digits) {
  char* out = static_cast<char*>(GameAlloc(kMenuTextBytes));
  // A failed allocation returns null, and a null input returns the new buffer untouched.
  if (out == nullptr || digits == nullptr) return out;
  int32_t o = 0;
  // A sign stands apart from the groups.
  if (*digits == '-') out[o++] = *digits++;
  const int32_t n = static_cast<int32_t>(std::strlen(digits));
  const int32_t k = n % 3;
  int32_t i = 0;
  for (; i < k && o < kMenuTextBytes - 1; ++i) out[o++] = digits[i];
  bool copied = k > 0;
  for (; i + 3 <= n && o < kMenuTextBytes - 4; i += 3) {
    if (copied) out[o++] = ',';
    std::memcpy(out + o, digits + i, 3);
    o += 3;
    copied = true;
  }
  return out;
}

// Frees every slot, including any that no ordered level filled.
CRecordsScreen::~CRecordsScreen() {
  for (int32_t i = 0; i < kLevelNameSlots; ++i) {
    GameFree(levelNames[i]);
    GameFree(scoreTexts[i]);
  }
}

// For each ordered level, frees the old text, prints the best score for shownDifficulty (0 without
// a profile) and groups its digits. Sixteen bytes hold any signed 32-bit value.
void CRecordsScreen::RefreshScores() {
  CProfile* profile = game->Profile();
  for (int32_t p = 0; p < recordCount; ++p) {
    const LevelPosition& at = LevelOrder[p];
    // Levels count from 1: chapter 2, level 3 uses slot 2 * 5 + 3 - 1 = 12.
    char*& text = scoreTexts[at.chapter * 5 + at.level - 1];
    GameFree(text);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d",
                  profile != nullptr ? BestScore(*profile, shownDifficulty, at.chapter, at.level - 1) : 0);
    text = FormatThousands(digits);
  }
}

// Returns -1 when zones or items cannot be had, and -20 without the back soft key.
int32_t CRecordsScreen::OnEnter() {
  recordCount = OrderedLevelCount();
  // Room for every zone of the screen before the items take theirs.
  if (!ReserveZones(kRecordsZones)) return -1;
  if (AllocItems(recordCount) != 0) return -1;
  for (int32_t p = 0; p < recordCount; ++p) {
    const LevelPosition& at = LevelOrder[p];
    char*& name = levelNames[at.chapter * 5 + at.level - 1];
    // Freeing the old label first lets re-entering the screen replace it rather than pile up
    // copies.
    GameFree(name);
    name = NewLevelLabel(p);
    // The position p serves as the item id, the zone id and the LevelOrder index that Render
    // reads.
    items[p] = MenuItem{p, 0, static_cast<uint32_t>(10 * at.chapter + at.level - 1), name};
  }
  RefreshScores();
  for (int32_t p = 0; p < recordCount; ++p) AddZone(p, 0, 0, 0, 0);
  for (int32_t id = ZONE_ARROW_UP; id <= ZONE_PAGE_NEXT; ++id) AddZone(id, 0, 0, 0, 0);
  if (!AddSoftKeyZones(-1, ZONE_SOFTKEY_BACK) || FindZone(ZONE_SOFTKEY_BACK) == nullptr) return -20;
  focus = 0;
  OnResume();
  // Set after OnResume; LayoutRows and Render read the row count from the context.
  game->Context()->menuVisibleRows = VisibleRows();
  return 0;
}

void CRecordsScreen::OnResume() {
  focus = 0;
  // -1 tells the next LayoutRows to open the window at the first row.
  game->Context()->menuFirstRow = -1;
  CFadeMenu::OnResume();
}

void CRecordsScreen::OnLeft() {
  PlaySound(game, SFX_MENU_MOVE);
  // The difficulty cycles through 0 to 2 in both directions: left from 0 goes to 2.
  if (--shownDifficulty < 0) shownDifficulty = 2;
  RefreshScores();
}

void CRecordsScreen::OnRight() {
  PlaySound(game, SFX_MENU_MOVE);
  if (++shownDifficulty > 2) shownDifficulty = 0;
  RefreshScores();
}

// Scrolls the window rather than the focus. The move sound plays even when the window is already
// at the top.
void CRecordsScreen::FocusPrevious() {
  CGameContext* context = game->Context();
  if (context->menuFirstRow > 0) --context->menuFirstRow;
  PlaySound(game, SFX_MENU_MOVE);
}

void CRecordsScreen::FocusNext() {
  CGameContext* context = game->Context();
  // The window stops where it is still full. With 20 records and 8 rows, the first row stops at
  // 12.
  if (context->menuFirstRow < recordCount - VisibleRows()) ++context->menuFirstRow;
  PlaySound(game, SFX_MENU_MOVE);
}

void CRecordsScreen::Update() {
  // Only one key lights an arrow, with left, then right, then up, then down taking precedence. A
  // held touch on an arrow zone lights that arrow as well.
  upArrowLit = downArrowLit = leftArrowLit = rightArrowLit = 0;
  if (IsActionPressed(GAME_ACTION_MENU_LEFT))
    leftArrowLit = 1;
  else if (IsActionPressed(GAME_ACTION_MENU_RIGHT))
    rightArrowLit = 1;
  else if (IsActionPressed(GAME_ACTION_MENU_UP))
    upArrowLit = 1;
  else if (IsActionPressed(GAME_ACTION_MENU_DOWN))
    downArrowLit = 1;
  if (IsTouchDown()) {
    if (pressed == ZONE_ARROW_UP) upArrowLit = 1;
    if (pressed == ZONE_ARROW_DOWN) downArrowLit = 1;
    if (pressed == ZONE_PAGE_PREV) leftArrowLit = 1;
    if (pressed == ZONE_PAGE_NEXT) rightArrowLit = 1;
  }
}

void CRecordsScreen::PressZone(int32_t id, int32_t) {
  // Remembered so that Update can light the arrow under a held touch.
  pressed = id;
}

void CRecordsScreen::OnZoneReleased(int32_t id, TouchZone*) {
  switch (id) {
    case ZONE_ARROW_UP:
      FocusPrevious();
      return;
    case ZONE_ARROW_DOWN:
      FocusNext();
      return;
    case ZONE_PAGE_PREV:
      OnLeft();
      return;
    case ZONE_PAGE_NEXT:
      OnRight();
      return;
    case ZONE_SOFTKEY_BACK:
      // Back calls CMenuScreen's OnBack directly rather than the fade menu's.
      CMenuScreen::OnBack();
      return;
    default:
      return;  // the rows cannot be chosen
  }
}

// Zeroes every row zone, so only the rows placed below keep a real rectangle.
void CRecordsScreen::LayoutRows() {
  CGameContext* context = game->Context();
  if (context->menuFirstRow == -1) context->menuFirstRow = 0;
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i)
    if (TouchZone* zone = FindZone(items[i].id)) *zone = TouchZone{0, 0, 0, 0, zone->id};
  if (items == nullptr || itemCount < 1) return;
  const int32_t n = std::min(recordCount, context->menuVisibleRows);
  const int32_t header = MenuHeaderHeight(game);
  // Centres n rows below half the header. For example, with a frame 640 tall, 8 rows and a header
  // of 85: (640 - 320 + 85 + 5) >> 1 = 205.
  int32_t y = (build::FrameHeight() - kRowStep * n + header + 5) >> 1;
  int32_t index = context->menuFirstRow;
  for (int32_t placed = 0; placed < n; ++placed, ++index, y += kRowStep) {
    // An index past the end wraps to the first item.
    if (index < 0 || index >= itemCount) index = 0;
    SetZoneRect(items[index].id, (build::FrameWidth() - 480) / 2, y, 480, kRowHeight);
  }
}

void CRecordsScreen::Render() {
  CUiGame* g = game;
  const int32_t W = build::FrameWidth();
  const int32_t H = build::FrameHeight();
  PlayMenuMusic(g, false);
  g->DrawMenuBackground(1);
  CSprite* font = MenuBank(g, kBankItemFont);
  if (font != nullptr) {
    // The difficulty's name is the text kTextRecordsDifficulties.first + shownDifficulty. It is
    // copied with line breaks, wrapped to the frame width minus the build's inset, and freed after
    // drawing.
    if (char* name = CopyWithLineBreaks(GetText(texts::kTextRecordsDifficulties.first + shownDifficulty))) {
      uint16_t lines[CSprite::kLineTableEntries];
      font->WrapText(name, lines, W - build::Current().recordsWrapInset);
      font->DrawTextLines(name, lines, W / 2, H / 5, 0, -1, kAlignCentre);
      GameFree(name);
    }
  }
  // TickCount % 8 runs from 0 to 7; divided by 3 it gives 0, 0, 0, 1, 1, 1, 2, 2. The side arrows
  // drift outward by that much and back.
  const int32_t sway = static_cast<int32_t>(g->TickCount() % 8) / 3;
  if (CSprite* arrows = MenuBank(g, kBankArrows)) {
    arrows->DrawFrame(kRightArrowFrame, W - W / 8 + sway, H / 5 + 15, rightArrowLit ? kArrowLit : kArrowDim);
    arrows->DrawFrame(kLeftArrowFrame, W / 8 - sway, H / 5 + 15, leftArrowLit ? kArrowLit : kArrowDim);
  }
  // The page zones move with the sway, so the tap area follows the drawn arrow.
  SetZoneRect(ZONE_PAGE_NEXT, W - W / 8 + sway - 26, H / 5 - 15, 80, 60);
  SetZoneRect(ZONE_PAGE_PREV, W / 8 - sway - 53, H / 5 - 15, 80, 60);
  if (CSprite* title = MenuBank(g, kBankTitleFont))
    title->DrawString(GetText(texts::kTextRecords), W / 2, 30, kAlignCentre | kAlignMiddle, 0);
  // The item font's spacing is widened to 2 for the rows and put back before the base update.
  const int32_t spacing = font != nullptr ? font->charSpacing : 0;
  if (font != nullptr) font->charSpacing = 2;
  LayoutRows();
  upArrowY = downArrowY = -1;
  // Rows, arrows and soft keys are drawn only in the active and confirming phases; other phases
  // show just the header.
  if ((phase == FADE_ACTIVE || phase == FADE_CONFIRMING) && items != nullptr && itemCount > 0) {
    const int32_t rows = std::min(recordCount, g->Context()->menuVisibleRows);
    int32_t index = g->Context()->menuFirstRow;
    int32_t firstShown = -1;
    int32_t lastShown = -1;
    for (int32_t k = 0; k < rows; ++k, ++index) {
      if (index < 0 || index >= itemCount) index = 0;
      const TouchZone* zone = FindZone(items[index].id);
      if (zone == nullptr) continue;
      if (firstShown < 0) firstShown = index;
      lastShown = index;
      // Text is centred on the zone's middle, raised by one.
      const int32_t cy = zone->y0 + ((zone->y1 - zone->y0 + 1) >> 1) - 1;
      const LevelPosition& at = LevelOrder[index];
      const char* name = levelNames[at.chapter * 5 + at.level - 1];
      const char* score = scoreTexts[at.chapter * 5 + at.level - 1];
      if (font != nullptr) {
        font->DrawString(name != nullptr ? name : "", W / 8, cy, kAlignMiddle, 0);
        font->DrawString(score != nullptr ? score : "", W - W / 8, cy, kAlignRight | kAlignMiddle, 0);
      }
    }
    if (recordCount > g->Context()->menuVisibleRows && firstShown >= 0) {
      // The up arrow hides while item 0 shows, and the down arrow hides while the last item shows.
      upArrowY = firstShown == 0 ? -1 : FindZone(items[firstShown].id)->y0 - 20;
      downArrowY = lastShown == itemCount - 1 ? -1 : FindZone(items[lastShown].id)->y1 + 1 + 20;
      DrawScrollArrows(upArrowY, downArrowY);
      // Each arrow's zone is 80 by 60, starting 40 above the up arrow's y or 20 above the down
      // arrow's y.
      if (upArrowY > 0) SetZoneRect(ZONE_ARROW_UP, (W - 80) / 2, upArrowY - 40, 80, 60);
      if (downArrowY > 0) SetZoneRect(ZONE_ARROW_DOWN, (W - 80) / 2, downArrowY - 20, 80, 60);
    }
    g->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  }
  if (font != nullptr) font->charSpacing = spacing;
  // The menu's input runs at the end of the render; it may take this screen
  // off the stack, so nothing of it is touched afterwards.
  CFadeMenu::Update();
}
