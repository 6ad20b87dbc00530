// Props: set-up by kind, the environment tests, breaking, the update machine
// (heavy props, bombs, pickups flying to the collector) and the saved record.
#include "world/objects/prop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/save_data.h"
#include "tests/support/fixed_one.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/prop_test_world.h"
#include "world/objects/pickup_manager.h"

namespace {

using prop_test::PropWorld;

class PropTest : public ::testing::Test {
 protected:
  PropWorld world;
};

// Init builds the kind from two arguments: the high one shifted up 16 bits, ORed with the low one.
// So 0x40 gives 0x400000, and 0x2000 with 0x200 gives 0x2002000. Init also leaves scale 256, a
// clean record and the idle state.
TEST_F(PropTest, InitTakesKindFromBothParameters) {
  CProp prop(&world);
  EXPECT_EQ(prop.Init(10, 20, 30, 0, 3, 4, 0, 0x40, 9, 6), 0);
  EXPECT_EQ(prop.Kind(), 0x400000u);
  EXPECT_EQ(prop.variant, 3);
  EXPECT_EQ(prop.param2, 4);
  EXPECT_EQ(prop.ScriptIndex(), 9);
  EXPECT_EQ(prop.param, 6);
  EXPECT_EQ(prop.propScale, 256);
  EXPECT_EQ(prop.dirty, 0);
  EXPECT_EQ(prop.state, PROP_IDLE);
  CProp both(&world);
  both.Init(0, 0, 0, 0, 0, 0, 0x2000, 0x200, -1, 0);
  EXPECT_EQ(both.Kind(), 0x2002000u);
}

// Ground kinds such as the chest drop to the floor the probe reports. The probe starts 180 above
// the given height (500 + 180 = 680). A ledge keeps the height it was given.
TEST_F(PropTest, GroundKindsSnapAndOthersStay) {
  world.floor = 30;
  CProp* chest = world.AddProp(0, 0, 500, PROP_CHEST);
  EXPECT_EQ(chest->Z(), 30);
  EXPECT_EQ(world.floorProbeZ, 680);
  CProp* ledge = world.AddProp(0, 0, 500, PROP_LEDGE);
  EXPECT_EQ(ledge->Z(), 500);
}

// Pickups (orbs, potions) and other ground kinds placed where the probe
// finds no floor (its -10 m answer, -1000) keep their height instead of
// standing 10 m below the level.
TEST_F(PropTest, GroundKindsOverNoFloorKeepTheirHeight) {
  // The probe's -1000 answer means no floor, so even ground kinds skip the snap here.
  world.floor = -1000;
  for (uint32_t kind : {PROP_ORB, PROP_POTION, PROP_CHEST}) {
    CProp* prop = world.AddProp(0, 0, 500, kind);
    EXPECT_EQ(prop->Z(), 500) << kind;
  }
}

// Each kind sets the box's first surface code and one code shared by the other five faces. Only
// some kinds link their box into the collision world. A linked box becomes the list head, and
// setting it up never marks the prop dirty.
TEST_F(PropTest, SurfaceCodesAndRegistrationByKind) {
  struct Case {
    uint32_t kind;
    int32_t first, rest;
    bool registered;
  };
  const Case cases[] = {
      {PROP_CHEST, 1, 1, true},        {PROP_TIMED_TRAP, 6, 6, true},
      {PROP_BOBBING_BOX, 6, 6, true},  {PROP_MOVING_PLATFORM, 12, 12, true},
      {PROP_BARRIER, 6, 1, true},      {PROP_SINKING_PLATFORM, 6, 1, true},
      {PROP_BLOCK, 10, 10, true},      {PROP_STAND_AREA, 1, 1, false},
      {PROP_TIMED_FLOOR, 1, 1, false}, {PROP_BREAKABLE_WALL, 1, 1, true},
  };
  for (const Case& c : cases) {
    PropWorld local;
    CProp* prop = local.AddProp(0, 0, 100, c.kind);
    ASSERT_NE(prop->box, nullptr) << c.kind;
    EXPECT_EQ(prop->box->codes[0], c.first) << c.kind;
    for (int i = 1; i < 6; ++i) EXPECT_EQ(prop->box->codes[i], c.rest) << c.kind;
    EXPECT_EQ(prop->boxRegistered != 0, c.registered) << c.kind;
    EXPECT_EQ(local.collision.head == prop->box, c.registered) << c.kind;
    EXPECT_EQ(prop->dirty, 0) << c.kind;
  }
  // Kinds without a box have none.
  EXPECT_EQ(world.AddProp(0, 0, 0, PROP_LEDGE)->box, nullptr);
  // An unknown kind number gets no box rather than failing.
  EXPECT_EQ(world.AddProp(0, 0, 0, 12345)->box, nullptr);
}

// Fixed values here are 655.36 per level unit, so 65536 is 100 units. The floor at 100 gets a box
// from 100 - 90 to 100 + 90.
TEST_F(PropTest, TimedFloorStandBoxIsWidenedBy90) {
  CProp* floor = world.AddProp(0, 0, 100, PROP_TIMED_FLOOR);
  ASSERT_NE(floor->box, nullptr);
  EXPECT_EQ(floor->box->minZ, 6553);    // 10 level units
  EXPECT_EQ(floor->box->maxZ, 124518);  // 190
}

// The prop stands at 100 units (65536). The pole spans 180 units (117964) to 1000 units (655360)
// above that. The bar hangs from its own height down 520 units (340788), or 220 units (144180)
// when its param is 1.
TEST_F(PropTest, PoleAndBarRanges) {
  CProp* pole = world.AddProp(0, 0, 100, PROP_HAZARD_POLE);
  EXPECT_EQ(pole->bottomZ, 65536 + 117964);
  EXPECT_EQ(pole->topZ, 65536 + 655360);
  CProp* bar = world.AddProp(0, 0, 100, PROP_HANG_BAR);
  EXPECT_EQ(bar->topZ, 65536);
  EXPECT_EQ(bar->bottomZ, 65536 - 340788);
  CProp shortBar(&world);
  shortBar.Init(0, 0, 100, 0, 0, 0, PROP_HANG_BAR, 0, -1, 1);
  EXPECT_EQ(shortBar.bottomZ, 65536 - 144180);
}

// A full turn is 4096. One degree is 11.37, which truncates to 11 (or -11), and 359 degrees gives
// 4084.
TEST_F(PropTest, HeadingFromDegreesRoundsTowardZero) {
  CProp prop(&world);
  const int32_t cases[][2] = {{90, 1024}, {45, 512}, {1, 11}, {-1, -11}, {359, 4084}};
  for (const auto& c : cases) {
    prop.SetHeadingDegrees(c[0]);
    EXPECT_EQ(prop.Heading(), c[1]) << c[0];
  }
}

// The quadrant is taken as (heading + 512) / 1024, wrapping at 4. So 3000 and 3583 still count as
// quadrant 3, while 3584 wraps to quadrant 0 and swaps the tolerances.
TEST_F(PropTest, LedgeTolerancesSwapWithTheHeroQuadrant) {
  world.AddHero(0, 0, 0);
  CProp* ledge = world.AddProp(0, 0, 0, PROP_LEDGE);
  const int32_t alongY[3] = {0, kOne * 3 / 2, 0};
  const int32_t alongX[3] = {kOne * 3 / 2, 0, 0};
  const int32_t edge[3] = {kOne, 0, 0};
  struct Case {
    int32_t heading;
    int alongY, alongX;
  };
  // Quadrants 1 and 3: x within 1.0, y within 2.0; quadrants 0 and 2 the other way.
  const Case cases[] = {{0, 0, 1}, {1024, 1, 0}, {2048, 0, 1}, {3000, 1, 0}, {3583, 1, 0}, {3584, 0, 1}};
  for (const Case& c : cases) {
    world.hero->bodyHeading = c.heading;
    EXPECT_EQ(ledge->TestLedge(alongY), c.alongY) << c.heading;
    EXPECT_EQ(ledge->TestLedge(alongX), c.alongX) << c.heading;
  }
  world.hero->bodyHeading = 1024;
  // The hang bar is never a ledge, whatever the point.
  EXPECT_EQ(ledge->TestLedge(edge), 0);  // the bounds are strict
  EXPECT_EQ(world.AddProp(0, 0, 0, PROP_HANG_BAR)->TestLedge(alongY), 0);
}

// The pole's reach is strictly inside 1.5 (98304) on each horizontal axis and strictly above its
// bottom. Hiding the pole clears its active flag, and a hidden pole answers no.
TEST_F(PropTest, HiddenPoleFailsTestPole) {
  CProp* pole = world.AddProp(0, 0, 0, PROP_HAZARD_POLE);
  const int32_t inside[3] = {98303, -98303, 200000};
  const int32_t wide[3] = {98304, 0, 200000};
  const int32_t atBottom[3] = {0, 0, 117964};
  EXPECT_EQ(pole->TestPole(inside), 1);
  EXPECT_EQ(pole->TestPole(wide), 0);
  EXPECT_EQ(pole->TestPole(atBottom), 0);
  pole->Hide();
  EXPECT_EQ(pole->TestPole(inside), 0);
  EXPECT_EQ(pole->Flags() & kObjectActive, 0u);
  pole->Show();
  EXPECT_EQ(pole->TestPole(inside), 1);
}

// The hang bar accepts a point 1.9 off on both axes below it but rejects one at its own top (300
// units = 196608).
TEST_F(PropTest, HangBarTopAndStandBox) {
  CProp* bar = world.AddProp(0, 0, 300, PROP_HANG_BAR);
  const int32_t under[3] = {kOne * 19 / 10, -kOne * 19 / 10, 0};
  const int32_t atTop[3] = {0, 0, 196608};
  EXPECT_EQ(bar->TestHangBar(under), 1);
  EXPECT_EQ(bar->TestHangBar(atTop), 0);

  // The top platform at 1000 units (655360) counts points strictly above 1020 units (668468) below
  // its height, so the exact bound is outside.
  CProp* top = world.AddProp(0, 0, 1000, PROP_TOP_PLATFORM);
  const int32_t justIn[3] = {0, 0, 655360 - 668468 + 1};
  const int32_t justOut[3] = {0, 0, 655360 - 668468};
  EXPECT_EQ(top->TestTop(justIn), 1);
  EXPECT_EQ(top->TestTop(justOut), 0);

  world.AddHero(0, 0, 0);
  CProp* floor = world.AddProp(0, 0, 100, PROP_TIMED_FLOOR);
  // The hero's box (0.5 either side) probed 0.48 below the point touches the
  // floor box's top (190 level units) and its x edge.
  const int32_t touching[3] = {32768, 0, 124518 + 31457};
  const int32_t beside[3] = {32769, 0, 124518 + 31457};
  EXPECT_EQ(floor->TestStandBox(touching), 1);
  EXPECT_EQ(floor->TestStandBox(beside), 0);
  // A floor taken out of play stops answering the stand test even where the hero touches it.
  Inside(*floor).flags &= ~kObjectActive;
  EXPECT_EQ(floor->TestStandBox(touching), 0);
}

// Any nonzero param turns off grabbing for the ledge-like kinds. A hazard pole is a free pole only
// with param 0. The item socket is neither.
TEST_F(PropTest, GrabbableAndFreePoleByKindAndParam) {
  struct Case {
    uint32_t kind;
    int32_t param;
    int grabbable, freePole;
  };
  const Case cases[] = {{PROP_LEDGE, 0, 1, 0},       {PROP_TIMED_TRAP, 0, 1, 0}, {PROP_TRIGGERED, 0, 1, 0},
                        {PROP_DEVICE, 0, 1, 0},      {PROP_LEDGE, 5, 0, 0},      {PROP_HAZARD_POLE, 0, 0, 1},
                        {PROP_HAZARD_POLE, 1, 0, 0}, {PROP_ITEM_SOCKET, 0, 0, 0}};
  for (const Case& c : cases) {
    CProp prop(&world);
    prop.Init(0, 0, 0, 0, 0, 0, static_cast<int32_t>(c.kind), 0, -1, c.param);
    EXPECT_EQ(prop.IsGrabbable(), c.grabbable) << c.kind << " " << c.param;
    EXPECT_EQ(prop.IsFreePole(), c.freePole) << c.kind << " " << c.param;
  }
}

// A heavy prop 100 above the origin; floor16 is set by each case.
TEST_F(PropTest, HeavyPropStaysWithinItsFloorGapAndFallsBeyond) {
  // 0x4CCC is about 0.3 in fixed units. Within that of the prop's height (100 units = 65536) the
  // floor holds it. One unit more either way sends it flying and unlinks its box.
  struct Case {
    int32_t floor16;
    bool falls;
  };
  const Case cases[] = {
      {65536 - 0x4CCC, false}, {65536 + 0x4CCC, false}, {65536 - 0x4CCD, true}, {65536 + 0x4CCD, true}};
  for (const Case& c : cases) {
    PropWorld local;
    local.floor = 100;
    CProp* heavy = local.AddProp(0, 0, 500, PROP_HEAVY);
    ASSERT_EQ(heavy->Z(), 100);
    local.floor16 = c.floor16;
    heavy->Update();
    // The update probes from 1.0 above the prop's fixed height.
    EXPECT_EQ(local.floorProbeZ16, 65536 + kOne);
    EXPECT_EQ(heavy->state, c.falls ? PROP_FLYING : PROP_IDLE) << c.floor16;
    EXPECT_EQ(heavy->boxRegistered != 0, !c.falls) << c.floor16;
  }
}

// A counter of 1 detonates on the first update. Detonation takes the bomb out of play and marks it
// dirty so the change is saved.
TEST_F(PropTest, BombFuses) {
  CProp* quick = world.AddProp(0, 0, 0, PROP_BOMB);
  quick->counter = 1;
  quick->Update();
  ASSERT_EQ(world.detonated.size(), 1u);
  EXPECT_EQ(world.detonated[0], quick);
  EXPECT_EQ(quick->Flags() & kObjectActive, 0u);
  EXPECT_EQ(quick->dirty, 1);

  // A fuse of 0 counts down one per update and stays quiet through -98. It goes off on the 99th
  // update.
  CProp* slow = world.AddProp(0, 0, 0, PROP_BOMB);
  slow->counter = 0;
  for (int i = 0; i < 98; ++i) slow->Update();
  EXPECT_EQ(world.detonated.size(), 1u);
  EXPECT_EQ(slow->counter, -98);
  slow->Update();
  EXPECT_EQ(world.detonated.size(), 2u);
  EXPECT_EQ(slow->Flags() & kObjectActive, 0u);
}

// Kind 0x40 in the high half is the breakable crate. The hero stands 40 away, inside the crate's
// box side of 100.
TEST_F(PropTest, HeroWalkingIntoABreakableBreaksItAndDropsPickups) {
  CPickupManager pickups(&world);
  ASSERT_EQ(pickups.Init(), 0);
  world.pickups = &pickups;
  prop_test::TestHero* hero = world.AddHero(40, 0, 0);
  CProp crate(&world);
  crate.Init(0, 0, 0, 0, 0, 0, 0, 0x40, 7, 0);
  crate.localBox[5] = 100;
  // Walking into the crate in guard stance leaves it whole; only the run breaks it.
  hero->heroState = kHeroGuardStance;
  crate.Update();
  EXPECT_EQ(crate.state, PROP_IDLE);

  hero->heroState = kHeroRun;
  // Roll 0 at health 0 %: a size-0 potion and an orb, both at the crate.
  world.draws = {0, 30, 30, 30, 30, 30, 30};
  crate.Update();
  // Breaking runs the crate's script, marks it broken, unlinks its box and drops one potion and
  // one orb. The orb goes to the first slot after the potion entries.
  EXPECT_EQ(crate.state, PROP_BREAKING);
  EXPECT_EQ(crate.broken, 1);
  EXPECT_NE(crate.Flags() & kObjectBroken, 0u);
  EXPECT_EQ(crate.boxRegistered, 0);
  EXPECT_EQ(world.collision.head, nullptr);
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{7});
  EXPECT_NE(Inside(pickups).entries[0].Flags() & kObjectActive, 0u);
  EXPECT_EQ(Inside(pickups).entries[0].Kind(), PROP_POTION);
  EXPECT_NE(Inside(pickups).entries[kPotionEntries].Flags() & kObjectActive, 0u);
}

