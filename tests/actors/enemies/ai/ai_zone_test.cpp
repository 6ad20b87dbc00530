// The zone controllers: the slots a zone record gets, the stand points the
// taunting and throwing zones plan by state, the actors they bind (never a
// hunting one), the zone switched off when a member dies or is missing, the
// run to a stand point at the record's height, the taunts and throws there,
// the soldiers a thrower finds around it, and a zone whose slots could not
// be made.
#include "actors/enemies/ai/ai_zone.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_pools.h"
#include "core/alloc.h"
#include "tests/actors/enemies/human_world.h"
#include "tests/support/character_test_access.h"

namespace {

using human_test::Draw;
using human_test::HumanTest;
using human_test::StateForDraw;

constexpr int16_t kAIZoneRecord = 10;

// Records 0 to 2 are the actors' own, record 3 the zone at (1000, 0, 40)
// with its stand points and its links to the actors' records.
class Zone : public HumanTest {
 protected:
  static constexpr int32_t kZoneRecord = 3;
  static constexpr int32_t kZoneZ = 40;

  // The records; the zone's stand points are absolute, as the level holds them.
  void Lay(std::vector<std::pair<int32_t, int32_t>> points, std::vector<int16_t> linkList,
           std::vector<int16_t> paramList) {
    world.records.assign(kZoneRecord + 2, LevelRecord{});  // record 4: no actor is placed from it
    stands.clear();
    for (const auto& [px, py] : points) stands.push_back(RecordSlot{px, py, 0, 0, 0, 0, 0});
    links = std::move(linkList);
    params = std::move(paramList);
    LevelRecord& zone = world.records[kZoneRecord];
    zone.type = kAIZoneRecord;
    zone.x = 1000;
    zone.z = kZoneZ;
    zone.slotCount = static_cast<int16_t>(stands.size());
    zone.slots = stands.empty() ? nullptr : stands.data();
    zone.linkCount = static_cast<int16_t>(links.size());
    zone.links = links.empty() ? nullptr : links.data();
    zone.paramCount = static_cast<int16_t>(params.size());
    zone.params = params.empty() ? nullptr : params.data();
  }
  // The usual zone: three stand points across x 1000 and three actors
  // standing at x 0, placed from records 0 to 2.
  CAIBrain4* ThreeByThree(int32_t kind, uint32_t kindBits = ENEMY_KIND_SOLDIER) {
    Lay({{1000, 300}, {1000, 0}, {1000, -300}}, {0, 1, 2},
        {static_cast<int16_t>(kind == AI_BRAIN_ZONE_THROW)});
    for (int16_t r = 0; r < 3; ++r) {
      CActorHuman* a = world.AddHuman(0, 300 - 300 * r, 0, kindBits);
      Inside(*a).recordIndex = r;
      a->SetBrain(AI_BRAIN_PATROL);
      actors.push_back(a);
    }
    return MakeZone(kind);
  }
  // No actor left in the level.
  void Clear() {
    actors.clear();
    world.enemyOwners.clear();
    world.enemies.clear();
    world.lists[LIST_ACTORS].clear();
  }
  CAIBrain4* MakeZone(int32_t kind) {
    auto* zone = static_cast<CAIBrain4*>(world.pools.Create(kind, &world));
    EXPECT_NE(zone, nullptr);
    zone->BindRecord(kZoneRecord);
    return zone;
  }
  std::vector<int32_t> Nodes(const CAIBrain4* zone) const {
    std::vector<int32_t> out;
    for (int32_t k = 0; k < zone->slotCount; ++k) out.push_back(zone->slots[k].node);
    return out;
  }
  std::vector<int32_t> NodeSlots(const CAIBrain4* zone) const {
    return std::vector<int32_t>(zone->nodeToSlot, zone->nodeToSlot + zone->slotCount);
  }
  bool Throws() const {
    for (const Draw& d : world.draws)
      if (d.low == 10 && d.high == 40) return true;
    return false;
  }

