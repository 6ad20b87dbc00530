// Allocation of the renderer's own blocks (matrix stack, pools, depth buffer).
#pragma once

#include <cstddef>
#include <cstdlib>

// Stand-in for GameAlloc / GameFree: zero-filled blocks from the C library;
// still lacks the low-memory screen on failure.
inline void* RenderAlloc(size_t bytes) { return calloc(1, bytes == 0 ? 1 : bytes); }
inline void RenderFree(void* block) { free(block); }
