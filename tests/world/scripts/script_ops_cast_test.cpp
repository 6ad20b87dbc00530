// Script opcodes of the playable characters: input, control, path heading,
// placing and turning the hero, damage, health, appearance, the scripted
// death and the Lady's commands.
#include <gtest/gtest.h>

#include <cstdlib>

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"
#include "world/game_camera.h"

namespace script_test {
namespace {

class ScriptCastTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    Inside(world).hero = &hero;
    Inside(world).heroControlled = 1;
    Inside(hero).maxHealth = 200;
    Inside(hero).health = 100;
    for (int i = 0; i < 3; ++i) AddRecord();
    blob.records[2].x = 300;
    blob.records[2].y = 0;
    Place(LIST_LADY, {&lady});
    Inside(lady).maxHealth = 200;
    Inside(lady).health = 100;
  }
  // The Lady under control.
  void ControlLady() {
    Inside(world).heroControlled = 0;
    Inside(world).companion = &lady;
    Inside(world).controlled = &lady;
  }
  void RunOne(tools::BlobStep step) {
    Inside(world).scripts.Free();
    Run({step});
  }
  CActorPlayer hero;
  CActorLady lady{&world};
};

// 81 looks the record's id up on the hero first, then on the Lady.
TEST_F(ScriptCastTest, InputOfTheRecordsCharacter) {
  Inside(hero).recordIndex = 0;
  Inside(lady).recordIndex = 1;
  RunOne({81, {1, 0}});
  EXPECT_EQ(Inside(lady).inputEnabled, 0);
  EXPECT_EQ(Inside(hero).inputEnabled, 1);
  RunOne({81, {0, 0}});
  EXPECT_EQ(Inside(hero).inputEnabled, 0);
  RunOne({81, {1, 3}});
  EXPECT_EQ(Inside(lady).inputEnabled, 1);
  RunOne({81, {2, 1}});  // nobody placed by record 2
  RunOne({81, {9, 1}});  // no such record
  EXPECT_EQ(Inside(hero).inputEnabled, 0);
}

// 93 turns the controlled character's path heading a quarter, unwrapped.
TEST_F(ScriptCastTest, PathHeadingOfTheControlledCharacter) {
  Inside(hero).pathHeading = 100;
  RunOne({93, {1}});
  EXPECT_EQ(Inside(hero).pathHeading, -924);
  RunOne({93, {0}});
  RunOne({93, {0}});
  EXPECT_EQ(Inside(hero).pathHeading, 1124);
  ControlLady();
  Inside(lady).pathHeading = 0;
  RunOne({93, {1}});
  EXPECT_EQ(Inside(hero).pathHeading, 1124);
  EXPECT_EQ(Inside(lady).pathHeading, -1024);
}

// 121 faces record a0 (x +300 of the hero: heading 1024) and adds a1; a
// negative a0 takes a1 as the heading.
TEST_F(ScriptCastTest, HeroFacesARecord) {
  RunOne({121, {2, 10}});
  EXPECT_EQ(hero.Heading(), 1034);
  RunOne({121, {Neg(-1), 500}});
  EXPECT_EQ(hero.Heading(), 500);
  RunOne({121, {7, 10}});  // no such record
  EXPECT_EQ(hero.Heading(), 500);
}

// 161 places him in level units and 16.16 metres, settles him when he stands
// or idles, and puts the camera on him.
TEST_F(ScriptCastTest, HeroPlaced) {
  CGameCamera camera{&world};
  Inside(world).gameCamera = &camera;
  struct Case {
    int32_t state, previous;
    int32_t stateAfter, previousAfter;
  };
  const Case cases[] = {{0, 7, 0, 0}, {48, 7, 0, 0}, {44, 7, 0, 0}, {5, 7, 5, 7}};
  for (const Case& c : cases) {
    Inside(hero).state = c.state;
    Inside(hero).previousState = c.previous;
    RunOne({161, {150, Neg(-250), 75}});
    EXPECT_EQ(hero.X(), 150);
    EXPECT_EQ(hero.Y(), -250);
    EXPECT_EQ(hero.Z(), 75);
    EXPECT_EQ(Inside(hero).physPos[0], 98304);    // 1.5 m
    EXPECT_EQ(Inside(hero).physPos[1], -163840);  // -2.5 m
    EXPECT_EQ(Inside(hero).physPos[2], 49152);    // 0.75 m
    EXPECT_EQ(Inside(hero).state, c.stateAfter) << c.state;
    EXPECT_EQ(Inside(hero).previousState, c.previousAfter) << c.state;
    // Placed on him, then one follow update moves the focus at most 80.
    const int32_t at[3] = {150, -250, 75};
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(camera.focus[i] - at[i]), 80) << i;
  }
  Inside(world).gameCamera = nullptr;
}

// 302: a0 != 0 heals the hero whoever is under control; a0 = 0 hurts the
// controlled character. 234 hurts the hero with its damage type.
TEST_F(ScriptCastTest, DamageAndHealing) {
  ControlLady();
  RunOne({302, {1, 30}});
  EXPECT_EQ(Inside(hero).health, 130);
  EXPECT_EQ(Inside(lady).health, 100);
  RunOne({302, {0, 30}});
  EXPECT_EQ(Inside(hero).health, 130);
  EXPECT_EQ(Inside(lady).health, 70);
  Inside(world).heroControlled = 1;
  Inside(world).controlled = &hero;
  RunOne({302, {0, 30}});
  EXPECT_EQ(Inside(hero).health, 100);
  RunOne({234, {Neg(-25), 0}});
  EXPECT_EQ(Inside(hero).health, 75);
}

