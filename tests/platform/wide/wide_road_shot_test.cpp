// Pixels of the wide_road headless run's captures of the landscape build
// (the run sets KARVESSA_WIDE_SHOTS to their folder); skipped without it. The
// demo set's pictures stand where the build draws them: the sound question's
// lit No apart from Yes (framed as a plain button), the touch pad and the
// three buttons over the first level, and the main menu's focus marker over
// an opaque backdrop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"
#include "tests/support/demo_shots.h"

namespace {

constexpr int kW = 800, kH = 480;

// A demo colour 0xRRGGBB as the 15-bit frame holds it, shown in 5-6-5.
constexpr uint16_t Shown(uint32_t c) {
  return static_cast<uint16_t>(((c >> 19) & 31) << 11 | ((c >> 11) & 31) << 6 | ((c >> 3) & 31));
}

class WideShots : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("KARVESSA_WIDE_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "run by the wide_road headless run";
    folder_ = folder;
  }
  // A capture of the frame: turned back when it was taken upright.
  std::vector<uint16_t> Frame(const char* name, bool upright) {
    std::vector<uint16_t> px, frame(size_t(kW) * kH);
    int w = 0, h = 0;
    EXPECT_TRUE(host::headless::ReadPng(folder_ + "/" + name, &px, &w, &h)) << name;
    if (px.size() != frame.size()) return frame;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        frame[size_t(y) * kW + x] = upright ? px[size_t(x) * kH + (kH - 1 - y)] : px[size_t(y) * kW + x];
    return frame;
  }
  static int Count(const std::vector<uint16_t>& f, uint16_t colour, int x0, int y0, int x1, int y1) {
    return demo_shots::Count(f, kW, colour, x0, y0, x1, y1);
  }
  std::string folder_;
};

// The demo's touch pictures: pad plate and face, the buttons' faces.
constexpr uint16_t kPlate = Shown(0x283038), kPadFace = Shown(0x405060);
constexpr uint16_t kTeal = Shown(0x3090A0), kAmber = Shown(0xC08830), kWhite = Shown(0xFFFFFF);
// The lit row: the menus' focus marker and the dialogs' lit button.
constexpr uint16_t kLitFill = Shown(0x603010);
// The plain row: the dialogs' button not lit.
constexpr uint16_t kPlainFill = Shown(0x182848);

TEST_F(WideShots, ThePadAndEveryButtonAtTheirPlaces) {
  const std::vector<uint16_t> f = Frame("upright.png", true);
  // The pad at (20, 285), over its touch circle about (120, 360).
  EXPECT_GT(Count(f, kPlate, 20, 285, 240, 480), 3000);
  EXPECT_GT(Count(f, kPadFace, 20, 285, 240, 480), 5000);
  EXPECT_GT(Count(f, kPadFace, 100, 340, 140, 380), 1000);  // its middle
  // The jump button at (698, 234), 70 pixels (lit white while it flashes).
  EXPECT_GT(Count(f, kTeal, 698, 234, 768, 304) + Count(f, kWhite, 698, 234, 768, 304), 2000);
  // The upper right-hand button at (668, 316), the lower one at (618, 398).
  EXPECT_GT(Count(f, kTeal, 668, 316, 724, 372) + Count(f, kAmber, 668, 316, 724, 372), 1000);
  EXPECT_GT(Count(f, kTeal, 618, 398, 698, 478) + Count(f, kAmber, 618, 398, 698, 478), 2500);
}

TEST_F(WideShots, TheSoundQuestionsNoIsLitApartFromYes) {
  const std::vector<uint16_t> f = Frame("question.png", true);
  // No is lit, its row centred under its label at H / 2 + 86; Yes's place
  // above it shows no lit row.
  EXPECT_GT(Count(f, kLitFill, kW / 2 - 130, kH / 2 + 72, kW / 2 + 130, kH / 2 + 100), 2000);
  EXPECT_EQ(Count(f, kLitFill, 0, 0, kW, kH / 2 + 66), 0);
  // Yes, not lit, stands on a button of its own: the plain row under its label.
  EXPECT_GT(Count(f, kPlainFill, kW / 2 - 130, kH / 2 + 12, kW / 2 + 130, kH / 2 + 40), 2000);
}

TEST_F(WideShots, TheMenusFocusMarkerOverAnOpaqueBackdrop) {
  const std::vector<uint16_t> f = Frame("menu.png", false);
  // The focused row's marker, centred on the frame's middle.
  const int lit = Count(f, kLitFill, 0, 0, kW, kH);
  EXPECT_GT(lit, 2000);
  EXPECT_EQ(Count(f, kLitFill, 0, 0, kW / 2 - 140, kH) + Count(f, kLitFill, kW / 2 + 140, 0, kW, kH), 0);
  // Left of the title and the rows, above the soft keys, nothing but the
  // backdrop's sixteen steps: its squares of the first step cover what was
  // there before.
  EXPECT_EQ(demo_shots::OffTheBackdrop(f, kW, Shown, 0, 0, 150, kH - 60), 0);
}

}  // namespace
