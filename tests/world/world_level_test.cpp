// Setting levels up from a synthetic "levels.bar" stage by stage, and
// emptying the world again.
#include <gtest/gtest.h>

#include <vector>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/game/game.h"
#include "core/string_table.h"
#include "host/host.h"
#include "render/model_node.h"
#include "render/object_library.h"
#include "render/rasterizer.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/level_files.h"
#include "tests/support/world_test_access.h"
#include "tools/level_entry_writer.h"
#include "tools/levels_writer.h"
#include "tools/synthetic_level.h"
#include "world/world.h"

namespace {

using tools::Bytes;

class WorldLevelTest : public GameFixture {
 protected:
  void SetUp() override {
    WriteLevelLibraries(folder);
    GameFixture::SetUp();
    world = game->World();
    BootWorldLibraries(world);
  }

  // Chapters 1..3, each holding these level entries, with a data-block
  // section; every level's fog colour is `fog`.
  void WriteLevels(const std::vector<Bytes>& entries, uint32_t fog = 0x000064) {
    tools::ChapterTable table;
    for (const Bytes& entry : entries) {
      tools::ChapterLevel level;
      level.data = entry;
      table.levels.push_back(level);
    }
    table.values = tools::DefaultChapterValues(entries.size());
    for (size_t l = 0; l < entries.size(); ++l) table.values[7 * l].value = fog;
    const Bytes chapter = tools::BuildSyntheticChapter(table);
    folder.Write("levels.bar", tools::BuildLevelsBar({chapter, chapter, chapter}));
  }

  // The loading screen's order: the chapter's table, the unload, the data
  // stages, then (with `start`) the start stages. The first negative result,
  // as "stage:result" (0 when every stage succeeded).
  std::string Load(int chapter, int level, bool start = true, int keep = 0) {
    game->SetChapter(chapter);
    game->SetLevel(level);
    Inside(*world).riding = (chapter == 3 || chapter == 5) && level <= 1 ? 1 : 0;
    // The table is read afresh: the cases write new files.
    if (CChapterData*& data = InsideGame(*game).chapterData[chapter]; data != nullptr) {
      data->Free();
      GameDelete(data);
      data = nullptr;
    }
    if (game->LoadChapterData(chapter) != 0) return "table";
    world->Unload(keep);
    for (int s = 0; s < 5; ++s)
      if (int r = world->LoadLevelData(level, s); r < 0)
        return "data" + std::to_string(s) + ":" + std::to_string(r);
    for (int s = 0; start && s < 5; ++s)
      if (int r = world->LoadLevel(s); r < 0) return "level" + std::to_string(s) + ":" + std::to_string(r);
    return "0";
  }

  TestDataFolder folder;
  CWorld* world = nullptr;
};

TEST_F(WorldLevelTest, AMinimalLevelSetsUpInTenStages) {
  const tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  WriteLevels({SyntheticLevelEntry(level), SyntheticLevelEntry(level)}, 0xF08810);
  ASSERT_EQ(Load(1, 1), "0");

  EXPECT_EQ(Inside(*world).loadedChapter, 1);
  EXPECT_EQ(Inside(*world).loadedLevel, 1);
  // The chapter's one raw data block.
  ASSERT_EQ(Inside(*world).levelBlockCount, 1);
  EXPECT_EQ(Inside(*world).levelBlockSizes[0], 3);
  EXPECT_EQ(Inside(*world).levelBlocks[0][2], 3);
  // The shared nodes: the found item at 220/256 and the shadow at 192/256,
  // 10 units up.
  ASSERT_NE(Inside(*world).closeUpNode, nullptr);
  ASSERT_NE(Inside(*world).shadowNode, nullptr);
  EXPECT_EQ(Inside(*world).closeUpNode->scale, 220);
  EXPECT_EQ(Inside(*world).shadowNode->scale, 192);
  EXPECT_EQ(Inside(*world).shadowNode->GetZ(), 10);
  // The floor and three boxes, placed and tagged by their place in the list.
  ASSERT_EQ(Inside(*world).levelNodeCount, 4);
  EXPECT_EQ(Inside(*world).levelNodes[1]->GetX(), 400);
  EXPECT_EQ(Inside(*world).levelNodes[2]->GetY(), 300);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Inside(*world).levelNodeTags[i], 0x800 + i + 1) << i;
    EXPECT_NE(Inside(*world).levelNodes[i]->meshCount, 0) << i;
  }
  ASSERT_NE(Inside(*world).collision, nullptr);
  EXPECT_EQ(Inside(*world).collision->levelBoxCount, 3);
  EXPECT_EQ(Inside(*world).scripts.recordCount, 5);
  // The fog colour 0xF08810: red 30, green 17, blue 2 in both forms.
  EXPECT_EQ(game->Renderer()->fogColor, 30 | 17 << 5 | 2 << 10);
  EXPECT_EQ(game->Renderer()->fogColorPacked, 30u | 2u << 10 | 17u << 21);
  EXPECT_EQ(game->Renderer()->fogColorTarget, 0xF08810);
  // One hint; the shared vertices for the largest mesh plus 100.
  EXPECT_EQ(Inside(*world).hintCount, 1);
  ASSERT_NE(Inside(*world).sharedVertices, nullptr);
  EXPECT_EQ(Inside(*world).sharedVertexCapacity, Inside(*world).sharedVertexNeed + 100);
  EXPECT_EQ(Inside(*world).chapterTexture, 80);
}

