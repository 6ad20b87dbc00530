// A fighter's eyes: what a player sees of a fight in a shot of the phone's
// screen. The hero is the one figure in red; each foe wears a colour of its
// own (the captain a purple tabard, the champion lime armour,
// tools/demo/demo_looks.cpp; the duellist, the one soldier on its ground,
// the soldiers' grey mail); the captain's stone is the only pale
// sandstone; the bars are orange. From
// these the eyes tell where the hero and his foe stand (and so how far
// apart, measured by the hero's own height), how the foe's body leans (his
// wind-up, his stagger), whether the stone hangs over the hero, and how
// long the foe's bar is. Nothing here knows the level: it reads pixels.
#pragma once

#include "tests/pilot/screen.h"

namespace pilot {

// A figure seen by its colour: its extent in the view and its size.
struct Figure {
  bool seen = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  int count = 0;
  int Centre() const { return (left + right) / 2; }
  int Height() const { return bottom - top + 1; }
};

// The colours the eyes know.
bool HeroRed(int r, int g, int b);
bool CaptainPurple(int r, int g, int b);
bool ChampionLime(int r, int g, int b);
bool DuellistViolet(int r, int g, int b);
bool GiantMagenta(int r, int g, int b);
bool LadyViolet(int r, int g, int b);
bool Sandstone(int r, int g, int b);
bool BarOrange(int r, int g, int b);
// The riding beasts' crimson: red well above blue, blue above green (the
// rider's red has no blue, his purple more blue than red).
bool RidingBeastCrimson(int r, int g, int b);

// Where the fight shows: the 3D view (the portrait build's panel below it
// left out).
Region FightRegion(const View& view, const Build& build);

// The hero: the largest patch of his red (his tunic and sleeves), of some
// size.
Figure SeeHero(const View& view, const Build& build);

// The rider: the largest patch of his red, of some size, leaving out a
// riding beast's crimson (whose darker shades are as red as his).
Figure SeeRider(const View& view, const Build& build);

// A foe by its colour: the largest patch of it, of some size; where it
// stands (the middle of the patch's bottom third, at his hips, which his
// leans hardly move) and its lean: how far (in pixels, along the view's x)
// the top third of the patch lies from its bottom third, positive toward
// the view's right.
struct FoeSight {
  Figure figure;
  int place = 0;
  int lean = 0;
};
FoeSight SeeFoe(const View& view, const Build& build, bool (*colour)(int, int, int));

// The captain's stone: the largest patch of sandstone, of some size.
Figure SeeStone(const View& view, const Build& build);
// Whether a stone hangs over the hero: its middle within two widths of his
// tunic of his, above his head and less than three tunics' heights above it.
bool Over(const Figure& stone, const Figure& hero);

// The length of the longest run of the bars' orange in the rows from `top`
// to `bottom` (inclusive) of the view: a boss bar's length, 0 when none.
int SeeBar(const View& view, int top, int bottom);

// Whether the banner that names whom the player leads shows: a band's cyan
// line across most of the view in its top three tenths.
bool BannerShows(const View& view);
// Whether the banner that names whom the player leads asks for its tap: a
// band's cyan line across most of the view in its top three tenths, and the
// white of its "tap to go on" in the middle of the rows from `top` to
// `bottom` (inclusive).
bool BannerAsks(const View& view, int top, int bottom);

// Whether a message shows in its band (a narrator's or a speaker's, which
// says what to do): the band's bottom cyan line across most of the view in
// its lowest two fifths.
bool MessageShows(const View& view);
// Where a message's words show: the box round the pale cream of its letters
// (with their black edge) between its band's lines, in the view's lowest
// two fifths and the rows above them to the band's top line; an empty
// region (x1 <= x0) when no message shows.
Region MessageWords(const View& view);
// How many pixels of `colour` in the 3D view lie inside `words` and how
// many outside it.
struct Cover {
  int inside = 0, outside = 0;
};
Cover CoveredBy(const View& view, const Build& build, const Region& words, bool (*colour)(int, int, int));

// How many pixels of the game's prompt (its white frame and icon) show over
// a foe: from its top up by its height, from its left to its right widened
// by its height each side.
int PromptOver(const View& view, const Figure& foe);

}  // namespace pilot
