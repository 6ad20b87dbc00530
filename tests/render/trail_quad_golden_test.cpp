// Golden frames of trails and quad sets: point and edge trails at several
// ages, an opaque quad set drawn at once (whole and every other quad) and a
// translucent set drawn in the world's deferred pass, each pinned by a
// checksum of every pixel and depth word (a regression pin printed from the
// code's own output), and compared pixel for pixel with the same quads drawn
// one set at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "render/fixed_math.h"
#include "render/quad_mesh.h"
#include "render/texture_library.h"
#include "render/trail_mesh.h"
#include "tests/render/golden_frame.h"
#include "tests/render/library_stage.h"

namespace {

constexpr int32_t kTrailTexture = 3;
constexpr int32_t kQuadTexture = 1200;
constexpr int kPixels = polygon_test::Context::kWidth * polygon_test::Context::kHeight;

// A 32x32 texture of 3-bit opacity and 5-bit colour (texel 0 clear).
tools::TextureRecord StripedRecord(int seed) {
  tools::TextureRecord record;
  record.width = record.height = 32;
  record.formatByte = TEXFMT_A3I5;
  record.coloursByte = 32;
  for (int i = 0; i < 32; ++i)
    record.palettes.push_back(static_cast<uint16_t>((i * 1057 + seed * 331) & 0x7FFF));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int alpha = ((x + y * seed) / 3) % 8;
      record.texels.push_back(static_cast<uint8_t>(alpha << 5 | ((x * 7 + y * 3 + seed) & 31)));
    }
  }
  return record;
}

// Scenes by name, in the order of the .inc file.
enum Scene {
  kPointTrail,
  kEdgeTrail,
  kOpaqueQuads,
  kOpaqueQuadsSkipped,
  kTranslucentQuads,
  kOverlayQuads,
  kSceneCount
};
const char* const kSceneNames[kSceneCount] = {"point trail",      "edge trail",        "opaque quads",
                                              "every other quad", "translucent quads", "overlay quads"};
const uint64_t kTrailQuadGolden[kSceneCount] = {
#include "tests/render/trail_quad_golden.inc"
#include "tests/support/world_test_access.h"
};

class TrailQuadGolden : public LibraryStage {
 protected:
  TrailQuadGolden() {
    Boot({{static_cast<uint16_t>(kTrailTexture), StripedRecord(1)},
          {static_cast<uint16_t>(kQuadTexture), StripedRecord(2)}});
  }

  // A fresh frame: a pattern under everything, the depth buffer clear and the
  // matrix stack at identity (model positions are view positions).
  void Begin() {
    ctx_.r.BeginFrame();
    ctx_.Clear();
    for (int i = 0; i < kPixels; ++i) ctx_.frame[i] = static_cast<uint16_t>((i * 7) & 0x7FFF);
    ctx_.r.polygonAlpha = 23;
  }
  int Changed() const {
    int n = 0;
    for (int i = 0; i < kPixels; ++i)
      n += ctx_.frame[i] != static_cast<uint16_t>((i * 7) & 0x7FFF) || ctx_.r.depthBuffer[i] != 0;
    return n;
  }
  // Compares (or prints) the scene's checksum; the frame must show something.
  void Pin(Scene scene) {
    SCOPED_TRACE(kSceneNames[scene]);
    EXPECT_GT(Changed(), 500);
    const uint64_t sum = golden::FrameChecksum(ctx_.frame.data(), ctx_.r.depthBuffer, kPixels);
    if (golden::Printing()) {
      std::printf("0x%016llxull,  // %s\n", static_cast<unsigned long long>(sum), kSceneNames[scene]);
    } else {
      EXPECT_EQ(sum, kTrailQuadGolden[scene]);
    }
  }
  // Draws through the deferred list as a world frame does.
  template <typename Draw>
  void Deferred(Draw draw) {
    ctx_.r.deferMode = 1;
    draw();
    ctx_.r.deferMode = 0;
    ctx_.r.FlushDeferred();
  }
};

