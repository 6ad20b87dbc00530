#include "render/model_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/object_library.h"
#include "render/vertex_anim_model.h"
#include "render/view_camera.h"
#include "tests/render/library_stage.h"
#include "tests/render/morph_fixture.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/library_writer.h"
#include "world/world.h"

namespace {

TEST(SceneNode, NewNodesAndTheirRecords) {
  CModelNode node(4650, 0x1234);
  EXPECT_EQ(node.flags, kNodeNewFlags | kNodeCullBack);
  EXPECT_EQ(node.modelRef, 4650u | 0x234u << 16);
  EXPECT_EQ(node.ModelId(), 4650);
  EXPECT_EQ(node.alpha, 31);
  EXPECT_EQ(node.HasAnimInstance(), 0);

  node.SetPosition(100, -20, 7);
  EXPECT_EQ(node.transform.m[9], 1600);
  EXPECT_EQ(node.GetY(), -20);
  node.countdown = 5;
  node.yaw = 300;
  std::vector<uint8_t> buffer(256);
  CMemStream out(buffer.data(), static_cast<int32_t>(buffer.size()));
  node.SaveState(&out);
  // Full node record, then the animation byte (active and visible).
  EXPECT_EQ(out.Tell(), kNodeRecordBytes + 1);

  CModelNode copy(1, 1);
  CMemStream in(buffer.data(), static_cast<int32_t>(buffer.size()));
  copy.LoadState(&in);
  EXPECT_EQ(in.Tell(), out.Tell());
  EXPECT_EQ(copy.transform, node.transform);
  EXPECT_EQ(copy.modelRef, node.modelRef);
  EXPECT_EQ(copy.countdown, 5);
  EXPECT_EQ(copy.yaw, 300);

  // After ClearDirty only the flags (and the animation byte) are written;
  // a node neither active nor visible writes the flags alone.
  node.ClearDirty();
  CMemStream small(buffer.data(), static_cast<int32_t>(buffer.size()));
  node.SaveState(&small);
  EXPECT_EQ(small.Tell(), 4 + 1);
  node.flags &= ~kNodeVisible;
  small.Rewind();
  node.SaveState(&small);
  EXPECT_EQ(small.Tell(), 4);
  node.RotateZ(1024);
  EXPECT_NE(node.flags & kNodeChanged, 0u);
}

class ModelNodeTest : public ::testing::Test {
 protected:
  ModelNodeTest() {
    hero_ = new CActorPlayer();
    Inside(*game_.game->World()).hero = hero_;
  }
  ~ModelNodeTest() override {
    Inside(*game_.game->World()).hero = nullptr;
    delete hero_;
  }
  BareGame game_;
  CActorPlayer* hero_;
};

TEST_F(ModelNodeTest, FadeWhileTheHeroIsBehind) {
  CModelNode node(1, 0);
  node.flags |= kNodeFade;
  node.SetPosition(1000, 0, 0);
  node.boxX0 = -50;
  node.boxX1 = 50;
  node.depth = 100;
  node.top = 500;
  Inside(*hero_).y = 10;
  Inside(*hero_).z = 0;
  struct Case {
    int32_t heroX;
    int alpha;
  };
  // x0 = 950, x1 = 1050.
  const Case cases[] = {{950, 14}, {1050, 14}, {900, 23}, {851, 31}, {860, 30}, {1100, 23}};
  for (const Case& c : cases) {
    node.alpha = 31;
    Inside(*hero_).x = c.heroX;
    node.Update();
    EXPECT_EQ(node.alpha, c.alpha) << c.heroX;
  }
  // At x0 - depth the fade does not apply; nor with the hero in front.
  node.alpha = 31;
  Inside(*hero_).x = 850;
  node.Update();
  EXPECT_EQ(node.alpha, 31);
  Inside(*hero_).x = 1000;
  Inside(*hero_).y = -1;
  node.Update();
  EXPECT_EQ(node.alpha, 31);
  Inside(*hero_).y = 10;
  Inside(*hero_).z = 400;  // not below the top less 100
  node.Update();
  EXPECT_EQ(node.alpha, 31);
}

TEST_F(ModelNodeTest, CountdownsPlaysAndInactiveNodes) {
  CMorphModel model;
  CModelNode node(1, 0);
  node.anim = CreateAnimInstance(&model);
  ASSERT_NE(node.anim, nullptr);
  ASSERT_EQ(node.SetAnimation(0, 0, 0, 0), 0);
  EXPECT_EQ(node.animOn, 1u);
  EXPECT_NE(node.flags & kNodeAnimating, 0u);
  EXPECT_EQ(node.SetAnimation(-1, 0, 0, 0), -1);

  // plays 0: one step, then the animation stops.
  node.Update();
  EXPECT_EQ(node.flags & kNodeAnimating, 0u);
  EXPECT_EQ(node.plays, -1);

  // Delay holds the animation back.
  node.SetAnimation(0, 1, -1, 2);
  node.Update();
  node.Update();
  EXPECT_EQ(node.delay, 0);
  for (int i = 0; i < 5; ++i) node.Update();
  EXPECT_NE(node.flags & kNodeAnimating, 0u);  // plays -1 never stops

  // Countdown 3 without the visibility target: the visible bit goes when it
  // runs out, and that update does not move the animation.
  node.countdown = 3;
  node.flags &= ~kNodeVisibleTarget;
  for (int i = 0; i < 3; ++i) node.Update();
  EXPECT_NE(node.flags & kNodeVisible, 0u);
  EXPECT_EQ(node.countdown, 0);
  const int32_t time = node.anim->time;
  node.Update();
  EXPECT_EQ(node.flags & kNodeVisible, 0u);
  EXPECT_EQ(node.anim->time, time);

  // Bit 9 becomes bit 8 alone; an inactive node does not update.
  node.flags |= kNodeBit9;
  node.Update();
  EXPECT_EQ(node.flags & (kNodeBit8 | kNodeBit9), kNodeBit8);
  node.flags &= ~kNodeActive;
  node.flags |= kNodeBit9;
  node.Update();
  EXPECT_NE(node.flags & kNodeBit9, 0u);
}

TEST_F(ModelNodeTest, SetModelWithoutALoadableModel) {
  TestDataFolder folder;
  CModelNode node(5, 0);
  EXPECT_EQ(node.SetModel(28), -101);
  EXPECT_NE(node.flags & kNodeModel28, 0u);
  EXPECT_EQ(node.flags & kNodeChanged, 0u);
  EXPECT_EQ(node.SetModel(5), -101);
  EXPECT_EQ(node.flags & kNodeModel28, 0u);
}

TEST_F(ModelNodeTest, ModelsFromTheObjectLibrary) {
  TestDataFolder folder;
  folder.Write("objectslib.bar",
               tools::BuildObjectLibrary({{5, tools::BuildMorphModelEntry(morph_test::OneTriangle(1))},
                                          {6, tools::BuildMorphModelEntry(morph_test::OneTriangle(3))},
                                          {7, tools::NoModelEntry()}}));
  CObjectLibrary& library = Inside(*game_.game->World()).objectLibrary;
  ASSERT_EQ(library.LoadIndex(), 0);
  {
    CModelNode still(5, 0);
    ASSERT_EQ(still.SetModel(5), 0);
    EXPECT_EQ(still.HasAnimInstance(), 0);  // a static model is baked
    ASSERT_EQ(still.meshCount, 1);
    EXPECT_EQ(still.meshes[0]->mesh, library.GetMeshesById(5));
    EXPECT_EQ(still.boxX0, -40);
    EXPECT_EQ(still.boxX1, 60);
    EXPECT_EQ(still.depth, 20);
    EXPECT_EQ(still.top, 90);

    CModelNode moving(6, 0);
    ASSERT_EQ(moving.SetModel(6), 0);
    ASSERT_EQ(moving.HasAnimInstance(), 1);
    EXPECT_EQ(moving.meshes[0]->anim, moving.anim);
    moving.SetAnimTime(-5);
    EXPECT_EQ(moving.anim->time, 1024);  // one frame before the last
    moving.SetAnimTime(2048);
    EXPECT_EQ(moving.anim->time, 0);
    CModelNode none(7, 0);
    EXPECT_EQ(none.SetModel(7), -101);
  }
  // A reload keeps the meshes built before; unloading the range frees them.
  CMesh* meshes = library.GetMeshesById(6);
  library.UnloadEntry(library.FindIndex(6));
  EXPECT_EQ(library.GetModelById(6), nullptr);
  EXPECT_EQ(library.LoadById(6), 0);
  EXPECT_NE(library.GetModelById(6), nullptr);
  EXPECT_EQ(library.GetMeshesById(6), meshes);
  library.Unload(1);
  EXPECT_EQ(library.GetModelById(6), nullptr);
  EXPECT_EQ(library.GetMeshesById(6), nullptr);
  library.Destroy();
  CDataStream::FreeSharedBuffers();
}

}  // namespace

