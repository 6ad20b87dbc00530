#include "world/scripts/level_script.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "tests/support/bare_game.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_test_access.h"
#include "tools/level_script_writer.h"
#include "tools/lzma_entry_writer.h"

namespace {

using tools::Bytes;

// Three records (the middle one without parameters), two value rows, two
// texts, three scripts and one sequence.
tools::LevelScriptBlob SampleBlob() {
  tools::LevelScriptBlob blob;
  tools::BlobRecord a;
  a.id = 5;
  a.script = 2;
  a.type = 4;
  a.x = 1000;
  a.y = -2000;
  a.z = 30;
  a.flags = 0x8241;
  a.shape = 2;
  a.extent1 = 150;
  a.extent2 = 250;
  a.params = {3, 100, 0xFFFF};
  a.links = {1, 2};
  a.slots = {{2, 50, 60, 7}, {4, -1000, 2000, -5}};
  tools::BlobRecord b;
  b.id = 7;
  b.type = 6;
  tools::BlobRecord c;
  c.id = 5;  // shares the first record's id
  c.type = 2;
  c.x = -10;
  c.params = {9};
  c.slots = {{0, 1, 1, 1}};
  blob.records = {a, b, c};
  blob.valuesPerRow = 3;
  blob.rows = {{10, {1, 2, 3}}, {11, {4, 5, 0x8000}}};
  blob.texts = {{20, "door"}, {21, "gate!"}};
  blob.scripts = {
      {100, 1, 2, 3, {{7, {1, 2}}, {8, {}}}},
      {101, 0, 2, 3, {}},
      {102, 3, 2, 3, {{9, {0xFFFE}}}},
  };
  tools::BlobSequence q;
  q.reserved1 = 0x1111;
  q.reserved2 = 0x2222;
  q.cast = {{1, 3, 0, 1}, {2, 9, 2, 0}};
  q.mainTrack = {{40, 0x1234, 1, 0, 25, {6, 7}}, {41, 2, 2, 1, 10, {}}};
  q.closingTrack = {{42, 3, 3, 0, 5, {8}}};
  blob.sequences = {q};
  return blob;
}

class LevelScriptTest : public ::testing::Test {
 protected:
  ~LevelScriptTest() override { CDataStream::FreeSharedBuffers(); }

  // Loads the bytes as a plain file.
  int Load(const Bytes& bytes) {
    folder_.Write("blob.bin", bytes);
    CDataStream* stream = CDataStream::Open("blob.bin", 0);
    int result = script_.Load(stream);
    CDataStream::Close(&stream);
    return result;
  }

  // Loads the bytes as the decoded content of one LZMA entry.
  int LoadDecoded(const Bytes& bytes) {
    const Bytes entry = tools::EncodeLzmaEntry(bytes);
    folder_.Write("entry.bin", entry);
    CDataStream* stream = CDataStream::Open("entry.bin", 0);
    EXPECT_NE(stream, nullptr);
    if (stream == nullptr) return 1;
    EXPECT_EQ(stream->DecodeEntry(static_cast<int32_t>(entry.size()), 0, nullptr, true), 0);
    int result = script_.Load(stream);
    stream->EndEntry();
    CDataStream::Close(&stream);
    return result;
  }

  void ExpectEmpty() {
    EXPECT_EQ(script_.allocation, nullptr);
    EXPECT_EQ(script_.records, nullptr);
    EXPECT_EQ(script_.recordCount, 0);
    EXPECT_EQ(script_.scriptCount, 0);
    EXPECT_EQ(script_.sequenceCount, 0);
    EXPECT_EQ(script_.FindRecord(5), nullptr);
    EXPECT_EQ(script_.GetScript(0, 0, 0), nullptr);
  }