// The level's time on the results screen: a restart of the level (the pause
// menu's) times it afresh from its start; a retry from the checkpoint after
// a death goes on with the time played before the death, leaving out the
// dialog and the loading. The loading screen's ticks keep the play timer
// (as every tick does) between its stages.
TEST_F(WorldLevelTest, ARestartTimesTheLevelAfreshAndARetryGoesOn) {
  const tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  WriteLevels({SyntheticLevelEntry(level), SyntheticLevelEntry(level)});
  const auto loadTicking = [&](int keep) {
    ASSERT_EQ(game->LoadChapterData(1), 0);
    game->SetChapter(1);
    game->SetLevel(0);
    world->Unload(keep);
    for (int s = 0; s < 5; ++s) {
      host::Sleep(62);
      game->UpdateMenuTiming();
      ASSERT_GE(world->LoadLevelData(0, s), 0) << s;
    }
    for (int s = 0; s < 5; ++s) {
      host::Sleep(62);
      game->UpdateMenuTiming();
      ASSERT_GE(world->LoadLevel(s), 0) << s;
    }
  };
  const auto played = [&] {
    game->UpdateMenuTiming();
    return InsideGame(*game).playTime +
           (game->PlayClockStamp() == 0
                ? game->GameTime() - static_cast<uint32_t>(InsideGame(*game).playSegmentStart)
                : 0u);
  };
  // The first try: 6 s of play, then the pause menu for 2 s and its restart
  // (which clears the timer's start, not continuing).
  InsideGame(*game).playSegmentStart = 0;
  ASSERT_NO_FATAL_FAILURE(loadTicking(0));
  host::Sleep(6000);
  EXPECT_EQ(played(), 6000u);
  InsideGame(*game).inGameMenu |= 1;
  game->UpdateMenuTiming();
  host::Sleep(2000);
  InsideGame(*game).playSegmentStart = 0;
  ASSERT_NO_FATAL_FAILURE(loadTicking(0));
  host::Sleep(1000);
  EXPECT_EQ(played(), 1000u) << "the restarted level counted on the try before";
  // Then a death after 4 s more: the world stops the timer (its stop stamp),
  // the retry dialog shows 3 s, and the checkpoint's level loads again
  // continuing (the timer's start kept).
  host::Sleep(4000);
  InsideGame(*game).menuStamp = game->GameTime();
  InsideGame(*game).playTime += game->GameTime() - static_cast<uint32_t>(InsideGame(*game).playSegmentStart);
  host::Sleep(3000);
  ASSERT_NO_FATAL_FAILURE(loadTicking(1));
  host::Sleep(1000);
  EXPECT_EQ(played(), 6000u) << "the retry lost, or counted twice, the time before the death";
}

