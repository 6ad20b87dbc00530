// Writes "levels.bar" as far as the chapter tables go: entry c - 1 holds
// chapter c, a plain archive of five sections; section 0 is the LZMA-encoded
// chapter table, sections 1-3 are the world's (passed through as given) and
// section 4 is a plain archive with one entry per level.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

struct ChapterValue {
  uint8_t type = 3;  // 1 u8, 2 u16, 3 u32, 4 text, other: no bytes
  uint32_t value = 0;
  std::string text;
};

struct ChapterLevel {
  std::array<std::vector<uint16_t>, 4> lists;  // lists 1-4
  Bytes data;                                  // the level's entry in section 4
};

struct ChapterTable {
  std::vector<uint32_t> leading;  // the table read and not used
  std::vector<ChapterLevel> levels;
  uint32_t skipped = 0;
  std::vector<ChapterValue> values;  // 7 per level at least
  int sectionLevels = -1;            // levels given an entry in section 4; -1 all
};

// Seven values for each level: the main value (type 3) first.
std::vector<ChapterValue> DefaultChapterValues(size_t levels);

// The decoded chapter table (section 0 before encoding).
Bytes WriteChapterTable(const ChapterTable& table);

// A chapter entry. sections1to3 default to empty sections; extraSections
// adds entries after section 4 (damaged data), dropLast removes section 4.
Bytes BuildChapterEntry(const ChapterTable& table, std::vector<Bytes> sections1to3 = {},
                        int extraSections = 0, bool dropLast = false);

// "levels.bar" from the chapter entries of chapters 1, 2, ...
Bytes BuildLevelsBar(const std::vector<Bytes>& chapters);

}  // namespace tools
