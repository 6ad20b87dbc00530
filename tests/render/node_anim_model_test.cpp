// The node-animated model: loading, per-node key frames and interpolation,
// clamped key frames, node and frame bounds, root and material queries.
#include "render/node_anim_model.h"

#include <gtest/gtest.h>

#include "render/mesh.h"
#include "tests/render/node_anim_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"

namespace {

using node_anim_test::Vertex;

class NodeAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = static_cast<CNodeModel*>(
        skeletal_test::LoadEntry(folder, tools::WriteNodeAnimEntry(node_anim_test::SampleModel())));
    ASSERT_NE(model, nullptr);
    instance = CreateAnimInstance(model);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(model->BuildRenderBatches(meshes, 0), 0);
    ASSERT_EQ(world.SizeSharedVertices(), 0);
  }
  void TearDown() override {
    FreeAnimInstance(instance);
    DestroyModel(model);
  }
  ProjVertex* Pose(int node) {
    CMeshInstance mi(static_cast<int16_t>(node));
    mi.mesh = &meshes[node];
    EXPECT_EQ(instance->ApplyFrame(&mi, node, 0), 0);
    return meshes[node].Vertices();
  }

  AnimatedMeshWorld world;
  TestDataFolder folder;
  CNodeModel* model = nullptr;
  CAnimInstance* instance = nullptr;
  CMesh meshes[2];
};

TEST_F(NodeAnimTest, Loads) {
  EXPECT_EQ(model->GetType(), 3);
  EXPECT_EQ(model->nodeCount, 2);
  EXPECT_EQ(model->GetFrameCount(1), 4);
  EXPECT_EQ(model->GetAnimDuration(1), 100);
  EXPECT_EQ(model->GetNodeFlags(1), 0x31);
  EXPECT_EQ(model->HasNodeMesh(1), 1);
  EXPECT_EQ(meshes[1].groupCount, 2);
  EXPECT_EQ(meshes[1].flags, 16 | 8 | 2);
}

TEST_F(NodeAnimTest, InterpolatesBetweenNodeKeyFrames) {
  instance->SetAnimation(1, 0x11, 0);
  instance->time = 1536;  // key frames 11 and 12, half way
  ProjVertex* v = Pose(0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[i].modelX, (Vertex(11, i)[0] + Vertex(12, i)[0]) / 2) << i;
    EXPECT_EQ(v[i].modelY, (Vertex(11, i)[1] + Vertex(12, i)[1]) >> 1) << i;
    EXPECT_EQ(v[i].modelZ, (Vertex(11, i)[2] + Vertex(12, i)[2]) >> 1) << i;
  }
  instance->time = 2048;
  v = Pose(0);
  EXPECT_EQ(v[1].modelX, Vertex(12, 1)[0]);
  // Node 1 stores five key frames: frame 12 shows its last.
  v = Pose(1);
  EXPECT_EQ(v[0].modelX, 4);
  EXPECT_EQ(v[2].modelZ, 4);
}

TEST_F(NodeAnimTest, Bounds) {
  int32_t lo[3], hi[3];
  model->GetNodeBox(1, 0, 0, lo, hi);
  EXPECT_EQ(lo[0], Vertex(10, 0)[0]);
  EXPECT_EQ(hi[0], Vertex(13, 2)[0]);
  EXPECT_EQ(lo[1], Vertex(13, 0)[1]);
  EXPECT_EQ(hi[2], Vertex(10, 2)[2]);
  // Node 1's frames are clamped to its five.
  model->GetNodeBox(1, 0, 1, lo, hi);
  EXPECT_EQ(lo[0], 0);
  EXPECT_EQ(hi[0], 4);
  ASSERT_EQ(model->ComputeNodeBounds(), 0);
  ASSERT_EQ(model->frameBoxCount, 4);
  EXPECT_EQ(model->frameBoxes[3].v[0], Vertex(3, 0)[0]);
  EXPECT_EQ(model->frameBoxes[3].v[1], Vertex(3, 2)[0]);
  EXPECT_EQ(model->frameBoxes[3].v[5], Vertex(3, 2)[2]);

  tools::NodeAnimModelDesc desc = node_anim_test::SampleModel();
  desc.nodes[1].vertexCount = 0;
  desc.nodes[1].polygons.clear();
  desc.nodes[1].tracks.scrollIndices.clear();
  CModel* empty = skeletal_test::LoadEntry(folder, tools::WriteNodeAnimEntry(desc));
  ASSERT_NE(empty, nullptr);
  empty->GetNodeBox(0, 0, 1, lo, hi);
  EXPECT_EQ(lo[0], -7937);
  EXPECT_EQ(hi[2], 7937);
  DestroyModel(empty);
}

