// The world's services: floor probes, object queries, random numbers, the
// time scale, the character switch, the trail pool, node rotations, the hurt
// vignette, thrown-object explosions and the small lookups.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <vector>

#include "actors/actor.h"
#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "actors/lady/actor_lady.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "render/trail_mesh.h"
#include "sound/sound_manager.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_test_access.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "tools/sounds_bar_writer.h"
#include "world/game_camera.h"
#include "world/game_context.h"
#include "world/objects/prop.h"
#include "world/stimulus_list.h"
#include "world/world.h"

namespace {

constexpr int32_t kOne = tools::kCollisionOne;

TEST(WorldServices, CopyWithLineBreaks) {
  const char* cases[][2] = {
      {"a^b", "a\nb"},
      {"end^", "end\n"},
      {"^{GAME_ACTION_JUMP}^x", "^{GAME_ACTION_JUMP}\nx"},
      {"", ""},
  };
  for (const auto& c : cases) {
    char* copy = CopyWithLineBreaks(c[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, c[1]);
    GameFree(copy);
  }
}

using ChestBonus = GameFixture;

TEST_F(ChestBonus, ByDifficulty) {
  const int want[3] = {60, 40, 20};
  for (int d = 0; d < 3; ++d) {
    game->Profile()->difficulty = static_cast<uint8_t>(d);
    EXPECT_EQ(GetChestHealthBonus(), want[d]);
  }
}

// The hero's weapon is the profile's: its slot to draw, its trail's colours.
TEST_F(ChestBonus, TheCurrentWeaponIsTheProfiles) {
  ASSERT_NE(game->World(), nullptr);
  for (uint8_t w : {0, 2, 3}) {
    game->Profile()->currentWeapon = w;
    EXPECT_EQ(game->World()->CurrentWeapon(), w);
  }
}

// A world of its own, without a game. Objects placed in its lists belong to
// the test; the lists are emptied before the world goes.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_game, nullptr);
    GameAllocFailAfter(-1);
  }
  void TearDown() override {
    for (auto*& list : Inside(world).objectLists) list = nullptr;
    for (int32_t& count : Inside(world).objectCounts) count = 0;
    Inside(world).hero = nullptr;
    Inside(world).companion = nullptr;
    Inside(world).controlled = nullptr;
    CDataStream::FreeSharedBuffers();
  }
  void Place(int32_t list, std::initializer_list<CGameObject*> objects) {
    std::vector<CGameObject*>& slots = lists[list];
    slots.assign(objects);
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i] == nullptr) continue;
      Inside(*slots[i]).world = &world;
      Inside(*slots[i]).listId = list;
      Inside(*slots[i]).listIndex = static_cast<int32_t>(i);
    }
    Inside(world).objectLists[list] = slots.data();
    Inside(world).objectCounts[list] = static_cast<int32_t>(slots.size());
  }
  template <class Object>
  static Object* At(int32_t x, int32_t y, int32_t z, std::deque<Object>& pool) {
    Object& object = pool.emplace_back();
    Inside(object).x = x;
    Inside(object).y = y;
    Inside(object).z = z;
    Inside(object).flags = kObjectActive;
    return &object;
  }

  std::vector<CGameObject*> lists[kWorldListCount];
  CWorld world;
};

// --- floor --------------------------------------------------------------------

// A floor 1 m up over x and y from 0 to 2 m, a hole from 2 m to 3 m, and a
// box from 3 m to 3.5 m in x (0 to 1 m in y) whose top is 1.5 m up.
class FloorTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    tools::CollisionBlockSpec spec;
    spec.AddFloor(0, 0, 2 * kOne, 2 * kOne, kOne);
    spec.AddBox(3 * kOne, 0, 0, 3 * kOne + kOne / 2, kOne, kOne + kOne / 2);
    spec.SortAsStored();
    Inside(world).collision = GameNew<CCollisionWorld>();
    ASSERT_NE(Inside(world).collision, nullptr);
    ASSERT_EQ(LoadCollisionBlock(*Inside(world).collision, tools::BuildCollisionBlock(spec)), 0);
  }
};

TEST_F(FloorTest, FloorHoleAndBoxTopIn16_16) {
  EXPECT_EQ(world.GetFloorHeight(kOne / 2, 3 * kOne / 2, 3 * kOne), kOne);
  EXPECT_EQ(Inside(world).floorProbe.kind, kHitTriangle);
  // Over the hole there is nothing below: -10.0, and the kept probe says so.
  EXPECT_EQ(world.GetFloorHeight(5 * kOne / 2, kOne, 3 * kOne), -655360);
  EXPECT_EQ(Inside(world).floorProbe.kind, kHitNone);
  EXPECT_EQ(world.GetFloorHeight(3 * kOne + kOne / 4, kOne / 2, 3 * kOne), kOne + kOne / 2);
  EXPECT_EQ(Inside(world).floorProbe.kind, kHitBox);
  // Probed from under the floor, the floor is above: none.
  EXPECT_EQ(world.GetFloorHeight(kOne / 2, 3 * kOne / 2, kOne / 2), -655360);
}

TEST_F(FloorTest, LevelUnitsConvertBothWays) {
  EXPECT_EQ(world.GetFloorHeightAt(50, 150, 300), 100);
  EXPECT_EQ(world.GetFloorHeightAt(250, 100, 300), -1000);
  EXPECT_EQ(world.GetFloorHeightAt(325, 50, 300), 150);
  // Placed objects reach the same probe through their world.
  CObjectWorld* objects = &world;
  EXPECT_EQ(objects->GetFloorHeightAt(50, 150, 300), 100);
}