  BareGame game_;
  TestDataFolder folder_;
  CLevelScript script_;
};

TEST_F(LevelScriptTest, RecordsReadField) {
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(SampleBlob())), 0);
  ASSERT_EQ(script_.recordCount, 3);
  const LevelRecord& a = script_.records[0];
  EXPECT_EQ(a.id, 5);
  EXPECT_EQ(a.script, 2);
  EXPECT_EQ(a.type, 4);
  EXPECT_EQ(a.x, 1000);
  EXPECT_EQ(a.y, -2000);
  EXPECT_EQ(a.z, 30);
  EXPECT_EQ(a.flags, 0x8241u);  // the run-time half starts clear
  EXPECT_EQ(a.shape, 2);
  EXPECT_EQ(a.extent1, 150);
  EXPECT_EQ(a.extent2, 250);
  ASSERT_EQ(a.paramCount, 3);
  EXPECT_EQ(a.params[0], 3);
  EXPECT_EQ(a.params[2], -1);  // parameters are signed
  ASSERT_EQ(a.linkCount, 2);
  EXPECT_EQ(a.links[1], 2);
  EXPECT_EQ(a.propIndex, 0);
  // The pools hold the records' parts back to back.
  EXPECT_EQ(script_.records[2].params, a.params + 3);
  EXPECT_EQ(script_.records[2].slots, a.slots + 2);
  EXPECT_EQ(script_.records[1].paramCount, 0);
  EXPECT_EQ(script_.records[1].slotCount, 0);
}

// Slots are made absolute by the record's x and y; the third value and the
// slot flags are kept as read, and the run-time words start at 0.
TEST_F(LevelScriptTest, SlotPositionsAreAbsolute) {
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(SampleBlob())), 0);
  struct Expect {
    int record, slot;
    int32_t x, y, third;
    uint16_t flags;
  };
  for (const Expect& e :
       {Expect{0, 0, 1050, -1940, 7, 2}, Expect{0, 1, 0, 0, -5, 4}, Expect{2, 0, -9, 1, 1, 0}}) {
    SCOPED_TRACE(e.record * 10 + e.slot);
    const RecordSlot& s = script_.records[e.record].slots[e.slot];
    EXPECT_EQ(s.x, e.x);
    EXPECT_EQ(s.y, e.y);
    EXPECT_EQ(s.third, e.third);
    EXPECT_EQ(s.flags, e.flags);
    EXPECT_EQ(s.occupant, 0);
    EXPECT_EQ(s.counter, 0);
  }
}

// The counter starts at the first parameter; a record without parameters
// gets 0, not the next record's first parameter.
TEST_F(LevelScriptTest, CounterIsTheFirstParameter) {
  tools::LevelScriptBlob blob;
  struct Case {
    std::vector<uint16_t> params;
    int16_t counter;
  };
  const std::vector<Case> cases = {{{3, 100}, 3}, {{}, 0}, {{0xFFFE}, -2}, {{}, 0}, {{9}, 9}};
  for (const Case& c : cases) {
    tools::BlobRecord r;
    r.params = c.params;
    blob.records.push_back(r);
  }
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(blob)), 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(script_.records[i].counter, cases[i].counter);
  }
}

TEST_F(LevelScriptTest, FindRecordReturnsTheFirstOfDuplicateIds) {
  tools::LevelScriptBlob blob = SampleBlob();
  tools::BlobRecord negative;
  negative.id = 0xFFFF;
  blob.records.push_back(negative);
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(blob)), 0);
  struct Case {
    int32_t id;
    int index;  // -1: none
  };
  for (const Case& c :
       {Case{5, 0}, Case{7, 1}, Case{9, -1}, Case{-1, 3}, Case{0xFFFF, 3}, Case{0x10005, 0}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(script_.FindRecord(c.id), c.index < 0 ? nullptr : &script_.records[c.index]);
  }
}

