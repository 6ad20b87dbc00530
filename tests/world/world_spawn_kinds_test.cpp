// Every enemy and boss a level record can make, through the level's own
// factory and the real classes: the class made for the record type, its kind,
// combat level, appearance, maximum health and figure by type and variant,
// what the bosses take from their record's parameters, and the types that
// make no enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/bosses/boss29.h"
#include "actors/enemies/bosses/boss35.h"
#include "actors/enemies/bosses/boss37.h"
#include "actors/enemies/bosses/boss38.h"
#include "actors/enemies/bosses/boss_makers.h"
#include "actors/enemies/bosses/duelist.h"
#include "actors/enemies/bosses/foe33.h"
#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/object_library.h"
#include "render/texture.h"
#include "render/texture_library.h"
#include "tests/render/one_part_libraries.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tests/world/level_scripts_loader.h"
#include "tools/level_script_writer.h"
#include "tools/synthetic_level.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/world.h"

namespace {

// The figures the record types wear, the models they carry and the extras
// the bosses make for themselves (the crusher of type 35, the crest of 37).
constexpr uint16_t kFigures[] = {0, 7, 9, 10, 12, 13, 14, 16};
constexpr uint16_t kCarried[] = {11, 17, 18, 19, 25, 42, 60, 71, 79, 257, 270, 271, 284};

// A level of the world with every figure and carried model in its library.
class SpawnKindsTest : public ::testing::Test {
 protected:
  SpawnKindsTest() {
    BindTextureArenas(region.data());
    std::vector<std::pair<uint16_t, uint16_t>> models;
    for (uint16_t id : kFigures) models.push_back({id, 2});
    for (uint16_t id : kCarried) models.push_back({id, 2});
    WriteOnePartLibraries(folder, models, {2, 10, 11, 45});
    world = bare.game->World();
    Inside(*world).game = bare.game;
    bare.game->SetChapter(1);
    loaded = Inside(*world).objectLibrary.LoadIndex() == 0 &&
             Inside(*world).textureLibrary.OpenIndex() == 0 &&
             Inside(*world).textureLibrary.ReadIndex() == 0 && Inside(*world).textureLibrary.ReadSizes() == 0;
    ResetBossMakers();
  }
  ~SpawnKindsTest() override {
    world->FreeLevelObjects();
    Inside(*world).textureLibrary.Destroy();
    Inside(*world).objectLibrary.Destroy();
    CDataStream::FreeSharedBuffers();
    BindTextureArenas(nullptr);
  }

  void Load(const tools::LevelScriptBlob& blob) { LoadLevelScripts(world, folder, blob); }
  // The figure an object's first part was built from, or -1 for none.
  int32_t ModelOf(const CGameObject* object) const {
    if (object == nullptr || object->MeshPartCount() == 0 || object->MeshParts()[0] == nullptr) return -1;
    for (uint16_t id : kFigures) {
      if (object->MeshParts()[0]->mesh == Inside(*world).objectLibrary.GetMeshesById(id)) return id;
    }
    for (uint16_t id : kCarried) {
      if (object->MeshParts()[0]->mesh == Inside(*world).objectLibrary.GetMeshesById(id)) return id;
    }
    return -1;
  }

