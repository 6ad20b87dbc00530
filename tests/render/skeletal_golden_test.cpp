// Golden frames of a skinned model: a chain of four bones bends a ribbon of
// skinned vertices, and a rigid flag rides bone 1. The model is drawn through
// its mesh instances at two times; each frame matches, pixel for pixel, the
// same triangles set up by hand (vertices skinned from the pose's bone
// matrices, the flag under its bone's matrix), and is pinned by a checksum.
// The hand set-up is the check of correctness; the checksums are regression
// pins printed from the code's own output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/skeletal_model.h"
#include "render/texture.h"
#include "tests/render/golden_frame.h"
#include "tests/render/polygon_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

tools::SkelModelDesc Ribbon() {
  tools::SkelModelDesc m;
  m.boneCount = 4;
  m.animations = {{0, 300, 0, 3, -1}};
  for (int f = 0; f < 3; ++f) m.root.push_back({{0, 0, 0}, {0, 0, static_cast<int16_t>(f * 300), 4000}});
  tools::SkelNodeDesc skin;
  skin.skinned = true;
  skin.flags = kNodeTextured | kNodeColours;
  // Two columns of ten vertices along z, each between two neighbouring bones.
  for (int row = 0; row < 10; ++row) {
    int16_t bone = static_cast<int16_t>(row * 3 / 10);
    int16_t next = static_cast<int16_t>(bone + 1 < 4 ? bone + 1 : bone);
    int16_t h = static_cast<int16_t>((row % 3) * 160);
    for (int side = 0; side < 2; ++side) {
      int16_t x = static_cast<int16_t>(side ? 400 : -400);
      skin.influences.push_back({{bone, 2800, x, 0, h}, {next, 1296, x, 0, static_cast<int16_t>(h - 480)}});
    }
  }
  for (int row = 0; row + 1 < 10; ++row) {
    uint16_t a = static_cast<uint16_t>(2 * row);
    uint16_t t = static_cast<uint16_t>(row * 100);
    skin.polygons.push_back({a,
                             static_cast<uint16_t>(a + 1),
                             static_cast<uint16_t>(a + 2),
                             1,
                             0,
                             {0, t, 1024, t, 0, static_cast<uint16_t>(t + 100)},
                             {kWhite, kWhite, kWhite}});
    skin.polygons.push_back(
        {static_cast<uint16_t>(a + 1),
         static_cast<uint16_t>(a + 3),
         static_cast<uint16_t>(a + 2),
         1,
         0,
         {1024, t, 1024, static_cast<uint16_t>(t + 100), 0, static_cast<uint16_t>(t + 100)},
         {kWhite, kWhite, kWhite}});
  }
  skin.hierarchy = {{0, 0, {0, 0, 480}}, {1, 1, {0, 0, 480}}, {2, 2, {0, 0, 480}}};
  std::vector<std::vector<tools::Quat4>> frames;
  for (int f = 0; f < 3; ++f) {
    std::vector<tools::Quat4> bones;
    for (int b = 1; b < 4; ++b)
      bones.push_back({static_cast<int16_t>(f * 90 + b * 40), static_cast<int16_t>(f * 60), 0, 4060});
    frames.push_back(bones);
  }
  skin.keys.push_back(tools::CompressBoneKeys(frames));
  m.nodes.push_back(skin);

  // A flag beside the ribbon, following bone 1 directly.
  tools::SkelNodeDesc flag;
  flag.flags = kNodeTextured | kNodeColours | kNodeFollowsParent;
  flag.vertices = {{20, 0, 0}, {40, 0, 0}, {30, 0, 15}};
  flag.polygons = {{0, 1, 2, 1, 0, {0, 0, 1024, 0, 512, 1024}, {kWhite, kWhite, kWhite}}};
  flag.parentKind = 0;
  flag.parentIndex = 1;
  m.nodes.push_back(flag);
  return m;
}

using polygon_test::Checksum;

