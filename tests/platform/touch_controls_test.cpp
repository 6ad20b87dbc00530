// The touch controls' keys and images, and the touch tracker's phases.
#include "platform/touch_controls.h"

#include <gtest/gtest.h>

#include "core/build_settings.h"
#include "core/input.h"
#include "tests/support/bare_game.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"

namespace {

class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game->SetChapter(1);
    bare.SetTopScreen(1);
    SetTouchImagesIdle();
    g_touchKey = -1;
    g_jumpBlink = -1;
    g_heroButtons = 1;
    game->ResetTouchTracker();
  }
  // A press on the pad's diagonal leaves its flag up for the world to read;
  // the tests after these start with the pad let go.
  void TearDown() override { g_diagonalHeld = 0; }

  // The key bits a press at (x, y) presses, without the touch bit; 0 none.
  uint32_t PressAt(int x, int y) {
    InsideGame(*game).newPresses = 0;
    TouchDown(x, y);
    if (game->PressesSinceLatch() == 0) return 0;
    EXPECT_EQ(game->PressesSinceLatch() & KEY_TOUCH, KEY_TOUCH);
    return game->PressesSinceLatch() & ~KEY_TOUCH;
  }
  int32_t KeyUnder(int x, int y) {
    int32_t key = 0;
    TouchMove(x, y, key);
    return key;
  }

  BareGame bare;
  CGame* game = bare.game;
};

TEST_F(TouchControlsTest, PadSectors) {
  struct Case {
    int x, y;
    uint32_t press;
    int32_t slide;
    bool diagonal;
  };
  const Case cases[] = {
      {80, 240, 0x8000, 0x4, false},  // the centre counts as up
      {80, 200, 0x8000, 0x4, false},
      {80, 280, 0x10000, 0x10000, false},
      {130, 240, 0x4000, 0x4000, false},  // dx 50, dy 0
      {30, 240, 0x2000, 0x2000, false},
      {120, 210, 0x8, 0x8, true},  // s = 0.75
      {40, 210, 0x2, 0x2, true},
      {100, 200, 0x8000, 0x4, false},       // s = 2
      {120, 290, 0x10000, 0x10000, false},  // s = -1.25
      {120, 280, 0x4000, 0x4000, false},    // s = -1.0 is still sideways
      {155, 240, 0, -1, false},             // dx^2 = 5625 lies outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PressAt(c.x, c.y), c.press) << c.x << "," << c.y;
    EXPECT_EQ(g_diagonalHeld, c.diagonal ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(KeyUnder(c.x, c.y), c.slide) << c.x << "," << c.y;
  }
}

TEST_F(TouchControlsTest, RidingChaptersHaveNoDiagonals) {
  for (int chapter : {3, 5}) {
    game->SetChapter(chapter);
    SetTouchImagesIdle();
    EXPECT_EQ(PressAt(120, 210), 0x8000u);
    EXPECT_EQ(g_diagonalHeld, 0);
    EXPECT_EQ(g_padIdle, 1);            // the riding up key leaves the images
    EXPECT_EQ(KeyUnder(80, 200), 0x4);  // straight up slides as 0x4 in every chapter
  }
  game->SetChapter(8);
  EXPECT_EQ(PressAt(120, 210), 0x8u);
}

// In the saddle (chapters 3 and 5) each build's pad lifts the rider in its
// upper corners, and splits each lower corner on its diagonal: the flatter
// half steers him to its side, the diagonal itself too, the steeper half
// lowers him. Points 40 and 30 pixels from the pad's centre.
TEST_F(TouchControlsTest, InTheSaddleTheLowerCornersSplitOnTheirDiagonal) {
  struct Corner {
    int dx, dy;  // dy down the frame
    uint32_t key;
  };
  const Corner corners[] = {
      {40, -30, KEY_UP},   {-40, -30, KEY_UP},  {30, -40, KEY_UP},   {-30, -40, KEY_UP},
      {40, 30, KEY_RIGHT}, {-40, 30, KEY_LEFT}, {40, 40, KEY_RIGHT}, {-40, 40, KEY_LEFT},
      {30, 40, KEY_DOWN},  {-30, 40, KEY_DOWN}, {39, 40, KEY_DOWN},  {-39, 40, KEY_DOWN},
  };
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    ASSERT_TRUE(build::Select(*settings));
    const int x = settings->touchPadX, y = settings->touchPadY;
    for (int chapter : {3, 5}) {
      game->SetChapter(chapter);
      for (const Corner& c : corners) {
        EXPECT_EQ(PressAt(x + c.dx, y + c.dy), c.key)
            << settings->programName << " chapter " << chapter << " at " << c.dx << "," << c.dy;
      }
    }
  }
  ASSERT_TRUE(build::Select(build::kPlain));
}

