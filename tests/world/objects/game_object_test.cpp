#include "world/objects/game_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/enemy_states.h"
#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "tests/render/morph_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/library_writer.h"

namespace {

using object_test::TestEnemy;
using object_test::TestNode;
using object_test::TestWorld;

TEST(GameObject, ConstructedDefaults) {
  TestWorld world;
  CGameObject object(&world);
  EXPECT_EQ(object.Flags(), 0x81000000u);
  EXPECT_EQ(object.World(), &world);
  EXPECT_EQ(object.Scale(), 256);
  EXPECT_EQ(object.RecordIndex(), -1);
  EXPECT_EQ(object.ScriptIndex(), -1);
  EXPECT_EQ(object.KeepsOnGround(), 1);
  EXPECT_EQ(object.FadeSpeed(), 128);
  EXPECT_EQ(object.FadeLevel(), 7936);
  EXPECT_EQ(object.Awake(), 1);
  EXPECT_EQ(object.Anim(), nullptr);
  EXPECT_EQ(object.MeshPartCount(), 0);
  EXPECT_EQ(object.IsTargetable(), 1);
  EXPECT_EQ(object.AdvanceAnimation(1, 0), 0);  // nothing to step without a model
}

TEST(GameObject, ModelIdsAboveTheLibraryFail) {
  TestWorld world;
  CGameObject object(&world);
  for (int32_t id : {1000, -1, 65536}) {
    EXPECT_EQ(object.SetModel(id), -100) << id;
    EXPECT_EQ(object.MeshParts(), nullptr);
    EXPECT_EQ(object.Anim(), nullptr);
  }
  // No library loaded: the model cannot be loaded.
  EXPECT_EQ(object.SetModel(999), -101);
}

TEST(GameObject, ModelsFromTheLibrary) {
  BareGame game;
  TestDataFolder folder;
  folder.Write("objectslib.bar",
               tools::BuildObjectLibrary({{5, tools::BuildMorphModelEntry(morph_test::OneTriangle(1))},
                                          {6, tools::BuildMorphModelEntry(morph_test::OneTriangle(3))},
                                          {7, tools::NoModelEntry()}}));
  CObjectLibrary& library = Inside(*game.game->World()).objectLibrary;
  ASSERT_EQ(library.LoadIndex(), 0);
  TestWorld world;
  world.library = &library;
  {
    CGameObject still(&world);
    ASSERT_EQ(still.SetModel(5), 0);
    ASSERT_EQ(still.MeshPartCount(), 1);
    EXPECT_EQ(still.MeshParts()[0]->mesh, library.GetMeshesById(5));
    EXPECT_EQ(still.Anim(), nullptr);  // one frame: posed once, no instance kept

    CGameObject moving(&world);
    ASSERT_EQ(moving.SetModel(6), 0);
    ASSERT_NE(moving.Anim(), nullptr);
    EXPECT_EQ(moving.MeshParts()[0]->anim, moving.Anim());
    EXPECT_EQ(moving.Anim()->animation, 0);
    EXPECT_EQ(moving.Anim()->flags, 17);

    // A new model replaces the old; an unloadable one leaves none.
    ASSERT_EQ(moving.SetModel(5), 0);
    EXPECT_EQ(moving.Anim(), nullptr);
    EXPECT_EQ(moving.SetModel(7), -101);
    EXPECT_EQ(moving.MeshPartCount(), 0);
    EXPECT_EQ(moving.MeshParts(), nullptr);

    // Out of memory on the way: the part array (-1), then the part (-4);
    // what was made stays until the next model or the end of the object,
    // and nothing leaks.
    const int expected[] = {-1, -4};
    for (int n = 0; n < 12; ++n) {
      CGameObject starved(&world);
      GameAllocFailAfter(n);
      const int result = starved.SetModel(6);
      GameAllocFailAfter(-1);
      if (n < 2) EXPECT_EQ(result, expected[n]) << n;
      EXPECT_TRUE(result == 0 || result == -1 || result == -4 || result == -5 || result == -102)
          << n << ": " << result;
      if (n == 1) EXPECT_EQ(starved.MeshPartCount(), 1);
    }
  }
  library.Destroy();
  CDataStream::FreeSharedBuffers();
}

// The sample skeletal model's animation 0 has three key frames with root
// positions (0, -3, 100), (10, -6, 101), (20, -9, 102); a step is 930 (the
// normal time scale), and the root is interpolated linearly in 1/1024.
TEST(GameObject, RootMotionAccumulates) {
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteSkeletalEntry(skeletal_test::SampleModel()));
  ASSERT_NE(model, nullptr);
  {
    CGameObject object;
    Inside(object).anim = CreateAnimInstance(model);
    ASSERT_NE(object.Anim(), nullptr);
    ASSERT_EQ(GetAnimationStep(), 930);
    object.SetAnimation(0, 17);
    const int32_t start[3] = {0, -3, 100};
    EXPECT_TRUE(std::equal(start, start + 3, object.RootDelta()));
    EXPECT_TRUE(std::equal(start, start + 3, object.RootTotal()));

    // time 930: (9, -6, 100); time 1860: (18, -9, 101); time 2790 wraps to
    // 742: the way to the end (2, 0, 1) plus from the start (7, -3, 0).
    struct Step {
      int32_t delta[3];
      int32_t total[3];
      int result;
    };
    const Step steps[] = {
        {{9, -3, 0}, {9, -6, 100}, 0}, {{9, -3, 1}, {18, -9, 101}, 0}, {{9, -3, 1}, {27, -12, 102}, 1}};
    for (const Step& s : steps) {
      EXPECT_EQ(object.AdvanceAnimation(1, 1), s.result);
      EXPECT_TRUE(std::equal(s.delta, s.delta + 3, object.RootDelta()))
          << object.RootDelta()[0] << "," << object.RootDelta()[1] << "," << object.RootDelta()[2];
      EXPECT_TRUE(std::equal(s.total, s.total + 3, object.RootTotal()))
          << object.RootTotal()[0] << "," << object.RootTotal()[1] << "," << object.RootTotal()[2];
    }
    EXPECT_EQ(object.Anim()->applyRootOffset, 1);  // the caller's root-motion flag
    EXPECT_EQ(object.GetRootOffsetX(0), 0);        // animation 0 reports no offset unless asked
    EXPECT_EQ(object.GetRootOffsetX(1), 7);
    EXPECT_EQ(object.GetRootOffsetY(1), -6);
  }
  DestroyModel(model);
  CDataStream::FreeSharedBuffers();
}

