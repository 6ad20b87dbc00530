#include "render/object_library.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/chapter_data.h"
#include "core/data_stream.h"
#include "render/model.h"
#include "render/texture_library.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_test_access.h"
#include "tools/levels_writer.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"

namespace {

TEST(ObjectLibrary, IndexAndLookups) {
  TestDataFolder folder;
  CObjectLibrary library;
  EXPECT_EQ(library.LoadIndex(), -1);  // no file
  EXPECT_EQ(library.LoadById(5), -100);
  folder.Write("objectslib.bar",
               tools::BuildObjectLibrary({{0, {88}}, {5, {88}}, {1000, {88}}, {2000, {88}}}));
  ASSERT_EQ(library.LoadIndex(), 0);
  EXPECT_EQ(library.count, 4);
  EXPECT_EQ(library.FindIndex(0), 0);
  EXPECT_EQ(library.FindIndex(2000), 3);
  EXPECT_EQ(library.FindIndex(65535), -1);
  EXPECT_EQ(library.FindIndex(6), -1);
  EXPECT_EQ(library.LoadById(6), -100);
  EXPECT_EQ(library.LoadEntry(-1), -1);
  EXPECT_EQ(library.LoadEntry(4), -1);
  EXPECT_EQ(library.LoadById(5), -3);  // the entry holds no model
  EXPECT_EQ(library.GetModelById(5), nullptr);
  EXPECT_EQ(library.GetModelAt(17), nullptr);
  EXPECT_EQ(library.GetMeshesById(5), nullptr);
  library.MarkUsed(5, 1);
  library.MarkUsed(1000, 2);
  library.MarkUsed(7, 1);  // not in the index
  EXPECT_EQ(library.usage[1], 1);
  EXPECT_EQ(library.usage[2], 2);
  library.Unload(1);
  EXPECT_EQ(library.usage[1], 0);
  EXPECT_EQ(library.usage[2], 2);
  library.Unload(2);
  EXPECT_EQ(library.usage[2], 0);

  folder.Write("objectslib.bar", {});
  EXPECT_EQ(library.LoadById(5), -2);  // the file is gone
  library.Destroy();
  EXPECT_EQ(library.count, 0);
  EXPECT_EQ(library.FindIndex(5), -1);
}

// A model entry of one triangle, with animations of one key frame each.
tools::Bytes TriangleModel(size_t animations) {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 3;
  node.polygons.push_back({0, 1, 2, 0, {}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}});
  spec.nodes.push_back(node);
  spec.anims.assign(animations, tools::MorphAnimSpec{{{0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 50, 0}}});
  return tools::BuildMorphModelEntry(spec);
}

TEST(ObjectLibrary, LoadedEntriesStayAndUnloadByIdRanges) {
  const tools::Bytes model = TriangleModel(1);
  TestDataFolder folder;
  folder.Write("objectslib.bar", tools::BuildObjectLibrary({{5, model}, {1000, model}, {65535, model}}));
  CObjectLibrary library;
  ASSERT_EQ(library.LoadIndex(), 0);
  for (int32_t id : {5, 1000, 65535}) {
    EXPECT_EQ(library.LoadById(id), 0) << id;
    library.MarkUsed(id, 1);
  }
  // A loaded entry is not read again: the file is not even opened.
  std::remove(folder.Path("objectslib.bar").c_str());
  EXPECT_EQ(library.LoadById(5), 0);
  EXPECT_NE(library.GetModelById(5), nullptr);

  auto loaded = [&](int32_t id) {
    return library.GetModelById(id) != nullptr && library.GetMeshesById(id) != nullptr;
  };
  library.Unload(2);  // ids 1000-65534
  EXPECT_TRUE(loaded(5));
  EXPECT_FALSE(loaded(1000));
  EXPECT_EQ(library.usage[1], 0);
  EXPECT_TRUE(loaded(65535));
  library.Unload(1);
  EXPECT_FALSE(loaded(5));
  EXPECT_TRUE(loaded(65535));  // only the whole-library mask releases it
  EXPECT_EQ(library.usage[2], 1);
  library.Unload(15);
  EXPECT_FALSE(loaded(65535));
  EXPECT_EQ(library.usage[2], 0);
  library.Destroy();
  CDataStream::FreeSharedBuffers();
}

