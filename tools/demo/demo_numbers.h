// The numbers of the level format that the demo content writes: zone flags
// and shapes, slot flags and script arguments, as the world reads them. The
// record types and the script opcodes are the world's own (LevelRecordType,
// ScriptOp).
#pragma once

#include <cstdint>

#include "world/objects/level_record.h"
#include "world/objects/script_opcodes.h"

namespace tools {

// A prop record of this kind places an orb to find.
inline constexpr uint16_t kPropKindOrb = 256;

// Record flags.
inline constexpr uint16_t kRecordShut = 0x1;  // no trigger test until a script enables it

// Prop kinds.
inline constexpr uint16_t kKindChest = 1;

// Enemies: the kind they are placed as, and a look.
inline constexpr uint16_t kKindSoldier = 0;
// The plain townsman's look (the Lady's model 7).
inline constexpr uint16_t kPlainTownsman = 1;

// Trigger zones: flags and shapes.
inline constexpr uint16_t kZoneRunsAtStart = 0x2;   // runs its script once as the level starts
inline constexpr uint16_t kZoneFiresInShape = 0x4;  // fires while the hero is inside its shape
inline constexpr uint16_t kShapeCircle = 1;
inline constexpr uint16_t kShapeRectangle = 2;
inline constexpr uint16_t kShapeBox = 2;  // half sizes along x and y
inline constexpr uint16_t kPathZoneOn = 0x1;

// Spawning slots.
inline constexpr uint16_t kSlotSpawns = 0x2;  // a slot at which the level makes its actor

// Moving blocks and paths.
inline constexpr uint16_t kBlockActive = 0x1;  // a plain (not crushing) block that moves
inline constexpr uint16_t kFirstPathNode = 0x1;

// Script arguments.
inline constexpr uint16_t kPlaceWithoutFade = 0;  // PLACE_ACTOR: drawn whole at once
inline constexpr uint16_t kItemWeapon = 2;        // SET_HERO_ITEM: the weapon
inline constexpr uint16_t kNarrator = 10;         // the message's speaker: the narrator

}  // namespace tools
