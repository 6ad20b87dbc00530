// Mesh slicing: the bounds of a static mesh, the polygons of an x slice, the
// split of a wide mesh into slices and the window that picks the slices a
// mesh instance draws.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "render/vertex_anim_model.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tools/morph_model_writer.h"

namespace {

// One node, one animation of one key frame (a static mesh). Vertex x from
// -1000 to 6001: 7001 units, so two slices of 3500, [-1000, 2500] and
// [2500, 6000], and the last unit [6000, 6001] in none.
const int16_t kVertices[][3] = {
    {-1000, 0, 0},  // 0
    {-900, 10, 0},  // 1
    {-950, 0, 20},  // 2
    {2400, 0, 0},   // 3
    {2600, 0, 0},   // 4
    {2500, -5, 0},  // 5  on the boundary of the two slices
    {2500, 0, 5},   // 6
    {2500, 5, 0},   // 7
    {6000, 0, 0},   // 8  the last unit
    {6001, 0, 7},   // 9
    {6001, 3, 3},   // 10
    {3000, 0, 0},   // 11
    {4000, 0, 0},   // 12
};

struct Poly {
  uint16_t a, b, c, texture;
};
// Texture 7: A in slice 0, B across both, D on the boundary alone.
// Texture 9: C in the last unit, E in slice 1.
const Poly kPolygons[] = {
    {0, 1, 2, 7},    // A
    {3, 4, 1, 7},    // B
    {5, 6, 7, 7},    // D
    {8, 9, 10, 9},   // C
    {11, 12, 8, 9},  // E
};

tools::MorphModelSpec WideSpec(int16_t lastX) {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = std::size(kVertices);
  for (const Poly& p : kPolygons) {
    tools::MorphPolygonSpec s;
    s.a = p.a;
    s.b = p.b;
    s.c = p.c;
    s.textureId = p.texture;
    node.polygons.push_back(s);
  }
  spec.nodes.push_back(node);
  tools::MorphAnimSpec anim;
  std::vector<int16_t> frame = {0, 0, 0};  // the root
  for (const auto& v : kVertices) frame.insert(frame.end(), v, v + 3);
  frame[3 + 3 * 9] = lastX;  // vertices 9 and 10 set the extent
  frame[3 + 3 * 10] = lastX;
  anim.frames.push_back(frame);
  spec.anims.push_back(anim);
  return spec;
}

class MeshSliceTest : public ::testing::Test {
 protected:
  ~MeshSliceTest() override {
    DestroyModel(model);
    CDataStream::FreeSharedBuffers();
  }
  void LoadModelWithLastX(int16_t lastX) {
    const tools::Bytes bytes = tools::BuildMorphModelEntry(WideSpec(lastX));
    folder.Write("m.bin", bytes);
    CDataStream* stream = CDataStream::Open("m.bin", 0);
    ASSERT_NE(stream, nullptr);
    model = LoadModel(stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(bytes.size()));
    CDataStream::Close(&stream);
    ASSERT_NE(model, nullptr);
  }
  // A mesh of the model's polygons as they stand in the file, unsplit.
  void FillUnsplit(CMesh& mesh) {
    const uint16_t counts[] = {3, 2};
    const uint16_t ids[] = {7, 9};
    ASSERT_EQ(mesh.Init(std::size(kVertices), 2, counts, ids, kMeshOwnsVertices), 1);
    for (int i = 0; i < 5; ++i) {
      RenderPolygon& p = mesh.groups[i / 3][i % 3];
      p.vertexIndex[0] = kPolygons[i].a;
      p.vertexIndex[1] = kPolygons[i].b;
      p.vertexIndex[2] = kPolygons[i].c;
      p.mode = static_cast<uint32_t>(i);  // names the polygon
    }
  }

  BareGame game;
  TestDataFolder folder;
  CModel* model = nullptr;
};

TEST_F(MeshSliceTest, BoundsComeFromThePolygonsCornersOnce) {
  LoadModelWithLastX(6001);
  CMesh mesh;
  FillUnsplit(mesh);
  mesh.ComputeBounds(model, 0);
  const int16_t want[6] = {-1000, 6001, -5, 10, 0, 20};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh.bounds[i], want[i]) << i;
  EXPECT_NE(mesh.flags & kMeshBoundsDone, 0);
  // Computed once: a second call leaves what is there.
  mesh.bounds[0] = 123;
  mesh.ComputeBounds(model, 0);
  EXPECT_EQ(mesh.bounds[0], 123);

  // A mesh without groups only gets the flag.
  CMesh empty;
  const uint16_t none[] = {0};
  ASSERT_EQ(empty.Init(0, 0, none, none, kMeshOwnsVertices), 1);
  empty.ComputeBounds(model, 0);
  EXPECT_NE(empty.flags & kMeshBoundsDone, 0);
  for (int16_t b : empty.bounds) EXPECT_EQ(b, 0);
}

