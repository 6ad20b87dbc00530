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

// The demo's own texts (the levels' messages, above), in order of the ids.
// The demo set writes these and every text of the game's list
// (core/text_ids.h) but those it leaves out.
constexpr TextIds kDemoOwnTextIds[] = {
    {kFirstLevelMessageText}, {kCutsceneText},       {kLadyErrandText},
    {kDoorSinkingText},       {kBoss35GateOpenText}, {kDuelGoBackText},
    {kBoss29FallText},        {kBoss38LadyTurnText}, {kBoss38FallText},
};

static_assert(TextIdsApart(std::begin(kDemoOwnTextIds), std::end(kDemoOwnTextIds)),
              "two entries name one text id, or the list is out of order");

// The entry of [first, last) that names `id`, or nullptr.
constexpr const TextIds* EntryNaming(const TextIds* first, const TextIds* last, int id) {
  for (; first != last; ++first)
    if (id >= first->first && id < first->End()) return first;
  return nullptr;
}

// The demo's own texts name no id of the game's, and each text it leaves out
// is, whole, an entry of the game's list.
constexpr bool OwnTextsApartFromTheGames() {
  for (const TextIds& own : kDemoOwnTextIds)
    for (int id = own.first; id < own.End(); ++id)
      if (EntryNaming(std::begin(kGameTextIds), std::end(kGameTextIds), id) != nullptr) return false;
  for (const TextIds& out : kGameTextsLeftOut) {
    const TextIds* e = EntryNaming(std::begin(kGameTextIds), std::end(kGameTextIds), out.first);
    if (e == nullptr || e->first != out.first || e->count != out.count) return false;
  }
  return true;
}
static_assert(OwnTextsApartFromTheGames(),
              "a demo text names an id of the game's list, or a text left out is not an entry of it");

// The entry that names `id` among the texts the demo set writes, or nullptr.
constexpr const TextIds* FindTextIds(int id) {
  if (const TextIds* game = EntryNaming(std::begin(kGameTextIds), std::end(kGameTextIds), id))
    return EntryNaming(std::begin(kGameTextsLeftOut), std::end(kGameTextsLeftOut), id) != nullptr ? nullptr
                                                                                                  : game;
  return EntryNaming(std::begin(kDemoOwnTextIds), std::end(kDemoOwnTextIds), id);
}

}  // namespace tools