TEST_F(ServicesTest, WithoutCollisionThereIsNoFloor) {
  EXPECT_EQ(world.GetFloorHeight(0, 0, kOne), -655360);
  EXPECT_EQ(world.GetFloorHeightAt(0, 0, 100), -1000);
}

// --- object queries ---------------------------------------------------------------

TEST_F(ServicesTest, NearestInListWantsBothOffsetsBelowTheRange) {
  std::deque<CGameObject> pool;
  CGameObject* self = At(0, 0, 0, pool);
  CGameObject* edge = At(300, 0, 0, pool);
  Place(LIST_PROPS, {edge});
  int64_t squared = 0;
  EXPECT_EQ(world.FindNearestInList(self, LIST_PROPS, -1, 300, 1'000'000, &squared), nullptr);
  EXPECT_EQ(squared, 1'000'000);
  Inside(*edge).x = 299;
  EXPECT_EQ(world.FindNearestInList(self, LIST_PROPS, -1, 300, 1'000'000, &squared), edge);
  EXPECT_EQ(squared, 299 * 299);
}

// A segment along y at x = 0.40 m, 0.5 m up: it passes through the wide box
// (+-0.45 m) of an object at the origin but beside its narrow one (+-0.35 m).
TEST_F(ServicesTest, SegmentEntersTheWideBoxButNotTheNarrow) {
  std::deque<CGameObject> pool;
  CGameObject* target = At(0, 0, 0, pool);
  Place(LIST_ACTORS, {target});
  const int32_t from[3] = {26214, -2 * kOne, kOne / 2};
  const int32_t to[3] = {26214, 2 * kOne, kOne / 2};
  int32_t hit[3] = {1, 2, 3};
  EXPECT_EQ(world.FindObjectOnSegment(from, to, LIST_ACTORS, hit, 1), nullptr);
  EXPECT_EQ(hit[0], 1);  // untouched without a hit
  ASSERT_EQ(world.FindObjectOnSegment(from, to, LIST_ACTORS, hit, 0), target);
  // Entered through the near y face at -0.45 m (to within the 16.16 step).
  EXPECT_EQ(hit[0], 26214);
  EXPECT_NEAR(hit[1], -29491, 1);
  EXPECT_EQ(hit[2], kOne / 2);
}

TEST_F(ServicesTest, SegmentTakesTheLastInListOrderAndTheBodyHeight) {
  std::deque<CGameObject> pool;
  // Both on the segment; the nearer comes first in the list, the farther wins.
  CGameObject* nearer = At(0, -100, 0, pool);
  CGameObject* farther = At(0, 100, 0, pool);
  CGameObject* off = At(0, 0, 0, pool);
  Inside(*off).flags = 0;
  Place(LIST_ACTORS, {nearer, farther, off, nullptr});
  const int32_t from[3] = {0, -3 * kOne, kOne};
  const int32_t to[3] = {0, 3 * kOne, kOne};
  int32_t hit[3] = {};
  EXPECT_EQ(world.FindObjectOnSegment(from, to, LIST_ACTORS, hit, 1), farther);
  EXPECT_NEAR(hit[1], kOne - 22937, 1);  // farther's near face
  // The box stands 1.8 m from the feet: a segment at 1.85 m passes over it.
  const int32_t high[3] = {0, -3 * kOne, 121242};
  const int32_t highEnd[3] = {0, 3 * kOne, 121242};
  EXPECT_EQ(world.FindObjectOnSegment(high, highEnd, LIST_ACTORS, nullptr, 1), nullptr);
  EXPECT_EQ(world.FindObjectOnSegment(from, to, LIST_RIDER, hit, 1), nullptr);
}

// --- random numbers -----------------------------------------------------------------

using RandomRangeTest = GameFixture;

TEST_F(RandomRangeTest, EqualBoundsStillAdvanceTheSequence) {
  game->SeedRandom(1);
  EXPECT_EQ(game->World()->RandomRange(5, 5), 5);
  EXPECT_EQ(game->RandomState(), 1u * 1664525u + 1013904223u);  // 1015568748
}

TEST_F(RandomRangeTest, BoundsInEitherOrder) {
  // From state 12345 the next state is 87628868, r = 87628868 >> 16 = 1337:
  // 3 + 1337 mod 5 = 5 whichever bound comes first.
  game->SeedRandom(12345);
  EXPECT_EQ(game->World()->RandomRange(7, 3), 5);
  EXPECT_EQ(game->RandomState(), 87628868u);
  game->SeedRandom(12345);
  EXPECT_EQ(game->World()->RandomRange(3, 7), 5);
  // Every value from 3 to 7 comes, and nothing else.
  int seen[5] = {};
  for (int i = 0; i < 200; ++i) {
    const int32_t v = game->World()->RandomRange(7, 3);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 7);
    ++seen[v - 3];
  }
  for (int count : seen) EXPECT_GT(count, 0);
}

// --- what the enemies ask of the level ------------------------------------------------

using EnemyWorldTest = GameFixture;

