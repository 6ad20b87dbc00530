/*
 * Lays out the level script blob: a header with the tag, a block size, five zero words and sixteen
 * counts, followed by the five tagged sections. LevelScriptCounts derives the counts from the
 * blob's vectors, and LevelScriptBlockSize turns them into the stored block size, a padded layout
 * size that differs from the number of bytes written. WriteLevelScriptBlob emits the header and
 * then the sections in a fixed order. SetBlobCount patches one count in bytes that have already
 * been written.
 */
#include "tools/level_script_writer.h"

namespace tools {

namespace {

// Rounds up to even: 5 becomes 6, while 4 stays 4.
uint32_t EvenCount(uint32_t n) {
  return n + (n & 1);
}

// A u16 count followed by each value; the count is cut to 16 bits.
void PutValues(Bytes& out, const std::vector<uint16_t>& values) {
  PutU16(out, static_cast<uint32_t>(values.size()));
  for (uint16_t v : values) PutU16(out, v);
}

// Writes only the first two characters, with no terminator.
void PutTag(Bytes& out, const char* tag) {
  PutU8(out, static_cast<uint8_t>(tag[0]));
  PutU8(out, static_cast<uint8_t>(tag[1]));
}

void PutTrackEntry(Bytes& out, const BlobTrackEntry& e) {
  PutU16(out, e.action);
  PutU16(out, e.lane);
  PutU16(out, e.entryId);
  PutU16(out, e.startAfter);
  PutU16(out, e.duration);
  PutValues(out, e.args);
}

}  // namespace

std::array<uint16_t, BLOB_COUNT_FIELDS> LevelScriptCounts(const LevelScriptBlob& blob) {
  // Sums in 32 bits and truncates each count to 16 bits only at the end, so a total above 65535
  // wraps.
  std::array<uint32_t, BLOB_COUNT_FIELDS> n{};
  n[BLOB_RECORDS] = static_cast<uint32_t>(blob.records.size());
  for (const BlobRecord& r : blob.records) {
    n[BLOB_PARAMS] += static_cast<uint32_t>(r.params.size());
    n[BLOB_LINKS] += static_cast<uint32_t>(r.links.size());
    n[BLOB_SLOTS] += static_cast<uint32_t>(r.slots.size());
  }
  n[BLOB_ROWS] = static_cast<uint32_t>(blob.rows.size());
  n[BLOB_VALUES_PER_ROW] = blob.valuesPerRow;
  // Taken from rows times valuesPerRow rather than from each row's own vector, so every row must
  // hold exactly valuesPerRow values for the count to match the bytes written.
  n[BLOB_VALUES] = n[BLOB_ROWS] * blob.valuesPerRow;
  n[BLOB_TEXTS] = static_cast<uint32_t>(blob.texts.size());
  for (const BlobText& t : blob.texts) n[BLOB_TEXT_BYTES] += static_cast<uint32_t>(t.text.size());
  n[BLOB_SCRIPTS] = static_cast<uint32_t>(blob.scripts.size());
  for (const BlobScript& s : blob.scripts) {
    n[BLOB_STEPS] += static_cast<uint32_t>(s.steps.size());
    for (const BlobStep& step : s.steps) n[BLOB_STEP_ARGS] += static_cast<uint32_t>(step.args.size());
  }
  n[BLOB_SEQUENCES] = static_cast<uint32_t>(blob.sequences.size());
  for (const BlobSequence& q : blob.sequences) {
    n[BLOB_CASTS] += static_cast<uint32_t>(q.cast.size());
    // Both tracks of a sequence add to the same entry and argument totals.
    for (const auto* track : {&q.mainTrack, &q.closingTrack}) {
      n[BLOB_TRACK_ENTRIES] += static_cast<uint32_t>(track->size());
      for (const BlobTrackEntry& e : *track) n[BLOB_TRACK_ARGS] += static_cast<uint32_t>(e.args.size());
    }
  }
  std::array<uint16_t, BLOB_COUNT_FIELDS> out{};
  for (int i = 0; i < BLOB_COUNT_FIELDS; ++i) out[i] = static_cast<uint16_t>(n[i]);
  return out;
}

// Records 52 bytes, slots 20, row and text pairs 8, script headers 16, steps
// 8, sequences 24, cast entries 8, track entries 20; pools of 16-bit values
// and of slots hold an even number, text bytes a multiple of 4.
uint32_t LevelScriptBlockSize(const LevelScriptBlob& blob) {
  const auto n = LevelScriptCounts(blob);
  // For 2 records with 3 params in all: 2 * 52 = 104, plus EvenCount(3) * 2 = 8, gives 112 so far.
  uint32_t size = n[BLOB_RECORDS] * 52u;
  size += EvenCount(n[BLOB_PARAMS]) * 2u + EvenCount(n[BLOB_LINKS]) * 2u + EvenCount(n[BLOB_SLOTS]) * 20u;
  size += n[BLOB_ROWS] * 8u + EvenCount(n[BLOB_VALUES]) * 2u;
  // Rounding up to a multiple of 4: 5 text bytes take 8.
  size += n[BLOB_TEXTS] * 8u + ((n[BLOB_TEXT_BYTES] + 3u) & ~3u);
  size += n[BLOB_SCRIPTS] * 16u + n[BLOB_STEPS] * 8u + EvenCount(n[BLOB_STEP_ARGS]) * 2u;
  size += n[BLOB_SEQUENCES] * 24u + n[BLOB_CASTS] * 8u + n[BLOB_TRACK_ENTRIES] * 20u;
  size += EvenCount(n[BLOB_TRACK_ARGS]) * 2u;
  return size;
}

Bytes WriteLevelScriptBlob(const LevelScriptBlob& blob, std::array<size_t, 5>* sectionOffsets) {
  std::array<size_t, 5> at{};
  Bytes out;
  PutTag(out, "be");
  // With no stored size, the computed one is written; the tag, size and five zero words end at
  // kBlobCountsOffset (2 + 4 + 20 = 26), and the sixteen counts follow.
  PutU32(out, blob.blockSize.value_or(LevelScriptBlockSize(blob)));
  for (int i = 0; i < 5; ++i) PutU32(out, 0);
  for (uint16_t count : LevelScriptCounts(blob)) PutU16(out, count);

  // Each at[] entry records where that section's tag starts in the output.
  at[0] = out.size();
  PutTag(out, "wp");
  for (const BlobRecord& r : blob.records) {
    PutU16(out, r.id);
    PutU16(out, r.script);
    PutU16(out, r.type);
    // Signed coordinates are stored as their 32-bit two's complement.
    PutU32(out, static_cast<uint32_t>(r.x));
    PutU32(out, static_cast<uint32_t>(r.y));
    PutU32(out, static_cast<uint32_t>(r.z));
    PutU16(out, r.flags);
    PutU16(out, r.shape);
    PutU16(out, r.extent1);
    PutU16(out, r.extent2);
    PutValues(out, r.params);
    PutValues(out, r.links);
    PutU16(out, static_cast<uint32_t>(r.slots.size()));
    for (const BlobSlot& s : r.slots) {
      PutU16(out, s.flags);
      PutU32(out, static_cast<uint32_t>(s.x));
      PutU32(out, static_cast<uint32_t>(s.y));
      PutU32(out, static_cast<uint32_t>(s.third));
    }
  }

  at[1] = out.size();
  PutTag(out, "ca");
  for (const BlobRow& row : blob.rows) {
    PutU16(out, row.id);
    // A zero word follows each row id; the values then follow with no count of their own, so their
    // number comes only from valuesPerRow.
    PutU16(out, 0);
    for (uint16_t v : row.values) PutU16(out, v);
  }

  at[2] = out.size();
  PutTag(out, "tx");
  for (const BlobText& t : blob.texts) {
    PutU16(out, t.id);
    // A u16 length, then the raw bytes with no terminator.
    PutU16(out, static_cast<uint32_t>(t.text.size()));
    out.insert(out.end(), t.text.begin(), t.text.end());
  }

  at[3] = out.size();
  PutTag(out, "sc");
  for (const BlobScript& s : blob.scripts) {
    PutU16(out, s.id);
    PutU16(out, s.weight);
    PutU16(out, s.kind);
    PutU16(out, s.subKind);
    PutU16(out, static_cast<uint32_t>(s.steps.size()));
    for (const BlobStep& step : s.steps) {
      PutU16(out, step.opcode);
      PutValues(out, step.args);
    }
  }

  at[4] = out.size();
  PutTag(out, "cs");
  for (const BlobSequence& q : blob.sequences) {
    PutU16(out, q.reserved1);
    PutU16(out, q.reserved2);
    // All three counts come before the cast entries, and then the main and closing tracks follow
    // back to back.
    PutU16(out, static_cast<uint32_t>(q.cast.size()));
    PutU16(out, static_cast<uint32_t>(q.mainTrack.size()));
    PutU16(out, static_cast<uint32_t>(q.closingTrack.size()));
    for (const BlobCast& c : q.cast) {
      PutU16(out, c.castId);
      PutU16(out, c.objectList);
      PutU16(out, c.recordIndex);
      PutU16(out, c.slot);
    }
    for (const BlobTrackEntry& e : q.mainTrack) PutTrackEntry(out, e);
    for (const BlobTrackEntry& e : q.closingTrack) PutTrackEntry(out, e);
  }
  if (sectionOffsets != nullptr) *sectionOffsets = at;
  return out;
}

void SetBlobCount(Bytes& blob, BlobCount field, uint16_t value) {
  // Counts are little-endian u16 at 26 + 2 * field: BLOB_TEXTS (7) lies at bytes 40 and 41. A blob
  // too short for that field is left unchanged.
  const size_t at = kBlobCountsOffset + 2 * static_cast<size_t>(field);
  if (at + 2 > blob.size()) return;
  blob[at] = static_cast<uint8_t>(value);
  blob[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace tools