  std::vector<uint8_t> region = std::vector<uint8_t>(kTextureArenaBytes);
  BareGame bare;
  TestDataFolder folder;
  CWorld* world = nullptr;
  bool loaded = false;
};

// The class a record type makes.
enum class Made { HUMAN, DUELLIST, BOSS29, FOE33, BOSS35, BOSS37, BOSS38 };

const std::type_info& ClassOf(Made made) {
  switch (made) {
    case Made::DUELLIST:
      return typeid(CActorBossT0);
    case Made::BOSS29:
      return typeid(CActorBossT29);
    case Made::FOE33:
      return typeid(CActorRiderFoe);
    case Made::BOSS35:
      return typeid(CActorBoss1);
    case Made::BOSS37:
      return typeid(CActorBoss3);
    case Made::BOSS38:
      return typeid(CActorBoss4);
    case Made::HUMAN:
      break;
  }
  return typeid(CActorHuman);
}

// One record (its type and parameters 0, 1 = the variant, 2) and what the
// factory makes of it; model -1 is no figure, bossParam -1 none taken. Its
// one slot spawns (flag 2); flag 4 marks the duellist's, which gives it 0x1000.
struct KindRow {
  uint16_t type, param0, variant, param2;
  Made made;
  uint32_t kind;
  int32_t level, appearance, maxHealth, model, bossParam;
  uint16_t slotFlags = 2;
};

// By hand from the set-up table: the appearances of types 2, 3, 15 and 16
// from table B (variants 0 to 32: 1, 1, 13, 14, 15, 0, ...; 32 is 45), of
// type 18 from table A (2, 3, 23, 24, 25, 38, 37, 39, 41, 42); maximum health
// from field 0 of the combat records (0: 80, 1: 150, 2: 200, 3: 280, 4: 100,
// 5: 140, 6 and 7: 800, 8: 1200, 9: 25, 10 on: 0; kind 1024 reads record 4,
// kind 4096 at level 5 record 14).
const KindRow kRows[] = {
    {0, 0, 0, 0, Made::DUELLIST, 2, 0, 2, 80, 10, -1, 6},
    {0, 0, 0, 0, Made::DUELLIST, 2, 0, 2, 80, 10, -1},  // at any slot, not only the marked one
    {2, 0, 0, 0, Made::HUMAN, 1, 0, 1, 1, 0, -1},
    {2, 0, 1, 0, Made::HUMAN, 1, 0, 1, 1, 7, -1},  // the plain figure
    {2, 0, 5, 0, Made::HUMAN, 1, 0, 0, 1, 0, -1},
    {2, 0, 33, 0, Made::HUMAN, 1, 0, 0, 1, 0, -1},  // beyond table B
    {3, 0, 1, 0, Made::HUMAN, 4, 0, 1, 1, 7, -1},
    {3, 0, 2, 0, Made::HUMAN, 4, 0, 13, 1, 0, -1},
    {12, 0, 0, 0, Made::HUMAN, 8, 0, 26, 25, -1, -1},
    {12, 0, 1, 0, Made::HUMAN, 8, 0, 26, 25, -1, -1},
    {12, 0, 2, 0, Made::HUMAN, 8, 0, 0, 25, -1, -1},
    {15, 0, 3, 0, Made::HUMAN, 16, 0, 14, 300, -1, -1},
    {16, 0, 32, 0, Made::HUMAN, 32, 0, 45, 600, -1, -1},
    {18, 0, 0, 0, Made::HUMAN, 64, 0, 2, 80, -1, -1},
    {18, 0, 1, 0, Made::HUMAN, 64, 1, 3, 150, -1, -1},
    {18, 0, 2, 0, Made::HUMAN, 64, 2, 23, 200, -1, -1},
    {18, 0, 3, 0, Made::HUMAN, 64, 3, 24, 280, -1, -1},
    {18, 0, 4, 0, Made::HUMAN, 64, 4, 25, 100, -1, -1},
    {18, 0, 5, 0, Made::HUMAN, 64, 5, 38, 140, -1, -1},
    {18, 0, 6, 0, Made::HUMAN, 64, 6, 37, 800, -1, -1},
    {18, 0, 7, 0, Made::HUMAN, 64, 7, 39, 800, -1, -1},
    {18, 0, 8, 0, Made::HUMAN, 64, 8, 41, 1200, -1, -1},
    {18, 0, 9, 0, Made::HUMAN, 64, 9, 42, 25, -1, -1},
    {18, 0, 10, 0, Made::HUMAN, 64, 10, 0, 0, -1, -1},  // beyond table A
    {21, 0, 0, 0, Made::HUMAN, 1024, 0, 27, 100, -1, -1},
    {22, 0, 0, 0, Made::HUMAN, 128, 0, 40, 1, -1, -1},
    {23, 0, 0, 0, Made::HUMAN, 256, 0, 41, 25, -1, -1},
    {29, 0, 0, 0, Made::BOSS29, 2048, 5, 3, 140, 12, 0},  // without its second weapon
    {29, 0, 0, 1, Made::BOSS29, 2048, 5, 3, 140, 12, 1},  // with it
    {33, 0, 0, 0, Made::FOE33, 4096, 5, 5, 0, 13, -1},
    {33, 1, 0, 0, Made::FOE33, 4096, 5, 5, 0, 13, -1},
    {33, 2, 0, 0, Made::FOE33, 4096, 5, 5, 0, 13, -1},
    {35, 0, 0, 0, Made::BOSS35, 8192, 6, 6, 800, 9, 0},
    {37, 0, 0, 0, Made::BOSS37, 16384, 7, 7, 800, 14, -1},
    {38, 0, 0, 0, Made::BOSS38, 32768, 8, 8, 1200, 16, 0},  // inert
    {38, 0, 0, 1, Made::BOSS38, 32768, 8, 8, 1200, 16, 1},  // fights
    {38, 0, 0, 2, Made::BOSS38, 32768, 8, 8, 1200, 16, 2},  // walks its segment
    {38, 0, 0, 3, Made::BOSS38, 32768, 8, 8, 1200, 16, 3},
};

TEST_F(SpawnKindsTest, EveryEnemyAndBossRecordMakesItsClassByTypeAndVariant) {
  ASSERT_TRUE(loaded);
  tools::SyntheticLevel level;
  for (const KindRow& row : kRows) {
    level.AddRecord(row.type, 0, 0, 0, {row.param0, row.variant, row.param2}).slots = {
        {row.slotFlags, 0, 0, 0}};
  }
  Load(level.script);
  ASSERT_EQ(world->SpawnObjects(), 0);
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ACTORS], static_cast<int32_t>(std::size(kRows)));
  for (size_t k = 0; k < std::size(kRows); ++k) {
    const KindRow& row = kRows[k];
    SCOPED_TRACE(testing::Message() << "type " << row.type << " parameters " << row.param0 << ", "
                                    << row.variant << ", " << row.param2);
    auto* enemy = dynamic_cast<CActorHuman*>(world->EnemyAt(static_cast<int32_t>(k)));
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(typeid(*enemy) == ClassOf(row.made)) << typeid(*enemy).name();
    EXPECT_EQ(enemy->Flags() & kObjectActive, 0u);
    EXPECT_EQ((enemy->Flags() & 0x1000u) != 0, row.slotFlags == 6);
    EXPECT_EQ(Inside(enemy).recordType, row.type);
    EXPECT_EQ(Inside(enemy).variant, row.variant);
    EXPECT_EQ(enemy->Kind(), row.kind);
    EXPECT_EQ(Inside(enemy).level, row.level);
    EXPECT_EQ(Inside(enemy).appearance, row.appearance);
    EXPECT_EQ(Inside(enemy).maxHealth, row.maxHealth);
    EXPECT_EQ(Inside(enemy).health, row.maxHealth);
    EXPECT_EQ(ModelOf(enemy), row.model);
    EXPECT_EQ(Inside(enemy).bossParam, row.bossParam);
    // Boss 29 carries its second weapon, shown, only when its parameter 2
    // gives it; the riding foe's variant is its parameter 0.
    if (auto* armed = dynamic_cast<CActorBossT29*>(enemy)) {
      EXPECT_EQ(armed->armed, row.param2 != 0 ? 1 : 0);
      ASSERT_NE(Inside(armed).attachments[2], nullptr);
      EXPECT_EQ(Inside(armed).attachmentBones[2], row.param2 != 0 ? 2 : -1);
    }
    if (auto* foe = dynamic_cast<CActorRiderFoe*>(enemy)) EXPECT_EQ(foe->foeVariant, row.param0);
  }
}