TEST_F(EnemyWorldTest, AlarmStimuliAndTheKindOneTwentyEightSlot) {
  CWorld* world = game->World();
  CStimulusList* kept = Inside(*world).stimuli;
  Inside(*world).stimuli = CreateStimulusList();
  ASSERT_NE(Inside(*world).stimuli, nullptr);
  Inside(*world).stimuli->Post(2, 10, 20, 30);
  Inside(*world).stimuli->RaiseAlarm();
  EXPECT_EQ(world->StimulusCount(), 1);
  int32_t kind = -1, x = 0, y = 0, z = 0;
  world->GetStimulus(0, &kind, &x, &y, &z);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(z, 30);
  kind = -1;
  world->GetStimulus(1, &kind, &x, &y, &z);  // past the end: left alone
  EXPECT_EQ(kind, -1);
  EXPECT_EQ(world->GetAlarmPercent(), 100);
  EnemyDouble marked(128, 0, 0);
  world->SetMarkedActor(&marked);
  EXPECT_EQ(Inside(*world).markedActor, &marked);
  CGameObject stranger;
  world->SetMarkedActor(&stranger);  // no enemy: the slot is empty
  EXPECT_EQ(Inside(*world).markedActor, nullptr);
  GameDelete(Inside(*world).stimuli);
  Inside(*world).stimuli = kept;
}

TEST_F(EnemyWorldTest, ScriptsOutsideTheDatabaseAreNone) {
  CWorld* world = game->World();
  EXPECT_EQ(world->GetScript(2, 0, 0), nullptr);  // no level: no scripts
  EXPECT_EQ(world->GetScript(2, 0, 7), nullptr);
  EXPECT_EQ(world->IndexOfScript(nullptr), -1);
  world->ResetRecordCounter(5, -1);  // no such record: nothing happens
}

// --- time scale -------------------------------------------------------------------

class TimeScaleTest : public GameFixture {
 protected:
  void TearDown() override {
    SetAnimationSpeed(256);
    GameFixture::TearDown();
  }
  std::vector<int32_t> Steps(int n) {
    std::vector<int32_t> values;
    for (int i = 0; i < n; ++i) {
      game->World()->StepTimeScale();
      values.push_back(game->Context()->timeScale);
    }
    return values;
  }
};

TEST_F(TimeScaleTest, RisingSettlesOneBelowTheTarget) {
  CWorld* world = game->World();
  world->SetTimeScale(150, 0);
  EXPECT_EQ(game->Context()->timeScaleTarget, 1395);
  EXPECT_EQ(game->Context()->timeScale, 930);
  const std::vector<int32_t> want = {1162, 1278, 1336, 1365, 1380, 1387, 1391, 1393, 1394, 1394, 1394};
  EXPECT_EQ(Steps(11), want);
  // 1394 x 65536 / 930.
  EXPECT_EQ(world->GetTimeScale(), 98233);
}

TEST_F(TimeScaleTest, FallingReachesTheTarget) {
  game->Context()->animTimeStep = 0;
  game->World()->SetTimeScale(50, 0);
  EXPECT_EQ(game->Context()->animTimeStep, 0);  // normal speed: the step is left alone
  const std::vector<int32_t> want = {697, 581, 523, 494, 479, 472, 468, 466, 465, 465};
  EXPECT_EQ(Steps(10), want);
  EXPECT_EQ(game->World()->GetTimeScale(), 32768);
  // The animation speed becomes 465 x 256 / 930 = 128 of the game speed 465.
  EXPECT_EQ(GetAnimationStep(), 465 * 128 >> 8);
}

TEST_F(TimeScaleTest, ImmediateAndNormal) {
  CWorld* world = game->World();
  world->SetTimeScale(50, 1);
  EXPECT_EQ(game->Context()->timeScale, 465);
  EXPECT_EQ(game->Context()->timeScaleTarget, 465);
  EXPECT_EQ(GetAnimationStep(), 232);
  // 100 % puts both back and does nothing else.
  world->SetTimeScale(100, 0);
  EXPECT_EQ(game->Context()->timeScale, 930);
  EXPECT_EQ(game->Context()->timeScaleTarget, 930);
  EXPECT_EQ(GetAnimationStep(), 232);
  EXPECT_EQ(world->GetTimeScale(), 65536);
  // Stopped: target 0 at once.
  world->SetTimeScale(0, 1);
  EXPECT_EQ(world->GetTimeScale(), 0);
}

TEST_F(ServicesTest, WithoutTheGameTheSpeedIsNormal) {
  world.SetTimeScale(50, 1);
  world.StepTimeScale();
  EXPECT_EQ(world.GetTimeScale(), 65536);
  EXPECT_EQ(world.RandomRange(9, 4), 4);
}

// --- trails ---------------------------------------------------------------------

class TrailTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    for (int i = 0; i < kTrailCount; ++i) {
      Inside(world).trails[i] = GameNew<CTrailMesh>(static_cast<int16_t>(i));
      ASSERT_NE(Inside(world).trails[i], nullptr);
      ASSERT_EQ(Inside(world).trails[i]->Setup(6, 10, 39, 2, 2, 111, 559), 1);
    }
  }
};

