// The Lady's part of the demo: her start record and the ledges on level 1
// only, and her model with every animation she plays.
#include "tools/demo/demo_lady.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/game/game.h"
#include "core/input.h"
#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_objects.h"
#include "world/objects/level_record.h"
#include "world/objects/moving_block.h"
#include "world/world.h"

namespace tools {
namespace {

TEST(DemoLady, HerStartAndTheLedgesAreOnLevel1Only) {
  DemoLevel first;
  first.index = 0;
  AddLadyFeatures(first);
  EXPECT_TRUE(first.level.script.records.empty());
  EXPECT_TRUE(first.coded.empty());

  DemoLevel second;
  second.index = 1;
  AddLadyFeatures(second);
  ASSERT_EQ(second.level.script.records.size(), 7u);
  const BlobRecord& start = second.level.script.records[0];
  EXPECT_EQ(start.type, 30);
  EXPECT_EQ(start.x, -600);
  EXPECT_EQ(start.y, 800);
  // Two ledges 1.2 m high (under her body's box as she floats along) with a gap of 4 m between them, in her
  // yard (y 500 to 1200), clear of her start; then the yard's two fences and its beam.
  ASSERT_EQ(second.coded.size(), 5u);
  EXPECT_EQ(second.coded[1].box.minX - second.coded[0].box.maxX, 400);
  for (const DemoLevel::Coded& c : {second.coded[0], second.coded[1]}) {
    EXPECT_EQ(c.box.maxZ, 120);
    EXPECT_GE(c.box.minY, 500);
    EXPECT_LE(c.box.maxY, 1200);
    EXPECT_GT(c.box.minX, start.x + 45);
  }
  // The lever (a prop of kind 512) stands on the far ledge's top.
  const BlobRecord& lever = second.level.script.records[1];
  const SyntheticBox& far = second.coded[1].box;
  EXPECT_EQ(lever.type, 8);
  ASSERT_GE(lever.params.size(), 4u);
  EXPECT_EQ(lever.params[3], 512);
  EXPECT_EQ(lever.z, far.maxZ);
  EXPECT_TRUE(lever.x > far.minX && lever.x < far.maxX && lever.y > far.minY && lever.y < far.maxY);
  // The two switch zones: one at the hero's start on his road (y 0),
  // one in her yard; each script opens her errand's zone or closes the
  // message, switches and then disables its own zone. The second stays shut
  // until the lever's script, which also lets the door go, opens it.
  const int32_t zoneY[2] = {0, 850};
  const uint16_t firstOp[2] = {102, 305};
  for (int i = 0; i < 2; ++i) {
    const uint16_t index = static_cast<uint16_t>(3 + i);
    const BlobRecord& zone = second.level.script.records[index];
    EXPECT_EQ(zone.type, 4);
    EXPECT_EQ(zone.y, zoneY[i]);
    ASSERT_LT(zone.script, second.level.script.scripts.size());
    const BlobScript& script = second.level.script.scripts[zone.script];
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].opcode, firstOp[i]);
    if (i == 0) EXPECT_EQ(script.steps[0].args, std::vector<uint16_t>{2});
    EXPECT_EQ(script.steps[1].opcode, 91);
    EXPECT_EQ(script.steps[2].opcode, 101);
    EXPECT_EQ(script.steps[2].args, std::vector<uint16_t>{index});
    EXPECT_EQ(zone.flags & 1, i);
  }
  // Her errand's message: a zone around her start, shut until the switch
  // opens it, which fires on her there, shows the message and shuts itself.
  // It lies before the switch's zone, so the scan that switches does not
  // reach it: it fires once the banner naming her has gone (nothing is
  // scanned while the banner shows), not over it.
  const BlobRecord& errand = second.level.script.records[2];
  EXPECT_EQ(errand.type, 4);
  EXPECT_EQ(errand.x, start.x);
  EXPECT_EQ(errand.y, start.y);
  EXPECT_EQ(errand.flags & (0x400 | 0x40 | 0x4 | 0x1), 0x4 | 0x1);
  ASSERT_LT(errand.script, second.level.script.scripts.size());
  const BlobScript& shown = second.level.script.scripts[errand.script];
  ASSERT_EQ(shown.steps.size(), 2u);
  EXPECT_EQ(shown.steps[0].opcode, 304);
  EXPECT_EQ(shown.steps[1].opcode, 101);
  EXPECT_EQ(shown.steps[1].args, std::vector<uint16_t>{2});
  ASSERT_LT(lever.script, second.level.script.scripts.size());
  const BlobScript& pull = second.level.script.scripts[lever.script];
  ASSERT_EQ(pull.steps.size(), 4u);
  EXPECT_EQ(pull.steps[0].opcode, 316);
  EXPECT_EQ(pull.steps[2].opcode, 102);
  EXPECT_EQ(pull.steps[2].args, std::vector<uint16_t>{4});
  // Last, the scene that shows what the pull did: a cut to the door held as
  // it sinks, the narrator's line over it.
  EXPECT_EQ(pull.steps[3].opcode, 104);
  ASSERT_FALSE(pull.steps[3].args.empty());
  ASSERT_LT(pull.steps[3].args[0], second.level.script.sequences.size());
  const BlobSequence& scene = second.level.script.sequences[pull.steps[3].args[0]];
  ASSERT_EQ(scene.mainTrack.size(), 4u);
  EXPECT_EQ(scene.mainTrack[0].lane, 1);
  ASSERT_GE(scene.mainTrack[0].args.size(), 14u);
  EXPECT_EQ(scene.mainTrack[0].args[11], kCutsceneDoorX);  // it looks at the door
  EXPECT_EQ(scene.mainTrack[1].lane, 2);
  ASSERT_FALSE(scene.mainTrack[1].args.empty());
  EXPECT_EQ(scene.mainTrack[1].args[0], kDoorSinkingText);
  // The first fires only on the hero's reach (0x400), never as he walks
  // through it (not counted, no shape test): his start (x -600) lies inside
  // it and the block before the pit (from x -670) outside, where the rope
  // road pushes up to jump. The second fires as she lands in it.
  const BlobRecord& toLady = second.level.script.records[3];
  EXPECT_LT(std::abs(-600 - toLady.x), toLady.extent1);
  EXPECT_LT(toLady.x - toLady.extent1, -600);
  EXPECT_GT(toLady.x - toLady.extent1, -670);
  EXPECT_EQ(toLady.flags & (0x400 | 0x40 | 0x4), 0x400);
  EXPECT_EQ(second.level.script.records[4].flags & (0x400 | 0x40 | 0x4), 0x4);
  // What he reaches for there: a cask either side of the zone beyond his
  // road (y 0), clear of his box (45 cm), that only a blast breaks (prop
  // kind 0x8000000: high word 0x800).
  for (int i = 0; i < 2; ++i) {
    const BlobRecord& cask = second.level.script.records[5 + static_cast<size_t>(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(cask.type, 8);
    ASSERT_GE(cask.params.size(), 5u);
    EXPECT_EQ(cask.params[3], 0);
    EXPECT_EQ(cask.params[4], 0x800);
    EXPECT_EQ(std::abs(cask.x - toLady.x), 90);
    EXPECT_GT(cask.y, 45 + 20);
  }
  EXPECT_NE(second.level.script.records[5].x, second.level.script.records[6].x);
}

// Her yard is closed at both ends along her line (y 800; her box 45 cm
// either side of it) by fences, with a beam over her line resting on them:
// up held she rises until her head (1.8 m above her feet) meets the beam,
// and her body's box, which starts 48 cm above her feet, stays below the
// fences' tops, so no float takes her past one; floating along she keeps
// about a metre above the floor and passes over the ledges (1.2 m) under the
// beam. Between the fences lie her start, both ledges, the lever and the
// zone that hands control back; the far one stands before the pit (from x
// 1050), the near one well inside the floor (from x -1800): a float that
// went on past either let her down to her death.
TEST(DemoLady, HerYardIsClosedAtBothEndsAndUnderABeam) {
  DemoLevel second;
  second.index = 1;
  AddLadyFeatures(second);
  ASSERT_EQ(second.coded.size(), 5u);
  const SyntheticBox& nearFence = second.coded[2].box;
  const SyntheticBox& farFence = second.coded[3].box;
  const SyntheticBox& beam = second.coded[4].box;
  constexpr int32_t kLine = 800, kHalf = 45, kHeight = 180, kBoxStart = 48, kFloatHigh = 116;
  for (const SyntheticBox* box : {&nearFence, &farFence, &beam}) {
    EXPECT_LE(box->minY, kLine - kHalf);
    EXPECT_GE(box->maxY, kLine + kHalf);
  }
  // The beam spans the fences and rests on them.
  EXPECT_LE(beam.minX, nearFence.minX);
  EXPECT_GE(beam.maxX, farFence.maxX);
  for (const SyntheticBox* fence : {&nearFence, &farFence}) {
    EXPECT_EQ(fence->minZ, 0);
    EXPECT_EQ(fence->maxZ, beam.minZ);
    EXPECT_LT(beam.minZ - kHeight + kBoxStart, fence->maxZ);
  }
  for (const DemoLevel::Coded& ledge : {second.coded[0], second.coded[1]})
    EXPECT_GT(beam.minZ, ledge.box.maxZ + kFloatHigh + kHeight);
  EXPECT_LT(farFence.maxX, kDemoPitNearX);
  EXPECT_GT(nearFence.minX, -1800 + 400);
  const auto& records = second.level.script.records;
  ASSERT_GE(records.size(), 4u);
  // Her start (0), the lever (1) and the zone that hands control back (3,
  // with its radius), and both ledges, with room for her box.
  for (const BlobRecord* r : {&records[0], &records[1]}) {
    EXPECT_GT(r->x - kHalf, nearFence.maxX);
    EXPECT_LT(r->x + kHalf, farFence.minX);
  }
  EXPECT_LT(records[3].x - records[3].extent1, farFence.minX - kHalf);
  EXPECT_GT(second.coded[0].box.minX, nearFence.maxX + 2 * kHalf);
  EXPECT_LT(second.coded[1].box.maxX, farFence.minX - 2 * kHalf);
}

// Pulling the lever places her by her heading's octant step (dx, dy): x at
// the lever's x - 100 (dx 1), + 60 (dx -1) or on it, y at its y - 50 (dy 1),
// + 100 (dy -1) or on it. She may pull it facing any way from anywhere in
// its reach, so every one of those places must be on the far ledge's top:
// a lever 40 cm from the edge put her 20 cm past it, and she fell off.
TEST(DemoLady, EveryPlaceTheLeverPutsHerIsOnTheLedgeTop) {
  DemoLevel second;
  second.index = 1;
  AddLadyFeatures(second);
  ASSERT_GE(second.coded.size(), 2u);  // the ledges first
  ASSERT_GE(second.level.script.records.size(), 2u);
  const BlobRecord& lever = second.level.script.records[1];
  const SyntheticBox& far = second.coded[1].box;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const int32_t x = dx == 1 ? lever.x - 100 : dx == -1 ? lever.x + 60 : lever.x;
      const int32_t y = dy == 1 ? lever.y - 50 : dy == -1 ? lever.y + 100 : lever.y;
      EXPECT_TRUE(x > far.minX && x < far.maxX && y > far.minY && y < far.maxY)
          << "step (" << dx << ", " << dy << ") puts her at (" << x << ", " << y << ")";
    }
  }
}

