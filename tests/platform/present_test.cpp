/*
 * Checks the plain build's presentation path, a 540 by 320 frame shown at 810 by 480, against
 * whole-picture rules written out plainly here. The pixel helpers are tested alone first. Then the
 * conversion, the quarter turn and the 3:2 upscalers are tested as whole pictures. Last comes
 * Present into the headless host, which records each image it receives and keeps a screen. Those
 * tests set an orientation, build back buffers with CreateBackBuffers, fill the stage's frame and
 * call Present; a held busy flag, a missing frame buffer or a missing running game each leaves the
 * screen untouched.
 */
#include "platform/present.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/headless.h"
#include "platform/present_fast.h"
#include "platform/present_pixels.h"
#include "tests/support/present_stage.h"

namespace {

using std::vector;

// The plain build's frame and the picture it presents.
constexpr int kFrameW = 540, kFrameH = 320;
// Three halves of the frame each way: 540 * 3 / 2 = 810 and 320 * 3 / 2 = 480; portrait shows the
// same count as 480 wide and 810 tall.
constexpr int kShowW = 810, kShowH = 480;

// --- the whole-picture rules, written plainly -------------------------------

vector<uint16_t> ReferenceConvert(const vector<uint16_t>& frame) {
  vector<uint16_t> out(frame.size());
  for (size_t i = 0; i < frame.size(); ++i) {
    const uint16_t p = frame[i];
    // The frame holds red in the low five bits and blue above green; bit 15 is dropped, and green
    // lands on bits 6 to 10 so bit 5 stays clear. For 0x0421, r = g = b = 1 gives 0x0800 | 0x0040
    // | 0x0001 = 0x0841.
    const int r = p & 31, g = (p >> 5) & 31, b = (p >> 10) & 31;
    out[i] = static_cast<uint16_t>(r << 11 | g << 6 | b);
  }
  return out;
}

// Turned a quarter clockwise: kFrameH wide, kFrameW tall.
vector<uint16_t> ReferenceRotate(const vector<uint16_t>& frame) {
  const vector<uint16_t> converted = ReferenceConvert(frame);
  vector<uint16_t> out(frame.size());
  for (int y = 0; y < kFrameH; ++y)
    for (int x = 0; x < kFrameW; ++x) out[x * kFrameH + (kFrameH - 1 - y)] = converted[y * kFrameW + x];
  return out;
}

// Every output pixel from its 2 x 2 block, channel by channel.
vector<uint16_t> ReferenceUpscale(const vector<uint16_t>& in, int w, int h) {
  // Each 2 by 2 input block becomes a 3 by 3 tile, so the sizes used here are even.
  const int ow = 3 * w / 2, oh = 3 * h / 2;
  vector<uint16_t> out(size_t(ow) * oh);
  const auto avg2 = [](int p, int q) { return Avg2(p, q); };
  for (int y = 0; y < oh; ++y) {
    for (int x = 0; x < ow; ++x) {
      // For x = 4, bx = 2 and col = 1, so the pixel is Avg2 of input columns 2 and 3; x = 5 copies
      // column 3 itself.
      const int bx = x / 3 * 2, by = y / 3 * 2;
      const int a = in[by * w + bx], b = in[by * w + bx + 1];
      const int c = in[(by + 1) * w + bx], d = in[(by + 1) * w + bx + 1];
      const int col = x % 3, row = y % 3;
      int v;
      // Tile corners copy their input pixel, tile edges average two and the centre averages all
      // four.
      if (row == 0)
        v = col == 0 ? a : col == 1 ? avg2(a, b) : b;
      else if (row == 2)
        v = col == 0 ? c : col == 1 ? avg2(c, d) : d;
      else
        v = col == 0 ? avg2(a, c) : col == 1 ? Avg4(a, b, c, d) : avg2(b, d);
      out[size_t(y) * ow + x] = static_cast<uint16_t>(v);
    }
  }
  return out;
}

vector<uint16_t> RandomFrame(unsigned seed) {
  std::mt19937 rng(seed);
  // The generator's low 16 bits, so bit 15 is set in many pixels and the conversion's dropping of
  // it gets exercised.
  vector<uint16_t> frame(kFrameW * kFrameH);
  for (uint16_t& p : frame) p = static_cast<uint16_t>(rng());
  return frame;
}

// --- pixels ----------------------------------------------------------------

TEST(PresentPixels, ChannelsMoveToFiveSixFive) {
  struct Case {
    uint16_t frame, screen;
  };
  // 0xFFFF gives 0xFFDF because green never fills bit 5.
  const Case cases[] = {
      {0x001F, 0xF800}, {0x03E0, 0x07C0}, {0x7C00, 0x001F},
      {0x0000, 0x0000}, {0x8000, 0x0000},  // bit 15 never reaches the screen
      {0xFFFF, 0xFFDF}, {0x0421, 0x0841},
  };
  for (const Case& c : cases) EXPECT_EQ(FrameToScreen(c.frame), c.screen) << std::hex << c.frame;
}

TEST(PresentPixels, AveragesKeepEqualInputsExact) {
  // These pin how the channels round: a blue of 1 averaged with 0 stays 1, while a red of 31
  // averaged with 0 gives 15 (0x7800).
  EXPECT_EQ(Avg2(0x0001, 0x0000), 0x0001);
  EXPECT_EQ(Avg2(0xF7DF, 0xF7DF), 0xF7DF);
  EXPECT_EQ(Avg2(0xF800, 0x0000), 0x7800);
  EXPECT_EQ(Avg4(0x001F, 0, 0, 0), 0x0007);
  // All 65536 pixels; ASSERT stops at the first mismatch instead of reporting thousands.
  for (uint32_t p = 0; p < 0x10000; ++p) {
    ASSERT_EQ(Avg2(p, p), p);
    ASSERT_EQ(Avg4(p, p, p, p), p);
  }
}

TEST(PresentPixels, GeometryOfThePortraitTiles) {
  // The portrait source is the turned image, 320 wide and 540 tall. The products check that the
  // tiles cover source and output with no remainder, and each stride is one band of tiles down the
  // picture.
  const UpscaleGeometry g = CurrentUpscaleGeometry();
  EXPECT_EQ(g.sourceWidth, kFrameH);
  EXPECT_EQ(g.sourceHeight, kFrameW);
  EXPECT_EQ(g.outWidth, kShowH);
  EXPECT_EQ(g.outHeight, kShowW);
  EXPECT_EQ(g.tileColumnPairs * 2 * g.tilesAcross, kFrameH);
  EXPECT_EQ(g.tileRowPairs * 2 * g.tilesDown, kFrameW);
  EXPECT_EQ(g.outTileWidth * g.tilesAcross, kShowH);
  EXPECT_EQ(g.outTileHeight * g.tilesDown, kShowW);
  EXPECT_EQ(g.sourceTileStride, kFrameW / g.tilesDown * kFrameH);
  EXPECT_EQ(g.outTileStride, kShowW / g.tilesDown * kShowH);
}

// --- whole pictures ---------------------------------------------------------

TEST(PresentPictures, TiledLoopsMatchThePlainRules) {
  const vector<uint16_t> frame = RandomFrame(11);
  // Prefilled with 0xDEAD so an unwritten pixel differs from the reference; the same staging later
  // holds the turned frame.
  vector<uint16_t> staging(kFrameW * kFrameH, 0xDEAD);

  ConvertFrame(frame.data(), staging.data());
  const vector<uint16_t> converted = ReferenceConvert(frame);
  ASSERT_EQ(staging, converted);

  vector<uint16_t> landscape(kShowW * kShowH, 0xDEAD);
  UpscaleLandscape(staging.data(), landscape.data());
  ASSERT_EQ(landscape, ReferenceUpscale(converted, kFrameW, kFrameH));

  RotateFrame(frame.data(), staging.data());
  const vector<uint16_t> turned = ReferenceRotate(frame);
  ASSERT_EQ(staging, turned);

  vector<uint16_t> portrait(kShowW * kShowH, 0xDEAD);
  UpscalePortrait(staging.data(), portrait.data());
  ASSERT_EQ(portrait, ReferenceUpscale(turned, kFrameH, kFrameW));
}

TEST(PresentPictures, TurnPutsTheTopLeftAtTheTopRight) {
  vector<uint16_t> frame(kFrameW * kFrameH, 0);
  frame[0] = 0x001F;                        // top-left
  frame[kFrameW - 1] = 0x03E0;              // top-right
  frame[(kFrameH - 1) * kFrameW] = 0x7C00;  // bottom-left
  vector<uint16_t> staging(kFrameW * kFrameH);
  RotateFrame(frame.data(), staging.data());
  // Red from (0, 0) reaches index 319, green from (539, 0) reaches 539 * 320 + 319, and blue from
  // (0, 319) reaches index 0.
  EXPECT_EQ(staging[kFrameH - 1], 0xF800);                            // top-right of the turned image
  EXPECT_EQ(staging[(kFrameW - 1) * kFrameH + kFrameH - 1], 0x07C0);  // bottom-right
  EXPECT_EQ(staging[0], 0x001F);                                      // top-left
}

// --- presentation into the headless phone ----------------------------------

class PresentTest : public ::testing::Test {
 protected:
  void Landscape() { stage.Landscape(); }
  void Portrait() { stage.Portrait(); }

