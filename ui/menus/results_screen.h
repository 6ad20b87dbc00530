// The level results: moves the game on to the next level, keeps the level's
// best score and writes the save; then reveals the kills, retries, items
// found, time and score one after another and waits for a tap to go on (the
// next level, or after the last one the game-complete screen or the credits)
// or the back action (the main menu).
#pragma once

#include "core/text_ids.h"
#include "ui/menus/yes_no_dialog.h"

enum ResultsText : int32_t {
  TEXT_RESULTS_TITLE = texts::kTextLevelComplete,
  TEXT_RESULTS_KILLS = texts::kTextBossesAndBeasts,
  TEXT_RESULTS_RETRIES = texts::kTextRetries,
  TEXT_RESULTS_ITEMS = texts::kTextItemsFound,
  TEXT_RESULTS_TIME = texts::kTextTime,
  TEXT_RESULTS_SCORE = texts::kTextScore,
  TEXT_RESULTS_PROMPT = texts::kTextTapToContinue,
};

constexpr int32_t kRevealDone = 60;
constexpr int32_t kRevealSkipped = 99;

// The level's score on difficulty d (0..2) from its counts and its time.
int32_t LevelScore(int32_t difficulty, int32_t itemsFound, int32_t kills, uint32_t timeMs);
// The time as minutes and seconds ("10:05") into out.
void FormatLevelTime(char* out, size_t size, uint32_t timeMs);
// The items row ("3/10") into out: never more found than the level holds.
void FormatItemsFound(char* out, size_t size, int32_t found, int32_t total);

class CResultsScreen : public CYesNoDialog {
 public:
  CResultsScreen();
  int32_t IsType(int32_t type) override { return 0; }
  void Update() override;
  void Render() override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  void OnYes() override;
  void OnNo() override;

  int32_t ComputeScore();

  int32_t answerState = 1;
  int32_t revealCounter = 0;
  int32_t finishedChapter = 0;
  int32_t finishedLevel = 0;
  uint8_t showCredits = 0;
  uint8_t saveFailed = 0;  // the save-failed message is still to be shown
};
