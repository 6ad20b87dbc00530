// The world object: its defaults, what it takes from the game, and what it
// frees when the program ends.
#include "world/world.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/enemy.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "render/model_node.h"
#include "render/quad_mesh.h"
#include "render/rasterizer.h"
#include "render/trail_mesh.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "tools/level_script_writer.h"
#include "tools/synthetic_level.h"

namespace {

// A world made on its own, without a game, and destroyed as the game does.
class WorldTest : public ::testing::Test {
 protected:
  // Each test starts with no game, since a world built inside one takes the game's parts. The
  // allocation failure limit is reset here, and liveBefore records the live block count so tests
  // can check that the world frees what it took.
  void SetUp() override {
    ASSERT_EQ(g_game, nullptr);
    GameAllocFailAfter(-1);
    liveBefore = GameAllocLive();
  }
  void TearDown() override {
    GameAllocFailAfter(-1);
    // The failure limit is reset again so a test that set one cannot affect the next. Shared
    // stream buffers are released so they do not stay counted as live blocks.
    CDataStream::FreeSharedBuffers();
  }
  // Destroy releases what the world holds and GameDelete frees its own block. The live count
  // returns to liveBefore only when both run, in this order.
  void DestroyWorld(CWorld* world) {
    world->Destroy();
    GameDelete(world);
  }

  size_t liveBefore = 0;
};

TEST_F(WorldTest, BuiltWithTheDefaults) {
  // Built through GameNew so its block is counted by GameAllocLive.
  CWorld* world = GameNew<CWorld>();
  ASSERT_NE(world, nullptr);
  // The world's block and the zone values are all it takes.
  EXPECT_EQ(GameAllocLive(), liveBefore + 2);
  // Every list starts empty, both its pointer and its count.
  for (int list = 0; list < kWorldListCount; ++list) {
    EXPECT_EQ(Inside(*world).objectLists[list], nullptr) << list;
    EXPECT_EQ(Inside(*world).objectCounts[list], 0) << list;
  }
  ASSERT_NE(Inside(*world).zoneBias, nullptr);
  EXPECT_EQ(Inside(*world).zoneBias[0], 1);
  EXPECT_EQ(Inside(*world).zoneBias[1], 1);
  EXPECT_EQ(Inside(*world).zoneBias[2], 1);
  EXPECT_EQ(Inside(*world).alarmScript, -1);
  EXPECT_EQ(Inside(*world).heroControlled, 1);
  EXPECT_EQ(Inside(*world).promptKind, 0);
  EXPECT_EQ(Inside(*world).loadedChapter, -1);
  EXPECT_EQ(Inside(*world).loadedLevel, -1);
  EXPECT_EQ(Inside(*world).characterTint[0], 255);
  EXPECT_EQ(Inside(*world).characterTint[1], 255);
  EXPECT_EQ(Inside(*world).characterTint[2], 255);
  EXPECT_EQ(Inside(*world).scriptHeroSwitch, 1);
  EXPECT_EQ(Inside(*world).letterboxState, -1);
  EXPECT_EQ(Inside(*world).riding, 0);
  EXPECT_EQ(Inside(*world).cameraMode, 0);
  EXPECT_EQ(Inside(*world).frameCount, 0);
  EXPECT_EQ(Inside(*world).hero, nullptr);
  EXPECT_EQ(Inside(*world).companion, nullptr);
  EXPECT_EQ(Inside(*world).rider, nullptr);
  EXPECT_EQ(Inside(*world).controlled, nullptr);
  EXPECT_EQ(Inside(*world).collision, nullptr);
  EXPECT_EQ(Inside(*world).scripts.allocation, nullptr);
  EXPECT_EQ(Inside(*world).transparentCount, 0);
  // Without a game there is nothing to take from it.
  EXPECT_EQ(Inside(*world).game, nullptr);
  EXPECT_EQ(Inside(*world).renderer, nullptr);
  EXPECT_EQ(Inside(*world).drawContext, nullptr);
  EXPECT_EQ(Inside(*world).camera, nullptr);
  DestroyWorld(world);
  EXPECT_EQ(GameAllocLive(), liveBefore);
}

TEST_F(WorldTest, CameraParametersStartAtTheirDefaults) {
  // A stack world, never GameDelete'd. The Destroy at the end still has to free its zone values.
  CWorld world;
  const CameraParameters& p = Inside(world).cameraParams;
  const int32_t words[] = {p.lateralLeft, p.lateralRight, p.backBase, p.backTop,      p.upBase,
                           p.upTop,       p.focusBase,    p.focusTop, p.finisher[0],  p.finisher[1],
                           p.finisher[2], p.fovTarget,    p.fovStep,  p.fovFramesLeft};
  // Matched with words by position; the size assertion below catches the two arrays getting out of
  // step.
  const int32_t want[] = {-100, 100, 2000, 2400, 300, 2600, 150, -400, 150, -400, 200, 30, 0, 1};
  ASSERT_EQ(std::size(words), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(words[i], want[i]) << "word " << i;
  EXPECT_EQ(p.framingApply, 0);
  EXPECT_EQ(p.finisherApply, 0);
  EXPECT_EQ(p.fovRamp, 1);

  // A level starts from the same values with both apply bytes set.
  const CameraParameters start = LevelStartCameraParameters();
  EXPECT_EQ(start.framingApply, 1);
  EXPECT_EQ(start.finisherApply, 1);
  EXPECT_EQ(start.fovRamp, 1);
  EXPECT_EQ(start.backTop, 2400);
  EXPECT_EQ(start.finisher[2], 200);
  world.Destroy();
}

TEST_F(WorldTest, WithoutMemoryForTheZoneValuesTheWorldStillStands) {
  // One allocation succeeds, so the zone values get none.
  GameAllocFailAfter(1);  // the world's own block, then nothing
  CWorld* world = GameNew<CWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(Inside(*world).zoneBias, nullptr);
  // With zoneBias null, alarmScript and heroControlled read 0 rather than the -1 and 1 of a full
  // build, so those defaults appear only when the zone allocation succeeds.
  EXPECT_EQ(Inside(*world).alarmScript, 0);
  EXPECT_EQ(Inside(*world).heroControlled, 0);
  EXPECT_EQ(Inside(*world).promptKind, 0);
  DestroyWorld(world);
  // Even the half-built world frees exactly its own block.
  EXPECT_EQ(GameAllocLive(), liveBefore);
}

// Counts the destructor runs of the objects the lists hold.
class CountedObject : public CGameObject {
 public:
  // Every object shares one counter, so the count of destructor runs shows how many list entries
  // were deleted.
  explicit CountedObject(int* deaths) : deaths(deaths) {}
  ~CountedObject() override { ++*deaths; }
  int* deaths;
};

// A list of `count` slots, the first `filled` holding new objects.
CGameObject** MakeList(int count, int filled, int* deaths) {
  // Only the first `filled` entries are written by this helper. The caller sets the world's count
  // to `count`, not `filled`.
  auto** list = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * count));
  for (int i = 0; i < filled; ++i) list[i] = GameNew<CountedObject>(deaths);
  return list;
}

