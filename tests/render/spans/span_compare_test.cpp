// Every sized span routine draws exactly what the plain reference draws, on
// random runs of rows over random frames, depths and textures of every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "render/spans/span_alpha.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_lit.h"
#include "render/spans/span_reference.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "tests/render/spans/span_fixture.h"

namespace {

using span_test::Edge;
using span_test::Scene;
using span_test::Target;
using Filler = void (*)(Target&, Edge&, const Edge&, int32_t, int32_t, int32_t&, int32_t);

struct Pipeline {
  const char* name;
  Filler sized;
  Filler reference;
  bool textured;
};

template <template <int, int> class Family>
void Sized(Target& r, Edge& left, const Edge& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
  spans::DispatchBySize<Family>(r, left, step, y, rows, rx, rxStep);
}

template <bool kKeyed, uint32_t kWords, bool kVector>
void Alpha(Target& r, Edge& left, const Edge& step, int32_t y, int32_t rows, int32_t& rx, int32_t rxStep) {
  spans::DispatchAlpha<kKeyed, kWords, kVector>(r, left, step, y, rows, rx, rxStep);
}

namespace ref = spans::reference;
using spans::kEdgeAll;
using spans::kEdgeUV;
const Pipeline kPipelines[] = {
    {"SpanGouraud", spans::GouraudRows<Target, Edge>, ref::GouraudFill<false, Target, Edge>, false},
    {"SpanGouraudAlpha", spans::GouraudAlphaRows<Target, Edge>, ref::GouraudFill<true, Target, Edge>, false},
    {"SpanTex", Sized<spans::TexFamily>, ref::TexturedFill<false, Target, Edge>, true},
    {"SpanTexKey", Sized<spans::TexKeyFamily>, ref::TexturedFill<true, Target, Edge>, true},
    {"SpanTexKeyFast", Sized<spans::TexKeyFastFamily>, ref::TexturedKeyPaired<Target, Edge>, true},
    {"SpanTexLit", Sized<spans::TexLitFamily>, ref::TexturedLit<Target, Edge>, true},
    // The forms a machine without the vector unit draws with.
    {"SpanTex scalar", Sized<spans::TexScalarFamily>, ref::TexturedFill<false, Target, Edge>, true},
    {"SpanTexKey scalar", Sized<spans::TexKeyScalarFamily>, ref::TexturedFill<true, Target, Edge>, true},
    {"SpanTexKeyFast scalar", Sized<spans::TexKeyFastScalarFamily>, ref::TexturedKeyPaired<Target, Edge>,
     true},
    {"SpanTexAlpha", Alpha<false, kEdgeUV, true>, ref::TexturedAlphaFill<false, false, Target, Edge>, true},
    {"SpanTexAlphaKey", Alpha<true, kEdgeUV, true>, ref::TexturedAlphaFill<true, false, Target, Edge>, true},
    {"SpanTexAlphaRGB", Alpha<false, kEdgeAll, true>, ref::TexturedAlphaFill<false, true, Target, Edge>,
     true},
    {"SpanTexAlphaKeyRGB", Alpha<true, kEdgeAll, true>, ref::TexturedAlphaFill<true, true, Target, Edge>,
     true},
    {"SpanTexAlpha scalar", Alpha<false, kEdgeUV, false>, ref::TexturedAlphaFill<false, false, Target, Edge>,
     true},
    {"SpanTexAlphaKeyRGB scalar", Alpha<true, kEdgeAll, false>,
     ref::TexturedAlphaFill<true, true, Target, Edge>, true},
};

// A random run of rows whose columns stay inside 0 to the width.
struct SpanRun {
  Edge left, step;
  int32_t y, rows, rightX, rightXStep;
};

SpanRun RandomRun(std::mt19937& rng, const Scene& scene) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  SpanRun run{};
  run.rows = pick(0, 6);
  run.y = pick(0, scene.height - 1 - run.rows);
  const int w = scene.width;
  // Mostly short rows, now and then one across the whole target.
  const int maxLen = pick(0, 3) == 0 ? w : 12;
  auto endPoint = [&] { return pick(0, w); };
  const int l0 = endPoint(), l1 = endPoint();
  const int r0 = std::min(w, l0 + pick(-2, maxLen)), r1 = std::min(w, l1 + pick(-2, maxLen));
  const int steps = std::max(run.rows, 1);
  run.left.x = (l0 << 16) + pick(0, 0xFFFF) * (l0 < w);
  run.step.x = ((l1 - l0) << 16) / steps;
  run.rightX = std::max(0, r0) << 16;
  run.rightXStep = ((std::max(0, r1) - std::max(0, r0)) << 16) / steps;
  run.left.z = uint32_t(rng());
  run.step.z = uint32_t(pick(-5000, 5000));
  run.left.u = uint32_t(rng());
  run.left.v = uint32_t(rng());
  run.step.u = uint32_t(pick(-70000, 70000));
  run.step.v = uint32_t(pick(-70000, 70000));
  run.left.red = pick(-40, 300) << 16 | pick(0, 0xFFFF);
  run.left.green = pick(-40, 300) << 16;
  run.left.blue = pick(0, 255) << 16;
  run.step.red = pick(-0x80000, 0x80000);
  run.step.green = pick(-0x80000, 0x80000);
  run.step.blue = pick(-0x80000, 0x80000);
  return run;
}

