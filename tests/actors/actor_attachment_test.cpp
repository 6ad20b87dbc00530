// The demo hero drawn with his weapon drawn (model 17 at bone 2, the slot and
// bone the combat stance shows it in) into a frame seen from the side, the
// way the demo level's camera sees him: the weapon lands at the hand, at its
// own size, and nowhere else. The expected areas are worked out from the
// models' sizes and the camera by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "actors/actor.h"
#include "core/data_stream.h"
#include "render/anim_instance.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/texture.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/animated_mesh_world.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/library_writer.h"
#include "tools/synthetic_level.h"

namespace {

constexpr int kWidth = polygon_test::Context::kWidth;
constexpr int kHeight = polygon_test::Context::kHeight;
constexpr uint16_t kSky = 0x001F;  // pure blue: neither grey nor a body colour

// The camera stands kDistance in front of the hero (toward -y) at the eye's
// height, looking along +y; the hero faces +x (heading 1024), so his right
// side, the hand that holds the weapon, faces the camera.
constexpr int32_t kDistance = 600;
constexpr int32_t kEye = 100;
constexpr int32_t kWeaponSlot = 3;
constexpr int32_t kWeaponBone = 2;
constexpr int32_t kWeaponModel = 17;

// The hero's weapon as the demo builds it: a block 8 x 8 x 60, its 60 along
// the bone's z axis, drawn grey.
constexpr int32_t kBladeHalf = 4, kBladeLength = 60;

class ActorAttachment : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("objectslib.bar", tools::BuildObjectLibrary(tools::BuildHeroModels(1, 4)));
    CObjectLibrary& library = Inside(meshWorld.World()).objectLibrary;
    ASSERT_EQ(library.LoadIndex(), 0);
    world.library = &library;
    ASSERT_EQ(texture.MakeDefault(), 0);
    for (int i = 0; i < 4; ++i) texture.palette[i] = 0x7FFF;  // white: the vertex colours show
    slot = &texture;
  }
  void TearDown() override {
    made.reset();
    Inside(meshWorld.World()).objectLibrary.Destroy();
    CDataStream::FreeSharedBuffers();
  }

  // Every mesh part of the object draws with the white texture.
  void Texture(CGameObject& object) {
    for (int32_t i = 0; i < object.MeshPartCount(); ++i) {
      if (object.MeshParts()[i] != nullptr) object.MeshParts()[i]->SetTexture(&slot, -1);
    }
  }

  void BeginFrame() { polygon_test::BeginSkyFrame(ctx, kSky, kDistance, kEye); }
  std::vector<uint16_t> Drawn(CActor& hero) {
    BeginFrame();
    hero.Render(&ctx.r);
    ctx.r.FlushDeferred();
    return ctx.frame;
  }

  // The demo hero at the origin facing +x, every part with the white
  // texture, the weapon attached to its slot (hidden) and textured too.
  void MakeHero(CActor& hero) {
    Inside(hero).appearance = 0;  // the hero's row: his model's variant 1
    ASSERT_EQ(hero.SetModel(tools::kHeroModelId), 0);
    ASSERT_EQ(meshWorld.SizeSharedVertices(), 0);
    ASSERT_EQ(hero.AllocAttachments(8), 0);
    ASSERT_EQ(hero.AttachModel(kWeaponModel, kWeaponSlot, -1), 0);
    Inside(hero).flags |= kObjectConstructed;
    Inside(hero).heading = 1024;
    Texture(hero);
    Texture(*Inside(hero).attachments[kWeaponSlot]);
  }

  // The hero made and his blade read.
  CActor& Ready() {
    made.emplace(&world);
    EXPECT_TRUE(ctx.ready);
    MakeHero(*made);
    Blade(*made, hand, along, tip);
    return *made;
  }

  // The bone in level units and its z axis (Q12), turned by the heading: at
  // heading 1024 the model's (x, y) lies at the level's (-y, x).
  void Blade(CActor& hero, int32_t* hand, int32_t* along, int32_t* tip) {
    Mat34 bone;
    ASSERT_EQ(hero.GetBoneMatrix(kWeaponBone, &bone), 1);
    hand[0] = -(bone.m[10] >> 8), hand[1] = bone.m[9] >> 8, hand[2] = bone.m[11] >> 8;
    along[0] = -(bone.m[7] >> 2), along[1] = bone.m[6] >> 2, along[2] = bone.m[8] >> 2;
    for (int i = 0; i < 3; ++i) tip[i] = hand[i] + along[i] * kBladeLength / 4096;
  }

  // The pixels that differ from the bare frame must be the blade's side
  // toward the camera: all within the box its ends project to (its near side
  // lies kBladeHalf in front of its axis), and about as many as its 60 x 8
  // level units cover at f / depth pixels a unit, give or take the edges.
  void ExpectBladeOnly(const std::vector<uint16_t>& bare, const int32_t* hand, const int32_t* tip) {
    const int32_t depth = kDistance + std::min(hand[1], tip[1]) - kBladeHalf;
    const int left = std::min(ScreenX(hand[0], depth), ScreenX(tip[0], depth)) - 6;
    const int right = std::max(ScreenX(hand[0], depth), ScreenX(tip[0], depth)) + 6;
    const int top = std::min(ScreenY(hand[2], depth), ScreenY(tip[2], depth)) - 2;
    const int bottom = std::max(ScreenY(hand[2], depth), ScreenY(tip[2], depth)) + 2;
    int blade = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (ctx.Pixel(x, y) == bare[size_t(y) * kWidth + x]) continue;
        ++blade;
        if (x < left || x > right || y < top || y > bottom) ++outside;
      }
    }
    const double scale = double(ctx.r.focalLength) / depth;
    const double side = kBladeLength * scale * 2 * kBladeHalf * scale;
    EXPECT_EQ(outside, 0) << blade;
    EXPECT_GE(blade, side * 0.75);
    EXPECT_LE(blade, side * 1.25);
  }

  // Where a level point at depth `depth` in front of the camera lands.
  int ScreenX(int32_t x, int32_t depth) const { return kWidth / 2 + x * ctx.r.focalLength / depth; }
  int ScreenY(int32_t z, int32_t depth) const { return kHeight / 2 - (z - kEye) * ctx.r.focalLength / depth; }

  AnimatedMeshWorld meshWorld;
  TestDataFolder folder;
  object_test::TestWorld world;
  polygon_test::Context ctx;
  CTexture texture;
  CTexture* slot = nullptr;
  // Made by Ready, gone before the library that holds its model.
  std::optional<CActor> made;
  int32_t hand[3] = {}, along[3] = {}, tip[3] = {};
};