TEST_F(WorldTest, DestroyFreesWhatALevelLeft) {
  CWorld* world = GameNew<CWorld>();
  ASSERT_NE(world, nullptr);
  int deaths = 0;
  // Lists of several kinds, one with an empty slot at the end.
  Inside(*world).objectLists[LIST_HERO] = MakeList(1, 1, &deaths);
  Inside(*world).objectCounts[LIST_HERO] = 1;
  // Four slots with three filled: the count covers the unfilled fourth slot, which must yield no
  // destructor run.
  Inside(*world).objectLists[LIST_PROPS] = MakeList(4, 3, &deaths);
  Inside(*world).objectCounts[LIST_PROPS] = 4;
  Inside(*world).objectLists[LIST_ORBS] = MakeList(2, 2, &deaths);
  Inside(*world).objectCounts[LIST_ORBS] = 2;
  Inside(*world).floorTraps = MakeList(2, 2, &deaths);
  Inside(*world).floorTrapCount = 2;
  Inside(*world).worldDevices = MakeList(1, 1, &deaths);
  Inside(*world).worldDeviceCount = 1;

  // The collision world and the script database of the synthetic level.
  tools::CollisionBlockSpec spec;
  // A 20 by 20 unit floor at height 0 and a one-unit box at the origin, just enough for the loader
  // to allocate levelBoxes.
  spec.AddFloor(-10 * tools::kCollisionOne, -10 * tools::kCollisionOne, 10 * tools::kCollisionOne,
                10 * tools::kCollisionOne, 0);
  spec.AddBox(0, 0, 0, tools::kCollisionOne, tools::kCollisionOne, tools::kCollisionOne);
  Inside(*world).collision = GameNew<CCollisionWorld>();
  ASSERT_NE(Inside(*world).collision, nullptr);
  // A return of 0 is success. The non-null levelBoxes check below confirms there is something for
  // Destroy to free.
  ASSERT_EQ(LoadCollisionBlock(*Inside(*world).collision, tools::BuildCollisionBlock(spec)), 0);
  ASSERT_NE(Inside(*world).collision->levelBoxes, nullptr);
  {
    // The folder and its file exist only inside this block. The stream is closed before the folder
    // goes out of scope.
    TestDataFolder folder;
    // The synthetic level's script is written out as a blob and read back through CDataStream, so
    // scripts.allocation is filled by the real loader.
    folder.Write("blob.bin", tools::WriteLevelScriptBlob(tools::MakeSyntheticLevel().script));
    CDataStream* stream = CDataStream::Open("blob.bin", 0);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(Inside(*world).scripts.Load(stream), 0);
    CDataStream::Close(&stream);
  }
  ASSERT_NE(Inside(*world).scripts.allocation, nullptr);

  // Level nodes, shared nodes, trails, screen quads, blocks, the riding track
  // arrays and the rest of the raw blocks.
  Inside(*world).levelNodes = static_cast<CModelNode**>(GameAlloc(sizeof(CModelNode*) * 2));
  Inside(*world).levelNodes[0] = GameNew<CModelNode>(16, 0);
  Inside(*world).levelNodes[1] = GameNew<CModelNode>(16, 0);
  Inside(*world).levelNodeCount = 2;
  Inside(*world).closeUpNode = GameNew<CModelNode>(16, 0);
  Inside(*world).shadowNode = GameNew<CModelNode>(16, 0);
  // Entries sit at scattered indices of their arrays. The final live-count check passes only if
  // Destroy looks at every slot, not just the first.
  Inside(*world).markerNodes[5] = GameNew<CModelNode>(16, 0);
  Inside(*world).statusIcons[0] = GameNew<CModelNode>(16, 0);
  Inside(*world).spareNodes[2] = GameNew<CModelNode>(16, 0);
  Inside(*world).trails[9] = GameNew<CTrailMesh>(9);
  Inside(*world).screenQuads[0] = GameNew<CQuadMesh>();
  Inside(*world).levelBlockCount = 2;
  Inside(*world).levelBlockSizes = static_cast<int32_t*>(GameAlloc(2 * sizeof(int32_t)));
  Inside(*world).levelBlocks = static_cast<uint8_t**>(GameAlloc(2 * sizeof(uint8_t*)));
  Inside(*world).levelBlocks[0] = static_cast<uint8_t*>(GameAlloc(10));
  // A null block among the levelBlockCount entries: Destroy must pass over it.
  Inside(*world).levelBlocks[1] = nullptr;
  Inside(*world).trackExtents[0] = static_cast<int32_t*>(GameAlloc(8));
  Inside(*world).trackExtents[1] = static_cast<int32_t*>(GameAlloc(8));
  Inside(*world).trackOffsets = static_cast<int32_t*>(GameAlloc(8));
  Inside(*world).trackFade = static_cast<uint8_t*>(GameAlloc(8));
  Inside(*world).zoneBrains = static_cast<CAIBrain4**>(GameAlloc(4 * sizeof(CAIBrain4*)));
  Inside(*world).zoneBrainCount = 4;
  Inside(*world).hintEntries[0] = static_cast<HintEntry*>(GameAlloc(16));
  Inside(*world).hintCount = 1;
  // AllocSharedVertices sizes its allocation from sharedVertexNeed and returns 0 on success.
  Inside(*world).sharedVertexNeed = 20;
  ASSERT_EQ(world->AllocSharedVertices(), 0);
  ASSERT_EQ(world->QueueTransparent(nullptr, nullptr), 1);

  world->Destroy();
  // Nine deaths are the filled slots only: 1 hero, 3 of the 4 prop slots, 2 orbs, 2 floor traps
  // and 1 world device, each deleted once.
  EXPECT_EQ(deaths, 1 + 3 + 2 + 2 + 1);
  for (int list = 0; list < kWorldListCount; ++list) {
    EXPECT_EQ(Inside(*world).objectLists[list], nullptr) << list;
    EXPECT_EQ(Inside(*world).objectCounts[list], 0) << list;
  }
  EXPECT_EQ(Inside(*world).collision, nullptr);
  EXPECT_EQ(Inside(*world).scripts.allocation, nullptr);
  // The script database is emptied, not only freed: its record count goes back to 0.
  EXPECT_EQ(Inside(*world).scripts.recordCount, 0);
  EXPECT_EQ(Inside(*world).levelNodes, nullptr);
  EXPECT_EQ(Inside(*world).closeUpNode, nullptr);
  EXPECT_EQ(Inside(*world).trails[9], nullptr);
  EXPECT_EQ(Inside(*world).screenQuads[0], nullptr);
  EXPECT_EQ(Inside(*world).zoneBias, nullptr);
  EXPECT_EQ(Inside(*world).sharedVertices, nullptr);
  EXPECT_EQ(Inside(*world).hintEntries[0], nullptr);
  EXPECT_EQ(Inside(*world).hintCount, 0);

  // A second Destroy frees nothing twice.
  world->Destroy();
  // The world's own block is freed only after both Destroy calls.
  GameDelete(world);
  CDataStream::FreeSharedBuffers();  // the loaders' decoding buffers
  // Back to the baseline, so every block allocated in this test was freed exactly once.
  EXPECT_EQ(GameAllocLive(), liveBefore);
}

