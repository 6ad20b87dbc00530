// The effects manager on a world with a small library: the three running
// emitter slots and the pool of six per type, the effect objects and their
// animations, the blackout, the bone glow and the screen flash.
#include "world/effects/effects_manager.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/game/game.h"
#include "render/anim_instance.h"
#include "tests/support/world_test_access.h"
#include "tests/world/effects/effects_test_world.h"
#include "world/effects/trail_chain.h"
#include "world/game_context.h"
#include "world/objects/game_object.h"

namespace {

constexpr int16_t kTriangle[9] = {-40, 10, 0, 60, 30, 0, 0, 20, 90};

class EffectsManagerTest : public LibraryStage {
 protected:
  EffectsManagerTest() {
    game_.game->Context()->timeScale = 930;  // normal speed: animations advance
    // Slot 0's model (56), slot 6's (24) and slot 8's (111), each four frames;
    // slot 3's model (23) is missing.
    Boot({{160, effects_test::StripTexture(0x001F, 0x7C00)}},
         {{24, effects_test::TriangleModel(160, 4, kTriangle)},
          {56, effects_test::TriangleModel(160, 4, kTriangle)},
          {111, effects_test::TriangleModel(160, 4, kTriangle)}});
    Inside(world()).game = game_.game;
    effects = GameNew<CEffectsManager>(&world());
  }
  ~EffectsManagerTest() override { GameDelete(effects); }

  // Renders until no emitter runs (at most `limit` frames): the frames drawn.
  int RenderUntilIdle(int limit) {
    int frames = 0;
    while (frames < limit && (effects->active[0] || effects->active[1] || effects->active[2])) {
      effects->Render(&ctx_.r);
      world().FlushTransparent();
      ++frames;
    }
    return frames;
  }

  CEffectsManager* effects = nullptr;
};

TEST_F(EffectsManagerTest, TheFourthBurstWhileThreeRunGetsNoSlot) {
  ASSERT_EQ(effects->createResult, 0);
  EXPECT_EQ(effects->SpawnParticles(6, 0, 0, 0), 0);
  EXPECT_EQ(effects->SpawnParticles(6, 0, 0, 0), 1);
  EXPECT_EQ(effects->SpawnParticles(2, 0, 0, 0), 2);
  EXPECT_EQ(effects->SpawnParticles(2, 0, 0, 0), -1);
  EXPECT_EQ(effects->SpawnParticles(6, 0, 0, 0), -1);
  // Each took the first free emitter of its type.
  EXPECT_EQ(effects->active[0], effects->emitters[6][0]);
  EXPECT_EQ(effects->active[1], effects->emitters[6][1]);
  EXPECT_EQ(effects->active[2], effects->emitters[2][0]);
  // Life 4 (type 6) and 5 (type 2): the slots free up as the bursts end.
  EXPECT_EQ(RenderUntilIdle(20), 6);
  EXPECT_FALSE(effects->emitters[6][0]->inUse);
  EXPECT_EQ(effects->SpawnParticles(6, 0, 0, 0), 0);
}

// Six emitters of a type exist, and only three can run; with all six of a
// type busy, a free slot does not help.
TEST_F(EffectsManagerTest, ASeventhEmitterOfATypeCannotStart) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(effects->SpawnParticles(5, 0, 0, 0), i);
  EXPECT_EQ(effects->SpawnParticles(5, 0, 0, 0), -1);
  for (int i = 3; i < kEmittersPerType; ++i) effects->emitters[5][i]->inUse = true;
  effects->active[2]->inUse = true;  // still busy elsewhere
  effects->active[2] = nullptr;
  EXPECT_EQ(effects->SpawnParticles(5, 0, 0, 0), -1);
  EXPECT_EQ(effects->SpawnParticles(4, 0, 0, 0), 2);
}

TEST_F(EffectsManagerTest, UnknownTypesStartNothing) {
  EXPECT_EQ(effects->SpawnParticles(-1, 0, 0, 0), -1);
  EXPECT_EQ(effects->SpawnParticles(7, 0, 0, 0), -1);
  EXPECT_EQ(effects->active[0], nullptr);
}

// An emitter of the pool that could not be made is skipped; the others of
// its type serve.
TEST_F(EffectsManagerTest, AnEmitterThatCouldNotBeMadeIsSkipped) {
  GameDelete(effects);
  GameAllocFailAfter(1);  // the manager, then the first emitter of type 0
  effects = GameNew<CEffectsManager>(&world());
  GameAllocFailAfter(-1);
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->createResult, -1);
  EXPECT_EQ(effects->emitters[0][0], nullptr);
  EXPECT_EQ(effects->SpawnParticles(0, 0, 0, 0), 0);
  EXPECT_EQ(effects->active[0], effects->emitters[0][1]);
}

