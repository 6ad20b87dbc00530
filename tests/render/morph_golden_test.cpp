// Golden frames of a vertex-animated model at two times: the model drawn
// through its instance matches, pixel for pixel, the same triangles set up by
// hand at the blended positions.
#include <gtest/gtest.h>

#include <vector>

#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "render/vertex_anim_model.h"
#include "tests/render/golden_frame.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tools/morph_model_writer.h"
#include "world/world.h"

namespace {

// Two key frames of a four-vertex quad (two triangles) that swings and grows.
const int16_t kFrames[2][15] = {
    {0, 0, 0, -60, -40, -600, 60, -40, -600, 60, 40, -600, -60, 40, -600},
    {0, 0, 0, -20, -90, -500, 140, -60, -700, 100, 80, -650, -80, 30, -450},
};

// One node of four vertices drawn as two white, fully textured triangles: (0, 1, 2) and (0, 2, 3).
// Each key-frame row starts with three values and then holds x, y, z for each vertex in turn.
tools::MorphModelSpec QuadSpec() {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 4;
  node.polygons.push_back({0, 1, 2, 3, {0, 0, 1024, 0, 1024, 1024}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}});
  node.polygons.push_back({0, 2, 3, 3, {0, 0, 1024, 1024, 0, 1024}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}});
  spec.nodes.push_back(node);
  tools::MorphAnimSpec anim;
  for (const auto& f : kFrames) anim.frames.emplace_back(f, f + 15);
  spec.anims = {anim, anim};  // two animations: an animated (shared-array) mesh
  return spec;
}

class MorphGolden : public ::testing::Test {
 protected:
  // Both the reference drawing and the model instance read the checker texture through slot.
  MorphGolden() {
    golden::MakeChecker(&texture);
    slot = &texture;
  }
  ~MorphGolden() override { CDataStream::FreeSharedBuffers(); }
  // Draws the polygons by hand with vertices blended at time t.
  std::vector<uint16_t> Reference(int32_t t) {
    ctx.Clear();
    ctx.r.BeginFrame();
    ctx.r.matrices.Reset();
    // t counts 1024 per key frame. With t = 600, k is 0 and f is 600, so vertex 0's x becomes (-60
    // * 424 + -20 * 600) >> 10 = -37 after the floor of the arithmetic shift.
    const int32_t k = t >> 10, f = t & 1023;
    ProjVertex v[4];
    for (int i = 0; i < 4; ++i) {
      int32_t* out[3] = {&v[i].modelX, &v[i].modelY, &v[i].modelZ};
      for (int c = 0; c < 3; ++c) {
        const int32_t a = kFrames[k][3 + 3 * i + c];
        // Frame k + 1 is read only when f is nonzero, so t = 0 uses frame 0 alone; kFrames has two
        // rows, so a nonzero fraction needs t below 1024.
        const int32_t b = kFrames[f ? k + 1 : k][3 + 3 * i + c];
        *out[c] = f ? (a * (1024 - f) + b * f) >> 10 : a;
      }
      ctx.r.TransformVertex(v[i]);
    }
    const tools::MorphModelSpec spec = QuadSpec();
    polygon_test::DrawModelPolygons(ctx.r, &slot, v, spec.nodes[0].polygons);
    return ctx.frame;
  }

  BareGame game;
  TestDataFolder folder;
  polygon_test::Context ctx;
  CTexture texture;
  CTexture* slot = nullptr;
};

TEST_F(MorphGolden, AnimatedModelAtTwoTimesMatchesPixelForPixel) {
  ASSERT_TRUE(ctx.ready);
  const tools::Bytes bytes = tools::BuildMorphModelEntry(QuadSpec());
  folder.Write("quad.bin", bytes);
  CDataStream* stream = CDataStream::Open("quad.bin", 0);
  ASSERT_NE(stream, nullptr);
  CModel* model =
      LoadModel(stream, nullptr, 0, nullptr, 0, nullptr, 0, 0, static_cast<int32_t>(bytes.size()));
  CDataStream::Close(&stream);
  ASSERT_NE(model, nullptr);
  CMesh mesh;
  // The shared vertices are allocated after the batches are built, because the two-animation model
  // gives an animated mesh that draws through the world's shared array.
  ASSERT_EQ(model->BuildRenderBatches(&mesh, 0), 0);
  ASSERT_EQ(game.game->World()->AllocSharedVertices(), 0);
  CMeshInstance instance(0);
  ASSERT_EQ(instance.SetMesh(&mesh), 0);
  instance.SetTexture(&slot, -1);
  CAnimInstance* anim = CreateAnimInstance(model);
  ASSERT_NE(anim, nullptr);
  instance.anim = anim;
  anim->SetAnimation(0, ANIM_FORWARD | ANIM_LOOP, 0);

  std::vector<uint16_t> frames[2];
  const int32_t times[2] = {0, 600};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(times[i]);
    const std::vector<uint16_t> want = Reference(times[i]);
    // Each render starts from the same cleared frame and reset matrices as Reference, so any
    // difference comes from the model path alone.
    ctx.Clear();
    ctx.r.BeginFrame();
    ctx.r.matrices.Reset();
    anim->time = times[i];
    EXPECT_EQ(instance.Render(&ctx.r, 0, 1, 0), 1);
    frames[i] = ctx.frame;
    int differing = 0;
    // Counting the differing pixels gives the size of a mismatch rather than only a yes or no.
    for (size_t p = 0; p < want.size(); ++p) differing += want[p] != frames[i][p];
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ctx.DrawnPixels(), 1000);
  }
  // The two times must give different frames, which shows that the blend really moved the quad.
  EXPECT_NE(frames[0], frames[1]);
  FreeAnimInstance(anim);
  // The instance is freed before the model it was created from.
  DestroyModel(model);
}

}  // namespace