// Variant -1 with kind 0x80 makes a wall that only runs its script when broken. It leaves play but
// never enters the breaking state.
TEST_F(PropTest, ScriptOnlyWallIsDeactivatedWithoutBreaking) {
  CProp wall(&world);
  wall.Init(0, 0, 0, 0, -1, 0, 0, 0x80, 4, 0);
  wall.Break();
  EXPECT_EQ(wall.Flags() & kObjectActive, 0u);
  EXPECT_EQ(wall.Flags() & kObjectBroken, 0u);
  EXPECT_EQ(wall.state, PROP_IDLE);
  EXPECT_EQ(wall.broken, 0);
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{4});
}

// Each update lowers the counter and then moves the pickup 1/counter of the way to the carry
// point. From 10 that gives 100 / 9 = 11.
TEST_F(PropTest, PickupFliesToTheCarryPointAndIsCounted) {
  prop_test::TestHero* hero = world.AddHero(100, 0, 0);
  CProp* orb = world.AddProp(0, 0, 0, PROP_ORB);
  orb->state = PROP_TO_COLLECTOR;
  orb->counter = 10;
  orb->Update();
  EXPECT_EQ(orb->counter, 9);
  EXPECT_EQ(orb->X(), 11);  // 100 / 9
  for (int i = 0; i < 5; ++i) orb->Update();
  EXPECT_EQ(orb->counter, 4);
  EXPECT_TRUE(world.sounds.empty());
  // The pickup's near sound plays once, on the update that brings the counter to 3.
  orb->Update();
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kSoundPickupNear});
  // When the counter runs out, the orb leaves play and both the collected count and the level
  // counter go up by one.
  for (int i = 0; i < 3; ++i) orb->Update();
  EXPECT_EQ(orb->Flags() & kObjectActive, 0u);
  EXPECT_EQ(world.profile.collected, 1);
  EXPECT_EQ(world.profile.levelCounter, 1);
  (void)hero;
}