// Model nodes drawn into a frame: one textured square from the object library
// in three versions (coloured corners under an ordinary id and under the id
// drawn without vertex colours, white corners), over a loaded texture.
class ModelNodeDrawing : public LibraryStage {
 protected:
  static constexpr int32_t kColoured = 4651;
  static constexpr int32_t kWhite = 4652;

  ModelNodeDrawing() {
    tools::TextureRecord texture;
    texture.width = texture.height = 16;
    texture.coloursByte = 16;
    for (int i = 0; i < 16; ++i) texture.palettes.push_back(static_cast<uint16_t>(0x4210 + i * 0x0421 / 2));
    for (int i = 0; i < 256; ++i) texture.texels.push_back(static_cast<uint8_t>(1 + (i * 5 + i / 16) % 15));
    Boot({{7, texture}}, {{kModelIgnoringVertexColours, Square(0x406080)},
                          {kColoured, Square(0x406080)},
                          {kWhite, Square(0xFFFFFF)}});
  }

  // A 200-unit square of two triangles facing the camera.
  static tools::Bytes Square(uint32_t colour) {
    tools::MorphNodeSpec node;
    node.vertexCount = 4;
    node.flags = 3;  // textured, corner colours
    tools::MorphPolygonSpec p;
    p.textureId = 7;
    for (uint32_t& c : p.colour) c = colour;
    p.a = 0, p.b = 1, p.c = 2;
    const uint16_t first[6] = {0, 0, 1024, 0, 1024, 1024};
    std::copy(first, first + 6, p.uv);
    node.polygons.push_back(p);
    p.a = 0, p.b = 2, p.c = 3;
    const uint16_t second[6] = {0, 0, 1024, 1024, 0, 1024};
    std::copy(second, second + 6, p.uv);
    node.polygons.push_back(p);
    tools::MorphModelSpec spec;
    spec.nodes.push_back(node);
    tools::MorphAnimSpec anim;
    anim.frames.push_back({0, 0, 0, -100, -100, 0, 100, -100, 0, 100, 100, 0, -100, 100, 0});
    spec.anims.push_back(anim);
    return tools::BuildMorphModelEntry(spec);
  }
  // A node of the model, its texture loaded, in front of the camera.
  std::unique_ptr<CModelNode> Node(int32_t id) {
    auto node = std::make_unique<CModelNode>(id, 0);
    EXPECT_EQ(node->SetModel(id), 0);
    EXPECT_EQ(Inside(world()).textureLibrary.LoadMarked(), 0);
    node->SetPosition(20, -10, -900);
    return node;
  }
  std::vector<uint16_t> Draw(CModelNode& node) {
    ctx_.Clear();
    ctx_.r.BeginFrame();
    node.Render(&ctx_.r, 0, 0, 0);
    return ctx_.frame;
  }
};

