// A bare game object for input tests: zero-filled as CreateGame leaves it,
// with a zeroed context, on the headless phone; g_game points at it.
#pragma once

#include <cstdlib>

#include "core/game.h"
#include "core/input_context.h"
#include "host/headless.h"

class BareGame {
 public:
  BareGame() {
    host::headless::Reset();
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    game->context = static_cast<CGameContext*>(std::calloc(1, sizeof(CGameContext)));
    game->controlScheme = 1;
    g_game = game;
    g_inputContextStandIn = InputContextStandIn{};
  }
  ~BareGame() {
    g_game = nullptr;
    g_inputContextStandIn = InputContextStandIn{};
    std::free(game->context);
    std::free(game);
  }
  BareGame(const BareGame&) = delete;
  BareGame& operator=(const BareGame&) = delete;

  CGame* game;
};
