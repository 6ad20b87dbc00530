/*
 * Wraps malloc with a call counter, a live-block counter and a one-shot injected failure; every
 * failure, whether injected or returned by malloc, runs the failure hook and returns null.
 */
#include "core/alloc.h"

#include <cstdlib>
#include <cstring>

namespace {
// Allocations left before the injected failure; negative: none injected.
int g_allocFailCountdown = -1;
size_t g_allocCalls = 0;
size_t g_allocLive = 0;
AllocFailureHook g_failureHook = nullptr;
}  // namespace

void SetAllocFailureHook(AllocFailureHook hook) {
  g_failureHook = hook;
}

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
  // With a countdown of 2, calls one and two succeed and bring it to 0; call three fails without
  // calling malloc and resets it to -1.
  if (g_allocFailCountdown == 0) {
    g_allocFailCountdown = -1;
  } else {
    if (g_allocFailCountdown > 0) --g_allocFailCountdown;
    block = std::malloc(size + 100);
  }
  if (block == nullptr) {
    if (g_failureHook != nullptr) g_failureHook();
    return nullptr;
  }
  std::memset(block, 0, size + 100);
  ++g_allocLive;
  return block;
}

void GameFree(void* block) {
  // Only non-null blocks lower the live count, matching GameAlloc, which counts only the blocks it
  // returns.
  if (block != nullptr) --g_allocLive;
  std::free(block);
}
