#include "world/scripts/level_script.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/alloc.h"
#include "core/data_stream.h"
#include "render/skeletal_reader.h"
#include "world/world_game.h"

namespace {

// Headers that a weighted pick weighs against each other.
constexpr int kMaxPickCandidates = 50;
// A count stored in a signed 16-bit field must stay positive there.
constexpr uint32_t kMaxItemCount = 0x7FFF;

// The blob's sixteen counts, as unsigned values.
struct BlobCounts {
  uint32_t records, params, links, slots;
  uint32_t rows, valuesPerRow, values;
  uint32_t texts, textBytes;
  uint32_t scripts, steps, stepArgs;
  uint32_t sequences, casts, tracks, trackArgs;
};

constexpr size_t Even(uint32_t n) {
  return (static_cast<size_t>(n) + 1) & ~size_t{1};
}

// Bytes the sections take in the stored form, which has 4-byte pointers and
// for which the blob's block size was worked out. A blob whose counts need
// more than its block size is not one the level data holds.
uint64_t StoredLayoutSize(const BlobCounts& c) {
  constexpr uint64_t kStoredRecord = 52, kStoredSlot = 20, kStoredPair = 8, kStoredHeader = 16;
  constexpr uint64_t kStoredStep = 8, kStoredSequence = 24, kStoredCast = 8, kStoredEntry = 20;
  return c.records * kStoredRecord + Even(c.params) * 2 + Even(c.links) * 2 + Even(c.slots) * kStoredSlot +
         c.rows * kStoredPair + Even(c.values) * 2 + c.texts * kStoredPair +
         ((uint64_t{c.textBytes} + 3) & ~uint64_t{3}) + c.scripts * kStoredHeader + c.steps * kStoredStep +
         Even(c.stepArgs) * 2 + c.sequences * kStoredSequence + c.casts * kStoredCast +
         c.tracks * kStoredEntry + Even(c.trackArgs) * 2;
}

// The fewest bytes that the items of the five sections take in the file:
// their tags and the fixed part of every record, row, text, script and
// sequence. Variable parts are checked as they are read.
uint64_t LeastFileSize(const BlobCounts& c) {
  return 5 * 2 + uint64_t{c.records} * 32 + uint64_t{c.rows} * 4 + uint64_t{c.texts} * 4 +
         uint64_t{c.scripts} * 10 + uint64_t{c.sequences} * 10;
}

// Bytes the stream still holds behind its position.
int64_t BytesLeft(const CDataStream* stream) {
  if (stream->decoded) {
    // A run of chunks goes on from entry to entry; its end is not known
    // here, and reads past it give zeros.
    if (CDataStream::Shared().chunkMode) return std::numeric_limits<int64_t>::max();
    return int64_t{stream->decodedBytes} - stream->bufferOffset;
  }
  if (stream->reader == nullptr) return 0;
  return int64_t{stream->reader->size} - stream->reader->Tell();
}

// A two-byte section tag.
bool Tag(EntryReader& in, char a, char b) {
  const int8_t first = in.S8();
  const int8_t second = in.S8();
  return !in.Bad() && first == static_cast<int8_t>(a) && second == static_cast<int8_t>(b);
}

// Hands out consecutive items of one pool; a claim beyond the pool's total
// (or a count too large for its signed 16-bit field) is refused.
template <typename T>
class PoolCursor {
 public:
  PoolCursor(T* base, uint32_t total) : base_(base), total_(total) {}
  T* Claim(uint32_t n) {
    if (n > kMaxItemCount || n > total_ - used_) return nullptr;
    T* first = base_ + used_;
    used_ += n;
    return first;
  }

 private:
  T* base_;
  uint32_t total_;
  uint32_t used_ = 0;
};

// n 16-bit values into a claimed pool run.
bool ReadValues(EntryReader& in, int16_t* out, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) out[i] = in.S16();
  return !in.Bad();
}

// Places the parts of the allocation one after another, each on an 8-byte
// boundary so that every part can hold pointers.
class Layout {
 public:
  size_t Place(size_t bytes) {
    const size_t at = size_;
    size_ += (bytes + 7) & ~size_t{7};
    return at;
  }
  size_t size() const { return size_; }

 private:
  size_t size_ = 0;
};

