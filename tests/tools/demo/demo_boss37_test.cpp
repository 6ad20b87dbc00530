// The demo's riding boss: on the second riding level (chapter 3, level 1)
// it stands 700 ahead of the rider's start, set up as the riding boss with
// its crest, and the level holds the homing orbs the rider throws at it.
#include "tools/demo/demo_boss37.h"

#include <gtest/gtest.h>

#include "actors/enemies/bosses/boss37.h"
#include "actors/enemies/bosses/homing_orb.h"
#include "actors/rider/actor_rider.h"
#include "tests/support/demo_game_fixture.h"
#include "world/world.h"

namespace tools {
namespace {

using DemoBoss37 = DemoGameFixture;

TEST_F(DemoBoss37, TheRidingBossWaitsAheadOfTheRiderWithTheOrbsAtHand) {
  // As the game prepares the riding chapter's levels.
  game->world->riding = 1;
  SetUpDemoLevel(3, 1);
  CWorld* world = game->world;
  ASSERT_NE(world->rider, nullptr);
  EXPECT_EQ(world->rider->x, 0);
  EXPECT_EQ(world->rider->y, 0);
  EXPECT_EQ(world->rider->z, 300);
  int bosses = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* boss = dynamic_cast<CActorBoss3*>(world->ObjectAt(LIST_ACTORS, i));
    if (boss == nullptr) continue;
    ++bosses;
    EXPECT_EQ(boss->x, kBoss37X);
    EXPECT_EQ(boss->y, kBoss37Y);
    EXPECT_EQ(boss->kind, 16384u);
    EXPECT_EQ(boss->health, 800);
    EXPECT_EQ(boss->Animation(), BOSS3_WAITING);
    EXPECT_EQ(boss->actorScale, 64);
    ASSERT_GE(boss->attachmentCount, 3);
    EXPECT_NE(boss->attachments[2], nullptr);
    EXPECT_EQ(boss->attachmentBones[2], 0);
  }
  EXPECT_EQ(bosses, 1);
  ASSERT_EQ(world->ObjectCount(LIST_ORBS), kBoss37Orbs);
  for (int32_t i = 0; i < kBoss37Orbs; ++i) {
    auto* orb = dynamic_cast<CHomingOrb*>(world->ObjectAt(LIST_ORBS, i));
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->flags & kObjectActive, 0u);
    EXPECT_GT(orb->meshPartCount, 0);
  }
  world->Unload(0);
}

}  // namespace
}  // namespace tools
