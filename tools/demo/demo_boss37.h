// The riding boss in the demo set, on the second riding level (chapter 3,
// level 1): the rider starts 2.25 m short of the track's zero line and the
// boss waits 5.5 m ahead of him; the track brings it in at 1 m a frame and,
// 4.5 m from him, on his first frame, it stops him; the level's homing orbs
// are his weapon against it. Its models (the figure, its crest, its bomb,
// the orb) and the textures its set-up asks for.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_riding.h"

namespace tools {

// Where the rider starts on this level: 2.25 m short of the track's zero
// line (y 0), in the middle of his band as on every riding level. A bomb
// the boss throws is aimed to reach the place where he is in 15 frames,
// but it is gone once it passes that line; so, with the boss stopping 4.5 m
// from him and 40 cm above his road (kBoss37Y, kBoss37Z), a thrown bomb
// reaches his box on one frame only, nine frames (0.56 s) after the throw,
// at the box's front, and is gone. It strikes a rider who is still where
// it was aimed, and seldom one who keeps weaving: nine frames on, a weave
// of any pace from 0.4 to 1.2 s a side has taken him elsewhere. With the
// line just behind him the bomb reached him a whole second after the
// throw, and a weave of 0.4 to 0.5 s a side was back at that very place
// bomb after bomb. The bombs it drops in a charge end at the line too,
// before they sink to his height.
constexpr int32_t kBoss37RiderX = kRidingStartX, kBoss37RiderY = -225, kBoss37RiderZ = kRidingStartZ;
// Where the boss stands: 5.5 m ahead of the rider, 40 cm up.
constexpr int32_t kBoss37X = 0, kBoss37Y = kBoss37RiderY + 550, kBoss37Z = 40;
// Its health, which the level's start sets (the game's is 800): its bombs
// fell a rider who never steers (every one strikes him) when he has struck
// it some 1070, while one who weaves at any pace from 0.4 to 1.2 s a side
// takes at most about 15 hits (mostly from the beam) on the way to 1300,
// in one to two minutes.
constexpr int32_t kBoss37Health = 1300;
// The homing orbs the rider throws by turns.
constexpr int kBoss37Orbs = 6;

// The boss's record and the homing orbs' records.
void AddBoss37(SyntheticLevel& level);
// The boss's figure (14), crest (284) and bomb (281), and the homing orb
// (253) unless the list has it already.
void AddBoss37Models(DemoModels& models);
// The boss's look (texture 12), the textures its set-up marks used (349,
// 350 the beam, 352) and the orb's (351), each put in its place among the
// library's ids (ascending, as the library stores them) unless it is there
// already.
void AddBoss37Textures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures);

}  // namespace tools
