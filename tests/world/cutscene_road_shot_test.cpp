// Pixels of the cutscene_road headless run's captures of the second demo
// level (the run sets KARVESSA_CUTSCENE_ROAD to its folder); skipped without
// it. The door is blue (0x1040E0, darker on its faces), the speaker's
// portrait stands on purple 0x8040C0 (red 0x80, green 0x40, blue 0xC0) and
// the message box's frame lines are window columns of the light band colour
// 0x05DCF6 (the plain build's window shows the frame turned a quarter).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_shot.h"

namespace {

using run_shot::DoorBlue;
using run_shot::Shot;

bool PortraitPurple(uint16_t p) {
  const Rgb c = Channels(p);
  return std::abs(c.r - 0x80) <= 12 && std::abs(c.g - 0x40) <= 12 && std::abs(c.b - 0xC0) <= 12;
}
// The hero's red trunk and arms (0xC03020, darkened by his texture and the
// side shading): nothing else in the level is that red.
bool HeroRed(uint16_t p) {
  const Rgb c = Channels(p);
  return c.r >= 24 && c.r > 3 * c.g && c.r > 3 * c.b;
}

Shot Read(const std::string& name) {
  const char* dir = std::getenv("KARVESSA_CUTSCENE_ROAD");
  return dir != nullptr ? run_shot::Read(std::string(dir) + "/" + name) : Shot{};
}

bool CutsceneRoadRun() {
  return std::getenv("KARVESSA_CUTSCENE_ROAD") != nullptr;
}

// Played through: the camera at the door, the line with its portrait, the
// door still standing (the scene leaves it as it is: only the Lady's lever
// sinks it), and back on the road with the door shut and the box closed.
TEST(CutsceneRoadShot, PlayedThrough) {
  if (!CutsceneRoadRun()) GTEST_SKIP() << "run by the cutscene_road headless run";
  const Shot before = Read("play/before.png"), cast = Read("play/cast.png"), door = Read("play/door.png"),
             line = Read("play/line.png"), open = Read("play/open.png"), after = Read("play/after.png");
  for (const Shot* s : {&before, &cast, &door, &line, &open, &after}) ASSERT_TRUE(s->ok);
  const int area = door.w * door.h;
  // As the camera comes back to him the hero is drawn: he is of the
  // sequence's cast.
  EXPECT_GT(400 * cast.Count(HeroRed), area) << cast.Count(HeroRed);
  const int doorBlue = door.Count(DoorBlue);
  EXPECT_GE(20 * doorBlue, area) << doorBlue << ": the door fills at least a twentieth of the window";
  EXPECT_EQ(door.BandColumns(), 0);
  EXPECT_GE(line.BandColumns(), 2);
  EXPECT_GE(line.Count(PortraitPurple), 2000);
  EXPECT_GE(40 * open.Count(DoorBlue), area) << "seen again from the road, the door stands";
  EXPECT_EQ(open.BandColumns(), 0);
  EXPECT_EQ(after.BandColumns(), 0);
  EXPECT_EQ(after.Count(PortraitPurple), 0);
  EXPECT_GE(4 * after.Count(DoorBlue), 3 * before.Count(DoorBlue)) << "seen from the road, the door is shut";
}

// Skipped: back on the road at once, no box, the door shut all the same.
TEST(CutsceneRoadShot, Skipped) {
  if (!CutsceneRoadRun()) GTEST_SKIP() << "run by the cutscene_road headless run";
  const Shot before = Read("skip/before.png"), skipped = Read("skip/skipped.png");
  ASSERT_TRUE(before.ok);
  ASSERT_TRUE(skipped.ok);
  EXPECT_EQ(skipped.BandColumns(), 0);
  EXPECT_EQ(skipped.Count(PortraitPurple), 0);
  EXPECT_GE(4 * skipped.Count(DoorBlue), 3 * before.Count(DoorBlue));
}

}  // namespace
