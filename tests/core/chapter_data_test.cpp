#include "core/chapter_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/alloc.h"
#include "core/game/game.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/le_bytes.h"
#include "tests/support/raw_lzma.h"
#include "tools/levels_writer.h"
#include "world/world.h"

namespace {

tools::ChapterTable Table(size_t levels) {
  tools::ChapterTable table;
  table.leading = {7, 8};
  for (size_t l = 0; l < levels; ++l) {
    tools::ChapterLevel level;
    level.lists[0] = {static_cast<uint16_t>(l), 2};
    level.lists[2] = {9};
    level.data = tools::Bytes(10 + l, static_cast<uint8_t>(l));
    table.levels.push_back(level);
  }
  table.values = tools::DefaultChapterValues(levels);
  return table;
}

class ChapterDataTest : public ::testing::Test {
 protected:
  CGame* game() { return game_.game; }

  BareGame game_;
  TestDataFolder folder_;
};

TEST_F(ChapterDataTest, ReadsTablesListsValuesAndLevelEntries) {
  tools::ChapterTable table = Table(3);
  table.values.push_back({4, 0, "gate"});
  table.values.push_back({1, 200, {}});
  table.values.push_back({9, 0, {}});  // unknown type: no bytes, value 0
  table.values.push_back({2, 0xFFFE, {}});
  table.sectionLevels = 2;  // section 4 holds two of the three levels
  tools::Bytes chapter2 = tools::BuildChapterEntry(table, {{1, 2, 3}, {4}, {}});
  folder_.Write("levels.bar", tools::BuildLevelsBar({{0, 1, 2}, chapter2}));
  ASSERT_EQ(game()->LoadChapterData(2), 0);
  CChapterData* data = game()->ChapterData(2);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->levelCount, 3);
  EXPECT_EQ(data->valueCount, 25);
  EXPECT_EQ(data->sectionSize[1], 3u);
  EXPECT_EQ(data->sectionSize[2], 1u);
  EXPECT_EQ(data->sectionSize[3], 0u);
  EXPECT_EQ(data->levelValue[1], 101u);
  EXPECT_STREQ(data->texts[21], "gate");
  EXPECT_EQ(data->values[22], 200u);
  EXPECT_EQ(data->valueTypes[23], 9);
  EXPECT_EQ(data->values[23], 0u);
  EXPECT_EQ(data->values[24], 0xFFFEu);
  int32_t count = 0;
  const uint16_t* list = data->GetList(1, 1, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(data->GetList(1, 2, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(data->GetList(2, 3, &count)[0], 9);
  EXPECT_EQ(data->levelWords[2][0], -1);
  EXPECT_EQ(data->levelWords[2][4], -1);
  EXPECT_EQ(data->levelWords[2][5], 0);
  // The per-level record and bytes that the world asks for.
  EXPECT_EQ(data->LevelRecord(1)[0], 11u);
  EXPECT_EQ(data->LevelRecord(1)[3], 14u);
  EXPECT_EQ(data->LevelRecord(3), nullptr);
  EXPECT_EQ(data->LevelRecord(-1), nullptr);
  EXPECT_EQ(data->levelBytesA[2], 25);
  EXPECT_EQ(data->levelBytesB[2], 26);
  // Level entries: position from the chapter entry's start, and length.
  EXPECT_EQ(data->levelSize[0], 10u);
  EXPECT_EQ(data->levelSize[2], 0u);  // beyond section 4's entries
  EXPECT_EQ(data->levelPos[2], 0u);
  EXPECT_EQ(data->levelPos[1], data->levelPos[0] + 10);
  CDataStream* stream = game()->OpenLevelsStream(static_cast<int32_t>(data->levelPos[1]), 2);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->ReadU8(), 1);
  CDataStream::Close(&stream);

  // A second read does not open the file.
  folder_.Write("levels.bar", {});
  EXPECT_EQ(game()->ReadChapterData(2), 0);
}

TEST_F(ChapterDataTest, FailureCodes) {
  struct Case {
    const char* what;
    tools::Bytes levelsBar;
    int chapter;
    int code;
  };
  tools::ChapterTable shortValues = Table(2);
  shortValues.values.pop_back();
  tools::ChapterTable wrongType = Table(2);
  wrongType.values[7].type = 2;
  tools::ChapterTable tooMany = Table(6);
  const tools::Bytes good = tools::BuildChapterEntry(Table(1));
  const Case cases[] = {
      {"no file", {}, 1, -3},
      {"no entry for the chapter", tools::BuildLevelsBar({good}), 2, -3},
      {"four sections", tools::BuildLevelsBar({tools::BuildChapterEntry(Table(1), {}, 0, true)}), 1, -4},
      {"six sections", tools::BuildLevelsBar({tools::BuildChapterEntry(Table(1), {}, 1)}), 1, -4},
      {"one value short", tools::BuildLevelsBar({tools::BuildChapterEntry(shortValues)}), 1, -6},
      {"main value of type 2", tools::BuildLevelsBar({tools::BuildChapterEntry(wrongType)}), 1, -6},
      {"six levels", tools::BuildLevelsBar({tools::BuildChapterEntry(tooMany)}), 1, -6},
      {"chapter outside the slots", tools::BuildLevelsBar({good}), 7, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.levelsBar.empty()) {
      std::remove(folder_.Path("levels.bar").c_str());
    } else {
      folder_.Write("levels.bar", c.levelsBar);
    }
    EXPECT_EQ(game()->LoadChapterData(c.chapter), c.code);
    if (c.chapter < kChapterCount) EXPECT_EQ(game()->ChapterData(c.chapter), nullptr);
  }
}

TEST_F(ChapterDataTest, OutOfMemoryAtEveryStep) {
  tools::ChapterTable table = Table(2);
  table.values.push_back({4, 0, "gate"});
  folder_.Write("levels.bar", tools::BuildLevelsBar({tools::BuildChapterEntry(table)}));
  bool read = false;
  for (int step = 0; step < 60 && !read; ++step) {
    SCOPED_TRACE(step);
    GameAllocFailAfter(step);
    const int status = game()->LoadChapterData(1);
    GameAllocFailAfter(-1);
    read = status == 0;
    if (!read) {
      // A failure leaves no half-built record behind, and gives the code of the step
      // that could not get its memory (the openers allocate too).
      EXPECT_TRUE((status <= -2 && status >= -7) || status == -100 || status == -103) << status;
      EXPECT_EQ(game()->ChapterData(1), nullptr);
    }
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(game()->ChapterData(1)->levelCount, 2);
  EXPECT_STREQ(game()->ChapterData(1)->texts[14], "gate");
}

TEST_F(ChapterDataTest, OpenersStandAtTheChapterEntry) {
  folder_.Write("levels.bar", tools::BuildLevelsBar({{10, 11, 12}, {20, 21, 22}}));
  game()->SetChapter(2);
  CFileReader* reader = game()->OpenLevelsFile(1, -1);  // the current chapter
  ASSERT_NE(reader, nullptr);
  uint8_t byte = 0;
  reader->Read(&byte, 1);
  EXPECT_EQ(byte, 21);
  CFileReader::Close(&reader);
  EXPECT_EQ(game()->LevelsIndex().count, 2);
  // A chapter without an entry reads from the offset alone.
  const std::vector<uint8_t> file = folder_.ReadAll("levels.bar");
  CDataStream* stream = game()->OpenLevelsStream(3, 9);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->ReadU8() & 0xFF, file[3]);
  CDataStream::Close(&stream);
  reader = game()->OpenLevelsFile(1, 0);
  ASSERT_NE(reader, nullptr);
  reader->Read(&byte, 1);
  EXPECT_EQ(byte, file[1]);
  CFileReader::Close(&reader);
}

// A chapter written byte by byte from the layout of "levels.bar" and the
// chapter table, not through the writer in tools/ (which the tests above use
// and which could share a misreading with the loader). Only the compressed
// bytes behind section 0's 13-byte header come from liblzma.
// The chapter table: two levels, lists of both, 15 typed values (7 for each
// level and a text). 95 bytes.
std::vector<uint8_t> ChapterTableContent() {
  Le t;
  t.u16(2).u32(0xDEAD0001).u32(0xDEAD0002);  // leading table, not used
  t.u16(2);                                  // L
  t.u16(2).u16s({10, 11}).u16(0).u16(1).u16(30).u16(0);
  t.u16(0).u16(1).u16(21).u16(0).u16(2).u16s({40, 41});
  t.u32(0x77777777);  // skipped
  t.u16(15);          // V
  // Level 0.
  t.u8(3).u32(1000);
  t.u8(1).u8(0x80);
  t.u8(2).u16(0x8001);
  t.u8(3).u32(0x01020304);
  t.u8(9);  // unknown type: no bytes, value 0
  t.u8(2).u16(0x01FF);
  t.u8(1).u8(7);
  // Level 1.
  t.u8(3).u32(2000);
  t.u8(1).u8(1).u8(1).u8(2).u8(1).u8(3);
  t.u8(3).u32(0xFFFFFFFF);
  t.u8(3).u32(0x12345678);
  t.u8(0);
  // A text of three bytes, stored without its zero.
  t.u8(4).u16(3).chars("gap");
  EXPECT_EQ(t.b.size(), 95u);
  return t.b;
}

TEST_F(ChapterDataTest, HandWrittenSecondChapter) {
  // Section 0: lc 3, lp 0, pb 2 (properties 3 + 45 x 2 = 93), dictionary
  // 32768, 95 decoded bytes.
  Le section0;
  section0.u8(93).u32(32768).u32(95).u32(0).bytes(RawLzma(ChapterTableContent(), 3, 0, 2, 32768));
  const uint32_t s0 = static_cast<uint32_t>(section0.b.size());
  // Section 4: the entries of levels 0 (3 bytes) and 1 (5 bytes); 22 bytes.
  Le section4;
  section4.u16(3).u32(0).u32(3).u32(8);
  section4.u8(0xA0).u8(0xA1).u8(0xA2).u8(0xB0).u8(0xB1).u8(0xB2).u8(0xB3).u8(0xB4);
  // The chapter entry: a table of 6 offsets (26 bytes), then the sections
  // 0 (s0 bytes), 1 (2), 2 (3), 3 (none) and 4 (22).
  Le chapter;
  chapter.u16(6).u32(0).u32(s0).u32(s0 + 2).u32(s0 + 5).u32(s0 + 5).u32(s0 + 27);
  chapter.bytes(section0.b).u8(0x51).u8(0x52).u8(0x61).u8(0x62).u8(0x63).bytes(section4.b);
  ASSERT_EQ(chapter.b.size(), 53 + s0);
  // "levels.bar": chapter 1 (4 bytes) at 14, chapter 2 at 18.
  Le levels;
  levels.u16(3).u32(0).u32(4).u32(4 + 53 + s0);
  levels.u32(0xC1C1C1C1).bytes(chapter.b);
  folder_.Write("levels.bar", levels.b);

  ASSERT_EQ(game()->LoadChapterData(2), 0);
  EXPECT_EQ(game()->LevelsIndex().count, 2);
  EXPECT_EQ(game()->LevelsIndex().positions[1], 18u);
  const CChapterData* data = game()->ChapterData(2);
  ASSERT_NE(data, nullptr);
  const uint32_t pos[5] = {26, 26 + s0, 28 + s0, 31 + s0, 31 + s0};
  const uint32_t size[5] = {s0, 2, 3, 0, 22};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(data->sectionPos[i], pos[i]) << i;
    EXPECT_EQ(data->sectionSize[i], size[i]) << i;
  }
  // Section 4's table is read with base sectionPos[4]: its entries lie at
  // 31 + s0 + 14 + offset from the chapter entry's start.
  EXPECT_EQ(data->levelPos[0], 45 + s0);
  EXPECT_EQ(data->levelSize[0], 3u);
  EXPECT_EQ(data->levelPos[1], 48 + s0);
  EXPECT_EQ(data->levelSize[1], 5u);

  EXPECT_EQ(data->levelCount, 2);
  EXPECT_EQ(data->valueCount, 15);
  EXPECT_EQ(data->levelValue[0], 1000u);
  EXPECT_EQ(data->levelValue[1], 2000u);
  const uint8_t types[15] = {3, 1, 2, 3, 9, 2, 1, 3, 1, 1, 1, 3, 3, 0, 4};
  const uint32_t values[15] = {1000, 0x80, 0x8001, 0x01020304, 0,          0x01FF, 7, 2000,
                               1,    2,    3,      0xFFFFFFFF, 0x12345678, 0,      0};
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(data->valueTypes[i], types[i]) << i;
    EXPECT_EQ(data->values[i], values[i]) << i;
  }
  EXPECT_STREQ(data->texts[14], "gap");

