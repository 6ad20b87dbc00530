// Mesh instances: texture binding, the span pipeline chosen per polygon, the
// translucent queue and its farthest-first pass.
#include "render/mesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/texture.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

struct ModePipeline {
  uint32_t rasterizer, span, second;
};

ModePipeline PipelineOf(const RenderPolygon& p) {
  return {ModeRasterizer(p.mode), ModeSpan(p.mode), ModeSecondSpan(p.mode)};
}

class MeshTest : public ::testing::Test {
 protected:
  MeshTest() {
    EXPECT_EQ(texture.MakeDefault(), 0);
    slot = &texture;
    const uint16_t counts[] = {1};
    const uint16_t ids[] = {5};
    mesh.Init(3, 1, counts, ids, kMeshOwnsVertices);
    ProjVertex* v = mesh.Vertices();
    const int32_t pos[3][3] = {{-50, -50, -500}, {50, -50, -500}, {0, 50, -500}};
    for (int i = 0; i < 3; ++i) {
      v[i].modelX = pos[i][0];
      v[i].modelY = pos[i][1];
      v[i].modelZ = pos[i][2];
    }
    RenderPolygon& p = Polygon();
    for (int c = 0; c < 3; ++c) p.vertexIndex[c] = static_cast<uint16_t>(c);
    p.mode = 0x1234;
    instance.SetMesh(&mesh);
    instance.SetTexture(&slot, -1);
    Inside(*game.game->World()).renderer = &ctx.r;
  }
  RenderPolygon& Polygon() { return mesh.groups[0][0]; }
  void SetColours(uint8_t r, uint8_t g, uint8_t b) {
    for (PolygonCorner& c : Polygon().corners) {
      c.red = 255;
      c.green = 255;
      c.blue = 255;
    }
    Polygon().corners[2] = PolygonCorner{nullptr, 0, 0, r, g, b, 0};
  }

  BareGame game;
  polygon_test::Context ctx;
  CTexture texture;
  CTexture* slot = nullptr;
  CMesh mesh;
  CMeshInstance instance{0};
};