TEST_F(WorldLevelTest, TheFiveSixFiveBuildKeepsTheFogInFiveSixFiveForms) {
  WriteLevels({SyntheticLevelEntry(tools::MakeSyntheticLevel())}, 0xF08810);
  ASSERT_TRUE(build::Select(build::kPortrait));
  const std::string result = Load(1, 0, false);
  const uint16_t pixel = game->Renderer()->fogColor;
  const uint32_t spread = game->Renderer()->fogColorPacked;
  build::Select(build::kPlain);
  ASSERT_EQ(result, "0");
  // Red 30, green 34 of 63, blue 2.
  EXPECT_EQ(pixel, 30 << 11 | 34 << 5 | 2);
  EXPECT_EQ(spread, 30u << 11 | 2u | 34u << 21);
}

TEST_F(WorldLevelTest, BadLevelsFailWithTheirStagesCode) {
  const tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  const Bytes collision = tools::BuildCollisionBlock(tools::SyntheticCollision(level));
  const Bytes nodes = tools::WriteGeometryNodeList(level.nodes);
  const Bytes blob = tools::WriteLevelScriptBlob(level.script);
  Bytes shortNodes = nodes;
  shortNodes.resize(nodes.size() - 3);
  tools::GeometryNode unknown;
  unknown.modelId = 4000;  // not in the library
  Bytes badBlob = blob;
  badBlob[0] = 'x';
  struct Case {
    const char* name;
    Bytes entry;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"two inner entries", tools::BuildLevelEntry({collision, nodes}), "data3:-2"},
      {"four inner entries", tools::BuildLevelEntry({collision, nodes, blob, blob}), "data3:-2"},
      {"not an entry", Bytes(10, 1), "data3:-2"},
      {"bad collision", tools::BuildLevelEntry(Bytes(6, 0xFF), nodes, blob), "data3:-51"},
      {"node list past its entry", tools::BuildLevelEntry(collision, shortNodes, blob), "data3:-6"},
      {"bad script blob", tools::BuildLevelEntry(collision, nodes, badBlob), "data3:-11"},
      {"unknown model", tools::BuildLevelEntry(collision, tools::WriteGeometryNodeList({unknown}), blob),
       "data4:-5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLevels({c.entry});
    EXPECT_EQ(Load(1, 0), c.expected);
    world->Unload(0);
  }
}

TEST_F(WorldLevelTest, LevelTwoOfATwoLevelChapterIsRejected) {
  const Bytes entry = SyntheticLevelEntry(tools::MakeSyntheticLevel());
  WriteLevels({entry, entry});
  game->SetChapter(1);
  ASSERT_EQ(game->LoadChapterData(1), 0);
  for (int stage = 0; stage < 5; ++stage) EXPECT_EQ(world->LoadLevelData(2, stage), -100) << stage;
  EXPECT_EQ(world->LoadLevelData(-1, 0), -100);
  game->SetChapter(4);  // no table read for it
  EXPECT_EQ(world->LoadLevelData(0, 0), -1);
}

TEST_F(WorldLevelTest, AChapterWithoutDataBlocksFailsItsBlockStage) {
  tools::ChapterTable table;
  tools::ChapterLevel level;
  level.data = SyntheticLevelEntry(tools::MakeSyntheticLevel());
  table.levels = {level};
  table.values = tools::DefaultChapterValues(1);
  folder.Write("levels.bar", tools::BuildLevelsBar({tools::BuildChapterEntry(table)}));
  EXPECT_EQ(Load(1, 0), "data1:-8");
}

