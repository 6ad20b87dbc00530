// The duellist's ground (chapter 6, level 1, the demo's last): the swordsman of record type 0
// waits on the hero's road, 8 m ahead of his start, under the giant's hall's
// violet dusk. The level's start script brings it into play
// (a spawned boss waits, inactive, until a script wakes it) and hands the
// hero his sword. It sees him at once, comes at him, draws its blade back
// (its wind-up, held a moment), cuts, and then stands spent, its blade
// lowered toward him: only then does his blow or his grab take; one at any other
// moment it parries and cuts back at him. He guards its cut (the shield
// held toward it) or takes it, and his blows in its openings fell it. Its
// figure (model 10) and sword (model 11) are the soldiers', but it wears a
// look of its own (a violet coat and hat, tools/demo/demo_looks.h), which the
// start script gives it; its own moves show its blade (below). Its fall ends
// the level, and the game: a zone over the whole ground, which fires when no
// living enemy is left inside it, ends the level towards the game-complete
// screen.
#pragma once

#include <cstdint>

#include "tools/character_model_writer.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_kit.h"

namespace tools {

// The chapter and level the duellist holds: after the giant's hall.
constexpr int kDuelistChapter = 6;
constexpr int kDuelistLevel = 1;
// Where it stands (level units): on the hero's road (y 0), 8 m along +x
// from his start at (-800, 0).
constexpr int32_t kDemoDuelistX = 0, kDemoDuelistY = 0;
// Where its fall leads: the chapter (255: none, the game is complete) and
// the level counted from 1.
constexpr DemoExitTarget kDuelistExitTarget = {255, 1};
// The zone that watches the ground for the duellist: the whole ground, up to
// its walls and corners, all of the floor the duellist can walk.
constexpr uint16_t kDuelistWatchHalf = kWholeGroundWatchHalf;

// Its blade (the soldiers' sword, model 11, in its sword hand on the
// figure's second bone): bright yellow, long and broad enough to read from
// the fight's camera in every build under the ground's dusk, drawn unlit as
// the duelling ground's duellist's is (BuildDuelBladeModel).
constexpr int32_t kDuelistBladeHalf = 5, kDuelistBladeLength = 110;
// Its poses: the swing of its sword arm (the figure's second bone, which
// turns about its feet; 4096 a turn, positive ahead, toward the hero), held
// within 68 degrees so that its hand stays above the ground, and the lean
// of its body. Flung back behind it, crouched toward the hero, as it winds
// up and holds (the tell: the yellow blade behind its back, from the
// wind-up's first frame); cut down ahead; lowered ahead of it, pointing at
// the hero, as it stands spent after the cut (its opening); its quick cut
// back at a parried blow; and its fall onto its back.
constexpr int16_t kDuelistBladeDrawn = -370, kDuelistBladeBack = -450;
constexpr int16_t kDuelistLeanDrawn = 150, kDuelistLeanBack = 200;
constexpr int16_t kDuelistBladeAhead = 770, kDuelistBladeCutFrom = -200;
constexpr int16_t kDuelistLeanFallen = 1000;
// Its moves' key frames: the wind-up (about 1.1 s at the game's pace, so
// that its cut lands 1.6 s or more after the tell), the strike (its cut
// lands at its frame 6), the cut back.
constexpr uint16_t kDuelistWindUpFrames = 16, kDuelistStrikeFrames = 10, kDuelistCounterFrames = 8;
// Its fall onto its back: slow enough to be seen (about 1.6 s); it then lies
// so until the level ends.
constexpr uint16_t kDuelistFallFrames = 24;
// The game draws it turned by this from its heading: its own moves turn the
// figure back so that it faces where it heads (those the soldiers share with
// it, their idle, run, turn, climb and jumps, stay as they are).
constexpr int16_t kDuelistFigureTurn = -674;

// Gives the soldiers' figure (model 10, which the duellist wears) the
// duellist's moves: their lengths, the turn that faces it where it heads,
// and its poses.
void AddDuelistPoses(CharacterModelSpec& figure);

// Adds the duellist, its start script and the watching zone that ends the
// level to the duellist's ground (other levels are left alone).
void AddDuelist(DemoLevel& demo);
// A saved game that puts Continue at the duellist's ground, at the
// difficulty given (0 easy, 1 normal).
Bytes BuildDuelistSave(int language, int difficulty = 0);

}  // namespace tools
