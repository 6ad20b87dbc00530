#include "render/texture_library.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/alloc.h"
#include "render/texture.h"
#include "tests/support/data_folder.h"
#include "tools/library_writer.h"

namespace {

tools::TextureRecord Record(uint16_t width, uint16_t height, uint8_t fill = 1) {
  tools::TextureRecord record;
  record.width = width;
  record.height = height;
  record.formatByte = 0;
  record.coloursByte = 4;
  record.palettes = {0x0000, 0x001F, 0x03E0, 0x7C00};
  record.texels.assign(static_cast<size_t>(width) * height, fill);
  return record;
}

class TextureLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { BindTextureArenas(region_.data()); }
  void TearDown() override {
    library_.Destroy();
    BindTextureArenas(nullptr);
  }

  // Writes the library and reads its index as the boot screen does.
  int Boot(const std::vector<std::pair<uint16_t, tools::TextureRecord>>& textures) {
    folder_.Write("textureslib.bar", tools::BuildTextureLibrary(textures));
    int status = library_.OpenIndex();
    if (status == 0) status = library_.ReadIndex();
    if (status == 0) status = library_.ReadSizes();
    return status;
  }

  std::vector<uint8_t> region_ = std::vector<uint8_t>(kTextureArenaBytes);
  TestDataFolder folder_;
  CTextureLibrary library_;
};

TEST_F(TextureLibraryTest, IndexLookupAndSizeCodes) {
  ASSERT_EQ(Boot({{5, Record(64, 16)}, {1200, Record(8, 8)}, {40000, Record(128, 256)}}), 0);
  EXPECT_EQ(library_.count, 3);
  EXPECT_EQ(library_.n, 4);
  EXPECT_EQ(library_.stream, nullptr);  // closed after the sizes
  EXPECT_EQ(library_.FindIndex(5), 0);
  EXPECT_EQ(library_.FindIndex(1200), 1);
  EXPECT_EQ(library_.FindIndex(40000), 2);
  EXPECT_EQ(library_.FindIndex(65535), -1);  // the end record is no entry
  EXPECT_EQ(library_.FindIndex(6), -1);
  EXPECT_EQ(library_.GetSizeCode(5), 0x68);
  EXPECT_EQ(library_.GetSizeCode(1200), 0x55);
  EXPECT_EQ(library_.GetSizeCode(40000), 0xA9);
  EXPECT_EQ(library_.GetTextureSlot(7), nullptr);
  ASSERT_NE(library_.GetTextureSlot(5), nullptr);
  EXPECT_EQ(*library_.GetTextureSlot(5), library_.defaultTexture);
  EXPECT_EQ(TextureSizeCode(0, 0), 0x22);
}

TEST_F(TextureLibraryTest, LoadMarkedLoadsNeededAndReleasesOthers) {
  ASSERT_EQ(Boot({{1, Record(16, 16, 2)}, {2, Record(8, 8)}, {3, Record(32, 8)}}), 0);
  TextureRef slot1 = library_.GetTextureSlot(1);
  TextureRef slot2 = library_.GetTextureSlot(2);
  TextureRef slot3 = library_.GetTextureSlot(3);
  library_.MarkUsed(1, kTextureNeeded);
  library_.MarkUsed(2, kTextureNeeded);
  library_.MarkUsed(2, kTextureLeftOut);   // needed but left out: not loaded
  library_.MarkUsed(999, kTextureNeeded);  // not in the index: ignored
  ASSERT_EQ(library_.LoadMarked(), 0);
  ASSERT_NE(*slot1, library_.defaultTexture);
  EXPECT_EQ((*slot1)->Width(), 16);
  EXPECT_EQ((*slot1)->texels[0], 2);
  EXPECT_EQ(*slot2, library_.defaultTexture);
  EXPECT_EQ(*slot3, library_.defaultTexture);

  // A second pass keeps what is loaded and loads what is newly needed.
  CTexture* first = *slot1;
  library_.MarkUsed(3, kTextureNeeded);
  ASSERT_EQ(library_.LoadMarked(), 0);
  EXPECT_EQ(*slot1, first);
  ASSERT_NE(*slot3, library_.defaultTexture);
  EXPECT_EQ((*slot3)->Width(), 32);

  // Unloading is seen through the slot a drawable kept.
  library_.Unload(kUnloadAll);
  EXPECT_EQ(*slot1, nullptr);
  EXPECT_EQ(*slot3, nullptr);
  EXPECT_EQ(library_.usage[0], 0);
}

