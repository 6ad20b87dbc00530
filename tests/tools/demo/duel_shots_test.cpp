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
//   hero_blow       the Lady's level, the hero's first blow at the patrol's
//                   soldier as it holds its cut (its tenth key frame)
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
// His belt's gold (0x30A8E0: green three quarters of the red, blue a fifth
// of it); his skin shows more blue, his hair less green and more blue.
bool BeltGold(uint16_t p) {
  const Rgb c = Channels(p);
  return c.r >= 80 && 100 * c.g >= 68 * c.r && 10 * c.g <= 9 * c.r && 4 * c.b <= c.r;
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

// A box of a capture's pixels, its edges in it.
struct Box {
  int left = 0, top = 0, right = 1 << 30, bottom = 1 << 30;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  Box Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  int Size() const { return std::max(right - left, bottom - top); }
};
using Points = std::vector<std::pair<int, int>>;
Box BoundsOf(const Points& at) {
  Box b{1 << 30, 1 << 30, -1, -1};
  for (const auto& [x, y] : at) {
    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
  }
  return b;
}

// The pixels of one colour in a capture (within a box of it): their middle,
// their count and the long axis of their spread (unit, by the spread's
// second moments).
struct Patch {
  Points at;
  double x = 0, y = 0, ax = 1, ay = 0;
};
template <class F>
Patch Pixels(const run_shot::Shot& shot, F&& shows, const Box& within = {}) {
  Patch p;
  for (int y = std::max(0, within.top); y <= std::min(shot.h - 1, within.bottom); ++y) {
    for (int x = std::max(0, within.left); x <= std::min(shot.w - 1, within.right); ++x) {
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

// The pixels of one colour in a capture, each patch of them that touch
// (corners too) apart.
template <class F>
std::vector<Points> Patches(const run_shot::Shot& shot, F&& shows) {
  std::vector<Points> patches;
  std::vector<char> seen(shot.px.size(), 0);
  const auto at = [&shot](int x, int y) { return static_cast<size_t>(y) * shot.w + x; };
  for (int y = 0; y < shot.h; ++y) {
    for (int x = 0; x < shot.w; ++x) {
      if (seen[at(x, y)] || !shows(shot.px[at(x, y)])) continue;
      Points patch, open = {{x, y}};
      seen[at(x, y)] = 1;
      while (!open.empty()) {
        const auto [px, py] = open.back();
        open.pop_back();
        patch.emplace_back(px, py);
        for (int ny = std::max(0, py - 1); ny <= std::min(shot.h - 1, py + 1); ++ny) {
          for (int nx = std::max(0, px - 1); nx <= std::min(shot.w - 1, px + 1); ++nx) {
            if (seen[at(nx, ny)] || !shows(shot.px[at(nx, ny)])) continue;
            seen[at(nx, ny)] = 1;
            open.emplace_back(nx, ny);
          }
        }
      }
      patches.push_back(std::move(patch));
    }
  }
  return patches;
}

// The hero as a capture shows him fighting, in the fight's own frame
// whichever way the build turns the picture: the bar over his foe's head
// lies level, so the upright runs across it, signed toward it from him. His
// red is the largest patch of it and what lies within half its size of it
// (his sword across his tunic parts it).
struct HeroView {
  bool read = false;
  Patch red;
  Box box;
  double ux = 0, uy = 0;
  double Upright(double x, double y) const { return (x - red.x) * ux + (y - red.y) * uy; }
};
HeroView ReadHero(const run_shot::Shot& shot) {
  HeroView hero;
  const std::vector<Points> reds = Patches(shot, HeroRed);
  const Patch bar = Pixels(shot, BarFill);
  if (reds.empty() || bar.at.size() < 10) return hero;
  const Points& largest = *std::max_element(
      reds.begin(), reds.end(), [](const Points& a, const Points& b) { return a.size() < b.size(); });
  if (largest.size() < 20) return hero;
  const Box core = BoundsOf(largest);
  hero.red = Pixels(shot, HeroRed, core.Grown(core.Size() / 2));
  hero.box = BoundsOf(hero.red.at);
  hero.ux = -bar.ay, hero.uy = bar.ax;
  if ((bar.x - hero.red.x) * hero.ux + (bar.y - hero.red.y) * hero.uy < 0)
    hero.ux = -hero.ux, hero.uy = -hero.uy;
  hero.read = true;
  return hero;
}

// The capture NAME of the folder and the hero in it.
void ReadHeroShot(const std::string& name, run_shot::Shot* shot, HeroView* hero) {
  *shot = run_shot::Read(Folder() + "/" + name);
  ASSERT_TRUE(shot->ok) << name;
  *hero = ReadHero(*shot);
  ASSERT_TRUE(hero->read) << name << ": no hero, or no bar over his foe";
}

// His sword: the grey of steel within half his size of his red, in the
// patches of it that lie there for the most part (a foe's grey mail,
// running on beyond, is not his sword), its pixels and their middle along
// the upright.
struct SwordView {
  int pixels = 0;
  double upright = 0;
};
SwordView ReadSword(const run_shot::Shot& shot, const HeroView& hero) {
  SwordView sword;
  const Box around = hero.box.Grown(hero.box.Size() / 2);
  for (const Points& patch : Patches(shot, SteelGrey)) {
    Points within;
    for (const auto& [x, y] : patch) {
      if (around.Holds(x, y)) within.emplace_back(x, y);
    }
    if (2 * within.size() < patch.size()) continue;
    for (const auto& [x, y] : within) ++sword.pixels, sword.upright += hero.Upright(x, y);
  }
  if (sword.pixels > 0) sword.upright /= sword.pixels;
  return sword;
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
  if (Folder().empty()) GTEST_SKIP() << "run by the runs through the demo";
  run_shot::Shot shot;
  HeroView hero;
  ASSERT_NO_FATAL_FAILURE(ReadHeroShot("duel_answer.png", &shot, &hero));
  double tunicLowest = 1e9;
  for (const auto& [x, y] : hero.red.at) tunicLowest = std::min(tunicLowest, hero.Upright(x, y));
  const SwordView sword = ReadSword(shot, hero);
  ASSERT_GE(sword.pixels, 6) << "no sword by the hero";
  EXPECT_GE(sword.upright, tunicLowest) << "his sword lies below his tunic (" << sword.pixels << " pixels)";
}

// His ordinary blows show his sword in his hand at his chest too: each is a
// lunge of his whole body, his sword tilting with him over his tunic. As his
// first blow at the patrol's soldier holds its cut, the sword's middle lies
// above his belt (its gold) along the upright: the blade runs from his hand,
// at his belt, up to his shoulder. Swung on its own about his feet, his
// sword arm took the sword away from his hand and down by his knees, its
// middle some 20 pixels below his belt in every build, where a player did
// not see the cut land.
TEST(DuelShots, TheHerosSwordShowsAboveHisWaistInHisBlows) {
  if (Folder().empty()) GTEST_SKIP() << "run by the runs through the demo";
  run_shot::Shot shot;
  HeroView hero;
  ASSERT_NO_FATAL_FAILURE(ReadHeroShot("hero_blow.png", &shot, &hero));
  const Patch belt = Pixels(shot, BeltGold, hero.box);
  ASSERT_GE(belt.at.size(), 4u) << "no belt on the hero";
  const SwordView sword = ReadSword(shot, hero);
  ASSERT_GE(sword.pixels, 20) << "no sword by the hero";
  EXPECT_GE(sword.upright, hero.Upright(belt.x, belt.y))
      << "his sword lies below his waist (" << sword.pixels << " pixels)";
}

}  // namespace
