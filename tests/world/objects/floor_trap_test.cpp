// Floor traps: the nodes a trap makes from its models (and without them),
// arming by its idle animation, springing by a thrown object with its
// record's script, the sprung trap's damage band, the world's answer to the
// props and the hero, and damaged records.
#include "world/objects/floor_trap.h"

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "core/game/game.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "tests/render/morph_fixture.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/effects/effects_test_world.h"
#include "tests/world/objects/prop_test_world.h"
#include "world/game_context.h"
#include "world/objects/level_record.h"
#include "world/spawn_classes.h"
#include "world/world.h"

namespace {

constexpr uint16_t kIdleModel = 60;
constexpr uint16_t kSprungModel = 61;
// Idle animation 0: 4 key frames, so 3 steps of one key frame each; the
// sprung model's animation 0: 3 key frames, 2 steps.
constexpr int kIdleFrames = 4;
constexpr int kSprungFrames = 3;

// A one-triangle model with two animations of the given key frame counts.
tools::Bytes TwoAnimationModel(int first, int second) {
  tools::MorphModelSpec spec = morph_test::OneTriangle(first);
  tools::MorphAnimSpec anim;
  anim.frames.assign(second, spec.anims[0].frames[0]);
  spec.anims.push_back(anim);
  return tools::BuildMorphModelEntry(spec);
}

// The props' world with a real zone: the record's box of half sides extent1
// and extent2 around its x, y.
class TrapWorld : public prop_test::PropWorld {
 public:
  int32_t IsInZone(const LevelRecord* r, int32_t px, int32_t py, int32_t margin) override {
    margins.push_back(margin);
    const int64_t dx = int64_t{px} - r->x, dy = int64_t{py} - r->y;
    return dx >= -r->extent1 && dx <= r->extent1 && dy >= -r->extent2 && dy <= r->extent2 ? 1 : 0;
  }
  std::vector<int32_t> margins;
};

class FloorTrapTest : public LibraryStage {
 protected:
  void BootModels(bool withEffect = true) {
    std::vector<std::pair<uint16_t, tools::Bytes>> models;
    if (withEffect) models.push_back({kTrapEffectModel, TwoAnimationModel(2, 2)});
    models.push_back({kIdleModel, TwoAnimationModel(kIdleFrames, 2)});
    models.push_back({kSprungModel, TwoAnimationModel(kSprungFrames, 2)});
    Boot({{7, effects_test::StripTexture(0x001F, 0x7C00)}}, models);
    // One key frame a step (the step follows the time scale).
    game_.game->Context()->timeScale = kAnimFrameTime;
    SetAnimationSpeed(256);
    // Record 0: the trap's zone, 100 either way around (1000, 2000), with
    // script 6.
    object_test::TestNode node;
    node.type = 19;
    node.x = 1000;
    node.y = 2000;
    scene.SetNodes({node});
    scene.records[0].script = 6;
    scene.records[0].shape = 2;
    scene.records[0].extent1 = 100;
    scene.records[0].extent2 = 100;
    scene.floor = 300;
  }
  CFloorTrap* Make(int32_t idle = kIdleModel, int32_t sprung = kSprungModel, int32_t record = 0) {
    trap = std::make_unique<CFloorTrap>(&scene, 2);
    EXPECT_EQ(trap->Init(1000, 2000, 320, idle, sprung, record), 0);
    return trap.get();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) trap->Update();
  }

  TrapWorld scene;
  std::unique_ptr<CFloorTrap> trap;
};

// The trap lies 5 over the floor under its point, with its three nodes: A and
// B at the trap, C (model 57, scale 307) 20 above it. A plays animation 0.
TEST_F(FloorTrapTest, InitLaysTheTrapOnTheFloorWithItsNodes) {
  BootModels();
  CFloorTrap* t = Make();
  EXPECT_EQ(scene.floorProbeZ, 320);
  EXPECT_EQ(t->Z(), 305);
  EXPECT_EQ(t->TrapZ(), 305);
  EXPECT_EQ(t->index, 2);
  EXPECT_EQ(t->RecordIndex(), 0);
  EXPECT_EQ(t->TrapRecord(), 0);
  EXPECT_EQ(t->state, TRAP_ARMED);
  EXPECT_TRUE(t->IsArmed());
  EXPECT_FALSE(t->IsSprung());
  ASSERT_NE(t->idle, nullptr);
  ASSERT_NE(t->sprung, nullptr);
  ASSERT_NE(t->effect, nullptr);
  EXPECT_EQ(t->idle->GetZ(), 305);
  EXPECT_EQ(t->sprung->GetX(), 1000);
  EXPECT_EQ(t->effect->GetZ(), 325);
  EXPECT_EQ(t->effect->scale, 307);
  EXPECT_EQ(t->idle->anim->animation, 0);
}

