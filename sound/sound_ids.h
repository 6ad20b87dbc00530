// The game's named sounds: entries of "sounds.bar" that the game calls by
// name wherever it plays them. Sounds a single character or object plays
// keep their own names beside it.
#pragma once

#include <cstdint>

// The index of an entry of "sounds.bar"; negative ids play nothing.
using SoundId = int32_t;

constexpr SoundId SFX_JUMP = 13;
constexpr SoundId SFX_LAND = 14;
constexpr SoundId SFX_MENU_MOVE = 17;
constexpr SoundId SFX_DEATH = 21;
constexpr SoundId SFX_HURT = 22;
constexpr SoundId SFX_STONE_SPIKES = 30;
constexpr SoundId SFX_MENU_SELECT = 33;