// Bursts reuse the pool: spawning and drawing allocate nothing (once the
// world's translucent list, made on its first use, is there).
TEST_F(EffectsManagerTest, SpawningAndDrawingAllocateNothing) {
  ASSERT_EQ(textures().LoadMarked(), 0);
  Mat34 any;
  world().QueueTransparent(nullptr, &any);
  Inside(world()).transparentCount = 0;
  const size_t before = GameAllocCalls();
  for (int round = 0; round < 3; ++round) {
    effects->SpawnParticles(0, 0, 0, -1000);
    effects->SpawnParticles(6, 0, 0, -1000);
    RenderUntilIdle(20);
  }
  EXPECT_EQ(GameAllocCalls(), before);
}

// Types 5 and 6 take the level's own texture; the others keep their preset's.
TEST_F(EffectsManagerTest, TheDustTypesTakeTheLevelsTexture) {
  Inside(world()).chapterTexture = 1234;
  const int32_t wanted[kParticleTypeCount] = {160, 160, 133, 20, 160, 1234, 1234};
  for (int32_t type = 0; type < kParticleTypeCount; ++type) {
    const int slot = effects->SpawnParticles(type, 0, 0, 0);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(effects->active[slot]->texture, wanted[type]) << type;
    effects->active[slot] = nullptr;
  }
}

// The emitter is drawn only between 300 (400 for type 4) and 10000 units in
// front of the camera (the stage's view looks down -z).
TEST_F(EffectsManagerTest, EmittersAreDrawnOnlyInTheirDepthWindow) {
  ASSERT_EQ(textures().LoadMarked(), 0);
  struct Case {
    int32_t type, depth;
    int drawn;
  } cases[] = {{2, 299, 0}, {2, 300, 1}, {2, 10000, 1}, {2, 10001, 0}, {4, 399, 0}, {4, 400, 1}};
  for (const Case& c : cases) {
    CParticleEmitter e(&world(), c.type);
    ASSERT_EQ(e.AllocBuffers(), 0);
    e.texture = 160;
    e.Start(0, 0, -c.depth, -1);
    e.Step();
    if (c.type == 4) e.Step();  // a continuous one emits with its first advance
    Inside(world()).transparentCount = 0;
    EXPECT_EQ(e.Draw(&ctx_.r), c.drawn) << c.type << " at " << c.depth;
    EXPECT_EQ(Inside(world()).transparentCount, c.drawn);
  }
}

TEST_F(EffectsManagerTest, AnEffectObjectIsMadeOnceAndAMissingModelLeavesItsSlotEmpty) {
  EXPECT_EQ(effects->CreateFxObject(0), 0);
  CGameObject* made = effects->fxObjects[0];
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(effects->CreateFxObject(0), 0);
  EXPECT_EQ(effects->fxObjects[0], made);
  EXPECT_EQ(effects->CreateFxObject(3), -2);
  EXPECT_EQ(effects->fxObjects[3], nullptr);
  effects->ShowFxObject(3, 1);
  EXPECT_FALSE(effects->IsFxObjectShown(3));
  EXPECT_EQ(effects->CreateFxObject(12), -1);
  effects->PlaceFxObject(0, 10, 20, 30, 1024);
  effects->SetFxObjectParam(0, 128);
  EXPECT_EQ(made->X(), 10);
  EXPECT_EQ(made->Z(), 30);
  EXPECT_EQ(made->Heading(), 1024);
  EXPECT_EQ(made->Scale(), 128);
}

// Showing a shown object restarts its animation, except slot 6's, which keeps
// running.
TEST_F(EffectsManagerTest, ShowingSlot6TwiceDoesNotRestartIt) {
  for (int32_t slot : {0, 6}) {
    SCOPED_TRACE(slot);
    ASSERT_EQ(effects->CreateFxObject(slot), 0);
    CGameObject* o = effects->fxObjects[slot];
    ASSERT_NE(o->Anim(), nullptr);
    effects->ShowFxObject(slot, 1);
    EXPECT_TRUE(effects->IsFxObjectShown(slot));
    EXPECT_EQ(o->Anim()->time, 0);
    o->AdvanceAnimation(0, 0);
    const int32_t advanced = o->Anim()->time;
    ASSERT_GT(advanced, 0);
    effects->ShowFxObject(slot, 1);
    EXPECT_EQ(o->Anim()->time, slot == 6 ? advanced : 0);
    effects->ShowFxObject(slot, 0);
    EXPECT_FALSE(effects->IsFxObjectShown(slot));
  }
}

