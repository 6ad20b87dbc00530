// The level writers: the geometry node list's bytes, the blob's header, and a
// synthetic "levels.bar" read back through the game's archive reader.
#include "tools/level_entry_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/chapter_data.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tools/level_script_writer.h"
#include "tools/synthetic_level.h"
#include "world/scripts/level_script.h"

namespace {

using tools::Bytes;

TEST(LevelEntryWriter, GeometryNodeList) {
  tools::GeometryNode node;
  node.modelId = 0x1234;
  node.x = -2;
  node.y = 3;
  node.z = 0x0405;
  node.qw = 16384;
  const Bytes bytes = tools::WriteGeometryNodeList({node, tools::GeometryNode{}});
  ASSERT_EQ(bytes.size(), 2u + 2 * 16);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 18),
            (Bytes{2, 0, 0x34, 0x12, 0xFE, 0xFF, 3, 0, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0x40}));
}

// Header: "be", block size, five reserved words, sixteen counts, then "wp".
// One record with two parameters and one slot: 52 + 2 x 2 + 2 x 20 bytes laid
// out, and 32 + 4 + 14 bytes in the file.
TEST(LevelScriptWriter, HeaderCountsAndBlockSize) {
  tools::LevelScriptBlob blob;
  tools::BlobRecord record;
  record.params = {1, 2};
  record.slots = {{}};
  blob.records = {record};
  blob.texts = {{1, "abcde"}};
  const Bytes bytes = tools::WriteLevelScriptBlob(blob);
  EXPECT_EQ(bytes[0], 98);
  EXPECT_EQ(bytes[1], 101);
  const uint32_t blockSize = bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24;
  EXPECT_EQ(blockSize, 52u + 4 + 40 + 8 + 8);          // the text's 5 bytes take 8
  EXPECT_EQ(bytes[tools::kBlobCountsOffset], 1);       // records
  EXPECT_EQ(bytes[tools::kBlobCountsOffset + 2], 2);   // parameters
  EXPECT_EQ(bytes[tools::kBlobCountsOffset + 6], 1);   // slots
  EXPECT_EQ(bytes[tools::kBlobCountsOffset + 14], 1);  // texts
  EXPECT_EQ(bytes[tools::kBlobCountsOffset + 16], 5);  // text bytes
  EXPECT_EQ(bytes[58], 'w');
  EXPECT_EQ(bytes[59], 'p');
  EXPECT_EQ(bytes.size(), 60u + 32 + 4 + 14 + 2 + 2 + 4 + 5 + 2 + 2);
}

class SyntheticLevelsBarTest : public ::testing::Test {
 protected:
  BareGame game_;
  TestDataFolder folder_;
};

// The level's entry is found through the chapter table, decodes, holds an
// index of exactly three inner entries with the bytes given, and its third
// entry loads as the level script.
TEST_F(SyntheticLevelsBarTest, LevelEntryOpensWithTheArchiveReader) {
  const tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  const Bytes collision = {1, 2, 3, 4, 5, 6, 7};  // stands in for a collision block
  const Bytes entry = tools::BuildSyntheticLevelEntry(level, collision);
  folder_.Write("levels.bar", tools::BuildSyntheticLevelsBar({Bytes{9}, entry}, 2));

  CGame* game = game_.game;
  ASSERT_EQ(game->LoadChapterData(2), 0);
  const CChapterData* data = game->ChapterData(2);
  ASSERT_EQ(data->levelCount, 2);
  ASSERT_EQ(data->levelSize[1], entry.size());
  CDataStream* stream = game->OpenLevelsStream(static_cast<int32_t>(data->levelPos[1]), 2);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(stream->DecodeEntry(static_cast<int32_t>(data->levelSize[1]), 0, nullptr, true), 0);
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, stream, 0), 0);
  ASSERT_EQ(index.count, 3);

  const std::vector<Bytes> inner = {collision, tools::WriteGeometryNodeList(level.nodes),
                                    tools::WriteLevelScriptBlob(level.script)};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(index.positions[i + 1] - index.positions[i], inner[i].size());
    Bytes read(inner[i].size());
    stream->Read(read.data(), static_cast<int32_t>(read.size()));
    EXPECT_EQ(read, inner[i]);
  }
  EXPECT_EQ(index.positions[3] - index.positions[2], inner[2].size());
  CLevelScript script;
  EXPECT_EQ(script.Load(stream), 0);
  stream->EndEntry();
  CDataStream::Close(&stream);

  ASSERT_EQ(script.recordCount, 5);
  EXPECT_EQ(script.records[0].type, REC_HERO_START);
  const LevelRecord* zone = script.FindRecord(3);
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->type, REC_SCRIPT_ZONE);
  EXPECT_EQ(zone->counter, 3);
  EXPECT_EQ(zone->flags, 2u);
  const LevelRecord* enemy = script.FindRecord(4);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->slotCount, 2);
  EXPECT_EQ(enemy->slots[0].x, -950);
  EXPECT_EQ(enemy->slots[0].flags, 2);
  EXPECT_EQ(script.scriptCount, 1);
  EXPECT_EQ(level.boxes.size(), 3u);
  EXPECT_EQ(level.nodes.size(), 4u);
}

}  // namespace
