// The particle emitter's burst, motion, strip animation, ageing and buffers,
// with the world's random draw pinned to the low or high end of each range.
#include "world/effects/particle_emitter.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "tests/world/effects/effects_test_world.h"

namespace {

using effects_test::EffectsWorld;

class ParticleEmitterTest : public ::testing::Test {
 protected:
  CParticleEmitter* Make(int32_t type) {
    emitter = std::make_unique<CParticleEmitter>(&world, type);
    EXPECT_EQ(emitter->AllocBuffers(), 0);
    return emitter.get();
  }
  EffectsWorld world;
  std::unique_ptr<CParticleEmitter> emitter;
};

// A burst emits all its particles at the first step and lives while they do:
// life 4 means four more steps, and the step after finds none and ends it.
TEST_F(ParticleEmitterTest, ABurstEmitsAllAtOnceAndEndsTheStepAfterItsParticlesDie) {
  CParticleEmitter* e = Make(0);
  e->Start(100, 200, 300, -1);
  EXPECT_TRUE(e->inUse);
  EXPECT_EQ(e->transform.m[9], 100 * 16);
  EXPECT_EQ(e->transform.m[11], 300 * 16);
  ASSERT_TRUE(e->Step());
  EXPECT_EQ(e->LiveCount(), 128);
  EXPECT_EQ(e->lives[127], 4);
  for (int step = 0; step < 4; ++step) EXPECT_TRUE(e->Step()) << step;
  EXPECT_EQ(e->LiveCount(), 0);
  EXPECT_FALSE(e->Step());
  EXPECT_FALSE(e->inUse);
  EXPECT_EQ(e->frame, 6);
}

// Type 0 at the low end of every range: position (0, 0, -50), velocity
// (-30, -30, 0); the force 14000 adds 14000 / 256 = 54 a step to z. At the
// high end: (0, 0, 50) and (30, 30, 0).
TEST_F(ParticleEmitterTest, ParticlesMoveByTheirForceOver256RoundedTowardZero) {
  struct Case {
    bool highest;
    int32_t after1[3], after2[3];
  } cases[] = {
      {false, {-30, -30, -50 + 54}, {-60, -60, -50 + 54 + 108}},
      {true, {30, 30, 50 + 54}, {60, 60, 50 + 54 + 108}},
  };
  for (const Case& c : cases) {
    world.highest = c.highest;
    CParticleEmitter* e = Make(0);
    e->Start(0, 0, 0, -1);
    e->Step();
    e->Step();
    for (int a = 0; a < 3; ++a) EXPECT_EQ(e->positions[a], c.after1[a]) << a;
    e->Step();
    for (int a = 0; a < 3; ++a) EXPECT_EQ(e->positions[a], c.after2[a]) << a;
  }
  // A force of -1000 gives -3 a step (toward zero), not -4.
  world.highest = false;
  CParticleEmitter* e = Make(2);
  e->force[2] = -1000;
  e->Start(0, 0, 0, -1);
  e->Step();
  e->Step();
  EXPECT_EQ(e->velocities[2], -3);
}

// The strip: type 3 (period 0, step 4) moves every step; type 4 (period 4,
// decrement 1, step 8) after 4 steps, then 3, 2, then every step.
TEST_F(ParticleEmitterTest, TheTextureStripStepsByItsPeriodDownToEveryFrame) {
  CParticleEmitter* e = Make(3);
  e->Start(0, 0, 0, -1);
  e->Step();
  for (int k = 1; k <= 3; ++k) {
    e->Step();
    EXPECT_EQ(e->us0[0], 4 * k);
    EXPECT_EQ(e->us1[0], 8 + 4 * k);
  }
  // Type 4 is continuous: its first particles come with the first advance
  // (the second step), which already counts for them.
  e = Make(4);
  e->Start(0, 0, 0, -1);
  e->Step();
  const int32_t wanted[12] = {0, 0, 0, 8, 8, 8, 16, 16, 24, 32, 40, 48};
  for (int k = 0; k < 12; ++k) {
    e->Step();
    EXPECT_EQ(e->us0[0], wanted[k]) << "advance " << k + 1;
  }
}

// A continuous emitter emits bursts of burst-minimum particles (the random
// draw at its low end) into empty slots and never reports the end.
TEST_F(ParticleEmitterTest, AContinuousEmitterKeepsEmittingAndNeverEnds) {
  CParticleEmitter* e = Make(1);
  e->Start(0, 0, 0, -1);
  EXPECT_TRUE(e->Step());
  EXPECT_EQ(e->LiveCount(), 0);  // nothing at the start of a continuous one
  EXPECT_TRUE(e->Step());
  EXPECT_EQ(e->LiveCount(), 4);  // burst minimum 4
  EXPECT_TRUE(e->Step());
  EXPECT_EQ(e->LiveCount(), 8);  // the other four slots; capacity 8
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(e->Step());
  EXPECT_TRUE(e->inUse);
}

// A negative life base makes particles that do not age: a burst of them
// never ends.
TEST_F(ParticleEmitterTest, ANegativeLifeBaseGivesParticlesThatDoNotAge) {
  CParticleEmitter* e = Make(2);
  e->lifeBase = -5;
  e->Start(0, 0, 0, -1);
  e->Step();
  EXPECT_EQ(e->lives[0], 1);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(e->Step());
  EXPECT_EQ(e->LiveCount(), 32);
}

// Each buffer that cannot be made has its own code, in buffer order.
TEST_F(ParticleEmitterTest, EachBufferFailureHasItsCode) {
  const int wanted[] = {-1, -2, -3, -4, -5, -6, -7, -10, -11, -12, -15, -13};
  for (int k = 0; k < static_cast<int>(std::size(wanted)); ++k) {
    CParticleEmitter e(&world, 5);
    GameAllocFailAfter(k);
    EXPECT_EQ(e.AllocBuffers(), wanted[k]) << k;
    GameAllocFailAfter(-1);
  }
  CParticleEmitter e(&world, 5);
  EXPECT_EQ(e.AllocBuffers(), 0);
  EXPECT_EQ(e.capacity, 24);
  EXPECT_EQ(e.count, 20);
}

// An emitter without its buffers never runs.
TEST_F(ParticleEmitterTest, AnEmitterWithoutBuffersDoesNotStep) {
  CParticleEmitter e(&world, 6);
  e.Start(0, 0, 0, -1);
  EXPECT_FALSE(e.Step());
}

}  // namespace
