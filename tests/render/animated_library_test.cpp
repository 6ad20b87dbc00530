// Skeletal and node-animated models read through the object library of a
// game's world: the entry's kind picks the model and its instance class, the
// meshes are built and raise the world's shared vertex count, and the level
// geometry (id 0), a chunk run at the start of the library, loads as one
// entry with its per-texture vertex lists. The instances then pose the
// library's meshes.
#include <gtest/gtest.h>

#include <vector>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/node_anim_model.h"
#include "render/object_library.h"
#include "render/skeletal_model.h"
#include "tests/render/node_anim_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"
#include "tests/support/world_test_access.h"
#include "tools/library_writer.h"
#include "tools/lzma_entry_writer.h"

namespace {

constexpr int kBigVertices = 24000;

// The sample model with a fourth, rigid node large enough for a chunk run,
// and the level geometry's box table (one box per animation).
tools::SkelModelDesc LevelModel() {
  tools::SkelModelDesc desc = skeletal_test::SampleModel();
  tools::SkelNodeDesc big;
  for (int i = 0; i < kBigVertices; ++i) big.vertices.push_back({static_cast<int16_t>(i % 300), 1, 2});
  big.polygons = {{0, 1, kBigVertices - 1, 4, 0, {}, {}}};
  desc.nodes.push_back(big);
  for (int i = 0; i < 3; ++i) desc.boxes.push_back({1, 2, 3, 4, 5, static_cast<int16_t>(i)});
  return desc;
}

class AnimatedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPoseCache();
    // Chunk k of a run is entry k of the library.
    std::vector<tools::LibraryEntry> entries;
    const std::vector<tools::Bytes> chunks = tools::WriteSkeletalChunks(LevelModel());
    ASSERT_GT(chunks.size(), 1u);
    ASSERT_LT(chunks.size(), 5u);
    for (size_t i = 0; i < chunks.size(); ++i) entries.push_back({static_cast<uint16_t>(i), chunks[i]});
    entries.push_back({5, tools::EncodeLzmaEntry(tools::WriteNodeAnimEntry(node_anim_test::SampleModel()))});
    entries.push_back({30, tools::EncodeLzmaEntry(tools::WriteSkeletalEntry(skeletal_test::SampleModel()))});
    folder.Write("objectslib.bar", tools::BuildLibraryIndex(entries));
    ASSERT_EQ(Library().LoadIndex(), 0);
  }
  void TearDown() override { Library().Destroy(); }
  CObjectLibrary& Library() { return Inside(world.World()).objectLibrary; }

  AnimatedMeshWorld world;
  TestDataFolder folder;
};

TEST_F(AnimatedLibraryTest, EntriesBecomeTheirModelClassAndBuildTheirMeshes) {
  for (int id : {0, 5, 30}) ASSERT_EQ(Library().LoadById(id), 0) << id;
  struct Case {
    int id;
    int type;
    int nodes;
    bool levelLists;
  };
  const Case cases[] = {
      {0, kModelTypeBone, 4, true}, {5, kModelTypeNode, 2, false}, {30, kModelTypeBone, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CModel* model = Library().GetModelById(c.id);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetType(), c.type);
    EXPECT_EQ(model->nodeCount, c.nodes);
    EXPECT_EQ(model->GetTextureVertexLists() != nullptr, c.levelLists);
    CMesh* meshes = Library().GetMeshesById(c.id);
    ASSERT_NE(meshes, nullptr);
    EXPECT_EQ(MeshArrayCount(meshes), static_cast<uint32_t>(c.nodes));
    EXPECT_TRUE(meshes[0].flags & kMeshInitialised);
    EXPECT_GT(meshes[0].groupCount, 0);
  }
  auto* level = static_cast<CBoneModel*>(Library().GetModelById(0));
  EXPECT_EQ(level->chunked, 1);
  EXPECT_EQ(level->Node(3)->vertexCount, kBigVertices);
  EXPECT_EQ(level->Node(3)->vertices[kBigVertices - 1][0], (kBigVertices - 1) % 300);
  int32_t lo[3], hi[3];
  level->GetNodeBox(2, 0, 3, lo, hi);
  EXPECT_EQ(hi[2], 2);  // the run's box table, one box per animation
  // Animated meshes draw from the world's array, sized for the largest node.
  EXPECT_EQ(Inside(world.World()).sharedVertexNeed, static_cast<uint32_t>(kBigVertices));
  EXPECT_EQ(Library().GetMeshesById(0)[3].vertexSource, &Inside(world.World()).sharedVertices);
}

