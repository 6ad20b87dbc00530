// The enemy's ranged attacks: the lob of a pooled prop (its start speeds),
// the bowman's aim on the hero with its lead, and the heavy projectile at the
// world's throw target or at the aimed point, with its trail.
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "actors/hero/hero_states.h"
#include "render/fixed_math.h"
#include "tests/actors/enemies/sight_world.h"
#include "tests/support/character_test_access.h"

namespace {

using sight_test::kGeneralPoolFirst;
using sight_test::kHeavyPoolFirst;
using sight_test::SightWorld;

class EnemyThrowing : public ::testing::Test {
 protected:
  SightWorld world;
};

TEST_F(EnemyThrowing, ALobTenMetresAwayAtTheSameHeightStartsAtAMetreAFrameAnd52420Up) {
  // Without a model the hand is at the feet.
  // 1000 along x and 25 along y: the game's root of 1,000,625 (table
  // entries 244 and 245, 15995 and 16028, a fraction of 1201/4096) is 1000,
  // 10 m.
  CActorHuman& e = *world.AddHuman(100, 200, 50);
  const int32_t point[3] = {1100, 225, 50};
  CGameObject* thrown = e.ThrowProjectile(point);
  CProp* prop = world.Prop(kGeneralPoolFirst);
  ASSERT_EQ(thrown, prop);
  EXPECT_EQ(prop->velocity[2], 52420);  // 10 x 0.08 in 16.16
  // A metre a frame along its heading, just past +x toward +y.
  EXPECT_GT(prop->Heading(), 1024);
  EXPECT_LT(prop->Heading(), 1040);
  EXPECT_EQ(prop->velocity[0], 16 * Sin(prop->Heading()));
  EXPECT_EQ(prop->velocity[1], -16 * Cos(prop->Heading()));
  EXPECT_EQ(prop->X(), 100);
  EXPECT_EQ(prop->Y(), 200);
  EXPECT_EQ(prop->Z(), 50);
  EXPECT_EQ(prop->pos16[0], kMetre);
  EXPECT_EQ(prop->pos16[1], 2 * kMetre);
  EXPECT_EQ(prop->pos16[2], kMetre / 2);
  EXPECT_EQ(prop->state, PROP_FLYING);
  EXPECT_NE(prop->Flags() & kObjectActive, 0u);
  EXPECT_EQ(prop->owner, &e);
  // The game's first draw from its seed is 381: no spin.
  EXPECT_EQ(world.draws, (std::vector<human_test::Draw>{{0, 1000, 381}}));
  EXPECT_EQ(prop->broken, 0);
}

TEST_F(EnemyThrowing, TheLobFliesTowardThePointAndRisesByItsHeightAndDistance) {
  struct Case {
    int32_t px, py, pz;
    int32_t vx, vy, vz, heading;
  };
  // The game's root of 1,000,000 is 999 (entries 15995 and 16028, a
  // fraction of 576/4096): 654,704 in 16.16, whose rise is 52,367; that of
  // 4,000,000 is 2000 (entries 976 and 977, 31991 and 32007, 2304/4096).
  const Case cases[] = {
      {1000, 0, 0, kMetre, 0, 52367, 1024},
      {0, 1000, 0, 0, kMetre, 52367, 2048},
      {0, -1000, 0, 0, -kMetre, 52367, 0},
      {-1000, 0, 0, -kMetre, 0, 52367, 3072},
      {1000, 0, 200, kMetre, 0, 13120 + 52367, 1024},    // 2 m up: 131,072 / 654,704 more
      {1000, 0, -200, kMetre, 0, -13120 + 52367, 1024},  // 2 m down: toward zero
      {2000, 0, 0, kMetre, 0, 104840, 1024},             // 20 m: 20 x 0.08
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << " " << c.py << " " << c.pz);
    SightWorld fresh;
    CActorHuman& e = *fresh.AddHuman(0, 0, 0);
    const int32_t point[3] = {c.px, c.py, c.pz};
    CProp* prop = static_cast<CProp*>(e.ThrowProjectile(point));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->velocity[0], c.vx);
    EXPECT_EQ(prop->velocity[1], c.vy);
    EXPECT_EQ(prop->velocity[2], c.vz);
    EXPECT_EQ(prop->Heading(), c.heading);
  }
}

TEST_F(EnemyThrowing, AThrowStraightUpHasNoRise) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  const int32_t point[3] = {0, 0, 300};
  CProp* prop = static_cast<CProp*>(e.ThrowProjectile(point));
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->velocity[2], 0);
}