TEST_F(NodeAnimTest, RootMaterialsAndMarkers) {
  int32_t p[3];
  instance->GetRootPositionScaled(p, 0, 0);
  EXPECT_EQ(p[0], -2);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 0);
  instance->GetRootPosition(p, 512, 1);
  EXPECT_EQ(p[2], (160 + 176) / 2);
  instance->SetAnimation(0, 0x11, 0);
  instance->time = 2048;
  EXPECT_EQ(instance->GetTrackClock(), 200);
  int32_t value = -1;
  EXPECT_EQ(instance->GetAlphaKey(200, &value, 1, 0), 1);
  EXPECT_EQ(value, 64);
  EXPECT_EQ(instance->GetAlphaKey(200, &value, 1, 1), 0);
  EXPECT_EQ(instance->GetAlphaKey(200, &value, 0, 0), 0);
  int32_t u = 0, v = 0;
  // Stored index -1 picks track 0; 0 picks track 1; past the table none.
  EXPECT_EQ(instance->GetScrollKey(100, &u, &v, 1, 0, 0), 1);
  EXPECT_EQ(u, 100);
  EXPECT_EQ(v, -100);
  EXPECT_EQ(instance->GetScrollKey(100, &u, &v, 1, 0, 1), 1);
  EXPECT_EQ(u, 7);
  EXPECT_EQ(instance->GetScrollKey(100, &u, &v, 1, 1, 0), 0);
  EXPECT_EQ(instance->GetScrollKey(100, &u, &v, 1, 1, 1), 0);
  EXPECT_EQ(instance->GetScrollKey(100, &u, &v, 1, 2, 0), 0);
  // Scroll keys reach the mesh: mesh corner 1 is the polygon's corner a.
  ProjVertex* unused = Pose(1);
  (void)unused;
  EXPECT_EQ(meshes[1].groups[0][0].corners[1].u, 200);
  EXPECT_EQ(meshes[1].groups[0][0].corners[0].u, 7);
}

// Dummies and markers answer from the node's key frames at the current time:
// node 1's key frame j holds dummy (1, 2, j) and marker (j, 2, 3, 0, 0, 0, 4096).
TEST_F(NodeAnimTest, DummiesAndMarkersComeFromTheKeyFrames) {
  instance->SetAnimation(0, 0x11, 0);
  instance->time = 2048;  // key frame 2
  int32_t x = 0, y = 0, z = 0, q[4] = {};
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 1, 0, 4), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 2);
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 1, 0, 8), 0);  // (v << 8) >> 4
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 32);
  EXPECT_EQ(z, 32);
  EXPECT_EQ(instance->GetMarkerPose(&x, &y, &z, &q[0], &q[1], &q[2], &q[3], 1, 0, 0), 0);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
  EXPECT_EQ(q[0], 0);
  EXPECT_EQ(q[1], 0);
  EXPECT_EQ(q[2], 0);
  EXPECT_EQ(q[3], 4096);
  EXPECT_EQ(instance->GetMarkerPosition(&x, &y, &z, 1, 0, 2), 0);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 8);
  EXPECT_EQ(z, 12);

  // Between key frames 2 and 3, three quarters of the way: 2 + 3/4 keeps 2
  // for the marker's x; the dummy's z likewise.
  instance->time = 2048 + 768;
  EXPECT_EQ(instance->GetMarkerPosition(&x, &y, &z, 1, 0, 0), 0);
  EXPECT_EQ(x, (2 * 256 + 3 * 768) >> 10);
  instance->time = 3 * 1024 + 512;  // between 3 and 4: 3.5
  EXPECT_EQ(instance->GetMarkerPosition(&x, &y, &z, 1, 0, 4), 0);
  EXPECT_EQ(x, ((3 * 512 + 4 * 512) >> 10) << 4);

  // Animation 1 starts at key frame 10, past node 1's five frames: the last.
  instance->SetAnimation(1, 0x11, 0);
  instance->time = 0;
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 1, 0, 4), 0);
  EXPECT_EQ(z, 4);

  // Bad nodes and indices write nothing.
  x = y = z = 5;
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 1, 1, 4), -1);
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 0, 0, 4), -1);  // node 0 has no dummies
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, 2, 0, 4), -1);
  EXPECT_EQ(instance->GetDummyPosition(&x, &y, &z, -1, 0, 4), -1);
  EXPECT_EQ(instance->GetMarkerPosition(&x, &y, &z, 1, 1, 0), 0);
  EXPECT_EQ(instance->GetMarkerPosition(&x, &y, &z, 1, -1, 0), 0);
  EXPECT_EQ(instance->GetMarkerPose(&x, &y, &z, &q[0], &q[1], &q[2], &q[3], 0, 0, 0), 0);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 5);
  EXPECT_EQ(z, 5);
}

TEST_F(NodeAnimTest, RefusesDamagedEntries) {
  tools::NodeAnimModelDesc desc = node_anim_test::SampleModel();
  desc.nodes[0].polygons[0].c = 3;
  EXPECT_EQ(skeletal_test::LoadEntry(folder, tools::WriteNodeAnimEntry(desc)), nullptr);
  desc = node_anim_test::SampleModel();
  desc.animations[1].frameCount = 5;
  EXPECT_EQ(skeletal_test::LoadEntry(folder, tools::WriteNodeAnimEntry(desc)), nullptr);
  tools::Bytes entry = tools::WriteNodeAnimEntry(node_anim_test::SampleModel());
  for (size_t cut = 1; cut < entry.size(); cut += 5) {
    CModel* m = skeletal_test::LoadEntry(folder, tools::Bytes(entry.begin(), entry.begin() + cut));
    EXPECT_EQ(m, nullptr) << cut;
    DestroyModel(m);
  }
}

}  // namespace
