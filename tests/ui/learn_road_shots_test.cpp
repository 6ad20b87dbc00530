// Pixels of the learn_road headless run's captures (the run sets
// KARVESSA_LEARN_ROAD to their folder); skipped without it. The window shows
// the 540 x 320 frame turned a quarter and enlarged by one half, so frame
// point (x, y) is window pixel (479 - 1.5 y, 1.5 x); every place below is a
// frame point. The demo set's colours: menu titles gold (0xF0C040), menu rows'
// texts white (0xF0F0F0), a locked row's grey (0x8C9098), the body font pale
// yellow (0xF0E0A0) with its second colour light blue (0x60D0F0), the
// collectible orb gold (0xE0C060), the pause icon white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"

namespace {

struct Rgb {
  int r, g, b;
};

bool Gold(const Rgb& c) {
  return c.r >= 200 && c.g >= 150 && c.g <= 220 && c.b <= 110;
}
bool White(const Rgb& c) {
  return c.r >= 220 && c.g >= 220 && c.b >= 220;
}
bool Grey(const Rgb& c) {
  return c.r >= 110 && c.r <= 170 && std::abs(c.g - c.r) <= 20 && std::abs(c.b - c.g) <= 20;
}
bool Body(const Rgb& c) {
  return c.r >= 200 && c.g >= 190 && c.b >= 120 && c.b <= 190;
}
// The body font's second colour (not the bands' 0x05DCF6, whose red is 0).
bool LightBlue(const Rgb& c) {
  return c.r >= 60 && c.r <= 140 && c.g >= 180 && c.b >= 200;
}
bool Orb(const Rgb& c) {
  return c.r >= 200 && c.g >= 160 && c.b >= 60 && c.b <= 200 && c.g < c.r;
}
bool Text(const Rgb& c) {
  return Body(c) || LightBlue(c);
}

struct Area {
  int x0, y0, x1, y1;  // frame pixels, ends excluded
};

class LearnShot {
 public:
  explicit LearnShot(const std::string& name) {
    const char* folder = std::getenv("KARVESSA_LEARN_ROAD");
    if (folder != nullptr) host::headless::ReadPng(std::string(folder) + "/" + name + ".png", &px_, &w_, &h_);
  }
  bool Loaded() const { return w_ == 480 && h_ == 810; }
  Rgb At(int x, int y) const {
    const uint16_t p = px_[static_cast<size_t>((3 * x + 1) / 2) * w_ + (479 - 3 * y / 2)];
    return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
  }
  template <class Test>
  int Count(const Area& a, Test test) const {
    int n = 0;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // The first and last row (or, across, column) of the area holding a pixel
  // that passes, or {-1, -1}.
  template <class Test>
  std::pair<int, int> Extent(const Area& a, Test test, bool across) const {
    std::pair<int, int> found{-1, -1};
    const int outer0 = across ? a.x0 : a.y0, outer1 = across ? a.x1 : a.y1;
    const int inner0 = across ? a.y0 : a.x0, inner1 = across ? a.y1 : a.x1;
    for (int o = outer0; o < outer1; ++o)
      for (int i = inner0; i < inner1; ++i)
        if (test(across ? At(o, i) : At(i, o))) {
          if (found.first < 0) found.first = o;
          found.second = o;
          break;
        }
    return found;
  }
  template <class Test>
  std::pair<int, int> Rows(const Area& a, Test test) const {
    return Extent(a, test, false);
  }
  template <class Test>
  std::pair<int, int> Columns(const Area& a, Test test) const {
    return Extent(a, test, true);
  }
  // The lines of text in the area: runs of rows holding text pixels,
  // separated by at least two empty rows.
  int TextLines(const Area& a) const {
    int lines = 0, empty = 2;
    for (int y = a.y0; y < a.y1; ++y) {
      bool text = false;
      for (int x = a.x0; x < a.x1 && !text; ++x) text = Text(At(x, y));
      if (text && empty >= 2) ++lines;
      empty = text ? 0 : empty + 1;
    }
    return lines;
  }
  std::vector<Rgb> Pixels(const Area& a) const {
    std::vector<Rgb> out;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x) out.push_back(At(x, y));
    return out;
  }

 private:
  std::vector<uint16_t> px_;
  int w_ = 0, h_ = 0;
};

class LearnRoadShots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("KARVESSA_LEARN_ROAD") == nullptr) GTEST_SKIP() << "run by the learn_road headless run";
  }
};

// The menus' title band: the title centred at y 30, 24 pixels high.
constexpr Area kTitleBand{100, 14, 440, 46};

