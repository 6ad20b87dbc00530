// The riding track's first gate in a ride by sight's captures (the runs
// riding_road and riding_stylus_road set KARVESSA_GATE_SHOTS to the folder
// that holds them, and KARVESSA_GATE_VIEW to "upright" for the portrait
// build's frame, which stands as the screen does, its 3D view the top three
// quarters). Skipped without them.
//
// The gate stands 100 m ahead of the rider's start and reaches him on about
// the level's frame 98; it comes within 70 m on frame 30 and fades in over
// the 31 frames after. far.ppm is the level's frame 44 (3.4 s before it
// reaches him), near.ppm frame 50 (3 s before): still fading in both, it
// must already read as a gate open at the band's left edge, its opening
// plainly darker than the wall around it, so that a player who sees it then
// has time to react and to cross the band.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/pilot/track_eyes.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(GateSightShot, TheFirstGateReadsPlainlyThreeSecondsAhead) {
  const std::string folder = Env("KARVESSA_GATE_SHOTS");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_GATE_SHOTS is not set";
  pilot::Build build;
  if (Env("KARVESSA_GATE_VIEW") == "upright") build = {false, 0.75};
  for (const char* name : {"far.ppm", "near.ppm"}) {
    SCOPED_TRACE(name);
    pilot::Picture screen;
    ASSERT_TRUE(pilot::ReadPpm(folder + "/" + name, &screen));
    const pilot::View view(screen, build);
    const pilot::GateSight sight = pilot::SeeFarGate(view, build);
    ASSERT_TRUE(sight.seen);
    EXPECT_TRUE(sight.clear);
    EXPECT_EQ(sight.Describe(), ".##/.##/.##");
    // A tenth of the way from black to white at least; the opening of a
    // gate as bright as a pale sky reads about 0, or brighter than its wall.
    EXPECT_GE(pilot::GateContrast(view, sight), 25);
  }
}

}  // namespace
