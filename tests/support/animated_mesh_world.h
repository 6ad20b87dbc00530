// A world for animated meshes outside a running game: a bare game object
// (g_game points at it) whose world keeps the shared vertex array that the
// meshes of animated models draw from. Build the render batches first (they
// raise the count the array must hold), then size the array.
#pragma once

#include "core/data_stream.h"
#include "tests/support/bare_game.h"
#include "world/world.h"

class AnimatedMeshWorld {
 public:
  AnimatedMeshWorld() = default;
  // The data stream's decoder buffers live in the bare game's context.
  ~AnimatedMeshWorld() { CDataStream::FreeSharedBuffers(); }
  AnimatedMeshWorld(const AnimatedMeshWorld&) = delete;
  AnimatedMeshWorld& operator=(const AnimatedMeshWorld&) = delete;

  CWorld& World() { return *bare.game->World(); }
  // (Re)allocates the shared array for what the render batches asked: 0 or -1.
  int SizeSharedVertices() { return World().AllocSharedVertices(); }

  BareGame bare;
};
