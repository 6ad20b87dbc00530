// Pixels of the enemy_road headless run's capture of the first demo level's
// fighting corner (the run sets KARVESSA_ENEMY_ROAD to it); skipped without
// it. The hero and the three soldiers share one figure, whose trunk and arms
// are the frame's only strong red. The window shows the frame turned a
// quarter: a figure standing in the frame lies along the window's columns,
// and the frame's x runs down the window's rows, so each figure is a band of
// rows. The camera looks along +x at the hero, who stands at the corner's
// entry as they set off, and at the three soldiers walking their rounds
// beyond his way: along the frame, the hero first, then the soldiers. Seen so, a figure
// turned along x shows its front or back (arms spread, or swinging as it
// walks: wider than a side), and one turned along y its side (20 cm
// across).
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

// The figures: runs of rows holding red, apart by more than a few rows. A
// run of a few red pixels (an edge of the crate beside the way) is no
// figure.
std::vector<Figure> Figures(const std::vector<uint16_t>& px, int w, int h) {
  std::vector<Figure> figures;
  constexpr int kGap = 4;
  int lastRedRow = -kGap - 1;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      if (!Red(px[static_cast<size_t>(row * w + column)])) continue;
      if (row - lastRedRow > kGap) figures.push_back({row, row});
      Figure& f = figures.back();
      f.lastRow = row;
      f.firstColumn = std::min(f.firstColumn, column);
      f.lastColumn = std::max(f.lastColumn, column);
      ++f.pixels;
      lastRedRow = row;
    }
  }
  constexpr int kFewestPixels = 20;
  std::erase_if(figures, [](const Figure& f) { return f.pixels < kFewestPixels; });
  return figures;
}

// The figures as patches of red, apart by more than a few pixels across or
// along the frame: figures standing one behind another, whose rows meet,
// stay apart where their columns do not.
std::vector<Figure> Patches(const std::vector<uint16_t>& px, int w, int h) {
  constexpr int kGap = 4;
  std::vector<int> patch(px.size(), -1);
  std::vector<Figure> figures;
  std::vector<int> todo;
  for (int start = 0; start < w * h; ++start) {
    if (patch[static_cast<size_t>(start)] >= 0 || !Red(px[static_cast<size_t>(start)])) continue;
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
      for (int r = std::max(0, row - kGap); r <= std::min(h - 1, row + kGap); ++r) {
        for (int c = std::max(0, column - kGap); c <= std::min(w - 1, column + kGap); ++c) {
          const size_t near = static_cast<size_t>(r * w + c);
          if (patch[near] >= 0 || !Red(px[near])) continue;
          patch[near] = id;
          todo.push_back(r * w + c);
        }
      }
    }
  }
  // A sliver of red (an edge of the crate, of a blade) is no figure: the
  // smallest figure here covers some 400 pixels.
  constexpr int kFewestPixels = 100;
  std::erase_if(figures, [](const Figure& f) { return f.pixels < kFewestPixels; });
  return figures;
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
  std::vector<Figure> figures = Figures(px, w, h);
  const std::string seen = Seen(figures);
  ASSERT_EQ(figures.size(), 4u) << seen;
  // Width over height of each figure's red.
  std::vector<double> shape;
  for (const Figure& f : figures) shape.push_back(static_cast<double>(f.Width()) / f.Height());
  // The hero faces along -y: his side.
  EXPECT_LT(shape[0], 0.5) << seen;
  // The second soldier walks up or down the way, its side to us; the first
  // and the third walk across the way: their fronts or backs.
  int sides = 0, fronts = 0;
  for (size_t i = 1; i < shape.size(); ++i) (shape[i] < 0.5 ? sides : fronts) += 1;
  EXPECT_EQ(sides, 1) << seen;
  EXPECT_EQ(fronts, 2) << seen;
  // Each soldier drawn whole: about as tall as the hero, a little farther;
  // a tall one (its look draws scale 35, not 32) a little taller.
  for (size_t i = 1; i < figures.size(); ++i) {
    EXPECT_GT(figures[i].Height() * 3, figures[0].Height() * 2) << seen;
    EXPECT_LE(figures[i].Height() * 32, figures[0].Height() * 35) << seen;
  }
}

// The brawl_road headless run's captures (the run sets KARVESSA_BRAWL_ROAD
// to their folder): as the soldiers draw their swords, as his guard holds
// them off and as the first strike lands, the hero and the three soldiers
// around him are each drawn whole.
TEST(BrawlRoadShot, TheHeroAndTheSoldiersAtTheExchange) {
  const char* folder = std::getenv("KARVESSA_BRAWL_ROAD");
  if (folder == nullptr) GTEST_SKIP() << "run by the brawl_road headless run";
  for (const char* shot : {"armed.png", "guard.png", "struck.png"}) {
    std::vector<uint16_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(host::headless::ReadPng(std::string(folder) + "/" + shot, &px, &w, &h)) << shot;
    std::vector<Figure> figures = Patches(px, w, h);
    const std::string seen = std::string(shot) + "\n" + Seen(figures);
    ASSERT_EQ(figures.size(), 4u) << seen;
    int tallest = 0;
    for (const Figure& f : figures) tallest = std::max(tallest, f.Height());
    for (const Figure& f : figures) EXPECT_GT(f.Height() * 2, tallest) << seen;
  }
}

}  // namespace