TEST_F(WorldTest, ObjectAtGuardsListAndSlot) {
  CWorld world;
  CGameObject a;
  // The slots live on the stack and the lists are unset at the end, so the world no longer points
  // at them when it goes out of scope.
  CGameObject* slots[2] = {&a, nullptr};
  Inside(world).objectLists[LIST_ROPES] = slots;
  Inside(world).objectCounts[LIST_ROPES] = 2;
  struct Case {
    int32_t list, index;
    CGameObject* want;
  };
  // The cases cover a filled slot, a null slot, index equal to the count, a negative index, a list
  // never set (LIST_PROPS), list -1 and list kWorldListCount. Every case but the first must give
  // null without reading out of range.
  const Case cases[] = {
      {LIST_ROPES, 0, &a},           {LIST_ROPES, 1, nullptr}, {LIST_ROPES, 2, nullptr},
      {LIST_ROPES, -1, nullptr},     {LIST_PROPS, 0, nullptr}, {-1, 0, nullptr},
      {kWorldListCount, 0, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(world.ObjectAt(c.list, c.index), c.want) << c.list << "," << c.index;
  Inside(world).objectLists[LIST_ROPES] = nullptr;
  Inside(world).objectCounts[LIST_ROPES] = 0;
}

// The nearest search over the actor list asks each enemy whether it is dead.
class FindNearestTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Self stands at the origin, so each distance below is simply the object's own position.
    Inside(self).x = 0;
    Inside(self).y = 0;
  }
  // The objects are written into the fixture's eight slots, so at most eight can be passed. The
  // list's count becomes the number given.
  void Place(std::initializer_list<CGameObject*> objects, int32_t list = LIST_ACTORS) {
    int i = 0;
    for (CGameObject* object : objects) slots[i++] = object;
    Inside(world).objectLists[list] = slots;
    Inside(world).objectCounts[list] = i;
  }
  void TearDown() override {
    // Every list and count is cleared so the world no longer points at the fixture's slots or at
    // objects made in the test.
    for (auto*& list : Inside(world).objectLists) list = nullptr;
    for (int32_t& count : Inside(world).objectCounts) count = 0;
    WorldTest::TearDown();
  }

  CWorld world;
  CGameObject self;
  CGameObject* slots[8] = {};
};

