// Moving blocks: legs and their frames (speed 0, length 0, a negative
// speed), waiting and stopping for good, the path's scripts, a falling hero
// carried, the crusher's damage and push, the scene node that follows, and
// the 68-byte saved record with damaged records.
#include "world/objects/moving_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "actors/hero/hero_states.h"
#include "core/save_data.h"
#include "tests/support/fixed_one.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tests/world/objects/block_test_world.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/trigger_box.h"
#include "world/spawn_classes.h"
#include "world/world.h"

namespace {

using block_test::BlockWorld;
using block_test::PathRecord;

constexpr int32_t k45Angle = 512 << 16;
// A box 2.0 wide and deep around the origin, from -0.5 to 1.0 high.
constexpr int32_t kStartBox[6] = {-kOne, kOne, -kOne, kOne, -kOne / 2, kOne};

class MovingBlockTest : public ::testing::Test {
 protected:
  // Record 0 at the origin toward record 1 at x = 1000 and back; parameters
  // are group, wait, speed.
  void TwoStops(std::vector<int16_t> first, std::vector<int16_t> second, uint32_t flags = 0) {
    PathRecord a{0, 0, 0, std::move(first), {1}, flags};
    PathRecord b{1000, 0, 0, std::move(second), {0}, flags};
    b.script = 5;
    world.SetRecords({a, b});
  }
  CMovingBlock* Make(int32_t crusher = 0, int32_t yAxis = 0, int32_t lethal = 0) {
    auto* block = world.Add(std::make_unique<CMovingBlock>(&world), LIST_BLOCKS);
    EXPECT_EQ(block->Init(3, 0, crusher, yAxis, lethal), 0);
    return block;
  }
  void Run(CMovingBlock* block, int frames) {
    for (int i = 0; i < frames; ++i) block->Update();
  }

  BlockWorld world;
  CollisionBox* box = world.AddLevelBox(kStartBox);
};

TEST_F(MovingBlockTest, InitTakesTheBoxAtItsStartAndItsOffsets) {
  TwoStops({3, 0, 100}, {0, 0, 100});
  CMovingBlock* block = Make();
  EXPECT_EQ(block->box, box);
  EXPECT_EQ(block->group, 3);
  EXPECT_EQ(block->RecordIndex(), 0);
  const int32_t offsets[6] = {-kOne, -kOne, -kOne / 2, kOne, kOne, kOne};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(block->boxOffset[i], offsets[i]) << i;

  // A start point in no box, or a record that is not there, fails.
  world.path[0].x = 500;
  world.SetRecords(world.path);
  CMovingBlock outside(&world);
  EXPECT_EQ(outside.Init(0, 0, 0, 0, 0), -1);
  CMovingBlock missing(&world);
  EXPECT_EQ(missing.Init(0, 7, 0, 0, 0), -1);
  EXPECT_EQ(missing.Init(0, -1, 0, 0, 0), -1);
}

TEST_F(MovingBlockTest, LegFramesFromDistanceAndSpeed) {
  struct Case {
    int16_t speed;
    int32_t endX;
    int32_t frames;
  };
  const Case cases[] = {
      {100, 1000, 10},  // 10.0 m at 1.0 a frame: (655360 + 32768) / 65536
      {30, 1000, 33},   // speed 19660: (655360 + 9830) / 19660
      {0, 1000, 1},     // no speed: the whole leg at once
      {0, 0, 1},        // no speed and no length: one frame, no division by zero
      {100, 0, 1},      // no length: (0 + 32768) / 65536 is 0, at least 1
      {-100, 1000, 1},  // a negative speed gives a negative count, at least 1
  };
  for (const Case& c : cases) {
    world.SetRecords({PathRecord{0, 0, 0, {0, 0, c.speed}, {1}}, PathRecord{c.endX, 0, 0, {}, {0}}});
    CMovingBlock block(&world);
    block.SetPath(0);
    EXPECT_EQ(block.legFrames, c.frames) << c.speed << " " << c.endX;
    EXPECT_EQ(block.legDelta[0], c.endX * kOne / 100);
    EXPECT_EQ(block.frameCounter, 0);
  }
}

TEST_F(MovingBlockTest, MovesAlongTheLegThenBackAndRunsTheStopsScript) {
  TwoStops({3, 0, 100}, {0, 0, 100});
  CMovingBlock* block = Make();
  // Frame n stands at t = (n - 1) * 65536 / 10 of the leg: x = 655360 * t
  // >> 16, times 100 >> 16. Frame 11 starts the leg back from record 1 (and
  // runs its script); frame 12 is 655360 - 65530 = 589830, x 900.
  const int32_t expected[] = {0, 99, 199, 299, 399, 500, 599, 699, 799, 899, 1000, 900};
  for (int frame = 1; frame <= 12; ++frame) {
    block->Update();
    EXPECT_EQ(block->X(), expected[frame - 1]) << frame;
    EXPECT_EQ(box->minX, block->current[0] - kOne) << frame;
    EXPECT_EQ(box->maxY, kOne);
    if (frame == 10) EXPECT_TRUE(world.scriptsRun.empty());
  }
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{5});
  EXPECT_EQ(world.scriptCallers, std::vector<int32_t>{-1});
  EXPECT_EQ(block->pathRecord, 1);
  EXPECT_EQ(block->legDelta[0], -655360);
}

