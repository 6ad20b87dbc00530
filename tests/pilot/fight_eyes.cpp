#include "tests/pilot/fight_eyes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pilot {

bool HeroRed(int r, int g, int b) {
  // His tunic's red, lit or shaded: red three times green and blue (the
  // bars' orange has more green, his belt's gold far more).
  return r >= 80 && 3 * g <= r && 3 * b <= r;
}

bool CaptainPurple(int r, int g, int b) {
  // Red and blue both well above green, blue above red (the hero's red has
  // no blue, his trousers' and the captain's cape's blue no red, the trail
  // of the hero's sword is as red as blue).
  return r >= 50 && b >= r + 5 && r >= g + 30 && b >= g + 50;
}

bool ChampionLime(int r, int g, int b) {
  // Yellow-green: green highest, hardly any blue (the grass's green has as
  // much blue as red, the landscape build's teal buttons more blue than
  // green, the gold of the hero's belt and of the buttons more red than
  // green).
  return g >= 80 && g >= r + 15 && 3 * b <= g;
}

bool DuellistViolet(int r, int g, int b) {
  // The last duellist's coat and hat as they show lit and shaded: blue well
  // over red, red well over green (the hero's hose is greener than red, the
  // landscape build's buttons teal, the pad's face and the walls as green as
  // red, the trail of the hero's sword as red as blue).
  return b >= 64 && b >= r + 24 && r >= g + 16;
}

bool GiantMagenta(int r, int g, int b) {
  // Red and blue well above green, blue clearly under red (the hero's red
  // has hardly any blue, the Lady's violet and the captain's purple more
  // blue than red, the grass and the hero's skin far more green).
  return r >= 70 && 5 * g <= 2 * r && 20 * b >= 9 * r && b + 25 <= r;
}

bool LadyViolet(int r, int g, int b) {
  // Her gown: blue above red, both well above green (the giant's magenta has
  // less blue than red, the night sky as much red as green).
  return b >= 60 && b >= r + 10 && r >= g + 30;
}

bool Sandstone(int r, int g, int b) {
  // Pale and warm: red highest, green close under it, blue lower (the HUD's
  // gold has far less green, the sky and the steel more blue than red).
  return r >= 120 && 5 * g >= 4 * r && b + 25 <= r && 2 * b >= r;
}

bool BarOrange(int r, int g, int b) {
  return r >= 170 && g >= 60 && g <= r - 60 && b <= 40;
}

Region FightRegion(const View& view, const Build& build) {
  return {0, 0, view.width, static_cast<int>(view.height * build.viewHeight)};
}

namespace {

// The largest blob, of at least `least` pixels.
const Blob* Largest(const std::vector<Blob>& blobs, int least) {
  const Blob* best = nullptr;
  for (const Blob& blob : blobs) {
    if (blob.count < least) continue;
    if (best == nullptr || blob.count > best->count) best = &blob;
  }
  return best;
}

Figure FigureOf(const Blob* blob) {
  Figure figure;
  if (blob == nullptr) return figure;
  figure.seen = true;
  figure.left = blob->left;
  figure.top = blob->top;
  figure.right = blob->right;
  figure.bottom = blob->bottom;
  figure.count = blob->count;
  return figure;
}

// The least a figure's patch may be: a few pixels of a figure far off in
// the smallest view, more than any speck of its colour elsewhere.
constexpr int kLeastFigure = 25;

}  // namespace

bool RidingBeastCrimson(int r, int g, int b) {
  return r >= 60 && r - b >= 25 && b >= g + 6;
}

Figure SeeRider(const View& view, const Build& build) {
  return FigureOf(
      Largest(Blobs(view, FightRegion(view, build),
                    [](int r, int g, int b) { return HeroRed(r, g, b) && !RidingBeastCrimson(r, g, b); }),
              kLeastFigure));
}

Figure SeeHero(const View& view, const Build& build) {
  return FigureOf(
      Largest(Blobs(view, FightRegion(view, build), [](int r, int g, int b) { return HeroRed(r, g, b); }),
              kLeastFigure));
}

FoeSight SeeFoe(const View& view, const Build& build, bool (*colour)(int, int, int)) {
  FoeSight sight;
  const Region region = FightRegion(view, build);
  const std::vector<Blob> blobs = Blobs(view, region, colour);
  sight.figure = FigureOf(Largest(blobs, kLeastFigure));
  if (!sight.figure.seen) return sight;
  // The lean: the mean x of the patch's top third against its bottom
  // third's.
  const Figure& f = sight.figure;
  const int third = std::max(1, f.Height() / 3);
  long long sums[2] = {0, 0}, counts[2] = {0, 0};
  for (int y = f.top; y <= f.bottom; ++y) {
    const int part = y < f.top + third ? 0 : y > f.bottom - third ? 1 : -1;
    if (part < 0) continue;
    for (int x = f.left; x <= f.right; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      if (!colour(r, g, b)) continue;
      sums[part] += x;
      ++counts[part];
    }
  }
  sight.place = counts[1] > 0 ? static_cast<int>(sums[1] / counts[1]) : f.Centre();
  if (counts[0] > 0 && counts[1] > 0)
    sight.lean = static_cast<int>(sums[0] / counts[0] - sums[1] / counts[1]);
  return sight;
}