// The sample model with animations 3 to 17 added, each of three key frames
// over root keys 3, 4 and 5: (30, -12, 103), (40, -15, 104), (50, -18, 105).
// Animation 17 carries the body away; 16 does not.
TEST(GameObject, RootMotionAnimationsCountTheirFirstFrameIn) {
  tools::SkelModelDesc desc = skeletal_test::SampleModel();
  for (int a = 3; a <= 17; ++a) {
    desc.animations.push_back({0, 300, 3, 3, -1});
    std::vector<std::vector<tools::Quat4>> frames(3);
    for (int f = 0; f < 3; ++f) {
      for (int b = 1; b < 6; ++b) frames[f].push_back(skeletal_test::BoneKey(a, b, f));
    }
    desc.nodes[0].keys.push_back(tools::CompressBoneKeys(frames));
  }
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteSkeletalEntry(desc));
  ASSERT_NE(model, nullptr);
  {
    CGameObject object;
    Inside(object).anim = CreateAnimInstance(model);
    ASSERT_NE(object.Anim(), nullptr);
    struct Row {
      int32_t animation, flags;
      int32_t root[3];
    };
    const Row rows[] = {
        {16, 17, {30, -12, 103}},  // the root where the animation starts
        {17, 17, {60, -24, 206}},  // ... and once more its first frame
        {16, 2, {40, -15, 104}},   // backward from the second-to-last frame
        {17, 2, {70, -27, 207}},   // ... plus the first frame
    };
    for (const Row& r : rows) {
      object.SetAnimation(r.animation, r.flags);
      EXPECT_TRUE(std::equal(r.root, r.root + 3, object.RootDelta()))
          << r.animation << "/" << r.flags << ": " << object.RootDelta()[0] << "," << object.RootDelta()[1]
          << "," << object.RootDelta()[2];
      EXPECT_TRUE(std::equal(r.root, r.root + 3, object.RootTotal())) << r.animation << "/" << r.flags;
    }
  }
  DestroyModel(model);
  CDataStream::FreeSharedBuffers();
}

