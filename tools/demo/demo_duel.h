// The duelling ground's duellist (chapter 4, level 0, a level of its own so
// that no other fighter hears its alarm): a sword fighter of record type 21
// led by the duel controller, standing at the hero's road, 1 m off its
// middle on its +y side (the hero passes him), so that the two meet along it
// and the camera, which frames them from the road's -y side, sees them side
// by side in profile (his lean and his blade plain). Its own record's box is
// its ground, which takes in the stretch of the road from x -550 to -50, all
// of it within his 3 m reach: while the hero stays off it (at his start, x
// -800) the fighter only turns to him; once he comes onto it, it turns to
// him where it stands and opens the blade exchanges; the hero is put 1.3 m
// before him, along the road. (One that walked up to him would take a
// round way from its first heading, along +x, and come at him from beyond
// the road, where the hero hides him.) The level's start script wakes it
// (placing it as a fighter of type 21, the record's actor script giving it
// its ground) and puts it under the duel controller. Its sword (model 71) is
// a bright yellow block (below). The level ends as the hero has beaten the
// duellist in three exchanges (each won by the sword pressed while his
// blade points at the hero, after his lean back): the duel controller runs
// the duellist's linked event as it is beaten; each beat's event names the
// next beat's, and the third's ends the level, towards the riding foes'
// track. A sword pressed too soon gives him the exchange (his blade strikes
// the hero); one pressed while he stands he parries and strikes back; the
// hero's health is what bounds the exchanges he may lose.
// A wall closes the far end of the hero's road; a hero who runs past the
// duellist to it is told to go back and meet its blade.
#pragma once

#include <cstdint>

#include "tools/character_model_writer.h"
#include "tools/demo/demo_help.h"
#include "tools/demo/demo_kit.h"

namespace tools {

// The duelling ground's chapter (its level 0).
constexpr int kDuelGroundChapter = 4;
// Where the duellist stands and the half sides of its ground (level units):
// x -550 to -50, y -500 to 700.
constexpr int32_t kDemoDuellistX = -300, kDemoDuellistY = 100;
constexpr uint16_t kDemoDuelGroundHalfX = 250, kDemoDuelGroundHalfY = 600;
// The duellist's sword, as its set-up attaches it.
constexpr uint16_t kDuelSwordModelId = 71;
// The exchanges the hero must win before the level ends (each beat's event
// names the next beat's, the last ends the level).
constexpr int kDuelBeatsToWin = 3;
// The message at the road's end, kDuelGoBackText (tools/demo/demo_text_ids.h):
// a text of the ground's own bank (bank 8: the ground is the game's level 6,
// counted from 0), short lines for the panel between the touch pad and the
// buttons.
DemoText DuelGoBackMessage();

// The duellist's blade (its sword, model 71, in his sword hand, which rides
// the figure's second bone): bright yellow, so that it shows against the
// grass, the sky and the hero's grey blade. Its faces take their colour from
// a plain texture of that yellow (kDuelBladeTexture) and draw it as it is,
// without the level's light: lit, as the figures are, the evening light of
// the grounds halves every colour, and a blade 6 cm across showed a dark
// olive that players read as black (the figures keep their light).
constexpr uint32_t kDuelBladeColour = 0x40FFFF;
constexpr int32_t kDuelBladeHalf = 6, kDuelBladeLength = 120;
// His poses in the exchange (4096 a turn, negative forward): the blade's
// angle to the upright and his body's lean. Before an exchange he stands
// upright, his blade straight up (his ready stance). As the first blow comes
// (the counter window) he draws his blade back over his shoulder at once and
// leans back, and holds so for the blow's first half; then he lunges, his
// body leaning in toward the hero and his blade swung forward some 30
// degrees past the upright, its tip toward the hero's head and short of
// him, and holds so for its second half: the opening. Leaning in, his blade
// tilted toward the hero, he stands apart from his ready stance and from his
// draw-back and his reel (leaning back), and the hero, nearer the camera
// than he is, hides no part of the blade (pointed lower, it ran on behind
// the hero, and its tip showed at his back). It cuts down to his knees as
// the blow falls; the second blow comes with the blade raised before him;
// beaten, he reels back with it held out before him, short of the hero too.
// A sword pressed while he stands he parries with his blade across before
// him, and cuts. His hand, 0.9 m from his feet (the arm turns about them),
// stays above the ground at every angle (at most 68 degrees forward).
constexpr int16_t kDuelBladeComes = -250, kDuelBladePoints = -340, kDuelBladeCut = -650,
                  kDuelBladeDropped = -320, kDuelBladeParry = -400, kDuelBladeDrawnBack = 500;
constexpr int16_t kDuelLeanBack = 200, kDuelLeanIn = -150, kDuelLeanReel = 320;
// The first blow's key frames: the counter window stays open while it plays
// (about 2.4 s of the slowed game), its first half his draw-back, its second
// the opening.
constexpr uint16_t kDuelFirstBlowFrames = 18;
// The beaten duellist's dazed animation's key frames (it plays twelve
// times), and the parry's and the strike back's.
constexpr uint16_t kDuelDazedFrames = 2, kDuelParryFrames = 4, kDuelStrikeBackFrames = 4;
// Beaten the third time he stays dazed until the level has closed: he reels
// back (1 s), staggers (0.5 s) and stands dazed, his blade held out before
// him, from 1.5 s to 2.4 s after the beat; the level ends 2.5 s after the
// beat (kFallFrames), and nothing on the ground moves from then on while it
// closes. His getting up (the daze's end, eight key frames, 0.5 s) keeps
// his daze over its first key frames, up to this one, and only then stands
// him up: the level's end finds him still dazed, his bar over him, and so he
// stays to the end (standing up at once, he was caught half risen). The
// level is won by beating him, not by felling him: the results count no
// boss felled.
constexpr uint16_t kDuelStandsUpFrom = 5;
// Where the hero stands in the exchange (the fighter's marker 16): 1.7 m
// before him, beyond the tip of his pointing blade (2.1 m from his feet along
// it, 1.1 m ahead of them) and within the 2 m his blows reach.
constexpr int16_t kDuelHeroBefore = 170;
// The hero's cut as he answers an exchange (his answer and his cut): he
// leans back 15 degrees, his sword over his shoulder, and lunges in to lean
// 26 degrees toward the duellist over its first key frames, his sword in his
// hand tilting with him, and holds so to the animation's end (the
// animations keep their lengths).
constexpr int16_t kDuelHeroLeanBack = 170, kDuelHeroLeanIn = -300;
constexpr uint16_t kDuelHeroSwingFrames = 3;
// Gives the figures' model (model 0, which the duellist shares with the
// hero) the duellist's exchange: his blade raised, cut and lowered, his body
// leaning into the cut and reeling back when beaten.
void AddDuelPoses(CharacterModelSpec& figure);

// Adds the duellist, its ground, the start script that wakes it and the
// message at the road's end to the duelling ground (other levels are left
// alone).
void AddDuel(DemoLevel& demo);
// The duellist's sword.
void AddDuelModels(DemoModels& models);
// A duellist's blade: a block `halfSide` each side of its axis and `length`
// long, of the blades' texture, unlit (the duelling ground's and the last
// level's duellists carry one each).
Bytes BuildDuelBladeModel(int32_t halfSide, int32_t length);
// A saved game that puts Continue at the duelling ground, with the given
// language chosen, at the difficulty given (0 easy, 1 normal).
Bytes BuildDuelGroundSave(int language, int difficulty = 0);

}  // namespace tools