Figure SeeStone(const View& view, const Build& build) {
  return FigureOf(
      Largest(Blobs(view, FightRegion(view, build), [](int r, int g, int b) { return Sandstone(r, g, b); }),
              kLeastFigure));
}

bool Over(const Figure& stone, const Figure& hero) {
  if (!stone.seen || !hero.seen) return false;
  const int width = hero.right - hero.left + 1;
  return std::abs(stone.Centre() - hero.Centre()) <= 2 * width && stone.bottom < hero.top &&
         hero.top - stone.bottom < 3 * hero.Height();
}

int SeeBar(const View& view, int top, int bottom) {
  int longest = 0;
  for (int y = std::max(0, top); y <= bottom && y < view.height; ++y) {
    int run = 0;
    for (int x = 0; x < view.width; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      run = BarOrange(r, g, b) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

namespace {

bool BandCyan(int r, int g, int b) {
  return r < 100 && g > 150 && b > 150;
}

bool PromptWhite(int r, int g, int b) {
  return r > 200 && g > 200 && b > 200;
}

// Whether a band's cyan line runs across most of the view (three fifths of
// its width: the pad may hide the rest) in a row from `from` to `to`
// (exclusive).
bool BandLine(const View& view, int from, int to) {
  for (int y = std::max(0, from); y < to && y < view.height; ++y) {
    int cyan = 0;
    for (int x = 0; x < view.width; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      if (BandCyan(r, g, b)) ++cyan;
    }
    if (5 * cyan >= 3 * view.width) return true;
  }
  return false;
}

}  // namespace

bool BannerShows(const View& view) {
  // The band's top line lies in the view's top three tenths (a message's
  // band lies lower).
  return BandLine(view, 0, view.height * 3 / 10);
}

bool BannerAsks(const View& view, int top, int bottom) {
  if (!BannerShows(view)) return false;
  // Its words stand centred: the middle quarter of the view's width.
  int white = 0;
  for (int y = std::max(0, top); y <= bottom && y < view.height; ++y) {
    for (int x = view.width * 3 / 8; x < view.width * 5 / 8; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      if (PromptWhite(r, g, b)) ++white;
    }
  }
  return white >= 40;
}

bool MessageShows(const View& view) {
  // Its band's bottom line lies in the view's lowest two fifths.
  return BandLine(view, view.height * 3 / 5, view.height);
}

namespace {

bool WordsCream(int r, int g, int b) {
  // The message font's pale cream (its letters' black edge aside), drawn
  // flat: the captain's stone, lit or shaded, is bluer or far darker, the
  // gold of the gate and the buttons and the figures' skin far less green.
  return r >= 240 && g >= 220 && g <= 235 && b >= 155 && b <= 175;
}

// The lowest row from `from` up to `to` (exclusive) on which a band's cyan
// line runs across most of the view, or -1.
int LowestBandLine(const View& view, int from, int to) {
  for (int y = std::min(to, view.height) - 1; y >= std::max(0, from); --y)
    if (BandLine(view, y, y + 1)) return y;
  return -1;
}

}  // namespace

Region MessageWords(const View& view) {
  const Region none = {0, 0, 0, 0};
  const int bottom = LowestBandLine(view, view.height * 3 / 5, view.height);
  if (bottom < 0) return none;
  // The band's top line lies a panel's height above its bottom one (its
  // two rows of light and dark lie together).
  constexpr int kLinesApart = 8;
  const int top = LowestBandLine(view, 0, bottom - kLinesApart);
  if (top < 0) return none;
  int left = view.width, right = -1, high = view.height, low = -1;
  for (int y = top + 1; y < bottom; ++y)
    for (int x = 0; x < view.width; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      if (!WordsCream(r, g, b)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      high = std::min(high, y);
      low = std::max(low, y);
    }
  if (right < 0) return none;
  // The letters' black edge round them.
  constexpr int kEdge = 2;
  return {std::max(0, left - kEdge), std::max(0, high - kEdge), std::min(view.width, right + kEdge + 1),
          std::min(view.height, low + kEdge + 1)};
}

Cover CoveredBy(const View& view, const Build& build, const Region& words, bool (*colour)(int, int, int)) {
  Cover cover;
  const Region fight = FightRegion(view, build);
  for (int y = fight.y0; y < fight.y1; ++y)
    for (int x = fight.x0; x < fight.x1; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      if (!colour(r, g, b)) continue;
      const bool in = x >= words.x0 && x < words.x1 && y >= words.y0 && y < words.y1;
      ++(in ? cover.inside : cover.outside);
    }
  return cover;
}

int PromptOver(const View& view, const Figure& foe) {
  if (!foe.seen) return 0;
  const int h = foe.Height();
  int white = 0;
  for (int y = std::max(0, foe.top - h); y < foe.top && y < view.height; ++y) {
    for (int x = std::max(0, foe.left - h); x <= foe.right + h && x < view.width; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      if (PromptWhite(r, g, b)) ++white;
    }
  }
  return white;
}

}  // namespace pilot