// A record of a type that makes no enemy (1, a point; 5, nothing; 39, a
// landing place) makes none at its spawning slots, and a script cannot place
// an enemy as such a type (nor as a boss): the placing fails with -1 and the
// enemy stays out of play as it was.
TEST_F(SpawnKindsTest, TypesWithoutAnEnemyMakeNoneAndCannotBePlaced) {
  ASSERT_TRUE(loaded);
  tools::SyntheticLevel level;
  for (uint16_t type : {1, 5, 39}) level.AddRecord(type, 0, 0, 0, {0, 0, 0}).slots = {{2, 0, 0, 0}};
  level.AddRecord(2, 0, 0, 0, {0, 5, 0}).slots = {{2, 0, 0, 0}};
  Load(level.script);
  ASSERT_EQ(world->SpawnObjects(), 0);
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ACTORS], 1);
  auto* townsman = dynamic_cast<CActorHuman*>(world->EnemyAt(0));
  ASSERT_NE(townsman, nullptr);
  EXPECT_EQ(townsman->RecordIndex(), 3);
  for (int32_t kind : {1, 5, 39, 29, 38}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(world->PlaceActor(townsman, kind, 0, 3, 0, 0), -1);
    EXPECT_EQ(townsman->Flags() & kObjectActive, 0u);
    EXPECT_EQ(Inside(townsman).recordType, 2);
    EXPECT_EQ(townsman->Kind(), 1u);
  }
}