TEST_F(MovingBlockTest, SpeedZeroCoversTheLegInOneFrame) {
  TwoStops({3, 0, 0}, {0, 0, 0});
  CMovingBlock* block = Make();
  ASSERT_EQ(block->legFrames, 1);
  block->Update();
  EXPECT_EQ(block->X(), 0);
  block->Update();
  EXPECT_EQ(block->X(), 1000);
  block->Update();
  EXPECT_EQ(block->X(), 0);
}

TEST_F(MovingBlockTest, WaitsCountDownAndANegativeWaitStopsForGood) {
  // Three frames of wait at the start.
  TwoStops({3, 3, 100}, {0, 0, 100});
  CMovingBlock* block = Make();
  Run(block, 3);
  EXPECT_EQ(block->frameCounter, 0);
  EXPECT_EQ(block->wait, 0);
  Run(block, 2);
  EXPECT_EQ(block->X(), 99);

  // A negative wait at the start: the block never moves.
  TwoStops({3, -1, 100}, {0, 0, 100});
  CMovingBlock* stopped = Make();
  Run(stopped, 50);
  EXPECT_EQ(stopped->frameCounter, 0);
  EXPECT_EQ(stopped->X(), 0);

  // A negative wait at the second stop: the block stays there.
  TwoStops({3, 0, 100}, {0, -1, 100});
  CMovingBlock* arriving = Make();
  Run(arriving, 60);
  EXPECT_EQ(arriving->X(), 1000);
  EXPECT_EQ(arriving->wait, -1);
}

TEST_F(MovingBlockTest, RecordWithoutLinksEndsThePath) {
  world.SetRecords({PathRecord{0, 0, 0, {0, 0, 100}, {}}});
  CMovingBlock* block = Make();
  EXPECT_EQ(block->legFrames, 1);
  EXPECT_EQ(block->legDelta[0], 0);
  Run(block, 5);
  EXPECT_EQ(block->X(), 0);
  EXPECT_EQ(block->wait, -1);
  // A link out of the record table ends it as well.
  world.SetRecords({PathRecord{0, 0, 0, {0, 0, 100}, {9}}});
  CMovingBlock* broken = Make();
  Run(broken, 5);
  EXPECT_EQ(broken->X(), 0);
  EXPECT_TRUE(world.scriptsRun.empty());
}

TEST_F(MovingBlockTest, FallingHeroOnAPlainBlockIsCarried) {
  struct Case {
    int32_t state;
    int32_t y;  // the hero's 16.16 y
    bool carried;
  };
  const Case cases[] = {
      {+PlayerState::FALL, 0, true},           // falling onto the block
      {+PlayerState::STAND, 0, false},         // standing: the ridden box moves him, not the block
      {+PlayerState::FALL, 10 * kOne, false},  // falling elsewhere
  };
  for (const Case& c : cases) {
    BlockWorld w;
    w.AddLevelBox(kStartBox);
    w.SetRecords({PathRecord{0, 0, 0, {0, 0, 100}, {1}}, PathRecord{1000, 0, 0, {0, 0, 100}, {0}}});
    auto* hero = w.AddBlockHero();
    hero->heroState = c.state;
    hero->phys[1] = c.y;
    hero->phys[2] = kOne;  // his feet on the block's top: a closed overlap
    CMovingBlock block(&w);
    ASSERT_EQ(block.Init(0, 0, 0, 0, 0), 0);
    for (int i = 0; i < 3; ++i) block.Update();
    // This frame's step is 655360 / 10 along x.
    EXPECT_EQ(hero->phys[0], c.carried ? 3 * 65536 : 0) << c.state << " " << c.y;
    EXPECT_EQ(hero->phys[2], kOne);
  }
}

