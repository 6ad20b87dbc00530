// Golden frames of the effects drawn over simple geometry (a grey floor under
// a sky colour): a particle burst and an explosion, each pinned by a checksum
// of every pixel and depth word. The checksums are regression pins printed
// from the code's own output (KARVESSA_PRINT_GOLDEN): they only say that the
// frame has not changed. What holds the frames to the game's rules are the
// pixel checks worked out by hand in each test.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/alloc.h"
#include "core/game/game.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "tests/render/golden_frame.h"
#include "tests/world/effects/effects_test_world.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/game_context.h"

namespace {

using Frame = std::vector<uint16_t>;
constexpr int kWidth = polygon_test::Context::kWidth;
constexpr int kHeight = polygon_test::Context::kHeight;
constexpr int kPixels = kWidth * kHeight;

constexpr uint16_t kSky = 0x2108;           // (8, 8, 8)
constexpr uint16_t kWhite = 0x7FFF;         // the burst's strip
constexpr uint16_t kBlue = 0x7C00;          // the texels beyond the strip
constexpr uint16_t kYellow = 0x03FF;        // the explosion's burst
constexpr uint16_t kGreen = 0x03E0;         // the falling object
constexpr uint16_t kShadowColour = 0x0421;  // the shadow (1, 1, 1)

enum Scene { kParticleBurst, kExplosionFalling, kExplosionBurst, kSceneCount };
const char* const kSceneNames[kSceneCount] = {"particle burst", "explosion falling", "explosion burst"};
const uint64_t kGolden[kSceneCount] = {
#include "tests/support/world_test_access.h"
#include "tests/world/effects/effects_golden.inc"
};

// One channel of a translucent sprite texel over the frame (opacity 31 and
// texel alpha 7 x 4 = 28 give the factor 31 x 28 / 32 = 27 of 32); exact per
// channel while the texel is no darker than the frame in any channel.
uint16_t Blend(uint16_t s, uint16_t d) {
  uint16_t out = 0;
  for (int shift : {0, 5, 10}) {
    const int sc = (s >> shift) & 31, dc = (d >> shift) & 31;
    out |= static_cast<uint16_t>((dc + (((sc - dc) * 27) >> 5)) << shift);
  }
  return out;
}

// A triangle of the given corners (model units = level units) for models
// that stand upright in the x-z plane.
constexpr int16_t kUpright[9] = {-40, 0, 0, 40, 0, 0, 0, 0, 70};

class EffectsGolden : public LibraryStage {
 protected:
  EffectsGolden() {
    game_.game->Context()->timeScale = 930;
    Inside(world()).game = game_.game;
    Boot({{20, effects_test::StripTexture(kWhite, kBlue)},
          {161, effects_test::SolidTexture(kYellow)},
          {162, effects_test::SolidTexture(kGreen)},
          {163, effects_test::SolidTexture(kShadowColour)}},
         {{22, effects_test::TriangleModel(163, 2, kUpright)},
          {29, effects_test::TriangleModel(161, 6, kUpright)},
          {52, effects_test::TriangleModel(162, 2, kUpright)}});
  }

