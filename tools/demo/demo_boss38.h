// The giant's hall (chapter 6, level 0): the boss of record type 38 with the
// Lady and a boss trap. The giant stands on the hero's road (along +x from
// his start), between the two spots its record links to (its segment),
// turned towards the first, that is towards the hero. It throws its boulder
// at him from afar and strikes him from close by; after a strike it stands
// stunned and the hero can jump from a stone table onto its shoulders,
// seize its grab point and wrestle it (the sword button, which the prompt
// over the giant shows tapped); waited out, the stun ends and the giant
// throws him off along his road onto the second table beyond it, from which
// he can leap back. A wall closes each end of the hall. The trap lies in the Lady's yard beside the road:
// while the hero wrestles the giant, control passes to her, and the stone she casts along her aim springs the
// trap, which hurts the giant and lets it recover; control then comes back to the hero, whose blows fell it.
// The level's start script brings the giant in, a lesser one than the game's. The hall leads on to the
// duellist's ground, the demo's last level.
#pragma once

#include <cstdint>

#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_help.h"
#include "tools/demo/demo_kit.h"

namespace tools {

constexpr int kBoss38Chapter = 6;
// The giant's figure (drawn at twice a man's size), the club in its hand
// and the boulder it throws.
constexpr uint16_t kBoss38ModelId = 16;
constexpr uint16_t kBoss38ClubModelId = 271;
constexpr uint16_t kBoss38BoulderModelId = 270;
// The trap and the stone the Lady casts into it.
constexpr uint16_t kBoss38TrapModelId = 883;
constexpr uint16_t kBoss38StoneModelId = 884;

// Where the giant stands (level units): 10 m along the hero's road from his
// start at (-800, 0); the two ends of its segment, the first towards the
// hero, each short of a stone table.
constexpr int32_t kDemoBoss38X = 200, kDemoBoss38Y = 0;
constexpr int32_t kDemoBoss38Segment[2][3] = {{60, 0, 0}, {400, 0, 0}};
// The stone table on the road before it (x -320 to -40, 1.4 m high), the
// hero's way onto its shoulders. Up against its side climbs it and leaves
// him standing 1.1 m past its side (x -210); from there a jump while the
// giant stands stunned comes down on its shoulders, 4.1 m on.
constexpr int32_t kDemoBoss38TableMinX = -320, kDemoBoss38TableMaxX = -40, kDemoBoss38TableHalfY = 100;
constexpr int32_t kDemoBoss38TableHeight = 140;
// A second table as far beyond the giant (x 490 to 770): the hero it throws
// off its shoulders along his road comes down on it (or against its side,
// where up climbs it), and from it, turned back towards the giant (a touch
// of left), a jump while it stands stunned comes down on its shoulders
// again, 4.1 m on. Past the giant's fall he climbs it on his way to the
// exit.
constexpr int32_t kDemoBoss38FarTableMinX = 490, kDemoBoss38FarTableMaxX = 770;
// Its health as the start script sets it: the trap takes a third and one
// (21), then two of the hero's blows (20 each), each in a stun of its own,
// fell it, where the game's 1200 would take some forty.
constexpr uint16_t kDemoBoss38Health = 60;
// Key frames of its fall (animation 7): down onto its back in the first 14,
// then lying where it fell to the end (ten seconds in all).
constexpr uint16_t kBoss38DownFrames = 14;
constexpr uint16_t kBoss38DyingFrames = 160;

// The Lady's yard beside the road: her start, the stone at her feet and the
// trap 5 m along +x from her, on the line of her cast (its stand lifts it
// to the height of her hand).
constexpr int32_t kDemoBoss38LadyX = -500, kDemoBoss38LadyY = 600;
constexpr int32_t kDemoBoss38StoneX = -500, kDemoBoss38StoneY = 700;
constexpr int32_t kDemoBoss38TrapX = 0, kDemoBoss38TrapY = 600, kDemoBoss38TrapZ = 80;

// The hall's exit at the far end of the hero's road, past the giant, shut
// until it has fallen; it leads to the duellist's ground (chapter 6's second
// level, counted from 1). The watch for its fall covers the hall.
constexpr DemoFlowZone kBoss38Exit = {1100, 0, 60, 200};
constexpr DemoExitTarget kBoss38ExitTarget = {6, 2};
constexpr uint16_t kBoss38WatchHalf = 1150;

// The message that tells the player, as control passes to the Lady, what
// her turn asks, kBoss38LadyTurnText (tools/demo/demo_text_ids.h): a text of
// the hall's own bank (bank 12: the hall is the game's level 10, counted
// from 0). Its lines are short: the message panel lies between the touch pad
// and the buttons.
DemoText Boss38LadyTurnMessage();
// The narrator's word at the giant's fall: where the way on is
// (kBoss38FallText, the hall's bank too).
DemoText Boss38FallMessage();

// Adds the giant, its segment, the Lady, the trap, the stone, the exit and
// the start script to the hall (other levels are left alone).
void AddBoss38(DemoLevel& demo);
// The hall's camera: the fight's (AddFightCamera, tools/demo/demo_kit.h),
// which from the hall's start frames the giant, 10 m along the road, beside
// the hero.
void AddBoss38Camera(DemoLevel& demo);
// The giant's figure, club and boulder, the trap and the stone.
void AddBoss38Models(DemoModels& models);
// A "data.sav" like the demo's, but saved at the giant's hall, at the
// difficulty given (0 easy, 1 normal).
Bytes BuildBoss38Save(int language, int difficulty = 0);

}  // namespace tools
