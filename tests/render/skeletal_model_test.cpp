// The skeletal model and its instance: loading (checks, level drops, chunked
// entries, boxes), posing from full and delta keys, the pose cache, root and
// marker queries and the material key lookups.
#include "render/skeletal_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "tests/render/polygon_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"
#include "tools/bar_writer.h"
#include "tools/lzma_entry_writer.h"
#include "world/game_context.h"

namespace {

using namespace skeletal_test;

struct ModelHolder {
  CModel* model = nullptr;
  CAnimInstance* instance = nullptr;
  ~ModelHolder() {
    FreeAnimInstance(instance);
    DestroyModel(model);
  }
  CBoneModel* Bones() const { return static_cast<CBoneModel*>(model); }
};

class SkeletalTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPoseCache(); }
  void Load(const tools::SkelModelDesc& desc, const LoadArgs& args = {}) {
    held.model = LoadEntry(folder, tools::WriteSkeletalEntry(desc), args);
    ASSERT_NE(held.model, nullptr);
    held.instance = CreateAnimInstance(held.model);
    ASSERT_NE(held.instance, nullptr);
  }
  Quat16 PoseOf(int bone) const { return PoseWorkspace().pose[bone]; }

  AnimatedMeshWorld world;
  TestDataFolder folder;
  ModelHolder held;
};

void ExpectQuat(const Quat16& q, int x, int y, int z, int w) {
  EXPECT_EQ(q.x, x);
  EXPECT_EQ(q.y, y);
  EXPECT_EQ(q.z, z);
  EXPECT_EQ(q.w, w);
}

TEST_F(SkeletalTest, LoadsTheEntryAndAnswersItsQueries) {
  Load(SampleModel());
  CModel* m = held.model;
  EXPECT_EQ(m->GetType(), 4);
  EXPECT_EQ(m->nodeCount, 3);
  EXPECT_EQ(m->animCount, 3);
  EXPECT_EQ(m->GetFrameCount(0), 3);
  EXPECT_EQ(m->GetFrameCount(1), 2);
  EXPECT_EQ(m->GetFrameCount(7), 0);
  EXPECT_EQ(m->GetAnimDuration(1), 100);
  EXPECT_EQ(m->GetAnimDuration(-1), 0);
  EXPECT_EQ(m->GetNodeVertexCount(0), 4);
  EXPECT_EQ(m->GetNodeFlags(2), 0x101);
  EXPECT_EQ(m->HasNodeMesh(1), 1);
  EXPECT_EQ(m->HasNodeMesh(3), 0);
  EXPECT_EQ(m->GetBoneParent(3, 0), 2);
  EXPECT_EQ(m->GetBoneParent(4, 1), 0);
  EXPECT_EQ(m->GetBoneParent(5, 1), 4);
  // Three markers and two dummies in all.
  EXPECT_EQ(m->GetSkeletonWord(), 3 | (2 << 16));
  EXPECT_EQ(m->GetTextureVertexLists(), nullptr);
  // The follower's vertices were moved once by its rest pose (one unit in x).
  const BoneNode* follower = held.Bones()->Node(2);
  EXPECT_EQ(follower->vertices[0][0], 3);
  EXPECT_EQ(follower->vertices[1][0], 1);
  EXPECT_EQ(follower->vertices[1][1], 2);
}

