// Pixels of the boot road's captures, taken by the boot_road headless run
// (which sets KARVESSA_BOOT_SHOTS to its folder); skipped without them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"

namespace {

struct Shot {
  std::vector<uint16_t> px;  // 5-6-5
  int w = 0, h = 0;
  uint16_t At(int x, int y) const { return px[size_t(y) * w + x]; }
  int Count(bool (*test)(uint16_t)) const {
    int n = 0;
    for (uint16_t p : px) n += test(p);
    return n;
  }
};

bool IsWhite(uint16_t p) {
  return (p >> 11) >= 30 && ((p >> 5) & 63) >= 60 && (p & 31) >= 30;
}
bool IsBlack(uint16_t p) {
  return p == 0;
}

class BootRoadShots : public ::testing::Test {
 protected:
  Shot Load(const std::string& name) {
    Shot shot;
    const char* folder = std::getenv("KARVESSA_BOOT_SHOTS");
    EXPECT_TRUE(host::headless::ReadPng(std::string(folder) + "/" + name, &shot.px, &shot.w, &shot.h))
        << name;
    return shot;
  }
  void SetUp() override {
    if (std::getenv("KARVESSA_BOOT_SHOTS") == nullptr) GTEST_SKIP() << "run by the boot_road headless run";
  }
};

TEST_F(BootRoadShots, LogosOnWhiteThenBlack) {
  const Shot first = Load("fresh/logo1.png");
  ASSERT_GT(first.w, 0);
  EXPECT_TRUE(IsWhite(first.At(2, 2)));
  EXPECT_TRUE(IsWhite(first.At(first.w - 3, first.h - 3)));
  EXPECT_FALSE(IsWhite(first.At(first.w / 2 + 40, first.h / 2)));  // the logo's middle
  const Shot second = Load("fresh/logo2.png");
  ASSERT_GT(second.w, 0);
  EXPECT_TRUE(IsBlack(second.At(2, 2)));
  EXPECT_GT(second.Count(IsWhite), 500);  // the line under the logo
}

TEST_F(BootRoadShots, NoticesAreTextOnBlack) {
  for (const char* name : {"fresh/notice1.png", "fresh/notice2.png"}) {
    const Shot notice = Load(name);
    ASSERT_GT(notice.w, 0);
    EXPECT_TRUE(IsBlack(notice.At(2, 2))) << name;
    EXPECT_GT(notice.Count(IsWhite), 1000) << name;
    EXPECT_GT(notice.Count(IsBlack), notice.w * notice.h / 2) << name;
  }
  EXPECT_NE(Load("fresh/notice1.png").px, Load("fresh/notice2.png").px);
}

TEST_F(BootRoadShots, TitlePromptBlinks) {
  const Shot shown = Load("saved/title_prompt.png");
  const Shot hidden = Load("saved/title_blink.png");
  ASSERT_GT(shown.w, 0);
  ASSERT_GT(hidden.w, 0);
  // The backdrop is blue, not black or white.
  const uint16_t corner = shown.At(shown.w / 3, 40);
  EXPECT_GT(corner & 0x1F, corner >> 11);
  // The prompt's white letters are there in one and gone in the other.
  EXPECT_GT(shown.Count(IsWhite), hidden.Count(IsWhite) + 300);
}

}  // namespace