TEST_F(PropTest, HeldPropFollowsTheTurnedCarryPoint) {
  prop_test::TestHero* hero = world.AddHero(100, 200, 300);
  Inside(*hero).heading = 1024;
  // (2560, 0, 512) at 1/256 scale is (10, 0, 2); turned by a quarter: (0, 10, 2).
  world.carry[0] = 2560;
  world.carry[2] = 512;
  // The carry offset is turned by the hero's heading of 1024 (a quarter turn) before it is added
  // to the hero's place.
  CProp* held = world.AddProp(0, 0, 0, PROP_HELD);
  held->Update();
  EXPECT_EQ(held->X(), 100);
  EXPECT_EQ(held->Y(), 210);
  EXPECT_EQ(held->Z(), 302);
}

TEST_F(PropTest, PotionHealsByItsClampedSize) {
  prop_test::TestHero* hero = world.AddHero(0, 0, 0);
  hero->maxHealth = 1000;
  struct Case {
    int32_t variant;
    int32_t healed;
  };
  // Variants 0 to 4 heal 2 %, 5 %, 20 %, 33.3 % and 100 % of the maximum of 1000. Larger or
  // negative variants clamp to 4 or 0, and health never passes the maximum.
  const Case cases[] = {{0, 20}, {1, 50}, {2, 200}, {3, 333}, {4, 1000}, {9, 1000}, {-3, 20}};
  for (const Case& c : cases) {
    hero->health = 10;
    CProp potion(&world);
    potion.Init(0, 0, 0, 0, c.variant, 0, 0, 0x100, -1, 0);
    potion.state = PROP_TO_COLLECTOR;
    potion.counter = 1;
    potion.Update();
    EXPECT_EQ(hero->health, std::min(10 + c.healed, 1000)) << c.variant;
  }
  // A dead hero takes nothing from a potion.
  hero->health = 10;
  hero->dead = true;
  CProp potion(&world);
  potion.Init(0, 0, 0, 0, 4, 0, 0, 0x100, -1, 0);
  potion.state = PROP_TO_COLLECTOR;
  potion.counter = 1;
  potion.Update();
  EXPECT_EQ(hero->health, 10);
}

