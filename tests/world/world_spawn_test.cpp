// The level object factory on synthetic levels: every record type into its
// list (the bosses through the test's makers in the boss table, everything
// else the real classes), spare props, potions and queued orbs, opened
// chests, the 4096-record limit and the error codes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/bosses/boss.h"
#include "actors/enemies/bosses/boss38.h"
#include "actors/enemies/bosses/boss_makers.h"
#include "actors/enemies/bosses/foe33.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/profile.h"
#include "host/headless.h"
#include "host/run_log.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tests/world/level_scripts_loader.h"
#include "tools/level_script_writer.h"
#include "tools/synthetic_level.h"
#include "world/objects/floor_trap.h"
#include "world/objects/moving_block.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/objects/prop_mechanisms.h"
#include "world/objects/static_prop.h"
#include "world/objects/trigger_box.h"
#include "world/world.h"

namespace {

// What the test makers saw.
struct Seen {
  std::vector<int32_t> setupTypes;
  std::vector<int32_t> setupVariants;
  std::vector<int32_t> bossParams;  // as Init saw them
  int32_t bossInits = 0;
  int32_t faced = 0;
  int32_t setupResult = 0;
  int32_t initResult = 0;
};
Seen* g_seen = nullptr;

// A boss that records its set-up instead of loading its model.
class SpawnedEnemy : public CActorBoss {
 public:
  explicit SpawnedEnemy(CObjectWorld* w) : CActorBoss(w) {}
  int Setup(int32_t type, int32_t variantValue) override {
    g_seen->setupTypes.push_back(type);
    g_seen->setupVariants.push_back(variantValue);
    return g_seen->setupResult;
  }
  int Init() override {
    ++g_seen->bossInits;
    g_seen->bossParams.push_back(bossParam);
    return g_seen->initResult;
  }
  void FaceInitialTarget(int32_t) override { ++g_seen->faced; }
};

// A riding foe that records its set-up and any Init instead of loading its
// model.
class SpawnedFoe : public CActorRiderFoe {
 public:
  explicit SpawnedFoe(CObjectWorld* w) : CActorRiderFoe(w) {}
  int Setup(int32_t, int32_t) override { return 0; }
  int Init() override {
    ++g_seen->bossInits;
    return 0;
  }
  void FaceInitialTarget(int32_t) override { ++g_seen->faced; }
};

// The boss of record type 38 without its model: its set-up and Init are
// left out, so that the places the factory hands it stay as handed.
class SpawnedGiant : public CActorBoss4 {
 public:
  explicit SpawnedGiant(CObjectWorld* w) : CActorBoss4(w) {}
  int Setup(int32_t, int32_t) override { return 0; }
  int Init() override { return 0; }
  void FaceInitialTarget(int32_t) override {}
};

class WorldSpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_seen = &seen;
    profile = std::make_unique<CProfile>();
    bare.game->UseProfile(profile.get());
    bare.game->SetChapter(1);
    bare.game->SetLevel(0);
    world = bare.game->World();
    Inside(*world).game = bare.game;
    for (int32_t type : {0, 29}) SetBossMaker(type, &MakeBossOf<SpawnedEnemy>);
  }
  void TearDown() override {
    GameAllocFailAfter(-1);
    ResetBossMakers();
    world->FreeLevelObjects();
    bare.game->UseProfile(nullptr);
    g_seen = nullptr;
  }

  void Load(const tools::LevelScriptBlob& blob) { LoadLevelScripts(world, folder, blob); }
  LevelRecord& Record(int32_t i) { return Inside(*world).scripts.records[i]; }
  template <class T = CGameObject>
  T* At(int list, int index) {
    return static_cast<T*>(world->ObjectAt(list, index));
  }

  Seen seen;
  TestDataFolder folder;
  BareGame bare;
  std::unique_ptr<CProfile> profile;
  CWorld* world = nullptr;
};

