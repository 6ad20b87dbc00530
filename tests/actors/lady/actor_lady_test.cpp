// The Lady's object: her collision box and position test, damage and dying,
// and her record in the saved game.
#include <gtest/gtest.h>

#include "core/save_data.h"
#include "tests/actors/lady/lady_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/damage_type.h"

namespace lady_test {
namespace {

TEST(LadyObject, ConstructionAndReset) {
  LadyWorld world;
  // Max health 700 in the profile; after Reset her health must read 700.
  world.profileStore.SetMaxHealth(700);
  CActorLady lady(&world);
  EXPECT_EQ(Inside(lady).state, +LadyState::STAND);
  EXPECT_EQ(lady.Heading(), 1024);
  EXPECT_EQ(Inside(lady).targetHeading, 1024);
  EXPECT_EQ(Inside(lady).wallHeading, -1);
  EXPECT_EQ(Inside(lady).wallFaceKind, -1);
  EXPECT_EQ(Inside(lady).animSpeed, 256);
  EXPECT_EQ(Inside(lady).arcRadius, 0);
  // Reset returns 0 and moves her off the constructor's values. She rises to 1 M (Z() reads 100),
  // her last free position matches, arcRadius goes from 0 to -1, and the side direction becomes
  // 1024.
  EXPECT_EQ(lady.Reset(), 0);
  EXPECT_EQ(Inside(lady).physPos[2], M);
  EXPECT_EQ(lady.Z(), 100);
  EXPECT_EQ(Inside(lady).lastFreePos[2], M);
  EXPECT_EQ(Inside(lady).arcRadius, -1);
  EXPECT_EQ(Inside(lady).reserved[0], -1);
  EXPECT_EQ(Inside(lady).reserved[1], 0);
  EXPECT_EQ(Inside(lady).sideDirection, 1024);
  EXPECT_EQ(Inside(lady).health, 700);
  EXPECT_EQ(Inside(lady).tint[0], 255);
  EXPECT_EQ(Inside(lady).appearance, 1);
}

TEST(LadyObject, CollisionBoxStartsAboveAStep) {
  CActorLady lady;
  int32_t box[6];
  // A box for a position of (M, 2M, 3M): 29491 to either side across x and y, and from 31458 to
  // 117964 above her feet.
  lady.GetCollisionBox(box, M, 2 * M, 3 * M);
  // The box starts just above the 0.48 m (31457) that a step may be high.
  const int32_t expected[6] = {M - 29491,     M + 29491,     2 * M - 29491,
                               2 * M + 29491, 3 * M + 31458, 3 * M + 117964};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], expected[i]) << i;

  // A block 0.48 m high under her feet leaves her free; 0.49 m does not.
  for (const auto& [top, free] : {std::pair{31457, 1}, std::pair{32112, 0}}) {
    LadyWorld world;
    tools::CollisionBlockSpec spec;
    // The block spans -M to M under her feet at the origin, with its top at the height tried; it
    // is sorted as stored before loading.
    spec.AddBox(-M, -M, -M, M, M, top);
    spec.SortAsStored();
    ASSERT_EQ(world.LoadCollision(spec), 0);
    CActorLady on(&world);
    const int32_t feet[3] = {0, 0, 0};
    EXPECT_EQ(on.IsPositionFree(feet), free) << top;
  }
}

// A hit while she is controlled is doubled at difficulty 1 and quadrupled at
// 2; while the hero is controlled nothing happens at all.
TEST(LadyDamage, CountsOnlyUnderControlAndScalesByDifficulty) {
  struct Case {
    uint8_t difficulty;
    bool controlled;
    int32_t health;
  };
  // A hit of 10 taken from 500 leaves 490 at difficulty 0, 480 at 1 and 460 at 2. With no
  // controlled actor health stays 500, and there is no flash, sound or particle.
  const Case cases[] = {{0, true, 490}, {1, true, 480}, {2, true, 460}, {2, false, 500}};
  for (const Case& c : cases) {
    LadyScenario s;
    ASSERT_EQ(s.Load(FlatAt()), 0);
    s.world.profileStore.difficulty = c.difficulty;
    s.world.profileStore.SetMaxHealth(1000);
    // A null controlled actor is the case where the hero is the one controlled.
    if (!c.controlled) s.world.controlled = nullptr;
    Inside(s.lady).health = 500;
    s.lady->TakeDamage(Harm{10}, DAMAGE_DUEL);
    EXPECT_EQ(Inside(s.lady).health, c.health) << int{c.difficulty};
    EXPECT_EQ(s.world.flashes, c.controlled ? 1 : 0);
    EXPECT_EQ(s.world.sounds, c.controlled ? std::vector<int32_t>{22} : std::vector<int32_t>{});
    EXPECT_EQ(s.world.particles, c.controlled ? std::vector<int32_t>{2} : std::vector<int32_t>{});
  }
}