// The waiting counter holds a clock time. While the clock is not past it, the pickup waits; at
// 1001 it starts flying with a 10-update flight and full fade.
TEST_F(PropTest, WaitingPickupShowsItselfOnceDue) {
  CProp* orb = world.AddProp(0, 0, 0, PROP_ORB);
  orb->state = PROP_WAITING;
  Inside(*orb).fadeLevel = 0;
  orb->counter = 1000;
  world.clock = 1000;
  orb->Update();
  EXPECT_EQ(orb->state, PROP_WAITING);
  world.clock = 1001;
  orb->Update();
  EXPECT_EQ(orb->state, PROP_TO_COLLECTOR);
  EXPECT_EQ(orb->counter, 10);
  EXPECT_EQ(orb->FadeLevel(), 0x1F00);
}

// With param 0 the hook reaches the hero 100 off on each axis while he moves under the ceiling. It
// hits him (animation 203), plays its sound and starts a 60-frame countdown.
TEST_F(PropTest, PullSwitchAnswersTheHeroMovingUnderTheCeiling) {
  prop_test::TestHero* hero = world.AddHero(100, -100, 100);
  hero->heroState = kHeroCeilingMove;
  CProp* hook = world.AddProp(0, 0, 0, PROP_PULL_SWITCH);
  hook->Update();
  EXPECT_EQ(hook->countdown, 60);
  EXPECT_EQ(hero->animation, 203);
  EXPECT_EQ(hero->heroState, kHeroHangPropHit);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kSoundPullSwitch});

  // The countdown holds it back for 60 frames.
  hero->heroState = kHeroCeilingMove;
  hook->Update();
  EXPECT_EQ(hero->heroState, kHeroCeilingMove);

  // Param 1 narrows the reach to 50. Inside that reach the hook drops the hero instead (animation
  // 204) and stops him.
  CProp narrow(&world);
  narrow.Init(0, 0, 0, 0, 0, 0, PROP_PULL_SWITCH, 0, -1, 1);
  narrow.Update();  // 100 away: beyond its 50
  EXPECT_EQ(hero->heroState, kHeroCeilingMove);
  Inside(*hero).x = 50;
  Inside(*hero).y = -50;
  Inside(*hero).z = 50;
  narrow.Update();
  EXPECT_EQ(hero->animation, 204);
  EXPECT_EQ(hero->heroState, kHeroHangPropDrop);
  EXPECT_EQ(hero->stopped, 1);
}