TEST_F(LevelScriptTest, RowsTextsScriptsAndSequences) {
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(SampleBlob())), 0);
  ASSERT_EQ(script_.rowCount, 2);
  EXPECT_EQ(script_.valuesPerRow, 3);
  EXPECT_EQ(script_.rows[1].id, 11);
  EXPECT_EQ(script_.rows[1].values[0], 4);
  EXPECT_EQ(script_.rows[1].values[2], -32768);
  ASSERT_EQ(script_.textCount, 2);
  EXPECT_EQ(script_.texts[1].id, 21);
  EXPECT_EQ(std::string(script_.texts[1].bytes, 5), "gate!");
  EXPECT_EQ(script_.texts[1].bytes, script_.texts[0].bytes + 4);

  // In the file: id, weight, kind, sub-kind.
  ASSERT_EQ(script_.scriptCount, 3);
  const ScriptHeader& h = script_.scripts[0];
  EXPECT_EQ(h.id, 100);
  EXPECT_EQ(h.weight, 1);
  EXPECT_EQ(h.kind, 2);
  EXPECT_EQ(h.subKind, 3);
  ASSERT_EQ(h.stepCount, 2);
  EXPECT_EQ(h.steps[0].opcode, 7);
  ASSERT_EQ(h.steps[0].argCount, 2);
  EXPECT_EQ(h.steps[0].args[1], 2);
  EXPECT_EQ(h.steps[1].argCount, 0);
  EXPECT_EQ(script_.scripts[2].steps, h.steps + 2);
  EXPECT_EQ(script_.scripts[2].steps[0].args[0], -2);

  ASSERT_EQ(script_.sequenceCount, 1);
  const SequenceRecord& q = script_.sequences[0];
  EXPECT_EQ(q.reserved1, 0x1111);
  EXPECT_EQ(q.reserved2, 0x2222);
  ASSERT_EQ(q.castCount, 2);
  EXPECT_EQ(q.cast[1].castId, 2);
  EXPECT_EQ(q.cast[1].objectList, 9);
  EXPECT_EQ(q.cast[1].recordIndex, 2);
  EXPECT_EQ(q.cast[1].slot, 0);
  ASSERT_EQ(q.mainCount, 2);
  ASSERT_EQ(q.closingCount, 1);
  EXPECT_EQ(q.closingTrack, q.mainTrack + 2);
  const SequenceEntry& e = q.mainTrack[0];
  EXPECT_EQ(e.action, 40);
  EXPECT_EQ(e.lane, 0x34);  // the lane word's low byte
  EXPECT_EQ(e.entryId, 1);
  EXPECT_EQ(e.startAfter, 0);
  EXPECT_EQ(e.duration, 25);
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.frame, 0);
  ASSERT_EQ(e.argCount, 2);
  EXPECT_EQ(e.args[1], 7);
  EXPECT_EQ(q.closingTrack[0].action, 42);
  EXPECT_EQ(q.closingTrack[0].args[0], 8);
}

TEST_F(LevelScriptTest, EmptyBlobLoads) {
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob({})), 0);
  EXPECT_NE(script_.allocation, nullptr);
  EXPECT_EQ(script_.recordCount, 0);
  EXPECT_EQ(script_.FindRecord(0), nullptr);
  EXPECT_EQ(script_.GetScript(0, 0, -1), nullptr);
}

// Each of the six tags, damaged, refuses the blob and keeps nothing.
TEST_F(LevelScriptTest, WrongTagsRefuseTheBlob) {
  std::array<size_t, 5> sections{};
  const Bytes good = tools::WriteLevelScriptBlob(SampleBlob(), &sections);
  const std::vector<size_t> tags = {0, sections[0], sections[1], sections[2], sections[3], sections[4]};
  for (size_t tag : tags) {
    for (size_t byte : {size_t{0}, size_t{1}}) {
      SCOPED_TRACE(tag + byte);
      Bytes bad = good;
      bad[tag + byte] ^= 0x20;  // the other case of the letter
      EXPECT_EQ(Load(bad), -1);
      ExpectEmpty();
    }
  }
  EXPECT_EQ(Load(good), 0);
}

