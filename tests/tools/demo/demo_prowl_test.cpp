// The guard post's creatures: out of play until the hero steps into the
// yard's +y strip, then a prowler resting in animation 0 and a grabber
// resting in 326, each led by its own brain at its own place, both clear of
// the post's road (y 0) and walls (y +-700).
#include "tools/demo/demo_prowl.h"

#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "render/anim_instance.h"
#include "tests/support/demo_game_fixture.h"
#include "world/world.h"

namespace {

using DemoProwl = DemoGameFixture;

// The actor led by a brain of the kind, or null.
CActorHuman* LedBy(CWorld* world, int32_t kind) {
  for (int32_t i = 0; i < world->ObjectCount(LIST_ACTORS); ++i) {
    auto* a = dynamic_cast<CActorHuman*>(world->ObjectAt(LIST_ACTORS, i));
    if (a != nullptr && a->brain != nullptr && a->brain->GetKind() == kind) return a;
  }
  return nullptr;
}

TEST_F(DemoProwl, TheHeroInTheYardsFarStripWakesTheProwlerAndTheGrabber) {
  SetUpDemoLevel(2, 0);
  CWorld* world = game->world;
  ASSERT_NE(world->hero, nullptr);
  for (int i = 0; i < 2; ++i) world->Update();
  EXPECT_EQ(LedBy(world, AI_BRAIN_PROWLER), nullptr);
  EXPECT_EQ(LedBy(world, AI_BRAIN_GRABBER), nullptr);
  // Just short of the strip, then in it.
  PlaceHero(0, tools::kDemoProwlWakeY - tools::kDemoProwlWakeHalfY - 10, 0);
  world->Update();
  EXPECT_EQ(LedBy(world, AI_BRAIN_PROWLER), nullptr);
  PlaceHero(0, tools::kDemoProwlWakeY, 0);
  world->Update();
  CActorHuman* prowler = LedBy(world, AI_BRAIN_PROWLER);
  CActorHuman* grabber = LedBy(world, AI_BRAIN_GRABBER);
  ASSERT_NE(prowler, nullptr);
  ASSERT_NE(grabber, nullptr);
  EXPECT_EQ(prowler->x, tools::kDemoProwlerX);
  EXPECT_EQ(prowler->y, tools::kDemoProwlerY);
  EXPECT_EQ(prowler->health, tools::kDemoProwlerHealth);
  EXPECT_EQ(grabber->x, tools::kDemoGrabberX);
  EXPECT_EQ(grabber->y, tools::kDemoGrabberY);
  EXPECT_EQ(grabber->health, tools::kDemoGrabberHealth);
  EXPECT_NE(prowler->flags & kObjectActive, 0u);
  EXPECT_NE(grabber->flags & kObjectActive, 0u);
  // The hero 500 from each: the prowler (within 800) sets out after him; the
  // grabber waits while he stands open (in his standing animation 0) and
  // sets out after him (beyond 300) once he is busy.
  PlaceHero(0, tools::kDemoProwlWakeY, 0);
  prowler->brain->Think();
  grabber->brain->Think();
  EXPECT_NE(prowler->flags & kObjectImmune, 0u);
  EXPECT_EQ(prowler->State(), AIState::WALK);
  EXPECT_EQ(grabber->State(), AIState::GRAB_AWAIT);
  world->hero->SetAnimation(+HeroAnim::RUN, 17);
  grabber->brain->Think();
  EXPECT_EQ(grabber->State(), AIState::WALK);
  world->Unload(0);
}

}  // namespace