class SkeletalGolden : public ::testing::Test {
 protected:
  SkeletalGolden() {
    golden::MakeChecker(&texture);
    slot = &texture;
  }
  // A clear frame whose view shows the model's (x, z) twice enlarged as the
  // screen's (x, y), 500 units in front.
  void BeginFrame() {
    ctx.Clear();
    ctx.r.BeginFrame();
    Mat34& view = *ctx.r.matrices.Reset();
    view = Mat34{};
    view.At(0, 0) = 2 * 4096;
    view.At(1, 2) = 2 * 4096;
    view.At(2, 1) = 2 * 4096;
    view.m[10] = -80 * 16;
    view.m[11] = -500 * 16;
  }
  // Draws one node's polygons by hand from vertices in model units, with
  // `node` (Q12) on top of the view.
  void DrawByHand(const tools::SkelNodeDesc& desc, std::vector<ProjVertex>& v, const Mat34& node) {
    Mat34* top = ctx.r.matrices.Push();
    MatMul(*top, node);
    for (ProjVertex& p : v) ctx.r.TransformVertex(p);
    polygon_test::DrawModelPolygons(ctx.r, &slot, v.data(), desc.polygons);
    ctx.r.matrices.Pop();
  }
  // The whole model by hand from the pose in the workspace.
  void Reference(const tools::SkelModelDesc& desc) {
    BeginFrame();
    const Mat34* bones = PoseWorkspace().boneMatrices;
    const tools::SkelNodeDesc& skin = desc.nodes[0];
    std::vector<ProjVertex> v(skin.influences.size());
    for (size_t i = 0; i < v.size(); ++i) {
      int32_t sum[3] = {};
      for (const tools::InfluenceDesc& in : skin.influences[i]) {
        const Vec3 p = MatTransformQ14({in.x, in.y, in.z}, bones[in.bone]);
        sum[0] += p.x * in.weight;
        sum[1] += p.y * in.weight;
        sum[2] += p.z * in.weight;
      }
      v[i].modelX = sum[0] >> 17;
      v[i].modelY = sum[1] >> 17;
      v[i].modelZ = sum[2] >> 17;
    }
    Mat34 identity;
    MatIdentity(identity);
    DrawByHand(skin, v, identity);

    const tools::SkelNodeDesc& flag = desc.nodes[1];
    std::vector<ProjVertex> f(flag.vertices.size());
    for (size_t i = 0; i < f.size(); ++i) {
      f[i].modelX = flag.vertices[i][0];
      f[i].modelY = flag.vertices[i][1];
      f[i].modelZ = flag.vertices[i][2];
    }
    // Bone 1's matrix with its rotation in Q12.
    Mat34 node = bones[1];
    for (int w = 0; w < 9; ++w) node.m[w] >>= 2;
    DrawByHand(flag, f, node);
  }

  AnimatedMeshWorld world;
  TestDataFolder folder;
  polygon_test::Context ctx;
  CTexture texture;
  CTexture* slot = nullptr;
};

TEST_F(SkeletalGolden, SkinnedRibbonAtTwoTimes) {
  ASSERT_TRUE(ctx.ready);
  const tools::SkelModelDesc desc = Ribbon();
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteSkeletalEntry(desc));
  ASSERT_NE(model, nullptr);
  CMesh meshes[2];
  ASSERT_EQ(model->BuildRenderBatches(meshes, 0), 0);
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  CAnimInstance* anim = CreateAnimInstance(model);
  ASSERT_NE(anim, nullptr);
  anim->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);
  CMeshInstance instances[2] = {CMeshInstance(0), CMeshInstance(1)};
  for (CMeshInstance& mi : instances) {
    ASSERT_EQ(mi.SetMesh(&meshes[mi.node]), 0);
    mi.SetTexture(&slot, -1);
    mi.anim = anim;
  }

  const int32_t times[2] = {0, 1536};
  // Regression pins printed from the code's own output (KARVESSA_PRINT_GOLDEN).
  const uint64_t golden[2] = {0x0521e64a3774d157ull, 0x88e883f60966a11full};
  const bool print = std::getenv("KARVESSA_PRINT_GOLDEN") != nullptr;
  uint64_t sums[2];
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(times[i]);
    anim->time = times[i];
    ResetPoseCache();
    anim->BuildPose();
    Reference(desc);
    const std::vector<uint16_t> want = ctx.frame;
    const int wantPixels = ctx.DrawnPixels();

    BeginFrame();
    // Each node is posed into the shared array just before it is drawn.
    EXPECT_EQ(instances[0].Render(&ctx.r, 0, 0, 0), 1);
    const int ribbonPixels = ctx.DrawnPixels();
    EXPECT_EQ(instances[1].Render(&ctx.r, 0, 0, 0), 1);
    EXPECT_GT(ribbonPixels, 1500);
    EXPECT_GT(ctx.DrawnPixels(), ribbonPixels + 100);  // the flag shows
    int differing = 0;
    for (size_t p = 0; p < want.size(); ++p) differing += want[p] != ctx.frame[p];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(ctx.DrawnPixels(), wantPixels);
    sums[i] = Checksum(ctx);
    if (print) std::printf("0x%016llxull,\n", static_cast<unsigned long long>(sums[i]));
    if (!print) EXPECT_EQ(sums[i], golden[i]);
  }
  EXPECT_NE(sums[0], sums[1]);
  FreeAnimInstance(anim);
  DestroyModel(model);
}

}  // namespace
