// Explosions: the falling object's height, the burst's falloff with distance
// and its height band, the three slots, and slots whose nodes are missing.
#include "world/effects/explosion.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/game/game.h"
#include "render/model_node.h"
#include "tests/world/effects/effects_test_world.h"
#include "world/game_context.h"

namespace {

using effects_test::EffectsWorld;

constexpr int16_t kBlastTriangle[9] = {-40, 0, 0, 40, 0, 0, 0, 0, 60};

// R = 400, damage 50: at distance 0 the whole damage (500 x 50 / 400 = 62 is
// capped); at R - 1 = 399, 101 x 50 / 400 = 12; at 200, 300 x 50 / 400 = 37;
// at R and beyond (also in the box's corner) nothing.
TEST(ExplosionDamage, FallsOffWithDistanceWithinTheRadius) {
  struct Case {
    int64_t dx, dy;
    int32_t amount;
  } cases[] = {{0, 0, 50},  {399, 0, 12}, {0, -399, 12}, {200, 0, 37},  {-120, 160, 37},
               {400, 0, 0}, {0, 401, 0},  {283, 283, 0}, {282, 282, 12}};
  for (const Case& c : cases)
    EXPECT_EQ(ExplosionDamageAt(c.dx, c.dy, 400, 50), c.amount) << c.dx << " " << c.dy;
  // A radius beyond what 32-bit squares hold still measures the distance.
  EXPECT_EQ(ExplosionDamageAt(99999, 0, 100000, 1000), 1000 * 101 / 100000);
  EXPECT_EQ(ExplosionDamageAt(0, 0, 0, 50), 0);
}

class ExplosionTest : public LibraryStage {
 protected:
  ExplosionTest() {
    game_.game->Context()->timeScale = 930;  // normal speed: animations advance
    Boot({{160, effects_test::StripTexture(0x001F, 0x7C00)}},
         {{29, effects_test::TriangleModel(160, 4, kBlastTriangle)},
          {52, effects_test::TriangleModel(160, 3, kBlastTriangle)}});
    scene.floor = 490;  // ground 500
    for (auto& e : slots) e = GameNew<CExplosion>(&scene, 0);
  }
  ~ExplosionTest() override { FreeExplosions(slots); }