TEST(GameObject, RotationsOfVectorsAndRootOffsets) {
  int32_t v[2] = {100, 0};
  RotateVector2D(v, 1024);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], 100);
  RotateVector2D(v, 2048);
  EXPECT_EQ(v[0], 0);
  EXPECT_EQ(v[1], -100);

  CGameObject object;
  Inside(object).rootTotal[0] = 1600;  // 100 level units in the root's sixteenths
  int32_t x = 0, y = 0;
  object.GetRotatedRootOffset(&x, &y, 0, 32);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 0);
  object.GetRotatedRootOffset(&x, &y, 1024, 64);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 200);
  // A root far out does not wrap: 4,000,000 sixteenths are 250,000 units.
  RotateScaleOffset(&x, &y, 0, 4000000, 0, 32);
  EXPECT_EQ(x, 250000);

  Inside(object).x = 50;
  Inside(object).y = 50;
  object.FaceTowards(150, 50);  // toward +x
  EXPECT_EQ(object.Heading(), 1024);
  object.FaceTowards(50, -50);  // toward -y
  EXPECT_EQ(object.Heading(), 0);
}

TEST(GameObject, PointAndRayTests) {
  CGameObject object;
  Inside(object).x = 100;
  const int32_t inside[3] = {170, 70, 5000};  // z is not tested
  const int32_t corner[3] = {180, 80, 0};
  EXPECT_EQ(object.ContainsPoint(inside, 100), 1);
  EXPECT_EQ(object.ContainsPoint(corner, 100), 0);

  const int32_t origin[3] = {0, 0, 0};
  const int32_t along[3] = {4096, 0, 0};
  const int32_t none[3] = {0, 0, 0};
  const int32_t side[3] = {0, 20, 0};
  EXPECT_EQ(object.RayDistance(origin, along, none, 10), 10000);
  EXPECT_EQ(object.RayDistance(origin, along, side, 10), -1);
  EXPECT_EQ(object.RayDistance(origin, along, side, 20), 10400);
}

TEST(GameObject, SnapToGroundProbesFromAbove) {
  TestWorld world;
  world.floor = -40;
  CGameObject object(&world);
  Inside(object).z = 20;
  object.SnapToGround();
  EXPECT_EQ(object.Z(), -40);
  EXPECT_EQ(world.floorProbeZ, 200);
  Inside(object).snapToGround = 0;
  world.floor = 7;
  object.SnapToGround();
  EXPECT_EQ(object.Z(), -40);
}

// The probe's -10 m answer (-1000) is no floor: the object keeps its height
// instead of standing 10 m below the level.
TEST(GameObject, SnapToGroundOverNoFloorStaysPut) {
  TestWorld world;
  world.floor = -1000;
  CGameObject object(&world);
  Inside(object).z = 250;
  object.SnapToGround();
  EXPECT_EQ(object.Z(), 250);
}

// --- FindNearest -------------------------------------------------------------

// An object straight along +x from the searcher (heading 1024) is found with
// heading 1024 - turn; the turn is rounded down to a multiple of 256 before
// it is compared with the cone.
TEST(FindNearest, ConeRounding) {
  struct Row {
    int32_t turn;
    int32_t cone;
    bool found;
  };
  const Row rows[] = {
      {0, 0, true},         {255, 0, true},      {256, 0, false},     {256, 256, true},   {-1, 0, false},
      {-1, 255, false},     {-1, 256, true},     {-256, 256, true},   {-257, 256, false}, {-257, 512, true},
      {-2000, 1000, false}, {-2000, 2048, true}, {2048, 2047, false}, {2048, 4000, true},
  };
  TestWorld world;
  CGameObject* searcher = world.Add(LIST_PROPS, 0, 0, 0);
  CGameObject* target = world.Add(LIST_PROPS, 100, 0, 0);
  const int32_t pos[3] = {0, 0, 0};
  for (const Row& r : rows) {
    EXPECT_EQ(searcher->FindNearest(pos, (1024 - r.turn) & 4095, LIST_PROPS, -1, 500, r.cone, 50, 1),
              r.found ? target : nullptr)
        << "turn " << r.turn << " cone " << r.cone;
  }
}

