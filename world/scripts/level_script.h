// The level script database: the level's "be" blob (placed records, value
// rows, texts, scripts and scripted sequences) read into one allocation and
// kept for the life of the level. Records and scripts are read and changed in
// place by the objects, the interpreter and the sequencer.
#pragma once

#include <cstdint>

#include "world/objects/level_record.h"
#include "world/objects/script_header.h"

class CDataStream;

// One entry of a sequence's main or closing track.
struct SequenceEntry {
  uint8_t state;   // run time
  uint8_t lane;    // low byte of the file's lane word
  uint16_t frame;  // run time
  int16_t action;
  int16_t argCount;
  int16_t entryId;
  int16_t startAfter;
  int16_t duration;
  int16_t* args;
};

struct CastEntry {
  int16_t castId;
  int16_t objectList;
  int16_t recordIndex;
  int16_t slot;
};

struct SequenceRecord {
  SequenceEntry* mainTrack;
  SequenceEntry* closingTrack;  // straight after the main track
  uint16_t reserved1;
  uint16_t reserved2;
  int16_t mainCount;
  int16_t closingCount;
  int16_t castCount;
  CastEntry* cast;
};

// A row of the value table; nothing reads it after loading.
struct ScriptValueRow {
  int32_t id;
  int16_t* values;
};

// A text of the text table (no terminator); nothing reads it after loading.
struct ScriptText {
  int32_t id;
  const char* bytes;
};

class CLevelScript {
 public:
  CLevelScript() = default;
  virtual ~CLevelScript();
  CLevelScript(const CLevelScript&) = delete;
  CLevelScript& operator=(const CLevelScript&) = delete;

  // Reads the blob at the stream's position: 0, or -1 (bad tag, a count that
  // does not fit the bytes or the pools, no memory). A failed load keeps
  // nothing.
  int Load(CDataStream* stream);
  void Free();

  // The first record with this id, or null.
  LevelRecord* FindRecord(int32_t id);
  // index >= 0: that header (null past the end); index < 0: a weighted pick
  // among the headers of this kind and sub-kind (advances the game's random
  // numbers).
  ScriptHeader* GetScript(int32_t kind, int32_t subKind, int32_t index);
  // The index of the header at this address, or -1.
  int32_t IndexOfScript(const ScriptHeader* header) const;
  // Reloads a counter with twice parameter 0: the record's and every slot's
  // when slot is negative, else only that slot's.
  void ResetRecordCounter(int32_t recordIndex, int32_t slot);

  // Everything below points into `allocation`.
  LevelRecord* records = nullptr;
  int16_t* paramPool = nullptr;
  int16_t* linkPool = nullptr;
  RecordSlot* slotPool = nullptr;
  int32_t recordCount = 0;
  int32_t rowCount = 0;
  int32_t valuesPerRow = 0;
  ScriptValueRow* rows = nullptr;
  int16_t* valuePool = nullptr;
  int32_t textCount = 0;
  char* textBytes = nullptr;
  ScriptText* texts = nullptr;
  int32_t scriptCount = 0;
  ScriptStep* stepPool = nullptr;
  int16_t* argPool = nullptr;
  ScriptHeader* scripts = nullptr;
  int32_t sequenceCount = 0;
  CastEntry* castPool = nullptr;
  SequenceEntry* trackPool = nullptr;
  int16_t* trackArgPool = nullptr;
  SequenceRecord* sequences = nullptr;
  uint8_t* end = nullptr;         // end of the laid-out sections
  uint8_t* allocation = nullptr;  // owned; null while nothing is loaded
};
