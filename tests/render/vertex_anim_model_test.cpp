// Vertex-animated models: loading a kind-0 entry, render batches, key-frame
// playback and the marker queries.
#include "render/vertex_anim_model.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/mesh.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/morph_model_writer.h"
#include "world/world.h"

namespace {

using tools::MorphModelSpec;

// One node of three vertices; animation 0 has two key frames, animation 1
// three; one marker.
MorphModelSpec TwoAnimSpec() {
  MorphModelSpec spec;
  spec.markerCount = 1;
  tools::MorphNodeSpec node;
  node.vertexCount = 3;
  for (uint16_t t : {7, 9, 7}) {
    tools::MorphPolygonSpec p;
    p.a = 0;
    p.b = 1;
    p.c = 2;
    p.textureId = t;
    for (int i = 0; i < 6; ++i) p.uv[i] = static_cast<uint16_t>(100 * t + i);
    node.polygons.push_back(p);
  }
  spec.nodes.push_back(node);
  // root, 3 vertices, 1 marker (7 values)
  tools::MorphAnimSpec a0;
  a0.frames.push_back({-17, 33, 16, 0, 0, 0, 100, 0, 0, 0, 100, 0, 10, 20, 30, 1, 2, 3, 4});
  a0.frames.push_back({-17, 33, 16, 0, 0, 0, 200, 0, 0, 0, 300, 0, 50, 60, 70, 5, 6, 7, 8});
  tools::MorphAnimSpec a1;
  for (int k = 0; k < 3; ++k) {
    a1.frames.push_back(
        {static_cast<int16_t>(160 * k), 0, 0, -5, -6, -7, 5, 6, 7, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
  }
  spec.anims = {a0, a1};
  return spec;
}

class MorphModelTest : public ::testing::Test {
 protected:
  // The decoder buffers live in the bare game's context.
  ~MorphModelTest() override { CDataStream::FreeSharedBuffers(); }
  CMorphModel* Load(const tools::Bytes& bytes, const uint16_t* skip = nullptr, int32_t skipCount = 0) {
    folder.Write("m.bin", bytes);
    CDataStream* stream = CDataStream::Open("m.bin", 0);
    if (stream == nullptr) return nullptr;
    CModel* m =
        LoadModel(stream, skip, skipCount, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(bytes.size()));
    CDataStream::Close(&stream);
    return static_cast<CMorphModel*>(m);
  }
  BareGame game;
  TestDataFolder folder;
};

TEST_F(MorphModelTest, KindZeroEntryLoadsWithBoxesAndLeftOutAnimations) {
  const tools::Bytes bytes = tools::BuildMorphModelEntry(TwoAnimSpec());
  CMorphModel* m = Load(bytes);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetType(), kModelTypeMorph);
  EXPECT_EQ(m->nodeCount, 1);
  EXPECT_EQ(m->animCount, 2);
  EXPECT_EQ(m->markerCount, 1);
  EXPECT_EQ(m->GetFrameCount(0), 2);
  EXPECT_EQ(m->GetFrameCount(1), 3);
  EXPECT_EQ(m->GetNodeVertexCount(0), 3);
  int32_t mn[3], mx[3];
  m->GetNodeBox(0, 0, 0, mn, mx);
  EXPECT_EQ(mn[0], 0);
  EXPECT_EQ(mx[0], 200);
  EXPECT_EQ(mx[1], 300);
  DestroyModel(m);

  // Naming animation 5 of a two-animation model leaves out nothing; naming
  // 1 leaves out animation 1 and its boxes stay 0.
  const uint16_t skip[] = {5, 1};
  m = Load(bytes, skip, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetFrameCount(1), 3);
  DestroyModel(m);
  m = Load(bytes, skip + 1, 1);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetFrameCount(1), 0);
  EXPECT_EQ(m->animSkip[1], 1);
  m->GetNodeBox(1, 0, 0, mn, mx);
  EXPECT_EQ(mx[0], 0);
  EXPECT_EQ(mn[2], 0);
  DestroyModel(m);
}

TEST_F(MorphModelTest, DamagedEntriesFailTheLoad) {
  const tools::Bytes good = tools::BuildMorphModelEntry(TwoAnimSpec());
  for (size_t cut : {size_t{6}, size_t{20}, good.size() - 30, good.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_EQ(Load(tools::Bytes(good.begin(), good.begin() + static_cast<long>(cut))), nullptr);
  }
  // A node claiming more vertices than the header's total.
  tools::Bytes bad = good;
  bad[16] = 200;
  EXPECT_EQ(Load(bad), nullptr);
  // Huge key-frame counts that the body cannot hold.
  MorphModelSpec spec = TwoAnimSpec();
  tools::Bytes big = tools::BuildMorphModelEntry(spec);
  const size_t firstAnim = big.size() - (2 * 19 * 2 + 3 * 19 * 2) - 5 - 5;  // count, name, byte
  big[firstAnim] = 0xFF;
  big[firstAnim + 1] = 0x7F;
  EXPECT_EQ(Load(big), nullptr);
}

TEST_F(MorphModelTest, BatchesGroupByTextureAndSwapTheFirstTwoCorners) {
  CMorphModel* m = Load(tools::BuildMorphModelEntry(TwoAnimSpec()));
  ASSERT_NE(m, nullptr);
  CMesh mesh;
  ASSERT_EQ(m->BuildRenderBatches(&mesh, 0), 0);
  ASSERT_EQ(mesh.groupCount, 2);
  EXPECT_EQ(mesh.textureIds[0], 7);
  EXPECT_EQ(mesh.textureIds[1], 9);
  EXPECT_EQ(mesh.polygonCounts[0], 2);
  EXPECT_EQ(mesh.polygonCounts[1], 1);
  const RenderPolygon& p = mesh.groups[0][1];  // the third polygon, texture 7
  EXPECT_EQ(p.vertexIndex[0], 1);
  EXPECT_EQ(p.vertexIndex[1], 0);
  EXPECT_EQ(p.vertexIndex[2], 2);
  EXPECT_EQ(p.corners[0].u, 702);  // corner b's u
  EXPECT_EQ(p.corners[1].v, 701);  // corner a's v
  // Two animations: an animated mesh on the world's shared array.
  EXPECT_EQ(mesh.flags & (kMeshOwnsVertices | kMeshStatic), 0);
  EXPECT_EQ(mesh.vertexSource, &Inside(*game.game->World()).sharedVertices);
  EXPECT_EQ(Inside(*game.game->World()).sharedVertexNeed, 3u);
  DestroyModel(m);
}

TEST_F(MorphModelTest, BatchesRefuseBadIndicesAndTooManyGroups) {
  MorphModelSpec spec = TwoAnimSpec();
  spec.nodes[0].polygons[1].c = 3;  // past the node's three vertices
  CMorphModel* m = Load(tools::BuildMorphModelEntry(spec));
  ASSERT_NE(m, nullptr);
  CMesh mesh;
  EXPECT_EQ(m->BuildRenderBatches(&mesh, 0), -2);
  DestroyModel(m);

  spec = TwoAnimSpec();
  spec.nodes[0].polygons.resize(256);
  for (int i = 0; i < 256; ++i) spec.nodes[0].polygons[i].textureId = static_cast<uint16_t>(i);
  m = Load(tools::BuildMorphModelEntry(spec));
  ASSERT_NE(m, nullptr);
  CMesh many;
  EXPECT_EQ(m->BuildRenderBatches(&many, 0), -2);
  DestroyModel(m);
}

// A static model (one animation of one key frame) whose one node spans
// `width` units in x with one polygon at each end.
MorphModelSpec WideStaticSpec(int16_t width) {
  MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 6;
  tools::MorphPolygonSpec left, right;
  left = {0, 1, 2, 4, {}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}};
  right = {3, 4, 5, 4, {}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}};
  node.polygons = {left, right};
  spec.nodes.push_back(node);
  tools::MorphAnimSpec a;
  a.frames.push_back({0,
                      0,
                      0,
                      0,
                      0,
                      0,
                      10,
                      0,
                      0,
                      0,
                      10,
                      0,
                      static_cast<int16_t>(width - 1),
                      0,
                      0,
                      width,
                      0,
                      0,
                      static_cast<int16_t>(width - 1),
                      5,
                      0});
  spec.anims.push_back(a);
  return spec;
}

