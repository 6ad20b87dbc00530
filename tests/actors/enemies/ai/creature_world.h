// A world for the creatures' brains: the enemies' test world with a game
// clock, a count of the frames a threat was near and of the aim resets, an
// optional collision world, and a hero who can play an animation.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "actors/enemies/actor_human.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"
#include "tests/world/collision/collision_load.h"
#include "tools/collision_writer.h"
#include "world/collision/collision_world.h"

namespace creature_test {

constexpr int32_t M = 65536;  // a metre in 16.16
// The creatures walk as the common enemies do.
constexpr int32_t kWalk = static_cast<int32_t>(AIState::WALK);

class CreatureWorld : public human_test::HumanWorld {
 public:
  void SetThreatNearby() override { ++threats; }
  void ClearAimTarget() override { ++aimClears; }

  int32_t threats = 0;
  int32_t aimClears = 0;
};

// The game's generator state whose draw after `skipped` others is `wanted`
// in [low, high].
inline uint32_t StateForLaterDraw(int32_t low, int32_t high, int32_t wanted, int skipped) {
  uint32_t s = human_test::StateForDraw(low, high, wanted);
  // The inverse of 1664525 modulo 2^32, by Newton's steps.
  uint32_t inverse = 1664525u;
  for (int i = 0; i < 5; ++i) inverse *= 2u - 1664525u * inverse;
  for (int i = 0; i < skipped; ++i) s = (s - 1013904223u) * inverse;
  return s;
}

class CreatureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.LoadModel()); }
  void TearDown() override {
    FreeAnimInstance(world.hero->Anim());
    Inside(*world.hero).anim = nullptr;
    world.FreeModel();
  }

  // A creature at the origin led by a brain of the kind, with 300 health.
  CActorHuman* Creature(int32_t kind) {
    CActorHuman* a = world.AddHuman(0, 0, 0);
    Inside(a).health = Inside(a).maxHealth = 300;
    Inside(*a).flags |= kObjectActive;
    a->SetBrain(kind);
    EXPECT_NE(Inside(a).brain, nullptr);
    return a;
  }
  // The hero plays the animation (he is open in 0, 207 and others).
  void HeroPlays(int32_t animation) {
    if (world.hero->Anim() == nullptr) Inside(*world.hero).anim = CreateAnimInstance(world.model);
    world.hero->Anim()->SetAnimation(animation, 17, 0);
  }
  // The boxes become the level's collision world.
  void Walls(tools::CollisionBlockSpec spec) {
    spec.SortAsStored();
    ASSERT_EQ(LoadCollisionBlock(collision, tools::BuildCollisionBlock(spec)), 0);
    world.collision = &collision;
  }
  static int32_t Anim(const CActorHuman* a) { return a->Anim() != nullptr ? a->Anim()->animation : -1; }

  CreatureWorld world;
  CCollisionWorld collision;
};

}  // namespace creature_test
