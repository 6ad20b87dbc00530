// The demo set's flow: in the demo chapter a checkpoint and an exit at the
// end of the first level's road, and a checkpoint near the start of the second
// level's road and an exit at its end; in the guard post (chapter 2) an exit
// at the far end of each level (the captain's yard's shut until he has
// fallen, tools/demo/demo_boss35.h); in chapter 4 an exit at the far end of
// the armed boss's ground. An exit is a
// trigger zone whose script asks for the level's end; the level then closes,
// shows its results and goes on to the next level.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/demo/demo_kit.h"
#include "tools/synthetic_level.h"

namespace tools {

// Where the zones stand, in level units: each is a rectangle around (x, y)
// reaching halfX and halfY either side, from the floor up to its height.
struct DemoFlowZone {
  int32_t x, y, halfX, halfY;
};
constexpr int32_t kDemoFlowZoneHeight = 200;
// Level 0: the checkpoint just past the block's far side, where he lands
// as he drops off it running; the exit at the end of the path that turns
// his road along -y (tools/demo/demo_poles.cpp), past the pole and the bar, the
// moving platform, the blade, the push block and the fighting corner, 13 m
// before the floor's edge (tools/demo/demo_levels.cpp).
constexpr DemoFlowZone kDemoCheckpoint = {750, 0, 50, 200};
constexpr DemoFlowZone kDemoExit0 = {1140, -3500, 100, 50};
// Level 0: the fighting corner's rounds, where the first soldier to fall
// makes the checkpoint (a zone of the enemies' deaths, not the hero's steps).
constexpr DemoFlowZone kDemoFightCheckpoint = {1200, -2820, 450, 420};
// Level 1: the checkpoint on the road a few steps from his start, as the
// soldiers beside the road walk their rounds; the exit at the road's end,
// in the well under the sinking platform (x 2000 to 2100), from the floor
// up to 50 cm: the platform, resting 2 m up level with the high step (and
// sinking as he comes near it on the step), has to carry him down into it
// (tools/demo/demo_objects.h).
constexpr DemoFlowZone kDemoCheckpoint1 = {-350, 0, 50, 200};
constexpr DemoFlowZone kDemoExit1 = {2050, 0, 50, 200};
constexpr uint16_t kDemoExit1Height = 50;

// The guard post's exits, both at the far end of the hero's road along +x:
// past the guard post of level 0 and its back yard, and just past the gate
// in the far wall of the yard of level 1 (whose captain makes it, shut until
// he has fallen: tools/demo/demo_boss35.h).
constexpr DemoFlowZone kGuardPostExits[2] = {{2600, 0, 60, 200}, {1300, 0, 60, 150}};

// Where each level's exit leads, as the level-end step takes it: the
// chapter and the level counted from 1. The exits chain the levels in the
// game's own order, the one its level numbers count (the loading screen's
// "Level N", Levels and Records): (1, 1), (1, 2), (3, 1), (2, 1), (2, 2),
// (3, 2), (4, 1), (5, 1), (4, 2), (5, 2), (6, 1), (6, 2), then the end.
// The demo chapter's first level leads to its second, the second on to the
// riding level (chapter 3's first); the guard post's first level leads to
// its second, the second to the riding boss's level (chapter 3's second).
struct DemoExitTarget {
  uint16_t chapter, level;
};
constexpr DemoExitTarget kDemoExitTargets[2] = {{1, 2}, {3, 1}};
constexpr DemoExitTarget kGuardPostExitTargets[2] = {{2, 2}, {3, 2}};

// Adds the level's checkpoints and exit zones (demo.chapter 1 or 2,
// demo.index 0 or 1).
void AddFlow(DemoLevel& demo);

// The riding chapter's way on: each level ends in a zone on the track ahead,
// which the track brings to the rider at its pace (1 m a frame) once he has
// ridden the course before it. Each spans his whole band, from the floor up
// to 10 m. The first riding level's lies 1070 m ahead, past its course; the
// riding boss's 40 m ahead, beyond the boss: the track stands still while
// the boss stands (it stops him as it comes within 8 m), so the zone comes
// only after it has fallen and he runs on. The first leads on to the guard
// post (chapter 2), the second to the duelling ground (chapter 4).
constexpr DemoFlowZone kRidingExits[2] = {{0, 107000, 1000, 300}, {0, 4000, 1000, 300}};
constexpr int32_t kRidingExitHeight = 1000;
constexpr DemoExitTarget kRidingExitTargets[2] = {{2, 1}, {4, 1}};

// Adds the exit of the riding chapter's level `index` (0 or 1) to its level.
void AddRidingExit(SyntheticLevel& level, int index);
// A riding level's exit: a zone on the track, over the rider's whole band,
// that ends the level towards `target` as the track brings it to him.
void AddTrackExit(SyntheticLevel& level, const DemoFlowZone& zone, const DemoExitTarget& target);

// Chapter 4: the duelling ground leads on to chapter 5's riding foes as the
// hero beats its duellist (tools/demo/demo_duel.h); the armed boss's ground
// (chapter 4's second level, which the riding foes' track leads to) has its
// exit at the far end of the hero's road, leading on to chapter 5's second
// riding level, but shut until the boss has fallen (tools/demo/demo_boss29.h).
constexpr DemoFlowZone kChapter4Exit = {1100, 0, 60, 200};
constexpr DemoExitTarget kChapter4ExitTargets[2] = {{5, 1}, {5, 2}};
// An exit that opens once no living enemy is left on the ground: the exit,
// shut, and a watch over the square `watchHalf` either side of the level's
// centre (from 1 m below the floor to 3 m above it), which opens the exit
// and shuts itself. The watch starts shut too, so that the enemies still
// waiting for the start script do not count as gone: answers its record,
// for the start script to enable. `alsoThen` are further steps the watch
// runs as it opens the exit (a gate that opens with it).
uint16_t AddExitAfterTheFall(DemoLevel& demo, const DemoFlowZone& exit, const DemoExitTarget& target,
                             uint16_t watchHalf, std::vector<BlobStep> alsoThen = {});
// The watch's half size that takes in the whole of a 24 m ground, up to the
// walls across its ends and its corners: the watch looks for its enemies
// within the circle of its half size about the centre, which reaches the
// floor's corners (1200 x 1.414 = 1697), before it counts one inside its
// square. A smaller watch would see a foe standing at the end wall or in a
// corner as gone.
constexpr uint16_t kWholeGroundWatchHalf = 1700;
// The end of a level towards `target`, `frames` after a script enables it
// (the level going on meanwhile): answers its record, for the script.
uint16_t AddLevelEndAfter(DemoLevel& demo, const DemoExitTarget& target, uint16_t frames);
// Steps that run once, `frames` after a script enables them (the level going
// on meanwhile): answers their record, for the script.
uint16_t AddStepsAfter(DemoLevel& demo, uint16_t frames, BlobStep step, std::vector<BlobStep> alsoThen = {});
// The frames a felled boss is seen falling and lying before the narrator's
// word on the way on shows (2 s): the word's panel lies over the middle of
// the view, where the body lies.
constexpr uint16_t kFallSeenFrames = 32;
// The frames a felled enemy's fall takes to play out (2.5 s).
constexpr uint16_t kFallFrames = 40;
// A level that ends as its last enemy falls: the same watch, shut, which
// ends the level towards `target` once no living enemy is left on the
// ground and its fall has played out: answers its record, for the start
// script to enable.
uint16_t AddEndAtTheFall(DemoLevel& demo, const DemoExitTarget& target, uint16_t watchHalf);

}  // namespace tools