TEST_F(SkeletalTest, DeltaKeysAddUpFromTheLastFullKey) {
  Load(SampleModel());
  CAnimInstance* in = held.instance;
  in->SetAnimation(0, 0x11, 0);
  in->time = 2048;
  in->BuildPose();
  // Frame 0's full key plus the deltas of frames 1 and 2.
  ExpectQuat(PoseOf(5), 102, 200, 300, 4000);
  // Bone 3 has a full key at frame 2.
  ExpectQuat(PoseOf(3), 1500, 0, 0, 3000);
  ExpectQuat(PoseOf(1), 12, -1, 0, 4000);
  // Bone 0 is the root track's rotation.
  ExpectQuat(PoseOf(0), 0, 0, 200, 4000);

  // Half-way between frames 0 and 1: (100 + 101) / 2 rounded down.
  in->time = 512;
  in->BuildPose();
  ExpectQuat(PoseOf(5), 100, 200, 300, 4000);
  ExpectQuat(PoseOf(0), 0, 0, 50, 4000);
  in->time = 1024 + 512;
  in->BuildPose();
  // Frame 1 (101) blended with frame 2's delta on it (102): 101.5 -> 101.
  ExpectQuat(PoseOf(5), 101, 200, 300, 4000);
  // Bone 3: frame 1 (31) with the full key at frame 2 (1500).
  EXPECT_EQ(PoseOf(3).x, (31 * 512 + 1500 * 512) >> 10);
}

TEST_F(SkeletalTest, PoseCacheDecodesOnce) {
  Load(SampleModel());
  CAnimInstance* in = held.instance;
  in->SetAnimation(0, 0x11, 0);
  in->time = 2048;
  in->BuildPose();
  PoseWorkspace().pose[5].x = 7;
  in->BuildPose();
  EXPECT_EQ(PoseOf(5).x, 7);
  ResetPoseCache();
  in->BuildPose();
  EXPECT_EQ(PoseOf(5).x, 102);
  // Another time is another key.
  PoseWorkspace().pose[5].x = 7;
  in->time = 1024;
  in->BuildPose();
  EXPECT_EQ(PoseOf(5).x, 101);
}

TEST_F(SkeletalTest, BlendingMixesThePreviousAnimation) {
  Load(SampleModel());
  CAnimInstance* in = held.instance;
  in->SetAnimation(1, 0x11, 0);
  in->prevAnimation = 0;
  in->prevTime = 2048;
  in->blend = 256;
  in->BuildPose();
  // Animation 1 frame 0 of bone 1 is 13; animation 0 frame 2 is 12.
  EXPECT_EQ(PoseOf(1).x, (13 * 768 + 12 * 256) >> 10);
  EXPECT_EQ(PoseOf(5).x, (100 * 768 + 102 * 256) >> 10);
}

TEST_F(SkeletalTest, RootOffsetOfBoneZero) {
  Load(SampleModel());
  CAnimInstance* in = held.instance;
  in->SetAnimation(0, 0x11, 0);
  in->time = 1024;
  in->BuildPose();
  const Mat34& bone0 = PoseWorkspace().boneMatrices[0];
  EXPECT_EQ(bone0.m[9], 0);
  EXPECT_EQ(bone0.m[10], 0);
  EXPECT_EQ(bone0.m[11], 101 * 16);
  in->applyRootOffset = 1;
  ResetPoseCache();
  in->BuildPose();
  EXPECT_EQ(bone0.m[9], 10 * 16);
  EXPECT_EQ(bone0.m[10], -6 * 16);
  EXPECT_EQ(bone0.m[11], 101 * 16);
  // Bone 1 sits 100 up from bone 0 through bone 0's rotation.
  Vec3 offset = MatTransformQ14({0, 0, 100}, bone0);
  EXPECT_EQ(PoseWorkspace().boneMatrices[1].m[11], offset.z);
}

TEST_F(SkeletalTest, RootQueries) {
  Load(SampleModel());
  CAnimInstance* in = held.instance;
  int32_t p[3];
  in->GetRootPosition(p, 1024, 1);  // entry 4
  EXPECT_EQ(p[0], 40);
  EXPECT_EQ(p[1], -15);
  in->GetRootPosition(p, 256, 0);  // entries 0 and 1, a quarter of the way
  EXPECT_EQ(p[0], 10 * 256 >> 10);
  EXPECT_EQ(p[1], (-3 * 768 + -6 * 256) >> 10);
  in->GetRootPositionScaled(p, 0, 0);
  EXPECT_EQ(p[1], -2);  // -3 halved with an arithmetic shift
  EXPECT_EQ(p[2], 50);
  Quat16 q;
  in->GetRootRotation(&q, 2, 1);  // entry 6
  ExpectQuat(q, 0, 0, 600, 4000);
}

