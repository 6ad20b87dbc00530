// The game's allocator. Every block is asked of the C library with 100 spare
// bytes behind it and is zero-filled whole; a failed allocation calls the
// failure hook (the game's puts the low-memory message screen on top).
#pragma once

#include <cstddef>
#include <new>
#include <utility>

void* GameAlloc(size_t size);
// Called after an allocation has failed; null: nothing is called.
using AllocFailureHook = void (*)();
void SetAllocFailureHook(AllocFailureHook hook);
// Releases a block from GameAlloc; null is allowed.
void GameFree(void* block);

// Test hook: the next `count` allocations succeed, the one after fails (once).
// A negative count switches the injected failure off.
void GameAllocFailAfter(int count);
// How many allocations were asked for since the program started.
size_t GameAllocCalls();
// How many blocks are allocated and not yet freed.
size_t GameAllocLive();

// Builds an object in a GameAlloc block; null when there is no memory (the
// constructor then does not run).
template <class T, class... Args>
T* GameNew(Args&&... args) {
  void* block = GameAlloc(sizeof(T));
  return block ? ::new (block) T(std::forward<Args>(args)...) : nullptr;
}

// Ends an object made by GameNew; null is allowed.
template <class T>
void GameDelete(T* object) {
  if (object) {
    object->~T();
    GameFree(object);
  }
}