// One record of every kind the factory places.
tools::LevelScriptBlob EveryKind() {
  tools::SyntheticLevel level;
  auto add = [&](uint16_t type, int32_t x, int32_t y, int32_t z,
                 std::vector<uint16_t> params = {}) -> tools::BlobRecord& {
    return level.AddRecord(type, x, y, z, std::move(params));
  };
  add(29, 1000, 2000, 30, {0, 5, 7}).slots = {{2, 50, 60, 0}, {0, 1, 1, 0}, {2, -50, -60, 0}};  // 0
  add(0, 0, 0, 40).slots = {{6, 0, 0, 0}};                 // 1: a boss of type 0
  add(7, 0, 0, 0, {3});                                    // 2: three reserved slots
  add(8, 10, 20, 30, {0, 1, 2, 3, 0, 90, 0}).script = 12;  // 3: a plain prop
  add(8, 111, 222, 33, {0, 0, 2, 0xFFFF});                 // 4: a potion
  add(8, 444, 0, 0, {0, 0, 0, 256, 0, 45});                // 5: a queued orb
  add(8, 0, 0, 0, {0, 0, 0, 1});                           // 6: chest 0
  add(8, 0, 0, 0, {0, 0, 0, 1});                           // 7: chest 1
  add(20, 0, 0, 0);                                        // 8: a spare
  add(31, 5, 6, 7).links = {21};                           // 9: a platform
  add(9, 0, 0, 0, {0}).flags = 1;                          // 10: an anchor
  add(9, 0, 0, 0, {0xFFFF}).flags = 1;                     // 11: counted, not placed
  add(9, 0, 0, 0, {4}).flags = 1;                          // 12: a rope
  add(11, 0, 0, 0, {1, 2, 3, 4, 5, 6});                    // 13
  add(13, 0, 0, 0, {0}).flags = 1;                         // 14: a block
  add(13, 0, 0, 0, {0});                                   // 15: no block
  add(14, 0, 0, 0, {0, 0, 0, 0, 0});                       // 16
  add(17, 0, 0, 0, {0, 0});                                // 17
  add(19, 0, 0, 0, {0, 0});                                // 18
  add(24, 0, 0, 0);                                        // 19
  add(36, 0, 0, 0);                                        // 20
  add(1, 700, 800, 900);                                   // 21: a target point
  return level.script;
}