// Which nodes the models give: none without model A (id below 1), only A
// without model B, and a node whose model does not load is dropped with the
// step's code.
TEST_F(FloorTrapTest, CreateNodesFollowsTheModels) {
  BootModels();
  const struct {
    int32_t idle, sprung;
    int result;
    bool a, b, c;
  } cases[] = {
      {kIdleModel, kSprungModel, 0, true, true, true}, {0, kSprungModel, 0, false, false, false},
      {-3, kSprungModel, 0, false, false, false},      {kIdleModel, 0, 0, true, false, false},
      {kIdleModel, -1, 0, true, false, false},         {99, kSprungModel, -2, false, false, false},
      {kIdleModel, 98, -4, true, false, false},        {1000, kSprungModel, -2, false, false, false},
  };
  for (const auto& c : cases) {
    CFloorTrap t(&scene, 0);
    t.idleModel = c.idle;
    t.sprungModel = c.sprung;
    EXPECT_EQ(t.CreateNodes(), c.result) << c.idle << " " << c.sprung;
    EXPECT_EQ(t.idle != nullptr, c.a) << c.idle << " " << c.sprung;
    EXPECT_EQ(t.sprung != nullptr, c.b) << c.idle << " " << c.sprung;
    EXPECT_EQ(t.effect != nullptr, c.c) << c.idle << " " << c.sprung;
  }
}

// The idle animation's 3 steps: the third ends it, A turns to animation 1,
// the sprung-ready flag is set and the trap idles armed.
TEST_F(FloorTrapTest, ArmsWhenTheIdleAnimationHasPlayedOnce) {
  BootModels();
  CFloorTrap* t = Make();
  Run(kIdleFrames - 2);
  EXPECT_EQ(t->state, TRAP_ARMED);
  EXPECT_EQ(t->sprungReady, 0);
  Run(1);
  EXPECT_EQ(t->state, TRAP_IDLING);
  EXPECT_EQ(t->sprungReady, 1);
  EXPECT_EQ(t->idle->anim->animation, 1);
  Run(10);
  EXPECT_EQ(t->state, TRAP_IDLING);
  EXPECT_TRUE(t->IsArmed());
  EXPECT_FALSE(t->IsSprung());
}

// Without models the trap idles at its first update and cannot be sprung.
TEST_F(FloorTrapTest, ATrapWithoutModelsIdlesAtOnceAndNeverSprings) {
  BootModels();
  CFloorTrap* t = Make(0, 0);
  EXPECT_EQ(t->idle, nullptr);
  Run(1);
  EXPECT_EQ(t->state, TRAP_IDLING);
  EXPECT_EQ(t->sprungReady, 1);
  t->Trigger();
  EXPECT_FALSE(t->IsSprung());
  EXPECT_TRUE(scene.scriptsRun.empty());
  t->Render(&ctx_.r);
}

// Without the effect model (57) the trap has A and B but cannot be sprung.
TEST_F(FloorTrapTest, ATrapWithoutItsEffectModelNeverSprings) {
  BootModels(false);
  trap = std::make_unique<CFloorTrap>(&scene, 0);
  trap->idleModel = kIdleModel;
  trap->sprungModel = kSprungModel;
  EXPECT_EQ(trap->CreateNodes(), -6);
  EXPECT_NE(trap->sprung, nullptr);
  EXPECT_EQ(trap->effect, nullptr);
  trap->state = TRAP_IDLING;
  trap->Trigger();
  EXPECT_EQ(trap->state, TRAP_IDLING);
}

// Springing starts B and C on animation 0, runs the record's script once
// (caller -1); B's animation 0 (2 steps) then turns to animation 1.
TEST_F(FloorTrapTest, SpringsOnceRunningItsScript) {
  BootModels();
  CFloorTrap* t = Make();
  Run(kIdleFrames - 1);
  t->Trigger();
  EXPECT_TRUE(t->IsSprung());
  EXPECT_TRUE(t->IsArmed());
  EXPECT_EQ(scene.scriptsRun, std::vector<int32_t>{6});
  EXPECT_EQ(scene.scriptCallers, std::vector<int32_t>{-1});
  EXPECT_EQ(t->sprung->anim->animation, 0);
  EXPECT_EQ(t->effect->anim->animation, 0);
  t->Trigger();
  EXPECT_EQ(scene.scriptsRun.size(), 1u);

  Run(kSprungFrames - 2);
  EXPECT_EQ(t->sprung->anim->animation, 0);
  Run(1);
  EXPECT_EQ(t->sprung->anim->animation, 1);
  Run(5);
  EXPECT_EQ(t->sprung->anim->animation, 1);
  EXPECT_EQ(t->state, TRAP_SPRUNG);
  t->Render(&ctx_.r);
}

// A trap sprung while still arming springs too; a record without a script
// (negative) runs none.
TEST_F(FloorTrapTest, ARecordWithoutScriptRunsNone) {
  BootModels();
  scene.records[0].script = -1;
  CFloorTrap* t = Make();
  t->Trigger();
  EXPECT_TRUE(t->IsSprung());
  EXPECT_TRUE(scene.scriptsRun.empty());
}

