// Stand-in for the game allocator until core/alloc.h lands: zero-filled
// blocks with 100 spare bytes; it does not yet show the low-memory screen.
#pragma once

#include <cstddef>
#include <cstdlib>

inline void* GameAlloc(size_t size) { return std::calloc(1, size + 100); }
inline void GameFree(void* block) { std::free(block); }