TEST_F(EnemyThrowing, AHalfOrMoreOfTheDrawSpinsTheProp) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  const int32_t point[3] = {1000, 0, 0};
  // Two draws go elsewhere; the seed's third in 0..1000 is 628.
  world.RandomRange(0, 1);
  world.RandomRange(0, 1);
  CProp* prop = static_cast<CProp*>(e.ThrowProjectile(point));
  ASSERT_NE(prop, nullptr);
  ASSERT_EQ(world.draws.size(), 3u);
  EXPECT_EQ(world.draws.back(), (human_test::Draw{0, 1000, 628}));
  EXPECT_EQ(prop->broken, 1);
}

// The spin's edge: a draw of 500 spins the prop, 499 does not.
TEST_F(EnemyThrowing, TheSpinStartsAtADrawOf500) {
  const struct {
    int32_t draw;
    uint8_t spins;
  } cases[] = {{499, 0}, {500, 1}, {0, 0}, {1000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    CActorHuman& e = *world.AddHuman(0, 0, 0);
    const int32_t point[3] = {1000, 0, 0};
    world.state = human_test::StateForDraw(0, 1000, c.draw);
    world.draws.clear();
    CProp* prop = static_cast<CProp*>(e.ThrowProjectile(point));
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(world.draws.size(), 1u);
    EXPECT_EQ(world.draws[0], (human_test::Draw{0, 1000, c.draw}));
    EXPECT_EQ(prop->broken, c.spins);
    Inside(*prop).flags &= ~kObjectActive;  // back among the free ones
  }
}

TEST_F(EnemyThrowing, TheFirstFreePropOfTheTenIsThrownAndNoneWhenAllFly) {
  CActorHuman& e = *world.AddHuman(0, 0, 0);
  const int32_t point[3] = {1000, 0, 0};
  for (int32_t i = 0; i < 3; ++i) Inside(*world.Prop(kGeneralPoolFirst + i)).flags |= kObjectActive;
  EXPECT_EQ(e.ThrowProjectile(point), world.Prop(kGeneralPoolFirst + 3));
  for (int32_t i = 0; i < 10; ++i) Inside(*world.Prop(kGeneralPoolFirst + i)).flags |= kObjectActive;
  world.draws.clear();
  // The props before and after the pool are free but not the pool's.
  EXPECT_EQ(e.ThrowProjectile(point), nullptr);
  EXPECT_TRUE(world.draws.empty());
  EXPECT_EQ(world.Prop(kGeneralPoolFirst - 1)->Flags() & kObjectActive, 0u);
  EXPECT_EQ(world.Prop(kGeneralPoolFirst + 10)->Flags() & kObjectActive, 0u);
}

// --- the bowman's aim ------------------------------------------------------------------

TEST_F(EnemyThrowing, TheAimLeadsAMovingHeroByTheFlightAndOneFrame) {
  // The hero at (75, -3000): the game's root of 75^2 + 3000^2 (9,005,625:
  // table entries 2198 and 2199, 48008 and 48019, a fraction of 2617/4096)
  // is 3000 exactly, 30 m.
  struct Case {
    PlayerState state;
    int32_t mx, my, mz;  // his velocity, 16.16
    int32_t ax, ay, az;  // the aimed point
  };
  const Case cases[] = {
      // Not moving: his position, 120 above his feet, no lead.
      {PlayerState::STAND, kMetre, 0, 0, 75, -3000, 120},
      {PlayerState::COMBAT_STANCE, kMetre, 0, 0, 75, -3000, 120},
      // 30 m at 3.0 a frame: 10 frames and 1 more.
      {PlayerState::RUN, kMetre, 0, 0, 75 + 1100, -3000, 120},
      {PlayerState::JUMP, 0, kMetre, kMetre / 2, 75, -3000 + 1100, 550 + 120},
      {PlayerState::COMBAT_SPRINT, -kMetre / 2, 0, 0, 75 - 550, -3000, 120},
      {PlayerState::FALL, 0, 0, -kMetre, 75, -3000, -1100 + 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << +c.state);
    SightWorld fresh;
    CActorHuman& e = *fresh.AddHuman(0, 0, 0, ENEMY_KIND_BOWMAN);
    fresh.seer->PutAt(75, -3000, 0);
    fresh.seer->state = +c.state;
    fresh.seer->motion[0] = c.mx;
    fresh.seer->motion[1] = c.my;
    fresh.seer->motion[2] = c.mz;
    Inside(e).aimTarget = fresh.seer;
    EXPECT_EQ(e.UpdateAimPoint(3 * kMetre), 1);
    EXPECT_EQ(Inside(e).aimPoint[0], c.ax);
    EXPECT_EQ(Inside(e).aimPoint[1], c.ay);
    EXPECT_EQ(Inside(e).aimPoint[2], c.az);
  }
}

TEST_F(EnemyThrowing, TheBowmanFacesTheAimedPoint) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOWMAN);
  Inside(e).heading = 2048;
  world.seer->PutAt(0, -1000, 0);
  Inside(e).aimTarget = world.seer;
  e.UpdateAimPoint(3 * kMetre);
  EXPECT_EQ(e.Heading(), 0);
  world.seer->PutAt(1000, 0, 0);
  e.UpdateAimPoint(3 * kMetre);
  EXPECT_EQ(e.Heading(), 1024);
}

