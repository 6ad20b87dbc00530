// Sprite banks of solid blocks for screen tests: each frame (and module) is
// one square of its own palette colour, so a pixel tells which frame of which
// bank was drawn there.
#pragma once

#include <cstdint>

#include "tests/support/data_folder.h"
#include "tools/sprite_bank_writer.h"

class CGame;
class CSprite;

// `frames` frames; frame f is module f, a size x size block of TestPalette
// index firstColour + f, placed with its top left corner at (dx, dy) from the
// drawing point.
tools::SpriteBank SolidBank(int frames, int firstColour, int size, int dx = 0, int dy = 0);

// Loads the bank as the game's bank k (the bank array is made when missing).
CSprite* InstallBank(CGame* game, const TestDataFolder& folder, int k, const tools::SpriteBank& bank);