// A level holds the common texts and its own bank (2 + its running number:
// the first chapter's second level is number 1); emptying the world gives the
// loading screen and the menus their banks, 0 and 1, back.
TEST_F(WorldLevelTest, TheLevelWantsItsOwnTextsAndTheUnloadTheMenus) {
  const Bytes entry = SyntheticLevelEntry(tools::MakeSyntheticLevel());
  WriteLevels({entry, entry});
  ASSERT_NE(game->StringTable(), nullptr);
  game->StringTable()->ClearWantedBanks();
  ASSERT_EQ(Load(1, 1), "0");
  EXPECT_NE(game->StringTable()->wanted[0], 0u);
  EXPECT_NE(game->StringTable()->wanted[3], 0u);
  for (int bank : {1, 2, 4, 5}) EXPECT_EQ(game->StringTable()->wanted[bank], 0u) << bank;
  world->Unload(0);
  for (int bank = 0; bank < kStringBankCount; ++bank)
    EXPECT_EQ(game->StringTable()->wanted[bank] != 0, bank <= 1) << bank;
}

TEST_F(WorldLevelTest, UnloadFreesEverythingTheStagesMade) {
  const Bytes entry = SyntheticLevelEntry(tools::MakeSyntheticLevel());
  WriteLevels({entry, entry});
  // A first round makes what the game keeps between levels (the decoder's
  // buffers, the translucent list).
  ASSERT_EQ(Load(1, 0), "0");
  world->Unload(0);
  const size_t live = GameAllocLive();
  ASSERT_EQ(Load(1, 0), "0");
  EXPECT_GT(GameAllocLive(), live);
  // The level's objectives and their markers on the screen go with it.
  Inside(*world).objectiveCount = 2;
  Inside(*world).screenMarkerCount = 2;
  EXPECT_EQ(world->Unload(0), 0);
  EXPECT_EQ(GameAllocLive(), live);
  EXPECT_EQ(Inside(*world).objectiveCount, 0);
  EXPECT_EQ(Inside(*world).screenMarkerCount, 0);
  EXPECT_EQ(Inside(*world).levelNodeCount, 0);
  EXPECT_EQ(Inside(*world).collision, nullptr);
  EXPECT_EQ(Inside(*world).closeUpNode, nullptr);
  EXPECT_EQ(Inside(*world).hintCount, 0);
  EXPECT_EQ(Inside(*world).loadedChapter, -1);
  EXPECT_EQ(Inside(*world).scripts.recordCount, 0);
  EXPECT_EQ(Inside(*world).sharedVertices, nullptr);
  EXPECT_EQ(game->Context()->loadStage, 0);
  // A failing stage leaves what it made for the next unload.
  WriteLevels({tools::BuildLevelEntry(
      tools::BuildCollisionBlock(tools::SyntheticCollision(tools::MakeSyntheticLevel())), Bytes{1},
      Bytes{})});
  EXPECT_EQ(Load(1, 0), "data3:-6");
  EXPECT_NE(Inside(*world).collision, nullptr);
  world->Unload(0);
  EXPECT_EQ(GameAllocLive(), live);
}

TEST_F(WorldLevelTest, TheSameLevelAgainKeepsItsModelsAnotherDoesNot) {
  const Bytes entry = SyntheticLevelEntry(tools::MakeSyntheticLevel());
  WriteLevels({entry, entry});
  ASSERT_EQ(Load(1, 0), "0");
  // A restart of the same level: the unload keeps the models' meshes.
  EXPECT_EQ(world->Unload(1), 0);
  EXPECT_EQ(Inside(*world).loadedChapter, 1);
  EXPECT_NE(Inside(*world).objectLibrary.GetMeshesById(16), nullptr);
  EXPECT_NE(Inside(*world).objectLibrary.GetModelById(208), nullptr);
  EXPECT_NE(Inside(*world).sharedVertices, nullptr);
  ASSERT_EQ(Load(1, 0, true, 1), "0");
  // The next level: keep is not honoured.
  game->SetLevel(1);
  EXPECT_EQ(world->Unload(1), 0);
  EXPECT_EQ(Inside(*world).loadedChapter, -1);
  EXPECT_EQ(Inside(*world).objectLibrary.GetMeshesById(16), nullptr);
  EXPECT_EQ(Inside(*world).objectLibrary.GetModelById(208), nullptr);
  EXPECT_EQ(Inside(*world).sharedVertices, nullptr);
}

