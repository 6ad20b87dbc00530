// The footprints: the feet's rise and fall, the print at the lowest point,
// the budgets (unlimited, 30, none), the animations that leave prints, the
// prints' ageing and their quads as drawn.
#include "world/effects/footprints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "tests/render/library_stage.h"
#include "tests/support/world_test_access.h"
#include "tests/world/effects/effects_test_world.h"

namespace {

constexpr int32_t kWalk = 2;

class FootprintsTest : public ::testing::Test {
 protected:
  // One stride of the first foot: down from 10 to 0 and up again; the second
  // foot stands still. A print falls when the foot rises from 0.
  void Stride(int32_t animation = kWalk) {
    for (int32_t h : {10, 5, 0, 5}) {
      const int32_t feet[2][3] = {{x, 20, h}, {0, 0, 0}};
      prints.Step(animation, feet, 1024);
      x += 7;
    }
  }
  CFootprints prints{nullptr, nullptr};
  int32_t x = 100;
};

TEST_F(FootprintsTest, APrintFallsAtTheFootsLowestPoint) {
  prints.SetStyle(-1, 158, 30);
  for (int32_t h : {10, 5, 0}) {
    const int32_t feet[2][3] = {{50 + h, 20, h}, {0, 0, 0}};
    prints.Step(kWalk, feet, 2048);
  }
  EXPECT_EQ(prints.footStates[0], 2);
  EXPECT_EQ(prints.PrintCount(), 0);
  const int32_t rising[2][3] = {{60, 20, 4}, {0, 0, 0}};
  prints.Step(kWalk, rising, 2048);
  EXPECT_EQ(prints.footStates[0], 1);
  ASSERT_EQ(prints.PrintCount(), 1);
  const Footprint& p = prints.prints[0];
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 20);
  EXPECT_EQ(p.z, 0 + 30);  // the height offset
  EXPECT_EQ(p.heading, 2048);
  EXPECT_EQ(p.foot, 1);
  EXPECT_EQ(p.style, 158);
  EXPECT_EQ(p.life, 30);
  EXPECT_EQ(prints.prints[1].life, 0);
}

// -1 never runs out (every print lives 30); 30 gives lives 29 down to 0 and
// stops after its 30th stride; 0 records nothing.
TEST_F(FootprintsTest, BudgetsLimitThePrints) {
  prints.SetStyle(-1, 158, 0);
  for (int i = 0; i < 40; ++i) Stride();
  EXPECT_EQ(prints.budget, -1);
  // A print every 4 steps, each made with life 30 and losing one a step: the
  // last eight are alive, 0, 4, ... 28 steps old.
  std::vector<int32_t> lives;
  for (const Footprint& p : prints.prints) lives.push_back(p.life);
  std::sort(lives.begin(), lives.end());
  EXPECT_EQ(lives, (std::vector<int32_t>{2, 6, 10, 14, 18, 22, 26, 30}));

  prints.Reset();
  prints.SetStyle(30, 159, 10);
  Stride();
  EXPECT_EQ(prints.prints[0].life, 29);
  Stride();
  EXPECT_EQ(prints.prints[1].life, 28);
  EXPECT_EQ(prints.prints[0].life, 29 - 4);  // aged one stride
  for (int i = 2; i < 29; ++i) Stride();
  EXPECT_EQ(prints.budget, 1);
  Stride();
  EXPECT_EQ(prints.budget, 0);
  // The budget is spent: the feet are no longer watched.
  const uint8_t state = prints.footStates[0];
  const int32_t last = prints.lastFeet[0][0];
  Stride();
  EXPECT_EQ(prints.footStates[0], state);
  EXPECT_EQ(prints.lastFeet[0][0], last);
  // The print of stride k lives 30 - k from step 4k: none is left at step
  // 124 (30 - k - (124 - 4k) = 3k - 94 < 1 for every k up to 30).
  EXPECT_EQ(prints.PrintCount(), 0);

  prints.Reset();
  EXPECT_EQ(prints.budget, 0);
  for (int i = 0; i < 5; ++i) Stride();
  EXPECT_EQ(prints.PrintCount(), 0);
  EXPECT_EQ(prints.lastFeet[0][2], 5);  // where the last watched step left it
}

