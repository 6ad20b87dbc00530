// The game window's procedure: activation and focus, the few phone keys the
// game reacts to, and the stylus (frame mapping, touch controls, corner zones
// and tap picking). It runs no game logic: everything reaches the game as key
// bits or as the game's stylus fields.
#pragma once

#include <cstdint>

#include "host/host.h"

extern int32_t g_volumeKeyUp;      // 1 when the last key released was a volume key
extern uint32_t g_pickedKey;       // key bits pressed by tap picking
extern int32_t g_pickedKeyActive;  // 1 while g_pickedKey is pressed
extern uint8_t g_yesHighlighted;   // the yes/no dialog's highlight

struct FramePoint {
  int32_t x, y;
  bool inFrame;
};
// Maps a stylus position (window pixels in lParam) into the logical frame.
FramePoint MapStylus(host::LPARAM lParam);

// Tap picking at the game's touch position: presses the key of the object,
// character or control hit, and holds it until the stylus lifts.
void PickTap();