TEST_F(WorldLevelTest, FiftyHintsAreKeptAndIconsOutsideTheFiftySkipped) {
  tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  level.AddRecord(REC_HINT, 0, 0, 0, {50});      // no such icon
  level.AddRecord(REC_HINT, 0, 0, 0, {0xFFFF});  // -1
  for (int i = 0; i < 60; ++i) level.AddRecord(REC_HINT, i, 0, 0, {static_cast<uint16_t>(i % 3)});
  WriteLevels({SyntheticLevelEntry(level)});
  ASSERT_EQ(Load(1, 0), "0");
  ASSERT_EQ(Inside(*world).hintCount, 50);
  // The default level's own hint (icon 1) comes first.
  EXPECT_EQ(Inside(*world).hintEntries[0]->icon, 1);
  EXPECT_EQ(Inside(*world).hintEntries[0]->order, 0);
  EXPECT_EQ(Inside(*world).hintEntries[1]->record->x, 0);
  EXPECT_EQ(Inside(*world).hintEntries[1]->icon, 0);
  // Entry 1 + k is the (k / 3)-th hint of icon k % 3, after the first one of
  // icon 1.
  EXPECT_EQ(Inside(*world).hintEntries[49]->record->x, 48);
  EXPECT_EQ(Inside(*world).hintEntries[49]->icon, 0);
  EXPECT_EQ(Inside(*world).hintEntries[49]->order, 16);
  EXPECT_EQ(Inside(*world).hintEntries[48]->icon, 2);
  EXPECT_EQ(Inside(*world).hintEntries[48]->order, 15);
  EXPECT_EQ(Inside(*world).hintEntries[47]->order, 16);  // icon 1, after the level's own
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Inside(*world).hintEntries[i]->record->flags & 1, 1u) << i;
    EXPECT_EQ(Inside(*world).hintEntries[i]->seen, 0) << i;
  }
  // The two hints without an icon are not hidden.
  EXPECT_EQ(Inside(*world).scripts.records[5].flags & 1, 0u);
  EXPECT_EQ(Inside(*world).scripts.records[6].flags & 1, 0u);
}

TEST_F(WorldLevelTest, DeathZonesAreTheFirstThirtyFlaggedAreas) {
  tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  level.AddRecord(REC_HERO_START, 0, 0, 0).flags = 0x200;   // not an area
  level.AddRecord(REC_SCRIPT_ZONE, 0, 0, 0).flags = 0x100;  // not flagged
  for (int i = 0; i < 35; ++i) level.AddRecord(REC_SCRIPT_ZONE, i, 0, 0).flags = 0x200 | (i & 1);
  WriteLevels({SyntheticLevelEntry(level)});
  ASSERT_EQ(Load(1, 0), "0");
  world->BuildDeathZones();
  ASSERT_EQ(Inside(*world).deathZoneCount, 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Inside(*world).deathZones[i], 7 + i) << i;
}

TEST_F(WorldLevelTest, TheHeroStartsAtTheFirstStartRecordElseRecordZeroElseTheOrigin) {
  struct Case {
    const char* name;
    std::vector<int16_t> types;
    int32_t x;
  };
  const std::vector<Case> cases = {
      {"second start record", {4, 6, 6}, 200},
      {"no start record", {4, 30}, 100},
      {"no records", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::SyntheticLevel level = tools::MakeSyntheticLevel();
    level.script.records.clear();
    for (size_t i = 0; i < c.types.size(); ++i)
      level.AddRecord(static_cast<uint16_t>(c.types[i]), 100 * static_cast<int32_t>(i + 1), 50, 25);
    WriteLevels({SyntheticLevelEntry(level)});
    ASSERT_EQ(Load(1, 0, false), "0");
    // The hero's placement alone, on a hero without a model.
    ASSERT_TRUE(world->MakeCharacterList(LIST_HERO));
    auto* hero = GameNew<CActorPlayer>(world);
    const int32_t start = world->FindRecordOfType(6);
    world->PlaceCharacter(hero, LIST_HERO, start >= 0 ? start : 0, 1);
    EXPECT_EQ(hero->X(), c.x);
    EXPECT_EQ(Inside(hero).physPos[0], c.x * 65536 / 100);
    EXPECT_EQ(hero->Y(), c.types.empty() ? 0 : 50);
    EXPECT_EQ(hero->Heading(), 1024);
    EXPECT_EQ(Inside(*world).objectCounts[LIST_HERO], 1);
    world->Unload(0);
  }
}

TEST_F(WorldLevelTest, MoreThan256ActorsAreCapped) {
  Inside(*world).objectLists[LIST_ACTORS] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * 300));
  ASSERT_NE(Inside(*world).objectLists[LIST_ACTORS], nullptr);
  for (int i = 0; i < 300; ++i) Inside(*world).objectLists[LIST_ACTORS][i] = GameNew<CGameObject>();
  Inside(*world).objectCounts[LIST_ACTORS] = 300;
  world->CapActorList();
  EXPECT_EQ(Inside(*world).objectCounts[LIST_ACTORS], 256);
  EXPECT_NE(Inside(*world).objectLists[LIST_ACTORS][255], nullptr);
  world->DeleteListObjects(LIST_ACTORS);  // the rest were freed: nothing leaks
}

