// One chapter's tables of "levels.bar": where the chapter's sections and each
// level's entry lie, the chapter's typed values and the four lists of every
// level.
#pragma once

#include <cstdint>

class CDataStream;
struct BarIndex;

constexpr const char* kLevelsFile = "levels.bar";

constexpr int kChapterSections = 5;
constexpr int kChapterMaxLevels = 5;
constexpr int kChapterLists = 4;
constexpr int kValuesPerLevel = 7;

// Types of the chapter's values.
enum : uint8_t {
  CHAPTER_VALUE_U8 = 1,
  CHAPTER_VALUE_U16 = 2,
  CHAPTER_VALUE_U32 = 3,
  CHAPTER_VALUE_TEXT = 4,
};

class CChapterData {
 public:
  // Frees every table, list and text; the level and value counts become 0.
  void Free();

  // List `list` (1..4) of `level`: its values and their count (null and 0
  // for an empty list or a level the chapter does not have).
  const uint16_t* GetList(int level, int list, int32_t* countOut) const;
  // The four words of `level`'s record (null for a level the chapter does
  // not have); the world asks for them when it starts the level.
  const uint32_t* LevelRecord(int level) const;

  uint32_t sectionPos[kChapterSections];  // from the chapter entry's start
  uint32_t sectionSize[kChapterSections];
  uint32_t* levelPos;    // levelCount entries, from the chapter entry's start
  uint32_t* levelSize;   // 0 for a level beyond section 4's entries
  uint32_t* levelValue;  // the level's main value
  int32_t valueCount;
  uint8_t* valueTypes;
  uint32_t* values;                 // text values keep 0 here and their text in texts
  char** texts;                     // per value, the zero-ended text of a text value (owned)
  uint16_t** lists[kChapterLists];  // per level, null for an empty list
  uint16_t* listCounts[kChapterLists];
  int32_t levelCount;
  int32_t levelWords[kChapterMaxLevels][6];  // the world's words, first five -1
  // Per level: a record of four words and two bytes.
  uint32_t (*levelRecords)[4];
  uint8_t* levelBytesA;
  uint8_t* levelBytesB;
};

// List `list` (1..4) of the running game's level (core/core_run.h) and its
// length, or null (count 0) without a game, the chapter's tables or such a
// list.
const uint16_t* CurrentLevelList(int list, int32_t* countOut);

// Results of reading a chapter's data.
constexpr int kChapterOk = 0;
constexpr int kChapterNoRecord = -2;  // no memory for the record, or no such slot
constexpr int kChapterNoFile = -3;    // "levels.bar" or the chapter's entry missing
constexpr int kChapterNoListArrays = -3;
constexpr int kChapterBadSections = -4;  // the entry is not a 5-section archive
constexpr int kChapterNoStream = -5;
constexpr int kChapterBadTable = -6;  // the table of section 0 is damaged
constexpr int kChapterBadList = -7;   // a list of lists 3-4 or a text could not be read
constexpr int kChapterNoLevelArrays = -100;
constexpr int kChapterNoLevelsFile = -103;  // section 4 could not be opened
constexpr int kChapterBadLevelTable = -104;

// Entry (chapter - 1)'s position in the table of "levels.bar" just read, or
// -1 when the chapter has no entry.
int64_t ChapterEntryPosition(const BarIndex& index, int32_t chapter);
// Reads the chapter table of a decoded section 0 into data; kChapterOk or
// the step's code.
[[nodiscard]] int ReadChapterTable(CChapterData* data, CDataStream* stream);
