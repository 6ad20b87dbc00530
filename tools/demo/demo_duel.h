// The duelling ground's duellist (chapter 4, level 0, a level of its own so
// that no other fighter hears its alarm): a sword fighter of record type 21
// led by the duel controller, standing 5 m off the hero's road on its +y
// side, beyond the road as the camera sees it (the camera frames the two
// from the -y side: there, nearer the eye than the hero, the duellist would
// fall below the picture). Its own record's box is its ground, which takes
// in the stretch of the road from x -600 to 0: while the hero stays off it (at his start, x -800) the
// fighter only turns to him; once he comes onto it, it walks up to him and,
// within 2 m, opens the blade exchange. The level's start script wakes it
// (placing it as a fighter of type 21, the record's actor script giving it
// its ground) and puts it under the duel controller. Its sword (model 71) is
// a bright yellow block (below). The level ends as the hero beats the duellist in an exchange
// (the sword pressed while its blade comes, the game slowed): the duel
// controller runs the duellist's linked event as it is beaten, and the event
// the start script gave it ends the level, towards the riding foes' track.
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
// x -600 to 0, y -100 to 1100.
constexpr int32_t kDemoDuellistX = -300, kDemoDuellistY = 500;
constexpr uint16_t kDemoDuelGroundHalfX = 300, kDemoDuelGroundHalfY = 600;
// The duellist's sword, as its set-up attaches it.
constexpr uint16_t kDuelSwordModelId = 71;
// The exchanges the hero must win before the level ends (each beat's event
// names the next beat's, the last ends the level).
constexpr int kDuelBeatsToWin = 1;
// The message at the road's end, kDuelGoBackText (tools/demo/demo_text_ids.h):
// a text of the ground's own bank (bank 8: the ground is the game's level 6,
// counted from 0), short lines for the panel between the touch pad and the
// buttons.
DemoText DuelGoBackMessage();

// The duellist's blade (its sword, model 71, in his sword hand, which rides
// the figure's second bone): bright yellow, so that it shows against the
// grass, the sky and the hero's grey blade. It is drawn over the demo's grey
// texture, which the writers turn into a texture of its yellow hue under a
// grey light, so that every build draws it yellow: his look's texture is an
// atlas of his own colours (his dark hose, his sash), which a yellow light
// only darkens, and which the build that lights by the green level alone
// draws as they are.
constexpr uint32_t kDuelBladeColour = 0x40FFFF;
// His poses in the exchange (4096 a turn, negative forward): the blade's
// angle to the upright and his body's lean. As a blow comes (the counter
// window) he leans back and points his blade at the hero, tip at head
// height; it cuts down to his knees as the blow falls; beaten, he reels back
// with it hanging before him. His hand, 0.9 m above his feet, stays above
// the ground at every angle (at most 68 degrees).
constexpr int16_t kDuelBladeComes = -250, kDuelBladeCut = -650, kDuelBladeDropped = -560;
constexpr int16_t kDuelLeanBack = 200, kDuelLeanIn = -150, kDuelLeanReel = 320;
// The first blow's key frames: the counter window stays open while it plays
// (about 1.5 s of the slowed game).
constexpr uint16_t kDuelFirstBlowFrames = 12;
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
// A saved game that puts Continue at the duelling ground, with the given
// language chosen, at the difficulty given (0 easy, 1 normal).
Bytes BuildDuelGroundSave(int language, int difficulty = 0);

}  // namespace tools
