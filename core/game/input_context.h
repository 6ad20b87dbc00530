// What the input code asks of the screen stack and the running level.
#pragma once

#include <cstdint>

// True when a screen is on top and answers IsType(type).
bool TopScreenIsType(int32_t type);
// True while the world runs a cut-scene.
bool CutSceneRunning();
// True when the world's message box has a page to show.
bool WorldHasMessagePage();

// The running game's expansion of the "^{GAME_ACTION_...}" placeholders of a
// text (ExpandActionKeys while a game runs).
const char* ExpandGameActionKeys(const char* text, int useIcons, int dropPadBits);
