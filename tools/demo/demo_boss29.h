// The armed boss's ground (chapter 4, level 1, after the riding foes' track):
// the boss of record type 29 stands 10 m along the hero's road, its second
// weapon in hand, and the level's start script brings it into play. It walks
// up to the hero, throws its returning weapon from afar and strikes close
// by; while armed it parries his blows from the front, so he strips it of
// that weapon by grabbing it, then brings it down, and its killing blow is
// turned into its grab of him, from which he mashes free. The ground's exit,
// at the far end of his road, stays shut until the boss has fallen. Its
// figure (model 12) is a copy of the hero's whose throws last long enough to
// let the weapon go (frame 9); its second weapon (model 18) and the weapon it
// throws (model 19) are blocks.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// Its figure, its second weapon and the weapon it throws.
constexpr uint16_t kBoss29ModelId = 12;
constexpr uint16_t kBoss29SecondWeaponModelId = 18;
constexpr uint16_t kBoss29ThrownWeaponModelId = 19;

// The level: chapter 4, level 1.
constexpr int kBoss29Chapter = 4;
constexpr int kBoss29Level = 1;
// Where it stands (level units): 10 m along the hero's road from his start
// at (-800, 0).
constexpr int32_t kDemoBoss29X = 200, kDemoBoss29Y = 0;
// Its health as the start script sets it: each grab of the hero's takes 30,
// so that two fell it (the first strips its second weapon); his blows take
// 20 each, and the one that would fell it is turned into its grab of him.
// The game's 800 would take forty blows.
constexpr uint16_t kDemoBoss29Health = 60;
// Key frames of its two throws: frame 9, which lets the weapon go, shows
// before they end.
constexpr uint16_t kBoss29ThrowFrames = 14;
// Key frames of its wind-up (animation 28) and its strike (22, which lands
// at frame 5): the wind-up is long enough to be seen coming (1 s) and the
// strike stands on after its blow (frames 5 to 13), the moment in which the
// hero's blow staggers it. With the figure's eight of each it struck every
// 1.4 s, 30 a time: the hero's 300 lasted 13 s.
constexpr uint16_t kBoss29WindUpFrames = 16;
constexpr uint16_t kBoss29StrikeFrames = 14;
// Its fall onto its back (animation 10 as it collapses, 11 as it lies
// felled): long enough to be seen before it is gone.
constexpr uint16_t kBoss29CollapseFrames = 12;
constexpr uint16_t kBoss29DefeatedFrames = 16;

// Adds the boss's record, the start script that brings it in, the shut exit
// and the watch over the ground that opens it once no living enemy stands
// there, to
// chapter 4's level 1 (other levels are left alone).
void AddBoss29(DemoLevel& demo);
// Its figure (model 12): the hero's build in its own body, facing the way
// the game draws it, each of its moves a pose of its own.
CharacterModelSpec Boss29Figure();
// Its figure and its two weapons.
void AddBoss29Models(DemoModels& models);
// A "data.sav" like the demo's, but saved at the armed boss's ground, at
// the difficulty given (0 easy, 1 normal).
Bytes BuildBoss29Save(int language, int difficulty = 0);

}  // namespace tools