void Randomise(std::mt19937& rng, Scene& scene, uint32_t nearZ) {
  for (auto& c : scene.color) c = uint16_t(rng() & 0x7FFF);
  // A third empty, a third around the runs' depth, a third anywhere.
  auto mixed = [&]() -> uint32_t {
    switch (rng() % 3) {
      case 0:
        return 0;
      case 1:
        return nearZ + uint32_t(int32_t(rng() % 20001) - 10000);
      default:
        return uint32_t(rng());
    }
  };
  // Half the frames hold their depths in runs of up to 70 pixels, by turns
  // hidden whole (as behind a wall) and mixed, so that whole groups of
  // pixels are hidden and skipped.
  const bool runs = rng() % 2 == 0;
  bool wall = rng() % 2 == 0;
  for (size_t i = 0; i < scene.depth.size(); wall = !wall) {
    const size_t end = std::min(scene.depth.size(), i + 1 + rng() % 70);
    for (; i < end; ++i) scene.depth[i] = runs && wall ? 0xFFFFFFFFu : mixed();
  }
  for (auto& t : scene.texels) t = (rng() % 4 == 0) ? 0 : uint8_t(rng());
  for (auto& p : scene.palette) p = uint16_t(rng() & 0x7FFF);
  // Texel formats for the translucent pipelines (the others ignore them).
  const uint8_t formats[] = {6, 1, 0, 3};
  scene.texture.format = formats[rng() % 4];
  Target& t = scene.target;
  t.dzdx = uint32_t(int32_t(rng() % 4001) - 2000);
  t.dudx = rng() % 3 == 0 ? uint32_t(rng()) : uint32_t(int32_t(rng() % 8001) - 4000);
  t.dvdx = uint32_t(int32_t(rng() % 8001) - 4000);
  t.drdx = int32_t(rng() % 0x100001) - 0x80000;
  t.dgdx = int32_t(rng() % 0x100001) - 0x80000;
  t.dbdx = int32_t(rng() % 0x100001) - 0x80000;
  t.polygonAlpha = rng() % 4 == 0 ? 31 : rng() % 32;
}

TEST(SpanCompare, SizedRoutinesMatchTheReferenceOnRandomRuns) {
  BuildLightTables();
  std::mt19937 rng(20261212);
  for (const Pipeline& pipeline : kPipelines) {
    const int sizes = pipeline.textured ? spans::kSpanSizeCount : 1;
    for (int s = 0; s < sizes; ++s) {
      const auto size = spans::kSpanSizes[s];
      for (int trial = 0; trial < 25; ++trial) {
        Scene a(trial % 2 ? 96 : 540, 12, size.log2Width, size.log2Height);
        SpanRun run = RandomRun(rng, a);
        Randomise(rng, a, run.left.z);
        Scene b = a;
        b.texture.texels = b.texels.data();
        b.texture.palette = b.palette.data();
        b.target.colorOrigin = b.color.data();
        b.target.depthBuffer = b.depth.data();
        b.target.currentTexture = &b.texture;
        SpanRun ra = run, rb = run;
        pipeline.sized(a.target, ra.left, ra.step, ra.y, ra.rows, ra.rightX, ra.rightXStep);
        pipeline.reference(b.target, rb.left, rb.step, rb.y, rb.rows, rb.rightX, rb.rightXStep);
        SCOPED_TRACE(testing::Message() << pipeline.name << " size " << (1 << size.log2Width) << "x"
                                        << (1 << size.log2Height) << " trial " << trial);
        ASSERT_EQ(a.color, b.color);
        ASSERT_EQ(a.depth, b.depth);
        ASSERT_EQ(ra.left, rb.left);
        ASSERT_EQ(ra.rightX, rb.rightX);
      }
    }
  }
}

}  // namespace
