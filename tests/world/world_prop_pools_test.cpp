// The prop pools of a level: the spare props of its type-20 records, set up
// from their records and waiting out of play, and the sixteen pool indices
// they fill. Every reader of the pools (launches and throws, the enemy's
// pick-up, the hero's items, the blast and stun effects, the trigger plate)
// takes its own pool's spares, and nothing at all on a level without them:
// never the level's first props.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/hero/actor_player.h"
#include "core/profile.h"
#include "tests/support/bare_game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/world_test_access.h"
#include "tests/world/bare_world_test.h"
#include "tests/world/level_scripts_loader.h"
#include "tools/level_script_writer.h"
#include "tools/synthetic_level.h"
#include "world/objects/prop.h"
#include "world/world.h"

namespace {

constexpr uint16_t kSpare = 20;
constexpr uint16_t kProp = 8;
constexpr uint16_t kNone = 0xFFFF;

// A type-20 record: model 0, kind (low and high word), heading in degrees,
// the pool entry it belongs to.
tools::BlobRecord& AddSpare(tools::SyntheticLevel& level, int32_t x, uint16_t kindLow, uint16_t kindHigh,
                            uint16_t entry, uint16_t degrees = 0) {
  return level.AddRecord(kSpare, x, 0, 0, {0, 7, 8, kindLow, kindHigh, degrees, 0, entry});
}

// The level's first props: a prop that a script will take out of play, a
// trigger plate and a plain prop, all where a blast goes off.
tools::SyntheticLevel FirstProps() {
  tools::SyntheticLevel level;
  level.AddRecord(kProp, 0, 0, 0, {0, 0, 0, 3, 0, 0, 0});     // soon out of play
  level.AddRecord(kProp, 0, 0, 0, {0, 0, 0, 0, 0x20, 0, 0});  // a trigger plate (0x200000)
  level.AddRecord(kProp, 0, 0, 0, {0, 0, 0, 3, 0, 0, 0});     // a plain prop
  return level;
}

// The first props and every pool, each with the spares its readers take:
// general throws 3-12, arrows 13-22, heavy shots 23-26, the hero's items
// 27-28 and 29-30, the blast effects 31-32, the stun effect 33, the timed
// objects 34-36.
tools::SyntheticLevel FirstPropsAndPools() {
  tools::SyntheticLevel level = FirstProps();
  struct Pool {
    uint16_t entry, count, kindLow, kindHigh;
  };
  const Pool pools[] = {{0, 10, 0, 0x2000}, {2, 10, 2048, 0}, {4, 4, 4096, 0}, {6, 2, 4096, 0},
                        {8, 2, 0, 0x400},   {10, 2, 0, 0},    {12, 1, 0, 0},   {14, 3, 0, 0x200}};
  for (const Pool& p : pools) {
    for (int i = 0; i < p.count; ++i) AddSpare(level, 60, p.kindLow, p.kindHigh, p.entry);
  }
  return level;
}

class PropPoolsTest : public BareWorldTest {
 protected:
  // Sets the level up as a level start does: the first four pools cleared,
  // the others as the last level left them.
  void Spawn(const tools::SyntheticLevel& level) {
    LoadLevelScripts(world, folder, level.script);
    for (int32_t& pool : Inside(*world).propPools) pool = 5;
    world->LevelStart();
    ASSERT_EQ(world->SpawnObjects(), 0);
    // A script has taken the first prop out of play.
    Inside(*Prop(0)).flags &= ~kObjectActive;
  }
  CProp* Prop(int32_t i) { return static_cast<CProp*>(world->ObjectAt(LIST_PROPS, i)); }
  // The slot a reader took, or -1 for none.
  int32_t SlotOf(const CGameObject* taken) { return taken != nullptr ? taken->ListIndex() : -1; }

