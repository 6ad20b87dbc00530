// Writes "data.sav": magic "N=Z ", the CRC-32 of the payload, the payload
// (43, 0, s16 payload size, u16 data length, the save data).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

// The payload around the save data.
Bytes BuildSavePayload(const Bytes& saveData);
// The file around a payload (any bytes, for damaged fixtures).
Bytes BuildSaveFile(const Bytes& payload);
// The IEEE CRC-32 as zlib computes it.
uint32_t SaveCrc32(const Bytes& bytes);

// An enemy's record in a checkpoint's level state, value by value. The
// parts that only some states carry are written when the state asks for
// them (knocked down 20: the slide; throwing 37 or shooting 56: the aim;
// hanging 34: the ledge's bounds), the patrol's seven bytes when the
// controller kind is 1. Any count may be given, to build damaged records.
struct EnemyRecord {
  uint32_t flags = 0x81000000;  // active
  int32_t recordType = 16;
  int32_t variant = 0;
  uint8_t actionMode = 5;
  std::vector<int32_t> bones = {-1, -1, -1, -1};
  uint16_t maxHealth = 600;
  uint16_t health = 600;
  int32_t timer = 0;
  uint8_t runFlag = 0;
  int32_t lowHealthPercent = -1;  // 255 as a signed byte
  int32_t lowHealthEvent = -1;
  int32_t sightEvent = -1;
  uint8_t sightMode = 0, awareness = 0, alwaysAlert = 0, emitsStimuli = 1, staysSuspicious = 0;
  uint16_t unseenTicks = 0, sightCounter = 0;
  int32_t zoneId = -1;
  int32_t position[3] = {};
  int32_t velocity[3] = {};
  int32_t acceleration[3] = {};
  int32_t heading = 0;
  uint8_t aiState = 1;
  int32_t slideSpeed = 0;
  uint8_t slideOn = 0;
  int32_t nodes[4] = {0, 0, -1, 0};  // node, current node, spawn slot, own record
  int16_t fadeStep = 128, fadeLevel = 0x1F00;
  int32_t holdFacing = 0;
  uint8_t scriptMark = 0;
  uint8_t animation[13] = {};  // the animation instance's record
  uint8_t brainKind = 0;
  int32_t patrolTimer = 0;
  uint8_t patrolMode = 0, dropArmed = 0, jumpArmed = 0;
  uint8_t aimDone = 0;
  int32_t aimPoint[3] = {};
  int64_t aimList = -1;  // -1: no target (one word)
  uint32_t aimSlot = 0;
  std::vector<uint16_t> queue;
  int32_t queueCount = -1;  // -1: the queue's size
  int32_t targetPoint[3] = {};
  int32_t scale = 32;
  int32_t scriptIndex = -1;
  int32_t ledgeBounds[6] = {};
};
Bytes BuildEnemyRecord(const EnemyRecord& record);

}  // namespace tools