TEST(FindNearest, FirstOrNearestInListOrder) {
  TestWorld world;
  CGameObject* searcher = world.Add(LIST_PROPS, 0, 0, 0);
  CGameObject* far = world.Add(LIST_PROPS, 300, 0, 0);
  CGameObject* nearA = world.Add(LIST_PROPS, 0, 100, 0);
  CGameObject* nearB = world.Add(LIST_PROPS, -100, 0, 0);
  EXPECT_EQ(searcher->FindNearestFromSelf(LIST_PROPS, -1, 1000, 2048, 10, 0), far);
  EXPECT_EQ(searcher->FindNearestFromSelf(LIST_PROPS, -1, 1000, 2048, 10, 1), nearA);  // the earlier of a tie
  Inside(*nearA).flags &= ~kObjectActive;
  EXPECT_EQ(searcher->FindNearestFromSelf(LIST_PROPS, -1, 1000, 2048, 10, 1), nearB);
  Inside(*nearB).flags |= kObjectBroken;
  EXPECT_EQ(searcher->FindNearestFromSelf(LIST_PROPS, -1, 1000, 2048, 10, 1), far);
  // The searcher never finds itself; an empty or unknown list finds nothing.
  EXPECT_EQ(searcher->FindNearestFromSelf(LIST_ROPES, -1, 1000, 2048, 10, 1), nullptr);
  EXPECT_EQ(searcher->FindNearestFromSelf(40, -1, 1000, 2048, 10, 1), nullptr);
  CGameObject lonely;
  EXPECT_EQ(lonely.FindNearestFromSelf(LIST_PROPS, -1, 1000, 2048, 10, 1), nullptr);  // no world
}

TEST(FindNearest, RangeIsACircleAndAHeight) {
  TestWorld world;
  CGameObject* searcher = world.Add(LIST_ROPES, 0, 0, 0);
  CGameObject* corner = world.Add(LIST_PROPS, 70, 70, 0);
  const int32_t pos[3] = {0, 0, 0};
  EXPECT_EQ(searcher->FindNearest(pos, 0, LIST_PROPS, -1, 100, 2048, 0, 1), corner);  // 9800 <= 10000
  Inside(*corner).x = Inside(*corner).y = 80;                                         // 12800 > 10000
  EXPECT_EQ(searcher->FindNearest(pos, 0, LIST_PROPS, -1, 100, 2048, 0, 1), nullptr);
  Inside(*corner).x = Inside(*corner).y = 0;
  Inside(*corner).z = 51;
  EXPECT_EQ(searcher->FindNearest(pos, 0, LIST_PROPS, -1, 100, 2048, 50, 1), nullptr);
  Inside(*corner).z = -50;
  EXPECT_EQ(searcher->FindNearest(pos, 0, LIST_PROPS, -1, 100, 2048, 50, 1), corner);
  // Level-sized distances: 50,000 squared passes 2^31.
  Inside(*corner).x = 50000;
  Inside(*corner).z = 0;
  EXPECT_EQ(searcher->FindNearest(pos, 0, LIST_PROPS, -1, 60000, 2048, 50, 1), corner);
  EXPECT_EQ(searcher->FindNearest(pos, 0, LIST_PROPS, -1, 49999, 2048, 50, 1), nullptr);
}

TEST(FindNearest, Filters) {
  TestWorld world;
  CGameObject* searcher = world.Add(LIST_ROPES, 0, 0, 0);
  CGameObject* chest = world.Add(LIST_PROPS, 10, 0, 0, 1);
  CGameObject* lever = world.Add(LIST_PROPS, 20, 0, 0, 512);
  TestEnemy* dead = world.AddEnemy(5, 0, 0, 6);
  dead->dead = true;
  TestEnemy* guard = world.AddEnemy(30, 0, 0, 4);
  CGameObject* rope = world.Add(LIST_ROPES, 40, 0, 0, 9);
  const int32_t pos[3] = {0, 0, 0};
  auto find = [&](int32_t list, int32_t filter) {
    return searcher->FindNearest(pos, 0, list, filter, 100, 2048, 10, 1);
  };
  EXPECT_EQ(find(LIST_PROPS, 512), lever);  // props: the kind itself
  EXPECT_EQ(find(LIST_PROPS, 513), nullptr);
  EXPECT_EQ(find(LIST_ACTORS, 2), nullptr);  // actors: a shared kind bit; the dead one is skipped
  EXPECT_EQ(find(LIST_ACTORS, 6), guard);
  EXPECT_EQ(find(LIST_ROPES, 12345), rope);  // other lists: any kind
  EXPECT_EQ(find(LIST_PROPS, 100), nullptr);
  Inside(*lever).scriptMark = 1;
  EXPECT_EQ(find(LIST_PROPS, 100), lever);
  Inside(*chest).flags |= kObjectSelect101;
  EXPECT_EQ(find(LIST_PROPS, 101), chest);
  EXPECT_EQ(find(LIST_ACTORS, 102), nullptr);
  Inside(*dead).flags |= kObjectSelect102;
  EXPECT_EQ(find(LIST_ACTORS, 102), dead);  // filter 102 keeps the dead
}