TEST_F(ModelNodeDrawing, VisibilityVertexColoursScaleAndFade) {
  ASSERT_TRUE(ctx_.ready);
  std::unique_ptr<CModelNode> coloured = Node(kColoured);
  std::unique_ptr<CModelNode> white = Node(kWhite);
  std::unique_ptr<CModelNode> uncoloured = Node(kModelIgnoringVertexColours);
  const std::vector<uint16_t> lit = Draw(*coloured);
  const int drawn = ctx_.DrawnPixels();
  EXPECT_GT(drawn, 5000);
  const std::vector<uint16_t> plain = Draw(*white);
  EXPECT_NE(lit, plain);
  // The model drawn without vertex colours looks as the white one does.
  EXPECT_EQ(Draw(*uncoloured), plain);

  // Twice the scale covers about four times the pixels.
  coloured->scale = 512;
  Draw(*coloured);
  EXPECT_GT(ctx_.DrawnPixels(), 3 * drawn);
  coloured->scale = 256;

  // Neither an invisible nor an inactive node draws.
  for (uint32_t bit : {kNodeVisible, kNodeActive}) {
    coloured->flags &= ~bit;
    Draw(*coloured);
    EXPECT_EQ(ctx_.DrawnPixels(), 0) << bit;
    coloured->flags |= bit;
  }

  // A faded node waits for the translucent pass, which draws it over the
  // frame without taking its depth.
  coloured->alpha = 14;
  const std::vector<uint16_t> before = Draw(*coloured);
  EXPECT_EQ(ctx_.DrawnPixels(), 0);
  EXPECT_EQ(Inside(world()).transparentCount, 1);
  world().FlushTransparent();
  EXPECT_NE(ctx_.frame, before);
  EXPECT_NE(ctx_.frame, lit);
}

