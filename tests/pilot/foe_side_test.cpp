// The foe's side on small pictures: a grey view with the hero's red (10 x
// 10) and the giant's magenta (20 x 20) beside it, against the run log's
// places of the two on the road.
#include "tests/pilot/foe_side.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pilot/test_pictures.h"

namespace {

using pilot_test::Colour;

struct SideCase {
  const char* what;
  const char* hero;  // the hero's line: state and x
  int foeLeft;       // where the giant is drawn (its patch's left column)
  bool judged;
  int onRoad, drawn;
};

TEST(FoeSide, TheDrawnSideIsJudgedAgainstTheRoadsPlaces) {
  const SideCase cases[] = {
      {"ahead of him, drawn to his right", "0 -300", 80, true, 1, 1},
      {"behind him, drawn to his left", "54 500", 10, true, -1, -1},
      {"ahead of him, drawn to his left: the camera went round", "48 -300", 10, true, 1, -1},
      {"behind him, drawn to his right", "0 500", 80, true, -1, 1},
      {"drawn against him: no side told", "0 -300", 58, false, 0, 0},
      {"half a metre or less apart on the road", "0 160", 80, false, 0, 0},
      {"on his way between two lines of the log", "4 -300", 80, false, 0, 0},
  };
  const pilot::Build build{false, 1.0};
  for (const SideCase& c : cases) {
    pilot::Picture shot = pilot_test::PlainPicture(120, 80, Colour{90, 100, 110});
    pilot_test::Paint(shot, 40, 30, 50, 40, Colour{200, 30, 30});
    pilot_test::Paint(shot, c.foeLeft, 20, c.foeLeft + 20, 40, Colour{200, 40, 140});
    // The giant stands at x 200; the hero's line comes later than its.
    const std::vector<std::string> log = {"900 boss 0 0 60 200 0 0 0",
                                          std::string("950 hero ") + c.hero + " 0 0", "2000 hero 4 900 0 0"};
    const pilot::SideLook look = pilot::JudgeSide(shot, 1000, log, "giant", build);
    EXPECT_EQ(look.judged, c.judged) << c.what;
    EXPECT_EQ(look.onRoad, c.onRoad) << c.what;
    EXPECT_EQ(look.drawn, c.drawn) << c.what;
  }
}

TEST(FoeSide, PlacesAreTheLastLinesAtOrBeforeTheMoment) {
  const std::vector<std::string> log = {"100 hero 0 -800 0 0", "100 boss 0 3 60 200 0 0 0",
                                        "150 boss 1 3 60 900 0 0 0", "300 hero 54 -500 0 0",
                                        "400 boss 0 5 60 -375 0 0 0"};
  const pilot::RoadPlaces early = pilot::PlacesAt(log, 200);
  EXPECT_TRUE(early.heroKnown && early.foeKnown);
  EXPECT_EQ(early.heroX, -800);
  EXPECT_EQ(early.foeX, 200);  // the second boss is not the foe
  const pilot::RoadPlaces late = pilot::PlacesAt(log, 400);
  EXPECT_EQ(late.heroState, 54);
  EXPECT_EQ(late.heroX, -500);
  EXPECT_EQ(late.foeX, -375);
  EXPECT_FALSE(pilot::PlacesAt(log, 50).heroKnown);
}

}  // namespace