// Bone 2 of the demo hero holds the weapon: its place and the blade's way
// (the bone's z axis) are read from the bone's matrix, and the grey pixels of
// the frame are the weapon's side toward the camera and nothing else: within
// the box that the blade's ends project to, and about as many as the 60 x 8
// side covers at that depth.
TEST_F(ActorAttachment, TheDrawnWeaponCoversOnlyItsOwnSideAtTheHand) {
  CActor& hero = Ready();
  ASSERT_FALSE(HasFatalFailure());
  // The hand lies outside the body, on the camera's side of it, and the blade
  // runs across the view (not toward the camera).
  ASSERT_LT(hand[1], -15);
  ASSERT_LT(std::abs(along[1]), 1024);

  // The frame without the weapon and with it: the pixels that differ are
  // the weapon's.
  const std::vector<uint16_t> bare = Drawn(hero);
  hero.ShowAttachment(kWeaponSlot, kWeaponBone);
  world.captureFlag = 1;  // the draw's world matrix is kept as well
  Drawn(hero);
  ExpectBladeOnly(bare, hand, tip);

  // The kept matrix takes the weapon's origin to the hand (sixteenths of a
  // level unit, the hero standing at the origin) and keeps its size: its z
  // axis is the blade's way at 1.0.
  const Mat34& kept = world.captureMatrix;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(kept.m[9 + i], hand[i] * 16, 16) << i;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(kept.m[6 + i], along[i], 8) << i;
}

// The same block held in the hands at bone 2 is drawn the same: by a kind
// drawn at its bone, and by a liftable kind drawn at the bone's place (plus
// the grip offset, 0 here) in the character's orientation, which at rest is
// the bone's too.
TEST_F(ActorAttachment, AHeldObjectAtTheHandKeepsItsSize) {
  CActor& hero = Ready();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<uint16_t> bare = Drawn(hero);
  CGameObject* held = Inside(hero).attachments[kWeaponSlot];
  for (const uint32_t kind : {kHeldAtBoneA, kHeldLiftable}) {
    SCOPED_TRACE(kind);
    Inside(*held).kind = kind;
    Inside(hero).heldObject = held;
    Inside(hero).holdBone = kWeaponBone;
    Drawn(hero);
    ExpectBladeOnly(bare, hand, tip);
    // Both store where the bone lies (model units, before the heading).
    EXPECT_EQ(Inside(hero).boneOffset[0], hand[1]);
    EXPECT_EQ(Inside(hero).boneOffset[2], hand[2]);
  }
}

// A blow (animation 90, twelve key frames) swings the hand (bone 2) and the
// blade's tip (bone 6) about the hero's side to side axis from 228 (20
// degrees back) to -512 (45 degrees forward); a point (y, z) of the model
// turned by a lies at (y cos a + z sin a, z cos a - y sin a), worked by hand
// from the hand (-14, 90) and the tip (-14, 150). The body's bones (bone 0's
// markers) stay where they are, and outside a blow the weapon rests upright
// at the hand.
TEST_F(ActorAttachment, ABlowSwingsTheHandAndTheBladesTip) {
  folder.Write("objectslib.bar", tools::BuildObjectLibrary(tools::BuildHeroModels(1, 91)));
  CObjectLibrary& library = Inside(meshWorld.World()).objectLibrary;
  library.Destroy();
  ASSERT_EQ(library.LoadIndex(), 0);
  CActor hero(&world);
  Inside(hero).appearance = 0;
  ASSERT_EQ(hero.SetModel(tools::kHeroModelId), 0);
  ASSERT_NE(hero.Anim(), nullptr);
  struct Case {
    int32_t animation, time, bone;
    int32_t y, z;
  };
  const Case cases[] = {
      {0, 0, 2, -14, 90},          {0, 0, 6, -14, 150},           // at rest: upright at the hand
      {90, 0, 2, 18, 89},          {90, 0, 6, 38, 146},           // 20 degrees back
      {90, 11 * 1024, 2, -74, 54}, {90, 11 * 1024, 6, -116, 96},  // 45 degrees forward (last key frame)
      {90, 11 * 1024, 3, 0, 30},                                  // a body bone stays
  };
  for (const Case& c : cases) {
    hero.Anim()->SetAnimation(c.animation, 17, 0);
    hero.Anim()->time = c.time;
    ResetPoseCache();
    int32_t p[3];
    ASSERT_EQ(hero.GetBonePosition(c.bone, p), 1);
    EXPECT_EQ(p[0], c.bone == 3 ? 0 : -27) << c.animation << " " << c.time << " " << c.bone;
    EXPECT_NEAR(p[1], c.y, 1) << c.animation << " " << c.time << " " << c.bone;
    EXPECT_NEAR(p[2], c.z, 1) << c.animation << " " << c.time << " " << c.bone;
  }
}

}  // namespace
