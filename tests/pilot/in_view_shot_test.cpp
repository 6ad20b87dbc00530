// The hero (or the rider) in view through the moments where players lost
// sight of him: a whole run takes a shot of the screen every three frames
// (188 ms) through each such moment, named `view_WHO_MOMENT_MS.ppm` (WHO
// `hero` or `rider`, MOMENT a word, MS the run's clock), into the folder it
// sets as KARVESSA_IN_VIEW_SHOTS, and KARVESSA_IN_VIEW_UPRIGHT to 1 for the
// portrait build's frame, which stands as the screen does, its 3D view the
// top three quarters. Skipped without them.
//
// He wears the only red of the levels (the rider too, on his mount): the
// fighter's eyes find him as a patch of it of some size. A view faded to
// black (the closing bars, the fade as control passes) is no look. A shot may miss
// him for a moment (a foe or a post passing between him and the eye, a
// hurt rider's blink, which leaves him out of every other frame), but never
// two shots of one moment in a row (about half a second).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/pilot/fight_eyes.h"

namespace {

std::string InViewEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Whether nine in ten pixels of the 3D view are nearly black.
bool Dark(const pilot::View& view, const pilot::Build& build) {
  const pilot::Region region = pilot::FightRegion(view, build);
  long dark = 0, all = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) {
      int r, g, b;
      view.At(x, y, &r, &g, &b);
      dark += r + g + b < 24 ? 1 : 0;
      ++all;
    }
  return 10 * dark >= 9 * all;
}

struct ViewLook {
  long ms;
  std::string file;
};

TEST(InViewShot, TheHeroOrTheRiderIsNeverHiddenTwoShotsInARow) {
  const std::string folder = InViewEnv("KARVESSA_IN_VIEW_SHOTS");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_IN_VIEW_SHOTS is not set";
  pilot::Build build;
  if (InViewEnv("KARVESSA_IN_VIEW_UPRIGHT") == "1") build = {false, 0.75};
  // The looks of each moment, in the order of the run's clock.
  std::map<std::string, std::vector<ViewLook>> moments;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("view_", 0) != 0 || entry.path().extension() != ".ppm") continue;
    const size_t last = name.rfind('_');
    ASSERT_NE(last, std::string::npos) << name;
    moments[name.substr(0, last)].push_back({std::atol(name.c_str() + last + 1), entry.path().string()});
  }
  ASSERT_FALSE(moments.empty()) << "no shots named view_WHO_MOMENT_MS.ppm in " << folder;
  for (auto& [moment, looks] : moments) {
    std::sort(looks.begin(), looks.end(), [](const ViewLook& a, const ViewLook& b) { return a.ms < b.ms; });
    EXPECT_GE(looks.size(), 2u) << moment;
    int missedInARow = 0, seen = 0;
    for (const ViewLook& look : looks) {
      pilot::Picture screen;
      ASSERT_TRUE(pilot::ReadPpm(look.file, &screen)) << look.file;
      const pilot::View view(screen, build);
      // A view faded to black (control passing between the hero and the
      // Lady, a level's closing bars) hides everything: no look at all.
      if (Dark(view, build)) continue;
      if (pilot::SeeHero(view, build).seen) {
        ++seen;
        missedInARow = 0;
      } else {
        ++missedInARow;
        std::printf("%s: not in view at %ld ms\n", moment.c_str(), look.ms);
        EXPECT_LT(missedInARow, 2) << moment << ": hidden two shots in a row, to " << look.ms << " ms";
      }
    }
    EXPECT_GT(seen, 0) << moment;
  }
}

}  // namespace
