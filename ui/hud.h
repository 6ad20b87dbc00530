// Pieces of the HUD overlay that screens share (the overlay itself is a part
// of the game object, ui/hud.cpp).
#pragma once

#include <cstdint>

class CUiGame;
class CSprite;

// The two colours of the banner and page bands.
constexpr uint32_t kBandLight = 0x05DCF6;
constexpr uint32_t kBandDark = 0x037582;

// A line 1 pixel high across the whole frame.
void DrawBandLine(CUiGame* game, uint32_t colour, int32_t y);
// Sprite bank k of the game, or null while it is not loaded.
CSprite* GameBank(const CUiGame* game, int k);