// The "wp" section: the records, their parameters, links and slots. A
// record's counter starts at its first parameter (0 without parameters), and
// its slots are made absolute.
bool ReadRecords(EntryReader& in, const BlobCounts& c, CLevelScript& s) {
  if (!Tag(in, 'w', 'p')) return false;
  PoolCursor<int16_t> params(s.paramPool, c.params);
  PoolCursor<int16_t> links(s.linkPool, c.links);
  PoolCursor<RecordSlot> slots(s.slotPool, c.slots);
  for (uint32_t i = 0; i < c.records; ++i) {
    LevelRecord& r = s.records[i];
    r.id = in.S16();
    r.script = in.S16();
    r.type = in.S16();
    r.x = static_cast<int32_t>(in.U32());
    r.y = static_cast<int32_t>(in.U32());
    r.z = static_cast<int32_t>(in.U32());
    r.flags = in.U16();
    r.shape = in.S16();
    r.extent1 = in.S16();
    r.extent2 = in.S16();
    const uint32_t paramCount = in.U16();
    r.params = params.Claim(paramCount);
    if (r.params == nullptr || !ReadValues(in, r.params, paramCount)) return false;
    r.paramCount = static_cast<int16_t>(paramCount);
    r.counter = paramCount > 0 ? r.params[0] : 0;
    const uint32_t linkCount = in.U16();
    r.links = links.Claim(linkCount);
    if (r.links == nullptr || !ReadValues(in, r.links, linkCount)) return false;
    r.linkCount = static_cast<int16_t>(linkCount);
    const uint32_t slotCount = in.U16();
    r.slots = slots.Claim(slotCount);
    if (r.slots == nullptr) return false;
    r.slotCount = static_cast<int16_t>(slotCount);
    for (uint32_t k = 0; k < slotCount; ++k) {
      RecordSlot& slot = r.slots[k];
      slot.flags = static_cast<uint16_t>(in.U16());
      slot.x = static_cast<int32_t>(in.U32()) + r.x;
      slot.y = static_cast<int32_t>(in.U32()) + r.y;
      slot.third = static_cast<int32_t>(in.U32());
    }
    if (!!in.Bad()) return false;
  }
  s.recordCount = static_cast<int32_t>(c.records);
  return true;
}

// The "ca" section: rows of a fixed number of values.
bool ReadRows(EntryReader& in, const BlobCounts& c, CLevelScript& s) {
  if (!Tag(in, 'c', 'a')) return false;
  PoolCursor<int16_t> values(s.valuePool, c.values);
  for (uint32_t i = 0; i < c.rows; ++i) {
    ScriptValueRow& row = s.rows[i];
    row.id = in.U16();
    in.U16();
    row.values = values.Claim(c.valuesPerRow);
    if (row.values == nullptr || !ReadValues(in, row.values, c.valuesPerRow)) return false;
  }
  s.rowCount = static_cast<int32_t>(c.rows);
  s.valuesPerRow = static_cast<int32_t>(c.valuesPerRow);
  return true;
}

// The "tx" section: texts without terminators.
bool ReadTexts(EntryReader& in, const BlobCounts& c, CLevelScript& s) {
  if (!Tag(in, 't', 'x')) return false;
  PoolCursor<char> bytes(s.textBytes, c.textBytes);
  for (uint32_t i = 0; i < c.texts; ++i) {
    ScriptText& text = s.texts[i];
    text.id = in.U16();
    const uint32_t length = in.U16();
    char* at = bytes.Claim(length);
    if (at == nullptr || !in.Need(length)) return false;
    for (uint32_t k = 0; k < length; ++k) at[k] = static_cast<char>(in.S8());
    text.bytes = at;
  }
  s.textCount = static_cast<int32_t>(c.texts);
  return true;
}

// The "sc" section: the scripts and their steps.
bool ReadScripts(EntryReader& in, const BlobCounts& c, CLevelScript& s) {
  if (!Tag(in, 's', 'c')) return false;
  PoolCursor<ScriptStep> steps(s.stepPool, c.steps);
  PoolCursor<int16_t> args(s.argPool, c.stepArgs);
  for (uint32_t i = 0; i < c.scripts; ++i) {
    ScriptHeader& h = s.scripts[i];
    h.id = in.S16();
    h.weight = in.S16();
    h.kind = in.S16();
    h.subKind = in.S16();
    const uint32_t stepCount = in.U16();
    h.steps = steps.Claim(stepCount);
    if (h.steps == nullptr || !!in.Bad()) return false;
    h.stepCount = static_cast<int16_t>(stepCount);
    for (uint32_t k = 0; k < stepCount; ++k) {
      ScriptStep& step = h.steps[k];
      step.opcode = in.S16();
      const uint32_t argCount = in.U16();
      step.args = args.Claim(argCount);
      if (step.args == nullptr || !ReadValues(in, step.args, argCount)) return false;
      step.argCount = static_cast<int16_t>(argCount);
    }
  }
  s.scriptCount = static_cast<int32_t>(c.scripts);
  return true;
}