// --- blasts ------------------------------------------------------------------

TEST(BlastArea, BreaksBombablePropsAndHurtsEnemies) {
  TestWorld world;
  CGameObject* bomb = world.Add(LIST_PROPS, 0, 0, 0, 0x10);
  world.Add(LIST_PROPS, 100, 0, 0, 0x400000);                                     // 1: breaks
  world.Add(LIST_PROPS, 0, 100, 0, 0x8000000);                                    // 2: breaks
  Inside(*world.Add(LIST_PROPS, 0, -100, 0, 0x40000000)).flags |= kObjectBroken;  // 3: already broken
  world.Add(LIST_PROPS, 100, 0, 0, 0x200000);                                     // 4: not bombable
  world.Add(LIST_PROPS, 900, 0, 0, 0x400000);                                     // 5: out of range
  world.Add(LIST_PROPS, 0, 0, 300, 0x400000);                                     // 6: too high
  Inside(*world.Add(LIST_PROPS, 50, 0, 0, 0x400000)).flags &= ~kObjectActive;     // 7: inactive
  std::vector<TestEnemy*> enemies;
  for (uint32_t kind : {2u, 16u, 32u, 64u, 128u, 1024u, 48u, 0x8000u})
    enemies.push_back(world.AddEnemy(50, 50, 0, kind));
  TestEnemy* immune = world.AddEnemy(0, 50, 0);
  Inside(*immune).flags |= kObjectBlastImmune;
  TestEnemy* away = world.AddEnemy(0, 600, 0);

  bomb->BlastArea(500, 200);
  EXPECT_EQ(world.broken, (std::vector<int32_t>{1, 2}));
  const int32_t expected[] = {1000, 0, 0, 0, 0, 0, 1000, 1000};  // kind 48 is not one of the five
  for (size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i]->damage, expected[i]) << i;
  EXPECT_EQ(enemies[0]->lastDamageType, kDamageExplosion);
  EXPECT_EQ(immune->damage, 0);
  EXPECT_EQ(away->damage, 0);
  EXPECT_EQ(world.alarms, 3);
}

// The box of the stun is x within +-250 and y within +-65 of the object.
TEST(StunActorsAcross, LineThroughHeroAndEnemyCrossesTheBox) {
  struct Row {
    int32_t hx, hy, ax, ay;
    bool stunned;
    const char* what;
  };
  const Row rows[] = {
      {0, -500, 0, 500, true, "vertical line through the box"},
      {-1000, 0, 1000, 0, true, "horizontal line through the box"},
      {-1000, 65, 1000, 65, true, "along the top edge"},
      {-1000, 66, 1000, 66, false, "both above"},
      {-300, 0, 0, 400, false, "a line passing the top left corner outside"},
      {-300, 0, 0, 390, true, "a line touching the top left corner"},
      {-300, 0, 0, 300, true, "a line crossing the left edge"},
      {0, 10, 900, 900, true, "hero inside the box"},
      {-400, -300, -300, -400, false, "both left and below"},
      {400, 0, 400, 0, false, "hero and enemy on one spot outside"},
      {0, 10, 0, 10, true, "hero and enemy on one spot inside"},
      {-260, -1000, -260, 1000, false, "vertical line beside the box"},
      {-250, -1000, -250, 1000, true, "vertical line along the left edge"},
  };
  for (const Row& r : rows) {
    TestWorld world;
    CGameObject* hero = world.Add(LIST_HERO, r.hx, r.hy, 0);
    (void)hero;
    CGameObject* blast = world.Add(LIST_PROPS, 0, 0, 0);
    TestEnemy* enemy = world.AddEnemy(r.ax, r.ay, 0);
    enemy->aiState = +AIState::WALK_ON_BOX;
    blast->StunActorsAcross(5000, 100);
    EXPECT_EQ(enemy->aiState == +AIState::TIMED_HOLD, r.stunned) << r.what;
    if (r.stunned) {
      EXPECT_EQ(enemy->previousAIState, +AIState::WALK_ON_BOX) << r.what;
      EXPECT_EQ(enemy->motionCleared, 1);
      EXPECT_EQ(enemy->animation, 304);
      EXPECT_EQ(enemy->animationFlags, 17);
      EXPECT_EQ(enemy->stun[0], 0);
      EXPECT_EQ(enemy->stun[1], 168);
    } else {
      EXPECT_EQ(enemy->motionCleared, 0) << r.what;
    }
  }
}

