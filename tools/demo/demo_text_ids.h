// Every text id the demo set writes, each named once, in the order of the
// ids. The game reads text `id` from the language pack's bank id / 1024 at
// entry id % 1024. A run of texts the game reads by a number (the levels'
// names, the help pages, the credits) is named once as a run: its first id
// and how many follow.
//
// A free id is one that no line below covers; the list must stay in order of
// the ids, and two entries that cover one id do not compile. Writing a text
// under an id no entry names, or writing one id twice, stops the demo set's
// writer (DemoTexts, demo_texts.h) and names both places.
#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tools {

// Texts `first` to `first + count - 1`.
struct TextIds {
  int first;
  int count = 1;
  // The id of the run's text `i` (from 0); an `i` outside the run does not
  // compile where it is a constant, and stops the writer otherwise.
  constexpr int At(int i) const {
    if (i < 0 || i >= count) throw std::out_of_range("a text outside its run of ids");
    return first + i;
  }
  constexpr int End() const { return first + count; }
};

// Bank 0: notices, questions and words of the front end.
constexpr int kTextDemoNotice = 0;                  // the data set is the demo's
constexpr int kTextAbout = 1;                       // the game in one line
constexpr int kTextDemoDataLine = 2;                // the title screen's line at its foot
constexpr int kTextPlayWithSound = 6;               // the question of the larger builds' start
constexpr int kTextPausedTitle = 13;                // the pause menu's title
constexpr int kTextSavingFailed = 28;               // the save could not be written
constexpr int kTextNoMemory = 30;                   // the memory-full screen's words
constexpr int kTextWarning = 32;                    // and its title
constexpr int kTextNewGameQuestion = 34;            // a new game loses the saved one
constexpr int kTextNewGameTitle = 35;               // the title of that question
constexpr TextIds kTextDifficulties{36, 3};         // Easy, Normal, Hard: the difficulty menu's rows
constexpr int kTextDifficultyTitle = 39;            // the difficulty menu's title
constexpr int kTextDemoLevel = 40;                  // the loading screen's line in braces
constexpr int kTextRestartQuestion = 43;            // restart the level?
constexpr int kTextRetryQuestion = 44;              // again from the last checkpoint?
constexpr int kTextEraseQuestion = 45;              // erase all saved data?
constexpr TextIds kTextLanguageNames{55, 5};        // English, German, French, Italian, Spanish
constexpr TextIds kTextDifficultyLocks{80, 3};      // why a difficulty is still locked, by difficulty
constexpr int kTextStandIn = 83;                    // "Stand-in data for testing"
constexpr TextIds kTextRecordsDifficulties{85, 3};  // the difficulty the records list
constexpr int kTextLevelComplete = 89;              // the results' title

// Bank 1: the menus, the play screens' words, the levels, help and results.
constexpr int kTextLevelWord = 1024;     // "Level", before a level's number
constexpr int kTextLevelPrefix = 1025;   // "Level " on the level card
constexpr int kTextQuitQuestion = 1027;  // quit the game?
constexpr int kTextNewGame = 1029;       // the main menu's rows
constexpr int kTextContinue = 1030;
constexpr int kTextRecords = 1032;
constexpr int kTextOptions = 1035;
constexpr int kTextCreditsRow = 1036;
constexpr int kTextSound = 1043;  // the options' sound row and its two values
constexpr int kTextOn = 1044;
constexpr int kTextOff = 1045;
constexpr int kTextLevels = 1050;         // the main menu's level select
constexpr int kTextOptionsTitle = 1054;   // the options menu's title
constexpr int kTextLanguage = 1056;       // the options' language row
constexpr int kTextLeaveQuestion = 1061;  // leave the level for the main menu?
constexpr int kTextYes = 1062;
constexpr int kTextNo = 1063;
constexpr int kTextEraseAll = 1066;  // the options' row that erases the save
constexpr int kTextHelp = 1069;
constexpr int kTextResume = 1073;  // the pause menu's rows
constexpr int kTextRestartLevel = 1074;
constexpr int kTextMainMenu = 1077;
constexpr int kTextQuit = 1078;
// The levels' names by their number in the game's order, 1 to 12: the game
// reads 1094 + the number.
constexpr TextIds kTextLevelNames{1095, 12};
constexpr TextIds kTextLevelDescriptions{1114, 12};
constexpr int kTextNotYet = 1157;  // under the level select's list
constexpr int kTextFinished = 1158;
constexpr int kTextControls = 1161;  // the help's two sets
constexpr int kTextHints = 1162;
constexpr TextIds kTextControlsPages{1163, 12};
constexpr TextIds kTextHintsPages{1175, 7};
constexpr int kTextTapToGoOn = 1204;  // the banner that hands control over
constexpr int kTextTheLady = 1205;
constexpr int kTextTheHero = 1206;
constexpr int kTextBossesAndBeasts = 1207;  // the results' rows
constexpr int kTextRetries = 1208;
constexpr int kTextItemsFound = 1209;
constexpr int kTextTime = 1210;
constexpr int kTextScore = 1212;
constexpr int kTextTapToContinue = 1213;  // the title's, loading screen's and results' prompt
constexpr int kTextDemoFinished = 1214;   // the line at the end of the demo road

// Banks 2 to 13: the levels' own messages (bank 2 is the game's first
// level's).
constexpr int kFirstLevelMessageText = 2 * 1024;  // how to move, on the first level
constexpr int kCutsceneText = 3 * 1024;           // the second level's cut-scene speaker
constexpr int kLadyErrandText = 3 * 1024 + 1;     // the Lady's errand there
constexpr int kDoorSinkingText = 3 * 1024 + 2;    // what her lever did
constexpr int kBoss35GateOpenText = 5 * 1024;     // the captain's yard: his gate open at his fall
constexpr int kDuelGoBackText = 8 * 1024;         // the duelling ground's way back
constexpr int kBoss29FallText = 9 * 1024;         // the champion's ground: the way on at its fall
constexpr int kBoss38LadyTurnText = 12 * 1024;    // the giant's hall: the Lady's turn
constexpr int kBoss38FallText = 12 * 1024 + 1;    // the giant's hall: the way on at its fall

// Bank 14: the credits' scroll, line by line.
constexpr TextIds kTextCreditLines{14337, 72};

// Every entry above, in order of the ids.
constexpr TextIds kDemoTextIds[] = {
    {kTextDemoNotice},
    {kTextAbout},
    {kTextDemoDataLine},
    {kTextPlayWithSound},
    {kTextPausedTitle},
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
    kTextDifficultyLocks,
    {kTextStandIn},
    kTextRecordsDifficulties,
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
    {kFirstLevelMessageText},
    {kCutsceneText},
    {kLadyErrandText},
    {kDoorSinkingText},
    {kBoss35GateOpenText},
    {kDuelGoBackText},
    {kBoss29FallText},
    {kBoss38LadyTurnText},
    {kBoss38FallText},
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
static_assert(TextIdsApart(std::begin(kDemoTextIds), std::end(kDemoTextIds)),
              "two entries name one text id, or the list is out of order");

// The entry that names `id`, or nullptr.
constexpr const TextIds* FindTextIds(int id) {
  const auto* it = std::upper_bound(std::begin(kDemoTextIds), std::end(kDemoTextIds), id,
                                    [](int v, const TextIds& e) { return v < e.first; });
  if (it == std::begin(kDemoTextIds)) return nullptr;
  --it;
  return id < it->End() ? it : nullptr;
}

}  // namespace tools
