// The riding boss in the demo set: it waits 8 m ahead of the rider's start
// on the second riding level (chapter 3, level 1); the track brings it in
// at 1 m a frame and, 7 m from him, on his first frame, it stops him; the level's homing orbs are his weapon
// against it. Its models (the figure, its crest, its bomb, the orb) and the textures its set-up asks for.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/bar_writer.h"
#include "tools/demo/demo_kit.h"

namespace tools {

// Where the boss stands.
constexpr int32_t kBoss37X = 0, kBoss37Y = 800, kBoss37Z = 0;
// Its health, which the level's start sets (the game's is 800): 75 orbs
// fell it, about a minute of weaving under it, while a rider who never
// steers falls before it.
constexpr int32_t kBoss37Health = 750;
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