// The game's soldiers: a townsman's record (type 2) makes a plain humanoid
// enemy, and the level's script places it as kind 0, a soldier: kind 2,
// figure 10 with its sword (model 11) at bone 2, the first combat record's
// health, in play.
TEST_F(SpawnKindsTest, ATownsmansRecordPlacedAsKindZeroIsASoldier) {
  ASSERT_TRUE(loaded);
  tools::SyntheticLevel level;
  level.AddRecord(2, 100, 200, 0, {0, 0, 0}).slots = {{2, 0, 0, 0}};
  Load(level.script);
  ASSERT_EQ(world->SpawnObjects(), 0);
  auto* soldier = dynamic_cast<CActorHuman*>(world->EnemyAt(0));
  ASSERT_NE(soldier, nullptr);
  ASSERT_TRUE(typeid(*soldier) == typeid(CActorHuman));
  EXPECT_EQ(ModelOf(soldier), 0);
  ASSERT_EQ(world->PlaceActor(soldier, 0, 0, 0, 0, 0), 0);
  EXPECT_NE(soldier->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(soldier).recordType, 0);
  EXPECT_EQ(soldier->Kind(), 2u);
  EXPECT_EQ(Inside(soldier).appearance, 2);
  EXPECT_EQ(Inside(soldier).maxHealth, 80);
  EXPECT_EQ(ModelOf(soldier), 10);
  EXPECT_EQ(ModelOf(Inside(soldier).attachments[0]), 11);
  EXPECT_EQ(Inside(soldier).attachmentBones[0], 2);
  EXPECT_EQ(Inside(soldier).attachments[3], nullptr);  // the townsman's hidden sword is gone
  EXPECT_EQ(soldier->X(), 100);
  EXPECT_EQ(soldier->Y(), 200);
}

// The level's scripts give a placed soldier its one linked event (opcode 99)
// and arm its low-health threshold (opcode 331): the event runs when its
// health first falls below half, and again as it dies. Here the event shuts
// record 1, which the test opens again between the two.
TEST_F(SpawnKindsTest, TheLinkedEventOfTheScriptsRunsAtTheThresholdAndAtTheDeath) {
  ASSERT_TRUE(loaded);
  tools::SyntheticLevel level;
  level.AddRecord(2, 100, 200, 0, {0, 0, 0}).slots = {{2, 0, 0, 0}};
  level.AddRecord(1, 300, 200, 0);
  // Script 0 places the soldier (kind 0) at record 0's slot, links script 1
  // to it and arms the threshold at 50 percent; script 1 shuts record 1.
  level.script.scripts = {
      {0, 0, 0, 0, {{107, {0, 0, 0, 0, 0}}, {99, {0, 1}}, {331, {0, 50}}}},
      {1, 0, 0, 0, {{101, {1}}}},
  };
  Load(level.script);
  ASSERT_EQ(world->SpawnObjects(), 0);
  auto* soldier = dynamic_cast<CActorHuman*>(world->EnemyAt(0));
  ASSERT_NE(soldier, nullptr);
  ASSERT_EQ(world->ExecuteScript(0, -1, 0), 0);
  ASSERT_NE(soldier->Flags() & kObjectActive, 0u);
  ASSERT_EQ(Inside(soldier).maxHealth, 80);
  EXPECT_EQ(soldier->ScriptIndex(), 1);
  int32_t count = 0;
  LevelRecord* records = world->Records(&count);
  ASSERT_EQ(count, 2);
  // 40 of 80 is 50 percent, not below it: nothing runs.
  soldier->TakeDamage(Harm{40}, DAMAGE_GENERIC);
  EXPECT_EQ(records[1].flags & kRecordDisabled, 0u);
  // 30 of 80 is 37 percent: the event runs and stays linked.
  soldier->TakeDamage(Harm{10}, DAMAGE_GENERIC);
  EXPECT_NE(records[1].flags & kRecordDisabled, 0u);
  EXPECT_EQ(soldier->ScriptIndex(), 1);
  records[1].flags &= ~kRecordDisabled;
  // The death runs it again and clears it.
  soldier->TakeDamage(Harm{30}, DAMAGE_GENERIC);
  EXPECT_EQ(Inside(soldier).aiState, static_cast<int32_t>(AIState::DYING));
  EXPECT_NE(records[1].flags & kRecordDisabled, 0u);
  EXPECT_EQ(soldier->ScriptIndex(), -1);
}

}  // namespace
