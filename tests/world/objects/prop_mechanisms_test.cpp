// The chest's opening (and one opened earlier), the moving platform's wait
// and its ends, the lever's toggle of its platforms, the rolling beam's
// throw-off window, the timed and rising traps, the piston and the one-use
// device's ledge.
#include "world/objects/prop_mechanisms.h"

#include <gtest/gtest.h>

#include "actors/hero/hero_states.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/kinds_test_world.h"
#include "world/objects/damage_type.h"

namespace {

using kinds_test::Kinds;
using kinds_test::KindsWorld;

class PropMechanismsTest : public ::testing::Test {
 protected:
  KindsWorld world;
};

// Near the chest (within 150, height 50) the controlled character may use
// it; opened, it runs its script once, marks its bit, shows the chest screen
// with its heading and plays sound 12.
TEST_F(PropMechanismsTest, ChestOpensOnce) {
  auto* hero = world.AddKindHero(0, 149, 49);
  auto* chest = world.AddKind<Kinds<CPropChest>>(0, 0, 0, PROP_CHEST, 0, 5);
  chest->chestIndex = 3;
  Inside(*chest).heading = 1024;
  chest->Update();
  EXPECT_EQ(world.link.canUse, 1);
  EXPECT_EQ(world.link.usable, chest);
  hero->Place(0, 149, 50);
  chest->Update();
  EXPECT_EQ(world.link.canUse, 0);
  world.link.canUse = 1;
  chest->Open();
  EXPECT_EQ(chest->state, PROP_CHEST_OPENING);
  EXPECT_EQ(world.link.canUse, 0);
  EXPECT_EQ(chest->animations.back(), 0);
  EXPECT_EQ(chest->lastFlags, 1);
  chest->Update();
  EXPECT_EQ(chest->state, PROP_CHEST_OPENING);
  chest->endNext = true;
  chest->Update();
  EXPECT_EQ(chest->state, PROP_CHEST_OPENED);
  EXPECT_EQ(chest->ScriptIndex(), -1);
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{5});
  EXPECT_EQ(world.chestBits, std::vector<int32_t>{3});
  EXPECT_EQ(world.chestScreens, std::vector<int32_t>{1024});
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kChestOpenedSound});
  for (int i = 0; i < 3; ++i) {
    chest->endNext = true;
    chest->Update();
  }
  EXPECT_EQ(chest->animations.back(), 1);
  EXPECT_EQ(chest->lastFlags, 17);
  EXPECT_EQ(world.scriptsRun.size(), 1u);
  EXPECT_EQ(world.chestScreens.size(), 1u);
}

// A chest opened in an earlier visit starts in state 17: it offers nothing
// and shows no screen again.
TEST_F(PropMechanismsTest, ChestOpenedEarlierStaysOpen) {
  world.AddKindHero(0, 0, 0);
  world.playing.insert(kChestOpenedSound);
  auto* chest = world.AddKind<Kinds<CPropChest>>(0, 0, 0, PROP_CHEST, 0, 5);
  chest->state = PROP_CHEST_OPENED;
  chest->endNext = true;
  chest->Update();
  EXPECT_EQ(chest->state, PROP_CHEST_OPENED);
  EXPECT_EQ(world.link.canUse, 0);
  EXPECT_TRUE(world.scriptsRun.empty());
  EXPECT_TRUE(world.chestScreens.empty());
  EXPECT_TRUE(world.sounds.empty());
}

// The platform moves speed a frame toward its target, lands on it, waits its
// frames and turns back; with 10,000 or more wait frames it stays at its
// first end.
TEST_F(PropMechanismsTest, MovingPlatformWaitsAndTurns) {
  for (int32_t wait : {3, 10000}) {
    auto* platform = world.AddKind<CPropMovingPlatform>(0, 0, 0, PROP_MOVING_PLATFORM);
    const int32_t start[3] = {250, 0, 0};
    platform->SetPath(0, 1, 100, wait, start);
    EXPECT_EQ(platform->moving, 1);
    platform->Update();
    EXPECT_EQ(platform->X(), 100);
    EXPECT_EQ(platform->direction, 2);
    platform->Update();
    platform->Update();  // 50 left: lands on the target
    EXPECT_EQ(platform->X(), 250);
    for (int i = 0; i < 3; ++i) platform->Update();
    EXPECT_EQ(platform->direction, -1);
    if (wait == 3) {
      EXPECT_EQ(platform->target[0], 0);
      EXPECT_EQ(platform->otherEnd[0], 250);
      platform->Update();
      EXPECT_EQ(platform->X(), 150);
      EXPECT_EQ(platform->direction, 3);
      EXPECT_EQ(platform->previousDirection, -1);
    } else {
      for (int i = 0; i < 20000; ++i) platform->Update();
      EXPECT_EQ(platform->X(), 250);
      EXPECT_EQ(platform->target[0], 250);
    }
  }
}

