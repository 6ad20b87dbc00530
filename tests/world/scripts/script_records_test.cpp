// The level script interpreter: running a script, the record gates, and the
// suspension on a sequence with its resumption by the trigger scan.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game/game.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"

namespace script_test {
namespace {

constexpr uint32_t kDisabled = 1;

// The fields of a game object, zero-filled as the game starts them.
struct GameFields {
  GameFields() : game(static_cast<CGame*>(std::calloc(1, sizeof(CGame)))) {}
  ~GameFields() { std::free(game); }
  CGame* game;
};
constexpr uint32_t kCounted = 64;

class ScriptRecordsTest : public ScriptWorld {
 protected:
  // Five plain records; record 4 is a counted trigger whose parameter 0 is 3.
  void FiveRecords() {
    for (int i = 0; i < 5; ++i) AddRecord(4).params = {static_cast<uint16_t>(i == 4 ? 3 : 0)};
  }
};

TEST_F(ScriptRecordsTest, NegativeOrMissingScriptsAndStartsAtTheEndRunNothing) {
  FiveRecords();
  const uint16_t s = AddScript({{101, {0}}, {101, {1}}});
  Load();
  EXPECT_EQ(world.ExecuteScript(-1, -1, 0), -1);
  EXPECT_EQ(world.ExecuteScript(s + 1, -1, 0), -1);
  // First step = step count: nothing runs.
  EXPECT_EQ(world.ExecuteScript(s, -1, 2), 0);
  EXPECT_EQ(Record(0).flags & kDisabled, 0u);
  EXPECT_EQ(Record(1).flags & kDisabled, 0u);
  // From step 1 only the second step runs.
  EXPECT_EQ(world.ExecuteScript(s, -1, 1), 0);
  EXPECT_EQ(Record(0).flags & kDisabled, 0u);
  EXPECT_EQ(Record(1).flags & kDisabled, kDisabled);
}

TEST_F(ScriptRecordsTest, UnknownOpcodesShortStepsAndBadRecordsDoNothing) {
  FiveRecords();
  const uint16_t s = AddScript({{999, {0}},        // not an opcode
                                {101, {}},         // no argument
                                {101, {Neg(-1)}},  // negative record
                                {101, {5}},        // past the records
                                {164, {0, 1, 9}},  // a record past the end
                                {343, {2, 40}},    // bit 40: clears nothing
                                {101, {3}}});      // still runs
  Load();
  Record(2).flags = 0xFFFFFFFEu;
  EXPECT_EQ(world.ExecuteScript(s, -1, 0), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Record(i).flags & kDisabled, 0u) << i;
  EXPECT_EQ(Record(2).flags, 0xFFFFFFFEu);
  EXPECT_EQ(Record(3).flags & kDisabled, kDisabled);
}

// Each gate on records 0..4, from the flags given (bit 0: disabled) to the
// flags and counter of record 4 (a counted trigger with parameter 0 = 3) and
// the flags of the others.
TEST_F(ScriptRecordsTest, RecordGates) {
  struct Case {
    const char* name;
    tools::BlobStep step;
    uint32_t before[5];
    uint32_t after[5];
    int16_t counter4;  // record 4's counter after the step (it starts at 0)
  };
  constexpr uint32_t D = kDisabled;
  constexpr uint32_t C = kCounted;
  const Case cases[] = {
      {"101 disables", {101, {2}}, {0, 0, 0, 0, C}, {0, 0, D, 0, C}, 0},
      {"102 enables, counted reloads", {102, {4}}, {0, 0, 0, 0, C | D}, {0, 0, 0, 0, C}, 3},
      {"102 on an uncounted record", {102, {1}}, {0, D, 0, 0, C}, {0, 0, 0, 0, C}, 0},
      {"164 both enabled", {164, {0, 1, 4}}, {0, 0, 0, 0, C | D}, {0, 0, 0, 0, C}, 3},
      {"164 a1 disabled", {164, {0, 1, 4}}, {0, D, 0, 0, C | D}, {0, D, 0, 0, C | D}, 0},
      {"165 only a1 enabled", {165, {0, 1, 2}}, {D, 0, D, 0, C}, {D, 0, 0, 0, C}, 0},
      {"165 neither", {165, {0, 1, 2}}, {D, D, D, 0, C}, {D, D, D, 0, C}, 0},
      {"166 a0 enabled: a1", {166, {0, 4, 2}}, {0, 0, D, 0, C | D}, {0, 0, D, 0, C}, 3},
      {"166 a0 disabled: a2", {166, {0, 4, 2}}, {D, 0, D, 0, C | D}, {D, 0, 0, 0, C | D}, 0},
      {"166 negative argument", {166, {0, Neg(-1), 2}}, {0, 0, D, 0, C}, {0, 0, D, 0, C}, 0},
      {"343 clears bit 6", {343, {4, 6}}, {0, 0, 0, 0, C | D}, {0, 0, 0, 0, D}, 0},
      {"343 bit 256 + 0", {343, {3, 256}}, {0, 0, 0, D, 0}, {0, 0, 0, 0, 0}, 0},
  };
  FiveRecords();
  for (const Case& c : cases) blob.scripts.push_back({0, 0, 0, 0, {c.step}});
  Load();
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    for (int i = 0; i < 5; ++i) Record(i).flags = c.before[i];
    Record(4).counter = 0;
    EXPECT_EQ(world.ExecuteScript(static_cast<int32_t>(k), -1, 0), 0) << c.name;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Record(i).flags, c.after[i]) << c.name << " record " << i;
    EXPECT_EQ(Record(4).counter, c.counter4) << c.name;
  }
}