TEST_F(FindNearestTest, SkipsTheDeadButNotThePersistentKinds) {
  EnemyDouble near(1, 10, 0, 0);  // no health: dead
  EnemyDouble dying(2, 20, 0);
  Inside(dying).aiState = +AIState::DEAD_WAITING;
  EnemyDouble alive(4, 300, 400);
  Place({&alive, &near, &dying});
  int64_t squared = 0;
  // Mask -1, range 1000, and largest squared distance 1,000,000. near and dying are skipped, so
  // alive at (300, 400) wins with 300² + 400² = 250000.
  EXPECT_EQ(world.FindNearestInList(&self, LIST_ACTORS, -1, 1000, 1'000'000, &squared), &alive);
  EXPECT_EQ(squared, 250000);

  // The riding foe and kind 16384 are found dead or alive.
  EnemyDouble ridingFoe(kEnemyKindRidingFoe, 50, 0, 0);
  EnemyDouble persistent(kEnemyKindPersistent, 0, 40, 0);
  Place({&alive, &ridingFoe, &persistent});
  // persistent at 40 (1600) beats ridingFoe at 50 (2500), and both are considered although neither
  // has health.
  EXPECT_EQ(world.FindNearestInList(&self, LIST_ACTORS, -1, 1000, 1'000'000, &squared), &persistent);
  EXPECT_EQ(squared, 1600);
}

