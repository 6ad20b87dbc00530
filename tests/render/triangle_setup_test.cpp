// Triangle set-up: the gradients, the edge walkers and the span calls of the
// rasterisers for a handful of triangles, worked out by hand from the
// reciprocal table r(n) = 0x400000 / n. Depth word 64 gives z = r(64) >> 2 =
// 16384, depth word 128 gives 8192; an edge's z word is z << 12.
#include <gtest/gtest.h>

#include <vector>

#include "render/rasterizer.h"
#include "tests/render/polygon_fixture.h"

namespace {

struct SpanCall {
  int32_t y, rows;
  SpanEdge left, leftStep;
  int32_t rightX, rightStep;
};

std::vector<SpanCall> g_calls;

// Records the call and moves both edges down by its rows, as every span
// routine does.
void RecordSpan(CRasterizer&, SpanEdge& left, const SpanEdge& leftStep, int32_t y, int32_t rows,
                int32_t& rightX, int32_t rightXStep) {
  g_calls.push_back({y, rows, left, leftStep, rightX, rightXStep});
  SkipEdgeRows(left, -rows, leftStep);
  rightX += rows * rightXStep;
}

enum Kind { GOURAUD, TEXTURED };

struct Edge {
  int32_t x;
  uint32_t z;
  int32_t a, b, c;  // u, v (textured) or red, green, blue (Gouraud)
};

struct Call {
  int32_t y, rows;
  Edge left, step;
  int32_t rightX, rightStep;
};

struct Case {
  const char* name;
  Kind kind;
  ScreenCorner top, middle, bottom;
  uint32_t dzdx;
  int32_t g0, g1, g2;  // dudx, dvdx or drdx, dgdx, dbdx
  std::vector<Call> calls;
};

constexpr uint32_t kZ64 = 16384u << 12;
constexpr uint32_t kSentinel = 0x5A5A5A5A;

ScreenCorner Tex(int32_t x, int32_t y, int32_t depth, uint16_t u, uint16_t v) {
  return {x, y, depth, u, v, 255, 255, 255, 0};
}
ScreenCorner Col(int32_t x, int32_t y, int32_t depth, uint8_t r, uint8_t g, uint8_t b) {
  return {x, y, depth, 0, 0, r, g, b, 0};
}

void ExpectEdge(Kind kind, const SpanEdge& got, const Edge& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.z, want.z);
  if (kind == TEXTURED) {
    EXPECT_EQ(got.u, uint32_t(want.a));
    EXPECT_EQ(got.v, uint32_t(want.b));
  } else {
    EXPECT_EQ(got.red, want.a);
    EXPECT_EQ(got.green, want.b);
    EXPECT_EQ(got.blue, want.c);
  }
}

