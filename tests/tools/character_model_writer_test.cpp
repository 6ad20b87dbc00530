// The character model writer's body of boxes, loaded as the hero's model is
// (model 0 takes the level loader's path) and skinned at its first pose.
#include "tools/character_model_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/skeletal_model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"

namespace {

TEST(CharacterModelWriter, BodyBoxesSkinToTheirLevelUnitSize) {
  ResetPoseCache();
  AnimatedMeshWorld world;
  TestDataFolder folder;
  tools::CharacterModelSpec spec;
  spec.texture = 1;
  spec.body = {{{-18, -8, 0}, {-3, 8, 85}, 0x603818}, {{-10, -10, 146}, {10, 10, 175}, 0x70A0E0}};
  skeletal_test::LoadArgs args;
  args.levelFlag = 1;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec), args);
  ASSERT_NE(model, nullptr);
  CAnimInstance* instance = CreateAnimInstance(model);
  ASSERT_NE(instance, nullptr);
  CMesh meshes[2];
  ASSERT_EQ(model->BuildRenderBatches(meshes, 1), 0);
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  instance->SetAnimation(0, 0x11, 0);
  instance->BuildPose();
  CMeshInstance part(0);
  ASSERT_EQ(part.SetMesh(&meshes[0]), 0);
  // Node 0 of a model loaded this way skins the vertices of one texture.
  instance->ApplyFrame(&part, 0, spec.texture);
  const ProjVertex* v = meshes[0].Vertices();
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(meshes[0].vertexCount & 0xFFFF, 16u);
  int32_t lo[3] = {INT_MAX, INT_MAX, INT_MAX}, hi[3] = {INT_MIN, INT_MIN, INT_MIN};
  for (int i = 0; i < 16; ++i) {
    const int32_t p[3] = {v[i].modelX, v[i].modelY, v[i].modelZ};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  }
  // The two boxes together span x -18..10, y -10..10 and z 0..175, in level
  // units, as written.
  EXPECT_EQ(lo[0], -18);
  EXPECT_EQ(hi[0], 10);
  EXPECT_EQ(lo[1], -10);
  EXPECT_EQ(hi[1], 10);
  EXPECT_EQ(lo[2], 0);
  EXPECT_EQ(hi[2], 175);
  FreeAnimInstance(instance);
  DestroyModel(model);
}

}  // namespace