// A placed object asks the world it lives in for its lists and enemies.
TEST_F(FindNearestTest, AnObjectSearchesAndBlastsThroughItsWorld) {
  EnemyDouble enemy(2, 100, 0);
  Place({&enemy});
  Inside(self).world = &world;
  // FindNearestFromSelf reaches the list through self's world pointer. After the blast kills the
  // enemy, the same search finds nothing.
  EXPECT_EQ(self.FindNearestFromSelf(LIST_ACTORS, kFilterAll, 500, 2048, 100, 1), &enemy);
  self.BlastArea(500, 100);  // 1000 damage against 100 health
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(self.FindNearestFromSelf(LIST_ACTORS, kFilterAll, 500, 2048, 100, 1), nullptr);
}

TEST_F(FindNearestTest, OnlyTheEnemiesOfTheActorListAreEnemies) {
  CGameObject stranger;
  EnemyDouble enemy(2, 0, 0);
  Place({&stranger, &enemy, nullptr});
  // Slot 0 holds an object that is not an enemy. Index 3 equals the count and -1 is below zero;
  // both give null.
  EXPECT_EQ(world.EnemyAt(0), nullptr);
  EXPECT_EQ(world.EnemyAt(1), &enemy);
  EXPECT_EQ(world.EnemyAt(2), nullptr);
  EXPECT_EQ(world.EnemyAt(3), nullptr);
  EXPECT_EQ(world.EnemyAt(-1), nullptr);
}

TEST_F(FindNearestTest, AStunReachesTheEnemyFieldsThroughItsWorld) {
  CGameObject hero;  // inside the box around self: every enemy in range is stunned
  CGameObject* heroSlot[1] = {&hero};
  Inside(world).objectLists[LIST_HERO] = heroSlot;
  Inside(world).objectCounts[LIST_HERO] = 1;
  EnemyDouble enemy(2, 100, 0);
  Inside(enemy).aiState = +AIState::PLAY_ANIMATION;
  Inside(enemy).acceleration[2] = 7;
  Place({&enemy});
  Inside(self).world = &world;
  // The stun saves the enemy's previous AI state, puts it in TIMED_HOLD, zeroes its third
  // acceleration component and its duel timer, and sets its state timer to 168.
  self.StunActorsAcross(500, 100);
  EXPECT_EQ(Inside(enemy).savedAiState, +AIState::PLAY_ANIMATION);
  EXPECT_EQ(Inside(enemy).aiState, +AIState::TIMED_HOLD);
  EXPECT_EQ(Inside(enemy).acceleration[2], 0);
  EXPECT_EQ(Inside(enemy).duelTimer, 0);
  EXPECT_EQ(Inside(enemy).stateTimer, 168);
}

TEST_F(WorldTest, WithoutCollisionTheFloorIsTenMetresDown) {
  CWorld world;
  // With no collision world, the floor is at -1000 wherever it is asked for. Records gives null
  // and still writes a count of 0.
  EXPECT_EQ(world.GetFloorHeightAt(0, 0, 100), -1000);
  int32_t count = -1;
  EXPECT_EQ(world.Records(&count), nullptr);
  EXPECT_EQ(count, 0);
}

TEST_F(FindNearestTest, OutsideTheActorListTheDeadAreNotAsked) {
  // A dead enemy in another list is an object like any other.
  EnemyDouble dead(1, 10, 0, 0);
  Place({&dead}, LIST_PROPS);
  // A null output pointer for the squared distance is accepted.
  EXPECT_EQ(world.FindNearestInList(&self, LIST_PROPS, -1, 1000, 1'000'000, nullptr), &dead);
}