// Each shot starts out of play, so only the ones turned back on can press the plate.
TEST_F(PropTest, TriggerPlatePressedByAHeavyProjectileOfThePool) {
  CProp* plate = world.AddProp(0, 0, 0, PROP_TRIGGER_PLATE);
  Inside(*plate).scriptIndex = 5;
  std::vector<CProp*> shots;
  for (int i = 0; i < 5; ++i) {
    shots.push_back(world.AddProp(100, -100, 100, PROP_HEAVY_PROJECTILE));
    Inside(*shots.back()).flags &= ~kObjectActive;
  }
  world.pools[4] = 1;
  // Only the four props from the pool's slot are looked at.
  Inside(*shots[4]).flags |= kObjectActive;
  plate->Update();
  EXPECT_NE(plate->Flags() & kObjectActive, 0u);
  // Moving a shot one unit along x, to 101, is enough to leave the plate unpressed.
  Inside(*shots[3]).flags |= kObjectActive;
  Inside(*shots[3]).x = 101;
  plate->Update();
  EXPECT_NE(plate->Flags() & kObjectActive, 0u);
  Inside(*shots[3]).x = 100;
  plate->Update();
  // Pressed, the plate leaves play, enters the breaking state and runs its script.
  EXPECT_EQ(plate->Flags() & kObjectActive, 0u);
  EXPECT_EQ(plate->state, PROP_BREAKING);
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{5});
}