class DemoHandOver : public DemoGameFixture {
 protected:
  // The second level set up afresh with control handed to the Lady, the
  // banner naming her put away.
  CActorLady* HerTurn() {
    SetUpDemoLevel(1, 1);
    CActorLady* lady = Inside(*game->World()).companion;
    if (lady == nullptr) return nullptr;
    game->World()->SwitchCharacter(1);
    game->SetSwitchBanner(kBannerNone);
    return lady;
  }
  // `key` held through `held` of the level's frames, then let go for
  // `after` more.
  void Hold(uint32_t key, int held, int after) {
    game->PressAction(key | KEY_TOUCH);
    for (int frame = 0; frame < held; ++frame) {
      game->UpdateInput();
      game->World()->Update();
    }
    game->ReleaseAction(key | KEY_TOUCH);
    game->UpdateInput();
    for (int frame = 0; frame < after; ++frame) {
      game->World()->Update();
      game->UpdateInput();
    }
  }
};

// The push up at the second level's start hands control to her whatever idle
// the hero plays as it comes: his plain one, the tired one, or one of the
// three he turns to after standing a while. Those come on the game's frame
// counter, so the level started from the list and the level reached by
// playing the first one meet them at different moments; the push up that
// met one made him jump along his road into the patrol. The pad's up arm
// (the up key, which the game's bindings give JUMP as well), facing along
// his road either way.
TEST_F(DemoHandOver, PushingUpAtTheStartHandsControlToHerWhateverIdleHePlays) {
  game->SetDefaultKeyBindings();
  struct Case {
    int32_t idle, facing;
  };
  for (const Case c : {Case{+HeroAnim::IDLE, 1024}, Case{+HeroAnim::IDLE_FIDGET_A, 1024},
                       Case{+HeroAnim::IDLE_TIRED, 3072}, Case{+HeroAnim::IDLE_FIDGET_C, 3072}}) {
    SCOPED_TRACE("idle " + std::to_string(c.idle) + " facing " + std::to_string(c.facing));
    // The banner of the last case's hand-over, which the gameplay screen's
    // drawing would have run out, put away.
    game->SetSwitchBanner(kBannerNone);
    SetUpDemoLevel(1, 1);
    CWorld* world = game->World();
    CActorPlayer* hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(Inside(*world).companion, nullptr);
    // He stands at his start a few frames, facing that way, then the press
    // comes while that idle plays.
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = c.facing;
    for (int frame = 0; frame < 3; ++frame) {
      game->UpdateInput();
      world->Update();
    }
    ASSERT_EQ(Inside(hero).state, +PlayerState::STAND);
    ASSERT_EQ(Inside(hero).onGround, 1);
    hero->SetAnimation(c.idle, 17);
    game->PressAction(KEY_UP | KEY_TOUCH);
    for (int frame = 0; frame < 4 && Inside(*world).heroControlled != 0; ++frame) {
      game->UpdateInput();
      world->Update();
      EXPECT_NE(Inside(hero).state, +PlayerState::JUMP) << "he jumped";
    }
    EXPECT_EQ(Inside(*world).heroControlled, 0);
    EXPECT_EQ(hero->X(), -600);
    game->ReleaseAction(KEY_UP | KEY_TOUCH);
    game->UpdateInput();
    world->Unload(0);
  }
}

