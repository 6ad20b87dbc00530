// The demo set's riding level set up in the world: the rider made with his
// model, appearance and parts at his start, which becomes his home, under
// the player's control; the track of its four segments, its course's
// hurdles and its orbs; and the rider's frame reading the game's keys.
#include <gtest/gtest.h>

#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/game/game.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/level_files.h"
#include "tests/support/shared_demo_data.h"
#include "tests/support/world_test_access.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_riding.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace {

class WorldRider : public GameFixture {
 protected:
  void SetUp() override {
    for (const tools::DemoFile& file : SharedDemoData()) folder.Write(file.name, file.bytes);
    GameFixture::SetUp();
    world = game->World();
    BootWorldLibraries(world);
  }

  // The loading screen's stages for chapter 3, level 0: "0", or the first
  // failing stage with its result.
  std::string LoadRidingLevel() {
    game->SetChapter(tools::kRidingChapter);
    game->SetLevel(0);
    Inside(*world).riding = 1;
    if (game->LoadChapterData(game->Chapter()) != 0) return "table";
    world->Unload(0);
    for (int s = 0; s < 5; ++s)
      if (int r = world->LoadLevelData(0, s); r < 0)
        return "data" + std::to_string(s) + ":" + std::to_string(r);
    for (int s = 0; s < 5; ++s)
      if (int r = world->LoadLevel(s); r < 0) return "level" + std::to_string(s) + ":" + std::to_string(r);
    return "0";
  }

  TestDataFolder folder;
  CWorld* world = nullptr;
};

TEST_F(WorldRider, TheRidingLevelMakesTheRiderAtHisHome) {
  ASSERT_EQ(LoadRidingLevel(), "0");
  CActorRider* rider = Inside(*world).rider;
  ASSERT_NE(rider, nullptr);
  EXPECT_EQ(world->ObjectAt(LIST_RIDER, 0), rider);
  EXPECT_EQ(Inside(*world).controlled, rider);
  EXPECT_EQ(Inside(*world).hero, nullptr);
  EXPECT_EQ(Inside(*world).companion, nullptr);
  // At the start record, which is his home; appearance row 4, model 8 built
  // and his three parts and trail made.
  EXPECT_EQ(rider->X(), tools::kRidingStartX);
  EXPECT_EQ(rider->Y(), tools::kRidingStartY);
  EXPECT_EQ(rider->Z(), tools::kRidingStartZ);
  EXPECT_EQ(Inside(rider).home[0], tools::kRidingStartX);
  EXPECT_EQ(Inside(rider).home[1], tools::kRidingStartY);
  EXPECT_EQ(Inside(rider).home[2], tools::kRidingStartZ);
  EXPECT_EQ(Inside(rider).appearance, kRiderAppearance);
  EXPECT_NE(rider->Flags() & kObjectConstructed, 0u);
  ASSERT_NE(Inside(rider).heroPart, nullptr);
  ASSERT_NE(Inside(rider).mountPart, nullptr);
  EXPECT_NE(Inside(rider).weaponPart, nullptr);
  EXPECT_NE(Inside(rider).trail, nullptr);
  // Riding: the parts play their animations of the group.
  EXPECT_EQ(rider->Animation(), RIDER_RIDING);
  ASSERT_NE(Inside(rider).heroPart->Anim(), nullptr);
  ASSERT_NE(Inside(rider).mountPart->Anim(), nullptr);
  EXPECT_EQ(Inside(rider).heroPart->Anim()->animation, 191);
  EXPECT_EQ(Inside(rider).mountPart->Anim()->animation, 50);
  EXPECT_EQ(Inside(rider).health, Inside(rider).maxHealth);
  EXPECT_GT(Inside(rider).maxHealth, 0);
  EXPECT_EQ(Inside(rider).forwardSpeed, 0);
  EXPECT_EQ(Inside(rider).scrollSpeed, 100);
  EXPECT_EQ(Inside(rider).fadeOffset, 100);

  // The track: ten steps over segments of 2000, 3000, 1500 and 1500.
  EXPECT_EQ(Inside(*world).levelNodeCount, 34);
  EXPECT_EQ(Inside(*world).trackStepCount, 10);
  EXPECT_EQ(Inside(*world).trackLoopLength,
            2000 + 1500 + 3000 + 1500 + 1500 + 3000 + 1500 + 1500 + 1500 + 3000);
  // The course's twelve gates as pieces with their boxes: each gate's frame
  // (two posts and a lintel) and its walls, one a column: two in the four
  // gates open at one side from top to bottom, three in the four open all
  // across the top or the bottom and in the four open at one corner; and a
  // lamp beside each post of the eight open only at the top or the bottom
  // (84 in all); and four orbs waiting for him.
  int obstacles = 0;
  for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
    auto* prop = static_cast<CProp*>(world->ObjectAt(LIST_PROPS, i));
    if (prop != nullptr && prop->Kind() == PROP_STAND_AREA && prop->box != nullptr) ++obstacles;
  }
  EXPECT_EQ(obstacles, 12 * 3 + 4 * 2 + 8 * 3 + 8 * 2);
  ASSERT_NE(Inside(*world).pickups, nullptr);
  EXPECT_EQ(Inside(*Inside(*world).pickups).queueCount, 4);

  // His frame reads the game's keys: RIGHT held moves him 60.
  InsideGame(*game).held = KEY_RIGHT;
  InsideGame(*game).pressed = KEY_RIGHT;
  rider->Update();
  EXPECT_EQ(rider->X(), tools::kRidingStartX + 60);
  EXPECT_EQ(rider->Animation(), RIDER_STEER_RIGHT);
}

}  // namespace