// The record's third param, 300, bounds the zone's height. The hero at 301 is outside it.
TEST_F(PropTest, TriggerMarkerFiresWhenTheHeroIsInItsZone) {
  prop_test::TestHero* hero = world.AddHero(0, 0, 301);
  int16_t params[3] = {0, 0, 300};
  world.records[0].params = params;
  world.records[0].paramCount = 3;
  CProp* marker = world.AddProp(0, 0, 0, PROP_TRIGGER_MARKER);
  Inside(*marker).recordIndex = 0;
  Inside(*marker).scriptIndex = 8;
  marker->Update();
  EXPECT_EQ(marker->state, PROP_IDLE);
  Inside(*hero).z = 150;
  world.inZone = false;
  marker->Update();
  EXPECT_EQ(marker->state, PROP_IDLE);
  world.inZone = true;
  // Flag bit 1 holds the marker back even while the hero is in its zone.
  Inside(*marker).flags |= 1;
  marker->Update();
  EXPECT_EQ(marker->state, PROP_IDLE);
  Inside(*marker).flags &= ~1u;
  marker->Update();
  EXPECT_EQ(marker->state, PROP_FADING);
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{8});
  EXPECT_EQ(world.scriptCallers, std::vector<int32_t>{0});
}

// Drift adds its step each update. The fixed copy of x follows: 1 unit becomes 655, truncated from
// 655.36.
TEST_F(PropTest, DriftPausesWhileTheMessageBoxHolds) {
  CProp* prop = world.AddProp(0, 0, 0, PROP_LEDGE);
  prop->StartDrift();
  prop->drift[0] = 1;
  prop->drift[2] = -3;
  prop->Update();
  EXPECT_EQ(prop->X(), 1);
  EXPECT_EQ(prop->Z(), -3);
  EXPECT_EQ(prop->pos16[0], 655);
  // While the message box holds, the drift is paused; after StopDrift it no longer moves the prop.
  world.holding = true;
  prop->Update();
  EXPECT_EQ(prop->X(), 1);
  world.holding = false;
  prop->StopDrift();
  prop->Update();
  EXPECT_EQ(prop->X(), 1);
}

