// Whole frames of clipped, overlapping triangles drawn through the span table:
// the sized routines draw exactly what the reference routines draw (the check
// of correctness), and the frames are pinned by a checksum of every pixel and
// depth word (a regression pin printed from the code's own output).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "render/rasterizer.h"
#include "render/spans/light_tables.h"
#include "render/spans/span_reference.h"
#include "render/spans/span_sizes.h"
#include "render/texture.h"
#include "tests/render/golden_frame.h"
#include "tests/render/polygon_fixture.h"

namespace {

using polygon_test::Checksum;
using polygon_test::Context;
using polygon_test::Mode;
using polygon_test::Polygon;
using polygon_test::ViewVertex;

namespace ref = spans::reference;

struct Pipeline {
  const char* name;
  uint32_t rasterizer, span;
  SpanFiller reference;
  bool textured;
};
const Pipeline kPipelines[] = {
    {"SpanGouraud", 0, 4, ref::GouraudFill<false, CRasterizer, SpanEdge>, false},
    {"SpanGouraudAlpha", 0, 2, ref::GouraudFill<true, CRasterizer, SpanEdge>, false},
    {"SpanTex", 5, 7, ref::TexturedFill<false, CRasterizer, SpanEdge>, true},
    {"SpanTexKey", 1, 10, ref::TexturedFill<true, CRasterizer, SpanEdge>, true},
    {"SpanTexKeyFast", 5, 11, ref::TexturedKeyPaired<CRasterizer, SpanEdge>, true},
    {"SpanTexLit", 1, 6, ref::TexturedLit<CRasterizer, SpanEdge>, true},
    {"SpanTexAlphaRGB", 1, 14, ref::TexturedAlphaFill<false, true, CRasterizer, SpanEdge>, true},
    {"SpanTexAlphaKeyRGB", 1, 16, ref::TexturedAlphaFill<true, true, CRasterizer, SpanEdge>, true},
    {"SpanTexAlpha", 5, 18, ref::TexturedAlphaFill<false, false, CRasterizer, SpanEdge>, true},
    {"SpanTexAlphaKey", 5, 20, ref::TexturedAlphaFill<true, false, CRasterizer, SpanEdge>, true},
};
constexpr int kPipelineCount = int(sizeof(kPipelines) / sizeof(kPipelines[0]));

// A texture of the given size over buffers the test owns.
struct TestTexture {
  std::vector<uint8_t> texels;
  std::vector<uint16_t> palette = std::vector<uint16_t>(256);
  CTexture texture;
  TestTexture(int log2Width, int log2Height) : texels(size_t(1) << (log2Width + log2Height)) {
    for (size_t i = 0; i < texels.size(); ++i) {
      const size_t x = i & ((size_t(1) << log2Width) - 1), y = i >> log2Width;
      texels[i] = ((x / 2 + y / 3) % 5 == 0) ? 0 : uint8_t(1 + (x * 13 + y * 7) % 200);
    }
    for (int i = 0; i < 256; ++i) palette[i] = uint16_t((i * 131) & 0x7FFF);
    texture.log2Width = uint8_t(log2Width);
    texture.log2Height = uint8_t(log2Height);
    texture.texels = texels.data();
    texture.palette = texture.paletteBlock = palette.data();
    texture.paletteCount = 1;
    texture.paletteStride = 512;
  }
};

// Four triangles, deferred and flushed: a large one with the texture
// repeated, one cut by the near plane, one cut by the left plane, and a far
// one partly hidden.
void DrawScene(Context& c, uint32_t mode, CTexture* texture) {
  c.r.BeginFrame();
  c.Clear();
  for (int i = 0; i < Context::kWidth * Context::kHeight; ++i) c.frame[i] = uint16_t((i * 7) & 0x7FFF);
  c.r.SetTexture(&texture);
  c.r.polygonAlpha = 23;  // read by the translucent pipelines only
  const int32_t corners[4][9] = {
      {-300, -150, -900, 250, -120, -1100, -50, 200, -700},
      {-200, -100, -600, 200, -50, -500, 0, 20, -30},
      {-900, -100, -800, -100, 0, -800, -500, 150, -800},
      {0, 0, -2000, 150, 20, -2000, 50, 120, -1900},
  };
  const uint16_t uv[6] = {0, 0, 2048, 300, 700, 2500};
  ProjVertex v[12];
  c.r.deferMode = 1;
  for (int t = 0; t < 4; ++t) {
    for (int k = 0; k < 3; ++k)
      v[3 * t + k] = ViewVertex(c.r, corners[t][3 * k], corners[t][3 * k + 1], corners[t][3 * k + 2]);
    RenderPolygon p = Polygon(&v[3 * t], &v[3 * t + 1], &v[3 * t + 2], mode, uv);
    p.key = 0;
    c.r.DrawMeshTriangle(p);
  }
  c.r.deferMode = 0;
  c.r.FlushDeferred();
}

// Pixels whose colour or depth the scene changed.
int Changed(const Context& c) {
  int n = 0;
  for (int i = 0; i < Context::kWidth * Context::kHeight; ++i)
    n += c.frame[i] != uint16_t((i * 7) & 0x7FFF) || c.r.depthBuffer[i] != 0;
  return n;
}

// Checksums by pipeline, then by texture size in routine order.
const uint64_t kGolden[kPipelineCount][23] = {
#include "tests/render/golden_frames.inc"
};

TEST(GoldenFrames, TrianglesMatchTheReferenceRoutinesAndTheirChecksums) {
  BuildLightTables();
  Context sized, reference;
  ASSERT_TRUE(sized.ready && reference.ready);
  const bool print = golden::Printing();
  for (int p = 0; p < kPipelineCount; ++p) {
    const Pipeline& pipeline = kPipelines[p];
    reference.r.spanTable[pipeline.span].span = pipeline.reference;
    const int sizes = pipeline.textured ? spans::kSpanSizeCount : 1;
    if (print) std::printf("{");
    for (int s = 0; s < sizes; ++s) {
      TestTexture texture(spans::kSpanSizes[s].log2Width, spans::kSpanSizes[s].log2Height);
      // The translucent pipelines take the three texel formats in turn (the
      // opaque ones read no format).
      const uint8_t formats[3] = {TEXFMT_A5I3, TEXFMT_A3I5, 0};
      texture.texture.format = formats[s % 3];
      const uint32_t mode = Mode(pipeline.rasterizer, pipeline.span);
      DrawScene(sized, mode, &texture.texture);
      DrawScene(reference, mode, &texture.texture);
      SCOPED_TRACE(testing::Message() << pipeline.name << " size " << s);
      ASSERT_EQ(sized.frame, reference.frame);
      ASSERT_TRUE(std::equal(sized.r.depthBuffer, sized.r.depthBuffer + Context::kWidth * Context::kHeight,
                             reference.r.depthBuffer));
      ASSERT_GT(Changed(sized), 10000);
      const uint64_t sum = Checksum(sized);
      if (print)
        std::printf("0x%016llxull, ", static_cast<unsigned long long>(sum));
      else
        EXPECT_EQ(sum, kGolden[p][s]);
    }
    if (print) std::printf("},\n");
  }
}

}  // namespace
