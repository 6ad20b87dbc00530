// The three builds in one program: each build's platform table carries its
// settings, and the game draws each build's frame at its own size.
#include "platform/build_platform.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "platform/entry.h"
#include "platform/present.h"
#include "platform/present_pixels.h"
#include "platform/window.h"
#include "tests/support/bare_game.h"

namespace {

const build::Platform* const kPlatforms[] = {&build::kPlainPlatform, &build::kWidePlatform,
                                             &build::kPortraitPlatform};

TEST(BuildPlatform, EachTableCarriesItsBuildsSettings) {
  EXPECT_EQ(build::kPlainPlatform.settings, &build::kPlain);
  EXPECT_EQ(build::kWidePlatform.settings, &build::kWide);
  EXPECT_EQ(build::kPortraitPlatform.settings, &build::kPortrait);
  // The plain build runs the shell's own functions.
  EXPECT_EQ(build::kPlainPlatform.winMain, &WinMain);
  EXPECT_EQ(build::kPlainPlatform.startUp, &StartUp);
  EXPECT_EQ(build::kPlainPlatform.runMainLoop, &RunMainLoop);
  EXPECT_EQ(build::kPlainPlatform.shutDown, &ShutDown);
  EXPECT_EQ(build::kPlainPlatform.wndProc, &WndProc);
  EXPECT_EQ(build::kPlainPlatform.present, &Present);
  for (const build::Platform* platform : kPlatforms) {
    SCOPED_TRACE(platform->settings->programName);
    EXPECT_NE(platform->winMain, nullptr);
    EXPECT_NE(platform->startUp, nullptr);
    EXPECT_NE(platform->runMainLoop, nullptr);
    EXPECT_NE(platform->shutDown, nullptr);
    EXPECT_NE(platform->wndProc, nullptr);
    EXPECT_NE(platform->present, nullptr);
  }
}

TEST(BuildPlatform, SelectingAPlatformSelectsItsSettings) {
  EXPECT_EQ(&build::CurrentPlatform(), &build::kPlainPlatform);
  for (const build::Platform* platform : kPlatforms) {
    ASSERT_TRUE(build::SelectPlatform(*platform));
    EXPECT_EQ(&build::CurrentPlatform(), platform);
    EXPECT_EQ(&build::Current(), platform->settings);
  }
  // Settings the game refuses leave both as they were.
  build::Settings tooBig = build::kWide;
  tooBig.frameHeight = 801;
  build::Platform broken = build::kWidePlatform;
  broken.settings = &tooBig;
  EXPECT_FALSE(build::SelectPlatform(broken));
  EXPECT_EQ(&build::CurrentPlatform(), &build::kPortraitPlatform);
  EXPECT_EQ(&build::Current(), &build::kPortrait);
  ASSERT_TRUE(build::SelectPlatform(build::kPlainPlatform));
}

// The frame buffer holds the build's frame, and the 2D drawing reaches its
// last pixel, (W - 1, H - 1) at (H - 1) x W + W - 1, and drops a rectangle
// one pixel past it.
TEST(BuildPlatform, EveryBuildsFrameIsMadeAndDrawnAtItsSize) {
  struct Case {
    const build::Settings* settings;
    int width, height;
  };
  const Case cases[] = {{&build::kPlain, 540, 320}, {&build::kWide, 800, 480}, {&build::kPortrait, 480, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings->programName);
    ASSERT_TRUE(build::Select(*c.settings));
    BareGame bare;
    CGame* game = bare.game;
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    EXPECT_EQ(game->Surface().width, c.width);
    EXPECT_EQ(game->Surface().height, c.height);
    game->Surface().SetColor(0xFFFFFF);
    game->Surface().FillRect(c.width - 1, c.height - 1, 1, 1);
    game->Surface().FillRect(c.width - 1, 0, 2, 1);
    game->Surface().FillRect(0, c.height - 1, 1, 2);
    int written = 0;
    for (int i = 0; i < c.width * c.height; ++i) written += game->FrameBuffer()[i] != 0;
    EXPECT_EQ(written, 1);
    EXPECT_NE(game->FrameBuffer()[(c.height - 1) * c.width + c.width - 1], 0);
    // A line along the row above, clipped to the frame at both ends: its end
    // moves onto the last column, which it stops short of.
    game->Surface().DrawLine(-10, c.height - 2, c.width + 10, c.height - 2);
    EXPECT_NE(game->FrameBuffer()[(c.height - 2) * c.width], 0);
    EXPECT_NE(game->FrameBuffer()[(c.height - 2) * c.width + c.width - 2], 0);
    EXPECT_EQ(game->FrameBuffer()[(c.height - 2) * c.width + c.width - 1], 0);
    GameFree(game->FrameBuffer());
    game->UseFrameBuffer(nullptr);
  }
  ASSERT_TRUE(build::Select(build::kPlain));
}

// Every build's frame fits the shell's presentation.
TEST(BuildPlatform, EveryBuildsFrameFitsThePresentation) {
  for (const build::Platform* platform : kPlatforms) {
    const build::Settings& s = *platform->settings;
    EXPECT_TRUE(FitsPresentation(s.frameWidth, s.frameHeight)) << s.programName;
  }
  EXPECT_FALSE(FitsPresentation(530, 320));  // not whole 20 x 20 tiles
  EXPECT_FALSE(FitsPresentation(60, 60));    // narrower than the widest loops
}

}  // namespace