TEST_F(TrailTest, TakesTheFirstFreeAndStartsIt) {
  const int32_t start[3] = {10, 20, 30};
  CTrailMesh* trail = world.AcquireTrail(1024, start, 77);
  ASSERT_EQ(trail, Inside(world).trails[0]);
  EXPECT_EQ(Inside(world).trailBusy[0], 1);
  EXPECT_EQ(Inside(world).trailOwners[0], 77);
  EXPECT_EQ(trail->newTrail, 0);  // its first point is in
  EXPECT_EQ(trail->active, 1);    // drawn and aged from now on
  // Heading 1024 faces +x: the ribbon spreads across it, along y.
  EXPECT_EQ(trail->offsetX, 0);
  EXPECT_EQ(trail->offsetY, trail->halfWidth);
  EXPECT_EQ(world.AcquireTrail(0, start, 78), Inside(world).trails[1]);
}

TEST_F(TrailTest, AllBusyGivesNullAndChangesNothing) {
  const int32_t start[3] = {5, 5, 5};
  for (int i = 0; i < kTrailCount; ++i) ASSERT_EQ(world.AcquireTrail(0, start, i), Inside(world).trails[i]);
  std::vector<int32_t> heads;
  for (CTrailMesh* trail : Inside(world).trails) heads.push_back(trail->head * 100 + trail->count);
  EXPECT_EQ(world.AcquireTrail(0, start, 99), nullptr);
  for (int i = 0; i < kTrailCount; ++i) {
    EXPECT_EQ(Inside(world).trailBusy[i], 1) << i;
    EXPECT_EQ(Inside(world).trailOwners[i], i) << i;
    EXPECT_EQ(Inside(world).trails[i]->head * 100 + Inside(world).trails[i]->count, heads[i]) << i;
  }
  // The owner gives one back; it is the one taken next, reset.
  world.ReleaseTrail(Inside(world).trails[6]);
  EXPECT_EQ(Inside(world).trailBusy[6], 0);
  EXPECT_EQ(world.AcquireTrail(0, start, 42), Inside(world).trails[6]);
  EXPECT_EQ(Inside(world).trailOwners[6], 42);
  EXPECT_EQ(Inside(world).trails[6]->count, 0);
}

TEST_F(TrailTest, EmptySlotsAreSkipped) {
  GameDelete(Inside(world).trails[0]);
  Inside(world).trails[0] = nullptr;
  const int32_t start[3] = {0, 0, 0};
  EXPECT_EQ(world.AcquireTrail(0, start, 1), Inside(world).trails[1]);
  world.ReleaseTrail(nullptr);
  EXPECT_EQ(Inside(world).trailBusy[1], 1);
}

// --- node rotations -----------------------------------------------------------

class NodeRotationTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Inside(world).levelNodes = static_cast<CModelNode**>(GameAlloc(sizeof(CModelNode*) * 2));
    ASSERT_NE(Inside(world).levelNodes, nullptr);
    Inside(world).levelNodes[0] = GameNew<CModelNode>(16, 0);
    Inside(world).levelNodes[1] = GameNew<CModelNode>(16, 1);
    Inside(world).levelNodeCount = 2;
  }
};

TEST_F(NodeRotationTest, AQuarterTurnOverThreeFrames) {
  const int16_t rotation[6] = {1024, 1024, 5, 6, 1, 3};
  world.AddNodeRotation(rotation);
  CModelNode* node = Inside(world).levelNodes[1];
  const int16_t want[3] = {341, 682, 1024};
  for (int16_t yaw : want) {
    node->flags &= ~kNodeChanged;
    world.StepNodeRotations();
    EXPECT_EQ(node->yaw, yaw);
    EXPECT_NE(node->flags & kNodeChanged, 0u);
  }
  EXPECT_EQ(Inside(world).nodeRotations[0][5], 0);  // free again
  EXPECT_EQ(Inside(world).nodeRotations[0][1], 0);
  world.StepNodeRotations();
  EXPECT_EQ(node->yaw, 1024);
  EXPECT_EQ(Inside(world).levelNodes[0]->yaw, 0);
}

TEST_F(NodeRotationTest, FiveSlotsThenIgnoredAndCleared) {
  for (int i = 0; i < kNodeRotationSlots; ++i) {
    const int16_t rotation[6] = {0, static_cast<int16_t>(10 * (i + 1)), -1, -1, 0, 10};
    world.AddNodeRotation(rotation);
  }
  const int16_t sixth[6] = {0, 999, -1, -1, 0, 10};
  world.AddNodeRotation(sixth);
  for (int i = 0; i < kNodeRotationSlots; ++i)
    EXPECT_EQ(Inside(world).nodeRotations[i][1], 10 * (i + 1)) << i;
  // All five turn the same node: 1 + 2 + 3 + 4 + 5 in the first frame.
  world.StepNodeRotations();
  EXPECT_EQ(Inside(world).levelNodes[0]->yaw, 15);
  world.ClearNodeRotations();
  for (const auto& slot : Inside(world).nodeRotations) {
    for (int16_t value : slot) EXPECT_EQ(value, 0);
  }
}

TEST_F(NodeRotationTest, NegativeTurnsAndBadSlotsDoNoHarm) {
  // Turning back by 100 over 3 frames: -33, -33, -34.
  const int16_t back[6] = {4000, -100, -1, -1, 0, 3};
  world.AddNodeRotation(back);
  // A node the level does not have: the slot is given up.
  const int16_t missing[6] = {0, 500, -1, -1, 7, 5};
  world.AddNodeRotation(missing);
  // A negative frame count never runs and leaves its slot free.
  const int16_t negative[6] = {0, 500, -1, -1, 1, -4};
  world.AddNodeRotation(negative);
  world.StepNodeRotations();
  EXPECT_EQ(Inside(world).levelNodes[0]->yaw, -33);
  EXPECT_EQ(Inside(world).nodeRotations[1][5], 0);
  world.StepNodeRotations();
  world.StepNodeRotations();
  EXPECT_EQ(Inside(world).levelNodes[0]->yaw, -100);
  EXPECT_EQ(Inside(world).levelNodes[1]->yaw, 0);
  // The negative slot counted as free: a new rotation lands in it.
  const int16_t next[6] = {0, 8, -1, -1, 1, 2};
  world.AddNodeRotation(next);
  EXPECT_EQ(Inside(world).nodeRotations[0][1], 8);
}

