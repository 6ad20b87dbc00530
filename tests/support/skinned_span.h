// The span of a character model's body as the game skins it at a chosen
// pose: the model written from its spec, loaded as the hero's model is
// (model 0 takes the level loader's path) and posed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/skeletal_model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"
#include "tools/character_model_writer.h"

// The span (min x, y, z, max x, y, z, in level units) of the skinned
// vertices of `spec`'s body at key frame `key` of `animation`.
inline std::array<int32_t, 6> SkinnedSpan(const tools::CharacterModelSpec& spec, int32_t animation,
                                          int32_t key) {
  std::array<int32_t, 6> span = {INT_MAX, INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN};
  ResetPoseCache();
  AnimatedMeshWorld world;
  TestDataFolder folder;
  skeletal_test::LoadArgs args;
  args.levelFlag = 1;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec), args);
  EXPECT_NE(model, nullptr);
  if (model == nullptr) return span;
  CAnimInstance* instance = CreateAnimInstance(model);
  CMesh meshes[2];
  EXPECT_NE(instance, nullptr);
  EXPECT_EQ(model->BuildRenderBatches(meshes, 1), 0);
  EXPECT_EQ(world.SizeSharedVertices(), 0);
  if (instance != nullptr) {
    instance->SetAnimation(animation, 0x11, 0);
    instance->BuildPoseAt(animation, key << 10);
    CMeshInstance part(0);
    EXPECT_EQ(part.SetMesh(&meshes[0]), 0);
    // Node 0 of a model loaded this way skins the vertices of one texture.
    instance->ApplyFrame(&part, 0, spec.texture);
    const ProjVertex* v = meshes[0].Vertices();
    EXPECT_NE(v, nullptr);
    const int count = static_cast<int>(meshes[0].vertexCount & 0xFFFF);
    EXPECT_EQ(count, 8 * static_cast<int>(spec.body.size()));
    for (int i = 0; v != nullptr && i < count; ++i) {
      const int32_t p[3] = {v[i].modelX, v[i].modelY, v[i].modelZ};
      for (int a = 0; a < 3; ++a) {
        span[static_cast<size_t>(a)] = std::min(span[static_cast<size_t>(a)], p[a]);
        span[static_cast<size_t>(a) + 3] = std::max(span[static_cast<size_t>(a) + 3], p[a]);
      }
    }
    FreeAnimInstance(instance);
  }
  DestroyModel(model);
  return span;
}