// The put-down state snaps the prop to the floor, links its box again with the box's bottom at
// floor height, and returns to idle. Released, it starts flying.
TEST_F(PropTest, PutDownPropSnapsAndLinksItsBox) {
  world.floor = 25;
  CProp* heavy = world.AddProp(0, 0, 500, PROP_HEAVY);
  heavy->RemoveCollisionBox();
  Inside(*heavy).z = 300;
  heavy->state = PROP_PUT_DOWN;
  heavy->Update();
  EXPECT_EQ(heavy->Z(), 25);
  EXPECT_EQ(heavy->boxRegistered, 1);
  EXPECT_EQ(heavy->box->minZ, LevelToFixed(25));
  EXPECT_EQ(heavy->state, PROP_IDLE);
  heavy->state = PROP_RELEASED;
  heavy->Update();
  EXPECT_EQ(heavy->state, PROP_FLYING);
}

// --- the saved record ---

class PropRecordTest : public PropTest {
 protected:
  // Every stream reads or writes this one buffer, so a save can be read back through a shorter
  // stream to test truncation.
  uint8_t image[256] = {};
  CMemStream Stream(int32_t capacity = 256) { return CMemStream(image, capacity); }
};

// An inactive prop saves only its hidden byte (1) and its 4-byte flags. Loading that into a live
// prop copies the flags and unlinks its box.
TEST_F(PropRecordTest, InactivePropIsItsHiddenByteAndFlags) {
  CProp* crate = world.AddProp(0, 0, 0, PROP_BREAKABLE);
  crate->Hide();
  CMemStream out = Stream();
  crate->Save(&out);
  EXPECT_EQ(out.Tell(), 5);
  EXPECT_EQ(image[0], 1);
  CProp* other = world.AddProp(0, 0, 0, PROP_BREAKABLE);
  ASSERT_EQ(other->boxRegistered, 1);
  CMemStream in = Stream(5);
  EXPECT_EQ(other->Load(&in), 1);
  EXPECT_EQ(other->Flags(), crate->Flags());
  EXPECT_EQ(other->hidden, 1);
  // A prop out of play keeps no box in the collision world.
  EXPECT_EQ(other->boxRegistered, 0);
}

// The record is the hidden byte, the flags word, the state byte, a word, the owner and the dirty
// byte. A null owner is one word, -1. A set owner takes two words, with its list number first.
TEST_F(PropRecordTest, ActiveRecordWithAndWithoutOwner) {
  CProp* prop = world.AddProp(0, 0, 0, PROP_LEDGE);
  CMemStream out = Stream();
  prop->Save(&out);
  EXPECT_EQ(out.Tell(), 1 + 4 + 1 + 4 + 4 + 1);  // clean, no owner: one word -1
  prop->owner = world.AddProp(0, 0, 0, PROP_LEDGE);
  CMemStream again = Stream();
  prop->Save(&again);
  EXPECT_EQ(again.Tell(), 1 + 4 + 1 + 4 + 8 + 1);
}