// --- hurt vignette ----------------------------------------------------------------

class VignetteTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Inside(hero).health = 100;
    Inside(hero).maxHealth = 100;
    Inside(world).hero = &hero;
    Inside(world).controlled = &hero;
    Inside(world).heroControlled = 1;
  }
  // The tint of each frame until the vignette stops (at most n frames).
  std::vector<int32_t> Frames(int n) {
    std::vector<int32_t> alphas;
    for (int i = 0; i < n; ++i) {
      const int32_t alpha = world.HurtVignetteAlpha();
      if (alpha < 1) break;
      alphas.push_back(alpha);
      world.DrawHurtVignette();
    }
    return alphas;
  }

  CActorPlayer hero;
};

TEST_F(VignetteTest, AHitGivesTwentyFiveFrames) {
  EXPECT_EQ(Inside(world).hurtFlash, -1);
  world.FlashHurtVignette();
  EXPECT_EQ(Inside(world).hurtFlash, 24);
  std::vector<int32_t> want = {10, 12, 14, 16, 18, 20, 22};
  want.insert(want.end(), 12, 22);
  for (int32_t a : {20, 18, 16, 14, 12, 10}) want.push_back(a);
  EXPECT_EQ(Frames(40), want);
  EXPECT_EQ(Inside(world).hurtFlash, -1);
}

TEST_F(VignetteTest, ARunningFlashIsNotRestarted) {
  world.FlashHurtVignette();
  Frames(10);
  EXPECT_EQ(Inside(world).hurtFlash, 14);
  world.FlashHurtVignette();
  EXPECT_EQ(Inside(world).hurtFlash, 14);
}

TEST_F(VignetteTest, LowHealthHoldsTheTintOnceStarted) {
  Inside(hero).health = 19;  // 19 % of 100
  world.DrawHurtVignette();
  EXPECT_EQ(Inside(world).hurtFlash, -1);  // no hit yet: nothing
  world.FlashHurtVignette();
  EXPECT_EQ(Frames(50), std::vector<int32_t>(50, 22));
  EXPECT_EQ(Inside(world).hurtFlash, 5);
  // Healed to 20 %: the flash runs out from where the hold left it.
  Inside(hero).health = 20;
  EXPECT_EQ(Frames(50), (std::vector<int32_t>{20, 18, 16, 14, 12, 10}));
}

TEST_F(VignetteTest, ADyingHeroFollowsTheTimer) {
  Inside(hero).health = 5;
  Inside(hero).state = +PlayerState::DYING;
  world.FlashHurtVignette();
  EXPECT_EQ(world.HurtVignetteAlpha(), 10);
}

TEST_F(VignetteTest, NothingDrawnAndTheTimerKept) {
  struct Case {
    const char* what;
    uint8_t riding, heroControlled;
    uint32_t cutScene;
    int32_t state, health;
  };
  const Case cases[] = {
      {"riding level", 1, 1, 0, +PlayerState::STAND, 100},
      {"sequence", 0, 1, 1, +PlayerState::STAND, 100},
      {"dead", 0, 1, 0, +PlayerState::DEAD, 100},
      {"script dead", 0, 1, 0, +PlayerState::SCRIPT_DEAD, 100},
      {"no health", 0, 1, 0, +PlayerState::STAND, 0},
      {"lady controlled", 0, 0, 0, +PlayerState::STAND, 100},
      {"low and dead", 0, 1, 0, +PlayerState::DEAD, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Inside(world).riding = c.riding;
    Inside(world).heroControlled = c.heroControlled;
    Inside(world).sequencer.running = static_cast<int32_t>(c.cutScene);
    Inside(hero).state = c.state;
    Inside(hero).health = c.health;
    Inside(world).hurtFlash = 12;
    EXPECT_EQ(world.HurtVignetteAlpha(), 0);
    world.DrawHurtVignette();
    EXPECT_EQ(Inside(world).hurtFlash, 12);
  }
  Inside(world).riding = 0;
  Inside(world).heroControlled = 1;
  Inside(world).sequencer.running = 0;
  Inside(world).hero = nullptr;
  world.DrawHurtVignette();
  EXPECT_EQ(Inside(world).hurtFlash, 12);
}

TEST(HurtVignetteQuads, FourMirroredCorners) {
  CWorld::VignetteQuad quads[4];
  CWorld::HurtVignetteQuads(14, quads);
  const int32_t w = build::Current().frameWidth;
  const int32_t h = build::Current().frameHeight;
  // Bottom left mirrored top to bottom, top left, top right mirrored left to
  // right, bottom right both.
  const int32_t want[4][3] = {{0, h - 80, 2}, {0, 0, 0}, {w - 45, 0, 1}, {w - 45, h - 80, 3}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(quads[i].texture, 133);
    EXPECT_EQ(quads[i].x, want[i][0]);
    EXPECT_EQ(quads[i].y, want[i][1]);
    EXPECT_EQ(quads[i].flags, static_cast<uint32_t>(want[i][2]));
    EXPECT_EQ(quads[i].width, 45);
    EXPECT_EQ(quads[i].height, 80);
    EXPECT_EQ(quads[i].alpha, 14);
    EXPECT_EQ(quads[i].colour, 0xFFFFFFu);
    EXPECT_EQ(quads[i].left, 0);
    EXPECT_EQ(quads[i].top, 1023);
    EXPECT_EQ(quads[i].right, 1023);
    EXPECT_EQ(quads[i].bottom, 0);
  }
}

// --- character switch -------------------------------------------------------------

class SwitchTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->World();
    Inside(hero).state = +PlayerState::STEP_UP;
    Inside(*world).hero = &hero;
    Inside(*world).companion = &lady;
    Inside(*world).controlled = &hero;
    Inside(*world).heroControlled = 1;
  }
  void TearDown() override {
    Inside(*world).hero = nullptr;
    Inside(*world).companion = nullptr;
    Inside(*world).controlled = nullptr;
    build::Select(build::kPlain);
    GameFixture::TearDown();
  }
  // Seventeen sounds, so that the Lady's loop (16) has a channel.
  CSoundChannel* LadyLoop() {
    tools::WaveSpec wave;
    wave.samples.assign(64, 128);
    folder.Write("sounds.bar",
                 tools::BuildSoundsBar(std::vector<tools::Bytes>(17, tools::BuildWaveImage(wave))));
    CSoundManager* sound = game->SoundManager();
    EXPECT_EQ(sound->LoadSounds(), 0);
    sound->soundOn = 1;
    sound->volume = 200;
    return sound->channels[16];
  }

  TestDataFolder folder;
  CWorld* world = nullptr;
  CActorPlayer hero;
  CActorLady lady;
};

