// The armed boss's ground (chapter 4, level 1, after the riding foes' track):
// the boss of record type 29 stands 10 m along the hero's road, its second
// weapon in hand, and the level's start script brings it into play. It walks
// up to the hero, throws its returning weapon from afar and strikes close
// by; while armed it parries his blows from the front, and none of them
// takes its health. It winds up once he has stood before it a while: it rears
// back, and in the second half of its wind-up he can take hold of it; the
// first hold strips its second weapon, the second fells it. A grab at any
// other moment it turns against him: it throws him off, hurt. The ground's exit,
// at the far end of his road, stays shut until the boss has fallen. Its
// figure (model 12) is a copy of the hero's whose throws last long enough to
// let the weapon go (frame 9); its second weapon (model 18) and the weapon it
// throws (model 19) are blocks.
#pragma once

#include <cstdint>

#include "tools/demo/demo_help.h"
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
// Its health as the start script sets it: each of the hero's holds takes 30,
// so that two fell it (the first strips its second weapon); his blows take
// none of it.
constexpr uint16_t kDemoBoss29Health = 60;
// Key frames of its two throws: frame 9, which lets the weapon go, shows
// before they end.
constexpr uint16_t kBoss29ThrowFrames = 14;
// Key frames of its wind-up (animation 28) and its strike (22, which lands
// at frame 5). The wind-up is the moment to take hold of it: it rears back
// at once as it begins (the warning), and from its key frame 12 (0.8 s on)
// to its end (1.6 s) it lets itself be taken hold of; a grab before that is
// turned against the hero. The strike stands on after its blow (frames 5 to
// 13), the moment in which the hero's blow staggers it.
constexpr uint16_t kBoss29WindUpFrames = 24;
constexpr uint16_t kBoss29StrikeFrames = 14;
// Its fall onto its back (animation 10 as it collapses, 11 as it is
// felled): it goes down in the fall's first 12 key frames (0.75 s) and then
// lies where it fell, in sight, for ten seconds, time for the hero to run
// from anywhere on the ground to the exit, before it is gone.
constexpr uint16_t kBoss29CollapseFrames = 12;
constexpr uint16_t kBoss29DownFrames = 12;
constexpr uint16_t kBoss29DefeatedFrames = 160;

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
// The narrator's word at its fall: where the way on is (kBoss29FallText).
DemoText Boss29FallMessage();
// A "data.sav" like the demo's, but saved at the armed boss's ground, at
// the difficulty given (0 easy, 1 normal).
Bytes BuildBoss29Save(int language, int difficulty = 0);

}  // namespace tools
