// The demo's level 1 set up from the demo data: the factory places the rope,
// the floor trap, the sinking platform, the crusher and the chest, and the
// chest, opened, shows the chest screen; they lie on the hero's one road
// from his start to the exit, in the order he meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/chapter_data.h"
#include "core/game/game.h"
#include "core/input.h"
#include "host/headless.h"
#include "tests/support/character_test_access.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/level_files.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_chest_item.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_objects.h"
#include "ui/event_screens.h"
#include "world/objects/level_record.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"

namespace {

// The running level's last prop of a kind, or null.
template <class Kind>
Kind* LastProp(CWorld* world) {
  Kind* found = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    if (auto* p = dynamic_cast<Kind*>(world->ObjectAt(LIST_PROPS, i))) found = p;
  }
  return found;
}

class DemoObjectsLevel : public DemoGameFixture {
 protected:
  // The second level's exit, under the sinking platform, shut, so that the
  // platform's own ride can be watched to its end.
  void ShutTheExit(CWorld* world) {
    int32_t count = 0;
    LevelRecord* records = world->Records(&count);
    for (int32_t i = 0; i < count; ++i)
      if (records[i].type == REC_SCRIPT_ZONE && records[i].x == tools::kDemoExit1.x && records[i].y == 0)
        records[i].flags |= kRecordDisabled;
  }
  // The second level set up afresh (`world` its world), and its sinking
  // platform with its box, or null.
  CPropSinkingPlatform* SecondLevelsPlatform(CWorld*& world) {
    SetUpDemoLevel(1, 1);
    world = game->World();
    CPropSinkingPlatform* platform = LastProp<CPropSinkingPlatform>(world);
    return platform != nullptr && platform->box != nullptr && Inside(*world).hero != nullptr ? platform
                                                                                             : nullptr;
  }
};

TEST_F(DemoObjectsLevel, LevelOnePlacesTheObjectsAndItsChestOpens) {
  CWorld* world = game->World();
  BootWorldLibraries(world);
  game->SetChapter(1);
  game->SetLevel(1);
  ASSERT_EQ(game->LoadChapterData(1), 0);
  world->Unload(0);
  for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevelData(1, s), 0) << s;
  for (int s = 0; s < 5; ++s) ASSERT_GE(world->LoadLevel(s), 0) << s;

  CPropChest* chest = nullptr;
  CPropSinkingPlatform* platform = nullptr;
  CPropCrusher* crusher = nullptr;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    CGameObject* o = world->ObjectAt(LIST_PROPS, i);
    if (auto* c = dynamic_cast<CPropChest*>(o)) chest = c;
    if (auto* p = dynamic_cast<CPropSinkingPlatform*>(o)) platform = p;
    if (auto* c = dynamic_cast<CPropCrusher*>(o)) crusher = c;
  }
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(platform, nullptr);
  ASSERT_NE(crusher, nullptr);
  EXPECT_NE(platform->box, nullptr);
  EXPECT_NE(crusher->Anim(), nullptr);
  EXPECT_EQ(world->ObjectCount(LIST_ROPES), 1);
  EXPECT_EQ(Inside(*world).floorTrapCount, 1);

  // The hero's use: the chest opens, and at the end of its animation the
  // chest screen goes on the stack.
  ASSERT_NE(chest->Anim(), nullptr);
  chest->Open();
  for (int i = 0; i < 300 && chest->state != PROP_CHEST_OPENED; ++i) chest->Update();
  EXPECT_EQ(chest->state, PROP_CHEST_OPENED);
  CScreen* closeUp = game->GetCurrentScreen();
  EXPECT_NE(dynamic_cast<CChestOpenedScreen*>(closeUp), nullptr);
  EXPECT_EQ(Inside(*world).chestOpenedBits & 1, 1);
  // The close-up shows the item for one cycle of its animation: its whole
  // turn, about a key frame a pass (the game's speed steps a little less),
  // then the screen goes; the first update only starts the turn. Without a
  // turn it went after two frames.
  int updates = 0;
  // The item turns in front of the camera: the frozen frame holds it.
  closeUp->Update();
  ++updates;
  const auto drawn = [&] {
    world->Render();
    const CSurface& s = game->Surface();
    return std::vector<uint16_t>(s.pixels, s.pixels + size_t{540} * 320);
  };
  ASSERT_EQ(Inside(*world).closeUpShown, 1);
  const std::vector<uint16_t> withItem = drawn();
  Inside(*world).closeUpShown = 0;
  const std::vector<uint16_t> without = drawn();
  EXPECT_NE(without, withItem) << "the item is not drawn";
  Inside(*world).closeUpShown = 1;
  // The item is a piece of a heart: what the close-up adds is red (red in
  // the low five bits), where a block of gold stood once.
  int differing = 0, red = 0;
  for (size_t i = 0; i < withItem.size(); ++i) {
    if (withItem[i] == without[i]) continue;
    ++differing;
    const int r = withItem[i] & 31, g = (withItem[i] >> 5) & 31, b = (withItem[i] >> 10) & 31;
    red += r >= g + 8 && r >= b + 8 ? 1 : 0;
  }
  EXPECT_GT(red * 10, differing * 8) << red << " of " << differing;
  while (game->GetCurrentScreen() == closeUp && updates < 200) {
    closeUp->Update();
    ++updates;
  }
  EXPECT_GE(updates, 1 + tools::kDemoChestItemTurnFrames);
  EXPECT_LE(updates, 4 + tools::kDemoChestItemTurnFrames);
  world->Unload(0);
}

