// What the window's input code asks of the screen stack and the running level.
#pragma once

#include <cstdint>

// True when a screen is on top and answers IsType(type).
bool TopScreenIsType(int32_t type);
// True while the world runs a cut-scene.
bool CutSceneRunning();
