// Drawable geometry of one model node.
// Stand-in: only what the object library needs; groups, drawing and mesh
// instances come with the meshes.
#pragma once

#include <cstdint>

class CMesh {
 public:
  CMesh() = default;
  virtual ~CMesh() = default;

  uint8_t flags = 1;  // bit 1 initialised, bit 6 static geometry
};