// Along the road (y 0, along +x): the hero's start, the checkpoint, the
// cut-scene's spot, the floor trap across the road, the chest beside the
// road (1.3 m off it, beyond it as the camera sees it), the crusher over the
// block before the pit, the rope over the pit, the sinking platform and,
// under it, the exit, at the floor's far end (x 2120). Nothing lies on the
// road behind his back, nor off it on the camera's side (-y).
TEST_F(DemoObjectsLevel, ItsObjectsLieOnTheRoadInTheOrderHeMeetsThem) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  ASSERT_NE(Inside(*world).hero, nullptr);
  struct Met {
    const char* what;
    int32_t x, y;
  };
  std::vector<Met> found = {{"start", Inside(*world).hero->X(), Inside(*world).hero->Y()},
                            {"checkpoint", tools::kDemoCheckpoint1.x, tools::kDemoCheckpoint1.y},
                            {"spot", tools::kCutsceneSpotX, 0}};
  // The first prop of a kind.
  const auto prop = [&](const char* what, auto* kind) {
    for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
      CGameObject* o = world->ObjectAt(LIST_PROPS, i);
      if (dynamic_cast<decltype(kind)>(o) != nullptr) return Met{what, o->X(), o->Y()};
    }
    return Met{"none", 0, 0};
  };
  ASSERT_EQ(Inside(*world).floorTrapCount, 1);
  found.push_back({"trap", Inside(*world).floorTraps[0]->X(), Inside(*world).floorTraps[0]->Y()});
  found.push_back(prop("chest", static_cast<CPropChest*>(nullptr)));
  found.push_back(prop("crusher", static_cast<CPropCrusher*>(nullptr)));
  ASSERT_EQ(world->ObjectCount(LIST_ROPES), 1);
  found.push_back({"rope", world->ObjectAt(LIST_ROPES, 0)->X(), world->ObjectAt(LIST_ROPES, 0)->Y()});
  found.push_back(prop("platform", static_cast<CPropSinkingPlatform*>(nullptr)));

  const Met expected[] = {{"start", -600, 0}, {"checkpoint", -350, 0}, {"spot", 700, 0},
                          {"trap", 850, 0},   {"chest", 1050, 130},    {"crusher", 1295, 0},
                          {"rope", 1525, 0},  {"platform", 2050, 0}};
  ASSERT_EQ(found.size(), std::size(expected));
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_STREQ(found[i].what, expected[i].what);
    EXPECT_EQ(found[i].x, expected[i].x);
    EXPECT_EQ(found[i].y, expected[i].y);
    // On the road or just beyond it, never on the camera's side.
    EXPECT_GE(found[i].y, 0);
    EXPECT_LE(found[i].y, 150);
    if (i > 0) EXPECT_GT(found[i].x, found[i - 1].x) << "met after " << found[i - 1].what;
  }
  // The exit lies under the platform, from the floor up to 50 cm.
  EXPECT_EQ(tools::kDemoExit1.x, tools::kDemoSinkingX);
  EXPECT_EQ(tools::kDemoExit1.y, 0);
  EXPECT_EQ(tools::kDemoExit1Height, 50);
  world->Unload(0);
}