TEST_F(SwitchTest, ToTheLadyAndBack) {
  CSoundChannel* loop = LadyLoop();
  ASSERT_NE(loop, nullptr);
  world->SwitchCharacter(1);
  EXPECT_EQ(Inside(*world).heroControlled, 0);
  EXPECT_EQ(Inside(*world).controlled, &lady);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);  // reset to standing
  EXPECT_EQ(game->SwitchBanner(), kBannerAsked);
  EXPECT_EQ(loop->requested.load(), static_cast<uint32_t>(SOUND_PLAY));

  // The loop plays while the Lady is controlled; switching back stops it.
  loop->header.dwFlags |= host::WHDR_INQUEUE;
  game->SetSwitchBanner(kBannerNone);
  Inside(hero).state = +PlayerState::JUMP;
  world->SwitchCharacter(0);
  EXPECT_EQ(Inside(*world).heroControlled, 1);
  EXPECT_EQ(Inside(*world).controlled, &hero);
  EXPECT_EQ(Inside(hero).state, +PlayerState::JUMP);
  EXPECT_EQ(game->SwitchBanner(), kBannerAsked);
  EXPECT_EQ(loop->requested.load(), static_cast<uint32_t>(SOUND_STOP));
}

// A message shown in play closes as control passes, either way: the banner
// that names whom the player leads takes its place (the Lady's turn in the
// giant's hall is told by one that is still open as she hands back).
TEST_F(SwitchTest, TheBannerTakesTheOpenMessagesPlace) {
  for (const char* way : {"to the Lady", "back to the hero"}) {
    world->ShowMessage(7, 0, 10, 0, 1);
    ASSERT_NE(Inside(*world).messageState, 0) << way;
    world->SwitchCharacter(1);
    EXPECT_EQ(Inside(*world).messageState, -1) << way;
    EXPECT_EQ(game->SwitchBanner(), kBannerAsked) << way;
  }
}

TEST_F(SwitchTest, WithoutResetTheHeroKeepsHisState) {
  world->SwitchCharacter(0);
  EXPECT_EQ(Inside(*world).controlled, &lady);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STEP_UP);
}

TEST_F(SwitchTest, TheOtherBuildsLeaveTheLoopAlone) {
  CSoundChannel* loop = LadyLoop();
  ASSERT_NE(loop, nullptr);
  for (const build::Settings* settings : {&build::kWide, &build::kPortrait}) {
    ASSERT_TRUE(build::Select(*settings));
    world->SwitchCharacter(1);
    EXPECT_EQ(Inside(*world).controlled, &lady);
    EXPECT_EQ(loop->requested.load(), static_cast<uint32_t>(SOUND_IDLE));
    loop->header.dwFlags |= host::WHDR_INQUEUE;
    loop->requested = SOUND_PLAY;
    world->SwitchCharacter(1);
    EXPECT_EQ(Inside(*world).controlled, &hero);
    EXPECT_EQ(loop->requested.load(), static_cast<uint32_t>(SOUND_PLAY));
    loop->requested = SOUND_IDLE;
    loop->header.dwFlags = 0;
  }
}

