#include "core/alloc.h"

#include <cstdlib>
#include <cstring>

#include "core/game/game.h"
#include "ui/message_screens.h"

namespace {
// Allocations left before the injected failure; negative: none injected.
int g_allocFailCountdown = -1;
size_t g_allocCalls = 0;
size_t g_allocLive = 0;
}  // namespace

void GameAllocFailAfter(int count) {
  g_allocFailCountdown = count;
}

size_t GameAllocCalls() {
  return g_allocCalls;
}

size_t GameAllocLive() {
  return g_allocLive;
}

void* GameAlloc(size_t size) {
  ++g_allocCalls;
  void* block = nullptr;
  if (g_allocFailCountdown == 0) {
    g_allocFailCountdown = -1;
  } else {
    if (g_allocFailCountdown > 0) --g_allocFailCountdown;
    block = std::malloc(size + 100);
  }
  if (block == nullptr) {
    // Tell the player; before the game object exists there is nobody to tell.
    if (g_game != nullptr) g_game->PushScreen(g_game->lowMemoryScreen);
    return nullptr;
  }
  std::memset(block, 0, size + 100);
  ++g_allocLive;
  return block;
}

void GameFree(void* block) {
  if (block != nullptr) --g_allocLive;
  std::free(block);
}
