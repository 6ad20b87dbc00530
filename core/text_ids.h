// Every text id the game reads, each named once, in the order of the ids. A
// text id is bank x 1024 + index (string_table.h). A run of texts the game
// reads by a number (the levels' names, the help pages, the credits) is named
// once as a run: its first id and how many follow.
//
// The game names its texts only through this list, and the demo set's list
// of the ids it writes (tools/demo/demo_text_ids.h) is built on it: a game id
// there is the entry below, never a number of its own. Two entries that cover
// one id do not compile, and neither does a game id that the demo's list
// neither covers nor names as one it leaves out.
#pragma once

#include <cstdint>
#include <iterator>

namespace texts {

// Texts `first` to `first + count - 1`.
struct TextIds {
  int32_t first;
  int32_t count = 1;
  // The id of the run's text `i` (from 0); an `i` outside the run gives -1
  // (no text), and does not compile where it is a constant.
  constexpr int32_t At(int32_t i) const {
    if (i < 0 || i >= count) return OutsideRun();
    return first + i;
  }
  constexpr int32_t End() const { return first + count; }
  constexpr bool Covers(int32_t id) const { return id >= first && id < End(); }

 private:
  // Not constexpr: reached while compiling, it stops the build.
  static int32_t OutsideRun() { return -1; }
};

// Bank 0: notices, questions and words of the front end.
constexpr int32_t kTextDemoNotice = 0;              // the boot's first notice
constexpr int32_t kTextAbout = 1;                   // the boot's second notice
constexpr int32_t kTextDemoDataLine = 2;            // the title screen's line at its foot
constexpr int32_t kTextPlayWithSound = 6;           // the start's sound question; the results' message
constexpr int32_t kTextPausedTitle = 13;            // the pause menu's title
constexpr TextIds kTextFinisherLines{14, 10};       // what the hero says at a finisher, one at random
constexpr int32_t kTextSavingFailed = 28;           // the save could not be written
constexpr int32_t kTextNoMemory = 30;               // the memory-full screen's words
constexpr int32_t kTextWarning = 32;                // and its title
constexpr int32_t kTextNewGameQuestion = 34;        // a new game loses the saved one
constexpr int32_t kTextNewGameTitle = 35;           // the title of that question
constexpr TextIds kTextDifficulties{36, 3};         // Easy, Normal, Hard: the difficulty menu's rows
constexpr int32_t kTextDifficultyTitle = 39;        // the difficulty menu's title
constexpr int32_t kTextDemoLevel = 40;              // the loading screen's line in braces
constexpr int32_t kTextRestartQuestion = 43;        // restart the level?
constexpr int32_t kTextRetryQuestion = 44;          // again from the last checkpoint?
constexpr int32_t kTextEraseQuestion = 45;          // erase all saved data?
constexpr TextIds kTextLanguageNames{55, 5};        // English, German, French, Italian, Spanish
constexpr TextIds kTextKeyNames{68, 10};            // the names of the keys without a glyph
constexpr int32_t kTextBetweenKeys = 79;            // between two keys of one action
constexpr TextIds kTextDifficultyLocks{80, 3};      // why a difficulty is still locked, by difficulty
constexpr int32_t kTextSecondLogoLine = 83;         // the boot's line under the second logo
constexpr TextIds kTextRecordsDifficulties{85, 3};  // the difficulty the records list
constexpr int32_t kTextSkipHint = 88;               // how to skip a cut-scene
constexpr int32_t kTextLevelComplete = 89;          // the results' title

// Bank 1: the menus, the play screens' words, the levels, help and results.
constexpr int32_t kTextLevelWord = 1024;     // "Level", before a level's number
constexpr int32_t kTextLevelPrefix = 1025;   // "Level " on the level card
constexpr int32_t kTextQuitQuestion = 1027;  // quit the game?
constexpr int32_t kTextNewGame = 1029;       // the main menu's rows
constexpr int32_t kTextContinue = 1030;
constexpr int32_t kTextRecords = 1032;  // also the records screen's title
constexpr int32_t kTextOptions = 1035;
constexpr int32_t kTextCreditsRow = 1036;
constexpr int32_t kTextSound = 1043;  // the options' sound row and its two values
constexpr int32_t kTextOn = 1044;
constexpr int32_t kTextOff = 1045;
constexpr int32_t kTextLevels = 1050;         // the main menu's level select, and its title
constexpr int32_t kTextOptionsTitle = 1054;   // the options menu's title
constexpr int32_t kTextLanguage = 1056;       // the options' language row, and its menu's title
constexpr int32_t kTextLeaveQuestion = 1061;  // leave the level for the main menu?
constexpr int32_t kTextYes = 1062;
constexpr int32_t kTextNo = 1063;
constexpr int32_t kTextEraseAll = 1066;  // the options' row that erases the save
constexpr int32_t kTextHelp = 1069;
constexpr int32_t kTextResume = 1073;  // the pause menu's rows
constexpr int32_t kTextRestartLevel = 1074;
constexpr int32_t kTextMainMenu = 1077;
constexpr int32_t kTextQuit = 1078;
// The levels' names by their number in the game's order, 1 to 12: the game
// reads 1094 + the number (LevelNameText).
constexpr TextIds kTextLevelNames{1095, 12};
// The levels' descriptions, two a chapter from chapter 1: the game reads
// 1112 + 2 x chapter + level (LevelDescriptionText).
constexpr TextIds kTextLevelDescriptions{1114, 12};
constexpr int32_t kTextNotYet = 1157;  // under the level select's list
constexpr int32_t kTextFinished = 1158;
constexpr int32_t kTextControls = 1161;  // the help's two sets
constexpr int32_t kTextHints = 1162;
constexpr TextIds kTextControlsPages{1163, 12};
constexpr TextIds kTextHintsPages{1175, 7};
constexpr int32_t kTextTapToGoOn = 1204;  // the banner that hands control over
constexpr int32_t kTextTheLady = 1205;    // whom the player steers now, under it
constexpr int32_t kTextTheHero = 1206;
constexpr int32_t kTextBossesAndBeasts = 1207;  // the results' rows
constexpr int32_t kTextRetries = 1208;
constexpr int32_t kTextItemsFound = 1209;
constexpr int32_t kTextTime = 1210;
constexpr int32_t kTextScore = 1212;
// The title's, loading screen's and results' prompt. Looking it up asks the
// window to take the next tap as a key (g_tapAsKeyRequest, string_table.h).
constexpr int32_t kTextTapToContinue = 1213;
constexpr int32_t kTextDemoFinished = 1214;  // the line at the end of the game

// Bank 14: the credits' scroll, line by line (two of them left blank, one
// carrying the version).
constexpr TextIds kTextCreditLines{14337, 72};

// The level's name by its number in the game's order (1 to 12; 0 reads the
// text before the run).
constexpr int32_t LevelNameText(int32_t number) {
  return kTextLevelNames.first - 1 + number;
}
// The description of a chapter's level (chapter from 1, level 0 or 1).
constexpr int32_t LevelDescriptionText(int32_t chapter, int32_t level) {
  return kTextLevelDescriptions.first - 2 + 2 * chapter + level;
}

// Every entry above, in order of the ids.
constexpr TextIds kGameTextIds[] = {
    {kTextDemoNotice},
    {kTextAbout},
    {kTextDemoDataLine},
    {kTextPlayWithSound},
    {kTextPausedTitle},
    kTextFinisherLines,
    {kTextSavingFailed},
    {kTextNoMemory},
    {kTextWarning},
    {kTextNewGameQuestion},
    {kTextNewGameTitle},
    kTextDifficulties,
    {kTextDifficultyTitle},
    {kTextDemoLevel},
    {kTextRestartQuestion},
    {kTextRetryQuestion},
    {kTextEraseQuestion},
    kTextLanguageNames,
    kTextKeyNames,
    {kTextBetweenKeys},
    kTextDifficultyLocks,
    {kTextSecondLogoLine},
    kTextRecordsDifficulties,
    {kTextSkipHint},
    {kTextLevelComplete},
    {kTextLevelWord},
    {kTextLevelPrefix},
    {kTextQuitQuestion},
    {kTextNewGame},
    {kTextContinue},
    {kTextRecords},
    {kTextOptions},
    {kTextCreditsRow},
    {kTextSound},
    {kTextOn},
    {kTextOff},
    {kTextLevels},
    {kTextOptionsTitle},
    {kTextLanguage},
    {kTextLeaveQuestion},
    {kTextYes},
    {kTextNo},
    {kTextEraseAll},
    {kTextHelp},
    {kTextResume},
    {kTextRestartLevel},
    {kTextMainMenu},
    {kTextQuit},
    kTextLevelNames,
    kTextLevelDescriptions,
    {kTextNotYet},
    {kTextFinished},
    {kTextControls},
    {kTextHints},
    kTextControlsPages,
    kTextHintsPages,
    {kTextTapToGoOn},
    {kTextTheLady},
    {kTextTheHero},
    {kTextBossesAndBeasts},
    {kTextRetries},
    {kTextItemsFound},
    {kTextTime},
    {kTextScore},
    {kTextTapToContinue},
    {kTextDemoFinished},
    kTextCreditLines,
};

// Each entry ends before the next begins: no id is named twice.
constexpr bool TextIdsApart(const TextIds* first, const TextIds* last) {
  for (const TextIds* e = first; e != last; ++e) {
    if (e->count < 1) return false;
    if (e + 1 != last && e->End() > (e + 1)->first) return false;
  }
  return true;
}
static_assert(TextIdsApart(std::begin(kGameTextIds), std::end(kGameTextIds)),
              "two entries name one text id, or the list is out of order");

}  // namespace texts
