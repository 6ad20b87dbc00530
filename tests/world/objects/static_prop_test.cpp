// Static props: the model of each kind, the box of the model's first part
// standing on the floor and registered as solid, and props whose model is
// missing.
#include "world/objects/static_prop.h"

#include <gtest/gtest.h>

#include "core/game/game.h"
#include "tests/support/world_test_access.h"
#include "tests/world/effects/effects_test_world.h"
#include "tests/world/objects/prop_test_world.h"
#include "world/collision/collision_world.h"
#include "world/objects/level_record.h"
#include "world/spawn_classes.h"

namespace {

// One triangle spanning x -40..40, y -30..30, z 0..60 (a single frame, so
// the part keeps the node's bounds).
constexpr int16_t kCorners[9] = {-40, -30, 0, 40, -30, 0, 0, 30, 60};

TEST(StaticPropModel, FollowsTheKind) {
  const struct {
    uint32_t kind;
    int32_t model;
  } cases[] = {{2048, 73}, {4096, 72}, {16777216, 77}, {33554432, 76}, {67108864, 74},
               {0, 72},    {1, 72},    {2049, 72},     {0x3000000, 72}};
  for (const auto& c : cases) EXPECT_EQ(StaticPropModel(c.kind), c.model) << c.kind;
}

class StaticPropTest : public LibraryStage {
 protected:
  void BootModel(uint16_t id) {
    Boot({{160, effects_test::StripTexture(0x001F, 0x7C00)}},
         {{id, effects_test::TriangleModel(160, 1, kCorners)}});
    scene.library = &Inside(world()).objectLibrary;
  }
  CStaticProp* Make() {
    auto owner = std::make_unique<CStaticProp>(&scene);
    CStaticProp* prop = owner.get();
    scene.Own(std::move(owner), LIST_STATICS, 0, 0, 0);
    return prop;
  }

  prop_test::PropWorld scene;
};

// Kind 16777216 shows model 77 and stands on the floor at 250 under
// (1000, 2000), probed from 300 + 100. Its box is x 960..1040, y 1970..2030,
// z 250..310 in level units, each x 65536 / 100 toward zero.
TEST_F(StaticPropTest, StandsOnTheFloorWithABoxOfItsModel) {
  BootModel(77);
  scene.floor = 250;
  CStaticProp* prop = Make();
  EXPECT_EQ(prop->Init(1000, 2000, 300, 16777216, 9), 0);
  EXPECT_EQ(scene.floorProbeZ, 400);
  EXPECT_EQ(prop->Z(), 250);
  EXPECT_EQ(prop->Kind(), 16777216u);
  EXPECT_EQ(prop->parameter, 9);
  EXPECT_GT(prop->MeshPartCount(), 0);
  ASSERT_NE(prop->box, nullptr);
  const CollisionBox& b = *prop->box;
  const int32_t got[6] = {b.minX, b.maxX, b.minY, b.maxY, b.minZ, b.maxZ};
  const int32_t want[6] = {629145, 681574, 1291059, 1330380, 163840, 203161};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << i;
  for (int32_t code : b.codes) EXPECT_EQ(code, 1);

  // Registered: it blocks a box test inside it and not one beside it.
  EXPECT_EQ(scene.collision.FindBoxAtPoint(655360, 1310720, 180000), prop->box);
  const int32_t inside[6] = {650000, 660000, 1300000, 1310000, 170000, 180000};
  const int32_t beside[6] = {700000, 710000, 1300000, 1310000, 170000, 180000};
  EXPECT_EQ(scene.collision.TestBox(inside), 1);
  EXPECT_EQ(scene.collision.TestBox(beside), 0);
}

// Gone with the prop: the collision world no longer holds the box.
TEST_F(StaticPropTest, DestructionTakesTheBoxAway) {
  BootModel(72);
  CStaticProp* prop = Make();
  prop->Init(0, 0, 0, 4096, 0);
  ASSERT_NE(prop->box, nullptr);
  scene.owned.clear();
  scene.lists[LIST_STATICS].clear();
  EXPECT_EQ(scene.collision.head, nullptr);
}

// Without its model (the library lacks 73) the prop still sets up and draws,
// with nothing to block.
TEST_F(StaticPropTest, AMissingModelLeavesAPropWithoutBox) {
  BootModel(72);
  CStaticProp* prop = Make();
  EXPECT_EQ(prop->Init(10, 20, 30, 2048, 0), 0);
  EXPECT_EQ(prop->box, nullptr);
  EXPECT_EQ(scene.collision.head, nullptr);
  prop->Render(&ctx_.r);
  prop->Render(nullptr);
}

// The factory's seam makes a static prop from a type-17 record: position and
// parameters 0 and 1, and the record's index.
TEST_F(StaticPropTest, TheFactoryMakesOneFromItsRecord) {
  BootModel(73);
  CGameObject* object = MakeSpawnObject(SPAWN_STATIC, &scene, 0);
  ASSERT_NE(object, nullptr);
  int16_t params[2] = {2048, 5};
  LevelRecord record{};
  record.type = 17;  // a static prop
  record.x = 100;
  record.y = 200;
  record.z = 300;
  record.params = params;
  record.paramCount = 2;
  EXPECT_EQ(InitSpawnObject(SPAWN_STATIC, object, record, 7), 0);
  auto* prop = dynamic_cast<CStaticProp*>(object);
  ASSERT_NE(prop, nullptr);
  EXPECT_EQ(prop->Kind(), 2048u);
  EXPECT_EQ(prop->parameter, 5);
  EXPECT_EQ(prop->RecordIndex(), 7);
  EXPECT_NE(prop->box, nullptr);
  // A record without parameters takes kind 0 (model 72, missing here).
  CGameObject* bare = MakeSpawnObject(SPAWN_STATIC, &scene, 1);
  LevelRecord empty{};
  EXPECT_EQ(InitSpawnObject(SPAWN_STATIC, bare, empty, 8), 0);
  EXPECT_EQ(static_cast<CStaticProp*>(bare)->box, nullptr);
  GameDelete(bare);
  GameDelete(object);
}

}  // namespace
