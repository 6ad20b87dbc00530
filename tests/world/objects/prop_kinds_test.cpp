// The prop kinds of their own: the timed floor's 8 s of unpaused play, the
// crusher's stroke, its stay after the hero passed and its sound by build,
// the sinking platform, the slider's ten steps, the placeable's landing, the
// rising hazard's stop and hurt, the barrier's limits, the flood and the
// winch.
#include "world/objects/prop_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/hero/hero_states.h"
#include "core/build_settings.h"
#include "render/anim_instance.h"
#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/object_test_access.h"
#include "tests/world/objects/kinds_test_world.h"
#include "tools/character_model_writer.h"
#include "world/objects/damage_type.h"

namespace {

using kinds_test::Kinds;
using kinds_test::KindsWorld;

class PropKindsTest : public ::testing::Test {
 protected:
  ~PropKindsTest() override { build::Select(build::kPlain); }
  // The game clock in milliseconds.
  void At(uint32_t ms) { world.clock = ms; }

  KindsWorld world;
};

// The floor starts counting when the hero stands on it and collapses only
// when more than 8,000,000 microseconds of the game clock have passed; the
// clock stands still while paused, so a pause adds to the wait.
TEST_F(PropKindsTest, TimedFloorCollapsesAfterEightSecondsOfPlay) {
  auto* hero = world.AddKindHero(1000, 0, 200);
  auto* floor = world.AddKind<Kinds<CPropTimedFloor>>(1000, 0, 200, PROP_TIMED_FLOOR);
  hero->Place(5000, 0, 200);
  At(500);
  floor->Update();
  EXPECT_EQ(floor->floorState, COLLAPSE_WAIT);
  hero->Place(1190, 190, 249);  // within 2.0 on x and y, 0.5 on z
  At(1000);
  floor->Update();
  EXPECT_EQ(floor->floorState, COLLAPSE_COUNTING);
  EXPECT_EQ(floor->animations.back(), 1);
  hero->Place(5000, 0, 200);  // stepping off does not stop it
  At(9000);                   // exactly 8 s: not yet
  floor->Update();
  EXPECT_EQ(floor->floorState, COLLAPSE_COUNTING);
  At(9001);
  floor->Update();
  EXPECT_EQ(floor->floorState, COLLAPSE_FALLING);
  EXPECT_EQ(floor->animations.back(), 2);
  EXPECT_EQ(floor->lastFlags, 1);
  EXPECT_NE(floor->Flags() & kObjectActive, 0u);
  floor->endNext = true;
  floor->Update();
  EXPECT_EQ(floor->Flags() & kObjectActive, 0u);
}

// The hero is on a prop within 2.0 on x and y and 0.5 on z only.
TEST_F(PropKindsTest, HeroOnPropTolerances) {
  auto* hero = world.AddKindHero(0, 0, 0);
  auto* floor = world.AddKind<CPropTimedFloor>(0, 0, 0, PROP_TIMED_FLOOR);
  const struct {
    int32_t dx, dy, dz16;
    bool on;
  } cases[] = {{0, 0, 0, true},      {199, 0, 0, true},    {200, 0, 0, false},
               {0, -199, 0, true},   {0, -200, 0, false},  {0, 0, 32767, true},
               {0, 0, 32768, false}, {0, 0, -32767, true}, {0, 0, -32768, false}};
  for (const auto& c : cases) {
    hero->Place(c.dx, c.dy, 0);
    hero->phys[2] = c.dz16;
    EXPECT_EQ(HeroIsOnProp(*floor), c.on) << c.dx << " " << c.dy << " " << c.dz16;
  }
}

// Near the barrier (within 2.0 on x and y, less than 2.5 above it) the hero's
// limit is set 140 beyond it on its side; leaving clears both limits.
TEST_F(PropKindsTest, BarrierBoundsTheHeroOnItsSide) {
  auto* hero = world.AddKindHero(0, 0, 0);
  const struct {
    int32_t side, limitX, limitY, sideByte;
  } cases[] = {{1, 1140, kinds_test::kNone, 1},
               {2, kinds_test::kNone, 1860, 0},
               {3, 860, kinds_test::kNone, 0},
               {4, kinds_test::kNone, 2140, 1}};
  for (const auto& c : cases) {
    auto* barrier = world.AddKind<Kinds<CPropBarrier>>(1000, 2000, 100, PROP_BARRIER);
    barrier->side = c.side;
    hero->Place(1050, 2050, 150);
    world.link.side = -1;
    barrier->Update();
    EXPECT_EQ(barrier->blocking, 1);
    EXPECT_EQ(world.link.limitX, c.limitX);
    EXPECT_EQ(world.link.limitY, c.limitY);
    EXPECT_EQ(world.link.side, c.sideByte);
    hero->Place(1050, 2050, 350);  // 2.5 above: no longer near
    barrier->Update();
    EXPECT_EQ(barrier->blocking, 0);
    EXPECT_EQ(world.link.limitX, kinds_test::kNone);
    EXPECT_EQ(world.link.limitY, kinds_test::kNone);
    EXPECT_EQ(world.link.side, 1);
  }
}

// The crusher drops when the hero walks under it, waits 2.4 s (placed) or
// 3.0 s (the boss's), and strikes.
TEST_F(PropKindsTest, CrusherWaitsByLevelMode) {
  auto* hero = world.AddKindHero(0, 0, 0);
  hero->bodyHeading = 1024;
  for (int32_t mode : {1, 0}) {
    auto* crusher = world.AddKind<Kinds<CPropCrusher>>(0, 0, 500, PROP_CRUSHER);
    crusher->levelMode = mode;
    hero->Place(150, 0, 0);  // not within 100
    At(0);
    crusher->Update();
    EXPECT_EQ(crusher->crushState, CRUSHER_WAITING);
    hero->Place(99, -99, 0);
    At(100);
    crusher->Update();
    ASSERT_EQ(crusher->crushState, CRUSHER_DELAY);
    EXPECT_EQ(crusher->rememberedFacing, 1024);
    const uint32_t wait = mode == 1 ? 2400 : 3000;
    At(100 + wait - 1);
    crusher->Update();
    EXPECT_EQ(crusher->crushState, CRUSHER_DELAY);
    At(100 + wait);
    crusher->Update();
    EXPECT_EQ(crusher->crushState, CRUSHER_DROPPING);
    EXPECT_EQ(crusher->animations.back(), CRUSHER_ANIM_DROP);
  }
}

// A stroke harms the hero once. The boss's stone (level mode 0, its box
// halved to 35 either side) grazes him for 15 from the drop's eighth frame
// when his point 18 cm ahead along its heading lies under it, and from the
// ninth, when its box has dropped 900 to the floor, wherever his box meets
// it; a placed crusher (its whole 70 either side) crushes him for 1000. Its
// drop is 11 frames long, 930 of 1024 a frame an update: the frames from
// the eighth on take three updates. Each new stroke harms anew.
TEST_F(PropKindsTest, OneStrokeHarmsOnce) {
  tools::CharacterModelSpec spec;
  spec.frameCounts = {2, 2, 11, 2};
  TestDataFolder folder;
  CModel* model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
  ASSERT_NE(model, nullptr);
  auto* hero = world.AddKindHero(0, 0, 0);
  const struct {
    int32_t mode, dx;  // the hero 1 m wide and 1 m high, dx along the heading
    int32_t damage, type;
  } cases[] = {
      {0, 0, 15, DAMAGE_GENERIC},    // under its middle: his point ahead is under it
      {0, -50, 15, DAMAGE_GENERIC},  // behind the middle
      {0, 50, 15, DAMAGE_GENERIC},   // his point ahead beyond it, his box under its edge
      {0, -75, 15, DAMAGE_GENERIC},  // under its far edge
      {0, 90, 0, -1},                // clear of it (35 + 50 apart at most)
      {0, -90, 0, -1},
      {1, 0, 1000, DAMAGE_HEAVY_PROJECTILE},
      {1, 110, 1000, DAMAGE_HEAVY_PROJECTILE},
      {1, 125, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.dx);
    auto* stone = world.AddKind<CPropCrusher>(0, 0, 0, PROP_CRUSHER);
    stone->levelMode = c.mode;
    Inside(*stone).heading = 1024;  // along +x
    const int32_t box[6] = {-70, 70, -70, 70, 700, 820};
    std::copy(box, box + 6, stone->localBox);
    Inside(*stone).anim = CreateAnimInstance(model);
    ASSERT_NE(stone->Anim(), nullptr);
    uint32_t now = 0;
    for (int stroke = 0; stroke < 2; ++stroke) {
      hero->damage = 0;
      hero->damageType = -1;
      // Under it it waits out its delay, then drops.
      hero->Place(0, 0, 0);
      At(now);
      stone->Update();
      ASSERT_EQ(stone->crushState, CRUSHER_DELAY);
      now += 3000;
      At(now);
      stone->Update();
      ASSERT_EQ(stone->crushState, CRUSHER_DROPPING);
      hero->Place(c.dx, 0, 0);
      for (int i = 0; i < 20 && stone->crushState == CRUSHER_DROPPING; ++i) stone->Update();
      EXPECT_EQ(stone->crushState, CRUSHER_STROKE_END);
      EXPECT_EQ(hero->damage, c.damage) << "stroke " << stroke;
      EXPECT_EQ(hero->damageType, c.type) << "stroke " << stroke;
      // The boss's stone goes round again; a placed one rises again.
      stone->Update();
      ASSERT_EQ(stone->crushState, CRUSHER_WAITING);
      stone->localBox[4] = stone->restBottomZ;
      now += 100;
    }
    FreeAnimInstance(stone->Anim());
    Inside(*stone).anim = nullptr;
  }
  DestroyModel(model);
}

// A hero above the crusher, or 1000 or more below it, does not start it.
TEST_F(PropKindsTest, CrusherIgnoresAHeroAboveOrFarBelow) {
  auto* hero = world.AddKindHero(0, 0, 0);
  auto* crusher = world.AddKind<CPropCrusher>(0, 0, 1000, PROP_CRUSHER);
  for (int32_t hz : {1001, 0}) {
    hero->Place(0, 0, hz);
    crusher->Update();
    EXPECT_EQ(crusher->crushState, CRUSHER_WAITING) << hz;
  }
  hero->Place(0, 0, 1);
  crusher->Update();
  EXPECT_EQ(crusher->crushState, CRUSHER_DELAY);
}

// At the end of its stroke a placed crusher whose remembered facing the hero
// has walked past stays still for good; otherwise it rises again.
TEST_F(PropKindsTest, PlacedCrusherStaysAfterTheHeroPassed) {
  auto* hero = world.AddKindHero(0, 0, 0);
  const struct {
    int32_t facing, hx, hy;
    int32_t state;
  } cases[] = {
      {1024, 10, 0, CRUSHER_STILL},     // facing +x, the hero beyond it on +x
      {1024, -10, 0, CRUSHER_WAITING},  // still before it
      {0, 0, -10, CRUSHER_STILL},       // facing -y, the hero beyond on -y
      {0, 0, 10, CRUSHER_WAITING},      // still before it
      {3072, -1, 500, CRUSHER_STILL},   // facing -x
      {2048, 0, 0, CRUSHER_WAITING},    // right under it: not passed
  };
  for (const auto& c : cases) {
    auto* crusher = world.AddKind<Kinds<CPropCrusher>>(0, 0, 500, PROP_CRUSHER);
    crusher->crushState = CRUSHER_STROKE_END;
    crusher->rememberedFacing = c.facing;
    hero->Place(c.hx, c.hy, 0);
    crusher->Update();
    EXPECT_EQ(crusher->crushState, c.state) << c.facing << " " << c.hx << " " << c.hy;
    if (c.state == CRUSHER_STILL) {
      hero->Place(0, 0, 0);
      for (int i = 0; i < 5; ++i) crusher->Update();
      EXPECT_EQ(crusher->crushState, CRUSHER_STILL);
    }
  }
  auto* boss = world.AddKind<CPropCrusher>(0, 0, 500, PROP_CRUSHER);
  boss->levelMode = 0;
  boss->crushState = CRUSHER_STROKE_END;
  boss->Update();
  EXPECT_EQ(boss->crushState, CRUSHER_WAITING);
}

// Sound 30 at the crusher's end of stroke in the second and third builds
// (unless already playing), none in the plain build; the sinking platform
// plays it in the plain build only.
TEST_F(PropKindsTest, CrusherAndSinkingPlatformSoundByBuild) {
  auto* hero = world.AddKindHero(0, 0, 0);
  const struct {
    const build::Settings* build;
    bool alreadyPlaying;
    size_t crusherSounds;
    size_t platformSounds;
  } cases[] = {{&build::kPlain, false, 0, 1},
               {&build::kWide, false, 1, 0},
               {&build::kPortrait, false, 1, 0},
               {&build::kWide, true, 0, 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(build::Select(*c.build));
    world.sounds.clear();
    world.playing.clear();
    if (c.alreadyPlaying) world.playing.insert(30);
    auto* crusher = world.AddKind<Kinds<CPropCrusher>>(5000, 0, 500, PROP_CRUSHER);
    crusher->crushState = CRUSHER_DROPPING;
    crusher->endNext = true;
    crusher->Update();
    EXPECT_EQ(crusher->crushState, CRUSHER_STROKE_END);
    EXPECT_EQ(crusher->animations.back(), CRUSHER_ANIM_STROKE_END);
    EXPECT_EQ(world.sounds.size(), c.crusherSounds);
    for (int32_t id : world.sounds) EXPECT_EQ(id, 30);
    world.sounds.clear();
    auto* platform = world.AddKind<CPropSinkingPlatform>(0, 0, 0, PROP_SINKING_PLATFORM);
    hero->Place(0, 0, 0);
    platform->Update();
    EXPECT_EQ(world.sounds.size(), c.platformSounds);
  }
}

// The sinking platform sinks 4 a frame while the hero is on it, down to 200
// below where it rests, and rises back 4 a frame when he leaves.
TEST_F(PropKindsTest, SinkingPlatformSinksAndRises) {
  auto* hero = world.AddKindHero(0, 0, 1000);
  auto* platform = world.AddKind<CPropSinkingPlatform>(0, 0, 1000, PROP_SINKING_PLATFORM);
  platform->Update();
  EXPECT_EQ(platform->loaded, 1);
  EXPECT_EQ(platform->restZ, 1000);
  EXPECT_EQ(platform->Z(), 996);
  for (int i = 0; i < 60; ++i) {
    hero->phys[2] = LevelToFixed(platform->Z());
    platform->Update();
  }
  EXPECT_EQ(platform->Z(), 800);  // stops once it is no longer above rest - 200
  hero->Place(5000, 0, 0);
  platform->Update();
  EXPECT_EQ(platform->loaded, 0);
  EXPECT_EQ(platform->Z(), 804);
  for (int i = 0; i < 100; ++i) platform->Update();
  EXPECT_EQ(platform->Z(), 1000);
  EXPECT_EQ(platform->pos16[2], LevelToFixed(1000));
}

// Whatever the distance, the slider reaches its target exactly on the tenth
// frame, clears the delivered object and leaves play on the next.
TEST_F(PropKindsTest, SliderArrivesOnTheTenthFrame) {
  CProp delivered(&world);
  world.delivered = &delivered;
  auto* slider = world.AddKind<CPropSlider>(0, 0, 0, PROP_SLIDER);
  Inside(*slider).flags &= ~kObjectActive;
  const int32_t from[3] = {LevelToFixed(100), LevelToFixed(-200), LevelToFixed(300)};
  const int32_t to[3] = {LevelToFixed(1125), LevelToFixed(-175), LevelToFixed(375)};
  slider->Start(from, to);
  EXPECT_NE(slider->Flags() & kObjectActive, 0u);
  EXPECT_EQ(slider->X(), 100);
  EXPECT_EQ(slider->step[0], 102);
  EXPECT_EQ(slider->step[1], 2);
  EXPECT_EQ(slider->step[2], 7);
  for (int i = 0; i < 9; ++i) slider->Update();
  EXPECT_EQ(slider->X(), 1018);
  EXPECT_EQ(slider->Y(), -182);
  EXPECT_EQ(slider->Z(), 363);
  EXPECT_EQ(world.delivered, &delivered);
  slider->Update();
  EXPECT_EQ(slider->X(), 1125);
  EXPECT_EQ(slider->Y(), -175);
  EXPECT_EQ(slider->Z(), 375);
  EXPECT_EQ(slider->slideState, 1);
  EXPECT_EQ(world.delivered, nullptr);
  slider->Update();
  EXPECT_EQ(slider->Flags() & kObjectActive, 0u);
}

// With no free place-target record in range, the placeable drops onto the
// floor below it and rests; a free one within range takes it, runs its
// script and is marked.
TEST_F(PropKindsTest, PlaceableLandsOnTheFloorOrItsTarget) {
  object_test::TestNode far;  // 301 away on x: out of range
  far.type = 39;
  far.x = 1301;
  far.y = 0;
  far.z = 500;
  object_test::TestNode taken = far;  // in range, already marked
  taken.x = 1100;
  taken.flags = 2;
  world.SetNodes({far, taken});
  world.floor = 120;
  auto* placeable = world.AddKind<CPropPlaceable>(1000, 0, 500, PROP_PLACEABLE);
  placeable->Launch();
  EXPECT_EQ(placeable->onTarget, 0);
  EXPECT_EQ(placeable->target[2], 120);
  EXPECT_EQ(placeable->step[2], -38);
  for (int i = 0; i < 12 && placeable->placeState == 2; ++i) placeable->Update();
  EXPECT_EQ(placeable->placeState, 3);
  EXPECT_EQ(placeable->IsResting(), 1);
  EXPECT_EQ(placeable->Z(), 120);
  EXPECT_TRUE(world.scriptsRun.empty());

  object_test::TestNode free = far;
  free.x = 1299;
  free.y = -300 + 1;
  free.z = 899;
  world.SetNodes({taken, free});
  world.records[1].script = 7;
  auto* second = world.AddKind<CPropPlaceable>(1000, 0, 500, PROP_PLACEABLE);
  second->Launch();
  EXPECT_EQ(second->onTarget, 1);
  EXPECT_EQ(second->ScriptIndex(), 7);
  EXPECT_NE(world.records[1].flags & 2, 0u);
  for (int i = 0; i < 12 && second->placeState == 2; ++i) second->Update();
  EXPECT_EQ(second->placeState, 4);
  EXPECT_EQ(second->IsResting(), 0);
  EXPECT_EQ(second->X(), 1299);
  EXPECT_EQ(second->Z(), 899);
  EXPECT_NE(second->Flags() & kObjectBroken, 0u);
  EXPECT_EQ(world.scriptsRun, std::vector<int32_t>{7});
}

// The hazard rises 10 a frame from its activation and stops for good once it
// has reached 1001 or more; a pole marked not free is never activated.
TEST_F(PropKindsTest, RisingHazardStopsAtItsTop) {
  auto* taken = world.AddKind<CPropRisingHazard>(0, 0, 0, PROP_HAZARD_POLE, 1);
  taken->Activate();
  EXPECT_EQ(taken->active, 0);
  auto* pole = world.AddKind<CPropRisingHazard>(0, 0, 0, PROP_HAZARD_POLE);
  pole->Activate();
  for (int i = 0; i < 100; ++i) pole->Update();
  EXPECT_EQ(pole->height, 1000);
  EXPECT_EQ(pole->active, 1);
  pole->Update();
  EXPECT_EQ(pole->height, 1010);
  EXPECT_EQ(pole->active, 0);
  for (int i = 0; i < 10; ++i) pole->Update();
  EXPECT_EQ(pole->height, 1010);
  // No segment prop in the level: nothing to draw the hazard with.
  EXPECT_EQ(pole->segment, nullptr);
  pole->Render(nullptr);
}

// The hero on this pole in a pole state is hurt once his head (z + 1.8) is
// above the hazard's top (z + 1400 - height).
TEST_F(PropKindsTest, RisingHazardHurtsTheHeroOnItsPole) {
  auto* hero = world.AddKindHero(0, 0, 0);
  auto* segment = world.AddKind<CProp>(0, 0, 0, PROP_HAZARD_SEGMENT);
  auto* pole = world.AddKind<CPropRisingHazard>(0, 0, 0, PROP_HAZARD_POLE);
  world.link.attached = pole;
  hero->heroState = +PlayerState::POLE_HOLD;
  pole->Activate();
  pole->Update();  // height 10: the top at 1390
  EXPECT_EQ(pole->segment, segment);
  hero->phys[2] = LevelToFixed(1380) - 117964 - 1;  // head just below 1380
  pole->height = 10;
  pole->Update();  // height 20: top 1380
  EXPECT_EQ(hero->damage, 0);
  hero->phys[2] = LevelToFixed(1370) - 117964 + 1;
  pole->Update();  // height 30: top 1370, head above it
  EXPECT_EQ(hero->damage, 10);
  EXPECT_EQ(hero->damageType, DAMAGE_GENERIC);
  hero->heroState = +PlayerState::STAND;
  pole->Update();
  EXPECT_EQ(hero->damage, 10);
  hero->heroState = +PlayerState::POLE_CLIMB;
  world.link.attached = nullptr;
  pole->Update();
  EXPECT_EQ(hero->damage, 10);
}

// The flood: 10 a frame between 100 and 180 below its level (exclusive), the
// hero's whole health more than 180 below; a flood of variant 0 never rises
// and leaves the camera alone.
TEST_F(PropKindsTest, FloodHurtsAndKills) {
  auto* hero = world.AddKindHero(0, 0, 0);
  world.hasCamera = true;
  auto* flood = world.AddKind<CPropCountdown>(0, 0, 1000, PROP_COUNTDOWN);
  EXPECT_EQ(flood->hidden, 1);
  const struct { int32_t heroZ, damage; } cases[] = {{900, 0}, {899, 10}, {821, 10}, {820, 0}, {819, 100}};
  for (const auto& c : cases) {
    hero->damage = 0;
    hero->Place(0, 0, c.heroZ);
    flood->Update();
    EXPECT_EQ(hero->damage, c.damage) << c.heroZ;
  }
  EXPECT_EQ(flood->Z(), 1000);
  EXPECT_EQ(world.fixedSide, 0);
  EXPECT_EQ(world.offsetGoalZ, 0);
}

// A flood of 4 rising frames over 100 rises 25 a frame, sets the camera's
// fixed side and moves its goal down 500 then up 25 a frame, and lets the
// camera go when it has risen.
TEST_F(PropKindsTest, FloodRisesAndMovesTheCamera) {
  world.AddKindHero(0, 0, 5000);
  world.hasCamera = true;
  auto* flood = world.AddKind<CPropCountdown>(0, 0, 1000, PROP_COUNTDOWN, 0, -1, 4, 100);
  flood->Update();
  EXPECT_EQ(flood->riseStep, 25);
  EXPECT_EQ(world.fixedSide, 1);
  EXPECT_EQ(world.offsetSpeed, 25);
  EXPECT_EQ(world.offsetOnTarget, 1);
  EXPECT_EQ(world.offsetGoalZ, -475);
  EXPECT_EQ(flood->Z(), 1025);
  for (int i = 0; i < 3; ++i) flood->Update();
  EXPECT_EQ(flood->Z(), 1100);
  EXPECT_EQ(world.offsetGoalZ, -400);
  world.offsetZ = 77;
  flood->Update();
  EXPECT_EQ(flood->Z(), 1100);
  EXPECT_EQ(flood->drifting, 0);
  EXPECT_EQ(world.fixedSide, 0);
  EXPECT_EQ(world.offsetGoalZ, 0);
  EXPECT_EQ(world.offsetZ, 0);
  EXPECT_EQ(world.offsetSpeed, 0);
}

// The winch offers itself within 150 and 250; worked, it moves its box (the
// prop of its record's first link) 16 a frame between z + 300 and z + 1200;
// a winch without a box skips the move.
TEST_F(PropKindsTest, WinchMovesItsBobbingBox) {
  object_test::TestNode winchRecord;
  winchRecord.links = {1};
  object_test::TestNode boxRecord;
  world.SetNodes({winchRecord, boxRecord});
  auto* hero = world.AddKindHero(149, 0, 0);
  auto* box = world.AddKind<CPropBobbingBox>(0, 0, 305, PROP_BOBBING_BOX);
  Inside(*box).recordIndex = 1;
  auto* winch = world.AddKind<Kinds<CPropFollower>>(0, 0, 0, PROP_FOLLOWER);
  Inside(*winch).recordIndex = 0;
  winch->Update();
  EXPECT_EQ(winch->target, box);
  EXPECT_EQ(world.link.canUse, 1);
  EXPECT_EQ(world.link.usable, winch);
  hero->Place(150, 0, 0);
  winch->Update();
  EXPECT_EQ(world.link.canUse, 0);
  winch->Restart();
  EXPECT_EQ(winch->winchState, 1);
  winch->Update();  // falling: 289, below the low end, starts rising
  EXPECT_EQ(box->Z(), 289);
  EXPECT_EQ(box->rising, 1);
  winch->Update();
  EXPECT_EQ(box->Z(), 305);
  winch->endNext = true;
  winch->Update();
  EXPECT_EQ(box->Z(), 305);
  EXPECT_EQ(winch->winchState, 0);

  auto* lonely = world.AddKind<Kinds<CPropFollower>>(0, 0, 0, PROP_FOLLOWER);
  Inside(*lonely).recordIndex = 7;  // no such record
  lonely->Update();
  EXPECT_EQ(lonely->target, nullptr);
  lonely->Restart();
  lonely->Update();
  EXPECT_EQ(box->Z(), 305);
}

}  // namespace
