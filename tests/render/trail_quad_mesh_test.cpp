#include <gtest/gtest.h>

#include "core/alloc.h"
#include "render/quad_mesh.h"
#include "render/trail_mesh.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

TEST(TrailMesh, AgeingAndVMapping) {
  CTrailMesh trail(0);
  ASSERT_EQ(trail.Setup(8, 40, 3, 3, 4, 0, 512), 1);
  // Ages 1, 2, 3 hold from vStart to vHold; the fade runs to 1023.
  EXPECT_EQ(trail.AgeToV(0), 0);
  EXPECT_EQ(trail.AgeToV(1), 0);
  EXPECT_EQ(trail.AgeToV(2), 256);
  EXPECT_EQ(trail.AgeToV(3), 512);
  EXPECT_EQ(trail.AgeToV(5), 512 + 2 * 511 / 4);
  EXPECT_EQ(trail.AgeToV(7), 1023);
  EXPECT_EQ(trail.AgeToV(8), 1023);

  // The first point after a reset only starts the trail.
  trail.Reset();
  trail.active = 1;
  trail.AddPoint(0, 0, 0);
  EXPECT_EQ(trail.count, 0);
  trail.AddPoint(100, 0, 0);
  EXPECT_EQ(trail.count, 1);
  EXPECT_EQ(trail.mesh->groups[0][0].vertexIndex[1], 5);
  EXPECT_EQ(trail.mesh->groups[0][3].vertexIndex[2], 7);
  EXPECT_EQ(trail.mesh->groups[0][0].mode >> 16, 0x7B84u);

  // Held 3 and faded 4 ticks: removed at age 8, and the trail ends.
  for (int tick = 1; tick <= 7; ++tick) trail.Update();
  EXPECT_EQ(trail.count, 1);
  EXPECT_EQ(trail.active, 1);
  trail.Update();
  EXPECT_EQ(trail.count, 0);
  EXPECT_EQ(trail.active, 0);
}

TEST(TrailMesh, TimesTooShortForTheMappingAreRaised) {
  CTrailMesh trail(0);
  ASSERT_EQ(trail.Setup(4, 10, 0, 1, 0, 100, 900), 1);
  EXPECT_EQ(trail.holdTicks, 2);
  EXPECT_EQ(trail.fadeTicks, 1);
  EXPECT_EQ(trail.AgeToV(2), 900);
  EXPECT_EQ(trail.AgeToV(3), 1023);
}

TEST(TrailMesh, RingWrapsAndEdgeTrailsHoldBackTheNewestSegments) {
  polygon_test::Context c;
  ASSERT_TRUE(c.ready);
  CTrailMesh trail(0);
  ASSERT_EQ(trail.Setup(4, 10, 0, 3, 4, 0, 512), 1);
  trail.edgeMode = 1;
  trail.active = 1;
  const int32_t base[3] = {0, 0, -100};
  for (int i = 0; i < 4; ++i) {
    const int32_t tip[3] = {i * 10, 0, -100};
    trail.AddEdge(tip, base);
  }
  EXPECT_EQ(trail.count, 3);
  EXPECT_EQ(trail.Draw(&c.r), 0);  // three segments: count - 4 < 1
  for (int i = 0; i < 6; ++i) {
    const int32_t tip[3] = {50 + i, 0, -100};
    trail.AddEdge(tip, base);
  }
  EXPECT_EQ(trail.count, 4);  // the ring keeps its capacity
  EXPECT_LT(trail.head, 4);
  trail.Update();
  // The newest segment takes the colour set at age 1.
  const int32_t newest = (trail.head + trail.count - 1) % 4;
  EXPECT_EQ(trail.mesh->groups[0][2 * newest].corners[0].red, kTrailColours[0][0]);
}

// A smoothed swing of a quarter turn about the pivot: the three edges put in
// between are pushed off the chord toward the arc. Step 1 of the tip, worked
// by hand: s = (-75, 75), D = (2898, 2898) (Q12), P = (225, 75) at r = 237,
// R = rA = 299 (the integer square root of 90,000), so P moves by
// 2898 x 62 >> 12 = 43 on both axes.
TEST(TrailMesh, SmoothedEdgesBendTowardTheArcAboutThePivot) {
  CTrailMesh trail(0);
  ASSERT_EQ(trail.Setup(8, 10, 0, 3, 4, 0, 512), 1);
  trail.edgeMode = 1;
  const int32_t pivot[3] = {0, 0, -500};
  const int32_t startTip[3] = {300, -300, -500}, startBase[3] = {100, -100, -500};
  const int32_t tipA[3] = {300, 0, -500}, baseA[3] = {100, 0, -500};
  const int32_t tipB[3] = {0, 300, -500}, baseB[3] = {0, 100, -500};
  trail.AddEdgeSmooth(startTip, startBase, pivot);  // starts the trail
  trail.AddEdgeSmooth(tipA, baseA, pivot);          // one segment, nothing to smooth yet
  ASSERT_EQ(trail.count, 1);
  trail.AddEdgeSmooth(tipB, baseB, pivot);
  ASSERT_EQ(trail.count, 5);
  // Tips and bases of the three edges in between, then the edge given.
  const int32_t want[4][4] = {{268, 118, 89, 39}, {211, 211, 71, 71}, {118, 268, 39, 89}, {0, 300, 0, 100}};
  const ProjVertex* v = trail.mesh->Vertices();
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const ProjVertex& tip = v[2 * k + 4];
    const ProjVertex& base = v[2 * k + 5];
    EXPECT_EQ(tip.modelX, want[k][0]);
    EXPECT_EQ(tip.modelY, want[k][1]);
    EXPECT_EQ(base.modelX, want[k][2]);
    EXPECT_EQ(base.modelY, want[k][3]);
    EXPECT_EQ(tip.modelZ, -500);
  }
}