TEST(StunActorsAcross, SkipsTheProofTheFarAndWithoutAHero) {
  TestWorld world;
  CGameObject* blast = world.Add(LIST_PROPS, 0, 0, 0);
  TestEnemy* proof = world.AddEnemy(0, 300, 0, 64);
  TestEnemy* immune = world.AddEnemy(0, 300, 0);
  Inside(*immune).flags |= kObjectBlastImmune;
  TestEnemy* far = world.AddEnemy(0, 3000, 0);
  TestEnemy* high = world.AddEnemy(0, 300, 500);
  blast->StunActorsAcross(1000, 100);  // no hero: nothing happens
  world.Add(LIST_HERO, 0, -300, 0);
  blast->StunActorsAcross(1000, 100);
  for (TestEnemy* e : {proof, immune, far, high}) EXPECT_EQ(e->motionCleared, 0);
}

// --- waypoints ---------------------------------------------------------------

// 0 - 1 - 3 - 5 - 6, with 0 - 2 - 3 through a disabled node, 3 - 4 - 6
// through a node of a type that is not walked, 7 alone, and a link of node 1
// past the records.
std::vector<TestNode> Graph() {
  std::vector<TestNode> n(8);
  n[0].links = {1, 2};
  n[1].links = {0, 99, -5, 3};
  n[2].flags = kRecordDisabled;
  n[2].links = {0, 3};
  n[3].type = 2;
  n[3].links = {1, 2, 4, 5};
  n[4].type = 5;
  n[4].links = {3, 6};
  n[5].type = 15;
  n[5].links = {3, 6};
  n[6].type = 16;
  n[6].links = {4, 5};
  return n;
}

TEST(Waypoints, PathStepTakesTheFirstStepOfAShortestWalkablePath) {
  struct Row {
    int32_t from, home, step;
  };
  const Row rows[] = {
      {0, 3, 1},  {0, 1, 1},   {0, 6, 1},  {3, 6, 5},  {6, 0, 5},   {0, 7, -1},
      {3, 3, -1}, {-1, 3, -1}, {0, 4, -1}, {0, 2, -1}, {40, 3, -1}, {0, 40, -1},
  };
  TestWorld world;
  world.SetNodes(Graph());
  CGameObject walker(&world);
  for (const Row& r : rows) {
    Inside(walker).homeNode = r.home;
    EXPECT_EQ(walker.PathStep(r.from), r.step) << r.from << " to " << r.home;
    ASSERT_EQ(world.scratch.capacity, 8);
    EXPECT_TRUE(
        std::all_of(world.scratch.visited, world.scratch.visited + 8, [](uint8_t v) { return v == 0; }));
  }
}

