// The level script blob from arbitrary bytes, read plainly or from a decoded
// entry: a blob loads or is refused whole, and everything a loaded blob
// points at lies inside its allocation.
#include <cstdint>

#include "core/data_stream.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/level_script_writer.h"
#include "tools/lzma_entry_writer.h"
#include "world/scripts/level_script.h"

namespace {

// The seed has two records (one filled, one default), one row, one text, two scripts and one
// sequence, so every section that Walk checks is present.
const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::LevelScriptBlob blob;
    tools::BlobRecord record;
    record.id = 3;
    record.x = 100;
    record.params = {2, 5};
    record.links = {0};
    record.slots = {{2, 1, 2, 3}, {0, 4, 5, 6}};
    blob.records = {record, tools::BlobRecord{}};
    blob.valuesPerRow = 2;
    blob.rows = {{1, {2, 3}}};
    blob.texts = {{1, "text"}};
    blob.scripts = {{0, 2, 1, 1, {{4, {1, 2}}}}, {1, 3, 1, 1, {}}};
    tools::BlobSequence sequence;
    sequence.cast = {{1, 2, 0, 0}};
    sequence.mainTrack = {{1, 2, 3, 4, 5, {6}}};
    sequence.closingTrack = {{7, 8, 9, 10, 11, {}}};
    blob.sequences = {sequence};
    return tools::WriteLevelScriptBlob(blob);
  }();
  return seed;
}

// Traps on a negative count, or when a non-empty range of n elements starts before the allocation
// or ends past s.end. It then reads the last byte of each element, so a sanitizer reports any
// element that reaches beyond real memory. An empty range passes whatever p holds.
template <typename T>
void Touch(const CLevelScript& s, const T* p, int32_t n) {
  if (n < 0) __builtin_trap();
  const uint8_t* first = reinterpret_cast<const uint8_t*>(p);
  const uint8_t* last = reinterpret_cast<const uint8_t*>(p + n);
  if (n > 0 && (first < s.allocation || last > s.end)) __builtin_trap();
  for (int32_t i = 0; i < n; ++i) {
    volatile uint8_t b = reinterpret_cast<const volatile uint8_t*>(p + i)[sizeof(T) - 1];
    (void)b;
  }
}

// Checks every count-and-pointer pair in a loaded blob. It also runs the record lookups and
// counter resets with each record's own id and index.
void Walk(CLevelScript& s) {
  Touch(s, s.records, s.recordCount);
  for (int32_t i = 0; i < s.recordCount; ++i) {
    const LevelRecord& r = s.records[i];
    Touch(s, r.params, r.paramCount);
    Touch(s, r.links, r.linkCount);
    Touch(s, r.slots, r.slotCount);
    s.FindRecord(r.id);
    s.ResetRecordCounter(i, -1);
    s.ResetRecordCounter(i, 0);
  }
  for (int32_t i = 0; i < s.rowCount; ++i) Touch(s, s.rows[i].values, s.valuesPerRow);
  Touch(s, s.texts, s.textCount);
  Touch(s, s.scripts, s.scriptCount);
  for (int32_t i = 0; i < s.scriptCount; ++i) {
    const ScriptHeader& h = s.scripts[i];
    Touch(s, h.steps, h.stepCount);
    for (int32_t k = 0; k < h.stepCount; ++k) Touch(s, h.steps[k].args, h.steps[k].argCount);
    // Looking up a script by its own kind and sub-kind must return a script that IndexOfScript
    // finds in the table; a negative index traps.
    if (s.IndexOfScript(s.GetScript(h.kind, h.subKind, -1)) < 0) __builtin_trap();
  }
  for (int32_t i = 0; i < s.sequenceCount; ++i) {
    const SequenceRecord& q = s.sequences[i];
    Touch(s, q.cast, q.castCount);
    Touch(s, q.mainTrack, q.mainCount);
    Touch(s, q.closingTrack, q.closingCount);
    for (int32_t k = 0; k < q.mainCount; ++k) Touch(s, q.mainTrack[k].args, q.mainTrack[k].argCount);
    for (int32_t k = 0; k < q.closingCount; ++k) Touch(s, q.closingTrack[k].args, q.closingTrack[k].argCount);
  }
  // These lookups pass -1 and scriptCount as the last argument. They run even when the table is
  // empty.
  s.GetScript(0, 0, -1);
  s.GetScript(0, 0, s.scriptCount);
}

}  // namespace

KARVESSA_FUZZ_TARGET(level_script_fuzz) {
  const tools::Bytes blob = fuzz::MakeInput(data, size, Seed());
  // Bit 0x40 of the first byte selects the decoded path, where the blob is wrapped as an LZMA
  // entry and decoded before Load. The same byte's upper bits also set MakeInput's cut length.
  const bool decoded = size > 0 && (data[0] & 0x40);
  fuzz::WriteFile("blob.bin", decoded ? tools::EncodeLzmaEntry(blob) : blob);
  CDataStream* stream = CDataStream::Open("blob.bin", 0);
  if (stream == nullptr) return 0;
  // The whole file's size is passed, so the decode covers the single entry written above.
  if (decoded) (void)stream->DecodeEntry(stream->reader->size, 0, nullptr, true);
  // One script object serves the whole run, so it is freed at the end of every input.
  static CLevelScript* script = new CLevelScript();
  const int result = script->Load(stream);
  CDataStream::Close(&stream);
  // Load's result and the allocation must agree: a success with no allocation, or a failure that
  // still holds one, traps.
  if ((result == 0) != (script->allocation != nullptr)) __builtin_trap();
  if (result == 0) Walk(*script);
  script->Free();
  return 0;
}
