#include "ui/menus/results_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/alloc.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "ui/credits.h"
#include "ui/font.h"
#include "ui/menus/level_order.h"
#include "ui/menus/loading_screen.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/menus/records_screen.h"
#include "ui/menus/video_state.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr int32_t kCompletedStage = 99;

struct ScoreRow {
  int32_t base, perCount, under180, under300, under600;
};
constexpr ScoreRow kScores[3] = {
    {200, 50, 150, 100, 50}, {300, 100, 200, 150, 100}, {500, 150, 300, 200, 150}};

// The menu texts come back for the front end.
void ReloadMenuTexts(CUiGame* game) {
  if (game->StringTable() == nullptr) return;
  game->StringTable()->wanted[0] = game->StringTable()->wanted[1] = game->StringTable()->wanted[14] = 1;
  (void)game->StringTable()->LoadLanguagePack(1);  // a failed load keeps the texts held
}

}  // namespace

int32_t LevelScore(int32_t difficulty, int32_t itemsFound, int32_t kills, uint32_t timeMs) {
  const ScoreRow& row = kScores[std::clamp(difficulty, 0, 2)];
  const uint32_t seconds = timeMs / 1000;
  const int32_t bonus = seconds < 180   ? row.under180
                        : seconds < 300 ? row.under300
                        : seconds < 600 ? row.under600
                                        : 0;
  return row.base + (itemsFound + kills) * row.perCount + bonus;
}

void FormatLevelTime(char* out, size_t size, uint32_t timeMs) {
  const uint32_t minutes = timeMs / 60000;
  const uint32_t seconds = (timeMs / 1000) % 60;
  std::snprintf(out, size, seconds < 10 ? "%u:0%u" : "%u:%u", minutes, seconds);
}

void FormatItemsFound(char* out, size_t size, int32_t found, int32_t total) {
  std::snprintf(out, size, "%d/%d", std::min(found, total), total);
}

CResultsScreen::CResultsScreen()
    : CYesNoDialog(nullptr, texts::kTextPlayWithSound, kDialogNoButtons, kBankItemFont) {
  CUiGame* g = game;
  CWorld* world = g->World();
  CProfile* profile = g->Profile();
  if (world != nullptr) world->EndCutScene();  // so that the checkpoint below is written
  finishedChapter = g->Chapter();
  finishedLevel = g->Level();
  const int32_t next = world != nullptr ? world->NextChapter() : 0;
  if (world != nullptr && next < kLastChapterMark) {
    g->SetChapter(next);
    g->SetLevel(world->NextLevel());
  }
  if (next > kLastChapterMark && profile != nullptr) {
    profile->UnlockNextDifficulty(kCompletedStage);
    if (profile->highestDifficulty >= 3) {
      profile->highestDifficulty = 2;
      showCredits = 1;
    } else {
      g->SetStartingNewGame(false);
    }
  }
  if (profile != nullptr) {
    const int32_t score = ComputeScore();
    if (score > BestScore(*profile, profile->difficulty, finishedChapter, finishedLevel))
      SetBestScore(*profile, profile->difficulty, finishedChapter, finishedLevel, score);
  }
  // A checkpoint that could not be built is not written: the old file stays.
  // A write refused twice is told once this screen is on the stack.
  if (world != nullptr && world->SaveCheckpoint(1, 1) != 0 && g->SavingEnabled() && g->SaveData() != nullptr)
    saveFailed = WriteSaveWithRetry(g) ? 0 : 1;
}

int32_t CResultsScreen::ComputeScore() {
  CProfile* profile = game->Profile();
  if (profile == nullptr) return 0;
  const LevelCounts counts = PlayedLevelCounts(*profile, finishedChapter, finishedLevel);
  // The level's time as its exit took it from the play timer (the timer's
  // accumulated part lacks the time since the last pause).
  return LevelScore(profile->difficulty, counts.found, counts.kills, game->LevelTime());
}

void CResultsScreen::Update() {
  if (saveFailed) {
    // The message waits above the results for the player's answer.
    saveFailed = 0;
    game->PushScreen(NewSaveFailedScreen(SaveFailedEnd::kAnswered));
    return;
  }
  if (answerState > 0) {
    CMenuScreen::Update();
    return;
  }
  if (answerState > kAnswerDelay) --answerState;
}