  // A fresh frame from a camera at (0, -distance, height), the floor from
  // y -1000 on.
  void Begin(int32_t distance, int32_t height) {
    polygon_test::BeginFloorFrame(ctx_, kSky, distance, height, -1000);
  }
  int CountColour(uint16_t colour) const {
    int n = 0;
    for (uint16_t p : ctx_.frame) n += p == colour;
    return n;
  }
  void Pin(Scene scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    const uint64_t sum = golden::FrameChecksum(ctx_.frame.data(), ctx_.r.depthBuffer, kPixels);
    if (golden::Printing()) {
      std::printf("0x%016llxull,  // %s\n", static_cast<unsigned long long>(sum), kSceneNames[scene]);
    } else {
      EXPECT_EQ(sum, kGolden[scene]);
    }
  }
};

// A burst of type 3 (32 particles, 32 x 32, texture 20) 150 over the floor,
// 2000 ahead: its first drawn frame shows the particles where they were
// emitted, each a translucent quad of the strip's first eight texels (u 0 to
// 8 of 32), so every pixel it touches is the white strip blended one or more
// times over the floor or the sky, and no blue texel beyond the strip shows.
TEST_F(EffectsGolden, AParticleBurstOverTheFloor) {
  ASSERT_TRUE(ctx_.ready);
  CEffectsManager* effects = GameNew<CEffectsManager>(&world());
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(textures().LoadMarked(), 0);
  Begin(2000, 300);
  const Frame geometry = ctx_.frame;
  int floorPixels = 0;
  for (uint16_t p : geometry) floorPixels += p != kSky;
  ASSERT_GT(floorPixels, kPixels / 4);

  ASSERT_EQ(effects->SpawnParticles(3, 0, 0, 150), 0);
  effects->Render(&ctx_.r);
  EXPECT_EQ(Inside(world()).transparentCount, 1);  // drawn in the translucent pass
  world().FlushTransparent();

  int changed = 0, blended = 0;
  for (int i = 0; i < kPixels; ++i) {
    if (ctx_.frame[i] == geometry[i]) continue;
    ++changed;
    uint16_t layer = geometry[i];
    for (int k = 0; k < 32 && layer != ctx_.frame[i]; ++k) layer = Blend(kWhite, layer);
    blended += layer == ctx_.frame[i];
  }
  EXPECT_GT(changed, 300);
  EXPECT_EQ(blended, changed);
  Pin(kParticleBurst);
  GameDelete(effects);
}

// An explosion of 10 frames at (0, 0) on the floor (ground 10): with 2 frames
// left the falling object (green) hangs at 10 + 2 x 1000 / 3 = 676 over its
// shadow (black, scale 768 - 2 x 512 / 10 = 666); at the burst only the burst
// (yellow) is drawn, neither the object nor the shadow.
TEST_F(EffectsGolden, AnExplosionFallingAndBursting) {
  ASSERT_TRUE(ctx_.ready);
  effects_test::EffectsWorld scene;
  scene.floor = 0;
  CModelNode* shadow = GameNew<CModelNode>(22, 0);
  ASSERT_EQ(shadow->SetModel(22), 0);
  scene.shadow = shadow;
  CExplosion* explosion = GameNew<CExplosion>(&scene, 0);
  ASSERT_EQ(explosion->initResult, 0);
  ASSERT_EQ(world().AllocSharedVertices(), 0);
  textures().MarkUsed(161, kTextureNeeded);
  textures().MarkUsed(162, kTextureNeeded);
  textures().MarkUsed(163, kTextureNeeded);
  ASSERT_EQ(textures().LoadMarked(), 0);
  ASSERT_TRUE(explosion->Start(0, 0, 10, 30, 200));
  for (int i = 0; i < 8; ++i) explosion->Update();
  ASSERT_EQ(explosion->countdown, 2);
  EXPECT_EQ(explosion->z, 676);

  Begin(4000, 500);
  explosion->Render(&ctx_.r);
  world().FlushTransparent();
  EXPECT_EQ(shadow->scale, 666);
  EXPECT_GT(CountColour(kGreen), 20);
  EXPECT_GT(CountColour(kShadowColour), 20);
  EXPECT_EQ(CountColour(kYellow), 0);
  Pin(kExplosionFalling);

  explosion->Update();
  explosion->Update();
  ASSERT_EQ(explosion->countdown, 0);
  ASSERT_EQ(explosion->active, 1);
  Begin(4000, 500);
  explosion->Render(&ctx_.r);
  world().FlushTransparent();
  EXPECT_GT(CountColour(kYellow), 20);
  EXPECT_EQ(CountColour(kGreen), 0);
  EXPECT_EQ(CountColour(kShadowColour), 0);
  Pin(kExplosionBurst);

  GameDelete(explosion);
  GameDelete(shadow);
}

}  // namespace
