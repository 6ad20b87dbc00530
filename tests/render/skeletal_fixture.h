// A small skeletal model for the model and instance tests: six bones, three
// animations, a skinned node with markers, dummies and an alpha track, a
// rigid node on bone 1 with its own matrix track, and a rigid node that
// follows it. Loaded from a plain file through the data stream.
#pragma once

#include <cstdint>
#include <string>

#include "core/data_stream.h"
#include "render/model.h"
#include "tests/support/data_folder.h"
#include "tools/skeletal_model_writer.h"

namespace skeletal_test {

using tools::Bytes;
using tools::Quat4;

// Bone b's absolute key at frame f of animation a; bone 5 moves by
// (1, 0, 0, 0) a frame (deltas), bone 3 jumps at frame 2 (a full key).
inline Quat4 BoneKey(int a, int b, int f) {
  if (b == 5) return {static_cast<int16_t>(100 + f), 200, 300, 4000};
  if (b == 3 && f == 2) return {1500, 0, 0, 3000};
  return {static_cast<int16_t>(b * 10 + f + a * 3), static_cast<int16_t>(-b), 0, 4000};
}

inline tools::SkelModelDesc SampleModel() {
  tools::SkelModelDesc m;
  m.boneCount = 6;
  m.animations = {{0, 300, 0, 3, -1}, {1000, 1100, 3, 2, -1}, {0, 50, 5, 2, -1}};
  for (int i = 0; i < 7; ++i) {
    m.root.push_back(
        {{static_cast<int16_t>(i * 10), static_cast<int16_t>(-i * 3 - 3), static_cast<int16_t>(100 + i)},
         {0, 0, static_cast<int16_t>(i * 100), 4000}});
  }
  tools::SkelNodeDesc skin;
  skin.skinned = true;
  skin.flags = 0x11;
  skin.influences = {{{1, 4096, 10, 0, 0}},
                     {{2, 2048, 0, 10, 0}, {3, 2048, 0, 0, 10}},
                     {{5, 4096, 5, 5, 5}},
                     {{0, 4096, 1, 2, 3}}};
  skin.polygons = {{0, 1, 2, 7, 0, {1, 2, 3, 4, 5, 6}, {}}, {1, 2, 3, 9, 0, {7, 8, 9, 10, 11, 12}, {}}};
  skin.hierarchy = {
      {0, 0, {0, 0, 100}}, {1, 1, {0, 0, 50}}, {2, 2, {10, 0, 0}}, {0, 0, {0, 20, 0}}, {4, 4, {0, 0, 30}}};
  skin.dummies = {{3, {1, 2, 3}, {{5, {1, 1, 1}}}}};
  skin.markers = {{2, {4, 5, 6}, {0, 0, 0, 4096}, {}}, {5, {-1, 0, 2}, {0, 0, 2896, 2896}, {}}};
  skin.tracks.alpha = {{7, {{0, 0}, {100, 128}}}};
  for (int a = 0; a < 3; ++a) {
    std::vector<std::vector<Quat4>> frames;
    for (int f = 0; f < m.animations[a].frameCount; ++f) {
      std::vector<Quat4> bones;
      for (int b = 1; b < 6; ++b) bones.push_back(BoneKey(a, b, f));
      frames.push_back(bones);
    }
    skin.keys.push_back(tools::CompressBoneKeys(frames));
  }
  m.nodes.push_back(skin);

  tools::SkelNodeDesc rigid;
  rigid.flags = 0x01;
  rigid.vertices = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  rigid.polygons = {{0, 1, 2, 7, 0, {}, {}}};
  rigid.parentKind = 0;
  rigid.parentIndex = 1;
  rigid.trackFlag = 1;
  for (int e = 0; e < 7; ++e) rigid.track.push_back({{e * 16, 0, 32}, {4096, 0, 0, 0, 4096, 0, 0, 0, 4096}});
  rigid.dummies = {{0, {7, 8, 9}, {}}};
  rigid.markers = {{0, {3, 3, 3}, {0, 0, 0, 4096}, {}}};
  m.nodes.push_back(rigid);

  tools::SkelNodeDesc follower;
  follower.flags = 0x101;
  follower.vertices = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  follower.polygons = {{0, 1, 2, 9, 0, {}, {}}};
  follower.parentKind = 1;
  follower.parentIndex = 1;
  follower.restPosition = {1, 0, 0};
  m.nodes.push_back(follower);
  return m;
}

struct LoadArgs {
  std::vector<uint16_t> skipAnims;
  std::vector<int16_t> dropTextures;
  std::vector<int16_t> dropGroups;
  uint8_t levelFlag = 0;
};

// Loads an entry from a plain file of the test folder.
inline CModel* LoadEntry(const TestDataFolder& folder, const Bytes& entry, const LoadArgs& args = {}) {
  folder.Write("model.bar", entry);
  CDataStream* stream = CDataStream::Open("model.bar", 0);
  if (stream == nullptr) return nullptr;
  CModel* model = LoadModel(stream, args.skipAnims.data(), static_cast<int32_t>(args.skipAnims.size()),
                            args.dropTextures.data(), static_cast<int32_t>(args.dropTextures.size()),
                            args.dropGroups.data(), static_cast<int32_t>(args.dropGroups.size()),
                            args.levelFlag, static_cast<int32_t>(entry.size()));
  CDataStream::Close(&stream);
  return model;
}

}  // namespace skeletal_test