TEST_F(EnemyThrowing, NoAimWithoutTheHeroAsTarget) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_BOWMAN);
  CActorHuman& other = *world.AddHuman(500, 0, 0);
  Inside(e).heading = 100;
  Inside(e).aimPoint[0] = 7;
  world.seer->PutAt(0, -1000, 0);
  for (CGameObject* target : {static_cast<CGameObject*>(nullptr), static_cast<CGameObject*>(&other)}) {
    Inside(e).aimTarget = target;
    EXPECT_EQ(e.UpdateAimPoint(3 * kMetre), 0);
    EXPECT_EQ(Inside(e).aimPoint[0], 7);
    EXPECT_EQ(e.Heading(), 100);
  }
}

// --- the heavy projectile ------------------------------------------------------------

TEST_F(EnemyThrowing, TheHeavyThrowFliesAtTheThrowTarget140AboveItsFeet) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_THROWER);
  CGameObject* target = world.Add(LIST_STATICS, 500, 0, 0);
  world.throwTarget = target;
  CTrailMesh* trail = e.ThrowAtTarget();
  EXPECT_EQ(trail, &world.trail);
  EXPECT_EQ(world.aimTarget, target);
  CProp* projectile = world.Prop(kHeavyPoolFirst);
  EXPECT_EQ(world.launched, projectile);
  EXPECT_EQ(projectile->trail, &world.trail);
  // A metre a frame over 5 m: 1.4 m up in 5 frames is 0.28 a frame.
  EXPECT_EQ(world.launchVelocity[0], kMetre);
  EXPECT_EQ(world.launchVelocity[1], 0);
  EXPECT_EQ(world.launchVelocity[2], 18350);
  // The trail starts at the projectile along the thrower's heading.
  EXPECT_EQ(world.trails, (std::vector<SightWorld::TrailAsk>{{0, 0, 0, 0, 0}}));
}

TEST_F(EnemyThrowing, NoHeavyThrowWithoutATargetOrAFreeProjectile) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_THROWER);
  EXPECT_EQ(e.ThrowAtTarget(), nullptr);
  EXPECT_EQ(world.launched, nullptr);
  EXPECT_EQ(world.aimTarget, nullptr);
  EXPECT_TRUE(world.trails.empty());

  world.throwTarget = world.Add(LIST_STATICS, 500, 0, 0);
  for (int32_t i = 0; i < 4; ++i) Inside(*world.Prop(kHeavyPoolFirst + i)).flags |= kObjectActive;
  EXPECT_EQ(e.ThrowAtTarget(), nullptr);
  EXPECT_EQ(world.launched, nullptr);
  EXPECT_TRUE(world.trails.empty());
}

TEST_F(EnemyThrowing, AHeavyProjectileWithoutAFreeTrailFliesBare) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_THROWER);
  world.throwTarget = world.Add(LIST_STATICS, 500, 0, 0);
  world.trailsFree = false;
  EXPECT_EQ(e.ThrowAtTarget(), nullptr);
  EXPECT_EQ(world.launched, world.Prop(kHeavyPoolFirst));
  EXPECT_EQ(world.Prop(kHeavyPoolFirst)->trail, nullptr);
}

TEST_F(EnemyThrowing, TheShotAtTheAimedPointLeavesOnceAPropIsFree) {
  CActorHuman& e = *world.AddHuman(0, 0, 0, ENEMY_KIND_THROWER);
  Inside(e).heading = 3000;
  Inside(e).aimPoint[1] = -500;
  EXPECT_EQ(e.ShootAtAimPoint(), 1);
  EXPECT_EQ(world.launched, world.Prop(kHeavyPoolFirst));
  EXPECT_EQ(world.launchVelocity[0], 0);
  EXPECT_EQ(world.launchVelocity[1], -kMetre);
  EXPECT_EQ(world.launchVelocity[2], 0);  // no height added
  EXPECT_EQ(world.trails, (std::vector<SightWorld::TrailAsk>{{3000, 0, 0, 0, 0}}));
  EXPECT_EQ(world.aimTarget, nullptr);
  for (int32_t i = 0; i < 4; ++i) Inside(*world.Prop(kHeavyPoolFirst + i)).flags |= kObjectActive;
  EXPECT_EQ(e.ShootAtAimPoint(), 0);
  EXPECT_EQ(world.trails.size(), 1u);
}

}  // namespace