// Without memory the set-ups fail, and what the owners still call on the
// failed trail or set does nothing.
TEST(TrailAndQuadMesh, OutOfMemoryLeavesNothingToDraw) {
  BareGame game;
  polygon_test::Context c;
  ASSERT_TRUE(c.ready);
  const int32_t base[3] = {0, 0, -100};
  bool trailMade = false, quadsMade = false;
  for (int step = 0; step < 20 && !(trailMade && quadsMade); ++step) {
    SCOPED_TRACE(step);
    CTrailMesh trail(0);
    CQuadMesh quads;
    GameAllocFailAfter(step);
    const int setup = trail.Setup(4, 10, 0, 3, 4, 0, 512);
    GameAllocFailAfter(step);
    const int allocated = quads.Allocate(2);
    GameAllocFailAfter(-1);
    trailMade = trailMade || setup == 1;
    quadsMade = quadsMade || allocated == 0;
    EXPECT_TRUE(setup == 0 || setup == 1);
    EXPECT_TRUE(allocated == 0 || allocated == -1 || allocated == -2 || allocated == -6) << allocated;
    trail.active = 1;
    for (int i = 0; i < 6; ++i) {
      trail.AddPoint(i * 10, 0, -100);
      const int32_t tip[3] = {i * 10, 0, -100};
      trail.AddEdgeSmooth(tip, base, base);
      trail.Update();
    }
    trail.Draw(&c.r);
    for (int i = 0; i < 2; ++i) quads.SetQuad(i, 0, 0, -200, 8, 8, 0, nullptr, 0, 0, 1023, 1023, kQuadOpaque);
    quads.SetAlpha(20);
    quads.SetQuadPosition(1, 5, 5, -200);
    quads.Draw(&c.r, 0);
    if (setup == 0) EXPECT_EQ(trail.Draw(&c.r), 0);
    if (allocated != 0) EXPECT_EQ(quads.count, 0);
  }
  EXPECT_TRUE(trailMade && quadsMade);
  game.game->World()->Destroy();
}

TEST(QuadMesh, AlphaAndDeferral) {
  BareGame game;
  polygon_test::Context c;
  ASSERT_TRUE(c.ready);
  CQuadMesh quads;
  ASSERT_EQ(quads.Allocate(3), 0);
  for (int i = 0; i < 3; ++i)
    quads.SetQuad(i, i * 10, 0, -200, 8, 8, 1 | 16, nullptr, 0, 0, 1023, 1023, kQuadOpaque);
  quads.SetQuad(7, 0, 0, 0, 8, 8, 0, nullptr, 0, 0, 0, 0, kQuadTranslucent);  // ignored
  EXPECT_EQ(quads.fillMode, kQuadOpaque);
  const RenderPolygon& p = quads.mesh->groups[0][1];
  EXPECT_EQ(p.key, 8u);
  EXPECT_EQ(ModeType(p.mode), 1u);
  EXPECT_EQ(ModeRasterizer(p.mode), kQuadOpaque);
  EXPECT_EQ(p.corners[1].vertex, &quads.mesh->Vertices()[3]);
  EXPECT_EQ(p.corners[2].u, 128);
  EXPECT_EQ(p.corners[2].alpha, 17);

  quads.SetAlpha(40);
  EXPECT_EQ(quads.alphas[2], 31);
  // Opaque and whole: drawn at once, nothing queued.
  EXPECT_EQ(quads.Draw(&c.r, 0), 1);
  EXPECT_EQ(Inside(*game.game->World()).transparentCount, 0);
  // Translucent quads are deferred with the current matrix.
  quads.SetAlpha(-3);
  EXPECT_EQ(quads.alphas[0], 0);
  EXPECT_EQ(quads.Draw(&c.r, 1u << 30), 1);
  EXPECT_EQ(Inside(*game.game->World()).transparentCount, 1);
  EXPECT_EQ(quads.queuedFlags, 1u << 30);
  EXPECT_EQ(quads.RenderTranslucent(&c.r), 1);
  EXPECT_EQ(c.r.orthographic, 0);

  CQuadMesh single;
  ASSERT_EQ(single.SetupSingle(1, 4, 4, 0, nullptr, 0, 0, 1023, 1023), 0);
  EXPECT_EQ(single.fillMode, kQuadTranslucent);
  EXPECT_EQ(single.Draw(&c.r, 0), 1);
  EXPECT_EQ(Inside(*game.game->World()).transparentCount, 2);
  game.game->World()->Destroy();
}

}  // namespace