  // The last picture presented.
  vector<uint16_t> Shown() {
    const auto images = host::headless::PresentedImages();
    return images.empty() ? vector<uint16_t>() : images.back().pixels;
  }

  // Declared before the members below, which are initialised from it in declaration order.
  present_stage::Stage stage;
  host::HWND window = stage.window;
  host::HDC windowDC = stage.windowDC;
  vector<uint16_t>& frame = stage.frame;
  CGame* game = stage.game;
};

TEST_F(PresentTest, PureColoursReachTheScreenInFiveSixFive) {
  Landscape();
  CreateBackBuffers(window);
  EXPECT_EQ(g_backWidth, kShowW);
  EXPECT_EQ(g_backHeight, kShowH);
  struct Case {
    uint16_t frame, screen;
  };
  // The last one has bit 15 set, which plays no part.
  for (const Case c : {Case{0x001F, 0xF800}, Case{0x03E0, 0x07C0}, Case{0x7C00, 0x001F},
                       Case{0xAA55, FrameToScreen(0x2A55)}}) {
    const uint16_t expected = c.screen;
    std::fill(frame.begin(), frame.end(), c.frame);
    Present(windowDC);
    const auto images = host::headless::PresentedImages();
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images.back().width, kShowW);
    EXPECT_EQ(images.back().height, kShowH);
    ASSERT_EQ(images.back().pixels, vector<uint16_t>(kShowW * kShowH, expected)) << std::hex << c.frame;
    // The whole screen shows it.
    ASSERT_EQ(host::headless::Screen(), vector<uint16_t>(kShowW * kShowH, expected));
  }
  EXPECT_EQ(g_presentBusy, 0);
}