TEST(LadyDamage, ALandingHurtsWithTheLandingSound) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  Inside(s.lady).health = 500;
  s.lady->TakeDamage(Harm{10}, DAMAGE_LANDING);
  // A landing plays sound 14 before the usual hit sound 22.
  EXPECT_EQ(s.world.sounds, (std::vector<int32_t>{14, 22}));
}

TEST(LadyDamage, ALethalHitPlaysTheDeathSoundOnlyAndRecordsTheTime) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  s.world.clock = 12345;
  Inside(s.lady).health = 30;
  // A hit of 40 against 30 health plays only sound 21, not 22. She goes straight to DEAD with the
  // DYING animation, timer 100, and the clock's 12345 as the time of death.
  s.lady->TakeDamage(Harm{40}, DAMAGE_DUEL);
  EXPECT_EQ(s.world.sounds, std::vector<int32_t>{21});
  EXPECT_EQ(Inside(s.lady).state, +LadyState::DEAD);
  EXPECT_EQ(s.Animation(), +LadyAnim::DYING);
  EXPECT_EQ(Inside(s.lady).stateTimer, 100);
  EXPECT_EQ(s.world.deathTime, 12345u);
}

TEST(LadyDamage, AHitWithNoHealthLeftStartsTheDying) {
  LadyScenario s;
  ASSERT_EQ(s.Load(FlatAt()), 0);
  Inside(s.lady).health = 0;
  // At 0 health the hit plays no sound and starts DYING instead. The time of death is taken when
  // the dying ends (777), not at the hit.
  s.lady->TakeDamage(Harm{10}, DAMAGE_DUEL);
  EXPECT_TRUE(s.world.sounds.empty());
  EXPECT_EQ(Inside(s.lady).state, +LadyState::DYING);
  EXPECT_EQ(s.Animation(), +LadyAnim::DYING);
  // The dying ends dead, with the time of death.
  s.world.clock = 777;
  for (int i = 0; i < 20 && Inside(s.lady).state == +LadyState::DYING; ++i) s.lady->Update();
  EXPECT_EQ(Inside(s.lady).state, +LadyState::DEAD);
  EXPECT_EQ(s.world.deathTime, 777u);
}

// --- the saved record ---

void PutU32(std::vector<uint8_t>& bytes, uint32_t v) {
  // Little-endian: the lowest byte is written first.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The record written from its layout: side, first reserved word, radius,
// centre, on-arc, path heading, zone-left, four indices, locks, second word.
std::vector<uint8_t> Record(int32_t side, int32_t radius, const int32_t* centre, uint8_t onArc, int32_t path,
                            uint8_t left, const int32_t* indices, int32_t lockX, int32_t lockY) {
  // Every field is 4 bytes except onArc and the zone-left byte, one byte each, for 58 bytes in
  // all. The first reserved word is written as 0xFFFFFFFF and the second as 0.
  std::vector<uint8_t> b;
  PutU32(b, static_cast<uint32_t>(side));
  PutU32(b, 0xFFFFFFFFu);
  PutU32(b, static_cast<uint32_t>(radius));
  for (int i = 0; i < 3; ++i) PutU32(b, static_cast<uint32_t>(centre[i]));
  b.push_back(onArc);
  PutU32(b, static_cast<uint32_t>(path));
  b.push_back(left);
  for (int i = 0; i < 4; ++i) PutU32(b, static_cast<uint32_t>(indices[i]));
  PutU32(b, static_cast<uint32_t>(lockX));
  PutU32(b, static_cast<uint32_t>(lockY));
  PutU32(b, 0);
  return b;
}

std::vector<uint8_t> Saved(CActorLady& lady) {
  // 128 bytes of 0xCC, more than the record needs; the buffer is cut to the length Tell reports.
  std::vector<uint8_t> buffer(128, 0xCC);
  CMemStream stream(buffer.data(), static_cast<int32_t>(buffer.size()));
  lady.Save(&stream);
  buffer.resize(static_cast<size_t>(stream.Tell()));
  return buffer;
}

TEST(LadyRecord, NoZoneWritesFourEmptyIndicesAndReadsBack) {
  LadyWorld world;
  CActorLady lady(&world);
  ASSERT_EQ(lady.Reset(), 0);
  Inside(lady).sideDirection = 3072;
  const int32_t centre[3] = {100, -200, 300};
  for (int i = 0; i < 3; ++i) Inside(lady).arcCentre[i] = centre[i];
  Inside(lady).onArc = 1;
  Inside(lady).pathHeading = 2048;
  Inside(lady).axisLockX = kLadyNoLock;
  Inside(lady).axisLockY = 500;
  const std::vector<uint8_t> bytes = Saved(lady);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kLadyRecordBytes));
  // With no zone each of the four indices is written as -1.
  const int32_t none[4] = {-1, -1, -1, -1};
  EXPECT_EQ(bytes, Record(3072, -1, centre, 1, 2048, 0, none, kLadyNoLock, 500));

  CActorLady back(&world);
  std::vector<uint8_t> copy = bytes;
  CMemStream stream(copy.data(), static_cast<int32_t>(copy.size()));
  // Load must read exactly the record's length.
  back.Load(&stream);
  EXPECT_EQ(stream.Tell(), kLadyRecordBytes);
  EXPECT_EQ(Inside(back).sideDirection, 3072);
  EXPECT_EQ(Inside(back).reserved[0], -1);
  EXPECT_EQ(Inside(back).arcRadius, -1);
  EXPECT_EQ(Inside(back).arcCentre[1], -200);
  EXPECT_EQ(Inside(back).onArc, 1);
  EXPECT_EQ(Inside(back).pathHeading, 2048);
  EXPECT_EQ(Inside(back).axisLockX, kLadyNoLock);
  EXPECT_EQ(Inside(back).axisLockY, 500);
  for (LevelRecord* r : Inside(back).pathRecords) EXPECT_EQ(r, nullptr);
}