TEST(ObjectLibrary, LevelGeometryTakesTheCurrentLevelsLists) {
  // Entry 0 is a model of three animations; list 1 of the current level
  // (chapter 2, level 1) leaves out animation 2, the other level's list
  // animation 0.
  tools::ChapterTable table;
  table.levels.resize(2);
  table.levels[0].lists[0] = {0};
  table.levels[1].lists[0] = {2};
  table.values = tools::DefaultChapterValues(2);
  BareGame game;
  TestDataFolder folder;
  folder.Write("levels.bar",
               tools::BuildLevelsBar({tools::BuildChapterEntry(table), tools::BuildChapterEntry(table)}));
  folder.Write("objectslib.bar", tools::BuildObjectLibrary({{0, TriangleModel(3)}}));
  ASSERT_EQ(game.game->LoadChapterData(2), 0);
  game.game->SetChapter(2);
  game.game->SetLevel(1);
  CObjectLibrary library;
  ASSERT_EQ(library.LoadIndex(), 0);
  ASSERT_EQ(library.LoadById(0), 0);
  const CModel* model = library.GetModelById(0);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->animCount, 3);
  EXPECT_EQ(model->animSkip[0], 0);
  EXPECT_EQ(model->animSkip[1], 0);
  EXPECT_EQ(model->animSkip[2], 1);
  library.Destroy();
  game.game->ChapterData(2)->Free();
  GameDelete(game.game->ChapterData(2));
  InsideGame(*game.game).chapterData[2] = nullptr;
  game.game->World()->Destroy();
  CDataStream::FreeSharedBuffers();
}

TEST(ObjectLibrary, DamagedIndexes) {
  TestDataFolder folder;
  const tools::Bytes cases[] = {
      {0, 0},                                                      // no records
      tools::BuildLibraryIndex({{1, {1, 2}}, {2, {}}, {3, {4}}}),  // an entry without length
      {3, 0, 0, 0, 0, 0, 1, 0},                                    // records cut short
  };
  for (const tools::Bytes& bytes : cases) {
    folder.Write("objectslib.bar", bytes);
    CObjectLibrary library;
    EXPECT_EQ(library.LoadIndex(), -1);
    EXPECT_EQ(library.LoadById(1), -100);
    library.Destroy();
  }
}

// A second index replaces the first, and the models loaded through the first
// go with it (LeakSanitizer reports the first index's arrays otherwise).
TEST(ObjectLibrary, SecondIndexReplacesTheFirst) {
  TestDataFolder folder;
  folder.Write("objectslib.bar", tools::BuildObjectLibrary({{5, TriangleModel(1)}, {7, TriangleModel(1)}}));
  CObjectLibrary library;
  ASSERT_EQ(library.LoadIndex(), 0);
  ASSERT_EQ(library.LoadById(5), 0);
  folder.Write("objectslib.bar", tools::BuildObjectLibrary({{9, TriangleModel(1)}}));
  ASSERT_EQ(library.LoadIndex(), 0);
  EXPECT_EQ(library.count, 1);
  EXPECT_EQ(library.FindIndex(5), -1);
  EXPECT_EQ(library.GetModelById(9), nullptr);  // nothing loaded through the new index yet
  EXPECT_EQ(library.LoadById(9), 0);
  // A failing reload leaves no index behind.
  folder.Write("objectslib.bar", {0, 0});
  EXPECT_EQ(library.LoadIndex(), -1);
  EXPECT_EQ(library.FindIndex(9), -1);
  library.Destroy();
  CDataStream::FreeSharedBuffers();
}

TEST(ObjectLibrary, MeshArraysCarryTheirCount) {
  CMesh* meshes = NewMeshArray(3);
  ASSERT_NE(meshes, nullptr);
  EXPECT_EQ(MeshArrayCount(meshes), 3u);
  DeleteMeshArray(meshes);
  EXPECT_EQ(MeshArrayCount(nullptr), 0u);
}

}  // namespace
