// The first demo level's chest and climbing block, as records and in the
// level set up from the demo data: the chest stands within the hero's reach
// of his way into the fighting corner and opens when he uses it there (his
// weapon unlocked), and the block catches him jumping into it: he hangs
// 2.6 m below its top, or stands on it when its top is within 0.45 m of his
// feet; it turns no face toward the camera's side that would hide him
// inside it.
#include "tools/demo/demo_lessons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/game/game.h"
#include "core/input.h"
#include "render/model.h"
#include "render/vertex_anim_model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/level_files.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_poles.h"
#include "world/game_camera.h"
#include "world/objects/level_record.h"
#include "world/objects/prop_kinds.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"

namespace {

constexpr int32_t kMetre = 65536;

int32_t Fixed(int32_t levelUnits) {
  return static_cast<int32_t>(int64_t{levelUnits} * kMetre / 100);
}

TEST(DemoLessons, OnlyTheFirstLevelGetsTheChestAndTheClimbingBlock) {
  tools::DemoLevel second;
  second.index = 1;
  tools::AddLessons(second);
  EXPECT_TRUE(second.level.script.records.empty());

  tools::DemoLevel first;
  first.index = 0;
  tools::AddLessons(first);
  const auto& records = first.level.script.records;
  ASSERT_EQ(records.size(), 2u);
  // Props (type 8): the chest (kind 1) within the 1.5 m reach of the way's
  // line at x 1085, past the orb (7 m into the corner); the block (kind
  // 0x2000) on the line, within 12 m of the corner's entry, its
  // top at least 2.6 m up so that the hang below it stays above the floor.
  const auto& chest = records[0];
  EXPECT_EQ(chest.type, 8);
  EXPECT_EQ(chest.params[3], 1);
  EXPECT_LT(std::abs(chest.x - 1085), 150);
  EXPECT_LT(chest.y, tools::kDemoCornerY - 700);
  const auto& block = records[1];
  EXPECT_EQ(block.type, 8);
  EXPECT_EQ(block.params[3], 0x2000);
  EXPECT_EQ(block.x, 1085);
  EXPECT_GE(block.y - tools::kDemoClimbBlockHalfY, tools::kDemoCornerY - 1200);
  EXPECT_GE(block.z, 260);
  tools::DemoModels models;
  tools::AddLessonModels(models);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].first, block.params[0]);
}

// The hero runs on through the climbing block (nothing stops him at it)
// and hangs inside its near end, while the camera looks on his way from
// its -x side: of the faces it turns toward that side (outward along -x,
// so drawn from there), none stands on its near side, where it would hide
// him inside it; its far side turns its face that way instead, so that it
// still reads as a block, whole, behind him.
TEST(DemoLessons, TheClimbingBlockHidesNoOneInsideItFromTheCamera) {
  tools::DemoModels models;
  tools::AddLessonModels(models);
  ASSERT_EQ(models.size(), 1u);
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, models[0].second);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(model->GetType(), kModelTypeMorph);
  const auto* morph = static_cast<CMorphModel*>(model);
  const MorphAnimation* standing = morph->GetAnimation(0);
  ASSERT_NE(standing, nullptr);
  ASSERT_EQ(morph->nodeCount, 1);
  const MorphNode& node = morph->data->nodes[0];
  int towardCamera = 0;
  for (int32_t p = 0; p < node.polygonCount; ++p) {
    int32_t corner[3][3];
    for (int k = 0; k < 3; ++k) {
      const int16_t* point = morph->GetPoint(*standing, 0, node.firstPoint + node.polygons[p].vertex[k]);
      ASSERT_NE(point, nullptr);
      for (int axis = 0; axis < 3; ++axis) corner[k][axis] = point[axis];
    }
    // The outward normal's x: the corners run round it anticlockwise.
    const int64_t ay = corner[1][1] - corner[0][1], az = corner[1][2] - corner[0][2];
    const int64_t by = corner[2][1] - corner[0][1], bz = corner[2][2] - corner[0][2];
    if (ay * bz - az * by >= 0) continue;
    ++towardCamera;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(corner[k][0], tools::kDemoClimbBlockHalfX) << "face " << p << " stands before its far side";
  }
  EXPECT_EQ(towardCamera, 2) << "its far side, two triangles, shows toward the camera";
  DestroyModel(model);
}