// The character taking control takes the other's path heading and locks its
// axis from it; a reset stands the one left behind still.
TEST_F(SwitchTest, ThePathHeadingPassesOverAndTheResetStandsTheLady) {
  Inside(hero).pathHeading = 1100;
  Inside(hero).velocity[0] = 3;
  Inside(lady).x = 250;
  Inside(lady).y = 80;
  world->SwitchCharacter(1);
  EXPECT_EQ(Inside(hero).velocity[0], 0);
  EXPECT_EQ(Inside(lady).pathHeading, 1100);
  EXPECT_EQ(Inside(lady).axisLockX, 250);
  EXPECT_EQ(Inside(lady).axisLockY, kLadyNoLock);

  Inside(lady).state = +LadyState::LEVITATE;
  Inside(lady).velocity[2] = 10485;
  Inside(lady).pathHeading = 2048;
  Inside(hero).y = -30;
  world->SwitchCharacter(1);
  EXPECT_EQ(Inside(lady).state, +LadyState::STAND);
  EXPECT_EQ(Inside(lady).velocity[2], 0);
  EXPECT_EQ(Inside(hero).pathHeading, 2048);
  EXPECT_EQ(Inside(hero).axisLockY, -30);
}

TEST_F(SwitchTest, NotInARidingLevelNorWithoutBothCharacters) {
  Inside(*world).riding = 1;
  world->SwitchCharacter(1);
  EXPECT_EQ(Inside(*world).heroControlled, 1);
  EXPECT_EQ(Inside(*world).controlled, &hero);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STEP_UP);
  EXPECT_EQ(game->SwitchBanner(), kBannerNone);
  Inside(*world).riding = 0;
  Inside(*world).companion = nullptr;
  world->SwitchCharacter(1);
  EXPECT_EQ(Inside(*world).controlled, &hero);
  EXPECT_EQ(game->SwitchBanner(), kBannerNone);
}

// --- thrown-object explosions ---------------------------------------------------------

class DetonateTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    thrown = At(1000, 1000, 20, pool);
    blastEffect = At(0, 0, 0, pool);
    Inside(*blastEffect).flags = 0;
    spare = At(0, 0, 0, pool);
    Inside(*spare).flags = 0;
    stunEffect = At(0, 0, 0, pool);
    Inside(*stunEffect).flags = 0;
    Place(LIST_PROPS, {thrown, blastEffect, spare, stunEffect});
    Inside(world).propPools[10] = 1;
    Inside(world).propPools[12] = 3;
    Inside(hero).x = 1000;
    Inside(hero).y = 600;
    Place(LIST_HERO, {&hero});
    Inside(world).hero = &hero;
  }
  void ExpectShownAtTheThrow(const CGameObject* effect) const {
    EXPECT_EQ(effect->X(), thrown->X());
    EXPECT_EQ(effect->Y(), thrown->Y());
    EXPECT_EQ(effect->Z(), thrown->Z());
    EXPECT_NE(effect->Flags() & kObjectActive, 0u);
  }

  // Thrown objects and their effects are props of list 3.
  std::deque<CProp> pool;
  CProp* thrown = nullptr;
  CProp* blastEffect = nullptr;
  CProp* spare = nullptr;
  CProp* stunEffect = nullptr;
  CActorPlayer hero;
};

TEST_F(DetonateTest, ABombBlastsAndShowsTheBlastEffect) {
  Inside(*thrown).kind = 0x4000000;
  EnemyDouble near(2, 1100, 1000);
  EnemyDouble far(2, 3000, 1000);
  Place(LIST_ACTORS, {&near, &far});
  world.DetonateProjectile(thrown);
  EXPECT_TRUE(near.IsDead());
  EXPECT_FALSE(far.IsDead());
  ExpectShownAtTheThrow(blastEffect);
  EXPECT_EQ(stunEffect->Flags() & kObjectActive, 0u);
}

TEST_F(DetonateTest, OtherThrowsStunAcrossTheLineToTheHero) {
  Inside(*thrown).kind = 2048;
  // Beyond the thrown object seen from the hero: the line crosses it.
  EnemyDouble behind(2, 1000, 1300);
  Inside(behind).aiState = +AIState::PLAY_ANIMATION;
  Place(LIST_ACTORS, {&behind});
  world.DetonateProjectile(thrown);
  EXPECT_EQ(Inside(behind).aiState, +AIState::TIMED_HOLD);
  EXPECT_EQ(Inside(behind).health, 100);  // stunned, not hurt
  ExpectShownAtTheThrow(stunEffect);
  EXPECT_EQ(stunEffect->FadeLevel(), 0x1500);
  EXPECT_EQ(blastEffect->Flags() & kObjectActive, 0u);
}

TEST_F(DetonateTest, AThrowOfTheHurtingOwnerShowsTheEffectAfterTheBlastSlot) {
  CGameObject thrower;
  Inside(thrower).kind = 256;
  thrown->owner = &thrower;
  Inside(*thrown).kind = 0x4000000;  // the owner decides, not the bomb kind
  world.DetonateProjectile(thrown);
  ExpectShownAtTheThrow(spare);
  EXPECT_EQ(spare->state, 1);
  EXPECT_EQ(blastEffect->Flags() & kObjectActive, 0u);
  EXPECT_EQ(stunEffect->Flags() & kObjectActive, 0u);
}

TEST_F(DetonateTest, TheEffectPropStartsInPropStateOne) {
  Inside(*thrown).kind = 0x4000000;
  blastEffect->state = 7;
  world.DetonateProjectile(thrown);
  EXPECT_EQ(blastEffect->state, 1);
}

