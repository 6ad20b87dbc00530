// Script opcodes on the enemies of the actor list, and the placement of an
// actor at a record.
#include <gtest/gtest.h>

#include <functional>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/enemies/ai/ai_zone.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"

namespace script_test {
namespace {

class ScriptActorsTest : public ScriptWorld {
 protected:
  // Records 0..3; actors 0 and 1 of record 3, actor 2 of record 2.
  void SetUp() override {
    ScriptWorld::SetUp();
    for (int i = 0; i < 4; ++i) AddRecord(i == 2 ? 10 : 0);
    a = Enemy(3);
    b = Enemy(3);
    c = Enemy(2);
    Place(LIST_ACTORS, {a, b, c});
  }
  ScriptEnemy* a = nullptr;
  ScriptEnemy* b = nullptr;
  ScriptEnemy* c = nullptr;
};

// Opcode and arguments -> what the first two actors of record 3 show. "first"
// opcodes change only the first of them; none touches the actor of record 2.
TEST_F(ScriptActorsTest, OpcodesOnTheActorsOfARecord) {
  using Field = std::function<int64_t(const ScriptEnemy&)>;
  struct Case {
    tools::BlobStep step;
    Field field;
    int64_t first, second;  // after the step (both start from the fixture's values)
  };
  const Field awake = [](const ScriptEnemy& e) { return e.Awake(); };
  const Field script = [](const ScriptEnemy& e) { return e.ScriptIndex(); };
  const Field flags = [](const ScriptEnemy& e) { return int64_t{e.Flags()}; };
  const Field mark = [](const ScriptEnemy& e) { return e.ScriptMark(); };
  const Field health = [](const ScriptEnemy& e) { return Inside(e).health * 1000 + Inside(e).maxHealth; };
  const Field heading = [](const ScriptEnemy& e) { return e.Heading(); };
  const int64_t active = kObjectActive;
  const Case cases[] = {
      {{80, {3, 5}}, awake, 1, 0},
      {{99, {3, 12}}, script, 12, 12},
      {{306, {3, 1}}, mark, 1, 1},
      {{309, {3, 1}}, flags, active | 0x2000000, active},
      {{324, {3, 1}}, flags, active | 0x4000000, active},
      {{333, {3, 1}}, flags, active | 0x8000000, active},
      {{334, {3, 1}}, flags, active | 0x100000, active},
      {{342, {3, 1}}, flags, active | 0x80000, active},
      {{347, {3, 1}}, flags, active | 0x20000, active},
      {{332, {3, 1}}, flags, active | 0x10000000, active | 0x10000000},
      {{703, {3, 0}}, flags, 0, active},
      {{335, {3, 50}}, health, 50 * 1000 + 50, 100 * 1000 + 100},
      {{344, {3, 30}}, health, 30 * 1000 + 100, 30 * 1000 + 100},
      {{509, {3, 90}}, heading, 1024, 0},
      {{509, {3, 45}}, heading, 512, 0},
      {{509, {3, 1}}, heading, 11, 0},  // 4096 / 360, toward zero
      {{339, {3, 1}}, flags, active, active},
      {{80, {Neg(-1), 1}}, awake, 0, 0},
  };
  for (const Case& k : cases) {
    for (ScriptEnemy* e : {a, b, c}) {
      Inside(*e).awake = 0;
      Inside(*e).scriptIndex = -1;
      Inside(*e).flags = kObjectActive;
      Inside(*e).scriptMark = 0;
      Inside(e).health = Inside(e).maxHealth = 100;
      Inside(*e).heading = 0;
    }
    const int64_t untouched = k.field(*c);
    EXPECT_EQ(Run({k.step}), 0) << k.step.opcode;
    EXPECT_EQ(k.field(*a), k.first) << "opcode " << k.step.opcode;
    EXPECT_EQ(k.field(*b), k.second) << "opcode " << k.step.opcode;
    EXPECT_EQ(k.field(*c), untouched) << "opcode " << k.step.opcode << " reached record 2";
  }
}

// The sight rules and the low-health threshold of each humanoid enemy of a
// record: bytes take the argument's low byte; a zone is a record of the
// level (record 0 too), none for a negative one or one the level lacks.
TEST_F(ScriptActorsTest, ScriptFieldsOfEachActor) {
  CActorHuman first(&world), second(&world), other(&world);
  Inside(first).recordIndex = Inside(second).recordIndex = 3;
  Inside(other).recordIndex = 2;
  for (CActorHuman* e : {&first, &second, &other}) {
    Inside(e).emitsStimuli = 1;
    Inside(e).sightEvent = -1;
    Inside(e).lowHealthPercent = 255;
  }
  Place(LIST_ACTORS, {&first, &second, &other});
  ASSERT_EQ(Run({{674, {3, 0x107}},
                 {675, {3, 0}},
                 {676, {3, 9}},
                 {677, {3, 1}},
                 {678, {3, 0x104}},
                 {679, {3, Neg(-300)}},
                 {331, {3, 25}},
                 {677, {2, 40}}}),
            0);
  for (CActorHuman* e : {&first, &second}) {
    EXPECT_EQ(Inside(e).alwaysAlert, 7);
    EXPECT_EQ(Inside(e).emitsStimuli, 0);
    EXPECT_EQ(Inside(e).sightEvent, 9);
    EXPECT_EQ(Inside(e).zone, &Record(1));
    EXPECT_EQ(Inside(e).staysSuspicious, 4);
    EXPECT_EQ(Inside(e).sightMode, -300);
    EXPECT_EQ(Inside(e).lowHealthPercent, 25);
  }
  EXPECT_EQ(Inside(other).alwaysAlert, 0);
  EXPECT_EQ(Inside(other).emitsStimuli, 1);
  EXPECT_EQ(Inside(other).sightEvent, -1);
  EXPECT_EQ(Inside(other).zone, nullptr);  // record 40 is not in the level
  EXPECT_EQ(Inside(other).staysSuspicious, 0);
  EXPECT_EQ(Inside(other).sightMode, 0);

  ASSERT_EQ(Run({{677, {3, Neg(-1)}}}), 0);
  EXPECT_EQ(Inside(first).zone, nullptr);
  EXPECT_EQ(Inside(second).zone, nullptr);
  // Record 0 is a record like any other: only a negative one is no zone.
  ASSERT_EQ(Run({{677, {3, 0}}}), 0);
  EXPECT_EQ(Inside(first).zone, &Record(0));
  EXPECT_EQ(Inside(second).zone, &Record(0));
}

TEST_F(ScriptActorsTest, BrainsByKind) {
  Inside(*a).kind = 0x40;  // keeps its brain for 321 and 218
  Inside(*b).kind = 0x2;
  ASSERT_EQ(Run({{321, {3, 6}}}), 0);
  EXPECT_EQ(notes, Notes{"brain 6"});
  EXPECT_EQ(Inside(b).requiredBrainKind, 0);

  notes.clear();
  Inside(b).requiredBrainKind = 5;
  ASSERT_EQ(Run({{218, {3}}}), 0);  // without a second argument: mode 2
  EXPECT_EQ(Inside(b).requiredBrainKind, 2);
  EXPECT_EQ(Inside(a).requiredBrainKind, 0);
  ASSERT_EQ(Run({{218, {3, 0}}}), 0);
  EXPECT_EQ(Inside(b).requiredBrainKind, 0);
  EXPECT_EQ(notes, Notes{"brain 1"});
}

TEST_F(ScriptActorsTest, DeathWeaponsAnimationAndScripts) {
  Inside(*b).homeNode = 3;
  Inside(*b).slot = 1;
  Inside(*c).homeNode = 3;
  Inside(*c).slot = 1;
  Inside(*c).flags = 0;  // inactive: 501 passes it by
  ASSERT_EQ(Run({{318, {3, 1}}, {508, {3, 14}}, {510, {3, 1}}, {510, {3, 0}}, {501, {3, 1, 8}}}), 0);
  EXPECT_EQ(notes, (Notes{"dead", "dead", "anim 14 1", "weapon 1", "holster", "attach 8"}));
  notes.clear();
  ASSERT_EQ(Run({{318, {2, 0}}}), 0);
  EXPECT_EQ(notes, Notes{"despawn"});
}

TEST_F(ScriptActorsTest, MoveToARecord) {
  blob.records[1].x = 300;
  blob.records[1].y = -40;
  blob.records[1].z = 12;
  blob.records[1].id = 1;
  ASSERT_EQ(Run({{507, {3, 1}}}), 0);
  EXPECT_EQ(a->HomeNode(), 1);
  EXPECT_EQ(a->X(), 300);
  EXPECT_EQ(a->Y(), -40);
  EXPECT_EQ(a->Z(), 12);
  EXPECT_EQ(b->X(), 0);
}

TEST_F(ScriptActorsTest, TheMarkedActorWithoutArguments) {
  ASSERT_EQ(Run({{336, {}}, {339, {}}}), 0);
  EXPECT_TRUE(notes.empty());
  Inside(world).markedActor = c;
  ASSERT_EQ(Run({{336, {}}, {339, {}}}), 0);
  Inside(world).markedActor = nullptr;
  EXPECT_EQ(notes, Notes{"ai 1"});
}

// The zone command reaches the zone controllers bound to the AI zone record,
// and nothing for a record of another type.
TEST_F(ScriptActorsTest, ZoneCommandOnlyForAnAIZone) {
  CAIPools pools;
  auto* taunt = static_cast<CAIBrain4*>(pools.Create(AI_BRAIN_ZONE_TAUNT, &world));
  auto* other = static_cast<CAIBrain4*>(pools.Create(AI_BRAIN_ZONE_THROW, &world));
  auto* notZone = static_cast<CAIBrain4*>(pools.Create(AI_BRAIN_ZONE_THROW, &world));
  ASSERT_TRUE(taunt != nullptr && other != nullptr && notZone != nullptr);
  CAIBrain4* zones[] = {taunt, other, notZone};
  Inside(world).zoneBrains = zones;
  Inside(world).zoneBrainCount = 3;
  taunt->BindRecord(2);
  other->BindRecord(3);
  notZone->BindRecord(1);
  ASSERT_EQ(Run({{112, {2, 2}}, {112, {1, 1}}}), 0);
  Inside(world).zoneBrains = nullptr;
  Inside(world).zoneBrainCount = 0;
  // Value 2 switches a taunting zone to its first state (the first stand
  // point kept free); the zone of another record and the command on a
  // record that is no AI zone change nothing.
  EXPECT_EQ(taunt->state, 1);
  EXPECT_EQ(other->state, 0);
  EXPECT_EQ(notZone->state, 0);
  EXPECT_TRUE(notes.empty());
  pools.FreeEvery();
}

TEST_F(ScriptActorsTest, LeapingFinisherOnADeadActor) {
  CActorPlayer hero;
  Inside(hero).x = -500;  // the finisher turns him toward the actor
  Inside(world).hero = &hero;
  Inside(a).health = 0;
  ASSERT_EQ(Run({{341, {3, 1}}}), 0);
  Inside(world).hero = nullptr;
  EXPECT_EQ(Inside(a).health, 1);
  EXPECT_EQ(notes, (Notes{"brain 1", "idle 1", "ai 75", "anim 40 1"}));
  EXPECT_EQ(Inside(hero).state, +PlayerState::FINISHER_LEAP);
  EXPECT_EQ(a->Heading(), (hero.Heading() - 2048) & 4095);
  EXPECT_NE(a->Heading(), 0);
}

TEST_F(ScriptActorsTest, FinisherNeedsTheHero) {
  Inside(a).health = 0;
  ASSERT_EQ(Run({{341, {3, 1}}}), 0);
  EXPECT_EQ(Inside(a).health, 0);
  EXPECT_TRUE(notes.empty());
}

// 107: the first inactive actor of the list is placed; later steps run.
TEST_F(ScriptActorsTest, PlaceTheFirstInactiveActor) {
  tools::BlobRecord& r = blob.records[1];
  r.x = 500;
  r.y = 600;
  r.z = 70;
  r.slots = {{0, 10, 20, 0}, {0, -30, -40, 0}};
  r.script = 4;
  Inside(*b).flags = 0;
  Inside(*c).flags = 0;
  ASSERT_EQ(Run({{107, {2, 1, 1, 1, 1}}, {101, {0}}}), 0);
  EXPECT_EQ(b->Flags() & kObjectActive, kObjectActive);
  EXPECT_EQ(c->Flags() & kObjectActive, 0u);
  EXPECT_EQ(notes, (Notes{"setup 2 1", "anim 0 17", "ai 1", "face 0", "brain 1", "attach 4"}));
  EXPECT_EQ(b->X(), 470);  // slot 1, made absolute at load
  EXPECT_EQ(b->Y(), 560);
  EXPECT_EQ(b->Z(), 70);
  EXPECT_EQ(b->HomeNode(), 1);
  EXPECT_EQ(b->NextNode(), 1);
  EXPECT_EQ(b->RecordIndex(), 1);
  EXPECT_EQ(b->Slot(), 1);
  EXPECT_EQ(b->FadeLevel(), 0);
  EXPECT_EQ(b->FadeSpeed(), 128);
  EXPECT_EQ(Record(0).flags & 1u, 1u);
}

TEST_F(ScriptActorsTest, PlacementWithEveryActorActiveDoesNothing) {
  ASSERT_EQ(Run({{107, {2, 1, 1, 0, 0}}, {101, {0}}}), 0);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(Record(0).flags & 1u, 1u);
}

TEST_F(ScriptActorsTest, FailedPlacementEndsTheScript) {
  Inside(*c).flags = 0;
  c->setupResult = -5;
  EXPECT_EQ(Run({{107, {3, 0, 1, Neg(-1), 0}}, {101, {0}}}), -5);
  EXPECT_EQ(Record(0).flags & 1u, 0u);
  EXPECT_EQ(c->Flags() & kObjectActive, 0u);  // not left half set up
}

TEST_F(ScriptActorsTest, PlaceActorKindsAndRecordTypes) {
  Load();
  // A kind that cannot be placed.
  EXPECT_EQ(world.PlaceActor(c, 1, 0, 0, -1, 0), -1);
  EXPECT_EQ(world.PlaceActor(c, 0, 0, 99, -1, 0), -1);
  EXPECT_TRUE(notes.empty());
  // Kind 256 after set-up: idles under brain 12; opaque without fade-in.
  c->setupKind = 256;
  EXPECT_EQ(world.PlaceActor(c, 23, 0, 0, -1, 0), 0);
  EXPECT_EQ(notes, (Notes{"setup 23 0", "anim 0 17", "ai 1", "face 0", "idle 1", "brain 12"}));
  EXPECT_EQ(c->FadeLevel(), kFadeOpaque);
  EXPECT_EQ(c->FadeSpeed(), 0);
  // A prop place (type 8) takes no brain.
  notes.clear();
  c->setupKind = 1;
  Record(1).type = 8;
  EXPECT_EQ(world.PlaceActor(c, 0, 0, 1, -1, 0), 0);
  EXPECT_EQ(notes, (Notes{"setup 0 0", "anim 0 17", "ai 1", "face 0"}));
  EXPECT_EQ(world.FindActorByRecord(1), c);
  EXPECT_EQ(world.FindActorByRecord(-1), nullptr);
}

TEST_F(ScriptActorsTest, RetextureAndScale) {
  ASSERT_EQ(Run({{320, {3, 0, 150, 0}}}), 0);
  EXPECT_EQ(Inside(a).actorScale, 48);
  EXPECT_EQ(Inside(b).actorScale, 48);
  ASSERT_EQ(Run({{320, {3, 0, 0, 0}}}), 0);
  EXPECT_EQ(Inside(a).actorScale, 48);
}

}  // namespace
}  // namespace script_test
