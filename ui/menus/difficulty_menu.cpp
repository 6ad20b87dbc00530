/*
 * Runs the difficulty choice. OnEnter builds one row and touch zone per difficulty and takes its
 * focus from the profile, and OnResume lays the rows out. OnItemActivated acts once the fade menu
 * reaches its chosen phase, and only while DifficultyOpen allows the difficulty. Locked rows are
 * drawn in their own font, with the lock reason under the focused one. Choosing may first send the
 * world back to chapter 1, level 0 and save, then leads on to the level select, the new-game
 * dialog or the loading screen.
 */
#include "ui/menus/difficulty_menu.h"

#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_ids.h"
#include "ui/font.h"
#include "ui/menus/level_select.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/menu_save.h"
#include "ui/menus/yes_no_dialog.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr int32_t kDifficultyZones = 7;
constexpr int kBankLockedFont = 6;

// Moves focus by step, wrapping at both ends, until it reaches an item with no flags; after
// itemCount tries it stops where it is. With three items, focus 0 and step -1 give 2.
void StepToOpenItem(CMenuScreen& menu, int32_t step) {
  for (int32_t n = 0; n < menu.itemCount && menu.items != nullptr; ++n) {
    menu.focus += step;
    if (menu.focus < 0) menu.focus = menu.itemCount - 1;
    if (menu.focus >= menu.itemCount) menu.focus = 0;
    if (menu.items[menu.focus].flags == 0) break;
  }
  PlaySound(menu.game, SFX_MENU_MOVE);
}

}  // namespace

// Difficulty 0 is always open, 1 after a completion or once difficulty 1 was reached, and 2 only
// when the whole game was completed; any other value is closed.
bool DifficultyOpen(const CProfile& profile, int32_t difficulty) {
  switch (difficulty) {
    case 0:
      return true;
    case 1:
      return profile.completed != 0 || profile.highestDifficulty >= 1;
    case 2:
      return profile.HasCompletedGame();
    default:
      return false;
  }
}

CDifficultyMenu::CDifficultyMenu(int32_t titleTextId) : titleText(GetText(titleTextId)) {}

int32_t CDifficultyMenu::OnEnter() {
  // Each failure answers its own negative code: -11 for zones, -1 for items, -20 when the back
  // soft key zone is missing.
  if (!ReserveZones(kDifficultyZones)) return -11;
  if (AllocItems(kDifficultyCount) != 0) return -1;
  for (int32_t i = 0; i < kDifficultyCount; ++i)
    items[i] = MenuItem{texts::kTextDifficulties.At(i), 0, 0, GetText(texts::kTextDifficulties.At(i))};
  // The zones start empty; OnResume gives them their places.
  for (int32_t i = 0; i < kDifficultyCount; ++i) AddZone(items[i].id, 0, 0, 0, 0);
  if (!AddSoftKeyZones(-1, ZONE_SOFTKEY_BACK) || FindZone(ZONE_SOFTKEY_BACK) == nullptr) return -20;
  focus = game->Profile() != nullptr ? game->Profile()->difficulty : 0;
  if (focus < 0 || focus >= kDifficultyCount) focus = 0;
  OnResume();
  return 0;
}

void CDifficultyMenu::OnResume() {
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  // Centres the block of rows with 5 pixels between them: with three rows of height 40 in a frame
  // 320 high, y starts at (320 - 135 + 5) / 2 = 95.
  int32_t y = (build::FrameHeight() - (h + 5) * kDifficultyCount + 5) >> 1;
  for (int32_t i = 0; items != nullptr && i < itemCount; ++i, y += h + 5)
    SetRowZone(*this, items[i].id, (build::FrameWidth() - 480) / 2 - 3, y, 480, h);
  CFadeMenu::OnResume();
}

void CDifficultyMenu::FocusPrevious() {
  StepToOpenItem(*this, -1);
}
void CDifficultyMenu::FocusNext() {
  StepToOpenItem(*this, 1);
}

void CDifficultyMenu::PressZone(int32_t id, int32_t) {
  const int32_t index = ItemIndexOf(*this, id);
  // Only rows without flags take the press, which both focuses them and marks them pressed.
  if (index >= 0 && items[index].flags == 0) focus = pressed = index;
}

void CDifficultyMenu::OnZoneReleased(int32_t id, TouchZone* zone) {
  if (id == ZONE_SOFTKEY_BACK) {
    OnBack();
    return;
  }
  CFadeMenu::OnZoneReleased(id, zone);
}

void CDifficultyMenu::OnBack() {
  ReturnToMainMenu(game, MAIN_MENU_ANEW);  // this menu is gone now
}

