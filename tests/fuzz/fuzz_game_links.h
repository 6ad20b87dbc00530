// Included once by each fuzz target that runs code of the game object: the
// fuzzer's start links the game's layers, as a program's start links them.
#pragma once

#include "core/game/game.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  LinkLayersToGame();
  return 0;
}