class DemoLessonsLevel : public DemoGameFixture {
 protected:
  void LoadFirstLevel() {
    world = game->World();
    BootWorldLibraries(world);
    game->SetChapter(1);
    game->SetLevel(0);
    ASSERT_EQ(game->LoadChapterData(1), 0);
    world->Unload(0);
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevelData(0, s), 0) << s;
    for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevel(s), 0) << s;
    hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
      CGameObject* o = world->ObjectAt(LIST_PROPS, i);
      if (auto* c = dynamic_cast<CPropChest*>(o)) chest = c;
      if (auto* b = dynamic_cast<CPropTimedFloor*>(o)) block = b;
    }
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(block, nullptr);
  }
  void PlaceHero(int32_t x, int32_t y, int32_t z16, int32_t state) {
    Inside(*hero).x = x;
    Inside(*hero).y = y;
    Inside(hero).physPos[0] = Fixed(x);
    Inside(hero).physPos[1] = Fixed(y);
    Inside(hero).physPos[2] = z16;
    Inside(*hero).z = static_cast<int32_t>(int64_t{z16} * 100 / kMetre);
    hero->SetState(state);
  }
  void TearDown() override {
    if (world != nullptr) world->Unload(0);
    DemoGameFixture::TearDown();
  }

  CWorld* world = nullptr;
  CActorPlayer* hero = nullptr;
  CPropChest* chest = nullptr;
  CPropTimedFloor* block = nullptr;
};

TEST_F(DemoLessonsLevel, TheChestOpensWhenHeUsesItWithHisWeaponUnlocked) {
  ASSERT_NO_FATAL_FAILURE(LoadFirstLevel());
  // Where he stops on his way beside it (about 1.4 m from it).
  PlaceHero(1085, -3038, 0, 0);
  Inside(hero).onGround = 1;
  Inside(hero).weaponUnlocked = 1;
  chest->Update();
  ASSERT_EQ(Inside(hero).canUse, 1);
  ASSERT_EQ(Inside(hero).usableProp, chest);
  uint32_t held = GetActionKeys(GAME_ACTION_ATTACK, 0), pressed = held;
  hero->HandleInput(held, pressed);
  EXPECT_EQ(Inside(hero).state, +PlayerState::CHEST_OPEN)
      << "he opens the chest rather than drawing his weapon";
  EXPECT_EQ(chest->state, PROP_CHEST_OPENING);
}

TEST_F(DemoLessonsLevel, TheClimbingBlockCatchesHimJumpingIntoIt) {
  ASSERT_NO_FATAL_FAILURE(LoadFirstLevel());
  const int32_t top = Fixed(tools::kDemoClimbBlockTop);
  // Jumping into its near end with his feet 0.3 m up: 2.7 m below its top,
  // more than 0.45 m: he hangs 2.6 m below it (0.4 m up).
  PlaceHero(1085, tools::kDemoClimbBlockY + tools::kDemoClimbBlockHalfY - 20, Fixed(30), 7);
  ASSERT_EQ(hero->TryGrabClimbProp(), 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::BLOCK_HANG);
  EXPECT_EQ(Inside(hero).physPos[2], top - 170393);
  // Coming down onto it with his feet 0.4 m below its top: he stands on it.
  Inside(hero).climbProp = nullptr;
  PlaceHero(1085, tools::kDemoClimbBlockY, top - Fixed(40), 9);
  ASSERT_EQ(hero->TryGrabClimbProp(), 1);
  EXPECT_EQ(Inside(hero).state, +PlayerState::BLOCK_STAND);
  EXPECT_EQ(Inside(hero).physPos[2], top);
  // Beside it (past its side along x) nothing catches him.
  Inside(hero).climbProp = nullptr;
  PlaceHero(1085 + tools::kDemoClimbBlockHalfX + 100, tools::kDemoClimbBlockY, Fixed(30), 7);
  EXPECT_EQ(hero->TryGrabClimbProp(), 0);
}

