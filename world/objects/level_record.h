// The placed records of a level (objects, markers, zones and waypoints) as
// the level script database holds them. The placed objects read and change
// them in place: waypoint reservations, counters, the object index.
#pragma once

#include <cstdint>

// One placement slot of a record; x and y are absolute once loaded.
struct RecordSlot {
  int32_t x;
  int32_t y;
  int32_t third;      // as read; placed objects take the record's z
  uint16_t flags;     // 2 occupied by an actor, 4 the actor spawns with 0x1000
  uint16_t occupant;  // index of the actor in the actor list
  int16_t counter;    // run time, kept by the AI controllers
  uint16_t spare;
};
static_assert(sizeof(RecordSlot) == 20, "a slot keeps its 20-byte form");

// Record flag bits shared by several kinds of objects.
constexpr uint32_t kRecordDisabled = 1;         // no trigger test, no path use, no spawning
constexpr uint32_t kRecordStartScript = 2;      // a trigger area runs its script at level start
constexpr uint32_t kRecordCountedTrigger = 64;  // re-enabling reloads counter from parameter 0
// A waypoint without slots that an object has reserved (its occupant is in
// propIndex, 0xFFFF none).
constexpr uint32_t kRecordOccupied = 2;
// Slot flag: reserved by an object (its occupant is the slot's occupant).
constexpr uint16_t kSlotOccupied = 2;
constexpr uint16_t kNoOccupant = 0xFFFF;

// Record types that the level's mechanisms look for.
constexpr int16_t kRecordPropPlace = 8;
constexpr int16_t kRecordMovingPlatform = 31;

// One placed object or marker of the level.
struct LevelRecord {
  int16_t id;
  int32_t x, y, z;  // level units; z is height
  int16_t script;   // index of the record's script
  int16_t type;     // LevelRecordType
  int16_t linkCount;
  int16_t slotCount;
  int16_t paramCount;
  int16_t shape;    // zone shape: 1 circle, 2 box
  int16_t extent1;  // circle radius, or half the box along x
  int16_t extent2;  // half the box along y, and a box's height tolerance
  uint32_t flags;   // the file's 16 bits below; bits 16-31 are run time
  int16_t* params;
  int16_t* links;  // indices of other records
  RecordSlot* slots;
  int16_t propIndex;  // set by the object factory
  int16_t counter;    // trigger countdown: parameter 0 at load
};

// Parameter i of a record, 0 past its parameters.
inline int32_t RecordParam(const LevelRecord& record, int32_t i) {
  return record.params != nullptr && i < record.paramCount ? record.params[i] : 0;
}