// A dirty chest adds its saved fields, 81 bytes in all. Loading a chest that reads back as opened
// notes it under its chest index.
TEST_F(PropRecordTest, ChestRoundTripNotesAnOpenedChest) {
  CProp* target = world.AddProp(0, 0, 0, PROP_LEDGE);
  CProp* chest = world.AddProp(10, 20, 30, PROP_CHEST);
  chest->state = PROP_CHEST_OPENED;
  chest->counter = 5;
  chest->owner = target;
  chest->propScale = 300;
  chest->velocity[2] = -77;
  Inside(*chest).heading = 1234;
  chest->dirty = 1;
  CMemStream out = Stream();
  chest->Save(&out);
  const int32_t size = out.Tell();
  EXPECT_EQ(size, 5 + 1 + 4 + 8 + 1 + 4 + 4 + 36 + 16 + 1 + 1);

  CProp* copy = world.AddProp(0, 0, 0, PROP_CHEST);
  copy->chestIndex = 3;
  // One byte short, Load fails and leaves the state and the chest notes untouched.
  CMemStream cut = Stream(size - 1);
  EXPECT_EQ(copy->Load(&cut), 0);
  EXPECT_EQ(copy->state, PROP_IDLE);
  EXPECT_TRUE(world.chestsNoted.empty());

  CMemStream in = Stream(size);
  ASSERT_EQ(copy->Load(&in), 1);
  EXPECT_EQ(copy->state, PROP_CHEST_OPENED);
  EXPECT_EQ(copy->counter, 5);
  EXPECT_EQ(copy->owner, target);
  EXPECT_EQ(copy->propScale, 300);
  EXPECT_EQ(copy->velocity[2], -77);
  // Load restores gravity as -5242, about -0.08 in fixed units.
  EXPECT_EQ(copy->gravity[2], -5242);
  EXPECT_EQ(copy->X(), 10);
  EXPECT_EQ(copy->Y(), 20);
  EXPECT_EQ(copy->Heading(), 1234);
  EXPECT_EQ(copy->boxRegistered, 1);
  EXPECT_EQ(world.chestsNoted, std::vector<int32_t>{3});
}

// With an owner, the state byte sits at offset 5 after the hidden byte and flags. The owner's list
// word sits at offset 10.
TEST_F(PropRecordTest, OutOfRangeValuesAreRejectedAndBadReferencesReadAsNull) {
  CProp* prop = world.AddProp(0, 0, 0, PROP_LEDGE);
  prop->owner = prop;
  CMemStream out = Stream();
  prop->Save(&out);
  const int32_t size = out.Tell();

  // States run below 18 and the dirty byte must be 0 or 1; anything else fails the load.
  image[5] = 18;  // state
  CMemStream badState = Stream(size);
  EXPECT_EQ(prop->Load(&badState), 0);
  image[5] = 0;
  image[size - 1] = 2;  // dirty
  CMemStream badDirty = Stream(size);
  EXPECT_EQ(prop->Load(&badDirty), 0);
  image[size - 1] = 0;
  image[10] = 12;  // a list the world does not have
  CMemStream badList = Stream(size);
  // An unknown list still loads, but the owner reads back as null.
  EXPECT_EQ(prop->Load(&badList), 1);
  EXPECT_EQ(prop->owner, nullptr);
}

// A dirty potion's record is 76 bytes and carries its variant, so the size survives a load into a
// variant-0 potion.
TEST_F(PropRecordTest, PotionKeepsItsSize) {
  CProp potion(&world);
  potion.Init(0, 0, 0, 0, 3, 0, 0, 0x100, -1, 0);
  potion.dirty = 1;
  CMemStream out = Stream();
  potion.Save(&out);
  EXPECT_EQ(out.Tell(), 15 + 4 + 4 + 1 + 52);
  CProp copy(&world);
  copy.Init(0, 0, 0, 0, 0, 0, 0, 0x100, -1, 0);
  CMemStream in = Stream(out.Tell());
  ASSERT_EQ(copy.Load(&in), 1);
  EXPECT_EQ(copy.variant, 3);
}

}  // namespace
