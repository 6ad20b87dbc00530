// Golden frames of a skinned model: a chain of four bones bends a ribbon of
// skinned vertices; the posed mesh is drawn through the triangle set-up and
// the Gouraud spans at two times, and each frame is pinned by a checksum.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/skeletal_model.h"
#include "tests/render/polygon_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/animated_mesh_world.h"

namespace {

using polygon_test::Context;

tools::SkelModelDesc Ribbon() {
  tools::SkelModelDesc m;
  m.boneCount = 4;
  m.animations = {{0, 300, 0, 3, -1}};
  for (int f = 0; f < 3; ++f) m.root.push_back({{0, 0, 0}, {0, 0, static_cast<int16_t>(f * 300), 4000}});
  tools::SkelNodeDesc skin;
  skin.skinned = true;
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
    skin.polygons.push_back({a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2), 1, 0, {}, {}});
    skin.polygons.push_back({static_cast<uint16_t>(a + 1),
                             static_cast<uint16_t>(a + 3),
                             static_cast<uint16_t>(a + 2),
                             1,
                             0,
                             {},
                             {}});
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
  return m;
}

uint64_t Checksum(const Context& c) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t word) {
    h ^= word;
    h *= 1099511628211ull;
  };
  for (uint16_t p : c.frame) mix(p);
  for (int i = 0; i < Context::kWidth * Context::kHeight; ++i) mix(c.r.depthBuffer[i]);
  return h;
}

// Draws the posed mesh three times enlarged, with the model's (x, z) as the
// view's (x, y), 500 units in front.
int DrawMesh(Context& c, const CMesh& mesh) {
  c.r.BeginFrame();
  c.Clear();
  std::vector<ProjVertex> view(mesh.vertexCount);
  for (uint32_t i = 0; i < mesh.vertexCount; ++i) {
    const ProjVertex& v = mesh.Vertices()[i];
    view[i] = polygon_test::ViewVertex(c.r, v.modelX * 3, (v.modelZ - 60) * 3, v.modelY * 3 - 500);
  }
  c.r.deferMode = 1;
  for (int g = 0; g < mesh.groupCount; ++g) {
    for (int p = 0; p < mesh.polygonCounts[g]; ++p) {
      const RenderPolygon& source = mesh.groups[g][p];
      RenderPolygon rp = polygon_test::Polygon(&view[source.vertexIndex[0]], &view[source.vertexIndex[1]],
                                               &view[source.vertexIndex[2]], polygon_test::Mode(0, 4));
      rp.key = 0;
      c.r.DrawMeshTriangle(rp);
    }
  }
  c.r.deferMode = 0;
  c.r.FlushDeferred();
  return c.DrawnPixels();
}

TEST(SkeletalGolden, SkinnedRibbonAtTwoTimes) {
  AnimatedMeshWorld world;
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteSkeletalEntry(Ribbon()));
  ASSERT_NE(model, nullptr);
  CMesh mesh;
  ASSERT_EQ(model->BuildRenderBatches(&mesh, 0), 0);
  ASSERT_EQ(world.SizeSharedVertices(), 0);
  CAnimInstance* instance = CreateAnimInstance(model);
  instance->SetAnimation(0, 0x11, 0);
  Context c;
  ASSERT_TRUE(c.ready);
  const int32_t times[2] = {0, 1536};
  const uint64_t golden[2] = {0x3c03c7f2b2b7839cull, 0x28b5cbb65209577full};
  const bool print = std::getenv("KARVESSA_PRINT_GOLDEN") != nullptr;
  uint64_t sums[2];
  for (int i = 0; i < 2; ++i) {
    instance->time = times[i];
    ResetPoseCache();
    instance->BuildPose();
    CMeshInstance mi(0);
    mi.mesh = &mesh;
    ASSERT_EQ(instance->ApplyFrame(&mi, 0, 0), 1);
    EXPECT_GT(DrawMesh(c, mesh), 2000) << i;
    sums[i] = Checksum(c);
    if (print) std::printf("0x%016llxull,\n", static_cast<unsigned long long>(sums[i]));
    if (!print) EXPECT_EQ(sums[i], golden[i]) << i;
  }
  EXPECT_NE(sums[0], sums[1]);
  FreeAnimInstance(instance);
  DestroyModel(model);
}

}  // namespace