void CDifficultyMenu::OnItemActivated(int32_t id, uint32_t flags) {
  CUiGame* g = game;
  CProfile* profile = g->Profile();
  const int32_t d = focus;
  // A locked difficulty is refused in every phase.
  if (profile == nullptr || !DifficultyOpen(*profile, d)) return;
  if (phase == FADE_ACTIVE) {
    CFadeMenu::OnItemActivated(id, flags);
    return;
  }
  // Past the active phase, only a difficulty id in the chosen phase goes on.
  if (phase != FADE_CHOSEN || id < texts::kTextDifficulties.first || id >= texts::kTextDifficulties.End())
    return;
  CWorld* world = g->World();
  const bool saved = profile->HasSavedGame();
  const bool completedGame = world != nullptr && world->NextChapter() > kLastChapterMark;
  bool saveFailed = false;
  // The world starts over at chapter 1, level 0 when there is no saved game, the last chapter was
  // passed, or this difficulty's progress is 1; with a saved game, that checkpoint is then
  // written.
  if (!saved || completedGame || profile->progress[d] == 1) {
    g->SetChapter(1);
    g->SetLevel(0);
    if (world != nullptr) {
      world->GoOnAt(1, 0);
    }
    // A write refused twice keeps the old file and is told above the screen
    // that follows.
    if (saved && world != nullptr && world->SaveCheckpoint(1, 1) != 0 && g->SavingEnabled() &&
        g->SaveData() != nullptr)
      saveFailed = !WriteSaveWithRetry(g);
  }
  profile->difficulty = static_cast<uint8_t>(d);
  if (!g->StartingNewGame()) {
    g->PushScreen(new CLevelSelect);
  } else if (CanContinueGame(g)) {
    g->PushScreen(new CNewGameDialog);
  } else {
    const int32_t chapter = world != nullptr ? world->NextChapter() : 1;
    const int32_t level = world != nullptr ? world->NextLevel() : 0;
    g->StartLevel(chapter, level);
    // ReplaceScreen deletes this menu, so only locals are used after it.
    g->ReplaceScreen(new CLoadingScreen(0, 0, 0));  // this menu is gone now
  }
  // Pushed last, the failure notice sits above whichever screen came next.
  if (saveFailed) g->PushScreen(NewSaveFailedScreen(SaveFailedEnd::kAnswered));
}

void CDifficultyMenu::Render() {
  CUiGame* g = game;
  CScreen* below = g->GetPreviousScreen();
  // Menu music starts only when this menu lies over the options or the main menu.
  if (below != nullptr && (below->IsType(SCREEN_OPTIONS) || below->IsType(SCREEN_MAIN_MENU)))
    PlayMenuMusic(g, false);
  g->DrawMenuBackground(1);
  if (CSprite* title = MenuBank(g, kBankTitleFont)) {
    title->lineSpacing = 2;
    if (titleText != nullptr)
      title->DrawString(titleText, build::FrameWidth() / 2, 30, kAlignCentre | kAlignMiddle, 0);
  }
  const int32_t spacing = WidenItemFonts(g);
  if (CSprite* locked = MenuBank(g, kBankLockedFont)) locked->charSpacing = 2;
  if ((phase == FADE_ACTIVE || phase == FADE_CONFIRMING) && items != nullptr) {
    for (int32_t i = 0; i < itemCount; ++i) {
      const TouchZone* zone = FindZone(items[i].id);
      if (zone == nullptr) continue;
      // The row's centre line: a zone from 95 to 134 gives 95 + 20 - 1 = 114.
      const int32_t cy = zone->y0 + ((zone->y1 - zone->y0 + 1) >> 1) - 1;
      const bool open = g->Profile() != nullptr && DifficultyOpen(*g->Profile(), i);
      const bool focused = i == focus;
      if (open) {
        DrawMenuRow(g, items[i].text, cy, cy, focused, flashCounter);
        continue;
      }
      // A locked row keeps its frame without text, then shows its name in the locked font and,
      // when focused, its lock reason wrapped to half the frame width at three quarters of the
      // frame height.
      DrawMenuRow(g, nullptr, cy, cy, focused, flashCounter);
      CSprite* font = MenuBank(g, kBankLockedFont);
      if (font != nullptr && items[i].text != nullptr)
        font->DrawString(items[i].text, build::FrameWidth() / 2, cy, kAlignCentre | kAlignMiddle, 0);
      CSprite* body = MenuBank(g, kBankBodyFont);
      if (focused && body != nullptr) {
        const char* why = GetText(texts::kTextDifficultyLocks.At(i));
        uint16_t lines[CSprite::kLineTableEntries];
        body->WrapText(why, lines, build::FrameWidth() / 2);
        body->DrawTextLines(why, lines, build::FrameWidth() / 2, (build::FrameHeight() / 4) * 3, 0, -1,
                            kAlignCentre);
      }
    }
    // Only the right soft key is drawn, with its hint.
    g->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  }
  EndMenuRender(g, spacing);
}