  std::vector<RecordSlot> stands;
  std::vector<int16_t> links, params;
  std::vector<CActorHuman*> actors;
};

// Slots: the stand points, raised to parameter 1 and to the links; each slot
// takes the link at its place, the others none.
TEST_F(Zone, TheRecordSizesTheSlotsAndLinksThem) {
  struct Case {
    int32_t points;
    std::vector<int16_t> params, links;
    int32_t slots, group;
  };
  const Case cases[] = {
      {3, {0}, {0, 1}, 3, 0},        // the points
      {1, {1}, {0, 1, 2, 4}, 4, 1},  // the links
      {2, {0, 5}, {2}, 5, 0},        // parameter 1
      {2, {0, 1}, {}, 2, 0},         // parameter 1 below the points
      {0, {1}, {}, 0, 1},            // nothing: no slots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, " << c.links.size() << " links");
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t n = 0; n < c.points; ++n) points.push_back({1000, 100 * n});
    Lay(points, c.links, c.params);
    CAIBrain4* zone = MakeZone(AI_BRAIN_ZONE_TAUNT);
    ASSERT_EQ(zone->slotCount, c.slots);
    EXPECT_EQ(zone->group, c.group);
    EXPECT_EQ(zone->record, kZoneRecord);
    for (int32_t k = 0; k < c.slots; ++k) {
      EXPECT_EQ(zone->slots[k].linkedRecord, k < static_cast<int32_t>(c.links.size()) ? c.links[k] : -1) << k;
      EXPECT_EQ(zone->slots[k].actor, -1);
      EXPECT_EQ(zone->slots[k].node, -1);
      EXPECT_EQ(zone->nodeToSlot[k], -1);
    }
  }
}

// Three points and three actors: by the zone command's value, the points
// that stay free and the slots that take the others, the first waiting slot
// first. An actor with a point runs to it, at the zone record's height; one
// without stands where it is. The actor at the actor list's position 0 is
// bound like any other.
TEST_F(Zone, ThePointsTakenByKindAndValue) {
  struct Case {
    int32_t kind, value, state;
    std::vector<int32_t> nodes, nodeToSlot;
  };
  const Case cases[] = {
      {AI_BRAIN_ZONE_TAUNT, 2, ZONE_TAUNT_FIRST_FREE, {1, 2, -1}, {-1, 0, 1}},
      {AI_BRAIN_ZONE_TAUNT, 1, ZONE_TAUNT_ALL, {0, 1, 2}, {0, 1, 2}},
      {AI_BRAIN_ZONE_TAUNT, 3, ZONE_TAUNT_LAST_FREE, {0, 1, -1}, {0, 1, -1}},
      {AI_BRAIN_ZONE_THROW, 1, ZONE_THROW_AT_HERO, {0, 1, 2}, {0, 1, 2}},
      {AI_BRAIN_ZONE_THROW, 2, ZONE_THROW_AROUND, {0, 1, 2}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
    Clear();
    CAIBrain4* zone = ThreeByThree(c.kind);
    zone->SetZoneMode(c.value);
    EXPECT_EQ(zone->state, c.state);
    zone->Think();
    EXPECT_EQ(Nodes(zone), c.nodes);
    EXPECT_EQ(NodeSlots(zone), c.nodeToSlot);
    for (int32_t k = 0; k < 3; ++k) {
      CActorHuman* a = actors[k];
      EXPECT_EQ(zone->slots[k].actor, k);
      EXPECT_EQ(Inside(a).brain, zone) << k;
      if (c.nodes[k] < 0) {
        EXPECT_EQ(a->State(), AIState::IDLE) << k;
        continue;
      }
      EXPECT_EQ(a->State(), AIState::RUN) << k;
      int32_t to[3];
      a->GetTargetPoint(&to[0], &to[1], &to[2]);
      EXPECT_EQ(to[0], stands[c.nodes[k]].x) << k;
      EXPECT_EQ(to[1], stands[c.nodes[k]].y) << k;
      EXPECT_EQ(to[2], kZoneZ) << k;
    }
    zone->SetZoneMode(0);
    zone->Think();
  }
}

// The plan follows the zone's state from frame to frame: every point; then
// the first point freed and its slot left standing; then the last point
// freed and the first given to the slot without one; then every point
// again, the last to the slot left without one.
TEST_F(Zone, ThePlanFollowsTheStateFromFrameToFrame) {
  struct Step {
    int32_t value, state;
    std::vector<int32_t> nodes, nodeToSlot;
  };
  const Step steps[] = {
      {1, ZONE_TAUNT_ALL, {0, 1, 2}, {0, 1, 2}},
      {2, ZONE_TAUNT_FIRST_FREE, {-1, 1, 2}, {-1, 1, 2}},
      {3, ZONE_TAUNT_LAST_FREE, {0, 1, -1}, {0, 1, -1}},
      {1, ZONE_TAUNT_ALL, {0, 1, 2}, {0, 1, 2}},
  };
  CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_TAUNT);
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "value " << step.value);
    zone->SetZoneMode(step.value);
    EXPECT_EQ(zone->state, step.state);
    zone->Think();
    EXPECT_EQ(Nodes(zone), step.nodes);
    EXPECT_EQ(NodeSlots(zone), step.nodeToSlot);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(Inside(actors[k]).brain, zone) << k;
  }
}

