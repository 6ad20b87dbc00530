// A small node-animated model: two animations (key frames 0-3 and 10-13 of
// a 14-frame root track), node 0 with all 14 key frames, node 1 with only 5
// and with dummies, markers and alpha and scroll tracks.
#pragma once

#include <cstdint>

#include "tools/skeletal_model_writer.h"

namespace node_anim_test {

// Vertex v of node 0 at key frame j.
inline tools::Point3 Vertex(int j, int v) {
  return {static_cast<int16_t>(j * 10 + v), static_cast<int16_t>(-j * 4), static_cast<int16_t>(v * 100 - j)};
}

inline tools::NodeAnimModelDesc SampleModel() {
  tools::NodeAnimModelDesc m;
  m.animations = {{0, 400, 0, 4}, {100, 200, 10, 4}};
  for (int j = 0; j < 14; ++j) {
    m.root.push_back({{static_cast<int16_t>(-17 + j), 33, static_cast<int16_t>(16 * j)}, {0, 0, 0, 4096}});
  }
  tools::NodeAnimNodeDesc a;
  a.flags = 0x01;
  a.vertexCount = 3;
  a.polygons = {{0, 1, 2, 5, 0, {1, 2, 3, 4, 5, 6}, {}}};
  for (int j = 0; j < 14; ++j) a.frames.push_back({{Vertex(j, 0), Vertex(j, 1), Vertex(j, 2)}, {}, {}});
  m.nodes.push_back(a);

  tools::NodeAnimNodeDesc b;
  b.flags = 0x31;
  b.vertexCount = 3;
  b.dummyCount = 1;
  b.markerCount = 1;
  b.polygons = {{0, 1, 2, 6, 0, {}, {}}, {2, 1, 0, 8, 0, {}, {}}};
  for (int j = 0; j < 5; ++j) {
    int16_t s = static_cast<int16_t>(j);
    b.frames.push_back({{{s, 0, 0}, {0, s, 0}, {0, 0, s}}, {{1, 2, s}}, {{s, 2, 3, 0, 0, 0, 4096}}});
  }
  b.tracks.alpha = {{8, {{0, 128}, {400, 0}}}};
  b.tracks.scrollIndices = {{-1, 0, -1}, {5, -3, 0}};
  b.tracks.scroll = {{{{0, {0, 0}}, {400, {400, -400}}}}, {{{0, {7, 7}}}}};
  m.nodes.push_back(b);
  return m;
}

}  // namespace node_anim_test
