/*
 * Runs the level select on top of CFadeMenu. OnEnter makes one item per ordered level. Each item
 * is enabled only below the profile's progress, stores 10*chapter + level (from 0), and owns a
 * label in levelNames. LayoutRows gives zones to up to the visible-row count of enabled items,
 * starting at the context's first row. Render draws those rows and, for the focused row, the
 * level's name, completion, found percentage, icon and dividers; it then draws the scroll arrows
 * and sets their zones. A select key, or the chosen phase, calls StartFocusedLevel, which replaces
 * the menu with the loading screen.
 */
#include "ui/menus/level_select.h"

#include <algorithm>
#include <cstdio>

#include "core/alloc.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/menu_rows.h"
#include "ui/sprite.h"
#include "ui/touch_tracker.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

constexpr int32_t kCollectibleIcon = 19;
constexpr int32_t kDividerFrame = 16;

}  // namespace

// For example, 3 found of 7 gives 300/7 = 42. The 64-bit product keeps found*100 from overflowing,
// the result is capped at 100, and a total of 0 gives 0.
int32_t FoundPercent(int32_t found, int32_t total) {
  if (total == 0) return 0;
  return std::min<int64_t>(100, static_cast<int64_t>(found) * 100 / total);
}

CLevelSelect::~CLevelSelect() {
  // Every name slot is freed and nulled, including slots OnEnter never filled.
  for (char*& name : levelNames) {
    GameFree(name);
    name = nullptr;
  }
}

int32_t CLevelSelect::OnEnter() {
  CGameContext* context = game->Context();
  context->menuFirstRow = 0;
  const int32_t count = OrderedLevelCount();
  if (AllocItems(count) != 0) return -1;
  const int32_t stage = game->Profile() != nullptr ? game->Profile()->GetProgress() : 0;
  for (int32_t p = 0; p < count; ++p) {
    const LevelPosition& at = LevelOrder[p];
    // The slot is chapter*5 + level - 1, and any earlier label in it is freed before the new one
    // is made.
    char*& name = levelNames[at.chapter * 5 + at.level - 1];
    GameFree(name);
    name = NewLevelLabel(p);
    // For example, progress 3 enables positions 0..2; position 3 (chapter 2, level 1) stores value
    // 20.
    items[p] = MenuItem{p, p < stage ? 0u : kMenuItemDisabled,
                        static_cast<uint32_t>(10 * at.chapter + at.level - 1), name};
  }
  for (int32_t p = 0; p < count; ++p) AddZone(p, 0, 0, 0, 0);
  // The arrow zones come after the item zones; Render gives them rectangles.
  AddZone(ZONE_ARROW_UP, 0, 0, 0, 0);
  AddZone(ZONE_ARROW_DOWN, 0, 0, 0, 0);
  context->menuVisibleRows = build::Current().levelSelectRows;
  focus = FirstEnabledItem(*this);
  context->menuFirstRow = focus;
  Render();
  return 0;
}

void CLevelSelect::OnResume() {
  focus = FirstEnabledItem(*this);
  // A first row of -1 makes the next LayoutRows restart the window at the first enabled item.
  game->Context()->menuFirstRow = -1;
  CFadeMenu::OnResume();
  if (game->SoundManager() != nullptr) {
    game->SoundManager()->StopAll();
    game->SoundManager()->ResumeAll();
  }
}

void CLevelSelect::StartFocusedLevel() {
  CUiGame* g = game;
  // Nothing happens when the focused item is disabled, for example when no level is open yet.
  if (!IsItemEnabled(*this, focus)) return;  // nothing is listed
  StopSounds(g);
  g->Surface().SetClip(0, 0, build::FrameWidth(), build::FrameHeight());
  // For example, value 51 decodes to chapter 5, level 1 (its second level).
  const int32_t chapter = static_cast<int32_t>(items[focus].value / 10);
  const int32_t level = static_cast<int32_t>(items[focus].value % 10);
  if (g->World() != nullptr) {
    // The world is given the position before StartLevel runs.
    g->World()->GoOnAt(chapter, level);
  }
  g->StartLevel(chapter, level);
  g->ReplaceScreen(new CLoadingScreen(0, 0, 0));  // this menu is gone now
}

void CLevelSelect::Update() {
  const bool down = IsTouchDown();
  // An arrow is lit only while a touch is held on its zone.
  downArrowLit = down && pressed == ZONE_ARROW_DOWN ? 1 : 0;
  upArrowLit = down && pressed == ZONE_ARROW_UP ? 1 : 0;
  // The select key skips the flash and starts at once; this Update returns without advancing the
  // phase.
  if (IsActionPressed(GAME_ACTION_MENU_SELECT)) {
    StartFocusedLevel();
    return;
  }
  CFadeMenu::Update();
}

void CLevelSelect::OnItemActivated(int32_t id, uint32_t flags) {
  if (phase == FADE_ACTIVE) {
    CFadeMenu::OnItemActivated(id, flags);
    return;
  }
  // The chosen phase repeats each Update, but the replace in StartFocusedLevel takes the menu off
  // the top.
  if (phase == FADE_CHOSEN && id >= 0) StartFocusedLevel();
}

void CLevelSelect::PressZone(int32_t id, int32_t) {
  PressPlainItem(*this, id);
}

void CLevelSelect::OnZoneReleased(int32_t id, TouchZone* zone) {
  ReleaseInActivePhase(*this, id, zone);
}

void CLevelSelect::FocusPrevious() {
  ScrollFocusPrevious(*this);
}
void CLevelSelect::FocusNext() {
  ScrollFocusNext(*this);
}