TEST_F(MorphModelTest, StaticMeshOwnsItsVerticesAndIsSlicedWhenWide) {
  CMorphModel* m = Load(tools::BuildMorphModelEntry(WideStaticSpec(7001)));
  ASSERT_NE(m, nullptr);
  CMesh mesh;
  ASSERT_EQ(m->BuildRenderBatches(&mesh, 0), 0);
  EXPECT_EQ(mesh.flags & (kMeshOwnsVertices | kMeshStatic), kMeshOwnsVertices | kMeshStatic);
  EXPECT_EQ(mesh.bounds[0], 0);
  EXPECT_EQ(mesh.bounds[1], 7001);
  // Two slices of 3500: the left polygon is in the first; the right one lies
  // in the last unit of the extent and is in no slice.
  ASSERT_EQ(mesh.groupCount, 1);
  ASSERT_NE(mesh.sliceMin, nullptr);
  EXPECT_EQ(mesh.sliceMin[0], 0);
  EXPECT_EQ(mesh.sliceMax[0], 3500);
  EXPECT_EQ(mesh.polygonCounts[0], 1);
  EXPECT_EQ(mesh.textureIds[0], 4);
  DestroyModel(m);

  m = Load(tools::BuildMorphModelEntry(WideStaticSpec(7000)));
  ASSERT_NE(m, nullptr);
  CMesh narrow;
  ASSERT_EQ(m->BuildRenderBatches(&narrow, 0), 0);
  EXPECT_EQ(narrow.sliceMin, nullptr);
  EXPECT_EQ(narrow.groupCount, 1);
  EXPECT_EQ(narrow.polygonCounts[0], 2);
  DestroyModel(m);
}