// Parameter 1 of 0 leaves the platform standing; a platform whose start is
// its own place (a record without exactly one link) never moves.
TEST_F(PropMechanismsTest, MovingPlatformWithoutAPathStays) {
  auto* still = world.AddKind<CPropMovingPlatform>(0, 0, 0, PROP_MOVING_PLATFORM);
  const int32_t start[3] = {250, 0, 0};
  still->SetPath(0, 0, 100, 3, start);
  EXPECT_EQ(still->moving, 0);
  still->Update();
  EXPECT_EQ(still->X(), 0);
  auto* own = world.AddKind<CPropMovingPlatform>(40, 50, 60, PROP_MOVING_PLATFORM);
  const int32_t self[3] = {40, 50, 60};
  own->SetPath(0, 1, 100, 0, self);
  for (int i = 0; i < 50; ++i) own->Update();
  EXPECT_EQ(own->X(), 40);
  EXPECT_EQ(own->Y(), 50);
  EXPECT_EQ(own->Z(), 60);
}

// The factory's start point sets the path from the record at the first
// update: parameters 1 (moving), 2 (speed) and 3 (wait frames).
TEST_F(PropMechanismsTest, MovingPlatformTakesItsPathFromItsRecord) {
  object_test::TestNode node;
  node.type = 31;
  world.SetNodes({node});
  std::vector<int16_t> params = {9, 1, 30, 5};
  world.records[0].params = params.data();
  world.records[0].paramCount = 4;
  auto* platform = world.AddKind<CPropMovingPlatform>(0, 0, 0, PROP_MOVING_PLATFORM);
  Inside(*platform).recordIndex = 0;
  platform->SetStart(0, 0, 100);
  platform->Update();
  EXPECT_EQ(platform->speed, 30);
  EXPECT_EQ(platform->waitFrames, 5);
  EXPECT_EQ(platform->Z(), 30);
  EXPECT_EQ(platform->direction, 0);
}

// Pulled, the lever runs its script and toggles the moving flag of the
// platforms its record links to (records of type 31, by their object index);
// a second pull toggles them back. Other links and bad indices are skipped.
TEST_F(PropMechanismsTest, LeverTogglesItsPlatforms) {
  object_test::TestNode lever;
  lever.links = {1, 2, 40, -3};
  object_test::TestNode platformRecord;
  platformRecord.type = 31;
  object_test::TestNode other;
  other.type = 8;
  world.SetNodes({lever, platformRecord, other});
  auto* hero = world.AddKindHero(199, 0, 0);
  auto* platform = world.AddKind<CPropMovingPlatform>(0, 0, 0, PROP_MOVING_PLATFORM);
  world.records[1].propIndex = static_cast<int16_t>(platform->ListIndex());
  world.records[2].propIndex = static_cast<int16_t>(platform->ListIndex());
  platform->moving = 1;
  auto* pull = world.AddKind<Kinds<CPropLever>>(0, 0, 0, PROP_LEVER, 0, 4);
  Inside(*pull).recordIndex = 0;
  pull->Update();
  EXPECT_EQ(world.link.canUse, 1);
  EXPECT_EQ(world.link.usable, pull);
  hero->Place(200, 0, 0);
  pull->Update();
  EXPECT_EQ(world.link.canUse, 0);
  for (int32_t expected : {0, 1}) {
    pull->state = 0;
    pull->Use();
    EXPECT_EQ(pull->state, 1);
    EXPECT_EQ(pull->animations.back(), 1);
    pull->Update();
    EXPECT_EQ(platform->moving, 1 - expected);
    pull->endNext = true;
    pull->Update();
    EXPECT_EQ(pull->state, 2);
    EXPECT_EQ(platform->moving, expected);
  }
  EXPECT_EQ(world.scriptsRun, (std::vector<int32_t>{4, 4}));
  platform->moving = 7;  // anything but 1 becomes 1
  pull->state = 1;
  pull->endNext = true;
  pull->Update();
  EXPECT_EQ(platform->moving, 1);
}

