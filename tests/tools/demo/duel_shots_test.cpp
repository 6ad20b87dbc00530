// The duellists as the runs through the whole demo draw them, in each build
// (tests/runs/demo_through_*road.cmake set KARVESSA_DUEL_SHOTS to the folder
// of their captures); skipped without it. Each capture is taken at a moment
// of the run's own timetable:
//   duel_exchange   the duelling ground, as the duellist draws his blade back
//   duel_point      the same exchange, his blade pointing at the hero
//   duel_answer     the same exchange, the hero's answer lunging through
//   duel_reeling    the same, as he reels back from the third exchange won
//   duel_dazed      the same, 2.8 s after that third exchange, as the level
//                   closes
//   duelist_windup  the last level, as the duellist flings his blade back
//   duelist_lying   the same, 1.8 s after its fatal blow
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_shot.h"

namespace {

std::string Folder() {
  const char* folder = std::getenv("KARVESSA_DUEL_SHOTS");
  return folder != nullptr ? folder : "";
}

// The blades' yellow (0x40FFFF) as drawn, unlit: red and green near full,
// blue low. Lit by the grounds' evening light it showed at most about 170.
bool BladeYellow(uint16_t p) {
  const Rgb c = Channels(p);
  return c.r >= 192 && c.g >= 192 && c.b <= 112 && std::abs(c.r - c.g) <= 24;
}

// A bar over an enemy's head: its fill is pure green, or pure red for what
// it has lost (nothing else on the grounds is a pure channel).
bool BarFill(uint16_t p) {
  const Rgb c = Channels(p);
  return (c.r < 8 && c.b < 8 && c.g >= 144) || (c.g < 8 && c.b < 8 && c.r >= 144);
}

// The hero's red tunic, the last duellist's violet coat, and the grey of
// steel (the hero's sword).
bool HeroRed(uint16_t p) {
  const Rgb c = Channels(p);
  return c.r >= 56 && c.r > 3 * c.g && c.r > 3 * c.b;
}
bool CoatViolet(uint16_t p) {
  const Rgb c = Channels(p);
  return c.b >= 64 && c.b >= c.r + 24 && c.r >= c.g + 16;
}
bool SteelGrey(uint16_t p) {
  const Rgb c = Channels(p);
  const int most = std::max({c.r, c.g, c.b}), least = std::min({c.r, c.g, c.b});
  return most - least <= 8 && most >= 48 && most <= 136;
}

// The coat about the hero: within three of his tunic's sizes of it (the
// duellist falls by him), his own figure left out.
int CoatByTheHero(const run_shot::Shot& shot) {
  int left = shot.w, right = -1, top = shot.h, bottom = -1;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      if (!HeroRed(shot.px[static_cast<size_t>(y) * shot.w + x])) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return 0;
  const int size = std::max(right - left, bottom - top);
  int n = 0;
  for (int y = std::max(0, top - 3 * size); y < std::min(shot.h, bottom + 3 * size); ++y) {
    for (int x = std::max(0, left - 3 * size); x < std::min(shot.w, right + 3 * size); ++x) {
      const bool own = x >= left && x <= right && y >= top && y <= bottom;
      if (!own && CoatViolet(shot.px[static_cast<size_t>(y) * shot.w + x])) ++n;
    }
  }
  return n;
}

// The pixels of one colour in a capture: their middle, their count and the
// long axis of their spread (unit, by the spread's second moments).
struct Patch {
  std::vector<std::pair<int, int>> at;
  double x = 0, y = 0, ax = 1, ay = 0;
};
template <class F>
Patch Pixels(const run_shot::Shot& shot, F&& shows) {
  Patch p;
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      if (shows(shot.px[static_cast<size_t>(y) * shot.w + x])) p.at.emplace_back(x, y);
    }
  }
  if (p.at.empty()) return p;
  for (const auto& [x, y] : p.at) p.x += x, p.y += y;
  p.x /= static_cast<double>(p.at.size());
  p.y /= static_cast<double>(p.at.size());
  double xx = 0, yy = 0, xy = 0;
  for (const auto& [x, y] : p.at) {
    xx += (x - p.x) * (x - p.x), yy += (y - p.y) * (y - p.y), xy += (x - p.x) * (y - p.y);
  }
  const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
  p.ax = std::cos(angle), p.ay = std::sin(angle);
  return p;
}