TEST_F(MorphModelTest, PlaybackRootAndMarkers) {
  CMorphModel* m = Load(tools::BuildMorphModelEntry(TwoAnimSpec()));
  ASSERT_NE(m, nullptr);
  CAnimInstance* inst = CreateAnimInstance(m);
  ASSERT_NE(inst, nullptr);
  inst->SetAnimation(0, ANIM_FORWARD, 0);
  int32_t root[3];
  inst->GetRootPositionScaled(root, 0, 0);
  EXPECT_EQ(root[0], -2);
  EXPECT_EQ(root[1], 2);
  EXPECT_EQ(root[2], 1);
  inst->GetRootPosition(root, 512, 1);  // halfway between 0 and 160
  EXPECT_EQ(root[0], 80);

  // Markers: halfway between (10, 20, 30) and (50, 60, 70).
  inst->time = 512;
  int32_t x = -1, y = -1, z = -1;
  EXPECT_EQ(inst->GetMarkerPosition(&x, &y, &z, 0, 0, 0), 0);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(z, 50);
  inst->applyRootOffset = 1;  // root x >> 4 = -2, y >> 4 = 2 added
  EXPECT_EQ(inst->GetMarkerPosition(&x, &y, &z, 0, 0, 0), 0);
  EXPECT_EQ(x, 28);
  EXPECT_EQ(y, 42);
  int32_t q[4];
  EXPECT_EQ(inst->GetMarkerPose(&x, &y, &z, &q[0], &q[1], &q[2], &q[3], 0, 0, 0), 0);
  EXPECT_EQ(q[3], 6);
  x = 99;
  EXPECT_EQ(inst->GetMarkerPosition(&x, &y, &z, 0, 1, 0), -1);  // index = marker count
  EXPECT_EQ(x, 99);
  inst->time = 2048;  // at or past frames x 1024
  EXPECT_EQ(inst->GetMarkerPosition(&x, &y, &z, 0, 0, 0), -1);

  // SetTime reduces modulo the animation's length.
  inst->SetAnimation(1, ANIM_FORWARD, 0);
  inst->SetTime(25600 - 5 * 1024);
  EXPECT_EQ(inst->time, (25600 - 5 * 1024) % 3072);
  inst->SetTime(-5);
  EXPECT_EQ(inst->time, -5);
  FreeAnimInstance(inst);
  DestroyModel(m);
}

TEST_F(MorphModelTest, ApplyFrameBlendsTwoKeyFrames) {
  CMorphModel* m = Load(tools::BuildMorphModelEntry(TwoAnimSpec()));
  ASSERT_NE(m, nullptr);
  CMesh mesh;
  ASSERT_EQ(m->BuildRenderBatches(&mesh, 0), 0);
  ASSERT_EQ(game.game->World()->AllocSharedVertices(), 0);
  CMeshInstance mi(0);
  ASSERT_EQ(mi.SetMesh(&mesh), 0);
  CAnimInstance* inst = CreateAnimInstance(m);
  inst->SetAnimation(0, ANIM_FORWARD, 0);
  inst->time = 256;  // a quarter of the way
  EXPECT_EQ(inst->ApplyFrame(&mi, 0, 0), 0);
  const ProjVertex* v = mesh.Vertices();
  EXPECT_EQ(v[1].modelX, 125);
  EXPECT_EQ(v[2].modelY, 150);
  inst->time = 0;
  inst->ApplyFrame(&mi, 0, 0);
  EXPECT_EQ(v[2].modelY, 100);
  FreeAnimInstance(inst);
  DestroyModel(m);
}

}  // namespace