  EffectsWorld scene;
  CExplosion* slots[kExplosionSlots] = {};
};

// T = 10: the object shows below 10 x 70 / 100 = 7 frames left, at ground +
// n x 1000 / 3; it bursts at 0 at the ground, then the burst plays out.
TEST_F(ExplosionTest, TheObjectFallsInItsLastThirtyPercentAndBurstsOnTheGround) {
  CExplosion* e = slots[0];
  ASSERT_EQ(e->initResult, 0);
  ASSERT_TRUE(e->Start(100, 200, 10, 50, 400));
  EXPECT_EQ(scene.floorProbeZ, 5000);  // probed from 50 world units up
  EXPECT_EQ(e->ground, 500);
  const int32_t heights[9] = {500, 500, 500, 2500, 2166, 1833, 1500, 1166, 833};
  for (int k = 0; k < 9; ++k) {
    e->Update();
    EXPECT_EQ(e->countdown, 9 - k);
    EXPECT_EQ(e->z, heights[k]) << k;
  }
  EXPECT_TRUE(scene.sounds.empty());
  e->Update();
  EXPECT_EQ(e->countdown, 0);
  EXPECT_EQ(e->z, 500);
  EXPECT_EQ(scene.sounds, std::vector<int32_t>{-154});
  int updates = 1;
  while (e->active && updates < 1000) {
    e->Update();
    ++updates;
  }
  EXPECT_GT(updates, 1);
  EXPECT_EQ(e->active, 0);
}

// The burst (at 500) hurts a character whose feet lie strictly between 230
// and 590: 500 must lie within (z - 90, z + 270).
TEST_F(ExplosionTest, OnlyCharactersInTheHeightBandAreHurt) {
  struct Case {
    int32_t z;
    bool hurt;
  } cases[] = {{230, false}, {231, true}, {500, true}, {589, true}, {590, false}};
  for (const Case& c : cases) {
    EffectsWorld w;
    w.floor = 490;
    w.PlaceHero(100, 200, c.z);
    object_test::TestEnemy* enemy = w.AddEnemy(100, 200, c.z);
    CExplosion e(&w, 0);
    ASSERT_TRUE(e.Start(100, 200, 1, 50, 400));
    e.Update();
    EXPECT_EQ(w.heroTarget.amounts.size(), c.hurt ? 1u : 0u) << c.z;
    EXPECT_EQ(enemy->damage, c.hurt ? 50 : 0) << c.z;
  }
}

// The hero takes the amount as harm of type 4, each enemy of the actor list
// takes it as type 5.
TEST_F(ExplosionTest, TheHeroAndTheEnemiesTakeTheirFalloff) {
  scene.PlaceHero(100 + 399, 200, 500);
  object_test::TestEnemy* near = scene.AddEnemy(100, 200 + 200, 480);
  object_test::TestEnemy* far = scene.AddEnemy(100 + 400, 200, 500);
  ASSERT_TRUE(slots[0]->Start(100, 200, 1, 50, 400));
  slots[0]->Update();
  EXPECT_EQ(scene.heroTarget.amounts, std::vector<int32_t>{12});
  EXPECT_EQ(scene.heroTarget.types, std::vector<int32_t>{4});
  EXPECT_EQ(near->damage, 37);
  EXPECT_EQ(near->lastDamageType, 5);
  EXPECT_EQ(far->damage, 0);
}

// No frames would divide the fall by zero: it counts as one frame.
TEST_F(ExplosionTest, AnExplosionOfNoFramesBurstsAtTheFirstUpdate) {
  scene.PlaceHero(100, 200, 500);
  ASSERT_TRUE(slots[0]->Start(100, 200, 0, 20, 300));
  EXPECT_EQ(slots[0]->total, 1);
  slots[0]->Update();
  EXPECT_EQ(scene.heroTarget.amounts, std::vector<int32_t>{20});
}

// The first inactive slot starts; with all three running nothing does; a slot
// whose nodes could not be made never starts and the next one serves.
TEST_F(ExplosionTest, ExplosionsTakeTheFirstFreeSlotAndOnesWithoutNodesNeverStart) {
  EXPECT_EQ(StartFirstFreeExplosion(slots, 0, 0, 5, 1, 1), 0);
  EXPECT_EQ(StartFirstFreeExplosion(slots, 0, 0, 5, 1, 1), 1);
  EXPECT_EQ(StartFirstFreeExplosion(slots, 0, 0, 5, 1, 1), 2);
  EXPECT_EQ(StartFirstFreeExplosion(slots, 0, 0, 5, 1, 1), -1);

  FreeExplosions(slots);
  GameAllocFailAfter(0);  // the first slot's burst node
  slots[0] = new CExplosion(&scene, 0);
  GameAllocFailAfter(-1);
  EXPECT_EQ(slots[0]->initResult, -1);
  slots[2] = GameNew<CExplosion>(&scene, 2);
  EXPECT_FALSE(slots[0]->Start(0, 0, 5, 1, 1));
  EXPECT_EQ(slots[0]->active, 0);
  slots[0]->Update();  // an explosion that never started does nothing
  slots[0]->Render(&ctx_.r);
  EXPECT_EQ(StartFirstFreeExplosion(slots, 0, 0, 5, 1, 1), 2);
  delete slots[0];
  slots[0] = nullptr;
}

// A model that does not load: -2, and the slot never starts.
TEST(ExplosionSlots, AMissingModelLeavesTheExplosionUnstartable) {
  EffectsWorld w;
  CExplosion missing(&w, 2);
  EXPECT_EQ(missing.initResult, -2);
  EXPECT_FALSE(missing.Start(0, 0, 3, 1, 1));
  missing.Update();
  EXPECT_EQ(missing.active, 0);
}

}  // namespace
