// Script opcodes of the hero.
#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/hero/actor_player.h"
#include "core/game/game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"

namespace script_test {
namespace {

// Fixture that points the world at a hero owned by the fixture. RunOne frees the previous scripts
// before running its one step.
class ScriptHeroTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    Inside(world).hero = &hero;
  }
  void RunOne(tools::BlobStep step) {
    Inside(world).scripts.Free();
    Run({step});
  }
  CActorPlayer hero;
};

// 169 clamps to 0..359, writes the clamped value back into the step and
// turns all three headings; 170 leaves the body's heading.
TEST_F(ScriptHeroTest, Headings) {
  // Each case gives the opcode, the degrees passed in, the value expected to be written back into
  // the step, the expected heading, and the expected body heading.
  struct Case {
    int16_t op, degrees, stored;
    int32_t heading, body;
  };
  // Headings are in 4096 units per turn. For example, 90 degrees gives 1024, 180 gives 2048, and
  // 359 gives 359 × 4096 / 360, which truncates to 4084. The 400 is first clamped to 359, and -5
  // is clamped to 0.
  const Case cases[] = {
      {169, 400, 359, 4084, 4084}, {169, -5, 0, 0, 0},        {169, 90, 90, 1024, 1024},
      {170, 400, 359, 4084, 77},   {170, 180, 180, 2048, 77},
  };
  for (const Case& c : cases) {
    // Set to 77 before every case, so opcode 170 can be seen leaving the body heading alone.
    Inside(hero).bodyHeading = 77;
    RunOne({static_cast<uint16_t>(c.op), {static_cast<uint16_t>(c.degrees)}});
    // Reads the step's own argument to check that the clamped value was written back.
    EXPECT_EQ(Inside(world).scripts.scripts[0].steps[0].args[0], c.stored) << c.op << " " << c.degrees;
    EXPECT_EQ(hero.Heading(), c.heading) << c.op << " " << c.degrees;
    EXPECT_EQ(Inside(hero).desiredHeading, c.heading);
    EXPECT_EQ(Inside(hero).bodyHeading, c.body);
  }
}

TEST_F(ScriptHeroTest, FieldsPerOpcode) {
  RunOne({160, {50}});
  EXPECT_EQ(Inside(hero).animSpeed, 128);
  Inside(world).scriptHeroSwitch = 1;
  RunOne({217, {0}});
  EXPECT_EQ(Inside(world).scriptHeroSwitch, 0);
  // Starting from 0x101, opcode 307 with 0 sets bit 0x8 and with 1 clears it. Opcode 311 with 0
  // sets 0x80, and with 2 it clears that bit again.
  Inside(hero).heroFlags = 0x101;
  RunOne({307, {0}});
  EXPECT_EQ(Inside(hero).heroFlags, 0x109u);
  RunOne({307, {1}});
  EXPECT_EQ(Inside(hero).heroFlags, 0x101u);
  RunOne({311, {0}});
  EXPECT_EQ(Inside(hero).heroFlags, 0x181u);
  RunOne({311, {2}});
  EXPECT_EQ(Inside(hero).heroFlags, 0x101u);
  RunOne({308, {0}});
  EXPECT_EQ(Inside(hero).inFloorTrap, 1);
  RunOne({308, {1}});
  EXPECT_EQ(Inside(hero).inFloorTrap, 0);
  RunOne({312, {Neg(-1)}});
  EXPECT_EQ(Inside(hero).jumpLimit, -1);
  // Opcode 414 sets only the hero's light colour. Opcode 512 sets the world tint and the hero's
  // light together.
  RunOne({414, {10, 20, 30}});
  EXPECT_EQ(Inside(hero).lightColour[2], 30);
  RunOne({512, {100, 110, 120}});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Inside(world).characterTint[i], 100 + 10 * i);
    EXPECT_EQ(Inside(hero).lightColour[i], 100 + 10 * i);
  }
}

