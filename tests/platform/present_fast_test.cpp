// The vector presentation routines against their plain twins: the same
// picture, bit for bit, over random frames, extreme pixels and single pixels
// on the borders and seams where the vector loops start, end or overlap, on
// the frame of each build.
#include "platform/present_fast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/build_settings.h"
#include "platform/present_pixels.h"
#include "platform/present_reference.h"

namespace {

using std::vector;

// Each test runs on the frame of every build, selected for it.
class PresentFast : public testing::TestWithParam<const build::Settings*> {
 protected:
  void SetUp() override { ASSERT_TRUE(build::Select(*GetParam())); }
  void TearDown() override { build::Select(build::kPlain); }
  const int kFrameW = GetParam()->frameWidth;
  const int kFrameH = GetParam()->frameHeight;
  const size_t kFramePixels = size_t(kFrameW) * kFrameH;
};
INSTANTIATE_TEST_SUITE_P(EveryBuild, PresentFast,
                         testing::Values(&build::kPlain, &build::kWide, &build::kPortrait),
                         [](const auto& info) { return std::string(info.param->programName); });

// Every routine run both ways on the same input, in its vector and its plain
// form, with the narrow vector units (in their forms for each kind of narrow
// instructions the machine has) and each wider kind the machine has; the
// outputs start apart so that a pixel left unwritten shows. Where only the
// vector loops' seams are tried, the plain forms are left out, and the narrow
// units take only the machine's own instructions: their forms share every
// loop and differ only in how the words of one step are picked.
void ExpectTwinsAgreeOnUnits(const vector<uint16_t>& frame, const vector<uint16_t>& staging);
void ExpectTwinsAgree(const vector<uint16_t>& frame, const vector<uint16_t>& staging, const char* what,
                      bool seamsOnly = false) {
  SCOPED_TRACE(what);
  using Narrow = NarrowInstructions;
  for (int units : {0, 1, 2}) {
    for (Narrow narrow : {Narrow::kBase, Narrow::kByteShuffles, Narrow::kWordBlends, Narrow::kAvx}) {
      // The wider units have one form each.
      if ((units != 0 || seamsOnly) && narrow != Narrow::kAvx) continue;
      for (PresentForms forms : {PresentForms::kVector, PresentForms::kPlain}) {
        if (forms == PresentForms::kPlain && seamsOnly) continue;
        if (UseVectorUnits(units, forms, narrow) != units) continue;
        if (units == 0 && !seamsOnly && NarrowInstructionsInUse() != narrow) continue;
        SCOPED_TRACE(units == 0 ? "narrow units" : units == 1 ? "wide units" : "widest units");
        const Narrow inUse = NarrowInstructionsInUse();
        SCOPED_TRACE(units != 0                       ? ""
                     : inUse == Narrow::kBase         ? "base instructions"
                     : inUse == Narrow::kByteShuffles ? "byte shuffles"
                     : inUse == Narrow::kWordBlends   ? "word blends"
                                                      : "AVX encoding");
        SCOPED_TRACE(forms == PresentForms::kVector ? "vector forms" : "plain forms");
        ExpectTwinsAgreeOnUnits(frame, staging);
      }
    }
  }
  UseVectorUnits(2);
}

// Every pixel of the picture set to one value: the first, then the painted
// part copied after itself, doubling (the tests paint millions of pixels,
// and a copy is checked by the address sanitizer once, not word by word).
void Paint(vector<uint16_t>& picture, uint16_t value) {
  if (picture.empty()) return;
  picture[0] = value;
  for (size_t painted = 1; painted < picture.size();) {
    const size_t more = std::min(painted, picture.size() - painted);
    std::memcpy(picture.data() + painted, picture.data(), more * sizeof(uint16_t));
    painted += more;
  }
}

void ExpectTwinsAgreeOnUnits(const vector<uint16_t>& frame, const vector<uint16_t>& staging) {
  // Kept from call to call: the edge test makes many.
  static vector<uint16_t> fast, plain, big, bigPlain;
  const size_t framePixels = frame.size(), showPixels = size_t(ShowWidth()) * ShowHeight();
  fast.resize(framePixels);
  plain.resize(framePixels);
  big.resize(showPixels);
  bigPlain.resize(showPixels);
  Paint(fast, 0x1234);
  Paint(plain, 0x4321);
  ConvertFrame(frame.data(), fast.data());
  present::reference::ConvertFrame(frame.data(), plain.data());
  EXPECT_EQ(fast, plain) << "ConvertFrame";

  Paint(fast, 0x1234);
  Paint(plain, 0x4321);
  RotateFrame(frame.data(), fast.data());
  present::reference::RotateFrame(frame.data(), plain.data());
  EXPECT_EQ(fast, plain) << "RotateFrame";

  // The upscalers take any 16-bit pixels, not only converted ones (whose
  // lowest green bit is always clear).
  Paint(big, 0x1234);
  Paint(bigPlain, 0x4321);
  UpscaleLandscape(staging.data(), big.data());
  present::reference::UpscaleLandscape(staging.data(), bigPlain.data());
  EXPECT_EQ(big, bigPlain) << "UpscaleLandscape";

  // The one-pass form against the two plain steps.
  Paint(big, 0x1234);
  present::reference::ConvertFrame(frame.data(), plain.data());
  present::reference::UpscaleLandscape(plain.data(), bigPlain.data());
  ConvertUpscaleLandscape(frame.data(), big.data());
  EXPECT_EQ(big, bigPlain) << "ConvertUpscaleLandscape";

  Paint(big, 0x1234);
  Paint(bigPlain, 0x4321);
  UpscalePortrait(staging.data(), big.data());
  present::reference::UpscalePortrait(staging.data(), bigPlain.data());
  EXPECT_EQ(big, bigPlain) << "UpscalePortrait";

  // The turn and the portrait upscaler in one pass against the two plain
  // steps, band by band.
  Paint(big, 0x1234);
  present::reference::RotateFrame(frame.data(), plain.data());
  present::reference::UpscalePortrait(plain.data(), bigPlain.data());
  RotateUpscalePortrait(frame.data(), big.data());
  EXPECT_EQ(big, bigPlain) << "RotateUpscalePortrait";
}

vector<uint16_t> Random(unsigned seed) {
  std::mt19937 rng(seed);
  vector<uint16_t> pixels(size_t(build::FrameWidth()) * build::FrameHeight());
  for (uint16_t& p : pixels) p = static_cast<uint16_t>(rng());
  return pixels;
}

TEST_P(PresentFast, RandomFramesGiveThePlainPictures) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    ExpectTwinsAgree(Random(seed), Random(seed + 100), "random");
  }
}

