// The desktop window's view of the phone: held sideways or upright.
#include "host/window_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::view::PictureSize;
using host::view::Point;
using host::view::ScreenPoint;
using host::view::Size;
using host::view::TurnPicture;

constexpr Size kTall{240, 320};

TEST(WindowView, PictureIsLandscapeOnlyForATallScreenHeldSideways) {
  struct Case {
    Size screen;
    bool sideways;
    Size picture;
  } cases[] = {
      {kTall, true, {320, 240}},       {kTall, false, {240, 320}},     {{320, 240}, true, {320, 240}},
      {{320, 240}, false, {320, 240}}, {{200, 200}, true, {200, 200}}, {{480, 810}, true, {810, 480}},
  };
  for (const Case& c : cases) {
    Size picture = PictureSize(c.screen, c.sideways);
    EXPECT_EQ(picture.width, c.picture.width)
        << c.screen.width << "x" << c.screen.height << " " << c.sideways;
    EXPECT_EQ(picture.height, c.picture.height)
        << c.screen.width << "x" << c.screen.height << " " << c.sideways;
  }
}

TEST(WindowView, WindowPointsLandOnTheScreenPixelsShownThere) {
  struct Case {
    Size screen;
    bool sideways;
    Point window;
    Point screenPoint;
  } cases[] = {
      // Sideways: the screen's top-right corner at the window's top-left.
      {kTall, true, {0, 0}, {239, 0}},
      {kTall, true, {319, 0}, {239, 319}},
      {kTall, true, {0, 239}, {0, 0}},
      {kTall, true, {319, 239}, {0, 319}},
      {kTall, true, {100, 40}, {199, 100}},
      // Off the picture: the nearest edge.
      {kTall, true, {-5, -7}, {239, 0}},
      {kTall, true, {400, 300}, {0, 319}},
      {kTall, true, {320, 0}, {239, 319}},
      // Upright: as it is.
      {kTall, false, {0, 0}, {0, 0}},
      {kTall, false, {239, 319}, {239, 319}},
      {kTall, false, {100, 40}, {100, 40}},
      {kTall, false, {240, 320}, {239, 319}},
      {kTall, false, {-1, 500}, {0, 319}},
      // A wide screen (the device turned) is shown as it is in both views.
      {{320, 240}, true, {0, 0}, {0, 0}},
      {{320, 240}, true, {319, 239}, {319, 239}},
      {{320, 240}, true, {100, 40}, {100, 40}},
      {{320, 240}, false, {100, 40}, {100, 40}},
      // Nothing to point at.
      {{0, 0}, true, {3, 4}, {0, 0}},
  };
  for (const Case& c : cases) {
    Point p = ScreenPoint(c.window, c.screen, c.sideways);
    EXPECT_EQ(p.x, c.screenPoint.x) << c.window.x << "," << c.window.y << " sideways " << c.sideways;
    EXPECT_EQ(p.y, c.screenPoint.y) << c.window.x << "," << c.window.y << " sideways " << c.sideways;
  }
}

// The picture shown at every window point is the pixel a tap there reaches.
TEST(WindowView, TurnedPictureAgreesWithTheTapMapping) {
  constexpr Size screen{3, 5};
  std::vector<uint16_t> pixels(screen.width * screen.height);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint16_t(100 + i);
  std::vector<uint16_t> picture(pixels.size(), 0);
  TurnPicture(pixels.data(), screen, picture.data());
  Size size = PictureSize(screen, true);
  ASSERT_EQ(size.width, 5);
  ASSERT_EQ(size.height, 3);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      Point p = ScreenPoint({x, y}, screen, true);
      EXPECT_EQ(picture[y * size.width + x], pixels[p.y * screen.width + p.x]) << x << "," << y;
    }
  }
  // The screen's top-right pixel at the picture's top-left.
  EXPECT_EQ(picture[0], pixels[screen.width - 1]);
}

// The message box's hidden parent stands at the screen's origin and puts the
// box centred across the display and a third of the way down it, on the
// first display and on one beside or below it.
TEST(WindowView, TheMessageBoxStandsOnItsDisplay) {
  struct Case {
    host::view::Rect display;
    host::view::Size box;
    host::view::Point at;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {400, 150}, {760, 310}},
      {{1920, 0, 1280, 1024}, {500, 120}, {2310, 301}},
      {{0, 1080, 1920, 1080}, {400, 150}, {760, 1390}},
  };
  for (const Case& c : cases) {
    const host::view::Rect parent = host::view::MessageBoxParent(c.display);
    EXPECT_EQ(parent.x, 0);
    EXPECT_EQ(parent.y, 0);
    const host::view::Point at = host::view::MessageBoxAt(parent, c.box);
    EXPECT_EQ(at.x, c.at.x) << c.display.x;
    EXPECT_EQ(at.y, c.at.y) << c.display.y;
  }
}

}  // namespace