bool ReadTrackEntries(EntryReader& in, SequenceEntry* entries, uint32_t count, PoolCursor<int16_t>& args) {
  for (uint32_t k = 0; k < count; ++k) {
    SequenceEntry& e = entries[k];
    e.action = in.S16();
    e.lane = static_cast<uint8_t>(in.U16());
    e.entryId = in.S16();
    e.startAfter = in.S16();
    e.duration = in.S16();
    const uint32_t argCount = in.U16();
    e.args = args.Claim(argCount);
    if (e.args == nullptr || !ReadValues(in, e.args, argCount)) return false;
    e.argCount = static_cast<int16_t>(argCount);
  }
  return true;
}

// The "cs" section: the sequences, their casts and their two tracks, whose
// entries lie one after the other in one pool.
bool ReadSequences(EntryReader& in, const BlobCounts& c, CLevelScript& s) {
  if (!Tag(in, 'c', 's')) return false;
  PoolCursor<CastEntry> casts(s.castPool, c.casts);
  PoolCursor<SequenceEntry> tracks(s.trackPool, c.tracks);
  PoolCursor<int16_t> args(s.trackArgPool, c.trackArgs);
  for (uint32_t i = 0; i < c.sequences; ++i) {
    SequenceRecord& q = s.sequences[i];
    q.reserved1 = static_cast<uint16_t>(in.U16());
    q.reserved2 = static_cast<uint16_t>(in.U16());
    const uint32_t castCount = in.U16();
    const uint32_t mainCount = in.U16();
    const uint32_t closingCount = in.U16();
    q.cast = casts.Claim(castCount);
    q.mainTrack = tracks.Claim(mainCount);
    q.closingTrack = tracks.Claim(closingCount);
    if (q.cast == nullptr || q.mainTrack == nullptr || q.closingTrack == nullptr || !!in.Bad()) return false;
    q.castCount = static_cast<int16_t>(castCount);
    q.mainCount = static_cast<int16_t>(mainCount);
    q.closingCount = static_cast<int16_t>(closingCount);
    for (uint32_t k = 0; k < castCount; ++k) {
      q.cast[k].castId = in.S16();
      q.cast[k].objectList = in.S16();
      q.cast[k].recordIndex = in.S16();
      q.cast[k].slot = in.S16();
    }
    if (!ReadTrackEntries(in, q.mainTrack, mainCount, args) ||
        !ReadTrackEntries(in, q.closingTrack, closingCount, args)) {
      return false;
    }
  }
  s.sequenceCount = static_cast<int32_t>(c.sequences);
  return !in.Bad();
}

}  // namespace

CLevelScript::~CLevelScript() {
  Free();
}

void CLevelScript::Free() {
  GameFree(allocation);
  allocation = end = nullptr;
  records = nullptr;
  paramPool = linkPool = valuePool = argPool = trackArgPool = nullptr;
  slotPool = nullptr;
  rows = nullptr;
  texts = nullptr;
  textBytes = nullptr;
  scripts = nullptr;
  stepPool = nullptr;
  sequences = nullptr;
  castPool = nullptr;
  trackPool = nullptr;
  recordCount = rowCount = valuesPerRow = textCount = scriptCount = sequenceCount = 0;
}

