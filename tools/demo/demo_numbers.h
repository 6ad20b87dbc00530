// The numbers of the level format that the demo content writes: record
// types, zone flags and shapes, slot flags and script opcodes, as the world
// reads them.
#pragma once

#include <cstdint>

namespace tools {

// Record types.
inline constexpr uint16_t kRecordTarget = 1;       // a point an enemy turns to as it is placed
inline constexpr uint16_t kRecordEnemy = 2;        // a plain humanoid enemy at its spawning slot
inline constexpr uint16_t kRecordTriggerZone = 4;  // also the level-start script zone
inline constexpr uint16_t kRecordPathPoint = 7;    // a further point of a path
inline constexpr uint16_t kRecordProp = 8;
// A prop record of this kind places an orb to find.
inline constexpr uint16_t kPropKindOrb = 256;
inline constexpr uint16_t kRecordMovingBlock = 13;  // the first record of a block's path
inline constexpr uint16_t kRecordSpareProp = 20;
inline constexpr uint16_t kRecordPathZone = 27;
inline constexpr uint16_t kRecordRiderStart = 32;
inline constexpr uint16_t kRecordHomingOrb = 36;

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

// Script opcodes and their arguments.
inline constexpr uint16_t kOpLinkEvent = 99;  // the actors of a record: their linked event
inline constexpr uint16_t kOpDisableRecord = 101;
inline constexpr uint16_t kOpEnableRecord = 102;
inline constexpr uint16_t kOpNextLevel = 300;     // end the level: chapter, level counted from 1
inline constexpr uint16_t kOpPlaceActor = 107;    // kind, variant, record, slot, fade-in
inline constexpr uint16_t kPlaceWithoutFade = 0;  // drawn whole at once
// Offset goal x, y, z, speed, on the look-at point, fixed side.
inline constexpr uint16_t kOpCameraOffset = 92;
inline constexpr uint16_t kOpHeroItem = 313;  // item, full or empty
inline constexpr uint16_t kItemWeapon = 2;
inline constexpr uint16_t kOpBlockNode = 314;    // a level node rides on a block group
inline constexpr uint16_t kOpSetBrain = 321;     // actor record, controller kind
inline constexpr uint16_t kOpActorHealth = 335;  // the actor of the record: maximum health and health
// The actors of a record, the script run as they first see him.
inline constexpr uint16_t kOpSightEvent = 676;
inline constexpr uint16_t kOpSightMode = 679;  // the actors of a record, the hero's states they count
inline constexpr uint16_t kOpRaiseAlarm = 683;
inline constexpr uint16_t kOpActorActive = 703;  // the actor of the record, on or off
inline constexpr uint16_t kOpPlaySound = 151;
inline constexpr uint16_t kOpShowMessage = 304;  // text, side, speaker
inline constexpr uint16_t kOpCloseMessage = 305;
inline constexpr uint16_t kNarrator = 10;  // the message's speaker: the narrator

}  // namespace tools
