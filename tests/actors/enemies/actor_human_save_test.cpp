// The enemy's record in a checkpoint: its exact bytes, the parts that only
// some states carry, the patrol's seven bytes, and reading it back into an
// enemy of a level set up afresh, including records that name what the level
// does not have.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "actors/enemies/actor_human.h"
#include "actors/enemies/ai/ai_patrol.h"
#include "core/save_data.h"
#include "render/anim_instance.h"
#include "tests/actors/enemies/patrol_world.h"
#include "tests/support/character_test_access.h"
#include "tools/save_file_writer.h"

namespace {

using patrol_test::PatrolTest;
using Bytes = std::vector<uint8_t>;

// Little-endian values, appended.
struct Le {
  Le& u8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Le& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
  Le& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
  Le& raw(std::initializer_list<uint8_t> bytes) {
    b.insert(b.end(), bytes);
    return *this;
  }
  Bytes b;
};

class EnemySave : public PatrolTest {
 protected:
  void SetUp() override {
    PatrolTest::SetUp();
    // 0: the enemy's own record; 1: its waypoint, one slot; 2: a zone of id 9;
    // 3: a second waypoint linked from 1.
    world.SetNodes({{16, 0, 1000, -2000, 30, {3}, {}},
                    {0, 0, 1200, -2000, 30, {3}, {RecordSlot{1200, -2000, 0, 0, 0xFFFF, 0, 0}}},
                    {9, 0, 0, 0, 0, {}, {}},
                    {0, 0, 1800, -2000, 30, {1}, {RecordSlot{1800, -2000, 0, 0, 0xFFFF, 0, 0}}}});
    world.records[2].id = 9;
    world.SetScripts({{}, {}, {}, {2, {{5, {1}}}}});
  }

  // A brute (record type 16, variant 3) set up as at level start, then
  // given the values whose bytes the tests below spell out.
  CActorHuman* Brute() {
    CActorHuman* e = world.AddHuman(0, 0, 0, ENEMY_KIND_BRUTE);
    EXPECT_EQ(e->Setup(16, 3), 0);
    Inside(*e).flags = kObjectActive | kObjectConstructed;
    Inside(e).actionMode = 5;
    Inside(e).attachmentBones[3] = 2;
    e->SetMaxHealth(600);
    e->SetHealth(250);
    Inside(e).stateTimer = 7;
    Inside(e).runFlag = 1;
    Inside(*e).scriptIndex = 12;
    Inside(e).sightMode = 2;
    Inside(e).awareness = 1;
    Inside(e).staysSuspicious = 1;
    Inside(e).unseenTicks = 40000;
    Inside(e).sightCounter = 3;
    Inside(e).zone = &world.records[2];
    Inside(*e).x = 1000;
    Inside(*e).y = -2000;
    Inside(*e).z = 30;
    Inside(e).velocity[1] = -65536;
    Inside(e).acceleration[2] = -5242;
    Inside(*e).heading = 1024;
    e->SetAIState(AIState::IDLE);
    Inside(*e).homeNode = 1;
    Inside(*e).nextNode = 1;
    Inside(*e).slot = 0;
    Inside(*e).recordIndex = 0;
    Inside(*e).fadeSpeed = 128;
    Inside(*e).fadeLevel = 0x1F00;
    CAnimInstance* a = e->Anim();
    a->animation = 3;
    a->prevAnimation = 0;
    a->time = 5 * 1024;
    a->prevTime = 2 * 1024;
    a->blend = 512;
    a->phase = 1;
    a->flags = 17;
    a->applyRootOffset = 1;
    Inside(e).targetPoint[0] = 1500;
    Inside(e).targetPoint[1] = -2000;
    Inside(e).targetPoint[2] = 30;
    return e;
  }