// The sprung trap at 305 hurts, by 2 of type 4 each frame, an active enemy
// inside its zone whose feet lie within 59 of it (246..364); 60 or more
// above or below, outside the zone, or inactive: nothing.
TEST_F(FloorTrapTest, TheSprungTrapHurtsEnemiesInItsBand) {
  BootModels();
  const struct {
    int32_t x, z;
    bool active;
    int32_t damage;
  } cases[] = {{1000, 305, true, 6}, {1000, 364, true, 6}, {1000, 246, true, 6}, {1000, 365, true, 0},
               {1000, 245, true, 0}, {1100, 305, true, 6}, {1101, 305, true, 0}, {1000, 305, false, 0}};
  std::vector<object_test::TestEnemy*> enemies;
  for (const auto& c : cases) {
    enemies.push_back(scene.AddEnemy(c.x, 2000, c.z));
    if (!c.active) Inside(*enemies.back()).flags &= ~kObjectActive;
  }
  CFloorTrap* t = Make();
  Run(kIdleFrames - 1);
  Run(5);
  for (auto* e : enemies) EXPECT_EQ(e->damage, 0);
  t->Trigger();
  Run(3);
  for (size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_EQ(enemies[i]->damage, cases[i].damage) << i;
    if (cases[i].damage != 0) EXPECT_EQ(enemies[i]->lastDamageType, 4) << i;
  }
  for (int32_t margin : scene.margins) EXPECT_EQ(margin, 0);
}

// A record index outside the level's records (or negative): the trap arms
// and springs but runs no script and hurts no one.
TEST_F(FloorTrapTest, ARecordOutOfRangeHurtsNoneAndRunsNoScript) {
  BootModels();
  object_test::TestEnemy* enemy = scene.AddEnemy(1000, 2000, 305);
  for (int32_t record : {1, 500, -1}) {
    CFloorTrap* t = Make(kIdleModel, kSprungModel, record);
    t->Trigger();
    Run(3);
    EXPECT_TRUE(t->IsSprung()) << record;
  }
  EXPECT_EQ(enemy->damage, 0);
  EXPECT_TRUE(scene.scriptsRun.empty());
}

// The world hands its traps to the props and the hero: a floor trap of its
// array is the trap itself; another object, an empty slot or an index out
// of range is none.
TEST_F(FloorTrapTest, TheWorldAnswersWithItsTraps) {
  BootModels();
  CWorld& w = world();
  Inside(w).floorTraps = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * 3));
  ASSERT_NE(Inside(w).floorTraps, nullptr);
  Inside(w).floorTrapCount = 3;
  auto* first = GameNew<CFloorTrap>(&w, 0);
  Inside(w).floorTraps[0] = first;
  Inside(w).floorTraps[1] = GameNew<CGameObject>(&w);
  EXPECT_EQ(w.FloorTrapCount(), 3);
  EXPECT_EQ(w.FloorTrapAt(0), static_cast<CFloorTrapTarget*>(first));
  for (int32_t i : {1, 2, 3, -1}) EXPECT_EQ(w.FloorTrapAt(i), nullptr) << i;
  EXPECT_FALSE(w.FloorTrapAt(0)->IsArmed());
}

// The factory's seam makes a trap with its index and sets it up from a
// type-19 record: position, parameters 0 and 1 as models A and B, and the
// record's index.
TEST_F(FloorTrapTest, TheFactoryMakesOneFromItsRecord) {
  BootModels();
  CGameObject* object = MakeSpawnObject(SPAWN_FLOOR_TRAP, &scene, 4);
  auto* made = dynamic_cast<CFloorTrap*>(object);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->index, 4);
  int16_t params[2] = {kIdleModel, kSprungModel};
  LevelRecord record = scene.records[0];
  record.x = 50;
  record.y = 60;
  record.z = 400;
  record.params = params;
  record.paramCount = 2;
  EXPECT_EQ(InitSpawnObject(SPAWN_FLOOR_TRAP, object, record, 0), 0);
  EXPECT_EQ(made->X(), 50);
  EXPECT_EQ(made->Z(), 305);
  EXPECT_EQ(made->idleModel, kIdleModel);
  EXPECT_EQ(made->sprungModel, kSprungModel);
  EXPECT_NE(made->effect, nullptr);
  EXPECT_EQ(made->TrapRecord(), 0);
  // Without parameters: no models, still set up.
  CGameObject* bare = MakeSpawnObject(SPAWN_FLOOR_TRAP, &scene, 5);
  LevelRecord empty{};
  EXPECT_EQ(InitSpawnObject(SPAWN_FLOOR_TRAP, bare, empty, 1), 0);
  EXPECT_EQ(static_cast<CFloorTrap*>(bare)->idle, nullptr);
  GameDelete(bare);
  GameDelete(object);
}

}  // namespace
