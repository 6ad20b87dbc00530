// Chapter tables of "levels.bar" from arbitrary bytes: a chapter reads or
// fails with its code, and a failed read leaves no record behind.
#include <cstdint>

#include "core/chapter_data.h"
#include "core/game/game.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/bare_game.h"
#include "tests/support/game_test_access.h"
#include "tools/levels_writer.h"

namespace {

// levels.bar with one chapter entry of two levels, each with lists 0 and 3 filled and six data
// bytes.
const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::ChapterTable table;
    table.leading = {1};
    for (int l = 0; l < 2; ++l) {
      tools::ChapterLevel level;
      level.lists[0] = {1, 2};
      level.lists[3] = {3};
      level.data = tools::Bytes(6, 1);
      table.levels.push_back(level);
    }
    table.values = tools::DefaultChapterValues(2);
    table.values.push_back({4, 0, "text"});
    return tools::BuildLevelsBar({tools::BuildChapterEntry(table, {{1}, {2}, {3}})});
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(chapter_data_fuzz) {
  fuzz::WriteFile("levels.bar", fuzz::MakeInput(data, size, Seed()));
  // Made once and never freed, so the game lasts across inputs; the slot is emptied below so no
  // record passes on to the next input.
  static BareGame* bare = new BareGame();
  CGame* game = bare->game;
  // Bit 0x80 of the first input byte picks chapter 2, otherwise chapter 1.
  const int chapter = size > 0 && (data[0] & 0x80) ? 2 : 1;
  const int result = game->LoadChapterData(chapter);
  CChapterData*& slot = InsideGame(*game).chapterData[chapter];
  // Traps when success and the presence of a record disagree.
  if ((result == 0) != (slot != nullptr)) __builtin_trap();
  if (slot != nullptr) {
    for (int l = 0; l < slot->levelCount; ++l) {
      for (int list = 1; list <= 4; ++list) {
        int32_t count = 0;
        const uint16_t* values = slot->GetList(l, list, &count);
        // Each value up to the returned count is read, so a count beyond the list's data reads
        // outside it.
        for (int32_t i = 0; i < count; ++i) (void)values[i];
      }
    }
    slot->Free();
    GameDelete(slot);
    slot = nullptr;
  }
  return 0;
}