TEST_F(WorldSpawnTest, EveryRecordTypeLandsInItsList) {
  Load(EveryKind());
  Record(14).flags = 0;                            // a real block needs a collision box to start in
  Record(19).type = 5;                             // a real world device needs its two models
  profile->levelBits[(0 * 7 + 1) * 2 + 0] = 0x02;  // chapter 1, first level: chest 1 opened
  profile->levelBits[(0 * 7 + 2) * 2 + 1] = 0x05;  // chapter 2, second level: two more
  profile->levelBits[(1 * 7 + 1) * 2 + 0] = 0xFF;  // another difficulty: not counted
  const uint16_t untouched = Record(0).slots[1].occupant;
  ASSERT_EQ(world->SpawnObjects(), 0);

  // Actors: two of the first boss record, the boss of type 0, then the three
  // reserved slots stay empty.
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ACTORS], 6);
  auto* first = At<SpawnedEnemy>(LIST_ACTORS, 0);
  auto* second = At<SpawnedEnemy>(LIST_ACTORS, 1);
  auto* boss = At<SpawnedEnemy>(LIST_ACTORS, 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->X(), 1050);
  EXPECT_EQ(first->Y(), 2060);
  EXPECT_EQ(first->Z(), 30);
  EXPECT_EQ(first->Slot(), 0);
  EXPECT_EQ(second->Slot(), 2);
  EXPECT_EQ(second->ListIndex(), 1);
  EXPECT_EQ(first->HomeNode(), 0);
  EXPECT_EQ(first->NextNode(), 0);
  EXPECT_EQ(first->RecordIndex(), 0);
  EXPECT_EQ(first->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Record(0).slots[0].occupant, 0);
  EXPECT_EQ(Record(0).slots[2].occupant, 1);
  EXPECT_EQ(Record(0).slots[1].occupant, untouched);
  EXPECT_EQ(seen.setupTypes, (std::vector<int32_t>{29, 29, 0}));
  EXPECT_EQ(seen.setupVariants, (std::vector<int32_t>{5, 5, 0}));
  EXPECT_NE(boss->Flags() & 0x1000u, 0u);
  EXPECT_EQ(first->Flags() & 0x1000u, 0u);
  EXPECT_EQ(seen.bossInits, 3);
  // Boss 29 holds its record's parameter 2 (not its variant) by the time of
  // its own set-up; the duellist of type 0 takes none.
  EXPECT_EQ(seen.bossParams, (std::vector<int32_t>{7, 7, -1}));
  EXPECT_EQ(seen.faced, 3);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(At(LIST_ACTORS, i), nullptr);

  // Props: the plain prop, two chests, the platform, then three spares (the
  // spare record, the potion and the queued orb).
  ASSERT_EQ(Inside(*world).objectCounts[LIST_PROPS], 7);
  auto* plain = At<CProp>(LIST_PROPS, 0);
  EXPECT_EQ(plain->Kind(), 3u);
  EXPECT_EQ(plain->Heading(), 1024);
  EXPECT_EQ(plain->variant, 1);
  EXPECT_EQ(plain->param2, 2);
  EXPECT_EQ(plain->ScriptIndex(), 12);
  EXPECT_EQ(plain->RecordIndex(), 3);
  EXPECT_EQ(At<CProp>(LIST_PROPS, 1)->chestIndex, 0);
  EXPECT_EQ(At<CProp>(LIST_PROPS, 1)->state, PROP_IDLE);
  EXPECT_EQ(At<CProp>(LIST_PROPS, 2)->chestIndex, 1);
  EXPECT_EQ(At<CProp>(LIST_PROPS, 2)->state, PROP_CHEST_OPENED);
  EXPECT_EQ(Inside(*world).nextChest, 2);
  EXPECT_EQ(At<CProp>(LIST_PROPS, 3)->Kind(), static_cast<uint32_t>(PROP_MOVING_PLATFORM));
  auto* platform = dynamic_cast<CPropMovingPlatform*>(At(LIST_PROPS, 3));
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->pendingStart[0], 700);  // its one link
  EXPECT_EQ(platform->pendingStart[2], 900);
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(At(LIST_PROPS, i), nullptr) << i;
    EXPECT_EQ(At(LIST_PROPS, i)->ListIndex(), i);
    EXPECT_EQ(At(LIST_PROPS, i)->ListId(), LIST_PROPS);
  }
  EXPECT_EQ(At<CProp>(LIST_PROPS, 6)->Kind(), 0u);
  EXPECT_EQ(Record(3).propIndex, 0);
  EXPECT_EQ(Record(4).propIndex, -1);
  EXPECT_EQ(Record(6).propIndex, 1);
  EXPECT_EQ(Record(9).propIndex, 3);

  // The potion at once, on the ground; the orb queued.
  ASSERT_NE(Inside(*world).pickups, nullptr);
  const CProp& potion = Inside(*Inside(*world).pickups).entries[0];
  EXPECT_NE(potion.Flags() & kObjectActive, 0u);
  EXPECT_EQ(potion.variant, 2);
  EXPECT_EQ(potion.X(), 111);
  EXPECT_EQ(potion.state, PROP_IDLE);
  ASSERT_EQ(Inside(*Inside(*world).pickups).queueCount, 1);
  EXPECT_EQ(Inside(*Inside(*world).pickups).queue[0].x, 444);
  EXPECT_EQ(Inside(*Inside(*world).pickups).queue[0].heading, 45);

  // Anchors: two counted, one placed; a rope; every type-9 record enabled.
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ANCHORS], 2);
  EXPECT_EQ(At(LIST_ANCHORS, 0)->RecordIndex(), 10);
  EXPECT_EQ(At(LIST_ANCHORS, 1)->RecordIndex(), -1);
  EXPECT_EQ(At(LIST_ANCHORS, 0)->ScriptIndex(), Record(10).script);
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ROPES], 1);
  EXPECT_EQ(At(LIST_ROPES, 0)->RecordIndex(), 12);
  for (int r : {10, 11, 12}) EXPECT_EQ(Record(r).flags & 1u, 0u) << r;

  const int lists[] = {LIST_TRIGGERS, LIST_BLADES, LIST_STATICS, LIST_ORBS};
  for (int list : lists) {
    ASSERT_EQ(Inside(*world).objectCounts[list], 1) << list;
    EXPECT_EQ(At(list, 0)->ListId(), list);
  }
  EXPECT_EQ(Inside(*world).objectCounts[LIST_BLOCKS], 0);
  EXPECT_NE(dynamic_cast<CTriggerBox*>(At(LIST_TRIGGERS, 0)), nullptr);
  EXPECT_EQ(At(LIST_TRIGGERS, 0)->RecordIndex(), 13);
  EXPECT_NE(dynamic_cast<CPendulumBlade*>(At(LIST_BLADES, 0)), nullptr);
  EXPECT_EQ(At(LIST_BLADES, 0)->RecordIndex(), Record(16).id);
  EXPECT_NE(dynamic_cast<CStaticProp*>(At(LIST_STATICS, 0)), nullptr);
  EXPECT_EQ(At(LIST_STATICS, 0)->RecordIndex(), 17);
  // The orb of the type-36 record waits, inactive, for the rider's shot.
  auto* orb = dynamic_cast<CHomingOrb*>(At(LIST_ORBS, 0));
  ASSERT_NE(orb, nullptr);
  EXPECT_EQ(orb->Flags() & kObjectActive, 0u);
  EXPECT_EQ(orb->orbState, OrbState::WAITING);
  ASSERT_EQ(Inside(*world).floorTrapCount, 1);
  EXPECT_NE(dynamic_cast<CFloorTrap*>(Inside(*world).floorTraps[0]), nullptr);
  EXPECT_EQ(Inside(*world).floorTraps[0]->RecordIndex(), 18);
  EXPECT_EQ(Inside(*world).worldDeviceCount, 0);
  for (CTrailMesh* trail : Inside(*world).trails) EXPECT_NE(trail, nullptr);

  // 0x02 and 0x05: three chests opened at this difficulty.
  EXPECT_EQ(Inside(*world).chestsOpened, 3);
}