TEST_F(TextureLibraryTest, UnloadByIdRanges) {
  ASSERT_EQ(Boot({{10, Record(8, 8)},
                  {1000, Record(8, 8)},
                  {29999, Record(8, 8)},
                  {30000, Record(8, 8)},
                  {65535, Record(8, 8)}}),
            0);
  for (int32_t id : {10, 1000, 29999, 30000, 65535}) library_.MarkUsed(id, kTextureNeeded);
  ASSERT_EQ(library_.LoadMarked(), 0);
  auto loaded = [&](int32_t id) {
    CTexture* t = *library_.GetTextureSlot(id);
    return t != nullptr && t != library_.defaultTexture;
  };
  library_.Unload(2);
  EXPECT_TRUE(loaded(10));
  EXPECT_FALSE(loaded(1000));
  EXPECT_FALSE(loaded(29999));
  EXPECT_TRUE(loaded(30000));
  EXPECT_TRUE(loaded(65535));
  library_.Unload(1 | 4);
  EXPECT_FALSE(loaded(10));
  EXPECT_FALSE(loaded(30000));
  EXPECT_TRUE(loaded(65535));  // only the whole-library mask releases it
  library_.Unload(kUnloadAll);
  EXPECT_FALSE(loaded(65535));
}

TEST_F(TextureLibraryTest, DamagedFiles) {
  // No file, an empty index.
  EXPECT_EQ(library_.OpenIndex(), -1);
  library_.Destroy();
  folder_.Write("textureslib.bar", {0, 0});
  EXPECT_EQ(library_.OpenIndex(), -10);
  library_.Destroy();

  // Offsets that do not increase.
  std::vector<tools::LibraryEntry> entries = {{1, {1, 2, 3}}, {2, {}}};
  folder_.Write("textureslib.bar", tools::BuildLibraryIndex(entries));
  ASSERT_EQ(library_.OpenIndex(), 0);
  EXPECT_EQ(library_.ReadIndex(), -1);
  library_.Destroy();

  // A damaged record fails the load with -22 and keeps the entry on the
  // default texture; the entries before it stay loaded.
  entries = {{1, {}}, {2, {}}};
  tools::TextureRecord bad = Record(8, 8);
  bad.width = 12;
  std::vector<std::pair<uint16_t, tools::TextureRecord>> textures = {{1, Record(8, 8)}, {2, bad}};
  ASSERT_EQ(Boot(textures), 0);
  library_.MarkUsed(1, kTextureNeeded);
  library_.MarkUsed(2, kTextureNeeded);
  EXPECT_EQ(library_.LoadMarked(), -22);
  EXPECT_NE(*library_.GetTextureSlot(1), library_.defaultTexture);
  EXPECT_EQ(*library_.GetTextureSlot(2), library_.defaultTexture);
  EXPECT_EQ(library_.GetSizeCode(2), 0x54);  // width 12: lowest set bit 2
}

// A second index replaces the first with its textures and its kept stream
// (LeakSanitizer reports the first index's arrays otherwise).
TEST_F(TextureLibraryTest, SecondIndexReplacesTheFirst) {
  ASSERT_EQ(Boot({{1, Record(8, 8)}, {2, Record(16, 16)}}), 0);
  library_.MarkUsed(1, kTextureNeeded);
  ASSERT_EQ(library_.LoadMarked(), 0);
  ASSERT_NE(*library_.GetTextureSlot(1), library_.defaultTexture);
  // Opened but not read: the stream is kept, then replaced by the next open.
  ASSERT_EQ(library_.OpenIndex(), 0);
  ASSERT_EQ(Boot({{3, Record(32, 8)}}), 0);
  EXPECT_EQ(library_.count, 1);
  EXPECT_EQ(library_.FindIndex(1), -1);
  EXPECT_EQ(library_.GetSizeCode(3), 0x57);
  EXPECT_EQ(*library_.GetTextureSlot(3), library_.defaultTexture);
}

TEST_F(TextureLibraryTest, OutOfMemoryWhileOpening) {
  folder_.Write("textureslib.bar", tools::BuildTextureLibrary({{1, Record(8, 8)}}));
  for (int step = 0; step < 12; ++step) {
    GameAllocFailAfter(step);
    const int status = library_.OpenIndex();
    GameAllocFailAfter(-1);
    EXPECT_LE(status, 0);
    library_.Destroy();
  }
}

}  // namespace
