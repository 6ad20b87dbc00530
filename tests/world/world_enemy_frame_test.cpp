// Frames of an enemy drawn by the world's renderer: its health bar floats
// over its head facing the eye, and the daze icon over a stunned enemy. The
// pixels are worked out by hand from the projection: a 30 degree field of
// view over 320 rows gives a focal length of (3,958 x 320 / 2) / 1,056 = 599,
// so at 200 units in front one world unit is 599 / 200 = 2.995 pixels, about
// the screen's centre (270, 160).
#include <gtest/gtest.h>

#include "actors/enemies/actor_human.h"
#include "core/alloc.h"
#include "render/matrix.h"
#include "render/model_node.h"
#include "render/rasterizer.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

namespace {

uint16_t Rgb15(int r, int g, int b) {
  return static_cast<uint16_t>(r >> 3 | (g >> 3) << 5 | (b >> 3) << 10);
}

// A daze icon of one blue square, 20 by 20 world units upright across the
// view, at its place.
class SquareIcon : public CModelNode {
 public:
  SquareIcon() : CModelNode(1, 0) {}
  void Render(CRasterizer* r, uint32_t, int32_t, int32_t) override {
    Mat34* top = r->matrices.Push();
    MatTranslate(*top, GetX(), GetY(), GetZ());
    ProjVertex v[4];
    const int32_t corners[4][2] = {{-10, 10}, {10, 10}, {10, -10}, {-10, -10}};
    for (int k = 0; k < 4; ++k) {
      v[k].modelX = corners[k][0];
      v[k].modelY = 0;
      v[k].modelZ = corners[k][1];
      r->TransformVertex(v[k]);
    }
    r->DrawColoredTriangle(&v[0], &v[1], &v[2], 0, 0, 200, 0);
    r->DrawColoredTriangle(&v[0], &v[2], &v[3], 0, 0, 200, 0);
    r->matrices.Pop();
  }
};

class EnemyFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx.ready);
    world = GameNew<CWorld>();
    ASSERT_NE(world, nullptr);
    Inside(*world).renderer = &ctx.r;
    Inside(*world).statusIcons[3] = &icon;
    // The eye at the origin looking along +y, z up: view x = x, view y = z,
    // view z = -y.
    Mat34& view = *ctx.r.matrices.top;
    MatClear(view);
    view.At(0, 0) = 4096;
    view.At(1, 2) = 4096;
    view.At(2, 1) = -4096;
    ctx.Clear();
  }
  void TearDown() override {
    Inside(*world).statusIcons[3] = nullptr;  // the test's own
    world->Destroy();
    GameDelete(world);
  }

  polygon_test::Context ctx;
  CWorld* world = nullptr;
  SquareIcon icon;
};

// A stunned soldier at half health, 200 in front and 200 below the eye: its
// bar's centre (z + 32 x 180 / 32 + 20) is the eye's height, the screen's
// centre; the icon floats at z + 170, 30 units (90 rows) below the bar.
TEST_F(EnemyFrame, AStunnedEnemyWithItsHealthBarAndDazeIcon) {
  CActorHuman enemy(world);
  Inside(enemy).kind = ENEMY_KIND_SOLDIER;
  Inside(enemy).x = 0;
  Inside(enemy).y = 200;
  Inside(enemy).z = -200;
  Inside(enemy).maxHealth = 300;
  Inside(enemy).health = 150;
  enemy.SetAIState(AIState::STUNNED);
  enemy.Render(&ctx.r);
  EXPECT_EQ(Inside(enemy).onScreen, 1);

  const uint16_t yellow = Rgb15(150, 200, 0), grey = Rgb15(170, 170, 170), blue = Rgb15(0, 0, 200);
  // 500 per mille: 7 fifteenths, yellow, filled from -36 to 0 (columns 162
  // to 270); the empty half grey to 36 (column 378); the frame 2 wider.
  EXPECT_EQ(ctx.Pixel(216, 160), yellow);  // x -18
  EXPECT_EQ(ctx.Pixel(266, 160), yellow);  // x -1.3
  EXPECT_EQ(ctx.Pixel(275, 160), grey);    // x 1.7
  EXPECT_EQ(ctx.Pixel(324, 160), grey);    // x 18
  EXPECT_EQ(ctx.Pixel(159, 160), grey);    // x -37.1: the frame's left side
  EXPECT_EQ(ctx.Pixel(381, 160), grey);    // x 37.1: its right side
  EXPECT_EQ(ctx.Pixel(216, 142), grey);    // y 6: the frame's top
  EXPECT_EQ(ctx.Pixel(216, 178), grey);    // y -6: its bottom
  EXPECT_EQ(ctx.Pixel(150, 160), 0);       // x -40: beside the bar
  EXPECT_EQ(ctx.Pixel(216, 130), 0);       // y 10: above it
  // The icon, 20 units square about (0, -30): rows 220 to 280.
  EXPECT_EQ(ctx.Pixel(270, 250), blue);
  EXPECT_EQ(ctx.Pixel(250, 230), blue);  // (-6.7, -23.4)
  EXPECT_EQ(ctx.Pixel(270, 205), 0);     // y -15: between bar and icon
  EXPECT_EQ(ctx.Pixel(310, 250), 0);     // x 13.4: beside the icon
}

// Up again and idle under a patrol, the soldier shows neither.
TEST_F(EnemyFrame, AnIdleSoldierShowsNoBarAndNoIcon) {
  CActorHuman enemy(world);
  Inside(enemy).kind = ENEMY_KIND_SOLDIER;
  Inside(enemy).y = 200;
  Inside(enemy).z = -200;
  Inside(enemy).maxHealth = Inside(enemy).health = 80;
  enemy.SetAIState(AIState::IDLE);
  enemy.Render(&ctx.r);
  EXPECT_EQ(ctx.DrawnPixels(), 0);
}

// A full bar is green to its end; a floored enemy's icon lies 70 behind it
// and 50 up. The enemy stands 600 in front and 125 below the eye: the bar's
// centre (z + 200) is 75 up, one unit a pixel (599 / 600), at row 85; the
// icon 670 in front and 75 down, 599 / 670 = 0.894 pixels a unit, is
// centred on row 160 + 75 x 0.894 = 227, 9 pixels each way.
TEST_F(EnemyFrame, ADownedEnemyWithAFullBar) {
  CActorHuman enemy(world);
  Inside(enemy).kind = ENEMY_KIND_SOLDIER;
  Inside(enemy).y = 600;
  Inside(enemy).z = -125;
  Inside(enemy).maxHealth = Inside(enemy).health = 80;
  enemy.SetAIState(AIState::DOWNED);
  enemy.Render(&ctx.r);
  const uint16_t green = Rgb15(0, 200, 0), grey = Rgb15(170, 170, 170), blue = Rgb15(0, 0, 200);
  EXPECT_EQ(ctx.Pixel(250, 85), green);  // x -20
  EXPECT_EQ(ctx.Pixel(300, 85), green);  // x 30
  EXPECT_EQ(ctx.Pixel(270, 79), grey);   // y 6: the frame's top
  EXPECT_EQ(ctx.Pixel(270, 70), 0);      // y 15: above the bar
  EXPECT_EQ(ctx.Pixel(270, 227), blue);
  EXPECT_EQ(ctx.Pixel(264, 222), blue);  // (-6.7, -69.4)
  EXPECT_EQ(ctx.Pixel(270, 240), 0);     // y -89.5: below the icon
  EXPECT_EQ(ctx.Pixel(270, 160), 0);     // between them
}

}  // namespace