TEST_F(TrailQuadGolden, PointAndEdgeTrails) {
  ASSERT_TRUE(ctx_.ready);
  // The trail binds its texture's slot before the level loads the texture;
  // the loaded texture is what it draws.
  CTrailMesh trail(0);
  ASSERT_EQ(trail.Setup(12, 60, kTrailTexture, 3, 4, 0, 512), 1);
  ASSERT_EQ(*trail.textureRef, textures().defaultTexture);
  ASSERT_EQ(textures().LoadMarked(), 0);
  ASSERT_NE(*trail.textureRef, textures().defaultTexture);

  // A point trail sweeping right and away, one point a tick: the oldest
  // segments are fading, the newest hold.
  trail.Reset();
  trail.SetDirection(1024 + 200);
  trail.active = 1;
  trail.colourSet = 1;
  for (int i = 0; i < 7; ++i) {
    trail.AddPoint(-250 + i * 70, -60 + i * 15, -700 - i * 40);
    trail.Update();
  }
  ASSERT_EQ(trail.count, 6);
  Begin();
  Deferred([&] { EXPECT_EQ(trail.Draw(&ctx_.r), 1); });
  Pin(kPointTrail);

  // An edge trail swung about a pivot, smoothed: the first edge starts it,
  // the second adds one segment, each later one three arc segments and its
  // own; the four newest segments are held back.
  trail.Reset();
  trail.edgeMode = 1;
  trail.active = 1;
  trail.colourSet = 2;
  const int32_t pivot[3] = {0, -150, -800};
  for (int i = 0; i < 4; ++i) {
    const int32_t angle = 200 + i * 300;
    const int32_t tip[3] = {pivot[0] + (260 * Cos(angle) >> 12), pivot[1] + (260 * Sin(angle) >> 12),
                            pivot[2]};
    const int32_t base[3] = {pivot[0] + (90 * Cos(angle) >> 12), pivot[1] + (90 * Sin(angle) >> 12),
                             pivot[2]};
    trail.AddEdgeSmooth(tip, base, pivot);
    trail.Update();
  }
  ASSERT_EQ(trail.count, 9);
  Begin();
  Deferred([&] { EXPECT_EQ(trail.Draw(&ctx_.r), 1); });
  Pin(kEdgeTrail);

  // Drawn as a mesh part is drawn (the hero draws his weapon's ribbon so),
  // the ribbon comes out the same, pixel for pixel; an idle one draws
  // nothing.
  const std::vector<uint16_t> drawn = ctx_.frame;
  Begin();
  Deferred([&] { EXPECT_EQ(trail.Render(&ctx_.r, 0x2000000, 0, 0), 1); });
  EXPECT_TRUE(ctx_.frame == drawn);
  trail.active = 0;
  Begin();
  Deferred([&] { EXPECT_EQ(trail.Render(&ctx_.r, 0x2000000, 0, 0), 0); });
  EXPECT_EQ(Changed(), 0);
}