TEST_F(MovingBlockTest, DisabledBoxStaysDisabledWhileItMovesAndCarries) {
  TwoStops({3, 0, 100}, {0, 0, 100});
  CMovingBlock* block = Make();
  auto* hero = world.AddBlockHero();
  hero->heroState = +PlayerState::FALL;
  hero->phys[2] = kOne;
  CCollisionWorld::SetBoxEnabled(box, false);
  Run(block, 2);
  EXPECT_TRUE(CCollisionWorld::IsBoxDisabled(box));
  EXPECT_EQ(hero->phys[0], 2 * 65536);
  CCollisionWorld::SetBoxEnabled(box, true);
  EXPECT_EQ(box->minX, 65530 - kOne);
  EXPECT_EQ(box->minZ, -kOne / 2);
  EXPECT_EQ(box->maxZ, kOne);
}

TEST_F(MovingBlockTest, CrusherHurtsPushesOrKills) {
  struct Case {
    int32_t yAxis, lethal;
    int32_t heroX, heroY;  // 16.16; the hero's box is 0.5 either way
    int32_t damage, push;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1000, -1},          // wholly inside
      {0, 0, kOne, 0, 5, 1024},        // half out toward +x
      {0, 0, -kOne, 0, 5, 3072},       // half out toward -x
      {0, 1, kOne, 0, 1000, -1},       // a lethal block kills on any contact
      {0, 0, 3 * kOne / 2, 0, 0, -1},  // touching only: no contact
      {0, 0, 2 * kOne, 0, 0, -1},      // apart
      {1, 0, 0, kOne, 5, 2048},        // along y: half out toward +y
      {1, 0, 0, -kOne, 5, 0},          // half out toward -y
      {1, 0, 0, 0, 1000, -1},          // wholly inside
  };
  for (const Case& c : cases) {
    BlockWorld w;
    w.AddLevelBox(kStartBox);
    // No link: the block stands where it starts for this frame.
    w.SetRecords({PathRecord{0, 0, 0, {0, 0, 100}, {}, 16}});
    auto* hero = w.AddBlockHero();
    hero->phys[0] = c.heroX;
    hero->phys[1] = c.heroY;
    CMovingBlock block(&w);
    ASSERT_EQ(block.Init(0, 0, 1, c.yAxis, c.lethal), 0);
    block.Update();
    EXPECT_EQ(hero->damage, c.damage) << c.yAxis << " " << c.heroX << " " << c.heroY;
    EXPECT_EQ(hero->push, c.push) << c.yAxis << " " << c.heroX << " " << c.heroY;
    if (c.damage != 0) EXPECT_EQ(hero->damageType, 11);
  }
}

TEST_F(MovingBlockTest, CrusherWithoutTheSolidFlagOnlyCrushes) {
  for (uint32_t flags : {0u, 16u}) {
    BlockWorld w;
    CollisionBox* crusherBox = w.AddLevelBox(kStartBox);
    w.SetRecords(
        {PathRecord{0, 0, 0, {0, 0, 100}, {1}, flags}, PathRecord{100, 0, 0, {0, 0, 100}, {0}, flags}});
    auto* hero = w.AddBlockHero();
    CMovingBlock block(&w);
    ASSERT_EQ(block.Init(0, 0, 1, 0, 0), 0);
    const bool solid = flags != 0;
    EXPECT_EQ(CCollisionWorld::IsBoxDisabled(crusherBox), !solid);
    block.Update();
    EXPECT_EQ(CCollisionWorld::IsBoxDisabled(crusherBox), !solid);
    // The crush test sees the box either way.
    EXPECT_EQ(hero->damage, 1000);
  }
}

TEST_F(MovingBlockTest, AttachedNodeFollowsAtItsOffset) {
  TwoStops({3, 0, 100}, {0, 0, 100});
  CMovingBlock* block = Make();
  for (int i = 0; i < 3; ++i) world.nodes.push_back(std::make_unique<CModelNode>(16, i));
  world.nodes[2]->SetPosition(100, 50, -20);
  EXPECT_EQ(block->AttachNode(-1), 0);
  EXPECT_EQ(block->node, nullptr);
  EXPECT_EQ(block->AttachNode(3), -1);
  EXPECT_EQ(block->node, nullptr);
  ASSERT_EQ(block->AttachNode(2), 0);
  Run(block, 2);
  EXPECT_EQ(world.nodes[2]->GetX(), 199);
  EXPECT_EQ(world.nodes[2]->GetY(), 50);
  EXPECT_EQ(world.nodes[2]->GetZ(), -20);
}

