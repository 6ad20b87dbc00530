// What the window's input code asks of the screen stack and the running level,
// for a game that may not exist yet: false without one.
#pragma once

#include <cstdint>

// True when a screen is on top and answers IsType(type) (CGame::TopScreenIs).
bool TopScreenIsType(int32_t type);
// True while the world runs a cut-scene (CGame::InCutScene).
bool CutSceneRunning();