// An object hides itself when its animation ends; slot 6 loops on.
TEST_F(EffectsManagerTest, ObjectsHideWhenTheirAnimationEndsButSlot6Loops) {
  ASSERT_EQ(effects->CreateFxObject(0), 0);
  ASSERT_EQ(effects->CreateFxObject(6), 0);
  effects->ShowFxObject(0, 1);
  effects->ShowFxObject(6, 1);
  int updates = 0;
  while (effects->IsFxObjectShown(0) && updates < 1000) {
    effects->AnimateFxObjects();
    ++updates;
  }
  EXPECT_GT(updates, 1);
  EXPECT_LT(updates, 1000);
  for (int i = 0; i < 3 * updates; ++i) effects->AnimateFxObjects();
  EXPECT_TRUE(effects->IsFxObjectShown(6));
}

TEST_F(EffectsManagerTest, Slot8sShownFlagIsTheBlackout) {
  ASSERT_EQ(effects->CreateFxObject(8), 0);
  EXPECT_FALSE(effects->Blackout());
  effects->ShowFxObject(8, 1);
  EXPECT_TRUE(effects->Blackout());
  effects->ShowFxObject(8, 0);
  EXPECT_FALSE(effects->Blackout());
}

// The flash (fade-in 5, hold 5, fade-out 3) colours 14 drawn frames, counter
// 0 to 13: alpha 255, then (255 / 5) t up the fade-in, 255 through the hold,
// 255 - (255 / 3)(t - 10) down the fade-out.
TEST_F(EffectsManagerTest, TheFlashLasts14DrawnFrames) {
  const uint32_t alphas[14] = {255, 51, 102, 153, 204, 255, 255, 255, 255, 255, 255, 170, 85, 0};
  effects->StartFlash(120, 5, 5, 3);
  EXPECT_EQ(effects->flashColumn, 120);
  for (int t = 0; t < 14; ++t) {
    ASSERT_TRUE(effects->FlashActive()) << t;
    game_.game->Surface().colour = 1;
    effects->Render(&ctx_.r);
    EXPECT_EQ(game_.game->Surface().colour, alphas[t] << 24 | 0xFFFCE7) << t;
  }
  EXPECT_TRUE(effects->FlashActive());
  game_.game->Surface().colour = 1;
  effects->Render(&ctx_.r);
  EXPECT_FALSE(effects->FlashActive());
  EXPECT_EQ(effects->flashFrame, 0);
  EXPECT_EQ(game_.game->Surface().colour, 1u);  // the ending frame sets nothing
}

// Fades of no length would divide by zero: they count as one frame.
TEST_F(EffectsManagerTest, AFlashWithoutFadesEndsAfterItsHold) {
  effects->StartFlash(0, 0, 2, 0);
  int frames = 0;
  while (effects->FlashActive() && frames < 100) {
    effects->Render(&ctx_.r);
    ++frames;
  }
  EXPECT_EQ(frames, 6);  // counter 0 to 4 coloured, the sixth frame ends it
}

TEST_F(EffectsManagerTest, TheGlowColoursTheSurfaceWhileATargetIsSet) {
  ASSERT_EQ(effects->CreateFxObject(0), 0);
  effects->StartGlow(2, effects->fxObjects[0]);
  game_.game->Surface().colour = 0;
  effects->Render(&ctx_.r);
  EXPECT_EQ(game_.game->Surface().colour, kGlowColour);
  effects->StopGlow();
  EXPECT_EQ(effects->glowMode, -1);
  game_.game->Surface().colour = 0;
  effects->Render(&ctx_.r);
  EXPECT_EQ(game_.game->Surface().colour, 0u);
}

TEST_F(EffectsManagerTest, TheHerosChainsAreMadeOnceAndFreeClearsEverything) {
  EXPECT_EQ(effects->CreateHeroTrailA(), 0);
  EXPECT_EQ(effects->CreateHeroTrailB(), 0);
  CTrailChain* a = effects->trailA;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->segmentCount, 4);
  EXPECT_EQ(effects->CreateHeroTrailA(), 0);
  EXPECT_EQ(effects->trailA, a);
  effects->UpdateTrailA(0, 0, 100, 0);
  EXPECT_EQ(a->anchor.z, 65536);
  ASSERT_EQ(effects->CreateFxObject(0), 0);
  effects->ShowFxObject(0, 1);
  effects->StartGlow(0, effects->fxObjects[0]);
  effects->Free();
  EXPECT_EQ(effects->trailA, nullptr);
  EXPECT_EQ(effects->trailB, nullptr);
  EXPECT_EQ(effects->fxObjects[0], nullptr);
  EXPECT_FALSE(effects->IsFxObjectShown(0));
  EXPECT_EQ(effects->glowTarget, nullptr);
  EXPECT_EQ(effects->emitters[0][0], nullptr);
  EXPECT_EQ(effects->SpawnParticles(0, 0, 0, 0), -1);
}

}  // namespace
