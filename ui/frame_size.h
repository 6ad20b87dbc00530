// The frame's size as the window shows it: where the screens put their soft
// keys' touch zones and what the window procedure tests stylus points
// against. The build's frame size at start.
#pragma once

#include <cstdint>

extern int32_t g_frameWidth;
extern int32_t g_frameHeight;