// The five items: shots, throws, weapon, item A, item B.
TEST_F(ScriptHeroTest, Items) {
  // Each case gives a step and the five values expected after it, counted from the starting values
  // 1 to 5.
  struct Case {
    tools::BlobStep step;
    int32_t after[5];
  };
  // Opcode 313 with kind 0 sets shots to 15, and kind 2 sets the weapon to -1. Kind 4 with a1 0
  // zeroes item B, while 7 leaves it. Kind 5 and kind -1 do nothing. Opcode 328 adds a1 when a2 is
  // 1 (1 + 10 = 11, and 2 - 2 = 0) and sets a1 when a2 is 0. Kinds 5 and 9 are ignored.
  const Case cases[] = {
      {{313, {0, 1}}, {15, 2, 3, 4, 5}},         {{313, {1, 1}}, {1, 2, 3, 4, 5}},  // 1: nothing
      {{313, {2, 1}}, {1, 2, -1, 4, 5}},         {{313, {3, 1}}, {1, 2, 3, 5, 5}},
      {{313, {4, 7}}, {1, 2, 3, 4, 5}},          {{313, {4, 0}}, {1, 2, 3, 4, 0}},
      {{313, {5, 1}}, {1, 2, 3, 4, 5}},          {{313, {Neg(-1), 1}}, {1, 2, 3, 4, 5}},
      {{328, {0, 10, 1}}, {11, 2, 3, 4, 5}},     {{328, {3, 10, 0}}, {1, 2, 3, 10, 5}},
      {{328, {1, Neg(-2), 1}}, {1, 0, 3, 4, 5}}, {{328, {5, 10, 0}}, {1, 2, 3, 4, 5}},
      {{328, {9, 10, 0}}, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    // All five values are reset before every case, so each case is measured from the same start.
    Inside(hero).shotCount = 1;
    Inside(hero).throwCount = 2;
    Inside(hero).weaponUnlocked = 3;
    Inside(hero).itemCountA = 4;
    Inside(hero).itemCountB = 5;
    RunOne(c.step);
    const int32_t now[5] = {Inside(hero).shotCount, Inside(hero).throwCount, Inside(hero).weaponUnlocked,
                            Inside(hero).itemCountA, Inside(hero).itemCountB};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(now[i], c.after[i]) << c.step.opcode << " " << c.step.args[0] << " " << i;
  }
}

TEST_F(ScriptHeroTest, WithoutTheHeroOnlyTheWorldChanges) {
  // With no hero, opcode 512 still tints the world. Opcode 160 no longer reaches the hero, whose
  // animSpeed stays 256.
  Inside(world).hero = nullptr;
  RunOne({512, {1, 2, 3}});
  EXPECT_EQ(Inside(world).characterTint[0], 1);
  RunOne({160, {50}});
  EXPECT_EQ(Inside(hero).animSpeed, 256);
}

// In chapter 9, level 3 unlocking the weapon also draws it.
TEST_F(ScriptHeroTest, WeaponDrawnWhereTheLevelAsks) {
  // A zero-filled game, set to chapter 9 and then level 3, stands in for the current level.
  CGame* game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
  game->SetChapter(9);
  game->SetLevel(3);
  Inside(world).game = game;
  // The action mode is 0 beforehand, so a drawn weapon shows as 2.
  Inside(hero).actionMode = 0;
  game->SetLevel(2);  // elsewhere: unlocked only
  RunOne({313, {2, 1}});
  EXPECT_EQ(Inside(hero).weaponUnlocked, -1);
  EXPECT_EQ(Inside(hero).actionMode, 0);
  game->SetLevel(3);
  // The weapon flag is reset to 0, so the -1 after the next run comes from that run.
  Inside(hero).weaponUnlocked = 0;
  RunOne({313, {2, 1}});
  EXPECT_EQ(Inside(hero).weaponUnlocked, -1);
  EXPECT_EQ(Inside(hero).actionMode, 2);
  // Cleared before free, so the world never keeps the released game.
  Inside(world).game = nullptr;
  std::free(game);
}

}  // namespace
}  // namespace script_test