class MovingBlockSaveTest : public MovingBlockTest {
 protected:
  // The block five frames into its first leg, carrying node 2.
  CMovingBlock* Moved() {
    TwoStops({3, 0, 100}, {0, 0, 100});
    for (int i = 0; i < 3; ++i) world.nodes.push_back(std::make_unique<CModelNode>(16, i));
    world.nodes[2]->SetPosition(100, 50, 0);
    CMovingBlock* block = Make();
    block->AttachNode(2);
    Run(block, 5);
    return block;
  }
  std::vector<int32_t> Words(CMovingBlock* block) {
    uint8_t image[kMovingBlockRecordBytes + 4] = {};
    CMemStream out(image, sizeof image);
    EXPECT_EQ(block->Save(&out), 1);
    EXPECT_EQ(out.Tell(), 68);
    std::vector<int32_t> words(17);
    std::memcpy(words.data(), image, 68);
    return words;
  }
  // Loads the words into a block freshly set up on record 0.
  int Load(const std::vector<int32_t>& words, CMovingBlock* into, int32_t length = 68) {
    std::vector<uint8_t> bytes(68);
    std::memcpy(bytes.data(), words.data(), 68);
    CMemStream in(bytes.data(), length);
    return into->Load(&in);
  }
};

TEST_F(MovingBlockSaveTest, RecordIsSixtyEightBytesInOrder) {
  CMovingBlock* block = Moved();
  // Frame 5: t = 4 * 65536 / 10 = 26214, current 655360 * 26214 >> 16.
  const std::vector<int32_t> expected = {2, 0, 0, 10, 5, 0, 0, 0, 655360, 0, 0, 262140, 0, 0, 100, 50, 0};
  EXPECT_EQ(Words(block), expected);
  block->node = nullptr;
  EXPECT_EQ(Words(block)[0], -1);
}

TEST_F(MovingBlockSaveTest, RoundTripRestoresTheLegAndPlacesTheBox) {
  const std::vector<int32_t> words = Words(Moved());
  // The first block took its box along; the fresh one starts in another.
  world.AddLevelBox(kStartBox);
  CMovingBlock fresh(&world);
  ASSERT_EQ(fresh.Init(3, 0, 0, 0, 0), 0);
  ASSERT_EQ(Load(words, &fresh), 1);
  EXPECT_EQ(Words(&fresh), words);
  EXPECT_EQ(fresh.X(), 399);  // 262140 * 100 >> 16
  EXPECT_EQ(fresh.node, world.nodes[2].get());
  EXPECT_EQ(fresh.box->minX, 262140 - kOne);
  // It goes on from there: frame 6 stands at t = 5 * 65536 / 10 = 32768.
  fresh.Update();
  EXPECT_EQ(fresh.current[0], 327680);
  EXPECT_EQ(fresh.frameCounter, 6);
}

TEST_F(MovingBlockSaveTest, DamagedRecordsAreRejectedAndChangeNothing) {
  const std::vector<int32_t> good = Words(Moved());
  world.AddLevelBox(kStartBox);
  struct Case {
    int word;
    int32_t value;
    int32_t length;
  };
  const Case cases[] = {
      {0, 2, 67},                // cut short
      {0, 2, 0},                 // nothing there
      {1, 2, 68},                // a path record the level does not have
      {1, -1, 68}, {3, 0, 68},   // a leg of no frames would divide by zero
      {3, -4, 68}, {4, 11, 68},  // a counter past the leg
      {4, -1, 68},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> words = good;
    words[c.word] = c.value;
    CMovingBlock fresh(&world);
    ASSERT_EQ(fresh.Init(3, 0, 0, 0, 0), 0);
    const std::vector<int32_t> before = Words(&fresh);
    EXPECT_EQ(Load(words, &fresh, c.length), 0) << c.word << " " << c.value;
    EXPECT_EQ(Words(&fresh), before);
  }
  // A node the level does not have reads as none.
  std::vector<int32_t> words = good;
  words[0] = 77;
  CMovingBlock fresh(&world);
  ASSERT_EQ(fresh.Init(3, 0, 0, 0, 0), 0);
  EXPECT_EQ(Load(words, &fresh), 1);
  EXPECT_EQ(fresh.node, nullptr);
}

