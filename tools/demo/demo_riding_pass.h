// The narrow pass (chapter 5, level 1), the riding chapter's second track,
// which the armed boss's ground leads to: the creatures of record type 33
// wait beside a narrow track, a leaper crossing from the left for his orbs
// and two pouncers lurking close by his lane, which rise beside him and
// spring unless his slash meets them; a course of hurdles all along it,
// which he must steer past, narrows the pass to the side where each pouncer
// lurks before it rises. The level ends in a zone past the course and leads
// on to the giant's hall.
#pragma once

#include <cstdint>

#include "tools/bar_writer.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_riding.h"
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
// The course: a row of hurdles every 15 m from 30 m to 375 m, each barring
// the middle of his band, but where a pouncer rises (120 m and 180 m). The
// rows before each pouncer leave open only its side of the band (at 105 m
// the right, at 165 m the left), and the row after each keeps him there
// while he fights it.
constexpr CourseRow kRidingPassCourse[] = {
    {30, Row::kRock},     {45, Row::kGapLeft},   {60, Row::kBoard},     {75, Row::kGapEdges},
    {90, Row::kLowWall},  {105, Row::kGapRight}, {135, Row::kGapRight}, {150, Row::kBoard},
    {165, Row::kGapLeft}, {195, Row::kGapLeft},  {210, Row::kLowWall},  {225, Row::kGapEdges},
    {240, Row::kBoard},   {255, Row::kLowWall},  {270, Row::kRock},     {285, Row::kGapRight},
    {300, Row::kBoard},   {315, Row::kGapLeft},  {330, Row::kLowWall},  {345, Row::kGapEdges},
    {360, Row::kBoard},   {375, Row::kPillar},
};
// The exit, 400 m ahead, past the course: on to the giant's hall (chapter
// 6's first level, counted from 1).
constexpr DemoFlowZone kRidingPassExit = {0, 40000, 1000, 300};
constexpr DemoExitTarget kRidingPassExitTarget = {6, 1};
// Its fog: the storm's grey of the sky it shares with chapter 6.
constexpr uint32_t kRidingPassFog = 0x606878;

// The level's entry of "levels.bar".
Bytes BuildRidingPassLevel();
// A "data.sav" like the demo's, but saved at the narrow pass.
Bytes BuildRidingPassSave(int language);

}  // namespace tools