TEST_F(PresentTest, OneColourStaysExactInBothOrientations) {
  CreateBackBuffers(window);
  std::mt19937 rng(3);
  for (int i = 0; i < 6; ++i) {
    const uint16_t colour = static_cast<uint16_t>(rng());
    std::fill(frame.begin(), frame.end(), colour);
    // A flat colour stays flat through the upscalers because averages of equal pixels are exact.
    // Both orientations therefore give the same 810 * 480 pixels, though portrait is 480 wide.
    if (i % 2)
      Portrait();
    else
      Landscape();
    Present(windowDC);
    ASSERT_EQ(Shown(), vector<uint16_t>(kShowW * kShowH, FrameToScreen(colour))) << std::hex << colour;
  }
}

TEST_F(PresentTest, PortraitShowsTheTurnedPicture) {
  Portrait();
  CreateBackBuffers(window);
  // Assigning may move the vector's storage, so the game is pointed at the new data before
  // presenting.
  frame = RandomFrame(5);
  game->UseFrameBuffer(frame.data());
  frame[0] = 0x001F;  // top-left: pure red
  Present(windowDC);
  const auto images = host::headless::PresentedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, kShowH);
  EXPECT_EQ(images[0].height, kShowW);
  const vector<uint16_t> shown = images[0].pixels;
  // Output x = 479 has bx = 318 and col = 2, so it copies turned pixel 319 of row 0, which is
  // frame (0, 0): red, 0xF800.
  EXPECT_EQ(shown[kShowH - 1], 0xF800);  // (479, 0)
  EXPECT_EQ(shown, ReferenceUpscale(ReferenceRotate(frame), kFrameH, kFrameW));
}

