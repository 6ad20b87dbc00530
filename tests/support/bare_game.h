// A bare game object for input tests: zero-filled as CreateGame leaves it,
// with a zeroed context, a stand-in world and a one-screen stack, on the
// headless phone; g_game points at it.
#pragma once

#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "core/string_table.h"
#include "host/headless.h"
#include "platform/touch_controls.h"
#include "render/matrix.h"
#include "render/rasterizer.h"
#include "render/render_run.h"
#include "render/render_scene.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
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
    game->UseContext(static_cast<CGameContext*>(std::calloc(1, sizeof(CGameContext))));
    game->SetControlScheme(1);
    InsideGame(*game).topScreen = -1;
    game->UseWorld(GameNew<CWorld>());
    SetRunningGame(game);
    // What the game hands the renderer when it makes them.
    SetRenderRun(game->Context());
    SetRenderScene(game->World());
  }
  ~BareGame() {
    // What a test's level reads left behind: the chapters' records and the
    // world's level data.
    for (CChapterData*& data : InsideGame(*game).chapterData) {
      if (data != nullptr) data->Free();
      GameDelete(data);
      data = nullptr;
    }
    game->World()->Destroy();
    CDataStream::FreeSharedBuffers();  // the game's, made by the first stream opened
    SetRenderScene(nullptr);
    SetRenderRun(nullptr);
    SetRunningGame(nullptr);
    GameDelete(game->World());
    std::free(game->Context());
    std::free(game);
  }
  BareGame(const BareGame&) = delete;
  BareGame& operator=(const BareGame&) = delete;

  // Puts a screen answering `type` on top; 0 empties the stack.
  void SetTopScreen(int32_t type) {
    screen.type = type;
    InsideGame(*game).screens[0] = &screen;
    InsideGame(*game).topScreen = type == 0 ? -1 : 0;
  }

  // The stylus builds' window procedures over the play screen: no tap
  // waiting to act as a key, no touch control held and every one idle,
  // chapter 1 with the default keys.
  void StylusOnPlayScreen() {
    g_tapAsKeyRequest = 0;
    g_touchKey = -1;
    SetTouchImagesIdle();
    game->SetChapter(1);
    game->SetDefaultKeyBindings();
    SetTopScreen(SCREEN_GAMEPLAY);
  }

  // Tap picking's view: a parallel projection with the identity matrix,
  // which puts world (x, -y) at frame (x, y) of a frame `width` x `height`;
  // the hero led, with his head at frame (x, y) (x and y multiples of 25, so
  // that his metres hold them exactly). False when the renderer cannot start.
  bool FlatTapView(CRasterizer& renderer, uint16_t* frame, int32_t width, int32_t height, CActorPlayer& hero,
                   int32_t x, int32_t y) {
    if (renderer.Init() != 0) return false;
    renderer.SetRenderTarget(frame, width, height);
    renderer.orthographic = 1;
    MatIdentity(*renderer.matrices.top);
    Inside(*game->World()).renderer = &renderer;
    Inside(hero).physPos[0] = (x << 16) / 100;
    Inside(hero).physPos[1] = -(y << 16) / 100;
    Inside(*game->World()).hero = &hero;
    Inside(*game->World()).heroControlled = 1;
    return true;
  }

  // The world's actor list made the test's own `actors`; count 0 takes it
  // back (the list is not the world's to free, so a test ends with none).
  void ListActors(CGameObject** actors, int32_t count) {
    Inside(*game->World()).objectLists[LIST_ACTORS] = count != 0 ? actors : nullptr;
    Inside(*game->World()).objectCounts[LIST_ACTORS] = count;
  }

  CGame* game;
  TypedScreen screen;
};