TEST_F(WorldSpawnTest, BossesWithoutAMakerPlaceNothing) {
  Load(EveryKind());
  // Every boss and foe with its maker taken away. The duellist of record
  // type 0 would need its model, which this level lacks: a boss of type 38
  // in its place.
  for (int32_t type : {0, 29, 33, 35, 37, 38}) SetBossMaker(type, nullptr);
  Record(1).type = 38;
  Record(14).flags = 0;  // a real block needs a collision box to start in
  // A world device rejects a level without its two models.
  ASSERT_EQ(world->SpawnObjects(), -66);
  world->FreeLevelObjects();
  Load(EveryKind());
  Record(1).type = 38;
  Record(14).flags = 0;
  Record(19).type = 5;
  ASSERT_EQ(world->SpawnObjects(), 0);
  EXPECT_EQ(Inside(*world).objectCounts[LIST_ACTORS], 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(LIST_ACTORS, i), nullptr);
  // The plain prop, the two chests and the platform, then the three spares.
  EXPECT_EQ(At<CProp>(LIST_PROPS, 0)->RecordIndex(), 3);
  EXPECT_NE(dynamic_cast<CPropChest*>(At(LIST_PROPS, 1)), nullptr);
  EXPECT_NE(dynamic_cast<CPropChest*>(At(LIST_PROPS, 2)), nullptr);
  EXPECT_NE(dynamic_cast<CPropMovingPlatform*>(At(LIST_PROPS, 3)), nullptr);
  for (int i = 4; i < 7; ++i) EXPECT_EQ(At<CProp>(LIST_PROPS, i)->Kind(), 0u);
  EXPECT_EQ(Record(6).propIndex, 1);
  EXPECT_NE(At(LIST_TRIGGERS, 0), nullptr);  // trigger boxes are built
  EXPECT_EQ(Inside(*world).nextChest, 2);
}

