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

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/pilot/track_eyes.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The build whose shots the folder holds.
pilot::Build ShotBuild() {
  pilot::Build build;
  if (Env("KARVESSA_GATE_VIEW") == "upright") build = {false, 0.75};
  return build;
}

// Reads the shot at PATH into SCREEN and finds the far gate in it (not seen
// when the shot is missing).
pilot::GateSight FarGateIn(const std::string& path, const pilot::Build& build, pilot::Picture* screen) {
  if (!pilot::ReadPpm(path, screen)) return {};
  return pilot::SeeFarGate(pilot::View(*screen, build), build);
}

TEST(GateSightShot, TheFirstGateReadsPlainlyThreeSecondsAhead) {
  const std::string folder = Env("KARVESSA_GATE_SHOTS");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_GATE_SHOTS is not set";
  const pilot::Build build = ShotBuild();
  for (const char* name : {"far.ppm", "near.ppm"}) {
    SCOPED_TRACE(name);
    pilot::Picture screen;
    const pilot::GateSight sight = FarGateIn(folder + "/" + name, build, &screen);
    ASSERT_TRUE(sight.seen);
    const pilot::View view(screen, build);
    EXPECT_TRUE(sight.clear);
    EXPECT_EQ(sight.Describe(), ".##/.##/.##");
    // A tenth of the way from black to white at least; the opening of a
    // gate as bright as a pale sky reads about 0, or brighter than its wall.
    EXPECT_GE(pilot::GateContrast(view, sight), 25);
  }
}

// The track's third gate opens all across its top band, its fourth all
// across its bottom band: each lights that band beside both its posts with
// a pale cyan lamp, which the rider's own figure, in front of the view,
// never covers. lamps_top.ppm shows the third about 2.5 s before it reaches him
// (the level's frame 199), lamps_bottom.ppm the fourth as long before (frame 268).
// Beside the gate's frame (a tenth of its width out from either post),
// lamp pixels fill the open band's rows on both sides and none lie in the
// other band's.
struct LampCount {
  int left = 0, right = 0;
};
LampCount CountLamps(const pilot::View& view, const pilot::GateSight& gate, double from, double to) {
  const int w = gate.right - gate.left + 1, h = gate.bottom - gate.top + 1;
  const int reach = std::max(2, w / 10);
  const int y0 = gate.bottom - static_cast<int>(h * to), y1 = gate.bottom - static_cast<int>(h * from);
  LampCount count;
  for (int y = std::max(0, y0); y <= std::min(view.height - 1, y1); ++y) {
    for (int d = 1; d <= reach; ++d) {
      for (const int x : {gate.left - d, gate.right + d}) {
        if (x < 0 || x >= view.width) continue;
        int r, g, b;
        view.At(x, y, &r, &g, &b);
        // Pale cyan, also hazed and on its darkest face: well greener and
        // bluer than red (the haze pales a grey post beyond to a white
        // barely bluer than red).
        if (b >= 90 && b >= r + 35 && g >= r + 25) ++(x < gate.left ? count.left : count.right);
      }
    }
  }
  return count;
}

TEST(GateSightShot, LampsBesideAGateShowItsOpeningOverOrUnderHim) {
  const std::string folder = Env("KARVESSA_GATE_SHOTS");
  if (folder.empty()) GTEST_SKIP() << "KARVESSA_GATE_SHOTS is not set";
  const pilot::Build build = ShotBuild();
  // Shares of the frame's height from its foot: the bottom band, the top.
  constexpr double kBottom[2] = {0.0, 290.0 / 800}, kTop[2] = {460.0 / 800, 760.0 / 800};
  for (const bool top : {true, false}) {
    const std::string name = top ? "lamps_top.ppm" : "lamps_bottom.ppm";
    SCOPED_TRACE(name);
    pilot::Picture screen;
    const pilot::GateSight sight = FarGateIn(folder + "/" + name, build, &screen);
    ASSERT_TRUE(sight.seen);
    const pilot::View view(screen, build);
    const double* lit = top ? kTop : kBottom;
    const double* dark = top ? kBottom : kTop;
    const LampCount on = CountLamps(view, sight, lit[0], lit[1]);
    const LampCount off = CountLamps(view, sight, dark[0], dark[1]);
    EXPECT_GE(on.left, 8) << "no lamp beside the left post";
    EXPECT_GE(on.right, 8) << "no lamp beside the right post";
    EXPECT_LE(off.left + off.right, 2) << "a lamp in the band that is shut";
  }
}

}  // namespace
