// What the level does for the Lady: the level scripts' damage, take-off and
// path turn on her, and the answers to her props (the placeable prop she
// carries, the lever she pulls, the slider she casts).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "host/headless.h"
#include "host/run_log.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "world/objects/prop_kinds.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"

namespace {

constexpr int32_t M = 65536;

class WorldLady : public ::testing::Test {
 protected:
  void SetUp() override {
    lady.SetMaxHealth(100);
    Inside(lady).health = 100;
    Inside(world).hero = &hero;
    Inside(world).companion = &lady;
  }
  void TearDown() override {
    Inside(world).hero = nullptr;
    Inside(world).companion = nullptr;
    Inside(world).controlled = nullptr;
    Inside(world).objectLists[LIST_PROPS] = nullptr;
    Inside(world).objectCounts[LIST_PROPS] = 0;
  }
  void Control(CActor* character) {
    Inside(world).heroControlled = character == &hero ? 1 : 0;
    Inside(world).controlled = character;
  }
  void PlaceProps(CGameObject** props, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      Inside(*props[i]).listId = LIST_PROPS;
      Inside(*props[i]).listIndex = i;
    }
    Inside(world).objectLists[LIST_PROPS] = props;
    Inside(world).objectCounts[LIST_PROPS] = count;
  }
  CWorld world;
  CActorPlayer hero;
  CActorLady lady{&world};
};

// The placeable prop rests only in its resting state; it is carried to the
// point given and launched by its own class. Other props are left alone.
TEST_F(WorldLady, PlaceablePropRestsIsCarriedAndLaunched) {
  CPropPlaceable placeable(&world);
  CProp plain(&world);
  EXPECT_FALSE(world.IsPlaceablePropResting(&placeable));  // not yet landed
  placeable.placeState = 3;
  EXPECT_TRUE(world.IsPlaceablePropResting(&placeable));
  EXPECT_FALSE(world.IsPlaceablePropResting(&plain));
  EXPECT_FALSE(world.IsPlaceablePropResting(nullptr));

  world.PlacePlaceableProp(&placeable, 300, 500, 250);
  EXPECT_EQ(placeable.X(), 300);
  EXPECT_EQ(placeable.Y(), 500);
  EXPECT_EQ(placeable.Z(), 250);
  world.PlacePlaceableProp(&plain, 300, 500, 250);
  EXPECT_EQ(plain.X(), 0);

  // No target record in the level: it drops to the floor and flies there in
  // ten steps, then rests where it landed.
  world.LaunchPlaceableProp(&placeable);
  EXPECT_EQ(placeable.placeState, 2);
  EXPECT_EQ(placeable.onTarget, 0);
  EXPECT_FALSE(world.IsPlaceablePropResting(&placeable));
  world.LaunchPlaceableProp(&plain);
  world.LaunchPlaceableProp(nullptr);
  for (int i = 0; i < 10; ++i) placeable.Update();
  EXPECT_TRUE(world.IsPlaceablePropResting(&placeable));
  EXPECT_EQ(placeable.X(), 300);
  EXPECT_EQ(placeable.Y(), 500);
}

// The lever answers its state before the pull and is pulled; an object that
// only carries the lever's kind is no lever.
TEST_F(WorldLady, PullingTheLeverGivesItsStateBefore) {
  struct Case {
    int32_t before;
  };
  for (const Case& c : {Case{0}, Case{2}}) {
    CPropLever lever(&world);
    lever.state = c.before;
    EXPECT_EQ(world.PullLever(&lever), c.before);
    EXPECT_EQ(lever.state, 1);
  }
  CProp fake(&world);
  Inside(fake).kind = PROP_LEVER;
  EXPECT_EQ(world.PullLever(&fake), -1);
  EXPECT_EQ(fake.state, 0);
  EXPECT_EQ(world.PullLever(nullptr), -1);
}

// The cast slider becomes the delivered object and flies from the aim's
// start to its end in ten steps.
TEST_F(WorldLady, TheCastSliderIsDeliveredAndFliesAlongTheAim) {
  CProp plain(&world);
  CPropSlider slider(&world);
  CGameObject* props[] = {&plain, &slider};
  PlaceProps(props, 2);
  const int32_t from[3] = {2 * M, 0, M};
  const int32_t to[3] = {12 * M, -5 * M, 6 * M};
  world.CastSlider(&plain, from, to);
  EXPECT_EQ(Inside(world).deliveredProp, -1);
  world.CastSlider(&slider, nullptr, to);
  EXPECT_EQ(Inside(world).deliveredProp, -1);

  world.CastSlider(&slider, from, to);
  EXPECT_EQ(world.DeliveredObject(), &slider);
  EXPECT_EQ(slider.moving, 1);
  EXPECT_EQ(slider.X(), 200);
  EXPECT_EQ(slider.Z(), 100);
  // Steps of (1000, -500, 500) / 10 cm; the tenth reaches the end.
  slider.Update();
  EXPECT_EQ(slider.X(), 300);
  EXPECT_EQ(slider.Y(), -50);
  for (int i = 0; i < 9; ++i) slider.Update();
  EXPECT_EQ(slider.X(), 1200);
  EXPECT_EQ(slider.Y(), -500);
  EXPECT_EQ(slider.Z(), 600);
  // Arrived, it is no longer the delivered object.
  EXPECT_EQ(world.DeliveredObject(), nullptr);
}

// Her state changes are lines of the run log, as the hero's are.
TEST_F(WorldLady, HerStateGoesToTheRunLog) {
  host::headless::Reset();  // the game clock at 0
  TestDataFolder folder;
  const std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  world.LogLadyState(+LadyState::LEVITATE, -600, 800, 150);
  host::runlog::Close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "0 lady 39 -600 800 150\n");
}

}  // namespace