// The level object factory makes the real trigger boxes, blocks and blades
// from their records, and the world's checkpoint carries their records.
class LevelObjectsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    ASSERT_NE(world, nullptr);
    game->SetChapter(1);
    game->SetLevel(0);
    Inside(*world).collision = GameNew<CCollisionWorld>();
    *box = CollisionBox{};
    box->minX = box->minY = box->minZ = -kOne;
    box->maxX = box->maxY = box->maxZ = kOne;
    Inside(*world).collision->AddBox(box.get());
    // 0: a trigger box; 1: a block toward 2 and back; 3: a lethal blade.
    params = {{50, 50, 50, 5, 1024, 7}, {3, 0, 100}, {0, 0, 100}, {10, 1, 10, 0, 45}};
    links = {{}, {2}, {1}, {}};
    const int16_t types[4] = {11, 13, 5, 14};
    const uint32_t flags[4] = {0, 1 | 16, 0, 1};
    const int32_t xs[4] = {100, 0, 1000, 0};
    records.assign(4, LevelRecord{});
    for (int i = 0; i < 4; ++i) {
      LevelRecord& r = records[i];
      r.id = static_cast<int16_t>(30 + i);
      r.type = types[i];
      r.flags = flags[i];
      r.x = xs[i];
      r.script = -1;
      r.paramCount = static_cast<int16_t>(params[i].size());
      r.params = params[i].data();
      r.linkCount = static_cast<int16_t>(links[i].size());
      r.links = links[i].empty() ? nullptr : links[i].data();
    }
    Inside(*world).scripts.records = records.data();
    Inside(*world).scripts.recordCount = 4;
  }
  void TearDown() override {
    Inside(*world).scripts.records = nullptr;
    Inside(*world).scripts.recordCount = 0;
    GameFixture::TearDown();
  }
  template <class T>
  T* First(int list) {
    return Inside(*world).objectCounts[list] == 1 ? dynamic_cast<T*>(Inside(*world).objectLists[list][0])
                                                  : nullptr;
  }
  std::vector<uint8_t> Section() {
    const uint8_t* image = game->SaveData()->dataStream->base;
    return std::vector<uint8_t>(image, image + game->SaveData()->GetRecordLength(0));
  }

  CWorld* world = nullptr;
  std::unique_ptr<CollisionBox> box = std::make_unique<CollisionBox>();
  std::vector<std::vector<int16_t>> params;
  std::vector<std::vector<int16_t>> links;
  std::vector<LevelRecord> records;
};

TEST_F(LevelObjectsTest, FactoryMakesThemAndTheCheckpointCarriesThem) {
  ASSERT_EQ(world->SpawnObjects(), 0);
  auto* trigger = First<CTriggerBox>(LIST_TRIGGERS);
  auto* block = First<CMovingBlock>(LIST_BLOCKS);
  auto* blade = First<CPendulumBlade>(LIST_BLADES);
  ASSERT_NE(trigger, nullptr);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(blade, nullptr);
  EXPECT_EQ(trigger->group, 7);
  EXPECT_EQ(trigger->strength, 3276);
  EXPECT_EQ(trigger->zone[0], 49152);  // 75 * 65536 / 100
  EXPECT_EQ(block->group, 3);
  EXPECT_EQ(block->box, box.get());
  EXPECT_EQ(block->solid, 1);
  EXPECT_EQ(block->legFrames, 10);
  EXPECT_EQ(blade->RecordIndex(), 33);  // the record's id
  EXPECT_EQ(blade->lethal, 1);
  EXPECT_EQ(blade->theta, k45Angle);

  for (int i = 0; i < 5; ++i) block->Update();
  trigger->SetPush(200, 3000);
  blade->StartRamp(30, 5, 8);
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  const std::vector<uint8_t> saved = Section();

  // Play goes on; the checkpoint brings the three back.
  for (int i = 0; i < 7; ++i) block->Update();
  trigger->SetPush(0, 0);
  blade->StartRamp(0, 0, 0);
  ASSERT_EQ(world->LoadState(), 1);
  EXPECT_EQ(block->frameCounter, 5);
  EXPECT_EQ(block->X(), 399);
  EXPECT_EQ(trigger->strength, 131072);
  EXPECT_EQ(trigger->direction, 3000);
  EXPECT_EQ(blade->ramp, 1);
  EXPECT_EQ(blade->theta, 341 << 16);
  ASSERT_EQ(world->SaveCheckpoint(0, 0), 1);
  EXPECT_EQ(Section(), saved);
}

}  // namespace