TEST_F(MeshTest, PipelineByColourTintAndKey) {
  struct Case {
    const char* name;
    uint8_t r, g, b;
    uint32_t drawFlags;
    int32_t tint[3];
    bool keyed;
    uint8_t ignoreColours;
    ModePipeline want;
  };
  const Case cases[] = {
      {"white", 230, 255, 240, 0, {255, 255, 255}, false, 0, {5, 7, 9}},
      {"one channel at 229", 255, 229, 255, 0, {255, 255, 255}, false, 0, {1, 6, 8}},
      {"coloured keyed", 0, 0, 0, 0, {255, 255, 255}, true, 0, {1, 10, 12}},
      {"white keyed", 255, 255, 255, 0, {255, 255, 255}, true, 0, {5, 11, 13}},
      {"colours ignored", 0, 0, 0, 0, {255, 255, 255}, false, 1, {5, 7, 9}},
      {"tinted", 255, 255, 255, kDrawTint, {229, 229, 229}, false, 0, {1, 6, 8}},
      {"tint with a channel at 230 is no tint", 255, 255, 255, kDrawTint, {229, 230, 0}, false, 0, {5, 7, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetColours(c.r, c.g, c.b);
    instance.tintR = c.tint[0];
    instance.tintG = c.tint[1];
    instance.tintB = c.tint[2];
    texture.flags = c.keyed ? kTextureKeyed : 0;
    EXPECT_EQ(instance.Render(&ctx.r, c.drawFlags, 0, c.ignoreColours), 1);
    const ModePipeline got = PipelineOf(Polygon());
    EXPECT_EQ(got.rasterizer, c.want.rasterizer);
    EXPECT_EQ(got.span, c.want.span);
    EXPECT_EQ(got.second, c.want.second);
    EXPECT_EQ(Polygon().mode & 0xFFFF, 0x1234u);  // the low half is kept
    if (c.drawFlags & kDrawTint && c.want.rasterizer == 1) EXPECT_EQ(Polygon().corners[0].red, 229);
  }
  EXPECT_GT(ctx.DrawnPixels(), 0);
  EXPECT_EQ(Inside(*game.game->World()).transparentCount, 0);
}

// Drawing keeps only the low 16 bits of the mesh data: the polygon type
// bits come back 0 (a mesh triangle), whatever the data held there.
TEST_F(MeshTest, ModeWordKeepsTheLow16Bits) {
  SetColours(255, 255, 255);
  Polygon().mode = 0x0001ABCD;  // type 1 (a sprite quad) in the data
  EXPECT_EQ(instance.Render(&ctx.r, 0, 0, 0), 1);
  EXPECT_EQ(Polygon().mode, 0xABCDu | (5u << 18) | (7u << 22) | (9u << 27));
  EXPECT_GT(ctx.DrawnPixels(), 0);  // drawn as a mesh triangle

  // The translucent pass writes the word by the same rule.
  Polygon().mode = 0x0003ABCD;
  EXPECT_EQ(instance.Render(&ctx.r, 11u << kDrawLevelShift, 0, 0), 1);
  EXPECT_EQ(instance.RenderTranslucent(&ctx.r), 1);
  EXPECT_EQ(Polygon().mode, 0xABCDu | (5u << 18) | (18u << 22) | (19u << 27));
  Inside(*game.game->World()).transparentCount = 0;
}

TEST_F(MeshTest, CullFlagAndClippedCorners) {
  instance.Render(&ctx.r, kDrawCullBack, 0, 0);
  EXPECT_EQ(Polygon().key & kPolygonCullBack, kPolygonCullBack);
  instance.Render(&ctx.r, 0, 0, 0);
  EXPECT_EQ(Polygon().key & kPolygonCullBack, 0u);
  // A corner beyond the depth range: nothing is drawn.
  ctx.Clear();
  mesh.Vertices()[1].modelZ = -20000;
  instance.Render(&ctx.r, 0, 0, 0);
  EXPECT_EQ(ctx.DrawnPixels(), 0);
}

// The single-group selection is tested with the level geometry that uses
// it (skeletal model tests).
TEST_F(MeshTest, SphereTestRejectsBeforeDrawing) {
  // A box far to the side of the view: nothing is transformed or drawn.
  const int16_t box[6] = {4000, -10, -510, 4100, 10, -490};
  std::copy(box, box + 6, instance.box);
  EXPECT_EQ(instance.Render(&ctx.r, 0, 1, 0), 0);
  EXPECT_EQ(ctx.DrawnPixels(), 0);
  EXPECT_EQ(Polygon().mode, 0x1234u);  // the mode word was never set
  EXPECT_EQ(mesh.Vertices()[0].clipFlags, 0u);
  // Without the sphere test the same instance draws.
  EXPECT_EQ(instance.Render(&ctx.r, 0, 0, 0), 1);
  EXPECT_GT(ctx.DrawnPixels(), 0);
  ctx.Clear();
  const int16_t near[6] = {-50, -50, -500, 50, 50, -500};
  std::copy(near, near + 6, instance.box);
  EXPECT_EQ(instance.Render(&ctx.r, 0, 1, 0), 1);
  EXPECT_GT(ctx.DrawnPixels(), 0);
}

TEST_F(MeshTest, AlphaTexturesAndLevelsGoToTheTranslucentPass) {
  CWorld* world = game.game->World();
  texture.format = TEXFMT_A5I3;
  SetColours(255, 255, 255);
  EXPECT_EQ(instance.Render(&ctx.r, 0, 0, 0), 1);
  EXPECT_EQ(ctx.DrawnPixels(), 0);  // never drawn opaque
  EXPECT_EQ(Polygon().mode, 0x1234u);
  EXPECT_EQ(Inside(*world).transparentCount, 1);
  world->FlushTransparent();
  EXPECT_EQ(Inside(*world).transparentCount, 0);
  EXPECT_EQ(ctx.r.polygonAlpha, 31u);  // the whole base alpha
  const ModePipeline got = PipelineOf(Polygon());
  EXPECT_EQ(got.rasterizer, 5u);
  EXPECT_EQ(got.span, 18u);
  EXPECT_EQ(got.second, 19u);

  // Level 31 is queued but draws nothing.
  texture.format = 0;
  EXPECT_EQ(instance.Render(&ctx.r, 31u << kDrawLevelShift, 0, 0), 1);
  EXPECT_EQ(Inside(*world).transparentCount, 1);
  EXPECT_EQ(instance.RenderTranslucent(&ctx.r), 0);
  Inside(*world).transparentCount = 0;

  // A level on an opaque keyed texture with colours: the keyed alpha pair.
  texture.flags = kTextureKeyed;
  SetColours(0, 0, 0);
  EXPECT_EQ(instance.Render(&ctx.r, 11u << kDrawLevelShift, 0, 0), 1);
  EXPECT_EQ(instance.RenderTranslucent(&ctx.r), 1);
  EXPECT_EQ(ctx.r.polygonAlpha, 20u);
  EXPECT_EQ(ModeSpan(Polygon().mode), 16u);
  EXPECT_EQ(ModeSecondSpan(Polygon().mode), 17u);
}

// Records the order of the translucent pass and the matrix it saw.
class RecordingInstance : public CMeshInstance {
 public:
  RecordingInstance(std::vector<int32_t>* log) : CMeshInstance(0), log_(log) {}
  int RenderTranslucent(CRasterizer* ctx) override {
    log_->push_back(ctx->matrices.top->m[11]);
    return 1;
  }

 private:
  std::vector<int32_t>* log_;
};

TEST_F(MeshTest, QueueHolds128AndDrawsFarthestFirst) {
  CWorld* world = game.game->World();
  std::vector<int32_t> log;
  RecordingInstance recorder(&log);
  Mat34 m;
  for (int i = 0; i < kTransparentQueueSize; ++i) {
    m.m[11] = -16 * ((i * 37) % 128);
    EXPECT_EQ(world->QueueTransparent(&recorder, &m), i + 1);
  }
  EXPECT_EQ(world->QueueTransparent(&recorder, &m), -1);  // the 129th
  Mat34* top = ctx.r.matrices.top;
  world->FlushTransparent();
  EXPECT_EQ(ctx.r.matrices.top, top);  // the stack is back where it was
  ASSERT_EQ(log.size(), 128u);
  for (size_t i = 1; i < log.size(); ++i) EXPECT_LE(log[i - 1], log[i]);
  EXPECT_EQ(log.front(), -16 * 127);
  EXPECT_EQ(Inside(*world).transparentCount, 0);
}

TEST_F(MeshTest, SetTextureByGroupAndSetMeshFailures) {
  CTexture* other = nullptr;
  instance.SetTexture(&other, 9);  // no group has texture id 9
  EXPECT_EQ(instance.textureRefs[0], &slot);
  instance.SetTexture(&other, 5);
  EXPECT_EQ(instance.textureRefs[0], &other);
  instance.SetTexture(nullptr, -1);
  EXPECT_EQ(instance.textureRefs[0], nullptr);
  EXPECT_EQ(instance.Render(&ctx.r, 0, 0, 0), 1);  // an unbound group is invisible
  EXPECT_EQ(ctx.DrawnPixels(), 0);

  CMeshInstance fresh(0);
  EXPECT_EQ(fresh.SetMesh(nullptr), -1);
  GameAllocFailAfter(0);
  EXPECT_EQ(fresh.SetMesh(&mesh), -7);
  GameAllocFailAfter(1);
  EXPECT_EQ(fresh.SetMesh(&mesh), -8);
  mesh.flags |= kMeshGroupAlpha;
  GameAllocFailAfter(2);
  EXPECT_EQ(fresh.SetMesh(&mesh), -9);
  GameAllocFailAfter(-1);
  EXPECT_EQ(fresh.SetMesh(&mesh), 0);
  EXPECT_EQ(fresh.groupAlpha[0], kGroupAlphaUnchanged);
}

TEST(MeshInit, RefusesMoreThan255Groups) {
  std::vector<uint16_t> counts(256, 1), ids(256, 0);
  CMesh mesh;
  EXPECT_EQ(mesh.Init(3, 256, counts.data(), ids.data(), kMeshOwnsVertices), 0);
  EXPECT_EQ(mesh.groupCount, 0);
  EXPECT_EQ(mesh.Init(3, 255, counts.data(), ids.data(), kMeshOwnsVertices), 1);
  EXPECT_EQ(mesh.groupCount, 255);
  EXPECT_EQ(mesh.Init(3, 0, nullptr, nullptr, 0), 0);
}

}  // namespace
