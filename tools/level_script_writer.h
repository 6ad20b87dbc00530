// Writes the level script blob ("be"): a header of sixteen counts, then the
// sections "wp" (records), "ca" (value rows), "tx" (texts), "sc" (scripts)
// and "cs" (sequences), all little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

struct BlobSlot {
  uint16_t flags = 0;
  int32_t x = 0, y = 0, third = 0;  // relative to the record
};

struct BlobRecord {
  uint16_t id = 0;
  uint16_t script = 0xFFFF;
  uint16_t type = 0;
  int32_t x = 0, y = 0, z = 0;
  uint16_t flags = 0;
  uint16_t shape = 0, extent1 = 0, extent2 = 0;
  std::vector<uint16_t> params;
  std::vector<uint16_t> links;
  std::vector<BlobSlot> slots;
};

struct BlobRow {
  uint16_t id = 0;
  std::vector<uint16_t> values;  // as many as the blob's values per row
};

struct BlobText {
  uint16_t id = 0;
  std::string text;
};

// A step's arguments are 16-bit words; the ops that take a signed one read
// the word back as a signed number, so a negative argument is written as
// its two's complement: Neg(-1) is 0xFFFF, Neg(-300) is 0xFED4.
constexpr uint16_t Neg(int v) {
  return static_cast<uint16_t>(v);
}

struct BlobStep {
  uint16_t opcode = 0;
  std::vector<uint16_t> args;
};

struct BlobScript {
  uint16_t id = 0;
  uint16_t weight = 0;
  uint16_t kind = 0;
  uint16_t subKind = 0;
  std::vector<BlobStep> steps;
};

struct BlobCast {
  uint16_t castId = 0, objectList = 0, recordIndex = 0, slot = 0;
};

struct BlobTrackEntry {
  uint16_t action = 0, lane = 0, entryId = 0, startAfter = 0, duration = 0;
  std::vector<uint16_t> args;
};

struct BlobSequence {
  uint16_t reserved1 = 0, reserved2 = 0;
  std::vector<BlobCast> cast;
  std::vector<BlobTrackEntry> mainTrack;
  std::vector<BlobTrackEntry> closingTrack;
};

struct LevelScriptBlob {
  std::vector<BlobRecord> records;
  uint16_t valuesPerRow = 0;
  std::vector<BlobRow> rows;
  std::vector<BlobText> texts;
  std::vector<BlobScript> scripts;
  std::vector<BlobSequence> sequences;
  // The stored block size; by default the size of the sections laid out with
  // 4-byte pointers.
  std::optional<uint32_t> blockSize;
};

// Header fields after the tag, the block size and five reserved words: the
// sixteen u16 counts start here, in this order.
constexpr size_t kBlobCountsOffset = 26;
enum BlobCount : int {
  BLOB_RECORDS,
  BLOB_PARAMS,
  BLOB_LINKS,
  BLOB_SLOTS,
  BLOB_ROWS,
  BLOB_VALUES_PER_ROW,
  BLOB_VALUES,
  BLOB_TEXTS,
  BLOB_TEXT_BYTES,
  BLOB_SCRIPTS,
  BLOB_STEPS,
  BLOB_STEP_ARGS,
  BLOB_SEQUENCES,
  BLOB_CASTS,
  BLOB_TRACK_ENTRIES,
  BLOB_TRACK_ARGS,
  BLOB_COUNT_FIELDS
};

// The counts the blob's contents give.
std::array<uint16_t, BLOB_COUNT_FIELDS> LevelScriptCounts(const LevelScriptBlob& blob);
// The sections' size in their 4-byte-pointer form.
uint32_t LevelScriptBlockSize(const LevelScriptBlob& blob);

// The blob; sectionOffsets, when given, receives where each section's tag
// lies ("wp", "ca", "tx", "sc", "cs").
Bytes WriteLevelScriptBlob(const LevelScriptBlob& blob, std::array<size_t, 5>* sectionOffsets = nullptr);

// Overwrites count field `field` of a written blob.
void SetBlobCount(Bytes& blob, BlobCount field, uint16_t value);

}  // namespace tools