TEST_F(TrailQuadGolden, QuadSetsAtOnceAndDeferred) {
  ASSERT_TRUE(ctx_.ready);
  textures().MarkUsed(kQuadTexture, kTextureNeeded);
  ASSERT_EQ(textures().LoadMarked(), 0);
  TextureRef texture = textures().GetTextureSlot(kQuadTexture);
  struct Quad {
    int32_t x, y, z, w, h;
    uint8_t anchor;
  };
  const Quad quads[4] = {{-200, -60, -700, 90, 70, 1 | 16},
                         {-40, 40, -900, 120, 80, 2 | 32},
                         {60, -80, -600, 60, 100, 0},
                         {150, 20, -1000, 140, 140, 1 | 32}};
  // A set of the given quads (by index) of one fill mode.
  auto makeSet = [&](CQuadMesh& set, std::initializer_list<int> which, uint32_t fill) {
    ASSERT_EQ(set.Allocate(static_cast<int32_t>(which.size())), 0);
    int32_t i = 0;
    for (int q : which) {
      const Quad& d = quads[q];
      set.SetQuad(i++, d.x, d.y, d.z, d.w, d.h, d.anchor, texture, 0, 0, 1023, 1023, fill);
    }
  };

  // Opaque and whole: drawn at once, nothing queued.
  CQuadMesh opaque;
  makeSet(opaque, {0, 1, 2, 3}, kQuadOpaque);
  Begin();
  EXPECT_EQ(opaque.Draw(&ctx_.r, 0), 1);
  EXPECT_EQ(Inside(world()).transparentCount, 0);
  Pin(kOpaqueQuads);

  // Every other quad from the last: quads 3 and 1, each with its own record,
  // exactly as a set of those two draws them.
  Begin();
  EXPECT_EQ(opaque.DrawEx(&ctx_.r, 0, 1), 1);
  Pin(kOpaqueQuadsSkipped);
  const std::vector<uint16_t> skipped = ctx_.frame;
  CQuadMesh pair;
  makeSet(pair, {1, 3}, kQuadOpaque);
  Begin();
  pair.Draw(&ctx_.r, 0);
  EXPECT_EQ(ctx_.frame, skipped);

  // Translucent: queued with the matrix of the moment, drawn in the world's
  // pass farthest first, each quad with its own opacity; quads of opacity 0
  // are left out.
  CQuadMesh glow;
  makeSet(glow, {0, 1, 2, 3}, kQuadTranslucent);
  glow.alphas[1] = 0;
  glow.alphas[2] = 12;
  Begin();
  Mat34* top = ctx_.r.matrices.Push();
  MatTranslate(*top, 30, 10, 0);
  EXPECT_EQ(glow.Draw(&ctx_.r, 0), 1);
  ctx_.r.matrices.Pop();
  EXPECT_EQ(Inside(world()).transparentCount, 1);
  EXPECT_EQ(Changed(), 0);  // nothing drawn before the pass
  world().FlushTransparent();
  EXPECT_EQ(Inside(world()).transparentCount, 0);
  Pin(kTranslucentQuads);
  const std::vector<uint16_t> translucent = ctx_.frame;

  // The same three visible quads as single-quad sets of their own opacity.
  Begin();
  top = ctx_.r.matrices.Push();
  MatTranslate(*top, 30, 10, 0);
  CQuadMesh singles[3];
  const int visible[3] = {0, 2, 3};
  for (int k = 0; k < 3; ++k) {
    const Quad& d = quads[visible[k]];
    ASSERT_EQ(singles[k].SetupSingle(1, d.w, d.h, d.anchor, texture, 0, 0, 1023, 1023), 0);
    singles[k].SetQuadPosition(0, d.x, d.y, d.z);
    singles[k].SetAlpha(visible[k] == 2 ? 12 : 31);
    singles[k].Draw(&ctx_.r, 0);
  }
  ctx_.r.matrices.Pop();
  world().FlushTransparent();
  EXPECT_EQ(ctx_.frame, translucent);

  // Queued for the flat pass (bit 30): view positions are frame pixels from
  // the top left, whatever the depth; the pass leaves the projection as it
  // found it.
  CQuadMesh overlay;
  ASSERT_EQ(overlay.Allocate(3), 0);
  for (int i = 0; i < 3; ++i)
    overlay.SetQuad(i, 40 + i * 150, -40 - i * 60, -300 - i * 500, 96, 64, 0, texture, 0, 0, 1023, 1023,
                    kQuadTranslucent);
  overlay.alphas[2] = 20;
  Begin();
  EXPECT_EQ(overlay.Draw(&ctx_.r, 1u << 30), 1);
  world().FlushTransparent();
  EXPECT_EQ(ctx_.r.orthographic, 0);
  Pin(kOverlayQuads);

  // Opacity -3 is 0 for every quad: the pass draws nothing.
  glow.SetAlpha(-3);
  Begin();
  glow.Draw(&ctx_.r, 0);
  world().FlushTransparent();
  EXPECT_EQ(Changed(), 0);
}

}  // namespace