TEST(LadyRecord, PathRecordsAreIndicesAndBadOnesLoadAsNone) {
  LadyWorld world;
  // Three nodes, so records 0, 1 and 2 exist.
  world.SetNodes({{}, {}, {}});
  CActorLady lady(&world);
  ASSERT_EQ(lady.Reset(), 0);
  // Two fields naming the same record each keep it.
  Inside(lady).pathRecords[0] = &world.records[2];
  Inside(lady).pathRecords[1] = &world.records[0];
  Inside(lady).pathRecords[3] = &world.records[0];
  std::vector<uint8_t> bytes = Saved(lady);
  const int32_t zero[3] = {};
  // Each pointer is saved as its index in world.records; the empty slot 2 is saved as -1.
  const int32_t indices[4] = {2, 0, -1, 0};
  EXPECT_EQ(bytes, Record(1024, -1, zero, 0, 0, 0, indices, 0, 0));

  CActorLady back(&world);
  CMemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
  back.Load(&stream);
  EXPECT_EQ(Inside(back).pathRecords[0], &world.records[2]);
  EXPECT_EQ(Inside(back).pathRecords[1], &world.records[0]);
  EXPECT_EQ(Inside(back).pathRecords[2], nullptr);
  EXPECT_EQ(Inside(back).pathRecords[3], &world.records[0]);

  // Indices past the table or below -1 read as none.
  const int32_t bad[4] = {3, -5, 1000000, 1};
  std::vector<uint8_t> damaged = Record(1024, -1, zero, 0, 0, 0, bad, 0, 0);
  CMemStream badStream(damaged.data(), static_cast<int32_t>(damaged.size()));
  back.Load(&badStream);
  EXPECT_EQ(Inside(back).pathRecords[0], nullptr);
  EXPECT_EQ(Inside(back).pathRecords[1], nullptr);
  EXPECT_EQ(Inside(back).pathRecords[2], nullptr);
  EXPECT_EQ(Inside(back).pathRecords[3], &world.records[1]);
}

TEST(LadyRecord, OnlyARestartClearsHerMotionAndState) {
  for (int32_t restarting : {0, 1}) {
    LadyWorld world;
    world.restarting = restarting;
    CActorLady lady(&world);
    ASSERT_EQ(lady.Reset(), 0);
    std::vector<uint8_t> bytes = Saved(lady);
    // These changes come after saving. Without a restart, Load leaves them as they are (LEVITATE
    // reads as 39); with one, state, previous state, velocity and acceleration all read 0.
    Inside(lady).state = Inside(lady).previousState = +LadyState::LEVITATE;
    Inside(lady).velocity[0] = 5;
    Inside(lady).acceleration[2] = -7034;
    CMemStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    lady.Load(&stream);
    EXPECT_EQ(Inside(lady).state, restarting ? 0 : 39);
    EXPECT_EQ(Inside(lady).previousState, restarting ? 0 : 39);
    EXPECT_EQ(Inside(lady).velocity[0], restarting ? 0 : 5);
    EXPECT_EQ(Inside(lady).acceleration[2], restarting ? 0 : -7034);
  }
}

}  // namespace
}  // namespace lady_test
