// The rider's eyes read a gate far off from its picture alone: each of the
// twelve ways a gate can open, drawn as the track's gates are (a yellow
// wall in an amber frame, 12.4 m by 8 m, its columns and bands where the
// level puts them), with the rider standing in front of it; and a beast
// beside him, not one far ahead.
#include "tests/pilot/track_eyes.h"

#include <gtest/gtest.h>

#include "tests/pilot/test_pictures.h"

namespace {

constexpr int kViewW = 540, kViewH = 320;

using pilot_test::Colour;
using pilot_test::Paint;
constexpr Colour kSky = {128, 144, 200}, kWall = {176, 150, 24}, kFrame = {144, 88, 12},
                 kShirt = {156, 40, 24}, kTrousers = {90, 24, 123}, kBeast = {140, 8, 56};
// A night sky, as the riding levels' are.
constexpr Colour kNight = {32, 40, 72};

pilot::Picture ClearSky(Colour sky = kSky) {
  return pilot_test::PlainPicture(kViewW, kViewH, sky);
}

// A gate whose frame stands at (left, top), `scale` pixels to 10 cm, open
// where `open` says (column from the left, band from the bottom): the
// level's measures (tools/demo/demo_riding.cpp) in its own terms here.
void DrawGate(pilot::Picture& p, int left, int top, int scale, const bool open[3][3]) {
  const auto x = [&](int cm) { return left + (cm + 620) * scale / 10; };
  const auto y = [&](int cm) { return top + (800 - cm) * scale / 10; };
  Paint(p, x(-620), y(800), x(-520), y(0), kFrame);
  Paint(p, x(520), y(800), x(620), y(0), kFrame);
  Paint(p, x(-620), y(800), x(620), y(760), kFrame);
  const int columns[4] = {-520, -340, 340, 520}, bands[4] = {0, 290, 460, 760};
  for (int c = 0; c < 3; ++c)
    for (int b = 0; b < 3; ++b)
      if (!open[c][b]) Paint(p, x(columns[c]), y(bands[b + 1]), x(columns[c + 1]), y(bands[b]), kWall);
}

TEST(TrackEyes, EveryWayAGateOpensReadsAsItIs) {
  const pilot::Build upright{false, 1.0};
  // Sides: left edge, right edge, both edges, all across; heights: top,
  // bottom, all the way up.
  const bool sides[4][3] = {
      {true, false, false}, {false, false, true}, {true, false, true}, {true, true, true}};
  const bool heights[3][3] = {{false, false, true}, {true, false, false}, {true, true, true}};
  // The rider's red shirt on the gate's wall, or, raised to the top of his
  // band, on its lintel and above it (his red is not its yellow; a gate open
  // all over, with no wall to hold it together, he cuts in two there).
  const int riderTops[2] = {140, 80};
  for (int s = 0; s < 4; ++s) {
    for (int h = 0; h < 3 * 2; ++h) {
      if (s == 3 && h / 2 == 2 && h % 2 == 1) continue;
      SCOPED_TRACE(testing::Message()
                   << "side " << s << " height " << h / 2 << " rider at " << riderTops[h % 2]);
      bool open[3][3];
      for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 3; ++b) open[c][b] = sides[s][c] && heights[h / 2][b];
      pilot::Picture picture = ClearSky();
      // Far off, left of the middle, as when he rides at the band's right.
      DrawGate(picture, 180, 110, 1, open);
      // The rider before it, in the middle of the view.
      const int top = riderTops[h % 2];
      Paint(picture, kViewW / 2 - 5, top, kViewW / 2 + 5, top + 35, kShirt);
      Paint(picture, kViewW / 2 - 5, top + 35, kViewW / 2 + 5, top + 65, kTrousers);
      const pilot::GateSight sight = pilot::SeeFarGate(pilot::View(picture, upright), upright);
      ASSERT_TRUE(sight.seen);
      EXPECT_TRUE(sight.clear);
      EXPECT_EQ(sight.left, 180);
      EXPECT_EQ(sight.top, 110);
      for (int c = 0; c < 3; ++c)
        for (int b = 0; b < 3; ++b) EXPECT_EQ(sight.open[c][b], open[c][b]) << "cell " << c << " " << b;
    }
  }
}

