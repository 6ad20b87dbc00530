// Every sized span routine draws exactly what the plain reference draws, on
// random runs of rows over random frames, depths and textures of every size,
// on random runs aimed at the edges (long rows, rows past both sides, exact
// depth ties, depths near 0 and wrapping, light words around 0 and level
// 1024) in every size and texel format, and on a table of named edge rows;
// the 5-6-5 frame's routines as the 15-bit ones; the second build's lit
// routines against their twin in three sizes. The lit routines draw on the
// widest vector units where the machine has them, and also without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "render/spans/rgb565/span_lit_green.h"
#include "render/spans/span_alpha.h"
#include "render/spans/span_gouraud.h"
#include "render/spans/span_lit.h"
#include "render/spans/span_reference.h"
#include "render/spans/span_sizes.h"
#include "render/spans/span_textured.h"
#include "render/spans/wide/span_lit_multiplied.h"
#include "tests/render/spans/span_fixture.h"
#include "tests/render/spans/span_routines.h"

namespace {

// The standard 32-bit Mersenne twister (the same numbers as std::mt19937)
// over 32-bit words: a type of this file's own, so that the optimised copy
// compiled here is the one the tests call (the program's other files make
// std::mt19937's unoptimised).
using Twister = std::mersenne_twister_engine<uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                             0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;

using span_test::Edge;
using span_test::Scene;
using span_test::Target;
using Filler = void (*)(Target&, Edge&, const Edge&, int32_t, int32_t, int32_t&, int32_t);

// How a pipeline steps depth along a row: every pixel, pixel pairs within
// groups of four (the paired-pixel spans), or once per group of four (lit).
enum DepthSteps { PER_PIXEL, PAIRED, PER_GROUP };

struct Pipeline {
  const char* name;
  Filler sized;
  Filler reference;
  bool textured;
  DepthSteps depthSteps = PER_PIXEL;
  bool rgb565 = false;  // frame and palettes take all 16 bits
};

using span_test::Alpha;
using span_test::Sized;
constexpr pixel::Format k565 = pixel::k565;

// The lit family as a machine without the widest vector units draws it
// (where the machine has them, the plain entry takes them).
void TexLitNarrow(Target& r, Edge& left, const Edge& step, int32_t y, int32_t rows, int32_t& rx,
                  int32_t rxStep) {
  const bool widest = spans::WidestUnitsInUse();
  spans::UseWidestUnits(false);
  Sized<spans::TexLitFamily>(r, left, step, y, rows, rx, rxStep);
  spans::UseWidestUnits(widest);
}

namespace ref = spans::reference;
using spans::kEdgeAll;
using spans::kEdgeUV;
const Pipeline kPipelines[] = {
    {"SpanGouraud", spans::GouraudRows<Target, Edge>, ref::GouraudFill<false, Target, Edge>, false},
    {"SpanGouraudAlpha", spans::GouraudAlphaRows<Target, Edge>, ref::GouraudFill<true, Target, Edge>, false},
    {"SpanTex", Sized<spans::TexFamily>, ref::TexturedFill<false, Target, Edge>, true},
    {"SpanTexKey", Sized<spans::TexKeyFamily>, ref::TexturedFill<true, Target, Edge>, true},
    {"SpanTexKeyFast", Sized<spans::TexKeyFastFamily>, ref::TexturedKeyPaired<Target, Edge>, true, PAIRED},
    {"SpanTexLit", Sized<spans::TexLitFamily>, ref::TexturedLit<Target, Edge>, true, PER_GROUP},
    {"SpanTexLit narrow", TexLitNarrow, ref::TexturedLit<Target, Edge>, true, PER_GROUP},
    // The forms a machine without the vector unit draws with.
    {"SpanTex scalar", Sized<spans::TexScalarFamily>, ref::TexturedFill<false, Target, Edge>, true},
    {"SpanTexKey scalar", Sized<spans::TexKeyScalarFamily>, ref::TexturedFill<true, Target, Edge>, true},
    {"SpanTexKeyFast scalar", Sized<spans::TexKeyFastScalarFamily>, ref::TexturedKeyPaired<Target, Edge>,
     true, PAIRED},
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
    {"SpanTexAlphaKey scalar", Alpha<true, kEdgeUV, false>, ref::TexturedAlphaFill<true, false, Target, Edge>,
     true},
    {"SpanTexAlphaRGB scalar", Alpha<false, kEdgeAll, false>,
     ref::TexturedAlphaFill<false, true, Target, Edge>, true},
    // The 5-6-5 frame's routines.
    {"SpanGouraud 565", spans::GouraudRows<Target, Edge, k565>, ref::Gouraud565Fill<false, Target, Edge>,
     false, PER_PIXEL, true},
    {"SpanGouraudAlpha 565", spans::GouraudAlphaRows<Target, Edge, k565>,
     ref::Gouraud565Fill<true, Target, Edge>, false, PER_PIXEL, true},
    {"SpanTexLit 565", Sized<spans::TexLitGreenFamily>, ref::TexturedLitGreen<Target, Edge>, true, PER_GROUP,
     true},
    {"SpanTexAlpha 565", Alpha<false, kEdgeUV, true, k565>,
     ref::TexturedAlpha565Fill<false, false, Target, Edge>, true, PER_PIXEL, true},
    {"SpanTexAlphaKey 565", Alpha<true, kEdgeUV, true, k565>,
     ref::TexturedAlpha565Fill<true, false, Target, Edge>, true, PER_PIXEL, true},
    {"SpanTexAlphaRGB 565", Alpha<false, kEdgeAll, true, k565>,
     ref::TexturedAlpha565Fill<false, true, Target, Edge>, true, PER_PIXEL, true},
    {"SpanTexAlphaKeyRGB 565", Alpha<true, kEdgeAll, true, k565>,
     ref::TexturedAlpha565Fill<true, true, Target, Edge>, true, PER_PIXEL, true},
    {"SpanTexAlpha 565 scalar", Alpha<false, kEdgeUV, false, k565>,
     ref::TexturedAlpha565Fill<false, false, Target, Edge>, true, PER_PIXEL, true},
};

// Sets the top bit of the frame's and the palette's colours at random (the
// 5-6-5 frame uses all sixteen bits).
void WidenColours(Twister& rng, const Pipeline& pipeline, span_test::Scene& scene) {
  if (!pipeline.rgb565) return;
  for (auto& c : scene.color) c |= uint16_t(rng() & 0x8000);
  for (auto& p : scene.palette) p |= uint16_t(rng() & 0x8000);
}

// A random run of rows whose columns stay inside 0 to the width.
struct SpanRun {
  Edge left, step;
  int32_t y, rows, rightX, rightXStep;
};

SpanRun RandomRun(Twister& rng, const Scene& scene) {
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

void Randomise(Twister& rng, Scene& scene, uint32_t nearZ) {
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

// A copy of a scene whose texture and target point at its own buffers.
Scene CopyOf(const Scene& a) {
  Scene b = a;
  b.texture.texels = b.texels.data();
  b.texture.palette = b.palette.data();
  b.target.colorOrigin = b.color.data();
  b.target.depthBuffer = b.depth.data();
  b.target.currentTexture = &b.texture;
  return b;
}

TEST(SpanCompare, SizedRoutinesMatchTheReferenceOnRandomRuns) {
  BuildLightTables();
  Twister rng(20261212);
  for (const Pipeline& pipeline : kPipelines) {
    const int sizes = pipeline.textured ? spans::kSpanSizeCount : 1;
    for (int s = 0; s < sizes; ++s) {
      const auto size = spans::kSpanSizes[s];
      for (int trial = 0; trial < 25; ++trial) {
        Scene a(trial % 2 ? 96 : 540, 12, size.log2Width, size.log2Height);
        SpanRun run = RandomRun(rng, a);
        Randomise(rng, a, run.left.z);
        WidenColours(rng, pipeline, a);
        Scene b = CopyOf(a);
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

// Draws the run with the sized routine into the scene and with the reference
// into a copy, and expects the same frame, depths and edges.
void ExpectSameAsReference(const Pipeline& pipeline, Scene& a, const SpanRun& run) {
  Scene b = CopyOf(a);
  SpanRun ra = run, rb = run;
  pipeline.sized(a.target, ra.left, ra.step, ra.y, ra.rows, ra.rightX, ra.rightXStep);
  pipeline.reference(b.target, rb.left, rb.step, rb.y, rb.rows, rb.rightX, rb.rightXStep);
  ASSERT_EQ(a.color, b.color);
  ASSERT_EQ(a.depth, b.depth);
  ASSERT_EQ(ra.left, rb.left);
  ASSERT_EQ(ra.rightX, rb.rightX);
}

// The depth of pixel p of a row that starts at depth z with n pixels, as the
// pipeline steps it.
uint32_t DepthOfPixel(DepthSteps steps, uint32_t z, uint32_t dz, int32_t p, int32_t n) {
  switch (steps) {
    case PAIRED:
      if (p < n / 4 * 4) return z + uint32_t(p / 4 * 4 + (p % 4 >= 2 ? 2 : 0)) * dz;
      return z + uint32_t(p) * dz;
    case PER_GROUP:
      return z + uint32_t(p / 4 * 4) * dz;
    default:
      return z + uint32_t(p) * dz;
  }
}

// Stores, under every pixel the run draws, its own depth (a tie), one less
// (the pixel draws) or one more (hidden), at random.
void StoreTies(Twister& rng, Scene& scene, const SpanRun& run, DepthSteps steps) {
  const uint32_t dz = scene.target.dzdx;
  for (int32_t i = 0; i < run.rows; ++i) {
    const int32_t lo = spans::reference::Column(run.left.x + i * run.step.x);
    const int32_t hi = spans::reference::Column(run.rightX + i * run.rightXStep);
    if (!spans::reference::RowIsDrawn(lo, hi, scene.target.clipWidth)) continue;
    const uint32_t z = run.left.z + uint32_t(i) * run.step.z;
    for (int32_t c = lo; c < hi; ++c) {
      const uint32_t own = DepthOfPixel(steps, z, dz, c - lo, hi - lo);
      const uint32_t pick = rng() % 4;
      scene.depth[size_t(run.y + i) * scene.width + c] = pick < 2 ? own : pick == 2 ? own - 1 : own + 1;
    }
  }
}

enum Stress { LONG_ROWS, PAST_BOTH_SIDES, DEPTH_TIES, DEPTH_EDGES, LIGHT_EDGES, kStressCount };
const char* const kStressNames[] = {"long rows", "past both sides", "depth ties", "depth near 0 and wrapping",
                                    "light words around 0 and 1024"};

// A run of rows aimed at one kind of edge. Rows start at row 1 or below, so
// that a row whose left end lies left of column 0 (drawn from there, as
// nothing clips inside a span routine) stays inside the frame's memory.
SpanRun EdgeRun(Twister& rng, Scene& scene, Stress stress) {
  auto pick = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
  const int w = scene.width;
  SpanRun run = RandomRun(rng, scene);
  run.rows = int32_t(pick(1, 8));
  run.y = int32_t(pick(1, scene.height - run.rows));
  auto setEnds = [&](int l0, int l1, int r0, int r1) {
    run.left.x = (l0 << 16) + int32_t(pick(0, 0xFFFF));
    run.step.x = ((l1 - l0) << 16) / run.rows;
    run.rightX = (r0 << 16) + int32_t(pick(0, 0xFFFF)) * (r0 < w);
    run.rightXStep = ((r1 - r0) << 16) / run.rows;
  };
  // Ends inside the row unless the kind of edge asks for others.
  setEnds(int(pick(0, w)), int(pick(0, w)), int(pick(0, w)), int(pick(0, w)));
  Target& t = scene.target;
  switch (stress) {
    case LONG_ROWS:
      setEnds(int(pick(0, 9)), int(pick(0, 9)), int(pick(w - 9, w)), int(pick(w - 9, w)));
      break;
    case PAST_BOTH_SIDES:
      // The drawing area narrower than the rows: left ends from left of 0 to
      // past the area, right ends from left of 0 to the row's end.
      t.clipWidth = int32_t(pick(w / 2, w));
      setEnds(int(pick(-40, w)), int(pick(-40, w)), int(pick(-40, w)), int(pick(-40, w)));
      break;
    case DEPTH_TIES:
      t.dzdx = pick(0, 2) == 0 ? 0 : uint32_t(pick(-3000, 3000));
      break;
    case DEPTH_EDGES: {
      const uint32_t starts[] = {uint32_t(pick(0, 2000)), uint32_t(0xFFFFFFFF - pick(0, 2000)),
                                 uint32_t(0x80000000 + pick(-2000, 2000))};
      run.left.z = starts[pick(0, 2)];
      run.step.z = uint32_t(pick(-300, 300));
      t.dzdx = uint32_t(pick(-200, 200));
      const uint32_t stored[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
      for (auto& d : scene.depth)
        d = pick(0, 1) ? stored[pick(0, 4)] : run.left.z + uint32_t(pick(-3000, 3000));
      break;
    }
    case LIGHT_EDGES: {
      // Level = word >> 14: words around 0 and around level 1024 (also 256
      // in a Gouraud channel's 16.16), stepping across them within a row.
      auto word = [&] { return int32_t(pick(0, 1) ? 0 : 1024 << 14) + int32_t(pick(-0x8000, 0x8000)); };
      run.left.red = word();
      run.left.green = word();
      run.left.blue = word();
      run.step.red = int32_t(pick(-0x4000, 0x4000));
      run.step.green = int32_t(pick(-0x4000, 0x4000));
      run.step.blue = int32_t(pick(-0x4000, 0x4000));
      t.drdx = int32_t(pick(-0x1000, 0x1000));
      t.dgdx = int32_t(pick(-0x1000, 0x1000));
      t.dbdx = int32_t(pick(-0x1000, 0x1000));
      break;
    }
    default:
      break;
  }
  return run;
}

TEST(SpanCompare, SizedRoutinesMatchTheReferenceOnEdgeRuns) {
  BuildLightTables();
  Twister rng(1024);
  const uint8_t formats[] = {TEXFMT_A5I3, TEXFMT_A3I5, 0, TEXFMT_PAL16};
  for (const Pipeline& pipeline : kPipelines) {
    const int sizes = pipeline.textured ? spans::kSpanSizeCount : 1;
    for (int s = 0; s < sizes; ++s) {
      const auto size = spans::kSpanSizes[s];
      for (int stress = 0; stress < kStressCount; ++stress) {
        // Every texel format once for every size and kind of edge.
        for (int trial = 0; trial < 4; ++trial) {
          Scene a(trial % 2 ? 540 : 72, 10, size.log2Width, size.log2Height);
          Randomise(rng, a, uint32_t(rng()));
          WidenColours(rng, pipeline, a);
          a.texture.format = formats[trial];
          SpanRun run = EdgeRun(rng, a, Stress(stress));
          if (stress == DEPTH_TIES) StoreTies(rng, a, run, pipeline.depthSteps);
          SCOPED_TRACE(testing::Message()
                       << pipeline.name << " size " << (1 << size.log2Width) << "x" << (1 << size.log2Height)
                       << " " << kStressNames[stress] << " format " << int(formats[trial]));
          ExpectSameAsReference(pipeline, a, run);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

// The second build's lit routines against their twin, in a small, a middle
// and the largest size: random runs and runs aimed at every kind of edge
// (light words past both ends of their range wrap alike).
TEST(SpanCompare, MultipliedLitRoutinesMatchTheirTwin) {
  const Pipeline multiplied = {"SpanTexLit multiplied", Sized<spans::TexLitMultipliedFamily>,
                               ref::TexturedLitMultiplied<Target, Edge>, true, PER_GROUP};
  Twister rng(800480);
  for (const int s : {0, 13, spans::kSpanSizeCount - 1}) {
    const auto size = spans::kSpanSizes[s];
    for (int trial = 0; trial < 3 * kStressCount; ++trial) {
      const bool random = trial >= 2 * kStressCount;
      const Stress stress = Stress(trial % kStressCount);
      Scene a(trial % 2 ? 96 : 540, 10, size.log2Width, size.log2Height);
      Randomise(rng, a, uint32_t(rng()));
      SpanRun run = random ? RandomRun(rng, a) : EdgeRun(rng, a, stress);
      if (!random && stress == DEPTH_TIES) StoreTies(rng, a, run, PER_GROUP);
      for (auto& p : a.palette) p |= uint16_t(rng() & 0x8000);  // bit 15 is dropped
      SCOPED_TRACE(testing::Message() << "size " << (1 << size.log2Width) << "x" << (1 << size.log2Height)
                                      << " " << (random ? "random" : kStressNames[stress]));
      ExpectSameAsReference(multiplied, a, run);
      if (HasFatalFailure()) return;
    }
  }
}

// Rows named for the edge they sit on, drawn by every pipeline in a small,
// a middle and the largest size, and held to the reference.
enum DepthFill { EMPTY, TIES, TIE_OR_NEARER, FULL, SIGN_BIT };

struct NamedRow {
  const char* name;
  int32_t leftX, rightX;  // 16.16
  int32_t stepX, rightStep;
  int32_t rows;
  uint32_t z, dzdx;
  int32_t light, dldx;  // every colour word and its gradient
  uint32_t u, v, dudx;
  DepthFill fill;
  int32_t clipWidth;  // 0: the whole row
};

constexpr int32_t F(int v) {
  return v * 65536;
}
constexpr int32_t kL = 128 << 16;  // a mid colour word

const NamedRow kNamedRows[] = {
    {"no rows", F(2), F(40), 0, 0, 0, 5000, 0, kL, 0, 0, 0, 300, EMPTY, 0},
    {"one pixel", F(5), F(6), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"three pixels", F(5), F(8), 0, 0, 1, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"a half group", F(4), F(8), 0, 0, 2, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"seven pixels", F(3), F(10), 0, 0, 1, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"one group", F(8), F(16), 0, 0, 1, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"a group and one", F(8), F(17), 0, 0, 1, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"a group and a half", F(1), F(13), 0, 0, 1, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"fifteen pixels", F(1), F(16), 0, 0, 1, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"the whole row", F(0), F(64), 0, 0, 2, 5000, 7, kL, 100, 0, 0, 300, TIE_OR_NEARER, 0},
    {"left in the last column", F(63), F(64), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"left at the area's width", F(40), F(48), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 40},
    {"left inside, right past the area", F(36), F(48), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 40},
    {"right at column 0", F(0), F(0), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"right left of column 0", F(-9), F(-1), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"left end left of column 0", F(-3), F(9), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"edges crossed", F(20), F(12), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"edges cross during the run", F(4), F(30), F(6), -F(3), 4, 5000, 7, kL, 0, 0, 0, 300, EMPTY, 0},
    {"left just short of the next column", F(5) + 0xFFFF, F(20), 0, 0, 1, 5000, 7, kL, 0, 0, 0, 300, EMPTY,
     0},
    {"ties across two groups", F(0), F(16), 0, 0, 1, 5000, 0, kL, 0, 0, 0, 300, TIES, 0},
    {"ties along a slope", F(3), F(30), 0, 0, 2, 5000, 300, kL, 0, 0, 0, 300, TIES, 0},
    {"depth 0 never draws", F(0), F(20), 0, 0, 1, 0, 0, kL, 0, 0, 0, 300, EMPTY, 0},
    {"depth wraps past the top", F(0), F(24), 0, 0, 1, 0xFFFFFFF0u, 3, kL, 0, 0, 0, 300, EMPTY, 0},
    {"depth wraps below 0", F(0), F(24), 0, 0, 1, 9, uint32_t(-2), kL, 0, 0, 0, 300, EMPTY, 0},
    {"depth across the sign bit", F(0), F(24), 0, 0, 1, 0x7FFFFFF8u, 1, kL, 0, 0, 0, 300, SIGN_BIT, 0},
    {"a full buffer hides all", F(0), F(24), 0, 0, 1, 0xFFFFFFFFu, 0, kL, 0, 0, 0, 300, FULL, 0},
    {"light from -1 up", F(0), F(24), 0, 0, 1, 5000, 7, -1, 0x2000, 0, 0, 300, EMPTY, 0},
    {"light across 0", F(0), F(24), 0, 0, 1, 5000, 7, -0x9000, 0x1800, 0, 0, 300, EMPTY, 0},
    {"light at level 1023 up to 1024", F(0), F(24), 0, 0, 1, 5000, 7, (1023 << 14) - 0x2000, 0x800, 0, 0, 300,
     EMPTY, 0},
    {"light from level 1024 down", F(0), F(24), 0, 0, 1, 5000, 7, (1024 << 14) + 0x3000, -0x900, 0, 0, 300,
     EMPTY, 0},
    {"u wraps past 1.0", F(0), F(30), 0, 0, 1, 5000, 7, kL, 0, 0xFF00, 0x1234, 0x0FF0, EMPTY, 0},
    {"negative u and v", F(0), F(30), 0, 0, 1, 5000, 7, kL, 0, uint32_t(-5), uint32_t(-700), uint32_t(-333),
     EMPTY, 0},
};

TEST(SpanCompare, NamedEdgeRowsMatchTheReference) {
  BuildLightTables();
  Twister rng(31);
  const spans::TextureSize sizes[] = {spans::kSpanSizes[0], spans::kSpanSizes[13],
                                      spans::kSpanSizes[spans::kSpanSizeCount - 1]};
  const uint8_t formats[] = {TEXFMT_A5I3, TEXFMT_A3I5, 0};
  for (const NamedRow& row : kNamedRows) {
    for (const Pipeline& pipeline : kPipelines) {
      for (int s = 0; s < (pipeline.textured ? 3 : 1); ++s) {
        SCOPED_TRACE(testing::Message() << row.name << ", " << pipeline.name << " size " << s);
        Scene a(64, 6, sizes[s].log2Width, sizes[s].log2Height);
        Randomise(rng, a, row.z);
        WidenColours(rng, pipeline, a);
        a.texture.format = formats[s];
        Target& t = a.target;
        if (row.clipWidth != 0) t.clipWidth = row.clipWidth;
        t.dzdx = row.dzdx;
        t.dudx = row.dudx;
        t.dvdx = row.dudx * 3;
        t.drdx = t.dgdx = t.dbdx = row.dldx;
        t.polygonAlpha = 19;
        SpanRun run{};
        run.y = 1;
        run.rows = row.rows;
        run.left.x = row.leftX;
        run.step.x = row.stepX;
        run.rightX = row.rightX;
        run.rightXStep = row.rightStep;
        run.left.z = row.z;
        run.step.z = 11;
        run.left.u = row.u;
        run.left.v = row.v;
        run.step.u = 0x100;
        run.step.v = 0x300;
        run.left.red = run.left.green = run.left.blue = row.light;
        run.step.red = run.step.green = run.step.blue = row.dldx;
        switch (row.fill) {
          case EMPTY:
            std::fill(a.depth.begin(), a.depth.end(), 0u);
            break;
          case TIES:
            StoreTies(rng, a, run, pipeline.depthSteps);
            break;
          case TIE_OR_NEARER:
            std::fill(a.depth.begin(), a.depth.end(), 0u);
            StoreTies(rng, a, run, pipeline.depthSteps);
            break;
          case FULL:
            std::fill(a.depth.begin(), a.depth.end(), 0xFFFFFFFFu);
            break;
          case SIGN_BIT:
            for (size_t i = 0; i < a.depth.size(); ++i) a.depth[i] = 0x7FFFFFFCu + uint32_t(i % 9);
            break;
        }
        ExpectSameAsReference(pipeline, a, run);
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace

// The lit routines draw on the widest vector units from the start wherever
// the machine has them, and can be held to the narrow ones.
TEST(SpanCompare, LitRoutinesTakeTheWidestUnitsWhereTheMachineHasThem) {
  EXPECT_EQ(spans::WidestUnitsInUse(), spans::MachineHasWidestUnits());
  EXPECT_FALSE(spans::UseWidestUnits(false));
  EXPECT_EQ(spans::UseWidestUnits(true), spans::MachineHasWidestUnits());
}