// The banner that hands control over goes with its level. Handed to her at
// the second level's start, the banner waits for its tap when the level
// unloads: the player quits to the menu, retries, or the level ends and the
// next one loads. The level loaded after shows no banner, and the hero
// takes the pad at once. (The banner stayed up over the next level, which
// stood still under it until it was tapped away.)
TEST_F(DemoHandOver, TheBannerGoesWithItsLevel) {
  game->SetDefaultKeyBindings();
  const uint32_t right = GetActionKeys(GAME_ACTION_RIGHT, 0);
  struct Road {
    const char* name;
    void (*unload)(CGame&);
  };
  const Road roads[] = {
      {"quit to the menu", [](CGame& g) { g.World()->Unload(0); }},
      {"retry", [](CGame& g) { g.RestartLevel(); }},
      {"the next level", [](CGame& g) { g.PrepareLevel(0, 0); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    SetUpDemoLevel(1, 1);
    CWorld* world = game->World();
    for (int frame = 0; frame < 3; ++frame) {
      game->UpdateInput();
      world->Update();
    }
    game->PressAction(KEY_UP | KEY_TOUCH);
    for (int frame = 0; frame < 4 && Inside(*world).heroControlled != 0; ++frame) {
      game->UpdateInput();
      world->Update();
    }
    game->ReleaseAction(KEY_UP | KEY_TOUCH);
    game->UpdateInput();
    ASSERT_EQ(Inside(*world).heroControlled, 0);
    // The banner slides in and waits for its tap.
    for (int frame = 0; frame < 40; ++frame) game->DrawSwitchBanner();
    ASSERT_TRUE(game->IsSwitchBannerActive());

    road.unload(*game);
    SetUpDemoLevel(1, 0);
    EXPECT_FALSE(game->IsSwitchBannerActive());
    CActorPlayer* hero = Inside(*world).hero;
    ASSERT_NE(hero, nullptr);
    const int32_t from = hero->X();
    for (int frame = 0; frame < 10; ++frame) {
      InsideGame(*game).pressed = right & ~game->Held();
      InsideGame(*game).held = right;
      world->Update();
    }
    EXPECT_GT(hero->X(), from + 100) << "the next level stood still";
    InsideGame(*game).pressed = InsideGame(*game).held = 0;
    world->Unload(0);
  }
}

// Floating along her yard with a side held on the pad, as long as it is
// held, she comes to the fence at that end and stays by it, alive, whether
// she floats along at about a metre or has first risen as high as up held
// takes her. Without the fences she floated on over the ledges, past the
// lever and the zone that hands control back, and sank into the pit (or off
// the level's far edge) to her death; without the beam a long rise took her
// over a fence.
TEST_F(DemoHandOver, FloatingAlongSheStopsAtTheEndsOfHerYard) {
  struct Way {
    const char* what;
    uint32_t key;
    int32_t sign;
    int rise;  // frames of up held
  };
  for (const Way way :
       {Way{"right", KEY_RIGHT, 1, 5}, Way{"left", KEY_LEFT, -1, 5},
        Way{"right after a long rise", KEY_RIGHT, 1, 80}, Way{"left after a long rise", KEY_LEFT, -1, 80}}) {
    SCOPED_TRACE(way.what);
    CActorLady* lady = HerTurn();
    ASSERT_NE(lady, nullptr);
    CWorld* world = game->World();
    Hold(KEY_UP, way.rise, 0);
    ASSERT_EQ(Inside(lady).state, +LadyState::LEVITATE);
    int32_t farthest = 0;
    game->PressAction(way.key | KEY_TOUCH);
    for (int frame = 0; frame < 400; ++frame) {
      game->UpdateInput();
      world->Update();
      farthest = std::max(farthest, way.sign * lady->X());
    }
    game->ReleaseAction(way.key | KEY_TOUCH);
    EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);
    EXPECT_GT(Inside(lady).health, 0);
    // By the fence (its face 980 from her yard's middle), on her side of it.
    EXPECT_GT(farthest, 980 - 45 - 50);
    EXPECT_LT(farthest, 980 - 45 + 1);
    world->Unload(0);
  }
}

// A finger steers her float: a press as short as a finger makes (150 ms,
// held through at most three of the phone's frames) carries her at most
// three of the float's steps along her yard (0.32 m a frame), never on to
// the fence, and such presses, as far apart, bring her over either ledge,
// where one press of down sets her down on its top (1.2 m). The ledges are
// 2 m long: two steps of a press or three both stop her over one.
TEST_F(DemoHandOver, AFingersPressesSteerHerFloatOntoEitherLedge) {
  game->SetDefaultKeyBindings();
  struct Ledge {
    const char* what;
    int32_t minX, maxX;
  };
  for (const Ledge ledge : {Ledge{"the first ledge", -200, 0}, Ledge{"the second ledge", 400, 600}}) {
    for (const int heldFrames : {2, 3}) {
      SCOPED_TRACE(std::string(ledge.what) + ", presses held " + std::to_string(heldFrames) + " frames");
      CActorLady* lady = HerTurn();
      ASSERT_NE(lady, nullptr);
      CWorld* world = game->World();
      Hold(KEY_UP, 8, 3);  // she floats
      ASSERT_EQ(Inside(lady).state, +LadyState::LEVITATE);
      int presses = 0;
      while (lady->X() < (ledge.minX + ledge.maxX) / 2 - 50 && presses < 40) {
        const int32_t before = lady->X();
        Hold(KEY_RIGHT, heldFrames, 3);
        ++presses;
        EXPECT_LE(lady->X() - before, 3 * 32 + 1)
            << "one press carried her from " << before << " to " << lady->X();
        EXPECT_GT(lady->X(), before);
      }
      ASSERT_GT(lady->X(), ledge.minX);
      ASSERT_LT(lady->X(), ledge.maxX);
      Hold(KEY_DOWN, heldFrames, 20);
      EXPECT_EQ(Inside(lady).state, +LadyState::STAND);
      EXPECT_NEAR(lady->Z(), 120, 1) << "set down at x " << lady->X();
      world->Unload(0);
    }
  }
}

// The door beside the second level's road (a moving block at x 300, y 550),
// or null.
CMovingBlock* FindDoor(CWorld* world) {
  for (int32_t i = 0; i < Inside(*world).objectCounts[LIST_BLOCKS]; ++i)
    if (auto* block = dynamic_cast<CMovingBlock*>(Inside(*world).objectLists[LIST_BLOCKS][i]))
      if (block->X() == kCutsceneDoorX && block->Y() == 550) return block;
  return nullptr;
}

// The index of the level's first record of `type` at (x, y), or -1.
int32_t FindRecord(CWorld* world, int32_t type, int32_t x, int32_t y) {
  int32_t count = 0;
  const LevelRecord* records = world->Records(&count);
  for (int32_t i = 0; i < count && records != nullptr; ++i)
    if (records[i].type == type && records[i].x == x && records[i].y == y) return i;
  return -1;
}

// A checkpoint saved once her lever has sunk the door keeps it so: the level
// started again from it (a retry, a continue) has the door down, not
// standing as the level's start sets it, and her way back open.
TEST_F(DemoHandOver, ACheckpointAfterTheLeverKeepsTheDoorSunkAndHerWayBackOpen) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  const int32_t lever = FindRecord(world, 8, 520, 900);
  const int32_t back = FindRecord(world, 4, 800, 850);  // the zone that hands control back
  ASSERT_GE(lever, 0);
  ASSERT_GE(back, 0);
  int32_t count = 0;
  const auto shut = [&] { return (world->Records(&count)[back].flags & 1) != 0; };
  CMovingBlock* door = FindDoor(world);
  ASSERT_NE(door, nullptr);
  const int32_t standing = door->Z();
  EXPECT_TRUE(shut());

  world->ExecuteScript(world->Records(&count)[lever].script, lever, 0);
  for (int frame = 0; frame < 80; ++frame) world->Update();
  const int32_t sunk = door->Z();
  EXPECT_EQ(sunk, standing - 250);  // its whole height, into the ground
  EXPECT_FALSE(shut());
  ASSERT_EQ(world->SaveCheckpoint(0, 1), 1);

  // The level set up afresh, as the retry and the continue load it (the door
  // standing, the way back shut), and the checkpoint over it.
  world->Unload(0);
  SetUpDemoLevel(1, 1);
  door = FindDoor(world);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->Z(), standing);
  EXPECT_TRUE(shut());
  ASSERT_EQ(world->LoadState(), 1);
  for (int frame = 0; frame < 10; ++frame) world->Update();
  EXPECT_EQ(door->Z(), sunk);
  EXPECT_FALSE(shut());
  world->Unload(0);
}

TEST(DemoLady, HerModelHasEveryAnimationSheAndTheMountPlay) {
  DemoModels models;
  AddLadyModels(models);
  ASSERT_FALSE(models.empty());
  EXPECT_EQ(models[0].first, kLadyModelId);
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, models[0].second);
  ASSERT_NE(model, nullptr);
  for (int32_t animation : {0, 2, 22, 31, 50, 57, 58, 237, 393})
    EXPECT_GT(model->GetFrameCount(animation), 0) << animation;
  DestroyModel(model);
}

}  // namespace
}  // namespace tools