TEST_F(AnimatedLibraryTest, InstancesPoseTheLibraryMeshes) {
  for (int id : {0, 5, 30}) ASSERT_EQ(Library().LoadById(id), 0) << id;
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  ProjVertex* shared = Inside(world.World()).sharedVertices;

  // A character: the skinned node follows the bones.
  CModel* bones = Library().GetModelById(30);
  CMesh* meshes = Library().GetMeshesById(30);
  CAnimInstance* in = CreateAnimInstance(bones);
  ASSERT_NE(in, nullptr);
  in->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);
  in->time = 1024;
  in->BuildPose();
  CMeshInstance skin(0);
  ASSERT_EQ(skin.SetMesh(&meshes[0]), 0);
  EXPECT_EQ(in->ApplyFrame(&skin, 0, 0), 1);
  const Vec3 c = MatTransformQ14({1, 2, 3}, PoseWorkspace().boneMatrices[0]);
  EXPECT_EQ(shared[3].modelZ, (c.z * 4096) >> 17);
  FreeAnimInstance(in);

  // Level geometry: node 0 skins only the vertices of one texture; other
  // nodes are written whole, in eighths.
  CModel* level = Library().GetModelById(0);
  CMesh* ground = Library().GetMeshesById(0);
  in = CreateAnimInstance(level);
  ASSERT_NE(in, nullptr);
  in->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);
  in->BuildPose();
  CMeshInstance floor(0);
  ASSERT_EQ(floor.SetMesh(&ground[0]), 0);
  for (int v = 0; v < 4; ++v) shared[v].modelX = -9999;
  EXPECT_EQ(in->ApplyFrame(&floor, 0, 9), 0);  // texture 9: vertices 1, 2, 3
  EXPECT_EQ(shared[0].modelX, -9999);
  for (int v = 1; v < 4; ++v) EXPECT_NE(shared[v].modelX, -9999) << v;
  CMeshInstance big(3);
  ASSERT_EQ(big.SetMesh(&ground[3]), 0);
  EXPECT_EQ(in->ApplyFrame(&big, 3, 0), 1);
  EXPECT_EQ(shared[kBigVertices - 1].modelX, ((kBigVertices - 1) % 300) << 3);
  FreeAnimInstance(in);

  // Node-animated: key frame 10 of animation 1.
  in = CreateAnimInstance(Library().GetModelById(5));
  ASSERT_NE(in, nullptr);
  in->SetAnimation(1, ANIM_FORWARD | ANIM_LOOP, 0);
  CMeshInstance frame(0);
  ASSERT_EQ(frame.SetMesh(&Library().GetMeshesById(5)[0]), 0);
  EXPECT_EQ(in->ApplyFrame(&frame, 0, 0), 0);
  EXPECT_EQ(shared[2].modelZ, node_anim_test::Vertex(10, 2)[2]);
  FreeAnimInstance(in);
}

TEST_F(AnimatedLibraryTest, AModelLoadedAgainOverItsKeptMeshesKeepsItsTracks) {
  ASSERT_EQ(Library().LoadById(30), 0);
  CMesh* meshes = Library().GetMeshesById(30);
  const int index = Library().FindIndex(30);
  Library().UnloadEntry(index);
  ASSERT_EQ(Library().GetModelById(30), nullptr);
  ASSERT_EQ(Library().LoadById(30), 0);
  EXPECT_EQ(Library().GetMeshesById(30), meshes);  // not built again
  // Texture 7's alpha track still reaches its group: clock 50 gives 64.
  CAnimInstance* in = CreateAnimInstance(Library().GetModelById(30));
  ASSERT_NE(in, nullptr);
  in->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);
  in->time = 512;
  CMeshInstance mi(0);
  ASSERT_EQ(mi.SetMesh(&meshes[0]), 0);
  ASSERT_NE(mi.groupAlpha, nullptr);
  in->ApplyAlphaTracks(&mi, 0);
  EXPECT_EQ(mi.groupAlpha[0], 64);
  FreeAnimInstance(in);
}

}  // namespace