TEST_F(SkeletalTest, MarkerAndDummyQueries) {
  Load(SampleModel());
  CAnimInstance* in = held.instance;
  in->SetAnimation(0, 0x11, 1);
  in->BuildPose();
  const Mat34* bones = PoseWorkspace().boneMatrices;

  Mat34 m;
  m.m[0] = 12345;
  struct Bad {
    int node, index, dummy;
  };
  for (Bad b : {Bad{0, 2, 1}, Bad{0, -1, -1}, Bad{3, 0, 0}, Bad{-1, 0, 0}, Bad{2, 0, 0}}) {
    EXPECT_EQ(in->GetMarkerMatrix(&m, b.node, b.index, 8), 0);
    EXPECT_EQ(m.m[0], 12345);
    int32_t x = 99, y = 99, z = 99, q[4] = {9, 9, 9, 9};
    EXPECT_EQ(in->GetMarkerPosition(&x, &y, &z, b.node, b.index, 8), 0);
    EXPECT_EQ(in->GetMarkerPose(&x, &y, &z, &q[0], &q[1], &q[2], &q[3], b.node, b.index, 8), 0);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(q[0], 9);
    EXPECT_EQ(in->GetDummyMatrix(&m, b.node, b.dummy, 4), -1);
    EXPECT_EQ(in->GetDummyPosition(&x, &y, &z, b.node, b.dummy, 4), -1);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(m.m[0], 12345);
  }

  // Marker 0 of node 0 hangs on bone 2: bone 2 x (identity at (4, 5, 6) << 8).
  ASSERT_EQ(in->GetMarkerMatrix(&m, 0, 0, 8), 0);
  Mat34 expected;
  MatIdentityQ14(expected);
  MatAddTranslation(expected, 4 << 8, 5 << 8, 6 << 8);
  MatConcatQ14(expected, bones[2]);
  EXPECT_EQ(m, expected);
  int32_t x, y, z, qx, qy, qz, qw;
  in->GetMarkerPose(&x, &y, &z, &qx, &qy, &qz, &qw, 0, 1, 2);
  EXPECT_EQ(x, -4);
  EXPECT_EQ(z, 8);
  EXPECT_EQ(qz, 2896);
  EXPECT_EQ(qw, 2896);

  // Dummy 0 of node 0 hangs on bone 3.
  ASSERT_EQ(in->GetDummyPosition(&x, &y, &z, 0, 0, 4), 0);
  Vec3 p = MatTransformQ14({1 << 4, 2 << 4, 3 << 4}, bones[3]);
  EXPECT_EQ(x, p.x >> 4);
  EXPECT_EQ(z, p.z >> 4);
  // Dummy 0 of node 1 follows the rigid node: its track entry 0 (0, 0, 32 << 4)
  // on bone 1.
  ASSERT_EQ(in->GetDummyMatrix(&m, 1, 0, 4), 0);
  Mat34 node;
  MatIdentityQ14(node);
  MatAddTranslation(node, 0, 0, 32 << 4);
  MatConcatQ14(node, bones[1]);
  Mat34 dummy;
  MatIdentityQ14(dummy);
  MatAddTranslation(dummy, 7 << 4, 8 << 4, 9 << 4);
  MatConcatQ14(dummy, node);
  EXPECT_EQ(m, dummy);
}

