// The guard post's creatures: out of play until the hero comes on along his
// road past the back yard's townsfolk, then a prowler resting in animation 0
// and a grabber resting in 326, each led by its own brain at its own place
// beside his road (y 0), before the level's exit.
#include "tools/demo/demo_prowl.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "render/anim_instance.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

using DemoProwl = DemoGameFixture;

// The actor led by a brain of the kind, or null.
CActorHuman* LedBy(CWorld* world, int32_t kind) {
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* a = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
    if (a != nullptr && Inside(a).brain != nullptr && Inside(a).brain->GetKind() == kind) return a;
  }
  return nullptr;
}

TEST_F(DemoProwl, TheHeroComingOnThroughTheYardWakesTheProwlerAndTheGrabber) {
  SetUpDemoLevel(2, 0);
  CWorld* world = game->World();
  ASSERT_NE(Inside(*world).hero, nullptr);
  for (int i = 0; i < 2; ++i) world->Update();
  EXPECT_EQ(LedBy(world, AI_BRAIN_PROWLER), nullptr);
  EXPECT_EQ(LedBy(world, AI_BRAIN_GRABBER), nullptr);
  // On his road just short of the zone that wakes them, then in it.
  PlaceHero(tools::kDemoProwlWakeX - tools::kDemoProwlWakeHalfX - 10, 0, 0);
  world->Update();
  EXPECT_EQ(LedBy(world, AI_BRAIN_PROWLER), nullptr);
  PlaceHero(tools::kDemoProwlWakeX, 0, 0);
  world->Update();
  CActorHuman* prowler = LedBy(world, AI_BRAIN_PROWLER);
  CActorHuman* grabber = LedBy(world, AI_BRAIN_GRABBER);
  ASSERT_NE(prowler, nullptr);
  ASSERT_NE(grabber, nullptr);
  EXPECT_EQ(prowler->X(), tools::kDemoProwlerX);
  EXPECT_EQ(prowler->Y(), tools::kDemoProwlerY);
  EXPECT_EQ(Inside(prowler).health, tools::kDemoProwlerHealth);
  EXPECT_EQ(grabber->X(), tools::kDemoGrabberX);
  EXPECT_EQ(grabber->Y(), tools::kDemoGrabberY);
  EXPECT_EQ(Inside(grabber).health, tools::kDemoGrabberHealth);
  EXPECT_NE(prowler->Flags() & kObjectActive, 0u);
  EXPECT_NE(grabber->Flags() & kObjectActive, 0u);
  // The hero on his road between them (x 2200), 7.3 m from the prowler and
  // 8.2 m from the grabber: the prowler (within 800) sets out after him; the
  // grabber waits while he stands open (in his standing animation 0) and
  // sets out after him (beyond 300) once he is busy.
  PlaceHero(2200, 0, 0);
  Inside(prowler).brain->Think();
  Inside(grabber).brain->Think();
  EXPECT_NE(prowler->Flags() & kObjectImmune, 0u);
  EXPECT_EQ(prowler->State(), AIState::WALK);
  EXPECT_EQ(grabber->State(), AIState::GRAB_AWAIT);
  Inside(*world).hero->SetAnimation(+HeroAnim::RUN, 17);
  Inside(grabber).brain->Think();
  EXPECT_EQ(grabber->State(), AIState::WALK);
  world->Unload(0);
}

}  // namespace