// Every page of both help sets is a title over a text of several lines, and
// no two pages are alike (the page counter below them left out).
TEST_F(LearnRoadShots, EveryHelpPageExplainsSomethingOfItsOwn) {
  std::vector<std::string> names;
  for (int page = 1; page <= 12; ++page)
    names.push_back((page < 10 ? "controls_0" : "controls_") + std::to_string(page));
  for (int page = 1; page <= 7; ++page) names.push_back("hints_0" + std::to_string(page));
  constexpr Area kPage{5, 5, 535, 262};
  std::vector<std::vector<Rgb>> seen;
  for (const std::string& name : names) {
    const LearnShot shot(name);
    ASSERT_TRUE(shot.Loaded()) << name;
    EXPECT_GT(shot.Count({180, 5, 360, 150}, LightBlue), 30) << name << ": the set's title";
    EXPECT_GE(shot.TextLines(kPage), 4) << name << ": the title and three lines of text or more";
    std::vector<Rgb> text = shot.Pixels(kPage);
    for (const std::vector<Rgb>& other : seen) {
      const bool same =
          std::equal(text.begin(), text.end(), other.begin(), other.end(),
                     [](const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; });
      EXPECT_FALSE(same) << name << " repeats an earlier page";
    }
    seen.push_back(std::move(text));
  }
}

// The difficulty menu: its title, and with the locked Normal row touched its
// text and Hard's in the locked rows' grey and the reason under the rows.
TEST_F(LearnRoadShots, TheDifficultyMenuNamesItselfAndWhyARowIsLocked) {
  const LearnShot shot("difficulty");
  ASSERT_TRUE(shot.Loaded());
  EXPECT_GT(shot.Count(kTitleBand, Gold), 100);
  EXPECT_GT(shot.Count({150, 150, 390, 172}, Grey), 30) << "Normal";
  EXPECT_GT(shot.Count({150, 179, 390, 201}, Grey), 30) << "Hard";
  EXPECT_EQ(shot.Count({150, 121, 390, 143}, Grey), 0) << "Easy is open";
  EXPECT_GT(shot.Count({100, 228, 440, 300}, Body), 100) << "the reason";
}

// The options menu: its title and a text on its third row.
TEST_F(LearnRoadShots, TheOptionsMenuHasItsTitleAndThirdRow) {
  const LearnShot shot("options");
  ASSERT_TRUE(shot.Loaded());
  EXPECT_GT(shot.Count(kTitleBand, Gold), 100);
  EXPECT_GT(shot.Count({150, 179, 390, 199}, White), 60);
}

// The results: the title's last row lies above the first row's labels, with
// room between them (the window's blending takes about two rows off each
// text's edge as these colours count it; title and row touching measure 3
// rows apart).
TEST_F(LearnRoadShots, TheResultsTitleKeepsClearOfTheFirstRow) {
  const LearnShot shot("results");
  ASSERT_TRUE(shot.Loaded());
  const auto title = shot.Rows({60, 0, 480, 70}, Gold);
  const auto firstRow = shot.Rows({60, 30, 200, 80}, White);
  ASSERT_GE(title.first, 0);
  ASSERT_GE(firstRow.first, 0);
  EXPECT_LT(title.second + 5, firstRow.first)
      << "title to " << title.second << ", first row from " << firstRow.first;
}

// The level select's details: "Finished" left of the collectible icon, the
// icon on its own, no divider over the text.
TEST_F(LearnRoadShots, TheLevelSelectsIconKeepsClearOfFinished) {
  const LearnShot shot("levels");
  ASSERT_TRUE(shot.Loaded());
  EXPECT_GT(shot.Count({323, 293, 347, 318}, Orb), 30) << "the icon";
  const auto finished = shot.Columns({60, 292, 480, 318}, LightBlue);
  ASSERT_GE(finished.first, 0);
  EXPECT_LT(finished.second, 318);
  EXPECT_EQ(shot.Count({100, 290, 318, 320}, White), 0) << "something drawn over the text";
}

// In play the pause corner shows its icon where a tap pauses (x above 495,
// y 16 to 54).
TEST_F(LearnRoadShots, ThePauseCornerShowsItsIcon) {
  const LearnShot shot("playing");
  ASSERT_TRUE(shot.Loaded());
  EXPECT_GT(shot.Count({496, 16, 540, 55}, White), 100);
}

// The first level's message lies between the touch pad (to x 130) and the
// buttons (from x 414), and the back key closes it.
TEST_F(LearnRoadShots, TheMessageIsClearOfTheTouchControlsAndCloses) {
  const LearnShot open("message"), closed("closed");
  ASSERT_TRUE(open.Loaded());
  ASSERT_TRUE(closed.Loaded());
  constexpr Area kPanel{0, 140, 540, 242};
  EXPECT_GT(open.Count(kPanel, Body), 200);
  const auto columns = open.Columns(kPanel, Body);
  EXPECT_GE(columns.first, 131);
  EXPECT_LE(columns.second, 410);
  EXPECT_LT(closed.Count(kPanel, Body), 20);
}

}  // namespace