TEST_F(MeshSliceTest, CountSlicePolygonsTakesCornersStrictlyInside) {
  LoadModelWithLastX(6001);
  CMesh mesh;
  FillUnsplit(mesh);
  struct Case {
    const char* name;
    int32_t group, lo, hi;
    int32_t count;
    std::vector<uint32_t> polygons;
    int32_t minX, maxX;
  };
  const Case cases[] = {
      {"slice 0 of texture 7", 0, -1000, 2500, 2, {0, 1}, -1000, 2600},
      {"slice 1 of texture 7", 0, 2500, 6000, 1, {1}, -900, 2600},
      {"boundary corners only", 0, 2499, 2501, 1, {2}, 2500, 2500},
      {"slice 0 of texture 9", 1, -1000, 2500, 0, {}, 32767, -32767},
      {"slice 1 of texture 9", 1, 2500, 6000, 1, {4}, 3000, 6000},
      {"the last unit", 1, 6000, 6001, 0, {}, 32767, -32767},
      {"a group past the end", 2, -5000, 9000, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderPolygon out[5];
    int32_t mn = 0, mx = 0;
    EXPECT_EQ(mesh.CountSlicePolygons(model, 0, c.group, c.lo, c.hi, out, &mn, &mx), c.count);
    for (size_t i = 0; i < c.polygons.size(); ++i) EXPECT_EQ(out[i].mode, c.polygons[i]);
    EXPECT_EQ(mn, c.minX);
    EXPECT_EQ(mx, c.maxX);
    // Without the outputs the count is the same.
    EXPECT_EQ(mesh.CountSlicePolygons(model, 0, c.group, c.lo, c.hi, nullptr, nullptr, nullptr), c.count);
  }
}

TEST_F(MeshSliceTest, SplitByXMakesSlicesOfEachGroupInOrder) {
  LoadModelWithLastX(6001);
  CMesh mesh;
  FillUnsplit(mesh);
  mesh.ComputeBounds(model, 0);
  ASSERT_EQ(mesh.SplitByX(model, 0), 0);
  // (texture 7, slice 0): A, B; (7, 1): B; (9, 0): none; (9, 1): E.
  ASSERT_EQ(mesh.groupCount, 3);
  const uint16_t ids[] = {7, 7, 9};
  const uint16_t counts[] = {2, 1, 1};
  const int32_t lo[] = {-1000, 2500, 2500};
  const std::vector<uint32_t> names[] = {{0, 1}, {1}, {4}};
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(mesh.textureIds[g], ids[g]);
    ASSERT_EQ(mesh.polygonCounts[g], counts[g]);
    EXPECT_EQ(mesh.sliceMin[g], lo[g]);
    EXPECT_EQ(mesh.sliceMax[g], lo[g] + 3500);
    for (int p = 0; p < counts[g]; ++p) EXPECT_EQ(mesh.groups[g][p].mode, names[g][p]);
  }
}

TEST_F(MeshSliceTest, TheModelSplitsAStaticMeshWiderThan7000) {
  // 7001 units: two slices of 3500; the polygon in the last unit is gone.
  LoadModelWithLastX(6001);
  CMesh mesh;
  ASSERT_EQ(model->BuildRenderBatches(&mesh, 0), 0);
  EXPECT_NE(mesh.flags & kMeshStatic, 0);
  EXPECT_EQ(mesh.bounds[1] - mesh.bounds[0], 7001);
  ASSERT_NE(mesh.sliceMin, nullptr);
  ASSERT_EQ(mesh.groupCount, 3);
  EXPECT_EQ(mesh.sliceMin[0], -1000);
  EXPECT_EQ(mesh.sliceMax[0], 2500);
  EXPECT_EQ(mesh.sliceMin[1], 2500);
  EXPECT_EQ(mesh.sliceMax[1], 6000);
  int32_t total = 0;
  for (int g = 0; g < mesh.groupCount; ++g) total += mesh.polygonCounts[g];
  EXPECT_EQ(total, 4);  // A, B twice, E

  // 7000 units exactly is not wider than 7000: one group per texture.
  DestroyModel(model);
  model = nullptr;
  LoadModelWithLastX(6000);
  CMesh narrow;
  ASSERT_EQ(model->BuildRenderBatches(&narrow, 0), 0);
  EXPECT_EQ(narrow.bounds[1] - narrow.bounds[0], 7000);
  EXPECT_EQ(narrow.sliceMin, nullptr);
  EXPECT_EQ(narrow.groupCount, 2);
}

// Exposes the window test of a mesh instance.
class WindowedInstance : public CMeshInstance {
 public:
  WindowedInstance() : CMeshInstance(0) {}
  using CMeshInstance::PassesWindow;
};

TEST(MeshWindow, SlicesMeetingTheWindowPass) {
  CMesh mesh;
  const uint16_t counts[] = {0};
  const uint16_t ids[] = {1};
  ASSERT_EQ(mesh.Init(0, 1, counts, ids, kMeshOwnsVertices), 1);
  WindowedInstance in;
  in.mesh = &mesh;
  // Without slice ranges every group passes.
  in.windowMinX = 500;
  in.windowMaxX = 600;
  EXPECT_TRUE(in.PassesWindow(0));

  int32_t sliceMin = 0, sliceMax = 100;
  mesh.sliceMin = &sliceMin;
  mesh.sliceMax = &sliceMax;
  struct Case {
    int32_t windowMin, windowMax;
    bool passes;
  };
  const Case cases[] = {
      {7, 7, true},       // equal ends: no window
      {500, 600, false},  // wholly right of the slice
      {-60, -1, false},   // wholly left
      {-60, 0, true},     // touches its left end
      {100, 200, true},   // touches its right end
      {101, 200, false},  // one past it
      {40, 60, true},     // inside the slice
      {-50, 150, true},   // around the slice
      {60, 40, true},     // reversed ends: the first rule lets it pass
      {150, -50, true},   // reversed ends on either side of the slice
  };
  for (const Case& c : cases) {
    in.windowMinX = c.windowMin;
    in.windowMaxX = c.windowMax;
    EXPECT_EQ(in.PassesWindow(0), c.passes) << c.windowMin << ".." << c.windowMax;
  }
  mesh.sliceMin = nullptr;
  mesh.sliceMax = nullptr;
  in.mesh = nullptr;
}

}  // namespace
