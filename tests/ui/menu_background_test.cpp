// The menu backdrop and the soft keys in each build: where the menu frame
// stands, how the backdrop's quarters are copied, and where the touch
// scheme's right-hand soft keys go.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/game/game.h"
#include "render/pixel_format.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/plain_frame.h"
#include "tests/support/solid_banks.h"
#include "tests/support/sprite_fixture.h"
#include "tools/sprite_bank_writer.h"
#include "ui/module_image.h"

namespace {

class MenuBackgroundTest : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    build::Select(build::kPlain);
  }
  void Use(const build::Settings& settings) {
    ASSERT_TRUE(build::Select(settings));
    GameFree(game->FrameBuffer());
    game->UseFrameBuffer(nullptr);
    ASSERT_EQ(game->CreateFrameBuffer(), 1);
    std::fill(game->FrameBuffer(), game->FrameBuffer() + build::FrameWidth() * build::FrameHeight(),
              kBackground);
  }
  uint16_t At(int x, int y) const { return game->FrameBuffer()[y * build::FrameWidth() + x]; }
  // Palette index i as the build's frame holds it.
  static uint16_t Colour(int i) {
    const uint16_t c = TestColour(i);
    return pixel::Current() == pixel::k565 ? pixel::Rgb555To565(c) : static_cast<uint16_t>(c & 0x7FFF);
  }
  uint16_t Pixel(int x, int y) const {
    const uint16_t at = At(x, y);
    return pixel::Current() == pixel::k565 ? at : static_cast<uint16_t>(at & 0x7FFF);
  }
  // A 2 x 1 quarter: index 0, then index 3.
  static tools::SpriteBank QuarterWithAGap() {
    tools::SpriteBank bank;
    bank.palettes = {tools::TestPalette()};
    bank.modules.push_back({0, 0, 2, 1, tools::Bytes{0, 3}});
    bank.frameModules = {{0, 0, 0, 0}};
    bank.frames = {{1, 0, 0, 0, 2, 1}};
    return bank;
  }

  TestDataFolder folder;
};

// The menu frame (bank 17) stands at the top of the frame, in the landscape
// build 15 rows higher.
TEST_F(MenuBackgroundTest, TheMenuFrameStandsHigherInTheLandscapeBuild) {
  struct Case {
    const build::Settings* settings;
    int frameRows;  // rows of bank 17's 20-row frame left on the screen
  };
  for (const Case& c : {Case{&build::kPlain, 20}, Case{&build::kWide, 5}, Case{&build::kPortrait, 20}}) {
    SCOPED_TRACE(c.settings->programName);
    Use(*c.settings);
    InstallBank(game, folder, 13, QuarterWithAGap());
    for (int k = 14; k <= 16; ++k) InstallBank(game, folder, k, SolidBank(1, 10 + k, 2));
    InstallBank(game, folder, 17, SolidBank(1, 7, 20, 0, 0));
    game->DrawMenuBackground(1);
    EXPECT_EQ(BlitMode(), 0);
    // Bank 17's frame covers the first quarter where it reaches.
    const int x = 10;  // beyond the first quarter, inside bank 17's frame
    EXPECT_EQ(Pixel(x, 0), Colour(7));
    EXPECT_EQ(Pixel(x, c.frameRows - 1), Colour(7));
    EXPECT_NE(Pixel(x, c.frameRows), Colour(7));
  }
}

// The plain build copies the backdrop's quarters opaque (index 0 too); the
// stylus builds draw them as any sprite, index 0 showing what lies beneath.
TEST_F(MenuBackgroundTest, TheQuartersGapIsCopiedOnlyInThePlainBuild) {
  for (const build::Settings* settings : {&build::kPlain, &build::kWide, &build::kPortrait}) {
    SCOPED_TRACE(settings->programName);
    Use(*settings);
    InstallBank(game, folder, 13, QuarterWithAGap());
    for (int k = 14; k <= 16; ++k) InstallBank(game, folder, k, SolidBank(1, 10 + k, 2));
    GameDelete(game->SpriteBanks()[17]);
    game->SpriteBanks()[17] = nullptr;
    game->DrawMenuBackground(1);
    const bool plain = settings == &build::kPlain;
    EXPECT_EQ(Pixel(1, 0), Colour(3));
    if (plain)
      EXPECT_EQ(Pixel(0, 0), Colour(0));
    else
      EXPECT_EQ(At(0, 0), kBackground);
  }
}

// With touch control the right soft key and the hint icon stand 58 and 103
// pixels from the right edge, in the portrait build 76 and 166.
TEST_F(MenuBackgroundTest, TheTouchSchemesSoftKeysByBuild) {
  struct Case {
    const build::Settings* settings;
    int hintRight, keyRight;
  };
  for (const Case& c :
       {Case{&build::kPlain, 103, 58}, Case{&build::kWide, 103, 58}, Case{&build::kPortrait, 166, 76}}) {
    SCOPED_TRACE(c.settings->programName);
    Use(*c.settings);
    InstallBank(game, folder, 12, SolidBank(20, 1, 4, 0, -4));
    game->SetControlScheme(1);
    game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
    const int W = build::FrameWidth(), H = build::FrameHeight();
    EXPECT_EQ(Pixel(W - c.hintRight + 1, H - 2), Colour(1 + 15));
    EXPECT_EQ(Pixel(W - c.keyRight + 1, H - 2), Colour(1 + 4));
  }
}

}  // namespace
