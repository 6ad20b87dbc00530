// What the level answers the prop kinds: the use offer on the controlled
// character, the arena's limits and gates, the chests' opened bits, the chest screen, the scripts' first
// arguments out of range, and the level scripts' beam start and platform
// switch.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/event_screens.h"
#include "world/objects/prop_hero_link.h"
#include "world/objects/prop_mechanisms.h"
#include "world/world.h"
#include "world/world_screen_makers.h"

namespace {

class WorldPropLinks : public ::testing::Test {
 protected:
  CWorld world;
};

// The offer goes to the controlled character; it is taken back only while
// the character still names the prop.
TEST_F(WorldPropLinks, UseOfferFollowsTheControlledCharacter) {
  CActor character(&world);
  CProp chest(&world), lever(&world);
  CPropHeroLink* link = world.HeroLink();
  ASSERT_NE(link, nullptr);
  link->OfferUse(&chest);  // nobody controlled: nothing happens
  Inside(world).controlled = &character;
  link->OfferUse(&chest);
  EXPECT_EQ(Inside(character).canUse, 1);
  EXPECT_EQ(Inside(character).usableProp, &chest);
  link->WithdrawUse(&lever);
  EXPECT_EQ(Inside(character).canUse, 1);
  link->WithdrawUse(&chest);
  EXPECT_EQ(Inside(character).canUse, 0);
  Inside(world).controlled = nullptr;
}

// The arena's gates keep their limits and count in the hero; without a hero
// in the level's spare, which reads back what was set (the spare outlives a
// level, so only its changes are checked).
TEST_F(WorldPropLinks, ArenaLimitsAndGatesLandInTheHeroOrInTheSpare) {
  CPropHeroLink* link = world.HeroLink();
  ASSERT_NE(link, nullptr);
  // Both spans set from a gate coordinate, two gates counted up, one down.
  const auto setAndCount = [&](int32_t gate) {
    link->SetArenaSpan(kArenaFirstLow, gate - 80, gate + 80);
    link->SetArenaSpan(kArenaSecondLow, gate + 800, gate + 960);
    link->CountGateUp();
    link->CountGateUp();
    link->CountGateDown();
  };
  const auto expectLimits = [&](const char* who, int32_t gate) {
    SCOPED_TRACE(who);
    EXPECT_EQ(link->ArenaLimit(kArenaFirstLow), gate - 80);
    EXPECT_EQ(link->ArenaLimit(kArenaFirstHigh), gate + 80);
    EXPECT_EQ(link->ArenaLimit(kArenaSecondLow), gate + 800);
    EXPECT_EQ(link->ArenaLimit(kArenaSecondHigh), gate + 960);
  };
  Inside(world).hero = nullptr;
  const int32_t spareGates = link->GateCount();
  setAndCount(1000);
  expectLimits("spare", 1000);
  EXPECT_EQ(link->GateCount(), spareGates + 1);

  CActorPlayer hero(&world);
  Inside(world).hero = &hero;
  EXPECT_EQ(link->ArenaLimit(kArenaFirstLow), kNoLimit);
  EXPECT_EQ(link->GateCount(), 0);
  setAndCount(5000);
  expectLimits("hero", 5000);
  EXPECT_EQ(Inside(hero).arenaLimits[kArenaSecondHigh], 5960);
  EXPECT_EQ(Inside(hero).gateCount, 1);

  Inside(world).hero = nullptr;
  expectLimits("spare after the hero", 1000);
  EXPECT_EQ(link->GateCount(), spareGates + 1);
}

// Eight chests a level have a bit; others are ignored and nothing is counted.
TEST_F(WorldPropLinks, ChestBitsWithinTheByte) {
  Inside(world).chestOpenedBits = 0;
  Inside(world).chestsOpened = 4;
  for (int32_t index : {0, 7, 8, -1, 3}) world.MarkChestBit(index);
  EXPECT_EQ(Inside(world).chestOpenedBits, 0x89);
  EXPECT_EQ(Inside(world).chestsOpened, 4);
}

// The delivered object is kept as a slot of the prop list: an object that is
// not in the list is none.
TEST_F(WorldPropLinks, DeliveredObjectIsAPropOfTheList) {
  CProp stray(&world);
  Inside(stray).listId = LIST_PROPS;
  Inside(stray).listIndex = 0;
  world.SetDeliveredObject(&stray);
  EXPECT_EQ(world.DeliveredObject(), nullptr);
  world.SetDeliveredObject(nullptr);
  EXPECT_EQ(world.DeliveredObject(), nullptr);
  world.ClearDeliveredObject();
  EXPECT_EQ(Inside(world).deliveredProp, -1);
}

TEST_F(WorldPropLinks, ScriptArgumentsOutOfRangeGiveNothing) {
  int32_t out[4] = {};
  EXPECT_EQ(world.ScriptFirstArgs(-1, out, 4), 0);
  EXPECT_EQ(world.ScriptFirstArgs(0, out, 4), 0);
  EXPECT_EQ(world.ScriptFirstArgs(0, nullptr, 4), 0);
}

class ChestScreen : public MenuFixture {};

TEST_F(ChestScreen, TheChestScreenIsTheFrontEndsOwn) {
  CScreen* screen = world_screens::ChestOpenedScreen(game, 1024);
  auto* chest = dynamic_cast<CChestOpenedScreen*>(screen);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->angle, 1024);
  delete screen;
}

}  // namespace
