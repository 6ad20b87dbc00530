// Pixels of the enemy_road headless run's capture of the first demo level's
// fighting corner (the run sets KARVESSA_ENEMY_ROAD to it); skipped without
// it. The hero and the three soldiers share one skeleton but not one look:
// the hero's tunic and cloak are the frame's only strong red, the soldiers
// wear grey mail (0x909090) and steel helmets (0xC8C8C8), the frame's only
// even greys besides the pendulum blade hanging at the corner's edge (a
// blade lies along the frame, a figure stands up it). The window shows the
// frame turned a quarter: a figure standing in the frame lies along the
// window's columns, and the frame's x runs down the window's rows. The
// camera looks along +x at the hero, who stands at the corner's entry as they
// set off, and at the three soldiers walking their rounds beyond his way.
// Seen so, a figure turned along x shows its front or back (arms spread, or
// swinging as it walks: wider than a side), and one turned along y its side
// (20 cm across).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless.h"

namespace {

// One figure's red: the rows (its width across the frame) and the columns
// (its height in the frame) it covers.
struct Figure {
  int firstRow = 0, lastRow = 0;
  int firstColumn = 1 << 30, lastColumn = -1;
  int pixels = 0;
  int Width() const { return lastRow - firstRow + 1; }
  int Height() const { return lastColumn - firstColumn + 1; }
};

bool Red(uint16_t p) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return r >= 24 && r > 3 * g && r > 3 * b;
}

// An even grey of the soldiers' mail and helmets: the three channels within
// 8 of each other, the brightest from 0x40 (their darkest lit faces) to 0xD0
// (the helmet's 0xC8; the pause icon's white and the shadows stay out).
bool Grey(uint16_t p) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  const int most = std::max({r, g, b}), least = std::min({r, g, b});
  return most >= 0x40 && most <= 0xD0 && most - least <= 8;
}

// The pure green of the health bar over each soldier in a fight.
bool BarGreen(uint16_t p) {
  const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
  return r < 32 && b < 32 && g >= 160;
}

// The patches of pixels that `of` picks, apart by more than `gap` pixels
// across or along the frame (figures standing one behind another, whose rows
// meet, stay apart where their columns do not), of at least `fewest` pixels
// each.
template <class Of>
std::vector<Figure> Patches(const std::vector<uint16_t>& px, int w, int h, Of of, int gap, int fewest) {
  std::vector<int> patch(px.size(), -1);
  std::vector<Figure> figures;
  std::vector<int> todo;
  for (int start = 0; start < w * h; ++start) {
    if (patch[static_cast<size_t>(start)] >= 0 || !of(px[static_cast<size_t>(start)])) continue;
    const int id = static_cast<int>(figures.size());
    figures.push_back({start / w, start / w});
    patch[static_cast<size_t>(start)] = id;
    todo.push_back(start);
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      const int row = at / w, column = at % w;
      Figure& f = figures[static_cast<size_t>(id)];
      f.firstRow = std::min(f.firstRow, row);
      f.lastRow = std::max(f.lastRow, row);
      f.firstColumn = std::min(f.firstColumn, column);
      f.lastColumn = std::max(f.lastColumn, column);
      ++f.pixels;
      for (int r = std::max(0, row - gap); r <= std::min(h - 1, row + gap); ++r) {
        for (int c = std::max(0, column - gap); c <= std::min(w - 1, column + gap); ++c) {
          const size_t near = static_cast<size_t>(r * w + c);
          if (patch[near] >= 0 || !of(px[near])) continue;
          patch[near] = id;
          todo.push_back(r * w + c);
        }
      }
    }
  }
  std::erase_if(figures, [fewest](const Figure& f) { return f.pixels < fewest; });
  return figures;
}

// The hero: patches of red. A sliver of red (an edge of the crate) is no
// figure: his covers some 800 pixels.
std::vector<Figure> Heroes(const std::vector<uint16_t>& px, int w, int h) {
  return Patches(px, w, h, Red, 4, 100);
}

// What the figures cover, for the failure messages.
std::string Seen(const std::vector<Figure>& figures) {
  std::string seen;
  for (const Figure& f : figures) {
    seen += "rows " + std::to_string(f.firstRow) + ".." + std::to_string(f.lastRow) + " columns " +
            std::to_string(f.firstColumn) + ".." + std::to_string(f.lastColumn) + " pixels " +
            std::to_string(f.pixels) + "\n";
  }
  return seen;
}

