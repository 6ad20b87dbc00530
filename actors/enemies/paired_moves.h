// The paired moves of melee between the hero and an enemy. Each move has a
// kind (0 to 19) that both partners store; the attacker plays its side of the
// move and the struck one the other. An enemy that starts a move plays the
// attacker's side and the hero the victim's, or his guard's when he stands on
// guard; a blow he blocks at the strike plays his block. When the hero
// counters, the roles swap. Sequences are four animation ids played one after
// another, -1 ending the list (an empty sequence starts nothing).
#pragma once

#include <cstdint>

constexpr int32_t kPairedMoveKinds = 20;

using PairedSequence = int32_t[4];

// What the attacker plays, by move kind.
inline constexpr PairedSequence kAttackerSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},   {90, 205, -1, -1},   {91, 206, -1, -1},  {92, 93, -1, -1},   {177, -1, -1, -1},
    {-1, -1, -1, -1},   {238, 239, -1, -1},  {241, 278, -1, -1}, {240, 280, -1, -1}, {324, 325, -1, -1},
    {229, 302, -1, -1}, {258, -1, -1, -1},   {284, 285, -1, -1}, {288, 289, -1, -1}, {291, 292, -1, -1},
    {243, -1, -1, -1},  {361, 362, 363, -1}, {445, 446, -1, -1}, {450, -1, -1, -1},  {451, 452, -1, -1},
};

// What the struck one plays.
inline constexpr PairedSequence kVictimSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},   {201, 202, -1, -1},  {202, 203, 204, -1}, {204, 205, 206, -1}, {247, 259, -1, -1},
    {248, 249, -1, -1}, {202, 203, 282, -1}, {242, 279, -1, -1},  {282, 250, 281, -1}, {249, 433, -1, -1},
    {228, 233, -1, -1}, {257, -1, -1, -1},   {286, 287, -1, -1},  {277, 290, -1, -1},  {277, 293, -1, -1},
    {246, -1, -1, -1},  {-1, -1, -1, -1},    {447, 448, -1, -1},  {449, -1, -1, -1},   {453, 454, -1, -1},
};

// What the hero plays when the move finds him on guard.
inline constexpr PairedSequence kHeroGuardSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},   {195, 196, -1, -1},  {196, 197, 198, -1}, {198, 217, 218, -1}, {247, 259, -1, -1},
    {248, 249, -1, -1}, {196, 197, 198, -1}, {-1, -1, -1, -1},    {-1, -1, -1, -1},    {-1, -1, -1, -1},
    {-1, -1, -1, -1},   {-1, -1, -1, -1},    {-1, -1, -1, -1},    {447, -1, -1, -1},   {-1, -1, -1, -1},
    {-1, -1, -1, -1},   {-1, -1, -1, -1},    {-1, -1, -1, -1},    {-1, -1, -1, -1},    {-1, -1, -1, -1},
};

// What the hero plays when he blocks the blow at the strike.
inline constexpr PairedSequence kHeroBlockSequences[kPairedMoveKinds] = {
    {-1, -1, -1, -1},  {196, -1, -1, -1}, {198, -1, -1, -1}, {-1, -1, -1, -1}, {259, -1, -1, -1},
    {249, -1, -1, -1}, {198, -1, -1, -1}, {-1, -1, -1, -1},  {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {-1, -1, -1, -1},  {-1, -1, -1, -1},  {-1, -1, -1, -1},  {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {-1, -1, -1, -1},  {-1, -1, -1, -1},  {-1, -1, -1, -1},  {-1, -1, -1, -1}, {-1, -1, -1, -1},
};

// The health the blow of each kind takes from the hero.
inline constexpr int32_t kMoveDamage[kPairedMoveKinds] = {0,  10, 10,  15,  30,  50,  50, 50, 50, 0,
                                                          60, 60, 300, 300, 300, 300, 0,  15, 0,  60};

// The animation the hero falls with when the blow of each kind fells him.
inline constexpr int32_t kHeroKnockoutAnimations[kPairedMoveKinds] = {
    0, 207, 208, 207, 207, 208, 208, 279, 281, 433, 207, 257, 287, 290, 293, 303, 0, 448, 0, 454};

// The row of a move kind; kinds outside the tables read row 0 (no move).
inline int32_t PairedRow(int32_t kind) {
  return kind >= 0 && kind < kPairedMoveKinds ? kind : 0;
}
