// The timeline and the path movers: a cursor that walks a chain of level
// records, waiting at each, and the objects that travel from record to record
// along the records' first links, one leg per record.
#pragma once

#include <cstdint>

class CGameObject;
struct LevelRecord;

// The timeline's cursor.
struct TimelineCursor {
  LevelRecord* record = nullptr;
  int32_t duration = 0;  // updates to stay at the record
  int32_t counter = 0;   // updates spent there
};

// One node of the ring of movers (circular, doubly linked).
struct PathMover {
  LevelRecord* record = nullptr;  // where the leg starts
  CGameObject* object = nullptr;
  int32_t duration = 0;  // updates the leg takes
  int32_t counter = 0;
  PathMover* prev = nullptr;
  PathMover* next = nullptr;
};

// Updates a leg that starts at the record takes, by the record's type.
int32_t LegDuration(const LevelRecord& record);
