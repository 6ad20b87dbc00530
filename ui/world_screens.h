// The front end's screens that the world puts on the stack when a level ends
// or a chest opens; the game object installs them in the world.
#pragma once

#include "world/update_seams.h"

extern const CWorldScreenMakers kFrontEndWorldScreens;