TEST_F(TouchControlsTest, Buttons) {
  EXPECT_EQ(PressAt(500, 170), 0x8000u);
  EXPECT_EQ(g_frameTopHero, 11);
  EXPECT_EQ(g_topIdle, 0);
  EXPECT_EQ(g_jumpBlink, -5);
  EXPECT_EQ(PressAt(470, 230), 0x20u);
  EXPECT_EQ(g_frameMiddleHero, 15);
  EXPECT_EQ(PressAt(440, 315), 0x1u);
  EXPECT_EQ(g_frameBottomHero, 17);
  EXPECT_EQ(KeyUnder(440, 315), -1);  // outside the smaller drag area
  EXPECT_EQ(KeyUnder(440, 300), 0x1);
  // The middle button waits while the switch banner shows.
  game->SetSwitchBanner(kBannerAtRest);
  EXPECT_EQ(PressAt(470, 230), 0u);
  game->SetSwitchBanner(kBannerGone);
  EXPECT_EQ(PressAt(470, 230), 0x20u);
  // In the riding chapters the top button is gone and the others swap keys.
  for (int chapter : {3, 5, 8}) {
    game->SetChapter(chapter);
    game->SetSwitchBanner(kBannerAtRest);
    EXPECT_EQ(PressAt(500, 170), 0u) << chapter;
    EXPECT_EQ(KeyUnder(500, 170), -1) << chapter;
    EXPECT_EQ(PressAt(470, 230), 0x1u) << chapter;
    EXPECT_EQ(PressAt(440, 315), 0x20u) << chapter;
  }
}

// Each build's controls on its own frame: the pad's centre and the points
// just inside and just outside its circle, and the middle of each button
// (jump 0x8000, upper 0x20, lower 0x1 outside the riding chapters).
TEST_F(TouchControlsTest, EachBuildsControlsOnItsFrame) {
  struct Case {
    const build::Settings* settings;
    int padX, padY, radius;
    int jumpX, jumpY, upperX, upperY, lowerX, lowerY;
  };
  const Case cases[] = {
      {&build::kPlain, 80, 240, 75, 497, 175, 477, 231, 437, 292},
      // Jump W-102..W-30 x H-246..H-174, upper W-132..W-60 x H-164..H-92,
      // lower W-182..W-100 x H-82..H on 800 x 480.
      {&build::kWide, 120, 360, 110, 734, 270, 704, 352, 659, 440},
      // Jump 383..453 x 636..706, upper 331..401 x 713..783, lower
      // 241..321 x 713..793.
      {&build::kPortrait, 120, 700, 110, 418, 671, 366, 748, 281, 753},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings->programName);
    ASSERT_TRUE(build::Select(*c.settings));
    EXPECT_EQ(PressAt(c.padX, c.padY), 0x8000u);  // the centre counts as up
    EXPECT_EQ(PressAt(c.padX + c.radius - 1, c.padY), 0x4000u);
    EXPECT_EQ(PressAt(c.padX + c.radius, c.padY), 0u);
    EXPECT_EQ(PressAt(c.padX, c.padY + c.radius - 1), 0x10000u);
    EXPECT_EQ(PressAt(c.jumpX, c.jumpY), 0x8000u);
    EXPECT_EQ(PressAt(c.upperX, c.upperY), 0x20u);
    EXPECT_EQ(PressAt(c.lowerX, c.lowerY), 0x1u);
  }
  ASSERT_TRUE(build::Select(build::kPlain));
}