  struct List {
    int level, list;
    std::vector<uint16_t> want;
  };
  const List lists[] = {{0, 1, {10, 11}}, {0, 2, {}},   {0, 3, {30}}, {0, 4, {}},
                        {1, 1, {}},       {1, 2, {21}}, {1, 3, {}},   {1, 4, {40, 41}}};
  for (const List& l : lists) {
    SCOPED_TRACE(testing::Message() << "level " << l.level << " list " << l.list);
    int32_t count = -1;
    const uint16_t* got = data->GetList(l.level, l.list, &count);
    ASSERT_EQ(count, static_cast<int32_t>(l.want.size()));
    if (l.want.empty()) {
      EXPECT_EQ(got, nullptr);
    } else {
      EXPECT_EQ(std::vector<uint16_t>(got, got + count), l.want);
    }
  }

  // The four words and two bytes of each level that the world asks for.
  const uint32_t records[2][4] = {{0x80, 0x8001, 0x01020304, 0}, {1, 2, 3, 0xFFFFFFFF}};
  for (int l = 0; l < 2; ++l) {
    for (int w = 0; w < 4; ++w) EXPECT_EQ(data->LevelRecord(l)[w], records[l][w]) << l << w;
    for (int w = 0; w < 5; ++w) EXPECT_EQ(data->levelWords[l][w], -1);
  }
  EXPECT_EQ(data->levelBytesA[0], 0xFF);
  EXPECT_EQ(data->levelBytesB[0], 7);
  EXPECT_EQ(data->levelBytesA[1], 0x78);
  EXPECT_EQ(data->levelBytesB[1], 0);

  // The openers reach the sections and levels at those positions.
  CDataStream* stream = game()->OpenLevelsStream(static_cast<int32_t>(data->sectionPos[1]), 2);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->ReadU8(), 0x51);
  CDataStream::Close(&stream);
  stream = game()->OpenLevelsStream(static_cast<int32_t>(data->levelPos[1]), 2);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->ReadU8() & 0xFF, 0xB0);
  EXPECT_EQ(stream->ReadU8() & 0xFF, 0xB1);
  CDataStream::Close(&stream);
}

}  // namespace