// Record type 0 makes the duellist at every spawning slot; a slot marked
// with flag 4 only gives it 0x1000 in its flags.
TEST_F(WorldSpawnTest, RecordType0MakesTheDuellistAtEverySlotTheMarkOnlyAddsAFlag) {
  tools::SyntheticLevel level;
  level.AddRecord(0, 0, 0, 40, {}).slots = {{6, 50, -60, 0}, {2, 7, 7, 0}, {4, 9, 9, 0}};
  Load(level.script);
  ASSERT_EQ(world->SpawnObjects(), 0);
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ACTORS], 2);
  for (int i = 0; i < 2; ++i) {
    CGameObject* actor = At(LIST_ACTORS, i);
    ASSERT_NE(actor, nullptr) << i;
    EXPECT_NE(dynamic_cast<SpawnedEnemy*>(actor), nullptr) << i;
    EXPECT_EQ((actor->Flags() & 0x1000u) != 0, i == 0) << i;
  }
  EXPECT_EQ(seen.setupTypes, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(seen.bossInits, 2);
}

// A humanoid record's spawn point becomes a humanoid enemy in the actor
// list, placed and named in the run log before its own set-up (whose answers
// the humanoid enemy's tests give).
TEST_F(WorldSpawnTest, AHumanoidRecordMakesAHumanoidEnemyThatTheRunLogNames) {
  tools::SyntheticLevel level;
  level.AddRecord(22, 0, 0, 40, {}).slots = {{0, 7, 7, 0}, {2, 50, -60, 0}};
  Load(level.script);
  host::headless::Reset();  // the game clock at 0
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  (void)world->SpawnObjects();
  host::runlog::Close();
  ASSERT_EQ(Inside(*world).objectCounts[LIST_ACTORS], 1);
  auto* enemy = dynamic_cast<CActorHuman*>(At(LIST_ACTORS, 0));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->World(), world);
  EXPECT_EQ(enemy->X(), 50);
  EXPECT_EQ(enemy->Y(), -60);
  EXPECT_EQ(enemy->Z(), 40);
  EXPECT_EQ(enemy->Slot(), 1);
  EXPECT_EQ(enemy->Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(*world).friendlyShooter, enemy);  // the level's record-22 character
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "0 enemy 0 0 50 -60 40\n");  // just made: SPAWNED
}

// A type-33 record makes the riding foe: its variant is the record's first
// parameter, it gets no Init and is not turned; in a riding level a
// pouncer (variant 2) starts lurking, elsewhere every foe waits.
TEST_F(WorldSpawnTest, ARidingFoeRecordMakesTheFoeOfItsVariant) {
  struct Case {
    uint16_t variant;
    uint8_t riding;
    int32_t state;
  };
  SetBossMaker(33, &MakeBossOf<SpawnedFoe>);
  for (const Case& c :
       {Case{2, 1, FOE_LURKING}, Case{2, 0, FOE_WAITING}, Case{1, 1, FOE_WAITING}, Case{0, 1, FOE_WAITING}}) {
    SCOPED_TRACE(testing::Message() << c.variant << " " << int{c.riding});
    seen = Seen{};
    world->FreeLevelObjects();
    tools::SyntheticLevel level;
    level.AddRecord(33, 0, 0, 40, {c.variant, 3}).slots = {{2, 50, -60, 0}};
    Load(level.script);
    Inside(*world).riding = c.riding;
    ASSERT_EQ(world->SpawnObjects(), 0);
    auto* foe = dynamic_cast<CActorRiderFoe*>(At(LIST_ACTORS, 0));
    ASSERT_NE(foe, nullptr);
    EXPECT_EQ(foe->foeVariant, c.variant);
    EXPECT_EQ(foe->bossState, c.state);
    EXPECT_EQ(seen.bossInits, 0);
    EXPECT_EQ(seen.faced, 0);
  }
  Inside(*world).riding = 0;
}

