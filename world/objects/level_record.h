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

// The record types (a record's `type`): what the level set-up makes of a
// record, or who reads it. Types 5, 25 and 28 make nothing.
enum LevelRecordType : int16_t {
  REC_BOSS_T0 = 0,       // the duellist boss, one per spawning slot
  REC_TARGET_POINT = 1,  // a point an enemy faces as it is placed; a boss's linked points
  // The humanoid enemies, one per spawning slot; the type picks the set-up.
  REC_ENEMY = 2,
  REC_ENEMY_WOMAN = 3,
  REC_SCRIPT_ZONE = 4,  // start scripts, trigger areas, death zones
  REC_HERO_START = 6,
  REC_ACTOR_RESERVE = 7,  // parameter 0: empty actor slots; also a waypoint
  REC_PROP = 8,           // a prop of the kind in parameter 3, a potion or an orb
  REC_ROPE_ANCHOR = 9,    // parameter 0: 0 an anchor point, above 0 a rope of that many segments
  REC_AI_ZONE = 10,
  REC_TRIGGER_BOX = 11,
  REC_ENEMY_BOWMAN = 12,
  REC_MOVING_BLOCK = 13,
  REC_PENDULUM_BLADE = 14,
  REC_ENEMY_GUARD = 15,
  REC_ENEMY_BRUTE = 16,
  REC_STATIC_PROP = 17,
  REC_ENEMY_ELITE = 18,
  REC_FLOOR_TRAP = 19,
  REC_SPARE_PROP = 20,
  REC_ENEMY_DUELIST = 21,
  REC_FRIENDLY_SHOOTER = 22,
  REC_ENEMY_THROWER = 23,
  REC_WORLD_DEVICE = 24,
  REC_HERO_MARK = 26,
  REC_PATH_ZONE = 27,
  REC_BOSS_T29 = 29,
  REC_LADY_START = 30,
  REC_MOVING_PLATFORM = 31,
  REC_RIDER_START = 32,
  REC_RIDER_FOE = 33,
  REC_HINT = 34,
  REC_BOSS_1 = 35,
  REC_HOMING_ORB = 36,
  REC_BOSS_3 = 37,
  REC_BOSS_4 = 38,
  REC_PLACE_TARGET = 39,  // a landing place of a placeable prop
};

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