TEST(Waypoints, ReserveNodesAndSlots) {
  TestWorld world;
  std::vector<TestNode> nodes = Graph();
  RecordSlot free{10, 20, 0, 0, kNoOccupant, 0, 0};
  RecordSlot taken{30, 40, 0, kSlotOccupied, 9, 0, 0};
  nodes[5].x = 500;
  nodes[5].z = 77;
  nodes[5].slots = {taken, free};
  nodes[6].slots = {taken};
  world.SetNodes(nodes);
  CGameObject walker(&world);
  Inside(walker).listIndex = 4;

  // A node without slots: occupied by the walker.
  EXPECT_EQ(walker.ReserveNode(1), -1);
  EXPECT_EQ(walker.HomeNode(), 1);
  EXPECT_EQ(walker.Slot(), -1);
  EXPECT_NE(world.records[1].flags & kRecordOccupied, 0u);
  EXPECT_EQ(world.records[1].propIndex, 4);

  // A slot of node 5: the old node is released and the way there begins.
  EXPECT_EQ(walker.ReserveNode(5), 1);
  EXPECT_EQ(world.records[1].flags & kRecordOccupied, 0u);
  EXPECT_EQ(static_cast<uint16_t>(world.records[1].propIndex), kNoOccupant);
  EXPECT_EQ(walker.HomeNode(), 5);
  EXPECT_EQ(walker.Slot(), 1);
  EXPECT_EQ(walker.NextNode(), 3);  // from 1 toward 5
  EXPECT_EQ(world.records[5].slots[1].occupant, 4);
  EXPECT_NE(world.records[5].slots[1].flags & kSlotOccupied, 0);
  int32_t x = 0, y = 0, z = 0;
  walker.GetNodePosition(&x, &y, &z);  // node 3 has no slots
  EXPECT_EQ(x, 0);
  Inside(walker).nextNode = -1;
  walker.GetNodePosition(&x, &y, &z);  // home: its slot's place and its height
  EXPECT_EQ(walker.NextNode(), 5);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(z, 77);

  // All slots of node 6 are taken: nothing changes.
  EXPECT_EQ(walker.ReserveNode(6), 1);
  EXPECT_EQ(walker.HomeNode(), 5);
  EXPECT_EQ(world.records[6].slots[0].occupant, 9);

  // Node 5's neighbours with a free slot: none (3 has no slots, 6 is full).
  EXPECT_EQ(walker.FindFreeNeighbourNode(), -1);
  world.records[6].slots[0].flags = 0;
  EXPECT_EQ(walker.FindFreeNeighbourNode(), 6);
  world.records[6].flags |= kRecordDisabled;
  EXPECT_EQ(walker.FindFreeNeighbourNode(), -1);

  // Out of range: nothing happens.
  EXPECT_EQ(walker.ReserveNode(50), -1);
  EXPECT_EQ(walker.HomeNode(), 5);
  Inside(walker).homeNode = Inside(walker).nextNode = -1;
  walker.GetNodePosition(&x, &y, &z);
  EXPECT_EQ(x + y + z, 0);
}

// An object that has reserved nothing yet frees no one else's slot or node.
TEST(Waypoints, AFirstReservationLeavesOthersAlone) {
  TestWorld world;
  std::vector<TestNode> nodes = Graph();
  nodes[0].slots = {RecordSlot{10, 20, 0, kSlotOccupied, 9, 0, 0}};
  nodes[5].slots = {RecordSlot{30, 40, 0, 0, kNoOccupant, 0, 0}};
  world.SetNodes(nodes);
  world.records[1].flags |= kRecordOccupied;
  world.records[1].propIndex = 9;
  CGameObject walker(&world);  // home node 0, slot 0: nothing of its own
  Inside(walker).listIndex = 4;
  EXPECT_EQ(walker.ReserveNode(5), 0);
  EXPECT_EQ(world.records[0].slots[0].occupant, 9);
  EXPECT_NE(world.records[0].slots[0].flags & kSlotOccupied, 0);
  Inside(walker).slot = -1;
  Inside(walker).homeNode = 1;  // as if node 1 were its own
  EXPECT_EQ(walker.ReserveNode(3), -1);
  EXPECT_EQ(world.records[1].propIndex, 9);
  EXPECT_NE(world.records[1].flags & kRecordOccupied, 0u);
}

TEST(Waypoints, ARecordFlagDisablesTheObject) {
  TestWorld world;
  world.SetNodes(Graph());
  CGameObject object(&world);
  EXPECT_EQ(object.IsEnabled(), 1);  // no record
  Inside(object).recordIndex = 2;
  EXPECT_EQ(object.IsEnabled(), 0);
  Inside(object).recordIndex = 1;
  EXPECT_EQ(object.IsEnabled(), 1);
}

}  // namespace