// The beam throws the hero off whenever its roll lies within 112 of upright
// (912..1136 and 2960..3184); outside, he stays on and is placed on it.
TEST_F(PropMechanismsTest, RotatingBeamThrowOffWindow) {
  auto* hero = world.AddKindHero(0, 0, 0);
  const struct {
    int32_t roll;
    bool off;
  } cases[] = {{911, false},  {912, true},  {1024, true}, {1136, true}, {1137, false},
               {2959, false}, {2960, true}, {3072, true}, {3184, true}, {3185, false}};
  for (const auto& c : cases) {
    auto* beam = world.AddKind<CPropRotatingBeam>(0, 0, 0, PROP_ROTATING_BEAM);
    beam->roll = c.roll;
    world.link.beam = beam;
    hero->Place(0, 0, 0);
    hero->heroState = +PlayerState::BEAM_SLIDE;
    hero->animation = +HeroAnim::LAND_MOVING;
    beam->Update();
    EXPECT_EQ(world.link.beam == nullptr, c.off) << c.roll;
    EXPECT_EQ(hero->heroState, c.off ? +PlayerState::FALL : +PlayerState::BEAM_SLIDE) << c.roll;
    if (c.off) {
      EXPECT_EQ(hero->animation, +HeroAnim::FALL);
      EXPECT_EQ(world.link.fallStart, hero->phys[2]);
    }
  }
}

// On a level beam (roll 0) a hero falling onto it within reach gets on: beam
// slide, velocity stopped, placed across on the beam's line.
TEST_F(PropMechanismsTest, RotatingBeamTakesAFallingHero) {
  auto* hero = world.AddKindHero(0, 30, 20);
  hero->bodyHeading = 1024;  // along x, across y
  auto* beam = world.AddKind<CPropRotatingBeam>(0, 0, 0, PROP_ROTATING_BEAM);
  beam->roll = 0;
  world.link.velocity[2] = 1;  // rising: stays off
  beam->Update();
  EXPECT_EQ(world.link.beam, nullptr);
  world.link.velocity[2] = -5;
  beam->Update();
  EXPECT_EQ(world.link.beam, beam);
  EXPECT_EQ(hero->heroState, +PlayerState::BEAM_SLIDE);
  EXPECT_EQ(hero->animation, +HeroAnim::LAND_MOVING);
  EXPECT_EQ(world.link.velocity[2], 0);
  EXPECT_EQ(hero->phys[1], 0);
  EXPECT_EQ(hero->phys[2], 0);
  hero->Place(0, 50, 0);  // 50 across: not near
  world.link.beam = nullptr;
  world.link.velocity[2] = -5;
  beam->Update();
  EXPECT_EQ(world.link.beam, nullptr);
}

// The timed gate opens 2 s after its start, stays open 20 s after opening,
// closes, and starts again.
TEST_F(PropMechanismsTest, TimedTrapCycle) {
  auto* gate = world.AddKind<Kinds<CPropTimedTrap>>(0, 0, 0, PROP_TIMED_TRAP);
  world.clock = 1999;
  gate->Update();
  EXPECT_EQ(gate->trapState, 0);
  world.clock = 2000;
  gate->Update();
  EXPECT_EQ(gate->trapState, 1);
  EXPECT_EQ(gate->lastFlags, 2);
  gate->endNext = true;
  gate->Update();
  EXPECT_EQ(gate->trapState, 2);
  world.clock = 21999;
  gate->Update();
  EXPECT_EQ(gate->trapState, 2);
  world.clock = 22000;
  gate->Update();
  EXPECT_EQ(gate->trapState, 3);
  EXPECT_EQ(gate->lastFlags, 1);
  gate->endNext = true;
  gate->Update();
  EXPECT_EQ(gate->trapState, 0);
}

// Spikes of parameter 0 rise at phase 36, 80 a frame to 800 above rest, stay
// up 1 s from the moment they are up (not from the level's start), and
// lower; the controlled hero standing over them takes 3 a frame.
TEST_F(PropMechanismsTest, RisingTrapCycleAndHurt) {
  auto* hero = world.AddKindHero(5000, 0, 0);
  auto* spikes = world.AddKind<CPropRisingTrap>(0, 0, 0, PROP_RISING_TRAP);
  for (int i = 0; i < 35; ++i) spikes->Update();
  EXPECT_EQ(spikes->trapState, 2);
  spikes->Update();
  EXPECT_EQ(spikes->trapState, 1);
  world.clock = 4000;
  for (int i = 0; i < 10; ++i) spikes->Update();
  EXPECT_EQ(spikes->Z(), 800);
  EXPECT_EQ(spikes->trapState, 0);
  // Up at 4 s: still up a moment before 5 s, down from 5 s.
  for (uint32_t clock : {4001u, 4100u, 4500u, 4999u}) {
    world.clock = clock;
    spikes->Update();
    EXPECT_EQ(spikes->trapState, 0) << clock;
  }
  world.clock = 5000;
  spikes->Update();
  EXPECT_EQ(spikes->trapState, 3);
  for (int i = 0; i < 11; ++i) spikes->Update();
  EXPECT_EQ(spikes->Z(), 0);
  EXPECT_EQ(spikes->trapState, 2);
  hero->Place(149, -149, -100);  // feet in z - 800 .. z, within 1.5
  spikes->Update();
  EXPECT_EQ(hero->damage, 3);
  EXPECT_EQ(hero->damageType, DAMAGE_GENERIC);
  hero->Place(150, 0, -100);
  spikes->Update();
  EXPECT_EQ(hero->damage, 3);
}

