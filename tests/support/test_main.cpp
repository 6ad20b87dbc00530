// The start of the game's test programs: the game's layers are linked as a
// program's start links them, then the tests run.
#include <gtest/gtest.h>

#include "core/game/game.h"

int main(int argc, char** argv) {
  LinkLayersToGame();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
