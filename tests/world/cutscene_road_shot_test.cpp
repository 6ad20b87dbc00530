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

#include "host/headless.h"
#include "tests/support/shot_pixels.h"

namespace {

bool DoorBlue(uint16_t p) {
  const Rgb c = Channels(p);
  return c.b >= 32 && c.b >= 2 * c.r + 8 && c.b >= 2 * c.g + 8;
}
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

struct Shot {
  std::vector<uint16_t> px;
  int w = 0, h = 0;
  bool ok = false;
  template <class F>
  int Count(F&& f) const {
    int n = 0;
    for (uint16_t p : px) n += f(p) ? 1 : 0;
    return n;
  }
  // Window columns at least two thirds of the band colour.
  int BandColumns() const {
    int columns = 0;
    for (int x = 0; x < w; ++x) {
      int lit = 0;
      for (int y = 0; y < h; ++y) lit += BandLight(px[static_cast<size_t>(y) * w + x]) ? 1 : 0;
      if (3 * lit >= 2 * h) ++columns;
    }
    return columns;
  }
};

Shot Read(const std::string& name) {
  Shot s;
  const char* dir = std::getenv("KARVESSA_CUTSCENE_ROAD");
  s.ok = dir != nullptr && host::headless::ReadPng(std::string(dir) + "/" + name, &s.px, &s.w, &s.h) &&
         s.w > 0 && s.h > 0;
  return s;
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
