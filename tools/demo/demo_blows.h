// The hero's ordinary blows as his figure (model 0) plays them: the three
// blows of the sword button's chain (animations 90, 91 and 92) and the spin
// (177). His sword hand rides the figure's second bone, which turns about
// his feet, not his shoulder (the duellist who shares the figure swings his
// blade about it): swung on its own it took his sword hand away from his
// arm and down to his knees, where a player did not see the cut land. So
// each blow is a lunge of his whole body, his arm and the sword in his hand
// turning with it: he leans back, his sword over his shoulder, then leans in
// toward his foe by the frame on which the blow strikes, holds so a while
// and straightens up by the blow's end, so that his way back to his guard
// (205, 206 and 93, which are also moves he plays when struck) starts
// upright. His sword stays in his hand before him, from his belt up to his
// shoulder as his body stands, through the cut. The soldiers' figure plays
// the same blows (a paired move's attacker plays them) and lunges alike.
#pragma once

#include <cstdint>

#include "tools/character_model_writer.h"

namespace tools {

// His lean (4096 a turn, negative forward) as a blow begins, his sword over
// his shoulder (15 degrees back), and as it strikes (26 degrees in).
constexpr int16_t kBlowLeanBack = 170, kBlowLeanIn = -300;

// Gives a figure of the hero's skeleton his blows' lunges in place of his
// sword arm's swing; the animations keep their lengths.
void AddHeroBlowPoses(CharacterModelSpec& figure);

}  // namespace tools