void CResultsScreen::OnItemActivated(int32_t, uint32_t) {
  if (revealCounter >= kRevealDone)
    OnYes();
  else
    revealCounter = kRevealSkipped;
}

void CResultsScreen::OnYes() {
  CUiGame* g = game;
  CWorld* world = g->World();
  if (world == nullptr || world->NextChapter() <= kLastChapterMark) {
    const int32_t chapter = world != nullptr ? world->NextChapter() : g->Chapter();
    const int32_t level = world != nullptr ? world->NextLevel() : g->Level();
    g->StartLevel(chapter, level);
    g->ReplaceScreen(new CLoadingScreen(1, -16, 0));  // this screen is gone now
    return;
  }
  ReloadMenuTexts(g);
  // The game is finished: the game-complete screen ends it (its tap goes to
  // the main menu, whose New game offers the difficulty just opened).
  if (showCredits)
    g->PushScreen(new CCreditsScreen);
  else
    g->ReplaceScreen(new CGameCompleteScreen);  // this screen is gone now
}

void CResultsScreen::OnNo() {
  CUiGame* g = game;
  ReloadMenuTexts(g);
  // The main menu under the game comes back; a new one only when none is
  // left, so that going to and fro never fills the stack.
  ReturnToMainMenu(g, MAIN_MENU_BELOW);
}

void CResultsScreen::Render() {
  CUiGame* g = game;
  const int32_t W = build::FrameWidth();
  const int32_t H = build::FrameHeight();
  g->DrawMenuBackground(1);
  if (CSprite* title = MenuBank(g, kBankTitleFont))
    title->DrawString(GetText(TEXT_RESULTS_TITLE), W / 2, 30, kAlignCentre | kAlignMiddle, 0);
  const int32_t header = MenuHeaderHeight(g);
  const int32_t top = (H + header - 235) >> 1;
  CProfile* profile = g->Profile();
  const LevelCounts counts =
      profile != nullptr ? PlayedLevelCounts(*profile, finishedChapter, finishedLevel) : LevelCounts{};
  char values[5][kMenuTextBytes] = {};
  std::snprintf(values[0], kMenuTextBytes, "%d", counts.kills);
  std::snprintf(values[1], kMenuTextBytes, "%d", counts.retries);
  FormatItemsFound(values[2], kMenuTextBytes, counts.found, counts.total);
  FormatLevelTime(values[3], kMenuTextBytes, g->LevelTime());
  if (revealCounter > 59) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", ComputeScore());
    if (char* score = CRecordsScreen::FormatThousands(digits)) {
      std::snprintf(values[4], kMenuTextBytes, "%s", score);
      GameFree(score);
    }
  }
  struct Row {
    int32_t dy, label, labelAfter, valueAfter;
  };
  constexpr Row kRows[5] = {{0, TEXT_RESULTS_KILLS, 6, 12},
                            {40, TEXT_RESULTS_RETRIES, 18, 24},
                            {80, TEXT_RESULTS_ITEMS, 30, 36},
                            {120, TEXT_RESULTS_TIME, 42, 48},
                            {200, TEXT_RESULTS_SCORE, 54, 59}};
  if (CSprite* font = MenuBank(g, kBankItemFont)) {
    for (int32_t r = 0; r < 5; ++r) {
      const int32_t y = top + kRows[r].dy;
      if (revealCounter > kRows[r].labelAfter)
        font->DrawString(GetText(kRows[r].label), W / 8, y, kAlignMiddle, 0);
      if (revealCounter > kRows[r].valueAfter)
        font->DrawString(values[r], W - W / 8, y, kAlignRight | kAlignMiddle, 0);
    }
    if (g->TickCount() % 16 < 8)
      font->DrawParagraph(GetText(TEXT_RESULTS_PROMPT), W / 2, H - build::Current().resultsPromptLift,
                          W - build::Current().resultsPromptInset, kAlignCentre | kAlignBottom);
  }
  if (revealCounter < kRevealDone) ++revealCounter;
  g->DrawSoftKeys(0, 1, 1, 0, 1, 0);
}