int CLevelScript::Load(CDataStream* stream) {
  Free();
  if (stream == nullptr) return -1;
  // Every read is counted against the bytes the stream holds.
  const int64_t left = BytesLeft(stream);
  EntryReader in(stream, static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX)));
  if (!Tag(in, 'b', 'e')) return -1;
  // The stored block size counts 4-byte pointers; the sections are laid out
  // from the counts and the size serves only as a check of them.
  const uint32_t blockSize = in.U32();
  for (int i = 0; i < 5; ++i) in.U32();
  BlobCounts c;
  uint32_t* const fields[] = {&c.records,   &c.params, &c.links,     &c.slots,    &c.rows,  &c.valuesPerRow,
                              &c.values,    &c.texts,  &c.textBytes, &c.scripts,  &c.steps, &c.stepArgs,
                              &c.sequences, &c.casts,  &c.tracks,    &c.trackArgs};
  for (uint32_t* field : fields) *field = in.U16();
  if (!!in.Bad() || StoredLayoutSize(c) > blockSize) return -1;
  if (uint64_t{c.rows} * c.valuesPerRow > c.values) return -1;
  if (LeastFileSize(c) > static_cast<uint64_t>(in.Left())) return -1;

  Layout layout;
  const size_t atRecords = layout.Place(c.records * sizeof(LevelRecord));
  const size_t atParams = layout.Place(Even(c.params) * sizeof(int16_t));
  const size_t atLinks = layout.Place(Even(c.links) * sizeof(int16_t));
  const size_t atSlots = layout.Place(Even(c.slots) * sizeof(RecordSlot));
  const size_t atRows = layout.Place(c.rows * sizeof(ScriptValueRow));
  const size_t atValues = layout.Place(Even(c.values) * sizeof(int16_t));
  const size_t atTexts = layout.Place(c.texts * sizeof(ScriptText));
  const size_t atTextBytes = layout.Place(c.textBytes);
  const size_t atScripts = layout.Place(c.scripts * sizeof(ScriptHeader));
  const size_t atSteps = layout.Place(c.steps * sizeof(ScriptStep));
  const size_t atStepArgs = layout.Place(Even(c.stepArgs) * sizeof(int16_t));
  const size_t atSequences = layout.Place(c.sequences * sizeof(SequenceRecord));
  const size_t atCasts = layout.Place(c.casts * sizeof(CastEntry));
  const size_t atTracks = layout.Place(c.tracks * sizeof(SequenceEntry));
  const size_t atTrackArgs = layout.Place(Even(c.trackArgs) * sizeof(int16_t));

  allocation = static_cast<uint8_t*>(GameAlloc(layout.size()));
  if (allocation == nullptr) return -1;
  uint8_t* const base = allocation;
  end = base + layout.size();
  records = reinterpret_cast<LevelRecord*>(base + atRecords);
  paramPool = reinterpret_cast<int16_t*>(base + atParams);
  linkPool = reinterpret_cast<int16_t*>(base + atLinks);
  slotPool = reinterpret_cast<RecordSlot*>(base + atSlots);
  rows = reinterpret_cast<ScriptValueRow*>(base + atRows);
  valuePool = reinterpret_cast<int16_t*>(base + atValues);
  texts = reinterpret_cast<ScriptText*>(base + atTexts);
  textBytes = reinterpret_cast<char*>(base + atTextBytes);
  scripts = reinterpret_cast<ScriptHeader*>(base + atScripts);
  stepPool = reinterpret_cast<ScriptStep*>(base + atSteps);
  argPool = reinterpret_cast<int16_t*>(base + atStepArgs);
  sequences = reinterpret_cast<SequenceRecord*>(base + atSequences);
  castPool = reinterpret_cast<CastEntry*>(base + atCasts);
  trackPool = reinterpret_cast<SequenceEntry*>(base + atTracks);
  trackArgPool = reinterpret_cast<int16_t*>(base + atTrackArgs);

  if (!ReadRecords(in, c, *this) || !ReadRows(in, c, *this) || !ReadTexts(in, c, *this) ||
      !ReadScripts(in, c, *this) || !ReadSequences(in, c, *this)) {
    // Nothing of a refused blob is kept.
    Free();
    return -1;
  }
  return 0;
}

LevelRecord* CLevelScript::FindRecord(int32_t id) {
  const int16_t wanted = static_cast<int16_t>(id);
  for (int32_t i = 0; i < recordCount; ++i) {
    if (records[i].id == wanted) return &records[i];
  }
  return nullptr;
}

ScriptHeader* CLevelScript::GetScript(int32_t kind, int32_t subKind, int32_t index) {
  if (index >= 0) return index < scriptCount ? &scripts[index] : nullptr;

  ScriptHeader* candidates[kMaxPickCandidates];
  int count = 0;
  int32_t total = 0;
  for (int32_t i = 0; i < scriptCount && count < kMaxPickCandidates; ++i) {
    if (scripts[i].kind == kind && scripts[i].subKind == subKind) {
      candidates[count++] = &scripts[i];
      total += scripts[i].weight;
    }
  }
  if (count == 0) return GetScript(kind, subKind, scriptCount > 0 && scripts[0].weight == 0 ? 1 : 0);

  // The game's generator advances once; Random over 0..65535 yields its
  // value unchanged.
  const int32_t value = RunningWorldGame() != nullptr ? RunningWorldGame()->Random(0, 0xFFFF) : 0;
  if (total <= 0) return GetScript(kind, subKind, 0);
  const int32_t pick = value % total;
  int32_t running = 0;
  for (int i = 0; i < count; ++i) {
    const int32_t weight = candidates[i]->weight;
    if (running <= pick && pick < running + weight) return candidates[i];
    running += weight;
  }
  // Not reached: with a positive total some candidate holds the pick.
  return GetScript(kind, subKind, 0);
}

int32_t CLevelScript::IndexOfScript(const ScriptHeader* header) const {
  for (int32_t i = 0; i < scriptCount; ++i) {
    if (&scripts[i] == header) return i;
  }
  return -1;
}

void CLevelScript::ResetRecordCounter(int32_t recordIndex, int32_t slot) {
  if (recordIndex < 0 || recordIndex >= recordCount) return;
  LevelRecord& r = records[recordIndex];
  const int16_t value = static_cast<int16_t>(r.paramCount > 0 ? r.params[0] * 2 : 0);
  if (slot < 0) {
    r.counter = value;
    for (int32_t k = 0; k < r.slotCount; ++k) r.slots[k].counter = value;
  } else if (slot < r.slotCount) {
    r.slots[slot].counter = value;
  }
}
