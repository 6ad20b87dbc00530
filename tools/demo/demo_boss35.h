// The guard post's captain: the boss of record type 35 in the guard post's
// second level (chapter 2, level 1), the captain's yard. The level's start
// script brings him into play (a spawned boss waits, inactive, until a
// script wakes it); he stands in the middle of the yard, on the hero's road
// (along +x from his start), and fights him there: his stone called down
// on the hero, then his charge and his blow, his weapon thrown to the end of
// his line and his return where it lands. A wall closes each end of the
// yard; the far one has a gate, which sinks once he has fallen, and the
// exit lies in it. His figure (model 9) carries every animation he plays,
// each its own pose that a player reads (his wind-up, his call, his
// stagger), its boxes of his own colours; his weapon (model 25) a halberd,
// and his stone (model 257) a pale block that hangs over the hero above a
// dark shadow, drops and rises.
#pragma once

#include <cstdint>

#include "tools/demo/demo_help.h"
#include "tools/demo/demo_kit.h"

namespace tools {

// The captain's figure, his weapon and his crusher.
constexpr uint16_t kBoss35ModelId = 9;
constexpr uint16_t kBoss35WeaponModelId = 25;
constexpr uint16_t kBoss35CrusherModelId = 257;

// Where he stands (level units): 7 m along the hero's road from his start
// at (-500, 0), in the middle of the yard's four pillars. His line runs
// along the road from 550 before him to 240 beyond (x -350 to 440), a post
// marking each end.
constexpr int32_t kDemoBoss35X = 200, kDemoBoss35Y = 0;
constexpr int32_t kDemoCaptainsYardStartX = -500;
// The yard's guard keeps to the square within its four pillars (14 m by
// 18 m about the yard's centre): he walks out of it no further.
constexpr int32_t kDemoCaptainsYardX = 0, kDemoCaptainsYardY = 0;
constexpr uint16_t kDemoCaptainsYardHalfX = 700, kDemoCaptainsYardHalfY = 900;
// His health as the yard's start script sets it: six of the hero's blows
// (20 each) fell him, where the game's 800 would take forty, so that the
// demo's road through the fight stays short.
constexpr uint16_t kDemoBoss35Health = 120;

// The far wall, across the road at the end of the yard's floor, and its
// gate: the gap in it across the road (3 m wide), shut by a grille that
// sinks into the ground once he has fallen (5 cm a frame). The floor goes on
// beyond it to a last wall; the exit lies just past the gate.
constexpr int32_t kDemoYardGateX = 1200;
constexpr int32_t kDemoYardGateHalf = 150;
constexpr int32_t kDemoYardGateHeight = 300;
constexpr uint16_t kDemoYardGateGroup = 35;

// His animations' lengths, in key frames (one a frame, 62 ms): the ones
// that decide when a player can reach him and strike. His wind-up before a
// charge (1.75 s; a blow in it he turns aside and strikes back) gives the
// hero time to raise his shield; his call of the stone (1.9 s; a blow in it
// too is turned aside) stands him still while the hero runs out from under
// it to him, and then he gets his breath for the game's 30 frames (1.9 s,
// blows land: one, and one more while he is dazed by it), as the stone
// falls (3 s after the call, and the nine frames of its drop) on whoever
// stayed under it; the stagger of a blow met by the shield, his
// reappearing and his fall each read plainly. Felled, he lies on his back
// where he fell for ten seconds (his last animation's length), time for
// the hero to run on through the gate past him, before he leaves the yard.
constexpr uint16_t kBoss35WindUpFrames = 28;
constexpr uint16_t kBoss35SummonFrames = 30;
constexpr uint16_t kBoss35MissedFrames = 10;
constexpr uint16_t kBoss35HitFrames = 8;
constexpr uint16_t kBoss35ThrowFrames = 10;
constexpr uint16_t kBoss35ReappearFrames = 12;
constexpr uint16_t kBoss35DyingFrames = 10;
constexpr uint16_t kBoss35DeadFrames = 160;

// The narrator's word at his fall, kBoss35GateOpenText
// (tools/demo/demo_text_ids.h): where the way out is. It shows as the gate
// opens and closes as the hero comes within 3 m of the gate. (A level's
// messages are those of its text bank, two past its place among the
// chapters' levels counted chapter by chapter from 0: the yard, chapter 2's
// second level, reads bank 5.)
DemoText Boss35GateOpenMessage();

// The yard's gold gate across the road at `x`: its two posts 3 m apart,
// taller than a wall, either side of the road, and the lintel on them (no
// wall, no grille): the way on, plain from across a ground.
constexpr int32_t kDemoGoldGatePostHalf = 25;  // its posts' half thickness
void AddGoldGate(DemoLevel& demo, int32_t x);
// Adds the captain's record, the yard's far wall with its gate, the exit
// shut until he has fallen and the start script that brings him in to the
// guard post's level 1 (other levels are left alone).
void AddBoss35(DemoLevel& demo);
// The camera over the captain's yard: a zone over the whole level, added after
// the level's own camera zone so that its framing is the one taken.
void AddBoss35Camera(DemoLevel& demo);
// His figure, his weapon, his crusher and the far wall's pieces.
void AddBoss35Models(DemoModels& models);
// A "data.sav" like the demo's, but saved at the captain's yard, at the
// difficulty given (0 easy, 1 normal).
Bytes BuildBoss35Save(int language, int difficulty = 0);

}  // namespace tools