TEST_F(FindNearestTest, MaskRangeSelfAndInactive) {
  // Kind 8 at x = 100, kind 16 at 50, an inactive kind 8 at 5, and the searcher itself at 0.
  EnemyDouble a(8, 100, 0);
  EnemyDouble b(16, 50, 0);
  EnemyDouble off(8, 5, 0);
  Inside(off).flags = 0;
  EnemyDouble me(8, 0, 0);
  Place({&a, &b, &off, &me});
  int64_t squared = 0;
  // Self and the inactive one never count.
  EXPECT_EQ(world.FindNearestInList(&me, LIST_ACTORS, -1, 1000, 1'000'000, &squared), &b);
  // Kind 16 has no bit of mask 8.
  EXPECT_EQ(world.FindNearestInList(&me, LIST_ACTORS, 8, 1000, 1'000'000, &squared), &a);
  // 100² = 10000, written out for the kind 8 enemy found.
  EXPECT_EQ(squared, 10000);
  // |dx| must stay below the range.
  EXPECT_EQ(world.FindNearestInList(&me, LIST_ACTORS, 8, 100, 1'000'000, &squared), nullptr);
  // With nothing found, the output holds the largest squared distance that was given.
  EXPECT_EQ(squared, 1'000'000);
  // And the squared distance below the largest given.
  EXPECT_EQ(world.FindNearestInList(&me, LIST_ACTORS, 8, 1000, 10000, &squared), nullptr);
  EXPECT_EQ(squared, 10000);
}

TEST_F(FindNearestTest, TheRangeShrinksToTheManhattanDistanceOfTheBest) {
  // Walked from the last slot: c at (30, 30) is found first (range becomes
  // 60); b at (0, 41) is nearer (1681 < 1800) and inside the range; a at
  // (44, 0) is nearer still (1936 is not) and b's range of 41 shuts it out.
  EnemyDouble a(1, 44, 0);
  EnemyDouble b(1, 0, 41);
  EnemyDouble c(1, 30, 30);
  Place({&a, &b, &c});
  int64_t squared = 0;
  // b's 41² = 1681 is the result; a's 1936 never replaces it because a's x of 44 is not below b's
  // range of 41.
  EXPECT_EQ(world.FindNearestInList(&self, LIST_ACTORS, -1, 1000, 1'000'000, &squared), &b);
  EXPECT_EQ(squared, 1681);
}

TEST_F(FindNearestTest, AtEqualDistanceTheHigherSlotStays) {
  EnemyDouble low(1, 30, 0);
  EnemyDouble high(1, 0, -30);
  Place({&low, &high});
  // Both are at distance 900. The walk starts from the last slot, and low, being only equal, does
  // not replace high.
  EXPECT_EQ(world.FindNearestInList(&self, LIST_ACTORS, -1, 1000, 1'000'000, nullptr), &high);
}

TEST_F(FindNearestTest, FarApartLevelPositionsDoNotOverflow) {
  // 50,000 m apart in level units: the square passes 2^31.
  EnemyDouble far(1, 5'000'000, 0);
  Place({&far});
  int64_t squared = 0;
  // 5,000,000² = 25,000,000,000,000, which the search must compute and return in 64 bits.
  EXPECT_EQ(world.FindNearestInList(&self, LIST_ACTORS, -1, INT32_MAX, INT64_MAX, &squared), &far);
  EXPECT_EQ(squared, 25'000'000'000'000LL);
}

TEST_F(FindNearestTest, EnemyAtReadsTheActorList) {
  EnemyDouble a(1, 0, 0);
  Place({&a, nullptr});
  EXPECT_EQ(world.EnemyAt(0), &a);
  EXPECT_EQ(world.EnemyAt(1), nullptr);
  EXPECT_EQ(world.EnemyAt(2), nullptr);
}

// Inside a game, the world takes the game's renderer, camera and 2D context.
using WorldInGame = GameFixture;

TEST_F(WorldInGame, TakesTheGamesPartsAndDestroysBalanced) {
  // Inside a game the world's game, drawContext, renderer and camera point at the game's own. The
  // camera is compared only when the game has a renderer.
  ASSERT_NE(game->World(), nullptr);
  EXPECT_EQ(Inside(*game->World()).game, game);
  EXPECT_EQ(Inside(*game->World()).drawContext, &game->Surface());
  EXPECT_EQ(Inside(*game->World()).renderer, game->Renderer());
  if (game->Renderer() != nullptr) EXPECT_EQ(Inside(*game->World()).camera, game->Renderer()->camera);

  const size_t before = GameAllocLive();
  // A second world built while the game exists also takes the game's renderer. Destroying it
  // brings the live count back to what it was before it was built.
  CWorld* world = GameNew<CWorld>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(Inside(*world).renderer, game->Renderer());
  world->Destroy();
  GameDelete(world);
  EXPECT_EQ(GameAllocLive(), before);
}

}  // namespace
