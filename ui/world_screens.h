// The front end's screens that the world puts on the stack when a level ends
// or a chest opens; the game object installs them in the world.
#pragma once

#include "world/world_screen_makers.h"

extern const CWorldScreenMakers kFrontEndWorldScreens;