  static Bytes Save(CActorHuman* e) {
    Bytes bytes(512, 0xEE);
    CMemStream s(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(e->Save(&s), 1);
    bytes.resize(static_cast<size_t>(s.Tell()));
    return bytes;
  }
  // Loads the bytes into the enemy: its answer; read counts what was taken.
  static int Load(CActorHuman* e, Bytes bytes, int32_t* read = nullptr) {
    CMemStream s(bytes.data(), static_cast<int32_t>(bytes.size()));
    const int result = e->Load(&s);
    if (read != nullptr) *read = s.Tell();
    return result;
  }
  // An enemy of the freshly set-up level that a record is read into.
  CActorHuman* Fresh() { return world.AddHuman(0, 0, 0, ENEMY_KIND_TOWNSMAN); }

  // The record of Brute(), row by row.
  static Bytes BruteRecord(std::initializer_list<uint8_t> controller = {0}) {
    Le r;
    r.u32(0x81000000);                                                     // 1 flags
    r.u32(16).u32(3);                                                      // 2, 3 type, variant
    r.u8(5).u8(4).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(2);  // 4 mode, 4 bones
    r.u16(600).u16(250).u32(7);                                            //   health, timer
    r.u8(1);                                                               // 5 run
    r.u32(0xFFFFFFFF);                                                     // 6 255 as a signed byte
    r.u32(12).u32(0xFFFFFFFF);                                             // 7, 8 events
    r.u8(2).u8(1).u8(0).u8(1).u8(1);                                       // 9-13
    r.u16(0x9C40).u16(3);                                                  // 14, 15
    r.u32(9);                                                              // 16 zone id
    r.u32(1000).u32(0xFFFFF830).u32(30);                                   // 17 position
    r.u32(0).u32(0xFFFF0000).u32(0).u32(0).u32(0).u32(0xFFFFEB86);         // 18 motion
    r.u32(1024);                                                           // 19 heading
    r.u8(1);                                                               // 20 IDLE
    r.u32(1).u32(1).u32(0).u32(0);                                         // 22 nodes
    r.u16(128).u16(0x1F00);                                                // 23 fade
    r.u32(0).u8(0);                                                        // 24, 25
    r.u16(3).u16(0).u16(5).u16(2).u16(512).u16(0x1011).u8(1);              // 26 animation
    r.raw(controller);                                                     // 27, 28
    r.u8(0);                                                               // 31 no queue
    r.u32(1500).u32(0xFFFFF830).u32(30);                                   // 32 target
    r.u32(32);                                                             // 33 scale
    r.u32(0xFFFFFFFF);                                                     // 34 no script
    return r.b;
  }
};

TEST_F(EnemySave, AnActiveEnemyWithFourSlotsWritesItsRecordIn165Bytes) {
  const Bytes bytes = Save(Brute());
  EXPECT_EQ(bytes.size(), 165u);
  EXPECT_EQ(bytes, BruteRecord());
}

TEST_F(EnemySave, APatrolAddsItsSevenBytesAfterTheKind) {
  CActorHuman* e = Brute();
  e->SetBrain(AI_BRAIN_PATROL);
  auto* patrol = dynamic_cast<CAIBrain1*>(Inside(e).brain);
  ASSERT_NE(patrol, nullptr);
  patrol->timer = 17;
  patrol->mode = PATROL_BOW;
  patrol->jumpArmed = 1;
  patrol->heroInZone = 1;  // not saved
  const Bytes bytes = Save(e);
  EXPECT_EQ(bytes.size(), 172u);
  EXPECT_EQ(bytes, BruteRecord({1, 17, 0, 0, 0, 4, 0, 1}));

  // Read back into a fresh enemy: the patrol comes back in its bow mode with
  // its timer, and the hero starts outside its watch.
  CActorHuman* back = Fresh();
  int32_t read = 0;
  ASSERT_EQ(Load(back, bytes, &read), 1);
  EXPECT_EQ(read, 172);
  auto* again = dynamic_cast<CAIBrain1*>(Inside(back).brain);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, patrol);
  EXPECT_EQ(again->timer, 17);
  EXPECT_EQ(again->mode, PATROL_BOW);
  EXPECT_EQ(again->dropArmed, 0);
  EXPECT_EQ(again->jumpArmed, 1);
  EXPECT_EQ(again->heroInZone, 0);
  EXPECT_EQ(Save(back), bytes);
}

TEST_F(EnemySave, TheRecordReadsBackIntoAFreshEnemyAndWritesTheSameBytes) {
  const Bytes bytes = BruteRecord();
  CActorHuman* e = Fresh();
  int32_t read = 0;
  ASSERT_EQ(Load(e, bytes, &read), 1);
  EXPECT_EQ(read, 165);
  EXPECT_EQ(Inside(e).recordType, 16);
  EXPECT_EQ(Inside(e).variant, 3);
  EXPECT_EQ(e->Kind(), static_cast<uint32_t>(ENEMY_KIND_BRUTE));  // set up again
  EXPECT_EQ(e->Flags(), 0x81000000u);
  EXPECT_EQ(e->GetMaxHealth(), 600);
  EXPECT_EQ(Inside(e).health, 250);
  EXPECT_EQ(Inside(e).attachmentBones[3], 2);
  EXPECT_EQ(Inside(e).lowHealthPercent, 255);
  EXPECT_EQ(e->ScriptIndex(), 12);
  EXPECT_EQ(Inside(e).sightEvent, -1);
  EXPECT_EQ(Inside(e).unseenTicks, 40000 - 65536);
  EXPECT_EQ(Inside(e).zone, &world.records[2]);
  EXPECT_EQ(e->Y(), -2000);
  EXPECT_EQ(Inside(e).acceleration[2], -5242);
  EXPECT_EQ(e->State(), AIState::IDLE);
  EXPECT_EQ(e->Slot(), 0);
  EXPECT_EQ(e->Anim()->animation, 3);
  EXPECT_EQ(e->Anim()->time, 5 * 1024);
  EXPECT_EQ(e->Anim()->phase, 1);
  EXPECT_EQ(Inside(e).brain, nullptr);
  EXPECT_EQ(Inside(e).targetPoint[0], 1500);
  EXPECT_EQ(Inside(e).script, nullptr);
  EXPECT_EQ(Save(e), bytes);
}

TEST_F(EnemySave, AnInactiveEnemyWritesItsFlagsAloneAndLoadingThemChangesNothingElse) {
  CActorHuman* e = Brute();
  Inside(*e).flags = kObjectConstructed | 0x40;
  const Bytes bytes = Save(e);
  EXPECT_EQ(bytes, (Bytes{0x40, 0, 0, 1}));

  CActorHuman* back = Fresh();
  Inside(*back).x = 77;
  Inside(back).health = 80;
  int32_t read = 0;
  ASSERT_EQ(Load(back, bytes, &read), 1);
  EXPECT_EQ(read, 4);
  EXPECT_EQ(back->Flags(), 0x01000040u);
  EXPECT_EQ(back->X(), 77);
  EXPECT_EQ(Inside(back).health, 80);
  EXPECT_EQ(back->Kind(), static_cast<uint32_t>(ENEMY_KIND_TOWNSMAN));  // not set up again
}

// The parts that only some states carry, and what they add to the record of
// the same enemy standing.
TEST_F(EnemySave, StatesThatCarryMoreWriteMoreAndReadItBack) {
  struct Case {
    const char* name;
    AIState state;
    bool aimed;
    int32_t queued;
    size_t extra;
  };
  const Case cases[] = {
      {"knocked down", AIState::KNOCKED_DOWN, false, 0, 5},
      {"hanging", AIState::HANG, false, 0, 24},
      {"throwing at the hero", AIState::THROW, true, 0, 21},
      {"throwing at a point", AIState::THROW, false, 0, 17},
      {"shooting at the hero", AIState::BOW_SHOOT, true, 0, 21},
      {"three queued", AIState::ANIMATION_QUEUE, false, 3, 6},
      {"walking", AIState::WALK, false, 0, 0},
  };
  for (const Case& c : cases) {
    CActorHuman* e = Brute();
    e->SetAIState(c.state);
    Inside(e).slideSpeed = 9;
    Inside(e).slideOn = 1;
    Inside(e).aimPoint[2] = 120;
    Inside(e).aimDone = 1;
    Inside(e).aimTarget = c.aimed ? world.hero : nullptr;
    for (int32_t i = 0; i < c.queued; ++i) Inside(e).animQueue[i] = static_cast<uint16_t>(40 + i);
    Inside(e).animQueueCount = static_cast<uint8_t>(c.queued);
    const Bytes bytes = Save(e);
    EXPECT_EQ(bytes.size(), 165u + c.extra) << c.name;

    CActorHuman* back = Fresh();
    int32_t read = 0;
    ASSERT_EQ(Load(back, bytes, &read), 1) << c.name;
    EXPECT_EQ(read, static_cast<int32_t>(bytes.size())) << c.name;
    EXPECT_EQ(back->State(), c.state) << c.name;
    const bool slides = c.state == AIState::KNOCKED_DOWN;
    EXPECT_EQ(Inside(back).slideSpeed, slides ? 9 : 0) << c.name;
    EXPECT_EQ(Inside(back).slideOn, slides ? 1 : 0) << c.name;
    const bool aims = c.state == AIState::THROW || c.state == AIState::BOW_SHOOT;
    EXPECT_EQ(Inside(back).aimPoint[2], aims ? 120 : 0) << c.name;
    EXPECT_EQ(Inside(back).aimTarget, c.aimed ? static_cast<CGameObject*>(world.hero) : nullptr) << c.name;
    EXPECT_EQ(Inside(back).animQueueCount, c.queued) << c.name;
    if (c.queued > 0) EXPECT_EQ(Inside(back).animQueue[2], 42) << c.name;
    EXPECT_EQ(Inside(back).ledgeBox, nullptr) << c.name;  // no box has the saved bounds
    EXPECT_EQ(Save(back), bytes) << c.name;
  }
}

TEST_F(EnemySave, TheZoneAndTheScriptAreFoundAgainByTheirNumbers) {
  struct Case {
    int32_t zoneId;
    int32_t scriptIndex;
    const LevelRecord* zone;
    const ScriptHeader* script;
  };
  const Case cases[] = {
      {9, 3, &world.records[2], &world.headers[3]},
      {0, -1, nullptr, nullptr},   // record 0 has id 0: a zone id of 0 is none
      {5, 4, nullptr, nullptr},    // no record bears id 5; no fifth script
      {-7, -5, nullptr, nullptr},  // a negative index is none too
  };
  for (const Case& c : cases) {
    Bytes bytes = BruteRecord();
    // Row 16 starts after 60 bytes, row 34 is the last four.
    Le zone, script;
    zone.u32(static_cast<uint32_t>(c.zoneId));
    script.u32(static_cast<uint32_t>(c.scriptIndex));
    std::copy(zone.b.begin(), zone.b.end(), bytes.begin() + 60);
    std::copy(script.b.begin(), script.b.end(), bytes.end() - 4);
    CActorHuman* e = Fresh();
    ASSERT_EQ(Load(e, bytes), 1) << c.zoneId;
    EXPECT_EQ(Inside(e).zone, c.zone) << c.zoneId;
    EXPECT_EQ(Inside(e).script, c.script) << c.scriptIndex;
  }
}

TEST_F(EnemySave, ASavedZoneControllerIsNotJoinedByTheLoad) {
  Bytes bytes = BruteRecord({5});
  CActorHuman* e = Fresh();
  int32_t read = 0;
  ASSERT_EQ(Load(e, bytes, &read), 1);
  EXPECT_EQ(read, 165);
  EXPECT_EQ(Inside(e).brain, nullptr);
  // A hunt is joined.
  bytes = BruteRecord({2});
  ASSERT_EQ(Load(e, bytes), 1);
  ASSERT_NE(Inside(e).brain, nullptr);
  EXPECT_EQ(Inside(e).brain->GetKind(), AI_BRAIN_HUNT);
}

TEST_F(EnemySave, TheSetUpReservationIsGivenUpAndANeighbourOfASharingNodeTaken) {
  // The fresh enemy was placed at slot 0 of waypoint 1.
  CActorHuman* e = Fresh();
  Inside(*e).homeNode = 1;
  Inside(*e).slot = 0;
  world.records[1].slots[0].flags = kSlotOccupied;
  world.records[1].slots[0].occupant = 5;
  // Its record puts it on record 0, of the sharing type 7, without a slot.
  world.records[0].type = 7;
  Bytes bytes = BruteRecord();
  Le nodes;
  nodes.u32(0).u32(0).u32(0xFFFFFFFF).u32(0);
  std::copy(nodes.b.begin(), nodes.b.end(), bytes.begin() + 105);
  ASSERT_EQ(Load(e, bytes), 1);
  EXPECT_EQ(world.records[1].slots[0].flags & kSlotOccupied, 0);
  EXPECT_EQ(world.records[1].slots[0].occupant, kNoOccupant);
  // Record 0's neighbour 3 has a free slot: reserved.
  EXPECT_EQ(e->HomeNode(), 3);
  EXPECT_EQ(e->Slot(), 0);
  EXPECT_NE(world.records[3].slots[0].flags & kSlotOccupied, 0);
}

// The tools' writer gives the same bytes for the same values, so that
// fixtures of saved games can hold enemies.
TEST_F(EnemySave, TheSaveWriterBuildsTheSameRecord) {
  tools::EnemyRecord r;
  r.variant = 3;
  r.bones = {-1, -1, -1, 2};
  r.health = 250;
  r.timer = 7;
  r.runFlag = 1;
  r.lowHealthEvent = 12;
  r.sightMode = 2;
  r.awareness = 1;
  r.staysSuspicious = 1;
  r.unseenTicks = 40000;
  r.sightCounter = 3;
  r.zoneId = 9;
  r.position[0] = 1000;
  r.position[1] = -2000;
  r.position[2] = 30;
  r.velocity[1] = -65536;
  r.acceleration[2] = -5242;
  r.heading = 1024;
  r.nodes[0] = r.nodes[1] = 1;
  r.nodes[2] = r.nodes[3] = 0;
  const uint8_t animation[13] = {3, 0, 0, 0, 5, 0, 2, 0, 0, 2, 0x11, 0x10, 1};
  std::copy(animation, animation + 13, r.animation);
  r.targetPoint[0] = 1500;
  r.targetPoint[1] = -2000;
  r.targetPoint[2] = 30;
  EXPECT_EQ(tools::BuildEnemyRecord(r), BruteRecord());
  r.brainKind = 1;
  r.patrolTimer = 17;
  r.patrolMode = 4;
  r.jumpArmed = 1;
  EXPECT_EQ(tools::BuildEnemyRecord(r), BruteRecord({1, 17, 0, 0, 0, 4, 0, 1}));
}

// --- records the game itself never writes -------------------------------------------

TEST_F(EnemySave, APatrolRecordWithNoPatrolToReadItIsPassedOver) {
  CActorHuman* first = Brute();
  first->SetBrain(AI_BRAIN_PATROL);
  CActorHuman* second = Brute();
  Inside(*second).x = 4321;
  Bytes bytes = Save(first);
  const Bytes more = Save(second);
  bytes.insert(bytes.end(), more.begin(), more.end());
  ASSERT_EQ(bytes.size(), 172u + 165u);

  // No patrol can be had any more.
  world.pools.makePooled = [](int32_t) -> CAIBrain* { return nullptr; };
  CActorHuman* a = Fresh();
  CActorHuman* b = Fresh();
  CMemStream s(bytes.data(), static_cast<int32_t>(bytes.size()));
  ASSERT_EQ(a->Load(&s), 1);
  EXPECT_EQ(Inside(a).brain, nullptr);
  EXPECT_EQ(s.Tell(), 172);
  ASSERT_EQ(b->Load(&s), 1);
  EXPECT_EQ(b->X(), 4321);
  EXPECT_EQ(Inside(b).targetPoint[0], 1500);
  EXPECT_EQ(s.Tell(), 172 + 165);
}

TEST_F(EnemySave, BonesBeyondTheFourSlotsAreReadAndPassedOver) {
  Bytes bytes = BruteRecord();
  // Row 4's count (byte 13) says six; two more bones follow the four.
  bytes[13] = 6;
  Le extra;
  extra.u32(7).u32(8);
  bytes.insert(bytes.begin() + 30, extra.b.begin(), extra.b.end());
  CActorHuman* e = Fresh();
  int32_t read = 0;
  ASSERT_EQ(Load(e, bytes, &read), 1);
  EXPECT_EQ(read, 173);
  EXPECT_EQ(Inside(e).attachmentCount, 4);
  EXPECT_EQ(Inside(e).attachmentBones[3], 2);
  EXPECT_EQ(Inside(e).health, 250);
  EXPECT_EQ(Inside(e).runFlag, 1);
  EXPECT_EQ(e->X(), 1000);
  EXPECT_EQ(Inside(e).targetPoint[0], 1500);
}

TEST_F(EnemySave, AnAimTargetOutsideTheLevelsListsReadsAsNone) {
  struct Case {
    uint32_t list, slot;
    CGameObject* target;
  };
  const Case cases[] = {
      {LIST_HERO, 0, world.hero},
      {LIST_HERO, 99, nullptr},
      {LIST_ACTORS, 0x80000000u, nullptr},
      {977, 0, nullptr},
  };
  for (const Case& c : cases) {
    CActorHuman* e = Brute();
    e->SetAIState(AIState::THROW);
    Inside(e).aimTarget = world.hero;
    Bytes bytes = Save(e);
    // Rows 1 to 27 take 144 bytes, row 29 thirteen: the reference follows.
    Le ref;
    ref.u32(c.list).u32(c.slot);
    std::copy(ref.b.begin(), ref.b.end(), bytes.begin() + 157);
    CActorHuman* back = Fresh();
    int32_t read = 0;
    ASSERT_EQ(Load(back, bytes, &read), 1) << c.list << " " << c.slot;
    EXPECT_EQ(read, 186) << c.list;
    EXPECT_EQ(Inside(back).aimTarget, c.target) << c.list << " " << c.slot;
  }
}

TEST_F(EnemySave, AnEnemyBelowNoHealthIsSavedWithNoneAndStaysSo) {
  CActorHuman* e = Brute();
  Inside(e).health = -30;  // a blow took it past 0
  const Bytes bytes = Save(e);
  // Row 4's health: bytes 32 and 33.
  EXPECT_EQ(bytes[32], 0);
  EXPECT_EQ(bytes[33], 0);
  CActorHuman* back = Fresh();
  ASSERT_EQ(Load(back, bytes), 1);
  EXPECT_EQ(Inside(back).health, 0);
  EXPECT_EQ(back->GetMaxHealth(), 600);
}

// A script places an enemy on a record with a slot number the record may
// lack (it then stands at the record itself), and the checkpoint keeps that
// number: such a record loads whole, slot and all, and the next record is
// read from its own place.
TEST_F(EnemySave, ASlotItsNodeLacksLoadsAsTheGameWroteIt) {
  struct Case {
    const char* name;
    int32_t home, slot;
  };
  const Case cases[] = {
      {"slot 1 of a node with one", 1, 1},
      {"slot 0 of a node with none", 0, 0},
      {"slot 5 of a node with none", 0, 5},
      {"slot -3", 1, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = BruteRecord();
    const Bytes home = Le().u32(static_cast<uint32_t>(c.home)).b;
    const Bytes slot = Le().u32(static_cast<uint32_t>(c.slot)).b;
    std::copy(home.begin(), home.end(), bytes.begin() + 105);
    std::copy(home.begin(), home.end(), bytes.begin() + 109);
    std::copy(slot.begin(), slot.end(), bytes.begin() + 113);
    bytes.push_back(0x5A);  // the next record's first byte
    CActorHuman* back = Fresh();
    int32_t read = 0;
    ASSERT_EQ(Load(back, bytes, &read), 1);
    EXPECT_EQ(read, static_cast<int32_t>(bytes.size()) - 1);
    EXPECT_EQ(back->HomeNode(), c.home);
    EXPECT_EQ(back->NextNode(), c.home);
    EXPECT_EQ(back->Slot(), c.slot);
    EXPECT_EQ(back->X(), 1000);
    EXPECT_EQ(back->Y(), -2000);
    EXPECT_EQ(Inside(back).targetPoint[0], 1500);
    // Its record written again is the same.
    bytes.pop_back();
    EXPECT_EQ(Save(back), bytes);
  }
}

TEST_F(EnemySave, ARecordNamingWhatTheLevelCannotHaveIsRefused) {
  struct Case {
    const char* name;
    size_t at;
    std::initializer_list<uint8_t> bytes;
  };
  const Case cases[] = {
      {"record type 1", 4, {1, 0, 0, 0}},
      {"record type 39", 4, {39, 0, 0, 0}},
      {"node 4 of 4", 105, {4, 0, 0, 0}},
      {"next node -2", 109, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"own record 70000", 117, {0x70, 0x11, 0x01, 0}},
      {"eleven queued", 144, {11}},
  };
  for (const Case& c : cases) {
    Bytes bytes = BruteRecord();
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_EQ(Load(Fresh(), bytes), 0) << c.name;
  }
  // A queue of eleven written whole.
  tools::EnemyRecord eleven;
  eleven.queue.assign(11, 40);
  EXPECT_EQ(Load(Fresh(), tools::BuildEnemyRecord(eleven)), 0);
  // Cut short: what lies past the end is not there.
  Bytes cut = BruteRecord();
  cut.resize(150);
  EXPECT_EQ(Load(Fresh(), cut), 0);
}

}  // namespace
