// Every text id the demo set writes, each named once, in the order of the
// ids. The ids the game reads are named in the game's list (core/text_ids.h)
// and taken from it here by name; this list adds only the texts the demo's
// own levels show (their messages, by their scripts' numbers).
//
// A free id is one that no entry of either list covers; the list must stay in
// order of the ids, and two entries that cover one id do not compile, nor does
// a game id that this list neither covers nor names among the game's texts
// the demo leaves out. Writing a text under an id no entry names, or writing
// one id twice, stops the demo set's writer (DemoTexts, demo_texts.h) and
// names both places.
#pragma once

#include <algorithm>
#include <iterator>

#include "core/text_ids.h"

namespace tools {

using namespace texts;  // NOLINT(google-build-using-namespace): the game's ids are the demo's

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

// The game's texts the demo set does not write (their banks hold nothing there):
// the hero's finisher lines, the keys' names, the word between two keys and
// the cut-scenes' skip hint.
constexpr TextIds kGameTextsLeftOut[] = {
    kTextFinisherLines,
    kTextKeyNames,
    {kTextBetweenKeys},
    {kTextSkipHint},
};

// Every text id the demo set writes, the game's by their names in its list
// and the demo's own above, in order of the ids.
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

static_assert(TextIdsApart(std::begin(kDemoTextIds), std::end(kDemoTextIds)),
              "two entries name one text id, or the list is out of order");

// `e` is an entry of the list [first, last).
constexpr bool Lists(const TextIds* first, const TextIds* last, TextIds e) {
  for (; first != last; ++first)
    if (first->first == e.first && first->count == e.count) return true;
  return false;
}

// Each entry of the game's list is, whole, either an entry of the demo's list
// (the demo writes it) or one of the texts it leaves out, never both.
constexpr bool CoversGameTexts() {
  for (const TextIds& e : kGameTextIds) {
    const bool written = Lists(std::begin(kDemoTextIds), std::end(kDemoTextIds), e);
    const bool leftOut = Lists(std::begin(kGameTextsLeftOut), std::end(kGameTextsLeftOut), e);
    if (written == leftOut) return false;
  }
  return true;
}
static_assert(CoversGameTexts(),
              "a text id the game reads is neither in the demo's list nor among the texts it leaves out, or "
              "is in both");

// The entry that names `id`, or nullptr.
constexpr const TextIds* FindTextIds(int id) {
  const auto* it = std::upper_bound(std::begin(kDemoTextIds), std::end(kDemoTextIds), id,
                                    [](int v, const TextIds& e) { return v < e.first; });
  if (it == std::begin(kDemoTextIds)) return nullptr;
  --it;
  return id < it->End() ? it : nullptr;
}

}  // namespace tools
