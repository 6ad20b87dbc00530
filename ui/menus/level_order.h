// The game's levels in play order, each level's number for its name, and the
// per-level records the records screen, the level select and the results
// screen read and write in the profile.
#pragma once

#include <cstdint>

#include "core/text_ids.h"

class CProfile;

constexpr int32_t kOrderedLevels = 12;
constexpr int32_t kLevelNameSlots = 8 * 5;  // chapter 0..7, level 0..4
constexpr int32_t kMenuTextBytes = 50;

struct LevelPosition {
  int32_t chapter;
  int32_t level;  // counted from 1
};

// Positions 1 to 12 of the play order.
extern const LevelPosition LevelOrder[kOrderedLevels];
// Each level's number in play order by chapter x 2 + level (level from 0);
// the level's name is text texts::LevelNameText(that number).
extern const int32_t LevelNameIndex[16];

// The number of levels the menus list: the level counts of chapters 1 to 6.
int32_t OrderedLevelCount();

// "Level n" for position p (0..11) into a new zero-filled 50-byte text; null
// without memory. The caller frees it with GameFree.
char* NewLevelLabel(int32_t position);

// The profile's records of one level (level counted from 0) on a difficulty.
// Out-of-range positions read as 0 and are not written. Our reading of the
// profile's per-difficulty tables: the completion byte is levelDone, the best
// count of found items bestCounter, the best score levelExtra (saved with the
// record); the level's total of collectible items is the level's orb count,
// which the world stores as the level ends: the orbs the hero took in it.
int32_t LevelSlot(int32_t difficulty, int32_t chapter, int32_t level);  // -1 outside
int32_t BestScore(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level);
void SetBestScore(CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level, int32_t score);
bool LevelCompleted(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level);
int32_t BestFound(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level);
int32_t CollectibleTotal(const CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level);
void SetCollectibleTotal(CProfile& profile, int32_t difficulty, int32_t chapter, int32_t level,
                         int32_t total);

// The counts of the level just played: kills, retries and items found (the
// status panel's counter), and the level's total of items from its records.
struct LevelCounts {
  int32_t kills;
  int32_t retries;
  int32_t found;
  int32_t total;
};
LevelCounts PlayedLevelCounts(const CProfile& profile, int32_t chapter, int32_t level);
