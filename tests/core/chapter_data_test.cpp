#include "core/chapter_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/alloc.h"
#include "core/game/game.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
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
  ~ChapterDataTest() override {
    for (CChapterData*& data : game_.game->chapterData) {
      if (data != nullptr) data->Free();
      GameDelete(data);
      data = nullptr;
    }
    game_.game->world->Destroy();
    CDataStream::FreeSharedBuffers();
  }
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
  CChapterData* data = game()->chapterData[2];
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
    if (c.chapter < kChapterCount) EXPECT_EQ(game()->chapterData[c.chapter], nullptr);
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
      EXPECT_EQ(game()->chapterData[1], nullptr);
    }
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(game()->chapterData[1]->levelCount, 2);
  EXPECT_STREQ(game()->chapterData[1]->texts[14], "gate");
}

TEST_F(ChapterDataTest, OpenersStandAtTheChapterEntry) {
  folder_.Write("levels.bar", tools::BuildLevelsBar({{10, 11, 12}, {20, 21, 22}}));
  game()->chapter = 2;
  CFileReader* reader = game()->OpenLevelsFile(1, -1);  // the current chapter
  ASSERT_NE(reader, nullptr);
  uint8_t byte = 0;
  reader->Read(&byte, 1);
  EXPECT_EQ(byte, 21);
  CFileReader::Close(&reader);
  EXPECT_EQ(game()->barIndex.count, 2);
  // A chapter without an entry has nothing to read.
  EXPECT_EQ(game()->OpenLevelsStream(0, 9), nullptr);
  EXPECT_EQ(game()->OpenLevelsFile(0, 0), nullptr);
}

}  // namespace