// Whichever line the turn sets him on (it takes him in anywhere across its
// circle, x 1080 to 1200, and he runs on along -y on that line), his road
// leads through the fighting corner into the exit: with RIGHT held from past
// the moving platform (the soldiers left asleep) he starts running and runs
// on the ground all the way into the exit zone. Whatever stands beside the way and reaches
// into his line (the crate to lift does, on the lines past x 1100) turns him
// aside along it; nothing lifts him off his feet or holds him. The crate that
// breaks (drawn, 60 cm across) breaks as he runs into it on every line that
// meets it, those that pass within 47 cm of its middle (his boots, 17 cm
// either side of his line, meet its 30 cm half up to 47 cm off), and stands
// whole beside the lines that pass it by.
TEST_F(DemoLessonsLevel, EveryLineTheTurnSetsHimOnLeadsThroughTheCornerToTheExit) {
  const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0);
  std::vector<int32_t> lines = {1091, 1116, 1125, 1130, 1135};
  for (int32_t x = tools::kDemoTurnX - tools::kDemoTurnRadius;
       x <= tools::kDemoTurnX + tools::kDemoTurnRadius; x += 10)
    lines.push_back(x);
  for (const int32_t line : lines) {
    SCOPED_TRACE("line x " + std::to_string(line));
    ASSERT_NO_FATAL_FAILURE(LoadFirstLevel());
    // The zone across the corner's entry that wakes the soldiers, shut.
    int32_t count = 0;
    LevelRecord* records = world->Records(&count);
    bool shut = false;
    for (int32_t i = 0; i < count; ++i) {
      if (records[i].type == 4 && records[i].x == tools::kDemoCornerWakeX &&
          records[i].y == tools::kDemoCornerWakeY) {
        records[i].flags |= kRecordDisabled;
        shut = true;
      }
    }
    ASSERT_TRUE(shut);
    // Past the platform's far end, on his line, facing along -y, the camera
    // turned with the road.
    PlaceHero(line, -100, 0, 0);
    Inside(hero).axisLockX = line;
    Inside(hero).axisLockY = kNoLimit;
    Inside(hero).pathHeading = 3072;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 0;
    ASSERT_NE(Inside(*world).gameCamera, nullptr);
    Inside(*world).gameCamera->heading = 3072;
    InsideGame(*game).held = right;
    InsideGame(*game).pressed = 0;
    std::vector<int32_t> states;
    for (int frame = 0; frame < 250 && Inside(*world).exitKind == 0; ++frame) {
      world->Update();
      if (states.empty() || states.back() != Inside(hero).state) states.push_back(Inside(hero).state);
    }
    EXPECT_EQ(Inside(*world).exitKind, 1) << "stopped at y " << hero->Y() << ", x " << hero->X();
    EXPECT_EQ(states, (std::vector<int32_t>{+PlayerState::STAND, +PlayerState::SPRINT}));
    const CProp* crate = nullptr;
    for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
      const auto* prop = dynamic_cast<const CProp*>(world->ObjectAt(LIST_PROPS, i));
      if (prop != nullptr && prop->Kind() == 0x400000) crate = prop;
    }
    ASSERT_NE(crate, nullptr);
    ASSERT_GT(crate->MeshPartCount(), 0);
    EXPECT_EQ(crate->broken, std::abs(line - crate->X()) < 47 ? 1 : 0) << "the crate at x " << crate->X();
    world->Unload(0);
    world = nullptr;
  }
}

// When the block gives way (its countdown run out) the hero standing on its
// top or hanging below it falls with it, though no key is pressed: he is
// not left standing or hanging on nothing.
TEST_F(DemoLessonsLevel, HeFallsFromTheClimbingBlockAsItGivesWay) {
  ASSERT_NO_FATAL_FAILURE(LoadFirstLevel());
  const int32_t top = Fixed(tools::kDemoClimbBlockTop);
  struct Case {
    int32_t feet16, state;
  };
  const Case cases[] = {{top - Fixed(40), 149}, {Fixed(30), 145}};
  for (const Case& c : cases) {
    Inside(hero).climbProp = nullptr;
    block->floorState = COLLAPSE_WAIT;
    PlaceHero(1085, tools::kDemoClimbBlockY, c.feet16, 9);
    ASSERT_EQ(hero->TryGrabClimbProp(), 1);
    ASSERT_EQ(Inside(hero).state, c.state);
    uint32_t held = 0, pressed = 0;
    hero->HandleInput(held, pressed);
    ASSERT_EQ(Inside(hero).state, c.state) << "the block still stands";
    block->floorState = COLLAPSE_FALLING;
    hero->HandleInput(held, pressed);
    EXPECT_EQ(Inside(hero).state, +PlayerState::FALL) << c.state;
  }
}

}  // namespace