TEST_F(WorldSpawnTest, OnlyTheFirst4096RecordsCount) {
  tools::SyntheticLevel level;
  for (int i = 0; i < 5000; ++i) level.AddRecord(i < 4094 ? 5 : 8, i, 0, 0, {0, 0, 0, 3});
  Load(level.script);
  ASSERT_EQ(Inside(*world).scripts.recordCount, 5000);
  ASSERT_EQ(world->SpawnObjects(), 0);
  ASSERT_EQ(Inside(*world).objectCounts[LIST_PROPS], 2);
  EXPECT_EQ(At(LIST_PROPS, 0)->X(), 4094);
  EXPECT_EQ(At(LIST_PROPS, 1)->X(), 4095);
  EXPECT_EQ(Record(4095).propIndex, 1);
  EXPECT_EQ(Record(4096).propIndex, 0);  // as loaded
}

// The level's total of items to find: its orb records (kind bit 8, with any
// other bits) and one orb for each crate the hero breaks (kind 0x400000,
// whose drop holds one orb at most). Potions, chests (they give an item),
// walls broken by throws, blast breakables and crates of a wider kind drop
// no orb. The total is counted afresh when the level is set up again.
TEST_F(WorldSpawnTest, TheLevelsTotalCountsItsOrbsAndTheOrbOfEachCrate) {
  tools::SyntheticLevel level;
  level.AddRecord(8, 0, 0, 0, {0, 0, 0, 256});                 // an orb
  level.AddRecord(8, 10, 0, 0, {0, 0, 0, 0x0101});             // an orb whatever its other bits
  level.AddRecord(8, 20, 0, 0, {0, 0, 2, 0xFFFF});             // a potion
  level.AddRecord(8, 30, 0, 0, {0, 0, 0, 1});                  // a chest
  level.AddRecord(8, 40, 0, 0, {0, 0, 0, 0, 0x40});            // a crate
  level.AddRecord(8, 50, 0, 0, {0, 0, 0, 0, 0x40});            // another
  level.AddRecord(8, 60, 0, 0, {0, 0, 0, 0, 0x80});            // broken by throws
  level.AddRecord(8, 70, 0, 0, {0, 0, 0, 0, 0x800});           // broken by blasts
  level.AddRecord(8, 80, 0, 0, {0, 0, 0, 0x8, 0x40});          // not a crate alone
  level.AddRecord(20, 90, 0, 0, {0, 0, 0, 0, 0x40, 0, 0, 0});  // a spare waits for a launcher
  Load(level.script);
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(world->SpawnObjects(), 0);
    EXPECT_EQ(Inside(*world).levelOrbTotal, 4) << pass;
  }
}