// A blade as it stands beside the hero, in the fight's own frame whichever
// way the build turns the picture: the bar over the duellist's head lies
// level, so its long axis is the level one, signed from the hero toward the
// duellist, and the upright one across it, signed toward the bar from the
// blade (the bar is over his head, higher than his hand and his blade).
// Along the level axis each pixel counts from the hero's middle.
struct BladeStand {
  bool read = false;
  int pixels = 0;
  double nearest = 0;   // the blade's pixel nearest the hero's far side (negative: past his middle)
  double heroHalf = 0;  // half the hero's tunic along the level axis
  double across = 0, upright = 0;  // the blade's spans, level and upright
  double slope = 0;                // the spread of level by upright: negative, its top toward the hero
};
BladeStand ReadBlade(const run_shot::Shot& shot, bool (*blade)(uint16_t)) {
  BladeStand s;
  const Patch hero = Pixels(shot, HeroRed), bar = Pixels(shot, BarFill);
  if (hero.at.size() < 20 || bar.at.size() < 10) return s;
  // The blade within five of the hero's sizes of him (the duellist's reach
  // is some three metres from him): the spare blade by the far post is not
  // his.
  int left = shot.w, right = -1, top = shot.h, bottom = -1;
  for (const auto& [x, y] : hero.at) {
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
    bottom = std::max(bottom, y);
  }
  const double reach = 5.0 * std::max(right - left, bottom - top);
  const Patch yellow = Pixels(shot, blade);
  Patch near;
  for (const auto& [x, y] : yellow.at) {
    if (std::hypot(x - hero.x, y - hero.y) <= reach) near.at.emplace_back(x, y);
  }
  for (const auto& [x, y] : near.at) near.x += x, near.y += y;
  s.pixels = static_cast<int>(near.at.size());
  if (s.pixels < 2) return s;
  near.x /= s.pixels, near.y /= s.pixels;
  double lx = bar.ax, ly = bar.ay;
  if ((bar.x - hero.x) * lx + (bar.y - hero.y) * ly < 0) lx = -lx, ly = -ly;
  double ux = -ly, uy = lx;
  if ((bar.x - near.x) * ux + (bar.y - near.y) * uy < 0) ux = -ux, uy = -uy;
  double heroMin = 1e9, heroMax = -1e9;
  for (const auto& [x, y] : hero.at) {
    const double h = (x - hero.x) * lx + (y - hero.y) * ly;
    heroMin = std::min(heroMin, h), heroMax = std::max(heroMax, h);
  }
  s.heroHalf = (heroMax - heroMin) / 2;
  double hMin = 1e9, hMax = -1e9, vMin = 1e9, vMax = -1e9, hv = 0, hMean = 0, vMean = 0;
  for (const auto& [x, y] : near.at) {
    const double h = (x - hero.x) * lx + (y - hero.y) * ly, v = (x - hero.x) * ux + (y - hero.y) * uy;
    hMin = std::min(hMin, h), hMax = std::max(hMax, h), vMin = std::min(vMin, v), vMax = std::max(vMax, v);
    hMean += h, vMean += v;
  }
  hMean /= s.pixels, vMean /= s.pixels;
  for (const auto& [x, y] : near.at) {
    const double h = (x - hero.x) * lx + (y - hero.y) * ly, v = (x - hero.x) * ux + (y - hero.y) * uy;
    hv += (h - hMean) * (v - vMean);
  }
  s.read = true;
  s.nearest = hMin;
  s.across = hMax - hMin, s.upright = vMax - vMin;
  s.slope = hv / s.pixels;
  return s;
}

std::string Described(const BladeStand& blade) {
  return testing::PrintToString(blade.pixels) + " pixels, across " + testing::PrintToString(blade.across) +
         ", upright " + testing::PrintToString(blade.upright) + ", nearest " +
         testing::PrintToString(blade.nearest) + " of the hero's " + testing::PrintToString(blade.heroHalf);
}

// Both duellists' blades show their yellow on screen, under the grounds'
// light, as each draws or flings it back: a blade 6 cm across, seen from the
// fight's camera, covers some 40 to 200 pixels of the window. The duelling
// ground's duellist keeps his bar over his head as he reels back from an
// exchange won (the README: always full), and the last duellist has one
// over his while he fights, and a look of his own (a violet coat where the
// soldiers, whose figure he wears, show their grey mail).
TEST(DuelShots, TheBladesAndTheBarsShow) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the runs through the demo";
  const struct {
    const char* name;
    bool (*shows)(uint16_t);
    const char* what;
  } cases[] = {{"/duel_exchange.png", BladeYellow, "his yellow blade"},
               {"/duelist_windup.png", BladeYellow, "its yellow blade"},
               {"/duel_reeling.png", BarFill, "the bar over his head"},
               {"/duelist_windup.png", BarFill, "the bar over its head"},
               {"/duelist_windup.png", CoatViolet, "its own violet coat, not the soldiers' grey mail"}};
  for (const auto& c : cases) {
    const run_shot::Shot shot = run_shot::Read(folder + c.name);
    ASSERT_TRUE(shot.ok) << c.name;
    EXPECT_GE(shot.Count(c.shows), 20) << c.name << ": " << c.what;
  }
}

