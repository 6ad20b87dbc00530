/*
 * Holds the play order and level-name tables, and the accessors for per-level records. Each
 * accessor turns difficulty, chapter and level (from 0) into a slot with LevelSlot. It then reads
 * or writes that slot in one of the profile's flat tables; positions out of range read as 0 and
 * are not written.
 */
#include "ui/menus/level_order.h"

#include <cstdio>

#include "core/alloc.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"

// For example, play position 3 (index 2) is chapter 3, level 1.
const LevelPosition LevelOrder[kOrderedLevels] = {{1, 1}, {1, 2}, {3, 1}, {2, 1}, {2, 2}, {3, 2},
                                                  {4, 1}, {5, 1}, {4, 2}, {5, 2}, {6, 1}, {6, 2}};

// Indexed by 2*chapter + level (from 0). For example, chapter 3's first level is index 6, whose
// entry is 3.
const int32_t LevelNameIndex[16] = {6, 2, 1, 2, 4, 5, 3, 6, 7, 9, 8, 10, 11, 12, 0, 0};

namespace {
// Chapter 0 has no levels, so the six counts sum to 12, matching kOrderedLevels.
constexpr int32_t kLevelCounts[7] = {0, 2, 2, 2, 2, 2, 2};
}  // namespace

int32_t OrderedLevelCount() {
  int32_t n = 0;
  for (int32_t c = 1; c <= 6; ++c) n += kLevelCounts[c];
  return n;
}

char* NewLevelLabel(int32_t position) {
  char* text = static_cast<char*>(GameAlloc(kMenuTextBytes));
  // snprintf keeps the text within 50 bytes, and position+1 gives a label counted from 1. A null
  // allocation is returned as is.
  if (text != nullptr)
    std::snprintf(text, kMenuTextBytes, "%s %d", GetText(texts::kTextLevelWord), position + 1);
  return text;
}

int32_t LevelSlot(int32_t difficulty, int32_t chapter, int32_t level) {
  // Valid ranges are difficulty 0..2, chapter 0..6 and level 0..1.
  if (difficulty < 0 || difficulty > 2 || chapter < 0 || chapter >= 7 || level < 0 || level > 1) return -1;
  // For example, difficulty 1, chapter 3, level 1 gives (7+3)*2+1 = 21; the largest slot is
  // (14+6)*2+1 = 41.
  return (difficulty * 7 + chapter) * 2 + level;
}

int32_t BestScore(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level) {
  const int32_t slot = LevelSlot(difficulty, chapter, level);
  return slot >= 0 ? profile.levelExtra[slot] : 0;
}

void SetBestScore(CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level, int32_t score) {
  const int32_t slot = LevelSlot(difficulty, chapter, level);
  if (slot >= 0) profile.levelExtra[slot] = score;
}

bool LevelCompleted(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level) {
  const int32_t slot = LevelSlot(difficulty, chapter, level);
  // A level counts as completed only when its byte is exactly 1.
  return slot >= 0 && profile.levelDone[slot] == 1;
}

int32_t BestFound(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level) {
  const int32_t slot = LevelSlot(difficulty, chapter, level);
  return slot >= 0 ? profile.bestCounter[slot] : 0;
}

int32_t CollectibleTotal(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level) {
  const int32_t slot = LevelSlot(difficulty, chapter, level);
  return slot >= 0 ? profile.replayCollected[slot] : 0;
}

void SetCollectibleTotal(CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level,
                         int32_t total) {
  const int32_t slot = LevelSlot(difficulty, chapter, level);
  if (slot >= 0) profile.replayCollected[slot] = total;
}

LevelCounts PlayedLevelCounts(const CProfile& profile, int32_t chapter, int32_t level) {
  // The counts come from the profile's last-played fields; the total is read for the profile's
  // current difficulty.
  return LevelCounts{static_cast<int32_t>(profile.levelKills), static_cast<int32_t>(profile.levelSpare),
                     profile.levelCounter, CollectibleTotal(profile, profile.difficulty, chapter, level)};
}