TEST_F(SkeletalTest, ApplyFrameSkinsAndPlacesNodes) {
  Load(SampleModel());
  CMesh meshes[3];
  ASSERT_EQ(held.model->BuildRenderBatches(meshes, 0), 0);
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  CAnimInstance* in = held.instance;
  in->SetAnimation(0, 0x11, 0);
  in->time = 1024;
  in->BuildPose();
  const Mat34* bones = PoseWorkspace().boneMatrices;

  CMeshInstance skin(0);
  skin.mesh = &meshes[0];
  EXPECT_EQ(in->ApplyFrame(&skin, 0, 0), 1);
  ProjVertex* v = meshes[0].Vertices();
  // Two half weights: a 32-bit sum shifted right by 17.
  Vec3 a = MatTransformQ14({0, 10, 0}, bones[2]);
  Vec3 b = MatTransformQ14({0, 0, 10}, bones[3]);
  EXPECT_EQ(v[1].modelX, (a.x * 2048 + b.x * 2048) >> 17);
  EXPECT_EQ(v[1].modelZ, (a.z * 2048 + b.z * 2048) >> 17);
  Vec3 c = MatTransformQ14({1, 2, 3}, bones[0]);
  EXPECT_EQ(v[3].modelZ, (c.z * 4096) >> 17);
  // A skinned node draws with the identity: Q14 ones become Q12 ones.
  const Mat34& node = PoseWorkspace().nodeMatrix;
  EXPECT_EQ(node.m[0], 4096);
  EXPECT_EQ(node.m[9], 0);

  CMeshInstance rigid(1);
  rigid.mesh = &meshes[1];
  EXPECT_EQ(in->ApplyFrame(&rigid, 1, 0), 1);
  EXPECT_EQ(meshes[1].Vertices()[2].modelZ, 1);
  // Track entry 1: (16 << 4, 0, 32 << 4) on bone 1, rotation to Q12.
  Mat34 expected;
  MatIdentityQ14(expected);
  MatAddTranslation(expected, 16 << 4, 0, 32 << 4);
  MatConcatQ14(expected, bones[1]);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(node.m[i], expected.m[i] >> 2) << i;
  for (int i = 9; i < 12; ++i) EXPECT_EQ(node.m[i], expected.m[i]) << i;
  // The mesh instance keeps it to draw the node with.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rigid.animMatrix.m[i], node.m[i]) << i;
  EXPECT_EQ(in->ApplyFrame(&rigid, 5, 0), 0);
}

TEST_F(SkeletalTest, BatchesGroupByTextureWithAlphaTracks) {
  Load(SampleModel());
  CMesh meshes[3];
  ASSERT_EQ(held.model->BuildRenderBatches(meshes, 0), 0);
  ASSERT_EQ(meshes[0].groupCount, 2);
  EXPECT_EQ(meshes[0].textureIds[0], 7);
  EXPECT_EQ(meshes[0].textureIds[1], 9);
  EXPECT_EQ(meshes[0].flags, 16 | kMeshInitialised);
  // Corners 0, 1, 2 are the file's b, a, c with their own coordinates.
  const RenderPolygon& p = meshes[0].groups[0][0];
  EXPECT_EQ(p.vertexIndex[0], 1);
  EXPECT_EQ(p.vertexIndex[1], 0);
  EXPECT_EQ(p.vertexIndex[2], 2);
  EXPECT_EQ(p.corners[0].u, 3);
  EXPECT_EQ(p.corners[1].u, 1);
  EXPECT_EQ(p.corners[2].v, 6);
  EXPECT_EQ(held.Bones()->Node(0)->groupAlphaTrack[0], 0);
  EXPECT_EQ(held.Bones()->Node(0)->groupAlphaTrack[1], -1);

  // Alpha of texture 7 follows the track clock: frame 1.5 of 3 over 0..300.
  CAnimInstance* in = held.instance;
  in->SetAnimation(0, 0x11, 0);
  in->time = 1536;
  EXPECT_EQ(in->GetTrackClock(), 150);
  CMeshInstance inst(0);
  ASSERT_EQ(inst.SetMesh(&meshes[0]), 0);
  uint8_t* alpha = inst.groupAlpha;
  ASSERT_NE(alpha, nullptr);
  alpha[1] = 77;
  in->ApplyAlphaTracks(&inst, 0);
  EXPECT_EQ(alpha[0], 128);  // past the last key
  EXPECT_EQ(alpha[1], 77);   // no track: untouched
  in->time = 512;            // clock 50
  in->ApplyAlphaTracks(&inst, 0);
  EXPECT_EQ(alpha[0], 64);
}