// How plainly a gate reads is how much its walls and its opening differ in
// brightness: luma (77 r + 150 g + 29 b) / 256 of the wall, 143, less that
// of what shows through the opening. Over the pale sky (luma 145) a yellow
// wall as bright as the sky reads all but blank, -2, though its colours
// differ; over the night sky (41), 102.
TEST(TrackEyes, AGatesContrastIsItsWallsBrightnessLessItsOpenings) {
  const pilot::Build upright{false, 1.0};
  const bool open[3][3] = {{true, true, true}, {}, {}};
  const struct {
    Colour sky;
    int contrast;
  } cases[] = {{kSky, -2}, {kNight, 102}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contrast);
    pilot::Picture picture = ClearSky(c.sky);
    DrawGate(picture, 180, 110, 1, open);
    const pilot::View view(picture, upright);
    const pilot::GateSight sight = pilot::SeeFarGate(view, upright);
    ASSERT_TRUE(sight.clear);
    EXPECT_EQ(pilot::GateContrast(view, sight), c.contrast);
  }
  EXPECT_EQ(pilot::GateContrast(pilot::View(ClearSky(), upright), pilot::GateSight{}), 0);  // none seen
}

// A gate close by fills the view past its edges and is no gate far off;
// nothing yellow is none.
TEST(TrackEyes, OnlyAGateFarOffIsRead) {
  const pilot::Build upright{false, 1.0};
  const bool open[3][3] = {{true, true, true}, {}, {}};
  pilot::Picture near = ClearSky();
  DrawGate(near, -100, 20, 6, open);
  EXPECT_FALSE(pilot::SeeFarGate(pilot::View(near, upright), upright).seen);
  pilot::Picture empty = ClearSky();
  EXPECT_FALSE(pilot::SeeFarGate(pilot::View(empty, upright), upright).seen);
}

// The view of a frame that lies turned on the screen is the screen turned
// back: the screen's right edge is the view's top.
TEST(TrackEyes, ATurnedFrameIsSeenUpright) {
  pilot::Picture screen;
  screen.width = 3;
  screen.height = 2;
  screen.rgb.assign(18, 0);
  screen.rgb[(0 * 3 + 2) * 3] = 200;  // the screen's top right pixel
  const pilot::View view(screen, pilot::Build{true, 1.0});
  ASSERT_EQ(view.width, 2);
  ASSERT_EQ(view.height, 3);
  int r, g, b;
  view.At(0, 0, &r, &g, &b);
  EXPECT_EQ(r, 200);
}

// A beast beside him shows as large as he is, at his side or a few metres
// off; one 20 m ahead is a third of that and is not beside him.
TEST(TrackEyes, ABeastBesideHimIsSeenAndOneFarAheadIsNot) {
  const pilot::Build upright{false, 1.0};
  struct Case {
    int left, top, width, height, side;
  };
  const Case cases[] = {
      {kViewW / 2 - 30, 150, 60, 40, pilot::kBeastHere},  // at his side
      {kViewW / 2 + 50, 150, 60, 40, pilot::kBeastHere},  // a metre or two inside the band from him
      {60, 150, 60, 40, -1},                              // across the band, on his left
      {400, 150, 60, 40, 1},                              // on his right
      {kViewW / 2 + 40, 160, 30, 25, 0},                  // far ahead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    pilot::Picture picture = ClearSky();
    Paint(picture, c.left, c.top, c.left + c.width, c.top + c.height, kBeast);
    EXPECT_EQ(pilot::SeeBeastBeside(pilot::View(picture, upright), upright), c.side);
  }
}

}  // namespace
