#include "ui/menus/language_menu.h"

#include <algorithm>

#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/menu_save.h"
#include "ui/menus/sound_question.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"

namespace {

bool AllRowsScheme(const CUiGame* game) {
  return game->ControlScheme() == 1;
}
// Rows laid out, and rows of the scrolling window.
int32_t LaidOutRows(const CUiGame* game) {
  return AllRowsScheme(game) ? 5 : 3;
}
int32_t WindowRows(const CUiGame* game) {
  return AllRowsScheme(game) ? build::Current().languageWindowRows : 3;
}

}  // namespace

int32_t CLanguageMenu::OnEnter() {
  CScreen* previous = game->GetPreviousScreen();
  fromOptions = previous != nullptr && previous->IsType(SCREEN_OPTIONS) ? 1 : 0;
  if (AllocItems(kLanguageCount) != 0) return -1;
  for (int32_t i = 0; i < kLanguageCount; ++i) {
    items[i].id = i;
    items[i].text = GetText(texts::kTextLanguageNames.At(i));
    AddZone(i, 0, 0, 0, 0);
  }
  windowFirst = 0;
  windowEnd = AllRowsScheme(game) ? 6 : 3;
  OnResume();
  return 0;
}

int32_t CLanguageMenu::RowTop(int32_t row) const {
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  const int32_t header = FrameHeight(game, kBankMenuFrame, 1);
  const int32_t n = LaidOutRows(game);
  return (build::FrameHeight() - (h + 5) * n + header + 5) / 2 + row * (h + 5);
}

void CLanguageMenu::PlaceRowZones() {
  const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
  const int32_t rows = LaidOutRows(game);
  for (int32_t i = 0; i < itemCount; ++i) {
    const int32_t row = i - windowFirst;
    if (row >= 0 && row < rows && i < windowEnd)
      SetRowZone(*this, i, (build::FrameWidth() - 480) / 2 - 3, RowTop(row), 486, h);
    else if (TouchZone* zone = FindZone(i))
      *zone = TouchZone{0, 0, -1, -1, i};
  }
}

void CLanguageMenu::OnResume() {
  // A save-failed message answered above a closing menu leaves it closing.
  if (phase == kLanguagePhaseClose) return;
  PlaceRowZones();
  const int32_t language = game->Profile() != nullptr ? game->Profile()->language : kLanguageNotChosen;
  focus = language != kLanguageNotChosen && language < kLanguageCount ? language : 0;
  CFadeMenu::OnResume();
}

void CLanguageMenu::Render() {
  if (firstRun) {
    game->Surface().SetColor(0);
    game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
  } else {
    PlayMenuMusic(game, false);
    game->DrawMenuBackground(1);
  }
  const int32_t savedSpacing = WidenItemFonts(game);

  // The window follows the focus.
  const int32_t r = WindowRows(game);
  const int32_t oldFirst = windowFirst;
  const int32_t oldEnd = windowEnd;
  if (focus < windowFirst) {
    windowEnd = std::min(focus + r, kLanguageCount);
    windowFirst = focus;
  }
  if (focus >= windowEnd) {
    windowFirst = std::max(focus + 1 - r, 0);
    windowEnd = focus + 1;
  }
  windowEnd = std::min(windowEnd, kLanguageCount);
  if (windowFirst != oldFirst || windowEnd != oldEnd) PlaceRowZones();

  if (CSprite* title = MenuBank(game, kBankTitleFont)) {
    const int32_t savedLines = title->lineSpacing;
    title->lineSpacing = 2;
    title->DrawString(GetText(texts::kTextLanguage), build::FrameWidth() / 2, 30, kAlignCentre | kAlignMiddle,
                      0);
    title->lineSpacing = savedLines;
    title->charSpacing = 0;
  }

  if (phase == kLanguagePhaseClose) {
    EndMenuRender(game, savedSpacing);
    game->PopScreen();  // back to the options; the menu is gone now
    return;
  }
  if (phase == FADE_ACTIVE || phase == FADE_CONFIRMING) {
    const int32_t h = FrameHeight(game, kBankSoftKeys, 1);
    for (int32_t i = windowFirst; i < windowEnd; ++i) {
      const int32_t centre = RowTop(i - windowFirst) + (h + 1) / 2;
      DrawMenuRow(game, items[i].text, centre, centre - 1, i == focus, flashCounter);
    }
    if (kLanguageCount > r)
      DrawScrollArrows(focus == 0 ? -1 : RowTop(0) - 7,
                       focus == kLanguageCount - 1 ? -1 : RowTop(r - 1) + h + 7);
    game->DrawSoftKeys(0, fromOptions ? 1 : 0, 1, 0, 1, 0);
  }
  EndMenuRender(game, savedSpacing);
}

void CLanguageMenu::FocusPrevious() {
  PlaySound(game, SFX_MENU_MOVE);
  if (focus > 0) CMenuScreen::FocusPrevious();
}

void CLanguageMenu::FocusNext() {
  PlaySound(game, SFX_MENU_MOVE);
  if (focus < itemCount - 1) CMenuScreen::FocusNext();
}

void CLanguageMenu::OnItemActivated(int32_t, uint32_t) {
  CUiGame* g = game;
  if (firstRun) {
    // The first choice is kept even when it is the language the boot showed
    // its texts in, or the question would come back at every start. With no
    // sound setting saved yet, the sound follows the phone's volume, as when
    // the game comes to the front (the stylus builds ask next instead).
    if (!build::Current().soundQuestion && g->SoundManager() != nullptr)
      g->SoundManager()->ProbeSystemVolume();
    const bool chosen = g->Profile() != nullptr;
    if (chosen) {
      g->Profile()->language = static_cast<uint8_t>(focus);
      g->SetLanguage(focus);
    }
    g->ReplaceScreen(NewScreenAfterBoot());  // this menu is gone now
    // Saved under the screen that follows, so that a save-failed message
    // stays above it.
    if (chosen) SaveSettings(g);
    return;
  }
  if (g->Profile() != nullptr && focus != g->Profile()->language) {
    g->Profile()->language = static_cast<uint8_t>(focus);
    g->SetLanguage(focus);
    SaveSettings(g);
  }
  phase = kLanguagePhaseClose;
}

void CLanguageMenu::OnBack() {
  // On the first run a language must be chosen.
  if (!firstRun && fromOptions) CFadeMenu::OnBack();
}
