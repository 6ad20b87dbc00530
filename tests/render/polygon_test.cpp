// Triangle set-up: clipping, culling, the deferred list and the row rules of
// the rasterisers.
#include <gtest/gtest.h>

#include <vector>

#include "render/rasterizer.h"
#include "render/texture.h"
#include "tests/render/polygon_fixture.h"

namespace {

using polygon_test::Context;
using polygon_test::Corner;
using polygon_test::Mode;
using polygon_test::Polygon;
using polygon_test::ViewVertex;

// Equal to Mode(0, 4) | 5u << 27: span table entry 4, which the rasteriser test shows is
// SpanGouraud.
constexpr uint32_t kOpaqueGouraud = 0x29000000;  // span 4, second 5, Gouraud rasteriser

// The triangle has no clip flags, so it is drawn without going through the clip pools:
// polygonCount stays 0 and the first pool vertex is never written.
TEST(Polygon, UnclippedTriangleDrawsWithoutThePoolAndBackFacesAreCulled) {
  Context c;
  ASSERT_TRUE(c.ready);
  ProjVertex a = ViewVertex(c.r, -100, -60, -1000), b = ViewVertex(c.r, 100, -60, -1000),
             d = ViewVertex(c.r, 0, 80, -1000);
  ASSERT_EQ(a.clipFlags | b.clipFlags | d.clipFlags, 0u);
  c.r.DrawColoredTriangle(&a, &b, &d, 255, 0, 0, 0);
  const int one = c.DrawnPixels();
  // Clearing between the draws keeps the first winding's pixels out of the second count.
  c.Clear();
  c.r.DrawColoredTriangle(&a, &d, &b, 255, 0, 0, 0);
  const int other = c.DrawnPixels();
  // Exactly one winding faces the camera.
  EXPECT_TRUE((one == 0) != (other == 0)) << one << " " << other;
  EXPECT_EQ(c.r.polygonCount, 0);
  EXPECT_EQ(c.r.vertexPool[0].viewZ, 0);
}

// Draws a coloured triangle in whichever winding faces the camera.
void DrawFront(Context& c, ProjVertex* a, ProjVertex* b, ProjVertex* d) {
  RenderPolygon p = Polygon(a, b, d, kOpaqueGouraud);
  // Clearing the key removes the kPolygonCullBack that Polygon sets, so either winding is drawn.
  p.key = 0;  // no culling
  c.r.DrawMeshTriangle(p);
}

// A view z of -30 lies nearer than the near plane (-63 units is already CLIP_NEAR), and the small
// x and y keep those corners inside the side planes. Cutting off one corner leaves four sides,
// which become two triangles; cutting off two corners leaves one triangle.
TEST(Polygon, NearPlaneSplitsOneCornerBehindIntoTwoAndTwoBehindIntoOne) {
  struct Case {
    int behind;
    int pieces;
  };
  for (Case k : {Case{1, 2}, Case{2, 1}}) {
    Context c;
    ProjVertex a = ViewVertex(c.r, -100, -60, -1000);
    // Nearer than the near plane but inside the side planes.
    ProjVertex b = k.behind == 2 ? ViewVertex(c.r, 5, -3, -30) : ViewVertex(c.r, 100, -60, -1000);
    ProjVertex d = ViewVertex(c.r, 0, 2, -30);
    // With one corner behind, this holds only if b, at -1000, has no flags of its own.
    ASSERT_EQ(b.clipFlags | d.clipFlags, k.behind == 2 ? uint32_t(CLIP_NEAR) : d.clipFlags);
    ASSERT_EQ(d.clipFlags, uint32_t(CLIP_NEAR));
    DrawFront(c, &a, &b, &d);
    EXPECT_EQ(c.r.polygonCount, k.pieces) << k.behind;
    for (int i = 0; i < c.r.polygonCount; ++i) EXPECT_EQ(c.r.polygonPool[i].key & kPolygonDropped, 0u);
    EXPECT_GT(c.DrawnPixels(), 0);
  }
}

// All three corners share CLIP_LEFT, so the triangle still takes one pool entry, but that entry is
// marked dropped and draws nothing.
TEST(Polygon, TriangleBeyondASidePlaneIsDropped) {
  Context c;
  ProjVertex a = ViewVertex(c.r, -5000, -60, -1000), b = ViewVertex(c.r, -4000, -60, -1000),
             d = ViewVertex(c.r, -4500, 80, -1000);
  ASSERT_EQ(a.clipFlags & b.clipFlags & d.clipFlags, uint32_t(CLIP_LEFT));
  DrawFront(c, &a, &b, &d);
  EXPECT_EQ(c.r.polygonCount, 1);
  EXPECT_NE(c.r.polygonPool[0].key & kPolygonDropped, 0u);
  EXPECT_EQ(c.DrawnPixels(), 0);
}

// Records the texture of every run of rows, to see the drawing order.
std::vector<const CTexture*> g_drawOrder;
// Pushes only when the texture changes, so each triangle's rows add one entry.
void RecordTexture(CRasterizer& r, SpanEdge&, const SpanEdge&, int32_t, int32_t, int32_t&, int32_t) {
  if (g_drawOrder.empty() || g_drawOrder.back() != r.currentTexture) g_drawOrder.push_back(r.currentTexture);
}

// Depths -3000, -1000 and -2000 are queued in that order, so the nearest-first flush must draw
// texture 1, then 2, then 0.
TEST(Polygon, DeferredListDrawsSmallerDepthSumsFirst) {
  Context c;
  // kOpaqueGouraud selects span entry 4, so every row of every triangle passes through the
  // recorder.
  c.r.spanTable[4].span = RecordTexture;
  CTexture textures[3];
  const int32_t depths[3] = {-3000, -1000, -2000};
  ProjVertex v[9];
  c.r.deferMode = 1;
  for (int t = 0; t < 3; ++t) {
    CTexture* texture = &textures[t];
    c.r.SetTexture(&texture);
    v[3 * t] = ViewVertex(c.r, -100, -60, depths[t]);
    v[3 * t + 1] = ViewVertex(c.r, 100, -60, depths[t]);
    v[3 * t + 2] = ViewVertex(c.r, 0, 80, depths[t]);
    DrawFront(c, &v[3 * t], &v[3 * t + 1], &v[3 * t + 2]);
  }
  EXPECT_EQ(c.r.deferredCount, 3);
  c.r.deferMode = 0;
  g_drawOrder.clear();
  c.r.FlushDeferred();
  EXPECT_EQ(c.r.deferredCount, 0);
  const std::vector<const CTexture*> nearestFirst = {&textures[1], &textures[2], &textures[0]};
  EXPECT_EQ(g_drawOrder, nearestFirst);
}

// Only the non-decreasing order of keys is checked, not how equal keys are placed. The bounds
// passed are inclusive, 0 to 199.
TEST(Polygon, SortDeferredOrdersKeys) {
  std::vector<DeferredTriangle> records(200);
  std::vector<DeferredTriangle*> slots;
  uint32_t seed = 7;
  for (auto& rec : records) {
    // A fixed pseudo-random sequence seeded with 7, so every run sorts the same keys.
    seed = seed * 1664525 + 1013904223;
    rec.key = seed >> 20;  // many equal keys
    slots.push_back(&rec);
  }
  SortDeferred(slots.data(), 0, int(slots.size()) - 1);
  for (size_t i = 1; i < slots.size(); ++i) EXPECT_LE(slots[i - 1]->key, slots[i]->key);
}

// A list already at capacity cannot take the triangle, so it is drawn at once and the count stays
// the same.
TEST(Polygon, FullDeferredListDrawsFurtherTrianglesAtOnce) {
  Context c;
  c.r.deferMode = 1;
  c.r.deferredCount = kDeferredCapacity;
  ProjVertex a = ViewVertex(c.r, -100, -60, -1000), b = ViewVertex(c.r, 100, -60, -1000),
             d = ViewVertex(c.r, 0, 80, -1000);
  DrawFront(c, &a, &b, &d);
  EXPECT_EQ(c.r.deferredCount, kDeferredCapacity);
  EXPECT_GT(c.DrawnPixels(), 0);
}

TEST(Polygon, DegenerateTrianglesDrawNothing) {
  Context c;
  // RasterizeGouraud is called directly below, without a polygon mode, so the span routine is set
  // by hand.
  c.r.spanRoutine = SpanGouraud;
  ProjVertex a = ViewVertex(c.r, -100, 0, -1000), b = ViewVertex(c.r, 100, 0, -1000),
             d = ViewVertex(c.r, 0, 0, -1000);
  DrawFront(c, &a, &b, &d);                                              // one screen row
  c.r.RasterizeGouraud(Corner(0, 0), Corner(64, 64), Corner(128, 128));  // width 0
  EXPECT_EQ(c.DrawnPixels(), 0);
}

// SortCorners writes the clamped x back into the vertices: -20 becomes 0 and 600 becomes the
// width, 540. When all three corners lie left of column 0 it returns 0.
TEST(Polygon, CornersLeftOfTheScreenMoveToColumnZero) {
  Context c;
  ProjVertex v[3];
  const int32_t xs[3] = {-20, 100, 600};
  for (int k = 0; k < 3; ++k) {
    v[k].screenX = xs[k];
    v[k].screenY = 10 * k;
  }
  RenderPolygon p = Polygon(&v[0], &v[1], &v[2], kOpaqueGouraud);
  ScreenCorner sorted[3];
  ASSERT_EQ(c.r.SortCorners(p, sorted), 1);
  EXPECT_EQ(v[0].screenX, 0);
  EXPECT_EQ(v[2].screenX, Context::kWidth);
  for (int k = 0; k < 3; ++k) v[k].screenX = -1 - k;
  EXPECT_EQ(c.r.SortCorners(p, sorted), 0);  // wholly left of the screen
}

// Each corner's x is 10 × (index + 1), so sorted x values name the corners. For example, ys {5, 3,
// 4} give corners 1, 2, 0. Tied ys must come out in the order the table fixes.
TEST(Polygon, SortCornersKeepsTheTieRules) {
  struct Case {
    int32_t y[3];
    int order[3];
  };
  const Case cases[] = {
      {{5, 3, 3}, {2, 1, 0}}, {{5, 3, 4}, {1, 2, 0}}, {{5, 3, 5}, {1, 0, 2}},
      {{3, 3, 4}, {0, 1, 2}}, {{3, 5, 1}, {2, 0, 1}}, {{3, 5, 3}, {0, 2, 1}},
  };
  for (const Case& k : cases) {
    Context c;
    ProjVertex v[3];
    for (int i = 0; i < 3; ++i) {
      v[i].screenX = 10 * (i + 1);
      v[i].screenY = k.y[i];
    }
    RenderPolygon p = Polygon(&v[0], &v[1], &v[2], kOpaqueGouraud);
    ScreenCorner sorted[3];
    ASSERT_EQ(c.r.SortCorners(p, sorted), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sorted[i].x, 10 * (k.order[i] + 1)) << k.y[0] << k.y[1] << k.y[2];
  }
}

// A triangle whose top lies above the screen draws from row 0 exactly the
// rows it would draw lower down, and nothing at or past the last row.
TEST(Polygon, RowsAboveAndBelowTheTargetAreSkipped) {
  Context top, tall;
  constexpr int kShift = 50, kTallRows = 480;
  std::vector<uint16_t> tallFrame(size_t(Context::kWidth) * kTallRows);
  std::vector<uint32_t> tallDepth(tallFrame.size());
  // 540 × 480 = 259200 depth words, more than the 173056 that the allocated buffer holds, so tall
  // gets its own buffer.
  tall.r.SetRenderTarget(tallFrame.data(), 0, 0, Context::kWidth, kTallRows);
  tall.r.depthBuffer = tallDepth.data();
  for (Context* c : {&top, &tall}) c->r.spanRoutine = SpanGouraud;
  auto draw = [](Context& c, int dy) {
    ScreenCorner t = Corner(100, -kShift + dy, 300), m = Corner(420, 120 + dy, 200),
                 b = Corner(250, 400 + dy, 500);
    // Colours vary across the rows, so a wrong starting row for the interpolation changes the
    // pixels.
    t.red = 0;
    b.blue = 0;
    c.r.RasterizeGouraud(t, m, b);
  };
  // For top, the bottom corner at row 400 lies past its 320 rows. For tall, shifted by 50, the
  // whole triangle fits, so top's rows 0 to 319 must match tall's rows 50 to 369.
  draw(top, 0);
  draw(tall, kShift);
  for (int y = 0; y < Context::kHeight; ++y) {
    for (int x = 0; x < Context::kWidth; ++x) {
      const size_t at = size_t(y + kShift) * Context::kWidth + x;
      ASSERT_EQ(top.Pixel(x, y), tallFrame[at]) << x << "," << y;
      ASSERT_EQ(top.Depth(x, y), tallDepth[at]) << x << "," << y;
    }
  }
  EXPECT_GT(top.DrawnPixels(), 0);
}

}  // namespace