TEST(TriangleSetup, GradientsEdgesAndSpanCallsByHand) {
  const Case cases[] = {
      // One row: H = 1, h1 = 0, so s = 0 and w = 30 - 10 = 20, q = r(20) =
      // 209715. Dz = 8192 - 16384, dzdx = q x Dz >> 10 = -1677720; Du = 640,
      // dudx = q x 640 >> 16 = 2047 (2047.998 truncated). The long edge
      // (step x 0) is left of the lower short edge (step -20 << 16).
      {"one row",
       TEXTURED,
       Tex(10, 5, 64, 0, 0),
       Tex(30, 5, 128, 640, 0),
       Tex(10, 6, 128, 0, 320),
       uint32_t(-1677720),
       2047,
       0,
       0,
       {{5, 1, {10 << 16, kZ64, 0, 0, 0}, {0, uint32_t(-8192 * 4096), 0, 320 << 6, 0}, 30 << 16, -20 << 16}}},
      // Two rows: s = r(2) x 1 >> 6 = 32768 (a half), w = 8 - 1 = 7, q = r(7)
      // = 599186. Red: Dc = 404 - ((800 x 32768 + 32767) >> 16) = 4, drdx =
      // 9362. Blue: Dc = -1020 - ((-1020 x 32768 + 32767) >> 16) = -510,
      // drdx = -1193691 (rounded down). The long edge's step is half of the
      // one-row form. Long step x 1 << 16 is left of the upper edge's 8 << 16.
      {"two rows",
       GOURAUD,
       Col(0, 0, 64, 0, 50, 255),
       Col(8, 1, 64, 101, 50, 0),
       Col(2, 2, 64, 200, 50, 0),
       0,
       9362,
       0,
       -1193691,
       {{0, 1, {0, kZ64, 0, 50 << 16, 255 << 16}, {1 << 16, 0, 6553600, 0, -8355840}, 0, 8 << 16},
        {1,
         1,
         {1 << 16, kZ64, 6553600, 50 << 16, 255 * 65536 - 8355840},
         {1 << 16, 0, 6553600, 0, -8355840},
         8 << 16,
         -6 << 16}}},
      // Width +1 at the middle row: the gradients are the differences times
      // 4096 (z), 64 (u, v) and 16384 (colours): red 40 x 16384.
      {"width +1",
       GOURAUD,
       Col(5, 0, 64, 0, 0, 0),
       Col(6, 1, 64, 10, 0, 0),
       Col(5, 2, 64, 0, 0, 0),
       0,
       655360,
       0,
       0,
       {{0, 1, {5 << 16, kZ64, 0, 0, 0}, {0, 0, 0, 0, 0}, 5 << 16, 1 << 16},
        {1, 1, {5 << 16, kZ64, 0, 0, 0}, {0, 0, 0, 0, 0}, 6 << 16, -1 << 16}}},
      // Width -1: the same negated. Dz = -8192 gives 8192 x 4096; Du = 200
      // gives -12800; Dv = -(64 x 32768 >> 16) = -32 gives 2048. The short
      // edges are on the left, each starting at its own corner.
      {"width -1",
       TEXTURED,
       Tex(5, 0, 64, 100, 0),
       Tex(4, 1, 128, 300, 0),
       Tex(5, 2, 64, 100, 64),
       33554432,
       -12800,
       2048,
       0,
       {{0, 1, {5 << 16, kZ64, 100 << 6, 0, 0}, {-1 << 16, uint32_t(-33554432), 200 << 6, 0, 0}, 5 << 16, 0},
        {1,
         1,
         {4 << 16, 8192u << 12, 300 << 6, 0, 0},
         {1 << 16, 33554432, -200 << 6, 64 << 6, 0},
         5 << 16,
         0}}},
      // Top corner two rows above the screen: H = 8, s = 32768, w = 8, q =
      // r(8) = 524288, dvdx = q x -256 >> 16 = -2048. The long edge and the
      // upper short edge move down two rows before row 0; the lower short
      // edge starts at the middle corner.
      {"clipped at the top",
       TEXTURED,
       Tex(0, -2, 64, 0, 0),
       Tex(8, 2, 64, 0, 0),
       Tex(0, 6, 64, 0, 512),
       0,
       0,
       -2048,
       0,
       {{0, 2, {0, kZ64, 0, 2 * 4096, 0}, {0, 0, 0, 4096, 0}, 2 * 131072, 131072},
        {2, 4, {0, kZ64, 0, 4 * 4096, 0}, {0, 0, 0, 4096, 0}, 8 << 16, -131072}}},
      // Middle corner above the screen too: h1 = 2, h2 = 6, s = r(8) x 2 >> 6
      // = 16384, dvdx = r(8) x -128 >> 16 = -1024. Only the lower short edge
      // exists; its step r(6) x -8 >> 6 = -87382 (rounded down), and it moves
      // down two rows; the long edge moves down four.
      {"middle row above the screen",
       TEXTURED,
       Tex(0, -4, 64, 0, 0),
       Tex(8, -2, 64, 0, 0),
       Tex(0, 4, 64, 0, 512),
       0,
       0,
       -1024,
       0,
       {{0, 4, {0, kZ64, 0, 4 * 4096, 0}, {0, 0, 0, 4096, 0}, (8 << 16) - 2 * 87382, -87382}}},
      // Rows at and past the target's 320 rows are never drawn: the middle row
      // is the first row outside, so there is no lower edge and one call.
      {"clipped at the bottom",
       TEXTURED,
       Tex(0, 316, 64, 0, 0),
       Tex(8, 320, 64, 0, 0),
       Tex(0, 324, 64, 0, 512),
       0,
       0,
       -2048,
       0,
       {{316, 4, {0, kZ64, 0, 0, 0}, {0, 0, 0, 4096, 0}, 0, 131072}}},
  };

  polygon_test::Context ctx;
  ASSERT_TRUE(ctx.ready);
  CRasterizer& r = ctx.r;
  ASSERT_EQ(r.clipHeight, 320);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_calls.clear();
    r.spanRoutine = RecordSpan;
    r.dzdx = r.dudx = r.dvdx = kSentinel;
    r.drdx = r.dgdx = r.dbdx = int32_t(kSentinel);
    if (c.kind == TEXTURED) {
      r.RasterizeTextured(c.top, c.middle, c.bottom);
      EXPECT_EQ(r.dudx, uint32_t(c.g0));
      EXPECT_EQ(r.dvdx, uint32_t(c.g1));
      EXPECT_EQ(r.drdx, int32_t(kSentinel));  // no colour words
    } else {
      r.RasterizeGouraud(c.top, c.middle, c.bottom);
      EXPECT_EQ(r.drdx, c.g0);
      EXPECT_EQ(r.dgdx, c.g1);
      EXPECT_EQ(r.dbdx, c.g2);
      EXPECT_EQ(r.dudx, kSentinel);  // no texture words
    }
    EXPECT_EQ(r.dzdx, c.dzdx);
    ASSERT_EQ(g_calls.size(), c.calls.size());
    for (size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE(i);
      const SpanCall& got = g_calls[i];
      const Call& want = c.calls[i];
      EXPECT_EQ(got.y, want.y);
      EXPECT_EQ(got.rows, want.rows);
      ExpectEdge(c.kind, got.left, want.left, "left edge");
      ExpectEdge(c.kind, got.leftStep, want.step, "left step");
      EXPECT_EQ(got.rightX, want.rightX);
      EXPECT_EQ(got.rightStep, want.rightStep);
    }
  }
}

// A middle corner on the long edge (width 0 at the middle row) and a
// triangle of no height call no span routine.
TEST(TriangleSetup, FlatTrianglesCallNoSpans) {
  polygon_test::Context ctx;
  ASSERT_TRUE(ctx.ready);
  CRasterizer& r = ctx.r;
  const ScreenCorner flat[][3] = {
      {Tex(0, 0, 64, 0, 0), Tex(1, 1, 64, 0, 0), Tex(2, 2, 64, 0, 0)},  // s = 1/2, w = 1 - 1 = 0
      {Tex(0, 0, 64, 0, 0), Tex(4, 4, 64, 0, 0), Tex(8, 8, 64, 0, 0)},  // s = 1/2, w = 4 - 4 = 0
      {Tex(0, 0, 64, 0, 0), Tex(3, 0, 64, 0, 0), Tex(0, 0, 64, 0, 0)},  // no rows at all
  };
  for (const auto& t : flat) {
    g_calls.clear();
    r.spanRoutine = RecordSpan;
    r.RasterizeTextured(t[0], t[1], t[2]);
    EXPECT_TRUE(g_calls.empty());
  }
}

}  // namespace