TEST(EnemyRoadShot, TheSoldiersWalkTheirRoundsBesideHisWay) {
  const char* path = std::getenv("KARVESSA_ENEMY_ROAD");
  if (path == nullptr) GTEST_SKIP() << "run by the enemy_road headless run";
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(host::headless::ReadPng(path, &px, &w, &h));
  const std::vector<Figure> heroes = Heroes(px, w, h);
  // The soldiers: grey patches standing up the frame (the blade lies along
  // it).
  std::vector<Figure> soldiers = Patches(px, w, h, Grey, 4, 100);
  std::erase_if(soldiers, [](const Figure& f) { return f.Width() >= f.Height(); });
  const std::string seen = "hero\n" + Seen(heroes) + "soldiers\n" + Seen(soldiers);
  // His red is his alone.
  ASSERT_EQ(heroes.size(), 1u) << seen;
  ASSERT_EQ(soldiers.size(), 3u) << seen;
  // The hero faces along -y: his side, his red (trunk and cloak, 33 cm)
  // under half as wide as high.
  const Figure& hero = heroes[0];
  EXPECT_LT(hero.Width() * 2, hero.Height()) << seen;
  // The second soldier walks up or down the way, its side to us; the first
  // and the third walk across the way: their fronts or backs. A side's grey
  // (the mail 20 cm deep, the helmet 22) is under half as wide as high
  // (mail and helmet span 93 cm up the figure), a front's (the mail's arms
  // 60 cm across) over it.
  int sides = 0, fronts = 0;
  for (const Figure& f : soldiers) (f.Width() * 2 < f.Height() ? sides : fronts) += 1;
  EXPECT_EQ(sides, 1) << seen;
  EXPECT_EQ(fronts, 2) << seen;
  // Each soldier drawn whole: its grey (mail and helmet, 93 cm up the
  // figure) about as high as the hero's red (74 cm): no less than 3/4 of it
  // a little farther off, no more than 1.4 times (93 / 74 = 1.26, and 1.37
  // for a tall one, whose look draws scale 35, not 32).
  for (const Figure& f : soldiers) {
    EXPECT_GT(f.Height() * 4, hero.Height() * 3) << seen;
    EXPECT_LE(f.Height() * 10, hero.Height() * 14) << seen;
  }
}

// The brawl_road headless run's captures (the run sets KARVESSA_BRAWL_ROAD
// to their folder): as the soldiers draw their swords, as his guard holds
// them off and as the first strike lands, the hero and the three soldiers
// around him are each drawn whole: the hero's red, a health bar over each
// soldier, and the soldiers' grey (two standing one behind the other make one
// patch), each figure at least half as high as the highest.
TEST(BrawlRoadShot, TheHeroAndTheSoldiersAtTheExchange) {
  const char* folder = std::getenv("KARVESSA_BRAWL_ROAD");
  if (folder == nullptr) GTEST_SKIP() << "run by the brawl_road headless run";
  for (const char* shot : {"armed.png", "guard.png", "struck.png"}) {
    std::vector<uint16_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(host::headless::ReadPng(std::string(folder) + "/" + shot, &px, &w, &h)) << shot;
    const std::vector<Figure> heroes = Heroes(px, w, h);
    // A bar is some 200 pixels; the soldiers' swords and the blade, grey
    // too, some 200 each, a soldier's mail and helmet 600 or more.
    const std::vector<Figure> bars = Patches(px, w, h, BarGreen, 1, 20);
    const std::vector<Figure> soldiers = Patches(px, w, h, Grey, 4, 400);
    const std::string seen =
        std::string(shot) + "\nhero\n" + Seen(heroes) + "bars\n" + Seen(bars) + "soldiers\n" + Seen(soldiers);
    ASSERT_EQ(heroes.size(), 1u) << seen;
    EXPECT_EQ(bars.size(), 3u) << seen;
    ASSERT_GE(soldiers.size(), 2u) << seen;
    EXPECT_LE(soldiers.size(), 3u) << seen;
    int tallest = heroes[0].Height();
    for (const Figure& f : soldiers) tallest = std::max(tallest, f.Height());
    EXPECT_GT(heroes[0].Height() * 2, tallest) << seen;
    for (const Figure& f : soldiers) EXPECT_GT(f.Height() * 2, tallest) << seen;
  }
}

}  // namespace