// The classes whose set-up can refuse a record: a moving block without a
// collision box to start in, a world device without its two models; then an
// enemy's own set-up code, and memory.
TEST_F(WorldSpawnTest, ErrorCodes) {
  Load(EveryKind());
  Record(19).type = 5;
  EXPECT_EQ(world->SpawnObjects(), -19);
  Record(14).flags = 0;
  Record(19).type = 24;
  EXPECT_EQ(world->SpawnObjects(), -66);
  Record(19).type = 5;
  ASSERT_EQ(world->SpawnObjects(), 0);
  seen.setupResult = -33;
  EXPECT_EQ(world->SpawnObjects(), -33);
  // The actor that failed stays in its list, to be freed with the level.
  EXPECT_NE(At(LIST_ACTORS, 0), nullptr);
  seen.setupResult = 0;
  // A boss whose own set-up fails (its crusher, trail or model) fails the
  // level at once: the second boss of the record is never made.
  seen.bossInits = 0;
  seen.initResult = -4;
  EXPECT_EQ(world->SpawnObjects(), -4);
  EXPECT_EQ(seen.bossInits, 1);
  EXPECT_EQ(At(LIST_ACTORS, 1), nullptr);
  seen.initResult = 0;
  // No memory for the first list.
  GameAllocFailAfter(0);
  EXPECT_EQ(world->SpawnObjects(), -1);
  GameAllocFailAfter(-1);
  // No pool of pickups.
  world->FreeLevelObjects();
  tools::SyntheticLevel onlyProps;
  onlyProps.AddRecord(8, 0, 0, 0, {0, 0, 0, 3});
  Load(onlyProps.script);
  GameAllocFailAfter(0);
  EXPECT_EQ(world->SpawnObjects(), -111);
}

TEST_F(WorldSpawnTest, ChestBookkeepingIgnoresHighBits) {
  Inside(*world).chestsOpened = 0;
  Inside(*world).chestOpenedBits = 0;
  world->NoteChestOpened(2);
  world->NoteChestOpened(9);
  world->NoteChestOpened(-1);
  EXPECT_EQ(Inside(*world).chestsOpened, 3);
  EXPECT_EQ(Inside(*world).chestOpenedBits, 0x04);
}

TEST_F(WorldSpawnTest, NinthChestIsNeverOpenedByTheProfile) {
  tools::SyntheticLevel level;
  for (int i = 0; i < 9; ++i) level.AddRecord(8, 0, 0, 0, {0, 0, 0, 1});
  Load(level.script);
  profile->levelBits[(0 * 7 + 1) * 2 + 0] = 0xFF;
  ASSERT_EQ(world->SpawnObjects(), 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(At<CProp>(LIST_PROPS, i)->state, PROP_CHEST_OPENED) << i;
  EXPECT_EQ(At<CProp>(LIST_PROPS, 8)->chestIndex, 8);
  EXPECT_EQ(At<CProp>(LIST_PROPS, 8)->state, PROP_IDLE);
}

// The giant of record type 38 takes the places of the first two records of
// type 1 among its links, in link order: a link past the records and a
// link to a record of another type are passed over, a third spot is left.
TEST_F(WorldSpawnTest, TheGiantTakesItsFirstTwoLinkedSpots) {
  SetBossMaker(38, &MakeBossOf<SpawnedGiant>);
  tools::SyntheticLevel level;
  tools::BlobRecord& giant = level.AddRecord(38, 0, 0, 0, {0, 0, 2});  // 0
  giant.slots = {{2, 0, 0, 0}};
  giant.links = {50, 2, 3, 1, 4};
  level.AddRecord(1, 100, 200, 300);  // 1
  level.AddRecord(20, 5, 5, 5);       // 2: a spare prop, not a spot
  level.AddRecord(1, 400, 500, 600);  // 3
  level.AddRecord(1, 700, 800, 900);  // 4
  Load(level.script);
  ASSERT_EQ(world->SpawnObjects(), 0);
  auto* boss = dynamic_cast<SpawnedGiant*>(At(LIST_ACTORS, 0));
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(Inside(boss).bossParam, 2);
  const int32_t expected[2][3] = {{400, 500, 600}, {100, 200, 300}};
  for (int p = 0; p < 2; ++p)
    for (int a = 0; a < 3; ++a) EXPECT_EQ(boss->segmentPoints[p][a], expected[p][a]) << p << " " << a;
}

}  // namespace
