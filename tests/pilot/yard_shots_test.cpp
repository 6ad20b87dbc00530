// What the guard post's creatures do shows: the shots of the back yard's run
// (tests/runs/back_yard_road.cmake) read by a player's eyes. The run sets
// KARVESSA_YARD_SHOTS to the shots' folder (yard-MS.ppm, every 125 ms while
// the hero stands among the creatures), KARVESSA_YARD_LOG to its log and
// KARVESSA_YARD_BUILD to plain, wide or portrait; skipped without them.
//
// As the prowler's blow knocks the hero back (his state 60, knocked out,
// half a second), his red is at least three quarters as wide as it is high
// in half the shots of it or more (standing, it is some 20 pixels wide and
// 50 high in the plain build): the blow shows on him, not only on his bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/screen.h"

namespace {

struct YardShot {
  long long ms;
  std::string path;
};

std::vector<YardShot> YardShots(const std::string& folder) {
  std::vector<YardShot> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("yard-", 0) != 0 || entry.path().extension() != ".ppm") continue;
    shots.push_back({std::strtoll(file.c_str() + 5, nullptr, 10), entry.path().string()});
  }
  return shots;
}

// The moments at which the log at `path` names what it asks: a line
// holding `what`.
std::vector<long long> Moments(const std::string& path, const std::string& what) {
  std::vector<long long> at;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.find(what) != std::string::npos) at.push_back(std::strtoll(line.c_str(), nullptr, 10));
  return at;
}

TEST(YardShots, TheHeroIsSeenKnockedBackByTheCreaturesBlow) {
  pilot::RunShots run;
  if (!pilot::RunShotsGiven("YARD", &run)) GTEST_SKIP() << "no run's shots given";
  const pilot::Build& build = run.build;
  const std::vector<long long> knocks = Moments(run.log, " hero 60 ");
  int knockShots = 0, knocksSeen = 0;
  for (const YardShot& shot : YardShots(run.folder)) {
    bool knocked = false;
    for (const long long at : knocks) knocked = knocked || (shot.ms >= at + 120 && shot.ms <= at + 400);
    if (!knocked) continue;
    pilot::Picture picture;
    ASSERT_TRUE(pilot::ReadPpm(shot.path, &picture)) << shot.path;
    const pilot::View view(picture, build);
    ++knockShots;
    const pilot::FoeSight hero = pilot::SeeFoe(view, build, pilot::HeroRed);
    const int wide = hero.figure.right - hero.figure.left + 1;
    if (hero.figure.seen && 4 * wide >= 3 * hero.figure.Height()) ++knocksSeen;
  }
  EXPECT_GE(knockShots, 2) << "too few shots of the hero knocked back (moved by the run?)";
  EXPECT_GE(2 * knocksSeen, knockShots)
      << knocksSeen << " of " << knockShots << " shots of the hero knocked back show him leaning";
}

}  // namespace
