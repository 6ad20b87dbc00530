// The duellists as the runs through the whole demo draw them, in each build
// (tests/runs/demo_through_*road.cmake set KARVESSA_DUEL_SHOTS to the folder
// of their captures); skipped without it. Each capture is taken at a moment
// of the run's own timetable:
//   duel_exchange   the duelling ground, as the duellist draws his blade back
//   duel_reeling    the same, as he reels back from the third exchange won
//   duelist_windup  the last level, as the duellist flings his blade back
//   duelist_lying   the same, 1.8 s after its fatal blow
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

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

// The hero's red tunic, and the last duellist's grey mail.
bool HeroRed(uint16_t p) {
  const Rgb c = Channels(p);
  return c.r >= 56 && c.r > 3 * c.g && c.r > 3 * c.b;
}
bool MailGrey(uint16_t p) {
  const Rgb c = Channels(p);
  const int most = std::max({c.r, c.g, c.b}), least = std::min({c.r, c.g, c.b});
  return most - least <= 8 && most >= 48 && most <= 136;
}

// The mail about the hero: within three of his tunic's sizes of it (the
// duellist falls by him), his own figure left out.
int MailByTheHero(const run_shot::Shot& shot) {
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
      if (!own && MailGrey(shot.px[static_cast<size_t>(y) * shot.w + x])) ++n;
    }
  }
  return n;
}

// Both duellists' blades show their yellow on screen, under the grounds'
// light, as each draws or flings it back: a blade 6 cm across, seen from the
// fight's camera, covers some 40 to 200 pixels of the window. The duelling
// ground's duellist keeps his bar over his head as he reels back from an
// exchange won (the README: always full), and the last duellist has one
// over his while he fights.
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
               {"/duelist_windup.png", BarFill, "the bar over its head"}};
  for (const auto& c : cases) {
    const run_shot::Shot shot = run_shot::Read(folder + c.name);
    ASSERT_TRUE(shot.ok) << c.name;
    EXPECT_GE(shot.Count(c.shows), 20) << c.name << ": " << c.what;
  }
}

// The last duellist, felled, still lies by the hero 1.8 s after the blow
// (its fall takes 1.6 s): its mail shows there, some 250 to 360 pixels in
// the three builds. Taken out of play at its fall's end, as it once was, it
// left 20 to 30 scattered greys about him.
TEST(DuelShots, TheFallenDuellistLiesInView) {
  const std::string folder = Folder();
  if (folder.empty()) GTEST_SKIP() << "run by the runs through the demo";
  const run_shot::Shot shot = run_shot::Read(folder + "/duelist_lying.png");
  ASSERT_TRUE(shot.ok);
  EXPECT_GE(MailByTheHero(shot), 120) << "no fallen duellist by the hero";
}

}  // namespace