// 235: the script's index names a row of the appearance table; -1 shows
// only part 0 of row 0; an index outside the table changes nothing.
TEST_F(ScriptCastTest, Appearance) {
  struct Case {
    uint16_t index;
    int32_t appearance, first, end;
  };
  const Case cases[] = {
      {Neg(-1), 0, 0, 1},  // row 0: part 0 alone
      {0, 1, 0, 1},        // row 1: one part from 0
      {28, 3, 0, 1},       // row 3
      {29, 26, 16, 31},    // row 26: 15 parts from 16
      {32, 45, 136, 151},  // the last entry, row 45
      {33, 45, 136, 151},  // outside the table: unchanged
      {Neg(-2), 45, 136, 151},
  };
  for (const Case& c : cases) {
    RunOne({235, {c.index}});
    EXPECT_EQ(Inside(hero).appearance, c.appearance) << c.index;
    EXPECT_EQ(Inside(hero).firstPart, c.first) << c.index;
    EXPECT_EQ(Inside(hero).endPart, c.end) << c.index;
  }
}

// 340 lets go of the grab and stands him; 704 hangs him under the Lady;
// 705 and 91 reach the Lady's take-off and the switch of control.
TEST_F(ScriptCastTest, GrabReleaseCarryAndSwitch) {
  CActor partner;
  Inside(hero).grabPartner = &partner;
  Inside(partner).grabPartner = &hero;
  Inside(hero).state = +PlayerState::FALL;
  RunOne({340, {}});
  EXPECT_EQ(Inside(hero).grabPartner, nullptr);
  EXPECT_EQ(Inside(partner).grabPartner, nullptr);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);

  Inside(hero).world = &world;
  Inside(lady).physPos[0] = 65536;
  Inside(lady).physPos[2] = 262144;
  RunOne({704, {}});
  EXPECT_EQ(Inside(hero).state, +PlayerState::CARRIED_BY_LADY);
  EXPECT_EQ(Inside(hero).physPos[0], 65536);
  EXPECT_EQ(Inside(hero).physPos[2], 262144 - 170393);
  Inside(hero).world = nullptr;

  RunOne({705, {}});
  EXPECT_EQ(Inside(world).companion, nullptr);
  EXPECT_NE(Inside(lady).state, +LadyState::LEVITATE);  // without the world's Lady nothing
  Inside(world).companion = &lady;
  RunOne({705, {}});
  EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);

  Inside(world).companion = &lady;
  Inside(world).controlled = &hero;
  RunOne({91, {}});
  EXPECT_EQ(Inside(world).heroControlled, 0);
  EXPECT_EQ(Inside(world).controlled, &lady);
  Inside(world).companion = nullptr;
}

// The Lady's commands as her own class takes them: her damage only under
// control (a lethal one kills her), the take-off from her standing state is
// her levitation, and her path turns without wrapping.
TEST_F(ScriptCastTest, TheLadysCommandsAsSheTakesThem) {
  Inside(world).companion = &lady;
  Inside(world).controlled = &hero;
  RunOne({302, {0, 30}});  // the hero is under control: he takes it
  EXPECT_EQ(Inside(lady).health, 100);
  ControlLady();
  RunOne({302, {0, 30}});
  EXPECT_EQ(Inside(lady).health, 70);
  lady.SetState(LadyState::STAND);
  RunOne({705, {}});
  EXPECT_EQ(Inside(lady).state, +LadyState::LEVITATE);
  EXPECT_EQ(Inside(lady).previousState, +LadyState::STAND);
  Inside(lady).pathHeading = 3500;
  RunOne({93, {0}});
  EXPECT_EQ(Inside(lady).pathHeading, 4524);
  RunOne({93, {1}});
  RunOne({93, {1}});
  EXPECT_EQ(Inside(lady).pathHeading, 2476);
  // A lethal hit: she is dead.
  RunOne({302, {0, 80}});
  EXPECT_LE(Inside(lady).health, 0);
  EXPECT_EQ(Inside(lady).state, +LadyState::DEAD);
}

// 514: the narrator's message and the scripted death, unless a sequence
// plays.
TEST_F(ScriptCastTest, ScriptedDeath) {
  Inside(world).sequencer.running = 1;
  RunOne({514, {Neg(-1)}});
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(world).messageState, 0);
  Inside(world).sequencer.running = 0;
  Inside(world).messageReady = 1;
  RunOne({514, {Neg(-1)}});
  EXPECT_EQ(Inside(hero).state, +PlayerState::SCRIPT_DEAD);
  EXPECT_EQ(Inside(hero).stateTimer, 100);
  EXPECT_EQ(Inside(world).messageState, 1);
  EXPECT_EQ(Inside(world).messageSpeaker[0], kNarrator);
  EXPECT_EQ(Inside(world).messageReady, 0);
  world.FreeMessagePages();
}

// Without the hero only the Lady's commands and the switch run.
TEST_F(ScriptCastTest, WithoutTheHero) {
  Inside(world).hero = nullptr;
  ControlLady();
  Inside(lady).pathHeading = 0;
  Run({{161, {1, 2, 3}}, {235, {2}}, {514, {0}}, {302, {0, 5}}, {302, {1, 5}}, {704, {}}, {93, {0}}});
  EXPECT_EQ(hero.X(), 0);
  EXPECT_EQ(Inside(hero).health, 100);
  EXPECT_EQ(Inside(lady).health, 95);
  EXPECT_EQ(Inside(lady).pathHeading, 1024);
}

}  // namespace
}  // namespace script_test