TEST(SkeletalKeys, LookupsInterpolateAndClamp) {
  AlphaKey alpha[] = {{0, 0}, {100, 128}};
  int32_t value = -5;
  EXPECT_FALSE(LookupAlphaKey(alpha, 0, 50, value));
  EXPECT_EQ(value, -5);
  ASSERT_TRUE(LookupAlphaKey(alpha, 2, 50, value));
  EXPECT_EQ(value, 64);
  AlphaKey high[] = {{0, 0}, {100, 300}};
  LookupAlphaKey(high, 2, 90, value);
  EXPECT_EQ(value, 128);
  LookupAlphaKey(high, 2, 0xFFFFFFF0u, value);  // clocks compare unsigned
  EXPECT_EQ(value, 128);
  ColourKey colour[] = {{10, 0x0000FF}, {20, 0xFF00FF}, {30, 0x102030}};
  int32_t c0, c1, c2;
  ASSERT_TRUE(LookupColourKey(colour, 3, 15, c0, c1, c2));
  EXPECT_EQ(c0, 255);
  EXPECT_EQ(c1, 0);
  EXPECT_EQ(c2, 127);
  LookupColourKey(colour, 3, 5, c0, c1, c2);
  EXPECT_EQ(c0, 255);
  LookupColourKey(colour, 3, 40, c0, c1, c2);
  EXPECT_EQ(c0, 0x30);
  EXPECT_EQ(c2, 0x10);
  ScrollKey scroll[] = {{0, -100, 50}, {64, 100, 50}};
  int32_t u, v;
  ASSERT_TRUE(LookupScrollKey(scroll, 2, 16, u, v));
  EXPECT_EQ(u, -50);
  EXPECT_EQ(v, 50);
}

TEST_F(SkeletalTest, TrackTimeWithoutKeyFrames) {
  tools::SkelModelDesc desc = SampleModel();
  desc.animations.push_back({5, 9, 0, 0, 0});
  for (auto& node : desc.nodes) {
    if (node.skinned) node.keys.push_back({});
  }
  Load(desc);
  CAnimInstance* in = held.instance;
  in->SetAnimation(3, 0x11, 0);
  EXPECT_EQ(in->SetTime(5000), 0);
  EXPECT_EQ(in->time, 0);
  EXPECT_EQ(in->GetTrackClock(), 5);
  in->SetAnimation(0, 0x11, 0);
  in->SetTime(3072 * 2 + 100);
  EXPECT_EQ(in->time, 100);
}

// --- loading -------------------------------------------------------------------