// One member killed: the zone goes off the next frame and hands the others
// back to the patrol, idle; every slot and point is free again.
TEST_F(Zone, AMemberKilledSwitchesTheZoneOffAndTheOthersGoBackToThePatrol) {
  CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_TAUNT);
  zone->SetZoneMode(1);
  zone->Think();
  ASSERT_EQ(zone->memberCount, 3);
  Inside(actors[1]).health = 0;
  actors[1]->SetBrain(AI_BRAIN_PATROL);  // as its death does
  EXPECT_EQ(zone->slots[1].actor, -1);
  EXPECT_EQ(zone->slots[1].node, -1);
  EXPECT_EQ(zone->nodeToSlot[1], -1);
  zone->Think();
  EXPECT_EQ(zone->state, ZONE_OFF);
  EXPECT_EQ(zone->memberCount, 0);
  for (int32_t k : {0, 2}) {
    ASSERT_NE(Inside(actors[k]).brain, nullptr) << k;
    EXPECT_EQ(Inside(actors[k]).brain->GetKind(), AI_BRAIN_PATROL) << k;
    EXPECT_EQ(actors[k]->State(), AIState::IDLE) << k;
  }
  EXPECT_EQ(Nodes(zone), (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(NodeSlots(zone), (std::vector<int32_t>{-1, -1, -1}));
  // Off, it binds no one.
  zone->Think();
  EXPECT_EQ(zone->memberCount, 0);
}

// A linked record from which no actor was placed switches the zone off; an
// actor not yet placed (inactive) as well.
TEST_F(Zone, AMissingOrInactiveActorSwitchesTheZoneOff) {
  CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_THROW);
  zone->slots[2].linkedRecord = 4;
  zone->SetZoneMode(1);
  zone->Think();
  EXPECT_EQ(zone->state, ZONE_OFF);

  zone->slots[2].linkedRecord = 2;
  Inside(*actors[0]).flags &= ~kObjectActive;
  zone->SetZoneMode(1);
  zone->Think();
  EXPECT_EQ(zone->state, ZONE_OFF);
  EXPECT_EQ(zone->memberCount, 0);
}

// A hunting actor is skipped; it is bound, and given the point left, once
// it has left the hunt.
TEST_F(Zone, AHuntingActorIsBoundOnlyOnceItLeavesTheHunt) {
  CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_TAUNT);
  actors[0]->SetBrain(AI_BRAIN_HUNT);
  ASSERT_TRUE(actors[0]->IsHunting());
  zone->SetZoneMode(1);
  zone->Think();
  EXPECT_EQ(zone->slots[0].actor, -1);
  EXPECT_TRUE(actors[0]->IsHunting());
  EXPECT_EQ(Nodes(zone), (std::vector<int32_t>{-1, 0, 1}));
  EXPECT_EQ(zone->state, ZONE_TAUNT_ALL);

  actors[0]->SetBrain(AI_BRAIN_PATROL);
  zone->Think();
  EXPECT_EQ(zone->slots[0].actor, 0);
  EXPECT_EQ(Inside(actors[0]).brain, zone);
  EXPECT_EQ(Nodes(zone), (std::vector<int32_t>{2, 0, 1}));
}