// Counts that claim more than the bytes or the pools hold, and a layout
// larger than the block size, refuse the blob.
TEST_F(LevelScriptTest, CountsBeyondTheBytesOrPoolsRefuseTheBlob) {
  const tools::LevelScriptBlob blob = SampleBlob();
  const auto counts = tools::LevelScriptCounts(blob);
  struct Case {
    tools::BlobCount field;
    int delta;
    bool anyBlockSize;  // refused by the bytes or the pools, whatever the block size says
  };
  const Case cases[] = {
      {tools::BLOB_RECORDS, 1, true},
      {tools::BLOB_PARAMS, -1, true},
      {tools::BLOB_LINKS, -1, true},
      {tools::BLOB_SLOTS, -1, true},
      {tools::BLOB_ROWS, 1, true},
      {tools::BLOB_VALUES_PER_ROW, 1, true},
      {tools::BLOB_VALUES, -1, true},
      {tools::BLOB_TEXTS, 1, true},
      {tools::BLOB_TEXT_BYTES, -1, true},
      {tools::BLOB_SCRIPTS, 1, true},
      {tools::BLOB_STEPS, -1, true},
      {tools::BLOB_STEP_ARGS, -1, true},
      {tools::BLOB_SEQUENCES, 1, true},
      {tools::BLOB_CASTS, -1, true},
      {tools::BLOB_TRACK_ENTRIES, -1, true},
      {tools::BLOB_TRACK_ARGS, -1, true},
      {tools::BLOB_RECORDS, 0xFFFF - 3, true},
      {tools::BLOB_SCRIPTS, 0xFFFF - 3, true},
      {tools::BLOB_PARAMS, 0xFFFF - 4, false},
      {tools::BLOB_TRACK_ARGS, 0xFFFF - 3, false},
  };
  for (const Case& c : cases) {
    for (bool hugeBlock : {false, true}) {
      if (hugeBlock && !c.anyBlockSize) continue;
      SCOPED_TRACE(testing::Message() << c.field << " " << c.delta << " " << hugeBlock);
      tools::LevelScriptBlob patched = blob;
      if (hugeBlock) patched.blockSize = 0x7FFFFFFF;
      Bytes bad = tools::WriteLevelScriptBlob(patched);
      tools::SetBlobCount(bad, c.field, static_cast<uint16_t>(counts[c.field] + c.delta));
      EXPECT_EQ(Load(bad), -1);
      ExpectEmpty();
    }
  }

  // The block size may be larger than the layout, not smaller.
  tools::LevelScriptBlob sized = blob;
  sized.blockSize = tools::LevelScriptBlockSize(blob) - 1;
  EXPECT_EQ(Load(tools::WriteLevelScriptBlob(sized)), -1);
  sized.blockSize = tools::LevelScriptBlockSize(blob) + 1000;
  EXPECT_EQ(Load(tools::WriteLevelScriptBlob(sized)), 0);
}

// A blob cut anywhere is refused, read plainly or from a decoded entry (whose
// buffer holds stale bytes behind the entry's end).
TEST_F(LevelScriptTest, TruncatedBlobIsRefused) {
  const Bytes good = tools::WriteLevelScriptBlob(SampleBlob());
  // Something longer decoded first, so that the shared buffer is not empty.
  Bytes longer = good;
  longer.resize(good.size() * 2, 0x55);
  ASSERT_EQ(LoadDecoded(longer), 0);
  std::array<size_t, 5> sections{};
  tools::WriteLevelScriptBlob(SampleBlob(), &sections);
  // Cut around every section start, at the last byte, and every 5 bytes.
  for (size_t n = 1; n < good.size(); ++n) {
    bool nearSection = n + 1 == good.size();
    for (size_t at : sections) nearSection = nearSection || (n + 1 >= at && n <= at + 3);
    if (!nearSection && n % 5 != 0) continue;
    SCOPED_TRACE(n);
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(Load(cut), -1);
    if (nearSection) EXPECT_EQ(LoadDecoded(cut), -1);
  }
  EXPECT_EQ(LoadDecoded(good), 0);
  EXPECT_EQ(script_.recordCount, 3);
  EXPECT_EQ(script_.records[0].slots[0].x, 1050);
}

