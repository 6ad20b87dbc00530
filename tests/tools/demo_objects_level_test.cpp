// The demo's level 1 set up from the demo data: the factory places the rope,
// the floor trap, the sinking platform, the crusher and the chest, and the
// chest, opened, shows the chest screen.
#include <gtest/gtest.h>

#include "core/chapter_data.h"
#include "core/game/game.h"
#include "tests/support/demo_game_fixture.h"
#include "tests/support/level_files.h"
#include "tools/demo_chest_item.h"
#include "ui/event_screens.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"

namespace {

class DemoObjectsLevel : public DemoGameFixture {};

TEST_F(DemoObjectsLevel, LevelOnePlacesTheObjectsAndItsChestOpens) {
  CWorld* world = game->world;
  BootWorldLibraries(world);
  game->chapter = 1;
  game->level = 1;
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
  EXPECT_NE(crusher->anim, nullptr);
  EXPECT_EQ(world->ObjectCount(LIST_ROPES), 1);
  EXPECT_EQ(world->floorTrapCount, 1);

  // The hero's use: the chest opens, and at the end of its animation the
  // chest screen goes on the stack.
  ASSERT_NE(chest->anim, nullptr);
  chest->Open();
  for (int i = 0; i < 300 && chest->state != PROP_CHEST_OPENED; ++i) chest->Update();
  EXPECT_EQ(chest->state, PROP_CHEST_OPENED);
  CScreen* closeUp = game->GetCurrentScreen();
  EXPECT_NE(dynamic_cast<CChestOpenedScreen*>(closeUp), nullptr);
  EXPECT_EQ(world->chestOpenedBits & 1, 1);
  // The close-up shows the item for one cycle of its animation: its whole
  // turn, about a key frame a pass (the game's speed steps a little less),
  // then the screen goes; the first update only starts the turn. Without a
  // turn it went after two frames.
  int updates = 0;
  while (game->GetCurrentScreen() == closeUp && updates < 200) {
    closeUp->Update();
    ++updates;
  }
  EXPECT_GE(updates, 1 + tools::kDemoChestItemTurnFrames);
  EXPECT_LE(updates, 4 + tools::kDemoChestItemTurnFrames);
  world->Unload(0);
}

}  // namespace
