// The demo set's riding foes (chapter 5, level 0): a riding track where the
// creatures of record type 33 come at the rider one after the other, a
// runner and a leaper that his orbs bring down, and two pouncers that rise
// behind him, one of which he meets with his slash. The level's scripts
// keep each creature still until its turn, and the level ends on time.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/demo_kit.h"
#include "tools/levels_writer.h"

namespace tools {

constexpr int kRidingFoesChapter = 5;

// Where each creature waits and when it comes, in frames counted from the
// start of play: variant (0 runs off across the track, 1 crosses to the
// rider and leaps, 2 lurks behind him and pounces), its place, and the
// frame on which its turn begins.
struct RidingFoe {
  uint16_t variant;
  int32_t x, y, z;
  uint16_t turn;
};
// The runner rises 9 m ahead, far to the left, and runs across his lane;
// the leaper comes from the right, 12 m ahead, crossing to him; the first
// pouncer lurks 30 m behind him, out of sight, comes up at his left side and
// springs at him, the second at his right. The rider starts at (0, 0, 300)
// and steers within 4 m of it; a pouncer comes at him only from within 4 m
// of that line.
constexpr RidingFoe kRidingFoes[4] = {
    {0, -1600, 900, 0, 40},
    {1, 2400, 1200, 0, 130},
    {2, -390, -2990, 300, 260},
    {2, 390, -2990, 300, 400},
};
// The level ends on this frame's count (35 s at the phone's 62 ms frames),
// and leads on to chapter 6 (counted from 1: its first level).
constexpr uint16_t kRidingFoesExitCount = 560;
constexpr uint16_t kRidingFoesNextChapter = 6, kRidingFoesNextLevel = 1;

// The level's entry of "levels.bar".
Bytes BuildRidingFoesLevel();
// Puts the riding foes' chapter (its level 0 the level above, under a
// cloudy dusk) into the chapter entries of "levels.bar"; `plain` is the
// demo's empty chapter table.
void AddRidingFoesChapter(std::vector<Bytes>& chapters, const ChapterTable& plain);
// The texture the creature's model shows: its appearance picks the mesh
// group of texture 0.
constexpr uint16_t kRidingFoeTexture = 0;
// The creature's model (13).
void AddRidingFoeModels(DemoModels& models);
// A "data.sav" like the demo's, but saved at the riding foes' level.
Bytes BuildRidingFoesSave(int language);

}  // namespace tools