  TestDataFolder folder;
};

TEST_F(PropPoolsTest, TheSparesOfTypeTwentyFillThePoolsTheyName) {
  tools::SyntheticLevel level = FirstProps();
  AddSpare(level, 10, 2048, 0, 2, 90).script = 4;     // 3: the arrows start here
  AddSpare(level, 20, 2048, 0, 2);                    // 4
  AddSpare(level, 30, 0, 0x400, 10);                  // 5: the blast effect
  AddSpare(level, 40, 2048, 0, 2);                    // 6: arrows, but the pool has begun
  AddSpare(level, 50, 0, 0, 16);                      // 7: no such pool
  AddSpare(level, 60, 0, 0, kNone);                   // 8: nor here
  level.AddRecord(kProp, 0, 0, 0, {0, 0, 1, kNone});  // a potion: one more plain prop
  Spawn(level);

  ASSERT_EQ(Inside(*world).objectCounts[LIST_PROPS], 10);
  for (int32_t entry = 0; entry < 16; ++entry) {
    const int32_t expected = entry == 2 ? 3 : entry == 10 ? 5 : -1;
    EXPECT_EQ(Inside(*world).propPools[entry], expected) << entry;
    EXPECT_EQ(world->PropPoolIndex(entry), expected) << entry;
  }
  // A spare is a plain prop of its record, out of play.
  const CProp* arrow = Prop(3);
  EXPECT_EQ(arrow->Kind(), 2048u);
  EXPECT_EQ(arrow->X(), 10);
  EXPECT_EQ(arrow->variant, 7);
  EXPECT_EQ(arrow->param2, 8);
  EXPECT_EQ(arrow->Heading(), 1024);
  EXPECT_EQ(arrow->ScriptIndex(), 4);
  EXPECT_EQ(arrow->RecordIndex(), 3);
  EXPECT_EQ(arrow->ListIndex(), 3);
  EXPECT_EQ(Prop(5)->Kind(), 0x4000000u);
  for (int32_t i = 3; i < 9; ++i) {
    EXPECT_EQ(Prop(i)->Flags() & kObjectActive, 0u) << i;
    EXPECT_EQ(Prop(i)->RecordIndex(), i) << i;
  }
  // The potion's plain prop comes last.
  EXPECT_EQ(Prop(9)->Kind(), 0u);
  EXPECT_EQ(Prop(9)->RecordIndex(), -1);
}

TEST_F(PropPoolsTest, ALevelWithoutSparesHasNoPools) {
  Spawn(FirstProps());
  ASSERT_EQ(Inside(*world).objectCounts[LIST_PROPS], 3);
  for (int32_t entry = 0; entry < 16; ++entry) EXPECT_EQ(world->PropPoolIndex(entry), -1) << entry;
}

// Each reader once on a fresh level: the slot of the prop it took.
struct Reader {
  const char* name;
  std::function<CGameObject*(CWorld*)> take;
  int32_t withPools;  // the slot it takes when the level has its pools
};

std::vector<Reader> Readers() {
  static const int32_t kTarget[3] = {1000, 0, 0};
  auto enemy = [](CWorld* world) {
    auto* e = new CActorHuman(world);
    Inside(*e).x = 300;
    return std::unique_ptr<CActorHuman>(e);
  };
  auto detonate = [](CWorld* world, uint32_t kind, uint32_t ownerKind) -> CGameObject* {
    CGameObject thrower(world);
    Inside(thrower).kind = ownerKind;
    CProp blast(world);
    Inside(blast).kind = kind;
    blast.owner = &thrower;
    Inside(blast).x = 700;
    Inside(blast).y = 800;
    world->DetonateProjectile(&blast);
    // The effect the blast set off: the one prop now standing at the blast.
    for (int32_t i = 0; i < world->ObjectCount(LIST_PROPS); ++i) {
      CGameObject* prop = world->ObjectAt(LIST_PROPS, i);
      if (prop->X() == 700 && prop->Y() == 800) return prop;
    }
    return nullptr;
  };
  return {
      {"arrow", [=](CWorld* w) { return enemy(w)->LaunchProjectile(kTarget, 2048, 7); }, 13},
      {"heavy shot", [=](CWorld* w) { return enemy(w)->LaunchProjectile(kTarget, 4096, 2); }, 23},
      {"other launch", [=](CWorld* w) { return enemy(w)->LaunchProjectile(kTarget, 0x20000000, 2); }, 3},
      {"throw", [=](CWorld* w) { return enemy(w)->ThrowProjectile(kTarget); }, 3},
      {"pick-up",
       [=](CWorld* w) -> CGameObject* {
         auto e = enemy(w);
         return e->PickUpProp() == 1 ? Inside(e).heldObject : nullptr;
       },
       4},
      {"first item",
       [](CWorld* w) -> CGameObject* {
         CActorPlayer hero(w);
         Inside(hero).itemCountA = 1;
         return hero.TakeItem(90, 124, 0) == 1 ? Inside(hero).itemInHand : nullptr;
       },
       27},
      {"second item",
       [](CWorld* w) -> CGameObject* {
         CActorPlayer hero(w);
         Inside(hero).itemCountB = 1;
         return hero.TakeItem(90, 124, 1) == 1 ? Inside(hero).itemInHand : nullptr;
       },
       29},
      {"bomb", [=](CWorld* w) { return detonate(w, 0x4000000, 0); }, 31},
      {"blast of an orb thrower", [=](CWorld* w) { return detonate(w, 0x4000000, 256); }, 32},
      {"stun", [=](CWorld* w) { return detonate(w, 0x20000000, 0); }, 33},
  };
}

TEST_F(PropPoolsTest, EveryReaderTakesItsOwnPoolsSpare) {
  for (const Reader& reader : Readers()) {
    Spawn(FirstPropsAndPools());
    ASSERT_EQ(Inside(*world).objectCounts[LIST_PROPS], 37);
    CGameObject* taken = reader.take(world);
    EXPECT_EQ(SlotOf(taken), reader.withPools) << reader.name;
    if (taken == nullptr) continue;
    EXPECT_NE(taken->Flags() & kObjectActive, 0u) << reader.name;
    // What flies, flies from where it was put: its 16.16 place is its place.
    const auto* prop = static_cast<const CProp*>(taken);
    if (prop->state == PROP_FLYING || prop->state == PROP_RELEASED) {
      EXPECT_EQ(prop->pos16[0], LevelToFixed(prop->X())) << reader.name;
      EXPECT_EQ(prop->pos16[1], LevelToFixed(prop->Y())) << reader.name;
      EXPECT_EQ(prop->pos16[2], LevelToFixed(prop->Z())) << reader.name;
    }
  }
}

// Without pools nothing is taken: the plate stays where it lies and unpressed,
// the prop out of play stays out of it, no prop moves to a blast.
TEST_F(PropPoolsTest, WithoutPoolsNoReaderTakesTheLevelsFirstProps) {
  for (const Reader& reader : Readers()) {
    Spawn(FirstProps());
    EXPECT_EQ(reader.take(world), nullptr) << reader.name;
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Prop(i)->X(), 0) << reader.name << " " << i;
      EXPECT_EQ(Prop(i)->state, PROP_IDLE) << reader.name << " " << i;
      EXPECT_EQ(Prop(i)->Flags() & kObjectActive, i == 0 ? 0u : kObjectActive) << reader.name << " " << i;
    }
  }
}

TEST_F(PropPoolsTest, OnlyAHeavyShotOfItsPoolPressesThePlate) {
  // Without pools the plate, among the first four props, is not pressed by
  // itself.
  Spawn(FirstProps());
  CProp* plate = Prop(1);
  ASSERT_EQ(plate->Kind(), 0x200000u);
  plate->Update();
  EXPECT_NE(plate->Flags() & kObjectActive, 0u);
  EXPECT_EQ(plate->state, PROP_IDLE);

  // With them, not by itself nor by the props after it; a heavy shot of the
  // pool that lands on it presses it.
  Spawn(FirstPropsAndPools());
  plate = Prop(1);
  plate->Update();
  EXPECT_NE(plate->Flags() & kObjectActive, 0u);
  EXPECT_EQ(plate->state, PROP_IDLE);
  CProp* shot = Prop(world->PropPoolIndex(4) + 3);
  Inside(*shot).x = 100;
  Inside(*shot).flags |= kObjectActive;
  plate->Update();
  EXPECT_EQ(plate->Flags() & kObjectActive, 0u);
  EXPECT_EQ(plate->state, PROP_BREAKING);
}

}  // namespace