void CLevelSelect::LayoutRows() {
  CGameContext* context = game->Context();
  if (context->menuFirstRow == -1) context->menuFirstRow = FirstEnabledItem(*this);
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  const int32_t n = std::min(EnabledItemCount(*this), context->menuVisibleRows);
  const int32_t header = MenuHeaderHeight(game);
  // The rows are centred below the header as in the help menu, then raised by the build's offset.
  const int32_t y =
      ((build::FrameHeight() - (h + 5) * n + header + 5) >> 1) - build::Current().levelSelectRaise;
  // The list never wraps: rows run from the first row to the last item.
  for (int32_t i = 0; i < itemCount; ++i)
    if (TouchZone* zone = FindZone(items[i].id)) *zone = TouchZone{0, 0, 0, 0, zone->id};
  // All item zones were zeroed above, so items without a row keep x0 == x1 == 0, which Render
  // skips. Disabled items get no row; for example, first row 2 with n = 4 places the next four
  // enabled items from item 2.
  int32_t placed = 0;
  int32_t rowY = y;
  for (int32_t i = std::max(context->menuFirstRow, 0); i < itemCount && placed < n; ++i) {
    if (!IsItemEnabled(*this, i)) continue;
    SetRowZone(*this, items[i].id, (build::FrameWidth() - 480) / 2, rowY, 480, h);
    rowY += h + 5;
    ++placed;
  }
}

void CLevelSelect::Render() {
  CUiGame* g = game;
  const int32_t spacing = BeginMenuRender(g, texts::kTextLevels);
  LayoutRows();
  upArrowY = downArrowY = -1;
  int32_t first = -1;
  int32_t last = -1;
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i) {
    const TouchZone* zone = FindZone(items[i].id);
    // Disabled items, missing zones, inverted zones and zeroed zones are skipped.
    if (!IsItemEnabled(*this, i) || zone == nullptr || zone->y1 < zone->y0 ||
        (zone->x0 == 0 && zone->x1 == 0))
      continue;
    // first and last record the shown rows that the arrows are placed against.
    if (first < 0) first = i;
    last = i;
    // Outside the active and confirming phases, only first and last are collected; nothing is
    // drawn.
    if (phase != FADE_ACTIVE && phase != FADE_CONFIRMING) continue;
    const int32_t cy = zone->y0 + ((zone->y1 - zone->y0 + 1) >> 1);
    const bool focused = i == focus;
    DrawMenuRow(g, items[i].text, cy, cy - 1, focused, flashCounter);
    if (!focused || g->Profile() == nullptr) continue;
    const int32_t chapter = static_cast<int32_t>(items[i].value / 10);
    const int32_t level = static_cast<int32_t>(items[i].value % 10);
    const int32_t d = g->Profile()->difficulty;
    const int32_t W = build::FrameWidth();
    const int32_t H = build::FrameHeight();
    if (CSprite* body = MenuBank(g, kBankBodyFont)) {
      // level here counts from 0, matching the LevelNameIndex layout.
      const int32_t nameIndex = 2 * chapter + level;
      if (nameIndex >= 0 && nameIndex < 16)
        body->DrawString(GetText(texts::LevelNameText(LevelNameIndex[nameIndex])), W / 2, (H / 6) * 5,
                         kAlignCentre | kAlignMiddle, 0);
      // Palette 1 is used only when the bank has more than one palette.
      if (body->paletteCount > 1) body->SelectPalette(1);
      body->DrawString(GetText(LevelCompleted(*g->Profile(), d, chapter, level) ? texts::kTextFinished
                                                                                : texts::kTextNotYet),
                       W / 2 - 65, (H / 6 + 8) * 5, kAlignCentre | kAlignMiddle, 0);
      body->SelectPalette(0);
      // For example, the text is "42% " for 3 found of 7.
      char share[16];
      std::snprintf(share, sizeof share, "%d%% ",
                    FoundPercent(BestFound(*g->Profile(), d, chapter, level),
                                 CollectibleTotal(*g->Profile(), d, chapter, level)));
      body->DrawString(share, W / 2 + 125, (H / 6 + 8) * 5, kAlignCentre | kAlignMiddle, 0);
    }
    if (CSprite* icons = MenuBank(g, build::Current().collectibleIconBank))
      icons->DrawFrame(kCollectibleIcon, W / 2 + 65, (H / 6 + 8) * 5, 17);
    if (CSprite* frames = MenuBank(g, kBankSoftKeys)) {
      frames->DrawFrame(kDividerFrame, W / 2, (H / 6 + 12) * 5, 17);
      frames->DrawFrame(kDividerFrame, W / 2, (H / 6 - 4) * 5, 17);
    }
  }
  if (first >= 0 && EnabledItemCount(*this) > g->Context()->menuVisibleRows) {
    // An arrow is -1 at the matching end of the list; otherwise it sits 10 pixels beyond the first
    // or last row.
    const int32_t up = focus == FirstEnabledItem(*this) ? -1 : FindZone(items[first].id)->y0 - 10;
    const int32_t down = focus == LastEnabledItem(*this) ? -1 : FindZone(items[last].id)->y1 + 1 + 10;
    const int32_t x = (build::FrameWidth() - 80) / 2;
    // A zone gets a rectangle only for a positive arrow position: 80 wide and 60 tall, starting 40
    // above the up arrow or 20 above the down arrow.
    if (up > 0) SetZoneRect(ZONE_ARROW_UP, x, up - 40, 80, 60);
    if (down > 0) SetZoneRect(ZONE_ARROW_DOWN, x, down - 20, 80, 60);
    upArrowY = up;
    downArrowY = down;
    DrawScrollArrows(up, down);
  }
  // Unlike the help menu, the soft keys are drawn in every phase.
  g->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  EndMenuRender(g, spacing);
}