// A trigger area at the origin (circle of radius 100, shape test) whose
// script disables record 1, plays sequence 0 and then disables record 2.
class SuspendTest : public ScriptRecordsTest {
 protected:
  void SetUp() override {
    ScriptRecordsTest::SetUp();
    tools::BlobRecord& zone = AddRecord(4);
    zone.shape = 1;
    zone.extent1 = 100;
    zone.flags = 4;
    zone.params = {0, 0, 200};
    zone.script = AddScript({{101, {1}}, {104, {sequence, 7}}, {101, {2}}});
    AddRecord(4);
    AddRecord(4);
    blob.sequences.resize(1);
    Load();
    Inside(world).hero = &hero;
    Inside(world).controlled = &hero;
    Inside(world).heroControlled = 1;
  }
  uint16_t sequence = 0;
  CActorPlayer hero;
};

TEST_F(SuspendTest, SequenceSuspendsAndTheScanResumesAfterIt) {
  EXPECT_EQ(world.ExecuteScript(0, 0, 0), 1);
  EXPECT_EQ(Record(1).flags & kDisabled, kDisabled);
  EXPECT_EQ(Record(2).flags & kDisabled, 0u);
  EXPECT_EQ(Inside(world).suspendedRecord, 0);
  EXPECT_EQ(Inside(world).suspendedStep, 2);
  EXPECT_EQ(Inside(world).sequenceIndex, 0);
  EXPECT_EQ(Inside(world).sequenceStart, 7);
  EXPECT_NE(Inside(world).cutScene, 0u);
  EXPECT_EQ(Inside(world).sequencer.running, 1);
  EXPECT_EQ(Inside(world).sequencer.startValue, 7);

  // The sequence ends; the scan from the record resumes after the 104 step
  // (record 1 was enabled again meanwhile and stays so).
  Inside(world).cutScene = 0;
  Record(1).flags = 0;
  EXPECT_EQ(world.ScanTriggerZones(Inside(world).suspendedRecord, Inside(world).suspendedStep), 0);
  EXPECT_EQ(Record(1).flags & kDisabled, 0u);
  EXPECT_EQ(Record(2).flags & kDisabled, kDisabled);
}

TEST_F(SuspendTest, NoResumeWhenTheTriggerNoLongerFires) {
  ASSERT_EQ(world.ExecuteScript(0, 0, 0), 1);
  Inside(world).cutScene = 0;
  Inside(hero).x = 100;  // on the circle's edge: outside
  world.ScanTriggerZones(0, 2);
  EXPECT_EQ(Record(2).flags & kDisabled, 0u);
}

TEST_F(SuspendTest, AScriptWithoutCallerIsNotResumed) {
  ASSERT_EQ(world.ExecuteScript(0, -1, 0), 1);
  EXPECT_EQ(Inside(world).suspendedRecord, -1);
  Inside(world).cutScene = 0;
  Record(1).flags = 0;
  // The scan runs the zone's script from its start: record 1 is disabled
  // again and the script stops at the sequence before record 2.
  world.ScanTriggerZones(Inside(world).suspendedRecord, Inside(world).suspendedStep);
  EXPECT_EQ(Record(1).flags & kDisabled, kDisabled);
  EXPECT_EQ(Record(2).flags & kDisabled, 0u);
}

TEST_F(SuspendTest, ASequenceThatDoesNotStartLetsTheScriptGoOn) {
  blob.scripts[0].steps[1].args[0] = 5;  // the level has one sequence
  Load();
  GameFields game;
  Inside(world).game = game.game;
  InsideGame(*game.game).inGameMenu = 1;
  EXPECT_EQ(world.ExecuteScript(0, 0, 0), 0);
  Inside(world).game = nullptr;
  EXPECT_EQ(game.game->InGameMenu(), 1u);
  EXPECT_EQ(Inside(world).cutScene, 0u);
  EXPECT_EQ(Record(2).flags & kDisabled, kDisabled);
}

// The trigger scan reaches the zone test, the interpreter and the
// sequencer: the sequence starts and the script waits for it.
TEST_F(SuspendTest, TheScanRunsTheZonesScriptAndStartsTheSequence) {
  EXPECT_NE(world.TestTriggerZone(0), 0);
  EXPECT_EQ(world.ScanTriggerZones(0, 0), 0);
  EXPECT_EQ(Inside(world).cutScene, 1u);
  EXPECT_EQ(Inside(world).sequencer.running, 1);
  EXPECT_EQ(Record(1).flags & kDisabled, kDisabled);
  EXPECT_EQ(Record(2).flags & kDisabled, 0u);
}

TEST_F(SuspendTest, HeroInScriptedDeathSkipsTheSequence) {
  Inside(hero).state = +PlayerState::SCRIPT_DEAD;
  EXPECT_EQ(world.ExecuteScript(0, 0, 0), 0);
  EXPECT_EQ(Inside(world).sequencer.running, 0);
  EXPECT_EQ(Inside(world).cutScene, 0u);
  EXPECT_EQ(Record(2).flags & kDisabled, kDisabled);
}

TEST_F(SuspendTest, TheSequenceBitIsSetWhileTheSequencePlays) {
  GameFields game;
  Inside(world).game = game.game;
  EXPECT_EQ(world.ExecuteScript(0, 0, 0), 1);
  Inside(world).game = nullptr;
  EXPECT_EQ(game.game->InGameMenu(), 2u);
}

}  // namespace
}  // namespace script_test