TEST_F(ModelNodeDrawing, FollowingTurningAndFacingTheCamera) {
  ASSERT_TRUE(ctx_.ready);
  CViewCamera camera;  // identity view: the camera's position moves nothing on screen
  CViewCamera* own = ctx_.r.camera;
  ctx_.r.camera = &camera;
  std::unique_ptr<CModelNode> node = Node(kColoured);
  std::unique_ptr<CModelNode> reference = Node(kColoured);

  // Following: the node stands where the camera is, and is saved in full.
  camera.x.value = -60;
  camera.y.value = 40;
  camera.z.value = -700;
  node->flags |= kNodeFollowCamera;
  node->ClearDirty();
  const std::vector<uint16_t> followed = Draw(*node);
  EXPECT_EQ(node->GetX(), -60);
  EXPECT_EQ(node->GetY(), 40);
  EXPECT_EQ(node->GetZ(), -700);
  EXPECT_NE(node->flags & kNodeChanged, 0u);
  reference->SetPosition(-60, 40, -700);
  EXPECT_EQ(Draw(*reference), followed);

  // Turning: with the camera along +x of the node, a quarter turn about z,
  // as a yaw of 1024 would give it.
  node->flags &= ~kNodeFollowCamera;
  node->flags |= kNodeTurnToCamera;
  node->SetPosition(20, -10, -900);
  camera.x.value = 5000;
  camera.y.value = -10;
  camera.z.value = -900;
  const std::vector<uint16_t> turned = Draw(*node);
  reference->SetPosition(20, -10, -900);
  EXPECT_NE(Draw(*reference), turned);
  reference->yaw = 1024;
  EXPECT_EQ(Draw(*reference), turned);

  // Facing: with the camera 400 units along +y, the node is drawn 300 units
  // short of it, half a turn about z and not tilted.
  node->flags &= ~kNodeTurnToCamera;
  node->flags |= kNodeFaceCamera;
  camera.x.value = 20;
  camera.y.value = 390;
  const std::vector<uint16_t> faced = Draw(*node);
  reference->yaw = 0;
  reference->SetPosition(20, 90, -900);
  reference->RotateZ(2048);
  EXPECT_EQ(Draw(*reference), faced);
  EXPECT_GT(ctx_.DrawnPixels(), 5000);
  ctx_.r.camera = own;
}