// The last duellist, felled, still lies by the hero 1.8 s after the blow
// (its fall takes 1.6 s): its violet coat shows there. Taken out of play at
// its fall's end, as it once was, it left nothing of it about him.
TEST(DuelShots, TheFallenDuellistLiesInView) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the runs through the demo";
  const run_shot::Shot shot = run_shot::Read(folder + "/duelist_lying.png");
  ASSERT_TRUE(shot.ok);
  EXPECT_GE(CoatByTheHero(shot), 120) << "no fallen duellist by the hero";
}

// The duelling ground's duellist's blade shows whole before the hero, tilted
// toward him, in two moments. In the open half of an exchange he points it
// at the hero, where it reads apart from his ready stance (upright) and his
// draw-back (tilted away from the hero): tilted 30 degrees toward the hero,
// its top toward him. Beaten the third time, he is still dazed as the level
// closes, 2.8 s after the exchange: he leans back, his blade held out before
// him, tilted 28 degrees toward the hero. A blade 1.2 m long and 12 cm
// broad, some 35 by 3.5 pixels at the least from the fight's camera, shows
// 80 pixels or more whole; so tilted it spans across at least half as far
// as it stands tall (an upright one some tenth); and no part of it lies past
// the hero's middle on his far side. Pointed lower, as it once was, it ran
// on behind the hero, who hid all but its tip, and the tip showed at his
// back; caught by the level's end as he began to stand up, his blade still
// hanging low, the hero hid it (some 30 to 40 pixels of it showed over his
// head and at his side), and standing up at once his blade came upright.
TEST(DuelShots, TheBladeShowsWholeBeforeTheHero) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the runs through the demo";
  const struct {
    const char* name;
    bool pointing;  // its top toward the hero
  } cases[] = {{"/duel_point.png", true}, {"/duel_dazed.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const run_shot::Shot shot = run_shot::Read(folder + c.name);
    ASSERT_TRUE(shot.ok);
    const BladeStand blade = ReadBlade(shot, BladeYellow);
    ASSERT_TRUE(blade.read) << "no hero, bar or blade (" << blade.pixels << " pixels of blade)";
    SCOPED_TRACE(Described(blade));
    EXPECT_GE(blade.pixels, 80) << "the blade is hidden";
    EXPECT_GE(2 * blade.across, blade.upright) << "the blade stands upright, as he stands ready";
    if (c.pointing) EXPECT_LT(blade.slope, 0) << "the blade tilts away from the hero, as drawn back";
    EXPECT_GE(blade.nearest, -blade.heroHalf) << "the blade shows at the hero's back";
  }
}

// The hero's cut as he answers the exchange shows with his sword in his
// hand: he lunges into it, his sword (the grey of steel, nowhere else on him)
// tilting with him over his tunic, its middle no lower than his tunic's
// lowest point. Swung on its own, his sword arm turned about his feet and
// took the sword down to his knees, below his tunic, where it lay by his
// feet through the cut.
TEST(DuelShots, TheHerosSwordStaysInHisHandAsHeAnswers) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the runs through the demo";
  const run_shot::Shot shot = run_shot::Read(folder + "/duel_answer.png");
  ASSERT_TRUE(shot.ok);
  const Patch hero = Pixels(shot, HeroRed), bar = Pixels(shot, BarFill);
  ASSERT_GE(hero.at.size(), 20u) << "no hero";
  ASSERT_GE(bar.at.size(), 10u) << "no bar over the duellist";
  // The upright, across the bar over the duellist's head, signed toward it.
  double ux = -bar.ay, uy = bar.ax;
  if ((bar.x - hero.x) * ux + (bar.y - hero.y) * uy < 0) ux = -ux, uy = -uy;
  int left = shot.w, right = -1, top = shot.h, bottom = -1;
  double tunicLowest = 1e9;
  for (const auto& [x, y] : hero.at) {
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
    bottom = std::max(bottom, y);
    tunicLowest = std::min(tunicLowest, (x - hero.x) * ux + (y - hero.y) * uy);
  }
  // His sword within half his tunic's size of it (the duellist stands well
  // beyond).
  const int margin = std::max(right - left, bottom - top) / 2;
  int steel = 0;
  double upright = 0;
  for (int y = std::max(0, top - margin); y <= std::min(shot.h - 1, bottom + margin); ++y) {
    for (int x = std::max(0, left - margin); x <= std::min(shot.w - 1, right + margin); ++x) {
      if (!SteelGrey(shot.px[static_cast<size_t>(y) * shot.w + x])) continue;
      ++steel;
      upright += (x - hero.x) * ux + (y - hero.y) * uy;
    }
  }
  ASSERT_GE(steel, 6) << "no sword by the hero";
  EXPECT_GE(upright / steel, tunicLowest) << "his sword lies below his tunic (" << steel << " pixels)";
}

}  // namespace
