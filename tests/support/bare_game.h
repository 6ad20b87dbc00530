// A bare game object for input tests: zero-filled as CreateGame leaves it,
// with a zeroed context, a stand-in world and a one-screen stack, on the
// headless phone; g_game points at it.
#pragma once

#include <cstdlib>

#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "ui/screen.h"
#include "world/world.h"

// A screen that answers IsType for one type.
class TypedScreen : public CScreen {
 public:
  int32_t IsType(int32_t t) override { return t == type ? 1 : 0; }
  void Update() override {}
  int32_t type = 0;
};

class BareGame {
 public:
  BareGame() {
    host::headless::Reset();
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    game->context = static_cast<CGameContext*>(std::calloc(1, sizeof(CGameContext)));
    game->controlScheme = 1;
    game->topScreen = -1;
    game->world = GameNew<CWorld>();
    g_game = game;
  }
  ~BareGame() {
    // What a test's level reads left behind: the chapters' records and the
    // world's level data.
    for (CChapterData*& data : game->chapterData) {
      if (data != nullptr) data->Free();
      GameDelete(data);
      data = nullptr;
    }
    game->world->Destroy();
    CDataStream::FreeSharedBuffers();  // the context's, made by the first stream opened
    g_game = nullptr;
    GameDelete(game->world);
    std::free(game->context);
    std::free(game);
  }
  BareGame(const BareGame&) = delete;
  BareGame& operator=(const BareGame&) = delete;

  // Puts a screen answering `type` on top; 0 empties the stack.
  void SetTopScreen(int32_t type) {
    screen.type = type;
    game->screens[0] = &screen;
    game->topScreen = type == 0 ? -1 : 0;
  }

  CGame* game;
  TypedScreen screen;
};