// Pixels whose channel sums carry furthest: every channel full, every channel
// empty, and the two side by side and row over row.
TEST_P(PresentFast, ExtremePixelsGiveThePlainPictures) {
  struct Case {
    const char* name;
    uint16_t even, odd;  // pixels of even and odd (x + y)
  };
  for (const Case& c : {Case{"white", 0xFFFF, 0xFFFF}, Case{"black", 0, 0}, Case{"checker", 0xFFFF, 0x0000},
                        Case{"low bits", 0x0821, 0x1863}, Case{"high bits", 0xF7DF, 0xE79F}}) {
    vector<uint16_t> frame(kFramePixels);
    for (int y = 0; y < kFrameH; ++y)
      for (int x = 0; x < kFrameW; ++x) frame[size_t(y) * kFrameW + x] = (x + y) % 2 ? c.odd : c.even;
    ExpectTwinsAgree(frame, frame, c.name);
  }
}

// One pixel apart from a flat picture, on every place where a vector loop
// begins, ends or overlaps: the corners, the first and last rows and columns,
// the last column pair and row pair, and (in both the frame and the turned
// image) the columns and rows around the last groups of eight and sixteen.
// Each such column is tried on the border rows and the middle one, and each
// such row on the border columns and the middle one.
TEST_P(PresentFast, OnePixelOnTheEdgesGivesThePlainPicture) {
  const auto edges = [](int size) {
    return vector<int>{0,        1,        7,        8,        15,       16,       size - 17, size - 16,
                       size - 9, size - 8, size - 5, size - 4, size - 3, size - 2, size - 1};
  };
  const auto borders = [](int size) { return vector<int>{0, 1, size / 2, size - 2, size - 1}; };
  vector<std::pair<int, int>> places;
  for (int x : edges(kFrameW))
    for (int y : borders(kFrameH)) places.emplace_back(x, y);
  for (int y : edges(kFrameH))
    for (int x : borders(kFrameW)) places.emplace_back(x, y);
  vector<uint16_t> frame(kFramePixels, 0x2A55), staging(kFramePixels, 0x2A55);
  for (const auto& [x, y] : places) {
    // The same place in the turned image (kFrameH wide) for the portrait
    // upscaler, whose rows are the frame's columns.
    uint16_t& inFrame = frame[size_t(y) * kFrameW + x];
    uint16_t& inStaging = staging[size_t(x) * kFrameH + y];
    inFrame = inStaging = 0xD5AA;
    ExpectTwinsAgree(frame, staging, ("pixel " + std::to_string(x) + ", " + std::to_string(y)).c_str(), true);
    inFrame = inStaging = 0x2A55;
    if (HasFailure()) return;
  }
}

// The borders alone random over a flat inside: the first and last two rows
// and columns.
TEST_P(PresentFast, RandomBordersGiveThePlainPictures) {
  std::mt19937 rng(7);
  vector<uint16_t> frame(kFramePixels, 0x0421);
  for (int y = 0; y < kFrameH; ++y) {
    for (int x = 0; x < kFrameW; ++x) {
      const bool border = x < 2 || y < 2 || x >= kFrameW - 2 || y >= kFrameH - 2;
      if (border) frame[size_t(y) * kFrameW + x] = static_cast<uint16_t>(rng());
    }
  }
  ExpectTwinsAgree(frame, frame, "borders");
}

}  // namespace