TEST_F(LevelScriptTest, FreeAndReloadKeepOneAllocation) {
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(SampleBlob())), 0);
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob({})), 0);
  EXPECT_EQ(script_.recordCount, 0);
  script_.Free();
  ExpectEmpty();
  script_.Free();
  EXPECT_EQ(script_.Load(nullptr), -1);
}

TEST(LevelScript, NoMemoryLeavesNothing) {
  TestDataFolder folder;
  folder.Write("blob.bin", tools::WriteLevelScriptBlob(SampleBlob()));
  CDataStream* stream = CDataStream::Open("blob.bin", 0);
  ASSERT_NE(stream, nullptr);
  CLevelScript script;
  GameAllocFailAfter(0);
  EXPECT_EQ(script.Load(stream), -1);
  GameAllocFailAfter(-1);
  CDataStream::Close(&stream);
  EXPECT_EQ(script.allocation, nullptr);
  EXPECT_EQ(script.recordCount, 0);
}

// Slot -1 sets the record's counter and every slot's to twice parameter 0;
// a slot index sets only that slot's; indices out of range change nothing.
TEST_F(LevelScriptTest, ResetRecordCounter) {
  ASSERT_EQ(Load(tools::WriteLevelScriptBlob(SampleBlob())), 0);
  LevelRecord& a = script_.records[0];
  a.counter = 1;
  script_.ResetRecordCounter(0, -1);
  EXPECT_EQ(a.counter, 6);
  EXPECT_EQ(a.slots[0].counter, 6);
  EXPECT_EQ(a.slots[1].counter, 6);

  a.counter = 1;
  a.slots[0].counter = 1;
  a.slots[1].counter = 1;
  script_.ResetRecordCounter(0, 1);
  EXPECT_EQ(a.counter, 1);
  EXPECT_EQ(a.slots[0].counter, 1);
  EXPECT_EQ(a.slots[1].counter, 6);

  script_.ResetRecordCounter(0, 2);   // no such slot
  script_.ResetRecordCounter(3, -1);  // no such record
  script_.ResetRecordCounter(-1, -1);
  EXPECT_EQ(a.slots[0].counter, 1);
  EXPECT_EQ(script_.records[2].slots[0].counter, 0);

  LevelRecord& bare = script_.records[1];  // no parameters, no slots
  bare.counter = 5;
  script_.ResetRecordCounter(1, -1);
  EXPECT_EQ(bare.counter, 0);
}

class ScriptPickTest : public LevelScriptTest {
 protected:
  struct Pick {
    uint16_t kind, subKind, weight;
  };
  void LoadScripts(const std::vector<Pick>& picks) {
    tools::LevelScriptBlob blob;
    for (const Pick& p : picks) {
      tools::BlobScript s;
      s.id = static_cast<uint16_t>(blob.scripts.size());
      s.kind = p.kind;
      s.subKind = p.subKind;
      s.weight = p.weight;
      blob.scripts.push_back(s);
    }
    ASSERT_EQ(Load(tools::WriteLevelScriptBlob(blob)), 0);
  }
  int32_t PickIndex(int32_t kind, int32_t subKind) {
    return script_.IndexOfScript(script_.GetScript(kind, subKind, -1));
  }
  uint32_t& state() { return InsideGame(*game_.game).randomState; }
};

TEST_F(ScriptPickTest, IndexTakesThatHeaderWhateverTheKind) {
  std::vector<Pick> picks(9, Pick{1, 1, 1});
  LoadScripts(picks);
  state() = 77;
  EXPECT_EQ(script_.GetScript(5, 6, 7), &script_.scripts[7]);
  EXPECT_EQ(script_.GetScript(-1, -1, 0), &script_.scripts[0]);
  EXPECT_EQ(script_.GetScript(1, 1, 9), nullptr);  // at the count
  EXPECT_EQ(script_.GetScript(1, 1, 1000), nullptr);
  EXPECT_EQ(state(), 77u);  // no random number drawn
}