TEST_F(PresentTest, LandscapeShowsTheEnlargedPicture) {
  Landscape();
  CreateBackBuffers(window);
  frame = RandomFrame(6);
  game->UseFrameBuffer(frame.data());
  Present(windowDC);
  EXPECT_EQ(Shown(), ReferenceUpscale(ReferenceConvert(frame), kFrameW, kFrameH));
}

TEST_F(PresentTest, BusyOrFramelessPresentationLeavesTheScreenAlone) {
  Landscape();
  CreateBackBuffers(window);
  std::fill(frame.begin(), frame.end(), 0x001F);
  Present(windowDC);
  ASSERT_EQ(host::headless::PresentedCount(), 1u);
  const vector<uint16_t> before = host::headless::Screen();

  std::fill(frame.begin(), frame.end(), 0x7C00);
  // With the flag already held, Present must draw nothing and leave the flag at 1.
  g_presentBusy = 1;
  Present(windowDC);
  EXPECT_EQ(g_presentBusy, 1);  // still the other holder's
  g_presentBusy = 0;

  // With no frame buffer, and then no running game, neither Present adds a picture. The count
  // stays at the first one and the screen keeps its red.
  game->UseFrameBuffer(nullptr);
  Present(windowDC);
  SetRunningGame(nullptr);
  Present(windowDC);

  EXPECT_EQ(host::headless::PresentedCount(), 1u);
  EXPECT_EQ(host::headless::Screen(), before);
}

TEST_F(PresentTest, MissingSectionsAreNotPresentedInto) {
  // Section creation fails, so both back buffers have no pixels; it is switched back at the end so
  // later tests get sections again.
  host::headless::FailDibSections(true);
  CreateBackBuffers(window);
  EXPECT_EQ(g_portraitBack.pixels, nullptr);
  EXPECT_EQ(g_landscapeBack.pixels, nullptr);
  std::fill(frame.begin(), frame.end(), 0x001F);
  Landscape();
  Present(windowDC);
  Portrait();
  Present(windowDC);
  EXPECT_EQ(host::headless::PresentedCount(), 0u);
  EXPECT_EQ(g_presentBusy, 0);
  host::headless::FailDibSections(false);
}

TEST_F(PresentTest, RebuildReplacesBothBuffers) {
  Landscape();
  CreateBackBuffers(window);
  // Scale and width are spoiled so the checks show RebuildBackBuffers sets them afresh.
  g_scale = 2.0f;
  g_backWidth = 0;
  RebuildBackBuffers(1);
  EXPECT_EQ(g_scale, 1.0f);
  EXPECT_EQ(g_backWidth, kShowW);
  EXPECT_EQ(g_backHeight, kShowH);
  EXPECT_EQ(g_presentBusy, 0);
  ASSERT_NE(g_portraitBack.pixels, nullptr);
  ASSERT_NE(g_landscapeBack.pixels, nullptr);
  std::fill(frame.begin(), frame.end(), 0x03E0);
  Present(windowDC);
  EXPECT_EQ(Shown(), vector<uint16_t>(kShowW * kShowH, 0x07C0));

  // Deleting clears both buffers' DCs and bitmaps; the Present after it adds no picture to the one
  // already shown.
  DeleteBackBuffers();
  EXPECT_EQ(g_portraitBack.dc, nullptr);
  EXPECT_EQ(g_portraitBack.bitmap, nullptr);
  EXPECT_EQ(g_landscapeBack.dc, nullptr);
  EXPECT_EQ(g_landscapeBack.bitmap, nullptr);
  Present(windowDC);  // nothing to present into
  EXPECT_EQ(host::headless::PresentedCount(), 1u);
}

}  // namespace
