// A vertex-animated model of one node with one triangle (texture 7) and a
// single animation of the given number of frames, for the tests that load
// small models through the object library.
#pragma once

#include "tools/morph_model_writer.h"

namespace morph_test {

inline tools::MorphModelSpec OneTriangle(int frames) {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 3;
  tools::MorphPolygonSpec p;
  p.a = 0;
  p.b = 1;
  p.c = 2;
  p.textureId = 7;
  node.polygons.push_back(p);
  spec.nodes.push_back(node);
  tools::MorphAnimSpec anim;
  for (int k = 0; k < frames; ++k) anim.frames.push_back({0, 0, 0, -40, 10, 0, 60, 30, 0, 0, 20, 90});
  spec.anims.push_back(anim);
  return spec;
}

}  // namespace morph_test