// The generator's value (state x 1664525 + 1013904223, shifted right by 16)
// modulo the weight sum picks along the running sums: from state 0 the value
// is 15470, from 5000 it is 11392, from 12345 it is 1337.
TEST_F(ScriptPickTest, WeightedPickFollowsTheGenerator) {
  // Candidates (kind 2, sub-kind 3) are scripts 1, 3 and 4, weights 1, 0, 3.
  LoadScripts({{2, 4, 9}, {2, 3, 1}, {1, 3, 9}, {2, 3, 0}, {2, 3, 3}});
  struct Case {
    uint32_t seed;
    int32_t index;  // value mod 4: 15470 -> 2, 11392 -> 0, 1337 -> 1
  };
  for (const Case& c : {Case{0, 4}, Case{5000, 1}, Case{12345, 4}}) {
    SCOPED_TRACE(c.seed);
    state() = c.seed;
    EXPECT_EQ(PickIndex(2, 3), c.index);
    EXPECT_EQ(state(), c.seed * 1664525u + 1013904223u);
  }
  // Over many draws the weight-0 candidate never comes, the others do.
  int seen[5] = {};
  for (int i = 0; i < 400; ++i) ++seen[PickIndex(2, 3)];
  EXPECT_EQ(seen[3], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[4], seen[1]);
  EXPECT_EQ(seen[1] + seen[4], 400);
}

TEST_F(ScriptPickTest, SingleCandidateIsAlwaysPicked) {
  LoadScripts({{0, 0, 1}, {7, 1, 5}, {7, 2, 5}});
  for (uint32_t seed : {0u, 1u, 5000u, 0xFFFFFFFFu}) {
    state() = seed;
    EXPECT_EQ(PickIndex(7, 1), 1);
  }
}

// Only the first 50 matching headers in file order are weighed.
TEST_F(ScriptPickTest, PickWeighsTheFirstFiftyMatches) {
  std::vector<Pick> picks(1, Pick{0, 0, 1});
  picks.resize(51, Pick{3, 3, 1});      // candidates 1-50, weight 1
  picks.resize(61, Pick{3, 3, 30000});  // later matches that would win
  LoadScripts(picks);
  for (uint32_t seed = 0; seed < 200; ++seed) {
    state() = seed * 7919u;
    const int32_t index = PickIndex(3, 3);
    ASSERT_GE(index, 1);
    ASSERT_LE(index, 50);
  }
}

// No candidate: header 0, or header 1 when header 0 weighs 0, without a
// draw; a zero weight sum: header 0 after a draw.
TEST_F(ScriptPickTest, NoCandidateOrNoWeight) {
  LoadScripts({{1, 1, 4}, {2, 2, 0}, {2, 2, 0}});
  state() = 9;
  EXPECT_EQ(PickIndex(5, 5), 0);
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(PickIndex(2, 2), 0);
  EXPECT_EQ(state(), 9u * 1664525u + 1013904223u);

  LoadScripts({{1, 1, 0}, {1, 1, 4}});
  state() = 9;
  EXPECT_EQ(PickIndex(5, 5), 1);
  EXPECT_EQ(state(), 9u);
}

// Mended: where header 0 or 1 does not exist, the pick gives no header.
TEST_F(ScriptPickTest, NoHeaderToFallBackOn) {
  LoadScripts({});
  EXPECT_EQ(script_.GetScript(0, 0, -1), nullptr);
  LoadScripts({{1, 1, 0}});
  EXPECT_EQ(script_.GetScript(5, 5, -1), nullptr);
}

TEST_F(ScriptPickTest, IndexOfScript) {
  LoadScripts({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  EXPECT_EQ(script_.IndexOfScript(&script_.scripts[2]), 2);
  EXPECT_EQ(script_.IndexOfScript(&script_.scripts[0]), 0);
  EXPECT_EQ(script_.IndexOfScript(nullptr), -1);
  ScriptHeader elsewhere = script_.scripts[1];
  EXPECT_EQ(script_.IndexOfScript(&elsewhere), -1);
}

}  // namespace