TEST_F(DetonateTest, ABombBreaksTheBreakablePropsInItsBlast) {
  Inside(*thrown).kind = 0x4000000;
  CProp* crate = At(1100, 1000, 20, pool);
  Inside(*crate).kind = PROP_BREAKABLE;
  CProp* farCrate = At(4000, 1000, 20, pool);
  Inside(*farCrate).kind = PROP_BREAKABLE;
  Place(LIST_PROPS, {thrown, blastEffect, spare, stunEffect, crate, farCrate});
  world.DetonateProjectile(thrown);
  EXPECT_EQ(crate->state, PROP_BREAKING);
  EXPECT_EQ(crate->broken, 1);
  EXPECT_EQ(farCrate->state, PROP_IDLE);
  EXPECT_EQ(farCrate->broken, 0);
  world.BreakProp(-1);  // outside the list: nothing
  world.BreakProp(6);
}

TEST_F(DetonateTest, PoolIndicesOutsideTheListPlaceNothing) {
  Inside(*thrown).kind = 0x4000000;
  Inside(world).propPools[10] = 4;
  world.DetonateProjectile(thrown);
  Inside(*thrown).kind = 1;
  Inside(world).propPools[12] = -1;
  world.DetonateProjectile(thrown);
  for (const CGameObject* effect : {blastEffect, spare, stunEffect})
    EXPECT_EQ(effect->Flags() & kObjectActive, 0u);
  world.DetonateProjectile(nullptr);
}

// --- small lookups -------------------------------------------------------------------

TEST_F(ServicesTest, CuesGaugeTimerIconsAndAnimations) {
  world.PostCue(23);
  EXPECT_EQ(Inside(world).cue[0], 23);
  world.PostCue(-1);
  EXPECT_EQ(Inside(world).cue[0], -1);

  Inside(world).gaugeValue = 40;
  world.StartGaugeTimer(130);
  EXPECT_EQ(Inside(world).gaugeLimit, 130);
  EXPECT_EQ(Inside(world).gaugeValue, 0);

  for (int32_t kind : {0, 1, 9, 10, -1}) EXPECT_EQ(world.GetStatusIcon(kind), nullptr) << kind;

  CGameObject plain;
  EXPECT_EQ(GetObjectAnimation(&plain), -1);
  EXPECT_EQ(GetObjectAnimation(nullptr), -1);

  EXPECT_EQ(world.SpawnParticles(6, 0, 0, 0), -1);
  const int32_t at[3] = {0, 0, 0};
  world.DrawMarkerNodes(at, 31);  // none made: nothing to draw
}

TEST_F(ServicesTest, AlarmAndStimuliGoToTheStimulusList) {
  world.RaiseAlarm();  // no list yet: nothing happens
  world.PostStimulus(4, 1, 2, 3);
  Inside(world).stimuli = CreateStimulusList();
  ASSERT_NE(Inside(world).stimuli, nullptr);
  world.RaiseAlarm();
  EXPECT_EQ(Inside(world).stimuli->GetAlarmPercent(), 100);
  world.PostStimulus(4, 1, 2, 3);
  int32_t kind = -1, x = -1, y = -1, z = -1;
  ASSERT_EQ(Inside(world).stimuli->Count(), 1);
  Inside(world).stimuli->Get(0, &kind, &x, &y, &z);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
  GameDelete(Inside(world).stimuli);
  Inside(world).stimuli = nullptr;
}

}  // namespace

namespace {

// What the characters ask of the world about the camera and the props they
// hold and throw: the gameplay camera's heading, a held prop's own box (none
// for a prop its model gave no box), and a projectile's flight.
TEST(WorldCharacterServices, CameraHeadingHeldBoxAndProjectileFlight) {
  CWorld world;
  EXPECT_EQ(world.CameraHeading(), 0);  // no gameplay camera
  Inside(world).gameCamera = GameNew<CGameCamera>(&world);
  ASSERT_NE(Inside(world).gameCamera, nullptr);
  Inside(world).gameCamera->heading = 1536;
  EXPECT_EQ(world.CameraHeading(), 1536);
  GameDelete(Inside(world).gameCamera);
  Inside(world).gameCamera = nullptr;

  CProp prop(&world);
  int32_t box[4] = {7, 7, 7, 7};
  EXPECT_EQ(world.GetHeldObjectLocalBox(&prop, box), 0);  // no box of its own
  const int32_t own[6] = {-30, 40, -20, 25, 0, 90};
  for (int i = 0; i < 6; ++i) prop.localBox[i] = own[i];
  EXPECT_EQ(world.GetHeldObjectLocalBox(&prop, box), 1);
  EXPECT_EQ(box[0], -30);
  EXPECT_EQ(box[1], 40);
  EXPECT_EQ(box[2], -20);
  EXPECT_EQ(box[3], 25);
  CGameObject plain;
  EXPECT_EQ(world.GetHeldObjectLocalBox(&plain, box), 0);

  CGameObject launcher;
  const int32_t velocity[3] = {100, -200, 300};
  world.StartProjectile(&prop, velocity, 5, 1, 1, &launcher);
  EXPECT_EQ(prop.velocity[0], 100);
  EXPECT_EQ(prop.velocity[2], 300);
  EXPECT_EQ(prop.state, 5);
  EXPECT_EQ(prop.broken, 1);
  EXPECT_EQ(prop.gravity[2], 0);  // straight: no gravity
  EXPECT_EQ(prop.owner, &launcher);
  CProp falling(&world);
  world.StartProjectile(&falling, velocity, 4, 0, 0, nullptr);
  EXPECT_EQ(falling.gravity[2], -5242);
}

}  // namespace