// Only the walk (2), the run (3) and animation 352 leave prints; any other
// puts both feet back to rising.
TEST_F(FootprintsTest, OnlyTheWalkingAnimationsLeavePrints) {
  struct Case {
    int32_t animation;
    bool prints;
  } cases[] = {{2, true}, {3, true}, {352, true}, {1, false}, {4, false}, {351, false}};
  for (const Case& c : cases) {
    prints.Reset();
    prints.SetStyle(-1, 158, 0);
    Stride(c.animation);
    EXPECT_EQ(prints.PrintCount(), c.prints ? 1 : 0) << c.animation;
  }
  // Half a stride, then a still animation: the foot starts rising again.
  prints.Reset();
  prints.SetStyle(-1, 158, 0);
  for (int32_t h : {10, 5}) {
    const int32_t feet[2][3] = {{0, 0, h}, {0, 0, 0}};
    prints.Step(kWalk, feet, 0);
  }
  EXPECT_EQ(prints.footStates[0], 2);
  const int32_t still[2][3] = {};
  prints.Step(0, still, 0);
  EXPECT_EQ(prints.footStates[0], 1);
  EXPECT_EQ(prints.footStates[1], 1);
}

// The second foot's prints are marked 0.
TEST_F(FootprintsTest, TheSecondFootsPrintsAreMarkedZero) {
  prints.SetStyle(-1, 158, 0);
  for (int32_t h : {10, 0, 10}) {
    const int32_t feet[2][3] = {{0, 0, 0}, {30, 40, h}};
    prints.Step(kWalk, feet, 0);
  }
  ASSERT_EQ(prints.PrintCount(), 1);
  EXPECT_EQ(prints.prints[0].foot, 0);
  EXPECT_EQ(prints.prints[0].x, 30);
}

// Eight live prints fill the ring and a ninth is dropped; once the oldest
// has lived its 30 steps its slot takes the next print.
TEST_F(FootprintsTest, ARunOutLifeFreesItsSlotForTheNinthPrint) {
  prints.SetStyle(-1, 158, 0);
  // The first foot comes down at x and rises again at x + 1: a print at x.
  auto press = [&](int32_t at) {
    const int32_t down[2][3] = {{at, 20, 0}, {0, 0, 0}};
    const int32_t up[2][3] = {{at + 1, 20, 10}, {0, 0, 0}};
    prints.Step(kWalk, down, 0);
    prints.Step(kWalk, up, 0);
  };
  const int32_t raised[2][3] = {{0, 20, 10}, {0, 0, 0}};
  prints.Step(kWalk, raised, 0);                                       // step 1
  for (int32_t k = 0; k < kFootprintSlots; ++k) press(100 * (k + 1));  // prints at steps 3, 5, ... 17
  ASSERT_EQ(prints.PrintCount(), kFootprintSlots);
  EXPECT_EQ(prints.prints[0].life, 30 - 14);
  EXPECT_EQ(prints.prints[7].life, 30);
  press(5000);  // steps 18-19: no free slot
  for (const Footprint& p : prints.prints) EXPECT_NE(p.x, 5000);
  // Still feet until step 32: the first print (step 3) has one step left.
  for (int step = 20; step <= 32; ++step) prints.Step(kWalk, raised, 0);
  EXPECT_EQ(prints.prints[0].life, 1);
  EXPECT_EQ(prints.PrintCount(), kFootprintSlots);
  press(900);  // step 33 frees slot 0, step 34 prints into it
  EXPECT_EQ(prints.prints[0].x, 900);
  EXPECT_EQ(prints.prints[0].life, 30);
  EXPECT_EQ(prints.prints[1].life, 1);  // made at step 5
  EXPECT_EQ(prints.PrintCount(), kFootprintSlots);
}

// Prints left behind keep ageing while nothing is recorded: with the budget
// spent, and without a hero.
TEST_F(FootprintsTest, LeftPrintsAgeWhileNothingIsRecorded) {
  prints.SetStyle(-1, 158, 0);
  Stride();
  ASSERT_EQ(prints.prints[0].life, 30);
  prints.budget = 0;
  Stride();
  EXPECT_EQ(prints.prints[0].life, 26);
  prints.Update();  // no hero
  EXPECT_EQ(prints.prints[0].life, 25);
  for (int i = 0; i < 24; ++i) prints.Update();
  EXPECT_EQ(prints.prints[0].life, 1);
  prints.Update();
  EXPECT_EQ(prints.PrintCount(), 0);
  prints.Update();
  EXPECT_EQ(prints.prints[0].life, 0);  // a free slot stays at 0
}

// The prints as drawn: the stage's camera looks down -z from the origin, so
// a print at (0, 0, -500) lies flat in front of it.
constexpr uint16_t kToe = 0x001F;
constexpr uint16_t kHeel = 0x7C00;
constexpr int32_t kStyle = 158;
// A style whose texture has an opacity channel: its prints are drawn in the
// translucent pass.
constexpr uint16_t kGlass = 0x03E0;
constexpr int32_t kGlassStyle = 159;