// The piston waits for phase 33, starts, drives its head 600 up, holds it
// out and draws it back. A hero in its zone (over the piston's face, below
// its head) is hurt 3 a frame while it drives, holds or returns, never while
// it waits or starts, though he stands where the zone then is.
TEST_F(PropMechanismsTest, PistonHurtsOnlyWhileItMoves) {
  auto* hero = world.AddKindHero(30, -30, -25);  // 0.3 m off, 0.25 m below its face
  auto* piston = world.AddKind<Kinds<CPropPistonTrap>>(0, 0, 0, PROP_PISTON_TRAP);
  // The harm of one frame, the animation's end given when `ends`.
  const auto frame = [&](bool ends = false) {
    const int32_t before = hero->damage;
    piston->endNext = ends;
    piston->Update();
    return hero->damage - before;
  };
  for (int i = 1; i < 33; ++i) ASSERT_EQ(frame(), 0) << "waiting, frame " << i;
  EXPECT_EQ(piston->trapState, PISTON_WAITING);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(piston->trapState, PISTON_STARTING);
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(frame(true), 0);
  EXPECT_EQ(piston->trapState, PISTON_DRIVING);
  EXPECT_EQ(frame(), 3);
  EXPECT_EQ(piston->headZ, 85);
  EXPECT_EQ(frame(true), 3);
  EXPECT_EQ(piston->trapState, PISTON_OUT);
  EXPECT_EQ(piston->headZ, 600);
  EXPECT_EQ(frame(), 3);
  EXPECT_EQ(frame(true), 3);
  EXPECT_EQ(piston->trapState, PISTON_RETURNING);
  EXPECT_EQ(frame(), 3);
  EXPECT_EQ(frame(true), 3);
  EXPECT_EQ(piston->trapState, PISTON_WAITING);
  EXPECT_EQ(piston->headZ, 0);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(frame(), 0) << "back at rest, frame " << i;
  // Beside the piston (0.5 m off) he is never hurt.
  hero->Place(50, 0, -25);
  piston->trapState = PISTON_OUT;
  EXPECT_EQ(frame(), 0);
}

// The one-use device: activated, it runs 3.5 s, then it is used and no
// longer a ledge.
TEST_F(PropMechanismsTest, DeviceLedgeEndsWhenUsed) {
  world.AddKindHero(0, 0, 0);
  auto* device = world.AddKind<CPropDevice>(1000, 2000, 300, PROP_DEVICE);
  const int32_t inside[3] = {LevelToFixed(1000) + 65535, LevelToFixed(2000) - 1, LevelToFixed(300) - 65535};
  const int32_t behind[3] = {LevelToFixed(1000), LevelToFixed(2000), LevelToFixed(300)};
  const int32_t below[3] = {LevelToFixed(1000), LevelToFixed(2000) - 347340, LevelToFixed(300)};
  EXPECT_EQ(device->TestLedge(inside), 1);
  EXPECT_EQ(device->TestLedge(behind), 0);
  EXPECT_EQ(device->TestLedge(below), 0);
  device->Update();
  EXPECT_EQ(device->deviceState, 0);
  world.clock = 100;
  device->Activate();
  device->Update();
  EXPECT_EQ(device->deviceState, 1);
  world.clock = 3599;
  device->Update();
  EXPECT_EQ(device->IsUsed(), 0);
  world.clock = 3600;
  device->Update();
  EXPECT_EQ(device->IsUsed(), 1);
  EXPECT_EQ(device->TestLedge(inside), 0);
}

// The triggered prop plays its animation once when activated.
TEST_F(PropMechanismsTest, TriggeredPropPlaysOnce) {
  auto* prop = world.AddKind<Kinds<CPropTriggered>>(0, 0, 0, PROP_TRIGGERED);
  prop->Activate();
  EXPECT_EQ(prop->trigState, 1);
  EXPECT_EQ(prop->lastFlags, 1);
  prop->Update();
  EXPECT_EQ(prop->trigState, 1);
  prop->endNext = true;
  prop->Update();
  EXPECT_EQ(prop->trigState, 0);
}

}  // namespace
