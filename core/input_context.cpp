#include "core/input_context.h"

#include "core/game.h"

InputContextStandIn g_inputContextStandIn;

// Stand-in: answers from g_inputContextStandIn; lacks the screen stack's IsType.
bool TopScreenIsType(int32_t type) {
  return g_game != nullptr && g_inputContextStandIn.topScreenType != 0 && g_inputContextStandIn.topScreenType == type;
}

// Stand-in: lacks the world's cut-scene flag.
bool CutSceneRunning() { return g_game != nullptr && g_inputContextStandIn.cutScene; }

// Stand-in: lacks CWorld::HasMessagePage.
bool WorldHasMessagePage() { return g_inputContextStandIn.messagePage; }

// Stand-in until the game object's own file is in: the process-wide pointer.
__attribute__((weak)) CGame* g_game = nullptr;
