// A vertex-animated model through the libraries: the object library loads the
// entry and builds its meshes, and a mesh instance binds the texture slots.
#include <gtest/gtest.h>

#include <vector>

#include "core/data_stream.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/texture.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tools/library_writer.h"
#include "tools/morph_model_writer.h"
#include "world/world.h"

namespace {

// Fixture that binds a zeroed arena of kTextureArenaBytes before the test; the destructor body
// tears down both libraries and the shared stream buffers while the arena is still bound, and only
// then unbinds it, since the members (region among them) are destroyed after the body.
class MeshBindingTest : public ::testing::Test {
 protected:
  MeshBindingTest() { BindTextureArenas(region.data()); }
  ~MeshBindingTest() override {
    Inside(*game.game->World()).textureLibrary.Destroy();
    Inside(*game.game->World()).objectLibrary.Destroy();
    CDataStream::FreeSharedBuffers();
    BindTextureArenas(nullptr);
  }
  std::vector<uint8_t> region = std::vector<uint8_t>(kTextureArenaBytes);
  BareGame game;
  TestDataFolder folder;
};

TEST_F(MeshBindingTest, LibraryModelBindsItsTextureSlots) {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 3;
  // Two triangles over the same three vertices, textured 5 and 6 with white corners; the two
  // texture ids give the mesh its two groups asserted below.
  node.polygons.push_back({0, 1, 2, 5, {}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}});
  node.polygons.push_back({0, 2, 1, 6, {}, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}});
  spec.nodes.push_back(node);
  tools::MorphAnimSpec anim;
  // Each frame holds 12 values: the root triple plus three coordinates for each of the three
  // vertices (3 + 3 * 3).
  anim.frames.push_back(std::vector<int16_t>(12, 0));
  anim.frames.push_back(std::vector<int16_t>(12, 1));
  spec.anims = {anim};
  // Model id 40 is the only object entry; textures 5 and 6 share one record of one palette and 64
  // texels.
  folder.Write("objectslib.bar", tools::BuildObjectLibrary({{40, tools::BuildMorphModelEntry(spec)}}));
  tools::TextureRecord texture;
  texture.palettes = {0x1234};
  texture.texels = std::vector<uint8_t>(64, 0);
  folder.Write("textureslib.bar", tools::BuildTextureLibrary({{5, texture}, {6, texture}}));

  CWorld* world = game.game->World();
  ASSERT_EQ(Inside(*world).objectLibrary.LoadIndex(), 0);
  ASSERT_EQ(Inside(*world).objectLibrary.LoadById(40), 0);
  CModel* model = Inside(*world).objectLibrary.GetModelById(40);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetType(), kModelTypeMorph);
  CMesh* meshes = Inside(*world).objectLibrary.GetMeshesById(40);
  ASSERT_NE(meshes, nullptr);
  ASSERT_EQ(meshes[0].groupCount, 2);

  CTextureLibrary& textures = Inside(*world).textureLibrary;
  ASSERT_EQ(textures.OpenIndex(), 0);
  ASSERT_EQ(textures.ReadIndex(), 0);
  ASSERT_EQ(textures.ReadSizes(), 0);
  CMeshInstance instance(0);
  // The instance gets one texture reference per mesh group, in group order, so textureRefs[0] is
  // texture 5 and textureRefs[1] texture 6.
  ASSERT_EQ(instance.SetMesh(&meshes[0]), 0);
  instance.BindTextures();
  EXPECT_EQ(instance.textureRefs[0], textures.GetTextureSlot(5));
  EXPECT_EQ(instance.textureRefs[1], textures.GetTextureSlot(6));
  EXPECT_EQ(textures.usage[textures.FindIndex(5)] & 1, 1);
  // Rebinding one group by texture id.
  instance.SetTextureById(6, 5);
  EXPECT_EQ(instance.textureRefs[1], textures.GetTextureSlot(5));
  // Textures loaded later are seen through the slots.
  ASSERT_EQ(textures.LoadMarked(), 0);
  // The instance holds the slot's address, not a texture, so it sees the texture stored after
  // binding.
  ASSERT_NE(*instance.textureRefs[0], nullptr);
}

}  // namespace