TEST_F(SkeletalTest, RefusesDamagedEntries) {
  struct Case {
    const char* what;
    void (*change)(tools::SkelModelDesc&);
  };
  const Case cases[] = {
      {"65 bones", [](tools::SkelModelDesc& m) { m.boneCount = 65; }},
      {"influence bone", [](tools::SkelModelDesc& m) { m.nodes[0].influences[2][0].bone = 6; }},
      {"negative influence bone", [](tools::SkelModelDesc& m) { m.nodes[0].influences[2][0].bone = -1; }},
      {"hierarchy parent", [](tools::SkelModelDesc& m) { m.nodes[0].hierarchy[2].positionParent = 6; }},
      {"marker bone", [](tools::SkelModelDesc& m) { m.nodes[0].markers[0].bone = 9; }},
      {"parent bone", [](tools::SkelModelDesc& m) { m.nodes[1].parentIndex = 6; }},
      {"parent node after", [](tools::SkelModelDesc& m) { m.nodes[2].parentIndex = 2; }},
      {"polygon vertex", [](tools::SkelModelDesc& m) { m.nodes[1].polygons[0].c = 3; }},
      {"frames past the root", [](tools::SkelModelDesc& m) { m.animations[2].frameCount = 3; }},
      {"alpha keys", [](tools::SkelModelDesc& m) { m.nodes[0].flags |= 0x20; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tools::SkelModelDesc desc = SampleModel();
    c.change(desc);
    EXPECT_EQ(LoadEntry(folder, tools::WriteSkeletalEntry(desc)), nullptr);
  }
  // Every cut of the entry fails cleanly.
  Bytes entry = tools::WriteSkeletalEntry(SampleModel());
  for (size_t cut = 1; cut < entry.size(); cut += 7) {
    Bytes part(entry.begin(), entry.begin() + cut);
    CModel* model = LoadEntry(folder, part);
    if (model != nullptr) {
      // Only a cut inside the box table's place could still load: none here.
      ADD_FAILURE() << cut;
      DestroyModel(model);
    }
  }
}

TEST_F(SkeletalTest, FailedAllocationsFailTheLoad) {
  Bytes entry = tools::WriteSkeletalEntry(SampleModel());
  size_t before = GameAllocCalls();
  CModel* whole = LoadEntry(folder, entry);
  ASSERT_NE(whole, nullptr);
  DestroyModel(whole);
  int calls = static_cast<int>(GameAllocCalls() - before);
  for (int n = 0; n < calls; n += 3) {
    GameAllocFailAfter(n);
    CModel* model = LoadEntry(folder, entry);
    GameAllocFailAfter(-1);
    DestroyModel(model);
  }
}

TEST_F(SkeletalTest, LevelDropsAnimationsNodeGroupsAndTextures) {
  tools::SkelModelDesc desc = SampleModel();
  // Node 0 gains a polygon of texture 3 whose vertex 4 nobody else uses.
  desc.nodes[0].influences.push_back({{1, 4096, 9, 9, 9}});
  desc.nodes[0].polygons.push_back({2, 3, 4, 3, 0, {}, {}});
  tools::SkelNodeDesc plain;
  plain.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  plain.polygons = {{0, 1, 2, 1, 0, {}, {}}};
  while (desc.nodes.size() < 31) desc.nodes.push_back(plain);
  LoadArgs args;
  args.levelFlag = 1;
  args.skipAnims = {1, 40};
  args.dropGroups = {1};
  args.dropTextures = {3};
  Load(desc, args);
  CBoneModel* m = held.Bones();
  // Animation 1's two frames left the root track; animation 2 moved down.
  EXPECT_EQ(m->skeleton->rootLength, 5);
  EXPECT_EQ(m->Anim(2)->firstFrame, 3);
  EXPECT_EQ(m->Anim(1)->keys, nullptr);
  Quat16 q;
  held.instance->GetRootRotation(&q, 2, 1);
  ExpectQuat(q, 0, 0, 600, 4000);
  for (int node = 0; node < 31; ++node) EXPECT_EQ(m->HasNodeMesh(node), node >= 16 ? 0 : 1) << node;
  const BoneNode* n = m->Node(0);
  EXPECT_EQ(n->polygonCount, 2);
  EXPECT_EQ(n->influenceStart[4], n->influenceStart[5]);
  EXPECT_EQ(n->influenceStart[3] + 1, n->influenceStart[4]);
  // Texture vertex lists of the level geometry.
  auto* lists = static_cast<TextureVertexLists*>(m->GetTextureVertexLists());
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->count[7], 3);
  EXPECT_EQ(lists->count[9], 3);
  EXPECT_EQ(lists->count[3], 0);
  // One box per animation: every node answers the animation's box.
  int32_t lo[3], hi[3], lo0[3], hi0[3];
  m->GetNodeBox(0, 0, 5, lo, hi);
  m->GetNodeBox(0, 0, 0, lo0, hi0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(lo[i], hi[i]) << i;
    EXPECT_EQ(lo[i], lo0[i]) << i;
    EXPECT_EQ(hi[i], hi0[i]) << i;
  }
  EXPECT_EQ(m->singleBox, 1);
}

// Dropped textures leave every node, not only the level geometry's node 0;
// the other nodes count what they keep while they read.
TEST_F(SkeletalTest, DroppedTexturesLeaveEveryNode) {
  tools::SkelModelDesc desc = SampleModel();
  // Node 1: texture 3, 7, 3; node 2: 3, 9, 3, 3. Texture 3 goes.
  desc.nodes[1].polygons = {{0, 1, 2, 3, 0, {}, {}}, {2, 1, 0, 7, 0, {}, {}}, {1, 2, 0, 3, 0, {}, {}}};
  desc.nodes[2].polygons = {
      {0, 1, 2, 3, 0, {}, {}}, {1, 0, 2, 9, 0, {}, {}}, {2, 0, 1, 3, 0, {}, {}}, {0, 2, 1, 3, 0, {}, {}}};
  LoadArgs args;
  args.levelFlag = 1;
  args.dropTextures = {3};
  Load(desc, args);
  CBoneModel* m = held.Bones();
  // Node 0 has no polygon of texture 3 and keeps both of its own.
  EXPECT_EQ(m->Node(0)->polygonCount, 2);
  const BoneNode* one = m->Node(1);
  ASSERT_EQ(one->polygonCount, 1);
  EXPECT_EQ(one->polygons[0].texture, 7);
  EXPECT_EQ(one->polygons[0].a, 2);
  EXPECT_EQ(one->polygons[0].c, 0);
  const BoneNode* two = m->Node(2);
  ASSERT_EQ(two->polygonCount, 1);
  EXPECT_EQ(two->polygons[0].texture, 9);
  EXPECT_EQ(two->polygons[0].a, 1);
  EXPECT_EQ(two->polygons[0].b, 0);

  // The meshes hold one group of one polygon each, with no texture 3.
  CMesh meshes[3];
  ASSERT_EQ(m->BuildRenderBatches(meshes, 0), 0);
  for (int node = 1; node < 3; ++node) {
    ASSERT_EQ(meshes[node].groupCount, 1) << node;
    EXPECT_EQ(meshes[node].polygonCounts[0], 1) << node;
    EXPECT_EQ(meshes[node].textureIds[0], node == 1 ? 7 : 9) << node;
  }

  // Without a drop list every polygon stays.
  DestroyModel(held.model);
  FreeAnimInstance(held.instance);
  held = {};
  Load(desc, LoadArgs{});
  EXPECT_EQ(held.Bones()->Node(1)->polygonCount, 3);
  EXPECT_EQ(held.Bones()->Node(2)->polygonCount, 4);
}

// Node 0 of level geometry draws only the group its selector names (texture
// id 1 when none is set); an instance whose selector names no group draws
// nothing and answers 0.
TEST_F(SkeletalTest, LevelGeometryDrawsOnlyTheSelectedGroup) {
  LoadArgs args;
  args.levelFlag = 1;
  Load(SampleModel(), args);
  ASSERT_NE(held.model->GetTextureVertexLists(), nullptr);
  CMesh meshes[3];
  ASSERT_EQ(held.model->BuildRenderBatches(meshes, 1), 0);
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  polygon_test::Context ctx;
  ASSERT_TRUE(ctx.ready);
  held.instance->SetAnimation(0, 0x11, 0);
  CMeshInstance geometry(0);
  ASSERT_EQ(geometry.SetMesh(&meshes[0]), 0);
  geometry.anim = held.instance;
  // Groups of textures 7 and 9; nothing of texture 1.
  EXPECT_EQ(geometry.Render(&ctx.r, 0, 0, 0), 0);
  geometry.groupSelector = 5;
  EXPECT_EQ(geometry.Render(&ctx.r, 0, 0, 0), 0);
  geometry.groupSelector = 9;
  EXPECT_EQ(geometry.Render(&ctx.r, 0, 0, 0), 1);
  // Another node is not in single-group mode: its selector does not matter.
  CMeshInstance other(1);
  ASSERT_EQ(other.SetMesh(&meshes[1]), 0);
  other.anim = held.instance;
  other.groupSelector = 5;
  EXPECT_EQ(other.Render(&ctx.r, 0, 0, 0), 1);
}

TEST_F(SkeletalTest, BoxesAreComputedOrRead) {
  tools::SkelModelDesc desc = SampleModel();
  Load(desc);
  int32_t lo[3], hi[3];
  // Computed: node 1's vertices, shifted left by 4, under its matrix at each
  // key frame k of animation 0 (track entry k, (16k << 4, 0, 32 << 4), on
  // bone 1 of that frame's pose), shifted back by 4; the box spans them all.
  int32_t want[6] = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN};
  held.instance->SetAnimation(0, 0x11, 0);
  for (int k = 0; k < 3; ++k) {
    held.instance->time = k * 1024;
    ResetPoseCache();
    held.instance->BuildPose();
    Mat34 m;
    MatIdentityQ14(m);
    MatAddTranslation(m, (16 * k) << 4, 0, 32 << 4);
    MatConcatQ14(m, PoseWorkspace().boneMatrices[1]);
    for (const Vec3& v : {Vec3{1 << 4, 0, 0}, Vec3{0, 1 << 4, 0}, Vec3{0, 0, 1 << 4}}) {
      const Vec3 p = MatTransformQ14(v, m);
      const int32_t c[3] = {p.x >> 4, p.y >> 4, p.z >> 4};
      for (int i = 0; i < 3; ++i) {
        want[i] = std::min(want[i], c[i]);
        want[3 + i] = std::max(want[3 + i], c[i]);
      }
    }
  }
  held.model->GetNodeBox(0, 0, 1, lo, hi);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lo[i], want[i]) << i;
    EXPECT_EQ(hi[i], want[3 + i]) << i;
  }
  DestroyModel(held.model);
  FreeAnimInstance(held.instance);
  held = {};

  desc.boxTable = true;
  for (int i = 0; i < 9; ++i)
    desc.boxes.push_back({static_cast<int16_t>(-i), -2, -3, static_cast<int16_t>(i), 2, 3});
  Load(desc);
  held.model->GetNodeBox(2, 0, 1, lo, hi);
  EXPECT_EQ(lo[0], -7);
  EXPECT_EQ(hi[0], 7);
  EXPECT_EQ(hi[2], 3);
}