// An 8x8 texture of one palette index a texel: the first two rows (the toe,
// v near 0) in kToe, the rest in kHeel.
tools::TextureRecord PrintTexture() {
  tools::TextureRecord record;
  record.formatByte = 5;
  record.coloursByte = 4;
  record.palettes = {0, kToe, kHeel, 0};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) record.texels.push_back(y < 2 ? 1 : 2);
  }
  return record;
}

class FootprintsDrawTest : public LibraryStage {
 protected:
  FootprintsDrawTest() {
    Boot({{kStyle, PrintTexture()}, {kGlassStyle, effects_test::StripTexture(kToe, kGlass)}});
    prints = GameNew<CFootprints>(&world(), &hero);
    // Each style set marks its texture as needed.
    prints->SetStyle(-1, kGlassStyle, 0);
    prints->SetStyle(-1, kStyle, 0);
    EXPECT_EQ(textures().LoadMarked(), 0);
  }
  ~FootprintsDrawTest() override { GameDelete(prints); }

  void Place(int32_t slot, int32_t x, int32_t y, int32_t z, int32_t heading) {
    prints->prints[slot] = Footprint{static_cast<int16_t>(x),
                                     static_cast<int16_t>(y),
                                     static_cast<int16_t>(z),
                                     static_cast<int16_t>(heading),
                                     1,
                                     kStyle,
                                     30};
  }
  struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  Box DrawnBox() const {
    Box b;
    for (int y = 0; y < polygon_test::Context::kHeight; ++y) {
      for (int x = 0; x < polygon_test::Context::kWidth; ++x) {
        if (ctx_.Depth(x, y) == 0) continue;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
    }
    return b;
  }
  // The screen box of the corners (-hx, -hy) .. (hx, hy) about (cx, cy, z).
  Box ProjectedBox(int32_t cx, int32_t cy, int32_t z, int32_t hx, int32_t hy) {
    ProjVertex a = polygon_test::ViewVertex(ctx_.r, cx - hx, cy + hy, z);
    ProjVertex b = polygon_test::ViewVertex(ctx_.r, cx + hx, cy - hy, z);
    ctx_.r.ProjectVertex(Vec3{a.viewX, a.viewY, a.viewZ}, a);
    ctx_.r.ProjectVertex(Vec3{b.viewX, b.viewY, b.viewZ}, b);
    return Box{a.screenX, a.screenY, b.screenX, b.screenY};
  }
  // The pixel at (x, y), or 0 off the frame.
  uint16_t PixelAt(int x, int y) const {
    const bool inside =
        x >= 0 && y >= 0 && x < polygon_test::Context::kWidth && y < polygon_test::Context::kHeight;
    return inside ? ctx_.Pixel(x, y) : 0;
  }

  CActorPlayer hero;
  CFootprints* prints = nullptr;
};

// Heading 0: 20 across (x) and 30 along (y), the toe toward -y (the bottom
// of the screen). A quarter turn (1024, facing +x) lays it 30 across and 20
// along with the toe toward +x; half a turn puts the toe at the top.
TEST_F(FootprintsDrawTest, APrintIsA20By30QuadTurnedToItsHeading) {
  ASSERT_TRUE(ctx_.ready);
  struct Case {
    int32_t heading;
    int32_t halfX, halfY;
    int toeDx, toeDy;  // where the toe lies from the centre, on the screen
  } cases[] = {{0, 10, 15, 0, 1}, {1024, 15, 10, 1, 0}, {2048, 10, 15, 0, -1}, {3072, 15, 10, -1, 0}};
  for (const Case& c : cases) {
    ctx_.Clear();
    prints->Reset();
    Place(3, 40, -20, -500, c.heading);
    EXPECT_EQ(prints->Render(&ctx_.r), 1) << c.heading;
    ctx_.r.FlushDeferred();
    world().FlushTransparent();
    const Box want = ProjectedBox(40, -20, -500, c.halfX, c.halfY);
    const Box got = DrawnBox();
    EXPECT_NEAR(got.x0, want.x0, 1) << c.heading;
    EXPECT_NEAR(got.x1, want.x1, 1) << c.heading;
    EXPECT_NEAR(got.y0, want.y0, 1) << c.heading;
    EXPECT_NEAR(got.y1, want.y1, 1) << c.heading;
    // Two pixels in from the toe's edge and from the heel's edge.
    const int cx = (want.x0 + want.x1) / 2, cy = (want.y0 + want.y1) / 2;
    const int rx = (want.x1 - want.x0) / 2 - 2, ry = (want.y1 - want.y0) / 2 - 2;
    EXPECT_EQ(PixelAt(cx + c.toeDx * rx, cy + c.toeDy * ry), kToe) << c.heading;
    EXPECT_EQ(PixelAt(cx - c.toeDx * rx, cy - c.toeDy * ry), kHeel) << c.heading;
  }
}

// Without a hero, or without a live print, nothing is drawn.
TEST_F(FootprintsDrawTest, NothingIsDrawnWithoutAHeroOrWithoutPrints) {
  ASSERT_TRUE(ctx_.ready);
  Place(0, 0, 0, -500, 0);
  prints->hero = nullptr;
  EXPECT_EQ(prints->Render(&ctx_.r), 0);
  prints->hero = &hero;
  prints->prints[0].life = 0;  // a free slot
  EXPECT_EQ(prints->Render(&ctx_.r), 0);
  ctx_.r.FlushDeferred();
  world().FlushTransparent();
  EXPECT_EQ(ctx_.DrawnPixels(), 0);
  EXPECT_EQ(prints->Render(nullptr), 0);
}

// A print recorded from the feet is drawn where it was left, raised by the
// height offset: a foot lowest at z -530 with offset 30 gives the quad of a
// print at -500.
TEST_F(FootprintsDrawTest, ARecordedPrintIsDrawnRaisedByTheHeightOffset) {
  ASSERT_TRUE(ctx_.ready);
  prints->SetStyle(-1, kStyle, 30);
  for (int32_t z : {-520, -530, -520}) {
    const int32_t feet[2][3] = {{40, -20, z}, {0, 0, 0}};
    prints->Step(2, feet, 1024);
  }
  ASSERT_EQ(prints->PrintCount(), 1);
  EXPECT_EQ(prints->Render(&ctx_.r), 1);
  ctx_.r.FlushDeferred();
  world().FlushTransparent();
  const Box want = ProjectedBox(40, -20, -500, 15, 10);
  const Box got = DrawnBox();
  EXPECT_NEAR(got.x0, want.x0, 1);
  EXPECT_NEAR(got.x1, want.x1, 1);
  EXPECT_NEAR(got.y0, want.y0, 1);
  EXPECT_NEAR(got.y1, want.y1, 1);
}

// A translucent print waits for the translucent pass and keeps its own
// texture there, though a later print of another style was drawn meanwhile.
TEST_F(FootprintsDrawTest, EachPrintKeepsItsStyleIntoTheTranslucentPass) {
  ASSERT_TRUE(ctx_.ready);
  Place(0, -60, 0, -500, 0);
  prints->prints[0].style = kGlassStyle;
  Place(1, 60, 0, -500, 0);
  EXPECT_EQ(prints->Render(&ctx_.r), 2);
  ctx_.r.FlushDeferred();
  world().FlushTransparent();
  const Box glass = ProjectedBox(-60, 0, -500, 10, 15);
  const Box plain = ProjectedBox(60, 0, -500, 10, 15);
  // Right of the strip's first quarter, and in the heel's rows.
  // The translucent pass blends: the glass colour's green alone, not the
  // other style's red or blue.
  const uint16_t pixel = PixelAt((glass.x0 + 3 * glass.x1) / 4, (glass.y0 + glass.y1) / 2);
  EXPECT_NE(pixel, 0);
  EXPECT_EQ(pixel & ~kGlass, 0);
  EXPECT_EQ(PixelAt((plain.x0 + plain.x1) / 2, (plain.y0 + plain.y1) / 2), kHeel);
}

// Every live print is drawn, each with its own place; the world's effects
// pass draws them.
TEST_F(FootprintsDrawTest, TheWorldsEffectsPassDrawsEveryLivePrint) {
  ASSERT_TRUE(ctx_.ready);
  Place(0, -60, 0, -500, 0);
  Place(5, 60, 0, -500, 0);
  Inside(world()).footprints = prints;
  world().RenderEffects();
  Inside(world()).footprints = nullptr;
  ctx_.r.FlushDeferred();
  world().FlushTransparent();
  const Box left = ProjectedBox(-60, 0, -500, 10, 15);
  const Box right = ProjectedBox(60, 0, -500, 10, 15);
  EXPECT_NE(ctx_.Depth((left.x0 + left.x1) / 2, (left.y0 + left.y1) / 2), 0u);
  EXPECT_NE(ctx_.Depth((right.x0 + right.x1) / 2, (right.y0 + right.y1) / 2), 0u);
  EXPECT_EQ(ctx_.Depth(polygon_test::Context::kWidth / 2, polygon_test::Context::kHeight / 2), 0u);
}

}  // namespace