// The chest stands within reach of the road: the hero running along it
// (y 0) finds it to open as he comes level with it, and not before.
TEST_F(DemoObjectsLevel, TheChestOpensFromTheRoad) {
  SetUpDemoLevel(1, 1);
  CWorld* world = game->World();
  CActorPlayer* hero = Inside(*world).hero;
  ASSERT_NE(hero, nullptr);
  CGameObject* chest = LastProp<CPropChest>(world);
  ASSERT_NE(chest, nullptr);
  const struct {
    int32_t x;
    bool offered;
  } cases[] = {{tools::kDemoChestX - 200, false}, {tools::kDemoChestX, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    PlaceHero(c.x, 0, 0);
    world->Update();
    EXPECT_EQ(Inside(hero).canUse != 0 && Inside(hero).usableProp == chest, c.offered);
  }
  world->Unload(0);
}

// The sinking platform rests 2 m up, level with the high step past the far
// block, and sinks 2 m while the hero stands on it: it sets him down on the
// floor (0) and goes no lower, so that he is never carried under it. Left,
// it rises back to where it rests.
TEST_F(DemoObjectsLevel, TheSinkingPlatformSetsHimDownOnTheFloor) {
  CWorld* world = nullptr;
  CPropSinkingPlatform* platform = SecondLevelsPlatform(world);
  ASSERT_NE(platform, nullptr);
  ShutTheExit(world);
  const auto top = [&] { return platform->box->maxZ * 100 / 65536; };
  world->Update();
  EXPECT_EQ(top(), 200);
  // Its lowest top, reached after 2 m at 4 cm a frame, and held.
  int32_t lowest = top();
  for (int frame = 0; frame < 80; ++frame) {
    PlaceHero(tools::kDemoSinkingX, 0, top());
    world->Update();
    lowest = std::min(lowest, top());
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(top(), 0);
  // Off it, it rises back to 2 m.
  PlaceHero(tools::kDemoFarBlockX, 0, 100);  // on the far block
  for (int frame = 0; frame < 80; ++frame) world->Update();
  EXPECT_EQ(top(), 200);
  world->Unload(0);
}

// Wherever he stands on it, left alone, it carries him all the way down to
// the floor. His body's box reaches 45 cm to each side of him and starts
// 48 cm above his feet: by an edge that had a block higher than that beside
// it (the high step, 2 m, against the platform), the sinking brought the
// block's top edge under his box, which held him up in a fall he never came
// out of (nothing in a fall moved him sideways then), the platform gone from
// under him and no control answering.
TEST_F(DemoObjectsLevel, TheSinkingPlatformSetsHimDownWhereverHeStands) {
  CWorld* world = nullptr;
  CPropSinkingPlatform* platform = SecondLevelsPlatform(world);
  ASSERT_NE(platform, nullptr);
  const int32_t nearEdge = platform->box->minX * 100 / 65536;
  const struct {
    const char* where;
    int32_t x;
  } places[] = {{"at its edge by the step", nearEdge + 1},
                {"5 cm in", nearEdge + 5},
                {"41 cm in", nearEdge + 41},
                {"in its middle", tools::kDemoSinkingX}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    ASSERT_NE(SecondLevelsPlatform(world), nullptr);
    ShutTheExit(world);
    CActorPlayer* hero = Inside(*world).hero;
    PlaceHero(place.x, 0, tools::kDemoSinkingRestZ);
    int fallFrames = 0, longestFall = 0;
    for (int frame = 0; frame < 120; ++frame) {
      world->Update();
      fallFrames = Inside(hero).state == +PlayerState::FALL ? fallFrames + 1 : 0;
      longestFall = std::max(longestFall, fallFrames);
    }
    EXPECT_EQ(hero->Z(), 0);
    EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
    EXPECT_LT(longestFall, 20);
    EXPECT_EQ(Inside(hero).health, 300);
    world->Unload(0);
  }
}

// The platform is the way into the exit: it lies in a well between the
// high step and a wall at the floor's end, and the exit under it reaches
// only 50 cm up from the floor. Off the step's edge, running or in a running
// jump, he comes down on the platform (the gap beside it is narrower than
// his box, the wall higher than his jump) above the exit, and the exit takes
// him only as the platform carries him down into it; standing on the step
// he is not in it. Without the wall, the jump carried him over the platform
// to the floor's edge; with the old exit, 8 m high at the floor's end, the
// level ended as he came off the step, the platform never ridden.
TEST_F(DemoObjectsLevel, ThePlatformCarriesHimDownIntoTheExit) {
  game->SetDefaultKeyBindings();
  struct Way {
    const char* what;
    bool jump;
  };
  for (const Way way : {Way{"running off the step", false}, Way{"a running jump off the step", true}}) {
    SCOPED_TRACE(way.what);
    CWorld* world = nullptr;
    CPropSinkingPlatform* platform = SecondLevelsPlatform(world);
    ASSERT_NE(platform, nullptr);
    CActorPlayer* hero = Inside(*world).hero;
    // On the step's top, 60 cm short of its far edge, facing along the road.
    PlaceHero(tools::kDemoHighStepX + 15, 0, tools::kDemoSinkingRestZ);
    for (int frame = 0; frame < 5; ++frame) world->Update();
    ASSERT_EQ(Inside(*world).exitKind, 0) << "the exit took him on the step";
    game->PressAction(KEY_RIGHT | KEY_TOUCH);
    int frame = 0, onPlatform = -1, farthest = 0;
    int32_t landedAt = 0;
    for (; frame < 120 && Inside(*world).exitKind == 0; ++frame) {
      if (way.jump && frame == 2) game->PressAction(KEY_UP | KEY_TOUCH);
      if (way.jump && frame == 6) game->ReleaseAction(KEY_UP | KEY_TOUCH);
      game->UpdateInput();
      world->Update();
      farthest = std::max(farthest, hero->X());
      if (onPlatform < 0 && hero->X() > tools::kDemoSinkingX - 50 && Inside(hero).onGround != 0) {
        onPlatform = frame;
        landedAt = hero->Z();
      }
    }
    game->ReleaseAction(KEY_RIGHT | KEY_TOUCH);
    game->UpdateInput();
    EXPECT_EQ(Inside(*world).exitKind, 1);
    ASSERT_GE(onPlatform, 0);
    EXPECT_GT(frame - 1, onPlatform) << "the exit took him as he came off the step";
    EXPECT_GT(landedAt, tools::kDemoExit1Height + 40) << "he came down in the exit, not on the platform";
    EXPECT_LT(farthest + 45, tools::kDemoWellWallX - 10);
    EXPECT_GT(hero->X(), tools::kDemoSinkingX - 50);
    EXPECT_LE(hero->Z(), tools::kDemoExit1Height);
    EXPECT_EQ(Inside(hero).health, 300);
    world->Unload(0);
  }
}

// Off the step's edge with too little speed to be carried onto the platform
// his feet drop into the gap beside it, where his box (from 48 cm above his
// feet, 90 cm wide) comes to rest on the top edges of both, and the floor
// lies 2 m under him. A player who ran off from a standing start stayed
// there in a fall for good, whatever he pressed. Facing either way he is out
// of the fall within about a second, standing, and running on along the road
// takes him onto the platform and down into the exit.
TEST_F(DemoObjectsLevel, HeNeverHangsInTheGapBesideThePlatform) {
  game->SetDefaultKeyBindings();
  const int32_t stepEdge = tools::kDemoSinkingX - 50 - tools::kDemoSinkingGap;
  const struct {
    const char* what;
    int32_t x;
    bool turned;
  } cases[] = {{"where the player hung, facing the platform", 1971, false},
               {"by the step, facing the platform", stepEdge + 5, false},
               {"by the platform, facing the step", stepEdge + tools::kDemoSinkingGap - 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CWorld* world = nullptr;
    ASSERT_NE(SecondLevelsPlatform(world), nullptr);
    CActorPlayer* hero = Inside(*world).hero;
    if (c.turned) {
      Inside(hero).bodyHeading = Inside(hero).desiredHeading = (Inside(hero).bodyHeading + 2048) & 4095;
    }
    PlaceHero(c.x, 0, tools::kDemoSinkingRestZ);
    int frame = 0;
    bool fell = false;
    for (; frame < 40; ++frame) {
      world->Update();
      fell = fell || Inside(hero).state == +PlayerState::FALL;
      if (fell && Inside(hero).state != +PlayerState::FALL && Inside(hero).onGround != 0) break;
    }
    EXPECT_TRUE(fell);
    EXPECT_LT(frame, 20) << "still in the fall at x " << hero->X() << ", z " << hero->Z();
    game->PressAction(KEY_RIGHT | KEY_TOUCH);
    for (int more = 0; more < 150 && Inside(*world).exitKind == 0; ++more) {
      game->UpdateInput();
      world->Update();
    }
    game->ReleaseAction(KEY_RIGHT | KEY_TOUCH);
    game->UpdateInput();
    EXPECT_EQ(Inside(*world).exitKind, 1);
    EXPECT_EQ(Inside(hero).health, 300);
    world->Unload(0);
  }
}

// The crusher hangs over the block before the pit, where a player meets it:
// it judders as he comes to the block and drops 2.4 s later. Running on
// over the block onto the rope he is past it when it falls (it stays down,
// behind him, unhurt); standing on the block under it he is crushed. He who
// waits on the road against the block's face, where a player stops to look
// at the block, sets it juddering too, but it falls on the block's top in
// front of him and never on him. On the road it hung just past the
// cut-scene's spot, where he ran under it and was gone long before it fell
// (or, coming onto the spot in a leap, it fell on him while the scene held
// him).
TEST_F(DemoObjectsLevel, TheCrusherOverTheBlockFallsBehindHimOrOnHimIfHeStays) {
  game->SetDefaultKeyBindings();
  enum Where { kRunsOn, kStandsOnTheBlock, kWaitsAtTheFace };
  for (const Where where : {kRunsOn, kStandsOnTheBlock, kWaitsAtTheFace}) {
    SCOPED_TRACE(where == kRunsOn             ? "running on onto the rope"
                 : where == kStandsOnTheBlock ? "standing on the block"
                                              : "waiting on the road against the block's face");
    CWorld* world = nullptr;
    ASSERT_NE(SecondLevelsPlatform(world), nullptr);
    CPropCrusher* crusher = LastProp<CPropCrusher>(world);
    ASSERT_NE(crusher, nullptr);
    CActorPlayer* hero = Inside(*world).hero;
    // On the block's top, under the crusher's near side, facing along the
    // road; or on the road, his box up to the block's face (2 m wide, 1 m
    // high, its middle at x 1350), 45 cm either side of him.
    if (where == kWaitsAtTheFace)
      PlaceHero(tools::kDemoNearBlockX - 100 - 45, 0, 0);
    else
      PlaceHero(tools::kDemoCrusherX, 0, 100);
    if (where == kRunsOn) game->PressAction(KEY_RIGHT | KEY_TOUCH);
    bool judderedByHim = false;
    bool fell = false;
    for (int frame = 0; frame < 80; ++frame) {
      game->UpdateInput();
      world->Update();
      host::headless::Advance(kPhoneFrameMs);
      if (crusher->crushState == CRUSHER_DELAY && frame < 5) judderedByHim = true;
      if (crusher->crushState == CRUSHER_DROPPING) fell = true;
    }
    game->ReleaseAction(KEY_RIGHT | KEY_TOUCH);
    game->UpdateInput();
    EXPECT_TRUE(judderedByHim);
    EXPECT_TRUE(fell);
    if (where == kRunsOn) {
      EXPECT_EQ(crusher->crushState, CRUSHER_STILL);
      EXPECT_EQ(Inside(hero).health, 300);
      EXPECT_GT(hero->X(), tools::kDemoPitNearX);
    } else if (where == kStandsOnTheBlock) {
      EXPECT_LE(Inside(hero).health, 0);
    } else {
      EXPECT_EQ(Inside(hero).health, 300);
      EXPECT_LT(hero->X(), tools::kDemoNearBlockX - 100);
    }
    world->Unload(0);
  }
}

}  // namespace