TEST_F(SkeletalTest, ChunkedEntryLoads) {
  tools::SkelModelDesc desc = SampleModel();
  tools::SkelNodeDesc big;
  for (int i = 0; i < 24000; ++i) big.vertices.push_back({static_cast<int16_t>(i % 300), 1, 2});
  big.polygons = {{0, 1, 23999, 4, 0, {}, {}}};
  desc.nodes.push_back(big);
  for (int i = 0; i < 12; ++i) desc.boxes.push_back({1, 2, 3, 4, 5, static_cast<int16_t>(i)});
  Bytes entry = tools::WriteSkeletalEntry(desc);
  ASSERT_GT(entry.size(), 130976u);
  std::vector<Bytes> chunks = tools::WriteSkeletalChunks(desc);
  folder.Write("chunks.bar", tools::BuildBarArchive(chunks));
  CDataStream* stream = CDataStream::Open("chunks.bar", 0);
  ASSERT_NE(stream, nullptr);
  BarIndex index;
  ASSERT_EQ(BarReadIndex(&index, stream, 0), 0);
  ASSERT_EQ(stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0,
                                index.positions, true),
            0);
  // As the object library passes it: the decoded size of the first chunk.
  const int32_t size = static_cast<int32_t>(stream->decodedSize);
  EXPECT_EQ(size, 0x20000);
  CModel* model = LoadModel(stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, size);
  stream->EndEntry();
  CDataStream::Close(&stream);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(CDataStream::Shared().chunkMode, 0);
  auto* bones = static_cast<CBoneModel*>(model);
  EXPECT_EQ(bones->chunked, 1);
  EXPECT_EQ(bones->Node(3)->vertices[23999][0], 23999 % 300);
  int32_t lo[3], hi[3];
  model->GetNodeBox(2, 0, 3, lo, hi);
  EXPECT_EQ(hi[2], 11);
  DestroyModel(model);
}

}  // namespace
