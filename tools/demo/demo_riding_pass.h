// The narrow pass (chapter 5, level 1), the riding chapter's second track,
// which the armed boss's ground leads to: the creatures of record type 33
// wait beside a narrow track, a leaper crossing from the left for his orbs
// and two pouncers lurking close by his lane, which rise beside him and
// spring unless his slash meets them. The level ends in a zone past the
// last of them and leads on to the giant's hall.
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_riding_foes.h"

namespace tools {

constexpr int kRidingPassChapter = kRidingFoesChapter;
constexpr int kRidingPassLevel = 1;

// The leaper waits 60 m ahead, 16 m to the left, and crosses to him; the
// first pouncer lurks 120 m ahead, 3.8 m to the right of his lane, the
// second 180 m ahead, 3.8 m to the left: each comes up beside him as he
// comes level with it, aims at once and springs. The rider starts at
// (0, 0, 300) and steers within 4 m of it.
constexpr RidingFoe kRidingPassFoes[3] = {
    {1, -1600, 6000, 0},
    {2, 380, 12000, 300},
    {2, -380, 18000, 300},
};
// The exit, 240 m ahead, past the second pouncer: on to the giant's hall
// (chapter 6's first level, counted from 1).
constexpr DemoFlowZone kRidingPassExit = {0, 24000, 1000, 300};
constexpr DemoExitTarget kRidingPassExitTarget = {6, 1};
// Its fog: the storm's grey of the sky it shares with chapter 6.
constexpr uint32_t kRidingPassFog = 0x606878;

// The level's entry of "levels.bar".
Bytes BuildRidingPassLevel();
// A "data.sav" like the demo's, but saved at the narrow pass.
Bytes BuildRidingPassSave(int language);

}  // namespace tools
