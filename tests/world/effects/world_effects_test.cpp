// What the world asks of its effects: the level's set-up makes and frees
// them, the services reach them (and do nothing without them), the render
// draws them and the unload frees the explosions.
#include <gtest/gtest.h>

#include "tests/world/world_frame.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/effects/trail_chain.h"
#include "world/level_seams.h"

namespace world_frame {
namespace {

using WorldEffects = WorldFrame;

TEST_F(WorldEffects, TheLevelMakesAndFreesItsEffectsAndFootprints) {
  CEffectsManager* effects = nullptr;
  ASSERT_EQ(level_seams::MakeEffects(world, &effects), 0);
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->createResult, 0);
  EXPECT_EQ(effects->flashColumn, -1);
  EXPECT_EQ(effects->glowMode, -1);
  level_seams::FreeEffects(effects);
  CFootprints* prints = nullptr;
  ASSERT_EQ(level_seams::MakeFootprints(world, &prints), 0);
  ASSERT_NE(prints, nullptr);
  EXPECT_EQ(prints->hero, world->hero);
  EXPECT_EQ(prints->budget, 0);
  level_seams::FreeFootprints(prints);
}

TEST_F(WorldEffects, TheServicesReachTheEffectsAndDoNothingWithoutThem) {
  EXPECT_EQ(world->SpawnParticles(6, 0, 0, 0), -1);
  world->StartScreenFlash(10, 5, 5, 3);
  EXPECT_FALSE(world->IsScreenFlashRunning());
  EXPECT_EQ(world->CreateHeroEffects(), 0);
  world->SetFootprintStyle(30, 159, 10);

  world->effects = GameNew<CEffectsManager>(world);
  world->footprints = GameNew<CFootprints>(world, world->hero);
  EXPECT_EQ(world->SpawnParticles(6, 0, 0, 0), 0);
  world->StartScreenFlash(10, 5, 5, 3);
  EXPECT_TRUE(world->IsScreenFlashRunning());
  // The hero's effect objects have no models here (their slots stay empty);
  // his chains are made.
  EXPECT_EQ(world->CreateHeroEffects(), 0);
  ASSERT_NE(world->effects->trailA, nullptr);
  ASSERT_NE(world->effects->trailB, nullptr);
  world->UpdateTrailB(0, 0, 100, 0);
  EXPECT_EQ(world->effects->trailB->anchor.z, 65536);
  world->SetFootprintStyle(30, 159, 10);
  EXPECT_EQ(world->footprints->budget, 30);
  EXPECT_EQ(world->footprints->style, 159);
  EXPECT_EQ(world->footprints->heightOffset, 10);
  world->StartGlow(1, hero);
  EXPECT_EQ(world->effects->glowTarget, hero);
  world->StopGlow();
  EXPECT_EQ(world->effects->glowTarget, nullptr);
}

// The render draws the effects once a frame (the flash counts its frames),
// and slot 8's shown flag is the frame's blackout.
TEST_F(WorldEffects, TheRenderDrawsTheEffectsAndTheBlackout) {
  world->effects = GameNew<CEffectsManager>(world);
  world->StartScreenFlash(0, 5, 5, 3);
  world->Render();
  world->Render();
  EXPECT_EQ(world->effects->flashFrame, 2);
  EXPECT_FALSE(world->seams->Blackout(*world));
  world->effects->shown[kBlackoutFxSlot] = 1;
  EXPECT_TRUE(world->seams->Blackout(*world));
}

// Explosion slots whose models are missing never start; the unload frees
// every slot.
TEST_F(WorldEffects, ExplosionsWithoutModelsNeverStartAndTheUnloadFreesThem) {
  for (int32_t e = 0; e < kExplosionCount; ++e) world->explosions[e] = GameNew<CExplosion>(world, e);
  ASSERT_NE(world->explosions[0]->initResult, 0);
  EXPECT_EQ(world->StartExplosion(0, 0, 10, 20, 300), -1);
  world->Update();
  world->Unload(0);
  for (CExplosion* e : world->explosions) EXPECT_EQ(e, nullptr);
}

}  // namespace
}  // namespace world_frame