// Within 30 of its point (a squared distance up to 900) an actor is there;
// at 31 it runs on.
TEST_F(Zone, AtItsPointWithin30) {
  struct Case {
    int32_t dx, dy;
    bool there;
  };
  const Case cases[] = {{30, 0, true}, {0, -30, true}, {21, 21, true}, {31, 0, false}, {22, 21, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Clear();
    CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_TAUNT);
    Inside(*actors[0]).x = 1000 + c.dx;
    Inside(*actors[0]).y = 300 + c.dy;
    zone->SetZoneMode(1);
    zone->Think();
    EXPECT_EQ(actors[0]->State() != AIState::RUN, c.there);
    zone->SetZoneMode(0);
    zone->Think();
  }
}

// At its point a free taunting actor plays taunt 56 when the draw of 0..100
// is below 25, else 57, looping, and waits the next draw of 0..100.
TEST_F(Zone, ATauntingActorTauntsAtItsPoint) {
  struct Case {
    int32_t draw, animation;
  };
  for (const Case& c : {Case{24, 56}, Case{25, 57}, Case{0, 56}, Case{100, 57}}) {
    SCOPED_TRACE(c.draw);
    Clear();
    CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_TAUNT);
    Inside(*actors[0]).x = 1000;
    Inside(*actors[0]).y = 300;
    zone->SetZoneMode(1);
    world.state = StateForDraw(0, 100, c.draw);
    world.draws.clear();
    zone->Think();
    ASSERT_GE(world.draws.size(), 2u);
    EXPECT_EQ(world.draws[0], (Draw{0, 100, c.draw}));
    EXPECT_EQ(Anim(actors[0]), c.animation);
    EXPECT_EQ(zone->slots[0].timer, world.draws[1].value);
    zone->SetZoneMode(0);
    zone->Think();
  }
}

// Throwing at the hero: at its point, free, the actor throws at once and
// waits 10 to 40 frames.
TEST_F(Zone, AThrowerAtItsPointThrowsAtTheHero) {
  CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_THROW);
  Inside(*actors[0]).x = 1000;
  Inside(*actors[0]).y = 300;
  Inside(*world.hero).x = 2000;
  zone->SetZoneMode(1);
  world.draws.clear();
  zone->Think();
  EXPECT_EQ(actors[0]->State(), AIState::THROW);
  EXPECT_EQ(Inside(actors[0]).aimTarget, world.hero);
  EXPECT_EQ(Inside(actors[0]).aimPoint[0], 2000);
  ASSERT_TRUE(Throws());
  for (const Draw& d : world.draws)
    if (d.low == 10 && d.high == 40) EXPECT_EQ(zone->slots[0].timer, d.value);
}