// The wide build's buttons, edge by edge: a point on a border is outside.
TEST_F(TouchControlsTest, TheWideBuildsButtonEdges) {
  ASSERT_TRUE(build::Select(build::kWide));
  EXPECT_EQ(PressAt(699, 270), 0x8000u);  // W - 102 < x
  EXPECT_EQ(PressAt(698, 270), 0u);
  EXPECT_EQ(PressAt(769, 270), 0x8000u);  // x < W - 30
  EXPECT_EQ(PressAt(770, 270), 0u);
  EXPECT_EQ(PressAt(734, 235), 0x8000u);  // H - 246 < y
  EXPECT_EQ(PressAt(734, 234), 0u);
  EXPECT_EQ(PressAt(659, 479), 0x1u);  // the lower button runs to the frame's bottom
  EXPECT_EQ(PressAt(618, 440), 0u);    // W - 182
  ASSERT_TRUE(build::Select(build::kPlain));
}

TEST_F(TouchControlsTest, NothingOutsideGameplayOrInCutScenes) {
  bare.SetTopScreen(2);
  EXPECT_EQ(PressAt(80, 240), 0u);
  EXPECT_EQ(KeyUnder(80, 240), -1);
  bare.SetTopScreen(1);
  Inside(*game->World()).cutScene = 1;
  EXPECT_EQ(PressAt(80, 240), 0u);
  EXPECT_EQ(KeyUnder(80, 240), -1);
}

TEST_F(TouchControlsTest, DragFromThePadIntoTheTopButton) {
  EXPECT_EQ(KeyUnder(80, 200), 0x4);
  int32_t key = KeyUnder(500, 170);
  EXPECT_EQ(key, 0x8000);
  ShowTouchKeyPressed(key);
  EXPECT_EQ(g_frameTopHero, 11);
  EXPECT_EQ(g_topIdle, 0);
  EXPECT_EQ(g_jumpBlink, -5);
  SetTouchImagesIdle();
  ShowTouchKeyPressed(0x4);
  EXPECT_EQ(g_padIdle, 0);
}

TEST_F(TouchControlsTest, TrackerPhasesOverOneTouch) {
  auto tick = [&](uint32_t down, int16_t x, int16_t y) {
    game->SetStylusDown(down != 0);
    game->KeepStylusPoint({x, y});
    game->TrackTouch();
    return GetTouchPhase();
  };
  EXPECT_EQ(tick(1, 100, 50), TOUCH_DOWN);
  EXPECT_EQ(GetTouchX(), 100);
  EXPECT_EQ(tick(1, 100, 50), TOUCH_HELD);
  EXPECT_EQ(GetTouchDeltaX(), 0);
  EXPECT_EQ(GetTouchDeltaY(), 0);
  EXPECT_EQ(tick(1, 110, 45), TOUCH_HELD);
  EXPECT_EQ(GetTouchDeltaX(), 10);
  EXPECT_EQ(GetTouchDeltaY(), -5);
  EXPECT_EQ(tick(0, 0, 0), TOUCH_UP);
  EXPECT_EQ(GetTouchX(), 0);
  EXPECT_EQ(game->TouchTracker().x, 110);  // the last position stays
  EXPECT_EQ(tick(0, 0, 0), TOUCH_IDLE);
  // The next touch measures its first delta from where the last one ended.
  EXPECT_EQ(tick(1, 200, 45), TOUCH_DOWN);
  EXPECT_EQ(GetTouchDeltaX(), 90);
  EXPECT_TRUE(IsTouchDown());
}

}  // namespace