TEST_F(WorldLevelTest, SpeakersWithPortraitsAreMarkedOthersSkipped) {
  tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  tools::BlobScript talk;
  talk.steps = {{304, {1, 0, 2}}, {304, {1, 0, 10}}, {304, {1, 0, 7}}, {304, {1, 0, 4}}, {304, {1, 0}}};
  level.script.scripts.push_back(talk);
  WriteLevels({SyntheticLevelEntry(level)});
  ASSERT_EQ(Load(1, 0), "0");
  for (int bank = 49; bank < 60; ++bank) game->WantBank(bank, 0);
  EXPECT_EQ(world->MarkScriptSpeakers(), 2);
  EXPECT_EQ(game->BankWanted(51), 1);
  EXPECT_EQ(game->BankWanted(53), 1);
  EXPECT_EQ(game->BankWanted(56), 0);
  EXPECT_EQ(game->BankWanted(59), 0);
}

// Chapter 3, level 0 rides the first row of segments, 0-7, 8-22, 23-27 and
// 28-33, in the order 0 2 1 2 2 1 2 2 3 1. The level has 26 nodes of 1 m
// boxes (y extent -50..50) one metre apart along y, so segment 2 is clamped
// to nodes 23-25 and segment 3 has none.
TEST_F(WorldLevelTest, TheRidingTrackIsMeasuredFromItsSegmentsNodes) {
  tools::SyntheticLevel level = tools::MakeSyntheticLevel();
  level.nodes.clear();
  for (int i = 0; i < 26; ++i) {
    tools::GeometryNode node;
    node.modelId = 16;
    node.y = static_cast<int16_t>(100 * i);
    level.nodes.push_back(node);
  }
  WriteLevels({SyntheticLevelEntry(level)});
  ASSERT_EQ(Load(3, 0, false), "0");
  ASSERT_EQ(Inside(*world).levelNodes[0]->boxY0, -50);
  ASSERT_EQ(Inside(*world).levelNodes[0]->boxY1, 50);
  // Segment lengths 800 (-50..750), 1500 (750..2250), 300 (2250..2550), 0.
  EXPECT_EQ(Inside(*world).trackExtents[0][1], 750);
  EXPECT_EQ(Inside(*world).trackExtents[1][1], 2250);
  EXPECT_EQ(Inside(*world).trackExtents[1][2], 2550);
  EXPECT_EQ(Inside(*world).trackStepCount, 10);
  EXPECT_EQ(Inside(*world).trackLoopLength, 800 + 300 + 1500 + 300 + 300 + 1500 + 300 + 300 + 0 + 1500);
  const int32_t offsets[10] = {0, 800, 1100, 2600, 2900, 3200, 4700, 5000, 5300, 5300};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Inside(*world).trackOffsets[i], offsets[i]) << i;
  for (int i = 0; i < 10 * 26; ++i) ASSERT_EQ(Inside(*world).trackFade[i], 31) << i;
  EXPECT_EQ(Inside(*world).trackDistance, 0);
}

}  // namespace