// Throwing at the soldiers around: townsfolk at their points, a soldier 990
// away from the first (within 1000) draws a throw; one 1004 away never does.
TEST_F(Zone, AThrowerThrowsOnlyAtASoldierWithin1000) {
  struct Case {
    int32_t dx, dy;
    bool throws;
  };
  for (const Case& c : {Case{700, 700, true}, Case{710, 710, false}, Case{-1001, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    Clear();
    CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_THROW, ENEMY_KIND_TOWNSMAN);
    for (int32_t k = 0; k < 3; ++k) {
      Inside(*actors[k]).x = stands[k].x;
      Inside(*actors[k]).y = stands[k].y;
    }
    CActorHuman* soldier = world.AddHuman(1000 + c.dx, 300 + c.dy, 0);  // off the first's point
    zone->SetZoneMode(2);
    world.draws.clear();
    for (int i = 0; i < 60; ++i) zone->Think();
    EXPECT_EQ(Throws(), c.throws);
    EXPECT_EQ(actors[0]->State() == AIState::THROW, c.throws);
    if (c.throws) EXPECT_EQ(Inside(actors[0]).aimTarget, soldier);
    zone->SetZoneMode(0);
    zone->Think();
  }
}

// The candidates around a point: active, not broken, of a kind of the mask,
// up to 50 up or down, within 1000 on each axis and in distance; 11 at most.
TEST_F(Zone, TheSoldiersAThrowerFinds) {
  Lay({}, {}, {1});
  CAIBrain4* zone = MakeZone(AI_BRAIN_ZONE_THROW);
  struct Case {
    int32_t dx, dy, dz;
    uint32_t kind, flagsOff, flagsOn;
    int32_t found;
  };
  const Case cases[] = {
      {1000, 0, 0, ENEMY_KIND_SOLDIER, 0, 0, 1},
      {0, -1000, 0, ENEMY_KIND_SOLDIER, 0, 0, 1},
      {1001, 0, 0, ENEMY_KIND_SOLDIER, 0, 0, 0},
      {700, 700, 0, ENEMY_KIND_SOLDIER, 0, 0, 1},  // 990 away
      {710, 710, 0, ENEMY_KIND_SOLDIER, 0, 0, 0},  // 1004 away
      {0, 0, 50, ENEMY_KIND_SOLDIER, 0, 0, 1},
      {0, 0, -51, ENEMY_KIND_SOLDIER, 0, 0, 0},
      {100, 0, 0, 1, 0, 0, 0},  // not a soldier
      {100, 0, 0, ENEMY_KIND_SOLDIER | 1, 0, 0, 1},
      {100, 0, 0, ENEMY_KIND_SOLDIER, kObjectActive, 0, 0},
      {100, 0, 0, ENEMY_KIND_SOLDIER, 0, kObjectBroken, 0},
  };
  const int32_t at[3] = {5000, 5000, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << "," << c.dz << " kind " << c.kind);
    Clear();
    CActorHuman* a = world.AddHuman(at[0] + c.dx, at[1] + c.dy, at[2] + c.dz, c.kind);
    Inside(*a).flags = (a->Flags() & ~c.flagsOff) | c.flagsOn;
    EXPECT_EQ(zone->FindObjectsInView(at, 0, LIST_ACTORS, ENEMY_KIND_SOLDIER, 1000, 4096, 50), c.found);
    if (c.found == 1) EXPECT_EQ(world.pools.candidates[0], a);
  }
  // Twelve in reach: the first eleven.
  Clear();
  for (int i = 0; i < 12; ++i) world.AddHuman(at[0] + 10 * i, at[1], at[2]);
  EXPECT_EQ(zone->FindObjectsInView(at, 0, LIST_ACTORS, ENEMY_KIND_SOLDIER, 1000, 4096, 50), 11);
  EXPECT_EQ(world.pools.candidates[10], world.lists[LIST_ACTORS][10]);
}

// Without memory for either slot array the zone has no slots, stays off
// whatever the script asks and takes no actor.
TEST_F(Zone, AZoneWhoseSlotsCouldNotBeMadeStaysOff) {
  for (int failing : {0, 1}) {
    SCOPED_TRACE(failing);
    Clear();
    CAIBrain4* zone = ThreeByThree(AI_BRAIN_ZONE_TAUNT);
    GameAllocFailAfter(failing);
    zone->BindRecord(kZoneRecord);
    GameAllocFailAfter(-1);
    EXPECT_EQ(zone->slotCount, 0);
    EXPECT_EQ(zone->slots, nullptr);
    EXPECT_EQ(zone->nodeToSlot, nullptr);
    zone->SetZoneMode(1);
    EXPECT_EQ(zone->state, ZONE_OFF);
    zone->Think();
    EXPECT_EQ(zone->memberCount, 0);
    for (CActorHuman* a : actors) EXPECT_EQ(Inside(a).brain->GetKind(), AI_BRAIN_PATROL);
  }
}

}  // namespace
