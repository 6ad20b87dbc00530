// What the world asks of its effects: the level's set-up makes and frees
// them, the services reach them (and do nothing without them), the render
// draws them and the unload frees the explosions.
#include <gtest/gtest.h>

#include "core/build_settings.h"
#include "tests/support/world_test_access.h"
#include "tests/world/world_frame.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/effects/trail_chain.h"

namespace world_frame {
namespace {

using WorldEffects = WorldFrame;

// The level's effects and the hero's footprints start idle; the unload frees
// both.
TEST_F(WorldEffects, TheLevelsEffectsAndFootprintsStartIdleAndTheUnloadFreesThem) {
  Inside(*world).effects = GameNew<CEffectsManager>(world);
  Inside(*world).footprints = GameNew<CFootprints>(world, Inside(*world).hero);
  ASSERT_NE(Inside(*world).effects, nullptr);
  EXPECT_EQ(Inside(*world).effects->createResult, 0);
  EXPECT_EQ(Inside(*world).effects->flashColumn, -1);
  EXPECT_EQ(Inside(*world).effects->glowMode, -1);
  ASSERT_NE(Inside(*world).footprints, nullptr);
  EXPECT_EQ(Inside(*world).footprints->hero, Inside(*world).hero);
  EXPECT_EQ(Inside(*world).footprints->budget, 0);
  world->Unload(0);
  EXPECT_EQ(Inside(*world).effects, nullptr);
  EXPECT_EQ(Inside(*world).footprints, nullptr);
}

TEST_F(WorldEffects, TheServicesReachTheEffectsAndDoNothingWithoutThem) {
  EXPECT_EQ(world->SpawnParticles(6, 0, 0, 0), -1);
  world->StartScreenFlash(10, 5, 5, 3);
  EXPECT_FALSE(world->IsScreenFlashRunning());
  EXPECT_EQ(world->CreateHeroEffects(), 0);
  world->SetFootprintStyle(30, 159, 10);

  Inside(*world).effects = GameNew<CEffectsManager>(world);
  Inside(*world).footprints = GameNew<CFootprints>(world, Inside(*world).hero);
  EXPECT_EQ(world->SpawnParticles(6, 0, 0, 0), 0);
  world->StartScreenFlash(10, 5, 5, 3);
  EXPECT_TRUE(world->IsScreenFlashRunning());
  // The hero's effect objects have no models here (their slots stay empty);
  // his chains are made.
  EXPECT_EQ(world->CreateHeroEffects(), 0);
  ASSERT_NE(Inside(*world).effects->trailA, nullptr);
  ASSERT_NE(Inside(*world).effects->trailB, nullptr);
  world->UpdateTrailB(0, 0, 100, 0);
  EXPECT_EQ(Inside(*world).effects->trailB->anchor.z, 65536);
  world->SetFootprintStyle(30, 159, 10);
  EXPECT_EQ(Inside(*world).footprints->budget, 30);
  EXPECT_EQ(Inside(*world).footprints->style, 159);
  EXPECT_EQ(Inside(*world).footprints->heightOffset, 10);
  world->StartGlow(1, hero);
  EXPECT_EQ(Inside(*world).effects->glowTarget, hero);
  world->StopGlow();
  EXPECT_EQ(Inside(*world).effects->glowTarget, nullptr);
}

// The render draws the effects once a frame (the flash counts its frames),
// and slot 8's shown flag is the frame's blackout.
TEST_F(WorldEffects, TheRenderDrawsTheEffectsAndTheBlackout) {
  ASSERT_EQ(game->CreateFrameBuffer(), 1);
  Inside(*world).effects = GameNew<CEffectsManager>(world);
  world->StartScreenFlash(0, 5, 5, 3);
  world->Render();
  world->Render();
  EXPECT_EQ(Inside(*world).effects->flashFrame, 2);
  EXPECT_FALSE(Inside(*world).effects->Blackout());
  CSurface& frame = game->Surface();
  ASSERT_NE(frame.pixels, nullptr);
  const int32_t middle = frame.width * (build::Current().frameHeight / 2) + frame.width / 2;
  frame.pixels[middle] = 0x1234;
  world->Render();
  EXPECT_EQ(frame.pixels[middle], 0x1234);
  Inside(*world).effects->shown[kBlackoutFxSlot] = 1;
  EXPECT_TRUE(Inside(*world).effects->Blackout());
  world->Render();
  // The whole frame is filled black.
  EXPECT_NE(frame.pixels[middle], 0x1234);
  EXPECT_EQ(frame.pixels[middle], frame.pixels[0]);
  EXPECT_EQ(frame.pixels[middle + frame.width / 3], frame.pixels[0]);
}

// Explosion slots whose models are missing never start; the unload frees
// every slot.
TEST_F(WorldEffects, ExplosionsWithoutModelsNeverStartAndTheUnloadFreesThem) {
  for (int32_t e = 0; e < kExplosionCount; ++e) Inside(*world).explosions[e] = GameNew<CExplosion>(world, e);
  ASSERT_NE(Inside(*world).explosions[0]->initResult, 0);
  EXPECT_EQ(world->StartExplosion(0, 0, 10, 20, 300), -1);
  world->Update();
  world->Unload(0);
  for (CExplosion* e : Inside(*world).explosions) EXPECT_EQ(e, nullptr);
}

}  // namespace
}  // namespace world_frame
